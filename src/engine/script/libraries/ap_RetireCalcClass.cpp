#include "engine/script/libraries/ap_RetireCalcClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accountbase/RetireAccounts.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/tax/retirement/RetireTaxBrackets.h"

#include <map>

namespace {

using namespace ScriptLib;
using V = TRetireSavingValues;
using C = TRetireCalcs;

// Result objects a script made for an analysis it made: they go (and their
// handles turn stale) when the script frees that analysis, so none is left
// pointing at a freed one.
struct TRetireCalcTies
{
    std::multimap<C*, std::pair<V*, std::shared_ptr<bool>>> Items;

    void Drop(V* aValues)
    {
        for (auto it = Items.begin(); it != Items.end(); ++it)
            if (it->second.first == aValues) {
                *it->second.second = false;
                Items.erase(it);
                return;
            }
    }
    void DropAll(C* aCalcs)
    {
        auto [first, last] = Items.equal_range(aCalcs);
        for (auto it = first; it != last; ++it) {
            *it->second.second = false;
            delete it->second.first;
        }
        Items.erase(first, last);
    }
};

// Members that do nothing: the arguments are not read and no value is returned.
void RetireCalcStub(TScriptClass& c, const char* aName, int aArgs, bool aFunction, const char* aParams)
{
    c.DefineMethod(Txt(aName), aArgs, aFunction ? K::Null : K::Unassigned, nullptr, [](TScriptMachine&) {}, false, 0,
                   Txt(aParams));
}

void RetireCalcDefineResultClasses(TScripter& s)
{
    // Result objects scripts receive and hand on; no members of their own.
    ModelClass<TRetireValuesTimePeriod>(s, Txt("TRetireValuesTimePeriod"));
    ModelClass<TRetireValuesTimePeriods>(s, Txt("TRetireValuesTimePeriods"));
    ModelClass<TRetireValuesMonthlyMonies>(s, Txt("TRetireValuesMonthlyMonies"), Txt("TRetireValuesTimePeriods"));
    EnsureModelClass<TRetireAccount>(s, Txt("TRetireAccount"), Txt("TRetireBaseAct"));
    ModelClass<TRetireSideFundAct>(s, Txt("TRetireSideFundAct"), Txt("TRetireAccount"));
    ModelClass<TRetireIncomeTaxTiers>(s, Txt("TRetireIncomeTaxTiers"));
    ModelClass<TSavingsActs>(s, Txt("TSavingsActs"));
    ModelClass<TKnownIncomeActs>(s, Txt("TKnownIncomeActs"));
    ModelClass<TLumpSumActs>(s, Txt("TLumpSumActs"));
    EnsureModelClass<TRetireAccounts>(s, Txt("TRetireAccounts"));
    EnsureModelClass<TRetireCalcSettings>(s, Txt("TRetireCalcSettings"));
    EnsureModelClass<TRetirePerson>(s, Txt("TRetirePerson"), Txt("TRetirePersonBase"));
}

void RetireCalcDefineValues(TScripter& s, const std::shared_ptr<TRetireCalcTies>& aTies)
{
    TScriptClass& v = ModelClass<V>(s, Txt("TRetireSavingValues"));
    v.SetDestructor([aTies](void* p) {
        aTies->Drop(static_cast<V*>(p));
        delete static_cast<V*>(p);
    });
    {
        TScriptClass* self = &v;
        std::weak_ptr<TRetireCalcTies> ties = aTies;
        v.DefineMethod(Txt("Create"), 1, K::Object, self, [self, ties](TScriptMachine& m) {
            C* calcs = ScriptBind::TConv<C*>::From(m.Scripter(), m.GetInputArg(0));
            if (!calcs) throw EScriptError(Txt("A result object needs its analysis"), 0, 0, false);
            auto tied = ties.lock();
            auto* made = new V(calcs);
            auto alive = std::make_shared<bool>(true);
            tied->Items.emplace(calcs, std::make_pair(made, alive));
            m.ReturnOutputArg(m.Scripter().ObjectToValue(made, self, true, alive));
        }, true, 0, Txt("aRetireCalcs: TRetireCalcs"));
    }
    DefineAssign<V>(v, Txt("aItem: TRetireSavingValues"));
    Fn(v, Txt("Calculate"), +[](V& o) {
        if (o.Calculating()) throw EScriptError(Txt("The analysis is calculating already"), 0, 0, false);
        o.Calculate();
    });
    Fn(v, Txt("Invalidate"), +[](V& o) { o.Invalidate(); });
    // The amount needed at a date that many whole years from today (0: today).
    Fn(v, Txt("GetLumpSumSavingsNeeded"), +[](V& o, TRetireTaxSavingsMethod aMethod, double aYears) {
        const int years = aYears > 0 ? static_cast<int>(TScriptValue(aYears).ToInteger()) : 0;
        return o.GetLumpSumSavingsNeeded(aMethod, false, years);
    }, Txt("aTaxMethod: TRetireTaxSavingsMethod; aYears: double"));
    RetireCalcStub(v, "GetAddMonthlySavingsBelowBracket", 2, true, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double");
    RetireCalcStub(v, "GetAddMonthlySavingsAboveBracket", 2, true, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double");
    RetireCalcStub(v, "GetAddMonthlySavingsAtBracket", 2, true, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double");
    RetireCalcStub(v, "GetAccounts", 2, false, "aActs: TRetireAccounts; aCheckAct: TCheckActFunc");

    Get(v, Txt("Dirty"), +[](V& o) { return o.Dirty(); });
    Get(v, Txt("HasShortfall"), +[](V& o) { return o.HasShortfall(); });
    Get(v, Txt("Accounts"), +[](V& o) { return &o.Accounts(); });
    Get(v, Txt("SideFundAct"), +[](V& o) { return &o.SideFundAct(); });
    Get(v, Txt("IncomeNeedBrackets"), +[](V& o) { return &o.IncomeNeedBrackets(); });
    Get(v, Txt("YearsUntilRetire"), +[](V& o) { return o.YearsUntilRetire(); });
    Get(v, Txt("MonthlyValues"), +[](V& o) { return static_cast<TRetireValuesTimePeriods*>(&o.MonthlyValues()); });
    Get(v, Txt("AnnualValues"), +[](V& o) { return &o.AnnualValues(); });
    Get(v, Txt("MonthlyAvgs"), +[](V& o) { return &o.MonthlyAvgs(); });
    Get(v, Txt("RetireSavingsNeeded"), +[](V& o) { return o.RetireSavingsNeeded(); });
    Get(v, Txt("SavingsNeededPreTax"), +[](V& o) { return o.SavingsNeededPreTax(); });
    Get(v, Txt("SavingsNeededAfterTax"), +[](V& o) { return o.SavingsNeededAfterTax(); });
    Get(v, Txt("FinalBalanceTotal"), +[](V& o) { return o.FinalBalanceTotal(); });
    Get(v, Txt("CurrBalance"), +[](V& o) { return o.CurrBalance(); });
    Get(v, Txt("CurrRetireSavings"), +[](V& o) { return o.CurrRetireSavings(); });
    Get(v, Txt("RetireBalance"), +[](V& o) { return o.RetireBalance(); });
    Get(v, Txt("Averages"), +[](V& o) { return &o.Averages(); });
    Get(v, Txt("RerequestActListCount"), +[](V& o) { return o.RerequestActListCount(); });

    GetSet(v, Txt("EvenDistributions"), +[](V& o) { return o.EvenDistributions(); }, +[](V& o, bool a) { o.SetEvenDistributions(a); });
    GetSet(v, Txt("IncreaseMonthlySavings"), +[](V& o) { return o.IncreaseMonthlySavings(); },
           +[](V& o, bool a) { o.SetIncreaseMonthlySavings(a); });
    GetSet(v, Txt("InitialNeed"), +[](V& o) { return o.InitialNeed(); }, +[](V& o, Currency a) { o.SetInitialNeed(a); });
    GetSet(v, Txt("PreRetireROR"), +[](V& o) { return o.PreRetireROR(); }, +[](V& o, double a) { o.SetPreRetireROR(a); });
    GetSet(v, Txt("RetireROR"), +[](V& o) { return o.RetireROR(); }, +[](V& o, double a) { o.SetRetireROR(a); });
    // The analysis keeps its own change handler: reading gives nothing, writing is ignored.
    v.DefineProp(Txt("OnChanged"), K::Null, [](TScriptMachine&) {}, [](TScriptMachine&) {});
}

void RetireCalcDefineCalcs(TScripter& s, const std::shared_ptr<TRetireCalcTies>& aTies)
{
    TScriptBinder<C>(s, Txt("TRetireCalcs")).Constructor<bool>(Txt("aAdvanced: boolean"));
    TScriptClass& c = *s.FindClass(Txt("TRetireCalcs"));
    c.SetDestructor([aTies](void* p) {
        aTies->DropAll(static_cast<C*>(p));
        delete static_cast<C*>(p);
    });
    // The copy rebuilds the persons' plan accounts: not under a running plan script.
    DefineAssign<C>(c, Txt("aCalcs: TRetireCalcs"), [](TScripter& sc, C& o) {
        if (o.Client().RunningScript() || o.Spouse().RunningScript())
            throw EScriptError(Txt("The analysis cannot be assigned while a plan script of it runs"), 0, 0, false);
        for (int i = 0; i <= 1; ++i)
            if (TPensionAccount* act = o.Persons(i).PlanAccount()) sc.ForgetObject(act);
    });
    Fn(c, Txt("Calculate"), +[](C& o) { o.Calculate(); });
    Fn(c, Txt("Invalidate"), +[](C& o) { o.Invalidate(); });
    Fn(c, Txt("ResetRequests"), +[](C& o) { o.ResetRequests(); });
    Fn(c, Txt("SetAccountIndexes"), +[](C& o) { o.SetAccountIndexes(); });

    Get(c, Txt("Settings"), +[](C& o) { return &o.Settings(); });
    Get(c, Txt("Advanced"), +[](C& o) { return o.Advanced(); });
    Get(c, Txt("Dirty"), +[](C& o) { return o.Dirty(); });
    Get(c, Txt("HasPreRetireInflation"), +[](C& o) { return o.HasPreRetireInflation(); });
    Get(c, Txt("SpouseHasPlan"), +[](C& o) { return o.SpouseHasPlan(); });
    Get(c, Txt("Client"), +[](C& o) { return &o.Client(); });
    Get(c, Txt("Spouse"), +[](C& o) { return &o.Spouse(); });
    Indexed(c, Txt("Persons"), +[](C& o, int i) {
        CheckIndex(i, 0, 1, "Persons");
        return &o.Persons(i);
    });
    Get(c, Txt("HighCS"), +[](C& o) { return o.HighCS(); });
    Get(c, Txt("RetireStartDate"), +[](C& o) { return o.RetireStartDate(); });
    Get(c, Txt("BothRetiredDate"), +[](C& o) { return o.BothRetiredDate(); });
    Get(c, Txt("FirstRetiredDate"), +[](C& o) { return o.FirstRetiredDate(); });
    Get(c, Txt("RetireEndDate"), +[](C& o) { return o.RetireEndDate(); });
    Get(c, Txt("RetireMonthCount"), +[](C& o) { return o.RetireMonthCount(); });
    Get(c, Txt("RetireValues"), +[](C& o) { return &o.RetireValues(); });
    Get(c, Txt("SavingsActs"), +[](C& o) { return &o.SavingsActs(); });
    Get(c, Txt("KnownIncomeActs"), +[](C& o) { return &o.KnownIncomeActs(); });
    Get(c, Txt("LumpSumActs"), +[](C& o) { return &o.LumpSumActs(); });

    GetSet(c, Txt("HasSpouse"), +[](C& o) { return o.HasSpouse(); }, +[](C& o, bool a) { o.SetHasSpouse(a); });
    GetSet(c, Txt("RetireLifeExpectAutoCalc"), +[](C& o) { return o.RetireLifeExpectAutoCalc(); },
           +[](C& o, bool a) { o.SetRetireLifeExpectAutoCalc(a); });
    GetSet(c, Txt("PreRetireInflation"), +[](C& o) { return o.PreRetireInflation(); }, +[](C& o, double a) { o.SetPreRetireInflation(a); });
    GetSet(c, Txt("RetireInflation"), +[](C& o) { return o.RetireInflation(); }, +[](C& o, double a) { o.SetRetireInflation(a); });
}

} // namespace

void TatRetireCalcClassLibrary::Init(TScripter& s, TScriptClass& aGlobals)
{
    auto ties = std::make_shared<TRetireCalcTies>();
    RetireCalcDefineResultClasses(s);
    ModelClass<TRetireAverageValuesTimePeriod>(s, Txt("TRetireAverageValuesTimePeriod"), Txt("TRetireValuesTimePeriod"));
    RetireCalcDefineValues(s, ties);
    RetireCalcDefineCalcs(s, ties);

    const char* const brt[] = {"brtRestricted", "brtUnrestricted"};
    for (int i = 0; i < 2; ++i) aGlobals.AddConstant(QLatin1String(brt[i]), TScriptValue(i));
    const char* const rtsm[] = {"rtsmNoTaxes", "rtsmPreTaxMoney", "rtsmAfterTaxMoney"};
    for (int i = 0; i < 3; ++i) aGlobals.AddConstant(QLatin1String(rtsm[i]), TScriptValue(i));
}
