#include "calculators/split_annuity/NTierCalcPages.h"

#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/FlowChart.h"
#include "ui/framework/FlowChartBox.h"
#include "ui/framework/GridExportDialog.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQGridView.h"

#include <qcustomplot.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

const QColor PrincipalTextColor(192, 220, 192);

// The flow chart's amounts are dollars whatever the machine's currency.
QString Money0(double aValue) { return FormatFloat(QStringLiteral("$,0"), aValue); }

// The variable allocations shown at 0% while a page reads the case; their
// rates are back when the scope ends, whatever happens in between.
class TZeroRateScope
{
public:
    TZeroRateScope(TNTierCalcClass& aCalcs, bool aActive) : FCalcs(aCalcs), FActive(aActive)
    {
        if (FActive)
            FHold.AssignZeroRates(FCalcs);
    }
    ~TZeroRateScope()
    {
        if (FActive)
            FHold.ResetRORs(FCalcs);
    }
    TZeroRateScope(const TZeroRateScope&) = delete;
    TZeroRateScope& operator=(const TZeroRateScope&) = delete;

private:
    TNTierCalcClass& FCalcs;
    bool FActive;
    TNTierHoldTierRORs FHold;
};

// A tier's row for the year numbered aYearNu, built afresh.
TNTierTierYear* TierYear(TTier& aTier, int aYearNu) { return aTier.TierYears().GetYear(0, aYearNu); }

constexpr double NullPoint = std::numeric_limits<double>::quiet_NaN();

// A money cell keeps its value apart from its text, so the format can change.
constexpr int MoneyValueRole = Qt::UserRole + 1;

QStandardItem* MoneyItem(double aValue)
{
    auto* item = new QStandardItem;
    item->setData(aValue, MoneyValueRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setEditable(false);
    return item;
}

// Writes each money cell's text by the picture format.
void FormatMoneyCells(QStandardItemModel& aModel, const QString& aFormat, int aFirstColumn)
{
    for (int r = 0; r < aModel.rowCount(); ++r)
        for (int c = aFirstColumn; c < aModel.columnCount(); ++c)
            if (QStandardItem* item = aModel.item(r, c); item && item->data(MoneyValueRole).isValid())
                item->setData(FormatFloat(aFormat, item->data(MoneyValueRole).toDouble()), Qt::DisplayRole);
}

} // namespace

// --- Base and registry

TframeNTierBaseCalc::TframeNTierBaseCalc(const TNTierCalcPageClass& aClass, QWidget* aOwner, TNTierCalcClass& aCalcs)
    : QWidget(aOwner), FClass(aClass), FCalcs(aCalcs), FSetup(NTierAnnuitySetup())
{
    setObjectName(aClass.ClassName);
}

void TframeNTierBaseCalc::GetReportGraphics(TZARQReportGraphics&, bool) {}

QList<const TNTierCalcPageClass*>& TframeNTierBaseCalcClasses()
{
    static QList<const TNTierCalcPageClass*> classes;
    return classes;
}

void RegisterNTierCalcPage(const TNTierCalcPageClass* aClass)
{
    QList<const TNTierCalcPageClass*>& classes = TframeNTierBaseCalcClasses();
    if (!classes.contains(aClass))
        classes.append(aClass);
}

void RegisterNTierCalcPages()
{
    RegisterNTierCalcPage(&TframeNTierChartOverview::ClassInfo());
    RegisterNTierCalcPage(&TframeNTierChartYears::ClassInfo());
    RegisterNTierCalcPage(&TframeNTierCalcGridOverview::ClassInfo());
    RegisterNTierCalcPage(&TframeNTierDebug::ClassInfo());
}

template <class TPage>
TNTierCalcPageClass PageClassOf(const char* aClassName, const char* aPageName, int aOrder,
                                std::function<bool()> aVisible = [] { return true; })
{
    TNTierCalcPageClass c;
    c.ClassName = QString::fromLatin1(aClassName);
    c.PageName = QString::fromLatin1(aPageName);
    c.PageOrder = aOrder;
    c.PageVisible = std::move(aVisible);
    c.Create = [](QWidget* aOwner, TNTierCalcClass& aCalcs) -> TframeNTierBaseCalc* { return new TPage(aOwner, aCalcs); };
    return c;
}

// --- Flow Chart

const TNTierCalcPageClass& TframeNTierChartOverview::ClassInfo()
{
    static const TNTierCalcPageClass info =
        PageClassOf<TframeNTierChartOverview>("TframeNTierChartOverview", "Flow Chart", 0);
    return info;
}

TframeNTierChartOverview::TframeNTierChartOverview(QWidget* aOwner, TNTierCalcClass& aCalcs)
    : TframeNTierBaseCalc(ClassInfo(), aOwner, aCalcs), FChart(std::make_unique<TFlowChart>())
{
    FChart->SetColor(Qt::white);
    FChart->ColumnProperties().PrincipalAmountsColor = PrincipalTextColor;
    FChart->ColumnProperties().ShowCondensedAges = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPaintBox = new TFlowChartBox(*FChart, this);
    FPaintBox->setObjectName(QStringLiteral("pbFlowChart"));
    FPaintBox->setMinimumSize(320, 240);
    layout->addWidget(FPaintBox, 1);
}

TframeNTierChartOverview::~TframeNTierChartOverview() = default;

void TframeNTierChartOverview::UpdateDisplay()
{
    FInitialized = true;
    RebuildChart();
}

void TframeNTierChartOverview::resizeEvent(QResizeEvent* aEvent)
{
    TframeNTierBaseCalc::resizeEvent(aEvent);
    if (FInitialized)
        RebuildChart();
}

void TframeNTierChartOverview::RebuildChart()
{
    const int n = FCalcs.TierCount();
    const double dsp = FCalcs.DistStartPrincipal();
    const auto share = [dsp](double aValue) { return dsp > 0 ? aValue / dsp : 0.0; };
    const QColor current = FChart->CylinderProperties().CurrentColor;
    const QColor future = FChart->CylinderProperties().FutureColor;
    const QColor payout = FChart->ColumnProperties().PayoutAndExclusionColor;
    const bool glir = FCalcs.SolveFor() == TNTierSolveFor::ntsfGLIR;
    const int startAge = static_cast<int>(std::trunc(FCalcs.AnnuityStartAge()));

    FChart->SetNumColumns(n + 1);
    TFCColumn& captions = FChart->GetColumn(0);
    captions.SetText(0, QString(), Qt::black)
        .SetText(1, QStringLiteral("Payout Age"), Qt::white)
        .SetText(2, QStringLiteral("Pre-Tax Monthly Income"), Qt::white)
        .SetText(3, QStringLiteral("Percent Non-taxable"), Qt::white)
        .SetText(4, QStringLiteral("Principal Amount"), PrincipalTextColor)
        .SetText(5, Money0(dsp), PrincipalTextColor);
    captions.SetNumCylinders(0);
    for (int i = 0; i < n; ++i) {
        const double start = FCalcs.Tier(i).StartPrincipal().ToDouble();
        captions.AddCylinder(current, Money0(start), share(start));
    }

    for (int i = 0; i < n; ++i) {
        TTier& tier = FCalcs.Tier(i);
        const bool last = tier.IsLastTier();
        TFCColumn& col = FChart->GetColumn(i + 1);
        col.SetText(0, tier.TierName(), Qt::black);
        QString ages;
        if (last) {
            ages = QString::number(startAge + tier.StartYear()) + (glir ? QStringLiteral("...") : QString());
        } else {
            QStringList list;
            for (int y = tier.StartYear(); y < tier.EndYear(); ++y)
                list << QString::number(startAge + y);
            ages = list.join(QLatin1Char('|'));
        }
        col.SetText(1, ages, Qt::white);
        if (!last || glir) {
            col.SetText(2, Money0(tier.MonthlyPreTaxIncome().ToDouble()) + QStringLiteral("/mo"), payout);
            col.SetText(3, last ? QStringLiteral("N/A")
                                : Format(QStringLiteral("%.0n%%"), {tier.ExclusionRatio() * 100}),
                        payout);
        } else {
            col.SetText(2, QString(), payout).SetText(3, QString(), payout);
        }
        if (last)
            col.SetText(4, QStringLiteral("Target Amount"), PrincipalTextColor)
                .SetText(5, Money0(tier.FuturePrincipal().ToDouble()), PrincipalTextColor);
        else
            col.SetText(4, QString(), Qt::white).SetText(5, QString(), Qt::white);

        col.SetArrowText(QString());
        const double start = tier.StartPrincipal().ToDouble();
        const double grown = tier.FuturePrincipal().ToDouble();
        if (tier.AccumYears() < 1) {
            col.SetNumCylinders(1);
            col.SetCylinder(0, current, Money0(grown), share(start));
            col.SetVertArrow(false);
            continue;
        }
        col.SetNumCylinders(2);
        if (last && grown > dsp)
            col.SetCylinder(0, future, QString(), 1 - share(start));
        else
            col.SetCylinder(0, future, last ? QString() : Money0(grown), share(grown - start));
        col.SetVertArrow(!last);
        if (i > 0)
            col.SetArrowText(QStringLiteral("In %1 Years Grows to...").arg(tier.AccumYears()));
        col.SetCylinder(1, current, QString(), share(start));
    }
    FPaintBox->update();
}

void TframeNTierChartOverview::GetReportGraphics(TZARQReportGraphics& aRGL, bool)
{
    for (int i = 0; i < aRGL.Count(); ++i) {
        TZARQReportGraphic& g = aRGL.At(i);
        if (g.ChartName().compare(QStringLiteral("NTierOverview"), Qt::CaseInsensitive) != 0)
            continue;
        RebuildChart();
        DrawFlowChartToGraphic(*FChart, g);
    }
}

// --- Graphical Chart

const TNTierCalcPageClass& TframeNTierChartYears::ClassInfo()
{
    static const TNTierCalcPageClass info =
        PageClassOf<TframeNTierChartYears>("TframeNTierChartYears", "Graphical Chart", 100);
    return info;
}

TframeNTierChartYears::TframeNTierChartYears(QWidget* aOwner, TNTierCalcClass& aCalcs)
    : TframeNTierBaseCalc(ClassInfo(), aOwner, aCalcs)
{
    auto* layout = new QHBoxLayout(this);
    FChart = new QCustomPlot(this);
    FChart->setObjectName(QStringLiteral("chtYears"));
    TChartConfig::ConfigChart(*FChart);
    layout->addWidget(FChart, 1);

    auto* options = new QVBoxLayout;
    auto* displayType = new QGroupBox(QStringLiteral("Display Type"), this);
    auto* dt = new QVBoxLayout(displayType);
    FDetails = new QRadioButton(QStringLiteral("Display Details"), displayType);
    FSimple = new QRadioButton(QStringLiteral("Simple Mode"), displayType);
    FDetails->setChecked(true);
    dt->addWidget(FDetails);
    dt->addWidget(FSimple);
    auto* displayData = new QGroupBox(QStringLiteral("Display Data"), this);
    auto* dd = new QVBoxLayout(displayData);
    FShowBalance = new QCheckBox(QStringLiteral("Balance"), displayData);
    FShowIncome = new QCheckBox(QStringLiteral("After-tax income"), displayData);
    FShowAccum = new QCheckBox(QStringLiteral("Accumulated after-tax income"), displayData);
    for (QCheckBox* c : {FShowBalance, FShowIncome, FShowAccum}) {
        c->setChecked(true);
        dd->addWidget(c);
    }
    FCalcTypeBox = new QGroupBox(QStringLiteral("Calculation Type"), this);
    auto* ct = new QVBoxLayout(FCalcTypeBox);
    FDataEntry = new QRadioButton(NTierNames::ReportVariants.value(0), FCalcTypeBox);
    FZeroRate = new QRadioButton(NTierNames::ReportVariants.value(1), FCalcTypeBox);
    FDataEntry->setChecked(true);
    ct->addWidget(FDataEntry);
    ct->addWidget(FZeroRate);
    options->addWidget(displayType);
    options->addWidget(displayData);
    options->addWidget(FCalcTypeBox);
    options->addStretch(1);
    layout->addLayout(options);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{FDetails, FSimple, FShowBalance, FShowIncome,
                                                                      FShowAccum, FDataEntry, FZeroRate})
        connect(b, &QAbstractButton::clicked, this, &TframeNTierChartYears::UpdateDisplay);
    SkinChanged();
}

void TframeNTierChartYears::SkinChanged() { TChartConfig::ConfigureChartColors(cctDisplay, *FChart); }

bool TframeNTierChartYears::ZeroReturnMode()
{
    return FCalcs.UsesVariableAnnuity() && ((FPrinting && FPrintingZeroPercent) || FZeroRate->isChecked());
}

void TframeNTierChartYears::UpdateDisplay()
{
    FCalcTypeBox->setVisible(FCalcs.UsesVariableAnnuity());
    FChart->clearPlottables();
    {
        TZeroRateScope zero(FCalcs, ZeroReturnMode());
        const bool balance = FShowBalance->isChecked();
        const bool income = FShowIncome->isChecked();
        const bool accum = FShowAccum->isChecked();
        if (FDetails->isChecked())
            BuildDetails(balance, income, accum);
        else
            BuildSimple(balance, income, accum);
    }
    FChart->legend->setVisible(FChart->plottableCount() > 0);
    FChart->rescaleAxes();
    if (FChart->yAxis->range().lower > 0)
        FChart->yAxis->setRangeLower(0);
    FChart->replot(QCustomPlot::rpQueuedReplot);
}

namespace {

QCPGraph* AreaSeries(QCustomPlot& aChart, const QString& aName, const QColor& aColor, QCPGraph* aBelow)
{
    QCPGraph* g = aChart.addGraph();
    g->setName(aName);
    g->setPen(Qt::NoPen);
    g->setBrush(aColor);
    g->setLineStyle(QCPGraph::lsLine);
    if (aBelow)
        g->setChannelFillGraph(aBelow);
    return g;
}

QCPBars* BarSeries(QCustomPlot& aChart, const QString& aName, const QColor& aColor)
{
    auto* b = new QCPBars(aChart.xAxis, aChart.yAxis);
    b->setName(aName);
    b->setPen(Qt::NoPen);
    b->setBrush(aColor);
    b->setWidth(0.6);
    return b;
}

QCPGraph* LineSeries(QCustomPlot& aChart, const QString& aName, const QColor& aColor)
{
    QCPGraph* g = aChart.addGraph();
    g->setName(aName);
    g->setPen(QPen(aColor, 4));
    g->setSelectable(QCP::stNone);
    return g;
}

} // namespace

void TframeNTierChartYears::BuildSimple(bool aBalance, bool aIncome, bool aAccum)
{
    TNTierTierYears& years = FCalcs.Years();
    QCPGraph* balance = aBalance ? AreaSeries(*FChart, QStringLiteral("Balance"), ToQColor(0x6E3C00), nullptr) : nullptr;
    QCPBars* income =
        aIncome ? BarSeries(*FChart, QStringLiteral("Annual After-Tax Income"), ToQColor(0x2A8CEB)) : nullptr;
    QCPGraph* accum =
        aAccum ? LineSeries(*FChart, QStringLiteral("Accumulated After-Tax Income"), ToQColor(0x87AE83)) : nullptr;
    for (int i = 0; i < FCalcs.TierCount(); ++i)
        FCalcs.Tier(i).RecalcTierYears();
    const int last = years.Count() - 1;
    for (int x = 0; x <= last; ++x) {
        const TNTierTierYear& y = years[x];
        if (balance) {
            balance->addData(x, y.Balance());
            // The area drops where an allocation ends.
            if (x < last && y.YearNu() >= 0) {
                const int next = years[x + 1].YearNu();
                double ended = 0;
                for (int i = 0; i < FCalcs.TierCount(); ++i) {
                    TTier& tier = FCalcs.Tier(i);
                    TNTierTierYear* now = TierYear(tier, y.YearNu());
                    if (!now || now->Balance() <= 0)
                        continue;
                    TNTierTierYear* then = TierYear(tier, next);
                    if (!then || then->Balance() <= 0)
                        ended += now->Balance();
                }
                if (ended > 0)
                    balance->addData(x, y.Balance() - ended);
            }
        }
        if (income)
            income->addData(x, y.AfterTaxIncome());
        if (accum)
            accum->addData(x, y.AccumAfterTaxIncome() > 0 ? y.AccumAfterTaxIncome() : NullPoint);
    }
}

void TframeNTierChartYears::BuildDetails(bool aBalance, bool aIncome, bool aAccum)
{
    TNTierTierYears& years = FCalcs.Years();
    struct TBalanceSeries
    {
        TTier* Tier; // null: the balance before the annuities start
        QCPGraph* Graph;
        std::vector<double> Values;
    };
    std::vector<TBalanceSeries> balances;
    std::vector<std::pair<TTier*, QCPBars*>> incomes;
    if (aBalance) {
        int count = FCalcs.AnnuityStartsInFuture() ? 1 : 0;
        for (int i = 0; i < FCalcs.TierCount(); ++i)
            if (FCalcs.Tier(i).TierYears().HasBalance())
                ++count;
        if (count > 0) {
            QList<TColor> colors(count);
            BuildColorGradient(0xFFB030, 0x6E3C00, colors);
            int next = 0;
            if (FCalcs.AnnuityStartsInFuture())
                balances.push_back({nullptr, nullptr, {}}), balances.back().Graph =
                    AreaSeries(*FChart, QStringLiteral("Balance for Accumulation"), ToQColor(colors[next++]), nullptr);
            for (int i = FCalcs.TierCount() - 1; i >= 0; --i) {
                TTier& tier = FCalcs.Tier(i);
                if (!tier.TierYears().HasBalance())
                    continue;
                QCPGraph* below = balances.empty() ? nullptr : balances.back().Graph;
                balances.push_back({&tier, AreaSeries(*FChart, QStringLiteral("Balance for ") + tier.TierName(),
                                                      ToQColor(colors[next++]), below),
                                    {}});
            }
        }
    }
    if (aIncome) {
        std::vector<TTier*> paying;
        for (int i = 0; i < FCalcs.TierCount(); ++i)
            if (FCalcs.Tier(i).TierYears().HasIncome())
                paying.push_back(&FCalcs.Tier(i));
        if (!paying.empty()) {
            QList<TColor> colors(static_cast<int>(paying.size()));
            BuildColorGradient(0x2A8CEB, 0x8AC0F4, colors);
            for (size_t k = 0; k < paying.size(); ++k)
                incomes.emplace_back(paying[k], BarSeries(*FChart, QStringLiteral("Annual After-Tax Income for ")
                                                                      + paying[k]->TierName(),
                                                          ToQColor(colors[static_cast<int>(k)])));
        }
    }
    QCPGraph* accum =
        aAccum ? LineSeries(*FChart, QStringLiteral("Accumulated After-Tax Income"), ToQColor(0x87AE83)) : nullptr;

    // Each area stands on the ones before it; a gap stays a gap.
    const int last = years.Count() - 1;
    std::vector<double> base(static_cast<size_t>(years.Count()), 0.0);
    for (TBalanceSeries& s : balances) {
        for (int x = 0; x <= last; ++x) {
            const TNTierTierYear& y = years[x];
            double v = 0;
            if (s.Tier) {
                TNTierTierYear* ty = TierYear(*s.Tier, y.YearNu());
                v = ty ? ty->Balance() : 0;
            } else {
                v = y.YearNu() <= 0 ? y.Balance() : 0;
            }
            const double b = base[static_cast<size_t>(x)];
            if (s.Tier && y.YearNu() == 0 && v > 0)
                s.Graph->addData(x, NullPoint);
            s.Graph->addData(x, v > 0 ? b + v : NullPoint);
            if (x < last && v > 0) {
                bool ends = false;
                if (s.Tier) {
                    TNTierTierYear* then = TierYear(*s.Tier, years[x + 1].YearNu());
                    ends = !then || then->Balance() <= 0;
                } else {
                    ends = y.YearNu() == 0;
                }
                if (ends)
                    s.Graph->addData(x, NullPoint);
            }
            if (v > 0)
                base[static_cast<size_t>(x)] = b + v;
        }
    }
    for (auto& [tier, bars] : incomes)
        for (int x = 0; x <= last; ++x) {
            TNTierTierYear* ty = TierYear(*tier, years[x].YearNu());
            const double v = ty ? ty->AfterTaxIncome() : 0;
            bars->addData(x, v > 0 ? v : NullPoint);
        }
    if (accum)
        for (int x = 0; x <= last; ++x) {
            const double v = years[x].AccumAfterTaxIncome();
            accum->addData(x, v > 0 ? v : NullPoint);
        }
}

void TframeNTierChartYears::GetReportGraphics(TZARQReportGraphics& aRGL, bool aPrintingZeroPercent)
{
    FPrinting = true;
    FPrintingZeroPercent = aPrintingZeroPercent;
    UpdateDisplay();
    DrawReportCharts(aRGL, {{QStringLiteral("imgLiveNTierDetail"), FChart}});
    // The gaps where an allocation ends are points off the page, which would
    // stretch the picture's bounds past any report's use: the chart fills
    // exactly its slot.
    for (int i = 0; i < aRGL.Count(); ++i) {
        TZARQReportGraphic& g = aRGL.At(i);
        if (g.ChartName().compare(QStringLiteral("imgLiveNTierDetail"), Qt::CaseInsensitive) == 0)
            g.Metafile.setBoundingRect(QRect(QPoint(0, 0), g.Rect.size().isEmpty() ? QSize(900, 450) : g.Rect.size()));
    }
    FPrinting = false;
    FPrintingZeroPercent = false;
    UpdateDisplay();
}

// --- Grid Overview

const TNTierCalcPageClass& TframeNTierCalcGridOverview::ClassInfo()
{
    static const TNTierCalcPageClass info =
        PageClassOf<TframeNTierCalcGridOverview>("TframeNTierCalcGridOverview", "Grid Overview", 200);
    return info;
}

TframeNTierCalcGridOverview::TframeNTierCalcGridOverview(QWidget* aOwner, TNTierCalcClass& aCalcs)
    : TframeNTierBaseCalc(ClassInfo(), aOwner, aCalcs), FModel(std::make_unique<QStandardItemModel>())
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    FCalcType = new QComboBox(this);
    FCalcType->setObjectName(QStringLiteral("cboCalcType"));
    FCalcType->addItem(NTierNames::ReportVariants.value(0), 0);
    FCalcType->addItem(NTierNames::ReportVariants.value(1), 1);
    FShowPreTax = new QCheckBox(QStringLiteral("Show Pre-Tax columns"), this);
    FShowAfterTax = new QCheckBox(QStringLiteral("Show After-Tax columns"), this);
    FShowFees = new QCheckBox(QStringLiteral("Show Fees"), this);
    FShowCashValue = new QCheckBox(QStringLiteral("Show Cash Value"), this);
    FShowPreTax->setChecked(true);
    FShowAfterTax->setChecked(true);
    bar->addWidget(FCalcType);
    for (QCheckBox* c : {FShowPreTax, FShowAfterTax, FShowFees, FShowCashValue}) {
        bar->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &TframeNTierCalcGridOverview::UpdateDisplay);
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    FGrid = new TBandedGridView(this);
    FGrid->setObjectName(QStringLiteral("bndtblvwTierValues"));
    layout->addWidget(FGrid, 1);
    connect(FCalcType, &QComboBox::activated, this, [this] {
        if (!FCreating)
            UpdateDisplay();
    });
    FCreating = false;
}

TframeNTierCalcGridOverview::~TframeNTierCalcGridOverview() { FGrid->SetModel(nullptr); }

void TframeNTierCalcGridOverview::UpdateDisplay()
{
    const bool variable = FCalcs.UsesVariableAnnuity();
    FCalcType->setVisible(variable);
    const int displayType = variable ? FCalcType->currentData().toInt() : 0;
    TZeroRateScope zero(FCalcs, displayType == 1);
    TNTierTierYears& years = FCalcs.Years();

    struct TColumn
    {
        QString Caption;
        int Band;
        std::function<double(int)> Value; // by row; <= 0 leaves the cell empty
    };
    std::vector<TColumn> columns;
    QStringList bands{QString()};
    columns.push_back({QStringLiteral("Year"), 0, nullptr});
    if (FCalcs.AnnuityStartsInFuture() && FCalcs.TierCount() > 0) {
        bands << QStringLiteral("Accumulation");
        TTier* first = &FCalcs.Tier(0);
        const int band = static_cast<int>(bands.size()) - 1;
        // Until the first allocation's own years begin.
        int stop = years.Count();
        for (int r = 0; r < years.Count(); ++r)
            if (TierYear(*first, years[r].YearNu())) {
                stop = r;
                break;
            }
        columns.push_back({QStringLiteral("Balance"), band, [&years, stop](int r) {
                               return r < stop ? years[r].Balance() : 0.0;
                           }});
    }
    const bool pre = FShowPreTax->isChecked(), after = FShowAfterTax->isChecked();
    const bool fees = FShowFees->isChecked(), cash = FShowCashValue->isChecked();
    for (int i = 0; i < FCalcs.TierCount(); ++i) {
        TTier* tier = &FCalcs.Tier(i);
        TNTierTierYears& ty = tier->TierYears();
        const bool balance = ty.HasBalance(), income = ty.HasIncome(), fee = ty.HasFee(),
                   cashValue = ty.HasCashValue();
        if (!(balance || (income && (pre || after)) || (cashValue && cash)))
            continue;
        bands << tier->TierName();
        const int band = static_cast<int>(bands.size()) - 1;
        const auto cell = [tier, &years](double (TNTierTierYear::*aGet)() const) {
            return [tier, &years, aGet](int r) {
                TNTierTierYear* y = TierYear(*tier, years[r].YearNu());
                return y ? (y->*aGet)() : 0.0;
            };
        };
        if (balance)
            columns.push_back({QStringLiteral("Balance"), band, cell(&TNTierTierYear::Balance)});
        if (income && pre)
            columns.push_back({QStringLiteral("Pre-Tax Income"), band, cell(&TNTierTierYear::PreTaxIncome)});
        if (income && after)
            columns.push_back({QStringLiteral("After-Tax Income"), band, cell(&TNTierTierYear::AfterTaxIncome)});
        if (cashValue && cash)
            columns.push_back({QStringLiteral("Cash Value"), band, cell(&TNTierTierYear::CashValue)});
        if (fee && fees)
            columns.push_back({QStringLiteral("Annual Fee"), band, cell(&TNTierTierYear::Fee)});
    }

    auto model = std::make_unique<QStandardItemModel>(years.Count(), static_cast<int>(columns.size()));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        model->setHeaderData(c, Qt::Horizontal, columns[static_cast<size_t>(c)].Caption);
        model->setHeaderData(c, Qt::Horizontal, int(Qt::AlignHCenter | Qt::AlignBottom), Qt::TextAlignmentRole);
    }
    for (int r = 0; r < years.Count(); ++r) {
        auto* year = new QStandardItem(QString::number(r));
        year->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        year->setEditable(false);
        model->setItem(r, 0, year);
        for (int c = 1; c < static_cast<int>(columns.size()); ++c) {
            const double v = columns[static_cast<size_t>(c)].Value(r);
            if (v > 0)
                model->setItem(r, c, MoneyItem(v));
        }
    }
    FormatMoneyCells(*model, QStringLiteral("$,0;($,0)"), 1);
    FGrid->SetModel(model.get());
    FModel = std::move(model);
    while (FGrid->BandCount() < bands.size())
        FGrid->AddBand(QString());
    for (int b = 0; b < FGrid->BandCount(); ++b) {
        FGrid->SetBandCaption(b, b < bands.size() ? bands[b] : QString());
        FGrid->SetBandVisible(b, b < bands.size());
    }
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        FGrid->SetColumnBand(c, columns[static_cast<size_t>(c)].Band);
    FGrid->Refresh();
    // Wide enough for the values and the captions.
    const QFontMetrics fm(FGrid->View()->font());
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        FGrid->View()->resizeColumnToContents(c);
        const int caption = fm.horizontalAdvance(columns[static_cast<size_t>(c)].Caption) + 16;
        if (FGrid->View()->columnWidth(c) < caption)
            FGrid->View()->setColumnWidth(c, caption);
    }
    for (int b = 1; b < bands.size(); ++b) {
        int width = 0, last = -1;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            if (columns[static_cast<size_t>(c)].Band == b) {
                width += FGrid->View()->columnWidth(c);
                last = c;
            }
        const int caption = fm.horizontalAdvance(bands[b]) + 16;
        if (last >= 0 && width < caption)
            FGrid->View()->setColumnWidth(last, FGrid->View()->columnWidth(last) + caption - width);
    }
}

// --- Debug

const TNTierCalcPageClass& TframeNTierDebug::ClassInfo()
{
    static const TNTierCalcPageClass info =
        PageClassOf<TframeNTierDebug>("TframeNTierDebug", "Debug", 400, [] { return TZARQBaseForm::DebugMode(); });
    return info;
}

TframeNTierDebug::TframeNTierDebug(QWidget* aOwner, TNTierCalcClass& aCalcs)
    : TframeNTierBaseCalc(ClassInfo(), aOwner, aCalcs)
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Save to Excel"), this);
    save->setObjectName(QStringLiteral("btnSaveToExcel"));
    FShowPennies = new QCheckBox(QStringLiteral("Show Penny Values"), this);
    FAnnual = new QRadioButton(QStringLiteral("Annual Values"), this);
    FMonthly = new QRadioButton(QStringLiteral("Monthly Values"), this);
    FAnnual->setChecked(true);
    bar->addWidget(save);
    bar->addWidget(FShowPennies);
    bar->addWidget(FAnnual);
    bar->addWidget(FMonthly);
    bar->addStretch(1);
    layout->addLayout(bar);
    FLevels = new QTabWidget(this);
    FLevels->setObjectName(QStringLiteral("grdTiers"));
    FLevels->setTabPosition(QTabWidget::North);
    layout->addWidget(FLevels, 1);
    // Several requests in a row rebuild once.
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(100);
    connect(FTimer, &QTimer::timeout, this, &TframeNTierDebug::Rebuild);
    connect(FAnnual, &QRadioButton::clicked, this, &TframeNTierDebug::UpdateDisplay);
    connect(FMonthly, &QRadioButton::clicked, this, &TframeNTierDebug::UpdateDisplay);
    connect(FShowPennies, &QCheckBox::clicked, this, &TframeNTierDebug::ApplyMoneyFormat);
    connect(FLevels, &QTabWidget::currentChanged, this, &TframeNTierDebug::PlaceFooters);
    // The file holds every allocation, not only the level shown.
    connect(save, &QPushButton::clicked, this, [this] {
        const int shown = FLevels->currentIndex();
        if (shown < 0 || shown >= static_cast<int>(FGrids.size()))
            return;
        QString written;
        ::ExportGridToFile(QStringLiteral("Save Annuity Tiers"), *FGrids[static_cast<size_t>(shown)],
                           [this](const QString& aFileName, TGridExportFormat aFormat) { SaveToFile(aFileName, aFormat); },
                           written);
    });
}

TframeNTierDebug::~TframeNTierDebug()
{
    // The levels go after the members: they must no longer place the footers.
    FLevels->disconnect(this);
    for (TZARQGridView* grid : FGrids) {
        grid->View()->header()->disconnect(this);
        grid->View()->horizontalScrollBar()->disconnect(this);
        grid->SetModel(nullptr);
    }
    FGrids.clear();
    FFooters.clear();
}

TZARQGridView* TframeNTierDebug::LevelGrid(int aTier) const
{
    return aTier >= 0 && aTier < static_cast<int>(FGrids.size()) ? FGrids[static_cast<size_t>(aTier)] : nullptr;
}

QString TframeNTierDebug::FooterText(int aTier) const
{
    return aTier >= 0 && aTier < static_cast<int>(FFooters.size()) ? FFooters[static_cast<size_t>(aTier)]->text()
                                                                    : QString();
}

void TframeNTierDebug::UpdateDisplay() { FTimer->start(); }

void TframeNTierDebug::Rebuild()
{
    FTimer->stop();
    for (TZARQGridView* grid : FGrids)
        grid->SetModel(nullptr);
    FGrids.clear();
    FFooters.clear();
    while (FLevels->count() > 0) {
        QWidget* w = FLevels->widget(0);
        FLevels->removeTab(0);
        delete w;
    }
    FModels.clear();
    const bool monthly = FMonthly->isChecked();
    for (int i = 0; i < FCalcs.TierCount(); ++i) {
        TTier& tier = FCalcs.Tier(i);
        TNTierTierYears& rows = monthly ? tier.TierMonths() : tier.TierYears();
        const bool balance = rows.HasBalance(), income = rows.HasIncome(), fee = rows.HasFee();
        QStringList captions{monthly ? QStringLiteral("Month") : QStringLiteral("Year")};
        if (balance)
            captions << QStringLiteral("Balance");
        if (income)
            captions << QStringLiteral("Pre-Tax Income") << QStringLiteral("After-Tax Income")
                     << QStringLiteral("Accum After-Tax Income");
        if (fee)
            captions << QStringLiteral("Fee");
        if (balance)
            captions << QStringLiteral("Cash Value");
        auto model = std::make_unique<QStandardItemModel>(rows.Count(), static_cast<int>(captions.size()));
        model->setHorizontalHeaderLabels(captions);
        for (int r = 0; r < rows.Count(); ++r) {
            const TNTierTierYear& y = rows[r];
            auto* nu = new QStandardItem(QString::number(y.YearNu()));
            nu->setEditable(false);
            model->setItem(r, 0, nu);
            int c = 1;
            const auto put = [&](double aValue, bool aShow) {
                if (aShow)
                    model->setItem(r, c, MoneyItem(aValue));
                ++c;
            };
            if (balance)
                put(y.Balance(), y.Balance() > 0);
            if (income) {
                const bool paid = y.PreTaxIncome() > 0;
                put(y.PreTaxIncome(), paid);
                put(y.AfterTaxIncome(), paid);
                put(y.AccumAfterTaxIncome(), paid);
            }
            if (fee)
                put(y.Fee(), y.Fee() > 0);
            if (balance)
                put(y.CashValue(), y.CashValue() > 0);
        }
        // The level: its rows, and under them a footer with the after-tax sum.
        auto* level = new QWidget(FLevels);
        auto* box = new QVBoxLayout(level);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        auto* grid = new TZARQGridView(level);
        grid->SetModel(model.get());
        box->addWidget(grid, 1);
        auto* footer = new QWidget(level);
        footer->setObjectName(QStringLiteral("pnlFooter"));
        footer->setFixedHeight(footer->fontMetrics().height() + 8);
        auto* sum = new QLabel(footer);
        sum->setObjectName(QStringLiteral("lblAfterTaxSum"));
        sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sum->setVisible(income);
        box->addWidget(footer);
        FLevels->addTab(level, tier.TierName());
        FGrids.push_back(grid);
        FFooters.push_back(sum);
        connect(grid->View()->header(), &QHeaderView::sectionResized, this, &TframeNTierDebug::PlaceFooters);
        connect(grid->View()->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TframeNTierDebug::PlaceFooters);
        FModels.push_back(std::move(model));
    }
    ApplyMoneyFormat();
}

namespace {

// The column captioned aCaption in a level's model; -1 when it has none.
int CaptionColumn(const QStandardItemModel& aModel, const QString& aCaption)
{
    for (int c = 0; c < aModel.columnCount(); ++c)
        if (aModel.headerData(c, Qt::Horizontal).toString() == aCaption)
            return c;
    return -1;
}

const QString AfterTaxCaption = QStringLiteral("After-Tax Income");

// The sum of a level's after-tax incomes, to the cent.
Currency AfterTaxSum(const QStandardItemModel& aModel)
{
    const int column = CaptionColumn(aModel, AfterTaxCaption);
    Currency sum;
    if (column < 0)
        return sum;
    for (int r = 0; r < aModel.rowCount(); ++r)
        if (const QStandardItem* item = aModel.item(r, column))
            sum += Currency(item->data(MoneyValueRole).toDouble());
    return sum;
}

} // namespace

// Each footer stands under its level's "After-Tax Income" column.
void TframeNTierDebug::PlaceFooters()
{
    for (size_t i = 0; i < FGrids.size() && i < FModels.size(); ++i) {
        QLabel* label = FFooters[i];
        const int column = CaptionColumn(*FModels[i], AfterTaxCaption);
        if (column < 0)
            continue;
        QTreeView* view = FGrids[i]->View();
        const QPoint origin = label->parentWidget()->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(0, 0)));
        const int left = origin.x() + view->header()->sectionViewportPosition(column);
        const int width = std::max(view->header()->sectionSize(column), label->sizeHint().width());
        label->setGeometry(left, 0, width - 4, label->parentWidget()->height());
    }
}

std::unique_ptr<QStandardItemModel> TframeNTierDebug::AllTiersModel() const
{
    const bool monthly = FMonthly->isChecked();
    const QStringList captions{monthly ? QStringLiteral("Month") : QStringLiteral("Year"), QStringLiteral("Balance"),
                               QStringLiteral("Pre-Tax Income"), AfterTaxCaption,
                               QStringLiteral("Accum After-Tax Income"), QStringLiteral("Fee"),
                               QStringLiteral("Cash Value")};
    auto all = std::make_unique<QStandardItemModel>(0, static_cast<int>(captions.size()));
    all->setHorizontalHeaderLabels(captions);
    const auto number = [](const QVariant& aValue) {
        auto* item = new QStandardItem;
        item->setData(aValue, Qt::DisplayRole);
        return item;
    };
    for (size_t i = 0; i < FModels.size(); ++i) {
        const QStandardItemModel& m = *FModels[i];
        QList<QStandardItem*> group;
        auto* name = new QStandardItem(FLevels->tabText(static_cast<int>(i)));
        name->setData(name->text(), GridCaptionRole);
        group << name;
        for (int c = 1; c < captions.size(); ++c)
            group << new QStandardItem;
        if (CaptionColumn(m, AfterTaxCaption) >= 0)
            group[captions.indexOf(AfterTaxCaption)]->setData(AfterTaxSum(m).ToDouble(), Qt::DisplayRole);
        all->appendRow(group);
        QList<int> to;
        for (int c = 0; c < m.columnCount(); ++c)
            to << captions.indexOf(m.headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < m.rowCount(); ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < captions.size(); ++c)
                row << new QStandardItem;
            for (int c = 0; c < m.columnCount(); ++c) {
                const QStandardItem* cell = m.item(r, c);
                if (!cell || to[c] < 0)
                    continue;
                delete row[to[c]];
                row[to[c]] = c == 0 ? number(cell->text().toInt())
                                    : number(Currency(cell->data(MoneyValueRole).toDouble()).ToDouble());
            }
            name->appendRow(row);
        }
    }
    return all;
}

void TframeNTierDebug::SaveToFile(const QString& aFileName, TGridExportFormat aFormat) const
{
    const std::unique_ptr<QStandardItemModel> all = AllTiersModel();
    ExportGridModel(*all, aFileName, aFormat, QStringLiteral("Annuity Tiers"));
}

void TframeNTierDebug::ApplyMoneyFormat()
{
    const QString format = FShowPennies->isChecked() ? QStringLiteral("$,0.00") : QStringLiteral("$,0");
    for (size_t i = 0; i < FModels.size() && i < FGrids.size(); ++i) {
        QStandardItemModel& m = *FModels[i];
        FormatMoneyCells(m, format, 1);
        // The footer's sum always shows its cents.
        FFooters[i]->setText(FormatFloat(QStringLiteral("$,0.00"), AfterTaxSum(m).ToDouble()));
        for (int c = 0; c < m.columnCount(); ++c)
            FGrids[i]->View()->resizeColumnToContents(c);
    }
    PlaceFooters();
}
