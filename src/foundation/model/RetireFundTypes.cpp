#include "foundation/model/RetireFundTypes.h"

#include "foundation/model/ContributionLimits.h"

#include <algorithm>

namespace {

using ContributionLimits::LimitForYear;

// Money without decimals as the descriptions show it: "$23,000", negatives in
// parentheses; halves go away from zero.
QString WholeDollarText(Currency aValue)
{
    const int64_t raw = aValue.Raw();
    const uint64_t mag = raw < 0 ? ~static_cast<uint64_t>(raw) + 1u : static_cast<uint64_t>(raw);
    const uint64_t dollars = (mag + static_cast<uint64_t>(Currency::Scale / 2)) / static_cast<uint64_t>(Currency::Scale);
    QString digits = QString::number(dollars);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    const QString text = QLatin1Char('$') + digits;
    return raw < 0 && dollars != 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

} // namespace

quint16 TBaseRetireFundType::ContribLimitYear() const
{
    return static_cast<quint16>(ContributionLimits::LimitTableYear());
}

Currency TBaseRetireFundType::AnnualEEContribLimitForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::ElectiveDeferral, aYear);
}

Currency TBaseRetireFundType::AnnualEECatchupForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::CatchUp, aYear);
}

Currency TBaseRetireFundType::AnnualEEHigherCatchUpForYear(int aYear) const
{
    if (AnnualEEHigherCatchUpMinDollar() <= Currency() && AnnualEEHigherCatchUpMinPercentOfBase() <= 0)
        return Currency();
    return LimitForYear(TContribLimitKind::CatchUpAge60To63, aYear);
}

Currency TBaseRetireFundType::AnnualTotalContribLimitForYear(int aYear, int) const
{
    return LimitForYear(TContribLimitKind::TotalAdditions, aYear);
}

QString TBaseRetireFundType::Description() const
{
    return Description(AllowEEContrib(), EEContribBasedOnAge(), AllowERContrib(), ContribLimitYear(),
                       AnnualEEContribLimit(), AnnualEECatchup(), AnnualTotalContribLimit(0));
}

QString TBaseRetireFundType::Description(bool aAllowEE, bool aEEAgeBased, bool aAllowER, quint16 aContribLimitYear,
                                         Currency aAnnualEELimit, Currency aAnnualEECatchup,
                                         Currency aAnnualContribLimit)
{
    QString text;
    if (aAllowEE && (!aAllowER || aAnnualEECatchup > Currency() || aAnnualContribLimit > aAnnualEELimit)) {
        if (aEEAgeBased) {
            text = QStringLiteral("Participant contributions limits are based on the employees age.");
        } else {
            text = QStringLiteral("Participant contributions are limited to %1").arg(WholeDollarText(aAnnualEELimit));
            if (aAnnualEECatchup > Currency())
                text = QStringLiteral("%1 with an additional %2 of contribution allowed when the participant is age 50 or over.")
                           .arg(text, WholeDollarText(aAnnualEECatchup));
            else
                text += QLatin1Char('.');
        }
    } else if (!aAllowEE) {
        text = QStringLiteral("No employee contributions allowed.");
    }
    if (!aAllowER)
        text = QStringLiteral("%1 No employer contributions are allowed.").arg(text);
    else if (!aAllowEE)
        text = QStringLiteral("%1 Employer contributions are limited to %2 per year.")
                   .arg(text, WholeDollarText(aAnnualContribLimit));
    else
        text = QStringLiteral("%1 The total combined employee and employer contributions may not exceed %2.")
                   .arg(text, WholeDollarText(aAnnualContribLimit));
    return QStringLiteral("%1 Base year for limits is %2.").arg(text.trimmed()).arg(aContribLimitYear);
}

Currency T401aFund::AnnualEEContribLimitForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::TotalAdditions, aYear);
}

Currency TIRAFund::AnnualEEContribLimitForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::IRA, aYear);
}

Currency TIRAFund::AnnualEECatchupForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::IRACatchUp, aYear);
}

bool TIRAFund::ContribsStopAtRMDAgeForYear(int aYear) const
{
    // The age limit on IRA contributions ended with 2019.
    return aYear < 2020;
}

Currency TSEPIRAFund::AnnualEEContribLimitForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::TotalAdditions, aYear);
}

Currency TSimpleIRA::AnnualEEContribLimitForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::SimpleIRA, aYear);
}

Currency TSimpleIRA::AnnualEECatchupForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::SimpleIRACatchUp, aYear);
}

Currency TSimpleIRA::AnnualEEHigherCatchUpForYear(int aYear) const
{
    return LimitForYear(TContribLimitKind::SimpleIRACatchUpAge60To63, aYear);
}

void TRetireFundTypeClasses::RegisterClasses(std::initializer_list<TBaseRetireFundTypeClass> aFundClasses)
{
    FItems.insert(FItems.end(), aFundClasses.begin(), aFundClasses.end());
    std::stable_sort(FItems.begin(), FItems.end(), [](TBaseRetireFundTypeClass a, TBaseRetireFundTypeClass b) {
        return QString::compare(a->FundName(), b->FundName(), Qt::CaseSensitive) < 0;
    });
}

TBaseRetireFundTypeClass TRetireFundTypeClasses::GetByID(int aID) const
{
    const int i = GetIdxByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)];
}

int TRetireFundTypeClasses::GetIdxByID(int aID) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->ID() == aID)
            return static_cast<int>(i);
    return -1;
}

int TRetireFundTypeClasses::GetIdxByName(const QString& aName) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (QString::compare(FItems[i]->FundName(), aName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int TRetireFundTypeClasses::GetIDByName(const QString& aName) const
{
    const int i = GetIdxByName(aName);
    if (i >= 0)
        return FItems[static_cast<std::size_t>(i)]->ID();
    return FItems.empty() ? -9999 : FItems.front()->ID();
}

void TRetireFundTypeClasses::GetFundTypes(bool aIncludeCustom, QList<TFundTypeListItem>& aStrs,
                                          TDCFundTypes aExcludeTypes) const
{
    for (TBaseRetireFundTypeClass fund : FItems) {
        if ((fund->Custom() && !aIncludeCustom) || aExcludeTypes.Contains(fund->FundType()))
            continue;
        aStrs.append({fund->FundName(), fund->ID()});
    }
}

TBaseRetireFundTypeClass TRetireFundTypeClasses::DefaultFundClass() const
{
    for (TBaseRetireFundTypeClass fund : FItems)
        if (fund->DefaultFundClass())
            return fund;
    return FItems.empty() ? nullptr : FItems.front();
}

TRetireFundTypeClasses& RetireFundTypeClasses()
{
    static TRetireFundTypeClasses registry = [] {
        TRetireFundTypeClasses r;
        r.RegisterClasses({T401kFund::Class(), T457Fund::Class(), TSEPIRAFund::Class(), T403bFund::Class(),
                           T403b7Fund::Class(), TTDAFund::Class(), TTSAFund::Class(), TTSPFundLimits::Class(),
                           TSimpleIRA::Class(), TIRAFund::Class(), T401aFund::Class(), TCustomFund::Class()});
        return r;
    }();
    return registry;
}
