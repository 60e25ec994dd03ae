#include "model/accounts/accumulation/DCAccount.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accounts/RetireActMsgs.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/EEContrib.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"

#include "AccumFixtures.h"

#include <functional>
#include <map>
#include <set>

namespace {

// A 401(k) with elective deferrals, matched 50 % up to 6 % of pay; 12 checks
// of 5,000.00 from January to December 2026, no growth, so the EE pools hold
// the year's deferrals.
class DCAccountTest : public AccumTest
{
protected:
    std::unique_ptr<TDCAccount> Act;

    void SetUp() override
    {
        AccumTest::SetUp();
        Mgr.SetPerson(csClient, &Person);
        Person.SetLifeExpectDateOnly(D(2050, 12, 31));
        Act = std::make_unique<TDCAccount>(&Mgr, &Person);
        Act->SetPlan(MakePlan());
    }

    static std::unique_ptr<TPensionPlan> MakePlan(bool aMatch = true)
    {
        auto plan = std::make_unique<TDCPlan>();
        plan->PlanID = 77;
        plan->PlanName = QStringLiteral("Acme 401(k)");
        plan->SetFundClass(RetireFundTypeClasses().GetByID(1));
        plan->EEContrib->AllowElective = true;
        if (aMatch) {
            plan->ERContrib->MatchPercent = 50;
            plan->ERContrib->MatchMaxPercent = 6;
        } else {
            plan->ERContrib->Percent = 3;
        }
        return plan;
    }
    TDCPlan& Plan() { return *Act->DCPlan(); }
    int LimitNotations() const
    {
        int n = 0;
        for (int i = 0; i < Act->Notations().size(); ++i)
            n += Act->NotationID(i) == DC_EXCEED_CONTRIB_LIMITS;
        return n;
    }
    std::vector<Currency> Project(int aMonths)
    {
        Act->ResetRequests();
        std::vector<Currency> paid;
        TDateTime prev = 0;
        TDateTime date = Person.RetireDate();
        for (int i = 0; i < aMonths; ++i) {
            TRetireActRequestContext ctx;
            ctx.Person = &Person;
            ctx.Date = date;
            BuildRequestContext(ctx, prev);
            double taxable = 1;
            paid.push_back(Act->RequestFunds(ctx, taxable));
            prev = date;
            date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
        }
        return paid;
    }
};

TEST_F(DCAccountTest, EmployerMatchesTheDeferralUpToItsCap)
{
    struct
    {
        double Percent;
        double Expected; // a year of deferrals plus the match
    } cases[] = {
        {6, 12 * (300 + 150)},
        {4, 12 * (200 + 100)},
        {10, 12 * (500 + 150)}, // the match stops at 6 % of pay
        {0, 0},
    };
    for (const auto& c : cases) {
        Act->SetElectivePercent(c.Percent);
        EXPECT_EQ(Act->RetireActBalance(), C(c.Expected)) << c.Percent;
        EXPECT_FALSE(Act->Dirty());
    }
    Act->SetActBalance(C(10000));
    Act->SetElectivePercent(6);
    EXPECT_EQ(Act->RetireActBalance(), C(10000 + 12 * 450));
    EXPECT_EQ(LimitNotations(), 0);
}

TEST_F(DCAccountTest, RothSideSharesTheLimitAndTheMatch)
{
    Plan().ERRothContrib->ERMatchesWithPreTaxContrib = true;
    Act->SetElectivePercent(2);
    TDCRothAccount& roth = Act->RothAct();
    roth.SetElectivePercent(4);
    ASSERT_TRUE(roth.Active());
    // The match counts both deferrals and lands in the pre-tax account.
    EXPECT_EQ(Act->RetireActBalance(), C(12 * (100 + 150)));
    EXPECT_EQ(roth.RetireBalance(), C(12 * 200));
    EXPECT_EQ(roth.Name(), QStringLiteral("Acme 401(k) Roth"));
    EXPECT_EQ(roth.ActName(true), QStringLiteral("Client: Acme 401(k), Roth"));
    EXPECT_EQ(roth.UniqueName(), QStringLiteral("TDCRothAccount_0"));
    EXPECT_TRUE(roth.IsTaxFree());

    // One annual limit: a large Roth deferral leaves the pre-tax account what is left of it.
    roth.SetContribMethod(radmDollar);
    roth.SetElectiveDollar(C(2000));
    Act->SetContribMethod(radmDollar);
    Act->SetElectiveDollar(C(2000));
    Act->RetireActBalance();
    const Currency total = Act->PreTaxAccumulator().EEBalance() + roth.Accumulator().EEBalance();
    EXPECT_EQ(total, Act->ContribInfo().EEAnnualLimit());
    EXPECT_LT(total, C(12 * 4000));

    // Without the plan's Roth option the side account stays out.
    Act->SetAllowRothAct(false);
    EXPECT_FALSE(roth.Active());
    EXPECT_FALSE(Act->RequiresPreTaxPercentOfMax());
}

TEST_F(DCAccountTest, CalculatingTheRothSideRecalculatesItsOwner)
{
    Act->SetElectivePercent(6);
    Act->RothAct().SetElectivePercent(2);
    EXPECT_TRUE(Act->Dirty());
    Act->RothAct().Calculate();
    EXPECT_FALSE(Act->Dirty());
    EXPECT_FALSE(Act->RothAct().Dirty());
    EXPECT_EQ(Act->RothAct().RetireBalance(), C(12 * 100));
    EXPECT_EQ(Act->RetireActBalance(), C(12 * (300 + 150)));
}

// The Roth side asks its owner to calculate only when one of them changed since
// the owner last did: an input changed between the owner's calculation and the
// side's is followed.
TEST_F(DCAccountTest, TheRothSideRecalculatesItsOwnerOnlyAfterAChange)
{
    struct
    {
        const char* Change;
        std::function<void()> Apply;
        double PreTax; // a year of pre-tax deferrals plus the match
        double Roth;
    } cases[] = {
        {"Roth deferral", [this] { Act->RothAct().SetElectivePercent(3); }, 12 * (300 + 150), 12 * 150},
        {"pre-tax deferral", [this] { Act->SetElectivePercent(4); }, 12 * (200 + 100), 12 * 100},
        {"owner's pay", [this] { Person.SetPayrollIncome(C(6000)); }, 12 * (360 + 180), 12 * 120},
        // A plan edited in place marks nothing; invalidating either account does.
        {"plan, owner invalidated",
         [this] {
             Plan().ERContrib->MatchPercent = 100;
             Act->Invalidate();
         },
         12 * (300 + 300), 12 * 100},
        {"plan, Roth side invalidated",
         [this] {
             Plan().ERContrib->MatchPercent = 100;
             Act->RothAct().Invalidate();
         },
         12 * (300 + 300), 12 * 100},
    };
    for (const auto& c : cases) {
        SetUp();
        Act->SetElectivePercent(6);
        Act->RothAct().SetElectivePercent(2);
        Act->Calculate();
        ASSERT_EQ(Act->RetireActBalance(), C(12 * (300 + 150))) << c.Change;
        c.Apply();
        Act->RothAct().Calculate();
        EXPECT_FALSE(Act->Dirty()) << c.Change;
        EXPECT_EQ(Act->RetireActBalance(), C(c.PreTax)) << c.Change;
        EXPECT_EQ(Act->RothAct().RetireBalance(), C(c.Roth)) << c.Change;
    }
}

TEST_F(DCAccountTest, BothOnTheMaximumSplitItByThePreTaxShare)
{
    Person.SetPayrollIncome(C(20000));
    Act->SetContribMethod(radmMaximum);
    Act->RothAct().SetContribMethod(radmMaximum);
    Act->SetPreTaxPercentOfMax(60);
    EXPECT_TRUE(Act->RequiresPreTaxPercentOfMax());
    EXPECT_DOUBLE_EQ(Act->RothAct().RothPercentOfMax(), 40);
    Act->RetireActBalance();
    const Currency limit = Act->ContribInfo().EEAnnualLimit();
    ASSERT_GT(limit, Currency());
    const Currency pretax = Act->PreTaxAccumulator().EEBalance();
    const Currency roth = Act->RothAct().Accumulator().EEBalance();
    EXPECT_NEAR(pretax.ToDouble(), limit.ToDouble() * 0.6, 0.12);
    EXPECT_NEAR(roth.ToDouble(), limit.ToDouble() * 0.4, 0.12);
}

TEST_F(DCAccountTest, LimitNoteOnceAtTheFirstCutPaycheckWhenTheMatchDependsOnIt)
{
    Act->SetContribMethod(radmDollar);
    Act->SetElectiveDollar(C(3000));
    Act->RetireActBalance();
    const Currency limit = Act->ContribInfo().EEAnnualLimit();
    ASSERT_GT(limit, Currency());
    EXPECT_EQ(Act->PreTaxAccumulator().EEBalance(), limit);
    ASSERT_EQ(LimitNotations(), 1);
    const QString text = Act->NotationText(DC_EXCEED_CONTRIB_LIMITS);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Employee contribution limits exceeded annual limits (first occur on ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("). This may result in reduced employer matching contributions.")));
    // The first paycheck the limit cuts is the one after the last full deferral.
    const int fullChecks = static_cast<int>(limit.ToDouble() / 3000);
    EXPECT_TRUE(text.contains(QStringLiteral("on %1/").arg(fullChecks + 1))) << text.toStdString();

    // A recalculation gives the note again, still once.
    Act->SetElectiveDollar(C(3100));
    Act->RetireActBalance();
    EXPECT_EQ(LimitNotations(), 1);

    // No note when the employer's money does not depend on the deferral.
    Act->SetPlan(MakePlan(false));
    Act->RetireActBalance();
    EXPECT_EQ(LimitNotations(), 0);
}

TEST_F(DCAccountTest, ContributionProperties)
{
    Act->SetContribMethod(radmPercentOfPay);
    Act->SetContribValue(5.125);
    EXPECT_EQ(Act->ContribValuePic(), QStringLiteral("5.125%"));
    EXPECT_EQ(Act->DollarContribCalc(), C(256.25));
    Act->SetContribMethod(radmMaximum);
    Act->SetContribValue(9);
    EXPECT_EQ(Act->ContribValue(), 0);
    EXPECT_EQ(Act->ContribValuePic(), QStringLiteral("Maximum"));
    EXPECT_TRUE(Act->HasContrib());
    EXPECT_DOUBLE_EQ(Act->ElectivePercent(), 5.125);

    // Skipped paychecks never bring the count of contributions below one.
    Person.SetPayPerYear(2);
    Plan().EEContrib->SkipPaycheckDepSchedule().Add(1);
    Plan().EEContrib->SkipPaycheckDepSchedule().Add(2);
    Act->Changed();
    Act->RetireActBalance();
    EXPECT_EQ(Act->MaxContribMgr().ContribPerYear(), 1);
}

TEST_F(DCAccountTest, TSPAnnuityIsRefusedAtInputAndTheProjectionGoesOn)
{
    Act->Payout().SetPayoutMethod(rpmAsNeeded);
    EXPECT_FALSE(Act->Payout().SetPayoutMethod(rpmTSPAnnuity));
    EXPECT_EQ(Act->Payout().PayoutMethod(), rpmAsNeeded);
    EXPECT_GT(Act->Payout().Errors().Count(), 0);
    Act->SetElectivePercent(6);
    EXPECT_NO_THROW(Project(3));
}

// Ages on 30/360 at each month's end; a later run with another birth date
// must not reuse the first run's ages.
TEST_F(DCAccountTest, PayoutMonthsCarryTheOwnersAgeAfterTheBirthDateChanges)
{
    Person.SetRetireDateOnly(D(2026, 12, 31));
    Act->SetActBalance(C(100000));
    Act->Payout().SetPayoutMethod(rpmAsNeeded);
    struct
    {
        TDateTime DOB;
        double First; // 31 December 2026
        double Second; // 31 January 2027
    } cases[] = {
        {D(1980, 6, 15), 46.5417, 46.625},
        {D(1981, 6, 15), 45.5417, 45.625},
        {D(1980, 12, 31), 46.0, 46.0833},
    };
    for (const auto& c : cases) {
        Person.SetDOBOnly(c.DOB);
        Project(2);
        const TActRetireMonths& months = Act->MonthlyValues();
        ASSERT_EQ(months.Count(), 2);
        EXPECT_DOUBLE_EQ(months.Items(0).Age(), c.First);
        EXPECT_DOUBLE_EQ(months.Items(1).Age(), c.Second);
    }
}

// January 2027's growth on 100,000.00 at the payout rate, 100,000 x ((1 + r)^(31/365) - 1),
// and February's (28 days) after 1,000.00 more is drawn in January. The rate
// tables are kept between runs, so each run must grow by its own rate.
TEST_F(DCAccountTest, EachRunGrowsThePayoutByTheRateInForce)
{
    Act->SetActBalance(C(100000));
    Act->Payout().SetPayoutMethod(rpmAsNeeded);
    struct
    {
        const char* Change;
        std::function<void()> Apply;
        double January;
        double February; // on January's balance, then on it less the 1,000.00
        double FebruaryAfterDraw;
    } cases[] = {
        {"6 %", [this] { Act->Payout().SetPayoutROR(6); }, 496.11, 450.22, 445.74},
        {"0 %", [this] { Act->Payout().SetPayoutROR(0); }, 0, 0, 0},
        {"6 % again", [this] { Act->Payout().SetPayoutROR(6); }, 496.11, 450.22, 445.74},
        // The analysis's default rate: the account hears of it only by the run's invalidation.
        {"default 3 %",
         [this] {
             TRetireCalcSettings& s = Mgr.Settings();
             s.UseDefaultPayoutMethod = true;
             s.DefaultPayoutMethod = rpmAsNeeded;
             s.SetUseDefaultPayoutROR(true);
             s.DefaultPayoutROR = 3;
             Act->Invalidate();
         },
         251.36, 227.58, 225.31},
    };
    for (const auto& c : cases) {
        c.Apply();
        Project(3);
        const TActRetireMonths& months = Act->MonthlyValues();
        ASSERT_EQ(months.Count(), 3) << c.Change;
        EXPECT_EQ(months.Items(0).Balance(), C(100000)) << c.Change;
        EXPECT_EQ(months.Items(1).Interest(), C(c.January)) << c.Change;
        const Currency january = C(100000 + c.January);
        EXPECT_EQ(months.Items(1).Balance(), january) << c.Change;
        EXPECT_EQ(months.Items(2).Interest(), C(c.February)) << c.Change;

        double taxable = 1;
        Currency balance;
        EXPECT_EQ(Act->ReRequestFunds(rartUnrestrictedNeed, months.Items(1).Date(), C(1000), taxable, balance,
                                      nullptr),
                  C(1000))
            << c.Change;
        EXPECT_EQ(months.Items(2).Interest(), C(c.FebruaryAfterDraw)) << c.Change;
        EXPECT_EQ(months.Items(2).Balance(), january - C(1000) + C(c.FebruaryAfterDraw)) << c.Change;
    }
}

TEST_F(DCAccountTest, PaysItsBalanceByThePayoutMethod)
{
    Act->SetActBalance(C(100000));
    Act->Payout().SetPayoutMethod(rpmAnnuitize);
    Act->Payout().SetPayoutROR(6.5);
    const auto paid = Project(4);
    EXPECT_EQ(Act->RetireActBalance(), C(100000));
    EXPECT_EQ(paid, (std::vector<Currency>{Currency(), C(650), C(650), C(650)}));
    EXPECT_EQ(&Act->MonthlyValues(), &Act->Payout().MonthlyValues());
    EXPECT_TRUE(Act->HasRetireBalance());
    EXPECT_FALSE(Act->AllowReRequest());

    // An as-needed account answers re-requests and keeps its RMD at or above 0.
    Act->Payout().SetPayoutMethod(rpmAsNeeded);
    Project(2);
    double taxable = 1;
    Currency balance;
    const Currency got = Act->ReRequestFunds(rartUnrestrictedNeed, Act->MonthlyValues().Last().Date(), C(1000),
                                             taxable, balance, nullptr);
    EXPECT_EQ(got, C(1000));
    EXPECT_GE(Act->RemainingRMD(), Currency());
}

} // namespace

namespace {

// Reports and charts read an account through a const reference: they must see
// the payout's months, where a DC account books its payments.
TEST_F(DCAccountTest, ConstReadersSeeThePayoutsLedger)
{
    Act->SetActBalance(C(100000));
    Act->Payout().SetPayoutMethod(rpmAnnuitize);
    Act->Payout().SetPayoutROR(6.5);
    const TRetireAccount& account = *Act;
    Project(1);
    EXPECT_FALSE(account.HasIncome()); // the retirement month pays nothing yet
    Project(4);
    EXPECT_EQ(&account.MonthlyValues(), &Act->Payout().MonthlyValues());
    EXPECT_EQ(account.MonthlyValues().Count(), 4);
    EXPECT_EQ(account.MonthlyValues().Last().TotalDist(), C(650));
    EXPECT_TRUE(account.HasIncome());
}

// A DC account's balance to draw is its payout's: the retirement balance
// before the first payout month, then the payout's last month.
TEST_F(DCAccountTest, TheBalanceToDrawIsThePayouts)
{
    Act->SetActBalance(C(5000));
    Act->SetAccumROR(0);
    Act->Payout().SetPayoutMethod(rpmAsNeeded);
    Act->Payout().SetPayoutROR(0);
    EXPECT_TRUE(Act->HasBalance());
    Project(2);
    ASSERT_EQ(Act->Payout().MonthlyValues().Last().Balance(), C(5000));
    EXPECT_TRUE(Act->HasBalance());
    double taxable = 1;
    Currency balance;
    ASSERT_EQ(Act->ReRequestFunds(rartUnrestrictedNeed, Act->MonthlyValues().Last().Date(), C(5000), taxable, balance,
                                  nullptr),
              C(5000));
    EXPECT_FALSE(Act->HasBalance());
    EXPECT_FALSE(Act->Payout().HasBalance());
}

TEST_F(DCAccountTest, ThePlansFeeIsTakenEachDecemberOfThePayout)
{
    Act->SetActBalance(C(10000));
    Act->Payout().SetPayoutMethod(rpmAsNeeded);
    Plan().AnnualPercentFee = 1;
    Act->Changed();
    Project(13); // December 2026 to December 2027
    const TActRetireMonth& december = Act->MonthlyValues().Last();
    ASSERT_EQ(DateTime::MonthOf(december.Date()), 12);
    const Currency before = Act->MonthlyValues().Items(Act->MonthlyValues().Count() - 2).Balance();
    ASSERT_GT(before, Currency());
    EXPECT_EQ(december.Fee(), AccumMoney::Cents(before, 0.01L));
    EXPECT_EQ(december.Balance(), before - december.Fee());
    // Retirement at the end of December: the first payout month pays the fee as well.
    const TActRetireMonth& first = Act->MonthlyValues().Items(0);
    ASSERT_EQ(DateTime::MonthOf(first.Date()), 12);
    ASSERT_GT(Act->RetireActBalance(), Currency());
    EXPECT_EQ(first.Fee(), AccumMoney::Cents(Act->RetireActBalance(), 0.01L));
    EXPECT_EQ(first.Balance(), Act->RetireActBalance() - first.Fee());

    // An installed fee function takes the plan's place.
    Act->AnnualFeePayoutFunc = [](TDateTime) { return 0.0; };
    Act->Changed();
    Project(13);
    EXPECT_EQ(Act->MonthlyValues().Last().Fee(), Currency());
}

} // namespace

namespace {

TEST_F(DCAccountTest, ReRequestsBeyondTheRMDLeaveItAtZero)
{
    Person.SetDOBOnly(D(1950, 6, 15));
    Person.SetRetireDateOnly(D(2026, 12, 31));
    Act->SetActBalance(C(100000));
    Act->Payout().SetPayoutMethod(rpmOnlyRMD);
    Project(2); // December 2026 and January 2027, when the year's RMD is fixed
    ASSERT_GT(Act->RemainingRMD(), Currency());
    double taxable = 1;
    Currency balance;
    Act->ReRequestFunds(rartUnrestrictedNeed, Act->MonthlyValues().Last().Date(), C(20000), taxable, balance,
                        nullptr);
    EXPECT_EQ(Act->RemainingRMD(), Currency());
    EXPECT_EQ(Act->GetEOYRMDDist(D(2027, 12, 31)), Currency());
}

} // namespace

namespace {

TEST_F(DCAccountTest, ProfitSharingFollowsThePersonsClass)
{
    TDCProfitSharing& ps = Plan().ERContrib->ProfitSharing;
    ps.Method = epsmEmployeeClass;
    ps.EmployeeClasses().Add(QStringLiteral("Hourly"), 2);
    ps.EmployeeClasses().Add(QStringLiteral("Salaried"), 5);
    struct
    {
        const char* Class;
        double Share; // of the year's 60,000.00 of pay
    } cases[] = {{"salaried", 0.05}, {"Hourly", 0.02}, {"Contractor", 0}};
    for (const auto& c : cases) {
        Act->SetProfitSharingClass(QString::fromLatin1(c.Class));
        Act->RetireActBalance();
        EXPECT_DOUBLE_EQ(Act->PreTaxAccumulator().Settings.ProfitSharingRate, c.Share) << c.Class;
        EXPECT_EQ(Act->RetireActBalance(), C(60000 * c.Share)) << c.Class;
    }
}

} // namespace

namespace {

// The account keeps its plan's DC view from each replacement of the plan:
// set, set to a plan of another kind, or copied in by an assignment.
TEST_F(DCAccountTest, TheDCPlanFollowsEveryReplacementOfThePlan)
{
    EXPECT_EQ(Act->DCPlan(), Act->Plan());
    Act->SetPlan(std::make_unique<TDBPlan>());
    ASSERT_NE(Act->Plan(), nullptr);
    EXPECT_EQ(Act->DCPlan(), nullptr);

    // An employer contribution of 3 % of 5,000.00 a month and no deferral.
    Act->SetPlan(MakePlan(false));
    EXPECT_EQ(Act->DCPlan(), Act->Plan());
    EXPECT_EQ(Act->RetireActBalance(), C(12 * 150));

    TDCAccount copy(&Mgr, &Person);
    copy.Assign(*Act);
    EXPECT_EQ(copy.DCPlan(), copy.Plan());
    EXPECT_NE(copy.DCPlan(), Act->DCPlan());
    EXPECT_EQ(copy.RetireActBalance(), C(12 * 150));
}

// Windows set the glide path on the account alone: its Roth side must grow
// by the same path, the account's own or the analysis's master one, by the
// rule a savings account follows.
TEST_F(DCAccountTest, TheRothSideGrowsByTheGlidePathOfItsAccount)
{
    struct Case
    {
        const char* Name;
        bool Own;
        bool Master;
        int MasterID;
        int ExpectedID; // 0: each side's own rate
    };
    const Case cases[] = {
        {"own path", true, false, 5, 7},
        {"master path first", true, true, 5, 5},
        {"master path alone", false, true, 5, 5},
        // As a savings account: a master path never chosen leaves the own rate.
        {"master without a path", false, true, 0, 0},
        {"no path", false, false, 5, 0},
    };
    std::map<const TRetireAccount*, std::set<int>> seen;
    Mgr.OnGetGlidePathRateForPeriod = [&](void*, TRetireAccount* aAct, int aID, int, TDateTime, TDateTime, bool) {
        seen[aAct].insert(aID);
        return 1.001;
    };
    TDCRothAccount& roth = Act->RothAct();
    Act->SetActBalance(C(10000));
    roth.SetActBalance(C(1000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        Act->SetUseGlidePath(c.Own);
        Act->SetGlidePathID(7);
        Mgr.Settings().SetUsesMasterGlidePath(c.Master);
        Mgr.Settings().SetMasterGlidePathID(c.MasterID);
        // The analysis's settings reach the account by the run's invalidation.
        Act->Invalidate();
        roth.Invalidate();
        ASSERT_TRUE(roth.Active());
        const Currency preTax = Act->RetireActBalance();
        const Currency rothBalance = roth.RetireBalance();
        const std::set<int> expected = c.ExpectedID > 0 ? std::set<int>{c.ExpectedID} : std::set<int>{};
        EXPECT_EQ(seen[Act.get()], expected);
        EXPECT_EQ(seen[&roth], expected);
        // Neither side has a rate of its own: only the path grows it.
        EXPECT_EQ(preTax > C(10000), c.ExpectedID > 0);
        EXPECT_EQ(rothBalance > C(1000), c.ExpectedID > 0);
    }
    Mgr.Settings().SetUsesMasterGlidePath(false);
}

TEST_F(DCAccountTest, AssignCopiesTheSettingsTheRothSideAndThePayout)
{
    Act->SetActBalance(C(12345));
    Act->SetAccumROR(6);
    Act->SetContribMethod(radmDollar);
    Act->SetElectiveDollar(C(400));
    Act->SetHasLoan(true);
    Act->SetLoanNumPayments(10);
    Act->SetLoanPayment(C(100));
    Act->SetPreTaxPercentOfMax(80);
    Act->SetGlidePathID(3);
    Act->IncInfo().SetIncDollar(C(25));
    Act->RothAct().SetActBalance(C(2000));
    Act->RothAct().SetElectivePercent(4);
    Act->Payout().SetPayoutMethod(rpmPercentOfAct);
    Act->Payout().SetPayoutPercent(5);
    Act->ESOPAct().Data().SetCurrentBalance(C(777));
    const Currency balance = Act->RetireActBalance();

    TDCAccount copy(&Mgr, &Person);
    copy.Assign(*Act);
    ASSERT_NE(copy.DCPlan(), nullptr);
    EXPECT_NE(copy.DCPlan(), Act->DCPlan()); // its own copy of the plan
    EXPECT_EQ(copy.DCPlan()->PlanID, 77);
    EXPECT_EQ(copy.ActBalance(), C(12345));
    EXPECT_DOUBLE_EQ(copy.AccumROR(), 6);
    EXPECT_EQ(copy.ContribMethod(), radmDollar);
    EXPECT_EQ(copy.ElectiveDollar(), C(400));
    EXPECT_TRUE(copy.HasLoan());
    EXPECT_EQ(copy.LoanNumPayments(), 10);
    EXPECT_EQ(copy.LoanPayment(), C(100));
    EXPECT_DOUBLE_EQ(copy.PreTaxPercentOfMax(), 80);
    EXPECT_EQ(copy.GlidePathID(), 3);
    EXPECT_EQ(copy.IncInfo().IncDollar(), C(25));
    EXPECT_EQ(copy.RothAct().ActBalance(), C(2000));
    EXPECT_DOUBLE_EQ(copy.RothAct().ElectivePercent(), 4);
    EXPECT_EQ(copy.Payout().PayoutMethod(), rpmPercentOfAct);
    EXPECT_DOUBLE_EQ(copy.Payout().PayoutPercent(), 5);
    EXPECT_EQ(copy.ESOPAct().Data().CurrentBalance(), C(777));
    // The copy calculates to the same balance, and is independent of the source.
    copy.Changed();
    EXPECT_EQ(copy.RetireActBalance(), balance);
    Act->SetElectiveDollar(C(1));
    EXPECT_EQ(copy.ElectiveDollar(), C(400));
}

} // namespace

namespace {

const QString DCAccountTestERScript = QStringLiteral(
    "var aDate, aYOS, aAge, aEEContrib, aEROutsideContrib, aPaycheckSalary, aYTDSalary, aERDeposit: Double;\n"
    "procedure Calculate;\nbegin\n  aERDeposit := aPaycheckSalary * 0.01 + aEEContrib;\nend;");

TEST_F(DCAccountTest, ThePlansScriptCanReplaceTheEmployerContribution)
{
    Act->SetElectivePercent(6);
    ASSERT_EQ(Act->RetireActBalance(), C(12 * (300 + 150)));
    Plan().CustomPensionCalcs->AddCalc(cpcDCOverrideERContrib, true, DCAccountTestERScript);
    Plan().ERContrib->ScriptOverride = true;
    Act->Changed();
    // 1 % of each 5,000.00 check plus the deferral, instead of the 50 % match.
    EXPECT_EQ(Act->RetireActBalance(), C(12 * (300 + 50 + 300)));

    // A script that fails leaves the employer's deposit at 0 and the error with the account.
    Plan().CustomPensionCalcs->Clear();
    Plan().CustomPensionCalcs->AddCalc(
        cpcDCOverrideERContrib, true,
        QStringLiteral("var aDate, aYOS, aAge, aEEContrib, aEROutsideContrib, aPaycheckSalary, aYTDSalary, "
                       "aERDeposit: Double;\nvar k: Integer;\nprocedure Calculate;\nbegin\n  k := 0;\n"
                       "  aERDeposit := 1 div k;\nend;"));
    Act->Changed();
    EXPECT_EQ(Act->RetireActBalance(), C(12 * 300));
    EXPECT_FALSE(Act->ScriptErrors().isEmpty());
}

TEST_F(DCAccountTest, AfterRequestFundsScriptSetsTheMonthsPaymentAndBalance)
{
    Act->SetActBalance(C(10000));
    Act->Payout().SetPayoutMethod(rpmPercentOfAct);
    Act->Payout().SetPayoutPercent(12);
    Plan().CustomPensionCalcs->AddCalc(
        cpcAfterRequestFunds, true,
        QStringLiteral("var Date, Requested, Granted, Balance, Status, YearsRetired, aCurrAge: Double;\n"
                       "procedure Calculate;\nbegin\n  Granted := Granted + 10.004;\n  Balance := Balance - 10.004;\nend;"));
    Act->Changed();
    const std::vector<Currency> paid = Project(3);
    const TActRetireMonths& months = Act->MonthlyValues();
    const Currency start = Act->RetireActBalance();
    // The first month pays nothing by the method; the script adds to it.
    EXPECT_EQ(paid[0], C(10));
    EXPECT_EQ(months.Items(0).Balance(), start - C(10));
    EXPECT_EQ(months.Items(0).Dist(rartRequired), C(10));
    // Later months: 1 % of the balance, then the script's change (both rounded to cents).
    const Currency byMethod = AccumMoney::Cents(months.Items(0).Balance(), 0.01L);
    EXPECT_EQ(paid[1], byMethod + C(10));
    EXPECT_EQ(months.Items(1).Balance(), months.Items(0).Balance() - byMethod - C(10));
}

// The account's calculation after the plan's script is switched off (and on
// again) pays by the method alone (and with the script again).
TEST_F(DCAccountTest, AfterRequestFundsScriptFollowsThePlanAtEachCalculation)
{
    Act->SetActBalance(C(10000));
    Act->Payout().SetPayoutMethod(rpmPercentOfAct);
    Act->Payout().SetPayoutPercent(12);
    TCustomPensionCalc* calc = Plan().CustomPensionCalcs->AddCalc(
        cpcAfterRequestFunds, true,
        QStringLiteral("var Date, Requested, Granted, Balance, Status, YearsRetired, aCurrAge: Double;\n"
                       "procedure Calculate;\nbegin\n  Granted := Granted + 10;\n  Balance := Balance - 10;\nend;"));
    ASSERT_NE(calc, nullptr);
    Act->Changed();
    EXPECT_EQ(Project(2)[0], C(10));

    calc->Active = false;
    Act->Changed();
    const std::vector<Currency> plain = Project(2);
    const TActRetireMonths& months = Act->MonthlyValues();
    EXPECT_EQ(plain[0], Currency());
    EXPECT_EQ(months.Items(0).Balance(), Act->RetireActBalance());
    EXPECT_EQ(plain[1], AccumMoney::Cents(months.Items(0).Balance(), 0.01L));

    calc->Active = true;
    Act->Changed();
    EXPECT_EQ(Project(2)[0], C(10));
}

} // namespace

namespace {

// A change of the payout settings alone: the payouts prepared again from the
// balances at retirement are those of a full recalculation.
TEST_F(DCAccountTest, PayoutsPreparedFromTheRetirementBalancesMatchAFullRecalculation)
{
    Person.SetRetireCOLAOnly(2.5);
    Act->SetActBalance(C(150000));
    Act->SetElectivePercent(6);
    TDCRothAccount& roth = Act->RothAct();
    roth.SetActBalance(C(30000));
    roth.SetElectivePercent(3);
    ASSERT_TRUE(roth.Active());
    for (TRetirePayoutMethod method : {rpmAmortizeNoInflation, rpmAmortizeWithInflation}) {
        for (bool retain : {false, true}) {
            for (double rate : {1.5, 3.5, 5.5}) {
                Act->Payout().SetPayoutMethod(rpmAsNeeded);
                roth.SetPayoutMethod(rpmAsNeeded);
                const Currency dc = Act->RetireActBalance();
                const Currency rothBalance = roth.RetireBalance();
                Act->Payout().SetPayoutMethod(method);
                Act->Payout().SetPayoutROR(rate);
                Act->Payout().SetAmortizeEndingBalance(retain ? dc : Currency());
                roth.SetPayoutMethod(method);
                roth.SetPayoutROR(rate);
                roth.SetAmortizeEndingBalance(retain ? rothBalance : Currency());
                Act->Payout().PreparePayout(dc);
                roth.PreparePayout(rothBalance);
                const Currency quick = Act->Payout().PayoutAmount();
                const Currency quickRoth = roth.PayoutAmount();
                Act->Invalidate();
                Act->RetireActBalance();
                EXPECT_EQ(quick, Act->Payout().PayoutAmount()) << method << " " << retain << " " << rate;
                EXPECT_EQ(quickRoth, roth.PayoutAmount()) << method << " " << retain << " " << rate;
                EXPECT_GT(quickRoth, Currency());
            }
        }
    }
}

// The owner sets up an inactive Roth side's payout at every pass, mostly from
// the inputs of the last: after two passes, an edit of any one thing it reads,
// or of what the last set-up left, gives the figures of a new account with
// the edit, and figures that differ from the unedited ones.
TEST_F(DCAccountTest, AnInactiveRothSideFollowsEachEditAsANewAccount)
{
    struct TRothFigures
    {
        Currency Balance, Payout, RMD, Pending;
        TDateTime DistStart = 0;
        bool Dirty = true;
        bool operator==(const TRothFigures&) const = default;
    };
    const auto figures = [](TDCAccount& aAct) {
        aAct.RetireActBalance();
        TDCRothAccount& r = aAct.RothAct();
        return TRothFigures{r.RetireBalance(), r.PayoutAmount(), r.RMDRemaining(), r.PendingBalance,
                            r.DistStartDateValue(), r.Dirty()};
    };
    const auto make = [this] {
        auto a = std::make_unique<TDCAccount>(&Mgr, &Person);
        a->SetPlan(MakePlan());
        a->SetElectivePercent(2);
        a->SetAllowRothAct(false);
        TDCRothAccount& r = a->RothAct();
        r.SetElectivePercent(3);
        r.SetPayoutMethod(rpmDollarFlat);
        r.SetPayoutDollar(C(500));
        return a;
    };
    using TEdit = std::function<void(TDCAccount&)>;
    struct TCase
    {
        const char* Name;
        TEdit Edit;
        // An edit of what the set-up writes leaves the figures as they were.
        bool Differs = true;
    };
    const TDateTime retire = Person.RetireDate();
    const TDateTime born = Person.DOB();
    const std::vector<TCase> cases = {
        {"made active again", [](TDCAccount& a) { a.SetAllowRothAct(true); }},
        {"the payout dollars", [](TDCAccount& a) { a.RothAct().SetPayoutDollar(C(900)); }},
        {"the payout method", [](TDCAccount& a) { a.RothAct().SetPayoutMethod(rpmAsNeeded); }},
        {"the distribution start",
         [](TDCAccount& a) {
             a.RothAct().SetDistStartMethod(sdsmYearsAfterRetirement);
             a.RothAct().SetDistStartValue(2);
         }},
        {"the retirement date", [this](TDCAccount&) { Person.SetRetireDateOnly(D(2028, 6, 30)); }},
        {"the birth date, for a start by age",
         [this](TDCAccount& a) {
             a.RothAct().SetDistStartMethod(sdsmOwnersAge);
             a.RothAct().SetDistStartValue(50);
             a.Invalidate();
             a.RetireActBalance();
             a.Invalidate();
             a.RetireActBalance();
             Person.SetDOBOnly(D(1979, 6, 15));
         }},
        {"the payout left pending", [](TDCAccount& a) { a.RothAct().PendingBalance = C(5); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TDCAccount> kept = make();
        ASSERT_FALSE(kept->RothAct().Active());
        kept->RetireActBalance();
        kept->Invalidate();
        const TRothFigures before = figures(*kept);
        c.Edit(*kept);
        // The owner is recalculated at every pass of the projection, edited or not.
        kept->Invalidate();
        const TRothFigures edited = figures(*kept);
        std::unique_ptr<TDCAccount> fresh = make();
        c.Edit(*fresh);
        fresh->Invalidate();
        const TRothFigures expected = figures(*fresh);
        EXPECT_EQ(edited == before, !c.Differs);
        EXPECT_EQ(edited.Payout, expected.Payout);
        EXPECT_EQ(edited.DistStart, expected.DistStart);
        EXPECT_TRUE(edited == expected);
        Person.SetRetireDateOnly(retire);
        Person.SetDOBOnly(born);
    }
}

} // namespace
