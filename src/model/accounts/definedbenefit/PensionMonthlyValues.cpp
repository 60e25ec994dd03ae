#include "model/accounts/definedbenefit/PensionMonthlyValues.h"

TPensionMonthlyValues& TPensionMonthlyValuesList::Append(int aDays, bool aLeapYear, Currency aIncome, double aSpousesAge,
                                                         double aClientsAge, TDateTime aDate)
{
    auto item = std::make_unique<TPensionMonthlyValues>(aDate);
    item->Days = aDays;
    item->LeapYear = aLeapYear;
    item->Income = aIncome;
    item->SpousesAge = aSpousesAge;
    item->ClientsAge = aClientsAge;
    FItems.push_back(std::move(item));
    return *FItems.back();
}

Currency TPensionMonthlyValuesList::TotalIncome() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->Income;
    return total;
}

Currency TPensionMonthlyValuesList::IncomeThroughDate(TDateTime aDate) const
{
    Currency total;
    for (const auto& item : FItems) {
        if (item->Date > aDate)
            break;
        total += item->Income;
    }
    return total;
}

const TPensionMonthlyValues* TPensionMonthlyValuesList::ItemByDate(TDateTime aDate) const
{
    FLastSearchSteps = 0;
    if (FItems.empty() || aDate < FItems.front()->Date || aDate > FItems.back()->Date)
        return nullptr;
    if (aDate == FItems.front()->Date)
        return FItems.front().get();
    if (aDate == FItems.back()->Date)
        return FItems.back().get();
    std::size_t lo = 0;
    std::size_t hi = FItems.size() - 1;
    while (hi - lo > 1) {
        ++FLastSearchSteps;
        const std::size_t mid = lo + (hi - lo) / 2;
        const TDateTime d = FItems[mid]->Date;
        if (d > aDate)
            hi = mid;
        else if (d < aDate)
            lo = mid;
        else
            return FItems[mid].get();
    }
    return nullptr;
}
