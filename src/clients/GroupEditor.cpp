#include "clients/GroupEditor.h"

#include "database/access/DBAccess.h"
#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The longest name the group table holds.
constexpr int GroupEditorMaxName = 50;

} // namespace

TfrmGroupEditor::TfrmGroupEditor(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("TfrmGroupEditor"));
    setWindowTitle(QStringLiteral("Client Group Editor"));
    setSizeGripEnabled(true);
    OnError = [this](const QString& aText) { QMessageBox::critical(this, windowTitle(), aText); };
    OnAsk = [this](const QString& aText) {
        return QMessageBox::question(this, windowTitle(), aText, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    OnEditName = [this](const QString& aCaption, QString& aName) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(), aCaption, QLineEdit::Normal, aName, &ok);
        if (ok)
            aName = name;
        return ok;
    };

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const int listWidth = fontMetrics().averageCharWidth() * 34;
    auto* groupsCaption = new QLabel(QStringLiteral("&Groups"), this);
    lstGroups = new QListWidget(this);
    lstGroups->setObjectName(QStringLiteral("lstGroups"));
    lstGroups->setMinimumWidth(listWidth);
    groupsCaption->setBuddy(lstGroups);
    auto* groupButtons = new QHBoxLayout;
    btnNew = new QPushButton(QStringLiteral("&New..."), this);
    btnRename = new QPushButton(QStringLiteral("Re&name..."), this);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    for (QPushButton* b : {btnNew, btnRename, btnDelete})
        groupButtons->addWidget(b);
    groupButtons->addStretch(1);
    grid->addWidget(groupsCaption, 0, 0);
    grid->addWidget(lstGroups, 1, 0);
    grid->addLayout(groupButtons, 2, 0);

    lblMembers = new QLabel(QStringLiteral("&Clients in the Group"), this);
    lstMembers = new QListWidget(this);
    lstMembers->setObjectName(QStringLiteral("lstMembers"));
    lstMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstMembers->setMinimumWidth(listWidth);
    lblMembers->setBuddy(lstMembers);
    auto* move = new QVBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("< &Add"), this);
    btnRemove = new QPushButton(QStringLiteral("&Remove >"), this);
    move->addStretch(1);
    move->addWidget(btnAdd);
    move->addWidget(btnRemove);
    move->addStretch(1);
    auto* othersCaption = new QLabel(QStringLiteral("&Other Clients"), this);
    lstOthers = new QListWidget(this);
    lstOthers->setObjectName(QStringLiteral("lstOthers"));
    lstOthers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstOthers->setMinimumWidth(listWidth);
    othersCaption->setBuddy(lstOthers);
    grid->addWidget(lblMembers, 0, 1);
    grid->addWidget(lstMembers, 1, 1);
    grid->addLayout(move, 1, 2);
    grid->addWidget(othersCaption, 0, 3);
    grid->addWidget(lstOthers, 1, 3);
    grid->setRowStretch(1, 1);
    layout->addLayout(grid, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setDefault(true);
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    connect(lstGroups, &QListWidget::currentRowChanged, this, [this] {
        if (FLoading)
            return;
        QListWidgetItem* item = lstGroups->currentItem();
        FGroupID = item ? item->data(Qt::UserRole).toInt() : 0;
        LoadMembers();
    });
    connect(lstMembers, &QListWidget::itemSelectionChanged, this, &TfrmGroupEditor::UpdateControls);
    connect(lstOthers, &QListWidget::itemSelectionChanged, this, &TfrmGroupEditor::UpdateControls);
    connect(lstOthers, &QListWidget::itemDoubleClicked, this, [this] { AddClients(SelectedIDs(lstOthers)); });
    connect(lstMembers, &QListWidget::itemDoubleClicked, this, [this] { RemoveClients(SelectedIDs(lstMembers)); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClients(SelectedIDs(lstOthers)); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RemoveClients(SelectedIDs(lstMembers)); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        QString name;
        if (OnEditName(QStringLiteral("Name of the new group:"), name))
            NewGroup(name);
    });
    connect(btnRename, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = lstGroups->currentItem();
        if (!item)
            return;
        QString name = item->data(Qt::UserRole + 1).toString();
        if (OnEditName(QStringLiteral("New name of the group:"), name))
            RenameGroup(name);
    });
    connect(btnDelete, &QPushButton::clicked, this, &TfrmGroupEditor::DeleteGroup);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(lstGroups, btnNew);
    setTabOrder(btnNew, btnRename);
    setTabOrder(btnRename, btnDelete);
    setTabOrder(btnDelete, lstMembers);
    setTabOrder(lstMembers, btnAdd);
    setTabOrder(btnAdd, btnRemove);
    setTabOrder(btnRemove, lstOthers);
    setTabOrder(lstOthers, btnClose);
    LoadGroups(0);
    resize(sizeHint().width(), fontMetrics().height() * 28);
}

void TfrmGroupEditor::SetGroupID(int aGroupID)
{
    LoadGroups(aGroupID);
}

void TfrmGroupEditor::LoadGroups(int aSelectID)
{
    FLoading = true;
    lstGroups->clear();
    int select = -1;
    if (DBAccess().Connected() && dmMasterAssigned()) {
        TZARQGroups groups;
        dmMaster().Housekeeping().GetGroups(groups);
        for (int i = 0; i < groups.Count(); ++i) {
            const TZARQGroup& g = groups[i];
            const QString date = g.DateTime() == 0 ? QString()
                                                   : QLocale().toString(DateTime::ToQDateTime(g.DateTime()).date(), QLocale::ShortFormat);
            auto* item = new QListWidgetItem(date.isEmpty() ? g.Name() : QStringLiteral("%1 [%2]").arg(g.Name(), date), lstGroups);
            item->setData(Qt::UserRole, g.ID());
            item->setData(Qt::UserRole + 1, g.Name());
            if (g.ID() == aSelectID)
                select = lstGroups->count() - 1;
        }
    }
    if (select < 0 && lstGroups->count() > 0)
        select = 0;
    lstGroups->setCurrentRow(select);
    FGroupID = select >= 0 ? lstGroups->item(select)->data(Qt::UserRole).toInt() : 0;
    FLoading = false;
    LoadMembers();
}

void TfrmGroupEditor::LoadMembers()
{
    lstMembers->clear();
    lstOthers->clear();
    if (DBAccess().Connected()) {
        QSet<int> members;
        if (FGroupID > 0 && dmMasterAssigned()) {
            TIntegerList ids;
            dmMaster().Housekeeping().GetGroupClientIDs(FGroupID, ids);
            for (int i = 0; i < ids.Count(); ++i)
                members.insert(ids[i]);
        }
        auto tx = DBAccess().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select Client_Id, LastName, FirstName from ClientInfo order by LastName, FirstName"));
        for (q.Open(); !q.Eof(); q.Next()) {
            const int id = int(q.Field(0).AsInteger());
            const QString last = q.Field(1).IsNull() ? QString() : q.Field(1).AsString().trimmed();
            const QString first = q.Field(2).IsNull() ? QString() : q.Field(2).AsString().trimmed();
            QListWidget* list = members.contains(id) ? lstMembers : FGroupID > 0 ? lstOthers : nullptr;
            if (!list)
                continue;
            auto* item = new QListWidgetItem(QStringLiteral("%1, %2  [%3]").arg(last, first).arg(id), list);
            item->setData(Qt::UserRole, id);
        }
        q.Close();
        tx->Commit();
    }
    lblMembers->setText(QStringLiteral("&Clients in the Group (%1)").arg(lstMembers->count()));
    UpdateControls();
}

void TfrmGroupEditor::UpdateControls()
{
    const bool group = FGroupID > 0;
    btnRename->setEnabled(group);
    btnDelete->setEnabled(group);
    btnAdd->setEnabled(group && !lstOthers->selectedItems().isEmpty());
    btnRemove->setEnabled(group && !lstMembers->selectedItems().isEmpty());
}

QList<int> TfrmGroupEditor::SelectedIDs(const QListWidget* aList)
{
    QList<int> ids;
    for (const QListWidgetItem* item : aList->selectedItems())
        ids << item->data(Qt::UserRole).toInt();
    return ids;
}

QList<int> TfrmGroupEditor::MemberIDs() const
{
    QList<int> ids;
    for (int i = 0; i < lstMembers->count(); ++i)
        ids << lstMembers->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

bool TfrmGroupEditor::NameProblem(const QString& aName, int aExceptID)
{
    if (aName.isEmpty()) {
        OnError(QStringLiteral("Enter the group's name."));
        return true;
    }
    for (int i = 0; i < lstGroups->count(); ++i)
        if (lstGroups->item(i)->data(Qt::UserRole).toInt() != aExceptID
            && lstGroups->item(i)->data(Qt::UserRole + 1).toString().compare(aName, Qt::CaseInsensitive) == 0) {
            OnError(QStringLiteral("A group named \"%1\" already exists.").arg(aName));
            return true;
        }
    return false;
}

bool TfrmGroupEditor::NewGroup(const QString& aName)
{
    const QString name = aName.trimmed().left(GroupEditorMaxName);
    if (NameProblem(name, 0))
        return false;
    int id = 0;
    try {
        id = dmMaster().Housekeeping().AddGroupWithClients(name, {});
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The group could not be created.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FDataChanged = true;
    LoadGroups(id);
    return true;
}

bool TfrmGroupEditor::RenameGroup(const QString& aName)
{
    const QString name = aName.trimmed().left(GroupEditorMaxName);
    if (FGroupID <= 0 || NameProblem(name, FGroupID))
        return false;
    try {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update GroupInfo set Group_Name=:name where Group_Id=:id"));
        q.ParamByName(QStringLiteral("name")).SetString(name);
        q.ParamByName(QStringLiteral("id")).SetInteger(FGroupID);
        q.Execute();
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The group could not be renamed.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FDataChanged = true;
    LoadGroups(FGroupID);
    return true;
}

bool TfrmGroupEditor::DeleteGroup()
{
    QListWidgetItem* item = lstGroups->currentItem();
    if (FGroupID <= 0 || !item)
        return false;
    // The clients stay; only the group and its list of members go.
    if (!OnAsk(QStringLiteral("Delete the group \"%1\"? Its clients are not deleted.").arg(item->data(Qt::UserRole + 1).toString())))
        return false;
    try {
        auto tx = DBAccess().CreateTransaction(false);
        for (const char* sql : {"delete from ClientGroupList where Group_Id=:id", "delete from GroupInfo where Group_Id=:id"}) {
            TFBStatement q(*tx, QLatin1String(sql));
            q.ParamByName(QStringLiteral("id")).SetInteger(FGroupID);
            q.Execute();
        }
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The group could not be deleted.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FDataChanged = true;
    LoadGroups(0);
    return true;
}

bool TfrmGroupEditor::AddClients(const QList<int>& aClientIDs)
{
    if (FGroupID <= 0 || aClientIDs.isEmpty())
        return false;
    const QList<int> members = MemberIDs();
    try {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("ClientGroupList"), QStringLiteral("Group_Id,Client_Id")));
        for (const int id : aClientIDs) {
            // A client is a member once.
            if (members.contains(id))
                continue;
            q.ParamByName(QStringLiteral("Group_Id")).SetInteger(FGroupID);
            q.ParamByName(QStringLiteral("Client_Id")).SetInteger(id);
            q.Execute();
        }
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The clients could not be added to the group.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FDataChanged = true;
    LoadMembers();
    return true;
}

bool TfrmGroupEditor::RemoveClients(const QList<int>& aClientIDs)
{
    if (FGroupID <= 0 || aClientIDs.isEmpty())
        return false;
    try {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("delete from ClientGroupList where Group_Id=:group and Client_Id=:client"));
        for (const int id : aClientIDs) {
            q.ParamByName(QStringLiteral("group")).SetInteger(FGroupID);
            q.ParamByName(QStringLiteral("client")).SetInteger(id);
            q.Execute();
        }
        tx->Commit();
    } catch (const std::exception& e) {
        OnError(QStringLiteral("The clients could not be removed from the group.\n\n%1").arg(ExceptionMessage(e)));
        return false;
    }
    FDataChanged = true;
    LoadMembers();
    return true;
}
