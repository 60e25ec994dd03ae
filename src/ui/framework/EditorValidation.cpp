#include "ui/framework/EditorValidation.h"

#include <QLocale>

QString EditorDateText(const QDate& aDate)
{
    return QLocale().toString(aDate, QLocale::ShortFormat);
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
