#pragma once

#include "foundation/settings/BaseConfig.h"

// "BackupRestore": the automatic backup. Kept in the registry key
// "Auto DB Backup"; older releases kept two values in the settings text,
// which are read first and removed at the next save.
class TBackupRestoreSetup : public TBaseConfig
{
public:
    explicit TBackupRestoreSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TBackupRestoreSetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // Until the first load these hold the defaults a load gives.
    bool AutoBackup = true;
    // Minimum days between automatic backups: 0 at every close, 1, 7, 30.
    int BackUpFrequency = 1;
    QString LastBackupDir;
    // The stored folder while it is writable, else (from then on) the user's backup folder.
    QString AutoUpdateBackupDir();
    void SetAutoUpdateBackupDir(const QString& aValue) { FAutoUpdateBackupPath = aValue; }

private:
    QString FAutoUpdateBackupPath;
};
