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

using namespace ScriptLib;

void PlanDefineCalcs(TScripter& s)
{
    TScriptClass& c = ModelClass<TCustomPensionCalc>(s, Txt("TCustomPensionCalc"));
    Fn(c, Txt("PrepareScript"), +[](TCustomPensionCalc& o) { o.PrepareScript(); });
    DefineAssign<TCustomPensionCalc>(c, Txt("aCalc: TCustomPensionCalc"));
    Fn(c, Txt("ScriptContains"), +[](TCustomPensionCalc& o, QString t) { return o.ScriptContains(t); }, Txt("aSearchStr: string"));
    Get(c, Txt("Name"), +[](TCustomPensionCalc& o) { return o.Name(); });
    Get(c, Txt("CalcType"), +[](TCustomPensionCalc& o) { return o.CalcType; });
    GetSet(c, Txt("Active"), +[](TCustomPensionCalc& o) { return o.Active; }, +[](TCustomPensionCalc& o, bool v) { o.Active = v; });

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

    TScriptClass& m = ModelClass<TCustomPensionCalcMgr>(s, Txt("TCustomPensionCalcMgr"));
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

void PlanDefinePlan(TScripter& s)
{
    TScriptBinder<TPensionPlan>(s, Txt("TPensionPlan")).Constructor<>();
    TScriptClass& p = *s.FindClass(Txt("TPensionPlan"));
    // Their members come from the prompt definition and variable libraries.
    EnsureModelClass<TCustomPromptDefMgr>(s, Txt("TCustomPromptDefMgr"));
    EnsureModelClass<TVariantValues>(s, Txt("TVariantValues"));
    ClassFn(p, Txt("IsCustomPlan"), +[](int id) { return TPensionPlan::IsCustomPlan(id); }, Txt("aPlanID: Integer"));
    p.DefineMethod(Txt("CreateClone"), 0, K::Object, &p, [](TScriptMachine& m) {
        auto& o = SelfOf<TPensionPlan>(m);
        std::unique_ptr<TPensionPlan> clone = o.CreateClone();
        TPensionPlan* raw = clone.release();
        TScriptClass* cls = m.Scripter().ClassOfType(typeid(*raw));
        m.ReturnOutputArg(m.Scripter().ObjectToValue(raw, cls ? cls : m.CurrentClass(), true, raw->AliveFlag()));
    });
    DefineAssign<TPensionPlan>(p, Txt("aPlan: TPensionPlan"), [](TScripter&, TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(Txt("The plan cannot be assigned while one of its calculations runs"), 0, 0, false);
    });
    Fn(p, Txt("ResetCustomPension"), +[](TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->Calculating())
            throw EScriptError(Txt("The plan's calculations cannot be reset while one of them runs"), 0, 0, false);
        o.ResetCustomPension();
    });
    Fn(p, Txt("InitializePlan"), +[](TPensionPlan& o) {
        if (o.CustomPensionCalcs && o.CustomPensionCalcs->RunningScript(cpcInitPensionPlan))
            throw EScriptError(Txt("InitializePlan cannot run inside the plan's initialization"), 0, 0, false);
        o.InitializePlan();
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

void PlanDefineCrediting(TScripter& s)
{
    TScriptClass& it = ModelClass<TBenefitCreditingItem>(s, Txt("TBenefitCreditingItem"));
    GetSet(it, Txt("Crediting"), +[](TBenefitCreditingItem& o) { return o.Crediting; }, +[](TBenefitCreditingItem& o, double v) { o.Crediting = v; });
    GetSet(it, Txt("Ending"), +[](TBenefitCreditingItem& o) { return o.Ending; }, +[](TBenefitCreditingItem& o, double v) { o.Ending = v; });
    GetSet(it, Txt("BaseCrediting"), +[](TBenefitCreditingItem& o) { return o.BaseCrediting; }, +[](TBenefitCreditingItem& o, double v) { o.BaseCrediting = v; });

    TScriptClass& ss = ModelClass<TDBPlanISSCrediting>(s, Txt("TDBPlanISSCrediting"));
    Fn(ss, Txt("FinalAvgSSIL"), +[](TDBPlanISSCrediting& o, int y) { return o.FinalAvgSSIL(y); }, Txt("aYear: integer"));
    GetSet(ss, Txt("BelowCrediting"), +[](TDBPlanISSCrediting& o) { return o.BelowCrediting; }, +[](TDBPlanISSCrediting& o, double v) { o.BelowCrediting = v; });
    GetSet(ss, Txt("AboveCrediting"), +[](TDBPlanISSCrediting& o) { return o.AboveCrediting; }, +[](TDBPlanISSCrediting& o, double v) { o.AboveCrediting = v; });
    GetSet(ss, Txt("Factor"), +[](TDBPlanISSCrediting& o) { return o.Factor; }, +[](TDBPlanISSCrediting& o, double v) { o.Factor = v; });
    GetSet(ss, Txt("UseRetireYear"), +[](TDBPlanISSCrediting& o) { return o.UseRetireYear; }, +[](TDBPlanISSCrediting& o, bool v) { o.UseRetireYear = v; });
    GetSet(ss, Txt("Years"), +[](TDBPlanISSCrediting& o) { return o.Years; }, +[](TDBPlanISSCrediting& o, int v) { o.Years = v; });
    GetSet(ss, Txt("Round"), +[](TDBPlanISSCrediting& o) { return o.Round; }, +[](TDBPlanISSCrediting& o, bool v) { o.Round = v; });
    GetSet(ss, Txt("RoundValue"), +[](TDBPlanISSCrediting& o) { return o.RoundValue; }, +[](TDBPlanISSCrediting& o, double v) { o.RoundValue = v; });

    TScriptClass& ts = ModelClass<TBenefitCreditingItems>(s, Txt("TBenefitCreditingItems"));
    Fn(ts, Txt("GetHighTier"), +[](TBenefitCreditingItems& o, double v) { return const_cast<TBenefitCreditingItem*>(o.GetHighTier(v)); },
       Txt("aHighValue: double"));
    FnS(ts, Txt("Clear"), +[](TScripter& sc, TBenefitCreditingItems& o) { ForgetItems(sc, o); o.Clear(); });
    ListItems<TBenefitCreditingItems>(ts, "Tier");

    ModelClass<TDBCreditingAgeTable>(s, Txt("TDBCreditingAgeTable"));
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
    GetSet(c, Txt("MaxPercent"), +[](TDBCrediting& o) { return o.MaxPercent; }, +[](TDBCrediting& o, double v) { o.MaxPercent = v; });
    GetSet(c, Txt("MaxAnnualBenefitDollar"), +[](TDBCrediting& o) { return o.MaxAnnualBenefitDollar; }, +[](TDBCrediting& o, Currency v) { o.MaxAnnualBenefitDollar = v; });
    GetSet(c, Txt("AllowFractionalYears"), +[](TDBCrediting& o) { return o.AllowFractionalYears; }, +[](TDBCrediting& o, bool v) { o.AllowFractionalYears = v; });
    GetSet(c, Txt("CreditingMethod"), +[](TDBCrediting& o) { return o.CreditingMethod; },
           +[](TDBCrediting& o, TDBPlanCreditingMethod v) { o.CreditingMethod = v; });
    GetSet(c, Txt("ShowFAS"), +[](TDBCrediting& o) { return o.ShowFAS; }, +[](TDBCrediting& o, bool v) { o.ShowFAS = v; });
    GetSet(c, Txt("ProrateMethod"), +[](TDBCrediting& o) { return o.ProrateMethod; },
           +[](TDBCrediting& o, TDBCreditingProrateMethod v) { o.ProrateMethod = v; });

    TScriptClass& l = ModelClass<TDBCreditingList>(s, Txt("TDBCreditingList"));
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
    Fn(b, Txt("SetDescription"), +[](TDBPlanBaseOption& o, QString t) { o.SetDescription(t); }, Txt("aDescript: String"));
    Fn(b, Txt("ScriptContains"), +[](TDBPlanBaseOption& o, QString t) { return o.ScriptContains(t); }, Txt("aSearchStr: string"));
    Get(b, Txt("Guarantee"), +[](TDBPlanBaseOption& o) { return o.Guarantee(); });
    Get(b, Txt("DescriptionTxt"), +[](TDBPlanBaseOption& o) { return o.DescriptionTxt(); });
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
    Fn(pr, Txt("Clear"), +[](TPrimaryOption& o) { o.Clear(); });

    TScriptClass& op = ModelClass<TDBPlanOption>(s, Txt("TDBPlanOption"), Txt("TDBPlanBaseOption"));
    Get(op, Txt("Info"), +[](TDBPlanOption& o) { return o.Info(); });
    Get(op, Txt("Popup"), +[](TDBPlanOption& o) { return o.Popup(); });
    Get(op, Txt("Editable"), +[](TDBPlanOption& o) { return o.Editable(); });
    GetSet(op, Txt("OptionID"), +[](TDBPlanOption& o) { return o.OptionID; }, +[](TDBPlanOption& o, int v) { o.OptionID = v; });
    GetSet(op, Txt("Order"), +[](TDBPlanOption& o) { return o.Order; }, +[](TDBPlanOption& o, int v) { o.Order = v; });
    GetSet(op, Txt("ClientPercent"), +[](TDBPlanOption& o) { return o.ClientPercent; }, +[](TDBPlanOption& o, double v) { o.ClientPercent = v; });
    GetSet(op, Txt("EditSpousePercent"), +[](TDBPlanOption& o) { return o.EditSpousePercent; }, +[](TDBPlanOption& o, bool v) { o.EditSpousePercent = v; });
    GetSet(op, Txt("EditPrimaryPercent"), +[](TDBPlanOption& o) { return o.EditPrimaryPercent; }, +[](TDBPlanOption& o, bool v) { o.EditPrimaryPercent = v; });
    GetSet(op, Txt("EditClientPercent"), +[](TDBPlanOption& o) { return o.EditClientPercent; }, +[](TDBPlanOption& o, bool v) { o.EditClientPercent = v; });

    TScriptClass& ops = ModelClass<TDBPlanOptions>(s, Txt("TDBPlanOptions"));
    Fn(ops, Txt("ByName"), +[](TDBPlanOptions& o, QString n) { return o.ByName(n); }, Txt("aName: string"));
    Fn(ops, Txt("ByID"), +[](TDBPlanOptions& o, int id) { return o.ByID(id); }, Txt("aID: integer"));
    Fn(ops, Txt("IndexByFullName"), +[](TDBPlanOptions& o, QString n) { return o.IndexByFullName(n); }, Txt("aFullName: string"));
    Fn(ops, Txt("ScriptContains"), +[](TDBPlanOptions& o, QString t) { return o.ScriptContains(t); }, Txt("aText: string"));
    ListItems<TDBPlanOptions>(ops, "Option");
}

void PlanDefineDBAndDC(TScripter& s)
{
    TScriptBinder<TDBPlan>(s, Txt("TDBPlan"), Txt("TPensionPlan")).Constructor<>();
    TScriptClass& d = *s.FindClass(Txt("TDBPlan"));
    Get(d, Txt("Crediting"), +[](TDBPlan& o) { return o.Crediting.get(); });
    Get(d, Txt("PrimaryOption"), +[](TDBPlan& o) { return o.PrimaryOption.get(); });
    Get(d, Txt("Options"), +[](TDBPlan& o) { return o.Options.get(); });
    Get(d, Txt("AllowsEditingOptions"), +[](TDBPlan& o) { return o.AllowsEditingOptions(); });
    Get(d, Txt("RequireDisplaySpousePercent"), +[](TDBPlan& o) { return o.RequireDisplaySpousePercent(); });
    GetSet(d, Txt("BenePackageAsIncome"), +[](TDBPlan& o) { return o.BenePackageAsIncome; }, +[](TDBPlan& o, bool v) { o.BenePackageAsIncome = v; });
    GetSet(d, Txt("AllowAddCreditingYOS"), +[](TDBPlan& o) { return o.AllowAddCreditingYOS; }, +[](TDBPlan& o, bool v) { o.AllowAddCreditingYOS = v; });
    GetSet(d, Txt("AllowAddQualifyingYOS"), +[](TDBPlan& o) { return o.AllowAddQualifyingYOS; }, +[](TDBPlan& o, bool v) { o.AllowAddQualifyingYOS = v; });
    GetSet(d, Txt("AllowAddFunds"), +[](TDBPlan& o) { return o.AllowAddFunds; }, +[](TDBPlan& o, bool v) { o.AllowAddFunds = v; });

    TScriptBinder<TDCPlan>(s, Txt("TDCPlan"), Txt("TPensionPlan")).Constructor<>();
    TScriptClass& c = *s.FindClass(Txt("TDCPlan"));
    Get(c, Txt("HasRothAct"), +[](TDCPlan& o) { return o.HasRothAct(); });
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

void TatPensionPlanClassLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    PlanDefinePlan(aScripter);
    PlanDefineCalcs(aScripter);
    PlanDefineCrediting(aScripter);
    PlanDefineOptions(aScripter);
    PlanDefineDBAndDC(aScripter);
    (void)aGlobals;
}
