#include "engine/script/libraries/ap_PensionPlanEEContrib.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EEContrib.h"

namespace {

using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;

QString EEContribS(const char* a) { return QString::fromLatin1(a); }

// The tiers a rule may replace or free.
void EEContribForgetTiers(TScripter& s, TEEContrib& o)
{
    ScriptLib::ForgetItems(s, o.TieredContribs());
    for (int i = 0; i < o.YOSIncomeTiers().Count(); ++i)
        ScriptLib::ForgetItems(s, o.YOSIncomeTiers().Items(i).Tiers());
    ScriptLib::ForgetItems(s, o.YOSIncomeTiers());
}

} // namespace

void TatPensionPlanEEContribLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptBinder<TEEContrib>(aScripter, EEContribS("TEEContrib")).Constructor<>();
    TScriptClass& c = *aScripter.FindClass(EEContribS("TEEContrib"));
    ScriptLib::FnS(c, EEContribS("Assign"), +[](TScripter& sc, TEEContrib& o, TEEContrib* a) {
        if (!a || a == &o) return;
        EEContribForgetTiers(sc, o);
        o.Assign(*a);
    }, EEContribS("aEEContrib: TEEContrib"));
    ScriptLib::FnS(c, EEContribS("ClearPreTaxTiers"), +[](TScripter& sc, TEEContrib& o) { ScriptLib::ForgetItems(sc, o.TieredContribs()); o.ClearPreTaxTiers(); });
    ScriptLib::FnS(c, EEContribS("Clear"), +[](TScripter& sc, TEEContrib& o) { EEContribForgetTiers(sc, o); o.Clear(); });
    Fn(c, EEContribS("PaycheckHasContribution"), +[](TEEContrib& o, int n) { return o.PaycheckHasContribution(n); }, EEContribS("aPaycheckInYear: integer"));
    Fn(c, EEContribS("AfterTaxPercentContrib"), +[](TEEContrib& o, Currency s) { return o.AfterTaxPercentContrib(s); }, EEContribS("aSalary: currency"));
    Fn(c, EEContribS("AfterTaxDollarContrib"), +[](TEEContrib& o, Currency s) { return o.AfterTaxDollarContrib(s); }, EEContribS("aSalary: currency"));
    Fn(c, EEContribS("HasEEPlanContrib1"), +[](TEEContrib& o, double doe, double d) { return o.HasEEPlanContrib1(doe, d); },
       EEContribS("aDOE: TDate; aCurrDate: TDate"));
    Get(c, EEContribS("Config"), +[](TEEContrib& o) { return &o.Config(); });
    Get(c, EEContribS("TieredContribs"), +[](TEEContrib& o) { return &o.TieredContribs(); });
    Get(c, EEContribS("YOSIncomeTiers"), +[](TEEContrib& o) { return &o.YOSIncomeTiers(); });
    Get(c, EEContribS("RequiresDOE"), +[](TEEContrib& o) { return o.RequiresDOE(); });
    Get(c, EEContribS("PreTaxContribRequiresEmploymentAge"), +[](TEEContrib& o) { return o.PreTaxContribRequiresEmploymentAge(); });
    Get(c, EEContribS("PreTaxContribRequiresYOS"), +[](TEEContrib& o) { return o.PreTaxContribRequiresYOS(); });
    GetSet(c, EEContribS("CapLastYear"), +[](TEEContrib& o) { return o.CapLastYear(); }, +[](TEEContrib& o, bool v) { o.SetCapLastYear(v); });
    GetSet(c, EEContribS("RateChanges"), +[](TEEContrib& o) { return o.RateChanges; }, +[](TEEContrib& o, bool v) { o.RateChanges = v; });
    GetSet(c, EEContribS("PromptForContrib"), +[](TEEContrib& o) { return o.PromptForContrib; }, +[](TEEContrib& o, bool v) { o.PromptForContrib = v; });
    GetSet(c, EEContribS("Mandatory"), +[](TEEContrib& o) { return o.Mandatory; }, +[](TEEContrib& o, bool v) { o.Mandatory = v; });
    GetSet(c, EEContribS("AllowElective"), +[](TEEContrib& o) { return o.AllowElective; }, +[](TEEContrib& o, bool v) { o.AllowElective = v; });
    GetSet(c, EEContribS("PreTaxMethod"), +[](TEEContrib& o) { return static_cast<int>(o.PreTaxMethod); }, +[](TEEContrib& o, int v) {
        ScriptLib::CheckIndex(v, 0, TEnumTraits<TDBPreTaxContribMethod>::Count - 1, "PreTaxMethod");
        o.PreTaxMethod = static_cast<TDBPreTaxContribMethod>(v);
    });
    GetSet(c, EEContribS("PreTaxPercent"), +[](TEEContrib& o) { return o.PreTaxPercent; }, +[](TEEContrib& o, double v) { o.PreTaxPercent = v; });
    GetSet(c, EEContribS("DollarOffset"), +[](TEEContrib& o) { return o.DollarOffset; }, +[](TEEContrib& o, double v) { o.DollarOffset = v; });
    GetSet(c, EEContribS("AddPercentContribAboveSSIL"), +[](TEEContrib& o) { return o.AddPercentContribAboveSSIL; },
           +[](TEEContrib& o, double v) { o.AddPercentContribAboveSSIL = v; });
    GetSet(c, EEContribS("AfterTaxPercent"), +[](TEEContrib& o) { return o.AfterTaxPercent; }, +[](TEEContrib& o, double v) { o.AfterTaxPercent = v; });
    GetSet(c, EEContribS("DollarContrib"), +[](TEEContrib& o) { return o.DollarContrib; }, +[](TEEContrib& o, Currency v) { o.DollarContrib = v; });
    // A script routine may answer whether a kind of custom calculation is active.
    // Nothing answers "no": when the routine may not fire or does not run.
    c.DefineProp(EEContribS("OnGetCustomCalcTypeActive"), TScriptKind::String,
        [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(QString())); },
        [](TScriptMachine& m) {
            TEEContrib& o = ScriptLib::SelfOf<TEEContrib>(m);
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
                std::vector<TScriptValue> holders{ScriptLib::ObjectValue(*s, self), TScriptValue(static_cast<int64_t>(aType))};
                TScriptValue result;
                if (!disp->Fire(holders, &result)) return false;
                return result.ToBool();
            };
        });
    (void)aGlobals;
}
