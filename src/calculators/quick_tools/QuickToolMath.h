#pragma once

// The time-value questions the money quick tools answer, free of any window.

#include <QString>
#include <optional>

enum class TQuickToolKind
{
    FVPresentValue,
    FVInterest,
    FVDeposit,
    FVYears,
    FVFutureValue,
    PVPresentValue,
    PVInterest,
    PVPayment,
    PVYears,
    PVBalloonPayment,
};

enum class TQuickToolResultFormat { Money, Percent, Years };

struct TQuickToolInputs
{
    long double PresentValue = 0; // present value, or the loan/account value
    int PerYear = 0;              // deposits or payments per year
    long double Amount = 0;       // the periodic deposit or payment
    int Timing = 1;               // 1 at the start of each period, 0 at its end
    long double Rate = 0;         // annual percent
    int Years = 1;
    long double FinalValue = 0;   // future value, or the balloon payment
};

// The result, or nothing where the tool shows "N/A" (an arithmetic or solver failure).
std::optional<long double> QuickToolResult(TQuickToolKind aKind, const TQuickToolInputs& aInputs);
TQuickToolResultFormat QuickToolResultFormat(TQuickToolKind aKind);
// The result line's text: money in the system currency format, a rate as
// "#,0.0000" and "%", years with four decimals, or "N/A".
QString QuickToolResultText(TQuickToolKind aKind, const TQuickToolInputs& aInputs);
