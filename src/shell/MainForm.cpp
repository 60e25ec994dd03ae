#include "shell/MainForm.h"

#include "database/access/DBAccess.h"
#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "shell/planeditor/RetirePlanCustomEditor.h"
#include "database/texts/LanguagesDM.h"
#include "database/texts/Multilingual.h"
#include "database/upgrade/UpdateFBDatabase.h"
#include "database/upgrade/UpdateZARQDB.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/library/PensionManager.h"
#include "model/tax/tables/TaxTableManager.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/AgentAccounts.h"
#include "shell/ConnSettingsFrame.h"
#include "shell/LoginDlg.h"
#include "shell/ProgramList.h"
#include "shell/SetupDatabaseConfig.h"
#include "shell/DebugConnections.h"
#include "shell/editors/AnnProductEditor.h"
#include "shell/QuickAccessToolbar.h"
#include "shell/ShellAppearance.h"
#include "shell/ShellStartup.h"
#include "shell/SplashScreen.h"
#include "shell/clients/MasterClients.h"
#include "shell/services/ShellServices.h"
#include "shell/services/ZARQExceptionHandler.h"
#include "ui/database/UpdateDBForm.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/Skins.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/pages/SetupRibbonBar.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QIcon>
#include <QKeySequence>
#include <QTabBar>
#include <QLocale>
#include <QTimer>
#include <QToolButton>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/capture/MasterCapture.h"
#include "shell/print/MasterArchive.h"
#include "shell/print/MasterPrint.h"

namespace {

constexpr int MasterStatusIntervalMs = 500;
constexpr int MasterCheckDBVersionMs = 2500;

TSystemSetup& MasterSystemSetup()
{
    return Config().Get<TSystemSetup>(QStringLiteral("System"));
}

// What the adviser is still typing reaches the windows' data before they are
// asked about changes or saved.
void CommitPendingEdits(const std::vector<TCalculateForm*>& aForms)
{
    for (TCalculateForm* calc : aForms)
        calc->CommitPendingEdit();
}

} // namespace

// ---------------------------------------------------------------- construction

TfrmMaster::TfrmMaster(QWidget* aParent) : QMainWindow(aParent)
{
    setObjectName(QStringLiteral("TfrmMaster"));
    SetSplashStatus(QStringLiteral("Creating Main Form"));
    setWindowTitle(Caption());
    setMinimumSize(400, 300);
    MakeDefaultPrompts();
    FDBAccess = std::make_unique<TDBAccess>();
    FDBAccess->OnDBConnStatusChanged = [this] { RefreshClientHeader(); };

    BuildRibbon();
    BuildBackstage();
    BuildStatusBar();
    BuildQuickAccessToolbar();
    InstallShellServices(*this);
    SetModalBackgroundHost(this);

    FStatusTimer = new QTimer(this);
    FStatusTimer->setInterval(MasterStatusIntervalMs);
    connect(FStatusTimer, &QTimer::timeout, this, &TfrmMaster::UpdateStatusBar);
    FStatusTimer->start();
    FCheckDBVersionTimer = new QTimer(this);
    FCheckDBVersionTimer->setInterval(MasterCheckDBVersionMs);
    connect(FCheckDBVersionTimer, &QTimer::timeout, this, &TfrmMaster::CheckDBVersion);

    SetSplashStatus(QStringLiteral("Configuring Screen"));
    CreateProgramList(false);
    CreateQuickToolMenu();
    FClients = new TMasterClients(*this);
    UpdateMenuControls(false, false);
    FClosing = false;
    FConstructed = true;
}

TfrmMaster::~TfrmMaster()
{
    try {
        HideSplashScreen();
        CloseChildren();
        // A tab closed just before (its deletion still queued) is not listed
        // any more; it must not reach this window when it goes with the rest.
        if (FMdiArea)
            for (QMdiSubWindow* sub : FMdiArea->findChildren<QMdiSubWindow*>())
                sub->disconnect(this);
        if (FPrint)
            FPrint->FreePrintWindow();
        if (FArchive)
            FArchive->FreeArchive();
        if (FCapture)
            FCapture->FreeCapture();
        if (dmMasterAssigned()) {
            TdmMaster& dm = dmMaster();
            dm.OnPensionPlanListChanged = nullptr;
            dm.OnShowSetup = nullptr;
            dm.OnEditCustomRetirePlan = nullptr;
            dm.OnGetDisclaimerPageFieldValue = nullptr;
        }
        // Everything that holds a connection goes before the data-access object.
        FreeMultilingual();
        FreedmLanguages();
        FreeDmMaster();
        FDBAccess.reset();
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("Exception before destroy inherited"), ExceptionMessage(e));
    }
}

void TfrmMaster::MakeDefaultPrompts()
{
    Prompts.Login = [this](QString& aUserName, QString& aPassword, bool& aPersist, const QString& aProblem) {
        TfrmZARQLoginDlg dlg(this);
        dlg.SetUserName(aUserName);
        dlg.SetPassword(aPassword);
        dlg.SetPersist(aPersist);
        dlg.SetProblem(aProblem);
        if (ShowModalWithBackground(dlg) != QDialog::Accepted)
            return false;
        aUserName = dlg.UserName();
        aPassword = dlg.Password();
        aPersist = dlg.Persist();
        return true;
    };
    Prompts.CreateAdministrator = [this](QString& aUserName, QString& aPassword) {
        TfrmCreateAdministrator dlg(this);
        if (ShowModalWithBackground(dlg) != QDialog::Accepted)
            return false;
        aUserName = dlg.UserName();
        aPassword = dlg.Password();
        return true;
    };
    Prompts.Error = [this](const QString& aText, const QString& aCaption) {
        QMessageBox box(QMessageBox::Critical, aCaption, aText, QMessageBox::Ok, isVisible() ? this : nullptr);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    };
    Prompts.Ask = [this](const QString& aText, const QString& aCaption, QMessageBox::StandardButtons aButtons) {
        return QMessageBox::question(this, aCaption, aText, aButtons);
    };
    Prompts.EndProgram = [this](int aExitCode) {
        FExitCode = aExitCode;
        FClosing = true;
        QCoreApplication::exit(aExitCode);
    };
    Prompts.ShowSetup = [](TfrmSetup& aSetup) { return ShowModalWithBackground(aSetup); };
}

QAction* TfrmMaster::AddAction(const QString& aName, const QString& aCaption, const QString& aHint)
{
    auto* a = new QAction(aCaption, this);
    a->setObjectName(aName);
    if (!aHint.isEmpty()) {
        a->setToolTip(aHint);
        a->setStatusTip(aHint);
    }
    return a;
}

QAction* TfrmMaster::Action(const QString& aObjectName) const
{
    return findChild<QAction*>(aObjectName);
}

void TfrmMaster::BuildRibbon()
{
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    FRibbon = new TZARQRibbon(top);
    FRibbon->installEventFilter(this);
    FFileButton = new QToolButton(FRibbon);
    FFileButton->setObjectName(QStringLiteral("btnFile"));
    FFileButton->setText(QStringLiteral("File"));
    FFileButton->setToolTip(QStringLiteral("File (F)"));
    FFileButton->setCheckable(true);
    QFont fileFont = FFileButton->font();
    fileFont.setBold(true);
    FFileButton->setFont(fileFont);
    FRibbon->setCornerWidget(FFileButton, Qt::TopLeftCorner);
    connect(FFileButton, &QToolButton::clicked, this, [this](bool aOn) { ShowBackstage(aOn); });
    auto* help = new QToolButton(FRibbon);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setAutoRaise(true);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setToolTip(QStringLiteral("<b>ZARQ Help</b><br>Help for using The Zarq Planning Suite"));
    FRibbon->setCornerWidget(help, Qt::TopRightCorner);
    connect(help, &QToolButton::clicked, this, &TfrmMaster::ShowProgramHelp);
    topLayout->addWidget(FRibbon);
    setMenuWidget(top);

    const QStyle* s = style();
    // Base actions.
    QAction* newClient = AddAction(QStringLiteral("atNewClient"), QStringLiteral("New"));
    QAction* save = AddAction(QStringLiteral("atSaveClient"), QStringLiteral("&Save"), QStringLiteral("Save the current client's file."));
    save->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    connect(save, &QAction::triggered, this, [this] { FClients->SaveData(true); });
    QAction* print = AddAction(QStringLiteral("atPrint"), QStringLiteral("&Print"), QStringLiteral("Print a Report"));
    QAction* load = AddAction(QStringLiteral("atLoadClient"), QStringLiteral("Load"), QStringLiteral("Load a saved Client file"));
    load->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    QAction* capture = AddAction(QStringLiteral("atCapture"), QStringLiteral("Capture"));
    capture->setVisible(false);
    // Client loading, new clients and printing come with their windows.
    for (QAction* a : {newClient, print, load})
        a->setVisible(false);

    // Home.
    FClientPrograms = FRibbon->AddGroup(QStringLiteral("Home"), QStringLiteral("Client Programs"));
    QAction* programOrder = AddAction(QStringLiteral("dxbbConfigureProgramOrder"), QStringLiteral("Configure Order of Programs"),
                                      QStringLiteral("Configure Order of Programs"));
    programOrder->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(programOrder, &QAction::triggered, this, [this] { EditSystemSetup(TfrmSetupRibbonBar::ClassCalculatorName()); });
    FClientPrograms->AddCaptionButton(programOrder)->setToolTip(QStringLiteral("Configure Order of Programs (O)"));
    FGroupPrograms = FRibbon->AddGroup(QStringLiteral("Home"), QStringLiteral("Group Programs"));
    TZARQRibbonGroup* close = FRibbon->AddGroup(QStringLiteral("Home"), QStringLiteral("Close Programs"));
    QAction* closeAll = AddAction(QStringLiteral("dxbbCloseAll"), QStringLiteral("Close All"));
    closeAll->setIcon(s->standardIcon(QStyle::SP_DialogCancelButton));
    QAction* closeCurrent = AddAction(QStringLiteral("dxbbCloseCurrent"), QStringLiteral("Close Current"));
    closeCurrent->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    close->AddAction(closeAll)->setToolTip(QStringLiteral("Close All (CA)"));
    close->AddAction(closeCurrent)->setToolTip(QStringLiteral("Close Current (CC)"));
    connect(closeAll, &QAction::triggered, this, [this] {
        if (CheckForChangesToSave(false) != QMessageBox::Cancel)
            CloseChildren();
    });
    connect(closeCurrent, &QAction::triggered, this, [this] {
        QMdiSubWindow* sub = FMdiArea->activeSubWindow();
        if (sub && CheckForChangesToSave(true) != QMessageBox::Cancel) {
            delete sub;
            UpdateCloseButtons();
        }
    });
    TZARQRibbonGroup* file = FRibbon->AddGroup(QStringLiteral("Home"), QStringLiteral("Client"));
    file->AddAction(save);
    capture->setIcon(s->standardIcon(QStyle::SP_DesktopIcon));
    capture->setToolTip(QStringLiteral("Capture the active window for the client's paper trail"));
    QToolButton* captureButton = file->AddAction(capture);
    captureButton->setObjectName(QStringLiteral("btnCapture"));
    captureButton->setVisible(false);
    connect(capture, &QAction::changed, captureButton, [captureButton, capture] { captureButton->setVisible(capture->isVisible()); });

    // Setup.
    TZARQRibbonGroup* editors = FRibbon->AddGroup(QStringLiteral("Setup"), QStringLiteral("Editors"));
    // Connected by the client commands, which own the employer editor.
    QAction* employers = AddAction(QStringLiteral("dxbbEmployerFile"), QStringLiteral("Employer Files.."));
    employers->setIcon(s->standardIcon(QStyle::SP_DirHomeIcon));
    editors->AddAction(employers)->setToolTip(QStringLiteral("Employer Files.. (E)"));
    QAction* retirePlans = AddAction(QStringLiteral("dxbbRetirePlans"), QStringLiteral("Retirement Plans..."),
                                     TfrmCustomPensionPlans::ClassDescription());
    retirePlans->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    retirePlans->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(retirePlans, &QAction::triggered, this, [this] { EditCustomRetirePlan(-1); });
    editors->AddAction(retirePlans)->setToolTip(QStringLiteral("Retirement Plans... (P)"));
    QAction* annuityProducts = AddAction(QStringLiteral("dxbbAnnuityProducts"), QStringLiteral("Annuity Products..."),
                                         QStringLiteral("Annuity Product Editor"));
    annuityProducts->setIcon(s->standardIcon(QStyle::SP_FileDialogListView));
    connect(annuityProducts, &QAction::triggered, this, [this] { EditAnnuityProducts(-1); });
    editors->AddAction(annuityProducts)->setToolTip(QStringLiteral("Annuity Products... (A)"));

    TZARQRibbonGroup* system = FRibbon->AddGroup(QStringLiteral("Setup"), QStringLiteral("System"));
    QAction* config = AddAction(QStringLiteral("dxbbConfig"), QStringLiteral("Config..."));
    config->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(config, &QAction::triggered, this, [this] { EditSystemSetup(); });
    QAction* dbConn = AddAction(QStringLiteral("dxbbDBConnection"), QStringLiteral("DB Connection"),
                                QStringLiteral("Database Connection\n") + TfrmDBConnEditor::ClassDescription());
    dbConn->setIcon(s->standardIcon(QStyle::SP_DriveNetIcon));
    connect(dbConn, &QAction::triggered, this, &TfrmMaster::EditDBConnection);
    QAction* checkUpdate = AddAction(QStringLiteral("dxbbCheckForUpdate"), QStringLiteral("Check for Update"));
    checkUpdate->setIcon(s->standardIcon(QStyle::SP_ArrowDown));
    system->AddAction(config)->setToolTip(QStringLiteral("Config... (C)"));
    system->AddAction(checkUpdate)->setToolTip(QStringLiteral("Check for Update (U)"));
    system->AddAction(dbConn)->setToolTip(QStringLiteral("DB Connection (D)"));

    // Quick Tools: filled, and shown, once the quick tools are known.
    FRibbon->setTabVisible(FRibbon->indexOf(FRibbon->Tab(QStringLiteral("Quick Tools"))), false);

    // Appearance.
    // Skins (ShellAppearance): the stored one applied at once, a new choice remembered.
    ShellAppearance::AddSkinGroup(*FRibbon, [this] { return FMdiArea; });
    ShellAppearance::ApplyUISettings();
    TZARQRibbonGroup* ribbonOptions = FRibbon->AddGroup(QStringLiteral("Appearance"), QStringLiteral("Ribbon Options"));
    // Down: the ribbon shows its tabs alone; picking a tab brings the groups back.
    QAction* minimizeRibbon = AddAction(QStringLiteral("dxbbMinimizeRibbon"), QStringLiteral("Minimize Ribbon Bar"));
    minimizeRibbon->setCheckable(true);
    connect(minimizeRibbon, &QAction::triggered, this, [this](bool aDown) {
        UISettings().ShowRibbonTabGroups = !aDown;
        UISettings().Save();
        FRibbon->SetMinimized(aDown);
    });
    connect(FRibbon, &TZARQRibbon::MinimizedChanged, this, [minimizeRibbon](bool aMinimized) {
        minimizeRibbon->setChecked(aMinimized);
        UISettings().ShowRibbonTabGroups = !aMinimized;
        UISettings().Save();
    });
    ribbonOptions->AddAction(minimizeRibbon, false);
    QAction* ribbonForm = AddAction(QStringLiteral("dxbbRibbonForm"), QStringLiteral("Ribbon Form"));
    ribbonForm->setCheckable(true);
    connect(ribbonForm, &QAction::triggered, this, [](bool aDown) {
        UISettings().SupportNonClientDrawing = aDown;
        UISettings().Save();
    });
    ribbonOptions->AddAction(ribbonForm, false);
    // "Style": the item's value is the style's place in this list, "-" (the tablet style) not offered.
    auto* styleBox = new QComboBox(ribbonOptions);
    styleBox->setObjectName(QStringLiteral("cbRibbonStyle"));
    styleBox->setToolTip(QStringLiteral("Style"));
    const QStringList styles = {QStringLiteral("2007"), QStringLiteral("2010"), QStringLiteral("2013"),
                                QStringLiteral("2016"), QStringLiteral("-"),    QStringLiteral("2019")};
    for (int i = 0; i < styles.size(); ++i)
        if (styles[i] != QLatin1String("-"))
            styleBox->addItem(styles[i], i);
    auto* styleRow = new QWidget(ribbonOptions);
    auto* styleLayout = new QHBoxLayout(styleRow);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    styleLayout->addWidget(new QLabel(QStringLiteral("Style"), styleRow));
    styleLayout->addWidget(styleBox);
    ribbonOptions->AddWidget(styleRow);
    connect(styleBox, &QComboBox::activated, this, [this, styleBox] {
        if (FOpeningProgram)
            return;
        UISettings().RibbonBarStyle = TRibbonStyle(styleBox->currentData().toInt());
        UISettings().Save();
        FRibbon->SetRibbonStyle(int(UISettings().RibbonBarStyle));
    });
    TZARQRibbonGroup* statusGroup = FRibbon->AddGroup(QStringLiteral("Appearance"), QStringLiteral("Status Bar"));
    const struct
    {
        const char* Name;
        const char* Caption;
    } statusButtons[] = {{"dxbbShowStatusBar", "Show Status Bar"},
                         {"dxbbShowDate", "Show Date in Status Bar"},
                         {"dxbbShowTime", "Show Time in Status Bar"}};
    for (const auto& b : statusButtons) {
        QAction* a = AddAction(QString::fromLatin1(b.Name), QString::fromLatin1(b.Caption));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this] {
            TSystemSetup& sys = MasterSystemSetup();
            sys.StatusVisible = Action(QStringLiteral("dxbbShowStatusBar"))->isChecked();
            sys.ShowDateInStatusBar = Action(QStringLiteral("dxbbShowDate"))->isChecked();
            sys.ShowTimeInStatusBar = Action(QStringLiteral("dxbbShowTime"))->isChecked();
            ApplyStatusBarOptions();
        });
        statusGroup->AddAction(a, false);
    }

    // How the calculator windows show: their headers small, their tabs hidden.
    TZARQRibbonGroup* programOptions = FRibbon->AddGroup(QStringLiteral("Appearance"), QStringLiteral("Program Options"));
    QAction* minimizeHeader = AddAction(QStringLiteral("dxbbMinimizeHeader"), QStringLiteral("Minimize Header"));
    QAction* hideTabs = AddAction(QStringLiteral("dxbbHideTabs"), QStringLiteral("Hide Tabs"));
    for (QAction* a : {minimizeHeader, hideTabs}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this] {
            TSystemSetup& sys = MasterSystemSetup();
            sys.MinProgHeaders = Action(QStringLiteral("dxbbMinimizeHeader"))->isChecked();
            sys.HideProgTabs = Action(QStringLiteral("dxbbHideTabs"))->isChecked();
            ApplyHeaderOptions();
        });
        programOptions->AddAction(a, false);
    }

    // Diagnostics: an administrator in debug mode only.
    TZARQRibbonGroup* debugGroup = FRibbon->AddGroup(QStringLiteral("Debug"), QStringLiteral("Debug"));
    QAction* hideDebug = AddAction(QStringLiteral("dxbbHideDebugMenu"), QStringLiteral("Hide Debug Menu"));
    connect(hideDebug, &QAction::triggered, this, [this] {
        SetDebugTabsVisible(false);
        FRibbon->setCurrentIndex(0);
    });
    QAction* saveConfig = AddAction(QStringLiteral("dxbbSaveConfig"), QStringLiteral("Save Config"));
    connect(saveConfig, &QAction::triggered, this, [] {
        if (dmMasterAssigned())
            dmMaster().SaveConfig();
    });
    QAction* clearOnExit = AddAction(QStringLiteral("dxbbClearDBConfigOnExit"), QStringLiteral("Clear DB Config Settings on Exit"));
    clearOnExit->setCheckable(true);
    connect(clearOnExit, &QAction::toggled, this, [](bool aOn) {
        if (dmMasterAssigned())
            dmMaster().SetClearDBConfigOnExit(aOn);
    });
    QAction* clearPersonal = AddAction(QStringLiteral("dxbbClearPersonalData"), QStringLiteral("Clear All Personal Data"));
    connect(clearPersonal, &QAction::triggered, this, [this] {
        if (!DebugTabsAllowed())
            return;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Clear Personal Data"),
                        QStringLiteral("Are you sure you want to clear all personal data from the database? This "
                                       "action is irreversable."),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() == QMessageBox::Yes)
            dmMaster().Housekeeping().ClearPersonalData();
    });
    QAction* eraseSSNs = AddAction(QStringLiteral("dxbbEraseSSNs"), QStringLiteral("Erase All SSNs from DB"));
    connect(eraseSSNs, &QAction::triggered, this, [this] {
        if (!DebugTabsAllowed())
            return;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Erase All Social Security Numbers from Database"),
                        QStringLiteral("Action is irreversable. Please click 'Yes' to continue."),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() == QMessageBox::Yes) {
            dmMaster().Housekeeping().EraseSSNs();
            RefreshDebugTab();
        }
    });
    QAction* openFolder = AddAction(QStringLiteral("dxbbOpenDBFolder"), QStringLiteral("Open DB Folder"));
    connect(openFolder, &QAction::triggered, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FDBAccess->DatabasePath()).absolutePath()));
    });
    QAction* inDebug = AddAction(QStringLiteral("dxbbInDebugMode"), QStringLiteral("In Debug Mode"));
    inDebug->setCheckable(true);
    connect(inDebug, &QAction::triggered, this, [](bool aDown) { TZARQBaseForm::SetDebugMode(aDown); });
    // Shows the setting; no command.
    QAction* supportActive = AddAction(QStringLiteral("dxbbSupportActive"), QStringLiteral("Support Active"));
    supportActive->setCheckable(true);
    supportActive->setEnabled(false);
    QAction* freeReport = AddAction(QStringLiteral("dxbbFreeReportDialog"), QStringLiteral("Free Report Dialog"));
    connect(freeReport, &QAction::triggered, this, [this] {
        FPrint->FreePrintWindow();
        RefreshDebugTab();
    });
    QAction* saveAll = AddAction(QStringLiteral("dxbbSaveAllExceptions"), QStringLiteral("Save all Exceptions to File"));
    saveAll->setCheckable(true);
    connect(saveAll, &QAction::triggered, this, [](bool aDown) { ZARQExceptions::SetSaveAllExceptions(aDown); });
    QAction* autoBackup = AddAction(QStringLiteral("dxbbAutoBackup"), QStringLiteral("Auto-Backup"));
    connect(autoBackup, &QAction::triggered, this, [this] {
        if (FClients)
            FClients->AutoBackup(false);
    });
    QAction* raise = AddAction(QStringLiteral("dxbbRaiseException"), QStringLiteral("Raise Exception"));
    connect(raise, &QAction::triggered, this, [this] {
        QTimer::singleShot(0, this, [] { throw Exception(QStringLiteral("Manually created exception in debug mode")); });
    });
    for (QAction* a : {hideDebug, inDebug, supportActive, saveConfig, clearOnExit, clearPersonal, eraseSSNs, openFolder,
                       freeReport, saveAll, autoBackup, raise})
        debugGroup->AddAction(a, false);
    TZARQRibbonGroup* sizes = FRibbon->AddGroup(QStringLiteral("Debug"), QStringLiteral("Screen Size"));
    const QSize sizeList[] = {{800, 600}, {1024, 768}, {1280, 720}};
    for (const QSize& sz : sizeList) {
        QAction* a = AddAction(QStringLiteral("dxbbSize%1").arg(sz.width()),
                               QStringLiteral("%1 x %2").arg(sz.width()).arg(sz.height()));
        connect(a, &QAction::triggered, this, [this, sz] {
            if (sz.width() == 800)
                TraceLogger().Send(QStringLiteral("mnSet800x6001Click"));
            showNormal();
            resize(sz);
        });
        sizes->AddAction(a, false);
    }
    auto* sizeEdit = new QLineEdit(sizes);
    sizeEdit->setObjectName(QStringLiteral("edtScreenSize"));
    sizes->AddWidget(sizeEdit);
    connect(sizeEdit, &QLineEdit::editingFinished, this, [this, sizeEdit] {
        if (!sizeEdit->isModified())
            return;
        sizeEdit->setModified(false);
        int w = 0, h = 0;
        QString error;
        if (!ParseScreenSize(sizeEdit->text(), w, h, error)) {
            QMessageBox::warning(this, Caption(), error);
            return;
        }
        showNormal();
        resize(w, h);
    });
    connect(FRibbon, &QTabWidget::currentChanged, this, &TfrmMaster::RefreshDebugTab);
    FDebugTabs.push_back(FRibbon->Tab(QStringLiteral("Debug")));
    FDebugTabs.push_back(DebugConnections::BuildTab(*FRibbon, [this] { return DebugTabsAllowed(); }));
    // The plan library's source, beside the other connections.
    TZARQRibbonGroup* plans = FRibbon->AddGroup(QStringLiteral("Debug Connections"), QStringLiteral("Pension Plans"));
    QAction* fromFile = AddAction(QStringLiteral("dxbbPlansFromFile"), QStringLiteral("From File"));
    QAction* fromResource = AddAction(QStringLiteral("dxbbPlansFromResource"), QStringLiteral("From Resource"));
    for (QAction* a : {fromFile, fromResource}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, fromFile] {
            TPensionManager& library = GetPensionManager();
            library.SetPensionSource(a == fromFile ? psFile : psRes);
            library.CloseReader();
            RefreshDebugTab();
        });
        plans->AddAction(a, false);
    }
    QAction* resetPlans = AddAction(QStringLiteral("dxbbResetPensionPlans"), QStringLiteral("Reset Pension Plan Connection"));
    connect(resetPlans, &QAction::triggered, this, [] { GetPensionManager().CloseReader(); });
    plans->AddAction(resetPlans, false);
    // Kept for the debug menu; they have no command.
    TZARQRibbonGroup* idle = FRibbon->AddGroup(QStringLiteral("Debug Connections"), QStringLiteral("Other"));
    for (const char* caption : {"Free Managed Pension Plans", "Clear Asset Allocation Questionnaires", "Show Splash",
                                "Get App Data", "Send Datasets to Codesite"}) {
        QAction* a = AddAction(QStringLiteral("dxbb") + QString::fromLatin1(caption).remove(QLatin1Char(' ')),
                               QString::fromLatin1(caption));
        idle->AddAction(a, false);
    }
    Action(QStringLiteral("dxbbGetAppData"))->setEnabled(false);
    FKeepEnabledItems = {config};
    SetDebugTabsVisible(false);
    FRibbon->setCurrentIndex(0);
}

void TfrmMaster::BuildQuickAccessToolbar()
{
    FQuickAccess = new TMasterQuickAccess(this, FRibbon, [this](const QString& aName) { return Action(aName); });
    static_cast<QVBoxLayout*>(menuWidget()->layout())->insertWidget(0, FQuickAccess->Bar());
    QAction* show = AddAction(QStringLiteral("dxbbQuickAccessToolbar"), QStringLiteral("Quick Access Toolbar"),
                              QStringLiteral("Show the quick access toolbar above the ribbon."));
    show->setCheckable(true);
    connect(show, &QAction::triggered, this, [this](bool aOn) {
        MasterSystemSetup().ShowQuickAccessToolbar = aOn;
        // Kept before it hides: only a shown bar is written.
        if (!aOn)
            FQuickAccess->SaveQuickAccessToolbar(Config().INIFile());
        LoadQuickAccessToolbar();
    });
    TZARQRibbonGroup* quickAccess = nullptr;
    for (TZARQRibbonGroup* g : FRibbon->Tab(QStringLiteral("Appearance"))->findChildren<TZARQRibbonGroup*>())
        if (g->Caption() == QLatin1String("Ribbon Options"))
            quickAccess = g;
    quickAccess->AddAction(show, false);
    // "Reset Menu to Default": the adviser's quick access links are forgotten, after asking.
    QAction* reset = AddAction(QStringLiteral("dxbbResetMenu"), QStringLiteral("Reset Menu to Default"),
                               QStringLiteral("Remove every command added to the quick access toolbar."));
    connect(reset, &QAction::triggered, this, [this] {
        if (Prompts.Ask(QStringLiteral("Remove every command from the quick access toolbar and return it to its "
                                       "default state?"),
                        QStringLiteral("Reset Menu to Default"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        FQuickAccess->ClearLinks();
        Config().INIFile().EraseSection(QStringLiteral("QuickAccessToolbar"));
    });
    quickAccess->AddAction(reset, false);
}

void TfrmMaster::LoadQuickAccessToolbar()
{
    const bool shown = MasterSystemSetup().ShowQuickAccessToolbar;
    Action(QStringLiteral("dxbbQuickAccessToolbar"))->setChecked(shown);
    FQuickAccess->LoadQuickAccessToolbar(Config().INIFile(), shown);
}

void TfrmMaster::BuildBackstage()
{
    FCentral = new QStackedWidget(this);
    FWorkArea = new QWidget(FCentral);
    auto* work = new QVBoxLayout(FWorkArea);
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    FClientHeader = new QLabel(FWorkArea);
    FClientHeader->setObjectName(QStringLiteral("pbClientsName"));
    FClientHeader->setContentsMargins(12, 6, 12, 6);
    QFont headerFont = FClientHeader->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    headerFont.setBold(true);
    FClientHeader->setFont(headerFont);
    FClientHeader->installEventFilter(this);
    work->addWidget(FClientHeader);
    FMdiArea = new QMdiArea(FWorkArea);
    FMdiArea->setViewMode(QMdiArea::TabbedView);
    FMdiArea->setTabsClosable(true);
    FMdiArea->setDocumentMode(true);
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateCloseButtons();
        UpdateCaptureAction();
    });
    FMdiArea->viewport()->installEventFilter(this);
    work->addWidget(FMdiArea, 1);
    FCentral->addWidget(FWorkArea);

    FBackstage = new TZARQBackstageView(FCentral);
    FBackstage->setObjectName(QStringLiteral("rbnbsgvwFileMenu"));
    FBackstage->Tabs()->setSpacing(4);
    FBackstage->Tabs()->setFixedWidth(FBackstage->Tabs()->fontMetrics().averageCharWidth() * 28);
    auto* clientPage = new QWidget(FBackstage);
    auto* clientLayout = new QVBoxLayout(clientPage);
    FClientTabText = new QLabel(clientPage);
    FClientTabText->setWordWrap(true);
    FClientTabText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    clientLayout->addWidget(FClientTabText);
    clientLayout->addStretch();
    FClientTab = FBackstage->AddPage(QStringLiteral("&Client Management").remove(QLatin1Char('&')), clientPage);
    // The services fill these later; their tabs keep their places in the column.
    FBackstage->ReservePage(QStringLiteral("Help & Support"));
    // "Batch Print...": what it is to print is not settled yet; it does nothing.
    QAction* batchPrint = AddAction(QStringLiteral("dxblbBatchPrint"), QStringLiteral("Batch Print..."),
                                    QStringLiteral("Print a set of reports for a group."));
    QPushButton* batchButton = FBackstage->AddButton(QStringLiteral("Batch Print..."));
    batchButton->setObjectName(QStringLiteral("btnBatchPrint"));
    batchButton->setToolTip(batchPrint->toolTip());
    connect(batchButton, &QPushButton::clicked, batchPrint, &QAction::trigger);
    connect(batchPrint, &QAction::changed, batchButton, [batchButton, batchPrint] {
        batchButton->setEnabled(batchPrint->isEnabled());
        batchButton->setVisible(batchPrint->isVisible());
    });
    QAction* exitAction = AddAction(QStringLiteral("dxblbExit"), QStringLiteral("Exit"), QStringLiteral("Exit the program"));
    connect(exitAction, &QAction::triggered, this, [this] {
        TraceLogger().Send(QStringLiteral("dxblbExitClick"));
        close();
    });
    QPushButton* exitButton = FBackstage->AddButton(QStringLiteral("Exit"));
    exitButton->setObjectName(QStringLiteral("btnExit"));
    exitButton->setToolTip(exitAction->toolTip());
    connect(exitButton, &QPushButton::clicked, exitAction, &QAction::trigger);
    connect(exitAction, &QAction::changed, exitButton, [exitButton, exitAction] { exitButton->setEnabled(exitAction->isEnabled()); });
    FKeepEnabledItems.push_back(exitAction);
    connect(FBackstage, &TZARQBackstageView::CloseRequested, this, [this] { ShowBackstage(false); });
    connect(FBackstage, &TZARQBackstageView::PageChanged, this, [this](int aIndex) {
        if (aIndex == FClientTab)
            UpdateClientManagementTab();
    });
    // Printing: the "Print" tab and the road of every print request to it.
    FPrint = std::make_unique<TMasterPrint>(
        *FBackstage, [this]() -> TfrmZARQPrintable* { return ActiveCalculator(); },
        [this](bool aShow) { ShowBackstage(aShow); }, [this] { return FDBAccess.get(); });
    FPrint->OnSaveClient = [this] {
        CommitPendingEdits(CalculatorList(false));
        if (!HasChangedData(false))
            return true;
        QStringList failures;
        const bool saved = SaveForms(CalculatorList(false), true, &failures);
        // The print window tells why it does not print.
        if (!failures.isEmpty())
            throw Exception(failures.join(QLatin1Char('\n')));
        return saved;
    };
    connect(Action(QStringLiteral("atPrint")), &QAction::triggered, FPrint.get(), &TMasterPrint::PostRequestPrint);
    connect(FMdiArea, &QMdiArea::subWindowActivated, FPrint.get(), [this] { FPrint->UpdatePrintTabEnabled(); });
    // The report archive: its back-stage tab, and its maintenance once the start-up has settled.
    FArchive = std::make_unique<TMasterArchive>(
        *FBackstage, [this] { return FDBAccess.get(); },
        [] { return dmMasterAssigned() ? dmMaster().ClientID() : 0; });
    // The paper trail: its back-stage tab and the "Capture" command.
    FCapture = std::make_unique<TMasterCapture>(
        *FBackstage, *Action(QStringLiteral("atCapture")), [this] { return FDBAccess.get(); },
        [] { return dmMasterAssigned() ? dmMaster().ClientID() : 0; },
        [] { return dmMasterAssigned() ? dmMaster().MasterFullName() : QString(); },
        [this] { return ActiveCalculator(); });
    FBackstage->ReservePage(QStringLiteral("About"));
    FBackstage->ReservePage(QStringLiteral("Other"));
    FCentral->addWidget(FBackstage);
    setCentralWidget(FCentral);
}

void TfrmMaster::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    for (int i = 0; i < 5; ++i) {
        FStatusPanels[i] = new QLabel(bar);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setAlignment(Qt::AlignCenter);
        FStatusPanels[i]->setContentsMargins(6, 0, 6, 0);
    }
    FStatusPanels[0]->setMinimumWidth(300);
    FStatusPanels[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->addWidget(FStatusPanels[0], 1);
    bar->addWidget(FStatusPanels[1]);
    bar->addPermanentWidget(FStatusPanels[2]);
    bar->addPermanentWidget(FStatusPanels[3]);
    bar->addPermanentWidget(FStatusPanels[4]);
    FStatusPanels[3]->setMinimumWidth(200);
    FStatusPanels[4]->setMinimumWidth(100);
    FStatusPanels[2]->hide(); // the lock keys cannot be read portably
    bar->setToolTip(VersionHint());
}

// ---------------------------------------------------------------- first show and start-up

void TfrmMaster::showEvent(QShowEvent* aEvent)
{
    QMainWindow::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    DoShow();
    QTimer::singleShot(0, this, &TfrmMaster::AfterShow);
}

void TfrmMaster::DoShow()
{
    TraceLogger().EnterMethod(QStringLiteral("DoShow"));
    FFileButton->setEnabled(false);
    setWindowTitle(Caption());
    const TMainFormPostion& pos = INIFileConfig().MainForm();
    QRect r(pos.Left(), pos.Top(), pos.Width(), pos.Height());
    const QScreen* screen = QGuiApplication::screenAt(r.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        // A size stored on a larger screen is brought within this one.
        r.setWidth(std::min(r.width(), avail.width()));
        r.setHeight(std::min(r.height(), avail.height()));
        if (r.right() > avail.right())
            r.moveLeft(std::max(avail.left(), avail.right() - r.width() + 1));
        if (r.top() < avail.top() || r.top() > avail.bottom() - 300)
            r.moveTop(avail.top());
        if (!avail.intersects(r))
            r.moveTo(avail.topLeft());
    }
    if (pos.Width() > 0 && pos.Height() > 0)
        setGeometry(r);
    // A stored minimised state starts maximised.
    if (pos.WindowState() == 1 || pos.WindowState() == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    FAfterShowDone = false;
}

void TfrmMaster::AfterShow()
{
    TraceLogger().EnterMethod(QStringLiteral("AfterShow"));
    FFileButton->setEnabled(false);
    const QString taxFile = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchTaxTableFile));
    if (!taxFile.isEmpty()) {
        TaxTableManager().SetTaxTableFile(taxFile);
        TaxTableManager().SetTaxTableSource(ttsFile);
    }
    const bool connected = ConnectAndLogin(false, -1);
    FFileButton->setEnabled(true);
    FStatusTimer->start();
    if (!connected)
        return;
    CloseSplashScreen();
    for (QAction* a : FCalculatorActions)
        a->setEnabled(FDBAccess->Connected());
    FAfterShowDone = true;
    Config().SetSaveOnExit(true);
    TdmMaster& dm = dmMaster();
    dm.OnPensionPlanListChanged = [] {};
    dm.OnShowSetup = [this](const QString& aSetupName, const QString& aInitDetails) {
        QTimer::singleShot(0, this, [this, aSetupName, aInitDetails] { EditSystemSetup(aSetupName, aInitDetails); });
    };
    dm.OnEditCustomRetirePlan = [this](int aPlanID) {
        QTimer::singleShot(0, this, [this, aPlanID] { EditCustomRetirePlan(aPlanID); });
    };
    dm.OnGetDisclaimerPageFieldValue = [](const QString&) { return QVariant(QStringLiteral("unassigned")); };
    FStatusPanels[0]->setText(WelcomeText());
    UpdateCloseButtons();
    Action(QStringLiteral("dxbbMinimizeRibbon"))->setChecked(!UISettings().ShowRibbonTabGroups);
    FRibbon->SetMinimized(!UISettings().ShowRibbonTabGroups);
    Action(QStringLiteral("dxbbRibbonForm"))->setChecked(UISettings().SupportNonClientDrawing);
    if (auto* styleBox = FRibbon->findChild<QComboBox*>(QStringLiteral("cbRibbonStyle")))
        styleBox->setCurrentIndex(std::max(0, styleBox->findData(int(UISettings().RibbonBarStyle))));
    FRibbon->SetRibbonStyle(int(UISettings().RibbonBarStyle));
    Action(QStringLiteral("dxbbMinimizeHeader"))->setChecked(MasterSystemSetup().MinProgHeaders);
    Action(QStringLiteral("dxbbHideTabs"))->setChecked(MasterSystemSetup().HideProgTabs);
    ApplyHeaderOptions();
    FCheckDBVersionTimer->start();
    CreateQuickToolMenu();
    if (MasterSystemSetup().ShowStartupDlg)
        FClients->ShowStartupScreen();
    FArchive->ArmIdleCheck();
}

bool TfrmMaster::ConnectAndLogin(bool aLoadClient, int aClientID)
{
    TraceLogger().EnterMethod(QStringLiteral("ConnectAndLogin"));
    SetSplashStatus(QStringLiteral("Connecting to Database"));
    // Without the splash window the steps are shown in the status bar; they
    // must not stay there once the connection has settled.
    struct TStatusAfterConnect
    {
        TfrmMaster* Master;
        ~TStatusAfterConnect()
        {
            if (!frmSplashScreen() && Master->FStatusPanels[0])
                Master->FStatusPanels[0]->setText(Master->FDBAccess->Connected() ? Master->WelcomeText() : QString());
        }
    } statusAfterConnect{this};
    CloseChildren();
    TINIFileConfig& ini = INIFileConfig();
    QString userName = ini.PersistLogin ? ini.AgentName : QString();
    QString password = ini.PersistLogin ? ini.AgentPassword : QString();
    UpdateMenuControls(false, false);
    if (!ConnectToDB(userName, password))
        return false;
    if (!LoginAdviser(userName, password))
        return false;
    FIsAdministrator = AgentAccounts::IsAdministrator(*FDBAccess, dmMaster().AgentID());
    SetAdviserIsAdministrator(FIsAdministrator);
    SetDebugTabsVisible(DebugTabsAllowed());
    for (;;) {
        try {
            const TWaitCursor cursor;
            const QString pensionFile = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchPensionFile));
            if (CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchPensionFile))) {
                if (!pensionFile.isEmpty())
                    PensionManager().UseLibraryFile(pensionFile);
                else
                    PensionManager().SetPensionSource(psFile);
            }
            dmMaster().LoadFile(MasterSystemSetup().FileNumber);
            break;
        } catch (const std::exception& e) {
            HideSplashScreen();
            const auto answer = Prompts.Ask(
                QStringLiteral("The following exception occured opening the database:\r\n%1\r\n\r\nDo you want to try "
                               "to force a full-database upgrade? (If not, pressing 'No' will allow sending a bug "
                               "report to Halvorn Solutions\u00AE)")
                    .arg(ExceptionMessage(e)),
                QStringLiteral("Exception Opening Database"), QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                UpdateMenuControls(false, true);
                ReportError(ExceptionMessage(e), QStringLiteral("Exception Opening Database"));
                return false;
            }
            // A forced upgrade runs every step, not only those after the recorded version.
            FDBAccess->UpdateDB(true, [this](const QString& aMsg) {
                SetSplashStatus(QStringLiteral("Updating Database: ") + aMsg);
            });
            if (FDBAccess->ErrorCode() == DBErrorCode::None)
                FDBAccess->Connect();
        }
    }
    // The client the login opened is a recent one like any loaded later.
    FClients->AddMRU(dmMaster().ClientID());
    UpdateMenuControls(true, true);
    FClients->InstallHousekeepingPrompts();
    AfterLogin();
    if (aLoadClient)
        LoadClientFile(aClientID < 1 ? MasterSystemSetup().FileNumber : aClientID);
    return true;
}

bool TfrmMaster::LoginAdviser(QString& aUserName, QString& aPassword)
{
    TdmMaster& dm = dmMaster();
    if (ProgramEndRequested())
        return false;
    if (dm.AgentCount() == 0) {
        HideSplashScreen();
        QString name;
        QString password;
        if (!Prompts.CreateAdministrator(name, password)) {
            FClosing = true;
            QTimer::singleShot(0, this, &QWidget::close);
            return false;
        }
        AgentAccounts::CreateAdministrator(*FDBAccess, name, password);
        aUserName = name;
        aPassword = password;
    }
    if (aUserName.isEmpty())
        aUserName = AgentAccounts::SoleAdviserWithoutPassword(*FDBAccess);
    bool typed = !aUserName.isEmpty();
    for (;;) {
        if (typed && dm.LoginAgent(true, true, aUserName, aPassword)) {
            aPassword.fill(QChar(0));
            aPassword.clear();
            return true;
        }
        QString problem;
        if (typed) {
            ReportError(QStringLiteral("Unable to connect to database."), QStringLiteral("Unable to connect"));
            problem = QStringLiteral("The user name or password is not correct.");
        }
        aPassword.clear();
        if (!ShowLoginDialog(aUserName, aPassword, problem))
            return false;
        typed = true;
    }
}

bool TfrmMaster::ShowLoginDialog(QString& aUserName, QString& aPassword, const QString& aProblem)
{
    HideSplashScreen();
    if (ProgramEndRequested())
        return false;
    TINIFileConfig& ini = INIFileConfig();
    bool persist = ini.PersistLogin;
    if (!Prompts.Login(aUserName, aPassword, persist, aProblem)) {
        // Cancelling the login ends the program without a box.
        FClosing = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    ini.PersistLogin = persist;
    if (persist) {
        ini.AgentName = aUserName;
        ini.AgentPassword = aPassword;
    } else {
        ini.AgentName.clear();
        ini.AgentPassword.clear();
    }
    return true;
}

bool TfrmMaster::ConnectToDB(QString& aUserName, QString& aPassword)
{
    TraceLogger().EnterMethod(QStringLiteral("ConnectToDB"));
    for (int pass = 0;; ++pass) {
        if (pass > 0 && !ShowLoginDialog(aUserName, aPassword))
            return false;
        try {
            ConnectToDataStore();
        } catch (const EEncryptedDatabase& e) {
            ReportError(e.Message(), QStringLiteral("Database Encrypted"));
            Prompts.EndProgram(3);
            return false;
        } catch (const ENotSingleConnection& e) {
            ReportError(e.Message(), QStringLiteral("Multiple Users"));
            Prompts.EndProgram(3);
            return false;
        }
        if (FDBAccess->Connected())
            return true;
        if (FClosing)
            return false;
        const TDBConnectFailure failure =
            DescribeConnectFailure(FDBAccess->ErrorCode(), FDBAccess->DatabasePath(), FDBAccess->Error());
        if (FDBAccess->ErrorCode() != DBErrorCode::IOError && FDBAccess->ErrorCode() != DBErrorCode::Unavailable
            && FDBAccess->ErrorCode() != DBErrorCode::NetworkError && FDBAccess->ErrorCode() != DBErrorCode::Timeout)
            UpdateMenuControls(false, true);
        ReportError(failure.Text, failure.Caption);
        if (failure.EndsProgram) {
            Prompts.EndProgram(1);
            return false;
        }
    }
}

void TfrmMaster::ConnectToDataStore()
{
    TraceLogger().EnterMethod(QStringLiteral("ConnectToDataStore"));
    FDisconnecting = false;
    const TFBConnectParams params = ClientDB::ConfiguredParams();
    FDBAccess->SetConnectParams(params);
    // The first start builds the database where the settings expect it by
    // default; a file missing elsewhere is reported, never replaced by an empty one.
    if (params.IsEmbedded() && !FDBAccess->ClientDatabaseExists()
        && QFileInfo(params.Database).absoluteFilePath() == QFileInfo(ClientDB::DefaultFileName()).absoluteFilePath()) {
        SetSplashStatus(QStringLiteral("Creating the client database"));
        try {
            FDBAccess->CreateClientDatabase();
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("The client database %1 could not be created.\r\n\r\n%2")
                            .arg(params.Database, ExceptionMessage(e)),
                        QStringLiteral("Database Connection Error"));
            Prompts.EndProgram(1);
            FClosing = true;
            return;
        }
    }
    // A first attach tells why a database cannot be reached (file, software,
    // network); the upgrade reports every failure alike.
    FDBAccess->Connect();
    if (!FDBAccess->Connected())
        return;
    FDBAccess->Disconnect();
    FDBAccess->UpdateDB(CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchUpdateDB)),
                        [this](const QString& aMsg) { SetSplashStatus(QStringLiteral("Updating Database: ") + aMsg); });
    if (FDBAccess->ErrorCode() == DBErrorCode::None)
        FDBAccess->Connect();
    if (FDBAccess->Connected() && dmMaster().Housekeeping().CheckDBEncrypted())
        throw EEncryptedDatabase(QStringLiteral("Database is encrypted, unable to process encrypted database.\r"
                                                "Contact Halvorn Solutions\u00AE for help."));
}

void TfrmMaster::ResetConnection()
{
    TraceLogger().EnterMethod(QStringLiteral("ResetConnection"));
    if (CheckForChangesToSave(false) == QMessageBox::Cancel)
        return;
    CloseChildren();
    DisconnectData(true);
    ConnectAndLogin(true, -1);
}

void TfrmMaster::AfterLogin()
{
    RefreshClientHeader();
    UpdateClientManagementTab();
    if (FClients)
        FClients->RefreshStartPage();
    ApplyStatusBarOptions();
    CreateProgramList(false);
    LoadQuickAccessToolbar();
}

void TfrmMaster::EditCustomRetirePlan(int aPlanID)
{
    if (aPlanID < 0)
        if (const TCalculateForm* active = ActiveCalculator())
            aPlanID = active->PensionPlanID();
    if (EditCustomRetirePlans(this, aPlanID))
        CustomRetirePlansSaved();
}

void TfrmMaster::CustomRetirePlansSaved()
{
    if (dmMasterAssigned())
        dmMaster().UpdatePensionPlanList();
    for (TCalculateForm* form : CalculatorList(false))
        form->CustomPlansChanged();
}

// ---------------------------------------------------------------- calculator window requests

void TfrmMaster::WireCalculatorRequests(TCalculateForm& aCalc)
{
    // Requests that open a window run after the calculator's own event.
    aCalc.OnEmployerFileChanged = [this](QObject*, int aEmployerID) { EmployerFileChanged(aEmployerID); };
    aCalc.OnRenameClient = [this](QObject*) {
        QTimer::singleShot(0, FClients, [this] {
            TraceLogger().Send(QStringLiteral("RenameClientClicked"));
            FClients->NewEditClient(true);
        });
    };
    aCalc.OnEditSetup = [this](QObject*, const QString& aSetupName, const QString& aInitDetails) {
        QTimer::singleShot(0, this, [this, aSetupName, aInitDetails] { EditSystemSetup(aSetupName, aInitDetails); });
    };
    aCalc.OnRequestPrintDlg = [this](QObject*) { FPrint->PostRequestPrint(); };
    aCalc.OnViewChange = [this](QObject*) { UpdateCaptureAction(); };
    aCalc.OnEditAnnuityProduct = [this](QObject*, int aActID) {
        QTimer::singleShot(0, this, [this, aActID] { EditAnnuityProducts(aActID); });
    };
    aCalc.OnEditCustomRetirePlan = [this](QObject*, int aPlanID) {
        QTimer::singleShot(0, this, [this, aPlanID] { EditCustomRetirePlan(aPlanID); });
    };
    aCalc.OnNotifySetupChanged = [this](QObject*, TSetupChangedDataSet aDataChanged) { SettingsChanged(aDataChanged); };
}

void TfrmMaster::EmployerFileChanged(int aEmployerID)
{
    TraceLogger().EnterMethod(QStringLiteral("EmployerFileChanged"));
    const std::vector<TCalculateForm*> list = CalculatorList(false);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->EmployerFileChanged(aEmployerID);
}

void TfrmMaster::EditAnnuityProducts(int aActID)
{
    TraceLogger().EnterMethod(QStringLiteral("EditAnnuityProducts"));
    if (!FDBAccess->Connected())
        return;
    ShowBackstage(false);
    FClients->HideStartPage();
    {
        TfrmAnnProductEditor editor(this);
        editor.SetActID(aActID);
        editor.OnAnnuityProductChanged = [this] { SettingsChanged(TSetupChangedDataSet{scdAnnuityProduct}); };
        editor.OnError = [this](const QString& aText) { ReportError(aText, QStringLiteral("Annuity Product Editor")); };
        ShowModalWithBackground(editor);
    }
    FClients->QueueShowStartPage();
}

void TfrmMaster::EditDBConnection()
{
    ShowBackstage(false);
    TfrmDBConnEditor editor(this);
    if (ShowModalWithBackground(editor) == QDialog::Accepted)
        ResetConnection();
}

void TfrmMaster::CheckDBVersion()
{
    FCheckDBVersionTimer->stop();
    if (!FDBAccess->Connected())
        return;
    TUpdateFBDatabase update;
    update.DBName = FDBAccess->DatabasePath();
    if (!FDBAccess->ConnectParams().IsEmbedded() || !update.NeedsUpdate() || !INIFileConfig().AllowDBUpdateToday())
        return;
    TfrmUpdateDB window(this);
    window.SetShowDelayOption(true);
    window.SetShowDescrip(true);
    window.OnDisconnectData = [this] { DisconnectData(true); };
    window.OnConnectData = [this] { ConnectAndLogin(true, -1); };
    ShowModalWithBackground(window);
}

// ---------------------------------------------------------------- commands

void TfrmMaster::UpdateMenuControls(bool aEnable, bool aKeepExit)
{
    TraceLogger().EnterMethod(QStringLiteral("UpdateMenuControls"));
    for (QAction* a : findChildren<QAction*>()) {
        if (a->parent() != this)
            continue;
        a->setEnabled(aEnable);
    }
    for (QAction* a : FCalculatorActions)
        a->setEnabled(aEnable);
    if (auto* sizeEdit = findChild<QLineEdit*>(QStringLiteral("edtScreenSize")))
        sizeEdit->setEnabled(aEnable);
    FClientHeader->setEnabled(aEnable);
    FClientHeader->update();
    FCommandsEnabled = aEnable;
    if (aKeepExit && !aEnable)
        for (QAction* a : FKeepEnabledItems)
            a->setEnabled(true);
    UpdateCloseButtons();
}

void TfrmMaster::UpdateCloseButtons()
{
    const bool anyWindow = !FMdiArea->subWindowList().isEmpty();
    Action(QStringLiteral("dxbbCloseAll"))->setEnabled(FCommandsEnabled && anyWindow);
    Action(QStringLiteral("dxbbCloseCurrent"))->setEnabled(FCommandsEnabled && FMdiArea->activeSubWindow() != nullptr);
    // Saving needs an open client.
    const bool clientOpen = FDBAccess->Connected() && dmMasterAssigned() && dmMaster().ClientID() > 0;
    Action(QStringLiteral("atSaveClient"))->setEnabled(FCommandsEnabled && clientOpen);
    UpdateCaptureAction();
}

void TfrmMaster::UpdateCaptureAction()
{
    if (FCapture)
        FCapture->UpdateCaptureAction();
}

void TfrmMaster::EditSystemSetup(const QString& aInitialSetup, const QString& aSetupDetails)
{
    TraceLogger().EnterMethod(QStringLiteral("EditSystemSetup"));
    ShowBackstage(false);
    TfrmSetup setup(this);
    if (!aInitialSetup.isEmpty()) {
        setup.InitialSetup = aInitialSetup;
        setup.SetupDetails = aSetupDetails;
    } else if (TCalculateForm* calc = ActiveCalculator(); calc && !calc->GetDefaultSetup().isEmpty()) {
        setup.InitialSetup = calc->GetDefaultSetup();
    } else {
        setup.InitialSetup = FLastSetupPage;
    }
    // Without a database the settings that live in it cannot be edited.
    setup.AllowDB = FDBAccess->Connected() && dmMasterAssigned() && dmMaster().AgentID() > 0;
    if (Prompts.ShowSetup(setup) == QDialog::Accepted) {
        const TWaitCursor cursor;
        FStatusTimer->start();
        if (setup.EmployerChanged())
            EmployerFileChanged(-1);
        SettingsChanged(setup.SetupChangedDataSet());
        FLastSetupPage = setup.ActiveSetup();
        ApplyStatusBarOptions();
    }
}

void TfrmMaster::SettingsChanged(TSetupChangedDataSet aDataChanged)
{
    const TWaitCursor cursor;
    FQuickAccess->SaveQuickAccessToolbar(Config().INIFile());
    if (aDataChanged.Contains(scdToolbarConfig) || aDataChanged.Contains(scdProgramList))
        CreateProgramList(true);
    LoadQuickAccessToolbar();
    if (aDataChanged.Contains(scdPensionPlanList) && dmMasterAssigned() && FDBAccess->Connected())
        dmMaster().UpdatePensionPlanList();
    for (TCalculateForm* calc : CalculatorList(false))
        calc->SetupDataChanged(aDataChanged);
}

void TfrmMaster::CreateProgramList(bool aRecreate)
{
    if (aRecreate || !FCalculatorActions.empty()) {
        for (QAction* a : FCalculatorActions)
            delete a;
        FCalculatorActions.clear();
        for (TZARQRibbonGroup* g : {FClientPrograms, FGroupPrograms})
            g->Clear();
    }
    TCalculateFormClassList list;
    for (TCalculateFormClass c : CalcFormClassList().List())
        list.Add(c);
    list.Sort();
    const TSystemSetup& sys = MasterSystemSetup();
    std::vector<std::pair<QToolButton*, TCalculateFormClass>> buttons;
    int clientButtons = 0;
    for (TCalculateFormClass c : list.List()) {
        if (!c->VisibleOnRibbon || (c->Archived && !sys.ShowArchivedCalculators) || !sys.Compliance().IsCalcApproved(c->CalcType))
            continue;
        // Individual calculators past the large-icon count take their short
        // names and small icons; group calculators are always large.
        const bool group = c->CalcGroup == tcgGroup;
        const bool large = group || clientButtons < sys.LargeIconCount();
        auto* a = new QAction(large || c->ShortName.isEmpty() ? c->Name : c->ShortName, this);
        a->setObjectName(QStringLiteral("calc_") + c->ClassName);
        a->setToolTip(c->Description);
        const QPixmap icon = c->GetPNG(32);
        if (!icon.isNull())
            a->setIcon(QIcon(icon));
        if (!c->ShortCut.isEmpty())
            a->setShortcut(c->ShortCut);
        connect(a, &QAction::triggered, this, [this, c] { OpenProgram(c); });
        a->setEnabled(FCommandsEnabled && FDBAccess->Connected());
        FCalculatorActions.push_back(a);
        // A large client button turns small, with its short name, when the ribbon is short of room.
        const QString shortText = group || !large ? QString() : (c->ShortName.isEmpty() ? c->Name : c->ShortName);
        buttons.emplace_back((group ? FGroupPrograms : FClientPrograms)->AddAction(a, large, shortText), c);
        if (!group)
            ++clientButtons;
    }
    QStringList keyTips;
    for (const auto& b : buttons)
        keyTips << b.second->KeyTip;
    keyTips = ProgramList::ShortenKeyTips(keyTips);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const QString& tip = keyTips[int(k)];
        buttons[k].first->setProperty("KeyTip", tip);
        buttons[k].first->setToolTip(tip.isEmpty() ? buttons[k].second->Name
                                                   : QStringLiteral("%1 (%2)").arg(buttons[k].second->Name, tip));
    }
    FClientPrograms->setVisible(FClientPrograms->ButtonCount() > 0);
    FRibbon->FitGroups();
    // The group and the line before it show only with group calculators.
    const bool groups = FGroupPrograms->ButtonCount() > 0;
    FGroupPrograms->setVisible(groups);
    if (auto* row = qobject_cast<QBoxLayout*>(FGroupPrograms->parentWidget()->layout())) {
        const int at = row->indexOf(FGroupPrograms);
        if (at > 0)
            if (QWidget* line = row->itemAt(at - 1)->widget())
                line->setVisible(groups);
    }
}

void TfrmMaster::CreateQuickToolMenu()
{
    ProgramList::BuildQuickToolsTab(*FRibbon, [this](TQuickToolClass aTool) { ShowQuickTool(aTool); });
}

QWidget* TfrmMaster::ShowQuickTool(const TQuickToolClassInfo* aTool)
{
    TraceLogger().EnterMethod(QStringLiteral("ShowQuickTool"));
    if (!aTool || !aTool->Create)
        return nullptr;
    FClients->HideStartPage();
    QWidget* tool = nullptr;
    try {
        tool = aTool->Create(this);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("Exception occurred in creation: ") + ExceptionMessage(e), Caption());
        return nullptr;
    }
    if (!tool)
        return nullptr;
    tool->setWindowFlag(Qt::Window, true);
    tool->setAttribute(Qt::WA_DeleteOnClose);
    tool->show();
    return tool;
}

TCalculateForm* TfrmMaster::OpenProgram(const TCalculateFormClassInfo* aClass)
{
    // A request while a window is being opened is dropped.
    if (!aClass || !aClass->Create || FOpeningProgram)
        return nullptr;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        if (auto* calc = qobject_cast<TCalculateForm*>(sub->widget()); calc && calc->CalcClass() == aClass) {
            FMdiArea->setActiveSubWindow(sub);
            return calc;
        }
    FOpeningProgram = true;
    struct TOpeningDone
    {
        TfrmMaster* Master;
        ~TOpeningDone()
        {
            Master->FOpeningProgram = false;
            for (QAction* a : Master->FCalculatorActions)
                a->setEnabled(Master->FCommandsEnabled && Master->FDBAccess->Connected());
        }
    } done{this};
    for (QAction* a : FCalculatorActions)
        a->setEnabled(false);

    // What the new window excludes: every window for an exclusive class, else
    // the exclusive windows and those of the same group. Each one's changes
    // are asked about before it goes; Cancel keeps them all and opens nothing.
    std::vector<QMdiSubWindow*> closing;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
        auto* calc = qobject_cast<TCalculateForm*>(sub->widget());
        const TCalculateFormClassInfo* c = calc ? calc->CalcClass() : nullptr;
        if (aClass->Exclusive || (c && (c->Exclusive || (aClass->GroupID > 0 && c->GroupID == aClass->GroupID))))
            closing.push_back(sub);
    }
    std::vector<TCalculateForm*> closingForms;
    for (QMdiSubWindow* sub : closing)
        if (auto* calc = qobject_cast<TCalculateForm*>(sub->widget()))
            closingForms.push_back(calc);
    if (CheckForChangesToSave(closingForms, false) == QMessageBox::Cancel)
        return nullptr;
    for (QMdiSubWindow* sub : closing)
        delete sub;

    TCalculateForm* calc = nullptr;
    try {
        calc = aClass->Create(nullptr);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("Exception occurred in creation: ") + ExceptionMessage(e), Caption());
        UpdateCloseButtons();
        return nullptr;
    }
    if (!calc) {
        UpdateCloseButtons();
        return nullptr;
    }
    if (!calc->LoadClient()) {
        // A window that refuses the client is not shown, nor kept.
        delete calc;
        UpdateCloseButtons();
        return nullptr;
    }
    FPrint->WirePrintable(*calc);
    calc->OnEditEmployer = [this](QObject*, int aEmployerID) {
        QTimer::singleShot(0, FClients, [this, aEmployerID] { FClients->EditEmployerFile(aEmployerID); });
    };
    WireCalculatorRequests(*calc);
    QMdiSubWindow* sub = FMdiArea->addSubWindow(calc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(aClass->Name);
    sub->installEventFilter(this);
    sub->showMaximized();
    ApplyHeaderOptions();
    connect(sub, &QObject::destroyed, this, [this] {
        QTimer::singleShot(0, this, &TfrmMaster::UpdateCloseButtons);
        if (FClients)
            FClients->QueueShowStartPage();
    });
    FClients->HideStartPage();
    UpdateCloseButtons();
    if (dmMasterAssigned() && FDBAccess->Connected()) {
        try {
            dmMaster().LogProgramEvent(0, int(aClass->CalcType), aClass->UsesClientID ? dmMaster().ClientID() : 0, QString());
        } catch (const std::exception& e) {
            TraceLogger().Send(QStringLiteral("LogProgramEvent"), ExceptionMessage(e));
        }
    }
    return calc;
}

TCalculateForm* TfrmMaster::ActiveCalculator() const
{
    // Set only while the back-stage view opens or is open (hiding the work
    // area deactivates its window before the view counts as shown).
    if (FBackstageCalculator)
        return FBackstageCalculator;
    QMdiSubWindow* sub = FMdiArea->activeSubWindow();
    if (!sub && !FMdiArea->subWindowList().isEmpty())
        sub = FMdiArea->currentSubWindow();
    return sub ? qobject_cast<TCalculateForm*>(sub->widget()) : nullptr;
}

std::vector<TCalculateForm*> TfrmMaster::CalculatorList(bool aActiveOnly) const
{
    std::vector<TCalculateForm*> list;
    if (aActiveOnly) {
        if (TCalculateForm* calc = ActiveCalculator())
            list.push_back(calc);
        return list;
    }
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        if (auto* calc = qobject_cast<TCalculateForm*>(sub->widget()))
            list.push_back(calc);
    return list;
}

bool TfrmMaster::HasChangedData(bool aActiveOnly) const
{
    for (TCalculateForm* calc : CalculatorList(aActiveOnly))
        if (calc->GetDataChanged())
            return true;
    return FDBAccess->Connected() && dmMasterAssigned() && dmMaster().EditingData();
}

QMessageBox::StandardButton TfrmMaster::CheckForChangesToSave(bool aActiveOnly)
{
    TraceLogger().EnterMethod(QStringLiteral("CheckForChangesToSave"));
    return CheckForChangesToSave(CalculatorList(aActiveOnly), !aActiveOnly);
}

QMessageBox::StandardButton TfrmMaster::CheckForChangesToSave(const std::vector<TCalculateForm*>& aForms, bool aWithClientData)
{
    CommitPendingEdits(aForms);
    bool changed = aWithClientData && FDBAccess->Connected() && dmMasterAssigned() && dmMaster().EditingData();
    for (TCalculateForm* calc : aForms)
        changed = changed || calc->GetDataChanged();
    if (FClosing || !changed)
        return QMessageBox::Ok;
    const QMessageBox::StandardButton answer =
        Prompts.Ask(QStringLiteral("Data has changed. Do you wish to save the changes?"), Caption(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        // What was not saved stays open: going on would throw it away.
        if (!SaveForms(aForms, aWithClientData))
            return QMessageBox::Cancel;
    } else if (answer == QMessageBox::No) {
        for (TCalculateForm* calc : aForms)
            if (calc->GetDataChanged())
                calc->CancelDataChanges();
    }
    return answer;
}

bool TfrmMaster::SaveClientData(bool aActiveOnly)
{
    TraceLogger().EnterMethod(QStringLiteral("SaveClientData"));
    const std::vector<TCalculateForm*> list = CalculatorList(aActiveOnly);
    // A save from the ribbon leaves the focus in the editor being typed in.
    CommitPendingEdits(list);
    return SaveForms(list, !aActiveOnly);
}

bool TfrmMaster::SaveForms(const std::vector<TCalculateForm*>& aForms, bool aWithClientData, QStringList* aFailures)
{
    // Every window is given its save even when one before it failed; a
    // failed window keeps its edits and its changed flag. A row that failed
    // for one window fails again for the next: its reason is told once.
    bool saved = true;
    QStringList failures;
    const auto attempt = [&](const std::function<bool()>& aSave) {
        try {
            if (!aSave())
                saved = false;
        } catch (const std::exception& e) {
            saved = false;
            if (const QString text = ExceptionMessage(e); !failures.contains(text))
                failures << text;
        }
    };
    for (TCalculateForm* calc : aForms)
        attempt([calc] { return calc->SaveClient(); });
    if (aWithClientData && FDBAccess->Connected() && dmMasterAssigned())
        attempt([] {
            dmMaster().SaveData();
            dmMaster().PostClientSpouseDS();
            return true;
        });
    if (aFailures)
        *aFailures = failures;
    else if (!failures.isEmpty())
        ReportError(QStringLiteral("The client data could not be saved: ") + failures.join(QLatin1Char('\n')), Caption());
    return saved;
}

void TfrmMaster::CloseChildren()
{
    if (!FMdiArea)
        return;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        delete sub;
    if (FConstructed)
        UpdateCloseButtons();
}

void TfrmMaster::LoadClientFile(int aClientID)
{
    TraceLogger().EnterMethod(QStringLiteral("LoadClientFile"));
    dmMaster().LoadFile(aClientID);
    // Every client loaded is a recent one: the one place the loads pass.
    if (FClients)
        FClients->AddMRU(dmMaster().ClientID());
    ClientChanged();
}

void TfrmMaster::ClientChanged()
{
    // Each open window loads the client again, and its header names the client as now.
    for (TCalculateForm* calc : CalculatorList(false)) {
        calc->LoadClient();
        calc->RefreshHeaderClientName();
    }
    RefreshClientHeader();
    if (FClients)
        FClients->RefreshStartPage();
}

// ---------------------------------------------------------------- shutdown

void TfrmMaster::closeEvent(QCloseEvent* aEvent)
{
    if (FClosedDown) {
        aEvent->accept();
        return;
    }
    if (!CloseQuery() || !DoClose()) {
        aEvent->ignore();
        return;
    }
    FClosedDown = true;
    aEvent->accept();
    QMainWindow::closeEvent(aEvent);
    if (OnClosedDown)
        OnClosedDown();
}

bool TfrmMaster::CloseQuery()
{
    if (FPrint && FPrint->GeneratingReport())
        return false;
    const bool wasClosing = FClosing;
    const QMessageBox::StandardButton answer = CheckForChangesToSave(false);
    if (answer == QMessageBox::Cancel) {
        FClosing = wasClosing;
        return false;
    }
    FClosing = true;
    CloseChildren();
    SaveMainFormPosition();
    ShowBackstage(false);
    return true;
}

bool TfrmMaster::DoClose()
{
    TraceLogger().EnterMethod(QStringLiteral("DoClose"));
    if (OnAutoBackupCancelled && FDBAccess->Connected() && OnAutoBackupCancelled()) {
        // The program stays open and asks about changes again next time.
        FClosing = false;
        return false;
    }
    CloseChildren();
    INIFileConfig().SaveSettings();
    hide();
    DisconnectData(true);
    if (TZARQBaseForm::DebugMode())
        QDir().mkpath(GetLocalAppDataCompanyDir() + QStringLiteral("Diagnostics/"));
    return true;
}

void TfrmMaster::DisconnectData(bool aDisconnect)
{
    TraceLogger().EnterMethod(QStringLiteral("DisconnectData"));
    if (!FDBAccess->Connected())
        return;
    if (dmMasterAssigned() && dmMaster().AgentID() > 0) {
        MasterSystemSetup().FileNumber = dmMaster().ClientID();
        FQuickAccess->SaveQuickAccessToolbar(Config().INIFile());
        dmMaster().SaveConfig();
    }
    if (aDisconnect) {
        // An archive move finishes on this attachment before it goes.
        if (FArchive)
            FArchive->FreeArchive();
        if (FCapture)
            FCapture->FreeCapture();
        FDisconnecting = true;
        FDBAccess->Disconnect();
        FDisconnecting = false;
    }
}

void TfrmMaster::SaveMainFormPosition()
{
    TMainFormPostion& pos = INIFileConfig().MainForm();
    const QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    pos.SetLeft(r.left());
    pos.SetTop(r.top());
    pos.SetWidth(r.width());
    pos.SetHeight(r.height());
    pos.SetWindowState(isMinimized() ? 1 : isMaximized() ? 2 : 0);
    INIFileConfig().SaveSettings();
}

// ---------------------------------------------------------------- back-stage view

void TfrmMaster::ShowBackstage(bool aShow)
{
    if (aShow && !FFileButton->isEnabled())
        aShow = false;
    FFileButton->setChecked(aShow);
    if (aShow) {
        if (!BackstageVisible())
            FBackstageCalculator = ActiveCalculator();
        HideSplashScreen();
        if (FClients)
            FClients->HideStartPage();
        // Every ordinary opening starts at the client tab; a print request at "Print".
        if (FPrint->Opening(FClientTab) == FClientTab)
            UpdateClientManagementTab();
        for (QAction* a : FCalculatorActions)
            a->setEnabled(false);
        FCentral->setCurrentWidget(FBackstage);
        FBackstage->Tabs()->setFocus();
    } else if (FCentral->currentWidget() == FBackstage) {
        FPrint->Closing();
        FCentral->setCurrentWidget(FWorkArea);
        FPrint->Closed();
        // The work area shows again: the window that was active is again.
        if (FBackstageCalculator)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(FBackstageCalculator->parentWidget()))
                FMdiArea->setActiveSubWindow(sub);
        FBackstageCalculator.clear();
        for (QAction* a : FCalculatorActions)
            a->setEnabled(FCommandsEnabled && FDBAccess->Connected());
        if (FClients)
            FClients->QueueShowStartPage();
    }
}

bool TfrmMaster::BackstageVisible() const
{
    return FCentral->currentWidget() == FBackstage;
}

QWidget* TfrmMaster::ClientManagementPage() const
{
    return FBackstage->Page(FClientTab);
}

void TfrmMaster::UpdateClientManagementTab()
{
    if (!FClientTabText)
        return;
    if (FClients) {
        FClientTabText->hide();
        FClients->UpdateClientManagementTab();
        return;
    }
    if (!FDBAccess->Connected() || !dmMasterAssigned() || dmMaster().ClientID() <= 0) {
        FClientTabText->setText(QStringLiteral("No client is open."));
        return;
    }
    FClientTabText->setText(QStringLiteral("<h2>%1</h2><p>Client id: %2</p>")
                                .arg(dmMaster().ClientSpouseName().toHtmlEscaped())
                                .arg(dmMaster().ClientID()));
}

// ---------------------------------------------------------------- appearance and status bar

void TfrmMaster::ApplyStatusBarOptions()
{
    const TSystemSetup& sys = MasterSystemSetup();
    statusBar()->setVisible(sys.StatusVisible);
    Action(QStringLiteral("dxbbShowStatusBar"))->setChecked(sys.StatusVisible);
    Action(QStringLiteral("dxbbShowDate"))->setChecked(sys.ShowDateInStatusBar);
    Action(QStringLiteral("dxbbShowTime"))->setChecked(sys.ShowTimeInStatusBar);
    // With the status bar hidden, date and time have nothing to show in.
    Action(QStringLiteral("dxbbShowDate"))->setEnabled(FCommandsEnabled && sys.StatusVisible);
    Action(QStringLiteral("dxbbShowTime"))->setEnabled(FCommandsEnabled && sys.StatusVisible);
    UpdateStatusBar();
}

void TfrmMaster::UpdateStatusBar()
{
    const TSystemSetup& sys = MasterSystemSetup();
    if (!statusBar()->isVisible() && FAfterShowDone)
        return;
    const bool compliance = sys.Compliance().Active();
    FStatusPanels[3]->setVisible(compliance);
    if (compliance)
        FStatusPanels[3]->setText(QStringLiteral("Compliance: ") + sys.Compliance().CompanyName());
    const QDateTime now = QDateTime::currentDateTime();
    QStringList parts;
    if (sys.ShowDateInStatusBar)
        parts << QLocale().toString(now.date(), QLocale::ShortFormat);
    if (sys.ShowTimeInStatusBar)
        parts << QLocale().toString(now.time(), QLocale::ShortFormat);
    FStatusPanels[4]->setText(parts.join(QLatin1Char(' ')));
    FStatusPanels[4]->setVisible(!parts.isEmpty());
    FStatusPanels[1]->setText(FDBAccess->Connected() ? QStringLiteral("Connected") : QStringLiteral("Not connected"));
}

void TfrmMaster::ShowProgramHelp()
{
    // The open calculator's own help; without one, the program's help page.
    if (TCalculateForm* calc = ActiveCalculator(); calc && !BackstageVisible()) {
        calc->ShowHelp();
        return;
    }
    ShowBackstage(true);
    if (!BackstageVisible())
        return;
    QListWidget* tabs = FBackstage->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->item(i)->text() == QLatin1String("Help & Support"))
            FBackstage->SetCurrentPage(i);
}

QMenu* TfrmMaster::createPopupMenu()
{
    // No list of toolbars to switch off: the quick access toolbar has its own command.
    return nullptr;
}

void TfrmMaster::ApplyHeaderOptions()
{
    const TSystemSetup& sys = MasterSystemSetup();
    for (TCalculateForm* calc : CalculatorList(false))
        calc->SetMinimizedHeader(sys.MinProgHeaders);
    if (auto* tabs = FMdiArea->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
        tabs->setVisible(!sys.HideProgTabs);
}

QString TfrmMaster::VersionHint()
{
    // The program's date in words, whatever the adviser's locale.
    const QDate date = DateTime::ToQDate(GetAppFileDate());
    return QStringLiteral("Version: ") + GetAppVersion() + QStringLiteral("; Program Date: ") +
           QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMMM d, yyyy"));
}

QString TfrmMaster::WelcomeText() const
{
    return QStringLiteral("   Welcome to ") + Caption();
}

QLabel* TfrmMaster::StatusPanel(int aIndex) const
{
    return aIndex >= 0 && aIndex < 5 ? FStatusPanels[aIndex] : nullptr;
}

QString TfrmMaster::ClientHeaderText() const
{
    return FClientHeader->text();
}

void TfrmMaster::RefreshClientHeader()
{
    if (!FClientHeader)
        return;
    if (FDBAccess && FDBAccess->Connected() && dmMasterAssigned() && dmMaster().ClientID() > 0)
        FClientHeader->setText(QStringLiteral("%1  [%2]").arg(dmMaster().ClientSpouseName()).arg(dmMaster().ClientID()));
    else
        FClientHeader->setText(QString());
    FClientHeader->setVisible(!FClientHeader->text().isEmpty());
}

void TfrmMaster::RefreshDebugTab()
{
    if (!FRibbon || (FRibbon->currentWidget() != FRibbon->Tab(QStringLiteral("Debug")) &&
                     FRibbon->currentWidget() != FRibbon->Tab(QStringLiteral("Debug Connections"))))
        return;
    Action(QStringLiteral("dxbbInDebugMode"))->setChecked(TZARQBaseForm::DebugMode());
    // A state shown, and a command not built: neither is pressed.
    Action(QStringLiteral("dxbbSupportActive"))->setChecked(INIFileConfig().SupportMode());
    Action(QStringLiteral("dxbbSupportActive"))->setEnabled(false);
    Action(QStringLiteral("dxbbGetAppData"))->setEnabled(false);
    Action(QStringLiteral("dxbbFreeReportDialog"))->setEnabled(FPrint && FPrint->PrintWindow());
    Action(QStringLiteral("dxbbEraseSSNs"))->setEnabled(dmMasterAssigned() && FDBAccess->Connected() &&
                                                        dmMaster().Housekeeping().HasSSNumbers());
    const TPensionSource source = GetPensionManager().PensionSource();
    Action(QStringLiteral("dxbbPlansFromFile"))->setChecked(source == psFile);
    Action(QStringLiteral("dxbbPlansFromResource"))->setChecked(source == psRes);
    if (auto* edit = FRibbon->findChild<QLineEdit*>(QStringLiteral("edtScreenSize")))
        edit->setText(QStringLiteral("%1 x %2").arg(width()).arg(height()));
}

bool TfrmMaster::DebugTabsAllowed() const
{
    return TZARQBaseForm::DebugMode() && FIsAdministrator;
}

void TfrmMaster::SetDebugTabsVisible(bool aVisible)
{
    aVisible = aVisible && DebugTabsAllowed();
    for (QWidget* tab : FDebugTabs) {
        const int index = FRibbon->indexOf(tab);
        if (index >= 0)
            FRibbon->setTabVisible(index, aVisible);
    }
}

bool TfrmMaster::DebugTabsVisible() const
{
    for (QWidget* tab : FDebugTabs) {
        const int index = FRibbon->indexOf(tab);
        if (index >= 0 && FRibbon->isTabVisible(index))
            return true;
    }
    return false;
}

bool TfrmMaster::ParseScreenSize(const QString& aText, int& aWidth, int& aHeight, QString& aError)
{
    const int x = aText.indexOf(QLatin1Char('x'), 1, Qt::CaseInsensitive);
    if (x < 1) {
        aError = QStringLiteral("Screen size must be entered as : [width] x [height]");
        return false;
    }
    bool okW = false;
    bool okH = false;
    aWidth = aText.left(x).trimmed().toInt(&okW);
    aHeight = aText.mid(x + 1).trimmed().toInt(&okH);
    if (!okW)
        aWidth = -1;
    if (!okH)
        aHeight = -1;
    if (aWidth < 0 || aHeight < 0) {
        aError = QStringLiteral("Invalid input for screen size.  Screen size must be entered as : [width] x [height].  "
                                "Size read was (%1x%2)")
                     .arg(aWidth)
                     .arg(aHeight);
        return false;
    }
    return true;
}

bool TfrmMaster::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A calculator window closed by its tab asks about its changes first.
    if (aEvent->type() == QEvent::Close)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(aWatched)) {
            auto* calc = qobject_cast<TCalculateForm*>(sub->widget());
            if (calc)
                calc->CommitPendingEdit();
            if (calc && calc->GetDataChanged() && !FClosing) {
                FMdiArea->setActiveSubWindow(sub);
                if (CheckForChangesToSave(true) == QMessageBox::Cancel) {
                    aEvent->ignore();
                    return true;
                }
            }
        }
    // Ctrl+Shift+click on the ribbon or the client header toggles the
    // diagnostic tabs, for those allowed to see them.
    if ((aWatched == FRibbon || aWatched == FClientHeader) && aEvent->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) && (e->modifiers() & Qt::ShiftModifier)
            && DebugTabsAllowed())
            SetDebugTabsVisible(!DebugTabsVisible());
        // Shift alone on the header pastes a client copied in another session.
        else if (aWatched == FClientHeader && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier)
                 && !(e->modifiers() & Qt::ControlModifier) && FClients)
            FClients->ImportClientFromClipboard();
    }
    // A double click on the backdrop, with the diagnostic tabs shown, tells its size.
    if (FMdiArea && aWatched == FMdiArea->viewport() && aEvent->type() == QEvent::MouseButtonDblClick && DebugTabsVisible())
        QMessageBox::information(this, Caption(),
                                 QStringLiteral("Panel size: w: %1; h: %2").arg(FMdiArea->viewport()->width()).arg(FMdiArea->viewport()->height()));
    return QMainWindow::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- splash window and errors

void TfrmMaster::SetSplashStatus(const QString& aText)
{
    if (TfrmSplashScreen* splash = frmSplashScreen())
        splash->ShowStatus(aText);
    else if (FStatusPanels[0])
        FStatusPanels[0]->setText(aText);
}

void TfrmMaster::HideSplashScreen()
{
    if (TfrmSplashScreen* splash = frmSplashScreen())
        splash->hide();
}

void TfrmMaster::CloseSplashScreen()
{
    if (TfrmSplashScreen* splash = frmSplashScreen())
        splash->AlphaBlendClose();
}

void TfrmMaster::ReportError(const QString& aText, const QString& aCaption)
{
    HideSplashScreen();
    if (ProgramEndRequested())
        return;
    Prompts.Error(aText, aCaption);
}
