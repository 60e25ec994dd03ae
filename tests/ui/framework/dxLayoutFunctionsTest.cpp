#include "database/lists/ClientWordLists.h"
#include "foundation/types/Exceptions.h"
#include "ui/framework/dxFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(dxLayoutFunctions, ReleasingAGroupFreesCaptionsAndKeepsControlsUnlessAsked)
{
    for (const bool freeControls : {false, true}) {
        QWidget owner;
        auto* layout = new QVBoxLayout(&owner);
        QPointer<QLabel> caption = new QLabel(QStringLiteral("Name"), &owner);
        QPointer<QCheckBox> check = new QCheckBox(QStringLiteral("Joint"), &owner);
        QPointer<QLineEdit> edit = new QLineEdit(&owner);
        auto* nested = new QHBoxLayout;
        QPointer<QLabel> nestedCaption = new QLabel(QStringLiteral("Age"), &owner);
        QPointer<QSpinBox> nestedSpin = new QSpinBox(&owner);
        nested->addWidget(nestedCaption);
        nested->addWidget(nestedSpin);
        layout->addWidget(caption);
        layout->addWidget(check);
        layout->addWidget(edit);
        layout->addLayout(nested);
        layout->addStretch();
        owner.show();
        ReleaseLayoutGroupItems(*layout, freeControls);
        EXPECT_EQ(layout->count(), 0);
        EXPECT_TRUE(caption.isNull());
        EXPECT_TRUE(check.isNull());
        EXPECT_TRUE(nestedCaption.isNull());
        EXPECT_EQ(edit.isNull(), freeControls);
        EXPECT_EQ(nestedSpin.isNull(), freeControls);
        if (!freeControls) {
            EXPECT_TRUE(edit->isHidden());
            EXPECT_TRUE(nestedSpin->isHidden());
        }
    }
}

class TOddLayoutItem : public QLayoutItem
{
public:
    QSize sizeHint() const override { return {}; }
    QSize minimumSize() const override { return {}; }
    QSize maximumSize() const override { return {}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect&) override {}
    QRect geometry() const override { return {}; }
    bool isEmpty() const override { return true; }
};

TEST(dxLayoutFunctions, AnItemOfAnotherKindRaisesAfterTheOnesBeforeIt)
{
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    QPointer<QLabel> caption = new QLabel(QStringLiteral("Name"), &owner);
    layout->addWidget(caption);
    layout->addItem(new TOddLayoutItem);
    try {
        ReleaseLayoutGroupItems(*layout, false);
        FAIL() << "no exception";
    } catch (const EArgumentError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("unhandled TdxCustomLayoutITem class in releasing objects: ")));
    }
    EXPECT_TRUE(caption.isNull());
    EXPECT_EQ(layout->count(), 1);
}

TEST(dxLayoutFunctions, NestedGroupsCountOnlyWhenTheyShowSomething)
{
    QWidget group;
    auto* inner = new QGroupBox(&group);
    auto* innerLabel = new QLabel(QStringLiteral("x"), inner);
    auto* plain = new QLabel(QStringLiteral("y"), &group);
    struct Case { bool InnerShown; bool InnerLabelShown; bool PlainShown; bool Item; bool Content; };
    const Case cases[] = {
        {true, true, false, true, true},
        // A shown group that shows nothing is an item but no content.
        {true, false, false, true, false},
        {false, true, false, false, false},
        {false, false, true, true, true},
    };
    for (const Case& c : cases) {
        inner->setVisible(c.InnerShown);
        innerLabel->setVisible(c.InnerLabelShown);
        plain->setVisible(c.PlainShown);
        EXPECT_EQ(LayoutGroupHasVisibleItem(group), c.Item);
        EXPECT_EQ(LayoutGroupHasVisibleContent(group), c.Content);
    }
}

TEST(dxLayoutFunctions, ComboAndListFilling)
{
    QComboBox combo;
    FillImageComboFromStrings(combo, {{QStringLiteral("Monthly"), 12}, {QStringLiteral("Weekly"), 52}});
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Weekly"));
    EXPECT_EQ(combo.itemData(1).toInt(), 52);
    FillImageComboFromIntegers(combo, {5, 10});
    EXPECT_EQ(combo.itemText(0), QStringLiteral("5"));
    // The same value of another type is not the same value.
    EXPECT_EQ(IndexOfImageComboVariant(combo, QVariant(10)), 1);
    EXPECT_EQ(IndexOfImageComboVariant(combo, QVariant(QStringLiteral("10"))), -1);

    TNoteTypes words;
    words.Add(4, QStringLiteral("Phone"));
    words.Add(9, QStringLiteral("Letter"));
    QListWidget list;
    list.addItem(QStringLiteral("old"));
    FillCheckListFromWords(list, nullptr);
    EXPECT_EQ(list.count(), 1);
    FillCheckListFromWords(list, &words);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Letter"));
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toInt(), 9);
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);

    QStandardItemModel data;
    FillMemDataFromStrings(data, {QStringLiteral("One"), QStringLiteral("Two")}, QStringLiteral(" years"));
    ASSERT_EQ(data.rowCount(), 2);
    EXPECT_EQ(data.item(1, 0)->data(Qt::EditRole).toInt(), 1);
    EXPECT_EQ(data.item(1, 1)->text(), QStringLiteral("Two years"));
}

TEST(dxLayoutFunctions, SpreadsheetCellHeightFollowsItsTextAndSpan)
{
    QTableWidget sheet(3, 3);
    sheet.setColumnWidth(0, 60);
    sheet.setColumnWidth(1, 60);
    sheet.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Short")));
    sheet.setItem(1, 0, new QTableWidgetItem(QStringLiteral("A much longer text that must wrap over several lines")));
    sheet.setItem(2, 0, new QTableWidgetItem(QStringLiteral("A much longer text that must wrap over several lines")));
    sheet.setSpan(2, 0, 1, 2);
    sheet.setItem(0, 2, new QTableWidgetItem(QStringLiteral("Tall")));
    sheet.setSpan(0, 2, 2, 1);
    const int line = QFontMetrics(sheet.item(0, 0)->font()).lineSpacing();
    EXPECT_EQ(CalcSpreadSheetCellHeight(sheet, 0, 1), 0);          // no text
    EXPECT_EQ(CalcSpreadSheetCellHeight(sheet, 0, 2), 0);          // spans two rows
    EXPECT_EQ(CalcSpreadSheetCellHeight(sheet, 0, 0), line);
    const int narrow = CalcSpreadSheetCellHeight(sheet, 1, 0);
    const int wide = CalcSpreadSheetCellHeight(sheet, 2, 0);
    EXPECT_GT(narrow, 2 * line);
    EXPECT_LT(wide, narrow);                                        // the span gives it both columns
    EXPECT_EQ(CalcSpreadSheetCellHeight(sheet, 0, 0, 3, 2), line + 3 + 2);
}

TEST(dxLayoutFunctions, DisplayTextAndCaptions)
{
    QLineEdit edit(QStringLiteral("abc"));
    QSpinBox spin;
    spin.setValue(7);
    spin.setSuffix(QStringLiteral(" yrs"));
    QComboBox combo;
    combo.addItem(QStringLiteral("Yes"));
    EXPECT_EQ(GetEditDisplayText(edit), QStringLiteral("abc"));
    EXPECT_EQ(GetEditDisplayText(spin), QStringLiteral("7 yrs"));
    EXPECT_EQ(GetEditDisplayText(combo), QStringLiteral("Yes"));
    QLabel label;
    QGroupBox box;
    SetLayoutItemsCaption(QStringLiteral("Balance"), {&label, &box});
    EXPECT_EQ(label.text(), QStringLiteral("Balance"));
    EXPECT_EQ(box.title(), QStringLiteral("Balance"));
    bool clicked = false;
    QAction* button = AddEditButton(edit, ebkEllipsis, [&] { clicked = true; });
    button->trigger();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(IndexOfBarButtonLink(edit.actions(), button), edit.actions().indexOf(button));
}

} // namespace
