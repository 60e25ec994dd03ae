#pragma once

// The Gap Analysis window: one analysis of the loaded client, one tab per
// registered input page from "Setup" to "Calculations". A tab is enabled
// only while every enabled tab before it holds no error. The window loads
// and saves the client through its pages and answers the print window.

#include "foundation/model/ZARQConsts.h"
#include "ui/framework/CalcForm.h"

#include <memory>

class QAction;
class QTabWidget;
class QToolButton;
class TDBPlanReport;
class TdmFedPenAnalysisData;
class TframeBaseAdvPension;
class TframeBaseAdvPensions;
class TframeFedSetup;
class TGapAnalysisPrinting;
class TPensionConfig;
class TRetireCalcs;

class TfrmGapAnalysis : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmGapAnalysis(QWidget* aOwner = nullptr);
    ~TfrmGapAnalysis() override;
    static const TCalculateFormClassInfo* ClassInfo();

    bool LoadClient() override;
    bool SaveClient() override;
    void BeforeSave() override;
    void AfterSave() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;
    bool GetDataChanged() const override;
    int PensionPlanID() const override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void EmployerFileChanged(int aEmployer_ID) override;
    void CustomPlansChanged() override;
    void SkinChanged() override;
    void AfterShowDelayed() override;
    // The window, and on the Calculations page the parts of the result page shown.
    void GetCapture(TCaptureList& aList) override;

    QString GetReportType() const override { return QStringLiteral("PENSION"); }
    QString GetCoverTitle() const override;
    QString GetReportCaption() const override { return GetCoverTitle(); }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList& aReportNames) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    QString DefaultReportIds() const override { return QStringLiteral("1175, 1178, 1182, 1327, 1362"); }
    // Printing is answered by the print path (GapAnalysisPrinting.h).
    bool PreparePrint() override;
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    // The result pages draw the live pictures of their own reports.
    bool GetHasLiveImages() const override { return true; }
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    bool GetHasPrintConfig() const override;
    void ConfigPrintOptions(QFormLayout* aGroup) override;
    void AfterPrint() override;
    void AfterPrintPrepared() override;
    // Once per scenario when the adviser asks for every scenario.
    bool GetCustomHandlePrinting() const override;
    void HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel) override;
    QString GetCoverSubTitle() const override;
    TGapAnalysisPrinting& Printing() const { return *FPrinting; }
    // Asked for a report with the property "DBPlanReport": the plan report
    // collected afresh (made on first need); true when it has an account.
    bool OfferDBPlanReport();
    // Null until a report has asked for the defined-benefit plan report.
    TDBPlanReport* DBPlanReport() const { return FdmDBReporting.get(); }

    void CreateTabPages();
    // Which tabs are shown and enabled, validating the enabled pages in order.
    virtual void UpdatePageControlPages();
    void ActivateCurrentPage();
    // Printing is available while a page that prints (the Calculations page)
    // can be reached: the print opens it itself.
    void UpdatePrintAvailable();
    void SetActiveTab(int aIndex);
    // The Calculations page's result pages follow the analysis at once.
    void RefreshResults();

    TRetireCalcs& RetireCalcs() const { return *FRetireCalcs; }
    TdmFedPenAnalysisData* PenData() const { return FdmFedPensionData.get(); }
    QTabWidget* PageControl() const { return FpgCtrl; }
    const TframeBaseAdvPensions& CalcPages() const { return *FCalcPages; }
    TframeBaseAdvPension* PageOf(const QString& aClassName) const;
    TframeBaseAdvPension* ActivePage() const { return FActivePage; }
    TframeFedSetup* SetupPage() const { return FfrmSetup; }
    QAction* TabAction(int aIndex) const;
    bool PagesCreated() const { return FPagesCreated; }
    bool LoadingClient() const { return FLoading; }

protected:
    void AfterCreate() override;
    virtual void LoadGlidePaths();
    virtual void AssignMarketHitSettings();
    virtual void AssignRetireDistSettings();
    virtual void AssignDefaultDistPriorities();

private:
    void PageChanged(int aIndex);
    void PageDataChanged(TframeBaseAdvPension* aSender, bool aDataChanged);
    void PageUpdateErrorMsgs(TframeBaseAdvPension* aSender);
    void PageLoadPensionPlan(TframeBaseAdvPension* aSender);
    bool PagesCheckDataLoading(TframeBaseAdvPension* aSender);

    bool FLoading = true;
    bool FLoadingPages = true;
    bool FPagesCreated = false;
    TPensionConfig& FPensionConfig;
    std::unique_ptr<TRetireCalcs> FRetireCalcs;
    std::unique_ptr<TdmFedPenAnalysisData> FdmFedPensionData;
    std::unique_ptr<TframeBaseAdvPensions> FCalcPages;
    std::vector<QAction*> FTabActions;
    QTabWidget* FpgCtrl;
    TframeBaseAdvPension* FActivePage = nullptr;
    TframeFedSetup* FfrmSetup = nullptr;
    QToolButton* FbtnCalcsExpand = nullptr;
    int FChangingTab = 0;
    std::unique_ptr<TGapAnalysisPrinting> FPrinting;
    std::unique_ptr<TDBPlanReport> FdmDBReporting;
};
