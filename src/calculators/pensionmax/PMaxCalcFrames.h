#pragma once

// The result sub-frames of a pension maximization comparison, one tab each:
// overview, insurance needed, cash flow, cost of the option and the life
// insurance values for the report. Hosts create every registered class in
// CalcOrder and talk to them through the base.

#include "foundation/routines/ZQTypes.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QAction;
class QCustomPlot;
class QMenu;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class TdmPMaxCalcs;
class TdmPMaxPrinting;
class TMemIniFile;
class TPensionMaxConfig;
class TPMaxPerson;
class TZARQReportGraphic;
class TPMaxSpouseValuesList;

class TframePMaxCalcBase : public QWidget
{
    Q_OBJECT
public:
    TframePMaxCalcBase(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);

    virtual bool GetCalcPageVisible() { return true; }
    bool CalcPageVisible() { return GetCalcPageVisible(); }
    TClientSpouse CSActive() const { return FCSActive; }
    virtual void SetCSActive(TClientSpouse aValue) { FCSActive = aValue; }
    virtual void UpdateCalcs() = 0;
    virtual void LoadValues() {}
    virtual void SaveValues() {}
    virtual void ActivateCalcPage() {}
    // Draws the named report picture; false when the frame draws none by that name.
    virtual bool GetReportGraphic(TZARQReportGraphic&) { return false; }
    virtual void SkinChanged() {}

    std::function<void(TframePMaxCalcBase*)> OnDataChanged;

protected:
    void DoDataChanged();
    TPMaxPerson& Person() const;

    TClientSpouse FCSActive = csClient;
    TMemIniFile& FSettings;
    TdmPMaxCalcs& FdmCalcs;
    TdmPMaxPrinting& FdmPMaxPrinting;
    TPensionMaxConfig& FPMaxConfig;
};

struct TframePMaxCalcBaseClass
{
    QString ClassCaption;
    int CalcOrder = 0;
    bool AdvancedOnly = false;
    std::function<TframePMaxCalcBase*(QWidget*, TMemIniFile&, TdmPMaxPrinting&, TdmPMaxCalcs&)> Create;
};
// The registry, in ascending CalcOrder whatever the order of registration.
const std::vector<TframePMaxCalcBaseClass>& PMaxCalcFrameClasses();
void RegPenMaxClassClass(TframePMaxCalcBaseClass aClass);
void RegisterPMaxCalcFrames();

// A host's sub-frames in tab order (owned by their tabs).
class TframePMaxCalcBaseList
{
public:
    void Add(TframePMaxCalcBase* aFrame) { FItems.push_back(aFrame); }
    int Count() const { return int(FItems.size()); }
    TframePMaxCalcBase* Items(int aIndex) const { return FItems.at(size_t(aIndex)); }
    const std::vector<TframePMaxCalcBase*>& List() const { return FItems; }
    void Clear() { FItems.clear(); }
    void SetCSActive(TClientSpouse aValue);
    // Asks each frame in turn; false when none draws it.
    bool GetReportGraphic(TZARQReportGraphic& aRG);

private:
    std::vector<TframePMaxCalcBase*> FItems;
};

class TframePMaxCalcOverview : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxCalcOverview(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    void UpdateCalcs() override;
    QLabel* lliOption1MonthlyIncome = nullptr;
    QLabel* lliOption1SpouseMonthlyIncome = nullptr;
    QLabel* lliOption1AnnualIncome = nullptr;
    QLabel* lliOption1SpouseAnnualIncome = nullptr;
    QTableWidget* bndvwOptions = nullptr;
};

// One area of the insurance needed chart, year by year: y NaN is a null
// point; a label is empty for a point that has none.
struct TPMaxInsChartSeries
{
    QString Title;
    bool Stacked = true;
    std::vector<std::pair<double, double>> Points;  // x: the date as TDateTime
    QStringList Labels;
};
// The whole-life and term-policy areas stacked, then "Insurance Needed" on
// its own; every stacked area keeps the same number of points, so the stack
// stays aligned when a policy ends with its two closing points.
std::vector<TPMaxInsChartSeries> PMaxInsNeededSeries(TPMaxPerson& aPerson);

class TframePMaxInsNeededChart : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxInsNeededChart(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    bool GetCalcPageVisible() override;
    void UpdateCalcs() override;
    void SkinChanged() override;
    QCustomPlot* chrtInsNeeded = nullptr;
    std::vector<TPMaxInsChartSeries> Series;
};

class TframePMaxInsNeededGrid : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxInsNeededGrid(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    bool GetCalcPageVisible() override;
    void UpdateCalcs() override;
    QTableWidget* bdvwInsNeeded = nullptr;
};

// An annotation's box: placed centred on its line, kept inside aLimit and
// pushed below the boxes already placed that it would overlap.
// aMinLeft keeps it off the left axis labels.
QRect PMaxPlaceAnnotation(int aLineX, QSize aSize, int aLimit, const std::vector<QRect>& aPlaced, int aMinLeft = 0);

class TframePMaxCashFlowChart : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxCashFlowChart(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    void UpdateCalcs() override;
    bool GetReportGraphic(TZARQReportGraphic& aRG) override;
    void SkinChanged() override;
    void ActivateCalcPage() override { DrawAnnotations(); }
    QCustomPlot* chrtYears = nullptr;

    struct TAnnotation
    {
        double X = 0;
        QString Text;
        bool Red = false, Green = false;
        QRect Box;  // after the layout, in chart pixels
    };
    const std::vector<TAnnotation>& Annotations() const { return FAnnotations; }
    // Lays the annotations out over the chart's current axes.
    void LayoutAnnotations();

    // The chart's pop-up menu: "View 3-D", "Visible Series", "Income Type"
    // and "Chart's Bottom Axis". Its ticks follow the settings when it opens.
    QMenu* pmnuChart = nullptr;
    QAction* mnuView3D = nullptr;
    QMenu* mnuVisibleSeries = nullptr;
    // In the order of the chart's series: pension pre- and after-tax, annuity
    // pre- and after-tax, fund withdrawal, accumulated difference, fund balance.
    QAction* mnuSeries[7] = {};
    QAction* mnuAnnualValues = nullptr;
    QAction* mnuMonthlyValues = nullptr;
    QAction* mnuRetireYear = nullptr;
    QAction* mnuSpouseAge = nullptr;
    QAction* mnuCalendarYear = nullptr;
    void PrepareChartMenu();
    bool View3D() const { return FView3D; }
    // The bottom axis' labels by position, as the setting names them.
    QMap<double, QString> BottomLabels() const;

protected:
    // The notes sit in pixels: placed again whenever the chart's size changes.
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    TPMaxPerson& ShownPerson() const;
    void DrawAnnotations();
    void BuildChartMenu();
    void SeriesChosen();
    void BottomAxisChosen(int aAxis);
    bool FView3D = false;
    bool FPrinting = false;
    int FChartMaxWidth = 0;
    std::vector<TAnnotation> FAnnotations;
};

class TframePMaxCashFlowGrid : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxCashFlowGrid(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    void UpdateCalcs() override;
    QTableWidget* bndvwCashFlow = nullptr;
};

// The entries the cost-of-option chart shows out of aCount yearly entries.
std::vector<int> PMaxCostOfOptionSamples(int aCount);

class TframePMaxCostOfOptionChart : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxCostOfOptionChart(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    void UpdateCalcs() override;
    bool GetReportGraphic(TZARQReportGraphic& aRG) override;
    void SkinChanged() override;
    QCustomPlot* chrtOptionCost = nullptr;
    QStringList PointLabels;

private:
    bool FPrinting = false;
};

class TframePMaxCostOfOptionGrid : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxCostOfOptionGrid(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    void UpdateCalcs() override;
    QTableWidget* bndvwCost = nullptr;
};

class TframePMaxLifeInsValues : public TframePMaxCalcBase
{
    Q_OBJECT
public:
    TframePMaxLifeInsValues(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs);
    void SetCSActive(TClientSpouse aValue) override;
    void UpdateCalcs() override;
    void LoadValues() override;
    void SaveValues() override;
    QCheckBox* chkPrintLifeInsuranceValuesInReport = nullptr;
    QGroupBox* lgEditors = nullptr;
    std::vector<QDoubleSpinBox*> FLifeInsValuesEditors;

private:
    QString Section() const;
    void Transfer();
    void UserChanged();
    int FLoading = 0;
};

class QComboBox;
class QScrollArea;

// The "Config" panel both hosts dock beside the sub-frames. Its one value
// is the adviser's setting, so a change shows in every host that reads it.
class TframePMaxConfig : public QWidget
{
    Q_OBJECT
public:
    explicit TframePMaxConfig(QWidget* aOwner);
    void LoadConfig();
    void SaveConfig();
    bool IsUpdating() const { return FUpdating; }
    int RequiredWidth() const;

    QScrollArea* lctrlConfig = nullptr;
    QComboBox* icbCashFlowDisplayValues = nullptr;
    std::function<void(TframePMaxConfig*)> OnConfigChanged;

private:
    void ValueChosen();
    int FLoadingConfig = 0;
    bool FUpdating = true;
    TPensionMaxConfig& FPMaxConfig;
};
