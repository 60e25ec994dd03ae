#include "gap/federal/TSPHistoricalValues.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/DateTime.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/ZARQGridView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>

namespace {

constexpr const char* FundLetters[] = {"G", "F", "C", "S", "I"};
constexpr int FirstRateColumn = 2;

struct TRange
{
    const char* Text;
    int Entries; // from the end; 0 all
};
constexpr TRange MonthlyRanges[] = {{"Last 12 months", 12}, {"Last 5 years", 60}, {"Last 10 years", 120}, {"All years", 0}};
constexpr TRange AnnualRanges[] = {{"Year to Date", 1}, {"Last 5 years", 5}, {"Last 10 years", 10}, {"All years", 0}};

struct THorizon
{
    const char* Text;
    int Years; // 0 every month
};
constexpr THorizon Horizons[] = {{"All years", 0}, {"10 years", 10}, {"5 years", 5}, {"12 months", 1}};

QString PercentText(double aValue) { return FormatFloat(QStringLiteral(",0.00%;(,0.00%)"), aValue); }

QColor FundColor(int aFund)
{
    const TGapChartConfig& colors = Config().Get<TGapChartConfig>(QStringLiteral("PensionSeriesClrs"));
    return ToQColor(colors.GetTSPFundColor(static_cast<TGFCSIFundType>(aFund)));
}

QCustomPlot* HistoryChart(QWidget* aParent, const char* aName, const QString& aTitle)
{
    auto* chart = new QCustomPlot(aParent);
    chart->setObjectName(QLatin1String(aName));
    TChartConfig::ConfigChart(*chart);
    chart->plotLayout()->insertRow(0);
    chart->plotLayout()->addElement(0, 0, new QCPTextElement(chart, aTitle));
    chart->yAxis->setLabel(QStringLiteral("Rate of Return"));
    chart->legend->setVisible(true);
    // The legend sits in a row of its own below the plot, clear of the lines.
    if (chart->axisRect()->insetLayout()->take(chart->legend)) {
        chart->plotLayout()->addElement(2, 0, chart->legend);
        chart->plotLayout()->setRowStretchFactor(2, 0.001);
        chart->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        chart->legend->setMargins(QMargins(4, 2, 4, 2));
    }
    chart->setInteractions(QCP::iSelectLegend);
    chart->setMinimumSize(420, 260);
    // A click on a legend item shows or hides its series, as a check box would.
    QObject::connect(chart, &QCustomPlot::legendClick, chart,
                     [chart](QCPLegend*, QCPAbstractLegendItem* aItem, QMouseEvent*) {
                         if (auto* item = qobject_cast<QCPPlottableLegendItem*>(aItem)) {
                             item->plottable()->setVisible(!item->plottable()->visible());
                             item->setTextColor(item->plottable()->visible() ? Qt::black : Qt::gray);
                             chart->replot();
                         }
                     });
    return chart;
}

} // namespace

TfrmTSPHistoricalValues::TfrmTSPHistoricalValues(QWidget* aOwner, TTSPHistoricalData* aData)
    : TZARQBaseForm(aOwner, Qt::Tool), FTSPData(aData ? aData : &Config().Get<TTSPHistoricalData>())
{
    setWindowTitle(QStringLiteral("TSP Historical Values"));
    setWhatsThis(QString::number(64000));
    setSizeGripEnabled(true);
    auto* main = new QVBoxLayout(this);

    auto* header = new QGroupBox(QStringLiteral("Data to View"), this);
    auto* hl = new QHBoxLayout(header);
    hl->addWidget(new QLabel(QStringLiteral("Value Type"), header));
    FMonthly = new QRadioButton(QStringLiteral("Monthly"), header);
    FMonthly->setObjectName(QStringLiteral("rbtnMonthlyData"));
    FMonthly->setChecked(true);
    FAnnual = new QRadioButton(QStringLiteral("Annual"), header);
    FAnnual->setObjectName(QStringLiteral("rbtnAnnualData"));
    hl->addWidget(FMonthly);
    hl->addWidget(FAnnual);
    hl->addSpacing(20);
    hl->addWidget(new QLabel(QStringLiteral("Data to Display"), header));
    FRange = new QComboBox(header);
    FRange->setObjectName(QStringLiteral("imgcomDataToDisplay"));
    hl->addWidget(FRange);
    hl->addStretch(1);
    main->addWidget(header);
    connect(FMonthly, &QRadioButton::toggled, this, [this] { RefreshData(); });
    connect(FRange, &QComboBox::currentIndexChanged, this, [this] { RefreshData(); });

    auto* body = new QHBoxLayout;
    auto* gridBox = new QVBoxLayout;
    FModel = new QStandardItemModel(0, 7, this);
    FModel->setHorizontalHeaderLabels({QStringLiteral("Year"), QStringLiteral("Date"), QStringLiteral("G"),
                                       QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("S"),
                                       QStringLiteral("I")});
    FGrid = new TZARQGridView(this);
    FGrid->setObjectName(QStringLiteral("grdTSPValues"));
    FGrid->SetModel(FModel);
    FGrid->SetFindPanelVisible(false);
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->View()->setRootIsDecorated(false);
    FGrid->setMinimumWidth(420);
    gridBox->addWidget(FGrid, 1);
    FFooter = new QLabel(this);
    FFooter->setObjectName(QStringLiteral("lblTSPValuesFooter"));
    gridBox->addWidget(FFooter);
    body->addLayout(gridBox, 1);

    auto* charts = new QVBoxLayout;
    auto* valuesBox = new QGroupBox(QStringLiteral("Historical Values"), this);
    (new QVBoxLayout(valuesBox))->addWidget(FValuesChart = HistoryChart(valuesBox, "chrtTSPValues",
                                                                        QStringLiteral("TSP Historical Rates of Return")));
    auto* avgBox = new QGroupBox(QStringLiteral("Historical Averages"), this);
    (new QVBoxLayout(avgBox))->addWidget(FAveragesChart = HistoryChart(
                                            avgBox, "chrtTSPAverages", QStringLiteral("TSP Historical Average Rates of Return")));
    charts->addWidget(valuesBox);
    charts->addWidget(avgBox);
    body->addLayout(charts, 1);
    main->addLayout(body, 1);

    auto* footer = new QHBoxLayout;
    auto* import = new QPushButton(QStringLiteral("&Import File..."), this);
    import->setObjectName(QStringLiteral("btnImportFile"));
    auto* exportBtn = new QPushButton(QStringLiteral("Export to File..."), this);
    exportBtn->setObjectName(QStringLiteral("btnExportFile"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    footer->addWidget(import);
    footer->addWidget(exportBtn);
    footer->addStretch(1);
    footer->addWidget(close);
    main->addLayout(footer);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(exportBtn, &QPushButton::clicked, this,
            [this] { FGrid->ExportGridToFile(QStringLiteral("Export Data to File")); });
    connect(import, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import TSP History"), {},
                                                          QStringLiteral("Text files (*.csv *.txt);;All files (*)"));
        if (!file.isEmpty())
            ImportFile(file);
    });
    TChartConfig::ConfigureChartColors(cctDisplay, *FValuesChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FAveragesChart);
    resize(1100, 700);
}

TfrmTSPHistoricalValues::~TfrmTSPHistoricalValues() = default;

void TfrmTSPHistoricalValues::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    RefreshData();
}

TTSPDataType TfrmTSPHistoricalValues::DataType() const
{
    return FAnnual->isChecked() ? tspdtAnnual : tspdtMonthly;
}

void TfrmTSPHistoricalValues::FillRange()
{
    FLoading = true;
    FRange->clear();
    const TTSPDataType type = DataType();
    for (const TRange& r : type == tspdtAnnual ? AnnualRanges : MonthlyRanges)
        FRange->addItem(QLatin1String(r.Text), r.Entries);
    const int remembered = type == tspdtAnnual ? FAnnualViewIdx : FMonthlyViewIdx;
    FRange->setCurrentIndex(remembered >= 0 ? remembered : FRange->count() - 1);
    FLastDataType = type;
    FAssignedDataRange = true;
    FLoading = false;
}

double TfrmTSPHistoricalValues::CompoundedReturn(const std::vector<double>& aRates, bool aMonthly)
{
    if (aRates.empty())
        return 0;
    long double p = 1;
    for (double r : aRates)
        p *= 1 + r / 100.0L;
    long double v = std::pow(p, 1.0L / aRates.size()) - 1;
    if (aMonthly)
        v = std::pow(1 + v, 12.0L) - 1;
    return double(v * 100);
}

void TfrmTSPHistoricalValues::RefreshData()
{
    if (FLoading)
        return;
    if (!FAssignedDataRange || DataType() != FLastDataType)
        FillRange();
    const bool monthly = DataType() == tspdtMonthly;
    if (FRange->currentIndex() >= 0)
        (monthly ? FMonthlyViewIdx : FAnnualViewIdx) = FRange->currentIndex();
    FGrid->View()->setColumnHidden(1, !monthly);
    if (!monthly)
        FGrid->ClearGrouping();

    const TTSPValuesList& list = monthly ? FTSPData->MonthlyData() : FTSPData->AnnualData();
    const int entries = FRange->currentIndex() >= 0 ? FRange->currentData().toInt() : 0;
    const int from = entries > 0 ? std::max(0, list.Count() - entries) : 0;
    std::vector<const TTSPValues*> rows;
    for (int i = from; i < list.Count(); ++i)
        rows.push_back(&list.Items(i));

    FModel->removeRows(0, FModel->rowCount());
    std::vector<std::vector<double>> rates(5);
    for (const TTSPValues* v : rows) {
        QList<QStandardItem*> items;
        items << new QStandardItem(QString::number(v->Year));
        const QDate d = DateTime::ToQDate(v->Date);
        items << new QStandardItem(d.isValid() ? d.toString(QStringLiteral("M/yyyy")) : QString());
        for (int f = 0; f < 5; ++f) {
            const bool has = v->HasRate(f);
            items << new QStandardItem(has ? PercentText(v->GetRate(f)) : QString());
            if (has)
                rates[std::size_t(f)].push_back(v->GetRate(f));
        }
        for (int c = FirstRateColumn; c < 7; ++c)
            items[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FModel->appendRow(items);
    }
    FFooterTexts.clear();
    QStringList parts;
    for (int f = 0; f < 5; ++f) {
        const QString t = PercentText(rows.empty() ? 0 : CompoundedReturn(rates[std::size_t(f)], monthly));
        FFooterTexts << t;
        parts << QStringLiteral("%1: %2").arg(QLatin1String(FundLetters[f]), t);
    }
    FFooter->setText(QStringLiteral("Compounded annual return   ") + parts.join(QStringLiteral("    ")));
    FGrid->View()->header()->resizeSections(QHeaderView::ResizeToContents);
    FillCharts(rows);
}

QStringList TfrmTSPHistoricalValues::FooterTexts() const { return FFooterTexts; }

void TfrmTSPHistoricalValues::SaveSeriesStates(QCustomPlot& aChart, std::vector<bool>& aStates)
{
    if (aChart.plottableCount() == 0)
        return;
    aStates.assign(5, true);
    for (int i = 0; i < aChart.plottableCount() && i < 5; ++i)
        aStates[std::size_t(i)] = aChart.plottable(i)->visible();
}

void TfrmTSPHistoricalValues::FillCharts(const std::vector<const TTSPValues*>& aRows)
{
    const bool monthly = DataType() == tspdtMonthly;
    SaveSeriesStates(*FValuesChart, FValueStates);
    SaveSeriesStates(*FAveragesChart, FAverageStates);
    FValuesChart->clearPlottables();
    FAveragesChart->clearPlottables();

    auto ticks = [](QCustomPlot& aChart, const QStringList& aLabels) {
        QSharedPointer<QCPAxisTickerText> t(new QCPAxisTickerText);
        // Every label on a short range, fewer on a long one.
        const int step = std::max(1, (int(aLabels.size()) + 7) / 8);
        for (int i = 0; i < aLabels.size(); i += step)
            t->addTick(i + 1, aLabels.at(i));
        aChart.xAxis->setTicker(t);
        aChart.xAxis->setRange(0.3, aLabels.size() + 0.7);
    };

    QStringList labels;
    for (const TTSPValues* v : aRows) {
        const QDate d = DateTime::ToQDate(v->Date);
        labels << (monthly ? d.toString(QStringLiteral("MM/yyyy")) : QString::number(v->Year));
    }
    const bool bars = aRows.size() < 3;
    QCPBarsGroup* group = bars ? new QCPBarsGroup(FValuesChart) : nullptr;
    double lo = 0, hi = 0;
    for (int f = 0; f < 5; ++f) {
        const QString title = QLatin1String(FundLetters[f]) + QStringLiteral(" Fund");
        const QColor color = FundColor(f);
        QVector<double> x, y;
        for (std::size_t i = 0; i < aRows.size(); ++i) {
            if (!aRows[i]->HasRate(f))
                continue;
            x << double(i + 1);
            y << aRows[i]->GetRate(f);
            lo = std::min(lo, y.back());
            hi = std::max(hi, y.back());
        }
        QCPAbstractPlottable* p = nullptr;
        if (bars) {
            auto* b = new QCPBars(FValuesChart->xAxis, FValuesChart->yAxis);
            b->setPen(Qt::NoPen);
            b->setBrush(color);
            b->setWidth(0.15);
            b->setBarsGroup(group);
            b->setData(x, y);
            p = b;
        } else {
            QCPGraph* g = FValuesChart->addGraph();
            g->setPen(QPen(color, 2));
            g->setData(x, y);
            p = g;
        }
        p->setName(title);
        p->setVisible(f < int(FValueStates.size()) ? FValueStates[std::size_t(f)] : true);
    }
    ticks(*FValuesChart, labels);
    FValuesChart->yAxis->setRange(lo - 1, hi + 1);
    FValuesChart->replot();

    auto* avgGroup = new QCPBarsGroup(FAveragesChart);
    QStringList avgLabels;
    for (const THorizon& h : Horizons)
        avgLabels << QLatin1String(h.Text);
    lo = hi = 0;
    for (int f = 0; f < 5; ++f) {
        auto* b = new QCPBars(FAveragesChart->xAxis, FAveragesChart->yAxis);
        b->setName(QLatin1String(FundLetters[f]) + QStringLiteral(" Fund"));
        b->setPen(Qt::NoPen);
        b->setBrush(FundColor(f));
        b->setWidth(0.15);
        b->setBarsGroup(avgGroup);
        QVector<double> x, y;
        int i = 0;
        for (const THorizon& h : Horizons) {
            x << ++i;
            y << FTSPData->GetHistoricalAverage(f, h.Years);
            lo = std::min(lo, y.back());
            hi = std::max(hi, y.back());
        }
        b->setData(x, y);
        b->setVisible(f < int(FAverageStates.size()) ? FAverageStates[std::size_t(f)] : true);
    }
    ticks(*FAveragesChart, avgLabels);
    FAveragesChart->yAxis->setRange(lo - 1, hi + 1);
    FAveragesChart->replot();
}

void TfrmTSPHistoricalValues::ImportFile(const QString& aFileName)
{
    QString error;
    if (!FTSPData->ImportFromFile(aFileName, error)) {
        const QString title = QStringLiteral("Import TSP History");
        if (OnError)
            OnError(title, error);
        else
            QMessageBox::warning(this, title, error);
        return;
    }
    RefreshData();
}
