#include "calculators/annuity/AnnuityCompCalc.h"

#include "foundation/routines/FormatRoutines.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class AnnuityCompCalcTest : public ::testing::Test
{
protected:
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

TAnnuityFundInputs Fund(TAnnuityPayoutMethod aMethod, double aValue, double aRate, int aTerm, double aFinal = 0)
{
    return {aMethod, Currency(aValue), aRate, aTerm, Currency(aFinal)};
}

TEST_F(AnnuityCompCalcTest, AnnuitizedPaysItsRatePerThousand)
{
    // 100,000 at 6 per 1,000 a month for 10 years: 600.00 a month, 72,000.00 in
    // all, which never returns the 100,000, so there is no interest rate.
    const TAnnuityFundResults r = TAnnuityCompCalc::Calculate(Fund(TAnnuityPayoutMethod::Annuitized, 100000, 6, 10));
    ASSERT_TRUE(r.Calculated);
    EXPECT_EQ(r.MonthlyPayout, Currency(600));
    EXPECT_EQ(r.TotalPayout, Currency(72000));
    EXPECT_FALSE(r.InterestRate.has_value());
    EXPECT_EQ(r.AnnuityRateText, QStringLiteral("6.00"));
    EXPECT_EQ(r.InterestRateText, QStringLiteral("Unable to Calculate*"));
    EXPECT_EQ(r.MonthlyPayoutText, QStringLiteral("$600.00"));
    EXPECT_EQ(r.TotalPayoutText, QStringLiteral("$72,000.00"));
}

TEST_F(AnnuityCompCalcTest, InterestBearingDrawsTheValueDownAtTheStartOfEachMonth)
{
    // m = 1.06^(1/12) - 1; P = m PV (1+m)^120 / ((1+m)((1+m)^120 - 1)) = 1,096.90.
    const TAnnuityFundResults r = TAnnuityCompCalc::Calculate(Fund(TAnnuityPayoutMethod::InterestBearing, 100000, 6, 10));
    ASSERT_TRUE(r.Calculated);
    EXPECT_EQ(r.MonthlyPayoutText, QStringLiteral("$1,096.90"));
    EXPECT_EQ(r.TotalPayoutText, QStringLiteral("$131,628.12"));
    EXPECT_EQ(r.AnnuityRateText, QStringLiteral("10.97"));
    ASSERT_TRUE(r.InterestRate.has_value());
    EXPECT_DOUBLE_EQ(*r.InterestRate, 6);
}

TEST_F(AnnuityCompCalcTest, AnnuitizedAtTheInterestBearingPayoutFindsItsRate)
{
    // The payout of the 6 % fund quoted as an annuity rate comes back near 6 %.
    const TAnnuityFundResults r =
        TAnnuityCompCalc::Calculate(Fund(TAnnuityPayoutMethod::Annuitized, 100000, 10.969, 10));
    ASSERT_TRUE(r.InterestRate.has_value());
    EXPECT_NEAR(*r.InterestRate, 6, 0.01);
    // Just above the money back: a small positive rate.
    const TAnnuityFundResults small =
        TAnnuityCompCalc::Calculate(Fund(TAnnuityPayoutMethod::Annuitized, 100000, 8.34, 10));
    ASSERT_TRUE(small.InterestRate.has_value());
    EXPECT_GT(*small.InterestRate, 0);
    EXPECT_LT(*small.InterestRate, 0.1);
}

TEST_F(AnnuityCompCalcTest, MissingInputsAndAnInterestRateAboveTwelveLeaveNotAvailable)
{
    const TAnnuityFundInputs cases[] = {
        Fund(TAnnuityPayoutMethod::InterestBearing, 100000, 0, 10),
        Fund(TAnnuityPayoutMethod::InterestBearing, 0, 6, 10),
        Fund(TAnnuityPayoutMethod::Annuitized, 100000, 6, 0),
        Fund(TAnnuityPayoutMethod::InterestBearing, 100000, 12.5, 10),
    };
    for (const TAnnuityFundInputs& c : cases) {
        const TAnnuityFundResults r = TAnnuityCompCalc::Calculate(c);
        EXPECT_FALSE(r.Calculated);
        EXPECT_EQ(r.MonthlyPayoutText, QStringLiteral("N/A"));
        EXPECT_EQ(r.InterestRateText, QStringLiteral("N/A"));
    }
    EXPECT_TRUE(TAnnuityCompCalc::Calculate(Fund(TAnnuityPayoutMethod::InterestBearing, 100000, 12, 10)).Calculated);
}

} // namespace
