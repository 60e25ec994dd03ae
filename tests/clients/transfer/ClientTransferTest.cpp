#include "clients/transfer/ClientExport.h"

#include "../../database/access/ClientDBFixture.h"
#include "database/access/DBAccess.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The per-client tables of the export list (actions 2 to 33).
QStringList ClientTables()
{
    QStringList tables;
    const QStringList& actions = ClientTransferActions::ExportActions();
    for (int i = 1; i <= 32; ++i)
        tables << ClientTransferActions::ActionTable(actions[i]);
    return tables;
}

// Two fresh client databases: A, where records come from, and B.
class ClientTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString tag = QUuid::createUuid().toString(QUuid::Id128);
        for (int i = 0; i < 2; ++i) {
            FDB[i] = std::make_unique<TDBAccess>();
            FDB[i]->SetConnectParams(TestDBParams(CopyPristineClientDB(QStringLiteral("transfer/%1-%2.fdb").arg(tag).arg(i))));
            FDB[i]->Connect();
            ASSERT_TRUE(FDB[i]->Connected()) << FDB[i]->Error().toStdString();
        }
    }
    TDBAccess& A() { return *FDB[0]; }
    TDBAccess& B() { return *FDB[1]; }

    static int Insert(TDBAccess& aDB, const QString& aSql, const QVariantList& aValues = {})
    {
        auto tx = aDB.CreateTransaction(false);
        TFBStatement q(*tx, aSql);
        for (int i = 0; i < aValues.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetVariant(aValues[i]);
        q.Execute();
        const int id = q.FieldCount() > 0 ? q.Field(0).AsInteger() : 0;
        tx->Commit();
        return id;
    }
    static QVariant Value(TDBAccess& aDB, const QString& aSql, const QVariantList& aValues = {})
    {
        auto tx = aDB.CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        for (int i = 0; i < aValues.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetVariant(aValues[i]);
        q.Open();
        return q.Eof() || q.Field(0).IsNull() ? QVariant() : q.Field(0).AsVariant();
    }
    static int Count(TDBAccess& aDB, const QString& aTable)
    {
        return Value(aDB, QStringLiteral("select count(*) from %1").arg(aTable)).toInt();
    }
    // The row counts of all tables of a client record.
    static std::map<QString, int> Counts(TDBAccess& aDB)
    {
        std::map<QString, int> counts;
        for (const QString& action : ClientTransferActions::ImportActions()) {
            const QString t = ClientTransferActions::ActionTable(action);
            counts[t] = Count(aDB, t);
        }
        return counts;
    }
    static int AddAgent(TDBAccess& aDB, const QString& aLogin)
    {
        return Insert(aDB, "insert into AGENTINFO (LOGINNAME, LOGINPASSWORD) values (:p0, 'x') returning AGENT_ID",
                      {aLogin});
    }

    struct Client { int Id, Spouse, Person, Employer, Paycheck, Plan; };
    // A client with spouse, employer, paychecks, a custom plan and a row in
    // every per-client table.
    static Client AddFullClient(TDBAccess& aDB, int aAgent, const QString& aLast, const QString& aEmployer)
    {
        Client c{};
        c.Id = Insert(aDB,
                      "insert into CLIENTINFO (FIRSTNAME, LASTNAME, SPOUSENAME, SSN, SPOUSE_SSN, ADDRESS, CITY, STATE, "
                      "ZIP, AGENT_ID, STATUSTYPE_ID) values ('Ann', :p0, 'Bob', '123-45-6789', '987-65-4321', "
                      "'1 Main St', 'Springfield', 'IL', '62701', :p1, 1) returning CLIENT_ID",
                      {aLast, aAgent});
        c.Plan = Insert(aDB, "insert into CUSTOMPLANINFO (CUSTOMPLANNAME, DATA, AGENT_ID) values ('Own plan', "
                             "'plan text', :p0) returning CUSTOMPLAN_ID", {aAgent});
        c.Person = Insert(aDB, "insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) values (:p0, 0, :p1) "
                               "returning PERSON_ID", {c.Id, c.Plan});
        c.Spouse = Insert(aDB, "insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) values (:p0, 1, 3) "
                               "returning PERSON_ID", {c.Id});
        c.Employer = Insert(aDB, "insert into EMPLOYERINFO (EMPLOYER_NAME) values (:p0) returning EMPLOYER_ID",
                            {aEmployer});
        c.Paycheck = Insert(aDB, "insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, INCOME) values (:p0, :p1, 2500.5) "
                                 "returning PAYCHECK_ID", {c.Person, c.Employer});
        Insert(aDB, "insert into ALTPAYCHECKINFO (PAYCHECK_ID, ADDINCOME, SCENARIO_ID) values (:p0, 10, 1)", {c.Paycheck});
        for (const QString& t : ClientTables())
            InsertRequired(aDB, t, c.Id);
        return c;
    }
    // A row of aTable under the client, with the columns that must not be
    // null and have no default filled in.
    static void InsertRequired(TDBAccess& aDB, const QString& aTable, int aClient)
    {
        auto tx = aDB.CreateTransaction(true);
        TFBStatement q(*tx,
                       "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE from RDB$RELATION_FIELDS rf "
                       "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "where rf.RDB$RELATION_NAME = :t and (rf.RDB$NULL_FLAG = 1 or f.RDB$NULL_FLAG = 1) "
                       "and rf.RDB$DEFAULT_SOURCE is null and f.RDB$DEFAULT_SOURCE is null");
        q.ParamByName("t").SetString(aTable.toUpper());
        const QString key = aDB.GetKeyField(aTable).toUpper();
        QStringList cols{"CLIENT_ID"};
        QStringList values{QString::number(aClient)};
        for (q.Open(); !q.Eof(); q.Next()) {
            const QString name = q.Field(0).AsString();
            if (name == key || name == "CLIENT_ID")
                continue;
            cols << name;
            values << (q.Field(1).AsInteger() == 14 || q.Field(1).AsInteger() == 37 ? "'T'" : "1");
        }
        q.Close();
        tx->Commit();
        Insert(aDB, QStringLiteral("insert into %1 (%2) values (%3)").arg(aTable, cols.join(','), values.join(',')));
    }

    std::unique_ptr<TDBAccess> FDB[2];
};

TExportOptions All()
{
    TExportOptions o;
    o.ReportArchive = o.Employer = o.CustomPlan = true;
    return o;
}

} // namespace

TEST_F(ClientTransferTest, ImportIntoAnotherDatabaseTranslatesEveryKey)
{
    const int agentA = AddAgent(A(), "a");
    // B already holds rows, so its keys differ from A's, and an employer of the same name.
    const int agentB = AddAgent(B(), "b");
    AddFullClient(B(), agentB, "Existing", "Acme");
    AddFullClient(B(), agentB, "Existing 2", "Other");
    const Client c = AddFullClient(A(), agentA, "Smith", "Acme");

    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);
    const QList<int> ids = TClientExport(B()).ImportClient(agentB, stream);
    ASSERT_EQ(ids.size(), 1);
    const int id = ids[0];
    EXPECT_NE(id, c.Id);
    EXPECT_EQ(Value(B(), "select LASTNAME from CLIENTINFO where CLIENT_ID = :p0", {id}).toString(), "Smith");
    EXPECT_EQ(Value(B(), "select AGENT_ID from CLIENTINFO where CLIENT_ID = :p0", {id}).toInt(), agentB);
    EXPECT_FALSE(Value(B(), "select STATUSTYPE_ID from CLIENTINFO where CLIENT_ID = :p0", {id}).isValid());
    // Every per-client table has its row under the new client.
    for (const QString& t : ClientTables())
        EXPECT_EQ(Value(B(), QStringLiteral("select count(*) from %1 where CLIENT_ID = :p0").arg(t), {id}).toInt(), 1) << t.toStdString();
    // Persons, their plan, paycheck, employer and alternative paycheck point at the new rows.
    const int person = Value(B(), "select PERSON_ID from PERSONINFO where CLIENT_ID = :p0 and PERSON_TYPE_ID = 0", {id}).toInt();
    const int plan = Value(B(), "select PENSIONPLAN_ID from PERSONINFO where PERSON_ID = :p0", {person}).toInt();
    EXPECT_EQ(Value(B(), "select CUSTOMPLANNAME from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {plan}).toString(), "Own plan");
    EXPECT_NE(plan, c.Plan);
    // A built-in library plan keeps its number.
    EXPECT_EQ(Value(B(), "select PENSIONPLAN_ID from PERSONINFO where CLIENT_ID = :p0 and PERSON_TYPE_ID = 1", {id}).toInt(), 3);
    const int paycheck = Value(B(), "select PAYCHECK_ID from PAYCHECKINFO where PERSON_ID = :p0", {person}).toInt();
    ASSERT_GT(paycheck, 0);
    EXPECT_EQ(Value(B(), "select INCOME from PAYCHECKINFO where PAYCHECK_ID = :p0", {paycheck}).toDouble(), 2500.5);
    const int employer = Value(B(), "select EMPLOYER_ID from PAYCHECKINFO where PAYCHECK_ID = :p0", {paycheck}).toInt();
    EXPECT_EQ(Value(B(), "select EMPLOYER_NAME from EMPLOYERINFO where EMPLOYER_ID = :p0", {employer}).toString(), "Acme1");
    EXPECT_EQ(Value(B(), "select count(*) from ALTPAYCHECKINFO where PAYCHECK_ID = :p0", {paycheck}).toInt(), 1);
    // The GUIDs travelled.
    EXPECT_EQ(Value(B(), "select GUID from CLIENTINFO where CLIENT_ID = :p0", {id}),
              Value(A(), "select GUID from CLIENTINFO where CLIENT_ID = :p0", {c.Id}));
}

TEST_F(ClientTransferTest, ReimportUpdatesTheSameRowsAndDuplicatesNothing)
{
    const int agent = AddAgent(A(), "a");
    const Client c = AddFullClient(A(), agent, "Smith", "Acme");
    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);
    const auto before = Counts(A());
    Insert(A(), "update CLIENTINFO set LASTNAME = 'Changed' where CLIENT_ID = :p0", {c.Id});

    const QList<int> ids = TClientExport(A()).ImportClient(agent, stream);
    ASSERT_EQ(ids, QList<int>{c.Id});
    EXPECT_EQ(Counts(A()), before);
    EXPECT_EQ(Value(A(), "select LASTNAME from CLIENTINFO where CLIENT_ID = :p0", {c.Id}).toString(), "Smith");
    // A matched employer keeps the name from the stream.
    EXPECT_EQ(Value(A(), "select EMPLOYER_NAME from EMPLOYERINFO where EMPLOYER_ID = :p0", {c.Employer}).toString(), "Acme");
}

TEST_F(ClientTransferTest, AnotherAdvisersClientIsNeverTakenOver)
{
    const int owner = AddAgent(A(), "owner");
    const int other = AddAgent(A(), "other");
    const Client c = AddFullClient(A(), owner, "Smith", "Acme");
    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);
    Insert(A(), "update CLIENTINFO set LASTNAME = 'Owner''s' where CLIENT_ID = :p0", {c.Id});

    const QList<int> ids = TClientExport(A()).ImportClient(other, stream);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_NE(ids[0], c.Id);
    EXPECT_EQ(Value(A(), "select LASTNAME from CLIENTINFO where CLIENT_ID = :p0", {c.Id}).toString(), "Owner's");
    EXPECT_EQ(Value(A(), "select AGENT_ID from CLIENTINFO where CLIENT_ID = :p0", {c.Id}).toInt(), owner);
    EXPECT_EQ(Value(A(), "select count(*) from PERSONINFO where CLIENT_ID = :p0", {c.Id}).toInt(), 2);
    EXPECT_EQ(Value(A(), "select count(*) from PERSONINFO where CLIENT_ID = :p0", {ids[0]}).toInt(), 2);
}

TEST_F(ClientTransferTest, GroupsAnonymizingAndOptions)
{
    const int agent = AddAgent(A(), "a");
    const Client c1 = AddFullClient(A(), agent, "One", "Acme");
    const Client c2 = AddFullClient(A(), agent, "Two", "Beta");
    const int bare = Insert(A(), "insert into CLIENTINFO (LASTNAME) values ('Bare') returning CLIENT_ID");

    TExportOptions o;
    TClientExport(A()).ClientOptions(c1.Id, o);
    EXPECT_TRUE(o.Employer);
    EXPECT_TRUE(o.CustomPlan);
    EXPECT_TRUE(o.ReportArchive);  // ReportArchive and ReportLogInfo rows exist
    TClientExport(A()).ClientOptions(bare, o);
    EXPECT_FALSE(o.Employer || o.CustomPlan || o.ReportArchive || o.ExcludeClientInfo);
    TClientExport(A()).ClientOptions(999999, o);
    EXPECT_FALSE(o.Employer || o.CustomPlan || o.ReportArchive);

    // Without the employer group no paycheck, employer or alternative paycheck travels.
    QByteArray stream;
    TClientExport(A()).ExportClient(c1.Id, TExportOptions{}, stream);
    TTransferReader r(stream);
    ASSERT_EQ(r.CheckHeader(), QString());
    r.ReadDirectory();
    EXPECT_FALSE(r.HasSection("PaycheckInfo") || r.HasSection("EmployerInfo") || r.HasSection("AltPaycheckInfo")
                 || r.HasSection("CustomPlanInfo") || r.HasSection("ReportArchive"));
    EXPECT_TRUE(r.HasSection("Seventy2TInfo"));

    // Three clients in one stream give three keys.
    const int agentB = AddAgent(B(), "b");
    TClientExport(A()).ExportClient(QList<int>{c1.Id, c2.Id, bare}, All(), stream);
    EXPECT_EQ(TClientExport(B()).ImportClient(agentB, stream).size(), 3);

    // Anonymized: names replaced by the key, identity and address left out.
    TExportOptions anon = All();
    anon.ExcludeClientInfo = true;
    TClientExport(A()).ExportClient(c1.Id, anon, stream);
    TTransferReader ar(stream);
    ASSERT_EQ(ar.CheckHeader(), QString());
    ar.ReadDirectory();
    int rows = 0;
    ar.OpenSection("ClientInfo", rows);
    QString guid;
    TTableRecord rec;
    ar.ReadRow(guid, rec);
    EXPECT_EQ(rec.GetValue("FirstName").toString(), QStringLiteral("First %1").arg(c1.Id));
    EXPECT_EQ(rec.GetValue("LastName").toString(), QStringLiteral("Last %1").arg(c1.Id));
    for (const char* col : {"SSN", "Spouse_SSN", "Address", "City", "State", "Zip"})
        EXPECT_TRUE(rec.Find(col)->IsNull) << col;
}

TEST_F(ClientTransferTest, EmptyForeignAndEmptyExports)
{
    QByteArray stream;
    TClientExport(A()).ExportClient(999999, All(), stream);
    EXPECT_EQ(stream.size(), 16);
    EXPECT_EQ(TClientExport(B()).ImportClient(1, stream), QList<int>());
    EXPECT_EQ(TClientExport(B()).ImportClient(1, QByteArray()), QList<int>());
    QString error;
    QByteArray foreign = stream;
    foreign[0] = 'X';
    EXPECT_EQ(TClientExport(B()).ImportClient(1, foreign, &error), QList<int>());
    EXPECT_EQ(error, "Unknown file type");
}

// Damaged and hostile streams end with a message, and nothing of them stays.
TEST_F(ClientTransferTest, HostileStreamsLeaveTheDatabaseAsItWas)
{
    const int agent = AddAgent(A(), "a");
    const Client c = AddFullClient(A(), agent, "Smith", "Acme");
    QByteArray good;
    TClientExport(A()).ExportClient(c.Id, All(), good);
    const int agentB = AddAgent(B(), "b");
    const auto before = Counts(B());

    // A client record whose one client's person points at a client it does not hold.
    auto build = [](const QString& aTable, const std::vector<TTableField>& aFields) {
        TTransferWriter w;
        w.WriteHeader();
        w.BeginSection("ClientInfo");
        w.AddRow(TTransferWriter::BuildRow({}, "Client_Id",
                                           {TTableField{"Client_Id", false, TransferFormat::ftInt32, 5},
                                            TTableField{"LastName", false, TransferFormat::ftText, QString("X")}}));
        w.EndSection();
        w.BeginSection(aTable);
        w.AddRow(TTransferWriter::BuildRow({}, "Key_Id", aFields));
        w.EndSection();
        w.Finish();
        return w.Bytes();
    };
    struct Case { std::string What; QByteArray Bytes; };
    std::vector<Case> cases = {
        {"untranslatable key", build("PersonInfo", {TTableField{"Client_Id", false, TransferFormat::ftInt32, 77},
                                                    TTableField{"Person_Type_Id", false, TransferFormat::ftInt32, 0}})},
        {"client row without its key", [] {
             TTransferWriter w;
             w.WriteHeader();
             w.BeginSection("ClientInfo");
             w.AddRow(TTransferWriter::BuildRow({}, "Client_Id", {TTableField{"LastName", false, TransferFormat::ftText, QString("X")}}));
             w.EndSection();
             w.Finish();
             return w.Bytes();
         }()},
        {"table outside the lists", build("AgentInfo", {TTableField{"LoginName", false, TransferFormat::ftText, QString("x")}})},
        {"unknown type code", [&] {
             QByteArray b = build("ClientNotes", {TTableField{"Client_Id", false, TransferFormat::ftInt32, 5}});
             const int at = b.lastIndexOf("Client_Id") + 9;  // the type code after the last name
             b[at] = char(99);
             return b;
         }()},
    };
    // The real record cut inside each of its sections, and at odd points.
    TTransferReader index(good);
    ASSERT_EQ(index.CheckHeader(), QString());
    index.ReadDirectory();
    index.Seek(10);
    const int dir = index.GetInt32();
    // Plain cuts at every section boundary and at odd points lose the directory.
    std::vector<int> cuts = {dir / 3, dir / 2, dir - 1, dir + 1};
    std::vector<int> reattached = {dir / 3, dir / 2};
    for (const QString& name : index.SectionNames()) {
        int rows = 0;
        index.OpenSection(name, rows);
        cuts.push_back(index.Position() - 2);
        reattached.push_back(index.Position() + 3);
    }
    for (int cut : cuts)
        cases.push_back({"plain cut at " + std::to_string(cut), good.left(cut)});
    for (int cut : reattached) {
        // A cut stream loses its directory: put one back that points into the cut.
        QByteArray b = good.left(cut);
        b.append(good.mid(dir));
        const int newDir = cut;
        b[10] = char(newDir & 0xFF);
        b[11] = char((newDir >> 8) & 0xFF);
        b[12] = char((newDir >> 16) & 0xFF);
        b[13] = char((newDir >> 24) & 0xFF);
        cases.push_back({"cut at " + std::to_string(cut), b});
    }
    for (const Case& k : cases) {
        EXPECT_THROW(TClientExport(B()).ImportClient(agentB, k.Bytes), Exception) << k.What;
        EXPECT_EQ(Counts(B()), before) << k.What;
    }
}

TEST_F(ClientTransferTest, AsNewAddsClientsAndLeavesTheStoredOnesAlone)
{
    const int agent = AddAgent(A(), "a");
    const Client c = AddFullClient(A(), agent, "Smith", "Acme");
    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);
    Insert(A(), "update CLIENTINFO set LASTNAME = 'Kept' where CLIENT_ID = :p0", {c.Id});
    const int clients = Count(A(), "CLIENTINFO");
    const int persons = Count(A(), "PERSONINFO");

    const QList<int> ids = TClientExport(A()).ImportClient(agent, stream, nullptr, true);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_NE(ids[0], c.Id);
    EXPECT_EQ(Count(A(), "CLIENTINFO"), clients + 1);
    EXPECT_EQ(Count(A(), "PERSONINFO"), persons + 2);
    EXPECT_EQ(Value(A(), "select LASTNAME from CLIENTINFO where CLIENT_ID = :p0", {c.Id}).toString(), "Kept");
    EXPECT_EQ(Value(A(), "select LASTNAME from CLIENTINFO where CLIENT_ID = :p0", {ids[0]}).toString(), "Smith");
    EXPECT_EQ(Value(A(), "select count(*) from PERSONINFO where CLIENT_ID = :p0", {c.Id}).toInt(), 2);
    const int person = Value(A(), "select PERSON_ID from PERSONINFO where CLIENT_ID = :p0 and PERSON_TYPE_ID = 0", {ids[0]}).toInt();
    EXPECT_EQ(Value(A(), "select count(*) from PAYCHECKINFO where PERSON_ID = :p0", {person}).toInt(), 1);
    EXPECT_EQ(Value(A(), "select count(*) from PAYCHECKINFO where PERSON_ID = :p0", {c.Person}).toInt(), 1);
}

TEST_F(ClientTransferTest, CustomPlansStayWithTheAdviserWhoOwnsThem)
{
    const int owner = AddAgent(A(), "owner");
    const int other = AddAgent(A(), "other");
    const Client c = AddFullClient(A(), owner, "Smith", "Acme");
    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);
    Insert(A(), "update CUSTOMPLANINFO set DATA = 'changed since', CUSTOMPLANNAME = 'Renamed' where CUSTOMPLAN_ID = :p0",
           {c.Plan});

    // The other adviser's import leaves the owner's plan as it is and brings a plan of its own.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const QList<int> ids = TClientExport(A()).ImportClient(other, stream);
        ASSERT_EQ(ids.size(), 1);
        EXPECT_EQ(Value(A(), "select DATA from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {c.Plan}).toString(), "changed since");
        EXPECT_EQ(Value(A(), "select CUSTOMPLANNAME from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {c.Plan}).toString(),
                  "Renamed");
        EXPECT_EQ(Value(A(), "select AGENT_ID from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {c.Plan}).toInt(), owner);
        const int plan = Value(A(), "select PENSIONPLAN_ID from PERSONINFO where CLIENT_ID = :p0 and PERSON_TYPE_ID = 0",
                               {ids[0]}).toInt();
        EXPECT_NE(plan, c.Plan);
        EXPECT_EQ(Value(A(), "select AGENT_ID from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {plan}).toInt(), other);
        EXPECT_EQ(Value(A(), "select DATA from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {plan}).toString(), "plan text");
        // Importing again matches the other adviser's own copy.
        EXPECT_EQ(Value(A(), "select count(*) from CUSTOMPLANINFO where AGENT_ID = :p0", {other}).toInt(), 1);
    }

    // The owner's own import still updates the owner's plan.
    TClientExport(A()).ImportClient(owner, stream);
    EXPECT_EQ(Value(A(), "select DATA from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {c.Plan}).toString(), "plan text");
}

TEST_F(ClientTransferTest, AFileOfAnAdviserThisDatabaseLacksImportsAsTheImportersOwn)
{
    AddAgent(A(), "a1");
    AddAgent(A(), "a2");
    const int absent = AddAgent(A(), "a3");
    const int agentB = AddAgent(B(), "b");
    ASSERT_FALSE(Value(B(), "select AGENT_ID from AGENTINFO where AGENT_ID = :p0", {absent}).isValid());
    const Client c = AddFullClient(A(), absent, "Smith", "Acme");
    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);

    QString error;
    const QList<int> ids = TClientExport(B()).ImportClient(agentB, stream, &error);
    EXPECT_EQ(error, QString());
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(Value(B(), "select AGENT_ID from CLIENTINFO where CLIENT_ID = :p0", {ids[0]}).toInt(), agentB);
    const int plan = Value(B(), "select PENSIONPLAN_ID from PERSONINFO where CLIENT_ID = :p0 and PERSON_TYPE_ID = 0",
                           {ids[0]}).toInt();
    EXPECT_EQ(Value(B(), "select AGENT_ID from CUSTOMPLANINFO where CUSTOMPLAN_ID = :p0", {plan}).toInt(), agentB);
}

TEST_F(ClientTransferTest, EmployerNamesAreMadeUniqueWithinTheColumn)
{
    // 400 employers of one name, and a stored name as long as the column.
    const QString longName = QString(59, 'L') + 'x';
    const int agent = AddAgent(A(), "a");
    const Client c = AddFullClient(A(), agent, "Smith", "Acme");
    {
        auto tx = A().CreateTransaction(false);
        TFBStatement employer(*tx, "insert into EMPLOYERINFO (EMPLOYER_NAME) values (:n) returning EMPLOYER_ID");
        TFBStatement paycheck(*tx, "insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (:p, :e)");
        for (int i = 0; i < 400; ++i) {
            employer.ParamByName("n").SetString(i == 0 ? longName : QStringLiteral("Acme"));
            employer.Execute();
            paycheck.ParamByName("p").SetInteger(c.Spouse);
            paycheck.ParamByName("e").SetInteger(employer.Field(0).AsInteger());
            paycheck.Execute();
        }
        tx->Commit();
    }
    const int agentB = AddAgent(B(), "b");
    Insert(B(), "insert into EMPLOYERINFO (EMPLOYER_NAME) values (:p0)", {longName});
    Insert(B(), "insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Acme')");
    Insert(B(), "insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Acme2')");
    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);

    const QList<int> ids = TClientExport(B()).ImportClient(agentB, stream);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(Value(B(), "select count(distinct EMPLOYER_NAME) from EMPLOYERINFO").toInt(), 404);
    EXPECT_EQ(Value(B(), "select count(*) from EMPLOYERINFO").toInt(), 404);
    EXPECT_EQ(Value(B(), "select count(*) from EMPLOYERINFO where EMPLOYER_NAME = :p0", {QString(59, 'L') + '1'}).toInt(), 1);
    EXPECT_EQ(Value(B(), "select max(char_length(EMPLOYER_NAME)) from EMPLOYERINFO").toInt(), 60);
    // Acme and Acme2 were there: the file's 400 Acmes became Acme1 and Acme3 to Acme401.
    EXPECT_EQ(Value(B(), "select count(*) from EMPLOYERINFO where EMPLOYER_NAME starting with 'Acme'").toInt(), 402);
    EXPECT_EQ(Value(B(), "select count(*) from EMPLOYERINFO where EMPLOYER_NAME = 'Acme401'").toInt(), 1);
}

TEST_F(ClientTransferTest, FEGLIDependentsTravelWithTheirElectionsAndAreNotDoubledOnReimport)
{
    const int agentA = AddAgent(A(), "a");
    const int agentB = AddAgent(B(), "b");
    // B's own elections and dependents, so that A's keys mean other rows there.
    const Client other = AddFullClient(B(), agentB, "Existing", "Other");
    const int otherFegli = Insert(B(), "insert into FEGLIINFO (PERSON_ID, YEARS) values (:p0, 3) returning FEGLI_ID", {other.Person});
    Insert(B(), "insert into FEGLIDEPENDENTINFO (FEGLI_ID, NAME) values (:p0, 'Kept')", {otherFegli});
    Insert(B(), "insert into FEGLIINFO (PERSON_ID, YEARS) values (:p0, 4)", {other.Spouse});

    const Client c = AddFullClient(A(), agentA, "Smith", "Acme");
    const int clientFegli = Insert(A(), "insert into FEGLIINFO (PERSON_ID, YEARS, OPTIONC) values (:p0, 12, 'T') returning FEGLI_ID", {c.Person});
    const int spouseFegli = Insert(A(), "insert into FEGLIINFO (PERSON_ID, YEARS, OPTIONC) values (:p0, 7, 'T') returning FEGLI_ID", {c.Spouse});
    const struct { int Fegli; const char* Name; QDate DOB; const char* Continue22; } dependents[] = {
        {clientFegli, "Zoë O'Neil", QDate(2015, 3, 4), "T"},
        {clientFegli, "Max", QDate(2019, 11, 30), "F"},
        {spouseFegli, "Lee \"Jr\"", QDate(2010, 1, 1), "T"},
    };
    for (const auto& d : dependents)
        Insert(A(), "insert into FEGLIDEPENDENTINFO (FEGLI_ID, NAME, DOB, CONTINUE_22) values (:p0, :p1, :p2, :p3)",
               {d.Fegli, QString::fromUtf8(d.Name), d.DOB, d.Continue22});

    QByteArray stream;
    TClientExport(A()).ExportClient(c.Id, All(), stream);
    const QList<int> ids = TClientExport(B()).ImportClient(agentB, stream);
    ASSERT_EQ(ids.size(), 1);
    // Each dependent under the election of its own person in B.
    auto dependentsOf = [&](TDBAccess& aDB, int aClient, int aPersonType) {
        QStringList rows;
        auto tx = aDB.CreateTransaction(true);
        TFBStatement q(*tx, "select d.NAME, d.DOB, d.CONTINUE_22 from FEGLIDEPENDENTINFO d "
                            "join FEGLIINFO f on f.FEGLI_ID = d.FEGLI_ID join PERSONINFO p on p.PERSON_ID = f.PERSON_ID "
                            "where p.CLIENT_ID = :c and p.PERSON_TYPE_ID = :t order by d.FEGLIDEPENDENT_ID");
        q.ParamByName("c").SetInteger(aClient);
        q.ParamByName("t").SetInteger(aPersonType);
        for (q.Open(); !q.Eof(); q.Next())
            rows << q.Field(0).AsString() + u'|' + DateTime::ToQDate(q.Field(1).AsDateTime()).toString(Qt::ISODate) + u'|'
                        + q.Field(2).AsString();
        return rows;
    };
    const QStringList clientRows{QString::fromUtf8("Zoë O'Neil|2015-03-04|T"), "Max|2019-11-30|F"};
    const QStringList spouseRows{"Lee \"Jr\"|2010-01-01|T"};
    EXPECT_EQ(dependentsOf(B(), ids[0], 0), clientRows);
    EXPECT_EQ(dependentsOf(B(), ids[0], 1), spouseRows);
    EXPECT_EQ(Value(B(), "select NAME from FEGLIDEPENDENTINFO where FEGLI_ID = :p0", {otherFegli}).toString(), "Kept");
    EXPECT_EQ(Count(B(), "FEGLIDEPENDENTINFO"), 4);

    // Taken in again over itself, the client keeps three dependents, not six.
    ASSERT_EQ(TClientExport(A()).ImportClient(agentA, stream), QList<int>{c.Id});
    EXPECT_EQ(dependentsOf(A(), c.Id, 0), clientRows);
    EXPECT_EQ(dependentsOf(A(), c.Id, 1), spouseRows);
    EXPECT_EQ(Count(A(), "FEGLIDEPENDENTINFO"), 3);
}
