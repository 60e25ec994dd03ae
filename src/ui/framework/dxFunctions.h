#pragma once

// Utility routines of the program's combo boxes, menus and grids.

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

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

class QAbstractButton;
class QHeaderView;
class QLayout;
class QLineEdit;
class QListWidget;
class QStandardItemModel;
class QTableWidget;
class QWidget;
class TBaseWords;

// Bar items gathered for the ribbon, several at a time.
class TdxBarItemList : public QList<QAction*>
{
public:
    void Add(std::initializer_list<QAction*> aItems)
    {
        for (QAction* a : aItems)
            append(a);
    }
};

// The first item holding the same value of the same type; -1.
int IndexOfImageComboVariant(const QComboBox& aCombo, const QVariant& aValue);
void FillImageComboItemsFromZero(QComboBox& aCombo, const QStringList& aTexts, bool aSort = false);
// One item per integer, its text the decimal number.
void FillImageComboFromIntegers(QComboBox& aCombo, const QList<int>& aValues);
// One item per text, valued by the integer beside it.
void FillImageComboFromStrings(QComboBox& aCombo, const QList<QPair<QString, int>>& aItems);
// One checkable item per word, the word's id as its data; nothing without a list.
void FillCheckListFromWords(QListWidget& aList, const TBaseWords* aWords);
// One checkable menu entry per word of a check combo's menu, the id as its data.
void FillCheckComboFromWords(QAbstractButton& aCheckCombo, const TBaseWords* aWords);
// Two columns: the index and the text followed by aSuffix.
void FillMemDataFromStrings(QStandardItemModel& aData, const QStringList& aTexts, const QString& aSuffix);
inline int FitDBImageComboWidth(QComboBox& aCombo, int aMinWidth, int aMaxWidth)
{
    return FitImageComboWidth(aCombo, aMinWidth, aMaxWidth);
}

// A layout group is a widget holding items; a nested group counts only when
// it is shown and itself shows something.
bool LayoutGroupHasVisibleItem(const QWidget& aGroup);
bool LayoutGroupHasVisibleContent(const QWidget& aGroup);
// The shown columns of a grid's header.
int VisibleBandColumnCount(const QHeaderView& aHeader);
void SetGridItemsVisible(bool aVisible, QTreeView& aGrid, const QList<int>& aColumns);
void SetLayoutItemsEnabled(bool aEnabled, const QList<QWidget*>& aItems);
// Labels, buttons and group boxes take the caption.
void SetLayoutItemsCaption(const QString& aCaption, const QList<QWidget*>& aItems);
// Empties the layout: captions, check and radio buttons, spacers and lines
// are freed; other controls are freed with aFreeControls, else hidden and
// kept; nested layouts are emptied and freed. Raises EArgumentError for an
// item of any other kind (the items before it are gone already).
void ReleaseLayoutGroupItems(QLayout& aGroup, bool aFreeControls);
// Hints of the widget and its children stay 25 seconds.
void ConfigureHintStyle(QWidget& aWidget);
void SetDropDownArrowGlyph(QAbstractButton& aButton);
enum TEditButtonKind { ebkEllipsis, ebkDown, ebkGlyph };
// A button at the editor's right end, calling aOnClick.
QAction* AddGlyphEditButton(QLineEdit& aEdit, const QString& aResourceName, const std::function<void()>& aOnClick);
QAction* AddEditButton(QLineEdit& aEdit, TEditButtonKind aKind, const std::function<void()>& aOnClick = {});
int IndexOfBarButtonLink(const QList<QAction*>& aLinks, const QAction* aButton);
// What the editor shows for its value.
QString GetEditDisplayText(const QWidget& aEditor);
// The height the cell's text needs in its column's width: 0 for an empty
// cell and for any cell of a span but the top-left one of a one-row span.
int CalcSpreadSheetCellHeight(const QTableWidget& aSheet, int aRow, int aColumn, int aIndent = 0, int aBorderWidth = 0);

// A column that scrolls only downwards: the area asks for its content's width
// and the room of its vertical bar, its preferred width beside its narrowest,
// so nothing runs under the bar nor off the side (a box sizes its preferred
// width to its longest choice, a long plan name too). It follows the content
// as rows show, hide or change.
class TScrollDownOnlyArea : public QScrollArea
{
public:
    explicit TScrollDownOnlyArea(QWidget* aContent, QWidget* aParent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    QSize Widen(QSize aSize, int aContentWidth) const;
};
