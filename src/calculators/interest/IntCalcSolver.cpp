// Solving one input of the Interest Calculator by bisection over whole schedules.

#include "calculators/interest/IntCalcClass.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MaxYears = 99.9999;
constexpr int MaxDepPerYear = 52;
constexpr double LowestRate = -25;
constexpr double HighestRate = 25;
constexpr int MaxTrials = 1000;

const QString NotAvailable = QStringLiteral("\rCalculation not available.");

} // namespace

double TIntCalcClass::TrialBalance(QString& aError)
{
    const double balance = CalcDeposits(true, false);
    aError = FErrorMsg;
    return balance;
}

TIntCalcClass::TSolveOutcome TIntCalcClass::SolveByBisection(const TSolveCase& aCase, double& aResult)
{
    aResult = 0;
    const double wanted = FutureValue.ToDouble();
    QString error;

    aCase.Setter(aCase.LowSide);
    double computed = TrialBalance(error);
    if (!error.isEmpty())
        return TSolveOutcome::soFailed;
    if ((CalcType == ictAccum || aCase.CheckLowSideAlways) && wanted < computed)
        return TSolveOutcome::soBelowRange;
    double low = aCase.LowSide;
    double missLow = wanted - computed;

    aCase.Setter(aCase.HighSide);
    computed = TrialBalance(error);
    if (!error.isEmpty())
        return TSolveOutcome::soFailed;
    if (wanted > computed)
        return TSolveOutcome::soAboveRange;
    double high = aCase.HighSide;
    double missHigh = computed - wanted;

    const double tolerance = std::pow(0.1, aCase.Places);
    double mid = 0;
    bool exact = false;
    for (int trial = 1;; ++trial) {
        mid = RoundToDecimals((low + high) / 2, aCase.Places);
        // Bounds one step apart in binary may still compare above the tolerance;
        // a midpoint that rounds onto a bound can only repeat that bound's trial.
        if (mid == low || mid == high)
            break;
        aCase.Setter(mid);
        computed = TrialBalance(error);
        if (!error.isEmpty())
            return TSolveOutcome::soFailed;
        if (wanted > computed) {
            low = mid;
            missLow = wanted - computed;
        } else if (wanted < computed) {
            high = mid;
            missHigh = computed - wanted;
        } else {
            exact = true;
        }
        if (tolerance > std::fabs(high - low) || exact || trial > MaxTrials)
            break;
    }
    aResult = exact ? mid : (std::fabs(missLow) > std::fabs(missHigh) ? high : low);
    aCase.Setter(aResult);
    CalcDeposits(true, true);
    return TSolveOutcome::soSolved;
}

QString TIntCalcClass::BelowRangeMessage(TIntCalcCalculateInterestField aCalcField) const
{
    switch (aCalcField) {
    case cifPresentValue:
        return QStringLiteral("Can not calculate Present Value. Future value too low.") + NotAvailable;
    case cifInterestRate:
        // Names the lowest rate the search tried.
        return QStringLiteral("Unable to perform calculation: even with an interest rate of %1, the balance will "
                              "exceed the desired Future Value.")
            .arg(TrimmedPercent(LowestRate, 4));
    case cifNumOfYears:
        if (CalcType == ictDist)
            return QStringLiteral("The desired future value can not be reached even in the maximum number of "
                                  "years (%1).")
                .arg(TrimmedValue(MaxYears, 4));
        return QStringLiteral("The present value and/or ongoing deposits will grow greater then the desired future "
                              "value. \rTry calculating the future value.");
    case cifNumDepPerYear:
        return QStringLiteral("Even if there are no deposits, the future value of the accountwould exceed the requred "
                              "future value.")
               + NotAvailable;
    case cifAmountOfDeposit:
        return QStringLiteral("Future Value is exceeded even without any additional deposits to the account.")
               + NotAvailable;
    case cifDepositInc:
        return QStringLiteral("Future Value is exceeded even without increase the value of the depositsto the "
                              "account.")
               + NotAvailable;
    case cifFutureValue: break;
    }
    return {};
}

QString TIntCalcClass::AboveRangeMessage(TIntCalcCalculateInterestField aCalcField) const
{
    const bool accum = CalcType == ictAccum;
    switch (aCalcField) {
    case cifPresentValue:
        if (accum)
            return QStringLiteral("Can not calculate the Present Value. Future value too high.") + NotAvailable;
        return QStringLiteral("Can not Present Value. Future value too high.") + NotAvailable;
    case cifInterestRate:
        // Speaks of the rate it searched, up to the highest one tried.
        return QStringLiteral("Unable to perform calculation: even with an interest rate of %1, the balance will not "
                              "reach the desired Future Value.")
            .arg(TrimmedPercent(HighestRate, 4));
    case cifNumOfYears:
        if (accum)
            return QStringLiteral("The current future value can not be attained even in the maximum number of years "
                                  "(%1).")
                .arg(TrimmedValue(MaxYears, 4));
        return QStringLiteral("Unable to calculate number of years: at the given interest rate \rthe money will last "
                              "forever. The payments requested are less than the interest being \rearned on the "
                              "account balance.");
    case cifNumDepPerYear:
        if (accum)
            return QStringLiteral("The future value exceeds the calcaltion even with the maximum number of deposits "
                                  "per year (%1).")
                .arg(MaxDepPerYear);
        return QStringLiteral("Unable to calculate number of payments: event with the maximum number of %1, the "
                              "desired future value of the account is lower than if the maximum number of payemtns "
                              "were used (%2).")
            .arg(IsLoan ? QStringLiteral("payments") : QStringLiteral("distributions"))
            .arg(MaxDepPerYear);
    case cifAmountOfDeposit:
        if (accum)
            return QStringLiteral("Future Value is too low high even with the maximum depositto the account.")
                   + NotAvailable;
        if (IsLoan)
            return QStringLiteral("Future Value is exceeded even without any additional payments to the account.")
                   + NotAvailable;
        return QStringLiteral("Future Value is exceeded even with the maximum distributions from the account.")
               + NotAvailable;
    case cifDepositInc:
        if (accum)
            return QStringLiteral("Future Value is too low high even with the maximum increase of the depositto the "
                                  "account.")
                   + NotAvailable;
        if (IsLoan)
            return QStringLiteral("Future Value is exceeded even without any increase of the payments to the "
                                  "account.")
                   + NotAvailable;
        return QStringLiteral("Future Value is exceeded even with the maximum increase in distributions from the "
                              "account.")
               + NotAvailable;
    case cifFutureValue: break;
    }
    return {};
}

QVariant TIntCalcClass::CalcField(TIntCalcCalculateInterestField aCalcField, QString& aErrorMsg)
{
    aErrorMsg.clear();
    const bool accum = CalcType == ictAccum;
    TSolveCase solve;
    switch (aCalcField) {
    case cifFutureValue: {
        const double balance = CalcDeposits(true, true);
        aErrorMsg = FErrorMsg;
        return HasError() ? 0.0 : balance;
    }
    case cifPresentValue:
        solve = {[this](double v) { CurrentValue = Currency(v); }, 2, 0, 999999999.99};
        break;
    case cifInterestRate:
        solve = {[this](double v) { IntRate = v; }, 4, LowestRate, HighestRate};
        break;
    case cifNumOfYears:
        // A distribution that never falls to the wanted value within the longest
        // term is reported, not answered with the longest term.
        solve = {[this](double v) { NumYears = v; }, 4, accum ? 0 : MaxYears, accum ? MaxYears : 0, true};
        break;
    case cifNumDepPerYear:
        if (DepValue.IsZero()) {
            FErrorMsg = QStringLiteral("Can not calculate number of deposits per year when deposit value is zero.")
                        + NotAvailable;
            aErrorMsg = FErrorMsg;
            return 0;
        }
        solve = {[this](double v) { DepPerYear = static_cast<int>(std::trunc(v)); }, 0,
                 accum ? 0.0 : double(MaxDepPerYear), accum ? double(MaxDepPerYear) : 0.0};
        break;
    case cifAmountOfDeposit:
        if (DepPerYear == 0) {
            QString what;
            if (accum)
                what = DepIncMethod == dtPercentPaycheck ? QStringLiteral("Number of Paychecks per Year")
                                                         : QStringLiteral("Deposits per Year");
            else
                what = IsLoan ? QStringLiteral("Number of payments per year")
                              : QStringLiteral("Number of distributions per year");
            FErrorMsg = what + QStringLiteral(" must be greater then zero.") + NotAvailable;
            aErrorMsg = FErrorMsg;
            return 0.0;
        }
        if (accum)
            solve = {[this](double v) { DepValue = Currency(v); }, 2, 0,
                     std::fabs((CurrentValue - FutureValue).ToDouble())};
        else
            solve = {[this](double v) { DepValue = Currency(v); }, 2,
                     std::max(CurrentValue, FutureValue).ToDouble(), 0};
        break;
    case cifDepositInc:
        if (DepIncMethod != dtIncPercent && DepIncMethod != dtIncDollar) {
            FErrorMsg =
                QStringLiteral("Calculation of increase value method not support for this contribution increase "
                               "method.");
            aErrorMsg = FErrorMsg;
            return 0.0;
        }
        solve = {[this](double v) { DepIncValue = v; }, DepIncMethod == dtIncPercent ? 4 : 2, 0,
                 DepIncMethod == dtIncPercent ? 100.0 : 99999.99};
        break;
    }
    if (aCalcField != cifNumOfYears)
        solve.CheckLowSideAlways = false;

    double result = 0;
    switch (SolveByBisection(solve, result)) {
    case TSolveOutcome::soBelowRange: FErrorMsg = BelowRangeMessage(aCalcField); break;
    case TSolveOutcome::soAboveRange: FErrorMsg = AboveRangeMessage(aCalcField); break;
    case TSolveOutcome::soFailed:
    case TSolveOutcome::soSolved: break;
    }
    aErrorMsg = FErrorMsg;
    if (HasError())
        return aCalcField == cifNumDepPerYear ? QVariant(0) : QVariant(0.0);
    if (aCalcField == cifNumDepPerYear)
        return static_cast<int>(std::trunc(result));
    return result;
}
