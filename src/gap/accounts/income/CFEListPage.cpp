#include "gap/accounts/income/CFEListPage.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/RetireActMsgs.h"
#include "ui/framework/Editors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

TframeCFEListPage::TframeCFEListPage(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                                     TAccountEditorMode aMode, const QString& aCaption, const QString& aHeader)
    : TframeBaseCFE(aOwner, aRetireCalcs, aPenData, aMode), FHeader(aHeader)
{
    const TCFEPageFrame frame = BuildCFEPageFrame(this, aCaption, aHeader, true);
    FNoAccount = frame.NoAccount;
    FAccountGroup = frame.AccountGroup;
    FBody = frame.BodyLayout;
    FCaptionLabel = frame.Caption;
    FHeaderLabel = frame.Header;
    QWidget* inner = frame.Body;
    QFormLayout* top = AddGroup(QStringLiteral("Account"), QString());
    FName = new QLineEdit(inner);
    FName->setMaxLength(30);
    AddItem(top, QStringLiteral("Account Name"), FName);
    BindNameEditor();
}

QFormLayout* TframeCFEListPage::AddGroup(const QString& aKey, const QString& aTitle)
{
    auto* box = new QGroupBox(aTitle, FBody->parentWidget());
    if (aTitle.isEmpty())
        box->setFlat(true);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignLeft);
    FBody->addWidget(box);
    TItem item;
    item.Group = box;
    item.Caption = aTitle;
    FItems.insert(aKey, item);
    return form;
}

void TframeCFEListPage::AddItem(QFormLayout* aForm, const QString& aKey, QWidget* aField, const QString& aCaption)
{
    TItem item;
    item.Form = aForm;
    item.Field = aField;
    item.Caption = aCaption.isNull() ? aKey : aCaption;
    // Check and radio items carry their own caption.
    if (qobject_cast<QAbstractButton*>(aField) && !qobject_cast<QPushButton*>(aField))
        aForm->addRow(aField);
    else
        aForm->addRow(item.Caption, aField);
    FItems.insert(aKey, item);
}

TframeCFEListPage::TItem* TframeCFEListPage::Item(const QString& aKey)
{
    auto it = FItems.find(aKey);
    return it == FItems.end() ? nullptr : &it.value();
}

const TframeCFEListPage::TItem* TframeCFEListPage::Item(const QString& aKey) const
{
    auto it = FItems.constFind(aKey);
    return it == FItems.constEnd() ? nullptr : &it.value();
}

void TframeCFEListPage::ShowItem(const QString& aKey, bool aValue)
{
    TItem* item = Item(aKey);
    if (!item)
        return;
    item->Shown = aValue;
    if (item->Group)
        item->Group->setVisible(aValue);
    else
        item->Form->setRowVisible(item->Field, aValue);
}

void TframeCFEListPage::EnableItem(const QString& aKey, bool aValue)
{
    TItem* item = Item(aKey);
    if (!item)
        return;
    item->Enabled = aValue;
    QWidget* w = item->Group ? static_cast<QWidget*>(item->Group) : item->Field;
    w->setEnabled(aValue);
    if (item->Form)
        if (QWidget* label = item->Form->labelForField(item->Field))
            label->setEnabled(aValue);
}

void TframeCFEListPage::SetItemCaption(const QString& aKey, const QString& aCaption)
{
    TItem* item = Item(aKey);
    if (!item || item->Caption == aCaption)
        return;
    item->Caption = aCaption;
    if (item->Group)
        item->Group->setTitle(aCaption);
    else if (auto* label = qobject_cast<QLabel*>(item->Form->labelForField(item->Field)))
        label->setText(aCaption);
}

void TframeCFEListPage::MoveItemAfter(const QString& aKey, const QString& aAfterKey)
{
    TItem* item = Item(aKey);
    const TItem* after = Item(aAfterKey);
    if (!item || !after || item->Form != after->Form || !item->Form)
        return;
    QFormLayout* form = item->Form;
    int row = -1, afterRow = -1;
    QFormLayout::ItemRole role;
    form->getWidgetPosition(item->Field, &row, &role);
    form->getWidgetPosition(after->Field, &afterRow, &role);
    if (row < 0 || afterRow < 0 || row == afterRow + 1)
        return;
    QFormLayout::TakeRowResult taken = form->takeRow(row);
    if (row < afterRow)
        --afterRow;
    QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
    QWidget* field = taken.fieldItem ? taken.fieldItem->widget() : nullptr;
    delete taken.labelItem;
    delete taken.fieldItem;
    if (label)
        form->insertRow(afterRow + 1, label, field);
    else
        form->insertRow(afterRow + 1, field);
    form->setRowVisible(field, item->Shown);
}

QWidget* TframeCFEListPage::ItemField(const QString& aKey) const
{
    const TItem* item = Item(aKey);
    return item ? (item->Group ? item->Group : item->Field) : nullptr;
}

bool TframeCFEListPage::ItemShown(const QString& aKey) const
{
    const TItem* item = Item(aKey);
    return item && item->Shown;
}

bool TframeCFEListPage::ItemEnabled(const QString& aKey) const
{
    const TItem* item = Item(aKey);
    return item && item->Enabled;
}

QString TframeCFEListPage::ItemCaption(const QString& aKey) const
{
    const TItem* item = Item(aKey);
    return item ? item->Caption : QString();
}

QStringList TframeCFEListPage::ShownItemsOf(const QString& aGroupKey) const
{
    const TItem* group = Item(aGroupKey);
    QStringList keys;
    if (!group || !group->Group)
        return keys;
    auto* form = qobject_cast<QFormLayout*>(group->Group->layout());
    for (int row = 0; form && row < form->rowCount(); ++row) {
        QLayoutItem* li = form->itemAt(row, QFormLayout::FieldRole);
        if (!li)
            li = form->itemAt(row, QFormLayout::SpanningRole);
        QWidget* w = li ? li->widget() : nullptr;
        for (auto it = FItems.constBegin(); it != FItems.constEnd(); ++it)
            if (w && it->Field == w && it->Shown)
                keys << it.key();
    }
    return keys;
}

QStringList TframeCFEListPage::ComboTexts(const QComboBox* aCombo)
{
    QStringList texts;
    for (int i = 0; i < aCombo->count(); ++i)
        texts << aCombo->itemText(i);
    return texts;
}

TZARQNumberEdit* TframeCFEListPage::NewNumber(int aDecimals, std::optional<double> aMin, std::optional<double> aMax,
                                              bool aCurrency)
{
    auto* edit = new TZARQNumberEdit(aCurrency ? TNumberEditKind::Currency : TNumberEditKind::Spin, FBody->parentWidget());
    edit->SetDecimals(aDecimals);
    edit->SetRange(aMin, aMax);
    edit->setMaximumWidth(ScaleByPPI(140));
    return edit;
}

TZARQDateEdit* TframeCFEListPage::NewDate()
{
    auto* edit = new TZARQDateEdit(FBody->parentWidget());
    edit->setMaximumWidth(ScaleByPPI(140));
    return edit;
}

QComboBox* TframeCFEListPage::NewCombo(const QStringList& aCaptions, const QList<int>& aValues)
{
    auto* combo = new QComboBox(FBody->parentWidget());
    for (int i = 0; i < aCaptions.size(); ++i)
        combo->addItem(aCaptions[i], i < aValues.size() ? aValues[i] : i);
    return combo;
}

QCheckBox* TframeCFEListPage::NewCheck(const QString& aCaption)
{
    return new QCheckBox(aCaption, FBody->parentWidget());
}

void TframeCFEListPage::CommitOnLeave(TZARQNumberEdit* aEdit)
{
    // The editor announces a value only when leaving it changed the value.
    connect(aEdit, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (!Loading())
            DoChanged();
    });
}

void TframeCFEListPage::CommitOnLeave(TZARQDateEdit* aEdit)
{
    connect(aEdit, &TZARQDateEdit::DateChanged, this, [this] {
        if (!Loading())
            DoChanged();
    });
}

void TframeCFEListPage::CommitOnChange(QComboBox* aCombo)
{
    connect(aCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading())
            DoChanged();
    });
}

void TframeCFEListPage::CommitOnChange(QCheckBox* aCheck)
{
    connect(aCheck, &QCheckBox::toggled, this, [this] {
        if (!Loading())
            DoChanged();
    });
}

int TframeCFEListPage::ComboValue(const QComboBox* aCombo)
{
    return aCombo->currentIndex() < 0 ? 0 : aCombo->currentData().toInt();
}

void TframeCFEListPage::SetComboValue(QComboBox* aCombo, int aValue)
{
    aCombo->setCurrentIndex(aCombo->findData(aValue));
}

double TframeCFEListPage::NumberValue(const TZARQNumberEdit* aEdit)
{
    return aEdit->Value().value_or(0);
}

Currency TframeCFEListPage::MoneyValue(const TZARQNumberEdit* aEdit)
{
    return Currency::FromDouble(NumberValue(aEdit));
}

double TframeCFEListPage::DateValue(const TZARQDateEdit* aEdit)
{
    // A cleared editor may hold an empty date rather than none.
    const std::optional<QDate> date = aEdit->Date();
    return date && date->isValid() ? DateTime::FromQDate(*date) : 0;
}

void TframeCFEListPage::SetDateValue(TZARQDateEdit* aEdit, double aDate)
{
    if (aDate <= 0)
        aEdit->SetDate(std::nullopt);
    else
        aEdit->SetDate(DateTime::ToQDate(aDate));
}

void TframeCFEListPage::UpdateTaxation(const QString& aGroupKey, const QString& aDependentKey, bool aDependentShown,
                                       int aTaxBasis)
{
    const TRetireTaxMethod method = FRetireCalcs.Settings().TaxMethod();
    ShowItem(aGroupKey, method != rtmNone);
    ShowItem(aDependentKey, aDependentShown);
    const bool taxWise = EditorMode() == aemAdvanced && method == rtmTaxWise && aTaxBasis != 0;
    ShowItem(QStringLiteral("Taxed As"), taxWise);
    ShowItem(QStringLiteral("Tax-Bracket Priority"), taxWise);
}

void TframeCFEListPage::ShowAccountMessages(QFormLayout* aForm, const QString& aGroupKey, const TRetireActMsgs* aMsgs)
{
    while (aForm->count() > 0) {
        QLayoutItem* item = aForm->takeAt(0);
        delete item->widget();
        delete item;
    }
    const int n = aMsgs ? aMsgs->Count() : 0;
    ShowItem(aGroupKey, n > 0);
    for (int i = 0; i < n; ++i) {
        auto* label = new QLabel(aMsgs->Items(i).Text, aForm->parentWidget());
        label->setWordWrap(true);
        aForm->addRow(label);
    }
}

QStringList TframeCFEListPage::MessageLabelTexts(const QFormLayout* aForm)
{
    QStringList texts;
    for (int i = 0; i < aForm->rowCount(); ++i)
        if (QLayoutItem* li = aForm->itemAt(i, QFormLayout::SpanningRole))
            if (auto* label = qobject_cast<QLabel*>(li->widget()))
                texts << label->text();
    return texts;
}

QString TframeCFEListPage::MonthYearText(double aDate)
{
    return aDate > 0 ? QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy"))
                     : QString();
}

void TframeCFEListPage::ClearEditors()
{
    GetNameEditor()->clear();
    for (TZARQNumberEdit* e : findChildren<TZARQNumberEdit*>())
        e->SetValue(std::nullopt);
    for (TZARQDateEdit* e : findChildren<TZARQDateEdit*>())
        e->SetDate(std::nullopt);
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setChecked(false);
}

void TframeCFEListPage::AccountAdded(int aActID)
{
    DoAccountListChanged(aActID);
    FocusedActNameEditor();
}

void TframeCFEListPage::AccountDeleted(int aActID)
{
    if (aActID == FAccountID)
        LoadAccount(0);
    DoAccountListChanged(0);
}
