#pragma once

// "Scenario Compare": the stored scenarios side by side, as descriptions, a
// chart (yearly income lines or one bar per scenario) and the compare grid
// (one band of client, spouse, total and accumulated income per scenario).

#include "calculators/socialsecurity/SSBaseForm.h"

#include <QColor>
#include <QStringList>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TSSScenario;
class TSocialSecurityCompareConfig;

// One scenario's band of the compare grid: its four columns.
struct TScenarioBand
{
    int ID = -1;
    QString Caption;
    int ClientCol = -1, SpouseCol = -1, TotalCol = -1, AccumCol = -1;
    bool Loaded = false;
};

class TframeScenarioCompare : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DateCol = 0, ClientAgeCol = 1, SpouseAgeCol = 2, FirstBandCol = 3;
    TframeScenarioCompare(QWidget* aOwner, TSocialSecurityData* aData);
    ~TframeScenarioCompare() override;

    void UpdateControls(const TSSScenarios& aScenarios);
    void UpdateVisibleColumns();
    // Copies the options; rebuilds when the grid mode changed.
    void CheckForSettingsChanged(const TSSScenarios& aScenarios);
    const std::vector<TScenarioBand>& Bands() const { return FBands; }
    const TScenarioBand* ByID(int aID) const;
    QTableWidget* Grid() const { return FGrid; }
    int BuildCount() const { return FBuildCount; }
    bool AgesVisible() const;
    // The star at the grid's top left: one check button per scenario band.
    QToolButton* BandsButton() const { return FBandsButton; }
    QMenu* BandsMenu();
    // Hides or shows one scenario's band; kept by scenario id across rebuilds.
    void SetBandHidden(int aID, bool aHidden);
    bool BandHidden(int aID) const { return FHiddenIDs.count(aID) > 0; }

private:
    void CopySettings();
    void LoadBand(TScenarioBand& aBand, const TSSScenario& aScenario, int aFirstRow);

    TSocialSecurityData* FData;
    TSetupSocialSecurity& FConfig;
    std::unique_ptr<TSocialSecurityCompareConfig> FCompareSettings;
    std::vector<TScenarioBand> FBands;
    QTableWidget* FGrid;
    QToolButton* FBandsButton = nullptr;
    QMenu* FBandsMenu = nullptr;
    std::set<int> FHiddenIDs;
    int FBuildCount = 0;
};

class TfrmSSCalcCompare : public TfrmBaseSS
{
    Q_OBJECT
public:
    TfrmSSCalcCompare(QWidget* aOwner, const TSSPageContext& aContext);
    ~TfrmSSCalcCompare() override;
    static const TSSPageClassInfo& Class();

    bool UsesDockSite() const override { return true; }
    bool GetPageEnabled() const override;
    bool GetGraphic(const QString& aImageName, const QSize& aSize, QPicture& aPicture, const TSSScenarios* aScenarios, int aIndex) override;
    void UpdateControls() override;
    void ActivatePage() override;
    void FlagCalcChanged() override { FPageIsEnabled = false; }
    void FlagSavedScenariosChanged() override { FPageIsEnabled = true; }
    bool HasCapture() const override { return true; }
    void GetCapture(TCaptureList& aCap) override;
    void SkinChanged() override;

    // Draws chart type aType from aScenarios, as on screen.
    void DrawChart(TSSCompareChartDisplayType aType, const TSSScenarios& aScenarios);
    static QString LeftAxisTitle(TSSCompareChartDisplayType aType, TSSCompareIncomeMethod aMethod, TSSLeftAxisType aVert);
    // The pen of line series number aIndex when the line styles vary.
    static Qt::PenStyle SeriesPenStyle(int aIndex);
    QCustomPlot* Chart() const { return FChart; }
    TframeScenarioCompare* CompareGrid() const { return FCompareGrid; }
    QRadioButton* TimeValueButton() const { return rbtnChartTimeValue; }
    QStringList DescriptionTitles() const;
    void SetChartType(TSSCompareChartDisplayType aType);
    void SetGridOptions(bool aMonthly, bool aClientSpouseIncome, bool aTotal, bool aAges, bool aAccum);
    // The mouse at aPos of the chart: over a line's legend entry that line
    // turns orange until the mouse leaves the entry.
    void HoverLegend(const QPointF& aPos);
    int HighlightedEntry() const { return FAntClickedIndex; }
    // A scenario name as a caption shows: an ampersand stays an ampersand.
    static QString ShownAsTyped(const QString& aText);

private:
    void OptionChanged();
    void PutOptions();
    void RebuildDescriptions();
    void UpdateSidePanels();
    QColor SchemeColor(int aIndex) const;

    void RestoreHighlight();

    TSocialSecurityCompareConfig& FOptions;
    int FAntClickedIndex = -1;
    QColor FSavedColor;
    TSSCompareChartDisplayType FShownType{};
    bool FPageIsEnabled = false;
    int FLoading = 0;
    bool FPrinting = false;
    QWidget* FDescriptions = nullptr;
    QVBoxLayout* FDescriptionsLayout = nullptr;
    QTabWidget* lgCalcs = nullptr;
    QCustomPlot* FChart = nullptr;
    QRadioButton* rbtnChartCashFlow = nullptr;
    QRadioButton* rbtnChartTotalIncome = nullptr;
    QRadioButton* rbtnChartTimeValue = nullptr;
    QRadioButton* rbtnAccumIncome = nullptr;
    TframeScenarioCompare* FCompareGrid = nullptr;
    TSSSidePanel* FdpnlChartOptions = nullptr;
    TSSSidePanel* FdpnlGridOptions = nullptr;
    QPushButton* btnHorzAxisAge = nullptr;
    QPushButton* btnHorzAxisCalendarYear = nullptr;
    QPushButton* btnVertAxisAnnualIncome = nullptr;
    QPushButton* btnVertAxisAvgMonthly = nullptr;
    QComboBox* icbCashFlowChangeLineType = nullptr;
    QPushButton* btnGridAnnual = nullptr;
    QPushButton* btnGridMonthly = nullptr;
    QCheckBox* chkClientSpouseIncome = nullptr;
    QCheckBox* chkTotalIncome = nullptr;
    QCheckBox* chkClientSpouseAges = nullptr;
    QCheckBox* chkAccumIncome = nullptr;
    QTimer* tmrUpdateValues = nullptr;
};
