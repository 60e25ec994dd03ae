#include "gap/projection/RetireBudget.h"

#include "gap/projection/GapPagePictures.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "gap/projection/GapChartItems.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPicture>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

namespace {

struct TRBGraphic
{
    const char* Name;
    TRetireBudgetChartType ChartType;
    TRetireBudgetValueOption ValueOption;
};

constexpr TRBGraphic RBGraphics[] = {
    {"BudgetBarItems", rbctMultiYearBar, rbvoItemizeValue},
    {"BudgetPieItems", rbctOnePie, rbvoItemizeValue},
    {"BudgetBarCategories", rbctMultiYearBar, rbvoCategoryValue},
    {"BudgetPieCategories", rbctOnePie, rbvoCategoryValue},
    {"BudgetBarPriorities", rbctMultiYearBar, rbvoPriorityValue},
    {"BudgetPiePriorities", rbctOnePie, rbvoPriorityValue},
};

QRadioButton* RBRadio(QGroupBox* aGroup, const char* aName, const QString& aCaption)
{
    auto* r = new QRadioButton(aCaption, aGroup);
    r->setObjectName(QLatin1String(aName));
    aGroup->layout()->addWidget(r);
    return r;
}

QGroupBox* RBGroup(QWidget* aParent, const QString& aCaption)
{
    auto* g = new QGroupBox(aCaption, aParent);
    new QVBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    bg->setExclusive(true);
    g->setProperty("buttonGroup", QVariant::fromValue(static_cast<QObject*>(bg)));
    return g;
}

void RBAddToGroup(QGroupBox* aGroup, QRadioButton* const (&aButtons)[3])
{
    auto* bg = qobject_cast<QButtonGroup*>(aGroup->property("buttonGroup").value<QObject*>());
    for (QRadioButton* b : aButtons)
        bg->addButton(b);
}

bool RBUsesBudget(const TRetireCalcs& aCalcs)
{
    return aCalcs.RetireValues().IncomeModels().IncomeMethod() == ritnmBudget;
}

} // namespace

TDBCalcFrameClass TfrmRetireBudget::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Retirement Budget");
        c.Descrip = QStringLiteral("Display details about the budget in retirement.");
        c.PageOrder = 900;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("RETIRE_BUDGET");
        c.ReportPageName = QStringLiteral("RetireBudget");
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) { return RBUsesBudget(aCalcs); };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmRetireBudget(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmRetireBudget::TfrmRetireBudget(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                   TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FBudgetConfig(Config().Get<TPensionConfig>().Budget())
{
    setObjectName(ClassName());
    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    auto* pl = new QVBoxLayout(panel);
    QGroupBox* type = RBGroup(panel, QStringLiteral("Chart Type"));
    FrbChartType[rbctMultiYearBar] = RBRadio(type, "lrbChartTypeMultiBar", QStringLiteral("Multi-Year Bar Chart"));
    FrbChartType[rbctOnePie] = RBRadio(type, "lrbChartTypeOnePie", QStringLiteral("Pie Chart of All Years"));
    FrbChartType[rbctAnnualPie] = RBRadio(type, "lrbChartTypeAnnualPie", QStringLiteral("Pie Chart of Single Year"));
    RBAddToGroup(type, FrbChartType);
    QGroupBox* display = RBGroup(panel, QStringLiteral("Display Values"));
    FrbDisplay[rbdvAvgMonthly] = RBRadio(display, "lrbDisplayValueAvgMonthlyExpenses", QStringLiteral("Average Monthly Expenses"));
    FrbDisplay[rbdvAnnual] = RBRadio(display, "lrbDisplayValueAnnualExpenses", QStringLiteral("Annual Expenses"));
    FrbDisplay[rbdvPercent] = RBRadio(display, "lrbDisplayValuePercent", QStringLiteral("Percent of Annual Expense"));
    RBAddToGroup(display, FrbDisplay);
    QGroupBox* contents = RBGroup(panel, QStringLiteral("Chart Contents"));
    FrbContents[rbvoItemizeValue] = RBRadio(contents, "lrbValueOptionItems", QStringLiteral("Item Values"));
    FrbContents[rbvoCategoryValue] = RBRadio(contents, "lrbValueOptionCategories", QStringLiteral("Category Values"));
    FrbContents[rbvoPriorityValue] = RBRadio(contents, "lrbValueOptionPriorities", QStringLiteral("Priority Values"));
    RBAddToGroup(contents, FrbContents);
    pl->addWidget(type);
    pl->addWidget(display);
    pl->addWidget(contents);
    pl->addStretch();
    SidePanels()->SetPanelAutoHide(SidePanels()->Panel(0), true);

    auto* cl = new QVBoxLayout(SidePanels()->Client());
    cl->setContentsMargins(0, 0, 0, 0);
    FChart = new QCustomPlot(SidePanels()->Client());
    FChart->setObjectName(QStringLiteral("chrtBudget"));
    FChart->setMouseTracking(true);
    cl->addWidget(FChart, 1);
    FYearRow = new QWidget(SidePanels()->Client());
    auto* yl = new QHBoxLayout(FYearRow);
    yl->setContentsMargins(6, 0, 6, 4);
    yl->addWidget(new QLabel(QStringLiteral("Retirement Year"), FYearRow));
    FtbarPieYear = new QSlider(Qt::Horizontal, FYearRow);
    FtbarPieYear->setObjectName(QStringLiteral("tbarPieYear"));
    FtbarPieYear->setRange(0, 0);
    yl->addWidget(FtbarPieYear, 1);
    cl->addWidget(FYearRow);
    TChartConfig::ConfigChart(*FChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(FChart->font().pointSize());
    FChart->setFont(f);

    LoadDisplayOptions();
    for (QRadioButton* r : FrbChartType)
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                ChartTypeClicked();
        });
    for (QRadioButton* r : FrbDisplay)
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                DisplayValueClicked();
        });
    for (QRadioButton* r : FrbContents)
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn)
                DisplayValueClicked();
        });
    connect(FtbarPieYear, &QSlider::valueChanged, this, [this] {
        if (FLoading == 0 && FYearRow->isVisibleTo(this))
            UpdateChart();
    });
    connect(FChart, &QCustomPlot::plottableClick, this, [this](QCPAbstractPlottable* aPlottable, int aDataIndex, QMouseEvent*) {
        auto* bars = qobject_cast<QCPBars*>(aPlottable);
        if (!bars || aDataIndex < 0 || aDataIndex >= bars->data()->size())
            return;
        BarClicked(static_cast<int>(std::lround((bars->data()->constBegin() + aDataIndex)->key)));
    });
    connect(FChart, &QCustomPlot::mouseMove, this, [this](QMouseEvent* aEvent) { HighlightAt(aEvent->pos()); });
}

TfrmRetireBudget::~TfrmRetireBudget() = default;

TRetireSavingsSolutionSet TfrmRetireBudget::GetConfigurableControls(bool)
{
    return TRetireSavingsSolutionSet::All();
}

void TfrmRetireBudget::LoadDisplayOptions()
{
    ++FLoading;
    FrbChartType[std::clamp(int(FBudgetConfig.ChartType), 0, 2)]->setChecked(true);
    FrbDisplay[std::clamp(int(FBudgetConfig.DisplayValue), 0, 2)]->setChecked(true);
    FrbContents[std::clamp(int(FBudgetConfig.ValueOption), 0, 2)]->setChecked(true);
    --FLoading;
}

void TfrmRetireBudget::ChartTypeClicked()
{
    if (FLoading > 0 || IsLoadingSettings())
        return;
    ++FLoading;
    FtbarPieYear->setValue(0);
    --FLoading;
    for (int i = 0; i < 3; ++i)
        if (FrbChartType[i]->isChecked())
            FBudgetConfig.ChartType = static_cast<TRetireBudgetChartType>(i);
    UpdateChart();
}

void TfrmRetireBudget::DisplayValueClicked()
{
    if (FLoading > 0 || IsLoadingSettings())
        return;
    for (int i = 0; i < 3; ++i) {
        if (FrbDisplay[i]->isChecked())
            FBudgetConfig.DisplayValue = static_cast<TRetireBudgetDisplayValue>(i);
        if (FrbContents[i]->isChecked())
            FBudgetConfig.ValueOption = static_cast<TRetireBudgetValueOption>(i);
    }
    UpdateChart();
}

void TfrmRetireBudget::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    UpdateChart();
    SetDirty(false);
}

void TfrmRetireBudget::UpdateChart()
{
    FAntClickedIndex = -1;
    QList<TColor> palette;
    for (int c : FBudgetConfig.SeriesColorArray())
        palette << c;
    TRetireBudgetChartBuilder builder(RetireCalcs(), palette);
    FColors = builder.Colors();
    FChart->clearPlottables();
    FChart->clearItems();
    FYearRow->setVisible(FBudgetConfig.ChartType == rbctAnnualPie);
    if (FBudgetConfig.ChartType == rbctOnePie || FBudgetConfig.ChartType == rbctAnnualPie) {
        FPie = builder.BuildPie(FBudgetConfig.ChartType, FBudgetConfig.DisplayValue, FBudgetConfig.ValueOption,
                                FtbarPieYear->value());
        FBars = TRetireBudgetBarChart();
        DrawPie();
    } else {
        FBars = builder.BuildBars(FBudgetConfig.DisplayValue, FBudgetConfig.ValueOption);
        FPie = TRetireBudgetPieChart();
        DrawBars();
    }
    FChart->replot();
}

void TfrmRetireBudget::DrawBars()
{
    GapChartTitles(*FChart, FBars.Title, QString(), QString());
    FChart->xAxis->setLabel(FBars.BottomTitle);
    FChart->yAxis->setLabel(FBars.LeftTitle);
    FChart->xAxis->setVisible(true);
    FChart->yAxis->setVisible(true);
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (int i = 0; i < FBars.Years.size(); ++i)
        ticker->addTick(i, FBars.Years[i]);
    FChart->xAxis->setTicker(ticker);
    // Each year's total, to stack the percent view to 100.
    std::vector<double> totals(static_cast<std::size_t>(FBars.Years.size()), 0.0);
    for (const TRetireBudgetSeries& s : FBars.Series)
        for (std::size_t i = 0; i < s.Values.size() && i < totals.size(); ++i)
            if (!std::isnan(s.Values[i]))
                totals[i] += s.Values[i];
    QCPBars* below = nullptr;
    double top = 0;
    for (const TRetireBudgetSeries& s : FBars.Series) {
        auto* bars = new QCPBars(FChart->xAxis, FChart->yAxis);
        bars->setName(s.Title);
        bars->setWidth(0.6);
        bars->setPen(Qt::NoPen);
        bars->setBrush(ToQColor(s.Color));
        bars->setVisible(s.Visible);
        bars->setSelectable(QCP::stNone);
        for (std::size_t i = 0; i < s.Values.size(); ++i)
            if (!std::isnan(s.Values[i]))
                bars->addData(double(i), FBars.Percent && totals[i] > 0 ? s.Values[i] / totals[i] * 100 : s.Values[i]);
        if (!s.Visible)
            bars->removeFromLegend();
        else {
            if (below)
                bars->moveAbove(below);
            below = bars;
        }
    }
    for (double t : totals)
        top = std::max(top, t);
    FChart->xAxis->setRange(-0.6, std::max(0.6, double(FBars.Years.size()) - 0.4));
    // Room above the bars for the legend; an empty chart still reads 0 to 10.
    FChart->yAxis->setRange(0, FBars.Percent ? 100 : (top > 0 ? top * 1.35 : 10));
    FChart->yAxis->setNumberFormat(QStringLiteral("f"));
    FChart->yAxis->setNumberPrecision(0);
    FChart->legend->setVisible(!FBars.Series.empty());
    FChart->legend->setBrush(Qt::white);
    GapChartLegendAlign(*FChart, 2);
}

void TfrmRetireBudget::DrawPie()
{
    GapChartTitles(*FChart, FPie.Title, FPie.SubTitle, QString());
    FChart->xAxis->setLabel(QString());
    FChart->yAxis->setLabel(QString());
    if (FBudgetConfig.ChartType == rbctAnnualPie) {
        ++FLoading;
        FtbarPieYear->setMaximum(FPie.MaxYearIndex);
        FtbarPieYear->setValue(FPie.YearIndex);
        --FLoading;
    }
    double total = 0;
    for (const TGapChartPoint& p : FPie.Slices)
        total += p.Value;
    // The legend names each slice with its value, or its share in the percent view.
    std::vector<TGapChartPoint> shown = FPie.Slices;
    for (TGapChartPoint& p : shown)
        p.Label = (FPie.PercentLegend ? FormatFloat(QStringLiteral("##0.#%"), total > 0 ? p.Value / total : 0)
                                      : FormatFloat(QStringLiteral("$#,##0"), p.Value))
                  + QStringLiteral("  ") + p.Label;
    GapChartPie(*FChart, shown, true);
    GapChartLegendAlign(*FChart, 3);
}

void TfrmRetireBudget::BarClicked(int aYearIndex)
{
    FBudgetConfig.ChartType = rbctAnnualPie;
    ++FLoading;
    FtbarPieYear->setMaximum(std::max(FtbarPieYear->maximum(), aYearIndex));
    FtbarPieYear->setValue(aYearIndex);
    --FLoading;
    UpdateChart();
    LoadDisplayOptions();
}

void TfrmRetireBudget::ClearHighlight()
{
    if (FAntClickedIndex < 0)
        return;
    if (FAntClickedIndex < FChart->plottableCount())
        if (auto* bars = qobject_cast<QCPBars*>(FChart->plottable(FAntClickedIndex)))
            bars->setPen(Qt::NoPen);
    FAntClickedIndex = -1;
}

void TfrmRetireBudget::HighlightAt(const QPoint& aPos)
{
    if (FBudgetConfig.ChartType != rbctMultiYearBar)
        return;
    int index = -1;
    if (FChart->legend->visible())
        for (int i = 0; i < FChart->legend->itemCount(); ++i)
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(FChart->legend->item(i)))
                if (item->outerRect().contains(aPos))
                    for (int p = 0; p < FChart->plottableCount(); ++p)
                        if (FChart->plottable(p) == item->plottable())
                            index = p;
    if (index == FAntClickedIndex)
        return;
    ClearHighlight();
    if (index >= 0) {
        if (auto* bars = qobject_cast<QCPBars*>(FChart->plottable(index)))
            bars->setPen(QPen(Qt::yellow, 2));
        FAntClickedIndex = index;
    }
    FChart->replot();
}

void TfrmRetireBudget::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    QTimer::singleShot(0, FChart, [chart = FChart] { chart->replot(); });
}

bool TfrmRetireBudget::GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture)
{
    const TRBGraphic* graphic = nullptr;
    for (const TRBGraphic& g : RBGraphics)
        if (aName.compare(QLatin1String(g.Name), Qt::CaseInsensitive) == 0)
            graphic = &g;
    if (!graphic)
        return false;
    // Whatever the drawing does, the screen's choices come back.
    struct TRestore
    {
        TfrmRetireBudget& Page;
        TRetireBudgetChartType ChartType;
        TRetireBudgetValueOption ValueOption;
        ~TRestore()
        {
            Page.FBudgetConfig.ChartType = ChartType;
            Page.FBudgetConfig.ValueOption = ValueOption;
            GapChartLegendAlign(*Page.FChart, 3);
            Page.UpdateDisplay(pasDisplay);
            TChartConfig::ConfigureChartColors(cctDisplay, *Page.FChart);
            Page.FChart->replot();
        }
    } restore{*this, FBudgetConfig.ChartType, FBudgetConfig.ValueOption};
    FBudgetConfig.ChartType = graphic->ChartType;
    FBudgetConfig.ValueOption = graphic->ValueOption;
    UpdateDisplay(pasPrinting);
    TChartConfig::ConfigureChartColors(cctPrinting, *FChart);
    const std::size_t count = FBudgetConfig.ChartType == rbctMultiYearBar ? FBars.Series.size() : FPie.Slices.size();
    if (count > 9)
        GapChartLegendAlign(*FChart, 1);
    FChart->replot();
    DrawChartToPicture(*FChart, aSize, aPicture);
    return true;
}

void TfrmRetireBudget::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    QStringList names;
    for (const TRBGraphic& g : RBGraphics)
        names << QLatin1String(g.Name);
    GapAddPagePictures(FPictures, QStringLiteral("plGapRetireBudget"), names, QSize(672, 403), [this](const QString& aName, const QSize& aSize, QPicture& aPicture) { return GetReportGraphic(aName, aSize, aPicture); }, aPipelines);
}
