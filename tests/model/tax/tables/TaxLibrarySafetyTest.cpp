#include "model/tax/tables/BuiltInTaxLibrary.h"
#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTableReader.h"

#include <QFile>
#include <QTemporaryDir>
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

namespace {

// A folder of table texts: one table, 500, with the given data file lines.
class TTableTextFolder
{
public:
    explicit TTableTextFolder(const QString& aData, const QString& aScript = {})
    {
        Write(QStringLiteral("tax_library.ini"), QStringLiteral("[Data]\nTaxYear=2026\nLastUpdated=2026-01-02\n"));
        Write(QStringLiteral("tax_tables.csv"),
              QStringLiteral("table_id,name,abbr,is_state,state_id,visible,redirect_id,default_year,data_file,year_script\n"
                             "500,Test,TT,1,1,1,0,2026,t.csv,%1\n")
                  .arg(aScript.isEmpty() ? QString() : QStringLiteral("y.pas")));
        Write(QStringLiteral("tax_statuses.csv"), QStringLiteral("table_id,abbr,name,visible\n500,S,Single,1\n500,S1,Single1,0\n"));
        Write(QStringLiteral("t.csv"),
              QStringLiteral("year,status,item,lower_bound,upper_bound,rate_percent,amount,base_tax,sources,note\n") + aData);
        if (!aScript.isEmpty())
            Write(QStringLiteral("y.pas"), aScript);
    }
    QString Path() const { return FDir.path(); }

private:
    void Write(const QString& aName, const QString& aText)
    {
        QFile f(FDir.filePath(aName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText.toUtf8());
    }
    QTemporaryDir FDir;
};

const QString ValidData = QStringLiteral(
    "2025,S,deduction,,,,1000,,src,\n"
    "2025,S,allowance,,,,500,,src,\n"
    "2025,S,bracket,0,10000,0,,,src,\n"
    "2025,S,bracket,10000,,5,,300,src,a jump at the bound\n"
    "2025,S1,deduction,,,,0,,src,\n"
    "2025,S1,bracket,0,,1,,,src,\n"
    "2026,,none,,,,,,src; UNVERIFIED,nothing published\n");

} // namespace

TEST(TaxTableText, AllowancesBaseTaxesHiddenStatusesAndEmptyYearsAreBuilt)
{
    const TTableTextFolder folder(ValidData, QStringLiteral("var\n  aFinished: Boolean;\r\nbegin\nend.\n\n"));
    TTaxTableBytesReader reader(BuildTaxTableLibrary(folder.Path()));
    std::unique_ptr<TTaxTableItem> table(reader.ReadTaxTable(500));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->FYears.size(), 2u);
    const TTaxYearItem* none = table->FYears.ByID(2026);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->FHasCalcs);
    EXPECT_TRUE(none->FStatuses.empty());
    const TTaxYearItem* year = table->FYears.ByID(2025);
    ASSERT_TRUE(year);
    EXPECT_TRUE(year->FHasCalcs);
    EXPECT_TRUE(year->FShowAllowPrompt);
    EXPECT_EQ(year->FScript, QStringLiteral("var\r\n  aFinished: Boolean;\r\nbegin\r\nend."));
    ASSERT_EQ(year->FStatuses.size(), 2u);
    const TTaxStatusItem& s = year->FStatuses[0];
    EXPECT_TRUE(s.FVisible);
    EXPECT_EQ(s.FDeduction, Currency(1000));
    EXPECT_DOUBLE_EQ(s.FAllowance, 500);
    ASSERT_EQ(s.FTaxBrackets.size(), 2u);
    EXPECT_EQ(s.FTaxBrackets[1].FBaseTax, Currency(300));
    EXPECT_FALSE(year->FStatuses[1].FVisible);
}

TEST(TaxTableText, TableTextRulesAreChecked)
{
    const char* bad[] = {
        "2026,S,deduction,,,,1000,,src,\n2026,,none,,,,,,src,\n",                 // figures and "none" in one year
        "2026,,none,,,,,,src,\n2026,S,deduction,,,,1000,,src,\n",                 // ... in either order
        "2026,S,deduction,,,,-5,,src,\n2026,S,bracket,0,,1,,,src,\n",             // negative deduction
        "2026,S,deduction,,,,0,,src,\n2026,S,allowance,,,,-1,,src,\n2026,S,bracket,0,,1,,,src,\n",
        "2026,S,deduction,,,,0,,src,\n2026,S,allowance,,,,1,,src,\n2026,S,allowance,,,,2,,src,\n"
        "2026,S,bracket,0,,1,,,src,\n",                                            // a second allowance
        "2026,S,deduction,,,,0,,src,\n2026,S,bracket,0,,1,,-3,src,\n",            // negative base tax
        "2026,S,deduction,,,,0,,src,\n2026,S,bracket,0,,1,,x,src,\n",             // base tax not an amount
        "2026,,none,,,,,,,\n",                                                     // no source
    };
    for (const char* data : bad) {
        const TTableTextFolder folder(QString::fromLatin1(data));
        EXPECT_THROW(BuildTaxTableLibrary(folder.Path()), ETaxDataError) << data;
    }
    const TTableTextFolder good(ValidData);
    EXPECT_NO_THROW(BuildTaxTableLibrary(good.Path()));
}
