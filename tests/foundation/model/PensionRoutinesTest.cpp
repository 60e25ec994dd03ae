#include "foundation/model/PensionRoutines.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ROREquivalents, GrowthFactorsByDayCount)
{
    TROREquivalents rates;
    struct Case { double ror; int days; bool leap; double factor; };
    const Case cases[] = {
        {5.0, 365, false, 1.05},
        {5.0, 366, true, 1.05},
        {5.0, 1, false, std::pow(1.05, 1.0 / 365)},
        {5.0, 0, false, 1.0},
        {5.0, 730, false, 1.05 * 1.05},
        {5.0, 183, true, std::pow(1.05, 183.0 / 366)},
        {12.0, 31, false, std::pow(1.12, 31.0 / 365)},
        {-3.0, 365, false, 0.97},
        {0.0, 200, true, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rates.GetRates(c.ror, c.days, c.leap), c.factor, 1e-12) << c.ror << " " << c.days;

    const TROREquivalent& five = rates.GetRates(5.0);
    EXPECT_NEAR(five.Daily()[0], std::pow(1.05, 1.0 / 365), 1e-15);
    EXPECT_NEAR(five.Monthly().At(2, true), std::pow(1.05, 2.0 / 366), 1e-15);
}

TEST(ROREquivalents, RatesWithinTheToleranceShareOneItem)
{
    TROREquivalents rates;
    const TROREquivalent& a = rates.GetRates(5.0);
    EXPECT_EQ(&rates.GetRates(5.00005), &a);
    EXPECT_EQ(&rates.Add(4.99991), &a);
    EXPECT_EQ(rates.Count(), 1);
    EXPECT_NE(&rates.GetRates(5.001), &a);
    EXPECT_EQ(rates.Count(), 2);
    EXPECT_DOUBLE_EQ(rates.Items(1).ROR(), 5.001);
}

TEST(RetireActOffsets, OneOffsetPerAccount)
{
    TRetireBaseAct a, b;
    TRetireActOffsets offsets;
    EXPECT_EQ(offsets.OffsetByAct(&a), 0.0);
    offsets.AddByAct(&a, 1.5);
    offsets.AddByAct(&b, -2.0);
    EXPECT_EQ(offsets.AddByAct(&a, 3.0).Act(), &a);
    EXPECT_EQ(offsets.Count(), 2);
    EXPECT_EQ(offsets.OffsetByAct(&a), 3.0);
    EXPECT_EQ(offsets.OffsetByAct(&b), -2.0);
}

TEST(PensionRoutines, FullRetirementAgeByBirthYear)
{
    struct Case { int birthYear, years, months; };
    const Case cases[] = {
        {1930, 65, 0}, {1937, 65, 0}, {1938, 65, 2}, {1940, 65, 6}, {1942, 65, 10}, {1943, 66, 0},
        {1954, 66, 0}, {1955, 66, 2}, {1957, 66, 6}, {1959, 66, 10}, {1960, 67, 0}, {1990, 67, 0},
    };
    for (const Case& c : cases) {
        int years = -1, months = -1;
        GetFullRetirementAge(c.birthYear, years, months);
        EXPECT_EQ(years, c.years) << c.birthYear;
        EXPECT_EQ(months, c.months) << c.birthYear;
    }
}

TEST(PensionRoutines, RaiseOffsetYearAndDistributionRange)
{
    Clock::TFixedClock clock(DateTime::EncodeDateTime(2025, 6, 15, 10, 30, 0));
    struct Case { TPreRetireRaiseMethod method; bool hadRaise; int year; };
    const Case cases[] = {
        {prrmEveryOtherYear, true, 2027}, {prrmEveryOtherYear, false, 2026}, {prrmEveryThirdYear, true, 2028},
        {prrmEveryThirdYear, false, 2027}, {prrmEveryYear, false, 0},        {prrmWaitUntilDate, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRaiseOffsetYear(c.method, c.hadRaise), c.year) << c.method << c.hadRaise;

    TDateTime minDate = 0, maxDate = 0;
    GetRestrictDistDateRange(2030, minDate, maxDate);
    EXPECT_EQ(minDate, DateTime::EncodeDate(2025, 6, 15));
    EXPECT_EQ(maxDate, DateTime::EncodeDate(2080, 12, 31));
}

TEST(PensionRoutines, AnnualIncreaseMethodSets)
{
    EXPECT_EQ(GetAnnualIncMethodCount({}), 0);
    EXPECT_EQ(GetAnnualIncMethodCount({sadimIncContribValue, sadimCustomize}), 2);
    EXPECT_EQ(GetAnnualIncMethodFromSet({}), sadimNone);
    EXPECT_EQ(GetAnnualIncMethodFromSet({sadimCustomize, sadimIncContribPercent}), sadimIncContribPercent);
    struct Case { int id; TSavingsActDepIncMethod method; };
    const Case cases[] = {{0, sadimNone}, {2, sadimIncContribPercent}, {3, sadimCustomize}, {7, sadimNone},
                          {-1, sadimNone}};
    for (const Case& c : cases)
        EXPECT_EQ(GetAnnualIncMethodsFromID(c.id), TSavingsActDepIncMethodSet{c.method}) << c.id;
}

TEST(PensionRoutines, ConstantTables)
{
    EXPECT_EQ(DBOptionCalcProcs[dboscNone].ProcName, QString());
    EXPECT_EQ(DBOptionCalcProcs[dboscCalcMinDist].ProcName, QStringLiteral("CalcMinActDist"));
    EXPECT_EQ(DBOptionCalcProcs[dboscLastRequest].SortOrder, 1200);
    EXPECT_EQ(DBOptionCalcProcs[dboscLastParticipantRequest].VariName(1), QStringLiteral("aCurrDist"));
    EXPECT_TRUE(DBOptionCalcProcs[dboscLastRequest].ProcText().startsWith(QStringLiteral("var\r  aTotalDist;\r")));
    EXPECT_EQ(CustomPensionCalcFunction[cpcCalcEarliestSeparation], QStringLiteral("Calcualte"));
    EXPECT_EQ(CustomPensionCalcFunction[cpcInitPensionAct], QStringLiteral("InitializeAccount"));
    EXPECT_EQ(CustomPensionCalcVariables[cpcOverrideCrediting], QStringLiteral("aMonthsAdj"));
    EXPECT_EQ(RetireSolutionChartTitle[cvLumpSum], QStringLiteral("Additional Lump Sum Needed at Various Times"));
    EXPECT_EQ(RetireSolutionChartTitle[cvSS].section(QLatin1Char('\n'), 0, 0), QStringLiteral("<SavingsFreq> Required"));
    EXPECT_TRUE(RetireSolutionExplanation[cvRetireIncomeNeeded].contains(QStringLiteral("\"General Information\"")));
    EXPECT_TRUE(RetireSolutionExplanation[cvDCAccumROR].contains(QStringLiteral("%Person<\u2019s>%")));
    EXPECT_EQ(OrdinalWords[0], QStringLiteral("first"));
    EXPECT_EQ(OrdinalWords[20], QStringLiteral("twenty-first"));
    EXPECT_EQ(OrdinalWords[51], QStringLiteral("fifty-second"));
    EXPECT_EQ(NumberWords[0], QStringLiteral("one"));
    EXPECT_EQ(NumberWords[20], QStringLiteral("twenty one"));
    EXPECT_EQ(NumberWords[89], QStringLiteral("ninty"));
    EXPECT_EQ(NumberWords[98], QStringLiteral("ninty nine"));
    EXPECT_EQ(NumberWords[99], QStringLiteral("one hundred"));
    EXPECT_EQ(DefaultDisclaimerReportID[1], QStringLiteral("1393"));
    EXPECT_EQ(BoolFlagText[true], QStringLiteral("T"));
    EXPECT_EQ(NoYesText[false], QStringLiteral("No"));
    EXPECT_EQ(FarFutureDate(), DateTime::EncodeDate(2050, 12, 31));
}
