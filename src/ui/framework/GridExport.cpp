#include "ui/framework/GridExport.h"

#include "foundation/types/Exceptions.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <xlsxwriter.h>

ZARQ_DECLARE_EXCEPTION(EGridExportError, Exception)

namespace {
QString GridExportCell(const QAbstractItemModel& aModel, int aRow, int aColumn)
{
    const QModelIndex index = aModel.index(aRow, aColumn);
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

void GridExportText(const QAbstractItemModel& aModel, const QString& aFileName, TGridExportFormat aFormat,
    const QString& aTitle)
{
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EGridExportError(file.errorString());
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    const int rows = aModel.rowCount();
    const int columns = aModel.columnCount();
    if (aFormat == TGridExportFormat::CSV) {
        QStringList header;
        for (int c = 0; c < columns; ++c)
            header << GridExportCsvField(aModel.headerData(c, Qt::Horizontal).toString());
        out << header.join(QLatin1Char(',')) << "\r\n";
        for (int r = 0; r < rows; ++r) {
            QStringList line;
            for (int c = 0; c < columns; ++c)
                line << GridExportCsvField(GridExportCell(aModel, r, c));
            out << line.join(QLatin1Char(',')) << "\r\n";
        }
    } else {
        out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << aTitle.toHtmlEscaped()
            << "</title></head><body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
        for (int c = 0; c < columns; ++c)
            out << "<th>" << aModel.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() << "</th>";
        out << "</tr>\n";
        for (int r = 0; r < rows; ++r) {
            out << "<tr>";
            for (int c = 0; c < columns; ++c)
                out << "<td>" << GridExportCell(aModel, r, c).toHtmlEscaped() << "</td>";
            out << "</tr>\n";
        }
        out << "</table>\n</body></html>\n";
    }
    out.flush();
    if (!file.commit())
        throw EGridExportError(file.errorString());
}

void GridExportXlsx(const QAbstractItemModel& aModel, const QString& aFileName, const QString& aTitle)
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
    const int rows = aModel.rowCount();
    const int columns = aModel.columnCount();
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(c),
            aModel.headerData(c, Qt::Horizontal).toString().toUtf8().constData(), bold);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QVariant value = aModel.data(aModel.index(r, c), Qt::EditRole);
            const auto row = static_cast<lxw_row_t>(r + 1);
            const auto col = static_cast<lxw_col_t>(c);
            // Numbers stay numbers, so the sheet can sum them.
            const auto type = value.metaType().id();
            if (type == QMetaType::Int || type == QMetaType::Double || type == QMetaType::LongLong
                || type == QMetaType::UInt || type == QMetaType::Float)
                worksheet_write_number(worksheet, row, col, value.toDouble(), nullptr);
            else
                worksheet_write_string(worksheet, row, col, GridExportCell(aModel, r, c).toUtf8().constData(), nullptr);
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
    const QString& aTitle)
{
    if (aFormat == TGridExportFormat::XLSX)
        GridExportXlsx(aModel, aFileName, aTitle);
    else
        GridExportText(aModel, aFileName, aFormat, aTitle);
}
