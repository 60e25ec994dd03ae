#include "gap/savings/RetireTaxFrames.h"

#include "gap/projection/GapChartItems.h"
#include "foundation/routines/TraceLog.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

namespace {

template <class TFrame>
TframeBaseRetireTaxationClass RTFClass(const char* aClassName, const char* aPageName, int aSortOrder)
{
    static const TframeBaseRetireTaxationClassInfo info = [&] {
        TframeBaseRetireTaxationClassInfo c;
        c.ClassName = QLatin1String(aClassName);
        c.CalcPageName = QString::fromUtf8(aPageName);
        c.SortOrder = aSortOrder;
        c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeBaseRetireTaxation* {
            return new TFrame(TFrame::ClassInfo(), aOwner, aCalcs);
        };
        return c;
    }();
    return &info;
}

QPushButton* RTFButton(const char* aName, const QString& aCaption, QWidget* aParent)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(QLatin1String(aName));
    return b;
}

} // namespace

TframeRetireTaxChart::TframeRetireTaxChart(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeBaseRetireTaxation(aClass, aOwner, aCalcs), FLayout(new QVBoxLayout(this))
{
    FLayout->setContentsMargins(0, 0, 0, 0);
    FChart = new QCustomPlot(this);
    FChart->setObjectName(QStringLiteral("chrActTaxation"));
    FLayout->addWidget(FChart, 1);
    TChartConfig::ConfigChart(*FChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
}

void TframeRetireTaxChart::UpdateDisplay()
{
    TraceLogger().Send(FrameClass()->ClassName + QStringLiteral(".UpdateDisplay"), QString());
    FValues = BuildChart();
    DrawChart();
}

void TframeRetireTaxChart::DrawChart()
{
    QCustomPlot& chart = *FChart;
    chart.clearPlottables();
    chart.clearItems();
    GapChartTitles(chart, FThumbnail ? QString() : FValues.Title, FThumbnail ? QString() : FValues.SubTitle, QString());
    if (FValues.Pie) {
        auto* pie = new TGapPieItem(&chart);
        pie->setObjectName(QStringLiteral("Pie"));
        pie->ShowCaptions = !FThumbnail;
        for (const TGapChartPoint& p : FValues.Slices) {
            pie->Slices.push_back({p.Label, p.Color, p.Value});
            pie->Captions.push_back(p.Mark);
        }
        chart.xAxis->setVisible(false);
        chart.yAxis->setVisible(false);
        chart.legend->setVisible(false);
        chart.replot();
        return;
    }
    chart.xAxis->setLabel(FValues.BottomTitle);
    chart.yAxis->setLabel(FValues.LeftTitle);
    chart.xAxis->setVisible(!FThumbnail);
    chart.yAxis->setVisible(!FThumbnail);
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (int i = 0; i < FValues.Labels.size(); ++i)
        ticker->addTick(i, FValues.Labels[i]);
    chart.xAxis->setTicker(ticker);
    QCPBars* below = nullptr;
    // Side by side: each series shifted within its position.
    const std::size_t count = FValues.Series.size();
    std::size_t index = 0;
    std::vector<double> tops(static_cast<std::size_t>(FValues.Labels.size()), 0.0);
    const double width = FValues.Stacked ? 0.6 : 0.6 / std::max<std::size_t>(1, FValues.Series.size());
    for (const TTaxChartSeries& s : FValues.Series) {
        auto* bars = new QCPBars(chart.xAxis, chart.yAxis);
        bars->setName(s.Title);
        bars->setWidth(width);
        bars->setPen(FValues.Stacked ? QPen(Qt::NoPen) : QPen(Qt::white));
        bars->setBrush(ToQColor(s.Color));
        for (std::size_t i = 0; i < s.Values.size() && i < tops.size(); ++i) {
            if (std::isnan(s.Values[i]))
                continue;
            const double shift = FValues.Stacked ? 0 : (double(index) - (double(count) - 1) / 2) * width;
            bars->addData(double(i) + shift, s.Values[i]);
            tops[i] = FValues.Stacked ? tops[i] + s.Values[i] : std::max(tops[i], s.Values[i]);
        }
        if (FValues.Stacked && below)
            bars->moveAbove(below);
        below = bars;
        ++index;
    }
    if (ShowBarMarks())
        for (int k = 0; k < chart.plottableCount(); ++k) {
            auto* bars = qobject_cast<QCPBars*>(chart.plottable(k));
            for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it) {
                const QString text = AddSavingsMarkText(it->value);
                if (text.isEmpty())
                    continue;
                auto* mark = new QCPItemText(&chart);
                mark->setObjectName(QStringLiteral("Mark"));
                mark->setText(text);
                mark->position->setAxes(chart.xAxis, chart.yAxis);
                mark->position->setType(QCPItemPosition::ptPlotCoords);
                mark->position->setCoords(it->key, it->value);
                mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
                mark->setPadding(QMargins(2, 2, 2, 2));
                mark->setColor(TChartConfig::MarkFontColor());
            }
        }
    double top = 0;
    for (double t : tops)
        top = std::max(top, t);
    chart.xAxis->setRange(-0.6, std::max(0.6, double(FValues.Labels.size()) - 0.4));
    // Room above the bars for the legend; an empty chart still reads 0 to 10.
    chart.yAxis->setRange(0, top > 0 ? top * 1.35 : 10);
    chart.yAxis->setNumberFormat(QStringLiteral("f"));
    chart.yAxis->setNumberPrecision(0);
    chart.legend->setVisible(!FThumbnail && !FValues.Series.empty());
    chart.legend->setBrush(Qt::white);
    GapChartLegendAlign(chart, 2);
    chart.replot();
}

void TframeRetireTaxChart::SetThumbnailView(bool aOn)
{
    if (FThumbnail == aOn)
        return;
    FThumbnail = aOn;
    DrawChart();
}

void TframeRetireTaxChart::RefreshLayout()
{
    FChart->replot();
}

void TframeRetireTaxChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}

TframeBaseRetireTaxationClass TframeTaxYearlyTaxBrackets::ClassInfo()
{
    return RTFClass<TframeTaxYearlyTaxBrackets>("TframeTaxYearlyTaxBrackets", "Need|Income Needed by Tax Bracket && Year", 50);
}

TframeBaseRetireTaxationClass TframeIncomeNeededByTaxBracket::ClassInfo()
{
    return RTFClass<TframeIncomeNeededByTaxBracket>("TframeIncomeNeededByTaxBracket",
                                                   "Need|Retirement Income Needed by Tax Bracket", 60);
}

TframeBaseRetireTaxationClass TframeIncomeVsTaxationbyYear::ClassInfo()
{
    return RTFClass<TframeIncomeVsTaxationbyYear>("TframeIncomeVsTaxationbyYear", "Income|Income && Taxation by Year", 100);
}

TframeBaseRetireTaxationClass TframeIncomevsTaxation::ClassInfo()
{
    return RTFClass<TframeIncomevsTaxation>("TframeIncomevsTaxation", "Income|Retirement Income vs Taxation", 110);
}

TframeBaseRetireTaxationClass TframeTaxByAct::ClassInfo()
{
    return RTFClass<TframeTaxByAct>("TframeTaxByAct", "Income|Account Taxation", 120);
}

TframeBaseRetireTaxationClass TframeTaxYearlyShortfall::ClassInfo()
{
    return RTFClass<TframeTaxYearlyShortfall>("TframeTaxYearlyShortfall", "Shortfall|Shortfall By Bracket by Year", 200);
}

TframeBaseRetireTaxationClass TframeShortfallByBracket::ClassInfo()
{
    return RTFClass<TframeShortfallByBracket>("TframeShortfallByBracket", "Shortfall|Shortfall by Bracket", 210);
}

TframeBaseRetireTaxationClass TframeTaxAddSavingsByTaxBracket::ClassInfo()
{
    return RTFClass<TframeTaxAddSavingsByTaxBracket>("TframeTaxAddSavingsByTaxBracket", "Overview|Additional Savings", 300);
}

TframeTaxByAct::TframeTaxByAct(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRetireTaxChart(aClass, aOwner, aCalcs)
{
    auto* box = new QGroupBox(QStringLiteral("Display Option"), this);
    auto* bl = new QHBoxLayout(box);
    FbtnTaxBracketDist = RTFButton("btnTaxBracketDist", QStringLiteral("Income Tax-Bracket Distributed In"), box);
    FbtnActualTaxBracket = RTFButton("btnActualTaxBracket", QStringLiteral("Actual Tax-Bracket"), box);
    bl->addWidget(FbtnTaxBracketDist);
    bl->addWidget(FbtnActualTaxBracket);
    bl->addStretch();
    FrameLayout()->insertWidget(0, box);
    SetButtons();
    for (QPushButton* b : {FbtnTaxBracketDist, FbtnActualTaxBracket})
        connect(b, &QPushButton::clicked, this, [this, b] {
            FDisplayMode = b == FbtnTaxBracketDist ? tdmIncomeTaxDistBracket : tdbActualTaxBracket;
            SetButtons();
            UpdateDisplay();
        });
}

void TframeTaxByAct::SetButtons()
{
    SetButtonDown(FbtnTaxBracketDist, FDisplayMode == tdmIncomeTaxDistBracket);
    SetButtonDown(FbtnActualTaxBracket, FDisplayMode == tdbActualTaxBracket);
}

TTaxChart TframeTaxByAct::BuildChart()
{
    TTaxChart chart = BuildTaxByAccountChart(RetireCalcs(), FDisplayMode);
    // The rates only: no client figures reach the trace log.
    QStringList rates;
    for (const TTaxChartSeries& s : chart.Series)
        rates << s.Title;
    TraceLogger().Send(QStringLiteral("TframeTaxByAct.UpdateDisplay rates"), rates.join(QLatin1Char(',')));
    return chart;
}

TframeTaxAddSavingsByTaxBracket::TframeTaxAddSavingsByTaxBracket(TframeBaseRetireTaxationClass aClass, QWidget* aOwner,
                                                                 TRetireCalcs& aCalcs)
    : TframeRetireTaxChart(aClass, aOwner, aCalcs)
{
    auto* row = new QWidget(this);
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(QStringLiteral("Show Additional Savings By..."), row);
    auto* bl = new QHBoxLayout(box);
    FbtnAddSavingsByBracket = RTFButton("btnAddSavingsByBracket", QStringLiteral("Tax-Bracket"), box);
    FbtnAddSavingsByActType = RTFButton("btnAddSavingsByActType", QStringLiteral("Account Type"), box);
    bl->addWidget(FbtnAddSavingsByBracket);
    bl->addWidget(FbtnAddSavingsByActType);
    rl->addWidget(box);
    FchkShowMarks = new QCheckBox(QStringLiteral("Show Values in Chart"), row);
    FchkShowMarks->setObjectName(QStringLiteral("chkShowMarks"));
    rl->addWidget(FchkShowMarks);
    rl->addStretch();
    FrameLayout()->insertWidget(0, row);
    FlliAddSavingsNote = new QLabel(this);
    FlliAddSavingsNote->setObjectName(QStringLiteral("lliAddSavingsNote"));
    FlliAddSavingsNote->setWordWrap(true);
    FrameLayout()->addWidget(FlliAddSavingsNote);
    SetButtons();
    for (QPushButton* b : {FbtnAddSavingsByBracket, FbtnAddSavingsByActType})
        connect(b, &QPushButton::clicked, this, [this, b] {
            FDisplayMode = b == FbtnAddSavingsByActType ? asvByAccountType : asvByTaxBracket;
            SetButtons();
            UpdateDisplay();
        });
    connect(FchkShowMarks, &QCheckBox::toggled, this, [this] { DrawChart(); });
}

void TframeTaxAddSavingsByTaxBracket::SetButtons()
{
    SetButtonDown(FbtnAddSavingsByBracket, FDisplayMode == asvByTaxBracket);
    SetButtonDown(FbtnAddSavingsByActType, FDisplayMode == asvByAccountType);
}

bool TframeTaxAddSavingsByTaxBracket::ShowBarMarks() const
{
    return FchkShowMarks->isChecked();
}

void TframeTaxAddSavingsByTaxBracket::UpdateDisplay()
{
    FlliAddSavingsNote->setText(DoGetAddSavingsNote(GetPerson()));
    FlliAddSavingsNote->setVisible(!FlliAddSavingsNote->text().isEmpty());
    UpdateChart(FDisplayMode);
}

void TframeTaxAddSavingsByTaxBracket::UpdateChart(TAddSavingsView aView)
{
    FChartView = aView;
    TframeRetireTaxChart::UpdateDisplay();
}

bool TframeTaxAddSavingsByTaxBracket::GetImage(const QString& aChartName, const QSize& aSize, QPicture* aPicture,
                                               QPixmap* aPixmap, bool aSimple)
{
    const QString sub = ReportGraphicSubName(aChartName);
    if (aSimple || sub.isEmpty())
        return TframeRetireTaxChart::GetImage(aChartName, aSize, aPicture, aPixmap, aSimple);
    const TAddSavingsView wanted = sub.compare(QLatin1String("ByActType"), Qt::CaseInsensitive) == 0 ? asvByAccountType
                                                                                                  : asvByTaxBracket;
    struct TRestore
    {
        TframeTaxAddSavingsByTaxBracket& Frame;
        bool Differs;
        ~TRestore()
        {
            if (Differs)
                Frame.UpdateChart(Frame.FDisplayMode);
        }
    } restore{*this, wanted != FDisplayMode};
    if (restore.Differs)
        UpdateChart(wanted);
    return TframeRetireTaxChart::GetImage(ReportGraphicBaseName(aChartName), aSize, aPicture, aPixmap, aSimple);
}

void RegisterTaxationChartFrames()
{
    for (TframeBaseRetireTaxationClass c :
         {TframeTaxYearlyTaxBrackets::ClassInfo(), TframeIncomeNeededByTaxBracket::ClassInfo(),
          TframeIncomeVsTaxationbyYear::ClassInfo(), TframeIncomevsTaxation::ClassInfo(), TframeTaxByAct::ClassInfo(),
          TframeTaxYearlyShortfall::ClassInfo(), TframeShortfallByBracket::ClassInfo(),
          TframeTaxAddSavingsByTaxBracket::ClassInfo()})
        RegisterTaxationFrame(c);
}
