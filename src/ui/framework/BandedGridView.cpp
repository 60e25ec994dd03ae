#include "ui/framework/BandedGridView.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// A child row's internal id: its master row plus one (0 marks a master row).
quintptr ChildId(int aMasterRow) { return static_cast<quintptr>(aMasterRow) + 1; }

} // namespace

// The master rows, each with one child row (the detail tabs) when it has details.
class TMasterDetailModel : public QAbstractItemModel
{
public:
    explicit TMasterDetailModel(TBandedGridView& aGrid) : FGrid(aGrid) {}

    void SetSource(QAbstractItemModel* aSource)
    {
        beginResetModel();
        if (FSource)
            QObject::disconnect(FSource, nullptr, this, nullptr);
        FSource = aSource;
        Regroup();
        if (FSource) {
            QObject::connect(FSource, &QAbstractItemModel::modelReset, this, [this] { Reset(); });
            QObject::connect(FSource, &QAbstractItemModel::layoutChanged, this, [this] { Reset(); });
            QObject::connect(FSource, &QAbstractItemModel::dataChanged, this, [this] {
                if (Grouped()) {
                    for (int g = 0; g < int(Groups.size()); ++g)
                        if (const QModelIndex parent = index(g, 0, {}); !Groups[std::size_t(g)].Rows.isEmpty())
                            emit dataChanged(index(0, 0, parent),
                                             index(int(Groups[std::size_t(g)].Rows.size()) - 1, columnCount({}) - 1, parent));
                    return;
                }
                if (rowCount({}) > 0)
                    emit dataChanged(index(0, 0, {}), index(rowCount({}) - 1, columnCount({}) - 1, {}));
            });
        }
        endResetModel();
    }
    void Reset()
    {
        beginResetModel();
        Regroup();
        endResetModel();
    }
    int DetailHeight = 140;

    // Groups of rows by the text of one column; none while it is -1.
    struct TGroup
    {
        QString Text;
        QList<int> Rows;
    };
    int GroupColumn = -1;
    std::vector<TGroup> Groups;
    bool Grouped() const { return GroupColumn >= 0; }
    void Regroup()
    {
        Groups.clear();
        if (!FSource || !Grouped())
            return;
        QHash<QString, std::size_t> at;
        for (int r = 0; r < FSource->rowCount(); ++r) {
            const QString text = FSource->index(r, GroupColumn).data().toString();
            auto it = at.find(text);
            if (it == at.end()) {
                it = at.insert(text, Groups.size());
                Groups.push_back({text, {}});
            }
            Groups[*it].Rows << r;
        }
    }
    // The model row behind a row under a group, -1 when there is none.
    int SourceRow(const QModelIndex& aChild) const
    {
        const std::size_t g = std::size_t(aChild.internalId() - 1);
        return g < Groups.size() && aChild.row() < Groups[g].Rows.size() ? Groups[g].Rows[aChild.row()] : -1;
    }

    QModelIndex index(int aRow, int aColumn, const QModelIndex& aParent) const override
    {
        if (!FSource || aColumn < 0 || aColumn >= columnCount({}))
            return {};
        if (!aParent.isValid())
            return aRow >= 0 && aRow < rowCount({}) ? createIndex(aRow, aColumn, quintptr(0)) : QModelIndex();
        if (Grouped()) {
            if (aParent.internalId() != 0 || aParent.row() >= int(Groups.size()) || aRow < 0 ||
                aRow >= Groups[std::size_t(aParent.row())].Rows.size())
                return {};
            return createIndex(aRow, aColumn, ChildId(aParent.row()));
        }
        if (aParent.internalId() != 0 || aRow != 0 || !FGrid.HasDetails(aParent.row()))
            return {};
        return createIndex(0, aColumn, ChildId(aParent.row()));
    }
    QModelIndex parent(const QModelIndex& aChild) const override
    {
        if (!aChild.isValid() || aChild.internalId() == 0)
            return {};
        return createIndex(static_cast<int>(aChild.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex& aParent) const override
    {
        if (!FSource)
            return 0;
        if (!aParent.isValid())
            return Grouped() ? int(Groups.size()) : FSource->rowCount();
        if (Grouped())
            return aParent.internalId() == 0 && aParent.column() == 0 && aParent.row() < int(Groups.size())
                       ? int(Groups[std::size_t(aParent.row())].Rows.size())
                       : 0;
        return aParent.internalId() == 0 && aParent.column() == 0 && FGrid.HasDetails(aParent.row()) ? 1 : 0;
    }
    int columnCount(const QModelIndex&) const override { return FSource ? FSource->columnCount() : 0; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override
    {
        if (!aIndex.isValid() || !FSource)
            return {};
        if (Grouped()) {
            if (aIndex.internalId() != 0) {
                const int row = SourceRow(aIndex);
                return row < 0 ? QVariant() : FSource->data(FSource->index(row, aIndex.column()), aRole);
            }
            if (aIndex.row() >= int(Groups.size()))
                return {};
            // The group's text sits in the first shown column (column 0 when it spans the row).
            if (aRole == Qt::DisplayRole && aIndex.column() == FirstShownColumn())
                return Groups[std::size_t(aIndex.row())].Text;
            if (aRole == Qt::FontRole)
                return FSource->headerData(GroupColumn, Qt::Horizontal, Qt::FontRole);
            return {};
        }
        if (aIndex.internalId() != 0)
            return aRole == Qt::SizeHintRole && aIndex.column() == 0 ? QVariant(QSize(100, DetailHeight)) : QVariant();
        return FSource->data(FSource->index(aIndex.row(), aIndex.column()), aRole);
    }
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override
    {
        return FSource ? FSource->headerData(aSection, aOrientation, aRole) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override
    {
        if (!aIndex.isValid())
            return Qt::NoItemFlags;
        // Master rows edit as their source allows; detail rows only hold their widgets.
        const Qt::ItemFlags own = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (Grouped() && FSource) {
            const int row = aIndex.internalId() != 0 ? SourceRow(aIndex) : -1;
            return row < 0 ? own : own | (FSource->flags(FSource->index(row, aIndex.column())) & Qt::ItemIsEditable);
        }
        if (aIndex.internalId() != 0 || !FSource)
            return own;
        return own | (FSource->flags(FSource->index(aIndex.row(), aIndex.column())) & Qt::ItemIsEditable);
    }
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override
    {
        if (Grouped() && aIndex.isValid() && FSource) {
            const int row = aIndex.internalId() != 0 ? SourceRow(aIndex) : -1;
            return row >= 0 && FSource->setData(FSource->index(row, aIndex.column()), aValue, aRole);
        }
        if (!aIndex.isValid() || aIndex.internalId() != 0 || !FSource)
            return false;
        return FSource->setData(FSource->index(aIndex.row(), aIndex.column()), aValue, aRole);
    }

private:
    int FirstShownColumn() const
    {
        const QHeaderView* h = FGrid.View() ? FGrid.View()->header() : nullptr;
        for (int v = 0; h && v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                return h->logicalIndex(v);
        return 0;
    }

    TBandedGridView& FGrid;
    QAbstractItemModel* FSource = nullptr;
};

// Column sums at the columns' positions, under the rows.
class TBandedFooter : public QWidget
{
public:
    TBandedFooter(TBandedGridView& aGrid, QWidget* aParent) : QWidget(aParent), FGrid(aGrid)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        const QHeaderView* h = FGrid.FHeader;
        // Both sit in the grid widget: the rows' left edge in the footer's own coordinates.
        const int offset = FGrid.FView->viewport()->mapTo(&FGrid, QPoint(0, 0)).x() - mapTo(&FGrid, QPoint(0, 0)).x();
        for (int c = 0; c < FGrid.FSums.size(); ++c) {
            if (!FGrid.FSums[c] || h->isSectionHidden(c))
                continue;
            const QRect r(offset + h->sectionViewportPosition(c), 0, h->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, FGrid.FooterText(c));
        }
    }

private:
    TBandedGridView& FGrid;
};

// ---- header --------------------------------------------------------------------------

TBandedHeader::TBandedHeader(TBandedGridView& aGrid, QWidget* aParent)
    : QHeaderView(Qt::Horizontal, aParent), FGrid(aGrid)
{
    setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setSectionsMovable(false);
    setSectionsClickable(false);
}

QSize TBandedHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    const int line = fontMetrics().height() + 8;
    s.setHeight(std::max(s.height(), line) + FGrid.BandLineCount() * line);
    return s;
}

QRect TBandedHeader::BandRect(int aBand) const
{
    QRect r;
    for (int c = 0; c < count(); ++c) {
        if (isSectionHidden(c) || !FGrid.ColumnInBand(c, aBand))
            continue;
        const QRect s(sectionViewportPosition(c), 0, sectionSize(c), height());
        r = r.isNull() ? s : r.united(s);
    }
    return r;
}

// A drag ends in the release: only a move made by it is held to its band.
void TBandedHeader::mouseReleaseEvent(QMouseEvent* aEvent)
{
    FGrid.FDragging = true;
    QHeaderView::mouseReleaseEvent(aEvent);
    FGrid.FDragging = false;
}

void TBandedHeader::paintSection(QPainter* aPainter, const QRect& aRect, int aLogicalIndex) const
{
    QRect r = aRect;
    r.setTop(aRect.top() + FGrid.BandLineCount() * (fontMetrics().height() + 8));
    QHeaderView::paintSection(aPainter, r, aLogicalIndex);
}

void TBandedHeader::paintEvent(QPaintEvent* aEvent)
{
    QHeaderView::paintEvent(aEvent);
    const int lines = FGrid.BandLineCount();
    if (lines == 0)
        return;
    QPainter p(viewport());
    const int line = fontMetrics().height() + 8;
    std::vector<bool> hasSubBands(static_cast<std::size_t>(FGrid.BandCount()), false);
    for (int b = 0; b < FGrid.BandCount(); ++b)
        if (const int parent = FGrid.BandParent(b); parent >= 0 && FGrid.BandShown(b))
            hasSubBands[static_cast<std::size_t>(parent)] = true;
    for (int b = 0; b < FGrid.BandCount(); ++b) {
        if (!FGrid.BandShown(b))
            continue;
        QRect r = BandRect(b);
        if (r.isNull())
            continue;
        const int level = FGrid.BandLevel(b);
        // A band without sub-bands reaches down to the column captions.
        const int depth = hasSubBands[static_cast<std::size_t>(b)] ? 1 : lines - level;
        r.setTop(level * line);
        r.setHeight(depth * line);
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = b;
        opt.text = FGrid.BandCaption(b);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

// ---- grid ----------------------------------------------------------------------------

TBandedGridView::TBandedGridView(QWidget* aParent) : QWidget(aParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FModel = new TMasterDetailModel(*this);
    FModel->setParent(this);
    FView = new QTreeView(this);
    FHeader = new TBandedHeader(*this, FView);
    FView->setHeader(FHeader);
    // Column widths settle in bursts; band captions are fitted once after them.
    FFitTimer = new QTimer(this);
    FFitTimer->setSingleShot(true);
    FFitTimer->setInterval(0);
    connect(FFitTimer, &QTimer::timeout, this, &TBandedGridView::FitBandCaptions);
    connect(FHeader, &QHeaderView::sectionResized, this, [this] {
        // The header repaints from the resized column on, but a band's caption
        // is centred over all its columns: the band lines are painted again whole.
        if (BandLineCount() > 0)
            FHeader->viewport()->update();
        if (!FFitting)
            FFitTimer->start();
    });
    FView->setModel(FModel);
    FView->setUniformRowHeights(false);
    FView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setAlternatingRowColors(true);
    FView->setRootIsDecorated(true);
    FView->setAllColumnsShowFocus(true);
    layout->addWidget(FView, 1);
    FFooter = new TBandedFooter(*this, this);
    layout->addWidget(FFooter);
    FFooter->hide();
    auto repaintFooter = [this] { FFooter->update(); };
    connect(FHeader, &QHeaderView::sectionResized, this, repaintFooter);
    connect(FView->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    // Group rows span the row with their text, after every reset of the rows. A
    // spanned row paints column 0 only: while it is hidden they keep their cells.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        const bool span = !FView->header()->isSectionHidden(0);
        for (int g = 0; g < int(FModel->Groups.size()); ++g)
            FView->setFirstColumnSpanned(g, {}, span);
    });
    connect(FView, &QTreeView::expanded, this, [this](const QModelIndex& aIndex) {
        if (aIndex.internalId() != 0 || FModel->Grouped())
            return;
        const QModelIndex child = FModel->index(0, 0, aIndex);
        if (child.isValid() && !FView->indexWidget(child)) {
            FView->setFirstColumnSpanned(0, aIndex, true);
            FView->setIndexWidget(child, DetailWidget(aIndex.row()));
        }
    });
}

TBandedGridView::~TBandedGridView()
{
    // The header and the footer read the bands: they go before the bands do.
    FFitTimer->stop();
    delete FFooter;
    FFooter = nullptr;
    delete FView;
    FView = nullptr;
}

void TBandedGridView::SetModel(QAbstractItemModel* aModel)
{
    FSource = aModel;
    FModel->SetSource(aModel);
    disconnect(FFooterOnReset);
    FFooterOnReset = aModel ? connect(aModel, &QAbstractItemModel::modelReset, FFooter, [this] { FFooter->update(); })
                            : QMetaObject::Connection();
    Refresh();
}

int TBandedGridView::AddBand(const QString& aCaption, int aParentBand)
{
    FBands.push_back({aCaption, true, aParentBand >= 0 && aParentBand < BandCount() ? aParentBand : -1});
    FHeader->updateGeometry();
    return BandCount() - 1;
}

int TBandedGridView::BandParent(int aBand) const
{
    return aBand >= 0 && aBand < BandCount() ? FBands[aBand].Parent : -1;
}

int TBandedGridView::BandLevel(int aBand) const
{
    int level = 0;
    for (int b = BandParent(aBand); b >= 0; b = BandParent(b))
        ++level;
    return level;
}

bool TBandedGridView::ColumnInBand(int aColumn, int aBand) const
{
    if (aBand < 0)
        return false;
    for (int b = ColumnBand(aColumn); b >= 0; b = BandParent(b))
        if (b == aBand)
            return true;
    return false;
}

bool TBandedGridView::BandChainVisible(int aBand) const
{
    for (int b = aBand; b >= 0 && b < BandCount(); b = FBands[b].Parent)
        if (!FBands[b].Visible)
            return false;
    return true;
}

int TBandedGridView::BandLineCount() const
{
    int lines = 0;
    for (int b = 0; b < BandCount(); ++b)
        if (BandShown(b) && !FBands[b].Caption.isEmpty())
            lines = std::max(lines, BandLevel(b) + 1);
    if (lines == 0)
        return 0;
    // Sub-bands shown under a captioned band need their own line too.
    for (int b = 0; b < BandCount(); ++b)
        if (BandShown(b))
            lines = std::max(lines, BandLevel(b) + 1);
    return lines;
}

void TBandedGridView::SetBandCaption(int aBand, const QString& aCaption)
{
    if (aBand < 0 || aBand >= BandCount() || FBands[aBand].Caption == aCaption)
        return;
    FBands[aBand].Caption = aCaption;
    FHeader->updateGeometry();
    FHeader->viewport()->update();
}

QString TBandedGridView::BandCaption(int aBand) const
{
    return aBand >= 0 && aBand < BandCount() ? FBands[aBand].Caption : QString();
}

void TBandedGridView::SetBandVisible(int aBand, bool aValue)
{
    if (aBand < 0 || aBand >= BandCount())
        return;
    FBands[aBand].Visible = aValue;
    for (int c = 0; c < FColumnBands.size(); ++c)
        if (ColumnInBand(c, aBand))
            FView->setColumnHidden(c, !BandChainVisible(FColumnBands[c])
                                          || FView->property(QByteArray("hidden") + QByteArray::number(c)).toBool());
    FHeader->updateGeometry();
}

bool TBandedGridView::BandShown(int aBand) const
{
    if (aBand < 0 || aBand >= BandCount() || !BandChainVisible(aBand))
        return false;
    for (int c = 0; c < FColumnBands.size(); ++c)
        if (ColumnInBand(c, aBand) && !FView->isColumnHidden(c))
            return true;
    return false;
}

void TBandedGridView::SetColumnBand(int aColumn, int aBand)
{
    while (FColumnBands.size() <= aColumn)
        FColumnBands << -1;
    FColumnBands[aColumn] = aBand;
}

int TBandedGridView::ColumnBand(int aColumn) const
{
    return aColumn >= 0 && aColumn < FColumnBands.size() ? FColumnBands[aColumn] : -1;
}

void TBandedGridView::SetColumnVisible(int aColumn, bool aValue)
{
    FView->setProperty(QByteArray("hidden") + QByteArray::number(aColumn), !aValue);
    const int band = ColumnBand(aColumn);
    const bool bandVisible = band < 0 || band >= BandCount() || BandChainVisible(band);
    FView->setColumnHidden(aColumn, !aValue || !bandVisible);
    FHeader->updateGeometry();
    FFooter->update();
}

bool TBandedGridView::ColumnVisible(int aColumn) const
{
    return !FView->isColumnHidden(aColumn);
}

namespace {

// The band's columns (hidden ones too) ordered as the header shows them.
QList<int> BandedColumnsInOrder(const QHeaderView& aHeader, const QList<int>& aColumnBands, int aBand)
{
    QList<int> columns;
    for (int v = 0; v < aHeader.count(); ++v) {
        const int c = aHeader.logicalIndex(v);
        if (c >= 0 && c < aColumnBands.size() && aColumnBands[c] == aBand)
            columns << c;
    }
    return columns;
}

} // namespace

void TBandedGridView::SetColumnsMovable(bool aValue)
{
    FHeader->setSectionsMovable(aValue);
    if (!aValue || FMoveGuard)
        return;
    FMoveGuard = true;
    // A column dropped outside its band goes back where it was.
    connect(FHeader, &QHeaderView::sectionMoved, this, [this](int aLogical, int aOldVisual, int) {
        if (!FDragging)
            return;
        // Together: no shown column of another band between the band's first and last shown columns.
        const int band = ColumnBand(aLogical);
        int first = -1;
        int last = -1;
        for (int v = 0; v < FHeader->count(); ++v) {
            const int c = FHeader->logicalIndex(v);
            if (!FHeader->isSectionHidden(c) && ColumnBand(c) == band) {
                first = first < 0 ? v : first;
                last = v;
            }
        }
        bool together = true;
        for (int v = std::max(first, 0); v <= last; ++v) {
            const int c = FHeader->logicalIndex(v);
            together = together && (FHeader->isSectionHidden(c) || ColumnBand(c) == band);
        }
        if (!together) {
            const QSignalBlocker block(FHeader);
            FHeader->moveSection(FHeader->visualIndex(aLogical), aOldVisual);
        }
        FHeader->viewport()->update();
    });
}

int TBandedGridView::ColumnPosition(int aColumn) const
{
    return static_cast<int>(BandedColumnsInOrder(*FHeader, FColumnBands, ColumnBand(aColumn)).indexOf(aColumn));
}

void TBandedGridView::SetColumnPosition(int aColumn, int aPosition)
{
    const QList<int> columns = BandedColumnsInOrder(*FHeader, FColumnBands, ColumnBand(aColumn));
    const int from = static_cast<int>(columns.indexOf(aColumn));
    if (from < 0 || columns.isEmpty())
        return;
    const int to = std::clamp(aPosition, 0, static_cast<int>(columns.size()) - 1);
    if (to == from)
        return;
    const QSignalBlocker block(FHeader);
    FHeader->moveSection(FHeader->visualIndex(aColumn), FHeader->visualIndex(columns[to]));
    FHeader->viewport()->update();
}

QList<int> TBandedGridView::VisibleColumns() const
{
    QList<int> out;
    if (FSource)
        for (int c = 0; c < FSource->columnCount(); ++c)
            if (!FView->isColumnHidden(c))
                out << c;
    return out;
}

void TBandedGridView::SetFooterSum(int aColumn, std::function<QString(double)> aFormat)
{
    while (FSums.size() <= aColumn)
        FSums << std::function<QString(double)>();
    FSums[aColumn] = std::move(aFormat);
    FFooter->setVisible(!FFooterHidden);
    FFooter->update();
}

void TBandedGridView::SetFooterVisible(bool aValue)
{
    FFooterHidden = !aValue;
    FFooter->setVisible(aValue && !FSums.isEmpty());
}

bool TBandedGridView::FooterVisible() const { return !FFooterHidden && !FSums.isEmpty(); }

QString TBandedGridView::FooterText(int aColumn) const
{
    if (!FSource || aColumn < 0 || aColumn >= FSums.size() || !FSums[aColumn])
        return {};
    double sum = 0;
    for (int r = 0; r < FSource->rowCount(); ++r)
        sum += FSource->data(FSource->index(r, aColumn), Qt::EditRole).toDouble();
    return FSums[aColumn](sum);
}

void TBandedGridView::SetDetails(std::function<QList<TGridDetail>(int)> aDetails)
{
    FDetails = std::move(aDetails);
    Refresh();
}

bool TBandedGridView::HasDetails(int aMasterRow) const
{
    return !FModel->Grouped() && FDetails && !FDetails(aMasterRow).isEmpty();
}

QWidget* TBandedGridView::DetailWidget(int aMasterRow)
{
    auto* tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    for (const TGridDetail& d : FDetails ? FDetails(aMasterRow) : QList<TGridDetail>{}) {
        auto* view = new QTreeView(tabs);
        view->setRootIsDecorated(false);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setModel(d.Model.get());
        // The tab keeps its rows alive as long as it shows them.
        auto keep = d.Model;
        connect(view, &QObject::destroyed, tabs, [keep] {});
        const bool summed = !d.SummedColumns.isEmpty() && d.SumText;
        // A summed tab sizes its columns itself, to fit its sums too.
        view->header()->setSectionResizeMode(summed ? QHeaderView::Interactive : QHeaderView::ResizeToContents);
        for (int c : d.HiddenColumns)
            view->setColumnHidden(c, true);
        if (!summed) {
            tabs->addTab(view, d.Caption);
            continue;
        }
        // The sums sit in a row of their own under the rows, column by column.
        auto* page = new QWidget(tabs);
        auto* pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(0);
        view->setParent(page);
        pl->addWidget(view, 1);
        const int columns = d.Model->columnCount();
        auto* sums = new QStandardItemModel(1, columns, page);
        for (int c : d.SummedColumns) {
            double total = 0;
            for (int r = 0; r < d.Model->rowCount(); ++r)
                total += d.Model->data(d.Model->index(r, c), Qt::EditRole).toDouble();
            auto* item = new QStandardItem(d.SumText(total));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            sums->setItem(0, c, item);
        }
        auto* footer = new QTreeView(page);
        footer->setObjectName(QStringLiteral("detailFooter"));
        footer->setModel(sums);
        footer->setHeaderHidden(true);
        footer->setRootIsDecorated(false);
        footer->setSelectionMode(QAbstractItemView::NoSelection);
        footer->setFocusPolicy(Qt::NoFocus);
        footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        footer->setFixedHeight(footer->fontMetrics().height() + 10);
        for (int c : d.HiddenColumns)
            footer->setColumnHidden(c, true);
        // The tab is as wide as the master row: a stretched last column would
        // push its right-aligned figures out of sight. Each column takes its
        // contents' width, and its sum's.
        view->header()->setStretchLastSection(false);
        footer->header()->setStretchLastSection(false);
        QFont boldFont = view->font();
        boldFont.setBold(true);
        const QFontMetrics boldMetrics(boldFont);
        for (int c = 0; c < columns; ++c) {
            if (d.HiddenColumns.contains(c))
                continue;
            view->resizeColumnToContents(c);
            int width = view->columnWidth(c);
            if (const QStandardItem* item = sums->item(0, c))
                width = std::max(width, boldMetrics.horizontalAdvance(item->text()) + 16);
            view->setColumnWidth(c, width);
            footer->setColumnWidth(c, width);
        }
        // Sizing the other sections leaves a hidden one's old room in the
        // header's positions: shown and hidden again, it gives it up.
        for (int c : d.HiddenColumns)
            for (QTreeView* t : {view, footer}) {
                t->setColumnHidden(c, false);
                t->setColumnHidden(c, true);
            }
        connect(view->header(), &QHeaderView::sectionResized, footer,
                [footer](int aColumn, int, int aWidth) { footer->setColumnWidth(aColumn, aWidth); });
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, footer->horizontalScrollBar(),
                &QScrollBar::setValue);
        pl->addWidget(footer);
        tabs->addTab(page, d.Caption);
    }
    if (FDetailTabsOnlyWhenMany)
        tabs->tabBar()->setVisible(tabs->count() >= 2);
    return tabs;
}

void TBandedGridView::ExpandRow(int aMasterRow)
{
    FView->expand(FModel->index(aMasterRow, 0, {}));
}

void TBandedGridView::CollapseAll()
{
    FView->collapseAll();
}

void TBandedGridView::ExpandAll()
{
    if (!FSource)
        return;
    if (FModel->Grouped()) {
        FView->expandToDepth(0);
        return;
    }
    for (int r = 0; r < FSource->rowCount(); ++r)
        if (HasDetails(r))
            ExpandRow(r);
}

void TBandedGridView::SetGroupColumn(int aColumn)
{
    if (FModel->GroupColumn >= 0 && FModel->GroupColumn != aColumn)
        SetColumnVisible(FModel->GroupColumn, true);
    FModel->GroupColumn = std::max(aColumn, -1);
    if (aColumn >= 0)
        SetColumnVisible(aColumn, false);
    Refresh();
}

int TBandedGridView::GroupColumn() const { return FModel->GroupColumn; }

int TBandedGridView::GroupCount() const { return int(FModel->Groups.size()); }

QString TBandedGridView::GroupText(int aGroup) const
{
    return aGroup >= 0 && aGroup < GroupCount() ? FModel->Groups[std::size_t(aGroup)].Text : QString();
}

QList<int> TBandedGridView::GroupRows(int aGroup) const
{
    return aGroup >= 0 && aGroup < GroupCount() ? FModel->Groups[std::size_t(aGroup)].Rows : QList<int>();
}

bool TBandedGridView::GroupExpanded(int aGroup) const
{
    return aGroup >= 0 && aGroup < GroupCount() && FView->isExpanded(FModel->index(aGroup, 0, {}));
}

void TBandedGridView::SetGroupExpanded(int aGroup, bool aValue)
{
    if (aGroup >= 0 && aGroup < GroupCount())
        FView->setExpanded(FModel->index(aGroup, 0, {}), aValue);
}

void TBandedGridView::SetFooterFont(const QFont& aFont)
{
    FFooter->setFont(aFont);
    FFooter->setFixedHeight(QFontMetrics(aFont).height() + 8);
    FFooter->update();
}

QFont TBandedGridView::FooterFont() const { return FFooter->font(); }

QWidget* TBandedGridView::FooterWidget() const { return FFooter; }

void TBandedGridView::FitBandCaptions()
{
    if (FFitting || BandLineCount() == 0)
        return;
    FFitting = true;
    const QFontMetrics fm(FHeader->font());
    const int margin = 2 * FHeader->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    for (int b = 0; b < BandCount(); ++b) {
        if (!BandShown(b) || FBands[std::size_t(b)].Caption.isEmpty())
            continue;
        const QRect r = FHeader->BandRect(b);
        const int need = fm.horizontalAdvance(FBands[std::size_t(b)].Caption) + margin;
        if (r.isNull() || r.width() >= need)
            continue;
        // The header's stretched last section sizes itself: the column before
        // it in the band takes the room instead.
        int lastShown = -1;
        for (int v = FHeader->count() - 1; v >= 0 && lastShown < 0; --v)
            if (!FHeader->isSectionHidden(FHeader->logicalIndex(v)))
                lastShown = FHeader->logicalIndex(v);
        int widen = -1;
        for (int v = 0; v < FHeader->count(); ++v) {
            const int c = FHeader->logicalIndex(v);
            const bool fixed = FHeader->sectionResizeMode(c) == QHeaderView::Interactive &&
                               !(FHeader->stretchLastSection() && c == lastShown);
            if (!FHeader->isSectionHidden(c) && ColumnInBand(c, b) && fixed)
                widen = c;
        }
        if (widen >= 0)
            FHeader->resizeSection(widen, FHeader->sectionSize(widen) + need - r.width());
    }
    FFitting = false;
}

void TBandedGridView::Refresh()
{
    FModel->Reset();
    FHeader->updateGeometry();
    FFooter->update();
}

namespace {

// Master rows with the rows of their first detail tab as children; a detail
// row's columns take the places of the master's shown columns in order.
class TDetailExportModel : public QAbstractItemModel
{
public:
    struct TDetailRows
    {
        std::shared_ptr<QAbstractItemModel> Model;
        // The detail's columns that are written, in order.
        QList<int> Shown;
    };
    TDetailExportModel(QAbstractItemModel& aSource, QList<int> aColumns, std::vector<TDetailRows> aDetails)
        : FSource(aSource), FColumns(std::move(aColumns)), FDetails(std::move(aDetails))
    {
    }
    QModelIndex index(int aRow, int aColumn, const QModelIndex& aParent) const override
    {
        if (!aParent.isValid())
            return createIndex(aRow, aColumn, quintptr(0));
        return createIndex(aRow, aColumn, quintptr(aParent.row()) + 1);
    }
    QModelIndex parent(const QModelIndex& aChild) const override
    {
        if (!aChild.isValid() || aChild.internalId() == 0)
            return {};
        return createIndex(static_cast<int>(aChild.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex& aParent) const override
    {
        if (!aParent.isValid())
            return FSource.rowCount();
        if (aParent.internalId() != 0 || aParent.column() != 0)
            return 0;
        const auto& d = FDetails[std::size_t(aParent.row())].Model;
        return d ? d->rowCount() : 0;
    }
    int columnCount(const QModelIndex&) const override { return FSource.columnCount(); }
    QVariant data(const QModelIndex& aIndex, int aRole) const override
    {
        if (!aIndex.isValid())
            return {};
        if (aIndex.internalId() == 0)
            return FSource.data(FSource.index(aIndex.row(), aIndex.column()), aRole);
        const TDetailRows& rows = FDetails[std::size_t(aIndex.internalId() - 1)];
        const int place = FColumns.indexOf(aIndex.column());
        if (!rows.Model || place < 0 || place >= rows.Shown.size())
            return {};
        return rows.Model->data(rows.Model->index(aIndex.row(), rows.Shown[place]), aRole);
    }
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override
    {
        return FSource.headerData(aSection, aOrientation, aRole);
    }

private:
    QAbstractItemModel& FSource;
    QList<int> FColumns;
    std::vector<TDetailRows> FDetails;
};

} // namespace

void TBandedGridView::ExportToFileWithDetails(const QString& aFileName, const QString& aTitle) const
{
    if (!FSource)
        throw EGridExportError(QStringLiteral("The grid has no rows to export."));
    std::vector<TDetailExportModel::TDetailRows> details;
    for (int r = 0; r < FSource->rowCount(); ++r) {
        const QList<TGridDetail> tabs = FDetails ? FDetails(r) : QList<TGridDetail>{};
        TDetailExportModel::TDetailRows rows;
        if (!tabs.isEmpty()) {
            rows.Model = tabs.front().Model;
            // The tab's own hidden columns stay out of the file too.
            for (int c = 0; c < rows.Model->columnCount(); ++c)
                if (!tabs.front().HiddenColumns.contains(c))
                    rows.Shown << c;
        }
        details.push_back(std::move(rows));
    }
    const QList<int> columns = VisibleColumns();
    TDetailExportModel model(*FSource, columns, std::move(details));
    ExportGridModel(model, aFileName, GridExportFormatOf(aFileName), aTitle, columns);
}

void TBandedGridView::ExportToFile(const QString& aFileName, const QString& aTitle) const
{
    if (!FSource)
        throw EGridExportError(QStringLiteral("The grid has no rows to export."));
    ExportGridModel(*FSource, aFileName, GridExportFormatOf(aFileName), aTitle, VisibleColumns());
}
