#include "model/accounts/accumulation/SavingsAct.h"

#include "model/accountbase/RetireActMgr.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/RetireActMsgs.h"
#include "foundation/routines/DateRoutines.h"
#include "model/needs/GlidePaths.h"
#include "model/tax/rmd/RMDCalc.h"

#include "AccumFixtures.h"
#include "../../../TestPrinters.h"

#include <functional>
#include <map>
#include <optional>

namespace {

class SavingsActTest : public AccumTest
{
protected:
    void SetUp() override
    {
        AccumTest::SetUp();
        Mgr.SetPerson(csClient, &Person);
        Person.SetDOBOnly(D(1960, 6, 15));
        Person.SetRetireDateOnly(D(2026, 6, 30));
        Person.SetLifeExpectDateOnly(D(2050, 6, 30));
    }
    std::unique_ptr<TSavingsAct> NewAct(TRetirePayoutMethod aMethod, double aPayoutROR, Currency aBalance = C(100000))
    {
        auto act = std::make_unique<TSavingsAct>(&Mgr, &Person, 0, sdsmAtRetirement, aMethod, aPayoutROR, 0,
                                                 Currency(), aBalance, 12, radmDollar, 0, QStringLiteral("IRA"), 7);
        return act;
    }
    // An owner born in 1950, retired mid-2026, whose account pays only its
    // required distributions.
    std::unique_ptr<TSavingsAct> NewRMDOnlyAct()
    {
        Person.SetDOBOnly(D(1950, 3, 1));
        Person.SetRetireDateOnly(D(2026, 6, 30));
        auto act = NewAct(rpmOnlyRMD, 0);
        act->SetRMDMethod(1);
        act->RetireBalance();
        return act;
    }
    // The required distribution of each month from the retirement month on.
    std::vector<Currency> Project(TSavingsAct& aAct, int aMonths, TDateTime aFrom = 0)
    {
        aAct.ResetRequests();
        std::vector<Currency> paid;
        TDateTime prev = 0;
        TDateTime date = aFrom > 0 ? aFrom : Person.RetireDate();
        for (int i = 0; i < aMonths; ++i) {
            TRetireActRequestContext ctx;
            ctx.Person = &Person;
            ctx.Date = date;
            BuildRequestContext(ctx, prev);
            double taxable = 1;
            paid.push_back(aAct.RequestFunds(ctx, taxable));
            prev = date;
            date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
        }
        return paid;
    }
    // 1,000 drawn as needed, without growth of its own, following glide path 5.
    std::unique_ptr<TSavingsAct> GlidePathIRA(TRetireActMgr& aMgr)
    {
        auto act = std::make_unique<TSavingsAct>(&aMgr, &Person, 0, sdsmAtRetirement, rpmAsNeeded, 0, 0, Currency(),
                                                 C(1000), 12, radmDollar, 0, QStringLiteral("IRA"), 8);
        act->SetPreRetireInt(0);
        act->SetUsesGlidePath(true);
        act->SetGlidePathID(5);
        return act;
    }
};

TEST_F(SavingsActTest, AnnuitizedBalancePaysItsRatePerThousand)
{
    auto act = NewAct(rpmAnnuitize, 6.5);
    const auto paid = Project(*act, 4);
    EXPECT_EQ(act->RetireBalance(), C(100000));
    EXPECT_EQ(paid, (std::vector<Currency>{Currency(), C(650), C(650), C(650)}));
    EXPECT_EQ(act->MonthlyValues().Last().Balance(), Currency());
}

TEST_F(SavingsActTest, AnnuityHalvesOnlyOnceTheSpouseLivesAlone)
{
    TAccumTestPerson spouse(&Mgr, csSpouse);
    Mgr.SetPerson(csSpouse, &spouse);
    Person.SetHasSpouse(true);
    Person.SetSpouse(&spouse);
    spouse.SetDOBOnly(D(1962, 1, 1));
    spouse.SetLifeExpectDateOnly(D(2040, 1, 31));
    Person.SetLifeExpectDateOnly(D(2026, 9, 30));
    auto act = NewAct(rpmAnnuitize, 6.5);
    act->SetAnnuityReduceMethod(asrmOwnerDemise);
    act->SetAnnuityReduceValue(50);
    const auto paid = Project(*act, 6);
    EXPECT_EQ(paid[3], C(650)); // September: both alive
    EXPECT_EQ(paid[4], C(325)); // October: the spouse alone
}

TEST_F(SavingsActTest, EachPayoutMethodMonthByMonth)
{
    Person.SetRetireCOLAOnly(3);
    struct TCase
    {
        TRetirePayoutMethod Method;
        std::function<void(TSavingsAct&)> Setup;
        std::map<int, Currency> Paid; // month index from retirement
    };
    const std::vector<TCase> cases = {
        {rpmPercentOfAct, [](TSavingsAct& a) { a.SetPayoutPercent(4); }, {{0, Currency()}, {1, C(333.33)}, {2, C(332.22)}}},
        {rpmDollarFlat, [](TSavingsAct& a) { a.SetPayoutDollar(C(500)); }, {{1, C(500)}, {13, C(500)}}},
        {rpmDollarCOLA, [](TSavingsAct& a) { a.SetPayoutDollar(C(500)); }, {{1, C(500)}, {12, C(500)}, {13, C(515)}}},
        {rpmInterest, {}, {{1, Currency()}, {12, Currency()}}},
        {rpmAsNeeded, {}, {{1, Currency()}}},
        {rpmOnlyRMD, {}, {{1, Currency()}}},
        {rpmMarketResponsive, [](TSavingsAct& a) { a.SetPayoutPercent(4); }, {{1, Currency()}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Method));
        auto act = NewAct(c.Method, 0);
        if (c.Setup)
            c.Setup(*act);
        const auto paid = Project(*act, 15);
        for (const auto& [month, amount] : c.Paid)
            EXPECT_EQ(paid[static_cast<std::size_t>(month)], amount) << month;
        // The balance falls by exactly what was paid.
        Currency total;
        for (const Currency& p : paid)
            total += p;
        EXPECT_EQ(act->MonthlyValues().Last().Balance(), C(100000) - total);
    }
}

TEST_F(SavingsActTest, AmortizedPaymentsRunTheBalanceDownAtLifeExpectancy)
{
    Person.SetLifeExpectDateOnly(D(2036, 6, 30));
    auto act = NewAct(rpmAmortizeNoInflation, 5);
    act->RetireBalance();
    const Currency payment = act->PayoutAmount();
    EXPECT_GT(payment, C(1000));
    const auto paid = Project(*act, 121);
    EXPECT_EQ(paid[1], payment);
    EXPECT_EQ(paid[60], payment);
    const Currency left = act->MonthlyValues().Last().Balance();
    EXPECT_GE(left, Currency());
    EXPECT_LE(left, C(100));
}

// A market downturn strikes in the month of its date, whichever payout month
// that is: 20 % of 100 000 is 20 000, and 80 000 stays from then on.
TEST_F(SavingsActTest, AMarketDownturnStrikesAnAsNeededAccountInItsMonth)
{
    TRetireCalcSettings& s = Mgr.Settings();
    s.SetMarketHitAllowed(true);
    s.SetMarketHitActive(true);
    s.SetMarketHitValue(mhvTwenty);
    s.SetMarketHitYearIdx(1);
    ASSERT_EQ(Mgr.GetMarketHitDate(), D(2027, 1, 31));
    auto act = NewAct(rpmAsNeeded, 0);
    Project(*act, 9); // June 2026 to February 2027
    const TActRetireMonths& months = act->MonthlyValues();
    EXPECT_EQ(months.ItemByDate(D(2026, 12, 31))->Balance(), C(100000));
    const TActRetireMonth& january = *months.ItemByDate(D(2027, 1, 31));
    EXPECT_EQ(january.MarketHit(), C(20000));
    EXPECT_EQ(january.Balance(), C(80000));
    EXPECT_EQ(months.Last().MarketHit(), Currency());
    EXPECT_EQ(months.Last().Balance(), C(80000));
}

// A month of an account drawn on request only grows the last balance, until
// the account changes: the next request starts the payout again from the
// retirement balance as it now stands (100 000 at no growth, then 60 000).
TEST_F(SavingsActTest, AChangeBetweenPayoutMonthsStartsThePayoutAgain)
{
    auto act = NewAct(rpmAsNeeded, 0);
    Project(*act, 3); // June to August 2026
    ASSERT_EQ(act->MonthlyValues().Count(), 3);
    ASSERT_EQ(act->MonthlyValues().Last().Balance(), C(100000));
    act->SetBalance(C(60000));
    TRetireActRequestContext ctx;
    ctx.Person = &Person;
    ctx.Date = D(2026, 9, 30);
    BuildRequestContext(ctx, D(2026, 8, 31));
    double taxable = 1;
    EXPECT_EQ(act->RequestFunds(ctx, taxable), Currency());
    const TActRetireMonths& months = act->MonthlyValues();
    ASSERT_EQ(months.Count(), 1);
    EXPECT_EQ(months.Last().Date(), D(2026, 9, 30));
    EXPECT_EQ(months.Last().Balance(), C(60000));
}

// A copy takes the source's payout from its next request: an account drawn
// on request, given a source paying 500 a month, pays 500 the month after.
TEST_F(SavingsActTest, ACopyPaysByTheSourcesMethodFromItsNextRequest)
{
    auto act = NewAct(rpmAsNeeded, 0);
    Project(*act, 3); // June to August 2026
    auto source = NewAct(rpmDollarFlat, 0);
    source->SetPayoutDollar(C(500));
    Project(*source, 3);
    act->Assign(*source);
    TRetireActRequestContext ctx;
    ctx.Person = &Person;
    ctx.Date = D(2026, 9, 30);
    BuildRequestContext(ctx, D(2026, 8, 31));
    double taxable = 1;
    EXPECT_EQ(act->RequestFunds(ctx, taxable), C(500));
    EXPECT_EQ(act->MonthlyValues().Last().Balance(), C(99500));
}

// A savings kind whose calculation leaves it dirty, as an account with a
// calculation still to come does.
class TStaysDirtyIRA : public TSavingsAct
{
public:
    using TSavingsAct::TSavingsAct;
    bool Dirty() const override { return true; }
};

// A request of a dirty account calculates it first, every month it is dirty:
// no month of its run takes the grow-only way past the calculation.
TEST_F(SavingsActTest, EveryRequestOfADirtyAccountCalculatesItFirst)
{
    TStaysDirtyIRA act(&Mgr, &Person, 0, sdsmAtRetirement, rpmAsNeeded, 0, 0, Currency(), C(1000), 12, radmDollar, 0,
                       QStringLiteral("IRA"), 9);
    int calculations = 0;
    act.OnBeforeCalculate = [&calculations](void*, TRetireAccount*) { ++calculations; };
    Project(act, 4);
    // At least once a request (its first month's balance may calculate it again).
    EXPECT_GE(calculations, 4);
}

// Whether the account has money to draw: before its first payout month its
// balance at retirement, then its last month's balance.
TEST_F(SavingsActTest, TheBalanceToDrawIsTheLastMonthsOrAtFirstTheRetirementBalance)
{
    struct TCase
    {
        const char* Name;
        Currency Balance;
        int Months;
        Currency Drawn; // from the last month
        bool Expected;
    };
    const TCase cases[] = {
        {"before the payout, a balance", C(1000), 0, Currency(), true},
        {"before the payout, none", Currency(), 0, Currency(), false},
        {"a payout month with a balance", C(1000), 2, Currency(), true},
        {"a cent left", C(1000), 2, C(999.99), true},
        {"everything drawn", C(1000), 2, C(1000), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto act = NewAct(rpmAsNeeded, 0, c.Balance);
        act->RetireBalance();
        if (c.Months > 0)
            Project(*act, c.Months);
        if (c.Drawn > Currency()) {
            double taxable = 1;
            Currency balance;
            ASSERT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, act->MonthlyValues().Last().Date(), c.Drawn, taxable,
                                          balance, nullptr),
                      c.Drawn);
        }
        EXPECT_EQ(act->HasBalance(), c.Expected);
    }
}

TEST_F(SavingsActTest, ATSPAnnuityChoiceIsRefusedAtInput)
{
    auto act = NewAct(rpmAsNeeded, 0);
    EXPECT_FALSE(act->SetPayoutMethod(rpmTSPAnnuity));
    EXPECT_EQ(act->PayoutMethod(), rpmAsNeeded);
    ASSERT_EQ(act->Errors().Count(), 1);
    EXPECT_TRUE(act->Errors().Items(0).Msg().contains(QStringLiteral("not available")));
    EXPECT_NO_THROW(Project(*act, 3));
}

TEST_F(SavingsActTest, ReRequestsKeepTheInterestPrincipal)
{
    auto act = NewAct(rpmInterest, 6);
    act->SetBalance(C(100000));
    const auto paid = Project(*act, 3);
    const TDateTime aug = D(2026, 8, 31);
    double taxable = 1;
    Currency balance;
    const Currency before = act->MonthlyValues().ItemByDate(aug)->Balance();
    const Currency got = act->ReRequestFunds(rartRestrictedNeed, aug, C(100000), taxable, balance, nullptr);
    EXPECT_EQ(got, before - C(100000));
    EXPECT_EQ(balance, C(100000));
    // Nothing is paid on or before the retirement date.
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, D(2026, 6, 30), C(10), taxable, balance, nullptr), Currency());
}

// A draw is paid in whole cents, a half cent to the even cent: 100.0050 is
// paid as 100.00, 100.0150 as 100.02.
TEST_F(SavingsActTest, AReRequestPaysWholeCentsHalvesToEven)
{
    auto act = NewAct(rpmAsNeeded, 0);
    Project(*act, 3);
    const TDateTime aug = D(2026, 8, 31);
    struct TCase
    {
        std::int64_t Requested; // ten-thousandths
        Currency Paid;
    };
    const TCase cases[] = {{1000050, C(100)}, {1000150, C(100.02)}, {1000051, C(100.01)}, {1000049, C(100)},
                           {1000000, C(100)}};
    Currency paid;
    for (const TCase& c : cases) {
        double taxable = 1;
        Currency balance;
        const Currency got =
            act->ReRequestFunds(rartUnrestrictedNeed, aug, Currency::FromRaw(c.Requested), taxable, balance, nullptr);
        EXPECT_EQ(got, c.Paid) << c.Requested;
        paid += got;
        EXPECT_EQ(balance, C(100000) - paid) << c.Requested;
    }
}

// Re-requests month after month, as a year's funding makes them: each draws
// what the walk of the later months allows, whatever the rate (a loss, none,
// a growth too small to discount back to the cent, a large one), up to the
// last months' whole balances.
TEST_F(SavingsActTest, SuccessiveReRequestsDrawWhatTheLaterMonthsAllow)
{
    const double rates[] = {6, 0.001, -30, 0, 120};
    for (const double rate : rates) {
        SCOPED_TRACE(rate);
        auto act = NewAct(rpmAsNeeded, rate, C(100000.37));
        act->SetPreRetireInt(0);
        Project(*act, 12);
        const TActRetireMonths& months = act->MonthlyValues();
        ASSERT_EQ(months.Count(), 12);
        TRetireUpdatedBalances updated;
        for (int idx = 1; idx < months.Count(); ++idx) {
            const Currency before = months[idx].Balance();
            // A share of the month's balance, then the whole of it and a cent more.
            const Currency request =
                idx < 10 ? RoundCurrencyToCents(Currency::FromRaw(before.Raw() / 100 * 7)) : before + C(0.01);
            const Currency expected = std::min({request, before, months.EstMaxDist(idx, {})});
            double taxable = 1;
            Currency balance;
            updated.Clear();
            const Currency got =
                act->ReRequestFunds(rartUnrestrictedNeed, months[idx].Date(), request, taxable, balance, &updated);
            EXPECT_EQ(got, expected) << "month " << idx;
            EXPECT_EQ(balance, before - got) << "month " << idx;
        }
    }
}

// A year's months are filled before its shortfalls are drawn: a draw in an
// earlier month rolls through a December fee or a January downturn already
// recorded, which stay off the balance. 100,000 drawn as needed, no growth:
// - a 1 % fee on December's 100,000 is 1,000; 10,000 drawn in August leaves
//   90,000 to December, 89,000 after the fee; a second draw of everything in
//   September can take only those 89,000, leaving December at 0, not less;
// - the 20 % downturn of January 2027 takes 20,000; 10,000 drawn in November
//   leaves 90,000 to January, 70,000 after the loss.
TEST_F(SavingsActTest, ADrawBeforeARecordedFeeOrLossLeavesItOffTheLaterBalances)
{
    struct TDraw
    {
        TDateTime Date;
        Currency Requested, Granted;
    };
    struct TCase
    {
        const char* Name;
        bool Fee, Downturn;
        int Months; // from June 2026
        std::vector<TDraw> Draws;
        TDateTime Charged; // the month of the fee or loss
        Currency Charge, ChargedBalance, LastBalance;
    };
    const TCase cases[] = {
        {"December fee", true, false, 7, {{D(2026, 8, 31), C(10000), C(10000)}}, D(2026, 12, 31), C(1000),
         C(89000), C(89000)},
        {"December fee, then everything drawn",
         true,
         false,
         7,
         {{D(2026, 8, 31), C(10000), C(10000)}, {D(2026, 9, 30), C(90000), C(89000)}},
         D(2026, 12, 31),
         C(1000),
         Currency(),
         Currency()},
        {"January downturn", false, true, 10, {{D(2026, 11, 30), C(10000), C(10000)}}, D(2027, 1, 31), C(20000),
         C(70000), C(70000)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRetireCalcSettings& s = Mgr.Settings();
        s.SetMarketHitAllowed(c.Downturn);
        s.SetMarketHitActive(c.Downturn);
        s.SetMarketHitValue(mhvTwenty);
        s.SetMarketHitYearIdx(1);
        ASSERT_EQ(Mgr.GetMarketHitDate(), c.Downturn ? D(2027, 1, 31) : 0);
        auto act = NewAct(rpmAsNeeded, 0);
        if (c.Fee)
            static_cast<ISeqOfReturn&>(*act).SetDistAnnualFee([](TDateTime) { return 1.0; });
        Project(*act, c.Months);
        const TActRetireMonths& months = act->MonthlyValues();
        for (const TDraw& d : c.Draws) {
            double taxable = 1;
            Currency balance;
            TRetireUpdatedBalances updated;
            EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, d.Date, d.Requested, taxable, balance, &updated),
                      d.Granted);
            ASSERT_GT(updated.Count(), 0);
            EXPECT_EQ(updated.Items(updated.Count() - 1).Balance, months.Last().Balance());
        }
        const TActRetireMonth& charged = *months.ItemByDate(c.Charged);
        EXPECT_EQ(charged.Fee() + charged.MarketHit(), c.Charge);
        EXPECT_EQ(charged.Balance(), c.ChargedBalance);
        EXPECT_EQ(months.Last().Balance(), c.LastBalance);
    }
}

TEST_F(SavingsActTest, RequiredDistributionsFromTheAccount)
{
    auto act = NewRMDOnlyAct();
    // The year of retirement already has its distribution.
    EXPECT_GT(act->RMDRemaining(), Currency());
    EXPECT_TRUE(act->HasRMDMoney());
    Project(*act, 8); // to January 2027
    const Currency expected =
        TRMDCalcClass::QuickCalcRMD(1950, CalculateAge(D(2027, 12, 31), D(1950, 3, 1)), C(100000));
    EXPECT_EQ(act->RMDRemaining(), expected);
    const Currency rmd = act->RMDRemaining();
    EXPECT_EQ(act->GetEOYRMDDist(D(2027, 1, 31)), rmd);
    EXPECT_EQ(act->RMDRemaining(), Currency());
    EXPECT_EQ(act->MonthlyValues().Last().Balance(), C(100000) - rmd);
}

// Each draw counts against the year's minimum, whatever its request type,
// until nothing is left; a draw past it leaves nothing, never a negative rest.
TEST_F(SavingsActTest, ReRequestsCountAgainstTheYearsMinimumDownToNothing)
{
    auto act = NewRMDOnlyAct();
    Project(*act, 8); // to January 2027
    const TDateTime jan = D(2027, 1, 31);
    const Currency rmd = act->RMDRemaining();
    ASSERT_GT(rmd, C(1000));
    double taxable = 1;
    Currency balance;
    EXPECT_EQ(act->ReRequestFunds(rartRMDRequirements, jan, C(1000), taxable, balance, nullptr), C(1000));
    EXPECT_EQ(act->RMDRemaining(), rmd - C(1000));
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, jan, C(250.25), taxable, balance, nullptr), C(250.25));
    EXPECT_EQ(act->RMDRemaining(), rmd - C(1250.25));
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, jan, rmd, taxable, balance, nullptr), rmd);
    EXPECT_EQ(act->RMDRemaining(), Currency());
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, jan, C(10), taxable, balance, nullptr), C(10));
    EXPECT_EQ(act->RMDRemaining(), Currency());
    EXPECT_FALSE(act->HasRMDMoney());
    // No minimum left, nothing to draw against it.
    EXPECT_EQ(act->ReRequestFunds(rartRMDRequirements, jan, C(10), taxable, balance, nullptr), Currency());
    EXPECT_EQ(balance, C(100000) - rmd - C(1260.25));
}

TEST_F(SavingsActTest, PayoutsBeyondTheRMDLeaveNoNegativeRemainder)
{
    Person.SetDOBOnly(D(1950, 3, 1));
    auto act = NewAct(rpmPercentOfAct, 0);
    act->SetPayoutPercent(24);
    act->SetRMDMethod(1);
    Project(*act, 12);
    EXPECT_EQ(act->RMDRemaining(), Currency());
    EXPECT_FALSE(act->HasRMDMoney());
}

TEST_F(SavingsActTest, CostBasisMakesPartOfEachPayoutTaxFree)
{
    auto act = NewAct(rpmDollarFlat, 0);
    act->SetPayoutDollar(C(1000));
    act->SetTaxMethod(rstbAboveCost);
    act->SetTaxCostBasis(C(30000));
    act->RetireBalance();
    EXPECT_DOUBLE_EQ(act->PercentTaxableOf(C(100000)), 0.7);
    EXPECT_EQ(act->PercentTaxableOf(C(20000)), 0.0);
    Project(*act, 2);
    EXPECT_NEAR(act->MonthlyValues().Last().PercentTaxable(), 0.7, 1e-9);
    EXPECT_EQ(act->RemainingCostBasis(), C(29700));
}

// 100,000 with 30,000 of cost basis left: 70 % of a draw is taxable above the
// basis. Fully taxable and untaxed money answer the same at any date, a date
// the ledger does not hold included; the share above the basis follows the
// month's balance, before the ledger there is no balance to tax, and past it,
// in the month about to be made (the first one too), it is the share of the
// balance the month grows from.
TEST_F(SavingsActTest, TheTaxableShareAtADateFollowsTheTaxMethod)
{
    struct TCase
    {
        const char* Name;
        TRetireSavingsTaxBasis Method;
        double InLedger;
        double BeforeLedger;
        double PastLedger;
    };
    const TCase cases[] = {
        {"fully taxable", rstbFullyTaxable, 1, 1, 1},
        {"untaxed", rstbNoTaxes, 0, 0, 0},
        {"above the cost basis", rstbAboveCost, 0.7, 0, 0.7},
        {"above costs and deposits", rstbAboveCostsAndDep, 0.7, 0, 0.7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto act = NewAct(rpmAsNeeded, 0);
        act->SetTaxMethod(c.Method);
        act->SetTaxCostBasis(C(30000));
        act->RetireBalance();
        EXPECT_NEAR(act->PercentTaxableForDate(Person.RetireDate()), c.PastLedger, 1e-12) << "empty ledger";
        Project(*act, 2);
        ASSERT_EQ(act->MonthlyValues().Last().Balance(), C(100000));
        EXPECT_NEAR(act->PercentTaxableForDate(act->MonthlyValues().Last().Date()), c.InLedger, 1e-12);
        EXPECT_NEAR(act->PercentTaxableForDate(D(2026, 1, 31)), c.BeforeLedger, 1e-12);
        EXPECT_NEAR(act->PercentTaxableForDate(D(2026, 8, 31)), c.PastLedger, 1e-12);
    }
}

class InheritedIRATest : public SavingsActTest
{
protected:
    std::unique_ptr<TSavingsAct> Inherited(int aYear, TRetireActRMDSecureActDistMethod aMethod,
                                           TRetireActRMDSecureActDistStartMethod aStart)
    {
        auto act = NewAct(rpmAsNeeded, 0);
        act->SetRMDMethod(2);
        act->SetRMDYearInherited(aYear);
        act->SetSecureActDistMethod(aMethod);
        act->SetSecureActDistStartMethod(aStart);
        return act;
    }
    std::map<int, Currency> YearRMDs(TSavingsAct& aAct)
    {
        std::map<int, Currency> result;
        const TPreRetireBalances& rows = aAct.PreRetireValues().ItemizedValues();
        for (int i = 0; i < rows.Count(); ++i)
            if (rows.Items(i).RMD > Currency())
                result[rows.Items(i).Year()] = rows.Items(i).RMD;
        return result;
    }
};

TEST_F(InheritedIRATest, BeforeTwentyTwentyTheLifeExpectancyRuleApplies)
{
    Person.SetRetireDateOnly(D(2028, 12, 31));
    auto act = Inherited(2015, rsadDivide, rsasRetire);
    act->RetireBalance();
    const auto rmds = YearRMDs(*act);
    ASSERT_EQ(rmds.size(), 3u);
    EXPECT_EQ(rmds.at(2026), TRMDCalcClass::QuickCalcInheritedRMD(1960, 2015, 2026, C(100000)));
}

TEST_F(InheritedIRATest, DivideByTheYearsLeftThroughTheTenthYearAfterDeath)
{
    Person.SetRetireDateOnly(D(2033, 12, 31));
    auto act = Inherited(2021, rsadDivide, rsasImmediate);
    act->RetireBalance();
    const auto rmds = YearRMDs(*act);
    // 2026 is the sixth year left of 2026..2031.
    EXPECT_EQ(rmds.at(2026), C(16666.67));
    EXPECT_EQ(rmds.count(2031), 1u);
    EXPECT_EQ(rmds.count(2032), 0u);
    EXPECT_EQ(act->RetireBalance(), Currency());
    EXPECT_EQ(act->PreRetireValues().ItemizedValues().EOYBalance(2030) > Currency(), true);
    EXPECT_EQ(act->PreRetireValues().ItemizedValues().EOYBalance(2031), Currency());
}

// The editor labels the custom rows from the year after today's on, so the
// first share is next year's whatever the year of death.
TEST_F(InheritedIRATest, CustomSharesFollowTheYearsTheEditorLabels)
{
    const Clock::TFixedClock midYear(D(2026, 7, 1));
    Person.SetRetireDateOnly(D(2033, 12, 31));
    struct Case
    {
        int YearInherited;
        std::vector<int> Weights;
        std::map<int, Currency> Expected;
    };
    const std::vector<Case> cases = {
        // Rows 2027..2031 for a death in 2021: half now, half at the deadline.
        {2021, {50, 0, 0, 0, 50}, {{2027, C(50000)}, {2031, C(50000)}}},
        // Rows 2027..2035 for a death in 2025: a quarter, a third of the rest, then all of it.
        {2025, {1, 1, 2}, {{2027, C(25000)}, {2028, C(25000)}, {2029, C(50000)}}},
    };
    for (const Case& c : cases) {
        auto act = Inherited(c.YearInherited, rsadCustom, rsasImmediate);
        for (int w : c.Weights)
            act->SecureActDistYears().Add(w);
        act->RetireBalance();
        EXPECT_EQ(YearRMDs(*act), c.Expected) << c.YearInherited;
    }
}

TEST_F(InheritedIRATest, InRetirementTheCustomSharesStartWithTheEditorsFirstRow)
{
    const Clock::TFixedClock midYear(D(2026, 7, 1));
    auto act = Inherited(2021, rsadCustom, rsasImmediate);
    for (int w : {50, 0, 0, 0, 50})
        act->SecureActDistYears().Add(w);
    const auto paid = Project(*act, 8); // June 2026 to January 2027
    for (int m = 0; m <= 6; ++m)
        EXPECT_EQ(paid[static_cast<std::size_t>(m)], Currency()) << m; // no row for 2026
    EXPECT_EQ(paid[7], C(4166.67)); // half of 100 000 over twelve months
}

// Treas. Reg. 1.401(a)(9)-5(d)(1)(ii) (T.D. 10001, 2024): when the owner died on or
// after the required beginning date, years 1 to 9 each pay at least the prior
// year-end balance over the beneficiary's single life expectancy at the age of
// the year after death, less one a year. The beneficiary born 1960 is 62 in 2022:
// 25.4 years (Single Life Table, 26 CFR 1.401(a)(9)-9(b)), so 2027 divides by 20.4.
TEST_F(InheritedIRATest, AnOwnerPastTheRequiredBeginningDateLeavesYearlyMinimums)
{
    const Clock::TFixedClock midYear(D(2026, 7, 1));
    Person.SetRetireDateOnly(D(2033, 12, 31));
    for (const bool pastRBD : {false, true}) {
        auto act = Inherited(2021, rsadDivide, rsasRetire);
        act->SetSecureActOwnerPastRBD(pastRBD);
        act->RetireBalance();
        const auto rmds = YearRMDs(*act);
        if (!pastRBD) {
            EXPECT_EQ(rmds, (std::map<int, Currency>{{2031, C(100000)}}));
            continue;
        }
        // 100 000 / 20.4; then 95 098.04 / 19.4, ... : the same amount while nothing grows.
        for (int year = 2027; year <= 2030; ++year)
            EXPECT_EQ(rmds.at(year), C(4901.96)) << year;
        EXPECT_EQ(rmds.at(2031), C(100000) - C(4901.96) * 4);
    }
}

TEST_F(InheritedIRATest, TheYearlyMinimumIsPaidBeforeALaterStartInRetirement)
{
    const Clock::TFixedClock midYear(D(2026, 7, 1));
    auto act = Inherited(2021, rsadDivide, rsasYearAfterRetire);
    act->SetSecureActOwnerPastRBD(true);
    const auto paid = Project(*act, 3);
    // 2026 is year 5: 100 000 / (25.4 - 4) = 4 672.90, over the six months left.
    EXPECT_EQ(paid[1], C(778.82));
    EXPECT_EQ(paid[2], paid[1]);
    EXPECT_EQ(act->InheritedDistStart(), D(2027, 1, 31));
}

// An inherited account nobody owns takes a beneficiary born on the fallback
// day, 1 January 1980: 36 in 2016, the year after death, single life 49.6
// (Single Life Table of 2022), ten years less by 2026.
TEST_F(InheritedIRATest, WithoutAnOwnerTheBeneficiaryIsBornOnTheFallbackDay)
{
    TSavingsAct act(nullptr, nullptr, 0, sdsmAtRetirement, rpmAsNeeded, 0, 0, Currency(), C(100000), 12, radmDollar,
                    2, QStringLiteral("Inherited IRA"), 9);
    act.SetRMDYearInherited(2015);
    EXPECT_EQ(act.InheritedRMD(C(100000), C(100000), 2026), C(2525.25)) << "100,000 / 39.6";
}

TEST_F(InheritedIRATest, EvenYearlyAmountsEmptyTheAccountByTheDeadline)
{
    Person.SetRetireDateOnly(D(2033, 12, 31));
    auto act = NewAct(rpmAsNeeded, 0);
    act->SetRMDMethod(2);
    act->SetRMDYearInherited(2021);
    act->SetSecureActDistMethod(rsadEven);
    act->SetSecureActDistStartMethod(rsasImmediate);
    act->SetPreRetireInt(5);
    act->RetireBalance();
    const Currency even = act->EvenAnnualDist();
    EXPECT_GT(even, C(100000.0 / 6));
    const auto rmds = YearRMDs(*act);
    for (int year = 2026; year <= 2030; ++year)
        EXPECT_EQ(rmds.at(year), even) << year;
    // The deadline year takes what is left: the same amount to within cents.
    EXPECT_NEAR(rmds.at(2031).ToDouble(), even.ToDouble(), 0.05);
    EXPECT_EQ(act->RetireBalance(), Currency());
}

TEST_F(InheritedIRATest, InRetirementTheTenthYearAfterDeathPaysTheRest)
{
    auto act = Inherited(2021, rsadDivide, rsasRetire);
    const auto paid = Project(*act, 12 * 6 + 1); // June 2026 to June 2032
    // July 2026: a sixth of the balance for the half year left, spread over six months.
    EXPECT_EQ(paid[1], C(1388.89));
    EXPECT_EQ(paid[6], paid[1]);
    const TActRetireMonths& months = act->MonthlyValues();
    EXPECT_GT(months.ItemByDate(D(2030, 12, 31))->Balance(), Currency());
    EXPECT_EQ(months.ItemByDate(D(2031, 12, 31))->Balance(), Currency());
    EXPECT_EQ(paid[18 + 12 * 4], months.ItemByDate(D(2031, 11, 30))->Balance());
}

TEST_F(InheritedIRATest, AYearAfterRetirementStartWaitsForTheNextJanuary)
{
    auto act = Inherited(2022, rsadDivide, rsasYearAfterRetire);
    const auto paid = Project(*act, 9);
    for (int m = 0; m <= 6; ++m)
        EXPECT_EQ(paid[static_cast<std::size_t>(m)], Currency()) << m;
    EXPECT_GT(paid[7], Currency()); // January 2027
    EXPECT_EQ(act->InheritedDistStart(), D(2027, 1, 31));
}

} // namespace

namespace {

TEST_F(SavingsActTest, AGlidePathGivesTheGrowthBeforeRetirement)
{
    struct Case
    {
        const char* Name;
        bool Own;
        bool Master;
        int ExpectedID; // 0: the account's own rate
    };
    const Case cases[] = {
        {"own path", true, false, 7},
        {"master path first", true, true, 5},
        {"no path", false, false, 0},
    };
    std::vector<int> seen;
    Mgr.OnGetGlidePathRateForPeriod = [&](void*, TRetireAccount*, int aID, int, TDateTime, TDateTime, bool) {
        seen.push_back(aID);
        return 1.01;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        auto act = NewAct(rpmInterest, 4);
        act->SetUsesGlidePath(c.Own);
        act->SetGlidePathID(7);
        Mgr.Settings().SetUsesMasterGlidePath(c.Master);
        Mgr.Settings().SetMasterGlidePathID(5);
        Currency expected = C(100000);
        if (c.ExpectedID > 0)
            for (int month = 0; month < 6; ++month)
                expected += AccumMoney::Cents(expected, 0.01L);
        EXPECT_EQ(act->RetireBalance(), expected);
        EXPECT_EQ(seen, std::vector<int>(c.ExpectedID > 0 ? 6 : 0, c.ExpectedID));
    }
    Mgr.Settings().SetUsesMasterGlidePath(false);
}

TEST_F(SavingsActTest, AGlidePathWithARetirementRateSetsThePayoutRate)
{
    TGlidePaths paths(nullptr);
    TGlidePath& path = paths.Add(5, QStringLiteral("Moderate"), nullptr);
    path.SetIncludesRetireROR(true);
    path.SetRetireROR(3.5);
    TRetireActMgr mgr(&paths);
    TSavingsAct act(&mgr, &Person, 0, sdsmAtRetirement, rpmInterest, 6, 0, Currency(), C(1000), 12, radmDollar, 0,
                    QStringLiteral("IRA"), 8);
    EXPECT_DOUBLE_EQ(act.PayoutRate(), 6);
    act.SetUsesGlidePath(true);
    act.SetGlidePathID(5);
    EXPECT_DOUBLE_EQ(act.PayoutRate(), 3.5);
    // An annuity pays its own rate per thousand; a path without a retirement rate leaves the account's.
    act.SetPayoutMethod(rpmAnnuitize);
    EXPECT_DOUBLE_EQ(act.PayoutRate(), 6);
    act.SetPayoutMethod(rpmInterest);
    path.SetIncludesRetireROR(false);
    EXPECT_DOUBLE_EQ(act.PayoutRate(), 6);
}

// 1,000 drawn as needed, nothing paid: with the glide path's retirement rate
// the manager's factor for each payout month (here 1 % a month) grows the
// balance, 1,000.00, 1,010.00, 1,020.10; without it the account's own 0 %.
TEST_F(SavingsActTest, PayoutMonthsGrowByTheGlidePathsRetirementRate)
{
    TGlidePaths paths(nullptr);
    TGlidePath& path = paths.Add(5, QStringLiteral("Moderate"), nullptr);
    path.SetIncludesRetireROR(true);
    path.SetRetireROR(12.68);
    TRetireActMgr mgr(&paths);
    mgr.SetPerson(csClient, &Person);
    int asked = 0;
    // Nothing before retirement, 1 % a month after it.
    mgr.OnGetGlidePathRateForPeriod = [&asked](void*, TRetireAccount*, int aID, int, TDateTime aEnd, TDateTime aRetire,
                                               bool) {
        if (aEnd <= aRetire)
            return 1.0;
        ++asked;
        return aID == 5 ? 1.01 : 1.0;
    };
    std::unique_ptr<TSavingsAct> ira = GlidePathIRA(mgr);
    TSavingsAct& act = *ira;
    Project(act, 3);
    ASSERT_EQ(act.MonthlyValues().Count(), 3);
    EXPECT_EQ(act.MonthlyValues()[0].Balance(), C(1000));
    EXPECT_EQ(act.MonthlyValues()[1].Balance(), C(1010));
    EXPECT_EQ(act.MonthlyValues()[2].Balance(), C(1020.10));
    EXPECT_GT(asked, 0);

    path.SetIncludesRetireROR(false);
    act.Invalidate();
    asked = 0;
    Project(act, 3);
    EXPECT_EQ(act.MonthlyValues()[2].Balance(), C(1000));
    EXPECT_EQ(asked, 0);
}

TEST_F(SavingsActTest, AGlidePathEditedBetweenRunsReachesTheNextRunsPayoutMonths)
{
    TGlidePaths paths(nullptr);
    TGlidePath& path = paths.Add(5, QStringLiteral("Moderate"), nullptr);
    path.SetIncludesRetireROR(true);
    TRetireActMgr mgr(&paths);
    mgr.SetPerson(csClient, &Person);
    mgr.OnGetGlidePathRateForPeriod = [](void*, TRetireAccount*, int, int, TDateTime aEnd, TDateTime aRetire, bool) {
        return aEnd <= aRetire ? 1.0 : 1.01;
    };
    std::unique_ptr<TSavingsAct> ira = GlidePathIRA(mgr);
    TSavingsAct& act = *ira;
    // Each run starts from its requests reset, the account itself not marked:
    // the payout months follow the path as it stands at that run.
    Project(act, 3);
    EXPECT_EQ(act.MonthlyValues()[2].Balance(), C(1020.10));
    path.SetIncludesRetireROR(false);
    Project(act, 3);
    EXPECT_EQ(act.MonthlyValues()[2].Balance(), C(1000));
    path.SetIncludesRetireROR(true);
    Project(act, 3);
    EXPECT_EQ(act.MonthlyValues()[2].Balance(), C(1020.10));
}

TEST_F(SavingsActTest, TheDefaultPayoutMethodGivesWayToAGlidePath)
{
    auto act = NewAct(rpmInterest, 4);
    TRetireCalcSettings& s = Mgr.Settings();
    s.UseDefaultPayoutMethod = true;
    s.DefaultPayoutMethod = rpmAmortizeNoInflation;
    EXPECT_EQ(act->PayoutMethod(), rpmAmortizeNoInflation);
    // The account's own glide path keeps the account's method.
    act->SetUsesGlidePath(true);
    EXPECT_EQ(act->PayoutMethod(), rpmInterest);
    act->SetUsesGlidePath(false);
    // So does the settings' master glide path.
    s.SetUsesMasterGlidePath(true);
    EXPECT_EQ(act->PayoutMethod(), rpmInterest);
    s.SetUsesMasterGlidePath(false);
    s.UseDefaultPayoutMethod = false;
    EXPECT_EQ(act->PayoutMethod(), rpmInterest);
}

// A sequence-of-returns run installs the growth of each payout month; the
// ledger then no longer uses the fixed payout rate.
TEST_F(SavingsActTest, AnInstalledPayoutGrowthReplacesThePayoutRate)
{
    auto act = NewAct(rpmAsNeeded, 6, C(1000));
    ISeqOfReturn& seq = *act;
    EXPECT_EQ(seq.GetActID(), 7);
    EXPECT_TRUE(act->MonthlyValues().UsesFixedDistROR());
    seq.SetDistRateForPeriod([](TDateTime, TDateTime, TDateTime) { return 1.02; });
    EXPECT_FALSE(act->MonthlyValues().UsesFixedDistROR());
    Project(*act, 3);
    EXPECT_EQ(act->MonthlyValues()[1].Balance(), C(1020));
    EXPECT_EQ(act->MonthlyValues()[2].Balance(), C(1040.40));
    seq.SetDistRateForPeriod({});
    EXPECT_TRUE(act->MonthlyValues().UsesFixedDistROR());
}

// Contributions as one percent of an income of 5,000 a period: 500 dollars
// is 10 %, a 6 % contribution 6 %, the maximum nothing.
TEST_F(SavingsActTest, TheCashAccountListAddsUpContributionsAndBalances)
{
    auto dollars = NewAct(rpmAsNeeded, 0, C(1000));
    dollars->SetDepType(radmDollar);
    dollars->SetDepDollar(C(500));
    auto percent = NewAct(rpmAsNeeded, 0, C(2000));
    percent->SetDepType(radmPercentOfPay);
    percent->SetDepPercent(6);
    auto maximum = NewAct(rpmAsNeeded, 0, C(3000));
    maximum->SetDepType(radmMaximum);
    TICashAccountList list;
    for (TSavingsAct* a : {dollars.get(), percent.get(), maximum.get()})
        list.Add(a);
    EXPECT_DOUBLE_EQ(list.GetTotalPercent(C(5000)), 16);
    EXPECT_DOUBLE_EQ(list.GetTotalPercent(Currency()), 6) << "dollars make no percent of no income";
    // 500 of 3,000 is 16.666... %, kept to four decimals.
    EXPECT_NEAR(list.GetTotalPercent(C(3000)), 16.6667 + 6, 1e-9);
    EXPECT_EQ(list.RetireBalance(), dollars->RetireBalance() + percent->RetireBalance() + maximum->RetireBalance());
    EXPECT_GE(list.RetireBalance(), C(6000));
    const std::map<const ICashAccount*, Currency> amounts{
        {dollars.get(), C(40)}, {percent.get(), Currency()}, {maximum.get(), C(25)}};
    EXPECT_EQ(list.SmallestPositiveAmount([&](ICashAccount& a) { return amounts.at(&a); }), C(25));
    EXPECT_EQ(list.SmallestPositiveAmount([](ICashAccount&) { return Currency(); }), Currency());
}

// The accumulation of a rerun is taken back from the last run while its
// inputs stay; each edit after such a rerun must give the figures of a new
// account calculated once with the same edit.
struct TKeptRunEdit
{
    const char* Name;
    bool Maximum; // deposits of the yearly IRA maximum, else 6 % of pay
    TDateTime Today;
    std::function<void(TSavingsAct&, TAccumTestPerson&, TRetireActMgr&)> Edit;
};

QString AccumulationFigures(TSavingsAct& aAct)
{
    aAct.Invalidate();
    QString text = QStringLiteral("retire %1 basis %2\n")
                       .arg(aAct.RetireBalance().ToDouble(), 0, 'f', 2)
                       .arg(aAct.RemainingCostBasis().ToDouble(), 0, 'f', 2);
    const TPreRetireBalances& rows = aAct.PreRetireValues().ItemizedValues();
    for (int i = 0; i < rows.Count(); ++i) {
        const TPreRetireBalance& r = rows.Items(i);
        text += QStringLiteral("%1 %2 %3 %4 %5\n")
                    .arg(r.Date())
                    .arg(r.EEContrib.ToDouble(), 0, 'f', 2)
                    .arg(r.EEBalance.ToDouble(), 0, 'f', 2)
                    .arg(r.Interest.ToDouble(), 0, 'f', 2)
                    .arg(r.TotalBalance().ToDouble(), 0, 'f', 2);
    }
    return text;
}

TEST_F(SavingsActTest, AnEditAfterAKeptAccumulationGivesTheFiguresOfANewAccount)
{
    using E = TKeptRunEdit;
    const std::vector<E> edits{
        {"nothing", false, 0, [](TSavingsAct&, TAccumTestPerson&, TRetireActMgr&) {}},
        {"balance", false, 0, [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) { a.SetBalance(C(12000)); }},
        {"contribution", false, 0, [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) { a.SetDepPercent(8); }},
        {"contribution method", false, 0,
         [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) { a.SetDepType(radmMaximum); }},
        {"rate of return", false, 0, [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) { a.SetPreRetireInt(7); }},
        {"default rate setting", false, 0,
         [](TSavingsAct&, TAccumTestPerson&, TRetireActMgr& m) {
             m.Settings().UseDefaultAccumROR = true;
             m.Settings().DefaultAccumROR = 3;
         }},
        {"deposit increase", false, 0,
         [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) {
             a.IncInfo().SetMethod(sadimIncContribValue);
             a.IncInfo().SetIncPercent(1);
             a.IncInfo().SetIncYears(5);
         }},
        {"tax method", false, 0,
         [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) {
             a.SetTaxMethod(rstbAboveCostsAndDep);
             a.SetTaxCostBasis(C(4000));
         }},
        {"pay", false, 0, [](TSavingsAct&, TAccumTestPerson& p, TRetireActMgr&) { p.SetPayrollIncome(C(6000)); }},
        {"raise", false, 0, [](TSavingsAct&, TAccumTestPerson& p, TRetireActMgr&) { p.SetRaises(5); }},
        {"pay frequency", false, 0, [](TSavingsAct&, TAccumTestPerson& p, TRetireActMgr&) { p.SetPayPerYear(26); }},
        {"retirement date", false, 0,
         [](TSavingsAct&, TAccumTestPerson& p, TRetireActMgr&) { p.SetRetireDateOnly(D(2027, 9, 30)); }},
        {"today", false, D(2026, 2, 10), [](TSavingsAct&, TAccumTestPerson&, TRetireActMgr&) {}},
        // Under 50 the maximum has no catch-up.
        {"birth date", true, 0,
         [](TSavingsAct&, TAccumTestPerson& p, TRetireActMgr&) { p.SetDOBOnly(D(1980, 6, 15)); }},
        {"limit record", true, 0,
         [](TSavingsAct& a, TAccumTestPerson&, TRetireActMgr&) {
             a.ContribInfo().SetCustomLimits(true);
             a.ContribInfo().SetCustomEELimit(C(3000));
         }},
    };
    const auto newAct = [this](bool aMaximum) {
        auto act = NewAct(rpmAsNeeded, 0, C(10000));
        act->SetPreRetireInt(5);
        act->SetDepType(aMaximum ? radmMaximum : radmPercentOfPay);
        act->SetDepPercent(6);
        act->ContribInfo().SetFundClass(TIRAFund::Class());
        return act;
    };
    for (const E& e : edits) {
        SCOPED_TRACE(e.Name);
        SetUp();
        Mgr.Settings().UseDefaultAccumROR = false;
        Person.SetRaises(0);
        Person.SetRetireDateOnly(D(2028, 6, 30));
        auto kept = newAct(e.Maximum);
        const QString before = AccumulationFigures(*kept);
        EXPECT_EQ(AccumulationFigures(*kept), before) << "a rerun without an edit";
        std::optional<Clock::TFixedClock> today;
        if (e.Today > 0)
            today.emplace(e.Today);
        e.Edit(*kept, Person, Mgr);
        const QString edited = AccumulationFigures(*kept);
        auto fresh = newAct(e.Maximum);
        e.Edit(*fresh, Person, Mgr);
        EXPECT_EQ(edited, AccumulationFigures(*fresh));
        if (std::string(e.Name) != "nothing") {
            EXPECT_NE(edited, before) << "the edit reaches the figures";
        }
    }
}

} // namespace

// 3,000.71 at retirement, growing at 6 % a year and charged 1 % in December,
// drawn to empty in November. November holds 3,074.91; December grows by
// 15.26 to 3,090.17 and pays its fee of 30.90: 3,059.27. Discounted over
// December's 31 days (1.06^(31/365) = 1.0049611) that is 3,044.17, which
// leaves 30.74, grown 0.15 to 30.89, short of the fee by a cent. 3,044.16
// leaves 30.75 + 0.15 = 30.90, the fee exactly, and December at zero.
TEST_F(SavingsActTest, AnAccountDrawnToEmptyBeforeItsFeeEndsAtZero)
{
    auto act = NewAct(rpmAsNeeded, 6, C(3000.71));
    static_cast<ISeqOfReturn&>(*act).SetDistAnnualFee([](TDateTime) { return 1.0; });
    Project(*act, 7);
    const TActRetireMonths& months = act->MonthlyValues();
    ASSERT_EQ(months.ItemByDate(D(2026, 11, 30))->Balance(), C(3074.91));
    ASSERT_EQ(months.Last().Interest(), C(15.26));
    ASSERT_EQ(months.Last().Fee(), C(30.90));
    ASSERT_EQ(months.Last().Balance(), C(3059.27));
    double taxable = 1;
    Currency balance;
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, D(2026, 11, 30), C(100000), taxable, balance, nullptr),
              C(3044.16));
    EXPECT_EQ(balance, C(30.75));
    EXPECT_EQ(months.Last().Interest(), C(0.15));
    EXPECT_EQ(months.Last().Fee(), C(30.90));
    EXPECT_EQ(months.Last().Balance(), Currency());
}
