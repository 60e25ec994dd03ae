#include "platform/report/XlsxReader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

#include <cmath>

struct TXlsxReader::TImpl
{
    // Closed here, so a workbook refused while it opens leaves no handle open.
    ~TImpl()
    {
        if (Zip)
            zip_discard(Zip);
    }
    zip_t* Zip = nullptr;
    QString FileName;
    QStringList SheetNames;
    QStringList SheetParts;
    QStringList SharedStrings;
    QList<bool> DateStyles; // by cell style index
};

namespace {

[[noreturn]] void Fail(const QString& aFile, const QString& aWhy)
{
    throw EXlsxReadError(QStringLiteral("The spreadsheet \"%1\" cannot be read: %2.")
                             .arg(QFileInfo(aFile).fileName(), aWhy));
}

void CheckXml(const QXmlStreamReader& aXml, const QString& aFile, const QString& aPart)
{
    if (aXml.hasError())
        Fail(aFile, QStringLiteral("%1 is not well-formed (line %2: %3)")
                        .arg(aPart)
                        .arg(aXml.lineNumber())
                        .arg(aXml.errorString()));
}

QString PartPath(const QString& aTarget)
{
    // Targets are relative to the workbook's folder, or absolute within the package.
    if (aTarget.startsWith(QLatin1Char('/')))
        return aTarget.mid(1);
    return QStringLiteral("xl/") + aTarget;
}

// Whether a custom number format shows a date or time: a d, m, y, h or s
// outside quotes, brackets and escapes ("[h]:mm" counts, "[Red]0.00" does not).
bool IsDateFormatCode(const QString& aCode)
{
    bool quoted = false;
    for (qsizetype i = 0; i < aCode.size(); ++i) {
        const QChar c = aCode[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('[')) {
            const qsizetype end = aCode.indexOf(QLatin1Char(']'), i);
            const QString inner = aCode.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (inner == QLatin1String("h") || inner == QLatin1String("hh") || inner == QLatin1String("m") ||
                inner == QLatin1String("mm") || inner == QLatin1String("s") || inner == QLatin1String("ss"))
                return true;
            if (end < 0)
                return false;
            i = end;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

bool IsBuiltInDateFormat(int aId)
{
    return (aId >= 14 && aId <= 22) || (aId >= 45 && aId <= 47) || (aId >= 27 && aId <= 36) ||
           (aId >= 50 && aId <= 58);
}

} // namespace

TXlsxReader::TXlsxReader(const QString& aFileName, const TXlsxLimits& aLimits)
    : FImpl(std::make_unique<TImpl>()), FLimits(aLimits)
{
    FImpl->FileName = aFileName;
    const QFileInfo info(aFileName);
    if (!info.isFile())
        Fail(aFileName, QStringLiteral("the file does not exist"));
    if (info.size() > aLimits.MaxFileSize)
        Fail(aFileName, QStringLiteral("it is larger than the %1 MB an import reads").arg(aLimits.MaxFileSize >> 20));
    int err = 0;
    FImpl->Zip = zip_open(QFile::encodeName(aFileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!FImpl->Zip)
        Fail(aFileName, QStringLiteral("it is not an Excel workbook (.xlsx)"));

    // The workbook: its date system and its sheets in order.
    QHash<QString, QString> rels;
    {
        QXmlStreamReader xml(ReadPart(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship"))
                rels.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                            xml.attributes().value(QLatin1String("Target")).toString());
        CheckXml(xml, aFileName, QStringLiteral("the workbook's relationships"));
    }
    {
        QXmlStreamReader xml(ReadPart(QStringLiteral("xl/workbook.xml"), true));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = a.value(QLatin1String("date1904"));
                FDate1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                QString rid;
                for (const auto& at : a)
                    if (at.name() == QLatin1String("id"))
                        rid = at.value().toString();
                const QString target = rels.value(rid);
                if (target.isEmpty())
                    Fail(aFileName, QStringLiteral("a sheet has no part"));
                FImpl->SheetNames.append(a.value(QLatin1String("name")).toString());
                FImpl->SheetParts.append(PartPath(target));
            }
        }
        CheckXml(xml, aFileName, QStringLiteral("the workbook"));
    }

    // Shared strings: the text of each <si>, runs joined, phonetic hints left out.
    if (const QByteArray part = ReadPart(QStringLiteral("xl/sharedStrings.xml"), false); !part.isEmpty()) {
        QXmlStreamReader xml(part);
        int64_t chars = 0;
        QString current;
        int phonetic = 0;
        bool inText = false;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (xml.name() == QLatin1String("si"))
                    current.clear();
                else if (xml.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (xml.name() == QLatin1String("t"))
                    inText = phonetic == 0;
                break;
            case QXmlStreamReader::EndElement:
                if (xml.name() == QLatin1String("si")) {
                    if (FImpl->SharedStrings.size() >= aLimits.MaxSharedStrings)
                        Fail(aFileName, QStringLiteral("it holds more than %1 texts").arg(aLimits.MaxSharedStrings));
                    FImpl->SharedStrings.append(current);
                } else if (xml.name() == QLatin1String("rPh"))
                    --phonetic;
                else if (xml.name() == QLatin1String("t"))
                    inText = false;
                break;
            case QXmlStreamReader::Characters:
                if (inText) {
                    chars += xml.text().size();
                    if (chars > aLimits.MaxSharedChars)
                        Fail(aFileName, QStringLiteral("its texts are larger than an import reads"));
                    if (current.size() + xml.text().size() > aLimits.MaxCellLength)
                        Fail(aFileName, QStringLiteral("a text is longer than %1 characters").arg(aLimits.MaxCellLength));
                    current += xml.text();
                }
                break;
            default: break;
            }
        }
        CheckXml(xml, aFileName, QStringLiteral("the shared texts"));
    }

    // Styles: which cell formats show dates.
    if (const QByteArray part = ReadPart(QStringLiteral("xl/styles.xml"), false); !part.isEmpty()) {
        QXmlStreamReader xml(part);
        QHash<int, bool> customDate;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            if (t != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt"))
                customDate.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                  IsDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
            else if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                FImpl->DateStyles.append(customDate.contains(id) ? customDate.value(id) : IsBuiltInDateFormat(id));
                if (FImpl->DateStyles.size() > 65536)
                    Fail(aFileName, QStringLiteral("it has too many cell formats"));
            }
        }
        CheckXml(xml, aFileName, QStringLiteral("the styles"));
    }
}

TXlsxReader::~TXlsxReader() = default;

QByteArray TXlsxReader::ReadPart(const QString& aPartName, bool aRequired) const
{
    const zip_int64_t index = zip_name_locate(FImpl->Zip, aPartName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (aRequired)
            Fail(FImpl->FileName, QStringLiteral("it has no part \"%1\"").arg(aPartName));
        return {};
    }
    zip_file_t* f = zip_fopen_index(FImpl->Zip, static_cast<zip_uint64_t>(index), 0);
    if (!f)
        Fail(FImpl->FileName, QStringLiteral("the part \"%1\" does not open").arg(aPartName));
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
        if (n < 0) {
            zip_fclose(f);
            Fail(FImpl->FileName, QStringLiteral("the part \"%1\" is damaged").arg(aPartName));
        }
        if (n == 0)
            break;
        // The stored size may lie; the bound is on what actually inflates.
        if (data.size() + n > FLimits.MaxPartSize) {
            zip_fclose(f);
            Fail(FImpl->FileName, QStringLiteral("the part \"%1\" is larger than an import reads").arg(aPartName));
        }
        data.append(buffer, static_cast<qsizetype>(n));
    }
    zip_fclose(f);
    return data;
}

QStringList TXlsxReader::SheetNames() const { return FImpl->SheetNames; }

int TXlsxReader::SheetIndex(const QString& aName) const
{
    for (int i = 0; i < FImpl->SheetNames.size(); ++i)
        if (FImpl->SheetNames[i].compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TXlsxReader::ColumnNumber(QStringView aReference)
{
    int col = 0;
    for (const QChar c : aReference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        col = col * 26 + (u - u'A' + 1);
        if (col > 16384) // past XFD, the last column a sheet has
            return 0;
    }
    return col;
}

static int RowNumber(QStringView aReference)
{
    qsizetype i = 0;
    while (i < aReference.size() && aReference[i].isLetter())
        ++i;
    bool ok = false;
    const int r = aReference.mid(i).toInt(&ok);
    return ok ? r : 0;
}

TXlsxSheet TXlsxReader::ReadSheet(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FImpl->SheetParts.size())
        Fail(FImpl->FileName, QStringLiteral("it has no sheet %1").arg(aIndex + 1));
    TXlsxSheet sheet;
    sheet.Name = FImpl->SheetNames[aIndex];
    const QString partName = QStringLiteral("the sheet \"%1\"").arg(sheet.Name);
    QXmlStreamReader xml(ReadPart(FImpl->SheetParts[aIndex], true));

    int rowNumber = 0;
    int cellRow = 0;
    int colNumber = 0;
    int64_t cells = 0; // held by the sheet, empty ones before a row's last included
    TXlsxCell cell;
    QString type;
    QString value;
    bool inValue = false;
    bool inInline = false;
    int style = -1;
    auto tooFar = [&](const QString& aWhat, int64_t aLimit) {
        Fail(FImpl->FileName, QStringLiteral("%1 has more than %2 %3").arg(partName).arg(aLimit).arg(aWhat));
    };

    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("row")) {
                const int r = a.value(QLatin1String("r")).toInt();
                rowNumber = r > rowNumber ? r : rowNumber + 1;
                if (rowNumber > FLimits.MaxRows)
                    tooFar(QStringLiteral("rows"), FLimits.MaxRows);
                colNumber = 0;
            } else if (xml.name() == QLatin1String("c")) {
                const QStringView ref = a.value(QLatin1String("r"));
                const int c = ref.isEmpty() ? colNumber + 1 : ColumnNumber(ref);
                // The cell's own reference names its row; without one it
                // sits in the enclosing row, and outside any row it has none.
                const int r = ref.isEmpty() ? 0 : RowNumber(ref);
                if (r > FLimits.MaxRows)
                    tooFar(QStringLiteral("rows"), FLimits.MaxRows);
                if (r > 0)
                    cellRow = r;
                else if (rowNumber > 0)
                    cellRow = rowNumber;
                else
                    Fail(FImpl->FileName, QStringLiteral("%1 has a cell outside any row").arg(partName));
                if (c < 1 || c > FLimits.MaxColumns)
                    tooFar(QStringLiteral("columns"), FLimits.MaxColumns);
                colNumber = c;
                type = a.value(QLatin1String("t")).toString();
                style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : -1;
                value.clear();
                cell = TXlsxCell();
            } else if (xml.name() == QLatin1String("v")) {
                inValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                inInline = true;
            } else if (inInline && xml.name() == QLatin1String("t")) {
                inValue = true;
            }
        } else if (t == QXmlStreamReader::Characters && inValue) {
            if (value.size() + xml.text().size() > FLimits.MaxCellLength)
                Fail(FImpl->FileName, QStringLiteral("a cell of %1 is longer than %2 characters")
                                          .arg(partName)
                                          .arg(FLimits.MaxCellLength));
            value += xml.text();
        } else if (t == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("v") || (inInline && xml.name() == QLatin1String("t")))
                inValue = false;
            else if (xml.name() == QLatin1String("is"))
                inInline = false;
            else if (xml.name() == QLatin1String("c")) {
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int i = value.toInt(&ok);
                    if (!ok || i < 0 || i >= FImpl->SharedStrings.size())
                        Fail(FImpl->FileName, QStringLiteral("%1 refers to a text that is not there").arg(partName));
                    cell.Type = TXlsxCellType::Text;
                    cell.Text = FImpl->SharedStrings[i];
                } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                    cell.Type = TXlsxCellType::Text;
                    cell.Text = value;
                } else if (type == QLatin1String("b")) {
                    cell.Type = TXlsxCellType::Boolean;
                    cell.Text = value.trimmed() == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
                    cell.Number = value.trimmed() == QLatin1String("1") ? 1 : 0;
                } else if (type == QLatin1String("e")) {
                    cell.Type = TXlsxCellType::Error;
                    cell.Text = value;
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    cell.Number = value.toDouble(&ok);
                    if (!ok || !std::isfinite(cell.Number))
                        Fail(FImpl->FileName, QStringLiteral("%1 holds a number that is none: \"%2\"")
                                                  .arg(partName, value.left(40)));
                    cell.Type = TXlsxCellType::Number;
                    cell.Text = value;
                    cell.IsDate = style >= 0 && style < FImpl->DateStyles.size() && FImpl->DateStyles[style];
                }
                if (cell.Type != TXlsxCellType::Empty) {
                    while (sheet.Rows.size() < cellRow)
                        sheet.Rows.append(QList<TXlsxCell>());
                    QList<TXlsxCell>& row = sheet.Rows[cellRow - 1];
                    if (row.size() < colNumber) {
                        cells += colNumber - row.size();
                        if (cells > FLimits.MaxCells)
                            tooFar(QStringLiteral("cells"), FLimits.MaxCells);
                        row.resize(colNumber);
                    }
                    row[colNumber - 1] = cell;
                }
            }
        }
    }
    CheckXml(xml, FImpl->FileName, partName);
    return sheet;
}

QDateTime TXlsxReader::SerialToDateTime(double aSerial, bool aDate1904)
{
    if (!std::isfinite(aSerial) || aSerial < 0 || aSerial > 2958465.99999)
        return {};
    double days = std::floor(aSerial);
    const double fraction = aSerial - days;
    QDate base;
    if (aDate1904)
        base = QDate(1904, 1, 1);
    else {
        // Serial 1 is 1900-01-01; the 1900 system counts a February 29 that
        // never was, so serials from 61 on sit one day later.
        base = QDate(1899, 12, 31);
        if (days >= 61)
            days -= 1;
        else if (days == 60)
            days = 59;
    }
    const QDate date = base.addDays(static_cast<qint64>(days));
    const qint64 ms = std::llround(fraction * 86400000.0);
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(ms);
}
