#include "calculators/split_annuity/AnnuityPhase.h"

#include "calculators/split_annuity/NTierCalc.h"
#include "foundation/types/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TRate AnnualOnly(double aRate)
{
    TRate r(aRate);
    r.FCompounding = false;
    return r;
}

// i = 1.06^(1/12) - 1: the monthly rate equal to 6% a year.
const double I6 = std::pow(1.06, 1.0 / 12) - 1;

TEST(SplitAnnuityRateTest, PeriodicRatesAndTimeValues)
{
    const TRate r = AnnualOnly(0.06);
    EXPECT_NEAR(r.FNCMonthlyRate, I6, 1e-15);
    EXPECT_DOUBLE_EQ(r.FMonthlyRate, 0.005);
    // Twelve months at the equivalent monthly rate grow exactly 6%.
    EXPECT_EQ(r.FutureValueM(Currency(100000), 12, {}), Currency(106000));
    EXPECT_EQ(r.FutureValue(Currency(100000), 1, {}), Currency(106000));
    // 100,000 / 1.06^5.
    EXPECT_NEAR(r.PresentValue(Currency(100000), 5, {}).ToDouble(), 74725.8173, 0.0001);
    // 1,000 a month for 60 months is worth 1,000 x 51.9238 today.
    EXPECT_NEAR(r.PresentValue({}, 5, Currency(-1000)).ToDouble(), 51923.8216, 0.0001);
    // Without compounding the payment is the level yearly one over 12:
    // 100,000 over 5 years at 6% pays 23,739.64 a year.
    EXPECT_NEAR(r.PaymentValue(Currency(100000), {}, 5).ToDouble(), -23739.64 / 12, 0.001);
    EXPECT_EQ(r.PaymentValue(Currency(100000), {}, 0), Currency());

    // With compounding the nominal monthly rate is used.
    const TRate c(0.06);
    EXPECT_TRUE(c.FCompounding);
    EXPECT_NEAR(c.FCompoundMonthly, std::pow(1.005, 12) - 1, 1e-15);
    EXPECT_NEAR(c.FutureValueM(Currency(1000), 12, {}).ToDouble(), 1000 * std::pow(1.005, 12), 0.0001);

    // At 0% the annuity factor is the number of periods.
    EXPECT_EQ(AnnualOnly(0).FutureValueM(Currency(100), 10, Currency(-5)), Currency(50));
    EXPECT_THROW(AnnualOnly(-1).FutureValue(Currency(1), 1, {}), EArgumentError);
}

TEST(SplitAnnuityRateTest, AnnuityRatePaysPerThousandOfPrincipalUsedUp)
{
    const TAnnuityRate r(6.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(r), 6.0);
    EXPECT_DOUBLE_EQ(r.FAnnualRate, 72.0);
    // 100,000 annuitized at 6 pays 600 a month.
    EXPECT_EQ(r.PaymentValue(Currency(100000), {}, 10), Currency(-600));
    // Paying 600 a month uses the 100,000 up, and needs it.
    EXPECT_EQ(r.FutureValue(Currency(100000), 10, Currency(-600)), Currency());
    EXPECT_EQ(r.PresentValue({}, 10, Currency(-600)), Currency(100000));
}

TEST(SplitAnnuityPhaseTest, DollarFeeLowersTheEndByItsFutureValue)
{
    TAnnuity plain;
    plain.SetRate(AnnualOnly(0.06));
    plain.SetYears(10);
    plain.SetStartPrincipal(Currency(50000));
    TAnnuity withFee;
    withFee.SetRate(AnnualOnly(0.06));
    withFee.SetYears(10);
    withFee.SetStartPrincipal(Currency(50000));
    withFee.SetFeeDollar(Currency(100));
    // 100 x (1.06^10 - 1) / 0.06 = 1,318.08.
    EXPECT_NEAR((plain.EndPrincipal() - withFee.EndPrincipal()).ToDouble(), 1318.08, 0.005);
    // The year table charges the same fee once a year.
    EXPECT_EQ(withFee.YearCount(), 10);
    EXPECT_EQ(withFee.GetYear(0).Fee, Currency(100));
    EXPECT_NEAR(withFee.LastYear().EndPrincipal.ToDouble(), withFee.EndPrincipal().ToDouble(), 0.01);
    EXPECT_THROW(withFee.GetYear(10), ERangeError);
}

TEST(SplitAnnuityPhaseTest, LazyValuesAndTheLinkBetweenPhases)
{
    TAnnuity idle;
    idle.SetPayment(Currency());
    EXPECT_EQ(idle.Payment(), Currency()); // no years: never computed
    EXPECT_EQ(idle.YearCount(), 0);

    // A deposit that grows 5 years and then pays 60 months down to nothing.
    TAnnuity accum;
    TAnnuity dist;
    accum.SetLinkAnnuityEnd(&dist);
    dist.SetLinkAnnuityStart(&accum);
    accum.SetRate(AnnualOnly(0.06));
    dist.SetRate(AnnualOnly(0.06));
    accum.SetYears(5);
    dist.SetYears(5);
    dist.SetPayment(Currency(-1000));
    // Read backwards from the income: 51,923.82 at the payout start, that over 1.06^5 today.
    EXPECT_NEAR(accum.StartPrincipal().ToDouble(), 51923.8216 / std::pow(1.06, 5), 0.001);
    EXPECT_NEAR(dist.StartPrincipal().ToDouble(), 51923.8216, 0.0001);

    // Forwards from a deposit: the payment is estimated from yearly payments
    // and walked to the monthly one.
    accum.SetStartPrincipal(Currency(25274.18));
    accum.SetYears(0);
    accum.SetEndPrincipal({});
    dist.SetStartPrincipal({});
    dist.SetEndPrincipal({});
    dist.SetPayment({});
    // 25,274.18 x i / (1 - (1 + i)^-60) = 486.7550 a month.
    EXPECT_NEAR(dist.Payment().ToDouble(), -25274.18 * I6 / (1 - std::pow(1 + I6, -60)), 0.0005);
    EXPECT_NEAR(dist.LastYear().EndPrincipal.ToDouble(), 0, 0.01);
}

TEST(SplitAnnuityPhaseTest, PercentFeeRunsTheYearTableBothWays)
{
    TAnnuity forward;
    forward.SetRate(AnnualOnly(0.05));
    forward.SetYears(3);
    forward.SetFeePercent(0.01);
    forward.SetStartPrincipal(Currency(10000));
    // Each year: grow 5%, then keep 99%.
    const double expected = 10000 * std::pow(1.05 * 0.99, 3);
    EXPECT_NEAR(forward.EndPrincipal().ToDouble(), expected, 0.001);

    TAnnuity backward;
    backward.SetRate(AnnualOnly(0.05));
    backward.SetYears(3);
    backward.SetFeePercent(0.01);
    backward.SetEndPrincipal(forward.EndPrincipal());
    EXPECT_NEAR(backward.StartPrincipal().ToDouble(), 10000, 0.001);
}

TEST(SplitAnnuitySurrenderTest, SchedulesAndCashValues)
{
    TNTierSurrender decreasing;
    decreasing.Method = TNTierSurrenderFeeMethod::ntsfmDecreasingRate;
    decreasing.NumberOfYears = 7;
    decreasing.InitalSurrenderFee = 15;
    decreasing.AnnualDecrease = 1;
    decreasing.Prepare();
    EXPECT_EQ(decreasing.AnnualPercentFee(), (std::vector<double>{15, 14, 13, 12, 11, 10, 9}));
    EXPECT_TRUE(decreasing.HasSurrenderCharges());
    EXPECT_DOUBLE_EQ(decreasing.CashValueForYear(1, 1000), 850);
    EXPECT_DOUBLE_EQ(decreasing.CashValueForYear(8, 1000), 1000); // past the schedule

    // The decrease never goes below 0.
    decreasing.AnnualDecrease = 10;
    decreasing.Prepare();
    EXPECT_EQ(decreasing.AnnualPercentFee(), (std::vector<double>{15, 5, 0, 0, 0, 0, 0}));

    // 10% free on 100,000 in a 7% year: 10,000 + 0.93 x 90,000.
    TNTierSurrender free;
    free.Method = TNTierSurrenderFeeMethod::ntsfmCommaText;
    free.NumberOfYears = 1;
    free.CSVs = {QStringLiteral("7")};
    free.MaxAnnualDistWithoutFee = 10;
    free.Prepare();
    EXPECT_DOUBLE_EQ(free.CashValueForYear(1, 100000), 93700.00);

    TNTierSurrender none;
    none.Prepare();
    EXPECT_FALSE(none.HasSurrenderCharges());
}

TEST(SplitAnnuitySurrenderTest, ValidationMessagesNameTheAllocation)
{
    TTierConfig config;
    TTier tier(&config);
    tier.SetIndex(1, false);
    TNTierSurrender& s = tier.AccumSurrender();
    QString message;
    struct Case
    {
        TNTierSurrenderFeeMethod Method;
        int Years;
        QStringList Items;
        double Initial;
        QString Message;
    };
    const Case cases[] = {
        {TNTierSurrenderFeeMethod::ntsfmNoFee, 0, {}, 0, {}},
        {TNTierSurrenderFeeMethod::ntsfmDecreasingRate, 7, {}, 0,
         QStringLiteral("In Allocation 2 the value for Initial Surrender Fee is not valid.")},
        {TNTierSurrenderFeeMethod::ntsfmCommaText, 4, {"7", "6", "5"}, 0,
         QStringLiteral("In Allocation 2 the number of years for surrender fee (4) does not match the number of "
                        "items in the comma-separated values list (3).")},
        {TNTierSurrenderFeeMethod::ntsfmCommaText, 3, {"7", "x", "5"}, 0,
         QStringLiteral("In Allocation 2 the second value in the comma-separated list is invalid.")},
        {TNTierSurrenderFeeMethod::ntsfmCommaText, 3, {"7", "6", "-1"}, 0,
         QStringLiteral("In Allocation 2 the third value in the comma-separated list is invalid.")},
        {TNTierSurrenderFeeMethod::ntsfmCommaText, 3, {"7", "6", "5"}, 0, {}},
    };
    for (const Case& c : cases) {
        s.Method = c.Method;
        s.NumberOfYears = c.Years;
        s.CSVs = c.Items;
        s.InitalSurrenderFee = c.Initial;
        EXPECT_EQ(s.Validate(message), c.Message.isEmpty()) << c.Message.toStdString();
        EXPECT_EQ(message, c.Message);
    }
}

} // namespace
