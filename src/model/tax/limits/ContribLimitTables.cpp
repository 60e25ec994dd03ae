#include "model/tax/limits/ContribLimitTables.h"

#include "model/tax/tables/TaxDataText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr qsizetype ContribLimitTablesMaxTextSize = 1 << 20;
constexpr int MinYear = 1900;
constexpr int MaxYear = 2200;

// The kinds in the order of TContribLimitKind, then the HCE threshold.
constexpr TLimitColumn Columns[] = {
    {"elective_deferral_402g", true},
    {"catch_up_50_plus_414v", true},
    {"catch_up_age_60_63", false},
    {"dc_annual_additions_415c", true},
    {"compensation_limit_401a17", true},
    {"ira_limit_219b", true},
    {"ira_catch_up_50_plus", true},
    {"simple_deferral_408p", true},
    {"simple_catch_up_50_plus", true},
    {"simple_catch_up_age_60_63", false},
    {"hce_threshold_414q", true},
};
constexpr std::size_t HCEColumn = TContribLimitTables::KindCount;
static_assert(std::size(Columns) == HCEColumn + 1);

[[noreturn]] void Fail(const QString& aTitle, int aLine, const QString& aWhat)
{
    throw ELimitTableError(QStringLiteral("%1, line %2: %3").arg(aTitle).arg(aLine).arg(aWhat));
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

TLimitTableText ReadLimitTableText(const QByteArray& aText, std::span<const TLimitColumn> aColumns,
                                   const QString& aTitle)
{
    if (aText.size() > ContribLimitTablesMaxTextSize)
        throw ELimitTableError(QStringLiteral("%1: the text is too large.").arg(aTitle));
    static const QRegularExpression amountPattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));

    const QStringList lines = QString::fromUtf8(aText).split(QLatin1Char('\n'));
    QStringList header;
    std::vector<int> columnIndex(aColumns.size());
    int yearIndex = -1;
    int firstYear = 0;
    int years = 0;
    std::vector<std::vector<std::optional<Currency>>> values(aColumns.size());
    QStringList fields;

    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!SplitCsv(line, fields))
            Fail(aTitle, lineNo, QStringLiteral("a quoted field is not closed"));
        if (header.isEmpty()) {
            header = fields;
            for (QString& name : header)
                name = name.trimmed();
            yearIndex = static_cast<int>(header.indexOf(QStringLiteral("year")));
            if (yearIndex < 0)
                Fail(aTitle, lineNo, QStringLiteral("the column \"year\" is missing"));
            for (std::size_t c = 0; c < aColumns.size(); ++c) {
                const qsizetype i = header.indexOf(QString::fromLatin1(aColumns[c].Name));
                if (i < 0)
                    Fail(aTitle, lineNo,
                         QStringLiteral("the column \"%1\" is missing").arg(QLatin1String(aColumns[c].Name)));
                columnIndex[c] = static_cast<int>(i);
            }
            continue;
        }
        if (fields.size() != header.size())
            Fail(aTitle, lineNo,
                 QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(header.size()));

        bool ok = false;
        const int year = fields[yearIndex].trimmed().toInt(&ok);
        if (!ok || year < MinYear || year > MaxYear)
            Fail(aTitle, lineNo, QStringLiteral("\"%1\" is not a year").arg(fields[yearIndex]));
        if (firstYear == 0)
            firstYear = year;
        else if (year != firstYear + years)
            Fail(aTitle, lineNo, QStringLiteral("the year %1 does not follow %2").arg(year).arg(firstYear + years - 1));
        ++years;

        for (std::size_t c = 0; c < aColumns.size(); ++c) {
            const QString cell = fields[columnIndex[c]].trimmed();
            const QLatin1String name(aColumns[c].Name);
            if (cell.isEmpty()) {
                if (aColumns[c].Required)
                    Fail(aTitle, lineNo, QStringLiteral("no figure for \"%1\"").arg(name));
                values[c].push_back(std::nullopt);
                continue;
            }
            if (!amountPattern.match(cell).hasMatch())
                Fail(aTitle, lineNo, QStringLiteral("\"%1\" is not an amount for \"%2\"").arg(cell, name));
            Currency amount;
            Currency::TryParse(cell, amount);
            values[c].push_back(amount);
        }
    }
    if (firstYear == 0)
        throw ELimitTableError(QStringLiteral("%1: the text holds no years.").arg(aTitle));

    TLimitTableText result;
    result.FirstYear = firstYear;
    result.LastYear = firstYear + years - 1;
    for (auto& column : values)
        result.Columns.emplace_back(firstYear, std::move(column));
    return result;
}

TContribLimitTables TContribLimitTables::FromText(const QByteArray& aText)
{
    TLimitTableText text = ReadLimitTableText(aText, Columns, QStringLiteral("Contribution limit table"));
    TContribLimitTables tables;
    tables.FFirstYear = text.FirstYear;
    tables.FLastYear = text.LastYear;
    for (std::size_t k = 0; k < tables.FTables.size(); ++k)
        tables.FTables[k] = std::move(text.Columns[k]);
    tables.FHCEThresholds = std::move(text.Columns[HCEColumn]);
    return tables;
}

TContribLimitTables TContribLimitTables::FromResource()
{
    InitTaxResources();
    QFile file(QStringLiteral(":/tax/contribution_limits.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw ELimitTableError(QStringLiteral("The contribution limit table is missing from the program."));
    return FromText(file.read(ContribLimitTablesMaxTextSize + 1));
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
