#include "UpgradeFixture.h"

#include <map>
#include <set>

namespace {

using UpgradeTest = UpgradeFixture;

// Test steps: each logs into a shared journal what the runner asked of it.
struct TFakeLog
{
    std::vector<QString> Events;
};
TFakeLog GLog;

class TFakeStep : public TBaseZARQDBUpgrade
{
public:
    TFakeStep(TDBAccess& aDB, bool aEncrypted, bool aRequired, QString aSql)
        : TBaseZARQDBUpgrade(aDB, aEncrypted), FRequired(aRequired), FSql(std::move(aSql))
    {
    }
    bool RequiresUpdate() override
    {
        GLog.Events.push_back(QStringLiteral("ask %1").arg(UpdateNumber()));
        return FRequired;
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        GLog.Events.push_back(QStringLiteral("run %1").arg(UpdateNumber()));
        ExecSQL(FSql, false);
    }

private:
    bool FRequired;
    QString FSql;
};

TBaseZARQDBUpgradeClass Fake(int aNumber, const char* aName, bool aRequired, const char* aSql)
{
    TBaseZARQDBUpgradeClass c{aNumber, aName, "fake step", false, {}};
    const QString sql = QString::fromLatin1(aSql);
    c.Create = [aRequired, sql](TDBAccess& aDB, bool aEnc) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<TFakeStep>(aDB, aEnc, aRequired, sql);
    };
    return c;
}

TBaseZARQDBUpgradeClasses ListOf(const std::vector<TBaseZARQDBUpgradeClass>& aClasses)
{
    TBaseZARQDBUpgradeClasses list;
    std::vector<const TBaseZARQDBUpgradeClass*> ptrs;
    for (const auto& c : aClasses)
        ptrs.push_back(&c);
    list.AddUpdates(ptrs);
    return list;
}

} // namespace

TEST(UpgradeStepList, SortsByNumberWhateverTheOrderGiven)
{
    TBaseZARQDBUpgradeClass a{1005, "A", "", false, {}}, b{1001, "B", "", false, {}}, c{1003, "C", "", false, {}};
    TBaseZARQDBUpgradeClasses list;
    list.AddUpdates({&a, &b});
    list.AddUpdates({&c});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0).UpdateNumber, 1001);
    EXPECT_EQ(list.Item(1).UpdateNumber, 1003);
    EXPECT_EQ(list.Item(2).UpdateNumber, 1005);
    EXPECT_EQ(list.IndexByUpdateNumber(1003), 1);
    EXPECT_EQ(list.IndexByUpdateNumber(1002), -1);
}

// The registered list and the rows a new database records must agree letter
// for letter, or every start would re-run or skip steps.
TEST_F(UpgradeTest, RegisteredStepsMatchWhatANewDatabaseRecords)
{
    TBaseZARQDBUpgradeClasses list;
    TRegisteredDBUpdates::GetDBUpdates(list);
    ASSERT_EQ(list.Count(), 216);
    EXPECT_EQ(list.Item(0).UpdateNumber, 1001);
    EXPECT_EQ(list.Item(212).UpdateNumber, 1229);
    EXPECT_EQ(list.Item(213).UpdateNumber, 1230);
    EXPECT_EQ(list.Item(214).UpdateNumber, 1231);
    EXPECT_EQ(list.Item(215).UpdateNumber, 1233);
    for (int gap : {1002, 1009, 1013, 1023, 1024, 1026, 1066, 1076, 1108, 1140, 1149, 1163, 1170, 1192, 1196, 1206})
        EXPECT_EQ(list.IndexByUpdateNumber(gap), -1) << gap;
    const auto recorded = Recorded();
    ASSERT_EQ(recorded.size(), 216u);
    for (int i = 0; i < list.Count(); ++i) {
        const auto& c = list.Item(i);
        if (i > 0) {
            EXPECT_LT(list.Item(i - 1).UpdateNumber, c.UpdateNumber);
        }
        auto it = recorded.find(c.UpdateNumber);
        ASSERT_NE(it, recorded.end()) << c.UpdateNumber;
        EXPECT_EQ(it->second, QString::fromLatin1(c.ClassName)) << c.UpdateNumber;
        EXPECT_STRNE(c.Description, "") << c.UpdateNumber;
    }
}

TEST_F(UpgradeTest, UpToDateDatabaseIsLeftAlone)
{
    const auto before = Recorded();
    TUpdateZARQDB runner(DB());
    std::vector<QString> msgs;
    runner.OnUpdateMsg = [&](const QString& m) { msgs.push_back(m); };
    EXPECT_FALSE(runner.Execute(false, {}));
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(Recorded(), before);
}

// Steps whose change the database already holds are recorded without running;
// a step without a body stops the run and stays unrecorded.
TEST_F(UpgradeTest, MissingRowsAreRecordedInOrderAndAStepWithoutBodyStops)
{
    // The registered steps, one of them without its body.
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    std::vector<TBaseZARQDBUpgradeClass> classes;
    for (int i = 0; i < all.Count(); ++i)
        classes.push_back(all.Item(i));
    const int unbuilt = 1046, after = 1047;
    for (auto& c : classes)
        if (c.UpdateNumber == unbuilt)
            c.Create = {};
    const auto full = Recorded();
    Run(QStringLiteral("delete from VERSIONINFO where VERSION_ID in (1003, 1011, 1045, %1, %2)").arg(unbuilt).arg(after));
    TUpdateZARQDB runner(DB(), ListOf(classes));
    std::vector<QString> msgs;
    runner.OnUpdateMsg = [&](const QString& m) { msgs.push_back(m); };
    try {
        runner.Execute(false, {});
        FAIL() << "a step without a body must stop the run";
    } catch (const EDBUpgradeError& e) {
        EXPECT_TRUE(e.Message().contains(QString::number(unbuilt))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("not available")) << e.Message().toStdString();
    }
    auto now = Recorded();
    EXPECT_EQ(now.count(1003), 1u);
    EXPECT_EQ(now[1003], full.at(1003));
    EXPECT_EQ(now.count(1011), 1u);
    EXPECT_EQ(now.count(1045), 1u);
    EXPECT_EQ(now.count(unbuilt), 0u);
    EXPECT_EQ(now.count(after), 0u);
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_EQ(msgs[0], QStringLiteral("Updating Database: Updating database for employer matching fields for the pension calculator."));
    EXPECT_TRUE(TriggerActive("TRIG_PENSIONINFO_BI"));
    EXPECT_TRUE(ProcedureSource().contains("UPDATED_DATETIME"));
}

TEST_F(UpgradeTest, FailingStepStopsWithItsNumberAndKeepsEarlierSteps)
{
    GLog.Events.clear();
    std::vector<TBaseZARQDBUpgradeClass> classes = {
        Fake(9003, "TFakeLater", true, "create table FAKE_LATER (ID integer)"),
        Fake(9001, "TFakeFirst", true, "create table FAKE_FIRST (ID integer)"),
        Fake(9002, "TFakeBroken", true, "insert into NO_SUCH_TABLE (ID) values (1)"),
    };
    TUpdateZARQDB runner(DB(), ListOf(classes));
    try {
        runner.Execute(false, {});
        FAIL() << "the broken step must stop the run";
    } catch (const EDBUpgradeError& e) {
        EXPECT_TRUE(e.Message().contains("9002")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("TFakeBroken"));
        EXPECT_TRUE(e.Message().contains("NO_SUCH_TABLE")) << e.Message().toStdString();
    }
    EXPECT_EQ(GLog.Events, (std::vector<QString>{"ask 9001", "run 9001", "ask 9002", "run 9002"}));
    auto now = Recorded();
    EXPECT_EQ(now[9001], QStringLiteral("TFakeFirst"));
    EXPECT_EQ(now.count(9002), 0u);
    EXPECT_EQ(now.count(9003), 0u);
    EXPECT_TRUE(DB().TableExists("FAKE_FIRST"));
    EXPECT_FALSE(DB().TableExists("FAKE_LATER"));
    EXPECT_TRUE(TriggerActive("TRIG_PAYCHECKINFO_BU"));
    EXPECT_TRUE(ProcedureSource().contains("UPDATED_DATETIME"));

    // The next start picks up at the broken step.
    GLog.Events.clear();
    EXPECT_THROW(runner.Execute(false, {}), EDBUpgradeError);
    EXPECT_EQ(GLog.Events, (std::vector<QString>{"ask 9002", "run 9002"}));
}

namespace {

// A step that loses the connection and then fails: switching the triggers
// back on cannot work either.
class TLostConnectionStep : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;
    bool RequiresUpdate() override { return true; }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        DB().IBConn().Disconnect();
        throw Exception(QStringLiteral("the disk is full"));
    }
};

const char* const ToggledTriggerNames[] = {"TRIG_ASSETALLOCINFO_BI", "TRIG_ASSETALLOCINFO_BU", "TRIG_PAYCHECKINFO_BI",
                                           "TRIG_PAYCHECKINFO_BU",   "TRIG_PENSIONINFO_BI",    "TRIG_PENSIONINFO_BU"};

} // namespace

TEST_F(UpgradeTest, FailedCleanUpIsReportedAfterTheStepsOwnError)
{
    const auto before = Recorded();
    const std::vector<TBaseZARQDBUpgradeClass> classes = {
        {9001, "TFakeLost", "fake step", false, UpgradeFactory<TLostConnectionStep>()}};
    TUpdateZARQDB runner(DB(), ListOf(classes));
    try {
        runner.Execute(false, {});
        FAIL() << "the step must fail";
    } catch (const EDBUpgradeError& e) {
        const QStringList lines = e.Message().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << e.Message().toStdString();
        EXPECT_EQ(lines[0], "Update 9001 (TFakeLost) failed: the disk is full");
        EXPECT_TRUE(lines[1].startsWith("Switching the change triggers back on failed too: ")) << lines[1].toStdString();
    }

    // The switch-off stays recorded: the next start switches them on first.
    DB().Connect();
    EXPECT_FALSE(TriggerActive("TRIG_PENSIONINFO_BI"));
    TUpdateZARQDB next(DB(), ListOf({}));
    EXPECT_FALSE(next.Execute(false, {}));
    for (const char* name : ToggledTriggerNames)
        EXPECT_TRUE(TriggerActive(name)) << name;
    EXPECT_TRUE(ProcedureSource().contains("UPDATED_DATETIME"));
    EXPECT_EQ(Recorded(), before);
}

// A run killed after switching off the change triggers: the next start finds
// no step due and still switches them on before anything else.
TEST_F(UpgradeTest, ARunKilledWithTheTriggersOffIsUndoneAtTheNextStart)
{
    const auto before = Recorded();
    const int client = AddClient();
    TUpdateZARQDB(DB(), ListOf({})).SwitchOffForUpdate();  // and nothing after it
    Reconnect();
    for (const char* name : ToggledTriggerNames)
        EXPECT_FALSE(TriggerActive(name)) << name;
    EXPECT_FALSE(ProcedureSource().contains("UPDATED_DATETIME"));

    const TFBConnectParams params = DB().ConnectParams();
    DB().Disconnect();
    TUpdateZARQDB::Install();
    {
        TDBAccess start;
        start.SetConnectParams(params);
        EXPECT_TRUE(start.OpenClientDatabase()) << start.Error().toStdString();
    }
    TDBAccess::SetUpgradeRunner({});
    DB().Connect();
    for (const char* name : ToggledTriggerNames)
        EXPECT_TRUE(TriggerActive(name)) << name;
    EXPECT_EQ(Recorded(), before);
    // A change of the client's data marks the client as changed again.
    Run(QStringLiteral("update CLIENTINFO set UPDATED_DATETIME = null where CLIENT_ID = %1").arg(client));
    Run(QStringLiteral("insert into PENSIONINFO (CLIENT_ID) values (%1)").arg(client));
    EXPECT_FALSE(Value(QStringLiteral("select UPDATED_DATETIME from CLIENTINFO where CLIENT_ID = %1").arg(client)).isNull());
}

TEST_F(UpgradeTest, RevertAndCheckAllSwitches)
{
    struct Case
    {
        QStringList Args;
        bool CheckAll;
        bool Due;
        std::vector<QString> Events;
    };
    const Case cases[] = {
        {{"/RevertDB:1000"}, false, false, {}},
        {{"/RevertDB:abc"}, false, false, {}},
        {{"/RevertDB:9002"}, false, true, {"ask 9002"}},
        {{}, true, true, {"ask 9001", "ask 9002"}},
    };
    std::vector<TBaseZARQDBUpgradeClass> classes = {
        Fake(9001, "TFakeFirst", false, ""),
        Fake(9002, "TFakeSecond", false, ""),
    };
    TUpdateZARQDB runner(DB(), ListOf(classes));
    ASSERT_TRUE(runner.Execute(false, {}));  // records both
    for (const Case& c : cases) {
        QStringList args{"zarq_database_tests"};
        args += c.Args;
        CmdLine::SetCommandLine(args);
        GLog.Events.clear();
        EXPECT_EQ(runner.Execute(c.CheckAll, {}), c.Due) << c.Args.join(' ').toStdString();
        EXPECT_EQ(GLog.Events, c.Events) << c.Args.join(' ').toStdString();
        auto now = Recorded();
        EXPECT_EQ(now[9001], QStringLiteral("TFakeFirst"));
        EXPECT_EQ(now[9002], QStringLiteral("TFakeSecond"));
        EXPECT_EQ(now.count(1001), 1u);
    }
}

// A column step on a database in the state before it: the columns come back
// with the creation script's types and the rows get their starting values.
TEST_F(UpgradeTest, ColumnStepAddsColumnsAndFillsRows)
{
    struct Case
    {
        int Number;
        const char* Drop;
        const char* Check;
        int Expected;
    };
    const Case cases[] = {
        {1041, "alter table PERSONINFO drop DBFASMETHOD, drop DBFASVALUE",
         "select count(*) from PERSONINFO where DBFASMETHOD = 0 and DBFASVALUE is null", 2},
        {1015, "alter table PERSONINFO drop DCRATE, drop DCBALANCE",
         "select count(*) from PERSONINFO where DCRATE = 0 and DCBALANCE = 0", 2},
        {1045, "alter table PERSONINFO drop DBKNOWNVALUE",
         "select count(*) from PERSONINFO where DBKNOWNVALUE is null", 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Run("insert into CLIENTINFO (LASTNAME) values ('A')");
        Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) select max(CLIENT_ID), 0 from CLIENTINFO");
    }
    for (const Case& c : cases) {
        Run(c.Drop);
        Run(QStringLiteral("delete from VERSIONINFO where VERSION_ID = %1").arg(c.Number));
    }
    DB().Disconnect();
    DB().Connect();
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    std::vector<TBaseZARQDBUpgradeClass> chosen;
    for (const Case& c : cases)
        chosen.push_back(all.Item(all.IndexByUpdateNumber(c.Number)));
    TUpdateZARQDB runner(DB(), ListOf(chosen));
    EXPECT_TRUE(runner.Execute(false, {}));
    for (const Case& c : cases) {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QString::fromLatin1(c.Check));
        q.Open();
        EXPECT_GE(q.Field(0).AsInteger(), c.Expected) << c.Number;
        tx->Commit();
        EXPECT_EQ(Recorded().count(c.Number), 1u);
    }
    EXPECT_FALSE(runner.Execute(false, {}));
}

// On the current schema no built step may think it is due, or a recorded step
// reverted with /RevertDB would change a sound database.
TEST_F(UpgradeTest, BuiltStepsAreNotDueOnTheCurrentSchema)
{
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    int built = 0;
    for (int i = 0; i < all.Count(); ++i) {
        const auto& c = all.Item(i);
        if (!c.Create)
            continue;
        ++built;
        auto step = c.Create(DB(), false);
        step->SetUpgradeClass(&c);
        EXPECT_EQ(step->UpdateNumber(), c.UpdateNumber);
        EXPECT_FALSE(step->RequiresUpdate()) << c.UpdateNumber;
    }
    EXPECT_GT(built, 0);
}

// PayPerYear is missing both before step 1151 (a half-done 1016) and after it;
// only the first is due.
TEST_F(UpgradeTest, MEAPayPerYearIsReAddedOnlyBeforeItsLaterDrop)
{
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    const auto& c = all.Item(all.IndexByUpdateNumber(1016));
    auto step = c.Create(DB(), false);
    EXPECT_FALSE(step->RequiresUpdate());
    Run("alter table MEAINFO add IS457AVAILABLE DM_TF");
    DB().Disconnect();
    DB().Connect();
    step = c.Create(DB(), false);
    EXPECT_TRUE(step->RequiresUpdate());
}

// A step whose groups are tested one by one adds only the group that is missing.
TEST_F(UpgradeTest, GroupedStepAddsOnlyTheMissingGroup)
{
    Run("insert into CLIENTINFO (LASTNAME) values ('A')");
    Run("insert into PENSIONINFO (CLIENT_ID) select max(CLIENT_ID) from CLIENTINFO");
    Run("alter table PENSIONINFO drop CLIENT_NEED, drop FIRSTRETIRENEED, drop BOTHRETIRENEED, drop LASTSURVIVORNEED");
    Run("delete from VERSIONINFO where VERSION_ID = 1006");
    DB().Disconnect();
    DB().Connect();
    TBaseZARQDBUpgradeClasses all;
    TRegisteredDBUpdates::GetDBUpdates(all);
    std::vector<TBaseZARQDBUpgradeClass> chosen{all.Item(all.IndexByUpdateNumber(1006))};
    TUpdateZARQDB runner(DB(), ListOf(chosen));
    EXPECT_TRUE(runner.Execute(false, {}));
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, "select count(*) from PENSIONINFO where CLIENT_NEED = 80 and FIRSTRETIRENEED = 80 "
                        "and BOTHRETIRENEED = 80 and LASTSURVIVORNEED = 80");
    q.Open();
    EXPECT_EQ(q.Field(0).AsInteger(), 1);
    tx->Commit();
    EXPECT_EQ(Recorded()[1006], QStringLiteral("TAddPersonDBDropFields"));
}
