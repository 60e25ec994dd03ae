#pragma once

// The rules of the savings account page that hold no widget: the inherited
// account's ten-year rows and their shares, and the distribution start a
// start method proposes. The page shows what these answer.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/DateTime.h"

#include <QList>
#include <optional>

namespace SavingsRules {

// An account inherited after 2019 must be emptied by the end of the tenth
// year after the year inherited.
inline int FinalInheritedYear(int aYearInherited) { return aYearInherited + 10; }

// The years after this one, through the deadline, in which the balance is
// spread (this year's distribution is taken already); at least 0.
int SecureActYears(int aYearInherited, int aCurrYear);
// Inherited RMD, inherited after 2019, and years left to spread.
bool UsesSecureActRules(bool aInheritedRMD, int aYearInherited, int aCurrYear);

// The rows of the custom spread: calendar years from next year for an
// immediate start, else the distribution years 1, 2, ... from the owner's
// retirement (or the year after), never past the deadline.
struct TSecureActRows
{
    int First = 0;
    int Count = 0;
    QList<int> Labels() const;
};
TSecureActRows SecureActRows(TRetireActRMDSecureActDistStartMethod aStart, int aYearInherited, int aCurrYear,
                             int aRetireYear);

// Shares of the rows, whole percentages as stored. Empty rows share what the
// filled ones leave of 100: a one-decimal share each, the last row the rest
// (0 when nothing is left).
QList<double> ProposedShares(const QList<std::optional<double>>& aRows);
// The stored whole percentages of shares that keep their total: each share
// rounded, the rounding difference given to the largest remainders.
QList<int> WholeShares(const QList<double>& aShares);
// The rows' total may not pass 100.
bool SharesTotalAllowed(const QList<std::optional<double>>& aRows);

// The start a start method proposes for an owner retiring on aRetireDate at aRetireAge.
// "Start Date": two days before retirement, 60 months on, the end of that month.
TDateTime ProposedDistStartDate(TDateTime aRetireDate);
// "Owner's Age": five years after the retirement age; "# Years After Retirement": 5.
double ProposedDistStartValue(TSavingsDistStartMethods aMethod, double aRetireAge);

} // namespace SavingsRules
