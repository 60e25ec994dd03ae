#include "model/tax/BuiltInTaxLibrary.h"
#include "model/tax/LibraryStream.h"
#include "model/tax/TaxTableItems.h"
#include "model/tax/TaxTableReader.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray SmallLibrary(int aEncoding)
{
    TTaxTableItem t;
    t.FTableId = 89;
    t.FTableName = QStringLiteral("Federal 1040");
    TTaxYearItem& y = t.FYears.Add(2024);
    y.FDescription = QStringLiteral("2024");
    TTaxStatusItem& s = y.FStatuses.Add();
    s.FAbbr = QStringLiteral("S");
    TTaxBracketItem b;
    b.FHighIncome = Currency(-1);
    b.FPercent = 10;
    s.FTaxBrackets.push_back(b);
    TTaxDataItem data;
    data.FTaxYear = 2024;
    return WriteTaxTableLibrary({&t}, data, aEncoding);
}

void PutInt32(QByteArray& aBytes, qsizetype aAt, qint32 aValue)
{
    qToLittleEndian(aValue, aBytes.data() + aAt);
}

void PutInt64(QByteArray& aBytes, qsizetype aAt, qint64 aValue)
{
    qToLittleEndian(aValue, aBytes.data() + aAt);
}

// Layout of SmallLibrary: "TDir", count 2, (0, loc) (89, loc), "TTbl", count 1, then the record.
constexpr qsizetype DirCount = 4;
constexpr qsizetype TableEntryLocation = 8 + 8 + 4;
constexpr qsizetype EndOfDirectory = 8 + 2 * 8;
constexpr qsizetype RecordStart = EndOfDirectory + 8;

} // namespace

TEST(TaxLibrarySafety, EveryTruncationIsRefused)
{
    for (int encoding : {reNone, reZlib}) {
        const QByteArray whole = SmallLibrary(encoding);
        ASSERT_NO_THROW(TTaxTableBytesReader(whole).Validate());
        for (qsizetype n = 0; n < whole.size(); ++n) {
            TTaxTableBytesReader reader(whole.left(n));
            EXPECT_THROW(reader.Validate(), ELibraryFormatError) << "kept " << n << " of " << whole.size();
        }
    }
}

TEST(TaxLibrarySafety, ForgedCountsAndLengthsAreRefused)
{
    const QByteArray plain = SmallLibrary(reNone);
    // The year count inside the plain item stream: after tags 1,2,3,4,5,7,8,9 of the table.
    const QByteArray item = plain.mid(RecordStart + 12);
    const qsizetype yearTag = item.indexOf('\x06', 1 + 4 + 1 + 1 + 12);
    ASSERT_GT(yearTag, 0);

    struct TCase
    {
        const char* Name;
        std::function<void(QByteArray&)> Forge;
    };
    const TCase cases[] = {
        {"directory count", [](QByteArray& b) { PutInt32(b, DirCount, 0x7FFFFFFF); }},
        {"record location past the end", [](QByteArray& b) { PutInt32(b, TableEntryLocation, 0x7FFFFFF0); }},
        {"record length past the end", [](QByteArray& b) { PutInt64(b, RecordStart + 4, qint64(1) << 60); }},
        {"negative record length", [](QByteArray& b) { PutInt64(b, RecordStart + 4, -8); }},
        {"year count", [&](QByteArray& b) { PutInt32(b, RecordStart + 12 + yearTag + 1, 1000000); }},
        {"text length", [](QByteArray& b) {
             // The table name's length prefix follows tag 1 (5 bytes) and tag 2.
             b[RecordStart + 12 + 6] = char(0xFF);
             b[RecordStart + 12 + 7] = char(0xFF);
         }},
        {"enciphered record", [](QByteArray& b) { b[RecordStart + 3] = 2; }},
        {"record of another table", [](QByteArray& b) { PutInt32(b, 8 + 8, 74); }},
        {"magic", [](QByteArray& b) { b[0] = 't'; }},
        {"damaged zlib", [](QByteArray&) {}},
    };
    for (const TCase& c : cases) {
        QByteArray bytes = plain;
        if (QByteArray(c.Name) == "damaged zlib") {
            bytes = SmallLibrary(reZlib);
            bytes[RecordStart + 12 + 4] = char(bytes[RecordStart + 12 + 4] ^ 0x55);
        } else {
            c.Forge(bytes);
        }
        TTaxTableBytesReader reader(bytes);
        EXPECT_THROW(reader.Validate(), ELibraryFormatError) << c.Name;
    }
}

TEST(TaxLibrarySafety, ForgedSettingsCountsAreRefused)
{
    TTaxYearItem year;
    EXPECT_THROW(year.SetSettingsText(QStringLiteral("[Main]\r\nStatusCount=2000000000")), ELibraryFormatError);
    EXPECT_THROW(year.SetSettingsText(QStringLiteral("[Main]\r\nStatusCount=1\r\n[Status_0]\r\nBracketCount=99999999")),
                 ELibraryFormatError);
    EXPECT_THROW(year.SetSettingsText(QStringLiteral("[Main]\r\nScript=%ZZ")), ELibraryFormatError);
}

TEST(TaxLibrarySafety, MalformedTableTextIsRefused)
{
    // The built-in texts build; the checks of the builder catch gaps and missing sources.
    ASSERT_TRUE(BuiltInTaxLibraryAvailable());
    EXPECT_NO_THROW(TTaxTableBytesReader(BuiltInTaxLibrary()).Validate());
    EXPECT_THROW(BuildTaxTableLibrary(QStringLiteral("/nonexistent-folder")), ETaxDataError);
}
