#include "calculators/college/CFCalcChart.h"

#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/CollegePrintItems.h"
#include "foundation/types/DateTime.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

QColor Translucent(QColor aColour, double aAlpha)
{
    aColour.setAlphaF(aAlpha);
    return aColour;
}

} // namespace

const TframeCollegeFundingCalcClass& TframeCollegeCalcChart::Class()
{
    static const TframeCollegeFundingCalcClass c{
        QStringLiteral("Chart"), 20, false,
        [](QWidget* aOwner, const TCollegeFundingCalc& aCalcs) -> TframeBaseCollegeFundingCalc* {
            return new TframeCollegeCalcChart(aOwner, aCalcs);
        }};
    return c;
}

TframeCollegeCalcChart::TframeCollegeCalcChart(QWidget* aOwner, const TCollegeFundingCalc& aCalcs)
    : TframeBaseCollegeFundingCalc(aOwner, aCalcs)
{
    setObjectName(QStringLiteral("TframeCollegeCalcChart"));
    auto* box = new QVBoxLayout(this);
    auto* options = new QGroupBox(QStringLiteral("Display Options"), this);
    auto* row = new QHBoxLayout(options);
    const char* const captions[] = {"All Series", "Show College Expenses", "College Expenses and Current Scenario",
                                    "College Expenses and Proposed Scenario"};
    for (int i = 0; i < 4; ++i) {
        FChoices[i] = new QRadioButton(QString::fromLatin1(captions[i]), options);
        row->addWidget(FChoices[i]);
        connect(FChoices[i], &QRadioButton::clicked, this, [this, i] { ApplyChoice(i); });
    }
    row->addStretch(1);
    box->addWidget(options);

    FChart = new QCustomPlot(this);
    FChart->setObjectName(QStringLiteral("chrtCollege"));
    TChartConfig::ConfigChart(*FChart);
    FChart->addLayer(QStringLiteral("back"), FChart->layer(QStringLiteral("main")), QCustomPlot::limBelow);
    FCurrent = FChart->addGraph();
    FCurrent->setName(QStringLiteral("Balance for Current Savings Scenario "));
    FCurrent->setPen(QPen(QColor(0, 102, 204), 1.5));
    FCurrent->setBrush(Translucent(QColor(0, 102, 204), 0.45));
    FProposed = FChart->addGraph();
    FProposed->setName(QStringLiteral("Plan A - Balance for Proposed Scenario Savings"));
    FProposed->setPen(QPen(QColor(0, 153, 0), 1.5));
    FProposed->setBrush(Translucent(QColor(0, 153, 0), 0.45));
    FExpenses = new QCPBars(FChart->xAxis, FChart->yAxis);
    FExpenses->setName(QStringLiteral("College Expenses"));
    FExpenses->setPen(QPen(QColor(200, 60, 40)));
    FExpenses->setBrush(Translucent(QColor(200, 60, 40), 0.8));
    auto months = QSharedPointer<QCPAxisTickerDateTime>::create();
    months->setDateTimeFormat(QStringLiteral("MM/yyyy"));
    months->setDateTimeSpec(Qt::UTC);
    FChart->xAxis->setTicker(months);
    FChart->xAxis->setLabel(QStringLiteral("Years"));
    FChart->yAxis->setLabel(QStringLiteral("Dollar Value"));
    FChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FChart->legend->setVisible(true);
    FChart->setMinimumHeight(300);
    box->addWidget(FChart, 1);
    lblFooter = new QLabel(CollegeChartFooter(), this);
    lblFooter->setWordWrap(true);
    box->addWidget(lblFooter);
    FChoices[0]->setChecked(true);
}

void TframeCollegeCalcChart::InitControls() { ApplyChoice(DisplayChoice()); }

int TframeCollegeCalcChart::DisplayChoice() const
{
    for (int i = 1; i < 4; ++i)
        if (FChoices[i]->isChecked())
            return i;
    return 0;
}

void TframeCollegeCalcChart::SetDisplayChoice(int aChoice)
{
    const int choice = aChoice >= 0 && aChoice < 4 ? aChoice : 0;
    FChoices[choice]->setChecked(true);
    ApplyChoice(choice);
}

void TframeCollegeCalcChart::ApplyChoice(int aChoice)
{
    FExpenses->setVisible(true);
    FCurrent->setVisible(aChoice == 0 || aChoice == 2);
    FProposed->setVisible(aChoice == 0 || aChoice == 3);
    FChart->replot();
}

QCPGraph* TframeCollegeCalcChart::BackArea() const
{
    return FProposed->layer() == FChart->layer(QStringLiteral("back")) ? FProposed : FCurrent;
}

void TframeCollegeCalcChart::UpdateControls()
{
    FCurrent->data()->clear();
    FProposed->data()->clear();
    FExpenses->data()->clear();
    const TCollegeCashFlows& rows = FCalcs.MonthlyCashFlow();
    const double width = 28.0 * 86400;
    FExpenses->setWidth(width);
    for (int i = 0; i < rows.Count(); ++i) {
        const TCollegeCashFlow& r = rows[i];
        const double x = QDateTime(DateTime::ToQDate(r.Date), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        FExpenses->addData(x, r.Expense.ToDouble());
        FProposed->addData(x, r.ProposedBalance.ToDouble());
        FCurrent->addData(x, r.CurrentBalance.ToDouble());
    }
    if (rows.Count() > 0) {
        // The area ending higher goes behind, so both stay visible.
        const TCollegeCashFlow& last = rows.Last();
        QCPGraph* back = last.ProposedBalance > last.CurrentBalance ? FProposed : FCurrent;
        QCPGraph* front = back == FProposed ? FCurrent : FProposed;
        back->setLayer(QStringLiteral("back"));
        front->setLayer(QStringLiteral("main"));
    }
    FChart->rescaleAxes();
    // Room for the first and last month's bars.
    FChart->xAxis->setRange(FChart->xAxis->range().lower - width, FChart->xAxis->range().upper + width);
    FChart->yAxis->setRangeLower(0);
    FChart->replot();
}

void TframeCollegeCalcChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}

void TframeCollegeCalcChart::GetReportGraphic(TZARQReportGraphics& aGraphics)
{
    const int choice = DisplayChoice();
    ApplyChoice(0);
    DrawReportCharts(aGraphics, {{QStringLiteral("CollegeYears"), FChart}});
    ApplyChoice(choice);
}
