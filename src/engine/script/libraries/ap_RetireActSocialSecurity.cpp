#include "engine/script/libraries/ap_RetireActSocialSecurity.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "engine/RetirePersonBase.h"
#include "engine/SocialSecurityAct.h"

#include <algorithm>

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::ClassFn;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using K = TScriptKind;
using A = TSocialSecurityAct;

QString RetireSSS(const char* a) { return QString::fromLatin1(a); }

template <class E>
E RetireSSEnum(int aValue, const char* aWhat)
{
    CheckIndex(aValue, 0, TEnumTraits<E>::Count - 1, aWhat);
    return static_cast<E>(aValue);
}

} // namespace

void TatRetireActSocialSecurityLibrary::Init(TScripter& s, TScriptClass&)
{
    TScriptClass& c = ScriptLib::ModelClass<A>(s, RetireSSS("TSocialSecurityAct"), RetireSSS("TRetireAccount"));
    // Answered for the class, without an object.
    ClassFn(c, RetireSSS("RetireAccountType"), +[] { return static_cast<int>(ratSS); });
    Fn(c, RetireSSS("GetSupportsTransferWithdrawals"), +[](A& o) { return o.SupportsTransferWithdrawals(); });
    Fn(c, RetireSSS("Calculate"), +[](A& o) { o.Calculate(); });
    Fn(c, RetireSSS("AllowReRequest"), +[](A& o) { return o.AllowReRequest(); });
    Fn(c, RetireSSS("SSIncomeAtAge"), +[](A& o, double aAge) { return o.SSIncomeAtAge(aAge); }, RetireSSS("aAge: double"));

    Get(c, RetireSSS("FRA"), +[](A& o) { return o.FRA(); });
    Get(c, RetireSSS("SSStartAge"), +[](A& o) { return o.SSStartAge(); });
    Get(c, RetireSSS("StartDate"), +[](A& o) { return o.SSStartDate(); }, K::Date);
    Get(c, RetireSSS("PenaltyPercent"), +[](A& o) { return o.PenaltyPercent(); });
    Get(c, RetireSSS("StartAgeDescrip"), +[](A& o) { return o.StartAgeDescrip(); });
    Get(c, RetireSSS("PenaltyDollar"), +[](A& o) { return o.PenaltyDollar(); });
    Get(c, RetireSSS("InitialValue"), +[](A& o) { return o.InitialValue(); });
    Get(c, RetireSSS("Age62Value"), +[](A& o) { return o.Age62Value(); });

    GetSet(c, RetireSSS("StartMethod"), +[](A& o) { return static_cast<int>(o.StartMethod()); },
           +[](A& o, int a) { o.SetStartMethod(RetireSSEnum<TSocialSecurityStartMethod>(a, "StartMethod")); });
    GetSet(c, RetireSSS("ValueMethod"), +[](A& o) { return static_cast<int>(o.ValueMethod()); },
           +[](A& o, int a) { o.SetValueMethod(RetireSSEnum<TSocialSecurityValueMethod>(a, "ValueMethod")); });
    GetSet(c, RetireSSS("NumIncomeYears"), +[](A& o) { return o.NumIncomeYears(); }, +[](A& o, int a) { o.SetNumIncomeYears(a); });
    GetSet(c, RetireSSS("SubstantialEarningYears"), +[](A& o) { return o.SubstantialEarningYears(); },
           +[](A& o, int a) { o.SetSubstantialEarningYears(a); });
    GetSet(c, RetireSSS("ManualValue"), +[](A& o) { return o.ManualValue(); }, +[](A& o, Currency a) { o.SetManualValue(a); });
    GetSet(c, RetireSSS("ManualStartAge"), +[](A& o) { return o.ManualStartAge(); }, +[](A& o, double a) { o.SetManualStartAge(a); });
    GetSet(c, RetireSSS("PreRetirePercentCOLA"), +[](A& o) { return o.PreRetirePercentCOLA(); },
           +[](A& o, double a) { o.SetPreRetirePercentCOLA(a); });
    // The benefit follows its person's retirement COLA, capped by the account's maximum.
    GetSet(c, RetireSSS("RetireCOLA"), +[](A& o) {
        const double cola = o.Person() ? o.Person()->RetireCOLA() : 0;
        return o.HasMaxRetireCOLA() ? std::min(cola, o.MaxRetireCOLA()) : cola;
    }, +[](A& o, double a) { if (o.Person()) o.Person()->SetRetireCOLA(a); });
    GetSet(c, RetireSSS("PercentOfCalcValue"), +[](A& o) { return o.PercentOfCalcValue(); }, +[](A& o, double a) { o.SetPercentOfCalcValue(a); });
    GetSet(c, RetireSSS("PercentTaxable"), +[](A& o) { return o.PercentTaxable(); }, +[](A& o, double a) { o.SetPercentTaxable(a); });
    GetSet(c, RetireSSS("SubjectToWEP"), +[](A& o) { return o.SubjectToWEP(); }, +[](A& o, bool a) { o.SetSubjectToWEP(a); });
}
