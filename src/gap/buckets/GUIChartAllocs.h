#pragma once

// The bands of the allocation timeline, free of the chart that draws them.
// Year i's bar stands at x = i; a band of years a..b runs from a - 0.5 to
// b + 0.5, the first from -0.5, each further one from where the previous
// ends. Ends snap to the half-year between bars.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TRetireAllocAct;
class TRetireAllocActs;
class TGUIChartAllocs;

class TGUIChartAlloc
{
public:
    explicit TGUIChartAlloc(TGUIChartAllocs* aOwner) : FGUIAllocs(aOwner) {}

    double StartValue() const { return FStart; }
    void SetStartValue(double aValue);
    double EndValue() const { return FEnd; }
    void SetEndValue(double aValue);
    double Years() const { return FEnd - FStart; }
    int NumYears() const { return static_cast<int>(Years()); }

    int ActID() const { return FActID; }
    void SetActID(int aValue) { FActID = aValue; }
    const QString& ActName() const { return FActName; }
    void SetActName(const QString& aValue) { FActName = aValue; }
    bool Active() const { return FActive; }
    void SetActive(bool aValue) { FActive = aValue; }
    bool Focused() const { return FFocused; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue) { FEnabled = aValue; }
    bool AllowDragging() const { return FAllowDragging; }
    void SetAllowDragging(bool aValue) { FAllowDragging = aValue; }
    bool ShowEndLine() const { return FShowEndLine; }

private:
    friend class TGUIChartAllocs;
    TGUIChartAllocs* FGUIAllocs;
    double FStart = -0.5;
    double FEnd = -0.5;
    double FHoldEndValue = -1.0;
    int FActID = -1;
    QString FActName = QStringLiteral("unassigned");
    bool FActive = true;
    bool FFocused = false;
    bool FEnabled = true;
    bool FAllowDragging = true;
    bool FShowEndLine = true;
};

class TGUIChartAllocs
{
public:
    TGUIChartAllocs();

    int Count() const { return static_cast<int>(FItems.size()); }
    TGUIChartAlloc& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TGUIChartAlloc* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    int IndexOf(const TGUIChartAlloc* aAlloc) const;

    // A band for the bucket: it starts where the last one ends and spans its years.
    TGUIChartAlloc& Add(int aActID, const QString& aName, bool aActive, int aYears);
    void Clear();
    void ClearLast();
    void ClearEmptyAllocs();

    bool CreatingGUIAlloc() const { return FCreating > 0; }
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate() { --FUpdating; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue);

    int FocusedGUIAllocIdx() const { return FFocused; }
    TGUIChartAlloc* FocusedGUIAlloc() const { return FFocused >= 0 ? &Items(FFocused) : nullptr; }
    void SetFocusedGUIAllocIdx(int aIndex);
    TGUIChartAlloc* ResizedGUIAlloc() const { return FResized; }
    // A click on a band or its label: focuses it unless it ends a drag.
    void ClickBand(int aIndex);

    // The user dragged a band's end line to axis value aX.
    void DragEnd(int aIndex, double aX);
    // The snapped end for axis value aX: trunc(aX) + 0.5, at least the axis minimum + 0.5.
    double AlignedEndValue(double aX) const;
    double MaxValue() const;
    // Moves the bands after the first after a start or end changed.
    void Realign();

    // A click at axis value aX over bar aBar: the years of the bucket it adds, 0 for none.
    int ClickYears(double aX, int aBar, bool aLeftButton) const;
    // Adds the bucket the click asks for to the strategy and its band; null when it adds none.
    TRetireAllocAct* ClickAdd(TRetireAllocActs& aAllocs, double aX, int aBar, bool aLeftButton);

    double AxisMin = -0.5;
    double AxisMax = 30.5;
    std::function<bool()> OnGetShift;
    std::function<void()> OnFocusedAllocChanged;
    std::function<void()> OnAllocationsChanged;

private:
    friend class TGUIChartAlloc;
    void EndChanged(TGUIChartAlloc& aAlloc, bool aRealChange);
    bool Shift() const { return OnGetShift && OnGetShift(); }

    std::vector<std::unique_ptr<TGUIChartAlloc>> FItems;
    int FCreating = 0;
    int FUpdating = 0;
    int FFocused = -1;
    bool FEnabled = true;
    TGUIChartAlloc* FResized = nullptr;
};
