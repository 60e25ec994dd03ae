#pragma once

// The month schedule of the amortized-payment simulation.

#include "foundation/types/DateTime.h"

#include <memory>
#include <vector>

class TDateDaysRaiseItem
{
public:
    TDateDaysRaiseItem(TDateTime aDate, int aDays, bool aDoRaise);

    bool DoRaise;
    int Days;
    TDateTime Date;
    bool LeapYear;
    int Month;
};

class TDateDaysRaiseItems
{
public:
    TDateDaysRaiseItem& Add(TDateTime aDate, int aDays, bool aDoRaise);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDateDaysRaiseItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDateDaysRaiseItem& Last() const { return *FItems.back(); }

private:
    std::vector<std::unique_ptr<TDateDaysRaiseItem>> FItems;
};

// Whether the payment search lets the unrounded end balance decide the rounds
// it clearly can (on unless a test compares it with the month-by-month search).
void SetAmortizedSearchScreening(bool aOn);
