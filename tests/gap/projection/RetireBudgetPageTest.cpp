// The Retirement Budget page over the single teacher of the sample
// households with a budget in two categories: housing (a mortgage of 1,000
// a month, essential) for all 36 months and meals (groceries of 200 a
// month, important) ending with June 2028, so 2027 holds 1,200 a month,
// 2028 12,000 + 1,200 and 2029 housing alone. No inflation: the averages
// over the 36 months are 1,000 of housing and 18 x 200 / 36 = 100 of meals.

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../GapReportPages.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/projection/RetireBudget.h"
#include "gap/projection/RetireBudgetChartData.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"
#include "foundation/settings/ReportsSetup.h"
#include "reports/ReportCatalogue.h"
#include "ui/foundation/ColorRoutines.h"

#include <QPicture>
#include <QRadioButton>
#include <QSlider>
#include <cmath>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

class RetireBudgetPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterIncomeNeedModels();
        H = MakeSingleTeacher();
        TRetireSavingValues& values = H->Calcs->RetireValues();
        values.IncomeModels().SetIncomeMethod(ritnmBudget);
        TRetireBudgetItems& items = values.IncomeModels().BudgetMethod().Items();
        items.Add(rbpImportant, rbcMeals, Currency(200), QStringLiteral("Groceries"), rbdGroceries);
        TRetireBudgetItem& meals = items[0];
        meals.Duration.CustomEnd = true;
        meals.Duration.EndDate = SampleDate(2028, 6, 30);
        items.Add(rbpEssential, rbcHousing, Currency(1000), QStringLiteral("Mortgage"), rbdMortage);
        values.IncomeModels().Invalidate();
        values.Invalidate();
        Saved = Config().Get<TPensionConfig>().Budget().ChartType;
        SavedOption = Config().Get<TPensionConfig>().Budget().ValueOption;
        SavedDisplay = Config().Get<TPensionConfig>().Budget().DisplayValue;
    }
    void TearDown() override
    {
        TRetireBudgetSetup& b = Config().Get<TPensionConfig>().Budget();
        b.ChartType = Saved;
        b.ValueOption = SavedOption;
        b.DisplayValue = SavedDisplay;
    }
    TRetireCalcs& Calcs() { return *H->Calcs; }
    static QList<TColor> Palette() { return {0x0000FF, 0x00FF00, 0xFF0000}; }

    std::unique_ptr<TSampleHousehold> H;
    TRetireBudgetChartType Saved = rbctMultiYearBar;
    TRetireBudgetValueOption SavedOption = rbvoItemizeValue;
    TRetireBudgetDisplayValue SavedDisplay = rbdvAvgMonthly;
};

} // namespace

TEST_F(RetireBudgetPageTest, ShownOnlyForTheBudgetMethod)
{
    EXPECT_TRUE(TfrmRetireBudget::ClassInfo()->ShowPage(csClient, pasDisplay, Calcs()));
    Calcs().RetireValues().IncomeModels().SetIncomeMethod(ritnmPercent);
    EXPECT_FALSE(TfrmRetireBudget::ClassInfo()->ShowPage(csClient, pasDisplay, Calcs()));
}

TEST_F(RetireBudgetPageTest, CategoryBarsKeepAMissingYearAsANullPoint)
{
    TRetireBudgetChartBuilder b(Calcs(), Palette());
    const TRetireBudgetBarChart monthly = b.BuildBars(rbdvAvgMonthly, rbvoCategoryValue);
    EXPECT_EQ(monthly.Title, QStringLiteral("Retirement Budget by Year"));
    EXPECT_EQ(monthly.LeftTitle, QStringLiteral("Average Monthly Budget Need"));
    EXPECT_EQ(monthly.Years, (QStringList{"2027", "2028", "2029"}));
    // Essential housing before important meals; one series (one legend entry) each.
    ASSERT_EQ(monthly.Series.size(), 2u);
    EXPECT_EQ(monthly.Series[0].Title, QStringLiteral("Housing (Essential)"));
    EXPECT_EQ(monthly.Series[1].Title, QStringLiteral("Meals (Important)"));
    EXPECT_EQ(monthly.Series[0].Values, (std::vector<double>{1000, 1000, 1000}));
    EXPECT_DOUBLE_EQ(monthly.Series[1].Values[0], 200);
    EXPECT_DOUBLE_EQ(monthly.Series[1].Values[1], 100) << "six months of 200 over the year's twelve";
    EXPECT_TRUE(std::isnan(monthly.Series[1].Values[2])) << "no meals in 2029";

    const TRetireBudgetBarChart annual = b.BuildBars(rbdvAnnual, rbvoPriorityValue);
    EXPECT_EQ(annual.LeftTitle, QStringLiteral("Annual Budget Need"));
    ASSERT_EQ(annual.Series.size(), 2u);
    EXPECT_EQ(annual.Series[1].Title, QStringLiteral("Important"));
    EXPECT_DOUBLE_EQ(annual.Series[0].Values[1], 12000);
    EXPECT_DOUBLE_EQ(annual.Series[1].Values[1], 1200);
    EXPECT_TRUE(b.BuildBars(rbdvPercent, rbvoCategoryValue).Percent);

    // Items sorted by amount, largest first.
    const TRetireBudgetBarChart items = b.BuildBars(rbdvAvgMonthly, rbvoItemizeValue);
    ASSERT_EQ(items.Series.size(), 2u);
    EXPECT_EQ(items.Series[0].Title, QStringLiteral("Mortgage"));
    EXPECT_EQ(items.Series[1].Title, QStringLiteral("Groceries"));
}

TEST_F(RetireBudgetPageTest, PiesOfAllYearsAndOfOneYear)
{
    TRetireBudgetChartBuilder b(Calcs(), Palette());
    const TRetireBudgetPieChart all = b.BuildPie(rbctOnePie, rbdvAnnual, rbvoCategoryValue, 0);
    EXPECT_EQ(all.Title, QStringLiteral("Average Annual Expenses for Retirement"));
    EXPECT_EQ(all.SubTitle, QStringLiteral("Expenses by Category"));
    ASSERT_EQ(all.Slices.size(), 2u);
    // Twelve times the monthly averages.
    EXPECT_DOUBLE_EQ(all.Slices[0].Value, 12000);
    EXPECT_DOUBLE_EQ(all.Slices[1].Value, 1200);
    EXPECT_EQ(all.Slices[1].Mark, QStringLiteral("Meals (Important):\r$1,200"));

    // 2028 monthly: the year's 13,200 over its twelve months.
    const TRetireBudgetPieChart year = b.BuildPie(rbctAnnualPie, rbdvAvgMonthly, rbvoItemizeValue, 1);
    EXPECT_EQ(year.Title, QStringLiteral("Average Monthly Expense for 2028"));
    EXPECT_TRUE(year.SubTitle.isEmpty());
    ASSERT_EQ(year.Slices.size(), 2u);
    double total = 0;
    for (const TGapChartPoint& p : year.Slices)
        total += p.Value;
    EXPECT_DOUBLE_EQ(total, 1100);
    // A position past the last year is set back to it.
    const TRetireBudgetPieChart last = b.BuildPie(rbctAnnualPie, rbdvPercent, rbvoPriorityValue, 9);
    EXPECT_EQ(last.YearIndex, 2);
    EXPECT_EQ(last.Title, QStringLiteral("Average Percent of Expense for 2029"));
    EXPECT_TRUE(last.PercentLegend);
    ASSERT_EQ(last.Slices.size(), 1u);
    EXPECT_TRUE(BudgetPieMarkText(QStringLiteral("X"), 0.009).isEmpty());
}

TEST_F(RetireBudgetPageTest, PaletteColoursRepeatLightenedThenDarkened)
{
    // Seven categories at one priority from a palette of two.
    TRetireBudgetIncomeNeeds needs;
    const TRetireBudgetCategory cats[] = {rbcHousing, rbcMeals, rbcPersonal, rbcHealthCare, rbcTransport, rbcLeisure, rbcMisc};
    const TRetireBudgetDescrip items[] = {rbdMortage, rbdGroceries, rbdClothing, rbdHealthIns, rbdFuel, rbdVacation, rbdGifts};
    for (int i = 0; i < 7; ++i)
        needs.Add(rbpEssential, cats[i], Currency(100), QStringLiteral("x"), items[i]);
    const QList<TColor> palette{0x8090A0, 0x709070};
    TRetireBudgetColors colors;
    InitBudgetColors(needs, palette, colors);
    EXPECT_EQ(colors.Priorities.Count(), 1);
    ASSERT_EQ(colors.Categories.Count(), 7);
    EXPECT_EQ(colors.Categories.Color(rbpEssential, rbcHousing), palette[0]);
    EXPECT_EQ(colors.Categories.Color(rbpEssential, rbcMeals), palette[1]);
    EXPECT_GT(ColorBrightness(colors.Categories.Color(rbpEssential, rbcPersonal)), ColorBrightness(palette[0]));
    EXPECT_LT(ColorBrightness(colors.Categories.Color(rbpEssential, rbcTransport)), ColorBrightness(palette[0]));
    EXPECT_EQ(colors.Categories.Color(rbpEssential, rbcMisc), palette[0]) << "then the palette again";
    // A key without an entry is black.
    EXPECT_EQ(colors.Categories.Color(rbpImportant, rbcHousing), clBlack);
}

TEST_F(RetireBudgetPageTest, PageDrillsDownAndPrintsItsSixChartsLeavingTheScreen)
{
    TRetireBudgetSetup& setup = Config().Get<TPensionConfig>().Budget();
    setup.ChartType = rbctMultiYearBar;
    setup.ValueOption = rbvoCategoryValue;
    TfrmRetireBudget page(TfrmRetireBudget::ClassInfo(), nullptr, true, nullptr, Calcs());
    page.resize(900, 600);
    page.UpdateDisplay(pasDisplay);
    EXPECT_EQ(page.Chart()->plottableCount(), 2);
    EXPECT_FALSE(page.PieYear()->isVisibleTo(&page));

    // A click on 2028's bar shows that year's pie.
    page.BarClicked(1);
    EXPECT_EQ(setup.ChartType, rbctAnnualPie);
    EXPECT_TRUE(page.ChartTypeButton(rbctAnnualPie)->isChecked());
    EXPECT_EQ(page.PieYear()->value(), 1);
    EXPECT_EQ(page.PieValues().Title, QStringLiteral("Average Monthly Expense for 2028"));

    QPicture picture;
    EXPECT_TRUE(page.GetReportGraphic(QStringLiteral("budgetpiecategories"), QSize(600, 400), picture));
    EXPECT_GT(picture.size(), 0u);
    // The screen is the single-year pie again, its year kept.
    EXPECT_EQ(setup.ChartType, rbctAnnualPie);
    EXPECT_EQ(setup.ValueOption, rbvoCategoryValue);
    EXPECT_EQ(page.PieValues().Title, QStringLiteral("Average Monthly Expense for 2028"));
    for (const char* name : {"BudgetBarItems", "BudgetPieItems", "BudgetBarCategories", "BudgetBarPriorities",
                             "BudgetPiePriorities"})
        EXPECT_TRUE(page.GetReportGraphic(QLatin1String(name), QSize(600, 400), picture)) << name;
    EXPECT_FALSE(page.GetReportGraphic(QStringLiteral("RetireBudget"), QSize(600, 400), picture));

    // The option buttons store the settings.
    page.ChartTypeButton(rbctMultiYearBar)->setChecked(true);
    page.ValueOptionButton(rbvoPriorityValue)->setChecked(true);
    EXPECT_EQ(setup.ChartType, rbctMultiYearBar);
    EXPECT_EQ(setup.ValueOption, rbvoPriorityValue);
    EXPECT_EQ(page.BarValues().Series.size(), 2u);
}

TEST_F(RetireBudgetPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TRetireBudgetSetup& setup = Config().Get<TPensionConfig>().Budget();
    setup.ChartType = rbctMultiYearBar;
    setup.ValueOption = rbvoItemizeValue;
    TfrmRetireBudget page(TfrmRetireBudget::ClassInfo(), nullptr, true, nullptr, Calcs());
    page.resize(1100, 700);
    page.show();
    const auto settle = [] {
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    };
    page.UpdateDisplay(pasDisplay);
    settle();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/budget-bars-items.png")));
    page.ValueOptionButton(rbvoCategoryValue)->setChecked(true);
    page.DisplayValueButton(rbdvPercent)->setChecked(true);
    settle();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/budget-bars-percent.png")));
    page.DisplayValueButton(rbdvAnnual)->setChecked(true);
    page.ChartTypeButton(rbctOnePie)->setChecked(true);
    settle();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/budget-pie-all.png")));
    page.BarClicked(1);
    settle();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/budget-pie-year.png")));
}

TEST_F(RetireBudgetPageTest, TheSixChartsPrintTwoAPage)
{
    TfrmRetireBudget page(TfrmRetireBudget::ClassInfo(), nullptr, true, nullptr, Calcs());
    page.resize(900, 600);
    page.UpdateDisplay(pasDisplay);
    TPipelineSet pipes;
    TReportHooks hooks;
    page.AddReportPipelines(pipes, hooks);
    ASSERT_NE(TReportTemplatesDB::BuiltIn().Row(2065), nullptr);
    const TPageArchive archive = GapReportPages(2065, pipes, hooks);
    ASSERT_EQ(archive.Pages.size(), 3);
    QStringList titles;
    for (const TArchivePage& p : archive.Pages) {
        int images = 0;
        for (const TArchiveItem& item : p.Items) {
            images += item.Kind == TArchiveItemKind::Image && !item.Image.isNull() ? 1 : 0;
            if (item.Kind == TArchiveItemKind::Text && item.Text.contains(QLatin1String("Expenses")))
                titles << item.Text;
        }
        EXPECT_EQ(images, 2);
    }
    EXPECT_EQ(titles, (QStringList{"Expenses by Item", "Average Expenses by Item", "Expenses by Category",
                                   "Average Expenses by Category", "Expenses by Priority", "Average Expenses by Priority"}));
}
