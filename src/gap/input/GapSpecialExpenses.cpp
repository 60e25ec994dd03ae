#include "gap/input/GapSpecialExpenses.h"

#include "foundation/model/BadDataMsgs.h"
#include "foundation/types/Clock.h"
#include "gap/input/InputPageEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

template <class E, class Texts>
QComboBox* ExpenseCombo(QWidget* aParent, const char* aName, const Texts& aTexts)
{
    QComboBox* box = GapComboEditor(aParent, aName);
    for (int i = 0; i < TEnumTraits<E>::Count; ++i)
        box->addItem(aTexts[static_cast<E>(i)], i);
    return box;
}

QDateEdit* ExpenseDate(QWidget* aParent, const char* aName)
{
    auto* e = new QDateEdit(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setCalendarPopup(true);
    e->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    return e;
}

TDateTime ExpenseDateValue(const QDateEdit* aEditor) { return std::floor(DateTime::FromQDate(aEditor->date())); }

void SetExpenseDate(QDateEdit* aEditor, TDateTime aDate)
{
    aEditor->setDate(aDate > 0 ? DateTime::ToQDate(aDate) : DateTime::ToQDate(Clock::Today()));
}

} // namespace

TGapSpecialExpensesEditor::TGapSpecialExpensesEditor(QWidget* aParent) : QWidget(aParent) { Build(); }

void TGapSpecialExpensesEditor::Build()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("lstSpecialExpenses"));
    left->addWidget(FList, 1);
    auto* buttons = new QHBoxLayout();
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    add->setObjectName(QStringLiteral("btnAddExpense"));
    auto* medicare = new QPushButton(QStringLiteral("Add Medicare"), this);
    medicare->setObjectName(QStringLiteral("btnAddMedicare"));
    FDelete = new QPushButton(QStringLiteral("Delete"), this);
    FDelete->setObjectName(QStringLiteral("btnDeleteExpense"));
    buttons->addWidget(add);
    buttons->addWidget(medicare);
    buttons->addWidget(FDelete);
    left->addLayout(buttons);
    layout->addLayout(left, 1);

    FForm = new QFormLayout();
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("edtExpenseName"));
    FName->setMaxLength(MaxNameLength);
    FActive = new QCheckBox(QStringLiteral("Active"), this);
    FPerson = GapComboEditor(this, "icbExpensePerson", {{csClient, "Client"}, {csSpouse, "Spouse"}});
    FFreq = ExpenseCombo<TSpecialExpenseFreq>(this, "icbExpenseFreq", SpecialExpenseFreqText);
    FStartMethod = ExpenseCombo<TSpecialExpenseStartMethod>(this, "icbExpenseStart", SpecialExpenseStartMethodText);
    FStartAge = GapDoubleEditor(this, "curExpenseStartAge", 0, 120, 2);
    FStartDate = ExpenseDate(this, "dtExpenseStartDate");
    FStartYears = GapDoubleEditor(this, "curExpenseStartYears", 0, 99.99, 2);
    FEndMethod = ExpenseCombo<TSpecialExpenseEndMethod>(this, "icbExpenseEnd", SpecialExpenseEndMethodText);
    FEndAge = GapDoubleEditor(this, "curExpenseEndAge", 0, 120, 2);
    FEndDate = ExpenseDate(this, "dtExpenseEndDate");
    FEndYears = GapDoubleEditor(this, "curExpenseEndYears", 0, 99.99, 2);
    FEndMonths = GapIntEditor(this, "seExpenseEndMonths", 0, 9999);
    FValue = GapDoubleEditor(this, "curExpenseValue", 0, 9999999, 2, QStringLiteral("$"));
    FCOLA = GapDoubleEditor(this, "curExpenseCOLA", 0, 25, 2, {}, QStringLiteral("%"));
    FTaxable = new QCheckBox(QStringLiteral("Taxable"), this);
    FMedicareNote = new QLabel(QStringLiteral("Medicare Parts A to D are priced for each year from the Medicare "
                                              "tables, Part B by the household's income."),
                               this);
    FMedicareNote->setWordWrap(true);
    FForm->addRow(QStringLiteral("Name"), FName);
    FForm->addRow(FActive);
    FForm->addRow(FMedicareNote);
    FForm->addRow(QStringLiteral("Owner"), FPerson);
    FForm->addRow(QStringLiteral("Frequency"), FFreq);
    FForm->addRow(QStringLiteral("Start"), FStartMethod);
    FForm->addRow(QStringLiteral("Start Age"), FStartAge);
    FForm->addRow(QStringLiteral("Start Date"), FStartDate);
    FForm->addRow(QStringLiteral("Years After Retirement"), FStartYears);
    FForm->addRow(QStringLiteral("End"), FEndMethod);
    FForm->addRow(QStringLiteral("End Age"), FEndAge);
    FForm->addRow(QStringLiteral("End Date"), FEndDate);
    FForm->addRow(QStringLiteral("Number of Years"), FEndYears);
    FForm->addRow(QStringLiteral("Number of Months"), FEndMonths);
    FForm->addRow(QStringLiteral("Amount"), FValue);
    FForm->addRow(QStringLiteral("Annual Increase"), FCOLA);
    FForm->addRow(FTaxable);
    layout->addLayout(FForm, 2);

    connect(add, &QPushButton::clicked, this, [this] { AddItem(sekNormal); });
    connect(medicare, &QPushButton::clicked, this, [this] { AddItem(sekMedicare); });
    connect(FDelete, &QPushButton::clicked, this, &TGapSpecialExpensesEditor::DeleteActiveItem);
    connect(FList, &QListWidget::currentRowChanged, this, [this] {
        if (FLoading == 0)
            LoadActiveItem();
    });
    auto edited = [this] {
        if (FLoading == 0)
            StoreEditors();
    };
    connect(FName, &QLineEdit::editingFinished, this, edited);
    for (QComboBox* c : {FPerson, FFreq, FStartMethod, FEndMethod})
        connect(c, &QComboBox::activated, this, edited);
    for (QAbstractSpinBox* s : std::initializer_list<QAbstractSpinBox*>{FStartAge, FStartDate, FStartYears, FEndAge, FEndDate,
                                                                       FEndYears, FEndMonths, FValue, FCOLA})
        connect(s, &QAbstractSpinBox::editingFinished, this, edited);
    for (QCheckBox* c : {FActive, FTaxable})
        connect(c, &QCheckBox::clicked, this, edited);
}

void TGapSpecialExpensesEditor::ClearItems()
{
    FItems.Clear();
    FillList();
}

void TGapSpecialExpensesEditor::Load()
{
    FillList();
    SetActiveIndex(FItems.Count() > 0 ? 0 : -1);
}

void TGapSpecialExpensesEditor::FillList()
{
    ++FLoading;
    const int row = FList->currentRow();
    FList->clear();
    for (int i = 0; i < FItems.Count(); ++i)
        FList->addItem(FItems[i].Name);
    FList->setCurrentRow(std::min(row, FItems.Count() - 1));
    --FLoading;
}

void TGapSpecialExpensesEditor::SetActiveIndex(int aIndex)
{
    ++FLoading;
    FList->setCurrentRow(aIndex);
    --FLoading;
    LoadActiveItem();
}

TSpecialExpenseItem* TGapSpecialExpensesEditor::ActiveItem() const
{
    const int row = FList->currentRow();
    return row >= 0 && row < FItems.Count() ? &FItems[row] : nullptr;
}

QString TGapSpecialExpensesEditor::ActiveItemName() const
{
    const TSpecialExpenseItem* item = ActiveItem();
    return item ? item->Name : QString();
}

void TGapSpecialExpensesEditor::LoadActiveItem()
{
    ++FLoading;
    if (const TSpecialExpenseItem* item = ActiveItem()) {
        FName->setText(item->Name);
        FActive->setChecked(item->Active);
        FPerson->setCurrentIndex(FPerson->findData(int(item->Person)));
        FFreq->setCurrentIndex(FFreq->findData(int(item->Freq)));
        FStartMethod->setCurrentIndex(FStartMethod->findData(int(item->StartMethod)));
        FStartAge->setValue(item->StartAge);
        SetExpenseDate(FStartDate, item->StartDate);
        FStartYears->setValue(item->StartYears);
        FEndMethod->setCurrentIndex(FEndMethod->findData(int(item->EndMethod)));
        FEndAge->setValue(item->EndAge);
        SetExpenseDate(FEndDate, item->EndDate);
        FEndYears->setValue(item->EndYears);
        FEndMonths->setValue(item->EndMonths);
        FValue->setValue(item->Value.ToDouble());
        FCOLA->setValue(item->COLA);
        FTaxable->setChecked(item->Taxable);
    }
    --FLoading;
    UpdateControls();
}

void TGapSpecialExpensesEditor::StoreEditors()
{
    TSpecialExpenseItem* item = ActiveItem();
    if (!item)
        return;
    const QString typed = FName->text().trimmed();
    if (!typed.isEmpty() && typed != item->Name) {
        item->Name = UniqueName(typed, item);
        FList->currentItem()->setText(item->Name);
    }
    FName->setText(item->Name);
    item->Active = FActive->isChecked();
    item->Person = static_cast<TClientSpouse>(FPerson->currentData().toInt());
    item->Freq = static_cast<TSpecialExpenseFreq>(FFreq->currentData().toInt());
    item->StartMethod = static_cast<TSpecialExpenseStartMethod>(FStartMethod->currentData().toInt());
    item->StartAge = FStartAge->value();
    item->StartDate = ExpenseDateValue(FStartDate);
    item->StartYears = FStartYears->value();
    item->EndMethod = static_cast<TSpecialExpenseEndMethod>(FEndMethod->currentData().toInt());
    item->EndAge = FEndAge->value();
    item->EndDate = ExpenseDateValue(FEndDate);
    item->EndYears = FEndYears->value();
    item->EndMonths = FEndMonths->value();
    item->Value = Currency(FValue->value());
    item->COLA = FCOLA->value();
    item->Taxable = FTaxable->isChecked();
    UpdateControls();
    DataChanged();
}

void TGapSpecialExpensesEditor::DataChanged()
{
    if (OnDataChanged)
        OnDataChanged();
}

QString TGapSpecialExpensesEditor::UniqueName(const QString& aBase, const TSpecialExpenseItem* aExcept) const
{
    const QString base = aBase.trimmed().left(MaxNameLength);
    const int at = FItems.IndexOfName(base);
    if (!base.isEmpty() && (at < 0 || &FItems[at] == aExcept))
        return base;
    if (base.isEmpty())
        return FItems.GetNewName(base).left(MaxNameLength);
    // The number always fits: the name is shortened to make room for it.
    for (int n = 1;; ++n) {
        const QString suffix = QStringLiteral(" #%1").arg(n);
        const QString name = base.left(MaxNameLength - suffix.size()) + suffix;
        if (FItems.IndexOfName(name) < 0)
            return name;
    }
}

TSpecialExpenseItem& TGapSpecialExpensesEditor::AddItem(TSpecialExpenseKind aKind)
{
    TSpecialExpenseItem& item = FItems.Add();
    item.Kind = aKind;
    item.Name = UniqueName(aKind == sekMedicare ? QStringLiteral("Medicare") : QString(), &item);
    if (aKind == sekMedicare) {
        item.StartMethod = resmAge;
        item.StartAge = 65;
        item.EndMethod = seemOwnersLife;
        item.PartBIncome = MedicarePartBFromIncome;
    }
    FillList();
    SetActiveIndex(FItems.Count() - 1);
    DataChanged();
    return item;
}

void TGapSpecialExpensesEditor::DeleteActiveItem()
{
    const int row = FList->currentRow();
    if (row < 0 || row >= FItems.Count())
        return;
    FItems.Delete(row);
    FillList();
    SetActiveIndex(std::min(row, FItems.Count() - 1));
    DataChanged();
}

void TGapSpecialExpensesEditor::SetHasSpouse(bool aValue)
{
    FHasSpouse = aValue;
    UpdateControls();
}

void TGapSpecialExpensesEditor::SetShowTaxable(bool aValue)
{
    FShowTaxable = aValue;
    UpdateControls();
}

void TGapSpecialExpensesEditor::UpdateControls()
{
    const TSpecialExpenseItem* item = ActiveItem();
    const bool has = item != nullptr;
    const bool medicare = has && item->Kind == sekMedicare;
    FDelete->setEnabled(has);
    // Hiding form rows of a form with a wrapped label breaks its height-for-width
    // on this Qt; the field and its label are hidden instead.
    auto show = [this](QWidget* aField, bool aShown) {
        aField->setVisible(aShown);
        if (QWidget* label = FForm->labelForField(aField))
            label->setVisible(aShown);
    };
    const auto start = static_cast<TSpecialExpenseStartMethod>(FStartMethod->currentData().toInt());
    const auto end = static_cast<TSpecialExpenseEndMethod>(FEndMethod->currentData().toInt());
    show(FName, has);
    show(FActive, has);
    show(FMedicareNote, medicare);
    show(FPerson, has && FHasSpouse && !medicare);
    show(FFreq, has && !medicare);
    show(FStartMethod, has && !medicare);
    show(FStartAge, has && !medicare && start == resmAge);
    show(FStartDate, has && !medicare && start == resmDate);
    show(FStartYears, has && !medicare && start == resmYearsAfterRetire);
    const bool ends = has && !medicare && item->Freq != sefLumpSum;
    show(FEndMethod, ends);
    show(FEndAge, ends && end == seemAge);
    show(FEndDate, ends && end == seemDate);
    show(FEndYears, ends && end == seemNumYears);
    show(FEndMonths, ends && end == seemmMonths);
    show(FValue, has && !medicare);
    show(FCOLA, has && !medicare);
    show(FTaxable, has && FShowTaxable && !medicare);
}

void TGapSpecialExpensesEditor::GetErrors(TBadDataMsgs& aMsgs) const
{
    for (int i = 0; i < FItems.Count(); ++i)
        FItems[i].GetErrors(FHasSpouse, aMsgs);
}
