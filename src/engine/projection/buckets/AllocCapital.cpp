#include "engine/projection/buckets/AllocCapital.h"

#include "engine/projection/buckets/AllocSteps.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"

#include <cmath>

namespace {

Currency AllocCents(Currency aValue) { return RoundCurrencyToCents(aValue); }

// Where a bisection stopped: its last bracket, the rounds it took, and whether
// it closed (the bracket at most the closed width, or an exact answer, which
// is then the upper end).
struct TAllocBisection
{
    Currency Lo;
    Currency Hi;
    int Rounds = 0;
    bool Closed = false;
    bool Exact = false;
};

// Halves [aLo, aHi] at midpoints to cents until aEval is 0 at one, the bracket
// is at most aClosedRaw wide, or the rounds run out. A positive value at the
// midpoint makes it the upper end, a negative one the lower end.
template <class TEval>
TAllocBisection AllocBisect(Currency aLo, Currency aHi, qint64 aClosedRaw, TEval&& aEval)
{
    TAllocBisection b{aLo, aHi};
    while (b.Rounds < AllocSearch::MaxRounds) {
        if ((b.Hi - b.Lo).Raw() <= aClosedRaw) {
            b.Closed = true;
            break;
        }
        ++b.Rounds;
        const Currency mid = AllocCents(Currency::FromRaw((b.Lo.Raw() + b.Hi.Raw()) / 2));
        const Currency v = aEval(mid);
        if (v.IsZero()) {
            b.Hi = mid;
            b.Exact = true;
            b.Closed = true;
            break;
        }
        if (v > Currency())
            b.Hi = mid;
        else
            b.Lo = mid;
    }
    return b;
}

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
    const int day = AllocDay(aDate);
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int d = AllocDay(FItems[static_cast<std::size_t>(mid)]->FDate);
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
    aList.ClearIncomesAndBalances();
    Currency lo;
    Currency hi;
    aList.GetMinMaxShortfall(lo, hi);
    // This bracket closes once it is narrower than BracketRaw.
    const TAllocBisection b = AllocBisect(lo, hi, BracketRaw - 1,
                                          [&aList](Currency aIncome) { return SimulateFixedIncome(aList, aIncome); });
    TAllocSearchResult result;
    result.Rounds = b.Rounds;
    result.Found = b.Closed;
    // An exact answer is kept; otherwise the lower end, so the fixed part never
    // pays more than the need and the flexible part covers the rest.
    result.Value = b.Exact ? b.Hi : b.Lo;
    result.Residual = SimulateFixedIncome(aList, result.Value);
    return result;
}

TAllocSearchResult FindCapital(const TBalanceRule& aRule, Currency aGuess)
{
    TAllocSearchResult result;
    result.Value = aGuess;
    const Currency r = aRule(aGuess, false);
    if (std::fabs(r.ToDouble()) > Tolerance) {
        const Currency lo = r > Currency() ? aGuess - r : aGuess;
        const Currency hi = r > Currency() ? aGuess : aGuess - r;
        const TAllocBisection b =
            AllocBisect(lo, hi, BracketRaw, [&aRule](Currency aCapital) { return aRule(aCapital, false); });
        // The upper end, which is the midpoint of an exact answer.
        result.Value = b.Hi;
        result.Rounds = b.Rounds;
        result.Found = b.Closed;
    }
    result.Residual = aRule(result.Value, true);
    if (std::fabs(result.Residual.ToDouble()) > AnswerTolerance)
        result.Found = false;
    return result;
}

} // namespace AllocSearch
