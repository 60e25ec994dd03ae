#include "ui/framework/GridExport.h"

#include "foundation/types/Exceptions.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <xlsxwriter.h>


namespace {
QString GridExportCell(const QAbstractItemModel& aModel, const QModelIndex& index)
{
    const QVariant check = aModel.data(index, Qt::CheckStateRole);
    if (check.isValid() && aModel.data(index, Qt::DisplayRole).toString().isEmpty())
        return check.toInt() == Qt::Checked ? QStringLiteral("Yes") : QStringLiteral("No");
    return aModel.data(index, Qt::DisplayRole).toString();
}

QString GridExportCsvField(const QString& aText)
{
    if (!aText.contains(QLatin1Char(',')) && !aText.contains(QLatin1Char('"')) && !aText.contains(QLatin1Char('\n')))
        return aText;
    return QLatin1Char('"') + QString(aText).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// One line of the file: a data row or a group row (level 0 outermost).
struct TGridExportLine
{
    QModelIndex Index;
    bool Group = false;
    int Level = 0;
};

void GridExportCollect(const QAbstractItemModel& aModel, const QModelIndex& aParent, int aLevel,
    QList<TGridExportLine>& aLines)
{
    for (int r = 0; r < aModel.rowCount(aParent); ++r) {
        const QModelIndex index = aModel.index(r, 0, aParent);
        const bool group = aModel.rowCount(index) > 0;
        aLines.append({index, group, aLevel});
        if (group)
            GridExportCollect(aModel, index, aLevel + 1, aLines);
    }
}

// Groups are written expanded: the group row with its caption in the first
// column and its sums in theirs, then its rows.
QString GridExportLineCell(const QAbstractItemModel& aModel, const TGridExportLine& aLine, int aColumn, bool aFirst)
{
    const QModelIndex cell = aLine.Index.siblingAtColumn(aColumn);
    if (!aLine.Group)
        return GridExportCell(aModel, cell);
    const QVariant caption = aModel.data(aLine.Index, GridCaptionRole);
    if (aFirst)
        return caption.isValid() ? caption.toString() : aModel.data(aLine.Index, Qt::DisplayRole).toString();
    const QString text = aModel.data(cell, Qt::DisplayRole).toString();
    return caption.isValid() && text == caption.toString() ? QString() : text;
}

void GridExportText(const QAbstractItemModel& aModel, const QList<TGridExportLine>& aLines, const QList<int>& aColumns,
    const QString& aFileName, TGridExportFormat aFormat, const QString& aTitle)
{
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EGridExportError(file.errorString());
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    if (aFormat == TGridExportFormat::CSV) {
        QStringList header;
        for (int c : aColumns)
            header << GridExportCsvField(aModel.headerData(c, Qt::Horizontal).toString());
        out << header.join(QLatin1Char(',')) << "\r\n";
        for (const auto& line : aLines) {
            QStringList fields;
            for (int i = 0; i < aColumns.size(); ++i)
                fields << GridExportCsvField(GridExportLineCell(aModel, line, aColumns[i], i == 0));
            out << fields.join(QLatin1Char(',')) << "\r\n";
        }
    } else {
        out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << aTitle.toHtmlEscaped()
            << "</title></head><body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
        for (int c : aColumns)
            out << "<th>" << aModel.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() << "</th>";
        out << "</tr>\n";
        for (const auto& line : aLines) {
            out << (line.Group ? "<tr class=\"group\" style=\"font-weight:bold\">" : "<tr>");
            for (int i = 0; i < aColumns.size(); ++i) {
                out << "<td>";
                if (line.Group && i == 0 && line.Level > 0)
                    out << QString(line.Level * 4, QChar(0xA0));
                out << GridExportLineCell(aModel, line, aColumns[i], i == 0).toHtmlEscaped() << "</td>";
            }
            out << "</tr>\n";
        }
        out << "</table>\n</body></html>\n";
    }
    out.flush();
    if (!file.commit())
        throw EGridExportError(file.errorString());
}

void GridExportXlsx(const QAbstractItemModel& aModel, const QList<TGridExportLine>& aLines, const QList<int>& aColumns,
    const QString& aFileName, const QString& aTitle)
{
    const QByteArray path = QFile::encodeName(aFileName);
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        throw EGridExportError(QStringLiteral("The file could not be created."));
    QString sheetName = aTitle.left(31);
    for (const QChar bad : QStringLiteral("[]:*?/\\"))
        sheetName.remove(bad);
    const QByteArray sheet = sheetName.isEmpty() ? QByteArray("Sheet1") : sheetName.toUtf8();
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (int i = 0; i < aColumns.size(); ++i)
        worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(i),
            aModel.headerData(aColumns[i], Qt::Horizontal).toString().toUtf8().constData(), bold);
    for (int n = 0; n < aLines.size(); ++n) {
        const TGridExportLine& line = aLines[n];
        const auto row = static_cast<lxw_row_t>(n + 1);
        // Outline levels let the spreadsheet fold the groups again.
        const int level = line.Level;
        if (level > 0) {
            lxw_row_col_options options{};
            options.level = static_cast<uint8_t>(std::min(level, 7));
            worksheet_set_row_opt(worksheet, row, LXW_DEF_ROW_HEIGHT, nullptr, &options);
        }
        for (int i = 0; i < aColumns.size(); ++i) {
            const auto col = static_cast<lxw_col_t>(i);
            const QModelIndex cell = line.Index.siblingAtColumn(aColumns[i]);
            const QVariant value = (line.Group && i == 0) ? QVariant() : aModel.data(cell, Qt::EditRole);
            lxw_format* format = line.Group ? bold : nullptr;
            // Numbers stay numbers, so the sheet can sum them.
            const auto type = value.metaType().id();
            if (type == QMetaType::Int || type == QMetaType::Double || type == QMetaType::LongLong
                || type == QMetaType::UInt || type == QMetaType::Float)
                worksheet_write_number(worksheet, row, col, value.toDouble(), format);
            else {
                const QString text = GridExportLineCell(aModel, line, aColumns[i], i == 0);
                if (!text.isEmpty())
                    worksheet_write_string(worksheet, row, col, text.toUtf8().constData(), format);
            }
        }
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw EGridExportError(QString::fromUtf8(lxw_strerror(error)));
}
} // namespace

TGridExportFormat GridExportFormatOf(const QString& aFileName)
{
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return TGridExportFormat::CSV;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return TGridExportFormat::HTML;
    return TGridExportFormat::XLSX;
}

void ExportGridModel(const QAbstractItemModel& aModel, const QString& aFileName, TGridExportFormat aFormat,
    const QString& aTitle, const QList<int>& aColumns)
{
    QList<int> columns;
    for (int c : aColumns)
        if (c >= 0 && c < aModel.columnCount())
            columns << c;
    if (columns.isEmpty())
        for (int c = 0; c < aModel.columnCount(); ++c)
            columns << c;
    QList<TGridExportLine> lines;
    GridExportCollect(aModel, QModelIndex(), 0, lines);
    if (aFormat == TGridExportFormat::XLSX)
        GridExportXlsx(aModel, lines, columns, aFileName, aTitle);
    else
        GridExportText(aModel, lines, columns, aFileName, aFormat, aTitle);
}

void OpenExportedFile(const QString& aFileName, TAfterExportFileAction aAction)
{
    if (aAction == aeaOpenFile)
        QDesktopServices::openUrl(QUrl::fromLocalFile(aFileName));
    else if (aAction == aeaOpenFolder)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(aFileName).absolutePath()));
}
