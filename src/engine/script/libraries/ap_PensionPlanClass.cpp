#include "engine/script/libraries/ap_PensionPlanClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EEContrib.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/DBCrediting.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/plans/definitions/PensionPlan.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::ClassFn;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;
using K = TScriptKind;

QString PlanS(const char* a) { return QString::fromLatin1(a); }

template <class E>
E PlanEnum(int aValue, const char* aWhat)
{
    CheckIndex(aValue, 0, TEnumTraits<E>::Count - 1, aWhat);
    return static_cast<E>(aValue);
}

TCustomPensionCalcTypes PlanCalcType(int aValue)
{
    return PlanEnum<TCustomPensionCalcTypes>(aValue, "Calculation type");
}

void PlanDefineCalcs(TScripter& s)
{
    TScriptClass& c = ScriptLib::ModelClass<TCustomPensionCalc>(s, PlanS("TCustomPensionCalc"));
    Fn(c, PlanS("PrepareScript"), +[](TCustomPensionCalc& o) { o.PrepareScript(); });
    Fn(c, PlanS("Assign"), +[](TCustomPensionCalc& o, TCustomPensionCalc* a) { if (a && a != &o) o.Assign(*a); }, PlanS("aCalc: TCustomPensionCalc"));
    Fn(c, PlanS("ScriptContains"), +[](TCustomPensionCalc& o, QString t) { return o.ScriptContains(t); }, PlanS("aSearchStr: string"));
    Get(c, PlanS("Name"), +[](TCustomPensionCalc& o) { return o.Name(); });
    Get(c, PlanS("CalcType"), +[](TCustomPensionCalc& o) { return static_cast<int>(o.CalcType); });
    GetSet(c, PlanS("Active"), +[](TCustomPensionCalc& o) { return o.Active; }, +[](TCustomPensionCalc& o, bool v) { o.Active = v; });

    TScriptClass& i = ScriptLib::ModelClass<TCustomPensionInflationCalc>(s, PlanS("TCustomPensionInflationCalc"), PlanS("TCustomPensionCalc"));
    Fn(i, PlanS("Assign"), +[](TCustomPensionInflationCalc& o, TCustomPensionCalc* a) { if (a && a != &o) o.Assign(*a); }, PlanS("aItem: TCustomPensionCalc"));
    GetSet(i, PlanS("Age"), +[](TCustomPensionInflationCalc& o) { return o.Age; }, +[](TCustomPensionInflationCalc& o, double v) { o.Age = v; });
    GetSet(i, PlanS("Years"), +[](TCustomPensionInflationCalc& o) { return o.Years; }, +[](TCustomPensionInflationCalc& o, double v) { o.Years = v; });
    GetSet(i, PlanS("Date"), +[](TCustomPensionInflationCalc& o) { return o.Date; }, +[](TCustomPensionInflationCalc& o, double v) { o.Date = v; });
    GetSet(i, PlanS("InitialValue"), +[](TCustomPensionInflationCalc& o) { return o.InitialValue; }, +[](TCustomPensionInflationCalc& o, double v) { o.InitialValue = v; });
    GetSet(i, PlanS("PreviousValue"), +[](TCustomPensionInflationCalc& o) { return o.PreviousValue; }, +[](TCustomPensionInflationCalc& o, double v) { o.PreviousValue = v; });
    GetSet(i, PlanS("COLARate"), +[](TCustomPensionInflationCalc& o) { return o.COLARate; }, +[](TCustomPensionInflationCalc& o, double v) { o.COLARate = v; });
    GetSet(i, PlanS("CalendarYear"), +[](TCustomPensionInflationCalc& o) { return o.CalendarYear; }, +[](TCustomPensionInflationCalc& o, int v) { o.CalendarYear = v; });
    GetSet(i, PlanS("COLAEventCount"), +[](TCustomPensionInflationCalc& o) { return o.COLAEventCount; }, +[](TCustomPensionInflationCalc& o, int v) { o.COLAEventCount = v; });
    GetSet(i, PlanS("Value"), +[](TCustomPensionInflationCalc& o) { return o.Value; }, +[](TCustomPensionInflationCalc& o, double v) { o.Value = v; });

    TScriptClass& m = ScriptLib::ModelClass<TCustomPensionCalcMgr>(s, PlanS("TCustomPensionCalcMgr"));
    // The plan's lookup tables; their members are the lookup table library's.
    ScriptLib::EnsureModelClass<TCustomCalcLookupTables>(s, PlanS("TCustomCalcLookupTables"));
    Get(m, PlanS("LookupTables"), +[](TCustomPensionCalcMgr& o) { return &o.LookupTables(); });
    // Assigning replaces the calculations, the running one among them: not while one runs.
    ScriptLib::FnS(m, PlanS("Assign"), +[](TScripter& sc, TCustomPensionCalcMgr& o, TCustomPensionCalcMgr* a) {
        if (!a || a == &o) return;
        if (o.Calculating()) throw EScriptError(PlanS("The calculations cannot be assigned while one of them runs"), 0, 0, false);
        for (int i = 0; i < o.ItemCount(); ++i) sc.ForgetObject(o.ByIndex(i));
        o.Assign(*a);
    }, PlanS("aCalcMgr: TCustomPensionCalcMgr"));
    // A script runs inside one of these calculations: clearing them under it would free the running script.
    ScriptLib::FnS(m, PlanS("Clear"), +[](TScripter& sc, TCustomPensionCalcMgr& o) {
        if (o.Calculating()) throw EScriptError(PlanS("The calculations cannot be cleared while one of them runs"), 0, 0, false);
        for (int i = 0; i < o.ItemCount(); ++i) sc.ForgetObject(o.ByIndex(i));
        o.Clear();
    });
    Fn(m, PlanS("RunScript"), +[](TCustomPensionCalcMgr& o, TCustomPensionCalc* c) {
        if (!c) throw EScriptError(PlanS("RunScript needs a calculation"), 0, 0, false);
        if (o.RunningScript(c->CalcType)) throw EScriptError(PlanS("A calculation cannot run itself"), 0, 0, false);
        o.RunScript(*c);
    }, PlanS("aCPC: TCustomPensionCalc"));
    Fn(m, PlanS("ByType"), +[](TCustomPensionCalcMgr& o, int t, bool a) { return o.ByType(PlanCalcType(t), a); },
       PlanS("aCalcType: TCustomPensionCalcTypes; aMustBeActive: boolean"));
    // The script text comes as text: the engine has no streams.
    Fn(m, PlanS("AddCalc"), +[](TCustomPensionCalcMgr& o, int t, bool a, QString text) { return o.AddCalc(t, a, text); },
       PlanS("aCalcType: TCustomPensionCalcTypes; aActive: boolean; aTMSStream: TStream"));
    Fn(m, PlanS("EnableAll"), +[](TCustomPensionCalcMgr& o) { o.EnableAll(); });
    Get(m, PlanS("Calculating"), +[](TCustomPensionCalcMgr& o) { return o.Calculating(); });
    Indexed(m, PlanS("RunningScript"), +[](TCustomPensionCalcMgr& o, int t) { return o.RunningScript(PlanCalcType(t)); });
    Indexed(m, PlanS("Active"), +[](TCustomPensionCalcMgr& o, int t) { return o.Active(PlanCalcType(t)); });
    Indexed(m, PlanS("Items"), +[](TCustomPensionCalcMgr& o, int t) { return o.Items(PlanCalcType(t)); });
    m.SetDefaultProperty(PlanS("Items"));
    Indexed(m, PlanS("ByIndex"), +[](TCustomPensionCalcMgr& o, int i) {
        CheckIndex(i, 0, o.ItemCount() - 1, "Calculation");
        return o.ByIndex(i);
    });
    Get(m, PlanS("HasCustomCalcs"), +[](TCustomPensionCalcMgr& o) { return o.HasCustomCalcs(); });
    Get(m, PlanS("Count"), +[](TCustomPensionCalcMgr& o) { return o.Count(); });
    Get(m, PlanS("HasRetirementScripting"), +[](TCustomPensionCalcMgr& o) { return o.HasRetirementScripting(); });
}

void PlanDefinePlan(TScripter& s)
{
    TScriptBinder<TPensionPlan>(s, PlanS("TPensionPlan")).Constructor<>();
    TScriptClass& p = *s.FindClass(PlanS("TPensionPlan"));
    ClassFn(p, PlanS("IsCustomPlan"), +[](int id) { return TPensionPlan::IsCustomPlan(id); }, PlanS("aPlanID: Integer"));
    p.DefineMethod(PlanS("CreateClone"), 0, K::Object, &p, [](TScriptMachine& m) {
        auto& o = ScriptLib::SelfOf<TPensionPlan>(m);
        std::unique_ptr<TPensionPlan> clone = o.CreateClone();
        TPensionPlan* raw = clone.release();
        TScriptClass* cls = m.Scripter().ClassOfType(typeid(*raw));
        m.ReturnOutputArg(m.Scripter().ObjectToValue(raw, cls ? cls : m.CurrentClass(), true, raw->AliveFlag()));
    });
    ScriptLib::FnS(p, PlanS("Assign"), +[](TScripter& sc, TPensionPlan& o, TPensionPlan* a) {
        if (!a || a == &o) return;
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(PlanS("The plan cannot be assigned while one of its calculations runs"), 0, 0, false);
        if (o.CustomPensionCalcs)
            for (int i = 0; i < o.CustomPensionCalcs->ItemCount(); ++i) sc.ForgetObject(o.CustomPensionCalcs->ByIndex(i));
        o.Assign(*a);
    }, PlanS("aPlan: TPensionPlan"));
    Fn(p, PlanS("ResetCustomPension"), +[](TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(PlanS("The plan's calculations cannot be reset while one of them runs"), 0, 0, false);
        o.ResetCustomPension();
    });
    Fn(p, PlanS("InitializePlan"), +[](TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->RunningScript(cpcInitPensionPlan))
            throw EScriptError(PlanS("InitializePlan cannot run inside the plan's initialization"), 0, 0, false);
        o.InitializePlan();
    });
    Get(p, PlanS("CreateID"), +[](TPensionPlan& o) { return o.CreateID(); });
    Get(p, PlanS("RequiresDOE"), +[](TPensionPlan& o) { return o.RequiresDOE(); });
    Get(p, PlanS("PlanType"), +[](TPensionPlan& o) { return static_cast<int>(o.PlanType()); });
    Get(p, PlanS("HasCustomPensionInput"), +[](TPensionPlan& o) { return o.HasCustomPensionInput(); });
    Get(p, PlanS("CustomPensionCalcs"), +[](TPensionPlan& o) { return o.CustomPensionCalcs.get(); });
    Get(p, PlanS("HasCustomCalcs"), +[](TPensionPlan& o) { return o.HasCustomCalcs(); });
    Get(p, PlanS("EEContrib"), +[](TPensionPlan& o) { return o.EEContrib.get(); });
    Get(p, PlanS("IsFederalPlan"), +[](TPensionPlan& o) { return o.IsFederalPlan(); });
    Get(p, PlanS("HasPlanWarning"), +[](TPensionPlan& o) { return o.HasPlanWarning(); });
    GetSet(p, PlanS("PlanName"), +[](TPensionPlan& o) { return o.PlanName; }, +[](TPensionPlan& o, QString v) { o.PlanName = v; });
    GetSet(p, PlanS("PlanShortName"), +[](TPensionPlan& o) { return o.PlanShortName(); }, +[](TPensionPlan& o, QString v) { o.SetPlanShortName(v); });
    GetSet(p, PlanS("PlanCountry"), +[](TPensionPlan& o) { return static_cast<int>(o.PlanCountry); },
           +[](TPensionPlan& o, int v) { o.PlanCountry = PlanEnum<TPensionPlanCountry>(v, "PlanCountry"); });
    GetSet(p, PlanS("PlanCategory"), +[](TPensionPlan& o) { return static_cast<int>(o.PlanCategory); },
           +[](TPensionPlan& o, int v) { o.PlanCategory = PlanEnum<TPensionPlanCategory>(v, "PlanCategory"); });
    GetSet(p, PlanS("PrimaryGroupID"), +[](TPensionPlan& o) { return o.PrimaryGroupID; }, +[](TPensionPlan& o, int v) { o.PrimaryGroupID = v; });
    GetSet(p, PlanS("SecondaryGroupID"), +[](TPensionPlan& o) { return o.SecondaryGroupID; }, +[](TPensionPlan& o, int v) { o.SecondaryGroupID = v; });
    GetSet(p, PlanS("TertiaryGroupID"), +[](TPensionPlan& o) { return o.TertiaryGroupID; }, +[](TPensionPlan& o, int v) { o.TertiaryGroupID = v; });
    GetSet(p, PlanS("GroupName"), +[](TPensionPlan& o) { return o.GroupName; }, +[](TPensionPlan& o, QString v) { o.GroupName = v; });
    GetSet(p, PlanS("AllowCustomNaming"), +[](TPensionPlan& o) { return o.AllowCustomNaming; }, +[](TPensionPlan& o, bool v) { o.AllowCustomNaming = v; });
    GetSet(p, PlanS("RedirectedID"), +[](TPensionPlan& o) { return o.RedirectedID; }, +[](TPensionPlan& o, int v) { o.RedirectedID = v; });
    GetSet(p, PlanS("PlanID"), +[](TPensionPlan& o) { return o.PlanID; }, +[](TPensionPlan& o, int v) { o.PlanID = v; });
    GetSet(p, PlanS("StateID"), +[](TPensionPlan& o) { return o.StateID; }, +[](TPensionPlan& o, int v) { o.StateID = v; });
    GetSet(p, PlanS("HasRetireActBalance"), +[](TPensionPlan& o) { return o.HasRetireActBalance; }, +[](TPensionPlan& o, bool v) { o.HasRetireActBalance = v; });
    GetSet(p, PlanS("DOEStarting"), +[](TPensionPlan& o) { return o.DOEStarting; }, +[](TPensionPlan& o, int v) { o.DOEStarting = v; });
    GetSet(p, PlanS("DOEEnding"), +[](TPensionPlan& o) { return o.DOEEnding; }, +[](TPensionPlan& o, int v) { o.DOEEnding = v; });
    GetSet(p, PlanS("PlanWarning"), +[](TPensionPlan& o) { return o.PlanWarning; }, +[](TPensionPlan& o, QString v) { o.PlanWarning = v; });
    GetSet(p, PlanS("ScriptsYOSEndDate"), +[](TPensionPlan& o) { return o.ScriptsYOSEndDate; }, +[](TPensionPlan& o, bool v) { o.ScriptsYOSEndDate = v; });
}

void PlanDefineCrediting(TScripter& s)
{
    TScriptClass& it = ScriptLib::ModelClass<TBenefitCreditingItem>(s, PlanS("TBenefitCreditingItem"));
    GetSet(it, PlanS("Crediting"), +[](TBenefitCreditingItem& o) { return o.Crediting; }, +[](TBenefitCreditingItem& o, double v) { o.Crediting = v; });
    GetSet(it, PlanS("Ending"), +[](TBenefitCreditingItem& o) { return o.Ending; }, +[](TBenefitCreditingItem& o, double v) { o.Ending = v; });
    GetSet(it, PlanS("BaseCrediting"), +[](TBenefitCreditingItem& o) { return o.BaseCrediting; }, +[](TBenefitCreditingItem& o, double v) { o.BaseCrediting = v; });

    TScriptClass& ss = ScriptLib::ModelClass<TDBPlanISSCrediting>(s, PlanS("TDBPlanISSCrediting"));
    Fn(ss, PlanS("FinalAvgSSIL"), +[](TDBPlanISSCrediting& o, int y) { return o.FinalAvgSSIL(y); }, PlanS("aYear: integer"));
    GetSet(ss, PlanS("BelowCrediting"), +[](TDBPlanISSCrediting& o) { return o.BelowCrediting; }, +[](TDBPlanISSCrediting& o, double v) { o.BelowCrediting = v; });
    GetSet(ss, PlanS("AboveCrediting"), +[](TDBPlanISSCrediting& o) { return o.AboveCrediting; }, +[](TDBPlanISSCrediting& o, double v) { o.AboveCrediting = v; });
    GetSet(ss, PlanS("Factor"), +[](TDBPlanISSCrediting& o) { return o.Factor; }, +[](TDBPlanISSCrediting& o, double v) { o.Factor = v; });
    GetSet(ss, PlanS("UseRetireYear"), +[](TDBPlanISSCrediting& o) { return o.UseRetireYear; }, +[](TDBPlanISSCrediting& o, bool v) { o.UseRetireYear = v; });
    GetSet(ss, PlanS("Years"), +[](TDBPlanISSCrediting& o) { return o.Years; }, +[](TDBPlanISSCrediting& o, int v) { o.Years = v; });
    GetSet(ss, PlanS("Round"), +[](TDBPlanISSCrediting& o) { return o.Round; }, +[](TDBPlanISSCrediting& o, bool v) { o.Round = v; });
    GetSet(ss, PlanS("RoundValue"), +[](TDBPlanISSCrediting& o) { return o.RoundValue; }, +[](TDBPlanISSCrediting& o, double v) { o.RoundValue = v; });

    TScriptClass& ts = ScriptLib::ModelClass<TBenefitCreditingItems>(s, PlanS("TBenefitCreditingItems"));
    Fn(ts, PlanS("GetHighTier"), +[](TBenefitCreditingItems& o, double v) { return const_cast<TBenefitCreditingItem*>(o.GetHighTier(v)); },
       PlanS("aHighValue: double"));
    ScriptLib::FnS(ts, PlanS("Clear"), +[](TScripter& sc, TBenefitCreditingItems& o) { ScriptLib::ForgetItems(sc, o); o.Clear(); });
    Get(ts, PlanS("Count"), +[](TBenefitCreditingItems& o) { return o.Count(); });
    Indexed(ts, PlanS("Items"), +[](TBenefitCreditingItems& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Tier");
        return const_cast<TBenefitCreditingItem*>(&o.Items(i));
    });
    ts.SetDefaultProperty(PlanS("Items"));

    ScriptLib::ModelClass<TDBCreditingAgeTable>(s, PlanS("TDBCreditingAgeTable"));
    TScriptBinder<TDBCrediting>(s, PlanS("TDBCrediting")).Constructor<>();
    TScriptClass& c = *s.FindClass(PlanS("TDBCrediting"));
    // The tiers are held by value and move when one is added: handles to them turn stale first.
    ScriptLib::FnS(c, PlanS("Clear"), +[](TScripter& sc, TDBCrediting& o) { ScriptLib::ForgetItems(sc, o.Tiers); o.Clear(); });
    ScriptLib::FnS(c, PlanS("Assign"), +[](TScripter& sc, TDBCrediting& o, TDBCrediting* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o.Tiers);
        o.Assign(*a);
    }, PlanS("aCrediting: TDBCrediting"));
    ScriptLib::FnS(c, PlanS("AddAgeCrediting"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ScriptLib::ForgetItems(sc, o.Tiers); o.AddAgeCrediting(e, v); },
                   PlanS("aEnding: Double; aCrediting: Double"));
    ScriptLib::FnS(c, PlanS("AddYOSCrediting"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ScriptLib::ForgetItems(sc, o.Tiers); o.AddYOSCrediting(e, v); },
                   PlanS("aEnding: Double; aCrediting: Double"));
    ScriptLib::FnS(c, PlanS("AddDOECrediting"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ScriptLib::ForgetItems(sc, o.Tiers); o.AddDOECrediting(e, v); },
                   PlanS("aEnding: TDateTime; aCrediting: Double"));
    ScriptLib::FnS(c, PlanS("AddAgePlusYOS"), +[](TScripter& sc, TDBCrediting& o, double e, double v) { ScriptLib::ForgetItems(sc, o.Tiers); o.AddAgePlusYOS(e, v); },
                   PlanS("aEnding: double; aCrediting: double"));
    ScriptLib::FnS(c, PlanS("AddYOSTierWithBase"), +[](TScripter& sc, TDBCrediting& o, double e, double v, double b) {
        ScriptLib::ForgetItems(sc, o.Tiers);
        o.AddYOSTierWithBase(e, v, b);
    },
       PlanS("aEnding: double; aCrediting: double; aBaseCrediting: double"));
    Get(c, PlanS("FASYearsInverse"), +[](TDBCrediting& o) { return o.FASYearsInverse(); });
    Get(c, PlanS("Tiers"), +[](TDBCrediting& o) { return &o.Tiers; });
    Get(c, PlanS("SSIL"), +[](TDBCrediting& o) { return &o.SSIL; });
    Get(c, PlanS("AgeGrid"), +[](TDBCrediting& o) { return &o.AgeGrid; });
    GetSet(c, PlanS("HasStartDate"), +[](TDBCrediting& o) { return o.HasStartDate; }, +[](TDBCrediting& o, bool v) { o.HasStartDate = v; });
    GetSet(c, PlanS("StartDate"), +[](TDBCrediting& o) { return o.StartDate; }, +[](TDBCrediting& o, double v) { o.StartDate = v; });
    GetSet(c, PlanS("HasEndDate"), +[](TDBCrediting& o) { return o.HasEndDate; }, +[](TDBCrediting& o, bool v) { o.HasEndDate = v; });
    GetSet(c, PlanS("EndDate"), +[](TDBCrediting& o) { return o.EndDate; }, +[](TDBCrediting& o, double v) { o.EndDate = v; });
    GetSet(c, PlanS("FASYears"), +[](TDBCrediting& o) { return o.FASYears(); }, +[](TDBCrediting& o, int v) { o.SetFASYears(v); });
    GetSet(c, PlanS("MaxPercent"), +[](TDBCrediting& o) { return o.MaxPercent; }, +[](TDBCrediting& o, double v) { o.MaxPercent = v; });
    GetSet(c, PlanS("MaxAnnualBenefitDollar"), +[](TDBCrediting& o) { return o.MaxAnnualBenefitDollar; }, +[](TDBCrediting& o, Currency v) { o.MaxAnnualBenefitDollar = v; });
    GetSet(c, PlanS("AllowFractionalYears"), +[](TDBCrediting& o) { return o.AllowFractionalYears; }, +[](TDBCrediting& o, bool v) { o.AllowFractionalYears = v; });
    GetSet(c, PlanS("CreditingMethod"), +[](TDBCrediting& o) { return static_cast<int>(o.CreditingMethod); },
           +[](TDBCrediting& o, int v) { o.CreditingMethod = PlanEnum<TDBPlanCreditingMethod>(v, "CreditingMethod"); });
    GetSet(c, PlanS("ShowFAS"), +[](TDBCrediting& o) { return o.ShowFAS; }, +[](TDBCrediting& o, bool v) { o.ShowFAS = v; });
    GetSet(c, PlanS("ProrateMethod"), +[](TDBCrediting& o) { return static_cast<int>(o.ProrateMethod); },
           +[](TDBCrediting& o, int v) { o.ProrateMethod = PlanEnum<TDBCreditingProrateMethod>(v, "ProrateMethod"); });

    TScriptClass& l = ScriptLib::ModelClass<TDBCreditingList>(s, PlanS("TDBCreditingList"));
    Fn(l, PlanS("GetCreditingMethodForDOEDate"), +[](TDBCreditingList& o, double d) { return o.GetCreditingMethodForDOEDate(d); }, PlanS("aDOE: TDate"));
    ScriptLib::FnS(l, PlanS("Assign"), +[](TScripter& sc, TDBCreditingList& o, TDBCreditingList* a) {
        if (!a || a == &o) return;
        for (int i = 0; i < o.Count(); ++i) ScriptLib::ForgetItems(sc, o.Items(i).Tiers);
        ScriptLib::ForgetItems(sc, o);
        o.Assign(*a);
    }, PlanS("aItems: TDBCreditingList"));
    Get(l, PlanS("Count"), +[](TDBCreditingList& o) { return o.Count(); });
    Indexed(l, PlanS("Items"), +[](TDBCreditingList& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Crediting method");
        return &o.Items(i);
    });
    Indexed(l, PlanS("Methods"), +[](TDBCreditingList& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Crediting method");
        return &o.Items(i);
    });
    GetSet(l, PlanS("CreditingDateMethod"), +[](TDBCreditingList& o) { return o.CreditingDateMethod; }, +[](TDBCreditingList& o, int v) {
        CheckIndex(v, 0, 1, "CreditingDateMethod");
        o.CreditingDateMethod = v;
    });
    GetSet(l, PlanS("ScriptAllowsDateYOSMethod"), +[](TDBCreditingList& o) { return o.ScriptAllowsDateYOSMethod; },
           +[](TDBCreditingList& o, bool v) { o.ScriptAllowsDateYOSMethod = v; });
}

void PlanDefineOptions(TScripter& s)
{
    TScriptClass& b = ScriptLib::ModelClass<TDBPlanBaseOption>(s, PlanS("TDBPlanBaseOption"));
    Fn(b, PlanS("SetDescription"), +[](TDBPlanBaseOption& o, QString t) { o.SetDescription(t); }, PlanS("aDescript: String"));
    Fn(b, PlanS("ScriptContains"), +[](TDBPlanBaseOption& o, QString t) { return o.ScriptContains(t); }, PlanS("aSearchStr: string"));
    Get(b, PlanS("Guarantee"), +[](TDBPlanBaseOption& o) { return o.Guarantee(); });
    Get(b, PlanS("DescriptionTxt"), +[](TDBPlanBaseOption& o) { return o.DescriptionTxt(); });
    Get(b, PlanS("ScriptErrorOccurred"), +[](TDBPlanBaseOption& o) { return o.ScriptErrorOccurred; });
    Get(b, PlanS("ScriptErrorMsg"), +[](TDBPlanBaseOption& o) { return o.ScriptErrorMsg; });
    Indexed(b, PlanS("ScriptedCalc"), +[](TDBPlanBaseOption& o, int i) {
        CheckIndex(i, 0, 12, "ScriptedCalc");
        return o.ScriptedCalc(i);
    });
    Get(b, PlanS("TMSScripterText"), +[](TDBPlanBaseOption& o) { return o.TMSScripterText(); });
    Get(b, PlanS("ScripterInitialized"), +[](TDBPlanBaseOption& o) { return o.ScripterInitialized(); });
    Get(b, PlanS("ActiveProc"), +[](TDBPlanBaseOption& o) { return o.ActiveProc(); });
    Get(b, PlanS("RunningScript"), +[](TDBPlanBaseOption& o) { return o.RunningScript(); });
    GetSet(b, PlanS("Name"), +[](TDBPlanBaseOption& o) { return o.Name; }, +[](TDBPlanBaseOption& o, QString v) { o.Name = v; });
    GetSet(b, PlanS("ShortName"), +[](TDBPlanBaseOption& o) { return o.ShortName; }, +[](TDBPlanBaseOption& o, QString v) { o.ShortName = v; });
    GetSet(b, PlanS("FullName"), +[](TDBPlanBaseOption& o) { return o.FullName; }, +[](TDBPlanBaseOption& o, QString v) { o.FullName = v; });
    GetSet(b, PlanS("SpousePercent"), +[](TDBPlanBaseOption& o) { return o.SpousePercent; }, +[](TDBPlanBaseOption& o, double v) { o.SpousePercent = v; });
    GetSet(b, PlanS("GuaranteeCount"), +[](TDBPlanBaseOption& o) { return o.GuaranteeCount; }, +[](TDBPlanBaseOption& o, int v) { o.GuaranteeCount = v; });
    GetSet(b, PlanS("Scripted"), +[](TDBPlanBaseOption& o) { return o.Scripted; }, +[](TDBPlanBaseOption& o, bool v) { o.Scripted = v; });
    Get(b, PlanS("TMSScript"), +[](TDBPlanBaseOption& o) { return o.TMSScript; });

    TScriptClass& pr = ScriptLib::ModelClass<TPrimaryOption>(s, PlanS("TPrimaryOption"), PlanS("TDBPlanBaseOption"));
    Fn(pr, PlanS("Clear"), +[](TPrimaryOption& o) { o.Clear(); });

    TScriptClass& op = ScriptLib::ModelClass<TDBPlanOption>(s, PlanS("TDBPlanOption"), PlanS("TDBPlanBaseOption"));
    Get(op, PlanS("Info"), +[](TDBPlanOption& o) { return o.Info(); });
    Get(op, PlanS("Popup"), +[](TDBPlanOption& o) { return o.Popup(); });
    Get(op, PlanS("Editable"), +[](TDBPlanOption& o) { return o.Editable(); });
    GetSet(op, PlanS("OptionID"), +[](TDBPlanOption& o) { return o.OptionID; }, +[](TDBPlanOption& o, int v) { o.OptionID = v; });
    GetSet(op, PlanS("Order"), +[](TDBPlanOption& o) { return o.Order; }, +[](TDBPlanOption& o, int v) { o.Order = v; });
    GetSet(op, PlanS("ClientPercent"), +[](TDBPlanOption& o) { return o.ClientPercent; }, +[](TDBPlanOption& o, double v) { o.ClientPercent = v; });
    GetSet(op, PlanS("EditSpousePercent"), +[](TDBPlanOption& o) { return o.EditSpousePercent; }, +[](TDBPlanOption& o, bool v) { o.EditSpousePercent = v; });
    GetSet(op, PlanS("EditPrimaryPercent"), +[](TDBPlanOption& o) { return o.EditPrimaryPercent; }, +[](TDBPlanOption& o, bool v) { o.EditPrimaryPercent = v; });
    GetSet(op, PlanS("EditClientPercent"), +[](TDBPlanOption& o) { return o.EditClientPercent; }, +[](TDBPlanOption& o, bool v) { o.EditClientPercent = v; });

    TScriptClass& ops = ScriptLib::ModelClass<TDBPlanOptions>(s, PlanS("TDBPlanOptions"));
    Fn(ops, PlanS("ByName"), +[](TDBPlanOptions& o, QString n) { return o.ByName(n); }, PlanS("aName: string"));
    Fn(ops, PlanS("ByID"), +[](TDBPlanOptions& o, int id) { return o.ByID(id); }, PlanS("aID: integer"));
    Fn(ops, PlanS("IndexByFullName"), +[](TDBPlanOptions& o, QString n) { return o.IndexByFullName(n); }, PlanS("aFullName: string"));
    Fn(ops, PlanS("ScriptContains"), +[](TDBPlanOptions& o, QString t) { return o.ScriptContains(t); }, PlanS("aText: string"));
    Get(ops, PlanS("Count"), +[](TDBPlanOptions& o) { return o.Count(); });
    Indexed(ops, PlanS("Items"), +[](TDBPlanOptions& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Option");
        return &o.Items(i);
    });
    ops.SetDefaultProperty(PlanS("Items"));
}

void PlanDefineDBAndDC(TScripter& s)
{
    TScriptBinder<TDBPlan>(s, PlanS("TDBPlan"), PlanS("TPensionPlan")).Constructor<>();
    TScriptClass& d = *s.FindClass(PlanS("TDBPlan"));
    Get(d, PlanS("Crediting"), +[](TDBPlan& o) { return o.Crediting.get(); });
    Get(d, PlanS("PrimaryOption"), +[](TDBPlan& o) { return o.PrimaryOption.get(); });
    Get(d, PlanS("Options"), +[](TDBPlan& o) { return o.Options.get(); });
    Get(d, PlanS("AllowsEditingOptions"), +[](TDBPlan& o) { return o.AllowsEditingOptions(); });
    Get(d, PlanS("RequireDisplaySpousePercent"), +[](TDBPlan& o) { return o.RequireDisplaySpousePercent(); });
    GetSet(d, PlanS("BenePackageAsIncome"), +[](TDBPlan& o) { return o.BenePackageAsIncome; }, +[](TDBPlan& o, bool v) { o.BenePackageAsIncome = v; });
    GetSet(d, PlanS("AllowAddCreditingYOS"), +[](TDBPlan& o) { return o.AllowAddCreditingYOS; }, +[](TDBPlan& o, bool v) { o.AllowAddCreditingYOS = v; });
    GetSet(d, PlanS("AllowAddQualifyingYOS"), +[](TDBPlan& o) { return o.AllowAddQualifyingYOS; }, +[](TDBPlan& o, bool v) { o.AllowAddQualifyingYOS = v; });
    GetSet(d, PlanS("AllowAddFunds"), +[](TDBPlan& o) { return o.AllowAddFunds; }, +[](TDBPlan& o, bool v) { o.AllowAddFunds = v; });

    TScriptBinder<TDCPlan>(s, PlanS("TDCPlan"), PlanS("TPensionPlan")).Constructor<>();
    TScriptClass& c = *s.FindClass(PlanS("TDCPlan"));
    Get(c, PlanS("HasRothAct"), +[](TDCPlan& o) { return o.HasRothAct(); });
    Get(c, PlanS("MaxYOSRequired"), +[](TDCPlan& o) { return o.MaxYOSRequired(); });
    Get(c, PlanS("RequiresDOEDOB"), +[](TDCPlan& o) { return o.RequiresDOEDOB(); });
    GetSet(c, PlanS("DCPlanType"), +[](TDCPlan& o) { return o.DCPlanType; }, +[](TDCPlan& o, QString v) { o.DCPlanType = v; });
    GetSet(c, PlanS("AnnualPercentFee"), +[](TDCPlan& o) { return o.AnnualPercentFee; }, +[](TDCPlan& o, double v) { o.AnnualPercentFee = v; });
    GetSet(c, PlanS("QualifyingYears"), +[](TDCPlan& o) { return o.QualifyingYears; }, +[](TDCPlan& o, double v) { o.QualifyingYears = v; });
    GetSet(c, PlanS("PreTaxAllowsLoans"), +[](TDCPlan& o) { return o.PreTaxAllowsLoans; }, +[](TDCPlan& o, bool v) { o.PreTaxAllowsLoans = v; });
    GetSet(c, PlanS("RothAllowsLoans"), +[](TDCPlan& o) { return o.RothAllowsLoans; }, +[](TDCPlan& o, bool v) { o.RothAllowsLoans = v; });
    GetSet(c, PlanS("ScriptedYOSRequired"), +[](TDCPlan& o) { return o.ScriptedYOSRequired; }, +[](TDCPlan& o, double v) { o.ScriptedYOSRequired = v; });
    GetSet(c, PlanS("ScriptedAgeRequired"), +[](TDCPlan& o) { return o.ScriptedAgeRequired; }, +[](TDCPlan& o, bool v) { o.ScriptedAgeRequired = v; });
}

} // namespace

void TatPensionPlanClassLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    PlanDefinePlan(aScripter);
    PlanDefineCalcs(aScripter);
    PlanDefineCrediting(aScripter);
    PlanDefineOptions(aScripter);
    PlanDefineDBAndDC(aScripter);
    (void)aGlobals;
}
