#include "ui/framework/dxFunctions.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

TEST(dxFunctions, AcceleratorsAvoidTakenLetters)
{
    QStringList captions{"Open", "Options", "Save as"};
    AssignAccelerators(captions);
    EXPECT_EQ(captions, (QStringList{"&Open", "O&ptions", "&Save as"}));
    QStringList withShortcut{"Gap Analysis", "&Paycheck", "Print"};
    AssignAccelerators(withShortcut, {QChar('A'), QChar(), QChar()});
    EXPECT_EQ(withShortcut, (QStringList{"G&ap Analysis", "&Paycheck", "P&rint"}));
    QStringList words{"Save", "Save As", "Set"};
    AssignAccelerators(words);
    EXPECT_EQ(words, (QStringList{"&Save", "Save &As", "S&et"}));
}

TEST(dxFunctions, ComboFillSelectAndSort)
{
    QComboBox combo;
    FillImageComboItems(combo, {"Slow", "Medium", "Fast"}, false, 1);
    EXPECT_EQ(combo.itemData(2).toInt(), 3);
    SelectImageComboValue(combo, 2, 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Medium"));
    SelectImageComboValue(combo, 9, 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Fast"));
    SelectImageComboValue(combo, 9, 8);
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectImageComboText(combo, QStringLiteral("nothing"));
    EXPECT_EQ(combo.currentIndex(), 0);
    SelectImageComboText(combo, QStringLiteral("fast"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Fast"));
    FillImageComboItems(combo, {"beta", "(None)", "Alpha", "gamma"});
    SortImageComboBoxItems(combo, QStringLiteral("(None)"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("(None)"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Alpha"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("beta"));
    EXPECT_EQ(combo.itemData(2).toInt(), 0);
    FillMonthImageCombo(combo);
    EXPECT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("January"));
    EXPECT_EQ(combo.itemData(11).toInt(), 12);
}

TEST(dxFunctions, GridHeightCountsTheMinimumRows)
{
    EXPECT_EQ(CalcGridViewHeight(0, 3, 10, 20, 0), 20 + 2 + 3 * 18);
    EXPECT_EQ(CalcGridViewHeight(0, 3, 10, 20, 0, true), 20 + 2 + 4 * 18);
    EXPECT_EQ(CalcGridViewHeight(50, 3, 10, 20, 22, false, 25), 20 + 2 + 10 * 22 + 25);
}

} // namespace
