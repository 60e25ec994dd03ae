#include "model/tax/limits/ContribLimitTables.h"
#include "model/tax/limits/ContribLimits.h"
#include "model/tax/limits/DeferralLimits.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int Raises = -1;

} // namespace

TEST(CompensationLimit, PublishedYearsThenIndexedBothWays)
{
    struct Case { int year, limit; };
    const Case cases[] = {
        {2000, 188000}, // 230,000 / 1.0256654^8
        {2007, 224000}, // 230,000 / 1.0256654 = 224,244.67
        {2008, 230000},
        {2024, 345000},
        {2025, 350000}, // published; an index from 2024 would give 354,000
        {2026, 360000},
        {2027, 369000}, // 369,239.5 -> 738.48 x 500
        {2030, 398500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TContribLimits::AnnualCompensationLimit(c.year), Currency(c.limit)) << c.year;

    // The growth is the mean yearly growth of the published 2008 and 2024 figures.
    const TLimitTable& table = ContribLimitTables().CompensationLimits();
    EXPECT_EQ(TContribLimits::AnnualCompensationYears(), 2024 - 2008);
    const double mean = std::pow(table[2024].ToDouble() / table[2008].ToDouble(),
                                 1.0 / TContribLimits::AnnualCompensationYears());
    EXPECT_NEAR(TContribLimits::AnnualCompensationCOLA(), (mean - 1) * 100, 1e-9);
}

TEST(CompensationLimit, CurrentHCEFollowsTheClock)
{
    struct Case { int year, hce; };
    const Case cases[] = {{2005, 105000}, {2008, 105000}, {2012, 115000}, {2024, 155000},
                          {2026, 160000}, {2030, 160000}};
    for (const Case& c : cases) {
        Clock::TFixedClock clock(DateTime::EncodeDate(c.year, 6, 30));
        EXPECT_EQ(TContribLimits::GetCurrentHCE(), Currency(c.hce)) << c.year;
    }
}

TEST(DeferralLimits, ByYear)
{
    struct Case { int year, deferral, section457, catchUp, age60; };
    const Case cases[] = {
        {1997, Raises, 7500, 0, 0},
        {1999, Raises, 8000, 0, 0},
        {2001, Raises, 8500, 0, 0},
        {2002, 11000, 11000, 1000, 0},
        {2005, 14000, 14000, 4000, 0},
        {2006, 15000, 15000, 5000, 0},
        {2007, 15500, 15500, 5000, 0},
        {2008, 15500, 15500, 5000, 0},
        {2010, 16500, 16500, 5500, 0},
        {2023, 22500, 22500, 7500, 0},
        {2024, 23000, 23000, 7500, 0},
        {2025, 23500, 23500, 7500, 11250},
        {2026, 24500, 24500, 8000, 11250},
        {2027, 25000, 25000, 8000, 11250}, // 25,128.80 and 8,205.32 to the nearest 500
        {2028, 26000, 26000, 8500, 11250},
        {2030, 27000, 27000, 9000, 11500}, // the indexed 10,000 passes 11,250
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        if (c.deferral == Raises) {
            EXPECT_THROW(ElectiveDeferralLimit(c.year), ERangeError);
            EXPECT_THROW(ElectiveDeferralLimitWhole(c.year), ERangeError);
        } else {
            EXPECT_EQ(ElectiveDeferralLimit(c.year), Currency(c.deferral));
            EXPECT_EQ(ElectiveDeferralLimitWhole(c.year), Currency(c.deferral));
        }
        EXPECT_EQ(Section457Limit(c.year), Currency(c.section457));
        EXPECT_EQ(CatchUpLimit(c.year), Currency(c.catchUp));
        EXPECT_EQ(CatchUpLimitAge60To63(c.year), Currency(c.age60));
    }

    try {
        Section457Limit(1996);
        ADD_FAILURE() << "1996 accepted";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("MEA Dollar Limit Year is out of range [1996]"));
    }
}

TEST(DeferralLimits, DeferralAndCatchUpByYearAndAge)
{
    const int ages[] = {49, 50, 59, 60, 63, 64};
    struct Case { int year; int total[std::size(ages)]; };
    const Case cases[] = {
        {2024, {23000, 30500, 30500, 30500, 30500, 30500}}, // no higher catch-up before 2025
        {2025, {23500, 31000, 31000, 34750, 34750, 31000}},
        {2026, {24500, 32500, 32500, 35750, 35750, 32500}},
        {2027, {25000, 33000, 33000, 36250, 36250, 33000}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < std::size(ages); ++i)
            EXPECT_EQ(ElectiveDeferralLimit(c.year) + CatchUpLimitForAge(c.year, ages[i]), Currency(c.total[i]))
                << c.year << " age " << ages[i];
}

TEST(DeferralLimits, NeverFallFromOneYearToTheNext)
{
    // Later years once fell back to 17,000 and 5,500.
    using Limit = Currency (*)(int);
    const std::pair<const char*, Limit> limits[] = {
        {"deferral", ElectiveDeferralLimit},
        {"457", Section457Limit},
        {"catch-up", CatchUpLimit},
        {"catch-up 60-63", CatchUpLimitAge60To63},
        {"compensation", TContribLimits::AnnualCompensationLimit},
    };
    for (const auto& [name, limit] : limits)
        for (int year = 2002; year < 2100; ++year)
            EXPECT_GE(limit(year + 1), limit(year)) << name << " " << year + 1;
}

TEST(DeferralLimits, HigherCatchUpRuleGivesThePublishedFigures)
{
    // The greater of the minimum (indexed after its first year) and 150 percent
    // of the first year's catch-up: the rule the later years follow.
    const TContribLimitTables& t = ContribLimitTables();
    struct Plan { TBaseRetireFundTypeClass fund; const TLimitTable& catchUp; const TLimitTable& published; };
    const Plan plans[] = {
        {TTSAFund::Class(), t.CatchUpLimits(), t.CatchUpAge60To63Limits()},
        {TSimpleIRA::Class(), t.SimpleIRACatchUpLimits(), t.SimpleIRACatchUpAge60To63Limits()},
    };
    for (const Plan& p : plans)
        for (int year = 2025; year <= t.LimitTableYear(); ++year) {
            const Currency minimum = TContribLimits::Indexed(p.fund->AnnualEEHigherCatchUpMinDollar(), year - 2025);
            const Currency share = p.catchUp[2025] * (p.fund->AnnualEEHigherCatchUpMinPercentOfBase() / 100.0);
            EXPECT_EQ(std::max(minimum, share), p.published[year]) << p.fund->FundName().toStdString() << " " << year;
        }
}

TEST(DeferralLimits, EarlyTableRefusesMalformedText)
{
    EXPECT_THROW(TEarlyDeferralLimits::FromText("year,elective_deferral_402g,catch_up_50_plus_414v\n2002,1,1\n"),
                 ELimitTableError);
    const TEarlyDeferralLimits early = TEarlyDeferralLimits::FromText(
        "year,elective_deferral_402g,catch_up_50_plus_414v,gov_457b_deferral,sources\n2001,,,8500,X\n2002,11000,1000,,Y\n");
    EXPECT_EQ(early.Section457Limits()[2001], Currency(8500));
    EXPECT_EQ(early.ElectiveDeferralLimits()[2002], Currency(11000));
    Currency none;
    EXPECT_FALSE(early.ElectiveDeferralLimits().TryGet(2001, none));
}
