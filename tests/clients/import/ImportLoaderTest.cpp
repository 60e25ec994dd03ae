#include "../../TestPrinters.h"
#include "XlsxFixture.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportLoader.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "foundation/routines/GeneralLists.h"
#include "model/tax/employer/Employer.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        S.Employer().EditorMode = eemAdvanced;
        S.FileType = teText;
        S.TextFileSettings().FieldDelimiter = QLatin1Char(',');
        S.TextFileSettings().TextQualifierType = smtqDoubleQuote;
        S.TextFileSettings().TrimSpaces = tsBothSides;
        auto& dc = S.DataConfig();
        dc.FirstDataRow = 2;
        dc.FieldNameRow = 1;
        dc.DecimalSeparator = QLatin1Char('.');
        dc.ThousandsSeparator = QLatin1Char(',');
        dc.CurrencySymbol = QStringLiteral("$");
        dc.DateDelimiter = QLatin1Char('/');
    }
    QString Write(const char* aName, const QByteArray& aData)
    {
        const QString f = Dir.filePath(QString::fromLatin1(aName));
        QFile file(f);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aData);
        return f;
    }
    bool Load(QString& aError, int aEmployerPayPerYear = 12)
    {
        TImportLoader loader(S, Record, Fields, aEmployerPayPerYear);
        loader.OnError = OnError;
        loader.OnProgress = OnProgress;
        return loader.LoadImportData(aError);
    }
    QVariant V(int aRow, const char* aField) const { return Record.Value(aRow, QString::fromLatin1(aField)); }

    QTemporaryDir Dir;
    TSMImportSettings S;
    TImportRecord Record{false};
    TImportFieldAvailability Fields{S, Record, {}};
    std::function<bool(const QString&)> OnError;
    std::function<bool(int, int)> OnProgress;
};

} // namespace

TEST_F(ImportLoaderTest, ADelimitedCensusLoadsWithItsConversions)
{
    S.FileName = Write("census.csv", "Last,First,Income,PPY,Sec125,Gender,UseSS,DOB,Note\r\n"
                                     "\"Smith, Jr.\",John,\"$52,000.00\",26,#DIV/0!,male,yes,01/15/1960,#DIV/0!\r\n"
                                     ",,,,,,,,\r\n"
                                     "Doe,Jane,36000,,10,x,no,12/31/1962,\r\n"
                                     "Roe,Ann,1000,,,,,,\r\n");
    S.DataConversion().IncomeConvertMethod = icmPayPerYear;
    const char* const map[][2] = {{"Field 1", "LastName"}, {"Field 2", "FirstName"}, {"Field 3", "Income"},
                                  {"Field 5", "Sec125"},   {"Field 6", "Gender"},    {"Field 7", "UseSS"},
                                  {"Field 8", "DOB"},      {"Field 9", "City"},      {"Field 4", "Pay Per Year"}};
    for (const auto& m : map)
        S.FieldConfigs().Add(m[0], m[1]);
    S.DefaultValues() << "State=\"VA\"";
    QString error;
    ASSERT_TRUE(Load(error)) << error.toStdString();
    ASSERT_EQ(Record.RowCount(), 3); // the empty row is skipped
    const struct
    {
        int Row;
        const char* Field;
        QVariant Value;
    } cases[] = {
        {0, "LastName", "Smith, Jr."},
        {0, "Income", 2000.0},     // 52,000 over the row's 26 pay periods
        {1, "Income", 3000.0},     // no pay periods: the employer's 12
        {0, "Sec125", 0.0},        // "#DIV/0!" in a numeric column
        {0, "City", "#DIV/0!"},    // and kept in a text column
        {0, "Gender", "M"},        {1, "Gender", "F"},       {2, "Gender", "F"},
        {0, "UseSS", true},        {1, "UseSS", false},      {2, "UseSS", false},
        {0, "DOB", QDate(1960, 1, 15)},
        {2, "DOB", QVariant()},
        {1, "State", "VA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V(c.Row, c.Field), c.Value) << c.Row << " " << c.Field;
}

TEST_F(ImportLoaderTest, FixedWidthColumnsComeFromTheBreaksAndCodePageTextDecodes)
{
    S.TextFileSettings().FixedWidth = true;
    S.TextFileSettings().ColumnBreaks().AssignFromArray({10, 16});
    S.DataConfig().FirstDataRow = 1;
    S.DataConfig().FieldNameRow = 0;
    S.FileName = Write("census.txt", "Mu\xF1oz     Jos\xE9  52000\r\nDoe       Jane  100\r\n");
    // Associations in column order, pay periods not among them.
    S.FieldConfigs().Add("Field 3", "Income");
    S.FieldConfigs().Add("Field 1", "LastName");
    S.FieldConfigs().Add("Field 2", "FirstName");
    QString error;
    ASSERT_TRUE(Load(error)) << error.toStdString();
    ASSERT_EQ(Record.RowCount(), 2);
    EXPECT_EQ(V(0, "LastName"), QString::fromUtf8("Muñoz"));
    EXPECT_EQ(V(0, "FirstName"), QString::fromUtf8("José"));
    EXPECT_EQ(V(0, "Income"), 52000.0);
    EXPECT_EQ(V(1, "Income"), 100.0);
}

TEST_F(ImportLoaderTest, SpreadsheetZipCodesFollowTheFormat)
{
    S.FileType = teXLS;
    S.FileName = Dir.filePath("census.xlsx");
    WriteXlsx(S.FileName,
              {{"Census", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Zip Code</t></is></c>"
                          "<c r=\"B1\" t=\"inlineStr\"><is><t>Born</t></is></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><v>123</v></c><c r=\"B2\" s=\"1\"><v>21916</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>12345-6789</t></is></c></row>"
                          "<row r=\"4\"><c r=\"A4\"><v>123456789</v></c></row>"
                          "<row r=\"5\"><c r=\"A5\"><v>12345</v></c></row>"},
               {"Other", ""}},
              {});
    S.FieldConfigs().Add("Zip Code", "Zip");
    S.FieldConfigs().Add("Born", "DOB");
    // The same census in the workbook format before .xlsx loads the same.
    for (const QString& file : {S.FileName, QStringLiteral(ZARQ_IMPORT_TEST_DATA "/census.xls")}) {
        SCOPED_TRACE(file.toStdString());
        S.FileName = file;
        const struct
        {
            TImportZipCodeFormat Format;
            const char* Zips[4];
        } cases[] = {
            {izcfZipPlus4, {"00123", "12345-6789", "12345-6789", "12345"}},
            {izcf5Digits, {"00123", "12345-6789", "123456789", "12345"}},
            {izcfNoFormatting, {"123", "12345-6789", "123456789", "12345"}},
        };
        for (const auto& c : cases) {
            S.DataConfig().ZipFormat = c.Format;
            QString error;
            ASSERT_TRUE(Load(error)) << error.toStdString();
            ASSERT_EQ(Record.RowCount(), 4);
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(V(r, "Zip"), QString::fromLatin1(c.Zips[r])) << c.Format << " row " << r;
        }
        EXPECT_EQ(V(0, "DOB"), QDate(1960, 1, 1));
    }
}

TEST_F(ImportLoaderTest, ABadValueAsksAndNoEndsTheLoadWhileCancelEndsItToo)
{
    S.FileName = Write("census.csv", "Last,Income\r\nA,1\r\nB,abc\r\nC,3\r\n");
    S.FieldConfigs().Add("Field 1", "LastName");
    S.FieldConfigs().Add("Field 2", "Income");
    QStringList asked;
    OnError = [&](const QString& m) {
        asked << m;
        return true;
    };
    QString error;
    ASSERT_TRUE(Load(error));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("\"abc\" is not a valid number")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("(error occured from data on line #3 of the file)"));
    ASSERT_EQ(Record.RowCount(), 2); // the client that cannot be read is left out
    EXPECT_EQ(V(1, "LastName"), "C");

    OnError = [](const QString&) { return false; };
    EXPECT_FALSE(Load(error));
    EXPECT_TRUE(error.startsWith("The following exception occurred importing data: "));
    EXPECT_EQ(Record.RowCount(), 0);

    OnError = {};
    S.FileName = Write("ok.csv", "Last\r\nA\r\nB\r\nC\r\n");
    int seen = 0;
    OnProgress = [&](int aPosition, int aCount) {
        EXPECT_EQ(aCount, 3);
        seen = aPosition;
        return aPosition == 2;
    };
    EXPECT_FALSE(Load(error));
    EXPECT_EQ(error, "Process cancelled by user.");
    EXPECT_EQ(seen, 2);
}

TEST_F(ImportLoaderTest, UnreadableSourcesGiveTheirMessageAndLoadNothing)
{
    S.FieldConfigs().Add("Field 1", "LastName");
    const struct
    {
        TTableTypeImport Type;
        QString File;
        const char* Starts;
    } cases[] = {
        {teXLS, Write("old.xls", "not a workbook"), "The spreadsheet \"old.xls\" cannot be read: it is not an Excel 97-2003"},
        {teXLS, Write("fake.xlsx", "Last\r\nA\r\n"), "The spreadsheet \"fake.xlsx\" cannot be read"},
        {teText, Write("open.csv", "Last\r\n\"A\r\n"), "The quoted value that begins on line 2"},
        {teText, Dir.filePath("missing.csv"), "Unable to open the file"},
    };
    for (const auto& c : cases) {
        S.FileType = c.Type;
        S.FileName = c.File;
        QString error;
        EXPECT_FALSE(Load(error)) << c.File.toStdString();
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.Starts))) << error.toStdString();
        EXPECT_EQ(Record.RowCount(), 0);
    }
    S.FileType = teText;
    S.FileName = Write("a.csv", "Last\r\nA\r\n");
    S.FieldConfigs().Add("Field 1", "NoSuchField");
    QString error;
    EXPECT_FALSE(Load(error));
    EXPECT_EQ(error, "The import has no field \"NoSuchField\".");
}
