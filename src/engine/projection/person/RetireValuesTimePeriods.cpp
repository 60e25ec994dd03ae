#include "engine/projection/person/RetireValuesTimePeriods.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Exceptions.h"
#include "model/needs/NeedsHost.h"
#include "model/tax/retirement/RetireActTaxInfo.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

namespace {

Currency PeriodsCents(Currency aValue, double aFactor)
{
    return CentsHalfEven(aValue.ToExtended() * static_cast<long double>(aFactor));
}

QString PeriodsDateText(TDateTime aDate)
{
    const QDate d = DateTime::ToQDate(aDate);
    return d.isValid() ? d.toString(QStringLiteral("M/d/yyyy")) : QString();
}

QString PeriodsTwoDecimals(double aValue) { return QString::number(aValue, 'f', 2); }

[[noreturn]] void PeriodsRangeError(int aIndex)
{
    throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

} // namespace

// ---------------------------------------------------------------------------
// TRetireAccountIncome

void TRetireAccountIncome::AddBalance(Currency aBalance)
{
    FBalance += aBalance;
    if (FBalance < Currency())
        FBalance = Currency();
}

void TRetireAccountIncome::Assign(const TRetireAccountIncome& aAct)
{
    FAccount = aAct.FAccount;
    FBalance = aAct.FBalance;
    FTypes = aAct.FTypes;
    // Only the flows of the entry's types are ever read.
    for (std::uint64_t bits = FTypes.Bits(); bits != 0; bits &= bits - 1) {
        const auto t = static_cast<std::size_t>(std::countr_zero(bits));
        FFlows[t] = aAct.FFlows[t];
    }
    FNeedIncome = aAct.FNeedIncome;
    FTiersNear = aAct.FTiersNear;
    // A plain copy, which keeps the list's room: an entry's tiers come only
    // through AddTiers (and AddEachTier, its out-of-line part), which never
    // appends a tier matching one it holds, so the rate search of
    // TTaxBracketTiers::Assign would merge nothing. Most entries hold none.
    if (aAct.FTaxTiers.IsEmpty())
        FTaxTiers.Clear();
    else
        FTaxTiers = aAct.FTaxTiers;
}

[[gnu::always_inline]] inline void TRetireAccountIncome::AssignAverageInline(const TRetireAccountIncome& aAct,
                                                                             double aReciprocal, bool aTierTaxes)
{
    FAccount = aAct.FAccount;
    FBalance = aAct.FBalance;
    FTypes = aAct.FTypes;
    // Nothing stays nothing: most flows leave some of their amounts at 0.
    const auto average = [aReciprocal](Currency aAmount) {
        return aAmount != Currency() ? PeriodsCents(aAmount, aReciprocal) : aAmount;
    };
    // The need income as RecountNeedIncome sums it, over the averaged flows.
    const std::uint64_t needBits = FTypes.Bits() & ~NeedExcludedTypes().Bits();
    Currency need;
    for (std::uint64_t bits = FTypes.Bits(); bits != 0; bits &= bits - 1) {
        const auto t = static_cast<std::size_t>(std::countr_zero(bits));
        const TRetireCashFlow& src = aAct.FFlows[t];
        TRetireCashFlow& f = FFlows[t];
        // Mostly all of it is taxable: the same amount averages alike. Asked
        // before the pre-tax income is written: averaged in place, src is f.
        const bool allTaxable = src.TaxableIncome == src.PreTaxIncome;
        f.PreTaxIncome = average(src.PreTaxIncome);
        f.TaxableIncome = allTaxable ? f.PreTaxIncome : average(src.TaxableIncome);
        f.TaxableAfterTaxIncome = average(src.TaxableAfterTaxIncome);
        f.NonTaxableIncome = average(src.NonTaxableIncome);
        if ((needBits >> t) & 1U)
            need += f.TotalIncome(rittAfterTax);
    }
    FNeedIncome = need;
    FTiersNear = aAct.FTiersNear;
    if (aAct.FTaxTiers.IsEmpty()) {
        FTaxTiers.Clear();
        return;
    }
    if (&aAct == this) {
        if (aTierTaxes)
            FTaxTiers.AvgTaxes(aReciprocal);
        return;
    }
    // Copied and averaged in one walk of the tiers.
    FTaxTiers.Clear();
    aAct.FTaxTiers.ForEach([this, aReciprocal, aTierTaxes](const TTaxBracketTier& aTier) {
        TTaxBracketTier& tier = FTaxTiers.Add(aTier);
        if (aTierTaxes)
            tier.AvgTaxes(aReciprocal);
    });
}

void TRetireAccountIncome::AddActValuesToEmpty(const TRetireAccountIncome& aAct)
{
    // Tiers out of bracket order are merged, and so sorted, as AddActValues does.
    const TTaxBracketTiers& tiers = aAct.FTaxTiers;
    for (int t = 1; t < tiers.Count(); ++t)
        if (tiers[t].IncomeTaxBracketValue() < tiers[t - 1].IncomeTaxBracketValue()) {
            AddActValues(aAct);
            return;
        }
    // Each flow is the other's, as none of its types is here. No two tiers of
    // a list match: merged into an empty list each would be appended, and the
    // sort would leave them in their order.
    FTypes = aAct.FTypes;
    for (std::uint64_t bits = FTypes.Bits(); bits != 0; bits &= bits - 1) {
        const auto t = static_cast<std::size_t>(std::countr_zero(bits));
        FFlows[t] = aAct.FFlows[t];
    }
    FNeedIncome += aAct.FNeedIncome;
    tiers.ForEach([this](const TTaxBracketTier& aTier) { FTaxTiers.Add(aTier); });
}

void TRetireAccountIncome::AssignAverage(const TRetireAccountIncome& aAct, double aReciprocal, bool aTierTaxes)
{
    AssignAverageInline(aAct, aReciprocal, aTierTaxes);
}

Currency TRetireAccountIncome::GetTotalAfterTaxIncome(TRetireAccountRequestTypeSet aInclude,
                                                      TRetireAccountRequestTypeSet aExclude) const
{
    return GetTotalIncome(aInclude, aExclude, rittAfterTax);
}

Currency TRetireAccountIncome::GetTaxableAfterTaxIncome(TRetireAccountRequestTypeSet aInclude,
                                                        TRetireAccountRequestTypeSet aExclude) const
{
    return SumFlows(aInclude, aExclude, [](const TRetireCashFlow& f) { return f.TaxableAfterTaxIncome; });
}

Currency TRetireAccountIncome::GetNonTaxableIncome(TRetireAccountRequestTypeSet aInclude,
                                                   TRetireAccountRequestTypeSet aExclude) const
{
    return SumFlows(aInclude, aExclude, [](const TRetireCashFlow& f) { return f.NonTaxableIncome; });
}

// ---------------------------------------------------------------------------
// TRetireAccountIncomes

void TRetireAccountIncomes::RangeError(int aIndex)
{
    PeriodsRangeError(aIndex);
}

TRetireAccountIncome& TRetireAccountIncomes::AppendEntry(TRetireAccount* aAccount, Currency aBalance)
{
    ++FCount;
    return FItems.emplace_back(aAccount, aBalance);
}

TRetireAccountIncome& TRetireAccountIncomes::Add(TRetireAccount* aAccount)
{
    return NewEntry(aAccount, Currency());
}

void TRetireAccountIncomes::ReserveRates(std::vector<double>& aList)
{
    aList.reserve(4);
}

TRetireAccountIncome& TRetireAccountIncomes::NewPostedEntry(TRetireAccount* aAccount, Currency aBalance)
{
    return FCount < FItems.size() ? NewEntry(aAccount, aBalance) : AppendPostedEntry(aAccount, aBalance);
}

TRetireAccountIncome& TRetireAccountIncomes::AppendPostedEntry(TRetireAccount* aAccount, Currency aBalance)
{
    // Room for a household's accounts at once, instead of growing by doubling.
    if (FItems.capacity() == 0)
        FItems.reserve(8);
    return AppendEntry(aAccount, aBalance);
}

TRetireAccountIncome& TRetireAccountIncomes::AddActValues(TRetireAccount* aAccount,
                                                          TRetireAccountRequestType aRequestType, Currency aPreTax,
                                                          Currency aTaxable, Currency aAfterTax, Currency aNontaxable,
                                                          Currency aBalance)
{
    const int i = IndexOfAct(aAccount);
    TRetireAccountIncome& entry = Items(i);
    FNeedIncome += entry.AddActValues(aRequestType, aPreTax, aTaxable, aAfterTax, aNontaxable, aBalance);
    return entry;
}

void TRetireAccountIncomes::AddActValues(const TRetireAccountIncome& aAct)
{
    FNeedIncome += aAct.NeedIncome();
    if (TRetireAccountIncome* entry = ByAct(aAct.Account())) {
        entry->AddActValues(aAct);
        return;
    }
    NewEntry(aAct.Account(), Currency()).Assign(aAct);
}

void TRetireAccountIncomes::AddActValues(const TRetireAccountIncomes& aAccounts)
{
    AddEntries(aAccounts);
    FTransfers.AppendAll(aAccounts.FTransfers);
    AddTaxRates(aAccounts);
}

// Inline: left to itself the compiler calls it out of line from the period sums.
template <class TKnown, class TUnknown>
inline void TRetireAccountIncomes::WalkByAccount(const TRetireAccountIncomes& aAccounts, TKnown aKnown, TUnknown aUnknown)
{
    // Months of a run list their accounts in the same order as the sum of
    // months, some left out: the entry after the last one met is tried
    // before the search.
    // The list's bounds are kept here and taken again only after aUnknown
    // appended: else the sums written into an entry make them be read again
    // for every entry.
    TRetireAccountIncome* items = FItems.data();
    TRetireAccountIncome* end = items + FCount;
    TRetireAccountIncome* next = items;
    for (const TRetireAccountIncome& e : aAccounts.Live()) {
        TRetireAccountIncome* mine = next;
        if (mine == end || mine->Account() != e.Account()) {
            const int i = IndexOfAct(e.Account());
            if (i < 0) {
                aUnknown(e);
                items = FItems.data();
                end = items + FCount;
                next = end;
                continue;
            }
            mine = items + i;
        }
        aKnown(*mine, e);
        next = mine + 1;
    }
}

template <bool EmptyTakesAsIs>
[[gnu::always_inline]] inline void TRetireAccountIncomes::AddEntriesInline(const TRetireAccountIncomes& aAccounts)
{
    // Every entry of aAccounts adds its need income, known or new.
    FNeedIncome += aAccounts.FNeedIncome;
    WalkByAccount(
        aAccounts,
        [](TRetireAccountIncome& aMine, const TRetireAccountIncome& aOther) {
            if (EmptyTakesAsIs && aMine.FTypes.IsEmpty() && aMine.FTaxTiers.IsEmpty())
                aMine.AddActValuesToEmpty(aOther);
            else
                aMine.AddActValues(aOther);
        },
        [this](const TRetireAccountIncome& aOther) { NewEntry(aOther.Account(), Currency()).Assign(aOther); });
}

void TRetireAccountIncomes::AddEntries(const TRetireAccountIncomes& aAccounts)
{
    // An entry with nothing in it yet (the run totals set out their accounts
    // first) takes the other's amounts and tiers without merging them.
    AddEntriesInline<true>(aAccounts);
}

void TRetireAccountIncomes::AddAccountsOf(const TRetireAccountIncomes& aAccounts)
{
    WalkByAccount(
        aAccounts, [](TRetireAccountIncome&, const TRetireAccountIncome&) {},
        [this](const TRetireAccountIncome& aOther) { NewEntry(aOther.Account(), aOther.Balance()); });
}

TRetireAccountIncome* TRetireAccountIncomes::RoomFor(std::size_t aCount)
{
    if (FItems.size() < aCount) {
        FItems.reserve(aCount);
        while (FItems.size() < aCount)
            FItems.emplace_back(nullptr, Currency());
    }
    return FItems.data();
}

void TRetireAccountIncomes::Assign(const TRetireAccountIncomes& aAccounts)
{
    Clear();
    const std::size_t count = aAccounts.FCount;
    // Assign sets every field of an entry: a spare one is not reset first.
    TRetireAccountIncome* to = RoomFor(count);
    for (const TRetireAccountIncome& e : aAccounts.Live())
        (to++)->Assign(e);
    FCount = count;
    FNeedIncome = aAccounts.FNeedIncome;
    FTransfers.Assign(aAccounts.FTransfers);
}

void TRetireAccountIncomes::AssignAverage(const TRetireAccountIncomes& aAccounts, double aReciprocal, bool aTierTaxes)
{
    Clear();
    const std::size_t count = aAccounts.FCount;
    TRetireAccountIncome* to = RoomFor(count);
    Currency need;
    for (const TRetireAccountIncome& e : aAccounts.Live()) {
        to->AssignAverageInline(e, aReciprocal, aTierTaxes);
        need += (to++)->NeedIncome();
    }
    FCount = count;
    FNeedIncome = need;
    FTransfers.Assign(aAccounts.FTransfers);
}

void TRetireAccountIncomes::RecountNeedIncome()
{
    Currency need;
    for (const TRetireAccountIncome& e : Live())
        need += e.NeedIncome();
    FNeedIncome = need;
}

void TRetireAccountIncomes::UpdateBalance(TRetireAccount* aAccount, Currency aBalance)
{
    TRetireAccountIncome* entry = ByAct(aAccount);
    if (!entry)
        entry = &Add(aAccount);
    entry->SetBalance(aBalance);
}

std::size_t TRetireAccountIncomes::UpdateBalanceSearched(TRetireAccount* aAccount, Currency aBalance)
{
    const int found = IndexOfAct(aAccount);
    if (found < 0)
        Add(aAccount);
    const std::size_t i = found < 0 ? FCount - 1 : static_cast<std::size_t>(found);
    FItems[i].SetBalance(aBalance);
    return i;
}

Currency TRetireAccountIncomes::BalanceByAccount(const TRetireAccount* aAccount) const
{
    const TRetireAccountIncome* entry = ByAct(aAccount);
    return entry ? entry->Balance() : Currency();
}

Currency TRetireAccountIncomes::BalanceByAccountType(TRetireAccountType aType) const
{
    Currency result;
    for (const TRetireAccountIncome& e : Live())
        if (e.Account() && e.Account()->RetireAccountType() == aType)
            result += e.Balance();
    return result;
}

Currency TRetireAccountIncomes::TotalBalance() const
{
    Currency result;
    for (const TRetireAccountIncome& e : Live())
        result += e.Balance();
    return result;
}

int TRetireAccountIncomes::CountByType(TRetireAccountType aType) const
{
    int n = 0;
    for (const TRetireAccountIncome& e : Live())
        if (e.Account() && e.Account()->RetireAccountType() == aType)
            ++n;
    return n;
}

TRetireAccount* TRetireAccountIncomes::ByTypeIdx(TRetireAccountType aType, int aIdx) const
{
    int n = 0;
    for (const TRetireAccountIncome& e : Live())
        if (e.Account() && e.Account()->RetireAccountType() == aType && n++ == aIdx)
            return e.Account();
    return nullptr;
}

TRetireAccount* TRetireAccountIncomes::GetAccountByType(TClientSpouse aCS, TRetireAccountType aType) const
{
    for (const TRetireAccountIncome& e : Live()) {
        TRetireAccount* a = e.Account();
        if (a && a->RetireAccountType() == aType && (!a->HasPerson() || a->UsesPerson(aCS)))
            return a;
    }
    return nullptr;
}

Currency TRetireAccountIncomes::GetTotalIncome(TRetireAccountRequestTypeSet aInclude,
                                               TRetireAccountRequestTypeSet aExclude,
                                               TRetireIncomeTaxType aIncomeType,
                                               TRetireAccountTypeSet aActTypes) const
{
    Currency result;
    // Most callers ask over every account: no type to look up per entry.
    if (aActTypes.IsEmpty()) {
        for (const TRetireAccountIncome& e : Live())
            result += e.GetTotalIncome(aInclude, aExclude, aIncomeType);
        return result;
    }
    for (const TRetireAccountIncome& e : Live())
        if (e.Account() && aActTypes.Contains(e.Account()->RetireAccountType()))
            result += e.GetTotalIncome(aInclude, aExclude, aIncomeType);
    return result;
}

Currency TRetireAccountIncomes::IncomeByAccountType(TRetireAccountType aType, TRetireAccountRequestTypeSet aInclude,
                                                    TRetireAccountRequestTypeSet aExclude,
                                                    TRetireIncomeTaxType aIncomeType) const
{
    return GetTotalIncome(aInclude, aExclude, aIncomeType, {aType});
}

Currency TRetireAccountIncomes::IncomeByAccountAndEffectiveBracket(const TRetireAccount* aAccount,
                                                                   double aTaxBracket) const
{
    const TRetireAccountIncome* e = ByAct(aAccount);
    return e ? e->TaxTiers().IncomeByIncomeTaxBracket(aTaxBracket) : Currency();
}

Currency TRetireAccountIncomes::IncomeByAccountAndWithdrawalBracket(const TRetireAccount* aAccount,
                                                                    double aTaxBracket) const
{
    const TRetireAccountIncome* e = ByAct(aAccount);
    return e ? e->TaxTiers().IncomeByWithdrawalRate(aTaxBracket) : Currency();
}

Currency TRetireAccountIncomes::TaxesPaid() const
{
    Currency result;
    for (const TRetireAccountIncome& e : Live())
        result += e.TaxTiers().TaxesPaid();
    return result;
}

void TRetireAccountIncomes::SortForRetireYearsIncomeChart()
{
    struct Key
    {
        int First;
        int Last;
        int64_t Dollars;
    };
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(FCount);
    for (std::size_t i = 0; i < FCount; ++i) {
        Key k{0, 0, 0};
        if (TRetireAccount* a = FItems[i].Account()) {
            TActRetireMonths& m = a->MonthlyValues();
            if (!m.TotalsUpdated())
                m.UpdateTotals();
            k.First = static_cast<int>(std::trunc(m.FirstDistDate()));
            k.Last = static_cast<int>(std::trunc(m.DistEndDate()));
            k.Dollars = m.TotalDist().Raw() / Currency::Scale;
        }
        keys.emplace_back(k, i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        if (a.first.First != b.first.First)
            return a.first.First < b.first.First;
        if (a.first.Last != b.first.Last)
            return a.first.Last > b.first.Last;
        return a.first.Dollars < b.first.Dollars;
    });
    std::vector<TRetireAccountIncome> sorted;
    sorted.reserve(FItems.size());
    for (const auto& k : keys)
        sorted.push_back(std::move(FItems[k.second]));
    for (std::size_t i = FCount; i < FItems.size(); ++i)
        sorted.push_back(std::move(FItems[i]));
    FItems = std::move(sorted);
}

void TRetireAccountIncomes::SortRates()
{
    std::sort(FTaxRates.begin(), FTaxRates.end());
    std::sort(FWithdrawalRates.begin(), FWithdrawalRates.end());
}

QString TRetireAccountIncomes::Data() const
{
    QString text;
    for (const TRetireAccountIncome& e : Live()) {
        const QString name = e.Account() ? e.Account()->Name() : QString();
        const QString cls = e.Account() ? e.Account()->GetClassName() : QString();
        for (int i = 0; i < e.TaxTiers().Count(); ++i) {
            const TTaxBracketTier& t = e.TaxTiers()[i];
            text += Format(QStringLiteral("%s [%s], %.2f%% [%.2f%%], %m"),
                           {name, cls, t.TaxRate1(), t.TaxRateEffective(), t.AfterTaxIncome().ToDouble()}) +
                    u'\r';
        }
        if (e.TaxTiers().Count() == 0)
            text += QStringLiteral("%1 [%2]\r").arg(name, cls);
    }
    return text;
}

// ---------------------------------------------------------------------------
// TActIgnoredIncomes

TActIgnoredIncome& TActIgnoredIncomes::Add(TRetireAccount* aAct, Currency aIgnoredIncome)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->Act == aAct) {
            it->IgnoredIncome += aIgnoredIncome;
            return *it;
        }
    return FItems.emplace_back(TActIgnoredIncome{aAct, aIgnoredIncome});
}

void TActIgnoredIncomes::AddActs(const TActIgnoredIncomes& aActs)
{
    for (const TActIgnoredIncome& e : aActs.FItems)
        Add(e.Act, e.IgnoredIncome);
}

void TActIgnoredIncomes::Assign(const TActIgnoredIncomes& aActs)
{
    if (&aActs == this)
        return;
    FItems.clear();
    AddActs(aActs);
}

Currency TActIgnoredIncomes::Total() const
{
    Currency result;
    for (const TActIgnoredIncome& e : FItems)
        result += e.IgnoredIncome;
    return result;
}

Currency TActIgnoredIncomes::IncomeFromAct(const TRetireAccount* aAct) const
{
    Currency result;
    for (const TActIgnoredIncome& e : FItems)
        if (e.Act == aAct)
            result += e.IgnoredIncome;
    return result;
}

// ---------------------------------------------------------------------------
// TRetireValuesTimePeriod

TRetireValuesTimePeriod::TRetireValuesTimePeriod(TRetireActMgr* aActMgr, IRetireNeedsActMgr* aNeedsMgr)
    : TRetireIncomeNeed(aNeedsMgr), FEngineMgr(aActMgr)
{
}

TRetireValuesTimePeriod::~TRetireValuesTimePeriod() = default;

bool TRetireValuesTimePeriod::FlatTax() const
{
    if (FEngineMgr)
        return FEngineMgr->Settings().TaxMethod() == rtmFlatTax;
    return FActMgr && FActMgr->TaxMethod() == rtmFlatTax;
}

TRetireHandleExcessIncome TRetireValuesTimePeriod::HandleExcessIncome() const
{
    return FEngineMgr ? FEngineMgr->Settings().HandleExcessIncome() : rheiDepositSideFund;
}

void TRetireValuesTimePeriod::Assign(const TRetireIncomeNeed& aSource)
{
    if (const auto* p = dynamic_cast<const TRetireValuesTimePeriod*>(&aSource)) {
        AssignPeriod(*p);
        return;
    }
    TRetireIncomeNeed::Assign(aSource);
    FAccounts.Clear();
}

void TRetireValuesTimePeriod::AssignPeriod(const TRetireValuesTimePeriod& aSource)
{
    AssignAllButAccounts(aSource);
    FAccounts.Assign(aSource.FAccounts);
}

void TRetireValuesTimePeriod::AssignAllButAccounts(const TRetireValuesTimePeriod& aSource)
{
    TRetireIncomeNeed::Assign(aSource);
    FAccounts.Clear();
    FMonthlyRate = aSource.FMonthlyRate;
    FNewSavingsBalance = aSource.FNewSavingsBalance;
    FNewSavingsIncome = aSource.FNewSavingsIncome;
    FIgnoredIncomes.Assign(aSource.FIgnoredIncomes);
    FReciprocal = aSource.FReciprocal;
}

// Inline, forced: a recalculation clears every period of its tables, and
// the call cost as much as the clearing.
[[gnu::always_inline]] inline void TRetireValuesTimePeriod::ClearPeriodValues()
{
    FTaxTiers.Clear();
    FShortfallBrackets.Clear();
    FAccounts.Clear();
    FIgnoredIncomes.Clear();
    FNewSavingsBalance = Currency();
    FNewSavingsIncome = Currency();
    // A cleared period is a sum again, not an average.
    FReciprocal = 1.0;
}

void TRetireValuesTimePeriod::Clear()
{
    TRetireIncomeNeed::Clear();
    ClearPeriodValues();
}

inline void TRetireValuesTimePeriod::ClearOwnRunValues()
{
    ClearNeedRunValues();
    ClearPeriodValues();
    // What Clear keeps, back to the constructor's values.
    FAccounts.Transfers().Clear();
    FMonthlyRate = 0;
    FTaxTiers.Description().clear();
}

bool TRetireValuesTimePeriod::ClearRunValues()
{
    if (typeid(*this) != typeid(TRetireValuesTimePeriod))
        return false;
    ClearOwnRunValues();
    return true;
}

bool TRetireValuesTimePeriod::ClearFillRunValues(std::span<const std::unique_ptr<TRetireIncomeNeed>> aFill)
{
    // A fill's periods are all of one class (TRetireIncomeNeeds::Add drops
    // the spares at a change of class), asked of the first; then cleared in one walk.
    if (aFill.empty() || typeid(*aFill.front()) != typeid(TRetireValuesTimePeriod))
        return TRetireIncomeNeed::ClearFillRunValues(aFill);
    for (const std::unique_ptr<TRetireIncomeNeed>& item : aFill)
        static_cast<TRetireValuesTimePeriod&>(*item).ClearOwnRunValues();
    return true;
}

void TRetireValuesTimePeriod::AddValues(const TRetireIncomeNeed& aOther)
{
    if (const auto* p = dynamic_cast<const TRetireValuesTimePeriod*>(&aOther)) {
        AddPeriod(*p);
        return;
    }
    TRetireIncomeNeed::AddValues(aOther);
}

// The need's and the accounts' AddValues in this one call, not a call each
// and their parts' calls under them: the year tables add every month.
template <class TMet>
[[gnu::always_inline]] inline void TRetireValuesTimePeriod::AddPeriodInline(const TRetireValuesTimePeriod& aOther,
                                                                         TMet aMet)
{
    AddNeedSums(aOther);
    ActTaxes().AddValuesNoting(aOther.ActTaxes(), aMet);
    FAccounts.AddEntriesInline(aOther.FAccounts);
    FAccounts.Transfers().AppendAll(aOther.FAccounts.Transfers());
    FAccounts.AddTaxRates(aOther.FAccounts);
    // Most months ignore no income.
    if (aOther.FIgnoredIncomes.Count() > 0)
        FIgnoredIncomes.AddActs(aOther.FIgnoredIncomes);
}

void TRetireValuesTimePeriod::AddPeriod(const TRetireValuesTimePeriod& aOther)
{
    AddPeriodInline(aOther, [](std::size_t, std::size_t) {});
}

void TRetireValuesTimePeriod::AddPeriods(const TRetireValuesTimePeriods& aMonths, int aFirst, int aLast)
{
    for (int m = aFirst; m < aLast; ++m)
        AddPeriodInline(aMonths[m], [](std::size_t, std::size_t) {});
}

void TRetireValuesTimePeriod::AddPeriods(const TRetireValuesTimePeriods& aMonths, int aFirst, int aLast,
                                         TTaxEntriesMet& aMet)
{
    // Until a month appends an entry every one lies among the first ones,
    // which are not noted: the months are merged as they are up to the
    // first to append, which brought the entries after them.
    const TRetireActTaxes& taxes = ActTaxes();
    int m = aFirst;
    while (m < aLast) {
        AddPeriodInline(aMonths[m], [](std::size_t, std::size_t) {});
        if (static_cast<std::size_t>(taxes.Count()) > aMet.From) {
            for (std::size_t p = aMet.From; p < static_cast<std::size_t>(taxes.Count()); ++p)
                aMet.Note(p, m);
            ++m;
            break;
        }
        ++m;
    }
    for (; m < aLast; ++m)
        AddPeriodInline(aMonths[m], [&aMet, m](std::size_t aEntry, std::size_t) {
            aMet.Note(aEntry, m);
        });
}

void TRetireValuesTimePeriod::AddSums(const TRetireValuesTimePeriod& aOther)
{
    AddNeedSums(aOther);
    ActTaxes().AddValuesInline(aOther.ActTaxes());
    FAccounts.AddEntriesInline(aOther.FAccounts);
    if (aOther.FIgnoredIncomes.Count() > 0)
        FIgnoredIncomes.AddActs(aOther.FIgnoredIncomes);
}

void TRetireValuesTimePeriod::AverageValues(int aCount)
{
    TRetireIncomeNeed::AverageValues(aCount);
    if (aCount == 0)
        return;
    FReciprocal = 1.0 / aCount;
    const bool flat = FlatTax();
    if (flat)
        ActTaxes().AvgTaxes(FReciprocal);
    for (int i = 0; i < FAccounts.Count(); ++i) {
        TRetireAccountIncome& e = FAccounts.Items(i);
        e.AssignAverage(e, FReciprocal, !flat);
    }
    FAccounts.RecountNeedIncome();
}

void TRetireValuesTimePeriod::AssignAverage(const TRetireValuesTimePeriod& aSource, int aCount)
{
    // No count divides nothing.
    if (aCount <= 0) {
        AssignPeriod(aSource);
        AverageValues(aCount);
        return;
    }
    AssignAllButAccounts(aSource);
    TRetireIncomeNeed::AverageValues(aCount);
    FReciprocal = 1.0 / aCount;
    const bool flat = FlatTax();
    FAccounts.AssignAverage(aSource.FAccounts, FReciprocal, !flat);
    if (flat)
        ActTaxes().AvgTaxes(FReciprocal);
}

void TRetireValuesTimePeriod::AddBalanceToAct(const TRetireAccount* aAccount, Currency aBalance)
{
    if (TRetireAccountIncome* e = FAccounts.ByAct(aAccount))
        e->AddBalance(aBalance);
}

Currency TRetireValuesTimePeriod::ExcessIncome(const TRetireAccount* aAccount, TRetireAccountRequestTypeSet aInclude,
                                               TRetireAccountRequestTypeSet aExclude) const
{
    if (!aAccount || !Config())
        return Currency();
    Currency amount;
    if (aAccount->IsIncomeAllocAccount()) {
        amount = aAccount->MonthlyValues().DepositedToAct(Config()->MoneyType(), Date());
    } else if (const TRetireSideFundAct* sf = Config()->SideFund()) {
        amount = sf->DepositsFromAct(aAccount, Config()->MoneyType(), aExclude, aInclude, Date());
    }
    if (amount > Currency() && FReciprocal != 1.0)
        amount = PeriodsCents(amount, FReciprocal);
    return amount;
}

Currency TRetireValuesTimePeriod::ScaledIgnoredIncome(const TRetireAccount* aAccount) const
{
    // Averaged like the excess income beside it, so a monthly average does not
    // show a year's ignored income.
    const Currency amount = FIgnoredIncomes.IncomeFromAct(aAccount);
    return FReciprocal != 1.0 && amount != Currency() ? PeriodsCents(amount, FReciprocal) : amount;
}

Currency TRetireValuesTimePeriod::IncomeByAccount(const TRetireAccount* aAccount,
                                                  TRetireAccountRequestTypeSet aInclude,
                                                  TRetireAccountRequestTypeSet aExclude,
                                                  TRetireIncomeTaxType aIncomeType, bool aIncludeExcess) const
{
    const TRetireAccountIncome* e = FAccounts.ByAct(aAccount);
    Currency result = e ? e->GetTotalIncome(aInclude, aExclude, aIncomeType) : Currency();
    if (RequestTypePasses(rartTransfer, aInclude, aExclude))
        result += FAccounts.Transfers().WithdrawalsFrom(aAccount);
    if (aIncomeType == rittAfterTax && aIncludeExcess) {
        result += ExcessIncome(aAccount, aInclude, aExclude);
        if (HandleExcessIncome() != rheiSideFundForYear)
            result += ScaledIgnoredIncome(aAccount);
    }
    return result;
}

Currency TRetireValuesTimePeriod::IncomeByAccountType(TClientSpouseSet aOwners, TRetireAccountTypeSet aActTypes,
                                                      TRetireAccountRequestTypeSet aInclude,
                                                      TRetireAccountRequestTypeSet aExclude,
                                                      TRetireIncomeTaxType aIncomeType, bool aIncludeExcess) const
{
    Currency result;
    for (int i = 0; i < FAccounts.Count(); ++i) {
        const TRetireAccountIncome& e = FAccounts.Items(i);
        const TRetireAccount* a = e.Account();
        if (!aActTypes.IsEmpty() && !(a && aActTypes.Contains(a->RetireAccountType())))
            continue;
        // An account without a person belongs to no owner.
        if (!aOwners.IsEmpty() && !(a && a->Person() && aOwners.Contains(a->Person()->ClientSpouse())))
            continue;
        result += e.GetTotalIncome(aInclude, aExclude, aIncomeType);
        if (aIncomeType == rittAfterTax && aIncludeExcess)
            result += ExcessIncome(a, aInclude, aExclude) + ScaledIgnoredIncome(a);
    }
    return result;
}

Currency TRetireValuesTimePeriod::BalanceByAccountType(TClientSpouseSet aOwners, TRetireAccountTypeSet aActTypes) const
{
    Currency result;
    for (int i = 0; i < FAccounts.Count(); ++i) {
        const TRetireAccountIncome& e = FAccounts.Items(i);
        const TRetireAccount* a = e.Account();
        if (!aActTypes.IsEmpty() && !(a && aActTypes.Contains(a->RetireAccountType())))
            continue;
        if (!aOwners.IsEmpty() && !(a && a->Person() && aOwners.Contains(a->Person()->ClientSpouse())))
            continue;
        result += e.Balance();
    }
    return result;
}

Currency TRetireValuesTimePeriod::AfterTaxIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
{
    Currency result;
    for (int i = 0; i < FAccounts.Count(); ++i)
        result += FAccounts.Items(i).AfterTaxIncomeByBrackets(aWithdrawalBracket, aTaxedBracket);
    return result;
}

Currency TRetireValuesTimePeriod::TaxableIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
{
    Currency result;
    for (int i = 0; i < FAccounts.Count(); ++i)
        result += FAccounts.Items(i).TaxableIncomeByBrackets(aWithdrawalBracket, aTaxedBracket);
    return result;
}

Currency TRetireValuesTimePeriod::TaxesPaidByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
{
    Currency result;
    for (int i = 0; i < FAccounts.Count(); ++i)
        result += FAccounts.Items(i).TaxesPaidByBrackets(aWithdrawalBracket, aTaxedBracket);
    return result;
}

Currency TRetireValuesTimePeriod::GetSideFundIncome(TRetireIncomeTaxType aTaxType) const
{
    return FAccounts.IncomeByAccountType(ratSideFund, {}, {rartTransfer}, aTaxType);
}

Currency TRetireValuesTimePeriod::TaxesPaid() const
{
    return FlatTax() ? ActTaxes().TaxesPaid() : FAccounts.TaxesPaid();
}

double TRetireValuesTimePeriod::ShortfallPercent() const
{
    const Currency need = TotalNeed();
    return need > Currency() ? static_cast<double>(Shortfall() / need) * 100.0 : 0.0;
}

double TRetireValuesTimePeriod::PercentFunded() const
{
    const Currency need = TotalNeed();
    if (need <= Currency())
        return 0.0;
    const Currency income = FAccounts.GetTotalIncome({}, {rartTransfer}, rittAfterTax);
    const double pct = std::clamp(static_cast<double>(income / need) * 100.0, 0.0, 100.0);
    return RoundToDecimals(pct, 2);
}

double TRetireValuesTimePeriod::PercentShortfall() const
{
    const Currency need = TotalNeed();
    if (need <= Currency())
        return 0.0;
    const Currency s = std::max(Shortfall(), Currency());
    return RoundToDecimals(static_cast<double>(s / need) * 100.0, 2);
}

double TRetireValuesTimePeriod::PercentTaxed() const
{
    const Currency income = FAccounts.GetTotalIncome({}, {rartTransfer}, rittPreTax);
    return income > Currency() ? static_cast<double>(TaxesPaid() / income) * 100.0 : 0.0;
}

// ---------------------------------------------------------------------------
// TRetireValuesTimePeriods

TRetireValuesTimePeriods::TRetireValuesTimePeriods(TRetireMoneyType aMoneyType, TRetireActMgr* aActMgr,
                                                   TRetireSideFundAct* aSideFund, IRetireNeedsActMgr* aNeedsMgr)
    : TRetireIncomeNeeds(aMoneyType, aSideFund, aNeedsMgr), FEngineMgr(aActMgr),
      FSideFund(aSideFund)
{
}

std::unique_ptr<TRetireIncomeNeed> TRetireValuesTimePeriods::NewItem()
{
    return std::make_unique<TRetireValuesTimePeriod>(FEngineMgr, FActMgr);
}

void TRetireValuesTimePeriods::Clear()
{
    TRetireIncomeNeeds::Clear();
    UpdateAnnualIndexes();
}

void TRetireValuesTimePeriods::SetCount(int aValue)
{
    if (aValue < 0)
        aValue = 0;
    if (aValue < Count()) {
        Truncate(aValue);
        return;
    }
    Reserve(aValue);
    while (Count() < aValue)
        Add(TRetirementStatusSet{}, itpFirstRetired, 0);
}

void TRetireValuesTimePeriods::SetRetireRate(double aValue)
{
    if (FloatDiffers(aValue, FRetireRate)) {
        FRetireRate = aValue;
        const double x = std::log(1.0 + aValue * 0.01);
        FRetireRate365 = std::exp(x / 365.0);
        FRetireRate366 = std::exp(x / 366.0);
        // Month lengths 28..31 per leap flag, so no period computes a power;
        // kept with the daily factors they come from.
        for (int d = 0; d < 4; ++d) {
            FMonthFactors[0][static_cast<std::size_t>(d)] = std::pow(FRetireRate365, 28 + d);
            FMonthFactors[1][static_cast<std::size_t>(d)] = std::pow(FRetireRate366, 28 + d);
        }
    }
    const auto& table = FMonthFactors;
    for (int i = 0; i < Count(); ++i) {
        TRetireValuesTimePeriod& p = (*this)[i];
        const int days = p.Days();
        const std::size_t leap = p.LeapYear() ? 1 : 0;
        if (days == 0)
            p.SetMonthlyRate(0);
        else if (days >= 28 && days <= 31)
            p.SetMonthlyRate(table[leap][static_cast<std::size_t>(days - 28)]);
        else
            p.SetMonthlyRate(std::pow(leap ? FRetireRate366 : FRetireRate365, days));
    }
}

TRetireValuesTimePeriod* TRetireValuesTimePeriods::ByYear(int aYear) const
{
    int lo = 0;
    int hi = Count();
    // The first period whose year is not below aYear.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if ((*this)[mid].Year() < aYear)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < Count() && (*this)[lo].Year() == aYear ? &(*this)[lo] : nullptr;
}

void TRetireValuesTimePeriods::GetIndexesForYear(int aYear, int& aStartIdx, int& aEndIdx) const
{
    if (Count() == 0) {
        aStartIdx = 0;
        aEndIdx = -1;
        return;
    }
    const TRetireValuesTimePeriod& first = (*this)[0];
    const TRetireValuesTimePeriod& last = (*this)[Count() - 1];
    if (aYear == first.Year()) {
        aStartIdx = 0;
        aEndIdx = std::min(Count() - 1, 12 - first.Month());
        return;
    }
    if (aYear == last.Year()) {
        aEndIdx = Count() - 1;
        aStartIdx = aEndIdx - (last.Month() - 1);
        return;
    }
    const int i = (aYear - first.Year()) * 12;
    if (i < 0)
        return;
    if (i >= Count() || aYear > last.Year())
        PeriodsRangeError(i);
    aStartIdx = i - (*this)[i].Month() + 1;
    aEndIdx = std::min(aStartIdx + 11, Count() - 1);
}

int TRetireValuesTimePeriods::GetYearEndIndex(int aStartIdx, int aYear) const
{
    int i = aStartIdx;
    while (i + 1 < Count() && (*this)[i + 1].Year() == aYear)
        ++i;
    return i;
}

int TRetireValuesTimePeriods::GetStartOfYearIdx(int aYear) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].Year() == aYear)
            return i;
    return -1;
}

bool TRetireValuesTimePeriods::HasShortfallInRange(int aStartIdx, int aEndIdx) const
{
    if (aEndIdx < aStartIdx)
        return false;
    for (int i = aStartIdx; i <= aEndIdx; ++i)
        if ((*this)[i].Shortfall() > Currency())
            return true;
    return false;
}

int TRetireValuesTimePeriods::FirstShortfallIdx() const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].Shortfall() > TRetireValuesTimePeriod::ShortfallTolerance)
            return i;
    return -1;
}

Currency TRetireValuesTimePeriods::TaxesPaid() const
{
    Currency result;
    for (int i = 0; i < Count(); ++i)
        result += (*this)[i].TaxesPaid();
    return result;
}

Currency TRetireValuesTimePeriods::GrossIncome() const
{
    Currency result;
    for (int i = 0; i < Count(); ++i)
        result += (*this)[i].GrossIncome();
    return result;
}

bool TRetireValuesTimePeriods::HasCustomExpenses() const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].CustomExpenses().TotalExpense() > Currency())
            return true;
    return false;
}

bool TRetireValuesTimePeriods::HasSidefundIncome() const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].GetSideFundIncome(rittPreTax) > Currency())
            return true;
    return false;
}

bool TRetireValuesTimePeriods::HasSideFundBalance() const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].SideFundBalance() > Currency())
            return true;
    return false;
}

bool TRetireValuesTimePeriods::ActHasIncome(TClientSpouse aCS, TRetireAccountType aType) const
{
    for (int i = 0; i < Count(); ++i)
        if (TRetireAccount* a = (*this)[i].Accounts().GetAccountByType(aCS, aType); a && a->HasIncome())
            return true;
    return false;
}

bool TRetireValuesTimePeriods::ActHasBalance(TClientSpouse aCS, TRetireAccountType aType) const
{
    for (int i = 0; i < Count(); ++i)
        if (TRetireAccount* a = (*this)[i].Accounts().GetAccountByType(aCS, aType); a && a->HasRetireBalance())
            return true;
    return false;
}

QString TRetireValuesTimePeriods::CommaText() const
{
    std::vector<TRetireAccount*> acts;
    for (int i = 0; i < Count(); ++i) {
        const TRetireAccountIncomes& list = (*this)[i].Accounts();
        for (int j = 0; j < list.Count(); ++j) {
            TRetireAccount* a = list.Items(j).Account();
            if (a && std::find(acts.begin(), acts.end(), a) == acts.end())
                acts.push_back(a);
        }
    }
    std::stable_sort(acts.begin(), acts.end(), [](const TRetireAccount* a, const TRetireAccount* b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });

    QString text = QStringLiteral("Date,Days,Client's Age,Client Alive, Client Retired, Spouse's Age, Spouse Alive, "
                                  "Spouse Retire, Income Needed,Monthly ROR");
    for (const TRetireAccount* a : acts)
        text += QStringLiteral(",%1 Income,%1 Balance").arg(a->Name());
    text += QStringLiteral(",Total Income,Shortfall,Total Need, Client Need, Spouse Need\r\n");

    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    for (int i = 0; i < Count(); ++i) {
        const TRetireValuesTimePeriod& p = (*this)[i];
        text += PeriodsDateText(p.Date()) + u',' + QString::number(p.Days()) + u',' +
                PeriodsTwoDecimals(p.Age(csClient)) + u',' + flag(p.Alive(csClient)) + u',' +
                flag(p.RetireStatus().Contains(csClient)) + u',' + PeriodsTwoDecimals(p.Age(csSpouse)) + u',' +
                flag(p.Alive(csSpouse)) + u',' + flag(p.RetireStatus().Contains(csSpouse)) + u',' +
                PeriodsTwoDecimals(p.TotalNeed().ToDouble()) + u',' + QString::number(p.MonthlyRate(), 'f', 10);
        for (const TRetireAccount* a : acts) {
            const TRetireAccountIncome* e = p.Accounts().ByAct(a);
            const Currency income = e ? p.IncomeByAccount(a, {}, {}, rittAfterTax, false) : Currency();
            const Currency balance = e ? e->Balance() : Currency();
            text += u',' + PeriodsTwoDecimals(income.ToDouble()) + u',' + PeriodsTwoDecimals(balance.ToDouble());
        }
        text += u',' + PeriodsTwoDecimals(p.GetTotalIncome({}, {}, rittAfterTax).ToDouble()) + u',' +
                PeriodsTwoDecimals(p.Shortfall().ToDouble()) + u',' + PeriodsTwoDecimals(p.TotalNeed().ToDouble()) +
                u',' + PeriodsTwoDecimals(p.Need(csClient).ToDouble()) + u',' +
                PeriodsTwoDecimals(p.Need(csSpouse).ToDouble()) + QStringLiteral("\r\n");
    }
    return text;
}

// ---------------------------------------------------------------------------
// TRetireValuesMonthlyMonies

void TRetireValuesMonthlyMonies::GeStartEndIndexes(int aYearsMethod, int aStartYearIdx, int aEndYearIdx,
                                                   int& aFirstIdx, int& aLastIdx) const
{
    aFirstIdx = -1;
    aLastIdx = -1;
    const int c = Count() - 1;
    const int e = aEndYearIdx * 12;
    if (aYearsMethod == 1) {
        aFirstIdx = aStartYearIdx * 12 + 1;
        aLastIdx = std::min(c, e);
    } else if (aYearsMethod == 2 && Count() > 1) {
        const int d = (*this)[1].Month();
        aFirstIdx = aStartYearIdx == 0 ? 1 : aStartYearIdx * 12 - d + 2;
        aLastIdx = std::min(c, e + 1 - d);
    }
    if (aFirstIdx > c) {
        aFirstIdx = -1;
        aLastIdx = -1;
    }
}

void TRetireValuesMonthlyMonies::SpreadUpdatedBalances(TRetireAccount* aAct, int aIdx, TRetireUpdatedBalances& aUpdated)
{
    // Months list their accounts in step: the entry of the month before is tried first.
    const int count = std::min(aUpdated.Count(), Count() - aIdx - 1);
    if (count > 0) {
        // The balances sit in one vector and the months in another: both
        // read in place, not checked one by one.
        const TRetireUpdatedBalance* balances = &aUpdated.Items(0);
        const auto months = Periods(aIdx + 1, count);
        // The entry the account's last spread ended at: months mostly list
        // the same accounts in the same order.
        std::size_t hint = aUpdated.EntryHint(aAct);
        for (int k = 0; k < count; ++k) {
            auto& month = static_cast<TRetireValuesTimePeriod&>(*months[static_cast<std::size_t>(k)]);
            hint = month.Accounts().UpdateBalance(aAct, balances[k].Balance, hint);
        }
        aUpdated.KeepEntryHint(aAct, hint);
    }
    aUpdated.Clear();
}

void TRetireValuesMonthlyMonies::DeferUpdatedBalances(TRetireAccount* aAct, const TActRetireMonths& aLedger, int aIdx,
                                                      TRetireUpdatedBalances& aUpdated)
{
    const int count = std::min(aUpdated.Count(), Count() - aIdx - 1);
    if (count <= 0) {
        aUpdated.Clear();
        return;
    }
    // The months listed are the ledger's last: the first of them is found by
    // the count, and checked by its date.
    const int first = aLedger.Count() - aUpdated.Count();
    if (first < 0 || aLedger[first].Date() != aUpdated.Items(0).Date) {
        SpreadUpdatedBalances(aAct, aIdx, aUpdated);
        return;
    }
    aUpdated.Clear();
    const int from = aIdx + 1;
    const int end = from + count;
    const int offset = first - from;
    // Joined to the account's last spread where they meet at the same offset:
    // both take the same ledger month into a month either covers, and no
    // spread of the account came between them.
    for (auto it = FDeferred.rbegin(); it != FDeferred.rend(); ++it) {
        if (it->Act != aAct)
            continue;
        if (it->Offset == offset && from <= it->End && it->From <= end) {
            it->From = std::min(it->From, from);
            it->End = std::max(it->End, end);
            return;
        }
        break;
    }
    FDeferred.push_back(TDeferredSpread{aAct, from, end, offset});
}

void TRetireValuesMonthlyMonies::SpreadDeferredBalances()
{
    for (const TDeferredSpread& spread : FDeferred) {
        const TActRetireMonths& ledger = spread.Act->MonthlyValues();
        // A ledger calculated again since may be shorter: only its months are written.
        const int end = std::min(spread.End, ledger.Count() - spread.Offset);
        if (end <= spread.From)
            continue;
        const auto months = Periods(spread.From, end - spread.From);
        std::size_t hint = SIZE_MAX;
        for (int t = spread.From; t < end; ++t) {
            auto& month = static_cast<TRetireValuesTimePeriod&>(*months[static_cast<std::size_t>(t - spread.From)]);
            hint = month.Accounts().UpdateBalance(spread.Act, ledger[t + spread.Offset].Balance(), hint);
        }
    }
    FDeferred.clear();
}

Currency TRetireValuesMonthlyMonies::TotalIgnoredIncome() const
{
    Currency result;
    for (int i = 0; i < Count(); ++i)
        result += (*this)[i].IgnoredIncome();
    return result;
}
