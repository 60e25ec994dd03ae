// The Taxation page and its sub-frames on the federal couple of the sample
// households with its three brackets (12 % to 20,000, 22 % to 50,000, 32 %
// above): each year 2027 to 2029 the need of 7,000 a month after tax is
// 113,235.29 before tax (20,000 + 30,000 + 43,000 / 0.68); the TSP pays
// 35,094.12 of it and the household's taxes are 26,694.12.

#include "../projection/GapTaxScheduleFixture.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/results/RetireResultTables.h"
#include "gap/savings/DBCalcTaxation.h"
#include "gap/savings/RetireTaxCompare.h"
#include "gap/savings/RetireTaxFrames.h"
#include "gap/windows/FederalCalcs.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"

#include <QCheckBox>
#include <QPicture>
#include <QTreeWidget>
#include <cmath>
#include <qcustomplot.h>

namespace {

class TaxationPageTest : public GapTaxScheduleTest
{
protected:
    TframeTaxation* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        SampleDollarNeed(w.RetireCalcs(), 7000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("Taxation"));
        QApplication::processEvents();
        return dynamic_cast<TframeTaxation*>(calcs->ActiveCalculator());
    }
    template <class TFrame>
    static TFrame* Frame(TframeTaxation& aPage)
    {
        for (TframeBaseRetireTaxation* f : aPage.TaxFrames())
            if (auto* t = dynamic_cast<TFrame*>(f))
                return t;
        return nullptr;
    }
    static double Sum(const TTaxChartSeries& aSeries, std::size_t aIndex)
    {
        return aIndex < aSeries.Values.size() && !std::isnan(aSeries.Values[aIndex]) ? aSeries.Values[aIndex] : 0;
    }
};

// A frame class of the registry's tests.
TframeBaseRetireTaxationClassInfo TPTClass(int aOrder)
{
    TframeBaseRetireTaxationClassInfo c;
    c.ClassName = QStringLiteral("T%1").arg(aOrder);
    c.SortOrder = aOrder;
    return c;
}

} // namespace

TEST(TaxationFrameRegistryTest, SortedBySortOrderWhateverTheRegistrationOrder)
{
    const TframeBaseRetireTaxationClassInfo a = TPTClass(300), b = TPTClass(50), c = TPTClass(120);
    TframeBaseRetireTaxationClassList list;
    for (const TframeBaseRetireTaxationClassInfo* k : {&a, &b, &c})
        list.Add(k);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->SortOrder, 50);
    EXPECT_EQ(list.Items(1)->SortOrder, 120);
    EXPECT_EQ(list.Items(2)->SortOrder, 300);
    // The program's nine sub-frames, the comparison last.
    RegisterTaxationPage();
    RegisterTaxationPage();
    ASSERT_EQ(TaxationFrameClasses().Count(), 9);
    EXPECT_EQ(TaxationFrameClasses().Items(0)->SortOrder, 50);
    EXPECT_EQ(TaxationFrameClasses().Items(8)->ClassName, QStringLiteral("TframeTaxMethodComparison"));
}

TEST(TaxationChartTextsTest, BracketCaptionsAndMarks)
{
    EXPECT_EQ(TaxBracketCaption(22.5), QStringLiteral("22.5%"));
    EXPECT_EQ(TaxBracketCaption(24.00), QStringLiteral("24%"));
    EXPECT_EQ(TaxBracketCaption(12.3456, 4), QStringLiteral("12.3456%"));
    EXPECT_TRUE(AddSavingsMarkText(0.49).isEmpty());
    EXPECT_EQ(AddSavingsMarkText(1234.4), QStringLiteral("$1,234"));
}

TEST(TaxMethodDataSourceTest, ABracketOnlyTheTraditionalMethodHas)
{
    TRetireTaxDataSource ds;
    ds.FTraditional.FShortfallBrackets.Add(22, Currency(1000));
    ds.FTraditional.FShortfallBrackets.Add(32, Currency(500));
    ds.FProposed.FShortfallBrackets.Add(22, Currency(300));
    ds.FTraditional.FIncomeTaxTiers.Add(12, 12, Currency(8800), Currency(1200));
    ds.FProposed.FIncomeTaxTiers.Add(12, 12, Currency(8000), Currency(1000));
    ds.FProposed.FIncomeTaxTiers.Add(22, 22, Currency(7800), Currency(2200));
    ds.UpdateTierList();
    EXPECT_EQ(ds.FIncomeTaxTiers, (std::vector<double>{12, 22})) << "a shared rate once";
    EXPECT_EQ(ds.FShortfallBrackets, (std::vector<double>{22, 32}));
    const int t = 2, s = 2;
    // The 32 % shortfall row: the traditional 500, the proposed 0.
    EXPECT_EQ(ds.GetValue(0, 12 + 2 * t + 1).value<Currency>(), Currency(500));
    EXPECT_EQ(ds.GetValue(1, 12 + 2 * t + 1).toInt(), 0);
    // "Total Shortfall": each method's own.
    EXPECT_EQ(ds.GetValue(0, 12 + 2 * t + s).value<Currency>(), Currency(1500));
    EXPECT_EQ(ds.GetValue(1, 12 + 2 * t + s).value<Currency>(), Currency(300));
    EXPECT_EQ(ds.GetValue(1, 12 + t + 1).toDouble(), 2200.0) << "taxes at 22 %";
    EXPECT_EQ(ds.GetValue(0, 0).toString(), QStringLiteral("Traditional"));
    EXPECT_TRUE(ds.GetValue(1, 13 + 2 * t + s + t).isNull());
}

TEST_F(TaxationPageTest, NavigationGroupsTheSubFramesAndShowsTheFirst)
{
    TframeTaxation* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NavigationCaptions(),
              (QStringList{"Need", "  Income Needed by Tax Bracket & Year", "  Retirement Income Needed by Tax Bracket",
                           "Income", "  Income & Taxation by Year", "  Retirement Income vs Taxation",
                           "  Account Taxation", "Shortfall", "  Shortfall By Bracket by Year", "  Shortfall by Bracket",
                           "Overview", "  Additional Savings", "  Comparison"}));
    ASSERT_NE(page->ActiveFrame(), nullptr);
    EXPECT_EQ(page->ActiveFrame()->FrameClass()->SortOrder, 50);
    // Every item has its 128-pixel picture.
    QTreeWidgetItem* first = page->Navigation()->topLevelItem(0)->child(0);
    EXPECT_FALSE(first->icon(0).isNull());
    EXPECT_EQ(page->Navigation()->iconSize(), QSize(128, 128));
    // The user's choice stays through later updates.
    auto* shortfall = Frame<TframeShortfallByBracket>(*page);
    page->ShowFrame(shortfall);
    page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(page->ActiveFrame(), shortfall);
}

TEST_F(TaxationPageTest, TheCouplesYearsByBracketAndTheirTaxes)
{
    TframeTaxation* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TAnnualTaxationItems& years = Window->RetireCalcs().RetireValues().AnnualTaxationItems();
    // The retirement month's year, then the three years of income.
    ASSERT_EQ(years.Count(), 4);
    EXPECT_EQ(years[0].Year(), 2026);
    const TTaxChart& need = Frame<TframeTaxYearlyTaxBrackets>(*page)->ChartValues();
    EXPECT_EQ(need.Labels, (QStringList{"2026", "2027", "2028", "2029"}));
    ASSERT_EQ(need.Series.size(), 3u);
    EXPECT_EQ(need.Series[0].Title, QStringLiteral("12%"));
    EXPECT_EQ(need.Series[1].Title, QStringLiteral("22%"));
    EXPECT_EQ(need.Series[2].Title, QStringLiteral("32%"));
    for (std::size_t y = 1; y < 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(years[int(y)].PreTaxNeed().ToDouble(), 113235.29, 1.0);
        EXPECT_NEAR(Sum(need.Series[0], y) + Sum(need.Series[1], y) + Sum(need.Series[2], y), 113235.29, 3.0);
    }
    const TTaxChart& byYear = Frame<TframeIncomeVsTaxationbyYear>(*page)->ChartValues();
    ASSERT_EQ(byYear.Series.size(), 2u);
    for (std::size_t y = 1; y < 4; ++y)
        EXPECT_NEAR(byYear.Series[1].Values[y], 26694.12, 1.0) << y;
    // No shortfall: nothing in any bracket.
    for (const TTaxChartSeries& s : Frame<TframeTaxYearlyShortfall>(*page)->ChartValues().Series)
        for (std::size_t y = 0; y < s.Values.size(); ++y)
            EXPECT_EQ(Sum(s, y), 0.0) << s.Title.toStdString() << " " << y;
    for (const TGapChartPoint& p : Frame<TframeShortfallByBracket>(*page)->ChartValues().Slices)
        EXPECT_EQ(p.Value, 0.0) << p.Label.toStdString();
    const TTaxChart& pie = Frame<TframeIncomevsTaxation>(*page)->ChartValues();
    ASSERT_EQ(pie.Slices.size(), 2u);
    // The whole list's taxes: the three years' and the retirement year's, salary included.
    double taxes = 0;
    for (std::size_t y = 0; y < 4; ++y)
        taxes += Sum(byYear.Series[1], y);
    EXPECT_NEAR(pie.Slices[1].Value, taxes, 0.01);
    EXPECT_TRUE(pie.Slices[1].Mark.startsWith(QStringLiteral("Taxation\n$"))) << pie.Slices[1].Mark.toStdString();
    EXPECT_TRUE(pie.Slices[1].Mark.endsWith(QLatin1Char('%')));
    // The TSP is drawn in the brackets it fills.
    const TTaxChart& acts = Frame<TframeTaxByAct>(*page)->ChartValues();
    EXPECT_FALSE(acts.Series.empty());
    EXPECT_TRUE(acts.Labels.join(QLatin1Char('|')).contains(QStringLiteral("Federal Savings Plan")));
}

TEST_F(TaxationPageTest, AdditionalSavingsViewsAndTheirReportPictures)
{
    TframeTaxation* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* savings = Frame<TframeTaxAddSavingsByTaxBracket>(*page);
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(savings->DisplayMode(), asvByTaxBracket);
    TRetireIncomeDollarModel& dollar = Window->RetireCalcs().RetireValues().IncomeModels().DollarModel();
    for (const auto& [rate, text] : {std::pair{22.5, "a 22.5% current"}, std::pair{24.0, "a 24% current"}}) {
        dollar.SetMarginalTaxBracket(rate);
        const TTaxChart chart = BuildAddSavingsChart(Window->RetireCalcs(), asvByAccountType);
        EXPECT_TRUE(chart.SubTitle.contains(QLatin1String(text))) << chart.SubTitle.toStdString();
        // Three positions, all 0 without a shortfall.
        EXPECT_EQ(chart.Labels.size(), 3);
        EXPECT_EQ(chart.Series[0].Values[0], 0.0);
        EXPECT_TRUE(std::isnan(chart.Series[0].Values[2]));
    }
    // The picture of the other view leaves the screen's.
    QPicture picture;
    EXPECT_TRUE(page->GetReportGraphic(QStringLiteral("TaxInfo_AddSavings_ByActType"), QSize(600, 400), picture));
    EXPECT_GT(picture.size(), 0u);
    EXPECT_EQ(savings->DisplayMode(), asvByTaxBracket);
    EXPECT_EQ(savings->ChartValues().Title, QStringLiteral("Additional Savings Needed by Tax Bracket"));
    EXPECT_TRUE(savings->ByBracketButton()->isChecked());
    // Marks only when asked, none under 0.5.
    savings->ShowMarks()->setChecked(true);
    int marks = 0;
    for (int i = 0; i < savings->Chart()->itemCount(); ++i)
        marks += savings->Chart()->item(i)->objectName() == QLatin1String("Mark") ? 1 : 0;
    EXPECT_EQ(marks, 0) << "no shortfall, no savings";

    for (const char* name : {"TaxInfo_NeedBracket", "taxinfo_incomebracketyear", "TaxInfo_AccountTaxBracket",
                             "TaxInfo_AddSavings", "TaxInfo_AddSavings_ByBracket"})
        EXPECT_TRUE(page->GetReportGraphic(QLatin1String(name), QSize(500, 300), picture)) << name;
    for (const char* name : {"TaxInfo", "TaxInfo_Comparison", "TaxInfo_Nothing", "Gap_AvgValues"})
        EXPECT_FALSE(page->GetReportGraphic(QLatin1String(name), QSize(500, 300), picture)) << name;
}

TEST_F(TaxationPageTest, MethodComparisonMatchesTwoDirectRecalculations)
{
    TframeTaxation* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* cmp = Frame<TframeTaxMethodComparison>(*page);
    ASSERT_NE(cmp, nullptr);
    TRetireCalcs& calcs = Window->RetireCalcs();
    TRetireActDistMgr& dist = calcs.RetireValues().DistMgr();
    EXPECT_FALSE(dist.AllowAccessToRestricedTaxFunds());
    cmp->UpdateDisplay();
    EXPECT_FALSE(cmp->Invalid());
    EXPECT_FALSE(dist.AllowAccessToRestricedTaxFunds()) << "put back";
    EXPECT_TRUE(dist.BracketSensative());
    const int rows = cmp->Model().rowCount();

    // The proposed column is the analysis' own results, left in place.
    const TRetireTaxDataSource& ds = cmp->DataSource();
    EXPECT_EQ(ds.FProposed.FGrossIncome, calcs.RetireValues().Totals().GrossIncome());
    EXPECT_EQ(ds.FProposed.FTaxesPaid, calcs.RetireValues().Totals().TaxesPaid());
    EXPECT_NEAR(ds.FProposed.FTaxesPaid.ToDouble(), 3 * 26694.12, 3.0);
    EXPECT_EQ(ds.FProposed.FFirstShortfallDate, QStringLiteral("N/A"));
    EXPECT_EQ(ds.FProposed.FPercentTaxed, ds.FProposed.FTaxesPaid.ToDouble() / ds.FProposed.FGrossIncome.ToDouble() * 100);
    // The traditional column: the same projection run traditionally by hand.
    dist.SetAllowAccessToRestricedTaxFunds(true);
    dist.SetBracketSensative(false);
    calcs.RetireValues().Calculate();
    const Currency traditionalTaxes = calcs.RetireValues().Totals().TaxesPaid();
    const Currency traditionalGross = calcs.RetireValues().Totals().GrossIncome();
    dist.SetAllowAccessToRestricedTaxFunds(false);
    dist.SetBracketSensative(true);
    calcs.RetireValues().Calculate();
    EXPECT_EQ(ds.FTraditional.FTaxesPaid, traditionalTaxes);
    EXPECT_EQ(ds.FTraditional.FGrossIncome, traditionalGross);
    EXPECT_EQ(cmp->Model().CellText(0, 1), QStringLiteral("Proposed"));

    // A second update replaces the run-time rows.
    cmp->UpdateDisplay();
    EXPECT_EQ(cmp->Model().rowCount(), rows);
    EXPECT_GT(cmp->ExcessRowCount(), 0);
}

TEST_F(TaxationPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TframeTaxation* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    const auto settle = [] {
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    };
    settle();
    page->UpdateDisplay(pasDisplay);
    for (TframeBaseRetireTaxation* f : page->TaxFrames()) {
        page->ShowFrame(f);
        settle();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/taxation-%1.png").arg(f->FrameClass()->ClassName)));
    }
    auto* savings = Frame<TframeTaxAddSavingsByTaxBracket>(*page);
    page->ShowFrame(savings);
    savings->ByActTypeButton()->click();
    savings->ShowMarks()->setChecked(true);
    settle();
    EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/taxation-addsavings-acttype.png")));
}
