#pragma once

// The "TSP Account Summary" result page: a federal employee's TSP
// contributions and balances by fund with their pies, the fund mix of a
// lifecycle fund over its quarters, the account's allocation against a
// lifecycle fund, and the TSP annuity options of either account with the
// adviser's purchase choices. It also draws the TSP pictures the federal
// reports print ("imgLiveTSP...").

#include "foundation/model/PensionTypes.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>

class QComboBox;
class QCustomPlot;
class QCPItemText;
class QCPTextElement;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTimer;
class TTSPPieItem;
class TframeTSPAnnuityOptions;

class TfrmTSPOverview : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    // The contribution pies by their tag; 0 shows all three.
    enum TPieMode { pmAll = 0, pmContrib = 1, pmCurrentBalance = 2, pmRetireBalance = 3 };
    // The allocation views.
    enum TAllocView { avBoth = 0, avCurrent = 1, avLifeCycle = 2 };

    TfrmTSPOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                    TRetireCalcs& aCalcs);
    ~TfrmTSPOverview() override;

    static QString ClassName() { return QStringLiteral("TfrmTSPOverview"); }
    static TDBCalcFrameClass ClassInfo();
    static bool ShowFor(TClientSpouse aCS, const TRetireCalcs& aCalcs);

    void SetWorkingWith(TClientSpouse aValue) override;
    bool GetDataChanged() const override;
    bool GetAllowCS() const override;
    void UpdateDisplay(TPensionActionState aState) override;
    void LoadData() override;
    void SaveData() override;
    void SkinChanged() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void PreparePrintData() override;
    // The fund summary prints in the TSP detail mode only, as the page shows it.
    bool ReportEnabled(const QStringList& aProperties) override;
    // The TSP pictures of the person the federal reports are on.
    bool GetLiveReportGraphic(TZARQReportGraphic& aGraphic) override;

    QTabWidget* Tabs() const { return FTabs; }
    QTableWidget* FundGrid() const { return FGrid; }
    TframeTSPAnnuityOptions& AnnuityFrame() const { return *FAnnuityFrame; }
    int AnnuityTab() const { return FAnnuityTab; }
    QCustomPlot* ContribChart() const { return FContribChart; }
    QCustomPlot* LifeCycleChart() const { return FLifeCycleChart; }
    QCustomPlot* AllocChart() const { return FAllocChart; }
    TTSPPieItem& ContribPie(int aTag) const { return *FContribPies[std::size_t(std::clamp(aTag, 1, 3) - 1)]; }
    TTSPPieItem& CurrentAllocPie() const { return *FCurrentPie; }
    TTSPPieItem& LifeCycleAllocPie() const { return *FLifeCyclePie; }
    QCPItemText& NoBalanceNote() const { return *FNoBalance; }
    QCPTextElement& LifeCycleTitle() const { return *FLifeCycleTitle; }
    QComboBox* HistoricFundBox() const { return FHistoricFunds; }
    QComboBox* ViewFundBox() const { return FViewFunds; }
    QRadioButton* ContribRothButton() const { return FRoth; }
    QRadioButton* AllocRothButton() const { return FAllocRoth; }
    QRadioButton* ViewButton(TAllocView aView) const { return FViewButtons[std::size_t(aView)]; }
    QWidget* ContribAccountRow() const { return FAccountRow; }
    QWidget* AllocAccountRow() const { return FAllocAccountRow; }
    QWidget* ViewFundRow() const { return FViewFundRow; }
    // The live picture names of the lifecycle funds, "imgTSPLifeCycleAlloc" and the fund's ID.
    const QStringList& LifeCycleImageNames() const { return FLifecycleFunds; }
    QTimer* RefreshTimer() const { return FRefreshTimer; }

    void ShowContributions(TClientSpouse aCS, TTSPActTaxType aType, bool aFillGrid, TPieMode aMode);
    void ShowAllocation(TClientSpouse aCS, TTSPActTaxType aType, bool aLegend, int aLifeCycleID, TAllocView aView);
    void ShowLifeCycleFundChart();

private:
    TTSPActTaxType ContribType() const;
    TTSPActTaxType AllocType() const;
    TAllocView ChosenView() const;
    int ChosenViewFund() const;
    void ShowPageAllocation(bool aLegend);
    bool DrawLive(TZARQReportGraphic& aGraphic, QCustomPlot& aChart);
    void RefreshCharts();

    int FLoading = 0;
    bool FShowLifeCycleTitles = true;
    QStringList FLifecycleFunds;
    QList<int> FLifecycleFundIDs;
    QTabWidget* FTabs = nullptr;
    QSplitter* FSplitter = nullptr;
    QTableWidget* FGrid = nullptr;
    QRadioButton* FPreTax = nullptr;
    QRadioButton* FRoth = nullptr;
    QWidget* FAccountRow = nullptr;
    QCustomPlot* FContribChart = nullptr;
    std::array<TTSPPieItem*, 3> FContribPies{};
    QComboBox* FHistoricFunds = nullptr;
    QCustomPlot* FLifeCycleChart = nullptr;
    QCPTextElement* FLifeCycleTitle = nullptr;
    QWidget* FAllocAccountRow = nullptr;
    QRadioButton* FAllocPreTax = nullptr;
    QRadioButton* FAllocRoth = nullptr;
    std::array<QRadioButton*, 3> FViewButtons{};
    QWidget* FViewFundRow = nullptr;
    QComboBox* FViewFunds = nullptr;
    QCustomPlot* FAllocChart = nullptr;
    TTSPPieItem* FCurrentPie = nullptr;
    TTSPPieItem* FLifeCyclePie = nullptr;
    QCPItemText* FNoBalance = nullptr;
    QTimer* FRefreshTimer = nullptr;
    TframeTSPAnnuityOptions* FAnnuityFrame = nullptr;
    int FContribTab = -1, FLifeCycleTab = -1, FAllocTab = -1;
    int FAnnuityTab = -1;
};

void RegisterTSPSummaryPage();
