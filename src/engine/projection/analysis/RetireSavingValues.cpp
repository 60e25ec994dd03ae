#include "engine/projection/analysis/RetireSavingValues.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "engine/RetireNeedsLink.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LifeInsAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/TaxNeutralPass.h"
#include "engine/projection/analysis/TaxWisePass.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/calcs/MonthlySavingsView.h"
#include "engine/projection/calcs/PreRetireRORs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/GlidePaths.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/retirement/RetireTaxCalc.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

bool SavingValuesRateDiffers(double aLeft, double aRight) { return std::fabs(aLeft - aRight) > 0.0001; }

// Sets a flag for the life of the guard.
class TSavingValuesFlagGuard
{
public:
    explicit TSavingValuesFlagGuard(bool& aFlag) : FFlag(aFlag), FOld(aFlag) { FFlag = true; }
    ~TSavingValuesFlagGuard() { FFlag = FOld; }
    TSavingValuesFlagGuard(const TSavingValuesFlagGuard&) = delete;
    TSavingValuesFlagGuard& operator=(const TSavingValuesFlagGuard&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// The manager's calculation bracket, however the run ends.
class TSavingValuesCalcsGuard
{
public:
    explicit TSavingValuesCalcsGuard(TRetireActMgr& aMgr) : FMgr(aMgr) { FMgr.EnterCalcs(); }
    ~TSavingValuesCalcsGuard() { FMgr.ExitCalcs(); }
    TSavingValuesCalcsGuard(const TSavingValuesCalcsGuard&) = delete;
    TSavingValuesCalcsGuard& operator=(const TSavingValuesCalcsGuard&) = delete;

private:
    TRetireActMgr& FMgr;
};

// 0 the side fund, 1 a DB cash account, 2 a DB account, 3 anything else: only
// the first three are ordered against the others.
int SavingValuesClassRank(const TRetireAccount* aAct)
{
    if (dynamic_cast<const TDBCashAccount*>(aAct))
        return 1;
    if (dynamic_cast<const TDBAccount*>(aAct))
        return 2;
    return 3;
}

int SavingValuesOrderRank(const TRetireAccount* aAct)
{
    if (aAct->RetireAccountType() == ratSideFund)
        return 0;
    // The casts depend on the account's class alone and each walks the class
    // tree (a thousand instructions for a miss): their answer is kept per class.
    // A class met under a second type record is only ranked again.
    struct TClassRank
    {
        const std::type_info* Class;
        int Rank;
    };
    thread_local std::vector<TClassRank> known;
    const std::type_info* cls = &typeid(*aAct);
    for (const TClassRank& k : known)
        if (k.Class == cls)
            return k.Rank;
    const int rank = SavingValuesClassRank(aAct);
    known.push_back({cls, rank});
    return rank;
}

// By index over the list itself rather than a copy made on every
// collection: collecting only reads the lists, and an index stays valid
// even if a list grew.
template <class TList, class TFn>
void SavingValuesEach(const TList& aList, TFn aFn)
{
    const auto& items = aList.List();
    for (std::size_t i = 0; i < items.size(); ++i)
        aFn(items[i]);
}

} // namespace

TRetireSavingValues::TRetireSavingValues(TRetireCalcs* aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    TRetireActMgr& mgr = aRetireCalcs->ActMgr();
    IRetireNeedsActMgr* needs = &aRetireCalcs->NeedsLink();
    FIncomeModels = std::make_unique<TRetireIncomeModels>(needs, [this](void*) {
        // The run sets the models up itself; only outside changes make the results stale.
        if (FCalculating)
            return;
        Invalidate();
        Changed();
    });
    FSettings = &mgr.Settings();
    FEvenDistributions = false;

    FAccounts = std::make_unique<TRetireAccounts>(&mgr);
    FPreRetireRORs = std::make_unique<TPreRetireRORs>();
    FSideFundAct = std::make_unique<TRetireSideFundAct>(&mgr);
    FAverages = std::make_unique<TRetireAverageValuesTimePeriod>(&mgr, FSideFundAct.get(), needs);
    FTotals = std::make_unique<TRetireAverageValuesTimePeriod>(&mgr, FSideFundAct.get(), needs);
    FMonthlyValues = std::make_unique<TRetireValuesMonthlyMonies>(rmtMonthly, &mgr, FSideFundAct.get(), needs);
    FAnnualValues = std::make_unique<TRetireValuesTimePeriods>(rmtAnnualTotal, &mgr, FSideFundAct.get(), needs);
    FMonthlyAvgs = std::make_unique<TRetireValuesTimePeriods>(rmtMonthlyAverage, &mgr, FSideFundAct.get(), needs);
    FTaxCalcClass = std::make_unique<TRetireTaxCalc>();
    FAnnualTaxationItems = std::make_unique<TAnnualTaxationItems>();
    FIncomeNeedBrackets = std::make_unique<TRetireIncomeTaxTiers>();
    FDistMgr = std::make_unique<TRetireActDistMgr>();
    FDistMgr->OnChanged = [this](TRetireActDistMgr*) {
        if (!FCalculating)
            FRetireCalcs->DataChanged();
    };

    FPreRetireROR = 0;
    RebuildDailyFactors();
}

TRetireSavingValues::~TRetireSavingValues()
{
    // Fields are cleared before their objects go.
    const auto release = [](auto& aField) {
        auto owned = std::move(aField);
        owned.reset();
    };
    if (FDistMgr)
        FDistMgr->OnChanged = nullptr;
    if (FIncomeModels)
        FIncomeModels->OnChanged = nullptr;
    release(FPreRetireRORs);
    release(FSideFundAct);
    release(FDistMgr);
    release(FIncomeNeedBrackets);
    release(FAnnualTaxationItems);
    release(FTaxCalcClass);
    release(FMonthlyAvgs);
    release(FAnnualValues);
    release(FMonthlyValues);
    release(FTotals);
    release(FAverages);
    release(FAccounts);
    release(FIncomeModels);
}

void TRetireSavingValues::Assign(const TRetireSavingValues& aItem)
{
    if (&aItem == this)
        return;
    FSavingsNeededPreTax = aItem.FSavingsNeededPreTax;
    FSavingsNeededAfterTax = aItem.FSavingsNeededAfterTax;
    FSideFundAct->Assign(*aItem.FSideFundAct);
    FRetireSavingsNeeded = aItem.FRetireSavingsNeeded;
    FDirty = true;
    FInitialNeed = aItem.FInitialNeed;
    FPreRetireROR = aItem.FPreRetireROR;
    RebuildDailyFactors();
    FRetireROR = aItem.FRetireROR;
    FYearsUntilRetire = aItem.FYearsUntilRetire;
    FIncreaseMonthlySavings = aItem.FIncreaseMonthlySavings;
    FEvenDistributions = aItem.FEvenDistributions;
    FIncomeModels->Assign(*aItem.FIncomeModels);
    FDistMgr->Assign(*aItem.FDistMgr);
}

void TRetireSavingValues::Invalidate()
{
    FDirty = true;
    FIncomeModels->Invalidate();
}

void TRetireSavingValues::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

bool TRetireSavingValues::Dirty() const
{
    if (FDirty)
        return true;
    if (FMonthlyValues->Count() != FRetireCalcs->RetireMonthCount())
        return true;
    if (const TRetireNeedBase* model = FIncomeModels->ActiveModel(); model && model->Dirty())
        return true;
    return FRetireCalcs->SavingsActs().MonthsOutOfStep() || FRetireCalcs->KnownIncomeActs().MonthsOutOfStep() ||
           FRetireCalcs->LumpSumActs().MonthsOutOfStep() || FRetireCalcs->LifeInsActs().MonthsOutOfStep() ||
           FRetireCalcs->AnnuityIncomeActs().MonthsOutOfStep();
}

void TRetireSavingValues::SetInitialNeed(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FInitialNeed))
        return;
    FInitialNeed = aValue;
    Invalidate();
    Changed();
}

bool TRetireSavingValues::StoreROR(double& aField, double aValue)
{
    if (!SavingValuesRateDiffers(aField, aValue))
        return false;
    aField = aValue;
    return true;
}

void TRetireSavingValues::SetPreRetireROR(double aValue)
{
    if (!StoreROR(FPreRetireROR, aValue))
        return;
    RebuildDailyFactors();
    Invalidate();
    Changed();
}

void TRetireSavingValues::SetRetireROR(double aValue)
{
    if (!StoreROR(FRetireROR, aValue))
        return;
    Invalidate();
    Changed();
}

void TRetireSavingValues::SetIncreaseMonthlySavings(bool aValue)
{
    if (aValue == FIncreaseMonthlySavings)
        return;
    FIncreaseMonthlySavings = aValue;
    Invalidate();
    Changed();
}

void TRetireSavingValues::RebuildDailyFactors()
{
    FDailyFactors[0] = DailyGrowthFactor(FPreRetireROR, 365);
    FDailyFactors[1] = DailyGrowthFactor(FPreRetireROR, 366);
}

// ---- Accounts

void TRetireSavingValues::CollectAccounts(TRetireAccounts& aActs, bool aIncludeInactive,
                                          const TCheckAct& aCheckAct) const
{
    aActs.Clear();
    // A bit for each account taken, by its address: an account whose bit is
    // clear is not in the list yet, and is not looked for there. Most are
    // not, and the search over the list grew with every account taken.
    std::uint64_t taken = 0;
    const auto bitOf = [](const TRetireAccount* aAct) {
        return std::uint64_t{1} << ((reinterpret_cast<std::uintptr_t>(aAct) * 0x9E3779B97F4A7C15u) >> 58);
    };
    const auto consider = [&](TRetireAccount* aAct) {
        if (!aAct)
            return;
        const std::uint64_t bit = bitOf(aAct);
        if ((taken & bit) != 0 && aActs.Contains(aAct))
            return;
        if (!aIncludeInactive && !aAct->Active())
            return;
        if (aCheckAct && !aCheckAct(aAct))
            return;
        aActs.Add(aAct);
        taken |= bit;
    };
    // The side fund joins whether active or not.
    if (!aCheckAct || aCheckAct(FSideFundAct.get())) {
        aActs.Add(FSideFundAct.get());
        taken |= bitOf(FSideFundAct.get());
    }
    TRetireCalcs& calcs = *FRetireCalcs;
    for (int cs = 0; cs <= calcs.HighCS(); ++cs)
        SavingValuesEach(calcs.Persons(cs).Accounts(), consider);
    SavingValuesEach(calcs.SavingsActs(), consider);
    SavingValuesEach(calcs.KnownIncomeActs(), consider);
    SavingValuesEach(calcs.LumpSumActs(), consider);
    SavingValuesEach(calcs.AnnuityIncomeActs(), consider);
    if (calcs.ActMgr().Transfers().GetHasTransfers())
        SavingValuesEach(calcs.IncomeAllocActs(), consider);
    SavingValuesEach(calcs.LifeInsActs(), consider);
}

void TRetireSavingValues::GetAccounts(TRetireAccounts& aActs, const TCheckAct& aCheckAct) const
{
    CollectAccounts(aActs, false, aCheckAct);
}

int TRetireSavingValues::RerequestActListCount() const
{
    TRetireAccounts acts;
    GetAccounts(acts, [](TRetireAccount* aAct) { return aAct->AllowReRequest(); });
    return acts.Count();
}

void TRetireSavingValues::GetIncomeAllocActs(std::vector<ITxWithdrawalAct*>& aActs, const TCheckAct& aCheckAct) const
{
    TRetireAccounts acts;
    GetAccounts(acts, [&aCheckAct](TRetireAccount* aAct) {
        return aAct->CanFundIncomeAlloc() && aAct->SupportsTransferWithdrawals() && (!aCheckAct || aCheckAct(aAct));
    });
    for (TRetireAccount* act : acts)
        if (auto* source = dynamic_cast<ITxWithdrawalAct*>(act))
            aActs.push_back(source);
}

// ---- Shared rules

bool TRetireSavingValues::AccountOrderLess(const TRetireAccount* aLeft, const TRetireAccount* aRight)
{
    const int l = SavingValuesOrderRank(aLeft);
    const int r = SavingValuesOrderRank(aRight);
    if (l == 0 || r == 0)
        return l == 0 && r != 0;
    // A DB cash account goes before a DB account; other pairs are equal.
    return l == 1 && r == 2;
}

void TRetireSavingValues::SortByAccountOrder(std::vector<TRetireAccount*>& aActs)
{
    // Not a strict weak order for every pair (a DB account and a third kind are
    // equal, and so are that kind and a DB cash account), so place the side
    // fund first and the DB cash accounts just before the first DB account.
    // Each account's rank is asked once: it costs a type test or two.
    std::vector<std::pair<int, TRetireAccount*>> ranked;
    ranked.reserve(aActs.size());
    for (TRetireAccount* act : aActs)
        ranked.emplace_back(SavingValuesOrderRank(act), act);
    std::size_t out = 0;
    for (const auto& [rank, act] : ranked)
        if (rank == 0)
            aActs[out++] = act;
    const auto placeCash = [&] {
        for (const auto& [rank, act] : ranked)
            if (rank == 1)
                aActs[out++] = act;
    };
    bool cashPlaced = false;
    for (const auto& [rank, act] : ranked) {
        if (rank < 2)
            continue;
        if (!cashPlaced && rank == 2) {
            placeCash();
            cashPlaced = true;
        }
        aActs[out++] = act;
    }
    if (!cashPlaced)
        placeCash();
}

void TRetireSavingValues::SortByAccountOrder(TRetireAccounts& aActs)
{
    std::vector<TRetireAccount*> items(aActs.begin(), aActs.end());
    SortByAccountOrder(items);
    aActs.Clear();
    for (TRetireAccount* act : items)
        aActs.Add(act);
}

int TRetireSavingValues::OwnerIndex(const TRetireAccount* aAct)
{
    if (!aAct || !aAct->Person())
        return 0;
    return aAct->Person()->ClientSpouse() == csSpouse ? 1 : 0;
}

void TRetireSavingValues::StartContextYear(int aYear)
{
    TRetireCalcs& calcs = *FRetireCalcs;
    FContextYear = aYear;
    // Whichever fill starts the year, no person's context holds its fields
    // from a fill of its own yet.
    FPersonYearFilled = {false, false};
    const TDateTime yearEnd = DateTime::EncodeDate(aYear, 12, 31);
    const int high = calcs.HasSpouse() ? 1 : 0;
    for (int p = 0; p < 2; ++p) {
        TRetirePerson* person = p <= high ? &calcs.Persons(p) : nullptr;
        FContextPersons[static_cast<std::size_t>(p)] = person;
        // A person who dies by the end of the year leaves the year's
        // distribution rules to the survivor.
        FContextSurvivor[static_cast<std::size_t>(p)] =
            person && calcs.HasSpouse() && std::trunc(person->RetireLifeExpectDate()) <= yearEnd;
    }
}

// The month's own values, read once for the persons whose contexts it fills.
struct TRetireSavingValues::TMonthContextValues
{
    explicit TMonthContextValues(const TRetireValuesTimePeriod& aMonth)
        : Date(aMonth.Date()), Year(static_cast<quint16>(aMonth.Year())), Month(static_cast<quint16>(aMonth.Month())),
          LeapYear(aMonth.LeapYear()), Retired(aMonth.RetireStatus()), Days(aMonth.Days()),
          Age{aMonth.Age(csClient), aMonth.Age(csSpouse)}, EOYAge{aMonth.EOYAge(csClient), aMonth.EOYAge(csSpouse)}
    {
    }
    TDateTime Date;
    quint16 Year;
    quint16 Month;
    bool LeapYear;
    decltype(std::declval<const TRetireValuesTimePeriod&>().RetireStatus()) Retired;
    int Days;
    std::array<double, 2> Age;
    std::array<double, 2> EOYAge;
};

inline TRetireActRequestContext& TRetireSavingValues::FillPersonContext(std::size_t aSelf,
                                                                        const TRetireValuesTimePeriod& aMonth,
                                                                        const TMonthContextValues& aValues)
{
    // Only FillMonthContexts' own fills are known to hold the year's fields.
    FYearContextsFilled = false;
    const std::size_t other = 1 - aSelf;
    const auto cs = static_cast<TClientSpouse>(aSelf);
    TRetirePerson* contextPerson = FContextPersons[aSelf];
    // Without a spouse the spouse's context is asked of the list as before.
    TRetirePerson& person = contextPerson ? *contextPerson : FRetireCalcs->Persons(static_cast<int>(aSelf));
    TRetireActRequestContext& ctx = FMonthContexts[aSelf];
    ctx.Person = &person;
    ctx.Date = aValues.Date;
    ctx.Year = aValues.Year;
    ctx.Month = aValues.Month;
    ctx.LeapYear = aValues.LeapYear;
    ctx.LivingStatus = aMonth.LivingStatus(cs);
    ctx.RetiredSet = aValues.Retired;
    ctx.Age = aValues.Age[aSelf];
    ctx.SpouseAge = aValues.Age[other];
    ctx.EOYAge = aValues.EOYAge[aSelf];
    ctx.SpouseEOYAge = aValues.EOYAge[other];
    ctx.Days = aValues.Days;
    ctx.YearsRetired = aMonth.YearsRetired(cs);
    const bool survivor = contextPerson && FContextSurvivor[aSelf];
    ctx.SurvivorRules = survivor;
    if (survivor) {
        ctx.RMDRequired = aMonth.RMDRequired(static_cast<TClientSpouse>(other));
        ctx.RMDAge = aValues.EOYAge[other];
        ctx.RMDBirthYear = FContextPersons[other]->BirthYear();
    } else {
        ctx.RMDRequired = aMonth.RMDRequired(cs);
        ctx.RMDAge = aValues.EOYAge[aSelf];
        ctx.RMDBirthYear = person.BirthYear();
    }
    return ctx;
}

inline TRetireActRequestContext& TRetireSavingValues::FillMonthFields(std::size_t aSelf,
                                                                      const TRetireValuesTimePeriod& aMonth)
{
    const auto cs = static_cast<TClientSpouse>(aSelf);
    const auto other = static_cast<TClientSpouse>(1 - aSelf);
    TRetireActRequestContext& ctx = FMonthContexts[aSelf];
    ctx.Date = aMonth.Date();
    ctx.Month = static_cast<quint16>(aMonth.Month());
    ctx.LivingStatus = aMonth.LivingStatus(cs);
    ctx.RetiredSet = aMonth.RetireStatus();
    ctx.Age = aMonth.Age(cs);
    ctx.SpouseAge = aMonth.Age(other);
    ctx.Days = aMonth.Days();
    ctx.YearsRetired = aMonth.YearsRetired(cs);
    ctx.RMDRequired = aMonth.RMDRequired(ctx.SurvivorRules ? other : cs);
    return ctx;
}

TRetireActRequestContext& TRetireSavingValues::FillMonthContext(int aPerson, const TRetireValuesTimePeriod& aMonth)
{
    const std::size_t self = aPerson == 1 ? 1 : 0;
    if (aMonth.Year() != FContextYear)
        StartContextYear(aMonth.Year());
    // A person's first fill of the year writes the year's fields (a new run
    // forgets the year); its later months change only the monthly ones.
    if (FPersonYearFilled[self])
        return FillMonthFields(self, aMonth);
    TRetireActRequestContext& ctx = FillPersonContext(self, aMonth, TMonthContextValues(aMonth));
    FPersonYearFilled[self] = true;
    return ctx;
}

void TRetireSavingValues::FillMonthContexts(const TRetireValuesTimePeriod& aMonth, bool aSpouse)
{
    // A year's contexts are filled whole at its first month (a new run
    // forgets the year); its later months change only the monthly fields,
    // not the persons, the year, the end-of-year ages or the survivor's rules.
    if (aMonth.Year() != FContextYear || !FYearContextsFilled || FYearContextsSpouse != aSpouse) {
        FillYearContexts(aMonth, aSpouse);
        return;
    }
    for (std::size_t self = 0; self <= (aSpouse ? 1u : 0u); ++self)
        FillMonthFields(self, aMonth);
}

[[gnu::noinline]] void TRetireSavingValues::FillYearContexts(const TRetireValuesTimePeriod& aMonth, bool aSpouse)
{
    if (aMonth.Year() != FContextYear)
        StartContextYear(aMonth.Year());
    const TMonthContextValues values(aMonth);
    FillPersonContext(0, aMonth, values);
    if (aSpouse)
        FillPersonContext(1, aMonth, values);
    FYearContextsFilled = true;
    FYearContextsSpouse = aSpouse;
}

bool TRetireSavingValues::HasInheritedSavings() const
{
    return FRetireCalcs->SavingsActs().HasInheritedIRA();
}

TRetireAccountRequestType TRetireSavingValues::LowType(const TRetireValuesTimePeriod& aMonth,
                                                       const TRetireAccounts& aReRequestActs,
                                                       bool aInheritedSavings) const
{
    if (aInheritedSavings)
        return rartRMDRequirements;
    if (aMonth.RMDRequired(csClient))
        return rartRMDRequirements;
    if (FRetireCalcs->HasSpouse() && aMonth.RMDRequired(csSpouse) && aReRequestActs.AnyHasRMDMoney())
        return rartRMDRequirements;
    return rartRestrictedNeed;
}

void TRetireSavingValues::CopyPeriodBalances(const TRetireAccounts& aActs)
{
    TRetireValuesMonthlyMonies& table = *FMonthlyValues;
    const int count = table.Count();
    for (TRetireAccount* act : aActs) {
        if (!act->UpdatesPeriodBalances())
            continue;
        const TActRetireMonths& ledger = act->MonthlyValues();
        if (ledger.IsEmpty())
            continue;
        const int start = table.IndexOfDate(ledger.First().Date());
        for (int k = 0; k < ledger.Count(); ++k) {
            const TActRetireMonth& month = ledger[k];
            int idx = start >= 0 ? start + k : -1;
            if (idx < 0 || idx >= count || std::trunc(table[idx].Date()) != std::trunc(month.Date()))
                idx = table.IndexOfDate(month.Date());
            if (idx < 0 || idx >= count)
                continue;
            table[idx].Accounts().UpdateBalance(act, month.Balance());
        }
    }
}

void TRetireSavingValues::CalculateAccountsFirst()
{
    // A Roth side account left to itself calculates its owner, whose whole
    // calculation includes the side account: the owner and its side account
    // are one calculation, run once whichever of the two comes first.
    std::vector<const TRetireAccount*>& done = FCalculatedFirst;
    std::vector<const TRetireAccount*>& doneByRoth = FCalculatedByRoth;
    done.clear();
    doneByRoth.clear();
    // A copy of the list: a calculation may change it.
    FCalculateOrder.assign(Accounts().List().begin(), Accounts().List().end());
    FCalculateOrderRoth.resize(FCalculateOrder.size(), {nullptr, false});
    for (std::size_t i = 0; i < FCalculateOrder.size(); ++i) {
        TRetireAccount* act = FCalculateOrder[i];
        if (!act->CalculatesFirst())
            continue;
        const TRetireAccount* calculated = act;
        // By the exact class: a failed dynamic_cast on every account costs more than it saves.
        const std::type_info& kind = typeid(*act);
        auto& [kindSeen, isRoth] = FCalculateOrderRoth[i];
        if (kindSeen != &kind) {
            kindSeen = &kind;
            isRoth = kind == typeid(TDCRothAccount);
        }
        if (isRoth) {
            const auto* roth = static_cast<const TDCRothAccount*>(act);
            if (roth->OnCalcOwner && !roth->CalculatedByOwner() && roth->DCAct())
                calculated = roth->DCAct();
        }
        // The list holds each account once (CollectAccounts), so an account
        // already calculated is met again only through a side account: an
        // owner reached that way is looked for among all, any other account
        // among the owners side accounts calculated, nearly always none.
        const bool byRoth = calculated != act;
        const std::vector<const TRetireAccount*>& seen = byRoth ? done : doneByRoth;
        if (std::find(seen.begin(), seen.end(), calculated) != seen.end())
            continue;
        act->Calculate();
        done.push_back(calculated);
        if (byRoth)
            doneByRoth.push_back(calculated);
    }
}

bool TEmptyLedgerMonth::Applies(const TRetireAccount* aAct)
{
    const std::type_info& kind = typeid(*aAct);
    return kind == typeid(TDCAccount) || kind == typeid(TSavingsAct) || kind == typeid(TTSPAccount);
}

inline int TEmptyLedgerMonth::LedgerMonthOf(int aIdx, TDateTime aDate)
{
    const TActRetireMonths& ledger = *FLedger;
    const int count = ledger.Count();
    // The ledger month IndexOfDate finds: the first of that day.
    int k = aIdx - FOffset;
    if (k < 0 || k >= count || ledger[k].Date() != aDate || !ledger[k].FirstOfDay()) {
        k = ledger.IndexOfDate(aDate);
        if (k < 0)
            return -1;
        FOffset = aIdx - k;
    }
    return k;
}

bool TEmptyLedgerMonth::MonthEmpty(int aIdx, TDateTime aDate)
{
    const TActRetireMonths& ledger = *FLedger;
    const int k = LedgerMonthOf(aIdx, aDate);
    // A dirty account is calculated by its request first: asked last, as
    // the lookups change nothing but their hints.
    return k >= 0 && ledger[k].Balance() == Currency() && !FAct->Dirty();
}

std::uint32_t TEmptyLedgerMonth::EmptyMonthsIn(const TRetireValuesTimePeriods& aTable, int aFirstIdx, int aLastIdx)
{
    const TActRetireMonths& ledger = *FLedger;
    const int count = ledger.Count();
    // Most ledgers end with money: asked nothing more.
    if (count == 0 || ledger[count - 1].Balance() != Currency() || FAct->Dirty())
        return 0;
    std::uint32_t months = 0;
    for (int m = aFirstIdx; m <= aLastIdx && m - aFirstIdx < 32; ++m) {
        const int k = LedgerMonthOf(m, aTable[m].Date());
        if (k >= 0 && ledger[k].Balance() == Currency())
            months |= std::uint32_t{1} << (m - aFirstIdx);
    }
    return months;
}

// ---- The run

void TRetireSavingValues::Calculate()
{
    if (FCalculating)
        return;
    TSavingValuesFlagGuard calculating(FCalculating);
    const Clock::TCalcDay calcDay;
    QElapsedTimer timer;
    const bool trace = Trace::TraceLoggingOn();
    if (trace)
        timer.start();

    TRetireCalcs& calcs = *FRetireCalcs;
    CollectAccounts(*FAccounts, true);
    const TDateTime today = Clock::Today();
    const TDateTime start = calcs.RetireStartDate();
    FYearsUntilRetire = today < start ? RoundToDecimals(CalculateYears(today, start), 2) : 0;

    if (!calcs.HasSpouse()) {
        SavingValuesEach(calcs.SavingsActs(), [](TSavingsAct* aAct) {
            if (aAct->Owner() == csSpouse)
                aAct->SetOwner(csClient);
        });
        // With nobody else in the analysis, every known income is the client's.
        SavingValuesEach(calcs.KnownIncomeActs(), [](TKnownIncomeAct* aAct) {
            if (aAct->ActOwner() != raoClient)
                aAct->ClearSpouseOwner();
        });
    }

    CalcRetireValues();

    if (FSettings->TaxMethod() != rtmNone) {
        FRetireSavingsNeeded = Currency(-1.0);
        // One walk of the months for both; the new-savings columns show the after-tax one.
        if (Trace::TraceLoggingOn())
            Trace::TraceMethod(QStringLiteral("GetAddSavingsNeeded"));
        const TPreAndAfterTaxSavings needed =
            GetPreAndAfterTaxSavingsNeeded(*FMonthlyValues, DiscountRate(), FSettings->TaxMethod(),
                                           FIncomeModels->FlatTaxInverseRate(), -1, true);
        FSavingsNeededPreTax = needed.PreTax;
        FSavingsNeededAfterTax = needed.AfterTax;
    } else {
        FRetireSavingsNeeded = GetAddSavingsNeeded(rtsmNoTaxes, true, -1);
        FSavingsNeededPreTax = Currency(-1.0);
        FSavingsNeededAfterTax = Currency(-1.0);
    }
    FDirty = false;
    if (trace)
        Trace::TraceValue(QStringLiteral("Calculate"), QStringLiteral("%1 ms").arg(timer.elapsed()));
}

void TRetireSavingValues::PrepareRun()
{
    TRetireCalcs& calcs = *FRetireCalcs;
    // The persons may have changed since the last run.
    FContextYear = 0;
    calcs.SetAccountIndexes();
    calcs.SavingsActs().ResetRequests();
    calcs.KnownIncomeActs().ResetRequests();
    if (SavingValuesRateDiffers(FPreRetireROR, FSettings->PreRetireROR)) {
        FSettings->PreRetireROR = FPreRetireROR;
        calcs.KnownIncomeActs().InvalidateAll();
    }
    calcs.LumpSumActs().ResetRequests();
    calcs.AnnuityIncomeActs().ResetRequests();
    calcs.LifeInsActs().ResetRequests();
    calcs.ResetRequests();
    calcs.IncomeAllocActs().ResetRequests();

    FMonthlyValues->Clear();
    // The model's fill indexes the years of the table it fills; with no
    // model the table stays as its clear left it, indexed.
    if (TRetireNeedBase* model = FIncomeModels->ActiveModel()) {
        model->SetHasSpouse(calcs.HasSpouse());
        model->SetPreRetireCOLA(calcs.PreRetireInflation());
        model->SetRetireCOLA(calcs.RetireInflation());
        model->UpdateDataAndIncomes(FMonthlyValues->AsIncomeNeeds());
        model->SetIsAfterTaxIncome(FSettings->TaxMethod() != rtmNone);
    }
    if (FSettings->TaxMethod() == rtmTaxWise)
        FAnnualTaxationItems->Rebuild(calcs.FirstRetireYear(), calcs.LastLifeExpectYear());
    else
        FAnnualTaxationItems->Clear();

    FSideFundAct->ResetRequests();
    FSideFundAct->SetROR(FRetireROR);
    FSideFundAct->Calculate();
}

void TRetireSavingValues::CalcRetireValues()
{
    TRetireActMgr& mgr = FRetireCalcs->ActMgr();
    TSavingValuesCalcsGuard calcs(mgr);
    PrepareRun();
    FAnnualValues->Clear();
    FMonthlyAvgs->Clear();
    FAverages->Clear();
    FTotals->Clear();

    TRetireActMgrTansfers& transfers = mgr.Transfers();
    TRetireAllocActs& alloc = FRetireCalcs->IncomeAllocActs();
    if (FSettings->TaxMethod() == rtmTaxWise) {
        CalcTaxWiseIncome();
    } else if (!transfers.GetHasTransfers() || alloc.Settled()) {
        transfers.ProcessTransfers();
        CalcTaxNeutralIncome(true);
    } else {
        transfers.SetEnabled(false);
        try {
            CalcTaxNeutralIncome(false);
            alloc.DeriveCapitalNeeds();
        } catch (...) {
            transfers.SetEnabled(true);
            throw;
        }
        transfers.SetEnabled(true);
        transfers.ProcessTransfers();
        alloc.CompleteAllocation();
    }

    if (TRetireNeedBase* model = FIncomeModels->ActiveModel())
        model->AfterCalculate();
    CalcSummaryTables(2, FAnnualValues.get(), FTotals.get(), FAverages.get(), FMonthlyAvgs.get());
    if (FSettings->TaxMethod() == rtmTaxWise) {
        for (int i = 0; i < FAnnualTaxationItems->Count(); ++i) {
            const TAnnualTaxationItem& item = (*FAnnualTaxationItems)[i];
            if (TRetireValuesTimePeriod* annual = FAnnualValues->ByYear(item.Year()))
                annual->TaxTiers().Assign(item.TaxCalc().TaxTableTiers());
            if (TRetireValuesTimePeriod* avg = FMonthlyAvgs->ByYear(item.Year()))
                avg->TaxTiers().Assign(item.TaxCalc().TaxTableTiers());
        }
    }
}

// ---- Results

TRetireValuesMonthlyMonies& TRetireSavingValues::MonthlyValues()
{
    if (!FCalculating && !FRetireCalcs->ActMgr().Calculating() && Dirty())
        Calculate();
    return *FMonthlyValues;
}

TRetireValuesTimePeriods& TRetireSavingValues::AnnualValues()
{
    if (FDirty && !FCalculating)
        Calculate();
    return *FAnnualValues;
}

TRetireValuesTimePeriods& TRetireSavingValues::MonthlyAvgs()
{
    if (FDirty && !FCalculating)
        Calculate();
    return *FMonthlyAvgs;
}

TRetireAverageValuesTimePeriod& TRetireSavingValues::Averages()
{
    if (FDirty && !FCalculating)
        Calculate();
    return *FAverages;
}

TRetireAverageValuesTimePeriod& TRetireSavingValues::Totals()
{
    if (FDirty && !FCalculating)
        Calculate();
    return *FTotals;
}

double TRetireSavingValues::YearsUntilRetire()
{
    if (FDirty && !FCalculating)
        Calculate();
    return FYearsUntilRetire;
}

Currency TRetireSavingValues::RetireSavingsNeeded()
{
    CalculateIfDirty();
    return FRetireSavingsNeeded;
}

Currency TRetireSavingValues::SavingsNeededPreTax()
{
    CalculateIfDirty();
    return FSavingsNeededPreTax;
}

Currency TRetireSavingValues::SavingsNeededAfterTax()
{
    CalculateIfDirty();
    return FSavingsNeededAfterTax;
}

void TRetireSavingValues::CalcSummaryTables(int aMode, TRetireValuesTimePeriods* aAnnual,
                                            TRetireAverageValuesTimePeriod* aTotals,
                                            TRetireAverageValuesTimePeriod* aAverages,
                                            TRetireValuesTimePeriods* aAvgTable)
{
    FAnnualTaxationItems->SortRates();
    FAnnualTaxationItems->SortAccountIncomeRates();
    TRetireResultTables::CalcSummaryTables(*FMonthlyValues, aMode, aAnnual, aTotals, aAverages, aAvgTable);
}

bool TRetireSavingValues::HasShortfall() { return TRetireResultTables::HasShortfall(Averages()); }

bool TRetireSavingValues::HasExcessRetireIncome() const
{
    return TRetireResultTables::HasExcessRetireIncome(FSideFundAct.get(), *FAverages);
}

Currency TRetireSavingValues::RetireBalance()
{
    CalculateIfDirty();
    TRetireAccounts acts;
    GetAccounts(acts);
    return TRetireResultTables::RetireBalance(acts);
}

Currency TRetireSavingValues::CurrBalance() const
{
    TRetireAccounts acts;
    GetAccounts(acts);
    return TRetireResultTables::CurrBalance(acts);
}

// A result read outside a run brings the tables up to date first; a read
// during the run answers from the tables being filled.
void TRetireSavingValues::CalculateIfDirty()
{
    if (!FCalculating && Dirty())
        Calculate();
}

Currency TRetireSavingValues::CurrRetireSavings() const
{
    const int frequency = FSettings->AddSavingsFreq == asfPrePaycheck ? FRetireCalcs->Client().PayPerYear() : 12;
    return TRetireResultTables::CurrRetireSavings(*FAccounts, frequency);
}

Currency TRetireSavingValues::FinalBalanceTotal()
{
    CalculateIfDirty();
    return TRetireResultTables::FinalBalanceTotal(*FAccounts);
}

Currency TRetireSavingValues::FinalTaxableBalance()
{
    CalculateIfDirty();
    return TRetireResultTables::FinalTaxableBalance(*FAccounts);
}

Currency TRetireSavingValues::FinalNonTaxableBalance()
{
    CalculateIfDirty();
    return TRetireResultTables::FinalNonTaxableBalance(*FAccounts);
}

Currency TRetireSavingValues::FinalCapGainsBalance()
{
    CalculateIfDirty();
    return TRetireResultTables::FinalCapGainsBalance(*FAccounts);
}

Currency TRetireSavingValues::BalanceAtEnd()
{
    CalculateIfDirty();
    TRetireAccounts acts;
    GetAccounts(acts);
    return TRetireResultTables::BalanceAtEnd(acts, FRetireCalcs->RetireEndDate());
}

Currency TRetireSavingValues::RetireIncomeForYear(int aYear) const
{
    if (aYear < FRetireCalcs->FirstRetireYear())
        return Currency();
    if (FSettings->TaxMethod() == rtmTaxWise) {
        const TAnnualTaxationItem* item = FAnnualTaxationItems->ByYear(aYear);
        return item ? item->BracketIncomes().GrossTaxBracketIncome() + item->BracketIncomes().GrossCapGainsIncome()
                    : Currency();
    }
    return TRetireResultTables::RetireIncomeForYear(aYear, FRetireCalcs->FirstRetireYear(),
                                                    FRetireCalcs->ActMgr().Calculating(), *FMonthlyValues,
                                                    *FAnnualValues);
}

// ---- Additional savings needed

int TRetireSavingValues::SavingsGlidePathID() const
{
    if (FSettings->UsesMasterGlidePath())
        return FSettings->MasterGlidePathID();
    if (FSideFundAct->UsesGlidePath())
        return FSideFundAct->GlidePathID();
    return -1;
}

double TRetireSavingValues::DiscountRate() const
{
    if (FSettings->UsesMasterGlidePath() || FSideFundAct->UsesGlidePath()) {
        const TGlidePath* path = FRetireCalcs->GlidePaths().ByID(SavingsGlidePathID());
        if (path && path->IncludesRetireROR())
            return path->GetRetireRORWithActOffset(FSideFundAct.get());
    }
    return FRetireROR;
}

Currency TRetireSavingValues::StoredSavingsNeeded(TRetireTaxSavingsMethod aTaxMethod) const
{
    const Currency stored = aTaxMethod == rtsmPreTaxMoney    ? FSavingsNeededPreTax
                            : aTaxMethod == rtsmAfterTaxMoney ? FSavingsNeededAfterTax
                                                              : FRetireSavingsNeeded;
    // -1 says "not worked out for this tax method": it is no amount to save.
    return std::max(stored, Currency());
}

Currency TRetireSavingValues::GetAddSavingsNeeded(TRetireTaxSavingsMethod aTaxMethod, bool aStore, double aBracket)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("GetAddSavingsNeeded"));
    return ::GetAddSavingsNeeded(*FMonthlyValues, DiscountRate(), aTaxMethod, FSettings->TaxMethod(),
                                 FIncomeModels->FlatTaxInverseRate(), aBracket, aStore);
}

Currency TRetireSavingValues::GetLumpSumSavingsNeeded(TRetireTaxSavingsMethod aTaxMethod, bool aAtRetirement,
                                                      int aYears)
{
    CalculateIfDirty();
    const Currency amount = StoredSavingsNeeded(aTaxMethod);
    const int pathID = SavingsGlidePathID();
    const TDateTime retireStart = FRetireCalcs->RetireStartDate();
    TRetireActMgr& mgr = FRetireCalcs->ActMgr();
    const TDiscountStepFactor factor = [&](TDateTime aEndDate, int aDays) {
        if (pathID < 0)
            return std::pow(DailyFactor(DateTime::IsLeapYear(DateTime::YearOf(aEndDate))), aDays);
        return mgr.GetGlidePathRateForPeriod(&mgr, FSideFundAct.get(), pathID, aDays, aEndDate, retireStart,
                                             DateTime::IsLeapYear(DateTime::YearOf(aEndDate)));
    };
    return LumpSumAtDate(amount, aAtRetirement, aYears, FRetireCalcs->MinYearsUntilRetire(), retireStart,
                         Clock::Today(), factor);
}

Currency TRetireSavingValues::CalcMonthlySavingsNeeded(int aPerson, TRetireTaxSavingsMethod aTaxMethod,
                                                       double aDelayYears, double aBracket)
{
    CalculateIfDirty();
    Currency target;
    if (aBracket < 0 || aTaxMethod == rtsmNoTaxes)
        target = StoredSavingsNeeded(aTaxMethod);
    else
        target = GetAddSavingsNeeded(aTaxMethod, false, aBracket);

    TRetirePerson& person = FRetireCalcs->Persons(aPerson == 1 ? 1 : 0);
    TSavingsPlanInput input;
    input.Frequency = FSettings->AddSavingsFreq;
    input.PayPerYear = person.PayPerYear();
    input.RaiseCheckNo = person.RaiseCheckNo();
    input.YearsUntilRetire = YearsUntilRetire();
    input.DelayYears = aDelayYears;
    input.Today = Clock::Today();
    input.RetireStart = FRetireCalcs->RetireStartDate();
    const TSavingsPlan plan = MakeSavingsPlan(input);

    const int pathID = SavingsGlidePathID();
    TRetireActMgr& mgr = FRetireCalcs->ActMgr();
    TDepositSearch search;
    search.Growth = [&](const TSavingsDeposit& aDeposit) {
        if (pathID >= 0)
            return mgr.GetGlidePathRateForPeriod(&mgr, FSideFundAct.get(), pathID, aDeposit.Days, aDeposit.Date,
                                                 input.RetireStart, aDeposit.LeapYear);
        return FPreRetireRORs->Get(aDeposit.LeapYear, aDeposit.Days, FPreRetireROR).Factor();
    };
    if (FIncreaseMonthlySavings) {
        search.RaiseDepositNo = plan.RaiseDepositNo;
        search.RaiseFactor = person.RaiseFactor();
        search.AllowRaise = [&person](TDateTime aDate) { return person.AllowRaiseForDate(aDate); };
    }
    return ::CalcMonthlySavingsNeeded(target, plan, search, input.RetireStart).Deposit;
}

Currency TRetireSavingValues::GetMonthlySavingsNeeded(int aPerson, double aDelayYears)
{
    return RoundCurrencyToCents(CalcMonthlySavingsNeeded(aPerson, rtsmNoTaxes, aDelayYears, NoBracket));
}

namespace {

// -1 below, 0 at, 1 above aBracket (within 0.0001).
int SavingValuesBracketSide(double aRate, double aBracket)
{
    if (std::fabs(aRate - aBracket) <= 0.0001)
        return 0;
    return aRate < aBracket ? -1 : 1;
}

} // namespace

Currency TRetireSavingValues::GetAddMonthlySavingsBelowBracket(int aPerson, TRetireTaxSavingsMethod aTaxMethod,
                                                               double aBracket)
{
    CalculateIfDirty();
    Currency sum;
    const TShortfallBrackets& brackets = FAnnualTaxationItems->ShortfallBrackets();
    for (int i = 0; i < brackets.Count(); ++i)
        if (SavingValuesBracketSide(brackets[i].Bracket(), aBracket) < 0)
            sum += RoundCurrencyToCents(CalcMonthlySavingsNeeded(aPerson, aTaxMethod, 0, brackets[i].Bracket()));
    return sum;
}

Currency TRetireSavingValues::GetAddMonthlySavingsAtBracket(int aPerson, TRetireTaxSavingsMethod aTaxMethod,
                                                            double aBracket)
{
    CalculateIfDirty();
    Currency sum;
    const TShortfallBrackets& brackets = FAnnualTaxationItems->ShortfallBrackets();
    for (int i = 0; i < brackets.Count(); ++i)
        if (SavingValuesBracketSide(brackets[i].Bracket(), aBracket) == 0)
            sum += RoundCurrencyToCents(CalcMonthlySavingsNeeded(aPerson, aTaxMethod, 0, brackets[i].Bracket()));
    return sum;
}

Currency TRetireSavingValues::GetAddMonthlySavingsAboveBracket(int aPerson, TRetireTaxSavingsMethod aTaxMethod,
                                                               double aBracket)
{
    CalculateIfDirty();
    Currency sum;
    const TShortfallBrackets& brackets = FAnnualTaxationItems->ShortfallBrackets();
    for (int i = 0; i < brackets.Count(); ++i)
        if (SavingValuesBracketSide(brackets[i].Bracket(), aBracket) > 0)
            sum += RoundCurrencyToCents(CalcMonthlySavingsNeeded(aPerson, aTaxMethod, 0, brackets[i].Bracket()));
    return sum;
}

bool TRetireSavingValues::FullyFunded()
{
    CalculateIfDirty();
    const Currency needed = FSettings->TaxMethod() == rtmNone ? FRetireSavingsNeeded : FSavingsNeededPreTax;
    return needed <= Currency();
}
