#pragma once

// A read-only grid of master rows under captioned bands of columns, with a
// footer of column sums and, under a master row that has them, tabs of
// detail grids that open when the row is expanded. The rows come from any
// flat item model; nothing is copied.

#include "ui/framework/GridExport.h"

#include <QHeaderView>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractItemModel;
class QTreeView;
class TBandedFooter;
class QTimer;
class TBandedHeader;
class TMasterDetailModel;

// A detail tab under a master row: its caption and its rows.
struct TGridDetail
{
    QString Caption;
    std::shared_ptr<QAbstractItemModel> Model;
    // Columns of the model the tab does not show (ids kept for grouping).
    QList<int> HiddenColumns = {};
    // Columns with a sum (EditRole values) in a footer row under the tab's
    // rows, written by SumText.
    QList<int> SummedColumns = {};
    std::function<QString(double)> SumText = {};
};

class TBandedGridView : public QWidget
{
    Q_OBJECT
public:
    explicit TBandedGridView(QWidget* aParent = nullptr);
    ~TBandedGridView() override;

    void SetModel(QAbstractItemModel* aModel);
    QAbstractItemModel* Model() const { return FSource; }

    // Bands in order; each column of the model belongs to one. A band may sit
    // under a parent band, whose caption spans all of its sub-bands one
    // header line higher.
    int AddBand(const QString& aCaption, int aParentBand = -1);
    int BandParent(int aBand) const;
    // 0 for a top band, 1 for its sub-bands, and so on.
    int BandLevel(int aBand) const;
    // The column belongs to aBand or to one of its sub-bands.
    bool ColumnInBand(int aColumn, int aBand) const;
    // Header lines above the column captions: none while no shown band has a caption.
    int BandLineCount() const;
    void SetBandCaption(int aBand, const QString& aCaption);
    QString BandCaption(int aBand) const;
    void SetBandVisible(int aBand, bool aValue);
    // Shown: not hidden and holding a shown column.
    bool BandShown(int aBand) const;
    int BandCount() const { return static_cast<int>(FBands.size()); }
    void SetColumnBand(int aColumn, int aBand);
    int ColumnBand(int aColumn) const;
    void SetColumnVisible(int aColumn, bool aValue);
    bool ColumnVisible(int aColumn) const;
    QList<int> VisibleColumns() const;
    // Columns the user may drag to another place in their band (never out of it).
    void SetColumnsMovable(bool aValue);
    // The column's place among its band's columns, from 0, as shown.
    int ColumnPosition(int aColumn) const;
    // Moves the column to that place in its band (held to the band's columns).
    void SetColumnPosition(int aColumn, int aPosition);

    // Footer sums: the column's sum (EditRole values) written by aFormat.
    void SetFooterSum(int aColumn, std::function<QString(double)> aFormat);
    QString FooterText(int aColumn) const;
    // The footer shows once a column has a sum, unless hidden here.
    void SetFooterVisible(bool aValue);
    bool FooterVisible() const;

    // Detail tabs of a master row; rows without tabs have no expand button.
    void SetDetails(std::function<QList<TGridDetail>(int aMasterRow)> aDetails);
    bool HasDetails(int aMasterRow) const;
    void ExpandRow(int aMasterRow);
    void CollapseAll();
    // Every master row that has details.
    void ExpandAll();
    // The tab captions show only when a row has at least two tabs.
    void SetDetailTabsOnlyWhenMany(bool aValue) { FDetailTabsOnlyWhenMany = aValue; }

    // Rows under a group row for each text of aColumn, the groups in the order
    // their texts first come; the column itself is hidden (-1: no groups). A
    // grid with groups has no detail tabs. Group rows take the font that
    // column's header answers (Qt::FontRole), so one style serves both. Their
    // text spans the row unless the group column is column 0.
    void SetGroupColumn(int aColumn);
    int GroupColumn() const;
    int GroupCount() const;
    QString GroupText(int aGroup) const;
    // The model rows under a group, in model order.
    QList<int> GroupRows(int aGroup) const;
    bool GroupExpanded(int aGroup) const;
    void SetGroupExpanded(int aGroup, bool aValue);

    // Refetches rows, details and sums.
    void Refresh();
    // Writes the shown columns of the master rows.
    void ExportToFile(const QString& aFileName, const QString& aTitle = QString()) const;
    // The same with the rows of each master row's first detail tab written
    // under it, their columns in the places of the shown columns.
    void ExportToFileWithDetails(const QString& aFileName, const QString& aTitle = QString()) const;
    // The footer's font (the grid's own by default).
    void SetFooterFont(const QFont& aFont);
    QFont FooterFont() const;
    QWidget* FooterWidget() const;

    QTreeView* View() const { return FView; }
    TBandedHeader* Header() const { return FHeader; }
    // Widens the last column of each band whose caption is wider than its
    // columns, so band captions show whole. Runs by itself after columns resize.
    void FitBandCaptions();

private:
    struct TBand
    {
        QString Caption;
        bool Visible = true;
        int Parent = -1;
    };
    // The band and every band above it are visible.
    bool BandChainVisible(int aBand) const;

    QWidget* DetailWidget(int aMasterRow);

    QAbstractItemModel* FSource = nullptr;
    TMasterDetailModel* FModel;
    QTreeView* FView;
    TBandedHeader* FHeader;
    TBandedFooter* FFooter;
    // The footer's repaint on the source's reset: one, whatever the source.
    QMetaObject::Connection FFooterOnReset;
    std::vector<TBand> FBands;
    QList<int> FColumnBands;
    QList<std::function<QString(double)>> FSums;
    bool FFooterHidden = false;
    bool FMoveGuard = false;
    bool FDragging = false;
    bool FFitting = false;
    QTimer* FFitTimer = nullptr;
    std::function<QList<TGridDetail>(int)> FDetails;
    bool FDetailTabsOnlyWhenMany = false;

    friend class TBandedHeader;
    friend class TBandedFooter;
};

// Column captions under band captions.
class TBandedHeader : public QHeaderView
{
    Q_OBJECT
public:
    TBandedHeader(TBandedGridView& aGrid, QWidget* aParent);
    QSize sizeHint() const override;
    // The band's span in viewport pixels; empty when it shows no column.
    QRect BandRect(int aBand) const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void paintSection(QPainter* aPainter, const QRect& aRect, int aLogicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    bool HasBandRow() const { return FGrid.BandLineCount() > 0; }
    TBandedGridView& FGrid;
};
