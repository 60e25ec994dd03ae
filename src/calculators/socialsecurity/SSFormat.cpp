#include "calculators/socialsecurity/SSFormat.h"

#include <QLocale>

#include <cmath>

namespace {

QString SSFormatThousands(long long aValue)
{
    QString digits = QString::number(std::llabs(aValue));
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

void SSFormatSplit(double aYears, int& aWhole, int& aMonths)
{
    const int months = static_cast<int>(std::floor(aYears * 12 + 1e-6));
    aWhole = months / 12;
    aMonths = months % 12;
}

} // namespace

QString SSFormat::Money0(double aDollars)
{
    const long long v = std::llround(aDollars);
    const QString text = QLatin1Char('$') + SSFormatThousands(v);
    return v < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString SSFormat::Money0m(double aDollars)
{
    const long long v = std::llround(aDollars);
    return (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + SSFormatThousands(v);
}

QString SSFormat::MonthYear(TDateTime aDate)
{
    if (aDate <= 0)
        return {};
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    return QLocale(QLocale::English).monthName(m, QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(y);
}

QString SSFormat::Number0(int aValue) { return (aValue < 0 ? QStringLiteral("-") : QString()) + SSFormatThousands(aValue); }

QString SSFormat::ShortYearsMonths(double aYears)
{
    int years = 0, months = 0;
    SSFormatSplit(aYears, years, months);
    return months > 0 ? QStringLiteral("%1y %2m").arg(years).arg(months) : QStringLiteral("%1y").arg(years);
}

QString SSFormat::LongYearsMonths(double aYears)
{
    int years = 0, months = 0;
    SSFormatSplit(aYears, years, months);
    QString text = QStringLiteral("%1 Year%2").arg(years).arg(years == 1 ? QString() : QStringLiteral("s"));
    if (months > 0)
        text += QStringLiteral(" %1 Month%2").arg(months).arg(months == 1 ? QString() : QStringLiteral("s"));
    return text;
}
