#include "FreshClientDB.h"

#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QFile>

namespace {

void Bind(TFBStatement& aQuery, const QVariantList& aValues)
{
    for (int i = 0; i < aValues.size(); ++i)
        aQuery.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetVariant(aValues[i]);
}

} // namespace

void FreshClientDBTest::SetUp()
{
    const QString pristine = PristineClientDBPath();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FPath = QDir(TestRunFolder()).filePath(QStringLiteral("%1-%2.fdb").arg(info->test_suite_name(), info->name()));
    QFile::remove(FPath);
    ASSERT_TRUE(QFile::copy(pristine, FPath));
    QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    FDB = std::make_unique<TDBAccess>();
    FDB->SetConnectParams(TestDBParams(FPath));
    FDB->Connect();
    ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
}

void FreshClientDBTest::TearDown()
{
    FDB.reset();
    QFile::remove(FPath);
}

QVariant FreshClientDBTest::Run(const QString& aSql, const QVariantList& aValues)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, aSql);
    Bind(q, aValues);
    q.Execute();
    const QVariant result = q.FieldCount() > 0 && q.Active() ? q.Field(0).AsVariant() : QVariant();
    tx->Commit();
    return result;
}

QVariant FreshClientDBTest::Value(const QString& aSql, const QVariantList& aValues)
{
    auto tx = FDB->CreateTransaction(true);
    TFBStatement q(*tx, aSql);
    Bind(q, aValues);
    q.Open();
    const QVariant result = q.Eof() ? QVariant() : q.Field(0).AsVariant();
    q.Close();
    tx->Commit();
    return result;
}

int FreshClientDBTest::Count(const QString& aSql, const QVariantList& aValues)
{
    return Value(aSql, aValues).toInt();
}

int FreshClientDBTest::AddClient(const QString& aLastName, const QString& aFirstName, const QString& aSpouseName)
{
    const int id = Run("insert into CLIENTINFO (LASTNAME, FIRSTNAME, SPOUSENAME) values (:P1, :P2, :P3) returning CLIENT_ID",
                       {aLastName, aFirstName, aSpouseName.isNull() ? QVariant() : QVariant(aSpouseName)})
                       .toInt();
    Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:P1, 0)", {id});
    return id;
}
