#include "model/plans/definitions/DBPlanExtras.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/plans/definitions/DBPlan.h"

const TCOLARequirement* TCOLARequirements::Add(double aAgeAtRetirement, double aAgeInRetirement, double aRetireYOS,
                                               double aRetireYears)
{
    if (aAgeAtRetirement <= 0 && aAgeInRetirement <= 0 && aRetireYOS <= 0 && aRetireYears <= 0)
        return nullptr;
    TCOLARequirement r;
    r.AgeAtRetirement = aAgeAtRetirement;
    r.AgeInRetirement = aAgeInRetirement;
    r.RetireYOS = aRetireYOS;
    r.RetireYears = aRetireYears;
    FItems.push_back(r);
    return &FItems.back();
}

bool TCOLARequirements::QualifiesForCOLA(double aAgeAtRetirement, double aAgeInRetirement, double aRetireYOS,
                                         double aRetireYears) const
{
    if (FItems.empty())
        return true;
    for (const auto& r : FItems)
        if (aAgeAtRetirement >= r.AgeAtRetirement && aAgeInRetirement >= r.AgeInRetirement && aRetireYOS >= r.RetireYOS
            && aRetireYears >= r.RetireYears)
            return true;
    return false;
}

void TDBCOLA::Assign(const TDBCOLA& aCOLA)
{
    TDBPlan* plan = FPlan;
    *this = aCOLA;
    FPlan = plan;
}

void TDBCOLA::SetRate(double aValue)
{
    FRate = aValue;
    FEffectiveRate = 1 + aValue / 100;
}

void TDBCOLA::SetCILPercent(double aValue)
{
    FCILPercent = aValue;
    FEffectiveCILPercent = aValue / 100;
}

void TDBCOLA::SetMinPercent(double aValue)
{
    FMinPercent = aValue;
    FEffectiveMinPercent = aValue / 100;
}

void TDBCOLA::SetMaxPercent(double aValue)
{
    FMaxPercent = aValue;
    FEffectiveMaxPercent = aValue / 100;
}

void TDBCOLA::SetMaxTotalRetireCOLA(double aValue)
{
    FMaxTotalRetireCOLA = aValue;
    FEffectiveMaxTotalRetireCOLA = 1 + aValue / 100;
}

void TDBCOLA::SetMaxAnnualBenefitForCOLA(double aValue)
{
    FMaxAnnualBenefitForCOLA = aValue;
    FMaxMonthlyBenefitForCOLA = MoneyRound(aValue / 12);
}

void TDBCOLA::SetMaxAnnualIncrease(double aValue)
{
    FMaxAnnualIncrease = aValue;
    FMaxMonthlyIncrease = MoneyRound(aValue / 12);
}

QString TDBCOLA::Descrip() const
{
    if (FPlan && FPlan->CustomPensionCalcs->Active(cpcOverrideInflation))
        return QStringLiteral("COLA customized by scripting");
    auto x = [](double v) { return TrimmedPercent(v, 4); };
    QString text;
    switch (Method) {
    case 1:
        text = QStringLiteral("COLA matches inflation");
        if (FMaxPercent > 0) {
            text = QStringLiteral("%1, but will not to exceed %2 per year").arg(text, x(FMaxPercent));
            if (FMaxTotalRetireCOLA > 0)
                text += QStringLiteral(" and");
        } else if (FMaxTotalRetireCOLA > 0) {
            text += QStringLiteral(", but");
        }
        if (FMaxTotalRetireCOLA > 0)
            text = QStringLiteral("%1 will not increase more than %2 in retirement").arg(text, x(FMaxTotalRetireCOLA));
        return text + QLatin1Char('.');
    case 2:
    case 3:
        text = Method == 2 ? QStringLiteral("COLA is %1, compounded annually").arg(x(FRate))
                           : QStringLiteral("COLA is %1 non-compounding").arg(x(FRate));
        if (FMaxTotalRetireCOLA > 0)
            text = QStringLiteral("%1, but will not increase more than %2 in retirement").arg(text, x(FMaxTotalRetireCOLA));
        return text + QLatin1Char('.');
    case 4:
        return QStringLiteral("N/A");
    case 5:
        text = QStringLiteral("COLA is tied to inflation but does not compound");
        if (FMaxTotalRetireCOLA > 0)
            text = QStringLiteral("%1, and will not increase more than %2 in retirement").arg(text, x(FMaxTotalRetireCOLA));
        return text + QLatin1Char('.');
    default:
        return QString();
    }
}

void TDBTerms::Add(TDBPlanTerminology aTermType, const QString& aTerm, const QString& aAbbr)
{
    TDBTerm t;
    t.TermType = aTermType;
    t.NewTerm = aTerm;
    t.NewAbbr = aAbbr;
    FItems.push_back(t);
}

const TDBTerm* TDBTerms::GetByType(TDBPlanTerminology aTermType) const
{
    for (const auto& t : FItems)
        if (t.TermType == aTermType)
            return &t;
    return nullptr;
}

QString TDBTerms::Term(TDBPlanTerminology aTermType) const
{
    const TDBTerm* t = GetByType(aTermType);
    if (t && !t->NewTerm.isEmpty())
        return t->NewTerm;
    if (aTermType == dbptPrimaryOption)
        return FPlan ? FPlan->PrimaryOption->ShortName : QString();
    return DBPlanTerminologyText[aTermType];
}

QString TDBTerms::TermAbbr(TDBPlanTerminology aTermType) const
{
    const QString defAbbr = DBPlanTerminologyAbbreviation[aTermType];
    if (defAbbr.isEmpty())
        return Term(aTermType);
    if (const TDBTerm* t = GetByType(aTermType))
        return t->NewAbbr.isEmpty() ? t->NewTerm : t->NewAbbr;
    return defAbbr;
}

TDBPrintingCustomItem& TDBPrintingCustomItems::Add(int aItemType, int aIndent, const QString& aText)
{
    TDBPrintingCustomItem item;
    item.ItemType = aItemType;
    item.Indent = aIndent;
    item.Text = aText;
    FItems.push_back(item);
    return FItems.back();
}

const TDBPrintingCustomItem* TDBPrintingCustomItems::ByID(int aID) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->ID == aID)
            return &*it;
    return nullptr;
}

bool TDBPrintingCustomItems::ItemExists(int aItemType, const QString& aText) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->ItemType == aItemType && it->Text == aText)
            return true;
    return false;
}

void TDBPrintingCfg::Assign(const TDBPrintingCfg& aCfg)
{
    Items = aCfg.Items;
    Active = aCfg.Active;
    CustomItems.Assign(aCfg.CustomItems);
}

void TDBActScripted::Initialize()
{
    HasRetireActBalance = FPlan && FPlan->ScriptContains(QStringLiteral("HasRetireActBalance"));
    MonthsEarlyKinds = {};
    ScriptSetsMonthsEarly = FPlan && FPlan->ScriptContains(QStringLiteral(".MonthsEarly :="), &MonthsEarlyKinds);
}

void TDBActScripted::Assign(const TDBActScripted& aItem)
{
    HasRetireActBalance = aItem.HasRetireActBalance;
    ScriptSetsMonthsEarly = aItem.ScriptSetsMonthsEarly;
    MonthsEarlyKinds = aItem.MonthsEarlyKinds;
}
