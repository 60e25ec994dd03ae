#include "engine/projection/buckets/AllocCapital.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"

#include <cmath>

namespace {

int AllocWholeDay(TDateTime aDate) { return static_cast<int>(std::trunc(aDate)); }

Currency AllocCents(Currency aValue) { return RoundCurrencyToCents(aValue); }

// aValue times a growth factor, to cents.
Currency AllocGrow(Currency aValue, double aFactor) { return CentsHalfEven(aValue.ToExtended() * aFactor); }

} // namespace

// ---- TAllocMonths

TAllocMonth& TAllocMonths::Add(int aDays, int aWhoRetired, TDateTime aDate)
{
    if (FItems.empty()) {
        FClientRetiredDate = -1.0;
        FSpouseRetiredDate = -1.0;
    }
    auto month = std::make_unique<TAllocMonth>();
    month->FDate = aDate;
    month->FDays = aDays;
    month->FYear = static_cast<quint16>(DateTime::YearOf(aDate));
    month->FMonth = static_cast<quint16>(DateTime::MonthOf(aDate));
    month->FIsLeapYear = DateTime::IsLeapYear(month->FYear);
    if (aWhoRetired & 1) {
        month->FClientRetired = true;
        FClientRetiredDate = aDate;
    }
    if (aWhoRetired & 2) {
        month->FSpouseRetired = true;
        FSpouseRetiredDate = aDate;
    }
    FItems.push_back(std::move(month));
    return *FItems.back();
}

int TAllocMonths::IndexOfDate(TDateTime aDate) const
{
    const int day = AllocWholeDay(aDate);
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int d = AllocWholeDay(FItems[static_cast<std::size_t>(mid)]->FDate);
        if (d == day)
            return mid;
        if (d < day)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return 0;
}

// ---- TAllocActShortfallIncome

TAllocActShortfallIncome::TAllocActShortfallIncome(Currency aIncomeNeeded, TDateTime aDate)
    : FDate(aDate), FYear(static_cast<quint16>(DateTime::YearOf(aDate))),
      FMonth(static_cast<quint16>(DateTime::MonthOf(aDate))), FIncomeNeeded(aIncomeNeeded)
{
}

void TAllocActShortfallIncome::ClearIncomesAndBalances()
{
    FFixedIncome = Currency();
    FExcessFixedIncome = Currency();
    FFlexBalance = Currency();
    FFlexIncome = Currency();
    FExcessFixedIncomeBalance = Currency();
}

void TAllocActShortfallIncome::FundShortfall()
{
    Currency need = FIncomeNeeded - FFixedIncome;
    if (need < Currency()) {
        FExcessFixedIncomeBalance += need.Abs();
        return;
    }
    if (need > Currency() && FExcessFixedIncomeBalance > Currency()) {
        FExcessFixedIncome = std::min(need, FExcessFixedIncomeBalance);
        FExcessFixedIncomeBalance -= FExcessFixedIncome;
        need -= FExcessFixedIncome;
    }
    if (need > Currency() && FFlexBalance > Currency()) {
        FFlexIncome = std::min(need, FFlexBalance);
        FFlexBalance -= FFlexIncome;
    }
}

Currency TAllocActShortfallIncome::GetShortfall() const
{
    return std::max(AllocCents(FIncomeNeeded - GetIncomes()), Currency());
}

// ---- TAllocActShortfallIncomes

TAllocActShortfallIncome& TAllocActShortfallIncomes::Add(Currency aShortfall, TDateTime aDate)
{
    FItems.push_back(std::make_unique<TAllocActShortfallIncome>(aShortfall, aDate));
    return *FItems.back();
}

void TAllocActShortfallIncomes::ClearIncomesAndBalances()
{
    for (auto& row : FItems)
        row->ClearIncomesAndBalances();
}

Currency TAllocActShortfallIncomes::GetTotalShortfall() const
{
    Currency total;
    for (const auto& row : FItems)
        total += row->GetShortfall();
    return total;
}

Currency TAllocActShortfallIncomes::AvgShortfall(int aStartIdx) const
{
    Currency sum;
    int months = 0;
    for (int i = std::max(aStartIdx, 0); i < Count(); ++i, ++months)
        sum += Items(i).GetShortfall();
    if (months >= 2 && sum > Currency())
        return CentsHalfEven(sum.ToExtended() / months);
    return sum;
}

void TAllocActShortfallIncomes::GetMinMaxShortfall(Currency& aMin, Currency& aMax) const
{
    aMin = Currency();
    aMax = Currency();
    for (int i = 0; i < Count(); ++i) {
        const Currency s = Items(i).GetShortfall();
        if (i == 0 || s < aMin)
            aMin = s;
        if (i == 0 || s > aMax)
            aMax = s;
    }
}

// ---- searches

namespace AllocSearch {

Currency SimulateFixedIncome(TAllocActShortfallIncomes& aList, Currency aFixedIncome)
{
    aList.ClearIncomesAndBalances();
    if (aList.IsEmpty())
        return Currency();
    aList.Items(0).FFlexBalance = Currency();
    for (int k = 1; k < aList.Count(); ++k) {
        TAllocActShortfallIncome& row = aList.Items(k);
        const TAllocActShortfallIncome& prev = aList.Items(k - 1);
        if (prev.FExcessFixedIncomeBalance > Currency())
            row.FExcessFixedIncomeBalance = AllocGrow(prev.FExcessFixedIncomeBalance, row.FFlexEffectiveROR);
        if (prev.FFlexBalance > Currency())
            row.FFlexBalance = AllocGrow(prev.FFlexBalance, row.FFlexEffectiveROR);
        row.FFixedIncome = aFixedIncome;
        row.FundShortfall();
    }
    const Currency excess = aList.Last().FExcessFixedIncomeBalance;
    return excess > Currency() ? excess : -aList.GetTotalShortfall();
}

TAllocSearchResult LevelFixedIncome(TAllocActShortfallIncomes& aList)
{
    TAllocSearchResult result;
    aList.ClearIncomesAndBalances();
    Currency lo;
    Currency hi;
    aList.GetMinMaxShortfall(lo, hi);
    result.Found = false;
    bool exact = false;
    while (result.Rounds < MaxRounds) {
        if ((hi - lo).Raw() < BracketRaw) {
            result.Found = true;
            break;
        }
        ++result.Rounds;
        const Currency mid = AllocCents(Currency::FromRaw((lo.Raw() + hi.Raw()) / 2));
        const Currency r = SimulateFixedIncome(aList, mid);
        if (r.IsZero()) {
            hi = mid;
            exact = true;
            result.Found = true;
            break;
        }
        if (r > Currency())
            hi = mid;
        else
            lo = mid;
    }
    // An exact answer is kept; otherwise the lower end, so the fixed part never
    // pays more than the need and the flexible part covers the rest.
    result.Value = exact ? hi : lo;
    result.Residual = SimulateFixedIncome(aList, result.Value);
    return result;
}

TAllocSearchResult FindCapital(const TBalanceRule& aRule, Currency aGuess)
{
    TAllocSearchResult result;
    result.Value = aGuess;
    const Currency r = aRule(aGuess, false);
    if (std::fabs(r.ToDouble()) > Tolerance) {
        Currency lo = r > Currency() ? aGuess - r : aGuess;
        Currency hi = r > Currency() ? aGuess : aGuess - r;
        bool closed = false;
        bool exact = false;
        while (result.Rounds < MaxRounds) {
            if ((hi - lo).Raw() <= BracketRaw) {
                closed = true;
                break;
            }
            ++result.Rounds;
            const Currency mid = AllocCents(Currency::FromRaw((lo.Raw() + hi.Raw()) / 2));
            const Currency v = aRule(mid, false);
            if (v.IsZero()) {
                result.Value = mid;
                exact = true;
                closed = true;
                break;
            }
            if (v < Currency())
                lo = mid;
            else
                hi = mid;
        }
        if (!exact)
            result.Value = hi;
        result.Found = closed;
    }
    result.Residual = aRule(result.Value, true);
    if (std::fabs(result.Residual.ToDouble()) > AnswerTolerance)
        result.Found = false;
    return result;
}

} // namespace AllocSearch
