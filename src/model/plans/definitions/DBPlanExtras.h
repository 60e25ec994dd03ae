#pragma once

// The rest of a defined-benefit plan: the cost-of-living adjustment, the
// plan's own wording of standard terms, the layout of its printed summary, a
// reduction prompt, facts about its scripts and its cash-balance account.

#include "foundation/model/PensionTypes.h"

#include <QString>

#include <array>
#include <vector>

class TDBPlan;

inline const QString STR_DB_PLAN_COLA_NOTE = QStringLiteral(
    "Each defined benefit plan has been pre-configured to calculate the COLA per the plan document. Overriding these "
    "settings may result in significantly different values and dramatically alter the savings required.");

class TCOLARequirement
{
public:
    double RetireYOS = 0;
    double AgeAtRetirement = 0;
    double RetireYears = 0;
    double AgeInRetirement = 0;
};

class TCOLARequirements
{
public:
    // Adds nothing (null) when every value is 0 or less.
    const TCOLARequirement* Add(double aAgeAtRetirement, double aAgeInRetirement, double aRetireYOS, double aRetireYears);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TCOLARequirement& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    bool QualifiesForCOLA(double aAgeAtRetirement, double aAgeInRetirement, double aRetireYOS, double aRetireYears) const;

private:
    std::vector<TCOLARequirement> FItems;
};

class TDBCOLA
{
public:
    explicit TDBCOLA(TDBPlan* aDBPlan) : FPlan(aDBPlan) {}
    void Assign(const TDBCOLA& aCOLA);
    QString Descrip() const;

    double Rate() const { return FRate; }
    void SetRate(double aValue);
    double CILPercent() const { return FCILPercent; }
    void SetCILPercent(double aValue);
    double MinPercent() const { return FMinPercent; }
    void SetMinPercent(double aValue);
    double MaxPercent() const { return FMaxPercent; }
    void SetMaxPercent(double aValue);
    double MaxTotalRetireCOLA() const { return FMaxTotalRetireCOLA; }
    void SetMaxTotalRetireCOLA(double aValue);
    double MaxAnnualBenefitForCOLA() const { return FMaxAnnualBenefitForCOLA; }
    void SetMaxAnnualBenefitForCOLA(double aValue);
    double MaxAnnualIncrease() const { return FMaxAnnualIncrease; }
    void SetMaxAnnualIncrease(double aValue);

    double EffectiveRate() const { return FEffectiveRate; }
    double EffectiveMaxPercent() const { return FEffectiveMaxPercent; }
    double EffectiveMaxTotalRetireCOLA() const { return FEffectiveMaxTotalRetireCOLA; }
    double EffectiveCILPercent() const { return FEffectiveCILPercent; }
    double EffectiveMinPercent() const { return FEffectiveMinPercent; }
    double MaxMonthlyBenefitForCOLA() const { return FMaxMonthlyBenefitForCOLA; }
    double MaxMonthlyIncrease() const { return FMaxMonthlyIncrease; }

    TCOLARequirements Requirements;
    int Method = 0;
    int Month = 0;
    bool Prorate = false;
    bool AllowOverride = false;
    bool HasMaxCOLAReduction = false;
    double MaxCOLAReduction = 0;
    bool ScriptHasCOLA = false;

private:
    TDBPlan* FPlan;
    double FMaxAnnualBenefitForCOLA = 0;
    double FMinPercent = 0;
    double FCILPercent = 0;
    double FRate = 0;
    double FMaxPercent = 0;
    double FMaxTotalRetireCOLA = 0;
    double FEffectiveMaxPercent = 0;
    double FEffectiveRate = 1;
    double FEffectiveMaxTotalRetireCOLA = 1;
    double FEffectiveCILPercent = 0;
    double FEffectiveMinPercent = 0;
    double FMaxMonthlyBenefitForCOLA = 0;
    double FMaxAnnualIncrease = 0;
    double FMaxMonthlyIncrease = 0;
};

class TDBTerm
{
public:
    QString NewTerm;
    QString NewAbbr;
    TDBPlanTerminology TermType = dbptPrimaryOption;
    QString DefaultName() const { return DBPlanTerminologyText[TermType]; }
    QString DefaultAbbr() const { return DBPlanTerminologyAbbreviation[TermType]; }
    bool HasAbbr() const { return !DefaultAbbr().isEmpty(); }
};

class TDBTerms
{
public:
    explicit TDBTerms(TDBPlan* aDBPlan) : FPlan(aDBPlan) {}
    void Add(TDBPlanTerminology aTermType, const QString& aTerm, const QString& aAbbr);
    void Assign(const TDBTerms& aTerms) { FItems = aTerms.FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBTerm* GetByType(TDBPlanTerminology aTermType) const;
    QString Term(TDBPlanTerminology aTermType) const;
    QString TermAbbr(TDBPlanTerminology aTermType) const;

private:
    TDBPlan* FPlan;
    std::vector<TDBTerm> FItems;
};

class TDBPrintItemCfg
{
public:
    int PrintOption = 0;
    QString CustomText;
};

class TDBPrintingCustomItem
{
public:
    int ID = 0;
    int ItemType = 0;
    QString Text;
    int Indent = 0;
};

class TDBPrintingCustomItems
{
public:
    TDBPrintingCustomItem& Add(int aItemType, int aIndent, const QString& aText);
    void Assign(const TDBPrintingCustomItems& aItems) { FItems = aItems.FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBPrintingCustomItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDBPrintingCustomItem* ByID(int aID) const;
    bool ItemExists(int aItemType, const QString& aText) const;

private:
    std::vector<TDBPrintingCustomItem> FItems;
};

class TDBPrintingCfg
{
public:
    void Assign(const TDBPrintingCfg& aCfg);
    std::array<TDBPrintItemCfg, TEnumTraits<TPensionReportItemType>::Count> Items;
    bool Active = false;
    TDBPrintingCustomItems CustomItems;
};

class TDBPlanReductionPrompt
{
public:
    bool Enabled() const { return FEnabled && !Text.isEmpty(); }
    void SetEnabled(bool aValue) { FEnabled = aValue; }
    QString Text;

private:
    bool FEnabled = false;
};

class TDBActScripted
{
public:
    explicit TDBActScripted(TDBPlan* aDBPlan) : FPlan(aDBPlan) {}
    void Initialize();
    void Assign(const TDBActScripted& aItem);

    bool HasRetireActBalance = false;
    bool ScriptSetsMonthsEarly = false;
    TEnumSet<TCustomPensionCalcTypes> MonthsEarlyKinds;

private:
    TDBPlan* FPlan;
};

class TDBPlanCashAct
{
public:
    QString Name;
    bool HasAccum = false;
    bool ShowRetireBalanceInReport = false;
    bool ShowLumpSumPayoutOptions = false;
};
