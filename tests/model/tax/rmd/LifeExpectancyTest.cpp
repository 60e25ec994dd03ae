#include "model/tax/rmd/LifeExpectancy.h"

#include "model/tax/rmd/LifeTables.h"
#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LifeExpectancy, AgeMethods)
{
    struct TCase
    {
        TAgeMethod Method;
        double Age;
        double Years;
    };
    const TCase cases[] = {
        {amTruncateAge, 72.6, 17.2},  {amRoundAge, 72.6, 16.4},  {amInterpolateAge, 72.6, 16.72},
        {amRoundAge, 72.5, 17.2},     {amRoundAge, 73.5, 15.6}, // halves to even
        {amTruncateAge, -1, 84.6},    {amInterpolateAge, -0.5, 84.6},
        {amTruncateAge, 125, 1.0},    {amInterpolateAge, 120.5, 1.0},
        {amTruncateAge, 73, 16.4},    {amRoundAge, 73, 16.4},   {amInterpolateAge, 73, 16.4},
    };
    TLifeExpectancyValues values;
    for (const TCase& c : cases) {
        values.SetAgeMethod(c.Method);
        EXPECT_DOUBLE_EQ(values.GetLifeExpectancy(c.Age, gtNeutral), c.Years) << EnumName(c.Method).toStdString() << " " << c.Age;
        EXPECT_EQ(values.GetLifeExpectancy(c.Age, gtFemale), values.GetLifeExpectancy(c.Age, gtMale));
    }
}

TEST(LifeExpectancy, YearsByMethod)
{
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::CalcLifeExpectYears(lemIRSTables, 73, 0, 0, 0), 16.4);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::CalcLifeExpectYears(lemIRSTablesPlusYears, 73, 0, 5, 0), 21.4);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::CalcLifeExpectYears(lemAge, 70, 65, 0, 0), 0);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::CalcLifeExpectYears(lemAge, 70, 92.5, 0, 0), 22.5);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::CalcLifeExpectAge(lemIRSTables, 73, 0, 0, 0), 89.4);
    try {
        TLifeExpectancyValues::CalcLifeExpectYears(static_cast<TLifeExpectMethod>(9), 70, 0, 0, 0);
        ADD_FAILURE();
    } catch (const EArgumentError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("undefined life expectancy method: 9"));
    }
}

TEST(LifeExpectancy, ShippedMortalityTable)
{
    ASSERT_TRUE(TLifeExpectancyValues::HasMortalityTable());
    // Within one year of age: q(70) x 0.5.
    EXPECT_NEAR(TLifeExpectancyValues::GetProbabilityOfLifeExpect(70.2, 70.7), 0.0106855, 1e-12);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::GetProbabilityOfLifeExpect(70, 70), 1);
    // Two whole years from 65: 1 - (1 - q(65)) (1 - q(66)).
    EXPECT_NEAR(TLifeExpectancyValues::GetProbabilityOfLifeExpect(65, 67), 1 - (1 - 0.0137105) * (1 - 0.014928),
                1e-12);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::GetLifeExpectAgeOnProbability(130, 0.5), 130);

    // The median age of death at 65 lies in the eighties, and a percentile setting
    // plans for the years up to it.
    const double median = TLifeExpectancyValues::GetLifeExpectAgeOnProbability(65, 0.5);
    EXPECT_GT(median, 80);
    EXPECT_LT(median, 90);
    EXPECT_NEAR(TLifeExpectancyValues::GetProbabilityOfLifeExpect(65, median), 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::CalcLifeExpectYears(lemPercentile, 65, 0, 0, 50), median - 65);
    EXPECT_GT(TLifeExpectancyValues::CalcLifeExpectAge(lemPercentile, 65, 0, 0, 90), median);
}

TEST(LifeExpectancy, MissingMortalityTableIsReported)
{
    const TLifeTables tables = TLifeTables::FromText("age,distribution_period\n72,27.4\n", "age,life_expectancy\n0,80.0\n",
                                                     "owner_age,beneficiary_age,distribution_period\n",
                                                     "born_on_or_after,born_on_or_before,applicable_age\n,,73\n",
                                                     "age,q_unisex,sources\n");
    EXPECT_THROW(TLifeExpectancyValues::GetLifeExpectAgeOnProbability(tables, 70, 0.5), ELifeTableMissing);
    EXPECT_THROW(TLifeExpectancyValues::GetProbabilityOfLifeExpect(tables, 70, 80), ELifeTableMissing);
}

// Test figures: every age dies at 10 % a year, so survival over k whole years is 0.9^k.
TLifeTables FlatMortality()
{
    QByteArray mortality = "age,q_unisex,sources\n";
    for (int age = 0; age < 120; ++age)
        mortality += QByteArray::number(age) + ",0.1,test\n";
    return TLifeTables::FromText("age,distribution_period\n72,27.4\n", "age,life_expectancy\n0,80.0\n",
                                 "owner_age,beneficiary_age,distribution_period\n",
                                 "born_on_or_after,born_on_or_before,applicable_age\n,,73\n", mortality);
}

TEST(LifeExpectancy, ProbabilityOfDyingBeforeAnAge)
{
    const TLifeTables tables = FlatMortality();
    struct TCase
    {
        double Current, LifeExpect, Probability;
    };
    const TCase cases[] = {
        {70, 70, 1},             {75, 70, 1},
        {70.2, 70.7, 0.05},      // within one year of age: q(70) x 0.5
        {70, 72, 1 - 0.81},      {70.5, 72, 1 - 0.95 * 0.9},
        {70, 72.5, 1 - 0.81 * 0.95},
        {118, 135, 1},           // the straight-line step beyond the table never exceeds certainty
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(TLifeExpectancyValues::GetProbabilityOfLifeExpect(tables, c.Current, c.LifeExpect),
                    c.Probability, 1e-12)
            << c.Current << " to " << c.LifeExpect;
}

TEST(LifeExpectancy, AgeOnProbabilityInvertsProbability)
{
    const TLifeTables tables = FlatMortality();
    // 25 % gone between 72 (survival 0.81) and 73 (0.729): 73 - 0.021 / 0.081.
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::GetLifeExpectAgeOnProbability(tables, 70, 0.25), 72.7407);
    EXPECT_DOUBLE_EQ(TLifeExpectancyValues::GetLifeExpectAgeOnProbability(tables, 130, 0.5), 130);
    for (const double current : {40.0, 65.3, 88.9})
        for (const double share : {0.05, 0.5, 0.95}) {
            const double age = TLifeExpectancyValues::GetLifeExpectAgeOnProbability(tables, current, share);
            EXPECT_NEAR(TLifeExpectancyValues::GetProbabilityOfLifeExpect(tables, current, age), share, 1e-4)
                << current << " " << share;
        }
}

TEST(LifeTables, ShippedTables)
{
    const TLifeTables& t = LifeTables();
    EXPECT_EQ(t.UniformLifetime.FirstAge(), 10);
    EXPECT_EQ(t.UniformLifetime.LastAge(), 120);
    EXPECT_DOUBLE_EQ(t.UniformLifetime.At(10), 86.3);
    EXPECT_DOUBLE_EQ(t.UniformLifetime.At(50), 48.3);
    EXPECT_DOUBLE_EQ(t.UniformLifetime.At(71), 28.4);
    EXPECT_DOUBLE_EQ(t.UniformLifetime.At(72), 27.4);
    EXPECT_DOUBLE_EQ(t.UniformLifetime.At(120), 2.0);
    EXPECT_EQ(t.SingleLife.FirstAge(), 0);
    EXPECT_EQ(t.SingleLife.LastAge(), 120);
    EXPECT_DOUBLE_EQ(t.SingleLife.At(0), 84.6);
    EXPECT_DOUBLE_EQ(t.SingleLife.At(72), 17.2);

    const TJointLifeTable& joint = t.JointLastSurvivor;
    ASSERT_FALSE(joint.IsEmpty());
    EXPECT_EQ(joint.FirstOwnerAge(), 0);
    EXPECT_EQ(joint.FirstBeneAge(), 0);
    EXPECT_DOUBLE_EQ(joint.At(0, 0), 91.9);
    EXPECT_DOUBLE_EQ(joint.At(75, 64), 25.3);
    EXPECT_DOUBLE_EQ(joint.At(90, 76), 14.7);
    EXPECT_DOUBLE_EQ(joint.At(130, 125), joint.At(120, 120));
    for (int owner = 72; owner <= 120; ++owner) // a ten-year gap is the uniform divisor
        EXPECT_DOUBLE_EQ(joint.At(owner, owner - 10), t.UniformLifetime.At(owner)) << owner;
    for (int bene = 0; bene <= 120; ++bene) // the oldest owner leaves the spouse's single life
        EXPECT_DOUBLE_EQ(joint.At(120, bene), t.SingleLife.At(bene)) << bene;

    EXPECT_EQ(t.Mortality.FirstAge(), 0);
    EXPECT_EQ(t.Mortality.LastAge(), 119);
    EXPECT_DOUBLE_EQ(t.Mortality.At(0), 0.0067375);
    EXPECT_DOUBLE_EQ(t.Mortality.At(119), 0.913855);
    for (int age = 30; age < 119; ++age) // past early adulthood death grows likelier every year
        EXPECT_LT(t.Mortality.At(age), t.Mortality.At(age + 1)) << age;
    EXPECT_EQ(t.StartAges.Ranges().size(), 4u);
}

TEST(LifeTables, MalformedTextsAreRefused)
{
    const QByteArray uniform = "age,distribution_period\n72,27.4\n73,26.5\n";
    const QByteArray single = "age,life_expectancy\n0,84.6\n";
    const QByteArray joint = "owner_age,beneficiary_age,distribution_period\n";
    const QByteArray starts = "born_on_or_after,born_on_or_before,applicable_age\n,1950-12-31,72\n1951-01-01,,73\n";
    const QByteArray mortality = "age,q_unisex\n";
    struct TCase
    {
        const char* What;
        QByteArray Uniform, Single, Joint, Starts, Mortality;
        const char* Message;
    };
    const TCase cases[] = {
        {"age gap", "age,distribution_period\n72,27.4\n74,25.5\n", single, joint, starts, mortality,
         "the age 74 does not follow 72"},
        {"not a number", "age,distribution_period\n72,2e1\n", single, joint, starts, mortality, "is not a number"},
        {"negative", "age,distribution_period\n72,-1\n", single, joint, starts, mortality, "is not a number"},
        {"width", "age,distribution_period\n72,27.4,x\n", single, joint, starts, mortality, "3 fields where"},
        {"quote", "age,distribution_period\n\"72,27.4\n", single, joint, starts, mortality, "not closed"},
        {"no rows", "age,distribution_period\n", single, joint, starts, mortality, "holds no ages"},
        {"no column", uniform, "age,years\n0,84.6\n", joint, starts, mortality, "\"life_expectancy\" is missing"},
        {"start gap", uniform, single, joint,
         "born_on_or_after,born_on_or_before,applicable_age\n,1950-12-31,72\n1951-01-02,,73\n", mortality,
         "does not start the day after"},
        {"start closed", uniform, single, joint,
         "born_on_or_after,born_on_or_before,applicable_age\n,1950-12-31,72\n", mortality, "must be open"},
        {"bad date", uniform, single, joint,
         "born_on_or_after,born_on_or_before,applicable_age\n,1950-02-30,72\n1950-03-01,,73\n", mortality,
         "is not a date"},
        {"joint gap", uniform, single,
         "owner_age,beneficiary_age,distribution_period\n70,60,30\n70,61,31\n71,60,29\n", starts, mortality,
         "the table has gaps"},
        {"joint twice", uniform, single,
         "owner_age,beneficiary_age,distribution_period\n70,60,30\n70,60,31\n", starts, mortality, "appear twice"},
        {"mortality start", uniform, single, joint, starts, "age,q_unisex\n1,0.1\n",
         "must start at 0"},
        {"probability", uniform, single, joint, starts, "age,q_unisex\n0,1.5\n", "is not a number"},
        {"too large", QByteArray(2 << 20, '#'), single, joint, starts, mortality, "too large"},
    };
    for (const TCase& c : cases) {
        try {
            TLifeTables::FromText(c.Uniform, c.Single, c.Joint, c.Starts, c.Mortality);
            ADD_FAILURE() << c.What;
        } catch (const ETaxDataError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Message))) << c.What << ": " << e.what();
        }
    }
}

} // namespace
