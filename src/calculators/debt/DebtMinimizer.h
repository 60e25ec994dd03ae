#pragma once

#include "calculators/debt/DebtAccounts.h"

#include <QString>
#include <memory>

// The Debt Analyzer's comparison: paying the client's debts as scheduled (the
// current plan) against paying them off with loans from the plan account (the
// proposed plan), both run month by month to the same end.

enum TLoanTransferMethod { ltmGreedy, ltmUngreedy };
enum TLoanPlanMethod { lpmCurrent, lpmMoveToTSA };

class TDebtMinimizer;

// A freed payment split between a pre-tax plan deposit and take-home income.
struct TFreedCashSplit
{
    double Deposit = 0;
    double Income = 0;
};

class TLoanPlan
{
public:
    TLoanPlan(TDebtMinimizer& aOwner, TLoanPlanMethod aMethod);

    void Calculate(TLoanTransferMethod aTransferMethod, TDateTime aHardEndDate);
    void Clear();

    TDateTime EndingCalcDate = 0;
    TDebtMinimizer& DMC() const { return FOwner; }
    TTSALoans& TSALoans() { return FTSALoans; }
    const TTSALoans& TSALoans() const { return FTSALoans; }
    const TTSADeposits& TSAAccount() const { return FTSAAccount; }
    const TLoanActions& Actions() const { return FActions; }
    TDebtAccounts& Debts() { return FDebts; }
    const TDebtAccounts& Debts() const { return FDebts; }
    TLoanPlanMethod LoanPlanMethod() const { return FMethod; }

    TDateTime MaxDate() const;
    TDateTime EndDate() const;
    double TotalInterest() const;
    double EndingLoanBalance() const;
    // The plan account's balance at its last record.
    double EndingTSABalance() const;

private:
    QString WhenText(TDateTime aDate) const;
    void TakeLoan(TLoanTransferMethod aTransferMethod, double aAvailable, TDateTime aMonthEnd, double& aDeposit);

    TDebtMinimizer& FOwner;
    TLoanPlanMethod FMethod;
    TTSALoans FTSALoans;
    TTSADeposits FTSAAccount;
    TLoanActions FActions;
    TDebtAccounts FDebts;
    TDateTime FFirstMonthEnd = 0;
    TDateTime FSecondMonthEnd = 0;
};

class TDebtMinimizer
{
public:
    TDebtMinimizer(const QString& aAccountType, int aLoanYears, int aMaxMonths);

    double TSABalance() const { return FTSABalance; }
    void SetTSABalance(double aValue);
    int DepPerYear() const { return FDepPerYear; }
    void SetDepPerYear(int aValue);
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    double TSAMonthlyDeposit() const { return FTSAMonthlyDeposit; }
    void SetTSAMonthlyDeposit(double aValue);
    double DepGrowth() const { return FDepGrowth; }
    void SetDepGrowth(double aValue);
    double TSARate() const { return FTSARate; }
    void SetTSARate(double aValue);
    bool CurrentLoan() const { return FCurrentLoan; }
    void SetCurrentLoan(bool aValue);
    double LoanBalance() const { return FLoanBalance; }
    void SetLoanBalance(double aValue);
    double LoanPayment() const { return FLoanPayment; }
    void SetLoanPayment(double aValue);
    double LoanBaseRate() const { return FLoanBaseRate; }
    void SetLoanBaseRate(double aValue);
    double LoanRate() const { return FLoanRate; }
    void SetLoanRate(double aValue);
    double LoanablePercent() const { return FLoanablePercent; }
    void SetLoanablePercent(double aValue);
    double TaxBracket() const { return FTaxBracket; }
    void SetTaxBracket(double aValue);
    double PercentIncreaseToTSA() const { return FPercentIncreaseToTSA; }
    void SetPercentIncreaseToTSA(double aValue);
    const QString& AccountType() const { return FAccountType; }
    void SetAccountType(const QString& aValue) { FAccountType = aValue; }

    double TaxBracketIncrease() const { return FTaxBracketIncrease; }
    double TaxBracketDecrease() const { return FTaxBracketDecrease; }
    int TSALoanYears() const { return FTSALoanYears; }
    int MaxMonths() const { return FMaxMonths; }
    TDateTime MaxDate() const { return FMaxDate; }
    TDebtAccounts& Debts() { return FDebts; }
    const TDebtAccounts& Debts() const { return FDebts; }
    TLoanPlan& Proposed() { return *FProposed; }
    const TLoanPlan& Proposed() const { return *FProposed; }
    TLoanPlan& Current() { return *FCurrent; }
    const TLoanPlan& Current() const { return *FCurrent; }
    TDateTime EndDate() const { return FProposed->EndingCalcDate; }
    bool Updating() const { return FUpdateCount > 0; }

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void Changed();
    void Calculate();
    void Clear();

    // The loan the plan account allows on balance aBalance with aOutstanding lent out.
    double AvailableLoan(double aBalance, double aOutstanding) const;
    // A freed monthly payment aPayment less a loan repayment aRepayment per deposit period.
    TFreedCashSplit SplitFreedCash(double aPayment, double aRepayment) const;

private:
    template <typename T> void SetMoney(T& aField, T aValue);
    template <typename T> void SetFloat(T& aField, T aValue);

    double FTSABalance = 0;
    int FDepPerYear = 12;
    int FPayPerYear = 12;
    double FTSAMonthlyDeposit = 0;
    double FDepGrowth = 0;
    double FTSARate = 0;
    bool FCurrentLoan = false;
    double FLoanBalance = 0;
    double FLoanPayment = 0;
    double FLoanBaseRate = 0;
    double FLoanRate = 0;
    double FLoanablePercent = 0;
    double FTaxBracket = 0;
    double FPercentIncreaseToTSA = 0;
    QString FAccountType;
    double FTaxBracketIncrease = 1;
    double FTaxBracketDecrease = 1;
    int FTSALoanYears = 5;
    int FMaxMonths = 180;
    TDateTime FMaxDate = 0;
    TDebtAccounts FDebts;
    std::unique_ptr<TLoanPlan> FProposed;
    std::unique_ptr<TLoanPlan> FCurrent;
    int FUpdateCount = 0;
    bool FChanged = false;
};
