#include "model/accounts/EEContrib.h"

#include <gtest/gtest.h>

namespace {
Currency PreTaxDollar(const TEEContrib& aRule, double aYTD, double aSalary, double aYOS = 0)
{
    return aRule.PreTaxDollarContrib(Currency(aYTD), Currency(aSalary), 0, 0, 0, 0, aYOS);
}
} // namespace

TEST(EEContribTiersTest, BoundLookupsByKind)
{
    TEEContribTierConfig config;
    TEEContribTierItems ages(&config);
    ages.Add(-1, 7);
    ages.Add(40, 5);
    ages.Add(30, 3);
    ASSERT_EQ(ages.Items(2).High(), -1); // unbounded tiers sort last
    const std::pair<double, double> ageCases[] = {{29.9, 3}, {30, 5}, {39.99, 5}, {45, 7}};
    for (auto [age, percent] : ageCases)
        EXPECT_EQ(ages.GetContribAgePercentContrib(age), percent) << age;

    TEEContribTierItems capped(&config);
    capped.Add(30, 3);
    capped.Add(40, 5);
    EXPECT_EQ(capped.GetEmploymentAgePercentContrib(45), 5);
    config.CapLastYear = true;
    EXPECT_EQ(capped.GetEmploymentAgePercentContrib(45), 0);
    // Service and dates take their bound inclusively.
    EXPECT_EQ(capped.GetYOSPercentContrib(30), 3);
    EXPECT_EQ(capped.GetEmploymentDatePercentContrib(40), 5);

    TEEContribTierItems dated(&config);
    dated.Add(45000, 4);
    dated.Add(45500, 6);
    EXPECT_EQ(dated.GetDatePercentContrib(44999), 0);
    EXPECT_EQ(dated.GetDatePercentContrib(45000), 4);
    EXPECT_EQ(dated.GetDatePercentContrib(46000), 6);

    TEEContribTierItems empty(&config);
    config.CapLastYear = false;
    EXPECT_EQ(empty.GetYOSPercentContrib(3), 0);
}

TEST(EEContribTiersTest, IncomeTiersPayMarginalRates)
{
    TEEContribTierConfig config;
    TEEContribTierItems tiers(&config);
    tiers.Add(50000, 4);
    tiers.Add(-1, 6);
    struct Case
    {
        double ytd, salary, expected;
    } cases[] = {
        {51000, 2000, 100.00}, // 1,000 at 4 % and 1,000 at 6 %
        {2000, 2000, 80.00},
        {1000, 2000, 40.00},   // the year so far below the check
        {60000, 2000, 120.00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tiers.GetTieredIncomeContrib(Currency(c.ytd), Currency(c.salary)), Currency(c.expected)) << c.ytd;
    EXPECT_EQ(tiers.GetTieredIncomePercentContrib(Currency(48000), Currency(2000)), 4);
    EXPECT_EQ(tiers.GetTieredIncomePercentContrib(Currency(49000), Currency(2000)), 6);
}

// Each tier's part is added to the sum so far and the total rounded: an
// exact half cent of the total goes to the even cent. 3 % of the first
// 1,003.00 is 30.09; 6.5 % of 35.00 more is 2.275, a total of 32.365.
TEST(EEContribTiersTest, AnExactHalfCentOfTheRunningTotalGoesToTheEvenCent)
{
    TEEContribTierConfig config;
    TEEContribTierItems tiers(&config);
    tiers.Add(1003, 3);
    tiers.Add(-1, 6.5);
    struct Case
    {
        double income, expected;
    } cases[] = {
        {1038, 32.36},
        {1060, 33.80}, // 30.09 + 3.705
        // 30.09 + 65.715 = 95.805: the total's half, not the tier's.
        {2014, 95.80},
        {500.50, 15.02}, // 15.015 in the first tier
    };
    for (const Case& c : cases)
        EXPECT_EQ(tiers.GetTieredIncomeContrib(Currency(c.income), Currency(c.income)), Currency(c.expected)) << c.income;
}

TEST(EEContribTiersTest, ServiceBandsKeepTheirOrder)
{
    TEEContribTierConfig config;
    TEEContribYOSIncomeTiers bands(&config);
    bands.Add(10).Tiers().Add(-1, 5);
    bands.Add(5).Tiers().Add(-1, 3);
    EXPECT_EQ(&bands.Add(10), &bands.Items(0));
    EXPECT_EQ(bands.ByYOS(3), &bands.Items(0));
    EXPECT_EQ(bands.IndexByYOS(7.5), 0);
    EXPECT_EQ(bands.ByYOS(12), &bands.Items(1));
    config.CapLastYear = true;
    EXPECT_EQ(bands.ByYOS(12), nullptr);
    EXPECT_EQ(bands.IndexByYOS(12), -1);
    EXPECT_EQ(bands.GetTieredYOSIncomeContrib(12, Currency(1000), Currency(1000)), Currency());
    EXPECT_EQ(bands.GetTieredYOSIncomeContrib(3, Currency(1000), Currency(1000)), Currency(50));
}

TEST(EEContribTest, ContributionByMethod)
{
    TEEContrib rule;
    rule.TieredContribs().Add(5, 4);
    rule.TieredContribs().Add(-1, 6);
    rule.YOSIncomeTiers().Add(99).Tiers().Add(-1, 2);
    rule.DollarContrib = Currency(125);
    struct Case
    {
        TDBPreTaxContribMethod method;
        double expected;
    } cases[] = {
        {ptmNone, 0},
        {ptmPercent, 50.00},         // 5 % of 1,000
        {ptmEmploymentYOS, 60.00},   // 7 years is beyond the 5-year tier
        {ptmTieredYOSIncome, 20.00}, // 2 % of the check
        {ptmDollar, 125.00},         // the dollar rule answers its amount
    };
    rule.PreTaxPercent = 5;
    for (const Case& c : cases) {
        rule.PreTaxMethod = c.method;
        EXPECT_EQ(PreTaxDollar(rule, 1000, 1000, 7), Currency(c.expected)) << EnumName(c.method).toStdString();
    }
    rule.PreTaxMethod = ptmDollar;
    rule.AfterTaxPercent = 1;
    EXPECT_EQ(rule.TotalContribution(Currency(1000), Currency(1000), 0, 0, 0, 0, 0), Currency(135));
    EXPECT_THROW(rule.PreTaxPercentContrib(Currency(), Currency(1000), 0, 0, 0, 0, 0), EEEContribError);
}

TEST(EEContribTest, DollarOffsetAndSkipSchedule)
{
    TEEContrib rule;
    rule.PreTaxMethod = ptmPercent;
    rule.PreTaxPercent = 5;
    rule.DollarOffset = 100;
    EXPECT_EQ(PreTaxDollar(rule, 1000, 1000), Currency(45));
    EXPECT_EQ(PreTaxDollar(rule, 80, 80), Currency());
    rule.SkipPaycheckDepSchedule().AssignFromArray({3, 6});
    EXPECT_FALSE(rule.PaycheckHasContribution(3));
    EXPECT_FALSE(rule.PaycheckHasContribution(6));
    EXPECT_TRUE(rule.PaycheckHasContribution(4));
    rule.AfterTaxPercent = 2.5;
    EXPECT_EQ(rule.AfterTaxDollarContrib(Currency(333.33)), Currency(8.33));
}

TEST(EEContribTest, ContributionsOfAnExactHalfCentGoToTheEvenCent)
{
    const struct
    {
        double Percent, Salary, Contribution;
    } cases[] = {
        {6.5, 1011.00, 65.72}, // 65.715
        {5, 1281.50, 64.08},   // 64.075
        {6.5, 1007.00, 65.46}, // 65.455
        {2.5, 1004.20, 25.10}, // 25.105
    };
    for (const auto& c : cases) {
        TEEContrib rule;
        rule.PreTaxMethod = ptmPercent;
        rule.PreTaxPercent = c.Percent;
        rule.AfterTaxPercent = c.Percent;
        EXPECT_EQ(PreTaxDollar(rule, c.Salary, c.Salary), Currency(c.Contribution)) << c.Salary;
        EXPECT_EQ(rule.AfterTaxDollarContrib(Currency(c.Salary)), Currency(c.Contribution)) << c.Salary;
    }
}

TEST(EEContribTest, HasPlanContributionByMethod)
{
    TEEContrib rule;
    EXPECT_FALSE(rule.HasEEPlanContrib1(0, 45000));
    rule.PreTaxMethod = ptmPercent;
    rule.RateChanges = true;
    rule.TieredContribs().Add(45000, 3);
    EXPECT_FALSE(rule.HasEEPlanContrib1(0, 44000));
    EXPECT_TRUE(rule.HasEEPlanContrib1(0, 45000));
    rule.PreTaxMethod = ptmTieredYOSIncome;
    EXPECT_FALSE(rule.HasEEPlanContrib1(0, 45000));
    rule.PreTaxMethod = ptmDollar;
    EXPECT_FALSE(rule.HasEEPlanContrib1(0, 45000));
    rule.AfterTaxPercent = 1;
    EXPECT_TRUE(rule.HasEEPlanContrib1(0, 45000));
}

TEST(EEContribTest, ActiveOverrideHookIsIgnoredWithAMessage)
{
    TEEContrib rule;
    rule.PreTaxMethod = ptmPercent;
    rule.PreTaxPercent = 4;
    QStringList messages;
    rule.OnMessage = [&](const QString& aMessage) { messages.append(aMessage); };
    rule.OnGetCustomCalcTypeActive = [](void*, TCustomPensionCalcTypes aType) { return aType == cpcOverrideContrib; };
    EXPECT_EQ(PreTaxDollar(rule, 1000, 1000), Currency(40));
    EXPECT_EQ(messages.size(), 1);
    rule.OnGetCustomCalcTypeActive = [](void*, TCustomPensionCalcTypes) { return false; };
    PreTaxDollar(rule, 1000, 1000);
    EXPECT_EQ(messages.size(), 1);
}

TEST(EEContribTest, AssignCopiesTheRule)
{
    TEEContrib a;
    a.PreTaxMethod = ptmTierredIncome;
    a.TieredContribs().Add(1000, 2);
    a.YOSIncomeTiers().Add(5).Tiers().Add(-1, 1);
    a.SkipPaycheckDepSchedule().Add(2);
    a.SetCapLastYear(true);
    a.DollarOffset = 3;
    a.DollarContrib = Currency(10);
    TEEContrib b;
    b.Assign(a);
    EXPECT_EQ(b.PreTaxMethod, ptmTierredIncome);
    EXPECT_EQ(b.TieredContribs().Count(), 1);
    EXPECT_EQ(b.YOSIncomeTiers().Count(), 1);
    EXPECT_FALSE(b.PaycheckHasContribution(2));
    EXPECT_TRUE(b.CapLastYear());
    EXPECT_EQ(b.DollarOffset, 3);
    b.Clear();
    EXPECT_EQ(b.TieredContribs().Count(), 0);
    EXPECT_EQ(b.DollarContrib, Currency());
    EXPECT_EQ(b.PreTaxMethod, ptmTierredIncome);
    EXPECT_EQ(a.TieredContribs().Count(), 1);
}
