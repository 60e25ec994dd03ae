#include "gap/buckets/RetireIncomeAllocs.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"
#include "gap/buckets/RetireIncomeAllocChart.h"
#include "gap/buckets/RIABaseFrame.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QMainWindow>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace BucketWindowParts {

TRetireAllocConfig* WindowConfig()
{
    try {
        return &Config().Get<TRetireAllocConfig>();
    } catch (const Exception&) {
        return nullptr;
    }
}

QDockWidget* Panel(QMainWindow* aMain, const QString& aName, const QString& aCaption, QWidget* aContent)
{
    auto* d = new QDockWidget(aCaption, aMain);
    d->setObjectName(aName);
    d->setFeatures(QDockWidget::DockWidgetClosable);
    // The panel scrolls: its editors' height must not become the window's
    // minimum (the Gap Analysis window holds this page even while hidden).
    auto* scroll = new QScrollArea(d);
    scroll->setObjectName(aName + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(aContent);
    d->setWidget(scroll);
    return d;
}

} // namespace BucketWindowParts

using namespace BucketWindowParts;

int& TfrmRetireIncomeAllocs::RecalcDelayMs()
{
    static int delay = 50;
    return delay;
}

TfrmRetireIncomeAllocs::TfrmRetireIncomeAllocs(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : QWidget(aOwner), FRetireCalcs(aCalcs), FdmData(aData)
{
    setObjectName(QStringLiteral("TfrmRetireIncomeAllocs"));
    ++FLoading;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FMain = new QMainWindow(this);
    FMain->setWindowFlags(Qt::Widget);
    FMain->setDockOptions(QMainWindow::AnimatedDocks);
    l->addWidget(FMain);
    FCalcTimer = new QTimer(this);
    FCalcTimer->setSingleShot(true);
    connect(FCalcTimer, &QTimer::timeout, this, [this] {
        if (PageActive())
            UpdateCalcs();
    });

    FEditor = new TframeRetireIncomeAllocEditors(nullptr, aCalcs);
    FEditor->OnActiveAllocChanged = [this] {
        if (FEditor->ActiveAllocID() >= 0)
            FChart->SetFocusedAllocId(FEditor->ActiveAllocID());
    };
    FEditor->OnAllocDataChanged = [this](TAllocEditDataChanged aKind) {
        if (FLoading > 0)
            return;
        if (aKind == aedcAlloc)
            FChart->LoadData();
        FChart->SetFocusedAllocId(FEditor->ActiveAllocID());
        ScheduleRecalc();
    };
    FEditor->OnDataChanged = [this] { Changed(true); };
    FEditor->OnCheckActName = [this](QString& aName) { aName = UniqueAllocActName(FRetireCalcs, aName); };
    FEditor->OnUpdateCalcs = [this] { ScheduleRecalc(); };
    // The editor's panel follows the width its fields need, once they have settled.
    FEditorResizeTimer = new QTimer(this);
    FEditorResizeTimer->setSingleShot(true);
    FEditorResizeTimer->setInterval(50);
    connect(FEditorResizeTimer, &QTimer::timeout, this, [this] {
        const int width = FEditor->RequiredWidth();
        if (width <= 0) {
            FEditorResizeTimer->start();
            return;
        }
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        FMain->resizeDocks({FdpnlEditors}, {width + bar + 6}, Qt::Horizontal);
    });
    FEditor->OnRequestResize = [this] { FEditorResizeTimer->start(); };
    FEditor->OnAskName = [this](const QString& aTitle, const QString& aPrompt, QString& aText) {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, aTitle, aPrompt, QLineEdit::Normal, aText, &ok);
        if (ok)
            aText = answer;
        return ok;
    };
    FEditor->OnAsk = [this](const QString& aTitle, const QString& aText, int aButtons) {
        return static_cast<int>(QMessageBox::question(this, aTitle, aText, QMessageBox::StandardButtons(aButtons)));
    };
    FEditors.Add(FEditor);

    // In debug mode the chart shares the centre with the result pages, each made when its tab is first shown.
    FInDebugMode = TZARQBaseForm::DebugMode();
    if (FInDebugMode) {
        FpgctrlPages = new QTabWidget(FMain);
        FpgctrlPages->setObjectName(QStringLiteral("pgctrlPages"));
        FMain->setCentralWidget(FpgctrlPages);
    }
    FChart = new TframeRetireIncomeAllocChart(FMain, aCalcs);
    if (FpgctrlPages) {
        FpgctrlPages->addTab(FChart, QStringLiteral("Chart"));
        for (TframeRIABaseFrameClass c : RIAFrameClasses().Sorted()) {
            auto* tab = new QWidget;
            auto* tl = new QVBoxLayout(tab);
            tl->setContentsMargins(0, 0, 0, 0);
            FpgctrlPages->addTab(tab, c->PageName);
        }
        connect(FpgctrlPages, &QTabWidget::currentChanged, this, [this] { RefreshResultPage(); });
    } else {
        FMain->setCentralWidget(FChart);
    }
    FChart->OnGetFocusedAllocId = [this] { return FEditor->ActiveAllocID(); };
    FChart->OnFocusedAllocChanged = [this] {
        const int id = FChart->FocusedAllocId();
        if (id >= 0 && id != FEditor->ActiveAllocID()) {
            ++FLoading;
            FEditor->SetActiveAllocID(id);
            --FLoading;
            ScheduleRecalc();
        }
    };
    FChart->OnAllocsChanged = [this] { ChartAllocsChanged(); };
    FEditors.Add(FChart);

    FFunding = new TframeRetireIncomeAllocFunding(nullptr, aCalcs);
    FFunding->OnDataChanged = [this] { Changed(true); };
    FFunding->OnRequestUpdateCalcs = [this] { ScheduleRecalc(); };
    FFunding->OnGetPageIsActive = [this] { return PageActive(); };
    FFunding->OnUpdateDisplay = [this] { FEditor->UpdateControls(); };
    FFunding->OnClearAllBuckets = [this] {
        const bool yes = OnConfirmClearAll ? OnConfirmClearAll()
                                           : QMessageBox::question(this, QStringLiteral("Clear All Buckets"),
                                                                   QStringLiteral("Do you want to clear all the bucket(s)?"),
                                                                   QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
        if (!yes)
            return;
        TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
        while (allocs.Count() > 0)
            allocs.DeleteBucket(allocs.Count() - 1);
        FEditors.LoadData();
        FEditor->UpdateControls();
    };
    if (FdmData)
        FFunding->FINIFile = &FdmData->RetireAllocActs();
    FEditors.Add(FFunding);

    FdpnlAccounts = Panel(FMain, QStringLiteral("dpnlAccounts"), QStringLiteral("Accounts"), FFunding);
    FMain->addDockWidget(Qt::LeftDockWidgetArea, FdpnlAccounts);
    FdpnlEditors = Panel(FMain, QStringLiteral("dpnlEditors"), QStringLiteral("Bucket Editors"), FEditor);
    FMain->addDockWidget(Qt::RightDockWidgetArea, FdpnlEditors);
    FdpnlConfig = Panel(FMain, QStringLiteral("dpnlConfig"), QStringLiteral("Config"), BuildConfig());
    FMain->addDockWidget(Qt::RightDockWidgetArea, FdpnlConfig);
    FMain->tabifyDockWidget(FdpnlEditors, FdpnlConfig);
    FdpnlEditors->raise();
    // The bucket editor's content shows while this is on (it always is unless switched off).
    FatShowEditors = new QAction(QStringLiteral("Show Editors"), this);
    FatShowEditors->setObjectName(QStringLiteral("atShowEditors"));
    FatShowEditors->setCheckable(true);
    FatShowEditors->setChecked(true);
    addAction(FatShowEditors);
    connect(FatShowEditors, &QAction::toggled, this, [this] { UpdateControls(); });
    FMain->resizeDocks({FdpnlAccounts, FdpnlEditors}, {FFunding->RequiredWidth(), FEditor->RequiredWidth()}, Qt::Horizontal);
    --FLoading;
}

TfrmRetireIncomeAllocs::~TfrmRetireIncomeAllocs()
{
    // The editors outlive this part of the window while its children go; they tell it nothing more.
    FCalcTimer->stop();
    FEditorResizeTimer->stop();
    FEditor->OnActiveAllocChanged = nullptr;
    FEditor->OnAllocDataChanged = nullptr;
    FEditor->OnDataChanged = nullptr;
    FEditor->OnRequestResize = nullptr;
    FEditor->OnUpdateCalcs = nullptr;
    FFunding->OnDataChanged = nullptr;
    FFunding->OnRequestUpdateCalcs = nullptr;
    FFunding->OnUpdateDisplay = nullptr;
    FFunding->OnGetPageIsActive = nullptr;
    FChart->OnAllocsChanged = nullptr;
    FChart->OnFocusedAllocChanged = nullptr;
    FChart->OnGetFocusedAllocId = nullptr;
}

QWidget* TfrmRetireIncomeAllocs::BuildConfig()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    TRetireAllocConfig* cfg = WindowConfig();
    auto* names = new QCheckBox(QStringLiteral("Names of %1 can be Customized").arg(QStringLiteral("Buckets")), w);
    names->setChecked(cfg && cfg->AllocationCustomNames);
    l->addWidget(names);
    auto group = [w, l](const QString& aCaption, const QStringList& aItems, int aChecked, std::function<void(int)> aSet) {
        auto* g = new QGroupBox(aCaption, w);
        auto* gl = new QVBoxLayout(g);
        auto* buttons = new QButtonGroup(g);
        for (int i = 0; i < aItems.size(); ++i) {
            auto* b = new QRadioButton(aItems.at(i), g);
            b->setChecked(i == aChecked);
            buttons->addButton(b, i);
            gl->addWidget(b);
        }
        QObject::connect(buttons, &QButtonGroup::idClicked, g, aSet);
        l->addWidget(g);
    };
    group(QStringLiteral("Chart Account Option"),
          {QStringLiteral("Grouped Income and Shortfall"), QStringLiteral("Income by Account and Shortfall"), QStringLiteral("Shortfall Only")},
          cfg ? static_cast<int>(cfg->AllocationChartOption) : 0, [this, cfg](int v) {
              if (cfg)
                  cfg->AllocationChartOption = static_cast<TRetireAllocationChartOption>(v);
              ConfigChanged();
          });
    group(QStringLiteral("Chart Bottom Axis"),
          {QStringLiteral("Calendar Year"), QStringLiteral("Year of Retirement"), QStringLiteral("Ages for Client and Spouse")},
          cfg ? static_cast<int>(cfg->ChartBottomAxis) : 0, [this, cfg](int v) {
              if (cfg)
                  cfg->ChartBottomAxis = static_cast<TAllocChartBottomAxis>(v);
              ConfigChanged();
          });
    group(QStringLiteral("Chart Display Values"), {QStringLiteral("Annual"), QStringLiteral("Average Monthly")},
          cfg ? static_cast<int>(cfg->ChartDisplayValues) : 0, [this, cfg](int v) {
              if (cfg)
                  cfg->ChartDisplayValues = static_cast<TAllocChartDisplayValues>(v);
              ConfigChanged();
          });
    auto* layoutRow = new QFormLayout;
    FEditorsDisplay = new QComboBox(w);
    FEditorsDisplay->setObjectName(QStringLiteral("icbAccumDistEditorsDisplayOption"));
    FEditorsDisplay->addItem(QStringLiteral("Tabs"), 0);
    FEditorsDisplay->addItem(QStringLiteral("Vertical"), 1);
    FEditorsDisplay->setCurrentIndex(cfg && cfg->AccumDistLayoutOption == adedoVertical ? 1 : 0);
    // The label's buddy would take the "&" for a shortcut mark.
    layoutRow->addRow(QStringLiteral("Accumulation && Distribution Editors Display"), FEditorsDisplay);
    l->addLayout(layoutRow);
    connect(FEditorsDisplay, &QComboBox::currentIndexChanged, this, [this, cfg](int aIndex) {
        if (cfg)
            cfg->AccumDistLayoutOption = aIndex == 1 ? adedoVertical : adedoTabs;
        ConfigChanged();
    });
    connect(names, &QCheckBox::toggled, this, [this, cfg](bool aOn) {
        if (cfg)
            cfg->AllocationCustomNames = aOn;
        ConfigChanged();
    });
    if (TZARQBaseForm::DebugMode()) {
        auto* pennies = new QCheckBox(QStringLiteral("Show Pennies"), w);
        pennies->setChecked(cfg && cfg->ShowPenniesInCalcs());
        connect(pennies, &QCheckBox::toggled, this, [this, cfg](bool aOn) {
            if (cfg)
                cfg->SetShowPenniesInCalcs(aOn);
            ScheduleRecalc();
        });
        l->addWidget(pennies);
    } else if (cfg) {
        cfg->SetShowPenniesInCalcs(false);
    }
    l->addStretch(1);
    return w;
}

void TfrmRetireIncomeAllocs::ConfigChanged()
{
    if (FLoading > 0)
        return;
    FEditor->ConfigChanged();
    UpdateCalcs();
    FChart->LoadData();
}

bool TfrmRetireIncomeAllocs::PageActive() const
{
    if (OnGetIsPageActive)
        return OnGetIsPageActive();
    return FShown;
}

void TfrmRetireIncomeAllocs::Changed(bool aValue)
{
    if (aValue != FDataChanged) {
        FDataChanged = aValue;
        if (OnStatusChanged)
            OnStatusChanged();
    }
    if (OnDataChanged)
        OnDataChanged();
    ScheduleRecalc();
}

void TfrmRetireIncomeAllocs::ScheduleRecalc()
{
    FCalcTimer->stop();
    FEditors.ClearCalcs();
    if (PageActive())
        FCalcTimer->start(RecalcDelayMs());
}

void TfrmRetireIncomeAllocs::InitializeData()
{
    TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
    if (allocs.Count() == 0)
        allocs.AddNew();
    FEditors.LoadData();
}

void TfrmRetireIncomeAllocs::LoadData()
{
    Trace::TraceMethod(QStringLiteral("LoadData"));
    ++FLoading;
    if (FdmData) {
        const TMemIniFile& ini = FdmData->RetireAllocActs();
        QStringList lines;
        ini.GetStrings(lines);
        if (!lines.isEmpty())
            FRetireCalcs.IncomeAllocActs().LoadFromINIFile(ini);
    }
    FEditors.LoadData();
    --FLoading;
    Changed(false);
    UpdateControls();
}

void TfrmRetireIncomeAllocs::SaveData()
{
    if (!FdmData)
        return;
    TMemIniFile& ini = FdmData->RetireAllocActs();
    ini.Clear();
    FRetireCalcs.IncomeAllocActs().SaveToINIFile(ini);
    if (FRetireCalcs.ActMgr().Transfers().GetHasTransfers())
        FFunding->SaveData();
    FDataChanged = false;
}

bool TfrmRetireIncomeAllocs::DataOkay()
{
    TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
    for (int i = 0; i < allocs.Count(); ++i)
        if (allocs.Bucket(i)->Accum().SurrenderFee().GetHasError())
            return false;
    return true;
}

void TfrmRetireIncomeAllocs::UpdateControls()
{
    FFunding->UpdateControls();
    FEditor->setVisible(FatShowEditors->isChecked());
    FEditor->UpdateControls();
}

void TfrmRetireIncomeAllocs::ActivateDisplay()
{
    FActivated = true;
    FRetireCalcs.IncomeAllocActs().Setup().SetEditorActive(true);
    FFunding->UpdateActList();
    ScheduleRecalc();
}

void TfrmRetireIncomeAllocs::DeactivateDisplay()
{
    FEditor->SetCalcMode(raacmNoRecalc);
    FRetireCalcs.IncomeAllocActs().Setup().SetEditorActive(false);
}

void TfrmRetireIncomeAllocs::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    FShown = true;
    ActivateDisplay();
}

void TfrmRetireIncomeAllocs::hideEvent(QHideEvent* aEvent)
{
    QWidget::hideEvent(aEvent);
    FShown = false;
    DeactivateDisplay();
}

void TfrmRetireIncomeAllocs::UpdateCalcs()
{
    Trace::TraceMethod(QStringLiteral("UpdateCalcs"));
    ++FRecalculations;
    RecalcBucketStrategy(FRetireCalcs, [this] { FEditors.UpdateCalcs(rcsPreAllocs); });
    FEditors.UpdateCalcs(rcsFullCalc);
    FEditors.UpdateControls();
    RefreshResultPage();
}

TframeRIABaseFrame* TfrmRetireIncomeAllocs::ResultPage(const QString& aPageName) const
{
    if (!FpgctrlPages)
        return nullptr;
    for (int i = 1; i < FpgctrlPages->count(); ++i)
        if (FpgctrlPages->tabText(i).compare(aPageName, Qt::CaseInsensitive) == 0)
            return FpgctrlPages->widget(i)->findChild<TframeRIABaseFrame*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void TfrmRetireIncomeAllocs::RefreshResultPage()
{
    if (!FpgctrlPages || FpgctrlPages->currentIndex() <= 0)
        return;
    QWidget* tab = FpgctrlPages->currentWidget();
    auto* page = tab->findChild<TframeRIABaseFrame*>(QString(), Qt::FindDirectChildrenOnly);
    if (!page) {
        TframeRIABaseFrameClass c = RIAFrameClasses().ByPageName(FpgctrlPages->tabText(FpgctrlPages->currentIndex()));
        if (!c)
            return;
        page = c->Create(tab, FRetireCalcs);
        tab->layout()->addWidget(page);
    }
    page->SetActiveAllocID(FEditor->ActiveAllocID());
    page->UpdateCalcs(rcsFullCalc);
}

void TfrmRetireIncomeAllocs::ChartAllocsChanged()
{
    Changed(true);
    TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
    TGUIChartAllocs& bands = FChart->Allocs();
    bool activeChanged = false;
    for (int i = 0; i < bands.Count() && i < allocs.Count(); ++i) {
        TRetireAllocAct* b = allocs.Bucket(i);
        if (bands.Items(i).NumYears() != b->Dist().NumYears()) {
            b->Dist().SetNumYears(bands.Items(i).NumYears());
            activeChanged = activeChanged || b->ActID() == FEditor->ActiveAllocID();
        }
    }
    if (FEditor->BucketCount() != allocs.Count())
        FEditor->LoadData();
    else if (activeChanged)
        FEditor->LoadDistYears();
}

void RegisterBucketStrategyWindow()
{
    RegisterBucketStrategyFactory([](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> IBucketStrategyHost* {
        return new TfrmRetireIncomeAllocs(aOwner, aCalcs, aData);
    });
}
