#include "gap/accounts/savings/SavingsEditorRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace SavingsRules {

int SecureActYears(int aYearInherited, int aCurrYear)
{
    return std::max(FinalInheritedYear(aYearInherited) - aCurrYear, 0);
}

bool UsesSecureActRules(bool aInheritedRMD, int aYearInherited, int aCurrYear)
{
    return aInheritedRMD && aYearInherited > 2019 && SecureActYears(aYearInherited, aCurrYear) > 0;
}

QList<int> TSecureActRows::Labels() const
{
    QList<int> labels;
    for (int i = 0; i < Count; ++i)
        labels << First + i;
    return labels;
}

TSecureActRows SecureActRows(TRetireActRMDSecureActDistStartMethod aStart, int aYearInherited, int aCurrYear,
                             int aRetireYear)
{
    const int last = FinalInheritedYear(aYearInherited);
    TSecureActRows rows;
    if (aStart == rsasImmediate) {
        rows.First = aCurrYear + 1;
        rows.Count = SecureActYears(aYearInherited, aCurrYear);
        return rows;
    }
    // The first distribution year, not before next year.
    const int start = std::max(aStart == rsasRetire ? aRetireYear : aRetireYear + 1, aCurrYear + 1);
    rows.First = 1;
    rows.Count = std::max(last - start + 1, 0);
    return rows;
}

QList<double> ProposedShares(const QList<std::optional<double>>& aRows)
{
    double sum = 0;
    int empty = 0;
    for (const auto& r : aRows) {
        if (r)
            sum += *r;
        else
            ++empty;
    }
    QList<double> out;
    const double left = 100 - sum;
    const double share = empty > 0 && left > 0 ? std::round(left / empty * 10) / 10 : 0;
    int seen = 0;
    for (const auto& r : aRows) {
        if (r) {
            out << *r;
            continue;
        }
        ++seen;
        if (seen < empty)
            out << share;
        else
            out << std::max(std::round((left - (empty - 1) * share) * 10) / 10, 0.0);
    }
    return out;
}

QList<int> WholeShares(const QList<double>& aShares)
{
    QList<int> out;
    double total = 0;
    for (double s : aShares) {
        out << static_cast<int>(std::floor(s + 1e-9));
        total += s;
    }
    int missing = static_cast<int>(std::lround(total)) - std::accumulate(out.begin(), out.end(), 0);
    // Largest remainders first; equal remainders favour the later row.
    QList<int> order;
    for (int i = 0; i < aShares.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double ra = aShares[a] - out[a];
        const double rb = aShares[b] - out[b];
        return std::fabs(ra - rb) > 1e-9 ? ra > rb : a > b;
    });
    for (int i = 0; missing > 0 && i < order.size(); ++i, --missing)
        ++out[order[i]];
    return out;
}

bool SharesTotalAllowed(const QList<std::optional<double>>& aRows)
{
    double sum = 0;
    for (const auto& r : aRows)
        sum += r.value_or(0);
    return sum <= 100 + 1e-9;
}

TDateTime ProposedDistStartDate(TDateTime aRetireDate)
{
    return DateTime::EndOfTheMonth(DateTime::IncMonth(aRetireDate - 2, 60));
}

double ProposedDistStartValue(TSavingsDistStartMethods aMethod, double aRetireAge)
{
    switch (aMethod) {
    case sdsmOwnersAge: return aRetireAge + 5;
    case sdsmYearsAfterRetirement: return 5;
    default: return 0;
    }
}

} // namespace SavingsRules
