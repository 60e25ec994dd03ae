// The Account Accumulation page's report data and chart: the table layout of
// each account from its flags, the record counts over several accounts, the
// chart's common dates, and the page on the stored teacher.

#include "TeacherCalcPageFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/savings/accum/ActAccumulationValues.h"
#include "gap/savings/accum/RetireAccumActsDM.h"
#include "gap/savings/accum/RetireAccumChart.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "../../engine/projection/households/SampleHouseholds.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// aRows yearly rows of a balance growing by 1,000.
void FillRows(TPreRetireValues& aValues, int aRows)
{
    for (int i = 0; i < aRows; ++i)
        aValues.AnnualValues().Add(SampleDate(2020 + i, 12, 31), Currency(1000.0 * (i + 1)));
}

QStringList Captions(const std::vector<TAccumReportColumn>& aColumns)
{
    QStringList list;
    for (const TAccumReportColumn& c : aColumns)
        list << c.Caption;
    return list;
}

} // namespace

TEST(AccumReportDataTest, CaptionsAndCountsFollowTheFlags)
{
    TPreRetireValues all(nullptr);
    TPreRetireValues employeeOnly(nullptr);
    employeeOnly.SetHasERContrib(false);
    employeeOnly.SetHasContrib(false);
    TdmRetireAccumActs dm;
    dm.Add({QStringLiteral("403(b)"), QString(), &all});
    dm.Add({QStringLiteral("IRA"), QString(), &employeeOnly});
    // Without the detail balances: one balance column captioned "Balance".
    EXPECT_EQ(Captions(dm.Columns(0)), (QStringList{"Date", "Employee", "Employer", "Contributions", "Total", "Balance"}));
    EXPECT_EQ(Captions(dm.Columns(1)), (QStringList{"Date", "Employee", "Balance"}));
    ASSERT_EQ(dm.Bands(0).size(), 3u);
    EXPECT_EQ(dm.Bands(0)[1].Caption, QStringLiteral("Annual Contributions"));
    EXPECT_EQ(dm.Bands(0)[2].Caption, QStringLiteral("Balances"));
    // With them, the balance group's captions and counts follow the balance flags.
    dm.SetShowDetailAccum(true);
    EXPECT_EQ(Captions(dm.Columns(0)), (QStringList{"Date", "Employee", "Employer", "Contributions", "Total", "Employee",
                                                    "Employer", "Contrib. Balance", "Balance Accum.", "Total Balance"}));
    EXPECT_EQ(dm.BalanceClmCount(0), 5);
    EXPECT_EQ(dm.Bands(0)[2].ColumnCount, 5);
    EXPECT_EQ(Captions(dm.Columns(1)), (QStringList{"Date", "Employee", "Employee", "Balance Accum.", "Total Balance"}));
}

TEST(AccumReportDataTest, RecordsOverTwoAccounts)
{
    // 5 rows of 6 columns and 8 rows of 4 columns.
    TPreRetireValues six(nullptr);
    TPreRetireValues four(nullptr);
    four.SetHasERContrib(false);
    FillRows(six, 5);
    FillRows(four, 8);
    TdmRetireAccumActs dm;
    dm.Add({QStringLiteral("A"), QStringLiteral("note"), &six});
    dm.Add({QStringLiteral("B"), QString(), &four});
    ASSERT_EQ(dm.Columns(0).size(), 6u);
    ASSERT_EQ(dm.Columns(1).size(), 4u);
    dm.PreparePrint();
    const TGapPipelineList& p = dm.Pipelines();
    EXPECT_EQ(p.Find(QStringLiteral("plAccumActs"))->RecordCount(), 2);
    EXPECT_EQ(p.Find(QStringLiteral("plAccumActRecords"))->RecordCount(), 13);
    const TDataPipeline* cells = p.Find(QStringLiteral("plAccumActRecClms"));
    EXPECT_EQ(cells->RecordCount(), 62);
    EXPECT_EQ(p.Find(QStringLiteral("plAccumActClmHeader"))->RecordCount(), 10);
    // The second account's first cell: its date, on the sixth row overall.
    EXPECT_EQ(cells->Value(30, QStringLiteral("ActRec_ID")).toInt(), 5);
    EXPECT_TRUE(cells->Value(30, QStringLiteral("HeavyLeftLine")).toBool());
    // Its final column is the row's balance, the last row marked.
    EXPECT_EQ(cells->Value(61, QStringLiteral("Value")).toString(), QStringLiteral("8,000"));
    EXPECT_TRUE(cells->Value(61, QStringLiteral("LineRight")).toBool());
    EXPECT_TRUE(cells->Value(61, QStringLiteral("IsLastLine")).toBool());
    EXPECT_TRUE(cells->Value(62, QStringLiteral("Value")).isNull());
    const TDataPipeline* acts = p.Find(QStringLiteral("plAccumActs"));
    EXPECT_EQ(acts->Value(0, QStringLiteral("Footnote")).toString(), QStringLiteral("note"));
    EXPECT_TRUE(acts->Value(2, QStringLiteral("ActName")).isNull());
    EXPECT_TRUE(p.Find(QStringLiteral("plAccumActBandHeaders"))->Value(7, QStringLiteral("Caption")).isNull());
}

TEST(AccumReportDataTest, AnRMDOfZeroPrintsEmpty)
{
    TPreRetireValues v(nullptr);
    TdmRetireAccumActs dm;
    TPreRetireBalance row(SampleDate(2026, 12, 31));
    EXPECT_EQ(dm.CellText(row, ackRMD), QString());
    row.RMD = Currency(1234.4);
    EXPECT_EQ(dm.CellText(row, ackRMD), QStringLiteral("1,234"));
}

TEST(AccumChartTest, DatesAreKeptOncePerDay)
{
    std::vector<TDateTime> dates;
    TAccumChartBuilder::AddDate(dates, SampleDate(2027, 1, 31));
    TAccumChartBuilder::AddDate(dates, SampleDate(2027, 1, 31) + 0.5);
    TAccumChartBuilder::AddDate(dates, SampleDate(2027, 2, 28));
    EXPECT_EQ(dates.size(), 2u);
}

// Accounts whose rows a test writes after the projection, so the chart reads them as they are.
class AccumChartRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakePrivateCouple();
        H->Calcs->RetireValues().SavingsNeededPreTax();
    }
    static void SetRows(TRetireAccount& aAct, std::initializer_list<std::pair<TDateTime, double>> aAnnual,
                        std::initializer_list<std::pair<TDateTime, double>> aItemized)
    {
        TPreRetireValues& v = aAct.PreRetireValues();
        v.Clear();
        for (const auto& [date, balance] : aAnnual)
            v.AnnualValues().Add(date, Currency(balance));
        for (const auto& [date, balance] : aItemized)
            v.ItemizedValues().Add(date, Currency(balance));
    }
    std::unique_ptr<TSampleHousehold> H;
};

TEST_F(AccumChartRowsTest, AnAccountStartingFromZeroStartsAtItsLastEmptyRow)
{
    SetRows(*H->Client401k, {{SampleDate(2028, 12, 31), 1000}},
            {{SampleDate(2027, 12, 31), 0}, {SampleDate(2028, 6, 30), 500}, {SampleDate(2028, 12, 31), 1000}});
    std::vector<TDateTime> dates;
    TAccumChartBuilder(*H->Calcs, false).CollectChartDates(dates, *H->Client401k, -1);
    EXPECT_EQ(dates, (std::vector<TDateTime>{SampleDate(2027, 12, 31), SampleDate(2028, 12, 31)}));
}

TEST_F(AccumChartRowsTest, AnEmptiedAccountStepsDownAndTheOthersStayStacked)
{
    const TDateTime y27 = SampleDate(2027, 12, 31), y28 = SampleDate(2028, 12, 31), y29 = SampleDate(2029, 12, 31);
    SetRows(*H->Client401k, {{y27, 1000}, {y28, 2000}, {y29, 0}}, {{y27, 1000}, {y28, 2000}, {y29, 0}});
    SetRows(*H->Spouse401k, {{y27, 500}, {y28, 500}, {y29, 500}}, {{y27, 500}, {y28, 500}, {y29, 500}});
    const TAccumChartData data =
        TAccumChartBuilder(*H->Calcs, false).Build({H->Client401k, H->Spouse401k});
    ASSERT_EQ(data.Dates.size(), 3u);
    EXPECT_FALSE(data.Bars);
    ASSERT_EQ(data.Series.size(), 2u);
    const std::vector<TAccumChartPoint>& a = data.Series[0].Points;
    const std::vector<TAccumChartPoint>& b = data.Series[1].Points;
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    // The step: a second point at 2028 with nothing, then the empty year shown as 0.
    EXPECT_EQ(a[2].Date, y28);
    EXPECT_TRUE(a[2].Null);
    EXPECT_FALSE(a[3].Null);
    EXPECT_EQ(a[3].Balance, 0);
    // The other account repeats its 2028 point without a label.
    EXPECT_EQ(b[2].Date, y28);
    EXPECT_EQ(b[2].Balance, 500);
    EXPECT_TRUE(b[2].Label.isEmpty());
    // Client and spouse retire on the same day: no retirement line.
    EXPECT_FALSE(data.ShowRetireLine);
}

TEST_F(AccumChartRowsTest, OneFutureDateGivesBarsFromTheEndOfThisMonth)
{
    SetRows(*H->Client401k, {{SampleDate(2027, 12, 31), 1000}}, {{SampleDate(2027, 12, 31), 1000}});
    const TAccumChartData data = TAccumChartBuilder(*H->Calcs, false).Build({H->Client401k});
    // Today is 15 December 2026 (the households' clock).
    ASSERT_EQ(data.Dates.size(), 2u);
    EXPECT_EQ(data.Dates.front(), SampleDate(2026, 12, 31));
    SetRows(*H->Client401k, {{SampleDate(2026, 12, 31), 1000}}, {{SampleDate(2026, 12, 31), 1000}});
    EXPECT_TRUE(TAccumChartBuilder(*H->Calcs, false).Build({H->Client401k}).Bars);
}

namespace {

class AccumulationPageTest : public TeacherCalcPageTest
{
protected:
    TframeActAccumulationValues* OpenPage()
    {
        return OpenCalcPage<TframeActAccumulationValues>(QStringLiteral("Account Accumulation"));
    }
};

} // namespace

// The teacher's 403(b) holds 60,000 without deposits or growth up to retirement.
TEST_F(AccumulationPageTest, TheTeachers403bAccumulatesToRetirement)
{
    TframeActAccumulationValues* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::vector<TRetireAccount*> acts = page->GetAccounts(false);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_FALSE(page->NoDataText()->isVisibleTo(page));
    const TAccumChartData& data = page->ChartFrame()->Data();
    ASSERT_EQ(data.Series.size(), 1u);
    ASSERT_FALSE(data.Series[0].Points.empty());
    EXPECT_DOUBLE_EQ(data.Series[0].Points.back().Balance, 60000);
    // One person: no retirement line.
    EXPECT_FALSE(data.ShowRetireLine);
    page->BeforePrint();
    const TDataPipeline* cells = page->ReportModule().Pipelines().Find(QStringLiteral("plAccumActRecClms"));
    ASSERT_GT(cells->RecordCount(), 0);
    EXPECT_EQ(cells->Value(cells->RecordCount() - 1, QStringLiteral("Value")).toString(), QStringLiteral("60,000"));
    // The option set to the state the chart has does not redraw.
    const int updates = page->UpdateCount();
    page->ShowUntilSecondRetire()->setChecked(page->ShowUntilSecondRetire()->isChecked());
    EXPECT_EQ(page->UpdateCount(), updates);
}

// A household without accounts: the page says so instead of showing empty tabs,
// and prints nothing.
TEST(AccumulationEmptyPageTest, NoAccumulationShowsItsMessage)
{
    TSampleHousehold h;
    TRetireCalcs& calcs = SampleNewCalcs(h);
    SampleSetUpPerson(calcs.Client(), SampleDate(1970, 6, 1), SampleDate(2000, 1, 1), 65, 90, 5000);
    SampleDollarNeed(calcs, 3000);
    TframeActAccumulationValues page(TframeActAccumulationValues::ClassInfo(), nullptr, false, nullptr, calcs);
    page.UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page.NoDataText()->isVisibleTo(&page));
    EXPECT_FALSE(page.Tabs()->isVisibleTo(&page));
    EXPECT_FALSE(page.ReportEnabled({}));
}

TEST_F(AccumulationPageTest, TheTablesPrintThroughThePrintWindow)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    ASSERT_NE(OpenPage(), nullptr);
    // The print first makes every page, each recalculating the analysis: the
    // tables are offered all the same.
    ASSERT_TRUE(Window->PreparePrint());
    const QString text = PrintToPdf({QStringLiteral("2031")}, QStringLiteral("gap-account-accumulation"));
    for (const char* expected : {"Account Accumulation", "403(b)", "Date", "Employee", "Balance", "60,000"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(AccumulationPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TframeActAccumulationValues* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    for (int tab : {0, 1}) {
        page->Tabs()->setCurrentIndex(tab);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/account-accumulation-%1.png").arg(tab)));
    }
}
