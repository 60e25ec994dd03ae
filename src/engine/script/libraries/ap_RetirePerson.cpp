#include "engine/script/libraries/ap_RetirePerson.h"

#include "engine/script/libraries/ScriptLibBind.h"
#include "engine/script/libraries/ap_RetireBaseClass.h"

#include "engine/SocialSecurityAct.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"

namespace {

using namespace ScriptLib;
using P = TRetirePerson;

// The sender of a model event reaches the script as its object when the person's class is known.
TScriptValue RetirePersonSender(TScripter& s, TRetirePerson* aSender)
{
    if (!aSender || !s.ClassOfType(typeid(TRetirePerson))) return TScriptValue::Object(0);
    return ScriptBind::TConv<TRetirePerson*>::To(s, aSender);
}

} // namespace

TRetirePerson::TGetPlanTypeEvent TatRetirePersonDispatcher::GetPensionPlanType(
    std::shared_ptr<TScriptEventDispatcher> aDispatcher, TRetirePerson::TGetPlanTypeEvent aBefore,
    TRetirePerson::TGetPlanTypeEvent aAfter)
{
    using TAdapter = TatEventAdapter<void, TRetirePerson*, int, TPensionPlanType&, bool&>;
    auto adapter = std::make_shared<TAdapter>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](TRetirePerson* aSender, int aPlanID, TPensionPlanType& aPlanType, bool& aAssigned) {
        adapter->Fire(
            [](TScripter& s, std::vector<TScriptValue>& h, TRetirePerson* p, int id, TPensionPlanType& t, bool& a) {
                h = {RetirePersonSender(s, p), TScriptValue(id), TScriptValue(a), TScriptValue(static_cast<int>(t))};
            },
            [](TScripter&, std::vector<TScriptValue>& h, TRetirePerson*, int, TPensionPlanType& t, bool& a) {
                if (h.size() < 4) return;
                a = h[2].ToBool();
                const int64_t kind = h[3].ToInteger();
                // A number that is no plan type leaves the type as it was.
                if (kind >= 0 && kind < TEnumTraits<TPensionPlanType>::Count) t = static_cast<TPensionPlanType>(kind);
            },
            aSender, aPlanID, aPlanType, aAssigned);
    };
}

TRetirePerson::TCreatePensionActEvent TatRetirePersonDispatcher::GetPensionAct(
    std::shared_ptr<TScriptEventDispatcher> aDispatcher, TRetirePerson::TCreatePensionActEvent aBefore,
    TRetirePerson::TCreatePensionActEvent aAfter)
{
    using TAdapter = TatEventAdapter<void, TRetirePerson*, int, std::unique_ptr<TPensionAccount>&, TPensionPlanType>;
    auto adapter = std::make_shared<TAdapter>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](TRetirePerson* aSender, int aPlanID, std::unique_ptr<TPensionAccount>& aAccount, TPensionPlanType aPlanType) {
        adapter->Fire(
            [](TScripter& s, std::vector<TScriptValue>& h, TRetirePerson* p, int id, std::unique_ptr<TPensionAccount>& a,
               TPensionPlanType t) {
                h = {RetirePersonSender(s, p), TScriptValue(id), TScriptValue(static_cast<int>(t)),
                     a ? ScriptBind::TConv<TPensionAccount*>::To(s, a.get()) : TScriptValue::Object(0)};
            },
            [](TScripter& s, std::vector<TScriptValue>& h, TRetirePerson*, int, std::unique_ptr<TPensionAccount>& a,
               TPensionPlanType) {
                if (h.size() < 4 || a) return;
                const TScriptClass* cls = s.ClassOfType(typeid(TPensionAccount));
                if (!cls) return;
                TPensionAccount* given = nullptr;
                try {
                    given = static_cast<TPensionAccount*>(s.ValueToObject(h[3], cls));
                } catch (const EScriptError&) {
                    return;  // no account, or not a pension account: none is handed over
                }
                // Only an account the script made changes hands; the model's own stay where they are.
                if (!given || !s.OwnsObject(given)) return;
                s.DisownObject(given);
                s.ForgetObject(given);
                a.reset(given);
            },
            aSender, aPlanID, aAccount, aPlanType);
    };
}

void TatRetirePersonLibrary::Init(TScripter& s, TScriptClass& aGlobals)
{
    EnsureModelClass<TDCAccount>(s, Txt("TDCAccount"), Txt("TPensionAccount"));
    EnsureModelClass<TDBAccount>(s, Txt("TDBAccount"), Txt("TPensionAccount"));
    EnsureModelClass<TPensionAccount>(s, Txt("TPensionAccount"), Txt("TRetireAccount"));
    EnsureModelClass<TSocialSecurityAct>(s, Txt("TSocialSecurityAct"), Txt("TRetireAccount"));

    TScriptClass& p = ModelClass<P>(s, Txt("TRetirePerson"), Txt("TRetirePersonBase"));
    // TRetirePerson.Create builds a person of this class (the base's Create).
    ConcreteFactory<TRetirePersonBase>(p, [](TScriptMachine& m) {
        const TPersonOwnerArgs a = RetirePersonOwnerArgs(m);
        return new P(a.ActMgr, a.ClientSpouse, a.LifeValues);
    });
    Fn(p, Txt("PrepareScripts"), +[](P& o, TPensionAccount* a) { o.PrepareScripts(a); },
       Txt("aPensionAct: TPensionAccount"));
    Get(p, Txt("DCAct"), +[](P& o) { return o.DCAct(); });
    Get(p, Txt("DBAct"), +[](P& o) { return o.DBAct(); });
    Get(p, Txt("SocialSecurity"), +[](P& o) { return &o.SocialSecurity(); });
    Get(p, Txt("PensionActType"), +[](P& o) { return static_cast<int>(o.PensionActType()); });
    Get(p, Txt("Pension"), +[](P& o) { return o.Pension(); });
    Get(p, Txt("CurrentYOS"), +[](P& o) { return o.CurrentYOS(); });
    // A new id replaces the plan account: handles to the old one turn stale, and
    // a script of the person's own plan cannot pull its account away while it runs.
    p.DefineProp(Txt("PlanID"), K::Integer,
        [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(SelfOf<P>(m).PlanID()))); },
        [](TScriptMachine& m) {
            P& o = SelfOf<P>(m);
            const int id = static_cast<int>(m.GetInputArg(0).ToInteger());
            if (id == o.PlanID()) return;
            if (o.RunningScript())
                throw EScriptError(Txt("The plan cannot change while its scripts run"), 0, 0, false);
            if (TPensionAccount* old = o.PlanAccount()) m.Scripter().ForgetObject(old);
            o.SetPlanID(id);
        });

    ScriptBind::Routine(aGlobals, Txt("GetRaiseDescrip"), +[](TPreRetireRaiseMethod aMethod, double aPercent, double aStartDate, bool aHad) {
        return GetRaiseDescrip(aMethod, aPercent, aStartDate, aHad);
    }, Txt("aMethod: TPreRetireRaiseMethod; aPercent: double; aStartDate: TDate; aHadRaiseThisYear: boolean"));
}
