#include "gap/settings/SetupRetireTaxTables.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "gap/settings/SetupCommandButton.h"
#include "model/tax/storage/SetupRetireTaxTables.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// RetireTaxTableInfo.TableName holds 30 characters.
constexpr int TaxTableNameLength = 30;

QString TaxTiersRate(double aPercent) { return QLocale().toString(aPercent, 'f', 2) + QLatin1Char('%'); }

// Bounds from $1 to $9,999,999 in whole dollars; rates from 0 to 90 percent.
class TTaxTiersDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex& aIndex) const override
    {
        auto* e = new QDoubleSpinBox(aParent);
        if (aIndex.column() == TTaxTableTiersDataSource::colHigh) {
            e->setDecimals(0);
            e->setRange(1, 9'999'999);
            e->setPrefix(QStringLiteral("$"));
            e->setGroupSeparatorShown(true);
        } else {
            e->setDecimals(2);
            e->setRange(0, 90);
            e->setSuffix(QStringLiteral("%"));
        }
        return e;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
            spin->setValue(aIndex.data(Qt::EditRole).toDouble());
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor)) {
            spin->interpretText();
            aModel->setData(aIndex, spin->value(), Qt::EditRole);
        }
    }
};

} // namespace

// --- the grid's rows

TTaxTableTiersDataSource::TTaxTableTiersDataSource(TTaxTableTiers* aTiers, QObject* aParent) : QAbstractTableModel(aParent), FTiers(aTiers)
{
}

void TTaxTableTiersDataSource::SetTaxTable(TTaxTableTiers* aTiers)
{
    beginResetModel();
    FTiers = aTiers;
    endResetModel();
}

int TTaxTableTiersDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FTiers ? 0 : FTiers->Count();
}

int TTaxTableTiersDataSource::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

QVariant TTaxTableTiersDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!FTiers || !aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const TTaxTableTier& tier = (*FTiers)[aIndex.row()];
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    if (aIndex.column() == colHigh) {
        if (aRole == Qt::EditRole)
            return tier.High().ToDouble();
        if (aIndex.row() == rowCount() - 1)
            return QStringLiteral("Top Bracket");
        return FormatCurr(QStringLiteral("$,0;($,0)"), tier.High());
    }
    if (aIndex.column() == colPercent)
        return aRole == Qt::EditRole ? QVariant(tier.Percent()) : QVariant(TaxTiersRate(tier.Percent()));
    return {};
}

bool TTaxTableTiersDataSource::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!FTiers || !aIndex.isValid() || aRole != Qt::EditRole || aIndex.row() >= rowCount())
        return false;
    bool ok = false;
    const double value = aValue.toDouble(&ok);
    if (!ok)
        return false;
    TTaxTableTier& tier = (*FTiers)[aIndex.row()];
    if (aIndex.column() == colHigh) {
        // The top bracket has no bound to edit.
        if (aIndex.row() == rowCount() - 1 || value < 1 || value > 9'999'999)
            return false;
        const Currency high = Currency::FromDouble(value);
        if (high == tier.High())
            return true;
        tier.SetHigh(high);
        const int row = SortTiers(aIndex.row());
        emit DataEdited();
        if (row != aIndex.row())
            emit TierMoved(row);
        return true;
    }
    if (aIndex.column() == colPercent) {
        if (value < 0 || value > 90)
            return false;
        if (value == tier.Percent())
            return true;
        tier.SetPercent(value);
        emit dataChanged(aIndex, aIndex);
        emit DataEdited();
        return true;
    }
    return false;
}

QVariant TTaxTableTiersDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole) {
        if (aSection == colHigh)
            return QStringLiteral("Income Bracket");
        if (aSection == colPercent)
            return QStringLiteral("Tax Rate");
    }
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

Qt::ItemFlags TTaxTableTiersDataSource::flags(const QModelIndex& aIndex) const
{
    if (!FTiers || !aIndex.isValid())
        return Qt::NoItemFlags;
    // The top bracket's bound can take neither the focus nor an edit.
    if (aIndex.column() == colHigh && aIndex.row() == rowCount() - 1)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

int TTaxTableTiersDataSource::SortTiers(int aRow)
{
    struct TRow
    {
        Currency High;
        double Percent;
        int Was;
    };
    std::vector<TRow> rows;
    for (int i = 0; i < FTiers->Count(); ++i)
        rows.push_back({(*FTiers)[i].High(), (*FTiers)[i].Percent(), i});
    // Unset (0) and non-negative bounds ascending, the open-ended (negative) ones after them.
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
        const bool openA = a.High < Currency(), openB = b.High < Currency();
        if (openA != openB)
            return openB;
        return a.High < b.High;
    });
    beginResetModel();
    FTiers->Clear();
    int moved = aRow;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        FTiers->Add(rows[i].High, rows[i].Percent);
        if (rows[i].Was == aRow)
            moved = static_cast<int>(i);
    }
    endResetModel();
    return moved;
}

int TTaxTableTiersDataSource::AppendRecord() { return FTiers ? InsertRecord(rowCount()) : -1; }

int TTaxTableTiersDataSource::InsertRecord(int aRow)
{
    if (!FTiers)
        return -1;
    const int at = std::clamp(aRow, 0, rowCount());
    FTiers->Insert(at, Currency(), 0);
    const int row = SortTiers(at);
    emit DataEdited();
    return row;
}

void TTaxTableTiersDataSource::DeleteRecord(int aRow)
{
    // A schedule keeps at least its top bracket.
    if (!FTiers || aRow < 0 || aRow >= rowCount() || rowCount() <= 1)
        return;
    beginRemoveRows({}, aRow, aRow);
    FTiers->Delete(aRow);
    endRemoveRows();
    // Another row may have become the top bracket.
    if (aRow == rowCount() && rowCount() > 0)
        emit dataChanged(index(rowCount() - 1, 0), index(rowCount() - 1, colCount - 1));
    emit DataEdited();
}

// --- the page

TfrmSetupRetireTaxTables::TfrmSetupRetireTaxTables(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FTaxTiersCfg(RetireTaxTablesSetup())
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    FNew = SetupCommandButton(this, "btnNew", QStringLiteral("&New"), QStringLiteral("DB_ADD_32"), "Ctrl+N");
    FRename = SetupCommandButton(this, "btnRename", QStringLiteral("&Rename"), QStringLiteral("RENAME_32"), "Ctrl+R");
    FDelete = SetupCommandButton(this, "btnDelete", QStringLiteral("&Delete"), QStringLiteral("RECYCLE_32"), "Ctrl+D");
    for (QToolButton* b : {FNew, FRename, FDelete})
        bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* header = new QLabel(
        QStringLiteral("This allows for creating custom federal and state taxation tables for the Gap Analysis calculator."), this);
    header->setWordWrap(true);
    layout->addWidget(header);

    auto* working = new QGroupBox(QStringLiteral("Working With"), this);
    auto* workingRow = new QHBoxLayout(working);
    FFederal = new QRadioButton(QStringLiteral("Federal"), working);
    FFederal->setObjectName(QStringLiteral("rbtnFederal"));
    FState = new QRadioButton(QStringLiteral("State"), working);
    FState->setObjectName(QStringLiteral("rbtnState"));
    FFederal->setChecked(true);
    workingRow->addWidget(FFederal);
    workingRow->addWidget(FState);
    workingRow->addStretch(1);
    layout->addWidget(working);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    FTaxTables = new QComboBox(this);
    FTaxTables->setObjectName(QStringLiteral("imgTaxTables"));
    FTaxTables->setMinimumContentsLength(TaxTableNameLength);
    form->addRow(QStringLiteral("Tax Table"), FTaxTables);
    FTaxYear = new QSpinBox(this);
    FTaxYear->setObjectName(QStringLiteral("spnTaxYear"));
    FTaxYear->setRange(1960, 2100);
    form->addRow(QStringLiteral("Tax Year"), FTaxYear);
    layout->addLayout(form);

    FDataSource = new TTaxTableTiersDataSource(nullptr, this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("grdTiers"));
    FGrid->setModel(FDataSource);
    FGrid->setItemDelegate(new TTaxTiersDelegate(FGrid));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->verticalHeader()->hide();
    FGrid->installEventFilter(this);
    layout->addWidget(FGrid, 1);
    auto* rows = new QHBoxLayout;
    FInsertRow = new QToolButton(this);
    FInsertRow->setObjectName(QStringLiteral("btnInsertRow"));
    FInsertRow->setText(QStringLiteral("Insert Row"));
    FDeleteRow = new QToolButton(this);
    FDeleteRow->setObjectName(QStringLiteral("btnDeleteRow"));
    FDeleteRow->setText(QStringLiteral("Delete Row"));
    rows->addStretch(1);
    rows->addWidget(FInsertRow);
    rows->addWidget(FDeleteRow);
    layout->addLayout(rows);

    auto* notes = new QGroupBox(QStringLiteral("Notes"), this);
    auto* notesLayout = new QVBoxLayout(notes);
    for (const QString& text : {QStringLiteral("The tax-tier with the highest income bracket will not be capped."),
                                QStringLiteral("To delete a row, focus the row in the grid and press Control-Delete")}) {
        auto* label = new QLabel(text, notes);
        label->setWordWrap(true);
        notesLayout->addWidget(label);
    }
    layout->addWidget(notes);

    connect(FNew, &QToolButton::clicked, this, &TfrmSetupRetireTaxTables::NewTable);
    connect(FRename, &QToolButton::clicked, this, &TfrmSetupRetireTaxTables::RenameTable);
    connect(FDelete, &QToolButton::clicked, this, &TfrmSetupRetireTaxTables::DeleteTable);
    connect(FFederal, &QRadioButton::clicked, this, [this] { WorkWith(tttFederal); });
    connect(FState, &QRadioButton::clicked, this, [this] { WorkWith(tttState); });
    connect(FTaxTables, &QComboBox::activated, this, &TfrmSetupRetireTaxTables::ChooseTable);
    connect(FTaxYear, &QSpinBox::editingFinished, this, &TfrmSetupRetireTaxTables::TaxYearEdited);
    connect(FInsertRow, &QToolButton::clicked, this, &TfrmSetupRetireTaxTables::InsertRow);
    connect(FDeleteRow, &QToolButton::clicked, this, &TfrmSetupRetireTaxTables::DeleteFocusedRow);
    connect(FDataSource, &TTaxTableTiersDataSource::DataEdited, this, &TfrmSetupRetireTaxTables::SignalChange);
    connect(FDataSource, &TTaxTableTiersDataSource::TierMoved, this, [this](int aRow) {
        FGrid->setCurrentIndex(FDataSource->index(aRow, TTaxTableTiersDataSource::colHigh));
    });
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateControls(); });
}

TfrmSetupRetireTaxTables::~TfrmSetupRetireTaxTables()
{
    FDataSource->SetTaxTable(nullptr);
}

bool TfrmSetupRetireTaxTables::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if (aObject == FGrid && aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            DeleteFocusedRow();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            InsertRow();
            return true;
        }
    }
    return TfrmSetupBase::eventFilter(aObject, aEvent);
}

void TfrmSetupRetireTaxTables::PostGridEdits()
{
    // An open cell editor commits its value into the tiers.
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != FGrid && FGrid->viewport()->isAncestorOf(editor))
        emit FGrid->itemDelegate()->commitData(editor);
}

void TfrmSetupRetireTaxTables::LoadSettings()
{
    FLoading = true;
    FFedTables.Assign(FTaxTiersCfg.FedTables());
    FStateTables.Assign(FTaxTiersCfg.StateTables());
    FChanged = false;
    FActiveTables = &FFedTables;
    {
        const QSignalBlocker block(FFederal);
        FFederal->setChecked(true);
    }
    FLoading = false;
    FillTableList();
    UpdateControls();
}

void TfrmSetupRetireTaxTables::SetInitDetails(const QString& aValue)
{
    TfrmSetupBase::SetInitDetails(aValue);
    bool ok = false;
    const int id = aValue.toInt(&ok);
    if (!ok)
        return;
    if (FStateTables.IDExists(id) && !FFedTables.IDExists(id))
        WorkWith(tttState);
    else if (FFedTables.IDExists(id))
        WorkWith(tttFederal);
    const int at = FTaxTables->findData(id);
    if (at < 0)
        return;
    {
        const QSignalBlocker block(FTaxTables);
        FTaxTables->setCurrentIndex(at);
    }
    ChooseTable(at);
}

void TfrmSetupRetireTaxTables::FillTableList()
{
    FActiveTables = FState->isChecked() ? &FStateTables : &FFedTables;
    {
        const QSignalBlocker block(FTaxTables);
        FTaxTables->clear();
        for (int i = 0; i < FActiveTables->Count(); ++i)
            FTaxTables->addItem((*FActiveTables)[i].Name(), (*FActiveTables)[i].ID());
        FTaxTables->setCurrentIndex(FActiveTables->Count() > 0 ? 0 : -1);
    }
    SetActiveTable(FActiveTables->Count() > 0 ? (*FActiveTables)[0].ID() : 0);
}

void TfrmSetupRetireTaxTables::SetActiveTable(int aID)
{
    const bool loading = FLoading;
    FLoading = true;
    FActiveTable = FActiveTables->ByID(aID);
    Trace::TraceValue(QStringLiteral("imgTaxTables.EditValue"), QString::number(FActiveTable ? aID : 0));
    {
        const QSignalBlocker block(FTaxYear);
        FTaxYear->setValue(FActiveTable ? FActiveTable->Year() : FTaxYear->minimum());
    }
    FDataSource->SetTaxTable(FActiveTable ? &FActiveTable->TaxTableTiers() : nullptr);
    FLoading = loading;
}

void TfrmSetupRetireTaxTables::WorkWith(TTaxTableType aType)
{
    if (FLoading)
        return;
    TCustomTaxTableModels* chosen = aType == tttState ? &FStateTables : &FFedTables;
    {
        const QSignalBlocker blockFed(FFederal), blockState(FState);
        (aType == tttState ? FState : FFederal)->setChecked(true);
    }
    if (chosen == FActiveTables)
        return;
    PostGridEdits();
    FillTableList();
    UpdateControls();
}

void TfrmSetupRetireTaxTables::ChooseTable(int aIndex)
{
    if (aIndex < 0 || FLoading)
        return;
    PostGridEdits();
    SetActiveTable(FTaxTables->itemData(aIndex).toInt());
    UpdateControls();
}

void TfrmSetupRetireTaxTables::TaxYearEdited()
{
    if (!FActiveTable || FLoading)
        return;
    const int year = FTaxYear->value();
    if (year == FActiveTable->Year())
        return;
    FActiveTable->SetYear(static_cast<std::uint16_t>(year));
    SignalChange();
}

std::optional<QString> TfrmSetupRetireTaxTables::AskName(const QString& aTitle, const QString& aValue)
{
    if (OnInputName)
        return OnInputName(aTitle, QStringLiteral("Name:"), aValue);
    bool ok = false;
    const QString text = QInputDialog::getText(this, aTitle, QStringLiteral("Name:"), QLineEdit::Normal, aValue, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void TfrmSetupRetireTaxTables::ShowError(const QString& aTitle, const QString& aText)
{
    if (OnError)
        OnError(aTitle, aText);
    else
        QMessageBox::critical(this, aTitle, aText);
}

bool TfrmSetupRetireTaxTables::NameTooLong(const QString& aName)
{
    if (aName.size() <= TaxTableNameLength)
        return false;
    ShowError(QStringLiteral("Tax Table Name Too Long"),
              QStringLiteral("A tax table name holds at most %1 characters.").arg(TaxTableNameLength));
    return true;
}

void TfrmSetupRetireTaxTables::NewTable()
{
    PostGridEdits();
    int n = 1;
    while (FActiveTables->ModelExists(QStringLiteral("Tax Table #%1").arg(n)))
        ++n;
    const std::optional<QString> answer = AskName(QStringLiteral("Create New Tax Model"), QStringLiteral("Tax Table #%1").arg(n));
    if (!answer || answer->trimmed().isEmpty())
        return;
    const QString name = answer->trimmed();
    if (FActiveTables->ModelExists(name)) {
        ShowError(QStringLiteral("Tax Table Model Name Exists"), QStringLiteral("Tax table model name exists. Name must be unique."));
        return;
    }
    if (NameTooLong(name))
        return;
    TCustomTaxTableModel& table = FActiveTables->Add();
    table.SetName(name);
    table.SetTableType(WorkingWith());
    table.TaxTableTiers().Add(Currency(-1.0), 10);
    {
        const QSignalBlocker block(FTaxTables);
        FTaxTables->addItem(name, table.ID());
        FTaxTables->setCurrentIndex(FTaxTables->count() - 1);
    }
    SetActiveTable(table.ID());
    SignalChange();
}

void TfrmSetupRetireTaxTables::RenameTable()
{
    if (!FActiveTable)
        return;
    const std::optional<QString> answer = AskName(QStringLiteral("Rename Retirement Model"), FActiveTable->Name());
    if (!answer || answer->trimmed().isEmpty())
        return;
    const QString name = answer->trimmed();
    // Its own name, in any letter case, is no clash.
    const int other = FActiveTables->IndexByName(name);
    if (other >= 0 && (*FActiveTables)[other].ID() != FActiveTable->ID()) {
        ShowError(QStringLiteral("Model Name Already Exists"),
                  QStringLiteral("A tax table with the name you entered (%1) already exists. Unable to rename tax table.").arg(name));
        return;
    }
    if (NameTooLong(name) || name == FActiveTable->Name())
        return;
    FActiveTable->SetName(name);
    const int at = FTaxTables->findData(FActiveTable->ID());
    if (at >= 0)
        FTaxTables->setItemText(at, name);
    SignalChange();
}

void TfrmSetupRetireTaxTables::DeleteTable()
{
    if (!FActiveTable)
        return;
    const QString text = QStringLiteral("Delete \"%1\"?").arg(FActiveTable->Name());
    const QMessageBox::StandardButton answer =
        OnAsk ? OnAsk(QStringLiteral("Delete Model?"), text)
              : QMessageBox::question(this, QStringLiteral("Delete Model?"), text, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Held in the copy: only the settings window's save removes the row.
    const int at = FActiveTables->IndexByID(FActiveTable->ID());
    FDataSource->SetTaxTable(nullptr);
    FActiveTable = nullptr;
    if (at >= 0)
        FActiveTables->Delete(at);
    FillTableList();
    SignalChange();
}

void TfrmSetupRetireTaxTables::InsertRow()
{
    if (!FActiveTable)
        return;
    const int row = FDataSource->InsertRecord(FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : 0);
    if (row >= 0)
        FGrid->setCurrentIndex(FDataSource->index(row, TTaxTableTiersDataSource::colHigh));
}

void TfrmSetupRetireTaxTables::DeleteFocusedRow()
{
    if (FGrid->currentIndex().isValid())
        FDataSource->DeleteRecord(FGrid->currentIndex().row());
}

void TfrmSetupRetireTaxTables::SignalChange()
{
    if (FLoading)
        return;
    FChanged = true;
    DoSetupDataChanged(scdRetireTaxTables);
    UpdateControls();
}

void TfrmSetupRetireTaxTables::UpdateControls()
{
    const bool any = FActiveTables->Count() > 0 && FActiveTable;
    for (QWidget* w : std::initializer_list<QWidget*>{FTaxTables, FTaxYear, FGrid, FRename, FDelete, FInsertRow})
        w->setEnabled(any);
    FDeleteRow->setEnabled(any && FDataSource->rowCount() > 1 && FGrid->currentIndex().isValid());
}

QString TfrmSetupRetireTaxTables::ValidateSettings()
{
    PostGridEdits();
    for (const TCustomTaxTableModels* list : {&FFedTables, &FStateTables})
        for (int t = 0; t < list->Count(); ++t) {
            const TTaxTableTiers& tiers = (*list)[t].TaxTableTiers();
            for (int i = 0; i + 1 < tiers.Count(); ++i)
                if (tiers[i].High() < Currency(1.0))
                    return QStringLiteral("Tax table \"%1\": every income bracket below the top bracket needs an amount "
                                          "from $1 to $9,999,999.")
                        .arg((*list)[t].Name());
        }
    return {};
}

void TfrmSetupRetireTaxTables::SaveSettings()
{
    PostGridEdits();
    if (!FChanged)
        return;
    for (TCustomTaxTableModels* list : {&FFedTables, &FStateTables})
        for (int t = 0; t < list->Count(); ++t) {
            (*list)[t].SetTableType(list == &FStateTables ? tttState : tttFederal);
            // The last row is the top bracket: it becomes open-ended.
            (*list)[t].TaxTableTiers().Configure();
        }
    TCustomTaxTableModels fedBefore, stateBefore;
    fedBefore.Assign(FTaxTiersCfg.FedTables());
    stateBefore.Assign(FTaxTiersCfg.StateTables());
    FTaxTiersCfg.FedTables().Assign(FFedTables);
    FTaxTiersCfg.StateTables().Assign(FStateTables);
    try {
        FTaxTiersCfg.SaveSettingsToDB();
    } catch (...) {
        FTaxTiersCfg.FedTables().Assign(fedBefore);
        FTaxTiersCfg.StateTables().Assign(stateBefore);
        throw;
    }
    // New tables now have their keys: the copies take them, the page keeps its place.
    const int at = FTaxTables->currentIndex();
    FLoading = true;
    FFedTables.Assign(FTaxTiersCfg.FedTables());
    FStateTables.Assign(FTaxTiersCfg.StateTables());
    FLoading = false;
    FChanged = false;
    FillTableList();
    if (at > 0 && at < FTaxTables->count()) {
        FTaxTables->setCurrentIndex(at);
        SetActiveTable(FTaxTables->itemData(at).toInt());
    }
    UpdateControls();
}
