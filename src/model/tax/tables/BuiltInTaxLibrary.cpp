#include "model/tax/tables/BuiltInTaxLibrary.h"

#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTableReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>
#include <mutex>

static void InitResources()
{
    // The resources of a static library are linked in only when referenced.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(taxtables); });
}

namespace {

struct TStatusDef
{
    QString Abbr;
    QString Name;
    bool Visible = true;
};

const QString ResourceFolder = QStringLiteral(":/TAXTABLE_DATA");
constexpr qint64 BuiltInTaxLibraryMaxTextSize = 4 * 1024 * 1024;

// One text file of the tables, read as CSV rows with '#' comment lines.
class TCsvText
{
public:
    TCsvText(const QString& aFolder, const QString& aName) : FName(aName)
    {
        QFile file(QDir(aFolder).filePath(aName));
        if (!file.open(QIODevice::ReadOnly))
            throw ETaxDataError(QStringLiteral("The tax-table text \"%1\" cannot be read.").arg(aName));
        if (file.size() > BuiltInTaxLibraryMaxTextSize)
            throw ETaxDataError(QStringLiteral("The tax-table text \"%1\" is too large.").arg(aName));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        bool header = true;
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            QStringList fields = Split(line, i + 1);
            if (header) {
                FColumns = fields;
                header = false;
                continue;
            }
            if (fields.size() != FColumns.size())
                Fail(i + 1, QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(FColumns.size()));
            FRows.push_back({i + 1, std::move(fields)});
        }
    }

    struct TRow
    {
        int Line;
        QStringList Fields;
    };
    const std::vector<TRow>& Rows() const { return FRows; }

    bool HasColumn(const QString& aColumn) const { return FColumns.contains(aColumn); }
    QString Field(const TRow& aRow, const QString& aColumn) const
    {
        const int i = FColumns.indexOf(aColumn);
        if (i < 0)
            Fail(aRow.Line, QStringLiteral("no column \"%1\"").arg(aColumn));
        return aRow.Fields[i].trimmed();
    }
    int Int(const TRow& aRow, const QString& aColumn) const
    {
        bool ok = false;
        const int v = Field(aRow, aColumn).toInt(&ok);
        if (!ok)
            Fail(aRow.Line, QStringLiteral("\"%1\" is not a whole number").arg(Field(aRow, aColumn)));
        return v;
    }
    Currency Money(const TRow& aRow, const QString& aColumn) const
    {
        Currency v;
        if (!Currency::TryParse(Field(aRow, aColumn), v))
            Fail(aRow.Line, QStringLiteral("\"%1\" is not an amount").arg(Field(aRow, aColumn)));
        return v;
    }
    [[noreturn]] void Fail(int aLine, const QString& aWhat) const
    {
        throw ETaxDataError(QStringLiteral("Tax-table text \"%1\", line %2: %3").arg(FName).arg(aLine).arg(aWhat));
    }

private:
    QStringList Split(const QString& aLine, int aLineNo) const
    {
        QStringList fields;
        if (!SplitCsv(aLine, fields))
            Fail(aLineNo, QStringLiteral("an unclosed quote"));
        return fields;
    }

    QString FName;
    QStringList FColumns;
    std::vector<TRow> FRows;
};

// A script text shipped beside the tables, with line breaks as the script
// engine expects them.
QString ReadText(const QString& aFolder, const QString& aName)
{
    QFile file(QDir(aFolder).filePath(aName));
    if (!file.open(QIODevice::ReadOnly))
        throw ETaxDataError(QStringLiteral("The tax-table text \"%1\" cannot be read.").arg(aName));
    if (file.size() > BuiltInTaxLibraryMaxTextSize)
        throw ETaxDataError(QStringLiteral("The tax-table text \"%1\" is too large.").arg(aName));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// The years of one table from its data file: deduction and bracket rows per
// year and status, the brackets contiguous from 0 to an open top.
void LoadTableData(const QString& aFolder, const QString& aFile, TTaxTableItem& aTable,
                   const std::vector<TStatusDef>& aStatuses, const QString& aYearScript)
{
    const TCsvText text(aFolder, aFile);
    struct TStatusData
    {
        bool HasDeduction = false;
        Currency Deduction;
        bool HasAllowance = false;
        double Allowance = 0;
        TTaxBracketItems Brackets;
        Currency NextLow;
        Currency BaseTax;
        bool Closed = false;
    };
    std::map<int, std::map<QString, TStatusData>> years;
    // Years without published figures: kept so that a calculation says so
    // instead of falling back to another year's figures.
    std::map<int, bool> noTable;
    const bool hasBaseTax = text.HasColumn(QStringLiteral("base_tax"));
    for (const auto& row : text.Rows()) {
        const int year = text.Int(row, QStringLiteral("year"));
        if (year < 1900 || year > 2200)
            text.Fail(row.Line, QStringLiteral("year %1 is out of range").arg(year));
        if (text.Field(row, QStringLiteral("sources")).isEmpty())
            text.Fail(row.Line, QStringLiteral("the figure has no source"));
        const QString item = text.Field(row, QStringLiteral("item"));
        if (item == QLatin1String("none")) {
            if (years.count(year))
                text.Fail(row.Line, QStringLiteral("year %1 has figures and is marked as having none").arg(year));
            noTable[year] = true;
            continue;
        }
        if (noTable.count(year))
            text.Fail(row.Line, QStringLiteral("year %1 is marked as having no figures").arg(year));
        const QString abbr = text.Field(row, QStringLiteral("status"));
        const bool known = std::any_of(aStatuses.begin(), aStatuses.end(), [&](const auto& s) { return s.Abbr == abbr; });
        if (!known)
            text.Fail(row.Line, QStringLiteral("status \"%1\" is not one of the table's statuses").arg(abbr));
        TStatusData& data = years[year][abbr];
        if (item == QLatin1String("deduction")) {
            if (data.HasDeduction)
                text.Fail(row.Line, QStringLiteral("a second deduction"));
            data.HasDeduction = true;
            data.Deduction = text.Money(row, QStringLiteral("amount"));
            if (data.Deduction < Currency())
                text.Fail(row.Line, QStringLiteral("a negative deduction"));
        } else if (item == QLatin1String("allowance")) {
            if (data.HasAllowance)
                text.Fail(row.Line, QStringLiteral("a second allowance value"));
            data.HasAllowance = true;
            const Currency value = text.Money(row, QStringLiteral("amount"));
            if (value < Currency())
                text.Fail(row.Line, QStringLiteral("a negative allowance value"));
            data.Allowance = static_cast<double>(value.ToExtended());
        } else if (item == QLatin1String("bracket")) {
            if (data.Closed)
                text.Fail(row.Line, QStringLiteral("a bracket after the top bracket"));
            const Currency low = text.Money(row, QStringLiteral("lower_bound"));
            if (low != data.NextLow)
                text.Fail(row.Line, QStringLiteral("the bracket does not start where the one before it ends"));
            bool ok = false;
            const double rate = text.Field(row, QStringLiteral("rate_percent")).toDouble(&ok);
            if (!ok || rate < 0 || rate > 100)
                text.Fail(row.Line, QStringLiteral("the rate is not a percent"));
            // A published base tax stands where it is given: withholding tables
            // round theirs, and some schedules start a bracket with a jump.
            if (hasBaseTax && !text.Field(row, QStringLiteral("base_tax")).isEmpty()) {
                data.BaseTax = text.Money(row, QStringLiteral("base_tax"));
                if (data.BaseTax < Currency())
                    text.Fail(row.Line, QStringLiteral("a negative base tax"));
            }
            TTaxBracketItem bracket;
            bracket.FSubtractIncome = low;
            bracket.FPercent = rate;
            bracket.FBaseTax = data.BaseTax;
            if (text.Field(row, QStringLiteral("upper_bound")).isEmpty()) {
                bracket.FHighIncome = Currency(-1);
                data.Closed = true;
            } else {
                const Currency high = text.Money(row, QStringLiteral("upper_bound"));
                if (high <= low)
                    text.Fail(row.Line, QStringLiteral("the upper bound is not above the lower bound"));
                bracket.FHighIncome = high;
                data.BaseTax += (high - low) * (rate / 100.0);
                data.NextLow = high;
            }
            data.Brackets.push_back(bracket);
        } else {
            text.Fail(row.Line, QStringLiteral("unknown item \"%1\"").arg(item));
        }
    }
    for (const auto& [year, none] : noTable) {
        TTaxYearItem& y = aTable.FYears.Add(year);
        y.FDescription = QString::number(year);
        y.FLastModified = DateTime::EncodeDate(year, 1, 1);
        y.FTaxTableId = aTable.FTableId;
        y.FHasCalcs = false; // no statuses either: the calculation reports "no table for that year"
        y.FShowStatusPrompt = false;
        y.FShowAllowPrompt = false;
    }
    for (const auto& [year, statuses] : years) {
        TTaxYearItem& y = aTable.FYears.Add(year);
        y.FDescription = QString::number(year);
        y.FLastModified = DateTime::EncodeDate(year, 1, 1);
        y.FTaxTableId = aTable.FTableId;
        y.FHasCalcs = true;
        y.FShowStatusPrompt = true;
        y.FShowAllowPrompt = false;
        y.FScript = aYearScript;
        for (const TStatusDef& def : aStatuses) {
            const auto it = statuses.find(def.Abbr);
            if (it == statuses.end())
                continue;
            const TStatusData& data = it->second;
            if (!data.HasDeduction || !data.Closed)
                throw ETaxDataError(QStringLiteral("Tax-table text \"%1\": year %2, status %3 lacks its deduction or "
                                                   "its top bracket.")
                                        .arg(aFile)
                                        .arg(year)
                                        .arg(def.Abbr));
            TTaxStatusItem& s = y.FStatuses.Add();
            s.FAbbr = def.Abbr;
            s.FName = def.Name;
            s.FVisible = def.Visible;
            s.FDeduction = data.Deduction;
            s.FAllowance = data.Allowance;
            s.FTaxBrackets = data.Brackets;
            if (def.Visible && data.Allowance > 0)
                y.FShowAllowPrompt = true;
        }
    }
}

} // namespace

bool BuiltInTaxLibraryAvailable()
{
    InitResources();
    return QFile::exists(ResourceFolder + QStringLiteral("/tax_tables.csv"));
}

QByteArray BuiltInTaxLibrary()
{
    InitResources();
    static std::once_flag once;
    static QByteArray library;
    std::call_once(once, [] { library = BuildTaxTableLibrary(ResourceFolder); });
    return library;
}

QByteArray BuildTaxTableLibrary(const QString& aFolder)
{
    TMemIniFile ini;
    {
        QFile file(QDir(aFolder).filePath(QStringLiteral("tax_library.ini")));
        if (!file.open(QIODevice::ReadOnly) || file.size() > BuiltInTaxLibraryMaxTextSize)
            throw ETaxDataError(QStringLiteral("The tax-table text \"tax_library.ini\" cannot be read."));
        ini.LoadFromBytes(file.readAll());
    }
    TTaxDataItem data;
    data.FTaxYear = ini.ReadInteger(QStringLiteral("Data"), QStringLiteral("TaxYear"), 0);
    data.FLastUpdated = ini.ReadDate(QStringLiteral("Data"), QStringLiteral("LastUpdated"), 0);
    if (data.FTaxYear == 0 || data.FLastUpdated == 0)
        throw ETaxDataError(QStringLiteral("The tax-table text \"tax_library.ini\" lacks its tax year or date."));

    std::map<int, std::vector<TStatusDef>> statuses;
    const TCsvText statusText(aFolder, QStringLiteral("tax_statuses.csv"));
    for (const auto& row : statusText.Rows()) {
        auto& list = statuses[statusText.Int(row, QStringLiteral("table_id"))];
        const QString abbr = statusText.Field(row, QStringLiteral("abbr"));
        if (abbr.isEmpty() || std::any_of(list.begin(), list.end(), [&](const auto& s) { return s.Abbr == abbr; }))
            statusText.Fail(row.Line, QStringLiteral("the status abbreviation is empty or listed twice"));
        list.push_back({abbr, statusText.Field(row, QStringLiteral("name")),
                        statusText.Int(row, QStringLiteral("visible")) != 0});
    }

    std::vector<std::unique_ptr<TTaxTableItem>> tables;
    const TCsvText catalogue(aFolder, QStringLiteral("tax_tables.csv"));
    for (const auto& row : catalogue.Rows()) {
        auto table = std::make_unique<TTaxTableItem>();
        table->FTableId = catalogue.Int(row, QStringLiteral("table_id"));
        if (table->FTableId < 1)
            catalogue.Fail(row.Line, QStringLiteral("a table ID must be above 0"));
        for (const auto& t : tables)
            if (t->FTableId == table->FTableId)
                catalogue.Fail(row.Line, QStringLiteral("table %1 is listed twice").arg(table->FTableId));
        table->FTableName = catalogue.Field(row, QStringLiteral("name"));
        table->FTableAbbr = catalogue.Field(row, QStringLiteral("abbr"));
        table->FIsState = catalogue.Int(row, QStringLiteral("is_state")) != 0;
        table->FStateId = catalogue.Int(row, QStringLiteral("state_id"));
        table->FVisible = catalogue.Int(row, QStringLiteral("visible")) != 0;
        table->FRedirectID = catalogue.Int(row, QStringLiteral("redirect_id"));
        const QString file = catalogue.Field(row, QStringLiteral("data_file"));
        if (!file.isEmpty()) {
            if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')))
                catalogue.Fail(row.Line, QStringLiteral("a data file is named without a folder"));
            QString script;
            const QString scriptFile = catalogue.Field(row, QStringLiteral("year_script"));
            if (!scriptFile.isEmpty()) {
                if (scriptFile.contains(QLatin1Char('/')) || scriptFile.contains(QLatin1Char('\\')))
                    catalogue.Fail(row.Line, QStringLiteral("a year script is named without a folder"));
                script = ReadText(aFolder, scriptFile);
            }
            LoadTableData(aFolder, file, *table, statuses[table->FTableId], script);
            table->FDefaultYearID = catalogue.Int(row, QStringLiteral("default_year"));
            if (table->FYears.IndexOfID(table->FDefaultYearID) < 0)
                catalogue.Fail(row.Line, QStringLiteral("the default year has no figures"));
        }
        tables.push_back(std::move(table));
    }
    std::vector<const TTaxTableItem*> list;
    for (const auto& t : tables)
        list.push_back(t.get());
    return WriteTaxTableLibrary(list, data);
}
