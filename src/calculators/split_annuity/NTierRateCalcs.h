#pragma once

// The two rate helpers of the allocation editors: the annuity rate of a
// quoted monthly payout, and the interest rate at which a principal, with
// yearly fees, pays a monthly income over some years or grows to a value.

#include <optional>

// Monthly payout per 1,000 of principal, to two decimals; none unless the
// principal is above 0.
std::optional<double> NTierAnnuityRate(double aPrincipal, double aMonthlyPayout);

struct TNTierInterestRateInputs
{
    double Principal = 0;
    // Exactly one of the two is used.
    bool HasMonthlyPayment = true;
    double MonthlyPayment = 0;
    bool HasFinalValue = false;
    double FinalValue = 0;
    int Years = 5;
    double PercentFee = 0; // percent of the balance a year
    double DollarFee = 0;  // dollars a year
};

// The effective annual rate in percent; none when no monthly factor in
// [0.95, 1.05] reaches the target or an input is not above 0.
std::optional<double> NTierInterestRate(const TNTierInterestRateInputs& aInputs);
