#include "gap/projection/RetireActDistPriority.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"

#include <QButtonGroup>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int RADRowRole = Qt::UserRole + 1;

QString RADBracketText(double aRate)
{
    return FormatFloat(QStringLiteral("0.####"), aRate) + QLatin1Char('%');
}

// Drops a row on a row of its own group only; the frame stores the order.
class TActDistTree : public QTreeWidget
{
public:
    explicit TActDistTree(TframeActDistPriorityEditor& aFrame) : FFrame(aFrame)
    {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setRootIsDecorated(true);
    }

protected:
    int RowOf(const QTreeWidgetItem* aItem) const
    {
        return aItem ? aItem->data(0, RADRowRole).toInt() : -1;
    }
    bool Accepts(QDropEvent* aEvent, int& aDragged, int& aTarget) const
    {
        aDragged = RowOf(currentItem());
        aTarget = RowOf(itemAt(aEvent->position().toPoint()));
        if (aDragged < 0 || aTarget < 0)
            return false;
        const auto& rows = FFrame.Rows();
        return rows[static_cast<std::size_t>(aDragged)].GroupID == rows[static_cast<std::size_t>(aTarget)].GroupID;
    }
    void dragMoveEvent(QDragMoveEvent* aEvent) override
    {
        int dragged = -1;
        int target = -1;
        if (Accepts(aEvent, dragged, target))
            aEvent->acceptProposedAction();
        else
            aEvent->ignore();
    }
    void dropEvent(QDropEvent* aEvent) override
    {
        int dragged = -1;
        int target = -1;
        aEvent->setDropAction(Qt::IgnoreAction);
        aEvent->accept();
        if (Accepts(aEvent, dragged, target))
            FFrame.DropRow(dragged, target);
    }

private:
    TframeActDistPriorityEditor& FFrame;
};

} // namespace

TframeActDistPriorityEditor::TframeActDistPriorityEditor(QWidget* aOwner, TRetireCalcs& aRetireCalcs, bool aAdvanced)
    : QWidget(aOwner), FRetireCalcs(aRetireCalcs), FDistMgr(aRetireCalcs.RetireValues().DistMgr()), FAdvanced(aAdvanced)
{
    setObjectName(QStringLiteral("TframeActDistPriorityEditor"));
    auto* layout = new QVBoxLayout(this);
    FGrid = new TActDistTree(*this);
    FGrid->setObjectName(QStringLiteral("grdAccounts"));
    layout->addWidget(FGrid, 1);

    FlgOrderChanges = new QWidget;
    auto* ol = new QVBoxLayout(FlgOrderChanges);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(new QLabel(QStringLiteral("Apply Order Change To...")));
    FYearGroup = new QButtonGroup(this);
    FYearGroup->setExclusive(true);
    auto* all = new QRadioButton(QStringLiteral("First Year of Retirement"));
    all->setObjectName(QStringLiteral("lrbChangeAllYears"));
    auto* selected = new QRadioButton(QStringLiteral("Selected Year and Forward "));
    selected->setObjectName(QStringLiteral("lrbChangeSelectedYear"));
    FYearGroup->addButton(all, 0);
    FYearGroup->addButton(selected, 1);
    ol->addWidget(all);
    ol->addWidget(selected);
    layout->addWidget(FlgOrderChanges);
    FlliChangesStart = new QLabel(QStringLiteral("Changes Apply at Retirement"));
    FlliChangesStart->setObjectName(QStringLiteral("lliChangesStart"));
    layout->addWidget(FlliChangesStart);

    FFooter = new QWidget;
    auto* fl = new QHBoxLayout(FFooter);
    fl->setContentsMargins(0, 0, 0, 0);
    FbtnClearActive = new QPushButton(QStringLiteral("Clear Active Customization"));
    FbtnClearAll = new QPushButton(QStringLiteral("Clear All Customization"));
    FbtnClear = new QPushButton(QStringLiteral("Clear Customization"));
    for (QPushButton* b : {FbtnClearActive, FbtnClearAll, FbtnClear})
        fl->addWidget(b);
    layout->addWidget(FFooter);
    auto confirm = [this] {
        return QMessageBox::question(this, QStringLiteral("Delete Custom Distribution Priority"),
                                     QStringLiteral("Do you wish to delete custom distribution priorities?")) ==
               QMessageBox::Yes;
    };
    connect(FbtnClearActive, &QPushButton::clicked, this, [this] { ClearActive(); });
    connect(FbtnClearAll, &QPushButton::clicked, this, [this, confirm] { ClearAll(confirm); });
    connect(FbtnClear, &QPushButton::clicked, this, [this, confirm] { ClearAll(confirm); });
    connect(FGrid, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        if (aColumn != 1 || FMode != 1 || FGrid->signalsBlocked())
            return;
        const int row = aItem->data(0, RADRowRole).toInt();
        if (row >= 0)
            SetAllow(row, aItem->checkState(1) == Qt::Checked);
    });
}

TframeActDistPriorityEditor::~TframeActDistPriorityEditor() = default;

void TframeActDistPriorityEditor::SetDisplayYear(int aValue)
{
    if (aValue == FDisplayYear)
        return;
    FDisplayYear = aValue;
    UpdateDisplay();
}

void TframeActDistPriorityEditor::SetAllowPostRetireChanges(bool aValue)
{
    if (aValue == FAllowPostRetireChanges)
        return;
    FAllowPostRetireChanges = aValue;
    UpdateDisplay();
}

int TframeActDistPriorityEditor::EffectiveDisplayYear() const
{
    return FDisplayYear == FRetireYear ? 0 : FDisplayYear;
}

int TframeActDistPriorityEditor::ChangeYear() const
{
    return FYearGroup->checkedId() == 0 ? 0 : EffectiveDisplayYear();
}

void TframeActDistPriorityEditor::SortRows()
{
    std::stable_sort(FRows.begin(), FRows.end(), [](const TActDistPriorityRow& l, const TActDistPriorityRow& r) {
        return l.GroupID != r.GroupID ? l.GroupID < r.GroupID : l.SortIdx < r.SortIdx;
    });
}

void TframeActDistPriorityEditor::UpdateDisplay()
{
    FRows.clear();
    FRates.clear();
    FMode = FRetireCalcs.GetTaxWiseMode();
    TRetireAccounts acts;
    FRetireCalcs.RetireValues().GetAccounts(acts, [](TRetireAccount* a) { return a->AllowReRequest(); });
    const int year = EffectiveDisplayYear();
    if (FMode == 0) {
        if (FAdvanced)
            FDistMgr.TaxNeutral().SortRetireActs(year, acts);
        else
            FDistMgr.TaxNeutral().SortRetireActs(acts);
        int i = 0;
        for (const TRetireAccount* a : acts) {
            TActDistPriorityRow r;
            r.SortIdx = i++;
            r.ActName = a->Name();
            r.ActInternalName = a->InternalName();
            FRows.push_back(r);
        }
    } else if (FMode == 1) {
        int sort = 0;
        for (int threshold = 1; threshold <= 2; ++threshold) {
            const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(threshold);
            const TTaxWiseDistPriorities order = FDistMgr.TaxWise().ActType().GetSortOrderForYearMethod(year, method);
            const TTaxWiseDistPriorities allowed = FDistMgr.TaxWise().ActType().GetAllowDistForYearMethod(year, method);
            for (int k = 0; k < order.Count(); ++k) {
                TActDistPriorityRow r;
                r.SortIdx = sort++;
                r.GroupID = threshold;
                r.GroupText = threshold == 1 ? QStringLiteral("Below Threshold") : QStringLiteral("Above Threshold");
                r.PriorityID = order[k];
                r.PriorityDescrip = RetireTaxWiseDistPriorityText[order[k]];
                r.Allow = allowed.IndexOf(order[k]) >= 0;
                FRows.push_back(r);
            }
        }
    } else {
        FRates = FRetireCalcs.RetireValues().AnnualTaxationItems().TaxRates();
        const int count = static_cast<int>(FRates.size());
        for (int j = 0; j < count; ++j) {
            TRetireAccounts sorted;
            for (TRetireAccount* a : acts)
                sorted.Add(a);
            FDistMgr.TaxWise().ActBracket().SortRetireActs(year, sorted, FRates[static_cast<std::size_t>(j)]);
            int i = 0;
            for (const TRetireAccount* a : sorted) {
                TActDistPriorityRow r;
                r.SortIdx = i++;
                r.GroupID = j;
                r.TaxBracket = FRates[static_cast<std::size_t>(j)];
                r.GroupText = RADBracketText(r.TaxBracket);
                r.ActName = a->Name();
                r.ActInternalName = a->InternalName();
                if (FAdvanced) {
                    const int n = static_cast<int>(a->TaxDistValue());
                    bool applies = true;
                    switch (a->TaxDistModel()) {
                    case rtdmHighest: applies = j == count - 1; break;
                    case rtdmHighestCount: applies = j >= count - n; break;
                    // The lowest brackets, counted from the first.
                    case rdtmLowestCount: applies = j < n; break;
                    case rtdmTiersAtAbove: applies = r.TaxBracket >= a->TaxDistValue(); break;
                    case rtdmTiersAtBelow: applies = r.TaxBracket <= a->TaxDistValue(); break;
                    case rtdmAllTiers: break;
                    }
                    r.Greyed = !applies;
                }
                FRows.push_back(r);
            }
        }
    }
    SortRows();
    FillGrid();
    UpdateFooter();
}

void TframeActDistPriorityEditor::FillGrid()
{
    const QSignalBlocker block(FGrid);
    FGrid->clear();
    const bool typeMode = FMode == 1;
    FGrid->setColumnCount(typeMode ? 2 : 1);
    FGrid->setHeaderLabels(typeMode ? QStringList{QStringLiteral("Account Type"), QStringLiteral("Allow")}
                                    : QStringList{QStringLiteral("Name")});
    FGrid->setRootIsDecorated(FMode != 0);
    QTreeWidgetItem* group = nullptr;
    int groupID = -1;
    const QColor greyed = palette().color(QPalette::Disabled, QPalette::Text);
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const TActDistPriorityRow& r = FRows[i];
        QTreeWidgetItem* item = nullptr;
        if (FMode == 0) {
            item = new QTreeWidgetItem(FGrid);
        } else {
            if (!group || r.GroupID != groupID) {
                group = new QTreeWidgetItem(FGrid, {r.GroupText});
                group->setFlags(Qt::ItemIsEnabled);
                group->setData(0, RADRowRole, -1);
                groupID = r.GroupID;
            }
            item = new QTreeWidgetItem(group);
        }
        item->setData(0, RADRowRole, static_cast<int>(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                       (typeMode ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
        item->setText(0, typeMode ? r.PriorityDescrip : r.ActName);
        if (typeMode)
            item->setCheckState(1, r.Allow ? Qt::Checked : Qt::Unchecked);
        if (r.Greyed)
            item->setForeground(0, greyed);
    }
    FGrid->expandAll();
}

void TframeActDistPriorityEditor::UpdateFooter()
{
    FlgOrderChanges->setVisible(FAdvanced && FAllowPostRetireChanges);
    FlliChangesStart->setVisible(FlgOrderChanges->isVisibleTo(this));
    FlliChangesStart->setText(FDisplayYear > FRetireYear ? QStringLiteral("Priority Starting %1.").arg(FDisplayYear)
                                                         : QStringLiteral("Priority at Retirement"));
    const auto mode = static_cast<TRetireActDistMode>(FMode);
    const bool custom = FDistMgr.GetHasCustomOrdering(mode);
    FFooter->setVisible(custom);
    FbtnClearActive->setVisible(FAdvanced);
    FbtnClearAll->setVisible(FAdvanced);
    FbtnClear->setVisible(!FAdvanced);
    FbtnClearActive->setEnabled(FDistMgr.GetHasCustomizationForYear(mode, ChangeYear()));
}

int TframeActDistPriorityEditor::GetRequiredWidth() const
{
    return std::max(sizeHint().width(), 240);
}

void TframeActDistPriorityEditor::RotateSortIndexes(std::vector<TActDistPriorityRow>& aRows, int aDragged, int aTarget)
{
    if (aDragged == aTarget)
        return;
    const int targetIdx = aRows[static_cast<std::size_t>(aTarget)].SortIdx;
    if (aTarget > aDragged) {
        for (int i = aTarget; i > aDragged; --i)
            aRows[static_cast<std::size_t>(i)].SortIdx = aRows[static_cast<std::size_t>(i - 1)].SortIdx;
    } else {
        for (int i = aTarget; i < aDragged; ++i)
            aRows[static_cast<std::size_t>(i)].SortIdx = aRows[static_cast<std::size_t>(i + 1)].SortIdx;
    }
    aRows[static_cast<std::size_t>(aDragged)].SortIdx = targetIdx;
}

bool TframeActDistPriorityEditor::DropRow(int aDragged, int aTarget)
{
    const int n = static_cast<int>(FRows.size());
    if (aDragged < 0 || aTarget < 0 || aDragged >= n || aTarget >= n || aDragged == aTarget)
        return false;
    const int group = FRows[static_cast<std::size_t>(aDragged)].GroupID;
    if (FRows[static_cast<std::size_t>(aTarget)].GroupID != group)
        return false;
    RotateSortIndexes(FRows, aDragged, aTarget);
    SortRows();
    StoreGroup(group);
    FillGrid();
    UpdateFooter();
    if (OnOrderChanged)
        OnOrderChanged(this);
    return true;
}

void TframeActDistPriorityEditor::StoreGroup(int aGroupID)
{
    const int year = ChangeYear();
    if (FMode == 1) {
        TTaxWiseDistPriorities kinds;
        for (const TActDistPriorityRow& r : FRows)
            if (r.GroupID == aGroupID)
                kinds.Add(static_cast<TRetireTaxWiseDistPriority>(r.PriorityID));
        FDistMgr.TaxWise().ActType().SetOrder(year, static_cast<TTaxWiseDistPrioirtyMethod>(aGroupID), kinds);
        return;
    }
    QStringList names;
    double rate = 0;
    for (const TActDistPriorityRow& r : FRows)
        if (r.GroupID == aGroupID) {
            names << r.ActInternalName;
            rate = r.TaxBracket;
        }
    if (FMode == 0)
        FDistMgr.TaxNeutral().SetOrder(year, names);
    else
        FDistMgr.TaxWise().ActBracket().SetOrder(year, names, rate);
}

void TframeActDistPriorityEditor::SetAllow(int aRow, bool aAllow)
{
    if (FMode != 1 || aRow < 0 || aRow >= static_cast<int>(FRows.size()))
        return;
    TActDistPriorityRow& r = FRows[static_cast<std::size_t>(aRow)];
    r.Allow = aAllow;
    if (FDistMgr.TaxWise().ActType().SetAllowDistForYearMethod(ChangeYear(), static_cast<TTaxWiseDistPrioirtyMethod>(r.GroupID),
                                                               aAllow, static_cast<TRetireTaxWiseDistPriority>(r.PriorityID))) {
        UpdateFooter();
        if (OnOrderChanged)
            QMetaObject::invokeMethod(this, [this] { if (OnOrderChanged) OnOrderChanged(this); }, Qt::QueuedConnection);
    }
}

void TframeActDistPriorityEditor::ClearActive()
{
    const auto mode = static_cast<TRetireActDistMode>(FMode);
    if (!FDistMgr.GetHasCustomizationForYear(mode, ChangeYear()))
        return;
    FDistMgr.ClearCustomOrderingForYear(mode, ChangeYear());
    UpdateFooter();
    if (OnOrderChanged)
        OnOrderChanged(this);
}

void TframeActDistPriorityEditor::ClearAll(const std::function<bool()>& aConfirm)
{
    if (!aConfirm())
        return;
    const auto mode = static_cast<TRetireActDistMode>(FMode);
    if (!FDistMgr.GetHasCustomOrdering(mode))
        return;
    FDistMgr.ClearCustomOrdering(mode);
    UpdateFooter();
    if (OnOrderChanged)
        OnOrderChanged(this);
}
