#include "model/accounts/accumulation/CashAccount.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

TRetireActDepMethod ICashAccount::ContribMethodForDate(TDateTime aDate) const
{
    if (const TContribChangeEvent* e = ContribChanges().Events().GetEventForDate(aDate))
        return e->ContribMethod();
    return ContribMethod();
}

double ICashAccount::ContribValue() const
{
    switch (ContribMethod()) {
    case radmPercentOfPay: return ContribPercent();
    case radmDollar: return ContribDollar().ToDouble();
    default: return 0;
    }
}

QString ICashAccount::ContribValuePic() const
{
    switch (ContribMethod()) {
    case radmPercentOfPay: return TrimmedPercent(ContribPercent(), 4);
    case radmDollar: return CurrToStr(ContribDollar());
    case radmMaximum: return QStringLiteral("Maximum");
    default: return QStringLiteral("N/A");
    }
}

bool ICashAccount::HasContrib() const
{
    switch (ContribMethod()) {
    case radmPercentOfPay: return ContribPercent() > 0;
    case radmDollar: return ContribDollar() > Currency();
    case radmMaximum: return true;
    default: return false;
    }
}

Currency ICashAccount::DollarContribCalc() const
{
    if (ContribMethod() == radmDollar)
        return ContribDollar();
    return RoundCurrencyToCents(
        Currency(static_cast<double>(ContribPercent() / 100.0L * ContribPayrollIncome().ToExtended())));
}

bool ICashAccount::UsesMaxContribMethod() const
{
    return ContribMethod() == radmMaximum ||
           (ContribDepositInc().Method() == sadimCustomize && ContribChanges().Events().UsesContribMethod(radmMaximum));
}
