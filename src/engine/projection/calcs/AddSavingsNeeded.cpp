#include "engine/projection/calcs/AddSavingsNeeded.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

Currency AddSavingsCents(long double aValue) { return CentsHalfEven(aValue); }

} // namespace

void TAddSavingsMonths::ReadMonths(double aBracket, bool aTiers, std::vector<TAddSavingsMonth>& aOut) const
{
    const int count = Count();
    aOut.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        TAddSavingsMonth& m = aOut[static_cast<std::size_t>(i)];
        m.Rate = MonthlyRate(i);
        m.Shortfall = Shortfall(i);
        m.PreTax = Currency();
        m.AfterTax = Currency();
        if (aTiers && i > 0 && m.Shortfall > Currency())
            ShortfallTierIncomes(i, aBracket, m.PreTax, m.AfterTax);
    }
}

void TAddSavingsMonths::SetNewSavingsColumns(std::span<const Currency> aBalances, std::span<const Currency> aIncomes)
{
    for (std::size_t i = 0; i < aBalances.size(); ++i)
        SetNewSavings(static_cast<int>(i), aBalances[i], aIncomes[i]);
}

namespace {

// Bit for bit, in one compare of the lists' memory: a rate's zero of the
// other sign would divide otherwise, and the amounts are whole cents.
bool SameSavingsMonths(const std::vector<TAddSavingsMonth>& aLeft, const std::vector<TAddSavingsMonth>& aRight)
{
    static_assert(sizeof(TAddSavingsMonth) == sizeof(double) + 3 * sizeof(Currency), "no padding between the fields");
    return aLeft.size() == aRight.size()
           && (aLeft.empty() || std::memcmp(aLeft.data(), aRight.data(), aLeft.size() * sizeof(TAddSavingsMonth)) == 0);
}

// The last walk's months, settings and what it worked out of them: a
// recalculation that changed nothing reads the same months again, and the
// walk depends on nothing else.
struct TLumpSumsKept
{
    bool Known = false;
    std::array<TRetireTaxSavingsMethod, 2> Methods{};
    int Count = 0;
    TRetireTaxMethod TaxMethod = rtmNone;
    double FlatTaxInverseRate = 0;
    double Bracket = 0;
    bool Store = false;
    std::vector<TAddSavingsMonth> Months;
    std::array<Currency, 2> Results{};
    // The columns written, when the walk wrote them.
    bool WroteColumns = false;
    std::vector<Currency> Balances;
    std::vector<Currency> Withdrawals;

    bool Holds(const TRetireTaxSavingsMethod* aMethods, int aCount, TRetireTaxMethod aTaxMethod,
               double aFlatTaxInverseRate, double aBracket, bool aStore,
               const std::vector<TAddSavingsMonth>& aMonths) const
    {
        if (!Known || Count != aCount || TaxMethod != aTaxMethod || Store != aStore
            || std::bit_cast<std::uint64_t>(FlatTaxInverseRate) != std::bit_cast<std::uint64_t>(aFlatTaxInverseRate)
            || std::bit_cast<std::uint64_t>(Bracket) != std::bit_cast<std::uint64_t>(aBracket))
            return false;
        for (int m = 0; m < aCount; ++m)
            if (Methods[static_cast<std::size_t>(m)] != aMethods[m])
                return false;
        return SameSavingsMonths(Months, aMonths);
    }
};

// The lump sums of up to two savings methods over one walk of the months:
// each month's growth and shortfall are read once whatever the methods.
// With aStore the columns show the last method's lump sum.
void AddSavingsLumpSums(TAddSavingsMonths& aMonths, const TRetireTaxSavingsMethod* aMethods, Currency* aResults,
                        int aCount, TRetireTaxMethod aTaxMethod, double aFlatTaxInverseRate, double aBracket,
                        bool aStore)
{
    for (int m = 0; m < aCount; ++m)
        aResults[m] = Currency();
    const bool flatTax = aTaxMethod == rtmFlatTax;
    bool tiersRead = false;
    for (int m = 0; m < aCount; ++m)
        tiersRead = tiersRead || (!flatTax && aMethods[m] != rtsmNoTaxes);
    // Kept for their room: every recalculation reads its months once. The
    // walk calls nothing that walks again, so one list a thread serves.
    thread_local std::vector<TAddSavingsMonth> monthList;
    thread_local TLumpSumsKept kept;
    aMonths.ReadMonths(aBracket, tiersRead, monthList);
    if (kept.Holds(aMethods, aCount, aTaxMethod, aFlatTaxInverseRate, aBracket, aStore, monthList)) {
        for (int m = 0; m < aCount; ++m)
            aResults[m] = kept.Results[static_cast<std::size_t>(m)];
        if (kept.WroteColumns)
            aMonths.SetNewSavingsColumns(kept.Balances, kept.Withdrawals);
        return;
    }
    kept.Known = false;
    kept.WroteColumns = false;
    std::vector<Currency>& withdrawalList = kept.Withdrawals;
    std::vector<Currency>& balanceList = kept.Balances;
    const auto keep = [&] {
        kept.Known = true;
        for (int m = 0; m < aCount; ++m) {
            kept.Methods[static_cast<std::size_t>(m)] = aMethods[m];
            kept.Results[static_cast<std::size_t>(m)] = aResults[m];
        }
        kept.Count = aCount;
        kept.TaxMethod = aTaxMethod;
        kept.FlatTaxInverseRate = aFlatTaxInverseRate;
        kept.Bracket = aBracket;
        kept.Store = aStore;
        // The kept months' room is the next read's.
        std::swap(kept.Months, monthList);
    };
    const TAddSavingsMonth* const months = monthList.data();
    int lastIdx = static_cast<int>(monthList.size()) - 1;
    while (lastIdx >= 0 && months[static_cast<std::size_t>(lastIdx)].Shortfall <= Currency())
        --lastIdx;
    if (lastIdx < 0) {
        keep();
        return;
    }

    const int stored = aCount - 1;
    const std::size_t keptMonths = aStore ? static_cast<std::size_t>(lastIdx) + 1 : 0;
    withdrawalList.assign(keptMonths, Currency());
    Currency* const withdrawal = withdrawalList.data();
    long double factor = 1;
    for (int s = 1; s <= lastIdx; ++s) {
        const TAddSavingsMonth& month = months[static_cast<std::size_t>(s)];
        factor *= month.Rate;
        const Currency shortfall = month.Shortfall;
        if (shortfall <= Currency())
            continue;
        for (int m = 0; m < aCount; ++m) {
            const TRetireTaxSavingsMethod method = aMethods[m];
            Currency paid;
            // Under a flat tax the columns only grow the lump sum: nothing is drawn.
            Currency drawn;
            switch (method) {
            case rtsmNoTaxes:
                paid = shortfall;
                drawn = shortfall;
                break;
            case rtsmPreTaxMoney:
            case rtsmAfterTaxMoney:
                if (flatTax) {
                    paid = method == rtsmPreTaxMoney ? shortfall * aFlatTaxInverseRate : shortfall;
                } else if (aBracket < 0 && month.PreTax <= Currency() && month.AfterTax <= Currency()) {
                    // A shortfall the tax pass split into no tier (no tax on
                    // it) is paid as it is, in either money.
                    paid = shortfall;
                    drawn = shortfall;
                } else {
                    paid = method == rtsmAfterTaxMoney ? month.AfterTax : month.PreTax;
                    drawn = paid;
                }
                break;
            }
            if (aStore && m == stored)
                withdrawal[static_cast<std::size_t>(s)] = drawn;
            aResults[m] += AddSavingsCents(paid.ToExtended() / factor);
        }
    }

    if (aStore) {
        balanceList.resize(keptMonths);
        Currency* const balances = balanceList.data();
        Currency balance = aResults[stored];
        balances[0] = balance;
        for (std::size_t s = 1; s < keptMonths; ++s) {
            balance = AddSavingsCents(balance.ToExtended() * months[s].Rate);
            balances[s] = balance;
            balance -= withdrawal[s];
        }
        aMonths.SetNewSavingsColumns(balanceList, withdrawalList);
        kept.WroteColumns = true;
    }
    keep();
}

} // namespace

Currency CalcAddSavingsNeeded(TAddSavingsMonths& aMonths, TRetireTaxSavingsMethod aSavingsMethod,
                              TRetireTaxMethod aTaxMethod, double aFlatTaxInverseRate, double aBracket, bool aStore)
{
    Currency result;
    AddSavingsLumpSums(aMonths, &aSavingsMethod, &result, 1, aTaxMethod, aFlatTaxInverseRate, aBracket, aStore);
    return result;
}

TPreAndAfterTaxSavings CalcPreAndAfterTaxSavingsNeeded(TAddSavingsMonths& aMonths, TRetireTaxMethod aTaxMethod,
                                                       double aFlatTaxInverseRate, double aBracket, bool aStore)
{
    const TRetireTaxSavingsMethod methods[2] = {rtsmPreTaxMoney, rtsmAfterTaxMoney};
    Currency results[2];
    AddSavingsLumpSums(aMonths, methods, results, 2, aTaxMethod, aFlatTaxInverseRate, aBracket, aStore);
    return {results[0], results[1]};
}

Currency DiscountToDate(Currency aAmount, TDateTime aRetireStart, TDateTime aTarget, const TDiscountStepFactor& aFactor)
{
    TDateTime d = aRetireStart;
    for (int step = 0; d > aTarget && step < DiscountMaxSteps; ++step) {
        const TDateTime e = std::max(aTarget, DateTime::IncMonth(d + 1, -1) - 1);
        const int days = static_cast<int>(std::trunc(d) - std::trunc(e));
        const double factor = aFactor(d, days);
        if (factor != 0)
            aAmount = AddSavingsCents(aAmount.ToExtended() / factor);
        d = e;
    }
    return aAmount;
}

std::vector<TSavingsDeposit> SavingsDepositDates(int aPerYear, TDateTime aStart, TDateTime aEnd)
{
    TDateTimeList list(false);
    list.GenerateDateList(aPerYear, aStart - 1, aEnd, true);
    std::vector<TSavingsDeposit> dates;
    dates.reserve(static_cast<std::size_t>(std::max(list.Count() - 1, 0)));
    for (int i = 1; i < list.Count(); ++i) {
        const TDateTimeClass& item = list[i];
        dates.push_back({item.Date(), item.Days(), item.LeapYear(), item.NumInYear()});
    }
    return dates;
}

Currency DepositFutureValue(Currency aDeposit, const std::vector<TSavingsDeposit>& aDates, const TDepositSearch& aSearch)
{
    Currency balance;
    Currency deposit = aDeposit;
    for (std::size_t i = 0; i < aDates.size(); ++i) {
        const TSavingsDeposit& entry = aDates[i];
        if (i > 0 && aSearch.RaiseDepositNo > 0 && entry.NumInYear == aSearch.RaiseDepositNo &&
            (!aSearch.AllowRaise || aSearch.AllowRaise(entry.Date)))
            deposit = AddSavingsCents(deposit.ToExtended() * aSearch.RaiseFactor);
        const double growth = entry.Days < 1 || !aSearch.Growth ? 1.0 : aSearch.Growth(entry);
        balance = AddSavingsCents(balance.ToExtended() * growth) + deposit;
    }
    return balance;
}

TDepositResult SolveDepositNeeded(Currency aTarget, const std::vector<TSavingsDeposit>& aDates,
                                  const TDepositSearch& aSearch)
{
    TDepositResult result;
    if (aTarget <= Currency(0.01) || aDates.empty()) {
        result.Deposit = aTarget;
        return result;
    }
    Currency high = AddSavingsCents(aTarget.ToExtended() / static_cast<long double>(aDates.size()));
    if (high <= Currency())
        high = Currency(0.01);
    Currency low;
    // With losses the plain share falls short by more than its rounding: widen first.
    const Currency shareRounding = Currency(0.01) * static_cast<int64_t>(aDates.size());
    while (DepositFutureValue(high, aDates, aSearch) + shareRounding < aTarget) {
        if (++result.Rounds >= DepositSearchMaxRounds) {
            result.Deposit = high;
            result.Solved = false;
            return result;
        }
        low = high;
        high = high + high;
    }
    const Currency width = Currency(0.011);
    while (high - low >= width) {
        if (++result.Rounds >= DepositSearchMaxRounds) {
            result.Solved = false;
            break;
        }
        const Currency mid = AddSavingsCents((high + low).ToExtended() / 2);
        const Currency value = DepositFutureValue(mid, aDates, aSearch);
        if (value > aTarget) {
            high = mid;
        } else if (value < aTarget) {
            low = mid;
        } else {
            high = mid;
            break;
        }
    }
    result.Deposit = high;
    return result;
}

Currency LumpSumAtDate(Currency aAmount, bool aAtRetirement, int aYears, double aMinYearsUntilRetire,
                       TDateTime aRetireStart, TDateTime aToday, const TDiscountStepFactor& aFactor)
{
    if (aAtRetirement || aAmount <= Currency())
        return aAmount;
    if (aYears > 0 && aMinYearsUntilRetire < aYears)
        return aAmount;
    return DiscountToDate(aAmount, aRetireStart, DateTime::IncMonth(aToday, aYears * 12), aFactor);
}

TSavingsPlan MakeSavingsPlan(const TSavingsPlanInput& aInput)
{
    TSavingsPlan plan;
    const bool perPaycheck = aInput.Frequency == asfPrePaycheck;
    plan.PerYear = perPaycheck ? aInput.PayPerYear : 12;
    const double years = std::max(aInput.YearsUntilRetire - aInput.DelayYears, 0.0);
    plan.Count = plan.PerYear > 0 ? static_cast<int>(std::trunc(plan.PerYear * years)) : 0;
    if (perPaycheck || aInput.PayPerYear == 12 || aInput.PayPerYear < 1)
        plan.RaiseDepositNo = aInput.RaiseCheckNo;
    else
        plan.RaiseDepositNo =
            static_cast<int>(std::ceil(static_cast<double>(aInput.RaiseCheckNo) / aInput.PayPerYear * 12));
    plan.Start = aInput.DelayYears > 0
                     ? DateTime::IncMonth(aInput.Today, static_cast<int>(std::ceil(aInput.DelayYears * 12)))
                     : aInput.Today;
    return plan;
}

TDepositResult CalcMonthlySavingsNeeded(Currency aTarget, const TSavingsPlan& aPlan, const TDepositSearch& aSearch,
                                        TDateTime aRetireStart)
{
    if (aTarget <= Currency(0.01) || aPlan.Count == 0) {
        TDepositResult result;
        result.Deposit = aTarget;
        return result;
    }
    return SolveDepositNeeded(aTarget, SavingsDepositDates(aPlan.PerYear, aPlan.Start, aRetireStart), aSearch);
}
