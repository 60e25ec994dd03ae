#include "ui/framework/GridGroupModel.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

struct TGridGroupModel::TNode
{
    TNode* Parent = nullptr;
    int Row = 0;
    int SourceRow = -1;
    int Column = -1;
    QString KeyText;
    QVariant SortKey;
    int Count = 0;
    std::vector<std::unique_ptr<TNode>> Children;
};

namespace {
bool GridGroupIsNumber(const QVariant& aValue)
{
    switch (aValue.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool GridGroupLess(const QVariant& a, const QVariant& b)
{
    if (GridGroupIsNumber(a) && GridGroupIsNumber(b))
        return a.toDouble() < b.toDouble();
    if (a.metaType().id() == QMetaType::QDate && b.metaType().id() == QMetaType::QDate)
        return a.toDate() < b.toDate();
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    const QString x = a.toString();
    const QString y = b.toString();
    const int c = QString::localeAwareCompare(x.toLower(), y.toLower());
    return c != 0 ? c < 0 : x < y;
}

QString GridGroupDefaultSum(int, double aSum)
{
    if (std::nearbyint(aSum) == aSum && std::fabs(aSum) < 1e15)
        return QLocale().toString(static_cast<qlonglong>(aSum));
    return QLocale().toString(aSum, 'f', 2);
}
} // namespace

TGridGroupModel::TGridGroupModel(QObject* aParent)
    : QAbstractItemModel(aParent), FSumFormatter(GridGroupDefaultSum), FRoot(std::make_unique<TNode>())
{
}

TGridGroupModel::~TGridGroupModel() = default;

void TGridGroupModel::SetSourceModel(QAbstractItemModel* aModel)
{
    for (const auto& c : FConnections)
        disconnect(c);
    FConnections.clear();
    FSource = aModel;
    if (aModel) {
        auto rebuild = [this] { Rebuild(); };
        FConnections << connect(aModel, &QAbstractItemModel::modelReset, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::layoutChanged, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::rowsInserted, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::rowsRemoved, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::rowsMoved, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::columnsInserted, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::columnsRemoved, this, rebuild)
                     << connect(aModel, &QAbstractItemModel::headerDataChanged, this, &TGridGroupModel::headerDataChanged)
                     << connect(aModel, &QAbstractItemModel::dataChanged, this, &TGridGroupModel::OnSourceDataChanged)
                     << connect(aModel, &QObject::destroyed, this, rebuild);
    }
    Rebuild();
}

void TGridGroupModel::SetGroupColumns(const QList<int>& aColumns)
{
    FGroupColumns = aColumns;
    Rebuild();
}

void TGridGroupModel::SetSumColumns(const QList<int>& aColumns)
{
    FSumColumns = aColumns;
    Rebuild();
}

void TGridGroupModel::SetSumFormatter(TSumFormatter aFormatter)
{
    FSumFormatter = aFormatter ? std::move(aFormatter) : TSumFormatter(GridGroupDefaultSum);
    Rebuild();
}

void TGridGroupModel::SetCaptionColumn(int aColumn)
{
    if (aColumn == FCaptionColumn)
        return;
    FCaptionColumn = aColumn;
    Rebuild();
}

void TGridGroupModel::Rebuild()
{
    beginResetModel();
    FRoot = std::make_unique<TNode>();
    FLeafOfSourceRow.clear();
    QAbstractItemModel* source = FSource.data();
    const int rows = source ? source->rowCount() : 0;
    const int columns = source ? source->columnCount() : 0;
    QList<int> levels;
    for (int c : FGroupColumns)
        if (c >= 0 && c < columns && !levels.contains(c))
            levels << c;
    FLeafOfSourceRow.resize(static_cast<size_t>(rows), nullptr);
    // One pass per row: find or make its group on every level, then hang the leaf there.
    std::vector<QHash<QString, TNode*>> groupsOf;
    QHash<TNode*, QHash<QString, TNode*>> childGroups;
    for (int r = 0; r < rows; ++r) {
        TNode* parent = FRoot.get();
        for (int column : levels) {
            const QModelIndex cell = source->index(r, column);
            const QString text = source->data(cell, Qt::DisplayRole).toString();
            auto& known = childGroups[parent];
            TNode* group = known.value(text, nullptr);
            if (!group) {
                auto node = std::make_unique<TNode>();
                node->Parent = parent;
                node->Column = column;
                node->KeyText = text;
                node->SortKey = source->data(cell, Qt::EditRole);
                group = node.get();
                parent->Children.push_back(std::move(node));
                known.insert(text, group);
            }
            ++group->Count;
            parent = group;
        }
        auto leaf = std::make_unique<TNode>();
        leaf->Parent = parent;
        leaf->SourceRow = r;
        leaf->Count = 1;
        FLeafOfSourceRow[static_cast<size_t>(r)] = leaf.get();
        parent->Children.push_back(std::move(leaf));
    }
    std::function<void(TNode&)> order = [&](TNode& aNode) {
        if (!aNode.Children.empty() && aNode.Children.front()->SourceRow < 0)
            std::stable_sort(aNode.Children.begin(), aNode.Children.end(),
                [](const auto& a, const auto& b) { return GridGroupLess(a->SortKey, b->SortKey); });
        for (size_t i = 0; i < aNode.Children.size(); ++i) {
            aNode.Children[i]->Row = static_cast<int>(i);
            order(*aNode.Children[i]);
        }
    };
    order(*FRoot);
    endResetModel();
}

void TGridGroupModel::OnSourceDataChanged(const QModelIndex& aTopLeft, const QModelIndex& aBottomRight,
    const QList<int>& aRoles)
{
    for (int c : FGroupColumns)
        if (c >= aTopLeft.column() && c <= aBottomRight.column()) {
            Rebuild();
            return;
        }
    const int last = columnCount() - 1;
    for (int r = aTopLeft.row(); r <= aBottomRight.row(); ++r) {
        if (r < 0 || r >= static_cast<int>(FLeafOfSourceRow.size()))
            continue;
        const TNode* leaf = FLeafOfSourceRow[static_cast<size_t>(r)];
        emit dataChanged(IndexOfNode(leaf, aTopLeft.column()), IndexOfNode(leaf, aBottomRight.column()), aRoles);
        if (FSumColumns.isEmpty())
            continue;
        for (const TNode* n = leaf->Parent; n && n != FRoot.get(); n = n->Parent)
            emit dataChanged(IndexOfNode(n, 0), IndexOfNode(n, last));
    }
}

TGridGroupModel::TNode* TGridGroupModel::NodeOf(const QModelIndex& aIndex) const
{
    return aIndex.isValid() ? static_cast<TNode*>(aIndex.internalPointer()) : FRoot.get();
}

QModelIndex TGridGroupModel::IndexOfNode(const TNode* aNode, int aColumn) const
{
    if (!aNode || aNode == FRoot.get())
        return {};
    return createIndex(aNode->Row, aColumn, const_cast<TNode*>(aNode));
}

bool TGridGroupModel::IsGroupRow(const QModelIndex& aIndex) const
{
    return aIndex.isValid() && NodeOf(aIndex)->SourceRow < 0;
}

int TGridGroupModel::SourceRow(const QModelIndex& aIndex) const
{
    return aIndex.isValid() ? NodeOf(aIndex)->SourceRow : -1;
}

int TGridGroupModel::RowCountUnder(const QModelIndex& aIndex) const
{
    return aIndex.isValid() ? NodeOf(aIndex)->Count : 0;
}

QModelIndex TGridGroupModel::index(int aRow, int aColumn, const QModelIndex& aParent) const
{
    const TNode* parent = NodeOf(aParent);
    if (aRow < 0 || aColumn < 0 || aColumn >= columnCount() || aRow >= static_cast<int>(parent->Children.size()))
        return {};
    return createIndex(aRow, aColumn, parent->Children[static_cast<size_t>(aRow)].get());
}

QModelIndex TGridGroupModel::parent(const QModelIndex& aChild) const
{
    if (!aChild.isValid())
        return {};
    return IndexOfNode(NodeOf(aChild)->Parent, 0);
}

int TGridGroupModel::rowCount(const QModelIndex& aParent) const
{
    if (aParent.isValid() && aParent.column() != 0)
        return 0;
    return static_cast<int>(NodeOf(aParent)->Children.size());
}

int TGridGroupModel::columnCount(const QModelIndex&) const
{
    return FSource ? FSource->columnCount() : 0;
}

double TGridGroupModel::SumOf(const TNode& aNode, int aColumn) const
{
    if (aNode.SourceRow >= 0) {
        const QVariant v = FSource->data(FSource->index(aNode.SourceRow, aColumn), Qt::EditRole);
        return GridGroupIsNumber(v) ? v.toDouble() : 0.0;
    }
    double sum = 0;
    for (const auto& child : aNode.Children)
        sum += SumOf(*child, aColumn);
    return sum;
}

QVariant TGridGroupModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || !FSource)
        return {};
    const TNode* node = NodeOf(aIndex);
    if (node->SourceRow >= 0)
        return FSource->data(FSource->index(node->SourceRow, aIndex.column()), aRole);
    const int column = aIndex.column();
    if (aRole == GroupRowRole)
        return true;
    if (aRole == GroupKeyRole) {
        QStringList keys;
        for (const TNode* n = node; n && n != FRoot.get(); n = n->Parent)
            keys.prepend(QString::number(n->Column) + QLatin1Char('=') + n->KeyText);
        return keys.join(QChar(0x1F));
    }
    if (aRole == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (aRole == GridCaptionRole || (column == FCaptionColumn && aRole == Qt::DisplayRole)) {
        const QString header = FSource->headerData(node->Column, Qt::Horizontal).toString();
        return QStringLiteral("%1: %2 (%3)").arg(header, node->KeyText).arg(node->Count);
    }
    if (FSumColumns.contains(column)) {
        if (aRole == Qt::EditRole)
            return SumOf(*node, column);
        if (aRole == Qt::DisplayRole)
            return FSumFormatter(column, SumOf(*node, column));
        if (aRole == Qt::TextAlignmentRole)
            return FSource->data(FSource->index(0, column), aRole);
    }
    return {};
}

bool TGridGroupModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!aIndex.isValid() || !FSource || IsGroupRow(aIndex))
        return false;
    return FSource->setData(FSource->index(NodeOf(aIndex)->SourceRow, aIndex.column()), aValue, aRole);
}

Qt::ItemFlags TGridGroupModel::flags(const QModelIndex& aIndex) const
{
    if (!aIndex.isValid() || !FSource)
        return Qt::NoItemFlags;
    if (IsGroupRow(aIndex))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return FSource->flags(FSource->index(NodeOf(aIndex)->SourceRow, aIndex.column()));
}

QVariant TGridGroupModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    return FSource ? FSource->headerData(aSection, aOrientation, aRole) : QVariant();
}

void TGridGroupModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    if (FSource)
        FSource->sort(aColumn, aOrder);
}
