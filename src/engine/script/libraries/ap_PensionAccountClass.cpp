#include "engine/script/libraries/ap_PensionAccountClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActDeferredRetire.h"
#include "model/accounts/definedbenefit/DBActEarlyRetire.h"
#include "model/accounts/definedbenefit/DBActISSCrediting.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/DBCOLAConfig.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"
#include "model/accounts/definedbenefit/DBCashActAccumulator.h"
#include "model/plans/definitions/DBCrediting.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;
using K = TScriptKind;

QString PensionActS(const char* a) { return QString::fromLatin1(a); }

template <class E>
E PensionActEnum(int aValue, const char* aWhat)
{
    CheckIndex(aValue, 0, TEnumTraits<E>::Count - 1, aWhat);
    return static_cast<E>(aValue);
}

// A kind every object of the class answers with, asked of the class itself.
void PensionActKind(TScriptClass& c, TRetireAccountType aKind)
{
    c.DefineMethod(PensionActS("RetireAccountType"), 0, K::Integer, nullptr, [aKind](TScriptMachine& m) {
        if (m.CurrentObject())
            m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(static_cast<TRetireAccount*>(m.CurrentObject())->RetireAccountType())));
        else
            m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(aKind)));
    }, true);
}

void PensionActDefineComparisons(TScripter& s)
{
    TScriptClass& c = ScriptLib::ModelClass<TPensionComparison>(s, PensionActS("TPensionComparison"));
    Fn(c, PensionActS("UpdateValues"), +[](TPensionComparison& o, QString a, QString b, QString v) { o.UpdateValues(a, b, v); },
       PensionActS("aCategory: string; aTitle: string; aValue: string"));
    GetSet(c, PensionActS("ID"), +[](TPensionComparison& o) { return o.ID; }, +[](TPensionComparison& o, int v) { o.ID = v; });
    GetSet(c, PensionActS("Category"), +[](TPensionComparison& o) { return o.Category; }, +[](TPensionComparison& o, QString v) { o.Category = v; });
    GetSet(c, PensionActS("Title"), +[](TPensionComparison& o) { return o.Title; }, +[](TPensionComparison& o, QString v) { o.Title = v; });
    GetSet(c, PensionActS("Value"), +[](TPensionComparison& o) { return o.Value; }, +[](TPensionComparison& o, QString v) { o.Value = v; });

    TScriptClass& l = ScriptLib::ModelClass<TPensionComparisons>(s, PensionActS("TPensionComparisons"));
    Fn(l, PensionActS("Add"), +[](TPensionComparisons& o, int id, QString a, QString b, QString v) { return &o.Add(id, a, b, v); },
       PensionActS("aID: integer; aCategory: string; aTitle: string; aValue: string"));
    Fn(l, PensionActS("ByID"), +[](TPensionComparisons& o, int id) { return o.ByID(id); }, PensionActS("aID: integer"));
    ScriptLib::FnS(l, PensionActS("Clear"), +[](TScripter& sc, TPensionComparisons& o) { ScriptLib::ForgetItems(sc, o); o.Clear(); });
    Get(l, PensionActS("Count"), +[](TPensionComparisons& o) { return o.Count(); });
    Indexed(l, PensionActS("Items"), +[](TPensionComparisons& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Comparison");
        return const_cast<TPensionComparison*>(&o.Items(i));
    });
    l.SetDefaultProperty(PensionActS("Items"));
}

void PensionActDefinePension(TScripter& s)
{
    TScriptClass& p = ScriptLib::ModelClass<TPensionAccount>(s, PensionActS("TPensionAccount"), PensionActS("TRetireAccount"));
    PensionActKind(p, ratPension);
    Fn(p, PensionActS("Calculate"), +[](TPensionAccount& o) { o.Calculate(); });
    // The client's prompt values of the plan; their members are the prompt values library's.
    ScriptLib::EnsureModelClass<TCustomPromptDataMgr>(s, PensionActS("TCustomPromptDataMgr"));
    Get(p, PensionActS("Custom"), +[](TPensionAccount& o) { return &o.Custom(); });
    Fn(p, PensionActS("ClearCustomization"), +[](TPensionAccount& o) { o.ClearCustomization(); });
    Fn(p, PensionActS("Initialize"), +[](TPensionAccount& o) { o.Initialize(); });
    Fn(p, PensionActS("DeleteNotation"), +[](TPensionAccount& o, int id) { o.DeleteNotation(id); }, PensionActS("aID: integer"));
    Fn(p, PensionActS("AddCustomNotation"), +[](TPensionAccount& o, int id, QString t) { o.AddCustomNotation(id, t); },
       PensionActS("aID: integer; aNotation: String"));
    Fn(p, PensionActS("Update"), +[](TPensionAccount& o) { o.Update(); });
    Get(p, PensionActS("ScriptErrors"), +[](TPensionAccount& o) { return const_cast<QStringList*>(&o.ScriptErrors()); });
    Get(p, PensionActS("Notations"), +[](TPensionAccount& o) { return const_cast<QStringList*>(&o.Notations()); });
    Get(p, PensionActS("Comparisons"), +[](TPensionAccount& o) { return &o.Comparisons(); });
    Get(p, PensionActS("HasCustomPrompts"), +[](TPensionAccount& o) { return o.HasCustomPrompts(); });
    Get(p, PensionActS("IsCustomPlan"), +[](TPensionAccount& o) { return o.IsCustomPlan(); });
    Get(p, PensionActS("RunningScript"), +[](TPensionAccount& o) { return o.RunningScript(); });
    Get(p, PensionActS("PlanType"), +[](TPensionAccount& o) { return static_cast<int>(o.PlanType()); });
    Get(p, PensionActS("PlanID"), +[](TPensionAccount& o) { return o.PlanID(); });
    Get(p, PensionActS("RetireYOSAdjust"), +[](TPensionAccount& o) { return o.RetireYOSAdjust(); });
    Get(p, PensionActS("CurrYOSAdjust"), +[](TPensionAccount& o) { return o.CurrYOSAdjust(); });
    GetSet(p, PensionActS("ElectivePercent"), +[](TPensionAccount& o) { return o.ElectivePercent(); }, +[](TPensionAccount& o, double v) { o.SetElectivePercent(v); });
    GetSet(p, PensionActS("ScriptedYOSEndDate"), +[](TPensionAccount& o) { return o.ScriptedYOSEndDate(); },
           +[](TPensionAccount& o, double v) { o.SetScriptedYOSEndDate(v); });
    // The account owns its plan; a script reads it but cannot replace it.
    Get(p, PensionActS("Plan"), +[](TPensionAccount& o) { return o.Plan(); });
    GetSet(p, PensionActS("CustomPlanName"), +[](TPensionAccount& o) { return o.CustomPlanName(); },
           +[](TPensionAccount& o, QString v) { o.SetCustomPlanName(v); });
}

void PensionActDefineOptions(TScripter& s)
{
    TScriptClass& b = ScriptLib::ModelClass<TDBActBaseOption>(s, PensionActS("TDBActBaseOption"));
    Fn(b, PensionActS("Calculate"), +[](TDBActBaseOption& o) { o.Calculate(); });
    Fn(b, PensionActS("ClearCustomization"), +[](TDBActBaseOption& o) { o.ClearCustomization(); });
    Get(b, PensionActS("OptionID"), +[](TDBActBaseOption& o) { return o.OptionID(); });
    Get(b, PensionActS("Name"), +[](TDBActBaseOption& o) { return o.Name(); });
    Get(b, PensionActS("ShortName"), +[](TDBActBaseOption& o) { return o.ShortName(); });
    Get(b, PensionActS("DescriptionTxt"), +[](TDBActBaseOption& o) { return o.DescriptionTxt(); });
    Get(b, PensionActS("Visible"), +[](TDBActBaseOption& o) { return o.Visible(); });
    Get(b, PensionActS("IsPrimary"), +[](TDBActBaseOption& o) { return o.IsPrimary(); });
    Get(b, PensionActS("Customized"), +[](TDBActBaseOption& o) { return o.Customized(); });
    Get(b, PensionActS("DBAct"), +[](TDBActBaseOption& o) { return o.DBAct(); });
    Get(b, PensionActS("MonthlyValues"), +[](TDBActBaseOption& o) { return &o.MonthlyValues(); });
    Get(b, PensionActS("TotalRetireDist"), +[](TDBActBaseOption& o) { return o.TotalRetireDist(); });
    Get(b, PensionActS("MonthlyValue"), +[](TDBActBaseOption& o) { return o.MonthlyValue(); });
    Get(b, PensionActS("ClientPercent"), +[](TDBActBaseOption& o) { return o.ClientPercent(); });
    Get(b, PensionActS("SpousePercent"), +[](TDBActBaseOption& o) { return o.SpousePercent(); });
    GetSet(b, PensionActS("PercentOfPrimary"), +[](TDBActBaseOption& o) { return o.PercentOfPrimary(); },
           +[](TDBActBaseOption& o, double v) { o.SetPercentOfPrimary(v); });

    ScriptLib::ModelClass<TDBActPrimaryOption>(s, PensionActS("TDBActPrimaryOption"), PensionActS("TDBActBaseOption"));
    ScriptLib::ModelClass<TDBActOption>(s, PensionActS("TDBActOption"), PensionActS("TDBActBaseOption"));

    TScriptClass& l = ScriptLib::ModelClass<TDBActBaseOptions>(s, PensionActS("TDBActBaseOptions"));
    Get(l, PensionActS("Count"), +[](TDBActBaseOptions& o) { return o.Count(); });
    Fn(l, PensionActS("IndexByID"), +[](TDBActBaseOptions& o, int id) { return o.IndexByID(id); }, PensionActS("aID: integer"));
    Fn(l, PensionActS("ByID"), +[](TDBActBaseOptions& o, int id) { return o.ByID(id); }, PensionActS("aID: integer"));
    Fn(l, PensionActS("ByName"), +[](TDBActBaseOptions& o, QString n, bool v) { return o.ByName(n, v); },
       PensionActS("aName: string; aMustBeVisible: boolean"));
    Indexed(l, PensionActS("Items"), +[](TDBActBaseOptions& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Option");
        return &o.Items(i);
    });
    l.SetDefaultProperty(PensionActS("Items"));
}

void PensionActDefineCash(TScripter& s)
{
    TScriptClass& ev = ScriptLib::ModelClass<TCashActScriptEvent>(s, PensionActS("TCashActScriptEvent"));
    GetSet(ev, PensionActS("Freq"), +[](TCashActScriptEvent& o) { return static_cast<int>(o.Freq); },
           +[](TCashActScriptEvent& o, int v) { o.Freq = PensionActEnum<TCashActScriptFreq>(v, "Freq"); });
    GetSet(ev, PensionActS("Value"), +[](TCashActScriptEvent& o) { return o.Value; }, +[](TCashActScriptEvent& o, double v) { o.Value = v; });

    TScriptClass& evs = ScriptLib::ModelClass<TCashActScriptevents>(s, PensionActS("TCashActScriptevents"));
    Fn(evs, PensionActS("Add"), +[](TCashActScriptevents& o, int f, double v) { return &o.Add(PensionActEnum<TCashActScriptFreq>(f, "Freq"), v); },
       PensionActS("aFreq: TCashActScriptFreq; aValue: double"));
    ScriptLib::FnS(evs, PensionActS("Clear"), +[](TScripter& sc, TCashActScriptevents& o) { ScriptLib::ForgetItems(sc, o); o.Clear(); });
    Fn(evs, PensionActS("HasEventType"), +[](TCashActScriptevents& o, int f) { return o.HasEventType(PensionActEnum<TCashActScriptFreq>(f, "Freq")); },
       PensionActS("aFreq: TCashActScriptFreq"));
    Get(evs, PensionActS("Count"), +[](TCashActScriptevents& o) { return o.Count(); });
    Indexed(evs, PensionActS("Items"), +[](TCashActScriptevents& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Event");
        return const_cast<TCashActScriptEvent*>(&o.Items(i));
    });
    evs.SetDefaultProperty(PensionActS("Items"));

    TScriptClass& fi = ScriptLib::ModelClass<TDBCashActFixedIncome>(s, PensionActS("TDBCashActFixedIncome"));
    GetSet(fi, PensionActS("StartDate"), +[](TDBCashActFixedIncome& o) { return o.StartDate; }, +[](TDBCashActFixedIncome& o, double v) { o.StartDate = v; });
    GetSet(fi, PensionActS("EndDate"), +[](TDBCashActFixedIncome& o) { return o.EndDate; }, +[](TDBCashActFixedIncome& o, double v) { o.EndDate = v; });
    GetSet(fi, PensionActS("IsFixedIncome"), +[](TDBCashActFixedIncome& o) { return o.IsFixedIncome; }, +[](TDBCashActFixedIncome& o, bool v) { o.IsFixedIncome = v; });
    GetSet(fi, PensionActS("Income"), +[](TDBCashActFixedIncome& o) { return o.Income; }, +[](TDBCashActFixedIncome& o, Currency v) { o.Income = v; });

    TScriptClass& bc = ScriptLib::ModelClass<TDBBaseCashAccount>(s, PensionActS("TDBBaseCashAccount"), PensionActS("TCashValueAccount"));
    PensionActKind(bc, ratRolloverTSP);
    Fn(bc, PensionActS("SetRetireBalance"), +[](TDBBaseCashAccount& o, Currency v) { o.SetRetireBalance(v); }, PensionActS("aValue: currency"));
    Get(bc, PensionActS("DBAct"), +[](TDBBaseCashAccount& o) { return o.DBAct(); });
    GetSet(bc, PensionActS("UseForRetireIncome"), +[](TDBBaseCashAccount& o) { return o.UseForRetireIncome(); },
           +[](TDBBaseCashAccount& o, bool v) { o.SetUseForRetireIncome(v); });

    TScriptClass& c = ScriptLib::ModelClass<TDBCashAccount>(s, PensionActS("TDBCashAccount"), PensionActS("TDBBaseCashAccount"));
    Fn(c, PensionActS("AllowReRequest"), +[](TDBCashAccount& o) { return o.AllowReRequest(); });
    Fn(c, PensionActS("Calculate"), +[](TDBCashAccount& o) { o.Calculate(); });
    Get(c, PensionActS("ScriptEvents"), +[](TDBCashAccount& o) { return &o.ScriptEvents(); });
    Get(c, PensionActS("Accum"), +[](TDBCashAccount& o) { return &o.Accum(); });
    Get(c, PensionActS("FixedIncome"), +[](TDBCashAccount& o) { return &o.FixedIncome(); });
    Get(c, PensionActS("AssignPayoutOptions"), +[](TDBCashAccount& o) { return o.AssignPayoutOptions(); });
    Get(c, PensionActS("RetireEEBalance"), +[](TDBCashAccount& o) { return o.RetireEEBalance(); });
    Get(c, PensionActS("RetireERBalance"), +[](TDBCashAccount& o) { return o.RetireERBalance(); });
    GetSet(c, PensionActS("RequiresAge"), +[](TDBCashAccount& o) { return o.RequiresAge(); }, +[](TDBCashAccount& o, bool v) { o.RequiresAgeFlag = v; });
    GetSet(c, PensionActS("RequiresYOS"), +[](TDBCashAccount& o) { return o.RequiresYOS(); }, +[](TDBCashAccount& o, bool v) { o.RequiresYOSFlag = v; });
    GetSet(c, PensionActS("UseDBPlanDef"), +[](TDBCashAccount& o) { return o.UseDBPlanDef; }, +[](TDBCashAccount& o, bool v) { o.UseDBPlanDef = v; });
    GetSet(c, PensionActS("ActActive"), +[](TDBCashAccount& o) { return o.ActActive; }, +[](TDBCashAccount& o, bool v) { o.ActActive = v; });
    GetSet(c, PensionActS("ReduceBalanceWithDist"), +[](TDBCashAccount& o) { return o.ReduceBalanceWithDist(); },
           +[](TDBCashAccount& o, bool v) { o.SetReduceBalanceWithDist(v); });
    GetSet(c, PensionActS("ActHasAccum"), +[](TDBCashAccount& o) { return o.ActHasAccumFlag; }, +[](TDBCashAccount& o, bool v) { o.ActHasAccumFlag = v; });
    GetSet(c, PensionActS("AllowDist"), +[](TDBCashAccount& o) { return o.AllowDist; }, +[](TDBCashAccount& o, bool v) { o.AllowDist = v; });
    GetSet(c, PensionActS("InterestCredit"), +[](TDBCashAccount& o) { return static_cast<int>(o.InterestCredit); },
           +[](TDBCashAccount& o, int v) { o.InterestCredit = PensionActEnum<TInterestCredit>(v, "InterestCredit"); });
    GetSet(c, PensionActS("NormalPayoutStartDate"), +[](TDBCashAccount& o) { return o.NormalPayoutStartDate(); },
           +[](TDBCashAccount& o, double v) { o.SetNormalPayoutStartDate(v); });
    GetSet(c, PensionActS("CustomPayoutROR"), +[](TDBCashAccount& o) { return o.CustomPayoutROR(); }, +[](TDBCashAccount& o, double v) { o.SetCustomPayoutROR(v); });
    GetSet(c, PensionActS("ScriptFreq"), +[](TDBCashAccount& o) { return static_cast<int>(o.ScriptFreq); },
           +[](TDBCashAccount& o, int v) { o.ScriptFreq = PensionActEnum<TCashActScriptFreq>(v, "ScriptFreq"); });
    GetSet(c, PensionActS("ScriptFreqValue"), +[](TDBCashAccount& o) { return o.ScriptFreqValue; }, +[](TDBCashAccount& o, int v) { o.ScriptFreqValue = v; });

    TScriptClass& l = ScriptLib::ModelClass<TDBCashAccounts>(s, PensionActS("TDBCashAccounts"));
    Fn(l, PensionActS("Add"), +[](TDBCashAccounts& o, int id, QString n) { return &o.Add(id, n); }, PensionActS("aID: integer; aName: string"));
    Fn(l, PensionActS("ByID"), +[](TDBCashAccounts& o, int id) { return o.ByID(id); }, PensionActS("aID: integer"));
    Fn(l, PensionActS("ByName"), +[](TDBCashAccounts& o, QString n) { return o.ByName(n); }, PensionActS("aName: string"));
    ScriptLib::FnS(l, PensionActS("Assign"), +[](TScripter& sc, TDBCashAccounts& o, TDBCashAccounts* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o);
        o.Assign(*a);
    }, PensionActS("aItems: TDBCashAccounts"));
    Get(l, PensionActS("Count"), +[](TDBCashAccounts& o) { return o.Count(); });
    Indexed(l, PensionActS("Items"), +[](TDBCashAccounts& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Cash account");
        return &o.Items(i);
    });
    l.SetDefaultProperty(PensionActS("Items"));
}

void PensionActDefineDB(TScripter& s)
{
    TScriptClass& rp = ScriptLib::ModelClass<TDBReduceAccount>(s, PensionActS("TDBReduceAccount"));
    Fn(rp, PensionActS("Reset"), +[](TDBReduceAccount& o) { o.Reset(); });
    Get(rp, PensionActS("Visible"), +[](TDBReduceAccount& o) { return o.Visible(); });
    GetSet(rp, PensionActS("Value"), +[](TDBReduceAccount& o) { return o.Value; }, +[](TDBReduceAccount& o, Currency v) { o.Value = v; });
    GetSet(rp, PensionActS("Text"), +[](TDBReduceAccount& o) { return o.Text; }, +[](TDBReduceAccount& o, QString v) { o.Text = v; });
    GetSet(rp, PensionActS("Active"), +[](TDBReduceAccount& o) { return o.Active; }, +[](TDBReduceAccount& o, bool v) { o.Active = v; });
    ScriptLib::ModelClass<TDBCOLAConfig>(s, PensionActS("TDBCOLAConfig"));
    ScriptLib::ModelClass<TDBActDeferredRetire>(s, PensionActS("TDBActDeferredRetire"));
    ScriptLib::ModelClass<TDBActISSCrediting>(s, PensionActS("TDBActISSCrediting"));
    ScriptLib::ModelClass<TDBEarlyRetire>(s, PensionActS("TDBEarlyRetire"));
    ScriptLib::ModelClass<TPensionMonthlyValuesList>(s, PensionActS("TPensionMonthlyValuesList"));

    TScriptClass& d = ScriptLib::ModelClass<TDBAccount>(s, PensionActS("TDBAccount"), PensionActS("TPensionAccount"));
    Fn(d, PensionActS("Invalidate"), +[](TDBAccount& o) { o.Invalidate(); });
    Fn(d, PensionActS("Calculate"), +[](TDBAccount& o) { o.Calculate(); });
    Fn(d, PensionActS("Initialize"), +[](TDBAccount& o) { o.Initialize(); });
    Fn(d, PensionActS("ResetRequests"), +[](TDBAccount& o) { o.ResetRequests(); });
    Fn(d, PensionActS("GetLifetimeIncome"), +[](TDBAccount& o, TDBActBaseOption* a) {
        if (!a) throw EScriptError(PensionActS("GetLifetimeIncome needs an option"), 0, 0, false);
        return o.GetLifetimeIncome(*a);
    }, PensionActS("aOption: TDBActBaseOption"));
    Fn(d, PensionActS("GetClientIncomeThroughDate"), +[](TDBAccount& o, TDBActBaseOption* a, double dt) {
        if (!a) throw EScriptError(PensionActS("GetClientIncomeThroughDate needs an option"), 0, 0, false);
        return o.GetClientIncomeThroughDate(*a, dt);
    }, PensionActS("aOption: TDBActBaseOption; aLifeExpectDate: TDate"));
    Fn(d, PensionActS("ClearCustomization"), +[](TDBAccount& o) { o.ClearCustomization(); });
    Fn(d, PensionActS("CalcAltOptions"), +[](TDBAccount& o) { o.CalcAltOptions(); });
    Fn(d, PensionActS("AllowReRequest"), +[](TDBAccount& o) { return o.AllowReRequest(); });
    // The model takes the months of adjustment first; the script gives the date first.
    Fn(d, PensionActS("CalcFASSimple"), +[](TDBAccount& o, double dt, int m) { return o.CalcFASSimple(m, dt); },
       PensionActS("aRetireDate: TDate; aAdjMonths: integer"));
    Fn(d, PensionActS("CalcFASExact"), +[](TDBAccount& o, double dt, int m) { return o.CalcFASExact(m, dt); },
       PensionActS("aRetireDate: TDate; aAdjMonths: integer"));
    Fn(d, PensionActS("GetOptionList"), +[](TDBAccount& o, QStringList* aStrs, bool aVisible) {
        if (!aStrs) throw EScriptError(PensionActS("GetOptionList needs a string list"), 0, 0, false);
        QList<int> ids;
        o.GetOptionList(*aStrs, ids, aVisible);
    }, PensionActS("aStrs: TStrings; aOnlyVisible: boolean"));
    Get(d, PensionActS("CashActs"), +[](TDBAccount& o) { return &o.CashActs(); });
    Get(d, PensionActS("CashAct"), +[](TDBAccount& o) { return &o.CashAct(); });
    Get(d, PensionActS("COLA"), +[](TDBAccount& o) { return &o.COLA(); });
    Get(d, PensionActS("DeferredRetire"), +[](TDBAccount& o) { return &o.DeferredRetire(); });
    Get(d, PensionActS("ReductionPrompt"), +[](TDBAccount& o) { return &o.ReductionPrompt(); });
    Get(d, PensionActS("ActiveCreditingMethod"), +[](TDBAccount& o) { return o.ActiveCrediting(); });
    Get(d, PensionActS("Crediting"), +[](TDBAccount& o) { return o.ActiveCrediting(); });
    Get(d, PensionActS("DBPlan"), +[](TDBAccount& o) { return o.DBPlan(); });
    Get(d, PensionActS("PrimaryOption"), +[](TDBAccount& o) { return o.PrimaryOption(); });
    Get(d, PensionActS("Options"), +[](TDBAccount& o) { return &o.Options(); });
    Get(d, PensionActS("SSIL"), +[](TDBAccount& o) { return &o.ISSCrediting(); });
    Get(d, PensionActS("EarlyRetire"), +[](TDBAccount& o) { return &o.EarlyRetire(); });
    Get(d, PensionActS("Loading"), +[](TDBAccount& o) { return o.Loading(); });
    Get(d, PensionActS("ManualCrediting"), +[](TDBAccount& o) { return o.ManualCrediting(); });
    Get(d, PensionActS("RetireAllowed"), +[](TDBAccount& o) { return o.RetireAllowed(); });
    Get(d, PensionActS("CustomizedPrimaryOption"), +[](TDBAccount& o) { return o.CustomizedPrimaryOption(); });
    Get(d, PensionActS("OptionsCustomized"), +[](TDBAccount& o) { return o.OptionsCustomized(); });
    Get(d, PensionActS("CalcFAS"), +[](TDBAccount& o) { return o.CalcFAS(); });
    Get(d, PensionActS("HasCOLA"), +[](TDBAccount& o) { return o.HasCOLA(); });
    Get(d, PensionActS("HasCreditingNote"), +[](TDBAccount& o) { return o.HasCreditingNote(); });
    Get(d, PensionActS("RetireCOLADescrip"), +[](TDBAccount& o) { return o.RetireCOLADescrip(); });
    Get(d, PensionActS("DelayedStartDate"), +[](TDBAccount& o) { return o.DelayedStartDate(); });
    Get(d, PensionActS("FASDate"), +[](TDBAccount& o) { return o.FASDate(); });
    Get(d, PensionActS("BenefitStartDate"), +[](TDBAccount& o) { return o.BenefitStartDate(); });
    Get(d, PensionActS("SeparationDate"), +[](TDBAccount& o) { return o.SeparationDate(); });
    Get(d, PensionActS("SurvivorBenefitElectionDate"), +[](TDBAccount& o) { return o.SurvivorBenefitElectionDate(); });
    Get(d, PensionActS("EarliestNormalRetireDate"), +[](TDBAccount& o) { return o.EarliestNormalRetireDate(); });
    Get(d, PensionActS("BenefitStartAge"), +[](TDBAccount& o) { return o.BenefitStartAge(); });
    Get(d, PensionActS("BenefitStartSpouseAge"), +[](TDBAccount& o) { return o.BenefitStartSpouseAge(); });
    Get(d, PensionActS("SeparationAge"), +[](TDBAccount& o) { return o.SeparationAge(); });
    Get(d, PensionActS("SeparationSpouseAge"), +[](TDBAccount& o) { return o.SeparationSpouseAge(); });
    Get(d, PensionActS("SurvivorBenefitClientAge"), +[](TDBAccount& o) { return o.SurvivorBenefitClientAge(); });
    Get(d, PensionActS("SurvivorBenefitSpouseAge"), +[](TDBAccount& o) { return o.SurvivorBenefitSpouseAge(); });
    Get(d, PensionActS("RetirePenaltyAge"), +[](TDBAccount& o) { return o.RetirePenaltyAge(); });
    Get(d, PensionActS("EarliestNormalRetireAge"), +[](TDBAccount& o) { return o.EarliestNormalRetireAge(); });
    Get(d, PensionActS("CreditingYOS"), +[](TDBAccount& o) { return o.CreditingYOS(); });
    Get(d, PensionActS("QualifyingYOS"), +[](TDBAccount& o) { return o.QualifyingYOS(); });
    Get(d, PensionActS("AverageCrediting"), +[](TDBAccount& o) { return o.AverageCrediting(); });
    Indexed(d, PensionActS("QualifyingYOSThrough"), +[](TDBAccount& o, double dt) { return o.QualifyingYOSThrough(dt); });
    Get(d, PensionActS("BenefitStartYear"), +[](TDBAccount& o) { return o.BenefitStartYear(); });
    Get(d, PensionActS("SeparationYear"), +[](TDBAccount& o) { return o.SeparationYear(); });
    Get(d, PensionActS("FASCalc"), +[](TDBAccount& o) { return o.FASCalc(); });
    GetSet(d, PensionActS("COLAStartDate"), +[](TDBAccount& o) { return o.COLAStartDate(); }, +[](TDBAccount& o, int v) { o.SetCOLAStartDate(v); });
    GetSet(d, PensionActS("ActiveOptionVisibleIdx"), +[](TDBAccount& o) { return o.ActiveOptionVisibleIdx(); },
           +[](TDBAccount& o, int v) { o.SetActiveOptionVisibleIdx(v); });
    GetSet(d, PensionActS("ActiveOptionIdx"), +[](TDBAccount& o) { return o.ActiveOptionIdx(); }, +[](TDBAccount& o, int v) {
        CheckIndex(v, -1, o.Options().Count() - 1, "Option");
        o.SetActiveOptionIdx(v);
    });
    GetSet(d, PensionActS("ActiveOptionID"), +[](TDBAccount& o) { return o.ActiveOptionID(); }, +[](TDBAccount& o, int v) { o.SetActiveOptionID(v); });
    GetSet(d, PensionActS("ActiveOption"), +[](TDBAccount& o) { return o.ActiveOption(); }, +[](TDBAccount& o, TDBActBaseOption* v) {
        // Only an option of this account can become its active one.
        const int idx = v ? o.Options().IndexByID(v->OptionID()) : -1;
        if (v && (idx < 0 || &o.Options().Items(idx) != v))
            throw EScriptError(PensionActS("The option does not belong to this account"), 0, 0, false);
        o.SetActiveOptionIdx(idx);
    });
    GetSet(d, PensionActS("ActiveOptionName"), +[](TDBAccount& o) { return o.ActiveOptionName(); }, +[](TDBAccount& o, QString v) { o.SetActiveOptionName(v); });
    GetSet(d, PensionActS("CreditingNote"), +[](TDBAccount& o) { return o.CreditingNote(); }, +[](TDBAccount& o, QString v) { o.SetCreditingNote(v); });
    GetSet(d, PensionActS("ScriptDelayedStartDate"), +[](TDBAccount& o) { return o.ScriptDelayedStartDate(); },
           +[](TDBAccount& o, double v) { o.SetScriptDelayedStartDate(v); });
    GetSet(d, PensionActS("DivorceReducePercent"), +[](TDBAccount& o) { return o.DivorceReducePercent(); }, +[](TDBAccount& o, double v) { o.SetDivorceReducePercent(v); });
    GetSet(d, PensionActS("SSOffsetAge"), +[](TDBAccount& o) { return o.SSOffsetAge(); }, +[](TDBAccount& o, double v) { o.SetSSOffsetAge(v); });
    GetSet(d, PensionActS("PensionAdjAge"), +[](TDBAccount& o) { return o.PensionAdjAge(); }, +[](TDBAccount& o, double v) { o.SetPensionAdjAge(v); });
    GetSet(d, PensionActS("AddCreditingYOS"), +[](TDBAccount& o) { return o.AddCreditingYOS(); }, +[](TDBAccount& o, double v) { o.SetAddCreditingYOS(v); });
    GetSet(d, PensionActS("AddQualifyingYOS"), +[](TDBAccount& o) { return o.AddQualifyingYOS(); }, +[](TDBAccount& o, double v) { o.SetAddQualifyingYOS(v); });
    GetSet(d, PensionActS("CreditingValue"), +[](TDBAccount& o) { return o.CreditingValue(); }, +[](TDBAccount& o, double v) { o.SetCreditingValue(v); });
    GetSet(d, PensionActS("FinalYearCrediting"), +[](TDBAccount& o) { return o.FinalYearCrediting(); }, +[](TDBAccount& o, double v) { o.SetFinalYearCrediting(v); });
    GetSet(d, PensionActS("AnnualCrediting"), +[](TDBAccount& o) { return o.AnnualCrediting(); }, +[](TDBAccount& o, double v) { o.SetAnnualCrediting(v); });
    GetSet(d, PensionActS("DivorceReduceMethod"), +[](TDBAccount& o) { return o.DivorceReduceMethod(); }, +[](TDBAccount& o, int v) {
        CheckIndex(v, 0, 3, "DivorceReduceMethod");
        o.SetDivorceReduceMethod(v);
    });
    GetSet(d, PensionActS("FASMethod"), +[](TDBAccount& o) { return static_cast<int>(o.FASMethod()); },
           +[](TDBAccount& o, int v) { o.SetFASMethod(PensionActEnum<TDBFASMethod>(v, "FASMethod")); });
    GetSet(d, PensionActS("DivorceReduceDollar"), +[](TDBAccount& o) { return o.DivorceReduceDollar(); }, +[](TDBAccount& o, Currency v) { o.SetDivorceReduceDollar(v); });
    GetSet(d, PensionActS("SSOffsetValue"), +[](TDBAccount& o) { return o.SSOffsetValue(); }, +[](TDBAccount& o, Currency v) { o.SetSSOffsetValue(v); });
    GetSet(d, PensionActS("PensionAdjValue"), +[](TDBAccount& o) { return o.PensionAdjValue(); }, +[](TDBAccount& o, Currency v) { o.SetPensionAdjValue(v); });
    GetSet(d, PensionActS("FAS"), +[](TDBAccount& o) { return o.FAS(); }, +[](TDBAccount& o, Currency v) { o.SetFAS(v); });
    GetSet(d, PensionActS("FASExact"), +[](TDBAccount& o) { return o.FASExact(); }, +[](TDBAccount& o, Currency v) { o.SetFASExact(v); });
    GetSet(d, PensionActS("FASSimple"), +[](TDBAccount& o) { return o.FASSimple(); }, +[](TDBAccount& o, Currency v) { o.SetFASSimple(v); });
    GetSet(d, PensionActS("FASManual"), +[](TDBAccount& o) { return o.FASManual(); }, +[](TDBAccount& o, Currency v) { o.SetFASManual(v); });
    GetSet(d, PensionActS("MinMonthlyValue"), +[](TDBAccount& o) { return o.MinMonthlyValue(); }, +[](TDBAccount& o, Currency v) { o.SetMinMonthlyValue(v); });
    GetSet(d, PensionActS("AddFunds"), +[](TDBAccount& o) { return o.AddFunds(); }, +[](TDBAccount& o, Currency v) { o.SetAddFunds(v); });
    GetSet(d, PensionActS("PrePenaltyValue"), +[](TDBAccount& o) { return o.PrePenaltyValue(); }, +[](TDBAccount& o, Currency v) { o.SetPrePenaltyValue(v); });
    // A one-byte set of living statuses.
    GetSet(d, PensionActS("SSOffsetLivingStatusSet"), +[](TDBAccount& o) { return static_cast<long long>(o.SSOffsetLivingStatusSet().Bits()); },
           +[](TDBAccount& o, long long v) { o.SetSSOffsetLivingStatusSet(TEnumSet<TRetireLivingStatus>::FromBits(static_cast<std::uint64_t>(v) & 0xFFu)); });
    Get(d, PensionActS("MaxPercentCreditingUsed"), +[](TDBAccount& o) { return o.MaxPercentCreditingUsed(); });
    GetSet(d, PensionActS("UseAnnualCrediting"), +[](TDBAccount& o) { return o.UseAnnualCrediting(); }, +[](TDBAccount& o, bool v) { o.SetUseAnnualCrediting(v); });
    GetSet(d, PensionActS("AlwaysConsiderSpouseAlive"), +[](TDBAccount& o) { return o.AlwaysConsiderSpouseAlive(); },
           +[](TDBAccount& o, bool v) { o.SetAlwaysConsiderSpouseAlive(v); });
    ScriptLib::NameOnlyClass(s, PensionActS("TDBAccountList"));
}

void PensionActDefineDC(TScripter& s)
{
    TScriptClass& r = ScriptLib::ModelClass<TDCRothAccount>(s, PensionActS("TDCRothAccount"), PensionActS("TCashValueAccount"));
    (void)r;
    TScriptClass& d = ScriptLib::ModelClass<TDCAccount>(s, PensionActS("TDCAccount"), PensionActS("TPensionAccount"));
    Fn(d, PensionActS("Invalidate"), +[](TDCAccount& o) { o.Invalidate(); });
    Fn(d, PensionActS("Calculate"), +[](TDCAccount& o) { o.Calculate(); });
    Fn(d, PensionActS("AllowReRequest"), +[](TDCAccount& o) { return o.AllowReRequest(); });
    Fn(d, PensionActS("GetEOYRMDDist"), +[](TDCAccount& o, double dt) { return o.GetEOYRMDDist(dt); }, PensionActS("aDate: TDate"));
    Get(d, PensionActS("DCPlan"), +[](TDCAccount& o) { return o.DCPlan(); });
    Get(d, PensionActS("RequiresPreTaxPercentOfMax"), +[](TDCAccount& o) { return o.RequiresPreTaxPercentOfMax(); });
    Get(d, PensionActS("CanHaveEEContrib"), +[](TDCAccount& o) { return o.CanHaveEEContrib(); });
    GetSet(d, PensionActS("AllowRothAct"), +[](TDCAccount& o) { return o.AllowRothAct(); }, +[](TDCAccount& o, bool v) { o.SetAllowRothAct(v); });
    GetSet(d, PensionActS("HasLoan"), +[](TDCAccount& o) { return o.HasLoan(); }, +[](TDCAccount& o, bool v) { o.SetHasLoan(v); });
    GetSet(d, PensionActS("ContribMethod"), +[](TDCAccount& o) { return static_cast<int>(o.ContribMethod()); },
           +[](TDCAccount& o, int v) { o.SetContribMethod(PensionActEnum<TRetireActDepMethod>(v, "ContribMethod")); });
    GetSet(d, PensionActS("ElectiveDollar"), +[](TDCAccount& o) { return o.ElectiveDollar(); }, +[](TDCAccount& o, Currency v) { o.SetElectiveDollar(v); });
    Get(d, PensionActS("RetireActBalance"), +[](TDCAccount& o) { return o.RetireActBalance(); });
    GetSet(d, PensionActS("ActBalance"), +[](TDCAccount& o) { return o.ActBalance(); }, +[](TDCAccount& o, Currency v) { o.SetActBalance(v); });
    GetSet(d, PensionActS("LoanPayment"), +[](TDCAccount& o) { return o.LoanPayment(); }, +[](TDCAccount& o, Currency v) { o.SetLoanPayment(v); });
    GetSet(d, PensionActS("PreTaxPercentOfMax"), +[](TDCAccount& o) { return o.PreTaxPercentOfMax(); }, +[](TDCAccount& o, double v) { o.SetPreTaxPercentOfMax(v); });
    GetSet(d, PensionActS("AccumROR"), +[](TDCAccount& o) { return o.AccumROR(); }, +[](TDCAccount& o, double v) { o.SetAccumROR(v); });
    GetSet(d, PensionActS("ProfitSharingClass"), +[](TDCAccount& o) { return o.ProfitSharingClass(); }, +[](TDCAccount& o, QString v) { o.SetProfitSharingClass(v); });
    GetSet(d, PensionActS("LoanNumPayments"), +[](TDCAccount& o) { return o.LoanNumPayments(); }, +[](TDCAccount& o, int v) { o.SetLoanNumPayments(v); });
}

void PensionActDefineConstants(TScriptClass& g)
{
    for (int i = 0; i < TEnumTraits<TCashActScriptFreq>::Count; ++i)
        g.AddConstant(EnumName(static_cast<TCashActScriptFreq>(i)), TScriptValue(static_cast<int64_t>(i)));
}

} // namespace

void TatPensionAccountClassLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    PensionActDefineComparisons(aScripter);
    PensionActDefinePension(aScripter);
    PensionActDefineOptions(aScripter);
    PensionActDefineCash(aScripter);
    PensionActDefineDB(aScripter);
    PensionActDefineDC(aScripter);
    PensionActDefineConstants(aGlobals);
}
