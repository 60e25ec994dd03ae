#include "model/accountbase/RetirePersonBase.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/tax/rmd/RMDCalc.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "AccountBaseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A person without a manager, born 1960-03-20, retiring at 65 in September.
struct PersonFixture : ::testing::Test
{
    Clock::TFixedClock clock{D(2020, 6, 15)};
    TRetirePersonBase person{nullptr, csClient};
    PersonFixture()
    {
        person.SetDOB(D(1960, 3, 20));
        person.SetRetireAgeInt(65);
        person.SetRetireMonth(9);
    }
};

TEST_F(PersonFixture, DatesAndAges)
{
    EXPECT_EQ(person.RetireDate(), D(2025, 9, 30));
    EXPECT_EQ(person.RetireYear(), 2025);
    EXPECT_NEAR(person.RetireAgeDbl(), 65.5278, 1e-4);
    // 30/360 from 1960-03-20 to 2020-06-15: 60 years, 2 months, 25 days.
    EXPECT_NEAR(person.CurrentAge(), 60.2361, 1e-4);
    EXPECT_NEAR(person.EOYAgeCurrYear(), 60.7778, 1e-4);  // the 31st counts as the 30th
    EXPECT_GT(person.YearsUntilRetire(), 5.0);
    // The RMD start age of a 1960 birth year is 75.
    EXPECT_EQ(person.RMDYear(), 2035);

    // A retirement already past falls on the end of this month.
    person.SetRetireAgeInt(55);
    EXPECT_EQ(person.RetireDate(), D(2020, 6, 30));
    EXPECT_NEAR(person.YearsUntilRetire(), 16.0 / 360, 1e-9);
    EXPECT_FALSE(person.DatesDirty());
}

TEST_F(PersonFixture, DatesFollowTheClock)
{
    Clock::TFixedClock later(D(2030, 1, 10));
    person.SetRetireMonth(10);  // mark dirty under the new today
    EXPECT_EQ(person.RetireDate(), D(2030, 1, 31));
}

TEST(PersonRetireAge, FractionalAgeSetsAgeAndMonth)
{
    Clock::TFixedClock clock(D(2020, 6, 15));
    struct Case { TDateTime dob; double age; int ageInt; int month; };
    const Case cases[] = {
        {D(1960, 3, 20), 65.5, 65, 9},
        {D(1960, 3, 5), 65.5, 65, 8},
        {D(1960, 7, 5), 65.5, 65, 12},
    };
    for (const Case& c : cases) {
        TRetirePersonBase p(nullptr, csClient);
        p.SetDOB(c.dob);
        p.SetRetireAgeDbl(c.age);
        EXPECT_EQ(p.RetireAgeInt(), c.ageInt) << c.dob;
        EXPECT_EQ(p.RetireMonth(), c.month) << c.dob;
    }
}

// Ages on a 360-day year: a whole or half year from the birthday. The
// accounts of a couple ask for both persons' ages at each month, so the
// answers for one person never come back for the other, nor stale for a
// later date.
TEST(PersonRetireAge, AgesAtADateBelongToTheirOwnBirthDate)
{
    const struct
    {
        TDateTime DOB;
        TDateTime Date;
        double Age;
    } cases[] = {{D(1960, 6, 15), D(2025, 6, 15), 65},   {D(1963, 6, 15), D(2025, 6, 15), 62},
                 {D(1960, 12, 15), D(2025, 6, 15), 64.5}, {D(1970, 6, 15), D(2025, 6, 15), 55},
                 {D(1960, 6, 15), D(2025, 12, 15), 65.5}, {D(1963, 6, 15), D(2025, 12, 15), 62.5},
                 {D(1960, 6, 15), D(2026, 6, 15), 66}};
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.DOB) + " " + std::to_string(c.Date));
            EXPECT_DOUBLE_EQ(TRetirePersonBase::CalcRetireAge(c.DOB, c.Date), c.Age);
        }
}

// The age is the 30/360 age rounded half away from zero to four places. Two
// birth dates a day apart, each against every day of years 1-9999, reach every
// 30/360 day count there is; dates outside those years take the general split.
TEST(PersonRetireAge, AgesRoundToFourPlacesOverEveryDayCount)
{
    const auto rounded = [](TDateTime aDOB, TDateTime aDate) {
        return std::round(CalculateAge(aDate, aDOB) * 10000.0) / 10000.0;
    };
    const TDateTime last = D(9999, 12, 31);
    for (const TDateTime dob : {D(1, 1, 1), D(1, 1, 2)}) {
        int wrong = 0;
        for (TDateTime date = dob; date <= last && wrong < 5; date += 1)
            if (TRetirePersonBase::CalcRetireAge(dob, date) != rounded(dob, date)) {
                ADD_FAILURE() << "born " << dob << ", at " << date << ": " << TRetirePersonBase::CalcRetireAge(dob, date)
                              << " instead of " << rounded(dob, date);
                ++wrong;
            }
    }
    // Either order of the dates, and a time of day, give the same age.
    EXPECT_EQ(TRetirePersonBase::CalcRetireAge(D(2025, 6, 30), D(1960, 3, 20)),
              TRetirePersonBase::CalcRetireAge(D(1960, 3, 20), D(2025, 6, 30)));
    EXPECT_EQ(TRetirePersonBase::CalcRetireAge(D(1960, 3, 20) + 0.75, D(2025, 6, 30) + 0.5),
              TRetirePersonBase::CalcRetireAge(D(1960, 3, 20), D(2025, 6, 30)));
    EXPECT_DOUBLE_EQ(TRetirePersonBase::CalcRetireAge(D(1960, 3, 20), D(2025, 9, 30)), 65.5278);
    const TDateTime beyond = last + 400;
    EXPECT_EQ(TRetirePersonBase::CalcRetireAge(D(9990, 1, 1), beyond), rounded(D(9990, 1, 1), beyond));
}

TEST_F(PersonFixture, LifeExpectancyEnds)
{
    person.SetRetireLifeExpectMethod(lemAge);
    struct Case { double ageData; TDateTime end; int months; };
    // 65.5278 + 20 lands on a month end; the offsets move the fractional
    // date around the 4th: up to the 4th it goes back a month.
    const Case cases[] = {
        {85.53, D(2045, 9, 30), 240},
        {90.53, D(2050, 9, 30), 300},
    };
    for (const Case& c : cases) {
        person.SetRetireLifeExpectAgeData(c.ageData);
        EXPECT_EQ(person.RetireLifeExpectDate(), c.end) << c.ageData;
        EXPECT_EQ(person.RetireMonths(), c.months) << c.ageData;
        EXPECT_NEAR(person.RetireLifeExpectAgeData(), c.ageData, 1e-9);
        EXPECT_TRUE(IsLastDayOfMonth(person.RetireLifeExpectDate()));
        EXPECT_NEAR(person.CurrentLifeExpect(),
                    person.RetireLifeExpectYears() + person.RetireAgeDbl() - person.CurrentAge(), 1e-9);
    }
}

TEST_F(PersonFixture, MovingTheLifeExpectancyEnd)
{
    // Table method: nothing moves.
    const TDateTime before = person.RetireLifeExpectDate();
    EXPECT_THROW(person.IncLifeExpectDate(), Exception);
    EXPECT_EQ(person.RetireLifeExpectDate(), before);

    person.SetRetireLifeExpectMethod(lemAge);
    person.SetRetireLifeExpectAgeData(85.53);
    person.IncLifeExpectDate();
    EXPECT_EQ(person.RetireLifeExpectDate(), D(2045, 10, 31));
    person.DecLifeExpectDate();
    person.DecLifeExpectDate();
    EXPECT_EQ(person.RetireLifeExpectDate(), D(2045, 8, 31));

    // Never past the month before the 120th birthday, in bounded steps.
    person.SetRetireLifeExpectAgeData(119.5);
    for (int i = 0; i < 24; ++i)
        person.IncLifeExpectDate();
    EXPECT_EQ(person.RetireLifeExpectDate(), D(2080, 2, 29));
}

TEST_F(PersonFixture, APercentileEndMovesOneMonthAndKeepsThePercent)
{
    // The shipped mortality table: the median survivor of 65.53 outlives 80.
    person.SetRetireLifeExpectMethod(lemPercentile);
    person.SetRetireLifeExpectProb(50);
    const TDateTime median = person.RetireLifeExpectDate();
    ASSERT_GT(median, D(2040, 12, 31));
    person.IncLifeExpectDate();
    EXPECT_EQ(person.RetireLifeExpectDate(), DateTime::EndOfTheMonth(DateTime::IncMonth(median, 1)));
    // A later end is outlived by fewer people, read as a percent.
    EXPECT_GT(person.RetireLifeExpectProb(), 50.0);
    EXPECT_LT(person.RetireLifeExpectProb(), 55.0);
    person.DecLifeExpectDate();
    person.DecLifeExpectDate();
    EXPECT_EQ(person.RetireLifeExpectDate(), PrevMonthLastDay(median));
    EXPECT_LT(person.RetireLifeExpectProb(), 50.0);
    EXPECT_GT(person.RetireLifeExpectProb(), 45.0);
}

TEST_F(PersonFixture, RaiseCheckNoIsClamped)
{
    person.SetPayPerYear(26);
    const std::pair<int, int> cases[] = {{30, 26}, {0, 1}, {13, 13}};
    for (auto [in, out] : cases) {
        person.SetRaiseCheckNo(in);
        EXPECT_EQ(person.RaiseCheckNo(), out) << in;
    }
    person.SetPayPerYear(0);
    EXPECT_EQ(person.PayPerYear(), 1);
}

TEST_F(PersonFixture, RaiseWaitUntilDate)
{
    person.SetRaiseMethod(prrmWaitUntilDate);
    person.SetRaiseStartDate(D(2027, 7, 1));
    struct Case { int checkNo; int year; bool allowed; };
    const Case cases[] = {
        {1, 2026, false}, {1, 2028, true}, {1, 2027, false}, {12, 2027, true}, {7, 2027, true}, {6, 2027, false},
    };
    for (const Case& c : cases) {
        person.SetRaiseCheckNo(c.checkNo);
        EXPECT_EQ(person.AllowRaiseForYear(c.year), c.allowed) << c.checkNo << " " << c.year;
    }
}

TEST_F(PersonFixture, PayAtAnyDate)
{
    person.SetPayrollIncome(Currency(1000));
    person.SetRaises(3);
    person.SetRaiseCheckNo(1);  // raised on the January 31 paycheck
    struct Case { TDateTime date; double pay; };
    const Case cases[] = {
        {D(2020, 6, 15), 1000.00},
        {D(2021, 1, 30), 1000.00},
        {D(2021, 1, 31), 1030.00},
        {D(2022, 6, 15), 1060.90},
        {D(2020, 1, 30), 970.87},
        {D(2019, 1, 31), 970.87},
        {D(2019, 1, 30), 942.59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(person.PaycheckIncomeForDate(c.date), Currency(c.pay)) << c.date;

    EXPECT_EQ(person.AnnualIncomeForYear(2021), Currency(12360));
    EXPECT_EQ(person.AnnualIncomeForYear(2026), Currency());
    // Retirement year: nine checks at the raised pay of 2025.
    const Currency p2025 = person.PaycheckIncomeForDate(D(2025, 2, 1));
    EXPECT_EQ(person.AnnualIncomeForYear(2025), p2025 * 9);
    EXPECT_EQ(person.MonthlyIncomeForDate(D(2019, 1, 1)), Currency(1000));

    person.SetRaiseMethod(prrmEveryOtherYear);
    EXPECT_FALSE(person.AllowRaiseForYear(2020));
    EXPECT_NE(person.AllowRaiseForYear(2021), person.AllowRaiseForYear(2022));
}

// The retirement year pays the checks dated through the retirement date,
// on the pay dates of the frequency in force when asked.
TEST_F(PersonFixture, TheRetirementYearCountsThePayDatesOfTheFrequencyInForce)
{
    person.SetPayrollIncome(Currency(1000));
    const std::pair<int, double> cases[] = {
        {12, 9000},  // January to September month ends
        {24, 18000}, // the 15th and the month end, January 15 to September 30
        {4, 3000},   // March, June and September
        {12, 9000},
    };
    for (auto [perYear, income] : cases) {
        person.SetPayPerYear(perYear);
        EXPECT_EQ(person.AnnualIncomeForYear(2025), Currency(income)) << perYear;
    }
    // A copy takes the frequency of its source with its pay dates.
    TRetirePersonBase copy{nullptr, csClient};
    person.SetPayPerYear(24);
    person.AssignTo(&copy);
    copy.SetPayrollIncome(Currency(1000));
    ASSERT_EQ(copy.AnnualIncomeForYear(2025), Currency(18000));
    person.SetPayPerYear(4);
    person.AssignTo(&copy);
    EXPECT_EQ(copy.AnnualIncomeForYear(2025), Currency(3000));
}

// Each check of the retirement year is paid at its own date: a raise due on
// the October check, after a September retirement, pays none of the nine.
TEST_F(PersonFixture, ARaiseDueAfterRetirementPaysNoneOfTheYearsChecks)
{
    person.SetPayrollIncome(Currency(1000));
    person.SetRaises(3);
    person.SetRaiseCheckNo(10);
    const Currency september = person.PaycheckIncomeForDate(D(2025, 9, 30));
    ASSERT_LT(september, person.PaycheckIncomeForDate(D(2025, 10, 31)));
    EXPECT_EQ(person.AnnualIncomeForYear(2025), september * 9);
    // Without pay there is nothing, raises or not.
    person.SetPayrollIncome(Currency());
    EXPECT_EQ(person.AnnualIncomeForYear(2025), Currency());
}

// The retirement year pays its checks through the retirement date at the
// year's pay, those from the raise check on at the raised pay, each raised
// check rounded to cents on its own. 1000 a check raised 3% a year, today
// June 15, 2020: a raise check before June pays 1125.51 at the start of 2025
// and 1159.28 from the raise check; a later one, raised in 2020 too, 1159.28
// and 1194.06.
TEST_F(PersonFixture, TheRetirementYearPaysEachCheckBeforeAndAfterItsRaise)
{
    person.SetPayrollIncome(Currency(1000));
    person.SetRaises(3);
    struct Case { int perYear; int retireMonth; int raiseCheck; double income; };
    const Case cases[] = {
        {12, 9, 4, 10332.21},   // 3 x 1125.51 + 6 x 1159.28
        {12, 9, 1, 10433.52},   // all nine raised
        {12, 9, 9, 10468.30},   // the last paid check is the raise check: 8 x 1159.28 + 1194.06
        {12, 12, 4, 13810.05},  // every check paid: 3 + 9, not 9 x 1125.51 x 1.03 rounded once
        {12, 12, 12, 13946.14}, // 11 x 1159.28 + 1194.06
        {24, 9, 5, 20731.96},   // 15th and month ends to September 30: 4 + 14
    };
    for (const Case& c : cases) {
        person.SetPayPerYear(c.perYear);
        person.SetRetireMonth(c.retireMonth);
        person.SetRaiseCheckNo(c.raiseCheck);
        ASSERT_EQ(person.RetireYear(), 2025);
        EXPECT_EQ(person.AnnualIncomeForYear(2025), Currency(c.income))
            << c.perYear << " a year, retiring in " << c.retireMonth << ", raised on check " << c.raiseCheck;
    }
}

// The checks left in a year from a date are those dated on or after it, on
// the pay dates of a year of its own length: February ends on the 29th in a
// leap year, and every later month end keeps its day.
TEST_F(PersonFixture, ThePayDatesOfAYearFollowItsLength)
{
    person.SetPayrollIncome(Currency(1000));
    const struct
    {
        int PerYear;
        TDateTime From;
        double Income;
    } cases[] = {
        {12, D(2024, 2, 29), 11000}, // February 29 to December 31
        {12, D(2024, 3, 31), 10000}, // March 31 to December 31
        {12, D(2023, 12, 31), 1000}, // December 31 only
        {24, D(2024, 2, 29), 21000}, // February 29, then the 15th and the month end of March to December
        {24, D(2023, 2, 28), 21000}, // the same in a common year, from February 28
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From);
        person.SetPayPerYear(c.PerYear);
        EXPECT_EQ(person.CalendarIncomeAfterDate(c.From), Currency(c.Income));
    }
}

TEST_F(PersonFixture, IncomeAtRetirementWithoutRaises)
{
    person.SetPayrollIncome(Currency(1000));
    person.SetPayPerYear(26);
    EXPECT_EQ(person.RetireAnnualIncome(), Currency(26000));
    EXPECT_EQ(person.RetireMonthlyProratedIncome(), Currency(2166.67));
    person.SetRetireCOLA(2);
    // Two full years after retirement.
    EXPECT_EQ(person.GetRetireMonthlyIncomeForDate(D(2027, 10, 31)), Currency(2254.20));
}

TEST_F(PersonFixture, MonthListFromRetirement)
{
    person.SetRetireLifeExpectMethod(lemAge);
    person.SetRetireLifeExpectAgeData(85.53);
    const TDatesAndAgesItems& items = person.RetireValues();
    ASSERT_EQ(items.Count(), 241);
    EXPECT_EQ(items.Items(0).Date, D(2025, 9, 30));
    EXPECT_EQ(items.Items(1).Date, D(2025, 10, 31));
    EXPECT_EQ(items.Items(1).Days, 31);
    EXPECT_EQ(items.Items(240).Date, person.RetireLifeExpectDate());
    EXPECT_NEAR(items.Items(1).Age, items.Items(0).Age + 31.0 / 365, 1e-12);
    EXPECT_FALSE(person.NeedsRecalc());
}

// Item 0 is the start itself, then the end of each following month, the
// start's own month end skipped; ages step by the days over the year's length.
TEST(PersonDatesAndAges, MonthEndsFromAMidMonthStart)
{
    struct Case { TDateTime start; std::vector<TDateTime> dates; std::vector<int> days; std::vector<double> perDay; };
    const Case cases[] = {
        // Over a leap February.
        {D(2027, 11, 15), {D(2027, 11, 15), D(2027, 12, 31), D(2028, 1, 31), D(2028, 2, 29), D(2028, 3, 31)},
         {0, 46, 31, 29, 31}, {0, 1.0 / 365, 1.0 / 366, 1.0 / 366, 1.0 / 366}},
        // Before day 0, where the plain-year stepping does not apply; 1900 is no leap year.
        {D(1899, 12, 15), {D(1899, 12, 15), D(1900, 1, 31), D(1900, 2, 28)}, {0, 47, 28}, {0, 1.0 / 365, 1.0 / 365}},
    };
    for (const Case& c : cases) {
        TDatesAndAgesItems items;
        items.SetStartDate(c.start + 0.75);
        items.SetStartAge(66);
        items.SetCount(static_cast<int>(c.dates.size()));
        items.Update();
        double age = 66;
        for (int i = 0; i < items.Count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            age += c.days[k] * c.perDay[k];
            EXPECT_EQ(items.Items(i).Date, c.dates[k]) << c.start << " item " << i;
            EXPECT_EQ(items.Items(i).Days, c.days[k]) << c.start << " item " << i;
            EXPECT_EQ(items.Items(i).LeapYear, c.perDay[k] == 1.0 / 366) << c.start << " item " << i;
            EXPECT_NEAR(items.Items(i).Age, age, 1e-12) << c.start << " item " << i;
        }
        EXPECT_FALSE(items.Dirty());
    }
}

// One list edited in turn holds, after each update, what a list made with the
// same settings holds: a new start age, a new start, fewer items and as many
// again, a copy's own edit.
TEST(PersonDatesAndAges, EditsInTurnMatchAListMadeWithThem)
{
    const auto expectFresh = [](TDatesAndAgesItems& aItems, const char* aStep, TDateTime aStart, double aAge,
                                int aCount) {
        aItems.Update();
        TDatesAndAgesItems fresh;
        fresh.SetStartDate(aStart);
        fresh.SetStartAge(aAge);
        fresh.SetCount(aCount);
        fresh.Update();
        ASSERT_EQ(aItems.Count(), fresh.Count()) << aStep;
        for (int i = 0; i < fresh.Count(); ++i) {
            EXPECT_EQ(aItems.Items(i).Date, fresh.Items(i).Date) << aStep << " item " << i;
            EXPECT_EQ(aItems.Items(i).Days, fresh.Items(i).Days) << aStep << " item " << i;
            EXPECT_EQ(aItems.Items(i).LeapYear, fresh.Items(i).LeapYear) << aStep << " item " << i;
            EXPECT_EQ(aItems.Items(i).Age, fresh.Items(i).Age) << aStep << " item " << i;
        }
    };
    TDatesAndAgesItems items;
    items.SetStartDate(D(2027, 11, 30));
    items.SetStartAge(66);
    items.SetCount(40);
    expectFresh(items, "made", D(2027, 11, 30), 66, 40);
    items.SetStartAge(66.0028);
    expectFresh(items, "a day older", D(2027, 11, 30), 66.0028, 40);
    items.SetStartDate(D(2028, 1, 31));
    expectFresh(items, "starting two months later", D(2028, 1, 31), 66.0028, 40);
    items.SetCount(10);
    items.Update();
    items.SetCount(40);
    items.SetStartAge(66.5);
    expectFresh(items, "ten items, then forty again", D(2028, 1, 31), 66.5, 40);
    // A copy of a list of another start, set back to its own start.
    TDatesAndAgesItems copy;
    copy.SetStartDate(D(2027, 11, 30));
    copy.SetCount(40);
    copy.Update();
    copy.Assign(items);
    copy.SetStartDate(D(2027, 11, 30));
    copy.SetStartAge(67);
    expectFresh(copy, "a copy set back to its own start", D(2027, 11, 30), 67, 40);
}

TEST(PersonSpouse, LinkedSpouseLifeExpectancyFromRetirement)
{
    Clock::TFixedClock clock(D(2020, 6, 15));
    struct Case { int spouseRetireAge; double years; };
    // The spouse is born the same day; 20.00 years from their own retirement.
    const Case cases[] = {{63, 18.0}, {67, 22.0}, {65, 20.0}};
    for (const Case& c : cases) {
        TRetirePersonBase client(nullptr, csClient), spouse(nullptr, csSpouse);
        for (TRetirePersonBase* p : {&client, &spouse}) {
            p->SetDOB(D(1960, 3, 20));
            p->SetRetireMonth(3);
            p->SetRetireLifeExpectMethod(lemAge);
        }
        client.SetRetireAgeInt(65);
        spouse.SetRetireAgeInt(c.spouseRetireAge);
        spouse.SetRetireLifeExpectAgeData(spouse.RetireAgeDbl() + 20);
        ASSERT_NEAR(spouse.RetireLifeExpectYears(), 20.0, 0.01);
        client.SetHasSpouse(true);
        client.SetSpouse(&spouse);
        EXPECT_NEAR(client.RetireSpouseLifeExpectYears(), c.years, 0.01) << c.spouseRetireAge;
        EXPECT_EQ(client.SpousesDOB(), spouse.DOB());
    }
}

TEST(PersonSpouse, UnknownSpouseAndNames)
{
    Clock::TFixedClock clock(D(2020, 6, 15));
    TRetirePersonBase p(nullptr, csSpouse);
    EXPECT_EQ(p.FirstName(), QStringLiteral("Spouse"));
    p.SetFirstName(QStringLiteral("  Ann "));
    EXPECT_EQ(p.FirstName(), QStringLiteral("Ann"));
    p.SetDOB(D(1960, 3, 20));
    p.SetRetireAgeInt(65);
    p.InvalidateSpouseDOB();
    EXPECT_FALSE(p.SpousesDOBValid());
    EXPECT_EQ(p.SpousesAge(), 0.0);
    EXPECT_EQ(p.SpousesLifeExpect(), 0.0);
    // Birth-date window is relative to today: a 19-year-old is outside it.
    EXPECT_FALSE(TRetirePersonBase::ValidSpouseDOB(D(2001, 1, 1)));
    EXPECT_TRUE(TRetirePersonBase::ValidSpouseDOB(D(1999, 1, 1)));
}

// A person without a date of birth (never given one, given none, or a day
// before 1900) is calculated as born on 1 January 1980, and the tables by
// birth year answer for 1980: RMDs from age 75 (born 1960 or later), a full
// retirement age of 67 (born 1960 or later).
TEST(PersonWithoutABirthDate, IsCalculatedAsBornOnTheFallbackDay)
{
    Clock::TFixedClock clock(D(2026, 1, 15));
    struct Case
    {
        const char* Name;
        std::function<void(TRetirePersonBase&)> Set;
    };
    const Case cases[] = {
        {"never set", [](TRetirePersonBase&) {}},
        {"no date", [](TRetirePersonBase& p) { p.SetDOB(0); }},
        {"a day before 1900", [](TRetirePersonBase& p) { p.SetDOB(-10); }},
        {"cleared", [](TRetirePersonBase& p) { p.SetDOB(D(1960, 3, 20)); p.SetDOB(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRetirePersonBase p(nullptr, csClient);
        p.SetRetireAgeInt(65);
        p.SetRetireMonth(1);
        c.Set(p);
        EXPECT_EQ(p.DOB(), D(1980, 1, 1));
        EXPECT_EQ(p.BirthYear(), 1980);
        EXPECT_EQ(p.BirthMonth(), 1);
        EXPECT_EQ(p.RMDYear(), 2055);
        EXPECT_DOUBLE_EQ(p.SSFRA(), 67.0);
        // 30/360 from 1980-01-01 to 2026-01-15: 46 years and 14 days.
        EXPECT_NEAR(p.CurrentAge(), 46.0389, 1e-4);
        EXPECT_EQ(p.RetireDate(), D(2045, 1, 31));
        bool reached = true;
        EXPECT_NO_THROW(reached = RMDAgeReached(p.BirthYear(), 74.5));
        EXPECT_FALSE(reached);
    }
}

// The other person of the analysis learns no date from a person without one:
// a spouse whose date nobody entered stays unknown to the client.
TEST(PersonWithoutABirthDate, TheOtherPersonLearnsNoDate)
{
    Clock::TFixedClock clock(D(2026, 1, 15));
    TRetireActMgr mgr;
    TRetirePersonBase client(&mgr, csClient), spouse(&mgr, csSpouse);
    spouse.SetDOB(D(1967, 2, 10));
    ASSERT_EQ(client.SpousesDOB(), D(1967, 2, 10));
    spouse.SetDOB(0);
    EXPECT_EQ(spouse.DOB(), D(1980, 1, 1));
    EXPECT_FALSE(client.SpousesDOBValid());
    EXPECT_EQ(client.SpousesAge(), 0.0);
}

// A date of birth that falls on the fallback day (the setup's default for a
// new person) is a date all the same: the other person learns it, whether the
// person was never given a date or had none before; cleared, it is forgotten.
TEST(PersonWithoutABirthDate, ADateOnTheFallbackDayIsToldToTheOtherPerson)
{
    Clock::TFixedClock clock(D(2026, 1, 15));
    struct Case
    {
        const char* Name;
        std::function<void(TRetirePersonBase&)> Before;
    };
    const Case cases[] = {
        {"never given a date", [](TRetirePersonBase&) {}},
        {"given no date", [](TRetirePersonBase& p) { p.SetDOB(0); }},
        {"given another date, then none", [](TRetirePersonBase& p) { p.SetDOB(D(1967, 2, 10)); p.SetDOB(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRetireActMgr mgr;
        TRetirePersonBase client(&mgr, csClient), spouse(&mgr, csSpouse);
        c.Before(spouse);
        ASSERT_FALSE(client.SpousesDOBValid());
        spouse.SetDOB(D(1980, 1, 1));
        EXPECT_EQ(client.SpousesDOB(), D(1980, 1, 1));
        EXPECT_TRUE(client.SpousesDOBValid());
        // 30/360 from 1980-01-01 to 2026-01-15: 46 years and 14 days.
        EXPECT_NEAR(client.SpousesAge(), 46.0389, 1e-4);
        spouse.SetDOB(0);
        EXPECT_FALSE(client.SpousesDOBValid());
    }
}

}  // namespace
