#pragma once

// The published federal rate tables the program ships in data/federal/: the
// yearly interest on service deposits and the FEGLI premium bands. Read once
// from the built-in resources and checked; a bad table raises ETaxDataError.

#include <QString>

// The interest rate (percent) on deposits and redeposits for calendar year
// aYear; aFallback for years after the table.
double FedDepositInterestRate(int aYear, double aFallback);
// The last year the table covers.
int FedDepositRateLastYear();

// The FEGLI rate of table aTable for aAge (bands as in fegli_rates.csv);
// raises ETaxDataError for a table the file does not hold.
double FEGLIRate(const QString& aTable, double aAge);

// The CSRS present value factor for a retirement at aAge (whole years); -1
// outside the table's ages.
double CSRSPresentValueFactorAt(int aAge);

// The FERS minimum retirement age for a birth year, in years (55 2/12 ...).
double FERSMinimumRetireAge(int aBirthYear);
