#include "gap/input/FedRetireIncomes.h"
#include "ui/framework/Editors.h"
#include "gap/input/RetireBudgetGrid.h"
#include "gap/input/BudgetOptionsPanel.h"
#include "foundation/settings/PensionConfig.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Currency.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/needs/RetireCustomExpenses.h"
#include "gap/input/GapSpecialExpenses.h"
#include "gap/input/InputPageEditors.h"
#include "gap/settings/RetireIncomeLevels.h"
#include "gap/settings/SpecialExpensesConfig.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/firebird/FBDataSet.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString IncomeAfterTaxCaption = QStringLiteral(" Retirement After-Tax Monthly Income ");
const QString IncomeDollarCaption = QStringLiteral(" Retirement Monthly Income ");
const std::array<const char*, 4> IncomeAfterTaxFields{"NeedAfterTaxClient", "NeedAfterTaxFirst", "NeedAfterTaxBoth",
                                                "NeedAfterTaxSurvivor"};
const std::array<const char*, 4> IncomeDollarFields{"NEEDDOLLARCLIENT", "NEEDDOLLARFIRST", "NEEDDOLLARBOTH",
                                              "NEEDDOLLARSURVIVOR"};
const std::array<const char*, 4> IncomeMonthlyCaptions{"Client Income", "First Retirement Income",
                                                 "Income While Both Retired", "Survivor's Income"};
constexpr double IncomeDefaultNeedPercent = 80;
// The after-tax monthly needs a new analysis starts with.
constexpr std::array<double, 4> IncomeDefaultAfterTax{5000, 5000, 8000, 5000};
constexpr double IncomeMinNeedPercent = 10;
constexpr double IncomeMaxNeedPercent = 500;

QLabel* IncomeNote(QWidget* aParent, const QString& aText)
{
    auto* l = new QLabel(aText, aParent);
    l->setWordWrap(true);
    return l;
}

QDoubleSpinBox* IncomePercentEditor(QWidget* aParent, const char* aName, double aMin, double aMax)
{
    return GapDoubleEditor(aParent, aName, aMin, aMax, 2, {}, QStringLiteral("%"));
}

QDoubleSpinBox* IncomeMoneyEditor(QWidget* aParent, const char* aName, double aMin, double aMax)
{
    return GapDoubleEditor(aParent, aName, aMin, aMax, 0, QStringLiteral("$"));
}

std::vector<std::pair<int, QString>> IncomeTierEventChoices()
{
    std::vector<std::pair<int, QString>> c;
    for (int e = 0; e < TEnumTraits<TRetireIncomeEvent>::Count; ++e)
        c.emplace_back(e, RetireIncomeEventText[static_cast<TRetireIncomeEvent>(e)]);
    return c;
}

// Negative amounts in brackets, as the page's money and percent editors show them.
QString IncomeNumberText(double aValue, int aDecimals, const QString& aPrefix = {}, const QString& aSuffix = {})
{
    const QString text = aPrefix + QLocale().toString(std::abs(aValue), 'f', aDecimals) + aSuffix;
    return aValue < 0 && (!aPrefix.isEmpty() || !aSuffix.isEmpty()) ? QStringLiteral("(%1)").arg(text) : text;
}

} // namespace

// --- the grids' rows

TNeedRowsModel::TNeedRowsModel(QObject* aParent, TDataSetGetter aDataSet, std::vector<TColumn> aColumns)
    : QAbstractTableModel(aParent), FDataSet(std::move(aDataSet)), FColumns(std::move(aColumns))
{
}

TFBDataSet* TNeedRowsModel::DataSet() const
{
    TFBDataSet* ds = FDataSet ? FDataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

int TNeedRowsModel::rowCount(const QModelIndex& aParent) const
{
    TFBDataSet* ds = DataSet();
    return aParent.isValid() || !ds ? 0 : ds->RecordCount();
}

int TNeedRowsModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

int TNeedRowsModel::ColumnOf(const QString& aField) const
{
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Field.compare(aField, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant TNeedRowsModel::Value(int aRow, const QString& aField) const
{
    TFBDataSet* ds = DataSet();
    if (!ds || aRow < 0 || aRow >= ds->RecordCount())
        return {};
    TFBField* f = ds->FindField(aField);
    if (!f)
        return {};
    const TFBValue& v = ds->RowValue(aRow, f->Index());
    if (v.IsNull())
        return {};
    if (f->DataType() == TFieldType::ftInteger || f->DataType() == TFieldType::ftSmallint)
        return v.AsInteger();
    return v.AsDouble();
}

QVariant TNeedRowsModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || (aRole != Qt::DisplayRole && aRole != Qt::EditRole && aRole != Qt::TextAlignmentRole))
        return {};
    const TColumn& c = Column(aIndex.column());
    const int row = aIndex.row();
    if (aRole == Qt::TextAlignmentRole)
        return c.Kind == nkChoice ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant v = Value(row, c.Field);
    if (aRole == Qt::EditRole)
        return v;
    if (c.NotApplicable && c.NotApplicable(row))
        return QStringLiteral("N/A");
    switch (c.Kind) {
    case nkChoice: {
        if (!v.isValid())
            return QString();
        for (const auto& [value, text] : c.Choices)
            if (value == v.toInt())
                return text;
        return QStringLiteral("N/A");
    }
    case nkMoney:
        return IncomeNumberText(v.toDouble(), 0, QStringLiteral("$"));
    case nkPercent:
        return IncomeNumberText(v.toDouble(), 2, {}, QStringLiteral("%"));
    case nkEventValue:
        if (EventOfRow && EventOfRow(row) == riceDate)
            return GapShortDate(v.toDouble());
        return IncomeNumberText(v.toDouble(), 2);
    case nkNumber:
        break;
    }
    return IncomeNumberText(v.toDouble(), 2);
}

bool TNeedRowsModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    TFBDataSet* ds = DataSet();
    if (!ds || !aIndex.isValid() || aRole != Qt::EditRole || aIndex.row() >= ds->RecordCount())
        return false;
    const TColumn& c = Column(aIndex.column());
    ds->SetRecNo(aIndex.row() + 1);
    TFBField& f = ds->FieldByName(c.Field);
    TFBValue v;
    if (aValue.isValid())
        v = c.Kind == nkChoice ? TFBValue::FromInteger(aValue.toInt()) : TFBValue::FromDouble(aValue.toDouble());
    if (!TFieldLinks::WriteIfDiffers(f, v))
        return false;
    ds->Post();
    emit dataChanged(index(aIndex.row(), 0), index(aIndex.row(), columnCount() - 1));
    emit RowsEdited();
    return true;
}

QVariant TNeedRowsModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < columnCount())
        return Column(aSection).Header;
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

Qt::ItemFlags TNeedRowsModel::flags(const QModelIndex& aIndex) const
{
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    const TColumn& c = Column(aIndex.column());
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!(c.NotApplicable && c.NotApplicable(aIndex.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

int TNeedRowsModel::AppendRow()
{
    TFBDataSet* ds = DataSet();
    if (!ds)
        return -1;
    const int row = ds->RecordCount();
    beginInsertRows({}, row, row);
    ds->Append();
    ds->Post();
    endInsertRows();
    emit RowsEdited();
    return row;
}

void TNeedRowsModel::DeleteRow(int aRow)
{
    TFBDataSet* ds = DataSet();
    if (!ds || aRow < 0 || aRow >= ds->RecordCount())
        return;
    beginRemoveRows({}, aRow, aRow);
    ds->SetRecNo(aRow + 1);
    ds->Delete();
    endRemoveRows();
    emit RowsEdited();
}

void TNeedRowsModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

QWidget* TNeedRowsDelegate::createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption,
                                         const QModelIndex& aIndex) const
{
    const TNeedRowsModel::TColumn& c = FModel.Column(aIndex.column());
    switch (c.Kind) {
    case TNeedRowsModel::nkChoice: {
        auto* box = new QComboBox(aParent);
        const auto choices = FModel.RowChoices ? FModel.RowChoices(aIndex.row(), aIndex.column()) : c.Choices;
        for (const auto& [value, text] : choices)
            box->addItem(text, value);
        return box;
    }
    case TNeedRowsModel::nkEventValue:
        if (FModel.EventOfRow && FModel.EventOfRow(aIndex.row()) == riceDate) {
            auto* date = new TZARQCalendarDateEdit(aParent);
            date->setCalendarPopup(true);
            date->setDateRange(QDate::currentDate(), QDate(2099, 1, 1));
            return date;
        }
        [[fallthrough]];
    default: {
        double lo = c.Min, hi = c.Max;
        if (c.Kind == TNeedRowsModel::nkEventValue) {
            const int event = FModel.EventOfRow ? FModel.EventOfRow(aIndex.row()) : riceAge;
            lo = 0;
            hi = event == riceYearsAfterRetire ? 60 : 120;
        }
        auto* e = new QDoubleSpinBox(aParent);
        e->setRange(lo, hi);
        e->setDecimals(c.Kind == TNeedRowsModel::nkMoney ? 0 : 2);
        if (c.Kind == TNeedRowsModel::nkPercent)
            e->setSuffix(QStringLiteral("%"));
        if (c.Kind == TNeedRowsModel::nkMoney)
            e->setPrefix(QStringLiteral("$"));
        return e;
    }
    }
    return QStyledItemDelegate::createEditor(aParent, aOption, aIndex);
}

void TNeedRowsDelegate::setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const
{
    const QVariant v = aIndex.data(Qt::EditRole);
    if (auto* box = qobject_cast<QComboBox*>(aEditor))
        box->setCurrentIndex(std::max(0, box->findData(v.isValid() ? v.toInt() : 0)));
    else if (auto* date = qobject_cast<QDateEdit*>(aEditor))
        date->setDate(v.isValid() && v.toDouble() > 0 ? DateTime::ToQDate(v.toDouble()) : QDate::currentDate());
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
        spin->setValue(v.toDouble());
}

void TNeedRowsDelegate::setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const
{
    if (auto* box = qobject_cast<QComboBox*>(aEditor))
        aModel->setData(aIndex, box->currentData(), Qt::EditRole);
    else if (auto* date = qobject_cast<QDateEdit*>(aEditor))
        aModel->setData(aIndex, std::floor(DateTime::FromQDate(date->date())), Qt::EditRole);
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
        aModel->setData(aIndex, spin->value(), Qt::EditRole);
}

// --- the page

TframeFedRetireIncomes::TframeFedRetireIncomes(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(ClassInfo(), aOwner, aCalcs, aData), FLinks([this] { return PensionRow(); })
{
    BeginLoad();
    FIncomeModels = &RetireIncomeLevels();
    BuildControls();
    FLinks.OnUserEdit = [this](QWidget*) {
        ReportChange();
        UpdateControls();
    };
    EndLoad();
}

TframeBaseAdvPensionClass TframeFedRetireIncomes::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedRetireIncomes");
        i.Caption = [] { return QStringLiteral("Retirement Income"); };
        i.Order = 60;
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedRetireIncomes(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

TFBDataSet* TframeFedRetireIncomes::PensionRow() const
{
    if (!PenData())
        return nullptr;
    TFBDataSet& ds = PenData()->Pension();
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

void TframeFedRetireIncomes::BuildControls()
{
    QVBoxLayout* left = nullptr;
    QVBoxLayout* right = nullptr;
    QWidget* body = BuildColumns(left, right);

    QGroupBox* method = GapGroupBox(body, "lgTaxNeutralIncomeMethod",
                                 QStringLiteral("Method for Calculating Income Needed During Retirement"));
    auto* methodLayout = new QVBoxLayout(method);
    FMethod[ritnmPercent] =
        GapRadio(method, "rbtnPercentIncome", QStringLiteral("Percent of Income when the Individual(s) Retires"));
    FMethod[ritnmDollar] = GapRadio(method, "rbtnDollarIncome", QStringLiteral("Value Expressed in Today's Dollars"));
    FMethod[ritnmBudget] = GapRadio(method, "rbtnBudgetIncome", QStringLiteral("Retirement Budget"));
    auto* methodGroup = new QButtonGroup(method);
    for (QRadioButton* b : FMethod) {
        methodGroup->addButton(b);
        methodLayout->addWidget(b);
    }
    left->addWidget(method);

    QGroupBox* cola = GapGroupBox(body, "lgCOLA", QStringLiteral("Cost of Living Adjustments (COLA)"));
    auto* colaForm = new QFormLayout(cola);
    FPreRetireCOLA = IncomePercentEditor(cola, "dbcurPreRetireInflation", 0, 12);
    FRetireCOLA = IncomePercentEditor(cola, "dbcurInflation", 0, 12);
    colaForm->addRow(QStringLiteral("Prior to Retirement"), FPreRetireCOLA);
    colaForm->addRow(QStringLiteral("During Retirement"), FRetireCOLA);
    left->addWidget(cola);

    QGroupBox* cash = GapGroupBox(body, "lgCashBalance", QStringLiteral("Cash Balances at Life Expectancy"));
    auto* cashLayout = new QVBoxLayout(cash);
    cashLayout->addWidget(IncomeNote(cash, QStringLiteral("Minimum balance of all cash-accounts at life-expectancy "
                                                       "(including non-annuitized savings, DC pension plans and "
                                                       "additional savings)")));
    FCashBalance = IncomeMoneyEditor(cash, "dbcurLifeExpectBalance", 0, 999999999);
    cashLayout->addWidget(FCashBalance);
    left->addWidget(cash);

    QGroupBox* variants = GapGroupBox(body, "lgIncomeCalcMethod", QStringLiteral("Percent of Income"));
    FPercentForm = new QFormLayout(variants);
    FPercentMethod[rpimPercent] =
        GapRadio(variants, "rbtnPercentAtRetire", QStringLiteral("Percent of Income at Retirement"));
    FPercentMethod[rpimModel] = GapRadio(variants, "rbtnPredefinedModel", QStringLiteral("Predefined Model"));
    FPercentMethod[rpimCustom] = GapRadio(variants, "rbtnCustomModel", QStringLiteral("Custom Income Model"));
    auto* variantGroup = new QButtonGroup(variants);
    for (QRadioButton* b : FPercentMethod)
        variantGroup->addButton(b);
    FClientNeed = IncomePercentEditor(variants, "dbcurClientNeed", 0, 999);
    FModelCombo = new QComboBox(variants);
    FModelCombo->setObjectName(QStringLiteral("dbicbIncomeModel"));
    auto* modelRow = new QWidget(variants);
    auto* modelLayout = new QHBoxLayout(modelRow);
    modelLayout->setContentsMargins(0, 0, 0, 0);
    modelLayout->addWidget(FModelCombo, 1);
    auto* editModels = new QToolButton(modelRow);
    editModels->setObjectName(QStringLiteral("btnEditIncomeModels"));
    editModels->setText(QStringLiteral("..."));
    editModels->setToolTip(QStringLiteral("Edit the retirement income models"));
    modelLayout->addWidget(editModels);
    FPercentForm->addRow(FPercentMethod[rpimPercent], FClientNeed);
    FPercentForm->addRow(FPercentMethod[rpimModel], modelRow);
    FPercentForm->addRow(FPercentMethod[rpimCustom]);
    left->addWidget(variants);
    connect(editModels, &QToolButton::clicked, this, [this] {
        DoEditSetup(QStringLiteral("Gap Analysis:Retirement Income Models"),
                    FModelCombo->currentIndex() < 0 ? QString() : QString::number(FModelCombo->currentData().toInt()));
    });

    QGroupBox* married = GapGroupBox(body, "lgFlatRateWithSpouse", QStringLiteral("Retirement Income Needed"));
    auto* marriedForm = new QFormLayout(married);
    marriedForm->addRow(IncomeNote(married, QStringLiteral("Enter the percent of the income-at-retirement needed during retirement.")));
    const std::array<std::pair<const char*, const char*>, 3> phases{
        {{"dbcurFirstRetireNeed", "First Retirement"}, {"dbcurBothRetireNeed", "Both Retired"},
         {"dbcurLastSurvivorNeed", "Survivor"}}};
    for (std::size_t i = 0; i < phases.size(); ++i) {
        FPhaseNeed[i] = IncomePercentEditor(married, phases[i].first, IncomeMinNeedPercent, IncomeMaxNeedPercent);
        marriedForm->addRow(QLatin1String(phases[i].second), FPhaseNeed[i]);
    }
    auto* bothNote = GapGroupBox(married, "lgBothRetiredNote", QStringLiteral("Note for \"Both Retired\""));
    (new QVBoxLayout(bothNote))
        ->addWidget(IncomeNote(bothNote, QStringLiteral("Enter the percentage of the combined income of both the client "
                                                     "and spouse (or what they would have been if they had the same "
                                                     "retirement date).")));
    marriedForm->addRow(bothNote);
    left->addWidget(married);
    left->addStretch(1);

    QGroupBox* tiers = GapGroupBox(body, "lgTieredPercent", QStringLiteral("Percentages of Income Needed During Retirement "));
    auto* tiersLayout = new QVBoxLayout(tiers);
    tiersLayout->addWidget(BuildTierGrid(tiers));
    right->addWidget(tiers);

    QGroupBox* monthly = GapGroupBox(body, "lgAfterTaxIncome", QString());
    auto* monthlyLayout = new QVBoxLayout(monthly);
    monthlyLayout->addWidget(IncomeNote(monthly, QStringLiteral("Values are in Today's Dollars")));
    FMonthlyForm = new QFormLayout();
    for (std::size_t i = 0; i < FMonthly.size(); ++i) {
        FMonthly[i] = IncomeMoneyEditor(monthly, QStringLiteral("dbcurMonthlyNeed%1").arg(i).toLatin1().constData(), 0, 999999);
        FMonthlyForm->addRow(QLatin1String(IncomeMonthlyCaptions[i]), FMonthly[i]);
        connect(FMonthly[i], &QAbstractSpinBox::editingFinished, this, [this, i] {
            if (!Loading())
                StoreMonthly(static_cast<int>(i));
        });
    }
    monthlyLayout->addLayout(FMonthlyForm);
    monthlyLayout->addWidget(BuildChangeGrid(monthly));
    right->addWidget(monthly);

    QGroupBox* budget = GapGroupBox(body, "lgBudget", QStringLiteral("Retirement Budget"));
    auto* budgetLayout = new QHBoxLayout(budget);
    budgetLayout->addWidget(BuildBudgetGrid(budget), 3);
    budgetLayout->addWidget(FBudgetPanel, 2);
    right->addWidget(budget);
    right->addStretch(1);

    QGroupBox* expenses = GapGroupBox(body, "lgSpecialExpense", QStringLiteral("Special Retirement Expenses"));
    auto* expensesLayout = new QVBoxLayout(expenses);
    expensesLayout->addWidget(IncomeNote(
        expenses, QStringLiteral("Create custom expenses that occur during retirement. Distributions are triggered by "
                                 "events (such as a date, client's age, or years after retirement). Distributions can be "
                                 "a single lump sum or a monthly value (above the calculated needed income) for a "
                                 "specific number of months.")));
    FSpecialExpenseEditor = new TGapSpecialExpensesEditor(expenses);
    FSpecialExpenseEditor->setObjectName(QStringLiteral("lgSpecialExpenseEditors"));
    FSpecialExpenseEditor->OnDataChanged = [this] {
        if (Loading())
            return;
        DoDataChanged(false);
        CheckData();
    };
    FSpecialExpenseEditor->OnGetAnnualIncome = [this](int aYear) { return GetAnnualIncome(aYear); };
    FSpecialExpenseEditor->DefaultItems = [] { return &SpecialExpensesConfig().Items(); };
    FSpecialExpenseEditor->OnEditConfig = [this] {
        DoEditSetup(QStringLiteral("Gap Analysis:Special Expenses"), FSpecialExpenseEditor->ActiveItemName());
    };
    expensesLayout->addWidget(FSpecialExpenseEditor);
    right->insertWidget(right->count() - 1, expenses);

    for (QGroupBox* g : {method, cola, cash, variants, married, tiers, monthly, budget, expenses})
        FGroups.push_back(g);

    FLinks.Add(FPreRetireCOLA, QStringLiteral("PreRetireInflation"));
    FLinks.Add(FRetireCOLA, QStringLiteral("Inflation"));
    FLinks.Add(FCashBalance, QStringLiteral("LifeExpectBalance"));
    FLinks.Add(FClientNeed, QStringLiteral("CLIENT_NEED"));
    FLinks.Add(FModelCombo, QStringLiteral("IncomeModel_ID"));
    FLinks.Add(FPhaseNeed[0], QStringLiteral("FirstRetireNeed"));
    FLinks.Add(FPhaseNeed[1], QStringLiteral("BothRetireNeed"));
    FLinks.Add(FPhaseNeed[2], QStringLiteral("LastSurvivorNeed"));

    for (QRadioButton* b : {FMethod[0], FMethod[1], FMethod[2], FPercentMethod[0], FPercentMethod[1], FPercentMethod[2]})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (Loading())
                return;
            SaveChoices();
            ReportChange();
            UpdateControls();
        });
}

QWidget* TframeFedRetireIncomes::BuildTierGrid(QWidget* aParent)
{
    auto* box = new QWidget(aParent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    top->addWidget(IncomeNote(box, QStringLiteral("Create tiers for the various percentages of incomes needed during "
                                               "retirement based on the age of the client.")),
                   1);
    FCopyModel = new QToolButton(box);
    FCopyModel->setObjectName(QStringLiteral("btnCopyModel"));
    FCopyModel->setText(QStringLiteral("Copy Model"));
    FCopyModel->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(FCopyModel);
    menu->setObjectName(QStringLiteral("dxpumModels"));
    FCopyModel->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        const TPercentIncomeModels& models = FIncomeModels->IncomeModels();
        std::vector<const TPercentIncomeModel*> sorted;
        for (int i = 0; i < models.Count(); ++i)
            sorted.push_back(&models[i]);
        std::stable_sort(sorted.begin(), sorted.end(), [](const TPercentIncomeModel* a, const TPercentIncomeModel* b) {
            return a->Name.compare(b->Name, Qt::CaseInsensitive) < 0;
        });
        for (const TPercentIncomeModel* m : sorted) {
            const int id = m->ID;
            menu->addAction(m->Name, this, [this, id] { CopyModel(id); });
        }
    });
    top->addWidget(FCopyModel);
    layout->addLayout(top);

    auto eventOf = [this](int aRow) {
        const QVariant v = FTierModel->Value(aRow, QStringLiteral("RETIREEVENT_ID"));
        return v.isValid() ? v.toInt() : int(rieFirstRetire);
    };
    std::vector<TNeedRowsModel::TColumn> cols;
    cols.push_back({QStringLiteral("RETIREEVENT_ID"), QStringLiteral("Event"), TNeedRowsModel::nkChoice, 0, 0,
                    IncomeTierEventChoices(), {}});
    cols.push_back({QStringLiteral("CLIENTAGE"), QStringLiteral("Client's Age"), TNeedRowsModel::nkNumber, 0, 120, {},
                    [eventOf](int r) { return eventOf(r) != rieClientAge; }});
    cols.push_back({QStringLiteral("YEARSAFTERRETIRE"), QStringLiteral("Years After Retirement"),
                    TNeedRowsModel::nkNumber, 0, 60, {}, [eventOf](int r) {
                        const int e = eventOf(r);
                        return e != rieYearsAfterFirstRetire && e != rieYearsAfterBothRetired;
                    }});
    cols.push_back({QStringLiteral("INCOMEPERCENT"), QStringLiteral("Percent of Income"), TNeedRowsModel::nkPercent,
                    IncomeMinNeedPercent, IncomeMaxNeedPercent, {}, {}});
    FTierModel = new TNeedRowsModel(
        this, [this] { return PenData() ? &PenData()->RetireIncomes() : nullptr; }, std::move(cols));
    FTierModel->RowChoices = [this](int aRow, int) {
        UpdateTierEvents(aRow);
        std::vector<std::pair<int, QString>> offered;
        for (const auto& c : IncomeTierEventChoices())
            if (FTierOffered.Contains(static_cast<TRetireIncomeEvent>(c.first)))
                offered.push_back(c);
        return offered;
    };
    FTierGrid = new QTableView(box);
    FTierGrid->setObjectName(QStringLiteral("grdRetireIncomes"));
    FTierGrid->setModel(FTierModel);
    FTierGrid->setItemDelegate(new TNeedRowsDelegate(*FTierModel, FTierGrid));
    FTierGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FTierGrid->setMinimumHeight(140);
    layout->addWidget(FTierGrid);
    auto* buttons = new QHBoxLayout();
    auto* add = new QPushButton(QStringLiteral("Insert"), box);
    add->setObjectName(QStringLiteral("btnTierInsert"));
    auto* del = new QPushButton(QStringLiteral("Delete"), box);
    del->setObjectName(QStringLiteral("btnTierDelete"));
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(del);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { FTierModel->AppendRow(); });
    connect(del, &QPushButton::clicked, this, [this] {
        if (FTierGrid->currentIndex().isValid())
            FTierModel->DeleteRow(FTierGrid->currentIndex().row());
    });
    connect(FTierModel, &TNeedRowsModel::RowsEdited, this, [this] {
        if (Loading() || FUpdatingControls)
            return;
        ReportChange();
        UpdateControls();
    });
    return box;
}

QWidget* TframeFedRetireIncomes::BuildChangeGrid(QWidget* aParent)
{
    auto* box = new QWidget(aParent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(IncomeNote(box, QStringLiteral("As a client matures, often income needs are reduced. Enter the "
                                                  "changes in income in the grid below (e.g. -10% reduction at age 70).")));
    auto methodOf = [this](int aRow) {
        const QVariant v = FChangeModel->Value(aRow, QStringLiteral("CHANGE_METHOD_ID"));
        return v.isValid() && v.toInt() == ricmDollar ? int(ricmDollar) : int(ricmPercent);
    };
    std::vector<std::pair<int, QString>> events, methods;
    for (int e = 0; e < TEnumTraits<TRetireIncomeChangeEvent>::Count; ++e)
        events.emplace_back(e, RetireIncomeChangeEventText[static_cast<TRetireIncomeChangeEvent>(e)]);
    for (int m = 0; m < TEnumTraits<TRetireIncomeChangeMethod>::Count; ++m)
        methods.emplace_back(m, RetireIncomeChangeMethodText[static_cast<TRetireIncomeChangeMethod>(m)]);
    std::vector<TNeedRowsModel::TColumn> cols;
    cols.push_back({QStringLiteral("EVENT_ID"), QStringLiteral("Event"), TNeedRowsModel::nkChoice, 0, 0, events, {}});
    cols.push_back({QStringLiteral("EVENTVALUE"), QStringLiteral("Event Value"), TNeedRowsModel::nkEventValue, 0, 120, {}, {}});
    cols.push_back({QStringLiteral("CHANGE_METHOD_ID"), QStringLiteral("Change Method"), TNeedRowsModel::nkChoice, 0, 0,
                    methods, {}});
    cols.push_back({QStringLiteral("CHANGE_PERCENT"), QStringLiteral("Percent of Income"), TNeedRowsModel::nkPercent,
                    -100, 300, {}, [methodOf](int r) { return methodOf(r) == ricmDollar; }});
    cols.push_back({QStringLiteral("CHANGE_DOLLAR"), QStringLiteral("Dollar Value"), TNeedRowsModel::nkMoney, -99999,
                    99999, {}, [methodOf](int r) { return methodOf(r) != ricmDollar; }});
    FChangeModel = new TNeedRowsModel(
        this, [this] { return PenData() ? &PenData()->IncomeChange() : nullptr; }, std::move(cols));
    FChangeModel->EventOfRow = [this](int aRow) {
        const QVariant v = FChangeModel->Value(aRow, QStringLiteral("EVENT_ID"));
        return v.isValid() ? v.toInt() : int(riceAge);
    };
    FChangeGrid = new QTableView(box);
    FChangeGrid->setObjectName(QStringLiteral("grdIncomeChange"));
    FChangeGrid->setModel(FChangeModel);
    FChangeGrid->setItemDelegate(new TNeedRowsDelegate(*FChangeModel, FChangeGrid));
    FChangeGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FChangeGrid->setMinimumHeight(120);
    layout->addWidget(FChangeGrid);
    auto* buttons = new QHBoxLayout();
    auto* add = new QPushButton(QStringLiteral("Insert"), box);
    add->setObjectName(QStringLiteral("btnChangeInsert"));
    auto* del = new QPushButton(QStringLiteral("Delete"), box);
    del->setObjectName(QStringLiteral("btnChangeDelete"));
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(del);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { FChangeModel->AppendRow(); });
    connect(del, &QPushButton::clicked, this, [this] {
        if (FChangeGrid->currentIndex().isValid())
            FChangeModel->DeleteRow(FChangeGrid->currentIndex().row());
    });
    connect(FChangeModel, &TNeedRowsModel::RowsEdited, this, [this] {
        if (!Loading())
            ReportChange();
    });
    return box;
}

QGroupBox* TframeFedRetireIncomes::Group(const char* aName) const
{
    for (QGroupBox* g : FGroups)
        if (g->objectName() == QLatin1String(aName))
            return g;
    return nullptr;
}

bool TframeFedRetireIncomes::GroupShown(const char* aName) const
{
    return std::find(FShownGroups.begin(), FShownGroups.end(), QLatin1String(aName)) != FShownGroups.end();
}

void TframeFedRetireIncomes::ShowGroup(QGroupBox* aGroup, bool aShown)
{
    aGroup->setVisible(aShown);
    auto at = std::find(FShownGroups.begin(), FShownGroups.end(), aGroup->objectName());
    if (aShown && at == FShownGroups.end())
        FShownGroups.push_back(aGroup->objectName());
    else if (!aShown && at != FShownGroups.end())
        FShownGroups.erase(at);
}

void TframeFedRetireIncomes::ReportChange()
{
    if (!Loading())
        DoDataChanged(true);
}

double TframeFedRetireIncomes::StoredFloat(const char* aField, double aDefault) const
{
    const TFBField* f = FLinks.Field(QLatin1String(aField));
    return f && !f->IsNull() ? f->AsFloat() : aDefault;
}

TRetireIncomeTaxNeutralMethod TframeFedRetireIncomes::GetIncomeNeedsMethod() const
{
    if (FMethod[ritnmDollar]->isChecked())
        return ritnmDollar;
    if (FMethod[ritnmBudget]->isChecked())
        return ritnmBudget;
    return ritnmPercent;
}

void TframeFedRetireIncomes::SetIncomeNeedsMethod(int aValue)
{
    FMethod[std::size_t(aValue == ritnmDollar || aValue == ritnmBudget ? aValue : ritnmPercent)]->setChecked(true);
}

TRetirePercentIncomeMethod TframeFedRetireIncomes::GetPercentIncomeMethod() const
{
    if (FPercentMethod[rpimCustom]->isChecked())
        return rpimCustom;
    if (FPercentMethod[rpimModel]->isChecked())
        return rpimModel;
    return rpimPercent;
}

void TframeFedRetireIncomes::SetPercentIncomeMethod(int aValue)
{
    if (aValue == rpimModel && FIncomeModels->IncomeModels().Count() > 0)
        FPercentMethod[rpimModel]->setChecked(true);
    else if (aValue == rpimCustom)
        FPercentMethod[rpimCustom]->setChecked(true);
    else
        FPercentMethod[rpimPercent]->setChecked(true);
}

void TframeFedRetireIncomes::LoadData()
{
    TframeBaseAdvPension::LoadData();
    BeginLoad();
    UpdateIncomeModelItems();
    // An empty column shows what the schema would have given it.
    for (QDoubleSpinBox* e : {FClientNeed, FPhaseNeed[0], FPhaseNeed[1], FPhaseNeed[2]})
        e->setValue(IncomeDefaultNeedPercent);
    for (QDoubleSpinBox* e : {FPreRetireCOLA, FRetireCOLA, FCashBalance})
        e->setValue(0);
    FLinks.Load();
    const TFBField* method = FLinks.Field(QStringLiteral("TaxNeutralIncomeNeedsMethod_ID"));
    SetIncomeNeedsMethod(method && !method->IsNull() ? method->AsInteger() : 0);
    const TFBField* variant = FLinks.Field(QStringLiteral("RetireIncomeMethod_ID"));
    SetPercentIncomeMethod(variant && !variant->IsNull() ? variant->AsInteger() : 0);
    FMonthlyFields = {};
    SetDollarNeedFields();
    FTierModel->Refresh();
    FChangeModel->Refresh();
    LoadSpecialExpenses();
    LoadBudget();
    EndLoad();
}

void TframeFedRetireIncomes::SaveData()
{
    SaveChoices();
    SaveSpecialExpenses(false);
    SaveBudget();
}

QWidget* TframeFedRetireIncomes::BuildBudgetGrid(QWidget* aParent)
{
    FBudget = new TRetireBudgetGrid(this);
    FBudget->OwnerDOB = [this](TRetireBudgetOwner aOwner) {
        const TRetireCalcs& calcs = RetireCalcs();
        return aOwner == rboSpouse && calcs.HasSpouse() ? calcs.Spouse().DOB() : calcs.Client().DOB();
    };
    FBudget->PreRetireCOLA = [this] { return FPreRetireCOLA->value(); };
    FBudget->RetireCOLA = [this] { return FRetireCOLA->value(); };
    FBudget->ShowMessage = [this](const QString& aTitle, const QString& aText) {
        // Shown without blocking the load that found it.
        auto* box = new QMessageBox(QMessageBox::Information, aTitle,
                                    QString(aText).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("BudgetDataModified"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    connect(FBudget, &TRetireBudgetGrid::BudgetEdited, this, [this] {
        if (Loading())
            return;
        FBudgetChanged = true;
        ReportChange();
    });
    FBudgetGrid = new QTableView(aParent);
    FBudgetGrid->setObjectName(QStringLiteral("bndvwRetireBudget"));
    FBudgetGrid->setModel(FBudget);
    FBudgetGrid->verticalHeader()->hide();
    FBudgetGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    FBudgetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FBudgetGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    FBudgetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FBudgetGrid->horizontalHeader()->setSectionResizeMode(TRetireBudgetGrid::bcItem, QHeaderView::Stretch);
    // Room for the longest item text beside the three amounts.
    FBudgetGrid->setMinimumWidth(FBudgetGrid->fontMetrics().horizontalAdvance(QStringLiteral("Long Term Care Insurance")) * 3);
    FBudgetGrid->verticalHeader()->setDefaultSectionSize(FBudgetGrid->fontMetrics().height() + 6);
    FBudgetGrid->setMinimumHeight(FBudgetGrid->fontMetrics().height() * 36);
    return BuildBudgetPanel(aParent);
}

void TframeFedRetireIncomes::UpdateBudgetColumns()
{
    FBudgetGrid->setColumnHidden(TRetireBudgetGrid::bcImportant, !FBudget->ShowImportant);
    FBudgetGrid->setColumnHidden(TRetireBudgetGrid::bcDiscretionary, !FBudget->ShowDiscretionary);
}

void TframeFedRetireIncomes::LoadBudget()
{
    const TRetireBudgetSetup& setup = PensionConfig().Budget();
    FBudget->RenameAllBudgetItems = setup.RenameAllBudgetItems;
    FBudget->DefaultShowImportant = setup.IncludeImportantPriority;
    FBudget->DefaultShowDiscretionary = setup.IncludeDiscretionaryPriority;
    FBudget->StartEndMethod = setup.EventMethod;
    FBudget->InitBudgetGrid();
    const TFBField* text = FLinks.Field(QStringLiteral("RetireBudget"));
    FBudget->LoadBudget(text && !text->IsNull() ? text->AsString() : QString());
    FBudgetChanged = false;
    FBudgetRow = -1;
    UpdateBudgetControls();
}

void TframeFedRetireIncomes::SaveBudget()
{
    TFBDataSet* row = PensionRow();
    if (!row || !FBudgetChanged)
        return;
    TFieldLinks::WriteIfDiffers(row, QStringLiteral("RetireBudget"), TFBValue::FromString(FBudget->SaveBudget()));
    FBudgetChanged = false;
}

void TframeFedRetireIncomes::SaveChoices()
{
    TFBDataSet* row = PensionRow();
    if (!row)
        return;
    TFieldLinks::WriteIfDiffers(row, QStringLiteral("TaxNeutralIncomeNeedsMethod_ID"),
                                TFBValue::FromInteger(GetIncomeNeedsMethod()));
    TFieldLinks::WriteIfDiffers(row, QStringLiteral("RetireIncomeMethod_ID"),
                                TFBValue::FromInteger(GetPercentIncomeMethod()));
}

void TframeFedRetireIncomes::SetDollarNeedFields()
{
    const bool taxWise = RetireCalcs().Settings().TaxMethod() == rtmTaxWise;
    const std::array<const char*, 4>& fields = taxWise ? IncomeAfterTaxFields : IncomeDollarFields;
    const QString& caption = taxWise ? IncomeAfterTaxCaption : IncomeDollarCaption;
    QGroupBox* group = Group("lgAfterTaxIncome");
    if (group->title().compare(caption, Qt::CaseInsensitive) == 0 && !FMonthlyFields[0].isEmpty())
        return;
    for (std::size_t i = 0; i < fields.size(); ++i)
        FMonthlyFields[i] = QLatin1String(fields[i]);
    group->setTitle(caption);
    LoadMonthly();
}

void TframeFedRetireIncomes::LoadMonthly()
{
    for (std::size_t i = 0; i < FMonthly.size(); ++i) {
        const QSignalBlocker block(FMonthly[i]);
        const TFBField* f = FLinks.Field(FMonthlyFields[i]);
        const bool afterTax = FMonthlyFields[i] == QLatin1String(IncomeAfterTaxFields[i]);
        FMonthly[i]->setValue(f && !f->IsNull() ? f->AsFloat() : afterTax ? IncomeDefaultAfterTax[i] : 0);
    }
}

void TframeFedRetireIncomes::StoreMonthly(int aIndex)
{
    const std::size_t i = std::size_t(aIndex);
    TFBField* f = FLinks.Field(FMonthlyFields[i]);
    if (!f)
        return;
    if (TFieldLinks::WriteIfDiffers(*f, TFBValue::FromDouble(FMonthly[i]->value()))) {
        ReportChange();
        UpdateControls();
    }
}

void TframeFedRetireIncomes::UpdateIncomeModelItems()
{
    const QSignalBlocker block(FModelCombo);
    const TPercentIncomeModels& models = FIncomeModels->IncomeModels();
    for (int m = 0; m < models.Count(); ++m) {
        const int at = FModelCombo->findData(models[m].ID);
        if (at < 0)
            FModelCombo->addItem(models[m].Name, models[m].ID);
        else if (FModelCombo->itemText(at) != models[m].Name)
            FModelCombo->setItemText(at, models[m].Name);
    }
    for (int i = FModelCombo->count() - 1; i >= 0; --i)
        if (models.IndexByID(FModelCombo->itemData(i).toInt()) < 0)
            FModelCombo->removeItem(i);
}

void TframeFedRetireIncomes::UpdateTierEvents(int aFocusedRow)
{
    TRetireIncomeEventSet offered = RETIRE_INCOME_EVENTS_ALL;
    for (int r = 0; r < FTierModel->rowCount(); ++r) {
        const QVariant v = FTierModel->Value(r, QStringLiteral("RETIREEVENT_ID"));
        const auto e = static_cast<TRetireIncomeEvent>(v.isValid() ? v.toInt() : int(rieFirstRetire));
        if (RETIRE_INCOME_EVENT_ONE_TIME.Contains(e))
            offered.Exclude(e);
    }
    const QVariant own = FTierModel->Value(aFocusedRow, QStringLiteral("RETIREEVENT_ID"));
    if (own.isValid() && own.toInt() >= 0 && own.toInt() < TEnumTraits<TRetireIncomeEvent>::Count)
        offered.Include(static_cast<TRetireIncomeEvent>(own.toInt()));
    FTierOffered = offered;
}

void TframeFedRetireIncomes::CopyModel(int aModelID)
{
    const TPercentIncomeModel* m = FIncomeModels->IncomeModels().ModelByID(aModelID);
    if (!m || !PenData())
        return;
    PenData()->AssignIncomeModel(*m);
    FTierModel->Refresh();
    ReportChange();
    UpdateControls();
}

void TframeFedRetireIncomes::UpdateControls()
{
    if (FUpdatingControls)
        return;
    FUpdatingControls = true;
    setUpdatesEnabled(false);
    TframeBaseAdvPension::UpdateControls();
    const bool t = RetireCalcs().Settings().TaxMethod() == rtmTaxWise;
    const TRetireIncomeTaxNeutralMethod m = GetIncomeNeedsMethod();
    const bool s = RetireCalcs().HasSpouse();
    const TRetirePercentIncomeMethod p = GetPercentIncomeMethod();
    ShowGroup(Group("lgTaxNeutralIncomeMethod"), !t);
    ShowGroup(Group("lgCOLA"), true);
    ShowGroup(Group("lgCashBalance"), m != ritnmBudget);
    const bool percent = !t && m == ritnmPercent;
    ShowGroup(Group("lgIncomeCalcMethod"), percent);
    const bool monthly = t || m == ritnmDollar;
    ShowGroup(Group("lgAfterTaxIncome"), monthly);
    if (monthly) {
        SetDollarNeedFields();
        SetRowShown(FMonthlyForm, FMonthly[0], !s);
        for (std::size_t i = 1; i < FMonthly.size(); ++i)
            SetRowShown(FMonthlyForm, FMonthly[i], s);
    }
    const bool budget = !t && m == ritnmBudget;
    ShowGroup(Group("lgBudget"), budget);
    if (budget)
        UpdateBudgetControls();
    ShowGroup(Group("lgSpecialExpense"), !budget);
    if (!budget) {
        FSpecialExpenseEditor->SetHasSpouse(s);
        FSpecialExpenseEditor->SetShowTaxable(t);
    }
    ShowGroup(Group("lgFlatRateWithSpouse"), percent && s && p == rpimPercent);
    ShowGroup(Group("lgTieredPercent"), percent && p == rpimCustom);
    if (percent) {
        FPercentMethod[rpimPercent]->setText(s ? QStringLiteral("Percent of income when the individuals retire")
                                               : QStringLiteral("Percent of income when the individual retires:"));
        FPercentMethod[rpimModel]->setEnabled(FIncomeModels->IncomeModels().Count() > 0);
        FClientNeed->setVisible(!s);
        FClientNeed->setEnabled(p == rpimPercent);
        FModelCombo->setEnabled(p == rpimModel);
        UpdateIncomeModelItems();
        if (p == rpimCustom && PenData() && !Loading()) {
            const int before = FTierModel->rowCount();
            PenData()->CheckCustomIncomeModel();
            if (FTierModel->rowCount() != before) {
                FTierModel->Refresh();
                ReportChange();
            }
        }
    }
    CheckData();
    setUpdatesEnabled(true);
    FUpdatingControls = false;
}

void TframeFedRetireIncomes::CheckData()
{
    TframeBaseAdvPension::CheckData();
    const TRetireIncomeModels& models = RetireCalcs().RetireValues().IncomeModels();
    if (models.IncomeMethod() == ritnmBudget)
        return;
    TBadDataMsgs expenses;
    FSpecialExpenseEditor->GetErrors(expenses);
    for (int i = 0; i < expenses.Count(); ++i)
        AddErrorMsg(nullptr, expenses.Items(i).MsgType, expenses.Items(i).Text);
    if (models.UseDollarModel())
        return;
    const TRetirePercentIncomeMethod p = GetPercentIncomeMethod();
    if (p == rpimPercent) {
        const double need = StoredFloat("CLIENT_NEED", FClientNeed->value());
        if (need < IncomeMinNeedPercent || need > IncomeMaxNeedPercent)
            AddErrorMsg(FClientNeed, bdtWarning,
                        QStringLiteral("Retirement income percent out of normal data range. (%1% to %2%)")
                            .arg(IncomeMinNeedPercent, 0, 'f', 0)
                            .arg(IncomeMaxNeedPercent, 0, 'f', 0));
    }
    if (p == rpimModel &&
        (FModelCombo->currentIndex() < 0 ||
         !FIncomeModels->IncomeModels().ModelByID(FModelCombo->currentData().toInt())))
        AddErrorMsg(FModelCombo, bdtError, QStringLiteral("Retirement income model is not valid."));
    if (GroupShown("lgTieredPercent")) {
        bool first = false;
        for (int r = 0; r < FTierModel->rowCount() && !first; ++r) {
            const QVariant v = FTierModel->Value(r, QStringLiteral("RETIREEVENT_ID"));
            first = !v.isValid() || v.toInt() == rieFirstRetire;
        }
        if (!first)
            AddErrorMsg(FTierGrid, bdtError,
                        QStringLiteral("Custom retirement income events must include the \"First Retirement\" event."));
    }
}

void TframeFedRetireIncomes::AssignPercentModel(TRetireIncomePercentModel& aNeed)
{
    aNeed.SetPercentMethod(GetPercentIncomeMethod());
    switch (aNeed.PercentMethod()) {
    case rpimModel:
        if (FModelCombo->currentIndex() >= 0) {
            const TPercentIncomeModel* m = FIncomeModels->IncomeModels().ModelByID(FModelCombo->currentData().toInt());
            aNeed.Changed();
            if (m)
                aNeed.Model().Assign(*m);
        }
        break;
    case rpimCustom:
        aNeed.Model().Clear();
        for (int r = 0; r < FTierModel->rowCount(); ++r) {
            auto num = [this, r](const char* aField) { return FTierModel->Value(r, QLatin1String(aField)).toDouble(); };
            const QVariant e = FTierModel->Value(r, QStringLiteral("RETIREEVENT_ID"));
            const int event = e.isValid() ? e.toInt() : 0;
            if (event < 0 || event >= TEnumTraits<TRetireIncomeEvent>::Count)
                continue;
            aNeed.Model().Events().Add(static_cast<TRetireIncomeEvent>(event), num("INCOMEPERCENT"),
                                       num("YEARSAFTERRETIRE"), num("CLIENTAGE"));
        }
        break;
    case rpimPercent:
        if (RetireCalcs().HasSpouse()) {
            aNeed.SetFirstRetired(FPhaseNeed[0]->value());
            aNeed.SetBothRetired(FPhaseNeed[1]->value());
            aNeed.SetSurvivor(FPhaseNeed[2]->value());
        } else {
            aNeed.SetFirstRetired(FClientNeed->value());
        }
        break;
    }
    aNeed.Changed();
}

void TframeFedRetireIncomes::AssignDollarModel(TRetireIncomeDollarModel& aNeed)
{
    SetDollarNeedFields();
    auto money = [](const QDoubleSpinBox* aEditor) { return Currency(std::round(aEditor->value() * 10000) / 10000); };
    if (RetireCalcs().HasSpouse()) {
        aNeed.SetFirstRetireIncome(money(FMonthly[1]));
        aNeed.SetBothRetiredIncome(money(FMonthly[2]));
        aNeed.SetSurvivorIncome(money(FMonthly[3]));
    } else {
        aNeed.SetClientIncome(money(FMonthly[0]));
    }
    TRetireIncomeLevelChanges& changes = aNeed.IncomeLevelChanges();
    const bool had = changes.Count() > 0;
    changes.Clear();
    for (int r = 0; r < FChangeModel->rowCount(); ++r) {
        const QVariant m = FChangeModel->Value(r, QStringLiteral("CHANGE_METHOD_ID"));
        const auto method = m.isValid() && m.toInt() == ricmDollar ? ricmDollar : ricmPercent;
        const QVariant value =
            FChangeModel->Value(r, method == ricmDollar ? QStringLiteral("CHANGE_DOLLAR") : QStringLiteral("CHANGE_PERCENT"));
        if (!value.isValid() || value.toDouble() == 0)
            continue;
        const QVariant e = FChangeModel->Value(r, QStringLiteral("EVENT_ID"));
        const int event = e.isValid() ? e.toInt() : int(riceAge);
        if (event < 0 || event >= TEnumTraits<TRetireIncomeChangeEvent>::Count)
            continue;
        changes.Add(static_cast<TRetireIncomeChangeEvent>(event), method, value.toDouble(),
                    FChangeModel->Value(r, QStringLiteral("EVENTVALUE")).toDouble());
    }
    if (had || changes.Count() > 0)
        aNeed.Invalidate();
}

void TframeFedRetireIncomes::AssignCalcValues()
{
    TRetireCalcs& calcs = RetireCalcs();
    TRetireIncomeModels& models = calcs.RetireValues().IncomeModels();
    models.SetIncomeMethod(GetIncomeNeedsMethod());
    calcs.SetPreRetireInflation(FPreRetireCOLA->value());
    calcs.SetRetireInflation(FRetireCOLA->value());
    TRetireNeedBase* active = models.ActiveModel();
    if (!active)
        return;
    active->SetDesireLifeExpectBalance(active->ModelClass()->AllowLifeExpectBalance ? std::trunc(FCashBalance->value()) : 0);
    active->SetPercentOffset(StoredFloat("INCOMEADJPERCENT", 0));
    switch (models.IncomeMethod()) {
    case ritnmPercent:
        if (auto* p = dynamic_cast<TRetireIncomePercentModel*>(active))
            AssignPercentModel(*p);
        break;
    case ritnmDollar:
        if (auto* d = dynamic_cast<TRetireIncomeDollarModel*>(active))
            AssignDollarModel(*d);
        break;
    case ritnmBudget:
        if (auto* b = dynamic_cast<TRetireIncomeBudgetModel*>(active))
            FBudget->AssignBudgetModel(*b);
        break;
    default:
        throw Exception(QStringLiteral("Unknown income tax method.  Unable to assign retirement income needs."));
    }
    AssignSpecialExpenses();
}

void TframeFedRetireIncomes::AssignSpecialExpenses()
{
    TRetireIncomeModels& models = RetireCalcs().RetireValues().IncomeModels();
    TRetireNeedBase* active = models.ActiveModel();
    if (!active)
        return;
    // Unsaved expenses keep their own ids until the page saves.
    TRetireCustomExpenses& custom = active->CustomExpenses();
    const bool had = custom.Count() > 0 || FSpecialExpenseEditor->Items().Count() > 0;
    custom.Clear();
    if (models.IncomeMethod() != ritnmBudget) {
        const TSpecialExpenseItems& items = FSpecialExpenseEditor->Items();
        for (int i = 0; i < items.Count(); ++i)
            custom.Add(items[i]);
    }
    if (had)
        models.Invalidate();
}

void TframeFedRetireIncomes::UpdateCurrScenario()
{
    TRetireNeedBase* active = RetireCalcs().RetireValues().IncomeModels().ActiveModel();
    if (!active)
        return;
    TSpecialExpenseItems& items = FSpecialExpenseEditor->Items();
    for (int i = 0; i < items.Count(); ++i)
        if (const TRetireCustomExpense* e = active->CustomExpenses().ByID(items[i].ID()))
            items[i].Active = e->Active();
    FSpecialExpenseEditor->LoadActiveItem();
}

Currency TframeFedRetireIncomes::GetAnnualIncome(int aYear) const
{
    const int years = aYear - DateTime::YearOf(Clock::Today());
    auto carried = [years](const TRetirePerson& aPerson) {
        const long double factor = std::pow(1.0L + static_cast<long double>(aPerson.Raises()) / 100.0L, years);
        // A raise of few decimals makes exact half cents: to the even cent.
        return CentsHalfEvenOf(aPerson.AnnualIncome(), factor);
    };
    Currency income = carried(RetireCalcs().Client());
    if (RetireCalcs().HasSpouse())
        income = income + carried(RetireCalcs().Spouse());
    return income;
}

namespace {

const QString IncomeMedicareSection = QStringLiteral("Medicare");

bool IncomeFlag(const TFBField& aField) { return aField.AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }

TFBValue IncomeFlagValue(bool aValue) { return TFBValue::FromString(aValue ? QStringLiteral("T") : QStringLiteral("F")); }

QString IncomeMedicareText(const TSpecialExpenseItem& aItem)
{
    TMemIniFile ini;
    aItem.SaveToINIFile(IncomeMedicareSection, ini, TSpecialExpenseSections{sesMedicare});
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

void TframeFedRetireIncomes::LoadSpecialExpenses()
{
    FSpecialExpenseEditor->ClearItems();
    TFBDataSet* ds = PenData() ? &PenData()->RetireDistInfo() : nullptr;
    if (ds && ds->Active()) {
        TSpecialExpenseItems& items = FSpecialExpenseEditor->Items();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto f = [ds](const char* aName) -> const TFBField& { return ds->FieldByName(QLatin1String(aName)); };
            auto integer = [&f](const char* aName) { return f(aName).IsNull() ? 0 : f(aName).AsInteger(); };
            const QString stored = f("RetireDistName").AsString().trimmed();
            TSpecialExpenseItem& item = items.Add();
            item.Name = FSpecialExpenseEditor->UniqueName(stored, &item);
            item.SetID(f("RetireDist_ID").AsInteger());
            TMemIniFile ini;
            ini.SetStrings(f("Data").AsString().split(QRegularExpression(QStringLiteral("\r?\n"))));
            item.LoadFromINIFile(IncomeMedicareSection, ini, TSpecialExpenseSections{sesMedicare});
            item.Active = f("IS_ACTIVE").IsNull() || IncomeFlag(f("IS_ACTIVE"));
            item.Person = integer("PERSON_ID") == csSpouse ? csSpouse : csClient;
            const int freq = integer("DistType_ID");
            item.Freq = static_cast<TSpecialExpenseFreq>(freq >= 0 && freq < TEnumTraits<TSpecialExpenseFreq>::Count ? freq : 0);
            const int start = integer("EventType_ID");
            item.StartMethod = static_cast<TSpecialExpenseStartMethod>(
                start >= 0 && start < TEnumTraits<TSpecialExpenseStartMethod>::Count ? start : 0);
            item.StartAge = f("StartAge").AsFloat();
            item.StartDate = f("StartDate").IsNull() ? 0 : f("StartDate").AsDateTime();
            item.StartYears = f("StartYears").AsFloat();
            const int end = integer("EndMethod_ID");
            item.EndMethod = static_cast<TSpecialExpenseEndMethod>(
                end >= 0 && end < TEnumTraits<TSpecialExpenseEndMethod>::Count ? end : 0);
            item.EndAge = f("EndAge").AsFloat();
            item.EndDate = f("EndDate").IsNull() ? 0 : f("EndDate").AsDateTime();
            item.EndYears = f("EndYears").AsFloat();
            item.EndMonths = integer("EndMonths");
            item.Value = Currency(f("DistValue").AsFloat());
            item.COLA = f("AnnualIncrease").AsFloat();
            item.Taxable = IncomeFlag(f("Taxable"));
        }
        ds->First();
    }
    FSpecialExpenseEditor->Load();
}

void TframeFedRetireIncomes::SaveSpecialExpenses(bool aNewOnly)
{
    TFBDataSet* ds = PenData() ? &PenData()->RetireDistInfo() : nullptr;
    if (!ds || !ds->Active())
        return;
    TSpecialExpenseItems& items = FSpecialExpenseEditor->Items();
    // The stored row is the item as it is: a value out of range is the data
    // check's to report, not the save's to replace.
    auto write = [ds](const TSpecialExpenseItem& aItem, bool aAll) {
        auto set = [ds, aAll](const char* aName, const TFBValue& aValue) {
            TFBField& f = ds->FieldByName(QLatin1String(aName));
            if (aAll)
                f.SetValue(aValue);
            else
                TFieldLinks::WriteIfDiffers(f, aValue);
        };
        set("RetireDistName", TFBValue::FromString(aItem.Name.left(TGapSpecialExpensesEditor::MaxNameLength)));
        set("IS_ACTIVE", IncomeFlagValue(aItem.Active));
        set("PERSON_ID", TFBValue::FromInteger(aItem.Person));
        set("DistType_ID", TFBValue::FromInteger(aItem.Freq));
        set("EventType_ID", TFBValue::FromInteger(aItem.StartMethod));
        set("StartAge", TFBValue::FromDouble(aItem.StartAge));
        set("StartDate", aItem.StartDate > 0 ? TFBValue::FromDateTime(aItem.StartDate) : TFBValue());
        set("StartYears", TFBValue::FromDouble(aItem.StartYears));
        set("EndMethod_ID", TFBValue::FromInteger(aItem.EndMethod));
        set("EndAge", TFBValue::FromDouble(aItem.EndAge));
        set("EndDate", aItem.EndDate > 0 ? TFBValue::FromDateTime(aItem.EndDate) : TFBValue());
        set("EndYears", TFBValue::FromDouble(aItem.EndYears));
        set("EndMonths", TFBValue::FromInteger(aItem.EndMonths));
        set("DistValue", TFBValue::FromDouble(aItem.Value.ToDouble()));
        set("AnnualIncrease", TFBValue::FromDouble(aItem.COLA));
        set("Taxable", IncomeFlagValue(aItem.Taxable));
        set("Data", TFBValue::FromString(IncomeMedicareText(aItem)));
    };
    if (!aNewOnly) {
        ds->First();
        while (!ds->Eof()) {
            const TSpecialExpenseItem* item = items.ItemByID(ds->FieldByName(QStringLiteral("RetireDist_ID")).AsInteger());
            if (!item) {
                ds->Delete();
                continue;
            }
            write(*item, false);
            if (ds->State() == TDataSetState::dsEdit)
                ds->Post();
            ds->Next();
        }
    }
    std::vector<std::pair<int, int>> moved;
    for (int i = 0; i < items.Count(); ++i) {
        if (items[i].ID() >= 0)
            continue;
        ds->Append();
        write(items[i], true);
        const int unsaved = items[i].ID();
        items[i].SetID(ds->FieldByName(QStringLiteral("RetireDist_ID")).AsInteger());
        ds->Post();
        moved.emplace_back(unsaved, items[i].ID());
    }
    if (moved.empty())
        return;
    // The analysis holds the expenses by id too: it takes the stored ids
    // before anyone is told of them, so that whoever looks an expense up by
    // its new id (the scenarios, the result pages) finds it there.
    AssignSpecialExpenses();
    if (OnSpecialExpenseIDChanged)
        for (const auto& [unsaved, stored] : moved)
            OnSpecialExpenseIDChanged(this, unsaved, stored);
}

void TframeFedRetireIncomes::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    TframeBaseAdvPension::SetupChanged(aDataChanged);
    if (aDataChanged.Contains(scdRetireBudget)) {
        // The grid is rebuilt under the new budget settings, keeping what was entered.
        const QString text = FBudget->SaveBudget();
        const TRetireBudgetSetup& setup = PensionConfig().Budget();
        FBudget->RenameAllBudgetItems = setup.RenameAllBudgetItems;
        FBudget->InitBudgetGrid();
        FBudget->LoadBudget(text);
        ShowBudgetOptions();
        UpdateBudgetControls();
    }
    if (!aDataChanged.Contains(scdRetireIncomeModels))
        return;
    UpdateIncomeModelItems();
    TRetireIncomeModels& models = RetireCalcs().RetireValues().IncomeModels();
    if (models.IncomeMethod() == ritnmPercent && models.PercentModel().PercentMethod() == rpimModel)
        AssignPercentModel(models.PercentModel());
    UpdateControls();
}
