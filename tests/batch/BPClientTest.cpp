#include "batch/engine/BPClass.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"

#include <gtest/gtest.h>

using DateTime::EncodeDate;

namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

} // namespace

TEST(BPClientRetireDates, RetireDateIsMonthEndOfTheAgeYear)
{
    TBPClient c;
    c.SetDOB(D(1960, 11, 20));
    c.SetRetireAgeInt(66);
    c.SetRetireMonth(4);  // May, 0-based
    // May comes before the birth month November, so the date falls in the next year.
    EXPECT_EQ(c.RetireDate(), D(2027, 5, 31));
    EXPECT_NEAR(c.RetireAgeDbl(), 66.53, 0.005);
}

TEST(BPClientRetireDates, SpecifiedYearsGiveTheLifeExpectancyDate)
{
    TBPClient c;
    c.SetDOB(D(1965, 6, 30));
    c.SetRetireAgeInt(65);
    c.SetRetireMonth(5);
    ASSERT_EQ(c.RetireDate(), D(2030, 6, 30));
    c.SetLifeExpectMethod(bplemSpecifyYears);
    c.SetLifeExpectYears(20);
    EXPECT_EQ(c.RetireLifeExpectDate(), D(2050, 6, 30));
    EXPECT_EQ(c.RetireMonthCount(), 240);
    EXPECT_NEAR(c.RetireLifeExpectYears(), 20.0, 1e-9);
}

TEST(BPClientRetireDates, LifeExpectancyDateSnapsOnTheFourteenth)
{
    // Born on the 14th (15th), the specified age falls on that day of the month.
    struct Case { int Day; TDateTime Expected; };
    for (const Case& c : {Case{14, D(2044, 12, 31)}, Case{15, D(2045, 1, 31)}}) {
        TBPClient p;
        p.SetDOB(D(1960, 1, c.Day));
        p.SetLifeExpectMethod(bplemSpecifyAge);
        p.SetLifeExpectAge(85);
        EXPECT_EQ(p.RetireLifeExpectDate(), c.Expected) << "day " << c.Day;
    }
}

TEST(BPClientRetireDates, ChangesMakeTheDerivedValuesFollow)
{
    TBPClient c;
    c.SetDOB(D(1960, 11, 20));
    c.SetRetireAgeInt(66);
    c.SetRetireMonth(4);
    ASSERT_EQ(c.RetireDate(), D(2027, 5, 31));
    c.SetRetireAgeInt(67);
    EXPECT_EQ(c.RetireDate(), D(2028, 5, 31));
    c.SetRetireDate(D(2029, 8, 31));
    EXPECT_EQ(c.RetireAgeInt(), 68);
    EXPECT_EQ(c.RetireMonth(), 7);
    EXPECT_EQ(c.RetireDate(), D(2029, 8, 31));
}

TEST(BPClientRetireDates, YearsUntilRetirementIsZeroOnTheDateItself)
{
    TBPClient c;
    c.SetDOB(D(1960, 11, 20));
    c.SetRetireAgeInt(66);
    c.SetRetireMonth(4);
    {
        Clock::TFixedClock clock(D(2027, 5, 31));
        EXPECT_EQ(c.YearsUntilRetirement(), 0.0);
    }
    Clock::TFixedClock clock(D(2025, 5, 31));
    EXPECT_DOUBLE_EQ(c.YearsUntilRetirement(), 2.0);
}

TEST(BPClientNames, NameIsTrimmed)
{
    TBPClient c;
    c.LastName = QStringLiteral("Li");
    EXPECT_EQ(c.Name(), QStringLiteral("Li"));
    c.FirstName = QStringLiteral("Al");
    EXPECT_EQ(c.Name(), QStringLiteral("Al Li"));
}

TEST(RetireActAutoInc, UnknownIdsTurnTheIncreaseOff)
{
    TRetireActAutoInc a;
    a.SetMethodID(2);
    EXPECT_EQ(a.Method(), sadimIncContribPercent);
    a.SetMethodID(9);
    EXPECT_EQ(a.Method(), sadimNone);
    a.SetMethodID(1);
    a.SetLimitMethodID(5);
    EXPECT_EQ(a.Method(), sadimNone);
    EXPECT_EQ(a.LimitMethod(), saditMaxIncrease);
}

TEST(RetireActAutoInc, ValuesMatchByMethod)
{
    TRetireActAutoInc a;
    a.SetMethodID(sadimIncContribValue);
    a.IncPercent1 = 1;
    a.IncDollar = Currency(10);
    a.IncYears = 5;
    TRetireActAutoInc b = a;
    EXPECT_TRUE(a.ValuesMatch(b));
    b.IncDollar = Currency(10.02);
    EXPECT_FALSE(a.ValuesMatch(b));
    b = a;
    b.IncYears = 6;
    EXPECT_FALSE(a.ValuesMatch(b));
    b = a;
    b.SetMethodID(sadimCustomize);
    a.SetMethodID(sadimCustomize);
    EXPECT_FALSE(a.ValuesMatch(b)) << "custom increases never match";
}
