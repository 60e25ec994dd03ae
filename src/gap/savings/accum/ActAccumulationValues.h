#pragma once

// The "Account Accumulation" result page: how the persons' retirement
// accounts accumulate until retirement, as a stacked chart and as one
// accumulation grid per account, and their printed tables.

#include "gap/savings/accum/RetireAccumActsDM.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;
class TRetireAccount;
class TfrmRetireAccumGrids;
class TframeRetireAccumChart;

class TframeActAccumulationValues : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TframeActAccumulationValues(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                TRetireCalcs& aCalcs);
    ~TframeActAccumulationValues() override;

    static QString ClassName() { return QStringLiteral("TframeActAccumulationValues"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_PreRetireGrowth"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    void Display() override;
    void DeactivatePage() override;

    // The accounts with accumulation rows, with distributions when asked.
    std::vector<TRetireAccount*> GetAccounts(bool aRequiresDist) const;
    void BeforePrint();
    TdmRetireAccumActs& ReportModule() { return FdmAccumActs; }
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override
    {
        FdmAccumActs.Pipelines().AddTo(aPipelines);
        FdmAccumActs.AddHooks(aHooks);
    }
    // Some account accumulates.
    // Some account accumulates (and pays out, for a report naming "Chart").
    bool ReportEnabled(const QStringList& aProperties) override;

    QTabWidget* Tabs() const { return FTabs; }
    QLabel* NoDataText() const { return FNoData; }
    QCheckBox* ShowUntilSecondRetire() const { return FShowUntilSecond; }
    TframeRetireAccumChart* ChartFrame() const { return FframeChart; }
    TfrmRetireAccumGrids* GridsFrame() const { return FframeGrids; }
    int UpdateCount() const { return FUpdateCount; }

private:
    TdmRetireAccumActs FdmAccumActs;
    TfrmRetireAccumGrids* FframeGrids = nullptr;
    TframeRetireAccumChart* FframeChart = nullptr;
    QTabWidget* FTabs = nullptr;
    QLabel* FNoData = nullptr;
    QCheckBox* FShowUntilSecond = nullptr;
    int FLoading = 0;
    int FUpdateCount = 0;
};

void RegisterAccumulationPage();
