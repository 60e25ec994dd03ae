#include "platform/report/ReportXlsx.h"

#include "foundation/types/Currency.h"
#include "platform/report/ReportGenerator.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace ReportXlsx {

namespace {

struct TXlsxColumn
{
    const TReportComponent* Field = nullptr;
    QString Header;
};

QString XlsxHeaderFor(const TReportDefinition& aReport, const TReportComponent& aField)
{
    const TReportBand* header = aReport.FindBand(TBandKind::ColumnHeader);
    if (!header)
        return aField.Field;
    // The label that overlaps the field the most.
    const TReportComponent* best = nullptr;
    double bestOverlap = 0;
    for (const TReportComponent& c : header->Components) {
        if (c.Kind != TComponentKind::Label)
            continue;
        const double overlap = std::min(c.Rect.right(), aField.Rect.right()) - std::max(c.Rect.left(), aField.Rect.left());
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &c;
        }
    }
    return best ? best->Text : aField.Field;
}

// Sheet names: at most 31 characters, none of []:*?/\ .
QString XlsxSheetName(QString aName)
{
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    aName.replace(bad, QStringLiteral(" "));
    aName = aName.trimmed().left(31);
    return aName.isEmpty() ? QStringLiteral("Report") : aName;
}

} // namespace

void WriteTable(const TReportDefinition& aReport, const TPipelineSet& aPipelines, const QString& aFileName,
                const QString& aSheetName)
{
    const TReportBand* detail = aReport.FindBand(TBandKind::Detail);
    QList<TXlsxColumn> columns;
    if (detail)
        for (const TReportComponent& c : detail->Components)
            if (!c.Field.isEmpty() && c.Kind != TComponentKind::Image && c.Visible)
                columns.append({&c, XlsxHeaderFor(aReport, c)});
    if (columns.isEmpty())
        throw EReportError(QStringLiteral("The report \"%1\" is no table: its detail band has no data fields").arg(aReport.Name));
    std::stable_sort(columns.begin(), columns.end(),
                     [](const TXlsxColumn& a, const TXlsxColumn& b) { return a.Field->Rect.left() < b.Field->Rect.left(); });
    const TDataPipeline* pipeline = aPipelines.Find(aReport.Pipeline);
    if (!pipeline)
        throw EReportError(QStringLiteral("The report \"%1\" reads the data pipeline \"%2\", which no data module fills")
                               .arg(aReport.Name, aReport.Pipeline));

    const QByteArray file = aFileName.toUtf8();
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        throw EReportError(QStringLiteral("The spreadsheet \"%1\" cannot be written").arg(aFileName));
    const QByteArray sheetName = XlsxSheetName(aSheetName).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    QList<lxw_format*> formats;
    for (int c = 0; c < columns.size(); ++c) {
        const QByteArray header = columns.at(c).Header.toUtf8();
        worksheet_write_string(sheet, 0, lxw_col_t(c), header.constData(), bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(10.0, columns.at(c).Field->Rect.width() * 12), nullptr);
        lxw_format* f = nullptr;
        const QString picture = columns.at(c).Field->DisplayFormat;
        if (!picture.isEmpty()) {
            f = workbook_add_format(workbook);
            const QByteArray p = picture.toUtf8();
            format_set_num_format(f, p.constData());
        }
        formats.append(f);
    }
    for (int r = 0; r < pipeline->RecordCount(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = pipeline->Value(r, columns.at(c).Field->Field);
            const auto row = lxw_row_t(r + 1);
            const auto col = lxw_col_t(c);
            if (!v.isValid() || v.isNull())
                continue;
            if (v.metaType() == QMetaType::fromType<Currency>()) {
                worksheet_write_number(sheet, row, col, v.value<Currency>().ToDouble(), formats.at(c));
                continue;
            }
            switch (v.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                worksheet_write_number(sheet, row, col, v.toDouble(), formats.at(c));
                break;
            case QMetaType::Bool:
                worksheet_write_boolean(sheet, row, col, v.toBool(), nullptr);
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                worksheet_write_string(sheet, row, col, text.constData(), nullptr);
            }
            }
        }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw EReportError(QStringLiteral("The spreadsheet \"%1\" cannot be written: %2")
                               .arg(aFileName, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace ReportXlsx
