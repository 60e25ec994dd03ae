#include "gap/savings/medicare/RetireMedicareTypes.h"

#include "foundation/types/DateTime.h"

#include <QLocale>

TRetireMedicareDisplayType MedicareDisplayTypeOf(int aValue)
{
    return aValue == rmdtAnnual || aValue == rmdtMonthly ? static_cast<TRetireMedicareDisplayType>(aValue) : rmdtAvgMonthly;
}

QString GetMedicareGridCaption(TRetireMedicareDisplayType aType)
{
    return QLatin1String(MedicareDisplayTypeCaptions.at(aType)) + QStringLiteral(" Medicare Expenses During Retirement");
}

QString GetMedicareGridNotation(TRetireMedicareDisplayType aType)
{
    return QStringLiteral("The grid below displays the projected %1 Medicare expenses during retirement")
        .arg(QString::fromLatin1(MedicareDisplayTypeCaptions.at(aType)).toLower());
}

const TRetireMedicareExpenses& MedicareRowsFor(const TRetireMedicareValues& aValues, TRetireMedicareDisplayType aType)
{
    switch (aType) {
    case rmdtAnnual:
        return aValues.Annual();
    case rmdtMonthly:
        return aValues.Monthly();
    default:
        return aValues.AvgMontly();
    }
}

QString MedicareRowDateText(const TRetireMedicareExpense& aRow, TRetireMedicareDisplayType aType)
{
    if (aType == rmdtMonthly)
        return QLocale::c().toString(DateTime::ToQDate(aRow.Date()), QStringLiteral("MMM yyyy"));
    return QString::number(aRow.Year());
}
