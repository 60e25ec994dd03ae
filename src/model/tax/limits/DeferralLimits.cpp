#include "model/tax/limits/DeferralLimits.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/tax/limits/ContribLimits.h"

#include <QFile>

#include <algorithm>
#include <mutex>

static void InitLimitResources()
{
    // The resources of a static library are linked in only when referenced.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(limits); });
}

namespace {

constexpr qsizetype DeferralLimitsMaxTextSize = 1 << 20;

constexpr TLimitColumn EarlyColumns[] = {
    {"elective_deferral_402g", false},
    {"catch_up_50_plus_414v", false},
    {"gov_457b_deferral", false},
};

[[noreturn]] void OutOfRange(int aYear)
{
    throw ERangeError(QStringLiteral("MEA Dollar Limit Year is out of range [%1]").arg(aYear));
}

// The published figure of aYear from the yearly table or, before it, the early one.
bool TryPublished(const TLimitTable& aTable, const TLimitTable& aEarly, int aYear, Currency& aValue)
{
    return aTable.TryGet(aYear, aValue) || aEarly.TryGet(aYear, aValue);
}

Currency LastIndexed(const TLimitTable& aTable, int aYear)
{
    return TContribLimits::Indexed(aTable[aTable.LastYear()], aYear - aTable.LastYear());
}

} // namespace

TEarlyDeferralLimits TEarlyDeferralLimits::FromText(const QByteArray& aText)
{
    TLimitTableText text = ReadLimitTableText(aText, EarlyColumns, QStringLiteral("Early deferral limit table"));
    TEarlyDeferralLimits limits;
    limits.FElectiveDeferral = std::move(text.Columns[0]);
    limits.FCatchUp = std::move(text.Columns[1]);
    limits.FSection457 = std::move(text.Columns[2]);
    return limits;
}

TEarlyDeferralLimits TEarlyDeferralLimits::FromResource()
{
    InitLimitResources();
    QFile file(QStringLiteral(":/tax/deferral_limits_before_2008.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw ELimitTableError(QStringLiteral("The early deferral limit table is missing from the program."));
    return FromText(file.read(DeferralLimitsMaxTextSize + 1));
}

const TEarlyDeferralLimits& EarlyDeferralLimits()
{
    static const TEarlyDeferralLimits limits = TEarlyDeferralLimits::FromResource();
    return limits;
}

Currency ElectiveDeferralLimit(int aYear)
{
    const TLimitTable& table = ContribLimitTables().ElectiveDeferralLimits();
    if (aYear > table.LastYear())
        return LastIndexed(table, aYear);
    Currency value;
    if (!TryPublished(table, EarlyDeferralLimits().ElectiveDeferralLimits(), aYear, value))
        OutOfRange(aYear);
    return value;
}

Currency ElectiveDeferralLimitWhole(int aYear)
{
    return ElectiveDeferralLimit(aYear);
}

Currency Section457Limit(int aYear)
{
    Currency value;
    if (EarlyDeferralLimits().Section457Limits().TryGet(aYear, value))
        return value;
    return ElectiveDeferralLimit(aYear);
}

Currency CatchUpLimit(int aYear)
{
    const TLimitTable& table = ContribLimitTables().CatchUpLimits();
    if (aYear > table.LastYear())
        return LastIndexed(table, aYear);
    Currency value;
    return TryPublished(table, EarlyDeferralLimits().CatchUpLimits(), aYear, value) ? value : Currency();
}

Currency CatchUpLimitAge60To63(int aYear)
{
    const TLimitTable& published = ContribLimitTables().CatchUpAge60To63Limits();
    Currency value;
    if (published.TryGet(aYear, value))
        return value;
    // The first published year, and the latest published figure up to aYear.
    int first = 0;
    Currency latest;
    for (int year = published.FirstYear(); year <= std::min(aYear, published.LastYear()); ++year)
        if (published.TryGet(year, value)) {
            first = first ? first : year;
            latest = value;
        }
    if (first == 0)
        return Currency();

    const TBaseRetireFundTypeClass fund = TTSAFund::Class();
    const Currency minimum = TContribLimits::Indexed(fund->AnnualEEHigherCatchUpMinDollar(), aYear - first);
    const Currency share(RoundMoneyExt(static_cast<long double>(fund->AnnualEEHigherCatchUpMinPercentOfBase())
                                       / 100.0L * CatchUpLimit(first).ToExtended()));
    return std::max({minimum, share, latest});
}

Currency CatchUpLimitForAge(int aYear, int aAge)
{
    if (aAge < 50)
        return Currency();
    const Currency regular = CatchUpLimit(aYear);
    if (aAge >= 60 && aAge <= 63)
        return std::max(regular, CatchUpLimitAge60To63(aYear));
    return regular;
}
