#include "gap/projection/DBCalcRetireYears.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/DateTime.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/MemIniFile.h"
#include "gap/projection/AccountValuesAtRetirement.h"
#include "gap/projection/AverageValues.h"
#include "gap/projection/DBCalcDebugTaxBrackets.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/projection/SSDetails.h"
#include "gap/projection/GapChartItems.h"
#include "gap/projection/GapPageIcons.h"
#include "gap/projection/GapPagePictures.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/RetireActDistPriority.h"
#include "gap/projection/RetireBudget.h"
#include "model/accountbase/RetireActMgr.h"
#include "platform/trace/TraceLogger.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/Skins.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

namespace {

const QString RYSection = QStringLiteral("TfrmDBCalcRetirementYears");

QColor RYColor(TColor aColor, int aTransparency = 0)
{
    QColor c = ToQColor(aColor);
    c.setAlpha(255 * (100 - std::clamp(aTransparency, 0, 100)) / 100);
    return c;
}

// Titles above, the legend at its side: the plot layout is rebuilt around
// the axis rect and the legend each time.
void RYLayoutChart(QCustomPlot& aChart, const QString& aTitle, const QString& aSubTitle, TRetireChartLegendPos aLegend,
                   bool aShowLegend)
{
    QCPAxisRect* rect = aChart.axisRect();
    QCPLegend* legend = aChart.legend;
    if (rect->layout())
        rect->layout()->take(rect);
    if (legend->layout())
        legend->layout()->take(legend);
    QCPLayoutGrid* grid = aChart.plotLayout();
    grid->clear();
    int row = 0;
    if (!aTitle.isEmpty()) {
        QFont f = aChart.font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        grid->addElement(row++, 0, new QCPTextElement(&aChart, aTitle, f));
    }
    if (!aSubTitle.isEmpty())
        grid->addElement(row++, 0, new QCPTextElement(&aChart, aSubTitle, aChart.font()));
    legend->setVisible(aShowLegend);
    const bool horizontal = aLegend == rclpTop || aLegend == rclpBottom;
    legend->setFillOrder(horizontal ? QCPLayoutGrid::foColumnsFirst : QCPLayoutGrid::foRowsFirst);
    legend->setWrap(horizontal ? 5 : 0);
    FitChartLegendColumns(aChart, 5);
    if (aShowLegend && aLegend == rclpTop) {
        grid->addElement(row, 0, legend);
        grid->setRowStretchFactor(row++, 0.001);
    }
    if (aShowLegend && !horizontal) {
        auto* mid = new QCPLayoutGrid;
        grid->addElement(row++, 0, mid);
        mid->addElement(0, aLegend == rclpLeft ? 1 : 0, rect);
        mid->addElement(0, aLegend == rclpLeft ? 0 : 1, legend);
        mid->setColumnStretchFactor(aLegend == rclpLeft ? 0 : 1, 0.001);
    } else {
        grid->addElement(row++, 0, rect);
    }
    if (aShowLegend && aLegend == rclpBottom) {
        grid->addElement(row, 0, legend);
        grid->setRowStretchFactor(row++, 0.001);
    }
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->element(r, 0) && qobject_cast<QCPTextElement*>(grid->element(r, 0)))
            grid->setRowStretchFactor(r, 0.001);
}

// The bear of the market-hit marker, light or dark.
QPixmap RYBearPixmap(bool aWhite)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = aWhite ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x20, 0x20, 0x20);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QRectF(8, 4, 10, 10));
    p.drawEllipse(QRectF(30, 4, 10, 10));
    p.drawEllipse(QRectF(8, 8, 32, 30));
    p.setBrush(aWhite ? QColor(0x60, 0x60, 0x60) : QColor(0xD0, 0xD0, 0xD0));
    p.drawEllipse(QRectF(16, 18, 5, 5));
    p.drawEllipse(QRectF(27, 18, 5, 5));
    p.drawEllipse(QRectF(19, 26, 10, 7));
    // A falling line: the hit.
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3));
    p.drawPolyline(QPolygonF({QPointF(4, 38), QPointF(18, 42), QPointF(28, 38), QPointF(44, 46)}));
    return pm;
}

} // namespace

TDBCalcFrameClass TfrmDBCalcRetirementYears::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Retirement Years");
        c.Descrip = QStringLiteral(
            "Illustrates in both a chart and a grid the income needs and the sources for each year of retirement.");
        c.PageOrder = 10;
        c.ImageBase = QStringLiteral("RETIRE_YEARS");
        c.ReportPageName = CalcReportPageName();
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcRetirementYears(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcRetirementYears::TfrmDBCalcRetirementYears(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                     TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    ++FLoading;
    FpngBearBlack = RYBearPixmap(false);
    FpngBearWhite = RYBearPixmap(true);

    QWidget* distPanel = CreateDockPanel(QStringLiteral("dpnlActDist"), QStringLiteral("Distribution Priority"));
    QWidget* displayPanel = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    QWidget* configPanel = CreateDockPanel(QStringLiteral("dpnlChartConfig"), QStringLiteral("Chart Configuration"));
    FDistEditor = new TframeActDistPriorityEditor(distPanel, aCalcs, aAdvanced);
    auto* dl = new QVBoxLayout(distPanel);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(FDistEditor);
    FDistEditor->OnOrderChanged = [this](TframeActDistPriorityEditor*) { RetireActDistOrderChanged(); };
    BuildDisplayOptions(displayPanel);
    BuildChartConfig(configPanel);
    for (int i = 0; i < SidePanels()->PanelCount(); ++i)
        SidePanels()->SetPanelAutoHide(SidePanels()->Panel(i), true);

    QWidget* client = SidePanels()->Client();
    auto* cl = new QVBoxLayout(client);
    cl->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(client);
    FTabs->setObjectName(QStringLiteral("lgTabs"));
    auto* chartTab = new QWidget;
    chartTab->setObjectName(QStringLiteral("lgChartGroup"));
    FGridTab = new QWidget;
    FGridTab->setObjectName(QStringLiteral("lgGridGroup"));
    new QVBoxLayout(FGridTab);
    FGridTab->layout()->setContentsMargins(0, 0, 0, 0);
    FTabs->addTab(chartTab, QStringLiteral("Chart"));
    FTabs->addTab(FGridTab, QStringLiteral("Grid"));
    cl->addWidget(FTabs);
    BuildChartTab(chartTab);
    connect(FTabs, &QTabWidget::currentChanged, this, [this] { UpdateGridTab(); });

    for (const char* name : {"lcbIncludeExcessIncome", "lcbShowShortfallYearsInRed", "lcbView3D", "chkUseAreaSeries",
                             "lcbIncludeIncomeNeedLine", "lcbHighlightActDistChanges",
                             "lcbSingleYearChartIncludeTotalIncome"})
        if (QCheckBox* b = CheckBox(QLatin1String(name)))
            ControlArray().push_back(b);

    TMemIniFile& ini = SettingsIni();
    int legend = ini.ReadInteger(RYSection, QStringLiteral("RetireYearsLegendPos"), 0);
    int vert = ini.ReadInteger(RYSection, QStringLiteral("RetireYearsVertAxis"), 0);
    int horz = ini.ReadInteger(RYSection, QStringLiteral("RetireYearsHorzAxis"), ribatAges);
    FChartLegendPos = static_cast<TRetireChartLegendPos>(legend >= 0 && legend <= 3 ? legend : 0);
    FChartVertAxis = static_cast<TRetireChartVertAxis>(vert >= 0 && vert <= 2 ? vert : 0);
    // A value no axis has reads as the missing key does: ages.
    FChartHorzAxis = static_cast<TRetireIncomesBottomAxisType>(horz >= 0 && horz <= 3 ? horz : ribatAges);
    for (QCustomPlot* c : {FChart1, FChart2}) {
        TChartConfig::ConfigChart(*c);
        TChartConfig::ConfigureChartColors(cctDisplay, *c);
    }
    UpdateOptionControls();
    --FLoading;
}

TfrmDBCalcRetirementYears::~TfrmDBCalcRetirementYears()
{
    TMemIniFile& ini = SettingsIni();
    ini.WriteInteger(RYSection, QStringLiteral("RetireYearsLegendPos"), FChartLegendPos);
    ini.WriteInteger(RYSection, QStringLiteral("RetireYearsVertAxis"), FChartVertAxis);
    ini.WriteInteger(RYSection, QStringLiteral("RetireYearsHorzAxis"), FChartHorzAxis);
}

TPensionConfig& TfrmDBCalcRetirementYears::PensionConfig() const
{
    return Config().Get<TPensionConfig>();
}

QRadioButton* TfrmDBCalcRetirementYears::AddRadio(QButtonGroup* aGroup, QLayout* aLayout, const QString& aName,
                                                  const QString& aCaption, int aID)
{
    auto* rb = new QRadioButton(aCaption);
    rb->setObjectName(aName);
    aGroup->addButton(rb, aID);
    aLayout->addWidget(rb);
    return rb;
}

QCheckBox* TfrmDBCalcRetirementYears::AddCheck(QLayout* aLayout, const QString& aName, const QString& aCaption)
{
    auto* b = new QCheckBox(aCaption);
    b->setObjectName(aName);
    aLayout->addWidget(b);
    connect(b, &QCheckBox::clicked, this, [this, b] { OptionChanged(b); });
    return b;
}

QCheckBox* TfrmDBCalcRetirementYears::CheckBox(const QString& aName) const
{
    return findChild<QCheckBox*>(aName);
}

QRadioButton* TfrmDBCalcRetirementYears::Radio(const QString& aName) const
{
    return findChild<QRadioButton*>(aName);
}

void TfrmDBCalcRetirementYears::BuildChartTab(QWidget* aTab)
{
    auto* layout = new QVBoxLayout(aTab);
    FExcessNote = new QLabel(QStringLiteral("<b>Note:</b> Income in Excess of the Need is not Displayed in the Chart"));
    FExcessNote->setObjectName(QStringLiteral("lgExcessIncomeNotShown"));
    layout->addWidget(FExcessNote);
    FSplitter = new QSplitter(Qt::Vertical);
    FSplitter->setObjectName(QStringLiteral("lsiCharts"));
    FChart1 = new QCustomPlot;
    FChart1->setObjectName(QStringLiteral("chrtChart1"));
    FChart2 = new QCustomPlot;
    FChart2->setObjectName(QStringLiteral("chrtChart2"));
    for (QCustomPlot* c : {FChart1, FChart2}) {
        c->setMinimumHeight(160);
        FSplitter->addWidget(c);
        connect(c, &QCustomPlot::mousePress, this, [this, c](QMouseEvent* e) { ChartClicked(*c, e); });
        connect(c, &QCustomPlot::mouseMove, this, [this, c](QMouseEvent* e) {
            if (FDraggingMarketHit && FMarketHitLine && FMarketHitChart == c) {
                const double x = c->xAxis->pixelToCoord(e->pos().x());
                FMarketHitLine->point1->setCoords(x, 0);
                FMarketHitLine->point2->setCoords(x, 1);
                if (FMarketHitPoint)
                    FMarketHitPoint->setVisible(false);
                c->replot();
            }
        });
        connect(c, &QCustomPlot::mouseRelease, this, [this, c](QMouseEvent* e) {
            if (FDraggingMarketHit) {
                FDraggingMarketHit = false;
                MarketHitDragged(c->xAxis->pixelToCoord(e->pos().x()));
            }
        });
    }
    layout->addWidget(FSplitter, 1);

    auto* bottom = new QHBoxLayout;
    FPieYearGroup = new QWidget;
    FPieYearGroup->setObjectName(QStringLiteral("lgPieYear"));
    auto* py = new QHBoxLayout(FPieYearGroup);
    py->setContentsMargins(0, 0, 0, 0);
    auto* yearLabel = new QLabel(QStringLiteral("<b>Calendar Year</b>"));
    py->addWidget(yearLabel);
    FtbrYear = new QSlider(Qt::Horizontal);
    FtbrYear->setObjectName(QStringLiteral("tbrYear"));
    py->addWidget(FtbrYear, 1);
    FbtnMultiYear = new QToolButton;
    FbtnMultiYear->setObjectName(QStringLiteral("btnMulltiYear"));
    FbtnMultiYear->setText(QStringLiteral("Multi-Year"));
    FbtnMultiYear->setAutoRaise(true);
    py->addWidget(FbtnMultiYear);
    bottom->addWidget(FPieYearGroup, 1);
    connect(FtbrYear, &QSlider::valueChanged, this, [this](int aPos) {
        if (FLoading == 0 && FPieYearGroup->isVisibleTo(this) && aPos != FYearIdx) {
            FYearIdx = aPos;
            UpdateIncomeSourceChart();
        }
    });
    connect(FbtnMultiYear, &QToolButton::clicked, this, [this] { SetYearIdx(-1); });

    FMarketHitGroup = new QWidget;
    FMarketHitGroup->setObjectName(QStringLiteral("lgMarketHit"));
    auto* mh = new QHBoxLayout(FMarketHitGroup);
    mh->setContentsMargins(0, 0, 0, 0);
    FchkShowMarketHit = new QCheckBox(QStringLiteral("Show Market Hit"));
    FchkShowMarketHit->setObjectName(QStringLiteral("lcbShowMarketHit"));
    mh->addWidget(FchkShowMarketHit);
    auto* percentLabel = new QLabel(QStringLiteral("Market Hit Percent"));
    percentLabel->setObjectName(QStringLiteral("lliMarketHitPercent"));
    mh->addWidget(percentLabel);
    FtbrMarketHit = new QSlider(Qt::Horizontal);
    FtbrMarketHit->setObjectName(QStringLiteral("tbrMarketHitValue"));
    FtbrMarketHit->setRange(0, 10);
    FtbrMarketHit->setPageStep(1);
    FtbrMarketHit->setTickPosition(QSlider::TicksBelow);
    FtbrMarketHit->setMinimumWidth(140);
    mh->addWidget(FtbrMarketHit);
    bottom->addWidget(FMarketHitGroup);
    layout->addLayout(bottom);
    connect(FchkShowMarketHit, &QCheckBox::clicked, this, [this] { MarketHitChanged(); });
    connect(FtbrMarketHit, &QSlider::valueChanged, this, [this] {
        FtbrMarketHit->setToolTip(GapMarketHitValueText[static_cast<TGapMarketHitValue>(std::clamp(FtbrMarketHit->value(), 0, 10))]);
        MarketHitChanged();
    });
}

void TfrmDBCalcRetirementYears::BuildDisplayOptions(QWidget* aPanel)
{
    auto* layout = new QVBoxLayout(aPanel);
    auto group = [&](const QString& aCaption, const QString& aName) {
        auto* g = new QGroupBox(aCaption);
        g->setObjectName(aName);
        layout->addWidget(g);
        return new QVBoxLayout(g);
    };
    QVBoxLayout* type = group(QStringLiteral("Chart Type"), QStringLiteral("lgChartType"));
    FChartTypeGroup = new QButtonGroup(this);
    AddRadio(FChartTypeGroup, type, QStringLiteral("lrbSingleYear"), QStringLiteral("Single Year"), 0);
    AddRadio(FChartTypeGroup, type, QStringLiteral("lrbMultipleYears"), QStringLiteral("Multiple Years"), 1);
    QVBoxLayout* values = group(QStringLiteral("Display Values"), QStringLiteral("lgDisplayValues"));
    FValuesGroup = new QButtonGroup(this);
    AddRadio(FValuesGroup, values, QStringLiteral("lrbIncome"), QStringLiteral("Income"), rvvIncomes);
    AddRadio(FValuesGroup, values, QStringLiteral("lrbBalances"), QStringLiteral("Balances"), rvvBalances);
    AddRadio(FValuesGroup, values, QStringLiteral("lrbBoth"), QStringLiteral("Both"), rvvBoth);
    QVBoxLayout* mode = group(QStringLiteral("Display Mode"), QStringLiteral("lgDisplayMode"));
    FDisplayModeGroup = mode->parentWidget();
    FModeGroup = new QButtonGroup(this);
    AddRadio(FModeGroup, mode, QStringLiteral("lrbIncomeByAccount"), QStringLiteral("Income by Account"), rccByAct);
    AddRadio(FModeGroup, mode, QStringLiteral("lrbSimplified"), QStringLiteral("Simplified"), rccIncomeVsShortfall);
    QVBoxLayout* vert = group(QStringLiteral("Income (Vertical) Axis"), QStringLiteral("lgVertAxis"));
    FVertAxisGroup = vert->parentWidget();
    FVertGroup = new QButtonGroup(this);
    AddRadio(FVertGroup, vert, QStringLiteral("lrbAvgMonthlyIncome"), QStringLiteral("Average Monthly Income"), rvAvgMonthly);
    AddRadio(FVertGroup, vert, QStringLiteral("lrbMonthlyIncome"), QStringLiteral("Monthly Income"), rvMonthly)->setVisible(false);
    AddRadio(FVertGroup, vert, QStringLiteral("lrbAnnualIncome"), QStringLiteral("Annual Income"), rvAnnual);
    QCheckBox* excess = AddCheck(layout, QStringLiteral("lcbIncludeExcessIncome"),
                                 QStringLiteral("Include Income from Accounts Above the Client's Need"));
    excess->setStyleSheet(QString());
    layout->addStretch(1);

    connect(FChartTypeGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading > 0)
            return;
        if (aID == 0 && FYearIdx == -1)
            SetYearIdx(0);
        else if (aID == 1 && FYearIdx >= 0)
            SetYearIdx(-1);
    });
    connect(FValuesGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading == 0)
            SetRetireValuesView(static_cast<TRetirementValuesView>(aID));
    });
    connect(FModeGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading > 0 || PensionConfig().RetirementYearsGridContents == aID)
            return;
        PensionConfig().RetirementYearsGridContents = aID;
        UpdateDisplay(pasDisplay);
    });
    connect(FVertGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading == 0)
            SetChartVertAxis(static_cast<TRetireChartVertAxis>(aID));
    });
}

void TfrmDBCalcRetirementYears::BuildChartConfig(QWidget* aPanel)
{
    auto* layout = new QVBoxLayout(aPanel);
    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* ol = new QVBoxLayout(options);
    layout->addWidget(options);
    QCheckBox* view3D = AddCheck(ol, QStringLiteral("lcbView3D"), QStringLiteral("View 3-D"));
    view3D->setVisible(false);
    AddCheck(ol, QStringLiteral("lcbIncludeIncomeNeedLine"), QStringLiteral("Include Income-Needed Line"));
    AddCheck(ol, QStringLiteral("lcbHighlightActDistChanges"), QStringLiteral("Highlight Account Distribution Order Changes"))
        ->setVisible(Advanced());
    AddCheck(ol, QStringLiteral("lcbAllowMarketHit"), QStringLiteral("Allow Market Hit"));
    AddCheck(ol, QStringLiteral("lcbSingleYearChartIncludeTotalIncome"),
             QStringLiteral("In Single Years Chart, Include Total Account Income or Balance"))
        ->setChecked(true);
    auto* horz = new QGroupBox(QStringLiteral("Time (Horizontal) Axis"));
    auto* hl = new QVBoxLayout(horz);
    layout->addWidget(horz);
    FHorzGroup = new QButtonGroup(this);
    AddRadio(FHorzGroup, hl, QStringLiteral("lrbHorzAges"), QStringLiteral("Client/Spouse Age"), ribatAges);
    AddRadio(FHorzGroup, hl, QStringLiteral("lrbHorzDate"), QStringLiteral("Date"), ribatDate);
    AddRadio(FHorzGroup, hl, QStringLiteral("lrbHorzCalendarYear"), QStringLiteral("Calendar Year"), ribatCalendarYear);
    AddRadio(FHorzGroup, hl, QStringLiteral("lrbHorzRetireYear"), QStringLiteral("Year of Retirement"), ribatRetireYear);
    AddCheck(hl, QStringLiteral("lcbShowShortfallYearsInRed"), QStringLiteral("For Years with Shortfall, Show Captions in Red"))
        ->setChecked(true);
    auto* legend = new QGroupBox(QStringLiteral("Legend Location"));
    auto* ll = new QGridLayout(legend);
    layout->addWidget(legend);
    FLegendGroup = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    AddRadio(FLegendGroup, row, QStringLiteral("lrbLegendTop"), QStringLiteral("Top"), rclpTop);
    AddRadio(FLegendGroup, row, QStringLiteral("lrbLegendBottom"), QStringLiteral("Bottom"), rclpBottom);
    ll->addLayout(row, 0, 0);
    auto* row2 = new QHBoxLayout;
    AddRadio(FLegendGroup, row2, QStringLiteral("lrbLegendLeft"), QStringLiteral("Left"), rclpLeft);
    AddRadio(FLegendGroup, row2, QStringLiteral("lrbLegendRight"), QStringLiteral("Right"), rclpRight);
    ll->addLayout(row2, 1, 0);
    // Kept so stored settings still find it; the balance table choice reads it.
    auto* area = new QCheckBox(QStringLiteral("Use Area-Series for Balances"), this);
    area->setObjectName(QStringLiteral("chkUseAreaSeries"));
    area->hide();
    layout->addStretch(1);

    connect(FHorzGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading == 0)
            SetChartHorzAxis(static_cast<TRetireIncomesBottomAxisType>(aID));
    });
    connect(FLegendGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading > 0 || aID == FChartLegendPos)
            return;
        FChartLegendPos = static_cast<TRetireChartLegendPos>(aID);
        ApplyChartOptions();
    });
}

void TfrmDBCalcRetirementYears::UpdateOptionControls()
{
    ++FLoading;
    FChartTypeGroup->button(FYearIdx >= 0 ? 0 : 1)->setChecked(true);
    FValuesGroup->button(FRetireValuesView)->setChecked(true);
    FModeGroup->button(PensionConfig().RetirementYearsGridContents == rccIncomeVsShortfall ? rccIncomeVsShortfall : rccByAct)
        ->setChecked(true);
    FVertGroup->button(FChartVertAxis)->setChecked(true);
    FHorzGroup->button(FChartHorzAxis)->setChecked(true);
    FLegendGroup->button(FChartLegendPos)->setChecked(true);
    FVertAxisGroup->setVisible(FRetireValuesView != rvvBalances);
    CheckBox(QStringLiteral("lcbIncludeIncomeNeedLine"))->setVisible(FYearIdx < 0 && FRetireValuesView != rvvBalances);
    --FLoading;
}

void TfrmDBCalcRetirementYears::SetYearIdx(int aValue)
{
    if (aValue == FYearIdx)
        return;
    FYearIdx = aValue;
    UpdateDisplay(pasDisplay);
}

void TfrmDBCalcRetirementYears::SetRetireValuesView(TRetirementValuesView aValue)
{
    if (aValue == FRetireValuesView)
        return;
    FRetireValuesView = aValue;
    UpdateDisplay(pasDisplay);
}

void TfrmDBCalcRetirementYears::SetChartVertAxis(TRetireChartVertAxis aValue)
{
    if (aValue == FChartVertAxis)
        return;
    FChartVertAxis = aValue;
    UpdateDisplay(pasDisplay);
}

void TfrmDBCalcRetirementYears::SetChartHorzAxis(TRetireIncomesBottomAxisType aValue)
{
    if (aValue == FChartHorzAxis)
        return;
    FChartHorzAxis = aValue;
    UpdateDisplay(pasDisplay);
}

void TfrmDBCalcRetirementYears::OptionChanged(QCheckBox* aBox)
{
    if (FLoading > 0 || IsLoadingSettings())
        return;
    QCheckBox* allow = CheckBox(QStringLiteral("lcbAllowMarketHit"));
    if (aBox->objectName() == QLatin1String("lcbView3D"))
        return ApplyChartOptions();
    const bool allowChanged = aBox == allow && allow->isChecked() != PensionConfig().MarketHitAllowed;
    PensionConfig().MarketHitAllowed = allow->isChecked();
    if (allowChanged) {
        RetireCalcs().Settings().SetMarketHitAllowed(allow->isChecked());
        DoCalcValueChanged();
    } else {
        UpdateDisplay(pasDisplay);
    }
}

void TfrmDBCalcRetirementYears::ApplyChartOptions()
{
    UpdateIncomeSourceChart();
}

TRetireYearsChartOptions TfrmDBCalcRetirementYears::ChartOptions() const
{
    TRetireYearsChartOptions o;
    o.VertAxis = FChartVertAxis;
    o.HorzAxis = FChartHorzAxis;
    o.DisplayMode = PensionConfig().RetirementYearsGridContents == rccIncomeVsShortfall ? rccIncomeVsShortfall : rccByAct;
    o.IncludeNeedLine = CheckBox(QStringLiteral("lcbIncludeIncomeNeedLine"))->isChecked();
    o.IncludeExcessIncome = CheckBox(QStringLiteral("lcbIncludeExcessIncome"))->isChecked();
    o.UseAreaSeriesForBalances = CheckBox(QStringLiteral("chkUseAreaSeries"))->isChecked();
    o.HighlightDistChanges = CheckBox(QStringLiteral("lcbHighlightActDistChanges"))->isChecked();
    o.Advanced = Advanced();
    o.ShortfallYearsInRed = CheckBox(QStringLiteral("lcbShowShortfallYearsInRed"))->isChecked();
    return o;
}

void TfrmDBCalcRetirementYears::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    FbtnMultiYear->setVisible(FYearIdx >= 0);
    UpdateOptionControls();
    TRetireSavingValues& values = RetireCalcs().RetireValues();
    values.MonthlyValues();
    if (aState == pasDisplay)
        FDisplayModeGroup->setEnabled(FYearIdx < 0);
    LoadMarketHitControls();
    FMarketHitGroup->setVisible(PensionConfig().MarketHitAllowed);
    FtbrMarketHit->setVisible(FchkShowMarketHit->isChecked());
    findChild<QLabel*>(QStringLiteral("lliMarketHitPercent"))->setVisible(FchkShowMarketHit->isChecked());
    UpdateGridTab();
    ++FLoading;
    const int count = TRetireYearsChartBuilder(RetireCalcs(), ChartOptions()).Table(FRetireValuesView).Count();
    FtbrYear->setRange(0, std::max(0, count - 1));
    if (FYearIdx >= 0)
        FtbrYear->setValue(std::min(FYearIdx, std::max(0, count - 1)));
    --FLoading;
    CheckBox(QStringLiteral("lcbIncludeExcessIncome"))->setEnabled(values.HasExcessRetireIncome());
    UpdateIncomeSourceChart();
    if (FMonthlyValues)
        FMonthlyValues->DataChanged();
    FDistEditor->UpdateDisplay();
    TfrmDBCalcBaseFrame::SetDirty(false);
}

void TfrmDBCalcRetirementYears::SetDirty(bool aValue)
{
    TfrmDBCalcBaseFrame::SetDirty(aValue);
    if (aValue && FMonthlyValues)
        FMonthlyValues->DataChanged();
}

void TfrmDBCalcRetirementYears::SaveData()
{
    TfrmDBCalcBaseFrame::SaveData();
    FDataChanged = false;
}

void TfrmDBCalcRetirementYears::DeactivatePage()
{
    TfrmDBCalcBaseFrame::DeactivatePage();
    if (FMonthlyValues)
        FMonthlyValues->SetDisplayActive(false);
}

void TfrmDBCalcRetirementYears::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    if (aDataChanged.Contains(scdGapMarketHit)) {
        ApplyChartOptions();
        UpdateDisplay(pasDisplay);
    }
}

void TfrmDBCalcRetirementYears::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    for (QCustomPlot* c : {FChart1, FChart2}) {
        TChartConfig::ConfigureChartColors(cctDisplay, *c);
        c->replot();
    }
}

void TfrmDBCalcRetirementYears::LoadSettings()
{
    TfrmDBCalcBaseFrame::LoadSettings();
    TMemIniFile& ini = SettingsIni();
    const int view = ini.ReadInteger(RYSection, QStringLiteral("ChartDisplayType"), 0);
    FRetireValuesView = static_cast<TRetirementValuesView>(view >= 0 && view <= 2 ? view : 0);
    ++FLoading;
    CheckBox(QStringLiteral("lcbAllowMarketHit"))->setChecked(PensionConfig().MarketHitAllowed);
    // The key the excess-income box was kept under before it moved to the display panel.
    const QString older = QStringLiteral("TcxCheckBoxchkIncludeExcessIncome");
    if (ini.ValueExists(SettingsSection(), older))
        CheckBox(QStringLiteral("lcbIncludeExcessIncome"))->setChecked(ini.ReadBool(SettingsSection(), older, false));
    --FLoading;
    FDataChanged = false;
    ApplyChartOptions();
}

void TfrmDBCalcRetirementYears::SaveSettings()
{
    TfrmDBCalcBaseFrame::SaveSettings();
    SettingsIni().WriteInteger(RYSection, QStringLiteral("ChartDisplayType"), FRetireValuesView);
    PensionConfig().MarketHitAllowed = CheckBox(QStringLiteral("lcbAllowMarketHit"))->isChecked();
}

TRetireSavingsSolutionSet TfrmDBCalcRetirementYears::GetConfigurableControls(bool)
{
    return {cvDBOption, cvDCAccumROR, cvDCPayoutROR, cvRetireAge, cvRetireIncomeNeeded, cvLifeExpect, cvInflation};
}

void TfrmDBCalcRetirementYears::showEvent(QShowEvent* aEvent)
{
    TfrmDBCalcBaseFrame::showEvent(aEvent);
    // A redraw while the page was hidden (the analysis run again for a print
    // under the File view) left the grid inactive: shown, it is live again.
    if (!aEvent->spontaneous())
        UpdateGridTab();
}

void TfrmDBCalcRetirementYears::UpdateGridTab()
{
    const bool gridActive = FTabs->currentWidget() == FGridTab;
    if (gridActive && !FMonthlyValues)
        CreateMonthlyValuesGrid();
    if (FMonthlyValues)
        FMonthlyValues->SetDisplayActive(gridActive && isVisible());
    if (!SidePanels())
        return;
    for (const char* name : {"dpnlActDist", "dpnlDisplayOptions", "dpnlChartConfig"})
        if (TZARQSidePanel* p = SidePanels()->PanelByName(QLatin1String(name)))
            SidePanels()->SetPanelVisible(p, !gridActive);
    for (const char* name : {"dpnlGridOptions", "dpnlGridExportOptions"})
        if (TZARQSidePanel* p = SidePanels()->PanelByName(QLatin1String(name)))
            SidePanels()->SetPanelVisible(p, gridActive);
}

TfrmPensionMonthlyValues* TfrmDBCalcRetirementYears::CreateMonthlyValuesGrid()
{
    if (FMonthlyValues)
        return FMonthlyValues;
    TWaitCursor wait;
    FMonthlyValues = new TfrmPensionMonthlyValues(FGridTab, RetireCalcs());
    FGridTab->layout()->addWidget(FMonthlyValues);
    const std::pair<const char*, const char*> panels[] = {{"dpnlGridOptions", "Grid Options"},
                                                          {"dpnlGridExportOptions", "Export Data"},
                                                          {"dpnlGridDebug", "Debug"}};
    QWidget* parts[] = {FMonthlyValues->lctrlConfig(), FMonthlyValues->lctrlExport(), FMonthlyValues->lctrlDebug()};
    for (int i = 0; i < 3; ++i) {
        QWidget* content = CreateDockPanel(QLatin1String(panels[i].first), QLatin1String(panels[i].second));
        auto* l = new QVBoxLayout(content);
        l->setContentsMargins(0, 0, 0, 0);
        parts[i]->setParent(content);
        l->addWidget(parts[i]);
        parts[i]->show();
        TZARQSidePanel* p = SidePanels()->PanelByName(QLatin1String(panels[i].first));
        SidePanels()->SetPanelAutoHide(p, true);
        // The debug panel belongs to debug runs only.
        SidePanels()->SetPanelVisible(p, i < 2);
    }
    return FMonthlyValues;
}

void TfrmDBCalcRetirementYears::RetireActDistOrderChanged()
{
    TraceLogger().Send(QStringLiteral("TfrmDBCalcRetirementYears.RetireActDistOrderChanged"), QString());
    FDataChanged = true;
    DoCalcValueChanged();
}

// ---- Charts

void TfrmDBCalcRetirementYears::ClearChart(QCustomPlot& aChart)
{
    if (FMarketHitChart == &aChart) {
        FMarketHitChart = nullptr;
        FMarketHitAnchor = nullptr;
        FMarketHitPoint = nullptr;
        FMarketHitCaption = nullptr;
        FMarketHitLine = nullptr;
    }
    aChart.clearPlottables();
    aChart.clearItems();
    aChart.legend->clearItems();
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    aChart.xAxis->setTicker(ticker);
    aChart.xAxis->setTickLabelRotation(0);
    aChart.xAxis->setVisible(true);
    aChart.yAxis->setVisible(true);
    aChart.yAxis->grid()->setVisible(true);
    aChart.xAxis->setLabel(QString());
    aChart.yAxis->setLabel(QString());
}

void TfrmDBCalcRetirementYears::UpdateIncomeSourceChart()
{
    ClearChart(*FChart1);
    ClearChart(*FChart2);
    FChartData[0] = {};
    FChartData[1] = {};
    FPieData[0] = {};
    FPieData[1] = {};
    FPieYearGroup->setVisible(FYearIdx >= 0);
    const bool both = FRetireValuesView == rvvBoth;
    FChart2->setVisible(both);
    FExcessNote->setVisible(!CheckBox(QStringLiteral("lcbIncludeExcessIncome"))->isChecked() &&
                            RetireCalcs().RetireValues().HasExcessRetireIncome());
    const int retireYear = DateTime::YearOf(RetireCalcs().RetireStartDate());
    FDistEditor->SetRetireYear(retireYear);
    FDistEditor->SetAllowPostRetireChanges(FYearIdx > 0);
    if (FYearIdx < 0) {
        FDistEditor->SetDisplayYear(retireYear);
        FSplitter->setOrientation(Qt::Vertical);
        if (both) {
            ChartMultiYear(rvvIncomes, *FChart1, 0);
            ChartMultiYear(rvvBalances, *FChart2, 1);
        } else {
            ChartMultiYear(FRetireValuesView, *FChart1, 0);
        }
        if (PensionConfig().MarketHitAllowed && FchkShowMarketHit->isChecked())
            DrawMarketHit(false);
    } else {
        FSplitter->setOrientation(Qt::Horizontal);
        if (both) {
            ChartSingleYear(rvvIncomes, *FChart1, 0);
            ChartSingleYear(rvvBalances, *FChart2, 1);
        } else {
            ChartSingleYear(FRetireValuesView, *FChart1, 0);
        }
    }
    if (both) {
        const int total = FSplitter->orientation() == Qt::Vertical ? FSplitter->height() : FSplitter->width();
        FSplitter->setSizes({total / 2, total - total / 2});
    }
    FChart1->replot();
    FChart2->replot();
}

void TfrmDBCalcRetirementYears::ChartMultiYear(TRetirementValuesView aView, QCustomPlot& aChart, int aSlot)
{
    const TRetireYearsChartData& data = FChartData[aSlot] = TRetireYearsChartBuilder(RetireCalcs(), ChartOptions()).MultiYear(aView);
    // A legend without entries would give its column no width, and the axes with it.
    RYLayoutChart(aChart, QString(), QString(), FChartLegendPos, !data.Series.empty());
    aChart.xAxis->setLabel(data.BottomTitle);
    aChart.yAxis->setLabel(data.LeftTitle);
    TGapChartConfig& colors = GetGapChartConfig();
    QCPBars* below = nullptr;
    for (const TRetireYearsSeries& s : data.Series) {
        if (s.IsBar()) {
            auto* bars = new QCPBars(aChart.xAxis, aChart.yAxis);
            bars->setName(s.Title);
            bars->setWidth(0.6);
            bars->setWidthType(QCPBars::wtPlotCoords);
            if (s.Kind == TRetireYearsSeries::skShortfall && colors.ShortfallTransparency() > 99) {
                bars->setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
                bars->setBrush(Qt::NoBrush);
            } else {
                bars->setPen(Qt::NoPen);
                bars->setBrush(RYColor(s.Color, s.Kind == TRetireYearsSeries::skShortfall ? colors.ShortfallTransparency() : 0));
            }
            for (std::size_t i = 0; i < s.Values.size(); ++i)
                if (!std::isnan(s.Values[i]))
                    bars->addData(static_cast<double>(i), s.Values[i]);
            if (below)
                bars->moveAbove(below);
            below = bars;
        } else {
            QCPGraph* line = aChart.addGraph();
            line->setName(s.Title);
            line->setPen(QPen(RYColor(s.Color), 2));
            for (std::size_t i = 0; i < s.Values.size(); ++i)
                line->addData(static_cast<double>(i), s.Values[i]);
        }
    }
    auto ticker = qSharedPointerCast<QCPAxisTickerText>(aChart.xAxis->ticker());
    QFont red = aChart.xAxis->tickLabelFont();
    red.setBold(true);
    const bool many = data.Labels.size() > 24;
    aChart.xAxis->setTickLabelRotation(many ? -90 : 0);
    for (int i = 0; i < data.Labels.size(); ++i) {
        const bool isRed = data.RedPeriods.count(i) > 0;
        // A red caption is an item over an empty tick label of the same size.
        ticker->addTick(i, isRed ? QString(data.Labels[i].size(), QLatin1Char(' ')) : data.Labels[i]);
        if (isRed && !data.Labels[i].isEmpty()) {
            auto* t = new QCPItemText(&aChart);
            t->setClipToAxisRect(false);
            t->position->setTypeX(QCPItemPosition::ptPlotCoords);
            t->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
            t->position->setCoords(i, 1.0);
            t->setPositionAlignment(many ? (Qt::AlignVCenter | Qt::AlignRight) : (Qt::AlignTop | Qt::AlignHCenter));
            t->setRotation(many ? -90 : 0);
            t->setPadding(QMargins(0, aChart.xAxis->tickLabelPadding(), 0, 0));
            t->setText(data.Labels[i]);
            t->setFont(red);
            t->setColor(Qt::red);
            t->setObjectName(QStringLiteral("RedCaption"));
        }
    }
    for (int idx : data.DistChangeIdx) {
        auto* band = new QCPItemRect(&aChart);
        band->setLayer(QStringLiteral("grid"));
        band->topLeft->setTypeX(QCPItemPosition::ptPlotCoords);
        band->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->bottomRight->setTypeX(QCPItemPosition::ptPlotCoords);
        band->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->topLeft->setCoords(idx - 0.4, 0);
        band->bottomRight->setCoords(idx + 0.4, 1);
        band->setPen(Qt::NoPen);
        band->setBrush(QColor(255, 128, 0, 128));
        band->setObjectName(QStringLiteral("DistChangeBand"));
    }
    aChart.xAxis->setRange(-0.5, std::max<double>(0.5, data.Labels.size() - 0.5));
    double top = 0;
    for (int i = 0; i < data.Labels.size(); ++i) {
        top = std::max(top, data.StackHeight(i));
        for (const TRetireYearsSeries& s : data.Series)
            if (!s.IsBar() && !std::isnan(s.Values[static_cast<std::size_t>(i)]))
                top = std::max(top, s.Values[static_cast<std::size_t>(i)]);
    }
    aChart.yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    WrapChartLeftAxisTitle(aChart, aChart.height());
}

void TfrmDBCalcRetirementYears::ChartSingleYear(TRetirementValuesView aView, QCustomPlot& aChart, int aSlot)
{
    TRetireYearsPieData& pie = FPieData[aSlot] = TRetireYearsChartBuilder(RetireCalcs(), ChartOptions()).SingleYear(aView, FYearIdx);
    FYearIdx = std::max(FYearIdx, 0);
    if (FYearIdx > pie.PeriodIdx)
        FYearIdx = pie.PeriodIdx;
    FDistEditor->SetDisplayYear(pie.Year);
    const bool subTitle = CheckBox(QStringLiteral("lcbSingleYearChartIncludeTotalIncome"))->isChecked();
    RYLayoutChart(aChart, pie.Title, subTitle ? pie.SubTitle : QString(), FChartLegendPos, false);
    aChart.xAxis->setVisible(false);
    aChart.yAxis->setVisible(false);
    aChart.yAxis->grid()->setVisible(false);
    auto* item = new TGapPieItem(&aChart);
    item->setObjectName(QStringLiteral("Incomes"));
    item->Slices = pie.Slices;
}

void TfrmDBCalcRetirementYears::ChartClicked(QCustomPlot& aChart, QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton)
        return;
    if (FMarketHitLine && FMarketHitChart == &aChart &&
        std::abs(aChart.xAxis->coordToPixel(FMarketHitLine->point1->coords().x()) - aEvent->pos().x()) <= 4) {
        FDraggingMarketHit = true;
        return;
    }
    if (FYearIdx >= 0)
        return;
    for (int i = 0; i < aChart.plottableCount(); ++i) {
        auto* bars = qobject_cast<QCPBars*>(aChart.plottable(i));
        if (!bars)
            continue;
        QVariant details;
        if (bars->selectTest(aEvent->pos(), false, &details) >= 0 && bars->selectTest(aEvent->pos(), false, &details) < 1) {
            const QCPDataSelection sel = details.value<QCPDataSelection>();
            if (!sel.isEmpty()) {
                const int idx = static_cast<int>(std::lround(bars->data()->at(sel.dataRange().begin())->key));
                FYearIdx = -2;
                SetYearIdx(idx);
                return;
            }
        }
    }
}

// ---- Market hit

void TfrmDBCalcRetirementYears::LoadMarketHitControls()
{
    TRetireCalcSettings& s = RetireCalcs().Settings();
    ++FLoading;
    if (FchkShowMarketHit->isChecked() != s.MarketHitActive())
        FchkShowMarketHit->setChecked(s.MarketHitActive());
    if (FtbrMarketHit->value() != s.MarketHitValue())
        FtbrMarketHit->setValue(s.MarketHitValue());
    QCheckBox* allow = CheckBox(QStringLiteral("lcbAllowMarketHit"));
    if (allow->isChecked() != PensionConfig().MarketHitAllowed)
        allow->setChecked(PensionConfig().MarketHitAllowed);
    --FLoading;
}

void TfrmDBCalcRetirementYears::MarketHitChanged()
{
    if (FLoading > 0 || IsLoadingSettings())
        return;
    TRetireCalcSettings& s = RetireCalcs().Settings();
    int pos = FtbrMarketHit->value();
    if (pos < 0 || pos > 10)
        pos = 5;
    if (FchkShowMarketHit->isChecked() == s.MarketHitActive() && pos == s.MarketHitValue())
        return;
    s.SetMarketHitActive(FchkShowMarketHit->isChecked() && PensionConfig().MarketHitAllowed);
    s.SetMarketHitValue(static_cast<TGapMarketHitValue>(pos));
    FDataChanged = true;
    DoCalcValueChanged();
    UpdateDisplay(pasDisplay);
}

int TfrmDBCalcRetirementYears::MarketHitIdx() const
{
    const int slot = FRetireValuesView == rvvBoth ? 1 : 0;
    const TRetireYearsChartData& data = FChartData[slot];
    int last = -1;
    if (!data.Series.empty())
        last = static_cast<int>(data.Series.front().Values.size()) - 1;
    return std::clamp(RetireCalcs().Settings().MarketHitYearIdx(), 0, std::max(0, last));
}

void TfrmDBCalcRetirementYears::DrawMarketHit(bool aPrinting)
{
    if (!PensionConfig().MarketHitAllowed || !FchkShowMarketHit->isChecked())
        return;
    const int slot = FRetireValuesView == rvvBoth ? 1 : 0;
    QCustomPlot& chart = slot == 1 ? *FChart2 : *FChart1;
    if (FMarketHitChart && FMarketHitChart != &chart) {
        for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{FMarketHitPoint, FMarketHitCaption, FMarketHitLine})
            if (item)
                FMarketHitChart->removeItem(item);
        FMarketHitLine = nullptr;
    } else {
        if (FMarketHitPoint)
            chart.removeItem(FMarketHitPoint);
        if (FMarketHitCaption)
            chart.removeItem(FMarketHitCaption);
    }
    // The marker's anchor goes after what hangs on it.
    if (FMarketHitAnchor && FMarketHitChart)
        FMarketHitChart->removeItem(FMarketHitAnchor);
    FMarketHitAnchor = nullptr;
    FMarketHitPoint = nullptr;
    FMarketHitCaption = nullptr;
    FMarketHitChart = &chart;
    const int idx = MarketHitIdx();
    const bool dark = !aPrinting && qGray(GetSkinColorMgr().FormContent.rgb()) < 129;
    if (!FMarketHitLine) {
        FMarketHitLine = new QCPItemStraightLine(&chart);
        FMarketHitLine->setObjectName(QStringLiteral("MarketHitLine"));
        FMarketHitLine->setLayer(QStringLiteral("grid"));
        FMarketHitLine->point1->setTypeY(QCPItemPosition::ptAxisRectRatio);
        FMarketHitLine->point2->setTypeY(QCPItemPosition::ptAxisRectRatio);
    }
    FMarketHitLine->setPen(QPen(GetSkinColorMgr().GridLine, 2));
    FMarketHitLine->point1->setCoords(idx, 0);
    FMarketHitLine->point2->setCoords(idx, 1);
    const double height = FChartData[slot].StackHeight(idx);
    // The marker stands a marker's height above the bars of its year,
    // whatever size the chart is laid out at.
    auto* anchor = FMarketHitAnchor = new QCPItemTracer(&chart);
    anchor->setStyle(QCPItemTracer::tsNone);
    anchor->position->setType(QCPItemPosition::ptPlotCoords);
    anchor->position->setCoords(idx, height);
    FMarketHitPoint = new QCPItemPixmap(&chart);
    FMarketHitPoint->setObjectName(QStringLiteral("MarketHitPoint"));
    FMarketHitPoint->setPixmap(dark ? FpngBearWhite : FpngBearBlack);
    FMarketHitPoint->topLeft->setType(QCPItemPosition::ptAbsolute);
    FMarketHitPoint->topLeft->setParentAnchor(anchor->position);
    FMarketHitPoint->topLeft->setCoords(-24, -48 - 24);
    FMarketHitCaption = new QCPItemText(&chart);
    FMarketHitCaption->setObjectName(QStringLiteral("MarketHitCaption"));
    FMarketHitCaption->position->setParentAnchor(FMarketHitPoint->top);
    FMarketHitCaption->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    QFont f = chart.font();
    f.setBold(true);
    f.setPointSize(TChartConfig::MarkFontSize1() + 3);
    FMarketHitCaption->setFont(f);
    FMarketHitCaption->setColor(dark ? QColor(128, 128, 128) : Qt::black);
    FMarketHitCaption->setText(GapMarketHitValueText[static_cast<TGapMarketHitValue>(std::clamp(FtbrMarketHit->value(), 0, 10))] + QStringLiteral("\nMarket Hit"));
    // Room above the highest bar for the marker.
    const double top = chart.yAxis->range().upper;
    const double needed = chart.yAxis->pixelToCoord(chart.yAxis->coordToPixel(height) - 48 - 24 - 50);
    if (needed > top)
        chart.yAxis->setRangeUpper(needed);
    chart.replot();
}

void TfrmDBCalcRetirementYears::MarketHitDragged(double aValue)
{
    const int slot = FRetireValuesView == rvvBoth ? 1 : 0;
    int last = 0;
    if (!FChartData[slot].Series.empty())
        last = static_cast<int>(FChartData[slot].Series.front().Values.size()) - 1;
    const int idx = std::clamp(static_cast<int>(std::lround(aValue)), 0, std::max(0, last));
    if (FMarketHitPoint)
        FMarketHitPoint->setVisible(true);
    TRetireCalcSettings& s = RetireCalcs().Settings();
    if (idx == s.MarketHitYearIdx()) {
        DrawMarketHit(false);
        return;
    }
    s.SetMarketHitYearIdx(idx);
    FDataChanged = true;
    DrawMarketHit(false);
    DoCalcValueChanged();
}

// ---- Printing

bool TfrmDBCalcRetirementYears::ShowReport(const QStringList& aProperties)
{
    if (aProperties.contains(QStringLiteral("RetireYearsGrid")))
        return true;
    return aProperties.contains(QStringLiteral("FullPageChart")) == Config().Get<TPensionConfig>().RetireYearsChartsFullPage;
}

bool TfrmDBCalcRetirementYears::GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture)
{
    const QString n = aName.toLower();
    const bool incomes = n == QLatin1String("gap_retireincomes") || n == QLatin1String("imglivegap_retireincomes");
    const bool balances = n == QLatin1String("gap_retirebalances") || n == QLatin1String("imglivegap_retirebalances");
    if (!incomes && !balances)
        return false;
    const TRetirementValuesView savedView = FRetireValuesView;
    const int savedYear = FYearIdx;
    // Whatever happens while drawing, the page shows what it showed before.
    struct TRestore
    {
        TfrmDBCalcRetirementYears* Page;
        TRetirementValuesView View;
        int Year;
        ~TRestore()
        {
            Page->FRetireValuesView = View;
            Page->FYearIdx = Year;
            for (QCustomPlot* c : {Page->FChart1, Page->FChart2})
                TChartConfig::ConfigureChartColors(cctDisplay, *c);
            Page->UpdateDisplay(pasDisplay);
        }
    } restore{this, savedView, savedYear};
    FRetireValuesView = rvvBoth;
    FYearIdx = -1;
    UpdateDisplay(pasPrinting);
    QCustomPlot& chart = balances ? *FChart2 : *FChart1;
    TChartConfig::ConfigureChartColors(cctPrinting, chart);
    QString subTitle;
    if (balances) {
        DrawMarketHit(true);
        if (RetireCalcs().ActMgr().GetMarketHitDate() > 0)
            RetireCalcs().ActMgr().GetMarketHitDescrip(QString(), subTitle);
    }
    if (!subTitle.isEmpty()) {
        RYLayoutChart(chart, QString(), subTitle, FChartLegendPos, chart.legend->itemCount() > 0);
        chart.replot();
    }
    DrawChartToPicture(chart, aSize, aPicture);
    return true;
}

void TfrmDBCalcRetirementYears::PreparePrintData()
{
    TfrmPensionMonthlyValues* grid = CreateMonthlyValuesGrid();
    grid->PreparePrint([](const QString&) {
        TZARQReportInfo info;
        info.Found = info.Selected = true;
        info.PrintableWidth = 9.5;
        return info;
    });
}

void TfrmDBCalcRetirementYears::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    CreateMonthlyValuesGrid()->PrintData().AddPipelines(aPipelines);
    const QStringList charts{QStringLiteral("Gap_RetireIncomes"), QStringLiteral("Gap_RetireBalances")};
    const auto draw = [this](const QString& aName, const QSize& aSize, QPicture& aPicture) {
        return GetReportGraphic(aName, aSize, aPicture);
    };
    // Pixels at 96 an inch: 7 by 3.7 inches on a portrait page, 9.5 by 5.6 on a landscape one.
    GapAddPagePictures(FHalfPageCharts, HalfPageChartsPipeline(), charts, QSize(672, 355), draw, aPipelines);
    GapAddPagePictures(FFullPageCharts, FullPageChartsPipeline(), charts, QSize(912, 538), draw, aPipelines);
}

void RegisterProjectionPages()
{
    RegisterProjectionPageIcons();
    for (TDBCalcFrameClass c : {TfrmDBCalcRetirementYears::ClassInfo(), TfrmDBCalcGeneralOverview::ClassInfo(),
                                TfrmDBCalcAverageValues::ClassInfo(), TfrmAccountValuesAtRetirement::ClassInfo(),
                                TfrmDBCalcDebugTaxBrackets::ClassInfo(), TfrmSSDetails::ClassInfo(),
                                TfrmRetireBudget::ClassInfo()})
        if (DBCalcFormClasses().IndexByClass(c) < 0)
            RegisterDBCalcForm(c);
}

void TfrmDBCalcRetirementYears::GetCapture(TCaptureList& aList)
{
    aList.append({FTabs, FTabs->currentIndex() == 1 ? QStringLiteral("Retirement Years (Grid)")
                                                  : QStringLiteral("Retirement Years (Chart)")});
}
