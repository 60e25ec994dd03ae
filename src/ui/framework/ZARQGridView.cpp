#include "ui/framework/ZARQGridView.h"

#include "ui/framework/GridExportDialog.h"
#include "ui/framework/GridGroupModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

TZARQGridView::TZARQGridView(QWidget* aParent) : QWidget(aParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFindPanel = new QWidget(this);
    auto* find = new QHBoxLayout(FFindPanel);
    find->setContentsMargins(0, 0, 0, 0);
    FFind = new QLineEdit(FFindPanel);
    FFind->setPlaceholderText(QStringLiteral("Find..."));
    FFind->setClearButtonEnabled(true);
    auto* next = new QPushButton(QStringLiteral("Find &Next"), FFindPanel);
    find->addWidget(new QLabel(QStringLiteral("Find:"), FFindPanel));
    find->addWidget(FFind, 1);
    find->addWidget(next);
    FFindPanel->setVisible(false);
    layout->addWidget(FFindPanel);
    FProxy = new QSortFilterProxyModel(this);
    FProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    FProxy->setFilterKeyColumn(-1);
    // The group model is between the rows and the view only while something
    // is grouped: it rebuilds its tree on every change of the rows.
    FGroups = new TGridGroupModel(this);
    FView = new QTreeView(this);
    FView->setModel(FProxy);
    FView->setSortingEnabled(true);
    FView->sortByColumn(-1, Qt::AscendingOrder);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setAlternatingRowColors(true);
    FView->setRootIsDecorated(false);
    FView->setUniformRowHeights(true);
    FView->setAllColumnsShowFocus(true);
    FView->header()->setStretchLastSection(true);
    layout->addWidget(FView, 1);
    connect(next, &QPushButton::clicked, this, [this] { FindNext(FFind->text()); });
    connect(FFind, &QLineEdit::returnPressed, this, [this] { FindNext(FFind->text()); });
    connect(FGroups, &QAbstractItemModel::modelReset, this, &TZARQGridView::AfterGroupsReset);
    connect(FView, &QTreeView::collapsed, this, [this](const QModelIndex& aIndex) {
        if (!FRestoring)
            FCollapsed.insert(aIndex.data(TGridGroupModel::GroupKeyRole).toString());
    });
    connect(FView, &QTreeView::expanded, this, [this](const QModelIndex& aIndex) {
        if (!FRestoring)
            FCollapsed.remove(aIndex.data(TGridGroupModel::GroupKeyRole).toString());
    });
}

TZARQGridView::~TZARQGridView()
{
    // The children go in creation order; the groups must not call back into a half-gone view.
    disconnect(FGroups, nullptr, this, nullptr);
    disconnect(FView, nullptr, this, nullptr);
    FGroups->SetSourceModel(nullptr);
}

void TZARQGridView::SetModel(QAbstractItemModel* aModel)
{
    FProxy->setSourceModel(aModel);
    SetGroupColumns({});
}

void TZARQGridView::SetFilterText(const QString& aText)
{
    FProxy->setFilterFixedString(aText);
}

void TZARQGridView::SetGroupColumns(const QList<int>& aColumns)
{
    FCollapsed.clear();
    if (aColumns.isEmpty()) {
        FGroups->SetSourceModel(nullptr);
        FGroups->SetGroupColumns({});
        if (FView->model() != FProxy) {
            FView->setModel(FProxy);
            FView->setRootIsDecorated(false);
        }
        for (int c : std::as_const(FHiddenByGroups))
            FView->setColumnHidden(c, false);
        FHiddenByGroups.clear();
        return;
    }
    if (FGroups->SourceModel() != FProxy)
        FGroups->SetSourceModel(FProxy);
    FGroups->SetGroupColumns(aColumns);
    if (FView->model() != FGroups) {
        FView->setModel(FGroups);
        AfterGroupsReset();
    }
}

void TZARQGridView::GroupByColumn(int aColumn)
{
    QList<int> columns = FGroups->GroupColumns();
    if (!columns.contains(aColumn))
        columns << aColumn;
    SetGroupColumns(columns);
}

QList<int> TZARQGridView::GroupColumns() const
{
    return FGroups->GroupColumns();
}

void TZARQGridView::SetSumColumns(const QList<int>& aColumns)
{
    FGroups->SetSumColumns(aColumns);
}

void TZARQGridView::AfterGroupsReset()
{
    if (FView->model() != FGroups)
        return;
    // Only the columns grouping hides are touched: the owner's own hidden columns stay hidden.
    const QList<int> grouped = FGroups->GroupColumns();
    for (int c : std::as_const(FHiddenByGroups))
        if (!grouped.contains(c))
            FView->setColumnHidden(c, false);
    for (int c : grouped)
        FView->setColumnHidden(c, true);
    FHiddenByGroups = grouped;
    FView->setRootIsDecorated(!grouped.isEmpty());
    if (grouped.isEmpty())
        return;
    // The caption and the branch marks go in the first column shown.
    int first = -1;
    for (int v = 0; v < FView->header()->count() && first < 0; ++v) {
        const int logical = FView->header()->logicalIndex(v);
        if (!FView->isColumnHidden(logical))
            first = logical;
    }
    if (first >= 0 && first != FGroups->CaptionColumn()) {
        FGroups->SetCaptionColumn(first); // resets again, and comes back here
        return;
    }
    FView->setTreePosition(std::max(first, 0));
    FRestoring = true;
    // Group rows show their caption across the row unless they carry sums.
    const bool span = FGroups->SumColumns().isEmpty();
    std::function<void(const QModelIndex&)> restore = [&](const QModelIndex& aParent) {
        for (int r = 0; r < FGroups->rowCount(aParent); ++r) {
            const QModelIndex row = FGroups->index(r, 0, aParent);
            if (!FGroups->IsGroupRow(row))
                continue;
            FView->setFirstColumnSpanned(r, aParent, span);
            FView->setExpanded(row, !FCollapsed.contains(row.data(TGridGroupModel::GroupKeyRole).toString()));
            restore(row);
        }
    };
    restore(QModelIndex());
    FRestoring = false;
    // Beside sums a caption has only its own column, which then fits it.
    if (!span && first >= 0)
        FView->resizeColumnToContents(first);
}

void TZARQGridView::ExpandAll()
{
    FCollapsed.clear();
    FView->expandAll();
}

void TZARQGridView::CollapseAll()
{
    FView->collapseAll();
}

bool TZARQGridView::FindNext(const QString& aText)
{
    if (aText.isEmpty())
        return false;
    // Every data row in the order shown, so the search runs through closed groups too.
    const QAbstractItemModel& shown = ShownModel();
    const bool grouped = &shown == FGroups;
    QList<QModelIndex> rows;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& aParent) {
        for (int r = 0; r < shown.rowCount(aParent); ++r) {
            const QModelIndex row = shown.index(r, 0, aParent);
            if (grouped && FGroups->IsGroupRow(row))
                collect(row);
            else
                rows << row;
        }
    };
    collect(QModelIndex());
    if (rows.isEmpty())
        return false;
    const QModelIndex current = FView->currentIndex().siblingAtColumn(0);
    const int start = current.isValid() ? static_cast<int>(rows.indexOf(current)) + 1 : 0;
    for (int n = 0; n < rows.size(); ++n) {
        const QModelIndex row = rows[(start + n) % rows.size()];
        for (int c = 0; c < shown.columnCount(); ++c)
            if (row.siblingAtColumn(c).data().toString().contains(aText, Qt::CaseInsensitive)) {
                for (QModelIndex p = row.parent(); p.isValid(); p = p.parent())
                    FView->expand(p);
                FView->setCurrentIndex(row);
                FView->scrollTo(row);
                return true;
            }
    }
    return false;
}

void TZARQGridView::SetFindPanelVisible(bool aValue)
{
    FFindPanel->setVisible(aValue);
}

const QAbstractItemModel& TZARQGridView::ShownModel() const
{
    return *FView->model();
}

void TZARQGridView::ExportToFile(const QString& aFileName, const QString& aTitle) const
{
    const QAbstractItemModel& shown = ShownModel();
    QList<int> columns;
    for (int c = 0; c < shown.columnCount(); ++c)
        if (!FView->isColumnHidden(c))
            columns << c;
    ExportGridModel(shown, aFileName, GridExportFormatOf(aFileName), aTitle, columns);
}

QString TZARQGridView::ExportGridToFile(const QString& aTitle)
{
    QString fileName;
    ::ExportGridToFile(aTitle, *this, {}, fileName);
    return fileName;
}
