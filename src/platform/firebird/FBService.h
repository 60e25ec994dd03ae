#pragma once

#include "platform/firebird/FBConnection.h"

#include <QString>
#include <QStringList>
#include <functional>

// The engine's services: a logical backup of a database into a backup file and
// a restore of such a file into a new database (what the command-line backup
// tool does). With no host the embedded engine does the work in-process, and
// every file it makes meanwhile is readable and writable by its owner only.
class TFBService
{
public:
    // Host, port, user name and password are used; the database path is not.
    explicit TFBService(TFBConnectParams aParams = {}) : FParams(std::move(aParams)) {}

    // Called with each line the service writes; answer false to stop.
    using TLineHandler = std::function<bool(const QString& aLine)>;

    // True when the service ran to its end, false when the handler asked to
    // stop (the service is waited out first, as the engine cannot stop it; its
    // file is then the caller's to delete). A failure of
    // the service raises its engine error.
    bool Backup(const QString& aDatabase, const QString& aBackupFile, const TLineHandler& aOnLine = {});
    // Creates aDatabase from aBackupFile; an existing file is replaced only when
    // aReplace is set. A stop asked by the handler is not honoured: a half-made
    // database is worth less than waiting.
    bool Restore(const QString& aBackupFile, const QString& aDatabase, int aPageSize = 4096, bool aReplace = false,
                 const TLineHandler& aOnLine = {});

    // Reads every page and record of aDatabase without changing it (what the
    // command-line repair tool's full read-only validation does); the
    // database must have no other attachment. Answers the problems the
    // service reports, none for a sound database; damage the engine cannot
    // read past raises its engine error.
    QStringList Validate(const QString& aDatabase);

private:
    bool Run(const QByteArray& aStart, const TLineHandler& aOnLine, bool aMayStop, const QString& aContext);

    TFBConnectParams FParams;
};
