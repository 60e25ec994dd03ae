#include "../../TestPrinters.h"

#include "gap/input/BudgetSheet.h"

#include "gap/input/RetireBudgetGrid.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "foundation/types/DateTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

QByteArray ZipPart(const QString& aFile, const char* aPart)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(aFile).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, aPart, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, aPart, 0)) {
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

class BudgetSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.OwnerDOB = [](TRetireBudgetOwner) { return DateTime::EncodeDate(1960, 1, 1); };
        Grid.PreRetireCOLA = [] { return 3.0; };
        Grid.RetireCOLA = [] { return 2.0; };
        ASSERT_TRUE(Dir.isValid());
    }
    TRetireBudgetRow& Row(int aID) { return Grid.Row(Grid.RowOfID(aID)); }
    // The sheet row (from 1) of an item.
    static int SheetRow(const TXlsxSheet& aSheet, int aID)
    {
        // Item rows start below the headers; row 1 holds the version in the same column.
        for (int r = 3; r < aSheet.Rows.size(); ++r)
            if (aSheet.Rows[r].size() > 1 && aSheet.Rows[r][1].Type == TXlsxCellType::Number &&
                aSheet.Rows[r][1].Text == QString::number(aID))
                return r + 1;
        return -1;
    }
    static void SetText(TXlsxSheet& aSheet, int aRow, int aColumn, const QString& aText)
    {
        QList<TXlsxCell>& row = aSheet.Rows[aRow - 1];
        while (row.size() < aColumn)
            row.append(TXlsxCell());
        row[aColumn - 1].Type = TXlsxCellType::Text;
        row[aColumn - 1].Text = aText;
    }
    static void SetNumber(TXlsxSheet& aSheet, int aRow, int aColumn, double aValue)
    {
        TXlsxCell& c = aSheet.Rows[aRow - 1][aColumn - 1];
        c.Type = TXlsxCellType::Number;
        c.Number = aValue;
        c.Text = QString::number(aValue);
    }
    // A customized item with a note, an "Other" item renamed and amounts in all three columns.
    void FillBudget()
    {
        Grid.setData(Grid.index(Grid.RowOfID(1), TRetireBudgetGrid::bcEssential), 1500.0, Qt::EditRole);
        Grid.setData(Grid.index(Grid.RowOfID(21), TRetireBudgetGrid::bcImportant), 400.0, Qt::EditRole);
        Grid.setData(Grid.index(Grid.RowOfID(41), TRetireBudgetGrid::bcDiscretionary), 250.0, Qt::EditRole);
        TRetireBudgetItem item;
        item.Freq.Freq = rbifCustomized;
        for (int m = 0; m < 12; ++m)
            item.Freq.SetCustomSched(TMonth(m), m % 3 == 0);
        item.Notes = {QStringLiteral("twice a year + 5%"), QStringLiteral("second line")};
        Row(21).Options = Grid.WriteBudgetOptions(true, rbsemAge, item);
        OtherRow = -1;
        for (int r = 0; r < Grid.Count() && OtherRow < 0; ++r)
            if (TRetireBudgetGrid::Renameable(Grid.Row(r).Descrip))
                OtherRow = r;
        Grid.Row(OtherRow).Text = QStringLiteral("Boat");
        Grid.Row(OtherRow).Amounts[rbpEssential] = 90.0;
    }
    QString File(const char* aName) const { return Dir.filePath(QLatin1String(aName)); }

    TRetireBudgetGrid Grid;
    QTemporaryDir Dir;
    int OtherRow = -1;
};

} // namespace

TEST_F(BudgetSheetTest, TheWrittenSheetHasTheFormsLayoutAndProtection)
{
    FillBudget();
    const QString file = File("budget.xlsx");
    WriteBudgetSheet(Grid, true, file);
    const TXlsxSheet sheet = ReadBudgetWorkbook(file);
    EXPECT_EQ(VerifyBudgetSheet(sheet), QString());
    EXPECT_EQ(sheet.Rows[0][0].Text, QStringLiteral("Version"));
    EXPECT_EQ(sheet.Rows[0][1].Text, QStringLiteral("1"));
    EXPECT_TRUE(sheet.Rows[1][0].Text.endsWith(QStringLiteral("relevant to your advisors in the right column.")));
    QStringList headers;
    for (const TXlsxCell& c : sheet.Rows[2])
        headers << c.Text;
    EXPECT_EQ(headers, (QStringList{"", "", "Item", "Essential", "Important", "Discretionary", "Notes"}));
    EXPECT_EQ(sheet.Rows[3][1].Text, QStringLiteral("Category : Housing"));
    const int mortgage = SheetRow(sheet, 1);
    ASSERT_GT(mortgage, 0);
    EXPECT_EQ(sheet.Rows[mortgage - 1][2].Text, QStringLiteral("Mortgage/Rent"));
    EXPECT_EQ(sheet.Rows[mortgage - 1][3].Number, 1500);
    const int groceries = SheetRow(sheet, 21);
    ASSERT_GT(groceries, 0);
    ASSERT_EQ(sheet.Rows[groceries - 1].size(), 7);
    EXPECT_EQ(sheet.Rows[groceries - 1][6].Text, QStringLiteral("twice a year + 5%\nsecond line"));

    const QByteArray xml = ZipPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.contains("<sheetProtection")) << xml.left(400).constData();
    EXPECT_TRUE(xml.contains("selectLockedCells=\"1\""));
    EXPECT_TRUE(xml.contains("<mergeCell ref=\"A2:G2\"/>"));
    EXPECT_TRUE(xml.contains("<row r=\"1\"") && xml.mid(xml.indexOf("<row r=\"1\""), 120).contains("hidden=\"1\""));
    EXPECT_TRUE(xml.contains("<col min=\"2\" max=\"2\"") &&
                xml.mid(xml.indexOf("<col min=\"2\" max=\"2\""), 120).contains("hidden=\"1\""));

    // Without notes the instruction ends earlier and no Notes column goes out.
    WriteBudgetSheet(Grid, false, file);
    const TXlsxSheet plain = ReadBudgetWorkbook(file);
    EXPECT_TRUE(plain.Rows[1][0].Text.endsWith(QStringLiteral("Items named \"Other\" can be renamed.")));
    EXPECT_EQ(plain.Rows[2].size(), 6);
}

TEST_F(BudgetSheetTest, AnUnchangedSheetReadBackRestoresAmountsOtherTextsAndOptions)
{
    FillBudget();
    const QString options = Row(21).Options;
    const QString file = File("round.xlsx");
    WriteBudgetSheet(Grid, true, file);
    // The grid drifts after the export; the import puts the sheet's values back.
    Grid.setData(Grid.index(Grid.RowOfID(1), TRetireBudgetGrid::bcEssential), 7.0, Qt::EditRole);
    Grid.setData(Grid.index(Grid.RowOfID(2), TRetireBudgetGrid::bcEssential), 8.0, Qt::EditRole);
    Grid.Row(OtherRow).Text = QStringLiteral("Other");
    int edits = 0;
    QObject::connect(&Grid, &TRetireBudgetGrid::BudgetEdited, [&edits] { ++edits; });

    LoadBudgetFromSheet(Grid, ReadBudgetWorkbook(file), false);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Row(1).Amounts[rbpEssential], 1500.0);
    EXPECT_FALSE(Row(2).Amounts[rbpEssential].has_value());
    EXPECT_EQ(Row(21).Amounts[rbpImportant], 400.0);
    EXPECT_EQ(Row(41).Amounts[rbpDiscretionary], 250.0);
    EXPECT_EQ(Grid.Row(OtherRow).Text, QStringLiteral("Boat"));
    EXPECT_EQ(Grid.Row(OtherRow).Amounts[rbpEssential], 90.0);
    TRetireBudgetItem back;
    Grid.ReadBudgetOptions(back, Row(21).Options);
    EXPECT_EQ(back.Freq.Freq, rbifCustomized);
    EXPECT_EQ(back.Freq.CustomMonthCount(), 4);
    EXPECT_EQ(back.Notes, (QStringList{"twice a year + 5%", "second line"}));
    EXPECT_EQ(Row(21).Options.count(QStringLiteral("ExpenseFreq")), options.count(QStringLiteral("ExpenseFreq")));

    // Reset on import: the options go, the amounts and the typed note come back.
    LoadBudgetFromSheet(Grid, ReadBudgetWorkbook(file), true);
    Grid.ReadBudgetOptions(back, Row(21).Options);
    EXPECT_EQ(back.Freq.Freq, rbifMonthly);
    EXPECT_EQ(back.Notes, (QStringList{"twice a year + 5%", "second line"}));
    EXPECT_EQ(Row(1).Options, QString());
}

TEST_F(BudgetSheetTest, SheetsOffTheLayoutGiveTheirMessageAndLeaveTheGridAlone)
{
    FillBudget();
    const TXlsxSheet good = BuildBudgetSheet(Grid, false);
    const int mortgage = SheetRow(good, 1);
    const int groceries = SheetRow(good, 21);
    struct TCase
    {
        const char* Name;
        std::function<void(TXlsxSheet&)> Change;
        QString Message;
    };
    const TCase cases[] = {
        {"version 2", [](TXlsxSheet& s) { SetNumber(s, 1, 2, 2); }, "Import version should be 1 but is \"2\"."},
        {"no version", [](TXlsxSheet& s) { SetText(s, 1, 1, "Versions"); }, "Cell 1, Row 1 should be \"Version\" but is not."},
        {"no Essential header", [](TXlsxSheet& s) { SetText(s, 3, 4, "Amount"); },
         "\"Essential\" expected in row 3, column 4 but was not found."},
        {"header row cut short", [](TXlsxSheet& s) { s.Rows[2] = s.Rows[2].mid(0, 2); },
         "Cell value blank (and should be column header) for row 3, column 3."},
        {"changed item text", [mortgage](TXlsxSheet& s) { SetText(s, mortgage, 3, "Utilities"); },
         QStringLiteral("Budget item for row %1 (Utilities) does not match what was expected (Mortgage/Rent).").arg(mortgage)},
        {"unknown item text", [mortgage](TXlsxSheet& s) { SetText(s, mortgage, 3, "Yacht"); },
         QStringLiteral("Unable to find budget item by descript: Yacht (Row %1).").arg(mortgage)},
        {"moved item row", [mortgage, groceries](TXlsxSheet& s) { std::swap(s.Rows[mortgage - 1], s.Rows[groceries - 1]); },
         QStringLiteral("Budget category for row %1 (Housing) does not match what was expected (Meals).").arg(mortgage)},
        {"unknown id", [mortgage](TXlsxSheet& s) { SetNumber(s, mortgage, 2, 999); },
         QStringLiteral("Unable to find budget expense item by ID: 999 (Row %1).").arg(mortgage)},
        {"unknown category", [](TXlsxSheet& s) { SetText(s, 4, 2, "Category : Boats"); },
         "Category name not found: Boats (Row 4)."},
        {"text in the id column", [mortgage](TXlsxSheet& s) { SetText(s, mortgage, 2, "x1"); },
         "Unable to handle value from ID column: \"x1\""},
        {"empty id cell", [mortgage](TXlsxSheet& s) { s.Rows[mortgage - 1][1] = TXlsxCell(); },
         QStringLiteral("No cell found in column 2, row %1.").arg(mortgage)},
    };
    for (const TCase& c : cases) {
        TXlsxSheet sheet = good;
        c.Change(sheet);
        EXPECT_EQ(VerifyBudgetSheet(sheet), c.Message) << c.Name;
        const QString before = Grid.SaveBudget();
        try {
            LoadBudgetFromSheet(Grid, sheet, true);
            ADD_FAILURE() << c.Name << " was read";
        } catch (const EBudgetSheetError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("An exception occured verifying the spreadsheet data: ") + c.Message);
        }
        EXPECT_EQ(Grid.SaveBudget(), before) << c.Name;
    }
}

TEST_F(BudgetSheetTest, OptionalColumnsAreFoundByHeaderAndOnlyAmountsAboveZeroAreTaken)
{
    // A sheet without the Important column: Discretionary is read from column E.
    Grid.ShowImportant = false;
    FillBudget();
    TXlsxSheet sheet = BuildBudgetSheet(Grid, false);
    ASSERT_EQ(sheet.Rows[2][4].Text, QStringLiteral("Discretionary"));
    EXPECT_EQ(VerifyBudgetSheet(sheet), QString());
    const int clothing = SheetRow(sheet, 41);
    const int mortgage = SheetRow(sheet, 1);
    const int groceries = SheetRow(sheet, 21);
    SetNumber(sheet, mortgage, 4, -5);
    SetText(sheet, groceries, 4, "lots");
    SetNumber(sheet, clothing, 5, 333.4);
    Grid.ShowImportant = true;
    Grid.Row(Grid.RowOfID(21)).Amounts[rbpImportant] = 400.0;
    LoadBudgetFromSheet(Grid, sheet, false);
    EXPECT_FALSE(Row(1).Amounts[rbpEssential].has_value());
    EXPECT_FALSE(Row(21).Amounts[rbpEssential].has_value());
    // No Important column in the sheet: the amounts are emptied, none read.
    EXPECT_FALSE(Row(21).Amounts[rbpImportant].has_value());
    EXPECT_EQ(Row(41).Amounts[rbpDiscretionary], 333.0);
}

TEST_F(BudgetSheetTest, AFileThatIsNoWorkbookIsReportedAndReadsNothing)
{
    const QString file = File("budget.xlsx");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really a workbook");
    f.close();
    try {
        ReadBudgetWorkbook(file);
        ADD_FAILURE() << "a broken file was read";
    } catch (const EBudgetSheetError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unable to read the budget file budget.xlsx: "))) << e.Message().toStdString();
    }
    EXPECT_THROW(ReadBudgetWorkbook(File("missing.xlsx")), EBudgetSheetError);

    // A workbook whose sheet holds a cell outside any row, with no reference to place it.
    const QString loose = File("loose.xlsx");
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(loose).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    const std::pair<const char*, const char*> parts[] = {
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"Budget\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><c t=\"inlineStr\"><is><t>Version</t></is></c></sheetData></worksheet>"},
    };
    for (const auto& [name, text] : parts)
        ASSERT_GE(zip_file_add(z, name, zip_source_buffer(z, text, strlen(text), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    try {
        ReadBudgetWorkbook(loose);
        ADD_FAILURE() << "a cell outside any row was read";
    } catch (const EBudgetSheetError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to read the budget file loose.xlsx: The spreadsheet \"loose.xlsx\" "
                                              "cannot be read: the sheet \"Budget\" has a cell outside any row."));
    }
}
