#include "calculators/pensionmax/PMaxCalcFrames.h"

#include "calculators/common/CalcEditors.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportGraphics.h"
#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PMaxPrintingDM.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/foundation/ChartDepth.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/dxFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString MoneyFormat = QStringLiteral("$,0;($,0)");

QString Money(Currency aValue) { return FormatCurr(MoneyFormat, aValue); }

std::vector<TframePMaxCalcBaseClass>& CalcFrameRegistry()
{
    static std::vector<TframePMaxCalcBaseClass> classes;
    return classes;
}

QTableWidget* ResultGrid(QWidget* aParent, const char* aName, const QStringList& aHeaders)
{
    auto* g = new QTableWidget(0, int(aHeaders.size()), aParent);
    g->setObjectName(QLatin1String(aName));
    g->setHorizontalHeaderLabels(aHeaders);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSortingEnabled(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return g;
}

void SetCell(QTableWidget* aGrid, int aRow, int aCol, const QString& aText, bool aRight = true)
{
    auto* item = new QTableWidgetItem(aText);
    item->setTextAlignment((aRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    aGrid->setItem(aRow, aCol, item);
}

QColor BGR(int aColor) { return QColor(aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF); }

QCustomPlot* NewChart(QWidget* aParent, const char* aName)
{
    auto* c = new QCustomPlot(aParent);
    c->setObjectName(QLatin1String(aName));
    c->setMinimumSize(400, 300);
    TChartConfig::ConfigChart(*c);
    c->legend->setVisible(true);
    c->plotLayout()->addElement(1, 0, new QCPLayoutGrid);
    auto* legendCell = static_cast<QCPLayoutGrid*>(c->plotLayout()->element(1, 0));
    legendCell->addElement(0, 0, c->legend);
    c->legend->setFillOrder(QCPLegend::foColumnsFirst);
    c->legend->setWrap(4);
    FitChartLegendColumns(*c, 4);
    c->plotLayout()->setRowStretchFactor(1, 0.001);
    c->legend->setBorderPen(Qt::NoPen);
    return c;
}

template <class T>
void Register(const char* aCaption, int aOrder, bool aAdvanced)
{
    RegPenMaxClassClass({QString::fromLatin1(aCaption), aOrder, aAdvanced,
                         [](QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs)
                             -> TframePMaxCalcBase* { return new T(aOwner, aData, aPrinting, aCalcs); }});
}

} // namespace

// ---------------------------------------------------------------- base

TframePMaxCalcBase::TframePMaxCalcBase(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                       TdmPMaxCalcs& aCalcs)
    : QWidget(aOwner), FSettings(aData), FdmCalcs(aCalcs), FdmPMaxPrinting(aPrinting), FPMaxConfig(PensionMaxConfig())
{
}

void TframePMaxCalcBase::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

TPMaxPerson& TframePMaxCalcBase::Person() const { return FdmCalcs.GetPerson(FCSActive); }

const std::vector<TframePMaxCalcBaseClass>& PMaxCalcFrameClasses() { return CalcFrameRegistry(); }

void RegPenMaxClassClass(TframePMaxCalcBaseClass aClass)
{
    auto& list = CalcFrameRegistry();
    for (const auto& c : list)
        if (c.ClassCaption == aClass.ClassCaption)
            return;
    list.push_back(std::move(aClass));
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.CalcOrder < b.CalcOrder; });
}

void RegisterPMaxCalcFrames()
{
    Register<TframePMaxLifeInsValues>("Life Insurance Values", 500, false);
    Register<TframePMaxCostOfOptionGrid>("Cost of Option-Grid", 410, false);
    Register<TframePMaxCostOfOptionChart>("Cost of Option-Chart", 400, false);
    Register<TframePMaxCashFlowGrid>("Cash Flow Analysis-Grid", 310, false);
    Register<TframePMaxCashFlowChart>("Cash Flow Analysis-Chart", 300, false);
    Register<TframePMaxInsNeededGrid>("Insurance Needed-Grid", 210, true);
    Register<TframePMaxInsNeededChart>("Insurance Needed-Chart", 200, true);
    Register<TframePMaxCalcOverview>("Overview", 100, false);
}

void TframePMaxCalcBaseList::SetCSActive(TClientSpouse aValue)
{
    for (TframePMaxCalcBase* f : FItems)
        f->SetCSActive(aValue);
}

bool TframePMaxCalcBaseList::GetReportGraphic(TZARQReportGraphic& aRG)
{
    for (TframePMaxCalcBase* f : FItems)
        if (f->GetReportGraphic(aRG))
            return true;
    return false;
}

// ---------------------------------------------------------------- overview

TframePMaxCalcOverview::TframePMaxCalcOverview(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                               TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxCalcOverview"));
    auto* root = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("<b>Primary Option Values</b>"), this);
    root->addWidget(header);
    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("<b>Monthly</b>"), this), 0, 1, Qt::AlignRight);
    figures->addWidget(new QLabel(QStringLiteral("<b>Annually</b>"), this), 0, 2, Qt::AlignRight);
    figures->addWidget(new QLabel(QStringLiteral("Client Income"), this), 1, 0);
    figures->addWidget(new QLabel(QStringLiteral("Spouse as Survivor Income"), this), 2, 0);
    auto label = [this](const char* aName) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(aName));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        return l;
    };
    lliOption1MonthlyIncome = label("lliOption1MonthlyIncome");
    lliOption1AnnualIncome = label("lliOption1AnnualIncome");
    lliOption1SpouseMonthlyIncome = label("lliOption1SpouseMonthlyIncome");
    lliOption1SpouseAnnualIncome = label("lliOption1SpouseAnnualIncome");
    figures->addWidget(lliOption1MonthlyIncome, 1, 1);
    figures->addWidget(lliOption1AnnualIncome, 1, 2);
    figures->addWidget(lliOption1SpouseMonthlyIncome, 2, 1);
    figures->addWidget(lliOption1SpouseAnnualIncome, 2, 2);
    figures->setColumnStretch(3, 1);
    root->addLayout(figures);
    bndvwOptions = ResultGrid(this, "bndvwOptions", {});
    root->addWidget(bndvwOptions, 1);
}

void TframePMaxCalcOverview::UpdateCalcs()
{
    TPMaxPerson& p = Person();
    const bool term = p.PensionMax().UseTermPolicies();
    if (!p.Option1() || !p.Option2()) {
        for (QLabel* l : {lliOption1MonthlyIncome, lliOption1SpouseMonthlyIncome, lliOption1AnnualIncome,
                          lliOption1SpouseAnnualIncome})
            l->setText(QStringLiteral("N/A"));
        bndvwOptions->setRowCount(0);
        return;
    }
    TDBActBaseOption& o1 = *p.Option1();
    lliOption1MonthlyIncome->setText(Money(o1.MonthlyValue()));
    lliOption1SpouseMonthlyIncome->setText(Money(o1.SpouseValue()));
    lliOption1AnnualIncome->setText(Money(o1.AnnualValue()));
    lliOption1SpouseAnnualIncome->setText(Money(o1.SpouseValue() * 12));

    TPMaxLifeInsOptions& options = p.Options();
    const int termColumns = term ? options.MaxTermPolicies() : 0;
    const QString wholeLife =
        p.PensionMax().WholeLifePolicyName().isEmpty() ? QStringLiteral("Life Insurance") : p.PensionMax().WholeLifePolicyName();
    // Bands lead each caption: "Both Alive", "Spouse as Survivor", "Life Insurance Policies".
    QStringList headers{QStringLiteral("Option Name"), QStringLiteral("Both Alive\nMonthly Income"),
                        QStringLiteral("Both Alive\nInitial Monthly Cost"), QStringLiteral("Both Alive\nLifetime Cost")};
    if (term) {
        headers << QStringLiteral("\nSpouse Income");
        for (int k = 0; k < termColumns; ++k)
            headers << QStringLiteral("Life Insurance Policies\n") +
                           (k < p.PensionMax().TermPolicies().Count() ? p.PensionMax().TermPolicies().Items(k).Name
                                                                      : QString());
        headers << QStringLiteral("Life Insurance Policies\n") + wholeLife
                << QStringLiteral("Life Insurance Policies\nTotal Insurance");
    } else {
        headers << QStringLiteral("Spouse as Survivor\nIncome") << QStringLiteral("Spouse as Survivor\n") + wholeLife
                << QStringLiteral("\nTotal Insurance");
    }
    bndvwOptions->clear();
    bndvwOptions->setColumnCount(int(headers.size()));
    bndvwOptions->setHorizontalHeaderLabels(headers);
    bndvwOptions->setRowCount(options.Count());
    for (int r = 0; r < options.Count(); ++r) {
        const TPMaxLifeInsOption& rec = options.Items(r);
        int c = 0;
        SetCell(bndvwOptions, r, c++, rec.Option2Name, false);
        SetCell(bndvwOptions, r, c++, Money(rec.SecondaryIncomeBoth));
        SetCell(bndvwOptions, r, c++, Money(rec.MonthlyCost));
        SetCell(bndvwOptions, r, c++, Money(rec.LifetimeCost));
        SetCell(bndvwOptions, r, c++, Money(rec.SpouseIncome));
        for (int k = 0; k < termColumns; ++k)
            SetCell(bndvwOptions, r, c++,
                    rec.HasError() ? QStringLiteral("N/A")
                                   : k < rec.InsNeeded.TermPolicies.Count()
                                         ? Money(rec.InsNeeded.TermPolicies.Items(k).Insurance)
                                         : QString());
        SetCell(bndvwOptions, r, c++, rec.HasError() ? QStringLiteral("Error") : Money(rec.InsNeeded.WholeLifeIns));
        SetCell(bndvwOptions, r, c++, rec.HasError() ? QStringLiteral("N/A") : Money(rec.InsNeeded.TotalInsurance()));
    }
    QTimer::singleShot(0, bndvwOptions, [g = bndvwOptions] { g->resizeColumnsToContents(); });
}

// ---------------------------------------------------------------- insurance needed

TframePMaxInsNeededGrid::TframePMaxInsNeededGrid(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                                 TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxInsNeededGrid"));
    auto* root = new QVBoxLayout(this);
    bdvwInsNeeded = ResultGrid(this, "bdvwInsNeeded",
                               {QStringLiteral("Year"), QStringLiteral("Date"), QStringLiteral("Spouse's Life Expectancy"),
                                QStringLiteral("Insurance\nNeeded"), QStringLiteral("Insurance\nIn Place")});
    root->addWidget(bdvwInsNeeded);
}

std::vector<TPMaxInsChartSeries> PMaxInsNeededSeries(TPMaxPerson& aPerson)
{
    std::vector<TPMaxInsChartSeries> out;
    TPMaxInsNeedYears& years = aPerson.InsNeededByYear();
    if (years.Count() == 0)
        return out;
    const TPMaxInsNeedYear& first = years.Items(0);
    const bool h = first.InsNeed.HasTermPolicies();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TTerm
    {
        size_t Series;
        TDateTime EndDate;
        bool AddedLastValue = false;
        double LastValueAdded = 0;
        double PolicyValue;
    };
    std::vector<TTerm> terms;
    double w = 0;
    int whole = -1;
    TDBPensionMax& pm = aPerson.PensionMax();
    if (h) {
        w = first.InsNeed.WholeLifeIns.ToDouble();
        out.push_back({pm.WholeLifePolicyName().isEmpty() ? QStringLiteral("Life Insurance") : pm.WholeLifePolicyName(),
                       true, {}, {}});
        whole = 0;
        for (int d = pm.TermPolicies().Count() - 1; d >= 0; --d) {
            const TPenMaxTermPolicy& policy = pm.TermPolicies().Items(d);
            const TPMaxTermInsurancePolicy* r = first.InsNeed.TermPolicies.ByName(policy.Name);
            if (!r || r->Insurance <= Currency())
                continue;
            out.push_back({r->Name, true, {}, {}});
            terms.push_back({out.size() - 1, policy.OwnEndDate, false, 0, r->Insurance.ToDouble()});
        }
    }
    const size_t needed = out.size();
    out.push_back({QStringLiteral("Insurance Needed"), false, {}, {}});
    const auto add = [&out](size_t aSeries, double aX, double aY, const QString& aLabel) {
        out[aSeries].Points.emplace_back(aX, aY);
        out[aSeries].Labels << aLabel;
    };
    for (int i = 0; i < years.Count(); ++i) {
        const TPMaxInsNeedYear& y = years.Items(i);
        const double x = y.Date;
        const QString label = QStringLiteral("%1/%2").arg(int(std::trunc(y.ClientAge))).arg(int(std::trunc(y.SpouseAge)));
        std::vector<size_t> ended;
        if (h) {
            for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
                TTerm& t = *it;
                if (t.AddedLastValue) {
                    add(t.Series, x, nan, label);
                    t.LastValueAdded = -1;
                } else if (t.EndDate > x) {
                    add(t.Series, x, t.PolicyValue, label);
                    t.LastValueAdded = t.PolicyValue;
                } else {
                    add(t.Series, t.EndDate, t.PolicyValue, QString());
                    add(t.Series, t.EndDate, 0, QString());
                    t.AddedLastValue = true;
                    ended.push_back(t.Series);
                    t.LastValueAdded = 0;
                }
            }
            for (size_t k = 0; k <= ended.size(); ++k)
                add(size_t(whole), x, w, label);
            for (size_t k = 0; k < ended.size(); ++k)
                for (const TTerm& t : terms)
                    if (std::find(ended.begin(), ended.end(), t.Series) == ended.end())
                        add(t.Series, x, t.LastValueAdded < 0 ? nan : t.LastValueAdded, label);
        }
        const double total = y.InsNeed.TotalInsurance().ToDouble();
        for (size_t k = 0; k <= ended.size(); ++k)
            add(needed, x, total, label);
    }
    return out;
}

TframePMaxInsNeededChart::TframePMaxInsNeededChart(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                                   TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxInsNeededChart"));
    auto* root = new QVBoxLayout(this);
    chrtInsNeeded = NewChart(this, "chrtInsNeeded");
    chrtInsNeeded->xAxis->setLabel(QStringLiteral("Client/Spouse Age"));
    chrtInsNeeded->yAxis->setLabel(QStringLiteral("Insurance"));
    chrtInsNeeded->yAxis->setNumberFormat(QStringLiteral("f"));
    chrtInsNeeded->yAxis->setNumberPrecision(0);
    chrtInsNeeded->setInteractions({});
    root->addWidget(chrtInsNeeded);
}

bool TframePMaxInsNeededChart::GetCalcPageVisible() { return Person().InsNeededByYear().Count() > 0; }

void TframePMaxInsNeededChart::UpdateCalcs()
{
    chrtInsNeeded->clearGraphs();
    Series.clear();
    if (!GetCalcPageVisible()) {
        chrtInsNeeded->replot();
        return;
    }
    Series = PMaxInsNeededSeries(Person());
    // The whole-life area first, then the term policies, then the need's line.
    const QList<QColor> colours = {QColor(56, 145, 134), QColor(136, 147, 74), QColor(79, 129, 189),
                                   QColor(192, 120, 60), QColor(128, 100, 162), QColor(226, 80, 38)};
    QCPGraph* below = nullptr;
    std::vector<double> stack;
    for (size_t i = 0; i < Series.size(); ++i) {
        const TPMaxInsChartSeries& s = Series[i];
        auto* g = chrtInsNeeded->addGraph();
        g->setName(s.Title);
        QColor c = s.Stacked ? colours.at(int(i) % (colours.size() - 1)) : colours.last();
        QVector<double> xs, ys;
        if (s.Stacked && stack.size() != s.Points.size())
            stack.assign(s.Points.size(), 0);
        for (size_t k = 0; k < s.Points.size(); ++k) {
            const double y = s.Points[k].second;
            xs << s.Points[k].first;
            if (s.Stacked) {
                // A null point draws nothing of its own: the stack below shows through.
                if (!std::isnan(y))
                    stack[k] += y;
                ys << stack[k];
            } else {
                ys << y;
            }
        }
        g->setData(xs, ys, true);
        if (s.Stacked) {
            g->setPen(Qt::NoPen);
            c.setAlphaF(0.3);
            g->setBrush(c);
            if (below)
                g->setChannelFillGraph(below);
            below = g;
        } else {
            // Light enough that the policies' areas show through it.
            g->setPen(QPen(c, 2));
            c.setAlphaF(0.15);
            g->setBrush(c);
        }
    }
    // The bottom axis names each year by the two ages.
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    if (!Series.empty()) {
        const TPMaxInsChartSeries& n = Series.back();
        const int step = std::max(1, int(n.Points.size()) / 12);
        for (size_t k = 0; k < n.Points.size(); k += size_t(step))
            if (!n.Labels.at(int(k)).isEmpty())
                ticker->addTick(n.Points[k].first, n.Labels.at(int(k)));
    }
    chrtInsNeeded->xAxis->setTicker(ticker);
    chrtInsNeeded->rescaleAxes();
    chrtInsNeeded->yAxis->setRangeLower(0);
    chrtInsNeeded->replot();
}

void TframePMaxInsNeededChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *chrtInsNeeded);
    chrtInsNeeded->replot();
}

bool TframePMaxInsNeededGrid::GetCalcPageVisible() { return Person().InsNeededByYear().Count() > 0; }

void TframePMaxInsNeededGrid::UpdateCalcs()
{
    TPMaxInsNeedYears& years = Person().InsNeededByYear();
    bdvwInsNeeded->setRowCount(years.Count());
    for (int r = 0; r < years.Count(); ++r) {
        const TPMaxInsNeedYear& y = years.Items(r);
        SetCell(bdvwInsNeeded, r, 0, QString::number(y.Year));
        SetCell(bdvwInsNeeded, r, 1, DateTime::ToQDate(y.Date).toString(QStringLiteral("MMM yyyy")));
        SetCell(bdvwInsNeeded, r, 2, QString::number(int(y.SpouseAge)));
        SetCell(bdvwInsNeeded, r, 3, y.HasError() ? QString() : Money(y.InsNeed.TotalInsurance()));
        SetCell(bdvwInsNeeded, r, 4, Money(y.InsInPlace));
    }
    bdvwInsNeeded->resizeColumnsToContents();
}

// ---------------------------------------------------------------- cash flow chart

QRect PMaxPlaceAnnotation(int aLineX, QSize aSize, int aLimit, const std::vector<QRect>& aPlaced, int aMinLeft)
{
    const int width = std::max(0, aSize.width());
    int left = aLineX - width / 2;
    if (left + width > aLimit)
        left = aLimit - width;
    left = std::max(aMinLeft, left);
    QRect box(left, 30, width, aSize.height());
    for (bool moved = true; moved;) {
        moved = false;
        int top = box.top();
        for (const QRect& r : aPlaced)
            if (r.intersects(box))
                top = std::max(top, r.bottom() + 10);
        if (top != box.top()) {
            box.moveTop(top);
            moved = true;
        }
    }
    return box;
}

TframePMaxCashFlowChart::TframePMaxCashFlowChart(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                                 TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxCashFlowChart"));
    auto* root = new QVBoxLayout(this);
    chrtYears = NewChart(this, "chrtYears");
    // Lines that the 3-D view draws as ribbons.
    for (int i = 0; i < 7; ++i)
        new TDepthLineGraph(chrtYears->xAxis, chrtYears->yAxis);
    chrtYears->yAxis->setLabel(QStringLiteral("Value"));
    chrtYears->xAxis->setLabel(QStringLiteral("Retirement Years"));
    root->addWidget(chrtYears);
    BuildChartMenu();
}

void TframePMaxCashFlowChart::BuildChartMenu()
{
    pmnuChart = new QMenu(this);
    pmnuChart->setObjectName(QStringLiteral("pmnuChart"));
    mnuView3D = pmnuChart->addAction(QStringLiteral("View 3-D"));
    mnuView3D->setCheckable(true);
    connect(mnuView3D, &QAction::triggered, this, [this](bool aOn) {
        FView3D = aOn;
        UpdateCalcs();
    });
    mnuVisibleSeries = pmnuChart->addMenu(QStringLiteral("Visible Series"));
    const char* const titles[7] = {"Pension Pre-Tax", "Pension After-Tax", "Annuity Pre-Tax",
                                   "Annuity After-Tax", "Side Fund Withdrawal/(Deposit)", "Accum. After Tax Difference",
                                   "Side Fund Balance"};
    // Shown grouped: pensions, annuities, the fund, the difference.
    for (int i : {0, 1, -1, 2, 3, -1, 4, 6, -1, 5}) {
        if (i < 0) {
            mnuVisibleSeries->addSeparator();
            continue;
        }
        mnuSeries[i] = mnuVisibleSeries->addAction(QLatin1String(titles[i]));
        mnuSeries[i]->setCheckable(true);
        connect(mnuSeries[i], &QAction::triggered, this, [this] { SeriesChosen(); });
    }
    connect(mnuVisibleSeries, &QMenu::aboutToShow, this, [this] {
        mnuSeries[5]->setEnabled(ShownPerson().PensionMax().AnnutizeAct());
    });
    QMenu* income = pmnuChart->addMenu(QStringLiteral("Income Type"));
    mnuAnnualValues = income->addAction(QStringLiteral("Annual Values"));
    mnuMonthlyValues = income->addAction(QStringLiteral("Monthly Values"));
    for (const auto& [action, type] : {std::pair{mnuAnnualValues, pmcfitAnnual}, std::pair{mnuMonthlyValues, pmcfitAvgMonthly}}) {
        action->setCheckable(true);
        const TPenMaxCashFlowIncomeType t = type;
        connect(action, &QAction::triggered, this, [this, t] {
            FPMaxConfig.ChartCashFlowIncomeType1 = t;
            UpdateCalcs();
        });
    }
    QMenu* axis = pmnuChart->addMenu(QStringLiteral("Chart's Bottom Axis"));
    mnuRetireYear = axis->addAction(QStringLiteral("Retirement Year"));
    mnuSpouseAge = axis->addAction(QStringLiteral("Spouse's Age"));
    mnuCalendarYear = axis->addAction(QStringLiteral("Calendar Year"));
    for (const auto& [action, value] : {std::pair{mnuRetireYear, pmcbaRetireYear}, std::pair{mnuSpouseAge, pmcbaSpouseAge},
                                        std::pair{mnuCalendarYear, pmcbaCalendarYear}}) {
        action->setCheckable(true);
        const int v = int(value);
        connect(action, &QAction::triggered, this, [this, v] { BottomAxisChosen(v); });
    }
    connect(pmnuChart, &QMenu::aboutToShow, this, [this] { PrepareChartMenu(); });
    chrtYears->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chrtYears, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { pmnuChart->popup(chrtYears->mapToGlobal(aAt)); });
}

void TframePMaxCashFlowChart::PrepareChartMenu()
{
    mnuView3D->setChecked(FView3D);
    const bool shown[7] = {FPMaxConfig.ChartSeriesPensionPreTax,  FPMaxConfig.ChartSeriesPensionAfterTax,
                           FPMaxConfig.ChartSeriesAnnuityPreTax,  FPMaxConfig.ChartSeriesAnnuityAfterTax,
                           FPMaxConfig.ChartSeriesSideFundWithdrawalDeposit, FPMaxConfig.ChartSeriesAccumAfterTaxDiff,
                           FPMaxConfig.ChartSeriesSideFundBalance};
    for (int i = 0; i < 7; ++i)
        mnuSeries[i]->setChecked(shown[i]);
    mnuMonthlyValues->setChecked(FPMaxConfig.ChartCashFlowIncomeType1 == pmcfitAvgMonthly);
    mnuAnnualValues->setChecked(FPMaxConfig.ChartCashFlowIncomeType1 == pmcfitAnnual);
    mnuSpouseAge->setChecked(FPMaxConfig.CashFlowChartBottomAxis == pmcbaSpouseAge);
    mnuRetireYear->setChecked(FPMaxConfig.CashFlowChartBottomAxis == pmcbaRetireYear);
    mnuCalendarYear->setChecked(FPMaxConfig.CashFlowChartBottomAxis == pmcbaCalendarYear);
}

// Every series takes the tick of its item.
void TframePMaxCashFlowChart::SeriesChosen()
{
    FPMaxConfig.ChartSeriesPensionPreTax = mnuSeries[0]->isChecked();
    FPMaxConfig.ChartSeriesPensionAfterTax = mnuSeries[1]->isChecked();
    FPMaxConfig.ChartSeriesAnnuityPreTax = mnuSeries[2]->isChecked();
    FPMaxConfig.ChartSeriesAnnuityAfterTax = mnuSeries[3]->isChecked();
    FPMaxConfig.ChartSeriesSideFundWithdrawalDeposit = mnuSeries[4]->isChecked();
    FPMaxConfig.ChartSeriesAccumAfterTaxDiff = mnuSeries[5]->isChecked();
    FPMaxConfig.ChartSeriesSideFundBalance = mnuSeries[6]->isChecked();
    UpdateCalcs();
}

void TframePMaxCashFlowChart::BottomAxisChosen(int aAxis)
{
    const auto axis = TPenMaxChartBottomAxis(aAxis);
    if (axis == FPMaxConfig.CashFlowChartBottomAxis && chrtYears->xAxis->label() == QString(PenMaxChartBottomAxisText[axis]))
        return;
    FPMaxConfig.CashFlowChartBottomAxis = axis;
    UpdateCalcs();
}

QMap<double, QString> TframePMaxCashFlowChart::BottomLabels() const
{
    auto ticker = chrtYears->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
    return ticker ? ticker->ticks() : QMap<double, QString>();
}

TPMaxPerson& TframePMaxCashFlowChart::ShownPerson() const
{
    return FPrinting ? FdmCalcs.GetPerson(FdmPMaxPrinting.PrintingPerson()) : Person();
}

void TframePMaxCashFlowChart::UpdateCalcs()
{
    TPMaxPerson& p = ShownPerson();
    const QString r = FPMaxConfig.ReserveName();
    const TPMChartColors& colors = FPMaxConfig.ChartColors();
    struct TSeries
    {
        QString Title;
        int Color;
        bool Shown;
    };
    const bool a = p.PensionMax().AnnutizeAct();
    const TSeries series[7] = {
        {QStringLiteral("Pension Pre-Tax"), colors.CashFlowPensionPreTax, FPMaxConfig.ChartSeriesPensionPreTax},
        {QStringLiteral("Pension After-Tax"), colors.CashFlowPensionAfterTax, FPMaxConfig.ChartSeriesPensionAfterTax},
        {QStringLiteral("Annuity Pre-Tax"), colors.CashFlowAnnuityPreTax, FPMaxConfig.ChartSeriesAnnuityPreTax && a},
        {QStringLiteral("Annuity After-Tax"), colors.CashFlowAnnuityAfterTax, FPMaxConfig.ChartSeriesAnnuityAfterTax && a},
        {QStringLiteral("%1 Fund Withdrawal/(Deposit)").arg(r), colors.CashFlowSideFundWithdrawalDeposit,
         FPMaxConfig.ChartSeriesSideFundWithdrawalDeposit},
        {QStringLiteral("Accum. After Tax Difference"), colors.CashFlowAccumDifference,
         FPMaxConfig.ChartSeriesAccumAfterTaxDiff && a},
        {QStringLiteral("%1 Fund Balance").arg(r), colors.CashFlowSideFundBalance, FPMaxConfig.ChartSeriesSideFundBalance},
    };
    for (int i = 0; i < 7; ++i) {
        QCPGraph* g = chrtYears->graph(i);
        g->data()->clear();
        g->setName(series[i].Title);
        g->setPen(QPen(BGR(series[i].Color), FView3D ? 1 : 3));
        if (mnuSeries[i])
            mnuSeries[i]->setText(series[i].Title);
        g->setVisible(series[i].Shown);
        if (g->visible())
            g->addToLegend();
        else
            g->removeFromLegend();
    }
    // The shown series take their places in depth.
    SetChartView3D(*chrtYears, FView3D);
    FAnnotations.clear();
    TPMaxLifeInsOption* selected = p.Options().SelectedOption();
    if (!selected) {
        chrtYears->replot();
        return;
    }
    const TPMaxSpouseValuesList& list = FPMaxConfig.ChartCashFlowIncomeType1 == pmcfitAvgMonthly
                                            ? selected->InsNeeded.SpouseAvgMonthly
                                            : selected->InsNeeded.SpouseYears;
    chrtYears->yAxis->setLabel(QString(PenMaxChartCashFlowIncomeTypeText[FPMaxConfig.ChartCashFlowIncomeType1]) +
                               QStringLiteral(" Values"));
    chrtYears->xAxis->setLabel(QString(PenMaxChartBottomAxisText[FPMaxConfig.CashFlowChartBottomAxis]));
    for (int i : {2, 3})
        if (mnuSeries[i])
            mnuSeries[i]->setEnabled(a);
    // The bottom axis names each point as the setting asks: the spouse's age,
    // the year of the survivor's cash flow counted from 1, or its month.
    auto labels = QSharedPointer<QCPAxisTickerText>::create();
    QString previousLabel;
    bool seen = false, redShown = false;
    Currency previousDiff;
    int lastAnnuitize = -1;
    // The yearly lists hold no row for the month of death, so the first row
    // is the spouse's first year.
    for (int i = 0; i < list.Count(); ++i) {
        const TPMaxSpouseValues& v = list.Items(i);
        const double x = v.SpouseAge;
        QString label;
        switch (FPMaxConfig.CashFlowChartBottomAxis) {
        case pmcbaSpouseAge: label = QString::number(int(v.SpouseAge)); break;
        case pmcbaCalendarYear: label = DateTime::ToQDate(v.Date).toString(QStringLiteral("M/yyyy")); break;
        case pmcbaRetireYear: label = QString::number(i + 1); break;
        }
        if (label.compare(previousLabel, Qt::CaseInsensitive) != 0) {
            previousLabel = label;
            labels->addTick(x, label);
        }
        chrtYears->graph(0)->addData(x, v.PreTaxIncomeNeed().ToDouble());
        chrtYears->graph(1)->addData(x, v.AfterTaxIncomeNeed().ToDouble());
        if (a) {
            // Every annuitization of the entry's months gets its note.
            if (v.AnnuityEvents.Count() > 0 && v.AnnuityEvents.TotalAnnuitizeBalance() > Currency()) {
                QString k;
                if (i == 0) {
                    k = QStringLiteral(" Life\nInsurance Proceeds");
                    if (v.AnnuityEvents.TotalSideFundBalance() > Currency())
                        k = QStringLiteral("%1 and\ndeposit %2 to the\n%3 Fund")
                                .arg(k, FormatCurr(QStringLiteral("$,0"), v.AnnuityEvents.TotalSideFundBalance()), r);
                } else {
                    k = QStringLiteral(" %1 Fund").arg(r);
                }
                FAnnotations.push_back({x,
                                        QStringLiteral("%1: Annuitize\n%2 of the%3")
                                            .arg(DateTime::ToQDate(v.Date).toString(QStringLiteral("MMM yyyy")),
                                                 FormatCurr(QStringLiteral("$,0"), v.AnnuityEvents.TotalAnnuitizeBalance()), k),
                                        false, false, {}});
                lastAnnuitize = int(FAnnotations.size()) - 1;
            }
            if (v.AnnuityPreTax > Currency()) {
                if (seen && !redShown && previousDiff > Currency() && v.PensionAnnuityAfterTaxDiff() <= Currency()) {
                    redShown = true;
                    FAnnotations.push_back(
                        {x, QStringLiteral("After-Tax-Income from Pension\nExceeds Annuity"), true, false, {}});
                }
                seen = true;
                previousDiff = v.PensionAnnuityAfterTaxDiff();
                chrtYears->graph(2)->addData(x, v.AnnuityPreTax.ToDouble());
                chrtYears->graph(3)->addData(x, v.AnnuityAfterTax.ToDouble());
                chrtYears->graph(5)->addData(x, v.PensionAnnuityAccumDiff.ToDouble());
            } else {
                for (int g : {2, 3, 5})
                    chrtYears->graph(g)->addData(x, qQNaN());
            }
        }
        chrtYears->graph(4)->addData(x, v.SideFundWithdrawal.ToDouble());
        chrtYears->graph(6)->addData(x, v.SideFundBalance.ToDouble());
    }
    const TPMaxTermInsurancePolicies& terms = selected->InsNeeded.TermPolicies;
    for (int t = 0; t < terms.Count(); ++t) {
        const TPMaxTermInsurancePolicy& policy = terms.Items(t);
        if (policy.EndSpousesAge < 0)
            continue;
        FAnnotations.push_back({policy.EndSpousesAge,
                                QStringLiteral("%1: End of \"%2\" (Term Insurance Policy) Value: %3")
                                    .arg(DateTime::ToQDate(policy.EndDate).toString(QStringLiteral("MMM yyyy")),
                                         policy.Name, FormatCurr(QStringLiteral("$,0"), policy.Insurance)),
                                false, false, {}});
    }
    // The latest annuitization is laid out first, nearest the plot's top.
    if (lastAnnuitize > 0)
        std::rotate(FAnnotations.begin(), FAnnotations.begin() + lastAnnuitize, FAnnotations.begin() + lastAnnuitize + 1);
    if (TRetirePerson* rp = p.RetirePerson())
        FAnnotations.push_back({rp->RetireSpouseLifeExpectAgeCalc(), QStringLiteral("Spouse's Life\nExpectancy"), false,
                                true, {}});
    // A label every few points keeps them readable on a long cash flow.
    if (labels->ticks().size() > 16) {
        const int step = int(std::ceil(labels->ticks().size() / 16.0));
        QMap<double, QString> sparse;
        int n = 0;
        for (auto it = labels->ticks().cbegin(); it != labels->ticks().cend(); ++it, ++n)
            if (n % step == 0)
                sparse.insert(it.key(), it.value());
        labels->setTicks(sparse);
    }
    chrtYears->xAxis->setTicker(labels);
    chrtYears->rescaleAxes();
    chrtYears->yAxis->setRangeLower(std::min(0.0, chrtYears->yAxis->range().lower));
    DrawAnnotations();
}

void TframePMaxCashFlowChart::LayoutAnnotations()
{
    chrtYears->replot(QCustomPlot::rpImmediateRefresh);
    const int limit = FChartMaxWidth > 0 ? std::min(FChartMaxWidth, chrtYears->width()) : chrtYears->width();
    QFont font = chrtYears->font();
    font.setPointSize(TChartConfig::MarkFontSize1());
    const QFontMetrics fm(font);
    std::vector<QRect> placed;
    // The red note first, then the green one, then the others in order.
    auto place = [&](TAnnotation& n) {
        const QSize size = fm.boundingRect(QRect(0, 0, 400, 400), Qt::AlignCenter, n.Text).size() + QSize(10, 6);
        n.Box = PMaxPlaceAnnotation(int(chrtYears->xAxis->coordToPixel(n.X)), size, limit, placed,
                                    chrtYears->axisRect()->left());
        placed.push_back(n.Box);
    };
    for (int pass = 0; pass < 3; ++pass)
        for (TAnnotation& n : FAnnotations)
            if ((pass == 0 && n.Red) || (pass == 1 && n.Green) || (pass == 2 && !n.Red && !n.Green))
                place(n);
}

void TframePMaxCashFlowChart::DrawAnnotations()
{
    chrtYears->clearItems();
    LayoutAnnotations();
    for (const TAnnotation& n : FAnnotations) {
        auto* line = new QCPItemStraightLine(chrtYears);
        line->point1->setCoords(n.X, 0);
        line->point2->setCoords(n.X, 1);
        line->setPen(QPen(n.Red ? QColor(255, 0, 0) : n.Green ? QColor(0, 128, 0) : QColor(192, 192, 192), 1,
                          n.Red || n.Green ? Qt::SolidLine : Qt::DotLine));
        auto* text = new QCPItemText(chrtYears);
        text->position->setType(QCPItemPosition::ptAbsolute);
        text->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
        text->position->setCoords(n.Box.center().x(), n.Box.top());
        text->setText(n.Text);
        text->setTextAlignment(Qt::AlignCenter);
        QFont font = chrtYears->font();
        font.setPointSize(TChartConfig::MarkFontSize1());
        text->setFont(font);
        text->setColor(TChartConfig::MarkFontColor());
        text->setBrush(TChartConfig::MarksBackColor());
        text->setPen(QPen(Qt::gray));
        text->setPadding(QMargins(5, 3, 5, 3));
        // Boxes are kept inside the chart by the layout, not cut at the plot.
        text->setClipToAxisRect(false);
    }
    chrtYears->replot();
}

void TframePMaxCashFlowChart::resizeEvent(QResizeEvent* aEvent)
{
    TframePMaxCalcBase::resizeEvent(aEvent);
    if (!FPrinting && !FAnnotations.empty())
        QTimer::singleShot(0, this, [this] { DrawAnnotations(); });
}

bool TframePMaxCashFlowChart::GetReportGraphic(TZARQReportGraphic& aRG)
{
    if (aRG.ChartName().compare(QLatin1String("imgLivePMaxFlowChart"), Qt::CaseInsensitive) != 0)
        return false;
    // Drawn at one and a half times the slot's size, so that texts and legend keep their room
    // when the page scales the picture into the slot.
    const QSize size = aRG.Rect.size().isEmpty() ? QSize(900, 430) : aRG.Rect.size() * 3 / 2;
    const QSize screen = chrtYears->size();
    FPrinting = true;
    FChartMaxWidth = size.width();
    chrtYears->resize(size);
    TChartConfig::ConfigureChartColors(cctPrinting, *chrtYears);
    try {
        UpdateCalcs();
        aRG.UseBitmap = true;
        aRG.AllowTransparent = false;
        aRG.Bitmap = DrawChartToImage(*chrtYears, size);
    } catch (...) {
        FPrinting = false;
        FChartMaxWidth = 0;
        throw;
    }
    FPrinting = false;
    FChartMaxWidth = 0;
    TChartConfig::ConfigureChartColors(cctDisplay, *chrtYears);
    chrtYears->resize(screen);
    QTimer::singleShot(0, chrtYears, [this] { UpdateCalcs(); });
    return true;
}

void TframePMaxCashFlowChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *chrtYears);
    chrtYears->replot();
}

// ---------------------------------------------------------------- cash flow grid

TframePMaxCashFlowGrid::TframePMaxCashFlowGrid(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                               TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxCashFlowGrid"));
    auto* root = new QVBoxLayout(this);
    bndvwCashFlow = ResultGrid(this, "bndvwCashFlow", QStringList(15, QString()));
    root->addWidget(bndvwCashFlow);
}

void TframePMaxCashFlowGrid::UpdateCalcs()
{
    TPMaxPerson& p = Person();
    const QString r = FPMaxConfig.ReserveName();
    const QString s = FPMaxConfig.ShortName();
    TPMaxLifeInsOption* selected = p.Options().SelectedOption();
    if (!selected) {
        bndvwCashFlow->setRowCount(0);
        return;
    }
    const TPMaxSpouseValuesList& list = FPMaxConfig.GridCashFlowIncomeType == pmcfitAvgMonthly
                                            ? selected->InsNeeded.SpouseAvgMonthly
                                            : selected->InsNeeded.SpouseYears;
    const bool h = list.HasOption1Income();
    const bool a = p.PensionMax().AnnutizeAct();
    const bool fund = p.UsesSideFund();
    const QString o1 = p.Option1() ? p.Option1()->Name() : QString();
    const QString o2 = p.Option2() ? p.Option2()->Name() : QString();
    const QString income = QStringLiteral("Spouse's Income from Pension Account\n");
    const QString diff = QStringLiteral("After-Tax Difference Between\nPension and Annuity\n");
    bndvwCashFlow->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Spouse's Age"), income + o1 + QStringLiteral("\nPre-Tax"),
         income + o1 + QStringLiteral("\nAfter-Tax"), income + o2 + QStringLiteral("\nPre-Tax"),
         income + o2 + QStringLiteral("\nAfter-Tax"), income + QStringLiteral("\nAfter-Tax Need"),
         s + QStringLiteral(" Incomes\nAnnuity\nPre-Tax"), s + QStringLiteral(" Incomes\nAnnuity\nAfter-Tax"),
         QStringLiteral("Interest Earned"), QStringLiteral("Taxes"),
         s + QStringLiteral(" Incomes\n%1 Fund\n%1 Fund Withdrawal/ (Deposit)").arg(r),
         s + QStringLiteral(" Incomes\n%1 Fund\n%1 Fund Balance").arg(r), diff + QStringLiteral("Annual"),
         diff + QStringLiteral("Accumulative")});
    const bool shown[15] = {true, true, h, h, true, true, h, a, a, false, false, fund, fund, a, a};
    for (int c = 0; c < 15; ++c)
        bndvwCashFlow->setColumnHidden(c, !shown[c]);
    bndvwCashFlow->setRowCount(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TPMaxSpouseValues& v = list.Items(i);
        const QString values[15] = {
            ReportDateText(v.Date), FormatFloat(QStringLiteral("0;(0)"), v.SpouseAge),
            Money(v.Option1PreTax), Money(v.Option1AfterTax), Money(v.Option2PreTax), Money(v.Option2AfterTax),
            Money(v.AfterTaxIncomeNeed()), v.AnnuityPreTax > Currency() ? Money(v.AnnuityPreTax) : QString(),
            v.AnnuityAfterTax > Currency() ? Money(v.AnnuityAfterTax) : QString(), Money(v.InterestEarned), Money(v.Taxes),
            Money(v.SideFundWithdrawal), Money(v.SideFundBalance), Money(v.PensionAnnuityAfterTaxDiff()),
            Money(v.PensionAnnuityAccumDiff)};
        for (int c = 0; c < 15; ++c)
            SetCell(bndvwCashFlow, i, c, values[c], c != 0);
    }
    bndvwCashFlow->resizeColumnsToContents();
}

// ---------------------------------------------------------------- cost of option

std::vector<int> PMaxCostOfOptionSamples(int aCount)
{
    std::vector<int> taken;
    if (aCount <= 0)
        return taken;
    for (int i = 0;;) {
        taken.push_back(i);
        if (i >= aCount - 1)
            break;
        i = i + 5 > aCount - 5 ? aCount - 1 : i + 5;
    }
    return taken;
}

TframePMaxCostOfOptionChart::TframePMaxCostOfOptionChart(QWidget* aOwner, TMemIniFile& aData,
                                                         TdmPMaxPrinting& aPrinting, TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxCostOfOptionChart"));
    auto* root = new QVBoxLayout(this);
    chrtOptionCost = NewChart(this, "chrtOptionCost");
    chrtOptionCost->xAxis->setLabel(QStringLiteral("Client's Years in Retirement"));
    chrtOptionCost->yAxis->setLabel(QStringLiteral("Cumulative Cost"));
    chrtOptionCost->yAxis->setNumberFormat(QStringLiteral("f"));
    chrtOptionCost->yAxis->setNumberPrecision(0);
    root->addWidget(chrtOptionCost);
}

void TframePMaxCostOfOptionChart::UpdateCalcs()
{
    chrtOptionCost->clearPlottables();
    PointLabels.clear();
    TPMaxPerson& p = FPrinting ? FdmCalcs.GetPerson(FdmPMaxPrinting.PrintingPerson()) : Person();
    TPMaxLifeInsOption* selected = p.Options().SelectedOption();
    if (!selected || selected->InsNeeded.BothYears.Count() == 0 || !p.Option1() || !p.Option2()) {
        chrtOptionCost->replot();
        return;
    }
    const TPMaxBothYears& years = selected->InsNeeded.BothYears;
    auto* group = new QCPBarsGroup(chrtOptionCost);
    auto bars = [&](const QString& aTitle, QColor aColor) {
        auto* b = new QCPBars(chrtOptionCost->xAxis, chrtOptionCost->yAxis);
        b->setName(aTitle);
        b->setPen(Qt::NoPen);
        b->setBrush(aColor);
        b->setBarsGroup(group);
        b->setWidth(1.2);
        return b;
    };
    QCPBars* b1 = bars(QStringLiteral("Annual Income from ") + p.Option1()->Name(), QColor(136, 147, 74));
    QCPBars* b2 = bars(QStringLiteral("Annual Income from ") + p.Option2()->Name(), QColor(56, 145, 134));
    QCPGraph* line = chrtOptionCost->addGraph();
    line->setName(QStringLiteral("Cumulative Difference"));
    line->setPen(QPen(QColor(226, 80, 38), 3));
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int i : PMaxCostOfOptionSamples(years.Count())) {
        const TPMaxBothYear& e = years.Items(i);
        const QString label = i == 0 ? QStringLiteral("At Retirement") : QString::number(i);
        PointLabels << label;
        b1->addData(e.Year, e.Option1Annual.ToDouble());
        b2->addData(e.Year, e.Option2Annual.ToDouble());
        line->addData(e.Year, e.AccumDiff.ToDouble());
        ticker->addTick(e.Year, label);
    }
    chrtOptionCost->xAxis->setTicker(ticker);
    chrtOptionCost->rescaleAxes();
    const QCPRange x = chrtOptionCost->xAxis->range();
    chrtOptionCost->xAxis->setRange(x.lower - 2, x.upper + 2);
    chrtOptionCost->yAxis->setRangeLower(std::min(0.0, chrtOptionCost->yAxis->range().lower));
    chrtOptionCost->yAxis->setRangeUpper(chrtOptionCost->yAxis->range().upper * 1.05);
    chrtOptionCost->replot();
}

bool TframePMaxCostOfOptionChart::GetReportGraphic(TZARQReportGraphic& aRG)
{
    if (aRG.ChartName().compare(QLatin1String("imgLivePMaxCostAnaysis"), Qt::CaseInsensitive) != 0)
        return false;
    const QSize size = aRG.Rect.size().isEmpty() ? QSize(900, 430) : aRG.Rect.size() * 3 / 2;
    FPrinting = true;
    try {
        UpdateCalcs();
        TChartConfig::ConfigureChartColors(cctPrinting, *chrtOptionCost);
        aRG.UseBitmap = true;
        aRG.AllowTransparent = false;
        aRG.Bitmap = DrawChartToImage(*chrtOptionCost, size);
    } catch (...) {
        FPrinting = false;
        throw;
    }
    FPrinting = false;
    TChartConfig::ConfigureChartColors(cctDisplay, *chrtOptionCost);
    UpdateCalcs();
    return true;
}

void TframePMaxCostOfOptionChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *chrtOptionCost);
    chrtOptionCost->replot();
}

TframePMaxCostOfOptionGrid::TframePMaxCostOfOptionGrid(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                                       TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxCostOfOptionGrid"));
    auto* root = new QVBoxLayout(this);
    bndvwCost = ResultGrid(this, "bndvwCost", QStringList(6, QString()));
    root->addWidget(bndvwCost);
}

void TframePMaxCostOfOptionGrid::UpdateCalcs()
{
    TPMaxPerson& p = Person();
    TPMaxLifeInsOption* selected = p.Options().SelectedOption();
    if (!selected || selected->InsNeeded.BothYears.Count() == 0 || !p.Option1() || !p.Option2()) {
        bndvwCost->setRowCount(0);
        return;
    }
    bndvwCost->setHorizontalHeaderLabels({QStringLiteral("Year"), QStringLiteral("Date"),
                                          QStringLiteral("Annual Income\n") + p.Option1()->Name(),
                                          QStringLiteral("Annual Income\n") + p.Option2()->Name(),
                                          QStringLiteral("Difference\nAnnual"), QStringLiteral("Difference\nAccumulative")});
    const TPMaxBothYears& years = selected->InsNeeded.BothYears;
    bndvwCost->setRowCount(years.Count());
    for (int i = 0; i < years.Count(); ++i) {
        const TPMaxBothYear& e = years.Items(i);
        SetCell(bndvwCost, i, 0, QString::number(e.Year));
        SetCell(bndvwCost, i, 1, ReportDateText(e.Date));
        SetCell(bndvwCost, i, 2, Money(e.Option1Annual));
        SetCell(bndvwCost, i, 3, Money(e.Option2Annual));
        SetCell(bndvwCost, i, 4, Money(e.AnnualDiff()));
        SetCell(bndvwCost, i, 5, Money(e.AccumDiff));
    }
    bndvwCost->resizeColumnsToContents();
    for (int c = 0; c < bndvwCost->columnCount(); ++c)
        bndvwCost->setColumnWidth(c, bndvwCost->columnWidth(c) + 15);
}

// ---------------------------------------------------------------- life insurance values

namespace {
struct TLifeInsEditorDef
{
    const char* Name;
    const char* Caption;
    double Max;
    int Decimals;
    Currency TPMLifeInsValues::*Money;
};
const TLifeInsEditorDef LifeInsEditors[] = {
    {"curLifeInsPreReitreMonthlyCost", "Pre-Retirement Monthly Cost", 99999, 0, &TPMLifeInsValues::LifeInsPreReitreMonthlyCost},
    {"curCurrInsurance", "Current Insurance Available", 9999999, 0, &TPMLifeInsValues::LifeInsCurrLifeIns},
    {"curLifeInsRetireMonthlyCost", "Monthly Cost at Retirement", 99999, 0, &TPMLifeInsValues::LifeInsRetireMonthlyCost},
    {"curLifeInsYearsToPayAtRetire", "Number of Years to Pay at Retirement", 99.99, 2, nullptr},
    {"curLifeInsRetireCashValue", "Cash Value at Retirement", 9999999, 0, &TPMLifeInsValues::LifeInsRetireCashValue},
    {"curLifeInsCashValueRetirePlus10", "Cash Value 10 Years After Retirement", 99999999, 0,
     &TPMLifeInsValues::LifeInsCashValueRetirePlus10},
    {"curLifeInsLifeExpectCost", "Life Expectancy Cost", 9999999, 0, &TPMLifeInsValues::LifeInsLifeExpectCost},
    {"curLifeInsCashValueAtLifeExpect", "Cash Value at Life Expectancy", 9999999, 0,
     &TPMLifeInsValues::LifeInsCashValueAtLifeExpect},
};
} // namespace

TframePMaxLifeInsValues::TframePMaxLifeInsValues(QWidget* aOwner, TMemIniFile& aData, TdmPMaxPrinting& aPrinting,
                                                 TdmPMaxCalcs& aCalcs)
    : TframePMaxCalcBase(aOwner, aData, aPrinting, aCalcs)
{
    setObjectName(QStringLiteral("TframePMaxLifeInsValues"));
    auto* root = new QVBoxLayout(this);
    chkPrintLifeInsuranceValuesInReport = CalcCheckBox(this, "chkPrintLifeInsuranceValuesInReport",
                                                       QStringLiteral("Print Life Insurance Values in Report"));
    root->addWidget(chkPrintLifeInsuranceValuesInReport);
    lgEditors = new QGroupBox(this);
    auto* form = new QFormLayout(lgEditors);
    for (const TLifeInsEditorDef& d : LifeInsEditors) {
        QDoubleSpinBox* e = d.Money ? CalcMoneyEditor(lgEditors, d.Name, d.Max, d.Decimals)
                                    : CalcNumberEditor(lgEditors, d.Name, d.Max, d.Decimals);
        form->addRow(QString::fromLatin1(d.Caption), e);
        FLifeInsValuesEditors.push_back(e);
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
            if (FLoading == 0)
                e->setProperty("pmaxModified", true);
        });
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] {
            if (!e->property("pmaxModified").toBool())
                return;
            e->setProperty("pmaxModified", false);
            UserChanged();
        });
    }
    root->addWidget(lgEditors);
    auto* note = new QLabel(QStringLiteral("<b>Note:</b> Enter these values prior to printing the document. Values will be "
                                           "reset when changes are made to any of the values."),
                            this);
    note->setWordWrap(true);
    root->addWidget(note);
    root->addStretch(1);
    connect(chkPrintLifeInsuranceValuesInReport, &QCheckBox::clicked, this, [this] {
        if (FLoading == 0)
            UserChanged();
    });
    lgEditors->setEnabled(false);
}

QString TframePMaxLifeInsValues::Section() const
{
    return QStringLiteral("TframePMaxLifeInsValues_%1").arg(FCSActive == csSpouse ? 1 : 0);
}

void TframePMaxLifeInsValues::SetCSActive(TClientSpouse aValue)
{
    const bool changed = aValue != FCSActive;
    TframePMaxCalcBase::SetCSActive(aValue);
    if (changed)
        LoadValues();
}

void TframePMaxLifeInsValues::LoadValues()
{
    ++FLoading;
    chkPrintLifeInsuranceValuesInReport->setChecked(
        FSettings.ReadBool(Section(), QStringLiteral("chkPrintLifeInsuranceValuesInReport"), false));
    for (size_t i = 0; i < FLifeInsValuesEditors.size(); ++i)
        FLifeInsValuesEditors[i]->setValue(FSettings.ReadFloat(Section(), QLatin1String(LifeInsEditors[i].Name), 0));
    Transfer();
    --FLoading;
    lgEditors->setEnabled(chkPrintLifeInsuranceValuesInReport->isChecked());
}

void TframePMaxLifeInsValues::SaveValues()
{
    FSettings.WriteBool(Section(), QStringLiteral("chkPrintLifeInsuranceValuesInReport"),
                        chkPrintLifeInsuranceValuesInReport->isChecked());
    for (size_t i = 0; i < FLifeInsValuesEditors.size(); ++i)
        FSettings.WriteFloat(Section(), QLatin1String(LifeInsEditors[i].Name), FLifeInsValuesEditors[i]->value());
}

void TframePMaxLifeInsValues::Transfer()
{
    TPMaxLifeInsOption* selected = Person().Options().SelectedOption();
    if (!selected)
        return;
    TPMLifeInsValues& v = selected->InsValues;
    v.PrintLifeInsuranceValuesInReport = chkPrintLifeInsuranceValuesInReport->isChecked();
    for (size_t i = 0; i < FLifeInsValuesEditors.size(); ++i) {
        const double value = FLifeInsValuesEditors[i]->value();
        if (LifeInsEditors[i].Money)
            v.*(LifeInsEditors[i].Money) = Currency(std::round(value * 10000) / 10000);
        else
            v.LifeInsYearsToPayAtRetire = value;
    }
}

void TframePMaxLifeInsValues::UpdateCalcs() { Transfer(); }

void TframePMaxLifeInsValues::UserChanged()
{
    SaveValues();
    Transfer();
    lgEditors->setEnabled(chkPrintLifeInsuranceValuesInReport->isChecked());
    DoDataChanged();
}

TframePMaxConfig::TframePMaxConfig(QWidget* aOwner) : QWidget(aOwner), FPMaxConfig(PensionMaxConfig())
{
    setObjectName(QStringLiteral("TframePMaxConfig"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    lctrlConfig = new QScrollArea(this);
    lctrlConfig->setObjectName(QStringLiteral("lctrlConfig"));
    lctrlConfig->setFrameShape(QFrame::NoFrame);
    lctrlConfig->setWidgetResizable(true);
    lctrlConfig->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(new QLabel(QStringLiteral("Grid Cash Flow Display Values"), content));
    icbCashFlowDisplayValues = new QComboBox(content);
    icbCashFlowDisplayValues->setObjectName(QStringLiteral("icbCashFlowDisplayValues"));
    FillImageComboItems(*icbCashFlowDisplayValues, PenMaxGridCashFlowIncomeTypeText.Texts());
    v->addWidget(icbCashFlowDisplayValues);
    v->addStretch(1);
    lctrlConfig->setWidget(content);
    root->addWidget(lctrlConfig);
    LoadConfig();
    connect(icbCashFlowDisplayValues, &QComboBox::currentIndexChanged, this, [this] { ValueChosen(); });
    // The layout settles once the host has placed the panel.
    QTimer::singleShot(0, this, [this] { FUpdating = false; });
}

int TframePMaxConfig::RequiredWidth() const { return GetLayoutContentWidth(*lctrlConfig); }

void TframePMaxConfig::LoadConfig()
{
    ++FLoadingConfig;
    struct TDone
    {
        int& Count;
        ~TDone() { --Count; }
    } done{FLoadingConfig};
    SelectImageComboValue(*icbCashFlowDisplayValues, FPMaxConfig.GridCashFlowIncomeType, pmcfitAnnual);
}

void TframePMaxConfig::SaveConfig()
{
    const QVariant v = icbCashFlowDisplayValues->currentData();
    FPMaxConfig.GridCashFlowIncomeType = TPenMaxCashFlowIncomeType(v.isValid() ? v.toInt() : 0);
}

void TframePMaxConfig::ValueChosen()
{
    if (FLoadingConfig > 0)
        return;
    const QVariant v = icbCashFlowDisplayValues->currentData();
    const auto chosen = TPenMaxCashFlowIncomeType(v.isValid() ? v.toInt() : 0);
    if (chosen == FPMaxConfig.GridCashFlowIncomeType)
        return;
    FPMaxConfig.GridCashFlowIncomeType = chosen;
    if (OnConfigChanged)
        OnConfigChanged(this);
}
