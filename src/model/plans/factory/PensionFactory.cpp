#include "model/plans/factory/PensionFactory.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"

#include <QElapsedTimer>

namespace {

QString FactoryShortNameFromName(const QString& aName)
{
    QString name = aName.trimmed();
    const qsizetype paren = name.indexOf(QLatin1Char('('));
    if (paren >= 0)
        name = name.left(paren).trimmed();
    return name;
}

} // namespace

TPensionFactory::TPensionFactory() = default;
TPensionFactory::~TPensionFactory() = default;

void TPensionFactory::LoadPlanText(int aPlanID, TMemIniFile& aIF) const
{
    if (!FPensionLoader)
        throw ERetirePlanException(QStringLiteral("Unable to load pension, pension loader not defined"));
    FPensionLoader(aPlanID, aIF);
}

std::unique_ptr<TPensionPlan> TPensionFactory::CreatePension(int aPlanId)
{
    TMemIniFile ini;
    LoadPlanText(aPlanId, ini);
    return CreatePension(aPlanId, ini);
}

std::unique_ptr<TPensionPlan> TPensionFactory::CreatePension(int aPlanId, TMemIniFile& aIF)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<TPensionPlan> plan;
    switch (aIF.ReadInteger(QStringLiteral("Main"), QStringLiteral("PlanType"), 0)) {
    case 1: plan = std::make_unique<TDBPlan>(); break;
    case 2: plan = std::make_unique<TDCPlan>(); break;
    default: plan = std::make_unique<TPensionPlan>(); break;
    }
    plan->PlanID = aPlanId;
    LoadIdentification(*plan, aIF);
    if (auto* dc = dynamic_cast<TDCPlan*>(plan.get()))
        LoadDCPlan(*dc, aIF);
    else if (auto* db = dynamic_cast<TDBPlan*>(plan.get()))
        LoadDBPlan(*db, aIF);
    plan->InitializePlan();
    FPensionLoadTics += timer.elapsed();
    return plan;
}

void TPensionFactory::LoadIdentification(TPensionPlan& aPlan, const TMemIniFile& aIF) const
{
    const QString main = QStringLiteral("Main");
    aPlan.PlanName = aIF.ReadString(main, QStringLiteral("PlanName"), QString());
    const QString shortName = aIF.ReadString(main, QStringLiteral("PlanShortName"), QString());
    aPlan.SetPlanShortName(shortName.isEmpty() ? FactoryShortNameFromName(aPlan.PlanName) : shortName);
    aPlan.PlanCountry = EnumOrLow<TPensionPlanCountry>(aIF.ReadInteger(main, QStringLiteral("PlanCountry"), 0) & 0xFF);
    aPlan.PlanCategory = EnumOrLow<TPensionPlanCategory>(aIF.ReadInteger(main, QStringLiteral("PlanCategory"), 0) & 0xFF);
    aPlan.StateID = aIF.ReadInteger(main, QStringLiteral("StateID"), 0);
    aPlan.PrimaryGroupID = aIF.ReadInteger(QStringLiteral("PlanGroup"), QStringLiteral("PrimaryID"), 0);
    aPlan.SecondaryGroupID = aIF.ReadInteger(QStringLiteral("PlanGroup"), QStringLiteral("SecondaryID"), 0);
    aPlan.TertiaryGroupID = aIF.ReadInteger(QStringLiteral("PlanGroup"), QStringLiteral("TertiaryID"), 0);
    aPlan.GroupName = aIF.ReadString(QStringLiteral("PlanGroup"), QStringLiteral("Name"), QString());
    const QString config = QStringLiteral("Config");
    aPlan.DOEStarting = aIF.ReadBool(config, QStringLiteral("HasDOEStart"), false)
                            ? aIF.ReadInteger(config, QStringLiteral("DOEStart"), -1)
                            : -1;
    aPlan.DOEEnding = aIF.ReadBool(config, QStringLiteral("HasDOEEnd"), false)
                          ? aIF.ReadInteger(config, QStringLiteral("DOEEnd"), -1)
                          : -1;
    const int yosMethod = aIF.ReadInteger(config, QStringLiteral("YOSMethod"), 0);
    aPlan.YOSMethod = (yosMethod == 0 || yosMethod == 1) ? yosMethod : 0;
}

void TPensionFactory::LoadDCPlan(TDCPlan& aPlan, const TMemIniFile& aIF)
{
    aPlan.SetFundClass(RetireFundTypeClasses().GetByID(1));
    // A plan without a Roth account says so; the fund type decides otherwise.
    aPlan.SetHasRothAct(aIF.ReadBool(QStringLiteral("DC"), QStringLiteral("HasRothAccount"), true));
    aPlan.ESOP.Active = false;
    TEEContrib& ee = *aPlan.EEContrib;
    TDCERContrib& er = *aPlan.ERContrib;
    const QString eeSec = QStringLiteral("EEContrib");
    const QString erSec = QStringLiteral("ERContrib");

    aPlan.AllowCustomNaming = aIF.ReadBool(QStringLiteral("Plan"), QStringLiteral("AllowCustomNaming"), false);
    if (aIF.ReadBool(eeSec, QStringLiteral("ContribPreTax"), true)) {
        ee.PreTaxMethod = EnumOrLow<TDBPreTaxContribMethod>(aIF.ReadInteger(eeSec, QStringLiteral("Contribution Method"), 1));
        ee.PreTaxPercent = ee.PreTaxMethod == ptmPercent ? aIF.ReadFloat(eeSec, QStringLiteral("Percent"), 0) : 0;
        ee.AfterTaxPercent = 0;
        ee.TieredContribs().Clear();
        if (ee.PreTaxMethod == ptmTierredIncome) {
            const int count = aIF.ReadSectionCount(QStringLiteral("EEContribTier"), QStringLiteral("Count"));
            std::vector<std::pair<double, double>> tiers;
            for (int i = 0; i < count; ++i) {
                const QString s = QStringLiteral("EEContribTier%1").arg(i);
                tiers.emplace_back(aIF.ReadFloat(s, QStringLiteral("High"), 0), aIF.ReadFloat(s, QStringLiteral("Percent"), 0));
            }
            ee.TieredContribs().AddAll(tiers);
        }
    } else {
        ee.PreTaxMethod = ptmPercent;
        ee.PreTaxPercent = 0;
        ee.AfterTaxPercent = aIF.ReadFloat(eeSec, QStringLiteral("Percent"), 0);
    }
    ee.Mandatory = aIF.ReadBool(eeSec, QStringLiteral("Mandatory"), true);
    ee.AllowElective = aIF.ReadBool(eeSec, QStringLiteral("AllowElective"), true);

    er.AllowCustomValues = aIF.ReadBool(erSec, QStringLiteral("CustomValues"), true);
    er.EditableMethods = 0;
    er.ClearTiers();
    er.SetDollarContribFreq(edcfNone);
    if (er.AllowCustomValues) {
        er.Percent = er.MatchPercent = er.MatchMaxPercent = er.MatchMaxDollar = 0;
        er.TierMethod = etmNone;
    } else {
        er.Percent = aIF.ReadFloat(erSec, QStringLiteral("Percent"), 0);
        er.MatchPercent = aIF.ReadFloat(erSec, QStringLiteral("MatchPercent"), 0);
        er.MatchMaxPercent = aIF.ReadFloat(erSec, QStringLiteral("MaxPercent"), 0);
        er.MatchMaxDollar = 0;
        er.SSWB.Active = aIF.ReadBool(erSec, QStringLiteral("SSWB_Active"), false);
        er.SSWB.PercentBelow = aIF.ReadFloat(erSec, QStringLiteral("SSWB_PercentBelow"), 0);
        er.SSWB.PercentAbove = aIF.ReadFloat(erSec, QStringLiteral("SSWB_PercentAbove"), 0);
        er.ConditionalEEMin = aIF.ReadFloat(erSec, QStringLiteral("ERCondEEMinimum"), 0);
        er.ConditionalERContrib = aIF.ReadFloat(erSec, QStringLiteral("ERCondERContrib"), 0);
        er.TierMethod = EnumOrLow<TEmployerTierMethod>(aIF.ReadInteger(erSec, QStringLiteral("TierMethod"), 0));
        const int count = er.TierMethod == etmNone ? 0 : aIF.ReadSectionCount(erSec, QStringLiteral("Count"));
        for (int i = 0; i < count; ++i) {
            const QString s = QStringLiteral("ERContrib%1").arg(i);
            const double high = aIF.ReadFloat(s, QStringLiteral("High"), 0);
            const double pct = aIF.ReadFloat(s, QStringLiteral("Percent"), 0);
            switch (er.TierMethod) {
            case etmSalary: er.AddSalaryTier(Currency(high), pct); break;
            case etmAge: er.AddAgeTier(high, pct); break;
            case etmYOS: er.AddYOSTier(high, pct); break;
            case etmPercentMatching: er.AddPercentMatchingTier(high, pct); break;
            case etmYOSPercentMatching: er.AddYOSPercentMachingTier(high, pct, aIF.ReadFloat(s, QStringLiteral("Percent2"), 0)); break;
            case etmNone: break;
            }
        }
        er.SortTiers();
    }
    const int fundId = aIF.ReadInteger(QStringLiteral("PlanLimits"), QStringLiteral("PlanType"), 1);
    TBaseRetireFundTypeClass fund = RetireFundTypeClasses().GetByID(fundId);
    if (!fund)
        fund = RetireFundTypeClasses().DefaultFundClass();
    aPlan.ContribLimits->SetFundClass(fund);
    LoadCustomCalcs(aPlan, aIF);
}

void TPensionFactory::LoadCustomCalcs(TPensionPlan& aPlan, const TMemIniFile& aIF)
{
    aPlan.ResetCustomPension();
    aPlan.CustomPensionCalcs->Clear();
    const int redirect = aIF.ReadInteger(QStringLiteral("CustomCalcs"), QStringLiteral("RedirectID"), 0);
    TMemIniFile redirected;
    if (redirect != 0)
        LoadPlanText(redirect, redirected);
    const TMemIniFile& text = redirect != 0 ? redirected : aIF;
    aPlan.RedirectedID = redirect;

    TCustomCalctIncludces includes(QStringLiteral("CustomCalcIncludes"));
    includes.LoadFromINIFile(text);
    LoadLookupTables(text, QStringLiteral("PensionLookupTables"), aPlan.CustomPensionCalcs->LookupTables());

    const int count = text.ReadSectionCount(QStringLiteral("CustomCalcs"), QStringLiteral("Count"));
    for (int i = 0; i < count; ++i) {
        const QString s = QStringLiteral("CustomCalcs%1").arg(i);
        if (!text.ReadBool(s, QStringLiteral("Override"), true))
            continue;
        const int kind = text.ReadInteger(s, QStringLiteral("CalcType"), 0);
        if (kind < 0 || kind > TEnumTraits<TCustomPensionCalcTypes>::High)
            throw ERetirePlanException(
                QStringLiteral("%1 [%2]: the script \"%3\" is for an unknown calculation (kind %4).")
                    .arg(aPlan.PlanName)
                    .arg(aPlan.PlanID)
                    .arg(s)
                    .arg(kind));
        QString script = TextRoutines::URLDecodeText(text.ReadString(s, QStringLiteral("TMSScript"), QString()));
        TScriptLineAdjs adjs;
        includes.ParseScript(script, &adjs);
        TCustomPensionCalc* calc = aPlan.CustomPensionCalcs->AddCalc(kind, true, script);
        calc->ScriptLineAdjs.Assign(adjs);
    }
    if (text.ReadBool(QStringLiteral("CustomPensionForm"), QStringLiteral("Active"), false)) {
        aPlan.Custom->LoadFromINIFile(text);
        aPlan.Custom->GroupCaption = text.ReadString(QStringLiteral("CustomPensionForm"), QStringLiteral("Prompt"), QString()).trimmed();
        if (aPlan.Custom->ShowGroupCaption && aPlan.Custom->GroupCaption.isEmpty() && !aPlan.Custom->PromptDefs.AllPromptsHaveGroups())
            aPlan.Custom->GroupCaption = QStringLiteral("Custom Plan Data");
    }
}

void TPensionFactory::LoadLookupTables(const TMemIniFile& aIF, const QString& aSection, TCustomCalcLookupTables& aTables)
{
    aTables.LoadFromINIFile(aIF, aSection, true);
}
