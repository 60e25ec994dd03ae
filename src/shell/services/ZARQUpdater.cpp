#include "shell/services/ZARQUpdater.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupUpdates.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "platform/update/UpdateInfo.h"
#include "platform/update/ZARQUpdate.h"
#include "shell/ShellStartup.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

TfrmZARQUpdater::TfrmZARQUpdater(QWidget* aOwner)
    : TZARQBaseForm(aOwner), FSetupUpdates(Config().Get<TSetupUpdates>(QStringLiteral("Updates")))
{
    setObjectName(QStringLiteral("frmZARQUpdater"));
    setWindowTitle(QStringLiteral("%1 Updates").arg(QStringLiteral("ZARQ")));
    setMinimumWidth(425);
    ShowResult = [](TfrmZARQUpdater& aSender) {
        aSender.hide();
        aSender.exec();
    };
    Ask = [this](const QString& aText, QMessageBox::Icon aIcon, QMessageBox::StandardButtons aButtons) {
        QMessageBox box(aIcon, windowTitle(), aText, aButtons, this);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    StartInstaller = [](const QString& aFileName) {
        QFile::setPermissions(aFileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return QProcess::startDetached(aFileName, {});
    };
    EndProgram = [] { RequestProgramEnd(); };

    auto* layout = new QVBoxLayout(this);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(QStringLiteral("Status"), this));
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lliStatus"));
    FStatus->setWordWrap(true);
    statusRow->addWidget(FStatus, 1);
    layout->addLayout(statusRow);
    auto* signingRow = new QHBoxLayout;
    FSigningNote = new QLabel(UpdateSettings::UnsignedUpdatesNote(), this);
    FSigningNote->setObjectName(QStringLiteral("lblSigningKey"));
    FSigningNote->setWordWrap(true);
    signingRow->addWidget(FSigningNote, 1);
    FSigningKey = new QPushButton(QStringLiteral("Set Signing &Key..."), this);
    FSigningKey->setObjectName(QStringLiteral("btnSigningKey"));
    signingRow->addWidget(FSigningKey, 0, Qt::AlignTop);
    layout->addLayout(signingRow);
    connect(FSigningKey, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Signing Key of the Installers"), QString(),
                                                          QStringLiteral("Public keys (*.pem *.pub);;All files (*)"));
        if (!file.isEmpty())
            SetSigningKeyFile(file);
    });
    FManualNote = new QLabel(this);
    FManualNote->setObjectName(QStringLiteral("lblManualUpdate"));
    FManualNote->setWordWrap(true);
    FManualNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FManualNote->hide();
    layout->addWidget(FManualNote);
    auto* hashRow = new QHBoxLayout;
    FTrustedHashLabel = new QLabel(QStringLiteral("Installer &SHA-256:"), this);
    FTrustedHash = new QLineEdit(this);
    FTrustedHash->setObjectName(QStringLiteral("edtInstallerSHA256"));
    FTrustedHash->setPlaceholderText(QStringLiteral("as published on another channel"));
    FTrustedHashLabel->setBuddy(FTrustedHash);
    hashRow->addWidget(FTrustedHashLabel);
    hashRow->addWidget(FTrustedHash, 1);
    layout->addLayout(hashRow);
    connect(FTrustedHash, &QLineEdit::textChanged, this, [this] { ShowDownloadState(); });
    FRestart = new QCheckBox(QStringLiteral("Restart %1 to complete the update process").arg(QStringLiteral("ZARQ")), this);
    FRestart->setObjectName(QStringLiteral("chkRestart"));
    FRestart->hide();
    layout->addWidget(FRestart);
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("prgDownloads"));
    FProgress->setRange(0, 100);
    FProgress->hide();
    layout->addWidget(FProgress);
    FErrorGrid = new QTableWidget(0, 2, this);
    FErrorGrid->setObjectName(QStringLiteral("tvwErrors"));
    FErrorGrid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Error")});
    FErrorGrid->horizontalHeader()->setStretchLastSection(true);
    FErrorGrid->verticalHeader()->hide();
    FErrorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FErrorGrid->hide();
    layout->addWidget(FErrorGrid);
    FStatusGrid = new QTableWidget(0, 4, this);
    FStatusGrid->setObjectName(QStringLiteral("tvwStatus"));
    FStatusGrid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Status ID"), QStringLiteral("Message"), QStringLiteral("Error Code")});
    FStatusGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    FStatusGrid->verticalHeader()->hide();
    FStatusGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FStatusGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    FStatusGrid->hide();
    connect(FStatusGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Copy to Clipboard"), this, [this] {
            QStringList rows;
            for (int r = 0; r < FStatusGrid->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < FStatusGrid->columnCount(); ++c)
                    cells << (FStatusGrid->item(r, c) ? FStatusGrid->item(r, c)->text() : QString());
                rows << cells.join(QLatin1Char('\t'));
            }
            QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
        });
        menu.exec(FStatusGrid->viewport()->mapToGlobal(aPos));
    });
    layout->addWidget(FStatusGrid, 1);

    auto* buttons = new QHBoxLayout;
    FViewStatus = new QPushButton(QStringLiteral("&View Status Messages"), this);
    FDownload = new QPushButton(QStringLiteral("&Download Update"), this);
    FRunInstaller = new QPushButton(QStringLiteral("&Run Installer"), this);
    FRunInstaller->setObjectName(QStringLiteral("btnRunInstalleer"));
    FCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    FClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {FViewStatus, FDownload, FRunInstaller, FCancel, FClose}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->insertStretch(1);
    layout->addLayout(buttons);
    FViewStatus->hide();
    FDownload->hide();
    FRunInstaller->hide();
    FCancel->hide();

    connect(FViewStatus, &QPushButton::clicked, this, [this] {
        FStatusGrid->setVisible(!FStatusGrid->isVisible());
        FViewStatus->setText(FStatusGrid->isVisible() ? QStringLiteral("Hide Status Log") : QStringLiteral("Show Status Log"));
        adjustSize();
    });
    connect(FDownload, &QPushButton::clicked, this, &TfrmZARQUpdater::DownloadUpdate);
    connect(FRunInstaller, &QPushButton::clicked, this, &TfrmZARQUpdater::RunInstaller);
    connect(FCancel, &QPushButton::clicked, this, [this] {
        FCancelDownload = true;
        FCancel->setEnabled(false);
    });
    connect(FClose, &QPushButton::clicked, this, &QWidget::close);
    ShowSigningState();
}

TfrmZARQUpdater::~TfrmZARQUpdater() = default;

void TfrmZARQUpdater::ShowSigningState()
{
    const bool noKey = !UpdateSettings::SigningKeySet();
    FSigningNote->setVisible(noKey);
    FSigningKey->setVisible(noKey);
    FTrustedHash->setVisible(noKey);
    FTrustedHashLabel->setVisible(noKey);
    ShowDownloadState();
}

void TfrmZARQUpdater::ShowDownloadState()
{
    const bool offered = FInfo && !FDownloadUpdate && FInstallerFile.isEmpty();
    const bool noKey = !UpdateSettings::SigningKeySet();
    FManualNote->setVisible(offered && noKey);
    if (FInfo)
        FManualNote->setText(UpdateSettings::ManualUpdateNote(FInfo->Version, TBaseZARQUpdate::InstallerUrl(*FInfo).toString()));
    FDownload->setEnabled(offered && TDownlaodZARQUpdate::CanVerify(FTrustedHash->text().toLatin1()));
}

bool TfrmZARQUpdater::SetSigningKeyFile(const QString& aFileName)
{
    // A public key is a few hundred bytes; anything far larger is not one.
    constexpr qint64 MaxKeyFileSize = 64 * 1024;
    try {
        QFile file(aFileName);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxKeyFileSize)
            throw EFileError(QStringLiteral("\"%1\" cannot be read as a key file.").arg(aFileName));
        UpdateSettings::StorePublicKey(file.readAll());
    } catch (const Exception& e) {
        Ask(QStringLiteral("The signing key was not set. %1").arg(e.Message()), QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    ShowSigningState();
    return true;
}

QString TfrmZARQUpdater::StatusText() const
{
    return FStatus->text();
}

void TfrmZARQUpdater::SetStatus(const QString& aText)
{
    FStatus->setText(aText);
}

void TfrmZARQUpdater::AddStatus(const QString& aText, int aCode, int aErrCode)
{
    const int row = FStatusGrid->rowCount();
    FStatusGrid->insertRow(row);
    FStatusGrid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    FStatusGrid->setItem(row, 1, new QTableWidgetItem(QString::number(aCode)));
    FStatusGrid->setItem(row, 2, new QTableWidgetItem(aText));
    if (aErrCode > 0) {
        FStatusGrid->setItem(row, 3, new QTableWidgetItem(QString::number(aErrCode)));
        FErrorOccurred = true;
    }
}

void TfrmZARQUpdater::ShowErrors(const QString& aHeading, const QStringList& aErrors)
{
    SetStatus(aHeading);
    FErrorGrid->setRowCount(0);
    for (const QString& error : aErrors) {
        const int row = FErrorGrid->rowCount();
        FErrorGrid->insertRow(row);
        FErrorGrid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        FErrorGrid->setItem(row, 1, new QTableWidgetItem(error));
    }
    FErrorGrid->show();
}

void TfrmZARQUpdater::CheckForUpdates(bool aForceUpdate)
{
    SetStatus(QStringLiteral("Checking for updates..."));
    FShowWindowAlways = aForceUpdate;
    FCheckFinished = false;
    if (aForceUpdate)
        show();
    FCancelDownload = false;
    FErrorOccurred = false;
    FStatusGrid->setRowCount(0);
    QStringList states = States;
    if (states.isEmpty() && !FSetupUpdates.StateAbbrs().isEmpty())
        states = FSetupUpdates.StateAbbrs().split(QLatin1Char(','));
    FCheck = new TCheckForZARQUpdate(aForceUpdate, states, this);
    if (PrepareCheck)
        PrepareCheck(*FCheck);
    connect(FCheck, &TBaseZARQUpdate::StatusUpdate, this, &TfrmZARQUpdater::AddStatus);
    connect(FCheck, &TCheckForZARQUpdate::AfterCheckForUpdate, this, &TfrmZARQUpdater::AfterCheck);
    FCheck->Start();
}

void TfrmZARQUpdater::AfterCheck()
{
    TCheckForZARQUpdate* check = FCheck;
    FCheck = nullptr;
    check->deleteLater();
    FCheckFinished = true;
    FViewStatus->setVisible(FStatusGrid->rowCount() > 0);
    FClose->setEnabled(true);
    if (check->DownloadCancelled()) {
        SetStatus(QStringLiteral("Download Cancelled"));
    } else if (FErrorOccurred || check->ErrorOccurred()) {
        ShowErrors(QStringLiteral("The following excpetion(s) occurred attemping to download the update information:"), check->ErrorMsgs());
    } else {
        FSetupUpdates.SetLastChecked(static_cast<int>(std::floor(Clock::Today())));
        if (check->NewVersionAvailable()) {
            FInfo = std::make_unique<TUpdateInfo>(check->Info());
            FDownload->show();
            ShowDownloadState();
            SetStatus(QStringLiteral("There is a new version of %1").arg(QStringLiteral("ZARQ")));
            ShowResult(*this);
        } else if (FShowWindowAlways) {
            SetStatus(QStringLiteral("You have the most recent version of %1").arg(QStringLiteral("ZARQ")));
            ShowResult(*this);
        } else {
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    }
}

void TfrmZARQUpdater::DownloadUpdate()
{
    if (!FInfo || FDownloadUpdate)
        return;
    FCancelDownload = false;
    FProgress->setValue(0);
    SetStatus(QStringLiteral("Downloading update..."));
    FErrorGrid->hide();
    FDownload->hide();
    FClose->hide();
    FCancel->setEnabled(true);
    FCancel->show();
    FProgress->show();
    FStatusGrid->setRowCount(0);
    FErrorOccurred = false;
    FDownloaded.reset();
    FDownloadUpdate = new TDownlaodZARQUpdate(*FInfo);
    FDownloadUpdate->SetTrustedSHA256(FTrustedHash->text().toLatin1());
    FDownloadUpdate->OnProgressCancel = [this] { return FCancelDownload; };
    connect(FDownloadUpdate, &TBaseZARQUpdate::StatusUpdate, this, &TfrmZARQUpdater::AddStatus);
    connect(FDownloadUpdate, &TDownlaodZARQUpdate::DownloadProgress, this, [this](qint64 aPos, qint64 aSize) {
        FProgress->setValue(aSize > 10000 ? static_cast<int>(std::lround(double(aPos) / double(aSize) * 100.0)) : 0);
    });
    connect(FDownloadUpdate, &TDownlaodZARQUpdate::FileDownloaded, this, [this](const QString&) { DownloadFinished(true); });
    connect(FDownloadUpdate, &TDownlaodZARQUpdate::DownloadFailure, this, [this] { DownloadFinished(false); });
    FDownloadUpdate->Start();
}

void TfrmZARQUpdater::DownloadFinished(bool aOk)
{
    // The download object is finished: it is kept (with its private folder)
    // only when it holds a verified installer.
    std::unique_ptr<TDownlaodZARQUpdate> download(FDownloadUpdate);
    FDownloadUpdate = nullptr;
    FProgress->hide();
    FCancel->hide();
    FClose->show();
    if (aOk) {
        FDownload->hide();
        FInstallerFile = download->FileName();
        FRunInstaller->setVisible(QFileInfo::exists(FInstallerFile));
        SetStatus(QFileInfo::exists(FInstallerFile) ? QStringLiteral("Update downloaded and ready to install.")
                                                   : QStringLiteral("Unable to locate updater."));
        FDownloaded = std::move(download);
    } else {
        FDownload->show();
        ShowDownloadState();
        if (download->DownloadCancelled())
            SetStatus(QStringLiteral("Download Cancelled"));
        else if (download->ErrorMsgs().isEmpty())
            SetStatus(QStringLiteral("An unknown problem occurred downloading the update."));
        else
            ShowErrors(QStringLiteral("The following error(s) occurred attempting to download the update:"), download->ErrorMsgs());
        download.release()->deleteLater();
    }
    FViewStatus->setVisible(FStatusGrid->rowCount() > 0);
    if (FCloseASAP)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfrmZARQUpdater::RunInstaller()
{
    if (FInstallerFile.isEmpty() || !QFileInfo::exists(FInstallerFile)) {
        Ask(QStringLiteral("Installer file not found.  Unable to continue."), QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    if (Ask(QStringLiteral("Running the installer will immediately close %1.  Do you wish to continue?").arg(QStringLiteral("ZARQ")),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    if (OnDisconnectData)
        OnDisconnectData();
    if (StartInstaller(FInstallerFile))
        EndProgram();
}

void TfrmZARQUpdater::closeEvent(QCloseEvent* aEvent)
{
    if (FDownloadUpdate) {
        FCancelDownload = true;
        FCloseASAP = true;
        aEvent->ignore();
        return;
    }
    TZARQBaseForm::closeEvent(aEvent);
}
