#include "model/federal/CSRSOffset.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/federal/FedAccountLink.h"

#include <algorithm>

TCSRSOffset::TCSRSOffset(IFedAccount* aFedAct) : FFedAct(aFedAct) {}

void TCSRSOffset::Assign(const TCSRSOffset& aSource)
{
    OffsetSSAge62 = aSource.OffsetSSAge62;
    SSAge62 = aSource.SSAge62;
    UseCustomInflation = aSource.UseCustomInflation;
    SSCustomInflation = aSource.SSCustomInflation;
    OffsetDate = aSource.OffsetDate;
}

Currency TCSRSOffset::Method1Result() const { return std::max(Currency(), SSAge62 - OffsetSSAge62); }

int TCSRSOffset::OffsetSSYears() const
{
    TRetirePersonBase* person = FFedAct ? FFedAct->FedPerson() : nullptr;
    if (!person)
        return 0;
    return static_cast<int>(RoundHalfEven(person->YOSBetween(OffsetDate, person->RetireDate())));
}

Currency TCSRSOffset::Method2Result() const
{
    return std::max(Currency(), RoundCurrencyToCents(SSAge62 * OffsetSSYears() / 40));
}

Currency TCSRSOffset::OffsetValue() const
{
    const Currency m1 = Method1Result();
    const Currency m2 = Method2Result();
    return m1 <= m2 ? m1 : m2;
}

QString TCSRSOffset::Descrip() const
{
    if (!FFedAct || !FFedAct->IsCSRSOffset())
        return QStringLiteral("Not applicable.");
    const Currency value = OffsetValue();
    if (value <= Currency())
        return QStringLiteral("No offset was calculated for this illustration.");
    const TRetirePersonBase* person = FFedAct->FedPerson();
    const QString when = person && person->RetireAgeInt() < 62 ? QStringLiteral("Starting at age 62")
                                                               : QStringLiteral("Starting at retirement");
    return Format(QStringLiteral("%s the CSRS annuity will be reduced by %.0m per month."), {when, value.ToDouble()});
}
