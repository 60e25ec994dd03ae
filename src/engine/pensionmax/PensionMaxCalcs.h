#pragma once

// Pension maximization: two options of a member's defined-benefit pension set
// against each other. Option 1 pays the member more and the survivor less;
// life insurance on the member, paid into a side fund or annuitized, makes up
// the survivor income option 1 gives up. The engine finds how much insurance
// that takes, layers it over term policies and compares every allowed second
// option.

#include "engine/pensionmax/PMaxTermPolicies.h"
#include "foundation/model/PensionMaxTypes.h"
#include "foundation/model/PensionTypes.h"
#include "model/tax/rmd/LifeExpectancy.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TAnnuityProduct;
class TDBAccount;
class TDBActBaseOption;
class TPensionMonthlyValuesList;
class TRetireCalcs;
class TRetirePerson;

// The insurance search found no amount: the bracket overran its limits.
ZARQ_DECLARE_EXCEPTION(EUnabeToResovlePensionMax, ERetirePlanException)

// The payout and interest rates the engine calculates with; pages read the
// same limits, so a rate shown is a rate used.
struct TPMaxRateLimits
{
    static constexpr double MinRate = 1;
    static constexpr double MaxRate = 20;
    static constexpr double MaxInterestRate = 12;
    static double Ceiling(TPM_ManualPayoutMethod aMethod)
    {
        return aMethod == pmmpmInterest ? MaxInterestRate : MaxRate;
    }
    static double Limit(TPM_ManualPayoutMethod aMethod, double aRate);
};

// The comparison figures of one option, free of the account, so the choice of
// allowed options reads the same everywhere.
struct TPMaxOptionValues
{
    Currency MonthlyValue;
    Currency SpouseValue;
    bool Visible = true;
};
// Indexes of the options allowed as option 1, and as option 2 beside the
// option at aOption1, in list order.
std::vector<int> PMaxAllowedOption1(const std::vector<TPMaxOptionValues>& aOptions);
std::vector<int> PMaxAllowedOption2s(const std::vector<TPMaxOptionValues>& aOptions, int aOption1);

using TPMaxDBPlanOptions = std::vector<TDBActBaseOption*>;

// The insurance needed for one pair of options.
class TPMaxInsuanceNeed
{
public:
    explicit TPMaxInsuanceNeed(Currency aWholeLifeIns = {}) : WholeLifeIns(aWholeLifeIns) {}
    void Assign(const TPMaxInsuanceNeed& aItem);
    // SpouseYears and SpouseAvgMonthly from SpouseMonths, BothYears from BothMonths.
    void UpdateAnnualValues();

    Currency TotalInsurance() const { return WholeLifeIns + TermPolicies.TotalIns(); }
    bool HasTermPolicies() const;
    Currency FinalSideFundBalance() const;
    double SpouseFinalAge() const;
    Currency InsForDate(TDateTime aDate) const { return WholeLifeIns + TermPolicies.InsForDate(aDate); }

    Currency WholeLifeIns;
    Currency WholeLifeForFuturePrincipal;
    TPMaxTermInsurancePolicies TermPolicies;
    TPMaxSpouseValuesList SpouseMonths;
    TPMaxSpouseValuesList SpouseYears;
    TPMaxSpouseValuesList SpouseAvgMonthly;
    TPMaxBothMonths BothMonths;
    TPMaxBothYears BothYears;
    Currency LifetimeCostOfOption;
    Currency MonthlyPreTaxAnnuity;
    Currency MonthlyAfterTaxAnnuityWithExclusion;
    Currency MonthlyAfterTaxAnnuityNoExclusion;
    double ExclusionRatio = 0;
    TDateTime ExclusionExpireDate = 0;
    QString ErrorMsg;
};

// Cash values and costs of an option's policy the adviser may enter for the report.
class TPMLifeInsValues
{
public:
    explicit TPMLifeInsValues(const QString& aOption2Name = {}) : Option2Name(aOption2Name) {}
    void Assign(const TPMLifeInsValues& aItem) { *this = aItem; }

    QString Option2Name;
    bool PrintLifeInsuranceValuesInReport = false;
    Currency LifeInsCashValueRetirePlus10;
    Currency LifeInsCashValueAtLifeExpect;
    Currency LifeInsPreReitreMonthlyCost;
    Currency LifeInsRetireCashValue;
    Currency LifeInsRetireMonthlyCost;
    Currency LifeInsLifeExpectCost;
    Currency LifeInsCurrLifeIns;
    double LifeInsYearsToPayAtRetire = 0;
};

// The result for one second option.
class TPMaxLifeInsOption
{
public:
    Currency AnnualCost() const { return MonthlyCost * 12; }
    bool HasError() const { return !ErrorMsg.isEmpty(); }
    // Option 2's survivor income in the second spouse month.
    Currency InitialInvestmentMonthlyIncome() const;

    TClientSpouse ClientSpouse = csClient;
    QString Option2Name;
    QString ShortName;
    bool Popup = false;
    Currency SecondaryIncomeBoth;
    Currency SpouseIncome;
    Currency MonthlyCost;
    Currency SpouseIncomeCost;
    Currency LifetimeCost;
    double SpousePercent = 0;
    double PercentOfPrimary = 0;
    Currency DollarReduction;
    TPMaxInsuanceNeed InsNeeded;
    TPMLifeInsValues InsValues;
    QString ErrorMsg;
};

class TPMaxLifeInsOptions
{
public:
    int Count() const { return int(FItems.size()); }
    TPMaxLifeInsOption& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TPMaxLifeInsOption& Add(TClientSpouse aCS, const QString& aOption2Name, const QString& aShortName, bool aPopup,
                            Currency aBothIncome, Currency aSpouseIncome, Currency aMonthlyCost,
                            Currency aSpouseIncomeCost, Currency aDollarReduction, double aSpousePercent,
                            double aPercentOfPrimary, const TPMaxInsuanceNeed* aInsNeeded, const QString& aErrorMsg);
    void Clear();
    TPMaxLifeInsOption* GetByOptionName(const QString& aOptionName) const;
    bool SetSelectedOption(const QString& aName);
    void SetSelectedOption(TPMaxLifeInsOption* aOption) { FSelectedOption = aOption; }
    TPMaxLifeInsOption* SelectedOption() const { return FSelectedOption; }
    int MaxTermPolicies() const;

private:
    std::vector<std::unique_ptr<TPMaxLifeInsOption>> FItems;
    TPMaxLifeInsOption* FSelectedOption = nullptr;
};

// One row of the insurance needed should the member die that year.
class TPMaxInsNeedYear
{
public:
    TPMaxInsNeedYear(int aYear, TDateTime aDate, double aClientAge, double aSpouseAge, Currency aInsInPlace,
                     const TPMaxInsuanceNeed* aInsNeed, const QString& aErrorMsg);
    bool HasError() const { return !ErrorMsg.isEmpty(); }

    int Year = 0;
    TDateTime Date = 0;
    double ClientAge = 0;
    double SpouseAge = 0;
    TPMaxInsuanceNeed InsNeed;
    Currency InsInPlace;
    QString ErrorMsg;
};

class TPMaxInsNeedYears
{
public:
    int Count() const { return int(FItems.size()); }
    TPMaxInsNeedYear& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TPMaxInsNeedYear& Add(int aYear, TDateTime aDate, double aClientAge, double aSpouseAge, Currency aInsInPlace,
                          const TPMaxInsuanceNeed* aInsNeed, const QString& aErrorMsg);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPMaxInsNeedYear>> FItems;
};

// The settings and state of one member.
class TDBPensionMax
{
public:
    explicit TDBPensionMax(TRetireCalcs* aRetireCalcs);
    ~TDBPensionMax();
    TDBPensionMax(const TDBPensionMax&) = delete;
    TDBPensionMax& operator=(const TDBPensionMax&) = delete;

    void BeginUpdate() { ++FLoading; }
    void EndUpdate();

    Currency SideFundFinalBalance() const { return FSideFundGoal; }
    void SetSideFundFinalBalance(Currency aValue);
    double SideFundRate() const { return FSideFundRate; }
    void SetSideFundRate(double aValue);
    double ManualPayoutRate() const { return FManualPayoutRate; }
    void SetManualPayoutRate(double aValue);
    TPM_ManualPayoutMethod ManualPayoutMethod() const { return FManualPayoutMethod; }
    void SetManualPayoutMethod(TPM_ManualPayoutMethod aValue);
    double TaxBracket() const { return FTaxRate; }
    void SetTaxBracket(double aValue);
    TLifeExpectMethod SpousesLifeExpectMethod() const { return FSpousesLifeExpectMethod; }
    void SetSpousesLifeExpectMethod(TLifeExpectMethod aValue);
    Currency SpousesLifeExpectValue() const { return FSpousesLifeExpectValue; }
    void SetSpousesLifeExpectValue(Currency aValue);
    bool UsesLocalSpouseLifeExpectValues() const { return FUsesLocalSpouseLifeExpectValues; }
    void SetUsesLocalSpouseLifeExpectValues(bool aValue);
    int AnnuityProductID() const { return FAnnuityProductID; }
    void SetAnnuityProductID(int aValue);
    TGender SpousesGender() const { return FSpousesGender; }
    void SetSpousesGender(TGender aValue);
    TClientSpouse ClientSpouse() const { return FClientSpouse; }
    void SetClientSpouse(TClientSpouse aValue) { FClientSpouse = aValue; }
    TPMTermPoliciesStart TermPoliciesStart() const { return FTermPoliciesStart; }
    void SetTermPoliciesStart(TPMTermPoliciesStart aValue) { FTermPoliciesStart = aValue; }
    const QString& WholeLifePolicyName() const { return FWholeLifePolicyName; }
    void SetWholeLifePolicyName(const QString& aValue) { FWholeLifePolicyName = aValue; }
    TPenMaxTermPolicies& TermPolicies() { return FTermPolicies; }

    // Derived values, refreshed first when stale.
    TPM_PayoutMethod PayoutMethod();
    bool AnnutizeAct();
    TAnnuityProduct* AnnuityProduct();
    double ProductPayoutRate() const { return FProductPayoutRate; }
    double EffectiveTaxRate();
    // The side fund's growth for a month of aDays days.
    double MonthlyRate(int aDays, bool aLeapYear);
    const QString& ErrorMsg() { RefreshIfDirty(); return FErrorMsg; }
    bool HasError() { return !ErrorMsg().isEmpty(); }

    TRetireCalcs* RetireCalcs() const { return FRetireCalcs; }
    TRetirePerson* Member() const;
    // Null without a defined-benefit plan or past the analysis's persons.
    TDBAccount* DBAct() const;
    bool UseTermPolicies() const { return FTermPolicies.ActivePolicyCount() > 0; }
    TDateTime SpouseLifeExpectEndDate();

    void AnnuityProductsChanged();
    void GetAllowedOption1(TPMaxDBPlanOptions& aOptions) const;
    void GetAllowedOption2s(TDBActBaseOption* aOption1, TPMaxDBPlanOptions& aAllowOption2s) const;
    bool GetAllowedAsOption2(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2) const;
    TDBActBaseOption* GetDefaultOption2(TDBActBaseOption* aOption1) const;
    bool GetCanCalculate(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2) const;
    QString CheckAnnuityProduct();

    // The caller owns aInsurance (null when the product check fails).
    void LifeInsuranceNeeded(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2,
                             std::unique_ptr<TPMaxInsuanceNeed>& aInsurance, QString& aErrorMsg);
    void RunComparison(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2, TPMaxLifeInsOptions& aOptions);
    void InsuranceByYear(TDBActBaseOption* aOption1, TDBActBaseOption* aOption2, TPMaxInsNeedYears& aYears);

    // The search and its projection, over a spouse month list.
    void UpdateTermPolicyEndDates();
    Currency GetInsForPeriod(TPMaxSpouseValuesList& aMonths, bool aAnnuitize, int aStartIdx, Currency aSubtract,
                             Currency aTarget, QString& aErrorMsg);
    // Fills aResult for the months in aResult.SpouseMonths; the names go into
    // the message of a search that finds no amount.
    QString GetLifeInsNeeded(TPMaxInsuanceNeed& aResult, const QString& aOption1Name, const QString& aOption2Name);
    Currency ProjectSideFund(bool aFinal, TPMaxSpouseValuesList& aMonths, Currency aStartBalance, Currency aTarget,
                             int aStartIdx);
    // Each month's growth rate by its length and year.
    void SetMonthRates(TPMaxSpouseValuesList& aMonths);
    // Widening of the bracket stops here, far inside the money type's range.
    static constexpr double MaxInsuranceSearched = 100000000000.0;
    int InsuranceStartMonthIdx() const { return FInsuranceStartMonthIdx; }
    void SetInsuranceStartMonthIdx(int aValue) { FInsuranceStartMonthIdx = aValue; }

    // The annuity bought in the last calculation.
    Currency MonthlyPreTaxAnnuity() const { return FMonthlyPreTaxAnnuity2; }
    Currency MonthlyAfterTaxAnnuityWithExclusion() const { return FMonthlyAfterTaxAnnuityWithExclusion; }
    Currency MonthlyAfterTaxAnnuityNoExclusion() const { return FMonthlyAfterTaxAnnuityNoExclusion; }
    double ExclusionRatio() const { return FExclusionRatio; }
    TDateTime ExclusionExpireDate() const { return FExclusionExpireDate; }

private:
    void SetDirty();
    void RefreshIfDirty();
    void RefreshDerivedValues();
    void ClearAnnuitySummary();
    void TakeAnnuitySummary(const TPMaxSpouseAnnuitizeEvent& aEvent);
    Currency Tax(Currency aAmount) const;
    void InitializeYears(TPMaxInsuanceNeed& aResult, TDBActBaseOption& aOption1, TDBActBaseOption& aOption2);
    std::vector<TPMaxOptionValues> OptionValues() const;
    int IndexOfOption(TDBActBaseOption* aOption) const;

    int FLoading = 0;
    bool FDirty = false;
    TRetireCalcs* FRetireCalcs;
    Currency FSideFundGoal;
    double FSideFundRate = 0;
    double FManualPayoutRate = 0;
    TLifeExpectMethod FSpousesLifeExpectMethod = lemIRSTables;
    Currency FSpousesLifeExpectValue;
    // [days - 28][leap year]
    std::array<std::array<double, 2>, 4> FMonthlyRates{};
    double FProductPayoutRate = 0;
    double FEffectiveAnnuityRate = 0;
    double FTaxRate = 0;
    double FEffectiveTaxRate = 0;
    TPM_ManualPayoutMethod FManualPayoutMethod = pmmpmAnnuitizePercentPerYear;
    TPenMaxTermPolicies FTermPolicies;
    int FInsuranceStartMonthIdx = 0;
    QString FWholeLifePolicyName;
    TPMTermPoliciesStart FTermPoliciesStart = pmtpsToday;
    TClientSpouse FClientSpouse = csClient;
    int FAnnuityProductID = 0;
    TAnnuityProduct* FAnnuityProduct = nullptr;
    TGender FSpousesGender = geMale;
    bool FUseAnnuityProduct = false;
    bool FAnnuitizeAct = false;
    Currency FMonthlyPreTaxAnnuity2;
    Currency FMonthlyAfterTaxAnnuityWithExclusion;
    Currency FMonthlyAfterTaxAnnuityNoExclusion;
    double FExclusionRatio = 0;
    TDateTime FExclusionExpireDate = 0;
    std::unique_ptr<TPensionMonthlyValuesList> FBothOption1Incomes;
    std::unique_ptr<TPensionMonthlyValuesList> FBothOption2Incomes;
    std::unique_ptr<TPensionMonthlyValuesList> FSpouseOption1Incomes;
    std::unique_ptr<TPensionMonthlyValuesList> FSpouseOption2Incomes;
    TPM_PayoutMethod FPayoutMethod = pmpmAnnuitizePercentPerYear;
    std::unique_ptr<TLifeExpectancyValues> FLifeTables;
    QString FErrorMsg;
    bool FUsesLocalSpouseLifeExpectValues = false;
    // The last search's bracket closed without meeting the target.
    bool FSearchUnresolved = false;
    // The table by year keeps the income lists from row to row.
    bool FKeepIncomeLists = false;
};

// One member of the analysis.
class TPMaxPerson
{
public:
    TPMaxPerson(TClientSpouse aCS, TRetireCalcs* aRetireCalcs);

    TClientSpouse CS() const { return FCS; }
    TDBActBaseOption* Option1() const { return FOption1; }
    void SetOption1(TDBActBaseOption* aValue) { FOption1 = aValue; }
    TDBActBaseOption* Option2() const { return FOption2; }
    void SetOption2(TDBActBaseOption* aValue) { FOption2 = aValue; }
    TRetirePerson* RetirePerson() const;
    TRetireCalcs* RetireCalcs() const { return FRetireCalcs1; }
    TDBPensionMax& PensionMax() { return *FPensionMax; }
    TPMaxInsNeedYears& InsNeededByYear() { return FInsNeededByYear; }
    TPMaxLifeInsOptions& Options() { return FOptions; }

    bool HasTermPolicies() { return FPensionMax->TermPolicies().Count() > 0; }
    bool OptionsValid() const;
    bool CanPrint() const;
    bool UsesSideFund();

    void PrepareCalcs();
    void UpdateCalcs(bool aResetInsValues);
    bool CanCalculate(QString& aErrorMsg);
    void ClearResults();

private:
    bool InOptions(TDBActBaseOption* aOption) const;

    TRetireCalcs* FRetireCalcs1;
    std::unique_ptr<TDBPensionMax> FPensionMax;
    TPMaxInsNeedYears FInsNeededByYear;
    TPMaxLifeInsOptions FOptions;
    TClientSpouse FCS;
    TDBActBaseOption* FOption1 = nullptr;
    TDBActBaseOption* FOption2 = nullptr;
};

// The calculation root of one host.
class TPensionMaxCalcs
{
public:
    // Without an analysis it builds and owns one whose persons may carry the
    // typed-in plan -200.
    explicit TPensionMaxCalcs(TRetireCalcs* aRetireCalcs);
    ~TPensionMaxCalcs();
    TPensionMaxCalcs(const TPensionMaxCalcs&) = delete;
    TPensionMaxCalcs& operator=(const TPensionMaxCalcs&) = delete;

    TRetireCalcs& RetireCalcs() const { return *FRetireCalcs; }
    TPMaxPerson& GetPerson(TClientSpouse aCS) const { return *FPersons[aCS == csSpouse ? 1 : 0]; }
    void AnnuityProductsChanged();

private:
    std::unique_ptr<TRetireCalcs> FOwnedCalcs;
    TRetireCalcs* FRetireCalcs;
    std::array<std::unique_ptr<TPMaxPerson>, 2> FPersons;
};

// The plan id of the options typed into the calculator.
inline constexpr int PMaxEnteredPlanID = -200;
