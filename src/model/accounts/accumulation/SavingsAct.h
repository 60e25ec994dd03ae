#pragma once

// A person's savings or IRA account: a balance that grows before retirement
// by its own rate and by deposits (percent of pay, dollars per deposit or the
// maximum), then pays out by the cash-value payout methods. An inherited IRA
// pays by the beneficiary's life expectancy when inherited before 2020 and
// under the ten-year rule from 2020 on, spread by one of three methods.

#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashActAccumulators.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/accounts/accumulation/KeptAccumRun.h"

#include "model/accountbase/RetireActTransfers.h"
#include "foundation/routines/GeneralLists.h"


ZARQ_DECLARE_EXCEPTION(ESavingsActError, ERetireAccountError)

class TSavingsAct : public TCashValueAccount, public ICashAccount, public ITxDepositAct
{
public:
    TSavingsAct(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, double aDistStartValue,
                TSavingsDistStartMethods aDistStartMethod, TRetirePayoutMethod aPayoutMethod, double aPayoutROR,
                double aPreRetireInt, Currency aDepValue, Currency aBalance, int aDepPerYear,
                TRetireActDepMethod aDepType, int aRMDMethod, const QString& aName, int aActID);

    static QString ClassName() { return QStringLiteral("TSavingsAct"); }
    QString GetClassName() const override { return ClassName(); }

    void Assign(const TRetireBaseAct& aSource) override;

    bool Active() const override { return FActActive; }
    bool Dirty() const override;
    bool HasGrowthYears() const override { return true; }
    QString ActName(bool aWithOwner) const override { return Name(); }
    bool SupportsTransferDeposits() const override { return TaxMethod() != rstbFullyTaxable; }
    QString UniqueName() const override { return QStringLiteral("%1_%2").arg(ClassName()).arg(ActID()); }
    TRetireAccountType RetireAccountType() const override { return ratSavings; }
    void Calculate() override;
    // The money is taxed already, so it also joins the cost basis of an account taxed above its cost.
    void MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue) override;
    int RMDMethod() const override { return FRMDMethod; }
    int SavingsKind() const override { return FRMDMethod; }
    int RMDYearInherited() const override { return FRMDYearInherited; }
    Currency SecureActDist(int aYear, int aMonth, Currency aBalance, TDateTime aDate) override;
    Currency TodayBalance() const override { return FBalance; }
    Currency ActBalanceAfterTx() override { return StartingBalance(); }

    // ITxDepositAct: the account asks for transfers from other accounts.
    QString GetActName(bool aParam) const override { return ActName(aParam); }
    TRetireActTxRequests& GetRequests() override { return FRetireTransfers; }
    TRetireAccount* GetAccount() override { return this; }
    int GetActID() const override { return ActID(); }
    TRetireActTxDeposits& GetDeposits() override { return FDeposits; }
    TRetireActTxRequests& RetireTransfers() { return FRetireTransfers; }
    // The first request, made at creation.
    TRetireActTxRequest& GetRetireTransfer() { return FRetireTransfers.Items(0); }

    // The owner's person becomes the account's; the transfer requests follow the owner.
    TClientSpouse Owner() const { return FOwner; }
    void SetOwner(TClientSpouse aValue);
    // Balance plus the transfers made into the account today.
    Currency StartingBalance();

    // The ten-year rule's deadline: the end of the tenth year after the year of death.
    int FinalInheritedYear() const { return FRMDYearInherited + 10; }
    // The yearly inherited distribution before retirement (the accumulator's handler).
    Currency InheritedRMD(Currency aEOYBalance, Currency aBalance, int aYear);
    // The calendar year of the first custom share: the year after the analysis
    // year, or the first distribution year of a start at or after retirement.
    int FirstSecureActShareYear() const;
    // Whether the person the account was inherited from had already begun
    // required distributions when they died: the beneficiary must then go on
    // taking a yearly minimum by life expectancy in years 1 to 9 of the ten
    // (Treas. Reg. 1.401(a)(9)-5(d)(1)(ii), from 2025).
    bool SecureActOwnerPastRBD() const { return FSecureActOwnerPastRBD; }
    void SetSecureActOwnerPastRBD(bool aValue);
    bool TakesSecureActAnnualRMDs() const;
    // That yearly minimum of calendar year aYear from the prior year-end balance; 0 when none is due.
    Currency SecureActAnnualRMD(Currency aPriorEOYBalance, int aYear) const;

    Currency Balance() const { return FBalance; }
    void SetBalance(Currency aValue);
    TRetireActDepMethod DepType() const { return FDepType; }
    void SetDepType(TRetireActDepMethod aValue);
    int DepPerYear() const { return FDepPerYear; }
    void SetDepPerYear(int aValue);
    double DepPercent() const { return FDepPercent; }
    void SetDepPercent(double aValue);
    Currency DepDollar() const { return FDepDollar; }
    void SetDepDollar(Currency aValue);
    double PreRetireInt() const;
    void SetPreRetireInt(double aValue);
    void SetRMDMethod(int aValue);
    void SetRMDYearInherited(int aValue);
    TRetireActRMDSecureActDistStartMethod SecureActDistStartMethod() const { return FSecureActDistStartMethod; }
    void SetSecureActDistStartMethod(TRetireActRMDSecureActDistStartMethod aValue);
    TRetireActRMDSecureActDistMethod SecureActDistMethod() const { return FSecureActDistMethod; }
    void SetSecureActDistMethod(TRetireActRMDSecureActDistMethod aValue);
    TIntegerList& SecureActDistYears() { return FSecureActDistYears; }
    void SetActActive(bool aValue);
    double MaxActBalanceCOLA() const { return FMaxActBalanceCOLA; }
    void SetMaxActBalanceCOLA(double aValue);
    bool ChangeContrib() const { return FChangeContrib; }
    void SetChangeContrib(bool aValue);
    TCashContribDepositInc& IncInfo() { return FIncInfo; }
    const TCashContribDepositInc& IncInfo() const { return FIncInfo; }

    // ICashAccount.
    TRetireActDepMethod ContribMethod() const override { return FDepType; }
    double ContribPercent() const override { return FDepPercent; }
    Currency ContribDollar() const override { return FDepDollar; }
    const TCashContribDepositInc& ContribDepositInc() const override { return FIncInfo; }
    const TCustomContribConfig& ContribChanges() const override { return CustomContribChanges(); }
    int ContribDepositsPerYear() const override { return FDepPerYear > 0 ? FDepPerYear : 0; }
    Currency ContribPayrollIncome() const override;
    Currency EvenAnnualDist() const { return FEvenAnnualDist; }
    Currency InheritedMonthlyDist() const { return FInheritedMonthlyDist; }
    TDateTime InheritedDistStart() const { return FInheritedDistStart; }
    TSavingsActAccumulator& Accumulator() { return FAccumulator; }
    TCashCalcRetireBalance& RetireBalanceCalc() { return FRetireBalanceCalc; }

private:
    // The account's own inputs of the accumulation run; the kept run
    // compares the rest.
    struct TRunInputs
    {
        Currency Balance;
        Currency CostBasis;
        Currency DepDollar;
        double DepPercent = 0;
        double ROR = 0;
        int MaxContribPerYear = 0;
        TRetireSavingsTaxBasis TaxBasis = rstbFullyTaxable;
        TRetireActDepMethod DepType = radmDollar;
        TSavingsActDepIncMethod IncMethod = sadimNone;
        TDateTime IncDate = 0;
        TDateTime IncEndDate = 0;
        Currency IncDollar;
        double IncPercent = 0;
        double IncPercentage = 0;
        double IncMaxValue = 0;
        int IncYears = 0;
        TSavingsActIncLimiitMethod IncLimitMethod = saditYears;
        bool IncHasMaxContrib = false;
        double IncMaxContrib = 0;
        bool operator==(const TRunInputs&) const = default;
    };
    TRunInputs RunInputs() const;
    // A run that reads nothing but the compared inputs: no glide path, rate
    // function, fee function, employer handler, dated changes or inherited
    // distributions.
    bool RunKeepable() const;
    void RunAccumulation(TActAccumulators& aActs);

    Currency PeriodDeposit(const TAccumDate& aDate);
    void EvenDistributionSearch();
    // The custom weight share of index aIndex over the weights through aLast.
    double CustomShare(int aIndex, int aLast) const;

    TClientSpouse FOwner = csClient;
    Currency FBalance;
    TRetireActDepMethod FDepType = radmDollar;
    int FDepPerYear = -1;
    double FDepPercent = 0;
    Currency FDepDollar;
    double FPreRetireInt = 0;
    int FRMDMethod = 0;
    int FRMDYearInherited = 0;
    TCashContribDepositInc FIncInfo;
    bool FUseDefaultAccumROR = false;
    double FDefaultAccumROR = 0;
    bool FActActive = true;
    TRetireActRMDSecureActDistStartMethod FSecureActDistStartMethod = rsasImmediate;
    TRetireActRMDSecureActDistMethod FSecureActDistMethod = rsadDivide;
    TIntegerList FSecureActDistYears;
    bool FSecureActOwnerPastRBD = false;
    double FMaxActBalanceCOLA = 0;
    bool FChangeContrib = false;
    TRetireActTxRequests FRetireTransfers;
    TRetireActTxDeposits FDeposits;
    Currency FEvenAnnualDist;
    Currency FInheritedMonthlyDist;
    TDateTime FInheritedDistStart = 0;
    TMaxContribMgr FMaxContribMgr;
    TSavingsActAccumulator FAccumulator;
    TCashCalcRetireBalance FRetireBalanceCalc;
    // The accumulators of the calculation; kept for its room.
    TActAccumulators FRunAccumulators;
    // The last accumulation run, for the next run of the same inputs.
    TRunInputs FKeptInputs;
    TKeptAccumRun FKeptRun;
    Currency FKeptRetireCostBasis;
};
