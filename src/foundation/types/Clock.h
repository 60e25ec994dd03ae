#pragma once

#include "foundation/types/DateTime.h"

// The one source of "today" and "now". Tests fix it so results that depend on
// the date repeat; the program leaves it on the system clock.
namespace Clock {

TDateTime Now();
TDateTime Today();
int CurrentYear();

// Freezes the clock at aNow (date and time) until Reset.
void SetFixed(TDateTime aNow);
void Reset();
bool IsFixed();

// Reads today's date once for the calculations of this thread while it lives:
// a projection asks for today in every month of its loop, and each system
// read consults the time zone. Scopes nest; the outermost one pins the day
// at its first read of today (none under a fixed clock).
class TCalcDay
{
public:
    TCalcDay();
    ~TCalcDay();
    TCalcDay(const TCalcDay&) = delete;
    TCalcDay& operator=(const TCalcDay&) = delete;

private:
    bool FOuter;
};

// Fixes the clock for one scope and restores the earlier state after it.
class TFixedClock
{
public:
    explicit TFixedClock(TDateTime aNow);
    ~TFixedClock();
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

private:
    bool FWasFixed;
    TDateTime FWasNow;
};

} // namespace Clock
