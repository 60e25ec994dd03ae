// The Retirement Solutions page as the adviser reaches it: the single teacher
// of the sample households stored as a client, the Gap Analysis opened on it,
// the page chosen on the Calculations page, its report printed to PDF.

#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "gap/windows/FederalCalcs.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <qcustomplot.h>

namespace {

class RetireSolutionsPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Teacher = AddClient("Reed", "Tess", "");
        StoreSingleTeacher(DBAccess(), Teacher);
        dmMaster().LoadFile(Teacher);
    }
    TfrmDBCalcSavingsAnalysis* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        // The window does not load a stored need model yet: the teacher's
        // 5,000 a month is entered as the need page would.
        SampleDollarNeed(w.RetireCalcs(), 5000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("Retirement Solutions"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBCalcSavingsAnalysis*>(calcs->ActiveCalculator());
    }
    static int BarCount(QCustomPlot* aChart)
    {
        int n = 0;
        for (int i = 0; i < aChart->plottableCount(); ++i)
            if (auto* bars = qobject_cast<QCPBars*>(aChart->plottable(i)))
                n += bars->dataCount();
        return n;
    }
    // The chosen reports printed through the print window to one PDF; its text.
    QString PrintToPdf(const QStringList& aIDs, const QString& aName)
    {
        TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
        TfrmZARQPrint print(nullptr, catalogue, nullptr);
        QStringList errors;
        print.Prompts.Error = [&errors](const QString& aText, const QString& aCaption) { errors << aCaption + ": " + aText; };
        print.Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
        const QString file = Out.filePath(aName + QStringLiteral(".pdf"));
        print.Prompts.SavePDFFileName = [&file](const QString&, const QString&) { return file; };
        print.OnGetActivePrintable = [this] { return Window.get(); };
        print.OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
            AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
        };
        print.Reports().Clear();
        Window->GetReportInfo(print.Reports());
        print.PrepareDisplay();
        for (const QString& id : aIDs) {
            QTreeWidgetItem* row = print.FindNodeByReportID(id);
            EXPECT_NE(row, nullptr) << id.toStdString();
            if (row && !print.IsNodeSelected(row))
                print.ClickRow(row);
        }
        print.UpdateSelectedOutput(trooPDF);
        print.btnPrintClick();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(file, QDir(shots).filePath(aName + QStringLiteral(".pdf")));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    int Teacher = 0;
    QTemporaryDir Out;
};

} // namespace

TEST_F(RetireSolutionsPageTest, TheTeachersComparisonsOnTheCalculationsPage)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The teacher retires in two weeks: saving can only start today.
    page->SetActiveComparison(cvWaiting);
    page->UpdateSavingsChart(false);
    ASSERT_EQ(page->CurrentChart().Bars.size(), 1u);
    EXPECT_EQ(page->CurrentChart().Bars[0].Label, QStringLiteral("Start Today"));
    // Pre-tax and after-tax bars under the flat tax.
    EXPECT_EQ(BarCount(page->Chart()), 2);

    const QList<TRetireSavingsSolution> offered = page->ComparisonItems();
    EXPECT_TRUE(offered.contains(cvLumpSum));
    EXPECT_FALSE(offered.contains(cvDCAccumROR));
    page->SetActiveComparison(cvLumpSum);
    page->UpdateSavingsChart(false);
    const TSavingsSolutionBar& atRetirement = page->CurrentChart().Bars.back();
    EXPECT_EQ(atRetirement.Label, QStringLiteral("At Retirement"));
    EXPECT_EQ(atRetirement.PreTax, Currency(8960.15));
    EXPECT_EQ(atRetirement.AfterTax, Currency(8064.12));
    EXPECT_EQ(Window->RetireCalcs().RetireValues().SavingsNeededPreTax(), Currency(8960.15));
}

TEST_F(RetireSolutionsPageTest, AClickedBarChangesTheAnalysisAndTellsTheHost)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    int told = 0;
    const auto host = page->OnCalcValueChanged;
    page->OnCalcValueChanged = [&](TfrmDBCalcBaseFrame* aSender) {
        ++told;
        if (host)
            host(aSender);
    };
    page->SetActiveComparison(cvInflation);
    page->UpdateSavingsChart(false);
    ASSERT_EQ(page->CurrentChart().Bars.size(), 5u);
    page->SavingsBarClick(3);
    EXPECT_EQ(told, 1);
    EXPECT_DOUBLE_EQ(Window->RetireCalcs().PreRetireInflation(), 1.5);
    // The lump sum is only shown.
    page->SetActiveComparison(cvLumpSum);
    page->UpdateSavingsChart(false);
    page->SavingsBarClick(0);
    EXPECT_EQ(told, 1);
}

TEST_F(RetireSolutionsPageTest, ThePrintMakesOneChartPerChosenComparisonInPrintOrder)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->PrintCheckBox(cvInflation)->setChecked(false);
    ASSERT_TRUE(page->BuildPrintCharts());
    TRetirementScenarios& charts = page->ReportModule().PrintingOptions();
    QList<TRetireSavingsSolution> kinds;
    for (int i = 0; i < charts.Count(); ++i)
        kinds << charts.Items(i).Scenario;
    EXPECT_FALSE(kinds.contains(cvInflation));
    ASSERT_GE(kinds.size(), 3);
    EXPECT_EQ(kinds.first(), cvRetireAge);
    EXPECT_LT(kinds.indexOf(cvWaiting), kinds.indexOf(cvLumpSum));
    for (int i = 0; i < charts.Count(); ++i)
        EXPECT_FALSE(charts.Items(i).Picture.isNull()) << i;
    page->PrintCheckBox(cvInflation)->setChecked(true);
    // A cancelled print stops at once.
    EXPECT_FALSE(page->BuildPrintCharts([] { return true; }));
    EXPECT_EQ(charts.Count(), 0);
}

// "Max Options" below the plan's visible options leaves the options chart out; 0 always prints it.
TEST_F(RetireSolutionsPageTest, MaxOptionsLeavesACrowdedOptionsChartOut)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const auto printsOptions = [page] {
        page->BuildPrintCharts();
        return page->ReportModule().PrintingOptions().GetScenarios(cvDBOption) != nullptr;
    };
    page->DBMaxOptions()->setValue(0);
    EXPECT_TRUE(printsOptions());
    page->DBMaxOptions()->setValue(1);
    EXPECT_FALSE(printsOptions());
}

// The federal couple: the household's comparisons print once, in the client's pass.
TEST_F(RetireSolutionsPageTest, TheCouplesHouseholdComparisonsPrintOnlyForTheClient)
{
    dmMaster().LoadFile(Client);
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Window->RetireCalcs().HasSpouse());
    ASSERT_TRUE(page->BuildPrintCharts());
    const TRetirementScenarios& charts = page->ReportModule().PrintingOptions();
    int spouseCharts = 0;
    for (int i = 0; i < charts.Count(); ++i) {
        if (charts.Items(i).CS != csSpouse)
            continue;
        ++spouseCharts;
        EXPECT_FALSE(TfrmDBCalcSavingsAnalysis::HouseholdKinds().Contains(charts.Items(i).Scenario))
            << charts.Items(i).Title.toStdString();
    }
    EXPECT_GT(spouseCharts, 0);
    EXPECT_NE(charts.GetScenarios(cvInflation), nullptr);
    EXPECT_TRUE(page->ReportModule().PageHeader().endsWith(
        QLatin1String("Additional savings occurs until the first retirement.")));
}

TEST_F(RetireSolutionsPageTest, TheReportPrintsThroughThePrintWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    ASSERT_NE(OpenPage(), nullptr);
    const QString text = PrintToPdf({QStringLiteral("1670")}, QStringLiteral("gap-savings-solutions"));
    for (const char* expected : {"Savings Solutions", "Retirement planning is important.", "Additional Lump Sum",
                                 "Cost of Waiting Before Increasing Savings", "8,960", "8,064",
                                 "An additional lump sum may also be used"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

// Pictures of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(RetireSolutionsPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    for (TRetireSavingsSolution k : {cvLumpSum, cvRetireAge, cvInflation}) {
        page->SetActiveComparison(k);
        page->UpdateSavingsChart(false);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/retire-solutions-%1.png").arg(static_cast<int>(k))));
    }
    page->BuildPrintCharts();
    const TRetirementScenarios& charts = page->ReportModule().PrintingOptions();
    if (charts.Count() > 0)
        EXPECT_TRUE(charts.Items(0).Picture.save(dir + QStringLiteral("/retire-solutions-print.png")));
}
