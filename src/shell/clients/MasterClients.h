#pragma once

// The main window's client commands: load, new, modify, delete and save,
// the recent clients and the back-stage "Client Management" page. Before
// anything replaces the loaded client it asks whether changed data are to be
// saved, in every path.

#include <QList>
#include <QPointer>
#include <QObject>
#include <functional>

class QDialog;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TfrmMaster;
class TZARQBaseLoadForm;
class TfrmStartupScreen;
class TSupportClientDataTx;

class TMasterClients : public QObject
{
    Q_OBJECT
public:
    // Puts a loaded client at the front of the recent clients.
    void AddMRU(int aClientID);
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
    // False when something was not saved.
    bool SaveData(bool aShowMessage);
    // Backup and restore of the active connection's database file; false when
    // nothing was written.
    bool BackupDatabase();
    bool RestoreDatabase();
    // The automatic backup of the active connection's database file (only
    // when this computer reaches it as a file). At closing only when it is on
    // and its interval has passed; aClosing false backs up at once. True when
    // the user cancelled, which keeps the program open.
    bool AutoBackup(bool aClosing);
    // The boxes of the automatic backup: OK (true) or Cancel.
    std::function<bool(const QString& aText, const QString& aCaption)> AskOkCancel;
    // Clients imported from another client database; false when none were.
    bool ImportClients();

    // Client record files: the open client or a client group saved to a
    // (password-protected) ZIP file, and one loaded back; a record pasted
    // from another session (Shift+click on the client header). True when
    // something was written or imported.
    bool SaveClientToFile();
    bool LoadClientRecordFile();
    bool ImportClientFromClipboard();
    // Imports the stream for the logged-in adviser: one client is loaded
    // through the full load path; several are offered a group name.
    // aAsNew: the clients are added as new ones (a record from the support service).
    bool ImportClientStream(const QByteArray& aStream, bool aAsNew = false);
    // Asks before a record replaces stored clients: false for Cancel;
    // aAsNew is set when the adviser adds the record as new clients.
    bool ConfirmClientImport(const QByteArray& aStream, bool& aAsNew);
    // A logged-in support transfer: the save window then offers sending the
    // record to a support person, and records the service pushes load as
    // new clients after the adviser agrees. Not owned; null for none.
    void SetSupportTransfer(TSupportClientDataTx* aTransfer);
    TSupportClientDataTx* SupportTransfer() const { return FSupportTransfer; }
    // The group name for a record of several clients; false on Cancel.
    std::function<bool(QString& aName)> AskGroupName;
    // The record windows, before they are shown (tests).
    std::function<void(QDialog& aWindow)> OnPrepareRecordWindow;
    // After a record file was written: its folder is shown (tests replace it).
    std::function<void(const QString& aFile)> ShowSavedFile;
    // The active connection's database file when this computer can reach it
    // as a file (embedded, or a server named as this computer); else empty.
    static QString LocalDatabaseFile();
    // The backup and restore windows, before they are shown (tests).
    std::function<void(QDialog& aWindow)> OnPrepareWindow;
    // The recent clients offered: remembered ids other than the open client,
    // at most aLimit (below 0: the "MRU" setting's count).
    QList<int> RecentClientIDs(int aLimit = -1) const;
    void UpdateClientManagementTab();

    // The employer file editor on aEmployerID (0: the active calculator
    // window's, or the first file), and the client group editor.
    void EditEmployerFile(int aEmployerID);
    void EditGroups();
    // The editors before they are shown (tests).
    std::function<void(QDialog& aEditor)> OnPrepareEditor;

    // The "Quick Startup" page: created on first need, forgotten when the
    // user closes it; hidden while a modal window or a calculator is up
    // (shown again after the last modal window has gone).
    void ShowStartupScreen();
    void HideStartPage();
    // Shows the page again when it exists and no calculator window is open.
    void ShowStartPageIfNoChildren();
    // Queued: after the current event, as a closing window is still counted.
    void QueueShowStartPage();
    TfrmStartupScreen* StartupScreen() const;
    // The page's active client and recent clients, after any client change.
    void RefreshStartPage();

    QListWidget* RecentList() const { return FRecent; }
    QPushButton* Command(const QString& aCaption) const;
    // The client data module's questions, messages and progress, through the
    // main window's prompts; once per connection, before any client is loaded.
    void InstallHousekeepingPrompts();

protected:
    // Every modal window of the program hides the page while it is up.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TSupportClientDataTx* FSupportTransfer = nullptr;
    void BuildPage();
    // The record commands' defaults and the client header's pop-up menu.
    void InstallClientRecordCommands();
    // A modal window is up that is not the page's own.
    bool ModalWindowOpen() const;
    // Every modal window of these commands: the start page steps aside.
    int RunModal(QDialog& aDialog);

    TfrmMaster& FMaster;
    QLabel* FActiveClient = nullptr;
    QLabel* FRecentCaption = nullptr;
    QListWidget* FRecent = nullptr;
    QList<QPushButton*> FCommands;
    QPointer<TfrmStartupScreen> FStartupScreen;
    bool FHiddenForModal = false;
};
