#include "PrintTestSupport.h"

#include "reports/CombinedReport.h"
#include "reports/print/PrintPipelines.h"

namespace {

TCalculatorReport CombinedEntry(const QString& aID, const QString& aCaption, bool aStandalone,
                                TZARQReportSource aSource = TZARQReportSource::trsDBReport)
{
    TCalculatorReport r;
    r.SetValues(aID, {}, aCaption, {}, 0, false, aStandalone, {}, aSource, true, false, false, {}, false,
                TReportOrientation::poPortrait, true);
    return r;
}

class CombinedReportTest : public PrintWindowTest
{
protected:
    TPageArchive Generate(const TCombinedReportRequest& aRequest, QStringList* aJobs = nullptr)
    {
        TPipelineSet pipelines;
        TReportHooks hooks;
        FPrint->OnGetPipelines(pipelines, hooks);
        pipelines.Add(FCatalogue->ReportCoverPipeline());
        TCombinedReportBuilder builder(*FCatalogue, Settings().ReportDefs.ActiveDef());
        TPageArchive archive = builder.Generate(aRequest, pipelines, hooks);
        if (aJobs)
            *aJobs = builder.Jobs();
        return archive;
    }
};

} // namespace

TEST_F(CombinedReportTest, StandaloneReportPrintsFirstAsItsOwnJob)
{
    TCombinedReportRequest request;
    request.Name = QStringLiteral("Run");
    request.IncludeTableOfContents = true;
    request.Reports = {{CombinedEntry("9001", "Retirement Summary", false), QStringLiteral("Overview"), {}},
                       {CombinedEntry("9002", "Income Detail", true), QStringLiteral("Overview"), {}},
                       {CombinedEntry("9003", "Option Single Life", false), QStringLiteral("Options"), {}}};
    QStringList jobs;
    const TPageArchive archive = Generate(request, &jobs);
    EXPECT_EQ(jobs, (QStringList{"9002", "Combined"}));
    ASSERT_EQ(archive.PageCount(), 4);
    EXPECT_TRUE(archive.Pages[0].Texts().contains("Report R9002"));
    EXPECT_TRUE(archive.Pages[1].Texts().join(' ').contains("Table of Contents"));
    EXPECT_TRUE(archive.Pages[2].Texts().contains("Report R9001"));
    EXPECT_TRUE(archive.Pages[3].Texts().contains("Report R9003"));
    // The contents list the combined report's reports, at their pages in the run.
    ASSERT_EQ(archive.Contents.size(), 2);
    EXPECT_EQ(archive.Contents[0].Caption, "Retirement Summary");
    EXPECT_EQ(archive.Contents[0].Category, "Overview");
    EXPECT_EQ(archive.Contents[0].Page, 3);
    EXPECT_EQ(archive.Contents[1].Page, 4);
}

TEST_F(CombinedReportTest, OrientationFromPrinterSettingsUnlessFixed)
{
    TCombinedReportRequest request;
    TCalculatorReport fixed = CombinedEntry("9002", "Income Detail", false);
    fixed.FixedOrientation = true;
    request.Reports = {{CombinedEntry("9001", "Retirement Summary", false), {}, TReportOrientation::poLandscape},
                       {fixed, {}, TReportOrientation::poPortrait}};
    const TPageArchive archive = Generate(request);
    ASSERT_EQ(archive.PageCount(), 2);
    EXPECT_GT(archive.Pages[0].PaperSize.width(), archive.Pages[0].PaperSize.height());
    EXPECT_GT(archive.Pages[1].PaperSize.width(), archive.Pages[1].PaperSize.height()) << "a fixed report keeps its own";
}

TEST_F(CombinedReportTest, OtherSourcesAreRefused)
{
    TCombinedReportRequest request;
    request.Reports = {{CombinedEntry("9001", "Summary", false, TZARQReportSource::trsCalculatorReport), {}, {}}};
    try {
        Generate(request);
        ADD_FAILURE() << "a calculator source cannot be loaded";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), "Report type not supported");
    }
}

TEST_F(CombinedReportTest, ReportsNamingAParentPrintInsideItsBand)
{
    TCombinedReportRequest request;
    TCalculatorReport first = CombinedEntry("9001", "Retirement Summary", false);
    TCalculatorReport second = CombinedEntry("9003", "Option Single Life", false);
    first.ParentReportID = second.ParentReportID = QStringLiteral("9101");
    TCalculatorReport orphan = CombinedEntry("9004", "Option Joint Life", false);
    orphan.ParentReportID = QStringLiteral("8888");   // no such template: a section of its own
    request.Reports = {{first, {}, {}}, {second, {}, {}}, {orphan, {}, {}}};
    const TPageArchive archive = Generate(request);
    QStringList texts;
    for (const auto& page : archive.Pages)
        texts += page.Texts();
    const QString all = texts.join(QLatin1Char('|'));
    const auto parent = all.indexOf(QLatin1String("Report R9101"));
    ASSERT_GE(parent, 0) << all.toStdString();
    EXPECT_EQ(all.count(QLatin1String("Report R9101")), 1) << "one band for both reports naming the parent";
    EXPECT_LT(parent, all.indexOf(QLatin1String("Report R9001")));
    EXPECT_LT(all.indexOf(QLatin1String("Report R9001")), all.indexOf(QLatin1String("Report R9003")));
    EXPECT_GE(all.indexOf(QLatin1String("Report R9004")), 0);
    // The parent frames its reports and is not listed in the contents itself.
    for (const TTocEntry& e : archive.Contents)
        EXPECT_NE(e.Caption, QStringLiteral("Report R9101"));
}
