#include "foundation/types/Clock.h"

#include <QDateTime>
#include <atomic>
#include <cmath>

namespace Clock {

namespace {
std::atomic<bool> gFixed{false};
std::atomic<double> gFixedNow{0.0};
// The day a calculation on this thread pinned; negative while none is pinned.
thread_local double tCalcDay = -1.0;
} // namespace

TDateTime Now()
{
    if (gFixed.load())
        return gFixedNow.load();
    return DateTime::FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
    if (!gFixed.load() && tCalcDay >= 0)
        return tCalcDay;
    return std::trunc(Now());
}

int CurrentYear() { return DateTime::YearOf(Today()); }

void SetFixed(TDateTime aNow)
{
    gFixedNow.store(aNow);
    gFixed.store(true);
}

void Reset() { gFixed.store(false); }

bool IsFixed() { return gFixed.load(); }

TCalcDay::TCalcDay() : FOuter(tCalcDay < 0)
{
    if (FOuter)
        tCalcDay = std::trunc(DateTime::FromQDateTime(QDateTime::currentDateTime()));
}

TCalcDay::~TCalcDay()
{
    if (FOuter)
        tCalcDay = -1.0;
}

TFixedClock::TFixedClock(TDateTime aNow) : FWasFixed(gFixed.load()), FWasNow(gFixedNow.load())
{
    SetFixed(aNow);
}

TFixedClock::~TFixedClock()
{
    if (FWasFixed)
        SetFixed(FWasNow);
    else
        Reset();
}

} // namespace Clock
