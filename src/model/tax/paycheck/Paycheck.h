#pragma once

// One pay check of a client from gross pay to take-home pay: the inputs (pay,
// deductions, plan contributions, withholding elections), the employer file
// that supplies plan rules and tax settings, and the results, figured again on
// the first read after any input changed.

#include "foundation/model/EmployerTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/tax/paycheck/PaycheckTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TEmployer;
class TERRetSysContrib;
class TSummerPay;
class TTaxedPaycheck;
class TCustomPromptDataMgr;

class TPaycheckLocalTaxes;
class TPaycheckDeductItems;
class TPayActsContribChanges;

enum TERRetirePlanType : std::uint8_t;

class TPaycheck
{
public:
    // The employee contribution of the employer's pension plan aPlanId for a
    // year's pay; false when there is no such plan.
    struct TPensionEEQuery
    {
        int PlanID = 0;
        Currency AnnualPay;
        TDateTime DOE = 0;
        TDateTime DOB = 0;
        TDateTime Today = 0;
    };
    using TGetPensionPlanEEContrib = std::function<bool(const TPensionEEQuery& aQuery, Currency& aAnnualDollars)>;
    using TPaycheckEvent = std::function<void(TPaycheck& aPaycheck)>;

    TPaycheck();
    ~TPaycheck();
    TPaycheck(const TPaycheck&) = delete;
    TPaycheck& operator=(const TPaycheck&) = delete;

    void Assign(const TPaycheck& aPaycheck);
    void Invalidate();
    void EmployerChanged();

    // --- identity and schedule
    int PaycheckID() const { return FPaycheckID; }
    void SetPaycheckID(int aValue) { FPaycheckID = aValue; }
    int CheckNo() const { return FCheckNo; }
    void SetCheckNo(int aValue);
    // Social Security and Medicare wages of the year paid before this check,
    // when the caller knows them (the year-to-date figures, or the running total
    // of a year's checks); without them a numbered check assumes its own pay on
    // every earlier check, and a typical check (no number) an average one.
    std::optional<Currency> FICAYTDWages() const { return FFICAYTDWages; }
    void SetFICAYTDWages(std::optional<Currency> aValue);
    TEmployer* Employer() const { return FEmployer; }
    void SetEmployer(TEmployer* aValue);
    TDateTime DOE() const { return FDOE; }
    void SetDOE(TDateTime aValue) { FDOE = aValue; }
    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aValue);
    bool EndOfYearOver50() const { return FEndOfYearOver50; }
    // Turns 60 to 63 this year: the higher catch-up of those ages applies.
    bool EndOfYearAge60To63() const { return FEndOfYearAge60To63; }
    bool OverrideERPayPerYear() const { return FOverrideERPayPerYear; }
    void SetOverrideERPayPerYear(bool aValue);
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    TPaycheckChangeInPayLine ChangeInPayLine() const { return FChangeInPayLine; }
    void SetChangeInPayLine(TPaycheckChangeInPayLine aValue) { FChangeInPayLine = aValue; }
    TPaycheckEvent OnLoadStateCustomPromptData1;
    TGetPensionPlanEEContrib OnGetPensionPlan;
    // The answer for paychecks without their own OnGetPensionPlan: the plan
    // definitions install it at start-up.
    static void SetDefaultPensionPlanEEContrib(TGetPensionPlanEEContrib aHandler);

    // --- pay and deductions
    Currency Income() const { return FIncome; }
    void SetIncome(Currency aValue);
    Currency AddIncome() const { return FAddIncome; }
    void SetAddIncome(Currency aValue);
    Currency NonTaxableIncome() const { return FNonTaxableIncome; }
    void SetNonTaxableIncome(Currency aValue);
    Currency Sec125() const { return FSec125; }
    void SetSec125(Currency aValue);
    bool ShowOtherPreTaxDeduct() const { return FShowOtherPreTaxDeduct; }
    void SetShowOtherPreTaxDeduct(bool aValue);
    Currency OtherPreTaxDeduct() const { return FOtherPreTaxDeduct; }
    void SetOtherPreTaxDeduct(Currency aValue);
    Currency AfterTaxValue() const { return FAfterTaxValue; }
    void SetAfterTaxValue(Currency aValue);
    Currency FEGLIDollar() const { return FFEGLIDollar; }
    void SetFEGLIDollar(Currency aValue);
    TSummerPayMethod SummerPayMethod() const { return FSummerPayMethod; }
    void SetSummerPayMethod(TSummerPayMethod aValue);

    // --- TSA plan
    TPayContribConfig TSAContribConfig() const { return FTSAContribConfig; }
    void SetTSAContribConfig(TPayContribConfig aValue);
    Currency TSADollar() const { return FTSADollar; }
    void SetTSADollar(Currency aValue);
    double TSAPercent() const { return FTSAPercent; }
    void SetTSAPercent(double aValue);
    double TSAValue() const;
    void SetTSAValue(double aValue);
    double TSAContribValue();
    void SetTSAContribValue(double aValue);
    TQualifiedPlanValueMethod TSAValueMethod() const { return FTSAValueMethod; }
    void SetTSAValueMethod(TQualifiedPlanValueMethod aValue) { FTSAValueMethod = aValue; }
    bool AlwaysMaxTSA() const { return FAlwaysMaxTSA; }
    void SetAlwaysMaxTSA(bool aValue);
    TPaycheckQuickMaxIncContrb MaxTSAIncOption() const { return FMaxTSAIncOption; }
    void SetMaxTSAIncOption(TPaycheckQuickMaxIncContrb aValue);
    TPaycheckQuickMaxPropIncOption MaxTSAIncPropOption() const { return FMaxTSAIncPropOption; }
    void SetMaxTSAIncPropOption(TPaycheckQuickMaxPropIncOption aValue);
    TPayContribConfig RothTSAContribConfig() const { return FRothTSAContribConfig; }
    void SetRothTSAContribConfig(TPayContribConfig aValue);
    Currency RothTSADollar() const { return FRothTSADollar; }
    void SetRothTSADollar(Currency aValue);
    double RothTSAPercent() const { return FRothTSAPercent; }
    void SetRothTSAPercent(double aValue);
    double RothTSAValue() const;
    void SetRothTSAValue(double aValue);
    TQualifiedPlanValueMethod RothTSAValueMethod() const { return FTSARothValueMethod; }
    void SetRothTSAValueMethod(TQualifiedPlanValueMethod aValue) { FTSARothValueMethod = aValue; }
    QString ProfitSharingClassTSA;

    // --- 457 plan
    TPayContribConfig Four57ContribConfig() const { return F457ContribConfig; }
    void SetFour57ContribConfig(TPayContribConfig aValue);
    Currency Four57Dollar() const { return F457Dollar; }
    void SetFour57Dollar(Currency aValue);
    double Four57Percent() const { return F457Percent; }
    void SetFour57Percent(double aValue);
    TQualifiedPlanValueMethod Four57ValueMethod() const { return F457ValueMethod; }
    void SetFour57ValueMethod(TQualifiedPlanValueMethod aValue) { F457ValueMethod = aValue; }
    TPaycheckQuickMaxIncContrb Max457IncOption() const { return FMax457IncOption; }
    void SetMax457IncOption(TPaycheckQuickMaxIncContrb aValue);
    TPaycheckQuickMaxPropIncOption Max457IncPropOption() const { return FMax457IncPropOption; }
    void SetMax457IncPropOption(TPaycheckQuickMaxPropIncOption aValue);
    TPayContribConfig Roth457ContribConfig() const { return FRoth457ContribConfig; }
    void SetRoth457ContribConfig(TPayContribConfig aValue);
    Currency Roth457Dollar() const { return FRoth457Dollar; }
    void SetRoth457Dollar(Currency aValue);
    double Roth457Percent() const { return FRoth457Percent; }
    void SetRoth457Percent(double aValue);
    TQualifiedPlanValueMethod Roth457ValueMethod() const { return F457RothValueMethod; }
    void SetRoth457ValueMethod(TQualifiedPlanValueMethod aValue) { F457RothValueMethod = aValue; }
    QString ProfitSharingClass457;

    // --- pension
    Currency PensionDollar() const { return FPensionDollar; }
    void SetPensionDollar(Currency aValue);
    double PensionPercent() const { return FPensionPercent; }
    void SetPensionPercent(double aValue);

    // --- FICA and Medicare
    TFICAMethod FICAMethod() const { return FFICAMethod; }
    void SetFICAMethod(TFICAMethod aValue);
    double FICARate() const { return FFICARate; }
    void SetFICARate(double aValue);
    double MedicareRate() const { return FMedicareRate; }
    void SetMedicareRate(double aValue);
    TPaycheckMedicareCalcMethod MedicareCalcMethod() const { return FMedicareCalcMethod; }
    void SetMedicareCalcMethod(TPaycheckMedicareCalcMethod aValue);
    Currency MedicareDollarValue() const { return FMedicareDollarValue; }
    void SetMedicareDollarValue(Currency aValue);

    // --- federal withholding
    const QString& FedStatus() const { return FFedStatus; }
    void SetFedStatus(const QString& aValue);
    bool FedUsePercent() const { return FFedUsePercent; }
    void SetFedUsePercent(bool aValue);
    double FedPercent() const { return FFedPercent; }
    void SetFedPercent(double aValue);
    bool FedUsePre2020W4() const { return FFedUsePre2020W4; }
    void SetFedUsePre2020W4(bool aValue);
    bool FedMultipleJobs() const { return FFedMultipleJobs; }
    void SetFedMultipleJobs(bool aValue);
    int FedAllow() const { return FFedAllow; }
    void SetFedAllow(int aValue);
    Currency FedAddDeduct() const { return FFedAddDeduct; }
    void SetFedAddDeduct(Currency aValue);
    Currency FedAddTx() const { return FFedAddTx; }
    void SetFedAddTx(Currency aValue);

    // --- state withholding
    TStateMethod StateMethod() const { return FStateMethod; }
    void SetStateMethod(TStateMethod aValue);
    int StateTaxTableID() const { return FStateTaxTableID; }
    void SetStateTaxTableID(int aValue);
    const QString& StateStatus() const { return FStateStatus; }
    void SetStateStatus(const QString& aValue);
    bool StateUsePercent() const { return FStateUsePercent; }
    void SetStateUsePercent(bool aValue);
    double StatePercent() const { return FStatePercent; }
    void SetStatePercent(double aValue);
    int StateAllow() const { return FStateAllow; }
    void SetStateAllow(int aValue);
    int StateAddAllow() const { return FStateAddAllow; }
    void SetStateAddAllow(int aValue);
    Currency StateAddTx() const { return FStateAddTx; }
    void SetStateAddTx(Currency aValue);

    // --- owned parts
    TSummerPay& SummerPay() const { return *FSummerPay; }
    TPayActsContribChanges& ContribChanges() const { return *FContribChanges; }
    // Itemised Section 125 and after-tax deductions. The lists have no change
    // notice: after editing one, set its amount (or Invalidate).
    TPaycheckDeductItems& Sec125Items() const { return *FSec125Items; }
    TPaycheckDeductItems& AfterTaxItems() const { return *FAfterTaxItems; }
    // The amount equals the total of its items within a cent.
    bool Sec125Itemized() const;
    bool AfterTaxItemized() const;
    // The paycheck's local taxes, one per employer local tax in its order;
    // reading a tax recalculates the paycheck when it changed.
    TPaycheckLocalTaxes& LocalTaxes() const { return *FLocalTaxes; }
    Currency LocalTaxTotal();
    TTaxedPaycheck& StateWithholding() const { return *FStateWithholding; }
    // The answers to the custom prompts of the state table's tax year; they
    // are made afresh from the year's definitions when the state table
    // changes, and OnLoadStateCustomPromptData1 then puts stored answers in.
    TCustomPromptDataMgr& StatePrompts() const { return *FStatePrompts; }
    TTaxedPaycheck& FederalWithholding() const { return *FFederalWithholding; }
    const QStringList& FederalNotations() const { return FFederalNotations; }
    const QStringList& StateNotations() const { return FStateNotations; }

    // --- derived state
    bool Dirty() const { return FDirty; }
    bool Changed() const { return FDirty; }
    Currency RetireSysIncome() const;
    // Needs an employer unless the pay-period override applies.
    int ActualPayPerYear() const;
    int ActualTaxableCheckCount() const;
    int UsedStateTaxTableID() const;
    bool SummerPayActive() const;
    TEEContribMethod TSAContribMethod() const;
    TEEContribMethod RothTSAContribMethod() const;
    TEEContribMethod Four57ContribMethod() const;
    TEEContribMethod Roth457ContribMethod() const;

    // --- results (each recalculates first when the paycheck changed)
    Currency FICACalc();
    Currency MedicareCalc();
    // This check's Social Security and Medicare wages.
    Currency FICAWagesCalc();
    Currency PensionDollarCalc();
    Currency SummerPayCalc();
    Currency NetTaxableCalc();
    Currency FedTaxCalc();
    Currency StateTaxCalc();
    Currency TotalTaxCalc();
    Currency EmployerTSACalc();
    Currency Employer457Calc();
    Currency THP();
    Currency NetPay() { return THP(); }
    // Solves the chosen pay line (or gross pay) for a take-home-pay target.
    void SetNetPay(Currency aTarget);
    double FedTaxBracketCalc();
    double StateTaxBracketCalc();
    double TaxBracketCalc();
    Currency TSADollarCalc();
    double TSAPercentCalc();
    Currency RothTSADollarCalc();
    double RothTSAPercentCalc();
    Currency Four57DollarCalc();
    double Four57PercentCalc();
    Currency Roth457DollarCalc();
    double Roth457PercentCalc();
    double Four57ContribValue();
    double Roth457Value();

    // --- descriptive texts of the withholding inputs
    QString FedStatusName();
    QString FedWithDescrip() const;
    QString StateStatusName();
    QString StateStatusPrompt();
    QString StateAllowPrompt();
    QString StateAddAllowPrompt();
    QString StateStatusAllowPrompt();
    QString StateWithDescrip();

    // --- solvers and contribution maximums
    void CalcFedWithholding(Currency aWithholding, bool aMultipleJobs, TPayFedWithholdChange aChangeInIncomeTo);
    Currency GetMACDollars(TERRetirePlanType aWhichPlan, Currency aYTD, bool aReduceByRoth, bool aAllowCatchup,
                           int aDepositsRemaining);
    Currency GetTSAMaxBaseContribDollar(bool aReduceRothContrib);
    double GetTSAMaxBaseContribPercent(bool aReduceRothContrib);
    Currency GetTSAMaxCatchUpContribDollar(bool aReduceRothContrib);
    double GetTSAMaxCatchUpContribPercent(bool aReduceRothContrib);
    double GetTSAMaxContribPercent(bool aReduceRothContrib);
    bool TSAExceedsBasicMAC();
    bool TSAExceedsMACWithCatchups();
    bool Four57ExceedsBasicMAC();
    bool Four57ExceedsMACWithCatchups();
    // True when the last solve stopped on its round limit (a reported failure).
    bool SolverHitLimit() const { return FSolverHitLimit; }

    // Round limits of the solvers.
    static constexpr int MaxBisectRounds = 100;
    static constexpr int MaxWithholdRounds = 100;

private:
    void SetChanged();
    void Calculate();
    void EnsureCalculated() { if (FDirty) Calculate(); }
    void SyncLocalTaxesFromEmployer();
    TEEContribMethod ResolveContribMethod(TPayContribConfig aConfig, TERRetirePlanType aPlan, bool aRoth) const;
    bool AddIncomeOnCheck() const;
    bool Sec125OnCheck() const;
    bool PensionOnCheck() const;
    bool PlanOnCheck(const TERRetSysContrib& aPlan) const;

    // gross-to-net steps
    const TSummerPay& UsedSummerSettings() const;
    bool ApplySummerPayStep(int aPoint);
    void CalcFICAMedicare();
    void CalcRetirePlanContribs();
    void CalcTSAContrib();
    void CalcRothTSAContrib();
    void CalcRothContrib(TEEContribMethod aMethod, Currency& aDollars, double& aPercent);
    void CalcPensionContrib();
    void CalcNetTaxable();
    void CalcFedTax();
    void CalcStateTax();
    void CalculateLocalTaxes();
    Currency CalcERMatch(TERRetSysContrib& aPlan, Currency aRothMatch, Currency aRoth, Currency aPreTax,
                         bool aRothShown);
    Currency CalcERRothMatch(TERRetSysContrib& aPlan, Currency aRoth, Currency aPreTax);
    // The plan's own employee rule; none when the plan has no rule or its rule
    // gives nothing, so an entered amount is never replaced by a 0.
    std::optional<double> PlanEEPercent(TERRetSysContrib& aPlan);
    std::optional<Currency> PlanEEDollar(TERRetSysContrib& aPlan);
    Currency LocalTaxSum() const;
    Currency FICAPriorWages(Currency aBase) const;

    // solver helpers
    void SetChangeLineValue(double aValue, bool aPercent);
    double ChangeLineValue(bool aPercent) const;
    bool ChangeLineIsPercent() const;
    void SolveFedAddDeduct(Currency aTarget);

    TEmployer* FEmployer = nullptr;
    bool FCalculating = false;
    bool FDirty = false;
    bool FSolverHitLimit = false;
    int FPaycheckID = 0;
    int FCheckNo = 0;
    std::optional<Currency> FFICAYTDWages;
    TDateTime FDOE = 0;
    TDateTime FDOB = 0;
    bool FEndOfYearOver50 = false;
    bool FEndOfYearAge60To63 = false;
    bool FOverrideERPayPerYear = false;
    int FPayPerYear = 0;
    TPaycheckChangeInPayLine FChangeInPayLine = pciplTSAPreTax;
    Currency FIncome;
    Currency FAddIncome;
    Currency FSec125;
    TFICAMethod FFICAMethod = fmUseERValues;
    double FFICARate = 0;
    double FMedicareRate = 0;
    TSummerPayMethod FSummerPayMethod = spmInactive;
    std::unique_ptr<TSummerPay> FSummerPay;
    TPaycheckQuickMaxIncContrb FMaxTSAIncOption = pqmiccPreTax;
    TPaycheckQuickMaxPropIncOption FMaxTSAIncPropOption = pqmpicPreTax;
    TPayContribConfig FTSAContribConfig = pccEmployer;
    bool FAlwaysMaxTSA = false;
    Currency FTSADollar;
    double FTSAPercent = 0;
    bool FShowOtherPreTaxDeduct = false;
    Currency FOtherPreTaxDeduct;
    TPaycheckQuickMaxIncContrb FMax457IncOption = pqmiccPreTax;
    TPaycheckQuickMaxPropIncOption FMax457IncPropOption = pqmpicPreTax;
    TPayContribConfig F457ContribConfig = pccEmployer;
    Currency F457Dollar;
    double F457Percent = 0;
    Currency FPensionDollar;
    double FPensionPercent = 0;
    bool FFedUsePercent = false;
    double FFedPercent = 0;
    bool FFedUsePre2020W4 = false;
    bool FFedMultipleJobs = false;
    QString FFedStatus;
    int FFedAllow = 0;
    Currency FFedAddDeduct;
    Currency FFedAddTx;
    bool FStateUsePercent = false;
    double FStatePercent = 0;
    TStateMethod FStateMethod = smERState;
    int FStateTaxTableID = 0;
    QString FStateStatus;
    int FStateAllow = 0;
    Currency FStateAddTx;
    int FStateAddAllow = 0;
    std::unique_ptr<TPaycheckLocalTaxes> FLocalTaxes;
    std::unique_ptr<TPayActsContribChanges> FContribChanges;
    std::unique_ptr<TPaycheckDeductItems> FSec125Items;
    std::unique_ptr<TPaycheckDeductItems> FAfterTaxItems;
    TPayContribConfig FRothTSAContribConfig = pccEmployer;
    double FRothTSAPercent = 0;
    Currency FRothTSADollar;
    TPayContribConfig FRoth457ContribConfig = pccEmployer;
    double FRoth457Percent = 0;
    Currency FRoth457Dollar;
    Currency FAfterTaxValue;
    TQualifiedPlanValueMethod FTSAValueMethod = qpvmContrib;
    TQualifiedPlanValueMethod FTSARothValueMethod = qpvmContrib;
    TQualifiedPlanValueMethod F457ValueMethod = qpvmContrib;
    TQualifiedPlanValueMethod F457RothValueMethod = qpvmContrib;
    Currency FNonTaxableIncome;
    TPaycheckMedicareCalcMethod FMedicareCalcMethod = pmcmPercent;
    Currency FMedicareDollarValue;
    Currency FFEGLIDollar;

    // results
    Currency FTotalTaxesCalc;
    Currency FTSADollarCalc;
    double FTSAPercentCalc = 0;
    Currency F457DollarCalc;
    double F457PercentCalc = 0;
    Currency FSummerPayCalc;
    Currency FNetTaxableCalc;
    Currency FMedicareCalc;
    Currency FFICACalc;
    Currency FFICAWagesCalc;
    Currency FPensionDollarCalc;
    Currency FFedTaxCalc;
    std::unique_ptr<TTaxedPaycheck> FFederalWithholding;
    QStringList FFederalNotations;
    double FStateTaxBracket = 0;
    Currency FStateTaxCalc;
    std::unique_ptr<TTaxedPaycheck> FStateWithholding;
    std::unique_ptr<TCustomPromptDataMgr> FStatePrompts;
    int FStatePromptsTableID = 0;
    QStringList FStateNotations;
    double FFedTaxBracket = 0;
    std::unique_ptr<TTaxedPaycheck> FLocalWithholding;
    Currency FEmployerTSACalc;
    Currency FEmployer457Calc;
    Currency FRothTSADollarCalc;
    double FRothTSAPercentCalc = 0;
    Currency FRoth457DollarCalc;
    double FRoth457PercentCalc = 0;
    Currency FNetPayCalc;

    // values of one run
    bool FSummerInUse = false;
    bool FSummerDone = false;
    TDateTime FRunToday = 0;
    Currency FRunSalaryLimit;
    Currency FRunRSI;
};
