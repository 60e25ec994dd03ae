#pragma once

// The advisers' rows as the login needs them.

#include <QString>

class TDBAccess;

namespace AgentAccounts {

// Adds the administrator with the hashed form of aPassword (empty: none);
// answers its id. Raises when the database refuses the row.
int CreateAdministrator(TDBAccess& aDB, const QString& aLoginName, const QString& aPassword);
// Whether the adviser holds administrator rights.
bool IsAdministrator(TDBAccess& aDB, int aAgentID);
// The login name of the only adviser when there is exactly one and it has no
// password; empty otherwise. Such a desktop logs in without asking.
QString SoleAdviserWithoutPassword(TDBAccess& aDB);

} // namespace AgentAccounts
