#include "ui/framework/ZARQPropertyGrid.h"

#include <QHeaderView>

TZARQPropertyGrid::TZARQPropertyGrid(QWidget* aParent) : QTreeWidget(aParent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
}

QTreeWidgetItem* TZARQPropertyGrid::Category(const QString& aCaption)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == aCaption && topLevelItem(i)->childCount() >= 0 && !itemWidget(topLevelItem(i), 1))
            return topLevelItem(i);
    auto* item = new QTreeWidgetItem(this, {aCaption});
    item->setFirstColumnSpanned(true);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    item->setExpanded(true);
    return item;
}

QTreeWidgetItem* TZARQPropertyGrid::AddRow(const QString& aCategory, const QString& aCaption, QWidget* aEditor)
{
    QTreeWidgetItem* row = aCategory.isEmpty() ? new QTreeWidgetItem(this, {aCaption})
                                               : new QTreeWidgetItem(Category(aCategory), {aCaption});
    setItemWidget(row, 1, aEditor);
    return row;
}

QWidget* TZARQPropertyGrid::Editor(const QString& aCategory, const QString& aCaption) const
{
    for (QTreeWidgetItemIterator it(const_cast<TZARQPropertyGrid*>(this)); *it; ++it) {
        const QTreeWidgetItem* parent = (*it)->parent();
        if ((*it)->text(0) == aCaption && (parent ? parent->text(0) : QString()) == aCategory)
            return itemWidget(*it, 1);
    }
    return nullptr;
}
