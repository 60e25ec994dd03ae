#include "model/accountbase/RetirePersonBase.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EmploymentHistory.h"
#include "../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

namespace {

// Today is 2020-06-15 (a leap year); the person retires on 2025-09-30.
struct PaycheckFixture : ::testing::Test
{
    Clock::TFixedClock clock{D(2020, 6, 15)};
    TRetirePersonBase person{nullptr, csClient};
    PaycheckFixture()
    {
        person.SetDOB(D(1960, 3, 20));
        person.SetDOE(D(2005, 4, 1));
        person.SetRetireAgeInt(65);
        person.SetRetireMonth(9);
        person.SetPayrollIncome(Currency(5000));
    }
};

}  // namespace

TEST_F(PaycheckFixture, PaychecksUntilRetireByFrequency)
{
    struct Case { int perYear; int nextCheck; int lastYear; int untilRetire; };
    // Month ends; the 15th and month ends; evenly spaced days of the year.
    const Case cases[] = {
        {1, 1, 0, 5},        // December 31 of 2020 to 2024
        {4, 2, 3, 22},       // March 31 is paid, June 30 still ahead
        {12, 6, 9, 64},      // 7 left this year, 48, then January to September
        {24, 11, 18, 128},   // June 15 is today: not yet paid
        {26, 12, 19, 138},   // check 19 of 2025 falls on September 24
        {52, 24, 38, 275},
    };
    for (const Case& c : cases) {
        person.SetPayPerYear(c.perYear);
        EXPECT_EQ(person.NextCheckNo(), c.nextCheck) << c.perYear;
        EXPECT_EQ(person.NumPaychecksLastWorkYear(), c.lastYear) << c.perYear;
        EXPECT_EQ(person.PaychecksUntilRetire(), c.untilRetire) << c.perYear;
    }
}

TEST_F(PaycheckFixture, RetiringThisYearCountsFromToday)
{
    person.SetDOB(D(1955, 3, 20));  // 65 in 2020
    EXPECT_EQ(person.RetireDate(), D(2020, 9, 30));
    const std::pair<int, int> cases[] = {{12, 4}, {24, 7}, {1, 0}};
    for (auto [perYear, checks] : cases) {
        person.SetPayPerYear(perYear);
        EXPECT_EQ(person.NumPaychecksLastWorkYear(), checks) << perYear;
        EXPECT_EQ(person.PaychecksUntilRetire(), checks) << perYear;
    }
}

TEST_F(PaycheckFixture, PayDateScheduleFollowsPayPerYear)
{
    EXPECT_EQ(person.PayDateSchedule(false).Count(), 12);
    person.SetPayPerYear(26);
    EXPECT_EQ(person.PayDateSchedule(false).Count(), 26);
    EXPECT_EQ(person.PayDateSchedule(true).Count(), 26);
    // Both generic years end on December 31.
    EXPECT_EQ(DateTime::DayOf(person.PayDateSchedule(true).Dates(25)), 31);
    EXPECT_EQ(DateTime::MonthOf(person.PayDateSchedule(false).Dates(25)), 12);
}

TEST_F(PaycheckFixture, YTDIncome)
{
    // Five monthly checks are paid by June 15.
    struct Case { double raises; int raiseCheck; double ytd; };
    const Case cases[] = {
        {0, 3, 25000.00},
        {3, 3, 2 * 4854.37 + 3 * 5000.0},  // two checks before the raise, at the old pay
        {3, 5, 4 * 4854.37 + 5000.0},
        {3, 7, 25000.00},                  // the raise is still ahead
    };
    for (const Case& c : cases) {
        person.SetRaises(c.raises);
        person.SetRaiseCheckNo(c.raiseCheck);
        EXPECT_EQ(person.YTDIncome(), Currency(c.ytd)) << c.raises << " " << c.raiseCheck;
    }
}

TEST_F(PaycheckFixture, YTDIncomeOfAHireThisYear)
{
    // Hired on March 10: the January and February checks were not this person's.
    person.SetDOE(D(2020, 3, 10));
    struct Case { double raises; int raiseCheck; double ytd; };
    const Case cases[] = {
        {0, 1, 3 * 5000.0},
        {3, 3, 3 * 5000.0},                // the old-pay checks are the ones not paid
        {3, 5, 2 * 4854.37 + 5000.0},
    };
    for (const Case& c : cases) {
        person.SetRaises(c.raises);
        person.SetRaiseCheckNo(c.raiseCheck);
        EXPECT_EQ(person.YTDIncome(), Currency(c.ytd)) << c.raises << " " << c.raiseCheck;
    }
    // Service from a known date counts every check of the year.
    person.SetRaises(0);
    person.SetYOSMethod(rymDateYOS);
    EXPECT_EQ(person.YTDIncome(), Currency(25000));
}

TEST_F(PaycheckFixture, ServiceStartFollowsTheYOSSettings)
{
    int changes = 0;
    void* sender = nullptr;
    person.OnChanged = [&](void* aSender) { ++changes; sender = aSender; };

    EXPECT_EQ(person.PlanHistory().StartDate(), D(2005, 4, 1));
    person.SetDOE(D(2006, 1, 2));
    EXPECT_EQ(person.PlanHistory().StartDate(), D(2006, 1, 2));

    person.SetYOSDate(D(2010, 6, 30));
    EXPECT_EQ(person.PlanHistory().StartDate(), D(2006, 1, 2));
    person.SetYOSMethod(rymDateYOS);
    EXPECT_EQ(person.PlanHistory().StartDate(), D(2010, 7, 1));
    // Under a known date a new hire date leaves the service start alone.
    person.SetDOE(D(2007, 1, 2));
    EXPECT_EQ(person.PlanHistory().StartDate(), D(2010, 7, 1));
    person.SetYOSMethod(rymDOE);
    EXPECT_EQ(person.PlanHistory().StartDate(), D(2007, 1, 2));

    const int before = changes;
    person.SetYOSThroughDate(12.5);
    person.SetYOSThroughDate(12.50001);
    EXPECT_EQ(changes, before + 1);
    EXPECT_DOUBLE_EQ(person.YOSThroughDate(), 12.5);

    // A change of the history marks the income stale and reports the history.
    person.Update();
    EXPECT_FALSE(person.NeedsRecalc());
    person.PlanHistory().AddTier(D(2007, 1, 2), -1, 50);
    EXPECT_TRUE(person.NeedsRecalc());
    EXPECT_EQ(sender, &person.PlanHistory());
}

TEST_F(PaycheckFixture, ServiceYearOperationsBelongToTheDerivedPerson)
{
    EXPECT_THROW(person.RetireYOS(), EAbstractError);
    EXPECT_THROW(person.YOSThrough(D(2020, 1, 1)), EAbstractError);
    EXPECT_THROW(person.CalcBaseYOS(yctRetirement), EAbstractError);
}

TEST_F(PaycheckFixture, AssignToCopiesTheData)
{
    TRetirePersonBase spouse(nullptr, csSpouse);
    person.SetFirstName(QStringLiteral("Ann"));
    person.SetPayPerYear(26);
    person.SetRaises(3);
    person.SetRaiseCheckNo(4);
    person.SetRaiseMethod(prrmEveryOtherYear);
    person.SetRetireCOLA(2);
    spouse.SetDOB(D(1962, 5, 1));
    person.SetHasSpouse(true);
    person.SetSpouse(&spouse);
    person.SetRetireLifeExpectMethod(lemAge);
    person.SetRetireLifeExpectAgeData(88);
    person.SetYOSMethod(rymDateYOS);
    person.SetYOSDate(D(2010, 6, 30));
    person.SetYOSThroughDate(3.25);
    person.PlanHistory().AddTier(D(2010, 7, 1), -1, 80);
    person.SetAddIncome(Currency(250));
    person.AddIncomeChecks().AssignFromArray({6, 18});
    const Currency retireIncome = person.RetireMonthlyProratedIncome();

    TRetirePersonBase copy(nullptr, csClient);
    int copyChanges = 0;
    copy.OnChanged = [&](void*) { ++copyChanges; };
    copy.PayDateSchedule(false);  // a monthly schedule the copy must not keep
    person.AssignTo(&copy);

    EXPECT_EQ(copy.FirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(copy.DOB(), person.DOB());
    EXPECT_EQ(copy.RetireDate(), person.RetireDate());
    EXPECT_EQ(copy.PayPerYear(), 26);
    EXPECT_EQ(copy.RaiseCheckNo(), 4);
    EXPECT_EQ(copy.RaiseMethod(), prrmEveryOtherYear);
    EXPECT_DOUBLE_EQ(copy.RetireEffectiveCOLA(), 1.02);
    // Taken from the linked spouse by the recalculation.
    EXPECT_EQ(copy.SpousesDOB(), D(1962, 5, 1));
    EXPECT_DOUBLE_EQ(copy.SSFRA(), person.SSFRA());
    EXPECT_DOUBLE_EQ(copy.AgeAtHire(), person.AgeAtHire());
    EXPECT_EQ(copy.RetireLifeExpectDate(), person.RetireLifeExpectDate());
    EXPECT_EQ(copy.YOSMethod(), rymDateYOS);
    EXPECT_DOUBLE_EQ(copy.YOSThroughDate(), 3.25);
    EXPECT_FALSE(copy.PlanHistory().Different(person.PlanHistory()));
    EXPECT_EQ(copy.AddIncome(), Currency(250));
    EXPECT_EQ(copy.AddIncomeChecks().CommaText(), QStringLiteral("6, 18"));
    EXPECT_EQ(copy.RetireMonthlyProratedIncome(), retireIncome);
    EXPECT_EQ(copy.RetireValues().Count(), person.RetireValues().Count());
    // Pay dates of the copied frequency, not the copy's old ones.
    EXPECT_EQ(copy.NumPaychecksLastWorkYear(), person.NumPaychecksLastWorkYear());
    EXPECT_EQ(copy.PayDateSchedule(false).Count(), 26);

    // Links and events stay the copy's own.
    EXPECT_TRUE(copy.HasSpouse());
    EXPECT_EQ(copy.Spouse(), nullptr);
    copy.Changed();
    EXPECT_EQ(copyChanges, 1);

    // Copying into itself or nothing changes nothing.
    person.AssignTo(&person);
    person.AssignTo(nullptr);
    EXPECT_EQ(person.PayPerYear(), 26);
}
