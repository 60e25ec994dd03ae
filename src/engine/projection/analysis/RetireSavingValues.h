#pragma once

// The result object of one analysis. It is lazy: every result getter first
// runs the dirty test and, after a change, the month-by-month projection of
// the client and spouse from the first retirement to the later life
// expectancy: the tax-neutral pass (no tax, flat tax) or the tax-wise pass
// fills the monthly table, then the annual and average tables and the
// additional savings needed follow. It also holds the rules both passes
// share: the account order, the month context of each person, the lowest
// request type and the copy of ledger balances into the periods.

#include "model/accountbase/RetireAccount.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

class ITxWithdrawalAct;
class TAnnualTaxationItems;
class TContribSolverAccount;
class TPreRetireRORs;
class TRetireAccounts;
class TRetireActDistMgr;
class TRetireActTxs;
class TRetireAverageValuesTimePeriod;
class TRetireCalcSettings;
class TRetireCalcs;
class TRetirePerson;
class TRetireIncomeModels;
class TRetireIncomeTaxTiers;
class TRetireSideFundAct;
class TRetireTaxCalc;
class TTaxNeutralPass;
class TTaxWisePass;
struct TTaxWisePassHost;
class TRetireValuesMonthlyMonies;
class TRetireValuesTimePeriod;
class TRetireValuesTimePeriods;

// A re-requested account that draws no more than its ledger holds that month
// and later, and changes nothing when it draws nothing: a savings, DC or TSP
// account. In a month its ledger holds nothing its re-request is passed over.
// Which accounts qualify is decided once per account per run.
class TEmptyLedgerMonth
{
public:
    // The exact classes: a derived class may re-request otherwise.
    static bool Applies(const TRetireAccount* aAct);

    explicit TEmptyLedgerMonth(TRetireAccount* aAct) : FAct(aAct), FLedger(&aAct->MonthlyValues()) {}

    TRetireAccount* Act() const { return FAct; }
    // The request draws nothing: the ledger month at aDate, the monthly table's
    // month aIdx, holds nothing. An RMD request is not bounded by the month's
    // balance alone. Inline: asked before every re-request.
    bool CannotDraw(TRetireAccountRequestType aType, int aIdx, TDateTime aDate)
    {
        return aType != rartRMDRequirements && EndsEmpty() && MonthEmpty(aIdx, aDate);
    }
    // The table's months aFirstIdx to aLastIdx (32 at most) whose ledger month
    // holds nothing, a bit each from aFirstIdx's: what CannotDraw would find
    // in each now. None while the account is dirty.
    std::uint32_t EmptyMonthsIn(const TRetireValuesTimePeriods& aTable, int aFirstIdx, int aLastIdx);

private:
    // An account emptied for good ends its ledger empty; the others are
    // asked no more, which keeps the search off the accounts that pay.
    // Inline: most re-requested accounts end with money.
    bool EndsEmpty() const
    {
        const int count = FLedger->Count();
        return count > 0 && FLedger->Items(count - 1).Balance() == Currency();
    }
    // Asked only of a ledger that EndsEmpty.
    bool MonthEmpty(int aIdx, TDateTime aDate);
    // The ledger month of the table's month aIdx at aDate, the one IndexOfDate
    // finds; -1 for none.
    int LedgerMonthOf(int aIdx, TDateTime aDate);

    TRetireAccount* FAct;
    const TActRetireMonths* FLedger;
    // Where the ledger's months stand against the table's: a hint, checked by date on every use.
    int FOffset = 0;
};

class TRetireSavingValues
{
public:
    using TNotifyEvent = std::function<void(void* aSender)>;
    // A test over an account; empty accepts all.
    using TCheckAct = std::function<bool(TRetireAccount* aAct)>;

    explicit TRetireSavingValues(TRetireCalcs* aRetireCalcs);
    ~TRetireSavingValues();
    TRetireSavingValues(const TRetireSavingValues&) = delete;
    TRetireSavingValues& operator=(const TRetireSavingValues&) = delete;

    static QString ClassName() { return QStringLiteral("TRetireSavingValues"); }

    // Inputs, savings-needed results, side fund, need models and priorities.
    void Assign(const TRetireSavingValues& aItem);
    void Invalidate();
    // Runs the projection whatever the dirty test says.
    void Calculate();
    // The dirty flag, a monthly table of the wrong length, a dirty need model
    // or an account list with a ledger out of step.
    bool Dirty() const;
    bool DirtyField() const { return FDirty; }
    // True from the start to the end of Calculate.
    bool Calculating() const { return FCalculating; }

    // Inputs; a real change invalidates and notifies.
    Currency InitialNeed() const { return FInitialNeed; }
    void SetInitialNeed(Currency aValue);
    double PreRetireROR() const { return FPreRetireROR; }
    void SetPreRetireROR(double aValue);
    double RetireROR() const { return FRetireROR; }
    void SetRetireROR(double aValue);
    bool IncreaseMonthlySavings() const { return FIncreaseMonthlySavings; }
    void SetIncreaseMonthlySavings(bool aValue);
    // Spreads shortfall requests over the accounts' balances; no notification.
    bool EvenDistributions() const { return FEvenDistributions; }
    void SetEvenDistributions(bool aValue) { FEvenDistributions = aValue; }

    TRetireCalcs& RetireCalcs() const { return *FRetireCalcs; }
    TRetireCalcSettings& Settings() const { return *FSettings; }
    TRetireAccounts& Accounts() const { return *FAccounts; }
    TRetireSideFundAct& SideFundAct() const { return *FSideFundAct; }
    TRetireIncomeTaxTiers& IncomeNeedBrackets() const { return *FIncomeNeedBrackets; }
    TAnnualTaxationItems& AnnualTaxationItems() const { return *FAnnualTaxationItems; }
    TRetireActDistMgr& DistMgr() const { return *FDistMgr; }
    TRetireIncomeModels& IncomeModels() const { return *FIncomeModels; }
    TRetireTaxCalc& TaxCalcClass() const { return *FTaxCalcClass; }
    TPreRetireRORs& PreRetireRORs() const { return *FPreRetireRORs; }
    // 1 + the daily rate of PreRetireROR in a 365- or 366-day year.
    double DailyFactor(bool aLeapYear) const { return FDailyFactors[aLeapYear ? 1 : 0]; }

    // The active accounts that pass aCheckAct, in collection order.
    void GetAccounts(TRetireAccounts& aActs, const TCheckAct& aCheckAct = {}) const;
    // The side fund, the persons' accounts, the other lists (income
    // allocation only with transfers), no account twice.
    void CollectAccounts(TRetireAccounts& aActs, bool aIncludeInactive, const TCheckAct& aCheckAct = {}) const;
    int RerequestActListCount() const;
    // The active accounts that may fund a bucket, as transfer sources.
    void GetIncomeAllocActs(std::vector<ITxWithdrawalAct*>& aActs, const TCheckAct& aCheckAct = {}) const;

    // Results; each runs the projection first when it is dirty. MonthlyValues
    // does not while a projection runs: a nested read sees the table being filled.
    TRetireValuesMonthlyMonies& MonthlyValues();
    // These four and YearsUntilRetire test the dirty flag only.
    TRetireValuesTimePeriods& AnnualValues();
    TRetireValuesTimePeriods& MonthlyAvgs();
    TRetireAverageValuesTimePeriod& Averages();
    TRetireAverageValuesTimePeriod& Totals();
    double YearsUntilRetire();
    // -1 when the tax method is not rtmNone.
    Currency RetireSavingsNeeded();
    // -1 under rtmNone.
    Currency SavingsNeededPreTax();
    Currency SavingsNeededAfterTax();

    // The tables as they are, without a calculation.
    TRetireValuesMonthlyMonies& MonthlyTable() const { return *FMonthlyValues; }
    TRetireValuesTimePeriods& AnnualTable() const { return *FAnnualValues; }
    TRetireValuesTimePeriods& MonthlyAvgTable() const { return *FMonthlyAvgs; }

    // Result tables and queries.
    void CalcSummaryTables(int aMode, TRetireValuesTimePeriods* aAnnual, TRetireAverageValuesTimePeriod* aTotals,
                           TRetireAverageValuesTimePeriod* aAverages, TRetireValuesTimePeriods* aAvgTable);
    bool HasShortfall();
    bool HasExcessRetireIncome() const;
    Currency RetireBalance();
    Currency CurrBalance() const;
    Currency CurrRetireSavings() const;
    Currency FinalBalanceTotal();
    Currency FinalTaxableBalance();
    Currency FinalNonTaxableBalance();
    Currency FinalCapGainsBalance();
    Currency BalanceAtEnd();
    Currency RetireIncomeForYear(int aYear) const;

    // Additional savings needed.
    Currency GetAddSavingsNeeded(TRetireTaxSavingsMethod aTaxMethod, bool aStore, double aBracket);
    Currency GetLumpSumSavingsNeeded(TRetireTaxSavingsMethod aTaxMethod, bool aAtRetirement, int aYears);
    // The bracket of CalcMonthlySavingsNeeded for the method's whole lump sum;
    // a bracket of 0 or more takes only the shortfall falling in that bracket.
    static constexpr double NoBracket = -1;
    Currency CalcMonthlySavingsNeeded(int aPerson, TRetireTaxSavingsMethod aTaxMethod, double aDelayYears,
                                      double aBracket);
    Currency GetMonthlySavingsNeeded(int aPerson, double aDelayYears);
    Currency GetAddMonthlySavingsBelowBracket(int aPerson, TRetireTaxSavingsMethod aTaxMethod, double aBracket);
    Currency GetAddMonthlySavingsAtBracket(int aPerson, TRetireTaxSavingsMethod aTaxMethod, double aBracket);
    Currency GetAddMonthlySavingsAboveBracket(int aPerson, TRetireTaxSavingsMethod aTaxMethod, double aBracket);
    // True when the additional lump sum needed is 0.
    bool FullyFunded();

    // Funding solvers; each puts its input back when done.
    double GetPercentOfIncomeFunded(int aPrecision);
    void FullyFundedRetireDate(TDateTime& aClientDate, TDateTime& aSpouseDate);
    quint8 GetContribIncreaseNeeded(const std::vector<TContribSolverAccount*>& aCashActs,
                                    TBGShortfallIncFundingOption aFundingOption, QString& aMessage,
                                    double& aPercent, int aYearsUntilChange);

    TNotifyEvent OnChanged;

    // The passes, called by the run after its preparation.
    void CalcTaxNeutralIncome(bool aIncludeAllocSources);
    void CalcTaxWiseIncome();

    // The tax-wise pass's month contexts: FillMonthContext (below) of the
    // client and, with aSpouse, the spouse, asked together every month as
    // they share the month's values.
    void FillMonthContexts(const TRetireValuesTimePeriod& aMonth, bool aSpouse);

    // Rules both passes share.
    // The side fund first, a DB cash account before a DB account, else equal.
    static bool AccountOrderLess(const TRetireAccount* aLeft, const TRetireAccount* aRight);
    static void SortByAccountOrder(TRetireAccounts& aActs);
    static void SortByAccountOrder(std::vector<TRetireAccount*>& aActs);
    // Refills the person's month context from the month's period.
    TRetireActRequestContext& FillMonthContext(int aPerson, const TRetireValuesTimePeriod& aMonth);
    TRetireActRequestContext& MonthContext(int aPerson) { return FMonthContexts[aPerson == 1 ? 1 : 0]; }
    std::array<TRetireActRequestContext, 2>& MonthContexts() { return FMonthContexts; }
    // The account's person index (the client when it has none).
    static int OwnerIndex(const TRetireAccount* aAct);
    // rartRMDRequirements when an RMD applies in the month, else rartRestrictedNeed.
    TRetireAccountRequestType LowType(const TRetireValuesTimePeriod& aMonth, const TRetireAccounts& aReRequestActs) const
    {
        return LowType(aMonth, aReRequestActs, HasInheritedSavings());
    }
    // The same with the answer of HasInheritedSavings, which a run can ask once.
    TRetireAccountRequestType LowType(const TRetireValuesTimePeriod& aMonth, const TRetireAccounts& aReRequestActs,
                                      bool aInheritedSavings) const;
    // A savings account is an inherited one, whose RMDs apply every month.
    bool HasInheritedSavings() const;
    // Each ledger month's balance of the accounts that update period balances
    // becomes the account's balance in the month of that date.
    void CopyPeriodBalances(const TRetireAccounts& aActs);
    // Calculates every account that calculates first, each once, so that a
    // pass reads fresh ledgers.
    void CalculateAccountsFirst();
private:
    void CalculateIfDirty();
    void CalcRetireValues();
    void PrepareRun();
    void RebuildDailyFactors();
    void Changed();
    // Only what differs from the stored value is stored.
    bool StoreROR(double& aField, double aValue);
    double DiscountRate() const;
    // The stored lump sum of the method, 0 for its placeholder.
    Currency StoredSavingsNeeded(TRetireTaxSavingsMethod aTaxMethod) const;
    int SavingsGlidePathID() const;

    TRetireCalcs* FRetireCalcs;
    TRetireCalcSettings* FSettings;
    Currency FSavingsNeededPreTax{-1.0};
    Currency FSavingsNeededAfterTax{-1.0};
    Currency FRetireSavingsNeeded{-1.0};
    bool FDirty = true;
    bool FCalculating = false;
    Currency FInitialNeed;
    double FPreRetireROR = 0;
    double FRetireROR = 0;
    double FYearsUntilRetire = 0;
    bool FIncreaseMonthlySavings = false;
    bool FEvenDistributions = false;
    std::array<double, 2> FDailyFactors{1.0, 1.0};
    std::array<TRetireActRequestContext, 2> FMonthContexts{};
    // What the month contexts take from the persons, asked once a year of a
    // run: the persons and whether each dies by the year's last day.
    void StartContextYear(int aYear);
    // One person's context from the month's values read once for both.
    struct TMonthContextValues;
    TRetireActRequestContext& FillPersonContext(std::size_t aSelf, const TRetireValuesTimePeriod& aMonth,
                                                const TMonthContextValues& aValues);
    int FContextYear = 0;
    std::array<TRetirePerson*, 2> FContextPersons{};
    std::array<bool, 2> FContextSurvivor{};
    // Whether the contexts hold the year's fields of FContextYear from
    // FillMonthContexts, of the client and, with FYearContextsSpouse, the spouse.
    bool FYearContextsFilled = false;
    bool FYearContextsSpouse = false;
    // FillMonthContexts of a month whose contexts lack the year's fields,
    // which fills them whole. Out of line: a year asks it once, and the
    // other months' fill then takes no frame of its own.
    void FillYearContexts(const TRetireValuesTimePeriod& aMonth, bool aSpouse);
    // The monthly fields alone of a context that holds its year's fields.
    TRetireActRequestContext& FillMonthFields(std::size_t aSelf, const TRetireValuesTimePeriod& aMonth);
    // ---- FillMonthContext's own: whether each person's context holds the
    // year's fields of FContextYear from a fill of its own.
    std::array<bool, 2> FPersonYearFilled{};
    // CalculateAccountsFirst's scratch lists, kept for their room.
    std::vector<TRetireAccount*> FCalculateOrder;
    std::vector<const TRetireAccount*> FCalculatedFirst;
    // The owners of those calculated through a Roth side account.
    std::vector<const TRetireAccount*> FCalculatedByRoth;
    // Whether the account at each place of the last run's order was of the
    // Roth side account's class, by the class's type_info: the same type_info
    // object is the same class, answered without comparing the names again.
    std::vector<std::pair<const std::type_info*, bool>> FCalculateOrderRoth;

    std::unique_ptr<TRetireIncomeModels> FIncomeModels;
    std::unique_ptr<TRetireAccounts> FAccounts;
    std::unique_ptr<TPreRetireRORs> FPreRetireRORs;
    std::unique_ptr<TRetireSideFundAct> FSideFundAct;
    std::unique_ptr<TRetireAverageValuesTimePeriod> FAverages;
    std::unique_ptr<TRetireAverageValuesTimePeriod> FTotals;
    std::unique_ptr<TRetireValuesMonthlyMonies> FMonthlyValues;
    std::unique_ptr<TRetireValuesTimePeriods> FAnnualValues;
    std::unique_ptr<TRetireValuesTimePeriods> FMonthlyAvgs;
    std::unique_ptr<TRetireTaxCalc> FTaxCalcClass;
    std::unique_ptr<TAnnualTaxationItems> FAnnualTaxationItems;
    std::unique_ptr<TRetireIncomeTaxTiers> FIncomeNeedBrackets;
    std::unique_ptr<TRetireActDistMgr> FDistMgr;
    // The tax-wise pass with its host and accounts, kept for the room of their lists.
    std::unique_ptr<TRetireAccounts> FTaxWiseActive;
    std::unique_ptr<TTaxWisePassHost> FTaxWiseHost;
    std::unique_ptr<TTaxWisePass> FTaxWisePass;
    // The tax-neutral pass, kept for the room of its lists.
    std::unique_ptr<TTaxNeutralPass> FTaxNeutralPass;
};
