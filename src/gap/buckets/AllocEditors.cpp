#include "gap/buckets/AllocEditors.h"

#include "database/lists/dmActs.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "gap/buckets/BucketStrategyStore.h"
#include "gap/projection/GAIncomeAllocDM.h"
#include "ui/framework/ZARQBaseForm.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTransfers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace AllocEditorParts {

// Money as the editors show it: with cents only in debug mode's "Show Pennies".
QString ShowMoney(Currency aValue)
{
    bool pennies = false;
    try {
        pennies = Config().Get<TRetireAllocConfig>().ShowPenniesInCalcs();
    } catch (const Exception&) {
    }
    return Format(pennies ? QStringLiteral("%m") : QStringLiteral("%.0m"), {QVariant::fromValue(aValue)});
}

QDoubleSpinBox* Percent(QWidget* aParent, double aMax)
{
    auto* s = new QDoubleSpinBox(aParent);
    s->setRange(0, aMax);
    s->setDecimals(4);
    s->setSuffix(QStringLiteral("%"));
    return s;
}

TRetireAllocConfig* AllocConfig()
{
    try {
        return &Config().Get<TRetireAllocConfig>();
    } catch (const Exception&) {
        return nullptr;
    }
}

// A funding list whose rows are dragged with the mouse to the other list or,
// in the funding list, to another place. The drag stays inside the frame: the
// list pressed keeps the mouse, and the frame finds the list and row under
// the pointer and decides what a drop there may do.
class TAllocFundingGrid : public QTableWidget
{
public:
    // aSource's selected rows over the point (global) of the screen; with aDrop the move.
    using TDropHandler = std::function<bool(QTableWidget* aSource, const QPoint& aGlobal, bool aDrop)>;
    TAllocFundingGrid(QWidget* aParent, TDropHandler aHandler) : QTableWidget(aParent), FHandler(std::move(aHandler)) {}

protected:
    void mousePressEvent(QMouseEvent* aEvent) override
    {
        QTableWidget::mousePressEvent(aEvent);
        FDragging = false;
        FPressRow = aEvent->button() == Qt::LeftButton ? rowAt(aEvent->position().toPoint().y()) : -1;
        FPressPos = aEvent->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* aEvent) override
    {
        if (FPressRow < 0 || !(aEvent->buttons() & Qt::LeftButton)) {
            QTableWidget::mouseMoveEvent(aEvent);
            return;
        }
        const QPoint pos = aEvent->position().toPoint();
        if (!FDragging && (pos - FPressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        FDragging = true;
        const bool allowed = FHandler && FHandler(this, viewport()->mapToGlobal(pos), false);
        viewport()->setCursor(allowed ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }
    void mouseReleaseEvent(QMouseEvent* aEvent) override
    {
        const bool dragging = FDragging;
        FDragging = false;
        FPressRow = -1;
        if (!dragging) {
            QTableWidget::mouseReleaseEvent(aEvent);
            return;
        }
        viewport()->unsetCursor();
        if (FHandler)
            FHandler(this, viewport()->mapToGlobal(aEvent->position().toPoint()), true);
    }

private:
    TDropHandler FHandler;
    int FPressRow = -1;
    QPoint FPressPos;
    bool FDragging = false;
};

QTableWidget* ListGrid(QWidget* aParent, int aColumns, TAllocFundingGrid::TDropHandler aHandler = {})
{
    QTableWidget* t = aHandler ? new TAllocFundingGrid(aParent, std::move(aHandler)) : new QTableWidget(aParent);
    t->setColumnCount(aColumns);
    t->verticalHeader()->setVisible(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

std::vector<int> SelectedRows(QTableWidget* aGrid)
{
    std::vector<int> rows;
    for (const QModelIndex& i : aGrid->selectionModel()->selectedRows())
        rows.push_back(i.row());
    return rows;
}

} // namespace AllocEditorParts

using namespace AllocEditorParts;

// --- the list of editors

void TAllocEditors::LoadData()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](TframeAllocBaseEditor* a, TframeAllocBaseEditor* b) {
        return a->LoadSortOrder() < b->LoadSortOrder();
    });
    for (TframeAllocBaseEditor* e : FItems)
        e->LoadData();
}

void TAllocEditors::UpdateCalcs(TAllocCalcState aState)
{
    for (TframeAllocBaseEditor* e : FItems)
        e->UpdateCalcs(aState);
}

void TAllocEditors::UpdateControls()
{
    for (TframeAllocBaseEditor* e : FItems)
        e->UpdateControls();
}

void TAllocEditors::ClearCalcs()
{
    for (TframeAllocBaseEditor* e : FItems)
        e->ClearCalcs();
}

// --- funding accounts

TframeRetireIncomeAllocFunding::TframeRetireIncomeAllocFunding(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeAllocBaseEditor(aOwner, aCalcs), FLists(aCalcs)
{
    setObjectName(QStringLiteral("TframeRetireIncomeAllocFunding"));
    auto* l = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    FAllocFunding = new QComboBox(this);
    FAllocFunding->addItem(QStringLiteral("Today"), 1);
    FAllocFunding->addItem(QStringLiteral("At Retirement"), 2);
    FAllocFunding->addItem(QStringLiteral("Individually Select"), 3);
    top->addRow(QStringLiteral("%1 Funding").arg(QStringLiteral("Bucket")), FAllocFunding);
    l->addLayout(top);
    l->addWidget(new QLabel(QStringLiteral("Accounts Not Used to Fund %1").arg(QStringLiteral("Buckets")), this));
    FNotUsedGrid = ListGrid(this, 1, [this](QTableWidget* aSource, const QPoint& aGlobal, bool aDrop) {
        return DropAt(aSource, aGlobal, aDrop);
    });
    FNotUsedGrid->setObjectName(QStringLiteral("grdActsNotUsedToFund"));
    FNotUsedGrid->horizontalHeader()->setVisible(false);
    l->addWidget(FNotUsedGrid);
    l->addWidget(new QLabel(QStringLiteral("Accounts for Funding %1").arg(QStringLiteral("Buckets")), this));
    FFundingGrid = ListGrid(this, 2, [this](QTableWidget* aSource, const QPoint& aGlobal, bool aDrop) {
        return DropAt(aSource, aGlobal, aDrop);
    });
    FFundingGrid->setObjectName(QStringLiteral("grdActsUseToFundAllocs"));
    FFundingGrid->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Available")});
    l->addWidget(FFundingGrid);

    FTotalsGroup = new QGroupBox(QStringLiteral("Funding Available"), this);
    auto* g = new QGridLayout(FTotalsGroup);
    const char* heads[4] = {"Before Transfer", "After Transfer", "Needed", "Provided"};
    for (int c = 0; c < 4; ++c) {
        auto* h = new QLabel(QLatin1String(heads[c]), FTotalsGroup);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        g->addWidget(h, 0, c + 1, Qt::AlignRight);
    }
    const char* rows[4] = {"Today", "Client's Retirement", "Spouse's Retirement", "At Retirement"};
    for (int r = 0; r < 4; ++r) {
        FTotalCaptions[r] = new QLabel(QLatin1String(rows[r]), FTotalsGroup);
        g->addWidget(FTotalCaptions[r], r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            FTotals[r][c] = new QLabel(QStringLiteral("-"), FTotalsGroup);
            g->addWidget(FTotals[r][c], r + 1, c + 1, Qt::AlignRight);
        }
    }
    FNote = new QLabel(QStringLiteral("Note: Funding today and at retirement includes balances from the same account."), FTotalsGroup);
    FNote->setWordWrap(true);
    FNote->hide();
    g->addWidget(FNote, 5, 0, 1, 5);
    l->addWidget(FTotalsGroup);
    // Debugging aids, offered only with the debug switch.
    FDebugGroup = new QGroupBox(QStringLiteral("Debug"), this);
    FDebugGroup->setObjectName(QStringLiteral("lgDebug"));
    auto* dl = new QHBoxLayout(FDebugGroup);
    auto* resize = new QPushButton(QStringLiteral("Resize Grid Height"), FDebugGroup);
    resize->setObjectName(QStringLiteral("btnResizeGridHeight"));
    FClearAll = new QPushButton(QStringLiteral("Clear All %1").arg(QStringLiteral("Buckets")), FDebugGroup);
    FClearAll->setObjectName(QStringLiteral("btnClearAllBuckets"));
    auto* trace = new QPushButton(QStringLiteral("Values to Trace Log"), FDebugGroup);
    trace->setObjectName(QStringLiteral("btnValuesToTraceLog"));
    for (QPushButton* b : {resize, FClearAll, trace})
        dl->addWidget(b);
    FDebugGroup->setVisible(TZARQBaseForm::DebugMode());
    l->addWidget(FDebugGroup);
    l->addStretch(1);
    connect(resize, &QPushButton::clicked, this, [this] { FitGridHeights(); });
    connect(FClearAll, &QPushButton::clicked, this, [this] {
        if (OnClearAllBuckets)
            OnClearAllBuckets();
    });
    connect(trace, &QPushButton::clicked, this, [this] { ValuesToTraceLog(); });

    connect(FAllocFunding, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading > 0)
            return;
        FLists.SetFundingOccurs(FAllocFunding->currentData().toInt());
        FLists.ApplyFunding();
        Changed();
    });
    connect(FNotUsedGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int aRow, int) { MoveRows(false, {aRow}, true, -1); });
    connect(FFundingGrid, &QTableWidget::cellDoubleClicked, this, [this](int aRow, int aColumn) {
        if (aColumn == 0)
            MoveRows(true, {aRow}, false, -1);
    });
}

void TframeRetireIncomeAllocFunding::Changed()
{
    if (OnDataChanged)
        OnDataChanged();
    UpdateControls();
    if (OnUpdateDisplay)
        OnUpdateDisplay();
    ClearCalcs();
    if (OnRequestUpdateCalcs)
        OnRequestUpdateCalcs();
}

bool TframeRetireIncomeAllocFunding::MoveRows(bool aFromFunding, const std::vector<int>& aRows, bool aToFunding, int aTarget)
{
    if (!FLists.Move(aFromFunding, aRows, aToFunding, aTarget))
        return false;
    FillGrids();
    Changed();
    return true;
}

bool TframeRetireIncomeAllocFunding::DropAt(QTableWidget* aSource, const QPoint& aGlobal, bool aDrop)
{
    for (QTableWidget* target : {FNotUsedGrid, FFundingGrid}) {
        const QPoint local = target->viewport()->mapFromGlobal(aGlobal);
        if (target->isVisible() && target->viewport()->rect().contains(local))
            return DropRows(aSource, target, target->rowAt(local.y()), aDrop);
    }
    return false;
}

bool TframeRetireIncomeAllocFunding::DropRows(QTableWidget* aSource, QTableWidget* aTarget, int aOverRow, bool aDrop)
{
    if ((aSource != FNotUsedGrid && aSource != FFundingGrid) || (aTarget != FNotUsedGrid && aTarget != FFundingGrid))
        return false;
    const bool fromFunding = aSource == FFundingGrid;
    const bool toFunding = aTarget == FFundingGrid;
    if (!TAllocFundingLists::CanDrop(fromFunding, toFunding, aSource->currentRow(), aOverRow))
        return false;
    if (!aDrop)
        return true;
    std::vector<int> rows = SelectedRows(aSource);
    if (rows.empty() && aSource->currentRow() >= 0)
        rows.push_back(aSource->currentRow());
    // Rows leaving the funding list go to the end of the other.
    return MoveRows(fromFunding, rows, toFunding, toFunding ? aOverRow : -1);
}

void TframeRetireIncomeAllocFunding::FillGrids()
{
    ++FLoading;
    FNotUsedGrid->setRowCount(0);
    for (const TAllocFundingRow& r : FLists.NotUsed()) {
        const int i = FNotUsedGrid->rowCount();
        FNotUsedGrid->insertRow(i);
        FNotUsedGrid->setItem(i, 0, new QTableWidgetItem(r.Name));
    }
    FFundingGrid->setRowCount(0);
    const bool individual = FLists.FundingOccurs() == 3;
    for (std::size_t k = 0; k < FLists.Funding().size(); ++k) {
        const TAllocFundingRow& r = FLists.Funding()[k];
        const int i = FFundingGrid->rowCount();
        FFundingGrid->insertRow(i);
        FFundingGrid->setItem(i, 0, new QTableWidgetItem(r.Name));
        auto* available = new QComboBox(FFundingGrid);
        for (int v = 0; v < 3; ++v)
            available->addItem(FLists.AvailabilityText(v), v);
        available->setCurrentIndex(r.Available);
        connect(available, &QComboBox::currentIndexChanged, this, [this, i](int aValue) {
            if (FLoading > 0)
                return;
            FLists.SetAvailable(i, aValue);
            FLists.ApplyFunding();
            Changed();
        });
        FFundingGrid->setCellWidget(i, 1, available);
    }
    FFundingGrid->setColumnHidden(1, !(individual && PageActive()));
    FFundingGrid->horizontalHeader()->setVisible(individual && PageActive());
    FitGridHeights();
    --FLoading;
}

void TframeRetireIncomeAllocFunding::FitGridHeights()
{
    for (QTableWidget* t : {FNotUsedGrid, FFundingGrid}) {
        const int rows = std::clamp(t->rowCount(), 3, 10);
        t->setFixedHeight(rows * t->verticalHeader()->defaultSectionSize() + t->horizontalHeader()->height() + 4);
    }
}

QStringList TframeRetireIncomeAllocFunding::FundingValues() const
{
    QStringList lines;
    lines << QStringLiteral("Funding Occurs=%1").arg(FLists.FundingOccurs());
    for (const TAllocFundingRow& r : FLists.Funding())
        lines << QStringLiteral("%1=%2; Order %3; Available %4 (%5)")
                     .arg(r.Key, r.Name)
                     .arg(r.Order)
                     .arg(r.Available)
                     .arg(TAllocFundingLists::EffectiveAvailability(FLists.FundingOccurs(), r.Available));
    for (const TAllocFundingRow& r : FLists.NotUsed())
        lines << QStringLiteral("%1=%2; not used").arg(r.Key, r.Name);
    const char* rows[4] = {"Today", "Client's Retirement", "Spouse's Retirement", "At Retirement"};
    const char* heads[4] = {"Before Transfer", "After Transfer", "Needed", "Provided"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            lines << QStringLiteral("%1, %2=%3").arg(QLatin1String(rows[r]), QLatin1String(heads[c]), FTotals[r][c]->text());
    return lines;
}

void TframeRetireIncomeAllocFunding::ValuesToTraceLog() const
{
    // Client figures reach the log only on this explicit request, and only while tracing.
    Trace::LogIniText(QStringLiteral("Funding Accounts"), FundingValues());
}

void TframeRetireIncomeAllocFunding::UpdateActList()
{
    FLists.UpdateActList(FINIFile);
    FillGrids();
}

void TframeRetireIncomeAllocFunding::LoadData()
{
    ++FLoading;
    TMemIniFile empty;
    FLists.LoadData(FINIFile ? *FINIFile : empty);
    FAllocFunding->setCurrentIndex(FAllocFunding->findData(FLists.FundingOccurs()));
    FillGrids();
    --FLoading;
}

void TframeRetireIncomeAllocFunding::SaveData()
{
    if (FINIFile)
        FLists.SaveData(*FINIFile);
}

void TframeRetireIncomeAllocFunding::UpdateControls()
{
    const bool mayEdit = FRetireCalcs.IncomeAllocActs().Setup().GetCalcMode() == raacmAllowRecalc;
    FAllocFunding->setEnabled(mayEdit);
    FNotUsedGrid->setEnabled(mayEdit);
    FFundingGrid->setEnabled(mayEdit);
    const bool active = PageActive();
    FTotalsGroup->setVisible(active);
    const int f = FLists.FundingOccurs();
    FFundingGrid->setColumnHidden(1, !(active && f == 3));
    FFundingGrid->horizontalHeader()->setVisible(active && f == 3);
    const bool differ = FLists.RetireDatesDiffer();
    const bool today = f == 1 || f == 3;
    const bool persons = differ && (f == 2 || f == 3);
    const bool joint = !differ && (f == 2 || f == 3);
    auto showRow = [this](int aRow, bool aShow) {
        FTotalCaptions[aRow]->setVisible(aShow);
        for (QLabel* v : FTotals[aRow])
            v->setVisible(aShow);
    };
    showRow(0, today);
    showRow(1, persons);
    showRow(2, persons);
    showRow(3, joint);
    FTotalCaptions[3]->setText(FRetireCalcs.HasSpouse() ? QStringLiteral("At First Retirement") : QStringLiteral("At Retirement"));
    FNote->setVisible(persons && f == 3);
}

void TframeRetireIncomeAllocFunding::UpdateCalcs(TAllocCalcState)
{
    UpdateControls();
    if (!FTotalsGroup->isVisibleTo(this) && !PageActive())
        return;
    TRetireAllocActs& a = FRetireCalcs.IncomeAllocActs();
    const bool spouse = FRetireCalcs.HasSpouse();
    const Currency values[4][4] = {
        {a.GetFundingTodayBalance(), a.GetFundingTodayBalanceAfterTx(), a.GetFundsNeededToday(), a.GetTodayDeposits()},
        {a.GetFundingRetireBalance(csClient), a.GetFundingRetireBalanceAfterTx(csClient), a.GetFundsNeededAtRetire(csClient),
         a.GetClientRetireDeposits()},
        {a.GetFundingRetireBalance(csSpouse), a.GetFundingRetireBalanceAfterTx(csSpouse), a.GetFundsNeededAtRetire(csSpouse),
         a.GetSpouseRetireDeposits()},
        {a.GetFundingRetireBalance(spouse ? -1 : csClient), a.GetFundingRetireBalanceAfterTx(spouse ? -1 : csClient),
         a.GetFundsNeededAtRetire(csClient), a.GetRetireDeposits()}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            FTotals[r][c]->setText(ShowMoney(values[r][c]));
}

void TframeRetireIncomeAllocFunding::ClearCalcs()
{
    if (FTotals[0][0]->text() == QLatin1String("-"))
        return;
    for (auto& row : FTotals)
        for (QLabel* v : row)
            v->setText(QStringLiteral("-"));
}

QString TframeRetireIncomeAllocFunding::Total(int aRow, int aColumn) const { return FTotals[aRow][aColumn]->text(); }

bool TframeRetireIncomeAllocFunding::TotalsVisible() const { return FTotalsGroup->isVisibleTo(const_cast<TframeRetireIncomeAllocFunding*>(this)); }

int TframeRetireIncomeAllocFunding::RequiredWidth() const { return std::max(sizeHint().width(), 260); }

// --- the bucket editor

TframeRetireIncomeAllocEditors::TframeRetireIncomeAllocEditors(QWidget* aOwner, TRetireCalcs& aCalcs)
    : TframeAllocBaseEditor(aOwner, aCalcs), FAllocs(aCalcs.IncomeAllocActs())
{
    setObjectName(QStringLiteral("TframeRetireIncomeAllocEditors"));
    ++FLoading;
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    FAllowRecalc = new QCheckBox(QStringLiteral("Allow Recalculation of %1").arg(QStringLiteral("Buckets")), this);
    FStrategyButton = new QToolButton(this);
    FStrategyButton->setText(QStringLiteral("Strategies"));
    FStrategyButton->setToolTip(QStringLiteral("Named bucket strategies"));
    FStrategyButton->setPopupMode(QToolButton::InstantPopup);
    top->addWidget(FAllowRecalc, 1);
    top->addWidget(FStrategyButton);
    l->addLayout(top);

    auto* tabs = new QTabWidget(this);
    auto* buckets = new QWidget(tabs);
    auto* bl = new QVBoxLayout(buckets);
    auto* head = new QHBoxLayout;
    FChooserCaption = new QLabel(QStringLiteral("Allocation:"), buckets);
    head->addWidget(FChooserCaption);
    FChooser = new QComboBox(buckets);
    FNameLabel = new QLabel(QStringLiteral("None"), buckets);
    FAdd = new QPushButton(QStringLiteral("Add"), buckets);
    FDelete = new QPushButton(QStringLiteral("Delete"), buckets);
    head->addWidget(FChooser, 1);
    head->addWidget(FNameLabel, 1);
    head->addWidget(FAdd);
    head->addWidget(FDelete);
    bl->addLayout(head);
    auto* form = new QFormLayout;
    FName = new QLineEdit(buckets);
    FName->setMaxLength(25);
    form->addRow(QStringLiteral("Allocation Name"), FName);
    FActive = new QCheckBox(QStringLiteral("%1 is Active").arg(QStringLiteral("Bucket")), buckets);
    FActive->setChecked(true);
    form->addRow(QString(), FActive);
    FTaxType = new QComboBox(buckets);
    FTaxType->addItem(QStringLiteral("Qualified"), 0);
    FTaxType->addItem(QStringLiteral("Non-Qualified"), 1);
    form->addRow(QStringLiteral("Account Type"), FTaxType);
    bl->addLayout(form);

    // The two phases; shown as tabs or one below the other by the window's option.
    FAccumDistHolder = new QWidget(buckets);
    FAccumDistHolder->setObjectName(QStringLiteral("lgAccumAndDist"));
    auto* holder = new QVBoxLayout(FAccumDistHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    FAccumDistTabs = new QTabWidget(FAccumDistHolder);
    holder->addWidget(FAccumDistTabs);
    bl->addWidget(FAccumDistHolder);

    FAccumBox = new QGroupBox(QStringLiteral("Accumulation"), FAccumDistHolder);
    FAccumBox->setObjectName(QStringLiteral("lgAccum"));
    FAccumGroup = FAccumBox;
    auto* af = new QFormLayout(FAccumBox);
    FFundingOccurs = new QComboBox(FAccumBox);
    af->addRow(QStringLiteral("Funding Occurs"), FFundingOccurs);
    FAccumProduct = new QComboBox(FAccumBox);
    FAccumProduct->addItem(QStringLiteral("Fixed"), 0);
    FAccumProduct->addItem(QStringLiteral("Fixed-Indexed"), 1);
    FAccumProduct->addItem(QStringLiteral("Variable"), 2);
    af->addRow(QStringLiteral("Product Type"), FAccumProduct);
    FAccumROR = Percent(FAccumBox, 12);
    af->addRow(QStringLiteral("Rate of Return"), FAccumROR);
    FAccumFee = Percent(FAccumBox, 10);
    af->addRow(QStringLiteral("Annual Fee (%)"), FAccumFee);
    auto* fees = new QGroupBox(QStringLiteral("Surrender Fees"), FAccumBox);
    auto* ff = new QFormLayout(fees);
    // Long captions above their fields keep the docked panel narrow.
    ff->setRowWrapPolicy(QFormLayout::WrapAllRows);
    FFeeMethod = new QComboBox(fees);
    FFeeMethod->addItem(QStringLiteral("No Surrender Fees"), 0);
    FFeeMethod->addItem(QStringLiteral("Decreasing Fixed Rate"), 1);
    FFeeMethod->addItem(QStringLiteral("Comma Separated Values"), 2);
    ff->addRow(QStringLiteral("Surrender Fee Method"), FFeeMethod);
    FFeeYears = new QSpinBox(fees);
    FFeeYears->setRange(1, 20);
    ff->addRow(QStringLiteral("Number of Years Surrender Fee Lasts"), FFeeYears);
    FFeeText = new QLineEdit(fees);
    FFeeText->setMaxLength(30);
    ff->addRow(QStringLiteral("Annual Fees (Comma-Seperated Values)"), FFeeText);
    FFeeError = new QLabel(fees);
    FFeeError->setStyleSheet(QStringLiteral("color: #C00000"));
    auto* errorCaption = new QLabel(QStringLiteral("Error"), fees);
    errorCaption->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    ff->addRow(errorCaption, FFeeError);
    FFeeInitial = Percent(fees, 20);
    FFeeInitial->setMinimum(1);
    ff->addRow(QStringLiteral("Initial Surrender Fee"), FFeeInitial);
    FFeeDecrease = Percent(fees, 20);
    FFeeDecrease->setMinimum(1);
    ff->addRow(QStringLiteral("Annual Decrease in Surrender Fee"), FFeeDecrease);
    FFeeMaxDist = Percent(fees, 100);
    ff->addRow(QStringLiteral("Max Annual Distribution Without Fee"), FFeeMaxDist);
    af->addRow(fees);

    FDistBox = new QGroupBox(QStringLiteral("Distribution"), FAccumDistHolder);
    FDistBox->setObjectName(QStringLiteral("lgDistrib"));
    auto* df = new QFormLayout(FDistBox);
    FDistYears = new QSpinBox(FDistBox);
    FDistYears->setRange(1, 99);
    df->addRow(QStringLiteral("Years"), FDistYears);
    FUseFixed = new QCheckBox(QStringLiteral("Use Fixed Account in Distribution"), FDistBox);
    df->addRow(QString(), FUseFixed);
    FDistProduct = new QComboBox(FDistBox);
    SetDistProductItems(true);
    df->addRow(QStringLiteral("Product Type"), FDistProduct);
    FFixedROR = Percent(FDistBox, 12);
    df->addRow(QStringLiteral("Fixed Act. Rate of Return"), FFixedROR);
    FFixedFee = Percent(FDistBox, 10);
    df->addRow(QStringLiteral("Fixed Act. Annual Fee (%)"), FFixedFee);
    FFlexROR = Percent(FDistBox, 12);
    df->addRow(QStringLiteral("Flex Act. Rate of Return"), FFlexROR);
    ApplyLayoutOption();
    // Choice lists as wide as the panel gives them, not as their longest item.
    for (QComboBox* c : {FChooser, FTaxType, FFundingOccurs, FAccumProduct, FFeeMethod, FDistProduct}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
    }

    FWarning = new QLabel(buckets);
    FWarning->setWordWrap(true);
    FWarning->setStyleSheet(QStringLiteral("color: #C00000"));
    FWarning->hide();
    bl->addWidget(FWarning);
    auto* calcs = new QGroupBox(QStringLiteral("Calculations"), buckets);
    auto* calcsBox = new QVBoxLayout(calcs);
    auto* cf = new QFormLayout;
    // Outside the form: a form with word-wrapped rows and hidden rows works out wrong heights.
    FNote = new QLabel(QStringLiteral("Note: Values below may not reflect the most recent changes and may need to be recalculated."), calcs);
    FNote->setWordWrap(true);
    FNote->hide();
    calcsBox->addWidget(FNote);
    calcsBox->addLayout(cf);
    for (const char* c : {"Accumulation Time", "Total Shortfall", "Average Monthly Shortfall", "Average Income Needed",
                          "Number of Months", "Date Range", "Capital Needed Today", "Capital Needed at Retirement",
                          "Capital Needed at Client's Retirement", "Capital Needed at Spouse's Retirement",
                          "Capital Needed for Fixed Account", "Capital Needed for Flex Account", "Funding Provided",
                          "Percent Funded"})
        AddValueRow(cf, QLatin1String(c));
    // Kept for the figures the engine may later split out; never shown.
    for (const char* c : {"Capital Needed for Fixed Account", "Capital Needed for Flex Account"})
        ShowRow(Value(QLatin1String(c)), false);
    bl->addWidget(calcs);
    auto* debugValues = new QGroupBox(QStringLiteral("Debug"), buckets);
    debugValues->setObjectName(QStringLiteral("lgDebugValues"));
    auto* dv = new QFormLayout(debugValues);
    for (const char* c : {"Monthly Fixed Income Needed", "Monthly Fixed Income Provided", "Flex Capital Needed",
                          "Flex Capital Provided", "Monthly Total Average Income Needed", "Monthly Total Average Income Provided"})
        dv->addRow(QLatin1String(c), new QLabel(QStringLiteral("-"), debugValues));
    debugValues->hide();
    bl->addWidget(debugValues);
    bl->addStretch(1);
    tabs->addTab(buckets, QStringLiteral("Buckets"));

    auto* options = new QWidget(tabs);
    auto* of = new QFormLayout(options);
    FYears12 = new QRadioButton(QStringLiteral("12 Month Periods"), options);
    FYearsCalendar = new QRadioButton(QStringLiteral("Calendar Years"), options);
    auto* years = new QGroupBox(QStringLiteral("Retirement Years Method"), options);
    auto* yl = new QVBoxLayout(years);
    yl->addWidget(FYears12);
    yl->addWidget(FYearsCalendar);
    of->addRow(years);
    FTaxTypeConfig = new QComboBox(options);
    FTaxTypeConfig->addItem(QStringLiteral("All Qualified"), 0);
    FTaxTypeConfig->addItem(QStringLiteral("All Non-Qualified"), 1);
    FTaxTypeConfig->addItem(QStringLiteral("Mixed"), 2);
    of->addRow(QStringLiteral("Account Types"), FTaxTypeConfig);
    auto* distOptions = new QGroupBox(QStringLiteral("Distribution Options"), options);
    auto* dof = new QFormLayout(distOptions);
    dof->setRowWrapPolicy(QFormLayout::WrapAllRows);
    FAllowFixedActs = new QCheckBox(QStringLiteral("Allow Fixed Income Accounts"), distOptions);
    dof->addRow(FAllowFixedActs);
    FFlexMethod = new QComboBox(distOptions);
    FFlexMethod->addItem(QStringLiteral("Same for All"), 0);
    FFlexMethod->addItem(QStringLiteral("Customize Each"), 1);
    dof->addRow(QStringLiteral("Rates of Returns Method for CDs/IRAs"), FFlexMethod);
    FConfigFlexROR = Percent(distOptions, 12);
    dof->addRow(QStringLiteral("Flex Accounts Rates of Return"), FConfigFlexROR);
    of->addRow(distOptions);
    for (QComboBox* c : {FTaxTypeConfig, FFlexMethod}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
    }
    tabs->addTab(options, QStringLiteral("Options"));
    l->addWidget(tabs, 1);
    --FLoading;

    // A change of a bucket's field or (aOption) of the strategy's options.
    auto change = [this](TAllocEditDataChanged aKind, bool aOption) {
        return [this, aKind, aOption] {
            if (FLoading == 0)
                DataChanged(aKind, aOption);
        };
    };
    auto bucketChange = [change](TAllocEditDataChanged aKind) { return change(aKind, false); };
    auto optionChange = [change](TAllocEditDataChanged aKind) { return change(aKind, true); };
    connect(FActive, &QCheckBox::toggled, this, bucketChange(aedcAlloc));
    connect(FFundingOccurs, &QComboBox::currentIndexChanged, this, bucketChange(aedcAlloc));
    connect(FFeeMethod, &QComboBox::currentIndexChanged, this, bucketChange(aedcAlloc));
    connect(FTaxType, &QComboBox::currentIndexChanged, this, bucketChange(aedcAlloc));
    connect(FAccumProduct, &QComboBox::currentIndexChanged, this, bucketChange(aedcAlloc));
    connect(FDistProduct, &QComboBox::currentIndexChanged, this, bucketChange(aedcAlloc));
    connect(FUseFixed, &QCheckBox::toggled, this, bucketChange(aedcAlloc));
    connect(FDistYears, &QSpinBox::valueChanged, this, bucketChange(aedcAlloc));
    for (QDoubleSpinBox* s : {FAccumROR, FAccumFee, FFeeInitial, FFeeDecrease, FFeeMaxDist, FFixedROR, FFixedFee, FFlexROR})
        connect(s, &QDoubleSpinBox::editingFinished, this, bucketChange(aedcNone));
    connect(FFeeYears, &QSpinBox::editingFinished, this, bucketChange(aedcNone));
    connect(FFeeText, &QLineEdit::editingFinished, this, [this] {
        if (FLoading > 0)
            return;
        ++FLoading;
        FFeeText->setText(NormalizeFeeCommaText(FFeeText->text()));
        --FLoading;
        DataChanged(aedcNone, false);
    });
    connect(FName, &QLineEdit::editingFinished, this, [this] { NameEdited(); });
    connect(FAllowRecalc, &QCheckBox::toggled, this, optionChange(aedcChart));
    connect(FYearsCalendar, &QRadioButton::toggled, this, optionChange(aedcChart));
    connect(FConfigFlexROR, &QDoubleSpinBox::editingFinished, this, optionChange(aedcNone));
    connect(FTaxTypeConfig, &QComboBox::currentIndexChanged, this, optionChange(aedcNone));
    connect(FAllowFixedActs, &QCheckBox::toggled, this, optionChange(aedcNone));
    connect(FFlexMethod, &QComboBox::currentIndexChanged, this, optionChange(aedcNone));
    connect(FChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            SelectionChanged();
    });
    connect(FAdd, &QPushButton::clicked, this, [this] { AddBucket(); });
    connect(FDelete, &QPushButton::clicked, this, [this] { DeleteBucket(); });

    auto* menu = new QMenu(FStrategyButton);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        TBucketStrategyStore store(dmActs(), AgentID);
        const bool exists = store.Exists();
        QMenu* load = menu->addMenu(QStringLiteral("&Load Bucket Strategy"));
        load->setEnabled(exists);
        for (const TActListItem& item : store.List())
            load->addAction(item.Name, this, [this, id = item.ActID] { LoadStrategy(id); });
        menu->addAction(QStringLiteral("&Save Bucket Strategy"), this, [this] { SaveStrategy(); })
            ->setEnabled(exists && FBucketStrategyID >= 0);
        menu->addAction(QStringLiteral("Save Bucket Strategy &As..."), this, [this] { SaveStrategyAs(); })
            ->setEnabled(FChooser->count() > 0);
        menu->addAction(QStringLiteral("&Rename Bucket Strategy..."), this, [this] { RenameStrategy(); })
            ->setEnabled(exists && FBucketStrategyID >= 0);
        menu->addAction(QStringLiteral("&Delete Bucket Strategy..."), this, [this] { DeleteStrategies(); })->setEnabled(exists);
    });
    FStrategyButton->setMenu(menu);
}

// The fields go after this frame's own part is gone: none of their signals may reach it then.
TframeRetireIncomeAllocEditors::~TframeRetireIncomeAllocEditors()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QLabel* TframeRetireIncomeAllocEditors::AddValueRow(QFormLayout* aForm, const QString& aCaption)
{
    auto* v = new QLabel(QStringLiteral("-"), this);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aForm->addRow(aCaption, v);
    FValues.emplace_back(aCaption, v);
    return v;
}

QLabel* TframeRetireIncomeAllocEditors::Value(const QString& aCaption) const
{
    for (const auto& [caption, label] : FValues)
        if (caption == aCaption)
            return label;
    return nullptr;
}

namespace AllocEditorParts {

QFormLayout* FormOf(QWidget* aField)
{
    QWidget* parent = aField->parentWidget();
    if (!parent)
        return nullptr;
    for (QFormLayout* f : parent->findChildren<QFormLayout*>())
        if (f->indexOf(aField) >= 0)
            return f;
    return nullptr;
}

} // namespace AllocEditorParts

// The caption and the field are hidden themselves: hiding the form's row would
// upset the height the form works out for its word-wrapped labels.
void TframeRetireIncomeAllocEditors::ShowRow(QWidget* aField, bool aShow)
{
    aField->setVisible(aShow);
    if (QFormLayout* f = FormOf(aField))
        if (QWidget* caption = f->labelForField(aField))
            caption->setVisible(aShow);
}

bool TframeRetireIncomeAllocEditors::RowShown(QWidget* aField) const
{
    return !aField->isHidden();
}

// The third fixed product is an IRA in a qualified bucket and a CD otherwise.
void TframeRetireIncomeAllocEditors::SetDistProductItems(bool aQualified)
{
    ++FLoading;
    if (FDistProduct->count() != 3) {
        FDistProduct->clear();
        FDistProduct->addItem(QStringLiteral("Fixed"), 0);
        FDistProduct->addItem(QStringLiteral("Indexed"), 1);
        FDistProduct->addItem(QString(), 2);
    }
    FDistProduct->setItemText(2, aQualified ? QStringLiteral("IRA") : QStringLiteral("CD"));
    --FLoading;
}

void TframeRetireIncomeAllocEditors::ApplyLayoutOption()
{
    TRetireAllocConfig* cfg = AllocConfig();
    const int wanted = cfg ? static_cast<int>(cfg->AccumDistLayoutOption) : static_cast<int>(adedoTabs);
    if (wanted == FLayoutShown)
        return;
    FLayoutShown = wanted;
    auto* holder = static_cast<QVBoxLayout*>(FAccumDistHolder->layout());
    FAccumDistTabs->clear();
    if (wanted == adedoVertical) {
        FAccumDistTabs->hide();
        FAccumBox->setTitle(QStringLiteral("Accumulation"));
        FDistBox->setTitle(QStringLiteral("Distribution"));
        for (QGroupBox* g : {FAccumBox, FDistBox}) {
            g->setParent(FAccumDistHolder);
            g->setFlat(false);
            holder->addWidget(g);
            g->show();
        }
    } else {
        // The tab already names the phase.
        for (QGroupBox* g : {FAccumBox, FDistBox}) {
            holder->removeWidget(g);
            g->setTitle(QString());
            g->setFlat(true);
        }
        FAccumDistTabs->addTab(FAccumBox, QStringLiteral("Accumulation"));
        FAccumDistTabs->addTab(FDistBox, QStringLiteral("Distribution"));
        FAccumDistTabs->setCurrentIndex(0);
        FAccumDistTabs->show();
    }
}

bool TframeRetireIncomeAllocEditors::MayEdit() const { return FAllocs.Setup().GetCalcMode() == raacmAllowRecalc; }

QString TframeRetireIncomeAllocEditors::Money(Currency aValue) const { return ShowMoney(aValue); }

int TframeRetireIncomeAllocEditors::ActiveAllocID() const { return FChooser->currentIndex() < 0 ? -1 : FChooser->currentData().toInt(); }

void TframeRetireIncomeAllocEditors::SetActiveAllocID(int aID)
{
    if (ActiveAllocID() == aID)
        return;
    ++FLoading;
    FChooser->setCurrentIndex(-1);
    --FLoading;
    FChooser->setCurrentIndex(FChooser->findData(aID));
}

TRetireAllocActCalcMode TframeRetireIncomeAllocEditors::CalcMode() const
{
    return FAllowRecalc->isChecked() ? raacmAllowRecalc : raacmNoRecalc;
}

void TframeRetireIncomeAllocEditors::SetCalcMode(TRetireAllocActCalcMode aValue) { FAllowRecalc->setChecked(aValue == raacmAllowRecalc); }

int TframeRetireIncomeAllocEditors::BucketCount() const { return FChooser->count(); }

int TframeRetireIncomeAllocEditors::RequiredWidth() const
{
    return std::max({sizeHint().width(), minimumSizeHint().width(), 300});
}

TRetireAllocAct* TframeRetireIncomeAllocEditors::Selected() const
{
    const int i = FChooser->currentIndex();
    return i >= 0 && i < FAllocs.Count() ? FAllocs.Bucket(i) : nullptr;
}

void TframeRetireIncomeAllocEditors::LoadBucket()
{
    if (FLoading > 0)
        return;
    ++FLoading;
    if (TRetireAllocAct* b = Selected()) {
        FName->setText(b->Name());
        FActive->setChecked(b->ActiveAct());
        FTaxType->setCurrentIndex(b->AllocType() == 1 ? 1 : 0);
        FFundingOccurs->setCurrentIndex(FFundingOccurs->findData(static_cast<int>(b->Accum().FundingOccurs())));
        FAccumProduct->setCurrentIndex(static_cast<int>(b->Accum().ProductType()));
        FAccumROR->setValue(b->Accum().ROR());
        FAccumFee->setValue(b->Accum().AnnualFee());
        const TRetireAllocAccumSurrederFee& fee = b->Accum().SurrenderFee();
        FFeeMethod->setCurrentIndex(static_cast<int>(fee.Method()));
        FFeeYears->setValue(fee.NumYears());
        FFeeText->setText(fee.CommaText());
        FFeeInitial->setValue(fee.InitialFee());
        FFeeDecrease->setValue(fee.AnnualDec());
        FFeeMaxDist->setValue(fee.MaxDist());
        FDistYears->setValue(b->Dist().NumYears());
        FUseFixed->setChecked(b->Dist().UseFixedAct());
        FDistProduct->setCurrentIndex(static_cast<int>(b->Dist().ProductType()));
        FFixedROR->setValue(b->Dist().FixedActROR());
        FFixedFee->setValue(b->Dist().AnnualFee());
        FFlexROR->setValue(b->Dist().FlexActROR());
    } else {
        FName->clear();
        for (QComboBox* c : {FTaxType, FFundingOccurs, FAccumProduct, FFeeMethod, FDistProduct})
            c->setCurrentIndex(-1);
        for (QDoubleSpinBox* d : {FAccumROR, FAccumFee, FFeeInitial, FFeeDecrease, FFeeMaxDist, FFixedROR, FFixedFee})
            d->clear();
        FFeeText->clear();
        FFlexROR->setValue(0);
    }
    --FLoading;
}

void TframeRetireIncomeAllocEditors::LoadDistYears()
{
    ++FLoading;
    if (TRetireAllocAct* b = Selected())
        FDistYears->setValue(b->Dist().NumYears());
    --FLoading;
}

void TframeRetireIncomeAllocEditors::LoadData()
{
    const int keep = ActiveAllocID();
    ++FLoading;
    FChooser->clear();
    for (int i = 0; i < FAllocs.Count(); ++i)
        FChooser->addItem(FAllocs.Bucket(i)->Name(), FAllocs.Bucket(i)->ActID());
    FUsingCustomNames = FAllocs.UseCustomNames();
    int at = FChooser->findData(keep);
    if (at < 0 && FChooser->count() > 0) {
        at = 0;
        for (int i = 0; i < FAllocs.Count(); ++i)
            if (FAllocs.Bucket(i)->Active()) {
                at = i;
                break;
            }
    }
    FChooser->setCurrentIndex(at);
    FYearsCalendar->setChecked(FAllocs.Setup().YearsMethod() == 2);
    FYears12->setChecked(FAllocs.Setup().YearsMethod() != 2);
    FConfigFlexROR->setValue(FAllocs.Setup().FlexActROR());
    FTaxTypeConfig->setCurrentIndex(static_cast<int>(FAllocs.Setup().ActTaxTypeConfig()));
    FFlexMethod->setCurrentIndex(static_cast<int>(FAllocs.Setup().FlexActRORMethod()));
    FAllowFixedActs->setChecked(FAllocs.Setup().DistAllowFixedAct());
    FAllowRecalc->setChecked(FAllocs.Setup().CalcMode() == raacmAllowRecalc);
    --FLoading;
    LoadBucket();
    UpdateControls();
}

void TframeRetireIncomeAllocEditors::DataChanged(TAllocEditDataChanged aKind, bool aOption)
{
    TIncomeAllocSetup& setup = FAllocs.Setup();
    if (aOption) {
        setup.SetCalcMode(CalcMode());
        setup.SetYearsMethod(FYearsCalendar->isChecked() ? 2 : 1);
        setup.SetFlexActROR(FConfigFlexROR->value());
        setup.SetActTaxTypeConfig(static_cast<TRetireAllocConfigActTaxType>(std::max(FTaxTypeConfig->currentIndex(), 0)));
        setup.SetDistAllowFixedAct(FAllowFixedActs->isChecked());
        setup.SetFlexActRORMethod(static_cast<TRetireAllocFlexActRORMethod>(std::max(FFlexMethod->currentIndex(), 0)));
    } else if (TRetireAllocAct* b = Selected()) {
        b->SetName(FName->text().trimmed());
        b->SetActiveAct(FActive->isChecked());
        b->SetAllocType(static_cast<quint8>(std::max(FTaxType->currentIndex(), 0)));
        b->Accum().SetFundingOccurs(static_cast<TRetireAllocActFundingOccurs>(std::max(FFundingOccurs->currentData().toInt(), 0)));
        b->Accum().SetProductType(static_cast<TRetireAllocAccumProductType>(std::max(FAccumProduct->currentIndex(), 0)));
        b->Accum().SetROR(FAccumROR->value());
        b->Accum().SetAnnualFee(FAccumFee->value());
        TRetireAllocAccumSurrederFee& fee = b->Accum().SurrenderFee();
        fee.SetMethod(b->ActiveAct() ? static_cast<TRetireAllocSurrenderFeeMethod>(std::max(FFeeMethod->currentIndex(), 0)) : rasfmNoFee);
        fee.SetNumYears(FFeeYears->value());
        fee.SetCommaText(FFeeText->text());
        fee.SetInitialFee(FFeeInitial->value());
        fee.SetAnnualDec(FFeeDecrease->value());
        fee.SetMaxDist(FFeeMaxDist->value());
        b->Dist().SetNumYears(FDistYears->value());
        b->Dist().SetUseFixedAct(FUseFixed->isChecked());
        b->Dist().SetProductType(static_cast<TRetireAllocDistProductType>(std::max(FDistProduct->currentIndex(), 0)));
        b->Dist().SetFixedActROR(FFixedROR->value());
        b->Dist().SetAnnualFee(FFixedFee->value());
        b->Dist().SetFlexActROR(FFlexROR->value());
    }
    UpdateControls();
    if (OnDataChanged)
        OnDataChanged();
    if (aKind != aedcNone && OnAllocDataChanged)
        OnAllocDataChanged(aKind);
}

void TframeRetireIncomeAllocEditors::SelectionChanged()
{
    LoadBucket();
    UpdateControls();
    if (OnAllocDataChanged)
        OnAllocDataChanged(aedcAlloc);
    if (OnActiveAllocChanged)
        OnActiveAllocChanged();
    if (OnUpdateCalcs)
        OnUpdateCalcs();
}

void TframeRetireIncomeAllocEditors::NameEdited()
{
    if (FLoading > 0)
        return;
    QString name = FName->text().trimmed();
    TRetireAllocAct* b = Selected();
    if (!b || name.compare(b->Name(), Qt::CaseInsensitive) == 0)
        return;
    if (OnCheckActName)
        OnCheckActName(name);
    ++FLoading;
    FName->setText(name);
    FChooser->setItemText(FChooser->currentIndex(), name);
    --FLoading;
    DataChanged(aedcAlloc, false);
}

void TframeRetireIncomeAllocEditors::AddBucket()
{
    FAdd->setEnabled(false);
    FDelete->setEnabled(false);
    TRetireAllocAct& b = FAllocs.AddNew();
    QString name = b.Name();
    if (OnCheckActName) {
        OnCheckActName(name);
        if (name != b.Name())
            b.SetName(name);
    }
    ++FLoading;
    LoadData();
    --FLoading;
    SetActiveAllocID(b.ActID());
    BucketListChanged();
}

// Adding and deleting a bucket both reshape the strategy, so the window recalculates.
void TframeRetireIncomeAllocEditors::BucketListChanged()
{
    LoadBucket();
    UpdateControls();
    if (OnAllocDataChanged)
        OnAllocDataChanged(aedcAlloc);
    if (OnDataChanged)
        OnDataChanged();
}

void TframeRetireIncomeAllocEditors::DeleteBucket()
{
    FAdd->setEnabled(false);
    FDelete->setEnabled(false);
    const int at = FChooser->currentIndex();
    if (at >= 0 && at < FAllocs.Count())
        FAllocs.DeleteBucket(at);
    LoadData();
    ++FLoading;
    FChooser->setCurrentIndex(at > 0 ? at - 1 : (FChooser->count() > 0 ? 0 : -1));
    --FLoading;
    BucketListChanged();
}

void TframeRetireIncomeAllocEditors::UpdateControls()
{
    const bool mayEdit = MayEdit();
    const TIncomeAllocSetup& setup = FAllocs.Setup();
    FYears12->setEnabled(mayEdit);
    FYearsCalendar->setEnabled(mayEdit);
    FTaxTypeConfig->setEnabled(mayEdit);
    FAllowFixedActs->setEnabled(mayEdit);
    FFlexMethod->setEnabled(mayEdit);
    FConfigFlexROR->setEnabled(mayEdit && setup.FlexActRORMethod() == rafarmSameForAll);
    const bool endsBefore = FAllocs.Count() == 0 || FAllocs.Bucket(FAllocs.Count() - 1)->DistEndDate() < FRetireCalcs.RetireEndDate();
    FAdd->setEnabled(mayEdit && endsBefore);
    FChooser->setVisible(FChooser->count() > 1);
    FNameLabel->setVisible(FChooser->count() <= 1);
    FNameLabel->setText(FChooser->count() == 1 ? FChooser->itemText(0) : QStringLiteral("None"));
    FChooserCaption->setText(FChooser->count() <= 1 ? QStringLiteral("Allocation:") : QStringLiteral("Allocation"));
    const bool has = mayEdit && FChooser->count() > 0;
    FDelete->setEnabled(has);
    FName->setEnabled(has);
    FActive->setEnabled(has);
    TRetireAllocAct* b = Selected();
    const bool typeEnabled = has && FActive->isChecked();
    FTaxType->setEnabled(typeEnabled);
    const bool accum = typeEnabled && !(setup.FundingOccurs() == 2 && FChooser->currentIndex() == 0);
    FAccumGroup->setEnabled(accum);
    for (QWidget* w : std::initializer_list<QWidget*>{FDistYears, FUseFixed, FDistProduct, FFixedROR, FFixedFee, FFlexROR})
        w->setEnabled(typeEnabled);
    ShowRow(FName, FAllocs.UseCustomNames());
    ShowRow(FTaxType, setup.ActTaxTypeConfig() == racattMixed);
    // Funding time of the bucket.
    const TFundingOccursListType listType = setup.GetFundingListType();
    ShowRow(FFundingOccurs, listType != foltNone);
    if (typeEnabled && listType != foltNone) {
        ++FLoading;
        const QVariant keep = FFundingOccurs->currentData();
        FFundingOccurs->clear();
        const TDateTime start = b ? b->GetDistStartDate() : 0;
        if (listType == foltCustom1Retire) {
            FFundingOccurs->addItem(QStringLiteral("Today"), 0);
            FFundingOccurs->addItem(QStringLiteral("Retirement"), 1);
        } else {
            if (listType == foltCustom2Retire)
                FFundingOccurs->addItem(QStringLiteral("Today"), 0);
            if (!b || FRetireCalcs.Client().RetireDate() <= start)
                FFundingOccurs->addItem(QStringLiteral("Client's Retirement"), 1);
            if (!b || FRetireCalcs.Spouse().RetireDate() <= start)
                FFundingOccurs->addItem(QStringLiteral("Spouse's Retirement"), 2);
        }
        int at = FFundingOccurs->findData(b ? QVariant(static_cast<int>(b->Accum().FundingOccurs())) : keep);
        FFundingOccurs->setCurrentIndex(at >= 0 ? at : FFundingOccurs->count() - 1);
        --FLoading;
    }
    // Surrender fees: a bucket that is not active has none.
    const int method = b && FActive->isChecked() ? std::max(FFeeMethod->currentIndex(), 0) : 0;
    ShowRow(FFeeYears, method == 1 || method == 2);
    ShowRow(FFeeMaxDist, method == 1 || method == 2);
    ShowRow(FFeeText, method == 2);
    ShowRow(FFeeInitial, method == 1);
    ShowRow(FFeeDecrease, method == 1);
    if (!b) {
        FFeeError->setText(QStringLiteral("Unable to access allocation account."));
        ShowRow(FFeeError, true);
    } else if (b->Accum().SurrenderFee().GetHasError()) {
        FFeeError->setText(b->Accum().SurrenderFee().GetErrorMsg(false));
        ShowRow(FFeeError, true);
    } else {
        ShowRow(FFeeError, false);
    }
    // The bucket's tax type names the third fixed product.
    bool qualified = setup.ActTaxTypeConfig() == racattQualified;
    if (setup.ActTaxTypeConfig() == racattMixed)
        qualified = FTaxType->currentIndex() != 1;
    SetDistProductItems(qualified);
    const bool fixedAllowed = setup.DistAllowFixedAct();
    ShowRow(FUseFixed, fixedAllowed);
    ShowRow(FDistProduct, fixedAllowed && FUseFixed->isChecked());
    const bool fixedRates = fixedAllowed && FUseFixed->isChecked() && FDistProduct->currentIndex() != 2;
    ShowRow(FFixedROR, fixedRates);
    ShowRow(FFixedFee, fixedRates);
    ShowRow(FFlexROR, setup.FlexActRORMethod() == rafarmDiffs);
    // Buckets past life expectancy, counted against the retirement years as the
    // strategy lays them out: twelve-month periods or calendar years.
    TRetireSavingValues& values = FRetireCalcs.RetireValues();
    int years = values.AnnualValues().Count();
    if (!FYearsCalendar->isChecked()) {
        const TRetireValuesTimePeriods& months = values.MonthlyTable();
        TRetireValuesTimePeriods periods(rmtAnnualTotal, months.EngineActMgr(), months.SideFund(), months.ActMgr());
        values.CalcSummaryTables(1, &periods, nullptr, nullptr, nullptr);
        years = periods.Count();
    }
    const QString warning = years > 0 ? LifeExpectancyWarning(FAllocs.CountBucketsEndingAfter(years)) : QString();
    FWarning->setText(QStringLiteral("Warning: ") + warning);
    FWarning->setVisible(!warning.isEmpty());
    if (OnRequestResize)
        OnRequestResize();
}

void TframeRetireIncomeAllocEditors::UpdateCalcs(TAllocCalcState aState)
{
    if (aState != rcsFullCalc)
        return;
    TRetireAllocAct* b = Selected();
    if (!b || !b->Active() || b->DataError) {
        ClearCalcs();
        return;
    }
    FNote->setVisible(b->ResultsOutdated);
    auto set = [this](const char* aCaption, const QString& aText) {
        if (QLabel* v = Value(QLatin1String(aCaption)))
            v->setText(aText);
    };
    auto capital = [this](Currency aValue) { return aValue < Currency() ? QStringLiteral("N/A") : Money(aValue); };
    set("Accumulation Time", MonthsToYearsMonthsText(b->GetAccumMonths()));
    set("Total Shortfall", Money(b->GetTotalShortfall()));
    set("Average Monthly Shortfall", Money(b->GetAvgMonthlyShortfall()));
    set("Number of Months", QString::number(AllocPayingMonths(*b)));
    set("Date Range", AllocDistDateRange(*b, QStringLiteral("MMM yyyy"), QStringLiteral("%1\u2014%2")));
    set("Capital Needed Today", capital(b->GetFundsNeededToday()));
    set("Capital Needed at Retirement", capital(b->GetFundsNeededClientRetire()));
    set("Capital Needed at Client's Retirement", capital(b->GetFundsNeededClientRetire()));
    set("Capital Needed at Spouse's Retirement", capital(b->GetFundsNeededSpouseRetire()));
    set("Average Income Needed", Money(b->GetTotalAvgIncomeNeeded()));
    set("Funding Provided", Money(b->GetTotalDeposits()));
    set("Percent Funded", TrimmedPercent(b->GetPctOfNeedFunded(), 4));
    const int setup = FAllocs.Setup().FundingOccurs();
    const bool differ = FAllocs.Setup().RetireDatesDiffer();
    const int own = static_cast<int>(b->Accum().GetFundingOccurs());
    auto row = [this](const char* aCaption, bool aShow) {
        if (QLabel* v = Value(QLatin1String(aCaption)))
            ShowRow(v, aShow);
    };
    row("Capital Needed Today", setup == 1 || (setup == 3 && own == 0));
    row("Capital Needed at Retirement", (setup == 2 && !differ) || (setup == 3 && own == 1 && !FRetireCalcs.HasSpouse()));
    row("Capital Needed at Client's Retirement", own == 1 && ((setup == 2 && differ) || (setup == 3 && FRetireCalcs.HasSpouse())));
    row("Capital Needed at Spouse's Retirement", own == 2 && ((setup == 2 && differ) || (setup == 3 && FRetireCalcs.HasSpouse())));
    if (OnRequestResize)
        OnRequestResize();
}

void TframeRetireIncomeAllocEditors::ClearCalcs()
{
    FNote->hide();
    if (Value(QStringLiteral("Accumulation Time"))->text() == QLatin1String("-"))
        return;
    for (auto& [caption, label] : FValues)
        label->setText(QStringLiteral("-"));
}

void TframeRetireIncomeAllocEditors::ConfigChanged()
{
    const bool custom = FAllocs.UseCustomNames();
    if (custom != FUsingCustomNames) {
        for (int i = 0; i < FChooser->count() && i < FAllocs.Count(); ++i)
            FChooser->setItemText(i, FAllocs.Bucket(i)->Name());
        FUsingCustomNames = custom;
    }
    ApplyLayoutOption();
    UpdateControls();
}

// --- named strategies

namespace AllocEditorParts {

QStringList StrategyLines(TRetireAllocActs& aAllocs)
{
    TMemIniFile ini;
    aAllocs.SaveToINIFile(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines;
}

} // namespace AllocEditorParts

void TframeRetireIncomeAllocEditors::SaveStrategy()
{
    TBucketStrategyStore store(dmActs(), AgentID);
    if (FBucketStrategyID >= 0 && !store.Save(FBucketStrategyID, StrategyLines(FAllocs)) && OnAsk)
        OnAsk(QStringLiteral("Bucket Strategy"), QStringLiteral("Another adviser saved this strategy; save it under a new name instead."),
              QMessageBox::Ok);
}

void TframeRetireIncomeAllocEditors::SaveStrategyAs()
{
    if (!OnAskName || !OnAsk)
        return;
    TBucketStrategyStore store(dmActs(), AgentID);
    QString name = store.ProposedName(FBucketStrategyID);
    for (;;) {
        if (!OnAskName(QStringLiteral("Save Buckset Strategy"), QString(), name))
            return;
        name = TBucketStrategyStore::CutName(name);
        switch (store.CheckSaveAsName(name)) {
        case TBucketStrategyStore::ncTooShort:
            if (OnAsk(QStringLiteral("Incorrect Buckset Strategy Name"),
                      QStringLiteral("Buckset Strategy name must be at least 5 characters long."),
                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
            continue;
        case TBucketStrategyStore::ncExists: {
            const int answer = OnAsk(QStringLiteral("Bucket Strategy Already Exists"),
                                     QStringLiteral("The Bucket Strategy name \"%1\" already exists. Do you want to overwrite it?").arg(name),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Cancel)
                return;
            if (answer == QMessageBox::No)
                continue;
            const int id = store.IDByName(name);
            if (!store.Save(id, StrategyLines(FAllocs))) {
                OnAsk(QStringLiteral("Bucket Strategy Already Exists"),
                      QStringLiteral("Another adviser saved \"%1\"; please enter a different name.").arg(name), QMessageBox::Ok);
                continue;
            }
            FBucketStrategyID = id;
            return;
        }
        case TBucketStrategyStore::ncOk:
            FBucketStrategyID = store.SaveAsNew(name, StrategyLines(FAllocs));
            return;
        }
    }
}

void TframeRetireIncomeAllocEditors::LoadStrategy(int aID)
{
    TBucketStrategyStore store(dmActs(), AgentID);
    TMemIniFile ini;
    ini.SetStrings(store.Load(aID));
    FBucketStrategyID = aID;
    FAllocs.LoadFromINIFile(ini);
    LoadData();
    if (OnAllocDataChanged)
        OnAllocDataChanged(aedcAlloc);
    if (OnDataChanged)
        OnDataChanged();
}

void TframeRetireIncomeAllocEditors::RenameStrategy()
{
    if (FBucketStrategyID < 0 || !OnAskName || !OnAsk)
        return;
    TBucketStrategyStore store(dmActs(), AgentID);
    const QString current = store.Name(FBucketStrategyID);
    QString name = current;
    for (;;) {
        if (!OnAskName(QStringLiteral("Rename Bucket Strategy"), QStringLiteral("Current Name: ") + current, name))
            return;
        if (store.RenameRefused(FBucketStrategyID, name) || !store.MayChange(FBucketStrategyID)) {
            if (OnAsk(QStringLiteral("Buckset Strategy Exists"),
                      QStringLiteral("Buckset Strategy name already in use. Please enter a different name."),
                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
            continue;
        }
        store.Rename(FBucketStrategyID, name);
        return;
    }
}

void TframeRetireIncomeAllocEditors::DeleteStrategies()
{
    TBucketStrategyStore store(dmActs(), AgentID);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Delete Bucket Strategy"));
    auto* l = new QVBoxLayout(&dialog);
    l->addWidget(new QLabel(QStringLiteral("Select the Bucket Strategy(ies) to Delete"), &dialog));
    auto* list = new QListWidget(&dialog);
    for (const TActListItem& item : store.List()) {
        auto* row = new QListWidgetItem(item.Name, list);
        row->setData(Qt::UserRole, item.ActID);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    l->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Okay"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setEnabled(false);
    l->addWidget(buttons);
    connect(list, &QListWidget::itemChanged, &dialog, [list, ok] {
        bool any = false;
        for (int i = 0; i < list->count(); ++i)
            any = any || list->item(i)->checkState() == Qt::Checked;
        ok->setEnabled(any);
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        QStringList names;
        std::vector<int> ids;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) {
                names << list->item(i)->text();
                ids.push_back(list->item(i)->data(Qt::UserRole).toInt());
            }
        const auto [text, title] = TBucketStrategyStore::DeleteQuestion(names);
        if (OnAsk && OnAsk(title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            store.Delete(ids);
        dialog.accept();
    });
    dialog.exec();
    if (FBucketStrategyID >= 0 && store.Name(FBucketStrategyID).isEmpty())
        FBucketStrategyID = -1;
}
