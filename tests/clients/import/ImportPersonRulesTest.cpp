#include "clients/import/writer/ImportPersonRules.h"

#include "foundation/types/DateTime.h"

#include <gtest/gtest.h>

TEST(ImportPersonRulesTest, TSPContributionTextsReadAsPercentDollarsOrNeither)
{
    const TImportNumberFormat us;
    const struct {
        const char* Text;
        TTSPContribKind Kind;
        double Value;
    } cases[] = {
        {"5", TTSPContribKind::Percent, 5},         {"50", TTSPContribKind::Dollar, 50},
        {"22", TTSPContribKind::Unrecognised, 0},   {"$1,200.00", TTSPContribKind::Dollar, 1200},
        {"7.5%", TTSPContribKind::Percent, 7.5},    {"abc%", TTSPContribKind::Percent, 0},
        {"", TTSPContribKind::Unrecognised, 0},     {"25", TTSPContribKind::Dollar, 25},
        {"19.99", TTSPContribKind::Percent, 19.99}, {"twenty", TTSPContribKind::Unrecognised, 0},
    };
    for (const auto& c : cases) {
        const TTSPContrib t = ParseTSPContribution(QString::fromLatin1(c.Text), us);
        EXPECT_EQ(t.Kind, c.Kind) << c.Text;
        EXPECT_DOUBLE_EQ(t.Value, c.Value) << c.Text;
    }
    // Separators and symbol of a European census.
    const TImportNumberFormat eu{QLatin1Char(','), QLatin1Char('.'), QStringLiteral("EUR")};
    EXPECT_DOUBLE_EQ(ParseTSPContribution("EUR 1.200,50", eu).Value, 1200.50);
    EXPECT_DOUBLE_EQ(ParseTSPContribution("4,5%", eu).Value, 4.5);
}

TEST(ImportPersonRulesTest, FullRetirementAgeBySSABirthYear)
{
    // SSA: 66 and 2 to 10 months for 1955 to 1959, 67 from 1960; born on
    // January 1 counts as the year before.
    const struct {
        int Y, M, D;
        int Age, Month;
    } cases[] = {
        {1954, 6, 15, 66, 6}, {1955, 6, 15, 66, 8}, {1956, 6, 15, 66, 10}, {1957, 6, 15, 66, 12},
        {1958, 6, 15, 66, 2}, {1959, 6, 15, 66, 4}, {1960, 6, 15, 67, 6},  {1960, 1, 1, 66, 11},
        {1955, 1, 1, 66, 1},  {1961, 1, 2, 67, 1},
    };
    for (const auto& c : cases) {
        int age = 0, month = 0;
        ImportFullRetireAge(DateTime::EncodeDate(c.Y, c.M, c.D), age, month);
        EXPECT_EQ(age, c.Age) << c.Y << "-" << c.M << "-" << c.D;
        EXPECT_EQ(month, c.Month) << c.Y << "-" << c.M << "-" << c.D;
    }
}

TEST(ImportPersonRulesTest, BoundsFollowToday)
{
    TDateTime first = 0, last = 0;
    ImportDOBBounds(DateTime::EncodeDate(2025, 6, 1), first, last);
    EXPECT_EQ(first, DateTime::EncodeDate(1920, 1, 1));
    EXPECT_EQ(last, DateTime::EncodeDate(2007, 1, 1));
    ImportDOBBounds(DateTime::EncodeDate(2031, 6, 1), first, last);
    EXPECT_EQ(last, DateTime::EncodeDate(2013, 1, 1));
    // Employment from 18 to 99, never later than a year from today.
    ImportDOEBounds(DateTime::EncodeDate(1990, 3, 31), DateTime::EncodeDate(2026, 12, 15), first, last);
    EXPECT_EQ(first, DateTime::EncodeDate(2008, 3, 31));
    EXPECT_EQ(last, DateTime::EncodeDate(2027, 12, 15));
}

TEST(ImportPersonRulesTest, ContributionPercentFromDollarsAndItsRange)
{
    TImportContrib c = ImportContribution(0, Currency(150.50), true, Currency(3010));
    EXPECT_DOUBLE_EQ(c.Percent, 5.0);
    EXPECT_FALSE(c.PercentGiven);
    c = ImportContribution(3, Currency(150.50), true, Currency(3010));
    EXPECT_DOUBLE_EQ(c.Percent, 3.0);
    EXPECT_TRUE(c.PercentGiven);
    c = ImportContribution(0, Currency(150), true, Currency());
    EXPECT_DOUBLE_EQ(c.Percent, 0);
    c = ImportContribution(0, Currency(500), true, Currency(400));
    EXPECT_TRUE(c.OutOfRange);
    EXPECT_DOUBLE_EQ(c.RangePercent, 125.0);
    EXPECT_DOUBLE_EQ(c.Percent, 0);
    EXPECT_EQ(ImportRetireMonth(11, 62.5), 5);
    EXPECT_EQ(ImportRetireMonth(3, 60.25), 6);
}
