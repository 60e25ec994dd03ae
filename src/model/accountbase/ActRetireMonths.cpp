#include "model/accountbase/ActRetireMonths.h"

#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

// Rounding whole cents to cents changes nothing.
bool WholeCents(Currency aValue) { return aValue.Raw() % (Currency::Scale / 100) == 0; }

} // namespace

// ---- TActRetireMonth

TActRetireMonth::TActRetireMonth(TActRetireMonths* aOwner, TDateTime aDate, double aAge, Currency aBalance,
                                 Currency aInterest, double aMonthlyRate)
    : FOwner(aOwner), FAge(aAge), FBalance(aBalance), FInterest(aInterest)
{
    SetDate(aDate);
    AssignMonthlyRate(aMonthlyRate);
}

TActRetireMonth::TActRetireMonth(TActRetireMonths* aOwner, const TActRetireMonth& aItem) : FOwner(aOwner)
{
    Assign(aItem);
}

void TActRetireMonth::SetDate(TDateTime aDate)
{
    FDate = aDate;
    FDateInt = DateTime::FloorDays(aDate);
    // Every ledger of a run holds the same months: each date is decoded once
    // (per thread, as batch runs project in parallel).
    struct TDecoded
    {
        TDateTime Date = std::numeric_limits<double>::quiet_NaN();
        int Year = 0;
        int Month = 0;
        bool LeapYear = false;
    };
    thread_local std::array<TDecoded, 64> decoded;
    TDecoded& slot = decoded[static_cast<unsigned>(FDateInt) % decoded.size()];
    if (!(slot.Date == aDate)) {
        int y = 0, m = 0, d = 0;
        DateTime::DecodeDate(aDate, y, m, d);
        slot = {aDate, y, m, DateTime::IsLeapYear(y)};
    }
    FYear = slot.Year;
    FMonth = slot.Month;
    FLeapYear = slot.LeapYear;
}

void TActRetireMonth::IncDist(TRetireAccountRequestType aType, Currency aValue, bool aAdjustBalance,
                              bool aExcludeRequired)
{
    AddToDist(aType, std::min(aValue, FBalance));
    if (!aAdjustBalance)
        return;
    FBalance = std::max(FBalance - aValue, Currency());
    Touched();
    if (FOwner && FIndex < FOwner->Count() - 1)
        FOwner->RecalcFrom(FIndex, aExcludeRequired);
}

void TActRetireMonth::DepositFunds(TRetireActDepositType aType, Currency aValue)
{
    FDeposits[aType] += aValue;
    FBalance += aValue;
    if (aValue != Currency())
        NoteFlow();
    else
        Touched();
}

void TActRetireMonth::ChangeBalance(Currency aChange)
{
    FBalance = std::max(CentsHalfEven(FBalance.ToExtended() + aChange.ToExtended()), Currency());
    Touched();
}

void TActRetireMonth::AssessFee(double aPercent)
{
    if (aPercent <= 0)
        return;
    // A fee percent of few decimals makes exact half cents: to the even cent.
    FFee = CentsHalfEvenOf(FBalance, static_cast<long double>(aPercent) / 100.0L);
    FBalance -= FFee;
    NoteCharge(FFee);
}

void TActRetireMonth::Assign(const TActRetireMonth& aItem)
{
    if (&aItem == this)
        return;
    FDate = aItem.FDate;
    FDateInt = aItem.FDateInt;
    FYear = aItem.FYear;
    FLeapYear = aItem.FLeapYear;
    FMonth = aItem.FMonth;
    FDays = aItem.FDays;
    FAge = aItem.FAge;
    FMonthlyRate = aItem.FMonthlyRate;
    FHasMonthlyRate = aItem.FHasMonthlyRate;
    FDists = aItem.FDists;
    FTotalDist = aItem.FTotalDist;
    FBalance = aItem.FBalance;
    FPercentTaxable = aItem.FPercentTaxable;
    FFee = aItem.FFee;
    FInterest = aItem.FInterest;
    FDeposits = aItem.FDeposits;
    FMarketHit = aItem.FMarketHit;
    if (FOwner)
        FOwner->MonthDateChanged(*this);
    NoteFlow();
}

void TActRetireMonth::AddDists(const TRetireDists& aValues)
{
    for (int t = 0; t < RequestTypeCount; ++t)
        AddToDist(static_cast<TRetireAccountRequestType>(t), aValues[t]);
}

void TActRetireMonth::SetDists(const TRetireDists& aValues)
{
    FDists = {};
    FTotalDist = Currency();
    Touched();
    AddDists(aValues);
}

void TActRetireMonth::AddDeposits(const TRetireDeposits& aValues)
{
    for (int t = 0; t < DepositTypeCount; ++t)
        FDeposits[t] += aValues[t];
    NoteFlow();
}

// ---- TActRetireMonths

TActRetireMonths::TActRetireMonths(TRetireAccount* aAccount, TClearEvent aOnClear)
    : FAccount(aAccount), FOnClear(std::move(aOnClear))
{
}

void TActRetireMonths::RangeError(int aIndex)
{
    throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

int TActRetireMonths::Add(std::unique_ptr<TActRetireMonth> aItem)
{
    const std::size_t n = static_cast<std::size_t>(FCount);
    if (typeid(*aItem) != typeid(TActRetireMonth))
        FHasDerivedMonths = true;
    if (n < FItems.size()) {
        // The spare in its place moves behind the others.
        std::unique_ptr<TActRetireMonth> spare = std::move(FItems[n]);
        FItems[n] = std::move(aItem);
        FItems.push_back(std::move(spare));
    } else
        FItems.push_back(std::move(aItem));
    Append();
    return Count() - 1;
}

TActRetireMonth& TActRetireMonths::NextMonth(TDateTime aDate, double aAge, Currency aBalance, Currency aInterest,
                                             double aMonthlyRate)
{
    const std::size_t n = static_cast<std::size_t>(FCount);
    if (n == FItems.size())
        return *FItems.emplace_back(std::make_unique<TActRetireMonth>(this, aDate, aAge, aBalance, aInterest, aMonthlyRate));
    TActRetireMonth& month = *FItems[n];
    month.Reset(aDate, aAge, aBalance, aInterest, aMonthlyRate);
    return month;
}

void TActRetireMonths::Clear()
{
    if (FHasDerivedMonths) {
        std::erase_if(FItems, [](const std::unique_ptr<TActRetireMonth>& m) { return typeid(*m) != typeid(TActRetireMonth); });
        FHasDerivedMonths = false;
        ++FRevision;
    }
    // The months stay as they were, as spares: a clear alone leaves the
    // revision, so that Reopen can take them back.
    FCount = 0;
    FLastFlowIndex = -1;
    FTotalsUpdated = false;
    if (FOnClear)
        FOnClear(*this);
}

bool TActRetireMonths::Reopen(std::uint64_t aRevision, int aCount, int aLastFlowIndex)
{
    if (FRevision != aRevision || aCount < 0 || static_cast<std::size_t>(aCount) > FItems.size())
        return false;
    if (FCount == aCount)
        return true;
    if (FCount != 0)
        return false;
    FCount = aCount;
    FLastFlowIndex = aLastFlowIndex;
    FTotalsUpdated = false;
    return true;
}

void TActRetireMonths::Assign(const TActRetireMonths& aValues)
{
    if (&aValues == this)
        return;
    Clear();
    FAccount = aValues.FAccount;
    for (const auto& item : aValues.Months()) {
        // The months just cleared take the copies: repeated copies into one
        // ledger (a search's scratch ledger) keep its memory as it is.
        NextMonth(item->FDate, 0, Currency(), Currency(), 1).Assign(*item);
        Append();
    }
    FFirstDistDate = aValues.FFirstDistDate;
    FDistEndDate = aValues.FDistEndDate;
    FTotalDist = aValues.FTotalDist;
    FBalanceStartDate = aValues.FBalanceStartDate;
    FBalanceEndDate = aValues.FBalanceEndDate;
    FInitialBalance = aValues.FInitialBalance;
    FTotalsUpdated = aValues.FTotalsUpdated;
    FHasBalance = aValues.FHasBalance;
    FHasDist = aValues.FHasDist;
}

void TActRetireMonths::MonthDateChanged(const TActRetireMonth& aMonth)
{
    const std::size_t i = static_cast<std::size_t>(aMonth.FIndex);
    const std::size_t n = static_cast<std::size_t>(FCount);
    // A month not (yet) in the list gets its flag as the list takes it in.
    if (i >= n || FItems[i].get() != &aMonth)
        return;
    FItems[i]->FFirstOfDay = i == 0 || FItems[i - 1]->FDateInt < aMonth.FDateInt;
    if (i + 1 < n)
        FItems[i + 1]->FFirstOfDay = aMonth.FDateInt < FItems[i + 1]->FDateInt;
}

int TActRetireMonths::IndexOfEarlierDate(int aKey) const
{
    const int key = aKey;
    const std::size_t n = static_cast<std::size_t>(FCount);
    // The first month of that date: the position of the date if aIndex holds it.
    const auto firstOfDate = [this, n, key](std::size_t aIndex) {
        return aIndex < n && FItems[aIndex]->FDateInt == key && FItems[aIndex]->FFirstOfDay;
    };
    // Then the month found last: a re-request reads one month several times;
    // then the one after it, as a ledger filled ahead is read month by month.
    if (firstOfDate(FFoundIndex))
        return static_cast<int>(FFoundIndex);
    if (firstOfDate(FFoundIndex + 1))
        return static_cast<int>(++FFoundIndex);
    // Then the position its distance from the last month gives, as months
    // are a calendar month apart.
    if (n > 1 && FItems[n - 1]->FDateInt > key) {
        const long long back = (static_cast<long long>(FItems[n - 1]->FDateInt - key) * 12 + 182) / 365;
        if (back < static_cast<long long>(n)) {
            const std::size_t guess = n - 1 - static_cast<std::size_t>(back);
            for (const std::size_t i : {guess, guess - 1, guess + 1})
                if (firstOfDate(i)) {
                    FFoundIndex = i;
                    return static_cast<int>(i);
                }
        }
    }
    const auto months = Months();
    const auto it = std::lower_bound(months.begin(), months.end(), key,
                                     [](const std::unique_ptr<TActRetireMonth>& m, int k) { return m->FDateInt < k; });
    if (it == months.end() || (*it)->FDateInt != key)
        return -1;
    FFoundIndex = static_cast<std::size_t>(it - months.begin());
    return static_cast<int>(FFoundIndex);
}

void TActRetireMonths::RecalcFrom(int aStartIdx, bool aExcludeRequired)
{
    if (aStartIdx < 0 || aStartIdx >= Count())
        return;
    ++FRevision;
    Currency b = FItems[static_cast<std::size_t>(aStartIdx)]->FBalance;
    for (std::size_t i = static_cast<std::size_t>(aStartIdx) + 1; i < static_cast<std::size_t>(FCount); ++i) {
        TActRetireMonth& m = *FItems[i];
        if (m.FHasMonthlyRate) {
            m.FInterest = CentsHalfEven((static_cast<long double>(m.FMonthlyRate) - 1.0L) * b.ToExtended());
            b += m.FInterest;
        }
        // Sums of cents are exact: all the types less the one left out.
        const Currency dists = aExcludeRequired ? m.AllDists() - m.FDists[rartRequired] : m.AllDists();
        b = b - dists + m.TotalDeposits() - m.Charges();
        m.FBalance = b;
    }
}

void TActRetireMonths::ChangeBalance(TDateTime aDate, bool aExcludeRequired, Currency /*aValue*/)
{
    RecalcFrom(IndexOfDate(aDate), aExcludeRequired);
}

void TActRetireMonths::DepositFundsByIdx(int aStartIdx, bool aExcludeRequired, TRetireActDepositType aType,
                                         Currency aDeposit)
{
    if (aStartIdx < 0 || aStartIdx >= Count())
        return;
    FItems[static_cast<std::size_t>(aStartIdx)]->DepositFunds(aType, aDeposit);
    RecalcFrom(aStartIdx, aExcludeRequired);
}

void TActRetireMonths::DepositFundsByDate(TDateTime aDate, bool aExcludeRequired, TRetireActDepositType aType,
                                          Currency aDeposit)
{
    DepositFundsByIdx(IndexOfDate(aDate), aExcludeRequired, aType, aDeposit);
}

void TActRetireMonths::ClearBalances(TDateTime aDate)
{
    const int idx = IndexOfDate(aDate);
    if (idx < 0)
        return;
    ++FRevision;
    for (std::size_t i = static_cast<std::size_t>(idx); i < static_cast<std::size_t>(FCount); ++i)
        FItems[i]->FBalance = Currency();
}

void TActRetireMonths::UpdateTotals()
{
    FFirstDistDate = FDistEndDate = FBalanceStartDate = FBalanceEndDate = -1;
    FTotalDist = FInitialBalance = Currency();
    FHasBalance = false;
    FHasDist = false;
    const auto months = Months();
    if (!months.empty()) {
        // Only the sum walks every month that may pay; the first and last
        // months that pay or hold a balance are sought from either end, which
        // mostly stops within a few months. No month after the last flow
        // pays: the distributions are walked up to it only.
        const auto flows = months.first(std::min(static_cast<std::size_t>(FLastFlowIndex + 1), months.size()));
        const auto pays = [](const std::unique_ptr<TActRetireMonth>& m) { return m->TotalDist() > Currency(); };
        const auto holds = [](const std::unique_ptr<TActRetireMonth>& m) { return m->FBalance > Currency(); };
        if (const auto first = std::find_if(flows.begin(), flows.end(), pays); first != flows.end()) {
            FFirstDistDate = (*first)->FDate;
            FHasDist = FFirstDistDate > 0;
            if (FHasDist) {
                Currency total;
                for (const auto& m : flows)
                    total += m->TotalDist();
                FDistEndDate = (*std::find_if(flows.rbegin(), flows.rend(), pays))->FDate;
                FTotalDist = total;
            }
        }
        if (const auto first = std::find_if(months.begin(), months.end(), holds); first != months.end()) {
            FBalanceStartDate = (*first)->FDate;
            FHasBalance = true;
            FBalanceEndDate = (*std::find_if(months.rbegin(), months.rend(), holds))->FDate;
        }
        FInitialBalance = months.front()->FBalance;
    }
    FTotalsUpdated = true;
}

TDateTime TActRetireMonths::FirstDistDate()
{
    if (!FTotalsUpdated)
        UpdateTotals();
    return FFirstDistDate;
}

bool TActRetireMonths::HasBalance()
{
    if (!FTotalsUpdated)
        UpdateTotals();
    return FHasBalance;
}

bool TActRetireMonths::HasDist()
{
    if (!FTotalsUpdated)
        UpdateTotals();
    return FHasDist;
}

Currency TActRetireMonths::InitialBalance()
{
    if (!FTotalsUpdated)
        UpdateTotals();
    return FInitialBalance;
}

Currency TActRetireMonths::SumTotalDist() const
{
    Currency total;
    for (const auto& m : Months())
        total += m->TotalDist();
    return total;
}

Currency TActRetireMonths::TotalDistThrough(int aIndex) const
{
    Currency total;
    const int last = std::min(aIndex, Count() - 1);
    for (int i = 0; i <= last; ++i)
        total += FItems[static_cast<std::size_t>(i)]->TotalDist();
    return total;
}

int TActRetireMonths::YearStartIndex(int aYear) const
{
    if (IsEmpty())
        return -1;
    const TActRetireMonth& first = First();
    const int pos = aYear == first.FYear ? 0 : (aYear - first.FYear) * 12 - first.FMonth + 1;
    if (pos < 0 || pos >= Count())
        return -1;
    return pos;
}

int TActRetireMonths::YearEndIndex(int aStartIdx) const
{
    const int end = aStartIdx + 12 - FItems[static_cast<std::size_t>(aStartIdx)]->FMonth;
    return std::min(end, Count() - 1);
}

Currency TActRetireMonths::EOYBalance(int aYear) const
{
    if (IsEmpty())
        return Currency();
    const int start = YearStartIndex(aYear);
    if (start >= 0)
        return FItems[static_cast<std::size_t>(YearEndIndex(start))]->FBalance;
    // Before the ledger the first month stands for the year; after it, what was left.
    return aYear > Last().FYear ? Last().FBalance : First().FBalance;
}

Currency TActRetireMonths::TotalDepForYear(int aYear) const
{
    const int start = YearStartIndex(aYear);
    if (start < 0)
        return Currency();
    Currency total;
    for (int i = start; i <= YearEndIndex(start); ++i)
        total += FItems[static_cast<std::size_t>(i)]->TotalDeposits();
    return total;
}

Currency TActRetireMonths::AvgDepForYear(int aYear) const
{
    const Currency total = TotalDepForYear(aYear);
    const int start = YearStartIndex(aYear);
    if (start < 0)
        return total;
    const int months = YearEndIndex(start) - start + 1;
    if (total > Currency() && months > 1)
        return CentsHalfEven(total.ToExtended() / months);
    return total;
}

Currency TActRetireMonths::TotalDistsForYear(int aYear) const
{
    const int start = YearStartIndex(aYear);
    if (start < 0)
        return Currency();
    Currency total;
    for (int i = start; i <= YearEndIndex(start); ++i)
        total += FItems[static_cast<std::size_t>(i)]->TotalDist();
    return total;
}

Currency TActRetireMonths::YTDWithdrawls(int aYear) const
{
    Currency total;
    for (int i = Count() - 1; i > 0; --i) {
        const TActRetireMonth& m = *FItems[static_cast<std::size_t>(i)];
        if (m.FYear != aYear)
            break;
        total += m.TotalDist();
    }
    return total;
}

Currency TActRetireMonths::DepositedToAct(TRetireMoneyType aTimePeriodType, TDateTime aDate) const
{
    Currency total;
    switch (aTimePeriodType) {
    case rmtMonthly: {
        const TActRetireMonth* m = FindByDate(aDate);
        return m ? m->TotalDeposits() : Currency();
    }
    case rmtAnnualTotal:
    case rmtMonthlyAverage: {
        const int year = DateTime::YearOf(aDate);
        for (const auto& m : Months())
            if (m->FYear == year)
                total += m->TotalDeposits();
        return total;
    }
    case rmtRetireAverage:
        for (const auto& m : Months())
            total += m->TotalDeposits();
        return total;
    }
    return total;
}

Currency TActRetireMonths::BalanceForOtherDate(TDateTime aDate) const
{
    if (IsEmpty() || aDate < First().FDate || aDate > Last().FDate)
        return Currency();
    const int idx = IndexOfDate(aDate);
    if (idx >= 0)
        return FItems[static_cast<std::size_t>(idx)]->FBalance;
    // The last month dated before aDate.
    const auto months = Months();
    const auto it = std::upper_bound(months.begin(), months.end(), aDate,
                                     [](TDateTime d, const std::unique_ptr<TActRetireMonth>& m) { return d < m->FDate; });
    const std::size_t r = static_cast<std::size_t>(it - months.begin()) - 1;
    const TActRetireMonth& rm = *FItems[r];
    if (r + 1 >= months.size())
        return rm.FBalance;
    const TActRetireMonth& sm = *FItems[r + 1];
    const long double span = sm.FDate - rm.FDate;
    const long double growth = (sm.TotalDist() + sm.FBalance - rm.FBalance).ToExtended() * (aDate - rm.FDate) / span;
    return rm.FBalance + CentsHalfEven(growth);
}

Currency TActRetireMonths::BalanceForTableMonthBySearch(int aTableIdx, TDateTime aDate) const
{
    const Currency balance = BalanceForDate(aDate);
    // The month the search found, if the date is a month's own: the last,
    // or the one a lookup noted.
    const std::size_t n = static_cast<std::size_t>(FCount);
    if (n > 0 && IsFirstOfDayAt(n - 1, aDate))
        FTableOffset = static_cast<long long>(n - 1) - aTableIdx;
    else if (FFoundIndex < n && IsFirstOfDayAt(FFoundIndex, aDate))
        FTableOffset = static_cast<long long>(FFoundIndex) - aTableIdx;
    return balance;
}

int TActRetireMonths::IndexOfTableMonthBySearch(int aTableIdx, TDateTime aDate) const
{
    const int idx = IndexOfDate(aDate);
    // Noted only where the date is the month's own, as the fast path asks.
    if (idx >= 0 && IsFirstOfDayAt(static_cast<std::size_t>(idx), aDate))
        FTableOffset = static_cast<long long>(idx) - aTableIdx;
    return idx;
}

Currency TActRetireMonths::GetMaximumWithdrawal(int aIndex) const
{
    const TActRetireMonth& last = Last();
    Currency d = last.FBalance;
    if (d <= Currency() || aIndex >= Count() - 1)
        return d;
    for (int i = Count() - 1; i > aIndex; --i)
        d = CentsHalfEven(d.ToExtended() * FItems[static_cast<std::size_t>(i)]->MonthlyRateInverse());
    return d;
}

Currency TActRetireMonths::EstMaxDist(int aIndex, TRetireRequestTypes aExcludeTypes) const
{
    if (IsEmpty())
        return Currency();
    const auto months = Months();
    // The least later balance, discounted month by month to aIndex. Zero, and
    // whole cents over a month without growth, discount to themselves: those
    // are only compared, not rounded.
    Currency d = months.back()->FBalance;
    bool cents = WholeCents(d);
    // The months after aIndex (all of them for a negative one), from the last.
    const std::size_t low = aIndex < 0 ? 0 : static_cast<std::size_t>(aIndex) + 1;
    std::size_t i = months.size();
    while (i > low) {
        const TActRetireMonth& m = *months[--i];
        if (!cents || (m.FHasMonthlyRate && d != Currency())) {
            d = CentsHalfEven(d.ToExtended() * m.MonthlyRateInverse());
            cents = true;
        }
        if (m.FBalance < d) {
            d = m.FBalance;
            cents = WholeCents(d);
        }
        // Mostly a run of months without growth under a least balance in whole
        // cents: only a lower balance changes it, so they are only compared.
        while (cents && i > low) {
            const TActRetireMonth& next = *months[i - 1];
            if (next.FHasMonthlyRate && d != Currency())
                break;
            --i;
            if (next.FBalance < d) {
                d = next.FBalance;
                cents = WholeCents(d);
            }
        }
    }
    if (aIndex >= 0 && aIndex < Count())
        d = std::min(d, months[static_cast<std::size_t>(aIndex)]->FBalance);
    if (d <= Currency())
        return d;
    // Then the later months replayed from what d leaves in aIndex.
    Currency g = Items(aIndex).FBalance - d;
    cents = WholeCents(g);
    for (int i = aIndex + 1; i < Count(); ++i) {
        // A replay at zero stays at zero over months without draws or deposits.
        if (g == Currency() && i > FLastFlowIndex)
            break;
        const TActRetireMonth& m = *months[static_cast<std::size_t>(i)];
        if (!cents || (m.FHasMonthlyRate && g != Currency()))
            g = CentsHalfEven(g.ToExtended() * m.FMonthlyRate);
        g += m.TotalDeposits();
        g -= aExcludeTypes.IsEmpty() ? m.TotalDist() : m.DistsExcept(aExcludeTypes);
        // The month's fee and loss stay recorded as amounts: the roll forward
        // takes them off whatever the draw leaves, and so does the replay.
        g -= m.Charges();
        cents = WholeCents(g);
    }
    return g < Currency() ? d + g : d;
}

void TActRetireMonths::AnnualizeValues(TActRetireMonths& aAnnualValues) const
{
    aAnnualValues.Clear();
    const std::size_t n = static_cast<std::size_t>(FCount);
    std::size_t i = 0;
    while (i < n) {
        const int year = FItems[i]->FYear;
        std::size_t last = i;
        while (last + 1 < n && FItems[last + 1]->FYear == year)
            ++last;
        const TActRetireMonth& l = *FItems[last];
        TActRetireMonth& record = aAnnualValues.NextMonth(l.FDate, l.FAge, l.FBalance, l.FInterest, l.FMonthlyRate);
        record.FDists = l.FDists;
        record.FTotalDist = l.FTotalDist;
        record.FDeposits = l.FDeposits;
        record.FFee = l.FFee;
        record.FMarketHit = l.FMarketHit;
        TActRetireMonth& a = aAnnualValues.Append();
        // The year's days are those of its months in this ledger.
        a.FDays = l.FDays;
        double rate = a.FMonthlyRate;
        for (std::size_t k = i; k < last; ++k) {
            const TActRetireMonth& m = *FItems[k];
            a.FDays += m.FDays;
            rate *= m.FMonthlyRate;
            a.FInterest += m.FInterest;
            a.AddDists(m.FDists);
            a.FFee += m.FFee;
            a.AddDeposits(m.FDeposits);
            a.FMarketHit += m.FMarketHit;
        }
        a.SetMonthlyRate(rate);
        a.FPercentTaxable = -1;
        i = last + 1;
    }
}
