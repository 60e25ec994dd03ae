#pragma once

// The main window's client commands: load, new, modify, delete and save,
// the recent clients and the back-stage "Client Management" page. Before
// anything replaces the loaded client it asks whether changed data are to be
// saved, in every path.

#include <QList>
#include <QObject>
#include <functional>

class QDialog;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TfrmMaster;
class TZARQBaseLoadForm;

class TMasterClients : public QObject
{
    Q_OBJECT
public:
    explicit TMasterClients(TfrmMaster& aMaster);
    ~TMasterClients() override;

    // Every window of these commands is shown modally through this (tests
    // answer them); answers the dialog's result.
    std::function<int(QDialog& aDialog)> ShowModal;
    // "Client data saved." and the other notices.
    std::function<void(const QString& aText)> Inform;

    // The full load flow: save question, calculator windows closed, the load
    // window, then the chosen client. False when nothing was loaded.
    bool LoadClient();
    // A client chosen elsewhere (recent clients, start page): the same save
    // question, then that client; -1 runs LoadClient.
    bool LoadClientByID(int aClientID);
    bool NewEditClient(bool aEdit);
    bool DeleteClient();
    void SaveData(bool aShowMessage);
    // Backup and restore of the active connection's database file; false when
    // nothing was written.
    bool BackupDatabase();
    bool RestoreDatabase();
    // Clients imported from another client database; false when none were.
    bool ImportClients();
    // The active connection's database file when this computer can reach it
    // as a file (embedded, or a server named as this computer); else empty.
    static QString LocalDatabaseFile();
    // The backup and restore windows, before they are shown (tests).
    std::function<void(QDialog& aWindow)> OnPrepareWindow;
    // The recent clients offered: remembered ids other than the open client,
    // at most aLimit (below 0: the "MRU" setting's count).
    QList<int> RecentClientIDs(int aLimit = -1) const;
    void UpdateClientManagementTab();

    QListWidget* RecentList() const { return FRecent; }
    QPushButton* Command(const QString& aCaption) const;
    // The client data module's questions, messages and progress, through the
    // main window's prompts; once per connection, before any client is loaded.
    void InstallHousekeepingPrompts();

private:
    void BuildPage();
    void AddMRU(int aClientID);

    TfrmMaster& FMaster;
    QLabel* FActiveClient = nullptr;
    QLabel* FRecentCaption = nullptr;
    QListWidget* FRecent = nullptr;
    QList<QPushButton*> FCommands;
};
