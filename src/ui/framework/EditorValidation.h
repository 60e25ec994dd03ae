#pragma once

// Range checks of the program's number and date editors, with the messages
// the adviser sees. The checks are pure; the editors (Editors.h) apply them.

#include <QDate>
#include <QString>
#include <optional>

struct TEditorRange
{
    std::optional<double> MinValue;
    std::optional<double> MaxValue;
};

// The outcome of one check: an error text (empty: accepted) and the value the
// editor shows afterwards (none: the editor is cleared).
struct TNumberCheck
{
    QString ErrorText;
    std::optional<double> Value;
};

struct TDateCheck
{
    QString ErrorText;
    std::optional<QDate> Value;
};

// aDecimals formats the texts of money editors.
TNumberCheck CheckCurrencyValue(std::optional<double> aEntered, std::optional<double> aCurrent,
    const TEditorRange& aRange, int aDecimals = 2);
// aDisplayText is the text as typed.
TNumberCheck CheckSpinValue(const QString& aDisplayText, std::optional<double> aEntered, std::optional<double> aCurrent,
    const TEditorRange& aRange);
// aEntered: nullopt for an empty editor; an invalid QDate for an unreadable text.
TDateCheck CheckDateValue(const QString& aDisplayText, std::optional<QDate> aEntered, std::optional<QDate> aCurrent,
    const QDate& aMinDate, const QDate& aMaxDate, bool aClearAllowed);

// Editors that hold birth or employment dates.
TDateCheck ValidateAgeDateValue(const QString& aFieldName, const QString& aDisplayText, std::optional<QDate> aEntered,
    std::optional<QDate> aCurrent, const QDate& aMinDate, const QDate& aMaxDate);

// A date as an adviser types it into an editor shown in aFormat (a Qt date
// format such as "d MMM yyyy" or "MM/dd/yyyy"): month names or numbers, any of
// the separators " /-.," or none ("10121962"), two- or four-digit years. Numbers
// are read in the order of aFormat's day, month and year; a first number of four
// digits is a year (ISO order). A two-digit year goes into the century that puts
// the date between aMin and aMax, the nearer fifty years around today first.
// An invalid date for a text that is no date; nullopt for a blank text.
std::optional<QDate> ReadTypedDate(const QString& aText, const QString& aFormat, const QDate& aMin,
    const QDate& aMax, const QDate& aToday);

// Dates and numbers as the editors show them (the user's locale; dates in its
// short format with four-digit years).
QString EditorDateFormat();
QString EditorDateText(const QDate& aDate);
QString EditorFloatText(double aValue);
