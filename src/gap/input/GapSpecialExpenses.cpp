#include "gap/input/GapSpecialExpenses.h"

#include "ui/framework/Editors.h"
#include "foundation/model/BadDataMsgs.h"
#include "foundation/types/Clock.h"
#include "gap/input/InputPageEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLocale>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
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
    auto* e = new TZARQCalendarDateEdit(aParent);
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

TGapSpecialExpensesEditor::TGapSpecialExpensesEditor(QWidget* aParent)
    : QWidget(aParent), FMedCosts(GetCurrentMedicareCosts())
{
    Build();
}

QWidget* TGapSpecialExpensesEditor::BuildMedicare()
{
    FMedicare = new QWidget(this);
    FMedicare->setObjectName(QStringLiteral("lgMedicare"));
    auto* grid = new QGridLayout(FMedicare);
    grid->setContentsMargins(0, 0, 0, 0);
    auto bold = [this](const QString& aText) {
        auto* l = new QLabel(aText, FMedicare);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    auto amount = [&bold](int aPart) {
        QLabel* l = bold(QString());
        l->setObjectName(QStringLiteral("lblMedicareAmount%1").arg(aPart));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto premium = [this](const char* aName) {
        return GapDoubleEditor(FMedicare, aName, 0, 2999, 0, QStringLiteral("$"));
    };
    int row = 0;
    FMedicareNote = bold(QStringLiteral("Medicare Expenses"));
    grid->addWidget(FMedicareNote, row, 0, 1, 2);
    QLabel* year = bold(QStringLiteral("%1 Monthly Premium").arg(FMedCosts.TableYear));
    year->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(year, row++, 2);

    auto title = [&](const QString& aRich, int aPart) {
        auto* l = new QLabel(aRich, FMedicare);
        l->setTextFormat(Qt::RichText);
        grid->addWidget(l, row, 0, 1, 2);
        FPartAmount[std::size_t(aPart)] = amount(aPart);
        grid->addWidget(FPartAmount[std::size_t(aPart)], row++, 2);
    };
    auto input = [&](QLabel* aCaption, QWidget* aEditor) {
        if (aCaption)
            grid->addWidget(aCaption, row, 0);
        grid->addWidget(aEditor, row++, 1);
    };
    title(QStringLiteral("<b>Part A</b>: Hospital Insurance"), 0);
    FPartA[csClient] = new QCheckBox(QStringLiteral("Qualified with 40 Quarters"), FMedicare);
    FPartA[csClient]->setObjectName(QStringLiteral("cbPartAClient"));
    FPartA[csSpouse] = new QCheckBox(QStringLiteral("Spouse Qualified with 40 Quarters"), FMedicare);
    FPartA[csSpouse]->setObjectName(QStringLiteral("cbPartASpouse"));
    input(nullptr, FPartA[csClient]);
    input(nullptr, FPartA[csSpouse]);
    title(QStringLiteral("<b>Part B:</b> Doctors &amp; Outpatient"), 1);
    FPartBLevel = GapComboEditor(FMedicare, "icbPartBIncome");
    FPartBLevel->setMinimumWidth(200);
    input(new QLabel(QStringLiteral("Income Level for Part B"), FMedicare), FPartBLevel);
    FPartBInflation = GapDoubleEditor(FMedicare, "curPartBTierInflation", 0, 20, 2, {}, QStringLiteral("%"));
    input(new QLabel(QStringLiteral("Annual Income-Tier Inflation"), FMedicare), FPartBInflation);
    title(QStringLiteral("<b>Part C</b>: Medicare Advantage"), 2);
    FPartC[csClient] = premium("curPartCClient");
    FPartC[csSpouse] = premium("curPartCSpouse");
    FPremiumCaption[0] = new QLabel(FMedicare);
    input(FPremiumCaption[0], FPartC[csClient]);
    input(new QLabel(QStringLiteral("Spouse Monthly Premium"), FMedicare), FPartC[csSpouse]);
    title(QStringLiteral("<b>Part D</b>: Prescription Drugs"), 3);
    FPartD[csClient] = premium("curPartDClient");
    FPartD[csSpouse] = premium("curPartDSpouse");
    FPremiumCaption[1] = new QLabel(FMedicare);
    input(FPremiumCaption[1], FPartD[csClient]);
    input(new QLabel(QStringLiteral("Spouse Monthly Premium"), FMedicare), FPartD[csSpouse]);
    grid->addWidget(bold(QStringLiteral("Total %1 Monthly Expenses").arg(FMedCosts.TableYear)), row, 0, 1, 2);
    FPartAmount[4] = amount(4);
    grid->addWidget(FPartAmount[4], row++, 2);
    FMedicareCOLA = GapDoubleEditor(FMedicare, "curMedicareCOLA", 0, 20, 2, {}, QStringLiteral("%"));
    input(new QLabel(QStringLiteral("Annual Premium Increase"), FMedicare), FMedicareCOLA);

    auto edited = [this] {
        if (FLoading == 0)
            StoreEditors();
    };
    for (QCheckBox* c : FPartA)
        connect(c, &QCheckBox::clicked, this, edited);
    connect(FPartBLevel, &QComboBox::activated, this, edited);
    for (QDoubleSpinBox* e : {FPartBInflation, FPartC[0], FPartC[1], FPartD[0], FPartD[1], FMedicareCOLA})
        connect(e, &QAbstractSpinBox::editingFinished, this, edited);
    return FMedicare;
}

void TGapSpecialExpensesEditor::FillPartBLevels()
{
    if (FLastPartBHasSpouse == int(FHasSpouse))
        return;
    FLastPartBHasSpouse = int(FHasSpouse);
    const QSignalBlocker block(FPartBLevel);
    const QVariant current = FPartBLevel->currentData();
    FPartBLevel->clear();
    FPartBLevel->addItem(QStringLiteral("Automatic"), MedicarePartBFromIncome);
    for (int t = 0; t < MedicareTierCount; ++t)
        FPartBLevel->addItem(FormatMedicareTierRange(FMedCosts, t, FHasSpouse), t);
    FPartBLevel->setCurrentIndex(std::max(0, FPartBLevel->findData(current)));
}

void TGapSpecialExpensesEditor::ShowMedicare(const TSpecialExpenseItem& aItem)
{
    FillPartBLevels();
    for (int p = 0; p < 2; ++p) {
        const auto cs = TClientSpouse(p);
        FPartA[std::size_t(p)]->setChecked(aItem.PartA40Quarters(cs) == mpaQualified);
        FPartC[std::size_t(p)]->setValue(aItem.PartCPremium(cs).ToDouble());
        FPartD[std::size_t(p)]->setValue(aItem.PartDPremium(cs).ToDouble());
    }
    FPartBLevel->setCurrentIndex(std::max(0, FPartBLevel->findData(aItem.PartBIncome)));
    FPartBInflation->setValue(aItem.AnnualIncomeTierIncrease);
    FMedicareCOLA->setValue(aItem.COLA);
}

void TGapSpecialExpensesEditor::StoreMedicare(TSpecialExpenseItem& aItem) const
{
    for (int p = 0; p < 2; ++p) {
        const auto cs = TClientSpouse(p);
        aItem.SetPartA40Quarters(cs, FPartA[std::size_t(p)]->isChecked() ? mpaQualified : mpaNonQualified);
        aItem.SetPartCPremium(cs, GapMoney(FPartC[std::size_t(p)]->value()));
        aItem.SetPartDPremium(cs, GapMoney(FPartD[std::size_t(p)]->value()));
    }
    aItem.PartBIncome = FPartBLevel->currentIndex() >= 0 ? FPartBLevel->currentData().toInt() : 0;
    aItem.AnnualIncomeTierIncrease = FPartBInflation->value();
    aItem.COLA = FMedicareCOLA->value();
}

std::array<Currency, 5> TGapSpecialExpensesEditor::MedicareAmounts(const TSpecialExpenseItem& aItem) const
{
    std::array<Currency, 5> a{};
    a[0] = GetMedicarePartAPremium(FMedCosts, aItem.PartA40Quarters(csClient));
    if (FHasSpouse)
        a[0] += GetMedicarePartAPremium(FMedCosts, aItem.PartA40Quarters(csSpouse));
    if (aItem.PartBIncome == MedicarePartBFromIncome) {
        // The premium of a year follows the household income of two years before.
        const int year = FMedCosts.TableYear;
        const Currency income = OnGetAnnualIncome ? OnGetAnnualIncome(year - 2) : Currency();
        a[1] = CalcMedicarePartBPremium(FHasSpouse, year, income.ToDouble(), aItem.AnnualIncomeTierIncrease, aItem.COLA);
    } else {
        a[1] = GetMedicareTierPremiumOrLast(FMedCosts, aItem.PartBIncome);
    }
    if (FHasSpouse)
        a[1] = a[1] * 2.0;
    a[2] = aItem.PartCPremium(csClient) + (FHasSpouse ? aItem.PartCPremium(csSpouse) : Currency());
    a[3] = aItem.PartDPremium(csClient) + (FHasSpouse ? aItem.PartDPremium(csSpouse) : Currency());
    a[4] = a[0] + a[1] + a[2] + a[3];
    return a;
}

QString TGapSpecialExpensesEditor::MedicareAmountText(int aPart) const { return FPartAmount.at(std::size_t(aPart))->text(); }

void TGapSpecialExpensesEditor::UpdateMedicare(const TSpecialExpenseItem& aItem)
{
    FillPartBLevels();
    FPremiumCaption[0]->setText(FHasSpouse ? QStringLiteral("Client Monthly Premium") : QStringLiteral("Monthly Premium"));
    FPremiumCaption[1]->setText(FPremiumCaption[0]->text());
    FPartA[csClient]->setText(FHasSpouse ? QStringLiteral("Client Qualified with 40 Quarters")
                                         : QStringLiteral("Qualified with 40 Quarters"));
    auto* grid = static_cast<QGridLayout*>(FMedicare->layout());
    auto showRow = [grid](QWidget* aField, bool aShown) {
        aField->setVisible(aShown);
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(aField), &r, &c, &rs, &cs);
        if (QLayoutItem* caption = grid->itemAtPosition(r, 0); caption && caption->widget() && caption->widget() != aField)
            caption->widget()->setVisible(aShown);
    };
    showRow(FPartA[csSpouse], FHasSpouse);
    showRow(FPartC[csSpouse], FHasSpouse);
    showRow(FPartD[csSpouse], FHasSpouse);
    showRow(FPartBInflation, aItem.PartBIncome == MedicarePartBFromIncome);
    const std::array<Currency, 5> a = MedicareAmounts(aItem);
    for (std::size_t i = 0; i < a.size(); ++i)
        FPartAmount[i]->setText(QStringLiteral("$") + QLocale().toString(std::round(a[i].ToDouble()), 'f', 0));
}

void TGapSpecialExpensesEditor::Build()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    left->addWidget(new QLabel(QStringLiteral("Special Expenses"), this));
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("lstSpecialExpenses"));
    left->addWidget(FList, 1);
    auto* buttons = new QHBoxLayout();
    // "Add" adds a blank item; its drop-down (with Medicare allowed) is the items menu.
    FAdd = new QToolButton(this);
    FAdd->setObjectName(QStringLiteral("btnAddExpense"));
    FAdd->setText(QStringLiteral("Add"));
    FAdd->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FAdd->setPopupMode(QToolButton::MenuButtonPopup);
    FDelete = new QPushButton(QStringLiteral("Delete"), this);
    FDelete->setObjectName(QStringLiteral("btnDeleteExpense"));
    buttons->addWidget(FAdd);
    buttons->addWidget(FDelete);
    left->addLayout(buttons);
    layout->addLayout(left, 1);

    FForm = new QFormLayout();
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("edtExpenseName"));
    FName->setMaxLength(MaxNameLength);
    FActive = new QCheckBox(QStringLiteral("Is Active"), this);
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
    FForm->addRow(QStringLiteral("Name"), FName);
    FForm->addRow(FActive);
    FForm->addRow(BuildMedicare());
    FForm->addRow(QStringLiteral("Owner"), FPerson);
    FForm->addRow(QStringLiteral("Type"), FFreq);
    FForm->addRow(QStringLiteral("Start Method"), FStartMethod);
    FForm->addRow(QStringLiteral("Start Age"), FStartAge);
    FForm->addRow(QStringLiteral("# Years After Retirement"), FStartYears);
    FForm->addRow(QStringLiteral("Start Date"), FStartDate);
    FForm->addRow(QStringLiteral("End Method"), FEndMethod);
    FForm->addRow(QStringLiteral("End Age"), FEndAge);
    FForm->addRow(QStringLiteral("End Date"), FEndDate);
    FForm->addRow(QStringLiteral("# of Months"), FEndMonths);
    FForm->addRow(QStringLiteral("# of Years"), FEndYears);
    FForm->addRow(QStringLiteral("Expense Value Today"), FValue);
    FForm->addRow(QStringLiteral("Annual Increase"), FCOLA);
    FForm->addRow(FTaxable);
    layout->addLayout(FForm, 2);

    BuildConfigMenu();
    connect(FAdd, &QToolButton::clicked, this, [this] { AddItem(sekNormal); });
    connect(FDelete, &QPushButton::clicked, this, &TGapSpecialExpensesEditor::DeleteActiveItem);
    connect(FList, &QListWidget::currentRowChanged, this, [this] {
        if (FLoading == 0)
            LoadActiveItem();
    });
    auto edited = [this] {
        if (FLoading == 0)
            StoreEditors();
    };
    connect(FName, &QLineEdit::editingFinished, this, [this] {
        if (FLoading == 0 && FName->isModified())
            RenameActiveItem();
    });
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
        if (item->Kind == sekMedicare)
            ShowMedicare(*item);
    }
    --FLoading;
    UpdateControls();
}

void TGapSpecialExpensesEditor::StoreEditors()
{
    TSpecialExpenseItem* item = ActiveItem();
    if (!item)
        return;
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
    if (item->Kind == sekMedicare)
        StoreMedicare(*item);
    UpdateControls();
    DataChanged();
}

void TGapSpecialExpensesEditor::RenameActiveItem()
{
    TSpecialExpenseItem* item = ActiveItem();
    FName->setModified(false);
    if (!item)
        return;
    const QString typed = FName->text().trimmed();
    const auto refuse = [this, item](const QString& aTitle, const QString& aText) {
        FName->setText(item->Name);
        if (OnError)
            OnError(aTitle, aText);
        else
            QMessageBox::critical(this, aTitle, aText);
    };
    if (typed.isEmpty())
        return refuse(QStringLiteral("Enter Special Expense Name"),
                      QStringLiteral("Data must be entered for the Special Expense name."));
    bool taken = false;
    for (int i = 0; i < FItems.Count() && !taken; ++i)
        taken = &FItems[i] != item && FItems[i].Name.compare(typed, Qt::CaseInsensitive) == 0;
    if (taken)
        return refuse(QStringLiteral("Name Already in Use"),
                      QStringLiteral("Special Expense name already in use. Name reset to prior name."));
    if (typed == item->Name) {
        FName->setText(item->Name);
        return;
    }
    item->Name = typed;
    FName->setText(typed);
    FList->currentItem()->setText(typed);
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
    show(FMedicare, medicare);
    FMedicareShown = medicare;
    if (medicare)
        UpdateMedicare(*item);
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

void TGapSpecialExpensesEditor::BuildConfigMenu()
{
    FConfigMenu = new QMenu(this);
    FConfigMenu->setObjectName(QStringLiteral("pumSpecialExpenses"));
    QAction* medicare = FConfigMenu->addAction(QStringLiteral("Add &Medicare Expense"));
    medicare->setObjectName(QStringLiteral("miAddMedicare"));
    connect(medicare, &QAction::triggered, this, [this] { AddItem(sekMedicare); });
    FConfigMenu->addSection(QStringLiteral("Default Items"));
    QAction* all = FConfigMenu->addAction(QStringLiteral("Add &All Default Items"));
    all->setObjectName(QStringLiteral("miAddAllDefaults"));
    connect(all, &QAction::triggered, this, &TGapSpecialExpensesEditor::AddAllDefaultItems);
    QMenu* one = FConfigMenu->addMenu(QStringLiteral("Add Default &Item"));
    one->setObjectName(QStringLiteral("miAddDefault"));
    QAction* edit = FConfigMenu->addAction(QStringLiteral("&Edit Defaults..."));
    edit->setObjectName(QStringLiteral("miEditDefaults"));
    connect(edit, &QAction::triggered, this, [this] {
        if (OnEditConfig)
            OnEditConfig();
    });
    connect(FConfigMenu, &QMenu::aboutToShow, this, [this, medicare, all, one, edit] {
        const TSpecialExpenseItems* defaults = DefaultItems ? DefaultItems() : nullptr;
        const bool any = defaults && defaults->Count() > 0;
        medicare->setVisible(FAllowMedicare && !FItems.HasMedicareExpense() &&
                             FItems.IndexOfName(QStringLiteral("Medicare")) < 0);
        all->setEnabled(any);
        one->setEnabled(any);
        edit->setEnabled(bool(OnEditConfig));
    });
    connect(one, &QMenu::aboutToShow, this, [this, one] {
        one->clear();
        const TSpecialExpenseItems* defaults = DefaultItems ? DefaultItems() : nullptr;
        for (int i = 0; defaults && i < defaults->Count(); ++i)
            connect(one->addAction((*defaults)[i].Name), &QAction::triggered, this, [this, i] { AddDefaultItem(i); });
    });
    FAdd->setMenu(FConfigMenu);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FList, &QListWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
        if (FAllowMedicare)
            FConfigMenu->popup(FList->viewport()->mapToGlobal(aAt));
    });
}

void TGapSpecialExpensesEditor::SetAllowMedicare(bool aValue)
{
    FAllowMedicare = aValue;
    FAdd->setMenu(aValue ? FConfigMenu : nullptr);
    FAdd->setPopupMode(aValue ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TGapSpecialExpensesEditor::AddCopy(const TSpecialExpenseItem& aDefault)
{
    TSpecialExpenseItem& item = FItems.Add();
    const int id = item.ID();
    item.Assign(aDefault);
    // A fresh unsaved id of this list, so two copies of one default never share a row.
    item.SetID(id);
    item.Name.clear();
    item.Name = UniqueName(aDefault.Name, &item);
}

void TGapSpecialExpensesEditor::AddAllDefaultItems()
{
    const TSpecialExpenseItems* defaults = DefaultItems ? DefaultItems() : nullptr;
    if (!defaults || defaults->Count() == 0)
        return;
    for (int i = 0; i < defaults->Count(); ++i)
        AddCopy((*defaults)[i]);
    FillList();
    SetActiveIndex(FItems.Count() - 1);
    FName->setFocus();
    DataChanged();
}

void TGapSpecialExpensesEditor::AddDefaultItem(int aIndex)
{
    const TSpecialExpenseItems* defaults = DefaultItems ? DefaultItems() : nullptr;
    if (!defaults || aIndex < 0 || aIndex >= defaults->Count())
        return;
    AddCopy((*defaults)[aIndex]);
    FillList();
    SetActiveIndex(FItems.Count() - 1);
    FName->setFocus();
    DataChanged();
}

void TGapSpecialExpensesEditor::SetActiveItemName(const QString& aName)
{
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems[i].Name.compare(aName, Qt::CaseInsensitive) == 0) {
            SetActiveIndex(i);
            return;
        }
}
