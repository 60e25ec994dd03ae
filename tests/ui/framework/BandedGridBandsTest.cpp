// Bands of the banded grid: sub-bands under a captioned band take a header
// line of their own, and hiding a band hides the columns of its sub-bands.

#include "ui/framework/BandedGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class BandedGridBands : public ::testing::Test
{
protected:
    QStandardItemModel FModel{3, 5};
    TBandedGridView FGrid;
    int FDate = 0, FLeft = 0, FLeftA = 0, FLeftB = 0, FRight = 0;

    void SetUp() override
    {
        FGrid.SetModel(&FModel);
        FDate = FGrid.AddBand(QString());
        FLeft = FGrid.AddBand(QStringLiteral("Left"));
        FLeftA = FGrid.AddBand(QStringLiteral("A"), FLeft);
        FLeftB = FGrid.AddBand(QStringLiteral("B"), FLeft);
        FRight = FGrid.AddBand(QStringLiteral("Right"));
        // Columns: date | A A | B | Right
        const int bands[] = {FDate, FLeftA, FLeftA, FLeftB, FRight};
        for (int c = 0; c < 5; ++c)
            FGrid.SetColumnBand(c, bands[c]);
        FGrid.resize(600, 200);
        FGrid.show();
    }
};

TEST_F(BandedGridBands, SubBandsNestUnderTheirParent)
{
    EXPECT_EQ(FGrid.BandParent(FLeftA), FLeft);
    EXPECT_EQ(FGrid.BandParent(FLeft), -1);
    EXPECT_EQ(FGrid.BandLevel(FLeftB), 1);
    EXPECT_EQ(FGrid.BandLevel(FRight), 0);
    struct TCase
    {
        int Column;
        int Band;
        bool In;
    };
    const TCase cases[] = {{1, FLeft, true}, {3, FLeft, true}, {3, FLeftA, false}, {4, FLeft, false},
                           {0, FDate, true}, {2, FLeftA, true}, {1, -1, false}};
    for (const TCase& c : cases)
        EXPECT_EQ(FGrid.ColumnInBand(c.Column, c.Band), c.In) << c.Column << " in " << c.Band;
    // Two lines of bands over the column captions.
    EXPECT_EQ(FGrid.BandLineCount(), 2);
    const int line = FGrid.Header()->fontMetrics().height() + 8;
    EXPECT_GE(FGrid.Header()->sizeHint().height(), 3 * line);
    // The parent spans the columns of both sub-bands.
    TBandedHeader& h = *FGrid.Header();
    const QRect left = h.BandRect(FLeft);
    EXPECT_EQ(left.left(), h.sectionViewportPosition(1));
    EXPECT_EQ(left.right(), h.sectionViewportPosition(3) + h.sectionSize(3) - 1);
}

TEST_F(BandedGridBands, HidingABandHidesItsSubBands)
{
    FGrid.SetBandVisible(FLeft, false);
    for (int c : {1, 2, 3})
        EXPECT_FALSE(FGrid.ColumnVisible(c)) << c;
    EXPECT_TRUE(FGrid.ColumnVisible(4));
    EXPECT_FALSE(FGrid.BandShown(FLeftA));
    // Only flat bands left: one line.
    EXPECT_EQ(FGrid.BandLineCount(), 1);
    // A column shown again stays hidden while its parent band is.
    FGrid.SetColumnVisible(1, true);
    EXPECT_FALSE(FGrid.ColumnVisible(1));
    FGrid.SetBandVisible(FLeft, true);
    EXPECT_TRUE(FGrid.ColumnVisible(1));
    // A hidden sub-band leaves its sibling and the parent's caption.
    FGrid.SetBandVisible(FLeftA, false);
    EXPECT_FALSE(FGrid.ColumnVisible(2));
    EXPECT_TRUE(FGrid.ColumnVisible(3));
    EXPECT_TRUE(FGrid.BandShown(FLeft));
    EXPECT_EQ(FGrid.BandLineCount(), 2);
}

} // namespace

namespace {

TEST(BandedGridCaptions, EveryBandCaptionShowsWholeOverNarrowColumns)
{
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Today"), QStringLiteral("Both"),
                                     QStringLiteral("Survivor")});
    TBandedGridView grid;
    grid.SetModel(&model);
    const int name = grid.AddBand(QString());
    const int savings = grid.AddBand(QStringLiteral("Monthly Savings Needed"));
    const int income = grid.AddBand(QStringLiteral("Both Retired Monthly Income"));
    const int bands[] = {name, savings, income, income};
    for (int c = 0; c < 4; ++c)
        grid.SetColumnBand(c, bands[c]);
    grid.resize(900, 200);
    grid.show();
    grid.View()->header()->resizeSections(QHeaderView::ResizeToContents);
    QApplication::processEvents();
    const QFontMetrics fm(grid.Header()->font());
    for (int b : {savings, income}) {
        const QString caption = grid.BandCaption(b);
        EXPECT_GE(grid.Header()->BandRect(b).width(), fm.horizontalAdvance(caption)) << caption.toStdString();
    }
}

} // namespace

namespace {

// Rows gathered under a row for each text of a hidden column, in the order the
// texts first come, rows of one text together even when apart in the model.
TEST(BandedGridGroups, RowsGatherUnderTheirTextAndWriteBackToTheirOwnRow)
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Option")});
    for (const auto& [value, option] : {std::pair{"1", "Life"}, {"2", "Joint"}, {"3", "Life"}, {"4", "Joint"}, {"5", "Term"}})
        model.appendRow({new QStandardItem(QString::fromLatin1(value)), new QStandardItem(QString::fromLatin1(option))});
    QFont bold;
    bold.setBold(true);
    model.setHeaderData(1, Qt::Horizontal, bold, Qt::FontRole);
    TBandedGridView grid;
    grid.SetModel(&model);
    grid.SetGroupColumn(1);
    grid.show();
    EXPECT_FALSE(grid.ColumnVisible(1));
    ASSERT_EQ(grid.GroupCount(), 3);
    EXPECT_EQ((QStringList{grid.GroupText(0), grid.GroupText(1), grid.GroupText(2)}), (QStringList{"Life", "Joint", "Term"}));
    EXPECT_EQ(grid.GroupRows(1), (QList<int>{1, 3}));
    const QAbstractItemModel& shown = *grid.View()->model();
    const QModelIndex joint = shown.index(1, 0);
    ASSERT_EQ(shown.rowCount(joint), 2);
    EXPECT_EQ(shown.index(1, 0, joint).data().toString(), "4");
    // The group's caption across the row, in the group column header's font.
    EXPECT_EQ(shown.index(1, 0).data().toString(), "Joint");
    EXPECT_TRUE(shown.index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(grid.View()->isFirstColumnSpanned(1, {}));

    // An edit under a group lands on that row of the model.
    ASSERT_TRUE(grid.View()->model()->setData(shown.index(0, 0, joint), QStringLiteral("20")));
    EXPECT_EQ(model.item(1, 0)->text(), "20");
    EXPECT_EQ(model.item(3, 0)->text(), "4");

    // Rows added later regroup on a refresh.
    model.appendRow({new QStandardItem(QStringLiteral("6")), new QStandardItem(QStringLiteral("Term"))});
    grid.Refresh();
    EXPECT_EQ(grid.GroupRows(2), (QList<int>{4, 5}));

    // Grouped by column 0, which a spanned row would paint hidden: the caption keeps its cell.
    grid.SetGroupColumn(0);
    EXPECT_TRUE(grid.ColumnVisible(1));
    EXPECT_EQ(grid.GroupCount(), 6);
    EXPECT_FALSE(grid.View()->isFirstColumnSpanned(0, {}));
    EXPECT_EQ(shown.index(0, 1).data().toString(), "1");

    // No group column gives the flat rows back.
    grid.SetGroupColumn(-1);
    EXPECT_TRUE(grid.ColumnVisible(0));
    EXPECT_EQ(grid.GroupCount(), 0);
    EXPECT_EQ(shown.rowCount(), 6);
    EXPECT_EQ(shown.rowCount(shown.index(0, 0)), 0);
}

} // namespace

namespace {

// A model that tells how many receivers its reset has.
class TCountedModel : public QStandardItemModel
{
public:
    TCountedModel() : QStandardItemModel(2, 2) {}
    int ResetReceivers() const { return receivers(SIGNAL(modelReset())); }
};

} // namespace

// A grid given its source again (as a window rebuilding its columns does)
// keeps one set of connections to it, not one more a time.
TEST(BandedGridSource, AModelSetAgainKeepsOneSetOfConnections)
{
    TCountedModel model;
    TBandedGridView grid;
    const int none = model.ResetReceivers();
    grid.SetModel(&model);
    const int once = model.ResetReceivers();
    EXPECT_GT(once, none);
    for (int i = 0; i < 3; ++i) {
        grid.SetModel(nullptr);
        grid.SetModel(&model);
    }
    grid.SetModel(&model);
    EXPECT_EQ(model.ResetReceivers(), once);
    grid.SetModel(nullptr);
    EXPECT_EQ(model.ResetReceivers(), none);
}
