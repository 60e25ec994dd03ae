// The federal pension account over the library's federal plans: a FERS
// employee at and before 62, an MRA+10 retiree, and a CSRS Offset employee,
// with figures worked out by hand from the pay, the service and the rules.

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/FedRules.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/PensionPlanData.h"
#include "../../TestPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TDateTime FADate(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

// Full-time service from the hire date through the history; the retirement
// date comes from the whole-year age and the month, as for a real person.
class TFedActTestPerson : public TRetirePersonBase
{
public:
    explicit TFedActTestPerson(TRetireActMgr* aMgr) : TRetirePersonBase(aMgr, csClient) {}

    void Setup(TDateTime aDOB, TDateTime aDOE, int aRetireAge, int aRetireMonth)
    {
        SetDOB(aDOB);
        SetDOE(aDOE);
        PlanHistory().Clear();
        PlanHistory().AddTier(aDOE, -1, 100);
        PlanHistory().SetStartDate(aDOE);
        SetRetireAgeInt(aRetireAge);
        SetRetireMonth(aRetireMonth);
        SetPayPerYear(12);
        SetPayrollIncome(Currency(10000));
        SetRaises(0);
        SetRetireCOLA(2.5);
    }

    double RetireYOS() const override { return PlanHistory().YOSThrough(RetireDate()); }
    double CurrentYOS() const override { return PlanHistory().YOSThrough(Clock::Today()); }
    double RetireYOSAdjust() const override { return 0; }
    bool RunningScript() const override { return false; }
    double CalcBaseYOS(TYOSCalcType) override { return RetireYOS(); }
    double YOSThrough(TDateTime aEndDate) override { return PlanHistory().YOSThrough(aEndDate); }
    double YOSBetween(TDateTime aStartDate, TDateTime aEndDate) override
    {
        return PlanHistory().YOSBetween(aStartDate < 0 ? DOE() : aStartDate, aEndDate);
    }
    TDateTime DateAtYOS(double aYOS) override { return PlanHistory().DateForQualifyingYOS(DOE(), aYOS, 100); }
    TDateTime DateForQualifyingYOS(double aYOS, double aQualifyingYOS) override
    {
        return PlanHistory().DateForQualifyingYOS(DOE(), aYOS, aQualifyingYOS > 0 ? aQualifyingYOS : 100);
    }
};

// A person whose service at retirement holds the plan's sick-leave credit, as
// a projected person's does.
class TFedActSickLeavePerson : public TFedActTestPerson
{
public:
    using TFedActTestPerson::TFedActTestPerson;
    const TPensionAccount* Account = nullptr;
    double RetireYOS() const override
    {
        return TFedActTestPerson::RetireYOS() + (Account ? Account->RetireYOSAdjust() : 0.0);
    }
};

// Today is 15 December 2026; pay is $10,000 a month without raises, so the
// high-3 average is $120,000.
class FederalAccountTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{FADate(2026, 12, 15)};
    TRetireActMgr Mgr;
    TFedActTestPerson Person{&Mgr};
    TFederalAccount Act{&Mgr, &Person};

    void UsePlan(int aPlanID)
    {
        std::unique_ptr<TPensionPlan> plan = PensionPlanData().CreatePensionPlan(aPlanID);
        ASSERT_TRUE(plan) << aPlanID;
        Act.SetPlan(std::move(plan));
        Act.Initialize();
    }

    // CSRS, born March 1962, hired January 1985, retiring at 65, with a
    // deposit of 6,000 for 1978-1980 service unpaid.
    void CSRSWithAnUnpaidDeposit()
    {
        Person.Setup(FADate(1962, 3, 15), FADate(1985, 1, 1), 65, 3);
        UsePlan(CSRS_ID);
        Act.Deposit().SetStartDate(FADate(1978, 1, 1));
        Act.Deposit().SetEndDate(FADate(1980, 12, 31));
        Act.Deposit().SetInitialAmount(Currency(6000));
        Act.Deposit().SetActive(true);
    }

    // The income of the month ending aDate.
    Currency Request(TDateTime aDate, TRetireLivingStatus aStatus = rlsBothAlive)
    {
        TRetireActRequestContext ctx;
        ctx.Person = &Person;
        ctx.Date = aDate;
        ctx.Year = static_cast<quint16>(DateTime::YearOf(aDate));
        ctx.Month = static_cast<quint16>(DateTime::MonthOf(aDate));
        ctx.Age = CalculateAge(aDate, Person.DOB());
        ctx.LivingStatus = aStatus;
        double taxable = 0;
        return Act.RequestFunds(ctx, taxable);
    }

    // Requests every month end from aFrom through aTo; answers the last month's income.
    Currency RequestThrough(TDateTime aFrom, TDateTime aTo)
    {
        Currency last;
        for (TDateTime d = LastDayOfMonth(aFrom); d <= aTo; d = LastDayOfMonth(d + 1))
            last = Request(d);
        return last;
    }
};

} // namespace

TEST_F(FederalAccountTest, FERSAtSixtyTwoEarnsTheElevenPercentFactor)
{
    // Born June 1966, hired July 2006, retiring at the end of June 2028 at 62
    // with 22 years: 1.1 x 22 = 24.2 % of $120,000 = $29,040 a year.
    Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 6);
    UsePlan(FERS_ID);
    ASSERT_EQ(Person.RetireDate(), FADate(2028, 6, 30));
    EXPECT_NEAR(Act.CrediteeYOS(), 22.0, 1e-9);
    EXPECT_DOUBLE_EQ(Act.CreditingValue(), 24.2);
    EXPECT_DOUBLE_EQ(Act.FinalYearCrediting(), 1.1);
    EXPECT_EQ(Act.PrePenaltyValue(), Currency(29040));
    EXPECT_FALSE(Act.EarlyRetire().IsEarly());
    EXPECT_TRUE(Act.RetireEligible());
    EXPECT_EQ(Act.AnnuityStartDate(), FADate(2028, 6, 30));
    ASSERT_TRUE(Act.ActiveOption());
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(2420));
    EXPECT_EQ(Act.Age62Year(), 0);
    EXPECT_TRUE(Act.TSPAct()->HasERContrib());

    // Nothing in the retirement month, the annuity from 1 July. The first COLA
    // in January 2029 is 1/12 of the FERS rate for 2.5 % inflation (2 %) for
    // each month on the roll before 1 December, July to November, to the
    // nearest tenth: 0.8 % (5 U.S.C. 8462(c)(1)); then the whole 2 %. Each
    // increased rate is cut to the dollar (8462(d)): 2,420 x 1.008 = 2,439.36,
    // paid as 2,439; 2,439 x 1.02 = 2,487.78, paid as 2,487.
    EXPECT_EQ(Request(FADate(2028, 6, 30)), Currency());
    EXPECT_EQ(RequestThrough(FADate(2028, 7, 31), FADate(2028, 12, 31)), Currency(2420));
    EXPECT_EQ(Request(FADate(2029, 1, 31)), Currency(2439));
    EXPECT_EQ(RequestThrough(FADate(2029, 2, 28), FADate(2030, 1, 31)), Currency(2487));
    EXPECT_TRUE(Act.Notations().join(QLatin1Char('\n')).contains(QStringLiteral("civil service employee")));
}

TEST_F(FederalAccountTest, HighThreeIsTheAverageOfTheLastThirtySixMonthsOfRisingPay)
{
    // The high-3 is the highest average pay of 3 consecutive years (5 U.S.C.
    // 8401(3)); with pay that only rises they are the 36 months before the
    // separation. $10,000 a month in 2026, 3 % raises each January, retiring
    // at the end of June 2028: July-December 2025 at 9,708.74, 2026 at 10,000,
    // 2027 at 10,300, January-June 2028 at 10,609:
    // (58,252.44 + 120,000 + 123,600 + 63,654) / 3 = 121,835.48.
    Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 6);
    Person.SetRaiseCheckNo(1);
    Person.SetRaises(3);
    UsePlan(FERS_ID);
    Act.Changed();
    EXPECT_EQ(Act.FAS(), Currency(121835.48));
    // 1.1 % x 22 years = 24.2 % of it: 121,835.48 x 0.242 / 12 = 2,457.015, paid
    // as 2,457 a month, the monthly rate cut to the dollar (5 U.S.C. 8463).
    EXPECT_DOUBLE_EQ(Act.CreditingValue(), 24.2);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(2457));
}

TEST_F(FederalAccountTest, PublishedExamplesOfTheGeneralFormulas)
{
    // FEDweek, Reg Jones, "Calculating a CSRS Annuity I" and "Calculating a
    // FERS Annuity": a high-3 of $80,000 with 30 years gives $45,000 under
    // CSRS at 55 (56.25 %), $24,000 under FERS at the minimum retirement age
    // and $26,400 under FERS at 62 or later (.011 x 80,000 x 30). Pay is
    // $20,000 a quarter without raises.
    struct TCase
    {
        const char* Name;
        int PlanID;
        TDateTime DOB, Hire;
        int RetireAge, RetireMonth;
        double Annual;
    } const cases[] = {
        {"CSRS 55 with 30", CSRS_ID, FADate(1972, 3, 15), FADate(1997, 4, 1), 55, 3, 45000},
        {"FERS MRA 57 with 30", FERS_ID, FADate(1970, 6, 15), FADate(1997, 7, 1), 57, 6, 24000},
        {"FERS 62 with 30", FERS_ID, FADate(1966, 6, 15), FADate(1998, 7, 1), 62, 6, 26400},
    };
    for (const auto& c : cases) {
        Person.Setup(c.DOB, c.Hire, c.RetireAge, c.RetireMonth);
        Person.SetPayPerYear(4);
        Person.SetPayrollIncome(Currency(20000));
        UsePlan(c.PlanID);
        Act.Changed();
        EXPECT_NEAR(Act.CrediteeYOS(), 30.0, 1e-9) << c.Name;
        EXPECT_EQ(Act.FAS(), Currency(80000)) << c.Name;
        EXPECT_FALSE(Act.EarlyRetire().IsEarly()) << c.Name;
        EXPECT_EQ(Act.PrePenaltyValue(), Currency(c.Annual)) << c.Name;
        EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(c.Annual / 12)) << c.Name;
    }
}

TEST_F(FederalAccountTest, ServiceCountsWholeYearsAndMonthsAfterTheSickLeave)
{
    // FederalTimes 2018-11-29 "Annuity computation": 32 years, 6 months and
    // 1 day count as 32.5 years; "left over days would be added to any unused
    // hours of sick leave. If there are enough of them, you'd get credit for
    // an additional month". The federal plans count service by dates.
    Person.Setup(FADate(1966, 6, 15), FADate(1995, 12, 30), 62, 6);
    UsePlan(FERS_ID);
    EXPECT_TRUE(Act.ServiceByDates());
    const TFedDurRec service = Act.CreditableService();
    EXPECT_EQ(service.year, 32);
    EXPECT_EQ(service.month, 6);
    EXPECT_EQ(service.day, 1);
    EXPECT_NEAR(Act.CreditingValue(), 1.1 * 32.5, 1e-4);
    // 168 hours are 29 days by OPM's chart: with the day left over, a month.
    Act.SickLeave().SetCurrentHoursSaved(168);
    EXPECT_NEAR(Act.CreditingValue(), 1.1 * (32 + 7 / 12.0), 1e-4); // kept to 4 decimals
    // 162 hours are 28 days: no month, and the days are dropped.
    Act.SickLeave().SetCurrentHoursSaved(162);
    EXPECT_NEAR(Act.CreditingValue(), 1.1 * 32.5, 1e-4);
}

TEST_F(FederalAccountTest, FERSRegularFactorNeedsAgeSixtyTwoAndTwentyYears)
{
    struct TCase
    {
        TDateTime Hire;
        int RetireAge;
        double Multiplier;
    } cases[] = {
        {FADate(2008, 7, 1), 62, 1.1}, // 20 years at 62
        {FADate(2008, 8, 1), 62, 1.0}, // 19 years 11 months
        {FADate(2005, 7, 1), 61, 1.0}, // 22 years at 61
    };
    for (const TCase& c : cases) {
        Person.Setup(FADate(1966, 6, 15), c.Hire, c.RetireAge, 6);
        UsePlan(FERS_ID);
        Act.Changed();
        EXPECT_DOUBLE_EQ(Act.FinalYearCrediting(), c.Multiplier) << c.RetireAge;
        EXPECT_NEAR(Act.CreditingValue(), c.Multiplier * Person.RetireYOS(), 1e-4) << c.RetireAge;
    }

    // Only service worked counts toward the 20 years; sick leave is added to
    // the service after (FederalTimes, Reg Jones, "Sick leave" 2012-08-02: 19
    // years 8 months and 1,600 hours at 63 keep the 1 percent multiplier).
    // Hired November 2008, at 62 in June 2028 with 19 years 8 months; 1,600
    // hours are 9 months 6 days by OPM's chart: 20 years 5 months at 1 %.
    Person.Setup(FADate(1966, 6, 15), FADate(2008, 11, 1), 62, 6);
    UsePlan(FERS_ID);
    Act.SickLeave().SetCurrentHoursSaved(1600);
    Act.Changed();
    EXPECT_DOUBLE_EQ(Act.FinalYearCrediting(), 1.0);
    EXPECT_NEAR(Act.CreditingValue(), 20 + 5 / 12.0, 1e-4);
}

TEST_F(FederalAccountTest, FERSRetireeBeforeSixtyTwoGetsNoCOLAUntilTheYearAfter)
{
    // Born June 1966, 22 years at 61 (June 2027): 22 % of $120,000 = $2,200 a month.
    Person.Setup(FADate(1966, 6, 15), FADate(2005, 7, 1), 61, 6);
    UsePlan(FERS_ID);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(2200));
    EXPECT_EQ(Act.Age62Year(), 2028);
    EXPECT_EQ(Act.Age62Month(), 6);
    EXPECT_FALSE(Act.EarlyRetire().IsEarly()); // 60 with 20 years
    // January 2028: not 62 on 1 December 2027, unchanged (5 U.S.C.
    // 8462(c)(3)); January 2029: the first increase, the annuity payable for
    // more than 12 months, so the whole 2 % (8462(c)(1)).
    EXPECT_EQ(RequestThrough(FADate(2027, 6, 30), FADate(2028, 1, 31)), Currency(2200));
    EXPECT_EQ(RequestThrough(FADate(2028, 2, 29), FADate(2029, 1, 31)), Currency(2244));
}

// Each run asks every January's increase again; an edit of anything the
// increase is worked from gives the edited increase. The base: FERS, born
// June 1966, 62 at retirement in June 2028, 2.5 % inflation: 1/12 of 2 % for
// July to November, 0.8 %, so 2,420 is paid as 2,439 in January 2029.
TEST_F(FederalAccountTest, AJanuaryIncreaseAfterAnEditIsTheEditedOne)
{
    struct TCase
    {
        const char* Edit;
        std::function<void()> Apply;
        Currency Amount;
        Currency Increased;
    };
    const std::vector<TCase> cases = {
        {"nothing", [] {}, Currency(2420), Currency(2439)},
        // 2,500 x 1.008 = 2,520.
        {"the amount", [] {}, Currency(2500), Currency(2520)},
        // 3.4 % inflation is a 2.4 % FERS increase: 1 % for five months, 2,444.20.
        {"the inflation", [this] { Person.SetRetireCOLA(3.4); }, Currency(2420), Currency(2444)},
        // 61 on 1 December 2028, or not yet retired: no increase (8462(c)(3)).
        {"the birth date", [this] { Person.Setup(FADate(1967, 6, 15), FADate(2006, 7, 1), 62, 6); },
         Currency(2420), Currency(2420)},
        // Retiring at the end of August: September to November, 0.5 %, 2,432.10.
        {"the retirement date", [this] { Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 8); },
         Currency(2420), Currency(2432)},
        // CSRS takes the whole 2.5 %: 1.0 % for five months, 2,444.20.
        {"the plan", [this] { UsePlan(CSRS_ID); }, Currency(2420), Currency(2444)},
    };
    for (const TCase& c : cases) {
        Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 6);
        UsePlan(FERS_ID);
        Act.Calculate();
        ASSERT_EQ(Act.ApplyCOLA(2029, 1, FADate(2029, 1, 31), 100, 62.6, Currency(2420), Currency(2420)),
                  Currency(2439));
        c.Apply();
        Act.Changed();
        Act.Calculate();
        EXPECT_EQ(Act.ApplyCOLA(2029, 1, FADate(2029, 1, 31), 100, 62.6, c.Amount, c.Amount), c.Increased) << c.Edit;
    }

    // A firefighter leaving at 61 with 22 years retires under the special
    // provisions and waits for no age (8412(d)); a regular employee does.
    Person.Setup(FADate(1967, 6, 15), FADate(2006, 7, 1), 61, 6);
    UsePlan(FERS_ID);
    Act.Calculate();
    EXPECT_EQ(Act.ApplyCOLA(2029, 1, FADate(2029, 1, 31), 100, 61.6, Currency(2420), Currency(2420)), Currency(2420));
    Act.SetEEType(fetFirefighter);
    Act.Changed();
    Act.Calculate();
    EXPECT_EQ(Act.ApplyCOLA(2029, 1, FADate(2029, 1, 31), 100, 61.6, Currency(2420), Currency(2420)), Currency(2439));

    // The regular employee's annuity once the employee died in October 2028 is
    // the survivor's, whose increases wait for no age (8462(c)(3) holds for
    // annuitants under 8412 to 8414 only). The first counts from the
    // employee's commencing date, July 2028 (8462(c)(2)): five months of the
    // 2 % FERS increase, 0.8 % to the 1/10 percent; 2,420 x 1.008 = 2,439.36,
    // paid as 2,439. Nothing else of the January's asking changes.
    Act.SetEEType(fetRegular);
    Act.Changed();
    Act.Calculate();
    Request(FADate(2028, 10, 31));
    ASSERT_EQ(Act.ApplyCOLA(2029, 1, FADate(2029, 1, 31), 100, 61.6, Currency(2420), Currency(2420)), Currency(2420));
    Request(FADate(2028, 10, 31), rlsSpouseAlone);
    EXPECT_EQ(Act.ApplyCOLA(2029, 1, FADate(2029, 1, 31), 100, 61.6, Currency(2420), Currency(2420)), Currency(2439))
        << "the survivor";
}

TEST_F(FederalAccountTest, FERSOfficerWhoLeavesBeforeTwentyYearsWaitsForSixtyTwoForCOLAs)
{
    // Born June 1970 (62 in June 2032), hired July 2012, leaving at 57 in June
    // 2027 with 15 years: the regular provisions, not 8412(d), so no increase
    // before 62 (5 U.S.C. 8462(c)(3)); the first after it is the whole 2 %.
    Person.Setup(FADate(1970, 6, 15), FADate(2012, 7, 1), 57, 6);
    Act.SetEEType(fetLawEnforecement);
    UsePlan(FERS_ID);
    Act.SetStartDistMethod(1); // at once, reduced (MRA + 10)
    const Currency start = RequestThrough(FADate(2027, 6, 30), FADate(2027, 12, 31));
    // 15 % of $120,000 at 1 % = $18,000, less 59 whole months under 62 x 5/12 %
    // = 24.5833 %: $13,575 a year, 1,131.25 a month, paid as 1,131 (5 U.S.C. 8463).
    ASSERT_EQ(start, Currency(1131));
    EXPECT_EQ(RequestThrough(FADate(2028, 1, 31), FADate(2028, 1, 31)), start);
    EXPECT_EQ(RequestThrough(FADate(2028, 2, 29), FADate(2032, 12, 31)), start);
    // 1,131 x 1.02 = 1,153.62, paid as 1,153 (8462(d)).
    EXPECT_EQ(RequestThrough(FADate(2033, 1, 31), FADate(2033, 1, 31)), Currency(1153));
}

TEST_F(FederalAccountTest, FERSMinimumAgePlusTenIsReducedFivePercentAYearUnderSixtyTwo)
{
    // Born June 1970 (MRA 57), hired July 2016, leaving at 59 in June 2029 with
    // 13 years, annuity at once (earliest possible). No-penalty age: 62 (62 + 5).
    Person.Setup(FADate(1970, 6, 15), FADate(2016, 7, 1), 59, 6);
    UsePlan(FERS_ID);
    Act.SetStartDistMethod(1);
    EXPECT_DOUBLE_EQ(Act.CalcMRA(), 57);
    EXPECT_EQ(Act.NoPenaltyDate(), FADate(2032, 6, 30));
    EXPECT_EQ(Act.MinRetireDate(), FADate(2027, 6, 30));
    EXPECT_TRUE(Act.CanRetireNow());
    // 13 % of $120,000 = $15,600; 35 whole months under 62 x 5/12 % = 14.5833 %.
    EXPECT_EQ(Act.PrePenaltyValue(), Currency(15600));
    TDBEarlyRetire& er = Act.EarlyRetire();
    EXPECT_TRUE(er.IsEarly());
    EXPECT_TRUE(er.RetireAllowed());
    EXPECT_EQ(er.MonthsEarly(), 36);
    EXPECT_DOUBLE_EQ(er.PenaltyPercent(), 14.5833);
    EXPECT_EQ(er.PenaltyValue(), Currency(2274.96)); // 12 x 189.58
    // (15,600 - 2,274.96) / 12 = 1,110.42, paid as 1,110 (5 U.S.C. 8463).
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(1110));
    EXPECT_EQ(Act.AnnuityStartDate(), FADate(2029, 6, 30));

    // Waiting for the no-penalty age: no reduction, nothing paid before 62.
    Act.SetStartDistMethod(0);
    EXPECT_FALSE(Act.EarlyRetire().IsEarly());
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(1300));
    EXPECT_EQ(Act.AnnuityStartDate(), FADate(2032, 6, 30));
    EXPECT_TRUE(Act.Notations().join(QLatin1Char('\n')).contains(QStringLiteral("begins in June, 2032")));
    EXPECT_EQ(RequestThrough(FADate(2029, 7, 31), FADate(2032, 5, 31)), Currency());
    EXPECT_GT(RequestThrough(FADate(2032, 6, 30), FADate(2032, 7, 31)), Currency());
}

TEST_F(FederalAccountTest, FewerThanFiveYearsCannotRetire)
{
    Person.Setup(FADate(1966, 6, 15), FADate(2025, 1, 1), 62, 6);
    UsePlan(FERS_ID);
    EXPECT_FALSE(Act.RetireEligible());
    EXPECT_FALSE(Act.EarlyRetire().RetireAllowed());
    EXPECT_EQ(Act.EarlyRetire().Descrip(),
              QStringLiteral("Client is ineligible to retire. To retire the client must have 5 years of service at "
                             "retirement."));
    EXPECT_EQ(RequestThrough(FADate(2028, 7, 31), FADate(2029, 7, 31)), Currency());
}

// Service bought in a buy-back comparison counts toward the service the
// retirement rules ask for, as a deposit for civilian service does (5 U.S.C.
// 8411(f)): with 2 years bought, a person of 3 1/2 may retire at 62 (8412(a));
// bought up to 20 years at 60, the MRA+10 reduction (5/12 % a month under 62,
// 8415(f)) no longer applies (8412(b)).
TEST_F(FederalAccountTest, BoughtServiceCountsInEligibilityAndTheAgeReduction)
{
    // Hired January 2025, 3 years 6 months at 62 in June 2028.
    Person.Setup(FADate(1966, 6, 15), FADate(2025, 1, 1), 62, 6);
    UsePlan(FERS_ID);
    EXPECT_FALSE(Act.RetireEligible());
    Act.SetAnalysisAddYOS(2);
    EXPECT_TRUE(Act.RetireEligible());
    EXPECT_TRUE(Act.EarlyRetire().RetireAllowed());
    Act.SetAnalysisAddYOS(0);
    EXPECT_FALSE(Act.RetireEligible()); // the cached answer of the other service is not reused

    // Born June 1970 (MRA 57), hired July 2011, leaving at 60 in June 2030
    // with 19 years, the annuity at once: 23 whole months under 62 x 5/12 %
    // = 9.5833 % off 19 % of $120,000 ($1,900 a month): $1,717.92, paid as
    // $1,717 (5 U.S.C. 8463).
    Person.Setup(FADate(1970, 6, 15), FADate(2011, 7, 1), 60, 6);
    UsePlan(FERS_ID);
    Act.SetStartDistMethod(1);
    Act.Changed();
    EXPECT_TRUE(Act.EarlyRetire().IsEarly());
    EXPECT_DOUBLE_EQ(Act.EarlyRetire().PenaltyPercent(), 9.5833);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(1717));
    // One year bought: 20 years at 60, unreduced: 20 % of $120,000 = $2,000 a month.
    Act.SetAnalysisAddYOS(1);
    EXPECT_FALSE(Act.EarlyRetire().IsEarly());
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(2000));
}

TEST_F(FederalAccountTest, EligibilityIsAnsweredFromTheCacheWhileInputsStay)
{
    Person.Setup(FADate(1970, 6, 15), FADate(2016, 7, 1), 59, 6);
    UsePlan(FERS_ID);
    const TDateTime first = Act.NoPenaltyDate();
    const std::size_t sets = Act.NoPenaltyCache().Sets().size();
    EXPECT_EQ(Act.NoPenaltyDate(), first);
    EXPECT_EQ(Act.NoPenaltyCache().Sets().size(), sets);
    // The switch to a working-on person is undone.
    EXPECT_EQ(Person.RetireAgeInt(), 59);
    EXPECT_EQ(Act.StartDistMethod(), 0);
    // Another hire date is a new set of inputs.
    Person.Setup(FADate(1970, 6, 15), FADate(2000, 7, 1), 59, 6);
    EXPECT_NE(Act.NoPenaltyDate(), first);
    EXPECT_EQ(Act.NoPenaltyCache().Sets().size(), sets + 1);
}

// An answer already due is dated at the current month end, so a month
// later the cache must not give last month's. Born June 1960, hired July
// 1990: 30 years at the MRA (56 and 6 months) were reached long ago.
TEST_F(FederalAccountTest, AnEligibilityAlreadyDueFollowsTheMonthToday)
{
    Person.Setup(FADate(1960, 6, 15), FADate(1990, 7, 1), 67, 6);
    UsePlan(FERS_ID);
    EXPECT_EQ(Act.NoPenaltyDate(), FADate(2026, 12, 31));
    const Clock::TFixedClock nextMonth(FADate(2027, 1, 15));
    EXPECT_EQ(Act.NoPenaltyDate(), FADate(2027, 1, 31));
}

// A calculation answers its eligibility questions once; the next calculation
// after an edit asks them again of the new inputs. Born June 1970 (MRA 57),
// leaving at 59 in June 2029: hired July 2016, the no-penalty date is at 62
// with 5 years (June 2032); hired July 2000, at 60 with 20 years (June 2030).
TEST_F(FederalAccountTest, EachCalculationAsksTheEligibilityOfItsInputs)
{
    Person.Setup(FADate(1970, 6, 15), FADate(2016, 7, 1), 59, 6);
    UsePlan(FERS_ID);
    const auto calculatedNoPenaltyDate = [this] {
        Act.Changed();
        Act.Calculate();
        // The answer the calculation asked for is the cache's latest.
        return Act.NoPenaltyCache().Sets().empty() ? TDateTime(0)
                                                   : Act.NoPenaltyCache().Sets().back().CalcedDates.EligibleDate;
    };
    EXPECT_EQ(calculatedNoPenaltyDate(), FADate(2032, 6, 30));
    Person.Setup(FADate(1970, 6, 15), FADate(2000, 7, 1), 59, 6);
    EXPECT_EQ(calculatedNoPenaltyDate(), FADate(2030, 6, 30));
    EXPECT_EQ(Act.NoPenaltyDate(), FADate(2030, 6, 30));
}

TEST_F(FederalAccountTest, CSRSOffsetIsCappedAtEightyAndReducedByTheOffsetFromSixtyTwo)
{
    // Born March 1962, hired January 1983, retiring at 65 in March 2027 with
    // 44 years 3 months: the general rate gives 84.75 %, capped at 80 %:
    // $96,000 a year, $8,000 a month.
    Person.Setup(FADate(1962, 3, 15), FADate(1983, 1, 1), 65, 3);
    UsePlan(CSRS_OFFSET_ID);
    Act.CSRSOffset().SSAge62 = Currency(2000);
    Act.CSRSOffset().OffsetSSAge62 = Currency(1500);
    Act.CSRSOffset().OffsetDate = FADate(1983, 1, 1);
    Act.Changed();
    EXPECT_DOUBLE_EQ(Act.CreditingValue(), 80);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(8000));
    // The smaller of 2,000 - 1,500 and 44 / 40 x 2,000.
    EXPECT_EQ(Act.CSRSOffset().OffsetValue(), Currency(500));
    EXPECT_TRUE(Act.CSRSOffsetActive());
    EXPECT_TRUE(Act.HasAge62Adjust());
    EXPECT_DOUBLE_EQ(Act.OffsetGrowth(), 1.025);
    EXPECT_EQ(Act.RetireCOLADescrip(), QStringLiteral("The COLA matches the Consumer Price for Workers (CPI-W) index."));

    EXPECT_EQ(Request(FADate(2027, 3, 31)), Currency());
    // The offset of $500 has grown once a year since 2024, the year of 62:
    // 500 x 1.025^3 = 538.45 in 2027. The annuity so reduced is paid in whole
    // dollars (5 U.S.C. 8345(a)): 8,000 - 538.45 = 7,461.55, paid as 7,461.
    EXPECT_EQ(RequestThrough(FADate(2027, 4, 30), FADate(2027, 12, 31)), Currency(7461));
    // January 2028: April to November on the roll, 8/12 of 2.5 % to the
    // nearest tenth, 1.7 % (5 U.S.C. 8340(c)(1)): $8,136, less 500 x 1.025^4 =
    // 551.91: 7,584.09, paid as 7,584.
    EXPECT_EQ(Request(FADate(2028, 1, 31)), Currency(7584));
    EXPECT_EQ(Act.MonthlyValues().Last().Dist(rartUnrestrictedNeed), Currency(7584));
}

TEST_F(FederalAccountTest, CopyKeepsTheFederalInputsAndResults)
{
    Person.Setup(FADate(1970, 6, 15), FADate(2016, 7, 1), 59, 6);
    UsePlan(FERS_ID);
    Act.SetStartDistMethod(1);
    Act.SetEEType(fetRegular);
    Act.SetMilitarySvcPurchased(2);
    Act.SickLeave().SetCurrentHoursSaved(500);
    Act.CSRSOffset().SSAge62 = Currency(1234);
    TFederalAccount copy(&Mgr, &Person);
    copy.Assign(Act);
    EXPECT_EQ(copy.PlanID(), FERS_ID);
    EXPECT_EQ(copy.StartDistMethod(), 1);
    EXPECT_DOUBLE_EQ(copy.MilitarySvcPurchased(), 2);
    EXPECT_EQ(copy.SickLeave().CurrentHoursSaved(), 500);
    EXPECT_EQ(copy.CSRSOffset().SSAge62, Currency(1234));
    EXPECT_EQ(copy.EarlyRetire().PenaltyValue(), Act.EarlyRetire().PenaltyValue());
    EXPECT_EQ(copy.ActiveOption()->MonthlyValue(), Act.ActiveOption()->MonthlyValue());
}

// The minimum retirement age of FERS is 57 for one born in 1970 or later
// (5 U.S.C. 8412(h)); an account without an owner is figured for one born on
// the fallback day, 1 January 1980, not for one born in year 0 (55).
TEST_F(FederalAccountTest, WithoutAnOwnerTheMinimumRetirementAgeIsForOneBornOnTheFallbackDay)
{
    TFederalAccount ownerless(&Mgr, nullptr);
    ownerless.SetPlan(PensionPlanData().CreatePensionPlan(FERS_ID));
    EXPECT_DOUBLE_EQ(ownerless.CalcMRA(), 57);
}

TEST_F(FederalAccountTest, ServiceByDatesCountsPartTimeDepositsBefore1989AndSickLeave)
{
    // Full time 2000-2009 (10 years), half time from 2010 to June 2028
    // (18 years 6 months, counted as 9 years 3 months).
    Person.Setup(FADate(1966, 6, 15), FADate(2000, 1, 1), 62, 6);
    Person.PlanHistory().Clear();
    Person.PlanHistory().AddTier(FADate(2000, 1, 1), FADate(2009, 12, 31), 100);
    Person.PlanHistory().AddTier(FADate(2010, 1, 1), -1, 50);
    Person.PlanHistory().SetStartDate(FADate(2000, 1, 1));
    UsePlan(FERS_ID);
    Act.Plan()->YOSMethod = 1;
    // A FERS deposit counts only up to 1989: 1987-01-01 to 1989-01-01.
    Act.Deposit().SetStartDate(FADate(1987, 1, 1));
    Act.Deposit().SetEndDate(FADate(1990, 12, 31));
    Act.Deposit().SetInitialAmount(Currency(1000));
    Act.Deposit().SetDepositMade(true);
    Act.Deposit().SetActive(true);
    Act.Changed();

    const TFedDurRec service = Act.ServiceThrough(-1);
    EXPECT_EQ(service.year, 19);
    EXPECT_EQ(service.month, 3);
    EXPECT_EQ(service.day, 0);
    const TFedDurRec creditable = Act.CreditableService();
    EXPECT_EQ(creditable.year, 21);
    EXPECT_EQ(creditable.month, 3);
    EXPECT_EQ(creditable.day, 1);
    // The paid deposit is creditable service (5 U.S.C. 8411) and makes up the
    // 20 years of 8415(g) with the 19 years 3 months worked: 1.1 x 21.25 = 23.375.
    EXPECT_DOUBLE_EQ(Act.FinalYearCrediting(), 1.1);
    EXPECT_NEAR(Act.CreditingValue(), 23.375, 1e-9);

    // Without the deposit a year of sick leave (2,087 hours) is credited,
    // 20.25 years, but makes up none of the 20 years: 1.0 x 20.25.
    Act.Deposit().SetActive(false);
    Act.SickLeave().SetCurrentHoursSaved(2087);
    EXPECT_EQ(Act.CreditableService().year, 20);
    EXPECT_DOUBLE_EQ(Act.FinalYearCrediting(), 1.0);
    EXPECT_NEAR(Act.CreditingValue(), 20.25, 1e-9);
}

TEST_F(FederalAccountTest, UnpaidCSRSDepositReducesTheAnnuityByTenPercentOfTheDepositAYear)
{
    // CSRS, born March 1962, hired January 1985, retiring at 65: 80 % of $120,000.
    CSRSWithAnUnpaidDeposit();
    Act.Changed();
    const Currency due = Act.Deposit().DepositNeededAtRetire();
    ASSERT_GT(due, Currency(6000)); // with interest
    const Currency monthly = CSRSDepositMonthlyReduction(due);
    EXPECT_EQ(monthly, RoundCurrencyToCents(Currency(due.ToExtended() * 0.1L / 12)));
    // The reduced annuity is paid in whole dollars (5 U.S.C. 8345(a)): the
    // deposit due here, 55,413.08, takes 461.78 a month off 8,000: 7,538.22, paid as 7,538.
    EXPECT_EQ(monthly, Currency(461.78));
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(7538));
    EXPECT_TRUE(Act.NotationText(FedNotationDepositPenalty).startsWith(QStringLiteral("The CSRS Deposit was not made")));

    // Made, the deposit costs nothing.
    Act.Deposit().SetDepositMade(true);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(8000));
    EXPECT_TRUE(Act.NotationText(FedNotationDepositPenalty).isEmpty());
}

TEST_F(FederalAccountTest, UnpurchasedMilitaryServiceIsRemovedAtSixtyTwo)
{
    // CSRS, hired before October 1982, 40 quarters of Social Security: the two
    // unpurchased military years stay in the service and leave the annuity at 62.
    Person.Setup(FADate(1964, 3, 15), FADate(1982, 1, 1), 63, 3);
    UsePlan(CSRS_ID);
    Act.SetMilitarySvcUnpurchased(2);
    Act.SetSS40Quarters(true);
    EXPECT_TRUE(Act.MilitaryRemovedAt62());
    EXPECT_NEAR(Act.CrediteeYOS(), 45.25, 1e-9);
    EXPECT_NEAR(Act.MilitaryAdjFactor(), 1 - 2 / 45.25, 1e-12);
    EXPECT_TRUE(Act.HasAge62Adjust());
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(8000));
    // 8,000 x 43.25 / 45.25 = 7,646.41, the redetermined annuity paid in whole
    // dollars (5 U.S.C. 8345(a); P.L. 97-253 section 304(c)): 7,646.
    EXPECT_EQ(RequestThrough(FADate(2027, 3, 31), FADate(2027, 4, 30)), Currency(7646));

    // Without the quarters the years leave the service at once instead.
    Act.SetSS40Quarters(false);
    EXPECT_FALSE(Act.MilitaryRemovedAt62());
    EXPECT_NEAR(Act.CrediteeYOS(), 43.25, 1e-9);
    EXPECT_FALSE(Act.HasAge62Adjust());
    Act.ResetRequests();
    EXPECT_EQ(RequestThrough(FADate(2027, 3, 31), FADate(2027, 4, 30)), Currency(8000));
}

TEST_F(FederalAccountTest, CSRSEarlyOutBeforeFiftyFiveIsReducedAMonthAtATime)
{
    // An agency's early-out offer at 52 years 6 months 16 days with 32 years
    // 7 months: retirement at any age with 25 years (5 U.S.C. 8336(d)), at
    // once, reduced 1/6 % for each of the 29 full months under 55 (5 U.S.C.
    // 8339(h); OPM "Computation").
    Person.Setup(FADate(1975, 1, 15), FADate(1995, 1, 1), 52, 7);
    UsePlan(CSRS_ID);
    Act.SetRetireType(frtOptionalGovtOffer);
    TDBEarlyRetire& er = Act.EarlyRetire();
    EXPECT_TRUE(er.RetireAllowed());
    EXPECT_TRUE(er.IsEarly());
    EXPECT_EQ(er.MonthsEarly(), 29);
    EXPECT_DOUBLE_EQ(er.PenaltyPercent(), 4.8333);
    // 32 years 7 months: 7.5 + 8.75 + 2 x 22 7/12 = 61.4167 % of $120,000 = $73,700.
    // (The crediting percent is kept to 4 decimals.)
    EXPECT_NEAR(Act.PrePenaltyValue().ToDouble(), 73700, 0.05);
    EXPECT_EQ(er.PenaltyValue(), Currency(12 * 296.85));
    EXPECT_DOUBLE_EQ(Act.AnnuityStartAge(), CalculateAge(Person.RetireDate(), Person.DOB()));
    EXPECT_EQ(RequestThrough(FADate(2027, 8, 31), FADate(2027, 9, 30)), Act.ActiveOption()->MonthlyValue());
    EXPECT_GT(Act.ActiveOption()->MonthlyValue(), Currency(5800));

    // Without the offer the separated employee waits for a deferred annuity at 62 (5 U.S.C. 8338(a)).
    Act.SetRetireType(frtRegular);
    EXPECT_TRUE(Act.EarlyRetire().RetireAllowed());
    EXPECT_FALSE(Act.EarlyRetire().IsEarly());
    EXPECT_DOUBLE_EQ(Act.AnnuityStartAge(), 62);
}

TEST_F(FederalAccountTest, MandatoryRetirementCountsServiceWithoutSickLeave)
{
    // An officer is separated at 57 or on completing 20 years of service after
    // it (5 U.S.C. 8425(b)); sick leave is no service toward it. Born June 1970,
    // hired January 2009, retiring at the end of June 2028 at 58 with 19 years
    // 6 months and a year of sick leave: no warning; hired a year earlier, one.
    const QString warning = QStringLiteral("Warning: The mandatory retirement age for Firefighters Law Enforcement "
                                           "Officers is age 57");
    for (const auto& [hire, warned] : {std::pair{FADate(2009, 1, 1), false}, std::pair{FADate(2008, 1, 1), true}}) {
        TRetireActMgr mgr;
        TFedActSickLeavePerson person(&mgr);
        TFederalAccount act(&mgr, &person);
        person.Account = &act;
        person.Setup(FADate(1970, 6, 15), hire, 58, 6);
        act.SetEEType(fetLawEnforecement);
        std::unique_ptr<TPensionPlan> plan = PensionPlanData().CreatePensionPlan(FERS_ID);
        ASSERT_TRUE(plan);
        act.SetPlan(std::move(plan));
        act.Initialize();
        act.SickLeave().SetCurrentHoursSaved(2087);
        act.Changed();
        act.CalcIfDirty();
        ASSERT_NEAR(act.RetireYOSAdjust(), 1.0, 1e-9);
        EXPECT_EQ(act.Notations().join(QLatin1Char('\n')).contains(warning), warned) << person.RetireYOS();
    }
}

TEST_F(FederalAccountTest, SurvivorOptionsCostWhatTheStatuteSays)
{
    // FERS: a full survivor annuity (50 %) costs 10 % of the annuity, a partial
    // one (25 %) 5 % (5 U.S.C. 8419(a), 8442(a); FEDweek "Making the choice in
    // retirement: survivor annuities").
    Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 6);
    UsePlan(FERS_ID);
    ASSERT_GE(Act.Options().Count(), 3);
    EXPECT_EQ(Act.Options().Items(0).MonthlyValue(), Currency(2420));
    struct TCase
    {
        int Index;
        double Monthly;
        double Survivor;
    } const fers[] = {{1, 2178, 1210}, {2, 2299, 605}};
    for (const auto& c : fers) {
        TDBActBaseOption& o = Act.Options().Items(c.Index);
        EXPECT_EQ(o.MonthlyValue(), Currency(c.Monthly)) << c.Index;
        EXPECT_EQ(o.SpouseValue(), Currency(c.Survivor)) << c.Index;
    }

    // CSRS: 55 % of the annuity to the survivor, for 2.5 % of the first 3,600
    // a year and 10 % of the rest (5 U.S.C. 8339(j), 8341(b)): on 96,000 a
    // year 90 + 9,240 = 9,330, 777.50 a month: 8,000 - 777.50 = 7,222.50, paid
    // as 7,222, the monthly rate cut to the dollar (5 U.S.C. 8345(a)).
    Person.Setup(FADate(1962, 3, 15), FADate(1985, 1, 1), 65, 3);
    UsePlan(CSRS_ID);
    ASSERT_GE(Act.Options().Count(), 2);
    EXPECT_EQ(Act.Options().Items(0).MonthlyValue(), Currency(8000));
    TDBActBaseOption& full = Act.Options().Items(1);
    EXPECT_EQ(full.MonthlyValue(), Currency(7222));
    EXPECT_EQ(full.SpouseValue(), Currency(4400));
    // The same option on the CSRS Offset plan, which takes its options from CSRS.
    UsePlan(CSRS_OFFSET_ID);
    ASSERT_GE(Act.Options().Count(), 2);
    EXPECT_EQ(Act.Options().Items(1).MonthlyValue(), Currency(7222));
}

TEST_F(FederalAccountTest, AFERSSurvivorsIncreasesWaitForNoAge)
{
    // Born June 1970, retiring at 57 in June 2027 with 30 years: 30 % of
    // $120,000, $3,000 a month, $2,700 with the full survivor annuity, which
    // is $1,500. The wait for 62 holds for annuitants under 5 U.S.C. 8412 to
    // 8414 only (8462(c)(3)(B)(i)): after the employee's death in December
    // 2028 the survivor's annuity rises with the increase of 1 December 2029,
    // the 2 % of a 2.5 % price change; the one of December 2028 came while
    // the annuitant lived, under 62, and was not paid.
    Person.Setup(FADate(1970, 6, 15), FADate(1997, 7, 1), 57, 6);
    UsePlan(FERS_ID);
    Act.SetActiveOptionIdx(1);
    Act.Changed();
    // The months paid through aTo, the employee dying or the spouse dying at aDeath.
    const auto run = [&](TDateTime aTo, TDateTime aDeath, TRetireLivingStatus aAfter) {
        Act.Changed();
        Currency last;
        for (TDateTime d = FADate(2027, 6, 30); d <= aTo; d = LastDayOfMonth(d + 1))
            last = Request(d, d <= aDeath ? rlsBothAlive : aAfter);
        return last;
    };
    EXPECT_EQ(run(FADate(2028, 12, 31), FADate(2028, 12, 31), rlsSpouseAlone), Currency(2700));
    EXPECT_EQ(run(FADate(2029, 12, 31), FADate(2028, 12, 31), rlsSpouseAlone), Currency(1500));
    EXPECT_EQ(run(FADate(2030, 1, 31), FADate(2028, 12, 31), rlsSpouseAlone), Currency(1530));
    // 1,530 x 1.02 = 1,560.60, paid as 1,560 (5 U.S.C. 8462(d)).
    EXPECT_EQ(run(FADate(2031, 1, 31), FADate(2028, 12, 31), rlsSpouseAlone), Currency(1560));
    // The spouse dying first: the retiree's whole annuity comes back and still
    // waits for 62 (June 2032) for its first increase.
    EXPECT_EQ(run(FADate(2032, 12, 31), FADate(2028, 12, 31), rlsClientAlone), Currency(3000));
    EXPECT_EQ(run(FADate(2033, 1, 31), FADate(2028, 12, 31), rlsClientAlone), Currency(3060));
}

TEST_F(FederalAccountTest, TheSurvivorsMonthlyRateIsInWholeDollars)
{
    // The survivor annuity is an annual amount like the annuitant's; its
    // twelfth, rounded to the next lower dollar, is the monthly rate
    // (5 U.S.C. 8463 for FERS, 8345(a) for CSRS). Pay is flat, so the high-3
    // is twelve months' pay; the employee dies the month after retiring, before
    // any increase, and the survivor is paid from the month after.
    struct TCase
    {
        const char* Name;
        int PlanID;
        double Pay;
        TDateTime DOB, DOE;
        int RetireAge, RetireMonth;
        TDateTime FirstMonth;
        double Annuity, Reduced, Survivor;
    } const cases[] = {
        // FERS at 57 with 30 years: 1 % x 30 x 120,840 = 36,252, 3,021 a month;
        // the full survivor annuity, 50 % of it (8442(a)): 18,126 a year,
        // 1,510.50 a month, paid as 1,510; its cost, 10 % (8419(a)), leaves
        // 32,626.80, 2,718.90 a month, paid as 2,718.
        {"FERS", FERS_ID, 10070, FADate(1970, 6, 15), FADate(1997, 7, 1), 57, 6, FADate(2027, 6, 30), 3021, 2718,
         1510},
        // CSRS at 65 with 42 years, held to 80 % of 120,120: 96,096, 8,008 a
        // month; the survivor gets 55 % of it (8341(b)): 52,852.80 a year,
        // 4,404.40 a month, paid as 4,404; the cost, 2.5 % of 3,600 and 10 % of
        // 92,496 (8339(j)), is 9,339.60, 778.30 a month: 7,229.70, paid as 7,229.
        {"CSRS", CSRS_ID, 10010, FADate(1962, 3, 15), FADate(1985, 1, 1), 65, 3, FADate(2027, 3, 31), 8008, 7229,
         4404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Person.Setup(c.DOB, c.DOE, c.RetireAge, c.RetireMonth);
        Person.SetPayrollIncome(Currency(c.Pay));
        UsePlan(c.PlanID);
        ASSERT_GE(Act.Options().Count(), 2);
        EXPECT_EQ(Act.Options().Items(0).MonthlyValue(), Currency(c.Annuity));
        TDBActBaseOption& full = Act.Options().Items(1);
        EXPECT_EQ(full.MonthlyValue(), Currency(c.Reduced));
        // The options table shows the survivor's rate as paid.
        EXPECT_EQ(full.SpouseValue(), Currency(c.Survivor));
        Act.SetActiveOptionIdx(1);
        Act.Changed();
        const TDateTime death = LastDayOfMonth(c.FirstMonth + 1);
        Currency annuitant, survivor;
        for (TDateTime d = c.FirstMonth; d <= LastDayOfMonth(death + 1); d = LastDayOfMonth(d + 1)) {
            const Currency paid = Request(d, d <= death ? rlsBothAlive : rlsSpouseAlone);
            (d <= death ? annuitant : survivor) = paid;
        }
        EXPECT_EQ(annuitant, Currency(c.Reduced));
        EXPECT_EQ(survivor, Currency(c.Survivor));
    }
}

TEST_F(FederalAccountTest, UnpaidCSRSRedepositIsCreditedAndReducedOnlyForServiceBeforeOctober1990)
{
    // 5 U.S.C. 8334(d)(2), 5 CFR 831.303(c): refunded service that ended
    // before 1 October 1990 counts unpaid and the annuity is reduced by the
    // amount owed over the present value factor of the age at retirement, a
    // month; later refunded service counts in the computation only when
    // repaid (FEDweek "Actuarial reductions"; OPM "What types of FERCCA cases
    // are entitled to an actuarial reduction").
    // Hired January 1991, retiring at 65 in March 2027 with 36 years 3 months,
    // and 5 years refunded in 1989: 41 years 3 months, 78.75 % of $120,000.
    Person.Setup(FADate(1962, 3, 15), FADate(1991, 1, 1), 65, 3);
    UsePlan(CSRS_ID);
    TFedRedeposit& r = Act.Redeposit();
    r.SetStartDate(FADate(1984, 1, 1));
    r.SetEndDate(FADate(1988, 12, 31));
    r.SetRefundDate(FADate(1989, 2, 1));
    r.SetInitialAmount(Currency(3000));
    r.SetActive(true);
    Act.Changed();
    EXPECT_NEAR(Act.CreditingValue(), 78.75, 1e-4);
    EXPECT_EQ(Act.PrePenaltyValue(), Currency(94500));
    // No factor entered yet: the notation asks for it and nothing is taken off.
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(7875));
    EXPECT_TRUE(Act.NotationText(FedNotationRedepositPenalty).contains(QStringLiteral("enter OPM's CSRS Present Value")));
    // The adviser enters the factor from OPM's table (here a round 200).
    r.SetEnteredPresentValueFactor(200);
    const Currency due = r.RedepositNeededAtRetire();
    ASSERT_GT(due, Currency(3000));
    // 15,760.55 owed over 200 is 78.80 a month: 7,875 - 78.80 = 7,796.20, paid
    // as 7,796, the reduced rate cut to the dollar (5 U.S.C. 8345(a)).
    EXPECT_EQ(due, Currency(15760.55));
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(7796));
    EXPECT_TRUE(Act.NotationText(FedNotationRedepositPenalty).startsWith(QStringLiteral("The CSRS Redeposit was not made")));

    // Hired January 1993 with 34 years 3 months, refunded service ending in
    // 1992: unpaid, it adds nothing (64.75 %); repaid, 6 years 6 months more (77.75 %).
    Person.Setup(FADate(1962, 3, 15), FADate(1993, 1, 1), 65, 3);
    r.SetStartDate(FADate(1986, 1, 1));
    r.SetEndDate(FADate(1992, 6, 30));
    r.SetRefundDate(FADate(1992, 7, 15));
    Act.Changed();
    EXPECT_NEAR(Act.CreditingValue(), 64.75, 1e-4);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(6475));
    EXPECT_TRUE(Act.NotationText(FedNotationRedepositPenalty).isEmpty());
    r.SetDepositMade(true);
    EXPECT_NEAR(Act.CreditingValue(), 77.75, 1e-4);
    EXPECT_EQ(Act.ActiveOption()->MonthlyValue(), Currency(7775));
}

TEST_F(FederalAccountTest, TheAgeReductionFollowsEachEditOfItsInputs)
{
    // Born June 1970 (MRA 57), hired July 2016, $10,000 a month: each edit is
    // recalculated as a projection does, and a return gives the first answer.
    Person.Setup(FADate(1970, 6, 15), FADate(2016, 7, 1), 59, 6);
    UsePlan(FERS_ID);
    struct Case
    {
        const char* Edit;
        std::function<void()> Apply;
        bool Early;
        double Percent;
        Currency Penalty;
    };
    const Case cases[] = {
        // At 59 at once: 35 whole months under 62 x 5/12 % off $15,600; 12 x 189.58.
        {"earliest start", [this] { Act.SetStartDistMethod(1); }, true, 14.5833, Currency(2274.96)},
        {"no-penalty start", [this] { Act.SetStartDistMethod(0); }, false, 0, Currency()},
        {"earliest again", [this] { Act.SetStartDistMethod(1); }, true, 14.5833, Currency(2274.96)},
        // 13 % of $144,000 = $18,720: 12 x 227.50.
        {"pay", [this] { Person.SetPayrollIncome(Currency(12000)); }, true, 14.5833, Currency(2730)},
        // At 60 with 14 years: 23 months x 5/12 % off $20,160: 12 x 161.00.
        {"a year later", [this] { Person.SetRetireAgeInt(60); }, true, 9.5833, Currency(1932)},
        // The same annuity started at 61: 12 months x 5/12 % = 5 %: 12 x 84.00.
        {"a chosen age", [this] { Act.SetStartDistMethod(2); Act.SetDistStartAge(61); }, true, 5, Currency(1008)},
        // Six months later: 6 x 5/12 % = 2.5 %: 12 x 42.00.
        {"a later chosen age", [this] { Act.SetDistStartAge(61.5); }, true, 2.5, Currency(504)},
    };
    for (const Case& c : cases) {
        c.Apply();
        Act.Calculate();
        TDBEarlyRetire& er = Act.EarlyRetire();
        EXPECT_EQ(er.IsEarly(), c.Early) << c.Edit;
        EXPECT_DOUBLE_EQ(er.PenaltyPercent(), c.Percent) << c.Edit;
        EXPECT_EQ(er.PenaltyValue(), c.Penalty) << c.Edit;
    }
}

TEST_F(FederalAccountTest, NotesFollowEachCalculationInTheOrderTheyAreMade)
{
    // CSRS, born March 1962, hired January 1985, retiring at 65 with a deposit
    // unpaid and no spouse: the penalty note, written as the annuity is reduced,
    // comes before the account's own notes, which follow the values just made.
    CSRSWithAnUnpaidDeposit();
    const auto ids = [this] {
        std::vector<int> out;
        for (int i = 0; i < Act.Notations().size(); ++i)
            out.push_back(Act.NotationID(i));
        return out;
    };
    Act.Calculate();
    EXPECT_EQ(ids(), (std::vector<int>{FedNotationDepositPenalty, FedNotationNoSpouseIncome}));
    const QString before = Act.NotationText(FedNotationDepositPenalty);
    EXPECT_TRUE(before.startsWith(QStringLiteral("The CSRS Deposit was not made")));

    // A second run of the same inputs writes the same notes, once each.
    Act.Calculate();
    EXPECT_EQ(ids(), (std::vector<int>{FedNotationDepositPenalty, FedNotationNoSpouseIncome}));
    EXPECT_EQ(Act.NotationText(FedNotationDepositPenalty), before);

    // Paid, the deposit's note goes; retiring at 66 the note names the larger
    // deposit due a year later.
    Act.Deposit().SetDepositMade(true);
    Act.Calculate();
    EXPECT_EQ(ids(), (std::vector<int>{FedNotationNoSpouseIncome}));
    Act.Deposit().SetDepositMade(false);
    Person.SetRetireAgeInt(66);
    Act.Calculate();
    EXPECT_EQ(ids(), (std::vector<int>{FedNotationDepositPenalty, FedNotationNoSpouseIncome}));
    EXPECT_NE(Act.NotationText(FedNotationDepositPenalty), before);


    // FERS, born June 1970, hired July 2016, leaving at 59 in June 2029: the
    // annuity waits for the no-penalty age, 62 in June 2032, and the account
    // notes its later start after the supplement's note; taken at once, the
    // start's note goes.
    Person.Setup(FADate(1970, 6, 15), FADate(2016, 7, 1), 59, 6);
    UsePlan(FERS_ID);
    Act.SetStartDistMethod(0);
    Act.Calculate();
    EXPECT_EQ(ids(), (std::vector<int>{FedNotationSupplement, FedNotationNoSpouseIncome, FedNotationIncomeStart}));
    EXPECT_TRUE(Act.NotationText(FedNotationIncomeStart).contains(QStringLiteral("begins in June, 2032")));
    Act.SetStartDistMethod(1);
    Act.Calculate();
    EXPECT_EQ(ids(), (std::vector<int>{FedNotationSupplement, FedNotationNoSpouseIncome}));
}

TEST_F(FederalAccountTest, SurvivorOptionSharesFollowTheRatePaidThroughEdits)
{
    // FERS at 62 with 22 years, 1.1 % a year: 24.2 % of the high-3. A survivor
    // option pays the survivor 50 % or 25 % of the unreduced annuity
    // (5 U.S.C. 8442(a)) for 10 % or 5 % of it (8419(a)); the retiree alone
    // gets the unreduced annuity back (8419(b)); every rate in whole dollars
    // (8463). Each edit of the pay moves them all, and a return gives the
    // first answer again.
    Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 6);
    UsePlan(FERS_ID);
    ASSERT_GE(Act.Options().Count(), 3);
    struct TCase
    {
        double Pay;
        double Annuity, Full, FullSurvivor, Partial, PartialSurvivor;
    } const cases[] = {
        // 24.2 % of 132,000 = 31,944, 2,662 a month; 28,749.60 (2,395) and
        // 15,972 (1,331); 30,346.80 (2,528) and 7,986 (665).
        {11000, 2662, 2395, 1331, 2528, 665},
        // 24.2 % of 144,000 = 34,848, 2,904 a month; 31,363.20 (2,613) and
        // 17,424 (1,452); 33,105.60 (2,758) and 8,712 (726).
        {12000, 2904, 2613, 1452, 2758, 726},
        {11000, 2662, 2395, 1331, 2528, 665},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pay);
        Person.SetPayrollIncome(Currency(c.Pay));
        Act.Calculate();
        TDBActBaseOption& full = Act.Options().Items(1);
        TDBActBaseOption& partial = Act.Options().Items(2);
        EXPECT_EQ(Act.Options().Items(0).MonthlyValue(), Currency(c.Annuity));
        EXPECT_EQ(full.MonthlyValue(), Currency(c.Full));
        EXPECT_EQ(full.ClientValue(), Currency(c.Annuity));
        EXPECT_EQ(full.SpouseValue(), Currency(c.FullSurvivor));
        EXPECT_EQ(partial.MonthlyValue(), Currency(c.Partial));
        EXPECT_EQ(partial.ClientValue(), Currency(c.Annuity));
        EXPECT_EQ(partial.SpouseValue(), Currency(c.PartialSurvivor));
    }
}

namespace {

// One federal employee's account over its own manager, for runs side by side.
struct TFedActForEdits
{
    TRetireActMgr Mgr;
    TFedActSickLeavePerson Person{&Mgr};
    TFederalAccount Act{&Mgr, &Person};

    TFedActForEdits()
    {
        Person.Account = &Act;
        Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 62, 6);
        UsePlan(FERS_ID);
    }
    void UsePlan(int aPlanID)
    {
        Act.SetPlan(PensionPlanData().CreatePensionPlan(aPlanID));
        Act.Initialize();
    }
};

struct TFedCreditingFigures
{
    double Crediting, FinalYear, CSRS, FERS, MilitaryAdj;
    Currency Monthly;
    bool operator==(const TFedCreditingFigures&) const = default;

    explicit TFedCreditingFigures(TFederalAccount& aAct)
        : Crediting(aAct.CreditingValue()), FinalYear(aAct.FinalYearCrediting()), CSRS(aAct.CSRSCrediting()),
          FERS(aAct.FERSCrediting()), MilitaryAdj(aAct.MilitaryAdjFactor()),
          Monthly(aAct.ActiveOption() ? aAct.ActiveOption()->MonthlyValue() : Currency(-1))
    {
    }
};

} // namespace

// Each recalculation credits the service again, mostly from the inputs of the
// last: after an account calculated twice, an edit of any one input of the
// crediting gives the crediting and annuity of a new account calculated with
// that edit, and not those before it.
TEST(FedKeptCreditingTest, AnEditAfterARepeatedCalculationGivesTheFreshCrediting)
{
    using TEdit = std::function<void(TFedActForEdits&)>;
    struct TCase
    {
        const char* Name;
        TEdit Base;
        TEdit Edit;
    };
    const TEdit none = [](TFedActForEdits&) {};
    const TEdit csrs = [](TFedActForEdits& a) { a.UsePlan(CSRS_ID); };
    const TEdit sick = [](TFedActForEdits& a) {
        a.Act.SickLeave().SetHoursPerWeek(4);
        a.Act.SickLeave().SetCurrentHoursSaved(800);
    };
    const TEdit deposit = [](TFedActForEdits& a) {
        a.Act.Deposit().SetStartDate(FADate(1990, 1, 1));
        a.Act.Deposit().SetEndDate(FADate(1992, 12, 31));
        a.Act.Deposit().SetInitialAmount(Currency(6000));
        a.Act.Deposit().SetDepositMade(true);
        a.Act.Deposit().SetActive(true);
    };
    const TEdit redeposit = [](TFedActForEdits& a) {
        a.Act.Redeposit().SetStartDate(FADate(1995, 1, 1));
        a.Act.Redeposit().SetEndDate(FADate(1998, 12, 31));
        a.Act.Redeposit().SetInitialAmount(Currency(9000));
        a.Act.Redeposit().SetDepositMade(true);
        a.Act.Redeposit().SetActive(true);
    };
    const std::vector<TCase> cases = {
        {"the plan", none, csrs},
        {"the retirement date", none, [](TFedActForEdits& a) { a.Person.Setup(FADate(1966, 6, 15), FADate(2006, 7, 1), 63, 6); }},
        {"the birth date", none, [](TFedActForEdits& a) { a.Person.Setup(FADate(1967, 6, 15), FADate(2006, 7, 1), 62, 6); }},
        {"the hire date", none, [](TFedActForEdits& a) { a.Person.Setup(FADate(1966, 6, 15), FADate(2004, 7, 1), 62, 6); }},
        {"a part-time period", none,
         [](TFedActForEdits& a) {
             TEmploymentHistory& h = a.Person.PlanHistory();
             h.Clear();
             h.AddTier(FADate(2006, 7, 1), FADate(2015, 12, 31), 100);
             h.AddTier(FADate(2016, 1, 1), -1, 50);
             h.SetStartDate(FADate(2006, 7, 1));
         }},
        {"the part-time share", [](TFedActForEdits& a) {
             TEmploymentHistory& h = a.Person.PlanHistory();
             h.Clear();
             h.AddTier(FADate(2006, 7, 1), FADate(2015, 12, 31), 100);
             h.AddTier(FADate(2016, 1, 1), -1, 50);
             h.SetStartDate(FADate(2006, 7, 1));
         },
         [](TFedActForEdits& a) {
             TEmploymentHistory& h = a.Person.PlanHistory();
             h.Clear();
             h.AddTier(FADate(2006, 7, 1), FADate(2015, 12, 31), 100);
             h.AddTier(FADate(2016, 1, 1), -1, 80);
             h.SetStartDate(FADate(2006, 7, 1));
         }},
        {"sick leave", none, sick},
        {"the sick hours saved", sick, [](TFedActForEdits& a) { a.Act.SickLeave().SetCurrentHoursSaved(2000); }},
        // The person's service here holds no sick leave: the account's hours alone move the crediting.
        {"the sick hours alone", [sick](TFedActForEdits& a) {
             sick(a);
             a.Person.Account = nullptr;
         },
         [](TFedActForEdits& a) { a.Act.SickLeave().SetCurrentHoursSaved(2000); }},
        {"the sick hours a week", sick, [](TFedActForEdits& a) { a.Act.SickLeave().SetHoursPerWeek(12); }},
        {"a deposit", csrs, [deposit](TFedActForEdits& a) { deposit(a); }},
        {"the deposit's period", [csrs, deposit](TFedActForEdits& a) { csrs(a); deposit(a); },
         [](TFedActForEdits& a) { a.Act.Deposit().SetEndDate(FADate(1993, 12, 31)); }},
        {"a redeposit", csrs, [redeposit](TFedActForEdits& a) { redeposit(a); }},
        {"the redeposit's period", [csrs, redeposit](TFedActForEdits& a) { csrs(a); redeposit(a); },
         [](TFedActForEdits& a) { a.Act.Redeposit().SetStartDate(FADate(1996, 1, 1)); }},
        {"unpurchased military time", none, [](TFedActForEdits& a) { a.Act.SetMilitaryService(true, 2, 0); }},
        {"40 quarters of Social Security", [csrs](TFedActForEdits& a) {
             csrs(a);
             a.Person.Setup(FADate(1956, 6, 15), FADate(1980, 7, 1), 66, 6);
             a.Act.SetMilitaryService(true, 2, 0);
         },
         [](TFedActForEdits& a) { a.Act.SetSS40Quarters(true); }},
        {"the special provisions", none, [](TFedActForEdits& a) { a.Act.SetEEType(fetFirefighter); }},
        {"service bought in an analysis", none, [](TFedActForEdits& a) { a.Act.SetAnalysisAddYOS(2); }},
        {"the high-3 salary", none, [](TFedActForEdits& a) { a.Person.SetPayrollIncome(Currency(11000)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFedActForEdits kept;
        c.Base(kept);
        kept.Act.Changed();
        kept.Act.Calculate();
        kept.Act.Calculate();
        const TFedCreditingFigures before(kept.Act);
        c.Edit(kept);
        kept.Act.Changed();
        kept.Act.Calculate();
        TFedActForEdits fresh;
        c.Base(fresh);
        c.Edit(fresh);
        fresh.Act.Changed();
        fresh.Act.Calculate();
        const TFedCreditingFigures edited(kept.Act);
        const TFedCreditingFigures expected(fresh.Act);
        EXPECT_FALSE(edited == before);
        EXPECT_DOUBLE_EQ(edited.Crediting, expected.Crediting);
        EXPECT_EQ(edited.Monthly, expected.Monthly);
        EXPECT_TRUE(edited == expected);
    }
}
