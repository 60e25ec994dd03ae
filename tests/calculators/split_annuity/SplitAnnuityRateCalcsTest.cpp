#include "calculators/split_annuity/NTierRateCalcs.h"

#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitAnnuityRateCalcsTest, AnnuityRateOfAQuotedPayout)
{
    EXPECT_DOUBLE_EQ(NTierAnnuityRate(100000, 550).value(), 5.50);
    EXPECT_DOUBLE_EQ(NTierAnnuityRate(150000, 1000).value(), 6.67);
    EXPECT_FALSE(NTierAnnuityRate(0, 550).has_value());
}

TEST(SplitAnnuityRateCalcsTest, InterestRateByBisection)
{
    struct Case
    {
        const char* Name;
        TNTierInterestRateInputs In;
        double Expected; // effective annual percent
    };
    TNTierInterestRateInputs payout;
    payout.Principal = 100000;
    payout.MonthlyPayment = 1000;
    payout.Years = 10;
    TNTierInterestRateInputs growth = payout;
    growth.HasMonthlyPayment = false;
    growth.HasFinalValue = true;
    growth.FinalValue = 200000;
    TNTierInterestRateInputs withFee = growth;
    withFee.PercentFee = 1;
    // 120 payments of 1,000 exhaust 100,000 at 3.80%; doubling in 10 years
    // is 2^(1/10) - 1 = 7.18%, 8.26% when 1% goes each year.
    const Case cases[] = {{"payout", payout, 3.8017}, {"growth", growth, 7.1773}, {"fee", withFee, 8.2599}};
    for (const Case& c : cases) {
        const auto rate = NTierInterestRate(c.In);
        ASSERT_TRUE(rate.has_value()) << c.Name;
        EXPECT_NEAR(*rate, c.Expected, 0.002) << c.Name;
    }
}

TEST(SplitAnnuityRateCalcsTest, InterestRateFailsOutsideItsRange)
{
    TNTierInterestRateInputs in;
    in.Principal = 100000;
    in.MonthlyPayment = 20000; // more than even 5% a month can pay
    in.Years = 10;
    EXPECT_FALSE(NTierInterestRate(in).has_value());
    in.MonthlyPayment = 0;
    EXPECT_FALSE(NTierInterestRate(in).has_value());
    in.MonthlyPayment = 1000;
    in.Principal = 0;
    EXPECT_FALSE(NTierInterestRate(in).has_value());
}

TEST(SplitAnnuitySetupTest, DefaultsAndStoredKeys)
{
    TMemIniFile fresh;
    TNTierAnnuitySetup setup;
    setup.LoadSettings(fresh);
    EXPECT_EQ(setup.PayoutMethod, TNTierPayoutMethod::ntpmInterestRate);
    EXPECT_EQ(setup.InflationMethod, TNTierInflationMethod::ntimSingle);
    EXPECT_TRUE(setup.ShowExclusionRatio);
    EXPECT_TRUE(setup.ShowFutureBalance);
    EXPECT_TRUE(setup.ShowMonthlyIncome);
    EXPECT_EQ(setup.CalcName(), QStringLiteral("Multi-tier Split Annuity"));

    setup.CalcNameType = TNTierCalcName::ntcnSplitIncome;
    setup.ShowFutureBalance = false;
    setup.ShowExclusionRatio = false;
    setup.InflationMethod = TNTierInflationMethod::ntimPerTier;
    TMemIniFile ini;
    setup.SaveSettings(ini);
    const QString s = QStringLiteral("NTierAnnuity");
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("InlfationMethod"), -1), 1);
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("ShowFutureBalaceColumn"), true));
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("ShowExlcusionRatioColumn"), true));
    TNTierAnnuitySetup back;
    back.LoadSettings(ini);
    EXPECT_EQ(back.ReportName(), QStringLiteral("Split Income Report"));
    EXPECT_EQ(back.InflationMethod, TNTierInflationMethod::ntimPerTier);
    EXPECT_FALSE(back.ShowFutureBalance);

    // An ordinal outside its range reads as the first value.
    ini.WriteInteger(s, QStringLiteral("PayoutMethod"), 7);
    back.LoadSettings(ini);
    EXPECT_EQ(back.PayoutMethod, TNTierPayoutMethod::ntpmAnnuityRate);
}

} // namespace
