// Employer contributions of defined-contribution plans for one pay period.

#include "PlanTestSupport.h"

#include "model/plans/PlanServices.h"
#include "model/plans/definitions/DCPlan.h"

#include <gtest/gtest.h>

namespace {

TDCPayPeriod DCPeriod(double aPay, double aYTD, double aEE, double aLimit = 350000)
{
    TDCPayPeriod p;
    p.Date = 45306;     // 15 Jan 2024
    p.NextDate = 45320; // 29 Jan 2024
    p.PaycheckSalary = Currency(aPay);
    p.YTDSalary = Currency(aYTD);
    p.EEContrib = Currency(aEE);
    p.AnnualSalaryLimit = Currency(aLimit);
    p.SSWageBase = Currency(168600);
    return p;
}

} // namespace

TEST(DCPlan, EligiblePayTakesTheRoomLeftBeforeThisPaycheck)
{
    struct
    {
        double Pay, YTD, Limit, Eligible;
    } cases[] = {
        {2000, 20000, 350000, 2000},
        {2000, 349000, 350000, 2000}, // the paycheck fits: 347,000 were paid before it
        {2000, 351000, 350000, 1000}, // only 1,000 of room were left
        {2000, 354000, 350000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DCEligiblePay(Currency(c.Pay), Currency(c.YTD), Currency(c.Limit)), Currency(c.Eligible)) << c.YTD;
}

TEST(DCPlan, EmployerContributionCases)
{
    TDCPlan plan;
    plan.SetFundClass(RetireFundTypeClasses().GetByID(1));
    TDCERContrib& er = *plan.ERContrib;
    er.MatchPercent = 50;
    er.MatchMaxPercent = 6;
    struct
    {
        const char* Name;
        double Pay, YTD, EE, Expected;
    } match[] = {
        {"full match", 2000, 20000, 200, 60},
        {"under the cap", 2000, 20000, 100, 50},
        {"limit reached within the check", 2000, 351000, 200, 30},
        {"limit already passed", 2000, 360000, 200, 0},
        {"no employee money", 2000, 20000, 0, 0},
    };
    for (const auto& c : match)
        EXPECT_EQ(er.CalcERContribution(DCPeriod(c.Pay, c.YTD, c.EE)), Currency(c.Expected)) << c.Name;
    er.MatchMaxDollar = 40;
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 20000, 200)), Currency(40));
    er.MatchMaxDollar = 0;

    // Percent of pay and the conditional part on top of the match.
    er.Percent = 3;
    er.ConditionalEEMin = 5;
    er.ConditionalERContrib = 1;
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 20000, 100)), Currency(50 + 60 + 20));
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 20000, 80)), Currency(40 + 60));
    er.Percent = 0;
    er.ConditionalEEMin = er.ConditionalERContrib = 0;

    // A monthly dollar deposit is paid with the last check of the month.
    er.DollarContribValue = Currency(25);
    er.SetDollarContribFreq(edcfLastOfMonth);
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 20000, 0)), Currency());
    TDCPayPeriod last = DCPeriod(2000, 20000, 0);
    last.NextDate = 45334; // 12 Feb 2024
    EXPECT_EQ(er.CalcERContribution(last), Currency(25));
}

TEST(DCPlan, WageBaseIntegrationSplitsTheCheckAtTheWageBase)
{
    TDCPlan plan;
    TDCERContrib& er = *plan.ERContrib;
    er.SSWB.Active = true;
    er.SSWB.PercentBelow = 3;
    er.SSWB.PercentAbove = 8;
    // 1,000 of the check lie below the wage base of 168,600, 1,000 above it.
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 169600, 0)), Currency(30 + 80));
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 100000, 0)), Currency(60));
}

TEST(DCPlan, TierMethods)
{
    // The library's 401(k): 100 % of the first 3 % deferred, 50 % of the next 2 %.
    auto plan = LoadLibraryPlan(632);
    ASSERT_TRUE(plan);
    TDCPlan& dc = As<TDCPlan>(plan);
    EXPECT_TRUE(dc.HasRothAct());
    EXPECT_TRUE(dc.ERContrib->HasMatch());
    EXPECT_EQ(dc.ERContrib->CalcERContribution(DCPeriod(1000, 10000, 60)), Currency(40));
    EXPECT_EQ(dc.ERContrib->CalcERContribution(DCPeriod(1000, 10000, 20)), Currency(20));
    double combined = 0, preTax = 0, roth = 0;
    dc.ERContrib->GetMatchingMaxPercent(Currency(1000), 0, combined, preTax, roth);
    EXPECT_DOUBLE_EQ(preTax, 5);

    TDCPlan salary;
    TDCERContrib& er = *salary.ERContrib;
    er.TierMethod = etmSalary;
    er.AddSalaryTier(Currency(50000), 2);
    er.AddSalaryTier(Currency(-1), 4);
    // The check that crosses 50,000 is paid 2 % below and 4 % above.
    EXPECT_EQ(er.CalcERContribution(DCPeriod(2000, 51000, 0)), Currency(20 + 40));
    EXPECT_THROW(er.AddAgeTier(40, 1), ERetirePlanException);

    // Tiers left without a method give nothing rather than failing every paycheck.
    TDCPlan none;
    none.ERContrib->Tiers.Add(0.03, 1);
    EXPECT_EQ(none.ERContrib->CalcERContribution(DCPeriod(1000, 10000, 30)), Currency());
}

TEST(DCPlan, FactoryDefaultsAndTheLibraryDeferralPlans)
{
    TTextPlans texts;
    const auto bare = texts.Build(77, QStringLiteral("[Main]\nPlanType=2"));
    const TDCPlan& dc = As<TDCPlan>(bare);
    EXPECT_EQ(dc.EEContrib->PreTaxMethod, ptmPercent);
    EXPECT_TRUE(dc.EEContrib->Mandatory);
    EXPECT_TRUE(dc.EEContrib->AllowElective);
    EXPECT_TRUE(dc.ERContrib->AllowCustomValues);
    EXPECT_FALSE(dc.ERContrib->HasERContrib());
    const auto bad = texts.Build(78, QStringLiteral("[Main]\nPlanType=2\n[EEContrib]\nContribution Method=9\n[ERContrib]\nCustomValues=0\nTierMethod=6\nCount=1\n[ERContrib0]\nHigh=1\nPercent=1"));
    EXPECT_EQ(As<TDCPlan>(bad).EEContrib->PreTaxMethod, ptmNone);
    EXPECT_EQ(As<TDCPlan>(bad).ERContrib->TierCount(), 0);

    for (int id : {630, 631}) {
        auto plan = LoadLibraryPlan(id);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->PlanType(), pptDC);
        EXPECT_TRUE(As<TDCPlan>(plan).HasRothAct()) << id;
        EXPECT_FALSE(As<TDCPlan>(plan).ERContrib->HasERContrib()) << id;
    }
    EXPECT_EQ(As<TDCPlan>(LoadLibraryPlan(631)).ContribLimits->FundClass()->ID(), 2);
}
