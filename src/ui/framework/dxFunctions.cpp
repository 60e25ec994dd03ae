#include "ui/framework/dxFunctions.h"

#include <QAction>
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
