#include "model/accountbase/PreRetireBalances.h"

#include "AccountBaseFixtures.h"

#include <gtest/gtest.h>

namespace {

TPreRetireBalance& Row(TPreRetireBalances& aRows, TDateTime aDate, double aEEContrib, double aEEBalance,
                       double aBalance)
{
    return aRows.AddRow(aDate, 0.01, C(aEEContrib), C(1), C(aEEBalance), C(0), C(0), C(0), C(0), C(2),
                        C(aBalance), C(0.5), C(0));
}

} // namespace

TEST(PreRetireBalances, BalanceForDateMovesTowardsTheNextRowWithoutItsNewContributions)
{
    TPreRetireBalances rows;
    Row(rows, D(2030, 1, 1), 0, 6000, 4000);
    Row(rows, D(2030, 1, 31), 300, 6300, 4300);
    EXPECT_EQ(rows.BalanceForDate(D(2030, 1, 1)), C(10000));
    EXPECT_EQ(rows.BalanceForDate(D(2030, 1, 16)), C(10150));
    EXPECT_EQ(rows.BalanceForDate(D(2030, 1, 31)), C(10600));
    EXPECT_EQ(rows.BalanceForDate(D(2030, 3, 1)), C(10600));
    EXPECT_EQ(rows.BalanceForDate(D(2029, 12, 1)), Currency());
    EXPECT_EQ(TPreRetireBalances().BalanceForDate(D(2030, 1, 1)), Currency());
}

TEST(PreRetireBalances, YearLookups)
{
    TPreRetireBalances rows;
    Row(rows, D(2030, 6, 30), 100, 1000, 0);
    Row(rows, D(2030, 12, 31), 200, 1300, 0).LoanPayment = C(50);
    Row(rows, D(2031, 6, 30), 400, 1800, 0);
    EXPECT_EQ(rows.EOYBalance(2030), C(1300));
    EXPECT_EQ(rows.EOYBalance(2029), Currency());
    EXPECT_EQ(rows.ContribsForYear(2030), C(350));
    EXPECT_EQ(rows.EEContribForYear(2030), C(300));
    EXPECT_EQ(rows.EEContribForYear(2031), C(400));
    EXPECT_EQ(rows.Items(0).TotalContrib, C(100));
    EXPECT_EQ(rows.NearestIndex(D(2030, 7, 2)), 0);
    EXPECT_EQ(rows.NearestIndex(D(2031, 1, 2)), 1);
    EXPECT_EQ(rows.NearestIndex(D(2035, 1, 1)), 2);
    EXPECT_EQ(TPreRetireBalances().NearestRow(D(2030, 1, 1)), nullptr);
    EXPECT_FALSE(rows.HasTxs());
    rows.Items(1).Txs().AddDeposit(nullptr, nullptr, 1, C(5), D(2030, 12, 31));
    EXPECT_TRUE(rows.HasTxs());
}

TEST(PreRetireBalances, AddAllValuesMergesSameDaysAndInsertsNewOnesInOrder)
{
    TPreRetireBalances mine;
    Row(mine, D(2030, 1, 31), 100, 1000, 10);
    Row(mine, D(2030, 3, 31), 100, 1200, 10);
    TPreRetireBalances other;
    Row(other, D(2030, 1, 31) + 0.5, 50, 500, 5);
    Row(other, D(2030, 2, 28), 60, 600, 6);
    mine.AddAllValues(other);
    ASSERT_EQ(mine.Count(), 3);
    EXPECT_EQ(mine.Items(0).EEContrib, C(150));
    EXPECT_EQ(mine.Items(0).EEBalance, C(1500));
    EXPECT_EQ(mine.Items(0).Balance, C(15));
    EXPECT_EQ(mine.Items(0).Fee, C(1));
    EXPECT_NEAR(mine.Items(0).ROR, 1.01 * 1.01 - 1, 1e-12);
    EXPECT_EQ(mine.Items(1).Date(), D(2030, 2, 28));
    EXPECT_EQ(mine.Items(1).EEBalance, C(600));
    EXPECT_EQ(mine.IndexOfDate(D(2030, 3, 31)), 2);
}

TEST(PreRetireBalance, AddValuesWithoutBalancesStillAddsFeesAndRMDs)
{
    TPreRetireBalance a(D(2030, 1, 31), 0, C(10), C(1), C(100), C(5), C(1), C(50), C(0), C(1), C(20), C(2), C(3));
    TPreRetireBalance b(D(2030, 2, 28), 0, C(10), C(1), C(100), C(5), C(1), C(50), C(0), C(1), C(20), C(2), C(3));
    a.AddValues(b, false);
    EXPECT_EQ(a.TotalBalance(), C(170));
    EXPECT_EQ(a.Fee, C(4));
    EXPECT_EQ(a.RMD, C(6));
    EXPECT_EQ(a.TotalContrib, C(30));
    a.AssignDateValues(b);
    EXPECT_EQ(a.Date(), D(2030, 2, 28));
    EXPECT_EQ(a.Month(), 2);
    EXPECT_EQ(a.TotalContrib, C(30));
}

// A list cleared and written again reuses its rows: each must come back as a
// new row would, whatever the row it takes held before.
TEST(PreRetireBalances, RowsWrittenAfterAClearHoldNothingOfTheRowsBefore)
{
    TPreRetireBalances rows;
    for (int i = 0; i < 3; ++i) {
        TPreRetireBalance& old = rows.AddRow(D(2031, 5, 31), 0.07, C(11), C(12), C(13), C(14), C(15), C(16), C(17),
                                             C(18), C(19), C(20), C(21));
        old.Txs().AddDeposit(nullptr, nullptr, 1, C(5), D(2031, 5, 31));
    }
    rows.Clear();
    ASSERT_TRUE(rows.IsEmpty());

    const TPreRetireBalance& dated = rows.AddDate(D(2030, 1, 31));
    const TPreRetireBalance& balance = rows.Add(D(2030, 2, 28), C(700));
    const TPreRetireBalance& full = Row(rows, D(2030, 3, 31), 100, 1000, 10);
    ASSERT_EQ(rows.Count(), 3);
    for (const TPreRetireBalance* row : {&dated, &balance}) {
        EXPECT_EQ(row->ROR, 0);
        EXPECT_EQ(row->EEContrib + row->EEInterest + row->EEBalance, Currency());
        EXPECT_EQ(row->ERContrib + row->ERInterest + row->ERBalance, Currency());
        EXPECT_EQ(row->LoanPayment + row->Interest + row->TotalContrib + row->Fee + row->RMD, Currency());
    }
    EXPECT_EQ(dated.Balance, Currency());
    EXPECT_EQ(balance.Balance, C(700));
    EXPECT_EQ(balance.Year(), 2030);
    EXPECT_EQ(balance.Month(), 2);
    EXPECT_EQ(full.EEContrib, C(100));
    EXPECT_EQ(full.ERContrib, Currency());
    EXPECT_EQ(full.LoanPayment, Currency());
    EXPECT_EQ(full.TotalContrib, C(100));
    EXPECT_EQ(full.RMD, Currency());
    EXPECT_FALSE(rows.HasTxs());

    // A merged-in day takes a cleared row too.
    rows.Clear();
    Row(rows, D(2030, 1, 31), 100, 1000, 10);
    TPreRetireBalances other;
    Row(other, D(2030, 2, 28), 60, 600, 6);
    rows.AddAllValues(other);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Items(1).Date(), D(2030, 2, 28));
    EXPECT_EQ(rows.Items(1).EEContrib, C(60));
    EXPECT_EQ(rows.Items(1).ERBalance, Currency());
    EXPECT_FALSE(rows.HasTxs());
}
