#pragma once

// "Backup & Restore": whether and how often the client database is backed up
// automatically when the program closes, and into which folder.

#include "foundation/types/DateTime.h"
#include "ui/framework/SetupBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TBackupRestoreSetup;

class TfrmSetupBackupRestore : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupBackupRestore(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupBackupRestore"); }
    static QString ClassCalculatorName() { return QStringLiteral("Backup & Restore"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;

    // The folder dialog (tests answer it): the chosen folder, empty for none.
    std::function<QString(const QString& aStartFolder)> SelectFolder;
    // "N/A" for a date before the first hundred days of the date origin.
    static QString LastBackupText(TDateTime aLastBackup);

    QCheckBox* chkBackupFiles = nullptr;
    QComboBox* icbFrequency = nullptr;
    QLineEdit* edtAutoUpdateDir = nullptr;
    QToolButton* btnSelectAutoUpdateDir = nullptr;
    QCheckBox* chkShowBackupMsg = nullptr;
    QLabel* lblLastBackup = nullptr;

private:
    void EnableAutoBackupControls();
    void SelectBackupFolder();

    TBackupRestoreSetup& FBackupRestoreSetup;
    QLabel* FFrequencyLabel = nullptr;
    QLabel* FFolderLabel = nullptr;
};

// The settings pages of the client database windows, once at start-up.
void RegisterDatabaseSetupForms();
