#include "engine/script/libraries/ap_RetireCalcClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "engine/RetireAccounts.h"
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

using ScriptLib::CheckIndex;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;
using K = TScriptKind;
using V = TRetireSavingValues;
using C = TRetireCalcs;

QString RetireCalcS(const char* a) { return QString::fromLatin1(a); }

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

TRetireTaxSavingsMethod RetireCalcTaxMethod(int aValue)
{
    CheckIndex(aValue, 0, TEnumTraits<TRetireTaxSavingsMethod>::Count - 1, "Tax method");
    return static_cast<TRetireTaxSavingsMethod>(aValue);
}

// Members that do nothing: the arguments are not read and no value is returned.
void RetireCalcStub(TScriptClass& c, const char* aName, int aArgs, bool aFunction, const char* aParams)
{
    c.DefineMethod(RetireCalcS(aName), aArgs, aFunction ? K::Null : K::Unassigned, nullptr, [](TScriptMachine&) {}, false, 0,
                   RetireCalcS(aParams));
}

void RetireCalcDefineResultClasses(TScripter& s)
{
    // Result objects scripts receive and hand on; no members of their own.
    ScriptLib::ModelClass<TRetireValuesTimePeriod>(s, RetireCalcS("TRetireValuesTimePeriod"));
    ScriptLib::ModelClass<TRetireValuesTimePeriods>(s, RetireCalcS("TRetireValuesTimePeriods"));
    ScriptLib::ModelClass<TRetireValuesMonthlyMonies>(s, RetireCalcS("TRetireValuesMonthlyMonies"), RetireCalcS("TRetireValuesTimePeriods"));
    ScriptLib::EnsureModelClass<TRetireAccount>(s, RetireCalcS("TRetireAccount"), RetireCalcS("TRetireBaseAct"));
    ScriptLib::ModelClass<TRetireSideFundAct>(s, RetireCalcS("TRetireSideFundAct"), RetireCalcS("TRetireAccount"));
    ScriptLib::ModelClass<TRetireIncomeTaxTiers>(s, RetireCalcS("TRetireIncomeTaxTiers"));
    ScriptLib::ModelClass<TSavingsActs>(s, RetireCalcS("TSavingsActs"));
    ScriptLib::ModelClass<TKnownIncomeActs>(s, RetireCalcS("TKnownIncomeActs"));
    ScriptLib::ModelClass<TLumpSumActs>(s, RetireCalcS("TLumpSumActs"));
    ScriptLib::EnsureModelClass<TRetireAccounts>(s, RetireCalcS("TRetireAccounts"));
    ScriptLib::EnsureModelClass<TRetireCalcSettings>(s, RetireCalcS("TRetireCalcSettings"));
    ScriptLib::EnsureModelClass<TRetirePerson>(s, RetireCalcS("TRetirePerson"), RetireCalcS("TRetirePersonBase"));
}

void RetireCalcDefineValues(TScripter& s, const std::shared_ptr<TRetireCalcTies>& aTies)
{
    TScriptClass& v = ScriptLib::ModelClass<V>(s, RetireCalcS("TRetireSavingValues"));
    v.SetDestructor([aTies](void* p) {
        aTies->Drop(static_cast<V*>(p));
        delete static_cast<V*>(p);
    });
    {
        TScriptClass* self = &v;
        std::weak_ptr<TRetireCalcTies> ties = aTies;
        v.DefineMethod(RetireCalcS("Create"), 1, K::Object, self, [self, ties](TScriptMachine& m) {
            C* calcs = ScriptBind::TConv<C*>::From(m.Scripter(), m.GetInputArg(0));
            if (!calcs) throw EScriptError(RetireCalcS("A result object needs its analysis"), 0, 0, false);
            auto tied = ties.lock();
            auto* made = new V(calcs);
            auto alive = std::make_shared<bool>(true);
            tied->Items.emplace(calcs, std::make_pair(made, alive));
            m.ReturnOutputArg(m.Scripter().ObjectToValue(made, self, true, alive));
        }, true, 0, RetireCalcS("aRetireCalcs: TRetireCalcs"));
    }
    Fn(v, RetireCalcS("Assign"), +[](V& o, V* a) { if (a && a != &o) o.Assign(*a); }, RetireCalcS("aItem: TRetireSavingValues"));
    Fn(v, RetireCalcS("Calculate"), +[](V& o) {
        if (o.Calculating()) throw EScriptError(RetireCalcS("The analysis is calculating already"), 0, 0, false);
        o.Calculate();
    });
    Fn(v, RetireCalcS("Invalidate"), +[](V& o) { o.Invalidate(); });
    // The amount needed at a date that many whole years from today (0: today).
    Fn(v, RetireCalcS("GetLumpSumSavingsNeeded"), +[](V& o, int aMethod, double aYears) {
        const int years = aYears > 0 ? static_cast<int>(TScriptValue(aYears).ToInteger()) : 0;
        return o.GetLumpSumSavingsNeeded(RetireCalcTaxMethod(aMethod), false, years);
    }, RetireCalcS("aTaxMethod: TRetireTaxSavingsMethod; aYears: double"));
    RetireCalcStub(v, "GetAddMonthlySavingsBelowBracket", 2, true, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double");
    RetireCalcStub(v, "GetAddMonthlySavingsAboveBracket", 2, true, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double");
    RetireCalcStub(v, "GetAddMonthlySavingsAtBracket", 2, true, "aTaxMethod: TRetireTaxSavingsMethod; aBracket: double");
    RetireCalcStub(v, "GetAccounts", 2, false, "aActs: TRetireAccounts; aCheckAct: TCheckActFunc");

    Get(v, RetireCalcS("Dirty"), +[](V& o) { return o.Dirty(); });
    Get(v, RetireCalcS("HasShortfall"), +[](V& o) { return o.HasShortfall(); });
    Get(v, RetireCalcS("Accounts"), +[](V& o) { return &o.Accounts(); });
    Get(v, RetireCalcS("SideFundAct"), +[](V& o) { return &o.SideFundAct(); });
    Get(v, RetireCalcS("IncomeNeedBrackets"), +[](V& o) { return &o.IncomeNeedBrackets(); });
    Get(v, RetireCalcS("YearsUntilRetire"), +[](V& o) { return o.YearsUntilRetire(); });
    Get(v, RetireCalcS("MonthlyValues"), +[](V& o) { return static_cast<TRetireValuesTimePeriods*>(&o.MonthlyValues()); });
    Get(v, RetireCalcS("AnnualValues"), +[](V& o) { return &o.AnnualValues(); });
    Get(v, RetireCalcS("MonthlyAvgs"), +[](V& o) { return &o.MonthlyAvgs(); });
    Get(v, RetireCalcS("RetireSavingsNeeded"), +[](V& o) { return o.RetireSavingsNeeded(); });
    Get(v, RetireCalcS("SavingsNeededPreTax"), +[](V& o) { return o.SavingsNeededPreTax(); });
    Get(v, RetireCalcS("SavingsNeededAfterTax"), +[](V& o) { return o.SavingsNeededAfterTax(); });
    Get(v, RetireCalcS("FinalBalanceTotal"), +[](V& o) { return o.FinalBalanceTotal(); });
    Get(v, RetireCalcS("CurrBalance"), +[](V& o) { return o.CurrBalance(); });
    Get(v, RetireCalcS("CurrRetireSavings"), +[](V& o) { return o.CurrRetireSavings(); });
    Get(v, RetireCalcS("RetireBalance"), +[](V& o) { return o.RetireBalance(); });
    Get(v, RetireCalcS("Averages"), +[](V& o) { return &o.Averages(); });
    Get(v, RetireCalcS("RerequestActListCount"), +[](V& o) { return o.RerequestActListCount(); });

    GetSet(v, RetireCalcS("EvenDistributions"), +[](V& o) { return o.EvenDistributions(); }, +[](V& o, bool a) { o.SetEvenDistributions(a); });
    GetSet(v, RetireCalcS("IncreaseMonthlySavings"), +[](V& o) { return o.IncreaseMonthlySavings(); },
           +[](V& o, bool a) { o.SetIncreaseMonthlySavings(a); });
    GetSet(v, RetireCalcS("InitialNeed"), +[](V& o) { return o.InitialNeed(); }, +[](V& o, Currency a) { o.SetInitialNeed(a); });
    GetSet(v, RetireCalcS("PreRetireROR"), +[](V& o) { return o.PreRetireROR(); }, +[](V& o, double a) { o.SetPreRetireROR(a); });
    GetSet(v, RetireCalcS("RetireROR"), +[](V& o) { return o.RetireROR(); }, +[](V& o, double a) { o.SetRetireROR(a); });
    // The analysis keeps its own change handler: reading gives nothing, writing is ignored.
    v.DefineProp(RetireCalcS("OnChanged"), K::Null, [](TScriptMachine&) {}, [](TScriptMachine&) {});
}

void RetireCalcDefineCalcs(TScripter& s, const std::shared_ptr<TRetireCalcTies>& aTies)
{
    TScriptBinder<C>(s, RetireCalcS("TRetireCalcs")).Constructor<bool>(RetireCalcS("aAdvanced: boolean"));
    TScriptClass& c = *s.FindClass(RetireCalcS("TRetireCalcs"));
    c.SetDestructor([aTies](void* p) {
        aTies->DropAll(static_cast<C*>(p));
        delete static_cast<C*>(p);
    });
    // The copy rebuilds the persons' plan accounts: not under a running plan script.
    ScriptLib::FnS(c, RetireCalcS("Assign"), +[](TScripter& sc, C& o, C* a) {
        if (!a || a == &o) return;
        if (o.Client().RunningScript() || o.Spouse().RunningScript())
            throw EScriptError(RetireCalcS("The analysis cannot be assigned while a plan script of it runs"), 0, 0, false);
        for (int i = 0; i <= 1; ++i)
            if (TPensionAccount* act = o.Persons(i).PlanAccount()) sc.ForgetObject(act);
        o.Assign(*a);
    }, RetireCalcS("aCalcs: TRetireCalcs"));
    Fn(c, RetireCalcS("Calculate"), +[](C& o) { o.Calculate(); });
    Fn(c, RetireCalcS("Invalidate"), +[](C& o) { o.Invalidate(); });
    Fn(c, RetireCalcS("ResetRequests"), +[](C& o) { o.ResetRequests(); });
    Fn(c, RetireCalcS("SetAccountIndexes"), +[](C& o) { o.SetAccountIndexes(); });

    Get(c, RetireCalcS("Settings"), +[](C& o) { return &o.Settings(); });
    Get(c, RetireCalcS("Advanced"), +[](C& o) { return o.Advanced(); });
    Get(c, RetireCalcS("Dirty"), +[](C& o) { return o.Dirty(); });
    Get(c, RetireCalcS("HasPreRetireInflation"), +[](C& o) { return o.HasPreRetireInflation(); });
    Get(c, RetireCalcS("SpouseHasPlan"), +[](C& o) { return o.SpouseHasPlan(); });
    Get(c, RetireCalcS("Client"), +[](C& o) { return &o.Client(); });
    Get(c, RetireCalcS("Spouse"), +[](C& o) { return &o.Spouse(); });
    Indexed(c, RetireCalcS("Persons"), +[](C& o, int i) {
        CheckIndex(i, 0, 1, "Persons");
        return &o.Persons(i);
    });
    Get(c, RetireCalcS("HighCS"), +[](C& o) { return o.HighCS(); });
    Get(c, RetireCalcS("RetireStartDate"), +[](C& o) { return o.RetireStartDate(); });
    Get(c, RetireCalcS("BothRetiredDate"), +[](C& o) { return o.BothRetiredDate(); });
    Get(c, RetireCalcS("FirstRetiredDate"), +[](C& o) { return o.FirstRetiredDate(); });
    Get(c, RetireCalcS("RetireEndDate"), +[](C& o) { return o.RetireEndDate(); });
    Get(c, RetireCalcS("RetireMonthCount"), +[](C& o) { return o.RetireMonthCount(); });
    Get(c, RetireCalcS("RetireValues"), +[](C& o) { return &o.RetireValues(); });
    Get(c, RetireCalcS("SavingsActs"), +[](C& o) { return &o.SavingsActs(); });
    Get(c, RetireCalcS("KnownIncomeActs"), +[](C& o) { return &o.KnownIncomeActs(); });
    Get(c, RetireCalcS("LumpSumActs"), +[](C& o) { return &o.LumpSumActs(); });

    GetSet(c, RetireCalcS("HasSpouse"), +[](C& o) { return o.HasSpouse(); }, +[](C& o, bool a) { o.SetHasSpouse(a); });
    GetSet(c, RetireCalcS("RetireLifeExpectAutoCalc"), +[](C& o) { return o.RetireLifeExpectAutoCalc(); },
           +[](C& o, bool a) { o.SetRetireLifeExpectAutoCalc(a); });
    GetSet(c, RetireCalcS("PreRetireInflation"), +[](C& o) { return o.PreRetireInflation(); }, +[](C& o, double a) { o.SetPreRetireInflation(a); });
    GetSet(c, RetireCalcS("RetireInflation"), +[](C& o) { return o.RetireInflation(); }, +[](C& o, double a) { o.SetRetireInflation(a); });
}

} // namespace

void TatRetireCalcClassLibrary::Init(TScripter& s, TScriptClass& aGlobals)
{
    auto ties = std::make_shared<TRetireCalcTies>();
    RetireCalcDefineResultClasses(s);
    TScriptClass& avg = ScriptLib::ModelClass<TRetireAverageValuesTimePeriod>(s, RetireCalcS("TRetireAverageValuesTimePeriod"),
                                                                             RetireCalcS("TRetireValuesTimePeriod"));
    (void)avg;
    RetireCalcDefineValues(s, ties);
    RetireCalcDefineCalcs(s, ties);

    const char* const brt[] = {"brtRestricted", "brtUnrestricted"};
    for (int i = 0; i < 2; ++i) aGlobals.AddConstant(QLatin1String(brt[i]), TScriptValue(i));
    const char* const rtsm[] = {"rtsmNoTaxes", "rtsmPreTaxMoney", "rtsmAfterTaxMoney"};
    for (int i = 0; i < 3; ++i) aGlobals.AddConstant(QLatin1String(rtsm[i]), TScriptValue(i));
}
