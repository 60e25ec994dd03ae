#pragma once

// What the "Average Values" and "Accounts at Retirement" charts draw, worked
// out without widgets: each account's average monthly income (or balance at
// the first retirement) as chart points, the fixed and flexible income split
// and the captions.

#include "foundation/types/Currency.h"
#include "gap/projection/GapChartPoint.h"

#include <QString>
#include <functional>
#include <vector>

class TRetireAccount;
class TRetireCalcs;

// Income types of the split.
enum TAvgIncomeType { aitFixed, aitFlexible, aitShortfall };
QString AvgIncomeTypeName(int aType);

struct TAvgValuesOptions
{
    bool Pie = false;
    bool PieByIncomeType = false;
    bool IncludeExcessIncome = false;
    bool IncludeShortfallAsType = false;
    bool ShowIncomeTypeInFooter = true;
    bool IncludeValueInName = true;
    // Manual method: whether an account counts as fixed income; empty: automatic.
    std::function<bool(const TRetireAccount& aAct, bool aAutomatic)> IsFixed;
};

struct TAvgValuesChart
{
    std::vector<TGapChartPoint> Points;
    QString SubFooter;
    QString ShortfallMark;
    // Percent of the total per type 0..2, one decimal.
    double TypePercent[3] = {0, 0, 0};
    // The accounts with income, for the fixed-income grid: display name and whether fixed.
    struct TAccountRow
    {
        QString UniqueName;
        QString Name;
        bool Fixed = false;
        bool Automatic = false;
    };
    std::vector<TAccountRow> Accounts;
};

// Social Security and defined-benefit pensions are fixed income.
bool AvgIsFixedIncomeAuto(const TRetireAccount& aAct);
TAvgValuesChart BuildAverageValues(TRetireCalcs& aCalcs, const TAvgValuesOptions& aOptions);

struct TAccountValuesChart
{
    QString Title;
    QString SubTitle;
    std::vector<TGapChartPoint> Points;
    Currency Total;
};
// The balance of each account at the first retirement; aEachColor: each bar
// its account's colour (a pie always is), else the grouped-income colour.
TAccountValuesChart BuildAccountValuesAtRetirement(TRetireCalcs& aCalcs, bool aEachColor);
bool AccountValuesShowPage(const TRetireCalcs& aCalcs);

// The account's chart colour, the grouped-income colour for a kind without one.
TColor GapActChartColor(const TRetireCalcs& aCalcs, const TRetireAccount& aAct);
