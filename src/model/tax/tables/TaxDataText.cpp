#include "model/tax/tables/TaxDataText.h"

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QFile>
#include <QRegularExpression>

#include <mutex>

void InitTaxResources()
{
    // The resources of a static library are linked in only when referenced.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(taxdata); });
}

QByteArray ReadTaxResource(const QString& aName, qsizetype aMaxSize)
{
    InitTaxResources();
    return ReadDataResource(QStringLiteral(":/tax/") + aName, aMaxSize);
}

QByteArray ReadDataResource(const QString& aPath, qsizetype aMaxSize)
{
    const QString aName = aPath.mid(aPath.lastIndexOf(QLatin1Char('/')) + 1);
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ETaxDataError(QStringLiteral("The table \"%1\" is missing from the program.").arg(aName));
    QByteArray text = file.read(aMaxSize + 1);
    if (text.size() > aMaxSize)
        throw ETaxDataError(QStringLiteral("The table \"%1\" is too large.").arg(aName));
    return text;
}

bool SplitCsv(const QString& aLine, QStringList& aFields)
{
    aFields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar ch = aLine[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < aLine.size() && aLine[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            aFields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    aFields << field;
    return !quoted;
}

TTaxDataCsv TTaxDataCsv::Parse(const QByteArray& aText, const QString& aTitle, qsizetype aMaxSize)
{
    TTaxDataCsv table;
    table.FTitle = aTitle;
    if (aText.size() > aMaxSize)
        table.Fail(QStringLiteral("the text is too large"));

    const QStringList lines = QString::fromUtf8(aText).split(QLatin1Char('\n'));
    QStringList fields;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        TRow row;
        row.Line = static_cast<int>(n) + 1;
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!SplitCsv(line, fields))
            table.Fail(row, QStringLiteral("a quoted field is not closed"));
        if (table.FHeader.isEmpty()) {
            for (const QString& name : fields)
                table.FHeader << name.trimmed();
            continue;
        }
        if (fields.size() != table.FHeader.size())
            table.Fail(row, QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(table.FHeader.size()));
        row.Fields = fields;
        table.FRows.push_back(std::move(row));
    }
    if (table.FHeader.isEmpty())
        table.Fail(QStringLiteral("the text has no header line"));
    return table;
}

int TTaxDataCsv::Column(const QString& aName) const
{
    const qsizetype i = FHeader.indexOf(aName);
    if (i < 0)
        Fail(QStringLiteral("the column \"%1\" is missing").arg(aName));
    return static_cast<int>(i);
}

QString TTaxDataCsv::Text(const TRow& aRow, int aColumn) const
{
    return aRow.Fields.at(aColumn).trimmed();
}

int TTaxDataCsv::Integer(const TRow& aRow, int aColumn, int aMin, int aMax) const
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,9}$"));
    const QString cell = Text(aRow, aColumn);
    const int value = cell.toInt();
    if (!pattern.match(cell).hasMatch() || value < aMin || value > aMax)
        Fail(aRow, QStringLiteral("\"%1\" is not a whole number from %2 to %3 for \"%4\"")
                       .arg(cell).arg(aMin).arg(aMax).arg(FHeader.at(aColumn)));
    return value;
}

double TTaxDataCsv::Number(const TRow& aRow, int aColumn, double aMin, double aMax) const
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,9}(\\.\\d{1,9})?$"));
    const QString cell = Text(aRow, aColumn);
    const double value = cell.toDouble();
    if (!pattern.match(cell).hasMatch() || value < aMin || value > aMax)
        Fail(aRow, QStringLiteral("\"%1\" is not a number from %2 to %3 for \"%4\"")
                       .arg(cell).arg(aMin).arg(aMax).arg(FHeader.at(aColumn)));
    return value;
}

Currency TTaxDataCsv::Money(const TRow& aRow, int aColumn) const
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,12}(\\.\\d{1,2})?$"));
    const QString cell = Text(aRow, aColumn);
    Currency amount;
    if (!pattern.match(cell).hasMatch() || !Currency::TryParse(cell, amount))
        Fail(aRow, QStringLiteral("\"%1\" is not an amount for \"%2\"").arg(cell, FHeader.at(aColumn)));
    return amount;
}

double TTaxDataCsv::Date(const TRow& aRow, int aColumn) const
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString cell = Text(aRow, aColumn);
    const QRegularExpressionMatch m = pattern.match(cell);
    TDateTime date = 0;
    if (!m.hasMatch()
        || !DateTime::TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), date))
        Fail(aRow, QStringLiteral("\"%1\" is not a date for \"%2\"").arg(cell, FHeader.at(aColumn)));
    return date;
}

void TTaxDataCsv::Fail(const TRow& aRow, const QString& aWhat) const
{
    throw ETaxDataError(QStringLiteral("%1, line %2: %3").arg(FTitle).arg(aRow.Line).arg(aWhat));
}

void TTaxDataCsv::Fail(const QString& aWhat) const
{
    throw ETaxDataError(QStringLiteral("%1: %2").arg(FTitle, aWhat));
}
