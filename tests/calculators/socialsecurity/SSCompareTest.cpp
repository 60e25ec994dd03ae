#include "SSWindowHost.h"

#include "calculators/socialsecurity/SSFormat.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPicture>
#include <QTableWidget>

#include <qcustomplot.h>

namespace {

class SSCompareTest : public SSWindowTest
{
protected:
    // A couple with the given picks (indexes of the generated list), on the compare tab.
    TfrmSSCalcCompare& Compare(std::initializer_list<int> aPicks)
    {
        StoreInputs();
        Open();
        auto& scenarios = RunScenarios();
        for (int i : aPicks)
            EXPECT_TRUE(scenarios.SetCompare(i, true));
        Body->Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcCompare::Class()));
        Spin(80);
        return Page<TfrmSSCalcCompare>();
    }
};

} // namespace

TEST_F(SSCompareTest, TheTabIsEnabledOnlyWithStoredScenariosAndNoRun)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    const int tab = TabOf(&TfrmSSCalcCompare::Class());
    EXPECT_FALSE(body.Tabs()->isTabEnabled(tab));
    auto& scenarios = RunScenarios();
    EXPECT_FALSE(body.Tabs()->isTabEnabled(tab)) << "nothing picked";
    scenarios.SetCompare(0, true);
    EXPECT_TRUE(body.Tabs()->isTabEnabled(tab));
    Page<TfrmSSClient>().findChild<QDoubleSpinBox*>(QStringLiteral("dbspnLifeExpectAge"))->setValue(88);
    emit Page<TfrmSSClient>().findChild<QDoubleSpinBox*>(QStringLiteral("dbspnLifeExpectAge"))->editingFinished();
    EXPECT_FALSE(body.Tabs()->isTabEnabled(tab)) << "an input change waits for the scenarios again";
}

TEST_F(SSCompareTest, ChartsDrawTheStoredScenarios)
{
    auto& page = Compare({0, 1, 2});
    const TSSScenarios& saved = Body->Calcs().SavedScenarios();
    ASSERT_EQ(saved.Count(), 3);
    page.SetChartType(sscdtCompareCashFlow);
    EXPECT_EQ(page.Chart()->graphCount(), 3);
    const QCPRange keys = page.Chart()->xAxis->range();
    EXPECT_GE(keys.upper, DateTime::YearOf(saved.IncomeEndDate())) << "the years run to the latest end";
    EXPECT_EQ(page.Chart()->yAxis->label(), "Average Monthly Income");

    page.SetChartType(sscdtCompareIncomeYears);
    EXPECT_EQ(page.Chart()->plottableCount(), 3);
    double lowest = 1e12, highest = 0;
    for (int i = 0; i < saved.Count(); ++i) {
        lowest = std::min(lowest, saved.Items(i).LifetimeIncome());
        highest = std::max(highest, saved.Items(i).LifetimeIncome());
    }
    EXPECT_DOUBLE_EQ(page.Chart()->yAxis->range().lower, 0.95 * lowest);
    EXPECT_DOUBLE_EQ(page.Chart()->yAxis->range().upper, highest);
    EXPECT_EQ(page.Chart()->yAxis->label(), "Total Lifetime Income");

    QPicture picture;
    EXPECT_FALSE(page.GetGraphic(QStringLiteral("dbimgOther"), QSize(400, 300), picture, &saved, 0));
    EXPECT_EQ(page.Chart()->plottableCount(), 3) << "an unknown picture leaves the screen chart";
    EXPECT_TRUE(page.GetGraphic(QStringLiteral("dbimgSSCompareCashFlow"), QSize(400, 300), picture, &saved, 0));
    EXPECT_GT(picture.size(), 0U);
    EXPECT_EQ(page.Chart()->plottableCount(), 3) << "the stored bar chart is back on screen";
}

TEST(SSCompareRules, AxisTitlesAndLineStyles)
{
    struct TCase
    {
        TSSCompareChartDisplayType Type;
        TSSCompareIncomeMethod Method;
        TSSLeftAxisType Vert;
        const char* Title;
    };
    const TCase cases[] = {
        {sscdtCompareIncomeYears, sscaNone, sslatAverage, "Total Lifetime Income"},
        {sscdtTotalTimeValue, sscaTimeValueMoney, sslatAverage, "Total Income in Today's Dollars"},
        {sscdtTotalTimeValue, sscaLumpSumInvestment, sslatAverage, "Equivalent Investment Today"},
        {sscdtAccumIncome, sscaNone, sslatAnnual, "Total Accumulated Income"},
        {sscdtCompareCashFlow, sscaNone, sslatAnnual, "Annual Income"},
        {sscdtCompareCashFlow, sscaNone, sslatAverage, "Average Monthly Income"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TfrmSSCalcCompare::LeftAxisTitle(c.Type, c.Method, c.Vert), QString::fromUtf8(c.Title));
    EXPECT_EQ(TfrmSSCalcCompare::SeriesPenStyle(3), Qt::DashDotLine);
    EXPECT_EQ(TfrmSSCalcCompare::SeriesPenStyle(8), Qt::DashDotLine);
    EXPECT_EQ(TfrmSSCalcCompare::SeriesPenStyle(5), Qt::SolidLine);
}

TEST_F(SSCompareTest, TheGridHasABandPerScenarioAndFollowsTheColumnSwitches)
{
    auto& page = Compare({0, 1});
    TframeScenarioCompare& grid = *page.CompareGrid();
    ASSERT_EQ(grid.Bands().size(), 2U);
    const TSSScenarios& saved = Body->Calcs().SavedScenarios();
    QTableWidget& table = *grid.Grid();
    const int years = DateTime::YearOf(saved.IncomeEndDate()) - DateTime::YearOf(saved.IncomeStartDate()) + 1;
    EXPECT_EQ(table.rowCount(), years);
    const int built = grid.BuildCount();

    page.SetGridOptions(false, false, false, false, false);
    EXPECT_EQ(grid.BuildCount(), built) << "column switches do not rebuild";
    for (const TScenarioBand& b : grid.Bands()) {
        EXPECT_FALSE(table.isColumnHidden(b.ClientCol)) << "with every income switch off the client column stays";
        EXPECT_TRUE(table.isColumnHidden(b.AccumCol));
        EXPECT_TRUE(table.isColumnHidden(b.TotalCol));
    }
    EXPECT_TRUE(table.isColumnHidden(TframeScenarioCompare::ClientAgeCol));
    page.SetGridOptions(false, true, true, true, true);
    for (const TScenarioBand& b : grid.Bands()) {
        EXPECT_FALSE(table.isColumnHidden(b.TotalCol)) << "a couple shows the total";
        EXPECT_FALSE(table.isColumnHidden(b.SpouseCol));
    }

    // A year without spouse income is an empty cell; the running total goes on.
    const TScenarioBand& band = grid.Bands()[0];
    const TSSScenario& first = saved.Items(0);
    double running = 0;
    bool sawEmpty = false;
    for (int r = 0; r < table.rowCount(); ++r) {
        const int year = table.item(r, TframeScenarioCompare::DateCol)->text().toInt();
        if (year < DateTime::YearOf(first.IncomeStartDate()) || year > DateTime::YearOf(first.IncomeEndDate()))
            continue;
        const double c = first.Client().Incomes().IncomeForYear(year), s = first.Spouse().Incomes().IncomeForYear(year);
        running += c + s;
        ASSERT_NE(table.item(r, band.AccumCol), nullptr);
        EXPECT_EQ(table.item(r, band.AccumCol)->text(), SSFormat::Money0(running)) << year;
        if (s == 0) {
            EXPECT_TRUE(table.item(r, band.SpouseCol)->text().isEmpty()) << year;
            sawEmpty = true;
        }
    }
    EXPECT_TRUE(sawEmpty || first.Spouse().Incomes().IncomeForYear(DateTime::YearOf(first.IncomeStartDate())) > 0);

    page.SetGridOptions(true, true, true, true, true);
    EXPECT_EQ(grid.BuildCount(), built + 1) << "the grid mode rebuilds";
    EXPECT_EQ(table.rowCount(), MonthDiff(FirstDayOfMonth(saved.IncomeStartDate()), saved.IncomeEndDate()) + 1);
}

TEST_F(SSCompareTest, SingleScenariosHideFromTheGridByTheStarAndStayHiddenOverARebuild)
{
    auto& page = Compare({0, 1, 2});
    TframeScenarioCompare& grid = *page.CompareGrid();
    ASSERT_EQ(grid.Bands().size(), 3U);
    QTableWidget& table = *grid.Grid();
    auto* note = page.findChild<QLabel*>(QStringLiteral("lblHideScenariosNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Click the star in the top left of the grid to hide or show specific scenarios.");
    ASSERT_NE(grid.BandsButton(), nullptr);
    EXPECT_EQ(grid.BandsButton()->text(), QString(QChar(0x2605)));

    const QList<QAction*> choices = grid.BandsMenu()->actions();
    ASSERT_EQ(choices.size(), 3);
    choices[1]->setChecked(false);
    const auto hidden = [&table](const TScenarioBand& aBand) {
        return table.isColumnHidden(aBand.ClientCol) && table.isColumnHidden(aBand.SpouseCol) && table.isColumnHidden(aBand.TotalCol)
               && table.isColumnHidden(aBand.AccumCol);
    };
    EXPECT_FALSE(hidden(grid.Bands()[0]));
    EXPECT_TRUE(hidden(grid.Bands()[1]));
    EXPECT_FALSE(hidden(grid.Bands()[2]));
    page.SetGridOptions(true, true, true, true, true);
    ASSERT_EQ(grid.Bands().size(), 3U);
    EXPECT_TRUE(hidden(grid.Bands()[1])) << "the monthly rebuild keeps the scenario hidden";
    EXPECT_FALSE(grid.BandsMenu()->actions()[1]->isChecked());
    grid.BandsMenu()->actions()[1]->setChecked(true);
    EXPECT_FALSE(hidden(grid.Bands()[1]));
}

TEST_F(SSCompareTest, AnAmpersandInAScenarioNameShowsAsTyped)
{
    auto& page = Compare({0, 1});
    TSSScenarios& saved = Body->Calcs().SavedScenarios();
    TSSGenScenarios& generated = Body->Calcs().GeneratedScenarios();
    for (int i = 0; i < generated.Count(); ++i)
        if (generated.Items(i).ID == saved.Items(0).ID)
            generated.Items(i).TagName = QStringLiteral("Pat &Sam at 67");
    saved.Items(0).TagName = QStringLiteral("Pat &Sam at 67");
    page.UpdateControls();
    // The titles follow on the page's own timer: a loaded machine takes longer.
    for (int waited = 0; waited < 10000 && (page.DescriptionTitles().isEmpty() ||
                                            page.DescriptionTitles()[0] != QStringLiteral("Pat &Sam at 67"));
         waited += 20)
        Spin(20);
    ASSERT_FALSE(page.DescriptionTitles().isEmpty());
    EXPECT_EQ(page.DescriptionTitles()[0], "Pat &Sam at 67") << page.DescriptionTitles().join('|').toStdString();
    auto* block = page.findChild<QGroupBox*>(QStringLiteral("lgScenario0"));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(QKeySequence::mnemonic(block->title()).isEmpty()) << "no Alt+S accelerator: " << block->title().toStdString();
    QAction* choice = page.CompareGrid()->BandsMenu()->actions().value(0);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(QKeySequence::mnemonic(choice->text()).isEmpty()) << choice->text().toStdString();
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("lgClientActions")), nullptr) << "a block per person";
}

TEST_F(SSCompareTest, HoveringALegendEntryTurnsItsLineOrangeUntilTheMouseLeaves)
{
    auto& page = Compare({0, 1, 2});
    page.SetChartType(sscdtCompareCashFlow);
    QCustomPlot& chart = *page.Chart();
    chart.resize(900, 500);
    chart.replot();
    ASSERT_EQ(chart.legend->itemCount(), 3);
    const QColor orange(255, 165, 0);
    const QColor second = chart.graph(1)->pen().color();
    const QColor third = chart.graph(2)->pen().color();
    ASSERT_NE(second, orange);

    page.HoverLegend(chart.legend->item(1)->rect().center());
    EXPECT_EQ(page.HighlightedEntry(), 1);
    EXPECT_EQ(chart.graph(1)->pen().color(), orange);
    page.HoverLegend(chart.legend->item(2)->rect().center());
    EXPECT_EQ(chart.graph(1)->pen().color(), second) << "moving on restores the last line";
    EXPECT_EQ(chart.graph(2)->pen().color(), orange);
    page.HoverLegend(QPointF(1, 1));
    EXPECT_EQ(page.HighlightedEntry(), -1);
    EXPECT_EQ(chart.graph(2)->pen().color(), third);

    page.SetChartType(sscdtCompareIncomeYears);
    chart.replot();
    if (chart.legend->itemCount() > 0)
        page.HoverLegend(chart.legend->item(0)->rect().center());
    EXPECT_EQ(page.HighlightedEntry(), -1) << "the lifetime income bars take no highlight";
}

TEST_F(SSCompareTest, OptionsComeBackAfterReopening)
{
    auto& page = Compare({0});
    page.SetGridOptions(true, true, true, false, false);
    page.SetChartType(sscdtAccumIncome);
    Body.reset();
    const TSocialSecurityCompareConfig& c = Settings().Compare();
    EXPECT_EQ(c.GridMode, gmMonthly);
    EXPECT_FALSE(c.ClientSpouseAges);
    EXPECT_EQ(c.ChartType, sscdtAccumIncome);
    TMemIniFile ini;
    Settings().SaveSettings(ini);
    TSetupSocialSecurity reread;
    reread.LoadSettings(ini);
    EXPECT_EQ(reread.Compare().GridMode, gmMonthly);
    EXPECT_EQ(reread.Compare().ChartType, sscdtAccumIncome);
}
