#pragma once

// The income-need models: what the client (and spouse) need in retirement,
// as a percent of income, as dollar amounts or as a budget. This is their
// shared base, which fills the projection's period table with everything
// that does not depend on the model (dates, statuses, ages, RMD flags), the
// registry of model classes, the per-analysis list of model instances and
// the holder that keeps the chosen income method and the flat-tax rate.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "model/needs/NeedsTypes.h"

#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class IRetireNeedsActMgr;
class IRetireNeedsPerson;
class TRetireCustomExpenses;
class TRetireIncomeNeed;
class TRetireIncomeNeeds;
class TRetireNeedBase;
struct TRetireNeedFillKey;
class TRetireIncomeBudgetModel;
class TRetireIncomeDollarModel;
class TRetireIncomeModels;
class TRetireIncomePercentModel;

// An operation a model class does not offer.
ZARQ_DECLARE_EXCEPTION(ENeedsAbstractError, Exception)

using TNeedsNotifyEvent = std::function<void(void* aSender)>;

// A model class as the registry holds it: its class-level answers and its factory.
struct TRetireNeedsModelClassInfo
{
    QString ClassName;
    bool AllowLifeExpectBalance = true;
    std::function<bool(TRetireTaxMethod, TRetireIncomeTaxNeutralMethod)> UseIncomeNeedMethod;
    std::function<std::unique_ptr<TRetireNeedBase>(IRetireNeedsActMgr*, TNeedsNotifyEvent)> Create;
};
using TRetireNeedsModelClass = const TRetireNeedsModelClassInfo*;

// The registered model classes in registration order; they are not owned.
class TRetireNeedsModelClasses
{
public:
    void Add(TRetireNeedsModelClass aClass);
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireNeedsModelClass operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    bool Contains(TRetireNeedsModelClass aClass) const;

private:
    std::vector<TRetireNeedsModelClass> FItems;
};

// The process-wide registry, empty until the models are registered.
TRetireNeedsModelClasses& RetireNeedsModelClasses();
// A class registered twice is kept once.
void RegisterRetireNeedsModel(TRetireNeedsModelClass aClass);
// Registers the three models in their start-up order: percent, budget, dollar.
void RegisterIncomeNeedModels();

// The dates a projection's needs run on: aStart, then every month end after
// it through aEnd, as the calendar list's monthly schedule gives them. Fills
// aDates in place, so its room is kept from one recalculation to the next.
void RetireNeedMonthEnds(TDateTime aStart, TDateTime aEnd, std::vector<TDateTime>& aDates);

class TRetireNeedBase
{
public:
    TRetireNeedBase(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged);
    virtual ~TRetireNeedBase();
    TRetireNeedBase(const TRetireNeedBase&) = delete;
    TRetireNeedBase& operator=(const TRetireNeedBase&) = delete;

    // The id of the balance wanted at life expectancy among a period's special
    // expenses: saved expenses count up from 1 and unsaved ones down from -1,
    // so none can share it.
    static constexpr int LifeExpectBalanceID = std::numeric_limits<int>::min();

    // The class descriptor of the model.
    virtual TRetireNeedsModelClass ModelClass() const = 0;
    // Copies the common inputs (and, in descendants, their own) into aDest.
    virtual void AssignTo(TRetireNeedBase& aDest) const;
    // Fills the period table (appended; the caller clears it first) and
    // leaves its year index up to date, whatever the fill finds.
    virtual void UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds);
    // Scales the income levels by aPercent; raises ENeedsAbstractError for a model without levels.
    virtual void ChangeIncomeLevel(double aPercent);

    void Assign(const TRetireNeedBase& aSource) { aSource.AssignTo(*this); }
    void Invalidate();
    void Changed();
    void ClearDirty() { FDirty = false; }
    // Builds the Medicare summaries after a projection and clears Dirty.
    void AfterCalculate();

    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue);
    double PercentOffset() const { return FPercentOffset; }
    void SetPercentOffset(double aValue);
    double EffectivePercentOffset() const { return FEffectivePercentOffset; }
    double PreRetireCOLA() const { return FPreRetireCOLA; }
    void SetPreRetireCOLA(double aValue);
    double RetireCOLA() const { return FRetireCOLA; }
    void SetRetireCOLA(double aValue);
    double DesireLifeExpectBalance() const { return FDesireLifeExpectBalance; }
    void SetDesireLifeExpectBalance(double aValue);
    bool IsAfterTaxIncome() const { return FIsAfterTaxIncome; }
    void SetIsAfterTaxIncome(bool aValue);
    TRetireCustomExpenses& CustomExpenses() const { return *FCustomExpenses; }
    bool HasCustomExpenses() const;
    bool Dirty() const { return FDirty; }
    IRetireNeedsActMgr* ActMgr() const { return FActMgr; }

    // Dates of the analysis ("single": HasSpouse is false).
    TDateTime GetFirstRetiredDate(double aYears = 0) const;
    // With the account manager's spouse the later retirement; else the client's life expectancy.
    TDateTime GetBothRetiredDate(double aYears = 0) const;
    TDateTime GetFirstLifeExpectDate() const;
    TDateTime GetLastLifeExpectDate() const;
    TDateTime DateAtClientAge(double aAge) const;
    // aYear less the current year; 0 when negative.
    static int YearsFromNow(int aYear);
    // Both inline: the fill asks them for every period.
    TIncomeTimePeriods IncomeStatusAt(TDateTime aDate) const
    {
        if (!FHasSpouse)
            return itpBothRetired;
        if (aDate <= FBothRetiredDate)
            return itpFirstRetired;
        if (aDate > FFirstLifeExpectDate)
            return itpSurvivor;
        return itpBothRetired;
    }
    // Relative to person aCS: rlsClientAlone "this person is the one left".
    static TRetireLivingStatus LivingStatusFor(TClientSpouse aCS, bool aClientAlive, bool aSpouseAlive)
    {
        if (aClientAlive && aSpouseAlive)
            return rlsBothAlive;
        if (aCS == csClient)
            return aClientAlive ? rlsClientAlone : rlsSpouseAlone;
        return aClientAlive ? rlsSpouseAlone : rlsClientAlone;
    }

    TNeedsNotifyEvent OnChanged;

protected:
    IRetireNeedsPerson* Person(int aIndex) const;
    // What the fill's periods are made from (with a client).
    TRetireNeedFillKey FillKey() const;
    // The balance wanted at life expectancy, an untaxed expense of the last period.
    void AddLifeExpectBalance(TRetireIncomeNeed& aLast) const;

    double FEffectivePreRetireCOLA = 1.0;
    double FEffectiveRetireCOLA = 1.0;
    IRetireNeedsActMgr* FActMgr;

private:
    bool FHasSpouse = false;
    double FPercentOffset = 0;
    double FEffectivePercentOffset = 1.0;
    bool FDirty = false;
    double FDesireLifeExpectBalance = 0;
    std::unique_ptr<TRetireCustomExpenses> FCustomExpenses;
    double FPreRetireCOLA = 0;
    double FRetireCOLA = 0;
    TDateTime FBothRetiredDate = 0;
    TDateTime FFirstLifeExpectDate = 0;
    bool FIsAfterTaxIncome = false;
    // The month ends of the last fill and the two dates they were made from:
    // the list depends on nothing else, so a fill over the same dates keeps it.
    std::vector<TDateTime> FMonthEnds;
    TDateTime FMonthEndsStart = 0;
    TDateTime FMonthEndsEnd = 0;
    bool FMonthEndsMade = false;
};

// The models of one analysis, at most one per class, made on demand.
class TRetireNeedsModels
{
public:
    TRetireNeedsModels(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnDataChanged);
    ~TRetireNeedsModels();
    TRetireNeedsModels(const TRetireNeedsModels&) = delete;
    TRetireNeedsModels& operator=(const TRetireNeedsModels&) = delete;

    TRetireNeedBase& GetByClass(TRetireNeedsModelClass aClass);
    void Assign(const TRetireNeedsModels& aSource);
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireNeedBase& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    TNeedsNotifyEvent OnDataChanged;

private:
    void DoDataChanged();

    IRetireNeedsActMgr* FActMgr;
    std::vector<std::unique_ptr<TRetireNeedBase>> FItems;
};

// The income method and flat tax of one analysis, and the model in force.
class TRetireIncomeModels
{
public:
    TRetireIncomeModels(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged = {});
    ~TRetireIncomeModels();
    TRetireIncomeModels(const TRetireIncomeModels&) = delete;
    TRetireIncomeModels& operator=(const TRetireIncomeModels&) = delete;

    void Assign(const TRetireIncomeModels& aSource);

    // ritnmDollar under the tax-wise method, else the stored method.
    TRetireIncomeTaxNeutralMethod IncomeMethod() const;
    TRetireIncomeTaxNeutralMethod StoredIncomeMethod() const { return FIncomeMethod; }
    void SetIncomeMethod(TRetireIncomeTaxNeutralMethod aValue);
    bool UseDollarModel() const;
    double FlatTaxRate() const { return FFlatTaxRate; }
    // Raises EArgumentError for a rate of 100 or more: no income would be left after tax.
    void SetFlatTaxRate(double aValue);
    double FlatTaxMultiplyRate() const { return FFlatTaxMultiplyRate; }
    double FlatTaxInverseRate() const { return FFlatTaxInverseRate; }

    TRetireIncomePercentModel& PercentModel() const;
    TRetireIncomeDollarModel& DollarModel() const;
    TRetireIncomeBudgetModel& BudgetMethod() const;
    // Null when no registered class serves the method.
    TRetireNeedBase* ActiveModel() const;
    void Invalidate();
    TRetireNeedsModels& Models() const { return *FModels; }

    TNeedsNotifyEvent OnChanged;

private:
    void DoChanged();
    TRetireTaxMethod TaxMethod() const;

    IRetireNeedsActMgr* FActMgr;
    TRetireIncomeTaxNeutralMethod FIncomeMethod = ritnmPercent;
    std::unique_ptr<TRetireNeedsModels> FModels;
    // The model ActiveModel last found and the two methods it was found
    // for. The models are only ever added to, each of one class, so the
    // first that a pair of methods picks stays the first.
    mutable TRetireNeedBase* FActiveModel = nullptr;
    mutable TRetireTaxMethod FActiveTaxMethod = rtmNone;
    mutable TRetireIncomeTaxNeutralMethod FActiveIncomeMethod = ritnmPercent;
    double FFlatTaxRate = 0;
    double FFlatTaxMultiplyRate = 0;
    double FFlatTaxInverseRate = 1.0;
};
