#include "shell/services/ShellServices.h"

#include "database/access/DBAccess.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupUpdates.h"
#include "foundation/types/Clock.h"
#include "platform/crash/BugReports.h"
#include "platform/crash/CustomLogs.h"
#include "platform/laserapp/LASQForm2.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/update/ZARQUpdate.h"
#include "shell/MainForm.h"
#include "shell/services/AboutZARQ.h"
#include "shell/services/OtherBackStageView.h"
#include "shell/services/ZARQExceptionHandler.h"
#include "shell/services/ZARQUpdater.h"
#include "ui/framework/ZARQBackstageView.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int ServicesUpdateCheckDelayMs = 10'000;
constexpr int ServicesBugReportCleanUpDelayMs = 60'000;

} // namespace

TShellServicePages InstallShellServices(TfrmMaster& aMaster)
{
    ZARQExceptions::InstallExceptionHandler(aMaster);
    TShellServicePages pages;
    TZARQBackstageView* backstage = aMaster.Backstage();

    pages.Other = new TframeOtherBackStageView(backstage);
    pages.Other->LaserAppAvailable = [] {
        const QString folder = TLASQForm2::ExchangeFolder();
        return !folder.isEmpty() && QFileInfo(folder).isDir();
    };
    const int otherTab = backstage->AddPage(QStringLiteral("Other"), pages.Other);
    pages.Support = new TframeZARQSupport(backstage);
    backstage->AddPage(QStringLiteral("Help & Support"), pages.Support);
    pages.About = new TfrmAboutZARQ(backstage);
    pages.About->setWindowFlags(Qt::Widget);
    const int aboutTab = backstage->AddPage(QStringLiteral("About"), pages.About);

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
        } else if (aIndex == otherTab) {
            other->BackupRestoreEnabled = DBAccess().ConnectParams().IsEmbedded();
            other->UpdateDisplay();
        }
    });

    QPushButton* check = backstage->AddButton(QStringLiteral("Check for Updates"));
    check->setObjectName(QStringLiteral("btnCheckForUpdates"));
    check->setToolTip(TfrmZARQUpdater::ClassDescription());
    QObject::connect(check, &QPushButton::clicked, &aMaster, [&aMaster] {
        auto* updater = new TfrmZARQUpdater(&aMaster);
        updater->setAttribute(Qt::WA_DeleteOnClose);
        updater->OnDisconnectData = [&aMaster] { aMaster.DisconnectData(true); };
        updater->CheckForUpdates(true);
    });

    QTimer::singleShot(ServicesUpdateCheckDelayMs, &aMaster, [&aMaster] {
        // No download server set for this installation: nothing to ask.
        if (aMaster.Closing() || TBaseZARQUpdate::InfoUrl().host().endsWith(QLatin1String(".invalid"))
            || !Config().Get<TSetupUpdates>(QStringLiteral("Updates")).CheckForUpdate())
            return;
        auto* updater = new TfrmZARQUpdater(&aMaster);
        updater->setAttribute(Qt::WA_DeleteOnClose);
        updater->OnDisconnectData = [&aMaster] { aMaster.DisconnectData(true); };
        updater->CheckForUpdates(false);
    });
    QTimer::singleShot(ServicesBugReportCleanUpDelayMs, &aMaster, [] {
        TZARQExceptionsHandler::DeleteOldBugReports(Clock::Now() - INIFileConfig().BugReportDays);
    });
    return pages;
}
