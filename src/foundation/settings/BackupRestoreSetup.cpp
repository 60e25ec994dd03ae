#include "foundation/settings/BackupRestoreSetup.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>

namespace {

const QString RegKey = QStringLiteral("Auto DB Backup");
const QString BackupRestoreSection = QStringLiteral("Backup");

QString BackupRestoreWithDelimiter(const QString& aFolder)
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
        FAutoUpdateBackupPath = BackupRestoreWithDelimiter(reg->ReadString(RegKey, QStringLiteral("BackupPath"), defaultDir));
        LastBackupDir = BackupRestoreWithDelimiter(reg->ReadString(RegKey, QStringLiteral("LastBackupDir"), defaultDir));
        EnsureFolderOrDefault(FAutoUpdateBackupPath, defaultDir);
        EnsureFolderOrDefault(LastBackupDir, defaultDir);
        if (aINIFile.ValueExists(BackupRestoreSection, QStringLiteral("AutoBackup")))
            AutoBackup = aINIFile.ReadBool(BackupRestoreSection, QStringLiteral("AutoBackup"), true);
        else
            AutoBackup = reg->ReadInteger(RegKey, QStringLiteral("AutoBackup"), 1) != 0;
        if (aINIFile.ValueExists(BackupRestoreSection, QStringLiteral("Frequency")))
            BackUpFrequency = aINIFile.ReadInteger(BackupRestoreSection, QStringLiteral("Frequency"), 1);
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
    aINIFile.DeleteKey(BackupRestoreSection, QStringLiteral("BackupRestoreDir"));
    aINIFile.DeleteKey(BackupRestoreSection, QStringLiteral("AutoBackup"));
    aINIFile.DeleteKey(BackupRestoreSection, QStringLiteral("Frequency"));
    aINIFile.DeleteKey(QStringLiteral("Main"), QStringLiteral("LastBackupDir"));
    aINIFile.DeleteKey(BackupRestoreSection, QStringLiteral("LocalFTPDir"));
    auto reg = OpenRegistry();
    reg->WriteString(RegKey, QStringLiteral("BackupPath"), BackupRestoreWithDelimiter(FAutoUpdateBackupPath));
    reg->WriteString(RegKey, QStringLiteral("LastBackupDir"), BackupRestoreWithDelimiter(LastBackupDir));
    reg->WriteInteger(RegKey, QStringLiteral("AutoBackup"), AutoBackup ? 1 : 0);
    reg->WriteInteger(RegKey, QStringLiteral("Frequency"), BackUpFrequency);
}
