#include "engine/script/libraries/ap_PensionAccountClass.h"

#include "engine/script/libraries/ScriptLibBind.h"
#include "engine/script/libraries/ap_RetireBaseClass.h"
#include "platform/script/ScriptStandardLists.h"

#include "foundation/routines/GeneralLists.h"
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

using namespace ScriptLib;

// What the contribution pages read of an account that saves from pay, the same for every kind.
template <class T>
void PensionActCashContribs(TScriptClass& c)
{
    Get(c, Txt("DollarContribCalc"), +[](T& o) { return o.DollarContribCalc(); });
    Get(c, Txt("ContribValuePic"), +[](T& o) { return o.ContribValuePic(); });
    Get(c, Txt("HasContrib"), +[](T& o) { return o.HasContrib(); });
    Get(c, Txt("UsesMaxContribMethod"), +[](T& o) { return o.UsesMaxContribMethod(); });
    Indexed(c, Txt("ContribMethodForDate"), +[](T& o, double aDate) { return o.ContribMethodForDate(aDate); });
    // The increase rule asked with the account's own method, value and dated changes and the owner's raises.
    Get(c, Txt("HasDepositInc"), +[](T& o) {
        const TRetirePersonBase* p = o.Person();
        return o.ContribDepositInc().HasDepositIncrease(p ? p->Raises() : 0, o.ContribMethod(), o.ContribValue(),
                                                        &o.ContribChanges().Events());
    });
}

// A kind every object of the class answers with, asked of the class itself.
void PensionActKind(TScriptClass& c, TRetireAccountType aKind)
{
    c.DefineMethod(Txt("RetireAccountType"), 0, K::Integer, nullptr, [aKind](TScriptMachine& m) {
        if (m.CurrentObject())
            m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(static_cast<TRetireAccount*>(m.CurrentObject())->RetireAccountType())));
        else
            m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(aKind)));
    }, true);
}

// The stand-in of a list of pension accounts: scripts only make one.
struct TPensionAccounts
{
    TRetireActMgr* ActMgr = nullptr;
};

// A DB account's custom values to and from a script's memory stream; another
// pension account stores none and reads none.
void SaveCustomValues(TDBAccount* aAccount, TScriptMemoryStream* aStream)
{
    if (!aStream) throw EScriptError(Txt("The custom values need a stream"), 0, 0, false);
    const QByteArray data = aAccount ? aAccount->SaveCustomValuesToStream() : QByteArray();
    aStream->Data = aStream->Data.left(aStream->Position) + data;
    aStream->Position = aStream->Data.size();
}

void LoadCustomValues(TDBAccount* aAccount, TScriptMemoryStream* aStream)
{
    if (!aStream) throw EScriptError(Txt("The custom values need a stream"), 0, 0, false);
    if (aAccount) aAccount->LoadCustomValuesFromStream(aStream->Data.mid(aStream->Position));
    aStream->Position = aStream->Data.size();
}

// Before a cash account copies another: its dated contribution changes are replaced.
template <class A>
void ForgetContribChanges(TScripter& aScripter, A& aAccount)
{
    ForgetItems(aScripter, aAccount.CustomContribChanges().Events());
}

// An account a script's Create of an account part names; nil stands for none.
TDBAccount* PensionActOwnerArg(TScriptMachine& m)
{
    return static_cast<TDBAccount*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBAccount>(m.Scripter())));
}

void PensionActDefineComparisons(TScripter& s)
{
    TScriptClass& c = ModelClass<TPensionComparison>(s, Txt("TPensionComparison"));
    Fn(c, Txt("UpdateValues"), +[](TPensionComparison& o, QString a, QString b, QString v) { o.UpdateValues(a, b, v); },
       Txt("aCategory: string; aTitle: string; aValue: string"));
    DefineAssign<TPensionComparison>(c, Txt("aItem: TPensionComparison"));
    // Written only through UpdateValues.
    Get(c, Txt("ID"), +[](TPensionComparison& o) { return o.ID; });
    Get(c, Txt("Category"), +[](TPensionComparison& o) { return o.Category; });
    Get(c, Txt("Title"), +[](TPensionComparison& o) { return o.Title; });
    Get(c, Txt("Value"), +[](TPensionComparison& o) { return o.Value; });

    TScriptClass& l = ModelClass<TPensionComparisons>(s, Txt("TPensionComparisons"));
    Fn(l, Txt("Add"), +[](TPensionComparisons& o, int id, QString a, QString b, QString v) { return &o.Add(id, a, b, v); },
       Txt("aID: integer; aCategory: string; aTitle: string; aValue: string"));
    Fn(l, Txt("ByID"), +[](TPensionComparisons& o, int id) { return o.ByID(id); }, Txt("aID: integer"));
    FnS(l, Txt("Clear"), +[](TScripter& sc, TPensionComparisons& o) { ForgetItems(sc, o); o.Clear(); });
    DefineAssign<TPensionComparisons>(l, Txt("aItems: TPensionComparisons"), ForgetItems<TPensionComparisons>);
    ListItems<TPensionComparisons>(l, "Comparison");
}

void PensionActDefinePension(TScripter& s)
{
    TScriptClass& p = ModelClass<TPensionAccount>(s, Txt("TPensionAccount"), Txt("TRetireAccount"));
    PensionActKind(p, ratPension);
    VirtualCreator(p, 2, Txt("aActMgr: TRetireActMgr; aPerson: TRetirePersonBase"));
    // The custom values are a DB account's option overrides; another pension account has none to store.
    Fn(p, Txt("SaveCustomValuesToStream"), +[](TPensionAccount& o, TScriptMemoryStream* aStream) {
        SaveCustomValues(dynamic_cast<TDBAccount*>(&o), aStream);
    }, Txt("aStream: TStream"));
    Fn(p, Txt("LoadCustomValuesFromStream"), +[](TPensionAccount& o, TScriptMemoryStream* aStream) {
        LoadCustomValues(dynamic_cast<TDBAccount*>(&o), aStream);
    }, Txt("aStream: TStream"));
    TScriptClass& pl = ModelClass<TPensionAccounts>(s, Txt("TPensionAccounts"));
    Creator<TPensionAccounts>(pl, 1, [](TScriptMachine& m) {
        return new TPensionAccounts{static_cast<TRetireActMgr*>(m.GetInputObject(0, &ScriptBind::ClassOf<TRetireActMgr>(m.Scripter())))};
    }, Txt("aActMgr: TRetireActMgr"));
    Fn(p, Txt("Calculate"), +[](TPensionAccount& o) { o.Calculate(); });
    // The client's prompt values of the plan; their members are the prompt values library's.
    EnsureModelClass<TCustomPromptDataMgr>(s, Txt("TCustomPromptDataMgr"));
    Get(p, Txt("Custom"), +[](TPensionAccount& o) { return &o.Custom(); });
    Fn(p, Txt("ClearCustomization"), +[](TPensionAccount& o) { o.ClearCustomization(); });
    Fn(p, Txt("Initialize"), +[](TPensionAccount& o) { o.Initialize(); });
    Fn(p, Txt("DeleteNotation"), +[](TPensionAccount& o, int id) { o.DeleteNotation(id); }, Txt("aID: integer"));
    Fn(p, Txt("AddCustomNotation"), +[](TPensionAccount& o, int id, QString t) { o.AddCustomNotation(id, t); },
       Txt("aID: integer; aNotation: String"));
    Fn(p, Txt("Update"), +[](TPensionAccount& o) { o.Update(); });
    Get(p, Txt("ScriptErrors"), +[](TPensionAccount& o) { return const_cast<QStringList*>(&o.ScriptErrors()); });
    Get(p, Txt("Notations"), +[](TPensionAccount& o) { return const_cast<QStringList*>(&o.Notations()); });
    Get(p, Txt("Comparisons"), +[](TPensionAccount& o) { return &o.Comparisons(); });
    // The defined-benefit and defined-contribution accounts answer these; other pension accounts have none.
    Get(p, Txt("AltActName"), +[](TPensionAccount& o) {
        if (auto* db = dynamic_cast<TDBAccount*>(&o)) return db->AltActName();
        if (auto* dc = dynamic_cast<TDCAccount*>(&o)) return dc->AltActName();
        return QString();
    });
    Get(p, Txt("AllowDateYOSMethod"), +[](TPensionAccount& o) {
        auto* db = dynamic_cast<TDBAccount*>(&o);
        return db && db->AllowDateYOSMethod();
    });
    Get(p, Txt("HasCustomPrompts"), +[](TPensionAccount& o) { return o.HasCustomPrompts(); });
    Get(p, Txt("IsCustomPlan"), +[](TPensionAccount& o) { return o.IsCustomPlan(); });
    Get(p, Txt("RunningScript"), +[](TPensionAccount& o) { return o.RunningScript(); });
    Get(p, Txt("PlanType"), +[](TPensionAccount& o) { return static_cast<int>(o.PlanType()); });
    Get(p, Txt("PlanID"), +[](TPensionAccount& o) { return o.PlanID(); });
    Get(p, Txt("RetireYOSAdjust"), +[](TPensionAccount& o) { return o.RetireYOSAdjust(); });
    Get(p, Txt("CurrYOSAdjust"), +[](TPensionAccount& o) { return o.CurrYOSAdjust(); });
    GetSet(p, Txt("ElectivePercent"), +[](TPensionAccount& o) { return o.ElectivePercent(); }, +[](TPensionAccount& o, double v) { o.SetElectivePercent(v); });
    GetSet(p, Txt("ScriptedYOSEndDate"), +[](TPensionAccount& o) { return o.ScriptedYOSEndDate(); },
           +[](TPensionAccount& o, double v) { o.SetScriptedYOSEndDate(v); });
    // The account owns its plan; a script reads it but cannot replace it.
    Get(p, Txt("Plan"), +[](TPensionAccount& o) { return o.Plan(); });
    GetSet(p, Txt("CustomPlanName"), +[](TPensionAccount& o) { return o.CustomPlanName(); },
           +[](TPensionAccount& o, QString v) { o.SetCustomPlanName(v); });
}

void PensionActDefineOptions(TScripter& s)
{
    TScriptClass& b = ModelClass<TDBActBaseOption>(s, Txt("TDBActBaseOption"));
    Fn(b, Txt("Calculate"), +[](TDBActBaseOption& o) { o.Calculate(); });
    Fn(b, Txt("ClearCustomization"), +[](TDBActBaseOption& o) { o.ClearCustomization(); });
    Get(b, Txt("OptionID"), +[](TDBActBaseOption& o) { return o.OptionID(); });
    Get(b, Txt("Name"), +[](TDBActBaseOption& o) { return o.Name(); });
    Get(b, Txt("ShortName"), +[](TDBActBaseOption& o) { return o.ShortName(); });
    Get(b, Txt("DescriptionTxt"), +[](TDBActBaseOption& o) { return o.DescriptionTxt(); });
    Get(b, Txt("Visible"), +[](TDBActBaseOption& o) { return o.Visible(); });
    Get(b, Txt("IsPrimary"), +[](TDBActBaseOption& o) { return o.IsPrimary(); });
    Get(b, Txt("Customized"), +[](TDBActBaseOption& o) { return o.Customized(); });
    Get(b, Txt("DBAct"), +[](TDBActBaseOption& o) { return o.DBAct(); });
    Get(b, Txt("MonthlyValues"), +[](TDBActBaseOption& o) { return &o.MonthlyValues(); });
    Get(b, Txt("TotalRetireDist"), +[](TDBActBaseOption& o) { return o.TotalRetireDist(); });
    GetSet(b, Txt("MonthlyValue"), +[](TDBActBaseOption& o) { return o.MonthlyValue(); },
           +[](TDBActBaseOption& o, Currency v) { o.SetMonthlyValue(v); });
    GetSet(b, Txt("ClientPercent"), +[](TDBActBaseOption& o) { return o.ClientPercent(); },
           +[](TDBActBaseOption& o, double v) { o.SetClientPercent(v); });
    Get(b, Txt("SpousePercent"), +[](TDBActBaseOption& o) { return o.SpousePercent(); });
    GetSet(b, Txt("PercentOfPrimary"), +[](TDBActBaseOption& o) { return o.PercentOfPrimary(); },
           +[](TDBActBaseOption& o, double v) { o.SetPercentOfPrimary(v); });

    using B = TDBActBaseOption;
    // A script writes a value through the option's own setters, which refresh the option.
    DefineAssign<B>(b, Txt("aItem: TDBActBaseOption"));
    Fn(b, Txt("IniScirpting"), +[](B& o) { o.IniScirpting(); });
    Fn(b, Txt("GetClientValueFromBothValue"), +[](B& o, Currency v) { return o.GetClientValueFromBothValue(v); },
       Txt("aMonthlyValue: currency"));
    Fn(b, Txt("GetSpouseValueFromBothValue"), +[](B& o, Currency v) { return o.GetSpouseValueFromBothValue(v); },
       Txt("aMonthlyValue: currency"));
    Fn(b, Txt("SetSpousePercent"), +[](B& o, double v, QString& err) { o.SetSpousePercent(err, v); },
       Txt("aValue: double; aErrorMsg: string"));
    Fn(b, Txt("SetSpouseDollar"), +[](B& o, Currency v, QString& err) { o.SetSpouseDollar(err, v); },
       Txt("aValue: currency; aErrorMsg: string"));
    Fn(b, Txt("ClientPercentStr"), +[](B& o, QString f) { return o.ClientPercentStr(f); }, Txt("aFormat: String"));
    Fn(b, Txt("SpousePercentStr"), +[](B& o, QString f) { return o.SpousePercentStr(f); }, Txt("aFormat: String"));
    Fn(b, Txt("MonthlyIncome"), +[](B& o, TRetireLivingStatus st) { return o.MonthlyIncome(st); },
       Txt("aLivingStatus: TRetireLivingStatus"));
    FnS(b, Txt("ResetRequests"), +[](TScripter& sc, B& o) {
        ForgetItems(sc, o.MonthlyValues());
        o.ResetRequests();
    });
    Fn(b, Txt("UpdateAnnualValues"), +[](B& o) { o.UpdateAnnualValues(); });
    Fn(b, Txt("IncreaseActTotalDist"), +[](B& o, Currency v) { o.IncreaseActTotalDist(v); }, Txt("aIncValue: currency"));
    Get(b, Txt("ScriptError"), +[](B& o) { return o.ScriptError(); });
    Get(b, Txt("HasDivorceReduction"), +[](B& o) { return o.HasDivorceReduction(); });
    Get(b, Txt("IsHighestMonthlyValue"), +[](B& o) { return o.IsHighestMonthlyValue(); });
    Get(b, Txt("ClientValuePopsUpToPrimary"), +[](B& o) { return o.ClientValuePopsUpToPrimary(); });
    Get(b, Txt("SpousePercentCustomized"), +[](B& o) { return o.SpousePercentCustomized(); });
    Get(b, Txt("CalcSpouseDollar"), +[](B& o) { return o.CalcSpouseDollar; });
    Get(b, Txt("CalcSpousePercent"), +[](B& o) { return o.CalcSpousePercent; });
    Get(b, Txt("IsPopup"), +[](B& o) { return o.IsPopup(); });
    Get(b, Txt("HasMinActDist"), +[](B& o) { return o.HasMinActDist(); });
    EnsureModelClass<TDBPlanBaseOption>(s, Txt("TDBPlanBaseOption"));
    Get(b, Txt("PlanOption"), +[](B& o) { return o.PlanOption(); });
    // The description as a stream of the script's own, over memory.
    b.DefineProp(Txt("Description"), K::Object, [](TScriptMachine& m) {
        auto* stream = new TScriptMemoryStream;
        stream->SetDataString(SelfOf<B>(m).DescriptionTxt());
        stream->Position = 0;
        m.ReturnOutputArg(m.Scripter().ObjectToValue(stream, &ScriptBind::ClassOf<TScriptMemoryStream>(m.Scripter()), true));
    });
    Get(b, Txt("MonthlyDivorceReduct"), +[](B& o) { return o.MonthlyDivorceReduct(); });
    Get(b, Txt("SpouseValue"), +[](B& o) { return o.SpouseValue(); });
    Get(b, Txt("MonthlyCost"), +[](B& o) { return o.MonthlyCost(); });
    Get(b, Txt("CustomizedValues"), +[](B& o) { return o.CustomizedValues(); });
    EnsureModelClass<TDoubleList>(s, Txt("TDoubleList"));
    Get(b, Txt("AnnualIncomes"), +[](B& o) { return &o.AnnualIncomes(); });
    Get(b, Txt("PreDivorceReductMonthlyValue"), +[](B& o) { return o.PreDivorceReductMonthlyValue(); });
    GetSet(b, Txt("AnnualValue"), +[](B& o) { return o.AnnualValue(); }, +[](B& o, Currency v) { o.SetAnnualValue(v); });
    GetSet(b, Txt("ClientValue"), +[](B& o) { return o.ClientValue(); }, +[](B& o, Currency v) { o.SetClientValue(v); });
    GetSet(b, Txt("MinActDist"), +[](B& o) { return o.MinActDist(); }, +[](B& o, Currency v) { o.SetMinActDist(v); });

    TScriptClass& po = ModelClass<TDBActPrimaryOption>(s, Txt("TDBActPrimaryOption"), Txt("TDBActBaseOption"));
    Get(po, Txt("SpouseHasPercent"), +[](TDBActPrimaryOption& o) { return o.PlanPrimary() && o.PlanPrimary()->SpouseHasPercent(); });
    Get(po, Txt("GuaranteeCount"), +[](TDBActPrimaryOption& o) { return o.PlanPrimary() ? o.PlanPrimary()->GuaranteeCount : 0; });
    TScriptClass& ao = ModelClass<TDBActOption>(s, Txt("TDBActOption"), Txt("TDBActBaseOption"));
    Fn(ao, Txt("ClearCustomization"), +[](TDBActOption& o) { o.ClearCustomization(); });
    EnsureModelClass<TDBPlanOption>(s, Txt("TDBPlanOption"), Txt("TDBPlanBaseOption"));
    // A script has no change handler to give: the second argument is taken and not used.
    Creator<TDBActOption>(ao, 3, [](TScriptMachine& m) {
        TScripter& sc = m.Scripter();
        auto* planOption = static_cast<TDBPlanBaseOption*>(m.GetInputObject(2, &ScriptBind::ClassOf<TDBPlanBaseOption>(sc)));
        auto* option = dynamic_cast<TDBPlanOption*>(planOption);
        if (planOption && !option) throw EScriptError(Txt("TDBActOption.Create needs a plan option other than the primary one"), 0, 0, false);
        return new TDBActOption(PensionActOwnerArg(m), option, {});
    }, Txt("aDBAccount: TDBAccount; aOnChange: TNotifyEvent; aPlanOption: TDBPlanBaseOption"));
    Get(ao, Txt("PlanOption"), +[](TDBActOption& o) { return o.PlanOpt(); });
    Get(ao, Txt("OptionTableMsg"), +[](TDBActOption& o) { return o.OptionTableMsg; });
    Get(ao, Txt("OptionTableClientAge"), +[](TDBActOption& o) { return o.OptionTableClientAge; });
    Get(ao, Txt("OptionTableSpouseAge"), +[](TDBActOption& o) { return o.OptionTableSpouseAge; });

    TScriptClass& l = ModelClass<TDBActBaseOptions>(s, Txt("TDBActBaseOptions"));
    ListItems<TDBActBaseOptions>(l, "Option");
    Fn(l, Txt("IndexByID"), +[](TDBActBaseOptions& o, int id) { return o.IndexByID(id); }, Txt("aID: integer"));
    using L = TDBActBaseOptions;
    Creator<L>(l, 1, [](TScriptMachine& m) { return new L(PensionActOwnerArg(m)); }, Txt("aDBAct: TDBAccount"));
    // The list takes over an option the script built; not while the account works on its options.
    l.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [](TScriptMachine& m) {
        auto* item = static_cast<TDBActBaseOption*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBActBaseOption>(m.Scripter())));
        if (!item) throw EScriptError(Txt("TDBActBaseOptions.Add needs an option"), 0, 0, false);
        if (!m.Scripter().OwnsObject(item)) throw EScriptError(Txt("The option belongs to another list"), 0, 0, false);
        L& list = SelfOf<L>(m);
        if (list.RunningScript() || (list.DBAct() && list.DBAct()->Calculating()))
            throw EScriptError(Txt("An option cannot be added while the account calculates"), 0, 0, false);
        m.Scripter().DisownObject(item);
        m.ReturnOutputArg(TScriptValue(list.Add(std::unique_ptr<TDBActBaseOption>(item))));
    }, false, 0, Txt("AItem: TDBActBaseOption"));
    Fn(l, Txt("GetIndexByName"), +[](L& o, QString n, bool v) { return o.GetIndexByName(n, v); }, Txt("aName: String; aMustBeVisible: boolean"));
    Fn(l, Txt("IndexByFullName"), +[](L& o, QString n) { return o.IndexByFullName(n); }, Txt("aFullName: string"));
    Fn(l, Txt("GetIdxFromVisibleIdx"), +[](L& o, int i) { return o.GetIdxFromVisibleIdx(i); }, Txt("aIndex: integer"));
    Fn(l, Txt("GetVisibleIdxIdx"), +[](L& o, int i) { return o.GetVisibleIdxIdx(i); }, Txt("aIndex: integer"));
    Fn(l, Txt("RunningScript"), +[](L& o) { return o.RunningScript(); });
    Fn(l, Txt("HasHiddenOptions"), +[](L& o) { return o.HasHiddenOptions(); });
    Indexed(l, Txt("VisibleOptions"), +[](L& o, int i) { return o.VisibleOptions(i); });
    Get(l, Txt("Customized"), +[](L& o) { return o.Customized(); });
    Get(l, Txt("VisibleCount"), +[](L& o) { return o.VisibleCount(); });
    GetSet(l, Txt("PercentCreditingRequired"), +[](L& o) { return o.PercentCreditingRequired; },
           +[](L& o, bool v) { o.PercentCreditingRequired = v; });
    Indexed(l, Txt("ByID"), +[](TDBActBaseOptions& o, int id) { return o.ByID(id); });
    l.DefineProp(Txt("ByName"), K::Object, [](TScriptMachine& m) {
        const QString name = m.GetArrayIndex(0).ToString();
        const bool visible = m.GetArrayIndex(1).ToBool();
        m.ReturnOutputArg(ObjectValue(m.Scripter(), SelfOf<TDBActBaseOptions>(m).ByName(name, visible)));
    }, {}, nullptr, false, 2);
}

void PensionActDefineCash(TScripter& s)
{
    TScriptClass& ev = ModelClass<TCashActScriptEvent>(s, Txt("TCashActScriptEvent"));
    GetSet(ev, Txt("Freq"), +[](TCashActScriptEvent& o) { return o.Freq; }, +[](TCashActScriptEvent& o, TCashActScriptFreq v) { o.Freq = v; });
    GetSet(ev, Txt("Value"), +[](TCashActScriptEvent& o) { return o.Value; }, +[](TCashActScriptEvent& o, double v) { o.Value = v; });

    Creator<TCashActScriptEvent>(ev, 2, [](TScriptMachine& m) {
        return new TCashActScriptEvent(Arg<TCashActScriptFreq>(m, 0), Arg<double>(m, 1));
    }, Txt("aFreq: TCashActScriptFreq; aValue: double"));
    TScriptClass& evs = ModelClass<TCashActScriptevents>(s, Txt("TCashActScriptevents"));
    DefineAssign<TCashActScriptevents>(evs, Txt("aEvents: TCashActScriptevents"), ForgetItems<TCashActScriptevents>);
    Fn(evs, Txt("Add"), +[](TCashActScriptevents& o, TCashActScriptFreq f, double v) { return &o.Add(f, v); },
       Txt("aFreq: TCashActScriptFreq; aValue: double"));
    FnS(evs, Txt("Clear"), +[](TScripter& sc, TCashActScriptevents& o) { ForgetItems(sc, o); o.Clear(); });
    Indexed(evs, Txt("HasEventType"), +[](TCashActScriptevents& o, TCashActScriptFreq f) { return o.HasEventType(f); });
    ListItems<TCashActScriptevents>(evs, "Event");

    using FC = TDBCashActFixedIncomeChange;
    TScriptClass& fc = ModelClass<FC>(s, Txt("TDBCashActFixedIncomeChange"));
    GetSet(fc, Txt("ChangeType"), +[](FC& o) { return o.ChangeType; }, +[](FC& o, TDBCashActFixedIncomeChangeType v) { o.ChangeType = v; });
    GetSet(fc, Txt("ChangeValue"), +[](FC& o) { return o.ChangeValue; }, +[](FC& o, double v) { o.ChangeValue = v; });
    GetSet(fc, Txt("Income"), +[](FC& o) { return o.Income; }, +[](FC& o, Currency v) { o.Income = v; });

    using FCS = TDBCashActFixedIncomeChanges;
    TScriptClass& fcs = ModelClass<FCS>(s, Txt("TDBCashActFixedIncomeChanges"));
    DefineAssign<FCS>(fcs, Txt("aItems: TDBCashActFixedIncomeChanges"), ForgetItems<FCS>);
    Fn(fcs, Txt("AddDateChange"), +[](FCS& o, double d, Currency v) { return &o.AddDateChange(d, v); }, Txt("aDate: TDate; aNewIncome: currency"));
    Fn(fcs, Txt("AddAgeChange"), +[](FCS& o, double a, Currency v) { return &o.AddAgeChange(a, v); }, Txt("aAge: double; aNewIncome: currency"));
    Fn(fcs, Txt("AddYearsInRetireChange"), +[](FCS& o, double y, Currency v) { return &o.AddYearsInRetireChange(y, v); },
       Txt("aYearsInRetire: double; aNewIncome: currency"));

    TScriptClass& fi = ModelClass<TDBCashActFixedIncome>(s, Txt("TDBCashActFixedIncome"));
    Creator<TDBCashActFixedIncome>(fi, 0, [](TScriptMachine&) { return new TDBCashActFixedIncome; });
    DefineAssign<TDBCashActFixedIncome>(fi, Txt("aItem: TDBCashActFixedIncome"),
                                        [](TScripter& sc, TDBCashActFixedIncome& o) { ForgetItems(sc, o.Changes); });
    Get(fi, Txt("Changes"), +[](TDBCashActFixedIncome& o) { return &o.Changes; });
    GetSet(fi, Txt("StartDate"), +[](TDBCashActFixedIncome& o) { return o.StartDate; }, +[](TDBCashActFixedIncome& o, double v) { o.StartDate = v; });
    GetSet(fi, Txt("EndDate"), +[](TDBCashActFixedIncome& o) { return o.EndDate; }, +[](TDBCashActFixedIncome& o, double v) { o.EndDate = v; });
    GetSet(fi, Txt("IsFixedIncome"), +[](TDBCashActFixedIncome& o) { return o.IsFixedIncome; }, +[](TDBCashActFixedIncome& o, bool v) { o.IsFixedIncome = v; });
    GetSet(fi, Txt("Income"), +[](TDBCashActFixedIncome& o) { return o.Income; }, +[](TDBCashActFixedIncome& o, Currency v) { o.Income = v; });

    TScriptClass& bc = ModelClass<TDBBaseCashAccount>(s, Txt("TDBBaseCashAccount"), Txt("TCashValueAccount"));
    PensionActKind(bc, ratRolloverTSP);
    VirtualCreator(bc, 6, Txt("aActMgr: TRetireActMgr; aPerson: TRetirePersonBase; aPayoutRate: double; aPayoutMethod: TRetirePayoutMethod; aDistStartMethod: TSavingsDistStartMethods; aDistStartValue: double"));
    // The copy replaces the dated contribution changes: handles to the old ones turn stale.
    DefineAssign<TDBBaseCashAccount>(bc, Txt("aSource: TPersistent"), ForgetContribChanges<TDBBaseCashAccount>);
    Fn(bc, Txt("SetRetireBalance"), +[](TDBBaseCashAccount& o, Currency v) { o.SetRetireBalance(v); }, Txt("aValue: currency"));
    Fn(bc, Txt("Calculate"), +[](TDBBaseCashAccount& o) { o.Calculate(); });
    GetSet(bc, Txt("RetireBalance"), +[](TDBBaseCashAccount& o) { return o.RetireBalance(); },
           +[](TDBBaseCashAccount& o, Currency v) { o.SetRetireBalance(v); });
    Get(bc, Txt("DBAct"), +[](TDBBaseCashAccount& o) { return o.DBAct(); });
    GetSet(bc, Txt("UseForRetireIncome"), +[](TDBBaseCashAccount& o) { return o.UseForRetireIncome(); },
           +[](TDBBaseCashAccount& o, bool v) { o.SetUseForRetireIncome(v); });

    TScriptClass& c = ModelClass<TDBCashAccount>(s, Txt("TDBCashAccount"), Txt("TDBBaseCashAccount"));
    ConcreteFactory<TRetireAccount>(c, [](TScriptMachine& m) {
        const auto [mgr, person] = RetireAccountOwnersArg(m);
        return new TDBCashAccount(mgr, person, Arg<double>(m, 2), Arg<TRetirePayoutMethod>(m, 3), Arg<TSavingsDistStartMethods>(m, 4),
                                  Arg<double>(m, 5));
    });
    DefineAssign<TDBCashAccount>(c, Txt("aSource: TPersistent"), [](TScripter& sc, TDBCashAccount& o) {
        ForgetContribChanges(sc, o);
        ForgetItems(sc, o.ScriptEvents());
    });
    // The limits are only held and passed on.
    EnsureModelClass<TAnnualContribInfo>(s, Txt("TAnnualContribInfo"));
    Get(c, Txt("ContribLimits"), +[](TDBCashAccount& o) { return &o.ContribInfo(); });
    Fn(c, Txt("AllowReRequest"), +[](TDBCashAccount& o) { return o.AllowReRequest(); });
    GetSet(c, Txt("Name"), +[](TDBCashAccount& o) { return o.Name(); }, +[](TDBCashAccount& o, QString v) { o.SetName(v); });
    Fn(c, Txt("Calculate"), +[](TDBCashAccount& o) { o.Calculate(); });
    Get(c, Txt("ScriptEvents"), +[](TDBCashAccount& o) { return &o.ScriptEvents(); });
    Get(c, Txt("Accum"), +[](TDBCashAccount& o) { return &o.Accum(); });
    Get(c, Txt("FixedIncome"), +[](TDBCashAccount& o) { return &o.FixedIncome(); });
    Get(c, Txt("AssignPayoutOptions"), +[](TDBCashAccount& o) { return o.AssignPayoutOptions(); });
    Get(c, Txt("RetireEEBalance"), +[](TDBCashAccount& o) { return o.RetireEEBalance(); });
    Get(c, Txt("RetireERBalance"), +[](TDBCashAccount& o) { return o.RetireERBalance(); });
    GetSet(c, Txt("RequiresAge"), +[](TDBCashAccount& o) { return o.RequiresAge(); }, +[](TDBCashAccount& o, bool v) { o.RequiresAgeFlag = v; });
    GetSet(c, Txt("RequiresYOS"), +[](TDBCashAccount& o) { return o.RequiresYOS(); }, +[](TDBCashAccount& o, bool v) { o.RequiresYOSFlag = v; });
    GetSet(c, Txt("UseDBPlanDef"), +[](TDBCashAccount& o) { return o.UseDBPlanDef; }, +[](TDBCashAccount& o, bool v) { o.UseDBPlanDef = v; });
    GetSet(c, Txt("ActActive"), +[](TDBCashAccount& o) { return o.ActActive; }, +[](TDBCashAccount& o, bool v) { o.ActActive = v; });
    GetSet(c, Txt("ReduceBalanceWithDist"), +[](TDBCashAccount& o) { return o.ReduceBalanceWithDist(); },
           +[](TDBCashAccount& o, bool v) { o.SetReduceBalanceWithDist(v); });
    GetSet(c, Txt("ActHasAccum"), +[](TDBCashAccount& o) { return o.ActHasAccumFlag; }, +[](TDBCashAccount& o, bool v) { o.ActHasAccumFlag = v; });
    GetSet(c, Txt("AllowDist"), +[](TDBCashAccount& o) { return o.AllowDist; }, +[](TDBCashAccount& o, bool v) { o.AllowDist = v; });
    GetSet(c, Txt("InterestCredit"), +[](TDBCashAccount& o) { return o.InterestCredit; },
           +[](TDBCashAccount& o, TInterestCredit v) { o.InterestCredit = v; });
    GetSet(c, Txt("NormalPayoutStartDate"), +[](TDBCashAccount& o) { return o.NormalPayoutStartDate(); },
           +[](TDBCashAccount& o, double v) { o.SetNormalPayoutStartDate(v); });
    GetSet(c, Txt("CustomPayoutROR"), +[](TDBCashAccount& o) { return o.CustomPayoutROR(); }, +[](TDBCashAccount& o, double v) { o.SetCustomPayoutROR(v); });
    GetSet(c, Txt("ScriptFreq"), +[](TDBCashAccount& o) { return o.ScriptFreq; },
           +[](TDBCashAccount& o, TCashActScriptFreq v) { o.ScriptFreq = v; });
    GetSet(c, Txt("ScriptFreqValue"), +[](TDBCashAccount& o) { return o.ScriptFreqValue; }, +[](TDBCashAccount& o, int v) { o.ScriptFreqValue = v; });

    TScriptClass& l = ModelClass<TDBCashAccounts>(s, Txt("TDBCashAccounts"));
    Fn(l, Txt("Add"), +[](TDBCashAccounts& o, int id, QString n) { return &o.Add(id, n); }, Txt("aID: integer; aName: string"));
    Fn(l, Txt("ByID"), +[](TDBCashAccounts& o, int id) { return o.ByID(id); }, Txt("aID: integer"));
    Fn(l, Txt("ByName"), +[](TDBCashAccounts& o, QString n) { return o.ByName(n); }, Txt("aName: string"));
    DefineAssign<TDBCashAccounts>(l, Txt("aItems: TDBCashAccounts"), ForgetItems<TDBCashAccounts>);
    ListItems<TDBCashAccounts>(l, "Cash account");
}

void PensionActDefineDBParts(TScripter& s)
{
    using CO = TDBCOLAConfig;
    TScriptClass& co = ModelClass<CO>(s, Txt("TDBCOLAConfig"));
    DefineAssign<CO>(co, Txt("aItem: TDBCOLAConfig"));
    Get(co, Txt("ReportDescription"), +[](CO& o) { return o.ReportDescription(); });
    Get(co, Txt("EffectiveMaxCOLA"), +[](CO& o) { return o.EffectiveMaxCOLA(); });
    Get(co, Txt("EffectivePercentOfCOLA"), +[](CO& o) { return o.EffectivePercentOfCOLA(); });
    Get(co, Txt("EffectiveFixedRate"), +[](CO& o) { return o.EffectiveFixedRate(); });
    GetSet(co, Txt("OverrideCOLA"), +[](CO& o) { return o.OverrideCOLA(); }, +[](CO& o, bool v) { o.SetOverrideCOLA(v); });
    GetSet(co, Txt("Method"), +[](CO& o) { return o.Method(); }, +[](CO& o, TDBCustomCOLAMethod v) { o.SetMethod(v); });
    GetSet(co, Txt("Frequency"), +[](CO& o) { return o.Frequency(); }, +[](CO& o, int v) {
        CheckIndex(v, 0, 2, "Frequency");
        o.SetFrequency(v);
    });
    GetSet(co, Txt("MaxCOLA"), +[](CO& o) { return o.MaxCOLA(); }, +[](CO& o, double v) { o.SetMaxCOLA(v); });
    GetSet(co, Txt("PercentOfCOLA"), +[](CO& o) { return o.PercentOfCOLA(); }, +[](CO& o, double v) { o.SetPercentOfCOLA(v); });
    GetSet(co, Txt("FixedRate"), +[](CO& o) { return o.FixedRate(); }, +[](CO& o, double v) { o.SetFixedRate(v); });

    using DD = TDBActDeferredRetireData;
    TScriptClass& dd = ModelClass<DD>(s, Txt("TDBActDeferredRetireData"));
    Creator<DD>(dd, 1, [](TScriptMachine& m) {
        return new DD(static_cast<TDBActDeferredRetire*>(m.GetInputObject(0, &ScriptBind::ClassOf<TDBActDeferredRetire>(m.Scripter()))));
    }, Txt("aDeferredRetire: TDBActDeferredRetire"));
    DefineAssign<DD>(dd, Txt("aItem: TDBActDeferredRetireData"));
    GetSet(dd, Txt("Election"), +[](DD& o) { return o.Election(); }, +[](DD& o, int v) {
        CheckIndex(v, 0, 2, "Election");
        o.SetElection(v);
    });
    GetSet(dd, Txt("Method"), +[](DD& o) { return o.Method(); }, +[](DD& o, TDBDeferredRetireMethod v) { o.SetMethod(v); });
    GetSet(dd, Txt("SeparationStartAge"), +[](DD& o) { return o.SeparationStartAge(); }, +[](DD& o, int v) { o.SetSeparationStartAge(v); });
    GetSet(dd, Txt("SeparationStartMonth"), +[](DD& o) { return o.SeparationStartMonth(); }, +[](DD& o, int v) { o.SetSeparationStartMonth(v); });
    GetSet(dd, Txt("DelayStartAge"), +[](DD& o) { return o.DelayStartAge(); }, +[](DD& o, int v) { o.SetDelayStartAge(v); });
    GetSet(dd, Txt("DelayStartMonth"), +[](DD& o) { return o.DelayStartMonth(); }, +[](DD& o, int v) { o.SetDelayStartMonth(v); });
    GetSet(dd, Txt("SeparationStartDate"), +[](DD& o) { return static_cast<double>(o.SeparationStartDate()); },
           +[](DD& o, double v) { o.SetSeparationStartDate(v); });
    GetSet(dd, Txt("DelayStartDate"), +[](DD& o) { return static_cast<double>(o.DelayStartDate()); },
           +[](DD& o, double v) { o.SetDelayStartDate(v); });

    using DR = TDBActDeferredRetire;
    TScriptClass& dr = ModelClass<DR>(s, Txt("TDBActDeferredRetire"));
    DefineAssign<DR>(dr, Txt("aItem: TDBActDeferredRetire"));
    Get(dr, Txt("Data"), +[](DR& o) { return &o.Data(); });
    Get(dr, Txt("DelayDate"), +[](DR& o) { return static_cast<double>(o.DelayDate()); });
    Get(dr, Txt("SeparationDate"), +[](DR& o) { return static_cast<double>(o.SeparationDate()); });
    Get(dr, Txt("DelayAge"), +[](DR& o) { return o.DelayAge(); });
    Get(dr, Txt("DelaySpousesAge"), +[](DR& o) { return o.DelaySpousesAge(); });
    Get(dr, Txt("SeparationAge"), +[](DR& o) { return o.SeparationAge(); });
    Get(dr, Txt("SeparationSpousesAge"), +[](DR& o) { return o.SeparationSpousesAge(); });

    using IS = TDBActISSCrediting;
    TScriptClass& is = ModelClass<IS>(s, Txt("TDBActISSCrediting"));
    Creator<IS>(is, 1, [](TScriptMachine& m) { return new IS(PensionActOwnerArg(m)); }, Txt("aAct: TDBAccount"));
    DefineAssign<IS>(is, Txt("aItem: TDBActISSCrediting"));
    Fn(is, Txt("Calculate"), +[](IS& o) { o.Calculate(); });
    Get(is, Txt("YOS"), +[](IS& o) { return o.YOS(); });
    Get(is, Txt("CreditingFactorBelow"), +[](IS& o) { return o.CreditingFactorBelow(); });
    Get(is, Txt("CreditingFactorAbove"), +[](IS& o) { return o.CreditingFactorAbove(); });
    Get(is, Txt("FactoredSSIL"), +[](IS& o) { return o.FactoredSSIL(); });
    Get(is, Txt("BelowIncome"), +[](IS& o) { return o.BelowIncome(); });
    Get(is, Txt("BelowValue"), +[](IS& o) { return o.BelowValue(); });
    Get(is, Txt("AboveIncome"), +[](IS& o) { return o.AboveIncome(); });
    Get(is, Txt("AboveValue"), +[](IS& o) { return o.AboveValue(); });
    Get(is, Txt("FinalAvgSSIL"), +[](IS& o) { return o.FinalAvgSSIL(); });
    Get(is, Txt("SSILForRetirement"), +[](IS& o) { return o.SSILForRetirement(); });
    Indexed(is, Txt("SSILForYear"), +[](IS&, int y) { return IS::SSILForYear(y); });
    GetSet(is, Txt("SSIL"), +[](IS& o) { return o.SSIL(); }, +[](IS& o, Currency v) { o.SetSSIL(v); });
    GetSet(is, Txt("TotalValue"), +[](IS& o) { return o.TotalValue(); }, +[](IS& o, Currency v) { o.SetTotalValue(v); });
    GetSet(is, Txt("BelowPercent"), +[](IS& o) { return o.BelowPercent(); }, +[](IS& o, double v) { o.SetBelowPercent(v); });
    GetSet(is, Txt("AbovePercent"), +[](IS& o) { return o.AbovePercent(); }, +[](IS& o, double v) { o.SetAbovePercent(v); });

    using ER = TDBEarlyRetire;
    TScriptClass& er = ModelClass<ER>(s, Txt("TDBEarlyRetire"));
    Creator<ER>(er, 1, [](TScriptMachine& m) { return new ER(PensionActOwnerArg(m)); }, Txt("aAct: TDBAccount"));
    Fn(er, Txt("Calculate"), +[](ER& o, double r, double b) { o.Calculate(r, b); }, Txt("aRetireDate, aBenefitStartDate: TDate"));
    DefineAssign<ER>(er, Txt("aItem: TDBEarlyRetire"));
    Fn(er, Txt("BeforeCalc"), +[](ER& o) { o.BeforeCalc(); });
    Get(er, Txt("Descrip"), +[](ER& o) { return o.Descrip(); });
    // The account's own state: scripts write it only while the account calculates.
    GetSet(er, Txt("IsEarly"), +[](ER& o) { return o.IsEarly(); }, +[](ER& o, bool v) { o.SetIsEarly(v); });
    GetSet(er, Txt("RetireAllowed"), +[](ER& o) { return o.RetireAllowed(); }, +[](ER& o, bool v) { o.SetRetireAllowed(v); });
    GetSet(er, Txt("PenaltyPercent"), +[](ER& o) { return o.PenaltyPercent(); }, +[](ER& o, double v) { o.SetPenaltyPercent(v); });
    GetSet(er, Txt("PenaltyValue"), +[](ER& o) { return o.PenaltyValue(); }, +[](ER& o, Currency v) { o.SetPenaltyValue(v); });
    GetSet(er, Txt("MonthsEarly"), +[](ER& o) { return o.MonthsEarly(); }, +[](ER& o, int v) { o.SetMonthsEarly(v); });
}

void PensionActDefineMonthlyValues(TScripter& s)
{
    using MV = TPensionMonthlyValues;
    TScriptClass& mv = ModelClass<MV>(s, Txt("TPensionMonthlyValues"));
    Get(mv, Txt("Date"), +[](MV& o) { return static_cast<double>(o.Date); });
    Get(mv, Txt("ClientsAge"), +[](MV& o) { return o.ClientsAge; });
    Get(mv, Txt("SpousesAge"), +[](MV& o) { return o.SpousesAge; });
    Get(mv, Txt("Income"), +[](MV& o) { return o.Income; });

    // The list keeps a copy of the month a script gives; the script keeps its own object.
    using MVL = TPensionMonthlyValuesList;
    TScriptClass& l = ModelClass<MVL>(s, Txt("TPensionMonthlyValuesList"));
    TScriptClass* mvCls = &mv;
    l.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [mvCls](TScriptMachine& m) {
        MVL& o = SelfOf<MVL>(m);
        const MV& item = ObjectArg<MV>(m, 0, *mvCls);
        const int at = o.Count();
        o.Add(std::make_unique<MV>(item));
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(at)));
    }, false, 0, Txt("aItem: TPensionMonthlyValues"));
    Fn(l, Txt("ItemByDate"), +[](MVL& o, double d) { return const_cast<MV*>(o.ItemByDate(d)); }, Txt("aDate: TDate"));
    Fn(l, Txt("IncomeThroughDate"), +[](MVL& o, double d) { return o.IncomeThroughDate(d); }, Txt("aDate: TDate"));
    Get(l, Txt("TotalIncome"), +[](MVL& o) { return o.TotalIncome(); });
}

void PensionActDefineDB(TScripter& s)
{
    TScriptClass& rp = ModelClass<TDBReduceAccount>(s, Txt("TDBReduceAccount"));
    Creator<TDBReduceAccount>(rp, 1, [](TScriptMachine& m) { return new TDBReduceAccount(PensionActOwnerArg(m)); }, Txt("aAct: TDBAccount"));
    DefineAssign<TDBReduceAccount>(rp, Txt("aItem: TDBReduceAccount"));
    Fn(rp, Txt("Reset"), +[](TDBReduceAccount& o) { o.Reset(); });
    Get(rp, Txt("Visible"), +[](TDBReduceAccount& o) { return o.Visible(); });
    GetSet(rp, Txt("Value"), +[](TDBReduceAccount& o) { return o.Value; }, +[](TDBReduceAccount& o, Currency v) { o.Value = v; });
    GetSet(rp, Txt("Text"), +[](TDBReduceAccount& o) { return o.Text; }, +[](TDBReduceAccount& o, QString v) { o.Text = v; });
    GetSet(rp, Txt("Active"), +[](TDBReduceAccount& o) { return o.Active; }, +[](TDBReduceAccount& o, bool v) { o.Active = v; });
    PensionActDefineDBParts(s);
    PensionActDefineMonthlyValues(s);

    TScriptClass& d = ModelClass<TDBAccount>(s, Txt("TDBAccount"), Txt("TPensionAccount"));
    VirtualCreator(d, 2, Txt("aActMgr: TRetireActMgr; aPerson: TRetirePersonBase"));
    ConcreteFactory<TRetireAccount>(d, [](TScriptMachine& m) {
        const auto [mgr, person] = RetireAccountOwnersArg(m);
        return new TDBAccount(mgr, person);
    });
    Fn(d, Txt("GetMonthlyIncome"), +[](TDBAccount& o, TDBActBaseOption* aOption, double aClient, double aSpouse,
                                        TPensionMonthlyValuesList* aList) {
        if (!aOption || !aList) throw EScriptError(Txt("GetMonthlyIncome needs an option and a list"), 0, 0, false);
        o.GetMonthlyIncome(*aOption, aClient, aSpouse, *aList);
    }, Txt("aOption: TDBActBaseOption; aClientLifeDate: TDate; aSpouseLifeDate: TDate; aMonthlyValues: TPensionMonthlyValuesList"));
    Fn(d, Txt("SaveCustomValuesToStream"), +[](TDBAccount& o, TScriptMemoryStream* aStream) { SaveCustomValues(&o, aStream); },
       Txt("aStream: TStream"));
    Fn(d, Txt("LoadCustomValuesFromStream"), +[](TDBAccount& o, TScriptMemoryStream* aStream) { LoadCustomValues(&o, aStream); },
       Txt("aStream: TStream"));
    // The account's cash accounts belong to it; a list that owns its items cannot take them too.
    Fn(d, Txt("GetCashActs"), +[](TDBAccount& o, TDBCashAccounts* aActs) {
        if (!aActs) throw EScriptError(Txt("GetCashActs needs a list"), 0, 0, false);
        std::vector<TDBCashAccount*> found;
        o.GetCashActs(found);
        if (!found.empty())
            throw EScriptError(Txt("GetCashActs cannot hand the account's cash accounts to another list; read CashActs and CashAct instead"),
                               0, 0, false);
    }, Txt("aActs: TDBCashAccounts"));
    Fn(d, Txt("Invalidate"), +[](TDBAccount& o) { o.Invalidate(); });
    Fn(d, Txt("Calculate"), +[](TDBAccount& o) { o.Calculate(); });
    Fn(d, Txt("Initialize"), +[](TDBAccount& o) { o.Initialize(); });
    Fn(d, Txt("ResetRequests"), +[](TDBAccount& o) { o.ResetRequests(); });
    Fn(d, Txt("GetLifetimeIncome"), +[](TDBAccount& o, TDBActBaseOption* a) {
        if (!a) throw EScriptError(Txt("GetLifetimeIncome needs an option"), 0, 0, false);
        return o.GetLifetimeIncome(*a);
    }, Txt("aOption: TDBActBaseOption"));
    Fn(d, Txt("GetClientIncomeThroughDate"), +[](TDBAccount& o, TDBActBaseOption* a, double dt) {
        if (!a) throw EScriptError(Txt("GetClientIncomeThroughDate needs an option"), 0, 0, false);
        return o.GetClientIncomeThroughDate(*a, dt);
    }, Txt("aOption: TDBActBaseOption; aLifeExpectDate: TDate"));
    Fn(d, Txt("ClearCustomization"), +[](TDBAccount& o) { o.ClearCustomization(); });
    Fn(d, Txt("CalcAltOptions"), +[](TDBAccount& o) { o.CalcAltOptions(); });
    Fn(d, Txt("AllowReRequest"), +[](TDBAccount& o) { return o.AllowReRequest(); });
    // The model takes the months of adjustment first; the script gives the date first.
    Fn(d, Txt("CalcFASSimple"), +[](TDBAccount& o, double dt, int m) { return o.CalcFASSimple(m, dt); },
       Txt("aRetireDate: TDate; aAdjMonths: integer"));
    Fn(d, Txt("CalcFASExact"), +[](TDBAccount& o, double dt, int m) { return o.CalcFASExact(m, dt); },
       Txt("aRetireDate: TDate; aAdjMonths: integer"));
    Fn(d, Txt("GetOptionList"), +[](TDBAccount& o, QStringList* aStrs, bool aVisible) {
        if (!aStrs) throw EScriptError(Txt("GetOptionList needs a string list"), 0, 0, false);
        QList<int> ids;
        o.GetOptionList(*aStrs, ids, aVisible);
    }, Txt("aStrs: TStrings; aOnlyVisible: boolean"));
    Get(d, Txt("CashActs"), +[](TDBAccount& o) { return &o.CashActs(); });
    Get(d, Txt("CashAct"), +[](TDBAccount& o) { return &o.CashAct(); });
    Get(d, Txt("COLA"), +[](TDBAccount& o) { return &o.COLA(); });
    Get(d, Txt("DeferredRetire"), +[](TDBAccount& o) { return &o.DeferredRetire(); });
    Get(d, Txt("ReductionPrompt"), +[](TDBAccount& o) { return &o.ReductionPrompt(); });
    Get(d, Txt("ActiveCreditingMethod"), +[](TDBAccount& o) { return o.ActiveCrediting(); });
    Get(d, Txt("Crediting"), +[](TDBAccount& o) { return o.ActiveCrediting(); });
    Get(d, Txt("DBPlan"), +[](TDBAccount& o) { return o.DBPlan(); });
    Get(d, Txt("PrimaryOption"), +[](TDBAccount& o) { return o.PrimaryOption(); });
    Get(d, Txt("Options"), +[](TDBAccount& o) { return &o.Options(); });
    Get(d, Txt("SSIL"), +[](TDBAccount& o) { return &o.ISSCrediting(); });
    Get(d, Txt("EarlyRetire"), +[](TDBAccount& o) { return &o.EarlyRetire(); });
    Get(d, Txt("Loading"), +[](TDBAccount& o) { return o.Loading(); });
    Get(d, Txt("ManualCrediting"), +[](TDBAccount& o) { return o.ManualCrediting(); });
    Get(d, Txt("RetireAllowed"), +[](TDBAccount& o) { return o.RetireAllowed(); });
    Get(d, Txt("CustomizedPrimaryOption"), +[](TDBAccount& o) { return o.CustomizedPrimaryOption(); });
    Get(d, Txt("OptionsCustomized"), +[](TDBAccount& o) { return o.OptionsCustomized(); });
    Get(d, Txt("CalcFAS"), +[](TDBAccount& o) { return o.CalcFAS(); });
    Get(d, Txt("HasCOLA"), +[](TDBAccount& o) { return o.HasCOLA(); });
    Get(d, Txt("HasCreditingNote"), +[](TDBAccount& o) { return o.HasCreditingNote(); });
    Get(d, Txt("RetireCOLADescrip"), +[](TDBAccount& o) { return o.RetireCOLADescrip(); });
    Get(d, Txt("DelayedStartDate"), +[](TDBAccount& o) { return o.DelayedStartDate(); });
    Get(d, Txt("FASDate"), +[](TDBAccount& o) { return o.FASDate(); });
    Get(d, Txt("BenefitStartDate"), +[](TDBAccount& o) { return o.BenefitStartDate(); });
    Get(d, Txt("SeparationDate"), +[](TDBAccount& o) { return o.SeparationDate(); });
    Get(d, Txt("SurvivorBenefitElectionDate"), +[](TDBAccount& o) { return o.SurvivorBenefitElectionDate(); });
    Get(d, Txt("EarliestNormalRetireDate"), +[](TDBAccount& o) { return o.EarliestNormalRetireDate(); });
    Get(d, Txt("BenefitStartAge"), +[](TDBAccount& o) { return o.BenefitStartAge(); });
    Get(d, Txt("BenefitStartSpouseAge"), +[](TDBAccount& o) { return o.BenefitStartSpouseAge(); });
    Get(d, Txt("SeparationAge"), +[](TDBAccount& o) { return o.SeparationAge(); });
    Get(d, Txt("SeparationSpouseAge"), +[](TDBAccount& o) { return o.SeparationSpouseAge(); });
    Get(d, Txt("SurvivorBenefitClientAge"), +[](TDBAccount& o) { return o.SurvivorBenefitClientAge(); });
    Get(d, Txt("SurvivorBenefitSpouseAge"), +[](TDBAccount& o) { return o.SurvivorBenefitSpouseAge(); });
    Get(d, Txt("RetirePenaltyAge"), +[](TDBAccount& o) { return o.RetirePenaltyAge(); });
    Get(d, Txt("EarliestNormalRetireAge"), +[](TDBAccount& o) { return o.EarliestNormalRetireAge(); });
    Get(d, Txt("CreditingYOS"), +[](TDBAccount& o) { return o.CreditingYOS(); });
    Get(d, Txt("QualifyingYOS"), +[](TDBAccount& o) { return o.QualifyingYOS(); });
    Get(d, Txt("AverageCrediting"), +[](TDBAccount& o) { return o.AverageCrediting(); });
    Indexed(d, Txt("QualifyingYOSThrough"), +[](TDBAccount& o, double dt) { return o.QualifyingYOSThrough(dt); });
    Get(d, Txt("BenefitStartYear"), +[](TDBAccount& o) { return o.BenefitStartYear(); });
    Get(d, Txt("SeparationYear"), +[](TDBAccount& o) { return o.SeparationYear(); });
    Get(d, Txt("FASCalc"), +[](TDBAccount& o) { return o.FASCalc(); });
    GetSet(d, Txt("COLAStartDate"), +[](TDBAccount& o) { return o.COLAStartDate(); }, +[](TDBAccount& o, int v) { o.SetCOLAStartDate(v); });
    GetSet(d, Txt("ActiveOptionVisibleIdx"), +[](TDBAccount& o) { return o.ActiveOptionVisibleIdx(); },
           +[](TDBAccount& o, int v) { o.SetActiveOptionVisibleIdx(v); });
    GetSet(d, Txt("ActiveOptionIdx"), +[](TDBAccount& o) { return o.ActiveOptionIdx(); }, +[](TDBAccount& o, int v) {
        CheckIndex(v, -1, o.Options().Count() - 1, "Option");
        o.SetActiveOptionIdx(v);
    });
    GetSet(d, Txt("ActiveOptionID"), +[](TDBAccount& o) { return o.ActiveOptionID(); }, +[](TDBAccount& o, int v) { o.SetActiveOptionID(v); });
    GetSet(d, Txt("ActiveOption"), +[](TDBAccount& o) { return o.ActiveOption(); }, +[](TDBAccount& o, TDBActBaseOption* v) {
        // Only an option of this account can become its active one.
        const int idx = v ? o.Options().IndexByID(v->OptionID()) : -1;
        if (v && (idx < 0 || &o.Options().Items(idx) != v))
            throw EScriptError(Txt("The option does not belong to this account"), 0, 0, false);
        o.SetActiveOptionIdx(idx);
    });
    GetSet(d, Txt("ActiveOptionName"), +[](TDBAccount& o) { return o.ActiveOptionName(); }, +[](TDBAccount& o, QString v) { o.SetActiveOptionName(v); });
    GetSet(d, Txt("CreditingNote"), +[](TDBAccount& o) { return o.CreditingNote(); }, +[](TDBAccount& o, QString v) { o.SetCreditingNote(v); });
    GetSet(d, Txt("ScriptDelayedStartDate"), +[](TDBAccount& o) { return o.ScriptDelayedStartDate(); },
           +[](TDBAccount& o, double v) { o.SetScriptDelayedStartDate(v); });
    GetSet(d, Txt("DivorceReducePercent"), +[](TDBAccount& o) { return o.DivorceReducePercent(); }, +[](TDBAccount& o, double v) { o.SetDivorceReducePercent(v); });
    GetSet(d, Txt("SSOffsetAge"), +[](TDBAccount& o) { return o.SSOffsetAge(); }, +[](TDBAccount& o, double v) { o.SetSSOffsetAge(v); });
    GetSet(d, Txt("PensionAdjAge"), +[](TDBAccount& o) { return o.PensionAdjAge(); }, +[](TDBAccount& o, double v) { o.SetPensionAdjAge(v); });
    GetSet(d, Txt("AddCreditingYOS"), +[](TDBAccount& o) { return o.AddCreditingYOS(); }, +[](TDBAccount& o, double v) { o.SetAddCreditingYOS(v); });
    GetSet(d, Txt("AddQualifyingYOS"), +[](TDBAccount& o) { return o.AddQualifyingYOS(); }, +[](TDBAccount& o, double v) { o.SetAddQualifyingYOS(v); });
    GetSet(d, Txt("CreditingValue"), +[](TDBAccount& o) { return o.CreditingValue(); }, +[](TDBAccount& o, double v) { o.SetCreditingValue(v); });
    GetSet(d, Txt("FinalYearCrediting"), +[](TDBAccount& o) { return o.FinalYearCrediting(); }, +[](TDBAccount& o, double v) { o.SetFinalYearCrediting(v); });
    GetSet(d, Txt("AnnualCrediting"), +[](TDBAccount& o) { return o.AnnualCrediting(); }, +[](TDBAccount& o, double v) { o.SetAnnualCrediting(v); });
    GetSet(d, Txt("DivorceReduceMethod"), +[](TDBAccount& o) { return o.DivorceReduceMethod(); }, +[](TDBAccount& o, int v) {
        CheckIndex(v, 0, 3, "DivorceReduceMethod");
        o.SetDivorceReduceMethod(v);
    });
    GetSet(d, Txt("FASMethod"), +[](TDBAccount& o) { return o.FASMethod(); }, +[](TDBAccount& o, TDBFASMethod v) { o.SetFASMethod(v); });
    GetSet(d, Txt("DivorceReduceDollar"), +[](TDBAccount& o) { return o.DivorceReduceDollar(); }, +[](TDBAccount& o, Currency v) { o.SetDivorceReduceDollar(v); });
    GetSet(d, Txt("SSOffsetValue"), +[](TDBAccount& o) { return o.SSOffsetValue(); }, +[](TDBAccount& o, Currency v) { o.SetSSOffsetValue(v); });
    GetSet(d, Txt("PensionAdjValue"), +[](TDBAccount& o) { return o.PensionAdjValue(); }, +[](TDBAccount& o, Currency v) { o.SetPensionAdjValue(v); });
    GetSet(d, Txt("FAS"), +[](TDBAccount& o) { return o.FAS(); }, +[](TDBAccount& o, Currency v) { o.SetFAS(v); });
    GetSet(d, Txt("FASExact"), +[](TDBAccount& o) { return o.FASExact(); }, +[](TDBAccount& o, Currency v) { o.SetFASExact(v); });
    GetSet(d, Txt("FASSimple"), +[](TDBAccount& o) { return o.FASSimple(); }, +[](TDBAccount& o, Currency v) { o.SetFASSimple(v); });
    GetSet(d, Txt("FASManual"), +[](TDBAccount& o) { return o.FASManual(); }, +[](TDBAccount& o, Currency v) { o.SetFASManual(v); });
    GetSet(d, Txt("MinMonthlyValue"), +[](TDBAccount& o) { return o.MinMonthlyValue(); }, +[](TDBAccount& o, Currency v) { o.SetMinMonthlyValue(v); });
    GetSet(d, Txt("AddFunds"), +[](TDBAccount& o) { return o.AddFunds(); }, +[](TDBAccount& o, Currency v) { o.SetAddFunds(v); });
    GetSet(d, Txt("PrePenaltyValue"), +[](TDBAccount& o) { return o.PrePenaltyValue(); }, +[](TDBAccount& o, Currency v) { o.SetPrePenaltyValue(v); });
    // A one-byte set of living statuses.
    GetSet(d, Txt("SSOffsetLivingStatusSet"), +[](TDBAccount& o) { return static_cast<long long>(o.SSOffsetLivingStatusSet().Bits()); },
           +[](TDBAccount& o, long long v) { o.SetSSOffsetLivingStatusSet(TEnumSet<TRetireLivingStatus>::FromBits(static_cast<std::uint64_t>(v) & 0xFFu)); });
    Get(d, Txt("MaxPercentCreditingUsed"), +[](TDBAccount& o) { return o.MaxPercentCreditingUsed(); });
    GetSet(d, Txt("UseAnnualCrediting"), +[](TDBAccount& o) { return o.UseAnnualCrediting(); }, +[](TDBAccount& o, bool v) { o.SetUseAnnualCrediting(v); });
    GetSet(d, Txt("AlwaysConsiderSpouseAlive"), +[](TDBAccount& o) { return o.AlwaysConsiderSpouseAlive(); },
           +[](TDBAccount& o, bool v) { o.SetAlwaysConsiderSpouseAlive(v); });
    NameOnlyClass(s, Txt("TDBAccountList"));
}

void PensionActDefineDC(TScripter& s)
{
    using R = TDCRothAccount;
    TScriptClass& r = ModelClass<R>(s, Txt("TDCRothAccount"), Txt("TCashValueAccount"));
    PensionActKind(r, ratRolloverTSP);
    Fn(r, Txt("Calculate"), +[](R& o) { o.Calculate(); });
    Fn(r, Txt("Init"), +[](R& o) { o.Init(); });
    Fn(r, Txt("MakeTaxTransferDeposit"), +[](R& o, double d, Currency v) { o.MakeTaxTransferDeposit(d, v); },
       Txt("aDate: TDate; aAfterTaxValue: currency"));
    Fn(r, Txt("Changed"), +[](R& o) { o.Changed(); });
    DefineAssign<R>(r, Txt("aAct: TDCRothAccount"), [](TScripter& sc, R& o) { ForgetItems(sc, o.CustomContribChanges().Events()); });
    Get(r, Txt("DCAct"), +[](R& o) { return o.DCAct(); });
    Get(r, Txt("DCPlan"), +[](R& o) { return o.DCPlan(); });
    Get(r, Txt("IncInfo"), +[](R& o) { return &o.IncInfo(); });
    Get(r, Txt("RothPercentOfMax"), +[](R& o) { return o.RothPercentOfMax(); });
    GetSet(r, Txt("ContribMethod"), +[](R& o) { return o.ContribMethod(); }, +[](R& o, TRetireActDepMethod v) { o.SetContribMethod(v); });
    GetSet(r, Txt("ActBalance"), +[](R& o) { return o.ActBalance(); }, +[](R& o, Currency v) { o.SetActBalance(v); });
    Get(r, Txt("ActBalanceAfterTx"), +[](R& o) { return o.ActBalanceAfterTx(); });
    GetSet(r, Txt("ElectiveDollar"), +[](R& o) { return o.ElectiveDollar(); }, +[](R& o, Currency v) { o.SetElectiveDollar(v); });
    GetSet(r, Txt("LoanPayment"), +[](R& o) { return o.LoanPayment(); }, +[](R& o, Currency v) { o.SetLoanPayment(v); });
    GetSet(r, Txt("AccumROR"), +[](R& o) { return o.AccumROR(); }, +[](R& o, double v) { o.SetAccumROR(v); });
    // The contribution value is the percent or the dollars, by the method.
    GetSet(r, Txt("ContribValue"), +[](R& o) {
        return o.ContribMethod() == radmDollar ? o.ElectiveDollar().ToDouble() : o.ElectivePercent();
    }, +[](R& o, double v) { o.SetContribValue(v); });
    GetSet(r, Txt("ElectivePercent"), +[](R& o) { return o.ElectivePercent(); }, +[](R& o, double v) { o.SetElectivePercent(v); });
    GetSet(r, Txt("HasLoan"), +[](R& o) { return o.HasLoan(); }, +[](R& o, bool v) { o.SetHasLoan(v); });
    GetSet(r, Txt("LoanNumPayments"), +[](R& o) { return o.LoanNumPayments(); }, +[](R& o, int v) { o.SetLoanNumPayments(v); });
    PensionActCashContribs<R>(r);
    TScriptClass& pre = ModelClass<TDPreTaxCMaxContribMgr>(s, Txt("TDPreTaxCMaxContribMgr"), Txt("TMaxContribMgr"));
    Fn(pre, Txt("GetContrib"), +[](TDPreTaxCMaxContribMgr& o, Currency aLimit, double aPct) { return o.GetContrib(aLimit, aPct); },
       Txt("aAnnualLimit: currency; aPercentOfMax: double"));
    Get(pre, Txt("DCAct"), +[](TDPreTaxCMaxContribMgr& o) { return o.DCAct; });
    TScriptClass& roth = ModelClass<TDCRothMaxContribMgr>(s, Txt("TDCRothMaxContribMgr"), Txt("TMaxContribMgr"));
    Fn(roth, Txt("GetContrib"), +[](TDCRothMaxContribMgr& o, Currency aLimit, double aPct) { return o.GetContrib(aLimit, aPct); },
       Txt("aAnnualLimit: currency; aPercentOfMax: double"));
    Get(roth, Txt("DCAct"), +[](TDCRothMaxContribMgr& o) { return o.DCAct; });

    TScriptClass& d = ModelClass<TDCAccount>(s, Txt("TDCAccount"), Txt("TPensionAccount"));
    VirtualCreator(d, 2, Txt("aActMgr: TRetireActMgr; aPerson: TRetirePersonBase"));
    ConcreteFactory<TRetireAccount>(d, [](TScriptMachine& m) {
        const auto [mgr, person] = RetireAccountOwnersArg(m);
        return new TDCAccount(mgr, person);
    });
    // An interface value: the account's function, held and passed on; nil when it has none.
    EnsureModelClass<TRateForAnnualFee>(s, Txt("TRateForAnnualFee"));
    Get(d, Txt("AnnualFeeAccumFunc"), +[](TDCAccount& o) { return o.AnnualFeeAccumFunc ? &o.AnnualFeeAccumFunc : nullptr; });
    Fn(d, Txt("Invalidate"), +[](TDCAccount& o) { o.Invalidate(); });
    Fn(d, Txt("Calculate"), +[](TDCAccount& o) { o.Calculate(); });
    Fn(d, Txt("AllowReRequest"), +[](TDCAccount& o) { return o.AllowReRequest(); });
    Fn(d, Txt("GetEOYRMDDist"), +[](TDCAccount& o, double dt) { return o.GetEOYRMDDist(dt); }, Txt("aDate: TDate"));
    using D = TDCAccount;
    Get(d, Txt("RothAct"), +[](D& o) { return &o.RothAct(); });
    Get(d, Txt("IncInfo"), +[](D& o) { return &o.IncInfo(); });
    Get(d, Txt("CustomContribChanges"), +[](D& o) { return &o.CustomContribChanges(); });
    // The payout settings are the payout account's.
    GetSet(d, Txt("PayoutMethod"), +[](D& o) { return o.Payout().PayoutMethod(); },
           +[](D& o, TRetirePayoutMethod v) { o.Payout().SetPayoutMethod(v); });
    GetSet(d, Txt("DistStartMethod"), +[](D& o) { return o.Payout().DistStartMethod(); },
           +[](D& o, TSavingsDistStartMethods v) { o.Payout().SetDistStartMethod(v); });
    GetSet(d, Txt("AnnuitySurvivorReduceMethod"), +[](D& o) { return o.Payout().AnnuityReduceMethod(); },
           +[](D& o, TAnnuitySurvivorReduceMethod v) { o.Payout().SetAnnuityReduceMethod(v); });
    GetSet(d, Txt("AmortizeEndingBalance"), +[](D& o) { return o.Payout().AmortizeEndingBalance(); },
           +[](D& o, Currency v) { o.Payout().SetAmortizeEndingBalance(v); });
    GetSet(d, Txt("PayoutDollar"), +[](D& o) { return o.Payout().PayoutDollar(); }, +[](D& o, Currency v) { o.Payout().SetPayoutDollar(v); });
    GetSet(d, Txt("ContribValue"), +[](D& o) {
        return o.ContribMethod() == radmDollar ? o.ElectiveDollar().ToDouble() : o.ElectivePercent();
    }, +[](D& o, double v) { o.SetContribValue(v); });
    GetSet(d, Txt("PayoutROR"), +[](D& o) { return o.Payout().PayoutROR(); }, +[](D& o, double v) { o.Payout().SetPayoutROR(v); });
    GetSet(d, Txt("PayoutPercent"), +[](D& o) { return o.Payout().PayoutPercent(); }, +[](D& o, double v) { o.Payout().SetPayoutPercent(v); });
    GetSet(d, Txt("DistStartValue"), +[](D& o) { return o.Payout().DistStartValue(); }, +[](D& o, double v) { o.Payout().SetDistStartValue(v); });
    GetSet(d, Txt("AnnuitySurvivorReduceValue"), +[](D& o) { return o.Payout().AnnuityReduceValue(); },
           +[](D& o, double v) { o.Payout().SetAnnuityReduceValue(v); });
    Get(d, Txt("DCPlan"), +[](TDCAccount& o) { return o.DCPlan(); });
    Get(d, Txt("RequiresPreTaxPercentOfMax"), +[](TDCAccount& o) { return o.RequiresPreTaxPercentOfMax(); });
    Get(d, Txt("CanHaveEEContrib"), +[](TDCAccount& o) { return o.CanHaveEEContrib(); });
    GetSet(d, Txt("AllowRothAct"), +[](TDCAccount& o) { return o.AllowRothAct(); }, +[](TDCAccount& o, bool v) { o.SetAllowRothAct(v); });
    GetSet(d, Txt("HasLoan"), +[](TDCAccount& o) { return o.HasLoan(); }, +[](TDCAccount& o, bool v) { o.SetHasLoan(v); });
    GetSet(d, Txt("ContribMethod"), +[](TDCAccount& o) { return o.ContribMethod(); },
           +[](TDCAccount& o, TRetireActDepMethod v) { o.SetContribMethod(v); });
    GetSet(d, Txt("ElectiveDollar"), +[](TDCAccount& o) { return o.ElectiveDollar(); }, +[](TDCAccount& o, Currency v) { o.SetElectiveDollar(v); });
    Get(d, Txt("RetireActBalance"), +[](TDCAccount& o) { return o.RetireActBalance(); });
    GetSet(d, Txt("ActBalance"), +[](TDCAccount& o) { return o.ActBalance(); }, +[](TDCAccount& o, Currency v) { o.SetActBalance(v); });
    GetSet(d, Txt("LoanPayment"), +[](TDCAccount& o) { return o.LoanPayment(); }, +[](TDCAccount& o, Currency v) { o.SetLoanPayment(v); });
    GetSet(d, Txt("PreTaxPercentOfMax"), +[](TDCAccount& o) { return o.PreTaxPercentOfMax(); }, +[](TDCAccount& o, double v) { o.SetPreTaxPercentOfMax(v); });
    GetSet(d, Txt("AccumROR"), +[](TDCAccount& o) { return o.AccumROR(); }, +[](TDCAccount& o, double v) { o.SetAccumROR(v); });
    GetSet(d, Txt("ProfitSharingClass"), +[](TDCAccount& o) { return o.ProfitSharingClass(); }, +[](TDCAccount& o, QString v) { o.SetProfitSharingClass(v); });
    GetSet(d, Txt("LoanNumPayments"), +[](TDCAccount& o) { return o.LoanNumPayments(); }, +[](TDCAccount& o, int v) { o.SetLoanNumPayments(v); });
    PensionActCashContribs<D>(d);
    Get(d, Txt("ActBalanceAfterTx"), +[](D& o) { return o.ActBalanceAfterTx(); });
    GetSet(d, Txt("PayoutAssetAlloc"), +[](D& o) { return o.PayoutAssetAlloc(); }, +[](D& o, TRetirePayoutAssetAlloc v) { o.SetPayoutAssetAlloc(v); });
    GetSet(d, Txt("PayoutTimeHorz"), +[](D& o) { return o.PayoutTimeHorz(); }, +[](D& o, TRetirePayoutTimeHorizons v) { o.SetPayoutTimeHorz(v); });
}

template <class E>
void PensionActEnumConstants(TScriptClass& g)
{
    for (int i = 0; i < TEnumTraits<E>::Count; ++i)
        g.AddConstant(EnumName(static_cast<E>(i)), TScriptValue(static_cast<int64_t>(i)));
}

void PensionActDefineConstants(TScriptClass& g)
{
    PensionActEnumConstants<TCashActScriptFreq>(g);
    PensionActEnumConstants<TDBCashActFixedIncomeChangeType>(g);
    g.AddConstant(Txt("dccmPercent"), TScriptValue(int64_t(0)));
    g.AddConstant(Txt("dccmDollar"), TScriptValue(int64_t(1)));
    // The option messages' range is the model's, so that a script's notes and the model's agree.
    const std::pair<const char*, int> ids[] = {
        {"INTERNAL_BASE_MSG_ID", 1000}, {"DB_OPTION_BASE_ID", 3000}, {"DB_OPTION_MSG_BASE_ID", DB_OPTION_MSG_BASE_ID},
        {"DB_OPTION_MSG_MAX_ID", DB_OPTION_MSG_LAST_ID}, {"RETIREMENT_EARLIER_THAN_ALLOWED", RETIREMENT_EARLIER_THAN_ALLOWED},
        {"SPOUSE_BENEFIT_LOSS_NOTES", SPOUSE_BENEFIT_LOSS_NOTES}, {"FED_NOTE_SUPPLEMENT_NOTE_ID", 1002},
        {"DB_NOTE_DIVORCE_REDUCE", 1003}, {"DB_NOTE_MAX_DOLLAR_VALUE", DB_NOTE_MAX_DOLLAR_VALUE},
        {"DB_NOTE_CRSR_DEPOSIT_REDUCTION", 1005}, {"DB_NOTE_CSRS_REDEPOSIT_REDUCTION", 1006},
        {"DB_NOTE_DEFERRED_START", DB_NOTE_SEPARATION}, {"DB_NOTE_SEPARATE_EARLY", DB_NOTE_SEPARATION},
        {"DC_EXCEED_CONTRIB_LIMITS", DC_EXCEED_CONTRIB_LIMITS}};
    for (const auto& [name, id] : ids) g.AddConstant(Txt(name), TScriptValue(static_cast<int64_t>(id)));
    g.AddConstant(Txt("STR_DB_INCOME_DELAYED_DATE"), TScriptValue(Txt("The monthly income from %s begins in %s.")));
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
