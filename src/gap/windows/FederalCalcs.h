#pragma once

// The last page of the Gap Analysis window: the host of the result pages.
// Every registered result-page class is a link; the page behind a link is
// created the first time it is chosen, one is shown at a time, and a change
// marks every created page dirty while only the one shown redraws. The
// adviser chooses whether the client's or the spouse's values are shown.

#include "foundation/model/PensionTypes.h"
#include "gap/input/BaseAdvPension.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QFrame>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QWidget;
class TZARQNavBar;
class TPipelineSet;
struct TReportHooks;
class TZARQNavBarGroup;
class IGapCalcReportData;
class IGapFedReports;
class IGapPrintConfig;
class IGapQuickToolDock;
class IGapScenarioEditor;

class TframeFederalCalcs : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFederalCalcs(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    ~TframeFederalCalcs() override;
    static TframeBaseAdvPensionClass ClassInfo();

    void AfterShow() override;
    void Activate() override;
    void Deactivate() override;
    void LoadData() override;
    void SaveData() override;
    void SpecialExpenseIDChanged(int aOldID, int aNewID) override;
    void SavingsActIDChanged(int aOldID, int aNewID) override;
    void SaveSettings() override;
    void AssignCalcValues() override;
    void UpdateControls() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;
    void EmployerFileChanged(int aEmployerID) override;
    void SkinChanged() override;
    void BeforeLeavePage() override;
    void BeforeSave() override;
    void AfterSave() override;
    bool AllowPrinting() const override { return true; }
    // Readies the scenarios for the print window.
    void PreparePrint();
    // Rebuilds the report data modules' print records (once per print).
    // The options-by-ages recalculations show their progress through aSetStatus and stop at a cancel.
    void PrepareReportData(const std::function<void(const QString&)>& aSetStatus = {},
                           const std::function<bool()>& aGetCancelled = {});
    // The report data modules' pipelines, for a print run.
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    bool GetDataChanged() const override;
    bool GetCalcsExpanded() const override;
    void SetCalcsExpanded(bool aValue) override;

    void LoadCalcPageList();
    void ClearCalcPages();
    // The created page of that display name, else a new one; null for an unknown name.
    TfrmDBCalcBaseFrame* GetCalcPageByCaption(const QString& aCaption);
    void ShowCalcPage(bool aUpdateAll);
    void ShowFirstAvailablePage();
    void SelectCalcPageLink(const QString& aPageName);
    void SetWorkingWith(TClientSpouse aValue);
    void ScenarioChanged(bool aDataChanged);
    // The analysis changed behind the result pages (a save, another page's
    // records): every created page is dirty and, with aRedraw, the one on
    // display redraws, whichever tab of the window shows.
    void RefreshResults(bool aRedraw);
    void UpdateMarketHit();

    TClientSpouse WorkingWith() const { return FWorkingWith; }
    TfrmDBCalcBaseFrame* ActiveCalculator() const { return FActiveCalculator; }
    const TfrmDBCalcBaseFrames& CalcPages() const { return FCalcPages; }
    // The links as shown, in order (hidden ones included).
    QListWidget* Links() const { return FLinks; }
    QStringList LinkCaptions() const;
    QStringList VisibleLinkCaptions() const;
    QWidget* ShowValuesFor() const { return FShowValuesFor; }
    QToolButton* ClientButton() const { return FbtnClient; }
    QToolButton* SpouseButton() const { return FbtnSpouse; }
    QWidget* MarketHitHeader() const { return FHeader; }
    QCheckBox* MarketHitBox() const { return FchkMarketHit; }
    QToolButton* MarketHitDelete() const { return FimgDelete; }
    TZARQNavBar* NavBar() const { return FNavBar; }
    // What the registered libraries provide; null without them. The page owns
    // the one instance of each: its result pages and the window's prints share it.
    IGapScenarioEditor* ScenarioEditor() const { return FfrmScenarios; }
    IGapQuickToolDock* QuickToolDock() const { return FfrmGAQuickToolPage; }
    IGapCalcReportData* ReportData() const { return FdmPenCalcs.get(); }
    IGapFedReports* FedReports() const { return FdmFedReports.get(); }
    IGapPrintConfig* PrintConfig() const { return FPrintCfg.get(); }
    TZARQNavBarGroup* ScenarioGroup() const { return FScenarioGroup; }
    // Where result pages are placed: the quick-tool dock's area, else a plain panel.
    QWidget* CalcPageParent() const;

private:
    TDBCalcFrameClass ClassOfItem(const QListWidgetItem* aItem) const;
    QListWidgetItem* SelectedLink() const;
    void LinkChanged();
    void CalcValueChanged(TfrmDBCalcBaseFrame* aPage);
    TfrmDBCalcBaseFrame* RequestCalcPage(TfrmDBCalcBaseFrame* aSender, TDBCalcFrameClass aClass);
    void MarketHitClicked(bool aRemove);
    void CreateQuickToolDock();
    void CreateScenarioEditor();
    void QuickToolDataChanged(TGapQuickChangeDataSet aDataChanged, int aActID);
    void UpdateScenarioCalcPages();
    void UpdateLeftWidth();
    void ActiveGroupChanged();

    QWidget* FLeft;
    TZARQNavBar* FNavBar;
    TZARQNavBarGroup* FCalcGroup = nullptr;
    QListWidget* FLinks;
    QWidget* FShowValuesFor;
    QToolButton* FbtnClient;
    QToolButton* FbtnSpouse;
    QFrame* FHeader;
    QCheckBox* FchkMarketHit;
    QToolButton* FimgDelete;
    QWidget* FPageArea;
    QLabel* FNoPage = nullptr;
    TfrmDBCalcBaseFrames FCalcPages;
    QPointer<TfrmDBCalcBaseFrame> FActiveCalculator;
    TClientSpouse FWorkingWith = csClient;
    int FLastPageUpdated = -1;
    bool FRanAfterShow = false;
    bool FLinksLoaded = false;
    int FUpdatingLinks = 0;
    bool FAllowLoadScenario = true;
    bool FQuickDataChanged = false;
    TZARQNavBarGroup* FScenarioGroup = nullptr;
    IGapScenarioEditor* FfrmScenarios = nullptr;
    IGapQuickToolDock* FfrmGAQuickToolPage = nullptr;
    std::unique_ptr<IGapCalcReportData> FdmPenCalcs;
    std::unique_ptr<IGapFedReports> FdmFedReports;
    std::unique_ptr<IGapPrintConfig> FPrintCfg;
};
