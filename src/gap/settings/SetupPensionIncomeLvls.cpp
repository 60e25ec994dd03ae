#include "gap/settings/SetupPensionIncomeLvls.h"

#include "gap/settings/RetireIncomeLevels.h"
#include "gap/settings/SetupCommandButton.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool IncomeLvlsUsesAge(TRetireIncomeEvent aEvent) { return aEvent == rieClientAge; }

bool IncomeLvlsUsesYears(TRetireIncomeEvent aEvent)
{
    return aEvent == rieYearsAfterFirstRetire || aEvent == rieYearsAfterBothRetired;
}

// The event column offers the row's allowed events; the numbers take their ranges.
class TIncomeLvlsDelegate : public QStyledItemDelegate
{
public:
    TIncomeLvlsDelegate(TRetireLevelsDataSoruce& aSource, QObject* aParent) : QStyledItemDelegate(aParent), FSource(aSource) {}
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex& aIndex) const override
    {
        if (aIndex.column() == TRetireLevelsDataSoruce::colEvent) {
            auto* box = new QComboBox(aParent);
            for (TRetireIncomeEvent e : FSource.OfferedEvents(aIndex.row()))
                box->addItem(RetireIncomeEventText[e], int(e));
            return box;
        }
        auto* e = new QDoubleSpinBox(aParent);
        e->setDecimals(2);
        if (aIndex.column() == TRetireLevelsDataSoruce::colAge)
            e->setRange(50, 100);
        else if (aIndex.column() == TRetireLevelsDataSoruce::colYears)
            e->setRange(0, 50);
        else {
            e->setRange(0, 999);
            e->setSuffix(QStringLiteral("%"));
        }
        return e;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        const QVariant v = aIndex.data(Qt::EditRole);
        if (auto* box = qobject_cast<QComboBox*>(aEditor))
            box->setCurrentIndex(std::max(0, box->findData(v.toInt())));
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
            spin->setValue(v.toDouble());
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(aEditor))
            aModel->setData(aIndex, box->currentData(), Qt::EditRole);
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor))
            aModel->setData(aIndex, spin->value(), Qt::EditRole);
    }

private:
    TRetireLevelsDataSoruce& FSource;
};

} // namespace

// --- the grid's rows

TRetireLevelsDataSoruce::TRetireLevelsDataSoruce(TPercentIncomeModel* aModel, QObject* aParent)
    : QAbstractTableModel(aParent), FModel(aModel)
{
}

void TRetireLevelsDataSoruce::SetModel(TPercentIncomeModel* aModel)
{
    beginResetModel();
    FModel = aModel;
    endResetModel();
}

int TRetireLevelsDataSoruce::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FModel ? 0 : FModel->Events().Count();
}

int TRetireLevelsDataSoruce::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

QVariant TRetireLevelsDataSoruce::data(const QModelIndex& aIndex, int aRole) const
{
    if (!FModel || !aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const TPercentIncomeLevelEvent& e = FModel->Events()[aIndex.row()];
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == colEvent ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    switch (aIndex.column()) {
    case colEvent:
        return aRole == Qt::EditRole ? QVariant(int(e.EventType)) : QVariant(RetireIncomeEventText[e.EventType]);
    case colAge:
        if (aRole == Qt::DisplayRole && !IncomeLvlsUsesAge(e.EventType))
            return QStringLiteral("N/A");
        return aRole == Qt::EditRole ? QVariant(e.Age) : QVariant(QLocale().toString(e.Age, 'f', 2));
    case colYears:
        if (aRole == Qt::DisplayRole && !IncomeLvlsUsesYears(e.EventType))
            return QStringLiteral("N/A");
        return aRole == Qt::EditRole ? QVariant(e.Years) : QVariant(QLocale().toString(e.Years, 'f', 2));
    case colPercent:
        return aRole == Qt::EditRole ? QVariant(e.Percent) : QVariant(QLocale().toString(e.Percent, 'f', 2) + QLatin1Char('%'));
    }
    return {};
}

bool TRetireLevelsDataSoruce::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!FModel || !aIndex.isValid() || aRole != Qt::EditRole || aIndex.row() >= rowCount())
        return false;
    TPercentIncomeLevelEvent& e = FModel->Events()[aIndex.row()];
    switch (aIndex.column()) {
    case colEvent: {
        const int v = aValue.toInt();
        if (v < 0 || v >= TEnumTraits<TRetireIncomeEvent>::Count)
            return false;
        e.EventType = static_cast<TRetireIncomeEvent>(v);
        break;
    }
    case colAge:
        e.Age = aValue.toDouble();
        break;
    case colYears:
        e.Years = aValue.toDouble();
        break;
    case colPercent:
        e.Percent = aValue.toDouble();
        break;
    default:
        return false;
    }
    emit dataChanged(index(aIndex.row(), 0), index(aIndex.row(), colCount - 1));
    emit DataEdited();
    return true;
}

QVariant TRetireLevelsDataSoruce::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const char* const headers[] = {"Event", "Client's Age", "Years After", "Percent of Income"};
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < colCount)
        return QLatin1String(headers[aSection]);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

Qt::ItemFlags TRetireLevelsDataSoruce::flags(const QModelIndex& aIndex) const
{
    if (!FModel || !aIndex.isValid())
        return Qt::NoItemFlags;
    const TRetireIncomeEvent e = FModel->Events()[aIndex.row()].EventType;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if ((aIndex.column() != colAge || IncomeLvlsUsesAge(e)) && (aIndex.column() != colYears || IncomeLvlsUsesYears(e)))
        f |= Qt::ItemIsEditable;
    return f;
}

void TRetireLevelsDataSoruce::AppendRecord()
{
    if (!FModel)
        return;
    const int row = rowCount();
    beginInsertRows({}, row, row);
    FModel->Events().Add(rieYearsAfterFirstRetire, 80, 5, 0);
    endInsertRows();
    emit DataEdited();
}

void TRetireLevelsDataSoruce::DeleteRecord(int aRow)
{
    if (!FModel || aRow < 0 || aRow >= rowCount())
        return;
    beginRemoveRows({}, aRow, aRow);
    FModel->Events().Delete(aRow);
    endRemoveRows();
    emit DataEdited();
}

std::vector<TRetireIncomeEvent> TRetireLevelsDataSoruce::OfferedEvents(int aRow) const
{
    TRetireIncomeEventSet offered = RETIRE_INCOME_EVENTS_ALL;
    for (int r = 0; r < rowCount(); ++r) {
        const TRetireIncomeEvent e = FModel->Events()[r].EventType;
        if (RETIRE_INCOME_EVENT_ONE_TIME.Contains(e))
            offered.Exclude(e);
    }
    if (aRow >= 0 && aRow < rowCount())
        offered.Include(FModel->Events()[aRow].EventType);
    std::vector<TRetireIncomeEvent> list;
    for (int e = 0; e < TEnumTraits<TRetireIncomeEvent>::Count; ++e)
        if (offered.Contains(static_cast<TRetireIncomeEvent>(e)))
            list.push_back(static_cast<TRetireIncomeEvent>(e));
    return list;
}

// --- the page

TfrmSetupPensionIncomeLvls::TfrmSetupPensionIncomeLvls(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    FModels.Assign(RetireIncomeLevels().IncomeModels());
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    FSave = SetupCommandButton(this, "btnSave", QStringLiteral("&Save"), QStringLiteral("SAVE_32"), "Ctrl+S");
    FNew = SetupCommandButton(this, "btnNew", QStringLiteral("&New"), QStringLiteral("DB_ADD_32"), "Ctrl+N");
    FRename = SetupCommandButton(this, "btnRename", QStringLiteral("&Rename"), QStringLiteral("RENAME_32"), "Ctrl+R");
    FDelete = SetupCommandButton(this, "btnDelete", QStringLiteral("&Delete"), QStringLiteral("RECYCLE_32"), "Ctrl+D");
    for (QToolButton* b : {FSave, FNew, FRename, FDelete})
        bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* header = new QLabel(QStringLiteral("This allows for creating pre-defined income models for retirement"), this);
    header->setWordWrap(true);
    layout->addWidget(header);
    auto* form = new QFormLayout;
    FModelName = new QComboBox(this);
    FModelName->setObjectName(QStringLiteral("icbModelName"));
    form->addRow(QStringLiteral("Model Name"), FModelName);
    layout->addLayout(form);
    FDataSource = new TRetireLevelsDataSoruce(&FActiveIncomeModel, this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("grdRetireIncomes"));
    FGrid->setModel(FDataSource);
    FGrid->setItemDelegate(new TIncomeLvlsDelegate(*FDataSource, FGrid));
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(FGrid, 1);
    auto* rows = new QHBoxLayout;
    auto* insert = new QToolButton(this);
    insert->setText(QStringLiteral("Insert"));
    auto* remove = new QToolButton(this);
    remove->setText(QStringLiteral("Delete Row"));
    rows->addStretch(1);
    rows->addWidget(insert);
    rows->addWidget(remove);
    layout->addLayout(rows);

    connect(FSave, &QToolButton::clicked, this, &TfrmSetupPensionIncomeLvls::SaveModel);
    connect(FNew, &QToolButton::clicked, this, &TfrmSetupPensionIncomeLvls::NewModel);
    connect(FRename, &QToolButton::clicked, this, &TfrmSetupPensionIncomeLvls::RenameModel);
    connect(FDelete, &QToolButton::clicked, this, &TfrmSetupPensionIncomeLvls::DeleteModel);
    connect(FModelName, &QComboBox::activated, this, &TfrmSetupPensionIncomeLvls::ChooseModel);
    connect(insert, &QToolButton::clicked, FDataSource, &TRetireLevelsDataSoruce::AppendRecord);
    connect(remove, &QToolButton::clicked, this, [this] {
        if (FGrid->currentIndex().isValid())
            FDataSource->DeleteRecord(FGrid->currentIndex().row());
    });
    connect(FDataSource, &TRetireLevelsDataSoruce::DataEdited, this, &TfrmSetupPensionIncomeLvls::FlagChanged);
}

QMessageBox::StandardButton TfrmSetupPensionIncomeLvls::Ask(const QString& aTitle, const QString& aText,
                                                           QMessageBox::StandardButtons aButtons)
{
    if (OnAsk)
        return OnAsk(aTitle, aText, aButtons);
    return QMessageBox::question(this, aTitle, aText, aButtons);
}

void TfrmSetupPensionIncomeLvls::FillModelBox(int aSelectID)
{
    const QSignalBlocker block(FModelName);
    FModelName->clear();
    for (int i = 0; i < FModels.Count(); ++i)
        FModelName->addItem(FModels[i].Name, FModels[i].ID);
    const int at = FModelName->findData(aSelectID);
    FModelName->setCurrentIndex(at >= 0 ? at : (FModels.Count() > 0 ? 0 : -1));
}

void TfrmSetupPensionIncomeLvls::SetActive(int aModelID)
{
    if (const TPercentIncomeModel* m = FModels.ModelByID(aModelID))
        FActiveIncomeModel.Assign(*m);
    else
        FActiveIncomeModel = TPercentIncomeModel();
    FDataSource->SetModel(&FActiveIncomeModel);
    FDataChanged = false;
    UpdateControls();
}

void TfrmSetupPensionIncomeLvls::LoadSettings()
{
    ++FLoading;
    FillModelBox(-1);
    SetActive(FModelName->currentIndex() < 0 ? -1 : FModelName->currentData().toInt());
    --FLoading;
}

bool TfrmSetupPensionIncomeLvls::AskSaveChanges(bool aAllowCancel)
{
    if (!FDataChanged || FModelName->currentIndex() < 0)
        return true;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (aAllowCancel)
        buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton answer =
        Ask(QStringLiteral("Save Changes?"), QStringLiteral("Income model has changed. Save changes?"), buttons);
    if (answer == QMessageBox::Cancel && aAllowCancel)
        return false;
    if (answer == QMessageBox::Yes)
        SaveModel();
    return true;
}

void TfrmSetupPensionIncomeLvls::SaveSettings()
{
    AskSaveChanges(false);
    RetireIncomeLevels().IncomeModels().Assign(FModels);
}

void TfrmSetupPensionIncomeLvls::SetInitDetails(const QString& aValue)
{
    TfrmSetupBase::SetInitDetails(aValue);
    bool ok = false;
    const int id = aValue.toInt(&ok);
    const int at = ok && id > 0 ? FModelName->findData(id) : -1;
    if (at >= 0 && at != FModelName->currentIndex()) {
        {
            const QSignalBlocker block(FModelName);
            FModelName->setCurrentIndex(at);
        }
        SetActive(id);
    }
}

void TfrmSetupPensionIncomeLvls::SaveModel()
{
    if (FGrid->isPersistentEditorOpen(FGrid->currentIndex()))
        FGrid->closePersistentEditor(FGrid->currentIndex());
    const int at = FModelName->findData(FActiveIncomeModel.ID);
    if (at >= 0 && FActiveIncomeModel.Name != FModelName->itemText(at))
        FActiveIncomeModel.Name = FModelName->itemText(at);
    if (TPercentIncomeModel* m = FModels.ModelByID(FActiveIncomeModel.ID))
        m->Assign(FActiveIncomeModel);
    FDataChanged = false;
    UpdateControls();
}

void TfrmSetupPensionIncomeLvls::NewModel()
{
    if (!AskSaveChanges(true))
        return;
    int n = 1;
    while (FModels.ModelExists(QStringLiteral("Retirement Income Model #%1").arg(n)))
        ++n;
    const QString title = QStringLiteral("Create New Retirement Model");
    const QString proposed = QStringLiteral("Retirement Income Model #%1").arg(n);
    std::optional<QString> name;
    if (OnInputName)
        name = OnInputName(title, QStringLiteral("Name:"), proposed);
    else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, QStringLiteral("Name:"), QLineEdit::Normal, proposed, &ok);
        if (ok)
            name = text;
    }
    if (!name)
        return;
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty() || FModels.ModelExists(trimmed)) {
        const QString t = QStringLiteral("Retirement Model Name Exists");
        const QString m = QStringLiteral("Retirement Income model exists. Name must be unique.");
        OnError ? OnError(t, m) : (void)QMessageBox::critical(this, t, m);
        return;
    }
    int id = 0;
    for (int i = 0; i < FModels.Count(); ++i)
        id = std::max(id, FModels[i].ID);
    TPercentIncomeModel& model = FModels.Add();
    model.ID = id + 1;
    model.Name = trimmed;
    model.Events().Add(rieFirstRetire, 80, 0, 0);
    FillModelBox(model.ID);
    SetActive(model.ID);
}

void TfrmSetupPensionIncomeLvls::RenameModel()
{
    if (FModelName->currentIndex() < 0)
        return;
    const QString title = QStringLiteral("Rename Retirement Model");
    std::optional<QString> name;
    if (OnInputName)
        name = OnInputName(title, QStringLiteral("Name:"), FModelName->currentText());
    else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, QStringLiteral("Name:"), QLineEdit::Normal,
                                                   FModelName->currentText(), &ok);
        if (ok)
            name = text;
    }
    if (!name || name->trimmed().isEmpty())
        return;
    const QString trimmed = name->trimmed();
    const int id = FModelName->currentData().toInt();
    for (int i = 0; i < FModels.Count(); ++i)
        if (FModels[i].ID != id && FModels[i].Name.compare(trimmed, Qt::CaseInsensitive) == 0) {
            const QString t = QStringLiteral("Model Name Already Exists");
            const QString m =
                QStringLiteral("A model with the name you entered (%1) already exists. Unable to rename model.").arg(trimmed);
            OnError ? OnError(t, m) : (void)QMessageBox::critical(this, t, m);
            return;
        }
    if (trimmed == FModelName->currentText())
        return;
    FModelName->setItemText(FModelName->currentIndex(), trimmed);
    FlagChanged();
}

void TfrmSetupPensionIncomeLvls::DeleteModel()
{
    if (FModelName->currentIndex() < 0 || FModels.Count() <= 1)
        return;
    const QString m = QStringLiteral("Delete \"%1\"?").arg(FModelName->currentText());
    if (Ask(QStringLiteral("Delete Model?"), m, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const int at = FModels.IndexByID(FActiveIncomeModel.ID);
    if (at >= 0)
        FModels.Delete(at);
    LoadSettings();
    DoSetupDataChanged(scdRetireIncomeModels);
}

void TfrmSetupPensionIncomeLvls::ChooseModel(int aIndex)
{
    if (aIndex < 0 || FLoading > 0)
        return;
    const int chosen = FModelName->itemData(aIndex).toInt();
    if (chosen == FActiveIncomeModel.ID)
        return;
    {
        // The question is about the model shown until now.
        const QSignalBlocker block(FModelName);
        FModelName->setCurrentIndex(FModelName->findData(FActiveIncomeModel.ID));
    }
    if (!AskSaveChanges(true))
        return;
    const QSignalBlocker block(FModelName);
    FModelName->setCurrentIndex(FModelName->findData(chosen));
    SetActive(chosen);
}

void TfrmSetupPensionIncomeLvls::FlagChanged()
{
    if (FDataChanged)
        return;
    FDataChanged = true;
    DoSetupDataChanged(scdRetireIncomeModels);
    UpdateControls();
}

void TfrmSetupPensionIncomeLvls::UpdateControls()
{
    const bool any = FModels.Count() > 0;
    FModelName->setEnabled(any);
    FGrid->setEnabled(any);
    FSave->setEnabled(FDataChanged);
    FRename->setEnabled(any);
    FDelete->setEnabled(FModels.Count() > 1);
}
