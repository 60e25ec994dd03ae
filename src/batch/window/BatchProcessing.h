#pragma once

// "Batch Processing": the calculator window that runs a batch process over
// many plan participants. The adviser chooses the process and its layout,
// the participants (every paycheck, an employer file, client groups or one
// client) narrowed by options and a named filter, sees how many reports a
// run makes and which employer files are not fit for it, and starts the run
// through the print window with progress and Cancel.

#include "batch/engine/BPReportLayout.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ZARQConfigs.h"
#include "batch/calc/GapSummary.h"
#include "batch/print/BPGapSumPrint.h"
#include "batch/filters/FilterList.h"
#include "batch/gap/BatchGapLayout.h"
#include "batch/window/BatchProcPrintConfig.h"
#include "batch/window/BatchPrompts.h"
#include "platform/report/PipelineFieldTable.h"
#include "ui/framework/CalcForm.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QAction;
class TBPLayoutConfig;
class TBPParticipantCalc;
class TBPParticipantLoader;
class TDBAccess;
class TdmBPPrinting;
class TfrmBPProgressDlg;

// A choice of several client groups kept as one entry of the group box.
struct TGroupedItem
{
    QString ID;
    QString Name;
    std::vector<int> GroupIds;
};

class TfrmChildBatchPaycheck : public TCalculateForm
{
    Q_OBJECT
public:
    static constexpr int FirstGroupedItemID = 1000000;

    // aDB: the client database (the program's when null); aConfig: the
    // window's choices ("BP_LAYOUT" of the settings when null).
    explicit TfrmChildBatchPaycheck(QWidget* aOwner = nullptr, TDBAccess* aDB = nullptr,
                                    TBPLayoutConfig* aConfig = nullptr);
    ~TfrmChildBatchPaycheck() override;
    static const TCalculateFormClassInfo& ClassInfo();

    // --- calculator
    bool LoadClient() override;
    bool GetShowHeader() const override { return false; }
    QString GetDefaultSetup() const override { return QStringLiteral("Batch Processes"); }
    int GetActiveEmployerFileID() const override;
    void EmployerFileChanged(int aEmployer_ID) override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void AfterShowDelayed() override;

    // --- process and controls
    TBatchProcessType GetBatchProcessType() const;
    void SetBatchProcessType(TBatchProcessType aValue);
    // Whether the engine of the process is part of this program.
    TBatchImportListType GetClientListType() const;
    void SetClientListType(TBatchImportListType aValue);
    void UpdateControls();
    // Queues one count after the current event, however many changes ask for it.
    void QueueReportCount();
    void UpdateReportCount();
    bool OptionsAtDefaults() const;
    void ShowReportLog(bool aValue);
    int PaycheckCount() const { return FPaycheckCount; }
    TBatchParameters BuildParameters() const;

    // --- participant selection
    std::vector<int> GetListIDs();
    std::vector<int> GetSelectedGroupIDs();
    void ReadGroupSelection();
    void ShowSelectedGroups();
    void AddGroupedItem(const std::vector<int>& aIds);
    QString GroupNames(const std::vector<int>& aIds);
    static bool SameGroupIds(const std::vector<int>& aA, const std::vector<int>& aB);
    int IndexOfGroupedItem(const std::vector<int>& aIds) const;
    void LoadGroupList();
    void EditGroups();
    void DeleteGroupedItem();
    const std::vector<TGroupedItem>& GroupList() const { return FGroupList; }
    void FilterClientList();
    void FocusClientRow(int aRow);
    int ClientID() const { return FClientID; }
    TFilterManager* GetActiveFilter() const;
    void EditFilters();
    TFilterList& FilterList() { return FFilterList; }
    QString ActiveFilterName() const { return FActiveFilterName; }
    // The filter's employer name to its id.
    int ResolveValueId(const QString& aName, const QVariant& aValue);

    // --- settings and layout lists
    void LoadSettings();
    void SaveSettings();
    // Both layout boxes from the store; a kind without stored layouts gets its defaults first.
    void LoadLayoutLists();
    static void FillLayoutBox(const TZARQConfigItems& aList, QComboBox* aBox);
    // Shows aEditor on the layout chosen in aBox (through aShow when set),
    // keeps aBox's names up with renames, and chooses the layout shown last.
    void EditLayouts(class TBatchLayoutEditor& aEditor, QComboBox* aBox, const std::function<void()>& aShow);
    // The Participant Gap layout chosen in its box, read from the store.
    TBatchGapReportLayout LoadBatchGapLayout();
    TBPReportLayout LoadContribAnalysisLayout();
    const TBPGapSummary& GapSummary() const { return FGapSummary; }
    // The list columns' sort orders of the employer and group boxes: 0 none,
    // 1 ascending, 2 descending (the group box's dates newest first at first).
    int EmployerSortOrder = 0;
    int GroupNameSortOrder = 0;
    int GroupDateSortOrder = 2;
    // The client grid's view and the boxes' sort orders, in the window's own section.
    void LoadViewSettings();
    void SaveViewSettings();
    // Set when layouts of the settings text moved into the store, so the text is saved.
    bool SettingsTextChanged = false;
    // Stores the settings text at once after such a move (the adviser's
    // settings row when unset); tests install their own.
    static inline std::function<void()> StoreSettingsText;

private:
    bool FViewRestored = false;
    bool FSettingsTextStored = false;

public:
    const TdmBPGapSumPrint& GapSumPrint() const { return *FGapSumPrint; }
    // The Participant Gap layouts' editor over the chosen layout; the lists are reloaded after it.
    void EditBatchGapLayout();
    void EditContribAnalysisLayout();
    // A Participant Gap Summary run over the chosen participants; its report data follow.
    void RunGapSummary(bool& aCancel);

    // Benchmark history: the sets of GroupHist ("Default" made in an empty
    // table) and the snapshots of the chosen set, newest first after "Current".
    void LoadGroupSets();
    void LoadHistoricalData();
    // Deletes the snapshot dated aDate from the chosen set, after asking.
    void DeleteHistoryData(TDateTime aDate);
    void icbHistoricalDataPropertiesChange();
    // "mm/dd/yyyy hh:nn:ss am/pm".
    static QString HistoryDateText(TDateTime aDate);
    int ChosenHistorySet() const;
    // Called with the editor before it shows (tests work it themselves).
    std::function<void(class TfrmBatchGapReportLayoutEditor&)> OnShowLayoutEditor;
    std::function<void(class TfrmBPReportLayoutEditor&)> OnShowContribLayoutEditor;
    const TZARQConfigItems& ContribAnalysisConfigs() const { return FContribAnalysisGapConfigs; }
    const TZARQConfigItems& BatchGapConfigs() const { return FBatchGapConfigs; }

    // --- printing
    QString GetReportType() const override;
    QString GetCoverTitle() const override;
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    QString DefaultReportIds() const override { return QStringLiteral("1267,1414"); }
    bool GetShowClientInfoOnCover() const override { return GetBatchProcessType() != bptGapSummary; }
    bool GetHasPrintConfig() const override { return GetBatchProcessType() != bptGapSummary; }
    void ConfigPrintOptions(QFormLayout* aGroup) override;
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    bool GetHasLiveImages() const override { return true; }
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    bool GetCustomHandlePrinting() const override { return GetBatchProcessType() != bptGapSummary; }
    bool GetSupportsOpenPDFReport() const override;
    bool GetSupportsReportColorScheme() const override { return GetBatchProcessType() != bptGap; }
    bool GetUseFileStreamForCreatingReports() const override;
    bool GetSupportsReportTOC() const override { return false; }
    bool GetPrintMultipleFiles() const override;
    QList<int> GetLanguageIDs() const override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    QVariant GetClientCoverFieldValue(const QString& aFieldName) override;
    bool ClassOverrideClientCoverInfo() const override { return true; }
    bool ClassSupportsAutoGenPreview() const override { return false; }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetPrintAvailable() const;
    bool PreparePrint() override;
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel) override;
    void AfterPrint() override;
    // The run against aTarget (the print window's, or a test's).
    void RunBatch(IBatchPrintTarget& aTarget, bool aPreview, bool& aCancel);
    void CalcProgress(int aCheckNumber, int aCheckCount, const QString& aName, bool& aCancel);
    bool Running() const { return FRunning; }
    TdmBatchPaycheck& Engine() { return *FdmBatchPaycheck; }
    TfrmBPProgressDlg* ProgressDlg() const { return FfrmBPProgressDlg; }

    // The print options of a run, shown in the print window.
    TBatchProcPrintConfigEditor PrintConfig;
    // The Participant Gap layout of the last PreparePrint or run.
    TBatchGapReportLayout BatchGapLayout;
    // The Contribution Analysis layout of the last run.
    TBPReportLayout ContribAnalysisLayout;

    TBatchPrompts Prompts;
    // The report texts; the program's text books when empty.
    TBookTextSource BookTexts;
    // The progress dialog as a run shows it (tests answer its question).
    std::function<void(TfrmBPProgressDlg&)> OnProgressDlgCreated;
    // The "BP_PRINTING" settings a run uses; unset, the adviser's stored ones.
    std::function<TBPPrintingValues()> OnGetPrintingSettings;
    TBPPrintingValues PrintingSettings() const;

    // --- controls
    QTabWidget* lgRoot = nullptr;
    QWidget* lgMain = nullptr;
    QWidget* lgReportLog = nullptr;
    QGroupBox* lgBatchProcessType = nullptr;
    QRadioButton* lrbContribAnalysis = nullptr;
    QRadioButton* lrbGapAnalysis = nullptr;
    QRadioButton* lrbParticipantBM = nullptr;
    QCheckBox* lcbIncludeContribAnalysisWithGap = nullptr;
    QLabel* lblContribAnalysisConfig = nullptr;
    QComboBox* icbContribAnalysisConfig = nullptr;
    QLabel* lblBatchGapConfig = nullptr;
    QComboBox* icbBatchGapConfigs = nullptr;
    QToolButton* btnEditBatchGapLayout = nullptr;
    QToolButton* btnEditContribAnalysisLayout = nullptr;
    class TZARQRibbon* Ribbon = nullptr;
    QAction* atContribAnalysisConfig = nullptr;
    QAction* atBatchGapConfig = nullptr;
    QGroupBox* lgHistory = nullptr;
    QComboBox* icbGroupSet = nullptr;
    QComboBox* icbHistoricalData = nullptr;
    QToolButton* btnDeleteHistoryData = nullptr;
    QGroupBox* lgClientList = nullptr;
    QRadioButton* lrbAllPaychecks = nullptr;
    QRadioButton* lrbEmployer = nullptr;
    QRadioButton* lrbGroup = nullptr;
    QRadioButton* lrbClient = nullptr;
    QComboBox* lcbEmployer = nullptr;
    QWidget* liGroup = nullptr;
    QComboBox* lcbGroup = nullptr;
    QToolButton* FlcbGroupEditBtn = nullptr;
    QToolButton* FGroupDeleteBtn = nullptr;
    QWidget* liClient = nullptr;
    QLineEdit* pueClients = nullptr;
    QToolButton* btnClientsDropDown = nullptr;
    QFrame* lctrlClientList = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QTableWidget* grdClients = nullptr;
    QGroupBox* lgFilter = nullptr;
    QToolButton* lgFilterCollapse = nullptr;
    QWidget* lgFilterBody = nullptr;
    QCheckBox* lcbUseFilter = nullptr;
    QComboBox* comActiveFilter = nullptr;
    QToolButton* btnEditFilter = nullptr;
    QWidget* liFiltering = nullptr;
    QLabel* lliFilterText = nullptr;
    QGroupBox* lgOptions = nullptr;
    QToolButton* lgOptionsCollapse = nullptr;
    QWidget* lgOptionsBody = nullptr;
    QComboBox* icbSortOrder = nullptr;
    QCheckBox* lcbIncludeSpouse = nullptr;
    QCheckBox* lcbExcludeClientWithSpouse = nullptr;
    QCheckBox* lcbExcludeClientWithAccount = nullptr;
    QWidget* liExcludeGapReports = nullptr;
    QCheckBox* lcbExcludeClientWithGapReport = nullptr;
    QSpinBox* speMonths = nullptr;
    QCheckBox* lcbIncludeNoIncome = nullptr;
    QLabel* lliReportCount = nullptr;
    QGroupBox* lgERProblems = nullptr;
    QLabel* lliERProblem1 = nullptr;
    QListWidget* lbxERFiles = nullptr;
    QPushButton* btnPrint = nullptr;
    QPlainTextEdit* memReportGenLog = nullptr;
    QPushButton* btnCopyToClipboard = nullptr;

private:
    void BuildWindow();
    QWidget* BuildProcessGroup();
    QWidget* BuildClientListGroup();
    QWidget* BuildHistoryGroup();
    void BuildRibbon(class QVBoxLayout* aLayout);
    void ControlChanged();
    void EmployerOrGroupChanged(QObject* aSender);
    void FillLookups();
    void FillClientGrid();
    void ClientRowChanged();
    void ShowClientPopup();
    void SetOptionsCollapsed(QGroupBox* aGroup, QWidget* aBody, QToolButton* aButton, bool aCollapsed);
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    TDBAccess& FDB;
    TBPLayoutConfig& FBPConfig;
    std::unique_ptr<TBPLayoutConfig> FOwnConfig;
    std::unique_ptr<TdmBatchPaycheck> FdmBatchPaycheck;
    std::unique_ptr<TdmBPPrinting> FPrinting;
    // The Participant Gap Summary of the last summary run and its report data.
    TBPGapSummary FGapSummary;
    std::unique_ptr<TdmBPGapSumPrint> FGapSumPrint;
    TdmZARQConfigs FConfigs;
    TZARQConfigItems FContribAnalysisGapConfigs{tcitContribAnalysis};
    TZARQConfigItems FBatchGapConfigs{tcitBatchGap};
    TfrmBPProgressDlg* FfrmBPProgressDlg = nullptr;
    int FClientID = 0;
    int FPaycheckCount = 0;
    int FLoading = 1;
    bool FCountQueued = false;
    bool FRunning = false;
    std::vector<int> FGroupIDs;
    std::vector<TGroupedItem> FGroupList;
    TFilterList FFilterList;
    TFilterManager* FActiveFilter = nullptr;
    QString FActiveFilterName = QStringLiteral("Default");
    bool FFiltersUnreadable = false;
    QString FFiltersError;
    TNamedIds FActiveEmployers;
    bool FActiveEmployersRead = false;
    QString FCoverFirstName;
    QString FCoverLastName;
    QString FCoverEmail;
    QString FCoverEmployer;
    bool FHasActiveCover = false;
    // The cover's fields for the participant being printed, one record.
    TPipelineFieldTable FCoverFields{QStringLiteral("BPParticipantCover")};
    void BuildCoverFields();
    QTimer* FCountTimer = nullptr;
};

void RegisterBatchProcessingWindow();
