#include "shell/AgentAccounts.h"

#include "database/access/DBAccess.h"
#include "database/master/AgentPassword.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace AgentAccounts {

int CreateAdministrator(TDBAccess& aDB, const QString& aLoginName, const QString& aPassword)
{
    auto tx = aDB.CreateTransaction(false);
    auto ins = aDB.CreateDSQL(tx.get(), QStringLiteral("insert into AgentInfo (LoginName, LoginPassword, AdminRights) "
                                                       "values (:LoginName, :LoginPassword, 'T') returning Agent_Id"));
    ins->ParamByName(QStringLiteral("LoginName")).SetString(aLoginName);
    ins->ParamByName(QStringLiteral("LoginPassword")).SetString(AgentPassword::Hash(aPassword));
    ins->Execute();
    const int id = ins->FieldByName(QStringLiteral("AGENT_ID")).AsInteger();
    ins.reset();
    tx->Commit();
    return id;
}

bool IsAdministrator(TDBAccess& aDB, int aAgentID)
{
    auto tx = aDB.CreateTransaction(true);
    auto q = aDB.CreateCursor(tx.get(), QStringLiteral("select AdminRights from AgentInfo where Agent_Id=:id"));
    q->ParamByName(QStringLiteral("id")).SetInteger(aAgentID);
    q->Open();
    return !q->Eof() && q->Field(0).AsString().trimmed().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

QString SoleAdviserWithoutPassword(TDBAccess& aDB)
{
    auto tx = aDB.CreateTransaction(true);
    auto q = aDB.CreateCursor(tx.get(), QStringLiteral("select first 2 LoginName, LoginPassword from AgentInfo"));
    q->Open();
    if (q->Eof())
        return {};
    const QString name = q->Field(0).AsString();
    const bool noPassword = q->Field(1).AsString().isEmpty();
    q->Next();
    return q->Eof() && noPassword ? name : QString();
}

} // namespace AgentAccounts
