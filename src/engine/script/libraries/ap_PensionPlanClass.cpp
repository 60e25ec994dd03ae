#include "engine/script/libraries/ap_PensionPlanClass.h"

#include "engine/script/libraries/ScriptLibBind.h"
#include "platform/script/ScriptStandardLists.h"

#include "model/accounts/EEContrib.h"
#include "model/accounts/ERContribDescription.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/DBCrediting.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/plans/definitions/PensionPlan.h"

#include <algorithm>
#include <vector>

namespace {

using namespace ScriptLib;

void PlanDefinePrinting(TScripter& s)
{
    using IC = TDBPrintItemCfg;
    TScriptClass& ic = ModelClass<IC>(s, Txt("TDBPrintItemCfg"));
    DefineAssign<IC>(ic, Txt("aItem: TDBPrintItemCfg"));
    GetSet(ic, Txt("PrintOption"), +[](IC& o) { return o.PrintOption; }, +[](IC& o, int v) { o.PrintOption = v; });
    GetSet(ic, Txt("CustomText"), +[](IC& o) { return o.CustomText; }, +[](IC& o, QString v) { o.CustomText = v; });

    using CI = TDBPrintingCustomItem;
    TScriptClass& ci = ModelClass<CI>(s, Txt("TDBPrintingCustomItem"));
    Creator<CI>(ci, 3, [](TScriptMachine& m) {
        auto* i = new CI;
        i->ItemType = Arg<int>(m, 0);
        i->Indent = Arg<int>(m, 1);
        i->Text = Arg<QString>(m, 2);
        return i;
    }, Txt("aItemType: TPensionCustomItemType; aIndent: integer; aText: string"));
    Get(ci, Txt("ItemType"), +[](CI& o) { return o.ItemType; });
    Get(ci, Txt("Indent"), +[](CI& o) { return o.Indent; });
    GetSet(ci, Txt("ID"), +[](CI& o) { return o.ID; }, +[](CI& o, int v) { o.ID = v; });
    GetSet(ci, Txt("Text"), +[](CI& o) { return o.Text; }, +[](CI& o, QString v) { o.Text = v; });

    // The items are kept by value: before the list grows or is replaced, handles to them turn stale.
    using CIS = TDBPrintingCustomItems;
    TScriptClass& cis = ModelClass<CIS>(s, Txt("TDBPrintingCustomItems"));
    FnS(cis, Txt("Add"), +[](TScripter& sc, CIS& o, int t, int ind, QString text) {
        ForgetItems(sc, o);
        return &o.Add(t, ind, text);
    }, Txt("aItemType: TPensionCustomItemType; aIndent: integer; aText: string"));
    DefineAssign<CIS>(cis, Txt("aITems: TDBPrintingCustomItems"), ForgetItems<CIS>);
    cis.DefineProp(Txt("ItemExists"), K::Boolean, [](TScriptMachine& m) {
        const int type = static_cast<int>(m.GetArrayIndex(0).ToInteger());
        m.ReturnOutputArg(TScriptValue(SelfOf<CIS>(m).ItemExists(type, m.GetArrayIndex(1).ToString())));
    }, {}, nullptr, false, 2);
    Indexed(cis, Txt("ByID"), +[](CIS& o, int id) { return const_cast<CI*>(o.ByID(id)); });

    using PC = TDBPrintingCfg;
    TScriptClass& pc = ModelClass<PC>(s, Txt("TDBPrintingCfg"));
    Creator<PC>(pc, 0, [](TScriptMachine&) { return new PC; });
    DefineAssign<PC>(pc, Txt("aPrintCfg: TDBPrintingCfg"), [](TScripter& sc, PC& o) { ForgetItems(sc, o.CustomItems); });
    Indexed(pc, Txt("Items"), +[](PC& o, TPensionReportItemType t) { return &o.Items[static_cast<std::size_t>(t)]; });
    Get(pc, Txt("CustomItems"), +[](PC& o) { return &o.CustomItems; });
    GetSet(pc, Txt("Active"), +[](PC& o) { return o.Active; }, +[](PC& o, bool v) { o.Active = v; });
}

} // namespace

// The calculations of a plan as a list of their own: new calculations of the
// source's types and switches (an inflation calculation with its values), no script text.
struct TCustomPensionCalcs
{
    std::vector<std::unique_ptr<TCustomPensionCalc>> Items;

    void Assign(const TCustomPensionCalcs& aCalcs)
    {
        std::vector<std::unique_ptr<TCustomPensionCalc>> copies;
        for (const auto& c : aCalcs.Items) {
            std::unique_ptr<TCustomPensionCalc> copy;
            if (c->CalcType == cpcOverrideInflation)
                copy = std::make_unique<TCustomPensionInflationCalc>(nullptr, c->CalcType, c->Active, QString());
            else
                copy = std::make_unique<TCustomPensionCalc>(nullptr, c->CalcType, c->Active, QString());
            copy->Assign(*c);
            copies.push_back(std::move(copy));
        }
        Items = std::move(copies);
    }
};

namespace {

void PlanDefineStateDefaults(TScripter& s)
{
    using SD = TStateDefaultPensonPlan;
    TScriptClass& sd = ModelClass<SD>(s, Txt("TStateDefaultPensonPlan"));
    Creator<SD>(sd, 2, [](TScriptMachine& m) { return new SD{Arg<int>(m, 0), Arg<int>(m, 1)}; }, Txt("aStateID: integer; aPlanID: integer"));
    Get(sd, Txt("StateID"), +[](SD& o) { return o.StateID; });
    Get(sd, Txt("PlanID"), +[](SD& o) { return o.PlanID; });
    using DS = TDefaultPensionPlansByState;
    TScriptClass& ds = ModelClass<DS>(s, Txt("TDefaultPensionPlansByState"));
    // A new entry may move the others in memory: their handles turn stale first.
    FnS(ds, Txt("Add"), +[](TScripter& sc, DS& o, int aState, int aPlan) {
        if (!o.GetByStateID(aState)) ForgetItems(sc, o);
        return &o.Add(aState, aPlan);
    }, Txt("aStateID: integer; aPlanID: integer"));
    Fn(ds, Txt("GetByStateID"), +[](DS& o, int aState) { return const_cast<SD*>(o.GetByStateID(aState)); }, Txt("aStateID: integer"));
    Fn(ds, Txt("CommaText"), +[](DS& o) { return o.CommaText(); });

    // A plan id with a data text: no part of the program makes one, so no such
    // object reaches a script. The cache of the plan routines has the same
    // script name; its objects get a clear error here, never a wrong read.
    TScriptClass& pd = NameOnlyClass(s, Txt("TPensionPlanData"));
    for (const char* name : {"ID", "Data"})
        pd.DefineProp(Txt(name), name[0] == 'I' ? K::Integer : K::String, [name](TScriptMachine&) {
            throw EScriptError(QStringLiteral("TPensionPlanData.%1 belongs to a plan data item; this object is the plan cache").arg(QLatin1String(name)),
                               0, 0, false);
        });
    NameOnlyClass(s, Txt("TPensionPlanDataList"));

    TScriptClass& pl = ModelClass<TPensionPlans>(s, Txt("TPensionPlans"));
    Fn(pl, Txt("ByID"), +[](TPensionPlans& o, int aID) { return o.ByID(aID); }, Txt("aPlanID: integer"));
    // Both lists own their plans: one cannot take the other's too.
    Fn(pl, Txt("GetPensionPlans"), +[](TPensionPlans& o, int aState, TPensionPlans* aPlans) {
        if (!aPlans) throw EScriptError(Txt("GetPensionPlans needs a list"), 0, 0, false);
        std::vector<TPensionPlan*> found;
        o.GetPensionPlans(aState, found);
        if (!found.empty())
            throw EScriptError(Txt("GetPensionPlans cannot hand this list's plans to another list that owns its plans"), 0, 0, false);
    }, Txt("aStateID: integer; aPlans: TPensionPlans"));
}

void PlanDefineCalcs(TScripter& s)
{
    TScriptClass& c = ModelClass<TCustomPensionCalc>(s, Txt("TCustomPensionCalc"));
    Fn(c, Txt("PrepareScript"), +[](TCustomPensionCalc& o) { o.PrepareScript(); });
    DefineAssign<TCustomPensionCalc>(c, Txt("aCalc: TCustomPensionCalc"));
    Fn(c, Txt("ScriptContains"), +[](TCustomPensionCalc& o, QString t) { return o.ScriptContains(t); }, Txt("aSearchStr: string"));
    Get(c, Txt("Name"), +[](TCustomPensionCalc& o) { return o.Name(); });
    Get(c, Txt("CalcType"), +[](TCustomPensionCalc& o) { return o.CalcType; });
    GetSet(c, Txt("Active"), +[](TCustomPensionCalc& o) { return o.Active; }, +[](TCustomPensionCalc& o, bool v) { o.Active = v; });
    // The line adjustments are only held and passed on.
    EnsureModelClass<TScriptLineAdjs>(s, Txt("TScriptLineAdjs"));
    Get(c, Txt("ScriptLineAdjs"), +[](TCustomPensionCalc& o) { return &o.ScriptLineAdjs; });

    TScriptClass& i = ModelClass<TCustomPensionInflationCalc>(s, Txt("TCustomPensionInflationCalc"), Txt("TCustomPensionCalc"));
    DefineAssign<TCustomPensionInflationCalc, TCustomPensionCalc>(i, Txt("aItem: TCustomPensionCalc"));
    GetSet(i, Txt("Age"), +[](TCustomPensionInflationCalc& o) { return o.Age; }, +[](TCustomPensionInflationCalc& o, double v) { o.Age = v; });
    GetSet(i, Txt("Years"), +[](TCustomPensionInflationCalc& o) { return o.Years; }, +[](TCustomPensionInflationCalc& o, double v) { o.Years = v; });
    GetSet(i, Txt("Date"), +[](TCustomPensionInflationCalc& o) { return o.Date; }, +[](TCustomPensionInflationCalc& o, double v) { o.Date = v; });
    GetSet(i, Txt("InitialValue"), +[](TCustomPensionInflationCalc& o) { return o.InitialValue; }, +[](TCustomPensionInflationCalc& o, double v) { o.InitialValue = v; });
    GetSet(i, Txt("PreviousValue"), +[](TCustomPensionInflationCalc& o) { return o.PreviousValue; }, +[](TCustomPensionInflationCalc& o, double v) { o.PreviousValue = v; });
    GetSet(i, Txt("COLARate"), +[](TCustomPensionInflationCalc& o) { return o.COLARate; }, +[](TCustomPensionInflationCalc& o, double v) { o.COLARate = v; });
    GetSet(i, Txt("CalendarYear"), +[](TCustomPensionInflationCalc& o) { return o.CalendarYear; }, +[](TCustomPensionInflationCalc& o, int v) { o.CalendarYear = v; });
    GetSet(i, Txt("COLAEventCount"), +[](TCustomPensionInflationCalc& o) { return o.COLAEventCount; }, +[](TCustomPensionInflationCalc& o, int v) { o.COLAEventCount = v; });
    GetSet(i, Txt("Value"), +[](TCustomPensionInflationCalc& o) { return o.Value; }, +[](TCustomPensionInflationCalc& o, double v) { o.Value = v; });

    TScriptClass& cs = ModelClass<TCustomPensionCalcs>(s, Txt("TCustomPensionCalcs"));
    DefineAssign<TCustomPensionCalcs>(cs, Txt("aCalcs: TCustomPensionCalcs"), [](TScripter& sc, TCustomPensionCalcs& o) {
        for (const auto& item : o.Items) sc.ForgetObject(item.get());
    });

    TScriptClass& m = ModelClass<TCustomPensionCalcMgr>(s, Txt("TCustomPensionCalcMgr"));
    Creator<TCustomPensionCalcMgr>(m, 1, [](TScriptMachine& mc) {
        return new TCustomPensionCalcMgr(static_cast<TPensionPlan*>(mc.GetInputObject(0, &ScriptBind::ClassOf<TPensionPlan>(mc.Scripter()))));
    }, Txt("aPlan: TPensionPlan"));
    // Each calculation has a scripter of its own: the object crosses by its class's
    // name, and only one whose end every scripter can see.
    m.DefineMethod(Txt("AddObjectToScript"), 2, K::Unassigned, nullptr, [](TScriptMachine& mc) {
        TCustomPensionCalcMgr& o = SelfOf<TCustomPensionCalcMgr>(mc);
        const QString name = mc.GetInputArg(0).ToString();
        TScriptClass* cls = nullptr;
        void* object = mc.Scripter().ValueToObject(mc.GetInputArg(1), nullptr, &cls);
        std::shared_ptr<bool> alive = mc.Scripter().AliveFlagOf(mc.GetInputArg(1));
        if (object && !alive) throw EScriptError(Txt("AddObjectToScript takes only an object whose end the scripts can see (a plan, calculation, table or prompt object)"), 0, 0, false);
        if (!alive) alive = std::make_shared<bool>(true);
        for (int i = 0; i < o.ItemCount(); ++i) {
            TScripter& target = o.ByIndex(i)->Scripter();
            TScriptClass* own = cls ? target.FindClass(cls->Name()) : nullptr;
            target.AddObject(name, object, own ? own : target.FindClass(Txt("TObject")), alive);
        }
    }, false, 0, Txt("aName: String; aObj: TObject"));
    // The plan's lookup tables; their members are the lookup table library's.
    EnsureModelClass<TCustomCalcLookupTables>(s, Txt("TCustomCalcLookupTables"));
    Get(m, Txt("LookupTables"), +[](TCustomPensionCalcMgr& o) { return &o.LookupTables(); });
    // Assigning copies the lookup tables and resets the run state: not while one runs.
    // The calculations are tracked, so handles to the ones a change frees go stale by themselves.
    DefineAssign<TCustomPensionCalcMgr>(m, Txt("aCalcMgr: TCustomPensionCalcMgr"), [](TScripter&, TCustomPensionCalcMgr& o) {
        if (o.Calculating()) throw EScriptError(Txt("The calculations cannot be assigned while one of them runs"), 0, 0, false);
    });
    // A script runs inside one of these calculations: clearing them under it would free the running script.
    Fn(m, Txt("Clear"), +[](TCustomPensionCalcMgr& o) {
        if (o.Calculating()) throw EScriptError(Txt("The calculations cannot be cleared while one of them runs"), 0, 0, false);
        o.Clear();
    });
    Fn(m, Txt("RunScript"), +[](TCustomPensionCalcMgr& o, TCustomPensionCalc* c) {
        if (!c) throw EScriptError(Txt("RunScript needs a calculation"), 0, 0, false);
        if (o.RunningScript(c->CalcType)) throw EScriptError(Txt("A calculation cannot run itself"), 0, 0, false);
        o.RunScript(*c);
    }, Txt("aCPC: TCustomPensionCalc"));
    Fn(m, Txt("ByType"), +[](TCustomPensionCalcMgr& o, TCustomPensionCalcTypes t, bool a) { return o.ByType(t, a); },
       Txt("aCalcType: TCustomPensionCalcTypes; aMustBeActive: boolean"));
    // The script text comes as text: the engine has no streams.
    Fn(m, Txt("AddCalc"), +[](TCustomPensionCalcMgr& o, int t, bool a, QString text) { return o.AddCalc(t, a, text); },
       Txt("aCalcType: TCustomPensionCalcTypes; aActive: boolean; aTMSStream: TStream"));
    Fn(m, Txt("EnableAll"), +[](TCustomPensionCalcMgr& o) { o.EnableAll(); });
    Get(m, Txt("Calculating"), +[](TCustomPensionCalcMgr& o) { return o.Calculating(); });
    Indexed(m, Txt("RunningScript"), +[](TCustomPensionCalcMgr& o, TCustomPensionCalcTypes t) { return o.RunningScript(t); });
    Indexed(m, Txt("Active"), +[](TCustomPensionCalcMgr& o, TCustomPensionCalcTypes t) { return o.Active(t); });
    Indexed(m, Txt("Items"), +[](TCustomPensionCalcMgr& o, TCustomPensionCalcTypes t) { return o.Items(t); });
    m.SetDefaultProperty(Txt("Items"));
    Indexed(m, Txt("ByIndex"), +[](TCustomPensionCalcMgr& o, int i) {
        CheckIndex(i, 0, o.ItemCount() - 1, "Calculation");
        return o.ByIndex(i);
    });
    Get(m, Txt("HasCustomCalcs"), +[](TCustomPensionCalcMgr& o) { return o.HasCustomCalcs(); });
    Get(m, Txt("Count"), +[](TCustomPensionCalcMgr& o) { return o.Count(); });
    Get(m, Txt("HasRetirementScripting"), +[](TCustomPensionCalcMgr& o) { return o.HasRetirementScripting(); });
}

// CreateClone, Assign and InitializePlan, which each plan class lists: each runs
// the object's own (virtual) operation.
void PlanCommonMethods(TScriptClass& c)
{
    TScriptClass* cls = &c;
    c.DefineMethod(Txt("CreateClone"), 0, K::Object, &c, [](TScriptMachine& m) {
        auto& o = SelfOf<TPensionPlan>(m);
        std::unique_ptr<TPensionPlan> clone = o.CreateClone();
        TPensionPlan* raw = clone.release();
        TScriptClass* own = m.Scripter().ClassOfType(typeid(*raw));
        m.ReturnOutputArg(m.Scripter().ObjectToValue(raw, own ? own : m.CurrentClass(), true, raw->AliveFlag()));
    });
    c.DefineMethod(Txt("Assign"), 1, TScriptKind::Unassigned, nullptr, [cls](TScriptMachine& m) {
        auto& o = SelfOf<TPensionPlan>(m);
        const auto& source = ObjectArg<TPensionPlan>(m, 0, ScriptBind::ClassOf<TPensionPlan>(m.Scripter()));
        if (&source == &o) return;
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(Txt("The plan cannot be assigned while one of its calculations runs"), 0, 0, false);
        o.Assign(source);
        (void)cls;
    }, false, 0, Txt("aPlan: TPensionPlan"));
    Fn(c, Txt("InitializePlan"), +[](TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->RunningScript(cpcInitPensionPlan))
            throw EScriptError(Txt("InitializePlan cannot run inside the plan's initialization"), 0, 0, false);
        o.InitializePlan();
    });
}

void PlanDefinePlan(TScripter& s)
{
    TScriptBinder<TPensionPlan>(s, Txt("TPensionPlan")).Constructor<>();
    TScriptClass& p = *s.FindClass(Txt("TPensionPlan"));
    // Their members come from the prompt definition and variable libraries.
    EnsureModelClass<TCustomPromptDefMgr>(s, Txt("TCustomPromptDefMgr"));
    EnsureModelClass<TVariantValues>(s, Txt("TVariantValues"));
    ClassFn(p, Txt("IsCustomPlan"), +[](int id) { return TPensionPlan::IsCustomPlan(id); }, Txt("aPlanID: Integer"));
    PlanCommonMethods(p);
    Fn(p, Txt("ResetCustomPension"), +[](TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(Txt("The plan's calculations cannot be reset while one of them runs"), 0, 0, false);
        o.ResetCustomPension();
    });
    Get(p, Txt("CreateID"), +[](TPensionPlan& o) { return o.CreateID(); });
    Get(p, Txt("RequiresDOE"), +[](TPensionPlan& o) { return o.RequiresDOE(); });
    Get(p, Txt("PlanType"), +[](TPensionPlan& o) { return static_cast<int>(o.PlanType()); });
    Get(p, Txt("Custom"), +[](TPensionPlan& o) { return o.Custom.get(); });
    Get(p, Txt("HasCustomPensionInput"), +[](TPensionPlan& o) { return o.HasCustomPensionInput(); });
    Get(p, Txt("CustomPensionCalcs"), +[](TPensionPlan& o) { return o.CustomPensionCalcs.get(); });
    Get(p, Txt("HasCustomCalcs"), +[](TPensionPlan& o) { return o.HasCustomCalcs(); });
    Get(p, Txt("EEContrib"), +[](TPensionPlan& o) { return o.EEContrib.get(); });
    Get(p, Txt("IsFederalPlan"), +[](TPensionPlan& o) { return o.IsFederalPlan(); });
    Get(p, Txt("Variables"), +[](TPensionPlan& o) { return o.Variables.get(); });
    Get(p, Txt("HasPlanWarning"), +[](TPensionPlan& o) { return o.HasPlanWarning(); });
    GetSet(p, Txt("PlanName"), +[](TPensionPlan& o) { return o.PlanName; }, +[](TPensionPlan& o, QString v) { o.PlanName = v; });
    GetSet(p, Txt("PlanShortName"), +[](TPensionPlan& o) { return o.PlanShortName(); }, +[](TPensionPlan& o, QString v) { o.SetPlanShortName(v); });
    GetSet(p, Txt("PlanCountry"), +[](TPensionPlan& o) { return o.PlanCountry; },
           +[](TPensionPlan& o, TPensionPlanCountry v) { o.PlanCountry = v; });
    GetSet(p, Txt("PlanCategory"), +[](TPensionPlan& o) { return o.PlanCategory; },
           +[](TPensionPlan& o, TPensionPlanCategory v) { o.PlanCategory = v; });
    GetSet(p, Txt("PrimaryGroupID"), +[](TPensionPlan& o) { return o.PrimaryGroupID; }, +[](TPensionPlan& o, int v) { o.PrimaryGroupID = v; });
    GetSet(p, Txt("SecondaryGroupID"), +[](TPensionPlan& o) { return o.SecondaryGroupID; }, +[](TPensionPlan& o, int v) { o.SecondaryGroupID = v; });
    GetSet(p, Txt("TertiaryGroupID"), +[](TPensionPlan& o) { return o.TertiaryGroupID; }, +[](TPensionPlan& o, int v) { o.TertiaryGroupID = v; });
    GetSet(p, Txt("GroupName"), +[](TPensionPlan& o) { return o.GroupName; }, +[](TPensionPlan& o, QString v) { o.GroupName = v; });
    GetSet(p, Txt("AllowCustomNaming"), +[](TPensionPlan& o) { return o.AllowCustomNaming; }, +[](TPensionPlan& o, bool v) { o.AllowCustomNaming = v; });
    GetSet(p, Txt("RedirectedID"), +[](TPensionPlan& o) { return o.RedirectedID; }, +[](TPensionPlan& o, int v) { o.RedirectedID = v; });
    GetSet(p, Txt("PlanID"), +[](TPensionPlan& o) { return o.PlanID; }, +[](TPensionPlan& o, int v) { o.PlanID = v; });
    GetSet(p, Txt("StateID"), +[](TPensionPlan& o) { return o.StateID; }, +[](TPensionPlan& o, int v) { o.StateID = v; });
    GetSet(p, Txt("HasRetireActBalance"), +[](TPensionPlan& o) { return o.HasRetireActBalance; }, +[](TPensionPlan& o, bool v) { o.HasRetireActBalance = v; });
    GetSet(p, Txt("DOEStarting"), +[](TPensionPlan& o) { return o.DOEStarting; }, +[](TPensionPlan& o, int v) { o.DOEStarting = v; });
    GetSet(p, Txt("DOEEnding"), +[](TPensionPlan& o) { return o.DOEEnding; }, +[](TPensionPlan& o, int v) { o.DOEEnding = v; });
    GetSet(p, Txt("PlanWarning"), +[](TPensionPlan& o) { return o.PlanWarning; }, +[](TPensionPlan& o, QString v) { o.PlanWarning = v; });
    GetSet(p, Txt("ScriptsYOSEndDate"), +[](TPensionPlan& o) { return o.ScriptsYOSEndDate; }, +[](TPensionPlan& o, bool v) { o.ScriptsYOSEndDate = v; });
}

// The requirement and penalty lists hold their items by value: before a list
// adds, clears or copies, handles to its items turn stale instead of dangling.
template <class L>
void PlanRequirementList(TScriptClass& aClass, const char* aWhat, const char* aAssignText)
{
    DefineAssign<L>(aClass, Txt(aAssignText), ForgetItems<L>);
    FnS(aClass, Txt("AddAgePlusYOSRequire"), +[](TScripter& sc, L& o, double v) {
        ForgetItems(sc, o);
        return &o.AddAgePlusYOSRequire(v);
    }, Txt("aAgePlusYOS: double"));
    FnS(aClass, Txt("Clear"), +[](TScripter& sc, L& o) { ForgetItems(sc, o); o.Clear(); });
    Fn(aClass, Txt("Count"), +[](L& o) { return o.Count(); });
    aClass.DefineProp(Txt("Items"), K::Object, [aWhat](TScriptMachine& m) {
        m.ReturnOutputArg(ObjectValue(m.Scripter(), ItemAt(SelfOf<L>(m), m.GetArrayIndex(0).ToInteger(), aWhat)));
    }, {}, nullptr, false, 1);
    Get(aClass, Txt("Descrip"), +[](L& o) { return o.Descrip(); });
}

void PlanDefineEarlyRetire(TScripter& s)
{
    using NR = TDBPlanNormalRequirement;
    TScriptClass& nr = ModelClass<NR>(s, Txt("TDBPlanNormalRequirement"));
    Creator<NR>(nr, 4, [](TScriptMachine& m) {
        auto* r = new NR;
        r->SSAge = Arg<bool>(m, 0);
        r->YOS = Arg<double>(m, 1);
        r->Age = Arg<double>(m, 2);
        r->AgePlusYOS = Arg<double>(m, 3);
        return r;
    }, Txt("aSSAge: boolean; aYOS: double; aAge: double; aAgePlusYOS: double"));
    Get(nr, Txt("SSAge"), +[](NR& o) { return o.SSAge; });
    Get(nr, Txt("AgePlusYOS"), +[](NR& o) { return o.AgePlusYOS; });
    Get(nr, Txt("Descrip"), +[](NR& o) { return o.Descrip(); });
    GetSet(nr, Txt("YOS"), +[](NR& o) { return o.YOS; }, +[](NR& o, double v) { o.YOS = v; });
    GetSet(nr, Txt("Age"), +[](NR& o) { return o.Age; }, +[](NR& o, double v) { o.Age = v; });

    using NRS = TDBPlanNormalRequirements;
    TScriptClass& nrs = ModelClass<NRS>(s, Txt("TDBPlanNormalRequirements"));
    Creator<NRS>(nrs, 0, [](TScriptMachine&) { return new NRS; });
    PlanRequirementList<NRS>(nrs, "Normal requirement", "aItems: TDBPlanNormalRequirements");
    FnS(nrs, Txt("Add"), +[](TScripter& sc, NRS& o, double a, double y) {
        ForgetItems(sc, o);
        return &o.Add(a, y);
    }, Txt("aAge: double; aYOS: double"));
    Indexed(nrs, Txt("ByAge"), +[](NRS& o, int a) { return const_cast<NR*>(o.ByAge(a)); });

    using ERq = TDBPlanEarlyRequirement;
    TScriptClass& eq = ModelClass<ERq>(s, Txt("TDBPlanEarlyRequirement"));
    Creator<ERq>(eq, 4, [](TScriptMachine& m) {
        auto* r = new ERq;
        r->YOS = Arg<double>(m, 0);
        r->Age = Arg<double>(m, 1);
        r->AgePlusYOS = Arg<double>(m, 2);
        r->YearsWithinNormalAge = Arg<int>(m, 3);
        return r;
    }, Txt("aYOS: double; aAge: double; aAgePlusYOS: double; aYearsWithinNormalAge: double"));
    Get(eq, Txt("Age"), +[](ERq& o) { return o.Age; });
    Get(eq, Txt("AgePlusYOS"), +[](ERq& o) { return o.AgePlusYOS; });
    Get(eq, Txt("YearsWithinNormalAge"), +[](ERq& o) { return o.YearsWithinNormalAge; });
    Get(eq, Txt("Descrip"), +[](ERq& o) { return o.Descrip(); });
    GetSet(eq, Txt("YOS"), +[](ERq& o) { return o.YOS; }, +[](ERq& o, double v) { o.YOS = v; });

    using ERS = TDBPlanEarlyRequirements;
    TScriptClass& ers = ModelClass<ERS>(s, Txt("TDBPlanEarlyRequirements"));
    Creator<ERS>(ers, 0, [](TScriptMachine&) { return new ERS; });
    PlanRequirementList<ERS>(ers, "Early requirement", "aItems: TDBPlanEarlyRequirements");
    FnS(ers, Txt("Add"), +[](TScripter& sc, ERS& o, double a, double y, int w) {
        ForgetItems(sc, o);
        return &o.Add(a, y, w);
    }, Txt("aAge: double; aYOS: double; aYearsWihtinNormalAge: double"));

    using PI = TDBPlanEarlyRetirePenaltyItem;
    TScriptClass& pi = ModelClass<PI>(s, Txt("TDBPlanEarlyRetirePenaltyItem"));
    Creator<PI>(pi, 2, [](TScriptMachine& m) {
        auto* r = new PI;
        r->EndMonth = Arg<int>(m, 0);
        r->PenaltyPerMonth = Arg<double>(m, 1);
        return r;
    }, Txt("aEndMonth: integer; aPenaltyPerMonth: double"));
    Get(pi, Txt("EndMonth"), +[](PI& o) { return o.EndMonth; });
    Get(pi, Txt("PenaltyPerMonth"), +[](PI& o) { return o.PenaltyPerMonth; });

    // The table copies the row a script gives: the script keeps its own object.
    using PIS = TDBPlanEarlyRetirePenaltyItems;
    TScriptClass& pis = ModelClass<PIS>(s, Txt("TDBPlanEarlyRetirePenaltyItems"));
    TScriptClass* piCls = &pi;
    pis.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [piCls](TScriptMachine& m) {
        PIS& o = SelfOf<PIS>(m);
        const PI& item = ObjectArg<PI>(m, 0, *piCls);
        const int at = o.Count();
        ForgetItems(m.Scripter(), o);
        o.Add(item.EndMonth, item.PenaltyPerMonth);
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(at)));
    }, false, 0, Txt("AItem: TDBPlanEarlyRetirePenaltyItem"));
    DefineAssign<PIS>(pis, Txt("aItems: TDBPlanEarlyRetirePenaltyItems"), ForgetItems<PIS>);
    Fn(pis, Txt("GetPenaltyForAge"), +[](PIS& o, int a) { return o.GetPenaltyForAge(a); }, Txt("aAge: integer"));
    FnS(pis, Txt("Clear"), +[](TScripter& sc, PIS& o) { ForgetItems(sc, o); o.Clear(); });
    Fn(pis, Txt("Count"), +[](PIS& o) { return o.Count(); });

    using YI = TDBPlanEarlyRetireYOSItem;
    TScriptClass& yi = ModelClass<YI>(s, Txt("TDBPlanEarlyRetireYOSItem"));
    Creator<YI>(yi, 1, [](TScriptMachine& m) {
        auto* r = new YI;
        r->YOS = Arg<int>(m, 0);
        return r;
    }, Txt("aYOS: integer"));
    DefineAssign<YI>(yi, Txt("aItem: TDBPlanEarlyRetireYOSItem"), [](TScripter& sc, YI& o) { ForgetItems(sc, o.EarlyPenalties); });
    Get(yi, Txt("EarlyPenalties"), +[](YI& o) { return &o.EarlyPenalties; });
    Get(yi, Txt("YOS"), +[](YI& o) { return o.YOS; });

    using YIS = TDBPlanEarlyRetireYOSItems;
    auto forgetYOS = [](TScripter& sc, YIS& o) { ForgetItems(sc, o, [](const YI& i) -> auto& { return i.EarlyPenalties; }); };
    TScriptClass& yis = ModelClass<YIS>(s, Txt("TDBPlanEarlyRetireYOSItems"));
    FnS(yis, Txt("Clear"), +[](TScripter& sc, YIS& o) {
        ForgetItems(sc, o, [](const YI& i) -> auto& { return i.EarlyPenalties; });
        o.Clear();
    });
    Fn(yis, Txt("Count"), +[](YIS& o) { return o.Count(); });
    TScriptClass* yiCls = &yi;
    yis.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [yiCls, forgetYOS](TScriptMachine& m) {
        YIS& o = SelfOf<YIS>(m);
        const YI& item = ObjectArg<YI>(m, 0, *yiCls);
        const int at = o.Count();
        forgetYOS(m.Scripter(), o);
        YI& added = o.FindAdd(item.YOS);
        added.EarlyPenalties = item.EarlyPenalties;
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(at)));
    }, false, 0, Txt("aItem: TDBPlanEarlyRetireYOSItem"));
    FnS(yis, Txt("FindAdd"), +[](TScripter& sc, YIS& o, int y) {
        if (!o.ByYOS(y) || o.ByYOS(y)->YOS != y) ForgetItems(sc, o, [](const YI& i) -> auto& { return i.EarlyPenalties; });
        return &o.FindAdd(y);
    }, Txt("aYOS: integer"));
    Fn(yis, Txt("ByYOS"), +[](YIS& o, double y) { return const_cast<YI*>(o.ByYOS(y)); }, Txt("aYOS: double"));
    DefineAssign<YIS>(yis, Txt("aItems: TDBPlanEarlyRetireYOSItems"), forgetYOS);

    using PE = TDBPlanEarlyRetire;
    TScriptClass& pe = ModelClass<PE>(s, Txt("TDBPlanEarlyRetire"));
    Creator<PE>(pe, 0, [](TScriptMachine&) { return new PE; });
    auto forgetAll = [forgetYOS](TScripter& sc, PE& o) {
        ForgetItems(sc, o.NormalRequirements);
        ForgetItems(sc, o.EarlyRequirements);
        ForgetItems(sc, o.EarlyPenalty);
        forgetYOS(sc, o.YOSPenalties);
    };
    DefineAssign<PE>(pe, Txt("aEarlyRetire: TDBPlanEarlyRetire"), forgetAll);
    FnS(pe, Txt("Clear"), +[](TScripter& sc, PE& o) {
        ForgetItems(sc, o.NormalRequirements);
        ForgetItems(sc, o.EarlyRequirements);
        ForgetItems(sc, o.EarlyPenalty);
        o.Clear();
    });
    FnS(pe, Txt("AddNormalRetireRequirements"), +[](TScripter& sc, PE& o, bool ss, double y, double a, double ay) {
        ForgetItems(sc, o.NormalRequirements);
        o.AddNormalRetireRequirements(ss, y, a, ay);
    }, Txt("aSSAge: boolean; aYOS: double; aAge: double; aAgePlusYOS: double"));
    // Early requirements have no Social Security age: the first argument is read by no one.
    FnS(pe, Txt("AddEarlyRetireRequirements"), +[](TScripter& sc, PE& o, bool, double y, double a, double ay, int w) {
        ForgetItems(sc, o.EarlyRequirements);
        o.AddEarlyRetireRequirements(y, a, ay, w);
    }, Txt("aSSAge: boolean; aYOS: double; aAge: double; aAgePlusYOS: double; aYearsWithinNormalRetire: double"));
    Get(pe, Txt("NormalRequirements"), +[](PE& o) { return &o.NormalRequirements; });
    Get(pe, Txt("EarlyRequirements"), +[](PE& o) { return &o.EarlyRequirements; });
    Get(pe, Txt("EarlyPenalty"), +[](PE& o) { return &o.EarlyPenalty; });
    Get(pe, Txt("YOSPenalties"), +[](PE& o) { return &o.YOSPenalties; });
    GetSet(pe, Txt("IncludeAddYOSInNormalRetire"), +[](PE& o) { return o.IncludeAddYOSInNormalRetire; },
           +[](PE& o, bool v) { o.IncludeAddYOSInNormalRetire = v; });
    GetSet(pe, Txt("LessThanFullTimeQualifiesForFullCrediting"), +[](PE& o) { return o.LessThanFullTimeQualifiesForFullCrediting; },
           +[](PE& o, bool v) { o.LessThanFullTimeQualifiesForFullCrediting = v; });
    GetSet(pe, Txt("PercentYOSQualifesForFullYear"), +[](PE& o) { return o.PercentYOSQualifesForFullYear; },
           +[](PE& o, double v) { o.PercentYOSQualifesForFullYear = v; });
    GetSet(pe, Txt("QualifingMethodLessThanThreshold"), +[](PE& o) { return o.QualifingMethodLessThanThreshold; },
           +[](PE& o, int v) { o.QualifingMethodLessThanThreshold = v; });
    GetSet(pe, Txt("QualifingYOSTimePeriodMethod"), +[](PE& o) { return o.QualifingYOSTimePeriodMethod; },
           +[](PE& o, int v) { o.QualifingYOSTimePeriodMethod = v; });
    GetSet(pe, Txt("Allowed"), +[](PE& o) { return o.Allowed; }, +[](PE& o, bool v) { o.Allowed = v; });
    GetSet(pe, Txt("PenaltyMethod"), +[](PE& o) { return o.PenaltyMethod; }, +[](PE& o, int v) { o.PenaltyMethod = v; });
    GetSet(pe, Txt("PenaltyBaseOnYOS"), +[](PE& o) { return o.PenaltyBaseOnYOS; }, +[](PE& o, bool v) { o.PenaltyBaseOnYOS = v; });
    GetSet(pe, Txt("CalcBasis"), +[](PE& o) { return o.CalcBasis; }, +[](PE& o, int v) { o.CalcBasis = v; });
    GetSet(pe, Txt("PenaltyAge"), +[](PE& o) { return o.PenaltyAge; }, +[](PE& o, double v) { o.PenaltyAge = v; });
    GetSet(pe, Txt("TermMethod"), +[](PE& o) { return o.TermMethod; }, +[](PE& o, int v) { o.TermMethod = v; });
    GetSet(pe, Txt("ShowPenaltyWarning"), +[](PE& o) { return o.ShowPenaltyWarning; }, +[](PE& o, bool v) { o.ShowPenaltyWarning = v; });
}

// The age grid holds its ages and cells by value: before either list changes,
// handles to its items (and an age's cells) turn stale instead of dangling.
using TPlanGridYears = std::vector<TDBCreditingYOSTier>;
using TPlanGridAges = std::vector<TDBCreditingAge>;

void PlanForgetYears(TScripter& aScripter, const TPlanGridYears& aYears)
{
    for (const TDBCreditingYOSTier& t : aYears) aScripter.ForgetObject(const_cast<TDBCreditingYOSTier*>(&t));
}

void PlanForgetAges(TScripter& aScripter, const TPlanGridAges& aAges)
{
    for (const TDBCreditingAge& a : aAges) {
        PlanForgetYears(aScripter, a.Years);
        aScripter.ForgetObject(const_cast<TPlanGridYears*>(&a.Years));
        aScripter.ForgetObject(const_cast<TDBCreditingAge*>(&a));
    }
}

void PlanDefineAgeGrid(TScripter& s)
{
    using YT = TDBCreditingYOSTier;
    TScriptClass& yt = ModelClass<YT>(s, Txt("TDBCreditingYOSTier"));
    Creator<YT>(yt, 0, [](TScriptMachine&) { return new YT; });
    DefineAssign<YT>(yt, Txt("aItem: TDBCreditingYOSTier"));
    Get(yt, Txt("YOS"), +[](YT& o) { return o.YOS; });
    Get(yt, Txt("Crediting"), +[](YT& o) { return o.Crediting; });
    Get(yt, Txt("IsNull"), +[](YT& o) { return o.IsNull; });

    TScriptClass& yts = ModelClass<TPlanGridYears>(s, Txt("TDBCreditingYOSTiers"));
    FnS(yts, Txt("Add"), +[](TScripter& sc, TPlanGridYears& o, int y, double c) {
        PlanForgetYears(sc, o);
        o.push_back({c, y, false});
        return &o.back();
    }, Txt("aYOS: integer; aCrediting: double"));
    FnS(yts, Txt("AddNull"), +[](TScripter& sc, TPlanGridYears& o, int y) {
        PlanForgetYears(sc, o);
        o.push_back({0, y, true});
        return &o.back();
    }, Txt("aYOS: integer"));
    FnS(yts, Txt("Sort"), +[](TScripter& sc, TPlanGridYears& o) {
        PlanForgetYears(sc, o);
        std::stable_sort(o.begin(), o.end(), [](const YT& a, const YT& b) { return a.YOS < b.YOS; });
    });
    DefineAssign<TPlanGridYears>(yts, Txt("aYears: TDBCreditingYOSTiers"), PlanForgetYears);
    Indexed(yts, Txt("ByYOS"), +[](TPlanGridYears& o, int y) {
        for (YT& t : o)
            if (t.YOS == y) return &t;
        return static_cast<YT*>(nullptr);
    });

    using AG = TDBCreditingAge;
    TScriptClass& ag = ModelClass<AG>(s, Txt("TDBCreditingAge"));
    Creator<AG>(ag, 1, [](TScriptMachine& m) {
        auto* a = new AG;
        a->Age = Arg<int>(m, 0);
        return a;
    }, Txt("aAge: integer"));
    DefineAssign<AG>(ag, Txt("aItem: TDBCreditingAge"), [](TScripter& sc, AG& o) { PlanForgetYears(sc, o.Years); });
    Get(ag, Txt("Age"), +[](AG& o) { return o.Age; });
    Get(ag, Txt("Years"), +[](AG& o) { return &o.Years; });

    TScriptClass& ags = ModelClass<TPlanGridAges>(s, Txt("TDBCreditingAges"));
    FnS(ags, Txt("Add"), +[](TScripter& sc, TPlanGridAges& o, int a) {
        PlanForgetAges(sc, o);
        o.push_back(AG{});
        o.back().Age = a;
        return &o.back();
    }, Txt("aAge: integer"));
    FnS(ags, Txt("Sort"), +[](TScripter& sc, TPlanGridAges& o) {
        PlanForgetAges(sc, o);
        std::stable_sort(o.begin(), o.end(), [](const AG& a, const AG& b) { return a.Age < b.Age; });
    });
    DefineAssign<TPlanGridAges>(ags, Txt("aAges: TDBCreditingAges"), PlanForgetAges);
    Indexed(ags, Txt("ByAge"), +[](TPlanGridAges& o, int a) {
        for (AG& x : o)
            if (x.Age == a) return &x;
        return static_cast<AG*>(nullptr);
    });

    using AT = TDBCreditingAgeTable;
    TScriptClass& at = ModelClass<AT>(s, Txt("TDBCreditingAgeTable"));
    Creator<AT>(at, 0, [](TScriptMachine&) { return new AT; });
    DefineAssign<AT>(at, Txt("aAgeGrid: TDBCreditingAgeTable"), [](TScripter& sc, AT& o) { PlanForgetAges(sc, o.Ages); });
    FnS(at, Txt("Clear"), +[](TScripter& sc, AT& o) {
        PlanForgetAges(sc, o.Ages);
        o.Clear();
    });
    Get(at, Txt("Ages"), +[](AT& o) { return &o.Ages; });
    GetSet(at, Txt("MinAge"), +[](AT& o) { return o.MinAge; }, +[](AT& o, int v) { o.MinAge = v; });
    GetSet(at, Txt("MaxAge"), +[](AT& o) { return o.MaxAge; }, +[](AT& o, int v) { o.MaxAge = v; });
    GetSet(at, Txt("MinYOS"), +[](AT& o) { return o.MinYOS; }, +[](AT& o, int v) { o.MinYOS = v; });
    GetSet(at, Txt("MaxYOS"), +[](AT& o) { return o.MaxYOS; }, +[](AT& o, int v) { o.MaxYOS = v; });
    GetSet(at, Txt("AddCreditingYOS"), +[](AT& o) { return o.AddCreditingYOS; }, +[](AT& o, double v) { o.AddCreditingYOS = v; });
    GetSet(at, Txt("MaxCrediting"), +[](AT& o) { return o.MaxCrediting; }, +[](AT& o, double v) { o.MaxCrediting = v; });
}

void PlanDefineCrediting(TScripter& s)
{
    TScriptClass& it = ModelClass<TBenefitCreditingItem>(s, Txt("TBenefitCreditingItem"));
    Creator<TBenefitCreditingItem>(it, 3, [](TScriptMachine& m) {
        auto* r = new TBenefitCreditingItem;
        r->Ending = Arg<double>(m, 0);
        r->Crediting = Arg<double>(m, 1);
        r->BaseCrediting = Arg<double>(m, 2);
        return r;
    }, Txt("aEnding: Double; aCrediting: Double; aBaseCrediting: Double"));
    // A tier changes only through its method's tier operations, which keep the tiers sorted.
    Get(it, Txt("Ending"), +[](TBenefitCreditingItem& o) { return o.Ending; });
    Get(it, Txt("Crediting"), +[](TBenefitCreditingItem& o) { return o.Crediting; });
    Get(it, Txt("BaseCrediting"), +[](TBenefitCreditingItem& o) { return o.BaseCrediting; });

    TScriptClass& ss = ModelClass<TDBPlanISSCrediting>(s, Txt("TDBPlanISSCrediting"));
    Indexed(ss, Txt("FinalAvgSSIL"), +[](TDBPlanISSCrediting& o, int y) { return o.FinalAvgSSIL(y); });
    GetSet(ss, Txt("BelowCrediting"), +[](TDBPlanISSCrediting& o) { return o.BelowCrediting; }, +[](TDBPlanISSCrediting& o, double v) { o.BelowCrediting = v; });
    GetSet(ss, Txt("AboveCrediting"), +[](TDBPlanISSCrediting& o) { return o.AboveCrediting; }, +[](TDBPlanISSCrediting& o, double v) { o.AboveCrediting = v; });
    GetSet(ss, Txt("Factor"), +[](TDBPlanISSCrediting& o) { return o.Factor; }, +[](TDBPlanISSCrediting& o, double v) { o.Factor = v; });
    GetSet(ss, Txt("UseRetireYear"), +[](TDBPlanISSCrediting& o) { return o.UseRetireYear; }, +[](TDBPlanISSCrediting& o, bool v) { o.UseRetireYear = v; });
    GetSet(ss, Txt("Years"), +[](TDBPlanISSCrediting& o) { return o.Years; }, +[](TDBPlanISSCrediting& o, int v) { o.Years = v; });
    GetSet(ss, Txt("Round"), +[](TDBPlanISSCrediting& o) { return o.Round; }, +[](TDBPlanISSCrediting& o, bool v) { o.Round = v; });
    GetSet(ss, Txt("RoundValue"), +[](TDBPlanISSCrediting& o) { return o.RoundValue; }, +[](TDBPlanISSCrediting& o, double v) { o.RoundValue = v; });
    DefineAssign<TDBPlanISSCrediting>(ss, Txt("aSSIL: TDBPlanISSCrediting"));
    GetSet(ss, Txt("FirstTierMethod"), +[](TDBPlanISSCrediting& o) { return o.FirstTierMethod; },
           +[](TDBPlanISSCrediting& o, TDBSSIFirstTierMethod v) { o.FirstTierMethod = v; });
    GetSet(ss, Txt("LimitFASYears"), +[](TDBPlanISSCrediting& o) { return o.LimitFASYears; }, +[](TDBPlanISSCrediting& o, bool v) { o.LimitFASYears = v; });
    GetSet(ss, Txt("MaxFASYears"), +[](TDBPlanISSCrediting& o) { return o.MaxFASYears; }, +[](TDBPlanISSCrediting& o, int v) { o.MaxFASYears = v; });

    TScriptClass& ts = ModelClass<TBenefitCreditingItems>(s, Txt("TBenefitCreditingItems"));
    Fn(ts, Txt("GetHighTier"), +[](TBenefitCreditingItems& o, double v) { return const_cast<TBenefitCreditingItem*>(o.GetHighTier(v)); },
       Txt("aHighValue: double"));
    FnS(ts, Txt("Clear"), +[](TScripter& sc, TBenefitCreditingItems& o) { ForgetItems(sc, o); o.Clear(); });
    DefineAssign<TBenefitCreditingItems>(ts, Txt("aItems: TBenefitCreditingItems"), ForgetItems<TBenefitCreditingItems>);
    ListItems<TBenefitCreditingItems>(ts, "Tier");

    PlanDefineAgeGrid(s);
    TScriptBinder<TDBCrediting>(s, Txt("TDBCrediting")).Constructor<>();
    TScriptClass& c = *s.FindClass(Txt("TDBCrediting"));
    // The tiers are held by value and move when one is added: handles to them turn stale first.
    FnS(c, Txt("Clear"), +[](TScripter& sc, TDBCrediting& o) { ForgetItems(sc, o.Tiers); o.Clear(); });
    DefineAssign<TDBCrediting>(c, Txt("aCrediting: TDBCrediting"), [](TScripter& sc, TDBCrediting& o) { ForgetItems(sc, o.Tiers); });
    FnS(c, Txt("AddAgeCrediting"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ForgetItems(sc, o.Tiers); o.AddAgeCrediting(e, v); },
                   Txt("aEnding: Double; aCrediting: Double"));
    FnS(c, Txt("AddYOSCrediting"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ForgetItems(sc, o.Tiers); o.AddYOSCrediting(e, v); },
                   Txt("aEnding: Double; aCrediting: Double"));
    FnS(c, Txt("AddDOECrediting"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ForgetItems(sc, o.Tiers); o.AddDOECrediting(e, v); },
                   Txt("aEnding: TDateTime; aCrediting: Double"));
    FnS(c, Txt("AddAgePlusYOS"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ForgetItems(sc, o.Tiers); o.AddAgePlusYOS(e, v); },
                   Txt("aEnding: double; aCrediting: double"));
    FnS(c, Txt("AddYOSTierWithBase"), +[](TScripter& sc, TDBCrediting& o, double e, double v, double b) {
        ForgetItems(sc, o.Tiers);
        o.AddYOSTierWithBase(e, v, b);
    },
       Txt("aEnding: double; aCrediting: double; aBaseCrediting: double"));
    Get(c, Txt("FASYearsInverse"), +[](TDBCrediting& o) { return o.FASYearsInverse(); });
    Get(c, Txt("Tiers"), +[](TDBCrediting& o) { return &o.Tiers; });
    Get(c, Txt("SSIL"), +[](TDBCrediting& o) { return &o.SSIL; });
    Get(c, Txt("AgeGrid"), +[](TDBCrediting& o) { return &o.AgeGrid; });
    GetSet(c, Txt("HasStartDate"), +[](TDBCrediting& o) { return o.HasStartDate; }, +[](TDBCrediting& o, bool v) { o.HasStartDate = v; });
    GetSet(c, Txt("StartDate"), +[](TDBCrediting& o) { return o.StartDate; }, +[](TDBCrediting& o, double v) { o.StartDate = v; });
    GetSet(c, Txt("HasEndDate"), +[](TDBCrediting& o) { return o.HasEndDate; }, +[](TDBCrediting& o, bool v) { o.HasEndDate = v; });
    GetSet(c, Txt("EndDate"), +[](TDBCrediting& o) { return o.EndDate; }, +[](TDBCrediting& o, double v) { o.EndDate = v; });
    GetSet(c, Txt("FASYears"), +[](TDBCrediting& o) { return o.FASYears(); }, +[](TDBCrediting& o, int v) { o.SetFASYears(v); });
    GetSet(c, Txt("FASLimitMethod"), +[](TDBCrediting& o) { return o.FASLimitMethod; }, +[](TDBCrediting& o, TDBFASLimitMethod v) { o.FASLimitMethod = v; });
    GetSet(c, Txt("FASLimitValue"), +[](TDBCrediting& o) { return o.FASLimitValue; }, +[](TDBCrediting& o, Currency v) { o.FASLimitValue = v; });
    GetSet(c, Txt("FASLimitCOLA"), +[](TDBCrediting& o) { return o.FASLimitCOLA; }, +[](TDBCrediting& o, double v) { o.FASLimitCOLA = v; });
    GetSet(c, Txt("FASLimitBaseYear"), +[](TDBCrediting& o) { return o.FASLimitBaseYear; }, +[](TDBCrediting& o, int v) { o.FASLimitBaseYear = v; });
    GetSet(c, Txt("FASLimitRoundFactor"), +[](TDBCrediting& o) { return o.FASLimitRoundFactor; },
           +[](TDBCrediting& o, double v) { o.FASLimitRoundFactor = v; });
    GetSet(c, Txt("MaxPercent"), +[](TDBCrediting& o) { return o.MaxPercent; }, +[](TDBCrediting& o, double v) { o.MaxPercent = v; });
    GetSet(c, Txt("MaxAnnualBenefitDollar"), +[](TDBCrediting& o) { return o.MaxAnnualBenefitDollar; }, +[](TDBCrediting& o, Currency v) { o.MaxAnnualBenefitDollar = v; });
    GetSet(c, Txt("AllowFractionalYears"), +[](TDBCrediting& o) { return o.AllowFractionalYears; }, +[](TDBCrediting& o, bool v) { o.AllowFractionalYears = v; });
    GetSet(c, Txt("CreditingMethod"), +[](TDBCrediting& o) { return o.CreditingMethod; },
           +[](TDBCrediting& o, TDBPlanCreditingMethod v) { o.CreditingMethod = v; });
    GetSet(c, Txt("ShowFAS"), +[](TDBCrediting& o) { return o.ShowFAS; }, +[](TDBCrediting& o, bool v) { o.ShowFAS = v; });
    GetSet(c, Txt("ProrateMethod"), +[](TDBCrediting& o) { return o.ProrateMethod; },
           +[](TDBCrediting& o, TDBCreditingProrateMethod v) { o.ProrateMethod = v; });

    TScriptClass& l = ModelClass<TDBCreditingList>(s, Txt("TDBCreditingList"));
    auto forgetMethods = [](TScripter& sc, TDBCreditingList& o) {
        ForgetItems(sc, o, [](const TDBCrediting& c) -> auto& { return c.Tiers; });
    };
    Creator<TDBCreditingList>(l, 0, [](TScriptMachine&) { return new TDBCreditingList; });
    // The list keeps a copy of the method a script gives; the script keeps its own object.
    TScriptClass* methodClass = &c;
    l.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [methodClass](TScriptMachine& m) {
        TDBCreditingList& o = SelfOf<TDBCreditingList>(m);
        const TDBCrediting& item = ObjectArg<TDBCrediting>(m, 0, *methodClass);
        const int at = o.Count();
        o.Add().Assign(item);
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(at)));
    }, false, 0, Txt("AItem: TDBCrediting"));
    FnS(l, Txt("Clear"), +[](TScripter& sc, TDBCreditingList& o) {
        ForgetItems(sc, o, [](const TDBCrediting& c) -> auto& { return c.Tiers; });
        o.Clear();
    });
    (void)forgetMethods;
    Fn(l, Txt("GetCreditingMethodForDOEDate"), +[](TDBCreditingList& o, double d) { return o.GetCreditingMethodForDOEDate(d); }, Txt("aDOE: TDate"));
    DefineAssign<TDBCreditingList>(l, Txt("aItems: TDBCreditingList"), [](TScripter& sc, TDBCreditingList& o) {
        ForgetItems(sc, o, [](const TDBCrediting& c) -> auto& { return c.Tiers; });
    });
    Get(l, Txt("Count"), +[](TDBCreditingList& o) { return o.Count(); });
    // Two names for the methods; neither is the default.
    for (const char* name : {"Items", "Methods"})
        Indexed(l, Txt(name), +[](TDBCreditingList& o, int i) { return ItemAt(o, i, "Crediting method"); });
    GetSet(l, Txt("CreditingDateMethod"), +[](TDBCreditingList& o) { return o.CreditingDateMethod; }, +[](TDBCreditingList& o, int v) {
        CheckIndex(v, 0, 1, "CreditingDateMethod");
        o.CreditingDateMethod = v;
    });
    GetSet(l, Txt("ScriptAllowsDateYOSMethod"), +[](TDBCreditingList& o) { return o.ScriptAllowsDateYOSMethod; },
           +[](TDBCreditingList& o, bool v) { o.ScriptAllowsDateYOSMethod = v; });
}

void PlanDefineOptions(TScripter& s)
{
    TScriptClass& b = ModelClass<TDBPlanBaseOption>(s, Txt("TDBPlanBaseOption"));
    Creator<TDBPlanBaseOption>(b, 1, [](TScriptMachine& m) {
        return new TDBPlanBaseOption(static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(m.Scripter()))));
    }, Txt("aDBPlan: TDBPlan"));
    // Copying drops the option's scripter: a script cannot do that to an option whose script runs.
    b.DefineMethod(Txt("Assign"), 1, K::Unassigned, nullptr, [](TScriptMachine& m) {
        TDBPlanBaseOption& o = SelfOf<TDBPlanBaseOption>(m);
        const auto& source = ObjectArg<TDBPlanBaseOption>(m, 0, ScriptBind::ClassOf<TDBPlanBaseOption>(m.Scripter()));
        if (&source == &o) return;
        if (o.RunningScript()) throw EScriptError(Txt("The option cannot be assigned while its script runs"), 0, 0, false);
        o.Assign(source);
    }, false, 0, Txt("aOption: TDBPlanBaseOption"));
    Fn(b, Txt("InitScripter"), +[](TDBPlanBaseOption& o) { o.InitScripter(); });
    Fn(b, Txt("SetDescription"), +[](TDBPlanBaseOption& o, QString t) { o.SetDescription(t); }, Txt("aDescript: String"));
    Fn(b, Txt("ScriptContains"), +[](TDBPlanBaseOption& o, QString t) { return o.ScriptContains(t); }, Txt("aSearchStr: string"));
    Get(b, Txt("Guarantee"), +[](TDBPlanBaseOption& o) { return o.Guarantee(); });
    Get(b, Txt("DescriptionTxt"), +[](TDBPlanBaseOption& o) { return o.DescriptionTxt(); });
    // The description as a stream of the script's own, over memory.
    b.DefineProp(Txt("Description"), K::Object, [](TScriptMachine& m) {
        auto* stream = new TScriptMemoryStream;
        stream->SetDataString(SelfOf<TDBPlanBaseOption>(m).DescriptionTxt());
        stream->Position = 0;
        m.ReturnOutputArg(m.Scripter().ObjectToValue(stream, &ScriptBind::ClassOf<TScriptMemoryStream>(m.Scripter()), true));
    });
    // The option's own scripter, only held: its handle turns stale when the option drops it.
    TScriptClass& scripterCls = EnsureModelClass<TScripter>(s, Txt("TScripter"));
    b.DefineProp(Txt("TMSScripter2"), K::Object, [&scripterCls](TScriptMachine& m) {
        TScripter* own = SelfOf<TDBPlanBaseOption>(m).Scripter();
        m.ReturnOutputArg(own ? m.Scripter().ObjectToValue(own, &scripterCls, false, own->AliveToken().lock()) : TScriptValue::Object(0));
    });
    EnsureModelClass<TScriptLineAdjs>(s, Txt("TScriptLineAdjs"));
    Get(b, Txt("ScriptLineAdjs"), +[](TDBPlanBaseOption& o) { return &o.ScriptLineAdjs; });
    Get(b, Txt("ScriptErrorOccurred"), +[](TDBPlanBaseOption& o) { return o.ScriptErrorOccurred; });
    Get(b, Txt("ScriptErrorMsg"), +[](TDBPlanBaseOption& o) { return o.ScriptErrorMsg; });
    Indexed(b, Txt("ScriptedCalc"), +[](TDBPlanBaseOption& o, int i) {
        CheckIndex(i, 0, 12, "ScriptedCalc");
        return o.ScriptedCalc(i);
    });
    Get(b, Txt("TMSScripterText"), +[](TDBPlanBaseOption& o) { return o.TMSScripterText(); });
    Get(b, Txt("ScripterInitialized"), +[](TDBPlanBaseOption& o) { return o.ScripterInitialized(); });
    Get(b, Txt("ActiveProc"), +[](TDBPlanBaseOption& o) { return o.ActiveProc(); });
    Get(b, Txt("RunningScript"), +[](TDBPlanBaseOption& o) { return o.RunningScript(); });
    GetSet(b, Txt("Name"), +[](TDBPlanBaseOption& o) { return o.Name; }, +[](TDBPlanBaseOption& o, QString v) { o.Name = v; });
    GetSet(b, Txt("ShortName"), +[](TDBPlanBaseOption& o) { return o.ShortName; }, +[](TDBPlanBaseOption& o, QString v) { o.ShortName = v; });
    GetSet(b, Txt("FullName"), +[](TDBPlanBaseOption& o) { return o.FullName; }, +[](TDBPlanBaseOption& o, QString v) { o.FullName = v; });
    GetSet(b, Txt("SpousePercent"), +[](TDBPlanBaseOption& o) { return o.SpousePercent; }, +[](TDBPlanBaseOption& o, double v) { o.SpousePercent = v; });
    GetSet(b, Txt("GuaranteeCount"), +[](TDBPlanBaseOption& o) { return o.GuaranteeCount; }, +[](TDBPlanBaseOption& o, int v) { o.GuaranteeCount = v; });
    GetSet(b, Txt("Scripted"), +[](TDBPlanBaseOption& o) { return o.Scripted; }, +[](TDBPlanBaseOption& o, bool v) { o.Scripted = v; });
    Get(b, Txt("TMSScript"), +[](TDBPlanBaseOption& o) { return o.TMSScript; });

    TScriptClass& pr = ModelClass<TPrimaryOption>(s, Txt("TPrimaryOption"), Txt("TDBPlanBaseOption"));
    Creator<TPrimaryOption>(pr, 1, [](TScriptMachine& m) {
        return new TPrimaryOption(static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(m.Scripter()))));
    }, Txt("aDBPlan: TDBPlan"));
    Fn(pr, Txt("Clear"), +[](TPrimaryOption& o) { o.Clear(); });
    Get(pr, Txt("SpouseHasPercent"), +[](TPrimaryOption& o) { return o.SpouseHasPercent(); });
    EnsureModelClass<QStringList>(s, Txt("TStringList"));
    Get(pr, Txt("SpouseBenefitLossNotes"), +[](TPrimaryOption& o) { return &o.SpouseBenefitLossNotes; });
    GetSet(pr, Txt("SpouseBenefitLoss"), +[](TPrimaryOption& o) { return o.SpouseBenefitLoss; },
           +[](TPrimaryOption& o, TDBSpouseBenefitLostMethod v) { o.SpouseBenefitLoss = v; });

    using OT = TDBPlanOptionTable;
    TScriptClass& ot = ModelClass<OT>(s, Txt("TDBPlanOptionTable"));
    Creator<OT>(ot, 2, [](TScriptMachine& m) {
        auto* opt = static_cast<TDBPlanBaseOption*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlanBaseOption>(m.Scripter())));
        return new OT(dynamic_cast<TDBPlanOption*>(opt), Arg<int>(m, 1));
    }, Txt("aOption: TDBPlanBaseOption; aTranslateMethod: TTranslateMethod"));
    DefineAssign<OT>(ot, Txt("aTable: TDBPlanOptionTable"));
    IniFileClass<TMemIniFile>(s);
    Fn(ot, Txt("SaveToINIFile"), +[](OT& o, TMemIniFile* f, QString sec) {
        if (!f) throw EScriptError(Txt("SaveToINIFile needs an INI file"), 0, 0, false);
        o.SaveToINIFile(*f, sec);
    }, Txt("aIF: TMemINIFile; aSection: String"));
    Fn(ot, Txt("LoadFromINIFile"), +[](OT& o, TMemIniFile* f, QString sec) {
        if (!f) throw EScriptError(Txt("LoadFromINIFile needs an INI file"), 0, 0, false);
        o.LoadFromINIFile(*f, sec);
    }, Txt("aIF: TMemINIFile; aSection: String"));
    // Single precision ages, as the table keeps them.
    Fn(ot, Txt("GetPercent"), +[](OT& o, double c, double sp, int& msg, int& cp, int& spp) {
        return o.GetPercent(static_cast<float>(c), static_cast<float>(sp), msg, cp, spp);
    }, Txt("aClientAge: single; aSpouseAge: single; aMsgType: TDBOptionTableWarningMsgType; aClientProblemAge: integer; aSpouseProblemAge: integer"));
    Get(ot, Txt("MinClientAge"), +[](OT& o) { return o.MinClientAge(); });
    Get(ot, Txt("MaxClientAge"), +[](OT& o) { return o.MaxClientAge(); });
    Get(ot, Txt("MinSpouseAge"), +[](OT& o) { return o.MinSpouseAge(); });
    Get(ot, Txt("MaxSpouseAge"), +[](OT& o) { return o.MaxSpouseAge(); });
    GetSet(ot, Txt("RequiresSpouseDOB"), +[](OT& o) { return o.RequiresSpouseDOB; }, +[](OT& o, bool v) { o.RequiresSpouseDOB = v; });
    GetSet(ot, Txt("TranslateMethod"), +[](OT& o) { return o.TranslateMethod; }, +[](OT& o, int v) { o.TranslateMethod = v; });

    using OP = TDBPlanOption;
    TScriptClass& op = ModelClass<OP>(s, Txt("TDBPlanOption"), Txt("TDBPlanBaseOption"));
    Creator<OP>(op, 11, [](TScriptMachine& m) {
        TScripter& sc = m.Scripter();
        auto* plan = static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(sc)));
        auto* options = static_cast<TDBPlanOptions*>(m.GetInputObject(1, &ScriptBind::ClassOf<TDBPlanOptions>(sc)));
        auto* descrip = static_cast<TScriptMemoryStream*>(m.GetInputObject(5, &ScriptBind::ClassOf<TScriptMemoryStream>(sc)));
        return new OP(plan, options, Arg<int>(m, 2), Arg<int>(m, 3), Arg<QString>(m, 4), descrip ? descrip->DataString() : QString(),
                      Arg<double>(m, 6), Arg<double>(m, 7), Arg<int>(m, 8), Arg<int>(m, 9), Arg<bool>(m, 10));
    }, Txt("aDBPlan: TDBPlan; aOptions: TDBPlanOptions; aOptionID: integer; aOrder: integer; aOptionName: String; aDescrip: TStream; aClientPercent: double; aSpousePercent: double; aSpousePercentMethod: TDBSpousePercentMethod; aGuaranteeCount: integer; aScripted: boolean"));
    // Copying drops the option's scripter: not while its script runs.
    DefineAssign<OP>(op, Txt("aOption: TDBPlanOption"), [](TScripter&, OP& o) {
        if (o.RunningScript()) throw EScriptError(Txt("The option cannot be assigned while its script runs"), 0, 0, false);
    });
    Fn(op, Txt("GetOptionTablePercent"), +[](OP& o, double c, double sp, int& msg, int& cp, int& spp) {
        return o.GetOptionTablePercent(c, sp, msg, cp, spp);
    }, Txt("aClientAge: double; aSpouseAge: double; aWarningType: TDBOptionTableWarningMsgType; aClientProblemAge: integer; aSpouseProblemAge: integer"));
    Get(op, Txt("OptionID"), +[](OP& o) { return o.OptionID; });
    Get(op, Txt("Order"), +[](OP& o) { return o.Order; });
    Get(op, Txt("Popup"), +[](OP& o) { return o.Popup(); });
    Get(op, Txt("Table"), +[](OP& o) { return &o.Table; });
    Get(op, Txt("Info"), +[](OP& o) { return o.Info(); });
    Get(op, Txt("SpousePercentMethod"), +[](OP& o) { return o.SpousePercentMethod; });
    Get(op, Txt("Editable"), +[](OP& o) { return o.Editable(); });
    GetSet(op, Txt("ClientPercent"), +[](OP& o) { return o.ClientPercent; }, +[](OP& o, double v) { o.ClientPercent = v; });
    GetSet(op, Txt("EditPrimaryPercent"), +[](OP& o) { return o.EditPrimaryPercent; }, +[](OP& o, bool v) { o.EditPrimaryPercent = v; });
    GetSet(op, Txt("EditClientPercent"), +[](OP& o) { return o.EditClientPercent; }, +[](OP& o, bool v) { o.EditClientPercent = v; });
    GetSet(op, Txt("EditSpousePercent"), +[](OP& o) { return o.EditSpousePercent; }, +[](OP& o, bool v) { o.EditSpousePercent = v; });
    GetSet(op, Txt("EditSpouseDollar"), +[](OP& o) { return o.EditSpouseDollar; }, +[](OP& o, bool v) { o.EditSpouseDollar = v; });
    GetSet(op, Txt("MinCustomSpousePercent"), +[](OP& o) { return o.MinCustomSpousePercent; }, +[](OP& o, double v) { o.MinCustomSpousePercent = v; });
    GetSet(op, Txt("MaxCustomSpousePercent"), +[](OP& o) { return o.MaxCustomSpousePercent; }, +[](OP& o, double v) { o.MaxCustomSpousePercent = v; });

    using OPS = TDBPlanOptions;
    TScriptClass& ops = ModelClass<OPS>(s, Txt("TDBPlanOptions"));
    Creator<OPS>(ops, 1, [](TScriptMachine& m) {
        return new OPS(static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(m.Scripter()))));
    }, Txt("aDBPlan: TDBPlan"));
    DefineAssign<OPS>(ops, Txt("aOptions: TDBPlanOptions"), [](TScripter& sc, OPS& o) {
        for (int i = 0; i < o.Count(); ++i)
            if (o.Items(i).RunningScript()) throw EScriptError(Txt("The options cannot be replaced while one's script runs"), 0, 0, false);
        ForgetItems(sc, o);
    });
    // The list takes over an option the script built; the index is where it went before the list sorted.
    ops.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [](TScriptMachine& m) {
        auto* item = static_cast<OP*>(m.GetInputObject(0, &ScriptBind::ClassOf<OP>(m.Scripter())));
        if (!item) throw EScriptError(Txt("TDBPlanOptions.Add needs an option"), 0, 0, false);
        if (!m.Scripter().OwnsObject(item)) throw EScriptError(Txt("The option belongs to another list"), 0, 0, false);
        OPS& list = SelfOf<OPS>(m);
        const int at = list.Count();
        m.Scripter().DisownObject(item);
        list.Add(std::unique_ptr<OP>(item));
        m.ReturnOutputArg(TScriptValue(at));
    }, false, 0, Txt("AItem: TDBPlanOption"));
    Fn(ops, Txt("IndexByFullName"), +[](OPS& o, QString n) { return o.IndexByFullName(n); }, Txt("aFullName: string"));
    Fn(ops, Txt("ByID"), +[](OPS& o, int id) { return o.ByID(id); }, Txt("aID: integer"));
    Fn(ops, Txt("ScriptContains"), +[](OPS& o, QString t) { return o.ScriptContains(t); }, Txt("aSearchStr: string"));
    Indexed(ops, Txt("ByName"), +[](OPS& o, QString n) { return o.ByName(n); });
    Get(ops, Txt("HasCustomCalcs"), +[](OPS& o) { return o.HasCustomCalcs(); });
    Get(ops, Txt("PopupText"), +[](OPS& o) { return o.PopupText(); });
    Get(ops, Txt("VisibilityScripted"), +[](OPS& o) { return o.VisibilityScripted(); });
    GetSet(ops, Txt("PopupTextMethod"), +[](OPS& o) { return o.PopupTextMethod; }, +[](OPS& o, TDBPopupOptionText v) { o.PopupTextMethod = v; });
    GetSet(ops, Txt("CustomPopupText"), +[](OPS& o) { return o.CustomPopupText; }, +[](OPS& o, QString v) { o.CustomPopupText = v; });
    GetSet(ops, Txt("CalcsUsePercentOfPrimary"), +[](OPS& o) { return o.CalcsUsePercentOfPrimary; },
           +[](OPS& o, bool v) { o.CalcsUsePercentOfPrimary = v; });
    GetSet(ops, Txt("InterpolateAgeMethod"), +[](OPS& o) { return o.InterpolateAgeMethod; },
           +[](OPS& o, TDBOptionTableInterpolateMethod v) { o.InterpolateAgeMethod = v; });
    GetSet(ops, Txt("NumDecSurvivorPercent"), +[](OPS& o) { return o.NumDecSurvivorPercent; }, +[](OPS& o, int v) { o.NumDecSurvivorPercent = v; });
    GetSet(ops, Txt("NumDecOptionGrid"), +[](OPS& o) { return o.NumDecOptionGrid; }, +[](OPS& o, int v) { o.NumDecOptionGrid = v; });
    ListItems<OPS>(ops, "Option");
}

void PlanDefineCOLAAndDeferred(TScripter& s)
{
    using CR = TCOLARequirement;
    TScriptClass& cr = ModelClass<CR>(s, Txt("TCOLARequirement"));
    Creator<CR>(cr, 4, [](TScriptMachine& m) {
        auto* r = new CR;
        r->AgeAtRetirement = Arg<double>(m, 0);
        r->AgeInRetirement = Arg<double>(m, 1);
        r->RetireYOS = Arg<double>(m, 2);
        r->RetireYears = Arg<double>(m, 3);
        return r;
    }, Txt("aAgeAtRetirement: double; aAgeInRetirement: double; aRetireYOS: double; aRetireYears: double"));
    GetSet(cr, Txt("AgeAtRetirement"), +[](CR& o) { return o.AgeAtRetirement; }, +[](CR& o, double v) { o.AgeAtRetirement = v; });
    GetSet(cr, Txt("AgeInRetirement"), +[](CR& o) { return o.AgeInRetirement; }, +[](CR& o, double v) { o.AgeInRetirement = v; });
    GetSet(cr, Txt("RetireYOS"), +[](CR& o) { return o.RetireYOS; }, +[](CR& o, double v) { o.RetireYOS = v; });
    GetSet(cr, Txt("RetireYears"), +[](CR& o) { return o.RetireYears; }, +[](CR& o, double v) { o.RetireYears = v; });

    using CRS = TCOLARequirements;
    TScriptClass& crs = ModelClass<CRS>(s, Txt("TCOLARequirements"));
    Creator<CRS>(crs, 1, [](TScriptMachine&) { return new CRS; }, Txt("aCOLA: TDBCOLA"));
    // The list copies the requirement a script gives; one of all zeros adds nothing (-1).
    TScriptClass* crCls = &cr;
    crs.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [crCls](TScriptMachine& m) {
        CRS& o = SelfOf<CRS>(m);
        const CR& item = ObjectArg<CR>(m, 0, *crCls);
        const int at = o.Count();
        ForgetItems(m.Scripter(), o);
        const bool added = o.Add(item.AgeAtRetirement, item.AgeInRetirement, item.RetireYOS, item.RetireYears) != nullptr;
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(added ? at : -1)));
    }, false, 0, Txt("AItem: TCOLARequirement"));
    FnS(crs, Txt("Clear"), +[](TScripter& sc, CRS& o) { ForgetItems(sc, o); o.Clear(); });
    Fn(crs, Txt("QualifiesForCOLA"), +[](CRS& o, double a, double i, double y, double r) { return o.QualifiesForCOLA(a, i, y, r); },
       Txt("aAgeAtRetirement: double; aAgeInRetirement: double; aRetireYOS: double; aRetireYears: double"));
    Fn(crs, Txt("Count"), +[](CRS& o) { return o.Count(); });
    DefineAssign<CRS>(crs, Txt("aItems: TCOLARequirements"), ForgetItems<CRS>);
    crs.DefineProp(Txt("Items"), K::Object, [](TScriptMachine& m) {
        m.ReturnOutputArg(ObjectValue(m.Scripter(), ItemAt(SelfOf<CRS>(m), m.GetArrayIndex(0).ToInteger(), "COLA requirement")));
    }, {}, nullptr, false, 1);

    using PD = TDBPlanDeferredRetire;
    TScriptClass& pd = ModelClass<PD>(s, Txt("TDBPlanDeferredRetire"));
    Creator<PD>(pd, 0, [](TScriptMachine&) { return new PD; });
    DefineAssign<PD>(pd, Txt("aDeferredRetire: TDBPlanDeferredRetire"));
    Get(pd, Txt("Allowed"), +[](PD& o) { return o.Allowed(); });
    GetSet(pd, Txt("PlanAllows"), +[](PD& o) { return o.PlanAllows; }, +[](PD& o, bool v) { o.PlanAllows = v; });
    GetSet(pd, Txt("ScriptAllows"), +[](PD& o) { return o.ScriptAllows; }, +[](PD& o, bool v) { o.ScriptAllows = v; });
    GetSet(pd, Txt("CalcsOccur"), +[](PD& o) { return o.CalcsOccur; }, +[](PD& o, int v) { o.CalcsOccur = v; });
    GetSet(pd, Txt("UserSelectsCalcTimeForSeparationBefore"), +[](PD& o) { return o.UserSelectsCalcTimeForSeparationBefore; },
           +[](PD& o, bool v) { o.UserSelectsCalcTimeForSeparationBefore = v; });

    using CO = TDBCOLA;
    TScriptClass& co = ModelClass<CO>(s, Txt("TDBCOLA"));
    Creator<CO>(co, 1, [](TScriptMachine& m) {
        return new CO(static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(m.Scripter()))));
    }, Txt("aDBPlan: TDBPlan"));
    DefineAssign<CO>(co, Txt("aCOLA: TDBCOLA"), [](TScripter& sc, CO& o) { ForgetItems(sc, o.Requirements); });
    Get(co, Txt("EffectiveRate"), +[](CO& o) { return o.EffectiveRate(); });
    Get(co, Txt("EffectiveCILPercent"), +[](CO& o) { return o.EffectiveCILPercent(); });
    Get(co, Txt("EffectiveMinPercent"), +[](CO& o) { return o.EffectiveMinPercent(); });
    Get(co, Txt("EffectiveMaxPercent"), +[](CO& o) { return o.EffectiveMaxPercent(); });
    Get(co, Txt("MaxMonthlyBenefitForCOLA"), +[](CO& o) { return o.MaxMonthlyBenefitForCOLA(); });
    Get(co, Txt("MaxMonthlyIncrease"), +[](CO& o) { return o.MaxMonthlyIncrease(); });
    Get(co, Txt("EffectiveMaxTotalRetireCOLA"), +[](CO& o) { return o.EffectiveMaxTotalRetireCOLA(); });
    Get(co, Txt("Requirements"), +[](CO& o) { return &o.Requirements; });
    Get(co, Txt("Descrip"), +[](CO& o) { return o.Descrip(); });
    GetSet(co, Txt("AllowOverride"), +[](CO& o) { return o.AllowOverride; }, +[](CO& o, bool v) { o.AllowOverride = v; });
    GetSet(co, Txt("Method"), +[](CO& o) { return o.Method; }, +[](CO& o, int v) { o.Method = v; });
    GetSet(co, Txt("Month"), +[](CO& o) { return o.Month; }, +[](CO& o, int v) { o.Month = v; });
    GetSet(co, Txt("Prorate"), +[](CO& o) { return o.Prorate; }, +[](CO& o, bool v) { o.Prorate = v; });
    GetSet(co, Txt("Rate"), +[](CO& o) { return o.Rate(); }, +[](CO& o, double v) { o.SetRate(v); });
    GetSet(co, Txt("CILPercent"), +[](CO& o) { return o.CILPercent(); }, +[](CO& o, double v) { o.SetCILPercent(v); });
    GetSet(co, Txt("MinPercent"), +[](CO& o) { return o.MinPercent(); }, +[](CO& o, double v) { o.SetMinPercent(v); });
    GetSet(co, Txt("MaxPercent"), +[](CO& o) { return o.MaxPercent(); }, +[](CO& o, double v) { o.SetMaxPercent(v); });
    GetSet(co, Txt("MaxAnnualBenefitForCOLA"), +[](CO& o) { return o.MaxAnnualBenefitForCOLA(); },
           +[](CO& o, double v) { o.SetMaxAnnualBenefitForCOLA(v); });
    GetSet(co, Txt("HasMaxCOLAReduction"), +[](CO& o) { return o.HasMaxCOLAReduction; }, +[](CO& o, bool v) { o.HasMaxCOLAReduction = v; });
    GetSet(co, Txt("MaxCOLAReduction"), +[](CO& o) { return o.MaxCOLAReduction; }, +[](CO& o, double v) { o.MaxCOLAReduction = v; });
    GetSet(co, Txt("MaxAnnualIncrease"), +[](CO& o) { return o.MaxAnnualIncrease(); }, +[](CO& o, double v) { o.SetMaxAnnualIncrease(v); });
    GetSet(co, Txt("ScriptHasCOLA"), +[](CO& o) { return o.ScriptHasCOLA; }, +[](CO& o, bool v) { o.ScriptHasCOLA = v; });
    GetSet(co, Txt("MaxTotalRetireCOLA"), +[](CO& o) { return o.MaxTotalRetireCOLA(); }, +[](CO& o, double v) { o.SetMaxTotalRetireCOLA(v); });

    using RP = TDBPlanReductionPrompt;
    TScriptClass& rp = ModelClass<RP>(s, Txt("TDBPlanReductionPrompt"));
    DefineAssign<RP>(rp, Txt("aReducePrompt: TDBPlanReductionPrompt"));
    GetSet(rp, Txt("Enabled"), +[](RP& o) { return o.Enabled(); }, +[](RP& o, bool v) { o.SetEnabled(v); });
    GetSet(rp, Txt("Text"), +[](RP& o) { return o.Text; }, +[](RP& o, QString v) { o.Text = v; });
}

void PlanDefineTermsAndCashAct(TScripter& s)
{
    using TM = TDBTerm;
    TScriptClass& tm = ModelClass<TM>(s, Txt("TDBTerm"));
    Creator<TM>(tm, 3, [](TScriptMachine& m) {
        auto* t = new TM;
        t->TermType = Arg<TDBPlanTerminology>(m, 0);
        t->NewTerm = Arg<QString>(m, 1);
        t->NewAbbr = Arg<QString>(m, 2);
        return t;
    }, Txt("aTermType: TDBPlanTerminology; aTerm: string; aAbbr: string"));
    Get(tm, Txt("TermType"), +[](TM& o) { return o.TermType; });
    Get(tm, Txt("DefaultName"), +[](TM& o) { return o.DefaultName(); });
    Get(tm, Txt("DefaultAbbr"), +[](TM& o) { return o.DefaultAbbr(); });
    Get(tm, Txt("NewTerm"), +[](TM& o) { return o.NewTerm; });
    Get(tm, Txt("NewAbbr"), +[](TM& o) { return o.NewAbbr; });
    Get(tm, Txt("HasAbbr"), +[](TM& o) { return o.HasAbbr(); });

    // The terms are kept by value: a script reads them through the list's text members.
    using TMS = TDBTerms;
    TScriptClass& tms = ModelClass<TMS>(s, Txt("TDBTerms"));
    Creator<TMS>(tms, 1, [](TScriptMachine& m) {
        return new TMS(static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(m.Scripter()))));
    }, Txt("aDBPlan: TDBPlan"));
    DefineAssign<TMS>(tms, Txt("aTerms: TDBTerms"));
    Fn(tms, Txt("GetByType"), +[](TMS& o, TDBPlanTerminology t) {
        const TM* term = o.GetByType(t);
        return term ? term->NewTerm : QString();
    }, Txt("aTermType: TDBPlanTerminology"));
    Fn(tms, Txt("Add"), +[](TMS& o, TDBPlanTerminology t, QString term, QString abbr) {
        o.Add(t, term, abbr);
        return const_cast<TM*>(o.GetByType(t));
    }, Txt("aTermType: TDBPlanTerminology; aTerm: string; aAbbr: string"));
    Indexed(tms, Txt("Term"), +[](TMS& o, TDBPlanTerminology t) { return o.Term(t); });
    Indexed(tms, Txt("TermAbbr"), +[](TMS& o, TDBPlanTerminology t) { return o.TermAbbr(t); });
    tms.SetDefaultProperty(Txt("Term"));

    using SC = TDBActScripted;
    TScriptClass& sc = ModelClass<SC>(s, Txt("TDBActScripted"));
    Creator<SC>(sc, 1, [](TScriptMachine& m) {
        return new SC(static_cast<TDBPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBPlan>(m.Scripter()))));
    }, Txt("aDBPlan: TDBPlan"));
    DefineAssign<SC>(sc, Txt("aItem: TDBActScripted"));
    Fn(sc, Txt("Initialize"), +[](SC& o) { o.Initialize(); });
    Get(sc, Txt("HasRetireActBalance"), +[](SC& o) { return o.HasRetireActBalance; });

    using CA = TDBPlanCashAct;
    TScriptClass& ca = ModelClass<CA>(s, Txt("TDBPlanCashAct"));
    DefineAssign<CA>(ca, Txt("aItem: TDBPlanCashAct"));
    GetSet(ca, Txt("Name"), +[](CA& o) { return o.Name; }, +[](CA& o, QString v) { o.Name = v; });
    GetSet(ca, Txt("HasAccum"), +[](CA& o) { return o.HasAccum; }, +[](CA& o, bool v) { o.HasAccum = v; });
    GetSet(ca, Txt("ShowRetireBalanceInReport"), +[](CA& o) { return o.ShowRetireBalanceInReport; },
           +[](CA& o, bool v) { o.ShowRetireBalanceInReport = v; });
    GetSet(ca, Txt("ShowLumpSumPayoutOptions"), +[](CA& o) { return o.ShowLumpSumPayoutOptions; },
           +[](CA& o, bool v) { o.ShowLumpSumPayoutOptions = v; });
}

void PlanDefineERContrib(TScripter& s)
{
    EnsureModelClass<TContribTiers>(s, Txt("TContribTiers"));
    EnsureModelClass<TDCProfitSharing>(s, Txt("TDCProfitSharing"));
    EnsureModelClass<TAnnualContribInfo>(s, Txt("TAnnualContribInfo"));

    using MB = TDCERBaseMatchingContrib;
    TScriptClass& mb = ModelClass<MB>(s, Txt("TDCERBaseMatchingContrib"));
    Creator<MB>(mb, 1, [](TScriptMachine& m) {
        return new MB(static_cast<TDCPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDCPlan>(m.Scripter()))));
    }, Txt("aDCPlan: TDCPlan"));
    DefineAssign<MB>(mb, Txt("aMatching: TDCERBaseMatchingContrib"));
    Fn(mb, Txt("ClearTiers"), +[](MB& o) { o.ClearTiers(); });
    Fn(mb, Txt("AddPercentMatchingTier"), +[](MB& o, double p, double m) { o.AddPercentMatchingTier(p, m); },
       Txt("aPercent: Double; aMatching: Double"));
    Fn(mb, Txt("AddYOSPercentMachingTier"), +[](MB& o, double p, double m, double x) { o.AddYOSPercentMachingTier(p, m, x); },
       Txt("aPercent: double; aMatching: double; aMaxPercent: double"));
    Fn(mb, Txt("SortTiers"), +[](MB& o) { o.SortTiers(); });
    Fn(mb, Txt("Contribution"), +[](MB& o, double y, Currency i, Currency ytd, Currency ee, Currency lim) {
        return o.Contribution(y, i, ytd, ee, lim);
    }, Txt("aYOS: double; aIncome: currency; aYTDIncome: currency; aEEContrib: currency; aAnnualIncomeLimit: currency"));
    Get(mb, Txt("HasERContrib"), +[](MB& o) { return o.HasERContrib(); });
    Get(mb, Txt("HasMatch"), +[](MB& o) { return o.HasMatch(); });
    Get(mb, Txt("Tiers"), +[](MB& o) { return &o.Tiers; });
    Get(mb, Txt("HasTiers"), +[](MB& o) { return o.HasTiers(); });
    Get(mb, Txt("ContribTypes"), +[](MB& o) { return static_cast<long long>(o.ContribTypes().Bits()); });
    GetSet(mb, Txt("MatchPercent"), +[](MB& o) { return o.MatchPercent; }, +[](MB& o, double v) { o.MatchPercent = v; });
    GetSet(mb, Txt("MatchMaxPercent"), +[](MB& o) { return o.MatchMaxPercent; }, +[](MB& o, double v) { o.MatchMaxPercent = v; });
    GetSet(mb, Txt("MatchMaxDollar"), +[](MB& o) { return o.MatchMaxDollar; }, +[](MB& o, double v) { o.MatchMaxDollar = v; });
    GetSet(mb, Txt("CalcTiered"), +[](MB& o) { return o.CalcTiered; }, +[](MB& o, bool v) { o.CalcTiered = v; });

    using SW = TDCPlanERSSWBContrib;
    TScriptClass& sw = ModelClass<SW>(s, Txt("TDCPlanERSSWBContrib"));
    DefineAssign<SW>(sw, Txt("aItem: TDCPlanERSSWBContrib"));
    GetSet(sw, Txt("Active"), +[](SW& o) { return o.Active; }, +[](SW& o, bool v) { o.Active = v; });
    GetSet(sw, Txt("PercentBelow"), +[](SW& o) { return o.PercentBelow; }, +[](SW& o, double v) { o.PercentBelow = v; });
    GetSet(sw, Txt("PercentAbove"), +[](SW& o) { return o.PercentAbove; }, +[](SW& o, double v) { o.PercentAbove = v; });

    using ER = TDCERContrib;
    TScriptClass& er = ModelClass<ER>(s, Txt("TDCERContrib"), Txt("TDCERBaseMatchingContrib"));
    Creator<ER>(er, 1, [](TScriptMachine& m) {
        return new ER(static_cast<TDCPlan*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDCPlan>(m.Scripter()))));
    }, Txt("aDCPlan: TDCPlan"));
    DefineAssign<ER>(er, Txt("aItem: TDCERContrib"));
    Fn(er, Txt("SortTiers"), +[](ER& o) { o.SortTiers(); });
    Fn(er, Txt("AddSalaryTier"), +[](ER& o, Currency sal, double p) { o.AddSalaryTier(sal, p); }, Txt("aSalary: currency; aPercent: double"));
    Fn(er, Txt("AddAgeTier"), +[](ER& o, double a, double p) { o.AddAgeTier(a, p); }, Txt("aAge: Double; aPercent: Double"));
    Fn(er, Txt("AddYOSTier"), +[](ER& o, double y, double p) { o.AddYOSTier(y, p); }, Txt("aYOS: Double; aPercent: Double"));
    Fn(er, Txt("GetMatchingMaxPercent"), +[](ER& o, Currency pay, double yos, double& comb, double& pre, double& roth) {
        o.GetMatchingMaxPercent(pay, yos, comb, pre, roth);
    }, Txt("aPaycheckIncome: currency; aYOS: double; aCombinedPercent: double; aPreTaxPercent: double; aRothPercent: double"));
    Get(er, Txt("PercentMethodEditable"), +[](ER& o) { return o.PercentMethodEditable(); });
    Get(er, Txt("MatchMethodEditable"), +[](ER& o) { return o.MatchMethodEditable(); });
    Get(er, Txt("HasDollarContrib"), +[](ER& o) { return o.HasDollarContrib; });
    Get(er, Txt("ProfitSharing"), +[](ER& o) { return &o.ProfitSharing; });
    Get(er, Txt("SSWB"), +[](ER& o) { return &o.SSWB; });
    Get(er, Txt("TierCount"), +[](ER& o) { return o.TierCount(); });
    Get(er, Txt("RequiresAge"), +[](ER& o) { return o.RequiresAge(); });
    Get(er, Txt("MaxYOSRequired"), +[](ER& o) { return o.MaxYOSRequired(); });
    GetSet(er, Txt("DepositTiming"), +[](ER& o) { return o.DepositTiming; }, +[](ER& o, TDCERDepositTiming v) { o.DepositTiming = v; });
    GetSet(er, Txt("AllowCustomValues"), +[](ER& o) { return o.AllowCustomValues; }, +[](ER& o, bool v) { o.AllowCustomValues = v; });
    GetSet(er, Txt("EditableMethods"), +[](ER& o) { return o.EditableMethods; }, +[](ER& o, int v) { o.EditableMethods = v; });
    GetSet(er, Txt("MatchHasTrueUp"), +[](ER& o) { return o.MatchHasTrueUp; }, +[](ER& o, bool v) { o.MatchHasTrueUp = v; });
    GetSet(er, Txt("DollarContribFreq"), +[](ER& o) { return o.DollarContribFreq(); },
           +[](ER& o, TEmployerDollarContribFreq v) { o.SetDollarContribFreq(v); });
    GetSet(er, Txt("DollarContribValue"), +[](ER& o) { return o.DollarContribValue; }, +[](ER& o, Currency v) { o.DollarContribValue = v; });
    GetSet(er, Txt("Percent"), +[](ER& o) { return o.Percent; }, +[](ER& o, double v) { o.Percent = v; });
    GetSet(er, Txt("ConditionalEEMin"), +[](ER& o) { return o.ConditionalEEMin; }, +[](ER& o, double v) { o.ConditionalEEMin = v; });
    GetSet(er, Txt("ConditionalERContrib"), +[](ER& o) { return o.ConditionalERContrib; }, +[](ER& o, double v) { o.ConditionalERContrib = v; });
    GetSet(er, Txt("AggregateLimit"), +[](ER& o) { return o.AggregateLimit(); }, +[](ER& o, double v) { o.SetAggregateLimit(v); });
    GetSet(er, Txt("TierMethod"), +[](ER& o) { return o.TierMethod; }, +[](ER& o, TEmployerTierMethod v) { o.TierMethod = v; });
    GetSet(er, Txt("CustomCalcValue"), +[](ER& o) { return o.CustomCalcValue; }, +[](ER& o, double v) { o.CustomCalcValue = v; });

    using RM = TDCERRothMatchingContrib;
    TScriptClass& rm = ModelClass<RM>(s, Txt("TDCERRothMatchingContrib"), Txt("TDCERBaseMatchingContrib"));
    DefineAssign<RM>(rm, Txt("aItem: TDCERRothMatchingContrib"));
    GetSet(rm, Txt("ERMatchesWithPreTaxContrib"), +[](RM& o) { return o.ERMatchesWithPreTaxContrib; },
           +[](RM& o, bool v) { o.ERMatchesWithPreTaxContrib = v; });

    using ES = TDC_ESOPPlan;
    TScriptClass& es = ModelClass<ES>(s, Txt("TDC_ESOPPlan"));
    DefineAssign<ES>(es, Txt("aAct: TDC_ESOPPlan"));
    GetSet(es, Txt("Active"), +[](ES& o) { return o.Active; }, +[](ES& o, bool v) { o.Active = v; });
    GetSet(es, Txt("ContribValue"), +[](ES& o) { return o.ContribValue; }, +[](ES& o, double v) { o.ContribValue = v; });
    GetSet(es, Txt("HasLoan"), +[](ES& o) { return o.HasLoan; }, +[](ES& o, bool v) { o.HasLoan = v; });
    GetSet(es, Txt("ContribChangeYear"), +[](ES& o) { return o.ContribChangeYear; }, +[](ES& o, int v) { o.ContribChangeYear = v; });
    GetSet(es, Txt("NewContribValue"), +[](ES& o) { return o.NewContribValue; }, +[](ES& o, double v) { o.NewContribValue = v; });
}

void PlanDefineDBAndDC(TScripter& s)
{
    TScriptBinder<TDBPlan>(s, Txt("TDBPlan"), Txt("TPensionPlan")).Constructor<>();
    TScriptClass& d = *s.FindClass(Txt("TDBPlan"));
    PlanCommonMethods(d);
    FnS(d, Txt("Clear"), +[](TScripter& sc, TDBPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(Txt("The plan cannot be cleared while one of its calculations runs"), 0, 0, false);
        for (int i = 0; i < o.Options->Count(); ++i) sc.ForgetObject(&o.Options->Items(i));
        o.Clear();
    });
    Fn(d, Txt("GetOptionList"), +[](TDBPlan& o, QStringList* aStrs) {
        if (!aStrs) throw EScriptError(Txt("GetOptionList needs a string list"), 0, 0, false);
        aStrs->clear();
        for (const auto& [name, id] : o.GetOptionList()) {
            (void)id;
            aStrs->append(name);
        }
    }, Txt("aStrs: TStrings"));
    Get(d, Txt("Scripted"), +[](TDBPlan& o) { return o.Scripted.get(); });
    Get(d, Txt("DefaultOptions"), +[](TDBPlan& o) { return &o.DefaultOptions; });
    Get(d, Txt("Printing"), +[](TDBPlan& o) { return o.Printing.get(); });
    Get(d, Txt("Terms"), +[](TDBPlan& o) { return o.Terms.get(); });
    Get(d, Txt("CashAct"), +[](TDBPlan& o) { return o.CashAct.get(); });
    Get(d, Txt("EarlyRetire"), +[](TDBPlan& o) { return o.EarlyRetire.get(); });
    Get(d, Txt("ReductionPrompt"), +[](TDBPlan& o) { return o.ReductionPrompt.get(); });
    Get(d, Txt("DeferredRetire"), +[](TDBPlan& o) { return o.DeferredRetire.get(); });
    Get(d, Txt("COLA"), +[](TDBPlan& o) { return o.COLA.get(); });
    Get(d, Txt("Crediting"), +[](TDBPlan& o) { return o.Crediting.get(); });
    Get(d, Txt("PrimaryOption"), +[](TDBPlan& o) { return o.PrimaryOption.get(); });
    Get(d, Txt("Options"), +[](TDBPlan& o) { return o.Options.get(); });
    Get(d, Txt("AllowsEditingOptions"), +[](TDBPlan& o) { return o.AllowsEditingOptions(); });
    Get(d, Txt("RequireDisplaySpousePercent"), +[](TDBPlan& o) { return o.RequireDisplaySpousePercent(); });
    GetSet(d, Txt("BenePackageAsIncome"), +[](TDBPlan& o) { return o.BenePackageAsIncome; }, +[](TDBPlan& o, bool v) { o.BenePackageAsIncome = v; });
    GetSet(d, Txt("AllowAddCreditingYOS"), +[](TDBPlan& o) { return o.AllowAddCreditingYOS; }, +[](TDBPlan& o, bool v) { o.AllowAddCreditingYOS = v; });
    GetSet(d, Txt("AllowAddQualifyingYOS"), +[](TDBPlan& o) { return o.AllowAddQualifyingYOS; }, +[](TDBPlan& o, bool v) { o.AllowAddQualifyingYOS = v; });
    GetSet(d, Txt("AllowAddFunds"), +[](TDBPlan& o) { return o.AllowAddFunds; }, +[](TDBPlan& o, bool v) { o.AllowAddFunds = v; });

    PlanDefineERContrib(s);
    TScriptBinder<TDCPlan>(s, Txt("TDCPlan"), Txt("TPensionPlan")).Constructor<>();
    TScriptClass& c = *s.FindClass(Txt("TDCPlan"));
    PlanCommonMethods(c);
    GetSet(c, Txt("HasRothAct"), +[](TDCPlan& o) { return o.HasRothAct(); }, +[](TDCPlan& o, bool v) { o.SetHasRothAct(v); });
    Fn(c, Txt("GetERContribDescrip"), +[](TDCPlan& o, QString cls, bool blank) { return o.GetERContribDescrip(cls, blank); },
       Txt("aProfitSharingClass: string; aAllowBlankDescip: boolean"));
    Get(c, Txt("ContribPlanType"), +[](TDCPlan& o) { return o.ContribPlanType; });
    Get(c, Txt("ERContrib"), +[](TDCPlan& o) { return o.ERContrib.get(); });
    Get(c, Txt("ERRothContrib"), +[](TDCPlan& o) { return o.ERRothContrib.get(); });
    Get(c, Txt("ContribLimits"), +[](TDCPlan& o) { return o.ContribLimits.get(); });
    Get(c, Txt("MaxYOSRequired"), +[](TDCPlan& o) { return o.MaxYOSRequired(); });
    Get(c, Txt("RequiresDOEDOB"), +[](TDCPlan& o) { return o.RequiresDOEDOB(); });
    GetSet(c, Txt("DCPlanType"), +[](TDCPlan& o) { return o.DCPlanType; }, +[](TDCPlan& o, QString v) { o.DCPlanType = v; });
    GetSet(c, Txt("AnnualPercentFee"), +[](TDCPlan& o) { return o.AnnualPercentFee; }, +[](TDCPlan& o, double v) { o.AnnualPercentFee = v; });
    GetSet(c, Txt("QualifyingYears"), +[](TDCPlan& o) { return o.QualifyingYears; }, +[](TDCPlan& o, double v) { o.QualifyingYears = v; });
    GetSet(c, Txt("PreTaxAllowsLoans"), +[](TDCPlan& o) { return o.PreTaxAllowsLoans; }, +[](TDCPlan& o, bool v) { o.PreTaxAllowsLoans = v; });
    GetSet(c, Txt("RothAllowsLoans"), +[](TDCPlan& o) { return o.RothAllowsLoans; }, +[](TDCPlan& o, bool v) { o.RothAllowsLoans = v; });
    GetSet(c, Txt("ScriptedYOSRequired"), +[](TDCPlan& o) { return o.ScriptedYOSRequired; }, +[](TDCPlan& o, double v) { o.ScriptedYOSRequired = v; });
    GetSet(c, Txt("ScriptedAgeRequired"), +[](TDCPlan& o) { return o.ScriptedAgeRequired; }, +[](TDCPlan& o, bool v) { o.ScriptedAgeRequired = v; });
}

} // namespace

TPensoinPlanScriptErrorEvent TatPensionPlanClassDispatcher::PlanScriptError(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                                         TPensoinPlanScriptErrorEvent aBefore,
                                                                         TPensoinPlanScriptErrorEvent aAfter)
{
    using TAdapter = TatEventAdapter<void, void*, const QString&, bool&>;
    auto adapter = std::make_shared<TAdapter>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](void* aSender, const QString& aMsg, bool& aShow) {
        adapter->Fire(
            [](TScripter&, std::vector<TScriptValue>& h, void*, const QString& msg, bool& show) {
                h = {TScriptValue::Object(0), TScriptValue(msg), TScriptValue(show)};
            },
            [](TScripter&, std::vector<TScriptValue>& h, void*, const QString&, bool& show) {
                if (h.size() >= 3) show = h[2].ToBool();
            },
            aSender, aMsg, aShow);
    };
}

TTMSScriptError TatPensionPlanClassDispatcher::TMSScriptError(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                              TTMSScriptError aBefore, TTMSScriptError aAfter)
{
    using TAdapter = TatEventAdapter<void, void*, QString&, int, int, bool&>;
    auto adapter = std::make_shared<TAdapter>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](void* aSender, QString& aMsg, int aRow, int aCol, bool& aRaise) {
        adapter->Fire(
            [](TScripter&, std::vector<TScriptValue>& h, void*, QString& msg, int row, int col, bool& raise) {
                h = {TScriptValue::Object(0), TScriptValue(msg), TScriptValue(static_cast<int64_t>(row)),
                     TScriptValue(static_cast<int64_t>(col)), TScriptValue(raise)};
            },
            [](TScripter&, std::vector<TScriptValue>& h, void*, QString& msg, int, int, bool& raise) {
                if (h.size() < 5) return;
                msg = h[1].ToString();
                raise = h[4].ToBool();
            },
            aSender, aMsg, aRow, aCol, aRaise);
    };
}

void TatPensionPlanClassLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    PlanDefineStateDefaults(aScripter);
    PlanDefinePrinting(aScripter);
    PlanDefinePlan(aScripter);
    PlanDefineCalcs(aScripter);
    PlanDefineEarlyRetire(aScripter);
    PlanDefineCrediting(aScripter);
    PlanDefineOptions(aScripter);
    PlanDefineCOLAAndDeferred(aScripter);
    PlanDefineTermsAndCashAct(aScripter);
    PlanDefineDBAndDC(aScripter);
    ScriptBind::Routine(aGlobals, Txt("GetERContribDescription"),
        +[](double aDollar, double aPercent, double aMatch, double aMaxMatch, double aMaxMatchDollar, bool aAllowBlank) {
            return ERContribDescription(aAllowBlank, aMaxMatchDollar, aMaxMatch, aMatch, aPercent, aDollar);
        },
        Txt("aDollarPerPaycheck: double; aPercent: double; aMatch: double; aMaxMatch: double; aMaxMatchDollar: double; aAllowBlankDescrip: boolean"));
    for (int i = 0; i < TEnumTraits<TDBOptionTableWarningMsgType>::Count; ++i)
        aGlobals.AddConstant(EnumName(static_cast<TDBOptionTableWarningMsgType>(i)), TScriptValue(static_cast<int64_t>(i)));
    for (int i = 0; i < TEnumTraits<TDBOptionTableExtrapolate>::Count; ++i)
        aGlobals.AddConstant(EnumName(static_cast<TDBOptionTableExtrapolate>(i)), TScriptValue(static_cast<int64_t>(i)));
    aGlobals.AddConstant(Txt("STR_DB_PLAN_COLA_NOTE"), TScriptValue(STR_DB_PLAN_COLA_NOTE));
}
