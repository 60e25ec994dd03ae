#include "model/tax/rmd/RMDCalc.h"

#include "foundation/routines/DateRoutines.h"
#include "model/tax/rmd/LifeTables.h"
#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RMDStartAge, FollowsTheDateOfBirth)
{
    struct TCase
    {
        int BirthYear;
        double Age;
        bool Reached;
    };
    const TCase cases[] = {
        {1948, 70.5, true},  {1948, 70.4, false},
        {1949, 70.6, true},  // a fraction above one half: born in the first half, 70.5
        {1949, 71.4, false}, // born in the second half: 72
        {1949, 72.2, true},  {1950, 72.0, true},  {1950, 71.9, false},
        {1951, 72.9, false}, {1951, 73.0, true},  {1959, 72.9, false},
        {1959, 73.0, true},  {1960, 74.9, false}, {1960, 75.0, true},
        // Far below and above every start age.
        {1985, 40.0, false}, {1940, 95.0, true},  {1960, 90.0, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RMDAgeReached(c.BirthYear, c.Age), c.Reached) << c.BirthYear << " at " << c.Age;

    // A birth year outside the calendar is an error at any age.
    EXPECT_ANY_THROW(RMDAgeReached(0, 90.0));
    EXPECT_ANY_THROW(RMDAgeReached(0, 30.0));

    EXPECT_DOUBLE_EQ(RMDStartAge(1948), 70.5);
    EXPECT_DOUBLE_EQ(RMDStartAge(1949), 72);
    EXPECT_DOUBLE_EQ(RMDStartAge(1950), 72);
    EXPECT_DOUBLE_EQ(RMDStartAge(1951), 73);
    EXPECT_DOUBLE_EQ(RMDStartAge(1959), 73);
    EXPECT_DOUBLE_EQ(RMDStartAge(1960), 75);
}

TEST(RMDStartAge, SplitYearFromRealEndOfYearAges)
{
    // Born 30 June 1949 reaches 70.5 in 2019; born 1 July 1949 waits for 72, in 2021.
    const TDateTime june30 = DateTime::EncodeDate(1949, 6, 30);
    const TDateTime july1 = DateTime::EncodeDate(1949, 7, 1);
    EXPECT_TRUE(RMDAgeReached(1949, YearsToYear(2019, june30)));
    EXPECT_FALSE(RMDAgeReached(1949, YearsToYear(2018, june30)));
    EXPECT_FALSE(RMDAgeReached(1949, YearsToYear(2020, july1)));
    EXPECT_TRUE(RMDAgeReached(1949, YearsToYear(2021, july1)));
}

struct TDivisorCase
{
    int BirthYear;
    double Age;
    bool AlwaysDistribute;
    double Divisor;
    const char* Error;
    const char* RMD; // of 100,000
};

TEST(RMDCalc, UniformDivisorAndAgeRules)
{
    const TDivisorCase cases[] = {
        {1948, 72, false, 27.4, "", "3649.64"},
        {1951, 72, false, 0, "Age (72.00) does not require distribution", "0"},
        {1960, 75, false, 24.6, "", "4065.04"},
        {1905, 121, false, 2.0, "", "50000"},
        {1975, 50, true, 48.3, "", "2070.39"}, // below the required age the planning extension
        {2015, 9.5, true, 0, "Age (9.50) below table range", "0"},
    };
    for (const TDivisorCase& c : cases) {
        SCOPED_TRACE(c.Age);
        TRMDCalcClass calc;
        calc.SetBirthYear(static_cast<std::uint16_t>(c.BirthYear));
        calc.SetAge(c.Age);
        calc.SetAlwaysDistribute(c.AlwaysDistribute);
        calc.SetAccountValue(Currency(100000));
        EXPECT_DOUBLE_EQ(calc.IRSTableFactor(), c.Divisor);
        EXPECT_EQ(calc.ErrorMsg(), QString::fromLatin1(c.Error));
        EXPECT_EQ(calc.MinimumDistribution(), Money(c.RMD));
        // A calculation that ends with a message is tried again on the next read.
        EXPECT_EQ(calc.Dirty(), calc.Error());
    }
}

TEST(RMDCalc, Pre1987BalanceOf403bLeftOutUntil75)
{
    TRMDCalcClass calc;
    calc.SetBirthYear(1948);
    calc.SetIs403bAct(true);
    calc.SetAccountValue(Currency(100000));
    calc.SetDec311986Balance(Currency(30000));
    calc.SetAge(74);
    EXPECT_EQ(calc.MinimumDistribution(), Money("2745.10")); // 70,000 / 25.5
    calc.SetAge(75);
    EXPECT_EQ(calc.MinimumDistribution(), Money("4065.04")); // 100,000 / 24.6
}

TEST(RMDCalc, NonSpouseBeneficiaryReadsSingleLifeWithoutAgeTest)
{
    TRMDCalcClass calc;
    calc.SetIsBene(true);
    calc.SetBirthYear(1976);
    calc.SetAge(50);
    calc.SetAccountValue(Currency(36200));
    EXPECT_DOUBLE_EQ(calc.IRSTableFactor(), 36.2);
    EXPECT_EQ(calc.MinimumDistribution(), Currency(1000));
}

TEST(RMDCalc, SettersChangeOnlyBeyondTheirTolerance)
{
    TRMDCalcClass calc;
    calc.SetBirthYear(1948);
    calc.SetAge(72);
    calc.SetAccountValue(Currency(27400));
    EXPECT_EQ(calc.MinimumDistribution(), Currency(1000));
    calc.SetAccountValue(Money("27400.005"));
    calc.SetAge(72.00005);
    EXPECT_FALSE(calc.Dirty());
    calc.SetAccountValue(Money("27400.01"));
    EXPECT_TRUE(calc.Dirty());

    TRMDCalcClass copy;
    copy.Assign(calc);
    EXPECT_TRUE(copy.Dirty());
    EXPECT_EQ(copy.AccountValue(), Money("27400.01"));
    EXPECT_EQ(copy.MinimumDistribution(), calc.MinimumDistribution());
}

// A sole spouse beneficiary more than ten years younger gets the longer joint
// divisor, and with it a smaller distribution; at ten years or less the two
// tables agree or the uniform one applies.
TEST(RMDCalc, YoungerSpouseReadsTheJointTable)
{
    struct TCase
    {
        double Age;
        double SpouseAge;
        bool Spouse;
        double Divisor;
        const char* RMD; // of 100,000
    };
    const TCase cases[] = {
        {75, 64, true, 25.3, "3952.57"},   // the joint table at (75, 64)
        {75.6, 64.9, true, 25.3, "3952.57"}, // whole ages
        {75, 65, true, 24.6, "4065.04"},   // exactly ten years: the uniform divisor
        {75, 74.9, true, 24.6, "4065.04"},
        {80, 50, true, 36.5, "2739.73"},   // (80, 50)
        {75, 64, false, 24.6, "4065.04"},  // a beneficiary who is not the spouse
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.SpouseAge);
        TRMDCalcClass calc;
        calc.SetBirthYear(1950);
        calc.SetAge(c.Age);
        calc.SetHasBene(true);
        calc.SetBeneIsSpouse(c.Spouse);
        calc.SetBenesEOYAge(c.SpouseAge);
        calc.SetAccountValue(Currency(100000));
        EXPECT_DOUBLE_EQ(calc.IRSTableFactor(), c.Divisor);
        EXPECT_EQ(calc.MinimumDistribution(), Money(c.RMD));
        EXPECT_TRUE(calc.ErrorMsg().isEmpty());
        EXPECT_TRUE(calc.WarningMsg().isEmpty());
    }
}

// Tables read from texts without the joint table: a much younger spouse gets
// the uniform divisor, which asks for more, and a warning says why.
TEST(RMDCalc, YoungerSpouseWithoutJointTable)
{
    const TLifeTables tables = TLifeTables::FromText(
        "age,distribution_period\n74,25.5\n75,24.6\n", "age,life_expectancy\n0,80.0\n",
        "owner_age,beneficiary_age,distribution_period\n",
        "born_on_or_after,born_on_or_before,applicable_age\n,1950-12-31,72\n1951-01-01,,73\n", "age,q_unisex\n");
    struct TCase
    {
        double SpouseAge;
        bool Warned;
    };
    for (const TCase c : {TCase{64, true}, TCase{65, false}, TCase{74.9, false}}) {
        SCOPED_TRACE(c.SpouseAge);
        TRMDCalcClass calc(tables);
        calc.SetBirthYear(1950);
        calc.SetAge(75);
        calc.SetHasBene(true);
        calc.SetBeneIsSpouse(true);
        calc.SetBenesEOYAge(c.SpouseAge);
        calc.SetAccountValue(Currency(100000));
        EXPECT_DOUBLE_EQ(calc.IRSTableFactor(), 24.6);
        EXPECT_TRUE(calc.ErrorMsg().isEmpty());
        EXPECT_EQ(calc.WarningMsg().isEmpty(), !c.Warned);
    }
}

// Test figures, not the published table: a small joint table over owner ages
// 74 to 76 and spouse ages 60 to 62, and a uniform table from 70.
TLifeTables JointFixture()
{
    QByteArray joint = "owner_age,beneficiary_age,distribution_period,sources\n";
    for (int owner = 74; owner <= 76; ++owner)
        for (int bene = 60; bene <= 62; ++bene)
            joint += QByteArray::number(owner) + ',' + QByteArray::number(bene) + ','
                     + QByteArray::number(40 + (bene - 60) - (owner - 74) * 0.5) + ",test\n";
    return TLifeTables::FromText(
        "age,distribution_period\n70,30.0\n71,29.0\n72,28.0\n73,27.0\n74,26.0\n75,25.0\n76,24.0\n",
        "age,life_expectancy\n0,80.0\n1,79.0\n", joint,
        "born_on_or_after,born_on_or_before,applicable_age\n,1950-12-31,72\n1951-01-01,,73\n",
        "age,q_unisex\n");
}

TEST(RMDCalc, JointPathForSpouseMoreThanTenYearsYounger)
{
    const TLifeTables tables = JointFixture();
    struct TCase
    {
        int BirthYear;
        double Age;
        double SpouseAge;
        double Divisor;
        const char* Error;
    };
    const TCase cases[] = {
        {1950, 75, 61, 40.5, ""},          // joint (75, 61)
        {1950, 75.4, 61.9, 40.5, ""},      // whole ages
        {1950, 72, 62, 28.0, ""},          // exactly 10 years: uniform
        // Nothing is due before the required beginning age, joint or not.
        {1950, 71, 60, 0, "Age (71.00) does not require distribution"},
        {1950, 75, 59, 0, "Beneficiary's Age below table range. [Age: 59]"},
        {1950, 73, 61, 0, "Clients's Age below table range. [Age: 73]"},
        {1950, 80, 62, 41.0, ""},          // owner above the table reads its last row
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Age);
        TRMDCalcClass calc(tables);
        calc.SetBirthYear(static_cast<std::uint16_t>(c.BirthYear));
        calc.SetAge(c.Age);
        calc.SetHasBene(true);
        calc.SetBeneIsSpouse(true);
        calc.SetBenesEOYAge(c.SpouseAge);
        EXPECT_DOUBLE_EQ(calc.IRSTableFactor(), c.Divisor);
        EXPECT_EQ(calc.ErrorMsg(), QString::fromLatin1(c.Error));
        EXPECT_TRUE(calc.WarningMsg().isEmpty());
    }
}

TEST(RMDCalc, QuickCalcRMD)
{
    EXPECT_EQ(TRMDCalcClass::QuickCalcRMD(1948, 72, Currency(100000)), Money("3649.64"));
    EXPECT_EQ(TRMDCalcClass::QuickCalcRMD(1951, 72, Currency(100000)), Currency());
    EXPECT_EQ(TRMDCalcClass::QuickCalcRMD(1951, 73, Currency(26500)), Currency(1000));
}

TEST(RMDCalc, InheritedAccounts)
{
    struct TCase
    {
        int InheritedYear;
        int CurrentYear;
        double Factor;
        const char* RMD; // of 10,000
    };
    // A beneficiary born 1965 is 50 in the year after inheriting in 2014.
    const TCase cases[] = {
        {2014, 2015, 36.2, "276.24"}, {2014, 2016, 35.2, "284.09"}, {2014, 2017, 34.2, "292.40"},
        {2014, 2049, 2.2, "4545.45"}, {2014, 2050, 1.2, "8333.33"}, {2014, 2051, 1.0, "10000"},
        // Inherited in 2021: the deadline is the end of 2031, the tenth year after.
        {2021, 2021, 0, "0"},         {2021, 2030, 0, "0"},         {2021, 2031, 1, "10000"},
        {2021, 2032, 1, "10000"},     {2020, 2029, 0, "0"},         {2020, 2030, 1, "10000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CurrentYear);
        double factor = -5;
        EXPECT_EQ(TRMDCalcClass::QuickCalcInheritedRMD(1965, c.InheritedYear, c.CurrentYear, Currency(10000), factor),
                  Money(c.RMD));
        EXPECT_NEAR(factor, c.Factor, 1e-9);
    }
}

} // namespace
