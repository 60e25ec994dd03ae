#pragma once

// The income need as monthly dollar amounts in today's money: one for a
// single client, three for a couple (first retired, both retired, survivor),
// grown by inflation before and during retirement and changed at dated
// income-level changes. As the model of the tax-wise method it also keeps
// that method's tax settings: the federal and state tables, deductions, the
// capital-gains rate, the marginal bracket and the tax factor.

#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include <array>
#include <span>
#include <functional>

class TTaxBracketTiers;
class TTaxTableTiers;

// Where the user's own tax tables come from (the tax-table settings); the
// program installs it at start-up. Without one no custom table is found.
using TRetireCustomTaxModelsFunction = std::function<const TCustomTaxTableModels*(TTaxTableType)>;
void SetRetireCustomTaxModels(TRetireCustomTaxModelsFunction aFunction);
const TCustomTaxTableModels* RetireCustomTaxModels(TTaxTableType aType);

class TRetireIncomeLevelChange
{
public:
    TRetireIncomeLevelChange(TRetireIncomeChangeEvent aEventType, double aChangeValue,
                             TRetireIncomeChangeMethod aChangeMethod, double aEventValue)
        : ChangeValue(aChangeValue), EventType(aEventType), EventValue(aEventValue), ChangeMethod(aChangeMethod) {}
    void Assign(const TRetireIncomeLevelChange& aSource) { *this = aSource; }
    // "At age 70 income increases by 10%".
    QString Description() const;

    double ChangeValue;
    TDateTime EventDate = 0;
    TRetireIncomeChangeEvent EventType;
    double EventValue;
    TRetireIncomeChangeMethod ChangeMethod;
};

class TRetireIncomeLevelChanges
{
public:
    TRetireIncomeLevelChange& Add(TRetireIncomeChangeEvent aEventType, TRetireIncomeChangeMethod aChangeMethod,
                                  double aChangeValue, double aEventValue);
    void Assign(const TRetireIncomeLevelChanges& aSource);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    // Dates from the person's birth and retirement, then sorted.
    void Calculate(const IRetireNeedsPerson& aPerson);
    // By day, percent changes before dollar changes on the same day.
    void Sort();
    bool Sorted() const;
    // The changes dated aStart..aEnd, in list order; true when the list has any change at all.
    bool GetChangeBetweenDates(std::vector<const TRetireIncomeLevelChange*>& aResult, TDateTime aStart,
                               TDateTime aEnd) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireIncomeLevelChange& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TRetireIncomeLevelChange>> FItems;
};

class TRetireIncomeDollarModel : public TRetireNeedBase
{
public:
    TRetireIncomeDollarModel(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged);

    static TRetireNeedsModelClass Class();
    TRetireNeedsModelClass ModelClass() const override { return Class(); }
    static bool UseIncomeNeedMethod(TRetireTaxMethod aTaxMethod, TRetireIncomeTaxNeutralMethod aMethod);

    void AssignTo(TRetireNeedBase& aDest) const override;
    void UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds) override;
    // Scales the incomes to whole dollars; the level changes stay.
    void ChangeIncomeLevel(double aPercent) override;

    Currency GetIncomeByTimePeriod(TIncomeTimePeriods aPeriod) const;
    static double ClassGetTaxFactorPercent(TRetireTaxFactorRate aRate) { return RetireTaxFactor(aRate); }
    double TaxFactorRatePercent() const { return RetireTaxFactor(FTaxFactorRate); }
    double TaxFactorRatePercentInverse() const { return FBracketFactorInverse[FTaxFactorRate]; }
    // The federal and state brackets of calendar year aYear combined, their
    // bounds inflated by aCOLA percent a year from each table's own year.
    void GetEffectiveTaxBrackets(int aYear, TTaxTableTiers& aTiers, double aCOLA) const;
    int EffectiveBracketCount() const;
    Currency CalcIncomeAfterCapGainsTax(TTaxBracketTiers& aTiers, double aMarginalRate, Currency aIncome) const;

    Currency ClientIncome() const { return FClientIncome; }
    void SetClientIncome(Currency aValue);
    Currency FirstRetireIncome() const { return FFirstRetireIncome; }
    void SetFirstRetireIncome(Currency aValue);
    Currency BothRetiredIncome() const { return FBothRetiredIncome; }
    void SetBothRetiredIncome(Currency aValue);
    Currency SurvivorIncome() const { return FSurvivorIncome; }
    void SetSurvivorIncome(Currency aValue);
    TRetireIncomeLevelChanges& IncomeLevelChanges() { return FIncomeLevelChanges; }
    const TRetireIncomeLevelChanges& IncomeLevelChanges() const { return FIncomeLevelChanges; }

    Currency FedDeduct() const { return FFedDeduct; }
    void SetFedDeduct(Currency aValue);
    TFederalTaxMethod FedTaxMethod() const { return FFedTaxMethod; }
    void SetFedTaxMethod(TFederalTaxMethod aValue);
    int FedTaxModelID() const { return FFedTaxModelID; }
    void SetFedTaxModelID(int aValue);
    QString FedTaxModelName;
    double CapitalGainsRate() const { return FCapitalGainsRate; }
    void SetCapitalGainsRate(double aValue);
    double EffectiveCapitalGainsRate() const { return FEffectiveCapitalGainsRate; }
    Currency StateDeduct() const { return FStateDeduct; }
    void SetStateDeduct(Currency aValue);
    TStateTaxMethod StateTaxMethod() const { return FStateTaxMethod; }
    void SetStateTaxMethod(TStateTaxMethod aValue);
    int StateTaxModelID() const { return FStateTaxModelID; }
    void SetStateTaxModelID(int aValue);
    QString StateTaxModelName;
    double StateTaxPercent() const { return FStateTaxPercent; }
    void SetStateTaxPercent(double aValue);
    double MarginalTaxBracket() const { return FMarginalTaxBracket; }
    void SetMarginalTaxBracket(double aValue);
    TRetireTaxFactorRate TaxFactorRate() const { return FTaxFactorRate; }
    void SetTaxFactorRate(TRetireTaxFactorRate aValue);
    int TaxFactorYear() const { return FTaxFactorYear; }
    void SetTaxFactorYear(int aValue);
    bool AdjustDistThresholdWithFactor() const { return FAdjustDistThresholdWithFactor; }
    void SetAdjustDistThresholdWithFactor(bool aValue);

private:
    void CopyFrom(const TRetireIncomeDollarModel& aSource);
    void UpdateEffectiveCapitalGainsRate();

    Currency FClientIncome;
    Currency FBothRetiredIncome;
    Currency FFirstRetireIncome;
    Currency FSurvivorIncome;
    TRetireIncomeLevelChanges FIncomeLevelChanges;
    Currency FFedDeduct;
    TFederalTaxMethod FFedTaxMethod = ftmInternalModel;
    int FFedTaxModelID = 0;
    double FCapitalGainsRate = 0;
    double FEffectiveCapitalGainsRate = 0;
    Currency FStateDeduct;
    TStateTaxMethod FStateTaxMethod = stmNone;
    int FStateTaxModelID = 0;
    double FStateTaxPercent = 0;
    double FMarginalTaxBracket = 0;
    TRetireTaxFactorRate FTaxFactorRate = rtfr100;
    int FTaxFactorYear = 1;
    bool FAdjustDistThresholdWithFactor = true;
    std::array<double, TEnumTraits<TRetireTaxFactorRate>::Count> FBracketFactorInverse{};
    // UpdateDataAndIncomes' scratch lists: the running needs and a month's level changes.
    std::vector<Currency> FRunning;
    std::vector<const TRetireIncomeLevelChange*> FChanges;

    // The needs the last walk wrote, from these amounts, for periods of these
    // years and income statuses: what a walk of the same writes again, the
    // yearly roundings left out. Level changes read the periods' dates, so a
    // walk with any is not kept.
    struct TKeptNeeds
    {
        bool Valid = false;
        bool HasSpouse = false;
        long double Growth = 0;
        double RetireCOLA = 0;
        std::array<Currency, 4> Incomes{};
        // The kept fill the needs were figured over (0: none): periods of
        // the same fill have the same years and statuses, asked no more.
        std::uint64_t FillSerial = 0;
        std::vector<int> Years;
        std::vector<TIncomeTimePeriods> Statuses;
        std::vector<Currency> Needs;
    };
    // Writes the kept needs into aPeriods when their years and statuses are
    // the kept ones; false at the first that is not.
    bool WriteKeptNeeds(std::span<const std::unique_ptr<TRetireIncomeNeed>> aPeriods) const;
    TKeptNeeds FKeptNeeds;
};
