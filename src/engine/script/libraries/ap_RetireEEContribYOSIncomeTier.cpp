#include "engine/script/libraries/ap_RetireEEContribYOSIncomeTier.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EEContrib.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;

QString EETierS(const char* a) { return QString::fromLatin1(a); }

} // namespace

void TatRetireEEContribYOSIncomeTierLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& cfg = ScriptLib::ModelClass<TEEContribTierConfig>(aScripter, EETierS("TEEContribTierConfig"));
    Fn(cfg, EETierS("Assign"), +[](TEEContribTierConfig& o, TEEContribTierConfig* a) { if (a) o.Assign(*a); }, EETierS("aConfig: TEEContribTierConfig"));
    GetSet(cfg, EETierS("CapLastYear"), +[](TEEContribTierConfig& o) { return o.CapLastYear; }, +[](TEEContribTierConfig& o, bool v) { o.CapLastYear = v; });

    TScriptBinder<TEEContribTierItem>(aScripter, EETierS("TEEContribTierItem")).Constructor<double, double>(EETierS("aHigh: double; aPercent: double"));
    TScriptClass& item = *aScripter.FindClass(EETierS("TEEContribTierItem"));
    Fn(item, EETierS("Assign"), +[](TEEContribTierItem& o, TEEContribTierItem* a) { if (a && a != &o) o.Assign(*a); }, EETierS("aItem: TEEContribTierItem"));
    Get(item, EETierS("High"), +[](TEEContribTierItem& o) { return o.High(); });
    Get(item, EETierS("Percent"), +[](TEEContribTierItem& o) { return o.Percent(); });

    // The tier lists share their rule's configuration, so scripts reach only
    // the lists a rule owns and cannot build one over a configuration they might free.
    TScriptClass& items = ScriptLib::ModelClass<TEEContribTierItems>(aScripter, EETierS("TEEContribTierItems"));
    ScriptLib::FnS(items, EETierS("Clear"), +[](TScripter& sc, TEEContribTierItems& o) { ScriptLib::ForgetItems(sc, o); o.Clear(); });
    ScriptLib::FnS(items, EETierS("Assign"), +[](TScripter& sc, TEEContribTierItems& o, TEEContribTierItems* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o);
        o.Assign(*a);
    }, EETierS("aItems: TEEContribTierItems"));
    Fn(items, EETierS("Add"), +[](TEEContribTierItems& o, double h, double p) { return &o.Add(h, p); }, EETierS("aHigh: double; aPercent: double"));
    Fn(items, EETierS("GetTieredIncomeContrib"), +[](TEEContribTierItems& o, Currency y, Currency s) { return o.GetTieredIncomeContrib(y, s); },
       EETierS("aYTDSalary: currency; aSalary: currency"));
    Fn(items, EETierS("GetYOSPercentContrib"), +[](TEEContribTierItems& o, double v) { return o.GetYOSPercentContrib(v); }, EETierS("aYOS: double"));
    Fn(items, EETierS("GetTieredIncomePercentContrib"), +[](TEEContribTierItems& o, Currency y, Currency s) { return o.GetTieredIncomePercentContrib(y, s); },
       EETierS("aYTDSalary: currency; aSalary: currency"));
    Fn(items, EETierS("GetEmploymentDatePercentContrib"), +[](TEEContribTierItems& o, double d) { return o.GetEmploymentDatePercentContrib(d); }, EETierS("aDOE: TDate"));
    Fn(items, EETierS("GetDatePercentContrib"), +[](TEEContribTierItems& o, double d) { return o.GetDatePercentContrib(d); }, EETierS("aDate: TDate"));
    Fn(items, EETierS("GetContribAgePercentContrib"), +[](TEEContribTierItems& o, double a) { return o.GetContribAgePercentContrib(a); }, EETierS("aAge: double"));
    Fn(items, EETierS("GetEmploymentAgePercentContrib"), +[](TEEContribTierItems& o, double a) { return o.GetEmploymentAgePercentContrib(a); },
       EETierS("aEmploymentAge: double"));
    Get(items, EETierS("Count"), +[](TEEContribTierItems& o) { return o.Count(); });
    Indexed(items, EETierS("Items"), +[](TEEContribTierItems& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Tier");
        return const_cast<TEEContribTierItem*>(&o.Items(i));
    });
    items.SetDefaultProperty(EETierS("Items"));

    TScriptClass& yt = ScriptLib::ModelClass<TEEContribYOSIncomeTier>(aScripter, EETierS("TEEContribYOSIncomeTier"));
    ScriptLib::FnS(yt, EETierS("Assign"), +[](TScripter& sc, TEEContribYOSIncomeTier& o, TEEContribYOSIncomeTier* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o.Tiers());
        o.Assign(*a);
    }, EETierS("aItem: TEEContribYOSIncomeTier"));
    Get(yt, EETierS("MaxYOS"), +[](TEEContribYOSIncomeTier& o) { return o.MaxYOS(); });
    Get(yt, EETierS("Tiers"), +[](TEEContribYOSIncomeTier& o) { return &o.Tiers(); });

    TScriptClass& yts = ScriptLib::ModelClass<TEEContribYOSIncomeTiers>(aScripter, EETierS("TEEContribYOSIncomeTiers"));
    Fn(yts, EETierS("IndexByYOS"), +[](TEEContribYOSIncomeTiers& o, double y) { return o.IndexByYOS(y); }, EETierS("aYOS: double"));
    Fn(yts, EETierS("ByYOS"), +[](TEEContribYOSIncomeTiers& o, int y) { return o.ByYOS(y); }, EETierS("aYOS: integer"));
    Fn(yts, EETierS("ByExactYOS"), +[](TEEContribYOSIncomeTiers& o, int y) { return o.ByExactYOS(y); }, EETierS("aMaxYOS: integer"));
    Fn(yts, EETierS("Add"), +[](TEEContribYOSIncomeTiers& o, int y) { return &o.Add(y); }, EETierS("aMaxYOS: integer"));
    Fn(yts, EETierS("GetTieredYOSIncomeContrib"), +[](TEEContribYOSIncomeTiers& o, int y, Currency ytd, Currency s) { return o.GetTieredYOSIncomeContrib(y, ytd, s); },
       EETierS("aYOS: integer; aYTDSalary: currency; aSalary: currency"));
    Fn(yts, EETierS("GetTieredYOSIncomePercentContrib"), +[](TEEContribYOSIncomeTiers& o, int y, Currency ytd, Currency s) {
        return o.GetTieredYOSIncomePercentContrib(y, ytd, s);
    }, EETierS("aYOS: integer; aYTDSalary: currency; aSalary: currency"));
    ScriptLib::FnS(yts, EETierS("Assign"), +[](TScripter& sc, TEEContribYOSIncomeTiers& o, TEEContribYOSIncomeTiers* a) {
        if (!a || a == &o) return;
        for (int i = 0; i < o.Count(); ++i) ScriptLib::ForgetItems(sc, o.Items(i).Tiers());
        ScriptLib::ForgetItems(sc, o);
        o.Assign(*a);
    },
       EETierS("aItems: TEEContribYOSIncomeTiers"));
    Get(yts, EETierS("Count"), +[](TEEContribYOSIncomeTiers& o) { return o.Count(); });
    Indexed(yts, EETierS("Items"), +[](TEEContribYOSIncomeTiers& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "YOS bracket");
        return &o.Items(i);
    });
    yts.SetDefaultProperty(EETierS("Items"));
    (void)aGlobals;
}
