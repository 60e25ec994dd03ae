#include "model/needs/RetireNeedBase.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/tax/rmd/RMDCalc.h"

#include <algorithm>
#include <array>

namespace {

// Year fractions of 0 to 31 days, for a common and a leap year.
struct TNeedBaseDayFractions
{
    std::array<std::array<double, 32>, 2> Values{};
    TNeedBaseDayFractions()
    {
        for (int d = 0; d < 32; ++d) {
            Values[0][static_cast<std::size_t>(d)] = d / 365.0;
            Values[1][static_cast<std::size_t>(d)] = d / 366.0;
        }
    }
};

double NeedBaseDayStep(int aDays, bool aLeapYear)
{
    static const TNeedBaseDayFractions fractions;
    if (aDays >= 0 && aDays < 32)
        return fractions.Values[aLeapYear ? 1 : 0][static_cast<std::size_t>(aDays)];
    return aDays / (aLeapYear ? 366.0 : 365.0);
}

} // namespace

void TRetireNeedsModelClasses::Add(TRetireNeedsModelClass aClass)
{
    if (aClass && !Contains(aClass))
        FItems.push_back(aClass);
}

bool TRetireNeedsModelClasses::Contains(TRetireNeedsModelClass aClass) const
{
    return std::find(FItems.begin(), FItems.end(), aClass) != FItems.end();
}

TRetireNeedsModelClasses& RetireNeedsModelClasses()
{
    static TRetireNeedsModelClasses classes;
    return classes;
}

void RegisterRetireNeedsModel(TRetireNeedsModelClass aClass) { RetireNeedsModelClasses().Add(aClass); }

void RegisterIncomeNeedModels()
{
    RegisterRetireNeedsModel(TRetireIncomePercentModel::Class());
    RegisterRetireNeedsModel(TRetireIncomeBudgetModel::Class());
    RegisterRetireNeedsModel(TRetireIncomeDollarModel::Class());
}

// ---------------------------------------------------------------- the base model

TRetireNeedBase::TRetireNeedBase(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged)
    : OnChanged(std::move(aOnChanged)), FActMgr(aActMgr),
      FCustomExpenses(std::make_unique<TRetireCustomExpenses>(aActMgr))
{
    FCustomExpenses->OnChanged = [this](void*) { Changed(); };
}

TRetireNeedBase::~TRetireNeedBase() = default;

void TRetireNeedBase::AssignTo(TRetireNeedBase& aDest) const
{
    if (&aDest == this)
        return;
    aDest.FHasSpouse = FHasSpouse;
    aDest.FPercentOffset = FPercentOffset;
    aDest.FEffectivePercentOffset = FEffectivePercentOffset;
    aDest.FDirty = FDirty;
    aDest.FDesireLifeExpectBalance = FDesireLifeExpectBalance;
    FCustomExpenses->AssignTo(*aDest.FCustomExpenses);
    aDest.FPreRetireCOLA = FPreRetireCOLA;
    aDest.FRetireCOLA = FRetireCOLA;
    aDest.FBothRetiredDate = FBothRetiredDate;
    aDest.FFirstLifeExpectDate = FFirstLifeExpectDate;
    aDest.FIsAfterTaxIncome = FIsAfterTaxIncome;
    aDest.FEffectivePreRetireCOLA = FEffectivePreRetireCOLA;
    aDest.FEffectiveRetireCOLA = FEffectiveRetireCOLA;
}

void TRetireNeedBase::ChangeIncomeLevel(double)
{
    throw ENeedsAbstractError(QStringLiteral("%1 has no income levels to change").arg(ModelClass()->ClassName));
}

void TRetireNeedBase::Invalidate()
{
    FDirty = true;
    FCustomExpenses->Invalidate();
}

void TRetireNeedBase::Changed()
{
    FDirty = true;
    if (FActMgr && FActMgr->IsUpdating())
        return;
    if (OnChanged)
        OnChanged(this);
}

void TRetireNeedBase::AfterCalculate()
{
    FCustomExpenses->AfterCalculate();
    FDirty = false;
}

bool TRetireNeedBase::HasCustomExpenses() const { return !FCustomExpenses->IsEmpty(); }

void TRetireNeedBase::SetHasSpouse(bool aValue)
{
    if (SetIfDiffers(FHasSpouse, aValue))
        Changed();
}

void TRetireNeedBase::SetIsAfterTaxIncome(bool aValue)
{
    if (SetIfDiffers(FIsAfterTaxIncome, aValue))
        Changed();
}

void TRetireNeedBase::SetPercentOffset(double aValue)
{
    if (!FloatDiffers(aValue, FPercentOffset))
        return;
    FPercentOffset = aValue;
    FEffectivePercentOffset = 1 + aValue / 100;
    Changed();
}

void TRetireNeedBase::SetPreRetireCOLA(double aValue)
{
    if (!FloatDiffers(aValue, FPreRetireCOLA))
        return;
    FPreRetireCOLA = aValue;
    FEffectivePreRetireCOLA = 1 + aValue / 100;
    Changed();
}

void TRetireNeedBase::SetRetireCOLA(double aValue)
{
    if (!FloatDiffers(aValue, FRetireCOLA))
        return;
    FRetireCOLA = aValue;
    FEffectiveRetireCOLA = 1 + aValue / 100;
    Changed();
}

void TRetireNeedBase::SetDesireLifeExpectBalance(double aValue)
{
    if (!CurrencyDiffers(Currency(aValue), Currency(FDesireLifeExpectBalance)))
        return;
    FDesireLifeExpectBalance = aValue;
    Changed();
}

IRetireNeedsPerson* TRetireNeedBase::Person(int aIndex) const { return FActMgr ? FActMgr->GetPerson(aIndex) : nullptr; }

TDateTime TRetireNeedBase::GetFirstRetiredDate(double aYears) const
{
    IRetireNeedsPerson* client = Person(0);
    IRetireNeedsPerson* spouse = FHasSpouse ? Person(1) : nullptr;
    if (!client)
        return 0;
    TDateTime d = spouse ? std::min(client->RetireDate(), spouse->RetireDate()) : client->RetireDate();
    if (aYears > 0)
        d = CalculateDate(d, aYears);
    return d;
}

TDateTime TRetireNeedBase::GetBothRetiredDate(double aYears) const
{
    IRetireNeedsPerson* client = Person(0);
    if (!client)
        return 0;
    IRetireNeedsPerson* spouse = FActMgr->HasSpouse() ? Person(1) : nullptr;
    TDateTime d = spouse ? std::max(client->RetireDate(), spouse->RetireDate()) : client->RetireLifeExpectDate();
    if (aYears > 0)
        d = CalculateDate(d, aYears);
    return d;
}

TDateTime TRetireNeedBase::GetFirstLifeExpectDate() const
{
    IRetireNeedsPerson* client = Person(0);
    IRetireNeedsPerson* spouse = FHasSpouse ? Person(1) : nullptr;
    if (!client)
        return 0;
    return spouse ? std::min(client->RetireLifeExpectDate(), spouse->RetireLifeExpectDate())
                  : client->RetireLifeExpectDate();
}

TDateTime TRetireNeedBase::GetLastLifeExpectDate() const
{
    IRetireNeedsPerson* client = Person(0);
    IRetireNeedsPerson* spouse = FHasSpouse ? Person(1) : nullptr;
    if (!client)
        return 0;
    return spouse ? std::max(client->RetireLifeExpectDate(), spouse->RetireLifeExpectDate())
                  : client->RetireLifeExpectDate();
}

TDateTime TRetireNeedBase::DateAtClientAge(double aAge) const
{
    IRetireNeedsPerson* client = Person(0);
    return client ? CalculateDate(client->DOB(), aAge) : 0;
}

int TRetireNeedBase::YearsFromNow(int aYear) { return std::max(0, aYear - Clock::CurrentYear()); }

void RetireNeedMonthEnds(TDateTime aStart, TDateTime aEnd, std::vector<TDateTime>& aDates)
{
    aDates.clear();
    // The list class allocates an entry a date, too dear once a recalculation.
    if (ForEachMonthEnd(aStart, aEnd, [&aDates](TDateTime aDate, int) { aDates.push_back(aDate); }))
        return;
    TDateTimeList list;
    list.GenerateDateList(12, aStart, aEnd, false);
    for (int i = 0; i < list.Count(); ++i)
        aDates.push_back(list.Dates(i));
}

void TRetireNeedBase::UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds)
{
    IRetireNeedsPerson* client = Person(0);
    if (!client) {
        aNeeds.UpdateAnnualIndexes();
        return;
    }
    // The key reads both persons' dates once; the run's dates are taken from
    // it as GetBothRetiredDate, GetFirstLifeExpectDate, GetFirstRetiredDate
    // and GetLastLifeExpectDate take them, by the same two spouse flags.
    const TRetireNeedFillKey key = FillKey();
    const TRetireNeedFillKey::TPerson& c = key.Persons[0];
    const TRetireNeedFillKey::TPerson& s = key.Persons[1];
    const bool modelSpouse = key.HasSpouse && s.Present;
    FBothRetiredDate = key.AnalysisHasSpouse && s.Present ? std::max(c.RetireDate, s.RetireDate) : c.LifeExpectDate;
    FFirstLifeExpectDate = modelSpouse ? std::min(c.LifeExpectDate, s.LifeExpectDate) : c.LifeExpectDate;

    std::vector<TDateTime>& dates = FMonthEnds;
    const TDateTime firstRetired = modelSpouse ? std::min(c.RetireDate, s.RetireDate) : c.RetireDate;
    const TDateTime lastLifeExpect = modelSpouse ? std::max(c.LifeExpectDate, s.LifeExpectDate) : c.LifeExpectDate;
    if (!FMonthEndsMade || firstRetired != FMonthEndsStart || lastLifeExpect != FMonthEndsEnd) {
        RetireNeedMonthEnds(firstRetired, lastLifeExpect, dates);
        FMonthEndsStart = firstRetired;
        FMonthEndsEnd = lastLifeExpect;
        FMonthEndsMade = true;
    }
    if (dates.empty()) {
        aNeeds.UpdateAnnualIndexes();
        return;
    }
    const int dateCount = static_cast<int>(dates.size());

    IRetireNeedsPerson* persons[2] = {client, FHasSpouse ? Person(1) : nullptr};
    const int personCount = persons[1] ? 2 : 1;
    const bool fillsEmpty = aNeeds.Count() == 0;
    // The same inputs as the fill the table keeps: its periods as they were.
    if (fillsEmpty && aNeeds.TakeBackFill(key, dateCount)) {
        AddLifeExpectBalance(aNeeds.Last());
        aNeeds.UpdateAnnualIndexes();
        return;
    }
    // Only the birth dates differ: the periods' dates and statuses, read from
    // the dates compared, stand; the ages are written again below.
    const bool agesOnly = fillsEmpty && aNeeds.TakeBackFillDates(key, dateCount);
    const TDateTime first = dates.front();
    int currentYear = DateTime::YearOf(first);
    TDateTime yearEnd = DateTime::EncodeDate(currentYear, 12, 31);
    std::array<double, 2> age{};
    std::array<double, 2> eoyAge{};
    std::array<int, 2> monthsRetired{};
    std::array<TDateTime, 2> retire{};
    std::array<TDateTime, 2> lifeExpect{};
    // The RMD answer changes only with the end-of-year age: asked once a year.
    std::array<double, 2> rmdAge{-1, -1};
    std::array<bool, 2> rmdReached{};
    for (int p = 0; p < personCount; ++p) {
        age[p] = CalculateAge(persons[p]->DOB(), first);
        eoyAge[p] = YearsToYear(static_cast<std::uint16_t>(currentYear), persons[p]->DOB());
        retire[p] = persons[p]->RetireDate();
        lifeExpect[p] = persons[p]->RetireLifeExpectDate();
    }

    if (!agesOnly) {
        aNeeds.Truncate(dateCount);
        aNeeds.Reserve(dateCount);
    }
    // One loop for both fills, each compiled for its own: periods taken back
    // skip everything that follows from the dates alone.
    const auto fill = [&]<bool AgesOnly>() {
        for (int i = 0; i < dateCount; ++i) {
            const TDateTime d = dates[static_cast<std::size_t>(i)];
            TRetireIncomeNeed& item =
                AgesOnly ? aNeeds.Items(i) : aNeeds.Add(FActMgr->RetireStatusAt(d), IncomeStatusAt(d), d);
            if (item.Year() != currentYear) {
                currentYear = item.Year();
                for (int p = 0; p < personCount; ++p)
                    eoyAge[p] += 1;
                yearEnd = DateTime::EncodeDate(currentYear, 12, 31);
            }
            const double step = NeedBaseDayStep(item.Days(), item.LeapYear());
            std::array<bool, 2> alive{true, true};
            if constexpr (!AgesOnly)
                for (int p = 0; p < personCount; ++p)
                    alive[p] = lifeExpect[p] >= d;
            for (int p = 0; p < personCount; ++p) {
                const auto cs = static_cast<TClientSpouse>(p);
                age[p] += step;
                if constexpr (!AgesOnly) {
                    item.SetAlive(cs, alive[p]);
                    item.SetLivingStatus(cs, personCount == 2 ? LivingStatusFor(cs, alive[0], alive[1]) : rlsBothAlive);
                    item.SetEOYDate(yearEnd);
                }
                item.SetEOYAge(cs, eoyAge[p]);
                if (d >= retire[p]) {
                    item.SetAge(cs, age[p]);
                    if (rmdAge[p] != eoyAge[p]) {
                        rmdAge[p] = eoyAge[p];
                        rmdReached[p] = RMDAgeReached(persons[p]->BirthYear(), eoyAge[p]);
                    }
                    item.SetRMDRequired(cs, rmdReached[p]);
                    if constexpr (!AgesOnly)
                        if (d > retire[p]) {
                            ++monthsRetired[p];
                            item.SetYearsRetired(cs, monthsRetired[p] * (1.0 / 12));
                        }
                }
            }
            if (i == dateCount - 1)
                AddLifeExpectBalance(item);
        }
    };
    if (agesOnly)
        fill.template operator()<true>();
    else
        fill.template operator()<false>();
    if (agesOnly)
        aNeeds.KeepFillDates(key);
    else if (fillsEmpty)
        aNeeds.KeepFill(key);
    aNeeds.UpdateAnnualIndexes();
}

TRetireNeedFillKey TRetireNeedBase::FillKey() const
{
    TRetireNeedFillKey key;
    key.HasSpouse = FHasSpouse;
    key.AnalysisHasSpouse = FActMgr->HasSpouse();
    // Both persons, as the dates of the fill read the spouse by either flag.
    for (int p = 0; p < 2; ++p)
        if (const IRetireNeedsPerson* person = Person(p)) {
            TRetireNeedFillKey::TPerson& k = key.Persons[static_cast<std::size_t>(p)];
            k.Present = true;
            k.DOB = person->DOB();
            k.BirthYear = person->BirthYear();
            k.RetireDate = person->RetireDate();
            k.LifeExpectDate = person->RetireLifeExpectDate();
        }
    return key;
}

void TRetireNeedBase::AddLifeExpectBalance(TRetireIncomeNeed& aLast) const
{
    if (FDesireLifeExpectBalance > 0)
        aLast.CustomExpenses().Add(LifeExpectBalanceID, cettNotTaxed, Currency(FDesireLifeExpectBalance));
}

// ---------------------------------------------------------------- the analysis's models

TRetireNeedsModels::TRetireNeedsModels(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnDataChanged)
    : OnDataChanged(std::move(aOnDataChanged)), FActMgr(aActMgr)
{
}

TRetireNeedsModels::~TRetireNeedsModels() = default;

TRetireNeedBase& TRetireNeedsModels::GetByClass(TRetireNeedsModelClass aClass)
{
    for (const auto& m : FItems)
        if (m->ModelClass() == aClass)
            return *m;
    FItems.push_back(aClass->Create(FActMgr, [this](void*) { DoDataChanged(); }));
    return *FItems.back();
}

void TRetireNeedsModels::Assign(const TRetireNeedsModels& aSource)
{
    if (&aSource == this)
        return;
    for (const auto& m : aSource.FItems)
        GetByClass(m->ModelClass()).Assign(*m);
}

void TRetireNeedsModels::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

TRetireIncomeModels::TRetireIncomeModels(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged)
    : OnChanged(std::move(aOnChanged)), FActMgr(aActMgr),
      FModels(std::make_unique<TRetireNeedsModels>(aActMgr, [this](void*) { DoChanged(); }))
{
}

TRetireIncomeModels::~TRetireIncomeModels()
{
    FModels->OnDataChanged = nullptr;
}

void TRetireIncomeModels::Assign(const TRetireIncomeModels& aSource)
{
    if (&aSource == this)
        return;
    FIncomeMethod = aSource.IncomeMethod();
    FModels->Assign(*aSource.FModels);
    FFlatTaxRate = aSource.FFlatTaxRate;
    FFlatTaxMultiplyRate = aSource.FFlatTaxMultiplyRate;
    FFlatTaxInverseRate = aSource.FFlatTaxInverseRate;
}

TRetireTaxMethod TRetireIncomeModels::TaxMethod() const { return FActMgr ? FActMgr->TaxMethod() : rtmNone; }

TRetireIncomeTaxNeutralMethod TRetireIncomeModels::IncomeMethod() const
{
    return TaxMethod() == rtmTaxWise ? ritnmDollar : FIncomeMethod;
}

void TRetireIncomeModels::SetIncomeMethod(TRetireIncomeTaxNeutralMethod aValue)
{
    if (aValue == FIncomeMethod)
        return;
    FIncomeMethod = aValue;
    DoChanged();
}

bool TRetireIncomeModels::UseDollarModel() const { return TaxMethod() == rtmTaxWise || FIncomeMethod != ritnmPercent; }

void TRetireIncomeModels::SetFlatTaxRate(double aValue)
{
    if (!FloatDiffers(aValue, FFlatTaxRate))
        return;
    if (aValue >= 100)
        throw EArgumentError(
            QStringLiteral("A flat tax rate of %1% leaves no income after taxes; it must be below 100%.").arg(aValue));
    FFlatTaxRate = aValue;
    FFlatTaxMultiplyRate = aValue / 100;
    FFlatTaxInverseRate = 1 / (1 - aValue / 100);
    if (!FActMgr || !FActMgr->IsUpdating())
        DoChanged();
}

TRetireIncomePercentModel& TRetireIncomeModels::PercentModel() const
{
    return static_cast<TRetireIncomePercentModel&>(FModels->GetByClass(TRetireIncomePercentModel::Class()));
}

TRetireIncomeDollarModel& TRetireIncomeModels::DollarModel() const
{
    return static_cast<TRetireIncomeDollarModel&>(FModels->GetByClass(TRetireIncomeDollarModel::Class()));
}

TRetireIncomeBudgetModel& TRetireIncomeModels::BudgetMethod() const
{
    return static_cast<TRetireIncomeBudgetModel&>(FModels->GetByClass(TRetireIncomeBudgetModel::Class()));
}

TRetireNeedBase* TRetireIncomeModels::ActiveModel() const
{
    if (!FModels)
        return nullptr;
    const TRetireTaxMethod tax = TaxMethod();
    if (FActiveModel && FActiveTaxMethod == tax && FActiveIncomeMethod == FIncomeMethod)
        return FActiveModel;
    TRetireNeedBase* found = nullptr;
    for (int i = 0; i < FModels->Count() && !found; ++i) {
        TRetireNeedBase& m = (*FModels)[i];
        if (m.ModelClass()->UseIncomeNeedMethod(tax, FIncomeMethod))
            found = &m;
    }
    const TRetireNeedsModelClasses& classes = RetireNeedsModelClasses();
    for (int i = 0; i < classes.Count() && !found; ++i)
        if (classes[i]->UseIncomeNeedMethod(tax, FIncomeMethod))
            found = &FModels->GetByClass(classes[i]);
    FActiveModel = found;
    FActiveTaxMethod = tax;
    FActiveIncomeMethod = FIncomeMethod;
    return found;
}

void TRetireIncomeModels::Invalidate()
{
    if (TRetireNeedBase* m = ActiveModel())
        m->Invalidate();
}

void TRetireIncomeModels::DoChanged()
{
    if (OnChanged)
        OnChanged(this);
}
