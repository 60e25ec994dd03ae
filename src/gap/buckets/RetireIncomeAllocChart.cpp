#include "gap/buckets/RetireIncomeAllocChart.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireActColorConfig.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/DateTime.h"
#include "ui/framework/ChartConfig.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

namespace AllocChartParts {

QColor FromBGR(int aValue) { return QColor(aValue & 0xFF, (aValue >> 8) & 0xFF, (aValue >> 16) & 0xFF); }

const TRetireAllocConfig* ChartConfig()
{
    try {
        return &Config().Get<TRetireAllocConfig>();
    } catch (const Exception&) {
        return nullptr;
    }
}

class TAllocPlot : public QCustomPlot
{
public:
    TAllocPlot(TframeRetireIncomeAllocChart& aOwner, QWidget* aParent) : QCustomPlot(aParent), FOwner(aOwner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override { FOwner.MousePress(e->pos(), e->button()); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            FOwner.MouseMove(e->pos());
    }
    void mouseReleaseEvent(QMouseEvent*) override { FOwner.MouseRelease(); }

private:
    TframeRetireIncomeAllocChart& FOwner;
};

} // namespace AllocChartParts

using namespace AllocChartParts;

TframeRetireIncomeAllocChart::TframeRetireIncomeAllocChart(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeAllocBaseEditor(aOwner, aCalcs)
{
    setObjectName(QStringLiteral("TframeRetireIncomeAllocChart"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FChart = new TAllocPlot(*this, this);
    FChart->setObjectName(QStringLiteral("chrtAllocs"));
    TChartConfig::ConfigChart(*FChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    l->addWidget(FChart);
    FGUIAllocs.OnGetShift = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
    FGUIAllocs.OnFocusedAllocChanged = [this] {
        if (FLoading > 0)
            return;
        Redraw();
        if (OnFocusedAllocChanged)
            OnFocusedAllocChanged();
    };
    FGUIAllocs.OnAllocationsChanged = [this] {
        if (FLoading == 0 && OnAllocsChanged)
            OnAllocsChanged();
    };
}

TRetireAllocActCalcMode TframeRetireIncomeAllocChart::Mode() const { return FRetireCalcs.IncomeAllocActs().Setup().GetCalcMode(); }

bool TframeRetireIncomeAllocChart::Locked() const { return Mode() != raacmAllowRecalc; }

int TframeRetireIncomeAllocChart::FocusedAllocId() const
{
    const TGUIChartAlloc* b = FGUIAllocs.FocusedGUIAlloc();
    return b ? b->ActID() : -1;
}

void TframeRetireIncomeAllocChart::SetFocusedAllocId(int aID)
{
    for (int i = 0; i < FGUIAllocs.Count(); ++i)
        if (FGUIAllocs.Items(i).ActID() == aID) {
            FGUIAllocs.SetFocusedGUIAllocIdx(i);
            return;
        }
    FGUIAllocs.SetFocusedGUIAllocIdx(-1);
}

void TframeRetireIncomeAllocChart::UpdateCalcs(TAllocCalcState aState)
{
    if (aState != rcsPreAllocs)
        return;
    const TRetireAllocConfig* cfg = ChartConfig();
    const bool annual = !cfg || cfg->ChartDisplayValues == acdvAnnual;
    TRetireSavingValues& values = FRetireCalcs.RetireValues();
    TRetireValuesTimePeriods& periods = annual ? values.AnnualValues() : values.MonthlyAvgs();
    FChart->clearPlottables();
    FIncome = nullptr;
    FActBars.clear();
    const bool simple = !cfg || cfg->AllocationChartOption == racoSimple;
    if (simple) {
        FIncome = new QCPBars(FChart->xAxis, FChart->yAxis);
        FIncome->setName(QStringLiteral("Income"));
        FIncome->setBrush(cfg ? FromBGR(cfg->IncomeSeriesColor) : QColor(Qt::blue));
        FIncome->setPen(Qt::NoPen);
        FIncome->setWidth(0.6);
    }
    // Income by account: the accounts that paid, bucket accounts left out, as the Retirement Years chart orders them.
    std::vector<const TRetireAccount*> shown;
    QCPBars* below = FIncome;
    if (cfg && cfg->AllocationChartOption == racoShowActs) {
        TRetireAccounts acts;
        values.GetAccounts(acts, [&periods](TRetireAccount* a) {
            if (!a->ActHasDist() || dynamic_cast<const TRetireAllocAct*>(a) || a->RetireAccountType() == ratSideFund)
                return false;
            for (int i = 0; i < periods.Count(); ++i)
                if (periods[i].IncomeByAccount(a, {}, TRetireAccountRequestTypeSet{rartTransfer}, rittAfterTax, false) > Currency())
                    return true;
            return false;
        });
        acts.SortForRetireYearsIncomeChart();
        shown.assign(acts.begin(), acts.end());
        TRetireActColorConfig colors;
        colors.InitActColors(shown);
        for (const TRetireAccount* a : shown) {
            auto* bars = new QCPBars(FChart->xAxis, FChart->yAxis);
            bars->setName(a->Name());
            QColor color(Qt::darkGreen);
            try {
                color = FromBGR(colors.GetActChartColor(FRetireCalcs, *a));
            } catch (const std::exception&) {
                // The settings' colours are not there: one colour for all.
            }
            bars->setBrush(color);
            bars->setPen(Qt::NoPen);
            bars->setWidth(0.6);
            if (below)
                bars->moveAbove(below);
            below = bars;
            FActBars.push_back(bars);
        }
    }
    FShortfall = new QCPBars(FChart->xAxis, FChart->yAxis);
    FShortfall->setName(QStringLiteral("Shortfall"));
    FShortfall->setBrush(QColor(200, 40, 40));
    FShortfall->setPen(Qt::NoPen);
    FShortfall->setWidth(0.6);
    if (below)
        FShortfall->moveAbove(below);
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    FBars = periods.Count();
    for (int i = 0; i < periods.Count(); ++i) {
        const TRetireValuesTimePeriod& p = periods[i];
        const Currency shortfall = p.Shortfall();
        if (FIncome)
            FIncome->addData(i, p.GetTotalIncome({}, {}, rittAfterTax).ToDouble());
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const Currency v = p.IncomeByAccount(shown[k], {}, TRetireAccountRequestTypeSet{rartTransfer}, rittAfterTax, false);
            if (v > Currency())
                FActBars[k]->addData(i, v.ToDouble());
        }
        FShortfall->addData(i, shortfall > Currency() ? shortfall.ToDouble() : 0.0);
        QString label = QString::number(p.Year());
        if (cfg && cfg->ChartBottomAxis == acbaYearOfRetire)
            label = QString::number(i + 1);
        else if (cfg && cfg->ChartBottomAxis == acbaAges)
            label = QString::number(static_cast<int>(TRetirePersonBase::CalcRetireAge(FRetireCalcs.Client().DOB(), p.EOYDate())));
        ticker->addTick(i, label);
    }
    FChart->xAxis->setTicker(ticker);
    FChart->xAxis->setRange(-0.5, std::max(FBars, 1) - 0.5);
    FChart->yAxis->rescale();
    FChart->yAxis->setRangeLower(0);
    FChart->yAxis->setRangeUpper(std::max(FChart->yAxis->range().upper * 1.1, 1.0));
    const char* axis[3] = {"Calendar Year", "Year of Retirement", "Client's Age"};
    FChart->xAxis->setLabel(QLatin1String(axis[cfg ? static_cast<int>(cfg->ChartBottomAxis) : 0]));
    FChart->yAxis->setLabel(QStringLiteral("%1%2").arg(annual ? QStringLiteral("Annual") : QStringLiteral("Avg. Monthly"),
                                                       cfg && cfg->AllocationChartOption == racoShortfallOnly
                                                           ? QStringLiteral(" Shortfall")
                                                           : QStringLiteral(" Income and Shortfall")));
    FGUIAllocs.AxisMin = -0.5;
    FGUIAllocs.AxisMax = std::max(FBars, 1) - 0.5;
    FChartLoaded = true;
    if (!FAllocationsLoaded)
        LoadData();
    FGUIAllocs.SetEnabled(Mode() == raacmAllowRecalc);
    Redraw();
}

void TframeRetireIncomeAllocChart::LoadData()
{
    if (!FChartLoaded) {
        FAllocationsLoaded = false;
        return;
    }
    ++FLoading;
    const int focus = FocusedAllocId();
    FGUIAllocs.Clear();
    TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
    for (int i = 0; i < allocs.Count(); ++i) {
        TRetireAllocAct* b = allocs.Bucket(i);
        FGUIAllocs.Add(b->ActID(), b->Name(), b->Active(), b->Dist().NumYears()).SetAllowDragging(Mode() == raacmAllowRecalc);
    }
    FGUIAllocs.Realign();
    SetFocusedAllocId(!FAllocationsLoaded && OnGetFocusedAllocId ? OnGetFocusedAllocId() : focus);
    --FLoading;
    FAllocationsLoaded = true;
    FGUIAllocs.SetEnabled(Mode() == raacmAllowRecalc);
    Redraw();
}

void TframeRetireIncomeAllocChart::Redraw()
{
    FChart->clearItems();
    const TRetireAllocConfig* cfg = ChartConfig();
    const int transparency = cfg ? cfg->BandTransparency : 50;
    const bool enabled = FGUIAllocs.Enabled();
    for (int i = 0; i < FGUIAllocs.Count(); ++i) {
        const TGUIChartAlloc& b = FGUIAllocs.Items(i);
        QColor fill = cfg ? FromBGR(b.Focused() ? cfg->BandHighlightColor : cfg->BandNormalColor)
                          : QColor(b.Focused() ? Qt::yellow : Qt::lightGray);
        fill.setAlpha(255 * (100 - transparency) / 100);
        auto* band = new QCPItemRect(FChart);
        band->setLayer(QStringLiteral("background"));
        band->topLeft->setTypeX(QCPItemPosition::ptPlotCoords);
        band->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->bottomRight->setTypeX(QCPItemPosition::ptPlotCoords);
        band->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->topLeft->setCoords(b.StartValue(), 0);
        band->bottomRight->setCoords(b.EndValue(), 1);
        band->setBrush(b.Active() ? QBrush(fill) : QBrush(fill, Qt::BDiagPattern));
        band->setPen(Qt::NoPen);
        if (b.ShowEndLine()) {
            auto* end = new QCPItemStraightLine(FChart);
            end->point1->setCoords(b.EndValue(), 0);
            end->point2->setCoords(b.EndValue(), 1);
            end->setPen(QPen(enabled ? Qt::black : QColor(192, 192, 192), 1));
        }
        auto* label = new QCPItemText(FChart);
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords((b.StartValue() + b.EndValue()) / 2, 0.08);
        label->setText(b.ActName());
        QFont f = FChart->font();
        f.setPointSize(b.Focused() ? 10 : 8);
        f.setBold(b.Focused());
        label->setFont(f);
        label->setColor(enabled ? Qt::black : QColor(192, 192, 192));
        label->setPen(QPen(enabled ? Qt::black : QColor(192, 192, 192)));
        label->setBrush(Qt::white);
        label->setPadding(QMargins(6, 3, 6, 3));
    }
    if (FShortfall) {
        // The focused bucket's shortfall bars take the highlight colour.
        const TGUIChartAlloc* focused = FGUIAllocs.FocusedGUIAlloc();
        const bool highlight = focused && (!cfg || cfg->UseChartHighlightSeriesColor);
        FShortfall->setBrush(QColor(200, 40, 40));
        if (highlight && FBars > 0) {
            auto* over = new QCPItemRect(FChart);
            over->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
            over->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
            over->topLeft->setCoords(focused->StartValue(), 0.995);
            over->bottomRight->setCoords(focused->EndValue(), 1.0);
            over->setBrush(cfg ? FromBGR(cfg->ChartHighlightSeriesColor) : QColor(170, 0, 0));
            over->setPen(Qt::NoPen);
        }
    }
    if (Locked()) {
        FLocked = new QCPItemText(FChart);
        FLocked->position->setType(QCPItemPosition::ptAxisRectRatio);
        FLocked->position->setCoords(0.5, 0.5);
        FLocked->setText(QStringLiteral("Editing Locked"));
        QFont f = FChart->font();
        f.setBold(true);
        f.setPixelSize(16);
        FLocked->setFont(f);
        FLocked->setPadding(QMargins(20, 10, 20, 10));
        FLocked->setPen(QPen(Qt::black));
        FLocked->setBrush(Qt::white);
    } else {
        FLocked = nullptr;
    }
    FChart->replot();
}

int TframeRetireIncomeAllocChart::PixelOf(double aX) const { return static_cast<int>(std::lround(FChart->xAxis->coordToPixel(aX))); }

void TframeRetireIncomeAllocChart::MousePress(const QPoint& aPos, Qt::MouseButton aButton)
{
    if (!FGUIAllocs.Enabled())
        return;
    const double x = FChart->xAxis->pixelToCoord(aPos.x());
    for (int i = 0; i < FGUIAllocs.Count(); ++i)
        if (std::abs(PixelOf(FGUIAllocs.Items(i).EndValue()) - aPos.x()) <= 3 && aButton == Qt::LeftButton) {
            FDragging = i;
            return;
        }
    for (int i = 0; i < FGUIAllocs.Count(); ++i)
        if (x >= FGUIAllocs.Items(i).StartValue() && x < FGUIAllocs.Items(i).EndValue()) {
            FGUIAllocs.ClickBand(i);
            return;
        }
    const int bar = std::clamp(static_cast<int>(std::lround(x)), 0, std::max(FBars - 1, 0));
    if (TRetireAllocAct* added = FGUIAllocs.ClickAdd(FRetireCalcs.IncomeAllocActs(), x, bar, aButton == Qt::LeftButton)) {
        (void)added;
        if (OnAllocsChanged)
            OnAllocsChanged();
        if (OnFocusedAllocChanged)
            OnFocusedAllocChanged();
        Redraw();
    }
}

void TframeRetireIncomeAllocChart::MouseMove(const QPoint& aPos)
{
    if (FDragging < 0)
        return;
    FGUIAllocs.DragEnd(FDragging, FChart->xAxis->pixelToCoord(aPos.x()));
    Redraw();
}

void TframeRetireIncomeAllocChart::MouseRelease() { FDragging = -1; }

QVector<double> TframeRetireIncomeAllocChart::ShortfallValues() const
{
    QVector<double> v;
    if (FShortfall)
        for (auto it = FShortfall->data()->constBegin(); it != FShortfall->data()->constEnd(); ++it)
            v << it->value;
    return v;
}

QStringList TframeRetireIncomeAllocChart::SeriesNames() const
{
    QStringList names;
    for (int i = 0; i < FChart->plottableCount(); ++i)
        names << FChart->plottable(i)->name();
    // Stacked bars list bottom first by what each sits on.
    QStringList ordered;
    for (int i = 0; i < FChart->plottableCount(); ++i)
        if (auto* b = qobject_cast<QCPBars*>(FChart->plottable(i)); b && !b->barBelow()) {
            for (QCPBars* x = b; x; x = x->barAbove())
                ordered << x->name();
        }
    return ordered.isEmpty() ? names : ordered;
}

double TframeRetireIncomeAllocChart::SeriesValue(const QString& aName, int aBar) const
{
    for (int i = 0; i < FChart->plottableCount(); ++i)
        if (auto* b = qobject_cast<QCPBars*>(FChart->plottable(i)); b && b->name() == aName) {
            auto it = b->data()->findBegin(aBar, false);
            return it != b->data()->constEnd() && std::lround(it->key) == aBar ? it->value : 0.0;
        }
    return 0.0;
}

void TframeRetireIncomeAllocChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}
