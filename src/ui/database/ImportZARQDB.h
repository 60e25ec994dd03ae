#pragma once

// The import window: clients with everything they own copied from another
// client database (a database file or a backup archive) into the open one,
// page by page: source, clients, employer files, group, progress.

#include "database/import/ImportZARQDBClass.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDBAccess;
class TdmImportZARQDB;

class TfrmImportZARQDB : public QDialog
{
    Q_OBJECT
public:
    enum TImportPage { ipSource, ipClients, ipEmployers, ipGroup, ipProgress, ipCount };

    explicit TfrmImportZARQDB(TDBAccess& aDest, int aAgentID, QWidget* aOwner = nullptr);
    ~TfrmImportZARQDB() override;

    int CurrentPage() const;
    // Moves on when the current page is complete (the client list is read
    // on leaving the source page; the last page runs the import).
    bool Next();
    void Prior();
    // Why the current page cannot be left (empty: it can).
    QString PageProblem() const;
    // The clients imported by the last run (0 before).
    int ImportedCount() const { return FImported; }
    bool Cancelled() const { return FCancelled; }

    QRadioButton* BackupSourceRadio() const { return rbBackup; }
    QRadioButton* DatabaseSourceRadio() const { return rbDatabase; }
    QLineEdit* SourceFileEdit() const { return edtSourceFile; }
    QLineEdit* PasswordEdit() const { return edtPassword; }
    QRadioButton* SelectedClientsRadio() const { return rbSelected; }
    QListWidget* ClientList() const { return lstClients; }
    QCheckBox* DeleteImportedCheck() const { return chkDeleteImported; }
    QRadioButton* SuffixRadio() const { return rbSuffix; }
    QLineEdit* SuffixEdit() const { return edtSuffix; }
    QCheckBox* GroupCheck() const { return chkGroup; }
    QLineEdit* GroupNameEdit() const { return edtGroupName; }
    QPushButton* NextButton() const { return btnNext; }
    QPushButton* CancelButton() const { return btnCancel; }
    QProgressBar* Progress() const { return FProgress; }

    std::function<void(const QString& aText, const QString& aCaption)> OnError;
    std::function<void(const QString& aText)> OnInform;
    // Each progress step of the import (tests cancel through it).
    std::function<void(int aRecordIdx, int aRecordCount)> OnStepProgress;

protected:
    void reject() override;

private:
    void ShowPage(int aPage);
    void UpdateButtons();
    bool LoadClientList();
    bool RunImport();

    TDBAccess& FDest;
    int FAgentID;
    std::unique_ptr<TdmImportZARQDB> FImport;
    QStringList FLoadedSource;
    TImportClientList FClients;
    int FImported = 0;
    bool FRunning = false;
    bool FCancelled = false;
    QStackedWidget* FPages = nullptr;
    QLabel* FPageTitle = nullptr;
    QRadioButton* rbBackup = nullptr;
    QRadioButton* rbDatabase = nullptr;
    QLineEdit* edtSourceFile = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLabel* lblPassword = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbSelected = nullptr;
    QCheckBox* chkDeleteImported = nullptr;
    QListWidget* lstClients = nullptr;
    QRadioButton* rbExisting = nullptr;
    QRadioButton* rbSuffix = nullptr;
    QLineEdit* edtSuffix = nullptr;
    QCheckBox* chkGroup = nullptr;
    QLineEdit* edtGroupName = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FRemaining = nullptr;
    QProgressBar* FProgress = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};
