#include "gap/pension/DBCalcTSPSummary.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "gap/pension/DBCalcTSPSummaryDM.h"
#include "gap/pension/PensionIcons.h"
#include "gap/pension/TSPAnnuityOptions.h"
#include "gap/pension/TSPSummaryCharts.h"
#include "gap/reportdata/GAdmFedReports.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAllocations.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString NoBalanceText = QStringLiteral("The TSP Account does not have a current balances and therefore does not "
                                             "have a current asset allocation.");

struct TLoadingGuard
{
    int& Counter;
    explicit TLoadingGuard(int& aCounter) : Counter(aCounter) { ++Counter; }
    ~TLoadingGuard() { --Counter; }
};

TRetirePerson* PersonOf(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    if (aCS == csSpouse && !aCalcs.HasSpouse())
        return nullptr;
    return &aCalcs.Persons(aCS == csSpouse ? 1 : 0);
}

const TGapChartConfig& ChartColors()
{
    return Config().Get<TGapChartConfig>(QStringLiteral("PensionSeriesClrs"));
}

QColor FundContribColor(const TTSPActFundContrib& aLine)
{
    return ToQColor(ChartColors().GetTSPActColor(aLine.ActType, aLine.FundType, aLine.LifeCycleID));
}

int TextHeight(const QCustomPlot& aChart)
{
    return QFontMetrics(aChart.font()).boundingRect(QStringLiteral("T")).height();
}

// An account row: "Account:" with the pre-tax and the Roth choice.
QWidget* AccountRow(QWidget* aParent, QRadioButton*& aPreTax, QRadioButton*& aRoth)
{
    auto* row = new QWidget(aParent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Account:"), row));
    aPreTax = new QRadioButton(QStringLiteral("TSP Pre-Tax"), row);
    aPreTax->setChecked(true);
    aRoth = new QRadioButton(QStringLiteral("TSP Roth"), row);
    auto* group = new QButtonGroup(row);
    group->addButton(aPreTax);
    group->addButton(aRoth);
    l->addWidget(aPreTax);
    l->addWidget(aRoth);
    l->addStretch(1);
    return row;
}

QCustomPlot* PieChart(QWidget* aParent, const char* aName)
{
    auto* chart = new QCustomPlot(aParent);
    chart->setObjectName(QLatin1String(aName));
    TChartConfig::ConfigChart(*chart);
    chart->xAxis->setVisible(false);
    chart->yAxis->setVisible(false);
    chart->setMinimumHeight(220);
    return chart;
}

// The live pictures that show a pie of the contribution overview.
struct TLiveContrib
{
    const char* Name;
    TTSPActTaxType Type;
    TfrmTSPOverview::TPieMode Mode;
};
constexpr TLiveContrib LiveContribs[] = {
    {"imgLiveTSPContrib", tspattPreTax, TfrmTSPOverview::pmContrib},
    {"imgLiveTSPPreTaxContrib", tspattPreTax, TfrmTSPOverview::pmContrib},
    {"imgLiveTSPRothContrib", tspattRoth, TfrmTSPOverview::pmContrib},
    {"imgLiveTSPCurrBalance", tspattPreTax, TfrmTSPOverview::pmCurrentBalance},
    {"imgLiveTSPCurrPreTaxBalance", tspattPreTax, TfrmTSPOverview::pmCurrentBalance},
    {"imgLiveTSPCurrRothBalance", tspattRoth, TfrmTSPOverview::pmCurrentBalance},
    {"imgLiveTSPRetireBalance", tspattPreTax, TfrmTSPOverview::pmRetireBalance},
    {"imgLiveTSPRetirePreTaxBalance", tspattPreTax, TfrmTSPOverview::pmRetireBalance},
    {"imgLiveTSPRetireRothBalance", tspattRoth, TfrmTSPOverview::pmRetireBalance},
};
struct TLiveAlloc
{
    const char* Name;
    TTSPActTaxType Type;
};
constexpr TLiveAlloc LiveAllocs[] = {
    {"imgLiveTSPLifeCycleAlloc", tspattPreTax},
    {"imgLiveTSPLifeCycleAllocCurrent", tspattPreTax},
    {"imgLiveTSPLifeCyclePreTaxAllocCurrent", tspattPreTax},
    {"imgLiveTSPLifeCycleRothAllocCurrent", tspattRoth},
};

bool SameName(const QString& aName, const char* aOther)
{
    return aName.compare(QLatin1String(aOther), Qt::CaseInsensitive) == 0;
}

} // namespace

bool TfrmTSPOverview::ShowFor(TClientSpouse aCS, const TRetireCalcs& aCalcs)
{
    TRetirePerson* p = PersonOf(aCS, aCalcs);
    return p && TdmTSPData::FederalAccountOf(*p);
}

TDBCalcFrameClass TfrmTSPOverview::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("TSP Account Summary");
        c.Descrip = QStringLiteral("Provides an overview of the TSP investment allocation today potentially at retirement.");
        c.PageOrder = 700;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("TSP_SUMMARY");
        c.ReportPageName = QStringLiteral("Gap_TSPOverview");
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs& aCalcs) {
            return ShowFor(aCS, aCalcs);
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmTSPOverview(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmTSPOverview::TfrmTSPOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                 TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    TLoadingGuard loading(FLoading);
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("tabsTSPOverview"));
    layout->addWidget(FTabs);

    // "Contribution Overview": the fund grid over the account row and the three pies.
    FSplitter = new QSplitter(Qt::Vertical, FTabs);
    FSplitter->setObjectName(QStringLiteral("splTSPOverview"));
    FGrid = new QTableWidget(0, 11, FSplitter);
    FGrid->setObjectName(QStringLiteral("grdTSPOverview"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Name"), QString(),
                                      QStringLiteral("Employee\nPaycheck"), QStringLiteral("Employee\nYear"),
                                      QStringLiteral("Employer\nPaycheck"), QStringLiteral("Employer\nYear"),
                                      QStringLiteral("Total\nPaycheck"), QStringLiteral("Total\nYear"),
                                      QStringLiteral("Current"), QStringLiteral("Retirement (est)")});
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(false);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setSectionsMovable(false);
    auto* lower = new QWidget(FSplitter);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    FAccountRow = AccountRow(lower, FPreTax, FRoth);
    ll->addWidget(FAccountRow);
    FContribChart = PieChart(lower, "chrtContribs");
    static const char* const pieTitles[] = {"Contribution Allocation", "Current Balance", "Retire Balance"};
    for (int tag = 1; tag <= 3; ++tag) {
        auto* pie = new TTSPPieItem(FContribChart);
        pie->setObjectName(QStringLiteral("pieContrib%1").arg(tag));
        pie->Title = QLatin1String(pieTitles[tag - 1]);
        pie->Placement = [this, tag](const QRect& aViewport) {
            const bool all = FContribPies[0]->Active && FContribPies[1]->Active && FContribPies[2]->Active;
            const int th = TextHeight(*FContribChart);
            if (!all)
                return QRectF(aViewport).adjusted(0, FContribPies[std::size_t(tag - 1)]->ShowTitle ? th + 6 : 0, 0, 0);
            return TSPContribPieRect(tag, aViewport.width(), aViewport.height(), th).translated(aViewport.topLeft());
        };
        FContribPies[std::size_t(tag - 1)] = pie;
    }
    ll->addWidget(FContribChart, 1);
    FSplitter->addWidget(FGrid);
    FSplitter->addWidget(lower);
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 1);
    FContribTab = FTabs->addTab(FSplitter, QStringLiteral("Contribution Overview"));

    // "Life Cycle Fund Overview": a lifecycle fund's mix, quarter by quarter.
    auto* lifeCycle = new QWidget(FTabs);
    auto* lcl = new QVBoxLayout(lifeCycle);
    auto* fundRow = new QHBoxLayout;
    fundRow->addWidget(new QLabel(QStringLiteral("Life Cycle Fund"), lifeCycle));
    FHistoricFunds = new QComboBox(lifeCycle);
    FHistoricFunds->setObjectName(QStringLiteral("icbLifeCycleFundHistoricAlloc"));
    fundRow->addWidget(FHistoricFunds);
    fundRow->addStretch(1);
    lcl->addLayout(fundRow);
    FLifeCycleChart = new QCustomPlot(lifeCycle);
    FLifeCycleChart->setObjectName(QStringLiteral("chrTSPLifeCycleFunds"));
    TChartConfig::ConfigChart(*FLifeCycleChart);
    FLifeCycleChart->plotLayout()->insertRow(0);
    FLifeCycleTitle = new QCPTextElement(FLifeCycleChart, QStringLiteral("Asset Allocation of TSP Life Cycle Funds"));
    FLifeCycleChart->plotLayout()->addElement(0, 0, FLifeCycleTitle);
    FLifeCycleChart->xAxis->setLabel(QStringLiteral("Years away from target date"));
    FLifeCycleChart->yAxis->setLabel(QStringLiteral("Life Cycle Fund Allocations"));
    {
        QSharedPointer<QCPAxisTickerDateTime> dates(new QCPAxisTickerDateTime);
        dates->setDateTimeFormat(ReportDateFormat());
        dates->setDateTimeSpec(Qt::UTC);
        FLifeCycleChart->xAxis->setTicker(dates);
        QSharedPointer<QCPAxisTickerText> percents(new QCPAxisTickerText);
        for (int p = 0; p <= 100; p += 20)
            percents->addTick(p, QStringLiteral("%1% ").arg(p));
        FLifeCycleChart->yAxis->setTicker(percents);
    }
    if (FLifeCycleChart->axisRect()->insetLayout()->take(FLifeCycleChart->legend)) {
        FLifeCycleChart->plotLayout()->addElement(2, 0, FLifeCycleChart->legend);
        FLifeCycleChart->plotLayout()->setRowStretchFactor(2, 0.001);
        FLifeCycleChart->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    }
    FLifeCycleChart->setInteractions({});
    lcl->addWidget(FLifeCycleChart, 1);
    FLifeCycleTab = FTabs->addTab(lifeCycle, QStringLiteral("Life Cycle Fund Overview"));

    // "Account Allocation": today's allocation against a lifecycle fund's.
    auto* alloc = new QWidget(FTabs);
    auto* al = new QVBoxLayout(alloc);
    FAllocAccountRow = AccountRow(alloc, FAllocPreTax, FAllocRoth);
    FAllocPreTax->setObjectName(QStringLiteral("rbAllocPreTax"));
    FAllocRoth->setObjectName(QStringLiteral("rbAllocRoth"));
    al->addWidget(FAllocAccountRow);
    auto* viewRow = new QWidget(alloc);
    auto* vl = new QHBoxLayout(viewRow);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(new QLabel(QStringLiteral("View:"), viewRow));
    auto* views = new QButtonGroup(viewRow);
    const std::pair<TAllocView, const char*> viewTexts[] = {{avCurrent, "Current Allocation"},
                                                            {avLifeCycle, "Lifecycle Fund Allocation"},
                                                            {avBoth, "Current Allocation vs. Life Cycle Fund"}};
    for (const auto& [view, text] : viewTexts) {
        auto* b = new QRadioButton(QLatin1String(text), viewRow);
        views->addButton(b);
        vl->addWidget(b);
        FViewButtons[std::size_t(view)] = b;
    }
    FViewButtons[avCurrent]->setChecked(true);
    vl->addStretch(1);
    al->addWidget(viewRow);
    FViewFundRow = new QWidget(alloc);
    auto* fl = new QHBoxLayout(FViewFundRow);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("Life Cycle Fund:"), FViewFundRow));
    FViewFunds = new QComboBox(FViewFundRow);
    FViewFunds->setObjectName(QStringLiteral("icbViewLifeCycleFunds"));
    fl->addWidget(FViewFunds);
    fl->addStretch(1);
    al->addWidget(FViewFundRow);
    FAllocChart = PieChart(alloc, "chrtTSPAllocation");
    if (FAllocChart->axisRect()->insetLayout()->take(FAllocChart->legend)) {
        FAllocChart->plotLayout()->addElement(1, 0, FAllocChart->legend);
        FAllocChart->plotLayout()->setRowStretchFactor(1, 0.001);
        FAllocChart->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    }
    const auto legendTop = [this](const QRect& aViewport) {
        return FAllocChart->legend->visible() ? FAllocChart->legend->outerRect().top() - aViewport.top()
                                              : aViewport.height();
    };
    FLifeCyclePie = new TTSPPieItem(FAllocChart);
    FLifeCyclePie->Title = QStringLiteral("Life Cycle Fund Allocation");
    FCurrentPie = new TTSPPieItem(FAllocChart);
    FCurrentPie->Title = QStringLiteral("Current Allocation");
    for (TTSPPieItem* pie : {FCurrentPie, FLifeCyclePie}) {
        const bool current = pie == FCurrentPie;
        pie->Placement = [this, current, legendTop](const QRect& aViewport) {
            const int th = TextHeight(*FAllocChart);
            const int bottom = legendTop(aViewport);
            if (!(FCurrentPie->Active && FLifeCyclePie->Active)) {
                const int title = (current ? FCurrentPie : FLifeCyclePie)->ShowTitle ? th + 6 : 0;
                return QRectF(aViewport.left(), aViewport.top() + title, aViewport.width(), std::max(0, bottom - title));
            }
            return TSPAllocPieRect(current, aViewport.width(), aViewport.height(), th, bottom)
                .translated(aViewport.topLeft());
        };
    }
    FNoBalance = new QCPItemText(FAllocChart);
    FNoBalance->setClipToAxisRect(false);
    FNoBalance->position->setType(QCPItemPosition::ptAbsolute);
    FNoBalance->setText(NoBalanceText);
    FNoBalance->setTextAlignment(Qt::AlignCenter);
    FNoBalance->setPositionAlignment(Qt::AlignCenter);
    FNoBalance->setBrush(QColor(0xC0, 0xC0, 0xC0));
    FNoBalance->setPen(QPen(QColor(0x80, 0x80, 0x80)));
    FNoBalance->setPadding(QMargins(8, 6, 8, 6));
    FNoBalance->setVisible(false);
    // The note stays centred on the current allocation's place as the chart resizes.
    connect(FAllocChart, &QCustomPlot::beforeReplot, this, [this] {
        if (!FNoBalance->visible())
            return;
        const QRect viewport = FAllocChart->viewport();
        const QRectF r = FCurrentPie->Placement(viewport);
        FNoBalance->position->setCoords(r.center());
        // Long text wraps to the pie's width.
        const int width = static_cast<int>(std::max(120.0, r.width() - 24));
        FNoBalance->setText(WrapTextToWidth(QFontMetrics(FNoBalance->font()), NoBalanceText, QStringLiteral("\n"),
                                            width, {QLatin1Char(' ')}));
    });
    al->addWidget(FAllocChart, 1);
    FAllocTab = FTabs->addTab(alloc, QStringLiteral("Account Allocation"));

    // The lifecycle funds that can be chosen: active, neither custom nor mixed.
    TBaseTSPLifeCycleFunds& funds = TSPLifeCycleFunds();
    for (int i = 0; i < funds.Count(); ++i) {
        const TBaseTSPLifeCycleFund& f = funds.Items(i);
        if (f.IsCustom() || f.IsMixed() || !f.IsActive())
            continue;
        FLifecycleFunds << QStringLiteral("imgTSPLifeCycleAlloc%1").arg(f.ID());
        FLifecycleFundIDs << f.ID();
        FViewFunds->addItem(f.Name(), f.ID());
        FHistoricFunds->addItem(f.Name(), f.ID());
    }
    FViewFunds->setCurrentIndex(FViewFunds->count() > 0 ? 0 : -1);
    FHistoricFunds->setCurrentIndex(FHistoricFunds->count() > 0 ? 0 : -1);

    auto* scroll = new QScrollArea(FTabs);
    scroll->setWidgetResizable(true);
    FAnnuityFrame = new TframeTSPAnnuityOptions(scroll, tadmEdit, aPenData, aCalcs);
    scroll->setWidget(FAnnuityFrame);
    FAnnuityTab = FTabs->addTab(scroll, QStringLiteral("Annuity Options"));
    FTabs->setCurrentIndex(0);

    // After a live picture the screen charts are built again once printing pauses.
    FRefreshTimer = new QTimer(this);
    FRefreshTimer->setObjectName(QStringLiteral("tmrRequestInvalidate"));
    FRefreshTimer->setInterval(100);
    FRefreshTimer->setSingleShot(true);
    connect(FRefreshTimer, &QTimer::timeout, this, [this] {
        QMetaObject::invokeMethod(this, [this] { RefreshCharts(); }, Qt::QueuedConnection);
    });

    connect(FTabs, &QTabWidget::currentChanged, this, [this](int aIndex) {
        // The stored choices come back each time the tab is chosen.
        if (FLoading == 0 && aIndex == FAnnuityTab && !FAnnuityFrame->DataChanged()) {
            FAnnuityFrame->LoadData();
            FAnnuityFrame->UpdateDisplay();
        }
    });
    for (QRadioButton* b : {FPreTax, FRoth})
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && FLoading == 0)
                ShowContributions(WorkingWith(), ContribType(), false, pmAll);
        });
    for (QRadioButton* b : {FAllocPreTax, FAllocRoth})
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                ShowPageAllocation(true);
        });
    for (QRadioButton* b : FViewButtons)
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && FLoading == 0)
                ShowPageAllocation(true);
        });
    connect(FViewFunds, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            ShowPageAllocation(true);
    });
    connect(FHistoricFunds, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            ShowLifeCycleFundChart();
    });
}

TfrmTSPOverview::~TfrmTSPOverview() = default;

void TfrmTSPOverview::SetWorkingWith(TClientSpouse aValue)
{
    TfrmDBCalcBaseFrame::SetWorkingWith(aValue);
    FAnnuityFrame->SetClientSpouse(aValue);
}

bool TfrmTSPOverview::GetAllowCS() const
{
    return ShowFor(csClient, RetireCalcs()) && ShowFor(csSpouse, RetireCalcs());
}

bool TfrmTSPOverview::GetDataChanged() const { return FAnnuityFrame->DataChanged(); }

void TfrmTSPOverview::LoadData()
{
    TfrmDBCalcBaseFrame::LoadData();
    FAnnuityFrame->LoadData();
}

void TfrmTSPOverview::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    FAnnuityFrame->SaveData();
}

TTSPActTaxType TfrmTSPOverview::ContribType() const
{
    return FRoth->isChecked() ? tspattRoth : tspattPreTax;
}

TTSPActTaxType TfrmTSPOverview::AllocType() const
{
    return FAllocRoth->isChecked() ? tspattRoth : tspattPreTax;
}

TfrmTSPOverview::TAllocView TfrmTSPOverview::ChosenView() const
{
    for (TAllocView v : {avBoth, avCurrent, avLifeCycle})
        if (FViewButtons[std::size_t(v)]->isChecked())
            return v;
    return avCurrent;
}

int TfrmTSPOverview::ChosenViewFund() const
{
    return FViewFunds->currentIndex() >= 0 ? FViewFunds->currentData().toInt() : -1;
}

void TfrmTSPOverview::ShowPageAllocation(bool aLegend)
{
    ShowAllocation(WorkingWith(), AllocType(), aLegend, ChosenViewFund(), ChosenView());
}

void TfrmTSPOverview::ShowContributions(TClientSpouse aCS, TTSPActTaxType aType, bool aFillGrid, TPieMode aMode)
{
    for (TTSPPieItem* pie : FContribPies)
        pie->Slices.clear();
    if (aFillGrid)
        FGrid->setRowCount(0);
    TRetirePerson* person = PersonOf(aCS, RetireCalcs());
    TFederalAccount* fed = person ? TdmTSPData::FederalAccountOf(*person) : nullptr;
    TTSPBaseAccount* roth = person ? TdmTSPData::TSPAccountOf(*person, tspattRoth) : nullptr;
    FAccountRow->setVisible(roth != nullptr);
    if (!fed || !fed->TSPAct()) {
        FContribChart->replot();
        return;
    }
    // The Roth account's funds first, each with the pre-tax account's fund list.
    TTSPActFundContribs lines;
    if (roth)
        roth->ContribAlloc().GetContribInfo(fed->TSPAct()->Fund(), lines);
    fed->TSPAct()->ContribAlloc().GetContribInfo(fed->TSPAct()->Fund(), lines);

    if (aFillGrid) {
        const auto money = [](Currency aValue) {
            auto* item = new QTableWidgetItem(WholeMoney(aValue));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        std::array<Currency, 8> totals{};
        for (int i = 0; i < lines.Count(); ++i) {
            const TTSPActFundContrib& l = lines.Items(i);
            TTSPBaseAccount* act = l.TaxType == tspattRoth && roth ? roth : fed->TSPAct();
            const int row = FGrid->rowCount();
            FGrid->insertRow(row);
            FGrid->setItem(row, 0, new QTableWidgetItem(act->ActName(false)));
            FGrid->setItem(row, 1, new QTableWidgetItem(l.Name()));
            auto* swatch = new QTableWidgetItem;
            swatch->setBackground(FundContribColor(l));
            FGrid->setItem(row, 2, swatch);
            const Currency values[8] = {l.EEPayContrib, l.EEYearContrib, l.ERPayContrib, l.ERYearContrib,
                                        l.TtlPayContrib(), l.TtlYearContrib(), l.CurrentBalance, l.RetireBalance};
            for (int c = 0; c < 8; ++c) {
                FGrid->setItem(row, c + 3, money(values[c]));
                totals[std::size_t(c)] = totals[std::size_t(c)] + values[c];
            }
        }
        if (FGrid->rowCount() > 0) {
            const int row = FGrid->rowCount();
            FGrid->insertRow(row);
            FGrid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Total")));
            for (int c = 0; c < 8; ++c) {
                QTableWidgetItem* item = money(totals[std::size_t(c)]);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                FGrid->setItem(row, c + 3, item);
            }
        }
        // The grid as tall as its rows, the pies below take the rest.
        int rowsHeight = FGrid->horizontalHeader()->sizeHint().height() + 2 * FGrid->frameWidth() + 4;
        for (int r = 0; r < FGrid->rowCount(); ++r)
            rowsHeight += FGrid->rowHeight(r);
        const int total = FSplitter->height() > 0 ? FSplitter->height() : 600;
        const int gridHeight = std::clamp(rowsHeight, 80, total * 2 / 5);
        FSplitter->setSizes({gridHeight, std::max(220, total - gridHeight)});
    }

    FContribPies[0]->Active = aMode == pmAll || aMode == pmContrib;
    FContribPies[1]->Active = aMode == pmAll || aMode == pmCurrentBalance;
    FContribPies[2]->Active = aMode == pmAll || aMode == pmRetireBalance;
    for (int i = 0; i < lines.Count(); ++i) {
        const TTSPActFundContrib& l = lines.Items(i);
        if (l.TaxType != aType)
            continue;
        const QColor color = FundContribColor(l);
        FContribPies[0]->Slices.push_back({l.Name(), color, l.TtlPayContrib().ToDouble()});
        FContribPies[1]->Slices.push_back({l.Name(), color, l.CurrentBalance.ToDouble()});
        FContribPies[2]->Slices.push_back({l.Name(), color, l.RetireBalance.ToDouble()});
    }
    FContribChart->replot();
}

void TfrmTSPOverview::ShowAllocation(TClientSpouse aCS, TTSPActTaxType aType, bool aLegend, int aLifeCycleID,
                                     TAllocView aView)
{
    FAllocChart->clearPlottables();
    FAllocChart->legend->setVisible(aLegend);
    TRetirePerson* person = PersonOf(aCS, RetireCalcs());
    TFederalAccount* fed = person ? TdmTSPData::FederalAccountOf(*person) : nullptr;
    TTSPBaseAccount* roth = person ? TdmTSPData::TSPAccountOf(*person, tspattRoth) : nullptr;
    FAllocAccountRow->setVisible(roth != nullptr);
    FViewFundRow->setVisible(aView == avBoth || aView == avLifeCycle);
    FCurrentPie->Active = aView == avBoth || aView == avCurrent;
    FLifeCyclePie->Active = aView == avBoth || aView == avLifeCycle;
    FCurrentPie->ShowTitle = FShowLifeCycleTitles;
    FLifeCyclePie->ShowTitle = FShowLifeCycleTitles;
    FCurrentPie->Slices.clear();
    FLifeCyclePie->Slices.clear();
    FLifeCyclePie->Title = QStringLiteral("Life Cycle Fund Allocation");
    FNoBalance->setVisible(false);
    std::array<bool, 5> shown{};
    if (RetireCalcs().Settings().TSPUseDetailMode && fed && fed->TSPAct()) {
        TTSPBaseAccount* act = aType == tspattRoth && roth ? roth : static_cast<TTSPBaseAccount*>(fed->TSPAct());
        const TGapChartConfig& colors = ChartColors();
        const auto addSlices = [&](const TTSPFundAllocs& aList, TTSPPieItem& aPie) {
            for (TGFCSIFundType fund : {tspG, tspF, tspC, tspS, tspI}) {
                const Currency amount = aList.GetBalanceByFundType(fund);
                if (amount <= Currency())
                    continue;
                aPie.Slices.push_back({TSPFundLetter(fund) + QStringLiteral(" fund"),
                                       ToQColor(colors.GetTSPFundColor(fund)), amount.ToDouble()});
                shown[std::size_t(fund)] = true;
            }
        };
        TTSPFundAllocs current;
        act->CurrentAlloc().GetClientAlloc(fed->TSPAct()->Fund(), current);
        if (current.Count() == 0 && FCurrentPie->Active)
            FNoBalance->setVisible(true);
        else if (FCurrentPie->Active)
            addSlices(current, *FCurrentPie);
        if (FLifeCyclePie->Active) {
            TTSPFundAllocs lifeCycle;
            act->CurrentAlloc().GetLifeCycleAlloc(aLifeCycleID, lifeCycle);
            addSlices(lifeCycle, *FLifeCyclePie);
            const int i = FViewFunds->findData(aLifeCycleID);
            if (lifeCycle.Count() > 0 && i >= 0)
                FLifeCyclePie->Title = FViewFunds->itemText(i);
        }
    }
    // The legend names the funds the pies show, each with a box in its colour.
    const TGapChartConfig& colors = ChartColors();
    for (TGFCSIFundType fund : {tspG, tspF, tspC, tspS, tspI}) {
        if (!shown[std::size_t(fund)])
            continue;
        auto* entry = new QCPBars(FAllocChart->xAxis, FAllocChart->yAxis);
        entry->setName(TSPFundLetter(fund) + QStringLiteral(" fund"));
        entry->setBrush(ToQColor(colors.GetTSPFundColor(fund)));
        entry->setPen(QPen(ToQColor(colors.GetTSPFundColor(fund))));
    }
    FAllocChart->legend->setVisible(aLegend && FAllocChart->plottableCount() > 0);
    FAllocChart->replot();
}

void TfrmTSPOverview::ShowLifeCycleFundChart()
{
    const int id = FHistoricFunds->currentIndex() >= 0 ? FHistoricFunds->currentData().toInt() : -1;
    TSPLifeCycleChart(*FLifeCycleChart, *FLifeCycleTitle, TSPLifeCycleFunds().ByID(id));
}

void TfrmTSPOverview::UpdateDisplay(TPensionActionState aState)
{
    if (FLoading > 0 || !ShowFor(WorkingWith(), RetireCalcs()))
        return;
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    TLoadingGuard loading(FLoading);
    FShowLifeCycleTitles = true;
    RetireCalcs().RetireValues().Calculate();
    // Outside the TSP detail mode only the annuity tab shows.
    const bool detail = RetireCalcs().Settings().TSPUseDetailMode;
    for (int tab : {FContribTab, FLifeCycleTab, FAllocTab})
        FTabs->setTabVisible(tab, detail);
    if (!detail) {
        FTabs->setCurrentIndex(FAnnuityTab);
    } else {
        ShowContributions(WorkingWith(), ContribType(), true, pmAll);
        ShowLifeCycleFundChart();
        ShowPageAllocation(true);
    }
    TRetirePerson* person = PersonOf(WorkingWith(), RetireCalcs());
    TTSPBaseAccount* roth = person ? TdmTSPData::TSPAccountOf(*person, tspattRoth) : nullptr;
    TTSPBaseAccount* preTax = person ? TdmTSPData::TSPAccountOf(*person, tspattPreTax) : nullptr;
    FAnnuityFrame->AllowRoth = roth && roth->RetireBalance() > Currency();
    FAnnuityFrame->AllowPreTax = preTax && preTax->RetireBalance() > Currency();
    if (FAnnuityFrame->AllowRoth && !FAnnuityFrame->AllowPreTax)
        FAnnuityFrame->SetActType(tspattRoth);
    FAnnuityFrame->UpdateDisplay();
    SetDirty(false);
}

void TfrmTSPOverview::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    for (QCustomPlot* chart : {FContribChart, FLifeCycleChart, FAllocChart})
        TChartConfig::ConfigureChartColors(cctDisplay, *chart);
    QMetaObject::invokeMethod(this, [this] { RefreshCharts(); }, Qt::QueuedConnection);
}

void TfrmTSPOverview::RefreshCharts()
{
    // Each chart item is hidden and shown again, so it is built anew.
    for (QCustomPlot* chart : {FContribChart, FLifeCycleChart, FAllocChart}) {
        const bool visible = chart->isVisible();
        chart->setVisible(false);
        chart->setVisible(visible || chart->parentWidget()->isVisible());
        chart->replot();
    }
}

void TfrmTSPOverview::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FAnnuityFrame->TSPData().AddPipelines(aPipelines);
}

void TfrmTSPOverview::PreparePrintData() { FAnnuityFrame->BeforePrint(); }

bool TfrmTSPOverview::ReportEnabled(const QStringList&) { return RetireCalcs().Settings().TSPUseDetailMode; }

bool TfrmTSPOverview::DrawLive(TZARQReportGraphic& aGraphic, QCustomPlot& aChart)
{
    const QSize size = aGraphic.Rect.size().isEmpty() ? QSize(600, 400) : aGraphic.Rect.size();
    TChartConfig::ConfigureChartColors(cctPrinting, aChart);
    DrawChartToPicture(aChart, size, aGraphic.Metafile);
    aGraphic.Bitmap = DrawChartToImage(aChart, size);
    TChartConfig::ConfigureChartColors(cctDisplay, aChart);
    FRefreshTimer->start();
    return true;
}

bool TfrmTSPOverview::GetLiveReportGraphic(TZARQReportGraphic& aGraphic)
{
    auto* reports = dynamic_cast<TdmGapFedReports*>(FedReports);
    if (!reports || !reports->PersonIsFocused())
        return false;
    const QString& name = aGraphic.ChartName();
    const TClientSpouse cs = reports->FocusedPerson();
    // The pictures are drawn for the reports' person and put the page's back after.
    struct TBack
    {
        TfrmTSPOverview& Page;
        ~TBack()
        {
            Page.FShowLifeCycleTitles = true;
            for (TTSPPieItem* pie : Page.FContribPies)
                pie->ShowTitle = true;
            if (!Page.ShowFor(Page.WorkingWith(), Page.RetireCalcs()))
                return;
            TLoadingGuard loading(Page.FLoading);
            Page.ShowContributions(Page.WorkingWith(), Page.ContribType(), false, pmAll);
            Page.ShowPageAllocation(true);
            Page.ShowLifeCycleFundChart();
        }
    };
    for (const TLiveContrib& c : LiveContribs)
        if (SameName(name, c.Name)) {
            TBack back{*this};
            // The report names the pie itself: no title in the picture.
            for (TTSPPieItem* pie : FContribPies)
                pie->ShowTitle = false;
            ShowContributions(cs, c.Type, false, c.Mode);
            return DrawLive(aGraphic, *FContribChart);
        }
    for (const TLiveAlloc& a : LiveAllocs)
        if (SameName(name, a.Name)) {
            TBack back{*this};
            FShowLifeCycleTitles = false;
            ShowAllocation(cs, a.Type, false, -1, avCurrent);
            return DrawLive(aGraphic, *FAllocChart);
        }
    for (int i = 0; i < FLifecycleFunds.size(); ++i)
        if (name.compare(FLifecycleFunds[i], Qt::CaseInsensitive) == 0) {
            TBack back{*this};
            FShowLifeCycleTitles = false;
            ShowAllocation(cs, AllocType(), false, FLifecycleFundIDs[i], avLifeCycle);
            return DrawLive(aGraphic, *FAllocChart);
        }
    // Any other TSP picture is the lifecycle fund chart, drawn edge to edge.
    if (!name.startsWith(QLatin1String("imgLiveTSP"), Qt::CaseInsensitive))
        return false;
    TBack back{*this};
    ShowLifeCycleFundChart();
    // Edge to edge: no outer margin left or right while it is drawn.
    const QMargins margins = FLifeCycleChart->plotLayout()->margins();
    FLifeCycleChart->plotLayout()->setMargins(QMargins(0, margins.top(), 0, margins.bottom()));
    const bool drawn = DrawLive(aGraphic, *FLifeCycleChart);
    FLifeCycleChart->plotLayout()->setMargins(margins);
    return drawn;
}

void RegisterTSPSummaryPage()
{
    RegisterPensionIcons();
    if (DBCalcFormClasses().IndexByClass(TfrmTSPOverview::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmTSPOverview::ClassInfo());
}
