#include "gap/projection/GapScenarioClass.h"

#include <algorithm>
#include <limits>

QString TComareChartValues::CaptionForAge(int aAge) const
{
    for (const TComareChartValue& v : FItems)
        if (v.Age == aAge)
            return v.Caption;
    return QString();
}

TComapreScenario& TComapreScenarios::Add(int aID, const QString& aName)
{
    FItems.push_back(TComapreScenario{aID, aName, {}});
    return FItems.back();
}

QString TComapreScenarios::CaptionForAge(int aAge) const
{
    for (const TComapreScenario& s : FItems) {
        if (s.Values.Count() == 0)
            continue;
        if (s.Values.Items(0).Age <= aAge && s.Values.Items(s.Values.Count() - 1).Age >= aAge)
            return s.Values.CaptionForAge(aAge);
    }
    return QString();
}

int TComapreScenarios::MinAge() const
{
    int result = std::numeric_limits<int>::max();
    bool any = false;
    for (const TComapreScenario& s : FItems)
        if (s.Values.Count() > 0) {
            result = std::min(result, s.Values.Items(0).Age);
            any = true;
        }
    return any ? result : 0;
}

int TComapreScenarios::MaxAge() const
{
    int result = 0;
    for (const TComapreScenario& s : FItems)
        if (s.Values.Count() > 0)
            result = std::max(result, s.Values.Items(s.Values.Count() - 1).Age);
    return result;
}

void TComapreScenarios::AlignAges()
{
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [](const TComapreScenario& s) { return s.Values.Count() == 0; }),
                 FItems.end());
    if (FItems.empty())
        return;
    const int low = MinAge();
    const int high = MaxAge();
    // Captions are taken before padding, from the scenarios that have the age.
    std::vector<QString> captions;
    for (int age = low; age <= high; ++age)
        captions.push_back(CaptionForAge(age));
    const auto caption = [&](int aAge) { return captions[static_cast<std::size_t>(aAge - low)]; };
    for (TComapreScenario& s : FItems) {
        const int first = s.Values.Items(0).Age;
        for (int age = low, i = 0; age < first; ++age, ++i)
            s.Values.Insert(i, age, Currency(), caption(age));
        for (int age = s.Values.Items(s.Values.Count() - 1).Age + 1; age <= high; ++age)
            s.Values.Add(age, caption(age), Currency());
    }
}

std::vector<bool> TComapreScenarios::EdgePositions() const
{
    std::vector<bool> edges;
    const Currency zero;
    for (const TComapreScenario& s : FItems)
        for (int i = 0; i < s.Values.Count(); ++i) {
            if (s.Values.Items(i).Value <= zero)
                continue;
            const bool before = i > 0 && s.Values.Items(i - 1).Value <= zero;
            const bool after = i + 1 < s.Values.Count() && s.Values.Items(i + 1).Value <= zero;
            if (before || after) {
                if (edges.size() <= static_cast<std::size_t>(i))
                    edges.resize(static_cast<std::size_t>(i) + 1, false);
                edges[static_cast<std::size_t>(i)] = true;
            }
        }
    return edges;
}

void TComapreScenarios::SeriesPoints(int aScenario, const std::vector<bool>& aEdges, std::vector<double>& aX,
                                     std::vector<double>& aY) const
{
    aX.clear();
    aY.clear();
    const double gap = std::numeric_limits<double>::quiet_NaN();
    const Currency zero;
    const TComareChartValues& values = Items(aScenario).Values;
    const auto point = [&](int i, double y) {
        aX.push_back(i);
        aY.push_back(y);
    };
    for (int i = 0; i < values.Count(); ++i) {
        const Currency v = values.Items(i).Value;
        const double y = v.ToDouble();
        const bool edge = static_cast<std::size_t>(i) < aEdges.size() && aEdges[static_cast<std::size_t>(i)];
        if (!edge) {
            point(i, y);
        } else if (v <= zero) {
            point(i, gap);
            point(i, gap);
        } else if (i > 0 && values.Items(i - 1).Value <= zero) {
            point(i, gap);
            point(i, y);
        } else if (i + 1 < values.Count() && values.Items(i + 1).Value <= zero) {
            point(i, y);
            point(i, gap);
        } else {
            point(i, y);
            point(i, y);
        }
    }
}
