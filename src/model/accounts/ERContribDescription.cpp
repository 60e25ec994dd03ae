#include "model/accounts/ERContribDescription.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/accounts/DCProfitSharing.h"
#include "model/tax/employer/ERCustomPlan.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

struct TERContribTexts
{
    const char* TraceName;
    const char* TraceResult;
    const char* EmploymentYears;
    const char* One;
    const char* Plural;
    const char* ContributesOfPay;
    const char* ContributesDollar;
    const char* PerPaycheck;
    const char* PerMonth;
    const char* LastOfQuarter;
    const char* LastOfYear;
    const char* Unknown;
    const char* Conditional;
    const char* ProfitSharing;
    const char* ProfitSharingSSWB;
    const char* UpToPerYear;
    const char* SSWB;
    const char* TheEmployer;
    const char* MatchIncludes;
    const char* MatchIncludesTail;
    const char* ForRoth;
    const char* Aggregate;
    const char* AnnualLimit;
    const char* DepositYear;
    const char* DepositQuarter;
    const char* AYear;
    const char* Years;
    const char* Wait;
    const char* None;
    const char* JoinLast;
    const char* JoinOther;
    const char* MatchPrefix;
    const char* Match;
    const char* MatchLimited;
    const char* TierMatches;
    const char* TierContributes;
    // first, middle, open, closed by method: salary, age, YOS; YOS first with a bound of 1
    const char* Tier[3][4];
    const char* YOSFirstOne;
    const char* PMFirst;
    const char* PMMiddle;
    const char* PMClosed;
    const char* YMMatches;
    const char* YMEmployerMatches;
    const char* YMLast;
    const char* YMMiddle;
    const char* YMFor;
    const char* YMForCap;
    const char* YMFirstYear;
    const char* YMFirstYears;
    const char* YMBandFirst;
    const char* YMNone;
    const char* YMUpTo;
    const char* YMAnd;
    const char* YMComma;
    const char* YMNext;
};

namespace {

const TERContribTexts English = {
    "GetERContribDescription", "result",
    "after %s year%s of employment", "one", "s",
    "contributes %s of pay", "contributes %.0m %s", "per paycheck", "per month",
    "the last paycheck of each quarter", "the last paycheck of the year", "unknown",
    "contributes %s of income if the employee contributes %s of income",
    "contributes %s%% profit sharing",
    "%s for income below the annual Social Security Wage Base (SSWB) and %0.2f%% for income above the SSWB",
    "%s (up to %.0m per year)",
    "contributes %0.2f%% for income below the annual Social Security Wage Base (SSWB) and %0.2f%% for income above the SSWB",
    "The employer ", " The employer's matching contribution includes ",
    "employee's contribution to the pre-tax and Roth Account.", "  For the Roth account, the employer ",
    "%s  The aggregate limit for the employer contribution is %s of pay.",
    "%s The employer contribution has an annual limit of %.0m.",
    "%s The employer's deposit occurs with the last contribution of the year.",
    "%s The employer's deposit occurs with the last contribution of the quarter.",
    "a year", " years", "%s The employee must have %s of service before they are eligible for participation.",
    "None", "; and ", "; ",
    "first %s of the ", "matches %s of the %semployee's contribution", "%s, limited to %.0m per paycheck",
    "matches ", "contributes ",
    {{"%s%s%% of the first %s of annual income", ", %s%s%% of income between %s and %s",
         " and %s%s%% of income above %s", " and %s%s%% of income between %s and %s"},
        {"%s%s%% of income for employees %s and younger", ", %s%s%% of the income between %s and %s",
            " and %s%s%% of the income for employees who are %s years old and older",
            " and %s%s%% of the income for employees between the ages of %s and %s"},
        {"%s%s%% of income for employees with less than %s years of service (YOS)",
            ", %s%s%% of income between %s and %s", " and %s%s%% of income after %s YOS",
            " and %s%s%% of income between %s and %s YOS"}},
    "%s%s%% of income for employees with less than a year of service (YOS)",
    "%s%s%% of the employee's contribution up to %s%% of pay",
    ", %s%s%% of the employee's contribution between %s%% and %s%%",
    " and %s%s%% of their contribution between %s%% and %s%% of pay",
    "matches ", " the employer matches ", "%s; and for employees with %s or more YOS",
    "%s; for employees who have between %s and %s YOS", "for", "For", "%s the first year of service (YOS)",
    "%s the first %s years of service (YOS)", "%s%s of the employee's contribution up to %s of pay",
    "none of the employee contributions", "%s up to %s of pay", " and ", ", ", "%s%s of the next %s",
};

const TERContribTexts Spanish = {
    "GetERContribDescription - Spanish", "resultado",
    "después de %s año%s de empleo", "un", "s",
    "contribuye %s del pago", "contribuye %.0m %s", "por sueldo", "por mes",
    "el último sueldo de cada trimestre", "el último sueldo del año", "desconocido",
    "contribuye %s del ingreso si el empleado contribuye %s del ingreso",
    "contribuye %s%% por comparto de ganancias",
    "%s de los ingresos por debajo del salario base annual de la Seguridad Social y %0.2f%% de los ingresos por "
    "encima del salario base de Seguridad Social",
    "%s (hasta %.0m por año)",
    "contribuye %0.2f%% de los ingresos por debajo del salario base annual de la Seguridad Social y %0.2f%% de los "
    "ingresos por encima del salario base de Seguridad Social",
    "El empleador ", " La contribución que iguala el empleador incluye ",
    "la contribución del empleado a sus planes antes de impuesto y Roth.", " Para la cuenta del Plan Roth, el empleador ",
    "%s  El límite agregado para la contribución del empleado es %s del pago.",
    "%s La contribución del empleador tiene un límite anual de %.0m.",
    "%s El depósito del empleador se produce con la última contribución del año.",
    "%s El depósito del empleador se produce con la última contribución del trimestre.",
    "un año", " años", "%s El empleado debe tener %s de servicio antes de ser elegibles para la participación.",
    "Ninguno", "; y ", "; ",
    "al primer %s ", "iguala con un %s %sde contribución del empleador", "%s, con un límite de %.0m por sueldo",
    "iguala ", "contribuye ",
    {{"%s%s%% de los primeros %s del ingreso anual", ", %s%s%% del ingreso entre %s y %s",
         " y %s%s%% del ingreso encima de %s", " y %s%s%% del ingreso entre %s y %s"},
        {"%s%s%% del ingreso para empleados de %s de edad o menores", ", %s%s%% del ingreso entre %s y %s",
            " y %s%s%% del ingreso para empleados que tengan %s años o más",
            " y %s%s%% del ingreso para empleados entre la edad de %s y %s"},
        {"%s%s%% del ingreso para empleados con menos de %s años de servicio (ADS)",
            ", %s%s%% del ingreso para %s a %s ADS", " y %s%s%% del ingreso para ADS mayores a %s",
            " y %s%s%% del ingreso para ADS entre %s y %s"}},
    "%s%s%% del ingreso para empleados con menos de un año de servicio (ADS)",
    "%s%s%% de las contribuciones del empleado hasta %s%% del pago",
    ", %s%s%% de las contribuciones del empleado entre %s%% and %s%%",
    " y %s%s%% de las contribuciones del empleado entre %s%% y %s%% del pago",
    "iguala ", " el empleador iguala ", "%s; y para empleados con %s o más ADS",
    "%s; para empleados que tienen entre %s y %s ADS", "por", "Por", "%s el primer año de servicio (ADS)",
    "%s los primeros %s años de servicio (ADS)", "%s%s de las contribuciones del empleado hasta %s del pago",
    "ninguna de las contribuciones del empleado", "%s hasta %s del pago", " y ", ", ", "%s%s de los siguientes %s",
};

QString Tx(const char* aText) { return QString::fromUtf8(aText); }

QString Fmt(const char* aFormat, const QVariantList& aArgs) { return Format(Tx(aFormat), aArgs); }

QString PercentText(double aValue) { return TrimmedPercent(aValue, 4); }
QString TrimmedText(double aValue) { return TrimmedValue(aValue, 4); }
QString Stripped4(double aValue) { return TrimTrailingZeros(Format(QStringLiteral("%.4f"), {aValue})); }

bool SameHigh(double a, double b) { return std::fabs(a - b) <= 0.0001; }

} // namespace

// Tiers

TContribTier& TContribTiers::Add(double aHigh, double aPercent, double aMaxPercent)
{
    FItems.push_back(std::make_unique<TContribTier>(aHigh, aPercent, aMaxPercent));
    return *FItems.back();
}

void TContribTiers::Assign(const TContribTiers& aTiers)
{
    if (&aTiers == this)
        return;
    FItems.clear();
    for (const auto& t : aTiers.FItems)
        Add(t->High(), t->Percent(), t->MaxPercent());
}

void TContribTiers::AddTiersByHigh(double aHigh, TContribTiers& aTiers) const
{
    for (const auto& t : FItems)
        if (SameHigh(t->High(), aHigh))
            aTiers.Add(t->High(), t->Percent(), t->MaxPercent());
}

int TContribTiers::GetHighCount() const
{
    if (FItems.empty())
        return 0;
    int count = 1;
    for (std::size_t i = 1; i < FItems.size(); ++i)
        if (!SameHigh(FItems[i]->High(), FItems[i - 1]->High()))
            ++count;
    return count;
}

double TContribTiers::PenultimateYOSRequired() const
{
    if (FItems.empty())
        return 0;
    double top = FItems.front()->High();
    for (const auto& t : FItems)
        top = std::max(top, t->High());
    double result = 0;
    for (const auto& t : FItems)
        if (t->High() > 0 && t->High() < top)
            result = std::max(result, t->High());
    return result;
}

// Builders

QString TERContribBase::GetEmploymentYearsText(double aYears) const
{
    if (aYears == 1)
        return Fmt(T.EmploymentYears, {Tx(T.One), QString()});
    return Fmt(T.EmploymentYears, {TrimmedText(aYears), Tx(T.Plural)});
}

QString TERContribBase::GetMatchText(double aMatchPercent, double aMaxMatchPercent, double aMaxMatchDollar) const
{
    const QString prefix = aMaxMatchPercent > 0 ? Fmt(T.MatchPrefix, {PercentText(aMaxMatchPercent)}) : QString();
    QString text = Fmt(T.Match, {PercentText(aMatchPercent), prefix});
    if (aMaxMatchDollar > 0)
        text = Fmt(T.MatchLimited, {text, aMaxMatchDollar});
    return text;
}

QString TERContribBase::JoinParts(const QStringList& aParts) const
{
    if (aParts.isEmpty())
        return {};
    const int n = static_cast<int>(aParts.size());
    QString text = n >= 3 ? QStringLiteral("(1) ") + aParts.first() : aParts.first();
    for (int i = 1; i < n; ++i) {
        text += Tx(i == n - 1 ? T.JoinLast : T.JoinOther);
        if (n >= 3)
            text = Format(QStringLiteral("%s(%d) "), {text, i + 1});
        text += aParts.at(i);
    }
    return text + QLatin1Char('.');
}

QString TERContribBase::NoERContrib() const { return Tx(T.None); }

QString TERContribBase::GetTierText(bool aOtherPartsPrecede, bool& aOwnsSubject, const TContribTiers* aTiers,
    TEmployerTierMethod aTierMethod) const
{
    if (aTierMethod == etmNone || !aTiers || aTiers->Empty())
        return {};
    if (aTierMethod == etmYOSPercentMatching)
        return YOSMatchingTierText(aOtherPartsPrecede, aOwnsSubject, *aTiers);

    auto bound = [aTierMethod](double aHigh) -> QString {
        switch (aTierMethod) {
        case etmSalary: return WholeMoney(aHigh);
        case etmAge: return TrimTrailingZeros(Format(QStringLiteral("%.2f"), {aHigh}));
        case etmYOS: return Stripped4(aHigh);
        default: return Stripped4(aHigh * 100);
        }
    };
    auto openEnded = [aTierMethod](double aHigh) {
        switch (aTierMethod) {
        case etmSalary:
        case etmAge: return aHigh < 0;
        case etmYOS: return aHigh > 75 || aHigh < 0;
        default: return false;
        }
    };
    const int row = aTierMethod == etmSalary ? 0 : aTierMethod == etmAge ? 1 : 2;
    const bool matching = aTierMethod == etmPercentMatching;
    auto pick = [&](int aCase) -> const char* {
        if (!matching)
            return T.Tier[row][aCase];
        return aCase == 0 ? T.PMFirst : aCase == 1 ? T.PMMiddle : T.PMClosed;
    };

    QString text = Tx(matching ? T.TierMatches : T.TierContributes);
    const int n = aTiers->Count();
    for (int i = 0; i < n; ++i) {
        const TContribTier& tier = aTiers->Items(i);
        const QString label = n >= 3 ? QStringLiteral("(%1) ").arg(QChar(QLatin1Char('a').unicode() + i)) : QString();
        const QString rate = Stripped4(tier.Percent() * 100);
        if (i == 0) {
            const char* first = aTierMethod == etmYOS && tier.High() == 1 ? T.YOSFirstOne : pick(0);
            text += aTierMethod == etmYOS && tier.High() == 1 ? Fmt(first, {label, rate})
                                                               : Fmt(first, {label, rate, bound(tier.High())});
            continue;
        }
        const QString previous = bound(aTiers->Items(i - 1).High());
        if (i < n - 1)
            text += Fmt(pick(1), {label, rate, previous, bound(tier.High())});
        else if (openEnded(tier.High()))
            text += Fmt(pick(2), {label, rate, previous});
        else
            text += Fmt(pick(3), {label, rate, previous, bound(tier.High())});
    }
    return text;
}

QString TERContribBase::YOSMatchingTierText(bool aOtherPartsPrecede, bool& aOwnsSubject,
    const TContribTiers& aTiers) const
{
    const int groups = aTiers.GetHighCount();
    double current = -1;
    double previousHigh = 0;
    int g = 0;
    QString text;
    for (int i = 0; i < aTiers.Count(); ++i) {
        const TContribTier& start = aTiers.Items(i);
        if (SameHigh(start.High(), current))
            continue;
        current = start.High();
        TContribTiers bands;
        aTiers.AddTiersByHigh(current, bands);
        ++g;

        QString verb = Tx(T.YMEmployerMatches);
        if (g == groups && i == 0) {
            verb = Tx(T.YMMatches);
        } else if (g == groups) {
            text = Fmt(T.YMLast, {text, TrimmedText(previousHigh)});
        } else if (g > 1) {
            text = Fmt(T.YMMiddle, {text, TrimmedText(previousHigh), TrimmedText(current)});
        } else {
            QString lead = Tx(T.YMFor);
            if (!aOtherPartsPrecede) {
                lead = Tx(T.YMForCap);
                aOwnsSubject = true;
            }
            text += current == 1 ? Fmt(T.YMFirstYear, {lead}) : Fmt(T.YMFirstYears, {lead, TrimmedText(current)});
        }
        text += verb;

        for (int b = 0; b < bands.Count(); ++b) {
            const TContribTier& band = bands.Items(b);
            if (b == 0) {
                if (band.Percent() > 0) {
                    text = Fmt(T.YMBandFirst, {text, PercentText(band.Percent() * 100), PercentText(band.MaxPercent() * 100)});
                } else {
                    text += QLatin1Char(' ') + Tx(T.YMNone);
                    const bool lastTier = i == aTiers.Count() - 1;
                    const bool nextSame = !lastTier && SameHigh(aTiers.Items(i + 1).High(), current);
                    if (band.MaxPercent() > 0 && (lastTier || nextSame))
                        text = Fmt(T.YMUpTo, {text, PercentText(band.MaxPercent() * 100)});
                }
                continue;
            }
            text += Tx(b == bands.Count() - 1 ? T.YMAnd : T.YMComma);
            text = Fmt(T.YMNext, {text, PercentText(band.Percent() * 100),
                                     PercentText((band.MaxPercent() - bands.Items(b - 1).MaxPercent()) * 100)});
        }
        previousHigh = current;
    }
    return text;
}

QString TERContribBase::GetERContribDescription(const TERContribDescriptionSettings& s) const
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(Tx(T.TraceName));
    QStringList parts;
    if (s.Percent > 0)
        parts.append(Fmt(T.ContributesOfPay, {PercentText(s.Percent)}));
    if (s.DollarContrib > 0 && s.DollarContribFreq != edcfNone) {
        const char* freq = T.Unknown;
        switch (s.DollarContribFreq) {
        case edcfAllChecks: freq = T.PerPaycheck; break;
        case edcfLastOfMonth: freq = T.PerMonth; break;
        case edcfLastOfQuarter: freq = T.LastOfQuarter; break;
        case edcfLastOfYear: freq = T.LastOfYear; break;
        default: break;
        }
        parts.append(Fmt(T.ContributesDollar, {s.DollarContrib, Tx(freq)}));
    }
    if (s.MatchPercent > 0)
        parts.append(GetMatchText(s.MatchPercent, s.MaxMatchPercent, s.MaxMatchDollar));
    if (s.ConditionalEEMin > 0 && s.ConditionalERContrib > 0)
        parts.append(Fmt(T.Conditional, {PercentText(s.ConditionalERContrib), PercentText(s.ConditionalEEMin)}));
    if (s.ProfitSharing > 0) {
        QString p = Fmt(T.ProfitSharing, {Stripped4(s.ProfitSharing)});
        if (s.ProfitSharingSSOption != depsssimNone) {
            double above = s.ProfitSharingSSOption == depsssimDouble
                ? std::min(s.ProfitSharing + 5.7, 2 * s.ProfitSharing)
                : s.ProfitSharing + s.ProfitSharingSSCustom;
            if (s.ProfitSharingSSOption == depsssimCustom && &T == &English)
                above = std::rint(above * 10000.0) / 10000.0;
            p = Fmt(T.ProfitSharingSSWB, {p, above});
        }
        if (s.ProfitSharingMaxDollar > 0)
            p = Fmt(T.UpToPerYear, {p, s.ProfitSharingMaxDollar});
        parts.append(p);
    }
    if (s.SSWBActive)
        parts.append(Fmt(T.SSWB, {s.SSWBPercentBelow, s.SSWBPercentAbove}));
    if (s.ProfitSharingClasses) {
        const QString classes = ClassesPhrase(s.ProfitSharingClasses);
        if (!classes.isEmpty())
            parts.append(classes);
    }
    bool ownsSubject = false;
    const QString tierText = GetTierText(!parts.isEmpty(), ownsSubject, s.Tiers, s.TierMethod);
    if (!tierText.isEmpty())
        parts.append(tierText);

    QString result;
    if (!parts.isEmpty())
        result = ownsSubject ? JoinParts(parts) : Tx(T.TheEmployer) + JoinParts(parts);

    if (s.HasRoth) {
        parts.clear();
        if (s.RothMatchPercent > 0)
            parts.append(GetMatchText(s.RothMatchPercent, s.RothMaxPercent, s.RothMaxDollar));
        if (s.RothTieredMatching && s.RothTiers && !s.RothTiers->Empty()) {
            bool flag = false;
            const QString roth = GetTierText(!parts.isEmpty(), flag, s.RothTiers, etmPercentMatching);
            if (!roth.isEmpty())
                parts.append(roth);
        }
        if (s.RothMatchesWithPreTax)
            result = (result + Tx(T.MatchIncludes) + Tx(T.MatchIncludesTail)).trimmed();
        else if (!parts.isEmpty())
            result = (result + Tx(T.ForRoth) + JoinParts(parts)).trimmed();
        if ((s.RothMatchesWithPreTax || !parts.isEmpty()) && s.AggregateLimit > 0)
            result = Fmt(T.Aggregate, {result, PercentText(s.AggregateLimit)});
    }
    if (s.CustomERAnnualLimit > 0)
        result = Fmt(T.AnnualLimit, {result, s.CustomERAnnualLimit});
    if (s.ERDepositTiming == dedtLastContribOfYear)
        result = Fmt(T.DepositYear, {result});
    else if (s.ERDepositTiming == dedtLastContribOfQuarter)
        result = Fmt(T.DepositQuarter, {result});
    if (s.PlanWaitYears > 0) {
        const QString service = s.PlanWaitYears == 1 ? Tx(T.AYear) : TrimmedText(s.PlanWaitYears) + Tx(T.Years);
        result = Fmt(T.Wait, {result, service});
    }
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(Tx(T.TraceResult), result);
    return result;
}

TERContribEnglish::TERContribEnglish() : TERContribBase(English) {}

QString TERContribEnglish::GetProfitSharingClassesText(const TDCProfitSharingEmployerClasses* aClasses) const
{
    if (!aClasses || aClasses->Count() == 0)
        return {};
    if (aClasses->Count() == 1)
        return Format(QStringLiteral("contributes %.2f%% to the employee class %s"),
            {aClasses->Items(0).Percent(), aClasses->Items(0).EmployeeClass()});
    QString text = QStringLiteral("contributes profit sharing to following classes of employees: ");
    for (int i = 0; i < aClasses->Count(); ++i) {
        if (i > 0)
            text += i == aClasses->Count() - 1 ? QStringLiteral(" and") : QStringLiteral(",");
        text += Format(QStringLiteral(" %.2f%% to %s"), {aClasses->Items(i).Percent(), aClasses->Items(i).EmployeeClass()});
    }
    return text;
}

TERContribSpanish::TERContribSpanish() : TERContribBase(Spanish) {}

// Book

const TERContribBase& TERContribBook::Builder() const
{
    if (LanguageID == SpanishLanguageID)
        return FSpanishER;
    return FEnglishER;
}

QString TERContribBook::GetERContribDescription(const TERContribDescriptionSettings& aSettings) const
{
    return Builder().GetERContribDescription(aSettings);
}

QString TERContribBook::NoERContrib() const { return Builder().NoERContrib(); }

TERContribBook& ERContribBook()
{
    static TERContribBook book;
    return book;
}

QString ERContribDescription(bool aAllowBlankDescrip, double aMaxMatchDollar, double aMaxMatchPercent,
    double aMatchingPercent, double aPercent, double aDollarPerPaycheck)
{
    TERContribDescriptionSettings s;
    s.Percent = aPercent;
    s.DollarContrib = aDollarPerPaycheck;
    s.DollarContribFreq = edcfAllChecks;
    s.MatchPercent = aMatchingPercent;
    s.MaxMatchPercent = aMaxMatchPercent;
    s.MaxMatchDollar = aMaxMatchDollar;
    const QString text = ERContribBook().GetERContribDescription(s);
    return text.isEmpty() && !aAllowBlankDescrip ? ERContribBook().NoERContrib() : text;
}

void RegisterAccountsServices() { SetStandardERDescription(&ERContribDescription); }
