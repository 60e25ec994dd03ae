#include "engine/income/OtherActRoutines.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "foundation/types/DateTime.h"

#include <QDate>
#include <algorithm>
#include <QLocale>

namespace OtherActs {

TActRetireMonth& LedgerMonth(TRetireAccount& aAct, TDateTime aDate, double aAge, Currency aBalance)
{
    TActRetireMonths& months = aAct.MonthlyValues();
    if (!months.IsEmpty() && months.Last().Date() >= aDate)
        return months.Last();
    return months.AddMonth(1.0, 0, aBalance, aAge, aDate);
}

TRetirePersonBase* PersonOrClient(const TRetireActMgr* aMgr, int aIndex, bool& aFellBack)
{
    aFellBack = false;
    if (!aMgr)
        return nullptr;
    if (aIndex != 1)
        return aMgr->Client();
    if (aMgr->HasSpouse())
        return aMgr->Spouse();
    aFellBack = true;
    return aMgr->Client();
}

QString NoSpouseMessage()
{
    return QStringLiteral("The account names the spouse, but the analysis has no spouse; the client's dates are used.");
}

QString ShortDateText(double aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

QList<int> PaymentMonthList(int aFirstMonth, int aPerYear)
{
    QList<int> months;
    // One allocation: a monthly list would otherwise grow several times.
    months.reserve(std::max(aPerYear, 0));
    const int step = 12 / std::max(aPerYear, 1);
    int month = aFirstMonth;
    for (int i = 0; i < aPerYear; ++i) {
        months << month;
        month += step;
        if (month > 12)
            month -= 12;
    }
    return months;
}

} // namespace OtherActs
