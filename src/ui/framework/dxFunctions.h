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

class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QTreeView;
class TZARQDateEdit;

// The grid's height for its rows (at least aMinRows, at most aMaxRows) under its header.
int CalcGridViewHeight(const QTreeView& aView, int aMinRows, int aMaxRows);
// The height of every row of the tree (opened branches included) under its header, inside the frame.
int CalcTreeListHeight(QTreeView& aView);
// (lines + aExtraLines) x the height of "W" in the memo's font + 6.
int CalcMemoHeight(const QPlainTextEdit& aMemo, int aExtraLines);
int CalcMemoHeight(const QTextEdit& aMemo, int aExtraLines);
// Widens the combo so the widest of aMinWidth and its item texts fits, the
// text held to aMaxWidth; the new width. With aMinWidth not below aMaxWidth
// the widest text alone is the width.
int FitImageComboWidth(QComboBox& aCombo, int aMinWidth, int aMaxWidth);
int FitComboBoxWidth(QComboBox& aCombo, int aMinWidth, int aMaxWidth);
// The content's size, with the scroll bar across it when that shows.
int GetLayoutContentWidth(const QScrollArea& aArea);
int GetLayoutContentHeight(const QScrollArea& aArea);
// The captions of the tabs in the tab font, 40 more for each.
int CalcTabbedGroupTabsWidth(const QTabWidget& aTabs);

// The check of date editors that hold birth or employment dates (a minimum
// age of 15, a maximum of 90): aDisplayValue is the text typed and becomes the
// date the editor keeps; aError tells whether aErrorText was set.
void ValidateAgeDateEdit(const QString& aFieldName, TZARQDateEdit& aEdit, QString& aDisplayValue, bool& aError,
    QString& aErrorText);
// Makes ValidateAgeDateEdit the editor's own check.
void UseAgeDateValidation(TZARQDateEdit& aEdit, const QString& aFieldName);
