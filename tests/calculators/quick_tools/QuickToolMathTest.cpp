#include "calculators/quick_tools/QuickToolMath.h"

#include "foundation/routines/FormatRoutines.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct TQuickToolCase
{
    const char* Name;
    TQuickToolKind Kind;
    TQuickToolInputs Inputs;
    double Expected;
    double Tolerance;
};

class QuickToolMathTest : public ::testing::Test
{
protected:
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

TEST_F(QuickToolMathTest, WorkedCasesGiveTheirHandFigures)
{
    using K = TQuickToolKind;
    // PV, m, amount, timing, rate, years, final value
    const TQuickToolCase cases[] = {
        // 1,000 x 1.05^10 = 1,628.89, yearly or monthly at the equivalent periodic rate.
        {"future value yearly", K::FVFutureValue, {1000, 1, 0, 1, 5, 10, 0}, 1628.894627, 1e-5},
        {"future value monthly", K::FVFutureValue, {1000, 12, 0, 1, 5, 10, 0}, 1628.894627, 1e-5},
        {"deposit at 0 %", K::FVDeposit, {1000, 1, 0, 1, 0, 4, 5000}, 1000, 1e-9},
        {"payment at 0 %", K::PVPayment, {10000, 1, 0, 1, 0, 10, 0}, 1000, 1e-9},
        // 100 at each year end for 3 years at 10 %: 100 + 110 + 121 = 331.
        {"future value of deposits at the end", K::FVFutureValue, {0, 1, 100, 0, 10, 3, 0}, 331, 1e-9},
        // At each start: 110 + 121 + 133.1.
        {"future value of deposits at the start", K::FVFutureValue, {0, 1, 100, 1, 10, 3, 0}, 364.1, 1e-9},
        {"present value of a future sum", K::FVPresentValue, {0, 1, 0, 1, 10, 2, 121}, 100, 1e-9},
        // A loan of 1,000 at 10 % paid by 2 yearly end payments: 1000 / (1/1.1 + 1/1.21) = 576.19.
        {"loan payment at the end", K::PVPayment, {1000, 1, 0, 0, 10, 2, 0}, 576.190476, 1e-5},
        {"current value of payments", K::PVPresentValue, {0, 1, 576.190476, 0, 10, 2, 0}, 1000, 1e-5},
        // 1,000 less 2 end payments of 500 at 10 %: 1,210 - 550 - 500 = 160 left.
        {"balloon after payments", K::PVBalloonPayment, {1000, 1, 500, 0, 10, 2, 0}, 160, 1e-9},
        // Count per year 0 (after Clear): the deposit is ignored; 1,000 doubles at 10 % in ln 2 / ln 1.1 years.
        {"years with no count per year", K::FVYears, {1000, 0, 500, 1, 10, 1, 2000}, 7.272540897, 1e-7},
        {"years of a loan", K::PVYears, {1000, 1, 576.190476, 0, 10, 1, 0}, 2, 1e-6},
        // 1,000 to 1,210 in 2 years: 10 %, shown as a fraction here.
        {"interest rate of growth", K::FVInterest, {1000, 1, 0, 0, 0, 2, 1210}, 0.10, 1e-9},
        // Monthly periods: the periodic rate annualised back.
        {"interest rate monthly", K::FVInterest, {1000, 12, 0, 0, 0, 2, 1210}, 0.10, 1e-9},
        {"interest rate of a loan", K::PVInterest, {1000, 1, 576.190476, 0, 0, 2, 0}, 0.10, 1e-7},
    };
    for (const TQuickToolCase& c : cases) {
        const std::optional<long double> result = QuickToolResult(c.Kind, c.Inputs);
        ASSERT_TRUE(result.has_value()) << c.Name;
        EXPECT_NEAR(static_cast<double>(*result), c.Expected, c.Tolerance) << c.Name;
    }
}

TEST_F(QuickToolMathTest, ResultTextsUseTheirFormats)
{
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::FVFutureValue, {1000, 12, 0, 1, 5, 10, 0}), QStringLiteral("$1,628.89"));
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::FVDeposit, {1000, 1, 0, 1, 0, 4, 5000}), QStringLiteral("$1,000.00"));
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::FVInterest, {1000, 1, 0, 0, 0, 2, 1210}), QStringLiteral("10.0000%"));
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::PVYears, {1000, 1, 576.190476, 0, 10, 1, 0}), QStringLiteral("2.0000"));
}

TEST_F(QuickToolMathTest, FailuresShowNotAvailable)
{
    // Every money input 0: no solve at all.
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::FVInterest, {0, 1, 0, 1, 0, 10, 0}), QStringLiteral("N/A"));
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::PVInterest, {0, 1, 0, 1, 0, 10, 0}), QStringLiteral("N/A"));
    // A growth the rate search cannot balance (the future value below nothing paid in).
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::FVInterest, {1000, 1, 0, 1, 0, 10, -5000}), QStringLiteral("N/A"));
    // Paying off more than the balance ever reaches: no number of years.
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::PVYears, {1000, 1, 50, 0, 10, 1, 0}), QStringLiteral("N/A"));
    // A rate of 0 with no periods gives no deposit.
    EXPECT_EQ(QuickToolResultText(TQuickToolKind::FVDeposit, {1000, 1, 0, 1, 0, 0, 5000}), QStringLiteral("N/A"));
}

} // namespace
