#include "engine/SocialSecurityAct.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSEstimator.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include "../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

#include <vector>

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
    // A manual 2,000 from retirement, a quarter less from January 2035, calculated.
    void ManualCutFrom2035(TSocialSecurityAct& aAct)
    {
        Manual(aAct, 2000);
        aAct.SetReduceInRetirement(true);
        aAct.SetReduceYear(2035);
        aAct.SetReducePercent(25);
        aAct.Calculate();
    }
    // The client, born aDOB and retiring at the end of January 62 years on, outlives aSpouse
    // (born 20 January 1960, retired at the end of January 2026, living to aSpouseDeath); the
    // spouse's manual benefit of $3,000 carries a survivor benefit, the client's own is $500.
    // Answers the spouse's last monthly benefit.
    Currency SurvivorCouple(TTestPerson& aSpouse, TDateTime aSpouseDeath, double aCOLA, TDateTime aDOB,
                            TSocialSecurityAct& aSpouseAct, TSocialSecurityAct& aAct)
    {
        aSpouse.SetRetireAgeInt(66);
        aSpouse.SetRetireMonth(1);
        aSpouse.SetDOB(D(1960, 1, 20));
        aSpouse.SetRetireDate(D(2026, 1, 31));
        aSpouse.SetLifeExpectDate(aSpouseDeath);
        aSpouse.SetRetireCOLA(aCOLA);
        Client.SetRetireAgeInt(62);
        Client.SetRetireMonth(1);
        Client.SetDOB(aDOB);
        Client.SetRetireDate(D(DateTime::YearOf(aDOB) + 62, 1, 31));
        Client.SetLifeExpectDate(D(2060, 1, 31));
        Client.SetRetireCOLA(aCOLA);
        Client.SetHasSpouse(true);
        Client.SetSpouse(&aSpouse);
        aSpouse.SetHasSpouse(true);
        aSpouse.SetSpouse(&Client);
        Manual(aSpouseAct, 3000);
        aSpouseAct.SetIncludeSurvivorBenefits(true);
        aSpouseAct.Calculate();
        Manual(aAct, 500);
        aAct.Calculate();
        return aSpouseAct.MonthlyValues().Last().TotalDist();
    }
    // aSpouse, born aDOB and earning 6,000 a month with no adjustments assumed,
    // retires at aRetireAge at the end of aRetireDate's month and dies at aDeath.
    static void EarningSpouse(TTestPerson& aSpouse, TDateTime aDOB, int aRetireAge, TDateTime aRetireDate,
                              TDateTime aDeath)
    {
        aSpouse.SetDOB(aDOB);
        aSpouse.SetRetireAgeInt(aRetireAge);
        aSpouse.SetRetireMonth(DateTime::MonthOf(aRetireDate));
        aSpouse.SetRetireDate(aRetireDate);
        aSpouse.SetLifeExpectDate(aDeath);
        aSpouse.SetRetireCOLA(0);
        aSpouse.SetPayrollIncome(Currency(6000));
        aSpouse.SetPayPerYear(12);
    }
    // The client, born 15 January 1960 and retired at 66 at the end of January
    // 2026, living to January 2050 with no adjustments assumed, married to aSpouse.
    void MarryClientBornIn1960(TTestPerson& aSpouse)
    {
        Client.SetDOB(D(1960, 1, 15));
        Client.SetRetireAgeInt(66);
        Client.SetRetireMonth(1);
        Client.SetRetireDate(D(2026, 1, 31));
        Client.SetLifeExpectDate(D(2050, 1, 31));
        Client.SetRetireCOLA(0);
        Client.SetHasSpouse(true);
        Client.SetSpouse(&aSpouse);
        aSpouse.SetHasSpouse(true);
        aSpouse.SetSpouse(&Client);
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
    EXPECT_EQ(MonthDist(act, 2031, 1), Currency(2060));
    EXPECT_EQ(act.EndDate(), D(2054, 6, 30));
    EXPECT_EQ(act.DistEndDate(), D(2054, 6, 30));

    // A quarter less from January 2035 on; more than all of it cuts to nothing.
    act.SetReduceInRetirement(true);
    act.SetReduceYear(2035);
    act.SetReducePercent(25);
    act.Calculate();
    // The rate at 3 % a year, each cut to the dime: 2,121.80, 2,185.40, 2,250.90 in 2034
    // (paid $2,250), x 1.03 = 2,318.42 -> 2,318.40 in 2035, x 0.75 = 1,738.80, paid $1,738.
    EXPECT_EQ(MonthDist(act, 2034, 12), Currency(2250));
    EXPECT_EQ(MonthDist(act, 2035, 1), Currency(1738));
    EXPECT_EQ(MonthDist(act, 2035, 2), Currency(1738));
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

TEST_F(SocialSecurityActTest, AnEnteredBenefitIsRaisedAsARateAndPaidInWholeDollars)
{
    // Each COLA raises the benefit rate, cut down to the dime (42 U.S.C. 415(i)(2)(A)(ii)),
    // and the monthly amount is paid cut down to the dollar (415(g)): "Calculations that are
    // not a multiple of 10 cents are rounded to the next lower multiple of 10 cents ... The
    // monthly amount payable is rounded to the next lower multiple of $1" (SSA Handbook
    // 738.2). The next increase is on the rate, not the payment; the entered amount is paid
    // as entered. A couple entered at 2,000 and 1,000, and an amount with cents, 2.6 % a year:
    //   2,000 -> 2,052.00 ($2,052) -> 2,105.352 -> 2,105.30 ($2,105) -> 2,160.0378 -> 2,160.00
    //     ($2,160; raising the payment instead: 2,105 x 1.026 = 2,159.73, $2,159);
    //   1,000 -> 1,026.00 ($1,026) -> 1,052.676 -> 1,052.60 ($1,052) -> 1,079.9676 -> 1,079.90
    //     ($1,079; carried in cents: 1,052.68 x 1.026 = 1,080.05, $1,080);
    //   1,234.56 -> 1,266.65856 -> 1,266.60 ($1,266) -> 1,299.5316 -> 1,299.50 ($1,299)
    //     -> 1,333.287 -> 1,333.20 ($1,333; raising the payment: 1,266 x 1.026 = 1,298.92, $1,298).
    struct Case {
        TClientSpouse Who;
        int64_t EnteredRaw;
        int Paid2030, Paid2031, Paid2032, Paid2033;
    };
    const Case cases[] = {
        {csClient, 20'000'000, 2000, 2052, 2105, 2160},
        {csSpouse, 10'000'000, 1000, 1026, 1052, 1079},
        {csClient, 12'345'600, 0, 1266, 1299, 1333},
    };
    TTestPerson spouse{&Mgr, csSpouse};
    spouse.SetRetireAgeInt(66);
    spouse.SetRetireMonth(6);
    spouse.SetDOB(D(1964, 6, 15));
    spouse.SetRetireDate(D(2030, 6, 30));
    spouse.SetLifeExpectDate(D(2054, 6, 30));
    for (TTestPerson* person : {&Client, &spouse}) {
        person->SetRetireCOLA(2.6);
        person->SetHasSpouse(true);
    }
    Client.SetSpouse(&spouse);
    spouse.SetSpouse(&Client);
    for (const Case& c : cases) {
        TSocialSecurityAct act(&Mgr, c.Who == csClient ? static_cast<TRetirePersonBase*>(&Client) : &spouse);
        Manual(act, 0);
        act.SetManualValue(Currency::FromRaw(c.EnteredRaw));
        act.Calculate();
        const Currency first = c.Paid2030 ? Currency(c.Paid2030) : Currency::FromRaw(c.EnteredRaw);
        SCOPED_TRACE(first.ToDouble());
        EXPECT_EQ(MonthDist(act, 2030, 7), first);
        EXPECT_EQ(MonthDist(act, 2030, 12), first);
        EXPECT_EQ(MonthDist(act, 2031, 1), Currency(c.Paid2031));
        EXPECT_EQ(MonthDist(act, 2031, 12), Currency(c.Paid2031));
        EXPECT_EQ(MonthDist(act, 2032, 1), Currency(c.Paid2032));
        EXPECT_EQ(MonthDist(act, 2033, 1), Currency(c.Paid2033));
    }

    // A benefit cut in retirement is a rate SSA figures too, and is raised from the cut rate:
    // the 1,000's 1,079.90 in 2033 x 0.77 = 831.523 -> 831.50 ($831; cutting the payment:
    // 1,079 x 0.77 = 830.83, $830), x 1.026 = 853.119 -> 853.10 in 2034 ($853).
    TSocialSecurityAct act(&Mgr, &spouse);
    Manual(act, 1000);
    act.SetReduceInRetirement(true);
    act.SetReduceYear(2033);
    act.SetReducePercent(23);
    act.Calculate();
    EXPECT_EQ(MonthDist(act, 2032, 12), Currency(1052));
    EXPECT_EQ(MonthDist(act, 2033, 1), Currency(831));
    EXPECT_EQ(MonthDist(act, 2034, 1), Currency(853));
}

TEST_F(SocialSecurityActTest, LedgerAgesFollowAnEditedBirthDate)
{
    TSocialSecurityAct act(&Mgr, &Client);
    Manual(act, 2000);
    act.Calculate();
    std::vector<double> before;
    for (int i = 0; i < act.MonthlyValues().Count(); ++i)
        before.push_back(act.MonthlyValues()[i].Age());
    ASSERT_GT(before.size(), 12U);

    // A year younger on the same dates: every month's age a year less, as a
    // ledger figured afresh for the new birth date has it.
    Client.SetDOB(D(1965, 6, 15));
    act.Calculate();
    TSocialSecurityAct fresh(&Mgr, &Client);
    Manual(fresh, 2000);
    fresh.Calculate();
    ASSERT_EQ(act.MonthlyValues().Count(), static_cast<int>(before.size()));
    ASSERT_EQ(fresh.MonthlyValues().Count(), static_cast<int>(before.size()));
    for (int i = 0; i < act.MonthlyValues().Count(); ++i) {
        EXPECT_EQ(act.MonthlyValues()[i].Age(), fresh.MonthlyValues()[i].Age()) << i;
        EXPECT_NEAR(act.MonthlyValues()[i].Age(), before[static_cast<std::size_t>(i)] - 1, 1e-9) << i;
    }

    // A ledger starting on another month with the same birth date, then the
    // first birth date again: each time the ages of a ledger figured afresh.
    const auto sameAsFresh = [&](const char* aStep) {
        act.Calculate();
        TSocialSecurityAct again(&Mgr, &Client);
        Manual(again, 2000);
        again.Calculate();
        ASSERT_EQ(act.MonthlyValues().Count(), again.MonthlyValues().Count()) << aStep;
        for (int i = 0; i < act.MonthlyValues().Count(); ++i) {
            EXPECT_EQ(act.MonthlyValues()[i].Date(), again.MonthlyValues()[i].Date()) << aStep << " " << i;
            EXPECT_EQ(act.MonthlyValues()[i].Age(), again.MonthlyValues()[i].Age()) << aStep << " " << i;
        }
    };
    Client.SetRetireMonth(9);
    Client.SetRetireDate(D(2030, 9, 30));
    sameAsFresh("retiring in September");
    EXPECT_NEAR(act.MonthlyValues()[0].Age(), 65 + 3.5 / 12, 1e-9);
    Client.SetDOB(D(1964, 6, 15));
    sameAsFresh("born a year earlier again");
    EXPECT_NEAR(act.MonthlyValues()[0].Age(), 66 + 3.5 / 12, 1e-9);
}

TEST_F(SocialSecurityActTest, LedgerAgesAreThe30By360AgeOfEachMonthEnd)
{
    // Every month end is day 30 on the 30/360 basis, but a birthday is whole
    // years: born 28 February 1964 (a leap year's 28th, day 28), the client is
    // 66 + (11 x 30 + 2) / 360 = 66.9222 on 31 January 2031, exactly 67 on
    // 28 February 2031 and 67 + 32 / 360 = 67.0889 on 31 March 2031.
    struct Case {
        TDateTime DOB;
        TDateTime Date;
        double Age;
    };
    const Case cases[] = {
        {D(1964, 2, 28), D(2031, 1, 31), 66 + 332.0 / 360},
        {D(1964, 2, 28), D(2031, 2, 28), 67},
        {D(1964, 2, 28), D(2031, 3, 31), 67 + 32.0 / 360},
        {D(1964, 2, 29), D(2031, 2, 28), 67},
        {D(1965, 2, 28), D(2032, 2, 29), 67},
        {D(1965, 1, 31), D(2031, 2, 28), 66 + 30.0 / 360},
        {D(1965, 4, 30), D(2031, 4, 30), 66},
        {D(1965, 6, 15), D(2030, 6, 30), 65 + 15.0 / 360},
        {D(1965, 12, 31), D(2031, 6, 30), 65.5},
    };
    for (const Case& c : cases) {
        Client.SetDOB(c.DOB);
        TSocialSecurityAct act(&Mgr, &Client);
        Manual(act, 2000);
        act.Calculate();
        const TActRetireMonths& ledger = act.MonthlyValues();
        ASSERT_GT(ledger.Count(), 24) << c.DOB;
        const TActRetireMonth* month = ledger.ItemByDate(c.Date);
        ASSERT_NE(month, nullptr) << c.DOB << " " << c.Date;
        EXPECT_NEAR(month->Age(), c.Age, 1e-12) << c.DOB << " " << c.Date;
        // And each month as the general routine figures it.
        for (int i = 0; i < ledger.Count(); ++i)
            EXPECT_EQ(ledger[i].Age(), CalculateAge(ledger[i].Date(), c.DOB)) << c.DOB << " " << i;
    }
}

TEST_F(SocialSecurityActTest, ARequestReadsItsOwnMonthWhateverTheLedgerStartsOn)
{
    TSocialSecurityAct act(&Mgr, &Client);
    ManualCutFrom2035(act);
    double taxable = 0;
    const auto request = [&](int aYear, int aMonth, int aContextYear, int aContextMonth) {
        TRetireActRequestContext context;
        context.Date = DateTime::EndOfTheMonth(D(aYear, aMonth, 1));
        context.Year = static_cast<quint16>(aContextYear);
        context.Month = static_cast<quint16>(aContextMonth);
        return act.RequestFunds(context, taxable);
    };
    // Every month, and a context whose month was left unset or holds another
    // month, reads the ledger's month of its date.
    const auto checkMonths = [&](int aFirstYear, int aLastYear) {
        for (int y = aFirstYear; y <= aLastYear; ++y)
            for (int m = 1; m <= 12; ++m) {
                const Currency expected = std::max(MonthDist(act, y, m), Currency());
                EXPECT_EQ(request(y, m, y, m), expected) << y << "-" << m;
                EXPECT_EQ(request(y, m, 0, 0), expected) << y << "-" << m;
                EXPECT_EQ(request(y, m, 2034, 12), expected) << y << "-" << m;
            }
    };
    checkMonths(2029, 2036);
    EXPECT_GT(request(2035, 3, 2035, 3), Currency());
    EXPECT_LT(request(2035, 3, 2035, 3), request(2034, 12, 2034, 12));

    // Retiring two years later refills the ledger from a later first month.
    Client.SetRetireAgeInt(68);
    Client.SetRetireDate(D(2032, 6, 30));
    act.Calculate();
    EXPECT_EQ(MonthDist(act, 2031, 6), Currency(-1));
    EXPECT_EQ(request(2031, 6, 2031, 6), Currency());
    checkMonths(2032, 2038);
    EXPECT_GT(request(2033, 1, 2033, 1), Currency());
}

// The passes hand a request no percent of their own when the account says it

// A request's date with a time of day is the day's month all the same.
TEST_F(SocialSecurityActTest, ARequestAtATimeOfDayReadsThatDaysMonth)
{
    TSocialSecurityAct act(&Mgr, &Client);
    ManualCutFrom2035(act);
    double taxable = 0;
    for (int y = 2034; y <= 2036; ++y)
        for (int m = 1; m <= 12; ++m) {
            TRetireActRequestContext context;
            context.Date = DateTime::EndOfTheMonth(D(y, m, 1)) + 0.75;
            context.Year = static_cast<quint16>(y);
            context.Month = static_cast<quint16>(m);
            EXPECT_EQ(act.RequestFunds(context, taxable), std::max(MonthDist(act, y, m), Currency())) << y << "-" << m;
        }
    // Both sides of the cut are read.
    EXPECT_NE(MonthDist(act, 2034, 12), MonthDist(act, 2036, 1));
}
// writes one: every path of the request must, whatever the percent came in as.
TEST_F(SocialSecurityActTest, ARequestWritesItsPercentTaxableOnEveryPath)
{
    TSocialSecurityAct act(&Mgr, &Client);
    Manual(act, 2000);
    act.SetPercentTaxable(85);
    ASSERT_TRUE(act.RequestSetsPercentTaxable());
    const struct
    {
        const char* Name;
        TDateTime Date;
        bool EditFirst;
    } cases[] = {
        {"before the benefit starts", D(2029, 1, 31), false},
        {"a paid month", D(2031, 3, 31), false},
        {"past the ledger's last month", D(2060, 1, 31), false},
        {"a paid month after an edit", D(2032, 5, 31), true},
    };
    for (const auto& c : cases) {
        if (c.EditFirst)
            act.SetManualValue(Currency(2100));
        TRetireActRequestContext context;
        context.Date = c.Date;
        context.Year = static_cast<quint16>(DateTime::YearOf(c.Date));
        context.Month = static_cast<quint16>(DateTime::MonthOf(c.Date));
        context.Age = CalculateAge(Client.DOB(), c.Date);
        double taxable = -1;
        act.RequestFunds(context, taxable);
        EXPECT_DOUBLE_EQ(taxable, 0.85) << c.Name;
    }
}

TEST_F(SocialSecurityActTest, AClaimIsPaidFromItsMonthOfEntitlementAfterTheProjectionsRetirement)
{
    // On 29 December 2026 Adam, born 1 January 1960, has a retirement age of 65 in June, which
    // fell on 30 June 2025: the projection retires him at the end of this month, 31 December
    // 2026, and the estimator claims there too, not in July 2025, a year and a half before the
    // first payment. He works through 2026 and is entitled from January 2027.
    Clock::TFixedClock clock{D(2026, 12, 29)};
    Client.SetDOB(D(1960, 1, 1));
    Client.SetRetireAgeInt(65);
    Client.SetRetireMonth(6);
    ASSERT_EQ(Client.RetireDate(), D(2026, 12, 31));
    Client.SetLifeExpectDate(D(2050, 12, 31));
    Client.SetRetireCOLA(0);
    Client.SetPayrollIncome(Currency(7750));
    Client.SetPayPerYear(12);
    TSocialSecurityAct act(&Mgr, &Client);
    act.SetStartMethod(sssmRetireAge);
    act.SetNumIncomeYears(10);
    act.Calculate();
    TSSEstimator& est = act.Estimator();
    // SSA counts him born in 1959 (the day before the birthday): eligible 2021, indexed to 2019,
    // FRA 66 and 10 months on 31 October 2026. Credits for October to December 2026: 3 x 2/3 %.
    EXPECT_EQ(act.SSStartDate(), D(2027, 1, 1));
    // The account joins the projection's months with the claim, not in December with nothing.
    EXPECT_EQ(act.DistStartDate(), D(2027, 1, 1));
    EXPECT_EQ(est.MonthsDelayed(), 3);
    EXPECT_LE(est.MonthsEarly(), 0);
    // Pay of 93,000 for 2017-2026 (AWI 2017 50,321.89, 2018 52,145.80, 2019 54,099.99, SSA
    // OACT): 99,982.32 + 96,485.22 + 8 x 93,000 = 940,467.54 / 420 = 2,239.21 -> AIME 2,239.
    // Bend points of 2021, 996 / 6,002: 896.40 + 0.32 x 1,243 = 397.76 -> 1,294.16 -> 1,294.10.
    // At filing x 1.02 = 1,319.98 -> 1,319.90, payable 1,319 (42 U.S.C. 415(g)).
    EXPECT_EQ(est.AIME(), Currency(2239));
    EXPECT_EQ(est.PIA(), Currency(1294.10));
    EXPECT_EQ(est.BenefitAtFileDate(), Currency(1319));
    // January 2027, after SSA's 5.9, 8.7, 3.2, 2.5 and 2.8 % of December 2021-2025: 1,370.40,
    // 1,489.60, 1,537.20, 1,575.60, 1,619.70; x 1.02 = 1,652.09 -> 1,652.00 -> 1,652, paid from
    // January 2027, the month after the retirement.
    EXPECT_EQ(act.InitialValue(), Currency(1652));
    EXPECT_EQ(MonthDist(act, 2026, 12), Currency());
    EXPECT_EQ(MonthDist(act, 2027, 1), Currency(1652));

    // Asked for at 67 and 6 months, attained on 30 June 2027: entitled for June with the 8
    // credits of October 2026 to May 2027, so June is paid. The earnings are the same; 2027
    // pays the 3 credits of 2026 (1,652), 2028 all 8: 1,619.70 x 7,584/7,200 = 1,706.08 ->
    // 1,706.00 -> 1,706.
    act.SetStartMethod(sssmManualAge);
    act.SetManualStartAge(67.5);
    act.Calculate();
    EXPECT_EQ(act.SSStartDate(), D(2027, 6, 30));
    EXPECT_EQ(est.MonthsDelayed(), 8);
    EXPECT_EQ(MonthDist(act, 2027, 5), Currency());
    EXPECT_EQ(MonthDist(act, 2027, 6), Currency(1652));
    EXPECT_EQ(MonthDist(act, 2028, 1), Currency(1706));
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
    // The survivor is 58 when the spouse's life expectancy ends.
    TTestPerson spouse{&Mgr, csSpouse};
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    TSocialSecurityAct act(&Mgr, &Client);
    const Currency last = SurvivorCouple(spouse, D(2028, 1, 31), 3, D(1970, 1, 15), spouseAct, act);
    ASSERT_GT(last, Currency());

    TRetireActRequestContext context;
    double taxable = 0;
    context.Date = D(2029, 6, 30);
    context.Age = 59.4;
    EXPECT_EQ(act.RequestFunds(context, taxable), Currency()) << "no survivor benefit before 60";
    // From 60: the spouse's last benefit raised by two Januaries' 3 %, each rate cut down to the
    // dime, then 71.5 % of it (28.5 % less at 60, 20 CFR 404.338), cut to the dime and paid in
    // whole dollars (20 CFR 404.304(f)).
    EXPECT_NEAR(TSocialSecurityAct::SurvivorReductionFactor(1970, 60), 0.715, 1e-12);
    context.Date = D(2030, 2, 28);
    context.Age = 60.1;
    // The spouse's rate 3,000 x 1.03 x 1.03 = 3,182.70, paid $3,182: the survivor's is figured from
    // the rate. 3,182.70 x 1.03 = 3,278.18 -> 3,278.10; x 1.03 = 3,376.44 -> 3,376.40; x 0.715 =
    // 2,414.13 -> $2,414 (from the payment, 3,182: 3,375.70 x 0.715 = 2,413.63, $2,413).
    ASSERT_EQ(last, Currency(3182));
    EXPECT_EQ(act.RequestFunds(context, taxable), Currency(2414));
}

TEST_F(SocialSecurityActTest, TheSurvivorsBenefitCarriedFromYearToYearIsTheOneFiguredFromTheDeath)
{
    // The couple of the test above: the survivor's rate is figured at the death and carried a
    // January at a time; every month, asked in order, backwards or by a fresh calculation, pays
    // the same. By hand: 2030 $2,414 as above; January 2031: 3,376.40 x 1.03 = 3,477.69 ->
    // 3,477.60 x 0.715 = 2,486.48 -> $2,486; 2032: 3,477.60 x 1.03 = 3,581.93 -> 3,581.90 x 0.715
    // = 2,561.06 -> $2,561.
    TTestPerson spouse{&Mgr, csSpouse};
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    TSocialSecurityAct act(&Mgr, &Client);
    SurvivorCouple(spouse, D(2028, 1, 31), 3, D(1970, 1, 15), spouseAct, act);
    const auto ask = [](TSocialSecurityAct& aAct, int aYear, int aMonth) {
        TRetireActRequestContext context;
        context.Date = DateTime::EndOfTheMonth(D(aYear, aMonth, 1));
        context.Year = aYear;
        context.Month = aMonth;
        context.Age = 60;
        double taxable = 0;
        return aAct.RequestFunds(context, taxable);
    };
    std::vector<Currency> carried;
    for (int year = 2030; year <= 2036; ++year)
        for (int month = 1; month <= 12; ++month)
            carried.push_back(ask(act, year, month));
    EXPECT_EQ(carried[1], Currency(2414));
    EXPECT_EQ(carried[12], Currency(2486));
    EXPECT_EQ(carried[24], Currency(2561));
    for (int i = static_cast<int>(carried.size()) - 1; i >= 0; i -= 5) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ask(act, 2030 + i / 12, 1 + i % 12), carried[static_cast<std::size_t>(i)]) << "asked backwards";
        act.Invalidate();
        act.Calculate();
        EXPECT_EQ(ask(act, 2030 + i / 12, 1 + i % 12), carried[static_cast<std::size_t>(i)]) << "figured afresh";
    }
}

TEST_F(SocialSecurityActTest, ASurvivorOfAnEarlyClaimIsFiguredFromThePIA)
{
    // The spouse, born 20 January 1964 (eligible 2026), earning 6,000 a month, claims at 62 in
    // March 2026, 58 months before full retirement age (January 2031), and dies at the end of
    // January 2035. No adjustments are assumed.
    TTestPerson spouse{&Mgr, csSpouse};
    EarningSpouse(spouse, D(1964, 1, 20), 62, D(2026, 2, 28), D(2035, 1, 31));
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    spouseAct.SetStartMethod(sssmRetireAge);
    spouseAct.SetIncludeSurvivorBenefits(true);
    spouseAct.Calculate();
    // PIA 3,598.00; 58 months early: 3,598 x (1 - 20 % - 22 x 5/12 %) = 2,548.58 -> $2,548.
    ASSERT_EQ(spouseAct.Estimator().PIA(), Currency(3598));
    ASSERT_EQ(spouseAct.Estimator().MonthsEarly(), 58);
    ASSERT_EQ(spouseAct.MonthlyValues().Last().TotalDist(), Currency(2548));

    // The widow(er)'s benefit is the PIA reduced for the survivor's age, limited to the larger
    // of the deceased's benefit and 82.5 % of the PIA, 2,968.35 -> 2,968.30 (the "RIB LIM",
    // POMS RS 00615.320), not the deceased's reduced benefit reduced again.
    struct TCase { int BornYear; int Paid; };
    const TCase cases[] = {
        {1966, 2968},   // 69 at the death, past full retirement age: the limit
        {1972, 2968},   // 63, 48 months early: 3,598 x (1 - 0.285 x 48 / 84) = 3,012.04, above the limit
        {1975, 2572},   // 60: 3,598 x 0.715 = 2,572.57 -> 2,572.50 (2,548 x 0.715 before)
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BornYear);
        Client.SetDOB(D(c.BornYear, 1, 15));
        Client.SetRetireAgeInt(62);
        Client.SetRetireMonth(1);
        Client.SetRetireDate(D(c.BornYear + 62, 1, 31));
        Client.SetLifeExpectDate(D(2060, 1, 31));
        Client.SetRetireCOLA(0);
        Client.SetHasSpouse(true);
        Client.SetSpouse(&spouse);
        spouse.SetHasSpouse(true);
        spouse.SetSpouse(&Client);
        TSocialSecurityAct act(&Mgr, &Client);
        Manual(act, 500);
        act.Calculate();
        TRetireActRequestContext context;
        double taxable = 0;
        context.Date = D(2035, 3, 31);
        context.Age = CalculateAge(Client.DOB(), context.Date);
        EXPECT_EQ(act.RequestFunds(context, taxable), Currency(c.Paid));
    }
}

TEST_F(SocialSecurityActTest, ASurvivorOfASpouseWhoDiedBeforeClaimingIsPaidFromThePIA)
{
    // The spouse of the test above (PIA 3,598.00, full retirement age attained 19 January 2031)
    // plans to claim at 70 but dies first. The widow(er)'s benefit is the PIA (42 U.S.C.
    // 402(e)(2)(A)), raised by the delayed credits of the months after full retirement age
    // (20 CFR 404.313), not nothing. The client, born 1960, is past full retirement age.
    struct TCase { TDateTime Death; int Paid; };
    const TCase cases[] = {
        {D(2029, 1, 31), 3598},   // at 65, before full retirement age
        {D(2032, 6, 30), 4005},   // 17 months after it: 3,598 x (1 + 17 x 2/3 %) = 4,005.77 -> 4,005.70
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(DateTime::YearOf(c.Death));
        TTestPerson spouse{&Mgr, csSpouse};
        EarningSpouse(spouse, D(1964, 1, 20), 62, D(2026, 2, 28), c.Death);
        MarryClientBornIn1960(spouse);
        TSocialSecurityAct spouseAct(&Mgr, &spouse);
        spouseAct.SetStartMethod(sssmManualAge);
        spouseAct.SetManualStartAge(70);
        spouseAct.SetIncludeSurvivorBenefits(true);
        spouseAct.Calculate();
        ASSERT_EQ(spouseAct.Estimator().PIA(), Currency(3598));
        ASSERT_EQ(spouseAct.MonthlyValues().Last().TotalDist(), Currency());
        TSocialSecurityAct act(&Mgr, &Client);
        Manual(act, 500);
        act.Calculate();
        TRetireActRequestContext context;
        double taxable = 0;
        context.Date = DateTime::EndOfTheMonth(DateTime::IncMonth(c.Death, 2));
        context.Age = CalculateAge(Client.DOB(), context.Date);
        EXPECT_EQ(act.RequestFunds(context, taxable), Currency(c.Paid));
    }

    // A claimed benefit the projection cuts to nothing leaves nothing to the survivor.
    TTestPerson spouse{&Mgr, csSpouse};
    EarningSpouse(spouse, D(1964, 1, 20), 62, D(2026, 2, 28), D(2032, 6, 30));
    MarryClientBornIn1960(spouse);
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    spouseAct.SetStartMethod(sssmRetireAge);
    spouseAct.SetReduceInRetirement(true);
    spouseAct.SetReduceYear(2030);
    spouseAct.SetReducePercent(100);
    spouseAct.SetIncludeSurvivorBenefits(true);
    spouseAct.Calculate();
    ASSERT_EQ(spouseAct.MonthlyValues().Last().TotalDist(), Currency());
    TSocialSecurityAct act(&Mgr, &Client);
    Manual(act, 500);
    act.Calculate();
    TRetireActRequestContext context;
    double taxable = 0;
    context.Date = D(2032, 8, 31);
    context.Age = CalculateAge(Client.DOB(), context.Date);
    EXPECT_EQ(act.RequestFunds(context, taxable), Currency(500));
}

TEST_F(SocialSecurityActTest, ASurvivorOfASpouseWhoDiesBeforeRetiringIsPaidFromThePIAAtTheDeath)
{
    // The spouse, born 20 January 1970 and earning 6,000 a month (no raises), dies before
    // the planned retirement, before claiming. The widow(er)'s benefit rests on the PIA figured
    // as of the death (42 U.S.C. 402(e)(2)(A)): pay through the death only (42 U.S.C. 415(b)(2)(C)),
    // eligible in the year of death when that comes before 62 (20 CFR 404.211, 404.212), and
    // the years after the one 21 is attained and before the one of death or of 62, less 5
    // (415(b)(2)(A), (B)). Wage index and wage base from the published tables, past them the
    // assumed growth; bend points 180 and 1,085 x AWI(Y-2) / AWI(1977) rounded to the dollar.
    // The client, born 1960, is past the survivor's full retirement age: no reduction.
    struct TCase { int RetireAge; TDateTime Death; int Paid; };
    const TCase cases[] = {
        // Dies in June 2029 at 59: eligible 2029, elapsed years 1992-2028 = 37, 32 computation
        // years; pay 1995-2028 at 72,000 (1995-1998 capped at the wage base) and 36,000 in 2029,
        // indexed to 2027 (AWI 76,766 assumed): the best 32 sum 4,209,262.24, AIME 4,209,262.24 /
        // 384 = 10,961; bend points 2029 1,418 / 8,545: 1,276.20 + 2,280.64 + 362.40 = 3,919.24
        // -> 3,919.20 -> $3,919. (The probe paid the client's own 500.)
        {62, D(2029, 6, 30), 3919},
        // Dies in March 2033 at 63, before retiring at 65: eligible 2032, 35 years 1999-2033 (18,000
        // in 2033), indexed to 2030 (AWI 84,370): 4,276,045.50 / 420 = 10,181; bend points 2032
        // 1,563 / 9,422: 1,406.70 + 2,514.88 + 113.85 = 4,035.43 -> 4,035.40 -> $4,035.
        {65, D(2033, 3, 31), 4035},
        // Retired at 57 (January 2027), dies in June 2029 at 59 before claiming at 62: eligible
        // 2029, 32 years; pay 1993-2026 (1993-1998 capped) and 6,000 in 2027: the best 32 sum
        // 4,445,270.42, AIME 11,576: 1,276.20 + 2,280.64 + 454.65 = 4,011.49 -> 4,011.40 -> $4,011
        // (not the living worker's PIA of 2032 over 35 years, 4,314.70).
        {57, D(2029, 6, 30), 4011},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(DateTime::YearOf(c.Death));
        TTestPerson spouse{&Mgr, csSpouse};
        EarningSpouse(spouse, D(1970, 1, 20), c.RetireAge, D(1970 + c.RetireAge, 1, 31), c.Death);
        MarryClientBornIn1960(spouse);
        TSocialSecurityAct spouseAct(&Mgr, &spouse);
        spouseAct.SetStartMethod(sssmRetireAge);
        spouseAct.SetIncludeSurvivorBenefits(true);
        TSocialSecurityAct act(&Mgr, &Client);
        Manual(act, 500);
        // The spouse's account is calculated by the run only when it has months to pay before the
        // death; otherwise no one asks it but the survivor's.
        if (c.RetireAge < 62)
            spouseAct.Calculate();
        act.Calculate();
        TRetireActRequestContext context;
        double taxable = 0;
        context.Date = DateTime::EndOfTheMonth(DateTime::IncMonth(c.Death, 2));
        context.Age = CalculateAge(Client.DOB(), context.Date);
        EXPECT_EQ(act.RequestFunds(context, taxable), Currency(c.Paid));
        EXPECT_EQ(spouseAct.MonthlyValues().IsEmpty(), c.RetireAge >= 62);
    }
}

// The survivor's benefit was figured from the spouse's death date: a moved
// one leaves the survivor's account to calculate again, and only that.
TEST_F(SocialSecurityActTest, AMovedDeathOfTheSpouseLeavesTheSurvivorsBenefitToCalculate)
{
    TTestPerson spouse{&Mgr, csSpouse};
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    TSocialSecurityAct act(&Mgr, &Client);
    ASSERT_GT(SurvivorCouple(spouse, D(2028, 1, 31), 0, D(1962, 3, 10), spouseAct, act), Currency());
    EXPECT_FALSE(act.Dirty());
    spouse.SetLifeExpectDate(D(2029, 1, 31));
    EXPECT_TRUE(act.Dirty());
    act.Calculate();
    EXPECT_FALSE(act.Dirty());
}

// An account with no benefit of its own pays only as a survivor: while the
// other person's account pays one and that person dies first, whichever of
// the two owns it.
TEST_F(SocialSecurityActTest, AnAccountWithNoBenefitIsActiveOnlyAsTheSurvivor)
{
    struct TCase
    {
        bool SpouseHasNone; // else the client's account has none
        bool OtherHasNone;
        TDateTime SpouseDeath;
        bool Active;
    };
    // The client lives to January 2060.
    const TCase cases[] = {
        {false, false, D(2028, 1, 31), true},  // the spouse dies first
        {false, true, D(2028, 1, 31), false},  // nor has the spouse a benefit
        {false, false, D(2070, 1, 31), false}, // the client dies first
        {true, false, D(2070, 1, 31), true},   // the client dies first
        {true, false, D(2028, 1, 31), false},  // the spouse dies first
        {true, true, D(2070, 1, 31), false},
    };
    for (const TCase& c : cases) {
        TTestPerson spouse{&Mgr, csSpouse};
        TSocialSecurityAct spouseAct(&Mgr, &spouse);
        TSocialSecurityAct act(&Mgr, &Client);
        SurvivorCouple(spouse, c.SpouseDeath, 0, D(1962, 3, 10), spouseAct, act);
        TSocialSecurityAct& none = c.SpouseHasNone ? spouseAct : act;
        TSocialSecurityAct& other = c.SpouseHasNone ? act : spouseAct;
        none.SetStartMethod(sssmNone);
        if (c.OtherHasNone)
            other.SetStartMethod(sssmNone);
        other.Calculate();
        none.Calculate();
        EXPECT_EQ(none.Active(), c.Active) << c.SpouseHasNone << c.OtherHasNone << " " << c.SpouseDeath;
    }
}

TEST_F(SocialSecurityActTest, ARecalculationFillsTheLedgerAgainAfterAnyWriteOrEdit)
{
    // The client's own 500 a month from February 2032; the spouse's survivor
    // benefit is more, and a request writes it into the client's month.
    TTestPerson spouse{&Mgr, csSpouse};
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    TSocialSecurityAct act(&Mgr, &Client);
    SurvivorCouple(spouse, D(2028, 1, 31), 3, D(1970, 1, 15), spouseAct, act);
    const int months = act.MonthlyValues().Count();
    EXPECT_EQ(MonthDist(act, 2032, 3), Currency(500));
    const auto recalculate = [&act] {
        act.Invalidate();
        act.Calculate();
    };

    // Unchanged inputs, nothing written: the same months.
    recalculate();
    EXPECT_EQ(act.MonthlyValues().Count(), months);
    EXPECT_EQ(MonthDist(act, 2032, 3), Currency(500));
    EXPECT_EQ(MonthDist(act, 2033, 1), Currency(515));

    TRetireActRequestContext context;
    context.Date = D(2032, 3, 31);
    context.Year = 2032;
    context.Month = 3;
    context.Age = 62.2;
    double taxable = 0;
    const Currency survivor = act.RequestFunds(context, taxable);
    ASSERT_GT(survivor, Currency(500));
    EXPECT_EQ(MonthDist(act, 2032, 3), survivor);
    // The survivor's write is gone with the next run's fill.
    recalculate();
    EXPECT_EQ(act.MonthlyValues().Count(), months);
    EXPECT_EQ(MonthDist(act, 2032, 3), Currency(500));

    // Any other write to a month, as a plan script may make, is refilled too.
    TActRetireMonth& month = *act.MonthlyValues().FindByDate(D(2040, 6, 30));
    month.SetPercentTaxable(0.5);
    month.SetBalance(Currency(7));
    recalculate();
    EXPECT_EQ(act.MonthlyValues().FindByDate(D(2040, 6, 30))->PercentTaxable(), -1);
    EXPECT_EQ(act.MonthlyValues().FindByDate(D(2040, 6, 30))->Balance(), Currency());

    // And an edited benefit or life expectancy fills anew.
    act.SetManualValue(Currency(600));
    act.Calculate();
    EXPECT_EQ(MonthDist(act, 2032, 3), Currency(600));
    Client.SetLifeExpectDate(D(2050, 1, 31));
    recalculate();
    EXPECT_EQ(act.MonthlyValues().Last().Date(), D(2050, 1, 31));
    EXPECT_LT(act.MonthlyValues().Count(), months);
}

TEST_F(SocialSecurityActTest, SurvivorMonthsCountFromTheDayBeforeTheBirthday)
{
    // An age is attained the day before the birthday (SSR 63-15, 20 CFR 404.2(c)(4)); a
    // widow(er)'s benefit can start in the month 60 is attained (POMS RS 00207.009) and is
    // reduced for each month before the survivor's full retirement age, 67 for those born from
    // 1962, by 28.5 % x the months early / 84 (POMS RS 00615.301). The survivor is paid from
    // the month of the spouse's death, the rate cut down to the dime, the payment to the dollar.
    // The spouse's benefit is 3,000.
    struct TCase { int Year, Month, Day; TDateTime Death; TDateTime At; int MonthsEarly; int Paid; };
    const TCase cases[] = {
        // Attains 67 on 9 March 2029: January 2028 is 14 months early, 3,000 x (1 - 0.285 x 14 / 84) = 2,857.50.
        {1962, 3, 10, D(2028, 1, 5), D(2028, 2, 29), 14, 2857},
        // Born on the 1st: attains 67 on 28 February 2029, 13 months from January 2028: 2,867.68 -> 2,867.60.
        {1962, 3, 1, D(2028, 1, 15), D(2028, 2, 29), 13, 2867},
        // Attains 60 on 31 January 2030: paid for January at the factor of 60, 71.5 %: 2,145.00.
        {1970, 2, 1, D(2028, 1, 31), D(2030, 1, 31), 84, 2145},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Year * 10000 + c.Month * 100 + c.Day);
        TTestPerson spouse{&Mgr, csSpouse};
        TSocialSecurityAct spouseAct(&Mgr, &spouse);
        TSocialSecurityAct act(&Mgr, &Client);
        const Currency last = SurvivorCouple(spouse, c.Death, 0, D(c.Year, c.Month, c.Day), spouseAct, act);
        ASSERT_GT(last, Currency());

        TRetireActRequestContext context;
        double taxable = 0;
        context.Date = c.At;
        context.Age = CalculateAge(Client.DOB(), c.At);
        ASSERT_EQ(last, Currency(3000));
        EXPECT_EQ(act.RequestFunds(context, taxable), Currency(c.Paid));
    }
}

TEST(SocialSecurityActSurvivor, ReductionByBirthYearAndAge)
{
    // 28.5 % at 60 whatever the survivor's full retirement age (20 CFR 404.338: 71.5 %), and
    // 28.5 % x the months early / the months from 60 to that age in between (POMS RS 00615.301,
    // whose widow born 15 June 1940, 37 of 62 months early, keeps 1 - 0.285 x 37 / 62 of the
    // benefit: 987.60 less 167.97 rounded up, 168.00, is 819.60).
    struct Case { int BirthYear; double Age; double Factor; };
    const Case cases[] = {
        {1938, 60, 0.715},
        {1940, 60, 0.715},
        {1944, 60, 0.715},
        {1950, 60, 0.715},   // survivor FRA 66: 72 x 0.396 % would leave 71.488 %
        {1958, 60, 0.715},
        {1961, 60, 0.715},
        {1962, 60, 0.715},
        {1940, 62 + 1 / 12.0, 1 - 0.285 * 37 / 62},
        {1990, 62.5, 1 - 0.285 * 54 / 84},
        {1962, 66.95, 1 - 0.285 / 84},
        {1962, 67, 1},
        {1950, 70, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TSocialSecurityAct::SurvivorReductionFactor(c.BirthYear, c.Age), c.Factor, 1e-12)
            << c.BirthYear << " at " << c.Age;
    const Currency benefit = Currency::FromRaw(9'876'000);   // 987.60
    const double factor = TSocialSecurityAct::SurvivorReductionFactor(1940, 62 + 1 / 12.0);
    EXPECT_EQ(SocialSecurityConsts::RoundDownToDime(Currency(benefit.ToExtended() * factor)), Currency::FromRaw(8'196'000));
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

TEST_F(SocialSecurityActTest, ManualBenefitByStartAndValueMethod)
{
    struct Case { TSocialSecurityStartMethod Start; TSocialSecurityValueMethod Value; bool Manual; };
    const Case cases[] = {
        {sssmRetireAge, ssvmManualRetirement, true}, {sssmRetireAge, ssvmManualToday, true},
        {sssmManualAge, ssvmManualRetirement, true}, {sssmManualAge, ssvmManualToday, true},
        {sssmRetireAge, ssvmCalculate, false},       {sssmManualAge, ssvmCalculate, false},
        {sssmNoPenalty, ssvmManualRetirement, false}, {sssmScenario, ssvmManualToday, false},
        {sssmNone, ssvmManualRetirement, false},
    };
    for (const Case& c : cases) {
        TSocialSecurityAct act(&Mgr, &Client);
        act.SetStartMethod(c.Start);
        act.SetValueMethod(c.Value);
        EXPECT_EQ(act.GetUsesManualBenefit(), c.Manual) << c.Start << " " << c.Value;
    }
}

TEST_F(SocialSecurityActTest, FullRetirementAgeByBirthDate)
{
    struct Case { TDateTime DOB; double FRA; };
    const Case cases[] = {
        {D(1943, 5, 2), 66},
        {D(1956, 12, 31), 66 + 4 / 12.0},
        {D(1957, 6, 15), 66 + 6 / 12.0},
        {D(1960, 3, 9), 67},
        // Born on January 1: counted with the year before.
        {D(1955, 1, 1), 66},
        {D(1960, 1, 1), 66 + 10 / 12.0},
    };
    for (const Case& c : cases) {
        Client.SetDOB(c.DOB);
        TSocialSecurityAct act(&Mgr, &Client);
        EXPECT_NEAR(act.FRA(), c.FRA, 1e-9) << DateTime::ToQDate(c.DOB).toString().toStdString();
    }
}

// Born 1966 (eligible in 2028, beyond the published adjustments) with no
// assumed COLA: the claiming ages differ only by the reduction or the credit.
class SocialSecurityActAtAgeTest : public SocialSecurityActTest
{
protected:
    void SetUp() override
    {
        SocialSecurityActTest::SetUp();
        Client.SetDOB(D(1966, 9, 20));
        Client.SetRetireAgeInt(65);
        Client.SetRetireMonth(9);
        Client.SetRetireDate(D(2031, 9, 30));
        Client.SetLifeExpectDate(D(2056, 9, 30));
        Client.SetRetireCOLA(0);
        Client.SetPayrollIncome(Currency(6000));
        Client.SetPayPerYear(12);
    }
};

TEST_F(SocialSecurityActAtAgeTest, BenefitByClaimingAge)
{
    TSocialSecurityAct act(&Mgr, &Client);
    act.SetStartMethod(sssmRetireAge);
    act.Calculate();
    const Currency own = act.InitialValue();
    const Currency lastMonth = act.MonthlyValues().Last().TotalDist();
    ASSERT_GT(own, Currency());

    const Currency atFRA = act.SSIncomeAtAge(67);
    ASSERT_GT(atFRA, Currency());
    struct Case { double Age; double Factor; };
    // Born on the 20th, the first whole month at 62 is the next one: 59 months
    // early (5/9% for 36, 5/12% for the rest); 36 months early loses 20%; each
    // month past 67 earns 2/3%, none after 70. The credits earned in the year of
    // filing are paid from the January after, except at 70 (20 CFR 404.313(c)):
    // a claim at 68 in September 2034 is first paid with the 4 months of 2033
    // (FRA attained 19 September 2033). Payments are whole dollars.
    const Case cases[] = {
        {62, 1 - (20 + 23 * 5 / 12.0) / 100}, {64, 0.80}, {68, 1 + 4 * 2 / 300.0}, {70, 1.24}, {72, 1.24}};
    for (const Case& c : cases)
        EXPECT_NEAR(act.SSIncomeAtAge(c.Age).ToDouble(), atFRA.ToDouble() * c.Factor, 1.0) << c.Age;

    // The benefit at 62 does not depend on how the account claims; it
    // counts pay only until the month before 62, so it is a little lower.
    const Currency at62 = act.Age62Value();
    EXPECT_LT(at62, act.SSIncomeAtAge(62));
    EXPECT_GT(at62.ToDouble(), act.SSIncomeAtAge(62).ToDouble() * 0.99);
    act.SetStartMethod(sssmNoPenalty);
    EXPECT_EQ(act.Age62Value(), at62);

    // The account's own ledger is as before once the questions are answered.
    act.SetStartMethod(sssmRetireAge);
    act.SSIncomeAtAge(70);
    act.Age62Value();
    act.SSIncomeAtAge(63);
    EXPECT_EQ(act.InitialValue(), own);
    EXPECT_EQ(act.MonthlyValues().Last().TotalDist(), lastMonth);
    EXPECT_NEAR(act.SSStartAge(), 65, 0.1);
}

TEST_F(SocialSecurityActAtAgeTest, BenefitAtSixtyTwoFromEarningsWhateverTheAccountPays)
{
    TSocialSecurityAct calculated(&Mgr, &Client);
    calculated.SetStartMethod(sssmRetireAge);
    const Currency expected = calculated.Age62Value();
    const Currency claimedAt62 = calculated.SSIncomeAtAge(62);
    ASSERT_GT(expected, Currency());

    // An entered benefit, the claiming scenarios or no benefit of its own.
    TSocialSecurityAct manual(&Mgr, &Client);
    Manual(manual, 5000);
    manual.Calculate();
    EXPECT_EQ(manual.InitialValue(), Currency(5000));
    EXPECT_EQ(manual.Age62Value(), expected);
    EXPECT_EQ(manual.InitialValue(), Currency(5000));

    TSocialSecurityAct scenario(&Mgr, &Client);
    scenario.SetStartMethod(sssmScenario);
    EXPECT_EQ(scenario.SSIncomeAtAge(62), claimedAt62);
    EXPECT_EQ(scenario.Age62Value(), expected);

    TSocialSecurityAct none(&Mgr, &Client);
    EXPECT_FALSE(none.Active());
    EXPECT_EQ(none.SSIncomeAtAge(62), claimedAt62);
    EXPECT_EQ(none.Age62Value(), expected);

    // Lower pay, lower benefit.
    Client.SetPayrollIncome(Currency(3000));
    TSocialSecurityAct lower(&Mgr, &Client);
    EXPECT_LT(lower.Age62Value(), expected);
}

TEST_F(SocialSecurityActAtAgeTest, AssignCopiesSettingsResultsAndScenario)
{
    TSocialSecurityData data;
    data.Client().SetDOB(D(1966, 9, 20));
    data.Client().SetSSIncomeFRA(Currency(2100));
    TSocialSecurityAct source(&Mgr, &Client, &data);
    source.SetStartMethod(sssmManualAge);
    source.SetManualStartAge(66.5);
    source.SetPercentTaxable(85);
    source.SetReduceInRetirement(true);
    source.SetReduceYear(2040);
    source.SetReducePercent(10);
    source.SetHasMaxRetireCOLA(true);
    source.SetMaxRetireCOLA(2);
    source.SetNumIncomeYears(30);
    source.Scenario()->ID = 7;
    source.Calculate();

    TSocialSecurityAct copy(&Mgr, &Client);
    copy.Assign(source);
    EXPECT_EQ(copy.StartMethod(), sssmManualAge);
    EXPECT_DOUBLE_EQ(copy.ManualStartAge(), 66.5);
    EXPECT_DOUBLE_EQ(copy.PercentTaxableForDate(D(2040, 1, 31)), 0.85);
    EXPECT_TRUE(copy.ReduceInRetirement());
    EXPECT_EQ(copy.ReduceYear(), 2040);
    EXPECT_DOUBLE_EQ(copy.ReducePercent(), 10);
    EXPECT_TRUE(copy.HasMaxRetireCOLA());
    EXPECT_DOUBLE_EQ(copy.MaxRetireCOLA(), 2);
    EXPECT_EQ(copy.NumIncomeYears(), 30);
    EXPECT_EQ(copy.Scenario()->ID, 7);
    EXPECT_EQ(copy.Data()->Client().SSIncomeFRA(), Currency(2100));
    // The results come across without a calculation, and calculating again agrees.
    EXPECT_EQ(copy.InitialValue(), source.InitialValue());
    EXPECT_DOUBLE_EQ(copy.SSStartAge(), source.SSStartAge());
    EXPECT_EQ(copy.EndDate(), source.EndDate());
    EXPECT_EQ(copy.Estimator().MonthlyValue(), source.Estimator().MonthlyValue());
    copy.Calculate();
    EXPECT_EQ(copy.InitialValue(), source.InitialValue());
    EXPECT_EQ(copy.MonthlyValues().Last().TotalDist(), source.MonthlyValues().Last().TotalDist());

    // A spouse's account has no input or scenario to take.
    TTestPerson spouse{&Mgr, csSpouse};
    TSocialSecurityAct spouseAct(&Mgr, &spouse);
    spouseAct.Assign(source);
    EXPECT_EQ(spouseAct.Data(), nullptr);
    EXPECT_EQ(spouseAct.StartMethod(), sssmManualAge);
}

TEST_F(SocialSecurityActTest, ScenarioEstimatorAndAccountPayOneBenefit)
{
    // Born 10 July 1963 (eligible 2025, bend points 1,226 / 7,391), paid 7,000 a month, retiring
    // at the end of July 2027 and claiming from August 2027, the month after, 35 months before
    // the month of FRA (attained 9 July 2030).
    // Adjustments: SSA's of December 2025, then 2.5 % assumed by both the projection and the
    // claiming analysis. The estimator, the account's ledger and a claiming scenario over the
    // same earnings must pay the same whole dollars every year.
    Client.SetDOB(D(1963, 7, 10));
    Client.SetRetireAgeInt(64);
    Client.SetRetireMonth(7);
    Client.SetRetireDate(D(2027, 7, 31));
    Client.SetLifeExpectDate(D(2053, 7, 31));
    Client.SetRetireCOLA(2.5);
    Client.SetPayrollIncome(Currency(7000));
    Client.SetPayPerYear(12);
    TSocialSecurityAct act(&Mgr, &Client);
    act.SetStartMethod(sssmRetireAge);
    act.Calculate();
    TSSEstimator& est = act.Estimator();
    ASSERT_EQ(est.StartDate(), D(2027, 8, 1));
    ASSERT_EQ(est.MonthsEarly(), 35);

    TSocialSecurityData data;
    data.SetCOLAMethod(ssimCustom);
    data.SetCOLACustomValue(2.5);
    TSSClient& person = data.Client();
    person.SetDOB(D(1963, 7, 10));
    person.SetLifeExpectAge(90);
    person.SetRetireAge(64);
    person.SetRetireMonth(7);
    person.SetBenefitMethod(ssbmHistoricalIncome);
    person.Earnings().Assign(est.AIMECalc().Earnings());
    data.CalcPersons();
    TSocialSecurityCalcs calcs(&data);
    TSSScenario scenario(&data, 0, 0);
    scenario.Client().AddAction(calcs.CreateOwnBenefitAction(person, D(2027, 8, 1)));
    scenario.Calculate();
    ASSERT_FALSE(scenario.HasCalcErrors());

    int months = 0;
    Currency aime;
    person.CalcFromHistoricalIncome(0, D(2027, 8, 1), months, &aime);
    EXPECT_EQ(aime, est.AIME());
    EXPECT_EQ(act.InitialValue(), est.MonthlyValue());
    for (int year : {2027, 2028, 2031, 2040}) {
        SCOPED_TRACE(year);
        const int month = year == 2027 ? 8 : 1;
        const Currency paid = est.MonthlyValueInYear(year);
        ASSERT_GT(paid, Currency());
        EXPECT_EQ(Currency(scenario.IncomeForMonth(year, month)), paid);
        EXPECT_EQ(MonthDist(act, year, month), paid);
        EXPECT_EQ(MonthDist(act, year, 12), paid);
    }
}
