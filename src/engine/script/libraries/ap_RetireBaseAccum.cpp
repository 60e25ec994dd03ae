#include "engine/script/libraries/ap_RetireBaseAccum.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "engine/PreRetireBalances.h"
#include "model/accounts/accumulation/ActAccumulator.h"

namespace {

using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;

QString BaseAccumS(const char* a) { return QString::fromLatin1(a); }

} // namespace

void TatRetireBaseAccumLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& a = ScriptLib::ModelClass<TBaseActAccumulator>(aScripter, BaseAccumS("TBaseActAccumulator"));
    Fn(a, BaseAccumS("Assign"), +[](TBaseActAccumulator& o, TBaseActAccumulator* s) { if (s && s != &o) o.Assign(*s); }, BaseAccumS("aItem: TBaseActAccumulator"));
    Fn(a, BaseAccumS("ProcessDateForLoanPayment"), +[](TBaseActAccumulator& o, double d, int n) { o.ProcessDateForLoanPayment(d, n); },
       BaseAccumS("aDate: TDate; aPaymentNumber: integer"));
    Fn(a, BaseAccumS("Initialize"), +[](TBaseActAccumulator& o, double d) { o.Initialize(d); }, BaseAccumS("aBalanceDate: TDate"));
    Fn(a, BaseAccumS("Finalize"), +[](TBaseActAccumulator& o, int n) { o.Finalize(n); }, BaseAccumS("aDepPerYear: integer"));
    Get(a, BaseAccumS("Name"), +[](TBaseActAccumulator& o) { return o.Name(); });
    // The parent account's itemized balances, as the same object on every read.
    Get(a, BaseAccumS("AccumValues"), +[](TBaseActAccumulator& o) { return o.AccumValues(); });
    Get(a, BaseAccumS("HasLoan"), +[](TBaseActAccumulator& o) { return o.HasLoan(); });
    Get(a, BaseAccumS("HasEEContrib"), +[](TBaseActAccumulator& o) { return o.HasEEContrib; });
    Get(a, BaseAccumS("HasERContrib"), +[](TBaseActAccumulator& o) { return o.HasERContrib; });
    Get(a, BaseAccumS("RequiresResort"), +[](TBaseActAccumulator& o) { return o.RequiresResort(); });
    ScriptLib::Indexed(a, BaseAccumS("EEContribSortOrder"), +[](TBaseActAccumulator& o, double d) { return o.GetEEContribSortOrder(d); });
    Get(a, BaseAccumS("ERContribSortOrder"), +[](TBaseActAccumulator& o) { return o.ERContribSortOrder(); });
    Get(a, BaseAccumS("EEBalance"), +[](TBaseActAccumulator& o) { return o.EEBalance(); });
    Get(a, BaseAccumS("ERBalance"), +[](TBaseActAccumulator& o) { return o.ERBalance(); });
    Get(a, BaseAccumS("TotalBalance"), +[](TBaseActAccumulator& o) { return o.TotalBalance(); });
    Get(a, BaseAccumS("InitialAnnualRMD"), +[](TBaseActAccumulator& o) { return o.InitialAnnualRMD(); });
    GetSet(a, BaseAccumS("RequiresAge"), +[](TBaseActAccumulator& o) { return o.RequiresAge; }, +[](TBaseActAccumulator& o, bool v) { o.RequiresAge = v; });
    GetSet(a, BaseAccumS("ROR"), +[](TBaseActAccumulator& o) { return o.ROR(); }, +[](TBaseActAccumulator& o, double v) { o.SetROR(v); });
    GetSet(a, BaseAccumS("RetireDate"), +[](TBaseActAccumulator& o) { return o.RetireDate(); }, +[](TBaseActAccumulator& o, double v) { o.SetRetireDate(v); });
    GetSet(a, BaseAccumS("InitialDate"), +[](TBaseActAccumulator& o) { return o.InitialDate(); }, +[](TBaseActAccumulator& o, double v) { o.SetInitialDate(v); });
    GetSet(a, BaseAccumS("AnnualFeePercent"), +[](TBaseActAccumulator& o) { return o.AnnualFeePercent(); },
           +[](TBaseActAccumulator& o, double v) { o.SetAnnualFeePercent(v); });
    GetSet(a, BaseAccumS("Balance"), +[](TBaseActAccumulator& o) { return o.Balance(); }, +[](TBaseActAccumulator& o, Currency v) { o.SetBalance(v); });
    (void)aGlobals;
}
