#include "engine/SocialSecurityAct.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"

#include "EngineFixtures.h"

#include <gtest/gtest.h>

namespace {

class SocialSecurityActTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Born 1964-06-15, retiring at the end of June 2030, living to June 2054.
        Client.SetRetireAgeInt(66);
        Client.SetRetireMonth(6);
        Client.SetDOB(D(1964, 6, 15));
        Client.SetRetireDate(D(2030, 6, 30));
        Client.SetLifeExpectDate(D(2054, 6, 30));
        Client.SetRetireCOLA(3);
    }
    Currency MonthDist(TSocialSecurityAct& aAct, int aYear, int aMonth)
    {
        const TActRetireMonth* m = aAct.MonthlyValues().ItemByDate(DateTime::EndOfTheMonth(D(aYear, aMonth, 1)));
        return m ? m->TotalDist() : Currency(-1);
    }
    // A manual benefit from retirement.
    void Manual(TSocialSecurityAct& aAct, int aValue)
    {
        aAct.SetStartMethod(sssmRetireAge);
        aAct.SetValueMethod(ssvmManualRetirement);
        aAct.SetManualValue(Currency(aValue));
    }
    Clock::TFixedClock FClock{D(2026, 3, 15)};
    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
};

} // namespace

TEST_F(SocialSecurityActTest, LedgerFromTheEstimatorWithCOLAAndCut)
{
    TSocialSecurityAct act(&Mgr, &Client);
    Manual(act, 2000);
    act.Calculate();
    const Currency first = act.InitialValue();
    ASSERT_GT(first, Currency());
    EXPECT_TRUE(act.Active());
    // The retirement month carries nothing; the next one the first benefit.
    EXPECT_EQ(MonthDist(act, 2030, 6), Currency());
    EXPECT_EQ(MonthDist(act, 2030, 7), first);
    EXPECT_EQ(MonthDist(act, 2030, 12), first);
    const Currency y2031 = Currency(std::round(first.ToDouble() * 1.03 * 100) / 100);
    EXPECT_EQ(MonthDist(act, 2031, 1), y2031);
    EXPECT_EQ(act.EndDate(), D(2054, 6, 30));
    EXPECT_EQ(act.DistEndDate(), D(2054, 6, 30));

    // A quarter less from January 2035 on; more than all of it cuts to nothing.
    act.SetReduceInRetirement(true);
    act.SetReduceYear(2035);
    act.SetReducePercent(25);
    act.Calculate();
    const Currency before = MonthDist(act, 2034, 12);
    const Currency after = MonthDist(act, 2035, 1);
    // The January increase and the cut are each rounded to the cent, halves to even.
    const Currency raised = RoundCurrencyToCents(before * 1.03);
    EXPECT_EQ(after, RoundCurrencyToCents(raised * 0.75));
    EXPECT_EQ(RoundCurrencyToCents(Currency(2318.54) * 0.75), Currency(1738.90));
    EXPECT_EQ(MonthDist(act, 2035, 2), after);
    act.SetReducePercent(150);
    act.Calculate();
    EXPECT_EQ(MonthDist(act, 2035, 1), Currency());
    EXPECT_EQ(MonthDist(act, 2040, 1), Currency());
    EXPECT_GT(MonthDist(act, 2034, 12), Currency());

    // The engine's request: the month's benefit and the taxable share.
    act.SetReduceInRetirement(false);
    act.SetPercentTaxable(85);
    TRetireActRequestContext context;
    context.Date = DateTime::EndOfTheMonth(D(2030, 8, 1));
    context.Age = 66.2;
    double taxable = 0;
    EXPECT_EQ(act.RequestFunds(context, taxable), first);
    EXPECT_DOUBLE_EQ(taxable, 0.85);
    context.Date = D(2055, 1, 31);
    EXPECT_EQ(act.RequestFunds(context, taxable), Currency());
    EXPECT_EQ(act.UniqueName(), "TSocialSecurityAct_0");
    EXPECT_EQ(act.RetireAccountType(), ratSS);
}

TEST_F(SocialSecurityActTest, StartAgeTexts)
{
    TSocialSecurityAct act(&Mgr, &Client);
    act.SetStartMethod(sssmScenario);
    EXPECT_EQ(act.StartAgeDescrip(), "N/A");
    act.SetStartMethod(sssmNone);
    EXPECT_EQ(act.StartAgeDescrip(), "N/A");
}

TEST_F(SocialSecurityActTest, SurvivorBenefitFromSixty)
{
    TTestPerson spouse{&Mgr, csSpouse};
    spouse.SetRetireAgeInt(66);
    spouse.SetRetireMonth(1);
    spouse.SetDOB(D(1960, 1, 20));
    spouse.SetRetireDate(D(2026, 1, 31));
    spouse.SetLifeExpectDate(D(2028, 1, 31));
    spouse.SetRetireCOLA(3);
    // The survivor is 58 when the spouse's life expectancy ends.
    Client.SetRetireAgeInt(62);
    Client.SetRetireMonth(1);
    Client.SetDOB(D(1970, 1, 15));
    Client.SetRetireDate(D(2032, 1, 31));
    Client.SetLifeExpectDate(D(2060, 1, 31));
    Client.SetHasSpouse(true);
    Client.SetSpouse(&spouse);
    spouse.SetHasSpouse(true);
    spouse.SetSpouse(&Client);

    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    Manual(spouseAct, 3000);
    spouseAct.SetIncludeSurvivorBenefits(true);
    spouseAct.Calculate();
    TSocialSecurityAct act(&Mgr, &Client);
    Manual(act, 500);
    act.Calculate();
    const Currency last = spouseAct.MonthlyValues().Last().TotalDist();
    ASSERT_GT(last, Currency());

    TRetireActRequestContext context;
    double taxable = 0;
    context.Date = D(2029, 6, 30);
    context.Age = 59.4;
    EXPECT_EQ(act.RequestFunds(context, taxable), Currency()) << "no survivor benefit before 60";
    // From 60 the survivor amount at the factor of age 60, grown by two Januaries.
    const double factor = TSocialSecurityAct::SurvivorReductionFactor(1970, 60);
    EXPECT_NEAR(factor, 1 - 84 * 0.339 / 100, 1e-12);
    context.Date = D(2030, 2, 28);
    context.Age = 60.1;
    const Currency expected = Currency(std::round(last.ToDouble() * factor * 1.03 * 1.03 * 100) / 100);
    EXPECT_EQ(act.RequestFunds(context, taxable), expected);
}

TEST_F(SocialSecurityActTest, StoredScenarioAgainstTheAnalysis)
{
    TSocialSecurityData data;
    data.Client().SetDOB(D(1964, 6, 15));
    data.Client().SetLifeExpectAge(90);
    data.Client().SetSSIncomeFRA(Currency(2000));
    data.SetIncludeSpouse(true);
    data.Spouse().SetDOB(D(1965, 9, 10));
    data.Spouse().SetLifeExpectAge(90);
    data.Spouse().SetSSIncomeFRA(Currency(800));
    data.SetCOLAMethod(ssimZero);
    data.CalcPersons();

    TSocialSecurityAct act(&Mgr, &Client, &data);
    ASSERT_NE(act.Scenario(), nullptr);
    act.Scenario()->ID = 1;
    act.Scenario()->Client().AddAction(std::make_unique<TSSAction>(ssaFile, D(2031, 6, 1), 2000, 0));
    act.SetStartMethod(sssmScenario);
    // The scenario includes a spouse, the analysis does not: no income.
    EXPECT_FALSE(act.Active());
    ASSERT_EQ(act.Errors().Count(), 1);
    EXPECT_EQ(act.Errors().Items(0).Text,
              "The Social Security scenario includes a spouse and this analysis does not include a spouse.");

    act.Data()->SetIncludeSpouse(false);
    act.Data()->CalcPersons();
    act.Scenario()->Invalidate();
    act.Calculate();
    EXPECT_TRUE(act.Active());
    EXPECT_EQ(act.Errors().Count(), 0);
    // The ledger starts the month after retirement and pays from the claim.
    EXPECT_EQ(act.MonthlyValues().First().Date(), D(2030, 7, 31));
    EXPECT_EQ(MonthDist(act, 2031, 5), Currency());
    EXPECT_EQ(MonthDist(act, 2031, 6), Currency(2000));
    EXPECT_EQ(act.InitialValue(), Currency(2000));
    EXPECT_EQ(act.EndDate(), act.MonthlyValues().Last().Date());
}
