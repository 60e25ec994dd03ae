#include "engine/script/libraries/ap_RetireSettingsClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"

namespace {

using namespace ScriptLib;
using S = TRetireCalcSettings;

// A plain stored switch, number or enumeration: no notification.
template <class V>
void RetireSettingsField(TScriptClass& c, const char* aName, V S::*aField)
{
    c.DefineProp(Txt(aName), ScriptBind::KindOf<V>(TScriptKind::Unassigned),
        [aField](TScriptMachine& m) { m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), SelfOf<S>(m).*aField, TScriptKind::Unassigned)); },
        [aField](TScriptMachine& m) { SelfOf<S>(m).*aField = ScriptBind::TConv<V>::From(m.Scripter(), m.GetInputArg(0)); });
}

} // namespace

void TatRetireSettingsClassLibrary::Init(TScripter& s, TScriptClass&)
{
    IniFileClass<TMemIniFile>(s);
    TScriptClass& c = ModelClass<S>(s, Txt("TRetireCalcSettings"));
    DefineAssign<S>(c, Txt("aItem: TRetireCalcSettings"));
    Fn(c, Txt("LoadSettings"), +[](S& o, TMemIniFile* a) { if (a) o.LoadSettings(*a); }, Txt("aIF: TCustomINIFile"));
    Fn(c, Txt("SaveSettings"), +[](S& o, TMemIniFile* a) { if (a) o.SaveSettings(*a); }, Txt("aIF: TCustomINIFile"));

    Get(c, Txt("TSPUseDetailMode"), +[](S& o) { return o.TSPUseDetailMode; });
    Get(c, Txt("TSPActName"), +[](S& o) { return o.TSPActName(); });
    Get(c, Txt("TSPActNameShort"), +[](S& o) { return o.TSPActNameShort(); });

    RetireSettingsField(c, "UseDefaultAccumROR", &S::UseDefaultAccumROR);
    RetireSettingsField(c, "UseDefaultPayoutMethod", &S::UseDefaultPayoutMethod);
    // Reads true only together with UseDefaultPayoutMethod; stored without a notification.
    GetSet(c, Txt("UseDefaultPayoutROR"), +[](S& o) { return o.UseDefaultPayoutROR(); },
           +[](S& o, bool a) { o.SetUseDefaultPayoutROR(a); });
    RetireSettingsField(c, "TSPUsesDefaultSettings", &S::TSPUsesDefaultSettings);
    // These three tell the analysis that its results are out of date.
    GetSet(c, Txt("RMDsFrom401kRoth"), +[](S& o) { return o.RMDsFrom401kRoth(); }, +[](S& o, bool a) { o.SetRMDsFrom401kRoth(a); });
    GetSet(c, Txt("RMDsFromTSPRoth"), +[](S& o) { return o.RMDsFromTSPRoth(); }, +[](S& o, bool a) { o.SetRMDsFromTSPRoth(a); });
    GetSet(c, Txt("IndexContribLimits"), +[](S& o) { return o.IndexContribLimits(); },
           +[](S& o, bool a) { o.SetIndexContribLimits(a); });
    RetireSettingsField(c, "TrackAssetClasses", &S::TrackAssetClasses);

    RetireSettingsField(c, "DefaultAccumROR", &S::DefaultAccumROR);
    RetireSettingsField(c, "DefaultPayoutROR", &S::DefaultPayoutROR);
    RetireSettingsField(c, "DefaultAnnuityReduceValue", &S::DefaultAnnuityReduceValue);
    RetireSettingsField(c, "DefaultPayoutPercent", &S::DefaultPayoutPercent);
    RetireSettingsField(c, "DefaultAnnuityRate", &S::DefaultAnnuityRate);
    RetireSettingsField(c, "DefaultPayoutDollar", &S::DefaultPayoutDollar);
    RetireSettingsField(c, "PreRetireROR", &S::PreRetireROR);

    RetireSettingsField(c, "AddSavingsFreq", &S::AddSavingsFreq);
    RetireSettingsField(c, "DefaultPayoutMethod", &S::DefaultPayoutMethod);
    RetireSettingsField(c, "DefaultAnnuityReduceMethod", &S::DefaultAnnuityReduceMethod);
    RetireSettingsField(c, "DefaultPayoutAssetAlloc", &S::DefaultPayoutAssetAlloc);
    RetireSettingsField(c, "DefaultPayoutTimeHorz", &S::DefaultPayoutTimeHorz);
}
