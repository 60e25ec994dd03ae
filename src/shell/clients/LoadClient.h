#pragma once

// The client load window: every client of the database, narrowed by client
// group, employer and the start of a first or last name; answers the chosen
// client's id.

#include "foundation/routines/GeneralLists.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QStringListModel;
class QTreeView;
class QToolButton;
class TZARQGridView;

// The base of load dialogs: the main window presets and reads ClientID.
class TZARQBaseLoadForm : public TZARQBaseForm
{
    Q_OBJECT
public:
    using TZARQBaseForm::TZARQBaseForm;
    virtual int ClientID() const = 0;
    virtual void SetClientID(int aValue) = 0;
};
using TZARQBaseLoadFormClass = std::function<TZARQBaseLoadForm*(QWidget* aOwner)>;

class TfrmLoadClient : public TZARQBaseLoadForm
{
    Q_OBJECT
public:
    // The grid's columns, in order.
    enum TLoadClientColumn {
        lccClientID, lccFirstName, lccLastName, lccSpouseName, lccAddress, lccCity, lccState, lccZip,
        lccHomePhone, lccCellPhone, lccLastUpdated, lccCreated, lccCount
    };

    explicit TfrmLoadClient(QWidget* aOwner = nullptr);
    ~TfrmLoadClient() override;

    // The id of the single selected row; raises with any other selection.
    int ClientID() const override;
    void SetClientID(int aValue) override { FClientID = aValue; }
    // The ids of every selected row, in selection order.
    const TIntegerList& ClientIDs();

    // Reloads the grid from the database with the chosen group and employer.
    void UpdateClientList();
    void ApplyNameFilter();

    QComboBox* GroupCombo() const { return imgGroups; }
    QComboBox* EmployerCombo() const { return imgEmployers; }
    QLineEdit* FirstNameEdit() const { return edtFirstName; }
    QLineEdit* LastNameEdit() const { return edtLastName; }
    QPushButton* OKButton() const { return btnOK; }
    QTreeView* View() const;
    // The rows shown (after the name filter) and their ids, in shown order.
    int ShownCount() const;
    int ShownClientID(int aRow) const;
    int LoadedCount() const;
    void SelectShownRow(int aRow);
    QAction* ColumnAction(int aColumn) const;
    // The find panel's recent search texts, newest first.
    QStringList FindHistory() const;
    void AddFindHistory(const QString& aText);
    TZARQGridView* Grid() const { return grdClients; }
    QAction* PersistSortingAction() const { return FPersistSorting; }
    QAction* PersistFilteringAction() const { return FPersistFiltering; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FillFilterCombos();
    void UpdateLoadCaption();
    void ApplyColumnVisibility();
    void ReadSettings();
    void WriteSettings();
    void FocusClient(int aClientID);
    int FocusedClientID() const;

    int FClientID = -1;
    TIntegerList FClientIDs;
    int FLoading = 0;
    bool FListLoaded = false;
    QComboBox* imgGroups = nullptr;
    QComboBox* imgEmployers = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QToolButton* btnConfig = nullptr;
    TZARQGridView* grdClients = nullptr;
    QStandardItemModel* FModel = nullptr;
    QSortFilterProxyModel* FNameFilter = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QStringListModel* FFindHistory = nullptr;
    QAction* FColumnActions[lccCount] = {};
    QAction* FPersistSorting = nullptr;
    QAction* FPersistFiltering = nullptr;
};
