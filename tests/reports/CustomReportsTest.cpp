#include "foundation/routines/CmdLineRoutines.h"
#include "reports/CustomReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CustomReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        FFolder = FRoot.filePath("custom");
        ASSERT_TRUE(QDir().mkpath(FFolder));
        FSaved = CmdLine::CommandLine();
        CmdLine::SetCommandLine({"zarq", "/CustomReports:" + FFolder});
    }
    void TearDown() override { CmdLine::SetCommandLine(FSaved); }

    void Write(const QString& aPath, const QByteArray& aText)
    {
        QFile f(aPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    }

    static TZARQCalculatorReport Catalogue()
    {
        TZARQCalculatorReport c("RetireCalc", "Retirement");
        c.Categories.Add("Summary").Reports.Add().SetReportID("100");
        c.Categories.Add("Detail").Reports.Add().SetReportID("200");
        c.Categories.ByName("Detail")->Reports.Add().SetReportID("201");
        return c;
    }

    QTemporaryDir FRoot;
    QString FFolder;
    QStringList FSaved;
};

TEST_F(CustomReportsTest, FolderFilesAndTheirOrder)
{
    EXPECT_EQ(TZARQCustomReports::CustomSupportPath(), QDir::cleanPath(FFolder) + "/");
    EXPECT_TRUE(TZARQCustomReports::INIFileName().endsWith("/TarrowReports.INI"));
    for (const char* name : {"TarrowReportsZ.INI", "TarrowReports.INI", "tarrowreportsB.ini", "SiteReports.INI",
                             "TarrowReportsA.txt"})
        Write(QDir(FFolder).filePath(name), "");
    QStringList files;
    TZARQCustomReports::GetCustomReportINIFiles(files);
    QStringList names;
    for (const QString& f : files)
        names.append(QFileInfo(f).fileName());
    EXPECT_EQ(names, (QStringList{"TarrowReports.INI", "tarrowreportsB.ini", "TarrowReportsZ.INI"}));

    // A folder that does not exist falls back to the shared data folder.
    CmdLine::SetCommandLine({"zarq", "/CustomReports:" + FRoot.filePath("none")});
    EXPECT_TRUE(TZARQCustomReports::CustomSupportPath().endsWith("/Reports/"));
}

TEST_F(CustomReportsTest, NamedFilesStayInsideTheFolder)
{
    Write(QDir(FFolder).filePath("Mine.rpt"), "report name=x\nend\n");
    QDir(FFolder).mkdir("sub");
    Write(QDir(FFolder).filePath("sub/Deep.rpt"), "");
    Write(FRoot.filePath("Outside.rpt"), "");
    QFile::link(FRoot.filePath("Outside.rpt"), QDir(FFolder).filePath("Link.rpt"));
    EXPECT_FALSE(TZARQCustomReports::ResolveFile("Mine.rpt").isEmpty());
    EXPECT_FALSE(TZARQCustomReports::ResolveFile("sub\\Deep.rpt").isEmpty());
    for (const QString& bad : {QString("../Outside.rpt"), QString("..\\Outside.rpt"), QString("sub/../../Outside.rpt"),
                               FRoot.filePath("Outside.rpt"), QString("C:\\Windows\\win.ini"), QString("Link.rpt"),
                               QString("Missing.rpt"), QString(""), QString("sub")})
        EXPECT_TRUE(TZARQCustomReports::ResolveFile(bad).isEmpty()) << bad.toStdString();
}

TEST_F(CustomReportsTest, EntriesAddReplaceAndRemoveReports)
{
    Write(QDir(FFolder).filePath("New.rpt"), "");
    Write(QDir(FFolder).filePath("All.rpt"), "");
    Write(FRoot.filePath("Evil.rpt"), "");
    Write(QDir(FFolder).filePath("TarrowReports.INI"),
          "[*]\nCount=1\n[*_1]\nFile=All.rpt\nName=Everywhere\n"
          "[RetireCalc]\nCount=5\n"
          "[RetireCalc_1]\nRemoveReport=201\nFile=New.rpt\n"
          "[RetireCalc_2]\nCATEGORY=Summary\nFile=New.rpt\nName=Site Summary {S}\nIndex=0\nOrientation=2\n"
          "Properties=A%3D1%0AB%3D2\n"
          "[RetireCalc_3]\nReplaceReport=200\nFile=New.rpt\n"
          "[RetireCalc_4]\nCATEGORY=Extras\nFile=../Evil.rpt\nName=Escapes\n"
          "[RetireCalc_5]\nCATEGORY=Extras\nFile=New.rpt\nName=Extra\n");
    TZARQCalculatorReport c = Catalogue();
    c.GetReportByID("200");
    TZARQCustomReports::LoadCustomReportList(c);

    EXPECT_EQ(c.GetReportByID("201"), nullptr);
    TZARQReports& summary = c.Categories.ByName("Summary")->Reports;
    ASSERT_EQ(summary.Count(), 3);
    EXPECT_EQ(summary.At(0).Caption(), "Site Summary");
    EXPECT_EQ(summary.At(0).Orientation, TReportOrientation::poPortrait);
    EXPECT_EQ(summary.At(0).ReportSource(), TZARQReportSource::trsFileReport);
    EXPECT_EQ(summary.At(0).Properties(), "A=1\nB=2");
    EXPECT_EQ(summary.At(0).SectionName, "RetireCalc_2");
    EXPECT_EQ(summary.At(1).ReportID(), "100");
    EXPECT_EQ(summary.At(2).Caption(), "Everywhere");
    // The replaced report takes the file, keeps its place.
    EXPECT_EQ(c.Categories.ByName("Detail")->Reports.At(0).ReportID(), "New.rpt");
    EXPECT_EQ(c.Categories.ByName("Detail")->Reports.At(1).Caption(), "Everywhere");
    // The entry naming a file outside the folder is skipped.
    ASSERT_NE(c.Categories.ByName("Extras"), nullptr);
    ASSERT_EQ(c.Categories.ByName("Extras")->Reports.Count(), 1);
    EXPECT_EQ(c.Categories.ByName("Extras")->Reports.At(0).Caption(), "Extra");
}

TEST_F(CustomReportsTest, ExclusionsPermissionsAndCovers)
{
    Write(QDir(FFolder).filePath("All.rpt"), "");
    Write(QDir(FFolder).filePath("Cover1.rpt"), "");
    Write(QDir(FFolder).filePath("Cover2.rpt"), "");
    Write(QDir(FFolder).filePath("TarrowReports.INI"),
          "[*]\nCount=1\nExclude_RetireCalc=1\n[*_1]\nFile=All.rpt\n"
          "[RetireCalc]\nCount=1\n[RetireCalc_1]\nCATEGORY=Summary\nFile=All.rpt\n"
          "[ReplaceCover]\nFileName=Cover1.rpt\n"
          "[Covers]\nCOUNT=2\n[Cover_0]\nFile=Cover1.rpt\nCoverID=1000001\n[Cover_1]\nFile=Cover2.rpt\nCoverID=1000002\n"
          "[Cover_2]\nFile=Cover2.rpt\nCoverID=1000003\n");
    Write(QDir(FFolder).filePath("TarrowReportsZ.INI"),
          "[ReplaceCover]\nFileName=Cover2.rpt\nOrientation=1\nRequired=1\n"
          "[Covers]\nCOUNT=1\n[Cover_0]\nFile=Cover1.rpt\nCoverID=1000002\n");
    TZARQCalculatorReport c = Catalogue();
    c.EnableReport = [](const QString&, const QString&, QString&, const QStringList&) { return false; };
    TCalculatorReport cover;
    TZARQCustomReports::LoadCustomReportList(c, &cover);
    EXPECT_EQ(c.ReportCount(), 3);  // excluded, and not permitted
    EXPECT_EQ(cover.ReportID(), "Cover2.rpt");
    EXPECT_EQ(cover.Caption(), "Cover Page");
    EXPECT_EQ(cover.Orientation, TReportOrientation::poLandscape);
    EXPECT_TRUE(cover.Required());

    const QList<TCustomCoverInfo> covers = TZARQCustomReports::GetCustomCovers();
    ASSERT_EQ(covers.size(), 2);
    EXPECT_EQ(covers.at(1).CoverID, 1000002);
    EXPECT_TRUE(covers.at(1).File.endsWith("Cover2.rpt"));
}

TEST(ReportClassesTest, CaptionsPromptsIconsAndVariables)
{
    struct TCase
    {
        const char* Caption;
        const char* Result;
    };
    for (const TCase& c : {TCase{"Cash Flow {CF}", "Cash Flow"}, TCase{"A {x} B {y}", "A  B {y}"}, TCase{"", "Old"},
                           TCase{"No {group", "No {group"}}) {
        TCalculatorReport r;
        r.SetValues("1", "", "Old", "", 0, false, false, "", TZARQReportSource::trsDBReport, true, false, false, "", false,
                    TReportOrientation::poPortrait, true);
        r.SetValues("1", "", c.Caption, "", 0, false, false, "", TZARQReportSource::trsDBReport, true, false, false, "",
                    false, TReportOrientation::poPortrait, true);
        EXPECT_EQ(r.Caption(), c.Result) << c.Caption;
    }

    auto prompts = [](int aLines, std::initializer_list<int> aSectionLines) {
        TZARQReportPromptList list;
        for (int i = 0; i < aLines; ++i)
            list.Add(std::find(aSectionLines.begin(), aSectionLines.end(), i) != aSectionLines.end(), "p", "v");
        return list.TwoClmRowCount();
    };
    EXPECT_EQ(prompts(5, {}), 5);
    EXPECT_EQ(prompts(7, {4}), 5);
    EXPECT_EQ(prompts(7, {4, 5}), 7);
    EXPECT_EQ(prompts(8, {}), 4);

    TZARQReportIcons icons;
    const QByteArray png("png");
    for (const char* id : {"20", "3", "100"})
        icons.Add(id, &png, TReportOrientation::poLandscape);
    EXPECT_EQ(icons.At(0).ReportID, "100");
    EXPECT_EQ(icons.At(1).ReportID, "20");
    EXPECT_EQ(icons.At(2).ReportID, "3");
    icons.Add("20", nullptr, TReportOrientation::poPortrait);
    EXPECT_FALSE(icons.GetByID("20")->HasIcon());
    EXPECT_EQ(icons.GetByID("20")->Orientation, TReportOrientation::poLandscape);

    TZARQReportVariables vars;
    vars.GetByName("ABC") = 5;
    EXPECT_EQ(vars.GetByName("abc"), QVariant(5));
    EXPECT_EQ(vars.Count(), 1);
}

} // namespace
