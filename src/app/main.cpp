#include "TerminationSignals.h"
#include "database/access/DBAccess.h"
#include "database/lists/ClientWordLists.h"
#include "database/texts/CustomBooks.h"
#include "database/texts/Multilingual.h"
#include "database/texts/LanguagesDM.h"
#include "database/upgrade/UpdateZARQDB.h"
#include "engine/PersonInfoInit.h"
#include "engine/script/TaxScriptEngine.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/LayoutLAF.h"
#include "foundation/settings/SettingsRegistration.h"
#include "platform/registry/ConfigRegistryStore.h"
#include "platform/registry/INIFileConfig.h"
#include "model/accounts/ERContribDescription.h"
#include "model/plans/PlanServices.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/trace/TraceRegistration.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char* argv[])
{
    QuitOnTerminationSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZARQ"));
    QApplication::setOrganizationName(QStringLiteral("Marrowind, Inc."));
    RegisterTaxLibrary();
    InstallTaxScriptEngine();
    RegisterAccountsServices();
    RegisterTextBookClasses();
    RegisterClientWordLists();
    InstallMasterEngineServices();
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

    // The connection settings name the client database (by default the
    // embedded file in the user's data folder). The first start builds it;
    // later starts apply the upgrade steps it is missing.
    TUpdateZARQDB::Install();
    TDBAccess dbAccess;
    dbAccess.SetConnectParams(ClientDB::ConfiguredParams());
    if (!dbAccess.OpenClientDatabase())
        QMessageBox::critical(nullptr, QStringLiteral("The Zarq Planning Suite"),
                              QStringLiteral("The client database %1 could not be opened.\n\n%2")
                                  .arg(dbAccess.DatabasePath(), dbAccess.Error()));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("The Zarq Planning Suite"));
    window.resize(1200, 800);
    window.show();
    const int code = app.exec();
    // The text books hold a connection; it closes before the engine goes.
    FreeMultilingual();
    FreedmLanguages();
    // The logger's network thread ends before the application object does.
    InstallTraceLogger(nullptr);
    return code;
}
