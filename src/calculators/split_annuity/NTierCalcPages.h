#pragma once

// The result pages of the split annuity's "Calculations" tab: the flow chart,
// the chart by years, the grid overview and the debug grid. Each reads the
// window's one calculation object and rebuilds from it when shown; a page
// that shows the case at 0% on its variable allocations puts their rates back
// before it returns.

#include "ui/framework/GridExport.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QCustomPlot;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTimer;
class TBandedGridView;
class TFlowChart;
class TNTierAnnuitySetup;
class TNTierCalcClass;
class TZARQGridView;
class TZARQReportGraphics;

class TframeNTierBaseCalc;

struct TNTierCalcPageClass
{
    QString ClassName;
    QString PageName;
    int PageOrder = 0;
    // Whether the page is made at all.
    std::function<bool()> PageVisible;
    std::function<TframeNTierBaseCalc*(QWidget*, TNTierCalcClass&)> Create;
};

class TframeNTierBaseCalc : public QWidget
{
    Q_OBJECT
public:
    TframeNTierBaseCalc(const TNTierCalcPageClass& aClass, QWidget* aOwner, TNTierCalcClass& aCalcs);
    const TNTierCalcPageClass& PageClass() const { return FClass; }
    // Rebuilds the page from the calculation object.
    virtual void UpdateDisplay() = 0;
    // Draws the page's pictures while a report prints.
    virtual void GetReportGraphics(TZARQReportGraphics& aRGL, bool aPrintingZeroPercent);
    virtual void SkinChanged() {}

protected:
    const TNTierCalcPageClass& FClass;
    TNTierCalcClass& FCalcs;
    const TNTierAnnuitySetup& FSetup;
};

// The page classes in registration order (which is ascending page order).
QList<const TNTierCalcPageClass*>& TframeNTierBaseCalcClasses();
void RegisterNTierCalcPage(const TNTierCalcPageClass* aClass);
// The four pages of the calculator, registered once.
void RegisterNTierCalcPages();

class TframeNTierChartOverview : public TframeNTierBaseCalc
{
    Q_OBJECT
public:
    static const TNTierCalcPageClass& ClassInfo();
    TframeNTierChartOverview(QWidget* aOwner, TNTierCalcClass& aCalcs);
    ~TframeNTierChartOverview() override;
    void UpdateDisplay() override;
    void GetReportGraphics(TZARQReportGraphics& aRGL, bool aPrintingZeroPercent) override;
    TFlowChart& Chart() { return *FChart; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void RebuildChart();

    std::unique_ptr<TFlowChart> FChart;
    QWidget* FPaintBox;
    bool FInitialized = false;
};

class TframeNTierChartYears : public TframeNTierBaseCalc
{
    Q_OBJECT
public:
    static const TNTierCalcPageClass& ClassInfo();
    TframeNTierChartYears(QWidget* aOwner, TNTierCalcClass& aCalcs);
    void UpdateDisplay() override;
    void GetReportGraphics(TZARQReportGraphics& aRGL, bool aPrintingZeroPercent) override;
    void SkinChanged() override;
    QCustomPlot* Chart() const { return FChart; }

private:
    bool ZeroReturnMode();
    void BuildSimple(bool aBalance, bool aIncome, bool aAccum);
    void BuildDetails(bool aBalance, bool aIncome, bool aAccum);

    QCustomPlot* FChart;
    QRadioButton* FDetails;
    QRadioButton* FSimple;
    QCheckBox* FShowBalance;
    QCheckBox* FShowIncome;
    QCheckBox* FShowAccum;
    QGroupBox* FCalcTypeBox;
    QRadioButton* FDataEntry;
    QRadioButton* FZeroRate;
    bool FPrinting = false;
    bool FPrintingZeroPercent = false;
};

class TframeNTierCalcGridOverview : public TframeNTierBaseCalc
{
    Q_OBJECT
public:
    static const TNTierCalcPageClass& ClassInfo();
    TframeNTierCalcGridOverview(QWidget* aOwner, TNTierCalcClass& aCalcs);
    ~TframeNTierCalcGridOverview() override;
    void UpdateDisplay() override;
    TBandedGridView* Grid() const { return FGrid; }
    QStandardItemModel* Model() const { return FModel.get(); }

private:
    TBandedGridView* FGrid;
    std::unique_ptr<QStandardItemModel> FModel;
    QComboBox* FCalcType;
    QCheckBox* FShowPreTax;
    QCheckBox* FShowAfterTax;
    QCheckBox* FShowFees;
    QCheckBox* FShowCashValue;
    bool FCreating = true;
};

class TframeNTierDebug : public TframeNTierBaseCalc
{
    Q_OBJECT
public:
    static const TNTierCalcPageClass& ClassInfo();
    TframeNTierDebug(QWidget* aOwner, TNTierCalcClass& aCalcs);
    ~TframeNTierDebug() override;
    void UpdateDisplay() override;
    // Rebuilds at once (the timer's work).
    void Rebuild();
    QTabWidget* Levels() const { return FLevels; }
    QTimer* Timer() const { return FTimer; }
    QCheckBox* ShowPennies() const { return FShowPennies; }
    QRadioButton* MonthlyValues() const { return FMonthly; }
    // The level of allocation aTier: its rows and the footer under its
    // "After-Tax Income" column.
    TZARQGridView* LevelGrid(int aTier) const;
    QString FooterText(int aTier) const;
    // Every allocation's rows, as the levels show them: a group row per
    // allocation (its name and after-tax sum), then its rows, in cents.
    std::unique_ptr<QStandardItemModel> AllTiersModel() const;
    // "Save to Excel" without its dialog.
    void SaveToFile(const QString& aFileName, TGridExportFormat aFormat) const;

private:
    void ApplyMoneyFormat();
    void PlaceFooters();

    QTabWidget* FLevels;
    std::vector<TZARQGridView*> FGrids;
    std::vector<QLabel*> FFooters;
    QCheckBox* FShowPennies;
    QRadioButton* FAnnual;
    QRadioButton* FMonthly;
    QTimer* FTimer;
    std::vector<std::unique_ptr<QStandardItemModel>> FModels;
};
