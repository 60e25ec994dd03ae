#include "ArchiveTestSupport.h"

#include "../../UiTestEnvironment.h"
#include "foundation/routines/FileRoutines.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QUuid>

namespace {
[[maybe_unused]] ::testing::Environment* const ArchiveTestEnv =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_ui_report_archive_tests"));
}

void ArchiveDBTest::SetUp()
{
    const QString path = CopyPristineClientDB(QStringLiteral("archive/%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    FDB = std::make_unique<TDBAccess>();
    FDB->SetConnectParams(TestDBParams(path));
    FDB->Connect();
    ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
}

void ArchiveDBTest::TearDown()
{
    FDB.reset();
}

int ArchiveDBTest::AddClient(const QString& aFirst, const QString& aLast)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement c(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values (:F, :L) returning CLIENT_ID");
    c.ParamByName("F").SetString(aFirst);
    c.ParamByName("L").SetString(aLast);
    c.Execute();
    const int id = c.FieldByName("CLIENT_ID").AsInteger();
    tx->Commit();
    return id;
}

int ArchiveDBTest::AddArchive(int aClient, TDateTime aPrinted, const QByteArray& aDoc, int aType, bool aCompressed,
                              const QString& aCalculator)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, "insert into REPORTARCHIVE (CLIENT_ID, PRINT_DATETIME, PRINT_ARCHIVE, CALCULATOR, PRINTED_REPORTS, "
                        "ENCRYPTED, COMPRESSED, ARCHIVETYPE_ID) values (:C, :AT, :DOC, :CALC, 'Summary', 'F', :COMP, :TYPE) "
                        "returning REPORTARCHIVE_ID");
    q.ParamByName("C").SetInteger(aClient);
    q.ParamByName("AT").SetDateTime(aPrinted);
    q.ParamByName("DOC").SetBytes(aCompressed ? CompressBytes(aDoc) : aDoc);
    q.ParamByName("CALC").SetString(aCalculator);
    q.ParamByName("COMP").SetString(aCompressed ? "T" : "F");
    q.ParamByName("TYPE").SetInteger(aType);
    q.Execute();
    const int id = q.FieldByName("REPORTARCHIVE_ID").AsInteger();
    tx->Commit();
    return id;
}

QList<int> ArchiveDBTest::AddArchives(int aClient, int aCount, TDateTime aFirstPrinted)
{
    QList<int> ids;
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, "insert into REPORTARCHIVE (CLIENT_ID, PRINT_DATETIME, PRINT_ARCHIVE, CALCULATOR, ENCRYPTED, "
                        "COMPRESSED, ARCHIVETYPE_ID) values (:C, :AT, 'x', 'Gap Analysis', 'F', 'F', 1) returning REPORTARCHIVE_ID");
    for (int i = 0; i < aCount; ++i) {
        q.ParamByName("C").SetInteger(aClient);
        q.ParamByName("AT").SetDateTime(aFirstPrinted + i);
        q.Execute();
        ids << q.FieldByName("REPORTARCHIVE_ID").AsInteger();
    }
    tx->Commit();
    return ids;
}

int ArchiveDBTest::Count(const QString& aSql)
{
    auto tx = FDB->CreateTransaction(true);
    TFBStatement q(*tx, aSql);
    q.Open();
    const int n = q.Field(0).AsInteger();
    q.Close();
    tx->Commit();
    return n;
}

void ArchiveDBTest::Run(const QString& aSql)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, aSql);
    q.Execute();
    tx->Commit();
}

QByteArray ArchiveTestPdf(const QString& aText, int aPages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(aText);
        QPainter p(&writer);
        for (int i = 0; i < aPages; ++i) {
            if (i > 0)
                writer.newPage();
            QFont f = p.font();
            f.setPointSize(24);
            p.setFont(f);
            p.drawText(QPointF(400, 800), QStringLiteral("%1 page %2").arg(aText).arg(i + 1));
        }
    }
    return bytes;
}
