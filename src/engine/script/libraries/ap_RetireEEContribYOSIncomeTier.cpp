#include "engine/script/libraries/ap_RetireEEContribYOSIncomeTier.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EEContrib.h"

using namespace ScriptLib;

void TatRetireEEContribYOSIncomeTierLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& cfg = ModelClass<TEEContribTierConfig>(aScripter, Txt("TEEContribTierConfig"));
    DefineAssign<TEEContribTierConfig>(cfg, Txt("aConfig: TEEContribTierConfig"));
    GetSet(cfg, Txt("CapLastYear"), +[](TEEContribTierConfig& o) { return o.CapLastYear; }, +[](TEEContribTierConfig& o, bool v) { o.CapLastYear = v; });

    TScriptBinder<TEEContribTierItem>(aScripter, Txt("TEEContribTierItem")).Constructor<double, double>(Txt("aHigh: double; aPercent: double"));
    TScriptClass& item = *aScripter.FindClass(Txt("TEEContribTierItem"));
    DefineAssign<TEEContribTierItem>(item, Txt("aItem: TEEContribTierItem"));
    Get(item, Txt("High"), +[](TEEContribTierItem& o) { return o.High(); });
    Get(item, Txt("Percent"), +[](TEEContribTierItem& o) { return o.Percent(); });

    // A tier list keeps a tracked link to its configuration: one a script
    // builds works on without it once the configuration is gone.
    TScriptClass& items = ModelClass<TEEContribTierItems>(aScripter, Txt("TEEContribTierItems"));
    Creator<TEEContribTierItems>(items, 1, [&cfg](TScriptMachine& m) {
        return new TEEContribTierItems(static_cast<TEEContribTierConfig*>(m.GetInputObject(0, &cfg)));
    }, Txt("aConfig: TEEContribTierConfig"));
    FnS(items, Txt("Clear"), +[](TScripter& sc, TEEContribTierItems& o) { ForgetItems(sc, o); o.Clear(); });
    DefineAssign<TEEContribTierItems>(items, Txt("aItems: TEEContribTierItems"), ForgetItems<TEEContribTierItems>);
    Fn(items, Txt("Add"), +[](TEEContribTierItems& o, double h, double p) { return &o.Add(h, p); }, Txt("aHigh: double; aPercent: double"));
    Fn(items, Txt("GetTieredIncomeContrib"), +[](TEEContribTierItems& o, Currency y, Currency s) { return o.GetTieredIncomeContrib(y, s); },
       Txt("aYTDSalary: currency; aSalary: currency"));
    Fn(items, Txt("GetYOSPercentContrib"), +[](TEEContribTierItems& o, double v) { return o.GetYOSPercentContrib(v); }, Txt("aYOS: double"));
    Fn(items, Txt("GetTieredIncomePercentContrib"), +[](TEEContribTierItems& o, Currency y, Currency s) { return o.GetTieredIncomePercentContrib(y, s); },
       Txt("aYTDSalary: currency; aSalary: currency"));
    Fn(items, Txt("GetEmploymentDatePercentContrib"), +[](TEEContribTierItems& o, double d) { return o.GetEmploymentDatePercentContrib(d); }, Txt("aDOE: TDate"));
    Fn(items, Txt("GetDatePercentContrib"), +[](TEEContribTierItems& o, double d) { return o.GetDatePercentContrib(d); }, Txt("aDate: TDate"));
    Fn(items, Txt("GetContribAgePercentContrib"), +[](TEEContribTierItems& o, double a) { return o.GetContribAgePercentContrib(a); }, Txt("aAge: double"));
    Fn(items, Txt("GetEmploymentAgePercentContrib"), +[](TEEContribTierItems& o, double a) { return o.GetEmploymentAgePercentContrib(a); },
       Txt("aEmploymentAge: double"));
    ListItems<TEEContribTierItems>(items, "Tier");

    TScriptClass& yt = ModelClass<TEEContribYOSIncomeTier>(aScripter, Txt("TEEContribYOSIncomeTier"));
    Creator<TEEContribYOSIncomeTier>(yt, 2, [&cfg](TScriptMachine& m) {
        return new TEEContribYOSIncomeTier(static_cast<TEEContribTierConfig*>(m.GetInputObject(0, &cfg)), Arg<int>(m, 1));
    }, Txt("aConfig: TEEContribTierConfig; aMaxYOS: integer"));
    DefineAssign<TEEContribYOSIncomeTier>(yt, Txt("aItem: TEEContribYOSIncomeTier"),
                                          [](TScripter& sc, TEEContribYOSIncomeTier& o) { ForgetItems(sc, o.Tiers()); });
    Get(yt, Txt("MaxYOS"), +[](TEEContribYOSIncomeTier& o) { return o.MaxYOS(); });
    Get(yt, Txt("Tiers"), +[](TEEContribYOSIncomeTier& o) { return &o.Tiers(); });

    TScriptClass& yts = ModelClass<TEEContribYOSIncomeTiers>(aScripter, Txt("TEEContribYOSIncomeTiers"));
    Creator<TEEContribYOSIncomeTiers>(yts, 1, [&cfg](TScriptMachine& m) {
        return new TEEContribYOSIncomeTiers(static_cast<TEEContribTierConfig*>(m.GetInputObject(0, &cfg)));
    }, Txt("aConfig: TEEContribTierConfig"));
    Fn(yts, Txt("IndexByYOS"), +[](TEEContribYOSIncomeTiers& o, double y) { return o.IndexByYOS(y); }, Txt("aYOS: double"));
    Fn(yts, Txt("ByYOS"), +[](TEEContribYOSIncomeTiers& o, int y) { return o.ByYOS(y); }, Txt("aYOS: integer"));
    Fn(yts, Txt("ByExactYOS"), +[](TEEContribYOSIncomeTiers& o, int y) { return o.ByExactYOS(y); }, Txt("aMaxYOS: integer"));
    Fn(yts, Txt("Add"), +[](TEEContribYOSIncomeTiers& o, int y) { return &o.Add(y); }, Txt("aMaxYOS: integer"));
    Fn(yts, Txt("GetTieredYOSIncomeContrib"), +[](TEEContribYOSIncomeTiers& o, int y, Currency ytd, Currency s) { return o.GetTieredYOSIncomeContrib(y, ytd, s); },
       Txt("aYOS: integer; aYTDSalary: currency; aSalary: currency"));
    Fn(yts, Txt("GetTieredYOSIncomePercentContrib"), +[](TEEContribYOSIncomeTiers& o, int y, Currency ytd, Currency s) {
        return o.GetTieredYOSIncomePercentContrib(y, ytd, s);
    }, Txt("aYOS: integer; aYTDSalary: currency; aSalary: currency"));
    DefineAssign<TEEContribYOSIncomeTiers>(yts, Txt("aItems: TEEContribYOSIncomeTiers"), [](TScripter& sc, TEEContribYOSIncomeTiers& o) {
        ForgetItems(sc, o, [](const TEEContribYOSIncomeTier& t) -> auto& { return t.Tiers(); });
    });
    ListItems<TEEContribYOSIncomeTiers>(yts, "YOS bracket");
    (void)aGlobals;
}
