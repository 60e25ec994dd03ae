#pragma once

// Time value of money in the sign convention of spreadsheet programs: money paid
// out is negative, money received positive. All solve
//   PV * (1 + r)^n + PMT * (1 + r * t) * ((1 + r)^n - 1) / r + FV = 0
// with r the rate per period as a fraction, n the number of periods (fractions
// allowed) and t the payment time (0 at the end of each period, 1 at the start).
// Outside their domain (a zero rate in CalcPayment, a rate of -1 or below, ...)
// the results are not finite; only CalcRate reports a failure.

#include "foundation/types/Exceptions.h"

ZARQ_DECLARE_EXCEPTION(ETimeValueError, EMathError)

long double CalcFutureValue(long double aRate, long double aNPeriods, long double aPayment,
                            long double aPresentValue, long double aPaymentTime);
long double CalcPresentValue(long double aRate, long double aNPeriods, long double aPayment,
                             long double aFutureValue, long double aPaymentTime);
long double CalcPayment(long double aRate, long double aNPeriods, long double aPresentValue,
                        long double aFutureValue, long double aPaymentTime);
long double CalcPeriods(long double aRate, long double aPayment, long double aPresentValue,
                        long double aFutureValue, long double aPaymentTime);
// Secant iteration of at most 1000 steps; raises ETimeValueError "Unable to
// calculate" when it does not settle on a finite rate that balances the equation.
long double CalcRate(long double aNPeriods, long double aPayment, long double aPresentValue,
                     long double aFutureValue, long double aPaymentTime);
// The level payment of a loan (a positive number for a positive principal).
long double CalcLoanPayment(long double aPrincipal, long double aRate, long double aNPeriods);
