#include "model/federal/FedClass.h"

#include "foundation/types/Clock.h"

#include "FedFixtures.h"

#include <gtest/gtest.h>

namespace {

class FedLeaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Person.SetBirth(D(1970, 4, 10));
        Person.SetRetirement(D(2030, 4, 30));
    }
    Clock::TFixedClock FClock{D(2026, 12, 15)};
    TRetireActMgr Mgr;
    TFedTestPerson Person{&Mgr};
    TFedTestAccount Account{&Person};
};

} // namespace

TEST_F(FedLeaveTest, SickLeaveHoursBecomeService)
{
    int changes = 0;
    TFedSickLeave sick(&Account, [&] { ++changes; });
    sick.SetCurrentHoursSaved(2080);
    sick.SetIsPostalEmployee(true);
    EXPECT_EQ(changes, 2);
    sick.SetIsPostalEmployee(true);
    EXPECT_EQ(changes, 2);

    // A postal worker outside FERS earns 2,080 hours a year; everyone else 2,087.
    Account.PlanID = CSRS_ID;
    EXPECT_EQ(sick.HoursPerYear(), 2080);
    EXPECT_DOUBLE_EQ(sick.CurrentAddYOS(), 1.0);
    Account.PlanID = FERS_ID;
    EXPECT_EQ(sick.HoursPerYear(), 2087);
    EXPECT_DOUBLE_EQ(sick.CurrentAddYOS(), 2080.0 / 2087);

    // 1,232 days to retirement are 88 two-week periods of 4 hours.
    sick.SetHoursPerWeek(4);
    EXPECT_EQ(sick.BiWeeksUntilRetire(), 88);
    EXPECT_EQ(sick.HoursSavedAtRetire(), 352);
    EXPECT_EQ(sick.TotalRetireHours(), 2432);
    EXPECT_DOUBLE_EQ(sick.RetireAddYOS(), 2432.0 / 2087);
    EXPECT_TRUE(FedDurEquals(sick.RetireSickTime(), SickTime(2432)));

    // A retirement date already past adds no hours.
    Person.SetRetirement(D(2026, 6, 30));
    EXPECT_EQ(sick.BiWeeksUntilRetire(), 0);
    EXPECT_EQ(sick.TotalRetireHours(), 2080);

    TFedSickLeave copy(&Account, {});
    copy.Assign(sick);
    EXPECT_EQ(copy.CurrentHoursSaved(), 2080);
    EXPECT_TRUE(copy.IsPostalEmployee());
    EXPECT_DOUBLE_EQ(copy.HoursPerWeek(), 4);
}

TEST_F(FedLeaveTest, AnnualLeavePayoutFollowsPayAndRaises)
{
    Person.SetPayPerYear(26);
    Person.SetPayrollIncome(Currency(2000));
    TFedAnnualLeave leave(&Person);
    leave.SetHoursAtRetire(240);
    EXPECT_EQ(leave.RetireAnnualLeave(), Currency());
    leave.SetActive(true);
    // 52,000 a year over 2,080 hours; no raises.
    EXPECT_EQ(leave.CurrHourlyRate(), Currency(25));
    EXPECT_EQ(leave.RetireHourlyRate(), Currency(25));
    EXPECT_EQ(leave.RetireAnnualLeave(), Currency(6000));

    // A change of pay is seen without a new setting.
    Person.SetPayrollIncome(Currency(2080));
    EXPECT_EQ(leave.RetireAnnualLeave(), Currency(6240));

    // A manual rate stays as entered.
    leave.SetHourlyMethod(fhrmManual);
    leave.SetCurrHourlyRate(Currency(30));
    EXPECT_EQ(leave.RetireAnnualLeave(), Currency(7200));
    Person.SetPayrollIncome(Currency(2080));
    EXPECT_EQ(leave.CurrHourlyRate(), Currency(30));
}

TEST(FedATCVision100Test, TotalTimeIsAtLeastTwentyYears)
{
    int changes = 0;
    TFedATCVision100 atc([&] { ++changes; });
    atc.SetYears(15);
    atc.SetMonths(6);
    EXPECT_DOUBLE_EQ(atc.TotalTime(), 20);
    atc.SetYears(24);
    EXPECT_DOUBLE_EQ(atc.TotalTime(), 24.5);
    atc.SetQualified(true);
    EXPECT_EQ(changes, 4);
    TFedATCVision100 copy({});
    copy.Assign(atc);
    EXPECT_TRUE(copy.Qualified());
    EXPECT_DOUBLE_EQ(copy.TotalTime(), 24.5);
}
