#include "engine/script/libraries/ap_PensionPlanEEContrib.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EEContrib.h"

namespace {

using namespace ScriptLib;

// The tiers a rule may replace or free.
void EEContribForgetTiers(TScripter& s, TEEContrib& o)
{
    ForgetItems(s, o.TieredContribs());
    ForgetItems(s, o.YOSIncomeTiers(), [](const TEEContribYOSIncomeTier& t) -> auto& { return t.Tiers(); });
}

} // namespace

void TatPensionPlanEEContribLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptBinder<TEEContrib>(aScripter, Txt("TEEContrib")).Constructor<>();
    TScriptClass& c = *aScripter.FindClass(Txt("TEEContrib"));
    DefineAssign<TEEContrib>(c, Txt("aEEContrib: TEEContrib"), EEContribForgetTiers);
    FnS(c, Txt("ClearPreTaxTiers"), +[](TScripter& sc, TEEContrib& o) { ForgetItems(sc, o.TieredContribs()); o.ClearPreTaxTiers(); });
    FnS(c, Txt("Clear"), +[](TScripter& sc, TEEContrib& o) { EEContribForgetTiers(sc, o); o.Clear(); });
    Fn(c, Txt("PaycheckHasContribution"), +[](TEEContrib& o, int n) { return o.PaycheckHasContribution(n); }, Txt("aPaycheckInYear: integer"));
    Fn(c, Txt("AfterTaxPercentContrib"), +[](TEEContrib& o, Currency s) { return o.AfterTaxPercentContrib(s); }, Txt("aSalary: currency"));
    Fn(c, Txt("AfterTaxDollarContrib"), +[](TEEContrib& o, Currency s) { return o.AfterTaxDollarContrib(s); }, Txt("aSalary: currency"));
    Fn(c, Txt("HasEEPlanContrib1"), +[](TEEContrib& o, double doe, double d) { return o.HasEEPlanContrib1(doe, d); },
       Txt("aDOE: TDate; aCurrDate: TDate"));
    Get(c, Txt("Config"), +[](TEEContrib& o) { return &o.Config(); });
    Get(c, Txt("SkipPaycheckDepSchedule"), +[](TEEContrib& o) { return &o.SkipPaycheckDepSchedule(); });
    Get(c, Txt("TieredContribs"), +[](TEEContrib& o) { return &o.TieredContribs(); });
    Get(c, Txt("YOSIncomeTiers"), +[](TEEContrib& o) { return &o.YOSIncomeTiers(); });
    Get(c, Txt("RequiresDOE"), +[](TEEContrib& o) { return o.RequiresDOE(); });
    Get(c, Txt("PreTaxContribRequiresEmploymentAge"), +[](TEEContrib& o) { return o.PreTaxContribRequiresEmploymentAge(); });
    Get(c, Txt("PreTaxContribRequiresYOS"), +[](TEEContrib& o) { return o.PreTaxContribRequiresYOS(); });
    GetSet(c, Txt("CapLastYear"), +[](TEEContrib& o) { return o.CapLastYear(); }, +[](TEEContrib& o, bool v) { o.SetCapLastYear(v); });
    GetSet(c, Txt("RateChanges"), +[](TEEContrib& o) { return o.RateChanges; }, +[](TEEContrib& o, bool v) { o.RateChanges = v; });
    GetSet(c, Txt("PromptForContrib"), +[](TEEContrib& o) { return o.PromptForContrib; }, +[](TEEContrib& o, bool v) { o.PromptForContrib = v; });
    GetSet(c, Txt("Mandatory"), +[](TEEContrib& o) { return o.Mandatory; }, +[](TEEContrib& o, bool v) { o.Mandatory = v; });
    GetSet(c, Txt("AllowElective"), +[](TEEContrib& o) { return o.AllowElective; }, +[](TEEContrib& o, bool v) { o.AllowElective = v; });
    GetSet(c, Txt("PreTaxMethod"), +[](TEEContrib& o) { return o.PreTaxMethod; },
           +[](TEEContrib& o, TDBPreTaxContribMethod v) { o.PreTaxMethod = v; });
    GetSet(c, Txt("PreTaxPercent"), +[](TEEContrib& o) { return o.PreTaxPercent; }, +[](TEEContrib& o, double v) { o.PreTaxPercent = v; });
    GetSet(c, Txt("DollarOffset"), +[](TEEContrib& o) { return o.DollarOffset; }, +[](TEEContrib& o, double v) { o.DollarOffset = v; });
    GetSet(c, Txt("AddPercentContribAboveSSIL"), +[](TEEContrib& o) { return o.AddPercentContribAboveSSIL; },
           +[](TEEContrib& o, double v) { o.AddPercentContribAboveSSIL = v; });
    GetSet(c, Txt("AfterTaxPercent"), +[](TEEContrib& o) { return o.AfterTaxPercent; }, +[](TEEContrib& o, double v) { o.AfterTaxPercent = v; });
    GetSet(c, Txt("DollarContrib"), +[](TEEContrib& o) { return o.DollarContrib; }, +[](TEEContrib& o, Currency v) { o.DollarContrib = v; });
    // A script routine may answer whether a kind of custom calculation is active.
    // Nothing answers "no": when the routine may not fire or does not run.
    c.DefineProp(Txt("OnGetCustomCalcTypeActive"), TScriptKind::String,
        [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(QString())); },
        [](TScriptMachine& m) {
            TEEContrib& o = SelfOf<TEEContrib>(m);
            const TScriptValue& v = m.GetInputArg(0);
            const QString routine = v.IsString() ? v.RawString() : QString();
            if (routine.isEmpty()) {
                o.OnGetCustomCalcTypeActive = nullptr;
                return;
            }
            auto disp = std::make_shared<TScriptEventDispatcher>(m.Scripter(), routine);
            TEEContrib* self = &o;
            o.OnGetCustomCalcTypeActive = [disp, self](void*, TCustomPensionCalcTypes aType) -> bool {
                TScripter* s = disp->Scripter();
                if (!s || !disp->MayFire()) return false;
                std::vector<TScriptValue> holders{ObjectValue(*s, self), TScriptValue(static_cast<int64_t>(aType))};
                TScriptValue result;
                if (!disp->Fire(holders, &result)) return false;
                return result.ToBool();
            };
        });
    (void)aGlobals;
}
