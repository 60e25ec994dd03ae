#pragma once

// What the Taxation page's charts draw, worked out without widgets from the
// tax-wise results of an analysis: bars by year or by account with a series
// per bracket or rate, pies by bracket, and the additional savings by
// bracket or by account type. Money is in dollars; NaN is a null point.

#include "foundation/routines/ColorValues.h"
#include "gap/projection/GapChartPoint.h"

#include <QString>
#include <QStringList>
#include <vector>

class TRetireCalcs;

struct TTaxChartSeries
{
    QString Title;
    TColor Color = clBlack;
    std::vector<double> Values;
};

struct TTaxChart
{
    QString Title;
    QString SubTitle;
    QString LeftTitle;
    QString BottomTitle;
    // The bar positions' labels.
    QStringList Labels;
    bool Stacked = true;
    std::vector<TTaxChartSeries> Series;
    // A pie chart's slices, their marks in Mark.
    bool Pie = false;
    std::vector<TGapChartPoint> Slices;
};

enum TAddSavingsView { asvByTaxBracket, asvByAccountType };
enum TTaxationDisplayMode { tdmIncomeTaxDistBracket, tdbActualTaxBracket };

// "22.5%", "24%": two decimals, trailing zeros and point cut.
QString TaxBracketCaption(double aRate, int aDecimals = 2);
// Empty below 0.5, else the value in whole dollars.
QString AddSavingsMarkText(double aValue);
// The distinct withdrawal brackets of every year's income tiers, ascending.
std::vector<double> IncomeTaxBrackets(TRetireCalcs& aCalcs);

TTaxChart BuildYearlyTaxBracketsChart(TRetireCalcs& aCalcs);
TTaxChart BuildIncomeNeededByBracketChart(TRetireCalcs& aCalcs);
TTaxChart BuildIncomeVsTaxesByYearChart(TRetireCalcs& aCalcs);
TTaxChart BuildIncomeVsTaxesChart(TRetireCalcs& aCalcs);
TTaxChart BuildTaxByAccountChart(TRetireCalcs& aCalcs, TTaxationDisplayMode aMode);
TTaxChart BuildYearlyShortfallChart(TRetireCalcs& aCalcs);
TTaxChart BuildShortfallByBracketChart(TRetireCalcs& aCalcs);
// Recalculates the analysis first, as the savings needed are worked from fresh results.
TTaxChart BuildAddSavingsChart(TRetireCalcs& aCalcs, TAddSavingsView aView);
