#include "gap/savings/SavingsSolutionTexts.h"

#include <QLocale>

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/DateTime.h"
#include "gap/windows/GapAnalysisPrinting.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "ui/framework/VariableParams.h"

#include <cmath>

namespace {

bool OnlyLetters(const QString& aName)
{
    if (aName.isEmpty())
        return false;
    for (QChar c : aName)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}

double WholeCurrency(Currency aValue)
{
    return std::round(aValue.ToDouble());
}

// A person known only by the default word reads "the client" or "the spouse" in a sentence.
QString InSentence(const QString& aName)
{
    if (aName == QLatin1String("Client") || aName == QLatin1String("Spouse"))
        return QStringLiteral("the ") + aName.toLower();
    return aName;
}

} // namespace

QString TSavingsSolutionTexts::Description(TRetireSavingsSolution aKind, TClientSpouse aCS, bool aBelow) const
{
    return ReplaceTextVariables(QString(RetireSolutionExplanation[aKind]), aCS, aBelow);
}

QString TSavingsSolutionTexts::ReplaceTextVariables(const QString& aText, TClientSpouse aCS, bool aBelow) const
{
    QString s = aText;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = s.indexOf(QLatin1Char('%'), from);
        if (open < 0)
            return s;
        const qsizetype close = s.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0)
            return {};
        const QString inner = s.mid(open + 1, close - open - 1);
        TVariableParameters params;
        const QString name = params.Parse(inner);
        if (!OnlyLetters(name))
            return QStringLiteral("Invalid Variable: ") + inner;
        const QString value = params.AddParams(TagValue(name, aCS, aBelow));
        s.replace(open, close + 1 - open, value);
        from = open + value.size();
    }
}

QString TSavingsSolutionTexts::TagValue(const QString& aName, TClientSpouse aCS, bool aBelow) const
{
    const auto is = [&aName](const char* aKey) { return aName.compare(QLatin1String(aKey), Qt::CaseInsensitive) == 0; };
    TRetireSavingValues& values = FCalcs.RetireValues();
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    if (is("Position"))
        return aBelow ? QStringLiteral("below") : QStringLiteral("above");
    if (is("Title"))
        return TGapAnalysisPrinting::ReportCaption();
    if (is("PreROR"))
        return TrimmedPercent(values.PreRetireROR(), 4);
    if (is("RetireNeed")) {
        if (FCalcs.Settings().TaxMethod() != rtmNone)
            return Format(QStringLiteral("%.0m pre-tax savings or %.0m after tax savings"),
                          {WholeCurrency(values.GetLumpSumSavingsNeeded(rtsmPreTaxMoney, true, 0)),
                           WholeCurrency(values.GetLumpSumSavingsNeeded(rtsmAfterTaxMoney, true, 0))});
        return Format(QStringLiteral("%.0m"), {WholeCurrency(values.GetLumpSumSavingsNeeded(rtsmNoTaxes, true, 0))});
    }
    if (is("Person"))
        return InSentence(p.FirstName());
    if (Pronoun && (is("GenderHisHer") || is("GenderHeShe") || is("GenderHimHer")))
        return InSentence(Pronoun(aName, aCS));
    // Without the client's record the neutral pair reads right for either.
    if (is("GenderHisHer"))
        return QStringLiteral("his/her");
    if (is("GenderHeShe"))
        return QStringLiteral("he/she");
    if (is("GenderHimHer"))
        return QStringLiteral("him/her");
    if (is("RetireAge"))
        return GetYearsDescription(p.RetireAgeDbl(), false, false, true);
    if (is("PlanName"))
        return p.PlanAccount() ? p.PlanAccount()->Name() : QStringLiteral("The");
    if (is("DCPreROR") || is("DCRetireROR") || is("DCRetireBalance")) {
        TDCAccount* dc = p.DCAct();
        if (!dc)
            return QStringLiteral("N/A");
        if (is("DCPreROR"))
            return TrimmedPercent(dc->AccumROR(), 4);
        if (is("DCRetireROR"))
            return TrimmedPercent(dc->Payout().PayoutROR(), 4);
        return Format(QStringLiteral("%.0m"), {WholeCurrency(dc->GetRetireBalance())});
    }
    if (is("LifeExpectAge"))
        return GetYearsDescription(p.RetireLifeExpectAgeCalc(), false, false, true);
    if (is("LifeExpectDate"))
        return QLocale(QLocale::English).toString(DateTime::ToQDate(p.RetireLifeExpectDate()), QStringLiteral("MMMM, yyyy"));
    return QStringLiteral("Unknown Tag<%1>").arg(aName);
}
