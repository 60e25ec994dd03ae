#include "ClientDBFixture.h"

#include "foundation/types/DateTime.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QBuffer>

TEST(BuilderTest, InsertAndUpdateTexts)
{
    EXPECT_EQ(TDBAccess::BuildInsert("T", "A,B"), "insert into T (A,B) values (:A,:B)");
    EXPECT_EQ(TDBAccess::BuildUpdate("T", "A, B", "ID=:ID"), "update T set A=:A,B=:B where ID=:ID");
    // Names that would change the statement are refused.
    const struct
    {
        const char* Table;
        const char* Fields;
    } bad[] = {{"T; drop table CLIENTINFO", "A"}, {"T", "A) values (1) --"}, {"T", "A,"}, {"", "A"}, {"T", "A=1"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(std::string(b.Table) + " / " + b.Fields);
        EXPECT_THROW(TDBAccess::BuildInsert(b.Table, b.Fields), EDatabaseError);
        EXPECT_THROW(TDBAccess::BuildUpdate(b.Table, b.Fields, "ID=:ID"), EDatabaseError);
    }
}

TEST(GeneratorMapTest, LookupsIgnoreCaseAndUnknownTablesHaveNone)
{
    EXPECT_EQ(TDBAccess::TableGenerator("clientinfo"), "GEN_CLIENT_ID");
    EXPECT_EQ(TDBAccess::TableGenerator("RetireTaxTableInfo"), "GEN_RetireTaxTable_ID");
    EXPECT_EQ(TDBAccess::TableGenerator("VERSIONINFO"), "");
    EXPECT_EQ(TDBAccess::TableGenerator("NOSUCHTABLE"), "");
    EXPECT_EQ(TDBAccess::GeneratorLinks().split(',').size(), 57);
}

using CatalogueTest = ClientDBTest;

TEST_F(CatalogueTest, EveryGeneratorLinkNamesATableKeyAndGeneratorOfTheSchema)
{
    for (const QString& entry : TDBAccess::GeneratorLinks().split(',')) {
        SCOPED_TRACE(entry.toStdString());
        const QString table = entry.section('.', 0, 0);
        const QString key = entry.section('.', 1).section('=', 0, 0);
        const QString generator = entry.section('=', 1);
        EXPECT_TRUE(DB().TableExists(table));
        EXPECT_EQ(DB().TablePK(table), key.toUpper());
        EXPECT_TRUE(DB().GeneratorExists(generator));
    }
}

TEST_F(CatalogueTest, QueriesAnswerFromTheDatabaseCatalogue)
{
    EXPECT_TRUE(DB().TableExists("clientinfo"));
    EXPECT_FALSE(DB().TableExists("NOSUCHTABLE"));
    EXPECT_TRUE(DB().FieldExists("ClientInfo", "ssn"));
    EXPECT_FALSE(DB().FieldExists("CLIENTINFO", "NOSUCHCOLUMN"));
    EXPECT_FALSE(DB().FieldExists("CLIENTINFO", "RDB$DB_KEY"));

    QString text;
    EXPECT_TRUE(DB().GetFieldSource("clientinfo", "ssn", text));
    EXPECT_EQ(text, "DM_VARCHAR200");
    EXPECT_FALSE(DB().GetFieldSource("clientinfo", "nosuch", text));
    EXPECT_TRUE(DB().FieldDomain("RDB$DATABASE", "RDB$DESCRIPTION", text));  // any column, system ones too
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(DB().DomainExists("dm_tf", text));
    EXPECT_TRUE(text.contains("'T'")) << text.toStdString();
    EXPECT_TRUE(DB().DomainExists("DM_NAME", text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(DB().DomainExists("DM_NOSUCH", text));

    EXPECT_TRUE(DB().GetConstraintExists("CLIENTINFO", "CLIENTINFO_PK", text));
    EXPECT_EQ(text, "PRIMARY KEY");
    EXPECT_TRUE(DB().FKExists("ACTINFO", "ACTINFO_FK1"));
    EXPECT_FALSE(DB().FKExists("ACTINFO", "CLIENTINFO_PK"));

    EXPECT_TRUE(DB().TriggerExists("trig_clientinfo_ad"));
    QString table, source;
    EXPECT_TRUE(DB().TriggerExists("TRIG_CLIENTINFO_AD", table, source));
    EXPECT_EQ(table, "CLIENTINFO");
    EXPECT_TRUE(source.contains("CALCULATORUSELOG"));
    EXPECT_FALSE(DB().TriggerExists("TRIG_NOSUCH"));

    EXPECT_EQ(DB().TablePK("clientinfo"), "CLIENT_ID");
    EXPECT_EQ(DB().TablePK("NOSUCHTABLE"), "");
    QStringList names{"stale"};
    DB().GetPrimaryKeys("CLIENTINFO", names);
    EXPECT_EQ(names, QStringList{"CLIENTINFO_PK"});

    QStringList fields{"stale"};
    ASSERT_TRUE(DB().TableFields("groupinfo", fields));
    EXPECT_EQ(fields, (QStringList{"GROUP_ID", "GROUP_NAME", "GROUP_DATE", "NOTES"}));
    EXPECT_EQ(DB().GetTableFields("GROUPINFO", "group_id, Notes"), "GROUP_NAME,GROUP_DATE");
    EXPECT_FALSE(DB().TableFields("NOSUCHTABLE", fields));
    EXPECT_TRUE(fields.isEmpty());
}

using GeneratorTest = ClientDBTest;

TEST_F(GeneratorTest, StartValuesReadingAndDrawing)
{
    EXPECT_GE(DB().GeneratorValue("GEN_CUSTOMPLAN_ID", 0), 10000000);
    EXPECT_GE(DB().GeneratorValue("gen_collegetype_id", 0), 101);

    const int64_t now = DB().GeneratorValue("GEN_LOAN_ID", 0);
    EXPECT_EQ(DB().GeneratorValue("GEN_LOAN_ID", 0), now);
    const int64_t first = DB().GeneratorValue("GEN_LOAN_ID", 1);
    EXPECT_EQ(first, now + 1);
    {
        auto tx = DB().CreateTransaction(false);
        EXPECT_EQ(DB().IBConn().GeneratorValue("GEN_LOAN_ID", 1, tx.get()), first + 1);
        tx->Rollback();
    }
    EXPECT_EQ(DB().GeneratorValue("GEN_LOAN_ID", 1), first + 2);
    EXPECT_THROW(DB().GeneratorValue("GEN_LOAN_ID) from RDB$DATABASE --", 1), EDatabaseError);
}

using StatementTest = ClientDBTest;

TEST_F(StatementTest, BuiltInsertAndUpdateRunWithParameters)
{
    const int id = int(DB().GeneratorValue(TDBAccess::TableGenerator("CLIENTINFO"), 1));
    {
        auto q = DB().CreateDSQL(nullptr, TDBAccess::BuildInsert("CLIENTINFO", "CLIENT_ID,LASTNAME,FIRSTNAME"));
        q->ParamByName("CLIENT_ID").SetInteger(id);
        q->ParamByName("LASTNAME").SetString("O'Brien \"Quoted\"");
        q->ParamByName("FIRSTNAME").SetString("Ann");
        q->Execute();
    }
    {
        auto q = DB().CreateDSQL(nullptr, TDBAccess::BuildUpdate("CLIENTINFO", "FIRSTNAME, CITY", "CLIENT_ID=:CLIENT_ID"));
        q->ParamByName("FIRSTNAME").SetString("Anne");
        q->ParamByName("CITY").SetString("Ames");
        q->ParamByName("CLIENT_ID").SetInteger(id);
        q->Execute();
    }
    auto c = DB().CreateCursor(nullptr, "select LASTNAME, FIRSTNAME, CITY from CLIENTINFO where CLIENT_ID = :Id");
    c->ParamByName("Id").SetInteger(id);
    c->Open();
    ASSERT_FALSE(c->Eof());
    EXPECT_EQ(c->FieldByName("LASTNAME").AsString(), "O'Brien \"Quoted\"");
    EXPECT_EQ(c->FieldByName("FIRSTNAME").AsString(), "Anne");
    EXPECT_EQ(c->FieldByName("CITY").AsString(), "Ames");
}

TEST_F(StatementTest, ChangeTriggersStampTheClientAndKeysComeFromGenerators)
{
    const int id = AddClient("Stamp");
    Run(QStringLiteral("update CLIENTINFO set UPDATED_DATETIME = null where CLIENT_ID = %1").arg(id));
    EXPECT_EQ(DB().GetRecordCount(nullptr, "CLIENTINFO", "CLIENT_ID = :Id and UPDATED_DATETIME is null", {{"Id", id}}), 1);
    // A change of a person row runs the change procedure of its client.
    Run(QStringLiteral("update PERSONINFO set RETIREAGE = 62 where CLIENT_ID = %1").arg(id));
    EXPECT_EQ(DB().GetRecordCount(nullptr, "CLIENTINFO", "CLIENT_ID = :Id and UPDATED_DATETIME is not null", {{"Id", id}}), 1);
    // So does calling it directly.
    Run(QStringLiteral("update CLIENTINFO set UPDATED_DATETIME = null where CLIENT_ID = %1").arg(id));
    {
        auto q = DB().CreateDSQL(nullptr, "execute procedure CLIENTINFOCHANGED(:Id)");
        q->ParamByName("Id").SetInteger(id);
        q->Execute();
    }
    EXPECT_EQ(DB().GetRecordCount(nullptr, "CLIENTINFO", "CLIENT_ID = :Id and UPDATED_DATETIME is not null", {{"Id", id}}), 1);

    // A live data set draws a missing key from the table's generator.
    auto ds = DB().CreateDataset(nullptr, "GROUPINFO", "GROUP_ID = -1");
    ds->Open();
    const int64_t before = DB().GeneratorValue("GEN_GROUP_ID", 0);
    ds->Insert();
    ds->FieldByName("GROUP_NAME").SetAsString("Drawn key");
    ds->Post();
    EXPECT_EQ(ds->FieldByName("GROUP_ID").AsLargeInt(), before + 1);
    EXPECT_EQ(DB().GetRecordCount(nullptr, "GROUPINFO", "GROUP_NAME = 'Drawn key'"), 1);
}

TEST_F(StatementTest, DeletingAClientTakesItsAccountPaperTrailAndUsageRows)
{
    const int gone = AddClient("Gone");
    const int kept = AddClient("Kept");
    for (int id : {gone, kept}) {
        Run(QStringLiteral("insert into ACTINFO (CLIENT_ID, ACTTYPE_ID, ACTNAME) values (%1, 1, 'IRA')").arg(id));
        Run(QStringLiteral("insert into PAPERTRAILINFO (CLIENT_ID, DESCRIPTION) values (%1, 'Scan')").arg(id));
        Run(QStringLiteral("insert into CALCULATORUSELOG (CLIENT_ID, EVENTTYPE_ID) values (%1, 1)").arg(id));
    }
    Run("insert into CALCULATORUSELOG (CLIENT_ID, EVENTTYPE_ID) values (0, 1)");
    const int noClientRows = Count("select count(*) from CALCULATORUSELOG where CLIENT_ID = 0");

    DB().DeleteRecord(nullptr, "CLIENTINFO", "CLIENT_ID", gone);

    for (const char* table : {"CLIENTINFO", "PERSONINFO", "ACTINFO", "PAPERTRAILINFO", "CALCULATORUSELOG"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(DB().GetRecordCount(nullptr, table, "CLIENT_ID = :Id", {{"Id", gone}}), 0);
        EXPECT_GE(DB().GetRecordCount(nullptr, table, "CLIENT_ID = :Id", {{"Id", kept}}), 1);
    }
    EXPECT_EQ(Count("select count(*) from CALCULATORUSELOG where CLIENT_ID = 0"), noClientRows);
}

TEST_F(StatementTest, DeleteRecordsWalksTheTableAndCommitsItsOwnWork)
{
    std::vector<int> ids;
    for (const char* name : {"DR one", "DR two", "DR three"}) {
        auto q = DB().CreateDSQL(nullptr, "insert into GROUPINFO (GROUP_NAME) values (:N) returning GROUP_ID");
        q->ParamByName("N").SetString(name);
        q->Execute();
        ids.push_back(q->FieldByName("GROUP_ID").AsInteger());
    }
    int calls = 0;
    DB().DeleteRecords(nullptr, "GROUPINFO", "GROUP_ID", {ids[0], ids[2], -5}, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(DB().GetRecordCount(nullptr, "GROUPINFO", "GROUP_NAME starting with 'DR '"), 1);

    const int all = DB().GetRecordCount(nullptr, "GROUPINFO");
    auto tx = DB().CreateTransaction(false);
    DB().DeleteRecords(tx.get(), "GROUPINFO", "GROUP_ID", {}, {});
    EXPECT_EQ(DB().GetRecordCount(tx.get(), "GROUPINFO"), all);
    DB().DeleteRecords(tx.get(), "GROUPINFO", "GROUP_ID", {ids[1]}, {});
    tx->Rollback();  // the caller's transaction decides
    EXPECT_EQ(DB().GetRecordCount(nullptr, "GROUPINFO"), all);
}

TEST_F(StatementTest, NamesThatAreSplicedMustBeTheSchemaOwn)
{
    EXPECT_THROW(DB().CreateDataset(nullptr, "NOSUCHTABLE", ""), EDatabaseError);
    EXPECT_THROW(DB().CreateDataset(nullptr, "CLIENTINFO x, RDB$DATABASE", ""), EDatabaseError);
    EXPECT_THROW(DB().CreateDataset(nullptr, "CLIENTINFO", QStringList{"LASTNAME", "1 as X"}, ""), EDatabaseError);
    EXPECT_THROW(DB().DeleteRecord(nullptr, "CLIENTINFO", "CLIENT_ID or 1=1", 1), EDatabaseError);
    EXPECT_THROW(DB().GetRecordCount(nullptr, "CLIENTINFO c join PERSONINFO p on 1=1"), EDatabaseError);
    EXPECT_THROW(DB().DeleteRecords(nullptr, "GROUPINFO", "NOSUCH", {1}), EDatabaseError);
    QBuffer data;
    EXPECT_THROW(DB().SetFieldFromStream("GROUPINFO", "GROUP_ID", 1, "NOTES = null, GROUP_NAME", &data, true),
                 EDatabaseError);

    auto ds = DB().CreateDataset(nullptr, "groupinfo", QStringList{"group_id", "GROUP_NAME"}, "GROUP_ID < 0");
    EXPECT_EQ(ds->FieldCount(), 2);
    EXPECT_FALSE(ds->Active());  // prepared, not open
}

TEST_F(StatementTest, ExecuteSQLWithoutCommitLeavesTheWorkPending)
{
    DB().ExecuteSQL("   ", true);  // nothing to do
    DB().ExecuteSQL("insert into GROUPINFO (GROUP_NAME) values ('Pending')", false);
    auto other = DB().CreateTransaction(true);
    EXPECT_EQ(DB().GetRecordCount(other.get(), "GROUPINFO", "GROUP_NAME = 'Pending'"), 0);
    other->Commit();
    DB().ExecuteSQL("insert into GROUPINFO (GROUP_NAME) values ('Committed')", true);
    EXPECT_EQ(DB().GetRecordCount(other.get(), "GROUPINFO", "GROUP_NAME in ('Pending', 'Committed')"), 2);
}

TEST_F(StatementTest, ScriptsRunWithTerminatorsAndStopAtTheFirstError)
{
    DB().ExecuteScript("create table SCRIPTTEST (A integer);\n"
                       "set term ^ ;\n"
                       "create procedure SCRIPTTEST_ADD (V integer) as begin insert into SCRIPTTEST values (:V); end^\n"
                       "set term ; ^\n"
                       "execute procedure SCRIPTTEST_ADD(7);\n");
    EXPECT_EQ(DB().GetRecordCount(nullptr, "SCRIPTTEST", "A = 7"), 1);
    try {
        DB().ExecuteScript("insert into SCRIPTTEST values (8);\ninsert into NOSUCHTABLE values (1);\n");
        ADD_FAILURE() << "no error";
    } catch (const EFBError& e) {
        EXPECT_TRUE(e.Message().startsWith("Script Error:")) << e.what();
    }
    EXPECT_EQ(DB().GetRecordCount(nullptr, "SCRIPTTEST", "A = 8"), 0);
}

TEST_F(StatementTest, BlobFromStreamCountAndLatestDate)
{
    const int id = AddClient("Blob");
    const QByteArray bytes("\x00\x01" "binary\xff", 9);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(4);  // the whole content goes in, wherever the stream stands
    DB().SetFieldFromStream("PAPERTRAILINFO", "CLIENT_ID", id, "IMAGE", nullptr, true);  // nothing
    Run(QStringLiteral("insert into PAPERTRAILINFO (CLIENT_ID, DESCRIPTION) values (%1, 'Blob')").arg(id));
    DB().SetFieldFromStream("PAPERTRAILINFO", "CLIENT_ID", id, "IMAGE", &buffer, true);
    auto c = DB().CreateCursor(nullptr, "select IMAGE from PAPERTRAILINFO where CLIENT_ID = :Id");
    c->ParamByName("Id").SetInteger(id);
    c->Open();
    ASSERT_FALSE(c->Eof());
    EXPECT_EQ(c->Field(0).AsBytes(), bytes);
    c->Close();

    EXPECT_EQ(DB().GetMaxDateTime("CLIENTINFO", "NOSUCHCOLUMN"), -1);
    EXPECT_EQ(DB().GetMaxDateTime("NOSUCHTABLE", "CREATED_DATETIME"), -1);
    DB().ExecuteSQL("create table DATETEST (D timestamp)", true);
    EXPECT_EQ(DB().GetMaxDateTime("DATETEST", "D"), -1);
    DB().ExecuteSQL("insert into DATETEST values (null)", true);
    EXPECT_EQ(DB().GetMaxDateTime("datetest", "d"), -1);
    DB().ExecuteSQL("insert into DATETEST values ('2024-05-01 12:00:00')", true);
    DB().ExecuteSQL("insert into DATETEST values ('2023-01-01')", true);
    EXPECT_DOUBLE_EQ(DB().GetMaxDateTime("DATETEST", "D"), DateTime::EncodeDate(2024, 5, 1) + 0.5);
}

TEST_F(StatementTest, WorkerTransactionHasAConnectionOfItsOwn)
{
    auto worker = DB().CreateTransactionForThread(true);
    EXPECT_NE(&worker->Connection(), &DB().IBConn());
    EXPECT_TRUE(worker->Transaction().ReadOnly());
    {
        // A statement never outlives its connection.
        TFBStatement q(worker->Transaction(), "select count(*) from NOTETYPES");
        q.Open();
        EXPECT_EQ(q.Field(0).AsInteger(), 3);
        q.Close();
    }
    DB().DestroyTransactionForThread(std::move(worker));
}

TEST_F(StatementTest, AReaderSeesOneStateOfARowAndItsBlobWhileAnotherSessionSavesIt)
{
    const int id = AddClient(QStringLiteral("Reader"));
    Run(QStringLiteral("update CLIENTINFO set ADDRESS = '1 Old Road' where CLIENT_ID = %1").arg(id));
    TDBAccess other;
    other.SetConnectParams(DB().ConnectParams());
    other.Connect();
    ASSERT_TRUE(other.Connected()) << other.Error().toStdString();
    auto address = [id](TFBTransaction& aTx) {
        TFBStatement q(aTx, "select ADDRESS from CLIENTINFO where CLIENT_ID = :ID");
        q.ParamByName("ID").SetInteger(id);
        q.Open();
        const QString r = q.Field(0).AsString();
        q.Close();
        return r;
    };

    // A listing reads rows and their blobs from one state: another session's
    // save of the row (a new blob) and its clean-up cannot take the blob away.
    auto reader = DB().CreateTransaction(true);
    EXPECT_EQ(address(*reader), "1 Old Road");
    for (int i = 0; i < 3; ++i) {
        auto writer = other.CreateTransaction(false);
        TFBStatement q(*writer, "update CLIENTINFO set ADDRESS = :A where CLIENT_ID = :ID");
        q.ParamByName("A").SetString(QStringLiteral("%1 New Road").arg(i + 2));
        q.ParamByName("ID").SetInteger(id);
        q.Execute();
        writer->Commit();
    }
    EXPECT_EQ(address(*reader), "1 Old Road");
    reader->Commit();
    // The next reader and every writer see the saved row.
    auto next = DB().CreateTransaction(true);
    EXPECT_EQ(address(*next), "4 New Road");
    next->Commit();
    auto writer = DB().CreateTransaction(false);
    EXPECT_EQ(address(*writer), "4 New Road");
    writer->Commit();
}
