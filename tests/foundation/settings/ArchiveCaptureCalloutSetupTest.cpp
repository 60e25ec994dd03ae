#include "SettingsFixture.h"

#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/settings/SetupCallouts.h"
#include "foundation/settings/SetupCapture.h"
#include "foundation/types/Clock.h"

#include <QDir>
#include <QFile>

namespace {

class ArchiveSetupTest : public SettingsTest
{
};

TEST_F(ArchiveSetupTest, DefaultsAndTheCountFlagUnderAKeyOfItsOwn)
{
    TMemIniFile empty;
    TReportArchiveSetup s;
    s.LoadSettings(empty);
    EXPECT_TRUE(s.AlwaysPrintToArchive);
    EXPECT_FALSE(s.ArchivePreviewedReports);
    EXPECT_TRUE(s.UseThresholdCount);
    EXPECT_EQ(s.ThresholdCount, 1000);
    EXPECT_EQ(s.ThresholdMonths, 24);
    EXPECT_EQ(s.ThresholdAction, rtaMoveArchiveToPDF);
    EXPECT_EQ(s.CustomArchivePDFDir, TReportArchiveSetup::GetDefaultArchiveDir());

    // A stored count keeps its key; switching the flag off no longer loses the count.
    TMemIniFile ini = Ini("[ReportThreshold]\r\nUseThresholdCount=250\r\nTresholdAction=7\r\n");
    s.LoadSettings(ini);
    EXPECT_EQ(s.ThresholdCount, 250);
    EXPECT_TRUE(s.UseThresholdCount);
    EXPECT_EQ(s.ThresholdAction, rtaMoveArchiveToPDF);
    s.UseThresholdCount = false;
    s.LastAutoDeleteCheckedDate = 46000;
    TMemIniFile out;
    s.SaveSettings(out);
    TReportArchiveSetup back;
    back.LoadSettings(out);
    EXPECT_FALSE(back.UseThresholdCount);
    EXPECT_EQ(back.ThresholdCount, 250);
    EXPECT_EQ(back.LastAutoDeleteCheckedDate, 46000);
    EXPECT_EQ(back.MaxCount(), 0);
}

TEST_F(ArchiveSetupTest, OlderAutoDeleteKeyGivesTheFlagAndIsRemoved)
{
    TMemIniFile ini = Ini("[Reports]\r\nAutoDeleteArchiveReports=0\r\nAutoDeleteArchiveMonths=5\r\n"
                          "[ReportThreshold]\r\nUseThresholdCount=300\r\n");
    TReportArchiveSetup s;
    s.LoadSettings(ini);
    EXPECT_FALSE(s.UseThresholdCount);
    EXPECT_EQ(s.ThresholdCount, 1000);  // not read with the older key
    EXPECT_FALSE(ini.ValueExists("Reports", "AutoDeleteArchiveReports"));
    EXPECT_FALSE(ini.ValueExists("Reports", "AutoDeleteArchiveMonths"));
}

TEST_F(ArchiveSetupTest, MaintenanceFollowsTheVisibleOptionsAndItsLastRun)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 3, 31));
    const int today = int(DateTime::EncodeDate(2026, 3, 31));
    struct Case
    {
        bool always, count, months;
        int lastRun;
        bool auto_, due;
    } cases[] = {
        {true, true, false, 0, true, true},
        {false, true, true, 0, false, false},   // archiving off: no maintenance at all
        {true, false, false, 0, false, false},  // no threshold ticked
        {true, false, true, today - 29, true, false},
        {true, false, true, today - 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.always << c.count << c.months << " " << c.lastRun);
        TReportArchiveSetup s;
        s.AlwaysPrintToArchive = c.always;
        s.UseThresholdCount = c.count;
        s.UseThresholdMonths = c.months;
        s.LastAutoDeleteCheckedDate = c.lastRun;
        EXPECT_EQ(s.AutoArchiveReports(), c.auto_);
        EXPECT_EQ(s.AutoArchiveDue(), c.due);
    }
    TReportArchiveSetup s;
    EXPECT_EQ(s.OldestDate(), 0);
    s.UseThresholdMonths = true;
    s.ThresholdMonths = 13;
    EXPECT_EQ(s.OldestDate(), DateTime::EncodeDate(2025, 2, 28));
}

TEST_F(ArchiveSetupTest, PathForReportsFallsBackToTheDefaultFolder)
{
    TReportArchiveSetup s;
    s.UseDefaultArchivePDFDir = false;
    s.CustomArchivePDFDir = FHome.path() + "/Mine";
    EXPECT_EQ(s.PathForReports(), FHome.path() + "/Mine/");
    EXPECT_TRUE(QDir(FHome.path() + "/Mine").exists());
    QFile blocker(FHome.path() + "/File");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    s.CustomArchivePDFDir = blocker.fileName();  // a file, not a folder
    EXPECT_EQ(s.PathForReports(), TReportArchiveSetup::GetDefaultArchiveDir());
    EXPECT_TRUE(QDir(TReportArchiveSetup::GetDefaultArchiveDir()).exists());
    s.UseDefaultArchivePDFDir = true;
    s.CustomArchivePDFDir = FHome.path() + "/Mine";
    EXPECT_EQ(s.PathForReports(), TReportArchiveSetup::GetDefaultArchiveDir());
}

TEST(SetupCaptureTest, SizesAreLimitedToTheirRanges)
{
    struct Case
    {
        const char* text;
        double width, height;
    } cases[] = {
        {"", 7.25, 4.0},
        {"[Caption]\r\nMaxImageWidth=9\r\nMaxImageHeight=1\r\n", 7.5, 2},
        {"[Caption]\r\nMaxImageWidth=1.5\r\nMaxImageHeight=6.5\r\n", 2, 6},
        {"[Caption]\r\nMaxImageWidth=5.5\r\nMaxImageHeight=3.25\r\n", 5.5, 3.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TMemIniFile ini;
        ini.LoadFromBytes(QByteArray(c.text));
        TSetupCapture s;
        s.LoadSettings(ini);
        EXPECT_DOUBLE_EQ(s.ImageMaxWidth, c.width);
        EXPECT_DOUBLE_EQ(s.ImageMaxHeight, c.height);
    }
}

TEST(SetupCalloutsTest, EachTypeRemembersItsOwnChoice)
{
    TMemIniFile empty;
    TSetupCallouts s;
    s.LoadSettings(empty);
    EXPECT_TRUE(s.ShowCallouts);
    EXPECT_TRUE(s.GetShowMsgType(cmtSelectReport));
    EXPECT_TRUE(s.GetShowMsgType(cmtNoEmployer));
    s.SetShowMsgType(cmtNoEmployer, false);
    s.ShowCallouts = false;
    TMemIniFile out;
    s.SaveSettings(out);
    EXPECT_EQ(out.ReadString("Callouts", "Type_1", {}), "0");
    TSetupCallouts back;
    back.LoadSettings(out);
    EXPECT_FALSE(back.ShowCallouts);
    EXPECT_TRUE(back.GetShowMsgType(cmtSelectReport));
    EXPECT_FALSE(back.GetShowMsgType(cmtNoEmployer));
}

} // namespace
