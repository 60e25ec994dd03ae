#pragma once

// "ZARQ Updates": runs the update check, offers a newer release, downloads
// and verifies its installer and starts it. Without a signing key it says
// where the release is and downloads only against the installer's SHA-256
// from another channel.

#include "ui/framework/ZARQBaseForm.h"

#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TCheckForZARQUpdate;
class TDownlaodZARQUpdate;
class TSetupUpdates;
struct TUpdateInfo;

class TfrmZARQUpdater : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmZARQUpdater(QWidget* aOwner = nullptr);
    ~TfrmZARQUpdater() override;

    static QString ClassDescription()
    {
        return QStringLiteral("This will check the Internet to determine if a new update is available for ZARQ.  (An Internet connection is required).");
    }

    void CheckForUpdates(bool aForceUpdate);
    void DownloadUpdate();
    void RunInstaller();

    // Saves the settings and disconnects before the installer runs.
    std::function<void()> OnDisconnectData;
    // How the result is shown (modal by default) and how questions are
    // asked; tests replace them.
    std::function<void(TfrmZARQUpdater& aSender)> ShowResult;
    std::function<QMessageBox::StandardButton(const QString& aText, QMessageBox::Icon aIcon, QMessageBox::StandardButtons aButtons)> Ask;
    // Starts the installer; the program ends afterwards.
    std::function<bool(const QString& aFileName)> StartInstaller;
    std::function<void()> EndProgram;
    // The states the automatic check follows and the program's day/version
    // (tests set them).
    QStringList States;
    std::function<void(TCheckForZARQUpdate& aCheck)> PrepareCheck;

    QString StatusText() const;
    // Without a signing key the page says what is not checked and offers to
    // set the key from a PEM file; false (with the reason shown) when the
    // file holds no public key or the setting cannot be stored.
    bool SetSigningKeyFile(const QString& aFileName);
    QLabel* SigningNote() const { return FSigningNote; }
    // Without a key: where the release is, and the installer's SHA-256 from
    // another channel that lets it be downloaded and checked.
    QLabel* ManualNote() const { return FManualNote; }
    QLineEdit* TrustedHashEdit() const { return FTrustedHash; }
    QPushButton* SigningKeyButton() const { return FSigningKey; }
    QPushButton* DownloadButton() const { return FDownload; }
    QPushButton* RunInstallerButton() const { return FRunInstaller; }
    QPushButton* CancelButton() const { return FCancel; }
    QPushButton* CloseButton() const { return FClose; }
    QTableWidget* StatusGrid() const { return FStatusGrid; }
    QTableWidget* ErrorGrid() const { return FErrorGrid; }
    QProgressBar* Progress() const { return FProgress; }
    const QString& InstallerFile() const { return FInstallerFile; }
    bool Busy() const { return FCheck || FDownloadUpdate; }
    bool CheckFinished() const { return FCheckFinished; }

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void SetStatus(const QString& aText);
    void AddStatus(const QString& aText, int aCode, int aErrCode);
    void ShowErrors(const QString& aHeading, const QStringList& aErrors);
    void AfterCheck();
    void DownloadFinished(bool aOk);
    void ShowSigningState();
    void ShowDownloadState();

    TSetupUpdates& FSetupUpdates;
    bool FShowWindowAlways = false;
    bool FCancelDownload = false;
    bool FErrorOccurred = false;
    bool FCloseASAP = false;
    bool FCheckFinished = false;
    QString FInstallerFile;
    std::unique_ptr<TUpdateInfo> FInfo;
    TCheckForZARQUpdate* FCheck = nullptr;
    TDownlaodZARQUpdate* FDownloadUpdate = nullptr;
    // Keeps the private folder of the verified installer alive.
    std::unique_ptr<TDownlaodZARQUpdate> FDownloaded;

    QLabel* FStatus;
    QLabel* FSigningNote;
    QPushButton* FSigningKey;
    QLabel* FManualNote;
    QLineEdit* FTrustedHash;
    QLabel* FTrustedHashLabel;
    QCheckBox* FRestart;
    QProgressBar* FProgress;
    QPushButton* FDownload;
    QPushButton* FClose;
    QPushButton* FRunInstaller;
    QPushButton* FCancel;
    QPushButton* FViewStatus;
    QTableWidget* FStatusGrid;
    QTableWidget* FErrorGrid;
};
