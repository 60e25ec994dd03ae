#include "foundation/types/Clock.h"

#include <QDateTime>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace Clock {

namespace {
std::atomic<bool> gFixed{false};
std::atomic<double> gFixedNow{0.0};

// The local time's offset from UTC for the minute it was read in: offsets
// change only on a minute's edge, and reading the time zone each time costs
// many times the rest (a claiming search asks the time thousands of times).
// Packed as minute since the epoch (high 32 bits) and seconds of offset.
std::atomic<std::int64_t> gOffsetMinute{-1};

constexpr std::int64_t MSecsADay = 86400000;
// 1 January 1970 as a serial day.
constexpr std::int64_t UnixEpochSerial = 25569;

// The day a calculation on this thread pinned: NoCalcDay outside a
// calculation, UnreadCalcDay inside one until its first read of today, so a
// calculation under a fixed clock never reads the system's.
constexpr double NoCalcDay = -1.0;
constexpr double UnreadCalcDay = -2.0;
thread_local double tCalcDay = NoCalcDay;
} // namespace

TDateTime Now()
{
    if (gFixed.load())
        return gFixedNow.load();
    const std::int64_t utc = QDateTime::currentMSecsSinceEpoch();
    const std::int64_t minute = utc >= 0 ? utc / 60000 : (utc - 59999) / 60000;
    std::int64_t packed = gOffsetMinute.load(std::memory_order_relaxed);
    if (packed < 0 || (packed >> 32) != minute) {
        const int offset = QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc();
        packed = (minute << 32) | static_cast<std::uint32_t>(offset);
        gOffsetMinute.store(packed, std::memory_order_relaxed);
    }
    const std::int64_t local = utc + static_cast<std::int64_t>(static_cast<std::int32_t>(packed & 0xFFFFFFFF)) * 1000;
    std::int64_t day = local / MSecsADay;
    std::int64_t msOfDay = local % MSecsADay;
    if (msOfDay < 0) {
        msOfDay += MSecsADay;
        --day;
    }
    return static_cast<TDateTime>(UnixEpochSerial + day) + static_cast<double>(msOfDay) / static_cast<double>(MSecsADay);
}

TDateTime Today()
{
    if (gFixed.load())
        return std::trunc(gFixedNow.load());
    if (tCalcDay == UnreadCalcDay)
        tCalcDay = std::trunc(Now());
    if (tCalcDay >= 0)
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

TCalcDay::TCalcDay() : FOuter(tCalcDay == NoCalcDay)
{
    if (FOuter)
        tCalcDay = UnreadCalcDay;
}

TCalcDay::~TCalcDay()
{
    if (FOuter)
        tCalcDay = NoCalcDay;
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
