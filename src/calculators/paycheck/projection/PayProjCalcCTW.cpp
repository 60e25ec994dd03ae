#include "calculators/paycheck/projection/PayProjCalcCTW.h"

#include "calculators/paycheck/projection/PayProjCalcGrids.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Currency.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/dxFunctions.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

QString Trimmed(double aValue, int aDecimals)
{
    QString s = QString::number(aValue, 'f', aDecimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString Money0(double aValue)
{
    return PayProjWholeDollars(aValue);
}

double RowValue(const TPayPrjoCTWYear& aRow, TCostToWaitDisplayData aDisplay)
{
    switch (aDisplay) {
    case ctwddActValue: return aRow.ActBalance();
    case ctwddActValueChangeDollar: return aRow.BalanceDollarChange();
    case ctwddActValueChangePercent: return aRow.BalancePercentChange();
    case ctwddAvgPayout: return aRow.AvgPayout();
    case ctwddAvgPayoutChangeDollar: return aRow.PayoutDollarChange();
    case ctwddAvgPayoutChangePercent: return aRow.PayoutPercentChange();
    }
    return 0;
}

}  // namespace

namespace PayProjCTW {

TPayProjAccumDS::TPayProjAccumDS(const TPayPrjoCTWYears& aYears, QObject* aParent)
    : QAbstractTableModel(aParent), FYears(aYears)
{
}

void TPayProjAccumDS::DataChanged()
{
    beginResetModel();
    endResetModel();
}

int TPayProjAccumDS::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FYears.Count();
}

int TPayProjAccumDS::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : ColCount;
}

QVariant TPayProjAccumDS::Value(int aRow, int aItemID) const
{
    if (aRow < 0 || aRow >= FYears.Count())
        return {};
    const TPayPrjoCTWYear& r = FYears[aRow];
    const QString na = QStringLiteral("N/A");
    switch (aItemID) {
    case 0: return TdmPayProjPrint::YearsToWaitText(r.YearsToWait());
    case 1: return Money0(r.ActBalance());
    case 2: return aRow == 0 ? na : Money0(r.BalanceDollarChange());
    // Against a first row without a positive value there is no percent.
    case 3:
        return aRow == 0 || FYears[0].ActBalance() <= 0 ? na : TframePayProjCalcCTW::PercentText(r.BalancePercentChange());
    case 4: return Money0(r.AvgPayout());
    case 5: return aRow == 0 ? na : Money0(r.PayoutDollarChange());
    case 6:
        return aRow == 0 || FYears[0].AvgPayout() <= 0 ? na : TframePayProjCalcCTW::PercentText(r.PayoutPercentChange());
    default: return {};
    }
}

QVariant TPayProjAccumDS::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    return Value(aIndex.row(), aIndex.column());
}

QVariant TPayProjAccumDS::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const QStringList captions = {QStringLiteral("Years to Wait"),  QStringLiteral("Balance"),
                                         QStringLiteral("Dollar Change"),  QStringLiteral("Percent Change"),
                                         QStringLiteral("Balance"),        QStringLiteral("Dollar Change"),
                                         QStringLiteral("Percent Change")};
    if (aOrientation != Qt::Horizontal)
        return {};
    if (aRole == Qt::DisplayRole && aSection >= 0 && aSection < captions.size())
        return captions.at(aSection);
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

}  // namespace PayProjCTW

TframePayProjCalcCTW::TframePayProjCalcCTW(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint, TdmPayCalc* aDMPayCalc)
    : TframePayProjBaseCalc(aOwner, admPayProjPrint, aDMPayCalc)
{
    setObjectName(QStringLiteral("framePayProjCalcCTW"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    chtCTW = new QCustomPlot(this);
    chtCTW->setObjectName(QStringLiteral("chtCTW"));
    chtCTW->setMinimumHeight(200);
    root->addWidget(chtCTW, 1);
    // No configuration here: the button stays hidden.
    btnConfig->setParent(chtCTW);
    btnConfig->move(chtCTW->width() - btnConfig->width(), 1);
    btnConfig->hide();
    srsCostToWait = new QCPBars(chtCTW->xAxis, chtCTW->yAxis);
    srsCostToWait->setName(QStringLiteral("Cost of Waiting"));
    srsCostToWait->setPen(Qt::NoPen);
    chtCTW->legend->setVisible(false);
    chtCTW->xAxis->setLabel(QStringLiteral("Years to Wait"));
    TChartConfig::ConfigChart(*chtCTW);

    grdCostToWait = new TBandedGridView(this);
    grdCostToWait->setObjectName(QStringLiteral("grdCostToWait"));
    FdsCTW = new PayProjCTW::TPayProjAccumDS(ProjData().CTWYears(), this);
    grdCostToWait->SetModel(FdsCTW);
    const int b1 = grdCostToWait->AddBand(QString());
    const int b2 = grdCostToWait->AddBand(QStringLiteral("Balance at Retirement"));
    const int b3 = grdCostToWait->AddBand(QStringLiteral("Average Monthly Retirement Income"));
    for (int c = 0; c < PayProjCTW::TPayProjAccumDS::ColCount; ++c)
        grdCostToWait->SetColumnBand(c, c == 0 ? b1 : c <= 3 ? b2 : b3);
    grdCostToWait->View()->setSelectionMode(QAbstractItemView::NoSelection);
    grdCostToWait->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    root->addWidget(grdCostToWait);

    tmrResetChart = new QTimer(this);
    tmrResetChart->setSingleShot(true);
    tmrResetChart->setInterval(250);
    connect(tmrResetChart, &QTimer::timeout, this, [this] {
        TChartConfig::ConfigureChartColors(cctDisplay, *chtCTW);
        chtCTW->replot();
    });
}

QString TframePayProjCalcCTW::PercentText(double aValue)
{
    return Trimmed(aValue, 1) + QStringLiteral("%");
}

QString TframePayProjCalcCTW::BarLabel(double aYears)
{
    return aYears <= 0 ? QStringLiteral("Today") : Trimmed(aYears, 2);
}

QString TframePayProjCalcCTW::AxisTitle(TCostToWaitDisplayData aDisplay, bool aForReport)
{
    switch (aDisplay) {
    case ctwddActValue: return QStringLiteral("Account Value");
    case ctwddActValueChangeDollar: return QStringLiteral("Loss in Account Value");
    case ctwddActValueChangePercent: return QStringLiteral("% Loss in Value");
    case ctwddAvgPayout:
        return aForReport ? QStringLiteral("Avg. Annual\rWithdrawal") : QStringLiteral("Average Annual Withdrawal");
    case ctwddAvgPayoutChangeDollar: return QStringLiteral("Avg. Monthly\rIncome Loss");
    case ctwddAvgPayoutChangePercent: return QStringLiteral("% Loss of Income");
    }
    return {};
}

int TframePayProjCalcCTW::GraphicDisplayValue(const QString& aName, const TPaySetup& aSetup)
{
    QString name = aName;
    if (name.compare(QLatin1String("PayProjCTW_Balance"), Qt::CaseInsensitive) == 0)
        name = aSetup.CTWBalanceChart == ctwbcBalance ? QStringLiteral("PayProjCTW_ActValue")
                                                      : QStringLiteral("PayProjCTW_ActValueDollarChange");
    else if (name.compare(QLatin1String("PayProjCTW_Income"), Qt::CaseInsensitive) == 0)
        name = aSetup.CTWIncomeChart == ctwicIncome ? QStringLiteral("PayProjCTW_AvgPayout")
                                                    : QStringLiteral("PayProjCTW_AvgPayoutDollarChange");
    const std::pair<const char*, int> names[] = {{"PayProjCTW_ActValue", ctwddActValue},
                                                 {"PayProjCTW_ActValueDollarChange", ctwddActValueChangeDollar},
                                                 {"PayProjCTW_AvgPayout", ctwddAvgPayout},
                                                 {"PayProjCTW_AvgPayoutDollarChange", ctwddAvgPayoutChangeDollar}};
    for (const auto& [n, v] : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return v;
    return -1;
}

void TframePayProjCalcCTW::DrawCTWChart(TCostToWaitDisplayData aDisplay, bool aForReport)
{
    // The chart shows line breaks where the reports' titles have them.
    chtCTW->yAxis->setLabel(AxisTitle(aDisplay, aForReport).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    srsCostToWait->setBrush(ToQColor(FPayConfig.Projection().CTWColor()));
    FBarLabels.clear();
    FBarValues.clear();
    QVector<double> keys, values;
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    const TPayPrjoCTWYears& rows = ProjData().CTWYears();
    for (int i = 0; i < rows.Count(); ++i) {
        const TPayPrjoCTWYear& r = rows[i];
        FBarLabels << BarLabel(r.YearsToWait());
        FBarValues << RowValue(r, aDisplay);
        keys << i + 1;
        values << FBarValues.last();
        ticker->addTick(i + 1, FBarLabels.last());
    }
    srsCostToWait->setData(keys, values, true);
    chtCTW->xAxis->setTicker(ticker);
    chtCTW->xAxis->setRange(0.4, std::max<int>(1, rows.Count()) + 0.6);
    chtCTW->yAxis->rescale();
    chtCTW->yAxis->setRangeLower(0);
    if (chtCTW->yAxis->range().upper <= 0)
        chtCTW->yAxis->setRangeUpper(1);
    chtCTW->replot();
}

void TframePayProjCalcCTW::UpdateDisplay()
{
    FDirty = false;
    ProjData().UpdateCTW(ActiveScenario());
    FdsCTW->DataChanged();
    DrawCTWChart(FPayConfig.CostToWaitDisplay, false);
    grdCostToWait->Refresh();
    // The rows, at least one and at most eleven, under the band captions.
    grdCostToWait->setFixedHeight(CalcGridViewHeight(*grdCostToWait->View(), 1, 11) +
                                  grdCostToWait->height() - grdCostToWait->View()->height());
}

bool TframePayProjCalcCTW::GetGraphic(TZARQReportGraphic& aRG)
{
    const int value = GraphicDisplayValue(aRG.ChartName(), FPayConfig);
    if (value < 0)
        return false;
    const auto display = static_cast<TCostToWaitDisplayData>(value);
    TChartConfig::ConfigureChartColors(cctPrinting, *chtCTW);
    DrawCTWChart(display, true);
    DrawChartToPicture(*chtCTW, aRG.Rect.size().isEmpty() ? QSize(700, 350) : aRG.Rect.size(), aRG.Metafile);
    if (display != FPayConfig.CostToWaitDisplay)
        DrawCTWChart(FPayConfig.CostToWaitDisplay, false);
    tmrResetChart->start();
    return true;
}

void TframePayProjCalcCTW::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *chtCTW);
    chtCTW->replot();
}
