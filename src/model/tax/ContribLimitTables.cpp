#include "model/tax/ContribLimitTables.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <mutex>

static void InitTaxResources()
{
    // The resources of a static library are linked in only when referenced.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(taxdata); });
}

namespace {

constexpr qsizetype MaxTextSize = 1 << 20;
constexpr int MinYear = 1900;
constexpr int MaxYear = 2200;

struct TColumn
{
    TContribLimitKind Kind;
    const char* Name;
    bool Required; // a figure in every year
};

constexpr TColumn Columns[] = {
    {TContribLimitKind::ElectiveDeferral, "elective_deferral_402g", true},
    {TContribLimitKind::CatchUp, "catch_up_50_plus_414v", true},
    {TContribLimitKind::CatchUpAge60To63, "catch_up_age_60_63", false},
    {TContribLimitKind::TotalAdditions, "dc_annual_additions_415c", true},
    {TContribLimitKind::Compensation, "compensation_limit_401a17", true},
    {TContribLimitKind::IRA, "ira_limit_219b", true},
    {TContribLimitKind::IRACatchUp, "ira_catch_up_50_plus", true},
    {TContribLimitKind::SimpleIRA, "simple_deferral_408p", true},
    {TContribLimitKind::SimpleIRACatchUp, "simple_catch_up_50_plus", true},
    {TContribLimitKind::SimpleIRACatchUpAge60To63, "simple_catch_up_age_60_63", false},
};
static_assert(std::size(Columns) == TContribLimitTables::KindCount);

[[noreturn]] void Fail(int aLine, const QString& aWhat)
{
    throw ELimitTableError(QStringLiteral("Contribution limit table, line %1: %2").arg(aLine).arg(aWhat));
}

// One CSV line: fields split at commas outside double quotes; "" inside quotes is a quote.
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

} // namespace

bool TLimitTable::TryGet(int aYear, Currency& aValue) const
{
    const int i = aYear - FFirstYear;
    if (i < 0 || i >= static_cast<int>(FValues.size()) || !FValues[static_cast<std::size_t>(i)])
        return false;
    aValue = *FValues[static_cast<std::size_t>(i)];
    return true;
}

Currency TLimitTable::operator[](int aYear) const
{
    Currency value;
    return TryGet(aYear, value) ? value : Currency();
}

TContribLimitTables TContribLimitTables::FromText(const QByteArray& aText)
{
    if (aText.size() > MaxTextSize)
        throw ELimitTableError(QStringLiteral("Contribution limit table: the text is too large."));
    static const QRegularExpression amountPattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));

    const QStringList lines = QString::fromUtf8(aText).split(QLatin1Char('\n'));
    QStringList header;
    int columnIndex[KindCount] = {};
    int yearIndex = -1;
    int firstYear = 0;
    std::array<std::vector<std::optional<Currency>>, KindCount> values;
    QStringList fields;

    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!SplitCsv(line, fields))
            Fail(lineNo, QStringLiteral("a quoted field is not closed"));
        if (header.isEmpty()) {
            header = fields;
            for (QString& name : header)
                name = name.trimmed();
            yearIndex = static_cast<int>(header.indexOf(QStringLiteral("year")));
            if (yearIndex < 0)
                Fail(lineNo, QStringLiteral("the column \"year\" is missing"));
            for (const TColumn& c : Columns) {
                const qsizetype i = header.indexOf(QString::fromLatin1(c.Name));
                if (i < 0)
                    Fail(lineNo, QStringLiteral("the column \"%1\" is missing").arg(QLatin1String(c.Name)));
                columnIndex[static_cast<int>(c.Kind)] = static_cast<int>(i);
            }
            continue;
        }
        if (fields.size() != header.size())
            Fail(lineNo, QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(header.size()));

        bool ok = false;
        const int year = fields[yearIndex].trimmed().toInt(&ok);
        if (!ok || year < MinYear || year > MaxYear)
            Fail(lineNo, QStringLiteral("\"%1\" is not a year").arg(fields[yearIndex]));
        const int expected = firstYear + static_cast<int>(values[0].size());
        if (firstYear == 0)
            firstYear = year;
        else if (year != expected)
            Fail(lineNo, QStringLiteral("the year %1 does not follow %2").arg(year).arg(expected - 1));

        for (const TColumn& c : Columns) {
            const QString cell = fields[columnIndex[static_cast<int>(c.Kind)]].trimmed();
            auto& column = values[static_cast<std::size_t>(c.Kind)];
            if (cell.isEmpty()) {
                if (c.Required)
                    Fail(lineNo, QStringLiteral("no figure for \"%1\"").arg(QLatin1String(c.Name)));
                column.push_back(std::nullopt);
                continue;
            }
            if (!amountPattern.match(cell).hasMatch())
                Fail(lineNo, QStringLiteral("\"%1\" is not an amount for \"%2\"").arg(cell, QLatin1String(c.Name)));
            Currency amount;
            Currency::TryParse(cell, amount);
            column.push_back(amount);
        }
    }
    if (firstYear == 0)
        throw ELimitTableError(QStringLiteral("Contribution limit table: the text holds no years."));

    TContribLimitTables tables;
    tables.FFirstYear = firstYear;
    tables.FLastYear = firstYear + static_cast<int>(values[0].size()) - 1;
    for (std::size_t k = 0; k < values.size(); ++k)
        tables.FTables[k] = TLimitTable(firstYear, std::move(values[k]));
    return tables;
}

TContribLimitTables TContribLimitTables::FromResource()
{
    InitTaxResources();
    QFile file(QStringLiteral(":/tax/contribution_limits.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw ELimitTableError(QStringLiteral("The contribution limit table is missing from the program."));
    return FromText(file.read(MaxTextSize + 1));
}

bool TContribLimitTables::TryGetLimit(TContribLimitKind aKind, int aYear, Currency& aValue) const
{
    return Table(aKind).TryGet(aYear, aValue);
}

const TContribLimitTables& ContribLimitTables()
{
    static const TContribLimitTables tables = TContribLimitTables::FromResource();
    return tables;
}

quint16 LimitTableYear()
{
    return static_cast<quint16>(ContribLimitTables().LimitTableYear());
}
