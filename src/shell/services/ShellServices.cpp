#include "shell/services/ShellServices.h"

#include "clients/online/TSPOnlineServices.h"
#include "database/access/DBAccess.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupUpdates.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "gap/settings/SetupFederal.h"
#include "model/plans/PensionPlanData.h"
#include "model/tax/tables/TaxTableManager.h"
#include "platform/crash/BugReports.h"
#include "platform/crash/CustomLogs.h"
#include "platform/laserapp/LASQForm2.h"
#include "platform/registry/FBConnLibConfig.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/update/ZARQUpdate.h"
#include "reports/ReportCatalogue.h"
#include "shell/MainForm.h"
#include "shell/services/AboutZARQ.h"
#include "shell/services/LaserApp.h"
#include "shell/services/OtherBackStageView.h"
#include "clients/import/wizard/SMImportDataEx.h"
#include "shell/clients/MasterClients.h"
#include "database/master/dmMaster.h"
#include "shell/services/ScriptLogForm.h"
#include "shell/services/ZARQExceptionHandler.h"
#include "shell/services/ZARQUpdater.h"
#include "ui/database/UpdateDBForm.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

constexpr int ServicesUpdateCheckDelayMs = 10'000;
constexpr int ServicesBugReportCleanUpDelayMs = 60'000;

// The settings page's "Update now" asks the online annuity rate service.
class TOnlineTSPAnnuityRateSource : public ITSPAnnuityRateSource
{
public:
    bool GetCurrentRate(TTSPAnnuityInterestRate& aRate, QString& aWarningMsg, QString& aErrorMsg) override
    {
        aWarningMsg.clear();
        bool success = false;
        TTSPAnnuityInterestRateUpdater::UpdateAnnuityRate(aRate.RateDate, aRate.ROR, success, aErrorMsg);
        return success;
    }
};

// The dates of the plan library, the tax tables and the report templates; a
// source that cannot be read shows no date.
void UpdateAboutFileDates(TfrmAboutZARQ& aAbout)
{
    auto date = [](const std::function<TDateTime()>& aRead) -> TDateTime {
        try {
            return aRead();
        } catch (const std::exception& e) {
            TraceLogger().Send(QStringLiteral("UpdateAboutTabSheet"), ExceptionMessage(e));
            return 0;
        }
    };
    aAbout.SetPensionFileUpdated(date([] { return PensionDataLastUpdated(); }));
    aAbout.SetTaxFileUpdated(date([] { return TaxTableManager().LastUpdated(); }));
    aAbout.SetReportFileUpdated(date([] {
        const QDate d = TReportTemplatesDB::BuiltIn().LastUpdated();
        return d.isValid() ? DateTime::FromQDate(d) : TDateTime(0);
    }));
}

} // namespace

TShellServicePages InstallShellServices(TfrmMaster& aMaster)
{
    ZARQExceptions::InstallExceptionHandler(aMaster);
    // The TSP settings page and the TSP page reach the online services through these.
    SetTSPAnnuityRateSourceFactory([] { return std::make_unique<TOnlineTSPAnnuityRateSource>(); });
    SetTSPHistorySourceFactory([] { return std::make_unique<TOnlineTSPHistorySource>(); });
    TShellServicePages pages;
    TZARQBackstageView* backstage = aMaster.Backstage();

    pages.Other = new TframeOtherBackStageView(backstage);
    pages.Other->LaserAppAvailable = [] {
        const QString folder = TLASQForm2::ExchangeFolder();
        return !folder.isEmpty() && QFileInfo(folder).isDir();
    };
    pages.Other->DatabaseUpdateNeeded = [](QString& aInfo) {
        TDBAccess& db = DBAccess();
        if (!db.Connected())
            return false;
        const QString ods = db.DatabaseODSVersion();
        const QString latest = TFBConnLibConfig::LatestODSVersion();
        if (ods.compare(latest, Qt::CaseInsensitive) == 0)
            return false;
        aInfo = QStringLiteral("The client database has the on-disk structure %1; this version of %2 uses %3.").arg(ods, QStringLiteral("ZARQ"), latest);
        if (db.ConnectionType() != dbctDBLocal)
            aInfo += QStringLiteral(" The database is on a server: an administrator must update it there.");
        return true;
    };
    pages.Other->DatabaseUpdateAllowed = [] {
        TDBAccess& db = DBAccess();
        return db.Connected() && db.ConnectionType() == dbctDBLocal && TFBConnLibConfig::ValidODSVersion(db.DatabaseODSVersion())
               && TDBAccess::CanLoadFB3Lib();
    };
    pages.Other->OnUpdateDatabase = [&aMaster] {
        TfrmUpdateDB window(&aMaster);
        window.SetShowDelayOption(false);
        window.SetShowDescrip(true);
        window.OnDisconnectData = [&aMaster] { aMaster.DisconnectData(true); };
        window.OnConnectData = [&aMaster] { aMaster.ConnectAndLogin(true, -1); };
        ShowModalWithBackground(window);
    };
    pages.Other->OnLaserApp = [&aMaster] {
        if (!DBAccess().Connected())
            return;
        aMaster.ShowBackstage(false);
        TfrmLaserApp window(&aMaster);
        ShowModalWithBackground(window);
    };
    pages.Other->OnImportFromFile = [&aMaster] {
        if (!DBAccess().Connected() || aMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
            return;
        aMaster.ShowBackstage(false);
        aMaster.CloseChildren();
        TfrmSMIImportEx wizard(DBAccess(), &aMaster);
        wizard.OnEditEmployerFile = [&aMaster](int aID) { aMaster.Clients()->EditEmployerFile(aID); };
        ShowModalWithBackground(wizard);
        dmMaster().RefreshData();
        aMaster.Clients()->RefreshStartPage();
    };
    pages.Other->OnImportFromDB = [&aMaster] {
        if (!DBAccess().Connected() || aMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
            return;
        aMaster.ShowBackstage(false);
        aMaster.CloseChildren();
        aMaster.Clients()->ImportClients();
    };
    const int otherTab = backstage->FillPage(QStringLiteral("Other"), pages.Other);
    pages.Support = new TframeZARQSupport(backstage);
    backstage->FillPage(QStringLiteral("Help & Support"), pages.Support);
    pages.About = new TfrmAboutZARQ(backstage);
    pages.About->setWindowFlags(Qt::Widget);
    const int aboutTab = backstage->FillPage(QStringLiteral("About"), pages.About);

    TfrmAboutZARQ* about = pages.About;
    TframeOtherBackStageView* other = pages.Other;
    QObject::connect(backstage, &TZARQBackstageView::PageChanged, &aMaster, [about, other, otherTab, aboutTab](int aIndex) {
        if (aIndex == aboutTab) {
            about->UpdateControls();
            TDBAccess& db = DBAccess();
            QString info = db.Connected() ? QStringLiteral("Database: %1\nOn-disk structure: %2").arg(db.DatabasePath(), db.DatabaseODSVersion())
                                          : QStringLiteral("Not connected");
            if (TZARQBaseForm::DebugMode())
                info += QStringLiteral("\n") + Diagnostic().Lines().join(QLatin1Char('\n'));
            about->SetDBInfo(info);
            UpdateAboutFileDates(*about);
        } else if (aIndex == otherTab) {
            other->BackupRestoreEnabled = DBAccess().ConnectParams().IsEmbedded();
            other->UpdateDisplay();
        }
    });

    // "Check for Update" of the "Setup" tab: asks the server now.
    QAction* check = aMaster.Action(QStringLiteral("dxbbCheckForUpdate"));
    check->setStatusTip(TfrmZARQUpdater::ClassDescription());
    for (QToolButton* b : aMaster.Ribbon()->findChildren<QToolButton*>())
        if (b->defaultAction() == check)
            b->setToolTip(QStringLiteral("<b>Check for Update</b> (U)<br>") + TfrmZARQUpdater::ClassDescription());
    QObject::connect(check, &QAction::triggered, &aMaster, [&aMaster] {
        auto* updater = new TfrmZARQUpdater(&aMaster);
        updater->setAttribute(Qt::WA_DeleteOnClose);
        updater->OnDisconnectData = [&aMaster] { aMaster.DisconnectData(true); };
        updater->CheckForUpdates(true);
    });

    // The script log of the "Debug" tab: one window, forgotten when it closes.
    TZARQRibbonGroup* scripts = aMaster.Ribbon()->AddGroup(QStringLiteral("Debug"), QStringLiteral("Scripts"));
    auto* showScriptLog = new QAction(QStringLiteral("Show Script Log..."), &aMaster);
    showScriptLog->setObjectName(QStringLiteral("dxbbShowScriptLog"));
    scripts->AddAction(showScriptLog, false);
    auto scriptLog = std::make_shared<QPointer<TfrmScriptLog>>();
    QObject::connect(showScriptLog, &QAction::triggered, &aMaster, [&aMaster, scriptLog] {
        if (!aMaster.DebugTabsAllowed())
            return;
        if (!*scriptLog) {
            *scriptLog = new TfrmScriptLog(&aMaster);
            (*scriptLog)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*scriptLog)->show();
        (*scriptLog)->raise();
        if (QAction* debug = aMaster.Action(QStringLiteral("dxbbInDebugMode")))
            debug->setChecked(true);
    });

    QTimer::singleShot(ServicesUpdateCheckDelayMs, &aMaster, [&aMaster] {
        if (aMaster.Closing())
            return;
        // No download server set for this installation: nothing to ask.
        if (UpdateSettings::ServerConfigured() && Config().Get<TSetupUpdates>(QStringLiteral("Updates")).CheckForUpdate()) {
            auto* updater = new TfrmZARQUpdater(&aMaster);
            updater->setAttribute(Qt::WA_DeleteOnClose);
            updater->OnDisconnectData = [&aMaster] { aMaster.DisconnectData(true); };
            updater->CheckForUpdates(false);
        }
        // Once a run: a TSP annuity rate of an earlier month is asked for again.
        TTSPAnnuityInterestRateUpdater::StartIfDue(
            Config().Get<TTSPAnnuityInterestRateConfig>(QStringLiteral("TSPAnnuity")));
    });
    QTimer::singleShot(ServicesBugReportCleanUpDelayMs, &aMaster, [] {
        TZARQExceptionsHandler::DeleteOldBugReports(Clock::Now() - INIFileConfig().BugReportDays);
    });
    return pages;
}
