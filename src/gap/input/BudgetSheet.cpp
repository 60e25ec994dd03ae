#include "gap/input/BudgetSheet.h"

#include "gap/input/RetireBudgetGrid.h"
#include "model/needs/NeedsTypes.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString CategoryPrefix = QStringLiteral("Category : ");
constexpr int HeaderRow = 3;
constexpr int FirstDataRow = 4;
constexpr int IdColumn = 2;
constexpr int ItemColumn = 3;
constexpr int EssentialColumn = 4;

struct TBudgetGridColumn
{
    const char* Caption;
    bool Required;
};
// The headers of row 3 from column B on.
constexpr std::array<TBudgetGridColumn, 6> TBudgetGridColumns{{
    {"", true}, {"Item", true}, {"Essential", true}, {"Important", false}, {"Discretionary", false}, {"Notes", false}}};

bool IsOther(TRetireBudgetDescrip aDescrip) { return aDescrip >= rbdOther1 && aDescrip <= rbdOther3; }

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool Digits(const QString& aText)
{
    return !aText.isEmpty() && std::all_of(aText.begin(), aText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Cells count from 1; a cell past the end of its row is missing.
const TXlsxCell* Cell(const TXlsxSheet& aSheet, int aRow, int aColumn)
{
    if (aRow < 1 || aRow > aSheet.Rows.size())
        return nullptr;
    const QList<TXlsxCell>& row = aSheet.Rows[aRow - 1];
    return aColumn >= 1 && aColumn <= row.size() ? &row[aColumn - 1] : nullptr;
}

QString CellText(const TXlsxSheet& aSheet, int aRow, int aColumn)
{
    const TXlsxCell* c = Cell(aSheet, aRow, aColumn);
    return c ? c->Text : QString();
}

TXlsxCell TextCell(const QString& aText)
{
    TXlsxCell c;
    c.Type = aText.isEmpty() ? TXlsxCellType::Empty : TXlsxCellType::Text;
    c.Text = aText;
    return c;
}

TXlsxCell NumberCell(double aValue)
{
    TXlsxCell c;
    c.Type = TXlsxCellType::Number;
    c.Number = aValue;
    c.Text = QString::number(aValue, 'g', 15);
    return c;
}

int LastColumn(const TXlsxSheet& aSheet)
{
    qsizetype last = 0;
    for (const QList<TXlsxCell>& r : aSheet.Rows)
        last = std::max(last, r.size());
    return int(last);
}

QString Instruction(bool aNotes)
{
    QString text = QStringLiteral("Enter the values for each relevant budget item below. Items named \"Other\" can be "
                                  "renamed.");
    if (aNotes)
        text += QStringLiteral(" You may provide any notes that may be relevant to your advisors in the right column.");
    return text;
}

int CategoryOfText(const QString& aText)
{
    for (int c = 0; c < int(TEnumTraits<TRetireBudgetCategory>::Count); ++c)
        if (Same(aText, RetireBudgetCategoryText[TRetireBudgetCategory(c)]))
            return c;
    return -1;
}

} // namespace

TXlsxSheet BuildBudgetSheet(const TRetireBudgetGrid& aGrid, bool aNotes)
{
    TXlsxSheet sheet;
    sheet.Name = QStringLiteral("Budget");
    sheet.Rows.append({TextCell(QStringLiteral("Version")), NumberCell(1)});
    sheet.Rows.append({TextCell(Instruction(aNotes))});
    QList<TXlsxCell> headers{TextCell({}), TextCell({}), TextCell(QStringLiteral("Item")),
                             TextCell(QStringLiteral("Essential"))};
    if (aGrid.ShowImportant)
        headers << TextCell(QStringLiteral("Important"));
    if (aGrid.ShowDiscretionary)
        headers << TextCell(QStringLiteral("Discretionary"));
    if (aNotes)
        headers << TextCell(QStringLiteral("Notes"));
    sheet.Rows.append(headers);
    auto amount = [](const std::optional<double>& a) { return a ? NumberCell(*a) : TextCell({}); };
    int category = -1;
    for (int r = 0; r < aGrid.Count(); ++r) {
        const TRetireBudgetRow& row = aGrid.Row(r);
        if (int(row.Category) != category) {
            category = int(row.Category);
            sheet.Rows.append({TextCell({}), TextCell(CategoryPrefix + RetireBudgetCategoryText[row.Category])});
        }
        // Only the "Other" texts come back in; the others go out as the standard text the check expects.
        const QString text = IsOther(row.Descrip) ? row.Text : QString(RetireBudgetDescripText[row.Descrip]);
        QList<TXlsxCell> cells{TextCell({}), NumberCell(row.ID), TextCell(text), amount(row.Amounts[rbpEssential])};
        if (aGrid.ShowImportant)
            cells << amount(row.Amounts[rbpImportant]);
        if (aGrid.ShowDiscretionary)
            cells << amount(row.Amounts[rbpDiscretionary]);
        if (aNotes)
            cells << TextCell(aGrid.Note(r));
        sheet.Rows.append(cells);
    }
    return sheet;
}

QString VerifyBudgetSheet(const TXlsxSheet& aSheet)
{
    const TXlsxCell* a1 = Cell(aSheet, 1, 1);
    if (!a1 || !Same(a1->Text, QStringLiteral("Version")))
        return QStringLiteral("Cell 1, Row 1 should be \"%1\" but is not.").arg(QStringLiteral("Version"));
    const TXlsxCell* b1 = Cell(aSheet, 1, 2);
    const QString version = b1 ? b1->Text : QString();
    if (!Digits(version) || version.toInt() != 1)
        return QStringLiteral("Import version should be 1 but is \"%1\".").arg(version);

    const int last = LastColumn(aSheet);
    std::size_t expected = 0;
    for (int c = IdColumn; c <= last && expected < TBudgetGridColumns.size(); ++c) {
        const TXlsxCell* h = Cell(aSheet, HeaderRow, c);
        if (!h) {
            if (expected >= 3)
                break;
            return QStringLiteral("Cell value blank (and should be column header) for row %1, column %2.")
                .arg(HeaderRow)
                .arg(c);
        }
        while (expected < TBudgetGridColumns.size()) {
            const TBudgetGridColumn& e = TBudgetGridColumns[expected++];
            if (Same(h->Text.trimmed(), QLatin1String(e.Caption)))
                break;
            if (e.Required)
                return QStringLiteral("\"%1\" expected in row %2, column %3 but was not found.")
                    .arg(QLatin1String(e.Caption))
                    .arg(HeaderRow)
                    .arg(c);
        }
    }

    int category = 0;
    for (int r = FirstDataRow; r <= aSheet.Rows.size(); ++r) {
        const TXlsxCell* b = Cell(aSheet, r, IdColumn);
        if (!b || b->Type == TXlsxCellType::Empty)
            return QStringLiteral("No cell found in column %1, row %2.").arg(IdColumn).arg(r);
        const QString id = b->Text.trimmed();
        if (id.left(CategoryPrefix.size()).compare(CategoryPrefix, Qt::CaseInsensitive) == 0) {
            const QString name = id.mid(CategoryPrefix.size());
            category = CategoryOfText(name.trimmed());
            if (category < 0)
                return QStringLiteral("Category name not found: %1 (Row %2).").arg(name).arg(r);
            continue;
        }
        if (!Digits(id))
            return QStringLiteral("Unable to handle value from ID column: \"%1\"").arg(id);
        const TRetireBudgetExpense* item = FindRetireBudgetExpense(id.toInt());
        if (!item)
            return QStringLiteral("Unable to find budget expense item by ID: %1 (Row %2).").arg(id.toInt()).arg(r);
        if (int(item->Category) != category)
            return QStringLiteral("Budget category for row %1 (%2) does not match what was expected (%3).")
                .arg(r)
                .arg(QString(RetireBudgetCategoryText[TRetireBudgetCategory(category)]),
                     QString(RetireBudgetCategoryText[item->Category]));
        if (IsOther(item->Descrip))
            continue;
        const QString text = CellText(aSheet, r, ItemColumn).trimmed();
        int found = -1;
        for (int d = 0; d < int(TEnumTraits<TRetireBudgetDescrip>::Count) && found < 0; ++d)
            if (Same(text, RetireBudgetDescripText[TRetireBudgetDescrip(d)]))
                found = d;
        if (found < 0)
            return QStringLiteral("Unable to find budget item by descript: %1 (Row %2).").arg(text).arg(r);
        const QString own = RetireBudgetDescripText[item->Descrip];
        if (!Same(text, own))
            return QStringLiteral("Budget item for row %1 (%2) does not match what was expected (%3).")
                .arg(r)
                .arg(QString(RetireBudgetDescripText[TRetireBudgetDescrip(found)]), own);
    }
    return {};
}

void WriteBudgetSheet(const TRetireBudgetGrid& aGrid, bool aNotes, const QString& aFileName)
{
    const TXlsxSheet sheet = BuildBudgetSheet(aGrid, aNotes);
    const QString problem = VerifyBudgetSheet(sheet);
    if (!problem.isEmpty())
        throw EBudgetSheetError(QStringLiteral("Unable to verify data in budget export: ") + problem);

    // Written beside the target first, so a failed export leaves an earlier file whole.
    const QString temp = aFileName + QStringLiteral(".part");
    lxw_workbook* book = workbook_new(QFile::encodeName(temp).constData());
    if (!book)
        throw EBudgetSheetError(QStringLiteral("Unable to create the file %1.").arg(aFileName));
    lxw_worksheet* ws = workbook_add_worksheet(book, "Budget");
    lxw_format* unlocked = workbook_add_format(book);
    format_set_unlocked(unlocked);
    lxw_format* locked = workbook_add_format(book);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(book);
    format_set_unlocked(money);
    format_set_num_format(money, "#,##0");
    lxw_format* note = workbook_add_format(book);
    format_set_unlocked(note);
    format_set_text_wrap(note);
    lxw_format* instruction = workbook_add_format(book);
    format_set_text_wrap(instruction);
    format_set_align(instruction, LXW_ALIGN_VERTICAL_TOP);
    format_set_font_size(instruction, 12);

    const int last = LastColumn(sheet);
    const int notesColumn = aNotes ? last : 0;
    // Everything outside the form stays editable; the form's own cells are written locked.
    worksheet_set_column(ws, 0, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, unlocked);
    lxw_row_col_options hidden{};
    hidden.hidden = 1;
    worksheet_set_column_pixels(ws, 0, 0, 64, unlocked);
    worksheet_set_column_opt(ws, IdColumn - 1, IdColumn - 1, LXW_DEF_COL_WIDTH, locked, &hidden);
    worksheet_set_column_pixels(ws, ItemColumn - 1, ItemColumn - 1, 200, unlocked);
    for (int c = EssentialColumn; c <= last; ++c)
        worksheet_set_column_pixels(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), c == notesColumn ? 350 : 85, unlocked);

    worksheet_write_string(ws, 0, 0, "Version", locked);
    worksheet_write_number(ws, 0, 1, 1, locked);
    worksheet_set_row_opt(ws, 0, LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
    worksheet_merge_range(ws, 1, 0, 1, lxw_col_t(last - 1), Instruction(aNotes).toUtf8().constData(), instruction);
    // Wide enough for the text at about seven pixels a character.
    int width = 64 + 200;
    for (int c = EssentialColumn; c <= last; ++c)
        width += c == notesColumn ? 350 : 85;
    const int lines = int(std::ceil(Instruction(aNotes).size() * 7.0 / width));
    worksheet_set_row(ws, 1, std::max(1, lines) * 16.0, nullptr);

    for (int r = HeaderRow; r <= sheet.Rows.size(); ++r) {
        const QList<TXlsxCell>& cells = sheet.Rows[r - 1];
        const bool item = Digits(CellText(sheet, r, IdColumn));
        const TRetireBudgetExpense* e = item ? FindRetireBudgetExpense(CellText(sheet, r, IdColumn).toInt()) : nullptr;
        for (int c = 1; c <= last; ++c) {
            const TXlsxCell cell = c <= cells.size() ? cells[c - 1] : TXlsxCell();
            const bool open = item && (c >= EssentialColumn || (c == ItemColumn && e && IsOther(e->Descrip)));
            lxw_format* f = open ? (c == notesColumn ? note : c >= EssentialColumn ? money : unlocked)
                                 : (r == HeaderRow || !item ? bold : locked);
            const auto row = lxw_row_t(r - 1);
            const auto col = lxw_col_t(c - 1);
            if (cell.Type == TXlsxCellType::Number)
                worksheet_write_number(ws, row, col, cell.Number, f);
            else if (!cell.Text.isEmpty())
                worksheet_write_string(ws, row, col, cell.Text.toUtf8().constData(), f);
            else
                worksheet_write_blank(ws, row, col, f);
        }
    }
    lxw_protection protection{};
    protection.no_select_locked_cells = 1;
    worksheet_protect(ws, nullptr, &protection);
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        QFile::remove(temp);
        throw EBudgetSheetError(QStringLiteral("Unable to write the file %1: %2")
                                    .arg(aFileName, QString::fromUtf8(lxw_strerror(error))));
    }
    QFile::remove(aFileName);
    if (!QFile::rename(temp, aFileName)) {
        QFile::remove(temp);
        throw EBudgetSheetError(QStringLiteral("Unable to write the file %1.").arg(aFileName));
    }
}

void LoadBudgetFromSheet(TRetireBudgetGrid& aGrid, const TXlsxSheet& aSheet, bool aResetOptions)
{
    const QString problem = VerifyBudgetSheet(aSheet);
    if (!problem.isEmpty())
        throw EBudgetSheetError(QStringLiteral("An exception occured verifying the spreadsheet data: ") + problem);
    int column = EssentialColumn + 1;
    auto take = [&](const char* aHeader) {
        if (!Same(CellText(aSheet, HeaderRow, column).trimmed(), QLatin1String(aHeader)))
            return 0;
        return column++;
    };
    const int important = take("Important");
    const int discretionary = take("Discretionary");
    const int notes = take("Notes");
    auto amount = [&](int aRow, int aColumn) -> std::optional<double> {
        const TXlsxCell* c = aColumn > 0 ? Cell(aSheet, aRow, aColumn) : nullptr;
        if (!c || c->Type != TXlsxCellType::Number || !(c->Number > 0))
            return std::nullopt;
        // As the grid's own editor holds it: whole dollars up to 99,999.
        return std::min(std::round(c->Number), 99999.0);
    };

    aGrid.BeginUpdate();
    struct TResume
    {
        TRetireBudgetGrid& Grid;
        ~TResume() { Grid.EndUpdate(); }
    } resume{aGrid};
    for (int r = 0; r < aGrid.Count(); ++r) {
        TRetireBudgetRow& row = aGrid.Row(r);
        if (aResetOptions)
            row.Options.clear();
        if (IsOther(row.Descrip))
            row.Text = QStringLiteral("Other");
        row.Amounts = {};
    }
    for (int r = FirstDataRow; r <= aSheet.Rows.size(); ++r) {
        const QString id = CellText(aSheet, r, IdColumn).trimmed();
        if (!Digits(id))
            continue;
        const int g = aGrid.RowOfID(id.toInt());
        if (g < 0)
            continue;
        TRetireBudgetRow& row = aGrid.Row(g);
        const QString text = CellText(aSheet, r, ItemColumn).trimmed();
        if (IsOther(row.Descrip) && !text.isEmpty())
            row.Text = text.left(40);
        row.Amounts[rbpEssential] = amount(r, EssentialColumn);
        if (important)
            row.Amounts[rbpImportant] = amount(r, important);
        if (discretionary)
            row.Amounts[rbpDiscretionary] = amount(r, discretionary);
        const QString note = notes ? CellText(aSheet, r, notes) : QString();
        if (!note.isEmpty())
            aGrid.SetNote(g, note);
    }
}

TXlsxSheet ReadBudgetWorkbook(const QString& aFileName)
{
    // A budget form is a few kilobytes; anything far larger is no budget sheet.
    TXlsxLimits limits;
    limits.MaxFileSize = 8LL * 1024 * 1024;
    limits.MaxPartSize = 16LL * 1024 * 1024;
    limits.MaxSharedStrings = 20000;
    limits.MaxSharedChars = 4LL * 1024 * 1024;
    limits.MaxRows = 1000;
    limits.MaxColumns = 64;
    try {
        const TXlsxReader reader(aFileName, limits);
        if (reader.SheetNames().isEmpty())
            throw EBudgetSheetError(QStringLiteral("The file %1 holds no worksheet.").arg(QFileInfo(aFileName).fileName()));
        return reader.ReadSheet(0);
    } catch (const EXlsxReadError& e) {
        throw EBudgetSheetError(QStringLiteral("Unable to read the budget file %1: %2")
                                    .arg(QFileInfo(aFileName).fileName(), e.Message()));
    }
}
