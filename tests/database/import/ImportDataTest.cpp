#include "../access/ClientDBFixture.h"

#include "database/backup/FBBackupRestoreData.h"
#include "database/import/ImportZARQDBdm.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace {

// A fresh client database for each test, copied from one built per run.
QString FreshDatabase(const QString& aName)
{
    return CopyPristineClientDB("import/" + aName);
}

// Runs statements on a database of its own connection.
class TDirect
{
public:
    // The source of an import is a file the program opens itself (embedded);
    // the destination is the client database, wherever the run keeps it.
    explicit TDirect(const QString& aPath, bool aEmbedded = false)
        : FConn(aEmbedded ? EmbeddedParams(aPath) : TestDBParams(aPath))
    {
        FConn.Connect();
    }
    // Runs one statement, committed; answers the first column of a RETURNING.
    int64_t Exec(const QString& aSql, const QVariantMap& aParams = {})
    {
        TFBTransaction tx(FConn, false);
        TFBStatement q(tx, aSql);
        for (auto it = aParams.cbegin(); it != aParams.cend(); ++it)
            q.ParamByName(it.key()).SetVariant(it.value());
        q.Execute();
        const int64_t result = q.FieldCount() > 0 ? q.Field(0).AsInt64() : 0;
        q.Close();
        tx.Commit();
        return result;
    }
    // Inserts one row of the named values.
    void Insert(const QString& aTable, const QVariantMap& aValues)
    {
        QStringList fields, params;
        for (auto it = aValues.cbegin(); it != aValues.cend(); ++it) {
            fields << it.key();
            params << ":" + it.key();
        }
        Exec(QString("insert into %1 (%2) values (%3)").arg(aTable, fields.join(','), params.join(',')), aValues);
    }
    TFBValue Value(const QString& aSql, const QVariantMap& aParams = {})
    {
        TFBTransaction tx(FConn, true);
        TFBStatement q(tx, aSql);
        for (auto it = aParams.cbegin(); it != aParams.cend(); ++it)
            q.ParamByName(it.key()).SetVariant(it.value());
        q.Open();
        const TFBValue v = q.Eof() ? TFBValue() : q.Field(0);
        q.Close();
        tx.Commit();
        return v;
    }
    int Count(const QString& aSql, const QVariantMap& aParams = {}) { return Value(aSql, aParams).AsInteger(); }
    QStringList Column(const QString& aSql)
    {
        TFBTransaction tx(FConn, true);
        TFBStatement q(tx, aSql);
        QStringList list;
        for (q.Open(); !q.Eof(); q.Next())
            list << q.Field(0).AsString().trimmed();
        q.Close();
        tx.Commit();
        list.sort();
        return list;
    }
    TFBConnection& Conn() { return FConn; }

private:
    TFBConnection FConn;
};

// The client tables and how many rows the source gives the two imported
// clients in each (client 7001 and 7002; client 7003 stays behind).
const std::pair<const char*, int> OwnedRows[] = {
    {"PERSONINFO", 3},        {"PAYCHECKINFO", 2},       {"ALTPAYCHECKINFO", 1},    {"FEGLIINFO", 1},
    {"FEGLIDEPENDENTINFO", 2}, {"TSPALLOCINFO", 1},       {"TSPCUSTOMALLOCINFO", 1}, {"DBYOSCOSTINFO", 1},
    {"EMPLOYMENTHISTORYINFO", 1}, {"SOCIALSECURITYINFO", 1}, {"COLLEGEINFO", 1},  {"RATEOFRETURNINFO", 1},
    {"ROTHCONVERSIONINFO", 1}, {"LIFEINSNEEDINFO", 1},    {"PENSIONMAXINFO", 1},     {"INCOMECHANGEINFO", 1},
    {"ANNUITYACTINFO", 1},    {"ACTINFO", 1},            {"REPORTLOGINFO", 1},      {"PAPERTRAILINFO", 1},
    {"PENSIONINFO", 1},       {"SAVINGSINFO", 2},        {"CLIENTNOTES", 2},        {"REPORTARCHIVE", 1},
    {"STRETCHIRABENEINFO", 1}, {"PAYCHECKFEDERALINFO", 1},
};

class ImportDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSourcePath = FreshDatabase("source.fdb");
        FDestPath = FreshDatabase("dest.fdb");
        FSource = std::make_unique<TDirect>(FSourcePath, true);
        FDB = std::make_unique<TDBAccess>();
        FDB->SetConnectParams(TestDBParams(FDestPath));
        FDB->Connect();
        ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
        FDestDirect = std::make_unique<TDirect>(FDestPath);
        // The destination already has a client and an adviser, so new keys
        // cannot coincide with the source's by accident.
        FDest().Exec("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (3, 'Dana', 'x')");
        FDest().Exec("insert into CLIENTINFO (LASTNAME, AGENT_ID) values ('Resident', 3)");
    }
    void TearDown() override
    {
        FDestDirect.reset();
        FDB.reset();
        FSource.reset();
    }

    TDirect& Src() { return *FSource; }
    TDirect& FDest() { return *FDestDirect; }
    TDBAccess& DB() { return *FDB; }

    // Two clients with a spouse, paychecks with one employer, a custom plan
    // and rows in many client tables; a third client that is not imported.
    void FillSource()
    {
        TDirect& s = Src();
        s.Exec("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (55, 'Old', 'y')");
        s.Insert("CUSTOMPLANINFO", {{"CUSTOMPLAN_ID", 10000007}, {"CUSTOMPLANNAME", "County Plan"},
                                    {"DATA", "plan text"}, {"AGENT_ID", 55}});
        s.Insert("EMPLOYERINFO", {{"EMPLOYER_ID", 7}, {"EMPLOYER_NAME", "ACME"}, {"PENSIONPLAN_ID", 10000007}});
        for (int c : {7001, 7002, 7003})
            s.Insert("CLIENTINFO", {{"CLIENT_ID", c}, {"LASTNAME", QString("Last%1").arg(c)},
                                    {"FIRSTNAME", QString("First%1").arg(c)}, {"AGENT_ID", 55},
                                    {"GUID", "guid-of-source"}, {"ADDRESS", "1 Main St\nSpringfield"}});
        s.Insert("PERSONINFO", {{"PERSON_ID", 8001}, {"CLIENT_ID", 7001}, {"PERSON_TYPE_ID", 0},
                                {"PENSIONPLAN_ID", 10000007}, {"ANNUALINCOME", 60000.0}});
        s.Insert("PERSONINFO", {{"PERSON_ID", 8002}, {"CLIENT_ID", 7001}, {"PERSON_TYPE_ID", 1},
                                {"PENSIONPLAN_ID", 1234}});
        s.Insert("PERSONINFO", {{"PERSON_ID", 8003}, {"CLIENT_ID", 7002}, {"PERSON_TYPE_ID", 0}});
        s.Insert("PERSONINFO", {{"PERSON_ID", 8004}, {"CLIENT_ID", 7003}, {"PERSON_TYPE_ID", 0}});
        s.Insert("PAYCHECKINFO", {{"PAYCHECK_ID", 9001}, {"PERSON_ID", 8001}, {"EMPLOYER_ID", 7}});
        s.Insert("PAYCHECKINFO", {{"PAYCHECK_ID", 9002}, {"PERSON_ID", 8003}, {"EMPLOYER_ID", 7}});
        s.Insert("PAYCHECKINFO", {{"PAYCHECK_ID", 9003}, {"PERSON_ID", 8004}, {"EMPLOYER_ID", 7}});
        s.Insert("ALTPAYCHECKINFO", {{"ALTPAYCHECK_ID", 9101}, {"PAYCHECK_ID", 9001}, {"SCENARIO_ID", 2}});
        s.Insert("FEGLIINFO", {{"FEGLI_ID", 9201}, {"PERSON_ID", 8001}});
        s.Insert("FEGLIDEPENDENTINFO", {{"FEGLIDEPENDENT_ID", 9301}, {"FEGLI_ID", 9201}, {"NAME", "Kim"}});
        s.Insert("FEGLIDEPENDENTINFO", {{"FEGLIDEPENDENT_ID", 9302}, {"FEGLI_ID", 9201}, {"NAME", "Lee"}});
        s.Insert("TSPALLOCINFO", {{"TSPALLOC_ID", 9401}, {"PERSON_ID", 8001}, {"TSPTYPE_ID", 1}});
        s.Insert("TSPCUSTOMALLOCINFO", {{"TSPCUSTOMALLOC_ID", 9402}, {"PERSON_ID", 8002}});
        s.Insert("DBYOSCOSTINFO", {{"DBYOSCOST_ID", 9403}, {"PERSON_ID", 8001}});
        s.Insert("EMPLOYMENTHISTORYINFO",
                 {{"EMPLOYMENTHISTORY_ID", 9404}, {"PERSON_ID", 8003}, {"PENSIONPLAN_ID", 10000007}});
        const char* clientTables[][2] = {
            {"SOCIALSECURITYINFO", "SOCIALSECURITY_ID"}, {"COLLEGEINFO", "COLLEGE_ID"},
            {"RATEOFRETURNINFO", "ROR_ID"},              {"ROTHCONVERSIONINFO", "ROTHCONVERSION_ID"},
            {"LIFEINSNEEDINFO", "LIFEINSNEED_ID"},       {"PENSIONMAXINFO", "PENSIONMAX_ID"},
            {"INCOMECHANGEINFO", "INCOMECHANGE_ID"},     {"ANNUITYACTINFO", "ANNUITYACT_ID"},
            {"REPORTLOGINFO", "REPORTLOG_ID"},           {"PAPERTRAILINFO", "PAPERTRAIL_ID"},
            {"PENSIONINFO", "PENSION_ID"},               {"STRETCHIRABENEINFO", "STRETCHIRABENE_ID"},
            {"PAYCHECKFEDERALINFO", "PAYCHECKFEDERAL_ID"},
        };
        int key = 9500;
        for (const auto& t : clientTables) {
            QVariantMap row{{t[1], ++key}, {"CLIENT_ID", 7002}};
            if (QLatin1String(t[0]) == QLatin1String("ANNUITYACTINFO"))
                row.insert("ACTTYPE_ID", 2);
            s.Insert(t[0], row);
        }
        s.Insert("ACTINFO", {{"ACT_ID", 9601}, {"CLIENT_ID", 7001}, {"ACTTYPE_ID", 3}});
        s.Insert("SAVINGSINFO", {{"SAVINGS_ID", 9602}, {"CLIENT_ID", 7001}});
        s.Insert("SAVINGSINFO", {{"SAVINGS_ID", 9603}, {"CLIENT_ID", 7002}});
        s.Insert("SAVINGSINFO", {{"SAVINGS_ID", 9604}, {"CLIENT_ID", 7003}});
        s.Insert("CLIENTNOTES", {{"CLIENTNOTE_ID", 9701}, {"CLIENT_ID", 7001}, {"NOTE", "first"}});
        s.Insert("CLIENTNOTES", {{"CLIENTNOTE_ID", 9702}, {"CLIENT_ID", 7001}, {"NOTE", "second"}});
        s.Insert("REPORTARCHIVE", {{"REPORTARCHIVE_ID", 9801}, {"CLIENT_ID", 7001},
                                   {"PRINT_ARCHIVE", QByteArray("\x00\x01\x02zip", 6)}});
        s.Insert("GROUPINFO", {{"GROUP_ID", 61}, {"GROUP_NAME", "Teachers"}});
        s.Insert("GROUPINFO", {{"GROUP_ID", 62}, {"GROUP_NAME", "Nurses"}});
        s.Insert("CLIENTGROUPLIST", {{"GROUP_ID", 61}, {"CLIENT_ID", 7001}});
        s.Insert("CLIENTGROUPLIST", {{"GROUP_ID", 61}, {"CLIENT_ID", 7003}});
    }

    std::unique_ptr<TdmImportZARQDB> Importer()
    {
        auto dm = std::make_unique<TdmImportZARQDB>(DB());
        dm->DatabaseFileName = FSourcePath;
        dm->AgentID = 3;
        dm->ImportListType = iltSelected;
        dm->SetClientIDList({7001, 7002});
        return dm;
    }

    // The new key of a source row.
    int64_t NewID(const TdmImportZARQDB& aDM, const char* aTable, int64_t aOld)
    {
        const TIDChangeList* list = aDM.IDChanges(aTable);
        return list ? list->GetNewIDByOldID(aOld) : -1;
    }

    QString FSourcePath;
    QString FDestPath;
    std::unique_ptr<TDirect> FSource;
    std::unique_ptr<TDBAccess> FDB;
    std::unique_ptr<TDirect> FDestDirect;
};

} // namespace

TEST_F(ImportDataTest, ListsTheSourceClients)
{
    FillSource();
    auto dm = Importer();
    QStringList steps;
    dm->OnClientListProgressEvent = [&](const QString& aText) { steps << aText; };
    TImportClientList list;
    ASSERT_TRUE(dm->GetClientList(list)) << dm->ConnectError().toStdString();
    ASSERT_EQ(list.Count(), 3);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_TRUE(list[i].Selected);
        names << QString("%1 %2 %3").arg(list[i].ClientID).arg(list[i].FirstName, list[i].LastName);
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"7001 First7001 Last7001", "7002 First7002 Last7002", "7003 First7003 Last7003"}));
    EXPECT_EQ(steps, QStringList({"Connecting to database", "Loading Client List"}));
}

TEST_F(ImportDataTest, RefusesAMissingSourceAndTheConnectedDatabase)
{
    for (const QString& path : {QDir(TestRunFolder()).filePath("import/none.fdb"), FDestPath}) {
        SCOPED_TRACE(path.toStdString());
        auto dm = Importer();
        dm->DatabaseFileName = path;
        bool hidden = false;
        TImportClientList list;
        EXPECT_FALSE(dm->GetClientList(list, [&] { hidden = true; }));
        EXPECT_TRUE(hidden);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(dm->ConnectError().startsWith("Exception occurred attempting to connect to database:"));
        EXPECT_THROW(dm->ImportData(), EImportError);
    }
    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 1);
}

TEST_F(ImportDataTest, CopiesTwoClientsWithEverythingTheyOwnUnderNewKeys)
{
    FillSource();
    std::map<std::string, int> before;
    for (const auto& [table, rows] : OwnedRows)
        before[table] = FDest().Count(QString("select count(*) from %1").arg(table));

    auto dm = Importer();
    dm->CreateGroup = true;
    dm->GroupName = "From Springfield";
    std::vector<std::pair<int, int>> progress;
    dm->OnImportDataProgress = [&](int aIdx, int aCount, bool&) { progress.push_back({aIdx, aCount}); };
    dm->ImportData();

    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    const int64_t a = NewID(*dm, "CLIENTINFO", 7001);
    const int64_t b = NewID(*dm, "CLIENTINFO", 7002);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(NewID(*dm, "CLIENTINFO", 7003), -1);
    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 3);
    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO where CLIENT_ID in (7001, 7002, 7003)"), 0);
    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO where AGENT_ID = 3 and LASTNAME = 'Last7001' "
                            "and ADDRESS = '1 Main St\nSpringfield' and GUID is null"),
              1);

    // Every client table got exactly the rows of the two clients.
    for (const auto& [table, rows] : OwnedRows)
        EXPECT_EQ(FDest().Count(QString("select count(*) from %1").arg(table)) - before[table], rows) << table;

    // Each row hangs on the copy of its master, never on an old key.
    struct TChain
    {
        const char* Sql;
        int Rows;
    };
    const TChain chains[] = {
        {"select count(*) from PERSONINFO p join CLIENTINFO c on c.CLIENT_ID = p.CLIENT_ID "
         "where c.LASTNAME = 'Last7001'", 2},
        {"select count(*) from PAYCHECKINFO k join PERSONINFO p on p.PERSON_ID = k.PERSON_ID "
         "join CLIENTINFO c on c.CLIENT_ID = p.CLIENT_ID where c.LASTNAME in ('Last7001', 'Last7002')", 2},
        {"select count(*) from ALTPAYCHECKINFO x join PAYCHECKINFO k on k.PAYCHECK_ID = x.PAYCHECK_ID "
         "join PERSONINFO p on p.PERSON_ID = k.PERSON_ID join CLIENTINFO c on c.CLIENT_ID = p.CLIENT_ID "
         "where c.LASTNAME = 'Last7001' and x.SCENARIO_ID = 2", 1},
        {"select count(*) from FEGLIDEPENDENTINFO d join FEGLIINFO f on f.FEGLI_ID = d.FEGLI_ID "
         "join PERSONINFO p on p.PERSON_ID = f.PERSON_ID join CLIENTINFO c on c.CLIENT_ID = p.CLIENT_ID "
         "where c.LASTNAME = 'Last7001'", 2},
        {"select count(*) from SOCIALSECURITYINFO s join CLIENTINFO c on c.CLIENT_ID = s.CLIENT_ID "
         "where c.LASTNAME = 'Last7002'", 1},
        {"select count(*) from PERSONINFO where PERSON_ID between 8001 and 8004", 0},
        {"select count(*) from PAYCHECKINFO where PAYCHECK_ID between 9001 and 9003", 0},
    };
    for (const TChain& c : chains)
        EXPECT_EQ(FDest().Count(c.Sql), c.Rows) << c.Sql;
    EXPECT_EQ(FDest().Value("select PRINT_ARCHIVE from REPORTARCHIVE").AsBytes(), QByteArray("\x00\x01\x02zip", 6));

    // One employer copy for both paychecks; the third client's stays behind.
    const int64_t er = NewID(*dm, "EMPLOYERINFO", 7);
    ASSERT_GT(er, 0);
    EXPECT_EQ(FDest().Count("select count(*) from EMPLOYERINFO"), 1);
    EXPECT_EQ(FDest().Count("select count(*) from PAYCHECKINFO where EMPLOYER_ID = :E", {{"E", qlonglong(er)}}), 2);

    // The custom plan is copied once, for this adviser, and every reference
    // follows it; a plan of the library keeps its id.
    const int64_t plan = NewID(*dm, "CUSTOMPLANINFO", 10000007);
    ASSERT_GT(plan, 10000000);
    EXPECT_NE(plan, 10000007);
    EXPECT_EQ(FDest().Count("select count(*) from CUSTOMPLANINFO where CUSTOMPLAN_ID = :P and AGENT_ID = 3 "
                            "and CUSTOMPLANNAME = 'County Plan'",
                            {{"P", qlonglong(plan)}}),
              1);
    EXPECT_EQ(FDest().Value("select PENSIONPLAN_ID from PERSONINFO where PERSON_ID = :P",
                            {{"P", qlonglong(NewID(*dm, "PERSONINFO", 8001))}}).AsInt64(), plan);
    EXPECT_EQ(FDest().Value("select PENSIONPLAN_ID from PERSONINFO where PERSON_ID = :P",
                            {{"P", qlonglong(NewID(*dm, "PERSONINFO", 8002))}}).AsInt64(), 1234);
    EXPECT_EQ(FDest().Value("select PENSIONPLAN_ID from EMPLOYERINFO").AsInt64(), plan);
    EXPECT_EQ(FDest().Value("select PENSIONPLAN_ID from EMPLOYMENTHISTORYINFO").AsInt64(), plan);

    // Every group of the source, memberships of imported clients only, and the new group.
    EXPECT_EQ(FDest().Column("select GROUP_NAME from GROUPINFO"),
              QStringList({"From Springfield", "Nurses", "Teachers"}));
    EXPECT_EQ(FDest().Column("select g.GROUP_NAME || ':' || c.LASTNAME from CLIENTGROUPLIST l "
                             "join GROUPINFO g on g.GROUP_ID = l.GROUP_ID join CLIENTINFO c on c.CLIENT_ID = l.CLIENT_ID"),
              QStringList({"From Springfield:Last7001", "From Springfield:Last7002", "Teachers:Last7001"}));

    // The source is only read.
    EXPECT_EQ(Src().Count("select count(*) from CLIENTINFO"), 3);
}

TEST_F(ImportDataTest, DeletesFromTheSourceOnlyWhatWasImportedAfterTheCommit)
{
    FillSource();
    auto dm = Importer();
    dm->DeleteImportClients = true;
    dm->ImportData();

    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 3);
    EXPECT_EQ(Src().Column("select CLIENT_ID from CLIENTINFO"), QStringList{"7003"});
    EXPECT_EQ(Src().Column("select PERSON_ID from PERSONINFO"), QStringList{"8004"});
    EXPECT_EQ(Src().Column("select PAYCHECK_ID from PAYCHECKINFO"), QStringList{"9003"});
    EXPECT_EQ(Src().Count("select count(*) from FEGLIDEPENDENTINFO"), 0);
    EXPECT_EQ(Src().Count("select count(*) from ACTINFO"), 0);
    EXPECT_EQ(Src().Count("select count(*) from EMPLOYERINFO"), 1);
    EXPECT_EQ(Src().Count("select count(*) from GROUPINFO"), 2);
}

TEST_F(ImportDataTest, AFailureLeavesBothDatabasesAsTheyWere)
{
    FillSource();
    // The destination refuses the alternative paychecks, late in the import.
    FDest().Exec("alter table ALTPAYCHECKINFO add MUST_HAVE integer not null");
    DB().Disconnect();
    DB().Connect();

    auto dm = Importer();
    dm->DeleteImportClients = true;
    dm->CreateGroup = true;
    dm->GroupName = "Never";
    try {
        dm->ImportData();
        ADD_FAILURE() << "the import succeeded";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("MUST_HAVE")) << e.Message().toStdString();
    }

    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 1);
    for (const char* table : {"PERSONINFO", "PAYCHECKINFO", "EMPLOYERINFO", "CUSTOMPLANINFO", "GROUPINFO"})
        EXPECT_EQ(FDest().Count(QString("select count(*) from %1").arg(table)), 0) << table;
    EXPECT_EQ(Src().Count("select count(*) from CLIENTINFO"), 3);
    EXPECT_EQ(Src().Count("select count(*) from ALTPAYCHECKINFO"), 1);
}

TEST_F(ImportDataTest, CancelFromTheProgressCommitsNothing)
{
    FillSource();
    auto dm = Importer();
    dm->DeleteImportClients = true;
    dm->OnImportDataProgress = [](int aIdx, int, bool& aCancel) { aCancel = aIdx == 1; };
    EXPECT_THROW(dm->ImportData(), EImportCancelled);
    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 1);
    EXPECT_EQ(FDest().Count("select count(*) from PERSONINFO"), 0);
    EXPECT_EQ(Src().Count("select count(*) from CLIENTINFO"), 3);
}

TEST_F(ImportDataTest, OlderSourceWithoutSomeColumnsAndKeys)
{
    FillSource();
    // An older layout: columns added later are missing, ACTINFO has no
    // foreign key yet, and a column since dropped is still there.
    for (const char* sql : {"alter table PERSONINFO drop PAYCHECKVALUE", "alter table CLIENTINFO drop MARITAL_STATUS",
                            "alter table CLIENTINFO drop CREATED_DATETIME", "alter table CLIENTINFO drop SPOUSE_LASTNAME",
                            "alter table ACTINFO drop constraint ACTINFO_FK1",
                            "alter table CLIENTINFO add OLD_ONLY varchar(10)"})
        Src().Exec(sql);
    Src().Exec("update CLIENTINFO set OLD_ONLY = 'x'");
    const TDateTime now = DateTime::EncodeDateTime(2026, 12, 15, 9, 30, 0);
    Clock::TFixedClock clock(now);

    auto dm = Importer();
    dm->SetClientIDList({7001});
    dm->DeleteImportClients = true;
    dm->ImportData();

    const int64_t a = NewID(*dm, "CLIENTINFO", 7001);
    const QVariantMap id{{"C", qlonglong(a)}};
    EXPECT_EQ(FDest().Value("select MARITAL_STATUS from CLIENTINFO where CLIENT_ID = :C", id).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(FDest().Value("select CREATED_DATETIME from CLIENTINFO where CLIENT_ID = :C", id).AsDateTime(),
                     now);
    EXPECT_EQ(FDest().Value("select SPOUSE_LASTNAME from CLIENTINFO where CLIENT_ID = :C", id).AsString(), "Last7001");
    EXPECT_EQ(FDest().Value("select PAYCHECKVALUE from PERSONINFO where PERSON_ID = :P",
                            {{"P", qlonglong(NewID(*dm, "PERSONINFO", 8001))}}).AsCurrency(),
              Currency(5000));
    // Owned by the destination's key, so copied, and deleted from the source
    // even though the source would not cascade it.
    EXPECT_EQ(FDest().Count("select count(*) from ACTINFO where CLIENT_ID = :C and ACTTYPE_ID = 3", id), 1);
    EXPECT_EQ(Src().Count("select count(*) from ACTINFO"), 0);
    EXPECT_EQ(Src().Column("select CLIENT_ID from CLIENTINFO"), QStringList({"7002", "7003"}));
}

TEST_F(ImportDataTest, EmployerMatchingAndSuffixes)
{
    struct TCase
    {
        const char* Name;
        TImportERMatchingOption Option;
        QStringList Existing;  // employers of the destination before
        QStringList Expected;  // employer names afterwards
        bool UsesExisting;
    };
    const TCase cases[] = {
        {"same name in other letter case", iemoUseExisting, {"acme"}, {"acme"}, true},
        {"no such name", iemoUseExisting, {"Other"}, {"ACME", "Other"}, false},
        {"suffix", iemoAddSuffix, {}, {"ACME_Imported", "ACME_Imported1"}, false},
        {"suffix taken", iemoAddSuffix, {"ACME_Imported"}, {"ACME_Imported", "ACME_Imported1", "ACME_Imported12"},
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        FillSource();
        // A second employer of the same name, on the second client's paycheck.
        Src().Insert("EMPLOYERINFO", {{"EMPLOYER_ID", 8}, {"EMPLOYER_NAME", "ACME"}});
        Src().Exec("update PAYCHECKINFO set EMPLOYER_ID = 8 where PAYCHECK_ID = 9002");
        int existing = 0;
        for (const QString& n : c.Existing)
            FDest().Insert("EMPLOYERINFO", {{"EMPLOYER_ID", 300 + ++existing}, {"EMPLOYER_NAME", n}});

        auto dm = Importer();
        dm->ERMatchingOption = c.Option;
        dm->ERSuffix = "_Imported";
        dm->ImportData();
        EXPECT_EQ(FDest().Column("select EMPLOYER_NAME from EMPLOYERINFO"), c.Expected);
        if (c.UsesExisting) {
            EXPECT_EQ(NewID(*dm, "EMPLOYERINFO", 7), 301);
            EXPECT_EQ(FDest().Count("select count(*) from PAYCHECKINFO where EMPLOYER_ID = 301"), 2);
        }
        // "Use existing" also reuses a copy made earlier in the same import.
        if (c.Option == iemoUseExisting && !c.UsesExisting) {
            EXPECT_EQ(NewID(*dm, "EMPLOYERINFO", 7), NewID(*dm, "EMPLOYERINFO", 8));
        }
    }
}

TEST_F(ImportDataTest, ListReferencesFollowTheNameNotTheKey)
{
    FillSource();
    // The same status under other keys in each database, and one the
    // destination lacks.
    Src().Exec("delete from STATUSTYPES");
    Src().Insert("STATUSTYPES", {{"STATUSTYPE_ID", 40}, {"STATUSTYPE_NAME", "Inactive"}});
    Src().Insert("STATUSTYPES", {{"STATUSTYPE_ID", 41}, {"STATUSTYPE_NAME", "Moved Away"}});
    Src().Exec("update CLIENTINFO set STATUSTYPE_ID = 40 where CLIENT_ID = 7001");
    Src().Exec("update CLIENTINFO set STATUSTYPE_ID = 41 where CLIENT_ID = 7002");
    const int64_t inactive = FDest().Value("select STATUSTYPE_ID from STATUSTYPES where STATUSTYPE_NAME = 'Inactive'")
                                 .AsInt64();

    auto dm = Importer();
    dm->ImportData();
    EXPECT_EQ(FDest().Value("select STATUSTYPE_ID from CLIENTINFO where LASTNAME = 'Last7001'").AsInt64(), inactive);
    EXPECT_TRUE(FDest().Value("select STATUSTYPE_ID from CLIENTINFO where LASTNAME = 'Last7002'").IsNull());
    ASSERT_EQ(dm->Messages().size(), 1);
    EXPECT_TRUE(dm->Messages().front().contains("STATUSTYPES 41")) << dm->Messages().front().toStdString();
}

TEST_F(ImportDataTest, BackupSourceIsRestoredToATemporaryFile)
{
    FillSource();
    TImportClientList list;
    {
        // By default the backup engine restores the archive.
        TFBBackupData backup;
        QString error;
        backup.BackupData(FSourcePath, QDir(TestRunFolder()).filePath("import/SourceBackup.zip"), error, {});
        ASSERT_EQ(error, QString());
        auto dm = Importer();
        dm->DatabaseFileType = dbftBackup;
        dm->BackupFileName = backup.DestFileName();
        ASSERT_TRUE(dm->GetClientList(list)) << dm->ConnectError().toStdString();
        EXPECT_EQ(list.Count(), 3);
    }
    {
        auto dm = Importer();
        dm->DatabaseFileType = dbftBackup;
        dm->BackupFileName = "/archives/ZARQ Backup1.zip";
        EXPECT_FALSE(dm->GetClientList(list));
    }

    QString restoredTo;
    TdmImportZARQDB::SetRestoreBackup([&](const QString& aBackup, const QString& aPassword, const QString& aFile,
                                          const TImportRestoreCancelled&) {
        EXPECT_EQ(aBackup, "/archives/ZARQ Backup1.zip");
        EXPECT_EQ(aPassword, "secret");
        EXPECT_FALSE(QFileInfo::exists(aFile));
        restoredTo = aFile;
        QFile::copy(FSourcePath, aFile);
    });
    {
        auto dm = Importer();
        dm->DatabaseFileType = dbftBackup;
        dm->BackupFileName = "/archives/ZARQ Backup1.zip";
        dm->BackupPassword = "secret";
        ASSERT_TRUE(dm->GetClientList(list)) << dm->ConnectError().toStdString();
        EXPECT_EQ(list.Count(), 3);
        EXPECT_TRUE(restoredTo.endsWith(".FDB"));
        dm->ImportData();
        EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 3);
        EXPECT_TRUE(QFileInfo::exists(restoredTo));
    }
    TdmImportZARQDB::SetRestoreBackup(TdmImportZARQDB::RestoreWithBackupEngine);
    // The restored copy goes with the data module.
    EXPECT_FALSE(QFileInfo::exists(restoredTo));
}

TEST_F(ImportDataTest, ReferencesToRowsTheSourceLacksAreCleared)
{
    FillSource();
    // Old data: an employer and a custom plan that were deleted long ago.
    Src().Exec("alter table PAYCHECKINFO drop constraint PAYCHECKINFO_FK2");
    Src().Exec("update PAYCHECKINFO set EMPLOYER_ID = 99 where PAYCHECK_ID = 9001");
    Src().Exec("update PERSONINFO set PENSIONPLAN_ID = 10000099 where PERSON_ID = 8003");
    // A custom plan of the destination under the same id must not be picked up.
    FDest().Insert("CUSTOMPLANINFO", {{"CUSTOMPLAN_ID", 10000099}, {"CUSTOMPLANNAME", "Theirs"}, {"AGENT_ID", 3}});

    auto dm = Importer();
    dm->ImportData();
    EXPECT_TRUE(FDest().Value("select EMPLOYER_ID from PAYCHECKINFO where PAYCHECK_ID = :P",
                              {{"P", qlonglong(NewID(*dm, "PAYCHECKINFO", 9001))}}).IsNull());
    EXPECT_EQ(FDest().Value("select PENSIONPLAN_ID from PERSONINFO where PERSON_ID = :P",
                            {{"P", qlonglong(NewID(*dm, "PERSONINFO", 8003))}}).AsInt64(), 0);
    EXPECT_EQ(dm->Messages().size(), 2);
}

TEST_F(ImportDataTest, AFailedSourceDeleteKeepsTheImportAndTheSource)
{
    FillSource();
    // A table of the source alone that holds on to a client without cascading.
    Src().Exec("create table OLDLINKS (CLIENT_ID integer references CLIENTINFO (CLIENT_ID))");
    Src().Exec("insert into OLDLINKS (CLIENT_ID) values (7002)");

    auto dm = Importer();
    dm->DeleteImportClients = true;
    EXPECT_THROW(dm->ImportData(), EImportSourceDeleteError);
    EXPECT_EQ(FDest().Count("select count(*) from CLIENTINFO"), 3);
    EXPECT_EQ(Src().Count("select count(*) from CLIENTINFO"), 3);
    EXPECT_EQ(Src().Count("select count(*) from PERSONINFO"), 4);
}
