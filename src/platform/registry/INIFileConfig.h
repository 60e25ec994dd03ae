#pragma once

#include "foundation/types/DateTime.h"
#include "platform/registry/DataConnSettings.h"
#include "platform/registry/Registry.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TMemIniFile;
class TRegIniFile;

enum TBugReportAction : std::uint8_t { braDoNotSend = 0, braPrompt = 1, braAutomaticallySend = 2 };

// The support databases a connection can be prepared for.
enum TZARQDBConnType : std::uint8_t {
    tdbctTaxes = 0, tdbctPension = 1, tdbctReports = 2, tdbctAssetAlloc = 3, tdbctOther1 = 4, tdbctOther2 = 5,
    tdbctLanguages = 6
};

// What a Firebird connection needs; the data-access layer applies it to its
// connection object. The password is a secret: never log or show it.
struct TDBConnectionParams
{
    bool TCPIP = false;
    QString Server;
    QString Database;
    QString UserName;
    QString Password;
};

// The screen as the window layer reports it: the primary monitor and the
// rectangle spanning all monitors.
struct TDesktopGeometry
{
    QRect Primary{0, 0, 1920, 1080};
    QRect Desktop{0, 0, 1920, 1080};
};
using TDesktopGeometryFunction = std::function<TDesktopGeometry()>;
void SetDesktopGeometryFunction(TDesktopGeometryFunction aFunction);

// The main window's bounds and state (normal 0, minimized 1, maximized 2).
class TMainFormPostion
{
public:
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth < 400 ? 400 : FWidth; }
    int Height() const { return FHeight < 300 ? 300 : FHeight; }
    int WindowState() const { return FWindowState; }
    void SetLeft(int aValue) { FLeft = aValue; }
    void SetTop(int aValue) { FTop = aValue; }
    void SetWidth(int aValue) { FWidth = aValue; }
    void SetHeight(int aValue) { FHeight = aValue; }
    void SetWindowState(int aValue) { FWindowState = aValue; }

    // aReg is at the program's key.
    void LoadFromReg(const TRegIniFile& aReg);
    void SaveToReg(TRegIniFile& aReg) const;

private:
    int FWidth = 0, FTop = 0, FLeft = 0, FHeight = 0, FWindowState = 0;
};

// Settings of this computer and user, kept below "\Software\Marrowind, Inc.":
// the connection sets, the remembered login, the main window's position,
// backups, bug reports, online-service addresses.
class TINIFileConfig
{
public:
    using TNotifyEvent = std::function<void(TINIFileConfig& aSender)>;

    // Loads at once.
    TINIFileConfig();
    ~TINIFileConfig();
    TINIFileConfig(const TINIFileConfig&) = delete;
    TINIFileConfig& operator=(const TINIFileConfig&) = delete;

    void LoadSettings();
    // Writes nothing under HKEY_LOCAL_MACHINE ("/Reg:Machine").
    void SaveSettings();

    TDBConnectionParams ConfigClientDBConn();
    TDBConnectionParams ConfigSupportConn(TZARQDBConnType aConnType, const QString& aDBName);
    bool CommandLineOverridesDBSettings() const { return FCommandLineOverridesDBSettings; }
    bool CommandLineOverridesSupportDBSettings() const { return FCommandLineOverridesSupportDBSettings; }

    // Listeners are told whenever a connection set changed.
    void RegisterForDataPathChanged(const void* aOwner, TNotifyEvent aEvent);
    void UnregisterForDataPathChanged(const void* aOwner);
    void BeginUpdate() { ++FUpdateCount; }
    // Releases the hold; one pending notification then goes out.
    void EndUpdate();

    void AddServerURL(const QString& aURL);
    // True at most once a day, Tuesday to Thursday, after the delay date.
    bool AllowDBUpdateToday();

    // The program INI file (the executable's name with ".INI"), read on first use.
    TMemIniFile& INIFile1();
    static QString ProgramINIFileName();
    TRegRootKey RootKey() const { return FRootKey; }

    TDBConnType ActiveConnection() const { return FActiveDBConn; }
    void SetActiveConnection(TDBConnType aValue) { FActiveDBConn = aValue; }
    TBaseDBConnSettings& ActiveConnSettings();
    TDataConnSettings& ConnSettings() { return *FConnSettings; }
    TMainFormPostion& MainForm() { return FMainForm; }
    QStringList& ServerURLs() { return FServerURLs; }
    QStringList& BackupFiles() { return FBackupFiles; }

    bool ShowAutoBackedupMsg = true;
    TDateTime LastBackup = 0;
    bool PersistLogin = false;
    QString AgentName;
    QString AgentPassword; // a secret
    TBugReportAction BugReportAction = braPrompt;
    bool SaveBugReports = true;
    int BugReportDays = 30;
    // Where reports are uploaded (HTTPS only), and whether a sent report keeps
    // the client's name and id.
    QString BugReportServiceURL = QStringLiteral("https://exceptions.zarq.invalid/upload");
    bool BugReportSendClientData = false;
    QString DatastorePath;
    QString AppServerHost;
    QString AppServerPort;
    TDateTime DelayedDBUPdateDate = 0;
    bool SupportMode() const { return FSupportMode; }

    // The online service's address, and the former ones replaced by it.
    static QString DefaultServiceURL();
    static QStringList FormerServiceURLs();

private:
    void DoLoad(TRegIniFile& aReg);
    void MigrateOlderLayout(TRegIniFile& aDB);
    void ConnSettingsChanged();
    TDBConnectionParams LocalSupportParams(const QString& aDBName) const;

    TRegRootKey FRootKey = TRegRootKey::HKEY_CURRENT_USER;
    std::unique_ptr<TDataConnSettings> FConnSettings;
    TMainFormPostion FMainForm;
    QStringList FServerURLs;
    QStringList FBackupFiles;
    std::unique_ptr<TMemIniFile> FIniFile;
    TDBConnType FActiveDBConn = dbctLocal;
    bool FSupportMode = false;
    bool FCommandLineOverridesDBSettings = false;
    bool FCommandLineOverridesSupportDBSettings = false;
    struct TListener
    {
        const void* Owner;
        TNotifyEvent Event;
    };
    std::vector<TListener> FListeners;
    int FUpdateCount = 0;
    bool FPending = false;
};

// The process-wide instance, created (and loaded) on the first call.
TINIFileConfig& INIFileConfig();
// Frees it (program end, tests).
void FreeINIFileConfig();
