#pragma once

// The Account Accumulation chart: the projected balances of accounts as
// stacked areas over one common list of dates. Every account has a point at
// every date; where an account empties between two dates an extra point at
// the same date (a stair) makes it step down while the others stay stacked.

#include "foundation/types/DateTime.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCustomPlot;
class TRetireAccount;
class TRetireCalcs;

struct TAccumChartPoint
{
    TDateTime Date = 0;
    double Balance = 0;
    QString Label;
    bool Null = false;
};

struct TAccumChartSeries
{
    QString Name;
    QColor Color;
    std::vector<TAccumChartPoint> Points;
};

struct TAccumChartData
{
    std::vector<TDateTime> Dates;
    bool Bars = false;
    std::vector<TAccumChartSeries> Series;
    // The first retirement when client and spouse retire on different dates.
    bool ShowRetireLine = false;
    TDateTime RetireLineDate = 0;
    QString RetireCaption;
};

class TAccumChartBuilder
{
public:
    using TGetActColor = std::function<QColor(const TRetireAccount& aAct)>;
    TAccumChartBuilder(TRetireCalcs& aCalcs, bool aShowBalancesUntilSecondRetire)
        : FCalcs(aCalcs), FShowUntilSecond(aShowBalancesUntilSecondRetire)
    {
    }
    TAccumChartData Build(const std::vector<TRetireAccount*>& aActs, const TGetActColor& aColor = {}) const;

    // Adds aDate unless a date of the same whole day is there.
    static void AddDate(std::vector<TDateTime>& aDates, TDateTime aDate);
    void CollectChartDates(std::vector<TDateTime>& aDates, TRetireAccount& aAct, TDateTime aSecondRetire) const;
    std::vector<double> BalancesAt(TRetireAccount& aAct, const std::vector<TDateTime>& aDates) const;

private:
    TRetireCalcs& FCalcs;
    bool FShowUntilSecond;
};

class TframeRetireAccumChart : public QWidget
{
    Q_OBJECT
public:
    TframeRetireAccumChart(QWidget* aOwner, TRetireCalcs& aCalcs);
    void UpdateDisplay(const std::vector<TRetireAccount*>& aActs);
    // The screen colours of the active skin.
    void SkinChanged();
    const TAccumChartData& Data() const { return FData; }
    QCustomPlot* Chart() const { return FChart; }
    bool ShowBalancesUntilSecondRetire = true;
    TAccumChartBuilder::TGetActColor OnGetActColor;

private:
    TRetireCalcs& FCalcs;
    QCustomPlot* FChart;
    TAccumChartData FData;
};
