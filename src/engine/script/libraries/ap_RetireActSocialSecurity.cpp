#include "engine/script/libraries/ap_RetireActSocialSecurity.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accountbase/RetirePersonBase.h"
#include "engine/SocialSecurityAct.h"

#include <algorithm>

namespace {

using namespace ScriptLib;
using A = TSocialSecurityAct;

} // namespace

void TatRetireActSocialSecurityLibrary::Init(TScripter& s, TScriptClass&)
{
    TScriptClass& c = ModelClass<A>(s, Txt("TSocialSecurityAct"), Txt("TRetireAccount"));
    // Answered for the class, without an object.
    ClassFn(c, Txt("RetireAccountType"), +[] { return static_cast<int>(ratSS); });
    Fn(c, Txt("GetSupportsTransferWithdrawals"), +[](A& o) { return o.SupportsTransferWithdrawals(); });
    Fn(c, Txt("Calculate"), +[](A& o) { o.Calculate(); });
    Fn(c, Txt("AllowReRequest"), +[](A& o) { return o.AllowReRequest(); });
    Fn(c, Txt("SSIncomeAtAge"), +[](A& o, double aAge) { return o.SSIncomeAtAge(aAge); }, Txt("aAge: double"));

    Get(c, Txt("FRA"), +[](A& o) { return o.FRA(); });
    Get(c, Txt("SSStartAge"), +[](A& o) { return o.SSStartAge(); });
    Get(c, Txt("StartDate"), +[](A& o) { return o.SSStartDate(); }, K::Date);
    Get(c, Txt("PenaltyPercent"), +[](A& o) { return o.PenaltyPercent(); });
    Get(c, Txt("StartAgeDescrip"), +[](A& o) { return o.StartAgeDescrip(); });
    Get(c, Txt("PenaltyDollar"), +[](A& o) { return o.PenaltyDollar(); });
    Get(c, Txt("InitialValue"), +[](A& o) { return o.InitialValue(); });
    Get(c, Txt("Age62Value"), +[](A& o) { return o.Age62Value(); });

    GetSet(c, Txt("StartMethod"), +[](A& o) { return o.StartMethod(); }, +[](A& o, TSocialSecurityStartMethod a) { o.SetStartMethod(a); });
    GetSet(c, Txt("ValueMethod"), +[](A& o) { return o.ValueMethod(); }, +[](A& o, TSocialSecurityValueMethod a) { o.SetValueMethod(a); });
    GetSet(c, Txt("NumIncomeYears"), +[](A& o) { return o.NumIncomeYears(); }, +[](A& o, int a) { o.SetNumIncomeYears(a); });
    GetSet(c, Txt("SubstantialEarningYears"), +[](A& o) { return o.SubstantialEarningYears(); },
           +[](A& o, int a) { o.SetSubstantialEarningYears(a); });
    GetSet(c, Txt("ManualValue"), +[](A& o) { return o.ManualValue(); }, +[](A& o, Currency a) { o.SetManualValue(a); });
    GetSet(c, Txt("ManualStartAge"), +[](A& o) { return o.ManualStartAge(); }, +[](A& o, double a) { o.SetManualStartAge(a); });
    GetSet(c, Txt("PreRetirePercentCOLA"), +[](A& o) { return o.PreRetirePercentCOLA(); },
           +[](A& o, double a) { o.SetPreRetirePercentCOLA(a); });
    // The benefit follows its person's retirement COLA, capped by the account's maximum.
    GetSet(c, Txt("RetireCOLA"), +[](A& o) {
        const double cola = o.Person() ? o.Person()->RetireCOLA() : 0;
        return o.HasMaxRetireCOLA() ? std::min(cola, o.MaxRetireCOLA()) : cola;
    }, +[](A& o, double a) { if (o.Person()) o.Person()->SetRetireCOLA(a); });
    GetSet(c, Txt("PercentOfCalcValue"), +[](A& o) { return o.PercentOfCalcValue(); }, +[](A& o, double a) { o.SetPercentOfCalcValue(a); });
    GetSet(c, Txt("PercentTaxable"), +[](A& o) { return o.PercentTaxable(); }, +[](A& o, double a) { o.SetPercentTaxable(a); });
    GetSet(c, Txt("SubjectToWEP"), +[](A& o) { return o.SubjectToWEP(); }, +[](A& o, bool a) { o.SetSubjectToWEP(a); });
}
