#include "shell/ShellStartup.h"

#include "database/access/DBAccess.h"
#include "database/lists/ClientWordLists.h"
#include "database/texts/CustomBooks.h"
#include "database/texts/Multilingual.h"
#include "database/upgrade/UpdateZARQDB.h"
#include "engine/PersonInfoInit.h"
#include "engine/script/TaxScriptEngine.h"
#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "batch/window/BatchProcessing.h"
#include "clients/ChildDataBase.h"
#include "calculators/CalculatorsRegistration.h"
#include "clients/online/ExceptionUpload.h"
#include "clients/online/ServerCommClass.h"
#include "platform/crash/BugReportSender.h"
#include "gap/GapRegistration.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/LayoutLAF.h"
#include "foundation/settings/SettingsRegistration.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "model/accounts/ERContribDescription.h"
#include "model/needs/GlidePaths.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/plans/PlanServices.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/storage/SetupRetireTaxTables.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/registry/ConfigRegistryStore.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/trace/TraceRegistration.h"
#include "shell/MainForm.h"
#include "shell/OneInstanceApp.h"
#include "shell/SetupDatabaseConfig.h"
#include "shell/SplashScreen.h"
#include "shell/services/SetupSystemBugReporting.h"
#include "shell/services/ZARQExceptionHandler.h"
#include "platform/update/UpdateInfo.h"
#include "reports/RTFPreparer.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/FrameworkRegistration.h"
#include "ui/framework/LayoutStyles.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/report/archive/ArchiveWindowsRegistration.h"
#include "ui/plans/PlanWindowsRegistration.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace {

bool GProgramEndRequested = false;

void ShellStartMsg(const QString& aText)
{
    if (CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchShowStartMsgs)))
        QMessageBox::information(nullptr, QStringLiteral("ZARQ"), aText);
}

} // namespace

void RequestProgramEnd()
{
    if (!GProgramEndRequested) {
        // A loop entered after the request (a dialog opened by work that was
        // running) is ended by the next tick.
        auto* again = new QTimer(QCoreApplication::instance());
        QObject::connect(again, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        again->start(200);
    }
    GProgramEndRequested = true;
    QCoreApplication::exit(0);
}

bool ProgramEndRequested()
{
    return GProgramEndRequested;
}

QString CommandLineListing(const QStringList& aArguments)
{
    QString text;
    for (int i = 0; i < aArguments.size(); ++i)
        text += QStringLiteral("%1) %2\r\n").arg(i).arg(aArguments[i]);
    return text.trimmed();
}

void RegisterProgram()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterTaxLibrary();
    InstallTaxScriptEngine();
    RegisterZARQScriptLibraries();
    RegisterAccountsServices();
    RegisterTextBookClasses();
    // Glide-path descriptions read the "GlidePaths" book of the active language.
    SetGlidePathTextSource([](const QString& aKey) { return GetMultilingual().GetValueInBook(QStringLiteral("GlidePaths"), aKey); });
    RegisterClientWordLists();
    InstallMasterEngineServices();
    InstallReportTextPreparer();
    RegisterPlanLibrary();

    RegisterTraceLogging();
    SetScreenSizeFunction([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    });
    SetDesktopGeometryFunction([] {
        TDesktopGeometry g;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            g.Primary = screen->geometry();
            g.Desktop = screen->virtualGeometry();
        }
        return g;
    });
    SetDefaultFontSize(QApplication::font().pointSize());
    RegisterSettingsRegistry();
    RegisterSettingsClasses();
    RegisterRetireTaxTablesSetup();
    RegisterPensionMaxConfig();
    // The income needs' custom federal and state schedules are the user's own,
    // as the settings last loaded or saved them.
    SetRetireCustomTaxModels([](TTaxTableType aType) -> const TCustomTaxTableModels* {
        TSetupRetireTaxTables& setup = RetireTaxTablesSetup();
        return aType == tttState ? &setup.StateTables() : &setup.FedTables();
    });
    RegisterFrameworkSetupForms();
    RegisterShellSetupForms();
    RegisterServicesSetupForms();
    RegisterPlanWindows();
    RegisterReportArchiveSetupForms();
    RegisterGapLibrary();
    RegisterCalculatorsLibrary();
    RegisterBatchProcessingWindow();
    RegisterDataBaseWindow();
    // The connection settings name the client database (by default the
    // embedded file in the user's data folder). The first start builds it;
    // later starts apply the upgrade steps it is missing.
    TUpdateZARQDB::Install();
}

int RunZARQ(int argc, char* argv[])
{
    TZARQApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZARQ"));
    QApplication::setOrganizationName(QStringLiteral("Marrowind, Inc."));
    // No display name: the desktop would append it to every dialog's caption,
    // and a narrow dialog's caption would then be cut in the middle.

    TqmtOneInstanceApp oneInstance;
    if (!oneInstance.Acquire())
        return TqmtOneInstanceApp::SecondInstanceExitCode;

    RegisterProgram();
    // The online-service connection settings: the INI file, then the switches.
    LoadServerCommSettings();
    // Bug reports go to the exceptions service of the online client.
    TSendBugReports::SetUploader(UploadExceptionToService);
    InstallApplicationFont(app);
    KeepDialogTitlesWhole(app);
    TZARQBaseForm::SetDebugMode(CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchDebug)));
    FBEnvironment::EnsurePrepared();

    ShellStartMsg(QStringLiteral("Starting"));
    ShellStartMsg(QStringLiteral("Command Line: ") + CommandLineListing(QCoreApplication::arguments()));
    TraceLogger().Send(QStringLiteral("Starting ZARQ"), QStringLiteral("True"));
    TraceLogger().Send(QStringLiteral("CmdLine"), QCoreApplication::arguments().join(QLatin1Char(' ')));

    int code = 0;
    std::unique_ptr<TfrmMaster> master;
    try {
        ShellStartMsg(QStringLiteral("Creating Splash Screen"));
        auto* splash = new TfrmSplashScreen;
        SetSplashScreen(splash);
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();

        ShellStartMsg(QStringLiteral("Creating main form"));
        master = std::make_unique<TfrmMaster>();
        ShellStartMsg(QStringLiteral("Main form created"));
        // A window left open (a tool, a progress window) must not keep the
        // process running once the main window has closed down.
        master->OnClosedDown = [] { QCoreApplication::quit(); };
        oneInstance.OnActivateRequest = [w = master.get()] {
            if (!w->ClosedDown())
                BringWindowForward(w);
        };
        master->show();
        QCoreApplication::processEvents();
        code = app.exec();
        SaveServerCommSettings();
        if (master->ExitCode() != 0)
            code = master->ExitCode();
        // Ended from outside (a termination signal): save without asking.
        if (!master->ClosedDown()) {
            master->SaveMainFormPosition();
            master->DisconnectData(true);
        }
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("ZARQ"),
                              QStringLiteral("Unexpected Exception Occurred in ZARQ: %1[%2]")
                                  .arg(ExceptionMessage(e), ExceptionClassName(e)));
    }
    if (TfrmSplashScreen* splash = frmSplashScreen())
        delete splash;
    master.reset();
    FreeINIFileConfig();
    // The logger's network thread ends before the application object does.
    InstallTraceLogger(nullptr);
    FBEnvironment::ShutdownEngine();
    return code;
}
