#include "clients/transfer/TransferStream.h"

#include <gtest/gtest.h>

using namespace TransferFormat;

namespace {

QByteArray OneSection(const std::vector<TTableField>& aFields, const QString& aGuid = {})
{
    TTransferWriter w;
    w.WriteHeader();
    w.BeginSection(QStringLiteral("ClientNotes"));
    w.AddRow(TTransferWriter::BuildRow(aGuid, QStringLiteral("Note_Id"), aFields));
    w.EndSection();
    w.Finish();
    return w.Bytes();
}

TTableRecord ReadBack(const QByteArray& aBytes, QString* aGuid = nullptr)
{
    TTransferReader r(aBytes);
    EXPECT_EQ(r.CheckHeader(), QString());
    r.ReadDirectory();
    int rows = 0;
    EXPECT_EQ(r.OpenSection(QStringLiteral("CLIENTNOTES"), rows), QStringLiteral("ClientNotes"));
    EXPECT_EQ(rows, 1);
    QString guid;
    TTableRecord rec;
    r.ReadRow(guid, rec);
    if (aGuid)
        *aGuid = guid;
    return rec;
}

TTableField Field(const char* aName, int aType, QVariant aValue)
{
    TTableField f;
    f.Name = QString::fromLatin1(aName);
    f.FieldType = aType;
    f.IsNull = !aValue.isValid();
    f.Value = std::move(aValue);
    return f;
}

} // namespace

TEST(TransferStream, EmptyExportIsHeaderAndEmptyDirectory)
{
    TTransferWriter w;
    w.WriteHeader();
    w.Finish();
    const QByteArray b = w.Bytes();
    ASSERT_EQ(b.size(), 16);
    EXPECT_EQ(b.left(8), QByteArray("ZARQCLNT"));
    EXPECT_EQ(b.mid(8, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(b.mid(10, 4), QByteArray("\x0e\x00\x00\x00", 4));  // directory at 14
    EXPECT_EQ(b.mid(14, 2), QByteArray("\x00\x00", 2));          // count 0
}

TEST(TransferStream, StringPrefixCountsUtf8BytesInSevenBitGroups)
{
    struct Case { QString Text; QByteArray Prefix; };
    const Case cases[] = {
        {QString(), QByteArray("\x00", 1)},
        {QStringLiteral("a"), QByteArray("\x01")},
        {QString::fromUtf8("é"), QByteArray("\x02")},
        {QString(127, u'x'), QByteArray("\x7f")},
        {QString(128, u'x'), QByteArray("\x80\x01")},
        {QString(300, u'x'), QByteArray("\xac\x02")},
        {QString(16384, u'x'), QByteArray("\x80\x80\x01")},
    };
    for (const Case& c : cases) {
        QByteArray b;
        TTransferWriter::PutString(b, c.Text);
        EXPECT_EQ(b.left(c.Prefix.size()), c.Prefix) << c.Text.size();
        EXPECT_EQ(b.size(), c.Prefix.size() + c.Text.toUtf8().size());
        TTransferReader r(b);
        EXPECT_EQ(r.GetString(), c.Text);
    }
}

TEST(TransferStream, FieldBytesFollowTheTypeTable)
{
    struct Case { TTableField F; QByteArray Bytes; };
    const Case cases[] = {
        // name "A", type, null flag, value
        {Field("A", ftText, QString()), QByteArray("\x01" "A" "\x01" "\x00" "\x00", 5)},   // empty text
        {Field("A", ftText, QVariant()), QByteArray("\x01" "A" "\x01" "\x01", 4)},         // null text
        {Field("A", ftInt32, -2), QByteArray("\x01" "A" "\x03" "\x00" "\xfe\xff\xff\xff", 8)},
        {Field("A", ftInt16, 258), QByteArray("\x01" "A" "\x02" "\x00" "\x02\x01", 6)},
        {Field("A", ftDouble, 1.0), QByteArray("\x01" "A" "\x06" "\x00" "\x00\x00\x00\x00\x00\x00\xf0\x3f", 12)},
        {Field("A", ftBytes, QByteArray()), QByteArray("\x01" "A" "\x0c" "\x00" "\x00\x00\x00\x00", 8)},  // 0-byte blob
        {Field("A", ftBytes, QByteArray("\x00\x01", 2)),
         QByteArray("\x01" "A" "\x0c" "\x00" "\x02\x00\x00\x00" "\x00\x01", 10)},
    };
    for (const Case& c : cases) {
        QByteArray b;
        TTransferWriter::PutField(b, c.F);
        EXPECT_EQ(b.toHex(), c.Bytes.toHex()) << c.F.FieldType;
    }
}

TEST(TransferStream, ValuesRoundTrip)
{
    QByteArray blob;
    for (int i = 0; i < 1000; ++i)
        blob.append(char(i * 7));
    const std::vector<TTableField> fields = {
        Field("Note_Id", ftInt32, 42),
        Field("GUID", ftText, QStringLiteral("{00000000-0000-0000-0000-000000000001}")),
        Field("Empty", ftText, QString("")),
        Field("Missing", ftText, QVariant()),
        Field("Accent", ftText, QString::fromUtf8("Zoë – café")),
        Field("Amount", ftDouble, 1234.5678),
        Field("When", ftDateTime, 45000.25),
        Field("Blob", ftBytes, blob),
        Field("EmptyBlob", ftBytes, QByteArray("", 0)),
    };
    QString guid;
    const TTableRecord rec = ReadBack(OneSection(fields, QStringLiteral("{G}")), &guid);
    EXPECT_EQ(guid, QStringLiteral("{G}"));
    EXPECT_EQ(rec.KeyField, QStringLiteral("Note_Id"));
    ASSERT_EQ(rec.Fields.size(), fields.size());
    EXPECT_EQ(rec.GetValue(QStringLiteral("note_id")).toInt(), 42);
    const TTableField* empty = rec.Find(QStringLiteral("Empty"));
    const TTableField* missing = rec.Find(QStringLiteral("Missing"));
    EXPECT_FALSE(empty->IsNull);
    EXPECT_EQ(empty->Value.toString(), QString());
    EXPECT_TRUE(missing->IsNull);
    EXPECT_EQ(rec.GetValue(QStringLiteral("Accent")).toString(), QString::fromUtf8("Zoë – café"));
    EXPECT_EQ(rec.GetValue(QStringLiteral("Amount")).toDouble(), 1234.5678);
    EXPECT_EQ(rec.GetValue(QStringLiteral("When")).toDouble(), 45000.25);
    EXPECT_EQ(rec.GetValue(QStringLiteral("Blob")).toByteArray(), blob);
    EXPECT_TRUE(rec.Find(QStringLiteral("EmptyBlob"))->IsNull);  // 0 bytes read back as null
}

TEST(TransferStream, RowWithoutGuidStartsWithZeroThenKeyName)
{
    const QByteArray row = TTransferWriter::BuildRow({}, QStringLiteral("K"), {});
    EXPECT_EQ(row.toHex(), QByteArray("\x00\x01K\x00\x00", 5).toHex());
}

TEST(TransferStream, IntegersBeyond32BitsAreRefusedNotTruncated)
{
    QByteArray b;
    EXPECT_THROW(TTransferWriter::PutField(b, Field("Big", ftInt32, qlonglong(1) << 32)), ETransferStreamError);
    EXPECT_THROW(TTransferWriter::PutField(b, Field("X", 7, 1)), ETransferStreamError);
    try {
        TTransferWriter::PutField(b, Field("X", 9, 1));
    } catch (const ETransferStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("unknown field type 9"));
    }
}

TEST(TransferStream, MoreThan65535RowsOfOneTableAreRefusedNamingIt)
{
    TTransferWriter w;
    w.WriteHeader();
    w.BeginSection(QStringLiteral("PaycheckInfo"));
    const QByteArray row = TTransferWriter::BuildRow({}, QStringLiteral("K"), {});
    for (int i = 0; i < MaxCount; ++i)
        w.AddRow(row);
    try {
        w.AddRow(row);
        FAIL() << "row 65,536 was taken";
    } catch (const ETransferStreamError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PaycheckInfo")));
    }
}

TEST(TransferStream, HeaderChecks)
{
    struct Case { QByteArray Bytes; QString Error; bool Throws; };
    const Case cases[] = {
        {QByteArray("XARQCLNT\x01\x00\x0e\x00\x00\x00\x00\x00", 16), QStringLiteral("Unknown file type"), false},
        {QByteArray("ZARQCLNT\x02\x00\x0e\x00\x00\x00\x00\x00", 16), QStringLiteral("Unknown file version"), false},
        {QByteArray("ZARQCLNT\x01\x00", 10), QString(), false},
        {QByteArray("Z"), QString(), true},
        {QByteArray("ZARQCLNT\x01", 9), QString(), true},
    };
    for (const Case& c : cases) {
        TTransferReader r(c.Bytes);
        if (c.Throws)
            EXPECT_THROW(r.CheckHeader(), ETransferStreamError) << c.Bytes.size();
        else
            EXPECT_EQ(r.CheckHeader(), c.Error);
    }
}

TEST(TransferStream, TrailingBytesAfterTheDirectoryAreNeverRead)
{
    QByteArray b = OneSection({Field("Note_Id", ftInt32, 1)});
    b.append("garbage after the directory");
    EXPECT_EQ(ReadBack(b).GetValue(QStringLiteral("Note_Id")).toInt(), 1);
}

TEST(TransferStream, HostileBytesRaiseStreamErrors)
{
    const QByteArray good = OneSection({Field("Note_Id", ftInt32, 1), Field("Text", ftText, QStringLiteral("abc"))});
    // Offsets in `good`: section at 14, name "ClientNotes" (1+11), row count at 26, row at 28.
    auto patched = [&](int aAt, const QByteArray& aBytes) {
        QByteArray b = good;
        b.replace(aAt, aBytes.size(), aBytes);
        return b;
    };
    const int dir = good.size() - 6;
    struct Case { const char* What; QByteArray Bytes; };
    const std::vector<Case> cases = {
        {"directory past the end", patched(10, QByteArray("\xff\x00\x00\x00", 4))},
        {"negative directory", patched(10, QByteArray("\xff\xff\xff\xff", 4))},
        {"section offset past the end", patched(dir + 2, QByteArray("\x00\x10\x00\x00", 4))},
        {"section offset in the header", patched(dir + 2, QByteArray("\x02\x00\x00\x00", 4))},
        {"section count past the end", patched(dir, QByteArray("\x05\x00", 2))},
        {"six-byte length prefix", patched(14, QByteArray("\x80\x80\x80\x80\x80\x01", 6))},
        {"length prefix past the end", patched(14, QByteArray("\xff\xff\x03", 3))},
        {"row count larger than the bytes", patched(26, QByteArray("\xff\xff", 2))},
        {"field count larger than the bytes", patched(28 + 1 + 8, QByteArray("\xff\x7f", 2))},
        {"unknown type code", patched(28 + 1 + 8 + 2 + 8, QByteArray("\x63", 1))},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(
            {
                TTransferReader r(c.Bytes);
                ASSERT_EQ(r.CheckHeader(), QString());
                r.ReadDirectory();
                for (const QString& name : r.SectionNames()) {
                    int rows = 0;
                    r.OpenSection(name, rows);
                    for (int i = 0; i < rows; ++i) {
                        QString guid;
                        TTableRecord rec;
                        r.ReadRow(guid, rec);
                    }
                }
            },
            ETransferStreamError)
            << c.What;
    }
}

TEST(TransferStream, EveryCutOfAValidStreamRaisesOrReadsLess)
{
    const QByteArray good = OneSection({Field("Note_Id", ftInt32, 1), Field("Text", ftText, QStringLiteral("abc"))});
    for (int cut = 1; cut < good.size(); ++cut) {
        TTransferReader r(good.left(cut));
        try {
            if (!r.CheckHeader().isEmpty())
                continue;
            r.ReadDirectory();
            int rows = 0;
            r.OpenSection(QStringLiteral("ClientNotes"), rows);
            QString guid;
            TTableRecord rec;
            for (int i = 0; i < rows; ++i)
                r.ReadRow(guid, rec);
            ADD_FAILURE() << "a stream cut at " << cut << " read through";
        } catch (const ETransferStreamError&) {
        }
    }
}
