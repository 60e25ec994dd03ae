#include "gap/projection/GAIncomeAllocDM.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportPipeline.h"

#include "BucketGapFixtures.h"

namespace {

class IncomeAllocReportDataTest : public BucketGapTest
{
protected:
    IncomeAllocReportDataTest() { Funding = AddFunding(2, QStringLiteral("Brokerage"), 150000); }

    void Buckets(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            AddBucket(1);
    }

    // Row aRow's cells of the grid.
    QStringList Cells(const TdmGapIncomeAllocPrint& aData, const QString& aCaption) const
    {
        const TIncomeAllocGridRows& rows = aData.GridData().AllocData;
        const int r = rows.IndexOf(aCaption);
        QStringList cells;
        if (r >= 0)
            for (int i = 0; i < rows.Items(r).Columns.Count(); ++i)
                cells << rows.Items(r).Columns.Items(i).Caption;
        return cells;
    }

    TFundingTestAct* Funding = nullptr;
};

TEST_F(IncomeAllocReportDataTest, BucketsPrintFourToABlock)
{
    struct Case
    {
        int Buckets;
        std::vector<int> Columns;
    };
    for (const Case& c : {Case{1, {1}}, Case{4, {4}}, Case{5, {4, 1}}, Case{8, {4, 4}}}) {
        SCOPED_TRACE(c.Buckets);
        while (Allocs().Count() > 0)
            Allocs().DeleteBucket(0);
        Buckets(c.Buckets);
        TdmGapIncomeAllocPrint data(*Calcs);
        data.PreparePrint();
        const int r = data.GridData().AllocData.Count();
        ASSERT_GT(r, 0);
        const TJITPipeline& groups = data.plIncomeAllocGridRowGroups();
        ASSERT_EQ(groups.RecordCount(), static_cast<int>(c.Columns.size()));
        for (int g = 0; g < groups.RecordCount(); ++g) {
            EXPECT_EQ(groups.Value(g, "GridRowGroupID").toInt(), g);
            EXPECT_EQ(groups.Value(g, "columncount").toInt(), c.Columns[static_cast<std::size_t>(g)]);
        }
        EXPECT_EQ(data.plIncomeAllocGridRows().RecordCount(), groups.RecordCount() * r);
        EXPECT_EQ(data.plIncomeAllocGridValues().RecordCount(), r * c.Buckets);
        EXPECT_EQ(data.plIncomeAllocGridRows().Value(r, "GridRowGroupID").toInt(), groups.RecordCount() > 1 ? 1 : 0);
        EXPECT_TRUE(data.plIncomeAllocGridValues().Value(r * c.Buckets, "Caption").isNull()) << "past the end";
    }
}

TEST_F(IncomeAllocReportDataTest, TheLastBlocksValuesComeRowByRow)
{
    Buckets(5);
    TdmGapIncomeAllocPrint data(*Calcs);
    data.PreparePrint();
    const int r = data.GridData().AllocData.Count();
    const TJITPipeline& values = data.plIncomeAllocGridValues();
    const int number = data.GridData().AllocData.IndexOf("Allocation #");
    ASSERT_GE(number, 0);
    // Block 0: row k holds buckets 1..4 at records 4k..4k+3.
    EXPECT_EQ(values.Value(4 * number + 2, "Caption").toString(), "#3");
    EXPECT_EQ(values.Value(4 * number + 2, "RowNu").toInt(), number);
    // Block 1: one cell a row, bucket 5's.
    EXPECT_EQ(values.Value(4 * r + number, "Caption").toString(), "#5");
    EXPECT_EQ(values.Value(4 * r + number, "RowNu").toInt(), r + number);
    EXPECT_EQ(data.plIncomeAllocGridRows().Value(r + number, "Caption").toString(), "Allocation #");
}

TEST_F(IncomeAllocReportDataTest, ABucketNotInUseShowsFAndDashes)
{
    Buckets(2);
    Allocs().Bucket(1)->SetActiveAct(false);
    TdmGapIncomeAllocPrint data(*Calcs);
    data.PreparePrint();
    EXPECT_EQ(Cells(data, "Allocation #"), (QStringList{"#1", "#2"}));
    EXPECT_EQ(Cells(data, "Active"), (QStringList{"T", "F"}));
    EXPECT_EQ(Cells(data, "Number of Years"), (QStringList{"1", "-"}));
    EXPECT_EQ(Cells(data, "Total Shortfall")[1], "-");
}

TEST_F(IncomeAllocReportDataTest, SurrenderFeesGetFootnotesInBucketOrder)
{
    Buckets(3);
    for (int i : {0, 2}) {
        TRetireAllocAccumSurrederFee& fee = Allocs().Bucket(i)->Accum().SurrenderFee();
        fee.SetMethod(rasfmCommaText);
        fee.SetNumYears(3);
        fee.SetCommaText(i == 0 ? "7,6,5" : "3,2,1");
    }
    TdmGapIncomeAllocPrint data(*Calcs);
    data.PreparePrint();
    const TIncomeAllocGridRows& rows = data.GridData().AllocData;
    const TIncomeAllocGridRow& fee = rows.Items(rows.IndexOf("Surrender Fee"));
    EXPECT_EQ(Cells(data, "Surrender Fee"), (QStringList{"Yes", "None", "Yes"}));
    EXPECT_EQ(fee.Columns.Items(0).FootnoteNum, "1");
    EXPECT_EQ(fee.Columns.Items(1).FootnoteNum, "");
    EXPECT_EQ(fee.Columns.Items(2).FootnoteNum, "2");
    ASSERT_EQ(data.plIncomeAllocGridFootnotes().RecordCount(), 2);
    EXPECT_EQ(data.plIncomeAllocGridFootnotes().Value(1, "Number").toInt(), 2);
    EXPECT_EQ(data.plIncomeAllocGridFootnotes().Value(0, "Note").toString(),
              Allocs().Bucket(0)->Accum().SurrenderFee().GetDescrip());
}

TEST_F(IncomeAllocReportDataTest, FundingAtRetirementDropsTheTodayRowsAndTheFirstBucketsAccumulation)
{
    Buckets(2);
    Strategy().SetFundingOccurs(2);
    TdmGapIncomeAllocPrint data(*Calcs);
    data.PreparePrint();
    const TIncomeAllocGridRows& rows = data.GridData().AllocData;
    EXPECT_LT(rows.IndexOf("Today"), 0);
    EXPECT_GE(rows.IndexOf("At Retirement"), 0);
    EXPECT_GE(rows.IndexOf("Retirement"), 0);
    EXPECT_EQ(Cells(data, "Surrender Fee"), (QStringList{"-", "None"}));
    EXPECT_EQ(Cells(data, "Product Type"), (QStringList{"-", "Fixed"}));
}

TEST_F(IncomeAllocReportDataTest, NoTransfersNoData)
{
    Buckets(2);
    Mgr().Transfers().SetHasTransfers(false);
    TdmGapIncomeAllocPrint data(*Calcs);
    data.PreparePrint();
    for (const TJITPipeline* p : {&data.plIncomeAllocGridConfig(), &data.plIncomeAllocGridRowGroups(),
                                  &data.plIncomeAllocGridRows(), &data.plIncomeAllocGridValues(),
                                  &data.plIncomeAllocGridFootnotes(), &data.plIncomeAllocTransfers()})
        EXPECT_EQ(p->RecordCount(), 0) << p->Name().toStdString();
}

TEST(IncomeAllocTransfers, ByBucketThenSourceThenAmount)
{
    TIncomeAllocTransfers list;
    list.Add("savings", "Full Balance", "Bucket #2", "Today", Currency(500), 1);
    list.Add("Brokerage", "$1,000", "Bucket #2", "Today", Currency(900), 1);
    list.Add("Brokerage", "$1,000", "Bucket #2", "Today", Currency(100), 1);
    list.Add("Zeta", "$1", "Bucket #1", "Today", Currency(1), 0);
    list.Add("Alpha", "$1", "Other", "Today", Currency(1), -1);
    list.Sort();
    QStringList order;
    for (int i = 0; i < list.Count(); ++i)
        order << QStringLiteral("%1 %2").arg(list.Items(i).SourceAct).arg(list.Items(i).Granted.ToDouble());
    EXPECT_EQ(order, (QStringList{"Alpha 1", "Zeta 1", "Brokerage 100", "Brokerage 900", "savings 500"}));
}

} // namespace

class IncomeAllocStrategyReportTest : public BucketStrategyHouseholdTest
{
};

TEST_F(IncomeAllocStrategyReportTest, TheStrategysFiguresAndTransfersReachTheReport)
{
    Allocate();
    TdmGapIncomeAllocPrint data(*Calcs);
    data.PreparePrint();
    const TIncomeAllocGridRows& rows = data.GridData().AllocData;
    const TIncomeAllocGridRow& shortfall = rows.Items(rows.IndexOf("Total Shortfall"));
    // The engine tests' hand-worked shortfalls: 12 x 4,800, 24 x 3,800, 24 x 3,800.
    auto money = [](int aDollars) { return Format("%.0m", {QVariant::fromValue(Currency(aDollars))}); };
    EXPECT_EQ(shortfall.Columns.Items(0).Caption, money(57600));
    EXPECT_EQ(shortfall.Columns.Items(1).Caption, money(91200));
    EXPECT_EQ(shortfall.Columns.Items(2).Caption, money(91200));
    // The second bucket pays the 24 months from July 2031.
    EXPECT_EQ(rows.Items(rows.IndexOf("Distribution Date Range")).Columns.Items(1).Caption,
              QStringLiteral("Jul 2031\u2014Jun 2033"));
    EXPECT_EQ(rows.Items(rows.IndexOf("Distribution Date Range")).Columns.Items(0).Caption,
              QStringLiteral("Jul 2030\u2014Jun 2031"));
    EXPECT_EQ(rows.Items(rows.IndexOf("Distribution Years")).Columns.Items(1).Caption, MonthsToYearsMonthsText2(24));
    const TJITPipeline& transfers = data.plIncomeAllocTransfers();
    ASSERT_EQ(transfers.RecordCount(), 3);
    Currency total;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(transfers.Value(i, "SourceAct").toString(), "Brokerage");
        EXPECT_EQ(transfers.Value(i, "FundedAct").toString(), Allocs().Bucket(i)->ActName(false));
        EXPECT_EQ(transfers.Value(i, "Occurs").toString(), "Today");
        total += transfers.Value(i, "AmtTrans").value<Currency>();
    }
    EXPECT_EQ(total, First->GetTotalDeposits() + Second->GetTotalDeposits() + Third->GetTotalDeposits());
}
