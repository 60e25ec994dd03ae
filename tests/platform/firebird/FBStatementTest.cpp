#include "FBTestDatabase.h"

#include "foundation/types/DateTime.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One column type: what goes in through a parameter and what must come back.
struct TTypeCase
{
    const char* Column;
    TFBValue In;
    std::function<void(const TFBValue&)> Check;
};

class FBParamTypesTest : public ::testing::TestWithParam<int>
{
};

QByteArray BinarySample()
{
    QByteArray b;
    for (int i = 0; i < 70000; ++i)  // spans several blob segments, with zero bytes
        b.append(char(i % 256));
    return b;
}

} // namespace

TEST(FBConnectionTest, CreatesDialectOneDatabaseOwnerOnly)
{
    TFBTestDatabase db;
    const TFBDatabaseInfo info = db.Conn().Info();
    EXPECT_EQ(info.SqlDialect, 1);
    EXPECT_EQ(db.Conn().SqlDialect(), 1);
    EXPECT_EQ(info.OdsMajor, 12);
    EXPECT_EQ(info.PageSize, 4096);
    EXPECT_GT(info.SizeInBytes(), 0);
    EXPECT_EQ(info.Attachments, 1);
    EXPECT_FALSE(info.ServerVersion.isEmpty());
    EXPECT_EQ(QFile::permissions(db.Path()) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(FBConnectionTest, ReconnectsReportsStatusAndDrops)
{
    TFBTestDatabase db;
    TFBConnection& c = db.Conn();
    int changes = 0;
    c.OnStatusChanged = [&] { ++changes; };
    QStringList monitored;
    c.OnSQLMonitor = [&](const QString& sql) { monitored << sql; };

    TFBTransaction tx(c);
    TFBStatement q(tx, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :Name");
    q.ParamByName("Name").SetString("secret-value");
    q.Open();
    EXPECT_EQ(monitored, QStringList{q.SQL()});  // the text, never the values
    c.Disconnect();
    EXPECT_FALSE(c.Connected());
    EXPECT_FALSE(tx.Active());
    EXPECT_FALSE(q.Prepared());
    c.Connect();
    q.Open();  // prepares again on the new attachment
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(changes, 2);

    c.DropDatabase();
    EXPECT_FALSE(c.Connected());
    EXPECT_FALSE(QFile::exists(db.Path()));
    EXPECT_THROW(c.Connect(), EFBConnectError);
}

TEST_P(FBParamTypesTest, EveryTypeRoundTripsThroughParameters)
{
    const int dialect = GetParam();
    TFBTestDatabase db(dialect);
    db.Run(QStringLiteral("create table T (ID integer not null primary key, I integer, S smallint, "
                          "N numeric(18,4), M numeric(9,2), F double precision, V varchar(40), C char(5), "
                          "TS timestamp, DT date, BT blob sub_type 1, BB blob sub_type 0)"));

    const QString longText = QString(40000, u'x') + QStringLiteral("Zürich");
    const QByteArray binary = BinarySample();
    const TDateTime stamp = DateTime::EncodeDateTime(2024, 5, 1, 14, 30, 15, 250);
    const TDateTime early = DateTime::EncodeDateTime(1890, 3, 2, 6, 0, 0);

    const std::vector<TTypeCase> cases = {
        {"I", TFBValue(), [](const TFBValue& v) { EXPECT_TRUE(v.IsNull()); }},
        {"I", TFBValue::FromInteger(-2147483647), [](const TFBValue& v) { EXPECT_EQ(v.AsInteger(), -2147483647); }},
        {"S", TFBValue::FromInteger(32000), [](const TFBValue& v) { EXPECT_EQ(v.AsInteger(), 32000); }},
        // Money keeps every ten-thousandth, whether stored scaled or (dialect 1) as a double.
        {"N", TFBValue::FromCurrency(Currency::FromRaw(123456789012345)),
         [](const TFBValue& v) { EXPECT_EQ(v.AsCurrency(), Currency::FromRaw(123456789012345)); }},
        {"N", TFBValue::FromCurrency(Currency::FromRaw(-1)),
         [](const TFBValue& v) { EXPECT_EQ(v.AsCurrency(), Currency::FromRaw(-1)); }},
        {"M", TFBValue::FromCurrency(Currency::FromRaw(1234500)),
         [](const TFBValue& v) { EXPECT_EQ(v.AsCurrency(), Currency::FromRaw(1234500)); EXPECT_EQ(v.AsString(), "123.45"); }},
        {"M", TFBValue::FromDouble(0.125),  // the engine rounds a double into two decimals
         [](const TFBValue& v) { EXPECT_NEAR(v.AsDouble(), 0.13, 1e-9); }},
        {"F", TFBValue::FromDouble(1.0 / 3.0), [](const TFBValue& v) { EXPECT_DOUBLE_EQ(v.AsDouble(), 1.0 / 3.0); }},
        {"V", TFBValue::FromString(QStringLiteral("Ünïcode text")),
         [](const TFBValue& v) { EXPECT_EQ(v.AsString(), QStringLiteral("Ünïcode text")); }},
        {"V", TFBValue::FromString(QString()), [](const TFBValue& v) { EXPECT_FALSE(v.IsNull()); EXPECT_EQ(v.AsString(), ""); }},
        // Bytes that are not UTF-8 (text an older Windows program stored) read as Windows-1252.
        {"V", TFBValue::FromBytes(QByteArray("caf\xe9 \x80")),
         [](const TFBValue& v) { EXPECT_EQ(v.AsString(), QStringLiteral("café €")); }},
        {"V", TFBValue::FromInteger(42), [](const TFBValue& v) { EXPECT_EQ(v.AsString(), "42"); }},
        {"C", TFBValue::FromString(QStringLiteral("ab")), [](const TFBValue& v) { EXPECT_EQ(v.AsString(), "ab   "); }},
        {"C", TFBValue::FromBoolean(true), [](const TFBValue& v) { EXPECT_EQ(v.AsString().trimmed(), "T"); }},
        {"TS", TFBValue::FromDateTime(stamp), [=](const TFBValue& v) { EXPECT_NEAR(v.AsDateTime(), stamp, 1e-8); }},
        {"TS", TFBValue::FromDateTime(early), [=](const TFBValue& v) { EXPECT_NEAR(v.AsDateTime(), early, 1e-8); }},
        // DATE keeps the time of day in dialect 1 (it is a timestamp there), not in dialect 3.
        {"DT", TFBValue::FromDateTime(stamp),
         [=](const TFBValue& v) {
             EXPECT_NEAR(v.AsDateTime(), dialect == 1 ? stamp : DateTime::DateOf(stamp), 1e-8);
         }},
        {"BT", TFBValue::FromString(longText), [=](const TFBValue& v) { EXPECT_EQ(v.AsString(), longText); }},
        {"BB", TFBValue::FromBytes(binary), [=](const TFBValue& v) { EXPECT_EQ(v.AsBytes(), binary); }},
        {"BB", TFBValue(), [](const TFBValue& v) { EXPECT_TRUE(v.IsNull()); }},
    };

    TFBTransaction tx(db.Conn());
    int id = 0;
    for (const TTypeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("dialect %1 column %2 case %3").arg(dialect).arg(c.Column).arg(id).toStdString());
        ++id;
        TFBStatement ins(tx, QStringLiteral("insert into T (ID, %1) values (:ID, :Value)").arg(c.Column));
        ins.ParamByName("id").SetInteger(id);
        ins.ParamByName("VALUE").Set(c.In);
        ins.Execute();
        EXPECT_EQ(ins.RowsAffected(), 1);

        TFBStatement sel(tx, QStringLiteral("select %1 from T where ID = :ID").arg(c.Column));
        sel.ParamByName("ID").SetInteger(id);
        sel.Open();
        ASSERT_FALSE(sel.Eof());
        c.Check(sel.FieldByName(c.Column));
        sel.Next();
        EXPECT_TRUE(sel.Eof());
    }
    tx.Commit();
}

INSTANTIATE_TEST_SUITE_P(Dialects, FBParamTypesTest, ::testing::Values(1, 3));

TEST(FBStatementTest, DescribesColumnsAsTheDialectStoresThem)
{
    TFBTestDatabase db(1);
    db.Run("create table T (N numeric(18,4), M numeric(9,2), DT date, V varchar(10), BT blob sub_type 1)");
    TFBStatement q(db.Conn().DefaultTransaction(), "select N, M, DT, V as Alias, BT from T");
    q.Prepare();
    ASSERT_EQ(q.FieldCount(), 5);
    EXPECT_EQ(q.Columns()[0].DataType, TFieldType::ftFloat);    // over 9 digits: a double in dialect 1
    EXPECT_EQ(q.Columns()[1].DataType, TFieldType::ftBCD);
    EXPECT_EQ(q.Columns()[2].DataType, TFieldType::ftDateTime);
    EXPECT_EQ(q.Columns()[3].Name, "ALIAS");
    EXPECT_EQ(q.Columns()[3].FieldName, "V");
    EXPECT_EQ(q.Columns()[3].Relation, "T");
    EXPECT_EQ(q.Columns()[3].Size, 10);
    EXPECT_EQ(q.Columns()[4].DataType, TFieldType::ftMemo);
}

TEST(FBStatementTest, NamedParametersSkipLiteralsAndRepeat)
{
    TFBTestDatabase db(1);
    db.Run("create table T (A integer, B varchar(20))");
    TFBTransaction tx(db.Conn());
    // In dialect 1 double quotes delimit text, so ":x" inside them is text.
    TFBStatement ins(tx, "insert into T (A, B) values (:A, \"a :x here\")");
    EXPECT_EQ(ins.ParamNames(), QStringList{"A"});
    ins.ParamByName("A").SetInteger(7);
    ins.Execute();

    TFBStatement sel(tx, "select B from T where A = :A or A = :a + 0 /* :ignored */ -- :also\n and B <> ':no'");
    EXPECT_EQ(sel.ParamNames(), QStringList{"A"});
    sel.ParamByName("a").SetInteger(7);
    sel.Open();
    ASSERT_FALSE(sel.Eof());
    EXPECT_EQ(sel.Field(0).AsString(), "a :x here");
    EXPECT_THROW(sel.ParamByName("missing"), EDatabaseError);
    EXPECT_THROW(sel.FieldByName("missing"), EDatabaseError);
}

TEST(FBStatementTest, PreparedOnceRunsManyTimes)
{
    TFBTestDatabase db(1);
    db.Run("create table T (A integer)");
    TFBTransaction tx(db.Conn());
    TFBStatement ins(tx, "insert into T (A) values (:A)");
    for (int i = 1; i <= 5; ++i) {
        ins.ParamByName("A").SetInteger(i);
        ins.Execute();
    }
    TFBStatement sum(tx, "select count(*), sum(A) from T");
    sum.Open();
    EXPECT_EQ(sum.Field(0).AsInteger(), 5);
    EXPECT_EQ(sum.Field(1).AsInteger(), 15);
}

// A fixed-length text comes back as the characters stored, padded to its
// declared length only, whatever the width of the charset's characters.
TEST(FBStatementTest, FixedLengthTextKeepsItsDeclaredLength)
{
    TFBTestDatabase db;
    db.Run(QStringLiteral("create table T (ID integer, F char(1) character set UTF8, C char(4) character set UTF8)"));
    db.Run(QStringLiteral("insert into T values (1, 'F', 'ab')"));
    db.Run(QString::fromUtf8("insert into T values (2, '\xc3\xa9', '\xc3\xa9t\xc3\xa9 ')"));
    db.Run(QStringLiteral("insert into T values (3, ' ', '    ')"));
    TFBTransaction tx(db.Conn());
    TFBStatement q(tx, QStringLiteral("select F, C from T order by ID"));
    q.Open();
    const std::vector<std::pair<QString, QString>> expected = {
        {"F", "ab  "}, {QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xc3\xa9t\xc3\xa9 ")}, {" ", "    "}};
    for (const auto& [f, c] : expected) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Field(0).AsString(), f);
        EXPECT_EQ(q.Field(1).AsString(), c);
        q.Next();
    }
}
