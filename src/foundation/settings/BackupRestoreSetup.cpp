#include "foundation/settings/BackupRestoreSetup.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>

namespace {

const QString RegKey = QStringLiteral("Auto DB Backup");
const QString Backup = QStringLiteral("Backup");

QString WithDelimiter(const QString& aFolder)
{
    return aFolder.isEmpty() || aFolder.endsWith(u'/') || aFolder.endsWith(u'\\') ? aFolder : aFolder + u'/';
}

} // namespace

QString TBackupRestoreSetup::AutoUpdateBackupDir()
{
    if (!IsDirectoryWritable(FAutoUpdateBackupPath))
        FAutoUpdateBackupPath = GetBackupDir();
    return FAutoUpdateBackupPath;
}

void TBackupRestoreSetup::LoadSettings(TMemIniFile& aINIFile)
{
    Trace::TraceMethod(QStringLiteral("TBackupRestoreSetup.LoadSettings"));
    try {
        const QString defaultDir = GetBackupDir();
        auto reg = OpenRegistry();
        FAutoUpdateBackupPath = WithDelimiter(reg->ReadString(RegKey, QStringLiteral("BackupPath"), defaultDir));
        LastBackupDir = WithDelimiter(reg->ReadString(RegKey, QStringLiteral("LastBackupDir"), defaultDir));
        EnsureFolderOrDefault(FAutoUpdateBackupPath, defaultDir);
        EnsureFolderOrDefault(LastBackupDir, defaultDir);
        if (aINIFile.ValueExists(Backup, QStringLiteral("AutoBackup")))
            AutoBackup = aINIFile.ReadBool(Backup, QStringLiteral("AutoBackup"), true);
        else
            AutoBackup = reg->ReadInteger(RegKey, QStringLiteral("AutoBackup"), 1) != 0;
        if (aINIFile.ValueExists(Backup, QStringLiteral("Frequency")))
            BackUpFrequency = aINIFile.ReadInteger(Backup, QStringLiteral("Frequency"), 1);
        else
            BackUpFrequency = reg->ReadInteger(RegKey, QStringLiteral("Frequency"), 1);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TBackupRestoreSetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TBackupRestoreSetup::SaveSettings(TMemIniFile& aINIFile)
{
    Trace::TraceMethod(QStringLiteral("TBackupRestoreSetup.SaveSettings"));
    aINIFile.DeleteKey(Backup, QStringLiteral("BackupRestoreDir"));
    aINIFile.DeleteKey(Backup, QStringLiteral("AutoBackup"));
    aINIFile.DeleteKey(Backup, QStringLiteral("Frequency"));
    aINIFile.DeleteKey(QStringLiteral("Main"), QStringLiteral("LastBackupDir"));
    aINIFile.DeleteKey(Backup, QStringLiteral("LocalFTPDir"));
    auto reg = OpenRegistry();
    reg->WriteString(RegKey, QStringLiteral("BackupPath"), WithDelimiter(FAutoUpdateBackupPath));
    reg->WriteString(RegKey, QStringLiteral("LastBackupDir"), WithDelimiter(LastBackupDir));
    reg->WriteInteger(RegKey, QStringLiteral("AutoBackup"), AutoBackup ? 1 : 0);
    reg->WriteInteger(RegKey, QStringLiteral("Frequency"), BackUpFrequency);
}
