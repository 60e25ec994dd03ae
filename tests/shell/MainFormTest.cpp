#include "ShellCalculatorSteps.h"
#include "ShellTestEnvironment.h"

#include "database/master/AgentPassword.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/AgentAccounts.h"
#include "shell/MainForm.h"
#include "shell/clients/MasterClients.h"
#include "shell/print/MasterPrint.h"
#include "shell/QuickAccessToolbar.h"
#include "shell/services/AboutZARQ.h"
#include "model/plans/PensionPlanData.h"
#include "model/tax/tables/TaxTableManager.h"
#include "reports/ReportCatalogue.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "shell/editors/AnnProductEditor.h"
#include "shell/planeditor/RetirePlanCustomEditor.h"
#include "database/lists/dmActs.h"
#include "model/pensionmax/AnnuityProduct.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/CalcForm.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "database/access/DBAccess.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/framework/Editors.h"
#include <QComboBox>
#include <QToolButton>
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQRibbon.h"
#include "ui/framework/Skins.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <QTest>
#include <QTimer>
#include <QKeySequence>
#include <QLocale>
#include <QFileInfo>
#include <QMdiArea>
#include <QStatusBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A calculator window whose changes the tests set and watch.
class TShellTestCalc : public TCalculateForm
{
public:
    using TCalculateForm::TCalculateForm;
    bool LoadClient() override { return Accept; }
    QString GetReportType() const override { return {}; }
    QString GetCoverTitle() const override { return {}; }
    void GetReportInfo(TZARQCalculatorReports&) override {}
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override
    {
        return {};
    }
    bool PreparePrint() override { return false; }
    bool GetDataChanged() const override { return Changed; }
    bool SaveClient() override
    {
        ++Saved;
        ++SavedTotal;
        Changed = false;
        return true;
    }
    void CancelDataChanges() override
    {
        ++Cancelled;
        Changed = false;
    }
    void EmployerFileChanged(int aEmployer_ID) override { EmployerFiles.push_back(aEmployer_ID); }
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override { SetupChanges.push_back(aDataChanged); }
    bool Accept = true;
    bool Changed = false;
    std::vector<int> EmployerFiles;
    std::vector<TSetupChangedDataSet> SetupChanges;
    int Saved = 0;
    int Cancelled = 0;
    static inline bool NextAccepts = true;
    // Counts saves of windows the close has freed meanwhile.
    static inline int SavedTotal = 0;
};

const TCalculateFormClassInfo* ShellTestCalcClass()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo i;
        i.ClassName = QStringLiteral("TfrmShellTestCalc");
        i.Name = QStringLiteral("Shell Test Calculator");
        i.ShortName = QStringLiteral("Test Calc");
        i.CalculatorOrder = 1;
        i.Create = [](QWidget* aOwner) -> TCalculateForm* {
            auto* calc = new TShellTestCalc(ShellTestCalcClass(), aOwner);
            calc->Accept = TShellTestCalc::NextAccepts;
            return calc;
        };
        return i;
    }();
    return &info;
}

struct TShellError
{
    QString Text;
    QString Caption;
};

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellForgetLogin();
        TShellTestCalc::NextAccepts = true;
        if (CalcFormClassList().IndexOf(ShellTestCalcClass()) < 0)
            CalcFormClassList().Add(ShellTestCalcClass());
    }
    void TearDown() override
    {
        FMaster.reset();
        TZARQBaseForm::SetDebugMode(false);
        // The test calculator is these tests' own: a main window opened later offers
        // the program's calculators only.
        TCalculateFormClassList rest;
        for (TCalculateFormClass c : CalcFormClassList().List())
            if (c != ShellTestCalcClass())
                rest.Add(c);
        CalcFormClassList() = rest;
    }

    // A main window whose boxes and dialogs answer from the test.
    TfrmMaster& Master()
    {
        if (!FMaster) {
            FMaster = std::make_unique<TfrmMaster>();
            FMaster->Prompts.Error = [this](const QString& aText, const QString& aCaption) {
                Errors.push_back({aText, aCaption});
            };
            FMaster->Prompts.Login = [this](QString& aUser, QString& aPassword, bool& aPersist, const QString& aProblem) {
                LoginProblems.push_back(aProblem);
                if (LoginAnswers.empty())
                    return false;
                aUser = LoginAnswers.front().first;
                aPassword = LoginAnswers.front().second;
                aPersist = false;
                LoginAnswers.erase(LoginAnswers.begin());
                return true;
            };
            FMaster->Prompts.CreateAdministrator = [this](QString& aUser, QString& aPassword) {
                ++AdminPrompts;
                aUser = AdminName;
                aPassword = AdminPassword;
                return AdminAccept;
            };
            FMaster->Prompts.Ask = [this](const QString& aText, const QString&, QMessageBox::StandardButtons) {
                Questions.push_back(aText);
                return Answer;
            };
            FMaster->Prompts.EndProgram = [this](int aCode) { ExitCodes.push_back(aCode); };
        }
        return *FMaster;
    }
    // A copy of the run's database with one administrator "Default".
    QString DatabaseWithAdministrator(const QString& aName, const QString& aPassword)
    {
        return ShellClientDBWithAdministrator(aName, aPassword);
    }
    bool Enabled(const QString& aAction) { return Master().Action(aAction)->isEnabled(); }

    std::unique_ptr<TfrmMaster> FMaster;
    std::vector<TShellError> Errors;
    std::vector<QString> LoginProblems;
    std::vector<std::pair<QString, QString>> LoginAnswers;
    std::vector<QString> Questions;
    std::vector<int> ExitCodes;
    QMessageBox::StandardButton Answer = QMessageBox::Cancel;
    int AdminPrompts = 0;
    QString AdminName = QStringLiteral("Default");
    QString AdminPassword = QStringLiteral("first secret");
    bool AdminAccept = true;
};

TEST_F(MainFormTest, FirstStartCreatesTheDatabaseAndTheAdministratorWithThePasswordTheUserSet)
{
    const QString path = ClientDB::DefaultFileName();
    ASSERT_TRUE(path.startsWith(ShellTestFolder())) << path.toStdString();
    QFile::remove(path);
    ShellUseClientDB(path);

    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(AdminPrompts, 1);
    EXPECT_TRUE(LoginProblems.empty()); // the new administrator is logged in at once
    EXPECT_TRUE(Errors.empty());

    auto tx = DBAccess().CreateTransaction(true);
    TFBStatement q(*tx, "select LoginName, LoginPassword, AdminRights from AgentInfo");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Field(0).AsString(), "Default");
    EXPECT_TRUE(AgentPassword::IsHashed(q.Field(1).AsString()));
    EXPECT_TRUE(AgentPassword::Matches(q.Field(1).AsString(), "first secret"));
    EXPECT_EQ(q.Field(2).AsString(), "T");
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_GT(dmMaster().AgentID(), 0);
}

TEST_F(MainFormTest, FirstStartWithoutPasswordLogsInLaterWithoutAsking)
{
    const QString path = DatabaseWithAdministrator("nopass/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    EXPECT_TRUE(LoginProblems.empty());
    EXPECT_EQ(AdminPrompts, 0);
    EXPECT_GT(dmMaster().AgentID(), 0);
}

TEST_F(MainFormTest, CancellingTheFirstAdministratorEndsWithoutAnAdviser)
{
    const QString path = ClientDB::DefaultFileName();
    QFile::remove(path);
    ShellUseClientDB(path);
    AdminAccept = false;
    EXPECT_FALSE(Master().ConnectAndLogin(false, -1));
    EXPECT_TRUE(Master().Closing());
    EXPECT_EQ(dmMaster().AgentCount(), 0);
}

TEST_F(MainFormTest, AWrongPasswordIsRefusedAndTheRightOneLogsIn)
{
    DatabaseWithAdministrator("login/ZARQClientData.FDB", QStringLiteral("right"));
    TINIFileConfig& ini = INIFileConfig();
    ini.PersistLogin = true;
    ini.AgentName = QStringLiteral("Default");
    ini.AgentPassword = QStringLiteral("wrong");
    LoginAnswers = {{QStringLiteral("Default"), QStringLiteral("also wrong")}, {QStringLiteral("Default"), QStringLiteral("right")}};

    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    ASSERT_EQ(Errors.size(), 2u);
    for (const TShellError& e : Errors) {
        EXPECT_EQ(e.Text, "Unable to connect to database.");
        EXPECT_EQ(e.Caption, "Unable to connect");
    }
    ASSERT_EQ(LoginProblems.size(), 2u);
    EXPECT_FALSE(LoginProblems[0].isEmpty());
    EXPECT_GT(dmMaster().AgentID(), 0);
    EXPECT_TRUE(Enabled("dxbbDBConnection"));
}

TEST_F(MainFormTest, CancellingTheLoginLeavesEveryCommandOffAndCloses)
{
    DatabaseWithAdministrator("cancel/ZARQClientData.FDB", QStringLiteral("right"));
    // No remembered login: the dialog comes without an error box first.
    EXPECT_FALSE(Master().ConnectAndLogin(false, -1));
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(LoginProblems.size(), 1u);
    EXPECT_TRUE(Master().Closing());
    EXPECT_FALSE(Enabled("dxbbConfig"));
    EXPECT_FALSE(Enabled("dxbbDBConnection"));
    EXPECT_FALSE(Enabled("atSaveClient"));
}

TEST(ConnectFailureTest, EachErrorCodeHasItsCaptionAndOnlyMissingSoftwareEndsTheProgram)
{
    const struct
    {
        int Code;
        const char* Caption;
        const char* Start;
        bool Ends;
    } cases[] = {
        {101, "Unable to Locate Database", "Unable to locate the database file (/x.fdb). Check the database", false},
        {102, "Database Unavailable", "Could not connect to the database software. Please check", true},
        {103, "Network Error", "There was a network error connecting to the database. Error was: boom", false},
        {104, "Timeout Error", "The connection to the database timed out. Error was: boom", false},
        {100, "Database Connection Error", "There was an unhandled exception connecting to the database. Exception raised: boom", false},
        {200, "Database Connection Error", "There was an unhandled exception connecting", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        const TDBConnectFailure f = DescribeConnectFailure(c.Code, "/x.fdb", "boom");
        EXPECT_EQ(f.Caption, c.Caption);
        EXPECT_TRUE(f.Text.startsWith(QString::fromLatin1(c.Start))) << f.Text.toStdString();
        EXPECT_EQ(f.EndsProgram, c.Ends);
    }
}

TEST_F(MainFormTest, AMissingDatabaseElsewhereIsReportedNotCreated)
{
    const QString path = ShellTestFolder() + "/nowhere/ZARQClientData.FDB";
    ShellUseClientDB(path);
    // The login dialog after the failure is cancelled: the program ends.
    EXPECT_FALSE(Master().ConnectAndLogin(false, -1));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Caption, "Unable to Locate Database");
    EXPECT_TRUE(Errors[0].Text.contains(path));
    EXPECT_EQ(LoginProblems.size(), 1u);
    EXPECT_TRUE(ExitCodes.empty());
}

TEST_F(MainFormTest, AServerThatCannotBeReachedIsANetworkError)
{
    TINIFileConfig& ini = INIFileConfig();
    ini.SetActiveConnection(dbctRemote);
    ini.ConnSettings().DBRemote().SetServer(QStringLiteral("127.0.0.1/1"));
    ini.ConnSettings().DBRemote().SetClientDB(QStringLiteral("/srv/none.fdb"));
    EXPECT_FALSE(Master().ConnectAndLogin(false, -1));
    ini.SetActiveConnection(dbctLocal);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Caption, "Network Error");
    EXPECT_FALSE(Enabled("dxbbDBConnection"));
    // The failures that keep the exit leave "Exit" and "Config..." usable only.
    Master().UpdateMenuControls(false, true);
    EXPECT_TRUE(Enabled("dxbbConfig"));
    EXPECT_TRUE(Enabled("dxblbExit"));
    EXPECT_FALSE(Enabled("dxbbDBConnection"));
    EXPECT_FALSE(Enabled("dxbbCloseAll"));
}

TEST_F(MainFormTest, CommandsFollowTheLoginTheOpenClientAndTheOpenWindows)
{
    DatabaseWithAdministrator("enable/ZARQClientData.FDB", QString());
    // Before the start-up continuation everything is off.
    for (const char* a : {"dxbbConfig", "dxbbDBConnection", "dxbbRetirePlans", "atSaveClient", "dxbbCloseAll",
                          "dxbbCloseCurrent", "dxblbExit"})
        EXPECT_FALSE(Enabled(a)) << a;
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    EXPECT_GT(dmMaster().ClientID(), 0);
    for (const char* a : {"dxbbConfig", "dxbbDBConnection", "dxbbRetirePlans", "atSaveClient", "dxblbExit"})
        EXPECT_TRUE(Enabled(a)) << a;
    EXPECT_EQ(Master().Action("dxbbRetirePlans")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_FALSE(Enabled("dxbbCloseAll"));
    EXPECT_FALSE(Enabled("dxbbCloseCurrent"));
    EXPECT_FALSE(Master().Action("atCapture")->isVisible());

    // The calculator registry gives the ribbon its buttons.
    QAction* calcAction = Master().Action("calc_TfrmShellTestCalc");
    ASSERT_NE(calcAction, nullptr);
    EXPECT_TRUE(calcAction->isEnabled());
    calcAction->trigger();
    ASSERT_EQ(Master().CalculatorList(false).size(), 1u);
    EXPECT_TRUE(Enabled("dxbbCloseAll"));
    // A calculator window offers itself for the paper trail.
    EXPECT_TRUE(Master().Action("atCapture")->isVisible());
    // A second click brings the same window forward.
    calcAction->trigger();
    EXPECT_EQ(Master().CalculatorList(false).size(), 1u);

    // The back-stage view turns the calculator buttons off while open.
    Master().ShowBackstage(true);
    EXPECT_TRUE(Master().BackstageVisible());
    EXPECT_FALSE(calcAction->isEnabled());
    Master().ShowBackstage(false);
    EXPECT_TRUE(calcAction->isEnabled());

    // Without a client nothing can be saved.
    Master().DisconnectData(true);
    Master().UpdateCloseButtons();
    EXPECT_FALSE(Enabled("atSaveClient"));
}

TEST_F(MainFormTest, ACalculatorThatRefusesTheClientIsNotKept)
{
    DatabaseWithAdministrator("refuse/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    TShellTestCalc::NextAccepts = false;
    EXPECT_EQ(Master().OpenProgram(ShellTestCalcClass()), nullptr);
    EXPECT_TRUE(Master().MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFormTest, ClosingAsksAboutChangesAndACancelledBackupKeepsAsking)
{
    DatabaseWithAdministrator("close/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    auto* calc = static_cast<TShellTestCalc*>(Master().OpenProgram(ShellTestCalcClass()));
    ASSERT_NE(calc, nullptr);
    calc->Changed = true;

    // Cancel at the save question: nothing closes, nothing is lost.
    Answer = QMessageBox::Cancel;
    EXPECT_FALSE(Master().CloseQuery());
    EXPECT_FALSE(Master().Closing());
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], "Data has changed. Do you wish to save the changes?");
    EXPECT_EQ(Master().CalculatorList(false).size(), 1u);
    EXPECT_EQ(calc->Saved + calc->Cancelled, 0);

    // Yes saves; then a cancelled backup stops the close.
    Answer = QMessageBox::Yes;
    Master().OnAutoBackupCancelled = [] { return true; };
    TShellTestCalc::SavedTotal = 0;
    EXPECT_TRUE(Master().CloseQuery()); // frees the window
    EXPECT_EQ(TShellTestCalc::SavedTotal, 1);
    EXPECT_TRUE(Master().CalculatorList(false).empty());
    EXPECT_FALSE(Master().DoClose());
    // Still open, so changes made now are asked about again.
    EXPECT_FALSE(Master().Closing());
    auto* again = static_cast<TShellTestCalc*>(Master().OpenProgram(ShellTestCalcClass()));
    again->Changed = true;
    Answer = QMessageBox::No;
    EXPECT_EQ(Master().CheckForChangesToSave(false), QMessageBox::No);
    EXPECT_EQ(again->Cancelled, 1);
    EXPECT_EQ(Questions.size(), 3u);

    // Without the backup stopping it the close ends disconnected.
    Master().OnAutoBackupCancelled = [] { return false; };
    EXPECT_TRUE(Master().CloseQuery());
    EXPECT_TRUE(Master().DoClose());
    EXPECT_FALSE(DBAccess().Connected());
    EXPECT_EQ(Questions.size(), 3u); // nothing changed any more
}

TEST_F(MainFormTest, DiagnosticTabsAreOnlyForAnAdministratorInDebugMode)
{
    const struct
    {
        bool Debug;
        bool Admin;
        bool Visible;
    } cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        FMaster.reset();
        const QString path = ShellCopyClientDB(QStringLiteral("debug%1/ZARQClientData.FDB").arg(n++));
        ShellUseClientDB(path);
        {
            TDBAccess db;
            TFBConnectParams p = ClientDB::DefaultParams();
            p.Database = path;
            db.SetConnectParams(p);
            db.Connect();
            const int id = AgentAccounts::CreateAdministrator(db, "Default", QString());
            if (!c.Admin)
                db.ExecuteSQL(QStringLiteral("update AgentInfo set AdminRights='F' where Agent_Id=%1").arg(id), true);
            EXPECT_EQ(AgentAccounts::IsAdministrator(db, id), c.Admin);
            db.Disconnect();
        }
        TZARQBaseForm::SetDebugMode(c.Debug);
        ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
        EXPECT_EQ(Master().DebugTabsVisible(), c.Visible);
        Master().SetDebugTabsVisible(true);
        EXPECT_EQ(Master().DebugTabsVisible(), c.Visible);
    }
}

TEST(ScreenSizeTest, TextsAreReadAsWidthXHeight)
{
    const struct
    {
        const char* Text;
        bool Ok;
        int W;
        int H;
        const char* Error;
    } cases[] = {
        {"1024 x 768", true, 1024, 768, ""},
        {"800X600", true, 800, 600, ""},
        {"1024", false, 0, 0, "Screen size must be entered as : [width] x [height]"},
        {"x768", false, 0, 0, "Screen size must be entered as : [width] x [height]"},
        {"1024x", false, 1024, -1, "Size read was (1024x-1)"},
        {"-5x10", false, -5, 10, "Size read was (-5x10)"},
        {"axb", false, -1, -1, "Size read was (-1x-1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        int w = 0;
        int h = 0;
        QString error;
        EXPECT_EQ(TfrmMaster::ParseScreenSize(c.Text, w, h, error), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(w, c.W);
            EXPECT_EQ(h, c.H);
        } else {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.Error))) << error.toStdString();
        }
    }
}

TEST_F(MainFormTest, TheStartUpContinuationWelcomesAndOpensTheBackStageAtTheClientTab)
{
    DatabaseWithAdministrator("welcome/ZARQClientData.FDB", QString());
    Master().AfterShow();
    ASSERT_TRUE(Master().AfterShowDone());
    EXPECT_EQ(Master().StatusPanel(0)->text(), "   Welcome to The Zarq Planning Suite");
    EXPECT_FALSE(Master().ClientHeaderText().isEmpty());
    Master().Backstage()->SetCurrentPage(1);
    Master().ShowBackstage(true);
    EXPECT_EQ(Master().Backstage()->CurrentPage(), 0);
}

namespace {

// The captions of a ribbon tab's groups, or of one group's buttons, in the
// order they show (the caption button of a group left out).
QStringList GroupCaptions(TZARQRibbon& aRibbon, const QString& aTab)
{
    QStringList captions;
    for (TZARQRibbonGroup* g : aRibbon.Tab(aTab)->findChildren<TZARQRibbonGroup*>())
        captions << g->Caption();
    return captions;
}

TZARQRibbonGroup* Group(TZARQRibbon& aRibbon, const QString& aTab, const QString& aCaption)
{
    for (TZARQRibbonGroup* g : aRibbon.Tab(aTab)->findChildren<TZARQRibbonGroup*>())
        if (g->Caption() == aCaption)
            return g;
    return nullptr;
}

QStringList ButtonCaptions(TZARQRibbonGroup* aGroup)
{
    QStringList captions;
    if (!aGroup)
        return captions;
    QList<QToolButton*> buttons;
    for (QToolButton* b : aGroup->findChildren<QToolButton*>())
        if (b->defaultAction() && b->objectName() != QLatin1String("RibbonGroupCaptionButton"))
            buttons << b;
    // Columns left to right, a column's buttons top to bottom.
    std::stable_sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
    });
    for (QToolButton* b : buttons)
        captions << b->defaultAction()->text();
    return captions;
}

} // namespace

TEST_F(MainFormTest, TheRibbonAndTheFileViewOfferTheirCommandsInOrder)
{
    DatabaseWithAdministrator("ribbon-texts/ZARQClientData.FDB", QString());
    TfrmMaster& master = Master();
    master.resize(1500, 900);
    master.show();
    for (int i = 0; i < 200 && !master.AfterShowDone(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(master.AfterShowDone());
    TZARQRibbon& ribbon = *master.Ribbon();
    for (int i = 0; i < ribbon.count(); ++i) {
        ribbon.setCurrentIndex(i);
        QApplication::processEvents();
    }
    QStringList tabs;
    for (int i = 0; i < 4; ++i)
        tabs << ribbon.tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Home", "Setup", "Quick Tools", "Appearance"}));
    QStringList pages;
    for (int i = 0; i < master.Backstage()->Tabs()->count(); ++i)
        pages << master.Backstage()->Tabs()->item(i)->text();
    EXPECT_EQ(pages, (QStringList{"Client Management", "Help & Support", "Print", "Report Archives", "Paper Trail", "About", "Other"}));
    const QStringList home = GroupCaptions(ribbon, QStringLiteral("Home"));
    EXPECT_EQ(home.mid(0, 3), (QStringList{"Client Programs", "Group Programs", "Close Programs"}));
    EXPECT_EQ(GroupCaptions(ribbon, QStringLiteral("Appearance")),
              (QStringList{"Skins", "Ribbon Options", "Status Bar", "Program Options"}));
    const struct
    {
        const char* Tab;
        const char* Group;
        QStringList Buttons;
    } groups[] = {
        {"Home", "Close Programs", {"Close All", "Close Current"}},
        {"Setup", "System", {"Config...", "Check for Update", "DB Connection"}},
        {"Appearance", "Ribbon Options", {"Minimize Ribbon Bar", "Ribbon Form", "Quick Access Toolbar", "Reset Menu to Default"}},
        {"Appearance", "Status Bar", {"Show Status Bar", "Show Date in Status Bar", "Show Time in Status Bar"}},
        {"Appearance", "Program Options", {"Minimize Header", "Hide Tabs"}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.Group);
        EXPECT_EQ(ButtonCaptions(Group(ribbon, QString::fromLatin1(g.Tab), QString::fromLatin1(g.Group))), g.Buttons);
    }
    const QStringList editors = ButtonCaptions(Group(ribbon, QStringLiteral("Setup"), QStringLiteral("Editors")));
    EXPECT_EQ(editors.mid(0, 3), (QStringList{"Employer Files..", "Retirement Plans...", "Annuity Products..."}));
    EXPECT_EQ(master.Action(QStringLiteral("dxbbRetirePlans"))->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // The buttons show the captions whole, their dots included.
    for (const char* group : {"Editors", "System"})
        for (QToolButton* b : Group(ribbon, QStringLiteral("Setup"), QString::fromLatin1(group))->findChildren<QToolButton*>())
            if (b->defaultAction()) {
                EXPECT_EQ(b->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), b->defaultAction()->text());
            }

    // "Configure Order of Programs" sits by the group's caption.
    QToolButton* order = Group(ribbon, QStringLiteral("Home"), QStringLiteral("Client Programs"))
                             ->findChild<QToolButton*>(QStringLiteral("RibbonGroupCaptionButton"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->defaultAction()->toolTip(), "Configure Order of Programs");
    QString shownPage;
    master.Prompts.ShowSetup = [&shownPage](TfrmSetup& aSetup) {
        aSetup.show();
        shownPage = aSetup.ActiveSetup();
        aSetup.hide();
        return int(QDialog::Rejected);
    };
    order->click();
    EXPECT_EQ(shownPage, "Ribbon") << "the settings window opens at the ribbon bar page";

    // "Style" offers the styles without the tablet one; each item keeps its place in the full list.
    auto* style = ribbon.findChild<QComboBox*>(QStringLiteral("cbRibbonStyle"));
    ASSERT_NE(style, nullptr);
    QStringList names;
    QList<int> values;
    for (int i = 0; i < style->count(); ++i) {
        names << style->itemText(i);
        values << style->itemData(i).toInt();
    }
    EXPECT_EQ(names, (QStringList{"2007", "2010", "2013", "2016", "2019"}));
    EXPECT_EQ(values, (QList<int>{0, 1, 2, 3, 5}));

    // The file view: its buttons after the tabs, with their hints.
    QStringList buttons;
    for (QPushButton* b : master.Backstage()->findChildren<QPushButton*>())
        if (b->objectName() == QLatin1String("btnBatchPrint") || b->text() == QLatin1String("Exit"))
            buttons << b->text() + QStringLiteral(": ") + b->toolTip();
    EXPECT_EQ(buttons, (QStringList{"Batch Print...: Print a set of reports for a group.", "Exit: Exit the program"}));
    EXPECT_EQ(master.Action(QStringLiteral("atPrint"))->text(), "&Print");
    EXPECT_EQ(master.Action(QStringLiteral("atPrint"))->toolTip(), "Print a Report");

    auto* help = ribbon.findChild<QToolButton*>(QStringLiteral("btnHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toolTip().contains("ZARQ Help"));
    EXPECT_TRUE(help->toolTip().contains("Help for using The Zarq Planning Suite"));
    EXPECT_TRUE(master.statusBar()->toolTip().startsWith("Version: ")) << master.statusBar()->toolTip().toStdString();
    EXPECT_TRUE(master.statusBar()->toolTip().contains("; Program Date: "));
}

TEST_F(MainFormTest, MinimizeRibbonBarHidesTheGroupsAndPressedAgainShowsThem)
{
    DatabaseWithAdministrator("minimize/ZARQClientData.FDB", QString());
    TfrmMaster& master = Master();
    master.show();
    for (int i = 0; i < 200 && !master.AfterShowDone(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(master.AfterShowDone());
    TZARQRibbon& ribbon = *master.Ribbon();
    QAction* minimize = master.Action(QStringLiteral("dxbbMinimizeRibbon"));
    ASSERT_FALSE(minimize->isChecked());
    const int full = ribbon.height();
    minimize->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(ribbon.Minimized());
    EXPECT_FALSE(UISettings().ShowRibbonTabGroups);
    EXPECT_FALSE(ribbon.currentWidget()->isVisible()) << "the groups are hidden, the tabs stay";
    EXPECT_LT(ribbon.height(), full);
    minimize->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(ribbon.Minimized());
    EXPECT_TRUE(UISettings().ShowRibbonTabGroups);
    EXPECT_TRUE(ribbon.currentWidget()->isVisible());
}

TEST_F(MainFormTest, TheDebugTabShowsTheWindowSizeAndItsStates)
{
    DatabaseWithAdministrator("debug-tab/ZARQClientData.FDB", QString());
    TZARQBaseForm::SetDebugMode(true);
    TfrmMaster& master = Master();
    master.show();
    for (int i = 0; i < 200 && !master.AfterShowDone(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(master.AfterShowDone());
    master.SetDebugTabsVisible(true);
    ASSERT_TRUE(master.DebugTabsVisible());
    master.resize(1111, 777);
    QApplication::processEvents();
    TZARQRibbon& ribbon = *master.Ribbon();
    ribbon.setCurrentWidget(ribbon.Tab(QStringLiteral("Debug")));
    auto* size = ribbon.findChild<QLineEdit*>(QStringLiteral("edtScreenSize"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->text(), QStringLiteral("%1 x %2").arg(master.width()).arg(master.height()));
    EXPECT_TRUE(master.Action(QStringLiteral("dxbbInDebugMode"))->isChecked());
    EXPECT_FALSE(master.Action(QStringLiteral("dxbbFreeReportDialog"))->isEnabled()) << "no print window yet";
    EXPECT_FALSE(master.Action(QStringLiteral("dxbbGetAppData"))->isEnabled());
    EXPECT_FALSE(master.Action(QStringLiteral("dxbbSupportActive"))->isEnabled()) << "a state, not a command";
    master.Action(QStringLiteral("dxbbInDebugMode"))->trigger();
    EXPECT_FALSE(TZARQBaseForm::DebugMode());
    // The commands with no behaviour are there by name.
    for (const char* caption : {"Free Managed Pension Plans", "Clear Asset Allocation Questionnaires", "Show Splash",
                                "Send Datasets to Codesite", "Raise Exception", "Auto-Backup", "From File", "From Resource",
                                "Reset Pension Plan Connection", "Save all Exceptions to File"}) {
        bool found = false;
        for (QToolButton* b : ribbon.findChildren<QToolButton*>())
            found = found || (b->defaultAction() && b->defaultAction()->text() == QLatin1String(caption));
        EXPECT_TRUE(found) << caption;
    }
}

TEST_F(MainFormTest, TheAboutTabShowsTheDatesOfThePlanTaxAndReportFiles)
{
    DatabaseWithAdministrator("about-tab/ZARQClientData.FDB", QString());
    Master().AfterShow();
    ASSERT_TRUE(Master().AfterShowDone());
    TZARQBackstageView& backstage = *Master().Backstage();
    auto* about = Master().findChild<TfrmAboutZARQ*>();
    ASSERT_NE(about, nullptr);
    int tab = -1;
    for (int i = 0; i < backstage.PageCount(); ++i)
        if (backstage.Page(i) == about || backstage.Page(i)->isAncestorOf(about))
            tab = i;
    ASSERT_GE(tab, 0);
    EXPECT_EQ(about->Value("Tax Files Last Updated"), "Pending...");
    backstage.SetCurrentPage(tab);
    const auto shortDate = [](const QDate& aDate) { return QLocale().toString(aDate, QLocale::ShortFormat); };
    EXPECT_EQ(about->Value("Tax Files Last Updated"), shortDate(DateTime::ToQDateTime(TaxTableManager().LastUpdated()).date()));
    EXPECT_EQ(about->Value("Pension Files Last Updated"), shortDate(DateTime::ToQDateTime(PensionDataLastUpdated()).date()));
    EXPECT_EQ(about->Value("Report Files Last Updated"), shortDate(TReportTemplatesDB::BuiltIn().LastUpdated()));
    for (const char* caption : {"Tax Files Last Updated", "Pension Files Last Updated", "Report Files Last Updated"})
        EXPECT_TRUE(QLocale().toDate(about->Value(caption), QLocale::ShortFormat).isValid()) << caption;
}

// Escape closes the File view as the File tab does, from the page captions
// and from a window docked in a tab; that window is still on its tab the
// next time the view opens.
TEST_F(MainFormTest, EscapeClosesTheFileViewAndItsTabsKeepTheirWindows)
{
    DatabaseWithAdministrator("escape-file/ZARQClientData.FDB", QString());
    Master().AfterShow();
    ASSERT_TRUE(Master().AfterShowDone());
    Master().show();
    QApplication::setActiveWindow(&Master());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Master()));
    TZARQBackstageView& backstage = *Master().Backstage();
    auto* about = Master().findChild<TfrmAboutZARQ*>();
    ASSERT_NE(about, nullptr);
    int aboutTab = -1;
    for (int i = 0; i < backstage.PageCount(); ++i)
        if (backstage.Page(i)->isAncestorOf(about))
            aboutTab = i;
    ASSERT_GE(aboutTab, 0);
    for (bool onAbout : {false, true}) {
        SCOPED_TRACE(onAbout ? "About" : "Client Management");
        Master().ShowBackstage(true);
        ASSERT_TRUE(Master().BackstageVisible());
        QWidget* focus = backstage.Tabs();
        if (onAbout) {
            backstage.SetCurrentPage(aboutTab);
            about->setFocus();
            focus = QApplication::focusWidget() ? QApplication::focusWidget() : about;
        }
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(Master().BackstageVisible());
        EXPECT_FALSE(Master().FileButton()->isChecked());
    }
    Master().ShowBackstage(true);
    backstage.SetCurrentPage(aboutTab);
    EXPECT_TRUE(about->isVisible());
    Master().ShowBackstage(false);
}

TEST_F(MainFormTest, ACalculatorsNoticesReachEveryCalculatorWindow)
{
    DatabaseWithAdministrator("notices/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    auto* calc = static_cast<TShellTestCalc*>(Master().OpenProgram(ShellTestCalcClass()));
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(calc->OnEmployerFileChanged);
    calc->OnEmployerFileChanged(calc, 12);
    EXPECT_EQ(calc->EmployerFiles, std::vector<int>({12}));

    calc->NotifySetupChanged(TSetupChangedDataSet{scdGlidePath, scdFEGLI});
    ASSERT_EQ(calc->SetupChanges.size(), 1u);
    EXPECT_TRUE(calc->SetupChanges[0].Contains(scdGlidePath));
    EXPECT_TRUE(calc->SetupChanges[0].Contains(scdFEGLI));
    EXPECT_FALSE(calc->SetupChanges[0].Contains(scdAnnuityProduct));

    // A view change answers without a box; the capture command follows the window.
    ASSERT_TRUE(calc->OnViewChange);
    calc->DoViewChange(calc);
    EXPECT_EQ(Master().Action("atCapture")->isVisible(), calc->HasCapture());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(MainFormTest, ACalculatorsRequestsOpenTheirWindowsAfterItsEvent)
{
    DatabaseWithAdministrator("requests/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    auto* calc = static_cast<TShellTestCalc*>(Master().OpenProgram(ShellTestCalcClass()));
    ASSERT_NE(calc, nullptr);

    // The settings window at the page and details asked for.
    QString page;
    QString details;
    Master().Prompts.ShowSetup = [&](TfrmSetup& aSetup) {
        page = aSetup.InitialSetup;
        details = aSetup.SetupDetails;
        return int(QDialog::Rejected);
    };
    calc->DoEditSetup(QStringLiteral("Reports"), QStringLiteral("Cover"));
    EXPECT_TRUE(page.isEmpty()); // not inside the calculator's event
    QTest::qWait(0);
    EXPECT_EQ(page, "Reports");
    EXPECT_EQ(details, "Cover");

    // The custom plan editor.
    bool planEditor = false;
    ShellOnNextModal<TfrmCustomPensionPlans>([&](TfrmCustomPensionPlans&) { planEditor = true; });
    calc->EditCustomRetirePlanHandler(nullptr, -1);
    QTest::qWait(50);
    EXPECT_TRUE(planEditor);

    // The client's own window, for the loaded client.
    QString renameWindow;
    Master().Clients()->ShowModal = [&](QDialog& aDialog) {
        renameWindow = QString::fromLatin1(aDialog.metaObject()->className());
        return int(QDialog::Rejected);
    };
    calc->DoRenameClient();
    EXPECT_TRUE(renameWindow.isEmpty());
    QTest::qWait(0);
    EXPECT_FALSE(renameWindow.isEmpty());

    // A print request opens the back-stage view at "Print" once printing is available.
    calc->SetPrintAvailable(true);
    calc->RequestPrintDlg();
    QTest::qWait(0);
    EXPECT_TRUE(Master().BackstageVisible());
    EXPECT_EQ(Master().Backstage()->CurrentPage(), Master().Print()->PrintTab());
    Master().ShowBackstage(false);
}

TEST_F(MainFormTest, TheAnnuityProductEditorOpensAtTheProductAndItsChangesReachTheCalculators)
{
    DatabaseWithAdministrator("annuity/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    TdmActs acts(DBAccess());
    acts.CreateNewAct(AnnuityProductActType, QStringLiteral("Alpha"), nullptr);
    const int beta = acts.CreateNewAct(AnnuityProductActType, QStringLiteral("Beta"), nullptr);
    auto* calc = static_cast<TShellTestCalc*>(Master().OpenProgram(ShellTestCalcClass()));
    ASSERT_NE(calc, nullptr);

    // Looked at only: nothing is announced.
    int shown = 0;
    ShellOnNextModal<TfrmAnnProductEditor>([&](TfrmAnnProductEditor& aEditor) { shown = aEditor.ProductID(); });
    calc->EditAnnuityProductHandler(nullptr, beta);
    QTest::qWait(50);
    EXPECT_EQ(shown, beta);
    EXPECT_TRUE(calc->SetupChanges.empty());

    // A change, even one not saved, is announced once the editor is gone.
    ShellOnNextModal<TfrmAnnProductEditor>([](TfrmAnnProductEditor& aEditor) {
        aEditor.OnAsk = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
        aEditor.YearsEdit()->setValue(aEditor.YearsEdit()->value() + 1);
    });
    Master().Action("dxbbAnnuityProducts")->trigger();
    ASSERT_EQ(calc->SetupChanges.size(), 1u);
    EXPECT_TRUE(calc->SetupChanges[0].Contains(scdAnnuityProduct));
}

TEST_F(MainFormTest, ResetMenuToDefaultEmptiesTheQuickAccessToolbarAfterAsking)
{
    DatabaseWithAdministrator("resetmenu/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    Master().QuickAccess()->SetShown(true);
    Master().QuickAccess()->AddLink(Master().Action("dxbbConfig"));
    Master().QuickAccess()->SaveQuickAccessToolbar(Config().INIFile());
    ASSERT_TRUE(Config().INIFile().SectionExists("QuickAccessToolbar"));

    Answer = QMessageBox::No;
    Master().Action("dxbbResetMenu")->trigger();
    EXPECT_EQ(Master().QuickAccess()->LinkCount(), 1);
    ASSERT_EQ(Questions.size(), 1u);

    Answer = QMessageBox::Yes;
    Master().Action("dxbbResetMenu")->trigger();
    EXPECT_EQ(Master().QuickAccess()->LinkCount(), 0);
    EXPECT_FALSE(Config().INIFile().SectionExists("QuickAccessToolbar"));
}

// Pictures of the main window, its back-stage view, the settings window and
// the annuity product editor for a look under a real display; runs only when
// ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(MainFormTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    DatabaseWithAdministrator("shots/ZARQClientData.FDB", QString());
    TfrmMaster& master = Master();
    master.resize(1280, 800);
    master.show();
    QTest::qWait(300);
    ASSERT_TRUE(master.AfterShowDone());
    TdmActs acts(DBAccess());
    {
        TAnnuityProduct p;
        p.SetStartAge(60);
        p.SetAgeStep(5);
        p.SetEndAge(80);
        p.SetGenderMethod(agmGender);
        TAnnuityProductMinimum& m = p.Minimums().Add(Currency(25000));
        m.ReconstructRateTable();
        for (int i = 0; i < m.Rates().Count(); ++i) {
            m.Rates().Items(i).SetFemale(5.1 + 0.4 * i);
            m.Rates().Items(i).SetMale(i == 2 ? 4.0 : 5.4 + 0.45 * i);
        }
        const QStringList lines = p.SaveToLines();
        acts.CreateNewAct(AnnuityProductActType, QStringLiteral("Lifetime Income A"), &lines);
    }
    master.grab().save(dir + "/main.png");
    master.ShowBackstage(true);
    QTest::qWait(100);
    master.grab().save(dir + "/backstage.png");
    master.ShowBackstage(false);
    master.Prompts.ShowSetup = [&](TfrmSetup& aSetup) {
        aSetup.show();
        QTest::qWait(200);
        aSetup.grab().save(dir + "/settings.png");
        return int(QDialog::Rejected);
    };
    master.Action("dxbbConfig")->trigger();
    ShellOnNextModal<TfrmAnnProductEditor>([&](TfrmAnnProductEditor& aEditor) {
        aEditor.grab().save(dir + "/annuity-config.png");
        aEditor.Tabs()->setCurrentIndex(1);
        QTest::qWait(50);
        aEditor.grab().save(dir + "/annuity-factors.png");
    });
    master.Action("dxbbAnnuityProducts")->trigger();
    master.Ribbon()->setCurrentIndex(master.Ribbon()->indexOf(master.Ribbon()->Tab(QStringLiteral("Appearance"))));
    QTest::qWait(50);
    master.grab().save(dir + "/appearance.png");
}

// The paycheck calculator as an adviser reaches it: from the ribbon on the
// loaded client, worked for client and spouse, saved through the main window.
TEST_F(MainFormTest, ThePaycheckCalculatorOpensFromTheRibbonAndSavesThroughTheMainWindow)
{
    DatabaseWithAdministrator("paycheck/ZARQClientData.FDB", QString());
    ASSERT_TRUE(Master().ConnectAndLogin(false, -1));
    ASSERT_GT(dmMaster().ClientID(), 0);
    const int employerID = static_cast<int>(DBAccess().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
    {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, 'Lakeside Schools')");
        q.ParamByName("id").SetInteger(employerID);
        q.Execute();
        tx->Commit();
    }
    TEmployer er;
    dmEmployer().LoadEmployer(employerID, er);
    er.EmployerID = employerID;
    er.EmployerName = QStringLiteral("Lakeside Schools");
    er.SetPayPerYear(26);
    dmEmployer().SaveEmployer(er);
    Master().EmployerFileChanged(-1);

    QAction* open = Master().Action("calc_TfrmPayCalc");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "Paycheck");
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    auto* w = qobject_cast<TfrmPayCalc*>(Master().ActiveCalculator());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->CalcsShown());

    const auto type = [](TZARQNumberEdit& aEdit, double aValue) {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    };
    const auto fill = [&](double aIncome) {
        QComboBox& employer = *w->DataFrame().cbEmployer;
        employer.setCurrentIndex(employer.findData(employerID));
        emit employer.activated(employer.currentIndex());
        w->DataFrame().deDOB->SetDate(QDate(1975, 4, 2));
        w->DataFrame().deDOB->Validate();
        type(*w->DataFrame().curIncome, aIncome);
    };
    fill(2800);
    ASSERT_TRUE(w->CalcsShown()) << w->ErrorMessages().join('\n').toStdString();
    // The first proposal column shows Quick Max by default; the adviser picks "Proposed #1".
    if (!w->CalcsFrame().ColumnShown(pcsProposed1))
        w->CalcsFrame().AddColumn(pcsProposed1);
    w->CalcsFrame().SetProp1Scenario(pitProposed1);
    type(*w->CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1), 300);
    ASSERT_EQ(w->PayCalcs().Paycheck(csClient, pitProposed1).TSADollar(), Currency(300));
    const Currency clientTHP = w->PayCalcs().Paycheck(csClient, pitProposed1).THP();
    w->AddSpousePaycheck();
    ASSERT_EQ(w->ActivePerson(), csSpouse);
    fill(1900);
    ASSERT_TRUE(w->CalcsShown()) << w->ErrorMessages().join('\n').toStdString();
    EXPECT_TRUE(w->DataChanged());
    ASSERT_EQ(w->PayCalcs().Paycheck(csClient, pitProposed1).TSADollar(), Currency(300));

    Master().SaveClientData(false);
    EXPECT_FALSE(w->DataChanged());
    Master().CloseChildren();
    ASSERT_TRUE(Master().CalculatorList(false).empty());

    open->trigger();
    w = qobject_cast<TfrmPayCalc*>(Master().ActiveCalculator());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->CalcsShown());
    EXPECT_EQ(w->ActivePerson(), csClient);
    EXPECT_FALSE(w->btnSpouseActive->isHidden());
    EXPECT_EQ(w->PayCalcs().Paycheck(csClient, pitProposed1).TSADollar(), Currency(300));
    EXPECT_EQ(w->PayCalcs().Paycheck(csClient, pitProposed1).THP(), clientTHP);
    EXPECT_EQ(w->PayCalcs().Paycheck(csSpouse, pitCurrent).Income(), Currency(1900));
    EXPECT_TRUE(Errors.empty());
}

} // namespace
