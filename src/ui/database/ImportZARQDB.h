#pragma once

// The import window: clients with everything they own copied from another
// client database (a database file or a backup archive) into the open one,
// tab by tab: source, clients, employer files, group, import.

#include "database/import/ImportZARQDBClass.h"
#include "database/import/ImportZARQDBdm.h"
#include "foundation/types/DateTime.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TDBAccess;

// The client grid's rows: the source's clients with their tick.
class TClientGridData : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { gcID, gcSelected, gcLastName, gcFirstName, gcSpouseName, gcCount };

    explicit TClientGridData(QObject* aParent = nullptr) : QAbstractTableModel(aParent) {}

    TImportClientList& Clients() { return FClients; }
    const TImportClientList& Clients() const { return FClients; }
    // Call after Clients changed as a whole.
    void DataChanged();
    // All, None, Invert.
    void SetAllSelected(bool aSelected);
    void InvertSelected();
    int SelectedCount() const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

signals:
    void SelectionChanged();

private:
    TImportClientList FClients;
};

// The estimate of the time an import still needs, from the record the
// progress reports and the clock.
class TImportProgressEstimate
{
public:
    struct TStep
    {
        bool Refresh = false;  // the texts below are new
        bool ProcessEvents = false;
        QString Progress;      // "Record %d of %d"
        QString Remaining;     // empty: unchanged
    };
    TStep Step(int aIdx, int aCount, TDateTime aNow);

private:
    TDateTime FStartTime = 0;
    TDateTime FLastUpdateTime = 0;
};

class TfrmImportFromZARQDB : public QDialog
{
    Q_OBJECT
public:
    enum TImportPage { ipSource, ipClients, ipEmployers, ipGroup, ipProgress, ipCount };

    explicit TfrmImportFromZARQDB(TDBAccess& aDest, int aAgentID, QWidget* aOwner = nullptr);
    ~TfrmImportFromZARQDB() override;

    int AgentID() const { return FAgentID; }
    void SetAgentID(int aAgentID) { FAgentID = aAgentID; }

    int CurrentPage() const;
    bool PageEnabled(int aPage) const;
    // Moves to the next page when it is enabled.
    bool Next();
    void Prior();
    // Runs the import ("Import Data"); true when it succeeded.
    bool ImportData();
    // The clients imported by the last run (0 before).
    int ImportedCount() const { return FImported; }
    bool Cancelled() const { return FCancelled; }

    TDatabaseFileType GetDatabaseFileType() const;
    TImportListType GetImportListType() const;
    TImportERMatchingOption GetERMatchingOption() const;
    TFBLibFileType GetODSVersion() const;
    std::vector<int> GetSelectedClientIDs(bool aFirstOnly = false) const;
    int SelectedClientCount() const;

    QTabWidget* Pages() const { return lgMain; }
    QRadioButton* BackupSourceRadio() const { return rbtnImportDBBackup; }
    QRadioButton* DatabaseSourceRadio() const { return rbtnImportDBFile; }
    QComboBox* BackupFileNameBox() const { return comBackupFileName; }
    QComboBox* DatabaseFileNameBox() const { return comDBFileName; }
    QToolButton* BackupOpenButton() const { return btnOpenBackup; }
    QToolButton* DatabaseOpenButton() const { return btnOpenDB; }
    QLineEdit* PasswordEdit() const { return edtBackupPassword; }
    QComboBox* ODSVersionBox() const { return radDatabaseFileType; }
    QRadioButton* AllClientsRadio() const { return rbtnImportAll; }
    QRadioButton* SelectedClientsRadio() const { return rbtnImportSelected; }
    QCheckBox* DeleteImportedCheck() const { return chkDeleteImported; }
    QGroupBox* SelectClientsGroup() const { return grpSelectClients; }
    QTableView* ClientGrid() const { return tblvwClients; }
    TClientGridData& ClientGridData() const { return *FClientGridData; }
    QLabel* SelectedCountLabel() const { return lblSelectedCount; }
    QPushButton* SelectAllButton() const { return btnSelectAll; }
    QPushButton* SelectNoneButton() const { return btnSelectNone; }
    QPushButton* InvertButton() const { return btnInvert; }
    QRadioButton* ExistingEmployersRadio() const { return rbtnUseExisting; }
    QRadioButton* SuffixRadio() const { return rbtnAddSuffix; }
    QLineEdit* SuffixEdit() const { return edtSuffix; }
    QCheckBox* GroupCheck() const { return chkGroup; }
    QLineEdit* GroupNameEdit() const { return edtGroupName; }
    QPushButton* ImportDataButton() const { return btnImportData; }
    QGroupBox* ImportProgressGroup() const { return grpImportProgress; }
    QLabel* ProgressLabel() const { return lblProgress; }
    QLabel* RemainingLabel() const { return lblRemaining; }
    QPushButton* PriorButton() const { return btnPrior; }
    QPushButton* NextButton() const { return btnNext; }
    QPushButton* CancelButton() const { return btnCancel; }

    // How often the client list was read from a source.
    int ClientListLoads() const { return FClientListLoads; }

    std::function<void(const QString& aText, const QString& aCaption)> OnError;
    std::function<void(const QString& aText)> OnInform;
    // A file to import from (empty: none chosen); the open file dialog by default.
    std::function<QString(const QString& aStart, const QString& aFilter)> OnSelectFile;
    // Each progress step of the import (tests cancel through it).
    std::function<void(int aRecordIdx, int aRecordCount)> OnStepProgress;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void reject() override;
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void UpdatePages();
    void UpdateSourceControls();
    void UpdateClientListControls();
    void UpdateEmployerControls();
    void UpdateGroupControls();
    void UpdateNavButtons();
    bool SourceFileExists() const;
    bool ClientListValid() const;
    bool EmployerPageValid() const;
    bool GroupPageValid() const;
    void PageChanged(int aPage);
    void SourceChanged();
    void OfferFiles(QComboBox* aBox, const QString& aMask);
    void SelectFile(QComboBox* aBox);
    QString CheckBackupArchive();
    bool LoadClientDataList();
    void ImportProgress(int aIdx, int aCount);

    TDBAccess& FDest;
    int FAgentID;
    std::unique_ptr<TdmImportZARQDB> FdmData;
    TClientGridData* FClientGridData = nullptr;
    TImportProgressEstimate FEstimate;
    bool FLoading = false;
    bool FImportDataSourceChanged = true;
    bool FClientListLoaded = false;
    int FClientListLoads = 0;
    int FImported = 0;
    bool FRunning = false;
    bool FCancelled = false;
    bool FImportRan = false;

    QTabWidget* lgMain = nullptr;
    QRadioButton* rbtnImportDBBackup = nullptr;
    QRadioButton* rbtnImportDBFile = nullptr;
    QComboBox* comBackupFileName = nullptr;
    QToolButton* btnOpenBackup = nullptr;
    QLineEdit* edtBackupPassword = nullptr;
    QComboBox* comDBFileName = nullptr;
    QToolButton* btnOpenDB = nullptr;
    QComboBox* radDatabaseFileType = nullptr;
    QList<QWidget*> FBackupControls;
    QList<QWidget*> FDatabaseControls;
    QList<QWidget*> FODSControls;
    QRadioButton* rbtnImportAll = nullptr;
    QRadioButton* rbtnImportSelected = nullptr;
    QCheckBox* chkDeleteImported = nullptr;
    QGroupBox* grpSelectClients = nullptr;
    QTableView* tblvwClients = nullptr;
    QLabel* lblSelectedCount = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    QPushButton* btnInvert = nullptr;
    QRadioButton* rbtnUseExisting = nullptr;
    QRadioButton* rbtnAddSuffix = nullptr;
    QLineEdit* edtSuffix = nullptr;
    QLabel* lblSuffix = nullptr;
    QCheckBox* chkGroup = nullptr;
    QLineEdit* edtGroupName = nullptr;
    QList<QWidget*> FGroupNameControls;
    QPushButton* btnImportData = nullptr;
    QGroupBox* grpImportProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblRemaining = nullptr;
    QWidget* FReadyGroup = nullptr;
    QLabel* FFinishedPicture = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The name the program's menus know the window by.
using TfrmImportZARQDB = TfrmImportFromZARQDB;
