#pragma once

// "Roth Conversion": the calculator page (inputs, recalculation shortly
// after each change, the comparison chart and grid, the storyboard, the
// year grid and the questions) and the window that hosts it for the loaded
// client, saves it with the client and prints its reports.

#include "calculators/common/CalcClientRow.h"
#include "calculators/common/EnteredDate.h"
#include "ui/framework/CalcForm.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class TBandedGridView;
class TConvertGridData;
class TRothOverviewData;
class TZARQSidePanel;
class TZARQSidePanels;
class QTreeWidget;
class TMemIniFile;
class TRothAnlaysisCalc;
class TRothConversionData;
class TRothOverviewReport;
class TSetupRothConversion;
class TdmRothCalcs;
class TZARQReportGraphics;

// The smallest storyboard the page draws.
inline constexpr int RothStoryboardMinWidth = 650;
inline constexpr int RothStoryboardMinHeight = 450;

class TfrmRothConversion : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRothConversion(QWidget* aOwner = nullptr);
    ~TfrmRothConversion() override;

    void AfterCreate();
    void LoadValues(const TMemIniFile& aIF);
    void SaveValues(TMemIniFile& aIF);
    void PreparePrint();
    bool GetEnableReport(const QStringList& aProperties) const;
    void GetReportGraphics(TZARQReportGraphics& aGraphics);
    void SkinChanged();

    TDateTime DOB() const;
    // Recalculates only when the whole day differs.
    void SetDOB(TDateTime aValue);
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool aValue) { FDataChanged = aValue; }
    std::function<void()> OnDOBChanged;
    // Asks the host to put a control in its header (the full-screen toggle).
    std::function<void(QWidget* aControl)> OnAddControlToHeader;

    // Results without the input area and the comparison grid.
    bool FullView() const { return FFullView; }
    void SetFullView(bool aValue);
    // "Export Grid": the year grid to a file; the folder opens when it is there.
    bool ExportGrid();
    // "Copy Grid to Clipboard": every row of the comparison grid.
    void CopyGridToClipboard();
    // The export's file name; a save dialog unless a test answers.
    using TFileNameHook = std::function<QString(const QString& aTitle)>;
    static TFileNameHook& FileNameHook();
    // Opens a folder in the file browser unless a test answers.
    using TOpenFolderHook = std::function<void(const QString& aFolder)>;
    static TOpenFolderHook& OpenFolderHook();

    TRothAnlaysisCalc& Calcs() { return *FCalcs; }
    TdmRothCalcs& ReportData() { return *FdmCalcs; }
    TRothOverviewReport& StoryBoard() { return *FStoryBoard; }
    // How many times the analysis ran (the debounce checks).
    int RecalcCount() const { return FRecalcCount; }
    void Recalculate();
    void RefreshStoryBoard();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildLayout();
    void FlagDataChange();
    void SliderMoved(QSlider* aSlider, QDoubleSpinBox* aBox);
    void BoxLeft(QSlider* aSlider, QDoubleSpinBox* aBox);
    void OptionsChanged();
    void UpdateVisibility();
    void UpdateChart();
    void UpdateComparison();
    void UpdateGrid();
    void FillQuestions();
    int TaxesPaidBy() const;
    int TaxMethod() const;

    std::unique_ptr<TRothAnlaysisCalc> FCalcs;
    std::unique_ptr<TdmRothCalcs> FdmCalcs;
    std::unique_ptr<TRothOverviewReport> FStoryBoard;
    TSetupRothConversion& FConfig;
    int FLoading = 1;
    bool FDataChanged = false;
    int FRecalcCount = 0;
    QTimer* FChangeTimer = nullptr;
    QTimer* FSliderTimer = nullptr;
    bool FFullView = false;
    bool FHeaderControlAdded = false;
    std::unique_ptr<TConvertGridData> FdsGrid;
    std::unique_ptr<TRothOverviewData> FOverviewDS;
    QWidget* FInputArea = nullptr;
    QWidget* FOverviewArea = nullptr;

public:
    // Editors, by the names the tests and captures use.
    QDateEdit* edtDOB = nullptr;
    QDoubleSpinBox* edtActValue = nullptr;
    QDoubleSpinBox* edtNonDeduct = nullptr;
    QSpinBox* edtGrowthYears = nullptr;
    QDoubleSpinBox* edtRothBonus = nullptr;
    QComboBox* cbPeriod = nullptr;
    QSpinBox* edtConvertYears = nullptr;
    QDoubleSpinBox* edtConvertValue = nullptr;
    QComboBox* cbTaxesPaidBy = nullptr;
    QCheckBox* chkNoPenalty = nullptr;
    QCheckBox* chkKnownAGI = nullptr;
    QComboBox* cbFedTaxTable = nullptr;
    QDoubleSpinBox* edtTierCOLA = nullptr;
    QDoubleSpinBox* edtAGI = nullptr;
    QDoubleSpinBox* edtAGICOLA = nullptr;
    QSlider* tbState = nullptr;
    QDoubleSpinBox* edtState = nullptr;
    QSlider* tbConversion = nullptr;
    QDoubleSpinBox* edtConversion = nullptr;
    QSlider* tbPayout = nullptr;
    QDoubleSpinBox* edtPayout = nullptr;
    QDoubleSpinBox* edtIRAROR = nullptr;
    QDoubleSpinBox* edtRothROR = nullptr;
    QDoubleSpinBox* edtNonQualROR = nullptr;
    QCheckBox* lcbAllowTaxesPaidByRoth = nullptr;
    QCheckBox* lcbShowRothConvBonus = nullptr;
    QCheckBox* lcbAllowFedAGITaxation = nullptr;
    QRadioButton* rbAnnual = nullptr;
    QRadioButton* rbMonthly = nullptr;
    QCheckBox* chkShowFooters = nullptr;
    QCheckBox* chkShowPennies = nullptr;
    QPushButton* btnExportGrid = nullptr;
    QPushButton* btnCopyGrid = nullptr;
    QToolButton* btnFullView = nullptr;
    TZARQSidePanels* dsRothConversion = nullptr;
    TZARQSidePanel* dpnlCalcOptions = nullptr;
    TZARQSidePanel* dpnlGridOptions = nullptr;
    QGroupBox* lgError = nullptr;
    QLabel* lblError = nullptr;
    QTabWidget* lgCalcs = nullptr;
    QCustomPlot* chrtCompare = nullptr;
    TBandedGridView* btvOverivewValues = nullptr;
    QLabel* imgStoryBoard = nullptr;
    QGroupBox* lgImageProblem = nullptr;
    QLabel* lblNoteHeader = nullptr;
    QLabel* lblNoteConvert = nullptr;
    QLabel* lblNoteSize = nullptr;
    TBandedGridView* btvYears = nullptr;
    QTreeWidget* trlstQnA = nullptr;

private:
    // Rows of the input form whose visibility follows the choices.
    QWidget* FRowBonus = nullptr;
    QWidget* FRowConvertYears = nullptr;
    QWidget* FRowConvertValue = nullptr;
    QWidget* FRowTaxesPaidBy = nullptr;
    QWidget* FRowFedTable = nullptr;
    QWidget* FRowTierCOLA = nullptr;
    QWidget* FRowAGI = nullptr;
    QWidget* FRowAGICOLA = nullptr;
    QWidget* FRowState = nullptr;
    QWidget* FRowConversion = nullptr;
    QWidget* FRowNonQualROR = nullptr;
};

// Where the window reads the client: its rows and its date of birth.
struct TRothClientSource : TCalcClientSource
{
    // The date of birth the window shows and calculates with.
    std::function<double()> ReadDOB;
    // The record's own, 0 without one; unset: ReadDOB's.
    std::function<double()> ReadStoredDOB;
    std::function<void(double)> WriteDOB;
    static TRothClientSource OpenClient();
};

class TfrmCalcRothConversion : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmCalcRothConversion(QWidget* aOwner = nullptr, const TRothClientSource* aSource = nullptr);
    ~TfrmCalcRothConversion() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("RothConversion"); }
    QString GetCoverTitle() const override { return QStringLiteral("Roth Conversion Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Roth Conversation"); }
    QString DefaultReportIds() const override { return QStringLiteral("1312, 1314, 1370"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList& aProperties) override;
    bool PreparePrint() override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override;
    void SkinChanged() override;

    // Takes the client's date of birth again (on activation).
    void Activate();
    TfrmRothConversion& Page() { return *FfrmRothConvert; }

protected:
    bool event(QEvent* aEvent) override;

private:
    void DOBChanged();

    TRothClientSource FSource;
    TEnteredDate FDOBEntered;
    std::unique_ptr<TRothConversionData> FdmData;
    TfrmRothConversion* FfrmRothConvert = nullptr;
};

void RegisterRothConversionCalculator();
