#pragma once

// The client delete window: the user picks client files (by name or social
// security number) or client groups; the main window then deletes them. The
// open client is never listed.

#include "foundation/routines/GeneralLists.h"
#include "ui/framework/ZARQBaseForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QAction;
class QTableView;
class QTimer;
class QWidget;

enum TClientDeleteAction { cdaClientName = 0, cdaGroupName = 1 };

class TfrmDeleteClient : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmDeleteClient(QWidget* aOwner = nullptr);
    ~TfrmDeleteClient() override;
    // The chooser's entry of a client column (null for the name columns).
    QAction* ColumnAction(int aColumn) const;

    TClientDeleteAction DeleteAction() const;
    void SetDeleteAction(TClientDeleteAction aAction);
    // Filled by the caller before the window is shown.
    TIntegerList& RemoveClientIDs() { return FRemoveClientIDs; }
    const TIntegerList& ClientIDs();
    const TIntegerList& GroupIDs();
    bool DeleteClientsInGroup() const;
    int SelectionCount() const;

    // "123-45-XXXX": the digits among the last four characters of a text of
    // six or more are hidden.
    static QString MaskSSN(const QString& aSSN);

    void RefreshClientList();
    void RefreshGroupList();
    void UpdateSelectionInfo();

    QComboBox* DeleteByCombo() const { return icbDeleteBy; }
    QLineEdit* FirstNameEdit() const { return edtFirstName; }
    QLineEdit* LastNameEdit() const { return edtLastName; }
    QLineEdit* SSNEdit() const { return edtSSN; }
    QLineEdit* GroupNameEdit() const { return edtGroupName; }
    QCheckBox* ClientsInGroupCheck() const { return chkClientsInGroup; }
    QTableView* ClientView() const { return dbtblvwClients; }
    QTableView* GroupView() const { return dbtblvwGroups; }
    QLabel* WarningLabel() const { return lliWarningNotDeleteActiveClient; }
    QPushButton* OKButton() const { return btnOK; }
    QTimer* UpdateTimer() const { return tmrUpdate; }
    // The rows each view shows after its filter.
    int ShownRows(TClientDeleteAction aMode) const;
    void SelectRows(TClientDeleteAction aMode, const QList<int>& aRows);

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void ShowDeleteMode();
    void RefreshCurrent();
    void LoadClients();
    void LoadGroups();
    QTableView* CurrentView() const;
    void ReadColumnSettings();
    void WriteColumnSettings();

    TIntegerList FRemoveClientIDs;
    TIntegerList FClientIDs;
    TIntegerList FGroupIDs;
    bool FClientsLoaded = false;
    bool FGroupsLoaded = false;
    QComboBox* icbDeleteBy = nullptr;
    QWidget* lgDeleteClient = nullptr;
    QWidget* lgDeleteGroup = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QLineEdit* edtSSN = nullptr;
    QLineEdit* edtGroupName = nullptr;
    QCheckBox* chkClientsInGroup = nullptr;
    QStandardItemModel* FClientModel = nullptr;
    QStandardItemModel* FGroupModel = nullptr;
    QSortFilterProxyModel* FClientFilter = nullptr;
    QSortFilterProxyModel* FGroupFilter = nullptr;
    QTableView* dbtblvwClients = nullptr;
    QTableView* dbtblvwGroups = nullptr;
    QLabel* lliWarningNotDeleteActiveClient = nullptr;
    QLabel* FCountCaption = nullptr;
    QLabel* FCount = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;
    QAction* FColumnActions[8] = {};
    bool FWidthsRestored = false;
};
