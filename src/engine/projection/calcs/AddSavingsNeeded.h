#pragma once

// Additional savings needed: the lump sum at retirement that covers every
// later monthly shortfall, that lump sum discounted to an earlier date, and
// the regular deposit that grows to it by retirement. The routines work over
// small views of the projection so the result object and tests share them.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <functional>
#include <span>
#include <vector>

ZARQ_ENUM(TRetireTaxSavingsMethod,
    rtsmNoTaxes, rtsmPreTaxMoney, rtsmAfterTaxMoney)

// One month as the lump-sum walk reads it.
struct TAddSavingsMonth
{
    double Rate = 1;
    Currency Shortfall;
    // The month's shortfall tier incomes; nothing where they were not read.
    Currency PreTax;
    Currency AfterTax;
};

// What the lump-sum search reads of the monthly table and may write back.
class TAddSavingsMonths
{
public:
    virtual ~TAddSavingsMonths() = default;
    virtual int Count() const = 0;
    // Growth over the month's days at the retirement rate.
    virtual double MonthlyRate(int aIndex) const = 0;
    virtual Currency Shortfall(int aIndex) const = 0;
    // Income of the month's shortfall tiers at aBracket (within 0.0001; every
    // tier when aBracket < 0), pre-tax and after tax, from one walk of the tiers.
    virtual void ShortfallTierIncomes(int aIndex, double aBracket, Currency& aPreTax, Currency& aAfterTax) const = 0;
    virtual void SetNewSavings(int aIndex, Currency aBalance, Currency aIncome) = 0;

    // Every month's rate and shortfall, and with aTiers the tier incomes at
    // aBracket of each month after the first whose shortfall is positive.
    // The walk reads the months once through this; a table that can read
    // them in one go overrides it.
    virtual void ReadMonths(double aBracket, bool aTiers, std::vector<TAddSavingsMonth>& aOut) const;
    // SetNewSavings of months 0 to aBalances.size() - 1 (aIncomes as long).
    virtual void SetNewSavingsColumns(std::span<const Currency> aBalances, std::span<const Currency> aIncomes);
};

// The lump sum at month 0 that pays every positive shortfall of months 1 to
// the last month with one; month 0 is the starting point and is not paid.
// aFlatTaxInverseRate is used for pre-tax money under a flat tax. Over all
// brackets, a month whose shortfall has no tier income is untaxed: its
// shortfall is paid in either money. With aStore the new-savings columns show
// the lump sum drawn down month by month.
Currency CalcAddSavingsNeeded(TAddSavingsMonths& aMonths, TRetireTaxSavingsMethod aSavingsMethod,
                              TRetireTaxMethod aTaxMethod, double aFlatTaxInverseRate, double aBracket, bool aStore);

struct TPreAndAfterTaxSavings
{
    Currency PreTax;
    Currency AfterTax;
};

// The pre-tax and after-tax lump sums of CalcAddSavingsNeeded from one walk of
// the months, each as that routine gives it; with aStore the new-savings
// columns show the after-tax one.
TPreAndAfterTaxSavings CalcPreAndAfterTaxSavingsNeeded(TAddSavingsMonths& aMonths, TRetireTaxMethod aTaxMethod,
                                                       double aFlatTaxInverseRate, double aBracket, bool aStore);

// Growth factor of one discounting step: aDays days ending on aEndDate.
using TDiscountStepFactor = std::function<double(TDateTime aEndDate, int aDays)>;

// aAmount at aRetireStart discounted back to aTarget one calendar month at a
// time (a month end steps to the previous month end). A factor of 0 leaves
// the step's amount as it was.
Currency DiscountToDate(Currency aAmount, TDateTime aRetireStart, TDateTime aTarget,
                        const TDiscountStepFactor& aFactor);

// One deposit date of a savings plan.
struct TSavingsDeposit
{
    TDateTime Date = 0;
    int Days = 0;
    bool LeapYear = false;
    int NumInYear = 0;
};

// The deposit dates at aPerYear a year from aStart (not itself a deposit) to aEnd.
std::vector<TSavingsDeposit> SavingsDepositDates(int aPerYear, TDateTime aStart, TDateTime aEnd);

struct TDepositSearch
{
    // Growth over a deposit's days (never asked for fewer than 1 day).
    std::function<double(const TSavingsDeposit& aDeposit)> Growth;
    // 0: deposits never grow with raises.
    int RaiseDepositNo = 0;
    double RaiseFactor = 1;
    std::function<bool(TDateTime aDate)> AllowRaise;
};

struct TDepositResult
{
    Currency Deposit;
    bool Solved = true;
    int Rounds = 0;
};

// The balance aDeposit made on every date grows to.
Currency DepositFutureValue(Currency aDeposit, const std::vector<TSavingsDeposit>& aDates, const TDepositSearch& aSearch);

// The smallest deposit (to within a cent) whose future value reaches
// aTarget, by bisection from aTarget / count. Growth below nothing (a
// negative rate) widens the search upward first. Not Solved when no deposit
// within the round bound reaches the target; Deposit is then the last upper end.
TDepositResult SolveDepositNeeded(Currency aTarget, const std::vector<TSavingsDeposit>& aDates,
                                  const TDepositSearch& aSearch);

// Bounds of the searches; reaching one is a reported failure.
inline constexpr int DepositSearchMaxRounds = 200;
inline constexpr int DiscountMaxSteps = 12 * 200;

// The lump sum at retirement, or discounted back to today plus aYears. With
// less than aYears to the nearest retirement there is no time to discount and
// the amount at retirement is the answer.
Currency LumpSumAtDate(Currency aAmount, bool aAtRetirement, int aYears, double aMinYearsUntilRetire,
                       TDateTime aRetireStart, TDateTime aToday, const TDiscountStepFactor& aFactor);

// How a person's additional deposits are scheduled.
struct TSavingsPlanInput
{
    TAddSavingsFreq Frequency = asfMonthly;
    int PayPerYear = 12;
    int RaiseCheckNo = 0;
    double YearsUntilRetire = 0;
    double DelayYears = 0;
    TDateTime Today = 0;
    TDateTime RetireStart = 0;
};

struct TSavingsPlan
{
    int PerYear = 12;
    // Whole deposits that fit before retirement.
    int Count = 0;
    // The deposit number within a year at which raises apply.
    int RaiseDepositNo = 0;
    TDateTime Start = 0;
};

TSavingsPlan MakeSavingsPlan(const TSavingsPlanInput& aInput);

// The regular deposit that grows to aTarget by retirement; the target itself
// when it is a cent or less or no deposit fits. Deposits grow with raises when
// aSearch carries the plan's RaiseDepositNo.
TDepositResult CalcMonthlySavingsNeeded(Currency aTarget, const TSavingsPlan& aPlan, const TDepositSearch& aSearch,
                                        TDateTime aRetireStart);
