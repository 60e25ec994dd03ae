#include "engine/script/libraries/ap_RetireBaseAccum.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accountbase/PreRetireBalances.h"
#include "model/accounts/accumulation/ActAccumulator.h"

using namespace ScriptLib;

void TatRetireBaseAccumLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& a = ModelClass<TBaseActAccumulator>(aScripter, Txt("TBaseActAccumulator"));
    DefineAssign<TBaseActAccumulator>(a, Txt("aItem: TBaseActAccumulator"));
    Fn(a, Txt("ProcessDateForLoanPayment"), +[](TBaseActAccumulator& o, double d, int n) { o.ProcessDateForLoanPayment(d, n); },
       Txt("aDate: TDate; aPaymentNumber: integer"));
    Fn(a, Txt("Initialize"), +[](TBaseActAccumulator& o, double d) { o.Initialize(d); }, Txt("aBalanceDate: TDate"));
    Fn(a, Txt("Finalize"), +[](TBaseActAccumulator& o, int n) { o.Finalize(n); }, Txt("aDepPerYear: integer"));
    Get(a, Txt("Name"), +[](TBaseActAccumulator& o) { return o.Name(); });
    // The parent account's itemized balances, as the same object on every read.
    Get(a, Txt("AccumValues"), +[](TBaseActAccumulator& o) { return o.AccumValues(); });
    Get(a, Txt("HasLoan"), +[](TBaseActAccumulator& o) { return o.HasLoan(); });
    Get(a, Txt("HasEEContrib"), +[](TBaseActAccumulator& o) { return o.HasEEContrib; });
    Get(a, Txt("HasERContrib"), +[](TBaseActAccumulator& o) { return o.HasERContrib; });
    Get(a, Txt("RequiresResort"), +[](TBaseActAccumulator& o) { return o.RequiresResort(); });
    Indexed(a, Txt("EEContribSortOrder"), +[](TBaseActAccumulator& o, double d) { return o.GetEEContribSortOrder(d); });
    Get(a, Txt("ERContribSortOrder"), +[](TBaseActAccumulator& o) { return o.ERContribSortOrder(); });
    Get(a, Txt("EEBalance"), +[](TBaseActAccumulator& o) { return o.EEBalance(); });
    Get(a, Txt("ERBalance"), +[](TBaseActAccumulator& o) { return o.ERBalance(); });
    Get(a, Txt("TotalBalance"), +[](TBaseActAccumulator& o) { return o.TotalBalance(); });
    Get(a, Txt("InitialAnnualRMD"), +[](TBaseActAccumulator& o) { return o.InitialAnnualRMD(); });
    GetSet(a, Txt("RequiresAge"), +[](TBaseActAccumulator& o) { return o.RequiresAge; }, +[](TBaseActAccumulator& o, bool v) { o.RequiresAge = v; });
    GetSet(a, Txt("ROR"), +[](TBaseActAccumulator& o) { return o.ROR(); }, +[](TBaseActAccumulator& o, double v) { o.SetROR(v); });
    GetSet(a, Txt("RetireDate"), +[](TBaseActAccumulator& o) { return o.RetireDate(); }, +[](TBaseActAccumulator& o, double v) { o.SetRetireDate(v); });
    GetSet(a, Txt("InitialDate"), +[](TBaseActAccumulator& o) { return o.InitialDate(); }, +[](TBaseActAccumulator& o, double v) { o.SetInitialDate(v); });
    GetSet(a, Txt("AnnualFeePercent"), +[](TBaseActAccumulator& o) { return o.AnnualFeePercent(); },
           +[](TBaseActAccumulator& o, double v) { o.SetAnnualFeePercent(v); });
    GetSet(a, Txt("Balance"), +[](TBaseActAccumulator& o) { return o.Balance(); }, +[](TBaseActAccumulator& o, Currency v) { o.SetBalance(v); });
    (void)aGlobals;
}
