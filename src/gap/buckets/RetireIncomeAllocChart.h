#pragma once

#include <vector>

// The allocation timeline: the projection's yearly shortfall before any
// bucket, with one band per bucket over the years it pays. Dragging a band's
// right edge changes its years, a click past the last band adds a bucket.

#include "gap/buckets/AllocEditors.h"
#include "gap/buckets/GUIChartAllocs.h"

class QCustomPlot;
class QCPBars;
class QCPItemRect;
class QCPItemText;

class TframeRetireIncomeAllocChart : public TframeAllocBaseEditor
{
    Q_OBJECT
public:
    TframeRetireIncomeAllocChart(QWidget* aOwner, TRetireCalcs& aCalcs);
    TAssetAllocEditorType EditorType() const override { return aaetChart; }
    void LoadData() override;
    void UpdateCalcs(TAllocCalcState aState) override;
    void SkinChanged();

    TGUIChartAllocs& Allocs() { return FGUIAllocs; }
    QCustomPlot* Chart() const { return FChart; }
    bool Locked() const;
    int FocusedAllocId() const;
    void SetFocusedAllocId(int aID);
    // The pixel of an axis value, and the mouse handling the chart's events run.
    int PixelOf(double aX) const;
    void MousePress(const QPoint& aPos, Qt::MouseButton aButton);
    void MouseMove(const QPoint& aPos);
    void MouseRelease();
    // The bars' values as drawn (dollars).
    QVector<double> ShortfallValues() const;
    // The series names in stacking order, bottom first.
    QStringList SeriesNames() const;
    // A series' value at a bar; 0 where it has none.
    double SeriesValue(const QString& aName, int aBar) const;

    std::function<void()> OnFocusedAllocChanged;
    std::function<void()> OnAllocsChanged;
    std::function<int()> OnGetFocusedAllocId;

private:
    void Redraw();
    TRetireAllocActCalcMode Mode() const;

    QCustomPlot* FChart;
    QCPBars* FShortfall = nullptr;
    QCPBars* FIncome = nullptr;
    // One per account under "Income by Account and Shortfall".
    std::vector<QCPBars*> FActBars;
    QCPItemText* FLocked = nullptr;
    TGUIChartAllocs FGUIAllocs;
    int FLoading = 0;
    bool FChartLoaded = false;
    bool FAllocationsLoaded = false;
    int FDragging = -1;
    int FBars = 0;
};
