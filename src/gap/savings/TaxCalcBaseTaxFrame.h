#pragma once

// The base of the Taxation page's sub-frames and their registry. A sub-frame
// draws one view of the tax-wise results; its chart stands for it in the
// page's navigation pictures and in reports, under its chart name.

#include "foundation/model/ZARQConsts.h"
#include "foundation/routines/ZQTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QCustomPlot;
class QPaintDevice;
class QPicture;
class QPushButton;
class TRetireCalcs;
class TframeBaseRetireTaxation;

// The class-level answers of one sub-frame class.
struct TframeBaseRetireTaxationClassInfo
{
    QString ClassName;
    // Group and item captions joined by "|".
    QString CalcPageName;
    int SortOrder = 0;
    std::function<TframeBaseRetireTaxation*(QWidget* aOwner, TRetireCalcs& aCalcs)> Create;
};
using TframeBaseRetireTaxationClass = const TframeBaseRetireTaxationClassInfo*;

class TframeBaseRetireTaxationClassList
{
public:
    // Kept sorted by ascending sort order, equal orders in registration order.
    void Add(TframeBaseRetireTaxationClass aClass);
    bool Contains(TframeBaseRetireTaxationClass aClass) const;
    void Remove(TframeBaseRetireTaxationClass aClass);
    int Count() const { return static_cast<int>(FItems.size()); }
    TframeBaseRetireTaxationClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TframeBaseRetireTaxationClass> FItems;
};

TframeBaseRetireTaxationClassList& TaxationFrameClasses();
// A class registered twice is kept once.
void RegisterTaxationFrame(TframeBaseRetireTaxationClass aClass);

class TframeBaseRetireTaxation : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeBaseRetireTaxation(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeBaseRetireTaxation() override;

    TframeBaseRetireTaxationClass FrameClass() const { return FClass; }
    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }

    // The frame's chart for a report name: the empty name, or the chart name
    // compared without case; null for any other.
    virtual QCustomPlot* GetChart(const QString& aName) const;
    virtual void SetThumbnailView(bool aOn) = 0;
    virtual QString GetChartName() const = 0;
    // A PNG resource pictured instead of a chart.
    virtual QString GetImageResName() const { return {}; }
    bool HasImageRes() const { return !GetImageResName().isEmpty(); }
    virtual void RefreshLayout() {}
    virtual void UpdateDisplay() = 0;
    virtual void SkinChanged() {}
    // A picture of the frame: into aPixmap (the navigation's thumbnail) or aPicture (a report).
    virtual bool GetImage(const QString& aChartName, const QSize& aSize, QPicture* aPicture, QPixmap* aPixmap,
                          bool aSimple);

    // Every sub-frame works for the client.
    TClientSpouse GetPerson() const { return csClient; }
    QString DoGetAddSavingsNote(TClientSpouse aCS) const;
    // Pressed: bold caption and the check mark.
    void SetButtonDown(QPushButton* aButton, bool aDown) const;
    static bool ChartHasPieSeries(const QCustomPlot& aChart);

    std::function<void(TframeBaseRetireTaxation* aSender)> OnCalcValuesChanged;
    std::function<QString(TframeBaseRetireTaxation* aSender, TClientSpouse aCS)> OnGetAddSavingsNote;

protected:
    QCustomPlot* FChart = nullptr;

private:
    TframeBaseRetireTaxationClass FClass;
    TRetireCalcs& FRetireCalcs;
    QPixmap FCheckBmp;
};

// The sub-frames of one page, owned by it through Qt.
using TframeBaseRetireTaxationList = std::vector<TframeBaseRetireTaxation*>;
