#pragma once

// The one window every printable window prints through: the reports of the
// request as a tree of calculators, categories and reports to choose from,
// cover page, table of contents and report order, named configurations, and
// the outputs (preview, printer, PDF file, the client's report archive).

#include "foundation/settings/ReportsSetup.h"
#include "foundation/types/OutermostHold.h"
#include "platform/report/ArchiveStream.h"
#include "platform/report/PageArchive.h"
#include "reports/ReportOutput.h"
#include "reports/CombinedReport.h"
#include "ui/report/ReportPrinter.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQPrintableForm.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDBAccess;
class TdmZARQPrint;
class TfrmDebugWindow;
class TfrmReportPreview;
class TfrmZARQPrintable;
class TPipelineSet;
class TReportPreview;
class TReportsSetup;
class TAgentSetup;
struct TReportHooks;

// Tree columns of the report list.
enum TPrintTreeColumn {
    treReportsReportID,
    treReportsSeleced,
    treReportsReportName,
    treReportsSource,
    treReportsPrintableForm,
    treReportsReportType,
    treReportsVisible,
    treReportsRadioGroup,
    treReportsRequired,
    treReportsCustomPrinterCfg,
    treReportsPrinterSettings,
    treReportsClearParentMargins,
    treReportsCategory,
    treReportsAllowBranding,
    treReportsRevisedDate,
    treReportsOrientation,
    PrintTreeColumnCount
};

// What the window needs of the open client: its id and the name fields the
// PDF file names are made of.
struct TPrintClientInfo
{
    int ClientID = 0;
    QString ClientName;
    QString FirstName;
    QString LastName;
    QString ImportID;
};

// The questions and boxes of the print window, each replaceable (tests).
struct TPrintPrompts
{
    std::function<QMessageBox::StandardButton(const QString& aText, const QString& aCaption)> Ask;
    std::function<void(const QString& aText, const QString& aCaption)> Error;
    // The PDF file to write, aProposed in aFolder offered; empty when cancelled.
    std::function<QString(const QString& aFolder, const QString& aProposed)> SavePDFFileName;
    // The name of a configuration to save; empty when cancelled.
    std::function<QString(const std::function<void(const QString&, bool&, bool&)>& aUniqueCheck)> SaveSettingsName;
    // The configurations to delete out of aNames; empty when cancelled.
    std::function<QStringList(const QStringList& aNames)> DeleteSettingsNames;
    // Opens a saved PDF or its folder (after-PDF actions).
    std::function<void(const QString& aPath)> OpenPath;
    // The folder to write one PDF file per report in, aFolder offered; empty when cancelled.
    std::function<QString(const QString& aFolder)> SelectPrintDirectory;
    // The printer set-up dialog on aPrinter; gives the chosen printer's name,
    // false when cancelled.
    std::function<bool(QPrinter& aPrinter, QString& aPrinterName)> SetupPrinter;
};

// Counts of printed (or previewed) reports, per report type and cover.
class TZARQCalculatorREportCountLog
{
public:
    void Add(const QString& aReportType, const QString& aCoverID, const QString& aReportID);
    // Adds every count of aOther.
    void AddLog(const TZARQCalculatorREportCountLog& aOther);
    void Clear() { FCounts.clear(); }
    bool IsEmpty() const { return FCounts.empty(); }
    // (report type, cover id) -> report id -> count, in first-seen order.
    struct TPair
    {
        QString ReportType;
        QString CoverID;
        QList<QPair<QString, int>> Reports;
    };
    const std::vector<TPair>& Pairs() const { return FCounts; }

private:
    std::vector<TPair> FCounts;
};

class TfrmZARQPrint : public TZARQBaseForm
{
    Q_OBJECT
public:
    // aCatalogue and aDB (null: nothing is archived or logged) outlive the window.
    TfrmZARQPrint(QWidget* aOwner, TdmZARQPrint& aCatalogue, TDBAccess* aDB);
    ~TfrmZARQPrint() override;

    TPrintPrompts Prompts;
    std::function<void()> OnRequestClose;
    // The open client (none: id 0).
    std::function<TPrintClientInfo()> OnGetClientInfo;
    // The data of the reports: the client data module's and the windows'.
    std::function<void(TPipelineSet& aPipelines, TReportHooks& aHooks)> OnGetPipelines;
    // The name of a report language (empty: a name of its own).
    std::function<QString(int aLanguageID)> OnGetLanguageName;
    // Makes a language the one report texts are read in: the chosen one
    // while reports generate, 16 again afterwards.
    std::function<void(int aLanguageID)> OnSetReportLanguage;
    // Prepares the client data for a generation, before the windows' BeforePrint.
    std::function<void()> OnBeforePrint;
    // Told once a print's data is prepared, just before its pages are laid
    // out: the request, what loads its templates, and the pipelines they read.
    std::function<void(const TCombinedReportRequest& aRequest, const TCombinedReportBuilder& aBuilder,
                       const TPipelineSet& aPipelines)>
        OnGenerating;
    // The printer the printer output goes to (tests hand a PDF printer); the
    // main printer's device settings apply to it.
    std::function<std::unique_ptr<QPrinter>()> OnCreatePrinter;
    // Installed printers and their papers; the printer output is offered
    // only when there is a printer. Asked afresh for every print run and
    // every build of the per-report printer menu.
    TPrinterCatalogue Printers = TPrinterCatalogue::Installed();
    // The active printable window (the main window's first calculator window).
    std::function<TfrmZARQPrintable*()> OnGetActivePrintable;

    TZARQCalculatorReports& Reports() { return FReports; }
    bool PreviewingReport() const;
    bool PrintingToFile() const;
    bool GeneratingReport() const { return FGenerating; }
    int ClientID() const { return FClientID; }
    // The client a report printed next is archived under (a batch run prints each participant's).
    void SetClientID(int aValue) { FClientID = aValue; }
    // Logs a printed report of aType for aClientID in the report log.
    void LogPrintedReport(int aClientID, const QString& aType);
    const QString& ReportFileName() const { return FReportFileName; }
    void SetReportFileName(const QString& aValue) { FReportFileName = aValue; }

    // ---- the request
    void PrepareDisplay();
    void LoadReportsToDisplay();
    void CancelPrint();
    void ResetPreview();
    void ClosePrint();
    void BeginClose();
    void RequestClose();
    void SaveSettings();
    void UpdateControls(bool aEnabled);

    // ---- rows
    QTreeWidget* Tree() const { return treReports; }
    QTreeWidgetItem* FindNodeByReportID(const QString& aReportID) const;
    bool IsCalculatorRow(const QTreeWidgetItem* aRow) const;
    bool IsGroupRow(const QTreeWidgetItem* aRow) const;
    bool IsReportRow(const QTreeWidgetItem* aRow) const;
    bool IsNodeSelected(const QTreeWidgetItem* aRow) const;
    QString GetReportCategoryName(const QTreeWidgetItem* aRow, bool aDefaultGeneral) const;
    TCalculatorReport* GetNodeReport(const QTreeWidgetItem* aRow);
    TfrmZARQPrintable* GetPrintableForReportID(const QString& aReportID) const;
    // The cover title of the row's window; "Unassigned Calculator" without one.
    QString GetCalculatorName(const QTreeWidgetItem* aRow) const;
    TfrmZARQPrintable* GetActivePrintable() const;
    int GetSelectedCount() const;
    QStringList GetSelectedReportIDs() const;
    // Every row, depth first.
    QList<QTreeWidgetItem*> AllRows() const;

    // ---- selection
    // A click on the selection cell or the name of a row, or the space bar.
    void ClickRow(QTreeWidgetItem* aRow);
    void TogglePrintReport(QTreeWidgetItem* aRow);
    void SelectedReportChanged(QTreeWidgetItem* aRow);
    void SelectAllReports();
    void ClearAllSelectedReports();
    bool GetPrintRequiredReport(const QTreeWidgetItem* aRow) const;
    void SelectDefaultReports(const TCalculatorReportConfigs& aConfigs);
    void SaveDefaultReportList(TCalculatorReportConfigs& aConfigs);
    // The report rows the window of the first calculator row asks for when
    // aRow changed.
    void CheckSelectedReports(QTreeWidgetItem* aRow);

    // ---- cover, table of contents and order
    TReportOrientation GetCoverOrientation() const;
    void LoadCoverRptProperties();
    const TCalculatorReport* CoverRptProperties() const { return FCoverRptProperties.get(); }
    void CoverSelected(const QString& aCoverID);
    void SetCoverPageLayout(TReportCoverPageLayout aLayout);
    void SelectReportCover();
    bool IncludeTableOfContents() const;
    void ReorderReportTree(const QString& aReportType, const QString& aCategory, const QStringList& aOrder);
    QStringList GetCurrentReportOrder(const QString& aReportType, const QString& aCategory) const;
    void ClearSuCustomizedSortOrder();
    void EditDefaultSortOrder();
    const QString& LoadedDisclaimerID() const { return FLoadedDislclaimerID; }

    // ---- named configurations
    QStringList GetCustomReportSettingNames(bool aOnlyEditable) const;
    void CustomPrinterSettingsUniqueName(const QString& aName, bool& aExists, bool& aCanOverwrite) const;
    // Raises Exception "Unable to overwrite existing settings." before it
    // writes anything when any calculator holds the name read-only.
    void SaveCustomReportSettings(const QString& aName);
    void SaveCustomReportSettings();
    void LoadCustomReportSettings(const QString& aName);
    void DeleteCustomReportSettings(const QStringList& aNames);
    void DeleteCustomReportSettings();

    // ---- output
    TZARQReportOutputOption SelectedOutput() const { return FSelectedOutput; }
    void UpdateSelectedOutput(TZARQReportOutputOption aOption);
    void RestoreSelectedOutput();
    TZARQReportOutputOptions GetReportOutputOptions() const;
    TZARQReportOutputOptions GetArchiveOutputOption(bool aCheck) const;
    void btnPrintClick();
    void atPrintReportExecute();
    void atSaveAsPDFExecute();
    void GeneratePreview();
    // Generates the selected reports and publishes them to the outputs.
    void LoadReports();
    void PublishPDFStream(TZARQReportOutputOptions aOptions);
    void SendPDFStreamToPreview(bool aShow);
    void SendPDFStreamToPrinter();
    bool SendPDFStreamToFile();
    void SendPDFStreamToArchive();
    void SaveReportToPDFCmdLineOption();
    void PrintToFile();
    void PrintToMultipleFiles();
    // One generation of the chosen reports into the archive; published when
    // EndPrintJob holds. Windows that print by themselves call it from
    // HandleCustomPrinting, as often as they need.
    void PrintReport(const QString& aDocName, bool aShowCancelDialog, bool& aCancelled);
    // A window that prints several times in one request clears EndPrintJob
    // for all but its last run and StartPrintJob for all but its first, so
    // that the runs collect into one job.
    bool StartPrintJob() const { return FStartPrintJob; }
    void SetStartPrintJob(bool aValue) { FStartPrintJob = aValue; }
    bool EndPrintJob() const { return FEndPrintJob; }
    void SetEndPrintJob(bool aValue) { FEndPrintJob = aValue; }
    // The folder chosen for one file per report, with a trailing separator.
    const QString& PrintDirectory() const { return FPrintDirectory; }
    // The chosen language, 16 when none is chosen.
    int ReportLanguage() const;
    // The calculation methods of the chosen reports, joined over the windows.
    void UpdateCalcMethodSet();
    TReportClacMetodTypeSet CalcMethodSet() const { return FCalcMethodSet; }
    // What a window's BeforePrint may ask about one report of this generation.
    TZARQReportInfo GetReportInfo(const QString& aReportID) const;
    // The calculator names (each once) and the captions of the chosen reports.
    void GetSelectedReportNames(QStringList& aCalculators, QStringList& aReports) const;
    QString GetDefaultReportFileName() const;
    QString GetReportDescription() const;
    const QByteArray& PDFStream() const { return FstmPDF; }
    // The last generation's pages; a file-backed archive is read back whole.
    const TPageArchive& Archive() const;
    // Where they are kept: in memory, or in a temporary file when a window
    // of the request asks for one (GetUseFileStreamForCreatingReports).
    const TArchiveStream& ArchiveStream() const { return FstmArchive; }
    bool CacheReportInFileStream() const { return FCacheReportInFileStream; }
    bool HasArchive() const { return FHasArchive; }
    int ReportGenIdx() const { return FReportGenIdx; }
    int GenerationCount() const { return FGenerationCount; }
    // ---- logs
    // Counts the reports of one run in the preview or the print log.
    void UpdateReportCountLog(bool aPreview, const QStringList& aReportIDs);
    void SaveReportLog();
    void SavePrintEventLog();
    const TZARQCalculatorREportCountLog& PrintLog() const { return FPrintLog; }
    const TZARQCalculatorREportCountLog& PreviewLog() const { return FPreviewLog; }

    // ---- printer settings
    // The per-report printer settings text of a report row (empty: none).
    void SetReportPrinterSettings(QTreeWidgetItem* aRow, bool aActive, const QString& aSettings);
    void SaveAllCustomReportPrinterSettings();
    // The per-report printer menu (the window's own), made ready for a row;
    // none for calculator and group rows and for reports of fixed orientation.
    QMenu* ReportPrinterSetupMenu(QTreeWidgetItem* aRow);
    // Opens that menu at aGlobalPos; nothing where it has none.
    void PopupReportPrinterSetupMenu(QTreeWidgetItem* aRow, const QPoint& aGlobalPos);
    void ClearAllCustomPrinterSettings();
    // "Setup Printer...": the main printer and its device settings, for every report.
    void EditMainPrinterSettings();
    // The main printer kept for the whole program run; its device settings
    // form-encoded, empty while none is remembered.
    const QString& MainPrinterName() const;
    const QString& MainPrinterSettings() const;
    void SetMainPrinter(const QString& aName, const QString& aSettings);

    // ---- controls, for the main window and tests
    QCheckBox* CoverPageBox() const { return lcbPrintCover; }
    QCheckBox* TableOfContentsBox() const { return lcbTableOfContents; }
    QPushButton* SelectAllButton() const { return btnSelectAllRpts; }
    QPushButton* ClearAllButton() const { return btnClearAll; }
    QPushButton* PrintButton() const { return btnPrint; }
    QPushButton* SetupPrinterButton() const { return btnSetupPrinter; }
    QSpinBox* CopiesEdit() const { return spnNumCopies; }
    QAction* SaveToArchiveItem() const { return dxbbSaveToArchive; }
    QAction* ShowReportPreviewItem() const { return dxbbShowReportPreview; }
    QAction* RememberMainPrinterItem() const { return dxbbRememberMain; }
    QCheckBox* PreviewWhenCreatingBox() const { return chkPreviewWhenCreating; }
    QRadioButton* AfterPDFButton(TAfterCreatePDFAction aAction) const { return FAfterPDF[aAction]; }
    QComboBox* ColorSchemeChoice() const { return icbColorThemes; }
    QComboBox* LanguageChoice() const { return icbLanguages; }
    TReportPreview* PreviewPane() const { return FPreview; }
    QWidget* PreviewGroup() const { return lgPreview; }
    QWidget* PreviewOptionsGroup() const { return lgPreviewOptions; }
    QWidget* PrinterGroup() const { return lgPrinter; }
    QWidget* AfterPDFGroup() const { return lgAfterPDF; }
    QWidget* DebugGroup() const { return lgDebug; }
    QWidget* AppConfigGroup() const { return lgAppConfig; }
    // The scrolled pane of the report list and every setting, left of the preview.
    QScrollArea* SettingsPane() const { return FSettingsPane; }
    // The narrowest the preview beside the settings is made.
    static constexpr int MinPreviewWidth = 400;
    QWidget* ReportInfoGroup() const { return lgReportInfo; }
    // A double click on the settings pane: shows or hides "Report Information".
    void ToggleReportInformation();
    QString PrintableHeightText() const;
    QString PrintableWidthText() const;
    QString StreamStatusText() const;
    // "Show Debug Window...": only an administrator in debug mode may see the
    // client data; null when refused.
    TfrmDebugWindow* ShowDebugWindow();
    // Whether the signed-in adviser is an administrator (the print requests bind it).
    std::function<bool()> OnIsAdministrator;
    QMenu* ConfigMenu() const { return FConfigMenu; }
    // Automatic, landscape or portrait cover.
    QMenu* CoverLayoutMenu() const { return pumCoverPageConfig; }
    TfrmReportPreview* ThumbnailPopup() const { return FfrmPreview; }
    // Shows the thumbnail of a report row beside the list.
    void ShowReportPreview(QTreeWidgetItem* aRow);
    // Whether the archive keeps previewed reports too.
    bool ArchivePreviewedReports = false;

protected:
    void AfterCreate() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    // The client's pipelines, then those of every window printing.
    void CollectPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    void BuildWindow();
    // Widens the settings pane to what its contents ask, so no option is
    // cut, leaving the preview at least its least width.
    void FitSettingsPane();
    void BuildConfigMenu();
    void BuildReportPrinterSetupMenu();
    bool EditPrinterSettings(const QString& aName, const QByteArray& aSettings, QByteArray& aNewSettings, QString& aNewName);
    bool RefreshReportPrinterSetupMenu();
    bool RefreshReportPrinterSetupMenu(const TPrinterSnapshot& aPrinters);
    // The paper list of that printer, unless it shows it already.
    void FillPaperSizes(const TPrinterSnapshot& aPrinters, const QString& aPrinter);
    void StoreCustomPrinterSettings();
    // A printer or paper chosen: stored, then the menu shows again.
    void ReportPrinterListChanged(bool aPrinterChanged);
    QTreeWidgetItem* PrinterMenuRow() const;
    void UpdateConfigMenu();
    void UpdateSelectButtons();
    void UpdateSelectionButtons(bool aEnabled);
    void SetSelected(QTreeWidgetItem* aRow, const QString& aValue);
    void SetSelected(QTreeWidgetItem* aRow, bool aValue) { SetSelected(aRow, QString(aValue ? "True" : "False")); }
    void UpdateGroupSelection(QTreeWidgetItem* aGroup);
    void AddReportRow(QTreeWidgetItem* aParent, const TZARQCalculatorReport& aCatalogue, const TCalculatorReport& aReport,
                      const QString& aCategory);
    void SortCalculatorReports(int aCatalogue);
    void FindConfigAlias(QString& aReportType, QString& aCategory) const;
    std::unique_ptr<TCalculatorReport> CreateCoverPageRptProperties(const QString& aCoverID, TReportOrientation aOrientation);
    bool HasPrinters() const;
    // The printers as the print run under way saw them, else as they are now.
    std::shared_ptr<const TPrinterSnapshot> CurrentPrinters() const;
    // One look at the printers for as long as a print run lasts; a run
    // within another keeps the outer one's.
    TOutermostHold<std::shared_ptr<const TPrinterSnapshot>> HoldRunPrinters();
    bool SomeNonRequiredSelected() const;
    bool UsesCustomHandlePrinting() const;
    QList<TfrmZARQPrintable*> CollectPrintables(bool aAll) const;
    // A chosen report row that goes into the next run.
    bool RowPrints(const QTreeWidgetItem* aRow) const;
    QStringList SelectedCalculatorNames() const;
    QStringList SelectedReportCaptions() const;
    void PublishArchiveToOutputs(TZARQReportOutputOptions aOptions);
    void WritePDF();
    void FillColorThemes();
    void FillLanguages();
    QString PrinterSettingsOf(const QString& aReportID, bool& aActive) const;
    void UpdateConfigOptions();
    void ShowNoSelectReportsHint();
    TCombinedReportRequest BuildRequest();
    void BeforePrintPrintables();
    // The windows' AfterPrint; report texts are read in language 16 again.
    void AfterPrintPrintables();
    // The window of the only calculator row; null with none or several.
    TfrmZARQPrintable* SingleCalculatorWindow() const;

    TdmZARQPrint& FdmZARQPrint;
    TDBAccess* FDB;
    TReportsSetup& FReportSetup;
    TAgentSetup& FAgent;
    TZARQCalculatorReports FReports;
    std::unique_ptr<TCalculatorReport> FCoverRptProperties;
    TArchiveStream FstmArchive;
    mutable TPageArchive FArchiveCopy;
    bool FCacheReportInFileStream = false;
    bool FHasArchive = false;
    QByteArray FstmPDF;
    int FPDFGenIdx = -1;      // the generation the PDF was made from
    QString FReportFileName;
    QString FCategoryName;
    QString FLoadedDislclaimerID;
    QString FPreviewReportID;
    QList<int> FLanguageIDs;
    QList<int> FArchiveReportIDs;
    TZARQCalculatorREportCountLog FPrintLog;
    TZARQCalculatorREportCountLog FPreviewLog;
    TZARQReportOutputOption FSelectedOutput = trooPreview;
    int FReportGenIdx = 0;
    int FGenerationCount = 0;
    int FClientID = 0;
    int FLoading = 0;
    bool FCoverRequired = false;
    bool FCalculatorsSupportOpenPDF = true;
    bool FCalculatorsSupportColorScheme = true;
    bool FPrintCancelled = false;
    bool FPreviewOnly = false;
    bool FGenerating = false;
    bool FIncludeTableOfContents = false;
    bool FStartPrintJob = true;
    bool FEndPrintJob = true;
    // This job's publication waits for the generation's next job, which adds
    // its pages (FJoinEarlierJobs) to the archive.
    bool FCollectJobs = false;
    bool FJoinEarlierJobs = false;
    bool FPrintingMultipleFiles = false;
    QString FPrintDirectory;
    TReportClacMetodTypeSet FCalcMethodSet;
    QList<TfrmZARQPrintable*> FfrmPrintables;
    std::unique_ptr<TCombinedReportRequest> FRequest;
    std::shared_ptr<const TPrinterSnapshot> FRunPrinters;
    class TppZARQCancelDialog* FfrmCancelDlg = nullptr;

    QTreeWidget* treReports = nullptr;
    QPushButton* btnSelectAllRpts = nullptr;
    QPushButton* btnClearAll = nullptr;
    QToolButton* btnConfigReports = nullptr;
    QMenu* FConfigMenu = nullptr;
    QCheckBox* lcbPrintCover = nullptr;
    QToolButton* btnSelectCover = nullptr;
    QMenu* pumCoverPageConfig = nullptr;
    QCheckBox* lcbTableOfContents = nullptr;
    QPushButton* btnPrint = nullptr;
    QToolButton* btnSelectOutput = nullptr;
    QSpinBox* spnNumCopies = nullptr;
    QPushButton* btnSetupPrinter = nullptr;
    QRadioButton* FAfterPDF[3] = {};
    QComboBox* icbColorThemes = nullptr;
    QComboBox* icbLanguages = nullptr;
    QCheckBox* chkPreviewWhenCreating = nullptr;
    QPushButton* btnGeneratePreview = nullptr;
    QPushButton* btnPreviewSize = nullptr;
    QWidget* lgConfig = nullptr;
    QScrollArea* FSettingsPane = nullptr;
    QSplitter* FSplitter = nullptr;
    QWidget* lgPrinter = nullptr;
    QWidget* lgAfterPDF = nullptr;
    QWidget* lgOptions = nullptr;
    QWidget* lgDebug = nullptr;
    QWidget* lgAppConfig = nullptr;
    QWidget* lgReportInfo = nullptr;
    QLabel* FPrintableHeight = nullptr;
    QLabel* FPrintableWidth = nullptr;
    QTimer* tmrPDFStreamStatus = nullptr;
    QTimer* tmrShowNoSelectReportsHint = nullptr;
    QPointer<TfrmDebugWindow> FDebugWindow;
    QWidget* lgPreviewOptions = nullptr;
    QWidget* lgPreview = nullptr;
    QLabel* FStreamStatus = nullptr;
    TReportPreview* FPreview = nullptr;
    QAction* dxbbSaveToArchive = nullptr;
    QAction* dxbbShowReportPreview = nullptr;
    QAction* dxbbAutoGenPreview = nullptr;
    QAction* dxbbAlwaysSelectCover = nullptr;
    QAction* dxbbPrintDirectly = nullptr;
    QAction* dxbbRememberMain = nullptr;
    QAction* dxbbRememberEach = nullptr;
    QAction* dxbbClearAllPrinter = nullptr;
    QAction* dxbbApplyDefault = nullptr;
    QAction* dxbbClearSort = nullptr;
    QMenu* dxbliCustomSettings = nullptr;
    QAction* dxbbDeleteCustom = nullptr;
    TfrmReportPreview* FfrmPreview = nullptr;
    QTimer* tmrPreviewReport = nullptr;
    QTimer* tmrAutoPreview = nullptr;
    QTreeWidgetItem* FHoverRow = nullptr;
    QHash<QString, QByteArray> FThumbnails;

    QMenu* pumReportPrinterSetup = nullptr;
    QAction* dxblbCustomizePageSize = nullptr;
    QAction* FPageSizeSection = nullptr;
    QAction* FPrinterListItem = nullptr;
    QAction* FPageSizeListItem = nullptr;
    QAction* FOrientationSection = nullptr;
    QComboBox* dxbeiCustomPrinter = nullptr;
    QComboBox* dxbeiCustomPageSize = nullptr;
    QAction* dxblbCustomOrientPortrait = nullptr;
    QAction* dxblbCustomOrientLandscape = nullptr;
    QAction* dxblbClearCustomPrinterSettings = nullptr;
    QString FPrinterMenuReportID;
    QPoint FPrinterMenuPos;
    bool FReopenPrinterMenu = false;
    bool FPrinterListFilled = false;
    QString FPaperSizesPrinter;
};
