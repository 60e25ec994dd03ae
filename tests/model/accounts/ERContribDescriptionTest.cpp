#include "../../TestPrinters.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/DCProfitSharing.h"
#include "model/accounts/ERContribDescription.h"
#include "model/tax/employer/ERCustomPlan.h"

#include <QLocale>
#include <gtest/gtest.h>

class ERContribDescriptionTest : public ::testing::Test
{
protected:
    QString English(const TERContribDescriptionSettings& s) const { return FEnglish.GetERContribDescription(s); }
    QString Spanish(const TERContribDescriptionSettings& s) const
    {
        TERContribBook book;
        book.LanguageID = TERContribBook::SpanishLanguageID;
        return book.GetERContribDescription(s);
    }

    TFormatLocaleScope FUS{QLocale(QLocale::English, QLocale::UnitedStates)};
    TERContribEnglish FEnglish;
};

TEST_F(ERContribDescriptionTest, FlatTermsAndMatches)
{
    struct Case
    {
        double percent, match, maxPercent, maxDollar;
        const char* expected;
    } cases[] = {
        {3, 50, 6, 0, "The employer contributes 3% of pay; and matches 50% of the first 6% of the employee's contribution."},
        {0, 100, 0, 0, "The employer matches 100% of the employee's contribution."},
        {0, 100, 0, 25, "The employer matches 100% of the employee's contribution, limited to $25 per paycheck."},
        {0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        TERContribDescriptionSettings s;
        s.Percent = c.percent;
        s.MatchPercent = c.match;
        s.MaxMatchPercent = c.maxPercent;
        s.MaxMatchDollar = c.maxDollar;
        EXPECT_EQ(English(s), QString::fromUtf8(c.expected));
    }
    TERContribDescriptionSettings s;
    s.Percent = 3;
    s.MatchPercent = 50;
    s.MaxMatchPercent = 6;
    EXPECT_EQ(Spanish(s),
        QString::fromUtf8("El empleador contribuye 3% del pago; y iguala con un 50% al primer 6% de contribución del empleador."));
}

TEST_F(ERContribDescriptionTest, DollarFrequencyConditionalAndThreeParts)
{
    TERContribDescriptionSettings s;
    s.DollarContrib = 50;
    s.DollarContribFreq = edcfNone;
    EXPECT_EQ(English(s), QString());
    s.DollarContribFreq = edcfLastOfQuarter;
    s.Percent = 2;
    s.ConditionalEEMin = 4;
    s.ConditionalERContrib = 1;
    EXPECT_EQ(English(s), QStringLiteral("The employer (1) contributes 2% of pay; (2) contributes $50 the last paycheck "
                                         "of each quarter; and (3) contributes 1% of income if the employee contributes "
                                         "4% of income."));
}

TEST_F(ERContribDescriptionTest, ProfitSharingWithIntegration)
{
    struct Case
    {
        double rate;
        TDCERProfitSharingSSIMethod method;
        double custom, maxDollar;
        const char* expected;
    } cases[] = {
        {3, depsssimDouble, 0, 0, "The employer contributes 3% profit sharing for income below the annual Social "
                                  "Security Wage Base (SSWB) and 6.00% for income above the SSWB."},
        {6, depsssimDouble, 0, 0, "The employer contributes 6% profit sharing for income below the annual Social "
                                  "Security Wage Base (SSWB) and 11.70% for income above the SSWB."},
        {2.5, depsssimNone, 0, 5000, "The employer contributes 2.5% profit sharing (up to $5,000 per year)."},
    };
    for (const Case& c : cases) {
        TERContribDescriptionSettings s;
        s.ProfitSharing = c.rate;
        s.ProfitSharingSSOption = c.method;
        s.ProfitSharingSSCustom = c.custom;
        s.ProfitSharingMaxDollar = c.maxDollar;
        EXPECT_EQ(English(s), QString::fromUtf8(c.expected));
    }
    TDCProfitSharingEmployerClasses classes;
    classes.Add(QStringLiteral("Hourly"), 2);
    classes.Add(QStringLiteral("Salaried"), 3);
    classes.Add(QStringLiteral("Staff"), 1.5);
    TERContribDescriptionSettings s;
    s.ProfitSharingClasses = &classes;
    EXPECT_EQ(English(s), QStringLiteral("The employer contributes profit sharing to following classes of employees:  "
                                         "2.00% to Hourly, 3.00% to Salaried and 1.50% to Staff."));
    EXPECT_EQ(Spanish(s), QString());
}

TEST_F(ERContribDescriptionTest, TierPhrasesByMethod)
{
    TContribTiers salary;
    salary.Add(50000, 0.03);
    salary.Add(100000, 0.04);
    salary.Add(-1, 0.05);
    TContribTiers yos;
    yos.Add(1, 0.02);
    yos.Add(99, 0.04);
    TContribTiers bands;
    bands.Add(2, 0.5, 0.06);
    bands.Add(99, 1.0, 0.03);
    bands.Add(99, 0.5, 0.06);
    struct Case
    {
        TEmployerTierMethod method;
        const TContribTiers* tiers;
        const char* expected;
    } cases[] = {
        {etmSalary, &salary, "The employer contributes (a) 3% of the first $50,000 of annual income, (b) 4% of income "
                             "between $50,000 and $100,000 and (c) 5% of income above $100,000."},
        {etmYOS, &yos, "The employer contributes 2% of income for employees with less than a year of service (YOS) "
                       "and 4% of income after 1 YOS."},
        {etmYOSPercentMatching, &bands,
            "For the first 2 years of service (YOS) the employer matches 50% of the employee's contribution up to 6% "
            "of pay; and for employees with 2 or more YOS the employer matches 100% of the employee's contribution up "
            "to 3% of pay and 50% of the next 3%."},
    };
    for (const Case& c : cases) {
        TERContribDescriptionSettings s;
        s.TierMethod = c.method;
        s.Tiers = c.tiers;
        EXPECT_EQ(English(s), QString::fromUtf8(c.expected));
    }
}

TEST_F(ERContribDescriptionTest, RothTimingLimitsAndWaiting)
{
    TERContribDescriptionSettings s;
    s.PlanWaitYears = 1;
    EXPECT_EQ(English(s), QStringLiteral(" The employee must have a year of service before they are eligible for participation."));
    s.PlanWaitYears = 2.5;
    EXPECT_TRUE(English(s).endsWith(QStringLiteral("have 2.5 years of service before they are eligible for participation.")));

    TERContribDescriptionSettings r;
    r.MatchPercent = 100;
    r.MaxMatchPercent = 4;
    r.HasRoth = true;
    r.RothMatchPercent = 50;
    r.AggregateLimit = 6;
    r.CustomERAnnualLimit = 3000;
    r.ERDepositTiming = dedtLastContribOfYear;
    EXPECT_EQ(English(r), QStringLiteral("The employer matches 100% of the first 4% of the employee's contribution.  "
                                         "For the Roth account, the employer matches 50% of the employee's "
                                         "contribution.  The aggregate limit for the employer contribution is 6% of "
                                         "pay. The employer contribution has an annual limit of $3,000. The "
                                         "employer's deposit occurs with the last contribution of the year."));
    r.RothMatchesWithPreTax = true;
    r.AggregateLimit = 0;
    r.CustomERAnnualLimit = 0;
    r.ERDepositTiming = dedtWithDeposit;
    EXPECT_EQ(English(r), QStringLiteral("The employer matches 100% of the first 4% of the employee's contribution. The "
                                         "employer's matching contribution includes employee's contribution to the "
                                         "pre-tax and Roth Account."));
}

TEST(ContribTiersTest, GroupsAndPenultimateService)
{
    TContribTiers tiers;
    EXPECT_EQ(tiers.GetHighCount(), 0);
    EXPECT_EQ(tiers.PenultimateYOSRequired(), 0);
    for (double h : {2.0, 5.0, 99.0, 99.00001})  // equal within a ten-thousandth
        tiers.Add(h, 0.01);
    EXPECT_EQ(tiers.GetHighCount(), 3);
    TContribTiers same;
    tiers.AddTiersByHigh(99, same);
    EXPECT_EQ(same.Count(), 2);
    TContribTiers bounds;
    for (double h : {2.0, 5.0, 99.0, 99.0})
        bounds.Add(h, 0.01);
    EXPECT_EQ(bounds.PenultimateYOSRequired(), 5);
    TContribTiers one;
    one.Add(3, 0.01);
    EXPECT_EQ(one.PenultimateYOSRequired(), 0);
}

TEST(ERContribStandardTextTest, SimpleTermsThroughTheEmployerPlanSeam)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterAccountsServices();
    EXPECT_EQ(StandardERContribDescription(false, 0, 0, 0, 0, 0), QStringLiteral("None"));
    EXPECT_EQ(StandardERContribDescription(true, 0, 0, 0, 0, 0), QString());
    EXPECT_EQ(StandardERContribDescription(false, 0, 0, 0, 0, 20),
        QStringLiteral("The employer contributes $20 per paycheck."));
    TERContribEnglish english;
    EXPECT_EQ(english.GetEmploymentYearsText(1), QStringLiteral("after one year of employment"));
    EXPECT_EQ(english.GetEmploymentYearsText(2.5), QStringLiteral("after 2.5 years of employment"));
}
