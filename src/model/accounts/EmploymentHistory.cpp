#include "model/accounts/EmploymentHistory.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/GeneralLists.h"

#include <algorithm>
#include <cmath>

namespace {

// A period's years count in full when its percent reaches the minimum.
double Prorate(double aYears, double aPercent, double aMinPercent)
{
    return aPercent >= aMinPercent ? aYears : aYears * aPercent / 100;
}

}  // namespace

TEmploymentHistoryItem::TEmploymentHistoryItem(TDateTime aStartDate, TDateTime aEndDate, double aPercent)
    : FPercent(aPercent), FStartDate(aStartDate), FEndDate(aEndDate),
      FStartDateInt(static_cast<int>(std::trunc(aStartDate))), FEndDateInt(static_cast<int>(std::trunc(aEndDate)))
{
}

TDateTime TEmploymentHistory::NeverDate() { return DateTime::EncodeDate(2199, 12, 31); }

TEmploymentHistory::TEmploymentHistory(TNotifyEvent aOnChanged) : OnChanged(std::move(aOnChanged)) {}

void TEmploymentHistory::DoChanged()
{
    if (FInitializing > 0) {
        FChanged = true;
        return;
    }
    FChanged = false;
    if (OnChanged)
        OnChanged(this);
}

void TEmploymentHistory::SetInitializing(bool aValue)
{
    if (aValue) {
        ++FInitializing;
        return;
    }
    if (FInitializing == 0)
        return;
    if (--FInitializing == 0 && FChanged)
        DoChanged();
}

const TEmploymentHistoryItem& TEmploymentHistory::GetTier(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    return *FItems[static_cast<std::size_t>(aIndex)];
}

const TEmploymentHistoryItem& TEmploymentHistory::AddTier(TDateTime aStartDate, TDateTime aEndDate, double aPercent)
{
    FItems.push_back(std::make_unique<TEmploymentHistoryItem>(aStartDate, aEndDate, aPercent));
    const TEmploymentHistoryItem& item = *FItems.back();
    DoChanged();
    return item;
}

void TEmploymentHistory::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    DoChanged();
}

void TEmploymentHistory::AssignTiers(const TEmploymentHistory& aEH)
{
    if (&aEH == this)
        return;
    Clear();
    for (const auto& item : aEH.FItems)
        FItems.push_back(std::make_unique<TEmploymentHistoryItem>(*item));
}

void TEmploymentHistory::Assign(const TEmploymentHistory& aItem)
{
    if (&aItem == this)
        return;
    FChanged = aItem.FChanged;
    FStartDate = aItem.FStartDate;
    FItems.clear();
    for (const auto& item : aItem.FItems)
        FItems.push_back(std::make_unique<TEmploymentHistoryItem>(*item));
    FInitializing = aItem.FInitializing;
}

bool TEmploymentHistory::Different(const TEmploymentHistory& aItem) const
{
    if (FStartDate != aItem.FStartDate || Count() != aItem.Count())
        return true;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const TEmploymentHistoryItem& a = *FItems[i];
        const TEmploymentHistoryItem& b = *aItem.FItems[i];
        if (std::abs(a.Percent() - b.Percent()) > 0.0001 || a.StartDateInt() != b.StartDateInt()
            || a.EndDateInt() != b.EndDateInt())
            return true;
    }
    return false;
}

bool TEmploymentHistory::HasHistory() const
{
    return FItems.size() > 1 || (FItems.size() == 1 && FItems.front()->Percent() != 100);
}

double TEmploymentHistory::PercentEmployedInPeriod(TDateTime aEmploymentStart, TDateTime aEmploymentEnd,
                                                   TDateTime aStartDate, TDateTime aEndDate) const
{
    const double s = std::trunc(aStartDate);
    const double e = std::trunc(aEndDate);
    // An empty range, and a reversed one, hold no employment.
    if (e < s)
        return 0;
    double sum = 0;
    for (const auto& item : FItems) {
        const double ps = item->StartDate() < 0 ? std::trunc(aEmploymentStart) : item->StartDateInt();
        const double pe = item->EndDate() < 0 ? std::trunc(aEmploymentEnd) : item->EndDateInt();
        if (pe >= s && ps <= e)
            sum += item->Percent() * (std::min(pe, e) - std::max(ps, s) + 1) / (e - s + 1);
    }
    return sum;
}

double TEmploymentHistory::YOSBetween(TDateTime aStartDate, TDateTime aEndDate,
                                      double aMinPercentToQualifyForFullYear) const
{
    double years = 0;
    for (const auto& item : FItems) {
        const bool openEnded = item->EndDate() <= -1;
        if (item->StartDate() > aEndDate || (!openEnded && item->EndDate() < aStartDate))
            continue;
        const TDateTime start = std::max(item->StartDate(), aStartDate);
        const TDateTime end = openEnded ? aEndDate : std::min(item->EndDate(), aEndDate);
        if (start >= end)
            continue;
        years += Prorate(CalculateYears(start, end), item->Percent(), aMinPercentToQualifyForFullYear);
    }
    return years;
}

double TEmploymentHistory::YOSThrough(TDateTime aEndDate, double aMinPercentToQualifyForFullYear) const
{
    double years = 0;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const TEmploymentHistoryItem& item = *FItems[i];
        const TDateTime start = i == 0 ? FStartDate : std::max(item.StartDate(), FStartDate);
        const TDateTime end = item.EndDate() > 0 && item.EndDate() <= aEndDate ? item.EndDate() : aEndDate;
        if (start >= end)
            continue;
        years += Prorate(CalculateYears(start, end), item.Percent(), aMinPercentToQualifyForFullYear);
    }
    return years;
}

std::vector<TEmploymentHistory::TWalkSpan> TEmploymentHistory::Walk(const TDateTime* aStartDate) const
{
    std::vector<TWalkSpan> spans;
    spans.reserve(FItems.size());
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const TEmploymentHistoryItem* item = FItems[i].get();
        TDateTime ps = i == 0 ? FStartDate : item->StartDate();
        const TDateTime pe = i + 1 == FItems.size() ? NeverDate() : item->EndDate();
        if (aStartDate) {
            if (pe < *aStartDate)
                continue;
            ps = std::max(ps, *aStartDate);
        }
        spans.push_back({item, ps, pe});
    }
    return spans;
}

double TEmploymentHistory::PeriodYOS(const TWalkSpan& aSpan, double aMinPercent, const TDateTime* aStartDate)
{
    TDateTime start = aSpan.Item->StartDate() < 0 ? aSpan.Start : aSpan.Item->StartDate();
    const TDateTime end = aSpan.Item->EndDate() < 0 ? aSpan.End : aSpan.Item->EndDate();
    // Service before the search's start date is not part of what is left to earn.
    if (aStartDate)
        start = std::max(start, *aStartDate);
    if (start > end)
        return 0;
    return Prorate(CalculateYears(start, end), aSpan.Item->Percent(), aMinPercent);
}

double TEmploymentHistory::YearsForQualifyingYOS(TDateTime aStartDate, double aYOS, double aQualifying) const
{
    if (aYOS <= 0)
        return 0;
    double earlier = 0;
    for (const TWalkSpan& span : Walk(&aStartDate)) {
        const double d = PeriodYOS(span, aQualifying, &aStartDate);
        if (d <= 0)
            continue;
        if (aYOS <= earlier + d)
            // The years before the period end the day before it starts, so
            // its first day is not counted twice.
            return CalculateYears(span.Start, span.End) * (aYOS - earlier) / d
                + CalculateYears(aStartDate, span.Start - 1);
        earlier += d;
    }
    return NeverYears;
}

TDateTime TEmploymentHistory::DateForQualifyingYOS(TDateTime aStartDate, double aYOS, double aQualifying) const
{
    if (aYOS <= 0)
        return FStartDate;
    double earlier = 0;
    for (const TWalkSpan& span : Walk(&aStartDate)) {
        const double d = PeriodYOS(span, aQualifying, &aStartDate);
        if (d <= 0)
            continue;
        if (aYOS < earlier + d)
            return span.Start + std::trunc((span.End - span.Start) * (aYOS - earlier) / d);
        earlier += d;
    }
    return NeverDate();
}

TDateTime TEmploymentHistory::DateAtYOS(double aYOS) const
{
    if (aYOS <= 0)
        return FStartDate;
    double earlier = 0;
    for (const TWalkSpan& span : Walk(nullptr)) {
        if (span.Start > span.End)
            continue;
        const double d = PeriodYOS(span, 1, nullptr);
        if (d <= 0)
            continue;
        if (aYOS < earlier + d)
            return span.Start + std::trunc((span.End - span.Start) * (aYOS - earlier) / d);
        earlier += d;
    }
    return NeverDate();
}

namespace {

// How much age plus service grows over a span of c calendar years.
double AgePlusServiceGrowth(double c, double aPercent, double aQualifying)
{
    return aQualifying > aPercent ? c * (1 + aPercent / 100) : c * 2;
}

}  // namespace

double TEmploymentHistory::YearsForAgePlusQualifyingYOS(TDateTime aStartDate, double aYearsRemainingAtStartDate,
                                                        double aQualifying) const
{
    double r = aYearsRemainingAtStartDate;
    for (const TWalkSpan& span : Walk(&aStartDate)) {
        const double c = CalculateYears(span.Start, span.End);
        const double e = AgePlusServiceGrowth(c, span.Item->Percent(), aQualifying);
        if (e >= r)
            return CalculateYears(aStartDate, span.Start - 1) + (e > 0 ? c * r / e : 0);
        r -= e;
    }
    return NeverYears;
}

TDateTime TEmploymentHistory::DateForAgePlusQualifyingYOS(TDateTime aStartDate, double aYearsRemainingAtStartDate,
                                                          double aQualifying) const
{
    double r = aYearsRemainingAtStartDate;
    for (const TWalkSpan& span : Walk(&aStartDate)) {
        const double c = CalculateYears(span.Start, span.End);
        const double e = AgePlusServiceGrowth(c, span.Item->Percent(), aQualifying);
        if (e >= r)
            return span.Start + (e > 0 ? std::trunc((span.End - span.Start) * r / e) : 0);
        r -= e;
    }
    return NeverDate();
}
