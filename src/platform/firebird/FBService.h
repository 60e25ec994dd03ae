#pragma once

#include "platform/firebird/FBConnection.h"

#include <QString>
#include <functional>

// The engine's services: a logical backup of a database into a backup file and
// a restore of such a file into a new database (what the command-line backup
// tool does). With no host the embedded engine does the work in-process.
class TFBService
{
public:
    // Host, port, user name and password are used; the database path is not.
    explicit TFBService(TFBConnectParams aParams = {}) : FParams(std::move(aParams)) {}

    // Called with each line the service writes; answer false to stop.
    using TLineHandler = std::function<bool(const QString& aLine)>;

    // True when the service ran to its end, false when the handler stopped it
    // (the partial backup file is then the caller's to delete). A failure of
    // the service raises its engine error.
    bool Backup(const QString& aDatabase, const QString& aBackupFile, const TLineHandler& aOnLine = {});
    // Creates aDatabase from aBackupFile; an existing file is replaced only when
    // aReplace is set. A stop asked by the handler is not honoured: a half-made
    // database is worth less than waiting.
    bool Restore(const QString& aBackupFile, const QString& aDatabase, int aPageSize = 4096, bool aReplace = false,
                 const TLineHandler& aOnLine = {});

private:
    bool Run(const QByteArray& aStart, const TLineHandler& aOnLine, bool aMayStop, const QString& aContext);

    TFBConnectParams FParams;
};
