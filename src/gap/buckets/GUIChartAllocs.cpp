#include "gap/buckets/GUIChartAllocs.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "foundation/routines/TraceRoutines.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

void TGUIChartAlloc::SetStartValue(double aValue)
{
    const double old = FStart;
    FStart = aValue;
    if (std::fabs(aValue - old) >= 0.9999 && !FGUIAllocs->CreatingGUIAlloc())
        FGUIAllocs->Realign();
}

void TGUIChartAlloc::SetEndValue(double aValue)
{
    if (std::fabs(aValue - FEnd) < 0.01)
        return;
    const bool real = aValue != FHoldEndValue && !FGUIAllocs->CreatingGUIAlloc();
    FHoldEndValue = aValue;
    const double snapped = FGUIAllocs->AlignedEndValue(std::max(aValue, 0.0));
    FEnd = snapped;
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Band Start/End Value"),
                          QStringLiteral("%1/%2").arg(QString::number(FStart, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))),
                                                      QString::number(FEnd, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")))));
    FGUIAllocs->EndChanged(*this, real);
}

TGUIChartAllocs::TGUIChartAllocs() = default;

int TGUIChartAllocs::IndexOf(const TGUIChartAlloc* aAlloc) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == aAlloc)
            return i;
    return -1;
}

double TGUIChartAllocs::AlignedEndValue(double aX) const
{
    const double v = std::trunc(aX) + 0.5;
    return std::max(v, AxisMin + 0.5);
}

double TGUIChartAllocs::MaxValue() const { return AxisMax + 0.5; }

TGUIChartAlloc& TGUIChartAllocs::Add(int aActID, const QString& aName, bool aActive, int aYears)
{
    ++FCreating;
    auto band = std::make_unique<TGUIChartAlloc>(this);
    TGUIChartAlloc& b = *band;
    b.FStart = FItems.empty() ? -0.5 : FItems.back()->FEnd;
    b.FEnd = b.FStart;
    b.FEnabled = FEnabled;
    FItems.push_back(std::move(band));
    // Set directly: the end rule snaps to whole years from the axis, and a
    // band made from a stored bucket keeps exactly its years.
    b.FEnd = b.FStart + std::max(aYears, 0);
    b.FHoldEndValue = b.FEnd;
    b.FActName = aName;
    b.FActID = aActID;
    b.FActive = aActive;
    --FCreating;
    if (FUpdating == 0 && OnAllocationsChanged)
        OnAllocationsChanged();
    return b;
}

void TGUIChartAllocs::Clear()
{
    FFocused = -1;
    FResized = nullptr;
    FItems.clear();
}

void TGUIChartAllocs::ClearLast()
{
    if (FItems.empty())
        return;
    if (FFocused == Count() - 1)
        FFocused = Count() - 2;
    if (FResized == FItems.back().get())
        FResized = nullptr;
    FItems.pop_back();
}

void TGUIChartAllocs::ClearEmptyAllocs()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i).FEnd < Items(i).FStart) {
            if (FResized == &Items(i))
                FResized = nullptr;
            FItems.erase(FItems.begin() + i);
            if (FFocused >= Count())
                FFocused = -1;
        }
    Realign();
}

void TGUIChartAllocs::SetEnabled(bool aValue)
{
    FEnabled = aValue;
    for (auto& b : FItems)
        b->FEnabled = aValue;
}

void TGUIChartAllocs::SetFocusedGUIAllocIdx(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        aIndex = -1;
    const bool changed = aIndex != FFocused;
    FFocused = aIndex;
    for (int i = 0; i < Count(); ++i)
        Items(i).FFocused = i == aIndex;
    if (changed && OnFocusedAllocChanged)
        OnFocusedAllocChanged();
}

void TGUIChartAllocs::ClickBand(int aIndex)
{
    if (aIndex >= 0 && aIndex < Count() && FResized != &Items(aIndex))
        SetFocusedGUIAllocIdx(aIndex);
    FResized = nullptr;
}

void TGUIChartAllocs::EndChanged(TGUIChartAlloc& /*aAlloc*/, bool aRealChange)
{
    Realign();
    if (OnFocusedAllocChanged)
        OnFocusedAllocChanged();
    if (aRealChange && FUpdating == 0 && OnAllocationsChanged)
        OnAllocationsChanged();
}

void TGUIChartAllocs::Realign()
{
    const double m = MaxValue();
    const bool shift = Shift();
    for (int i = 1; i < Count(); ++i) {
        TGUIChartAlloc& prev = Items(i - 1);
        TGUIChartAlloc& b = Items(i);
        if (!shift) {
            const double len = b.FEnd - b.FStart;
            b.FStart = std::min(m, prev.FEnd);
            b.FEnd = b.FStart + len;
        } else {
            b.FStart = prev.FEnd;
            if (b.FEnd <= b.FStart)
                b.FEnd = b.FStart + 1;
        }
        b.FShowEndLine = b.FEnd <= m;
    }
}

void TGUIChartAllocs::DragEnd(int aIndex, double aX)
{
    if (!FEnabled || aIndex < 0 || aIndex >= Count())
        return;
    TGUIChartAlloc& b = Items(aIndex);
    if (!b.FAllowDragging)
        return;
    if (aIndex == 0 && b.FStart != -0.5) {
        b.FStart = -0.5;
        return;
    }
    const double old = b.FEnd;
    double v = AlignedEndValue(aX);
    v = std::max(v, b.FStart + 1);
    b.SetEndValue(v);
    if (std::fabs(b.FEnd - old) > 0.01)
        FResized = &b;
}

int TGUIChartAllocs::ClickYears(double aX, int aBar, bool aLeftButton) const
{
    const TGUIChartAlloc* last = Last();
    if (last && static_cast<int>(std::trunc(last->FEnd)) > aBar)
        return 0;
    if (!FEnabled || !aLeftButton)
        return 0;
    const double from = last ? last->FEnd : -0.5;
    const double v = std::min(AlignedEndValue(aX), MaxValue());
    if (!(v > from))
        return 0;
    return static_cast<int>(std::trunc(v - from));
}

TRetireAllocAct* TGUIChartAllocs::ClickAdd(TRetireAllocActs& aAllocs, double aX, int aBar, bool aLeftButton)
{
    const int years = ClickYears(aX, aBar, aLeftButton);
    if (years <= 0)
        return nullptr;
    TRetireAllocAct& bucket = aAllocs.AddNew();
    bucket.Dist().SetNumYears(years);
    Add(bucket.ActID(), bucket.Name(), bucket.Active(), years);
    SetFocusedGUIAllocIdx(Count() - 1);
    return &bucket;
}
