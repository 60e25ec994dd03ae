#include "model/tax/timevalue/TimeValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long double Eps = 1e-6L;

TEST(TimeValue, PublishedExamples)
{
    EXPECT_NEAR(CalcFutureValue(0.05, 10, 0, -1000, 0), 1628.894627L, Eps);
    EXPECT_NEAR(CalcFutureValue(0.05, 10, -100, 0, 0), 1257.789254L, Eps);
    EXPECT_NEAR(CalcFutureValue(0.05, 10, -100, 0, 1), 1320.678716L, Eps);
    EXPECT_NEAR(CalcFutureValue(0, 12, -100, 0, 0), 1200.0L, Eps); // near-zero form
    EXPECT_NEAR(CalcPresentValue(0.05, 10, 0, 1628.894627, 0), -1000.0L, Eps);
    EXPECT_NEAR(CalcPayment(0.01, 12, 1000, 0, 0), -88.848789L, Eps);
    EXPECT_NEAR(CalcLoanPayment(1000, 0.01, 12), 88.848789L, Eps);
    EXPECT_NEAR(CalcPeriods(0.05, 0, -1000, 1628.894627, 0), 10.0L, Eps);
    EXPECT_NEAR(CalcRate(10, 0, -1000, 1628.894627, 0), 0.05L, Eps);
}

// Each routine solves the same equation, so each must give back the quantity
// the future value was computed from.
TEST(TimeValue, RoutinesInvertEachOther)
{
    struct TCase
    {
        long double Rate, Periods, Payment, PresentValue, Time;
    };
    const TCase cases[] = {
        {0.05L, 10, -100, -1000, 0},
        {0.004L, 360, -1200, 0, 1},
        {0.07L, 7.5L, -250, -3000, 0},
        {0.0000001L, 24, -50, -500, 1}, // near-zero rate forms
        {0.02L, 40, 500, -20000, 0},    // withdrawals from a deposit
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.Rate));
        const long double fv = CalcFutureValue(c.Rate, c.Periods, c.Payment, c.PresentValue, c.Time);
        const long double tol = 1e-6L * std::max(1.0L, std::fabs(fv));
        EXPECT_NEAR(CalcPresentValue(c.Rate, c.Periods, c.Payment, fv, c.Time), c.PresentValue, tol);
        EXPECT_NEAR(CalcPayment(c.Rate, c.Periods, c.PresentValue, fv, c.Time), c.Payment, 1e-4L);
        EXPECT_NEAR(CalcPeriods(c.Rate, c.Payment, c.PresentValue, fv, c.Time), c.Periods, 1e-4L);
        if (c.Rate > 1e-6L) {
            EXPECT_NEAR(CalcRate(c.Periods, c.Payment, c.PresentValue, fv, c.Time), c.Rate, 1e-7L);
        }
    }
}

TEST(TimeValue, RateWithoutSolutionIsReported)
{
    struct TCase
    {
        long double Periods, Payment, PresentValue, FutureValue;
    };
    const TCase cases[] = {
        {10, 0, 1000, 1000}, // both amounts received: no rate balances them
        {0, -100, -1000, 2000}, // no periods
    };
    for (const TCase& c : cases) {
        try {
            CalcRate(c.Periods, c.Payment, c.PresentValue, c.FutureValue, 0);
            ADD_FAILURE() << "no error for " << static_cast<double>(c.Periods);
        } catch (const ETimeValueError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unable to calculate"));
        }
    }
}

} // namespace
