#pragma once

// The Quick Gap: the short needs analysis of the loaded client. One form
// holds the household's and both persons' key data, a second tab the other
// accounts, and beside the form the Gap Analysis result pages are tabs that
// are built when first shown. Every edit goes into the window's analysis and
// the shown page redraws; the window answers the print window for both.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class IGapCalcReportData;
class IGapPrintConfig;
class TdmFedPenAnalysisData;
class TframeOtherActs;
class TframeQGClientData;
class TfrmCreatingCalcPages;
class TPensionConfig;
class TDBPlanReport;
class TRetireCalcs;
class TZARQRibbon;

class TfrmQuickGap : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmQuickGap(QWidget* aOwner = nullptr);
    ~TfrmQuickGap() override;
    static const TCalculateFormClassInfo* ClassInfo();

    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;
    bool GetDataChanged() const override;
    QString GetDefaultSetup() const override { return QStringLiteral("Gap Analysis:Calculator"); }
    int PensionPlanID() const override;
    QColor GetContextColor() const override { return QColor(0, 0, 128); }
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void EmployerFileChanged(int aEmployer_ID) override;
    void CustomPlansChanged() override;
    void SkinChanged() override;
    bool HasCapture() const override;
    void GetCapture(TCaptureList& aList) override;

    // Printing.
    QString GetReportType() const override { return QStringLiteral("PENSION"); }
    QString GetCoverTitle() const override;
    QString GetReportCaption() const override { return GetCoverTitle(); }
    bool GetHasPrintConfig() const override { return true; }
    bool GetHasLiveImages() const override { return true; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList& aReportCatagories) override;
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    QString DefaultReportIds() const override { return QStringLiteral("1175, 1178, 1182, 1327, 1362"); }
    void ConfigPrintOptions(QFormLayout* aGroup) override;
    void AfterPrintPrepared() override;
    bool PreparePrint() override;
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void AfterPrint() override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    // The result-page tabs.
    void ConfigureCalcPages();
    int AddCalcPage(TDBCalcFrameClass aClass);
    TfrmDBCalcBaseFrame* CreateCalcPage(TDBCalcFrameClass aClass);
    void ActivateCalcTab(int aIndex);
    void UpdateCalcPages();
    void UpdateCalcPage(TfrmDBCalcBaseFrame* aPage);
    void UpdateCalcPageControl();
    int FindCalcTab(const QString& aCaption) const;
    int GetCalcTabIndex(TDBCalcFrameClass aClass) const;
    void ShowCalcTab(TDBCalcFrameClass aClass);
    void FreeCalcTab(TDBCalcFrameClass aClass, bool aFreeSheet);
    void GoToCalcPage(TDBCalcFrameClass aClass);
    // A tab moved by the adviser from aFrom to aTo (the tab bar's drag).
    void CalcTabMoved(int aFrom, int aTo);
    bool CalcPageAvailable(TDBCalcFrameClass aClass, TPensionActionState aAction) const;
    bool AllCalcPagesCreated(TPensionActionState aAction) const;
    void CreateAllCalcPages(TPensionActionState aAction);
    // The page menu of the tabs: the pages to go to and the submenu to show or hide them.
    QMenu* CalcPagesMenu() const { return FCalcPagesMenu; }
    QMenu* ShowHideCalcPageMenu() const { return FShowHideMenu; }

    TRetireCalcs& RetireCalcs() const { return *FRetireCalcs; }
    TdmFedPenAnalysisData& PenData() const { return *FdmPensionData; }
    TframeQGClientData& DataEntry() const { return *FframeDataEntry; }
    TframeOtherActs& OtherActs() const { return *FframeOtherActs; }
    QTabWidget* MainPages() const { return FpgcMain; }
    QTabWidget* CalcTabs() const { return FpgcCalcPages; }
    const TfrmDBCalcBaseFrames& CalcPages() const { return FCalcPages; }
    TfrmDBCalcBaseFrame* LastCalcPage() const { return FframeLastCalcPage; }
    QWidget* ErrorGroup() const { return FlgErrorMsgs; }
    QStringList ErrorLines() const;
    QWidget* MarketHitGroup() const { return FlgMarketHit; }
    QCheckBox* MarketHitBox() const { return FlcbMarketHit; }
    QToolButton* MarketHitDelete() const { return FimgDelete; }
    QToolButton* ShowHideInputButton() const { return FbtnShowHideInput; }
    void ShowInput(bool aVisible);
    bool DataLoaded() const { return FDataLoaded; }
    IGapCalcReportData* ReportData() const { return FdmDBCalcs.get(); }
    // Null until a report has asked for the defined-benefit plan report.
    TDBPlanReport* DBPlanReport() const { return FdmDBReporting.get(); }
    IGapPrintConfig* PrintConfig() const { return FPrintCfg.get(); }
    // The window's "Quick Gap Settings" tab: none of its bars is offered.
    TZARQRibbon* SettingsRibbon() const { return FRibbon; }
    // The person the form shows.
    TClientSpouse GetCSShowing() const;
    // Told of each progress text while the pages are made for a print (tests).
    std::function<void(const QString&)> OnCreatingPage;
    // The setup reactions in the order they run (tests).
    std::function<void(const char*)> OnSetupReaction;

    void DataChanged(bool aUpdateAccounts);
    void AssignFromEditors();
    void AssignToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes, const QString& aActUniqueName);
    void UpdateControls();

protected:
    void AfterCreate() override;

private:
    void ConfigureControls();
    void ConfigMenuing();
    void InputPageChanged();
    void CalcValueChanged(TfrmDBCalcBaseFrame* aPage);
    void AssignMarketHitSettings();
    void AssignRMDSettings();
    void ApplyInputMode(bool aUpdatePages);
    void GlidePathsChanged();
    void MainPageChanged(int aIndex);
    void MarketHitClicked(bool aRemove);
    void CalcPagesChanged(int aIndex);
    void ShowActiveCalcPage();
    void CalcTabCloseRequested(int aIndex);
    void RefreshShowHideMenu();
    void Reaction(const char* aName);
    int FindTabOfPage(const TfrmDBCalcBaseFrame* aPage) const;
    TDBCalcFrameClass ClassOfTab(int aIndex) const;
    TfrmDBCalcBaseFrame* PageOfTab(int aIndex) const;
    void SetTabEnabledFor(int aIndex, TDBCalcFrameClass aClass);

    bool FDataChanged = false;
    int FConfiguringCalcPages = 0;
    bool FDataLoaded = false;
    TPensionConfig& FPensionConfig;
    int FLoading = 0;
    bool FAssignedInputMode = false;
    TGapInputMode FInputMode = gimStandard;
    std::unique_ptr<TRetireCalcs> FRetireCalcs;
    std::unique_ptr<TdmFedPenAnalysisData> FdmPensionData;
    std::unique_ptr<IGapCalcReportData> FdmDBCalcs;
    std::unique_ptr<IGapPrintConfig> FPrintCfg;
    // The defined-benefit plan report, made when a report first asks for it.
    std::unique_ptr<TDBPlanReport> FdmDBReporting;
    TfrmDBCalcBaseFrames FCalcPages;
    QPointer<TfrmDBCalcBaseFrame> FframeLastCalcPage;
    QPointer<TfrmCreatingCalcPages> FfrmCreateCalcPages;

    QTabWidget* FpgcMain = nullptr;
    TZARQRibbon* FRibbon = nullptr;
    QWidget* FtsPlanValues = nullptr;
    QWidget* FtsAccounts = nullptr;
    QWidget* FpnlMain = nullptr;
    QWidget* FpnlCalcs = nullptr;
    QFrame* FlctrlCalcHeader = nullptr;
    QWidget* FlgErrorMsgs = nullptr;
    QVBoxLayout* FlgDataErrorMsgs = nullptr;
    QWidget* FlgMarketHit = nullptr;
    QCheckBox* FlcbMarketHit = nullptr;
    QToolButton* FimgDelete = nullptr;
    QTabWidget* FpgcCalcPages = nullptr;
    QToolButton* FbtnShowHideInput = nullptr;
    QMenu* FCalcPagesMenu = nullptr;
    QMenu* FShowHideMenu = nullptr;
    QTimer* FtmrCreateActiveCalcPage = nullptr;
    TframeQGClientData* FframeDataEntry = nullptr;
    TframeOtherActs* FframeOtherActs = nullptr;
};
