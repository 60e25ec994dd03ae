#include "gap/buckets/AllocEditors.h"
#include "gap/buckets/RIAPages.h"
#include "gap/buckets/RetireIncomeAllocChart.h"
#include "gap/buckets/RetireIncomeAllocs.h"
#include "gap/buckets/RetireGridMonthlyValues.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/DateTime.h"
#include "ui/framework/ZARQBaseForm.h"
#include <QScopeGuard>
#include "gap/projection/DBCalcAllocActs.h"
#include "gap/projection/DBCalcScenarios.h"
#include "ui/foundation/ImageRoutines.h"
#include "gap/projection/GAIncomeAllocDM.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "ui/framework/FlowChart.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QDoubleSpinBox>
#include <qcustomplot.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QLocale>
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQGridView.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/ActRetireMonths.h"
#include <QTest>
#include <QDir>
#include <QTimer>

#include "BucketGapFixtures.h"

namespace {

TEST(BucketStrategyRegistration, PagesTakeTheirPlacesByOrder)
{
    const TfrmDBCalcBaseFrameClasses& pages = DBCalcFormClasses();
    const int bucket = pages.IndexByClass(TfrmDBCalcIncomeAllocActs::ClassInfo());
    ASSERT_GE(bucket, 0);
    EXPECT_EQ(pages.Items(bucket)->PageOrder, 50);
    EXPECT_EQ(pages.Items(bucket)->ReportPageName, "Gap_IncomeAllocs");
    EXPECT_EQ(pages.Items(bucket)->Descrip, "Analysis on Income Bucket Accounts");
    for (int i = 1; i < pages.Count(); ++i)
        EXPECT_LE(pages.Items(i - 1)->PageOrder, pages.Items(i)->PageOrder) << pages.Items(i)->ClassName.toStdString();
    // Registering again adds nothing.
    RegisterIncomeAllocPages();
    const int count = pages.Count();
    RegisterIncomeAllocPages();
    EXPECT_EQ(pages.Count(), count);
    EXPECT_TRUE(BucketStrategyFactoryRegistered());
    // The pages' icons ship in their four sizes.
    for (TCalcImageSize size : {cis16x16, cis32x32, cis48x48, cis128x128}) {
        const QPixmap alloc = LoadPngResource(TfrmDBCalcIncomeAllocActs::ClassInfo()->ImageName(size));
        const QPixmap compare = LoadPngResource(TfrmDBCalcScenarios::ClassInfo()->ImageName(size));
        const int px = size == cis16x16 ? 16 : size == cis32x32 ? 32 : size == cis48x48 ? 48 : 128;
        EXPECT_EQ(alloc.width(), px) << TfrmDBCalcIncomeAllocActs::ClassInfo()->ImageName(size).toStdString();
        EXPECT_EQ(compare.width(), px) << TfrmDBCalcScenarios::ClassInfo()->ImageName(size).toStdString();
    }

    QStringList names;
    for (TframeRIABaseFrameClass c : RIAFrameClasses().Sorted())
        names << c->PageName;
    EXPECT_EQ(names, (QStringList{"Overview", "Grid", "Account Cash Flow", "Funding", "Debug: Retire Monthly Values"}));
    EXPECT_TRUE(RIAFrameClasses().ByPageName("debug: retire monthly values")->IsDebug);
    EXPECT_EQ(RIAFrameClasses().ByPageName("Debug: Retire Monthly Values")->PageOrder, 100);
    EXPECT_EQ(RIAFrameClasses().ByPageName("grid"), TframeRIACalcsGrid::ClassInfo());
    EXPECT_EQ(RIAFrameClasses().ByPageName("Chart"), nullptr);
}

class BucketPagesTest : public BucketStrategyHouseholdTest
{
};

TEST_F(BucketPagesTest, ThePageIsOfferedOnlyWithTransfersAndBuckets)
{
    EXPECT_TRUE(TfrmDBCalcIncomeAllocActs::ShowsFor(*Calcs));
    Mgr().Transfers().SetHasTransfers(false);
    EXPECT_FALSE(TfrmDBCalcIncomeAllocActs::ShowsFor(*Calcs));
    Mgr().Transfers().SetHasTransfers(true);
    while (Allocs().Count() > 0)
        Allocs().DeleteBucket(0);
    EXPECT_FALSE(TfrmDBCalcIncomeAllocActs::ShowsFor(*Calcs));
}

TEST_F(BucketPagesTest, FourTabsInOrderAndASecondUpdateAddsNone)
{
    Allocate();
    TfrmDBCalcIncomeAllocActs page(TfrmDBCalcIncomeAllocActs::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.UpdateDisplay(pasDisplay);
    page.UpdateDisplay(pasDisplay);
    ASSERT_EQ(page.Pages()->count(), 4);
    QStringList tabs;
    for (int i = 0; i < page.Pages()->count(); ++i)
        tabs << page.Pages()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Overview", "Grid", "Account Cash Flow", "Funding"}));
    EXPECT_FALSE(page.Dirty());
    TZARQReportGraphic unknown(QStringLiteral("imgSomethingElse"));
    EXPECT_FALSE(page.GetLiveReportGraphic(unknown));
    EXPECT_TRUE(page.ReportEnabled({"GAP_IncomeAllocs"}));
    EXPECT_FALSE(page.ReportEnabled({"Gap_Summary"}));
}

TEST_F(BucketPagesTest, TheMonthlyDebugGridShowsEachMonthFromRowZero)
{
    Allocate();
    // The settled buckets paying, as the window's second pass has them.
    Values().Invalidate();
    TframeRIACalcsRetireMonthlyValuesGrid page(nullptr, *Calcs);
    page.UpdateCalcs(rcsPreAllocs);
    TframeRetireGridMonthlyValues& grid = *page.MonthlyValues();
    EXPECT_EQ(grid.Months()->rowCount(), 0) << "only a full calculation fills it";
    page.UpdateCalcs(rcsFullCalc);
    TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
    ASSERT_GT(months.Count(), 12);
    ASSERT_EQ(grid.Months()->rowCount(), months.Count());
    const auto cell = [&grid](int aRow, const char* aBand, const char* aCaption) {
        const int c = grid.Column(QLatin1String(aBand), QLatin1String(aCaption));
        QTableWidgetItem* item = c >= 0 ? grid.Months()->item(aRow, c) : nullptr;
        return item ? item->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(cell(0, "", "Rec #"), "0");
    EXPECT_EQ(cell(1, "", "Rec #"), "1");
    // The household needs 4,800 a month from July 2030; the first bucket pays all of it for a year.
    int july = -1;
    for (int r = 0; r < months.Count() && july < 0; ++r)
        if (DateTime::ToQDate(months[r].Date()).year() == 2030 && DateTime::ToQDate(months[r].Date()).month() == 7)
            july = r;
    ASSERT_GE(july, 0);
    EXPECT_EQ(cell(july, "", "Total Need"), "4,800.00");
    EXPECT_EQ(cell(july, "", "After Tax Need"), "4,800.00");
    // Paid from the bucket's fixed part, the month's payment may be a cent short; the
    // projection counts a shortfall within ten cents as none.
    const auto amount = [](QString aText) { return aText.remove(QLatin1Char(',')).toDouble(); };
    EXPECT_NEAR(amount(cell(july, "", "Total Income")), 4800.0, 0.10);
    EXPECT_EQ(cell(july, "", "Shortfall "), "0.00");
    EXPECT_EQ(cell(july, "", "Year"), "2030");
    EXPECT_EQ(cell(july, "", "Days"), "31");
    EXPECT_EQ(cell(july, "", "Alive"), "Client") << "no spouse";
    EXPECT_EQ(cell(july, "", "Retire Status"), "Client");
    EXPECT_EQ(cell(july, "", "New Savings"), "<none>") << "not filled";
    // No spouse: the band is hidden and the values still filled; no tax tiers without the tax-wise method.
    EXPECT_FALSE(grid.SpouseBandShown());
    EXPECT_NE(cell(july, "Spouse", "Age"), "<none>");
    EXPECT_FALSE(grid.TaxTiersShown());
    // The month's income by account: the first bucket pays it.
    grid.Months()->setCurrentCell(july, 0);
    ASSERT_GE(grid.ActDist()->rowCount(), 1);
    double bucketPays = 0;
    for (int r = 0; r < grid.ActDist()->rowCount(); ++r)
        if (grid.ActDist()->item(r, 0)->text().contains(First->Name()))
            bucketPays = amount(grid.ActDist()->item(r, 1)->text()) + amount(grid.ActDist()->item(r, 2)->text());
    EXPECT_NEAR(bucketPays, 4800.0, 0.10);
    EXPECT_TRUE(grid.ActDistFooter().startsWith("Non-Taxable Income: $")) << grid.ActDistFooter().toStdString();
}

// The household's buckets side by side: one paying 4,800 for a year from a
// 3 % fixed part, two paying from their flexible part, the last growing at 5 %.
TEST_F(BucketPagesTest, TheGridListsEachBucketsSettingsAndFigures)
{
    Allocate();
    TframeRIACalcsGrid grid(nullptr, *Calcs);
    grid.UpdateCalcs(rcsFullCalc);
    ASSERT_EQ(grid.Data().Count(), 3);
    EXPECT_EQ(grid.Grid()->model()->columnCount(), 4) << "captions and one column per bucket";
    EXPECT_EQ(grid.Grid()->model()->index(1, 0).data().toString(), "Bucket #");
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(grid.Cell("Data", "Bucket #", b), QString::number(b + 1));
        EXPECT_EQ(grid.CellCheck("Data", "Active", b), Qt::Checked);
    }
    EXPECT_EQ(grid.Cell("Data", "Name", 1), Second->Name());
    EXPECT_EQ(grid.Cell("Accumulation", "Rate of Return", 2), "5.0000%");
    EXPECT_EQ(grid.Cell("Accumulation", "Product Type", 0), "Fixed");
    EXPECT_EQ(grid.Cell("Accumulation", "Surrender Fee", 0), "There is no surrender fee.");
    EXPECT_EQ(grid.Cell("Distribution", "Number of Years", 1), "2");
    // Twelve months of 4,800 short.
    EXPECT_EQ(grid.Cell("Calculations", "Total Shortfall", 0), "$57,600");
    EXPECT_EQ(grid.Cell("Calculations", "Avg. Monthly Shortfall", 0), "$4,800");
    EXPECT_EQ(grid.Cell("Calculations", "Distribution Years", 0), "1 Year");
    EXPECT_EQ(grid.Cell("Calculations", "Distribution Years", 1), "2 Years");
    EXPECT_EQ(grid.Cell("Calculations", "Date Range", 0), QString::fromUtf8("Jul 2030\u2014Jun 2031"));
    // Only the first bucket pays from a fixed part: its rows show, the others' cells read "-".
    ASSERT_TRUE(grid.RowShown("Distribution", "Fixed Act. Rate of Return"));
    EXPECT_EQ(grid.Cell("Distribution", "Fixed Act. Rate of Return", 0), "3.0000%");
    EXPECT_EQ(grid.Cell("Distribution", "Fixed Act. Rate of Return", 1), "-");
    EXPECT_TRUE(grid.CellDisabled("Distribution", "Fixed Act. Rate of Return", 1));
    EXPECT_EQ(grid.Cell("Distribution", "Fixed Act. Product Type", 0), "Fixed");
    EXPECT_EQ(grid.CellCheck("Distribution", "Use Fixed Account in Distribution", 1), Qt::Unchecked);
    EXPECT_EQ(grid.Cell("Incomes Needed", "Fixed Act. Income", 1), "-");
    EXPECT_NE(grid.Cell("Incomes Needed", "Fixed Act. Income", 0), "-");
    EXPECT_EQ(grid.Cell("Percent of Capital Provided", "Total Capital", 1), "-");
    // Funded today: the capital rows of today carry the bucket's figures.
    EXPECT_EQ(grid.Cell("Capital Needed", "Today", 0),
              FormatFloat("$,0;($,0)", First->GetFundsNeededToday().ToDouble()));
    EXPECT_EQ(grid.Cell("Capital Provided", "Today", 0), FormatFloat("$,0;($,0)", First->GetTodayDeposits().ToDouble()));
    EXPECT_NE(grid.Cell("Capital Provided", "Today", 0), "$0") << "the account paid the bucket in";

    EXPECT_EQ(grid.Setting("Retirement Years Method"), "12 Month Periods");
    EXPECT_EQ(grid.Setting("Account Tax Types"), "All Qualified");
    EXPECT_EQ(grid.Setting("Allow Fixed Accounts in Distribution"), "Yes");
    EXPECT_EQ(grid.Setting("Method"), "Same for All");
    EXPECT_EQ(grid.Setting("Rate of Return"), "0%");
    EXPECT_FALSE(grid.RowShown("Data", "Tax Type"));
    EXPECT_FALSE(grid.RowShown("Distribution", "Flex Act. Rate of Return"));
}

TEST_F(BucketPagesTest, TheGridsOptionsShowTheirRowsAndSettings)
{
    Strategy().SetYearsMethod(2);
    Strategy().SetActTaxTypeConfig(racattMixed);
    Strategy().SetFlexActRORMethod(rafarmDiffs);
    Second->SetAllocType(1);
    Second->Dist().SetFlexActROR(4.25);
    // The third pays from a 2 % fixed part, so the fixed rows show.
    Third->Dist().SetUseFixedAct(true);
    Third->Dist().SetFixedActROR(2);
    First->Dist().SetProductType(radatFlexAct);
    Allocate();
    TframeRIACalcsGrid grid(nullptr, *Calcs);
    grid.UpdateCalcs(rcsFullCalc);
    EXPECT_EQ(grid.Setting("Retirement Years Method"), "Calendar Years");
    EXPECT_EQ(grid.Setting("Account Tax Types"), "Mixed");
    EXPECT_EQ(grid.Setting("Method"), "Customize Each");
    EXPECT_EQ(grid.Setting("Rate of Return"), "-");
    ASSERT_TRUE(grid.RowShown("Data", "Tax Type"));
    EXPECT_EQ(grid.Cell("Data", "Tax Type", 0), "Qualified");
    EXPECT_EQ(grid.Cell("Data", "Tax Type", 1), "Non-Qualified");
    ASSERT_TRUE(grid.RowShown("Distribution", "Flex Act. Rate of Return"));
    EXPECT_EQ(grid.Cell("Distribution", "Flex Act. Rate of Return", 1), "4.2500%");
    EXPECT_EQ(grid.Cell("Distribution", "Fixed Act. Product Type", 0), "IRA") << "a qualified bucket's third product";

    // Without fixed accounts the fixed rows go, whatever the buckets say.
    Strategy().SetDistAllowFixedAct(false);
    Allocate();
    grid.UpdateCalcs(rcsFullCalc);
    EXPECT_EQ(grid.Setting("Allow Fixed Accounts in Distribution"), "No");
    for (const char* row : {"Use Fixed Account in Distribution", "Fixed Act. Product Type", "Fixed Act. Rate of Return",
                            "Fixed Act. Annual Fee"})
        EXPECT_FALSE(grid.RowShown("Distribution", row)) << row;
    EXPECT_FALSE(grid.RowShown("Incomes Needed", "Fixed Act. Income"));
    EXPECT_FALSE(grid.RowShown("Incomes Needed", "Total Avg. Income"));
    EXPECT_FALSE(grid.RowShown("Percent of Capital Provided", "Fixed Income Capital"));
    EXPECT_TRUE(grid.RowShown("Incomes Needed", "Avg. Flex Act Income"));
}

TEST_F(BucketPagesTest, TheGridsCapitalRowsFollowTheFundingTimeAndTheSpouse)
{
    struct Case
    {
        int Funding;
        int Spouse; // 0 none, 1 retiring with the client, 2 retiring later
        bool Today, Retirement, Persons, FundingOccurs;
    };
    const Case cases[] = {
        {1, 0, true, false, false, false},
        {2, 0, false, true, false, false},
        {3, 0, true, true, false, true},
        {2, 1, false, true, false, false},
        {3, 2, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "funding " << c.Funding << ", spouse " << c.Spouse);
        Calcs->SetHasSpouse(c.Spouse > 0);
        if (c.Spouse > 0)
            SetUpPerson(Calcs->Spouse(), c.Spouse == 1 ? AD(1965, 6, 1) : AD(1967, 3, 10));
        Strategy().SetFundingOccurs(static_cast<quint8>(c.Funding));
        Allocate();
        TframeRIACalcsGrid grid(nullptr, *Calcs);
        grid.UpdateCalcs(rcsFullCalc);
        for (const char* category : {"Capital Needed", "Capital Provided"}) {
            EXPECT_EQ(grid.RowShown(category, "Today"), c.Today) << category;
            EXPECT_EQ(grid.RowShown(category, "Retirement"), c.Retirement) << category;
            EXPECT_EQ(grid.RowShown(category, "Client's Retirement"), c.Persons) << category;
            EXPECT_EQ(grid.RowShown(category, "Spouse's Retirement"), c.Persons) << category;
        }
        EXPECT_EQ(grid.RowShown("Accumulation", "Funding Occurs"), c.FundingOccurs);
    }
}

TEST_F(BucketPagesTest, AnInactiveBucketShowsOnlyItsAlwaysShownCells)
{
    Second->SetActiveAct(false);
    Allocate();
    TframeRIACalcsGrid grid(nullptr, *Calcs);
    grid.UpdateCalcs(rcsFullCalc);
    EXPECT_EQ(grid.Cell("Data", "Bucket #", 1), "2");
    EXPECT_EQ(grid.Cell("Data", "Name", 1), Second->Name());
    EXPECT_EQ(grid.CellCheck("Data", "Active", 1), Qt::Unchecked);
    for (const auto& [category, row] : {std::pair{"Accumulation", "Rate of Return"}, {"Accumulation", "Surrender Fee"},
                                        {"Distribution", "Number of Years"}, {"Calculations", "Total Shortfall"},
                                        {"Calculations", "Date Range"}, {"Capital Needed", "Today"},
                                        {"Incomes Needed", "Avg. Flex Act Income"}}) {
        EXPECT_EQ(grid.Cell(category, row, 1), "-") << row;
        EXPECT_NE(grid.Cell(category, row, 0), "-") << row << ": the active bucket beside it shows its value";
    }
    EXPECT_TRUE(grid.CellDisabled("Calculations", "Total Shortfall", 1));
    EXPECT_FALSE(grid.CellDisabled("Calculations", "Total Shortfall", 0));
    EXPECT_TRUE(grid.CellDisabled("Capital Needed", "Today", 1)) << "inactive and funded today";
}

TEST_F(BucketPagesTest, TheOverviewDrawsAPrincipalColumnAndOneColumnPerBucket)
{
    Third->Accum().SetROR(5);
    Allocate();
    TframeRIAOverview overview(nullptr, *Calcs);
    overview.UpdateCalcs(rcsFullCalc);
    TFlowChart& chart = overview.Chart();
    ASSERT_EQ(chart.NumColumns(), 4);
    EXPECT_FALSE(overview.ErrorMsg()->isVisibleTo(&overview));
    EXPECT_EQ(chart.GetColumn(0).NumCylinders(), 3);
    EXPECT_EQ(chart.GetColumn(0).Line(4).Text, "Principal Amount");
    // The third bucket waits three years before it pays: growth on top of its deposits.
    EXPECT_EQ(chart.GetColumn(3).NumCylinders(), 2);
    EXPECT_TRUE(chart.GetColumn(3).VertArrow());
    EXPECT_FALSE(chart.GetColumn(3).ArrowText().isEmpty());
    EXPECT_EQ(chart.GetColumn(1).Line(0).Text, First->Name());

    TZARQReportGraphic graphic(QStringLiteral("imgIncomeAlloc"));
    graphic.Rect = QRect(0, 0, 700, 300);
    const int margin = chart.ColumnProperties().Margin;
    ASSERT_TRUE(overview.GetReportGraphic(graphic));
    EXPECT_EQ(graphic.Bitmap.size(), QSize(700, 300));
    EXPECT_EQ(chart.ColumnProperties().Margin, margin) << "the page's margins come back";
    if (const char* dir = std::getenv("ZARQ_SCREENSHOT_DIR"))
        graphic.Bitmap.save(QStringLiteral("%1/bucket_overview.png").arg(QString::fromLocal8Bit(dir)));

    while (Allocs().Count() > 0)
        Allocs().DeleteBucket(0);
    overview.UpdateCalcs(rcsFullCalc);
    EXPECT_TRUE(overview.ErrorMsg()->isVisibleTo(&overview));
    EXPECT_EQ(overview.ErrorMsg()->text(), "Chart Not Available: Buckets Not Funded");
}

// The third bucket is funded today and grows at 5 % for three years before
// it pays: its accumulation rows are the engine's own balance rows, month by
// month or condensed into years; its distribution follows the same switch.
TEST_F(BucketPagesTest, TheCashFlowPageShowsTheBucketsBalanceRowsByMonthOrYear)
{
    Allocate();
    // The settled buckets paying, as the window's second pass has them.
    Values().Invalidate();
    (void)Months();
    TframeRIACalcsCashFlow page(nullptr, *Calcs);
    page.UpdateCalcs(rcsFullCalc);
    ASSERT_EQ(page.Allocations()->count(), 3);
    EXPECT_TRUE(page.Annually()->isChecked());
    page.SetActiveAllocID(Third->ActID());
    const TPreRetireBalances& monthly = Third->PreRetireValues().ItemizedValues();
    const TPreRetireBalances& yearly = Third->PreRetireValues().AnnualValues();
    ASSERT_GT(monthly.Count(), 24);
    ASSERT_LT(yearly.Count(), monthly.Count());
    auto cell = [](QStandardItemModel* m, int r, int c) { return m->item(r, c) ? m->item(r, c)->text() : QString(); };
    const QString money = Format("%.0m", {QVariant::fromValue(Currency(yearly.Last().Balance.Round()))});
    ASSERT_EQ(page.Accum()->rowCount(), yearly.Count());
    EXPECT_EQ(cell(page.Accum(), yearly.Count() - 1, 3), money);
    EXPECT_EQ(cell(page.Accum(), 0, 0), "1");
    EXPECT_EQ(cell(page.Accum(), 1, 1), QLocale(QLocale::English).toString(DateTime::ToQDate(yearly.Items(1).Date()), "MMM-yyyy"));

    page.Monthly()->click();
    EXPECT_EQ(page.ActiveAllocID(), Third->ActID()) << "the switch keeps the bucket";
    ASSERT_EQ(page.Accum()->rowCount(), monthly.Count());
    EXPECT_EQ(cell(page.Accum(), 5, 2), Format("%.0m", {QVariant::fromValue(Currency(monthly.Items(5).Interest.Round()))}));
    EXPECT_EQ(cell(page.Accum(), monthly.Count() - 1, 3), money) << "the year's last month closes the year";
    // The first bucket's income: its fixed part's level payment (the required
    // kind) in the fixed band, what its flexible part adds in the other.
    page.SetActiveAllocID(First->ActID());
    const TActRetireMonths& ledger = First->MonthlyValues();
    ASSERT_EQ(page.Dist()->rowCount(), ledger.Count());
    ASSERT_GT(ledger.Count(), 3);
    EXPECT_GT(ledger[3].Dist(rartRequired), AC(4700));
    const auto whole = [](Currency aValue) { return Format("%.0m", {QVariant::fromValue(Currency(aValue.Round()))}); };
    EXPECT_EQ(cell(page.Dist(), 3, 3), whole(ledger[3].Dist(rartRequired)));
    EXPECT_EQ(cell(page.Dist(), 3, 6), whole(ledger[3].DistsExcept(TRetireRequestTypes{rartRequired})));
    EXPECT_EQ(cell(page.Dist(), 3, 4), whole(First->FixedMonthlyValues()[3].Balance())) << "the fixed part's own balance";
    EXPECT_EQ(cell(page.Dist(), 3, 7), whole(ledger[3].Balance()));
    EXPECT_EQ(cell(page.Dist(), 3, 5), whole(ledger[3].Interest()));
    page.Annually()->click();
    TActRetireMonths years;
    ledger.AnnualizeValues(years);
    ASSERT_EQ(page.Dist()->rowCount(), years.Count());
    ASSERT_LT(years.Count(), ledger.Count());
    EXPECT_EQ(cell(page.Dist(), 0, 3), whole(years[0].Dist(rartRequired))) << "a year's income adds its months";
}

TEST_F(BucketPagesTest, TheFixedAccountBandShowsOnlyForABucketPayingFromAFixedPart)
{
    Allocate();
    TframeRIACalcsCashFlow page(nullptr, *Calcs);
    page.UpdateCalcs(rcsFullCalc);
    EXPECT_EQ(page.DistGrid()->BandCaption(page.FixedBand()), "Fixed Account");
    EXPECT_EQ(page.DistGrid()->BandCaption(page.FlexBand()), "Flex Account");
    EXPECT_EQ(page.Dist()->columnCount(), 8);
    // Each value under its own caption; the flexible band shows its balance first.
    QStringList flex;
    for (int c : {TframeRIACalcsCashFlow::dcFlexInterest, TframeRIACalcsCashFlow::dcFlexIncome, TframeRIACalcsCashFlow::dcFlexBalance})
        flex << page.Dist()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(flex, (QStringList{"Interest Earned", "Income", "Balance"}));
    EXPECT_EQ(page.DistGrid()->ColumnPosition(TframeRIACalcsCashFlow::dcFlexBalance), 0);
    EXPECT_EQ(page.DistGrid()->ColumnPosition(TframeRIACalcsCashFlow::dcFlexInterest), 1);
    struct Case { TRetireAllocAct* Bucket; bool Fixed; };
    for (const Case& c : {Case{First, true}, Case{Second, false}, Case{Third, false}}) {
        SCOPED_TRACE(c.Bucket->Name().toStdString());
        page.SetActiveAllocID(c.Bucket->ActID());
        EXPECT_EQ(page.DistGrid()->BandShown(page.FixedBand()), c.Fixed);
        EXPECT_TRUE(page.DistGrid()->BandShown(page.FlexBand()));
    }
}

// The first bucket pays 4,799.99 a month from July 2030 to June 2031 out of a
// 3 % fixed part: the band shows that part's interest and balance, which run
// the capital down to nothing by the last payment, with or without a fee.
TEST_F(BucketPagesTest, TheFixedAccountBandShowsTheFixedPartsInterestAndBalance)
{
    auto cell = [](QStandardItemModel* m, int r, int c) { return m->item(r, c) ? m->item(r, c)->text() : QString(); };
    const auto whole = [](Currency aValue) { return Format("%.0m", {QVariant::fromValue(Currency(aValue.Round()))}); };
    for (double fee : {0.0, 1.0}) {
        SCOPED_TRACE(fee);
        First->Dist().SetAnnualFee(fee);
        Allocate();
        Values().Invalidate();
        (void)Months();
        const TActRetireMonths& fixed = First->FixedMonthlyValues();
        const TActRetireMonths& flex = First->MonthlyValues();
        ASSERT_EQ(fixed.Count(), flex.Count()) << "a fixed row beside each month";
        ASSERT_EQ(fixed.Count(), 13);
        const Currency capital = First->FixedCapitalFunded;
        const Currency income = First->FixedIncomeFunded;
        EXPECT_EQ(capital, First->Needs().FStartOfDistFixed) << "fully funded";
        // June 2030 holds the capital; July grows it 31 days at 3 % and pays.
        EXPECT_EQ(fixed[0].Date(), AD(2030, 6, 30));
        EXPECT_EQ(fixed[0].Balance(), capital);
        EXPECT_EQ(fixed[0].Dist(rartRequired), Currency());
        const Currency july(std::round(capital.ToDouble() * (std::pow(1.03, 31.0 / 365) - 1) * 100) / 100);
        EXPECT_EQ(fixed[1].Interest(), july);
        EXPECT_EQ(fixed[1].Balance(), capital + july - income);
        int feeMonths = 0;
        for (int i = 1; i < fixed.Count(); ++i) {
            const TActRetireMonth& m = fixed[i];
            EXPECT_EQ(m.Dist(rartRequired), income) << i;
            EXPECT_EQ(m.Dist(rartRequired), flex[i].Dist(rartRequired)) << "the income the ledger pays " << i;
            EXPECT_EQ(m.Balance(), fixed[i - 1].Balance() + m.Interest() - m.Fee() - income) << i;
            EXPECT_GT(m.Interest(), Currency()) << i;
            feeMonths += m.Fee() > Currency() ? 1 : 0;
        }
        EXPECT_EQ(feeMonths, fee > 0 ? 1 : 0);
        EXPECT_LE(fixed.Last().Balance().Abs(), AC(0.01)) << "the capital lasts exactly the twelve payments";

        TframeRIACalcsCashFlow page(nullptr, *Calcs);
        page.UpdateCalcs(rcsFullCalc);
        page.SetActiveAllocID(First->ActID());
        page.Monthly()->click();
        ASSERT_EQ(page.Dist()->rowCount(), 13);
        using C = TframeRIACalcsCashFlow;
        EXPECT_EQ(cell(page.Dist(), 1, C::dcFixedInterest), whole(july));
        EXPECT_EQ(cell(page.Dist(), 1, C::dcFixedIncome), whole(income));
        EXPECT_EQ(cell(page.Dist(), 1, C::dcFixedBalance), whole(fixed[1].Balance()));
        EXPECT_EQ(cell(page.Dist(), 0, C::dcFixedBalance), whole(capital));
        // A year's row adds its interest and closes with its last balance.
        page.Annually()->click();
        ASSERT_EQ(page.Dist()->rowCount(), 2);
        Currency interest2030;
        for (int i = 1; i <= 6; ++i)
            interest2030 += fixed[i].Interest();
        EXPECT_EQ(cell(page.Dist(), 0, C::dcFixedInterest), whole(interest2030));
        EXPECT_EQ(cell(page.Dist(), 0, C::dcFixedIncome), whole(income * 6));
        EXPECT_EQ(cell(page.Dist(), 0, C::dcFixedBalance), whole(fixed[6].Balance()));
        EXPECT_EQ(cell(page.Dist(), 1, C::dcFixedBalance), whole(fixed.Last().Balance()));
    }
}

TEST_F(BucketPagesTest, TheCashFlowPageKeepsItsPlaceWhenBucketsGoAndIsDisabledWithoutThem)
{
    Allocate();
    TframeRIACalcsCashFlow page(nullptr, *Calcs);
    page.UpdateCalcs(rcsFullCalc);
    page.Allocations()->setCurrentIndex(2);
    Allocs().DeleteBucket(2);
    page.UpdateCalcs(rcsFullCalc);
    EXPECT_EQ(page.Allocations()->currentIndex(), 1) << "the last bucket when the old place is gone";
    EXPECT_EQ(page.ActiveAllocID(), Second->ActID());
    while (Allocs().Count() > 0)
        Allocs().DeleteBucket(0);
    page.UpdateCalcs(rcsFullCalc);
    EXPECT_EQ(page.Allocations()->count(), 0);
    EXPECT_EQ(page.ActiveAllocID(), -1);
    EXPECT_FALSE(page.Allocations()->isEnabled());
    EXPECT_FALSE(page.Tabs()->isEnabled());
    EXPECT_FALSE(page.Monthly()->isEnabled());
    EXPECT_EQ(page.Accum()->rowCount(), 0);
    EXPECT_EQ(page.Dist()->rowCount(), 0);
}

TEST_F(BucketPagesTest, TheFundingPageListsEveryTransferWithItsSumAndGroupsByBucket)
{
    Allocate();
    TframeRIACalcFundingActs page(nullptr, *Calcs);
    page.UpdateCalcs(rcsFullCalc);
    QStandardItemModel* rows = page.Rows();
    QStringList headers;
    for (int c = 0; c < rows->columnCount(); ++c)
        headers << rows->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Withdrawn From", "Requested Amount", "Amount", "Deposited To", "Occurs"}));
    ASSERT_EQ(rows->rowCount(), 3);
    Currency total;
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows->item(r, 0)->text(), "Brokerage");
        EXPECT_EQ(rows->item(r, 4)->text(), "Today");
        total += Currency(rows->item(r, 2)->data(Qt::EditRole).toDouble());
    }
    EXPECT_EQ(rows->item(0, 3)->text(), First->Name());
    EXPECT_EQ(total, First->GetTotalDeposits() + Second->GetTotalDeposits() + Third->GetTotalDeposits());
    EXPECT_EQ(page.FooterText(), Format("%.0m", {QVariant::fromValue(Currency(total.Round()))}));

    page.Grid()->GroupByColumn(TframeRIACalcFundingActs::fcDepositedTo);
    const QAbstractItemModel& shown = page.Grid()->ShownModel();
    ASSERT_EQ(shown.rowCount(), 3);
    const QString sum = shown.index(0, TframeRIACalcFundingActs::fcAmount).data().toString();
    EXPECT_EQ(sum, Format("%.0m", {QVariant::fromValue(Currency(First->GetTotalDeposits().Round()))}))
        << "the plain sum, no caption";
    const QString amount = Format("%.0m", {QVariant::fromValue(Currency(1250))});
    EXPECT_EQ(TframeRIACalcFundingActs::GroupSumText(-1250), "(" + amount + ")");
    EXPECT_EQ(TframeRIACalcFundingActs::GroupSumText(1250), amount);
    EXPECT_EQ(page.FooterText(), Format("%.0m", {QVariant::fromValue(Currency(total.Round()))})) << "grouping leaves the footer";
}

// The window on the household, shown offscreen.
class BucketWindowTest : public BucketStrategyHouseholdTest
{
protected:
    BucketWindowTest()
    {
        TfrmRetireIncomeAllocs::RecalcDelayMs() = 5;
        Window = std::make_unique<TfrmRetireIncomeAllocs>(nullptr, *Calcs, nullptr);
        Window->OnGetIsPageActive = [this] { return Active; };
        Window->resize(1400, 800);
        Window->LoadData();
        Strategy().SetEditorActive(true);
    }
    ~BucketWindowTest() override { TfrmRetireIncomeAllocs::RecalcDelayMs() = 50; }

    void Settle() { QTest::qWait(40); }

    std::unique_ptr<TfrmRetireIncomeAllocs> Window;
    bool Active = true;
};

TEST_F(BucketWindowTest, ABurstOfChangesRecalculatesOnceAndNoneWhileInactive)
{
    Window->Funding()->AllocFunding()->setCurrentIndex(1);
    Window->Funding()->AllocFunding()->setCurrentIndex(0);
    EXPECT_EQ(Window->Recalculations(), 0);
    Settle();
    EXPECT_EQ(Window->Recalculations(), 1);
    Active = false;
    Window->Funding()->AllocFunding()->setCurrentIndex(2);
    Settle();
    EXPECT_EQ(Window->Recalculations(), 1);
    EXPECT_EQ(Window->Funding()->Total(0, 0), "-") << "values are cleared, not recalculated";
}

TEST_F(BucketWindowTest, TheChartLaysTheBucketsOverTheYearsAndAddsOnAClick)
{
    // Ten years of retirement: room past the three buckets' five.
    Calcs->Client().SetRetireLifeExpectAgeData(75);
    Window->show();
    Window->UpdateCalcs();
    TframeRetireIncomeAllocChart& chart = *Window->Chart();
    QApplication::processEvents();
    chart.Chart()->replot();
    ASSERT_GT(chart.PixelOf(6.0), chart.PixelOf(5.0)) << "the chart is laid out";
    ASSERT_EQ(chart.Allocs().Count(), 3);
    EXPECT_EQ(chart.Allocs().Items(0).StartValue(), -0.5);
    EXPECT_EQ(chart.Allocs().Items(2).EndValue(), 4.5);
    EXPECT_FALSE(chart.Locked());
    // Year 6 is past the last band: a bucket of two more years. The click is
    // inside the bar, clear of its middle, where a pixel's rounding decides.
    chart.MousePress(QPoint(chart.PixelOf(6.25), 50), Qt::LeftButton);
    ASSERT_EQ(Allocs().Count(), 4);
    EXPECT_EQ(Allocs().Bucket(3)->Dist().NumYears(), 2);
    EXPECT_EQ(Window->Editors()->BucketCount(), 4) << "the editor reloads for the new bucket";
    EXPECT_EQ(Window->Editors()->ActiveAllocID(), Allocs().Bucket(3)->ActID());

    Strategy().SetEditorActive(false);
    Window->UpdateCalcs();
    EXPECT_TRUE(chart.Locked());
    chart.MousePress(QPoint(chart.PixelOf(9.0), 50), Qt::LeftButton);
    EXPECT_EQ(Allocs().Count(), 4) << "locked: a click adds nothing";
}

TEST_F(BucketWindowTest, InDebugModeTheResultPagesAreTabsMadeWhenFirstShown)
{
    EXPECT_EQ(Window->Pages(), nullptr) << "outside debug mode the chart stands alone";
    TZARQBaseForm::SetDebugMode(true);
    TfrmRetireIncomeAllocs debug(nullptr, *Calcs, nullptr);
    TZARQBaseForm::SetDebugMode(false);
    debug.OnGetIsPageActive = [] { return true; };
    debug.LoadData();
    QTabWidget* tabs = debug.Pages();
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Chart", "Overview", "Grid", "Account Cash Flow", "Funding", "Debug: Retire Monthly Values"}));
    EXPECT_EQ(tabs->widget(0), debug.Chart());
    debug.UpdateCalcs();
    EXPECT_EQ(debug.ResultPage("Grid"), nullptr) << "made on first showing only";
    debug.Editors()->SetActiveAllocID(Second->ActID());
    tabs->setCurrentIndex(captions.indexOf("Account Cash Flow"));
    TframeRIABaseFrame* cashFlow = debug.ResultPage("Account Cash Flow");
    ASSERT_NE(cashFlow, nullptr);
    EXPECT_EQ(cashFlow->ActiveAllocID(), Second->ActID()) << "the page shows the bucket in the editor";
    tabs->setCurrentIndex(captions.indexOf("Debug: Retire Monthly Values"));
    auto* monthly = dynamic_cast<TframeRIACalcsRetireMonthlyValuesGrid*>(debug.ResultPage("Debug: Retire Monthly Values"));
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->MonthlyValues()->Months()->rowCount(), Values().MonthlyValues().Count());
    tabs->setCurrentIndex(captions.indexOf("Account Cash Flow"));
    EXPECT_EQ(debug.ResultPage("Account Cash Flow"), cashFlow) << "shown again, not made again";

    // The funding editor's debugging aids: only with the debug switch.
    EXPECT_FALSE(Window->Funding()->DebugGroup()->isVisibleTo(Window->Funding()));
    EXPECT_TRUE(debug.Funding()->DebugGroup()->isVisibleTo(debug.Funding()));
    EXPECT_TRUE(debug.Funding()->FundingValues().contains("TFundingTestAct_2=Brokerage; Order 0; Available 0 (0)"))
        << debug.Funding()->FundingValues().join('\n').toStdString();
    debug.OnConfirmClearAll = [] { return true; };
    debug.Funding()->ClearAllButton()->click();
    EXPECT_EQ(Allocs().Count(), 0);
}

TEST_F(BucketWindowTest, IncomeByAccountStacksEachPayingAccountUnderTheShortfall)
{
    TRetireAllocConfig& cfg = Config().Get<TRetireAllocConfig>();
    const auto restore = qScopeGuard([&cfg, was = cfg.AllocationChartOption] { cfg.AllocationChartOption = was; });
    cfg.AllocationChartOption = racoShowActs;
    Calcs->Client().SetRetireLifeExpectAgeData(75);
    Window->UpdateCalcs();
    TframeRetireIncomeAllocChart& chart = *Window->Chart();
    const QStringList names = chart.SeriesNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), "Shortfall");
    EXPECT_TRUE(names.contains("Pension")) << names.join(", ").toStdString();
    EXPECT_FALSE(names.contains("Income")) << "no grouped income with accounts shown";
    for (TRetireAllocAct* b : {First, Second, Third})
        EXPECT_FALSE(names.contains(b->Name())) << "buckets are not accounts of this chart";
    // The pension pays 1,000 a month from July 2031: a whole year of it in the third year.
    EXPECT_DOUBLE_EQ(chart.SeriesValue("Pension", 2), 12000.0);
    EXPECT_DOUBLE_EQ(chart.SeriesValue("Pension", 0), 0.0);
}

TEST_F(BucketWindowTest, FundingAtRetirementLocksOnlyTheFirstBucketsAccumulation)
{
    Window->Funding()->AllocFunding()->setCurrentIndex(1);
    EXPECT_EQ(Strategy().FundingOccurs(), 2);
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    editor.SetActiveAllocID(First->ActID());
    EXPECT_FALSE(editor.AccumGroup()->isEnabled());
    editor.SetActiveAllocID(Second->ActID());
    EXPECT_TRUE(editor.AccumGroup()->isEnabled());
}

TEST_F(BucketWindowTest, OneBucketShowsItsNameAndNoneShowsNone)
{
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    EXPECT_TRUE(editor.Chooser()->isVisibleTo(&editor));
    EXPECT_EQ(editor.ChooserCaption()->text(), "Allocation");
    Allocs().DeleteBucket(2);
    Allocs().DeleteBucket(1);
    editor.LoadData();
    EXPECT_FALSE(editor.Chooser()->isVisibleTo(&editor));
    EXPECT_EQ(editor.NameLabel()->text(), First->Name());
    EXPECT_EQ(editor.ChooserCaption()->text(), "Allocation:");
    Allocs().DeleteBucket(0);
    editor.LoadData();
    EXPECT_EQ(editor.NameLabel()->text(), "None");
    EXPECT_FALSE(editor.DeleteButton()->isEnabled());
    EXPECT_TRUE(editor.AddButton()->isEnabled()) << "no buckets: adding is allowed while editing is";
}

TEST_F(BucketWindowTest, TheEditorShowsTheSelectedBucketsFigures)
{
    Window->UpdateCalcs();
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    editor.SetActiveAllocID(First->ActID());
    Window->UpdateCalcs();
    EXPECT_EQ(editor.Value("Total Shortfall")->text(), Format("%.0m", {QVariant::fromValue(Currency(57600))}));
    EXPECT_EQ(editor.Value("Number of Months")->text(), "12") << "the twelve months it pays";
    EXPECT_FALSE(editor.Warning()->isVisibleTo(&editor));
    editor.FeeText()->setText("3, 2.5, x");
    QMetaObject::invokeMethod(editor.FeeText(), "editingFinished");
    EXPECT_EQ(editor.FeeText()->text(), "3,2.5,0");
}

TEST_F(BucketWindowTest, TheOptionsTabSetsTheStrategyAndShapesTheBucketFields)
{
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    editor.SetActiveAllocID(First->ActID());
    EXPECT_FALSE(editor.RowShown(editor.TaxType())) << "account type only with mixed account types";
    EXPECT_EQ(editor.TaxTypeConfig()->currentText(), "All Qualified");
    EXPECT_EQ(editor.DistProductType()->itemText(2), "IRA");

    editor.TaxTypeConfig()->setCurrentIndex(editor.TaxTypeConfig()->findText("All Non-Qualified"));
    EXPECT_EQ(Strategy().ActTaxTypeConfig(), racattNonQual);
    EXPECT_EQ(editor.DistProductType()->itemText(2), "CD");
    editor.TaxTypeConfig()->setCurrentIndex(editor.TaxTypeConfig()->findText("Mixed"));
    EXPECT_EQ(Strategy().ActTaxTypeConfig(), racattMixed);
    ASSERT_TRUE(editor.RowShown(editor.TaxType()));
    editor.TaxType()->setCurrentIndex(editor.TaxType()->findText("Non-Qualified"));
    EXPECT_EQ(First->AllocType(), 1);
    EXPECT_EQ(editor.DistProductType()->itemText(2), "CD") << "a non-qualified bucket's third product";

    // The first bucket pays from a fixed part; as a CD it has no rate or fee of its own here.
    ASSERT_TRUE(editor.RowShown(editor.DistProductType()));
    EXPECT_TRUE(editor.RowShown(editor.FixedFee()));
    editor.DistProductType()->setCurrentIndex(2);
    EXPECT_EQ(First->Dist().ProductType(), radatFlexAct);
    EXPECT_FALSE(editor.RowShown(editor.FixedROR()));
    EXPECT_FALSE(editor.RowShown(editor.FixedFee()));

    editor.AllowFixedActs()->setChecked(false);
    EXPECT_FALSE(Strategy().DistAllowFixedAct());
    EXPECT_FALSE(editor.RowShown(editor.UseFixed()));
    EXPECT_FALSE(editor.RowShown(editor.DistProductType()));

    EXPECT_TRUE(editor.ConfigFlexROR()->isEnabled());
    EXPECT_FALSE(editor.RowShown(editor.FlexROR()));
    editor.FlexRORMethod()->setCurrentIndex(editor.FlexRORMethod()->findText("Customize Each"));
    EXPECT_EQ(Strategy().FlexActRORMethod(), rafarmDiffs);
    EXPECT_FALSE(editor.ConfigFlexROR()->isEnabled());
    EXPECT_TRUE(editor.RowShown(editor.FlexROR()));

    // A new editor on the same strategy reads the options back.
    TframeRetireIncomeAllocEditors again(nullptr, *Calcs);
    again.LoadData();
    EXPECT_EQ(again.TaxTypeConfig()->currentText(), "Mixed");
    EXPECT_FALSE(again.AllowFixedActs()->isChecked());
    EXPECT_EQ(again.FlexRORMethod()->currentText(), "Customize Each");
}

TEST_F(BucketWindowTest, TheSurrenderFeeMethodShowsItsFieldsAndTheFieldsReachTheBucket)
{
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    editor.SetActiveAllocID(Second->ActID());
    struct Case
    {
        const char* Method;
        bool Years, MaxDist, Text, Initial, Decrease;
    };
    for (const Case& c : {Case{"No Surrender Fees", false, false, false, false, false},
                          Case{"Decreasing Fixed Rate", true, true, false, true, true},
                          Case{"Comma Separated Values", true, true, true, false, false}}) {
        SCOPED_TRACE(c.Method);
        editor.FeeMethod()->setCurrentIndex(editor.FeeMethod()->findText(c.Method));
        EXPECT_EQ(editor.RowShown(editor.FeeYears()), c.Years);
        EXPECT_EQ(editor.RowShown(editor.FeeMaxDist()), c.MaxDist);
        EXPECT_EQ(editor.RowShown(editor.FeeText()), c.Text);
        EXPECT_EQ(editor.RowShown(editor.FeeInitial()), c.Initial);
        EXPECT_EQ(editor.RowShown(editor.FeeDecrease()), c.Decrease);
    }
    editor.FeeMethod()->setCurrentIndex(editor.FeeMethod()->findText("Decreasing Fixed Rate"));
    const auto enter = [](QDoubleSpinBox* aBox, double aValue) {
        aBox->setValue(aValue);
        QMetaObject::invokeMethod(aBox, "editingFinished");
    };
    enter(editor.FeeInitial(), 7);
    enter(editor.FeeDecrease(), 1);
    enter(editor.FeeMaxDist(), 10);
    const TRetireAllocAccumSurrederFee& fee = Second->Accum().SurrenderFee();
    EXPECT_EQ(fee.Method(), rasfmDecreasingRate);
    EXPECT_DOUBLE_EQ(fee.InitialFee(), 7);
    EXPECT_DOUBLE_EQ(fee.AnnualDec(), 1);
    EXPECT_DOUBLE_EQ(fee.MaxDist(), 10);
    editor.AccumProductType()->setCurrentIndex(editor.AccumProductType()->findText("Variable"));
    EXPECT_EQ(Second->Accum().ProductType(), raaatVariable);
    enter(editor.FixedFee(), 0.5);
    EXPECT_DOUBLE_EQ(Second->Dist().AnnualFee(), 0.5);

    // Another bucket and back: the fields show each bucket's own settings.
    editor.SetActiveAllocID(First->ActID());
    EXPECT_EQ(editor.FeeMethod()->currentText(), "No Surrender Fees");
    EXPECT_EQ(editor.AccumProductType()->currentText(), "Fixed");
    editor.SetActiveAllocID(Second->ActID());
    EXPECT_DOUBLE_EQ(editor.FeeInitial()->value(), 7);
    EXPECT_EQ(editor.AccumProductType()->currentText(), "Variable");
}

TEST_F(BucketWindowTest, TheEditorsPanelTakesTheWidthTheEditorNeeds)
{
    // Narrow at first, as a window laid out before its fields were filled would be.
    Window->show();
    QApplication::processEvents();
    QDockWidget* panel = Window->EditorsPanel();
    Window->findChild<QMainWindow*>()->resizeDocks({panel}, {120}, Qt::Horizontal);
    QApplication::processEvents();
    ASSERT_LT(panel->width(), Window->Editors()->minimumSizeHint().width());
    Window->Editors()->UpdateControls();
    Settle();
    Settle();
    EXPECT_GE(panel->widget()->width(), Window->Editors()->minimumSizeHint().width()) << "no sideways scrolling in the panel";
}

// Retiring at the end of June 2030 for five years: five twelve-month periods,
// but six calendar years (2030 to 2035). A fourth bucket brings the strategy to six years.
TEST_F(BucketWindowTest, TheLifeExpectancyWarningCountsTheStrategysKindOfYears)
{
    AddBucket(1);
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    editor.LoadData();
    ASSERT_TRUE(editor.Warning()->isVisibleTo(&editor));
    EXPECT_EQ(editor.Warning()->text(),
              "Warning: The end of the last bucket occur after life expectancy and will not be included in the analysis.");
    Strategy().SetYearsMethod(2);
    editor.LoadData();
    EXPECT_FALSE(editor.Warning()->isVisibleTo(&editor)) << "six calendar years hold the six years of buckets";
}

TEST_F(BucketWindowTest, TheEditorsDisplayOptionLaysThePhasesOutAsTabsOrOneBelowTheOther)
{
    TRetireAllocConfig& cfg = Config().Get<TRetireAllocConfig>();
    const auto restore = qScopeGuard([&cfg, was = cfg.AccumDistLayoutOption] { cfg.AccumDistLayoutOption = was; });
    TframeRetireIncomeAllocEditors& editor = *Window->Editors();
    QComboBox* option = Window->EditorsDisplayOption();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->itemText(0), "Tabs");
    EXPECT_EQ(option->itemText(1), "Vertical");
    ASSERT_EQ(editor.AccumDistTabs()->count(), 2);
    EXPECT_EQ(editor.AccumDistTabs()->tabText(1), "Distribution");
    EXPECT_FALSE(editor.DistYears()->isVisibleTo(&editor)) << "behind its tab";
    option->setCurrentIndex(1);
    EXPECT_EQ(cfg.AccumDistLayoutOption, adedoVertical);
    EXPECT_EQ(editor.AccumDistTabs()->count(), 0);
    EXPECT_FALSE(editor.AccumDistTabs()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.AccumGroup()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.DistYears()->isVisibleTo(&editor)) << "both phases in view at once";
    // The setting is the adviser's: a window made later starts with it.
    TfrmRetireIncomeAllocs later(nullptr, *Calcs, nullptr);
    EXPECT_EQ(later.EditorsDisplayOption()->currentIndex(), 1);
    EXPECT_EQ(later.Editors()->AccumDistTabs()->count(), 0);
    option->setCurrentIndex(0);
    EXPECT_EQ(cfg.AccumDistLayoutOption, adedoTabs);
    EXPECT_EQ(editor.AccumDistTabs()->count(), 2);

    QAction* show = Window->ShowEditorsAction();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text(), "Show Editors");
    EXPECT_TRUE(show->isChecked());
    show->setChecked(false);
    EXPECT_FALSE(editor.isVisibleTo(Window->EditorsPanel()));
    show->setChecked(true);
    EXPECT_TRUE(editor.isVisibleTo(Window->EditorsPanel()));
}

} // namespace

namespace {

TEST_F(BucketWindowTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    Calcs->Client().SetRetireLifeExpectAgeData(80);
    Window->resize(1500, 900);
    Window->show();
    Window->UpdateCalcs();
    Window->Editors()->SetActiveAllocID(Second->ActID());
    Window->UpdateCalcs();
    const auto shoot = [&](QWidget* aWidget, const char* aName) {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(aWidget->grab().save(QDir(dir).filePath(QStringLiteral("buckets-%1.png").arg(QLatin1String(aName)))));
    };
    shoot(Window.get(), "window");
    Strategy().SetEditorActive(false);
    Window->UpdateCalcs();
    shoot(Window.get(), "locked");

    Strategy().SetEditorActive(true);
    Allocate();
    TfrmDBCalcIncomeAllocActs page(TfrmDBCalcIncomeAllocActs::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.resize(1200, 800);
    page.show();
    page.UpdateDisplay(pasDisplay);
    for (int i = 0; i < page.Pages()->count(); ++i) {
        page.Pages()->setCurrentIndex(i);
        shoot(&page, QStringLiteral("page-%1").arg(i).toLatin1().constData());
    }
    page.hide();

    // Income by account in the chart, and the debug tabs with the month-by-month grid.
    TRetireAllocConfig& cfg = Config().Get<TRetireAllocConfig>();
    const auto restore = qScopeGuard([&cfg, was = cfg.AllocationChartOption] { cfg.AllocationChartOption = was; });
    cfg.AllocationChartOption = racoShowActs;
    Window->UpdateCalcs();
    shoot(Window.get(), "accounts");
    Window->hide();
    TZARQBaseForm::SetDebugMode(true);
    TfrmRetireIncomeAllocs debug(nullptr, *Calcs, nullptr);
    TZARQBaseForm::SetDebugMode(false);
    debug.OnGetIsPageActive = [] { return true; };
    debug.resize(1500, 900);
    debug.LoadData();
    debug.show();
    debug.UpdateCalcs();
    debug.Pages()->setCurrentIndex(debug.Pages()->count() - 1);
    if (auto* monthly = dynamic_cast<TframeRIACalcsRetireMonthlyValuesGrid*>(debug.ResultPage("Debug: Retire Monthly Values")))
        monthly->MonthlyValues()->Months()->setCurrentCell(1, 0);
    shoot(&debug, "debug-monthly");
}

} // namespace
