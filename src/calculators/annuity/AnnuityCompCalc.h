#pragma once

// One fund of the Annuity Comparison: annuitized at a quoted monthly payout per
// 1,000, or interest bearing at an annual rate and drawn down to a final value.

#include "foundation/types/Currency.h"

#include <QString>
#include <optional>

enum class TAnnuityPayoutMethod { Annuitized = 0, InterestBearing = 1 };

struct TAnnuityFundInputs
{
    TAnnuityPayoutMethod Method = TAnnuityPayoutMethod::Annuitized;
    Currency Value;
    double Rate = 0; // payout per 1,000 a month, or the annual interest percent
    int Term = 0;    // whole years
    Currency FinalValue;
};

struct TAnnuityFundResults
{
    bool Calculated = false;
    double AnnuityRate = 0;
    std::optional<double> InterestRate; // annual percent; empty when it cannot be found
    Currency MonthlyPayout;
    Currency TotalPayout;
    // The texts the window and the report show ("N/A" before a calculation).
    QString AnnuityRateText = QStringLiteral("N/A");
    QString InterestRateText = QStringLiteral("N/A");
    QString MonthlyPayoutText = QStringLiteral("N/A");
    QString TotalPayoutText = QStringLiteral("N/A");
};

class TAnnuityCompCalc
{
public:
    static constexpr double MaxInterestRate = 12;
    static TAnnuityFundResults Calculate(const TAnnuityFundInputs& aFund);
};
