#include "foundation/types/Clock.h"

#include <QDateTime>
#include <atomic>
#include <cmath>

namespace Clock {

namespace {
std::atomic<bool> gFixed{false};
std::atomic<double> gFixedNow{0.0};
} // namespace

TDateTime Now()
{
    if (gFixed.load())
        return gFixedNow.load();
    return DateTime::FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Today() { return std::trunc(Now()); }

int CurrentYear() { return DateTime::YearOf(Today()); }

void SetFixed(TDateTime aNow)
{
    gFixedNow.store(aNow);
    gFixed.store(true);
}

void Reset() { gFixed.store(false); }

bool IsFixed() { return gFixed.load(); }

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
