#include "calculators/interest/IntCalcClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// 1,000 plus 100 a month rising 3 % a year, 10 years at 5 %.
TIntCalcClass ForwardCase()
{
    TIntCalcClass calc;
    calc.CurrentValue = Currency(1000);
    calc.IntRate = 5;
    calc.NumYears = 10;
    calc.DepPerYear = 12;
    calc.DepValue = Currency(100);
    calc.DepIncMethod = dtIncPercent;
    calc.DepIncValue = 3;
    calc.CalcDeposits(true, true);
    return calc;
}

TEST(IntCalcSolverTest, EachValueSolvesBackFromTheForwardCase)
{
    struct Case
    {
        const char* Name;
        TIntCalcCalculateInterestField Field;
        std::function<void(TIntCalcClass&)> Spoil;
        double Expected;
        double Tolerance;
    };
    const Case cases[] = {
        {"present value", cifPresentValue, [](TIntCalcClass& c) { c.CurrentValue = Currency(5); }, 1000, 0.011},
        {"rate", cifInterestRate, [](TIntCalcClass& c) { c.IntRate = 1; }, 5, 0.0001},
        {"years", cifNumOfYears, [](TIntCalcClass& c) { c.NumYears = 3; }, 10, 0.0001},
        {"deposits per year", cifNumDepPerYear, [](TIntCalcClass& c) { c.DepPerYear = 3; }, 12, 0},
        {"deposit", cifAmountOfDeposit, [](TIntCalcClass& c) { c.DepValue = Currency(1); }, 100, 0.011},
        {"increase", cifDepositInc, [](TIntCalcClass& c) { c.DepIncValue = 0; }, 3, 0.0001},
    };
    const TIntCalcClass forward = ForwardCase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIntCalcClass calc;
        calc.Assign(forward);
        c.Spoil(calc);
        QString error;
        const QVariant result = calc.CalcField(c.Field, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_NEAR(result.toDouble(), c.Expected, c.Tolerance);
        EXPECT_NEAR(calc.FutureValue.ToDouble(), forward.FutureValue.ToDouble(), 2.0);
    }
    TIntCalcClass calc;
    calc.Assign(forward);
    QString error;
    EXPECT_EQ(calc.CalcField(cifNumDepPerYear, error).typeId(), QMetaType::Int);
    EXPECT_EQ(calc.DepPerYear, 12);
    EXPECT_NEAR(calc.CalcField(cifFutureValue, error).toDouble(), forward.FutureValue.ToDouble(), 1e-9);
}

// A loan's rate is an annual percentage rate: the monthly rate is the APR / 12
// (Regulation Z, 12 CFR 1026.22 and its Appendix J), so the payments are the
// ones every lender discloses; an accumulation keeps its effective rate.
TEST(IntCalcSolverTest, LoanPaymentsAreThePublishedAmortizationPayments)
{
    struct Case { double Amount; double Years; double Payment; };
    const Case cases[] = {
        {10000, 5, 193.33},   // 0.005 x 10,000 / (1 - 1.005^-60)
        {200000, 30, 1199.10} // 0.005 x 200,000 / (1 - 1.005^-360)
    };
    for (const Case& c : cases) {
        TIntCalcClass loan;
        loan.CalcType = ictDist;
        loan.IsLoan = true;
        loan.CurrentValue = Currency(c.Amount);
        loan.IntRate = 6;
        loan.NumYears = c.Years;
        loan.DepPerYear = 12;
        loan.FutureValue = Currency();
        QString error;
        EXPECT_DOUBLE_EQ(loan.CalcField(cifAmountOfDeposit, error).toDouble(), c.Payment) << c.Amount;
        EXPECT_TRUE(error.isEmpty());
        // The payment in whole cents leaves at most a dollar or so over 360 months.
        EXPECT_NEAR(loan.FutureValue.ToDouble(), 0, 1.5) << c.Amount;
        // The first month's interest is the balance times 0.5 %.
        EXPECT_DOUBLE_EQ(loan.Deposits().Items(1).Interest.ToDouble(), c.Amount * 0.005) << c.Amount;
    }
}

TEST(IntCalcSolverTest, RateSearchReachesNegativeRates)
{
    // 1,000 falling to 900 in a year with nothing added: -10 %.
    TIntCalcClass calc;
    calc.CurrentValue = Currency(1000);
    calc.NumYears = 1;
    calc.FutureValue = Currency(900);
    QString error;
    EXPECT_NEAR(calc.CalcField(cifInterestRate, error).toDouble(), -10, 0.0001);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_DOUBLE_EQ(calc.FutureValue.ToDouble(), 900);
}

struct MessageCase
{
    const char* Name;
    std::function<void(TIntCalcClass&)> Setup;
    TIntCalcCalculateInterestField Field;
    const char* Message;
};

TIntCalcClass Accum1000()
{
    TIntCalcClass calc;
    calc.CurrentValue = Currency(1000);
    calc.IntRate = 5;
    calc.NumYears = 1;
    return calc;
}

TEST(IntCalcSolverTest, PreconditionsAndRangesAreReported)
{
    const MessageCase cases[] = {
        {"deposits per year without a deposit", [](TIntCalcClass&) {}, cifNumDepPerYear,
         "Can not calculate number of deposits per year when deposit value is zero.\rCalculation not available."},
        {"deposit with no paychecks", [](TIntCalcClass& c) { c.DepIncMethod = dtPercentPaycheck; },
         cifAmountOfDeposit, "Number of Paychecks per Year must be greater then zero.\rCalculation not available."},
        {"deposit with no deposits", [](TIntCalcClass&) {}, cifAmountOfDeposit,
         "Deposits per Year must be greater then zero.\rCalculation not available."},
        {"loan payment with no payments",
         [](TIntCalcClass& c) {
             c.CalcType = ictDist;
             c.IsLoan = true;
         },
         cifAmountOfDeposit, "Number of payments per year must be greater then zero.\rCalculation not available."},
        {"withdrawal with no withdrawals", [](TIntCalcClass& c) { c.CalcType = ictDist; }, cifAmountOfDeposit,
         "Number of distributions per year must be greater then zero.\rCalculation not available."},
        {"increase of a level deposit", [](TIntCalcClass&) {}, cifDepositInc,
         "Calculation of increase value method not support for this contribution increase method."},
        {"present value too low",
         [](TIntCalcClass& c) {
             c.NumYears = 10;
             c.IntRate = 6;
             c.DepPerYear = 12;
             c.DepValue = Currency(100);
             c.FutureValue = Currency(10000);
         },
         cifPresentValue, "Can not calculate Present Value. Future value too low.\rCalculation not available."},
        {"present value too high", [](TIntCalcClass& c) { c.FutureValue = Currency(2000000000.0); }, cifPresentValue,
         "Can not calculate the Present Value. Future value too high.\rCalculation not available."},
        {"rate too low names the lowest rate searched", [](TIntCalcClass& c) { c.FutureValue = Currency(500); },
         cifInterestRate,
         "Unable to perform calculation: even with an interest rate of -25%, the balance will exceed the desired "
         "Future Value."},
        {"rate too high speaks of the rate", [](TIntCalcClass& c) { c.FutureValue = Currency(2000); },
         cifInterestRate,
         "Unable to perform calculation: even with an interest rate of 25%, the balance will not reach the desired "
         "Future Value."},
        {"years: grows past the target at once", [](TIntCalcClass& c) { c.FutureValue = Currency(10); },
         cifNumOfYears,
         "The present value and/or ongoing deposits will grow greater then the desired future value. \rTry "
         "calculating the future value."},
        {"years: never reached", [](TIntCalcClass& c) { c.FutureValue = Currency(10000000); }, cifNumOfYears,
         "The current future value can not be attained even in the maximum number of years (99.9999)."},
        {"withdrawals that never bring the balance down",
         [](TIntCalcClass& c) {
             c.CalcType = ictDist;
             c.IntRate = 10;
             c.DepPerYear = 1;
             c.DepValue = Currency(50);
             c.FutureValue = Currency(0);
         },
         cifNumOfYears, "The desired future value can not be reached even in the maximum number of years (99.9999)."},
        {"withdrawals: target above the opening value",
         [](TIntCalcClass& c) {
             c.CalcType = ictDist;
             c.DepPerYear = 1;
             c.DepValue = Currency(100);
             c.FutureValue = Currency(1500);
         },
         cifNumOfYears,
         "Unable to calculate number of years: at the given interest rate \rthe money will last forever. The payments "
         "requested are less than the interest being \rearned on the account balance."},
        {"deposits per year: too much even without deposits",
         [](TIntCalcClass& c) {
             c.DepValue = Currency(100);
             c.FutureValue = Currency(10);
         },
         cifNumDepPerYear,
         "Even if there are no deposits, the future value of the accountwould exceed the requred future "
         "value.\rCalculation not available."},
        {"deposits per year: not enough even at 52",
         [](TIntCalcClass& c) {
             c.DepValue = Currency(1);
             c.FutureValue = Currency(100000);
         },
         cifNumDepPerYear,
         "The future value exceeds the calcaltion even with the maximum number of deposits per year (52)."},
        {"loan payments per year: not enough",
         [](TIntCalcClass& c) {
             c.CalcType = ictDist;
             c.IsLoan = true;
             c.DepValue = Currency(1);
             c.FutureValue = Currency(100000);
         },
         cifNumDepPerYear,
         "Unable to calculate number of payments: event with the maximum number of payments, the desired future "
         "value of the account is lower than if the maximum number of payemtns were used (52)."},
        {"deposit: exceeded without deposits",
         [](TIntCalcClass& c) {
             c.DepPerYear = 12;
             c.FutureValue = Currency(10);
         },
         cifAmountOfDeposit,
         "Future Value is exceeded even without any additional deposits to the account.\rCalculation not available."},
        {"increase: exceeded without increase",
         [](TIntCalcClass& c) {
             c.DepPerYear = 12;
             c.DepValue = Currency(100);
             c.DepIncMethod = dtIncDollar;
             c.FutureValue = Currency(10);
         },
         cifDepositInc,
         "Future Value is exceeded even without increase the value of the depositsto the account.\rCalculation not "
         "available."},
        {"a trial beyond the balance range",
         [](TIntCalcClass& c) {
             c.CalcType = ictDist;
             c.CurrentValue = Currency(90000000000.0);
             c.NumYears = 5;
             c.FutureValue = Currency(1);
         },
         cifInterestRate, "Future value outside of range. Unable to perform calculation."},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIntCalcClass calc = Accum1000();
        c.Setup(calc);
        QString error;
        const QVariant result = calc.CalcField(c.Field, error);
        EXPECT_EQ(error.toStdString(), c.Message);
        EXPECT_EQ(calc.ErrorMsg(), error);
        EXPECT_EQ(result.toDouble(), 0);
    }
}

TEST(IntCalcSolverTest, ExactHitReturnsTheMidpoint)
{
    // 0 % and one deposit a year for 2 years: the deposit search runs from 0 to
    // 1,000 and its first midpoint, 500, reaches 1,000 exactly.
    TIntCalcClass calc;
    calc.NumYears = 2;
    calc.DepPerYear = 1;
    calc.FutureValue = Currency(1000);
    QString error;
    EXPECT_DOUBLE_EQ(calc.CalcField(cifAmountOfDeposit, error).toDouble(), 500);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_DOUBLE_EQ(calc.FutureValue.ToDouble(), 1000);
}

} // namespace
