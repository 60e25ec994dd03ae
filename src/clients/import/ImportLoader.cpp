#include "clients/import/ImportLoader.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportMapping.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

bool IsSpreadsheet(const TSMImportSettings& s) { return s.FileType == teXLS; }

// The 1-based column of a text-file association's source name "Field N".
int SourceColumn(const QString& aFieldName)
{
    static const QRegularExpression re(QStringLiteral("^\\s*Field\\s*(\\d+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(aFieldName);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString ZipLine(const QString& aColumn, TImportZipCodeFormat aFormat)
{
    const QString c = aColumn;
    switch (aFormat) {
    case izcf5Digits: return QStringLiteral("Zip=PADL(%1, 5, \"0\")").arg(c);
    case izcfZipPlus4:
        // Nine digits without a hyphen take characters 6 to 9 for the extension.
        return QStringLiteral("Zip=IIF(LENGTH(%1)<6, PADL(%1, 5, \"0\"), IIF(LENGTH(%1)=9, COPY(%1, 1, 5) + \"-\" + "
                              "COPY(%1, 6, 4), COPY(%1, 1, 5) + \"-\" + COPY(%1, 7, 4)))")
            .arg(c);
    case izcfNoFormatting: break;
    }
    return QStringLiteral("Zip=%1").arg(c);
}

// A spreadsheet cell as the text the mappings see; dates as yyyy-MM-dd.
QString CellText(const TXlsxCell& aCell, bool aDate1904)
{
    switch (aCell.Type) {
    case TXlsxCellType::Number:
        if (aCell.IsDate) {
            const QDateTime d = TXlsxReader::SerialToDateTime(aCell.Number, aDate1904);
            return d.isValid() ? d.date().toString(Qt::ISODate) : aCell.Text;
        }
        return aCell.Text;
    case TXlsxCellType::Empty: return {};
    default: return aCell.Text;
    }
}

QString DelphiToQtDateFormat(QString aFormat)
{
    // Month letters are upper case here; minutes do not occur in date formats.
    aFormat.replace(QLatin1Char('m'), QLatin1Char('M'));
    return aFormat;
}

struct TSourceRows
{
    QList<QStringList> Rows;          // delimited and spreadsheet rows, or one-cell fixed-width lines
    QStringList Captions;             // spreadsheet column names
};

} // namespace

TImportLoader::TImportLoader(TSMImportSettings& aSettings, TImportRecord& aRecord,
                             const TImportFieldAvailability& aFields, int aEmployerPayPerYear, TImportLimits aLimits)
    : FSettings(aSettings), FRecord(aRecord), FFields(aFields), FEmployerPayPerYear(aEmployerPayPerYear),
      FLimits(aLimits)
{
}

QStringList TImportLoader::BuildMappings()
{
    QStringList lines;
    const bool sheet = IsSpreadsheet(FSettings);
    const bool fixed = !sheet && FSettings.TextFileSettings().FixedWidth;
    TSMIFieldConfigs& configs = FSettings.FieldConfigs();
    // Each record's pay periods are set before its income is converted.
    configs.MoveFieldName(QStringLiteral("Pay Per Year"), 0);

    std::vector<int> breaks;
    const TIntegerList& b = FSettings.TextFileSettings().ColumnBreaks();
    for (int i = 0; i < b.Count(); ++i)
        breaks.push_back(b[i]);
    std::sort(breaks.begin(), breaks.end());

    for (int i = 0; i < configs.Count(); ++i) {
        const TSMIFieldConfig& c = configs.Items(i);
        if (c.ZARQField().isEmpty() || c.FieldName().isEmpty())
            continue;
        if (sheet) {
            if (c.ZARQField().compare(QLatin1String("Zip"), Qt::CaseInsensitive) == 0)
                lines << ZipLine(c.FieldName(), FSettings.DataConfig().ZipFormat);
            else
                lines << c.ZARQField() + QLatin1Char('=') + c.FieldName();
            continue;
        }
        const int col = SourceColumn(c.FieldName());
        if (col < 1)
            throw EImportSourceError(QStringLiteral("The column \"%1\" is not a column of the text file.").arg(c.FieldName()));
        if (!fixed) {
            lines << QStringLiteral("%1=Field%2").arg(c.ZARQField()).arg(col);
            continue;
        }
        // Column k runs from the break before it + 1 to its own break; the last to the line's end.
        const int first = col == 1 ? 1 : (col - 2 < static_cast<int>(breaks.size()) ? breaks[col - 2] + 1 : 0);
        const int last = col - 1 < static_cast<int>(breaks.size()) ? breaks[col - 1] : FLimits.MaxLineLength;
        if (first < 1)
            throw EImportSourceError(QStringLiteral("The column \"%1\" is not a column of the text file.").arg(c.FieldName()));
        lines << QStringLiteral("%1=Text%2-%3").arg(c.ZARQField()).arg(first).arg(last);
    }
    lines << FSettings.DefaultValues();
    return lines;
}

bool TImportLoader::ConvertAndStore(int aRow, int aField, const QString& aText, QString& aError)
{
    const TImportFieldDef& def = FRecord.Field(aField);
    const TSMIImportDataConfig& dc = FSettings.DataConfig();
    const TSMIDataConversion& conv = FSettings.DataConversion();
    QString text = aText;
    if (def.Type == TImportFieldType::Boolean) {
        const QChar c = text.trimmed().isEmpty() ? QChar() : text.trimmed()[0].toUpper();
        FRecord.SetValue(aRow, aField, c == QLatin1Char('T') || c == QLatin1Char('Y') || c == QLatin1Char('1'));
        return true;
    }
    if (def.Type == TImportFieldType::Date) {
        text = text.trimmed();
        if (text.isEmpty()) {
            FRecord.SetValue(aRow, aField, QVariant());
            return true;
        }
        QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid() && dc.UseCustomDateFormat)
            d = QDate::fromString(text, DelphiToQtDateFormat(dc.CustomDateFormat));
        if (!d.isValid()) {
            const QChar sep = dc.DateDelimiter.isNull() ? QLatin1Char('/') : dc.DateDelimiter;
            const QStringList parts = text.split(sep);
            static const char* const orders[] = {"MDY", "DMY", "YMD", "YDM", "DYM", "MYD"};
            if (parts.size() == 3) {
                const char* o = orders[dc.DateFormat];
                int y = 0, m = 0, dd = 0;
                bool ok = true;
                for (int i = 0; i < 3 && ok; ++i) {
                    const int v = parts[i].trimmed().toInt(&ok);
                    (o[i] == 'Y' ? y : o[i] == 'M' ? m : dd) = v;
                }
                if (ok && y < 100)
                    y += y < 50 ? 2000 : 1900; // two-digit years as the program reads them
                if (ok)
                    d = QDate(y, m, dd);
            }
        }
        if (!d.isValid()) {
            aError = QStringLiteral("\"%1\" is not a valid date").arg(text);
            return false;
        }
        FRecord.SetValue(aRow, aField, d);
        return true;
    }
    if (!def.IsNumeric()) {
        FRecord.SetValue(aRow, aField, def.Type == TImportFieldType::Memo ? text : text.left(def.Size));
        return true;
    }
    text = text.trimmed();
    if (text.compare(QLatin1String("#DIV/0!"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("0");
    if (!dc.CurrencySymbol.isEmpty())
        text.remove(dc.CurrencySymbol);
    if (!dc.ThousandsSeparator.isNull())
        text.remove(dc.ThousandsSeparator);
    if (!dc.DecimalSeparator.isNull() && dc.DecimalSeparator != QLatin1Char('.'))
        text.replace(dc.DecimalSeparator, QLatin1Char('.'));
    text = text.trimmed();
    if (text.isEmpty()) {
        FRecord.SetValue(aRow, aField, QVariant());
        return true;
    }
    bool ok = false;
    double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        aError = QStringLiteral("\"%1\" is not a valid number for the field \"%2\"").arg(aText.trimmed(), def.DisplayLabel());
        return false;
    }
    const QString& name = def.Name;
    if (conv.ConvertIncome() && name.compare(QLatin1String("Income"), Qt::CaseInsensitive) == 0) {
        int n = 0;
        if (conv.IncomeConvertMethod == icmPayPerYear) {
            const QVariant ppy = FRecord.Value(aRow, QStringLiteral("Pay Per Year"));
            n = ppy.isNull() ? 0 : ppy.toInt();
            if (n < 1)
                n = FEmployerPayPerYear;
        } else
            n = conv.ImportCustomNumChecks;
        if (n > 0)
            v = RoundToDecimals(v / n, 2);
    } else if (conv.ConvertContribPercent &&
               (name.compare(QLatin1String("QualifiedPlan_1_Percent"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("QualifiedPlan_1_RothPercent"), Qt::CaseInsensitive) == 0)) {
        v *= 100;
    } else if (conv.ConvertSec125 && name.compare(QLatin1String("Sec125"), Qt::CaseInsensitive) == 0) {
        v = RoundToDecimals(v * conv.Sec125NumChecksInverse(), 2);
    }
    // What the field holds: money as kept, an age a person's.
    const bool age = name.compare(QLatin1String("RetireAge"), Qt::CaseInsensitive) == 0;
    const double most = def.Type == TImportFieldType::Currency ? ImportMaxMoney : age ? 150.0 : HUGE_VAL;
    if (std::fabs(v) > most || (age && v < 0)) {
        aError = QStringLiteral("\"%1\" is outside what the field \"%2\" holds (%3 to %4)")
                     .arg(aText.trimmed(), def.DisplayLabel(), QLocale(QLocale::English).toString(age ? 0 : -most, 'f', 0),
                          QLocale(QLocale::English).toString(most, 'f', 0));
        return false;
    }
    if (def.Type == TImportFieldType::Integer) {
        if (std::fabs(v) > 2147483647.0) {
            aError = QStringLiteral("\"%1\" is not a valid whole number for the field \"%2\"")
                         .arg(aText.trimmed(), def.DisplayLabel());
            return false;
        }
        FRecord.SetValue(aRow, aField, static_cast<int>(std::llround(v)));
    } else
        FRecord.SetValue(aRow, aField, v);
    return true;
}

bool TImportLoader::LoadImportData(QString& aErrorMsg)
{
    aErrorMsg.clear();
    FRecord.Reset();
    try {
        const bool sheet = IsSpreadsheet(FSettings);
        if (!sheet && FSettings.FileType != teText)
            throw EImportSourceError(QStringLiteral("Only Excel workbooks (.xlsx, .xls) and text files can be imported."));

        // Mapping lines, checked before anything is read.
        std::vector<std::pair<int, TImportMapping>> mappings;
        for (const QString& line : BuildMappings()) {
            TImportMapping m(line);
            const int field = FRecord.FieldIndex(m.Target());
            if (field < 0)
                throw EImportSourceError(QStringLiteral("The import has no field \"%1\".").arg(m.Target()));
            mappings.emplace_back(field, std::move(m));
        }

        // The source's physical rows, row 1 first.
        const TSMITextFileSettings& ts = FSettings.TextFileSettings();
        const bool fixed = !sheet && ts.FixedWidth;
        QList<QStringList> rows;
        QStringList captions;
        if (sheet) {
            TXlsxLimits xl;
            xl.MaxFileSize = FLimits.MaxFileSize;
            xl.MaxRows = FLimits.MaxRows;
            xl.MaxColumns = FLimits.MaxColumns;
            bool date1904 = false;
            const TXlsxSheet s = ReadWorkbookSheet(FSettings.FileName, 0, xl, date1904);
            for (const auto& r : s.Rows) {
                QStringList cells;
                for (const auto& c : r)
                    cells << CellText(c, date1904);
                rows << cells;
            }
        } else {
            const QString text = DecodeCharacterSet(ReadImportFile(FSettings.FileName, FLimits), ts.CharacterSet);
            if (fixed)
                for (const QString& line : SplitImportLines(text, ts.RecordSeparator(), FLimits))
                    rows << QStringList{line};
            else {
                TDelimitedTextOptions o;
                o.FieldDelimiter = ts.FieldDelimiter;
                o.RecordSeparator = ts.RecordSeparator();
                o.TextQualifier = ts.TextQualifier();
                o.TrimSpaces = ts.TrimSpaces;
                rows = ReadDelimitedText(text, o, FLimits);
            }
        }
        const TSMIImportDataConfig& dc = FSettings.DataConfig();
        if (sheet) {
            const int nameRow = dc.FieldNameRow > 0 ? dc.FieldNameRow : 1;
            if (nameRow <= rows.size())
                captions = rows[nameRow - 1];
        }
        const int first = std::max(dc.FirstDataRow, 1);
        const int last = dc.LastDataRow > 0 ? std::min<int>(dc.LastDataRow, rows.size()) : rows.size();
        const int count = std::max(0, last - first + 1);

        for (int r = first; r <= last; ++r) {
            const QStringList& cells = rows[r - 1];
            if (std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
                continue; // empty rows are skipped
            const TImportSourceLookup lookup = [&](const QString& aName) -> std::optional<QString> {
                if (sheet) {
                    for (int i = 0; i < captions.size(); ++i)
                        if (captions[i].trimmed().compare(aName.trimmed(), Qt::CaseInsensitive) == 0)
                            return i < cells.size() ? cells[i] : QString();
                    return std::nullopt;
                }
                if (fixed) {
                    static const QRegularExpression re(QStringLiteral("^Text(\\d+)-(\\d+)$"));
                    const auto m = re.match(aName);
                    if (!m.hasMatch())
                        return std::nullopt;
                    return FixedWidthText(cells.value(0), m.captured(1).toInt(), m.captured(2).toInt(), ts.TrimSpaces);
                }
                static const QRegularExpression re(QStringLiteral("^Field(\\d+)$"));
                const auto m = re.match(aName);
                if (!m.hasMatch())
                    return std::nullopt;
                return cells.value(m.captured(1).toInt() - 1);
            };
            const int row = FRecord.AppendRow();
            QString error, value;
            bool ok = true;
            for (const auto& [field, mapping] : mappings) {
                try {
                    value = mapping.Evaluate(lookup);
                } catch (const EImportMappingError& e) {
                    error = e.Message();
                    ok = false;
                    break;
                }
                if (!ConvertAndStore(row, field, value, error)) {
                    ok = false;
                    break;
                }
            }
            if (!ok) {
                FRecord.DeleteRow(row);
                const QString line = first < 2 ? QString()
                                               : QStringLiteral(" (error occured from data on line #%1 of the file)").arg(r);
                const QString msg =
                    QStringLiteral("The following exception occurred importing data: \r\n\r\n\t%1 (%2) \r\n\r\n"
                                   "Exception occured importing data from record #%3%4\r\n\r\nValue attempting to "
                                   "import is: \"%5\"\r\n\r\nUnable to import client. Do you wish to continue with "
                                   "other clients?")
                        .arg(error, QStringLiteral("EConvertError"))
                        .arg(FRecord.RowCount())
                        .arg(line, value);
                if (!OnError || !OnError(msg)) {
                    aErrorMsg = msg;
                    FRecord.Reset();
                    return false;
                }
            }
            if (OnProgress && OnProgress(r - first + 1, count)) {
                aErrorMsg = QStringLiteral("Process cancelled by user.");
                FRecord.Reset();
                return false;
            }
        }
    } catch (const Exception& e) {
        aErrorMsg = e.Message();
        FRecord.Reset();
        return false;
    }

    // Genders read "M" or "F"; anything else is "F".
    if (FFields.IsFieldUsed(QStringLiteral("Gender")) || FSettings.FieldUsed(QStringLiteral("Gender"))) {
        const int g = FRecord.FieldIndex(QStringLiteral("Gender"));
        for (int r = 0; r < FRecord.RowCount(); ++r) {
            const QString t = FRecord.Value(r, g).toString().trimmed().toUpper().left(1);
            FRecord.SetValue(r, g, t == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F"));
        }
    }
    return true;
}
