#pragma once

// The program's main window: ribbon, back-stage view ("File"), the calculator
// windows as tabs over the backdrop with the client header, and the status
// bar. It connects to the client database and logs the adviser in after its
// first show, and controls what is saved, asked and freed when it closes.

#include "foundation/model/ZARQConsts.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;
class TCalculateForm;
struct TCalculateFormClassInfo;
struct TQuickToolClassInfo;
class TDBAccess;
class TZARQBackstageView;
class TZARQRibbon;
class TZARQRibbonGroup;
class TfrmSetup;
class TMasterPrint;
class TMasterArchive;
class TMasterCapture;
class TMasterClients;
class TMasterQuickAccess;

// The questions and boxes of the main window, each replaceable (tests).
struct TMasterPrompts
{
    // The login dialog: name, password and "remember" in and out; aProblem
    // says why it is shown. False when the user cancelled.
    std::function<bool(QString& aUserName, QString& aPassword, bool& aPersist, const QString& aProblem)> Login;
    // The first start's administrator. False when the user cancelled.
    std::function<bool(QString& aUserName, QString& aPassword)> CreateAdministrator;
    std::function<void(const QString& aText, const QString& aCaption)> Error;
    std::function<QMessageBox::StandardButton(const QString& aText, const QString& aCaption,
                                              QMessageBox::StandardButtons aButtons)>
        Ask;
    // Ends the program with the exit code.
    std::function<void(int aExitCode)> EndProgram;
    // The settings window, before it is shown modally; answers its result.
    std::function<int(TfrmSetup& aSetup)> ShowSetup;
};

class TfrmMaster : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMaster(QWidget* aParent = nullptr);
    ~TfrmMaster() override;

    static QString Caption() { return QStringLiteral("The Zarq Planning Suite"); }

    TMasterPrompts Prompts;
    // The automatic backup at closing (none until the backup is built):
    // true when the user cancelled it, which keeps the program open.
    std::function<bool()> OnAutoBackupCancelled;
    // The close sequence has run to its end: the program ends, whatever
    // other windows are still open.
    std::function<void()> OnClosedDown;

    // Start-up continuation (queued after the first show).
    void AfterShow();
    bool AfterShowDone() const { return FAfterShowDone; }
    bool ConnectAndLogin(bool aLoadClient, int aClientID);
    bool ConnectToDB(QString& aUserName, QString& aPassword);
    bool ShowLoginDialog(QString& aUserName, QString& aPassword, const QString& aProblem = {});
    void ConnectToDataStore();
    void ResetConnection();
    int ExitCode() const { return FExitCode; }

    // Commands.
    void UpdateMenuControls(bool aEnable, bool aKeepExit);
    void UpdateCloseButtons();
    void EditSystemSetup(const QString& aInitialSetup = {}, const QString& aSetupDetails = {});
    void SettingsChanged(TSetupChangedDataSet aDataChanged);
    void EditDBConnection();
    // The custom plan editor on aPlanID (below 0: the active calculator
    // window's plan); a changed plan refreshes the plan lists and tells every
    // calculator window.
    void EditCustomRetirePlan(int aPlanID);
    // After the custom plan editor saved: the plan lists read again, every open window told.
    void CustomRetirePlansSaved();
    // The annuity product editor at aActID (-1: the first product); changed
    // products are announced to every calculator window.
    void EditAnnuityProducts(int aActID);
    // Every calculator window, from the last to the first.
    void EmployerFileChanged(int aEmployerID);
    void CreateProgramList(bool aRecreate);
    // The "Quick Tools" tab from the quick-tool registry, and one tool's
    // window (modeless, owned by the main window).
    void CreateQuickToolMenu();
    QWidget* ShowQuickTool(const TQuickToolClassInfo* aTool);
    TCalculateForm* OpenProgram(const TCalculateFormClassInfo* aClass);

    // Clients and calculator windows.
    TCalculateForm* ActiveCalculator() const;
    std::vector<TCalculateForm*> CalculatorList(bool aActiveOnly) const;
    bool HasChangedData(bool aActiveOnly) const;
    // Ok when nothing had to be asked, else the answer (Yes, No, Cancel); a
    // Yes whose save failed answers Cancel, so the edits are kept.
    QMessageBox::StandardButton CheckForChangesToSave(bool aActiveOnly);
    // The same question for these windows only (and, with aWithClientData,
    // the client data module's own changes).
    QMessageBox::StandardButton CheckForChangesToSave(const std::vector<TCalculateForm*>& aForms, bool aWithClientData);
    // False when something was not saved; the adviser has been told why.
    bool SaveClientData(bool aActiveOnly);
    void CloseChildren();
    void LoadClientFile(int aClientID);
    // The loaded client changed in the data module: the open windows and the
    // header show it again.
    void ClientChanged();
    bool Closing() const { return FClosing; }
    // The close sequence has run to its end.
    bool ClosedDown() const { return FClosedDown; }

    // Shutdown.
    bool CloseQuery();
    // False when the close was stopped (the backup was cancelled).
    bool DoClose();
    void DisconnectData(bool aDisconnect);
    void SaveMainFormPosition();

    // Back-stage view.
    void ShowBackstage(bool aShow);
    bool BackstageVisible() const;
    TZARQBackstageView* Backstage() const { return FBackstage; }
    TMasterPrint* Print() const { return FPrint.get(); }
    QToolButton* FileButton() const { return FFileButton; }

    // Appearance, status bar and diagnostics.
    void UpdateStatusBar();
    QLabel* StatusPanel(int aIndex) const;
    QString WelcomeText() const;
    // The status bar's hint: the program's version and date.
    static QString VersionHint();
    // The ribbon's help button.
    void ShowProgramHelp();
    // "Minimize Header" and "Hide Tabs" on every calculator window.
    void ApplyHeaderOptions();
    // Shown only to an administrator in debug mode.
    bool DebugTabsAllowed() const;
    // The diagnostic tabs' states, when one of them is the active tab.
    void RefreshDebugTab();
    void SetDebugTabsVisible(bool aVisible);
    bool DebugTabsVisible() const;
    // "width x height"; false with the message to show.
    static bool ParseScreenSize(const QString& aText, int& aWidth, int& aHeight, QString& aError);

    // Splash window.
    void SetSplashStatus(const QString& aText);
    void HideSplashScreen();
    void CloseSplashScreen();
    void ReportError(const QString& aText, const QString& aCaption);
    // Each window saves, then (with aWithClientData) the client data module's
    // rows; why a save failed is reported, or given in aFailures.
    bool SaveForms(const std::vector<TCalculateForm*>& aForms, bool aWithClientData, QStringList* aFailures = nullptr);

    // The ribbon and the commands, for tests and the other windows.
    TZARQRibbon* Ribbon() const { return FRibbon; }
    QMdiArea* MdiArea() const { return FMdiArea; }
    QAction* Action(const QString& aObjectName) const;
    const std::vector<QAction*>& CalculatorActions() const { return FCalculatorActions; }
    QString ClientHeaderText() const;
    QLabel* ClientHeader() const { return FClientHeader; }

    // Client commands, recent clients and the back-stage client page.
    TMasterClients* Clients() const { return FClients; }
    TMasterQuickAccess* QuickAccess() const { return FQuickAccess; }
    QWidget* ClientManagementPage() const;

    QMenu* createPopupMenu() override;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void BuildRibbon();
    void BuildBackstage();
    void BuildStatusBar();
    void BuildQuickAccessToolbar();
    void LoadQuickAccessToolbar();
    void DoShow();
    QAction* AddAction(const QString& aName, const QString& aCaption, const QString& aHint = {});
    bool LoginAdviser(QString& aUserName, QString& aPassword);
    void OpenLastClient();
    void AfterLogin();
    void UpdateClientManagementTab();
    void CheckDBVersion();
    void ApplyStatusBarOptions();
    void RefreshClientHeader();
    void UpdateCaptureAction();
    void MakeDefaultPrompts();
    // The requests a calculator window makes of the main window.
    void WireCalculatorRequests(TCalculateForm& aCalc);

    std::unique_ptr<TDBAccess> FDBAccess;
    TZARQRibbon* FRibbon = nullptr;
    QToolButton* FFileButton = nullptr;
    QStackedWidget* FCentral = nullptr;
    QWidget* FWorkArea = nullptr;
    QMdiArea* FMdiArea = nullptr;
    QLabel* FClientHeader = nullptr;
    TZARQBackstageView* FBackstage = nullptr;
    // The calculator window active when the back-stage view replaced the work
    // area: the hidden work area has no active window of its own.
    QPointer<TCalculateForm> FBackstageCalculator;
    std::unique_ptr<TMasterPrint> FPrint;
    std::unique_ptr<TMasterArchive> FArchive;  // "Report Archives" tab and archive maintenance
    std::unique_ptr<TMasterCapture> FCapture;  // "Paper Trail" tab and the "Capture" command
    QLabel* FClientTabText = nullptr;
    int FClientTab = -1;
    QLabel* FStatusPanels[5] = {};
    QTimer* FStatusTimer = nullptr;
    QTimer* FCheckDBVersionTimer = nullptr;
    TZARQRibbonGroup* FClientPrograms = nullptr;
    TZARQRibbonGroup* FGroupPrograms = nullptr;
    std::vector<QAction*> FCalculatorActions;
    std::vector<QAction*> FKeepEnabledItems;
    std::vector<QWidget*> FDebugTabs;
    QString FLastSetupPage;
    bool FClosing = false;
    bool FConstructed = false;
    bool FAfterShowDone = false;
    bool FShown = false;
    bool FDisconnecting = false;
    bool FClosedDown = false;
    bool FIsAdministrator = false;
    bool FCommandsEnabled = false;
    int FExitCode = 0;
    TMasterClients* FClients = nullptr;
    TMasterQuickAccess* FQuickAccess = nullptr;
    bool FOpeningProgram = false;
};
