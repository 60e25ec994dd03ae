#include "gap/savings/DBCalcSavingSolutions.h"

#include "database/master/dmMaster.h"
#include "ui/foundation/ChartDepth.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/projection/GeneralOverviewData.h"
#include "model/accountbase/RetireAccount.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "gap/savings/SavingsSolutionTexts.h"
#include "gap/savings/contrib/DBContribAnalysis.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "ui/foundation/ProgressDlg.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace {

const QColor SolutionsBarColor(0x4F, 0x81, 0xBD);

QColor BarColorAt(int aIndex)
{
    static const QColor palette[] = {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59),
                                     QColor(0x80, 0x64, 0xA2), QColor(0x4B, 0xAC, 0xC6), QColor(0xF7, 0x96, 0x46)};
    return palette[aIndex % 6];
}

QColor HalfToWhite(const QColor& aColor)
{
    return QColor((aColor.red() + 255) / 2, (aColor.green() + 255) / 2, (aColor.blue() + 255) / 2);
}

QString Caption(TRetireSavingsSolution aKind)
{
    return RetireSavingsSolutionShortText[aKind];
}

} // namespace

const std::array<TRetireSavingsSolution, 12>& TfrmDBCalcSavingsAnalysis::PrintOrder()
{
    static const std::array<TRetireSavingsSolution, 12> order{cvRetireAge, cvDBOption, cvLifeExpect, cvWaiting,
                                                              cvLumpSum, cvSS, cvInflation, cvDCAccumROR,
                                                              cvDCPayoutROR, cvRetireIncomeNeeded,
                                                              cvAddSavingsPreRetireROR, cvAddSavingsRetireROR};
    return order;
}

TRetireSavingsSolutionSet TfrmDBCalcSavingsAnalysis::HouseholdKinds()
{
    return {cvWaiting, cvRetireIncomeNeeded, cvInflation, cvAddSavingsPreRetireROR, cvAddSavingsRetireROR};
}

TDBCalcFrameClass TfrmDBCalcSavingsAnalysis::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Retirement Solutions");
        c.Descrip = QStringLiteral("Instantly compare the need for additional monthly savings against various "
                                   "retirement options and hypotheticals.");
        c.PageOrder = 30;
        c.ImageBase = QStringLiteral("PUZZLE");
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcSavingsAnalysis(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcSavingsAnalysis::TfrmDBCalcSavingsAnalysis(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                     TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs), FCalc(aCalcs, aAdvanced), FdmCalcSA(aCalcs)
{
    setObjectName(ClassName());
    FCalc.OnLoadStoredScenarios = [this](TSSScenarios& aList) {
        if (PenData())
            LoadClientSSScenarios(PenData()->ClientDB(), RetireCalcs(), FdmSSData, aList);
    };
    ++FLoading;
    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlChartConfig"), QStringLiteral("Chart Configuration"));
    SidePanels()->SetPanelAutoHide(SidePanels()->Panel(0), true);
    QWidget* client = SidePanels()->Client();
    auto* main = new QVBoxLayout(client);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Active Comparison"), client);
    QFont big = caption->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    caption->setFont(big);
    FicbComparison = new QComboBox(client);
    FicbComparison->setObjectName(QStringLiteral("icbComparison"));
    FicbComparison->setFont(big);
    FicbComparison->setMinimumContentsLength(40);
    top->addWidget(caption);
    top->addWidget(FicbComparison);
    top->addStretch();
    main->addLayout(top);
    FChartView = new QCustomPlot(client);
    FChartView->setObjectName(QStringLiteral("chrtSavingsNeeded"));
    FChartView->setMinimumHeight(300);
    TChartConfig::ConfigChart(*FChartView);
    main->addWidget(FChartView, 1);
    FlliAddSavingsNote = new QLabel(client);
    FlliAddSavingsNote->setObjectName(QStringLiteral("lliAddSavingsNote"));
    FlliAddSavingsNote->setWordWrap(true);
    main->addWidget(FlliAddSavingsNote);

    auto* pl = new QVBoxLayout(panel);
    auto* options = new QGroupBox(QStringLiteral("Chart Options"), panel);
    auto* ol = new QVBoxLayout(options);
    FlcbView3D = new QCheckBox(QStringLiteral("View 3-D"), options);
    FlcbView3D->setObjectName(QStringLiteral("lcbView3D"));
    ol->addWidget(FlcbView3D);
    FlcbViewEachDifferentColor = new QCheckBox(QStringLiteral("View Each Bar a Different Color"), options);
    FlcbViewEachDifferentColor->setObjectName(QStringLiteral("lcbViewEachDifferentColor"));
    ol->addWidget(FlcbViewEachDifferentColor);
    pl->addWidget(options);
    auto* db = new QGroupBox(QStringLiteral("Defined Benefit Plan Options Chart"), panel);
    FlgDBOptions = db;
    auto* dl = new QVBoxLayout(db);
    auto* note = new QLabel(
        QStringLiteral("When a defined benefit (DB) plan has more than a few options, the associated chart in the "
                       "\"Savings Solutions, All Charts\" report may be cluttered.  In this report, the \"Retirement "
                       "Plan Options\" chart will not be printed if the DB plan has more options than then number "
                       "entered below. (If a zero value is entered the chart will always be printed.)"),
        db);
    note->setWordWrap(true);
    dl->addWidget(note);
    auto* form = new QFormLayout;
    FspnDBMaxOptions = new QSpinBox(db);
    FspnDBMaxOptions->setObjectName(QStringLiteral("spnDBMaxOptions"));
    FspnDBMaxOptions->setRange(0, 99);
    form->addRow(QStringLiteral("Max Options"), FspnDBMaxOptions);
    dl->addLayout(form);
    pl->addWidget(db);
    auto* print = new QGroupBox(QStringLiteral("Comparisons to Print"), panel);
    auto* prl = new QVBoxLayout(print);
    const TRetireSolutionsConfig& cfg = Config().Get<TPensionConfig>().RetireSolutions();
    for (int k = 0; k < 12; ++k) {
        const auto kind = static_cast<TRetireSavingsSolution>(k);
        auto* box = new QCheckBox(Caption(kind), print);
        box->setObjectName(QStringLiteral("PrintItem%1").arg(k));
        box->setChecked(cfg.PrintConfigOption(kind));
        connect(box, &QCheckBox::toggled, this, [this, kind](bool aOn) { PrintItemClick(kind, aOn); });
        prl->addWidget(box);
        FPrintItems[static_cast<std::size_t>(k)] = box;
    }
    pl->addWidget(print);
    pl->addStretch();

    ControlArray() = {FlcbView3D, FlcbViewEachDifferentColor, FspnDBMaxOptions};
    // The chart's own menu offers the same "View 3-D" as the configuration panel.
    FactView3D = new QAction(QStringLiteral("View 3-D"), FChartView);
    FactView3D->setObjectName(QStringLiteral("dxbbView3D"));
    FactView3D->setCheckable(true);
    FChartView->addAction(FactView3D);
    FChartView->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(FactView3D, &QAction::toggled, FlcbView3D, &QCheckBox::setChecked);
    connect(FlcbView3D, &QCheckBox::toggled, this, [this](bool aOn) {
        FactView3D->setChecked(aOn);
        SetChartView3D(*FChartView, aOn);
        FChartView->replot();
    });
    connect(FicbComparison, &QComboBox::currentIndexChanged, this, [this](int) {
        if (FLoading == 0)
            UpdateSavingsChart(false);
    });
    connect(FlcbViewEachDifferentColor, &QCheckBox::toggled, this, [this](bool) {
        if (FLoading == 0)
            UpdateDisplay(pasDisplay);
    });
    connect(FChartView, &QCustomPlot::plottableClick, this, [this](QCPAbstractPlottable*, int aIndex, QMouseEvent*) {
        SavingsBarClick(aIndex);
    });
    FillComparisonList();
    --FLoading;
}

TfrmDBCalcSavingsAnalysis::~TfrmDBCalcSavingsAnalysis() = default;

void TfrmDBCalcSavingsAnalysis::LoadSettings()
{
    TfrmDBCalcBaseFrame::LoadSettings();
    FlgDBOptions->setEnabled(FPrintItems[cvDBOption]->isChecked());
    FactView3D->setChecked(FlcbView3D->isChecked());
    SetChartView3D(*FChartView, FlcbView3D->isChecked());
}

QList<TRetireSavingsSolution> TfrmDBCalcSavingsAnalysis::ComparisonItems() const
{
    QList<TRetireSavingsSolution> list;
    for (int i = 0; i < FicbComparison->count(); ++i)
        list << static_cast<TRetireSavingsSolution>(FicbComparison->itemData(i).toInt());
    return list;
}

void TfrmDBCalcSavingsAnalysis::FillComparisonList()
{
    const int selected = FicbComparison->currentIndex() >= 0 ? FicbComparison->currentData().toInt() : 0;
    ++FLoading;
    FicbComparison->clear();
    const TRetireSavingsSolutionSet kinds = FCalc.GetConfigurableControls(vsfComparison, GetWorkingCS());
    for (int k = 0; k < 12; ++k)
        if (kinds.Contains(static_cast<TRetireSavingsSolution>(k)))
            FicbComparison->addItem(Caption(static_cast<TRetireSavingsSolution>(k)), k);
    const int idx = FicbComparison->findData(selected);
    FicbComparison->setCurrentIndex(idx >= 0 ? idx : FicbComparison->findData(static_cast<int>(cvWaiting)));
    --FLoading;
}

void TfrmDBCalcSavingsAnalysis::UpdatePrintItems()
{
    FillComparisonList();
    const TSystemCompliance& compliance = Config().Get<TSystemSetup>().Compliance();
    for (int k = 0; k < 12; ++k)
        FPrintItems[static_cast<std::size_t>(k)]->setVisible(
            !compliance.DisallowRetireSolution(static_cast<TRetireSavingsSolution>(k)));
}

void TfrmDBCalcSavingsAnalysis::PrintItemClick(TRetireSavingsSolution aKind, bool aChecked)
{
    Config().Get<TPensionConfig>().RetireSolutions().SetPrintConfigOption(aKind, aChecked);
    FlgDBOptions->setEnabled(FPrintItems[cvDBOption]->isChecked());
}

TRetireSavingsSolution TfrmDBCalcSavingsAnalysis::GetActiveComparison()
{
    if (FicbComparison->currentIndex() < 0) {
        SetActiveComparison(cvWaiting);
        return cvWaiting;
    }
    const auto kind = static_cast<TRetireSavingsSolution>(FicbComparison->currentData().toInt());
    const TRetireSavingsSolution valid = FCalc.ValidComparison(kind, GetWorkingCS());
    if (valid != kind)
        SetActiveComparison(valid);
    return valid;
}

void TfrmDBCalcSavingsAnalysis::SetActiveComparison(TRetireSavingsSolution aKind)
{
    ++FLoading;
    const int idx = FicbComparison->findData(static_cast<int>(aKind));
    if (idx >= 0)
        FicbComparison->setCurrentIndex(idx);
    --FLoading;
}

void TfrmDBCalcSavingsAnalysis::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    FColorEachBarDifferently = FlcbViewEachDifferentColor->isChecked();
    UpdatePrintItems();
    if (aState == pasPrinting) {
        // Up to a hundred recalculations: progress, and Cancel stops the charts.
        TfrmProgressDlg progress(this);
        progress.SetTitle(QStringLiteral("Retirement Solutions"));
        progress.SetStatus(QStringLiteral("Calculating the comparisons to print"));
        progress.SetMaximum(12 * (RetireCalcs().HighCS() + 1));
        progress.SetCancelVisible(true);
        progress.show();
        int step = 0;
        BuildPrintCharts([&progress, &step] {
            progress.SetProgress(++step);
            return progress.Cancelled();
        });
        progress.Finish();
    }
    UpdateSavingsChart(false);
    SetDirty(false);
}

void TfrmDBCalcSavingsAnalysis::UpdateSavingsChart(bool aPrinting)
{
    const TRetireSavingsSolution kind = GetActiveComparison();
    const TClientSpouse cs = GetWorkingCS();
    try {
        FChart = FCalc.Chart(kind, cs, aPrinting);
    } catch (const std::exception& e) {
        // The comparison has put the analysis back; the chart says why it is empty.
        FChart = TSavingsSolutionChart();
        FChart.Kind = kind;
        FChart.FootText = QString::fromUtf8(e.what());
    }
    // The engine's own words on how long the additional savings last, for the person shown.
    const TRetireCalcs& calcs = RetireCalcs();
    const bool differ = GapRetireDatesDiffer(calcs);
    FlliAddSavingsNote->setVisible(differ);
    if (differ)
        FlliAddSavingsNote->setText(TRetireAddSavingsMsg::AddSavingsMsg(
            calcs.HasSpouse(), true, cs, calcs.Persons(cs == csSpouse ? 1 : 0).PayPerYear(),
            Config().Get<TPensionConfig>().AddSavingsFreq));
    if (!aPrinting) {
        DrawChart(*FChartView, FChart, false);
        if (FlcbView3D->isChecked()) {
            SetChartView3D(*FChartView, true);
            FChartView->replot();
        }
    }
}

void TfrmDBCalcSavingsAnalysis::DrawChart(QCustomPlot& aChart, const TSavingsSolutionChart& aData, bool aPrinting)
{
    aChart.clearPlottables();
    aChart.clearItems();
    if (aChart.plotLayout()->rowCount() > 1)
        aChart.plotLayout()->removeAt(aChart.plotLayout()->rowColToIndex(1, 0));
    aChart.plotLayout()->simplify();
    TChartConfig::ConfigureChartColors(aPrinting ? cctPrinting : cctDisplay, aChart);
    const int n = static_cast<int>(aData.Bars.size());
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    QVector<double> keys;
    for (int i = 0; i < n; ++i) {
        keys << i + 1;
        const TSavingsSolutionBar& b = aData.Bars[static_cast<std::size_t>(i)];
        QString tick = aData.TwoSeries ? b.Label : b.BottomText;
        ticker->addTick(i + 1, tick.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    aChart.xAxis->setTicker(ticker);
    aChart.xAxis->setTickLabels(aData.TwoSeries || !aData.Bars.empty());
    aChart.xAxis->setRange(0.4, n + 0.6);
    aChart.yAxis->setTickLabels(false);
    aChart.yAxis->setLabel(QString());
    // The comparison's title stands under the bars, as the chart's foot.
    auto* foot = new QCPTextElement(&aChart, QString(aData.FootText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    foot->setObjectName(QStringLiteral("FootTitle"));
    QFont footFont = aChart.font();
    footFont.setBold(true);
    foot->setFont(footFont);
    foot->setTextColor(aChart.xAxis->labelColor());
    aChart.plotLayout()->addElement(1, 0, foot);
    aChart.legend->setVisible(aData.TwoSeries);

    const auto makeSeries = [&](const QString& aName, const QColor& aColor) {
        // Depth bars, so "View 3-D" gives them their top and side faces.
        auto* bars = new TDepthBars(aChart.xAxis, aChart.yAxis);
        bars->setName(aName);
        bars->setPen(aData.TwoSeries ? QPen(Qt::white) : QPen(Qt::NoPen));
        bars->setBrush(aColor);
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(aData.TwoSeries ? 0.38 : 0.7);
        bars->setSelectable(aData.Clickable ? QCP::stSingleData : QCP::stNone);
        return bars;
    };
    TDepthBars* single = nullptr;
    TDepthBars* pre = nullptr;
    TDepthBars* after = nullptr;
    QCPBarsGroup* group = nullptr;
    if (aData.TwoSeries) {
        group = new QCPBarsGroup(&aChart);
        group->setSpacingType(QCPBarsGroup::stPlotCoords);
        group->setSpacing(0);
        pre = makeSeries(QStringLiteral("Pre-Tax Savings"), SolutionsBarColor);
        after = makeSeries(QStringLiteral("After-Tax Savings"), HalfToWhite(SolutionsBarColor));
        pre->setBarsGroup(group);
        after->setBarsGroup(group);
    } else {
        single = makeSeries(QString(), SolutionsBarColor);
    }
    double top = 0;
    QFont markFont = aChart.font();
    markFont.setPointSize(aPrinting ? 7 : 8);
    QFont amountFont = markFont;
    amountFont.setBold(true);
    // A mark: the amount in bold on the bar, the bar's label (if any) above it.
    const auto mark = [&](QCPBars* aBars, double aKey, double aValue, const QString& aLabel, const QString& aAmount) {
        auto* t = new QCPItemText(&aChart);
        t->setClipToAxisRect(false);
        t->position->setType(QCPItemPosition::ptPlotCoords);
        // Side by side bars touch: each mark stands over its own half.
        const double offset = aBars == pre ? -0.19 : aBars == after ? 0.19 : 0;
        t->position->setCoords(aKey + offset, aValue);
        t->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        t->setText(aAmount);
        t->setFont(amountFont);
        t->setTextAlignment(Qt::AlignCenter);
        t->setObjectName(QStringLiteral("BarMark"));
        if (aLabel.isEmpty())
            return;
        auto* l = new QCPItemText(&aChart);
        l->setClipToAxisRect(false);
        l->position->setParentAnchor(t->top);
        l->position->setCoords(0, 0);
        l->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->setText(aLabel);
        l->setFont(markFont);
        l->setTextAlignment(Qt::AlignCenter);
        l->setObjectName(QStringLiteral("BarMarkLabel"));
    };
    for (int i = 0; i < n; ++i) {
        const TSavingsSolutionBar& b = aData.Bars[static_cast<std::size_t>(i)];
        if (aData.TwoSeries) {
            pre->addData(i + 1, b.PreTax.ToDouble());
            after->addData(i + 1, b.AfterTax.ToDouble());
            top = std::max({top, b.PreTax.ToDouble(), b.AfterTax.ToDouble()});
        } else {
            single->addData(i + 1, b.Single.ToDouble());
            top = std::max(top, b.Single.ToDouble());
        }
    }
    aChart.yAxis->setRange(0, top > 0 ? top * 1.3 : 1);
    aChart.replot(QCustomPlot::rpImmediateRefresh);
    for (int i = 0; i < n; ++i) {
        const TSavingsSolutionBar& b = aData.Bars[static_cast<std::size_t>(i)];
        QString label = b.Label;
        label.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (aData.TwoSeries) {
            mark(pre, i + 1, b.PreTax.ToDouble(), QString(), Format(QStringLiteral("%.0m"), {b.PreTax.ToDouble()}));
            mark(after, i + 1, b.AfterTax.ToDouble(), QString(), Format(QStringLiteral("%.0m"), {b.AfterTax.ToDouble()}));
        } else {
            mark(single, i + 1, b.Single.ToDouble(), label, Format(QStringLiteral("%.0m"), {b.Single.ToDouble()}));
        }
    }
    if (FColorEachBarDifferently && single) {
        // One series per colour would break the click index; the bars keep one
        // series and take their colours from drawn rectangles over them.
        for (int i = 0; i < n; ++i) {
            auto* r = new QCPItemRect(&aChart);
            r->topLeft->setCoords(i + 1 - 0.35, aData.Bars[static_cast<std::size_t>(i)].Single.ToDouble());
            r->bottomRight->setCoords(i + 1 + 0.35, 0);
            r->setBrush(BarColorAt(i));
            r->setPen(Qt::NoPen);
            r->setSelectable(false);
            r->setLayer(QStringLiteral("main"));
        }
    }
    aChart.setCursor(aData.Clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    aChart.replot();
}

void TfrmDBCalcSavingsAnalysis::SavingsBarClick(int aPosition)
{
    if (FLoading > 0 || !FChart.Clickable)
        return;
    bool changed = false;
    try {
        changed = FCalc.ApplyBar(FChart, aPosition, GetWorkingCS());
    } catch (const std::exception&) {
        changed = false;
    }
    if (!changed)
        return;
    RetireCalcs().Invalidate();
    DoCalcValueChanged();
    UpdateSavingsChart(false);
}

QImage TfrmDBCalcSavingsAnalysis::RenderChart(const TSavingsSolutionChart& aData, const QSize& aSize)
{
    QCustomPlot plot;
    plot.resize(aSize);
    TChartConfig::ConfigChart(plot);
    DrawChart(plot, aData, true);
    return plot.toPixmap(aSize.width(), aSize.height(), 2.0).toImage();
}

bool TfrmDBCalcSavingsAnalysis::BuildPrintCharts(const std::function<bool()>& aCancelled)
{
    TRetireCalcs& calcs = RetireCalcs();
    TRetirementScenarios& charts = FdmCalcSA.PrintingOptions();
    charts.Clear();
    FdmCalcSA.SetCurrDescrip(csClient, QString());
    FdmCalcSA.SetCurrDescrip(csSpouse, QString());
    FdmCalcSA.InitPrint(FCalc.TaxMethodInForce());
    const TRetireSavingsSolution active = GetActiveComparison();
    TSavingsSolutionTexts texts(calcs);
    texts.Pronoun = [](const QString& aTag, TClientSpouse aCS) {
        const QString person = aCS == csSpouse ? QStringLiteral("the spouse") : QStringLiteral("the client");
        TdmMaster& master = dmMaster();
        if (aTag.compare(QLatin1String("GenderHeShe"), Qt::CaseInsensitive) == 0)
            return master.GetPersonHeShe(aCS, person);
        if (aTag.compare(QLatin1String("GenderHimHer"), Qt::CaseInsensitive) == 0)
            return master.GetPersonHimHer(aCS);
        return master.GetPersonHisHer(aCS, person);
    };
    for (int c = 0; c <= calcs.HighCS(); ++c)
        FdmCalcSA.SetCurrDescrip(static_cast<TClientSpouse>(c),
                                 texts.Description(active, static_cast<TClientSpouse>(c), false));
    const TRetireSolutionsConfig& cfg = Config().Get<TPensionConfig>().RetireSolutions();
    const QSize size(900, FCalc.TaxMethodInForce() ? 330 : 290);
    bool completed = true;
    struct TPrintState
    {
        TfrmDBCalcSavingsAnalysis* Page;
        TRetireSavingsSolution Active;
        ~TPrintState()
        {
            Page->FPrinting = false;
            Page->FcsPrinting = csClient;
            Page->FillComparisonList();
            Page->SetActiveComparison(Active);
        }
    } restore{this, active};
    FPrinting = true;
    for (int c = 0; c <= calcs.HighCS() && completed; ++c) {
        const auto cs = static_cast<TClientSpouse>(c);
        FcsPrinting = cs;
        TRetireSavingsSolutionSet kinds = FCalc.GetConfigurableControls(vsfComparison, cs);
        for (TRetireSavingsSolution k : PrintOrder()) {
            if (aCancelled && aCancelled()) {
                completed = false;
                break;
            }
            if (!kinds.Contains(k) || !cfg.PrintConfigOption(k))
                continue;
            if (cs == csSpouse && HouseholdKinds().Contains(k))
                continue;
            if (k == cvDBOption) {
                TRetirePerson& p = calcs.Persons(c);
                const int maxOptions = FspnDBMaxOptions->value();
                if (maxOptions > 0 && p.PensionActType() == pptDB && p.DBAct() &&
                    p.DBAct()->Options().VisibleCount() > maxOptions)
                    continue;
            }
            QString descrip = FCalc.ReplaceSavingsFreq(texts.Description(k, cs, true), true, true, cs);
            TRetirementScenario& chart =
                charts.Add(cs, k, descrip, RetireSavingsSolutionTitle[k]);
            const TSavingsSolutionChart data = FCalc.Chart(k, cs, true);
            for (const auto& [label, value] : SavingsSolutionBarRecords(data))
                chart.Scenarios.Add(label, 0, value);
            chart.Picture = RenderChart(data, size);
        }
    }
    FdmCalcSA.BeforePrint();
    return completed;
}

bool TfrmDBCalcSavingsAnalysis::ShowReport(const QStringList& aProperties)
{
    // A first property names the report family itself; only a later one marks the one-chart report.
    for (qsizetype i = 1; i < aProperties.size(); ++i)
        if (aProperties[i].compare(QLatin1String("GAP_SAVINGSANALYSIS_ONECHART"), Qt::CaseInsensitive) == 0)
            return Config().Get<TPensionConfig>().AllowSavingsSolutionsOneChartReport;
    return true;
}

void RegisterSavingsPages()
{
    if (DBCalcFormClasses().IndexByClass(TfrmDBCalcSavingsAnalysis::ClassInfo()) < 0)
        RegisterDBCalcForm(TfrmDBCalcSavingsAnalysis::ClassInfo());
    RegisterContribAnalysisPage();
}

TRetireSavingsSolutionSet TfrmDBCalcSavingsAnalysis::GetConfigurableControls(bool aControls)
{
    return FCalc.GetConfigurableControls(aControls ? vsfControls : vsfComparison, GetWorkingCS());
}

void TfrmDBCalcSavingsAnalysis::GetCapture(TCaptureList& aList)
{
    aList.append({FChartView, QStringLiteral("Savings Solution")});
}

void TfrmDBCalcSavingsAnalysis::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChartView);
    FChartView->replot();
}
