#pragma once

// The backup and restore windows of the client database: the path (or
// source archive), an optional password, the engine's steps with progress
// and Cancel, and the problems the engine reports.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TFBBackupRestore;

// The boxes of these windows, replaceable for tests.
struct TBackupRestorePrompts
{
    std::function<void(const QString& aText, const QString& aCaption)> Error;
    std::function<void(const QString& aText, const QString& aCaption)> Inform;
    // Yes or No; true for Yes.
    std::function<bool(const QString& aText, const QString& aCaption)> Ask;
    // The list of the engine's problems.
    std::function<void(const QStringList& aErrors)> ShowErrors;
    // A notice with "do not show again"; true when that was ticked.
    std::function<bool(const QString& aText, const QString& aCaption)> InformOptOut;
};

// Shows the engine's problems in the "Error Messages" window.
void ShowBackupErrors(QWidget* aOwner, const QStringList& aErrors);

class TfrmBackupData : public QDialog
{
    Q_OBJECT
public:
    // aDatabase: the file of the active connection.
    TfrmBackupData(const QString& aDatabase, QWidget* aOwner = nullptr);

    void SetDBSize(qint64 aValue);
    qint64 DBSize() const { return FDBSize; }
    // "12.3 k" up to 1,000,000 bytes, else "1.2 MB".
    static QString SizeText(qint64 aBytes);
    // The path with its extension made ".ZIP".
    static QString ZipPath(const QString& aPath);

    // Backs up to aPath; true when the archive was made (BackupFileName).
    bool DoBackup(const QString& aPath);
    const QString& BackupFileName() const { return FBackupFileName; }
    bool Cancelled() const { return FCancelBackup; }

    // The automatic backup: no questions, the window only shows the progress;
    // problems come back in aErrorMsg. Backs up to "ZARQ Backup1.ZIP" in
    // AutoBackupDirectory (the user's backup folder when that cannot be
    // written), the earlier ones kept as "ZARQ Backup2.ZIP" to "ZARQ Backup10.ZIP".
    bool AutoBackup(QString& aErrorMsg);
    const QString& AutoBackupDirectory() const { return FAutoBackupDirectory; }
    void SetAutoBackupDirectory(const QString& aValue) { FAutoBackupDirectory = aValue; }
    const QString& AutoBackupFileName() const { return FAutoBackupFileName; }
    static QString AutoBackupName(const QString& aDirectory, int aNumber);
    // Whether the notice after a backup is shown; off once the user asks.
    bool ShowBackedUpMsg = true;

    QComboBox* PathCombo() const { return comBackupDirs; }
    QCheckBox* EncryptCheck() const { return chkEncrypt; }
    QLineEdit* PasswordEdit() const { return edtPassword; }
    QLineEdit* Password2Edit() const { return edtPassword2; }
    QPushButton* BackupButton() const { return btnBackup; }
    QPushButton* CancelButton() const { return btnCancel; }
    QProgressBar* Progress() const { return FProgress; }

    TBackupRestorePrompts Prompts;
    // Called from the progress of each step (tests cancel through it).
    std::function<void()> OnStepProgress;

private:
    void SetBackingUp(bool aBusy);
    void UpdateButtons();
    bool RunBackup(const QString& aPath, QString& aErrorMsg);
    void SetAutoBackupMode(bool aAuto);

    QString FDatabase;
    QString FAutoBackupDirectory;
    QString FAutoBackupFileName;
    bool FAutoBackup = false;
    QLabel* FHeader = nullptr;
    QFormLayout* FForm = nullptr;
    QString FBackupFileName;
    qint64 FDBSize = 0;
    bool FCancelBackup = false;
    bool FBusy = false;
    int FLines = 0;
    int FLastStep = -1;
    QLabel* FSize = nullptr;
    QComboBox* comBackupDirs = nullptr;
    QCheckBox* chkEncrypt = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtPassword2 = nullptr;
    QGroupBox* FProgressGroup = nullptr;
    QLabel* FStep = nullptr;
    QLabel* FAction = nullptr;
    QProgressBar* FProgress = nullptr;
    QPushButton* btnBackup = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;
};

class TfrmRestoreData : public QDialog
{
    Q_OBJECT
public:
    // aDatabase: the file of the active connection, which a restore replaces
    // (or beside which it writes a new name).
    TfrmRestoreData(const QString& aDatabase, QWidget* aOwner = nullptr);

    // The problem with the chosen source and action (empty: none); shows it.
    QString CheckSource();
    // Restores; true when a database was written (RestoredFileName).
    bool DoRestore();
    const QString& RestoredFileName() const { return FRestoredFileName; }
    bool Cancelled() const { return FAbort; }
    // Typing in the source box checks it after this pause.
    static constexpr int RestoreCheckDelayMs = 400;
    bool SourceCheckPending() const;

    QComboBox* SourceCombo() const { return comSourceFileName1; }
    QComboBox* ActionCombo() const { return icbDBAction; }
    QCheckBox* OverwriteCheck() const { return chkOverwriteDB1; }
    QLineEdit* NewNameEdit() const { return edtNewFileName; }
    QLineEdit* PasswordEdit() const { return edtFilePassword1; }
    QLabel* ErrorLabel() const { return lblFileError; }
    QPushButton* RestoreButton() const { return btnRestore; }
    QPushButton* CancelButton() const { return btnCancel; }

    TBackupRestorePrompts Prompts;
    // The database is closed before the restore and opened after it.
    std::function<void()> OnDisconnectData;
    std::function<void()> OnConnectData;
    std::function<void()> OnStepProgress;

private:
    void BrowseSourceFile();
    void SetRestoring(bool aBusy);

    QString FDatabase;
    QString FRestoredFileName;
    QTimer* FCheckTimer = nullptr;
    QStringList FCheckedKey;
    QString FCheckedError;
    bool FAbort = false;
    bool FLoading = false;
    int FLines = 0;
    int FLastStep = -1;
    QComboBox* comSourceFileName1 = nullptr;
    QComboBox* icbDBAction = nullptr;
    QGroupBox* FErrorGroup = nullptr;
    QLabel* lblFileError = nullptr;
    QGroupBox* FWarningGroup = nullptr;
    QCheckBox* chkOverwriteDB1 = nullptr;
    QLabel* FNewNameLabel = nullptr;
    QLineEdit* edtNewFileName = nullptr;
    QLineEdit* edtFilePassword1 = nullptr;
    QGroupBox* FProgressGroup = nullptr;
    QLabel* FStep = nullptr;
    QLabel* FAction = nullptr;
    QProgressBar* FProgress = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;
};
