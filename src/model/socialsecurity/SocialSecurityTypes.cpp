#include "model/socialsecurity/SocialSecurityTypes.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

TDateRec TDateRec::FromDate(TDateTime aDate)
{
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    return TDateRec{static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d)};
}

TDateRec TDateRec::FromText(const QString& aText)
{
    const QDate date = QLocale().toDate(aText.trimmed(), QLocale::ShortFormat);
    if (!date.isValid())
        return TDateRec{};
    return FromDate(DateTime::FromQDate(date));
}

TDateTime TDateRec::ToDate() const
{
    TDateTime result = 0;
    if (!DateTime::TryEncodeDate(year, month, day, result))
        return 0;
    return result;
}

TDateRec TDateRec::AddDay(int aDays) const { return FromDate(ToDate() + aDays); }

TDateRec TDateRec::AddMonth(int aMonths) const
{
    const int total = year * 12 + (month - 1) + aMonths;
    const int y = total / 12;
    const int m = total % 12 + 1;
    const int d = std::min<int>(day, DateTime::DaysInAMonth(y, m));
    return TDateRec{static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d)};
}

void TSSEarnings::GetSSEarningsMinMaxYear(TDateTime aDOB, int& aMin, int& aMax)
{
    const int birthYear = DateTime::YearOf(aDOB);
    aMin = birthYear + 16;
    aMax = birthYear + 70;
}

TSSPaymentDayOfMonth SSPaymentDayForBirthDay(int aDayOfMonth)
{
    if (aDayOfMonth <= 10)
        return ssdom2ndWed;
    if (aDayOfMonth <= 20)
        return ssdom3rdWed;
    return ssdom4thWed;
}

TDateTime SSPaymentDate(TSSPaymentDayOfMonth aDay, TDateTime aFirstOfMonth)
{
    // Days from the first to the second Wednesday, by the weekday of the first
    // (1 Monday .. 7 Sunday).
    static constexpr int toSecondWednesday[8] = {0, 9, 8, 7, 13, 12, 11, 10};
    TDateTime date = aFirstOfMonth + toSecondWednesday[DateTime::DayOfTheWeek(aFirstOfMonth)];
    if (aDay == ssdom3rdWed)
        date += 7;
    else if (aDay == ssdom4thWed)
        date += 14;
    return date;
}
