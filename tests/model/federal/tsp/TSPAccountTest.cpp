#include "TSPTestSupport.h"

#include "model/accountbase/PreRetireBalances.h"
#include "model/accountbase/RetireActTransfers.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/federal/tsp/FedTSPAccumulator.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

Currency TSPCents(double aValue) { return Currency(aValue); }

class TSPAccountTest : public TSPTest
{
protected:
    // Sum of a field over the rows dated in aYear (the opening row carries no flows).
    static Currency YearSum(const TPreRetireBalances& aRows, int aYear, Currency TPreRetireBalance::* aField)
    {
        Currency sum;
        for (int i = 1; i < aRows.Count(); ++i)
            if (aRows.Items(i).Year() == aYear)
                sum += aRows.Items(i).*aField;
        return sum;
    }
};

} // namespace

TEST(TSPAgencyContribTest, OnePercentAutomaticThenTheMatch)
{
    struct Case { double EEPercent; double AgencyPercent; };
    const Case cases[] = {{0, 1}, {1, 2}, {3, 4}, {4, 4.5}, {5, 5}, {10, 5}};
    const Currency pay = TSPCents(2000);
    for (const Case& c : cases)
        EXPECT_EQ(TTSPAccount::AgencyContrib(pay, TSPCents(2000 * c.EEPercent / 100)), TSPCents(2000 * c.AgencyPercent / 100))
            << c.EEPercent;
    EXPECT_EQ(TTSPAccount::AgencyContrib(Currency(), TSPCents(100)), Currency());
    EXPECT_EQ(TTSPAccount::AgencyContrib(TSPCents(1234.57), TSPCents(12.35)), TSPCents(24.70));
}

TEST_F(TSPAccountTest, FERSAgencyMoneyFollowsEachPaycheck)
{
    Act.SetHasERContrib(true);
    Act.SetTSPContribMethod(TSPContribPercent);
    Act.SetContribPercent(3);
    Act.SetCurrentBalance(TSPCents(10000));
    Act.Calculate();
    const TPreRetireBalances& rows = Rows(Act);
    ASSERT_GT(rows.Count(), 20);
    EXPECT_EQ(rows.Items(0).Date(), TSPDate(2026, 12, 14));
    EXPECT_EQ(rows.Items(0).Balance, TSPCents(10000));
    EXPECT_EQ(rows.Items(1).EEContrib, TSPCents(60));
    EXPECT_EQ(rows.Items(1).ERContrib, TSPCents(80));
    // At 0 % growth the retirement balance is the start plus every contribution.
    Currency flows;
    for (int i = 1; i < rows.Count(); ++i)
        flows += rows.Items(i).EEContrib + rows.Items(i).ERContrib;
    EXPECT_EQ(Act.RetireBalance(), TSPCents(10000) + flows);
    EXPECT_EQ(rows.Last().Date(), Person.RetireDate());
}

TEST_F(TSPAccountTest, TheProjectionStepsOnEveryPayDateThroughTheYearEnds)
{
    // From the day before today (14 December 2026) to the retirement date.
    struct Case
    {
        int PayPerYear;
        TDateTime Retire;
        std::vector<TDateTime> Dates;
    };
    const Case cases[] = {
        // Month ends, February 29 in 2028.
        {12, TSPDate(2028, 3, 31),
         {TSPDate(2026, 12, 31), TSPDate(2027, 1, 31), TSPDate(2027, 2, 28), TSPDate(2027, 3, 31), TSPDate(2027, 4, 30),
          TSPDate(2027, 5, 31), TSPDate(2027, 6, 30), TSPDate(2027, 7, 31), TSPDate(2027, 8, 31), TSPDate(2027, 9, 30),
          TSPDate(2027, 10, 31), TSPDate(2027, 11, 30), TSPDate(2027, 12, 31), TSPDate(2028, 1, 31), TSPDate(2028, 2, 29),
          TSPDate(2028, 3, 31)}},
        // The 15th and the month end.
        {24, TSPDate(2027, 3, 20),
         {TSPDate(2026, 12, 15), TSPDate(2026, 12, 31), TSPDate(2027, 1, 15), TSPDate(2027, 1, 31), TSPDate(2027, 2, 15),
          TSPDate(2027, 2, 28), TSPDate(2027, 3, 15), TSPDate(2027, 3, 20)}},
        // Every 365/26 days of the year, rounded: days 351 and 365, then 14, 28, 42, 56, 70 and 84.
        {26, TSPDate(2027, 3, 31),
         {TSPDate(2026, 12, 17), TSPDate(2026, 12, 31), TSPDate(2027, 1, 14), TSPDate(2027, 1, 28), TSPDate(2027, 2, 11),
          TSPDate(2027, 2, 25), TSPDate(2027, 3, 11), TSPDate(2027, 3, 25), TSPDate(2027, 3, 31)}},
    };
    for (const Case& c : cases) {
        Person.SetPayPerYear(c.PayPerYear);
        Person.SetRetireDateOnly(c.Retire);
        Act.SetContribPercent(5);
        Act.Calculate();
        const TPreRetireBalances& rows = Rows(Act);
        std::vector<TDateTime> dates;
        for (int i = 1; i < rows.Count(); ++i)
            dates.push_back(rows.Items(i).Date());
        EXPECT_EQ(dates, c.Dates) << c.PayPerYear;
    }
}

TEST_F(TSPAccountTest, WithoutEmployeeMoneyTheAgencyPaysOnePercent)
{
    Act.SetHasERContrib(true);
    Act.SetContribPercent(0);
    Act.Calculate();
    EXPECT_EQ(Rows(Act).Items(1).EEContrib, Currency());
    EXPECT_EQ(Rows(Act).Items(1).ERContrib, TSPCents(20));
}

TEST_F(TSPAccountTest, CSRSHasNoAgencyMoney)
{
    Act.SetContribPercent(5);
    Act.Calculate();
    EXPECT_EQ(Rows(Act).Items(1).EEContrib, TSPCents(100));
    EXPECT_EQ(YearSum(Rows(Act), 2027, &TPreRetireBalance::ERContrib), Currency());
}

TEST_F(TSPAccountTest, PreTaxContributionsStopAtTheAnnualLimit)
{
    Act.SetTSPContribMethod(TSPContribDollar);
    Act.SetContribDollar(TSPCents(2000));
    Act.Calculate();
    const Currency limit = Act.ContribInfo().EEAnnualLimit();
    ASSERT_GT(limit, TSPCents(20000));
    ASSERT_LT(limit, TSPCents(26 * 2000));
    EXPECT_EQ(YearSum(Rows(Act), 2027, &TPreRetireBalance::EEContrib), limit);
    EXPECT_EQ(Rows(Act).Last().EEContrib, Currency());
}

// The analysis projects an account many times (each recalculation, each
// solver step). Every projection starts this year's contribution totals
// afresh, not from those the last run ended with: the December 2026
// paychecks keep their money however often the account ran before, within
// the limit and short of it.
TEST_F(TSPAccountTest, EveryProjectionOfTheSameInputsGivesTheSameRows)
{
    struct Case
    {
        const char* Name;
        void (*Apply)(TTSPAccount& aAct, TTSPRothAccount& aRoth);
        // The first paycheck's employee money (pre-tax and Roth) and agency money.
        double FirstEE, FirstER;
        // Retiring the same year leaves the totals of this year at the end of a run.
        TDateTime Retire = TSPDate(2027, 12, 31);
    };
    const Case cases[] = {
        {"the agency's 1 % alone",
         [](TTSPAccount& a, TTSPRothAccount&) {
             a.SetHasERContrib(true);
             a.SetContribPercent(0);
         },
         0, 20, TSPDate(2026, 12, 31)},
        {"5 % of pay matched",
         [](TTSPAccount& a, TTSPRothAccount&) {
             a.SetHasERContrib(true);
             a.SetContribPercent(5);
         },
         100, 100},
        {"2,000 a paycheck, up to the limit",
         [](TTSPAccount& a, TTSPRothAccount&) {
             a.SetTSPContribMethod(TSPContribDollar);
             a.SetContribDollar(TSPCents(2000));
         },
         2000, 0},
        {"Roth and pre-tax sharing the limit",
         [](TTSPAccount& a, TTSPRothAccount& r) {
             r.SetUseRothAct(true);
             a.SetHasERContrib(true);
             a.SetTSPContribMethod(TSPContribDollar);
             a.SetContribDollar(TSPCents(1500));
             r.SetContribDollar(TSPCents(500));
         },
         2000, 100},
    };
    struct TRow
    {
        TDateTime Date;
        Currency EE, ER, RothEE;
        bool operator==(const TRow&) const = default;
    };
    // Each paycheck's employee (pre-tax and Roth) and agency money.
    const auto rowsOf = [](TTSPAccount& aAct, TTSPRothAccount& aRoth) {
        std::vector<TRow> rows;
        const TPreRetireBalances& pre = aAct.PreRetireValues().ItemizedValues();
        const TPreRetireBalances& roth = aRoth.PreRetireValues().ItemizedValues();
        for (int i = 0; i < pre.Count(); ++i)
            rows.push_back({pre.Items(i).Date(), pre.Items(i).EEContrib, pre.Items(i).ERContrib,
                            i < roth.Count() ? roth.Items(i).EEContrib : Currency()});
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRetireActMgr mgr;
        TTSPTestPerson person{&mgr};
        person.SetDOBOnly(Person.DOB());
        person.SetPayPerYear(26);
        person.SetPayrollIncome(TSPCents(2000));
        person.SetRetireDateOnly(c.Retire);
        TTSPRothAccount roth{&person};
        TTSPAccount act{&person, &roth};
        roth.PreTaxAccount = &act;
        act.SetAccumROR(0);
        roth.SetAccumROR(0);
        c.Apply(act, roth);
        act.Calculate();
        const TPreRetireBalances& pre = act.PreRetireValues().ItemizedValues();
        ASSERT_GT(pre.Count(), 2);
        // The first paycheck, 17 December 2026, as the settings give it.
        EXPECT_EQ(pre.Items(1).Date(), TSPDate(2026, 12, 17));
        EXPECT_EQ(pre.Items(1).EEContrib + roth.FirstEEContrib(), TSPCents(c.FirstEE));
        EXPECT_EQ(pre.Items(1).ERContrib + roth.FirstERContrib(), TSPCents(c.FirstER));
        const std::vector<TRow> first = rowsOf(act, roth);
        const Currency balance = act.RetireBalance() + roth.RetireBalance();
        // Enough runs to use up the year's limit and its pay many times over.
        for (int run = 2; run <= 150; ++run)
            act.Calculate();
        EXPECT_TRUE(rowsOf(act, roth) == first);
        EXPECT_EQ(act.RetireBalance() + roth.RetireBalance(), balance);
    }
}

TEST_F(TSPAccountTest, RothAndPreTaxShareOneLimitInProportion)
{
    Roth.SetUseRothAct(true);
    Act.SetTSPContribMethod(TSPContribDollar);
    Act.SetContribDollar(TSPCents(1500));
    Roth.SetContribDollar(TSPCents(500));
    Act.Calculate();
    ASSERT_TRUE(Roth.Active());
    const Currency limit = Act.ContribInfo().EEAnnualLimit();
    const Currency pre = YearSum(Rows(Act), 2027, &TPreRetireBalance::EEContrib);
    const Currency roth = YearSum(Rows(Roth), 2027, &TPreRetireBalance::EEContrib);
    EXPECT_EQ(pre + roth, limit);
    // The paycheck that reaches the limit is cut in proportion, its rounding on the pre-tax side.
    int cut = -1;
    for (int i = 1; i < Rows(Act).Count(); ++i) {
        const Currency p = Rows(Act).Items(i).EEContrib;
        if (p > Currency() && p < TSPCents(1500)) {
            cut = i;
            break;
        }
    }
    ASSERT_GT(cut, 0);
    const Currency p = Rows(Act).Items(cut).EEContrib;
    const Currency r = Rows(Roth).Items(cut).EEContrib;
    EXPECT_EQ(r, RoundCurrencyToCents(Currency((p + r).ToExtended() / 4)));
    EXPECT_EQ(Act.RetireBalance() + Roth.RetireBalance(), Rows(Act).Last().TotalBalance() + Rows(Roth).Last().TotalBalance());
}

TEST_F(TSPAccountTest, ALoanIsCreditedOnTheFirstPaymentsOnly)
{
    Act.SetContribPercent(5);
    Act.SetHasLoan(true);
    Act.SetLoanNumPayments(3);
    Act.SetLoanPayment(TSPCents(50));
    Act.Calculate();
    const TPreRetireBalances& rows = Rows(Act);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rows.Items(i).LoanPayment, TSPCents(50)) << i;
    EXPECT_EQ(rows.Items(4).LoanPayment, Currency());
    EXPECT_EQ(rows.Items(3).EEBalance, TSPCents(3 * 100 + 3 * 50));
}

TEST_F(TSPAccountTest, ALoanSplitsBetweenRothAndPreTax)
{
    Roth.SetUseRothAct(true);
    Act.SetContribPercent(5);
    Roth.SetContribPercent(2);
    Act.SetHasLoan(true);
    Act.SetLoanNumPayments(2);
    Act.SetLoanPayment(TSPCents(50));
    Act.SetLoanRothPercent(40);
    Act.Calculate();
    EXPECT_EQ(Rows(Roth).Items(1).LoanPayment, TSPCents(20));
    EXPECT_EQ(Rows(Act).Items(1).LoanPayment, TSPCents(30));
    EXPECT_EQ(Rows(Act).Items(3).LoanPayment, Currency());
}

TEST_F(TSPAccountTest, AnUnusedRothAccountIsInactiveAndTheMaximumGoesPreTax)
{
    EXPECT_FALSE(Roth.Active());
    Act.SetTSPContribMethod(TSPContribMaximum);
    Act.SetMaxContribPercentPreTax(60);
    EXPECT_DOUBLE_EQ(Act.MaxContribPercent(), 100);
    EXPECT_FALSE(Act.RothInUse());
    Roth.SetUseRothAct(true);
    EXPECT_DOUBLE_EQ(Act.MaxContribPercent(), 60);
    EXPECT_DOUBLE_EQ(Roth.MaxContribPercent(), 40);
    EXPECT_TRUE(Act.RothInUse());
    EXPECT_TRUE(Act.MaxGoesToRoth());
}

TEST_F(TSPAccountTest, ALifecycleFundGrowsByItsQuarterMix)
{
    Mgr.Settings().TSPUseDetailMode = true;
    for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
        Act.TSPRates().Add(t, t == tspG ? 4.0 : 0.0);
    Act.SetFund(TSPLifeCycleFunds().ByID(TTSPIncome::FundID));
    Act.SetCurrentBalance(TSPCents(100000));
    Act.Calculate();
    const TPreRetireBalances& rows = Rows(Act);
    ASSERT_GT(rows.Count(), 2);
    const TTSPAllocQuarter* q = Act.Fund()->GetTSPValuesForDate(rows.Items(1).Date());
    const double daily = q->G * (DeAnnualizeReturn(4.0, 365) + 1) + (1 - q->G);
    const int days = static_cast<int>(rows.Items(1).Date() - rows.Items(0).Date());
    EXPECT_NEAR(rows.Items(1).ROR, std::pow(daily, days) - 1, 1e-12);
    EXPECT_GT(Act.RetireBalance(), TSPCents(100000));
}

TEST_F(TSPAccountTest, DetailModeWithoutFundRatesKeepsTodaysBalance)
{
    Mgr.Settings().TSPUseDetailMode = true;
    Act.SetFund(TSPLifeCycleFunds().ByID(2040));
    Act.SetCurrentBalance(TSPCents(1234.56));
    Act.SetContribPercent(5);
    Act.Calculate();
    EXPECT_EQ(Act.RetireBalance(), TSPCents(1234.56));
    EXPECT_TRUE(Rows(Act).IsEmpty());
}

TEST_F(TSPAccountTest, ANegativeBalanceStartsTheSimpleProjectionAtZero)
{
    Act.SetCurrentBalance(TSPCents(-500));
    Act.Calculate();
    EXPECT_EQ(Rows(Act).Items(0).Balance, Currency());
    EXPECT_EQ(Act.Accumulators().Count(), 0);
}

TEST_F(TSPAccountTest, ContributionTexts)
{
    Act.SetContribPercent(4.125);
    EXPECT_EQ(Act.ContribText(), "4.125%");
    Act.SetTSPContribMethod(TSPContribDollar);
    Act.SetContribDollar(TSPCents(250));
    EXPECT_EQ(Act.ContribText(), "$250");
    Act.SetTSPContribMethod(TSPContribMaximum);
    EXPECT_EQ(Act.ContribText(), "Maximum");
    Act.SetTSPContribMethod(9);
    EXPECT_EQ(Act.ContribText(), "N/A");
}

TEST_F(TSPAccountTest, IncreasingAnnuityRisesEachJanuaryAndStopsAtLifeExpectancy)
{
    Person.SetDOBOnly(TSPDate(1968, 12, 31));
    Person.SetRetireDateOnly(TSPDate(2030, 12, 31));
    Person.SetLifeExpectDateOnly(TSPDate(2050, 12, 31));
    Act.SetAnnuityOption(tao2A);
    Act.TakeProjectedBalance(TSPCents(100000));
    Act.PrepareAnnuity();
    // Factor 4.94 at age 62, adjusted for the default 2 % rate: 494.00 - 180.80.
    EXPECT_EQ(Act.AnnuityMonthlyPayment(), TSPCents(313.20));
    EXPECT_TRUE(Act.AnnuityIncreasing());
    EXPECT_TRUE(Act.AnnuityStopsAtEnd());
    EXPECT_EQ(Act.AnnuityPaymentForDate(TSPDate(2031, 1, 31)), TSPCents(313.20));
    EXPECT_EQ(Act.AnnuityPaymentForDate(TSPDate(2031, 12, 31)), TSPCents(313.20));
    EXPECT_EQ(Act.AnnuityPaymentForDate(TSPDate(2032, 1, 31)), TSPCents(319.46));
    EXPECT_EQ(Act.AnnuityPaymentForDate(TSPDate(2033, 1, 31)), TSPCents(325.85));
    EXPECT_EQ(Act.AnnuityPaymentForDate(TSPDate(2051, 1, 31)), Currency());
}

TEST_F(TSPAccountTest, NamesFollowTheSettings)
{
    EXPECT_EQ(Act.Name(), "Federal Savings Plan");
    Roth.SetUseRothAct(true);
    Mgr.Settings().TSPUseDetailMode = true;
    EXPECT_EQ(Act.Name(), "TSP Pre-Tax");
    EXPECT_EQ(Roth.Name(), "TSP Roth");
    EXPECT_EQ(Act.UniqueName(), "TTSPAccount_0");
    EXPECT_EQ(Roth.UniqueName(), "TTSPRothAccount_0");
    EXPECT_DOUBLE_EQ(Roth.TaxableFraction(), 0);
}

TEST_F(TSPAccountTest, TodaysTransfersOutOfTheAccountReduceTheStartingBalance)
{
    struct Withdrawal { quint8 Method; TTxTiming Timing; double Value; };
    struct Case { std::vector<Withdrawal> Items; double Start; };
    const Case cases[] = {
        {{}, 100000},
        {{{txwmPercent, ttToday, 25}}, 75000},
        {{{txwmDollar, ttToday, 10000}}, 90000},
        {{{txwmPercent, ttRetire, 40}}, 100000},            // taken at retirement, not today
        {{{txwmPercent, ttToday, 80}, {txwmPercent, ttToday, 50}}, 0}, // never more than all of it
        {{{txwmFullBalance, ttToday, 0}}, 0},
    };
    for (const Case& c : cases) {
        TTSPRothAccount roth{&Person};
        TTSPAccount act{&Person, &roth};
        roth.PreTaxAccount = &act;
        Mgr.Settings().TSPUseDetailMode = true;
        for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
            act.TSPRates().Add(t, 0.0);
        act.SetFund(TSPLifeCycleFunds().ByID(2040));
        act.SetCurrentBalance(TSPCents(100000));
        for (const Withdrawal& w : c.Items)
            act.Withdrawals().AddWithdrawal(w.Method, w.Timing, nullptr, w.Value);
        act.InitAccumulators();
        ASSERT_EQ(act.Accumulators().Count(), 1);
        auto* accum = dynamic_cast<TTSPLifeCyclePreTaxAccum*>(&act.Accumulators().Items(0));
        ASSERT_NE(accum, nullptr);
        EXPECT_EQ(accum->ContribInfo.Balance, TSPCents(c.Start)) << c.Items.size();
    }
}

TEST_F(TSPAccountTest, AsATransferSourceTodayItOffersItsCurrentBalance)
{
    TTSPRothAccount roth{&Person};
    TTSPAccount act{&Person, &roth};
    roth.PreTaxAccount = &act;
    act.SetCurrentBalance(TSPCents(64000));
    ITxWithdrawalAct& source = act;
    EXPECT_EQ(source.GetTodayBalanceAfterTx(), TSPCents(64000));
    EXPECT_TRUE(act.SupportsTransferWithdrawals());
    EXPECT_FALSE(roth.SupportsTransferWithdrawals());
}

// This year's employee limit is 2026's elective deferral of 24,500, figured
// for the owner's age at the year's end; an account without an owner takes
// one born on the fallback day, 1 January 1980.
TEST_F(TSPAccountTest, TheAnnualLimitIsFiguredForTheOwnerOrOneBornOnTheFallbackDay)
{
    struct Case { bool Owned; int EOYAge; };
    for (const Case& c : {Case{true, 51}, Case{false, 46}}) {
        SCOPED_TRACE(c.Owned);
        TTSPAccount act{c.Owned ? &Person : nullptr, nullptr};
        EXPECT_EQ(act.AnnualEELimit(false, false, 0), TSPCents(24500));
        EXPECT_EQ(act.ContribInfo().EOYAge(), c.EOYAge);
    }
}

// A Roth balance pays qualified distributions, which are no income (IRC
// 402A(d)(1)): each payout method of the Roth account, the TSP annuity
// included, posts its payments untaxed, while the pre-tax account's are
// taxed in full. Each payer holds 100,000 at the end of 2027, at 62.
TEST_F(TSPAccountTest, EachPayoutOfTheRothIsUntaxedAndOfThePreTaxAccountTaxed)
{
    struct Case { const char* What; bool Roth; TRetirePayoutMethod Method; double Taxable; };
    const Case cases[] = {
        {"Roth, TSP annuity", true, rpmTSPAnnuity, 0},
        {"Roth, monthly dollars", true, rpmDollarFlat, 0},
        {"Roth, amortized", true, rpmAmortizeNoInflation, 0},
        {"pre-tax, TSP annuity", false, rpmTSPAnnuity, 1},
        {"pre-tax, monthly dollars", false, rpmDollarFlat, 1},
    };
    Person.SetDOBOnly(TSPDate(1965, 6, 15));
    Person.SetRetireDateOnly(TSPDate(2027, 12, 31));
    Person.SetLifeExpectDateOnly(TSPDate(2050, 12, 31));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTSPRothAccount roth{&Person};
        TTSPAccount act{&Person, &roth};
        roth.PreTaxAccount = &act;
        roth.SetUseRothAct(true);
        for (TTSPBaseAccount* a : {static_cast<TTSPBaseAccount*>(&act), static_cast<TTSPBaseAccount*>(&roth)}) {
            a->SetCurrentBalance(TSPCents(100000));
            a->SetPayoutDollar(TSPCents(500));
            a->SetPayoutROR(0);
        }
        TTSPBaseAccount& payer = c.Roth ? static_cast<TTSPBaseAccount&>(roth) : act;
        ASSERT_TRUE(payer.SetPayoutMethod(c.Method));
        act.Calculate();
        ASSERT_EQ(payer.RetireBalance(), TSPCents(100000));
        payer.ResetRequests();
        TDateTime prev = 0;
        TDateTime date = Person.RetireDate();
        for (int month = 0; month <= 3; ++month) {
            SCOPED_TRACE(month);
            TRetireActRequestContext ctx;
            ctx.Person = &Person;
            ctx.Date = date;
            ctx.RetiredSet = {csClient};
            BuildRequestContext(ctx, prev);
            double taxable = 0.5;
            const Currency paid = payer.RequestFunds(ctx, taxable);
            // The retirement month opens the ledger and pays nothing.
            if (month > 0) {
                EXPECT_GT(paid, Currency());
                EXPECT_DOUBLE_EQ(taxable, c.Taxable);
                EXPECT_DOUBLE_EQ(payer.MonthlyValues().Last().PercentTaxable(), c.Taxable);
            }
            prev = date;
            date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
        }
    }
}

// A TSP annuity bought at 62 with 100,000 (retiring 31 December 2027, life
// expectancy 31 December 2050) at the default 2 % annuity rate, paid month by
// month through the account's ledger. Level 1A: factor 6.83 adjusted by
// 0.100 per point, 683.00 - 204.90 = 478.10, the same every month. Increasing
// 2A: factor 4.94 adjusted by 0.122, 494.00 - 180.80 = 313.20, raised 2 % on
// each anniversary of the first payment (the plan's fixed increase for
// annuities bought from 1 March 2020, Federal Register final rule of the
// Federal Retirement Thrift Investment Board, 2020): 319.46 in 2029, 325.85
// in 2030. A single-life annuity pays nothing once its annuitant has died.
TEST_F(TSPAccountTest, TheAnnuityPaysItsScheduleMonthByMonthThroughTheLedger)
{
    struct Case { TFedTSPAnnuityOption Option; double Y2028, Y2029, Y2030; };
    const Case cases[] = {
        {tao1A, 478.10, 478.10, 478.10},
        {tao2A, 313.20, 319.46, 325.85},
    };
    Person.SetDOBOnly(TSPDate(1965, 6, 15));
    Person.SetRetireDateOnly(TSPDate(2027, 12, 31));
    Person.SetLifeExpectDateOnly(TSPDate(2050, 12, 31));
    for (const Case& c : cases) {
        SCOPED_TRACE(FedTSPAnnuityOptionText[c.Option].toStdString());
        TTSPRothAccount roth{&Person};
        TTSPAccount act{&Person, &roth};
        roth.PreTaxAccount = &act;
        act.SetCurrentBalance(TSPCents(100000));
        act.SetAnnuityOption(c.Option);
        ASSERT_TRUE(act.SetPayoutMethod(rpmTSPAnnuity));
        act.Calculate();
        ASSERT_EQ(act.RetireBalance(), TSPCents(100000));
        ASSERT_EQ(act.AnnuityMonthlyPayment(), TSPCents(c.Y2028));
        act.ResetRequests();
        TDateTime prev = 0;
        TDateTime date = Person.RetireDate();
        Currency january;
        for (int month = 0; DateTime::YearOf(date) <= 2052; ++month) {
            TRetireActRequestContext ctx;
            ctx.Person = &Person;
            ctx.Date = date;
            ctx.RetiredSet = {csClient};
            BuildRequestContext(ctx, prev);
            double taxable = 0.5;
            const Currency paid = act.RequestFunds(ctx, taxable);
            const int year = DateTime::YearOf(date);
            SCOPED_TRACE(year * 100 + DateTime::MonthOf(date));
            ASSERT_EQ(act.MonthlyValues().Count(), month + 1);
            const TActRetireMonth& row = act.MonthlyValues().Last();
            ASSERT_EQ(row.Date(), date);
            // The retirement month opens the ledger with the balance that buys the annuity.
            if (month == 0) {
                EXPECT_EQ(paid, Currency());
                EXPECT_EQ(row.Balance(), TSPCents(100000));
            } else {
                EXPECT_EQ(row.Dist(rartRequired), paid);
                EXPECT_EQ(row.TotalDist(), paid);
                EXPECT_EQ(row.Balance(), Currency());
                if (year == 2028 || year == 2029 || year == 2030) {
                    EXPECT_EQ(paid, TSPCents(year == 2028 ? c.Y2028 : year == 2029 ? c.Y2029 : c.Y2030));
                }
                if (year > 2050) {
                    EXPECT_EQ(paid, Currency());
                } else if (DateTime::MonthOf(date) == 1) {
                    january = paid;
                } else {
                    EXPECT_EQ(paid, january);
                }
                if (paid > Currency()) {
                    EXPECT_DOUBLE_EQ(taxable, 1);
                }
            }
            prev = date;
            date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
        }
        // The ledger's year sums hold the payments too.
        EXPECT_EQ(act.MonthlyValues().TotalDistsForYear(2028), TSPCents(12 * c.Y2028));
        EXPECT_EQ(act.MonthlyValues().TotalDistsForYear(2030), TSPCents(12 * c.Y2030));
        EXPECT_EQ(act.MonthlyValues().TotalDistsForYear(2051), Currency());
    }
}

namespace {

// A FERS employee's pair that runs every part of the simple projection: pay
// with raises over three years, a Roth balance and contributions, agency
// money and growth.
struct TTSPPairForEdits
{
    TRetireActMgr Mgr;
    TTSPTestPerson Person{&Mgr};
    TTSPTestPerson Spouse{&Mgr, csSpouse};
    TTSPRothAccount Roth{&Person};
    TTSPAccount Act{&Person, &Roth};

    TTSPPairForEdits()
    {
        Roth.PreTaxAccount = &Act;
        Person.SetDOBOnly(TSPDate(1975, 6, 15));
        Person.SetPayPerYear(26);
        Person.SetPayrollIncome(Currency(3000));
        Person.SetRaises(2);
        Person.SetRetireDateOnly(TSPDate(2029, 6, 30));
        Act.SetHasERContrib(true);
        Act.SetCurrentBalance(Currency(50000));
        Act.SetContribPercent(5);
        Act.SetAccumROR(6);
        Roth.SetUseRothAct(true);
        Roth.SetCurrentBalance(Currency(5000));
        Roth.SetContribPercent(2);
        Roth.SetAccumROR(5);
    }
};

struct TTSPRowFigures
{
    TDateTime Date;
    Currency EE, ER, Loan, Balance;
    bool operator==(const TTSPRowFigures&) const = default;
};

// What a projection leaves: both accounts' rows and annual rows, retirement
// balances, limits and year's contributions, and the payout set up on them.
struct TTSPFigures
{
    std::vector<TTSPRowFigures> PreRows, RothRows, PreYears, RothYears;
    Currency PreBalance, RothBalance, EELimit, YTDEE, YTDER, RothYTDEE, Payout, RothPayout;
    bool operator==(const TTSPFigures&) const = default;

    explicit TTSPFigures(TTSPPairForEdits& aPair)
    {
        auto rows = [](const TPreRetireBalances& aRows) {
            std::vector<TTSPRowFigures> v;
            for (int i = 0; i < aRows.Count(); ++i) {
                const TPreRetireBalance& r = aRows.Items(i);
                v.push_back({r.Date(), r.EEContrib, r.ERContrib, r.LoanPayment, r.TotalBalance()});
            }
            return v;
        };
        PreRows = rows(aPair.Act.PreRetireValues().ItemizedValues());
        RothRows = rows(aPair.Roth.PreRetireValues().ItemizedValues());
        PreYears = rows(aPair.Act.PreRetireValues().AnnualValues());
        RothYears = rows(aPair.Roth.PreRetireValues().AnnualValues());
        PreBalance = aPair.Act.RetireBalance();
        RothBalance = aPair.Roth.RetireBalance();
        EELimit = aPair.Act.ContribInfo().EEAnnualLimit();
        YTDEE = aPair.Act.ContribInfo().YTDEEContrib();
        YTDER = aPair.Act.ContribInfo().YTDERContrib();
        RothYTDEE = aPair.Roth.ContribInfo().YTDEEContrib();
        Payout = aPair.Act.PayoutAmount();
        RothPayout = aPair.Roth.PayoutAmount();
    }
};

} // namespace

// Every recalculation projects the pair again, mostly from the inputs of the
// last: after a projection run twice (the second from what the first kept),
// an edit of any one input gives the figures of a new pair projected with
// that edit, and figures that differ from the unedited ones. The account's
// Calculate projects whether or not it was told of a change: what it takes
// back it takes by its inputs alone.
TEST(TSPKeptProjectionTest, AnEditAfterARepeatedProjectionGivesTheFreshFigures)
{
    using TEdit = std::function<void(TTSPPairForEdits&)>;
    struct TCase
    {
        const char* Name;
        TEdit Base;
        TEdit Edit;
        // Today for the edited run, else 15 December 2026.
        TDateTime Today = 0;
    };
    const TEdit none = [](TTSPPairForEdits&) {};
    const TEdit maximum = [](TTSPPairForEdits& p) { p.Act.SetTSPContribMethod(TSPContribMaximum); };
    const TEdit loan = [](TTSPPairForEdits& p) {
        p.Act.SetHasLoan(true);
        p.Act.SetLoanNumPayments(10);
        p.Act.SetLoanPayment(Currency(200));
    };
    const TEdit indexed = [](TTSPPairForEdits& p) {
        p.Mgr.Settings().SetIndexContribLimits(true);
        p.Act.SetTSPContribMethod(TSPContribDollar);
        p.Act.SetContribDollar(Currency(2000));
    };
    const TEdit downturn = [](TTSPPairForEdits& p) {
        TRetireCalcSettings& s = p.Mgr.Settings();
        s.SetMarketHitAllowed(true);
        s.SetMarketHitActive(true);
        s.SetMarketHitValue(mhvTwenty);
        s.SetMarketHitAffectsTSPAccum(true);
        // It strikes at the first retirement, the spouse's in June 2027.
        p.Person.SetHasSpouse(true);
        p.Person.SetSpouse(&p.Spouse);
        p.Spouse.SetSpouse(&p.Person);
        p.Spouse.SetRetireDateOnly(TSPDate(2027, 6, 30));
    };
    const TEdit increase = [](TTSPPairForEdits& p) {
        p.Act.IncInfo().SetMethod(sadimIncContribValue);
        p.Act.IncInfo().SetIncPercent(1);
        p.Act.IncInfo().SetIncLimitMethod(saditYears);
        p.Act.IncInfo().SetIncYears(5);
    };
    const TEdit customLimit = [indexed](TTSPPairForEdits& p) {
        indexed(p);
        p.Act.ContribInfo().SetCustomLimits(true);
        p.Act.ContribInfo().SetCustomizeEEContribLimit(true);
        p.Act.ContribInfo().SetCustomEELimit(Currency(15000));
    };
    const TEdit annuity = [](TTSPPairForEdits& p) {
        p.Person.SetLifeExpectDateOnly(TSPDate(2050, 12, 31));
        p.Act.SetPayoutMethod(rpmTSPAnnuity);
    };
    const std::vector<TCase> cases = {
        {"the balance", none, [](TTSPPairForEdits& p) { p.Act.SetCurrentBalance(Currency(60000)); }},
        {"the Roth balance", none, [](TTSPPairForEdits& p) { p.Roth.SetCurrentBalance(Currency(9000)); }},
        {"the percent of pay", none, [](TTSPPairForEdits& p) { p.Act.SetContribPercent(8); }},
        {"dollars a paycheck", none,
         [](TTSPPairForEdits& p) {
             p.Act.SetTSPContribMethod(TSPContribDollar);
             p.Act.SetContribDollar(Currency(400));
         }},
        {"the dollars", [](TTSPPairForEdits& p) {
             p.Act.SetTSPContribMethod(TSPContribDollar);
             p.Act.SetContribDollar(Currency(400));
         },
         [](TTSPPairForEdits& p) { p.Act.SetContribDollar(Currency(500)); }},
        {"the maximum", none, maximum},
        {"the maximum's pre-tax share", maximum, [](TTSPPairForEdits& p) { p.Act.SetMaxContribPercentPreTax(60); }},
        {"the Roth contribution", none, [](TTSPPairForEdits& p) { p.Roth.SetContribPercent(4); }},
        {"the Roth account unused", none, [](TTSPPairForEdits& p) { p.Roth.SetUseRothAct(false); }},
        {"the agency money", none, [](TTSPPairForEdits& p) { p.Act.SetHasERContrib(false); }},
        {"the growth", none, [](TTSPPairForEdits& p) { p.Act.SetAccumROR(4); }},
        {"the Roth growth", none, [](TTSPPairForEdits& p) { p.Roth.SetAccumROR(3); }},
        {"the default growth", [](TTSPPairForEdits& p) { p.Act.SetGlidePathMethod(1); },
         [](TTSPPairForEdits& p) {
             p.Mgr.Settings().UseDefaultAccumROR = true;
             p.Mgr.Settings().DefaultAccumROR = 2;
         }},
        {"a loan", none, loan},
        {"the loan's payment", loan, [](TTSPPairForEdits& p) { p.Act.SetLoanPayment(Currency(300)); }},
        {"the loan's payments", loan, [](TTSPPairForEdits& p) { p.Act.SetLoanNumPayments(20); }},
        {"the loan's Roth share", loan, [](TTSPPairForEdits& p) { p.Act.SetLoanRothPercent(50); }},
        {"the yearly increase", none, increase},
        {"the increase's years", increase, [](TTSPPairForEdits& p) { p.Act.IncInfo().SetIncYears(1); }},
        {"a custom limit", indexed, customLimit},
        {"the custom limit", customLimit, [](TTSPPairForEdits& p) { p.Act.ContribInfo().SetCustomEELimit(Currency(12000)); }},
        {"the inflation of indexed limits", indexed, [](TTSPPairForEdits& p) { p.Person.SetPreRetireCOLA(4); }},
        {"the retirement date", none, [](TTSPPairForEdits& p) { p.Person.SetRetireDateOnly(TSPDate(2029, 12, 31)); }},
        {"the birth date, for the catch-up", indexed,
         [](TTSPPairForEdits& p) { p.Person.SetDOBOnly(TSPDate(1966, 6, 15)); }},
        {"the pay", none, [](TTSPPairForEdits& p) { p.Person.SetPayrollIncome(Currency(3500)); }},
        {"the paychecks a year", none, [](TTSPPairForEdits& p) { p.Person.SetPayPerYear(24); }},
        {"the raises", none, [](TTSPPairForEdits& p) { p.Person.SetRaises(3); }},
        {"the raise's paycheck", none, [](TTSPPairForEdits& p) { p.Person.SetRaiseCheckNo(13); }},
        {"raises every other year", none, [](TTSPPairForEdits& p) { p.Person.SetRaiseMethod(prrmEveryOtherYear); }},
        {"a downturn", none, downturn},
        {"the downturn's size", downturn,
         [](TTSPPairForEdits& p) { p.Mgr.Settings().SetMarketHitValue(mhvThirty); }},
        {"today", none, none, TSPDate(2027, 3, 1)},
        // The rows taken back are the same; their annual rows are grouped anew.
        {"the annual rows' grouping", none, [](TTSPPairForEdits& p) { p.Mgr.SetAccumTrackingMethod(1); }},
        {"the TSP annuity", none, annuity},
        {"the annuity's kind", annuity, [](TTSPPairForEdits& p) { p.Act.SetAnnuityOption(tao2A); }},
        {"the fund detail", none,
         [](TTSPPairForEdits& p) {
             p.Mgr.Settings().TSPUseDetailMode = true;
             for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
                 p.Act.TSPRates().Add(t, 0.0);
             p.Act.SetFund(TSPLifeCycleFunds().ByID(2040));
         }},
    };
    Clock::TFixedClock today{TSPDate(2026, 12, 15)};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTSPPairForEdits kept;
        c.Base(kept);
        kept.Act.Calculate();
        kept.Act.Calculate();
        const TTSPFigures before(kept);
        TTSPPairForEdits fresh;
        c.Base(fresh);
        std::optional<Clock::TFixedClock> later;
        if (c.Today > 0)
            later.emplace(c.Today);
        c.Edit(kept);
        kept.Act.Calculate();
        c.Edit(fresh);
        fresh.Act.Calculate();
        const TTSPFigures edited(kept);
        const TTSPFigures expected(fresh);
        EXPECT_FALSE(edited == before);
        EXPECT_EQ(edited.PreBalance, expected.PreBalance);
        EXPECT_EQ(edited.RothBalance, expected.RothBalance);
        EXPECT_EQ(edited.Payout, expected.Payout);
        EXPECT_TRUE(edited == expected);
    }
}
