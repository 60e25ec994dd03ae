#pragma once

// The value rules of the imported person rows, free of the database.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QChar>
#include <QString>

// How a TSP contribution text reads.
enum class TTSPContribKind { Percent, Dollar, Unrecognised };
struct TTSPContrib
{
    TTSPContribKind Kind = TTSPContribKind::Unrecognised;
    double Value = 0;
};

struct TImportNumberFormat
{
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandsSeparator = QLatin1Char(',');
    QString CurrencySymbol = QStringLiteral("$");
};

// A text with "%" is a percent, one with the currency symbol dollars; a bare
// number below 20 a percent, 25 or more dollars; else unrecognised.
TTSPContrib ParseTSPContribution(const QString& aText, const TImportNumberFormat& aFormat);
// Symbol and thousands separators removed; unreadable or empty gives 0.
Currency ParseImportMoney(const QString& aText, const TImportNumberFormat& aFormat);

// The dates of birth the import accepts, following today: from January 1,
// 105 years back, to January 1, 18 years back.
void ImportDOBBounds(TDateTime aToday, TDateTime& aFirst, TDateTime& aLast);
// The dates of employment accepted for a date of birth: from age 18 to age 99,
// but no later than a year after today.
void ImportDOEBounds(TDateTime aDOB, TDateTime aToday, TDateTime& aFirst, TDateTime& aLast);

// Social Security's full retirement age as an age and a calendar month (1 to
// 12) of the month it is reached in; a birthday on the 1st counts as born the
// day before, as SSA counts ages.
void ImportFullRetireAge(TDateTime aDOB, int& aAge, int& aMonth);
// An age with a fraction from the birth month: the fraction's months added to
// the birth month, wrapped into 1 to 12.
int ImportRetireMonth(int aBirthMonth, double aAge);
// Age and month at a retirement date (the date valid for the ages 40 to 85
// on a 30/360 count); false when it is not valid.
bool ImportRetireFromDate(TDateTime aDOB, TDateTime aDate, int& aAge, int& aMonth);

// "FERS" 440, "CSRS" 439, "CSRS with Offset" 441 (any letter case); 0 else.
int ImportFederalPlanID(const QString& aText);
// By the first letter: A 3, F 1, P or L 2, B or C 4, anything else 0.
int ImportFederalEmployeeType(const QString& aText);
// The first letter is T or Y in any case.
bool ImportTextIsYes(const QString& aText);

// Dollars and percent of a contribution after the import's checks.
struct TImportContrib
{
    double Percent = 0;
    Currency Dollar;
    bool PercentGiven = false;
    bool OutOfRange = false;
    double RangePercent = 0; // the percent that was out of range
};
// The percent from a dollar amount and the income when only dollars are
// given (aFromDollar); a percent outside 0 to 99 becomes 0.
TImportContrib ImportContribution(double aPercent, Currency aDollar, bool aFromDollar, Currency aIncome);
