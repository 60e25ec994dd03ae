#pragma once

// Utility routines of the program's combo boxes, menus and grids.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAction;
class QComboBox;

// Items of a combo box carry their value as item data.
int IndexOfImageComboText(const QComboBox& aCombo, const QString& aText);
int IndexOfImageComboValue(const QComboBox& aCombo, const QVariant& aValue);
bool ImageComboHasValue(const QComboBox& aCombo, const QVariant& aValue);
// The item of aValue, else of aFallback, else the first item.
void SelectImageComboValue(QComboBox& aCombo, int aValue, int aFallback);
// The item of that text (any letter case), else the first item.
void SelectImageComboText(QComboBox& aCombo, const QString& aText);
// One item per text, valued aStartValue + its index; sorted when asked.
void FillImageComboItems(QComboBox& aCombo, const QStringList& aTexts, bool aSort = false, int aStartValue = 0);
void FillYesNoImageCombo(QComboBox& aCombo);
void FillMonthImageCombo(QComboBox& aCombo);
// Sorts by text (any letter case) with aFirstItem (when present) first.
void SortImageComboBoxItems(QComboBox& aCombo, const QString& aFirstItem);

// Gives each caption a keyboard accelerator ("&" before a letter) no other
// caption uses: an existing one, the letter of the shortcut, the first
// letter, the first letter of a later word, any later letter.
void AssignAccelerators(QStringList& aCaptions, const QList<QChar>& aShortcutKeys = {});
void AssignBarItemAccelerators(const QList<QAction*>& aActions);

// Rows at least aMinRows and at most aMaxRows (plus the new-item row), each
// aRowHeight (18 when no row shows).
int CalcGridViewHeight(int aRecordCount, int aMinRows, int aMaxRows, int aHeaderHeight, int aRowHeight,
    bool aNewItemRow = false, int aFooterHeight = 0);
