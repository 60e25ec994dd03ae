#pragma once

// The client group editor: the client groups of the database, their names
// and their members. Every change is written at once.

#include "ui/framework/ZARQBaseForm.h"

#include <QList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmGroupEditor : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmGroupEditor(QWidget* aOwner = nullptr);

    // Something was written; the main window then tells the calculators.
    bool DataChanged() const { return FDataChanged; }

    // Boxes, replaceable for tests: an error, Yes/No (true: Yes), and the
    // name of a new or renamed group (false: cancelled).
    std::function<void(const QString& aText)> OnError;
    std::function<bool(const QString& aText)> OnAsk;
    std::function<bool(const QString& aCaption, QString& aName)> OnEditName;

    // Commands (also behind the buttons); false when nothing was written.
    bool NewGroup(const QString& aName);
    bool RenameGroup(const QString& aName);
    bool DeleteGroup();
    bool AddClients(const QList<int>& aClientIDs);
    bool RemoveClients(const QList<int>& aClientIDs);
    int GroupID() const { return FGroupID; }
    void SetGroupID(int aGroupID);
    QList<int> MemberIDs() const;

    QListWidget* GroupList() const { return lstGroups; }
    QListWidget* MemberList() const { return lstMembers; }
    QListWidget* OtherList() const { return lstOthers; }
    QPushButton* AddButton() const { return btnAdd; }
    QPushButton* RemoveButton() const { return btnRemove; }
    QPushButton* DeleteButton() const { return btnDelete; }

private:
    void LoadGroups(int aSelectID);
    void LoadMembers();
    void UpdateControls();
    static QList<int> SelectedIDs(const QListWidget* aList);
    bool NameProblem(const QString& aName, int aExceptID);

    int FGroupID = 0;
    bool FDataChanged = false;
    bool FLoading = false;
    QListWidget* lstGroups = nullptr;
    QListWidget* lstMembers = nullptr;
    QListWidget* lstOthers = nullptr;
    QLabel* lblMembers = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnClose = nullptr;
};
