#pragma once

// The annual compensation limit and the highly-compensated-employee threshold
// by year, from the published limit tables, and the growth the limits are
// carried forward with after the last published year.

#include "foundation/types/Currency.h"

class TContribLimits
{
public:
    TContribLimits() = delete;

    // 401(a)(17) limit of aYear: the published figure, and outside the tables
    // the nearest published figure grown (or shrunk) by AnnualCompensationCOLA a
    // year, rounded to a multiple of 500.
    static Currency AnnualCompensationLimit(int aYear);
    // Mean yearly growth, in percent, of the compensation limit from 2008
    // (230,000) to 2024 (345,000): 1.5 ^ (1 / 16) - 1.
    static constexpr double AnnualCompensationCOLA() { return 2.566539647523; }
    // Yearly steps that growth spans (2008 to 2024).
    static constexpr int AnnualCompensationYears() { return 16; }
    // The HCE threshold of the current calendar year; years outside the table
    // take its nearest year's figure.
    static Currency GetCurrentHCE();

    // aBase grown by AnnualCompensationCOLA for aYears years (negative: back),
    // rounded to the nearest multiple of 500, halves to even.
    static Currency Indexed(Currency aBase, int aYears);

private:
    static Currency HCEThreshold(int aYear);
};
