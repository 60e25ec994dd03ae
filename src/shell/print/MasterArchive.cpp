#include "shell/print/MasterArchive.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/types/Clock.h"
#include "reports/AutoArchiveReports.h"
#include "ui/report/archive/ArchiveViewer.h"
#include "ui/framework/ZARQBackstageView.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

TMasterArchive::TMasterArchive(TZARQBackstageView& aBackstage, std::function<TDBAccess*()> aDB,
                               std::function<int()> aClientID, QObject* aParent)
    : QObject(aParent), FBackstage(aBackstage), FDB(std::move(aDB)), FClientID(std::move(aClientID))
{
    FPage = new QWidget(&FBackstage);
    FPage->setObjectName(QStringLiteral("bsgvtabReportArchives"));
    auto* layout = new QVBoxLayout(FPage);
    layout->setContentsMargins(0, 0, 0, 0);
    FArchiveTab = FBackstage.AddPage(QStringLiteral("Report Archives"), FPage);
    connect(&FBackstage, &TZARQBackstageView::PageChanged, this, &TMasterArchive::TabChanged);
}

TMasterArchive::~TMasterArchive()
{
    FreeArchive();
}

void TMasterArchive::TabChanged(int aIndex)
{
    if (aIndex != FArchiveTab)
        return;
    TDBAccess* db = FDB ? FDB() : nullptr;
    if (!db || !db->Connected())
        return;
    if (!FViewer) {
        FViewer = new TfrmArchiveViewer(*db, FClientID, FPage);
        // A plain part of its tab, not a window of its own.
        FViewer->setWindowFlags(Qt::Widget);
        FPage->layout()->addWidget(FViewer);
        FViewer->show();
    }
    FViewer->LoadArchiveList();
}

void TMasterArchive::ArmIdleCheck()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (FArchiveChecked || FIdle || !dispatcher)
        return;
    FIdle = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        disconnect(FIdle);
        FIdle = {};
        // Not inside the dispatcher's own notification.
        QTimer::singleShot(0, this, &TMasterArchive::RunArchiveCheck);
    });
}

void TMasterArchive::RunArchiveCheck()
{
    if (FArchiveChecked)
        return;
    FArchiveChecked = true;
    TDBAccess* db = FDB ? FDB() : nullptr;
    if (!db || !db->Connected())
        return;
    auto& setup = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    if (!setup.AutoArchiveDue())
        return;
    // Recorded before the run, so a run that fails is not retried at every start.
    setup.LastAutoDeleteCheckedDate = static_cast<int>(std::floor(Clock::Today()));
    try {
        FAutoArchiver = std::make_unique<TAutoArchiveReports>(*db, setup.MaxCount(), setup.OldestDate(),
                                                              setup.ThresholdAction, setup.PathForReports(),
                                                              setup.IncludeGeneratedDateInPDFName);
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("Archiving Report: %1").arg(ExceptionMessage(e)));
    }
}

void TMasterArchive::FreeArchive()
{
    FAutoArchiver.reset();
    delete FViewer;
    FViewer = nullptr;
}
