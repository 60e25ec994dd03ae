#pragma once

// The defined-benefit account of a federal employee (FERS, CSRS, CSRS Offset):
// the plan account of the defined-benefit model with the federal arithmetic on
// top. It owns the federal parts (sick and annual leave, deposits, the FERS
// supplement, FEGLI, the CSRS Offset, the ATC data and the TSP pair), counts
// service in years, months and days, works out the crediting percentage, the
// eligibility dates and the early-retirement reduction, and month by month
// applies the age-62 adjustments and the federal cost-of-living rules.

#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/CSRSOffset.h"
#include "model/federal/FEGLIClass.h"
#include "model/federal/FedAccountLink.h"
#include "model/federal/FedClass.h"
#include "model/federal/FedDeposits.h"
#include "model/federal/FedEligibility.h"
#include "model/federal/FedRules.h"
#include "model/federal/FedSupplemental.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TFederalAccount;
class ISSIncomeSource;
class TTSPAccount;
class TTSPRothAccount;

// Whether a federal employee may retire on a date, when the annuity starts and its reduction.
class TFedEarlyRetire : public TDBEarlyRetire
{
public:
    explicit TFedEarlyRetire(TFederalAccount* aAct);

    QString Descrip() const override { return FDescrip; }
    // aBenefitStartDate is not used: the federal rule decides the start itself.
    void Calculate(TDateTime aRetireDate, TDateTime aBenefitStartDate) override;
    void Assign(const TDBEarlyRetire& aSource) override;

    double RetireYOS() const { return FRetireYOS; }

private:
    TFederalAccount* FFedAct;
    double FRetireYOS = 0;
    QString FDescrip;
    // The rule's answer with the inputs it was given: most recalculations ask again with the same.
    bool FKeptValid = false;
    TFedEarlyRetireInput FKeptInput;
    TFedEarlyRetireResult FKeptResult;
};

class TFederalAccount : public TDBAccount, public IFedAccount
{
public:
    TFederalAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson);
    ~TFederalAccount() override;

    static QString ClassName() { return QStringLiteral("TFederalAccount"); }
    QString GetClassName() const override { return ClassName(); }

    // ---- IFedAccount
    TRetirePersonBase* FedPerson() const override { return Person(); }
    int FedPlanID() const override { return PlanID(); }
    TFedEmployeeType FedEEType() const override { return FEEType; }
    TFedRetireType FedRetireType() const override { return FRetireType; }
    double FedMilitarySvcUnpurchased() const override { return FMilitarySvcUnpurchased; }
    double FedMilitarySvcPurchased() const override { return FMilitarySvcPurchased; }
    TFedDurRec FedServiceThrough(TDateTime aDate) override { return ServiceThrough(aDate); }
    Currency FedSSIncomeAtAge(double aAge) override;
    void FedChanged() override { Changed(); }
    void FedSetNotation(int aID, const QString& aText) override;
    using IFedAccount::IsCSRSOffset;
    using IFedAccount::IsFERS;

    // ---- the plan account
    void SetPlan(std::unique_ptr<TPensionPlan> aPlan) override;
    void Calculate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    void Changed() override;
    double CurrYOSAdjust() const override;
    double RetireYOSAdjust() const override;
    void UpdateNotations() override;
    double QualifyingYOS() override;
    double QualifyingYOSThrough(TDateTime aDate) override;
    void CalcCrediting(int aMonthsAdj) override;
    QString RetireCOLADescrip() const override;
    Currency ApplyCOLA(int aYear, int aMonth, TDateTime aDate, double aPercent, double aAge, Currency aCurrent,
                       Currency aBase) override;
    // The survivor annuity is paid in whole dollars as well (5 U.S.C. 8345(a), 8463).
    Currency SurvivorMonthlyRate(const TDBActBaseOption& aOption, Currency aAmount) const override;
    // The federal eligibility in the base account's record: the leave and
    // same-date triples carry the eligible date; no benefit date is set, since
    // the annuity start comes from the early-retirement rule.
    void EarliestNormalRetirement(TDBRetireEligibilityRecord& aRecord) override;
    void EarliestEarlyRetirement(TDBRetireEligibilityRecord& aRecord) override;
    void EarliestRetirements(TDBRetireEligibilityRecord& aNormal, TDBRetireEligibilityRecord& aEarly) override
    {
        EarliestNormalRetirement(aNormal);
        EarliestEarlyRetirement(aEarly);
    }

    // The TSP pair takes the place of a defined-benefit cash account.
    TTSPAccount* CreateCashAct();
    void CalcCashActs();
    TTSPAccount* TSPAct() const { return FTSPAct.get(); }
    TTSPRothAccount* TSPRothAct() const { return FTSPRothAct.get(); }

    // The person's Social Security account, for the supplement and the offset.
    void SetSSAct(ISSIncomeSource* aAct) { FSSAct = aAct; }

    // ---- service
    double CrediteeYOS();
    // The service the annuity is worked from (5 U.S.C. 8411: bought service in, military years
    // out until their deposit is paid), at retirement and today (the service still to come taken off).
    double AnnuityYOS();
    double AnnuityYOSToday();
    bool YOSMismatch();
    bool MilitaryRemovedAt62() const;
    TFedDurRec ServiceThrough(TDateTime aDate);
    TFedDurRec CreditableService();
    TFedDurRec CreditableServiceAt(TDateTime aDate);
    TFedDurRec ServiceAt(TDateTime aDate);
    TFedDurRec CurrentSickLeaveCredit() const { return FSickLeave->CurrentSickTime(); }
    TFedDurRec RetireSickLeaveCredit() const { return FSickLeave->RetireSickTime(); }
    // The sick-leave credit at retirement as the federal editors show it.
    QString RetireSickLeaveText() const;
    bool ServiceByDates() const;
    // Whether a special-category employee retires under the special provisions.
    bool SpecialProvisionsApply();
    // The crediting's age and service at retirement (aThroughRetire the
    // service by dates before any service an analysis adds).
    TFedCreditingInput RetireServiceInput(const TRetirePersonBase& aPerson, const TFedDurRec& aThroughRetire) const;

    // ---- eligibility
    TFedEligibilityDates NoPenaltyEligibility();
    TFedEligibilityDates MinAgeEligibility();
    double NoPenaltyAge() { return NoPenaltyEligibility().EligibleAge; }
    TDateTime NoPenaltyDate() { return NoPenaltyEligibility().EligibleDate; }
    // The minimum-age record's date, or the no-penalty one when it has none earlier.
    double MinRetireAge();
    TDateTime MinRetireDate();
    double CalcMRA() const;
    // The date at which the service reaches aYOS years without the sick-leave credit.
    TDateTime DateAtYOSNoSick(double aYOS);
    bool CanRetireNow();
    const TFedRetireElgibility& NoPenaltyCache() const { return FNoPenaltyCache; }
    const TFedRetireElgibility& MinAgeCache() const { return FMinAgeCache; }

    // ---- cost of living
    double FERSCOLARate() const;

    // ---- results; a dirty account calculates first
    bool RetireEligible() { CalcIfDirty(); return FRetireEligible; }
    double AnnuityStartAge() { CalcIfDirty(); return FAnnuityStartAge; }
    TDateTime AnnuityStartDate() { CalcIfDirty(); return FAnnuityStartDate; }
    bool HasAge62Adjust() { CalcIfDirty(); return FHasAge62Adjust; }
    double MilitaryAdjFactor() { CalcIfDirty(); return FMilitaryAdjFactor; }
    double CSRSCrediting() { CalcIfDirty(); return FCSRSCrediting; }
    double FERSCrediting() { CalcIfDirty(); return FFERSCrediting; }
    double OffsetMonthly() { CalcIfDirty(); return FOffsetMonthly; }
    double OffsetGrowth() { CalcIfDirty(); return FOffsetGrowth; }
    bool CSRSOffsetActive() { CalcIfDirty(); return FCSRSOffsetActive; }
    int Age62Year() { CalcIfDirty(); return FAge62Year; }
    int Age62Month() { CalcIfDirty(); return FAge62Month; }
    TDateTime Age62YearEnd() { CalcIfDirty(); return FAge62YearEnd; }

    // ---- inputs; a setter stores a changed value and calls Changed
    TFedEmployeeType EEType() const { return FEEType; }
    void SetEEType(TFedEmployeeType aValue);
    TFedRetireType RetireType() const { return FRetireType; }
    void SetRetireType(TFedRetireType aValue);
    bool SS40Quarters() const { return FSS40Quarters; }
    void SetSS40Quarters(bool aValue);
    TDateTime FERSTransferDate() const { return FFERSTransferDate; }
    void SetFERSTransferDate(TDateTime aValue);
    TFedFERSTransferMethod FERSTransferMethod() const { return FFERSTransferMethod; }
    void SetFERSTransferMethod(TFedFERSTransferMethod aValue);
    double MilitarySvcUnpurchased() const { return FMilitarySvcUnpurchased; }
    void SetMilitarySvcUnpurchased(double aValue);
    double MilitarySvcPurchased() const { return FMilitarySvcPurchased; }
    void SetMilitarySvcPurchased(double aValue);
    // What the federal editors enter: the military time, unpurchased and
    // purchased, counts only while the service computation date includes
    // military service; otherwise both are 0.
    void SetMilitaryService(bool aIncluded, double aUnpurchased, double aPurchased);
    quint8 StartDistMethod() const { return FStartDistMethod; }
    void SetStartDistMethod(quint8 aValue);
    double DistStartAge() const { return FDistStartAge; }
    void SetDistStartAge(double aValue);
    bool CBPOOptOut() const { return FCBPOOptOut; }
    void SetCBPOOptOut(bool aValue);
    bool IncludeSickLeave() const { return FIncludeSickLeave; }
    double AnalysisAddYOS() const { return FAnalysisAddYOS; }
    void SetAnalysisAddYOS(double aValue);
    bool ScenarioFlag() const { return FScenarioFlag; }
    void SetScenarioFlag(bool aValue) { FScenarioFlag = aValue; }

    // ---- owned parts
    TFedSupplemental& Supplement() { return *FSupplement; }
    TCSRSOffset& CSRSOffset() { return *FCSRSOffset; }
    TFedSickLeave& SickLeave() { return *FSickLeave; }
    const TFedSickLeave& SickLeave() const { return *FSickLeave; }
    TFEGLIClass& FEGLI() { return *FFEGLI; }
    TFedDeposit& Deposit() { return *FDeposit; }
    TFedRedeposit& Redeposit() { return *FRedeposit; }
    TFedAnnualLeave& AnnualLeave() { return *FAnnualLeave; }
    TFedATCVision100& ATCVision100() { return *FATCVision100; }

    bool TakesOptionSharesAgain(const TDBActBaseOption& aOption) const override;

protected:
    void AssignTo(TRetireBaseAct& aDest) const override;
    void RunPlanHooks() override;
    void CalculateSubAccounts() override;

private:
    friend class TFedEarlyRetire;

    // Service from the employment history up to aEnd (periods in order, part time shared).
    TFedDurRec HistoryServiceTo(TDateTime aEnd) const;
    // The deposit or redeposit service counted in the creditable service.
    TFedDurRec DepositService(TFedBaseDeposit& aDeposit, TDateTime aClip) const;
    TFedDurRec LessUnpurchasedMilitary(const TFedDurRec& aService) const;
    TFedRetireElgibilitySet EligibilityKey();
    // A month's request past 62 less the offsets that end there. Apart from
    // RequestFunds: its work kept the usual month's call heavy.
    [[gnu::noinline]] Currency Age62Adjusted(const TRetireActRequestContext& aContext, Currency aIncome);
    TFedEligibilityInput EligibilityInput();
    void ApplyPenalties();
    // The CSRS survivor options: the primary less 2.5 percent of the first
    // 3,600 a year of the elected base and 10 percent of the rest.
    void CalcCSRSSurvivorOptions();
    // The CSRS survivor options and the unpaid deposit and redeposit reductions.
    void ApplyCSRSReductions();
    // Each computed option's monthly rate to whole dollars, after every reduction.
    void SetWholeDollarRates();
    void SetNotation(int aID, const QString& aText);

    // ---- the crediting's service, counted once a calculation
    // The creditable service from the service through the separation (or aDate)
    // and the sick leave, so that the crediting reuses what it found for them.
    TFedDurRec CreditableServiceFrom(const TFedDurRec& aThrough, const TFedDurRec& aSickTime) const;

    std::unique_ptr<TFEGLIClass> FFEGLI;
    std::unique_ptr<TFedSupplemental> FSupplement;
    std::unique_ptr<TCSRSOffset> FCSRSOffset;
    std::unique_ptr<TFedSickLeave> FSickLeave;
    std::unique_ptr<TFedDeposit> FDeposit;
    std::unique_ptr<TFedRedeposit> FRedeposit;
    std::unique_ptr<TFedAnnualLeave> FAnnualLeave;
    std::unique_ptr<TFedATCVision100> FATCVision100;
    std::unique_ptr<TTSPRothAccount> FTSPRothAct;
    std::unique_ptr<TTSPAccount> FTSPAct;
    ISSIncomeSource* FSSAct = nullptr;

    double FAnnuityStartAge = -1.0;
    TDateTime FAnnuityStartDate = -1.0;
    bool FRetireEligible = false;
    TDateTime FAge62YearEnd = 0;
    int FAge62Year = 0;
    int FAge62Month = 0;
    double FMilitaryAdjFactor = 1.0;
    TFedEmployeeType FEEType = fetRegular;
    TFedRetireType FRetireType = frtRegular;
    bool FSS40Quarters = false;
    TDateTime FFERSTransferDate = 0;
    TFedFERSTransferMethod FFERSTransferMethod = ftmNone;
    double FMilitarySvcUnpurchased = 0;
    double FMilitarySvcPurchased = 0;
    double FCSRSCrediting = -1.0;
    double FFERSCrediting = -1.0;
    quint8 FStartDistMethod = 0;
    double FDistStartAge = 0;
    bool FHasAge62Adjust = false;
    bool FCSRSOffsetActive = false;
    double FOffsetGrowth = 1.0;
    double FOffsetMonthly = 0;
    bool FCBPOOptOut = false;
    bool FIncludeSickLeave = true;
    double FAnalysisAddYOS = 0;
    bool FScenarioFlag = false;
    // The first month of the run paid to the survivor after the employee's
    // death; 0 while the employee lives.
    TDateTime FSurvivorSince = 0;
    // Each January's increase as last worked out, with everything it was
    // worked from (FedApplyYearCOLA reads nothing else): every run asks each
    // January again, mostly of the same amount. By year.
    struct TKeptYearCOLA
    {
        bool Known = false;
        TFedCOLAInput In;
        int Month = 0;
        Currency Amount;
        Currency Result;
    };
    std::map<int, TKeptYearCOLA> FKeptYearCOLAs;
    // The crediting as last worked out, with everything CalcCrediting reads:
    // every recalculation credits the same service again.
    struct TCreditingKey
    {
        bool IsFERS = false;
        bool ByDates = false;
        TFedEmployeeType EEType = fetRegular;
        double RetireYOS = 0;
        double RetireAge = 0;
        TDateTime DOE = 0;
        int BirthYear = 0;
        TDateTime Separation = 0;
        TRetireYOSMethod YOSMethod = rymDOE;
        double YOSThroughDate = 0;
        TDateTime YOSDate = 0;
        bool HasHistory = false;
        TDateTime HistoryStart = 0;
        bool DepositCredited = false;
        TDateTime DepositStart = 0;
        TDateTime DepositEnd = 0;
        double DepositYOS = 0;
        bool RedepositCredited = false;
        TDateTime RedepositStart = 0;
        TDateTime RedepositEnd = 0;
        double RedepositYOS = 0;
        double MilitarySvcUnpurchased = 0;
        bool SS40Quarters = false;
        double AnalysisAddYOS = 0;
        bool IncludeSickLeave = false;
        int SickHours = 0;
        int SickHoursPerYear = 0;
        TFedFERSTransferMethod TransferMethod = ftmNone;
        bool CBPOOptOut = false;
        bool ATCQualified = false;
        double ATCTotalTime = 0;
        bool operator==(const TCreditingKey&) const = default;
    };
    struct TKeptCrediting
    {
        bool Known = false;
        TCreditingKey Key;
        // The employment history's periods: start, end and percent.
        std::vector<std::array<double, 3>> History;
        double MilitaryAdjFactor = 1.0;
        TFedCreditingResult Result;
    };
    TKeptCrediting FKeptCrediting;
    // The key of this calculation's crediting; false where it reads service the key does not hold.
    bool CreditingKey(TRetirePersonBase& aPerson, TCreditingKey& aKey);
    bool SameHistory(const TEmploymentHistory& aHistory) const;
    TFedRetireElgibility FNoPenaltyCache;
    TFedRetireElgibility FMinAgeCache;
    // The answers of the calculation running now, which its steps ask again and
    // again: nothing they read changes while it runs. Emptied as each
    // calculation starts and ends, and read only while one runs.
    std::optional<TFedEligibilityDates> FCalcNoPenalty;
    std::optional<TFedEligibilityDates> FCalcMinAge;
    // The key both caches are asked by, made once while a calculation runs.
    std::optional<TFedRetireElgibilitySet> FCalcEligibilityKey;
    const TFedRetireElgibilitySet& CalcEligibilityKey();
};
