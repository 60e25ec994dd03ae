// The General Overview, Accounts at Retirement and Taxation reports of the
// federal couple printed through the print window from the Calculations
// page, with the couple's three brackets: the need of 7,000 a month is
// 84,000 a year, paid by the pension, Social Security and the TSP.

#include "../windows/GapPdfPrint.h"
#include "GapTaxScheduleFixture.h"

#include "gap/projection/AccountValuesAtRetirement.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/projection/GapPagePictures.h"
#include "gap/savings/DBCalcTaxation.h"
#include "gap/windows/FederalCalcs.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportGenerator.h"

#include <QTemporaryDir>

namespace {

class ProjectionPagesPrintTest : public GapTaxScheduleTest
{
protected:
    TframeFederalCalcs* OpenCalcs()
    {
        TfrmGapAnalysis& w = Open();
        SampleDollarNeed(w.RetireCalcs(), 7000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        return dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
    }
    QTemporaryDir Out;
};

} // namespace

TEST_F(ProjectionPagesPrintTest, PagesHandTheirPicturesToAPrintRun)
{
    TframeFederalCalcs* calcs = OpenCalcs();
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Taxation"));
    QApplication::processEvents();
    auto* tax = dynamic_cast<TframeTaxation*>(calcs->ActiveCalculator());
    ASSERT_NE(tax, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Accounts at Retirement"));
    QApplication::processEvents();
    TPipelineSet pipes;
    TReportHooks hooks;
    calcs->AddReportPipelines(pipes, hooks);
    const TDataPipeline* taxInfo = pipes.Find(QStringLiteral("plGapTaxInfo"));
    ASSERT_NE(taxInfo, nullptr);
    EXPECT_EQ(taxInfo->RecordCount(), 1);
    for (const char* name : {"TaxInfo_IncomeBracketYear", "TaxInfo_AddSavings_ByActType", "TaxInfo_NeedBracket"}) {
        const QVariant v = taxInfo->Value(0, QLatin1String(name));
        EXPECT_EQ(v.metaType().id(), QMetaType::QImage) << name;
        EXPECT_FALSE(v.value<QImage>().isNull()) << name;
    }
    EXPECT_TRUE(taxInfo->Value(0, QStringLiteral("TaxInfo_Comparison")).isNull());
    const TDataPipeline* accounts = pipes.Find(QStringLiteral("plGapAccountValues"));
    ASSERT_NE(accounts, nullptr);
    EXPECT_FALSE(accounts->Value(0, QStringLiteral("Gap_AccountValues")).value<QImage>().isNull());
}

TEST_F(ProjectionPagesPrintTest, TheOverviewAccountsAndTaxationPrintToPdf)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TframeFederalCalcs* calcs = OpenCalcs();
    ASSERT_NE(calcs, nullptr);
    ASSERT_TRUE(Window->PreparePrint());
    TPipelineSet pipes;
    TReportHooks hooks;
    calcs->AddReportPipelines(pipes, hooks);
    QStringList names;
    for (const TDataPipeline* p : pipes.All())
        names << p->Name();
    ASSERT_TRUE(names.contains(QStringLiteral("plGapGeneralValues"))) << names.join(',').toStdString();
    const QString text = GapPrintToPdf(*Window, {"2000", "2002", "2003"}, Out.filePath(QStringLiteral("pages.pdf"))).join('\n');
    for (const char* expected : {"General Overview", "Retirement Income Needed", "Sources of Income", "$7,000",
                                 "Accounts at Retirement", "Taxation"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}
