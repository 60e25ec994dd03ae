#include "platform/report/XlsReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The workbooks are written by data/make_workbooks.py.
namespace {

QString Data(const char* aName)
{
    return QStringLiteral(ZARQ_IMPORT_TEST_DATA "/") + QString::fromLatin1(aName);
}

QString ReadError(const QString& aFile, const TXlsxLimits& aLimits = {}, int aSheet = 0)
{
    try {
        bool date1904 = false;
        ReadWorkbookSheet(aFile, aSheet, aLimits, date1904);
    } catch (const EXlsxReadError& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(XlsReaderTest, SheetsTextsNumbersAndDatesReadAsTheNewerFormatDoes)
{
    const TXlsReader reader(Data("census.xls"));
    EXPECT_EQ(reader.SheetNames(), QStringList({"Census", "Other"}));
    EXPECT_FALSE(reader.Date1904());
    const TXlsxSheet sheet = reader.ReadSheet(0);
    EXPECT_EQ(sheet.Name, "Census");
    ASSERT_EQ(sheet.Rows.size(), 5);
    EXPECT_EQ(sheet.Rows[0][0].Type, TXlsxCellType::Text);
    EXPECT_EQ(sheet.Rows[0][1].Text, "Born");
    EXPECT_EQ(sheet.Rows[1][0].Type, TXlsxCellType::Number);
    EXPECT_EQ(sheet.Rows[1][0].Text, "123");
    // 1 January 1960 is serial 21916 in the 1900 system, as the .xlsx census stores it.
    EXPECT_TRUE(sheet.Rows[1][1].IsDate);
    EXPECT_DOUBLE_EQ(sheet.Rows[1][1].Number, 21916);
    EXPECT_EQ(TXlsxReader::SerialToDateTime(sheet.Rows[1][1].Number).date(), QDate(1960, 1, 1));
    EXPECT_EQ(sheet.Rows[2].size(), 1) << "cells stop at the last that holds anything";
    EXPECT_EQ(sheet.Rows[3][0].Text, "123456789");
    EXPECT_TRUE(reader.ReadSheet(1).Rows.isEmpty());
}

TEST(XlsReaderTest, TheNineteenOFourSystemCountsFromItsOwnEpoch)
{
    bool date1904 = false;
    QStringList sheets;
    const TXlsxSheet sheet = ReadWorkbookSheet(Data("dates1904.xls"), 0, {}, date1904, &sheets);
    EXPECT_TRUE(date1904);
    EXPECT_EQ(sheets, QStringList({"Dates"}));
    ASSERT_EQ(sheet.Rows.size(), 3);
    // 1 January 1960 is 20,454 days after 1 January 1904.
    EXPECT_DOUBLE_EQ(sheet.Rows[0][0].Number, 20454);
    EXPECT_EQ(TXlsxReader::SerialToDateTime(sheet.Rows[0][0].Number, true).date(), QDate(1960, 1, 1));
    const QDateTime when = TXlsxReader::SerialToDateTime(sheet.Rows[0][1].Number, true);
    EXPECT_EQ(when.date(), QDate(2026, 12, 17));
    EXPECT_EQ(when.time().toString("HH:mm"), "18:30");
    EXPECT_FALSE(sheet.Rows[0][2].IsDate);
    EXPECT_DOUBLE_EQ(sheet.Rows[0][2].Number, 0.25);
    EXPECT_TRUE(sheet.Rows[1].isEmpty());
    EXPECT_EQ(sheet.Rows[2][3].Text.size(), 300);
}

TEST(XlsReaderTest, BadWorkbooksGiveAClearMessage)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("fake.xls");
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 a header and nothing behind it");
    f.close();
    const QString cut = dir.filePath("cut.xls");
    QFile whole(Data("census.xls"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile part(cut);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.read(whole.size() / 2));
    part.close();

    TXlsxLimits small;
    small.MaxFileSize = 1024;
    TXlsxLimits fewRows;
    fewRows.MaxRows = 4;
    TXlsxLimits narrow;
    narrow.MaxColumns = 1;
    TXlsxLimits shortCells;
    shortCells.MaxCellLength = 299;
    const struct
    {
        QString File;
        TXlsxLimits Limits;
        int Sheet;
        const char* Why;
    } cases[] = {
        {dir.filePath("none.xls"), {}, 0, "the file does not exist"},
        {fake, {}, 0, "it is not an Excel 97-2003 workbook (.xls), or it is damaged"},
        {cut, {}, 0, "it is not an Excel 97-2003 workbook (.xls), or it is damaged"},
        {Data("census.xls"), small, 0, "it is larger than the 0 MB an import reads"},
        {Data("census.xls"), fewRows, 0, "sheet 1 has more than 4 rows"},
        {Data("census.xls"), narrow, 0, "sheet 1 has more than 1 columns"},
        {Data("census.xls"), {}, 2, "it has no sheet 3"},
        {Data("dates1904.xls"), shortCells, 0, "a cell of sheet 1 is longer than 299 characters"},
    };
    for (const auto& c : cases) {
        const QString message = ReadError(c.File, c.Limits, c.Sheet);
        EXPECT_TRUE(message.startsWith(QStringLiteral("The spreadsheet \"%1\" cannot be read").arg(QFileInfo(c.File).fileName())))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.Why) + QLatin1Char('.'))) << message.toStdString();
    }
}
