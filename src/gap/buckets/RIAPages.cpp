#include "gap/buckets/RIAPages.h"
#include "gap/buckets/RetireGridMonthlyValues.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "model/accountbase/PreRetireValues.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQGridView.h"
#include "ui/framework/GridGroupModel.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "gap/projection/GAIncomeAllocDM.h"
#include "model/accountbase/ActRetireMonths.h"
#include "platform/report/ReportGraphics.h"
#include "ui/framework/FlowChart.h"
#include "ui/framework/FlowChartBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <cmath>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace RIAPageText {

QString Money0(Currency aValue) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aValue.Round()))}); }

QString MonthYear(TDateTime aDate, const QString& aPattern)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), aPattern);
}

QTableWidgetItem* Item(const QString& aText, Qt::Alignment aAlign = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(aText);
    item->setTextAlignment(aAlign);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* ReadOnlyTable(QWidget* aParent)
{
    auto* t = new QTableWidget(aParent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    return t;
}

// A money cell: shown whole dollars, its value in dollars for the sums.
class TMoneyItem : public QStandardItem
{
public:
    explicit TMoneyItem(Currency aValue) : QStandardItem(Money0(aValue)), FValue(aValue.ToDouble())
    {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QVariant data(int aRole) const override { return aRole == Qt::EditRole ? QVariant(FValue) : QStandardItem::data(aRole); }

private:
    double FValue;
};

QStandardItem* TextItem(const QString& aText, Qt::Alignment aAlign = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QStandardItem(aText);
    item->setTextAlignment(aAlign);
    return item;
}

} // namespace RIAPageText

using namespace RIAPageText;

// --- Overview

TframeRIABaseFrameClass TframeRIAOverview::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIAOverview"), QStringLiteral("Overview"), 10, false,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIAOverview(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIAOverview::TframeRIAOverview(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FChart(std::make_unique<TFlowChart>())
{
    auto* l = new QVBoxLayout(this);
    FPaintBox = new TFlowChartBox(*FChart, this);
    FPaintBox->setMinimumSize(320, 240);
    FErrorMsg = new QLabel(QStringLiteral("Chart Not Available: %1 Not Funded").arg(QStringLiteral("Buckets")), this);
    QFont big = FErrorMsg->font();
    big.setPointSize(big.pointSize() + 6);
    FErrorMsg->setFont(big);
    FErrorMsg->setAlignment(Qt::AlignCenter);
    FErrorMsg->hide();
    l->addWidget(FPaintBox, 1);
    l->addWidget(FErrorMsg, 1);
}

TframeRIAOverview::~TframeRIAOverview() = default;

void TframeRIAOverview::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    const QColor current = FChart->CylinderProperties().CurrentColor;
    const QColor future = FChart->CylinderProperties().FutureColor;
    const QColor payout = FChart->ColumnProperties().PayoutAndExclusionColor;
    const int n = FAllocs.Count();
    FChart->SetNumColumns(n + 1);
    const Currency principal = n > 0 ? FAllocs.GetTotalFunded() : Currency();
    const bool funded = principal > Currency();
    FPaintBox->setVisible(funded);
    FErrorMsg->setVisible(!funded);
    const double s = funded ? 1.0 / principal.ToDouble() : 0.0;
    const QColor caption(192, 220, 192);
    TFCColumn& p = FChart->GetColumn(0);
    p.SetText(0, QString(), Qt::white).SetText(1, QStringLiteral("Timespan"), Qt::white);
    p.SetText(2, QStringLiteral("Avg. Monthly Income"), Qt::white);
    p.SetText(4, QStringLiteral("Principal Amount"), caption).SetText(5, Money0(principal), caption);
    p.SetNumCylinders(0);
    for (int i = 0; i < n; ++i) {
        TRetireAllocAct* b = FAllocs.Bucket(i);
        const Currency deposits = b->GetTotalDeposits();
        p.AddCylinder(current, Money0(deposits), funded ? deposits.ToDouble() / principal.ToDouble() : 0.0);
        TFCColumn& c = FChart->GetColumn(i + 1);
        c.SetText(0, b->Name(), Qt::black);
        c.SetText(1, AllocDistDateRange(*b, QStringLiteral("MMM-yyyy"), QStringLiteral("%1...%2")), Qt::white);
        c.SetText(2, Format(QStringLiteral("%.0m/month"), {QVariant::fromValue(Currency(b->GetTotalAvgIncomeNeeded().Round()))}),
                  payout);
        const Currency v = b->GetFundedAtRetire();
        const QString t = Money0(v);
        c.SetNumCylinders(0);
        if (b->GetAccumMonths() >= 1) {
            c.AddCylinder(future, t, (v - deposits).ToDouble() * s);
            c.AddCylinder(current, t, deposits.ToDouble() * s);
            c.SetVertArrow(true);
            c.SetArrowText(i == 0 ? QString() : MonthsToYearsMonthsText(b->GetAccumMonths()));
        } else {
            c.AddCylinder(current, t, deposits.ToDouble() * s);
            c.SetVertArrow(false);
            c.SetArrowText(QString());
        }
    }
    FPaintBox->update();
}

bool TframeRIAOverview::GetReportGraphic(TZARQReportGraphic& aRG)
{
    if (aRG.ChartName().compare(QStringLiteral("imgIncomeAlloc"), Qt::CaseInsensitive) != 0)
        return false;
    DrawFlowChartToGraphic(*FChart, aRG);
    return true;
}

// --- Grid

TframeRIABaseFrameClass TframeRIACalcsGrid::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcsGrid"), QStringLiteral("Grid"), 20, false,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcsGrid(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcsGrid::TframeRIACalcsGrid(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FData(std::make_unique<TdmGapIncomeAllocPrint>(aCalcs))
{
    auto* l = new QVBoxLayout(this);
    FSettings = ReadOnlyTable(this);
    FSettings->setColumnCount(2);
    FSettings->horizontalHeader()->setVisible(false);
    FSettings->horizontalHeader()->setStretchLastSection(true);
    FSettings->setMaximumHeight(130);
    FGrid = ReadOnlyTable(this);
    l->addWidget(FSettings);
    l->addWidget(FGrid, 1);
}

TframeRIACalcsGrid::~TframeRIACalcsGrid() = default;

void TframeRIACalcsGrid::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    FData->PreparePrint();
    const TGridData& data = FData->GridData();
    FSettings->setRowCount(0);
    for (int i = 0; i < data.ConfigData.Count(); ++i) {
        const TIncomeAllocConfigItem& c = data.ConfigData.Items(i);
        if (c.RowType == icgrtTitle)
            continue;
        const int r = FSettings->rowCount();
        FSettings->insertRow(r);
        FSettings->setItem(r, 0, Item(c.Caption, Qt::AlignLeft | Qt::AlignVCenter));
        FSettings->setItem(r, 1, Item(c.DataType == iagrdtBool ? (c.Value == QLatin1String("T") ? QStringLiteral("Yes") : QStringLiteral("No")) : c.Value,
                                      Qt::AlignLeft | Qt::AlignVCenter));
    }
    FSettings->resizeColumnToContents(0);
    const int n = data.AllocActCount;
    FGrid->clear();
    FGrid->setColumnCount(n + 1);
    FGrid->setRowCount(data.AllocData.Count());
    QStringList headers{QString()};
    for (int i = 0; i < n; ++i)
        headers << FAllocs.Bucket(i)->Name();
    FGrid->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < data.AllocData.Count(); ++r) {
        const TIncomeAllocGridRow& row = data.AllocData.Items(r);
        QTableWidgetItem* caption = Item(row.Caption, Qt::AlignLeft | Qt::AlignVCenter);
        QFont f = FGrid->font();
        f.setBold(row.RowType == icgrtSubTitle || row.RowType == icgrtSubHeader || row.RowType == icgrtTitle);
        if (row.RowType == icgrtSubData)
            caption->setText(QStringLiteral("    ") + row.Caption);
        caption->setFont(f);
        FGrid->setItem(r, 0, caption);
        for (int i = 0; i < row.Columns.Count() && i < n; ++i) {
            const TIncomeAllocGridColumn& cell = row.Columns.Items(i);
            QString text = cell.Caption;
            if (!cell.FootnoteNum.isEmpty())
                text += QStringLiteral(" (%1)").arg(cell.FootnoteNum);
            FGrid->setItem(r, i + 1, Item(text));
        }
    }
    FGrid->resizeColumnsToContents();
}

QString TframeRIACalcsGrid::Cell(const QString& aCaption, int aBucket, int aFrom) const
{
    const TIncomeAllocGridRows& rows = FData->GridData().AllocData;
    const int r = rows.IndexOf(aCaption, aFrom);
    if (r < 0 || aBucket < 0 || aBucket >= rows.Items(r).Columns.Count())
        return {};
    return FGrid->item(r, aBucket + 1) ? FGrid->item(r, aBucket + 1)->text() : QString();
}

// --- Account Cash Flow

TframeRIABaseFrameClass TframeRIACalcsCashFlow::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcsCashFlow"), QStringLiteral("Account Cash Flow"), 30,
                                         false, [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcsCashFlow(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcsCashFlow::TframeRIACalcsCashFlow(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs)
{
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Bucket"), this));
    FAllocations = new QComboBox(this);
    FAllocations->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    top->addWidget(FAllocations);
    top->addSpacing(16);
    FValuesLabel = new QLabel(QStringLiteral("Values:"), this);
    top->addWidget(FValuesLabel);
    FAnnually = new QRadioButton(QStringLiteral("Annual"), this);
    FMonthly = new QRadioButton(QStringLiteral("Monthly"), this);
    FAnnually->setChecked(true);
    top->addWidget(FAnnually);
    top->addWidget(FMonthly);
    top->addStretch(1);
    l->addLayout(top);

    FTabs = new QTabWidget(this);
    FAccum = new QStandardItemModel(0, 4, this);
    FAccum->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Interest Earned"),
                                       QStringLiteral("Balance")});
    FAccumGrid = new TBandedGridView(FTabs);
    FAccumGrid->SetModel(FAccum);
    FDist = new QStandardItemModel(0, 8, this);
    FDist->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Interest Earned"),
                                      QStringLiteral("Income"), QStringLiteral("Balance"), QStringLiteral("Interest Earned"),
                                      QStringLiteral("Income"), QStringLiteral("Balance")});
    FDistGrid = new TBandedGridView(FTabs);
    FDistGrid->SetModel(FDist);
    const int first = FDistGrid->AddBand(QString());
    FFixedBand = FDistGrid->AddBand(QStringLiteral("Fixed Account"));
    FFlexBand = FDistGrid->AddBand(QStringLiteral("Flex Account"));
    const int bands[8] = {first, first, FFixedBand, FFixedBand, FFixedBand, FFlexBand, FFlexBand, FFlexBand};
    for (int c = 0; c < 8; ++c)
        FDistGrid->SetColumnBand(c, bands[c]);
    // The flexible part shows its balance first.
    FDistGrid->SetColumnPosition(dcFlexBalance, 0);
    FTabs->addTab(FAccumGrid, QStringLiteral("Accumulation"));
    FTabs->addTab(FDistGrid, QStringLiteral("Distribution"));
    l->addWidget(FTabs, 1);
    connect(FAllocations, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            Fill();
    });
    for (QRadioButton* b : {FAnnually, FMonthly})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (FLoading == 0)
                UpdateCalcs(rcsFullCalc);
        });
}

int TframeRIACalcsCashFlow::ActiveAllocID() const
{
    return FAllocations->currentIndex() < 0 ? -1 : FAllocations->currentData().toInt();
}

void TframeRIACalcsCashFlow::SetActiveAllocID(int aID)
{
    // Kept for the list's next filling when the bucket is not listed yet.
    const int i = FAllocations->findData(aID);
    FWantedID = i >= 0 ? -1 : aID;
    if (i >= 0)
        FAllocations->setCurrentIndex(i);
}

void TframeRIACalcsCashFlow::UpdateCalcs(TAllocCalcState)
{
    ++FLoading;
    const int oldIndex = FAllocations->currentIndex();
    const int wanted = FWantedID;
    FWantedID = -1;
    FAllocations->clear();
    for (int i = 0; i < FAllocs.Count(); ++i)
        FAllocations->addItem(FAllocs.Bucket(i)->Name(), FAllocs.Bucket(i)->ActID());
    const int n = FAllocations->count();
    int at = wanted >= 0 ? FAllocations->findData(wanted) : -1;
    if (at < 0 && n > 0)
        at = oldIndex < 0 ? 0 : std::min(oldIndex, n - 1);
    FAllocations->setCurrentIndex(at);
    --FLoading;
    const bool any = n > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{FAllocations, FValuesLabel, FAnnually, FMonthly, FTabs})
        w->setEnabled(any);
    Fill();
}

TRetireAllocAct* TframeRIACalcsCashFlow::SelectedBucket() const
{
    const int id = ActiveAllocID();
    for (int i = 0; i < FAllocs.Count(); ++i)
        if (FAllocs.Bucket(i)->ActID() == id)
            return FAllocs.Bucket(i);
    return nullptr;
}

void TframeRIACalcsCashFlow::Fill()
{
    FAccum->setRowCount(0);
    FDist->setRowCount(0);
    TRetireAllocAct* bucket = SelectedBucket();
    FDistGrid->SetBandVisible(FFixedBand, bucket && bucket->Dist().GetCalcUsesFixedIncomeAct());
    if (bucket) {
        const bool monthly = FMonthly->isChecked();
        // Reading a figure first brings the bucket's rows up to date.
        (void)bucket->GetFundedAtRetire();
        const QString dateFormat = QStringLiteral("MMM-yyyy");
        auto money = [](Currency aValue) -> QStandardItem* { return new TMoneyItem(aValue); };
        auto plain = [](const QString& aText) { return TextItem(aText, Qt::AlignCenter); };
        TPreRetireValues& pre = bucket->PreRetireValues();
        const TPreRetireBalances& rows = monthly ? pre.ItemizedValues() : pre.AnnualValues();
        for (int i = 0; i < rows.Count(); ++i) {
            const TPreRetireBalance& r = rows.Items(i);
            FAccum->appendRow({plain(QString::number(i + 1)), plain(MonthYear(r.Date(), dateFormat)), money(r.Interest),
                               money(r.Balance)});
        }
        // The flexible part's ledger and the fixed part's rows beside it,
        // both condensed into years when annual.
        TActRetireMonths annual;
        TActRetireMonths fixedAnnual;
        const TActRetireMonths& ledger = bucket->MonthlyValues();
        const TActRetireMonths& fixedLedger = bucket->FixedMonthlyValues();
        if (!monthly) {
            ledger.AnnualizeValues(annual);
            fixedLedger.AnnualizeValues(fixedAnnual);
        }
        const TActRetireMonths& months = monthly ? ledger : annual;
        const TActRetireMonths& fixedMonths = monthly ? fixedLedger : fixedAnnual;
        for (int i = 0; i < months.Count(); ++i) {
            const TActRetireMonth& m = months.Items(i);
            const int f = fixedMonths.IndexOfDate(m.Date());
            const TActRetireMonth* fixed = f >= 0 ? &fixedMonths.Items(f) : nullptr;
            const auto fixedMoney = [&](Currency aValue) { return fixed ? money(aValue) : plain(QString()); };
            FDist->appendRow({plain(QString::number(i + 1)), plain(MonthYear(m.Date(), dateFormat)),
                              fixedMoney(fixed ? fixed->Interest() : Currency()), money(m.Dist(rartRequired)),
                              fixedMoney(fixed ? fixed->Balance() : Currency()), money(m.Interest()),
                              money(m.DistsExcept(TRetireRequestTypes{rartRequired})), money(m.Balance())});
        }
    }
    FAccumGrid->Refresh();
    FDistGrid->Refresh();
}

// --- Funding

TframeRIABaseFrameClass TframeRIACalcFundingActs::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcFundingActs"), QStringLiteral("Funding"), 40, false,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcFundingActs(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcFundingActs::TframeRIACalcFundingActs(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs)
{
    auto* l = new QVBoxLayout(this);
    FRows = new QStandardItemModel(0, 5, this);
    FRows->setHorizontalHeaderLabels({QStringLiteral("Withdrawn From"), QStringLiteral("Requested Amount"), QStringLiteral("Amount"),
                                      QStringLiteral("Deposited To"), QStringLiteral("Occurs")});
    FGrid = new TZARQGridView(this);
    FGrid->SetModel(FRows);
    FGrid->View()->setSortingEnabled(false);
    FGrid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->SetSumColumns({fcAmount});
    FGrid->GroupModel().SetSumFormatter([](int, double aSum) { return GroupSumText(aSum); });
    FGrid->View()->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid->View()->header(), &QWidget::customContextMenuRequested, this, &TframeRIACalcFundingActs::ShowHeaderMenu);
    l->addWidget(FGrid, 1);
    FFooter = new QLabel(this);
    FFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FFooter->setFrameShape(QFrame::StyledPanel);
    l->addWidget(FFooter);
}

TframeRIACalcFundingActs::~TframeRIACalcFundingActs() = default;

QString TframeRIACalcFundingActs::GroupSumText(double aSum)
{
    const QString text = Money0(Currency(std::fabs(aSum)));
    return aSum < 0 ? QStringLiteral("(%1)").arg(text) : text;
}

QString TframeRIACalcFundingActs::FooterText() const
{
    return FFooter->text();
}

void TframeRIACalcFundingActs::ShowHeaderMenu(const QPoint& aPos)
{
    const int column = FGrid->View()->header()->logicalIndexAt(aPos);
    QMenu menu(this);
    QAction* group = menu.addAction(QStringLiteral("Group By This Column"));
    group->setEnabled(column >= 0 && !FGrid->GroupColumns().contains(column));
    QAction* clear = menu.addAction(QStringLiteral("Clear Grouping"));
    clear->setEnabled(!FGrid->GroupColumns().isEmpty());
    QAction* chosen = menu.exec(FGrid->View()->header()->mapToGlobal(aPos));
    if (chosen == group)
        FGrid->GroupByColumn(column);
    else if (chosen == clear)
        FGrid->ClearGrouping();
    if (chosen)
        FGrid->ExpandAll();
}

void TframeRIACalcFundingActs::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    FRows->setRowCount(0);
    const bool hasSpouse = FRetireCalcs.HasSpouse();
    Currency total;
    ForEachBucketTransfer(FAllocs, [&](ITxWithdrawalAct& aSource, const TTxWithdrawal& aTx, TRetireAccount* aFunded) {
        FRows->appendRow({TextItem(aSource.GetActName(hasSpouse)), TextItem(aTx.GetMethodText()), new TMoneyItem(aTx.Amount),
                          TextItem(aFunded ? aFunded->ActName(hasSpouse) : QString()),
                          TextItem(aTx.Timing == ttToday ? QStringLiteral("Today") : QStringLiteral("Owner's Retirement"))});
        total += aTx.Amount;
    });
    FFooter->setText(Money0(total));
    for (int c = 0; c < FRows->columnCount(); ++c)
        FGrid->View()->resizeColumnToContents(c);
}

// --- the month-by-month debug page

TframeRIABaseFrameClass TframeRIACalcsRetireMonthlyValuesGrid::ClassInfo()
{
    static const TRIAFrameClassInfo info{QStringLiteral("TframeRIACalcsRetireMonthlyValuesGrid"),
                                         QStringLiteral("Debug: Retire Monthly Values"), 100, true,
                                         [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeRIABaseFrame* {
                                             return new TframeRIACalcsRetireMonthlyValuesGrid(aOwner, aCalcs);
                                         }};
    return &info;
}

TframeRIACalcsRetireMonthlyValuesGrid::TframeRIACalcsRetireMonthlyValuesGrid(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FframeMonthlyValues(new TframeRetireGridMonthlyValues(this, aCalcs))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FframeMonthlyValues);
}

void TframeRIACalcsRetireMonthlyValuesGrid::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState == rcsFullCalc)
        FframeMonthlyValues->UpdateDisplay();
}
