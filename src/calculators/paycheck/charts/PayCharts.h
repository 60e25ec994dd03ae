#pragma once

// "Paycheck Comparison Graphs": how one person's current paycheck and up to
// two compared paychecks divide their pay, as one pie per paycheck or one
// stacked bar chart, and the same charts as pictures for the reports. A
// stay-on-top window without a title bar, moved by dragging.

#include "calculators/paycheck/charts/PayChartFields.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/paycheck/PaycheckTypes.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QBoxLayout;
class QCustomPlot;
class QMenu;
class QPainter;
class QToolButton;
class TZARQNumberEdit;
class TZARQReportGraphics;

// One pie: its title and slices, painted on screen or into a report picture.
class TPaycheckPieChart : public QWidget
{
    Q_OBJECT
public:
    struct TSlice
    {
        double Value = 0;
        QColor Color;
        QString Label;
    };
    explicit TPaycheckPieChart(QWidget* aParent = nullptr);
    QString Title;
    QList<TSlice> Slices;
    // Slices below this percent go into one "Other" slice (0: none).
    double GroupBelowPercent = 0;
    QList<TSlice> ShownSlices() const;
    void Paint(QPainter& aPainter, const QRect& aRect, bool aForReport) const;
    QSize sizeHint() const override { return {300, 260}; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
};

class TfrmPaycheckCharts : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmPaycheckCharts(QWidget* aOwner, const TPaycheckCalcs& aPaychecks);
    ~TfrmPaycheckCharts() override;

    int ChartCount() const { return FChartCount; }
    void SetChartCount(int aValue);
    TClientSpouse ClientSpouse() const { return FCS; }
    void SetClientSpouse(TClientSpouse aValue);
    TPaycheckIllustrationType Chart2Illustration() const { return FChart2Illustration; }
    void SetChart2Illustration(TPaycheckIllustrationType aValue) { FChart2Illustration = aValue; }
    TPaycheckIllustrationType Chart3Illustration() const { return FChart3Illustration; }
    void SetChart3Illustration(TPaycheckIllustrationType aValue) { FChart3Illustration = aValue; }
    TPaycheckIllustrationType ActiveIllustration() const { return FActiveIllustration; }
    void SetActiveIllustration(TPaycheckIllustrationType aValue) { FActiveIllustration = aValue; }
    // Field names with their colours, filled when drawing for printing.
    const QList<QPair<QString, QColor>>& LegendItems() const { return FLegendItems; }

    void UpdateDisplay(bool aPrinting);
    // Draws the named report pictures; the screen charts stay as they were.
    void GetGraphics(TZARQReportGraphics& aGraphics);
    // The bar chart's category labels, the current paycheck last.
    QStringList BarLabels() const;
    // Told when the window hides.
    std::function<void()> OnHide;

    static QString IllustrationName(TPaycheckIllustrationType aType);

    std::array<TPaycheckPieChart*, 3> Pies{};
    QCustomPlot* BarChart = nullptr;
    QToolButton* btnClose = nullptr;
    QMenu* mnuSettings = nullptr;
    QAction *dxbbPie, *dxbbBarVert, *dxbbBarHorz, *dxbbGroupPieSlices, *dxbbWindowNormal, *dxbbWindowMaximized,
        *Close1;
    TZARQNumberEdit* dxbseGroupPercent = nullptr;

protected:
    void hideEvent(QHideEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void contextMenuEvent(QContextMenuEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TPaycheck& PaycheckOf(TPaycheckIllustrationType aType) const;
    QList<TPaycheckIllustrationType> Compared() const;
    void FillPie(TPaycheckPieChart& aPie, TPaycheck& aPaycheck, const TChartPaycheckValues& aList,
                 const QString& aTitle);
    void UpdateBarSeries(const TChartPaycheckValues& aList);
    void UpdateGroupMenuItems();
    void AdjustLayoutDirection();
    void ChartTypeChosen(TPaycheckChartType aType);

    TPaySetup& FPaySetup;
    TPaycheckCalcs FPaychecks;
    int FChartCount = -1;
    TPaycheckIllustrationType FChart2Illustration = pitMaximum;
    TPaycheckIllustrationType FChart3Illustration = pitProposed1;
    TPaycheckIllustrationType FActiveIllustration = pitCurrent;
    TClientSpouse FCS = csClient;
    QList<QPair<QString, QColor>> FLegendItems;
    QBoxLayout* FChartsLayout = nullptr;
    QPoint FDragStart{-1, -1};
};
