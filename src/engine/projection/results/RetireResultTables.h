#pragma once

// What the result pages read after a projection: the annual, total and
// average tables built from the monthly table, and the balance and savings
// questions over the analysis' accounts. The result object of the projection
// calls these with its own tables and accounts.

#include "engine/projection/person/RetireValuesTimePeriods.h"

#include <memory>

class TRetireAccounts;
class TRetirePersonBase;

// A free-standing period (the totals or the averages of a whole retirement)
// with its own configuration of money type rmtRetireAverage.
class TRetireAverageValuesTimePeriod : public TRetireValuesTimePeriod
{
public:
    TRetireAverageValuesTimePeriod(TRetireActMgr* aActMgr, TRetireSideFundAct* aSideFund,
                                   IRetireNeedsActMgr* aNeedsMgr = nullptr);
    ~TRetireAverageValuesTimePeriod() override;

private:
    std::unique_ptr<TRetireIncomeNeedConfig> FOwnConfig;
};

class TRetireResultTables
{
public:
    // aMode 1: blocks of 12 months after the starting month; 2: calendar
    // years. Month 0 is the starting point: it joins no block, only its
    // transfers are carried into the first block and the totals. Each output
    // may be null.
    static void CalcSummaryTables(const TRetireValuesTimePeriods& aMonthly, int aMode,
                                  TRetireValuesTimePeriods* aAnnual, TRetireAverageValuesTimePeriod* aTotals,
                                  TRetireAverageValuesTimePeriod* aAverages, TRetireValuesTimePeriods* aAvgTable);

    static bool HasShortfall(const TRetireValuesTimePeriod& aAverages) { return aAverages.Shortfall() > Currency(); }
    // Any side-fund deposit, or ignored income in the averages.
    static bool HasExcessRetireIncome(const TRetireSideFundAct* aSideFund, const TRetireValuesTimePeriod& aAverages);

    // Over the active accounts of the list.
    static Currency RetireBalance(const TRetireAccounts& aAccounts);
    static Currency CurrBalance(const TRetireAccounts& aAccounts);
    // Regular savings per deposit period: aPayPerYear periods when the
    // additional savings follow the paychecks, else 12.
    static Currency CurrRetireSavings(const TRetireAccounts& aAccounts, int aFrequency);
    static Currency FinalBalanceTotal(const TRetireAccounts& aAccounts);
    static Currency FinalTaxableBalance(const TRetireAccounts& aAccounts);
    static Currency FinalNonTaxableBalance(const TRetireAccounts& aAccounts);
    static Currency FinalCapGainsBalance(const TRetireAccounts& aAccounts);
    static Currency BalanceAtEnd(const TRetireAccounts& aAccounts, TDateTime aRetireEndDate);

    // After-tax income of a calendar year (the tax-neutral reading): from the
    // months of the monthly table while a projection runs, else from the
    // year's annual period; 0 before the first retirement year.
    static Currency RetireIncomeForYear(int aYear, int aFirstRetireYear, bool aCalculating,
                                        const TRetireValuesTimePeriods& aMonthly,
                                        const TRetireValuesTimePeriods& aAnnual);
};
