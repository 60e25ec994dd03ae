#pragma once

// The income need as a budget: expense items (one of the budget expenses,
// with a priority, an amount in today's money, an owner, a payment schedule,
// an optional custom start and end, inflation of its own and a reduction at
// the first death), turned period by period into the period's budget values.

#include "model/needs/RetireNeedBase.h"

#include <QStringList>
#include <array>

class TRetireBudgetCOLA
{
public:
    void AssignTo(TRetireBudgetCOLA& aDest) const;
    bool Custom = false;
    double PreRetire() const { return FPreRetire; }
    void SetPreRetire(double aValue);
    double Retire() const { return FRetire; }
    void SetRetire(double aValue);
    double EffectivePreRetire() const { return FEffectivePreRetire; }
    double EffectiveRetire() const { return FEffectiveRetire; }

private:
    double FPreRetire = 0;
    double FRetire = 0;
    double FEffectivePreRetire = 1.0;
    double FEffectiveRetire = 1.0;
};

class TRetireBudgetFrequency
{
public:
    void AssignTo(TRetireBudgetFrequency& aDest) const { aDest = *this; }
    bool GetCustomSched(TMonth aMonth) const { return FCustomSched[aMonth]; }
    void SetCustomSched(TMonth aMonth, bool aValue) { FCustomSched[aMonth] = aValue; }
    // Raises EArgumentError for a frequency outside the enumeration.
    int PayPerYear() const;
    int CustomMonthCount() const;

    TRetireBudgetItemFrequency Freq = rbifMonthly;
    TRetireBudgetBiMonthlySchedule BiMonthSched = rbbmsRetirement;
    TRetireBudgetQrtrlySchedule QrtrlySched = rbqsAtRetirement;
    TRetireBudgetSemiAnnuallySchedule SemiAnnualSched = rbsasAtRetirement;
    TRetireBudgetAnnualSchedule AnnualSched = rbasAtRetirement;
    TDateTime OneTimeDate = 0;
    double OneTimeAge = 0;

private:
    std::array<bool, 12> FCustomSched{};
};

class TRetireBudgetDuration
{
public:
    void AssignTo(TRetireBudgetDuration& aDest) const { aDest = *this; }
    bool GetHasCustomStart(TDateTime aRetireStartDate) const { return CustomStart && StartDate > aRetireStartDate; }
    bool GetHasCustomEnd(TDateTime aRetireEndDate) const { return CustomEnd && aRetireEndDate > EndDate; }
    bool GetHasCustomDuration(TDateTime aStart, TDateTime aEnd) const
    {
        return GetHasCustomStart(aStart) || GetHasCustomEnd(aEnd);
    }

    bool CustomStart = false;
    TDateTime StartDate = 0;
    double StartAge = 0;
    bool CustomEnd = false;
    TDateTime EndDate = 0;
    double EndAge = 0;
};

class TRetireBudgetItems;

class TRetireBudgetItem
{
public:
    TRetireBudgetItem() = default;
    TRetireBudgetItem(TRetireBudgetPriority aPriority, TRetireBudgetDescrip aDescrip, TRetireBudgetCategory aCategory);

    // Everything but the notes.
    void AssignTo(TRetireBudgetItem& aDest) const;
    // 0 for a customized schedule without months.
    Currency Value() const;
    void SetValue(Currency aValue) { FValue = aValue; }
    bool GetCustomConfiged(bool aHasSpouse, double aPreRetireCOLA, double aRetireCOLA, TDateTime aRetireStart,
                           TDateTime aRetireEnd) const;
    QString GetCustomDetails(bool aHasSpouse, double aPreRetireCOLA, double aRetireCOLA, TDateTime aRetireStart,
                             TDateTime aRetireEnd) const;

    int ID() const { return FId; }
    void UpdateID();
    TRetireBudgetItems* Items() const { return FItems; }

    QStringList Notes;
    TRetireBudgetPriority Priority = rbpEssential;
    TRetireBudgetCategory Category = rbcHousing;
    TRetireBudgetDescrip Descrip = rbdMortage;
    QString Description;
    TRetireBudgetOwner Owner = rboBoth;
    TRetireBudgetCOLA COLA;
    TRetireBudgetFrequency Freq;
    TRetireBudgetDuration Duration;
    TRetireBudgetOccurs Occurs = rboAlive;
    double ReductionOnFirstDeath = 0;

private:
    friend class TRetireBudgetItems;
    int FId = -1;
    Currency FValue;
    TRetireBudgetItems* FItems = nullptr;
};

class TRetireBudgetItems
{
public:
    explicit TRetireBudgetItems(TRetireIncomeBudgetModel* aRetireNeed = nullptr) : FRetireNeed(aRetireNeed) {}

    TRetireBudgetItem& Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory, Currency aValue,
                           const QString& aDescription, TRetireBudgetDescrip aDescrip);
    TRetireBudgetItem& Add(std::unique_ptr<TRetireBudgetItem> aItem);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    // The items of that expense, sorted by priority; false (and aResult untouched) when none.
    bool FindItems(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip,
                   std::vector<TRetireBudgetItem*>& aResult) const;
    void SortByPriority();
    void SortDescending();
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireBudgetItem& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TRetireIncomeBudgetModel* RetireNeed() const { return FRetireNeed; }

private:
    TRetireIncomeBudgetModel* FRetireNeed;
    std::vector<std::unique_ptr<TRetireBudgetItem>> FItems;
};

// One item prepared for one fill; its payment advances as the fill walks the periods.
class TRetireExpenseItem
{
public:
    TRetireExpenseItem(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory, const QString& aDescription,
                       TRetireBudgetDescrip aDescrip);

    void PrepareValues(const IRetireNeedsPerson* aClient, const IRetireNeedsPerson* aSpouse, TDateTime aPayoutStart,
                       int aYearsToRetire, double aPreRetireFactor, double aRetireFactor, const TRetireBudgetItem& aItem);
    // Must be asked in date order.
    Currency GetValue(TDateTime aDate, int aYear, TMonth aMonth);
    bool GetMonthHasPayout(TMonth aMonth) const { return FPayoutMonths[aMonth]; }

    int ID() const { return FId; }
    TRetireBudgetPriority Priority() const { return FPriority; }
    TRetireBudgetCategory Category() const { return FCategory; }
    TRetireBudgetDescrip Descrip() const { return FDescrip; }
    const QString& Description() const { return FDescription; }
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }

private:
    int FId;
    TRetireBudgetPriority FPriority;
    TRetireBudgetCategory FCategory;
    TRetireBudgetDescrip FDescrip;
    QString FDescription;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    int FPrevYear = 0;
    Currency FPayoutValue;
    std::array<bool, 12> FPayoutMonths{};
    double FEffectiveRetireCOLA = 1;
    bool FHasRetireCOLA = false;
    TDateTime FReductionDate = 0;
    double FReductionOnDeath = 1;
};

class TRetireIncomeBudgetModel : public TRetireNeedBase
{
public:
    TRetireIncomeBudgetModel(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged);

    static TRetireNeedsModelClass Class();
    TRetireNeedsModelClass ModelClass() const override { return Class(); }
    static bool UseIncomeNeedMethod(TRetireTaxMethod aTaxMethod, TRetireIncomeTaxNeutralMethod aMethod);
    static bool AllowLifeExpectBalance() { return false; }

    void AssignTo(TRetireNeedBase& aDest) const override;
    void UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds) override;

    TRetireBudgetItems& Items() { return FItems; }
    const TRetireBudgetItems& Items() const { return FItems; }

private:
    TRetireBudgetItems FItems;
};

// Budget data saved under an older budget structure: what each old item became.
struct TBudgetMappingChange
{
    int OldID;
    int NewID;
    QString NewDescrip;
};

class TBudgetMappingChanges
{
public:
    // NewDescrip "Item not founds" unless the new id is a budget expense.
    TBudgetMappingChange& Add(int aOldID, int aNewID, const QString& aNewDescrip);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBudgetMappingChange& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TBudgetMappingChange> FItems;
};
