#include "calculators/paycheck/projection/PayProjCalcAccumDistCharts.h"

#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/tax/employer/Employer.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

constexpr double Null = std::numeric_limits<double>::quiet_NaN();

double Dollars(Currency aValue) { return aValue.ToDouble(); }

bool TakesPart(TRetireAccount& aAct)
{
    return !aAct.PreRetireValues().ItemizedValues().IsEmpty() || aAct.PreRetireValues().AnnualValues().Count() > 0;
}

enum class TActKind { DC, Cash, Savings, Other };

TActKind KindOf(TRetireAccount& aAct)
{
    if (dynamic_cast<TDCAccount*>(&aAct))
        return TActKind::DC;
    if (dynamic_cast<TSavingsAct*>(&aAct))
        return TActKind::Savings;
    if (dynamic_cast<TCashValueAccount*>(&aAct))
        return TActKind::Cash;
    return TActKind::Other;
}

}  // namespace

TframePayProjCalcAccumDistChart::TframePayProjCalcAccumDistChart(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint,
                                                                 TdmPayCalc* aDMPayCalc)
    : TframePayProjBaseCalc(aOwner, admPayProjPrint, aDMPayCalc)
{
    setObjectName(QStringLiteral("framePayProjCalcAccumDistChart"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    header->addWidget(btnConfig);
    root->addLayout(header);
    auto* host = new QWidget(this);
    FLayout = new QStackedLayout(host);
    root->addWidget(host, 1);
    chrtOneChart = new QCustomPlot(host);
    chrtOneChart->setObjectName(QStringLiteral("chrtOneChart"));
    FTwoCharts = new QWidget(host);
    auto* two = new QVBoxLayout(FTwoCharts);
    two->setContentsMargins(0, 0, 0, 0);
    chrtAccum = new QCustomPlot(FTwoCharts);
    chrtAccum->setObjectName(QStringLiteral("chrtAccum"));
    chrtDist = new QCustomPlot(FTwoCharts);
    chrtDist->setObjectName(QStringLiteral("chrtDist"));
    two->addWidget(chrtAccum, 1);
    two->addWidget(chrtDist, 1);
    FLayout->addWidget(chrtOneChart);
    FLayout->addWidget(FTwoCharts);
    for (QCustomPlot* c : {chrtOneChart, chrtAccum, chrtDist}) {
        c->setMinimumHeight(150);
        TChartConfig::ConfigChart(*c);
        c->yAxis->setLabel(c == chrtOneChart ? QStringLiteral("Account Balance") : QStringLiteral("Account Value"));
    }
    chrtOneChart->legend->setVisible(true);
    chrtAccum->legend->setVisible(true);
    chrtDist->legend->setVisible(false);

    dxpumConfig = new QMenu(this);
    dxpumConfig->setObjectName(QStringLiteral("dxpumConfig"));
    dxbbShowOneChart = dxpumConfig->addAction(QStringLiteral("Show One Chart"));
    dxbbGroupAddSavingsActs = dxpumConfig->addAction(QStringLiteral("Group Other Savings Accounts"));
    dxbbGroupDistYears = dxpumConfig->addAction(QStringLiteral("Group Distribution Years in One Series"));
    dxpumConfig->addSection(QStringLiteral("Horizonal Axis"));
    auto* axis = new QActionGroup(this);
    dxbbYearNumber = dxpumConfig->addAction(QStringLiteral("Year Number"));
    dxbbAge = dxpumConfig->addAction(QStringLiteral("Client's Age"));
    dxbbCalendarYear = dxpumConfig->addAction(QStringLiteral("CalendarYear"));
    for (QAction* a : {dxbbShowOneChart, dxbbGroupAddSavingsActs, dxbbGroupDistYears, dxbbYearNumber, dxbbAge,
                       dxbbCalendarYear})
        a->setCheckable(true);
    for (QAction* a : {dxbbYearNumber, dxbbAge, dxbbCalendarYear})
        axis->addAction(a);
    dxbbShowOneChart->setChecked(FPayConfig.PayProjShowAsOneChart);
    dxbbGroupAddSavingsActs->setChecked(FPayConfig.PayProjGroupAddSavings);
    dxbbGroupDistYears->setChecked(FPayConfig.PayProjGroupDistYears);
    switch (FPayConfig.PayProjAccumChartHorzAxisTitle) {
    case ppchattAge: dxbbAge->setChecked(true); break;
    case ppchattCalendarYear: dxbbCalendarYear->setChecked(true); break;
    default: dxbbYearNumber->setChecked(true); break;
    }
    connect(dxbbShowOneChart, &QAction::triggered, this, [this] { ShowLayout(); });
    for (QAction* a : {dxbbGroupAddSavingsActs, dxbbGroupDistYears, dxbbYearNumber, dxbbAge, dxbbCalendarYear})
        connect(a, &QAction::triggered, this, [this] { UpdateDisplay(); });
    ShowLayout();

    tmrResetChart = new QTimer(this);
    tmrResetChart->setSingleShot(true);
    tmrResetChart->setInterval(250);
    connect(tmrResetChart, &QTimer::timeout, this, [this] { SkinChanged(); });
}

TframePayProjCalcAccumDistChart::~TframePayProjCalcAccumDistChart()
{
    FPayConfig.PayProjShowAsOneChart = dxbbShowOneChart->isChecked();
    FPayConfig.PayProjGroupAddSavings = dxbbGroupAddSavingsActs->isChecked();
    FPayConfig.PayProjGroupDistYears = dxbbGroupDistYears->isChecked();
    FPayConfig.PayProjAccumChartHorzAxisTitle = AxisType();
}

void TframePayProjCalcAccumDistChart::ShowLayout()
{
    FLayout->setCurrentWidget(dxbbShowOneChart->isChecked() ? static_cast<QWidget*>(chrtOneChart) : FTwoCharts);
}

void TframePayProjCalcAccumDistChart::ShowConfigMenu()
{
    PopupConfigMenu(*dxpumConfig);
}

TPayProjChartHortzAxisTitleType TframePayProjCalcAccumDistChart::AxisType() const
{
    if (dxbbCalendarYear->isChecked())
        return ppchattCalendarYear;
    return dxbbAge->isChecked() ? ppchattAge : ppchattYear;
}

QString TframePayProjCalcAccumDistChart::AxisTitle(TPayProjChartHortzAxisTitleType aType)
{
    switch (aType) {
    case ppchattAge: return QStringLiteral("Age at End of Calendar Year");
    case ppchattCalendarYear: return QStringLiteral("Calendar Year");
    default: return QStringLiteral("Year");
    }
}

QList<QColor> TframePayProjCalcAccumDistChart::BuildColorGradient(const QColor& aLo, const QColor& aHi, int aCount)
{
    QList<QColor> list;
    for (int i = 0; i < aCount; ++i) {
        const double f = aCount > 1 ? double(i) / (aCount - 1) : 0;
        const auto step = [f](int aFrom, int aTo) { return int(std::lround(aFrom + (aTo - aFrom) * f)); };
        list << QColor(step(aLo.red(), aHi.red()), step(aLo.green(), aHi.green()), step(aLo.blue(), aHi.blue()));
    }
    return list;
}

QColor TframePayProjCalcAccumDistChart::CustomRoleColor(const TPayProjSetup& aSetup, int aRole, int aOtherIdx)
{
    switch (aRole) {
    case 0: return ToQColor(aSetup.PrimaryClr());
    case 1: return ToQColor(aSetup.PrimaryRothClr());
    case 2: return ToQColor(aSetup.SecondaryClr());
    case 3: return ToQColor(aSetup.SecondaryRothClr());
    case 4: return ToQColor(aSetup.GroupedDistClr());
    case 5: {
        const int n = aSetup.OtherActCount();
        return n > 0 ? ToQColor(aSetup.GetOtherActClrs(aOtherIdx % n)) : QColor(Qt::black);
    }
    default: return QColor(Qt::black);
    }
}

int TframePayProjCalcAccumDistChart::PayProjColorRole(const TRetirePerson& aPerson, const TRetireAccount& aAct)
{
    if (TDCAccount* dc = aPerson.DCAct()) {
        if (&aAct == dc)
            return 0;
        if (&aAct == &dc->RothAct())
            return 1;
    }
    if (TDCAccount* f = Get457Account(aPerson)) {
        if (&aAct == f)
            return 2;
        if (&aAct == &f->RothAct())
            return 3;
    }
    return -1;
}

bool TframePayProjCalcAccumDistChart::IncomeAnnotationActive() const
{
    return FPayConfig.Projection().ShowProjRetireIncomePercent && FMidRetireDate > 0;
}

void TframePayProjCalcAccumDistChart::BuildSeries()
{
    FOne.clear();
    FAccum.clear();
    FDist.clear();
    FGradient.clear();
    FIncomeText.clear();
    TRetireCalcs& calcs = FdmPayCalcs->RetireCalcs();
    TRetireSavingValues& sv = calcs.RetireValues();
    if (sv.Dirty())
        sv.Calculate();
    TRetirePerson& person = calcs.Client();
    const TPayProjSetup& setup = FPayConfig.Projection();
    const bool groupSavings = dxbbGroupAddSavingsActs->isChecked();
    const bool groupDist = dxbbGroupDistYears->isChecked();
    TRetireAccounts& acts = sv.Accounts();

    std::vector<TRetireAccount*> valid;
    std::vector<TSavingsAct*> savings;
    for (int i = 0; i < acts.Count(); ++i)
        if (TRetireAccount* a = acts.Items(i); a && TakesPart(*a)) {
            valid.push_back(a);
            if (auto* s = dynamic_cast<TSavingsAct*>(a))
                savings.push_back(s);
        }

    if (setup.ColorMethod == ppcmArray && !valid.empty()) {
        int n = 0;
        bool firstSavings = true;
        for (int i = 0; i < acts.Count(); ++i) {
            TRetireAccount* a = acts.Items(i);
            if (!a)
                continue;
            switch (KindOf(*a)) {
            case TActKind::DC:
            case TActKind::Cash: ++n; break;
            case TActKind::Savings:
                if (!groupSavings || firstSavings)
                    ++n;
                firstSavings = false;
                break;
            case TActKind::Other: break;
            }
        }
        if (setup.HighlightOption == pphoPrimaryAct)
            --n;
        if (groupDist)
            ++n;
        if (n > 0)
            FGradient = BuildColorGradient(ToQColor(setup.ColorArrayLo), ToQColor(setup.ColorArrayHi), n);
    }
    const QColor groupedColor = setup.ColorMethod == ppcmCustomize
                                    ? ToQColor(setup.GroupedDistClr())
                                    : (FGradient.isEmpty() ? ToQColor(setup.ColorArrayHi) : FGradient.last());
    int nextGradient = 0;
    const auto gradientColor = [&]() {
        if (FGradient.isEmpty())
            return ToQColor(setup.ColorArrayHi);
        return FGradient.at(std::min(nextGradient++, int(FGradient.size()) - 1));
    };

    int firstLabel = 1;
    const TDateTime yearEnd = DateTime::EncodeDate(DateTime::YearOf(Clock::Today()), 12, 31);
    if (AxisType() == ppchattAge)
        firstLabel = AgeAtDate(person.DOB(), yearEnd);
    else if (AxisType() == ppchattCalendarYear)
        firstLabel = DateTime::YearOf(Clock::Today());

    TPayProjChartSeries* oneDist = nullptr;
    if (groupDist) {
        FOne.push_back({QStringLiteral("Distribution"), groupedColor, {}, {}, true});
    }
    const auto oneDistSeries = [&]() -> TPayProjChartSeries* { return groupDist ? &FOne.front() : nullptr; };
    TRetireValuesTimePeriods& annual = sv.AnnualValues();
    TRetireValuesMonthlyMonies& monthly = sv.MonthlyValues();

    // The balance of the accounts the chart shows, as the payout grid totals it;
    // the period's own total counts the money on its way out as well.
    const auto chartedTotal = [&](const TRetireValuesTimePeriod& aPeriod) {
        double total = savings.empty() ? 0.0 : Dollars(aPeriod.BalanceByAccountType(ratSavings));
        for (TRetireAccount* a : valid) {
            const TActKind kind = KindOf(*a);
            if (kind == TActKind::DC || kind == TActKind::Cash)
                total += Dollars(aPeriod.BalanceByAccount(a));
        }
        return total;
    };
    bool first = true;
    bool savingsCharted = false;
    int otherIdx = 0;
    for (TRetireAccount* a : valid) {
        const TActKind kind = KindOf(*a);
        if (kind == TActKind::Other)
            continue;
        const bool isSavings = kind == TActKind::Savings;
        const bool asGroup = isSavings && groupSavings;
        if (asGroup && savingsCharted)
            continue;
        int role = isSavings ? 5 : PayProjColorRole(person, *a);
        QString name = asGroup ? QStringLiteral("Other Savings") : a->Name();
        // The plan accounts go by the employer's names for its plans.
        if (const TEmployer* er = GetActiveEmployer(); er && role >= 0 && role <= 3) {
            const QString names[] = {GetTSAName(*er), GetTSARothName(*er), Get457Name(*er), Get457RothName(*er)};
            name = names[role];
        }
        const int k = isSavings ? otherIdx++ : 0;
        if (isSavings)
            savingsCharted = true;
        QColor color;
        if (setup.ColorMethod == ppcmCustomize)
            color = CustomRoleColor(setup, role, k);
        else if (role == 0 && setup.HighlightOption == pphoPrimaryAct)
            color = ToQColor(setup.HighlightColor);
        else
            color = gradientColor();
        FOne.push_back({name, color, {}, {}});
        FAccum.push_back({name, color, {}, {}});
        // The vectors grew: take the pointers afresh.
        oneDist = oneDistSeries();
        TPayProjChartSeries* one = &FOne.back();
        TPayProjChartSeries* accum = &FAccum.back();

        const TPreRetireBalances& itemized = a->PreRetireValues().ItemizedValues();
        if (!itemized.IsEmpty()) {
            const double x = itemized.Items(0).Date();
            double y = Dollars(itemized.Items(0).TotalBalance());
            if (asGroup) {
                y = 0;
                for (TSavingsAct* s : savings)
                    if (!s->PreRetireValues().ItemizedValues().IsEmpty())
                        y += Dollars(s->PreRetireValues().ItemizedValues().Items(0).TotalBalance());
            }
            one->Add(x, y);
            accum->Add(x, y);
            if (first && oneDist)
                oneDist->Add(x, Null);
        }
        TPreRetireBalances& rows = a->PreRetireValues().AnnualValues();
        QString lastLabel;
        double lastX = 0;
        for (int t = 0; t < rows.Count(); ++t) {
            const TPreRetireBalance& row = rows.Items(t);
            double y = Dollars(row.TotalBalance());
            if (asGroup) {
                y = 0;
                for (TSavingsAct* s : savings)
                    if (t < s->PreRetireValues().AnnualValues().Count())
                        y += Dollars(s->PreRetireValues().AnnualValues().Items(t).TotalBalance());
            }
            const bool last = t == rows.Count() - 1;
            const QString label =
                !last || DateTime::MonthOf(row.Date()) == 12 ? QString::number(firstLabel + t) : QString();
            one->Add(row.Date(), y, label);
            accum->Add(row.Date(), y, label);
            if (first && oneDist)
                oneDist->Add(row.Date(), Null, label);
            lastLabel = label;
            lastX = row.Date();
        }
        TPayProjChartSeries* dist = nullptr;
        if (groupDist) {
            if (rows.Count() > 0)
                one->Add(lastX, Null);
            if (first) {
                if (monthly.Count() > 0 && rows.Count() > 0)
                    oneDist->Add(lastX, chartedTotal(monthly[0]), lastLabel);
                FDist.push_back({QStringLiteral("Distribution"), groupedColor, {}, {}, true});
                if (rows.Count() > 0 && monthly.Count() > 0)
                    FDist.back().Add(lastX, chartedTotal(monthly[0]), lastLabel);
            }
        } else {
            FDist.push_back({name, color, {}, {}});
            dist = &FDist.back();
        }
        for (int t = 0; t < annual.Count(); ++t) {
            const TRetireValuesTimePeriod& p = annual[t];
            const QString label = t > 0 || DateTime::MonthOf(p.Date()) == 12
                                      ? QString::number(firstLabel + (rows.Count() - 1) + t)
                                      : QString();
            if (groupDist) {
                one->Add(p.Date(), Null, label);
                if (first) {
                    const double total = chartedTotal(p);
                    oneDist->Add(p.Date(), total, label);
                    FDist.front().Add(p.Date(), total, label);
                }
            } else {
                const double y = asGroup ? Dollars(p.BalanceByAccountType(ratSavings)) : Dollars(p.BalanceByAccount(a));
                one->Add(p.Date(), y, label);
                dist->Add(p.Date(), y, label);
            }
        }
        first = false;
    }

    FMidRetireDate = 0;
    FRetireDate = 0;
    const bool anySeries = groupDist ? FOne.size() > 1 : !FOne.empty();
    if (!anySeries) {
        FOne.clear();
        FDist.clear();
        FGradient.clear();
        return;
    }
    FRetireDate = person.RetireDate();
    const double prorated = Dollars(person.RetireMonthlyProratedIncome());
    if (monthly.Count() > 1 && prorated > 0) {
        const double income = Dollars(monthly[1].GetTotalIncome({}, {}, rittAfterTax));
        FMidRetireDate = FRetireDate + (person.RetireLifeExpectDate() - FRetireDate) / 2;
        FIncomeText = QString::asprintf("Account(s) pay approximately\r%.0f%% of income level at retirement.",
                                        income / prorated * 100);
    }
}

void TframePayProjCalcAccumDistChart::DrawChart(QCustomPlot& aChart, const TPayProjChartSeriesList& aSeries,
                                                bool aAnnotations)
{
    aChart.clearGraphs();
    aChart.clearItems();
    aChart.xAxis->setLabel(AxisTitle(AxisType()));
    // Stacked areas: each area stands on the ones before it at the same date.
    // The areas are filled down to the axis and drawn from the top of the
    // stack down, so each one covers the part of the next that is its own.
    std::map<double, double> base;
    std::vector<std::pair<QVector<double>, QVector<double>>> stacked;
    std::map<double, QString> ticks;
    for (const TPayProjChartSeries& s : aSeries) {
        QVector<double> xs, ys;
        for (int i = 0; i < s.Points.size(); ++i) {
            const double x = s.Points[i].x(), y = s.Points[i].y();
            xs << x;
            if (s.StandsAlone || std::isnan(y)) {
                ys << y;
            } else {
                double& b = base[x];
                b += y;
                ys << b;
            }
            if (!s.Labels.at(i).isEmpty())
                ticks[x] = s.Labels.at(i);
        }
        stacked.emplace_back(xs, ys);
    }
    for (int k = int(aSeries.size()) - 1; k >= 0; --k) {
        QCPGraph* g = aChart.addGraph();
        g->setName(aSeries[std::size_t(k)].Name);
        g->setData(stacked[std::size_t(k)].first, stacked[std::size_t(k)].second, true);
        g->setPen(Qt::NoPen);
        g->setBrush(aSeries[std::size_t(k)].Color);
    }
    // The legend lists the areas in their own order.
    for (int k = 0; k < aChart.graphCount(); ++k)
        aChart.graph(k)->removeFromLegend();
    for (int k = aChart.graphCount() - 1; k >= 0; --k)
        aChart.graph(k)->addToLegend();
    // Every year labelled where there is room, else every few years.
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    const int room = std::max(4, aChart.width() / 40);
    const int step = std::max(1, int(ticks.size() + room - 1) / room);
    int n = 0;
    for (const auto& [x, label] : ticks)
        if (n++ % step == 0)
            ticker->addTick(x, label);
    aChart.xAxis->setTicker(ticker);
    aChart.rescaleAxes();
    aChart.yAxis->setRangeLower(0);
    if (aAnnotations && FRetireDate > 0) {
        auto* line = new QCPItemStraightLine(&aChart);
        line->point1->setCoords(FRetireDate, 0);
        line->point2->setCoords(FRetireDate, 1);
        line->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        auto* text = new QCPItemText(&aChart);
        text->setText(QStringLiteral("Retirement"));
        text->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        text->position->setCoords(FRetireDate, 0.2);
        text->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setPadding(QMargins(5, 2, 5, 2));
        if (IncomeAnnotationActive()) {
            auto* income = new QCPItemText(&aChart);
            income->setText(QString(FIncomeText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            income->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
            income->position->setCoords(FMidRetireDate, 0.5);
            income->setBrush(QColor(255, 255, 255, 200));
            income->setPadding(QMargins(4, 2, 4, 2));
        }
    }
    aChart.replot();
}

void TframePayProjCalcAccumDistChart::DrawCharts()
{
    DrawChart(*chrtOneChart, FOne, true);
    DrawChart(*chrtAccum, FAccum, false);
    DrawChart(*chrtDist, FDist, false);
}

void TframePayProjCalcAccumDistChart::UpdateDisplay()
{
    FDirty = false;
    BuildSeries();
    DrawCharts();
}

bool TframePayProjCalcAccumDistChart::GetGraphic(TZARQReportGraphic& aRG)
{
    QCustomPlot* chart = nullptr;
    const QString name = aRG.ChartName();
    if (name.compare(QLatin1String("PayProjGrowth"), Qt::CaseInsensitive) == 0)
        chart = chrtAccum;
    else if (name.compare(QLatin1String("PayProjPayout"), Qt::CaseInsensitive) == 0)
        chart = chrtDist;
    else if (name.compare(QLatin1String("PayProjGrowthPayout"), Qt::CaseInsensitive) == 0)
        chart = chrtOneChart;
    if (!chart)
        return false;
    TChartConfig::ConfigureChartColors(cctPrinting, *chart);
    DrawChartToPicture(*chart, aRG.Rect.size().isEmpty() ? QSize(700, 350) : aRG.Rect.size(), aRG.Metafile);
    tmrResetChart->start();
    return true;
}

void TframePayProjCalcAccumDistChart::SkinChanged()
{
    for (QCustomPlot* c : {chrtOneChart, chrtAccum, chrtDist}) {
        TChartConfig::ConfigureChartColors(cctDisplay, *c);
        c->replot();
    }
}
