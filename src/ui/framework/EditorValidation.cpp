#include "ui/framework/EditorValidation.h"

#include <QLocale>

QString EditorDateFormat()
{
    // The user's short format, with the century: a two-digit year shown in an
    // editor would be read back into the wrong hundred years.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString EditorDateText(const QDate& aDate)
{
    return QLocale().toString(aDate, EditorDateFormat());
}

QString EditorFloatText(double aValue)
{
    return QLocale().toString(aValue, 'g', 15);
}

namespace {
bool EditorValidationOutside(double aValue, const TEditorRange& aRange)
{
    return (aRange.MinValue && aValue < *aRange.MinValue) || (aRange.MaxValue && aValue > *aRange.MaxValue);
}

QString EditorValidationBound(const std::optional<double>& aBound, int aDecimals)
{
    if (!aBound)
        return QString();
    return aDecimals >= 0 ? QLocale().toString(*aBound, 'f', aDecimals) : EditorFloatText(*aBound);
}
} // namespace

TNumberCheck CheckCurrencyValue(std::optional<double> aEntered, std::optional<double> aCurrent,
    const TEditorRange& aRange, int aDecimals)
{
    const double entered = aEntered.value_or(0.0);
    if (!EditorValidationOutside(entered, aRange))
        return {QString(), entered};
    TNumberCheck result;
    result.ErrorText = QStringLiteral("The value entered (\"%1\") is outside of the permitted range (between %2 and %3). "
                                      "The value has been reset to previous value.")
                           .arg(QLocale().toString(entered, 'f', aDecimals), EditorValidationBound(aRange.MinValue, aDecimals),
                               EditorValidationBound(aRange.MaxValue, aDecimals));
    result.Value = aCurrent;
    return result;
}

TNumberCheck CheckSpinValue(const QString& aDisplayText, std::optional<double> aEntered, std::optional<double> aCurrent,
    const TEditorRange& aRange)
{
    if (!aEntered)
        return {QString(), aRange.MinValue.value_or(0.0)};
    const double entered = *aEntered;
    if (aCurrent && EditorValidationOutside(entered, aRange))
        return {QStringLiteral("The value entered (\"%1\") is outside of the permitted range (between %2 and %3). "
                               "The value has been reset to previous value.")
                    .arg(aDisplayText, EditorValidationBound(aRange.MinValue, -1), EditorValidationBound(aRange.MaxValue, -1)),
            aCurrent};
    if (aRange.MinValue && entered < *aRange.MinValue)
        return {QStringLiteral("The value entered (\"%1\") is below the minimum value allowed (\"%2\"). "
                               "The value has been set to minimum value.")
                    .arg(aDisplayText, EditorValidationBound(aRange.MinValue, -1)),
            aRange.MinValue};
    if (aRange.MaxValue && entered > *aRange.MaxValue)
        return {QStringLiteral("The value entered (\"%1\") is above the maximum value allowed (%2). "
                               "The value has been set to the maximum value.")
                    .arg(aDisplayText, EditorValidationBound(aRange.MaxValue, -1)),
            aRange.MaxValue};
    return {QString(), entered};
}

TDateCheck CheckDateValue(const QString& aDisplayText, std::optional<QDate> aEntered, std::optional<QDate> aCurrent,
    const QDate& aMinDate, const QDate& aMaxDate, bool aClearAllowed)
{
    if (!aEntered) {
        if (aClearAllowed)
            return {QString(), std::nullopt};
        return {QStringLiteral("The date can not be cleared. It has been set to minimum date permitted (%1)")
                    .arg(EditorDateText(aMinDate)),
            aMinDate};
    }
    if (!aEntered->isValid())
        return {QStringLiteral("The date is invalid. The date has been reset to the previous value."), aCurrent};
    if ((aMinDate.isValid() && *aEntered < aMinDate) || (aMaxDate.isValid() && *aEntered > aMaxDate))
        return {QStringLiteral("The date entered (\"%1\") is outside of the permitted range (between %2 and %3). "
                               "The value has been reset to previous value.")
                    .arg(EditorDateText(*aEntered), EditorDateText(aMinDate), EditorDateText(aMaxDate)),
            aCurrent};
    Q_UNUSED(aDisplayText)
    return {QString(), aEntered};
}

TDateCheck ValidateAgeDateValue(const QString& aFieldName, const QString& aDisplayText, std::optional<QDate> aEntered,
    std::optional<QDate> aCurrent, const QDate& aMinDate, const QDate& aMaxDate)
{
    Q_UNUSED(aDisplayText)
    if (!aEntered)
        return {QString(), std::nullopt};
    if (!aEntered->isValid())
        return {QStringLiteral("The %1 is an invalid date. The date has been reset.").arg(aFieldName), aCurrent};
    if (aMinDate.isValid() && *aEntered < aMinDate)
        return {QStringLiteral("The %1 (%2) occurs before the minimum age of %3. The date has been reset to minimum date (%4).")
                    .arg(aFieldName, EditorDateText(*aEntered))
                    .arg(15)
                    .arg(EditorDateText(aMinDate)),
            aMinDate};
    if (aMaxDate.isValid() && aMaxDate > aMinDate && *aEntered > aMaxDate)
        return {QStringLiteral("The %1 (%2) occurs after the maximum age (%3), or is more than one year from today. "
                               "The date has been reset to maximum date (%4).")
                    .arg(aFieldName, EditorDateText(*aEntered))
                    .arg(90)
                    .arg(EditorDateText(aMaxDate)),
            aMaxDate};
    return {QString(), aEntered};
}

namespace {

// The month a typed word names (at least three letters of the month, in the
// user's language or in English), 0 for none.
int TypedMonth(const QString& aWord)
{
    if (aWord.size() < 3)
        return 0;
    for (const QLocale& locale : {QLocale(), QLocale::c()})
        for (int m = 1; m <= 12; ++m)
            for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                const QString name = locale.monthName(m, type);
                if (name.startsWith(aWord, Qt::CaseInsensitive) ||
                    (type == QLocale::ShortFormat && aWord.startsWith(name, Qt::CaseInsensitive)))
                    return m;
            }
    return 0;
}

// The order of day ('d'), month ('M') and year ('y') in a date format.
QString TypedFieldOrder(const QString& aFormat)
{
    QString order;
    bool quoted = false;
    for (QChar c : aFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    }
    for (QChar c : {QLatin1Char('M'), QLatin1Char('d'), QLatin1Char('y')})
        if (!order.contains(c))
            order += c;
    return order;
}

int TypedYear(const QString& aDigits, int aMonth, int aDay, const QDate& aMin, const QDate& aMax, const QDate& aToday)
{
    const int year = aDigits.toInt();
    if (aDigits.size() > 2)
        return year;
    // Two digits: the century that keeps the date within fifty years of
    // today, else the other one when only that fits the editor's range.
    const int pivot = aToday.year() - 50;
    int first = (pivot / 100) * 100 + year;
    if (first < pivot)
        first += 100;
    const int other = first >= aToday.year() ? first - 100 : first + 100;
    const auto fits = [&](int aYear) {
        const QDate d(aYear, aMonth, aDay);
        return d.isValid() && (!aMin.isValid() || d >= aMin) && (!aMax.isValid() || d <= aMax);
    };
    return !fits(first) && fits(other) ? other : first;
}

} // namespace

std::optional<QDate> ReadTypedDate(const QString& aText, const QString& aFormat, const QDate& aMin, const QDate& aMax,
    const QDate& aToday)
{
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QStringList numbers;
    int month = 0;
    int numbersBeforeMonth = 0;
    QString token;
    const auto flush = [&]() -> bool {
        if (token.isEmpty())
            return true;
        const bool digits = token.front().isDigit();
        if (digits) {
            numbers << token;
        } else {
            if (month != 0)
                return false;
            month = TypedMonth(token);
            if (month == 0)
                return false;
            numbersBeforeMonth = int(numbers.size());
        }
        token.clear();
        return true;
    };
    for (QChar c : text) {
        const bool separator = c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                               c == QLatin1Char(',');
        if (!separator && !c.isLetterOrNumber())
            return QDate();
        if (separator || (!token.isEmpty() && token.front().isDigit() != c.isDigit())) {
            if (!flush())
                return QDate();
        }
        if (!separator)
            token += c;
    }
    if (!flush())
        return QDate();

    QString order = TypedFieldOrder(aFormat);
    // One run of digits: split it by the format's order ("10121962", "121062").
    if (month == 0 && numbers.size() == 1 && (numbers[0].size() == 6 || numbers[0].size() == 8)) {
        const QString run = numbers.takeFirst();
        int at = 0;
        for (QChar field : order) {
            const int width = field == QLatin1Char('y') ? int(run.size()) - 4 : 2;
            numbers << run.mid(at, width);
            at += width;
        }
    }
    int day = 0;
    QString yearDigits;
    if (month != 0) {
        // A month name: of the other two a four-digit number is the year;
        // else a number before the name ("10 Dec 62") or the format's order
        // gives the day.
        if (numbers.size() != 2)
            return QDate();
        int yearAt = 1;
        if (numbers[0].size() > 2 && numbers[1].size() <= 2)
            yearAt = 0;
        else if (numbers[0].size() <= 2 && numbers[1].size() <= 2 && numbersBeforeMonth == 0 &&
                 order.indexOf(QLatin1Char('y')) < order.indexOf(QLatin1Char('d')))
            yearAt = 0;
        yearDigits = numbers[yearAt];
        day = numbers[1 - yearAt].toInt();
    } else {
        if (numbers.size() != 3)
            return QDate();
        if (numbers[0].size() == 4)
            order = QStringLiteral("yMd");
        for (int i = 0; i < 3; ++i) {
            if (order[i] == QLatin1Char('d'))
                day = numbers[i].toInt();
            else if (order[i] == QLatin1Char('M'))
                month = numbers[i].toInt();
            else
                yearDigits = numbers[i];
        }
    }
    if (yearDigits.size() != 2 && yearDigits.size() != 4)
        return QDate();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return QDate();
    const QDate date(TypedYear(yearDigits, month, std::min(day, 28), aMin, aMax, aToday), month, day);
    return date.isValid() ? date : QDate();
}
