#pragma once

#include "database/access/DBAccess.h"

#include <QString>
#include <functional>

// A client database file in an on-disk structure older than the engine reads.
// Such a file cannot be converted here; it is detected, explained, and can be
// replaced by a restore of a backup file made from it. The old file is never
// deleted or overwritten: it keeps its data under a numbered name.
class TUpdateFBDatabase
{
public:
    QString DBName;
    QString DBUserName;
    QString DBPassword;  // a secret: never logged or shown
    bool NoCopy = false;

    // The major on-disk structure of a database file, read from its header
    // page; 0 when the file is missing or no database file.
    static int FileODSMajor(const QString& aFileName);
    // Whether the file is a database this engine cannot open.
    bool NeedsUpdate() const;

    // The pre-conditions; true with a title and text at the first failure.
    bool HasErrors(QString& aTitle, QString& aErrorMsg) const;
    // Empty when the file is current; otherwise the explanation for the user.
    QString UpdateDB(const std::function<void(const QString&)>& aOnStatus) const;
    // Restores aBackupFile in place of DBName: the old file moves to a numbered
    // name first, the restored database goes to a temporary name and is moved
    // into place only when complete. Answers the error text, empty on success.
    QString RestoreFromBackup(const QString& aBackupFile, const std::function<void(const QString&)>& aOnStatus);
    // DBName with "_<n>.FDB" for the first n whose file does not exist.
    QString NumberedName() const;
};
