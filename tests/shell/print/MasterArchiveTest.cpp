#include "../ShellTestEnvironment.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "reports/AutoArchiveReports.h"
#include "ui/report/archive/ArchiveViewer.h"
#include "shell/print/MasterArchive.h"
#include "ui/framework/ZARQBackstageView.h"

#include <QLabel>
#include <QListWidget>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The "Report Archives" tab and the start-up maintenance over a database
// holding 60 archived reports.
class MasterArchiveTest : public ShellClientDBTest
{
protected:
    void SetUp() override
    {
        OpenClientDB(QStringLiteral("archive-tab.fdb"));
        if (HasFatalFailure())
            return;
        auto tx = FDB->CreateTransaction(false);
        TFBStatement a(*tx, "insert into REPORTARCHIVE (CLIENT_ID, PRINT_DATETIME, PRINT_ARCHIVE, CALCULATOR, ENCRYPTED, "
                            "COMPRESSED, ARCHIVETYPE_ID) values (:C, :AT, 'x', 'Gap Analysis', 'F', 'F', 1)");
        for (int i = 0; i < 60; ++i) {
            a.ParamByName("C").SetInteger(FClient);
            a.ParamByName("AT").SetDateTime(DateTime::EncodeDate(2024, 1, 1) + i);
            a.Execute();
        }
        tx->Commit();
        FBackstage = std::make_unique<TZARQBackstageView>();
        FBackstage->AddPage(QStringLiteral("Client Management"), new QLabel(QStringLiteral("clients")));
        FArchive = std::make_unique<TMasterArchive>(*FBackstage, [this] { return FDB.get(); }, [this] { return FClient; });
        auto& setup = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
        setup.AlwaysPrintToArchive = true;
        setup.UseThresholdCount = true;
        setup.ThresholdCount = 50;
        setup.ThresholdAction = rtaDeleteArchive;
        // A program run of an earlier test may have recorded its own run.
        setup.UseThresholdMonths = false;
        setup.LastAutoDeleteCheckedDate = 0;
    }
    void TearDown() override
    {
        FArchive.reset();
        FBackstage.reset();
        CloseClientDB();
    }
    // An event loop that waits for events, as the program's does.
    static void RunEventLoop()
    {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    int Active()
    {
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select count(*) from REPORTARCHIVE where ARCHIVEERASED = 'F'");
        q.Open();
        const int n = q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return n;
    }
    std::unique_ptr<TZARQBackstageView> FBackstage;
    std::unique_ptr<TMasterArchive> FArchive;
};

TEST_F(MasterArchiveTest, MaintenanceRunsOnlyWhenItsOptionsSaySoAndRecordsTheRun)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 6, 1));
    auto& setup = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    setup.AlwaysPrintToArchive = false;  // archiving off: the thresholds play no part
    FArchive->RunArchiveCheck();
    EXPECT_EQ(FArchive->AutoArchiver(), nullptr);
    EXPECT_EQ(Active(), 60);
    EXPECT_EQ(setup.LastAutoDeleteCheckedDate, 0);
}

TEST_F(MasterArchiveTest, MaintenanceOncePerIntervalNotAtEveryStart)
{
    const TDateTime today = DateTime::EncodeDate(2026, 6, 1);
    Clock::TFixedClock clock(today);
    auto& setup = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    FArchive->RunArchiveCheck();
    ASSERT_NE(FArchive->AutoArchiver(), nullptr);
    EXPECT_EQ(FArchive->AutoArchiver()->SelectedIDs().size(), 10);
    EXPECT_EQ(Active(), 50);
    EXPECT_EQ(setup.LastAutoDeleteCheckedDate, int(today));
    // The next start, a day later, leaves the archive alone.
    setup.ThresholdCount = 40;
    Clock::TFixedClock nextDay(today + 1);
    TMasterArchive next(*FBackstage, [this] { return FDB.get(); }, [this] { return FClient; });
    next.RunArchiveCheck();
    EXPECT_EQ(next.AutoArchiver(), nullptr);
    EXPECT_EQ(Active(), 50);
}

TEST_F(MasterArchiveTest, TheCheckWaitsForTheFirstIdleMomentAndRunsOnce)
{
    const TDateTime today = DateTime::EncodeDate(2026, 6, 1);
    Clock::TFixedClock clock(today);
    auto& setup = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    FArchive->ArmIdleCheck();
    EXPECT_EQ(FArchive->AutoArchiver(), nullptr);  // nothing before the queue runs empty
    EXPECT_EQ(Active(), 60);
    RunEventLoop();
    ASSERT_NE(FArchive->AutoArchiver(), nullptr);
    EXPECT_EQ(Active(), 50);
    EXPECT_EQ(setup.LastAutoDeleteCheckedDate, int(today));
    // Arming again after the run does nothing, even with a lower limit.
    setup.ThresholdCount = 40;
    setup.LastAutoDeleteCheckedDate = 0;
    FArchive->ArmIdleCheck();
    RunEventLoop();
    EXPECT_EQ(Active(), 50);
}

TEST_F(MasterArchiveTest, TabShowsTheViewerWithTheList)
{
    FBackstage->show();
    FBackstage->SetCurrentPage(FArchive->ArchiveTab());
    ASSERT_NE(FArchive->Viewer(), nullptr);
    // Inside its tab, not floating above the back-stage view.
    EXPECT_FALSE(FArchive->Viewer()->isWindow());
    EXPECT_EQ(FArchive->Viewer()->window(), FBackstage.get());
    EXPECT_TRUE(FArchive->Viewer()->isVisible());
    EXPECT_TRUE(FBackstage->Page(FArchive->ArchiveTab())->isAncestorOf(FArchive->Viewer()));
    FArchive->Viewer()->InternalLoadArchiveList();
    EXPECT_EQ(FArchive->Viewer()->DataRows().size(), 60);
}

} // namespace
