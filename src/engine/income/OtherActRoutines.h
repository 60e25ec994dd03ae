#pragma once

// Small helpers the other accounts share: rounding to cents with ties to
// even, the ledger month of a request, and the person an account falls back
// to when it names a spouse the analysis does not have.

#include "model/accountbase/ActRetireMonths.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"

#include <QList>
#include <QString>

class TRetireAccount;
class TRetireActMgr;
class TRetirePersonBase;

namespace OtherActs {

inline Currency Cents(long double aValue) { return CentsHalfEven(aValue); }
inline Currency Cents(Currency aValue) { return RoundCurrencyToCents(aValue); }

// The month of aDate in the account's ledger: the last month when it is not
// before aDate, otherwise a new month (balance aBalance, factor 1).
TActRetireMonth& LedgerMonth(TRetireAccount& aAct, TDateTime aDate, double aAge, Currency aBalance);

// The person with index aIndex (1 the spouse). Without a spouse in the
// analysis the client answers, and aFellBack is set.
TRetirePersonBase* PersonOrClient(const TRetireActMgr* aMgr, int aIndex, bool& aFellBack);

// The message an account gives when it names a spouse the analysis lacks.
QString NoSpouseMessage();

// The months (1 to 12) of aPerYear evenly spaced payments, the first in
// aFirstMonth.
QList<int> PaymentMonthList(int aFirstMonth, int aPerYear);

// The date in the short date form of the user's locale.
QString ShortDateText(double aDate);

} // namespace OtherActs
