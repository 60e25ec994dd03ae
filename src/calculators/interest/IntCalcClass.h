#pragma once

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// The Interest Calculator's account: an accumulation, a distribution or a loan
// run period by period, summarised per year, editable row by row, and one of
// its inputs solvable from the others. No window, no database.

enum TIntCalcType { ictAccum, ictDist };
enum TIntCalcDepIncMethod { dtLevel, dtIncPercent, dtIncDollar, dtPercentPaycheck };
enum TIntCalcCalculateInterestField {
    cifPresentValue,
    cifInterestRate,
    cifNumOfYears,
    cifFutureValue,
    cifNumDepPerYear,
    cifAmountOfDeposit,
    cifDepositInc
};

// One period or one year of the schedule.
class TIntCalcDeposit
{
public:
    int Number = 0;
    Currency StartBalance;
    Currency AccumDep;
    Currency Interest;
    Currency Taxes;
    double FracOfPeriod = 0;
    Currency EndBalance;
    int Year = 0;
    Currency AnnualDep;
    bool AllowDeposit = true;
    bool DepositChanged = false;
    bool InterestChanged = false;

    double ROR() const { return FROR; }
    // Flags the row as edited only when the rate moves by a ten-thousandth or more.
    void SetROR(double aValue);
    Currency Deposit() const { return FDeposit; }
    // Flags the row as edited only when the amount moves by a cent or more.
    void SetDeposit(Currency aValue);
    // Written by the computation: no edit flag.
    void StoreROR(double aValue) { FROR = aValue; }
    void StoreDeposit(Currency aValue) { FDeposit = aValue; }

    // Position on a time axis in periods.
    double Period() const { return FracOfPeriod != 0 ? FracOfPeriod + (Number - 1) : Number; }

    // Every computed field and the inputs; not the three flags.
    void Assign(const TIntCalcDeposit& aDeposit);
    void AddValues(const TIntCalcDeposit& aDeposit);
    void UpdateCalcFields(Currency aStartBalance, Currency aInterest, Currency aTaxes, Currency aEndBalance,
                          Currency aAnnualDep, Currency aAccumDep);

private:
    double FROR = 0;
    Currency FDeposit;
};

class TIntCalcDeposits
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TIntCalcDeposit& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TIntCalcDeposit& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TIntCalcDeposit& Last() { return *FItems.back(); }
    const TIntCalcDeposit& Last() const { return *FItems.back(); }

    TIntCalcDeposit& Add();
    TIntCalcDeposit& Add(Currency aEndBalance);
    TIntCalcDeposit& Add(int aYear, bool aAllowDeposit, Currency aDeposit, double aRate, double aFracOfPeriod);
    void Assign(const TIntCalcDeposits& aList);
    void Clear() { FItems.clear(); }
    bool Changed() const;

    // Tracing texts; no screen or report shows them.
    QString CommaText() const;
    QString DepositCommaText() const;

private:
    std::vector<std::unique_ptr<TIntCalcDeposit>> FItems;
};

class TIntCalcClass
{
public:
    TIntCalcClass();

    Currency CurrentValue;
    double IntRate = 0;
    double NumYears = 0;
    int DepPerYear = 0;
    Currency DepValue;
    TIntCalcDepIncMethod DepIncMethod = dtLevel;
    double DepIncValue = 0;
    TDepositsOccur DepOccur = doEndOfPeriod;
    double TaxRate = 0;
    TIntCalcType CalcType = ictAccum;
    bool IsLoan = false;
    Currency FutureValue;

    TIntCalcDeposits& Deposits() { return FDeposits; }
    const TIntCalcDeposits& Deposits() const { return FDeposits; }
    TIntCalcDeposits& Years() { return FYears; }
    const TIntCalcDeposits& Years() const { return FYears; }
    const QString& ErrorMsg() const { return FErrorMsg; }
    bool HasError() const { return !FErrorMsg.isEmpty(); }
    bool HasDeposits() const { return FDeposits.Count() > 0; }

    // Rebuilds the schedule when asked, runs the balances and returns the final one.
    double CalcDeposits(bool aResetDeposits, bool aResetFutureValue);
    // Recomputes from edited year rows; keeps FutureValue and ErrorMsg.
    void CalcFromYears();
    // Solves one input from the others; a double, or an int for cifNumDepPerYear.
    QVariant CalcField(TIntCalcCalculateInterestField aCalcField, QString& aErrorMsg);
    void Assign(const TIntCalcClass& aIntCalc);

    // The balance entering a period must stay within this.
    static constexpr double MaxBalance = 99999999999.99;

private:
    enum class TSolveOutcome { soBelowRange, soAboveRange, soSolved, soFailed };
    struct TSolveCase
    {
        std::function<void(double)> Setter;
        int Places = 0;
        double LowSide = 0;
        double HighSide = 0;
        // Reaching past the low side is checked for distributions too.
        bool CheckLowSideAlways = false;
    };

    void BuildDeposits();
    double CalcBalances(QString& aErrorMsg, bool aResetFutureValue);
    void BuildYears();
    void ApplyYearsToDeposits();
    TSolveOutcome SolveByBisection(const TSolveCase& aCase, double& aResult);
    double TrialBalance(QString& aError);
    QString AboveRangeMessage(TIntCalcCalculateInterestField aCalcField) const;
    QString BelowRangeMessage(TIntCalcCalculateInterestField aCalcField) const;

    TIntCalcDeposits FDeposits;
    TIntCalcDeposits FYears;
    QString FErrorMsg;
};
