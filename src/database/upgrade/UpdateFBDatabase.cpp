#include "database/upgrade/UpdateFBDatabase.h"

#include "platform/firebird/FBService.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace {

constexpr int CurrentODSMajor = 12;

void Say(const std::function<void(const QString&)>& aOnStatus, const QString& aText)
{
    if (aOnStatus)
        aOnStatus(aText);
}

} // namespace

int TUpdateFBDatabase::FileODSMajor(const QString& aFileName)
{
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The header page: page type 1 in the first byte; the structure version
    // as a little-endian 16-bit value at offset 18, with the engine's flag bit.
    const QByteArray head = f.read(20);
    if (head.size() < 20 || head[0] != 1)
        return 0;
    const unsigned v = unsigned(uchar(head[18])) | (unsigned(uchar(head[19])) << 8);
    return int(v & 0x7FFF);
}

bool TUpdateFBDatabase::NeedsUpdate() const
{
    const int major = FileODSMajor(DBName);
    return major > 0 && major < CurrentODSMajor;
}

bool TUpdateFBDatabase::HasErrors(QString& aTitle, QString& aErrorMsg) const
{
    aTitle.clear();
    aErrorMsg.clear();
    const QFileInfo fi(DBName);
    if (!fi.exists()) {
        aTitle = QStringLiteral("Client Database not Found");
        aErrorMsg = QStringLiteral("Unable to update database: the client database (\"%1\") was not located.").arg(DBName);
        return true;
    }
    const qint64 size = fi.size();
    if (size < 0) {
        aTitle = QStringLiteral("Client Database Size Unknown");
        aErrorMsg = QStringLiteral("Unable to determine the client database size (\"%1\") .").arg(DBName);
        return true;
    }
    const QStorageInfo storage(fi.absolutePath());
    if (!storage.isValid()) {
        aTitle = QStringLiteral("Unable to Access Free Space");
        aErrorMsg = QStringLiteral("Unable to access the free space on the hard drive. (%1)").arg(fi.absolutePath());
        return true;
    }
    const qint64 avail = storage.bytesAvailable();
    if (avail < 3 * size) {
        const QLocale l;
        aTitle = QStringLiteral("Insufficient Disk Space to Update Database");
        aErrorMsg = QStringLiteral("There is insufficient disk space to update the database. (Client database size: "
                                   "%1.; Hard drive space available: %2)")
                        .arg(l.formattedDataSize(size), l.formattedDataSize(avail));
        return true;
    }
    return false;
}

QString TUpdateFBDatabase::UpdateDB(const std::function<void(const QString&)>& aOnStatus) const
{
    Say(aOnStatus, QStringLiteral("Checking datbase version"));
    const int major = FileODSMajor(DBName);
    if (major == 0)
        return QStringLiteral("The file \"%1\" is not a client database or cannot be read.").arg(DBName);
    if (major >= CurrentODSMajor) {
        Say(aOnStatus, QStringLiteral("Database updated to newest ODS version"));
        return {};
    }
    return QStringLiteral(
               "The client database \"%1\" was written by an older version of ZARQ (database format %2) that this "
               "version cannot open or convert. The file has not been changed.\n\n"
               "To go on, make a backup file of it with the older version (File/Backup), then restore that backup "
               "file here: the restore builds a current database and keeps the old file under a new name.")
        .arg(DBName)
        .arg(major);
}

QString TUpdateFBDatabase::NumberedName() const
{
    const QFileInfo fi(DBName);
    const QString stem = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    for (int n = 1;; ++n) {
        const QString candidate = stem + QStringLiteral("_%1.FDB").arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString TUpdateFBDatabase::RestoreFromBackup(const QString& aBackupFile,
                                             const std::function<void(const QString&)>& aOnStatus)
{
    if (!QFileInfo::exists(aBackupFile))
        return QStringLiteral("The backup file \"%1\" was not found.").arg(aBackupFile);
    const QString temp = DBName + QStringLiteral(".restore");
    QFile::remove(temp);
    Say(aOnStatus, QStringLiteral("Restoring backup to updated version to new ODS version"));
    try {
        TFBConnectParams params = ClientDB::DefaultParams();
        if (!DBUserName.isEmpty())
            params.UserName = DBUserName;
        if (!DBPassword.isEmpty())
            params.Password = DBPassword;
        TFBService service(params);
        service.Restore(aBackupFile, temp, 8192, false);
    } catch (const Exception& e) {
        QFile::remove(temp);
        return QStringLiteral("An error occurred in attempting to restore the database: ") + e.Message();
    }
    if (QFileInfo::exists(DBName)) {
        const QString old = NumberedName();
        Say(aOnStatus, QStringLiteral("Renaming database from \"%1\" to \"%2\"").arg(DBName, old));
        if (!QFile::rename(DBName, old)) {
            QFile::remove(temp);
            return QStringLiteral("Unable to rename database file \"%1\" to \"%2\": %3")
                .arg(DBName, old, QStringLiteral("the file is in use or the folder is read-only"));
        }
        Say(aOnStatus, QStringLiteral("Database renamed \"%1\" to \"%2\"").arg(DBName, old));
    }
    if (!QFile::rename(temp, DBName))
        return QStringLiteral("An error occurred in attempting to restore the database: the restored file \"%1\" "
                              "could not be moved to \"%2\".")
            .arg(temp, DBName);
    QFile::setPermissions(DBName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Say(aOnStatus, QStringLiteral("Database updated to newest ODS version"));
    return {};
}
