#include "model/accounts/EmploymentHistory.h"

#include "foundation/routines/GeneralLists.h"

#include <gtest/gtest.h>

namespace {

TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

// Employment from 2000-01-01: full time through 2004, half time from 2005 on.
struct TwoPeriods : ::testing::Test
{
    TEmploymentHistory eh;
    TwoPeriods()
    {
        eh.SetStartDate(D(2000, 1, 1));
        eh.AddTier(D(2000, 1, 1), D(2004, 12, 31), 100);
        eh.AddTier(D(2005, 1, 1), -1, 50);
    }
};

}  // namespace

TEST(EmploymentHistory, HasHistory)
{
    TEmploymentHistory eh;
    EXPECT_FALSE(eh.HasHistory());
    eh.AddTier(D(2000, 1, 1), -1, 100);
    EXPECT_FALSE(eh.HasHistory());
    eh.Clear();
    eh.AddTier(D(2000, 1, 1), -1, 50);
    EXPECT_TRUE(eh.HasHistory());
    eh.AddTier(D(2001, 1, 1), -1, 100);
    EXPECT_TRUE(eh.HasHistory());
    EXPECT_THROW(eh.GetTier(2), EArgumentOutOfRangeException);
}

TEST(EmploymentHistory, YOSThroughProratesBelowTheMinimum)
{
    struct Case { double percent; double minimum; double years; };
    const Case cases[] = {{100, 100, 10.0}, {50, 100, 5.0}, {50, 50, 10.0}, {25, 50, 2.5}};
    for (const Case& c : cases) {
        TEmploymentHistory eh;
        eh.SetStartDate(D(2000, 1, 1));
        eh.AddTier(D(2000, 1, 1), -1, c.percent);
        EXPECT_NEAR(eh.YOSThrough(D(2009, 12, 31), c.minimum), c.years, 1e-9) << c.percent << " " << c.minimum;
    }
}

TEST_F(TwoPeriods, YOSThroughAndBetween)
{
    // Five full years, then four at half time.
    EXPECT_NEAR(eh.YOSThrough(D(2008, 12, 31)), 7.0, 1e-9);
    EXPECT_NEAR(eh.YOSThrough(D(2008, 12, 31), 50), 9.0, 1e-9);
    // Through a date inside the first period, the later one adds nothing.
    EXPECT_NEAR(eh.YOSThrough(D(2002, 12, 31)), 3.0, 1e-9);
    // Between counts only from its start: the rest of the first period.
    EXPECT_NEAR(eh.YOSBetween(D(2003, 1, 1), D(2006, 12, 31)), 2.0 + 1.0, 1e-9);
    EXPECT_NEAR(eh.YOSBetween(D(2005, 1, 1), D(2006, 12, 31)), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(eh.YOSBetween(D(2010, 1, 1), D(2010, 1, 1)), 0.0);
}

TEST_F(TwoPeriods, PercentEmployedInPeriod)
{
    // 2004 is full time, 2005 half time: a two-year range averages 75 %.
    EXPECT_NEAR(eh.PercentEmployedInPeriod(D(2000, 1, 1), D(2030, 12, 31), D(2004, 1, 1), D(2005, 12, 31)),
                100.0 * 366 / 731 + 50.0 * 365 / 731, 1e-9);
    EXPECT_DOUBLE_EQ(eh.PercentEmployedInPeriod(D(2000, 1, 1), D(2030, 12, 31), D(2004, 1, 2), D(2004, 1, 1)), 0.0);
}

TEST_F(TwoPeriods, DateForQualifyingYOS)
{
    // The second period counts 97.5 years to 2199; 2 of them after 1460 of its 71221 days.
    EXPECT_EQ(eh.DateForQualifyingYOS(D(2000, 1, 1), 7, 100), D(2008, 12, 31));
    // At a 50 % minimum the half-time years count in full.
    EXPECT_EQ(eh.DateForQualifyingYOS(D(2000, 1, 1), 7, 50), D(2007, 1, 1));
    EXPECT_EQ(eh.DateForQualifyingYOS(D(2000, 1, 1), 0, 100), D(2000, 1, 1));
    EXPECT_EQ(eh.DateForQualifyingYOS(D(2000, 1, 1), 500, 100), TEmploymentHistory::NeverDate());
}

TEST_F(TwoPeriods, YearsForQualifyingYOS)
{
    EXPECT_DOUBLE_EQ(eh.YearsForQualifyingYOS(D(2000, 1, 1), 0, 100), 0.0);
    EXPECT_NEAR(eh.YearsForQualifyingYOS(D(2000, 1, 1), 3, 100), 3.0, 1e-9);
    EXPECT_NEAR(eh.YearsForQualifyingYOS(D(2000, 1, 1), 7, 100), 9.0, 1e-9);
    // From inside the first period only what is left of it counts.
    EXPECT_NEAR(eh.YearsForQualifyingYOS(D(2003, 1, 1), 2, 100), 2.0, 1e-9);
    EXPECT_NEAR(eh.YearsForQualifyingYOS(D(2003, 1, 1), 3, 100), 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(eh.YearsForQualifyingYOS(D(2000, 1, 1), 500, 100), TEmploymentHistory::NeverYears);
}

TEST_F(TwoPeriods, DateAtYOSCountsEveryPeriodInFull)
{
    EXPECT_EQ(eh.DateAtYOS(0), D(2000, 1, 1));
    EXPECT_EQ(eh.DateAtYOS(7), D(2007, 1, 1));
    EXPECT_EQ(eh.DateAtYOS(1000), TEmploymentHistory::NeverDate());
}

TEST(EmploymentHistory, AgePlusQualifyingYOS)
{
    TEmploymentHistory full;
    full.SetStartDate(D(2000, 1, 1));
    full.AddTier(D(2000, 1, 1), -1, 100);
    // Full-time service adds two to age plus service every year.
    EXPECT_NEAR(full.YearsForAgePlusQualifyingYOS(D(2010, 1, 1), 10, 100), 5.0, 1e-3);
    EXPECT_EQ(full.DateForAgePlusQualifyingYOS(D(2010, 1, 1), 10, 100), D(2015, 1, 1));

    TEmploymentHistory half;
    half.SetStartDate(D(2000, 1, 1));
    half.AddTier(D(2000, 1, 1), -1, 50);
    // Half time below a full-time qualifying rule grows by 1.5 a year.
    EXPECT_NEAR(half.YearsForAgePlusQualifyingYOS(D(2010, 1, 1), 3, 100), 2.0, 1e-3);
    EXPECT_NEAR(half.YearsForAgePlusQualifyingYOS(D(2010, 1, 1), 3, 50), 1.5, 1e-3);
    EXPECT_DOUBLE_EQ(half.YearsForAgePlusQualifyingYOS(D(2010, 1, 1), 1000, 100), TEmploymentHistory::NeverYears);
    EXPECT_EQ(half.DateForAgePlusQualifyingYOS(D(2010, 1, 1), 1000, 100), TEmploymentHistory::NeverDate());
}

TEST(EmploymentHistory, ChangeNoticesAndInitializing)
{
    int notices = 0;
    TEmploymentHistory eh([&](void*) { ++notices; });
    eh.AddTier(D(2000, 1, 1), -1, 100);
    EXPECT_EQ(notices, 1);
    eh.SetStartDate(D(1999, 1, 1));
    EXPECT_EQ(notices, 1);

    // A load between initializing on and off reports once.
    eh.SetInitializing(true);
    eh.SetInitializing(true);
    eh.Clear();
    eh.AddTier(D(2000, 1, 1), D(2004, 12, 31), 100);
    eh.AddTier(D(2005, 1, 1), -1, 50);
    eh.SetInitializing(false);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(eh.Changed());
    eh.SetInitializing(false);
    EXPECT_EQ(notices, 2);
    EXPECT_FALSE(eh.Changed());
    // Ending initializing again leaves the counter at zero.
    eh.SetInitializing(false);
    EXPECT_FALSE(eh.Initializing());
    eh.AddTier(D(2010, 1, 1), -1, 100);
    EXPECT_EQ(notices, 3);
}

TEST(EmploymentHistory, AssignAndDifferent)
{
    TEmploymentHistory a, b;
    a.SetStartDate(D(2000, 1, 1));
    a.AddTier(D(2000, 1, 1), D(2004, 12, 31), 100);
    a.AddTier(D(2005, 1, 1), -1, 50);
    EXPECT_TRUE(a.Different(b));
    b.Assign(a);
    EXPECT_FALSE(a.Different(b));
    EXPECT_EQ(b.Count(), 2);
    EXPECT_EQ(b.GetTier(1).EndDate(), -1);

    TEmploymentHistory c;
    c.SetStartDate(D(2000, 1, 1));
    c.AddTier(D(2000, 1, 1), D(2004, 12, 31) + 0.5, 100);  // the same whole day
    c.AddTier(D(2005, 1, 1), -1, 50.00001);
    EXPECT_FALSE(a.Different(c));
    c.AssignTiers(a);
    c.SetStartDate(D(2001, 1, 1));
    EXPECT_TRUE(a.Different(c));

    TEmploymentHistory d;
    d.SetStartDate(D(2000, 1, 1));
    d.AddTier(D(2000, 1, 1), D(2004, 12, 31), 100);
    d.AddTier(D(2005, 1, 1), -1, 60);
    EXPECT_TRUE(a.Different(d));
}
