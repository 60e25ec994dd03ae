#include "foundation/model/PensionTypes.h"

#include <QDate>
#include <QStringList>

namespace {

// The short date of the program's log lines.
QString PensionShortDateText(TDateTime aDate)
{
    const QDate d = DateTime::ToQDate(aDate);
    return d.isValid() ? d.toString(QStringLiteral("M/d/yyyy")) : QString();
}

// Two decimals, halves away from zero, from the exact ten-thousandths.
QString TwoDecimals(Currency aValue)
{
    const int64_t raw = aValue.Raw();
    const int64_t cents = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    const int64_t mag = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(mag / 100)
        .arg(mag % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

void TAccumDate::AssignDates(TDateTime aDate, TDateTime aNextDate)
{
    Date = aDate;
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    Year = static_cast<quint16>(y);
    Month = static_cast<quint16>(m);
    DayOfMonth = static_cast<quint16>(d);
    IsLeapYear = DateTime::IsLeapYear(y);
    Quarter = (Month + 2) / 3;
    NextDate = aNextDate;
    DateTime::DecodeDate(aNextDate, y, m, d);
    NextYear = static_cast<quint16>(y);
    NextMonth = static_cast<quint16>(m);
    NextQuarter = static_cast<quint16>((NextMonth + 2) / 3);
    LastInYear = Year < NextYear;
}

QString TAccumDate::CommaText() const
{
    const QChar tab(QLatin1Char('\t'));
    const auto b = [](bool v) { return QString::number(v ? 1 : 0); };
    return QString::number(FNumber) + tab + PensionShortDateText(Date) + tab + QString::number(PaycheckNo) + tab
        + TwoDecimals(Salary) + tab + TwoDecimals(YTDSalary) + tab + TwoDecimals(MTDSalary) + tab
        + QString::number(Year) + tab + b(IsLeapYear) + tab + QString::number(Days) + tab + b(LastInYear) + tab
        + b(FirstInYear) + tab + b(HasDeposit) + tab + b(IsLastDate) + tab + PensionShortDateText(NextDate) + tab
        + QString::number(NextYear);
}

QString TAccumDate::LogHeader()
{
    return QStringLiteral("Number\tDate\tPaycheckNo\tSalary\tYTDSalary\tMTDSalary\tYear\tIsLeapYear\tDays\t"
                          "LastDepositInYear\tFirstDepositInYear\tHasDeposit\tIsLastDate\tNextDate\tNextYear");
}

void TRetireBaseAct::Assign(const TRetireBaseAct& aSource)
{
    aSource.AssignTo(*this);
}

void TRetireBaseAct::AssignTo(TRetireBaseAct& aDest) const
{
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(GetClassName(), aDest.GetClassName()));
}

int TDBOptionCalcInfo::VariCount() const
{
    return Variables.isEmpty() ? 0 : static_cast<int>(Variables.split(QLatin1Char(',')).size());
}

QString TDBOptionCalcInfo::VariName(int aIndex) const
{
    if (aIndex < 0)
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    if (Variables.isEmpty())
        return QString();
    const QStringList names = Variables.split(QLatin1Char(','));
    return aIndex < names.size() ? names[aIndex].trimmed() : QString();
}

QString TDBOptionCalcInfo::ProcText() const
{
    QString vars;
    if (!Variables.isEmpty()) {
        vars = QStringLiteral("var\r");
        for (int i = 0; i < VariCount(); ++i)
            vars = QStringLiteral("%1  %2;\r").arg(vars, VariName(i));
    }
    const QString comment = Descrip.isEmpty() ? QString() : QStringLiteral("  // ") + Descrip + QStringLiteral("\r");
    return QStringLiteral("%1procedure %2;\rbegin\r%3\rend;").arg(vars, ProcName, comment);
}
