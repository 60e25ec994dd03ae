#pragma once
// A person's account in a defined-contribution plan. Before retirement its
// balance grows by the employee's deferrals and the employer's contributions,
// paycheck by paycheck, together with its Roth side account; from the
// distribution start it pays out by the cash-value payout methods.

#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/ESOPAct.h"
#include "model/accounts/accumulation/PensionAccount.h"

#include "model/accountbase/RetireActTxs.h"

#include <memory>

class TDCAccount;
class TDCPlan;

// Employee contributions cut by the annual limits.
inline constexpr int DC_EXCEED_CONTRIB_LIMITS = 1100;

// The payout side of a DC account: the retirement balance, the payout method
// and the monthly requests, kept in a cash-value account of its own.
class TDCPayoutAct : public TCashValueAccount
{
public:
    TDCPayoutAct(TDCAccount* aDCAct, TRetirePersonBase* aPerson);
    static QString ClassName() { return QStringLiteral("TDCPayoutAct"); }
    QString GetClassName() const override { return ClassName(); }
    QString ActName(bool aWithOwner) const override;
    QString Name() const override;
    QString UniqueName() const override;
    TRetireAccountType RetireAccountType() const override { return ratPension; }
    int RMDMethod() const override { return 1; }
    void Calculate() override;
    void Changed() override;
    void PreparePayout(Currency aRetireBalance);
    // The transfers at retirement are the DC account's: it is the registered source.
    Currency RetireBalanceAfterTx() override;
    // The DC account's glide path, followed in the payout years too.
    void FollowGlidePath(bool aUses, int aGlidePathID);

private:
    TDCAccount* FDCAct;
    bool FPreparing = false;
};

class TDCAccount final : public TPensionAccount,
                   public ICashAccount,
                   public ITxWithdrawalAct,
                   public ISeqOfReturn,
                   public IRetireActDistOptions
{
public:
    TDCAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson);
    ~TDCAccount() override;
    static QString ClassName() { return QStringLiteral("TDCAccount"); }
    QString GetClassName() const override { return ClassName(); }

    void SetPlan(std::unique_ptr<TPensionPlan> aPlan) override;
    TPensionPlanType PlanType() const override { return pptDC; }
    // The plan as a DC plan, or null; cast once each time the plan is replaced.
    TDCPlan* DCPlan() const { return FDCPlan; }

    // What the engine asks.
    bool ActHasAccum() const override { return Active(); }
    bool ActHasDist() const override { return Active(); }
    bool HasGrowthYears() const override { return true; }
    bool IsAsNeededSource() const override { return FPayout.IsAsNeededSource(); }
    bool PaysAsNeeded() const override { return FPayout.PaysAsNeeded(); }
    bool HasBalance() const override;
    bool HasRetireBalance() const override;
    bool HasRMDMoney() const override { return FPayout.HasRMDMoney(); }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return true; }
    bool SupportsTransferDeposits() const override { return true; }
    bool AllowReRequest() const override { return FPayout.AllowReRequest(); }
    // A funding source of the bucket strategy unless its payout is a fixed stream.
    bool CanFundIncomeAlloc() const override { return FPayout.CanFundIncomeAlloc(); }
    bool IndexContribLimits() const override;
    bool IndexERContribLimits() const override;
    TActRetireMonths& MonthlyValues() override { return FPayout.MonthlyValues(); }
    QString AltActName() const;

    void Calculate() override;
    void Changed() override;
    void Invalidate() override;
    void ResetRequests() override;
    Currency GetEOYRMDDist(TDateTime aDate) override;
    // Copies the settings and owned parts into another DC account; the plan is copied too.
    void AssignTo(TRetireBaseAct& aDest) const override;
    // A transfer deposit: held until the month is projected, or booked into a month already there.
    void MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs& aTxs, TDateTime aDate) override;
    // A taxed transfer lands in the payout's latest month.
    void MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue) override
    {
        FPayout.MakeTaxTransferDeposit(aDate, aAfterTaxValue);
    }
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance,
                            TRetireUpdatedBalances* aUpdatedBalances) override;

    // Properties.
    Currency ActBalance() const { return FActBalance; }
    void SetActBalance(Currency aValue);
    double AccumROR() const { return FAccumROR; }
    void SetAccumROR(double aValue);
    Currency RetireActBalance() override;
    Currency ElectiveDollar() const { return FElectiveDollar; }
    void SetElectiveDollar(Currency aValue);
    TRetireActDepMethod ContribMethod() const override { return FContribMethod; }
    void SetContribMethod(TRetireActDepMethod aValue);
    void SetContribValue(double aValue);
    bool RequiresPreTaxPercentOfMax() const;
    double PreTaxPercentOfMax() const { return FPreTaxPercentOfMax; }
    void SetPreTaxPercentOfMax(double aValue);
    // The pre-tax share of the maximum at aDate.
    double PreTaxPercentOfMaxForDate(TDateTime aDate) const;
    bool CanHaveEEContrib() const;
    bool AllowRothAct() const { return FAllowRothAct; }
    void SetAllowRothAct(bool aValue);
    const QString& ProfitSharingClass() const { return FProfitSharingClass; }
    void SetProfitSharingClass(const QString& aValue);
    bool HasLoan() const { return FHasLoan; }
    void SetHasLoan(bool aValue);
    int LoanNumPayments() const { return FLoanNumPayments; }
    void SetLoanNumPayments(int aValue);
    Currency LoanPayment() const { return FLoanPayment; }
    void SetLoanPayment(Currency aValue);
    bool UseGlidePath() const { return FUseGlidePath; }
    void SetUseGlidePath(bool aValue);
    int GlidePathID() const { return FGlidePathID; }
    void SetGlidePathID(int aValue);
    // The payout settings (method, rate, start, survivor reduction) and the monthly values.
    TDCPayoutAct& Payout() { return FPayout; }
    const TDCPayoutAct& Payout() const { return FPayout; }
    Currency RemainingRMD() const { return FPayout.RMDRemaining(); }
    // The annual fee percent of the payout years at a date; the plan's fee when none is installed.
    TRateForAnnualFee AnnualFeePayoutFunc;

    TDCRothAccount& RothAct() { return *FRothAct; }
    TESOPAct& ESOPAct() { return *FESOPAct; }
    TCustomContribConfig& CustomContribChanges() { return FCustomContribChanges; }
    const TCustomContribConfig& CustomContribChanges() const { return FCustomContribChanges; }
    TCashContribDepositInc& IncInfo() { return FIncInfo; }
    const TCashContribDepositInc& IncInfo() const { return FIncInfo; }
    TDCPreTaxAccumulator& PreTaxAccumulator() { return *FPreTaxAccumulator; }
    TDPreTaxCMaxContribMgr& MaxContribMgr() { return FMaxContribMgr; }
    TCashCalcRetireBalance& RetireBalanceCalc() { return *FRetireBalanceCalc; }
    bool ContribLimitsWarned() const { return FContribLimitsWarned; }
    // Transfer deposits waiting for their month, and those received during the payout.
    const TRetireActTxs& PendingTransfers() const { return FPendingTransfers; }
    Currency TransferDeposits() const { return FTransferDeposits; }

    // The current balance plus today's net transfers.
    Currency ActBalanceAfterTx();
    // The balance at retirement plus the net transfers at retirement.
    Currency RetireBalanceAfterTx();
    // This year's employee limit for the owner.
    Currency GetCurrentEEAnnualLimit(bool aIncludeCatchup, bool aIncludeAge60Incease, double aCOLA);
    TTxWithdrawals& Withdrawals() { return FWithdrawals; }
    TRetirePayoutTimeHorizons PayoutTimeHorz() const { return FPayout.PayoutTimeHorz(); }
    void SetPayoutTimeHorz(TRetirePayoutTimeHorizons aValue) { FPayout.SetPayoutTimeHorz(aValue); }
    TRetirePayoutAssetAlloc PayoutAssetAlloc() const { return FPayout.PayoutAssetAlloc(); }
    void SetPayoutAssetAlloc(TRetirePayoutAssetAlloc aValue) { FPayout.SetPayoutAssetAlloc(aValue); }
    TRateForPeriodFunc AccumRateFunc;
    TRateForAnnualFee AnnualFeeAccumFunc;

    // ITxWithdrawalAct.
    QString GetUniqueName() const override { return UniqueName(); }
    QString GetActName(bool aParam) const override { return ActName(aParam); }
    TTxWithdrawals& GetWithdrawals() override { return FWithdrawals; }
    TClientSpouse GetOwner() const override;
    bool GetDirty() const override { return Dirty(); }
    TRetireActMgr* GetActMgr() const override { return ActMgr(); }
    Currency GetRetireBalance() override { return RetireActBalance(); }
    Currency GetTodayBalance() override { return FActBalance; }
    Currency GetTodayBalanceAfterTx() override { return ActBalanceAfterTx(); }
    Currency GetRetireBalanceAfterTx() override { return RetireBalanceAfterTx(); }
    TRetireAccount* GetAccount() override { return this; }

    // ISeqOfReturn.
    int GetActID() const override { return ActID(); }
    void SetAccumRateForPeriod(TRateForPeriodFunc aFunc) override { AccumRateFunc = std::move(aFunc); }
    void SetDistRateForPeriod(TRateForPeriodFunc aFunc) override { FPayout.SetDistRateForPeriod(std::move(aFunc)); }
    void SetAccumAnnualFee(TRateForAnnualFee aFunc) override { AnnualFeeAccumFunc = std::move(aFunc); }
    void SetDistAnnualFee(TRateForAnnualFee aFunc) override { AnnualFeePayoutFunc = std::move(aFunc); }

    // IRetireActDistOptions: a DC account's distributions are fully taxable.
    Currency GetRetireActBalance() override { return RetireActBalance(); }
    bool GetHasRetireROR() const override { return true; }
    double GetRetireROR() const override { return FPayout.PayoutRate(); }
    TRetirePayoutMethod GetPayoutMethod() const override { return FPayout.PayoutMethod(); }
    bool GetHasPayoutMethod() const override { return true; }
    TRetireSavingsTaxBasis GetTaxBasis() const override { return rstbFullyTaxable; }

    // ICashAccount.
    Currency ContribPayrollIncome() const override;
    double ContribPercent() const override { return ElectivePercent(); }
    Currency ContribDollar() const override { return FElectiveDollar; }
    const TCashContribDepositInc& ContribDepositInc() const override { return FIncInfo; }
    const TCustomContribConfig& ContribChanges() const override { return FCustomContribChanges; }

    // The pre-tax accumulator's callbacks.
    Currency GetEEContrib(const TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps);
    Currency GetERContrib(const TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                          Currency aAnnualSalaryLimit, Currency aActBalance);

protected:
    void PlanReplaced() override;

private:
    // A month's request with a transfer deposit, and the plan's script on
    // what a month granted: out of the request itself, which most months
    // pass straight to the payout.
    Currency RequestWithTransferDeposit(TRetireActRequestContext& aContext, double& aPercentTaxable,
                                        Currency aDeposit);
    void ScriptRequested(const TRetireActRequestContext& aContext, Currency& aResult);

    TDCPlan* FDCPlan = nullptr;
    Currency FActBalance;
    double FAccumROR = 0;
    Currency FRetireActBalance;
    Currency FElectiveDollar;
    TRetireActDepMethod FContribMethod = radmPercentOfPay;
    bool FAllowRothAct = true;
    double FPreTaxPercentOfMax = 100;
    QString FProfitSharingClass;
    bool FHasLoan = false;
    int FLoanNumPayments = 0;
    Currency FLoanPayment;
    bool FUseGlidePath = false;
    int FGlidePathID = 0;
    bool FContribLimitsWarned = false;
    bool FERMatchDependsOnEE = false;
    // The plan runs a script after each month's request (as of the last calculation).
    bool FAfterRequestHook = false;
    TCashContribDepositInc FIncInfo;
    TCustomContribConfig FCustomContribChanges;
    TDPreTaxCMaxContribMgr FMaxContribMgr;
    std::unique_ptr<TDCRothAccount> FRothAct;
    std::unique_ptr<TDCPreTaxAccumulator> FPreTaxAccumulator;
    std::unique_ptr<TCashCalcRetireBalance> FRetireBalanceCalc;
    // The accumulators of the calculation; kept for its room.
    TActAccumulators FRunAccumulators;
    TDCPayoutAct FPayout;
    std::unique_ptr<TESOPAct> FESOPAct;
    TRetireActTxs FPendingTransfers;
    Currency FTransferDeposits;
    TTxWithdrawals FWithdrawals{this};
};
