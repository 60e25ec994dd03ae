#include "ui/framework/dxFunctions.h"

#include "ui/framework/Editors.h"

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <functional>
#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <QSet>

int IndexOfImageComboText(const QComboBox& aCombo, const QString& aText)
{
    for (int i = 0; i < aCombo.count(); ++i)
        if (aCombo.itemText(i).compare(aText, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IndexOfImageComboValue(const QComboBox& aCombo, const QVariant& aValue)
{
    for (int i = 0; i < aCombo.count(); ++i)
        if (aCombo.itemData(i) == aValue)
            return i;
    return -1;
}

bool ImageComboHasValue(const QComboBox& aCombo, const QVariant& aValue)
{
    return IndexOfImageComboValue(aCombo, aValue) >= 0;
}

void SelectImageComboValue(QComboBox& aCombo, int aValue, int aFallback)
{
    int i = IndexOfImageComboValue(aCombo, aValue);
    if (i < 0)
        i = IndexOfImageComboValue(aCombo, aFallback);
    if (i < 0 && aCombo.count() > 0)
        i = 0;
    aCombo.setCurrentIndex(i);
}

void SelectImageComboText(QComboBox& aCombo, const QString& aText)
{
    const int i = IndexOfImageComboText(aCombo, aText);
    aCombo.setCurrentIndex(i >= 0 ? i : (aCombo.count() > 0 ? 0 : -1));
}

void FillImageComboItems(QComboBox& aCombo, const QStringList& aTexts, bool aSort, int aStartValue)
{
    const QSignalBlocker blocker(&aCombo);
    aCombo.clear();
    for (int i = 0; i < aTexts.size(); ++i)
        aCombo.addItem(aTexts[i], aStartValue + i);
    if (aSort)
        SortImageComboBoxItems(aCombo, QString());
}

void FillYesNoImageCombo(QComboBox& aCombo)
{
    aCombo.clear();
    aCombo.addItem(QStringLiteral("No"), false);
    aCombo.addItem(QStringLiteral("Yes"), true);
}

void FillMonthImageCombo(QComboBox& aCombo)
{
    aCombo.clear();
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        aCombo.addItem(english.monthName(m, QLocale::LongFormat), m);
}

void SortImageComboBoxItems(QComboBox& aCombo, const QString& aFirstItem)
{
    QList<std::pair<QString, QVariant>> items;
    for (int i = 0; i < aCombo.count(); ++i)
        items.append({aCombo.itemText(i), aCombo.itemData(i)});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        const bool aFirst = !aFirstItem.isEmpty() && a.first.compare(aFirstItem, Qt::CaseInsensitive) == 0;
        const bool bFirst = !aFirstItem.isEmpty() && b.first.compare(aFirstItem, Qt::CaseInsensitive) == 0;
        if (aFirst != bFirst)
            return aFirst;
        return collator.compare(a.first, b.first) < 0;
    });
    const QSignalBlocker blocker(&aCombo);
    aCombo.clear();
    for (const auto& [text, value] : items)
        aCombo.addItem(text, value);
}

namespace {
int dxFunctionsAcceleratorPos(const QString& aCaption)
{
    for (int i = 0; i + 1 < aCaption.size(); ++i) {
        if (aCaption[i] != QLatin1Char('&'))
            continue;
        if (aCaption[i + 1] != QLatin1Char('&'))
            return i + 1;
        ++i;
    }
    return -1;
}
} // namespace

void AssignAccelerators(QStringList& aCaptions, const QList<QChar>& aShortcutKeys)
{
    QSet<QChar> used;
    QList<int> open;
    for (int i = 0; i < aCaptions.size(); ++i) {
        const int pos = dxFunctionsAcceleratorPos(aCaptions[i]);
        if (pos >= 0)
            used.insert(aCaptions[i][pos].toUpper());
        else
            open.append(i);
    }
    auto take = [&](int aItem, int aPos) {
        used.insert(aCaptions[aItem][aPos].toUpper());
        aCaptions[aItem].insert(aPos, QLatin1Char('&'));
    };
    QList<int> rest;
    for (int i : open) {
        const QChar key = i < aShortcutKeys.size() ? aShortcutKeys[i].toUpper() : QChar();
        const int pos = key.isLetter() && !used.contains(key) ? static_cast<int>(aCaptions[i].indexOf(key, 0, Qt::CaseInsensitive)) : -1;
        if (pos >= 0)
            take(i, pos);
        else
            rest.append(i);
    }
    open = rest;
    rest.clear();
    for (int i : open) {
        if (!aCaptions[i].isEmpty() && !used.contains(aCaptions[i][0].toUpper()))
            take(i, 0);
        else
            rest.append(i);
    }
    open = rest;
    rest.clear();
    for (int n = 0; n < open.size(); ++n) {
        const int i = open[n];
        bool done = false;
        if (i != aCaptions.size() - 1) {
            const QString& c = aCaptions[i];
            for (int k = 1; k < c.size() && !done; ++k)
                if (c[k - 1] == QLatin1Char(' ') && c[k] != QLatin1Char(' ') && !used.contains(c[k].toUpper())) {
                    take(i, k);
                    done = true;
                }
        }
        if (!done)
            rest.append(i);
    }
    for (int i : rest) {
        const QString& c = aCaptions[i];
        if (c.size() < 2)
            continue;
        for (int k = 1; k < c.size(); ++k)
            if (c[k] != QLatin1Char(' ') && !used.contains(c[k].toUpper())) {
                take(i, k);
                break;
            }
    }
}

void AssignBarItemAccelerators(const QList<QAction*>& aActions)
{
    QStringList captions;
    QList<QChar> keys;
    for (QAction* a : aActions) {
        captions << a->text();
        const QString key = a->shortcut().toString();
        keys << (key.isEmpty() ? QChar() : key.back());
    }
    AssignAccelerators(captions, keys);
    for (int i = 0; i < aActions.size(); ++i)
        aActions[i]->setText(captions[i]);
}

int CalcGridViewHeight(int aRecordCount, int aMinRows, int aMaxRows, int aHeaderHeight, int aRowHeight, bool aNewItemRow,
    int aFooterHeight)
{
    int rows = std::min(std::max(aRecordCount, aMinRows), aMaxRows);
    if (aNewItemRow)
        ++rows;
    const int rowHeight = aRowHeight > 0 ? aRowHeight : 18;
    return aHeaderHeight + 2 + rowHeight * rows + aFooterHeight;
}

int CalcGridViewHeight(const QTreeView& aView, int aMinRows, int aMaxRows)
{
    const QAbstractItemModel* model = aView.model();
    const int records = model ? model->rowCount(aView.rootIndex()) : 0;
    int rowHeight = 0;
    if (records > 0)
        rowHeight = aView.visualRect(model->index(0, 0, aView.rootIndex())).height();
    const int header = aView.header()->isHidden() ? 0 : aView.header()->sizeHint().height();
    return CalcGridViewHeight(records, aMinRows, aMaxRows, header, rowHeight);
}

int CalcTreeListHeight(QTreeView& aView)
{
    // Rows are laid out only where the view is, so it is made tall while measuring.
    const int height = aView.height();
    struct TRestoreHeight
    {
        QTreeView& View;
        int Height;
        ~TRestoreHeight() { View.resize(View.width(), Height); }
    } restore{aView, height};
    aView.resize(aView.width(), 10000);
    int rows = 0;
    const QAbstractItemModel* model = aView.model();
    std::function<void(const QModelIndex&)> add = [&](const QModelIndex& aParent) {
        if (!model)
            return;
        for (int r = 0; r < model->rowCount(aParent); ++r) {
            const QModelIndex row = model->index(r, 0, aParent);
            if (aView.isRowHidden(r, aParent))
                continue;
            rows += aView.visualRect(row).height();
            if (aView.isExpanded(row))
                add(row);
        }
    };
    add(aView.rootIndex());
    const int header = aView.header()->isHidden() ? 0 : aView.header()->sizeHint().height();
    return header + 2 * aView.frameWidth() + rows;
}

namespace {
int dxFunctionsMemoHeight(const QTextDocument& aDocument, const QFont& aFont, int aExtraLines)
{
    const int lines = aDocument.isEmpty() ? 0 : aDocument.blockCount();
    return (lines + aExtraLines) * QFontMetrics(aFont).boundingRect(QStringLiteral("W")).height() + 6;
}

int dxFunctionsWidestText(const QComboBox& aCombo, int aMinWidth)
{
    const QFontMetrics metrics(aCombo.font());
    int widest = aMinWidth;
    for (int i = 0; i < aCombo.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(aCombo.itemText(i)));
    return widest;
}

int dxFunctionsFitCombo(QComboBox& aCombo, int aWidest, int aMaxWidth)
{
    QStyleOptionComboBox option;
    option.initFrom(&aCombo);
    option.editable = aCombo.isEditable();
    const int textArea =
        aCombo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &aCombo).width();
    return aCombo.width() + std::min(aWidest, aMaxWidth) - textArea + 5;
}

int dxFunctionsApplyWidth(QComboBox& aCombo, int aWidth)
{
    aCombo.setMinimumWidth(aWidth);
    aCombo.resize(aWidth, aCombo.height());
    return aWidth;
}
} // namespace

int CalcMemoHeight(const QPlainTextEdit& aMemo, int aExtraLines)
{
    return dxFunctionsMemoHeight(*aMemo.document(), aMemo.font(), aExtraLines);
}

int CalcMemoHeight(const QTextEdit& aMemo, int aExtraLines)
{
    return dxFunctionsMemoHeight(*aMemo.document(), aMemo.font(), aExtraLines);
}

int FitImageComboWidth(QComboBox& aCombo, int aMinWidth, int aMaxWidth)
{
    const int widest = dxFunctionsWidestText(aCombo, aMinWidth);
    if (aMinWidth >= aMaxWidth)
        return dxFunctionsApplyWidth(aCombo, widest);
    return dxFunctionsApplyWidth(aCombo, dxFunctionsFitCombo(aCombo, widest, aMaxWidth));
}

int FitComboBoxWidth(QComboBox& aCombo, int aMinWidth, int aMaxWidth)
{
    return dxFunctionsApplyWidth(aCombo, dxFunctionsFitCombo(aCombo, dxFunctionsWidestText(aCombo, aMinWidth), aMaxWidth));
}

int GetLayoutContentWidth(const QScrollArea& aArea)
{
    const QWidget* content = aArea.widget();
    int width = content ? content->sizeHint().width() : 0;
    if (aArea.verticalScrollBar()->isVisible())
        width += aArea.verticalScrollBar()->sizeHint().width();
    return width;
}

int GetLayoutContentHeight(const QScrollArea& aArea)
{
    const QWidget* content = aArea.widget();
    int height = content ? content->sizeHint().height() : 0;
    if (aArea.horizontalScrollBar()->isVisible())
        height += aArea.horizontalScrollBar()->sizeHint().height();
    return height;
}

int CalcTabbedGroupTabsWidth(const QTabWidget& aTabs)
{
    const QFontMetrics metrics(aTabs.tabBar()->font());
    int width = 0;
    for (int i = 0; i < aTabs.count(); ++i)
        width += metrics.horizontalAdvance(QString(aTabs.tabText(i)).remove(QLatin1Char('&'))) + 40;
    return width;
}

void ValidateAgeDateEdit(const QString& aFieldName, TZARQDateEdit& aEdit, QString& aDisplayValue, bool& aError,
    QString& aErrorText)
{
    const TDateCheck check = ValidateAgeDateValue(aFieldName, aDisplayValue, TZARQDateEdit::ParseText(aDisplayValue),
        aEdit.Date(), aEdit.MinDate(), aEdit.MaxDate());
    aErrorText = check.ErrorText;
    aError = !aErrorText.isEmpty();
    aDisplayValue = check.Value ? EditorDateText(*check.Value) : QString();
}

void UseAgeDateValidation(TZARQDateEdit& aEdit, const QString& aFieldName)
{
    aEdit.OnValidate = [aFieldName](TZARQDateEdit& aEditor, const QString& aText) {
        return ValidateAgeDateValue(aFieldName, aText, TZARQDateEdit::ParseText(aText), aEditor.Date(), aEditor.MinDate(),
            aEditor.MaxDate());
    };
}
