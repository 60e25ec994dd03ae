#include "calculators/paycheck/charts/PayCharts.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "model/tax/paycheck/Paycheck.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/Editors.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <qcustomplot.h>

#include <cmath>
#include <numbers>

namespace {

QString WholeMoney(double aValue)
{
    return FormatCurr(QStringLiteral("$,0;-$,0"), Currency(std::round(aValue)));
}

} // namespace

// --- one pie ---------------------------------------------------------------

TPaycheckPieChart::TPaycheckPieChart(QWidget* aParent) : QWidget(aParent)
{
    setMinimumSize(220, 200);
}

QList<TPaycheckPieChart::TSlice> TPaycheckPieChart::ShownSlices() const
{
    double total = 0;
    for (const TSlice& s : Slices)
        total += s.Value;
    if (GroupBelowPercent <= 0 || total <= 0)
        return Slices;
    QList<TSlice> shown;
    TSlice other{0, QColor(Qt::gray), QString()};
    for (const TSlice& s : Slices) {
        if (s.Value / total * 100 < GroupBelowPercent)
            other.Value += s.Value;
        else
            shown << s;
    }
    if (other.Value > 0) {
        other.Label = QStringLiteral("Other %1").arg(WholeMoney(other.Value));
        shown << other;
    }
    return shown;
}

void TPaycheckPieChart::Paint(QPainter& aPainter, const QRect& aRect, bool aForReport) const
{
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    QRect area = aRect;
    const QFontMetrics fm(aPainter.font());
    if (!aForReport && !Title.isEmpty()) {
        aPainter.setPen(palette().color(QPalette::WindowText));
        aPainter.drawText(area.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, Title);
        area.setTop(area.top() + fm.height() + 4);
    }
    const QList<TSlice> slices = ShownSlices();
    double total = 0;
    for (const TSlice& s : slices)
        total += s.Value;
    // Room around the pie for the labels.
    int labelWidth = 0;
    for (const TSlice& s : slices)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(s.Label));
    const int side = std::max(40, std::min(area.width() - 2 * labelWidth - 24, area.height() - 2 * fm.height() - 16));
    const QRect pie(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    if (total > 0) {
        double start = 90;  // the first slice starts at the top
        for (const TSlice& s : slices) {
            const double span = s.Value / total * 360;
            aPainter.setPen(aForReport ? QPen(Qt::white) : QPen(Qt::NoPen));
            aPainter.setBrush(s.Color);
            aPainter.drawPie(pie, int(std::lround(start * 16)), int(std::lround(-span * 16)));
            if (!aForReport) {
                const double mid = (start - span / 2) * std::numbers::pi / 180;
                const QPointF c = QRectF(pie).center();
                const double r = side / 2.0;
                const QPointF edge(c.x() + r * std::cos(mid), c.y() - r * std::sin(mid));
                const QPointF tip(c.x() + (r + 8) * std::cos(mid), c.y() - (r + 8) * std::sin(mid));
                aPainter.setPen(palette().color(QPalette::WindowText));
                aPainter.drawLine(edge, tip);
                const int w = fm.horizontalAdvance(s.Label);
                const QPointF at(std::cos(mid) >= 0 ? tip.x() + 2 : tip.x() - w - 2, tip.y() + fm.ascent() / 2.0);
                aPainter.drawText(at, s.Label);
            }
            start -= span;
        }
    }
    aPainter.restore();
}

void TPaycheckPieChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect(), false);
}

// --- the window --------------------------------------------------------------

TfrmPaycheckCharts::TfrmPaycheckCharts(QWidget* aOwner, const TPaycheckCalcs& aPaychecks)
    : TZARQBaseForm(aOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FPaySetup(Config().Get<TPaySetup>()), FPaychecks(aPaychecks)
{
    setObjectName(QStringLiteral("frmPaycheckCharts"));
    setWindowTitle(QStringLiteral("Paycheck Comparison Graphs"));
    resize(646, 694);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    btnClose = new QToolButton(this);
    btnClose->setText(QStringLiteral("Close"));
    btnClose->setIcon(LoadGlyphFromResource(QStringLiteral("WINDOW_CLOSE_16")));
    btnClose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnClose->setAutoRaise(true);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::hide);
    top->addWidget(btnClose);
    v->addLayout(top);
    FChartsLayout = new QBoxLayout(QBoxLayout::TopToBottom);
    const QStringList titles{QStringLiteral("Current"), QStringLiteral("Proposed #1"), QStringLiteral("Proposed #2")};
    for (int i = 0; i < 3; ++i) {
        Pies[i] = new TPaycheckPieChart(this);
        Pies[i]->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
        Pies[i]->Title = titles[i];
        Pies[i]->installEventFilter(this);
        FChartsLayout->addWidget(Pies[i], 1);
    }
    BarChart = new QCustomPlot(this);
    BarChart->setObjectName(QStringLiteral("Chart2Bars"));
    BarChart->installEventFilter(this);
    TChartConfig::ConfigChart(*BarChart);
    BarChart->legend->setVisible(true);
    FChartsLayout->insertWidget(2, BarChart, 1);
    BarChart->hide();
    v->addLayout(FChartsLayout, 1);

    mnuSettings = new QMenu(this);
    const auto group = [this](std::initializer_list<QAction**> aItems, std::initializer_list<const char*> aCaptions) {
        auto* g = new QActionGroup(mnuSettings);
        auto caption = aCaptions.begin();
        for (QAction** a : aItems) {
            *a = mnuSettings->addAction(QString::fromUtf8(*caption++));
            (*a)->setCheckable(true);
            g->addAction(*a);
        }
        mnuSettings->addSeparator();
    };
    group({&dxbbWindowNormal, &dxbbWindowMaximized}, {"Normal", "Maximized"});
    group({&dxbbPie, &dxbbBarVert, &dxbbBarHorz}, {"Pie Charts", "Stacked Bar-Vertical", "Stacked Bar-Horizontal"});
    dxbbGroupPieSlices = mnuSettings->addAction(QStringLiteral("Group Pie Slices below Percent"));
    dxbbGroupPieSlices->setCheckable(true);
    dxbbGroupPieSlices->setChecked(FPaySetup.GroupPieSlice);
    {
        auto* holder = new QWidget(mnuSettings);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(8, 2, 8, 2);
        h->addWidget(new QLabel(QStringLiteral("Group Pie Slices below %:"), holder));
        dxbseGroupPercent = new TZARQNumberEdit(TNumberEditKind::Spin, holder);
        dxbseGroupPercent->SetDecimals(0);
        dxbseGroupPercent->SetRange(1, 30);
        dxbseGroupPercent->SetValue(FPaySetup.GroupPieSlicePercent);
        h->addWidget(dxbseGroupPercent);
        auto* action = new QWidgetAction(mnuSettings);
        action->setDefaultWidget(holder);
        mnuSettings->addAction(action);
    }
    mnuSettings->addSeparator();
    Close1 = mnuSettings->addAction(QStringLiteral("&Close"));
    connect(Close1, &QAction::triggered, this, &QWidget::hide);
    connect(dxbbWindowNormal, &QAction::triggered, this, [this] {
        showNormal();
        QTimer::singleShot(0, this, &TfrmPaycheckCharts::AdjustLayoutDirection);
    });
    connect(dxbbWindowMaximized, &QAction::triggered, this, [this] {
        showMaximized();
        QTimer::singleShot(0, this, &TfrmPaycheckCharts::AdjustLayoutDirection);
    });
    connect(dxbbPie, &QAction::triggered, this, [this] { ChartTypeChosen(pctPie); });
    connect(dxbbBarVert, &QAction::triggered, this, [this] { ChartTypeChosen(pctBarVert); });
    connect(dxbbBarHorz, &QAction::triggered, this, [this] { ChartTypeChosen(pctBarHorz); });
    connect(dxbbGroupPieSlices, &QAction::toggled, this, &TfrmPaycheckCharts::UpdateGroupMenuItems);
    connect(dxbseGroupPercent, &TZARQNumberEdit::ValueChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { UpdateDisplay(false); }); });
    connect(mnuSettings, &QMenu::aboutToShow, this, [this] {
        (isMaximized() ? dxbbWindowMaximized : dxbbWindowNormal)->setChecked(true);
        (FPaySetup.GraphType == pctBarVert ? dxbbBarVert : FPaySetup.GraphType == pctBarHorz ? dxbbBarHorz : dxbbPie)
            ->setChecked(true);
        UpdateGroupMenuItems();
    });
    UpdateGroupMenuItems();
}

TfrmPaycheckCharts::~TfrmPaycheckCharts()
{
    FPaySetup.GroupPieSlice = dxbbGroupPieSlices->isChecked();
    FPaySetup.GroupPieSlicePercent = int(dxbseGroupPercent->Value().value_or(5));
}

QString TfrmPaycheckCharts::IllustrationName(TPaycheckIllustrationType aType)
{
    return QString(PaycheckIllustrationTypeText[aType]);
}

TPaycheck& TfrmPaycheckCharts::PaycheckOf(TPaycheckIllustrationType aType) const
{
    return *FPaychecks[std::size_t(FCS)][std::size_t(aType)];
}

void TfrmPaycheckCharts::SetChartCount(int aValue)
{
    if (aValue == FChartCount)
        return;
    FChartCount = aValue;
    QTimer::singleShot(0, this, &TfrmPaycheckCharts::AdjustLayoutDirection);
}

void TfrmPaycheckCharts::SetClientSpouse(TClientSpouse aValue)
{
    if (aValue == FCS)
        return;
    FCS = aValue;
    UpdateDisplay(false);
}

QList<TPaycheckIllustrationType> TfrmPaycheckCharts::Compared() const
{
    QList<TPaycheckIllustrationType> list{pitCurrent};
    if (FChartCount > 1)
        list << FChart2Illustration;
    if (FChartCount > 2)
        list << FChart3Illustration;
    return list;
}

void TfrmPaycheckCharts::UpdateDisplay(bool aPrinting)
{
    if (!isVisible() && !aPrinting)
        return;
    QList<TPaycheck*> paychecks;
    for (TPaycheckIllustrationType t : Compared())
        paychecks << &PaycheckOf(t);
    // Names and visibility follow the employer of the person's current paycheck.
    const TEmployer* employer = PaycheckOf(pitCurrent).Employer();
    TChartPaycheckValues list;
    PaycheckChart::BuildFieldList(list, employer, paychecks, FPaySetup.PayPieHighlightItem);
    const bool pie = FPaySetup.GraphType == pctPie;
    Pies[0]->setVisible(pie);
    Pies[1]->setVisible(pie && FChartCount > 1);
    Pies[2]->setVisible(pie && FChartCount == 3);
    BarChart->setVisible(!pie);
    if (aPrinting) {
        FLegendItems.clear();
        for (int i = 0; i < list.Count(); ++i)
            FLegendItems << qMakePair(PaycheckChart::FieldName(employer, list.Items(i).FieldType),
                                      ToQColor(list.Items(i).Color));
    }
    if (pie) {
        FillPie(*Pies[0], PaycheckOf(pitCurrent), list, IllustrationName(pitCurrent));
        FillPie(*Pies[1], PaycheckOf(FChart2Illustration), list, IllustrationName(FChart2Illustration));
        FillPie(*Pies[2], PaycheckOf(FChart3Illustration), list, IllustrationName(FChart3Illustration));
    } else {
        UpdateBarSeries(list);
    }
}

void TfrmPaycheckCharts::FillPie(TPaycheckPieChart& aPie, TPaycheck& aPaycheck, const TChartPaycheckValues& aList,
                                 const QString& aTitle)
{
    const TEmployer* employer = PaycheckOf(pitCurrent).Employer();
    aPie.Title = aTitle;
    aPie.Slices.clear();
    aPie.GroupBelowPercent = dxbbGroupPieSlices->isChecked() ? dxbseGroupPercent->Value().value_or(0) : 0;
    for (int i = 0; i < aList.Count(); ++i) {
        const TChartPaycheckField& f = aList.Items(i);
        const double value = PaycheckChart::FieldValue(aPaycheck, f.FieldType);
        if (value > 0)
            aPie.Slices << TPaycheckPieChart::TSlice{
                value, ToQColor(f.Color),
                QStringLiteral("%1 %2").arg(PaycheckChart::FieldName(employer, f.FieldType), WholeMoney(value))};
    }
    aPie.update();
}

QStringList TfrmPaycheckCharts::BarLabels() const
{
    QStringList labels;
    const QList<TPaycheckIllustrationType> compared = Compared();
    for (int i = int(compared.size()) - 1; i >= 0; --i)
        labels << IllustrationName(compared[i]);
    return labels;
}

void TfrmPaycheckCharts::UpdateBarSeries(const TChartPaycheckValues& aList)
{
    const bool vertical = FPaySetup.GraphType == pctBarVert;
    BarChart->clearPlottables();
    const QList<TPaycheckIllustrationType> compared = Compared();
    const QStringList labels = BarLabels();
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int i = 0; i < labels.size(); ++i)
        ticker->addTick(i + 1, labels[i]);
    QCPAxis* keyAxis = vertical ? BarChart->xAxis : BarChart->yAxis;
    QCPAxis* valueAxis = vertical ? BarChart->yAxis : BarChart->xAxis;
    keyAxis->setTicker(ticker);
    keyAxis->setRange(0.4, labels.size() + 0.6);
    const TEmployer* employer = PaycheckOf(pitCurrent).Employer();
    QCPBars* below = nullptr;
    double top = 0;
    QVector<double> stack(labels.size(), 0);
    for (int f = 0; f < aList.Count(); ++f) {
        const TChartPaycheckField& field = aList.Items(f);
        auto* bars = new QCPBars(keyAxis, valueAxis);
        bars->setName(PaycheckChart::FieldName(employer, field.FieldType));
        bars->setPen(Qt::NoPen);
        bars->setBrush(ToQColor(field.Color));
        bars->setWidth(0.6);
        QVector<double> keys, values;
        // The current paycheck is the last bar.
        for (int pos = int(compared.size()) - 1, k = 1; pos >= 0; --pos, ++k) {
            const double value = std::max(0.0, PaycheckChart::FieldValue(PaycheckOf(compared[pos]), field.FieldType));
            keys << k;
            values << value;
            stack[k - 1] += value;
        }
        bars->setData(keys, values);
        if (below)
            bars->moveAbove(below);
        below = bars;
    }
    for (double s : stack)
        top = std::max(top, s);
    // Headroom above the tallest bar keeps the legend off the bars.
    valueAxis->setRange(0, top > 0 ? top * 1.25 : 1);
    BarChart->legend->setVisible(true);
    BarChart->replot();
}

void TfrmPaycheckCharts::ChartTypeChosen(TPaycheckChartType aType)
{
    FPaySetup.GraphType = aType;
    UpdateGroupMenuItems();
    UpdateDisplay(false);
}

void TfrmPaycheckCharts::UpdateGroupMenuItems()
{
    const bool pie = FPaySetup.GraphType == pctPie;
    dxbbGroupPieSlices->setEnabled(pie);
    dxbseGroupPercent->setEnabled(pie && dxbbGroupPieSlices->isChecked());
}

void TfrmPaycheckCharts::GetGraphics(TZARQReportGraphics& aGraphics)
{
    UpdateDisplay(true);
    const bool pie = FPaySetup.GraphType == pctPie;
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        const QString name = g.ChartName().toLower();
        const QSize size = g.Rect.size().isEmpty() ? QSize(400, 300) : g.Rect.size();
        if (!pie) {
            if (name == QLatin1String("paycheckcurrentactivebar"))
                DrawChartToPicture(*BarChart, size, g.Metafile);
            continue;
        }
        const TPaycheckPieChart* chart = nullptr;
        if (name == QLatin1String("paycheckcurrentpie"))
            chart = Pies[0];
        else if (name == QLatin1String("paycheckproposed1pie"))
            chart = Pies[1];
        else if (name == QLatin1String("paycheckproposed2pie"))
            chart = Pies[2];
        else if (name == QLatin1String("paycheckactivepie"))
            chart = FChartCount < 3 || (FChart2Illustration != FChart3Illustration &&
                                        FActiveIllustration != FChart3Illustration)
                        ? Pies[1]
                        : Pies[2];
        if (!chart)
            continue;
        // Painted from the chart's slices: nothing of the screen chart changes.
        QPicture picture;
        QPainter painter(&picture);
        chart->Paint(painter, QRect(QPoint(0, 0), size), true);
        painter.end();
        g.Metafile = picture;
    }
}

void TfrmPaycheckCharts::AdjustLayoutDirection()
{
    const QRect area = contentsRect();
    FChartsLayout->setDirection(area.height() >= area.width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void TfrmPaycheckCharts::hideEvent(QHideEvent* aEvent)
{
    TZARQBaseForm::hideEvent(aEvent);
    if (OnHide)
        OnHide();
}

void TfrmPaycheckCharts::resizeEvent(QResizeEvent* aEvent)
{
    TZARQBaseForm::resizeEvent(aEvent);
    AdjustLayoutDirection();
}

void TfrmPaycheckCharts::contextMenuEvent(QContextMenuEvent* aEvent)
{
    mnuSettings->popup(aEvent->globalPos());
}

bool TfrmPaycheckCharts::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(aEvent);
        FDragStart = m->button() == Qt::LeftButton && !isMaximized() ? m->globalPosition().toPoint() : QPoint(-1, -1);
        break;
    }
    case QEvent::MouseMove:
        if (FDragStart.x() >= 0) {
            const QPoint now = static_cast<QMouseEvent*>(aEvent)->globalPosition().toPoint();
            move(pos() + now - FDragStart);
            FDragStart = now;
        }
        break;
    case QEvent::MouseButtonRelease:
        FDragStart = QPoint(-1, -1);
        break;
    default:
        break;
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}
