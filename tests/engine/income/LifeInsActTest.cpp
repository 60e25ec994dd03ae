#include "engine/income/LifeInsAct.h"
#include "foundation/routines/DateRoutines.h"

#include "OtherActsFixture.h"
#include "foundation/types/MemIniFile.h"

namespace {

class LifeInsActTest : public OtherActsTest
{
protected:
    TLifeInsActs Acts{&Mgr};

    // A policy on the client from age 45 (June 2025), 5,000 a year for ten years, 24,000 a year from policy year 15.
    TLifeInsAct* Add()
    {
        Client.SetDOB(D(1980, 6, 10));
        Client.SetRetireDate(D(2035, 6, 30));
        Client.SetLifeExpectDate(D(2070, 6, 30)); // age 90
        TLifeInsAct* act = Acts.AddAccount(Acts.Count() + 1);
        act->SetStartAge(45);
        act->SetAnnualPremium(C(5000));
        act->SetAnnualDistribution(C(24000));
        act->BuildDefaultPolicyYears();
        return act;
    }
    Currency Pay(TLifeInsAct& aAct, TDateTime aDate)
    {
        double share = -1;
        TRetireActRequestContext m = Month(aDate);
        const Currency paid = aAct.RequestFunds(m, share);
        EXPECT_EQ(share, 0);
        return paid;
    }
};

} // namespace

TEST_F(LifeInsActTest, PolicyYearsFromTheStartAgeToTheLifeExpectancyAge)
{
    TLifeInsAct* act = Add();
    // 45 at the policy start and 90 at life expectancy: 46 years.
    const TPolicyYears& years = act->PolicyYears();
    ASSERT_EQ(years.Count(), 46);
    EXPECT_EQ(years.Items(0).FAge, 45);
    EXPECT_EQ(years.Items(45).FAge, 90);
    EXPECT_EQ(years.Items(9).FPremium, C(5000));
    EXPECT_EQ(years.Items(10).FPremium, Currency());
    EXPECT_EQ(years.Items(13).FDistribution, Currency());
    EXPECT_EQ(years.Items(14).FDistribution, C(24000));
    EXPECT_EQ(years.GetYearByAge(60)->FPolicyYear, 16);
    EXPECT_EQ(years.GetYearByPolicyYear(99), nullptr);

    act->SetStartAge(50);
    act->BuildDefaultPolicyYears();
    EXPECT_EQ(act->PolicyYears().Count(), 41);
}

TEST_F(LifeInsActTest, DistributionsStartInTheFirstDistributionYearButNotBeforeRetirement)
{
    TLifeInsAct* act = Add();
    EXPECT_EQ(act->DistStartDate(), D(2039, 6, 30)); // the 14th anniversary
    Client.SetRetireDate(D(2041, 12, 31));
    act->Changed();
    EXPECT_EQ(act->DistStartDate(), D(2042, 1, 31));
}

TEST_F(LifeInsActTest, DistributionsSpreadOverThePaymentsOfTheYear)
{
    TLifeInsAct* act = Add();
    EXPECT_EQ(Pay(*act, D(2039, 5, 31)), Currency());
    EXPECT_EQ(Pay(*act, D(2039, 6, 30)), C(2000));
    EXPECT_EQ(Pay(*act, D(2039, 7, 31)), C(2000));

    act->SetDistribPayPerYear(4);
    int payments = 0;
    for (TDateTime d = D(2040, 6, 30); d < D(2041, 6, 1); d = LastDayOfMonthAfter(1, d)) {
        const Currency paid = Pay(*act, d);
        if (paid > Currency()) {
            EXPECT_EQ(paid, C(6000));
            ++payments;
        }
    }
    EXPECT_EQ(payments, 4);
    act->SetDistribPayPerYear(0);
    EXPECT_EQ(Pay(*act, D(2042, 6, 30)), Currency());
}

TEST_F(LifeInsActTest, DeathBenefitOnceTheMonthAfterDeathOfTheScenarioInForce)
{
    Marry();
    Spouse.SetLifeExpectDate(D(2075, 8, 31));
    TLifeInsAct* act = Add();
    TPolicyYear* last = act->PolicyYears().GetYearByAge(90);
    ASSERT_NE(last, nullptr);
    last->FDeathBenefitG = C(250000);
    last->FDeathBenefitNG = C(400000);
    last->FSurrenderValueNG = C(90000);
    act->Changed();
    // The client dies first, so the month after the death is asked for.
    EXPECT_EQ(act->DistEndDate(), D(2070, 7, 31));
    EXPECT_EQ(Pay(*act, D(2070, 6, 30)), C(2000));
    EXPECT_EQ(Pay(*act, D(2070, 7, 31)), C(250000));
    act->SetActiveScenario(1);
    EXPECT_EQ(Pay(*act, D(2070, 7, 31)), C(400000));
    EXPECT_EQ(act->ScenarioSurrenderValue(), C(90000));
    EXPECT_TRUE(act->HasPolicyValues());

    // Dying last, the insured's benefit month lies beyond the projection.
    Spouse.SetLifeExpectDate(D(2065, 1, 31));
    act->Changed();
    EXPECT_EQ(act->DistEndDate(), D(2070, 6, 30));
}

TEST_F(LifeInsActTest, SettingsTextRoundTrip)
{
    TLifeInsAct* act = Add();
    act->PolicyYears().Items(3).FSurrenderValueG = C(1234.56);
    act->SetActiveScenario(1);
    TMemIniFile ini;
    act->SaveToINI(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("PolicyYears"), QStringLiteral("Item_3"), QString()),
              QStringLiteral("PolicyYear=4,Premium=5000,Distribution=0,Surrender1=1234.56,Surrender2=0,"
                             "DeathBenefit1=0,DeathBenefit2=0,AccumValue=0"));

    TLifeInsAct* back = Acts.AddAccount(9);
    back->LoadFromINI(ini);
    ASSERT_EQ(back->PolicyYears().Count(), 46);
    EXPECT_EQ(back->PolicyYears().Items(3).FSurrenderValueG, C(1234.56));
    EXPECT_EQ(back->PolicyYears().Items(3).FAge, 48);
    TMemIniFile again;
    back->SaveToINI(again);
    EXPECT_EQ(again.SaveToBytes(), ini.SaveToBytes());

    TMemIniFile odd;
    odd.WriteInteger(QStringLiteral("LifeInsuranceAct"), QStringLiteral("Owner"), 4);
    odd.WriteInteger(QStringLiteral("LifeInsuranceAct"), QStringLiteral("ActiveScenario"), 2);
    odd.WriteInteger(QStringLiteral("PolicyYears"), QStringLiteral("Count"), 1);
    odd.WriteString(QStringLiteral("PolicyYears"), QStringLiteral("Item_0"), QStringLiteral("PolicyYear=1,Premium=x"));
    back->LoadFromINI(odd);
    EXPECT_EQ(back->Owner(), 0);
    EXPECT_EQ(back->ActiveScenario(), 0);
    EXPECT_EQ(back->PremiumYears(), 10);
    EXPECT_EQ(back->PolicyYears().Items(0).FPremium, Currency());
}

TEST_F(LifeInsActTest, ASpousePolicyWithoutASpouseInsuresTheClient)
{
    TLifeInsAct* act = Add();
    act->SetOwner(1);
    act->Changed();
    EXPECT_EQ(act->DistStartDate(), D(2039, 6, 30));
    EXPECT_EQ(act->Person(), &Client);
    EXPECT_TRUE(HasMessage(*act, QStringLiteral(
        "The account names the spouse, but the analysis has no spouse; the client's dates are used.")));
    Acts.ResetOwners();
    EXPECT_EQ(act->Owner(), 0);
}
