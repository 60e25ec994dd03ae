// The cash-balance accounts of a defined-benefit plan: names from the plan
// definition, the accumulation of credits and interest, the script run points,
// fixed incomes, the list of further accounts and the account whose balance
// the pension payments reduce.

#include "DBFixtures.h"
#include "DBPlanTexts.h"

#include "model/accountbase/RetireActTransfers.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/accumulation/SavingsAct.h"

#include <algorithm>

namespace {

// Plan 620 keeps a cash-balance account that accumulates and pays a lump sum.
class DBCashPlan : public DBTest
{
protected:
    void SetUp() override
    {
        UseLibraryPlan(620);
        SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 12, 31));
    }

    TDBCashAccount& Cash() { return Act.CashAct(); }
};

TEST_F(DBCashPlan, ThePlanDefinitionNamesAndRunsTheAccount)
{
    EXPECT_TRUE(Cash().Active());
    EXPECT_TRUE(Cash().ActHasAccumu());
    EXPECT_TRUE(Cash().ActHasDist());
    EXPECT_TRUE(Cash().Visible());
    EXPECT_FALSE(Cash().IsStandAloneAct());
    EXPECT_EQ(Cash().RetireAccountType(), ratRolloverTSP);
    EXPECT_EQ(Cash().UniqueName(), QStringLiteral("TDBCashAccount_0"));
    EXPECT_EQ(Act.AltActName(), QStringLiteral("Cash Balance Account"));
    // With the plan definition in use its name wins over the account's own.
    Cash().SetName(QStringLiteral("My Account"));
    EXPECT_EQ(Cash().Name(), QStringLiteral("Cash Balance Account"));
    EXPECT_EQ(Cash().ActName(true), QStringLiteral("Client My Account"));
    Cash().UseDBPlanDef = false;
    EXPECT_EQ(Cash().Name(), QStringLiteral("My Account"));
    // Without the plan definition the account's own flags decide.
    EXPECT_FALSE(Cash().ActHasAccumu());
    Cash().ActActive = false;
    EXPECT_FALSE(Cash().Active());
    EXPECT_FALSE(Cash().ActHasDist());
}

// The same 10,141.52 at retirement as below; a savings account asks for a
// quarter of it at retirement: 2,535.38 moves, 7,606.14 stays.
TEST_F(DBCashPlan, TheCashAccountIsATransferSourceAtRetirement)
{
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 1, 31));
    Cash().Accum().SetPayPerYear(12);
    Cash().Accum().ERContrib().Balance = C(10000);
    Cash().Accum().ERContrib().ContribMethod = cacmDollar;
    Cash().Accum().ERContrib().SetDollar(C(100));
    Cash().Accum().SetROR(5);
    auto* source = dynamic_cast<ITxWithdrawalAct*>(static_cast<TRetireAccount*>(&Cash()));
    ASSERT_NE(source, nullptr);
    const std::vector<ITxWithdrawalAct*> sources = Mgr.Transfers().WithdrawalActs();
    EXPECT_NE(std::find(sources.begin(), sources.end(), source), sources.end());
    EXPECT_EQ(source->GetOwner(), csClient);
    EXPECT_EQ(source->GetTodayBalance(), Currency());

    TSavingsAct target(&Mgr, &Person, 0, sdsmAtRetirement, rpmInterest, 0, 0, Currency(), C(1000), 12, radmDollar, 0,
                       QStringLiteral("IRA"), 9);
    target.SetPreRetireInt(0);
    target.SetTaxMethod(rstbAboveCost);
    TRetireActTxRequest& request = target.GetRetireTransfer();
    request.SetMethod(txwmPercent);
    request.SetPercent(25);
    request.SourceNames() << Cash().UniqueName();
    request.Changed();

    EXPECT_EQ(source->GetRetireBalance(), C(10141.52));
    EXPECT_EQ(source->GetRetireBalanceAfterTx(), C(7606.14));
    EXPECT_EQ(Cash().Withdrawals().GetWithdrawalTotal(ttRetire), C(2535.38));
    EXPECT_EQ(target.RetireBalanceAfterTx(), C(1000 + 2535.38));
    // The taxable share and the balance test read the balance after the transfer.
    EXPECT_TRUE(Cash().HasRetireBalance());
}

TEST_F(DBTest, APlanWithoutACashBalanceKeepsTheAccountInactive)
{
    UseLibraryPlan(156);
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    EXPECT_FALSE(Act.CashAct().Active());
    EXPECT_FALSE(Act.CashAct().Visible());
    std::vector<TDBCashAccount*> acts;
    Act.GetCashActs(acts);
    EXPECT_TRUE(acts.empty());
}

TEST_F(DBCashPlan, InterestIsCreditedWithThePayCredit)
{
    // One pay period of 31 days to a retirement at the end of January 2026:
    // 10,000 at 5 % earns 10,000 x (1.05^(31/365) - 1) = 41.52, credited with
    // the 100 pay credit of the period.
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 1, 31));
    Cash().Accum().SetPayPerYear(12);
    Cash().Accum().ERContrib().Balance = C(10000);
    Cash().Accum().ERContrib().ContribMethod = cacmDollar;
    Cash().Accum().ERContrib().SetDollar(C(100));
    Cash().Accum().SetROR(5);
    Cash().Calculate();
    EXPECT_EQ(Cash().RetireERBalance(), C(10141.52));
    EXPECT_EQ(Cash().RetireBalance(), C(10141.52));
    EXPECT_EQ(Cash().RetireEEBalance(), Currency());
    // A second run starts again from the credits as set.
    Cash().Changed();
    Cash().Calculate();
    EXPECT_EQ(Cash().RetireBalance(), C(10141.52));
}

TEST_F(DBCashPlan, PayCreditsAddUpWithoutInterest)
{
    // 150 a month of pay credit and 50 of employee credit through 2026.
    Cash().Accum().SetPayPerYear(12);
    Cash().Accum().ERContrib().ContribMethod = cacmDollar;
    Cash().Accum().ERContrib().SetDollar(C(150));
    Cash().Accum().EEContrib().ContribMethod = cacmDollar;
    Cash().Accum().EEContrib().SetDollar(C(50));
    Cash().Calculate();
    EXPECT_EQ(Cash().RetireERBalance(), C(1800));
    EXPECT_EQ(Cash().RetireEEBalance(), C(600));
    EXPECT_EQ(Cash().RetireBalance(), C(2400));
}

TEST(DBCashScriptFreq, RunPointsByFrequency)
{
    TAccumDate d;
    d.FNumber = 6;
    d.PaycheckNo = 3;
    d.PrevAge = 64.9;
    d.Age = 65.02;
    d.PrevDate = D(2026, 5, 31);
    d.Date = D(2026, 6, 30);
    struct TCase
    {
        TCashActScriptFreq Freq;
        double Value;
        bool Passes;
    };
    const TCase cases[] = {
        {casfNever, 0, false},          {casfEveryTime, 0, true},       {casfPaymentInYear, 3, true},
        {casfPaymentInYear, 4, false},  {casfEveryN, 3, true},          {casfEveryN, 4, false},
        {casfEveryN, 2.9, true},        {casfEveryN, 0.5, false},       {casfOnce, 6, true},
        {casfOnce, 5, false},           {casfOnAge, 65, true},          {casfOnAge, 64.9, false},
        {casfOnAge, 65.02, true},       {casfOnDate, D(2026, 6, 15), true}, {casfOnDate, D(2026, 5, 31), false},
        {casfOnDate, D(2026, 7, 1), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CashActScriptFreqPasses(c.Freq, c.Value, d), c.Passes)
            << static_cast<int>(c.Freq) << " " << c.Value;
}

TEST(DBCashScriptFreq, EventsAreKeptOnce)
{
    TCashActScriptevents events;
    TCashActScriptEvent& first = events.Add(casfOnAge, 65);
    EXPECT_EQ(&events.Add(casfOnAge, 65.00005), &first);
    events.Add(casfOnAge, 66);
    events.Add(casfOnce, 65);
    EXPECT_EQ(events.Count(), 3);
    EXPECT_TRUE(events.HasEventType(casfOnce));
    EXPECT_FALSE(events.HasEventType(casfEveryN));
    TCashActScriptevents copy;
    copy.Add(casfNever, 0);
    copy.Assign(events);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(2).Freq, casfOnce);
}

TEST_F(DBCashPlan, TheScriptHookRunsAtTheChosenDates)
{
    // The plan's cash-account script is active; every third period record and
    // the 65th birthday are run points.
    ASSERT_TRUE(Act.PlanHookActive(cpcDBCashActAdjContrib));
    Cash().Accum().SetPayPerYear(12);
    Cash().ScriptFreq = casfEveryN;
    Cash().ScriptFreqValue = 3;
    std::vector<int> numbers;
    Cash().OnRunAdjContribScript = [&](TDBCashAccount& aAct, TBaseActAccumulator& aAccum, TAccumDate& aDate) {
        EXPECT_EQ(&aAct, &Cash());
        EXPECT_EQ(&aAccum, &Cash().Accum());
        numbers.push_back(aDate.FNumber);
    };
    Cash().Calculate();
    ASSERT_FALSE(numbers.empty());
    for (int n : numbers)
        EXPECT_EQ(n % 3, 0) << n;
    EXPECT_EQ(numbers.front(), 3);
    // A hook that raises the interest rate at the first pay date changes the balance it credits.
    Cash().ScriptFreq = casfOnce;
    Cash().ScriptFreqValue = 2;
    Cash().Accum().ERContrib().Balance = C(10000);
    Cash().Accum().ERContrib().ContribMethod = cacmDollar;
    Cash().Accum().ERContrib().SetDollar(C(100));
    Cash().OnRunAdjContribScript = nullptr;
    Cash().Changed();
    Cash().Calculate();
    EXPECT_EQ(Cash().RetireBalance(), C(11200));
    Cash().OnRunAdjContribScript = [](TDBCashAccount&, TBaseActAccumulator& aAccum, TAccumDate&) { aAccum.SetROR(5); };
    Cash().Changed();
    Cash().Calculate();
    EXPECT_GT(Cash().RetireBalance(), C(11200));
}

TEST_F(DBCashPlan, NoHookOrNoRunPointLeavesTheCreditsAlone)
{
    Cash().Accum().ERContrib().Balance = C(10000);
    Cash().ScriptFreq = casfEveryTime;
    Cash().Calculate();
    EXPECT_EQ(Cash().RetireBalance(), C(10000));
    int runs = 0;
    Cash().OnRunAdjContribScript = [&](TDBCashAccount&, TBaseActAccumulator&, TAccumDate&) { ++runs; };
    Cash().ScriptFreq = casfNever;
    Cash().Changed();
    Cash().Calculate();
    EXPECT_EQ(runs, 0);
    Cash().ScriptEvents().Add(casfOnce, 2);
    Cash().Changed();
    Cash().Calculate();
    EXPECT_EQ(runs, 1);
}

TEST_F(DBCashPlan, FixedIncomePaysInItsWindowWithItsChanges)
{
    Cash().UseDBPlanDef = false;
    TDBCashActFixedIncome& f = Cash().FixedIncome();
    f.IsFixedIncome = true;
    f.StartDate = D(2027, 1, 31);
    f.EndDate = D(2036, 12, 31);
    f.Income = C(500);
    f.Changes.AddAgeChange(70, C(650));
    f.Changes.AddAgeChange(65, C(600));
    ASSERT_EQ(f.Changes.Count(), 2);
    EXPECT_EQ(f.Changes.Items(0).ChangeValue, 65);
    EXPECT_EQ(Cash().DistEndDate(), D(2036, 12, 31));
    struct TCase
    {
        TDateTime Date;
        double Age;
        double Income;
    };
    const TCase cases[] = {
        {D(2026, 12, 31), 60.5, 0}, {D(2027, 1, 31), 60.6, 500}, {D(2031, 5, 31), 64.9, 500},
        {D(2031, 6, 30), 65.0, 600}, {D(2036, 6, 30), 70.0, 650}, {D(2037, 1, 31), 70.6, 0},
    };
    for (const TCase& c : cases) {
        TRetireActRequestContext ctx;
        ctx.Person = &Person;
        ctx.Date = c.Date;
        // A request carries its calendar year and month, as the projection's do.
        ctx.Year = static_cast<quint16>(DateTime::YearOf(c.Date));
        ctx.Month = static_cast<quint16>(DateTime::MonthOf(c.Date));
        ctx.Age = c.Age;
        double pct = 0;
        EXPECT_EQ(Cash().RequestFunds(ctx, pct), C(c.Income)) << c.Age;
        EXPECT_EQ(pct, 1.0);
        ASSERT_FALSE(Cash().MonthlyValues().IsEmpty());
        EXPECT_EQ(Cash().MonthlyValues().Last().Date(), c.Date);
        EXPECT_EQ(Cash().MonthlyValues().Last().Balance(), Currency());
    }
    EXPECT_EQ(Cash().MonthlyValues().Count(), 6);
    EXPECT_FALSE(Cash().AssignPayoutOptions());
}

TEST_F(DBCashPlan, ScriptPayoutValuesAndTheirReset)
{
    // 12.682503 % a year is 1 % a month.
    Cash().SetCustomPayoutROR(12.682503);
    EXPECT_NEAR(Cash().CustomPayoutFactor(), 1.01, 1e-8);
    Cash().SetNormalPayoutStartDate(D(2027, 6, 30));
    TRetireActRequestContext before, at;
    before.Date = D(2027, 5, 31);
    at.Date = D(2027, 6, 30);
    double factor = 0;
    EXPECT_FALSE(Cash().PayoutGrowthOverride(before, factor));
    EXPECT_NEAR(factor, 1.01, 1e-8);
    EXPECT_TRUE(Cash().PayoutGrowthOverride(at, factor));
    EXPECT_EQ(factor, 1.0);
    EXPECT_FALSE(Cash().DistAllowedAt(at));
    EXPECT_TRUE(Cash().ReRequestAllowedAt(at));
    // Before the normal payout start a re-request pays nothing.
    double pct = 0;
    Currency balance(1);
    EXPECT_EQ(Cash().ReRequestFunds(rartUnrestrictedNeed, D(2027, 5, 31), C(100), pct, balance, nullptr), Currency());
    EXPECT_EQ(balance, Currency());
    Cash().Invalidate();
    EXPECT_FALSE(Cash().HasNormalPayoutStart());
    EXPECT_EQ(Cash().CustomPayoutROR(), 0.0);
    EXPECT_EQ(Cash().CustomPayoutFactor(), 1.0);
}

TEST_F(DBCashPlan, AgeAndServiceNeeds)
{
    EXPECT_FALSE(Cash().RequiresAge());
    EXPECT_FALSE(Cash().RequiresYOS());
    Cash().ScriptEvents().Add(casfOnAge, 62);
    EXPECT_TRUE(Cash().RequiresAge());
    Cash().Accum().EEContrib().ContribMethod = cacmTieredYOSIncome;
    EXPECT_TRUE(Cash().RequiresYOS());
}

TEST_F(DBCashPlan, GuaranteedAdjustmentComesOutOfTheLastMonth)
{
    Cash().MonthlyValues().AddMonth(1.0, 0, C(1000), 60.5, D(2027, 1, 31));
    Cash().AddGuaranteedAdjustment(C(300));
    EXPECT_EQ(Cash().MonthlyValues().Last().Balance(), C(700));
    // Never below an empty balance, and never more than the balance paid.
    Cash().AddGuaranteedAdjustment(C(900));
    EXPECT_EQ(Cash().MonthlyValues().Last().Balance(), Currency());
    EXPECT_EQ(Cash().MonthlyValues().Last().Dist(rartGuaranteedAdj), C(1000));
}

TEST_F(DBCashPlan, TheRequestScriptSeesAndSetsThePrimaryCashBalance)
{
    Cash().Accum().ERContrib().Balance = C(10000);
    const QString vars = QStringLiteral(
        "var Date, Requested, Granted, Balance, Status, YearsRetired, aCurrAge, aSpouseCurrAge: Variant;\n");
    TCustomPensionCalc* calc = Act.Plan()->CustomPensionCalcs->AddCalc(
        cpcAfterRequestFunds, true, vars + QStringLiteral("procedure Calculate;\nbegin\n  Granted := Granted;\nend;\n"));
    ASSERT_TRUE(calc);
    auto request = [&] {
        TRetireActRequestContext ctx;
        ctx.Person = &Person;
        double pct = 0;
        for (TDateTime d : {D(2026, 12, 31), D(2027, 1, 31)}) {
            ctx.Date = d;
            ctx.Year = static_cast<quint16>(DateTime::YearOf(d));
            ctx.Month = static_cast<quint16>(DateTime::MonthOf(d));
            ctx.Age = CalculateAge(d, Person.DOB());
            Act.RequestFunds(ctx, pct);
        }
    };
    // A script that leaves the balance alone keeps it.
    request();
    EXPECT_EQ(Cash().RetireBalance(), C(10000));
    // One that takes 100 out sets the cash account's balance.
    Act.Plan()->CustomPensionCalcs->Clear();
    ASSERT_TRUE(Act.Plan()->CustomPensionCalcs->AddCalc(
        cpcAfterRequestFunds, true, vars + QStringLiteral("procedure Calculate;\nbegin\n  Balance := Balance - 100;\nend;\n")));
    Act.Changed();
    request();
    EXPECT_EQ(Cash().RetireBalance(), C(9900));
}

TEST_F(DBCashPlan, FurtherAccountsByIDAndName)
{
    TDBCashAccounts& list = Act.CashActs();
    TDBCashAccount& a = list.Add(5, QStringLiteral("Supplemental"));
    EXPECT_FALSE(a.UseDBPlanDef);
    EXPECT_EQ(a.DBAct(), &Act);
    EXPECT_EQ(a.UniqueName(), QStringLiteral("TDBCashAccount_0_5"));
    EXPECT_EQ(&list.Add(5, QStringLiteral("Other")), &a);
    EXPECT_EQ(a.OwnName(), QStringLiteral("Supplemental"));
    EXPECT_EQ(list.ByName(QStringLiteral("supplemental")), &a);
    EXPECT_EQ(list.ByID(6), nullptr);
    EXPECT_THROW(list.Items(1), ERangeError);
    a.FixedIncome().Income = C(75);
    a.ScriptEvents().Add(casfOnce, 3);
    TDBCashAccounts copy(&Mgr, &Act);
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0).OwnName(), QStringLiteral("Supplemental"));
    EXPECT_EQ(copy.Items(0).FixedIncome().Income, C(75));
    EXPECT_EQ(copy.Items(0).ScriptEvents().Count(), 1);
    // The list of active cash accounts: the primary first.
    std::vector<TDBCashAccount*> acts;
    Act.GetCashActs(acts);
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0], &Cash());
    acts.clear();
    Act.GetCashActs(acts, [](TDBCashAccount& aAct) { return !aAct.UseDBPlanDef; });
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0], &a);
}

TEST_F(DBTest, PaymentsReduceTheOneCashAccountThatAsksForIt)
{
    UseLibraryPlan(156);
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    // The reducing account is looked for once a monthly-income run has been made.
    TDBCashAccount& reducing = Act.CashActs().Add(1, QStringLiteral("Offset"));
    reducing.SetReduceBalanceWithDist(true);
    Act.Changed();
    Act.Calculate();
    EXPECT_EQ(Act.ReducingCashAct(), nullptr);
    TPensionMonthlyValuesList list;
    Act.GetMonthlyIncome(*Act.PrimaryOption(), D(2040, 12, 31), D(2040, 12, 31), list);
    Act.Calculate();
    EXPECT_EQ(Act.ReducingCashAct(), &reducing);
    // Each payment above 0 comes out of its latest month.
    reducing.MonthlyValues().AddMonth(1.0, 0, C(100000), 60.5, D(2027, 1, 31));
    TRetireActRequestContext ctx;
    ctx.Person = &Person;
    double pct = 0;
    Currency paid;
    for (TDateTime d : {D(2026, 6, 30), D(2026, 7, 31), D(2026, 8, 31)}) {
        ctx.Date = d;
        ctx.Year = static_cast<quint16>(DateTime::YearOf(d));
        ctx.Month = static_cast<quint16>(DateTime::MonthOf(d));
        ctx.Age = CalculateAge(d, Person.DOB());
        paid += Act.RequestFunds(ctx, pct);
    }
    // The start month pays nothing, the next two the monthly value.
    EXPECT_EQ(paid, Act.PrimaryOption()->MonthlyValue() * 2);
    EXPECT_GT(paid, Currency());
    EXPECT_EQ(reducing.MonthlyValues().Last().Balance(), C(100000) - paid);
    EXPECT_EQ(reducing.MonthlyValues().Last().Dist(rartGuaranteedAdj), paid);
    // Two such accounts cannot both be reduced.
    Act.CashActs().Add(2, QStringLiteral("Second")).SetReduceBalanceWithDist(true);
    Act.Changed();
    try {
        Act.Calculate();
        FAIL() << "expected an exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to handle more than one cash account that reduces the balance "
                                              "due to DB plan reduction."));
    }
}

TEST_F(DBCashPlan, CopiesCarryTheCashAccounts)
{
    Cash().Accum().ERContrib().Balance = C(2500);
    Cash().SetReduceBalanceWithDist(true);
    Act.CashActs().Add(3, QStringLiteral("Extra"));
    TDBTestPerson other(&Mgr);
    TDBAccount copy(&Mgr, &other);
    copy.Assign(Act);
    EXPECT_EQ(copy.CashActs().Count(), 1);
    EXPECT_EQ(copy.CashActs().Items(0).DBAct(), &copy);
    EXPECT_EQ(copy.CashAct().Accum().ERContrib().Balance, C(2500));
    EXPECT_TRUE(copy.CashAct().ReduceBalanceWithDist());
    EXPECT_EQ(copy.CashAct().DBAct(), &copy);
}

} // namespace
