// The three hardest charts of the program drawn with Qt Charts and with
// QCustomPlot, saved as PNG (and the QCustomPlot ones also as vector PDF), to
// compare what each library needs for: a gap in a series, stacked areas,
// legend check boxes, a colour and a text label per bar, a draggable marker.

#include <QApplication>
#include <QDir>
#include <QtCharts>
#include <cmath>
#include <qcustomplot.h>

namespace {
const QList<double> Years{2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037};
const QList<double> Pension{20, 20.5, 21, 21.5, 22, 22.5, 23, 23.5};
const QList<double> Social{0, 0, NAN, NAN, 18, 18.5, 19, 19.5}; // a gap: no benefit while working
const QList<double> Need{45, 46, 47, 48, 49, 50, 51, 52};
const QStringList BarNames{"Client SS", "Spouse SS", "Pension", "TSP", "IRA"};
const QList<double> BarValues{21.2, 14.8, 30.1, 8.4, 5.5};
const QList<QColor> BarColours{QColor(0x5F, 0x8B, 0x95), QColor(0xBA, 0x4D, 0x51), QColor(0xAF, 0x8A, 0x53),
    QColor(0x95, 0x5F, 0x71), QColor(0x85, 0x96, 0x66)};

// Qt Charts: the gap splits a series into pieces (one legend entry each);
// stacking is summed by hand; bar colours need one set per colour; labels are
// values only; the marker is a graphics item moved by hand.
void QtChartsStudy(const QString& aFolder)
{
    {
        auto* chart = new QChart;
        auto* lowerP = new QLineSeries;
        auto* upperP = new QLineSeries;
        for (int i = 0; i < Years.size(); ++i) {
            lowerP->append(Years[i], 0);
            upperP->append(Years[i], Pension[i]);
        }
        auto* pension = new QAreaSeries(upperP, lowerP);
        pension->setName("Pension");
        chart->addSeries(pension);
        // Social Security after its gap only: a second piece stacked on the pension.
        auto* lowerS = new QLineSeries;
        auto* upperS = new QLineSeries;
        for (int i = 4; i < Years.size(); ++i) {
            lowerS->append(Years[i], Pension[i]);
            upperS->append(Years[i], Pension[i] + Social[i]);
        }
        auto* social = new QAreaSeries(upperS, lowerS);
        social->setName("Social Security");
        chart->addSeries(social);
        auto* need = new QLineSeries;
        need->setName("Income Need");
        for (int i = 0; i < Years.size(); ++i)
            need->append(Years[i], Need[i]);
        chart->addSeries(need);
        chart->createDefaultAxes();
        chart->setTitle("Qt Charts: stacked income with a gap");
        QChartView view(chart);
        view.resize(640, 400);
        view.grab().save(aFolder + "/qtcharts-1-stacked-gap.png");
    }
    {
        auto* chart = new QChart;
        auto* series = new QBarSeries;
        for (int i = 0; i < BarValues.size(); ++i) {
            auto* set = new QBarSet(BarNames[i]);
            for (int k = 0; k < BarValues.size(); ++k)
                *set << (k == i ? BarValues[k] : 0);
            set->setColor(BarColours[i]);
            series->append(set);
        }
        series->setLabelsVisible(true);
        chart->addSeries(series);
        chart->createDefaultAxes();
        chart->setTitle("Qt Charts: a colour per bar (one set per bar)");
        QChartView view(chart);
        view.resize(640, 400);
        view.grab().save(aFolder + "/qtcharts-2-bars.png");
    }
    {
        auto* chart = new QChart;
        auto* line = new QLineSeries;
        for (int i = 0; i < Years.size(); ++i)
            line->append(Years[i], Need[i]);
        chart->addSeries(line);
        chart->createDefaultAxes();
        chart->setTitle("Qt Charts: marker line (own graphics item)");
        QChartView view(chart);
        view.resize(640, 400);
        view.show();
        QApplication::processEvents();
        const QPointF top = chart->mapToPosition(QPointF(2033, 52));
        const QPointF bottom = chart->mapToPosition(QPointF(2033, 45));
        auto* marker = new QGraphicsLineItem(QLineF(top, bottom), chart);
        marker->setPen(QPen(Qt::red, 2, Qt::DashLine));
        view.grab().save(aFolder + "/qtcharts-3-marker.png");
    }
}

// QCustomPlot: NaN is a gap; channel fills stack areas; the legend's items
// can be toggled; bars and text labels are items; a straight-line item
// follows the mouse; toPainter draws vectors.
void QCustomPlotStudy(const QString& aFolder)
{
    const QVector<double> years(Years.begin(), Years.end());
    {
        QCustomPlot plot;
        plot.resize(640, 400);
        QVector<double> pension(Pension.begin(), Pension.end());
        QVector<double> stacked;
        for (int i = 0; i < Years.size(); ++i)
            stacked << (std::isnan(Social[i]) ? NAN : Pension[i] + Social[i]);
        QCPGraph* p = plot.addGraph();
        p->setData(years, pension);
        p->setName("Pension");
        p->setBrush(QColor(0xAF, 0x8A, 0x53, 200));
        QCPGraph* s = plot.addGraph();
        s->setData(years, stacked);
        s->setName("Social Security");
        s->setBrush(QColor(0x5F, 0x8B, 0x95, 200));
        s->setChannelFillGraph(p);
        QCPGraph* n = plot.addGraph();
        n->setData(years, QVector<double>(Need.begin(), Need.end()));
        n->setName("Income Need");
        n->setPen(QPen(Qt::black, 2));
        plot.legend->setVisible(true);
        plot.legend->setSelectableParts(QCPLegend::spItems);
        plot.plotLayout()->insertRow(0);
        plot.plotLayout()->addElement(0, 0, new QCPTextElement(&plot, "QCustomPlot: stacked income with a gap"));
        plot.rescaleAxes();
        plot.yAxis->setRangeLower(0);
        plot.replot();
        plot.savePng(aFolder + "/qcustomplot-1-stacked-gap.png");
        plot.savePdf(aFolder + "/qcustomplot-1-stacked-gap.pdf");
    }
    {
        QCustomPlot plot;
        plot.resize(640, 400);
        for (int i = 0; i < BarValues.size(); ++i) {
            auto* bars = new QCPBars(plot.xAxis, plot.yAxis);
            bars->addData(i + 1, BarValues[i]);
            bars->setBrush(BarColours[i]);
            bars->setName(BarNames[i]);
            auto* label = new QCPItemText(&plot);
            label->position->setCoords(i + 1, BarValues[i] + 1.5);
            label->setText(QStringLiteral("$%1k").arg(BarValues[i], 0, 'f', 1));
        }
        QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
        for (int i = 0; i < BarNames.size(); ++i)
            ticker->addTick(i + 1, BarNames[i]);
        plot.xAxis->setTicker(ticker);
        plot.xAxis->setRange(0.3, BarNames.size() + 0.7);
        plot.yAxis->setRange(0, 35);
        plot.replot();
        plot.savePng(aFolder + "/qcustomplot-2-bars.png");
    }
    {
        QCustomPlot plot;
        plot.resize(640, 400);
        QCPGraph* g = plot.addGraph();
        g->setData(years, QVector<double>(Need.begin(), Need.end()));
        auto* marker = new QCPItemStraightLine(&plot);
        marker->point1->setCoords(2033, 0);
        marker->point2->setCoords(2033, 1);
        marker->setPen(QPen(Qt::red, 2, Qt::DashLine));
        QObject::connect(&plot, &QCustomPlot::mouseMove, &plot, [&plot, marker](QMouseEvent* e) {
            if (!(e->buttons() & Qt::LeftButton))
                return;
            const double x = plot.xAxis->pixelToCoord(e->position().x());
            marker->point1->setCoords(x, 0);
            marker->point2->setCoords(x, 1);
            plot.replot(QCustomPlot::rpQueuedReplot);
        });
        plot.rescaleAxes();
        plot.replot();
        plot.savePng(aFolder + "/qcustomplot-3-marker.png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    QtChartsStudy(folder);
    QCustomPlotStudy(folder);
    return 0;
}
