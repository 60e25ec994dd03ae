#include "model/accounts/accumulation/CashActAccumulators.h"

#include "model/accounts/accumulation/ContribConfig.h"
#include "model/tax/paycheck/PayrollTaxes.h"

#include "AccumFixtures.h"

namespace {

class CashAccumulatorsTest : public AccumTest
{
protected:
    TAccumTestAccount RothAct{&Mgr, &Person};
    TDCRothAccumulator Roth{&RothAct, &Limits};
    TDCPreTaxAccumulator PreTax{&Act, &Limits, &Roth};
    TCashCalcRetireBalance Run{&Act, &Limits};

    void SetUp() override
    {
        AccumTest::SetUp();
        RothAct.SetName(QStringLiteral("Roth"));
        Run.SetPayPerYear(12);
    }
    static TOnGetEEContrib PercentOfPay(double aFraction)
    {
        return [aFraction](TBaseActAccumulator&, TAccumDate& aDate, Currency, Currency) {
            return AccumMoney::Cents(aDate.Salary, aFraction);
        };
    }
    // Half of the matchable deferral, plus what the Roth side passed over.
    static TOnGetERContrib HalfMatch()
    {
        return [](TBaseActAccumulator&, TAccumDate&, Currency aEE, Currency aBase, Currency, Currency) {
            return AccumMoney::Cents(aEE, 0.5L) + aBase;
        };
    }
    void Calc(std::initializer_list<TBaseActAccumulator*> aAccs)
    {
        TActAccumulators acts(&Mgr);
        for (TBaseActAccumulator* a : aAccs)
            acts.Add(a);
        Run.Calculate(acts);
    }
};

TEST_F(CashAccumulatorsTest, EmployerMatchOfRothDeferralsGoesToThePreTaxAccount)
{
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together);
        Act.PreRetireValues().Clear();
        RothAct.PreRetireValues().Clear();
        PreTax.OnGetEEContrib = PercentOfPay(0.03);
        PreTax.OnGetERContrib = HalfMatch();
        Roth.OnGetEEContrib = PercentOfPay(0.02);
        Roth.OnGetERContrib = HalfMatch();
        Roth.UseEEContribWithPreTax = together;
        Calc({&PreTax, &Roth});
        // 3 % and 2 % of 5000 matched at half: 125 a month, all of it pre-tax.
        EXPECT_EQ(PreTax.EEBalance(), C(1800));
        EXPECT_EQ(Roth.EEBalance(), C(1200));
        EXPECT_EQ(PreTax.ERBalance(), C(1500));
        EXPECT_EQ(Roth.ERBalance(), Currency());
        EXPECT_EQ(Rows(Act).Items(1).ERContrib, C(125));
        EXPECT_EQ(Roth.PendingERPreTaxDep(), Currency());
    }
}

// The run keeps its order lists between runs: an accumulator left out of the
// next run must take no part in it.
TEST_F(CashAccumulatorsTest, ARunWithoutTheRothSideLeavesItOut)
{
    PreTax.OnGetEEContrib = PercentOfPay(0.03);
    PreTax.OnGetERContrib = HalfMatch();
    Roth.OnGetEEContrib = PercentOfPay(0.02);
    Roth.OnGetERContrib = HalfMatch();
    Calc({&PreTax, &Roth});
    ASSERT_EQ(PreTax.ERBalance(), C(1500));
    Act.PreRetireValues().Clear();
    Calc({&PreTax});
    // 3 % of 5000 a month matched at half.
    EXPECT_EQ(PreTax.EEBalance(), C(1800));
    EXPECT_EQ(PreTax.ERBalance(), C(900));
    EXPECT_EQ(Rows(Act).Items(1).ERContrib, C(75));
}

TEST_F(CashAccumulatorsTest, DeferralsFollowTheSortOrderOfTheirMethods)
{
    std::vector<QString> order;
    PreTax.OnGetEEContrib = [&order](TBaseActAccumulator&, TAccumDate&, Currency, Currency aOther) {
        order.push_back(QStringLiteral("pre-tax"));
        return C(100);
    };
    Roth.OnGetEEContrib = [&order](TBaseActAccumulator&, TAccumDate&, Currency, Currency aOther) {
        order.push_back(QStringLiteral("roth"));
        // A maximum election fills what the fixed election left.
        return std::max(C(300) - aOther, Currency());
    };
    PreTax.Settings.ContribMethodForDate = [](TDateTime) { return radmPercentOfPay; };
    Roth.Settings.ContribMethodForDate = [](TDateTime) { return radmMaximum; };
    Person.SetRetireDateOnly(D(2026, 1, 31));
    Calc({&Roth, &PreTax});
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], QStringLiteral("pre-tax"));
    EXPECT_EQ(Roth.EEBalance(), C(200));
    EXPECT_EQ(PreTax.GetEEContribSortOrder(0), 2);
    EXPECT_EQ(Roth.GetEEContribSortOrder(0), 4);
}

TEST_F(CashAccumulatorsTest, AMaximumElectionFillsTheSharedLimitLeftByTheRothDeferral)
{
    Limits.SetFundClassID(1); // 401(k): one employee limit for the pre-tax and Roth sides
    Person.SetPayrollIncome(C(20000));
    TDPreTaxCMaxContribMgr maxMgr;
    maxMgr.SetContribPerYear(12);
    PreTax.Settings.ContribMethodForDate = [](TDateTime) { return radmMaximum; };
    Roth.Settings.ContribMethodForDate = [](TDateTime) { return radmPercentOfPay; };
    Roth.OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance, Currency) {
        return Limits.GetEEActualContrib(AccumMoney::Cents(aDate.Salary, 0.02L), aBalance);
    };
    PreTax.OnGetEEContrib = [this, &maxMgr](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance,
                                            Currency aOther) {
        const Currency asked = TCalcContributionValue::CalcElectiveContribValue4(
            aDate.Date, 0, Limits.EEAnnualLimit(), aDate.Salary, aOther, radmMaximum, 0, Currency(), nullptr, 100,
            maxMgr);
        return Limits.GetEEActualContrib(asked, aBalance);
    };
    Calc({&PreTax, &Roth});
    // The Roth side deposits first; the pre-tax maximum takes the rest of each month's share.
    const Currency limit = Limits.EEAnnualLimit();
    EXPECT_EQ(Roth.EEBalance(), C(4800));
    EXPECT_EQ(PreTax.EEBalance() + Roth.EEBalance(), limit);
    EXPECT_EQ(Limits.YTDEEContrib(), limit);
}

TEST_F(CashAccumulatorsTest, QuarterlyDepositTimingHoldsEmployerMoneyToTheQuarterEnd)
{
    PreTax.Settings.ERDepositTiming = dedtLastContribOfQuarter;
    PreTax.OnGetERContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency, Currency, Currency) {
        return C(100);
    };
    Calc({&PreTax});
    const TPreRetireBalances& rows = Rows(Act);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(rows.Items(m).ERContrib, m % 3 == 0 ? C(300) : Currency()) << m;
    EXPECT_EQ(PreTax.ERBalance(), C(1200));
}

TEST_F(CashAccumulatorsTest, HeldEmployerMoneyIsPaidInWhenTheRunEndsBetweenPayDates)
{
    // April's money waits for the quarter's last deposit, which never comes.
    Person.SetRetireDateOnly(D(2026, 5, 15));
    PreTax.Settings.ERDepositTiming = dedtLastContribOfQuarter;
    PreTax.OnGetERContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency, Currency, Currency) {
        return C(100);
    };
    Calc({&PreTax});
    EXPECT_EQ(PreTax.ERBalance(), C(400));
    EXPECT_EQ(Rows(Act).Last().ERContrib, C(100));
    EXPECT_EQ(PreTax.ERDelayedDeposit(), Currency());
}

TEST_F(CashAccumulatorsTest, YearlyDepositTimingPaysWithTheLastCheckOfTheYear)
{
    Person.SetRetireDateOnly(D(2027, 2, 28));
    PreTax.Settings.ERDepositTiming = dedtLastContribOfYear;
    PreTax.OnGetERContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency, Currency, Currency) {
        return C(50);
    };
    Calc({&PreTax});
    EXPECT_EQ(Rows(Act).Items(12).ERContrib, C(600));
    // The run's last date is a deposit and releases what 2027 held.
    EXPECT_EQ(Rows(Act).Last().ERContrib, C(100));
    EXPECT_EQ(PreTax.ERBalance(), C(700));
}

TEST(ERMatchTrueUpTiersTest, BandsMatchDeferralsUpToTheirTop)
{
    TERMatchTrueUpTiers tiers;
    tiers.Add(0.06, 1.0);
    EXPECT_EQ(tiers.ERTrueUpMatch(C(8000), C(100000)), C(6000));
    EXPECT_EQ(tiers.ERTrueUpMatch(C(4000), C(100000)), C(4000));
    EXPECT_EQ(tiers.ERTrueUpMatch(Currency(), C(100000)), Currency());
    TERMatchTrueUpTiers two;
    two.Add(0.03, 1.0);
    two.Add(0.05, 0.5);
    // 100 % of the first 3 % and 50 % of the next 2 %.
    EXPECT_EQ(two.ERTrueUpMatch(C(10000), C(100000)), C(4000));
    EXPECT_EQ(two.ERTrueUpMatch(C(4000), C(100000)), C(3500));
}

TEST_F(CashAccumulatorsTest, TrueUpPaysTheShortfallOfAtLeastOneDollar)
{
    PreTax.ERMatchTrueUpTiers().Add(0.06, 1.0);
    EXPECT_EQ(PreTax.GetERMatchTrueUp(2026, C(8000), C(5500), C(100000)), C(500));
    EXPECT_EQ(PreTax.GetERMatchTrueUp(2026, C(8000), C(5999.01), C(100000)), Currency());
    EXPECT_EQ(PreTax.GetERMatchTrueUp(2026, C(8000), C(5999), C(100000)), C(1));
    EXPECT_EQ(PreTax.GetERMatchTrueUp(2026, C(8000), C(7000), C(100000)), Currency());
    // The flat form: half of pay deferred up to 6 %.
    TDCPreTaxAccumulator flat(&Act2, &Limits, nullptr);
    flat.Settings.TrueUpPercentMatch = 0.5;
    flat.Settings.TrueUpMaxPercentOfIncome = 0.06;
    EXPECT_EQ(flat.GetERMatchTrueUp(2026, C(8000), C(2000), C(100000)), C(1000));
}

TEST_F(CashAccumulatorsTest, TheYearEndTrueUpIsDepositedInTheLastRowOfTheYear)
{
    Limits.SetFundClassID(1); // 401(k)
    PreTax.ERMatchHasTrueUp = true;
    PreTax.ERMatchTrueUpTiers().Add(0.06, 1.0);
    // 10 % deferred in January only; a paycheck match of 6 % of that check.
    PreTax.OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency, Currency) {
        return Limits.GetEEActualContrib(aDate.PaycheckNo == 1 ? C(500) : C(200), Currency());
    };
    PreTax.OnGetERContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aEE, Currency, Currency,
                                   Currency aBal) {
        return Limits.GetERActualContrib(std::min(aEE, C(300)), aDate.YTDSalary, aBal);
    };
    Calc({&PreTax});
    // Deferrals 500 + 11 x 200 = 2700 (4.5 % of 60000) earn 2700; the paychecks
    // matched 300 + 11 x 200 = 2500, so December adds a true-up of 200.
    EXPECT_EQ(Rows(Act).Items(11).ERContrib, C(200));
    EXPECT_EQ(Rows(Act).Items(12).ERContrib, C(400));
    EXPECT_EQ(PreTax.ERBalance(), C(2700));
}

TEST_F(CashAccumulatorsTest, NoContributionsBeforeTheParticipationDate)
{
    Person.SetDOEOnly(D(2025, 6, 1));
    PreTax.Settings.QualifyingYears = 1;
    PreTax.OnGetEEContrib = PercentOfPay(0.05);
    PreTax.OnGetERContrib = HalfMatch();
    Calc({&PreTax});
    EXPECT_EQ(PreTax.ParticipationStartDate(), D(2026, 6, 1));
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(Rows(Act).Items(m).EEContrib, m >= 6 ? C(250) : Currency());
        EXPECT_EQ(Rows(Act).Items(m).ERContrib, m >= 6 ? C(125) : Currency());
    }
    EXPECT_TRUE(PreTax.QualifiedForParticipation());
}

TEST_F(CashAccumulatorsTest, ProfitSharingWithSocialSecurityIntegration)
{
    Limits.SetFundClassID(1); // 401(k)
    Person.SetPayrollIncome(C(20000));
    PreTax.Settings.ProfitSharingRate = 0.10;
    PreTax.Settings.ProfitSharingUsesSSI = true;
    PreTax.Settings.ProfitSharingSSIPercent = 0.057;
    PreTax.OnGetERContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency, Currency, Currency) {
        return Currency();
    };
    Calc({&PreTax});
    const Currency pay = std::min(C(240000), Limits.AnnualSalaryLimit());
    const Currency expected =
        AccumMoney::Cents(pay, 0.10L) + AccumMoney::Cents(pay - SSWageBaseForYear(2026), 0.057L);
    EXPECT_EQ(Rows(Act).Items(12).ERContrib, std::min(expected, Limits.TotalAnnualLimit()));
    EXPECT_EQ(Rows(Act).Items(11).ERContrib, Currency());
}

TEST_F(CashAccumulatorsTest, CostBasisGrowsByDepositsWhenTheyCountAsBasis)
{
    TSavingsActAccumulator savings(&Act2, &Limits);
    savings.CashSettings.Balance = C(1000);
    savings.CashSettings.CostBasis = C(800);
    savings.OnGetEEContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency) { return C(50); };
    const std::vector<std::pair<TRetireSavingsTaxBasis, Currency>> cases = {
        {rstbAboveCostsAndDep, C(1400)}, {rstbAboveCost, C(800)}, {rstbFullyTaxable, Currency()}};
    for (const auto& [basis, expected] : cases) {
        savings.CashSettings.TaxBasis = basis;
        TCashCalcRetireBalance run(&Act2, &Limits);
        run.SetPayPerYear(12);
        TActAccumulators acts(&Mgr);
        acts.Add(&savings);
        run.Calculate(acts);
        EXPECT_EQ(savings.RetireCostBasis(), expected) << basis;
    }
}

struct InheritedCase
{
    int YearOfDeath;
    bool PostSecureRule;
    int RetireYear;
    bool PaysDuringAccumulation;
};

TEST_F(CashAccumulatorsTest, InheritedAccountsPayTheirFinalYearBeforeRetirement)
{
    const std::vector<InheritedCase> cases = {
        {2015, true, 2026, true},  // life-expectancy rule of deaths before 2020
        {2020, true, 2030, true},  // the tenth year after death is 2030
        {2021, true, 2030, false}, // 2031 lies after retirement
        {2021, false, 2030, true}, // not under the ten-year rule
    };
    for (const InheritedCase& c : cases) {
        SCOPED_TRACE(c.YearOfDeath);
        Person.SetRetireDateOnly(D(c.RetireYear, 12, 31));
        TSavingsActAccumulator savings(&Act2, &Limits);
        savings.Settings.Inherited = true;
        savings.Settings.YearInherited = c.YearOfDeath;
        savings.Settings.PostSecureRule = c.PostSecureRule;
        savings.OnGetInheritedRMD = [](Currency aEOY, Currency, int) { return AccumMoney::Cents(aEOY, 0.1L); };
        savings.Initialize(D(2025, 12, 31));
        EXPECT_EQ(savings.PaysInheritedRMDs(), c.PaysDuringAccumulation);
    }
}

TEST_F(CashAccumulatorsTest, InheritedDistributionsNeverExceedTheBalance)
{
    Person.SetRetireDateOnly(D(2027, 12, 31));
    TSavingsActAccumulator savings(&Act2, &Limits);
    savings.CashSettings.Balance = C(10000);
    savings.Settings.Inherited = true;
    savings.Settings.YearInherited = 2016;
    // The final year asks for more than is left.
    savings.OnGetInheritedRMD = [](Currency aEOY, Currency, int aYear) {
        return aYear == 2027 ? aEOY * 2 : AccumMoney::Cents(aEOY, 0.25L);
    };
    savings.OnGetEEContrib = [](TBaseActAccumulator&, TAccumDate&, Currency, Currency) { return C(100); };
    TCashCalcRetireBalance run(&Act2, &Limits);
    run.SetPayPerYear(12);
    TActAccumulators acts(&Mgr);
    acts.Add(&savings);
    run.Calculate(acts);
    const TPreRetireBalances& rows = Rows(Act2);
    EXPECT_EQ(rows.Items(12).RMD, C(2500));
    EXPECT_EQ(rows.Items(12).Balance, C(7500));
    EXPECT_EQ(rows.Items(24).RMD, C(7500));
    EXPECT_EQ(savings.Balance(), Currency());
    // An inherited account takes no deposits.
    EXPECT_EQ(savings.EEBalance(), Currency());
}

class ESOPTest : public CashAccumulatorsTest
{
protected:
    TESOPActAccumulator ESOP{&Act2, &Limits};
    Currency RetireBalance{-1};

    void SetUp() override
    {
        CashAccumulatorsTest::SetUp();
        Person.SetRetireDateOnly(D(2031, 12, 31));
        auto& s = ESOP.Settings;
        s.Balance = C(100000);
        s.ContribValue = 5;
        s.CurrentYear = 2026;
        s.FirstDiversificationYear = 2026;
        s.FiftyPercentYear = 2031;
        s.InitialTransferPercent = 25;
        s.OngoingTransferPercent = 25;
        s.FiftyPercentTransferPercent = 50;
        s.DepositAct = &Act;
        s.OnRetireBalance = [this](Currency aValue) { RetireBalance = aValue; };
        PreTax.HasEOYTransfer = true;
    }
};

TEST_F(ESOPTest, DiversificationTransfersMoveIntoThePreTaxAccount)
{
    Calc({&PreTax, &ESOP});
    const TPreRetireBalances& esop = Rows(Act2);
    std::vector<Currency> transfers;
    for (int i = 0; i < esop.Count(); ++i)
        if (esop.Items(i).Txs().Count() > 0)
            transfers.push_back(esop.Items(i).Txs().Items(0).Amount);
    // 25 % of the first year-end balance, then 25 % of each year's 3000
    // contribution, then up to half of the balance less what moved before.
    const std::vector<Currency> expected = {C(25750), C(750), C(750), C(750), C(750), C(15875)};
    EXPECT_EQ(transfers, expected);
    EXPECT_EQ(ESOP.TotalHistTxs(), C(44625));
    EXPECT_EQ(ESOP.ERBalance(), C(73375));
    EXPECT_EQ(RetireBalance, C(73375));
    EXPECT_EQ(PreTax.ERBalance(), C(44625));
    // The receiving account shows each transfer at the same date.
    EXPECT_EQ(Rows(Act).Items(12).Txs().Count(), 1);
    EXPECT_EQ(Rows(Act).Items(12).Txs().Items(0).Source, &Act2);
}

TEST_F(ESOPTest, TheFiftyPercentTransferNeverExceedsItsShareOfTheBalance)
{
    ESOP.Settings.PriorTransfers = C(-100000); // a history that would ask for more than half
    Calc({&PreTax, &ESOP});
    const TPreRetireBalance& last = Rows(Act2).Last();
    ASSERT_EQ(last.Txs().Count(), 1);
    EXPECT_EQ(last.Txs().Items(0).Amount, C(44625));
}

TEST_F(ESOPTest, TheEmployerRateChangesWhenThePlanLoanIsPaidOff)
{
    ESOP.Settings.HasLoan = true;
    ESOP.Settings.ContribChangeYear = 2028;
    ESOP.Settings.NewContribValue = 10;
    ESOP.Settings.FirstDiversificationYear = 0;
    Calc({&PreTax, &ESOP});
    const TPreRetireBalances& rows = Rows(Act2);
    EXPECT_EQ(rows.Items(12).ERContrib, C(3000));
    EXPECT_EQ(rows.Items(24).ERContrib, C(3000));
    EXPECT_EQ(rows.Items(36).ERContrib, C(6000));
    EXPECT_EQ(rows.Items(11).ERContrib, Currency());
    EXPECT_EQ(ESOP.LoanPayoffDate(), D(2028, 12, 31));

    // A change year already reached uses the new rate from the start.
    ESOP.Settings.ContribChangeYear = 2026;
    Act2.PreRetireValues().Clear();
    Calc({&PreTax, &ESOP});
    EXPECT_EQ(Rows(Act2).Items(12).ERContrib, C(6000));
}

} // namespace
