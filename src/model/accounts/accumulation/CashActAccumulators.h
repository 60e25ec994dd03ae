#pragma once

// The accumulators of the accounts that carry a cash balance: the cash-value
// base (after-tax cost basis), the pre-tax and Roth defined-contribution
// accumulators, the savings accumulator and the ESOP accumulator. The owning
// account fills each one's Settings before the run; the accumulator reads
// nothing else of the account or its plan.

#include "model/accounts/accumulation/ActAccumulator.h"

#include <memory>
#include <vector>

class TCashValueActAccumulator : public TBaseActAccumulator
{
public:
    using TBaseActAccumulator::TBaseActAccumulator;
    static QString ClassName() { return QStringLiteral("TCashValueActAccumulator"); }

    struct TCashSettings
    {
        Currency Balance;
        TRetireSavingsTaxBasis TaxBasis = rstbFullyTaxable;
        Currency CostBasis;
    };
    TCashSettings CashSettings;

    void Initialize(TDateTime aBalanceDate) override;
    Currency InitialCostBasis() const { return FInitialCostBasis; }
    Currency RetireCostBasis() const { return FRetireCostBasis; }
    // A kept run puts back the cost basis it ended with.
    void SetRetireCostBasis(Currency aValue) { FRetireCostBasis = aValue; }

protected:
    void ProcessEEContrib(Currency aEEContrib) override { FRetireCostBasis += aEEContrib; }

    Currency FInitialCostBasis;
    Currency FRetireCostBasis;
};

// A band of the year-end match true-up: ContribPercent of pay matched up to PercentOfIncome.
struct TERMatchTrueUpTier
{
    double PercentOfIncome = 0;
    double ContribPercent = 0;
};

class TERMatchTrueUpTiers
{
public:
    void Add(double aPercentOfIncome, double aContribPercent) { FItems.push_back({aPercentOfIncome, aContribPercent}); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TERMatchTrueUpTier& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // The match the year's deferrals earn under the bands.
    Currency ERTrueUpMatch(Currency aEEContrib, Currency aSalary) const;

private:
    std::vector<TERMatchTrueUpTier> FItems;
};

class TDCRothAccumulator;

// The owner takes part in the plan from the end of the plan's qualifying years
// of service; both DC accumulators hold back contributions until then.
struct TAccumParticipation
{
    TDateTime StartDate = 0;
    bool Qualified = true;

    void Start(const TRetirePersonBase* aPerson, double aQualifyingYears);
    bool QualifiedOn(TDateTime aDate);
};

// Settings the defined-contribution accounts give their accumulators.
struct TDCAccumSettings
{
    Currency Balance;
    double ROR = 0;
    bool UsesGlidePath = false;
    int GlidePathID = 0;
    // 0: participation from the start.
    double QualifyingYears = 0;
    bool HasLoan = false;
    int LoanPayments = 0;
    Currency LoanPayment;
    // The contribution method in force at a date; the sort keys follow it.
    std::function<TRetireActDepMethod(TDateTime aDate)> ContribMethodForDate;
    // The other account of the pair uses dated contribution changes while this one contributes the maximum.
    bool ResortNeeded = false;
};

class TDCPreTaxAccumulator : public TBaseActAccumulator
{
public:
    TDCPreTaxAccumulator(TRetireAccount* aParentAct, TAnnualContribInfo* aContribLimits,
                         TDCRothAccumulator* aRothActMgr);
    static QString ClassName() { return QStringLiteral("TDCPreTaxAccumulator"); }

    struct TPreTaxSettings : TDCAccumSettings
    {
        TDCERDepositTiming ERDepositTiming = dedtWithDeposit;
        bool ERContribAllowed = true;
        double ProfitSharingRate = 0;      // fraction
        Currency ProfitSharingMaxDollar;   // 0: none
        bool ProfitSharingUsesSSI = false;
        double ProfitSharingSSIPercent = 0; // fraction above the wage base
        double PlanMaxYOS = 0;
        bool PlanRequiresAge = false;
        TRateForAnnualFee AnnualFeeFunc;
        double TrueUpPercentMatch = 0;     // fraction
        double TrueUpMaxPercentOfIncome = 0; // fraction
    };
    TPreTaxSettings Settings;

    TERMatchTrueUpTiers& ERMatchTrueUpTiers() { return FERMatchTrueUpTiers; }
    TDCRothAccumulator* RothActMgr() const { return FRothActMgr; }
    TDateTime ParticipationStartDate() const { return FParticipation.StartDate; }
    bool QualifiedForParticipation() const { return FParticipation.Qualified; }
    Currency ERDelayedDeposit() const { return FERDelayedDeposit; }

    void Initialize(TDateTime aBalanceDate) override;
    void AssignTo(TBaseActAccumulator& aItem) const override;
    bool RequiresResort() const override { return Settings.ResortNeeded; }
    int GetEEContribSortOrder(TDateTime aDate) const override;
    int ERContribSortOrder() const override { return 3; }
    int EndDateSortOrder() const override { return 3; }
    Currency GetERMatchTrueUp(int aYear, Currency aYTDEEContrib, Currency aYTDERContrib, Currency aYTDSalary) override;

protected:
    Currency GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps) override;
    Currency GetMatchableEEContrib(Currency aEEContrib, TDateTime aDate) override;
    Currency GetBaseERContrib(TDateTime aDate) override;
    void ApplyERDepositTiming(const TAccumDate& aAccumDate, Currency& aERContrib, Currency aEEContrib) override;
    Currency ReleaseHeldERContrib() override;
    Currency GetProfitSharingContrib(TAccumDate& aAccumDate, Currency aCappedYTDSalary) override;
    Currency GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                          Currency aAnnualSalaryLimit, Currency aActBalance) override;
    TDateTime GetEmploymentDate() const override;
    double GetAnnualFeePercent(TDateTime aDate) const override;
    void ProcessTransfers(TAccumDate& aAccumDate, TRetireActTxs& aActTxs, TRetireActTxs& aNewTxs) override;

private:
    TDCRothAccumulator* FRothActMgr;
    TAccumParticipation FParticipation;
    Currency FERDelayedDeposit;
    TERMatchTrueUpTiers FERMatchTrueUpTiers;
};

class TDCRothAccumulator : public TCashValueActAccumulator
{
public:
    using TCashValueActAccumulator::TCashValueActAccumulator;
    static QString ClassName() { return QStringLiteral("TDCRothAccumulator"); }

    TDCAccumSettings Settings;

    void ClearPending();
    Currency PendingERPreTaxDep() const { return FPendingERPreTaxDeposit; }
    TDateTime PendingERDepositDate() const { return FPendingERDepositDate; }
    Currency EERothDep() const { return FEERothDep; }
    bool Active = true;
    // The employer matches Roth and pre-tax deferrals together in the pre-tax account.
    bool UseEEContribWithPreTax = false;

    void Initialize(TDateTime aBalanceDate) override;
    bool RequiresResort() const override { return Settings.ResortNeeded; }
    int GetEEContribSortOrder(TDateTime aDate) const override;
    int ERContribSortOrder() const override { return 2; }
    int EndDateSortOrder() const override { return 2; }

protected:
    Currency GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps) override;
    void ApplyERDepositTiming(const TAccumDate& aAccumDate, Currency& aERContrib, Currency aEEContrib) override;
    TDateTime GetEmploymentDate() const override;

private:
    Currency FPendingERPreTaxDeposit;
    TDateTime FPendingERDepositDate = 0;
    Currency FEERothDep;
    TAccumParticipation FParticipation;
};

// The inherited-distribution handler of a savings account: the year's
// required amount from last year's closing balance.
using TGetInheritedRMD = std::function<Currency(Currency aEOYBalance, Currency aBalance, int aYear)>;

class TSavingsActAccumulator : public TCashValueActAccumulator
{
public:
    using TCashValueActAccumulator::TCashValueActAccumulator;
    static QString ClassName() { return QStringLiteral("TSavingsActAccumulator"); }

    struct TSavingsSettings
    {
        double ROR = 0;
        bool Inherited = false;
        int YearInherited = 0;
        // The account follows the ten-year rule of deaths after 2019.
        bool PostSecureRule = true;
        // A yearly minimum is due in years 1 to 9 too (death on or after the required beginning date).
        bool AnnualSecureRMDs = false;
        TRateForAnnualFee AnnualFeeFunc;
    };
    TSavingsSettings Settings;
    TGetInheritedRMD OnGetInheritedRMD;

    void Initialize(TDateTime aBalanceDate) override;
    void AssignTo(TBaseActAccumulator& aItem) const override;
    bool PaysInheritedRMDs() const { return FHasInhertiedRMDs; }

protected:
    Currency GetInheritedRMD(int aCurrentYear, Currency aEOYBalance, Currency aBalance) override;
    double GetAnnualFeePercent(TDateTime aDate) const override;
};

class TESOPActAccumulator : public TBaseActAccumulator
{
public:
    using TBaseActAccumulator::TBaseActAccumulator;
    static QString ClassName() { return QStringLiteral("TESOPActAccumulator"); }

    struct TESOPSettings
    {
        Currency Balance;              // the ESOP account's balance, carried in the ER pool
        Currency PriorTransfers;       // diversification transfers made before the run
        double ROR = 0;
        double ContribValue = 0;       // employer percent of pay
        bool HasLoan = false;          // the rate changes once the plan's loan is paid off
        int ContribChangeYear = 0;
        double NewContribValue = 0;
        int CurrentYear = 0;           // the analysis year
        int FirstDiversificationYear = 0;
        int FiftyPercentYear = 0;
        double InitialTransferPercent = 0;
        double OngoingTransferPercent = 0;
        double FiftyPercentTransferPercent = 0;
        TRetireAccount* DepositAct = nullptr;
        // Receives the employer pool at the end of the run.
        std::function<void(Currency)> OnRetireBalance;
    };
    TESOPSettings Settings;

    Currency TotalHistTxs() const { return FTotalHistTxs; }
    TDateTime TxInitialDate() const { return FTxInitialDate; }
    TDateTime TxFiftyPercentDate() const { return FTxFiftyPercentDate; }
    TDateTime LoanPayoffDate() const { return FLoanPayoffDate; }
    double ERPercent() const { return FERPercent; }

    void Initialize(TDateTime aBalanceDate) override;
    void Finalize(int aDepPerYear) override;
    int ERContribSortOrder() const override { return 1; }
    int EndDateSortOrder() const override { return 1; }

protected:
    Currency GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                          Currency aAnnualSalaryLimit, Currency aActBalance) override;
    void ProcessTransfers(TAccumDate& aAccumDate, TRetireActTxs& aActTxs, TRetireActTxs& aNewTxs) override;

private:
    double FERPercent = 0;
    Currency FTotalHistTxs;
    TDateTime FLoanPayoffDate = 0;
    double FLoanPayoffERPercent = 0;
    TDateTime FTxInitialDate = 0;
    TDateTime FTxFiftyPercentDate = 0;
    double FTxInitialPercent = 0;
    double FTxOngoingContrib = 0;
    double FTxFiftyPercentOption = 0;
    TRetireAccount* FDepositAct = nullptr;
};
