#pragma once

// The bucket strategy window of the Gap Analysis "Bucket Strategy" input
// page: the timeline chart in the middle, the funding accounts docked on the
// left, the bucket editor and the display options on the right. It loads the
// editors in order, passes their changes on and recalculates the projection
// in two passes (without, then with the buckets) a short delay after the
// last change.

#include "gap/buckets/AllocEditors.h"
#include "gap/input/FedOtherActs.h"

#include <QWidget>

class QAction;
class QComboBox;
class QDockWidget;
class QMainWindow;
class QTabWidget;
class QTimer;
class TframeRIABaseFrame;
class TdmFedPenData;
class TframeRetireIncomeAllocChart;

class TfrmRetireIncomeAllocs : public QWidget, public IBucketStrategyHost
{
    Q_OBJECT
public:
    TfrmRetireIncomeAllocs(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    ~TfrmRetireIncomeAllocs() override;

    // IBucketStrategyHost
    QWidget* Widget() override { return this; }
    void InitializeData() override;
    void LoadData() override;
    void SaveData() override;
    void UpdateControls() override;
    bool DataOkay() override;

    void ActivateDisplay();
    void DeactivateDisplay();
    void UpdateCalcs();
    void ClearDataChangedFlag() { Changed(false); }
    bool DataChanged() const { return FDataChanged; }
    int Recalculations() const { return FRecalculations; }

    // The delay between the last change and the recalculation (50 ms; tests shorten it).
    static int& RecalcDelayMs();

    TframeRetireIncomeAllocFunding* Funding() const { return FFunding; }
    TframeRetireIncomeAllocEditors* Editors() const { return FEditor; }
    TframeRetireIncomeAllocChart* Chart() const { return FChart; }
    QDockWidget* AccountsPanel() const { return FdpnlAccounts; }
    QDockWidget* EditorsPanel() const { return FdpnlEditors; }
    QDockWidget* ConfigPanel() const { return FdpnlConfig; }
    QTimer* CalcTimer() const { return FCalcTimer; }
    QComboBox* EditorsDisplayOption() const { return FEditorsDisplay; }
    QAction* ShowEditorsAction() const { return FatShowEditors; }
    // In debug mode the chart and the result pages as tabs; null otherwise.
    QTabWidget* Pages() const { return FpgctrlPages; }
    // A result page made on its tab's first showing; null before.
    TframeRIABaseFrame* ResultPage(const QString& aPageName) const;

    std::function<void()> OnStatusChanged;
    std::function<void()> OnDataChanged;
    std::function<bool()> OnGetIsPageActive;
    // The clear-all question; tests answer it.
    std::function<bool()> OnConfirmClearAll;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    void Changed(bool aValue);
    void ScheduleRecalc();
    bool PageActive() const;
    void ChartAllocsChanged();
    QWidget* BuildConfig();
    void ConfigChanged();
    // The result page on display, made on first showing, told the focused bucket and refreshed.
    void RefreshResultPage();

    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FdmData;
    TAllocEditors FEditors;
    QMainWindow* FMain;
    TframeRetireIncomeAllocFunding* FFunding;
    TframeRetireIncomeAllocEditors* FEditor;
    TframeRetireIncomeAllocChart* FChart;
    QDockWidget* FdpnlAccounts;
    QDockWidget* FdpnlEditors;
    QDockWidget* FdpnlConfig;
    QTimer* FCalcTimer;
    QTimer* FEditorResizeTimer = nullptr;
    QComboBox* FEditorsDisplay = nullptr;
    QAction* FatShowEditors = nullptr;
    QTabWidget* FpgctrlPages = nullptr;
    bool FInDebugMode = false;
    int FLoading = 0;
    bool FActivated = false;
    bool FDataChanged = false;
    bool FShown = false;
    int FRecalculations = 0;
};

void RegisterBucketStrategyWindow();
