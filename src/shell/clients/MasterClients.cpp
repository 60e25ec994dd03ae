#include "shell/clients/MasterClients.h"

#include "clients/EmployerEditor.h"
#include "clients/GroupEditor.h"
#include "clients/NewName.h"
#include "clients/transfer/SupportClientDataTx.h"
#include "database/access/DBAccess.h"
#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/OnlineServiceTarget.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/BackupRestoreSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "shell/MainForm.h"
#include "shell/clients/ClientNotes.h"
#include "shell/clients/DeleteClient.h"
#include "shell/clients/LoadClient.h"
#include "shell/clients/StartupScreen.h"
#include "platform/registry/INIFileConfig.h"
#include "ui/database/DataBackupRestore.h"
#include "ui/database/ImportZARQDB.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/foundation/ProgressDlg.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQRibbon.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

TMRUClientsSetup& MasterClientsMRU()
{
    return Config().Get<TMRUClientsSetup>(QStringLiteral("MRU"));
}

bool MasterClientsConnected()
{
    return DBAccess().Connected() && dmMasterAssigned() && dmMaster().AgentID() > 0;
}

// The page itself or a window it opened (its own message boxes).
bool StartPageOwns(const QWidget* aPage, const QWidget* aWindow)
{
    for (const QWidget* w = aWindow; w; w = w->parentWidget())
        if (w == aPage)
            return true;
    return false;
}

} // namespace

TMasterClients::TMasterClients(TfrmMaster& aMaster) : QObject(&aMaster), FMaster(aMaster)
{
    setObjectName(QStringLiteral("MasterClients"));
    ShowModal = [](QDialog& aDialog) { return ShowModalWithBackground(aDialog); };
    Inform = [this](const QString& aText) { QMessageBox::information(&FMaster, TfrmMaster::Caption(), aText); };
    AskOkCancel = [this](const QString& aText, const QString& aCaption) {
        return QMessageBox::critical(&FMaster, aCaption, aText, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    FMaster.OnAutoBackupCancelled = [this] { return AutoBackup(true); };
    InstallClientRecordCommands();
    // With the online services set up, the record window can log in to support.
    const TOnlineServiceTarget target = OnlineServiceTargetCopy();
    if (!target.TargetURL.isEmpty() || target.UseTCPIP)
        SetSupportTransfer(new TSupportClientDataTx(this));
    qApp->installEventFilter(this);
    BuildPage();
    if (QAction* load = FMaster.Action(QStringLiteral("atLoadClient"))) {
        load->setVisible(true);
        connect(load, &QAction::triggered, this, [this] { LoadClient(); });
    }
    // The employer file and client group editors of the "Setup" tab.
    for (TZARQRibbonGroup* group : FMaster.Ribbon()->findChildren<TZARQRibbonGroup*>()) {
        if (group->Caption() != QLatin1String("Editors"))
            continue;
        QAction* employers = FMaster.Action(QStringLiteral("dxbbEmployerFile"));
        employers->setStatusTip(TfrmEmployer::ClassDescription());
        connect(employers, &QAction::triggered, this, [this] {
            TraceLogger().Send(QStringLiteral("mnEmployerFile1Click"));
            EditEmployerFile(0);
        });
        auto* groups = new QAction(QStringLiteral("Client Group Editor..."), &FMaster);
        groups->setObjectName(QStringLiteral("dxbbClientGroups"));
        groups->setToolTip(QStringLiteral("Create client groups and choose their clients."));
        groups->setIcon(FMaster.style()->standardIcon(QStyle::SP_DirLinkIcon));
        connect(groups, &QAction::triggered, this, &TMasterClients::EditGroups);
        group->AddAction(groups)->setToolTip(QStringLiteral("Client Group Editor... (G)"));
        break;
    }
    if (QAction* add = FMaster.Action(QStringLiteral("atNewClient"))) {
        add->setVisible(true);
        connect(add, &QAction::triggered, this, [this] { NewEditClient(false); });
    }
}

TMasterClients::~TMasterClients()
{
    // The transfer may outlive the window; its download must not call back here.
    SetSupportTransfer(nullptr);
}

void TMasterClients::BuildPage()
{
    QWidget* page = FMaster.ClientManagementPage();
    auto* box = qobject_cast<QVBoxLayout*>(page->layout());
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    auto* commands = new QVBoxLayout;
    const QStyle* s = FMaster.style();
    const struct
    {
        const char* Caption;
        QStyle::StandardPixmap Icon;
        std::function<void()> Run;
    } items[] = {
        {"Load...", QStyle::SP_DialogOpenButton, [this] { LoadClient(); }},
        {"New...", QStyle::SP_FileIcon, [this] { NewEditClient(false); }},
        {"Modify...", QStyle::SP_FileDialogDetailedView, [this] { NewEditClient(true); }},
        {"Delete...", QStyle::SP_TrashIcon, [this] { DeleteClient(); }},
        {"Quick Note...", QStyle::SP_FileDialogInfoView, [this] {
             if (!MasterClientsConnected())
                 return;
             TfrmClientNotes notes(&FMaster);
             RunModal(notes);
         }},
        {"Save Changes", QStyle::SP_DialogSaveButton, [this] { SaveData(true); }},
        {"Save to File...", QStyle::SP_DriveFDIcon, [this] { SaveClientToFile(); }},
        {"Load from File...", QStyle::SP_DirOpenIcon, [this] { LoadClientRecordFile(); }},
        {"Backup Database...", QStyle::SP_DriveHDIcon, [this] { BackupDatabase(); }},
        {"Restore Database...", QStyle::SP_BrowserReload, [this] { RestoreDatabase(); }},
        {"Import Clients...", QStyle::SP_ArrowDown, [this] { ImportClients(); }},
    };
    for (const auto& item : items) {
        // One size for every icon, so the captions line up.
        const QIcon icon(s->standardIcon(item.Icon).pixmap(64).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* b = new QPushButton(icon, QString::fromLatin1(item.Caption), page);
        b->setObjectName(QStringLiteral("bvgcClientActions_") + QString::fromLatin1(item.Caption).remove(u'.').remove(u' '));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 12px;"));
        b->setIconSize(QSize(24, 24));
        connect(b, &QPushButton::clicked, this, [this, run = item.Run] {
            FMaster.ShowBackstage(false);
            run();
        });
        commands->addWidget(b);
        FCommands << b;
    }
    commands->addStretch(1);
    grid->addLayout(commands, 0, 0, 3, 1);

    auto* activeCaption = new QLabel(QStringLiteral("Active Client File"), page);
    QFont heading = activeCaption->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    activeCaption->setFont(heading);
    FActiveClient = new QLabel(page);
    FActiveClient->setObjectName(QStringLiteral("bvgcActiveClient"));
    FActiveClient->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FRecentCaption = new QLabel(QStringLiteral("Recent Clients"), page);
    FRecentCaption->setFont(heading);
    FRecent = new QListWidget(page);
    FRecent->setObjectName(QStringLiteral("bvgcRecentClients"));
    FRecent->setFrameShape(QFrame::NoFrame);
    connect(FRecent, &QListWidget::itemActivated, this, [this](QListWidgetItem* aItem) {
        if (const int id = aItem->data(Qt::UserRole).toInt(); id > 0) {
            FMaster.ShowBackstage(false);
            LoadClientByID(id);
        }
    });
    // The first nine recent clients open with their number keys.
    for (int n = 1; n <= 9; ++n) {
        auto* key = new QShortcut(QKeySequence(Qt::Key_0 + n), page);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, n] {
            if (n <= FRecent->count() && FRecent->isVisible())
                emit FRecent->itemActivated(FRecent->item(n - 1));
        });
    }
    auto* right = new QVBoxLayout;
    right->addWidget(activeCaption);
    right->addWidget(FActiveClient);
    right->addSpacing(12);
    right->addWidget(FRecentCaption);
    right->addWidget(FRecent, 1);
    right->addStretch(0);
    grid->addLayout(right, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);
    box->insertLayout(0, grid, 1);
}

QPushButton* TMasterClients::Command(const QString& aCaption) const
{
    for (QPushButton* b : FCommands)
        if (b->text() == aCaption)
            return b;
    return nullptr;
}

void TMasterClients::InstallHousekeepingPrompts()
{
    TdmMaster& dm = dmMaster();
    dm.OnShowBox = [this](TMasterBoxKind aKind, const QString& aText, const QString& aCaption) {
        if (aKind == TMasterBoxKind::mbkError) {
            FMaster.ReportError(aText, aCaption);
            return false;
        }
        return FMaster.Prompts.Ask(aText, aCaption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    TClientHousekeeping& hk = dm.Housekeeping();
    hk.OnMessage = [this](const QString& aText) { Inform(aText); };
    auto progress = std::make_shared<QPointer<TfrmProgressDlg>>();
    hk.OnProgress = [this, progress](const THousekeepingProgress& aProgress) {
        if (!*progress) {
            *progress = new TfrmProgressDlg(&FMaster);
            (*progress)->setAttribute(Qt::WA_DeleteOnClose);
            (*progress)->show();
        }
        (*progress)->SetTitle(aProgress.Title);
        (*progress)->SetStatus(aProgress.Status);
        (*progress)->SetProgress(aProgress.Progress);
        (*progress)->SetProgress2(aProgress.Progress2);
    };
    hk.OnProgressDone = [progress] {
        if (*progress)
            (*progress)->Finish();
    };
}

void TMasterClients::EditEmployerFile(int aEmployerID)
{
    TraceLogger().EnterMethod(QStringLiteral("EditEmployerFile"));
    if (!MasterClientsConnected())
        return;
    FMaster.ShowBackstage(false);
    TfrmEmployer editor(&FMaster);
    if (aEmployerID > 0)
        editor.SetEmployerID(aEmployerID);
    editor.OnFileChanged = [this](QObject*, int aEmployer_ID) {
        // The client data module's lists name the employers.
        if (dmMasterAssigned())
            dmMaster().RefreshData();
        FMaster.EmployerFileChanged(aEmployer_ID);
    };
    editor.OnEditCustomRetirePlan = [this](int aPlanID) { FMaster.EditCustomRetirePlan(aPlanID); };
    editor.OnEditSetup = [this](const QString& aSetupName, const QString& aDetails) { FMaster.EditSystemSetup(aSetupName, aDetails); };
    editor.OnError = [this](const QString& aText) { FMaster.ReportError(aText, QStringLiteral("Employer Files")); };
    editor.OnAsk = [this](const QString& aText) {
        return FMaster.Prompts.Ask(aText, QStringLiteral("Employer Files"), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    if (OnPrepareEditor)
        OnPrepareEditor(editor);
    RunModal(editor);
}

void TMasterClients::EditGroups()
{
    TraceLogger().EnterMethod(QStringLiteral("EditGroups"));
    if (!MasterClientsConnected())
        return;
    FMaster.ShowBackstage(false);
    TfrmGroupEditor editor;
    editor.OnError = [this](const QString& aText) { FMaster.ReportError(aText, QStringLiteral("Client Group Editor")); };
    editor.OnAsk = [this](const QString& aText) {
        return FMaster.Prompts.Ask(aText, QStringLiteral("Client Group Editor"), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    if (OnPrepareEditor)
        OnPrepareEditor(editor);
    RunModal(editor);
    if (editor.DataChanged())
        FMaster.SettingsChanged(TSetupChangedDataSet{sdcClientGroup});
}

int TMasterClients::RunModal(QDialog& aDialog)
{
    HideStartPage();
    const int result = ShowModal(aDialog);
    QueueShowStartPage();
    return result;
}

bool TMasterClients::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && FStartupScreen && aWatched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(aWatched);
        if (w->isWindow() && w->isModal() && !StartPageOwns(FStartupScreen, w)) {
            if (type == QEvent::Show && FStartupScreen->isVisible()) {
                FStartupScreen->hide();
                FHiddenForModal = true;
            } else if (type == QEvent::Hide && FHiddenForModal) {
                QueueShowStartPage();
            }
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}

bool TMasterClients::ModalWindowOpen() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && !StartPageOwns(FStartupScreen, modal);
}

void TMasterClients::ShowStartupScreen()
{
    if (!FStartupScreen) {
        FStartupScreen = new TfrmStartupScreen(&FMaster);
        FStartupScreen->setAttribute(Qt::WA_DeleteOnClose);
        FStartupScreen->OnLoadClient = [this](int aClientID) {
            TraceLogger().Send(QStringLiteral("LoadClient %1").arg(aClientID));
            LoadClientByID(aClientID);
        };
        FStartupScreen->OnEditClient = [this] { NewEditClient(true); };
        FStartupScreen->OnNewClient = [this] {
            TraceLogger().Send(QStringLiteral("NewClient"));
            NewEditClient(false);
        };
        FStartupScreen->OnShowCalculator = [this](const TCalculateFormClassInfo* aClass) { FMaster.OpenProgram(aClass); };
    }
    // Shown over a dialog it would cover the dialog and seem frozen; it comes
    // back when the last modal window has gone.
    if (ModalWindowOpen()) {
        FStartupScreen->hide();
        FHiddenForModal = true;
        return;
    }
    FHiddenForModal = false;
    FStartupScreen->show();
    FStartupScreen->raise();
}

TfrmStartupScreen* TMasterClients::StartupScreen() const
{
    return FStartupScreen;
}

void TMasterClients::RefreshStartPage()
{
    if (FStartupScreen)
        FStartupScreen->RefreshClients();
}

void TMasterClients::HideStartPage()
{
    FHiddenForModal = false;
    if (FStartupScreen)
        FStartupScreen->hide();
}

void TMasterClients::ShowStartPageIfNoChildren()
{
    if (FStartupScreen && !FMaster.Closing() && FMaster.CalculatorList(false).empty() && !FMaster.BackstageVisible()
        && FMaster.isVisible())
        ShowStartupScreen();
}

void TMasterClients::QueueShowStartPage()
{
    QTimer::singleShot(0, this, &TMasterClients::ShowStartPageIfNoChildren);
}

void TMasterClients::AddMRU(int aClientID)
{
    if (aClientID > 0)
        MasterClientsMRU().AddMRUID(aClientID);
}

bool TMasterClients::LoadClient()
{
    TraceLogger().EnterMethod(QStringLiteral("LoadClient"));
    if (!MasterClientsConnected())
        return false;
    FMaster.ShowBackstage(false);
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    FMaster.CloseChildren();
    TfrmLoadClient window(&FMaster);
    window.SetClientID(dmMaster().ClientID());
    if (RunModal(window) != QDialog::Accepted)
        return false;
    // The load makes the client a recent one.
    FMaster.LoadClientFile(window.ClientID());
    return true;
}

bool TMasterClients::LoadClientByID(int aClientID)
{
    if (aClientID < 0)
        return LoadClient();
    if (!MasterClientsConnected())
        return false;
    // Open windows would otherwise save the old client's data against the new one.
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    FMaster.CloseChildren();
    FMaster.LoadClientFile(aClientID);
    return true;
}

bool TMasterClients::NewEditClient(bool aEdit)
{
    if (!MasterClientsConnected())
        return false;
    FMaster.ShowBackstage(false);
    // Modifying asks too: the open windows' changes are settled before the names change.
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    if (!aEdit)
        FMaster.CloseChildren();
    const int before = dmMaster().ClientID();
    bool accepted = false;
    {
        TfrmNewName dialog(&FMaster, aEdit ? catEdit : catNew);
        dialog.OnError = [this](const QString& aText) { FMaster.ReportError(aText, TfrmMaster::Caption()); };
        accepted = RunModal(dialog) == QDialog::Accepted;
    }
    if (accepted) {
        // The dialog left the client loaded in the data module; the open
        // windows and the header show the names (a new client has none open).
        FMaster.ClientChanged();
        if (!aEdit)
            AddMRU(dmMaster().ClientID());
    } else if (dmMaster().ClientID() != before) {
        FMaster.LoadClientFile(before);
    }
    UpdateClientManagementTab();
    return accepted;
}

bool TMasterClients::DeleteClient()
{
    if (!MasterClientsConnected())
        return false;
    FMaster.ShowBackstage(false);
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    TfrmDeleteClient window(&FMaster);
    window.RemoveClientIDs().Add(dmMaster().ClientID());
    if (RunModal(window) != QDialog::Accepted || window.SelectionCount() == 0)
        return false;
    TClientHousekeeping& hk = dmMaster().Housekeeping();
    const bool deleted = window.DeleteAction() == cdaGroupName
                             ? hk.DeleteGroups(window.GroupIDs(), window.DeleteClientsInGroup())
                             : hk.DeleteClients(window.ClientIDs());
    if (deleted)
        dmMaster().RefreshData();
    UpdateClientManagementTab();
    RefreshStartPage();
    return deleted;
}

bool TMasterClients::SaveData(bool aShowMessage)
{
    TraceLogger().EnterMethod(QStringLiteral("SaveData"));
    // A failed save was reported where it failed; it is never announced as saved.
    const bool saved = FMaster.SaveClientData(false);
    if (saved && aShowMessage)
        Inform(QStringLiteral("Client data saved."));
    return saved;
}

QList<int> TMasterClients::RecentClientIDs(int aLimit) const
{
    const TMRUClientsSetup& mru = MasterClientsMRU();
    if (aLimit < 0)
        aLimit = mru.SaveCount();
    const int open = dmMasterAssigned() ? dmMaster().ClientID() : 0;
    QList<int> ids;
    for (int i = 0; i < mru.Count() && ids.size() < aLimit; ++i)
        if (const int id = mru.GetClientID(i); id != open && id > 0)
            ids << id;
    return ids;
}

void TMasterClients::UpdateClientManagementTab()
{
    const bool connected = MasterClientsConnected();
    FActiveClient->setText(connected ? dmMaster().ClientSpouseName() : QStringLiteral("No client is open."));
    for (QPushButton* b : FCommands)
        b->setEnabled(connected);
    if (QPushButton* save = Command(QStringLiteral("Save Changes")))
        save->setEnabled(connected && FMaster.HasChangedData(false));
    FRecent->clear();
    const bool show = connected && MasterClientsMRU().Enabled;
    FRecent->setVisible(show);
    FRecentCaption->setVisible(show);
    if (!show)
        return;
    const std::vector<TClientNameItem> names = dmMaster().GetClientNames(RecentClientIDs());
    FRecent->setVisible(!names.empty());
    if (names.empty()) {
        FRecentCaption->setText(QStringLiteral("No recent clients found."));
        return;
    }
    FRecentCaption->setText(QStringLiteral("Recent Clients"));
    int n = 0;
    for (const TClientNameItem& item : names) {
        ++n;
        auto* row = new QListWidgetItem(n <= 9 ? QStringLiteral("%1   %2").arg(n).arg(item.Name) : QStringLiteral("     ") + item.Name, FRecent);
        row->setData(Qt::UserRole, item.ClientID);
    }
}

QString TMasterClients::LocalDatabaseFile()
{
    const TFBConnectParams params = ClientDB::ConfiguredParams();
    if (!TDBAccess::IsLocalServer(params.Host))
        return {};
    return QFileInfo(params.Database).absoluteFilePath();
}

bool TMasterClients::BackupDatabase()
{
    TraceLogger().EnterMethod(QStringLiteral("BackupDatabase"));
    if (!MasterClientsConnected())
        return false;
    FMaster.ShowBackstage(false);
    const QString database = LocalDatabaseFile();
    if (database.isEmpty()) {
        FMaster.ReportError(QStringLiteral("The client database is on another computer. Back it up on the database server."),
                            QStringLiteral("Backup Database"));
        return false;
    }
    if (FMaster.Prompts.Ask(QStringLiteral("Before backing up data, all ZARQ calculators must be closed and data must be saved. "
                                           "Do you wish to continue?"),
                            TfrmMaster::Caption(), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // Closing the windows after a failed save would throw their edits away.
    if (!FMaster.SaveClientData(false))
        return false;
    FMaster.CloseChildren();
    TfrmBackupData window(database, &FMaster);
    window.SetDBSize(QFileInfo(database).size());
    TINIFileConfig& ini = INIFileConfig();
    for (const QString& f : ini.BackupFiles())
        if (window.PathCombo()->findText(f) < 0)
            window.PathCombo()->addItem(f);
    window.Prompts.Error = [this](const QString& aText, const QString& aCaption) { FMaster.ReportError(aText, aCaption); };
    window.Prompts.Inform = [this](const QString& aText, const QString&) { Inform(aText); };
    window.Prompts.InformOptOut = [this](const QString& aText, const QString&) {
        Inform(aText);
        return false;
    };
    window.Prompts.Ask = [this](const QString& aText, const QString& aCaption) {
        return FMaster.Prompts.Ask(aText, aCaption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    window.ShowBackedUpMsg = ini.ShowAutoBackedupMsg;
    if (OnPrepareWindow)
        OnPrepareWindow(window);
    const bool done = RunModal(window) == QDialog::Accepted && !window.BackupFileName().isEmpty();
    ini.ShowAutoBackedupMsg = window.ShowBackedUpMsg;
    if (!done)
        return false;
    ini.BackupFiles().removeAll(window.BackupFileName());
    ini.BackupFiles().prepend(window.BackupFileName());
    return true;
}

bool TMasterClients::AutoBackup(bool aClosing)
{
    TraceLogger().EnterMethod(QStringLiteral("AutoBackup"));
    if (!DBAccess().Connected())
        return false;
    const QString database = LocalDatabaseFile();
    if (database.isEmpty())
        return false;
    TBackupRestoreSetup& setup = Config().Get<TBackupRestoreSetup>(QStringLiteral("BackupRestore"));
    TINIFileConfig& ini = INIFileConfig();
    // "More than" the interval: 0 backs up at every close once any time has passed.
    if (aClosing && (!setup.AutoBackup || Clock::Now() - ini.LastBackup <= setup.BackUpFrequency))
        return false;
    const QString folder = setup.AutoUpdateBackupDir();
    if (!QFileInfo(folder).isDir()) {
        const QString text = QStringLiteral("Unable to automatically backup %1's client data: Target directory (\"%2\") does not exist.  "
                                            "(To change the target directory, go to \"File\"/\"Config\"/\"Backup/Restore\").")
                                 .arg(QStringLiteral("ZARQ"), QDir::toNativeSeparators(folder));
        return !AskOkCancel(text, QStringLiteral("Unable to Backup %1's Client Data").arg(QStringLiteral("ZARQ")));
    }
    TfrmBackupData window(database, &FMaster);
    window.SetDBSize(QFileInfo(database).size());
    window.SetAutoBackupDirectory(folder);
    window.ShowBackedUpMsg = ini.ShowAutoBackedupMsg;
    window.Prompts.InformOptOut = [this](const QString& aText, const QString&) {
        Inform(aText);
        return false;
    };
    window.Prompts.Ask = [this](const QString& aText, const QString& aCaption) {
        return FMaster.Prompts.Ask(aText, aCaption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    if (OnPrepareWindow)
        OnPrepareWindow(window);
    QString error;
    const bool ok = window.AutoBackup(error);
    ini.ShowAutoBackedupMsg = window.ShowBackedUpMsg;
    if (window.Cancelled())
        return true;
    if (!error.isEmpty()) {
        FMaster.ReportError(error, QStringLiteral("Error Occurred Backing Up Database"));
        return false;
    }
    if (ok) {
        ini.BackupFiles().removeAll(window.AutoBackupFileName());
        ini.BackupFiles().prepend(window.AutoBackupFileName());
        ini.LastBackup = Clock::Now();
    }
    return false;
}

bool TMasterClients::RestoreDatabase()
{
    TraceLogger().EnterMethod(QStringLiteral("RestoreDatabase"));
    if (!MasterClientsConnected())
        return false;
    FMaster.ShowBackstage(false);
    const QString database = LocalDatabaseFile();
    if (database.isEmpty()) {
        FMaster.ReportError(QStringLiteral("The client database is on another computer. Restore it on the database server."),
                            QStringLiteral("Restore Data"));
        return false;
    }
    if (FMaster.Prompts.Ask(QStringLiteral("Restoring a data file will cause all data to be lost since the data was backed up. "
                                           "Do you wish to continue?"),
                            TfrmMaster::Caption(), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    FMaster.CloseChildren();
    TfrmRestoreData window(database, &FMaster);
    for (const QString& f : INIFileConfig().BackupFiles())
        window.SourceCombo()->addItem(f);
    window.Prompts.Error = [this](const QString& aText, const QString& aCaption) { FMaster.ReportError(aText, aCaption); };
    window.Prompts.Inform = [this](const QString& aText, const QString&) { Inform(aText); };
    window.Prompts.Ask = [this](const QString& aText, const QString& aCaption) {
        return FMaster.Prompts.Ask(aText, aCaption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    window.OnDisconnectData = [this] { FMaster.DisconnectData(true); };
    window.OnConnectData = [this] { FMaster.ConnectAndLogin(true, -1); };
    if (OnPrepareWindow)
        OnPrepareWindow(window);
    if (RunModal(window) != QDialog::Accepted || window.RestoredFileName().isEmpty())
        return false;
    // A restore under a new name becomes the database the program opens.
    const QString restored = QFileInfo(window.RestoredFileName()).absoluteFilePath();
    if (restored != database) {
        TINIFileConfig& ini = INIFileConfig();
        if (ini.ActiveConnection() == dbctLocal) {
            FMaster.DisconnectData(true);
            ini.ConnSettings().DBLocal().SetClientDB(restored);
            FMaster.ConnectAndLogin(true, -1);
        } else {
            Inform(QStringLiteral("The data were restored to \"%1\". Point the database connection at it to use it.").arg(restored));
        }
    }
    UpdateClientManagementTab();
    return true;
}

bool TMasterClients::ImportClients()
{
    TraceLogger().EnterMethod(QStringLiteral("ImportClients"));
    if (!MasterClientsConnected())
        return false;
    FMaster.ShowBackstage(false);
    TfrmImportZARQDB window(DBAccess(), dmMaster().AgentID(), &FMaster);
    window.OnError = [this](const QString& aText, const QString& aCaption) { FMaster.ReportError(aText, aCaption); };
    // The window tells the end of the import itself, under its own caption.
    if (OnPrepareWindow)
        OnPrepareWindow(window);
    RunModal(window);
    if (window.ImportedCount() == 0)
        return false;
    // The new clients and groups show in every list.
    dmMaster().RefreshData();
    UpdateClientManagementTab();
    RefreshStartPage();
    return true;
}
