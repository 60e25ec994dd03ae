#include "FBTestDatabase.h"

#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBMetadata.h"
#include "platform/firebird/FBPageCache.h"
#include "platform/firebird/FBScript.h"
#include "platform/firebird/FBService.h"
#include "platform/firebird/FBStatement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A small schema in the style of the client database: a generator, a
// before-insert trigger that fills the key, a procedure, and a detail table.
const char* SchemaScript = R"(
SET SQL DIALECT 1;
create generator GEN_CLIENT_ID;
set generator GEN_CLIENT_ID to 100;
create table CLIENTINFO (CLIENT_ID integer not null primary key, LASTNAME varchar(40), SSN varchar(20));
create unique index CLIENTINFO_SSN on CLIENTINFO (SSN);
create table NOTES (NOTE_ID integer not null primary key,
  CLIENT_ID integer not null references CLIENTINFO (CLIENT_ID) on delete cascade,
  NOTE blob sub_type 1);
-- the key comes from the generator when the insert leaves it empty
SET TERM ^ ;
create trigger CLIENTINFO_BI for CLIENTINFO before insert as
begin
  if (new.CLIENT_ID is null) then new.CLIENT_ID = gen_id(GEN_CLIENT_ID, 1);
end^
create procedure CLIENT_COUNT returns (N integer) as
declare variable c integer;
begin
  select count(*) from CLIENTINFO into :c;
  N = :c; /* ; inside a body */
  suspend;
end^
create procedure LAST_CLIENT_ID returns (ID integer) as
begin
  ID = gen_id(GEN_CLIENT_ID, 0);
end^
SET TERM ; ^
insert into CLIENTINFO (LASTNAME, SSN) values ("Doe", "123-45-6789");
commit;
)";

int CountRows(TFBConnection& aConn, const QString& aTable)
{
    TFBTransaction tx(aConn, true);
    TFBStatement q(tx, QStringLiteral("select count(*) from %1").arg(aTable));
    q.Open();
    return q.Field(0).AsInteger();
}

} // namespace

TEST(FBEnvironmentTest, EngineKeepsItsLocksInAnOwnerOnlyFolderOfOurs)
{
    TFBTestDatabase db;
    const QString lock = FBEnvironment::LockFolder();
    ASSERT_FALSE(lock.isEmpty());
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK")), lock);
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("FIREBIRD_TMP")), FBEnvironment::TempFolder());
    EXPECT_FALSE(QDir(lock).entryList(QDir::Files).isEmpty());  // the engine's lock files are there
    for (const QString& folder : {lock, FBEnvironment::TempFolder()})
        EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions())
            << folder.toStdString();
}

// The engine's own default of 2,048 pages would let the process grow with
// the database.
TEST(FBEnvironmentTest, AnEmbeddedAttachmentBoundsTheDatabasesPageCache)
{
    TFBTestDatabase db;
    EXPECT_EQ(FBPageCache::PageBuffers(db.Conn()), FBPageCache::EmbeddedPages);
    EXPECT_LT(FBPageCache::EmbeddedPages, 2048);
}

TEST(FBScriptTest, BuildsSchemaWithTermChangesAndReportsTheFailingLine)
{
    TFBTestDatabase db;
    TFBScript script(db.Conn());
    script.Execute(SchemaScript);

    TFBMetadata meta(db.Conn());
    EXPECT_TRUE(meta.TableExists("clientinfo"));
    EXPECT_FALSE(meta.TableExists("NOSUCHTABLE"));
    EXPECT_EQ(meta.Tables(), (QStringList{"CLIENTINFO", "NOTES"}));
    EXPECT_EQ(meta.TableFields("ClientInfo"), (QStringList{"CLIENT_ID", "LASTNAME", "SSN"}));
    EXPECT_TRUE(meta.FieldExists("clientinfo", "ssn"));
    EXPECT_FALSE(meta.FieldExists("clientinfo", "NOPE"));
    EXPECT_EQ(meta.PrimaryKeyFields("notes"), QStringList{"NOTE_ID"});
    EXPECT_TRUE(meta.GeneratorExists("gen_client_id"));
    EXPECT_EQ(meta.Generators(), QStringList{"GEN_CLIENT_ID"});
    QString table, source;
    EXPECT_TRUE(meta.TriggerExists("clientinfo_bi", &table, &source));
    EXPECT_EQ(table, "CLIENTINFO");
    EXPECT_TRUE(source.contains("gen_id(GEN_CLIENT_ID, 1)"));
    EXPECT_EQ(meta.Triggers("CLIENTINFO"), QStringList{"CLIENTINFO_BI"});
    EXPECT_TRUE(meta.ProcedureExists("client_count"));
    EXPECT_TRUE(meta.IndexExists("CLIENTINFO_SSN"));
    QString fkName;
    {
        TFBTransaction tx(db.Conn(), true);
        TFBStatement q(tx, "select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS "
                           "where RDB$RELATION_NAME = 'NOTES' and RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
        q.Open();
        fkName = q.Field(0).AsString().trimmed();
    }
    EXPECT_TRUE(meta.ForeignKeyExists("notes", fkName));
    QString type;
    EXPECT_TRUE(meta.ConstraintExists("NOTES", fkName, &type));
    EXPECT_EQ(type, "FOREIGN KEY");

    // The trigger drew key 101 from the generator set to 100.
    TFBTransaction tx(db.Conn());
    TFBStatement q(tx, "select CLIENT_ID from CLIENTINFO");
    q.Open();
    EXPECT_EQ(q.Field(0).AsInteger(), 101);
    TFBStatement proc(tx, "select N from CLIENT_COUNT");
    proc.Open();
    EXPECT_EQ(proc.Field(0).AsInteger(), 1);
    // An executed procedure and an insert with RETURNING give one row back.
    TFBStatement exec(tx, "execute procedure LAST_CLIENT_ID");
    exec.Execute();
    EXPECT_EQ(exec.FieldByName("ID").AsInteger(), 101);
    TFBStatement ret(tx, "insert into CLIENTINFO (LASTNAME) values (:Name) returning CLIENT_ID");
    ret.ParamByName("Name").SetString("Poe");
    ret.Execute();
    EXPECT_EQ(ret.FieldByName("CLIENT_ID").AsInteger(), 102);
    EXPECT_EQ(ret.RowsAffected(), 1);
    tx.Rollback();

    // A bad statement names its line, and the work since the last commit is undone.
    try {
        script.Execute("insert into CLIENTINFO (LASTNAME) values (\"Roe\");\n\ninsert into NOSUCH values (1);");
        FAIL() << "no error";
    } catch (const EFBUnknownObjectError& e) {
        EXPECT_TRUE(e.Message().startsWith("Line 3:")) << e.what();
        EXPECT_TRUE(e.HasCode(FBCode::DsqlRelationError));
    }
    EXPECT_EQ(CountRows(db.Conn(), "CLIENTINFO"), 1);
}

TEST(FBErrorTest, EngineErrorsCarryTheirCodes)
{
    TFBTestDatabase db;
    TFBScript(db.Conn()).Execute(SchemaScript);

    struct TCase
    {
        const char* Sql;
        TFBErrorKind Kind;
        int64_t Code;
    };
    const TCase cases[] = {
        {"insert into CLIENTINFO (CLIENT_ID, SSN) values (101, \"x\")", TFBErrorKind::UniqueViolation,
         FBCode::UniqueKeyViolation},
        {"insert into CLIENTINFO (SSN) values (\"123-45-6789\")", TFBErrorKind::UniqueViolation, FBCode::NoDup},
        {"insert into NOTES (NOTE_ID, CLIENT_ID) values (1, 999)", TFBErrorKind::ForeignKeyViolation,
         FBCode::ForeignKey},
        {"insert into NOTES (NOTE_ID) values (1)", TFBErrorKind::CheckViolation, FBCode::NotValid},
        {"select * from MISSINGTABLE", TFBErrorKind::UnknownObject, FBCode::DsqlRelationError},
        {"select NOCOLUMN from CLIENTINFO", TFBErrorKind::UnknownObject, FBCode::DsqlFieldError},
        {"update CLIENTINFO set LASTNAME = \"a name much longer than forty characters in all\"",
         TFBErrorKind::Truncation, FBCode::StringTruncation},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        TFBTransaction tx(db.Conn());
        try {
            TFBStatement q(tx, c.Sql);
            q.Execute();
            ADD_FAILURE() << "no error";
        } catch (const EFBError& e) {
            EXPECT_EQ(e.Kind(), c.Kind) << e.what();
            EXPECT_TRUE(e.HasCode(c.Code)) << e.what();
            EXPECT_NE(e.SqlCode(), 0);
        }
    }
    // The kinds arrive as classes a caller can catch.
    TFBTransaction tx(db.Conn());
    TFBStatement dup(tx, "insert into CLIENTINFO (CLIENT_ID) values (101)");
    EXPECT_THROW(dup.Execute(), EFBConstraintError);
}

TEST(FBErrorTest, MissingFileAndBadPathAreIOErrors)
{
    TFBTestDatabase db;
    const QString paths[] = {
        QDir(db.Folder()).filePath("missing.fdb"),
        QDir(db.Folder()).filePath("no/such/folder/x.fdb"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        TFBConnectParams p;
        p.Database = path;
        TFBConnection conn(p);
        try {
            conn.Connect();
            ADD_FAILURE() << "connected";
        } catch (const EFBConnectError& e) {
            EXPECT_EQ(e.Code(), FBCode::IOError) << e.what();
            EXPECT_EQ(e.Kind(), TFBErrorKind::IOError);
        }
        EXPECT_FALSE(conn.Connected());
    }
    // A file that is not a database.
    const QString junk = QDir(db.Folder()).filePath("junk.fdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'j'));
    f.close();
    TFBConnectParams p;
    p.Database = junk;
    TFBConnection conn(p);
    try {
        conn.Connect();
        ADD_FAILURE() << "connected";
    } catch (const EFBConnectError& e) {
        EXPECT_EQ(e.Kind(), TFBErrorKind::IOError) << e.what();
    }
}

TEST(FBErrorTest, FileOpenedByAnotherProgramIsAnIOError)
{
    const QString isql = QStandardPaths::findExecutable("isql-fb");
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";
    TFBTestDatabase db;
    db.Conn().Disconnect();

    // Another process holds the file open with its own embedded engine.
    QProcess holder;
    holder.start(isql, {"-q", db.Path(), "-user", "SYSDBA"});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("select 1 from rdb$database;\n");
    ASSERT_TRUE(holder.waitForReadyRead(10000));

    try {
        db.Conn().Connect();
        ADD_FAILURE() << "connected";
    } catch (const EFBConnectError& e) {
        EXPECT_EQ(e.Code(), FBCode::IOError) << e.what();
    }
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
    db.Conn().Connect();  // free again once the other program has gone
    EXPECT_TRUE(db.Conn().Connected());
}

TEST(FBTransactionTest, CommitKeepsRollbackAndUncommittedDestructionUndo)
{
    TFBTestDatabase db;
    db.Run("create table T (A integer)");
    {
        TFBTransaction tx(db.Conn());
        TFBStatement q(tx, "insert into T values (1)");
        q.Execute();
        tx.Commit();
        EXPECT_FALSE(tx.Active());
        q.Execute();  // starts the transaction again
        EXPECT_TRUE(tx.Active());
        tx.Rollback();
    }
    EXPECT_EQ(CountRows(db.Conn(), "T"), 1);
    {
        TFBTransaction tx(db.Conn());
        TFBStatement q(tx, "insert into T values (2)");
        q.Execute();
        // Another transaction does not see uncommitted rows.
        EXPECT_EQ(CountRows(db.Conn(), "T"), 1);
    }
    EXPECT_EQ(CountRows(db.Conn(), "T"), 1);

    // The default transaction commits each statement.
    TFBStatement q(db.Conn().DefaultTransaction(), "insert into T values (3)");
    q.Execute();
    EXPECT_FALSE(db.Conn().DefaultTransaction().Active());
    EXPECT_EQ(CountRows(db.Conn(), "T"), 2);

    // A cursor cut short by a commit reads as ended, not as a dangling handle.
    TFBTransaction tx(db.Conn());
    TFBStatement sel(tx, "select A from T");
    sel.Open();
    EXPECT_FALSE(sel.Eof());
    tx.Commit();
    EXPECT_TRUE(sel.Eof());
    sel.Open();
    EXPECT_FALSE(sel.Eof());
}

TEST(FBGeneratorTest, IncrementZeroReadsOneDrawsAndRollbackKeepsTheDraw)
{
    TFBTestDatabase db;
    db.Run("create generator GEN_X");
    TFBConnection& c = db.Conn();
    EXPECT_EQ(c.GeneratorValue("gen_x", 0), 0);
    EXPECT_EQ(c.GeneratorValue("GEN_X", 1), 1);
    EXPECT_EQ(c.GeneratorValue("GEN_X", 0), 1);
    EXPECT_EQ(c.GeneratorValue("GEN_X", 0), 1);
    {
        TFBTransaction tx(c);
        EXPECT_EQ(c.GeneratorValue("GEN_X", 1, &tx), 2);
        tx.Rollback();
    }
    EXPECT_EQ(c.GeneratorValue("GEN_X", 1), 3);
    // Only plain names reach the SQL text.
    EXPECT_THROW(c.GeneratorValue("GEN_X, 1) from RDB$DATABASE; --", 1), EDatabaseError);
    EXPECT_THROW(c.GeneratorValue("NO_SUCH_GEN", 1), EFBError);
}

TEST(FBServiceTest, BackupAndRestoreThroughFiles)
{
    TFBTestDatabase db;
    TFBScript(db.Conn()).Execute(SchemaScript);
    {
        TFBTransaction tx(db.Conn());
        TFBStatement q(tx, "insert into NOTES (NOTE_ID, CLIENT_ID, NOTE) values (1, 101, :Note)");
        q.ParamByName("Note").SetString(QString(5000, u'n'));
        q.Execute();
        tx.Commit();
    }
    db.Conn().Disconnect();

    const QString fbk = QDir(db.Folder()).filePath("copy.fbk");
    const QString restored = QDir(db.Folder()).filePath("restored.fdb");
    TFBService svc;
    int lines = 0;
    EXPECT_TRUE(svc.Backup(db.Path(), fbk, [&](const QString&) { ++lines; return true; }));
    EXPECT_GT(lines, 10);
    ASSERT_TRUE(QFile::exists(fbk));
    EXPECT_EQ(QFile::permissions(fbk) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    // The output is the service's whole report: the call returns once the
    // restore has ended, its closing lines read, never at a pause of its output.
    QStringList restoreLines;
    EXPECT_TRUE(svc.Restore(fbk, restored, 4096, false, [&](const QString& aLine) {
        restoreLines << aLine;
        return true;
    }));
    EXPECT_TRUE(restoreLines.join(u'\n').contains(QLatin1String("finishing, closing, and going home")))
        << restoreLines.join(u'\n').toStdString();
    EXPECT_EQ(QFile::permissions(restored) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    TFBConnectParams p;
    p.Database = restored;
    TFBConnection copy(p);
    copy.Connect();
    EXPECT_EQ(copy.SqlDialect(), 1);
    EXPECT_EQ(copy.Info().PageSize, 4096);
    TFBTransaction tx(copy, true);
    TFBStatement q(tx, "select C.LASTNAME, N.NOTE from CLIENTINFO C join NOTES N on N.CLIENT_ID = C.CLIENT_ID");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Field(0).AsString(), "Doe");
    EXPECT_EQ(q.Field(1).AsString(), QString(5000, u'n'));
    tx.Commit();
    copy.Disconnect();

    // A restore never overwrites an existing database unless told to.
    EXPECT_THROW(svc.Restore(fbk, restored), EFBError);
    EXPECT_TRUE(svc.Restore(fbk, restored, 8192, true));
    copy.Connect();
    EXPECT_EQ(copy.Info().PageSize, 8192);
    copy.Disconnect();

    // A failing service raises its error; a handler may stop a backup.
    EXPECT_THROW(svc.Backup(QDir(db.Folder()).filePath("missing.fdb"), fbk + "2"), EFBError);
    EXPECT_FALSE(svc.Backup(db.Path(), fbk + "3", [](const QString&) { return false; }));
}
