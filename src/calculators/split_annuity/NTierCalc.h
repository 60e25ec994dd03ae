#pragma once

// The split annuity: one principal split into consecutive allocations
// ("tiers"), each an accumulation phase followed by a distribution phase; the
// last (final) allocation grows while the others pay. The model chains the
// tiers, runs the solver of the chosen mode, builds the year rows and keeps
// its inputs in the calculator's per-client data text.

#include "calculators/split_annuity/AnnuityPhase.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <vector>

class TMemIniFile;

enum class TNTierAnnuityStartTime { ntastImmedately, ntastFutureAge };
enum class TNTierPayoutMethod { ntpmAnnuityRate, ntpmInterestRate };
enum class TNTierSolveFor {
    ntsfIncome,
    ntsfDefinedEndingBalance,
    ntsfGLIR,
    ntsfFinalTierInitialDeclaredIncome,
    ntsfFinalTierAllDeclaredIncome,
    ntsfCurrentPrincipalDelareInitialIncome,
    ntsfCurrentPrincipalDelareAllIncome
};
enum class TNTierInflationMethod { ntimSingle, ntimPerTier };
enum class TNTierPrincipalType { ntptNonQualified, ntptQualified };
enum class TNTierFirstTierAnnuityType { ntftatImmediate, ntftatDeferred };
enum class TNTierAccumAnnuityType { ntaatFixed, ntaatIndexed, ntaatVariable };
enum class TNTierDistAnnuityType { ntdatFixed, ntdatCD };
enum class TNTierFinalTierBalanceGoal { ntftbgReturnOfPrincipal, ntftbgStatedValue };

using TNTierAccumAnnuityTypeSet = std::set<TNTierAccumAnnuityType>;

// Display names, indexed by the enumerations' ordinals.
namespace NTierNames {
extern const QStringList AnnuityStartTime;
extern const QStringList PayoutMethod;
extern const QStringList SolveFor;
extern const QStringList PrincipalType;
extern const QStringList FirstTierAnnuityType;
extern const QStringList AccumAnnuityType;
extern const QStringList DistAnnuityType;
extern const QStringList DistAnnuityLongName;
extern const QStringList FinalTierBalanceGoal;
extern const QStringList SurrenderFeeMethod;
extern const QStringList ReportVariants;
bool DistAnnuityIsImmediate(TNTierDistAnnuityType aType);
} // namespace NTierNames

inline const QString NTierMoneyFormat = QStringLiteral("%.0m");
// Money texts of the split annuity, in dollars whatever the machine's currency
// sign: Format with the locale's separators and "$".
QString NTierFormat(const QString& aFormat, const QVariantList& aArgs);
// NTierMoneyFormat: whole dollars.
QString NTierMoney0(double aValue);
// Dollars, the cents left out when there are none.
QString NTierTrimmedDollar(double aValue);

class TTierConfig
{
public:
    bool UseCustomTierNames = false;
};

// One yearly (or monthly) row of a tier or of the whole case.
class TNTierTierYear
{
public:
    TNTierTierYear() = default;
    explicit TNTierTierYear(int aYearNu) : FYearNu(aYearNu) {}

    int YearNu() const { return FYearNu; }
    double Balance() const { return FBalance; }
    double CashValue() const { return FCashValue; }
    double PreTaxIncome() const { return FPreTaxIncome; }
    double AfterTaxIncome() const { return FAfterTaxIncome; }
    double AccumAfterTaxIncome() const { return FAccumAfterTaxIncome; }
    double Fee() const { return FFee; }
    double SurrenderCharge() const;

    int FYearNu = 0;
    double FAccumAfterTaxIncome = 0;
    double FAfterTaxIncome = 0;
    double FBalance = 0;
    double FCashValue = 0;
    double FPreTaxIncome = 0;
    double FFee = 0;
};

class TTier;

class TNTierTierYears
{
public:
    TNTierTierYear& Add();
    TNTierTierYear& Add(int aYearNu);
    TNTierTierYear& Add(int aYearNu, double aBalance, double aCashValue, double aPreTaxIncome, double aAfterTaxIncome,
                        double aAccumAfterTaxIncome);
    void AddTierYears(TTier& aTier);
    // The row numbered aYear, searched from aStartIdx; null when none.
    TNTierTierYear* GetYear(int aStartIdx, int aYear);
    void UpdateAccumAfterTaxBalance();
    bool HasIncome() const;
    bool HasBalance() const;
    bool HasFee() const;
    bool HasCashValue() const;
    bool HasSurrenderCharge() const { return HasCashValue(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    void Clear() { FItems.clear(); }
    TNTierTierYear& operator[](int aIndex);
    const TNTierTierYear& operator[](int aIndex) const;

private:
    std::vector<std::unique_ptr<TNTierTierYear>> FItems;
};

class TTier
{
public:
    explicit TTier(TTierConfig* aConfig);
    TTier(const TTier&) = delete;
    TTier& operator=(const TTier&) = delete;

    int TierIndex() const { return FTierIndex; }
    bool IsLastTier() const { return FIsLastTier; }
    TAnnuity& Accum() { return *FAccum; }
    TAnnuity& Dist() { return *FDist; }
    TNTierTierYears& TierYears();
    TNTierTierYears& TierMonths();

    int AccumYears() const { return FAccum->Years(); }
    void SetAccumYears(int aYears) { FAccum->SetYears(aYears); }
    int DistYears() const { return FDist->Years(); }
    void SetDistYears(int aYears);
    const TRate& AccumROR() const { return FAccum->Rate(); }
    void SetAccumROR(const TRate& aRate) { FAccum->SetRate(aRate); }
    const TRate& PayoutROR() const { return FDist->Rate(); }
    void SetPayoutROR(const TRate& aRate) { FDist->SetRate(aRate); }
    Currency RequiredIncome() const;
    void SetRequiredIncome(double aDollars) { FRequiredIncome = aDollars; }
    void SetCompounding(bool aValue);
    double GLIRPayout() const { return FGLIRPayout; }
    void SetGLIRPayout(double aRate) { FGLIRPayout = aRate; }
    TNTierPrincipalType PrincipalType() const { return FPrincipalType; }
    void SetPrincipalType(TNTierPrincipalType aType) { FPrincipalType = aType; }

    // The deposit taken from the principal, before the premium bonus.
    Currency StartPrincipal();
    void SetStartPrincipal(Currency aDeposit);
    Currency EndPrincipal();
    void SetEndPrincipal(Currency aValue);
    Currency FuturePrincipal();
    int StartYear() const { return FStartYear; }
    void SetStartYear(int aYear) { FStartYear = aYear; }
    int EndYear() const { return FStartYear + DistYears(); }
    int Years() const { return AccumYears() + DistYears(); }

    double AccumFeeDollar() const { return FAccumFeeDollar; }
    void SetAccumFeeDollar(double aValue);
    double AccumFeePercent() const { return FAccumFeePercent; }
    void SetAccumFeePercent(double aValue);
    double PayoutFeeDollar() const { return FPayoutFeeDollar; }
    void SetPayoutFeeDollar(double aValue);
    double PayoutFeePercent() const { return FPayoutFeePercent; }
    void SetPayoutFeePercent(double aValue);
    TNTierSurrender& AccumSurrender() { return FAccumSurrender; }
    const TNTierSurrender& AccumSurrender() const { return FAccumSurrender; }
    TNTierAccumAnnuityType AccumAnnuityType() const { return FAccumAnnuityType; }
    void SetAccumAnnuityType(TNTierAccumAnnuityType aType) { FAccumAnnuityType = aType; }
    TNTierDistAnnuityType PayoutAnnuityType() const { return FPayoutAnnuityType; }
    void SetPayoutAnnuityType(TNTierDistAnnuityType aType) { FPayoutAnnuityType = aType; }
    TNTierPayoutMethod PayoutMethod() const { return FPayoutMethod; }
    void SetPayoutMethod(TNTierPayoutMethod aMethod);
    double AnnuityRate() const { return FAnnuityRate; }
    void SetAnnuityRate(double aRate);
    double PayoutPremiumBonus() const { return FPayoutPremiumBonus; }
    void SetPayoutPremiumBonus(double aValue) { FPayoutPremiumBonus = aValue; }
    Currency PremiumBonus();
    Currency PayoutDollar();
    Currency TotalPayoutDollar();
    double Inflation() const { return FInflation; }
    void SetInflation(double aValue) { FInflation = aValue; }
    QString TierName() const;
    void SetTierName(const QString& aName) { FTierName = aName; }
    QString TypedName() const { return FTierName; }
    double TaxRate() const { return FTaxRate; }
    void SetTaxRate(double aValue) { FTaxRate = aValue; }
    Currency MonthlyPreTaxIncome() { return PayoutDollar(); }
    Currency MonthlyAfterTaxIncome();
    Currency AnnualPreTaxIncome();
    Currency AnnualAfterTaxIncome();
    double ExclusionRatio();

    void SetIndex(int aIndex, bool aIsLast);
    void Prepare();
    void RecalcTierYears();
    QString GetDescrip(bool aLastTier);

private:
    void BuildRows(TNTierTierYears& aRows, bool aMonthly);

    TTierConfig* FConfig;
    std::unique_ptr<TAnnuity> FAccum;
    std::unique_ptr<TAnnuity> FDist;
    double FInflation = 0.03;
    QString FTierName;
    double FAccumFeeDollar = 0;
    double FAccumFeePercent = 0;
    double FPayoutPremiumBonus = 0;
    TNTierDistAnnuityType FPayoutAnnuityType = TNTierDistAnnuityType::ntdatFixed;
    double FAnnuityRate = 6;
    double FPayoutFeePercent = 0;
    double FPayoutFeeDollar = 0;
    TNTierAccumAnnuityType FAccumAnnuityType = TNTierAccumAnnuityType::ntaatFixed;
    int FStartYear = 0;
    TNTierTierYears FTierYears;
    double FTaxRate = 0;
    TNTierPrincipalType FPrincipalType = TNTierPrincipalType::ntptNonQualified;
    double FRequiredIncome = 0;
    TNTierPayoutMethod FPayoutMethod = TNTierPayoutMethod::ntpmInterestRate;
    int FTierIndex = 0;
    bool FIsLastTier = false;
    double FGLIRPayout = 0;
    TNTierTierYears FTierMonths;
    TNTierSurrender FAccumSurrender;
};

class TNTierCalcClass;

// The accumulation rates of the variable tiers, held while they show at 0%.
class TNTierHoldTierRORs
{
public:
    void AssignZeroRates(TNTierCalcClass& aCalcs);
    void ResetRORs(TNTierCalcClass& aCalcs);

private:
    struct THold
    {
        TTier* Tier;
        double AccumROR;
    };
    std::vector<THold> FItems;
};

class TNTierCalcClass
{
public:
    TNTierCalcClass();
    ~TNTierCalcClass();
    TNTierCalcClass(const TNTierCalcClass&) = delete;
    TNTierCalcClass& operator=(const TNTierCalcClass&) = delete;

    TTierConfig& TierConfig() { return FTierConfig; }
    int TierCount() const { return static_cast<int>(FTiers.size()); }
    void SetTierCount(int aCount);
    TTier& Tier(int aIndex);
    TTier& FinalTier();
    TNTierTierYears& Years() { return FYears; }

    TNTierAnnuityStartTime StartMethod() const { return FStartMethod; }
    void SetStartMethod(TNTierAnnuityStartTime aMethod);
    int StartDeferredMonths() const { return FStartDeferredMonths; }
    double InitialPrincipal() const { return FInitialPrincipal; }
    void SetInitialPrincipal(double aValue);
    double PreDistROR() const { return FPreDistROR; }
    void SetPreDistROR(double aValue);
    double FinalPrincipal() const { return FFinalPrincipal; }
    void SetFinalPrincipal(double aValue);
    double FinalTierEndingBalance() const { return FFinalPrincipal; }
    void SetFinalTierEndingBalance(double aValue) { SetFinalPrincipal(aValue); }
    TNTierFinalTierBalanceGoal FinalTierBalanceGoal() const { return FFinalTierBalanceGoal; }
    void SetFinalTierBalanceGoal(TNTierFinalTierBalanceGoal aGoal) { FFinalTierBalanceGoal = aGoal; }
    double FuturePrincipal() const { return FFuturePrincipal; }
    double DistStartPrincipal() const { return FFuturePrincipal; }
    double Inflation() const { return FInflation; }
    void SetInflation(double aValue);
    TNTierSolveFor SolveFor() const { return FSolveFor; }
    void SetSolveFor(TNTierSolveFor aSolveFor);
    TNTierPrincipalType PrincipalType() const { return FPrincipalType; }
    void SetPrincipalType(TNTierPrincipalType aType) { FPrincipalType = aType; }
    Currency InitialIncome() const { return FInitialIncome; }
    void SetInitialIncome(Currency aValue);
    bool AllowTierPremiums() const { return FAllowTierPremiums; }
    void SetAllowTierPremiums(bool aValue) { FAllowTierPremiums = aValue; }
    double TaxRate() const { return FTaxRate; }
    void SetTaxRate(double aValue);
    TNTierInflationMethod InflationMethod() const { return FInflationMethod; }
    void SetInflationMethod(TNTierInflationMethod aMethod) { FInflationMethod = aMethod; }
    TNTierPayoutMethod PayoutMethod() const { return FPayoutMethod; }
    void SetPayoutMethod(TNTierPayoutMethod aMethod);
    double CurrentAge() const;
    double AnnuityStartAge() const;
    TDateTime AnnuityStartDate() const;
    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aDOB) { FDOB = aDOB; }
    int StartAge() const { return FStartAge; }
    void SetStartAge(int aAge);
    int StartMonth() const { return FStartMonth; }
    void SetStartMonth(int aMonth);
    QString WarningMsg() const { return FWarningMsg; }
    QString ErrorMsg() const { return FErrorMsg; }
    void SetErrorMsg(const QString& aMsg) { FErrorMsg = aMsg; }
    bool CalcError() const { return !FErrorMsg.isEmpty(); }
    bool CalcWarning() const { return !FWarningMsg.isEmpty(); }
    TNTierFirstTierAnnuityType FirstTierType() const { return FFirstTierType; }
    void SetFirstTierType(TNTierFirstTierAnnuityType aType) { FFirstTierType = aType; }
    int FirstTierDeferredYears() const { return FFirstTierDeferredYears; }
    void SetFirstTierDeferredYears(int aYears);
    double FinalTierGLIRPayoutRate() const { return FFinalTierGLIRPayoutRate; }
    void SetFinalTierGLIRPayoutRate(double aRate);
    int FinalTierGLIRYears() const { return FFinalTierGLIRYears; }
    void SetFinalTierGLIRYears(int aYears) { FFinalTierGLIRYears = aYears; }
    bool FinalTierHasIncome() const { return FSolveFor == TNTierSolveFor::ntsfGLIR; }
    double InitialPrincipalRequired() const { return FInitialPrincipalRequired; }
    TNTierAccumAnnuityTypeSet AccumAnnuityTypesUsed();
    bool UsesVariableAnnuity();
    bool HasSurrenderFees();
    bool UsesCD();
    bool HasDoubleAnnuity();
    bool AnnuityStartsInFuture() const { return FStartMethod == TNTierAnnuityStartTime::ntastFutureAge; }

    void UpdateCalc();
    void PopulateYears();
    double InflationFactor(int aYear);
    std::unique_ptr<TNTierCalcClass> Clone();
    void LoadData(TMemIniFile& aIF, bool aIncludeDOB);
    void SaveData(TMemIniFile& aIF);
    QString GetTierName(int aIndex);
    static QString GetDefaultTierName(int aIndex, int aCount);
    QString GetTierDescrip(TTier& aTier);
    int GetAccumAnnuityTypeCount(TNTierAccumAnnuityType aType);
    // Clears the computed values of every tier.
    void ResetTierValues();
    // Chains the tiers' start years.
    void ChainTiers();

private:
    void ComputeFuturePrincipal();
    void RecalcStartDeferredMonths();
    TNTierSolveFor SolverKind() const { return FSolveFor; }

    std::vector<std::unique_ptr<TTier>> FTiers;
    double FFuturePrincipal = 0;
    double FInflation = 0;
    TNTierInflationMethod FInflationMethod = TNTierInflationMethod::ntimSingle;
    TNTierAnnuityStartTime FStartMethod = TNTierAnnuityStartTime::ntastImmedately;
    TNTierSolveFor FSolveFor = TNTierSolveFor::ntsfIncome;
    Currency FInitialIncome;
    TNTierPayoutMethod FPayoutMethod = TNTierPayoutMethod::ntpmInterestRate;
    double FInitialPrincipal = 0;
    double FPreDistROR = 0;
    int FStartDeferredMonths = 0;
    double FFinalPrincipal = 0;
    QString FErrorMsg;
    QString FWarningMsg;
    TDateTime FDOB = 0;
    int FStartAge = 0;
    int FStartMonth = 0;
    bool FAllowTierPremiums = false;
    double FFinalTierGLIRPayoutRate = 0;
    int FFirstTierDeferredYears = 1;
    TNTierFirstTierAnnuityType FFirstTierType = TNTierFirstTierAnnuityType::ntftatImmediate;
    double FTaxRate = 0;
    TNTierTierYears FYears;
    TNTierPrincipalType FPrincipalType = TNTierPrincipalType::ntptNonQualified;
    int FFinalTierGLIRYears = 0;
    double FInitialPrincipalRequired = 0;
    TNTierFinalTierBalanceGoal FFinalTierBalanceGoal = TNTierFinalTierBalanceGoal::ntftbgReturnOfPrincipal;
    TTierConfig FTierConfig;
    int FCalcDepth = 0;
};
