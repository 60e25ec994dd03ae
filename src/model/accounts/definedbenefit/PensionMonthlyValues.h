#pragma once

// The month-by-month income of one benefit option over the lives of client
// and spouse, in ascending date order, with the totals the pension
// maximization analysis and plan scripts ask for.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <memory>
#include <vector>

class TPensionMonthlyValues
{
public:
    explicit TPensionMonthlyValues(TDateTime aDate) : Date(aDate) {}

    TDateTime Date = 0;
    double SpousesAge = 0;
    double ClientsAge = 0;
    Currency Income;
    int Days = 0;
    bool LeapYear = false;
};

class TPensionMonthlyValuesList
{
public:
    TPensionMonthlyValues& Append(int aDays, bool aLeapYear, Currency aIncome, double aSpousesAge, double aClientsAge,
                                  TDateTime aDate);
    // Appends an item; the caller keeps the date order.
    void Add(std::unique_ptr<TPensionMonthlyValues> aItem) { FItems.push_back(std::move(aItem)); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPensionMonthlyValues& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    Currency TotalIncome() const;
    // Income of the items from the first through aDate.
    Currency IncomeThroughDate(TDateTime aDate) const;
    // The item dated exactly aDate (binary search), or null.
    const TPensionMonthlyValues* ItemByDate(TDateTime aDate) const;
    // Halvings the last ItemByDate needed.
    int LastSearchSteps() const { return FLastSearchSteps; }

private:
    std::vector<std::unique_ptr<TPensionMonthlyValues>> FItems;
    mutable int FLastSearchSteps = 0;
};
