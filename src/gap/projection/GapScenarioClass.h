#pragma once

// The values the Scenario Compare page draws: per compared scenario, one
// value per period of the projection, keyed by the client's age in whole
// years so that scenarios of different spans line up.

#include "foundation/types/Currency.h"

#include <QString>

#include <vector>

struct TComareChartValue
{
    int Age = 0;
    Currency Value;
    QString Caption;
};

class TComareChartValues
{
public:
    void Add(int aAge, const QString& aCaption, Currency aValue) { FItems.push_back({aAge, aValue, aCaption}); }
    void Insert(int aIndex, int aAge, Currency aValue, const QString& aCaption)
    {
        FItems.insert(FItems.begin() + aIndex, TComareChartValue{aAge, aValue, aCaption});
    }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TComareChartValue& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    QString CaptionForAge(int aAge) const;

private:
    std::vector<TComareChartValue> FItems;
};

struct TComapreScenario
{
    int ID = 0;
    QString Name;
    TComareChartValues Values;
};

class TComapreScenarios
{
public:
    TComapreScenario& Add(int aID, const QString& aName);
    int Count() const { return static_cast<int>(FItems.size()); }
    TComapreScenario& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TComapreScenario& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

    QString CaptionForAge(int aAge) const;
    int MinAge() const;
    int MaxAge() const;
    // Drops scenarios without values, then pads every scenario with zero
    // values so that all cover the ages from MinAge to MaxAge.
    void AlignAges();
    // Per position: some scenario's value there is above 0 with a neighbour at or below 0.
    std::vector<bool> EdgePositions() const;
    // The y values of one scenario's area, NaN for a gap, so that a run of
    // zeros is drawn with vertical edges; aX receives the x of each point.
    void SeriesPoints(int aScenario, const std::vector<bool>& aEdges, std::vector<double>& aX,
                      std::vector<double>& aY) const;

private:
    std::vector<TComapreScenario> FItems;
};
