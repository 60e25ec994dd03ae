#include "../../TestPrinters.h"
#include "XlsxFixture.h"

#include "platform/report/XlsxReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString ReadError(const QString& aFile, const TXlsxLimits& aLimits = {}, int aSheet = 0)
{
    try {
        TXlsxReader r(aFile, aLimits);
        r.ReadSheet(aSheet);
    } catch (const EXlsxReadError& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(XlsxReaderTest, SheetsSharedStringsNumbersDatesBooleansAndErrorsReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("census.xlsx");
    WriteXlsx(file,
              {{"People", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Zoë</t></is></c>"
                          "<c r=\"B3\" s=\"1\"><v>21916</v></c><c r=\"C3\"><v>52000.5</v></c>"
                          "<c r=\"D3\" t=\"b\"><v>1</v></c><c r=\"E3\" t=\"e\"><v>#DIV/0!</v></c>"
                          "<c r=\"F3\" s=\"3\"><v>7</v></c><c r=\"AA3\" s=\"2\"><v>45000.75</v></c></row>"},
               {"Plans", "<row r=\"1\"><c r=\"B1\" t=\"str\"><f>A1</f><v>formula text</v></c></row>"},
               {"Empty", ""}},
              "<si><t>Last Name</t></si><si><r><t>Inc</t></r><r><t>ome</t></r><rPh><t>hint</t></rPh></si>");
    TXlsxReader r(file);
    EXPECT_EQ(r.SheetNames(), (QStringList{"People", "Plans", "Empty"}));
    EXPECT_EQ(r.SheetIndex("plans"), 1);
    EXPECT_EQ(r.SheetIndex("Missing"), -1);

    const TXlsxSheet people = r.ReadSheet(0);
    ASSERT_EQ(people.Rows.size(), 3);
    ASSERT_EQ(people.Rows[0].size(), 3);
    EXPECT_EQ(people.Rows[0][0].Text, "Last Name");
    EXPECT_EQ(people.Rows[0][1].Type, TXlsxCellType::Empty);
    EXPECT_EQ(people.Rows[0][2].Text, "Income"); // runs joined, the phonetic hint left out
    EXPECT_TRUE(people.Rows[1].isEmpty());
    const auto& row = people.Rows[2];
    ASSERT_EQ(row.size(), 27);
    EXPECT_EQ(row[0].Text, QString::fromUtf8("Zoë"));
    EXPECT_TRUE(row[1].IsDate);
    EXPECT_EQ(TXlsxReader::SerialToDateTime(row[1].Number).date(), QDate(1960, 1, 1));
    EXPECT_EQ(row[2].Type, TXlsxCellType::Number);
    EXPECT_DOUBLE_EQ(row[2].Number, 52000.5);
    EXPECT_FALSE(row[2].IsDate);
    EXPECT_EQ(row[3].Type, TXlsxCellType::Boolean);
    EXPECT_EQ(row[3].Text, "True");
    EXPECT_EQ(row[4].Type, TXlsxCellType::Error);
    EXPECT_EQ(row[4].Text, "#DIV/0!");
    EXPECT_FALSE(row[5].IsDate); // "[Red]0.00" is a number format
    EXPECT_TRUE(row[26].IsDate);
    EXPECT_EQ(TXlsxReader::SerialToDateTime(row[26].Number), QDateTime(QDate(2023, 3, 15), QTime(18, 0), Qt::UTC));

    EXPECT_EQ(r.ReadSheet(1).Rows[0][1].Text, "formula text");
    EXPECT_TRUE(r.ReadSheet(2).Rows.isEmpty());
}

TEST(XlsxReaderTest, SerialsFollowBothDateSystems)
{
    const struct
    {
        double Serial;
        bool Date1904;
        QDate Date;
    } cases[] = {
        {1, false, {1900, 1, 1}},   {59, false, {1900, 2, 28}},
        {60, false, {1900, 2, 28}}, // the day the 1900 system counts but the calendar never had
        {61, false, {1900, 3, 1}},  {36526, false, {2000, 1, 1}}, {0, true, {1904, 1, 1}},
        {34065, true, {1997, 4, 7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TXlsxReader::SerialToDateTime(c.Serial, c.Date1904).date(), c.Date) << c.Serial;
    EXPECT_FALSE(TXlsxReader::SerialToDateTime(-1).isValid());
    EXPECT_EQ(TXlsxReader::ColumnNumber(u"A1"), 1);
    EXPECT_EQ(TXlsxReader::ColumnNumber(u"AA7"), 27);
    EXPECT_EQ(TXlsxReader::ColumnNumber(u"XFD1"), 16384);
    EXPECT_EQ(TXlsxReader::ColumnNumber(u"ZZZZ1"), 0);
}

TEST(XlsxReaderTest, HostileWorkbooksGiveAClearMessage)
{
    QTemporaryDir dir;
    TXlsxLimits limits;
    limits.MaxSharedChars = 1000;
    limits.MaxPartSize = 100000;
    limits.MaxRows = 1000;
    limits.MaxColumns = 50;

    QFile notZip(dir.filePath("plain.xlsx"));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("Last,First\r\nSmith,John\r\n");
    notZip.close();

    const QString broken = dir.filePath("broken.xlsx");
    WriteXlsx(broken, {{"S", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"}}, {});

    // One shared text repeated: tiny stored, far larger inflated.
    const QString sharedBomb = dir.filePath("shared.xlsx");
    WriteXlsx(sharedBomb, {{"S", ""}}, "<si><t>" + QByteArray(5000, 'x') + "</t></si>");
    const QString manyShared = dir.filePath("many.xlsx");
    WriteXlsx(manyShared, {{"S", ""}}, QByteArray("<si><t>abc</t></si>").repeated(400));
    const QString partBomb = dir.filePath("part.xlsx");
    WriteXlsx(partBomb, {{"S", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(200000, ' ') +
                                    "</t></is></c></row>"}},
              {});
    const QString millionRows = dir.filePath("million.xlsx");
    WriteXlsx(millionRows, {{"S", "<row r=\"1000000\"><c r=\"A1000000\"><v>1</v></c></row>"}}, {});
    const QString wideCell = dir.filePath("wide.xlsx");
    WriteXlsx(wideCell, {{"S", "<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>"}}, {});
    const QString badIndex = dir.filePath("index.xlsx");
    WriteXlsx(badIndex, {{"S", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>"}}, "<si><t>a</t></si>");
    // A cell outside any row with no reference to name one.
    const QString rowless = dir.filePath("rowless.xlsx");
    WriteXlsx(rowless, {{"S", "<c t=\"inlineStr\"><is><t>x</t></is></c>"}}, {});
    const QString noWorkbook = dir.filePath("noworkbook.xlsx");
    WriteZipParts(noWorkbook, {{"word/document.xml", "<doc/>"}});

    const struct
    {
        QString File;
        const char* Message;
    } cases[] = {
        {notZip.fileName(), "The spreadsheet \"plain.xlsx\" cannot be read: it is not an Excel workbook (.xlsx)."},
        {dir.filePath("missing.xlsx"), "The spreadsheet \"missing.xlsx\" cannot be read: the file does not exist."},
        {sharedBomb, "The spreadsheet \"shared.xlsx\" cannot be read: its texts are larger than an import reads."},
        {manyShared, "The spreadsheet \"many.xlsx\" cannot be read: its texts are larger than an import reads."},
        {partBomb, "The spreadsheet \"part.xlsx\" cannot be read: the part \"xl/worksheets/sheet1.xml\" is larger "
                   "than an import reads."},
        {millionRows, "The spreadsheet \"million.xlsx\" cannot be read: the sheet \"S\" has more than 1000 rows."},
        {wideCell, "The spreadsheet \"wide.xlsx\" cannot be read: the sheet \"S\" has more than 50 columns."},
        {badIndex, "The spreadsheet \"index.xlsx\" cannot be read: the sheet \"S\" refers to a text that is not there."},
        {rowless, "The spreadsheet \"rowless.xlsx\" cannot be read: the sheet \"S\" has a cell outside any row."},
        {noWorkbook, "The spreadsheet \"noworkbook.xlsx\" cannot be read: it has no part "
                     "\"xl/_rels/workbook.xml.rels\"."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.File, limits), QString::fromUtf8(c.Message)) << c.File.toStdString();
    EXPECT_TRUE(ReadError(broken, limits).startsWith("The spreadsheet \"broken.xlsx\" cannot be read: the sheet \"S\" "
                                                     "is not well-formed"))
        << ReadError(broken, limits).toStdString();
}

TEST(XlsxReaderTest, ACellsReferenceNamesItsRowEvenOutsideARow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("loose.xlsx");
    WriteXlsx(file,
              {{"S", "<c r=\"B2\" t=\"inlineStr\"><is><t>before</t></is></c>"
                     "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c><v>2</v></c><c r=\"C3\"><v>3</v></c></row>"}},
              {});
    const TXlsxSheet sheet = TXlsxReader(file).ReadSheet(0);
    ASSERT_EQ(sheet.Rows.size(), 3);
    ASSERT_EQ(sheet.Rows[0].size(), 2); // a cell without a reference stays in its row
    EXPECT_EQ(sheet.Rows[0][1].Number, 2);
    ASSERT_EQ(sheet.Rows[1].size(), 2);
    EXPECT_EQ(sheet.Rows[1][1].Text, "before");
    ASSERT_EQ(sheet.Rows[2].size(), 3);
    EXPECT_EQ(sheet.Rows[2][2].Number, 3);
}

TEST(XlsxReaderTest, RowsOfOneFarCellAreBoundedByTheCellsTheyHold)
{
    // 200,000 rows, each of one cell in the last column an import reads:
    // about 1 MB packed, and 100 million cells were they all kept.
    QTemporaryDir dir;
    const QString file = dir.filePath("sparse.xlsx");
    QByteArray rows;
    for (int r = 1; r <= 200000; ++r)
        rows += "<row><c r=\"SR" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    WriteXlsx(file, {{"S", rows}}, {});
    EXPECT_EQ(ReadError(file), "The spreadsheet \"sparse.xlsx\" cannot be read: the sheet \"S\" has more than "
                               "1000000 cells.");

    // The same far cells on few rows read.
    TXlsxLimits limits;
    limits.MaxCells = 512 * 3;
    WriteXlsx(file, {{"S", rows.left(rows.indexOf("<row><c r=\"SR4\""))}}, {});
    const TXlsxSheet sheet = TXlsxReader(file, limits).ReadSheet(0);
    ASSERT_EQ(sheet.Rows.size(), 3);
    EXPECT_EQ(sheet.Rows[2][511].Number, 1);
}
