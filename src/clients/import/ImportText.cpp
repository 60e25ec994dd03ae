#include "clients/import/ImportText.h"

#include "foundation/routines/CodePage1252.h"

#include <QFile>
#include <QFileInfo>

namespace {
#include "clients/import/CharSetTables.inc"

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

QByteArray ReadImportFile(const QString& aFileName, const TImportLimits& aLimits)
{
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EImportSourceError(QStringLiteral("Unable to open the file \"%1\": %2").arg(aFileName, f.errorString()));
    if (f.size() > aLimits.MaxFileSize)
        throw EImportSourceError(QStringLiteral("The file \"%1\" is larger than the %2 MB an import reads.")
                                     .arg(QFileInfo(aFileName).fileName())
                                     .arg(aLimits.MaxFileSize / (1024 * 1024)));
    // Read one byte past the bound, so a file that grows while read is caught too.
    QByteArray data = f.read(aLimits.MaxFileSize + 1);
    if (data.size() > aLimits.MaxFileSize)
        throw EImportSourceError(QStringLiteral("The file \"%1\" is larger than the %2 MB an import reads.")
                                     .arg(QFileInfo(aFileName).fileName())
                                     .arg(aLimits.MaxFileSize / (1024 * 1024)));
    return data;
}

QString DecodeCharacterSet(const QByteArray& aBytes, TSMICharacterSet aCharSet)
{
    if (aCharSet == csANSIWindows)
        return DecodeCp1252(aBytes);
    QString out(aBytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < aBytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(aBytes[i]);
        char16_t c = b;
        switch (aCharSet) {
        case csANSIWindows: break;
        case csANSIMSDOS: c = b < 0x80 ? b : KOem437High[b - 0x80]; break;
        case csIBMMainframe:
            c = KEbcdic037[b];
            // Mainframe text ends its records with NEL; the record separators read LF.
            if (c == 0x0085)
                c = u'\n';
            break;
        }
        d[i] = QChar(c);
    }
    return out;
}

QString TrimText(const QString& aText, TSMITrimSpaces aTrim)
{
    qsizetype first = 0, last = aText.size();
    if (aTrim == tsLeftTrim || aTrim == tsBothSides)
        while (first < last && IsBlank(aText[first]))
            ++first;
    if (aTrim == tsRightTrim || aTrim == tsBothSides)
        while (last > first && IsBlank(aText[last - 1]))
            --last;
    return aText.mid(first, last - first);
}

static void CheckRows(qsizetype aRows, const TImportLimits& aLimits)
{
    if (aRows > aLimits.MaxRows)
        throw EImportSourceError(QStringLiteral("The file has more than %1 rows, more than an import reads.")
                                     .arg(aLimits.MaxRows));
}

QStringList SplitImportLines(const QString& aText, const QString& aRecordSeparator, const TImportLimits& aLimits)
{
    QStringList lines;
    if (aRecordSeparator.isEmpty())
        throw EImportSourceError(QStringLiteral("No record separator was chosen."));
    qsizetype pos = 0;
    while (pos < aText.size()) {
        qsizetype end = aText.indexOf(aRecordSeparator, pos);
        if (end < 0)
            end = aText.size();
        if (end - pos > aLimits.MaxLineLength)
            throw EImportSourceError(QStringLiteral("Line %1 of the file is longer than %2 characters.")
                                         .arg(lines.size() + 1)
                                         .arg(aLimits.MaxLineLength));
        lines.append(aText.mid(pos, end - pos));
        CheckRows(lines.size(), aLimits);
        pos = end + aRecordSeparator.size();
    }
    return lines;
}

QList<QStringList> ReadDelimitedText(const QString& aText, const TDelimitedTextOptions& aOptions,
                                     const TImportLimits& aLimits)
{
    const QString& sep = aOptions.RecordSeparator;
    if (sep.isEmpty())
        throw EImportSourceError(QStringLiteral("No record separator was chosen."));
    if (aOptions.FieldDelimiter.isNull())
        throw EImportSourceError(QStringLiteral("No field delimiter was chosen."));
    const QChar delim = aOptions.FieldDelimiter;
    const QChar qual = aOptions.TextQualifier;
    const bool hasQual = !qual.isNull();

    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool cellQuoted = false; // the cell began with the qualifier
    bool inQuotes = false;
    int line = 1, rowLine = 1;
    qsizetype lineStart = 0;

    auto endCell = [&] {
        row.append(cellQuoted ? cell : TrimText(cell, aOptions.TrimSpaces));
        if (row.size() > aLimits.MaxColumns)
            throw EImportSourceError(QStringLiteral("Row %1 of the file has more than %2 columns.")
                                         .arg(rowLine)
                                         .arg(aLimits.MaxColumns));
        cell.clear();
        cellQuoted = false;
    };
    auto endRow = [&] {
        endCell();
        rows.append(row);
        row.clear();
        CheckRows(rows.size(), aLimits);
    };

    const qsizetype n = aText.size();
    qsizetype i = 0;
    while (i < n) {
        if (i - lineStart > aLimits.MaxLineLength)
            throw EImportSourceError(QStringLiteral("Line %1 of the file is longer than %2 characters.")
                                         .arg(line)
                                         .arg(aLimits.MaxLineLength));
        if (cell.size() > aLimits.MaxCellLength)
            throw EImportSourceError(QStringLiteral("A value on line %1 of the file is longer than %2 characters.")
                                         .arg(rowLine)
                                         .arg(aLimits.MaxCellLength));
        const QChar c = aText[i];
        const bool atSeparator = QStringView(aText).mid(i, sep.size()) == sep;
        if (inQuotes) {
            if (c == qual && i + 1 < n && aText[i + 1] == qual) {
                cell.append(qual);
                i += 2;
            } else if (c == qual) {
                inQuotes = false;
                ++i;
            } else {
                if (atSeparator) {
                    ++line;
                    lineStart = i + sep.size();
                }
                cell.append(c);
                ++i;
            }
        } else if (hasQual && c == qual && !cellQuoted && TrimText(cell, tsBothSides).isEmpty()) {
            inQuotes = true;
            cellQuoted = true;
            cell.clear();
            ++i;
        } else if (c == delim) {
            endCell();
            ++i;
        } else if (atSeparator) {
            endRow();
            i += sep.size();
            ++line;
            rowLine = line;
            lineStart = i;
        } else {
            // Text after a closing qualifier stays part of the cell, as typed.
            cell.append(c);
            ++i;
        }
    }
    if (cell.size() > aLimits.MaxCellLength)
        throw EImportSourceError(QStringLiteral("A value on line %1 of the file is longer than %2 characters.")
                                     .arg(rowLine)
                                     .arg(aLimits.MaxCellLength));
    if (inQuotes)
        throw EImportSourceError(
            QStringLiteral("The quoted value that begins on line %1 of the file is never closed.").arg(rowLine));
    if (!cell.isEmpty() || !row.isEmpty() || cellQuoted)
        endRow();
    return rows;
}

QString FixedWidthText(const QString& aLine, int aFirst, int aLast, TSMITrimSpaces aTrim)
{
    if (aFirst < 1 || aLast < aFirst)
        return {};
    return TrimText(aLine.mid(aFirst - 1, aLast - aFirst + 1), aTrim);
}
