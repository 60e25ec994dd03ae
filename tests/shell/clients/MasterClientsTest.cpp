#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "clients/EmployerEditor.h"
#include "clients/GroupEditor.h"
#include "clients/NewName.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/settings/BackupRestoreSetup.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "shell/services/OtherBackStageView.h"
#include "shell/ProgramList.h"
#include "shell/clients/StartupScreen.h"
#include "ui/database/SetupBackupRestore.h"
#include "ui/framework/QuickToolClassList.h"
#include "ui/framework/SetupBaseForm.h"
#include "ui/framework/ZARQGridView.h"
#include "ui/framework/ZARQRibbon.h"
#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/AgentAccounts.h"
#include "shell/MainForm.h"
#include "shell/clients/ClientNotes.h"
#include "shell/clients/DeleteClient.h"
#include "shell/clients/LoadClient.h"
#include "shell/clients/MasterClients.h"
#include "ui/database/DataBackupRestore.h"
#include "ui/database/ImportZARQDB.h"
#include "ui/foundation/ProgressDlg.h"
#include "ui/framework/CalcForm.h"
#include "clients/transfer/ClientClipboard.h"
#include "clients/transfer/ClientExport.h"
#include "clients/transfer/ClientRecordFile.h"
#include "clients/transfer/RestoreClientFromZIP.h"
#include "clients/transfer/ShareClientData.h"
#include <QClipboard>
#include <QMimeData>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QPointer>
#include <QApplication>
#include <QToolButton>
#include <QTreeWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// One window class behind the calculator classes of these tests; each
// window counts what the main window does to it.
class TClientsTestCalc : public TCalculateForm
{
public:
    using TCalculateForm::TCalculateForm;
    ~TClientsTestCalc() override { ++Freed; }
    bool LoadClient() override
    {
        ++Loads;
        LoadedClient = dmMaster().ClientID();
        return Accept;
    }
    QString GetReportType() const override { return {}; }
    QString GetCoverTitle() const override { return {}; }
    void GetReportInfo(TZARQCalculatorReports&) override {}
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override { return {}; }
    bool PreparePrint() override { return false; }
    bool GetDataChanged() const override { return Changed; }
    bool SaveClient() override
    {
        ++Saves;
        if (Fails == TFails::Refuses)
            return false;
        if (Fails == TFails::Throws)
            throw std::runtime_error("the disk is full");
        Changed = false;
        return true;
    }
    void CancelDataChanges() override
    {
        ++Cancels;
        Changed = false;
    }
    // A refusing window has told the adviser itself; a throwing one leaves the telling to the caller.
    enum class TFails { Never, Refuses, Throws };
    TFails Fails = TFails::Never;
    bool Accept = true;
    bool Changed = false;
    int Loads = 0;
    int LoadedClient = 0;
    static inline int Saves = 0;
    static inline int Cancels = 0;
    static inline int Freed = 0;
    static inline bool NextAccepts = true;
};

TCalculateFormClassInfo ClientsTestClass(const char* aName, bool aExclusive, int aGroupID, TZARQCalcType aType)
{
    TCalculateFormClassInfo i;
    i.ClassName = QString::fromLatin1(aName);
    i.Name = QString::fromLatin1(aName);
    i.Exclusive = aExclusive;
    i.GroupID = aGroupID;
    i.CalcType = aType;
    i.CalculatorOrder = 900;
    i.VisibleOnRibbon = false;
    return i;
}

// The calculator classes of the opening rules: two of one group, one of no
// group and one exclusive.
struct TClientsTestClasses
{
    TCalculateFormClassInfo GroupA = ClientsTestClass("TfrmClientsGroupA", false, 7, tctAnnCalc);
    TCalculateFormClassInfo GroupB = ClientsTestClass("TfrmClientsGroupB", false, 7, tctAnnCalc);
    TCalculateFormClassInfo Plain = ClientsTestClass("TfrmClientsPlain", false, 0, tctAnnCalc);
    TCalculateFormClassInfo Exclusive = ClientsTestClass("TfrmClientsExclusive", true, 0, tctAnnCalc);
    TClientsTestClasses()
    {
        for (TCalculateFormClassInfo* c : {&GroupA, &GroupB, &Plain, &Exclusive})
            c->Create = [c](QWidget* aOwner) -> TCalculateForm* {
                auto* w = new TClientsTestCalc(c, aOwner);
                w->Accept = TClientsTestCalc::NextAccepts;
                return w;
            };
    }
};

TClientsTestClasses& ClientsClasses()
{
    static TClientsTestClasses classes;
    return classes;
}

class MasterClientsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellForgetLogin();
        TClientsTestCalc::Saves = TClientsTestCalc::Cancels = TClientsTestCalc::Freed = 0;
        TClientsTestCalc::NextAccepts = true;
        const QString path = ShellClientDBWithAdministrator(QStringLiteral("clients/%1.FDB").arg(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        FMaster = std::make_unique<TfrmMaster>();
        FMaster->Prompts.Error = [this](const QString& aText, const QString&) { Errors.push_back(aText); };
        FMaster->Prompts.Ask = [this](const QString& aText, const QString&, QMessageBox::StandardButtons) {
            Questions.push_back(aText);
            return Answer;
        };
        FMaster->Prompts.EndProgram = [](int) {};
        FMaster->Clients()->Inform = [this](const QString& aText) { Notices.push_back(aText); };
        FMaster->Clients()->ShowModal = [this](QDialog& aDialog) {
            ++DialogsShown;
            return Dialog ? Dialog(aDialog) : int(QDialog::Rejected);
        };
        ASSERT_TRUE(FMaster->ConnectAndLogin(false, -1));
        FirstClient = dmMaster().ClientID();
        ASSERT_GT(FirstClient, 0);
    }
    void TearDown() override { FMaster.reset(); }

    TfrmMaster& Master() { return *FMaster; }
    TMasterClients& Clients() { return *FMaster->Clients(); }

    // A client written straight to the database; answers its id.
    int AddClient(const QString& aFirst, const QString& aLast, const QString& aSpouse = {})
    {
        const int id = dmMaster().Housekeeping().AddClient();
        Run(QStringLiteral("update ClientInfo set FirstName=:a, LastName=:b, SpouseName=:c where Client_Id=:id"),
            {{"a", aFirst}, {"b", aLast}, {"c", aSpouse}, {"id", id}});
        for (int type : {0, 1})
            if (type == 0 || !aSpouse.isEmpty())
                Run(QStringLiteral("insert into PersonInfo (Person_Id, Client_Id, Person_Type_Id) values "
                                   "(gen_id(GEN_PERSON_ID, 1), :id, :t)"),
                    {{"id", id}, {"t", type}});
        return id;
    }
    void Run(const QString& aSql, const std::vector<std::pair<const char*, QVariant>>& aParams = {})
    {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, aSql);
        for (const auto& [name, value] : aParams)
            q.ParamByName(QString::fromLatin1(name)).SetVariant(value);
        q.Execute();
        tx->Commit();
    }
    int Count(const QString& aSql)
    {
        auto tx = DBAccess().CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        q.Open();
        const int n = int(q.Field(0).AsInteger());
        tx->Commit();
        return n;
    }
    TClientsTestCalc* Open(const TCalculateFormClassInfo& aClass)
    {
        return static_cast<TClientsTestCalc*>(Master().OpenProgram(&aClass));
    }
    int WindowCount() { return int(Master().MdiArea()->subWindowList().size()); }
    QStringList OpenClassNames()
    {
        QStringList names;
        for (TCalculateForm* c : Master().CalculatorList(false))
            names << c->CalcClass()->ClassName;
        names.sort();
        return names;
    }

    std::unique_ptr<TfrmMaster> FMaster;
    std::function<int(QDialog&)> Dialog;
    std::vector<QString> Errors;
    std::vector<QString> Questions;
    std::vector<QString> Notices;
    QMessageBox::StandardButton Answer = QMessageBox::Cancel;
    int DialogsShown = 0;
    int FirstClient = 0;
};

// Fills the new-client dialog and presses OK.
std::function<int(QDialog&)> ClientsFillName(const QString& aFirst, const QString& aLast, const QString& aSpouseFirst = {},
                                             const QString& aSpouseLast = {})
{
    return [=](QDialog& aDialog) {
        auto& d = dynamic_cast<TfrmNewName&>(aDialog);
        d.FirstNameEdit()->setText(aFirst);
        d.LastNameEdit()->setText(aLast);
        d.SpouseCheck()->setChecked(!aSpouseFirst.isEmpty());
        d.SpouseFirstNameEdit()->setText(aSpouseFirst);
        d.SpouseLastNameEdit()->setText(aSpouseLast);
        d.accept();
        return d.result();
    };
}

} // namespace

// ---------------------------------------------------------------- new and modify

TEST_F(MasterClientsTest, ANewClientWithSpouseIsCreatedLoadedAndRemembered)
{
    Dialog = ClientsFillName(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Mary"), QStringLiteral("Jones"));
    ASSERT_TRUE(Clients().NewEditClient(false));
    const int id = dmMaster().ClientID();
    EXPECT_NE(id, FirstClient);
    EXPECT_EQ(dmMaster().ClientSpouseName(), "John Smith and Mary Jones");
    EXPECT_TRUE(dmMaster().HasSpouse());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PersonInfo where Client_Id=%1").arg(id)), 2);
    EXPECT_EQ(Config().Get<TMRUClientsSetup>(QStringLiteral("MRU")).GetClientID(0), id);
    EXPECT_TRUE(Master().ClientHeaderText().contains(QStringLiteral("John Smith and Mary Jones")));
}

TEST_F(MasterClientsTest, CancellingTheNewClientDialogCreatesNothing)
{
    const int before = Count(QStringLiteral("select count(*) from ClientInfo"));
    Dialog = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_FALSE(Clients().NewEditClient(false));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo")), before);
    EXPECT_EQ(dmMaster().ClientID(), FirstClient);
}

TEST_F(MasterClientsTest, ModifyingAsksToSaveTheOpenWindowsFirstAndKeepsThemOpen)
{
    TClientsTestCalc* calc = Open(ClientsClasses().Plain);
    ASSERT_NE(calc, nullptr);
    calc->Changed = true;

    Answer = QMessageBox::Cancel;
    EXPECT_FALSE(Clients().NewEditClient(true));
    EXPECT_EQ(DialogsShown, 0);
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_TRUE(calc->Changed);

    Answer = QMessageBox::Yes;
    Dialog = [](QDialog& aDialog) {
        auto& d = dynamic_cast<TfrmNewName&>(aDialog);
        EXPECT_EQ(d.ActionType(), catEdit);
        d.FirstNameEdit()->setText(QStringLiteral("Janet"));
        d.accept();
        return d.result();
    };
    const int loadsBefore = calc->Loads;
    ASSERT_TRUE(Clients().NewEditClient(true));
    EXPECT_EQ(TClientsTestCalc::Saves, 1);
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_GT(calc->Loads, loadsBefore); // the window shows the new name
    EXPECT_EQ(dmMaster().ClientID(), FirstClient);
    EXPECT_TRUE(dmMaster().ClientSpouseName().startsWith(QStringLiteral("Janet")));
}

TEST_F(MasterClientsTest, ModifyingCanAddAndRemoveTheSpouse)
{
    Dialog = ClientsFillName(QStringLiteral("Jane"), QStringLiteral("Doe"), QStringLiteral("Jim"));
    ASSERT_TRUE(Clients().NewEditClient(true));
    EXPECT_TRUE(dmMaster().HasSpouse());
    EXPECT_EQ(dmMaster().ClientSpouseName(), "Jane and Jim Doe");

    // Removing the spouse is confirmed; No keeps it.
    Answer = QMessageBox::No;
    Dialog = ClientsFillName(QStringLiteral("Jane"), QStringLiteral("Doe"));
    EXPECT_FALSE(Clients().NewEditClient(true));
    EXPECT_TRUE(dmMaster().HasSpouse());
    Answer = QMessageBox::Yes;
    ASSERT_TRUE(Clients().NewEditClient(true));
    EXPECT_FALSE(dmMaster().HasSpouse());
    EXPECT_EQ(dmMaster().ClientSpouseName(), "Jane Doe");
}

// ---------------------------------------------------------------- load

TEST_F(MasterClientsTest, LoadingAsksFirstAndCancelKeepsEverything)
{
    const int other = AddClient(QStringLiteral("Bob"), QStringLiteral("Brown"));
    TClientsTestCalc* calc = Open(ClientsClasses().Plain);
    calc->Changed = true;
    Dialog = [other](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmLoadClient&>(aDialog);
        w.UpdateClientList();
        for (int r = 0; r < w.ShownCount(); ++r)
            if (w.ShownClientID(r) == other)
                w.SelectShownRow(r);
        w.OKButton()->click();
        return w.result();
    };
    Answer = QMessageBox::Cancel;
    EXPECT_FALSE(Clients().LoadClient());
    EXPECT_EQ(DialogsShown, 0);
    EXPECT_EQ(WindowCount(), 1);

    Answer = QMessageBox::No;
    ASSERT_TRUE(Clients().LoadClient());
    EXPECT_EQ(TClientsTestCalc::Cancels, 1);
    EXPECT_EQ(TClientsTestCalc::Saves, 0);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(dmMaster().ClientID(), other);
}

TEST_F(MasterClientsTest, EveryOtherLoadPathAsksTheSameQuestion)
{
    const int other = AddClient(QStringLiteral("Bob"), QStringLiteral("Brown"));
    TClientsTestCalc* calc = Open(ClientsClasses().Plain);
    calc->Changed = true;
    Answer = QMessageBox::Cancel;
    // The start page and the recent clients load by id.
    EXPECT_FALSE(Clients().LoadClientByID(other));
    EXPECT_FALSE(Clients().DeleteClient());
    EXPECT_FALSE(Clients().NewEditClient(false));
    EXPECT_EQ(Questions.size(), 3u);
    EXPECT_EQ(DialogsShown, 0);
    EXPECT_EQ(dmMaster().ClientID(), FirstClient);
    EXPECT_EQ(WindowCount(), 1);

    Answer = QMessageBox::Yes;
    ASSERT_TRUE(Clients().LoadClientByID(other));
    EXPECT_EQ(TClientsTestCalc::Saves, 1);
    EXPECT_EQ(dmMaster().ClientID(), other);
}

TEST_F(MasterClientsTest, TheLoadWindowFiltersByNameGroupAndEmployer)
{
    const int smith = AddClient(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("Al"));
    const int smalls = AddClient(QStringLiteral("Sam"), QStringLiteral("SMALLS"));
    const int jones = AddClient(QStringLiteral("Ann"), QStringLiteral("Jones"));
    const int group = dmMaster().Housekeeping().AddGroupWithClients(QStringLiteral("Teachers"), std::vector<int>{smith, jones});
    // Client and spouse of the Smiths both have paychecks at the employer.
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name) values (501, 'School District')"));
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name) values (502, 'Unused Employer')"));
    Run(QStringLiteral("insert into PaycheckInfo (Paycheck_Id, Person_Id, Employer_Id) select gen_id(GEN_PAYCHECK_ID, 1), "
                       "Person_Id, 501 from PersonInfo where Client_Id=:id"),
        {{"id", smith}});

    TfrmLoadClient w(&Master());
    w.SetClientID(jones);
    w.UpdateClientList();
    const int all = w.ShownCount();
    EXPECT_EQ(w.LoadedCount(), all);
    EXPECT_GE(all, 4);
    EXPECT_EQ(w.ClientID(), jones); // the preset client is focused
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Load Client (Client Count: %1)").arg(all));

    auto shown = [&w] {
        QList<int> ids;
        for (int r = 0; r < w.ShownCount(); ++r)
            ids << w.ShownClientID(r);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    w.LastNameEdit()->setText(QStringLiteral("sm"));
    EXPECT_EQ(shown(), (QList<int>{smith, smalls}));
    w.FirstNameEdit()->setText(QStringLiteral("an"));
    EXPECT_EQ(shown(), (QList<int>{smith}));
    w.FirstNameEdit()->clear();
    w.LastNameEdit()->clear();

    // Only employers with a paycheck are offered.
    ASSERT_EQ(w.EmployerCombo()->count(), 2);
    EXPECT_EQ(w.EmployerCombo()->itemText(0), "(All Employers)");
    EXPECT_EQ(w.EmployerCombo()->itemText(1), "School District");
    w.EmployerCombo()->setCurrentIndex(1);
    EXPECT_EQ(shown(), (QList<int>{smith})); // once, though two paychecks match
    w.EmployerCombo()->setCurrentIndex(0);

    const int groupIndex = w.GroupCombo()->findData(group);
    ASSERT_GT(groupIndex, 0);
    EXPECT_TRUE(w.GroupCombo()->itemText(groupIndex).startsWith(QStringLiteral("Teachers [")));
    // A long group name with its date shows whole in the filter.
    const int longGroup = dmMaster().Housekeeping().AddGroupWithClients(QStringLiteral("Retirees of the School District"),
                                                                       std::vector<int>{jones});
    TfrmLoadClient wide(&Master());
    const QString longText = wide.GroupCombo()->itemText(wide.GroupCombo()->findData(longGroup));
    ASSERT_TRUE(longText.startsWith(QStringLiteral("Retirees of the School District [")));
    EXPECT_GE(wide.GroupCombo()->sizeHint().width(), wide.GroupCombo()->fontMetrics().horizontalAdvance(longText));
    w.GroupCombo()->setCurrentIndex(groupIndex);
    EXPECT_EQ(shown(), (QList<int>{smith, jones}));
    w.GroupCombo()->setCurrentIndex(0);
    EXPECT_EQ(w.ShownCount(), all);
}

TEST_F(MasterClientsTest, TheLoadWindowAnswersOneSelectedIdEvenWithItsColumnHidden)
{
    TfrmLoadClient w(&Master());
    w.UpdateClientList();
    ASSERT_GT(w.ShownCount(), 0);
    w.ColumnAction(TfrmLoadClient::lccClientID)->setChecked(false);
    EXPECT_TRUE(w.View()->isColumnHidden(TfrmLoadClient::lccClientID));
    w.SelectShownRow(0);
    EXPECT_EQ(w.ClientID(), w.ShownClientID(0));
    w.View()->clearSelection();
    EXPECT_FALSE(w.OKButton()->isEnabled());
    EXPECT_THROW(w.ClientID(), Exception);
}

TEST_F(MasterClientsTest, TheLoadWindowRemembersColumnsAndFiltersPerOption)
{
    {
        TfrmLoadClient w(&Master());
        w.ColumnAction(TfrmLoadClient::lccCity)->setChecked(true);
        w.LastNameEdit()->setText(QStringLiteral("Do"));
        w.PersistSortingAction()->setChecked(false);
    }
    {
        TfrmLoadClient w(&Master());
        EXPECT_TRUE(w.ColumnAction(TfrmLoadClient::lccCity)->isChecked());
        EXPECT_EQ(w.LastNameEdit()->text(), "Do");
        w.PersistFilteringAction()->setChecked(false);
    }
    TfrmLoadClient w(&Master());
    EXPECT_TRUE(w.LastNameEdit()->text().isEmpty());
    EXPECT_EQ(w.View()->header()->sortIndicatorSection(), int(TfrmLoadClient::lccLastName));
}

// ---------------------------------------------------------------- recent clients

TEST_F(MasterClientsTest, RecentClientsLeaveOutTheOpenClientAndFollowTheCount)
{
    std::vector<int> ids;
    for (int i = 0; i < 7; ++i)
        ids.push_back(AddClient(QStringLiteral("C%1").arg(i), QStringLiteral("Recent")));
    for (int id : ids)
        ASSERT_TRUE(Clients().LoadClientByID(id));
    TMRUClientsSetup& mru = Config().Get<TMRUClientsSetup>(QStringLiteral("MRU"));
    mru.SetSaveCount(5);
    const QList<int> recent = Clients().RecentClientIDs();
    EXPECT_EQ(recent, (QList<int>{ids[5], ids[4], ids[3], ids[2], ids[1]}));
    EXPECT_FALSE(recent.contains(dmMaster().ClientID()));

    Master().ShowBackstage(true);
    QListWidget* list = Clients().RecentList();
    ASSERT_EQ(list->count(), 5);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("C5 Recent")));
    Master().ShowBackstage(false);

    // Kept with the adviser's settings: another adviser has a list of its own.
    dmMaster().SaveConfig();
    Run(QStringLiteral("insert into AgentInfo (LoginName, LoginPassword, AdminRights) values ('Second', '', 'F')"));
    ASSERT_TRUE(dmMaster().LoginAgent(true, false, QStringLiteral("Second"), QString()));
    EXPECT_EQ(Config().Get<TMRUClientsSetup>(QStringLiteral("MRU")).Count(), 0);
    ASSERT_TRUE(dmMaster().LoginAgent(true, false, QStringLiteral("Default"), QString()));
    EXPECT_EQ(Clients().RecentClientIDs(), recent);
}

// The client opened at start-up is a recent client once another is loaded.
TEST_F(MasterClientsTest, TheClientOpenedAtStartUpIsRecentAfterAnotherIsLoaded)
{
    const int other = AddClient(QStringLiteral("Stella"), QStringLiteral("Startup"));
    const int startup = AddClient(QStringLiteral("Sam"), QStringLiteral("Startup"));
    Master().LoadClientFile(startup);
    ASSERT_TRUE(Clients().LoadClientByID(other));
    EXPECT_EQ(Clients().RecentClientIDs().value(0), startup);
    Master().ShowBackstage(true);
    ASSERT_GE(Clients().RecentList()->count(), 1);
    EXPECT_TRUE(Clients().RecentList()->item(0)->text().contains(QStringLiteral("Sam Startup")));
    Master().ShowBackstage(false);
}

// The client the login opens (no load command) is recent once another is loaded.
TEST_F(MasterClientsTest, TheClientTheLoginOpensIsRecentAfterAnotherIsLoaded)
{
    const int other = AddClient(QStringLiteral("Olive"), QStringLiteral("Other"));
    ASSERT_TRUE(Clients().LoadClientByID(other));
    EXPECT_EQ(Clients().RecentClientIDs().value(0), FirstClient);
}

TEST_F(MasterClientsTest, ARecentClientItemLoadsThatClient)
{
    const int other = AddClient(QStringLiteral("Rita"), QStringLiteral("Recent"));
    ASSERT_TRUE(Clients().LoadClientByID(other));
    ASSERT_TRUE(Clients().LoadClientByID(FirstClient));
    Master().ShowBackstage(true);
    ASSERT_EQ(Clients().RecentList()->count(), 1);
    emit Clients().RecentList()->itemActivated(Clients().RecentList()->item(0));
    EXPECT_EQ(dmMaster().ClientID(), other);
    EXPECT_FALSE(Master().BackstageVisible());
}

// ---------------------------------------------------------------- delete

TEST_F(MasterClientsTest, DeletingClientsNeverListsTheOpenClient)
{
    const int a = AddClient(QStringLiteral("Del"), QStringLiteral("One"));
    const int b = AddClient(QStringLiteral("Del"), QStringLiteral("Two"));
    const int keep = AddClient(QStringLiteral("Keep"), QStringLiteral("Three"));
    TClientsTestCalc* calc = Open(ClientsClasses().Plain);
    ASSERT_NE(calc, nullptr);
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmDeleteClient&>(aDialog);
        w.RefreshClientList();
        QList<int> rows;
        for (int r = 0; r < w.ShownRows(cdaClientName); ++r) {
            const int id = w.ClientView()->model()->index(r, 0).data().toInt();
            EXPECT_NE(id, FirstClient);
            if (id == a || id == b)
                rows << r;
        }
        w.ClientView()->clearSelection();
        EXPECT_FALSE(w.OKButton()->isEnabled());
        w.SelectRows(cdaClientName, rows);
        EXPECT_TRUE(w.OKButton()->isEnabled());
        EXPECT_EQ(w.SelectionCount(), 2);
        return int(QDialog::Accepted);
    };
    Answer = QMessageBox::Yes;
    ASSERT_TRUE(Clients().DeleteClient());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id in (%1,%2)").arg(a).arg(b)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id=%1").arg(keep)), 1);
    EXPECT_EQ(WindowCount(), 1); // deleting closes no calculator window
}

TEST_F(MasterClientsTest, TheDeleteProgressWindowGoesWhenTheDeleteEnds)
{
    const int a = AddClient(QStringLiteral("Del"), QStringLiteral("One"));
    const int b = AddClient(QStringLiteral("Del"), QStringLiteral("Two"));
    auto progressWindows = [] {
        QList<TfrmProgressDlg*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmProgressDlg*>(w); p && p->isVisible())
                shown << p;
        return shown;
    };
    // The window is up while the clients are deleted.
    TClientHousekeeping& hk = dmMaster().Housekeeping();
    int seenUp = 0;
    bool overEverything = false;
    hk.OnProgress = [&, shown = hk.OnProgress](const THousekeepingProgress& aProgress) {
        shown(aProgress);
        seenUp = std::max(seenUp, int(progressWindows().size()));
        // Over its owner only: the messages that follow must not sit below it.
        for (TfrmProgressDlg* p : progressWindows())
            overEverything = overEverything || p->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmDeleteClient&>(aDialog);
        w.RefreshClientList();
        QList<int> rows;
        for (int r = 0; r < w.ShownRows(cdaClientName); ++r)
            if (const int id = w.ClientView()->model()->index(r, 0).data().toInt(); id == a || id == b)
                rows << r;
        w.SelectRows(cdaClientName, rows);
        return int(QDialog::Accepted);
    };
    Answer = QMessageBox::Yes;
    ASSERT_TRUE(Clients().DeleteClient());
    EXPECT_EQ(seenUp, 1);
    EXPECT_FALSE(overEverything);
    EXPECT_TRUE(progressWindows().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Master().findChildren<TfrmProgressDlg*>().isEmpty()) << "the closed window is freed";
}

TEST_F(MasterClientsTest, DeletingAGroupWithItsClientsWarnsAndSparesTheOpenClient)
{
    const int member = AddClient(QStringLiteral("Grp"), QStringLiteral("Member"));
    AddClient(QStringLiteral("Other"), QStringLiteral("Client"));
    const int group = dmMaster().Housekeeping().AddGroupWithClients(QStringLiteral("Retirees"), std::vector<int>{member, FirstClient});
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmDeleteClient&>(aDialog);
        w.SetDeleteAction(cdaGroupName);
        w.RefreshGroupList();
        EXPECT_EQ(w.windowTitle(), "Delete Group of Clients");
        int row = -1;
        for (int r = 0; r < w.ShownRows(cdaGroupName); ++r)
            if (w.GroupView()->model()->index(r, 0).data().toInt() == group)
                row = r;
        EXPECT_GE(row, 0);
        w.SelectRows(cdaGroupName, {row});
        EXPECT_TRUE(w.WarningLabel()->isHidden());
        w.ClientsInGroupCheck()->setChecked(true);
        EXPECT_FALSE(w.WarningLabel()->isHidden());
        EXPECT_EQ(w.WarningLabel()->text(), "Note: The \"Active Client File\" is in the selected group but will not be deleted.");
        return int(QDialog::Accepted);
    };
    Answer = QMessageBox::Yes;
    ASSERT_TRUE(Clients().DeleteClient());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GroupInfo where Group_Id=%1").arg(group)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id=%1").arg(member)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id=%1").arg(FirstClient)), 1);
}

TEST(DeleteClientMaskTest, TheLastFourDigitsOfALongEnoughNumberAreHidden)
{
    const struct
    {
        const char* In;
        const char* Out;
    } cases[] = {{"123-45-6789", "123-45-XXXX"}, {"12345", "12345"}, {"123456", "12XXXX"}, {"12-4a-b6", "12-4a-bX"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TfrmDeleteClient::MaskSSN(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out)) << c.In;
}

// ---------------------------------------------------------------- calculator opening

TEST_F(MasterClientsTest, OpeningACalculatorOfTheSameGroupReplacesTheOtherAfterAsking)
{
    TClientsTestCalc* a = Open(ClientsClasses().GroupA);
    ASSERT_NE(a, nullptr);
    Open(ClientsClasses().Plain);
    a->Changed = true;
    Answer = QMessageBox::Cancel;
    EXPECT_EQ(Open(ClientsClasses().GroupB), nullptr);
    EXPECT_EQ(OpenClassNames(), (QStringList{"TfrmClientsGroupA", "TfrmClientsPlain"}));
    EXPECT_TRUE(a->Changed);

    // The asked window is not the active one (Plain is), and it is saved all the same.
    Answer = QMessageBox::Yes;
    ASSERT_NE(Open(ClientsClasses().GroupB), nullptr);
    EXPECT_EQ(TClientsTestCalc::Saves, 1);
    EXPECT_EQ(OpenClassNames(), (QStringList{"TfrmClientsGroupB", "TfrmClientsPlain"}));
}

TEST_F(MasterClientsTest, AnExclusiveCalculatorClosesEveryWindowAndIsClosedByTheNext)
{
    Open(ClientsClasses().GroupA)->Changed = true;
    Open(ClientsClasses().Plain)->Changed = true;
    Answer = QMessageBox::No;
    ASSERT_NE(Open(ClientsClasses().Exclusive), nullptr);
    EXPECT_EQ(TClientsTestCalc::Cancels, 2);
    EXPECT_EQ(OpenClassNames(), (QStringList{"TfrmClientsExclusive"}));
    ASSERT_NE(Open(ClientsClasses().Plain), nullptr);
    EXPECT_EQ(OpenClassNames(), (QStringList{"TfrmClientsPlain"}));
    EXPECT_EQ(Questions.size(), 1u); // nothing had changed the second time
}

TEST_F(MasterClientsTest, OpeningIsLoggedOnceAndAnOpenCalculatorComesForward)
{
    const QString log = QStringLiteral("select count(*) from CalculatorUseLog");
    const int before = Count(log);
    TClientsTestCalc* a = Open(ClientsClasses().Plain);
    EXPECT_EQ(Count(log), before + 1);
    EXPECT_EQ(Open(ClientsClasses().Plain), a);
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(Count(log), before + 1);
}

TEST_F(MasterClientsTest, ACalculatorThatDeclinesTheClientIsFreed)
{
    TClientsTestCalc::NextAccepts = false;
    EXPECT_EQ(Open(ClientsClasses().Plain), nullptr);
    EXPECT_EQ(TClientsTestCalc::Freed, 1);
    EXPECT_EQ(WindowCount(), 0);
    // The next request is not blocked by the failed one.
    TClientsTestCalc::NextAccepts = true;
    EXPECT_NE(Open(ClientsClasses().Plain), nullptr);
}

TEST_F(MasterClientsTest, ClosingAChangedCalculatorTabAsksFirst)
{
    TClientsTestCalc* a = Open(ClientsClasses().Plain);
    a->Changed = true;
    QMdiSubWindow* sub = Master().MdiArea()->subWindowList().first();
    Answer = QMessageBox::Cancel;
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(WindowCount(), 1);
    Answer = QMessageBox::Yes;
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(TClientsTestCalc::Saves, 1);
}

// ---------------------------------------------------------------- failed saves

// A save that fails is reported and never announced as saved; the window
// keeps its edits, and saving again once the cause is gone says it saved.
TEST_F(MasterClientsTest, AFailedSaveIsReportedAndNeverAnnouncedAsSaved)
{
    const QString saved = QStringLiteral("Client data saved.");
    const struct
    {
        const char* Name;
        TClientsTestCalc::TFails Fails;
        bool RowChangedElsewhere;
        const char* Error;
    } cases[] = {
        {"a window that refuses", TClientsTestCalc::TFails::Refuses, false, nullptr},
        {"a window whose store fails", TClientsTestCalc::TFails::Throws, false, "the disk is full"},
        {"the client's row changed by another user", TClientsTestCalc::TFails::Never, true, "Another user changed this record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        Notices.clear();
        TClientsTestCalc* calc = Open(ClientsClasses().Plain);
        ASSERT_NE(calc, nullptr);
        calc->Changed = true;
        calc->Fails = c.Fails;
        TFBDataSet& client = dmMaster().dsqClient();
        if (c.RowChangedElsewhere) {
            client.Edit();
            client.FieldByName(QStringLiteral("DOE")).SetAsDateTime(DateTime::EncodeDate(1991, 4, 2));
            Run(QStringLiteral("update PersonInfo set DOE = :d where Client_Id = :id and Person_Type_Id = 0"),
                {{"d", QDate(1988, 1, 9)}, {"id", FirstClient}});
        }
        Master().Action(QStringLiteral("atSaveClient"))->trigger();
        EXPECT_TRUE(std::find(Notices.begin(), Notices.end(), saved) == Notices.end());
        if (c.Error) {
            ASSERT_EQ(Errors.size(), 1u);
            EXPECT_TRUE(Errors[0].contains(QLatin1String(c.Error), Qt::CaseInsensitive)) << Errors[0].toStdString();
        }
        EXPECT_EQ(calc->Changed, !c.RowChangedElsewhere);
        if (c.RowChangedElsewhere) {
            EXPECT_EQ(client.State(), TDataSetState::dsEdit) << "the edit waits for the next save";
            client.Cancel();
        }

        calc->Fails = TClientsTestCalc::TFails::Never;
        calc->Changed = true;
        Master().Action(QStringLiteral("atSaveClient"))->trigger();
        EXPECT_TRUE(std::find(Notices.begin(), Notices.end(), saved) != Notices.end());
        EXPECT_FALSE(calc->Changed);
        Master().CloseChildren();
    }
}

// Answering Yes to the save question goes on only when the save succeeded:
// a failed save keeps the client, the windows and their edits.
TEST_F(MasterClientsTest, AFailedSaveAtTheQuestionKeepsTheClientAndItsWindows)
{
    const int other = AddClient(QStringLiteral("Bob"), QStringLiteral("Brown"));
    TClientsTestCalc* calc = Open(ClientsClasses().Plain);
    ASSERT_NE(calc, nullptr);
    calc->Changed = true;
    calc->Fails = TClientsTestCalc::TFails::Throws;
    Answer = QMessageBox::Yes;

    EXPECT_FALSE(Clients().LoadClientByID(other));
    EXPECT_EQ(dmMaster().ClientID(), FirstClient);
    EXPECT_FALSE(Master().CloseQuery()) << "closing the program";
    EXPECT_FALSE(Master().MdiArea()->subWindowList().first()->close()) << "closing the window's tab";
    EXPECT_FALSE(Clients().BackupDatabase());
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_TRUE(calc->Changed);
    EXPECT_EQ(TClientsTestCalc::Cancels, 0);
    EXPECT_EQ(Errors.size(), 4u);

    calc->Fails = TClientsTestCalc::TFails::Never;
    ASSERT_TRUE(Clients().LoadClientByID(other));
    EXPECT_EQ(dmMaster().ClientID(), other);
}

// ---------------------------------------------------------------- quick note

TEST_F(MasterClientsTest, AQuickNoteIsStoredWithItsTypes)
{
    TfrmClientNotes notes(&Master());
    notes.NoteEdit()->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(notes.SaveButton()->isEnabled());
    notes.NoteEdit()->setPlainText(QStringLiteral("Called about the pension."));
    EXPECT_TRUE(notes.SaveButton()->isEnabled());
    EXPECT_TRUE(notes.NoteTypeText().isEmpty());
    notes.SaveNote();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientNotes where Client_Id=%1 and NoteType is null").arg(FirstClient)), 1);
    ASSERT_GE(notes.NoteTypes()->count(), 2);
    notes.NoteTypes()->item(0)->setCheckState(Qt::Checked);
    notes.NoteTypes()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(notes.NoteTypeText(), QStringLiteral("<%1><%2>")
                                        .arg(notes.NoteTypes()->item(0)->data(Qt::UserRole).toInt())
                                        .arg(notes.NoteTypes()->item(1)->data(Qt::UserRole).toInt()));
    Clock::TFixedClock later(Clock::Now() + 1);
    notes.NoteEdit()->setPlainText(QStringLiteral("Sent the forms.\nCall back in May."));
    notes.SaveNote();

    // The notes written before are read back, newest first, with their type names.
    TfrmClientNotes next(&Master());
    QTreeWidget* earlier = next.EarlierNotes();
    ASSERT_EQ(earlier->topLevelItemCount(), 2);
    EXPECT_EQ(earlier->topLevelItem(0)->text(1),
              notes.NoteTypes()->item(0)->text() + QStringLiteral(", ") + notes.NoteTypes()->item(1)->text());
    EXPECT_EQ(earlier->topLevelItem(0)->text(2), "Sent the forms. Call back in May.");
    EXPECT_EQ(earlier->topLevelItem(0)->toolTip(2), "Sent the forms.\nCall back in May.");
    EXPECT_EQ(earlier->topLevelItem(1)->text(1), QString());
    EXPECT_EQ(earlier->topLevelItem(1)->text(2), "Called about the pension.");
    // Another client's notes are not listed.
    ASSERT_TRUE(Clients().LoadClientByID(AddClient(QStringLiteral("No"), QStringLiteral("Notes"))));
    TfrmClientNotes other(&Master());
    EXPECT_EQ(other.EarlierNotes()->topLevelItemCount(), 0);
}

// ---------------------------------------------------------------- backup and restore

namespace {

// Backs up to aPath through the window and answers its result.
std::function<int(QDialog&)> ClientsBackupTo(const QString& aPath)
{
    return [aPath](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmBackupData&>(aDialog);
        w.PathCombo()->setCurrentText(aPath);
        w.BackupButton()->click();
        return w.result();
    };
}

} // namespace

TEST_F(MasterClientsTest, ABackupRestoredOverTheOpenDatabaseBringsBackItsClients)
{
    const QString folder = ShellTestFolder() + QStringLiteral("/backups/restore");
    QDir(folder).removeRecursively();
    Answer = QMessageBox::Yes;
    Dialog = ClientsBackupTo(folder + QStringLiteral("/Office.txt"));
    ASSERT_TRUE(Clients().BackupDatabase()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    const QString zip = folder + QStringLiteral("/Office1.ZIP"); // the extension forced, the copy numbered
    ASSERT_TRUE(QFileInfo::exists(zip));
    EXPECT_EQ(INIFileConfig().BackupFiles().value(0), zip);
    ASSERT_FALSE(Notices.empty());
    EXPECT_TRUE(Notices.back().startsWith(QStringLiteral("ZARQ Client Data File backed up to")));

    const int later = AddClient(QStringLiteral("After"), QStringLiteral("Backup"));
    // While the restore runs, its progress rows do not squeeze the data-loss warning.
    int warningCut = -1;
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmRestoreData&>(aDialog);
        w.SourceCombo()->setCurrentText(zip);
        EXPECT_EQ(w.CheckSource(), QString());
        EXPECT_FALSE(w.RestoreButton()->isEnabled()); // the overwrite is confirmed first
        w.OverwriteCheck()->setChecked(true);
        EXPECT_TRUE(w.RestoreButton()->isEnabled());
        w.show();
        QLabel* warning = nullptr;
        for (QGroupBox* g : w.findChildren<QGroupBox*>())
            if (g->title() == QLatin1String("Data Loss Warning"))
                warning = g->findChild<QLabel*>();
        EXPECT_NE(warning, nullptr);
        w.OnStepProgress = [&w, warning, &warningCut] {
            if (warningCut >= 0 || !warning)
                return;
            w.layout()->activate();
            warningCut = warning->height() < warning->heightForWidth(warning->width()) ? 1 : 0;
        };
        w.RestoreButton()->click();
        return w.result();
    };
    ASSERT_TRUE(Clients().RestoreDatabase()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    EXPECT_TRUE(DBAccess().Connected());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id=%1").arg(later)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id=%1").arg(FirstClient)), 1);
    EXPECT_EQ(Notices.back(), "Data Restored");
    EXPECT_EQ(warningCut, 0);
    // The reconnection's steps do not stay in the status bar.
    EXPECT_EQ(Master().StatusPanel(0)->text(), Master().WelcomeText());
}

TEST_F(MasterClientsTest, ACancelledBackupWritesNothingAndSaysNothing)
{
    const QString folder = ShellTestFolder() + QStringLiteral("/backups/cancel");
    QDir(folder).removeRecursively();
    Answer = QMessageBox::Yes;
    Clients().OnPrepareWindow = [](QDialog& aWindow) {
        auto& w = dynamic_cast<TfrmBackupData&>(aWindow);
        w.OnStepProgress = [&w] { w.CancelButton()->click(); };
    };
    Dialog = ClientsBackupTo(folder + QStringLiteral("/Cancelled.zip"));
    EXPECT_FALSE(Clients().BackupDatabase());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Cancelled1.ZIP")));
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Notices.empty());
}

TEST_F(MasterClientsTest, TheRestoreWindowExplainsAnUnusableSource)
{
    const QString notZip = ShellTestFolder() + QStringLiteral("/backups/plain.txt");
    QDir().mkpath(QFileInfo(notZip).absolutePath());
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a backup");
    f.close();
    const QString badZip = ShellTestFolder() + QStringLiteral("/backups/broken.zip");
    QFile::remove(badZip);
    QFile::copy(notZip, badZip);

    TfrmRestoreData w(TMasterClients::LocalDatabaseFile(), &Master());
    const struct
    {
        QString Source;
        const char* Error; // nullptr: any non-empty text
    } cases[] = {
        {QString(), "Enter the source file name (must be a compressed ZIP file created by ZARQ)"},
        {ShellTestFolder() + QStringLiteral("/backups/missing.zip"), "Source file does not exist"},
        {notZip, "Source file must be a ZIP file create by ZARQ"},
        {badZip, nullptr},
    };
    for (const auto& c : cases) {
        w.SourceCombo()->setCurrentText(c.Source);
        const QString error = w.CheckSource();
        if (c.Error)
            EXPECT_EQ(error, QString::fromLatin1(c.Error)) << c.Source.toStdString();
        else
            EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(w.ErrorLabel()->text(), error);
        EXPECT_FALSE(w.RestoreButton()->isEnabled());
    }
}

TEST(BackupDataTextTest, SizesAndPathsShowAsTheUserExpects)
{
    EXPECT_EQ(TfrmBackupData::SizeText(1024 * 512), QStringLiteral("%1 k").arg(QLocale().toString(512.0, 'f', 1)));
    EXPECT_EQ(TfrmBackupData::SizeText(3 * 1048576), QStringLiteral("%1 MB").arg(QLocale().toString(3.0, 'f', 1)));
    EXPECT_EQ(TfrmBackupData::ZipPath(QStringLiteral("/data/MyCopy.txt")), "/data/MyCopy.ZIP");
    EXPECT_EQ(TfrmBackupData::ZipPath(QStringLiteral("/data/MyCopy")), "/data/MyCopy.ZIP");
}

// ---------------------------------------------------------------- import

namespace {

// A second client database holding the given clients (first, last name).
QString ClientsImportSource(const QString& aName, const std::vector<std::pair<QString, QString>>& aClients)
{
    const QString path = ShellCopyClientDB(aName);
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = path;
    db.SetConnectParams(p);
    db.Connect();
    auto tx = db.CreateTransaction(false);
    for (const auto& [first, last] : aClients) {
        const int id = int(db.GeneratorValue(QStringLiteral("GEN_CLIENT_ID"), 1));
        TFBStatement ins(*tx, QStringLiteral("insert into ClientInfo (Client_Id, FirstName, LastName, Encrypted) values (:id, :f, :l, 'F')"));
        ins.ParamByName(QStringLiteral("id")).SetInteger(id);
        ins.ParamByName(QStringLiteral("f")).SetString(first);
        ins.ParamByName(QStringLiteral("l")).SetString(last);
        ins.Execute();
        TFBStatement person(*tx, QStringLiteral("insert into PersonInfo (Person_Id, Client_Id, Person_Type_Id) values (gen_id(GEN_PERSON_ID, 1), :id, 0)"));
        person.ParamByName(QStringLiteral("id")).SetInteger(id);
        person.Execute();
    }
    tx->Commit();
    db.Disconnect();
    return path;
}

} // namespace

TEST_F(MasterClientsTest, TwoClientsAreImportedFromASecondDatabaseIntoANewGroup)
{
    const QString source = ClientsImportSource(QStringLiteral("clients/import-source.FDB"),
                                               {{QStringLiteral("Imre"), QStringLiteral("Ported")}, {QStringLiteral("Ida"), QStringLiteral("Ported")}});
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmImportZARQDB&>(aDialog);
        w.OnInform = [&](const QString& aText) { Notices.push_back(aText); };
        EXPECT_FALSE(w.NextButton()->isEnabled());
        w.DatabaseSourceRadio()->setChecked(true);
        w.DatabaseFileNameBox()->setEditText(source);
        EXPECT_TRUE(w.Next());
        EXPECT_EQ(w.CurrentPage(), TfrmImportZARQDB::ipClients);
        TClientGridData& grid = w.ClientGridData();
        EXPECT_GE(grid.rowCount(), 2);
        // Only the two new clients (the copy may hold others).
        w.SelectedClientsRadio()->setChecked(true);
        for (int i = 0; i < grid.rowCount(); ++i)
            grid.setData(grid.index(i, TClientGridData::gcSelected),
                         grid.index(i, TClientGridData::gcLastName).data().toString() == QStringLiteral("Ported") ? Qt::Checked : Qt::Unchecked,
                         Qt::CheckStateRole);
        EXPECT_TRUE(w.Next());
        EXPECT_TRUE(w.Next());
        w.GroupCheck()->setChecked(true);
        w.GroupNameEdit()->setText(QStringLiteral("Imp"));
        EXPECT_FALSE(w.Next()); // too short a name
        w.GroupNameEdit()->setText(QStringLiteral("Imported Clients"));
        EXPECT_TRUE(w.Next());
        EXPECT_EQ(w.CurrentPage(), TfrmImportZARQDB::ipProgress);
        EXPECT_TRUE(w.ImportData());
        EXPECT_TRUE(w.ProgressLabel()->text().startsWith(QStringLiteral("Record ")));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Clients().ImportClients()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where LastName='Ported'")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientGroupList l join GroupInfo g on g.Group_Id=l.Group_Id "
                                   "where g.Group_Name='Imported Clients'")),
              2);
    ASSERT_FALSE(Notices.empty());
    EXPECT_EQ(Notices.back(), QStringLiteral("Data has been imported."));
}

// "Import from ZARQ Database" on the back stage's Other page runs the same import.
TEST_F(MasterClientsTest, TheOtherPagesDatabaseImportOpensTheImportWindow)
{
    auto* other = FMaster->findChild<TframeOtherBackStageView*>();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->OnImportFromDB);
    bool shown = false;
    Dialog = [&shown](QDialog& aDialog) {
        shown = dynamic_cast<TfrmImportZARQDB*>(&aDialog) != nullptr;
        return int(QDialog::Rejected);
    };
    other->OnImportFromDB();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(MasterClientsTest, AMissingOrBrokenImportSourceIsExplainedAndNothingIsImported)
{
    const QString broken = ShellTestFolder() + QStringLiteral("/clients/broken.FDB");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    const int before = Count(QStringLiteral("select count(*) from ClientInfo"));
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmImportZARQDB&>(aDialog);
        w.DatabaseSourceRadio()->setChecked(true);
        w.DatabaseFileNameBox()->setEditText(ShellTestFolder() + QStringLiteral("/clients/none.FDB"));
        EXPECT_FALSE(w.PageEnabled(TfrmImportZARQDB::ipClients));
        EXPECT_FALSE(w.Next());
        w.DatabaseFileNameBox()->setEditText(broken);
        EXPECT_FALSE(w.Next()); // the source cannot be opened
        EXPECT_EQ(w.CurrentPage(), TfrmImportZARQDB::ipSource);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(Clients().ImportClients());
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo")), before);
}

TEST_F(MasterClientsTest, ACancelledImportWritesNothing)
{
    const QString source = ClientsImportSource(QStringLiteral("clients/import-cancel.FDB"),
                                               {{QStringLiteral("Can"), QStringLiteral("Celled")}, {QStringLiteral("Cy"), QStringLiteral("Celled")}});
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmImportZARQDB&>(aDialog);
        w.OnStepProgress = [&w](int, int) { w.CancelButton()->click(); };
        w.DatabaseSourceRadio()->setChecked(true);
        w.DatabaseFileNameBox()->setEditText(source);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(w.Next());
        EXPECT_FALSE(w.ImportData());
        EXPECT_EQ(w.ImportedCount(), 0);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(Clients().ImportClients());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where LastName='Celled'")), 0);
}

// ---------------------------------------------------------------- start page

TEST_F(MasterClientsTest, TheStartPageListsTheRecentClientsButNeverTheLoadedOne)
{
    Config().Get<TMRUClientsSetup>(QStringLiteral("MRU")).SetSaveCount(10);
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(AddClient(QStringLiteral("Client%1").arg(i), QStringLiteral("Recent")));
    for (int id : ids)
        ASSERT_TRUE(Clients().LoadClientByID(id));
    Clients().ShowStartupScreen();
    TfrmStartupScreen* page = Clients().StartupScreen();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ActiveClientLabel()->text(), dmMaster().ClientSpouseName());
    // Ten remembered, one of them loaded: nine rows, newest first, no cap below ten.
    ASSERT_EQ(page->RecentClients()->topLevelItemCount(), 9);
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(page->RecentClients()->topLevelItem(r)->text(0).toInt(), ids[8 - r]);

    // A recent client loads through the same save question as every load.
    TClientsTestCalc* calc = Open(ClientsClasses().Plain);
    ASSERT_NE(calc, nullptr);
    calc->Changed = true;
    Answer = QMessageBox::Cancel;
    page->RecentClients()->setCurrentItem(page->RecentClients()->topLevelItem(0));
    page->LoadFocusedRecentClient();
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_EQ(dmMaster().ClientID(), ids[9]);
    Answer = QMessageBox::No;
    page->RecentClients()->setCurrentItem(page->RecentClients()->topLevelItem(0));
    page->LoadFocusedRecentClient();
    EXPECT_EQ(dmMaster().ClientID(), ids[8]);
    EXPECT_EQ(page->RecentClients()->topLevelItem(0)->text(0).toInt(), ids[9]);
}

TEST_F(MasterClientsTest, TheStartPageCardsFollowTheArchiveAndComplianceRules)
{
    TCalculateFormClassInfo shown = ClientsTestClass("TfrmStartShown", false, 0, tctAnnCalc);
    TCalculateFormClassInfo archived = ClientsTestClass("TfrmStartArchived", false, 0, tctAnnCalc);
    archived.Archived = true;
    for (TCalculateFormClassInfo* c : {&shown, &archived}) {
        c->Create = [c](QWidget* aOwner) -> TCalculateForm* { return new TClientsTestCalc(c, aOwner); };
        CalcFormClassList().Add(c);
    }
    struct TUnregister
    {
        std::vector<TCalculateFormClassInfo*> Classes;
        ~TUnregister()
        {
            TCalculateFormClassList rest;
            for (TCalculateFormClass c : CalcFormClassList().List())
                if (std::find(Classes.begin(), Classes.end(), c) == Classes.end())
                    rest.Add(c);
            CalcFormClassList() = rest;
        }
    } unregister{{&shown, &archived}};
    Config().Get<TSystemSetup>(QStringLiteral("System")).ShowArchivedCalculators = true;
    TfrmStartupScreen page(&Master());
    Config().Get<TSystemSetup>(QStringLiteral("System")).ShowArchivedCalculators = false;
    QStringList cards;
    int shownRow = -1;
    for (int i = 0; i < page.Programs()->count(); ++i) {
        cards << page.Programs()->item(i)->data(Qt::UserRole).toString();
        if (cards.last() == shown.ClassName)
            shownRow = i;
    }
    EXPECT_TRUE(cards.contains(shown.ClassName));
    EXPECT_FALSE(cards.contains(archived.ClassName)); // whatever the ribbon's setting says

    const TCalculateFormClassInfo* asked = nullptr;
    page.OnShowCalculator = [&](const TCalculateFormClassInfo* aClass) { asked = aClass; };
    std::vector<QString> errors;
    page.OnError = [&](const QString& aText) { errors.push_back(aText); };
    page.Programs()->setCurrentRow(shownRow);
    page.ShowFocusedCalculator();
    EXPECT_EQ(asked, &shown);
    // A card whose class is no longer registered says so.
    page.Programs()->item(shownRow)->setData(Qt::UserRole, QStringLiteral("TfrmGone"));
    page.ShowFocusedCalculator();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unable to Find Calculator.");
}

TEST_F(MasterClientsTest, TheStartPageStepsAsideForCalculatorsAndReturnsUnlessClosed)
{
    Master().show();
    Clients().ShowStartupScreen();
    QPointer<TfrmStartupScreen> page = Clients().StartupScreen();
    ASSERT_TRUE(page && page->isVisible());
    ASSERT_NE(Open(ClientsClasses().Plain), nullptr);
    EXPECT_FALSE(page->isVisible());
    Master().CloseChildren();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible()); // the last calculator window closed

    // Closed by the user, the page is gone and does not come back.
    page->CloseButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    ASSERT_NE(Open(ClientsClasses().Plain), nullptr);
    Master().CloseChildren();
    QCoreApplication::processEvents();
    EXPECT_EQ(Clients().StartupScreen(), nullptr);
}

// The next modal window, looked at while its own loop runs, then closed.
std::function<int(QDialog&)> ClientsLookInsideModal(std::function<void(QDialog&)> aLook)
{
    return [aLook](QDialog& aDialog) {
        QTimer::singleShot(50, &aDialog, [&aDialog, aLook] {
            aLook(aDialog);
            aDialog.reject();
        });
        return aDialog.exec();
    };
}

TEST_F(MasterClientsTest, TheStartPageStaysHiddenWhileAModalWindowIsOpen)
{
    Master().show();
    QCoreApplication::processEvents(); // the start-up continuation
    ASSERT_TRUE(Master().AfterShowDone());
    Clients().ShowStartupScreen();
    QPointer<TfrmStartupScreen> page = Clients().StartupScreen();
    ASSERT_TRUE(page && page->isVisible());
    // Over the main window only, never over other programs.
    EXPECT_EQ(page->parentWidget(), &Master());
    EXPECT_FALSE(page->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Closing the back-stage view queues the page's return; the command's
    // dialog opens before that runs, and the page must not come over it.
    std::vector<bool> shownDuring;
    Dialog = ClientsLookInsideModal([&](QDialog&) { shownDuring.push_back(page->isVisible()); });
    const struct
    {
        const char* Flow;
        std::function<void()> Run;
    } flows[] = {
        {"New... from the back-stage view", [&] {
             Master().ShowBackstage(true);
             Clients().Command(QStringLiteral("New..."))->click();
         }},
        {"Load... from the back-stage view", [&] {
             Master().ShowBackstage(true);
             Clients().Command(QStringLiteral("Load..."))->click();
         }},
        {"the start page's new-client button", [&] { page->NewButton()->click(); }},
        {"the start page's load button", [&] { page->LoadButton()->click(); }},
    };
    for (const auto& f : flows) {
        shownDuring.clear();
        f.Run();
        ASSERT_EQ(shownDuring.size(), 1u) << f.Flow;
        EXPECT_FALSE(shownDuring[0]) << f.Flow;
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->isVisible()) << f.Flow << ": back once the dialog has gone";
    }

    // A modal window the commands do not open themselves (a message box, an
    // editor of another window) hides it too, and it comes back afterwards.
    bool shownDuringBox = true;
    QDialog box(&Master());
    QTimer::singleShot(50, &box, [&] {
        shownDuringBox = page->isVisible();
        box.reject();
    });
    box.exec();
    EXPECT_FALSE(shownDuringBox);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
}

TEST_F(MasterClientsTest, TheStartPageFollowsLoadsAndDeletes)
{
    const int gone = AddClient(QStringLiteral("Soon"), QStringLiteral("Gone"));
    const int other = AddClient(QStringLiteral("Next"), QStringLiteral("Loaded"));
    ASSERT_TRUE(Clients().LoadClientByID(gone));
    ASSERT_TRUE(Clients().LoadClientByID(FirstClient));
    Clients().ShowStartupScreen();
    TfrmStartupScreen* page = Clients().StartupScreen();
    ASSERT_NE(page, nullptr);
    auto recent = [page] {
        QList<int> ids;
        for (int r = 0; r < page->RecentClients()->topLevelItemCount(); ++r)
            ids << page->RecentClients()->topLevelItem(r)->text(0).toInt();
        return ids;
    };
    ASSERT_TRUE(recent().contains(gone));

    // A client loaded elsewhere shows at once on the open page.
    ASSERT_TRUE(Clients().LoadClientByID(other));
    EXPECT_EQ(page->ActiveClientLabel()->text(), dmMaster().ClientSpouseName());
    EXPECT_TRUE(recent().contains(FirstClient));

    // A deleted client leaves the recent list.
    Answer = QMessageBox::Yes;
    Dialog = [&](QDialog& aDialog) {
        auto& w = dynamic_cast<TfrmDeleteClient&>(aDialog);
        w.RefreshClientList();
        for (int r = 0; r < w.ShownRows(cdaClientName); ++r)
            if (w.ClientView()->model()->index(r, 0).data().toInt() == gone)
                w.SelectRows(cdaClientName, {r});
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Clients().DeleteClient());
    QCoreApplication::processEvents();
    EXPECT_FALSE(recent().contains(gone));
    EXPECT_TRUE(recent().contains(FirstClient));
}

// ---------------------------------------------------------------- employer files and groups

TEST_F(MasterClientsTest, TheEmployerEditorCreatesRenamesAndDeletesOnlyUnusedFiles)
{
    const int client = AddClient(QStringLiteral("Pat"), QStringLiteral("Payroll"));
    TfrmEmployer w(&Master());
    std::vector<QString> errors;
    std::vector<int> changed;
    w.OnError = [&](const QString& aText) { errors.push_back(aText); };
    w.OnAsk = [](const QString&) { return true; };
    w.OnFileChanged = [&](QObject*, int aID) { changed.push_back(aID); };

    ASSERT_TRUE(w.NewEmployer(QStringLiteral("  County Schools  ")));
    const int county = w.EmployerID();
    ASSERT_GT(county, 0);
    EXPECT_EQ(w.NameEdit()->text(), "County Schools");
    EXPECT_FALSE(w.NewEmployer(QStringLiteral("county schools"))); // names are unique, any letter case
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_TRUE(w.NewEmployer(QStringLiteral("Acme")));
    const int acme = w.EmployerID();

    w.SetEmployerID(county);
    EXPECT_FALSE(w.SaveButton()->isEnabled());
    w.NameEdit()->setText(QStringLiteral("County School District"));
    emit w.NameEdit()->textEdited(w.NameEdit()->text());
    w.PayPeriodsEdit()->setValue(24);
    EXPECT_TRUE(w.SaveButton()->isEnabled());
    ASSERT_TRUE(w.SaveEmployer());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EmployerInfo where Employer_Id=%1 and "
                                   "Employer_Name='County School District' and PayPerYear=24").arg(county)),
              1);

    // A file a paycheck uses stays.
    Run(QStringLiteral("insert into PaycheckInfo (Paycheck_Id, Person_Id, Employer_Id) select gen_id(GEN_PAYCHECK_ID, 1), "
                       "Person_Id, :er from PersonInfo where Client_Id=:id"),
        {{"er", county}, {"id", client}});
    w.SetEmployerID(county);
    EXPECT_EQ(w.UsageLabel()->text(), "Used by 1 paycheck(s).");
    EXPECT_FALSE(w.DeleteEmployer());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EmployerInfo where Employer_Id=%1").arg(county)), 1);
    w.SetEmployerID(acme);
    EXPECT_TRUE(w.DeleteEmployer());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EmployerInfo where Employer_Id=%1").arg(acme)), 0);
    EXPECT_EQ(changed, (std::vector<int>{county, acme, county, acme}));
}

// A paycheck withholds, and caps its Social Security tax, by the file's table:
// a file the editor makes or saves takes the table of its pay periods, so a
// monthly file's $4,000 check is not taxed as one of 52 a year.
TEST_F(MasterClientsTest, TheEmployerEditorStoresTheWithholdingTableOfItsPayPeriods)
{
    TfrmEmployer w(&Master());
    w.OnError = [](const QString&) {};
    ASSERT_TRUE(w.NewEmployer(QStringLiteral("Harbor County")));
    const int id = w.EmployerID();
    const auto loaded = [id] {
        TEmployer er;
        dmEmployer().LoadEmployer(id, er);
        return std::pair{er.WithholdingTable(), er.TaxableCheckCount()};
    };
    EXPECT_EQ(loaded(), std::pair(wtBiWeekly, 26));

    struct Case { int periods; TWithholdingTable table; int checks; };
    for (const Case c : {Case{12, wtMonthly, 12}, Case{52, wtWeekly, 52}, Case{24, wtSemiMonthly, 24},
                         Case{10, wtCustom, 10}}) {
        w.SetEmployerID(id);
        w.PayPeriodsEdit()->setValue(c.periods);
        ASSERT_TRUE(w.SaveEmployer()) << c.periods;
        EXPECT_EQ(loaded(), std::pair(c.table, c.checks)) << c.periods;
    }

    // A custom table set for the file's pay periods stays when it is renamed.
    Run(QStringLiteral("update EmployerInfo set PayPerYear=26, WithholdingTable_Id=:t where Employer_Id=:id"),
        {{"t", static_cast<int>(wtCustom)}, {"id", id}});
    w.SetEmployerID(id);
    w.NameEdit()->setText(QStringLiteral("Harbor County Schools"));
    emit w.NameEdit()->textEdited(w.NameEdit()->text());
    ASSERT_TRUE(w.SaveEmployer());
    EXPECT_EQ(loaded(), std::pair(wtCustom, 26));
}

TEST_F(MasterClientsTest, LeavingAChangedEmployerFileAsksAndNoDiscardsTheChange)
{
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name, PayPerYear) values (601, 'First', 26)"));
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name, PayPerYear) values (602, 'Second', 12)"));
    TfrmEmployer w(&Master());
    int asked = 0;
    w.OnAsk = [&](const QString&) { return ++asked, false; };
    w.SetEmployerID(601);
    w.NameEdit()->setText(QStringLiteral("Changed"));
    emit w.NameEdit()->textEdited(w.NameEdit()->text());
    w.EmployerList()->setCurrentRow(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.EmployerID(), 602);
    EXPECT_EQ(w.PayPeriodsEdit()->value(), 12);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EmployerInfo where Employer_Name='Changed'")), 0);
}

TEST_F(MasterClientsTest, TheGroupEditorKeepsMembersOnceAndDeletingAGroupKeepsItsClients)
{
    const int a = AddClient(QStringLiteral("Amy"), QStringLiteral("Adams"));
    const int b = AddClient(QStringLiteral("Bob"), QStringLiteral("Brown"));
    TfrmGroupEditor w;
    std::vector<QString> errors;
    w.OnError = [&](const QString& aText) { errors.push_back(aText); };
    w.OnAsk = [](const QString&) { return true; };
    EXPECT_FALSE(w.DataChanged());
    ASSERT_TRUE(w.NewGroup(QStringLiteral("Teachers")));
    const int group = w.GroupID();
    EXPECT_FALSE(w.NewGroup(QStringLiteral("TEACHERS")));
    EXPECT_FALSE(w.NewGroup(QStringLiteral("   ")));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(w.OtherList()->count(), 3); // the first client and the two new ones

    ASSERT_TRUE(w.AddClients({a, b}));
    EXPECT_TRUE(w.AddClients({a}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientGroupList where Group_Id=%1").arg(group)), 2);
    EXPECT_EQ(w.MemberIDs().size(), 2);
    EXPECT_EQ(w.OtherList()->count(), 1);
    ASSERT_TRUE(w.RemoveClients({b}));
    EXPECT_EQ(w.MemberIDs(), QList<int>{a});
    ASSERT_TRUE(w.RenameGroup(QStringLiteral("Retired Teachers")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GroupInfo where Group_Name='Retired Teachers'")), 1);

    ASSERT_TRUE(w.DeleteGroup());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GroupInfo where Group_Id=%1").arg(group)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientGroupList where Group_Id=%1").arg(group)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where Client_Id in (%1, %2)").arg(a).arg(b)), 2);
    EXPECT_TRUE(w.DataChanged());
}

TEST_F(MasterClientsTest, TheSetupTabOpensTheEmployerAndGroupEditors)
{
    QStringList shown;
    Dialog = [&](QDialog& aDialog) {
        shown << aDialog.objectName();
        if (auto* groups = qobject_cast<TfrmGroupEditor*>(&aDialog)) {
            groups->OnAsk = [](const QString&) { return true; };
            groups->NewGroup(QStringLiteral("From the ribbon"));
        }
        return int(QDialog::Accepted);
    };
    for (const char* name : {"dxbbEmployerFile", "dxbbClientGroups"}) {
        QAction* a = Master().Action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TfrmEmployer"), QStringLiteral("TfrmGroupEditor")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GroupInfo where Group_Name='From the ribbon'")), 1);
}

// ---------------------------------------------------------------- automatic backup

TEST_F(MasterClientsTest, TheAutomaticBackupRunsWhenItsIntervalHasPassedAndKeepsNumberedCopies)
{
    const QString folder = ShellTestFolder() + QStringLiteral("/backups/auto/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TBackupRestoreSetup& setup = Config().Get<TBackupRestoreSetup>(QStringLiteral("BackupRestore"));
    setup.SetAutoUpdateBackupDir(folder);
    setup.AutoBackup = true;
    setup.BackUpFrequency = 1;
    TINIFileConfig& ini = INIFileConfig();
    ini.ShowAutoBackedupMsg = true;
    const TDateTime now = Clock::Now();
    const struct
    {
        bool On;
        double DaysAgo;
        bool BacksUp;
    } cases[] = {{true, 0.5, false}, {false, 10, false}, {true, 1.5, true}, {true, 3, true}};
    int made = 0;
    for (const auto& c : cases) {
        setup.AutoBackup = c.On;
        ini.LastBackup = now - c.DaysAgo;
        Notices.clear();
        EXPECT_FALSE(Clients().AutoBackup(true)) << c.DaysAgo;
        made += c.BacksUp ? 1 : 0;
        EXPECT_EQ(ini.LastBackup > now - 0.01, c.BacksUp) << c.DaysAgo;
        EXPECT_EQ(Notices.size(), c.BacksUp ? 1u : 0u);
    }
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    ASSERT_EQ(made, 2);
    const QString first = QDir(folder).filePath(QStringLiteral("ZARQ Backup1.ZIP"));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("ZARQ Backup2.ZIP"))));
    EXPECT_EQ(ini.BackupFiles().value(0), first);
    EXPECT_EQ(ini.BackupFiles().count(first), 1);
    setup.AutoBackup = false;
}

TEST_F(MasterClientsTest, TheAutomaticBackupRunsAtClosingAndItsCancelKeepsTheProgramOpen)
{
    const QString folder = ShellTestFolder() + QStringLiteral("/backups/closing/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TBackupRestoreSetup& setup = Config().Get<TBackupRestoreSetup>(QStringLiteral("BackupRestore"));
    setup.SetAutoUpdateBackupDir(folder);
    setup.AutoBackup = true;
    setup.BackUpFrequency = 0;
    INIFileConfig().LastBackup = Clock::Now() - 1;
    Clients().OnPrepareWindow = [](QDialog& aWindow) {
        auto& w = dynamic_cast<TfrmBackupData&>(aWindow);
        w.OnStepProgress = [&w] { w.CancelButton()->click(); };
    };
    EXPECT_TRUE(Master().OnAutoBackupCancelled());
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("ZARQ Backup1.ZIP"))));
    Clients().OnPrepareWindow = nullptr;
    EXPECT_FALSE(Master().OnAutoBackupCancelled());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("ZARQ Backup1.ZIP"))));
    setup.AutoBackup = false;
}

TEST_F(MasterClientsTest, TheBackupAndRestoreSettingsPageReadsAndWritesTheSettings)
{
    TBackupRestoreSetup& setup = Config().Get<TBackupRestoreSetup>(QStringLiteral("BackupRestore"));
    const QString folder = ShellTestFolder() + QStringLiteral("/backups/page/");
    QDir().mkpath(folder);
    setup.SetAutoUpdateBackupDir(folder);
    setup.AutoBackup = true;
    setup.BackUpFrequency = 7;
    INIFileConfig().LastBackup = 0;
    TfrmSetupBackupRestore page;
    page.LoadSettings();
    EXPECT_EQ(QDir::fromNativeSeparators(page.edtAutoUpdateDir->text()), folder);
    EXPECT_EQ(page.icbFrequency->currentText(), "Weekly");
    EXPECT_EQ(page.lblLastBackup->text(), "N/A");
    EXPECT_TRUE(page.icbFrequency->isEnabled());
    page.chkBackupFiles->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{page.icbFrequency, page.edtAutoUpdateDir, page.chkShowBackupMsg})
        EXPECT_FALSE(w->isEnabled());

    // A typed folder that does not exist falls back to the backup folder.
    page.edtAutoUpdateDir->setText(ShellTestFolder() + QStringLiteral("/no/such/folder"));
    page.icbFrequency->setCurrentIndex(page.icbFrequency->findText(QStringLiteral("Each time ZARQ is Closed")));
    page.chkShowBackupMsg->setChecked(false);
    page.SaveSettings();
    EXPECT_FALSE(setup.AutoBackup);
    EXPECT_EQ(setup.BackUpFrequency, 0);
    EXPECT_FALSE(INIFileConfig().ShowAutoBackedupMsg);
    EXPECT_EQ(QDir(setup.AutoUpdateBackupDir()).absolutePath(), QDir(GetBackupDir()).absolutePath());
    INIFileConfig().ShowAutoBackedupMsg = true;

    const TDateTime when = DateTime::FromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    EXPECT_EQ(TfrmSetupBackupRestore::LastBackupText(when),
              QLocale().toString(QDateTime(QDate(2026, 3, 4), QTime(9, 30)), QLocale::ShortFormat));
    EXPECT_NE(FindSetupFormClass(QStringLiteral("TfrmSetupBackupRestore")), nullptr);
}

// ---------------------------------------------------------------- ribbon rules

TEST(ProgramListTest, KeyTipsAreCutToOneLetterOnlyWhenNoOtherBeginsWithIt)
{
    const struct
    {
        QStringList In;
        QStringList Out;
    } cases[] = {
        {{"GA", "GP", "RC"}, {"GA", "GP", "R"}},
        {{"ga", "Gp"}, {"ga", "Gp"}},
        {{"S", "SS"}, {"S", "SS"}},
        {{"ABC", "AD"}, {"ABC", "AD"}},
        {{"X", "", "YZ"}, {"X", "", "Y"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramList::ShortenKeyTips(c.In), c.Out) << c.In.join(u',').toStdString();
}

TEST_F(MasterClientsTest, CalculatorsPastTheLargeIconCountTakeShortNamesAndSmallIcons)
{
    // Only these calculators on the ribbon for the test.
    const TCalculateFormClassList programs = CalcFormClassList();
    CalcFormClassList().Clear();
    std::vector<std::unique_ptr<TCalculateFormClassInfo>> classes;
    const char* tips[] = {"QA", "QB", "W2", "W3", "ZJ", "W5"};
    for (int i = 0; i < 6; ++i) {
        auto c = std::make_unique<TCalculateFormClassInfo>(
            ClientsTestClass(QStringLiteral("TfrmSize%1").arg(i).toLatin1().constData(), false, 0, tctAnnCalc));
        c->Name = QStringLiteral("Long Name %1").arg(i);
        c->ShortName = QStringLiteral("Short %1").arg(i);
        c->VisibleOnRibbon = true;
        c->CalculatorOrder = 950 + i;
        c->KeyTip = QString::fromLatin1(tips[i]);
        c->CalcGroup = i == 5 ? tcgGroup : tcgIndividual;
        CalcFormClassList().Add(c.get());
        classes.push_back(std::move(c));
    }
    TSystemSetup& sys = Config().Get<TSystemSetup>(QStringLiteral("System"));
    const int oldCount = sys.LargeIconCount();
    sys.SetLargeIconCount(3);
    Master().CreateProgramList(true);
    QStringList captions;
    QList<bool> large;
    QStringList keyTips;
    for (const auto& c : classes) {
        QAction* a = Master().Action(QStringLiteral("calc_") + c->ClassName);
        ASSERT_NE(a, nullptr);
        captions << a->text();
        for (QToolButton* b : Master().Ribbon()->findChildren<QToolButton*>())
            if (b->defaultAction() == a) {
                large << (b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
                keyTips << b->property("KeyTip").toString();
            }
    }
    CalcFormClassList() = programs;
    sys.SetLargeIconCount(oldCount);
    Master().CreateProgramList(true);
    EXPECT_EQ(captions, (QStringList{"Long Name 0", "Long Name 1", "Long Name 2", "Short 3", "Short 4", "Long Name 5"}));
    EXPECT_EQ(large, (QList<bool>{true, true, true, false, false, true})); // a group calculator is always large
    EXPECT_EQ(keyTips, (QStringList{"QA", "QB", "W2", "W3", "Z", "W5"}));
}

namespace {

class TClientsQuickTool : public QWidget
{
public:
    using QWidget::QWidget;
};

} // namespace

TEST_F(MasterClientsTest, QuickToolsAreGroupedByCategoryAndOpenModeless)
{
    TQuickToolClassInfo rate{QStringLiteral("TfrmRate"), QStringLiteral("Finance"), QStringLiteral("Rate of Return"), QStringLiteral("RR"),
                             [](QWidget* aOwner) { return new TClientsQuickTool(aOwner); }};
    TQuickToolClassInfo loan{QStringLiteral("TfrmLoan"), QStringLiteral("FINANCE"), QStringLiteral("Loan"), QStringLiteral("L"),
                             [](QWidget* aOwner) { return new TClientsQuickTool(aOwner); }};
    TQuickToolClassInfo age{QStringLiteral("TfrmAge"), QStringLiteral("Dates"), QStringLiteral("Age"), QStringLiteral("A"),
                            [](QWidget* aOwner) { return new TClientsQuickTool(aOwner); }};
    auto tabVisible = [&] {
        const int index = Master().Ribbon()->indexOf(Master().Ribbon()->Tab(QStringLiteral("Quick Tools")));
        return Master().Ribbon()->isTabVisible(index);
    };
    // The program's own tools step aside for the test's.
    const std::vector<TQuickToolClass> registered = QuickToolClassList().List();
    QuickToolClassList().Clear();
    Master().CreateQuickToolMenu();
    EXPECT_FALSE(tabVisible()); // nothing registered
    for (TQuickToolClassInfo* t : {&rate, &loan, &age})
        QuickToolClassList().Add(t);
    Master().CreateQuickToolMenu();
    for (TQuickToolClassInfo* t : {&rate, &loan, &age})
        QuickToolClassList().Remove(t);
    EXPECT_TRUE(tabVisible());
    QStringList groups;
    for (TZARQRibbonGroup* g : Master().Ribbon()->Tab(QStringLiteral("Quick Tools"))->findChildren<TZARQRibbonGroup*>())
        groups << QStringLiteral("%1:%2").arg(g->Caption()).arg(g->ButtonCount());
    // One group for both spellings, named as the first tool in order spells it.
    EXPECT_EQ(groups, (QStringList{"Dates:1", "FINANCE:2"}));

    QWidget* window = Master().ShowQuickTool(&loan);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &Master());
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isModal());
    window->close();
    for (TQuickToolClass t : registered)
        QuickToolClassList().Add(t);
    Master().CreateQuickToolMenu();
}

// ---------------------------------------------------------------- stored window layouts

TEST_F(MasterClientsTest, TheDeleteWindowKeepsItsColumnChoicesAndWidthsInDisplayOrder)
{
    Config().INIFile().EraseSection(QStringLiteral("ClientDeleteClm"));
    Config().INIFile().EraseSection(QStringLiteral("ClientDeleteClmWidth"));
    {
        TfrmDeleteClient w(&Master());
        const QHeaderView* header = w.ClientView()->horizontalHeader();
        QStringList shown;
        for (int v = 0; v < header->count(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                shown << w.ClientView()->model()->headerData(header->logicalIndex(v), Qt::Horizontal).toString();
        EXPECT_EQ(shown, (QStringList{"ZARQ ID", "First Name", "Last Name", "Created", "Updated"}));
        w.ColumnAction(3)->setChecked(true); // SSN
        w.ColumnAction(0)->setChecked(false); // ZARQ ID
        w.ClientView()->setColumnWidth(1, 111);
        w.ClientView()->setColumnWidth(2, 133);
    }
    TfrmDeleteClient again(&Master());
    const QHeaderView* header = again.ClientView()->horizontalHeader();
    QStringList shown;
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            shown << again.ClientView()->model()->headerData(header->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"First Name", "SSN", "Last Name", "Created", "Updated"}));
    EXPECT_EQ(Config().INIFile().ReadInteger(QStringLiteral("ClientDeleteClmWidth"), QStringLiteral("Item0"), 0), 111);
    EXPECT_EQ(again.ClientView()->columnWidth(1), 111);
    EXPECT_EQ(again.ClientView()->columnWidth(2), 133);
    EXPECT_FALSE(Config().INIFile().ReadBool(QStringLiteral("ClientDeleteClm"), QStringLiteral("ZARQID"), true));
}

TEST_F(MasterClientsTest, TheLoadWindowRemembersTheTextsSearchedFor)
{
    Config().INIFile().EraseSection(QStringLiteral("TfrmLoadClient"));
    {
        TfrmLoadClient w(&Master());
        w.AddFindHistory(QStringLiteral("smith"));
        w.AddFindHistory(QStringLiteral("jones"));
        w.AddFindHistory(QStringLiteral("smith"));
        w.Grid()->FindEdit()->setText(QStringLiteral("  brown "));
    }
    TfrmLoadClient w(&Master());
    EXPECT_EQ(w.FindHistory(), (QStringList{"brown", "smith", "jones"}));
}

TEST_F(MasterClientsTest, TheRestoreWindowChecksATypedSourceOnlyAfterAPause)
{
    TfrmRestoreData w(TMasterClients::LocalDatabaseFile(), &Master());
    const QString before = w.ErrorLabel()->text();
    // A file that surely does not exist, typed a few letters at a time.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("x.txt"));
    for (const QString& text : {missing.left(3), missing.chopped(4), missing})
        w.SourceCombo()->setEditText(text);
    EXPECT_TRUE(w.SourceCheckPending());
    EXPECT_EQ(w.ErrorLabel()->text(), before);
    QTRY_VERIFY_WITH_TIMEOUT(!w.SourceCheckPending(), 5000);
    EXPECT_EQ(w.ErrorLabel()->text(), "Source file does not exist");
}

// Pictures of the windows for a look by eye (ZARQ_SCREENSHOT_DIR).
TEST_F(MasterClientsTest, ScreenshotsOfTheClientWindows)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    const int smith = AddClient(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("Al"));
    AddClient(QStringLiteral("Bob"), QStringLiteral("Brown"));
    ASSERT_TRUE(Clients().LoadClientByID(smith));
    ASSERT_TRUE(Clients().LoadClientByID(FirstClient));
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name, PayPerYear) values (701, 'County School District', 26)"));
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name, PayPerYear) values (702, 'Acme Manufacturing', 52)"));
    dmMaster().Housekeeping().AddGroupWithClients(QStringLiteral("Teachers"), std::vector<int>{smith});
    auto snap = [&](QWidget& aWindow, const char* aName) {
        aWindow.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(aWindow.grab().save(QDir(dir).filePath(QString::fromLatin1(aName) + QStringLiteral(".png"))));
        aWindow.hide();
    };
    TfrmStartupScreen start(&Master());
    snap(start, "start-page");
    TfrmEmployer employers(&Master());
    employers.SetEmployerID(701);
    snap(employers, "employer-editor");
    TfrmGroupEditor groups;
    snap(groups, "group-editor");
    TfrmSetupBackupRestore page;
    page.LoadSettings();
    page.resize(page.sizeHint().expandedTo(QSize(560, 300)));
    snap(page, "backup-restore-page");
    dmMaster().Housekeeping().AddGroupWithClients(QStringLiteral("Retirees of the School District"), std::vector<int>{smith});
    TfrmLoadClient load(&Master());
    snap(load, "load-client");
    {
        TfrmClientNotes first(&Master());
        first.NoteTypes()->item(0)->setCheckState(Qt::Checked);
        first.NoteEdit()->setPlainText(QStringLiteral("Asked for the survivor benefit figures.\nSend the pension estimate."));
        first.SaveNote();
    }
    TfrmClientNotes notes(&Master());
    snap(notes, "quick-note");
    TfrmShareClientData share(&Master());
    share.SetAllowEmployer(true);
    share.SetAllowClientGroups(true);
    share.OnGetClientName = [] { return dmMaster().MasterFullName(); };
    share.PasswordProtectCheck()->setChecked(true);
    share.Password1Edit()->setText(QStringLiteral("secret"));
    share.show();
    ShellSpin(200);
    snap(share, "save-client-record");
    TfrmRestoreClientRecFromZIP restore(&Master());
    snap(restore, "load-client-record");
}

// ---------------------------------------------------------------- client record files

namespace {

// Answers the record windows: the save window writes aFile with aPassword,
// the load window reads it with aLoadPassword.
std::function<int(QDialog&)> RecordWindows(const QString& aFile, const QString& aPassword, const QString& aLoadPassword)
{
    return [=](QDialog& aDialog) {
        if (auto* save = dynamic_cast<TfrmShareClientData*>(&aDialog)) {
            save->FileNameBox()->setEditText(aFile);
            save->PasswordProtectCheck()->setChecked(!aPassword.isEmpty());
            save->Password1Edit()->setText(aPassword);
            save->Password2Edit()->setText(aPassword);
            save->SaveClicked();
            return save->result();
        }
        if (auto* load = dynamic_cast<TfrmRestoreClientRecFromZIP*>(&aDialog)) {
            load->FileNameBox()->setEditText(ClientRecordZipFileName(aFile));
            load->PasswordEdit()->setText(aLoadPassword);
            return load->LoadButton()->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    };
}

} // namespace

TEST_F(MasterClientsTest, ASavedRecordFileLoadsBackAsANewClientThroughTheFullLoadPath)
{
    const int rec = AddClient(QStringLiteral("Rita"), QStringLiteral("Record"), QStringLiteral("Ray"));
    ASSERT_TRUE(Clients().LoadClientByID(rec));
    const QString file = ShellTestFolder() + QStringLiteral("/records/rita");
    QDir().mkpath(ShellTestFolder() + QStringLiteral("/records"));
    QFile::remove(file + QStringLiteral(".zip"));
    QString shown;
    Clients().ShowSavedFile = [&shown](const QString& aFile) { shown = aFile; };
    Dialog = RecordWindows(file, QStringLiteral("s3cret"), QStringLiteral("s3cret"));
    ASSERT_TRUE(Clients().SaveClientToFile()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    EXPECT_EQ(shown, file + QStringLiteral(".zip"));
    EXPECT_EQ(ClientRecordFile::ReadDBVersion(shown), dmMaster().Housekeeping().DBVersion());

    // The client leaves this database; the file brings it back under a new key.
    ASSERT_TRUE(Clients().LoadClientByID(FirstClient));
    Answer = QMessageBox::Yes;
    ASSERT_TRUE(dmMaster().Housekeeping().DeleteClient(rec));
    auto* window = Open(ClientsClasses().Plain);
    ASSERT_NE(window, nullptr);
    window->Changed = true;
    Answer = QMessageBox::No;   // the open window's changes are not saved
    Questions.clear();
    ASSERT_TRUE(Clients().LoadClientRecordFile()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    EXPECT_EQ(dmMaster().ClientSpouseName(), "Rita and Ray Record");
    EXPECT_NE(dmMaster().ClientID(), rec);
    EXPECT_EQ(Questions.size(), 1u);  // the save question, no version question
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(Clients().RecentClientIDs().contains(FirstClient));
    ASSERT_FALSE(Notices.empty());
    EXPECT_EQ(Notices.back(), "Client record restored and loaded.");
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where LastName='Record'")), 1);
}

TEST_F(MasterClientsTest, LoadingARecordOfAStoredClientAsksBeforeReplacingIt)
{
    const int rec = AddClient(QStringLiteral("Stella"), QStringLiteral("Stored"), QString());
    ASSERT_TRUE(Clients().LoadClientByID(rec));
    const QString file = ShellTestFolder() + QStringLiteral("/records/stella");
    QDir().mkpath(ShellTestFolder() + QStringLiteral("/records"));
    QFile::remove(file + QStringLiteral(".zip"));
    Clients().ShowSavedFile = [](const QString&) {};
    Dialog = RecordWindows(file, QString(), QString());
    ASSERT_TRUE(Clients().SaveClientToFile()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
    // The load window offers the file just saved.
    EXPECT_EQ(TfrmRestoreClientRecFromZIP().ZipFileName(), file + QStringLiteral(".zip"));

    const QString count = QStringLiteral("select count(*) from ClientInfo where LastName='Stored'");
    struct Case { QMessageBox::StandardButton Answer; bool Loaded; int Stored; };
    for (const Case& c : {Case{QMessageBox::Cancel, false, 1}, Case{QMessageBox::Yes, true, 1}, Case{QMessageBox::No, true, 2}}) {
        Answer = c.Answer;
        Questions.clear();
        EXPECT_EQ(Clients().LoadClientRecordFile(), c.Loaded) << c.Answer;
        ASSERT_EQ(Questions.size(), 1u) << c.Answer;
        EXPECT_TRUE(Questions.front().startsWith("The file holds a client that is already stored in this database (the open "
                                                 "client, Stella Stored)."))
            << Questions.front().toStdString();
        EXPECT_EQ(Count(count), c.Stored) << c.Answer;
    }
}

TEST_F(MasterClientsTest, AWrongPasswordOrAnotherVersionLeavesTheOpenClientLoaded)
{
    QByteArray stream;
    TClientExport().ExportClient(FirstClient, {}, stream);
    const QString dir = ShellTestFolder() + QStringLiteral("/records");
    QDir().mkpath(dir);
    const int version = dmMaster().Housekeeping().DBVersion();
    const QString locked = dir + QStringLiteral("/locked.zip");
    ClientRecordFile::Save(locked, QStringLiteral("right"), stream, version);
    const QString other = dir + QStringLiteral("/other-version.zip");
    ClientRecordFile::Save(other, QString(), stream, version + 1);
    const int before = Count(QStringLiteral("select count(*) from ClientInfo"));

    Dialog = RecordWindows(locked, QString(), QStringLiteral("wrong"));
    EXPECT_FALSE(Clients().LoadClientRecordFile());
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors.front().startsWith("An exception occurred reading the client record. Unable to restore client data."))
        << Errors.front().toStdString();

    Dialog = RecordWindows(other, QString(), QString());
    Answer = QMessageBox::Cancel;
    Questions.clear();
    EXPECT_FALSE(Clients().LoadClientRecordFile());
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions.front(), QStringLiteral("DB Version in ZIP file (%1) does not match active database version (%2). "
                                                "Do you wish to continue?").arg(version + 1).arg(version));
    EXPECT_EQ(dmMaster().ClientID(), FirstClient);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo")), before);
}

TEST_F(MasterClientsTest, ARecordOfSeveralClientsIsOfferedAGroupName)
{
    const QList<int> ids{AddClient(QStringLiteral("A"), QStringLiteral("Trio")), AddClient(QStringLiteral("B"), QStringLiteral("Trio")),
                         AddClient(QStringLiteral("C"), QStringLiteral("Trio"))};
    QByteArray stream;
    TClientExport().ExportClient(ids, {}, stream);
    const struct
    {
        bool Ok;
        const char* Name;
        int Members;
    } cases[] = {{false, "Ignored", 0}, {true, "Trio Family", 3}};
    for (const auto& c : cases) {
        Clients().AskGroupName = [&c](QString& aName) {
            aName = QString::fromLatin1(c.Name);
            return c.Ok;
        };
        ASSERT_TRUE(Clients().ImportClientStream(stream));
        EXPECT_EQ(dmMaster().ClientID(), FirstClient);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientGroupList l join GroupInfo g on g.Group_Id=l.Group_Id "
                                       "where g.Group_Name='%1'").arg(QString::fromLatin1(c.Name))),
                  c.Members);
    }
    // Matched by their row identities: the same three clients, not copies.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where LastName='Trio'")), 3);
}

TEST_F(MasterClientsTest, AClientOnTheClipboardIsImportedByShiftClickOnTheHeader)
{
    const int pasted = AddClient(QStringLiteral("Pat"), QStringLiteral("Pasted"));
    QByteArray stream;
    TClientExport().ExportClient(pasted, {}, stream);
    Answer = QMessageBox::Yes;
    ASSERT_TRUE(dmMaster().Housekeeping().DeleteClient(pasted));
    auto* data = new QMimeData;
    data->setData(ClientClipboard::ClientClipboardFormat(), stream);
    QGuiApplication::clipboard()->setMimeData(data);
    Master().show();
    ShellSpin(200);
    QTest::mouseClick(Master().ClientHeader(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(dmMaster().ClientName(), "Pat Pasted");
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ClientInfo where LastName='Pasted'")), 1);
    // Without client data on the clipboard a Shift+click does nothing.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(Clients().LoadClientByID(FirstClient));
    QTest::mouseClick(Master().ClientHeader(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(dmMaster().ClientID(), FirstClient);
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? std::string() : Errors.front().toStdString());
}

TEST_F(MasterClientsTest, TheAutomaticBackupWaitsTheWholeIntervalByTheClock)
{
    const QString folder = ShellTestFolder() + QStringLiteral("/backups/interval/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TBackupRestoreSetup& setup = Config().Get<TBackupRestoreSetup>(QStringLiteral("BackupRestore"));
    setup.SetAutoUpdateBackupDir(folder);
    setup.AutoBackup = true;
    setup.BackUpFrequency = 7;
    TINIFileConfig& ini = INIFileConfig();
    const TDateTime now = DateTime::EncodeDateTime(2026, 12, 17, 9, 30, 0, 0);
    Clock::TFixedClock fixed(now);
    const struct
    {
        TDateTime LastBackup;
        bool BacksUp;
    } cases[] = {{DateTime::EncodeDateTime(2026, 12, 10, 9, 30, 0, 0), false},
                 {DateTime::EncodeDateTime(2026, 12, 10, 9, 29, 0, 0), true}};
    for (const auto& c : cases) {
        ini.LastBackup = c.LastBackup;
        EXPECT_FALSE(Clients().AutoBackup(true));
        EXPECT_EQ(ini.LastBackup == now, c.BacksUp) << c.BacksUp;
    }
    setup.AutoBackup = false;
}
