#include "ui/framework/dxFunctions.h"

#include "database/lists/WordLists.h"
#include "foundation/types/Exceptions.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/Editors.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>

#include <QAction>
#include <QEvent>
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
    const TDateCheck check = ValidateAgeDateValue(aFieldName, aDisplayValue, aEdit.ReadText(aDisplayValue),
        aEdit.Date(), aEdit.MinDate(), aEdit.MaxDate());
    aErrorText = check.ErrorText;
    aError = !aErrorText.isEmpty();
    aDisplayValue = check.Value ? EditorDateText(*check.Value) : QString();
}

void UseAgeDateValidation(TZARQDateEdit& aEdit, const QString& aFieldName)
{
    aEdit.OnValidate = [aFieldName](TZARQDateEdit& aEditor, const QString& aText) {
        return ValidateAgeDateValue(aFieldName, aText, aEditor.ReadText(aText), aEditor.Date(), aEditor.MinDate(),
            aEditor.MaxDate());
    };
}

int IndexOfImageComboVariant(const QComboBox& aCombo, const QVariant& aValue)
{
    for (int i = 0; i < aCombo.count(); ++i) {
        const QVariant v = aCombo.itemData(i);
        if (v.metaType() == aValue.metaType() && v == aValue)
            return i;
    }
    return -1;
}

void FillImageComboItemsFromZero(QComboBox& aCombo, const QStringList& aTexts, bool aSort)
{
    FillImageComboItems(aCombo, aTexts, aSort, 0);
}

void FillImageComboFromIntegers(QComboBox& aCombo, const QList<int>& aValues)
{
    const QSignalBlocker block(aCombo);
    aCombo.clear();
    for (int v : aValues)
        aCombo.addItem(QString::number(v), v);
}

void FillImageComboFromStrings(QComboBox& aCombo, const QList<QPair<QString, int>>& aItems)
{
    const QSignalBlocker block(aCombo);
    aCombo.clear();
    for (const auto& item : aItems)
        aCombo.addItem(item.first, item.second);
}

void FillCheckListFromWords(QListWidget& aList, const TBaseWords* aWords)
{
    if (!aWords)
        return;
    aList.clear();
    for (int i = 0; i < aWords->Count(); ++i) {
        auto* item = new QListWidgetItem(aWords->Items(i).Word(), &aList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, aWords->Items(i).ID());
    }
}

void FillCheckComboFromWords(QAbstractButton& aCheckCombo, const TBaseWords* aWords)
{
    auto* tool = qobject_cast<QToolButton*>(&aCheckCombo);
    QMenu* menu = tool ? tool->menu() : nullptr;
    if (tool && !menu) {
        menu = new QMenu(tool);
        tool->setMenu(menu);
        tool->setPopupMode(QToolButton::InstantPopup);
    }
    if (!menu)
        return;
    menu->clear();
    if (!aWords)
        return;
    for (int i = 0; i < aWords->Count(); ++i) {
        QAction* a = menu->addAction(aWords->Items(i).Word());
        a->setCheckable(true);
        a->setData(aWords->Items(i).ID());
    }
}

void FillMemDataFromStrings(QStandardItemModel& aData, const QStringList& aTexts, const QString& aSuffix)
{
    aData.clear();
    aData.setColumnCount(2);
    for (int i = 0; i < aTexts.size(); ++i)
        aData.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(aTexts[i] + aSuffix)});
    for (int i = 0; i < aTexts.size(); ++i)
        aData.item(i, 0)->setData(i, Qt::EditRole);
}

namespace {
bool DxIsLayoutGroup(const QWidget& aWidget)
{
    return qobject_cast<const QGroupBox*>(&aWidget) != nullptr;
}
} // namespace

bool LayoutGroupHasVisibleItem(const QWidget& aGroup)
{
    for (const QWidget* w : aGroup.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            return true;
    return false;
}

bool LayoutGroupHasVisibleContent(const QWidget& aGroup)
{
    for (const QWidget* w : aGroup.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        if (!DxIsLayoutGroup(*w) || LayoutGroupHasVisibleContent(*w))
            return true;
    }
    return false;
}

int VisibleBandColumnCount(const QHeaderView& aHeader)
{
    int count = 0;
    for (int i = 0; i < aHeader.count(); ++i)
        if (!aHeader.isSectionHidden(i))
            ++count;
    return count;
}

void SetGridItemsVisible(bool aVisible, QTreeView& aGrid, const QList<int>& aColumns)
{
    for (int c : aColumns)
        aGrid.setColumnHidden(c, !aVisible);
}

void SetLayoutItemsEnabled(bool aEnabled, const QList<QWidget*>& aItems)
{
    for (QWidget* w : aItems)
        if (w)
            w->setEnabled(aEnabled);
}

void SetLayoutItemsCaption(const QString& aCaption, const QList<QWidget*>& aItems)
{
    for (QWidget* w : aItems) {
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(aCaption);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(aCaption);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(aCaption);
    }
}

void ReleaseLayoutGroupItems(QLayout& aGroup, bool aFreeControls)
{
    while (aGroup.count() > 0) {
        QLayoutItem* item = aGroup.itemAt(0);
        if (QLayout* nested = item->layout()) {
            ReleaseLayoutGroupItems(*nested, aFreeControls);
            delete aGroup.takeAt(0);
            continue;
        }
        if (item->spacerItem()) {
            delete aGroup.takeAt(0);
            continue;
        }
        QWidget* w = item->widget();
        if (!w)
            throw EArgumentError(QStringLiteral("unhandled TdxCustomLayoutITem class in releasing objects: ") +
                                 QString::fromLatin1(typeid(*item).name()));
        const auto* frame = qobject_cast<QFrame*>(w);
        const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
                             qobject_cast<QRadioButton*>(w) ||
                             (frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine));
        delete aGroup.takeAt(0);
        if (caption || aFreeControls)
            delete w;
        else
            w->hide();
    }
}

void ConfigureHintStyle(QWidget& aWidget)
{
    aWidget.setToolTipDuration(25000);
    for (QWidget* w : aWidget.findChildren<QWidget*>())
        w->setToolTipDuration(25000);
}

void SetDropDownArrowGlyph(QAbstractButton& aButton)
{
    const QIcon glyph = LoadGlyphFromResource(QStringLiteral("BUTTON_DOWN_ARROW"));
    aButton.setIcon(glyph.isNull() ? aButton.style()->standardIcon(QStyle::SP_ArrowDown) : glyph);
}

namespace {
QAction* DxAddLineEditButton(QLineEdit& aEdit, const QIcon& aIcon, const std::function<void()>& aOnClick)
{
    QAction* action = aEdit.addAction(aIcon, QLineEdit::TrailingPosition);
    if (aOnClick)
        QObject::connect(action, &QAction::triggered, &aEdit, aOnClick);
    return action;
}
} // namespace

QAction* AddGlyphEditButton(QLineEdit& aEdit, const QString& aResourceName, const std::function<void()>& aOnClick)
{
    return DxAddLineEditButton(aEdit, LoadGlyphFromResource(aResourceName), aOnClick);
}

QAction* AddEditButton(QLineEdit& aEdit, TEditButtonKind aKind, const std::function<void()>& aOnClick)
{
    QIcon icon;
    switch (aKind) {
    case ebkDown: icon = aEdit.style()->standardIcon(QStyle::SP_ArrowDown); break;
    case ebkEllipsis: icon = aEdit.style()->standardIcon(QStyle::SP_FileDialogContentsView); break;
    case ebkGlyph: break;
    }
    QAction* action = DxAddLineEditButton(aEdit, icon, aOnClick);
    if (aKind == ebkEllipsis && icon.isNull())
        action->setText(QStringLiteral("..."));
    return action;
}

int IndexOfBarButtonLink(const QList<QAction*>& aLinks, const QAction* aButton)
{
    for (int i = 0; i < aLinks.size(); ++i)
        if (aLinks[i] == aButton)
            return i;
    return -1;
}

QString GetEditDisplayText(const QWidget& aEditor)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&aEditor))
        return line->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&aEditor))
        return spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&aEditor))
        return combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&aEditor))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&aEditor))
        return label->text();
    return {};
}

int CalcSpreadSheetCellHeight(const QTableWidget& aSheet, int aRow, int aColumn, int aIndent, int aBorderWidth)
{
    const QTableWidgetItem* item = aSheet.item(aRow, aColumn);
    if (!item || item->text().isEmpty())
        return 0;
    const int rowSpan = aSheet.rowSpan(aRow, aColumn);
    const int columnSpan = aSheet.columnSpan(aRow, aColumn);
    if (rowSpan > 1)
        return 0;
    int width = 0;
    for (int c = aColumn; c < aColumn + columnSpan; ++c)
        width += aSheet.columnWidth(c);
    const int margin = aBorderWidth / 2;
    width = std::max(1, width - 2 * margin - aIndent);
    const QFontMetrics fm(item->font());
    const QRect bounds = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, item->text());
    const int lines = std::max(1, (bounds.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
    return lines * fm.lineSpacing() + aIndent + 2 * margin;
}

TScrollDownOnlyArea::TScrollDownOnlyArea(QWidget* aContent, QWidget* aParent) : QScrollArea(aParent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(aContent);
    aContent->installEventFilter(this);
}

QSize TScrollDownOnlyArea::sizeHint() const
{
    return widget() ? Widen(QScrollArea::sizeHint(), widget()->sizeHint().width()) : QScrollArea::sizeHint();
}

QSize TScrollDownOnlyArea::minimumSizeHint() const
{
    return widget() ? Widen(QScrollArea::minimumSizeHint(), widget()->minimumSizeHint().width())
                    : QScrollArea::minimumSizeHint();
}

bool TScrollDownOnlyArea::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // Rows shown, hidden or renamed change the width the content needs.
    if (aObject == widget() && aEvent->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(aObject, aEvent);
}

QSize TScrollDownOnlyArea::Widen(QSize aSize, int aContentWidth) const
{
    const int width = aContentWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {std::max(aSize.width(), width), aSize.height()};
}
