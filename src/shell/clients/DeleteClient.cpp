#include "shell/clients/DeleteClient.h"

#include "database/access/DBAccess.h"
#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/foundation/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int DeleteClientTypingDelayMs = 500;

enum TDeleteClientColumn { dccClientID, dccFirstName, dccLastName, dccSSN, dccSpouseName, dccCreated, dccUpdated, dccCount };
enum TDeleteGroupColumn { dgcGroupID, dgcGroupName, dgcGroupDate, dgcCount };

// Rows whose texts in the given columns start with the typed texts (case ignored).
class TDeleteClientFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetCriteria(std::vector<std::pair<int, QString>> aCriteria)
    {
        FCriteria = std::move(aCriteria);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int aRow, const QModelIndex& aParent) const override
    {
        for (const auto& [column, text] : FCriteria) {
            // The SSN criterion matches the stored number, not the masked one.
            const QModelIndex i = sourceModel()->index(aRow, column, aParent);
            const QString value = i.data(Qt::UserRole).isValid() ? i.data(Qt::UserRole).toString() : i.data().toString();
            if (!value.startsWith(text, Qt::CaseInsensitive))
                return false;
        }
        return true;
    }

private:
    std::vector<std::pair<int, QString>> FCriteria;
};

// The client columns the chooser offers, with their stored keys and their
// visibility when nothing is stored.
struct TDeleteClientColumnChoice
{
    int Column;
    const char* Caption;
    const char* Key;
    bool Default;
};
constexpr TDeleteClientColumnChoice DeleteClientChoices[] = {
    {dccClientID, "ZARQ ID", "ZARQID", true},     {dccSSN, "SSN", "SSN", false},
    {dccSpouseName, "Spouse's Name", "SpouseName", false}, {dccCreated, "Created", "Created", true},
    {dccUpdated, "Updated", "Updated", true},
};
const QString DeleteClientColumnSection = QStringLiteral("ClientDeleteClm");
const QString DeleteClientWidthSection = QStringLiteral("ClientDeleteClmWidth");

QTableView* DeleteClientMakeView(QWidget* aParent, QAbstractItemModel* aModel, const char* aName)
{
    auto* view = new QTableView(aParent);
    view->setObjectName(QLatin1String(aName));
    view->setModel(aModel);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(true);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QVariant DeleteClientDateValue(const TFBValue& aValue)
{
    return aValue.IsNull() ? QVariant() : QVariant(DateTime::ToQDateTime(aValue.AsDateTime()));
}

} // namespace

TfrmDeleteClient::TfrmDeleteClient(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("TfrmDeleteClient"));
    setWindowTitle(QStringLiteral("Delete Client File(s)"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QFormLayout;
    icbDeleteBy = new QComboBox(this);
    icbDeleteBy->setObjectName(QStringLiteral("icbDeleteBy"));
    icbDeleteBy->addItem(QStringLiteral("Client Name"), int(cdaClientName));
    icbDeleteBy->addItem(QStringLiteral("Group Name"), int(cdaGroupName));
    icbDeleteBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    top->addRow(QStringLiteral("Delete &By"), icbDeleteBy);
    layout->addLayout(top);

    lgDeleteClient = new QWidget(this);
    auto* clientRow = new QHBoxLayout(lgDeleteClient);
    clientRow->setContentsMargins(0, 0, 0, 0);
    edtFirstName = new QLineEdit(lgDeleteClient);
    edtFirstName->setObjectName(QStringLiteral("edtFirstName"));
    edtLastName = new QLineEdit(lgDeleteClient);
    edtLastName->setObjectName(QStringLiteral("edtLastName"));
    edtSSN = new QLineEdit(lgDeleteClient);
    edtSSN->setObjectName(QStringLiteral("edtSSN"));
    const auto addField = [](QHBoxLayout* aRow, QWidget* aParent, const QString& aCaption, QLineEdit* aEdit) {
        auto* label = new QLabel(aCaption, aParent);
        label->setBuddy(aEdit);
        aRow->addWidget(label);
        aRow->addWidget(aEdit, 1);
    };
    addField(clientRow, lgDeleteClient, QStringLiteral("&First Name"), edtFirstName);
    addField(clientRow, lgDeleteClient, QStringLiteral("&Last Name"), edtLastName);
    addField(clientRow, lgDeleteClient, QStringLiteral("SS&N"), edtSSN);
    layout->addWidget(lgDeleteClient);

    lgDeleteGroup = new QWidget(this);
    auto* groupRow = new QHBoxLayout(lgDeleteGroup);
    groupRow->setContentsMargins(0, 0, 0, 0);
    edtGroupName = new QLineEdit(lgDeleteGroup);
    edtGroupName->setObjectName(QStringLiteral("edtGroupName"));
    addField(groupRow, lgDeleteGroup, QStringLiteral("&Group Name"), edtGroupName);
    chkClientsInGroup = new QCheckBox(QStringLiteral("Delete &All Clients in Group"), lgDeleteGroup);
    chkClientsInGroup->setObjectName(QStringLiteral("chkClientsInGroup"));
    groupRow->addWidget(chkClientsInGroup);
    layout->addWidget(lgDeleteGroup);

    FClientModel = new QStandardItemModel(0, dccCount, this);
    const char* clientCaptions[dccCount] = {"ZARQ ID", "First Name", "Last Name", "SSN", "Spouse's Name", "Created", "Updated"};
    for (int c = 0; c < dccCount; ++c)
        FClientModel->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(clientCaptions[c]));
    FGroupModel = new QStandardItemModel(0, dgcCount, this);
    const char* groupCaptions[dgcCount] = {"Group ID", "Group Name", "Creation Date/Time"};
    for (int c = 0; c < dgcCount; ++c)
        FGroupModel->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(groupCaptions[c]));
    FClientFilter = new TDeleteClientFilter(this);
    FClientFilter->setSourceModel(FClientModel);
    FGroupFilter = new TDeleteClientFilter(this);
    FGroupFilter->setSourceModel(FGroupModel);
    dbtblvwClients = DeleteClientMakeView(this, FClientFilter, "dbtblvwClients");
    // Shown in the order ZARQ ID, First Name, SSN, Spouse's Name, Last Name, Created, Updated.
    dbtblvwClients->horizontalHeader()->moveSection(dbtblvwClients->horizontalHeader()->visualIndex(dccLastName),
                                                    dbtblvwClients->horizontalHeader()->visualIndex(dccSpouseName));
    dbtblvwClients->sortByColumn(dccLastName, Qt::AscendingOrder);
    // The column chooser of the header; the names are always shown.
    dbtblvwClients->horizontalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const TDeleteClientColumnChoice& choice : DeleteClientChoices) {
        auto* a = new QAction(QString::fromLatin1(choice.Caption), dbtblvwClients->horizontalHeader());
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, column = choice.Column](bool aOn) { dbtblvwClients->setColumnHidden(column, !aOn); });
        dbtblvwClients->horizontalHeader()->addAction(a);
        FColumnActions[choice.Column] = a;
    }
    ReadColumnSettings();
    dbtblvwGroups = DeleteClientMakeView(this, FGroupFilter, "dbtblvwGroups");
    dbtblvwGroups->setColumnHidden(dgcGroupID, true);
    dbtblvwGroups->sortByColumn(dgcGroupName, Qt::AscendingOrder);
    for (QTableView* v : {dbtblvwClients, dbtblvwGroups}) {
        v->setMinimumHeight(fontMetrics().height() * 18);
        layout->addWidget(v, 1);
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmDeleteClient::UpdateSelectionInfo);
    }

    lliWarningNotDeleteActiveClient = new QLabel(this);
    lliWarningNotDeleteActiveClient->setObjectName(QStringLiteral("lliWarningNotDeleteActiveClient"));
    lliWarningNotDeleteActiveClient->setWordWrap(true);
    QPalette warn = lliWarningNotDeleteActiveClient->palette();
    warn.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    lliWarningNotDeleteActiveClient->setPalette(warn);
    lliWarningNotDeleteActiveClient->hide();
    layout->addWidget(lliWarningNotDeleteActiveClient);

    auto* footer = new QHBoxLayout;
    FCountCaption = new QLabel(QStringLiteral("Selected Client Count"), this);
    FCount = new QLabel(QStringLiteral("0"), this);
    QFont bold = FCount->font();
    bold.setBold(true);
    FCount->setFont(bold);
    footer->addWidget(FCountCaption);
    footer->addWidget(FCount);
    footer->addStretch(1);
    btnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), this);
    footer->addWidget(btnOK);
    footer->addWidget(cancel);
    layout->addLayout(footer);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    tmrUpdate = new QTimer(this);
    tmrUpdate->setSingleShot(true);
    tmrUpdate->setInterval(DeleteClientTypingDelayMs);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDeleteClient::RefreshCurrent);
    for (QLineEdit* e : {edtFirstName, edtLastName, edtSSN, edtGroupName})
        connect(e, &QLineEdit::textChanged, tmrUpdate, qOverload<>(&QTimer::start));
    connect(chkClientsInGroup, &QCheckBox::toggled, this, &TfrmDeleteClient::UpdateSelectionInfo);
    connect(icbDeleteBy, &QComboBox::currentIndexChanged, this, [this] {
        tmrUpdate->stop();
        ShowDeleteMode();
        RefreshCurrent();
    });
    setTabOrder(icbDeleteBy, edtFirstName);
    setTabOrder(edtFirstName, edtLastName);
    setTabOrder(edtLastName, edtSSN);
    setTabOrder(edtSSN, edtGroupName);
    setTabOrder(edtGroupName, chkClientsInGroup);
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 30);
    ShowDeleteMode();
}

TfrmDeleteClient::~TfrmDeleteClient()
{
    try {
        WriteColumnSettings();
    } catch (const std::exception&) {
        // A lost column layout must not keep the window from closing.
    }
}

void TfrmDeleteClient::ReadColumnSettings()
{
    TMemIniFile& ini = Config().INIFile();
    for (const TDeleteClientColumnChoice& choice : DeleteClientChoices) {
        const bool shown = ini.ReadBool(DeleteClientColumnSection, QString::fromLatin1(choice.Key), choice.Default);
        FColumnActions[choice.Column]->setChecked(shown);
        dbtblvwClients->setColumnHidden(choice.Column, !shown);
    }
    if (!ini.SectionExists(DeleteClientWidthSection))
        return;
    // Widths in display order of the visible columns.
    const QHeaderView* header = dbtblvwClients->horizontalHeader();
    int item = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const int width = ini.ReadInteger(DeleteClientWidthSection, QStringLiteral("Item%1").arg(item++), 0);
        if (width > 0)
            dbtblvwClients->setColumnWidth(column, width);
    }
    FWidthsRestored = true;
}

void TfrmDeleteClient::WriteColumnSettings()
{
    TMemIniFile& ini = Config().INIFile();
    for (const TDeleteClientColumnChoice& choice : DeleteClientChoices)
        ini.WriteBool(DeleteClientColumnSection, QString::fromLatin1(choice.Key), !dbtblvwClients->isColumnHidden(choice.Column));
    ini.EraseSection(DeleteClientWidthSection);
    const QHeaderView* header = dbtblvwClients->horizontalHeader();
    int item = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            ini.WriteInteger(DeleteClientWidthSection, QStringLiteral("Item%1").arg(item++), header->sectionSize(column));
    }
}

QAction* TfrmDeleteClient::ColumnAction(int aColumn) const
{
    return aColumn >= 0 && aColumn < int(std::size(FColumnActions)) ? FColumnActions[aColumn] : nullptr;
}

QString TfrmDeleteClient::MaskSSN(const QString& aSSN)
{
    if (aSSN.size() < 6)
        return aSSN;
    QString masked = aSSN;
    for (qsizetype i = masked.size() - 4; i < masked.size(); ++i)
        if (masked[i].isDigit())
            masked[i] = u'X';
    return masked;
}

TClientDeleteAction TfrmDeleteClient::DeleteAction() const
{
    return icbDeleteBy->currentData().toInt() == cdaGroupName ? cdaGroupName : cdaClientName;
}

void TfrmDeleteClient::SetDeleteAction(TClientDeleteAction aAction)
{
    icbDeleteBy->setCurrentIndex(aAction == cdaGroupName ? 1 : 0);
}

bool TfrmDeleteClient::DeleteClientsInGroup() const
{
    return chkClientsInGroup->isChecked();
}

QTableView* TfrmDeleteClient::CurrentView() const
{
    return DeleteAction() == cdaGroupName ? dbtblvwGroups : dbtblvwClients;
}

int TfrmDeleteClient::SelectionCount() const
{
    return int(CurrentView()->selectionModel()->selectedRows().size());
}

int TfrmDeleteClient::ShownRows(TClientDeleteAction aMode) const
{
    return (aMode == cdaGroupName ? FGroupFilter : FClientFilter)->rowCount();
}

void TfrmDeleteClient::SelectRows(TClientDeleteAction aMode, const QList<int>& aRows)
{
    QTableView* view = aMode == cdaGroupName ? dbtblvwGroups : dbtblvwClients;
    view->clearSelection();
    for (int r : aRows)
        view->selectionModel()->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

const TIntegerList& TfrmDeleteClient::ClientIDs()
{
    FClientIDs.Clear();
    for (const QModelIndex& i : dbtblvwClients->selectionModel()->selectedRows(dccClientID))
        FClientIDs.Add(i.data().toInt());
    return FClientIDs;
}

const TIntegerList& TfrmDeleteClient::GroupIDs()
{
    FGroupIDs.Clear();
    for (const QModelIndex& i : dbtblvwGroups->selectionModel()->selectedRows(dgcGroupID))
        FGroupIDs.Add(i.data().toInt());
    return FGroupIDs;
}

void TfrmDeleteClient::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    RefreshCurrent();
    ShowDeleteMode();
}

void TfrmDeleteClient::ShowDeleteMode()
{
    const bool groups = DeleteAction() == cdaGroupName;
    lgDeleteClient->setVisible(!groups);
    dbtblvwClients->setVisible(!groups);
    lgDeleteGroup->setVisible(groups);
    dbtblvwGroups->setVisible(groups);
    FCountCaption->setText(groups ? QStringLiteral("Selected Group Count") : QStringLiteral("Selected Client Count"));
    UpdateSelectionInfo();
}

void TfrmDeleteClient::RefreshCurrent()
{
    tmrUpdate->stop();
    if (DeleteAction() == cdaGroupName)
        RefreshGroupList();
    else
        RefreshClientList();
}

void TfrmDeleteClient::LoadClients()
{
    FClientModel->removeRows(0, FClientModel->rowCount());
    auto tx = DBAccess().CreateTransaction(true);
    {
        TFBStatement q(*tx, QStringLiteral("select Client_Id, FirstName, LastName, SSN, SpouseName, Created_Datetime, "
                                           "Updated_Datetime from ClientInfo"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int id = int(q.Field(0).AsInteger());
            if (FRemoveClientIDs.IndexOf(id) >= 0)
                continue;
            QList<QStandardItem*> row;
            auto* idItem = new QStandardItem;
            idItem->setData(id, Qt::DisplayRole);
            row << idItem << new QStandardItem(q.Field(1).AsString().trimmed()) << new QStandardItem(q.Field(2).AsString().trimmed());
            const QString ssn = q.Field(3).IsNull() ? QString() : q.Field(3).AsString().trimmed();
            auto* ssnItem = new QStandardItem(MaskSSN(ssn));
            ssnItem->setData(ssn, Qt::UserRole);
            row << ssnItem << new QStandardItem(q.Field(4).AsString().trimmed());
            for (int c : {5, 6}) {
                auto* item = new QStandardItem;
                item->setData(DeleteClientDateValue(q.Field(c)), Qt::DisplayRole);
                row << item;
            }
            FClientModel->appendRow(row);
        }
    }
    tx->Commit();
    FClientsLoaded = true;
    if (!FWidthsRestored)
        dbtblvwClients->resizeColumnsToContents();
}

void TfrmDeleteClient::LoadGroups()
{
    FGroupModel->removeRows(0, FGroupModel->rowCount());
    auto tx = DBAccess().CreateTransaction(true);
    {
        TFBStatement q(*tx, QStringLiteral("select Group_Id, Group_Name, Group_Date from GroupInfo"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            auto* idItem = new QStandardItem;
            idItem->setData(int(q.Field(0).AsInteger()), Qt::DisplayRole);
            auto* date = new QStandardItem;
            date->setData(DeleteClientDateValue(q.Field(2)), Qt::DisplayRole);
            FGroupModel->appendRow({idItem, new QStandardItem(q.Field(1).AsString().trimmed()), date});
        }
    }
    tx->Commit();
    FGroupsLoaded = true;
    dbtblvwGroups->resizeColumnsToContents();
}

void TfrmDeleteClient::RefreshClientList()
{
    const TWaitCursor wait;
    std::vector<std::pair<int, QString>> criteria;
    for (const auto& [column, edit] : {std::pair{int(dccLastName), edtLastName}, std::pair{int(dccFirstName), edtFirstName},
                                       std::pair{int(dccSSN), edtSSN}})
        if (!edit->text().trimmed().isEmpty())
            criteria.emplace_back(column, edit->text().trimmed());
    static_cast<TDeleteClientFilter*>(FClientFilter)->SetCriteria(std::move(criteria));
    if (!FClientsLoaded)
        LoadClients();
    setWindowTitle(QStringLiteral("Delete Client File(s) (Delete Client Count: %1)").arg(QLocale().toString(FClientModel->rowCount())));
    if (FClientFilter->rowCount() > 0 && !dbtblvwClients->currentIndex().isValid())
        dbtblvwClients->setCurrentIndex(FClientFilter->index(0, dccLastName));
    UpdateSelectionInfo();
}

void TfrmDeleteClient::RefreshGroupList()
{
    const TWaitCursor wait;
    std::vector<std::pair<int, QString>> criteria;
    if (!edtGroupName->text().trimmed().isEmpty())
        criteria.emplace_back(int(dgcGroupName), edtGroupName->text().trimmed());
    static_cast<TDeleteClientFilter*>(FGroupFilter)->SetCriteria(std::move(criteria));
    if (!FGroupsLoaded)
        LoadGroups();
    setWindowTitle(QStringLiteral("Delete Group of Clients"));
    UpdateSelectionInfo();
}

void TfrmDeleteClient::UpdateSelectionInfo()
{
    const int count = SelectionCount();
    btnOK->setEnabled(count > 0);
    FCount->setText(QLocale().toString(count));
    bool warn = false;
    if (count > 0 && DeleteAction() == cdaGroupName && chkClientsInGroup->isChecked() && FRemoveClientIDs.Count() > 0
        && dmMasterAssigned())
        warn = dmMaster().Housekeeping().AreClientsInGroups(FRemoveClientIDs, GroupIDs());
    lliWarningNotDeleteActiveClient->setText(
        count == 1 ? QStringLiteral("Note: The \"Active Client File\" is in the selected group but will not be deleted.")
                   : QStringLiteral("Note: The \"Active Client File\" is in one or more of the selected groups but will not be deleted."));
    lliWarningNotDeleteActiveClient->setVisible(warn);
}
