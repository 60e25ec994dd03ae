#include "engine/income/AnnuityIncomeAct.h"

#include "OtherActsFixture.h"
#include "model/accountbase/PreRetireValues.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <cmath>

namespace {

class AnnuityIncomeActTest : public OtherActsTest
{
protected:
    TRetireAnnuityIncomeActs Acts{&Mgr};

    // 100,000 paid out at 6 % a year from the end of March 2030.
    TRetireAnnuityIncomeAct* Add(int aPayoutFreq = 1)
    {
        TRetireAnnuityIncomeAct* act = Acts.AddAccount(Acts.Count() + 1);
        act->SetName(QStringLiteral("Annuity %1").arg(Acts.Count()));
        act->SetCurrBalance(C(100000));
        act->SetPayoutPercent(6);
        act->SetPayoutFreq(aPayoutFreq);
        act->SetStartMethod(3);
        act->SetPayoutStartDate(D(2030, 4, 15));
        return act;
    }
    // The payments of aCount months from aFrom.
    std::vector<double> Payments(TRetireAnnuityIncomeAct& aAct, TDateTime aFrom, int aCount,
                                 TRetireLivingStatus aStatus = rlsBothAlive)
    {
        std::vector<double> paid;
        double share = 0;
        for (TDateTime d = aFrom; aCount-- > 0; d = LastDayOfMonthAfter(1, d)) {
            TRetireActRequestContext m = Month(d, aStatus);
            paid.push_back(aAct.RequestFunds(m, share).ToDouble());
        }
        return paid;
    }
};

} // namespace

TEST_F(AnnuityIncomeActTest, PercentPayoutPaidQuarterlyFromTheMonthAfterTheStart)
{
    TRetireAnnuityIncomeAct* act = Add(1);
    EXPECT_TRUE(act->Active());
    EXPECT_EQ(act->DistStartDate(), D(2030, 3, 31));
    EXPECT_EQ(act->PaymentValue(), C(1500));
    EXPECT_EQ(act->AnnualPayout(), C(6000));
    // The start month pays nothing, so the first payment comes three months later.
    EXPECT_EQ(Payments(*act, D(2030, 3, 31), 7), (std::vector<double>{0, 0, 0, 1500, 0, 0, 1500}));
}

TEST_F(AnnuityIncomeActTest, DollarPayoutOnceAYear)
{
    TRetireAnnuityIncomeAct* act = Add(3);
    act->SetPayoutMethod(1);
    act->SetPayoutDollarMonthly(C(500));
    act->PayoutBalanceValue();
    EXPECT_EQ(act->AnnualPayout(), C(6000));
    const std::vector<double> paid = Payments(*act, D(2030, 4, 30), 24);
    EXPECT_EQ(std::count(paid.begin(), paid.end(), 500.0), 2);
    EXPECT_EQ(paid[11], 500.0); // March 2031
}

TEST_F(AnnuityIncomeActTest, JointLifeSurvivorGetsTheReducedPayment)
{
    Marry();
    TRetireAnnuityIncomeAct* act = Add(0);
    act->SetPayoutTerm(2);
    act->SetSurvivorReduction(50);
    EXPECT_EQ(act->DistEndDate(), D(2060, 8, 31));
    EXPECT_EQ(Payments(*act, D(2030, 4, 30), 1), std::vector<double>{500});
    EXPECT_EQ(Payments(*act, D(2056, 4, 30), 1, rlsSpouseAlone), std::vector<double>{250});
    act->SetSurvivorReduction(120);
    EXPECT_EQ(act->SurvivorReduction(), 100);
    EXPECT_EQ(act->SurvivorFactor(), 0);
}

TEST_F(AnnuityIncomeActTest, PayoutTermsEndTheirPayments)
{
    TRetireAnnuityIncomeAct* act = Add(0);
    act->SetPayoutTerm(3);
    act->SetPayoutYears(10);
    EXPECT_EQ(act->DistEndDate(), D(2040, 2, 29));
    act->SetPayoutTerm(0);
    EXPECT_EQ(act->DistEndDate(), D(2055, 3, 31));
    act->SetPayoutTerm(1);
    act->SetPayoutYears(30);
    EXPECT_EQ(act->DistEndDate(), D(2060, 2, 29));
}

TEST_F(AnnuityIncomeActTest, COLARaisesThePaymentOnceInTheStartMonthOfEachYear)
{
    TRetireAnnuityIncomeAct* act = Add(1);
    act->SetPayoutCOLAMethod(2);
    act->SetPayoutCustomCOLA(3);
    const std::vector<double> paid = Payments(*act, D(2030, 4, 30), 24);
    EXPECT_EQ(paid[2], 1500);   // June 2030
    EXPECT_EQ(paid[11], 1545);  // March 2031
    EXPECT_EQ(paid[14], 1545);  // June 2031
    EXPECT_EQ(paid[23], 1591.35); // March 2032
    // Asking for a month again answers what it paid and raises nothing.
    double share = 0;
    TRetireActRequestContext again = Month(D(2032, 3, 31));
    EXPECT_EQ(act->RequestFunds(again, share), C(1591.35));
    EXPECT_EQ(act->CurrentPayment(), C(1591.35));
    act->ResetRequests();
    EXPECT_EQ(Payments(*act, D(2030, 4, 30), 12)[11], 1545);

    Client.SetRetireCOLA(2);
    act->SetPayoutCOLAMethod(1);
    act->PayoutBalanceValue();
    EXPECT_DOUBLE_EQ(act->COLAFactor(), 1.02);
}

// The passes ask with contexts that carry the date's year and month; a
// context with the date alone decodes it. Both pay the same quarters and
// raise the payment by 3 % in March, the start month, of each year:
// 6 % of 100,000 is 1,500 a quarter, then 1,545 and 1,591.35.
TEST_F(AnnuityIncomeActTest, PaymentAndCOLAMonthsAlikeWithOrWithoutTheContextsMonth)
{
    const std::vector<double> expected{0, 0, 1500, 0, 0, 1500, 0, 0, 1500, 0, 0, 1545,
                                       0, 0, 1545, 0, 0, 1545, 0, 0, 1545, 0, 0, 1591.35};
    for (const bool withMonth : {true, false}) {
        SCOPED_TRACE(withMonth ? "context with its month" : "date alone");
        TRetireAnnuityIncomeAct* act = Add(1);
        act->SetPayoutCOLAMethod(2);
        act->SetPayoutCustomCOLA(3);
        std::vector<double> paid;
        double share = 0;
        TDateTime previous = D(2030, 3, 31);
        for (TDateTime d = D(2030, 4, 30); paid.size() < expected.size(); d = LastDayOfMonthAfter(1, d)) {
            TRetireActRequestContext m = Month(d);
            if (withMonth)
                BuildRequestContext(m, previous);
            previous = d;
            paid.push_back(act->RequestFunds(m, share).ToDouble());
        }
        EXPECT_EQ(paid, expected);
    }
}

TEST_F(AnnuityIncomeActTest, RiderBalanceGrowsMonthlyUntilThePayoutStarts)
{
    TRetireAnnuityIncomeAct* act = Add(0);
    act->SetAnnuityClass(1);
    act->SetAvgAccumROR(12);
    act->SetPayoutStartDate(D(2025, 5, 15)); // payouts from the end of April 2025
    // January, February and March 2025, each on its own days at the daily rate of 12 % a year.
    const double daily = std::pow(1.12, 1.0 / 365) - 1;
    double balance = 100000;
    for (int days : {31, 28, 31})
        balance += std::round(balance * (std::pow(1 + daily, days) - 1) * 100) / 100;
    EXPECT_EQ(act->PayoutBalanceValue(), C(balance));
    EXPECT_NEAR(balance, 100000 * std::pow(1.12, 90.0 / 365), 1.0);
    EXPECT_TRUE(act->HasRetireBalance());
    const double annual = std::round(balance * 0.06 * 100) / 100;
    EXPECT_EQ(act->PaymentValue(), C(std::round(annual / 12 * 100) / 100));
    EXPECT_EQ(act->PreRetireValues().ItemizedValues().Count(), 4);
}

TEST_F(AnnuityIncomeActTest, RiderInterestCreditedOnceAYear)
{
    TRetireAnnuityIncomeAct* act = Add(0);
    act->SetAnnuityClass(1);
    act->SetAvgAccumROR(5);
    act->SetIntAccuralFreq(1);
    act->SetIntAccuralMonth(11);
    act->SetPayoutStartDate(D(2027, 1, 15)); // payouts from the end of December 2026
    // Credited at the ends of December 2025 only: December 2026 is the payout start.
    EXPECT_EQ(act->PayoutBalanceValue(), C(105000));
}

TEST_F(AnnuityIncomeActTest, RiderGivesExtraFundsFromItsBalance)
{
    TRetireAnnuityIncomeAct* act = Add(0);
    act->SetAnnuityClass(1);
    act->SetAllowBalanceDist(true);
    EXPECT_TRUE(act->AllowReRequest());
    Payments(*act, D(2030, 4, 30), 3);
    EXPECT_EQ(act->MonthlyValues().First().Balance(), C(99500));
    double share = 0;
    Currency balance;
    TRetireUpdatedBalances updated;
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, D(2030, 4, 30), C(2000), share, balance, &updated), C(2000));
    EXPECT_EQ(balance, C(97500));
    ASSERT_EQ(updated.Count(), 2);
    EXPECT_EQ(updated.Items(1).Balance, C(96500));
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, D(2030, 3, 31), C(2000), share, balance, nullptr), Currency());
}

TEST_F(AnnuityIncomeActTest, ASpouseAnnuityWithoutASpouseIsTheClients)
{
    TRetireAnnuityIncomeAct* act = Add(0);
    act->SetAnuityOwner(1);
    act->SetStartMethod(0);
    EXPECT_EQ(act->DistStartDate(), D(2030, 3, 31));
    EXPECT_TRUE(HasMessage(*act, QStringLiteral(
        "The account names the spouse, but the analysis has no spouse; the client's dates are used.")));
    act->SetStartMethod(6);
    act->SetStartAge(70);
    EXPECT_EQ(act->DistStartDate(), D(2035, 2, 28));
    Marry();
    act->Changed();
    EXPECT_EQ(act->DistStartDate(), D(2037, 7, 31));
    act->SetStartMethod(2);
    EXPECT_EQ(act->DistStartDate(), D(2032, 8, 31));
}

TEST_F(AnnuityIncomeActTest, SettingsTextRoundTripAndLimits)
{
    TRetireAnnuityIncomeAct* act = Add(2);
    act->SetAnnuityClass(1);
    act->SetInitAccumROR(7);
    act->SetAvgAccumROR(4.5);
    act->SetAccumROREndMethod(1);
    act->SetInitAccumRORYears(3);
    act->SetPayoutTerm(2);
    act->SetSurvivorReduction(25);
    act->SetTaxBasis(1);
    act->SetPercentTaxed(40);
    act->SetPayoutDollarMonthly(C(321.45));
    act->SetTaxModel(aitmCapitalGains);
    TMemIniFile ini;
    act->SaveToINI(ini);
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Distribution"), QStringLiteral("AnuityOwner")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Accumulation"), QStringLiteral("IntAccuralFreq")));

    TRetireAnnuityIncomeAct* back = Acts.AddAccount(9);
    back->LoadFromINI(ini);
    TMemIniFile again;
    back->SaveToINI(again);
    EXPECT_EQ(again.SaveToBytes(), ini.SaveToBytes());
    EXPECT_EQ(back->SurvivorFactor(), 0.75);
    EXPECT_EQ(back->GetTaxBasis(), rstbAboveCost);
    EXPECT_EQ(back->TaxModel(), aitmCapitalGains);
    EXPECT_DOUBLE_EQ(back->TaxableFraction(), 0.4);

    TMemIniFile odd;
    odd.WriteFloat(QStringLiteral("Accumulation"), QStringLiteral("AccumROR"), 6.5);
    odd.WriteInteger(QStringLiteral("Distribution"), QStringLiteral("StartMethod"), 9);
    odd.WriteInteger(QStringLiteral("Distribution"), QStringLiteral("PayoutFreq"), -1);
    back->LoadFromINI(odd);
    EXPECT_EQ(back->AvgAccumROR(), 6.5);
    EXPECT_EQ(back->InitAccumROR(), 6.5);
    EXPECT_EQ(back->StartMethod(), 0);
    EXPECT_EQ(back->PayoutFreq(), 0);
    EXPECT_EQ(back->PayoutYears(), 1);
    EXPECT_EQ(back->StartAge(), 70);
    EXPECT_TRUE(back->RegPaymentsReducePrincipal());
}
