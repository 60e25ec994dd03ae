#include "batch/filters/FilterConditions.h"

#include "batch/engine/ParticipantSelection.h"
#include "batch/filters/FilterXml.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Clock.h"

#include <QDataStream>

bool TStateFilter::Result(const TClientPersonPay& aCandidate)
{
    const QString value = FValue.toString();
    if (FAbbr.isEmpty() || FAbbrValue != value) {
        FAbbr = QStringLiteral("--");
        FAbbrValue = value;
        for (const TZARQStates& row : StateTable)
            if (QString::fromLatin1(row.Name) == value) {
                FAbbr = QString::fromLatin1(row.Abbr ? row.Abbr : "");
                break;
            }
    }
    return (aCandidate.Client.State == FAbbr) != FNegate;
}

bool TEmployerFilter::Result(const TClientPersonPay& aCandidate)
{
    const int id = GetValueId();
    return (id != 0 && id == aCandidate.Paycheck.EmployerId) != FNegate;
}

bool TNameFilter::Result(const TClientPersonPay& aCandidate)
{
    const QString text = FValue.toString();
    const bool found = !text.isEmpty()
                       && (aCandidate.Client.Firstname.contains(text, Qt::CaseSensitive)
                           || aCandidate.Client.Lastname.contains(text, Qt::CaseSensitive));
    return found != FNegate;
}

double TIncomeFilter::Measure(const TClientPersonPay& aCandidate) const
{
    return static_cast<double>(aCandidate.Person.PaycheckValue.Raw() * aCandidate.Person.PayPerYear) / 10000.0;
}

double TBalanceFilter::Measure(const TClientPersonPay& aCandidate) const
{
    return static_cast<double>((aCandidate.Person.DCBalance + aCandidate.Person.DCRothBalance).Raw()) / 10000.0;
}

double TPreTaxBalanceFilter::Measure(const TClientPersonPay& aCandidate) const
{
    return static_cast<double>(aCandidate.Person.DCBalance.Raw()) / 10000.0;
}

double TRothBalanceFilter::Measure(const TClientPersonPay& aCandidate) const
{
    return static_cast<double>(aCandidate.Person.DCRothBalance.Raw()) / 10000.0;
}

double TAgeFilter::Measure(const TClientPersonPay& aCandidate) const
{
    // One without a date is as old as the run calculates: born on the fallback day.
    return CalculateAge(BirthDateOrFallback(aCandidate.Person.DOB), Clock::Now());
}

bool TIncomeFilter::Result(const TClientPersonPay& aCandidate)
{
    bool ok = false;
    const double value = FValue.toString().trimmed().toDouble(&ok);
    // A value that is no number decides nothing: the leaf rejects.
    if (!ok)
        return false;
    const double measured = Measure(aCandidate);
    return GetValueId() != 0 ? measured > value : measured < value;
}

QString TIncomeFilter::FilterText()
{
    QString text = Label() + (GetValueId() != 0 ? QStringLiteral(" > ") : QStringLiteral(" < "));
    if (HasValue())
        text += FValue.toString();
    return text;
}

void TIncomeFilter::SaveToStream(QDataStream& aStream)
{
    TBaseFilter::SaveToStream(aStream);
    aStream << static_cast<quint8>(GetValueId() & 0xFF);
}

void TIncomeFilter::LoadFromStream(QDataStream& aStream)
{
    TBaseFilter::LoadFromStream(aStream);
    quint8 direction = 0;
    aStream >> direction;
    if (aStream.status() != QDataStream::Ok)
        throw EFilterError(QStringLiteral("Filter stream ends early"));
    SetValueId(direction);
}

void TIncomeFilter::SaveToXml(TXmlElement& aElement)
{
    TBaseFilter::SaveToXml(aElement);
    aElement.SetAttr(QStringLiteral("ValueId"), QString::number(GetValueId()));
}

void TIncomeFilter::LoadFromXml(const TXmlElement& aElement)
{
    TBaseFilter::LoadFromXml(aElement);
    if (!aElement.HasAttr(QStringLiteral("ValueId")))
        throw EFilterError(QStringLiteral("A comparison filter without its direction (ValueId)"));
    SetValueId(aElement.Attr(QStringLiteral("ValueId")).toInt());
}

void RegisterFilterConditions(TFilterRegistry& aRegistry)
{
    aRegistry.RegisterFilter(QStringLiteral("TStateFilter"), [] { return std::make_unique<TStateFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TEmployerFilter"), [] { return std::make_unique<TEmployerFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TIncomeFilter"), [] { return std::make_unique<TIncomeFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TBalanceFilter"), [] { return std::make_unique<TBalanceFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TPreTaxBalanceFilter"), [] { return std::make_unique<TPreTaxBalanceFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TRothBalanceFilter"), [] { return std::make_unique<TRothBalanceFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TAgeFilter"), [] { return std::make_unique<TAgeFilter>(); });
    aRegistry.RegisterFilter(QStringLiteral("TNameFilter"), [] { return std::make_unique<TNameFilter>(); });
}
