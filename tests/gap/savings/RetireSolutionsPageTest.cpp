// The Retirement Solutions page as the adviser reaches it: the single teacher
// of the sample households stored as a client, the Gap Analysis opened on it,
// the page chosen on the Calculations page, its report printed to PDF.

#include "TeacherCalcPageFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/routines/TraceSwitch.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "ui/foundation/ChartDepth.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <qcustomplot.h>

namespace {

class RetireSolutionsPageTest : public TeacherCalcPageTest
{
protected:
    TfrmDBCalcSavingsAnalysis* OpenPage()
    {
        return OpenCalcPage<TfrmDBCalcSavingsAnalysis>(QStringLiteral("Retirement Solutions"));
    }
    static int BarCount(QCustomPlot* aChart)
    {
        int n = 0;
        for (int i = 0; i < aChart->plottableCount(); ++i)
            if (auto* bars = qobject_cast<QCPBars*>(aChart->plottable(i)))
                n += bars->dataCount();
        return n;
    }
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

// Each printed chart keeps every value it shows: under the flat tax the
// lump sum at retirement prints its pre-tax and its after-tax figure.
TEST_F(RetireSolutionsPageTest, ThePrintedRecordsCarryThePreTaxAndTheAfterTaxBars)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->BuildPrintCharts());
    const TRetirementScenario* lump = page->ReportModule().PrintingOptions().GetScenarios(cvLumpSum);
    ASSERT_NE(lump, nullptr);
    QList<double> atRetirement;
    for (int i = 0; i < lump->Scenarios.Count(); ++i)
        if (lump->Scenarios.Items(i).Descrip == QLatin1String("At Retirement"))
            atRetirement << lump->Scenarios.Items(i).MonthlySavings;
    EXPECT_EQ(atRetirement, (QList<double>{8960.15, 8064.12}));
}

// "View 3-D" is one of the page's kept settings and turns the chart's depth on and off.
TEST_F(RetireSolutionsPageTest, TheView3DBoxTurnsTheChartsDepthOnAndOff)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("lcbView3D"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("View 3-D"));
    // Every bar series takes the depth: a top and a side face beside its front.
    const auto barDepths = [page] {
        QList<int> depths;
        QCustomPlot& chart = *page->Chart();
        for (int i = 0; i < chart.plottableCount(); ++i) {
            auto* bars = qobject_cast<TDepthBars*>(chart.plottable(i));
            EXPECT_NE(bars, nullptr) << i;
            if (!bars)
                continue;
            depths << bars->Depth;
            for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it)
                EXPECT_EQ(bars->TopFace(it->key, it->value).isEmpty(), bars->Depth == 0);
        }
        return depths;
    };
    ASSERT_GT(page->Chart()->plottableCount(), 0);
    box->setChecked(true);
    EXPECT_TRUE(ChartView3D(*page->Chart()));
    EXPECT_EQ(barDepths(), QList<int>(page->Chart()->plottableCount(), ChartTotalDepth(*page->Chart())));
    EXPECT_GT(ChartTotalDepth(*page->Chart()), 0);
    // A redrawn chart keeps the depth.
    page->UpdateSavingsChart(false);
    EXPECT_TRUE(ChartView3D(*page->Chart()));
    EXPECT_EQ(barDepths(), QList<int>(page->Chart()->plottableCount(), ChartTotalDepth(*page->Chart())));
    box->setChecked(false);
    EXPECT_FALSE(ChartView3D(*page->Chart()));
    EXPECT_EQ(barDepths(), QList<int>(page->Chart()->plottableCount(), 0));
    // The chart's menu item is the same choice.
    ASSERT_NE(page->View3DAction(), nullptr);
    EXPECT_TRUE(page->Chart()->actions().contains(page->View3DAction()));
    page->View3DAction()->trigger();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(ChartView3D(*page->Chart()));
    box->setChecked(false);
    EXPECT_FALSE(page->View3DAction()->isChecked());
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
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    ASSERT_NE(OpenPage(), nullptr);
    const QString text = PrintToPdf({QStringLiteral("1670")}, QStringLiteral("gap-savings-solutions"));
    for (const char* expected : {"Savings Solutions", "Retirement planning is important.", "Additional Lump Sum",
                                 "Cost of Waiting Before Increasing Savings", "8,960", "8,064",
                                 "An additional lump sum may also be used"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

namespace {

// Keeps each value sent with the category it was sent under.
class TSolutionsTraceLogger final : public ITraceLogger
{
public:
    QString Category() const override { return FCategory; }
    void SetCategory(const QString& aCategory) override { FCategory = aCategory; }
    TTraceColor CategoryColor() const override { return 0; }
    void SetCategoryColor(TTraceColor) override {}
    void Send(const QString&) override {}
    void Send(const QString& aMsg, const QString& aValue) override { Sent << FCategory + u'|' + aMsg + u'|' + aValue; }
    void Send(const QString&, const QStringList&) override {}
    void EnterMethod(const QString&) override {}
    TTraceDestination Destination() const override { return {}; }
    void SetDestination(const TTraceDestination&) override {}
    QStringList Sent;

private:
    QString FCategory;
};

QString FootTitle(QCustomPlot& aChart)
{
    for (int i = 0; i < aChart.plotLayout()->elementCount(); ++i)
        if (auto* t = qobject_cast<QCPTextElement*>(aChart.plotLayout()->elementAt(i)))
            if (t->objectName() == QLatin1String("FootTitle"))
                return t->text();
    return {};
}

} // namespace

// The comparison's title stands under the bars with its line break as a blank.
TEST_F(RetireSolutionsPageTest, TheComparisonsTitleIsTheChartsFoot)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const auto& [kind, title] : {std::pair{cvInflation, "Required for Various Rates of Inflation"},
                                      std::pair{cvRetireAge, "Required for Various Retirement Ages"},
                                      std::pair{cvLumpSum, "Additional Lump Sum Needed at Various Times"}}) {
        page->SetActiveComparison(kind);
        page->UpdateSavingsChart(false);
        const QString foot = FootTitle(*page->Chart());
        EXPECT_TRUE(foot.endsWith(QLatin1String(title))) << foot.toStdString();
        EXPECT_FALSE(foot.contains(QLatin1String("<lf>")) || foot.contains(QLatin1String("<SavingsFreq>")))
            << foot.toStdString();
        EXPECT_TRUE(page->Chart()->yAxis->label().isEmpty());
    }
}

// Client and spouse retire on different dates: the note says the savings stop
// at the first retirement; the single teacher has no such note.
TEST_F(RetireSolutionsPageTest, TheAddSavingsNoteShowsWhenTheRetirementDatesDiffer)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page->AddSavingsNote()->isHidden());

    // The federal couple retire together: the spouse a year later.
    dmMaster().LoadFile(Client);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page->AddSavingsNote()->isHidden());
    TRetirePerson& spouse = Window->RetireCalcs().Spouse();
    spouse.SetRetireAgeInt(spouse.RetireAgeInt() + 1);
    ASSERT_FALSE(Window->RetireCalcs().SameRetireDate());
    page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page->AddSavingsNote()->isHidden());
    const QString text = page->AddSavingsNote()->text();
    EXPECT_TRUE(text.startsWith(QLatin1String("Additional Savings is "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String(" and Occurs Until the First Retirement."))) << text.toStdString();
}

// The one-chart report prints only where the pension settings allow it; a
// first property naming it is the report family itself.
TEST_F(RetireSolutionsPageTest, TheOneChartReportFollowsItsSetting)
{
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const bool saved = cfg.AllowSavingsSolutionsOneChartReport;
    const QStringList oneChart{QStringLiteral("Gap_SavingsAnalysis"), QStringLiteral("GAP_SAVINGSANALYSIS_ONECHART")};
    const struct
    {
        QStringList Properties;
        bool Allowed;
        bool Shown;
    } cases[] = {
        {oneChart, false, false},
        {oneChart, true, true},
        {{QStringLiteral("Gap_SavingsAnalysis"), QStringLiteral("gap_savingsanalysis_onechart")}, false, false},
        {{QStringLiteral("GAP_SAVINGSANALYSIS_ONECHART")}, false, true},
        {{QStringLiteral("Gap_SavingsAnalysis")}, false, true},
    };
    for (const auto& c : cases) {
        cfg.AllowSavingsSolutionsOneChartReport = c.Allowed;
        EXPECT_EQ(TfrmDBCalcSavingsAnalysis::ShowReport(c.Properties), c.Shown)
            << c.Properties.join(',').toStdString() << " allowed " << c.Allowed;
    }
    cfg.AllowSavingsSolutionsOneChartReport = saved;
}

// While tracing, each bar's value goes to the log under its own category,
// the pre-tax and then the after-tax value of a position.
TEST_F(RetireSolutionsPageTest, EachBarIsTracedUnderTheSavingsScenarioCategory)
{
    TfrmDBCalcSavingsAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Tracing makes its log folder: in a home of its own.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    auto owned = std::make_unique<TSolutionsTraceLogger>();
    TSolutionsTraceLogger* logger = owned.get();
    InstallTraceLogger(std::move(owned));
    Trace::SetTraceLoggingOn(true);
    page->SetActiveComparison(cvLumpSum);
    page->UpdateSavingsChart(false);
    const QStringList sent = logger->Sent;
    Trace::StopTraceLogging();
    InstallTraceLogger(nullptr);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    const QStringList bars = sent.filter(QStringLiteral("Saviings Scenario|aScenario|"));
    const TSavingsSolutionChart& chart = page->CurrentChart();
    ASSERT_TRUE(chart.TwoSeries);
    ASSERT_EQ(bars.size(), 2 * static_cast<int>(chart.Bars.size())) << sent.join('\n').toStdString();
    // Each value with its cents, the pre-tax one first; the currency sign is the machine's.
    const auto matches = [](const QString& aLine, const Currency& aValue) {
        const QString cents = QLocale(QLocale::English, QLocale::UnitedStates).toString(aValue.ToDouble(), 'f', 2);
        return aLine.startsWith(QLatin1String("Saviings Scenario|aScenario|cvLumpSum: ")) && aLine.endsWith(cents) &&
               aLine.size() - cents.size() - 39 <= 1;
    };
    for (std::size_t i = 0; i < chart.Bars.size(); ++i) {
        EXPECT_TRUE(matches(bars[static_cast<int>(2 * i)], chart.Bars[i].PreTax)) << bars[static_cast<int>(2 * i)].toStdString();
        EXPECT_TRUE(matches(bars[static_cast<int>(2 * i + 1)], chart.Bars[i].AfterTax))
            << bars[static_cast<int>(2 * i + 1)].toStdString();
    }
    EXPECT_NE(chart.Bars.front().PreTax, chart.Bars.front().AfterTax);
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
    if (auto* view3D = page->findChild<QCheckBox*>(QStringLiteral("lcbView3D"))) {
        view3D->setChecked(true);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/retire-solutions-3d.png")));
        view3D->setChecked(false);
    }
    page->BuildPrintCharts();
    const TRetirementScenarios& charts = page->ReportModule().PrintingOptions();
    if (charts.Count() > 0) {
        EXPECT_TRUE(charts.Items(0).Picture.save(dir + QStringLiteral("/retire-solutions-print.png")));
    }
}
