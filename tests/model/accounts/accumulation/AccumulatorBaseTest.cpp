#include "model/accounts/accumulation/ActAccumulator.h"

#include "AccumFixtures.h"

#include <cmath>

namespace {

class AccumulatorBaseTest : public AccumTest
{
protected:
    // One accumulator run over the person's schedule.
    void Run(TBaseActAccumulator& aAcc, int aPerYear = 12)
    {
        TCashCalcRetireBalance run(&Act, &Limits);
        run.SetPayPerYear(aPerYear);
        TActAccumulators acts(&Mgr);
        acts.Add(&aAcc);
        run.Calculate(acts);
    }
};

TEST_F(AccumulatorBaseTest, RateZeroGivesFactorsOfOne)
{
    TBaseActAccumulator acc(&Act, &Limits);
    EXPECT_EQ(acc.ROR(), 0.0);
    EXPECT_EQ(acc.DailyROR(false), 1.0);
    EXPECT_EQ(acc.PeriodROR(31, true), 1.0);
    EXPECT_EQ(acc.PeriodROR(366, false), 1.0);
}

TEST_F(AccumulatorBaseTest, SmallRateChangesKeepTheTables)
{
    TBaseActAccumulator acc(&Act, &Limits);
    acc.SetROR(5);
    const double factor = acc.PeriodROR(365, false);
    EXPECT_NEAR(factor, 1.05, 1e-12);
    EXPECT_NEAR(acc.PeriodROR(366, true), 1.05, 1e-12);
    acc.SetROR(5.00005);
    EXPECT_EQ(acc.ROR(), 5.0);
    EXPECT_EQ(acc.PeriodROR(365, false), factor);
    acc.SetROR(5.0002);
    EXPECT_EQ(acc.ROR(), 5.0002);
    EXPECT_GT(acc.PeriodROR(365, false), factor);
}

TEST_F(AccumulatorBaseTest, BalanceGrowsAtItsRateOverAYear)
{
    TBaseActAccumulator acc(&Act, &Limits);
    acc.SetBalance(C(10000));
    acc.SetROR(5);
    Run(acc);
    // Twelve monthly credits, each rounded to the cent.
    EXPECT_NEAR(acc.TotalBalance().ToDouble(), 10500.0, 0.06);
    // The opening row and one row per month end.
    ASSERT_EQ(Rows(Act).Count(), 13);
    EXPECT_EQ(Rows(Act).Items(0).Date(), D(2025, 12, 31));
    EXPECT_EQ(Rows(Act).Items(0).Balance, C(10000));
    EXPECT_EQ(Rows(Act).Last().Date(), D(2026, 12, 31));
}

TEST_F(AccumulatorBaseTest, ContributionsEarnFromTheirDepositDate)
{
    TBaseActAccumulator acc(&Act, &Limits);
    acc.SetROR(12);
    acc.OnGetEEContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency) { return C(100); };
    Run(acc);
    // Each deposit grows daily from its own date to the year end.
    long double expected = 0;
    const long double daily = std::pow(1.12L, 1.0L / 365.0L);
    for (int m = 1; m <= 12; ++m) {
        const TDateTime payDate = DateTime::IncMonth(D(2026, 1, 31), m - 1);
        expected += 100.0L * std::pow(daily, static_cast<long double>(D(2026, 12, 31) - std::floor(payDate)));
    }
    EXPECT_NEAR(acc.EEBalance().ToDouble(), static_cast<double>(expected), 0.10);
    EXPECT_EQ(acc.Balance(), Currency());
}

TEST_F(AccumulatorBaseTest, QuarterlyCreditHoldsPoolInterestUntilTheQuarterEnds)
{
    TBaseActAccumulator quarterly(&Act, &Limits);
    quarterly.SetROR(12);
    quarterly.InterestCredit = icQuarterly;
    quarterly.OnGetEEContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency) { return C(1000); };
    Run(quarterly);
    const TPreRetireBalances& rows = Rows(Act);
    // Rows 1..12 are January to December.
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        if (m % 3 == 0)
            EXPECT_GT(rows.Items(m).EEInterest, Currency());
        else
            EXPECT_EQ(rows.Items(m).EEInterest, Currency());
    }
    // March credits what January, February and March earned.
    const Currency febPool = rows.Items(2).EEBalance;
    EXPECT_EQ(febPool, C(2000));

    TAccumTestAccount other(&Mgr, &Person);
    TBaseActAccumulator eachDeposit(&other, &Limits);
    eachDeposit.SetROR(12);
    eachDeposit.OnGetEEContrib = quarterly.OnGetEEContrib;
    TCashCalcRetireBalance run(&other, &Limits);
    run.SetPayPerYear(12);
    TActAccumulators acts(&Mgr);
    acts.Add(&eachDeposit);
    run.Calculate(acts);
    // Held interest earns nothing until credited.
    EXPECT_LT(quarterly.EEBalance(), eachDeposit.EEBalance());
    EXPECT_GT(quarterly.EEBalance(), eachDeposit.EEBalance() - C(10));
}

TEST_F(AccumulatorBaseTest, AnnualFeeIsChargedAtTheYearEndOnEveryPool)
{
    TBaseActAccumulator acc(&Act, &Limits);
    acc.SetBalance(C(10000));
    acc.SetAnnualFeePercent(1);
    acc.OnGetEEContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency) { return C(100); };
    Run(acc);
    const TPreRetireBalance& last = Rows(Act).Last();
    EXPECT_EQ(last.Fee, C(112));
    EXPECT_EQ(acc.Balance(), C(9900));
    EXPECT_EQ(acc.EEBalance(), C(1188));
    for (int i = 1; i < Rows(Act).Count() - 1; ++i)
        EXPECT_EQ(Rows(Act).Items(i).Fee, Currency());
}

TEST_F(AccumulatorBaseTest, LoanRepaymentsEnterTheBalanceForTheirCount)
{
    TBaseActAccumulator acc(&Act, &Limits);
    // Payment numbers count the opening date as 1, so three payments reach dates 2 and 3.
    acc.SetLoan(true, 3, C(250));
    Run(acc);
    EXPECT_EQ(acc.Balance(), C(500));
    EXPECT_EQ(Rows(Act).Items(1).LoanPayment, C(250));
    EXPECT_EQ(Rows(Act).Items(1).TotalContrib, C(250));
    EXPECT_EQ(Rows(Act).Items(3).LoanPayment, Currency());
}

TEST_F(AccumulatorBaseTest, AssignCopiesStateButNotTheWiring)
{
    TBaseActAccumulator source(&Act, &Limits);
    source.SetROR(7);
    source.SetBalance(C(1234));
    source.InterestCredit = icAnnually;
    source.OnGetEEContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency) { return C(1); };
    TBaseActAccumulator dest(&Act2, &Limits);
    dest.Dirty = false;
    dest.Assign(source);
    EXPECT_TRUE(dest.Dirty);
    EXPECT_EQ(dest.ROR(), 7.0);
    EXPECT_EQ(dest.PeriodROR(365, false), source.PeriodROR(365, false));
    EXPECT_EQ(dest.Balance(), C(1234));
    EXPECT_EQ(dest.InterestCredit, icAnnually);
    EXPECT_FALSE(static_cast<bool>(dest.OnGetEEContrib));
    EXPECT_EQ(dest.ParentAct(), &Act2);
}

} // namespace
