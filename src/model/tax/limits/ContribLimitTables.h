#pragma once

// The published yearly contribution limits (402(g), 414(v), 415(c), 401(a)(17),
// IRA, SIMPLE), read from the limit table text the program ships.

#include "foundation/model/ContributionLimits.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <span>
#include <vector>

ZARQ_DECLARE_EXCEPTION(ELimitTableError, Exception)

// One limit by calendar year; a year may have no figure.
class TLimitTable
{
public:
    TLimitTable() = default;
    TLimitTable(int aFirstYear, std::vector<std::optional<Currency>> aValues)
        : FFirstYear(aFirstYear), FValues(std::move(aValues)) {}

    int FirstYear() const { return FFirstYear; }
    int LastYear() const { return FFirstYear + static_cast<int>(FValues.size()) - 1; }
    bool TryGet(int aYear, Currency& aValue) const;
    // 0 when the year has no figure.
    Currency operator[](int aYear) const;

private:
    int FFirstYear = 0;
    std::vector<std::optional<Currency>> FValues;
};

// One money column of a limit table text.
struct TLimitColumn
{
    const char* Name;
    bool Required; // a figure in every year
};

// The columns of a limit table text, in the order asked for.
struct TLimitTableText
{
    int FirstYear = 0;
    int LastYear = 0;
    std::vector<TLimitTable> Columns;
};

// Reads a limit table text: lines starting with "#" and blank lines are
// skipped, a header line names a "year" column and every listed column (others
// are ignored), then one CSV line per year, the years consecutive. Raises
// ELimitTableError, naming aTitle and the line, on any malformed text.
TLimitTableText ReadLimitTableText(const QByteArray& aText, std::span<const TLimitColumn> aColumns,
                                   const QString& aTitle);

class TContribLimitTables final : public IContributionLimits
{
public:
    // Reads the table text; raises ELimitTableError on a malformed text.
    static TContribLimitTables FromText(const QByteArray& aText);
    // The table built into the program.
    static TContribLimitTables FromResource();

    int FirstYear() const override { return FFirstYear; }
    int LimitTableYear() const override { return FLastYear; }
    bool TryGetLimit(TContribLimitKind aKind, int aYear, Currency& aValue) const override;

    const TLimitTable& Table(TContribLimitKind aKind) const { return FTables[static_cast<std::size_t>(aKind)]; }
    const TLimitTable& ElectiveDeferralLimits() const { return Table(TContribLimitKind::ElectiveDeferral); }
    const TLimitTable& CatchUpLimits() const { return Table(TContribLimitKind::CatchUp); }
    const TLimitTable& CatchUpAge60To63Limits() const { return Table(TContribLimitKind::CatchUpAge60To63); }
    const TLimitTable& TotalAdditionsLimits() const { return Table(TContribLimitKind::TotalAdditions); }
    const TLimitTable& CompensationLimits() const { return Table(TContribLimitKind::Compensation); }
    const TLimitTable& IRAContribLimits() const { return Table(TContribLimitKind::IRA); }
    const TLimitTable& IRACatchUpLimits() const { return Table(TContribLimitKind::IRACatchUp); }
    const TLimitTable& SimpleIRAContribLimits() const { return Table(TContribLimitKind::SimpleIRA); }
    const TLimitTable& SimpleIRACatchUpLimits() const { return Table(TContribLimitKind::SimpleIRACatchUp); }
    const TLimitTable& SimpleIRACatchUpAge60To63Limits() const
    {
        return Table(TContribLimitKind::SimpleIRACatchUpAge60To63);
    }
    // 414(q): pay above which an employee is highly compensated.
    const TLimitTable& HCEThresholds() const { return FHCEThresholds; }

    static constexpr int KindCount = static_cast<int>(TContribLimitKind::SimpleIRACatchUpAge60To63) + 1;

private:
    int FFirstYear = 0;
    int FLastYear = 0;
    std::array<TLimitTable, KindCount> FTables;
    TLimitTable FHCEThresholds;
};

// The process-wide tables of the program, loaded on first use.
const TContribLimitTables& ContribLimitTables();
// The last year of the tables; the fund types read their limits at it.
quint16 LimitTableYear();
