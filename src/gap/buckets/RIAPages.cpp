#include "gap/buckets/RIAPages.h"
#include "gap/buckets/RetireGridMonthlyValues.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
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
    top->addWidget(FAllocations);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Values:"), this));
    FAnnually = new QRadioButton(QStringLiteral("Annual"), this);
    FMonthly = new QRadioButton(QStringLiteral("Monthly"), this);
    FAnnually->setChecked(true);
    top->addWidget(FAnnually);
    top->addWidget(FMonthly);
    top->addStretch(1);
    l->addLayout(top);
    FTabs = new QTabWidget(this);
    FAccum = ReadOnlyTable(FTabs);
    FAccum->setColumnCount(4);
    FAccum->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Interest Earned"), QStringLiteral("Balance")});
    FDist = ReadOnlyTable(FTabs);
    FDist->setColumnCount(5);
    FDist->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Interest Earned"),
                                      QStringLiteral("Income"), QStringLiteral("Balance")});
    FTabs->addTab(FAccum, QStringLiteral("Accumulation"));
    FTabs->addTab(FDist, QStringLiteral("Distribution"));
    l->addWidget(FTabs, 1);
    connect(FAllocations, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            Fill();
    });
    connect(FMonthly, &QRadioButton::toggled, this, [this] { Fill(); });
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

void TframeRIACalcsCashFlow::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    ++FLoading;
    const int keep = FWantedID >= 0 ? FWantedID : ActiveAllocID();
    FWantedID = -1;
    FAllocations->clear();
    for (int i = 0; i < FAllocs.Count(); ++i)
        FAllocations->addItem(FAllocs.Bucket(i)->Name(), FAllocs.Bucket(i)->ActID());
    const int at = FAllocations->findData(keep);
    FAllocations->setCurrentIndex(at >= 0 ? at : (FAllocations->count() > 0 ? 0 : -1));
    --FLoading;
    Fill();
}

void TframeRIACalcsCashFlow::Fill()
{
    FAccum->setRowCount(0);
    FDist->setRowCount(0);
    TRetireAllocAct* bucket = nullptr;
    for (int i = 0; i < FAllocs.Count(); ++i)
        if (FAllocs.Bucket(i)->ActID() == ActiveAllocID())
            bucket = FAllocs.Bucket(i);
    if (!bucket || !bucket->Active())
        return;
    const bool monthly = FMonthly->isChecked();
    auto addRow = [](QTableWidget* t, const QStringList& aCells) {
        const int r = t->rowCount();
        t->insertRow(r);
        for (int c = 0; c < aCells.size(); ++c)
            t->setItem(r, c, Item(aCells.at(c)));
    };
    // Accumulation: what the bucket received and what it has grown to when it starts paying.
    const Currency deposits = bucket->GetTotalDeposits();
    const Currency atStart = bucket->GetFundedAtRetire();
    addRow(FAccum, {QStringLiteral("1"), QStringLiteral("Funded"), Money0(Currency()), Money0(deposits)});
    if (bucket->GetAccumMonths() > 0)
        addRow(FAccum, {QStringLiteral("2"), MonthYear(bucket->GetDistStartDate(), QStringLiteral("MMM-yyyy")),
                        Money0(atStart - deposits), Money0(atStart)});
    const TActRetireMonths& ledger = bucket->MonthlyValues();
    const TDateTime from = bucket->GetDistStartDate();
    const TDateTime to = bucket->DistEndDate();
    Currency interest, income;
    int n = 0;
    for (int i = 0; i < ledger.Count(); ++i) {
        const TActRetireMonth& m = ledger.Items(i);
        if (m.Date() <= from || m.Date() > to)
            continue;
        interest += m.Interest();
        income += m.TotalDist();
        if (monthly || m.Month() == 12 || m.Date() == to) {
            addRow(FDist, {QString::number(++n), MonthYear(m.Date(), monthly ? QStringLiteral("MMM-yyyy") : QStringLiteral("yyyy")),
                           Money0(interest), Money0(income), Money0(m.Balance())});
            interest = income = Currency();
        }
    }
    FAccum->resizeColumnsToContents();
    FDist->resizeColumnsToContents();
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
    : TframeRIABaseFrame(ClassInfo(), aOwner, aCalcs), FData(std::make_unique<TdmGapIncomeAllocPrint>(aCalcs))
{
    auto* l = new QVBoxLayout(this);
    FGrid = ReadOnlyTable(this);
    FGrid->setColumnCount(5);
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Funded Account"), QStringLiteral("Source Account"),
                                      QStringLiteral("Requested"), QStringLiteral("Transferred"), QStringLiteral("Occurs")});
    FGrid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(FGrid, 1);
}

TframeRIACalcFundingActs::~TframeRIACalcFundingActs() = default;

void TframeRIACalcFundingActs::UpdateCalcs(TAllocCalcState aCalcState)
{
    if (aCalcState != rcsFullCalc)
        return;
    FData->PreparePrint();
    const TIncomeAllocTransfers& list = FData->Transfers();
    FGrid->setRowCount(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TIncomeAllocTransfer& t = list.Items(i);
        FGrid->setItem(i, 0, Item(t.FundedAct, Qt::AlignLeft | Qt::AlignVCenter));
        FGrid->setItem(i, 1, Item(t.SourceAct, Qt::AlignLeft | Qt::AlignVCenter));
        FGrid->setItem(i, 2, Item(t.Requested));
        FGrid->setItem(i, 3, Item(Format(QStringLiteral("%m"), {QVariant::fromValue(t.Granted)})));
        FGrid->setItem(i, 4, Item(t.Occurs, Qt::AlignLeft | Qt::AlignVCenter));
    }
    FGrid->resizeColumnsToContents();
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
