#pragma once

// A person's account in a defined-benefit plan: from the pay history and the
// plan definition it works out the final average salary, the crediting
// percent, the annual benefit before any early-retirement penalty, the
// payout options' monthly values, and month by month for the engine the
// pension income with cost-of-living adjustments, survivor and pop-up values,
// supplements and minimums.

#include "model/accounts/accumulation/PensionAccount.h"
#include "model/accounts/definedbenefit/DBActDeferredRetire.h"
#include "model/accounts/definedbenefit/DBActEarlyRetire.h"
#include "model/accounts/definedbenefit/DBActISSCrediting.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/accounts/definedbenefit/DBCOLAConfig.h"
#include "model/accounts/definedbenefit/DBRounding.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"
#include "model/plans/definitions/PensionPlan.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDBCrediting;
class TDBPlan;
class TEmploymentHistory;
class TCustomPensionInflationCalc;

// Notation IDs of a defined-benefit account.
inline constexpr int SPOUSE_BENEFIT_LOSS_NOTES = 1001;
inline constexpr int DB_NOTE_MAX_DOLLAR_VALUE = 1004;
inline constexpr int DB_NOTE_SEPARATION = 1007;
// The benefit-start note has its own ID so it never replaces the separation note.
inline constexpr int DB_NOTE_BENEFIT_START = 1008;

// Qualifying service through one date, remembered with what it was computed from.
class THoldQualifiedHistory
{
public:
    int PlanID = 0;
    TDateTime DOE = 0;
    TDateTime ThroughDate = 0;
    std::unique_ptr<TEmploymentHistory> History;
    double QualifyingYOS = 0;
};

class TDBAccount : public TPensionAccount
{
public:
    TDBAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson);
    ~TDBAccount() override;

    static QString ClassName() { return QStringLiteral("TDBAccount"); }
    QString GetClassName() const override { return ClassName(); }

    // The plan account's overrides.
    void SetPlan(std::unique_ptr<TPensionPlan> aPlan) override;
    TPensionPlanType PlanType() const override { return pptDB; }
    TDBPlan* DBPlan() const { return FDBPlan; }
    void BeforeCalculate() override;
    bool HasSeparateQualifyingYOS() const override;
    void ClearCustomization() override;
    void Initialize() override;
    bool RunningScriptAny() const;
    void UpdateNotations();
    bool HasYearsOfService() const { return true; }
    bool IsPayoutAsNeeded() const { return false; }
    // Runs the plan's after-calculate-value script.
    virtual void AfterCalculateValue() { RunPlanHook(cpcAfterCalculateValue); }

    // What the engine asks.
    bool IsAsNeededSource() const override { return false; }
    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return true; }
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    bool AllowReRequest() const override { return false; }
    TActRetireMonths& MonthlyValues() override;
    void Calculate() override;
    void ResetRequests() override;
    void Invalidate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance, TRetireUpdatedBalances* aUpdatedBalances) override;
    // No kind of DB account adds dirt of its own: final, so the check
    // below reads the flag with no virtual call.
    bool Dirty() const final { return TRetireAccount::Dirty(); }
    // Inline: every monthly request asks it.
    void CalcIfDirty()
    {
        if (Dirty() && !Calculating())
            Calculate();
    }

    // Final average salary.
    Currency FAS();
    Currency FASExact();
    Currency FASSimple();
    Currency FASManual() const { return FFASManual; }
    void SetFASManual(Currency aValue);
    // While calculating it sets both computed values; otherwise it enters a manual FAS.
    void SetFAS(Currency aValue);
    // Only while a plan script runs.
    void SetFASExact(Currency aValue);
    void SetFASSimple(Currency aValue);
    Currency FASCalc();
    TDBFASMethod FASMethod() const { return FFASMethod; }
    void SetFASMethod(TDBFASMethod aValue);
    bool CalcFAS() const { return FCalcFAS; }
    Currency CalcFASSimple(int aMonthsAdj, TDateTime aDate);
    Currency CalcFASExact(int aMonthsAdj, TDateTime aDate);
    Currency AddFunds() const { return FAddFunds; }
    void SetAddFunds(Currency aValue);

    // Crediting.
    double CreditingValue();
    void SetCreditingValue(double aValue);
    double FinalYearCrediting();
    void SetFinalYearCrediting(double aValue);
    double AnnualCrediting();
    void SetAnnualCrediting(double aValue);
    bool UseAnnualCrediting();
    void SetUseAnnualCrediting(bool aValue);
    double AverageCrediting() { CalcIfDirty(); return 0; }
    bool MaxPercentCreditingUsed() const { return FMaxPercentCreditingUsed; }
    bool AutomaticCrediting() const { return FAutoCrediting; }
    bool AutomaticValue() const { return FAutoValue; }
    bool ManualCrediting() const { return false; }
    virtual void CalcCrediting(int aMonthsAdj);
    TDBCrediting* ActiveCrediting() const;
    bool AllowDateYOSMethod() const;
    const QString& CreditingNote() const { return FCreditingNote; }
    void SetCreditingNote(const QString& aValue) { FCreditingNote = aValue; }
    bool HasCreditingNote() const { return !FCreditingNote.isEmpty(); }
    TDBActISSCrediting& ISSCrediting() { return *FISSCrediting; }

    // Service.
    double AddCreditingYOS() const { return FAddCreditingYOS; }
    void SetAddCreditingYOS(double aValue);
    double AddQualifyingYOS() const { return FAddQualifyingYOS; }
    void SetAddQualifyingYOS(double aValue);
    double CreditingYOS() const;
    double CreditingYOSThrough(TDateTime aDate) const;
    virtual double QualifyingYOS();
    virtual double QualifyingYOSThrough(TDateTime aDate);
    int QualifyingCacheCount() const { return static_cast<int>(FQualifiedCache.size()); }

    // Benefit before the penalty.
    Currency PrePenaltyValue();
    Currency PrePenaltyValueRaw() const { return FPrePenaltyValue; }
    void SetPrePenaltyValue(Currency aValue);

    // Dates.
    TDateTime BenefitStartDate();
    double BenefitStartAge();
    double BenefitStartSpouseAge();
    int BenefitStartYear() { return DateTime::YearOf(BenefitStartDate()); }
    TDateTime DelayedStartDate() { return BenefitStartDate(); }
    TDateTime SeparationDate();
    double SeparationAge();
    double SeparationSpouseAge();
    int SeparationYear() { return DateTime::YearOf(SeparationDate()); }
    TDateTime FASDate();
    double RetirePenaltyAge();
    double SurvivorBenefitClientAge();
    double SurvivorBenefitSpouseAge();
    TDateTime SurvivorBenefitElectionDate();
    TDateTime ScriptDelayedStartDate() const { return FScriptDelayedStartDate; }
    void SetScriptDelayedStartDate(TDateTime aValue) { FScriptDelayedStartDate = aValue; }

    // Eligibility.
    virtual void EarliestNormalRetirement(TDBRetireEligibilityRecord& aRecord);
    virtual void EarliestEarlyRetirement(TDBRetireEligibilityRecord& aRecord);
    // Both records at once: a plain pension takes the account's state once for the two.
    virtual void EarliestRetirements(TDBRetireEligibilityRecord& aNormal, TDBRetireEligibilityRecord& aEarly)
    {
        ComputeEligibilityPair(aNormal, aEarly);
    }
    TDateTime EarliestNormalRetireDate();
    double EarliestNormalRetireAge();
    // The analysis's current month end the eligibility search starts from.
    TDateTime EligibilityCurrentDate() const;
    TDBRetireElgibility& NormalEligibilityCache() { return FNormalCache; }
    TDBRetireElgibility& EarlyEligibilityCache() { return FEarlyCache; }

    // Early retirement, deferral, reduction.
    TDBEarlyRetire& EarlyRetire();
    bool RetireAllowed();
    TDBActDeferredRetire& DeferredRetire() { return *FDeferredRetire; }
    TDBReduceAccount& ReductionPrompt() { return *FReductionPrompt; }

    // Options.
    TDBActBaseOptions& Options() { return *FOptions; }
    TDBActPrimaryOption* PrimaryOption() const { return FPrimaryOption; }
    void CalcAltOptions();
    void GetOptionList(QStringList& aNames, QList<int>& aIDs, bool aOnlyVisible);
    // Inline: every read of the account's ledger asks for it.
    TDBActBaseOption* ActiveOption()
    {
        const int count = FOptions->Count();
        if (count == 0)
            return nullptr;
        if (FActiveOptionIdx >= 0 && FActiveOptionIdx < count && FOptions->Items(FActiveOptionIdx).Visible())
            return &FOptions->Items(FActiveOptionIdx);
        return &FOptions->Items(0);
    }
    int ActiveOptionIdx() const { return FActiveOptionIdx; }
    void SetActiveOptionIdx(int aValue);
    int ActiveOptionID();
    void SetActiveOptionID(int aID);
    QString ActiveOptionName();
    void SetActiveOptionName(const QString& aName);
    int ActiveOptionVisibleIdx();
    void SetActiveOptionVisibleIdx(int aValue);
    int DefaultOptionIndex() const;
    bool CustomizedPrimaryOption() const;
    bool OptionsCustomized() const { return FOptions->Customized(); }
    bool Loading() const { return FLoading; }

    // Divorce reduction of the options' monthly values.
    int DivorceReduceMethod() const { return FDivorceReduceMethod; }
    void SetDivorceReduceMethod(int aValue);
    double DivorceReducePercent() const { return FDivorceReducePercent; }
    double DivorceReduceFraction() const { return FDivorceReduceFraction; }
    void SetDivorceReducePercent(double aValue);
    Currency DivorceReduceDollar() const { return FDivorceReduceDollar; }
    void SetDivorceReduceDollar(Currency aValue);
    double DivorceReduceYOS() const { return FDivorceReduceYOS; }
    void SetDivorceReduceYOS(double aValue);

    // COLA.
    TDBCOLAConfig& COLA() { return *FCOLA; }
    bool HasCOLA() const;
    virtual QString RetireCOLADescrip() const;
    int COLAStartDate() const { return FCOLAStartDate; }
    void SetCOLAStartDate(int aValue) { FCOLAStartDate = aValue; }
    virtual Currency ApplyCOLA(int aYear, int aMonth, TDateTime aDate, double aPercent, double aAge, Currency aCurrent,
                               Currency aBase);
    // The month's share of a COLA for a benefit first paid in the retirement month.
    double ProrationFactor(TDateTime aDate, double aPercent) const;
    // The COLAs from the month after retirement through aDate applied to a new base.
    Currency ReapplyCOLA(Currency aBase, TDateTime aThroughDate);
    // The survivor's monthly rate as first paid, from its share of the annuity.
    virtual Currency SurvivorMonthlyRate(const TDBActBaseOption&, Currency aAmount) const { return aAmount; }
    // True while a calculation runs after which the account itself takes the
    // alternative option's client and survivor shares again, and nothing reads
    // them before: the option's own calculation need not take them.
    virtual bool TakesOptionSharesAgain(const TDBActBaseOption&) const { return false; }
    int COLAMonth() const { return FCOLAMonth; }
    bool COLAActive() const { return FCOLAActive; }
    // The one calendar month ApplyCOLA can change a payment in; a request in
    // any other month skips the call. Inline: every paid month asks it.
    bool COLAMayApplyIn(int aMonth) const { return aMonth == (FCOLAInJanuary ? 1 : FCOLAMonth); }

    // Supplements, adjustments, minimums; set by plan scripts.
    Currency SSOffsetValue() const { return FSSOffsetValue; }
    void SetSSOffsetValue(Currency aValue);
    double SSOffsetAge() const { return FSSOffsetAge; }
    // Living statuses a plan script offers the SS offset to; both and client alone at each calculation.
    TEnumSet<TRetireLivingStatus> SSOffsetLivingStatusSet() const { return FSSOffsetLivingStatusSet; }
    void SetSSOffsetLivingStatusSet(TEnumSet<TRetireLivingStatus> aValue) { FSSOffsetLivingStatusSet = aValue; }
    void SetSSOffsetAge(double aValue) { FSSOffsetAge = aValue; }
    double PensionAdjAge() const { return FPensionAdjAge; }
    void SetPensionAdjAge(double aValue) { FPensionAdjAge = aValue; }
    Currency PensionAdjValue() const { return FPensionAdjValue; }
    void SetPensionAdjValue(Currency aValue);
    Currency MinMonthlyValue() const { return FMinMonthlyValue; }
    void SetMinMonthlyValue(Currency aValue)
    {
        FMinMonthlyValue = aValue;
        SetExtra(rxMinMonthlyValue, aValue > Currency());
    }
    bool AlwaysConsiderSpouseAlive() const { return FAlwaysConsiderSpouseAlive; }
    void SetAlwaysConsiderSpouseAlive(bool aValue);

    // Monthly income of an option outside the engine.
    void GetMonthlyIncome(TDBActBaseOption& aOption, TDateTime aClientLifeDate, TDateTime aSpouseLifeDate,
                          TPensionMonthlyValuesList& aList);
    Currency GetLifetimeIncome(TDBActBaseOption& aOption);
    Currency GetClientIncomeThroughDate(TDBActBaseOption& aOption, TDateTime aDate);
    bool MonthlyIncomeDone() const { return FMonthlyIncomeDone; }
    Currency DeferredStartValue() const { return FDeferredStartValue; }

    // Custom values: the user's option overrides as "key=value" lines.
    QByteArray SaveCustomValuesToStream() const;
    void LoadCustomValuesFromStream(const QByteArray& aStream);

    // Cash-balance accounts: the plan's primary one and the further ones.
    TDBCashAccount& CashAct() { return *FCashAct; }
    TDBCashAccounts& CashActs() { return *FCashActs; }
    // The active cash accounts, the primary first, that the filter (when given) accepts.
    void GetCashActs(std::vector<TDBCashAccount*>& aList,
                     const std::function<bool(TDBCashAccount&)>& aFilter = {});
    // The one cash account whose balance the monthly payments reduce, or null.
    TDBCashAccount* ReducingCashAct() const { return FReducingCashAct; }
    // The plan cash account's name with the owner suffix.
    QString AltActName() const;

    // Plan hooks for the parts of the account.
    // Asked first inline: most kinds have no script, and the run sets up its variables.
    void RunPlanHook(TCustomPensionCalcTypes aKind)
    {
        if (PlanHookActive(aKind))
            RunPlanCalc(aKind);
    }
    // Inline: asked in every month the pension pays.
    bool PlanHookActive(TCustomPensionCalcTypes aKind) const
    {
        const TPensionPlan* plan = Plan();
        return plan && plan->CustomPensionCalcs && plan->CustomPensionCalcs->Active(aKind);
    }

protected:
    // Set by a kind whose ApplyCOLA pays an increase only in January.
    bool FCOLAInJanuary = false;
    void AssignTo(TRetireBaseAct& aDest) const override;
    virtual std::unique_ptr<TDBEarlyRetire> CreateEarlyRetire() { return std::make_unique<TDBEarlyRetire>(this); }
    virtual void CalculateSubAccounts() {}
    // Runs after the options are calculated, before the active option's value is taken for requests.
    virtual void RunPlanHooks() {}
    // For a derived account: its own early-retirement object (the constructor cannot call the derived factory).
    void ReplaceEarlyRetire(std::unique_ptr<TDBEarlyRetire> aEarlyRetire) { FEarlyRetire = std::move(aEarlyRetire); }
    // A derived account's own crediting rule stores its result here while calculating.
    void StoreCrediting(double aCreditingValue, double aFinalYearCrediting)
    {
        if (FAutoCrediting)
            FCreditingValue = DBRound::To(std::max(aCreditingValue, 0.0), 4);
        FFinalYearCrediting = aFinalYearCrediting;
    }
    // True while the base's BeforeCalculate would write the notes ahead of a
    // calculation that writes them again at its end: UpdateNotations then
    // writes nothing (see BeforeCalculate).
    bool NotesWrittenAtEnd() const { return FNotesWrittenAtEnd; }
    // While a calculation runs: no plan or option script can run in it.
    bool CalcScriptless() const { return Calculating() && FCalcScriptless; }
    // A month a derived account served itself (no income yet) counts as requested.
    void MarkRequestServed(TDateTime aDate) { FLastRequestDate = aDate; }
    // RequestFunds of an account its caller has just calculated if dirty.
    Currency RequestFundsCalculated(TRetireActRequestContext& aContext, double& aPercentTaxable);

private:
    // The engine's monthly request with every rule looked at; RequestFunds
    // takes a month like the one before itself.
    Currency RequestFundsInFull(TRetireActRequestContext& aContext, double& aPercentTaxable);

    void FASStep();
    void PrePenaltyStep();
    void ComputeBenefitStart();
    void ComputeSurvivorAges();
    void COLASetup();
    void DeferredStartStep();
    void OptionTableNotes();
    double ConvertOptionAge(double aAge) const;
    void ComputeEligibility(bool aEarly, TDBRetireEligibilityRecord& aRecord);
    void ComputeNormalRecord(TDBRetireEligibilityRecord& aRecord);
    void ComputeEarlyRecord(const TDBRetireEligibilityRecord& aNormal, TDBRetireEligibilityRecord& aRecord);
    // The two records from one look at the account's state.
    void ComputeEligibilityPair(TDBRetireEligibilityRecord& aNormal, TDBRetireEligibilityRecord& aEarly);
    double EligibilityAge(TDateTime aDate) const;
    double AgeDate(double aAge) const;
    void CheckScriptOnly(const char* aName) const;
    int PaymentsMade(TDBActBaseOption& aOption) const;
    void ActiveOptionCheck();
    void FindReducingCashAct();
    // Takes what the active option's requests run besides the benefit.
    void KeepRequestScripts();

    TDBPlan* FDBPlan = nullptr;
    bool FCalcFAS = true;
    Currency FPrePenaltyValue;
    bool FAutoValue = true;
    bool FAutoCrediting = true;
    TDBActPrimaryOption* FPrimaryOption = nullptr;
    std::unique_ptr<TDBActBaseOptions> FOptions;
    bool FMaxPercentCreditingUsed = false;
    Currency FFASExact;
    Currency FFASSimple;
    Currency FFASManual;
    // Everything the two salary averages read: the window, the pay, its
    // schedule and raises. Most recalculations change none of it.
    struct TFASInputs
    {
        const TRetirePersonBase* Person = nullptr;
        const TDBCrediting* Crediting = nullptr;
        int FASYears = 0;
        TDateTime Date = 0;
        TDateTime RetireDate = 0;
        TDateTime Today = 0;
        Currency AddFunds;
        Currency PayrollIncome;
        double RaiseFactor = 0;
        int PayPerYear = 0;
        int RaiseCheckNo = 0;
        int NextCheckNo = 0;
        int CurrentYear = 0;
        int RaiseMethod = 0;
        TDateTime RaiseStartDate = 0;
        bool operator==(const TFASInputs&) const = default;
    };
    TFASInputs FASInputs(TDateTime aDate) const;
    bool FNotesWrittenAtEnd = false;
    bool FCalcScriptless = false;
    // No plan or option script can run in a calculation (none could read the notes midway).
    bool NoCalcScripts() const;
    // The averages before the plan's cap, with what they were figured from.
    bool FKeptFASValid = false;
    TFASInputs FKeptFASInputs;
    Currency FKeptFASExact;
    Currency FKeptFASSimple;
    // Request state.
    TRetireLivingStatus FLastLivingStatus = rlsBothAlive;
    Currency FCurrentMonthlyValue;
    Currency FCOLABaseValue;
    TDateTime FLastRequestDate = -1.0;
    // COLA state.
    int FCOLAMonth = 1;
    TDateTime FFirstFullCOLADate = 0;
    bool FCOLAActive = false;
    double FInflationRate = 0;
    int FFrequencyOffset = 0;
    int FActiveOptionIdx = 0;
    Currency FAddFunds;
    double FAddCreditingYOS = 0;
    double FAddQualifyingYOS = 0;
    std::unique_ptr<TDBActISSCrediting> FISSCrediting;
    TDBFASMethod FFASMethod = fasmExact;
    int FCOLAStartDate = 0;
    bool FAlwaysConsiderSpouseAlive = false;
    std::unique_ptr<TDBCOLAConfig> FCOLA;
    bool FLoading = false;
    Currency FSSOffsetValue;
    double FSSOffsetAge = 62.0;
    TEnumSet<TRetireLivingStatus> FSSOffsetLivingStatusSet{rlsBothAlive, rlsClientAlone};
    std::unique_ptr<TDBReduceAccount> FReductionPrompt;
    double FAnnualCrediting = 0;
    bool FUseAnnualCrediting = false;
    TDBCrediting* FCrediting = nullptr;
    int FDivorceReduceMethod = 0;
    double FDivorceReducePercent = 0;
    double FDivorceReduceFraction = 0;
    Currency FDivorceReduceDollar;
    double FDivorceReduceYOS = 0;
    std::unique_ptr<TDBActDeferredRetire> FDeferredRetire;
    double FSurvivorBenefitClientAge = 0;
    double FSurvivorBenefitSpouseAge = 0;
    TDateTime FSurvivorBenefitElectionDate = 0;
    // The option tables' ages with what they were figured from.
    struct TSurvivorAgesInputs
    {
        TDateTime ElectionDate = 0;
        TDateTime DOB = 0;
        TDateTime SpouseDOB = 0;
        int Method = 0;
        bool operator==(const TSurvivorAgesInputs&) const = default;
    };
    struct TKeptSurvivorAges
    {
        TSurvivorAgesInputs Inputs;
        double ClientAge = 0;
        double SpouseAge = 0;
    };
    std::optional<TKeptSurvivorAges> FKeptSurvivorAges;
    TDateTime FScriptDelayedStartDate = -1;
    double FPensionAdjAge = 0;
    Currency FPensionAdjValue;
    Currency FMinMonthlyValue;
    TDateTime FAnalysisEndDate = 0;
    bool FMonthlyIncomeDone = false;
    QString FCreditingNote;
    std::vector<std::unique_ptr<THoldQualifiedHistory>> FQualifiedCache;
    Currency FDeferredStartValue;
    TCustomPensionInflationCalc* FInflationCalc = nullptr;
    TDBRetireElgibility FNormalCache;
    TDBRetireElgibility FEarlyCache;
    std::unique_ptr<TDBEarlyRetire> FEarlyRetire;
    double FCreditingValue = 0;
    double FFinalYearCrediting = 0;
    // Benefit start, worked out at each calculation.
    TDateTime FBenefitStartDate = 0;
    double FBenefitStartAge = 0;
    double FBenefitStartYOS = 0;
    std::unique_ptr<TDBCashAccounts> FCashActs;
    std::unique_ptr<TDBCashAccount> FCashAct;
    TDBCashAccount* FReducingCashAct = nullptr;
    // What a request looks at besides the benefit, a bit each, so that the
    // usual month asks them all at once: the SS offset and pension adjustment
    // still to come, the deferred start's replay, a minimum payment, the
    // plan's after-request hook and the active option's scripts. Hooks and
    // scripts come and go only between runs, so each run's calculation takes
    // them once for its months. Written only through SetExtra (the minimum
    // through SetMinMonthlyValue), so no bit can disagree with its setting.
    enum TRequestExtra : std::uint8_t
    {
        rxSSOffset = 1,
        rxPensionAdj = 2,
        rxDeferredStartGuard = 4,
        rxAfterRequestHook = 8,
        rxOptionMinDist = 16,
        rxMinMonthlyValue = 32,
        rxLastParticipantScript = 64,
        rxLastRequestScript = 128
    };
    // Any of these sends every month down the full request.
    static constexpr std::uint8_t FullRequestExtras = rxSSOffset | rxPensionAdj | rxDeferredStartGuard
                                                      | rxAfterRequestHook | rxOptionMinDist | rxMinMonthlyValue;
    // These only at the last participant's or the analysis's last date.
    static constexpr std::uint8_t LastRequestExtras = rxLastParticipantScript | rxLastRequestScript;
    std::uint8_t FRequestExtras = 0;
    bool HasExtra(TRequestExtra aExtra) const { return (FRequestExtras & aExtra) != 0; }
    void SetExtra(TRequestExtra aExtra, bool aOn)
    {
        FRequestExtras = aOn ? static_cast<std::uint8_t>(FRequestExtras | aExtra)
                             : static_cast<std::uint8_t>(FRequestExtras & ~aExtra);
    }
    // The amount of a request before a minimum distribution was added.
    bool FRestoreAfterMinDist = false;
    Currency FValueBeforeMinDist;
};
