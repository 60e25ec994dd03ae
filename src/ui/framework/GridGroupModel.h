#pragma once

// The rows of a grid gathered under group rows: one level per grouped column,
// the groups in ascending order of their value, the rows of a group in the
// order of the source. A group row shows "Column: value (count)" in its
// caption column and, in every summed column, the sum of its rows. Without grouped
// columns the model is the source, row for row. Leaf cells read and write
// through to the source, so check columns keep working while grouped.

#include "ui/framework/GridExport.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class TGridGroupModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // How a group row writes the sum of a column.
    using TSumFormatter = std::function<QString(int aColumn, double aSum)>;
    // Marks the rows that are group rows (data of column 0).
    static constexpr int GroupRowRole = Qt::UserRole + 900;
    // A group row's values from the outer level down: the same group keeps
    // the same key when the rows change.
    static constexpr int GroupKeyRole = Qt::UserRole + 901;

    explicit TGridGroupModel(QObject* aParent = nullptr);
    ~TGridGroupModel() override;

    void SetSourceModel(QAbstractItemModel* aModel);
    QAbstractItemModel* SourceModel() const { return FSource; }
    // Source columns, outer level first; empty: no groups.
    void SetGroupColumns(const QList<int>& aColumns);
    const QList<int>& GroupColumns() const { return FGroupColumns; }
    void SetSumColumns(const QList<int>& aColumns);
    const QList<int>& SumColumns() const { return FSumColumns; }
    void SetSumFormatter(TSumFormatter aFormatter);
    // The column whose cell shows a group row's caption (the first one shown).
    void SetCaptionColumn(int aColumn);
    int CaptionColumn() const { return FCaptionColumn; }

    bool IsGroupRow(const QModelIndex& aIndex) const;
    // The source row of a leaf; -1 for a group row.
    int SourceRow(const QModelIndex& aIndex) const;
    // The number of source rows under a group row (1 for a leaf).
    int RowCountUnder(const QModelIndex& aIndex) const;

    QModelIndex index(int aRow, int aColumn, const QModelIndex& aParent = {}) const override;
    QModelIndex parent(const QModelIndex& aChild) const override;
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    // Sorting is the source's (rows inside their groups follow it).
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    struct TNode;
    void Rebuild();
    void OnSourceDataChanged(const QModelIndex& aTopLeft, const QModelIndex& aBottomRight, const QList<int>& aRoles);
    TNode* NodeOf(const QModelIndex& aIndex) const;
    QModelIndex IndexOfNode(const TNode* aNode, int aColumn) const;
    double SumOf(const TNode& aNode, int aColumn) const;

    QPointer<QAbstractItemModel> FSource;
    QList<int> FGroupColumns;
    QList<int> FSumColumns;
    TSumFormatter FSumFormatter;
    int FCaptionColumn = 0;
    std::unique_ptr<TNode> FRoot;
    std::vector<TNode*> FLeafOfSourceRow;
    QList<QMetaObject::Connection> FConnections;
};
