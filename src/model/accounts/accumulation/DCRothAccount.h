#pragma once
// The Roth side of a defined-contribution account. It never stands alone:
// its owner creates it, shares its contribution-limit record with it (so that
// both deferrals count against one annual limit) and runs its accumulation
// inside its own pass. From retirement on it pays out as a cash-value account.

#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashActAccumulators.h"
#include "model/accounts/accumulation/CashValueAccount.h"

#include <functional>
#include <optional>

class TDCAccount;
class TDCPlan;

// The contribution settings in force at a pay date: those of the dated change
// in force when the increase rule is customized, else the account's own.
struct TDCContribInForce
{
    TRetireActDepMethod Method = radmPercentOfPay;
    Currency Dollar;
    double Percent = 0;
    const TCashContribDepositInc* IncInfo = nullptr;
    TDateTime BaseIncDate = 0;

    static TDCContribInForce For(TDateTime aDate, const TCashContribDepositInc& aIncInfo,
                                 const TCustomContribConfig& aChanges, TRetireActDepMethod aMethod,
                                 Currency aDollar, double aPercent);
};

class TDCRothAccount : public TCashValueAccount, public ICashAccount
{
public:
    TDCRothAccount(TDCAccount* aDCAct, TRetirePersonBase* aPerson);
    static QString ClassName() { return QStringLiteral("TDCRothAccount"); }
    QString GetClassName() const override { return ClassName(); }

    // Copies the settings; the owning DC account and its shared limit record stay.
    void Assign(const TRetireBaseAct& aSource) override;
    bool Active() const override;
    QString ActName(bool aWithOwner) const override;
    QString Name() const override;
    QString UniqueName() const override;
    bool SupportsTransferDeposits() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    bool IndexContribLimits() const override;
    bool IndexERContribLimits() const override;
    TRetireAccountType RetireAccountType() const override { return ratRolloverTSP; }
    int RMDMethod() const override;
    void Calculate() override;
    void Changed() override;
    void MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue) override;
    // A side account is never one of the analysis's own accounts.
    bool IsStandAloneAct() const { return false; }
    bool IncomeIsFlexible() const { return false; }

    // Readies the accumulator for the owner's pass.
    void Init();
    // The owner hands over the accumulated balance and readies the payout.
    void TakeRetireBalance(Currency aBalance, Currency aRemainingRMD);
    // The payout again from aRetireBalance, the balance at retirement of the
    // last projection, after a change of the payout settings only: what a
    // full recalculation of the owner gives, without projecting again.
    void PreparePayout(Currency aRetireBalance);

    TDCAccount* DCAct() const { return FDCAct; }
    TDCPlan* DCPlan() const;
    bool AllowAct() const { return FAllowAct; }
    void SetAllowAct(bool aValue) { FAllowAct = aValue; }
    bool CalculatedByOwner() const { return FCalculatedByOwner; }
    void SetCalculatedByOwner(bool aValue) { FCalculatedByOwner = aValue; }
    std::function<void()> OnCalcOwner;

    Currency ActBalance() const { return FActBalance; }
    Currency TodayBalance() const override { return FActBalance; }
    // The balance with today's planned transfers (deposits only: the Roth account is no source).
    Currency ActBalanceAfterTx() override { return WithNetTransfers(FActBalance, ttToday); }
    void SetActBalance(Currency aValue);
    double AccumROR() const { return FAccumROR; }
    void SetAccumROR(double aValue);
    double ElectivePercent() const { return FElectivePercent; }
    void SetElectivePercent(double aValue);
    Currency ElectiveDollar() const { return FElectiveDollar; }
    void SetElectiveDollar(Currency aValue);
    TRetireActDepMethod ContribMethod() const override { return FContribMethod; }
    void SetContribMethod(TRetireActDepMethod aValue);
    void SetContribValue(double aValue);
    // The Roth share of the maximum when both accounts contribute the maximum at aDate.
    double RothPercentOfMax() const;
    double RothPercentOfMaxForDate(TDateTime aDate) const;
    bool HasLoan() const { return FHasLoan; }
    void SetHasLoan(bool aValue);
    int LoanNumPayments() const { return FLoanNumPayments; }
    void SetLoanNumPayments(int aValue);
    Currency LoanPayment() const { return FLoanPayment; }
    void SetLoanPayment(Currency aValue);
    TCashContribDepositInc& IncInfo() { return FIncInfo; }
    const TCashContribDepositInc& IncInfo() const { return FIncInfo; }
    TDCRothAccumulator& Accumulator() { return FAccumulator; }
    TDCRothMaxContribMgr& MaxContribMgr() { return FMaxContribMgr; }

    // ICashAccount.
    Currency ContribPayrollIncome() const override;
    double ContribPercent() const override { return FElectivePercent; }
    Currency ContribDollar() const override { return FElectiveDollar; }
    const TCashContribDepositInc& ContribDepositInc() const override { return FIncInfo; }
    const TCustomContribConfig& ContribChanges() const override { return CustomContribChanges(); }

    // The accumulator's callbacks.
    Currency GetEEContrib(const TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps);
    Currency GetERContrib(const TAccumDate& aAccumDate, Currency aEEContrib, Currency aAnnualSalaryLimit);

private:
    // What the payout set-up of an inactive account reads, and what it left:
    // the owner hands over nothing at every pass, mostly from the same inputs.
    struct TInactivePayout
    {
        const TRetirePersonBase* Person = nullptr;
        TDateTime RetireDate = 0;
        TDateTime DOB = 0;
        int BirthYear = 0;
        double RetireAge = 0;
        TRetirePayoutMethod Method = rpmAsNeeded;
        int RMDMethod = 0;
        Currency BalanceAfterTx;
        double PayoutRate = 0;
        TSavingsDistStartMethods DistStartMethod{};
        double DistStartValue = 0;
        Currency PayoutDollar;
        TRetireSavingsTaxBasis TaxMethod = rstbNoTaxes;
        Currency CostBasis;
        TDateTime RMDStartDate = 0;
        bool HasPreRetireValues = false;
        Currency RMDRemaining;
        Currency PayoutAmount;
        Currency Pending;
        TDateTime DistStartDate = 0;
        int DistStartYear = 0;
        double AnnuityPercentTaxable = 0;
        bool operator==(const TInactivePayout&) const = default;
    };
    TInactivePayout InactivePayout();
    std::optional<TInactivePayout> FInactivePayout;

    TDCAccount* FDCAct;
    bool FAllowAct = true;
    Currency FActBalance;
    double FAccumROR = 0;
    double FElectivePercent = 0;
    Currency FElectiveDollar;
    TRetireActDepMethod FContribMethod = radmPercentOfPay;
    TCashContribDepositInc FIncInfo;
    bool FHasLoan = false;
    int FLoanNumPayments = 0;
    Currency FLoanPayment;
    bool FCalculatedByOwner = false;
    TDCRothAccumulator FAccumulator;
    TDCRothMaxContribMgr FMaxContribMgr;
};
