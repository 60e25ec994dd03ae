#pragma once

// A federal employee's Thrift Savings Plan holding: a pre-tax account and a
// Roth account. Before retirement the pre-tax account projects both, pay date
// by pay date from today to the retirement date, through the accumulators:
// employee contributions (percent of pay, dollars or the annual maximum) cut
// by the annual limits, FERS agency contributions (1 % automatic plus the
// match), loan repayments, fund growth and the market downturn. After
// retirement both pay out as cash-value accounts, with the TSP life annuity as
// an extra payout method.

#include "model/accountbase/PreRetireValues.h"
#include "foundation/model/AnnualContribInfo.h"
#include "model/accounts/accumulation/ActAccumulator.h"
#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/federal/tsp/FedTSPAccumulator.h"
#include "model/federal/tsp/FedTSPAllocations.h"
#include "model/federal/tsp/FedTSPAnnuities.h"

#include <cstdint>
#include <functional>
#include <memory>

class TBaseTSPLifeCycleFund;
class TTSPAnnuityInterestRateConfig;
class TTSPRothAccount;

// The contribution methods of a TSP account.
inline constexpr quint8 TSPContribPercent = 0;
inline constexpr quint8 TSPContribDollar = 1;
inline constexpr quint8 TSPContribMaximum = 2;

class TTSPBaseAccount : public TCashValueAccount, public ICashAccount
{
public:
    explicit TTSPBaseAccount(TRetirePersonBase* aPerson);
    ~TTSPBaseAccount() override;

    // What the pair answers.
    virtual bool IsMixedFund() const = 0;
    virtual bool IsCustomFund() const = 0;
    virtual Currency ERContribForFund(TGFCSIFundType aFundType) const = 0;
    virtual TTSPActTaxType TaxType() const = 0;
    virtual double MaxContribPercent() const = 0;

    void Assign(const TRetireBaseAct& aSource) override;
    bool HasGrowthYears() const override { return true; }
    QString ActName(bool aWithOwner) const override;
    QString UniqueName() const override;
    void Calculate() override;
    bool HandlesOtherPayoutMethod() const override { return PayoutMethod() == rpmTSPAnnuity; }
    // The TSP life annuity is this account's own method, whichever one it pays now.
    bool SupportsPayoutMethod(TRetirePayoutMethod) const override { return true; }
    bool RequestFundsOther(TRetireActRequestContext& aContext, Currency& aRequired) override;
    void CalcPayoutAmount() override;
    // The annuity was bought with the retirement balance and keeps none: money
    // handed to it later would vanish, so it is refused as loudly as by an
    // account that takes no deposits.
    void MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs& aTxs, TDateTime aDate) override;
    void MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue) override;
    int RMDMethod() const override { return 1; }

    // The monthly TSP annuity payment of a payout month.
    Currency AnnuityPaymentForDate(TDateTime aDate) const;
    // Readies the annuity for the retirement balance (the payout method's preparation).
    void PrepareAnnuity();

    // Properties; a setter calls Changed only when the value differs.
    Currency CurrentBalance() const { return FCurrentBalance; }
    // A transfer made today draws on the balance the simple-mode accumulators start from.
    Currency ActBalanceAfterTx() override { return FCurrentBalance; }
    void SetCurrentBalance(Currency aValue);
    double ContribPercent() const override { return FContribPercent; }
    void SetContribPercent(double aValue);
    Currency ContribDollar() const override { return FContribDollar; }
    void SetContribDollar(Currency aValue);
    double AccumROR() const { return FAccumROR; }
    void SetAccumROR(double aValue);
    TFedTSPAnnuityOption AnnuityOption() const { return FAnnuityOption; }
    void SetAnnuityOption(TFedTSPAnnuityOption aValue);
    quint8 GlidePathMethod() const { return FGlidePathMethod; }
    void SetGlidePathMethod(quint8 aValue);
    int GlidePathID() const { return FGlidePathID; }
    void SetGlidePathID(int aValue);
    quint8 TSPContribMethod() const { return FContribMethod; }
    virtual void SetTSPContribMethod(quint8 aValue);
    // The settings object of the annuity interest rate; null uses the default rate.
    const TTSPAnnuityInterestRateConfig* AnnuityRateConfig() const { return FAnnuityRateConfig; }
    void SetAnnuityRateConfig(const TTSPAnnuityInterestRateConfig* aValue) { FAnnuityRateConfig = aValue; }
    double AnnuityRate() const;

    QString ContribText() const;
    // ContribDollar, or the percent read as a money amount.
    Currency ContribPerPaycheck() const;
    Currency EEContribForFund(TGFCSIFundType aFundType) const;
    Currency AnnualEELimit(bool aIncludeCatchup, bool aIncludeAge60Increase, double aCOLA);
    Currency FirstEEContrib() const;
    Currency FirstERContrib() const;
    // The desired employee contribution of one paycheck.
    Currency CalcContribution(int aPaycheckNo, Currency aPay, TDateTime aDate) const;

    // ICashAccount.
    TRetireActDepMethod ContribMethod() const override;
    const TCashContribDepositInc& ContribDepositInc() const override { return FContribDepositInc; }
    const TCustomContribConfig& ContribChanges() const override { return CustomContribChanges(); }

    TGFCSIFunds& GFCSIFunds() { return FGFCSIFunds; }
    const TGFCSIFunds& GFCSIFunds() const { return FGFCSIFunds; }
    TTSPMixedAllocs& MixedAllocs() { return FMixedAllocs; }
    const TTSPMixedAllocs& MixedAllocs() const { return FMixedAllocs; }
    TPreRetireValues& FundPreRetireValues() const { return *FFundPreRetireValues; }
    TTSPCurrentAlloc& CurrentAlloc() { return FCurrentAlloc; }
    TTSPContribAlloc& ContribAlloc() { return FContribAlloc; }
    TTSPAnnuities& Annuities() { return *FAnnuities; }
    TCashContribDepositInc& IncInfo() { return FContribDepositInc; }
    TMaxContribMgr& MaxContribMgr() { return FMaxContribMgr; }
    bool AnnuityIncreasing() const { return FAnnuityIncreasing; }
    double AnnuityIncreaseFactor() const { return FAnnuityIncreaseFactor; }
    bool AnnuityHalfToSurvivor() const { return FAnnuityHalfToSurvivor; }
    bool AnnuityStopsAtEnd() const { return FAnnuityStopsAtEnd; }
    TDateTime AnnuityEndDate() const { return FAnnuityEndDate; }
    Currency AnnuityMonthlyPayment() const { return FAnnuityPayment; }

    // The projection's hand-over: the retirement balance, then the payout's set-up.
    void TakeProjectedBalance(Currency aValue);
    void ReadyPayout();

protected:
    Currency FCurrentBalance;
    double FContribPercent = 0;
    Currency FContribDollar;
    double FAccumROR = 0;
    TFedTSPAnnuityOption FAnnuityOption = tao1A;
    quint8 FGlidePathMethod = 2;
    int FGlidePathID = -1;
    quint8 FContribMethod = TSPContribPercent;
    bool FAnnuityIncreasing = false;
    double FAnnuityIncreaseFactor = 1;
    bool FAnnuityHalfToSurvivor = false;
    bool FAnnuityStopsAtEnd = false;
    TDateTime FAnnuityEndDate = 0;
    Currency FAnnuityPayment;
    const TTSPAnnuityInterestRateConfig* FAnnuityRateConfig = nullptr;
    TGFCSIFunds FGFCSIFunds;
    TTSPMixedAllocs FMixedAllocs;
    std::unique_ptr<TPreRetireValues> FFundPreRetireValues;
    TTSPCurrentAlloc FCurrentAlloc;
    TTSPContribAlloc FContribAlloc;
    std::unique_ptr<TTSPAnnuities> FAnnuities;
    TCashContribDepositInc FContribDepositInc;
    TMaxContribMgr FMaxContribMgr;
};

// The traditional (pre-tax) account; it calculates its Roth partner too.
class TTSPAccount : public TTSPBaseAccount
{
public:
    TTSPAccount(TRetirePersonBase* aPerson, TTSPRothAccount* aRothAccount);
    ~TTSPAccount() override;
    static QString ClassName() { return QStringLiteral("TTSPAccount"); }
    QString GetClassName() const override { return ClassName(); }

    bool IsMixedFund() const override;
    bool IsCustomFund() const override;
    Currency ERContribForFund(TGFCSIFundType aFundType) const override;
    TTSPActTaxType TaxType() const override { return tspattPreTax; }
    double MaxContribPercent() const override;

    void Assign(const TRetireBaseAct& aSource) override;
    double RateForDate(bool aFlag, double aRate, TDateTime aDate) const override;
    QString Name() const override;
    QString ShortName() const override;
    bool SupportsTransferDeposits() const override { return false; }
    bool SupportsTransferWithdrawals() const override { return true; }
    TRetireAccountType RetireAccountType() const override { return ratPension; }
    void Calculate() override;
    void Invalidate() override;
    Currency TodayBalance() const;
    void SetTSPContribMethod(quint8 aValue) override;

    // The agency contribution of one paycheck: 1 % of pay, the first 3 % of
    // pay matched in full, the next 2 % at half.
    static Currency AgencyContrib(Currency aPay, Currency aEEContrib);
    void UpdateAllocations();
    void InitAccumulators();
    bool RothInUse() const;
    bool MaxGoesToRoth() const;

    const TBaseTSPLifeCycleFund* Fund() const { return FFund; }
    void SetFund(const TBaseTSPLifeCycleFund* aValue);
    // Agency contributions apply: the federal account sets it for FERS plans.
    bool HasERContrib() const { return FHasERContrib; }
    void SetHasERContrib(bool aValue);
    TTSPRothAccount* RothAccount() const { return FRothAccount; }
    TTSPFundRates& TSPRates() { return FTSPRates; }
    const TTSPFundRates& TSPRates() const { return FTSPRates; }
    TBaseTSPAccumulators& Accumulators() { return FAccumulators; }
    bool HasLoan() const { return FHasLoan; }
    void SetHasLoan(bool aValue);
    double LoanRothPercent() const { return FLoanRothPercent; }
    void SetLoanRothPercent(double aValue);
    int LoanNumPayments() const { return FLoanNumPayments; }
    void SetLoanNumPayments(int aValue);
    Currency LoanPayment() const { return FLoanPayment; }
    void SetLoanPayment(Currency aValue);
    double MaxContribPercentPreTax() const { return FMaxContribPercentPreTax; }
    void SetMaxContribPercentPreTax(double aValue);

private:
    // What the simple projection (no fund detail, no glide path, no dated
    // contribution changes) reads, beyond what runs before it anyway: every
    // recalculation projects again, mostly from the same inputs.
    struct TProjectionSide
    {
        Currency CurrentBalance;
        double ROR = 0;
        quint8 ContribMethod = 0;
        Currency ContribDollar;
        double ContribPercent = 0;
        double MaxContribPercent = 0;
        // The contribution increase.
        TSavingsActDepIncMethod IncMethod = sadimNone;
        TDateTime IncDate = 0;
        Currency IncDollar;
        double IncPercent = 0;
        double IncPercentage = 0;
        double MaxIncValue = 0;
        int IncYears = 0;
        TSavingsActIncLimiitMethod IncLimitMethod{};
        bool HasMaxContrib = false;
        double MaxContrib = 0;
        TDateTime IncEndDate = 0;
        // The annual limits' settings.
        TBaseRetireFundTypeClass FundClass = nullptr;
        bool CustomLimits = false;
        int CustomContribLimitYear = 0;
        bool CustomAllowEEContrib = false;
        bool CustomizeEEContribLimit = false;
        Currency CustomEELimit;
        Currency CustomEECatchupLimit;
        Currency CustomEECatchUpAge60Dollar;
        double CustomEECatchupAge60IncPercent = 0;
        Currency CustomERLimit;
        Currency CustomERLimitStepValue;
        bool CustomAllowERContrib = false;
        bool CustomContribsStopAfterRMDAge = false;
        Currency CustomTotalLimit;
        bool IndexContribLimits = false;
        bool IndexERContribLimits = false;
        double MaxActValueCOLA = 0;
        bool operator==(const TProjectionSide&) const = default;
    };
    struct TProjectionKey
    {
        TDateTime Today = 0;
        bool RothActive = false;
        bool RothInUse = false;
        bool HasERContrib = false;
        int BirthYear = 0;
        int RMDYear = 0;
        TDateTime RetireDate = 0;
        double PreRetireCOLA = 0;
        int PayPerYear = 0;
        Currency PayrollIncome;
        int NextCheckNo = 0;
        int RaiseCheckNo = 0;
        double RaiseFactor = 0;
        // Whether the raise is paid, a bit for each year from today's to the retirement's.
        std::uint64_t RaiseYears = 0;
        TDateTime HitDate = -1;
        double HitPercent = 0;
        bool HasLoan = false;
        int LoanNumPayments = 0;
        Currency LoanPayment;
        double LoanRothPercent = 0;
        TProjectionSide PreTax;
        TProjectionSide Roth;
        bool operator==(const TProjectionKey&) const = default;
    };
    // The simple projection's own result, as it ended: the rows, the
    // balances and the limits with the year's contributions.
    struct TKeptProjection
    {
        TProjectionKey Key;
        TPreRetireBalances PreTaxRows;
        TPreRetireBalances RothRows;
        Currency PreTaxBalance;
        Currency RothBalance;
        TAnnualContribInfo PreTaxLimits;
        TAnnualContribInfo RothLimits;
        // The annual rows built from these rows, under the manager's grouping
        // of the time (the key holds the pay periods a year).
        bool AnnualValid = false;
        int AnnualCurrentYear = 0;
        int AnnualTrackingMethod = -1;
        TPreRetireBalances PreTaxAnnual;
        TPreRetireBalances RothAnnual;
    };

    bool DetailMode() const;
    void RunProjection();
    // The key of a simple projection; false where the projection reads more than it holds.
    bool SimpleProjectionKey(TProjectionKey& aKey, TDateTime aHitDate);
    void KeepProjection(TProjectionKey aKey);
    void TakeBackProjection();
    void FinishProjection(Currency aPreTaxBalance, Currency aRothBalance, bool aTakenBack);
    // The share of aBalance that active transfers of today's balance take out of aAct, 0 to 1.
    static double WithdrawnFraction(TTSPBaseAccount& aAct, Currency aBalance);

    const TBaseTSPLifeCycleFund* FFund = nullptr;
    bool FHasERContrib = false;
    TTSPRothAccount* FRothAccount;
    TTSPFundRates FTSPRates;
    TBaseTSPAccumulators FAccumulators;
    bool FHasLoan = false;
    double FLoanRothPercent = 0;
    int FLoanNumPayments = 0;
    Currency FLoanPayment;
    double FMaxContribPercentPreTax = 100;
    bool FKeptProjectionValid = false;
    std::unique_ptr<TKeptProjection> FKeptProjection;
};

class TTSPRothAccount : public TTSPBaseAccount
{
public:
    explicit TTSPRothAccount(TRetirePersonBase* aPerson);
    static QString ClassName() { return QStringLiteral("TTSPRothAccount"); }
    QString GetClassName() const override { return ClassName(); }

    bool IsMixedFund() const override { return FundIsMixed; }
    bool IsCustomFund() const override { return FundIsCustom; }
    Currency ERContribForFund(TGFCSIFundType) const override { return {}; }
    TTSPActTaxType TaxType() const override { return tspattRoth; }
    double MaxContribPercent() const override;

    void Assign(const TRetireBaseAct& aSource) override;
    bool Active() const override { return TTSPBaseAccount::Active() && FUseRothAct; }
    double TaxableFraction() const override { return 0; }
    QString Name() const override;
    QString ShortName() const override;
    // Bought as the TSP annuity it takes nothing more (see MakeTransferDeposit).
    bool SupportsTransferDeposits() const override { return PayoutMethod() != rpmTSPAnnuity; }
    bool SupportsTransferWithdrawals() const override { return false; }
    bool CalculatesFirst() const override { return false; }
    TRetireAccountType RetireAccountType() const override { return ratTSPRoth; }
    int RMDMethod() const override;
    void Calculate() override;
    Currency TodayBalance() const;

    bool UseRothAct() const { return FUseRothAct; }
    void SetUseRothAct(bool aValue);
    TTSPAccount* PreTaxAccount = nullptr;
    bool FundIsMixed = false;
    bool FundIsCustom = false;
    bool CalcByOwner = false;
    std::function<void()> OnCalculate;

private:
    bool FUseRothAct = false;
};
