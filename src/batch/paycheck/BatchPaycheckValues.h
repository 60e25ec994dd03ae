#pragma once

// The Contribution Analysis values of one participant that need no paycheck
// engine: the header texts, the additional-income footnote, Quick Max in the
// layout's unit and the accumulation and cost-to-wait tables' cells.

#include "batch/paycheck/BPRecords.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <optional>
#include <vector>

class TRetireActAutoInc;
class TPaycheckContribColumns;

// "3%, Fifth Check of Year".
QString AnnualRaisesText(double aRaisePercent, int aRaiseCheckNo);

// The footnote of the additional income: aChecks are the check numbers (1 to
// aCount) that carry it.
QString GetAddIncomeFootnote(int aCount, const std::vector<int>& aChecks);

// Quick Max as a percent of the pay per check: the ratio to 4 decimals, times
// 100 less 0.00005, to 4 decimals. None when the pay is 0 or less, since
// nothing divides it; the run then skips the participant.
std::optional<double> QuickMaxPercent(Currency aMaxPerCheck, Currency aPayPerCheck);
// The room below the maximum per check, in dollars (cents) or percent of pay;
// 0 when the pay is 0 or less.
double QuickMaxIncrease(bool aPercentLayout, Currency aMaxPerCheck, Currency aPayPerCheck, Currency aPreTaxDollars,
                        Currency aRothDollars, bool aRothCounts);

// The automatic increase's sentence; ": Description Unavailable." unless a
// percent layout increases the contribution value.
QString AutoIncreaseText(const TRetireActAutoInc& aInc, bool aPercentLayout);

// The years of the accumulation tables: aYears sorted, the last removed while
// above the years until retirement.
std::vector<double> ProjectionYears(std::vector<double> aYears, double aYearsUntilRetire);

// "½ Year", "1 Year", "1½ Year", "2 Years", "3.3 Years".
QString YearsToWaitTitle(double aYears);
// The cost of waiting: in percent of the undelayed total (0 when that is 0),
// else in dollars.
double CostToWait(bool aPercent, double aTotal, double aDelayed);

// How the accumulation tables of a run are laid out.
struct TBPAccumTableSettings
{
    // Abridged with one rate of return over different years: the left column lists years.
    bool YearsLayout = false;
    bool Abridged = false;
    bool Expanded = true;
    // With a Roth account, a Roth row below every pre-tax row.
    bool RothBelowPreTax = false;
    bool RothIncluded = false;
    bool CostToWaitPercent = false;
    // The left column: the projection years in the years layout, else the rates.
    std::vector<double> LeftColumn;
};

// Fills one participant's accumulation and cost-to-wait tables, cell by cell
// in column order.
class TBPAccumTables
{
public:
    TBPAccumTables(TBPAccumGroups& aGroups, const TPaycheckContribColumns& aColumns,
                   const TBPAccumTableSettings& aSettings);

    // The group of a year (or of retirement); created with its title row and
    // left column when missing.
    TBPAccumGroup* FindAccumGroup(bool aRetirement, double aGroupKey, bool* aCreated = nullptr);
    void AddAccumValue(bool aRetirement, double aValue, double aRowKey, double aGroupKey, TBPActType aActType);
    void AddCostToWaitValue(double aValue, double aYears, double aRate);

private:
    TBPAccumGroups& FGroups;
    const TPaycheckContribColumns& FColumns;
    TBPAccumTableSettings FSettings;
};
