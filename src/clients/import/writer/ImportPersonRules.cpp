#include "clients/import/writer/ImportPersonRules.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/socialsecurity/SSPIACalc.h"

#include <cmath>

namespace {

bool ReadNumber(QString aText, double& aValue)
{
    aText = aText.trimmed();
    if (aText.isEmpty())
        return false;
    bool ok = false;
    aValue = aText.toDouble(&ok);
    return ok && std::isfinite(aValue);
}

QString Normalised(QString aText, const TImportNumberFormat& aFormat)
{
    if (!aFormat.DecimalSeparator.isNull() && aFormat.DecimalSeparator != QLatin1Char('.'))
        aText.replace(aFormat.DecimalSeparator, QLatin1Char('.'));
    return aText;
}

} // namespace

Currency ParseImportMoney(const QString& aText, const TImportNumberFormat& aFormat)
{
    QString t = aText;
    if (!aFormat.CurrencySymbol.isEmpty())
        t.remove(aFormat.CurrencySymbol);
    if (!aFormat.ThousandsSeparator.isNull())
        t.remove(aFormat.ThousandsSeparator);
    double v = 0;
    if (!ReadNumber(Normalised(t, aFormat), v) || std::fabs(v) > 1e12)
        return Currency();
    return CentsHalfEven(v);
}

TTSPContrib ParseTSPContribution(const QString& aText, const TImportNumberFormat& aFormat)
{
    TTSPContrib r;
    if (aText.contains(QLatin1Char('%'))) {
        QString t = aText;
        t.remove(QLatin1Char('%'));
        double v = 0;
        r.Kind = TTSPContribKind::Percent;
        r.Value = ReadNumber(Normalised(t, aFormat), v) ? v : 0;
        return r;
    }
    if (!aFormat.CurrencySymbol.isEmpty() && aText.contains(aFormat.CurrencySymbol)) {
        r.Kind = TTSPContribKind::Dollar;
        r.Value = ParseImportMoney(aText, aFormat).ToDouble();
        return r;
    }
    double v = 0;
    if (ReadNumber(Normalised(aText, aFormat), v)) {
        if (v < 20) {
            r.Kind = TTSPContribKind::Percent;
            r.Value = v;
        } else if (v >= 25) {
            r.Kind = TTSPContribKind::Dollar;
            r.Value = v;
        }
    }
    return r;
}

void ImportDOBBounds(TDateTime aToday, TDateTime& aFirst, TDateTime& aLast)
{
    const int year = DateTime::YearOf(aToday);
    aFirst = DateTime::EncodeDate(year - 105, 1, 1);
    aLast = DateTime::EncodeDate(year - 18, 1, 1);
}

void ImportDOEBounds(TDateTime aDOB, TDateTime aToday, TDateTime& aFirst, TDateTime& aLast)
{
    aFirst = DateTime::IncMonth(aDOB, 18 * 12);
    aLast = std::min(DateTime::IncMonth(aDOB, 99 * 12), DateTime::IncMonth(std::floor(aToday), 12));
}

void ImportFullRetireAge(TDateTime aDOB, int& aAge, int& aMonth)
{
    // A person reaches an age the day before the birthday.
    const TDateTime counted = std::floor(aDOB) - 1;
    const int months = SSFullRetireAgeMonths(DateTime::YearOf(counted) + 62);
    aAge = months / 12;
    aMonth = DateTime::MonthOf(aDOB) + months % 12;
    while (aMonth > 12)
        aMonth -= 12;
}

int ImportRetireMonth(int aBirthMonth, double aAge)
{
    const double fraction = aAge - std::floor(aAge);
    int month = aBirthMonth + static_cast<int>(RoundHalfEven(fraction * 12));
    while (month > 12)
        month -= 12;
    return month;
}

bool ImportRetireFromDate(TDateTime aDOB, TDateTime aDate, int& aAge, int& aMonth)
{
    if (aDate < aDOB)
        return false;
    const double age360 = CalculateAge(aDOB, aDate);
    if (age360 < 40 || age360 > 85)
        return false;
    aAge = AgeAtDate(aDOB, aDate);
    aMonth = DateTime::MonthOf(aDate);
    int y = 0, m = 0, d = 0, by = 0, bm = 0, bd = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    DateTime::DecodeDate(aDOB, by, bm, bd);
    if (bm == m && d < bd && d > DateTime::DaysInAMonth(y, m) / 2.0)
        ++aAge;
    return true;
}

int ImportFederalPlanID(const QString& aText)
{
    const QString t = aText.trimmed();
    if (t.compare(QLatin1String("FERS"), Qt::CaseInsensitive) == 0)
        return 440;
    if (t.compare(QLatin1String("CSRS"), Qt::CaseInsensitive) == 0)
        return 439;
    if (t.compare(QLatin1String("CSRS with Offset"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("CSRS Offset"), Qt::CaseInsensitive) == 0)
        return 441;
    return 0;
}

int ImportFederalEmployeeType(const QString& aText)
{
    // The letter case of the text counts, as the types' own names are written.
    const QChar c = aText.isEmpty() ? QChar() : aText.at(0);
    if (c == QLatin1Char('A'))
        return 3;
    if (c == QLatin1Char('F'))
        return 1;
    if (c == QLatin1Char('P') || c == QLatin1Char('L'))
        return 2;
    if (c == QLatin1Char('B') || c == QLatin1Char('C'))
        return 4;
    return 0;
}

bool ImportTextIsYes(const QString& aText)
{
    const QString t = aText.trimmed().left(1).toUpper();
    return t == QLatin1String("T") || t == QLatin1String("Y");
}

TImportContrib ImportContribution(double aPercent, Currency aDollar, bool aFromDollar, Currency aIncome)
{
    TImportContrib r;
    r.Percent = aPercent;
    r.Dollar = aDollar;
    r.PercentGiven = aPercent > 0;
    if (aFromDollar && r.Percent == 0 && aDollar > Currency())
        r.Percent = aIncome > Currency() ? aDollar.ToDouble() / aIncome.ToDouble() * 100 : 0;
    if (r.Percent < 0 || r.Percent > 99) {
        r.OutOfRange = true;
        r.RangePercent = r.Percent;
        r.Percent = 0;
    }
    return r;
}
