// The Accounts at Retirement, Average Values and Tax Tier Grid pages on the
// federal couple of the sample households: retiring at the end of December
// 2026 with 300,100 in the TSP, a need of 7,000 a month after tax (84,000 a
// year) spread over the schedule 12 % to 20,000, 22 % to 50,000, 32 % above.

#include "../windows/GapWindowFixture.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "foundation/settings/AccountColors.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "gap/projection/AccountValuesAtRetirement.h"
#include "gap/projection/AverageValues.h"
#include "gap/projection/AverageValuesData.h"
#include "gap/projection/DBCalcDebugTaxBrackets.h"
#include "gap/projection/SSDetails.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accountbase/RetireAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QComboBox>
#include <QLabel>
#include <QPicture>
#include <QRadioButton>
#include <QTableWidget>
#include <qcustomplot.h>

namespace {

// The diagnostic pages are offered only in debug mode.
struct TDebugMode
{
    TDebugMode() { TZARQBaseForm::SetDebugMode(true); }
    ~TDebugMode() { TZARQBaseForm::SetDebugMode(false); }
};

class ChartResultPagesTest : public GapWindowTest
{
protected:
    template <class TPage>
    TPage* OpenPage(const QString& aCaption)
    {
        TfrmGapAnalysis& w = Open();
        // The window does not load a stored need model yet: the need is entered as the need page would.
        SampleDollarNeed(w.RetireCalcs(), 7000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        Calcs = calcs;
        calcs->SelectCalcPageLink(aCaption);
        QApplication::processEvents();
        return dynamic_cast<TPage*>(calcs->ActiveCalculator());
    }
    static int Items(QCustomPlot* aChart, const char* aName)
    {
        int n = 0;
        for (int i = 0; i < aChart->itemCount(); ++i)
            n += aChart->item(i)->objectName() == QLatin1String(aName) ? 1 : 0;
        return n;
    }
    TframeFederalCalcs* Calcs = nullptr;
};

} // namespace

TEST_F(ChartResultPagesTest, AccountsAtRetirementShowTheTSPAndItsTotal)
{
    auto* page = OpenPage<TfrmAccountValuesAtRetirement>(QStringLiteral("Accounts at Retirement"));
    ASSERT_NE(page, nullptr);
    const TAccountValuesChart& v = page->ChartValues();
    // Pensions and Social Security hold no balance: one point.
    ASSERT_EQ(v.Points.size(), 1u);
    EXPECT_EQ(v.Points[0].Value, 300100.0);
    EXPECT_TRUE(v.Points[0].Label.endsWith(QStringLiteral("\n$300,100"))) << v.Points[0].Label.toStdString();
    EXPECT_EQ(v.Title, QStringLiteral("Projected Account Balances at Retirement in December, 2026"));
    // The same date for both still speaks of the first retirement in the subtitle.
    EXPECT_EQ(v.SubTitle, QStringLiteral("Projected Total Balances at First Retirement: $300,100"));
    EXPECT_EQ(Items(page->Chart(), "Pie") + page->Chart()->plottableCount() > 0, true);
    QPicture picture;
    EXPECT_TRUE(page->GetReportGraphic(QStringLiteral("gap_accountvalues"), QSize(600, 400), picture));
    EXPECT_GT(picture.size(), 0u);
    EXPECT_FALSE(page->GetReportGraphic(QStringLiteral("Gap_AvgValues"), QSize(600, 400), picture));
    page->BarChart()->setChecked(true);
    EXPECT_EQ(page->Chart()->plottableCount(), 1) << "one bar";
}

// A chart page opened first after the start, before any other page dealt the
// palette over the accounts: each account still draws in a palette colour,
// never black.
TEST_F(ChartResultPagesTest, AChartOpenedFirstDrawsItsAccountsInPaletteColours)
{
    TColorList palette;
    GetGapChartConfig().AssignColorArray(palette);
    ASSERT_FALSE(palette.isEmpty());
    ASSERT_FALSE(palette.contains(clBlack));
    const auto inPalette = [&palette](const std::vector<TGapChartPoint>& aPoints, QCustomPlot* aChart) {
        for (const TGapChartPoint& p : aPoints)
            EXPECT_TRUE(palette.contains(p.Color)) << p.Label.toStdString() << " 0x" << std::hex << p.Color;
        for (int i = 0; i < aChart->graphCount(); ++i)
            EXPECT_NE(aChart->graph(i)->pen().color(), QColor(Qt::black)) << "legend entry " << i;
    };
    // Nothing dealt yet, as at the start.
    GetRetireActColorMgr().InitActColors({}, {});
    {
        SCOPED_TRACE("Accounts at Retirement");
        auto* page = OpenPage<TfrmAccountValuesAtRetirement>(QStringLiteral("Accounts at Retirement"));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->ChartValues().Points.size(), 1u);
        inPalette(page->ChartValues().Points, page->Chart());
    }
    GetRetireActColorMgr().InitActColors({}, {});
    {
        SCOPED_TRACE("Average Values");
        auto* page = OpenPage<TfrmDBCalcAverageValues>(QStringLiteral("Average Values"));
        ASSERT_NE(page, nullptr);
        page->PieChart()->setChecked(true);
        // The need is not a slice: the four accounts.
        ASSERT_EQ(page->ChartValues().Points.size(), 4u);
        inPalette(page->ChartValues().Points, page->Chart());
    }
}

TEST_F(ChartResultPagesTest, AverageValuesSplitFixedFromFlexibleAndKeepTheManualChoice)
{
    // In the window the couple's pension pays 3,300 and Social Security 2,000 and
    // 1,000: 6,300 of the 7,000 needed; the TSP pays the other 700 (no tax
    // schedule is installed here, so untaxed).
    auto* page = OpenPage<TfrmDBCalcAverageValues>(QStringLiteral("Average Values"));
    ASSERT_NE(page, nullptr);
    const TAvgValuesChart& v = page->ChartValues();
    // Bars: the accounts in ascending order, then the need; no shortfall bar.
    ASSERT_EQ(v.Points.size(), 5u);
    EXPECT_EQ(v.Points[0].Label, QStringLiteral("Federal Savings Plan (Pat)\n$700"));
    EXPECT_TRUE(v.Points[0].Mark.isEmpty());
    EXPECT_EQ(v.Points[1].Value, 1000.0);
    EXPECT_EQ(v.Points[2].Value, 2000.0);
    EXPECT_EQ(v.Points[3].Value, 3300.0);
    EXPECT_EQ(v.Points.back().Label, QStringLiteral("Total Need\n$7,000"));
    // The federal pension and Social Security are fixed income, the TSP flexible: 6,300 and 700 of 7,000.
    EXPECT_EQ(v.SubFooter, QStringLiteral("Of the Income 90% is Fixed Income, and 10% is Flexible Income."));
    // The shortfall as a type: none.
    page->IncludeShortfall()->setChecked(true);
    EXPECT_EQ(page->ChartValues().SubFooter,
              QStringLiteral("90% is Fixed Income, 10% is Flexible Income, and 0% is Income Shortfall."));
    page->IncludeShortfall()->setChecked(false);

    // Manual: the spouse's 1,000 made flexible gives 5,300 fixed and 1,700 flexible of 7,000.
    QString spouseSS;
    for (const TAvgValuesChart::TAccountRow& a : v.Accounts)
        if (a.Name.contains(QStringLiteral("Sam")))
            spouseSS = a.UniqueName;
    ASSERT_FALSE(spouseSS.isEmpty());
    page->FixedMethod()->setCurrentIndex(1);
    page->SetAccountFixed(spouseSS, false);
    QApplication::processEvents();
    EXPECT_TRUE(page->GetDataChanged());
    EXPECT_EQ(page->ChartValues().SubFooter, QStringLiteral("Of the Income 75.7% is Fixed Income, and 24.3% is Flexible Income."));
    page->SaveData();
    EXPECT_FALSE(page->GetDataChanged());
    TMemIniFile& stored = page->PenData()->Settings();
    const QString section = QStringLiteral("TfrmDBCalcAverageValues");
    EXPECT_EQ(stored.ReadInteger(section, QStringLiteral("FixedIncomeActMethod"), 0), 1);
    EXPECT_FALSE(stored.ReadBool(section, spouseSS + QStringLiteral("_FixedIncome"), true));
    // Reloaded from the client's data, the choice stands.
    page->LoadData();
    page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(page->FixedMethod()->currentIndex(), 1);
    EXPECT_EQ(page->ChartValues().TypePercent[aitFlexible], 24.3);

    // The pie by income type: one slice per type, its percent in the label.
    page->PieChart()->setChecked(true);
    page->PieData()->setCurrentIndex(1);
    ASSERT_EQ(page->ChartValues().Points.size(), 2u);
    EXPECT_EQ(page->ChartValues().Points[0].Label, QStringLiteral("Fixed Income\n75.7%"));
    EXPECT_EQ(Items(page->Chart(), "Pie"), 1);
}

TEST_F(ChartResultPagesTest, AverageValuesPrintsValuesInTheMarksOfACrowdedBarChart)
{
    auto* page = OpenPage<TfrmDBCalcAverageValues>(QStringLiteral("Average Values"));
    ASSERT_NE(page, nullptr);
    const std::size_t points = page->ChartValues().Points.size();
    QPicture picture;
    EXPECT_TRUE(page->GetReportGraphic(QStringLiteral("GAP_AVGVALUES"), QSize(600, 400), picture));
    EXPECT_GT(picture.size(), 0u);
    // Afterwards the screen shows names with their values again.
    EXPECT_EQ(page->ChartValues().Points.size(), points);
    EXPECT_TRUE(page->ChartValues().Points.back().Label.contains(QLatin1Char('\n')));
    // Five points (four accounts, need): the names keep their values when printed.
    EXPECT_EQ(points, 5u);
}

TEST(TaxTierGridModel, TheFederalCouplesYearsSpreadOverTheScheduleTiers)
{
    UseSampleTaxSchedule();
    std::unique_ptr<TSampleHousehold> h = MakeFederalCouple();
    TRetireSavingValues& values = h->Calcs->RetireValues();
    values.MonthlyValues();
    ASSERT_EQ(h->Calcs->Settings().TaxMethod(), rtmTaxWise);
    TTaxTiersDataSource ds;
    ds.SetYears(&values.AnnualValues());
    ds.SetTiers(&values.AnnualTaxationItems().TaxBracketTiers());
    ASSERT_EQ(ds.columnCount(), 4) << "Year and the 12, 22 and 32 % tiers";
    EXPECT_EQ(ds.rowCount(), values.AnnualValues().Count());
    EXPECT_EQ(ds.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Year"));
    EXPECT_TRUE(ds.headerData(1, Qt::Horizontal).toString().startsWith(QStringLiteral("12%")));
    EXPECT_TRUE(ds.headerData(3, Qt::Horizontal).toString().startsWith(QStringLiteral("32%")));
    // The year's 26,694.12 of tax: 2,400 on the 12 % tier's 20,000, 6,600 on the
    // 22 % tier's 30,000, and 17,694.12 at 32 % on 55,294.13 of taxable income
    // (the rest of the 113,235.29 is the untaxed part of Social Security).
    const double preTax[] = {20000.00, 30000.00, 55294.13};
    const double taxes[] = {2400.00, 6600.00, 17694.12};
    int years = 0;
    for (TGridTaxDataType type : {gtdtPreTaxIncome, gtdtTaxesPaid}) {
        ds.SetDataType(type);
        for (int r = 0; r < ds.rowCount(); ++r) {
            const int year = ds.Value(r, 0).toString().toInt();
            if (year < 2027 || year > 2029)
                continue;
            years += type == gtdtPreTaxIncome ? 1 : 0;
            for (int t = 0; t < 3; ++t)
                EXPECT_NEAR(ds.Value(r, t + 1).value<Currency>().ToDouble(), (type == gtdtPreTaxIncome ? preTax : taxes)[t], 1.0)
                    << year << " tier " << t;
        }
    }
    EXPECT_EQ(years, 3);
    EXPECT_EQ(ds.Value(ds.rowCount(), 1).toInt(), -3);
    EXPECT_EQ(ds.Value(0, 9).toString(), QStringLiteral("9/3"));
}

TEST(TaxTierGridModel, WithoutTiersOnlyTheYearAndNeverShownWithoutTheTaxWiseMethod)
{
    TTaxTiersDataSource ds;
    EXPECT_EQ(ds.columnCount(), 1);
    EXPECT_EQ(ds.rowCount(), 0);
    EXPECT_EQ(ds.Value(0, 0).toInt(), -2);
    EXPECT_EQ(TTaxTiersDataSource::TierCaption(22.5, 24), QStringLiteral("22.5% / 24%"));
    // The teacher's flat tax never shows the page; the couple's tax-wise pass does.
    UseSampleTaxSchedule();
    for (const auto& [household, shown] : {std::pair{MakeSingleTeacher(), false}, std::pair{MakeFederalCouple(), true}})
        EXPECT_EQ(TfrmDBCalcDebugTaxBrackets::ClassInfo()->ShowPage(csClient, pasDisplay, *household->Calcs), shown);
}

// 5/9 of 1 % for each of the first 36 months early, 5/12 of 1 % beyond
// (20 CFR 404.410); full retirement ages of 20 CFR 404.409.
TEST(SSDetailsTexts, ReductionsRetirementAgesAndColaYears)
{
    struct TEarly
    {
        int Months;
        const char* First;
        const char* Second;
    } early[] = {{40, "20.00%", "1.67%"}, {36, "20.00%", "0.00%"}, {12, "6.67%", "0.00%"}};
    for (const TEarly& c : early) {
        EXPECT_EQ(SSFirstReductionText(c.Months), QLatin1String(c.First)) << c.Months;
        EXPECT_EQ(SSSecondReductionText(c.Months), QLatin1String(c.Second)) << c.Months;
    }
    EXPECT_EQ(SSFullRetireAgeText(1960), QStringLiteral("67"));
    EXPECT_EQ(SSFullRetireAgeText(1956), QStringLiteral("66 and 4 months"));
    // Born 1960: age 62 in 2022.
    EXPECT_EQ(SSColaYears(2020, 2027, 1960), 5);
    EXPECT_EQ(SSColaYears(2025, 2023, 1960), 3);
    EXPECT_EQ(SSColaYears(2020, 2021, 1960), 0);
}

TEST_F(ChartResultPagesTest, SocialSecurityEnteredByHandHasNoDetailsToShow)
{
    const TDebugMode debug;
    auto* page = OpenPage<TfrmSSDetails>(QStringLiteral("Social Security Details"));
    ASSERT_NE(page, nullptr);
    // The couple's benefits are entered amounts, not calculated from earnings.
    EXPECT_FALSE(page->ShowsDetails());
    EXPECT_FALSE(page->NoDetails()->isHidden());
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page->ShowsDetails());
    EXPECT_EQ(page->EarningsGrid()->rowCount(), 0);
}

// The PIA step shows the PIA the benefit was figured from: 90 % of the AIME up to the first
// bend point when the windfall elimination does not apply (it applies to no benefit from 2024).
TEST_F(ChartResultPagesTest, SocialSecurityDetailsShowThePIATheBenefitUses)
{
    const TDebugMode debug;
    auto* page = OpenPage<TfrmSSDetails>(QStringLiteral("Social Security Details"));
    ASSERT_NE(page, nullptr);
    TSocialSecurityAct& ss = Window->RetireCalcs().Client().SocialSecurity();
    ss.SetStartMethod(sssmNoPenalty);
    ss.SetValueMethod(ssvmCalculate);
    ss.SetSubjectToWEP(false);
    ss.Calculate();
    page->UpdateDisplay(pasDisplay);
    ASSERT_TRUE(page->ShowsDetails());
    // The client, eligible in 2026 (bend points 1,286 / 7,749), has an AIME of 13,572:
    // 0.9 x 1,286 = 1,157.40; 0.32 x 6,463 = 2,068.16; 0.15 x 5,823 = 873.45; 4,099.01 -> 4,099.00.
    ASSERT_EQ(ss.Estimator().AIME(), Currency(13572));
    EXPECT_EQ(ss.Estimator().PIA(), Currency(4099));
    EXPECT_EQ(page->Value(QStringLiteral("Primary Insurance Amount (PIA)")), QStringLiteral("$4,099.00"));
    EXPECT_EQ(page->Value(QStringLiteral("PIA")), QStringLiteral("$4,099"));
    // The tier captions name the percents SSA applies: 90 %, 32 % and 15 %.
    QStringList tiers;
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->text().contains(QStringLiteral(" of AIME ")))
            tiers << l->text();
    EXPECT_EQ(tiers, (QStringList{QStringLiteral("90% of AIME up to $1,286"),
                                  QStringLiteral("32% of AIME between $1,286 and $7,749"),
                                  QStringLiteral("15% of AIME above $7,749")}));

    // Born on 1 January 1960, the client counts as born in 1959 (20 CFR 404.2(c)(4)): full
    // retirement age 66 and 10 months, attained on 31 October 2026, eligible in 2021 (bend
    // points 996 / 6,002), earnings indexed to 2019 (AWI 54,099.99). His retirement at 62, in
    // December 2022, has passed: the projection retires him at the end of this month, 31
    // December 2026, so he earns 120,000 a year through 2026 and is entitled from January 2027.
    // The 35 years 1992-2026, each capped at the year's taxable maximum and those before 2019
    // indexed (cent): 1992 55,500 x 54,099.99 / 22,935.42 = 130,913.21, ... 2018 120,000 x
    // 54,099.99 / 52,145.80 = 124,497.06; 2019-2026 8 x 120,000. Total 4,553,543.51 / 420 =
    // 10,841.77 -> AIME 10,841. 896.40 + 0.32 x 5,006 = 1,601.92 + 0.15 x 4,839 = 725.85;
    // 3,224.17 -> 3,224.10. Delayed credits for October to December 2026: 3 x 2/3 % = 2 %;
    // at filing 3,224.10 x 1.02 = 3,288.58 -> 3,288.50, payable 3,288 (42 U.S.C. 415(g)).
    Window->RetireCalcs().Client().SetDOB(DateTime::EncodeDate(1960, 1, 1));
    ss.Calculate();
    page->UpdateDisplay(pasDisplay);
    ASSERT_EQ(ss.Estimator().AIME(), Currency(10841));
    EXPECT_EQ(ss.Estimator().PIA(), Currency(3224.10));
    EXPECT_EQ(page->Value(QStringLiteral("Number of Years Used")), QStringLiteral("35"));
    EXPECT_EQ(page->Value(QStringLiteral("Total of Annual Indexed Earnings")), QStringLiteral("$4,553,544"));
    EXPECT_EQ(page->Value(QStringLiteral("AIME (Total / 420)")), QStringLiteral("$10,841"));
    EXPECT_EQ(page->Value(QStringLiteral("Primary Insurance Amount (PIA)")), QStringLiteral("$3,224.10"));
    EXPECT_EQ(page->Value(QStringLiteral("Full Retirement Age (FRA)")), QStringLiteral("66 and 10 months"));
    EXPECT_EQ(ss.Estimator().StartDate(), DateTime::EncodeDate(2027, 1, 1));
    EXPECT_EQ(page->Value(QStringLiteral("Months Delayed After FRA")), QStringLiteral("3"));
    EXPECT_EQ(page->Value(QStringLiteral("Increase of 2/3 of 1% per month")), QStringLiteral("2.00%"));
    EXPECT_EQ(page->Value(QStringLiteral("Benefit at File Date")), QStringLiteral("$3,288"));
}

TEST_F(ChartResultPagesTest, TheTaxTierGridOpensInDebugModeForTheTaxWiseCouple)
{
    const TDebugMode debug;
    TRetireCalcs& calcs = Open().RetireCalcs();
    const bool taxWise = calcs.Settings().TaxMethod() == rtmTaxWise;
    auto* page = OpenPage<TfrmDBCalcDebugTaxBrackets>(QStringLiteral("Tax Tier Grid"));
    // Offered only to a tax-wise analysis; then a year per row.
    if (!taxWise) {
        EXPECT_EQ(page, nullptr);
        return;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DataSource().rowCount(), Window->RetireCalcs().RetireValues().AnnualValues().Count());
}

// Pictures of the pages and their option panels for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(ChartResultPagesTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    const TDebugMode debug;
    ASSERT_NE(OpenPage<TfrmDBCalcBaseFrame>(QStringLiteral("General Overview")), nullptr);
    Window->resize(1400, 900);
    Window->show();
    const auto settle = [] {
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    };
    const char* const pages[][2] = {{"General Overview", "general-overview"},
                                    {"Average Values", "average-values"},
                                    {"Accounts at Retirement", "accounts-at-retirement"},
                                    {"Tax Tier Grid", "tax-tier-grid"},
                                    {"Social Security Details", "ss-details"}};
    for (const auto& [caption, file] : pages) {
        Calcs->SelectCalcPageLink(QLatin1String(caption));
        settle();
        TfrmDBCalcBaseFrame* page = Calcs->ActiveCalculator();
        if (!page || page->PageClass()->PageName != QLatin1String(caption))
            continue;
        page->UpdateDisplay(pasDisplay);
        settle();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(file))));
        if (auto* panels = page->findChild<TZARQSidePanels*>()) {
            for (int i = 0; i < panels->PanelCount(); ++i) {
                panels->SlideOut(panels->Panel(i));
                settle();
                EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/%1-panel%2.png").arg(QLatin1String(file)).arg(i)));
                panels->SlideIn();
            }
        }
        if (auto* avg = qobject_cast<TfrmDBCalcAverageValues*>(page)) {
            avg->PieChart()->setChecked(true);
            settle();
            EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/average-values-pie.png")));
        }
    }
}
