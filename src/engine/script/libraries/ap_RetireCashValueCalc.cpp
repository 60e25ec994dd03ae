#include "engine/script/libraries/ap_RetireCashValueCalc.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;

QString CashCalcS(const char* a) { return QString::fromLatin1(a); }

} // namespace

void TatRetireCashValueCalcLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& l = ScriptLib::ModelClass<TActAccumulators>(aScripter, CashCalcS("TActAccumulators"));
    ScriptLib::ClassFn(l, CashCalcS("GetDefaultBalanceDate"), +[]() { return TActAccumulators::GetDefaultBalanceDate(); });
    Fn(l, CashCalcS("SortForEEContribs"), +[](TActAccumulators& o, double d) { o.SortForEEContribs(d); }, CashCalcS("aDate: TDate"));
    Fn(l, CashCalcS("SortForERContribs"), +[](TActAccumulators& o) { o.SortForERContribs(); });
    Fn(l, CashCalcS("SortForEndDateProcessing"), +[](TActAccumulators& o) { o.SortForEndDateProcessing(); });
    Get(l, CashCalcS("HasLoan"), +[](TActAccumulators& o) { return o.HasLoan(); });
    Get(l, CashCalcS("RequiresAge"), +[](TActAccumulators& o) { return o.RequiresAge(); });
    Get(l, CashCalcS("SSWBRequired"), +[](TActAccumulators& o) { return o.SSWBRequired(); });
    Get(l, CashCalcS("Dirty"), +[](TActAccumulators& o) { return o.Dirty(); });
    Get(l, CashCalcS("InitialDate"), +[](TActAccumulators& o) { return o.InitialDate(); });
    Get(l, CashCalcS("MaxYOSRequired"), +[](TActAccumulators& o) { return o.MaxYOSRequired(); });
    Get(l, CashCalcS("Count"), +[](TActAccumulators& o) { return o.Count(); });
    ScriptLib::Indexed(l, CashCalcS("Items"), +[](TActAccumulators& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Accumulator");
        return o.Items(i);
    });
    l.SetDefaultProperty(CashCalcS("Items"));

    TScriptBinder<TAccumLastData>(aScripter, CashCalcS("TAccumLastData")).Constructor<>();
    TScriptClass& d = *aScripter.FindClass(CashCalcS("TAccumLastData"));
    Fn(d, CashCalcS("Assign"), +[](TAccumLastData& o, TAccumLastData* a) { if (a && a != &o) o.Assign(*a); }, CashCalcS("aItem: TAccumLastData"));
    if (!aScripter.ClassOfType(typeid(TEmploymentHistory)))
        ScriptLib::ModelClass<TEmploymentHistory>(aScripter, CashCalcS("TEmploymentHistory"));
    Get(d, CashCalcS("PlanHistory"), +[](TAccumLastData& o) { return &o.PlanHistory; });
    GetSet(d, CashCalcS("PayPerYear"), +[](TAccumLastData& o) { return o.PayPerYear; }, +[](TAccumLastData& o, int v) { o.PayPerYear = v; });
    GetSet(d, CashCalcS("RaiseCheckNo"), +[](TAccumLastData& o) { return o.RaiseCheckNo; }, +[](TAccumLastData& o, int v) { o.RaiseCheckNo = v; });
    GetSet(d, CashCalcS("PayrollIncome"), +[](TAccumLastData& o) { return o.PayrollIncome; }, +[](TAccumLastData& o, Currency v) { o.PayrollIncome = v; });
    GetSet(d, CashCalcS("Raises"), +[](TAccumLastData& o) { return o.Raises; }, +[](TAccumLastData& o, double v) { o.Raises = v; });
    GetSet(d, CashCalcS("MaxYOSRequired"), +[](TAccumLastData& o) { return o.MaxYOSRequired; }, +[](TAccumLastData& o, double v) { o.MaxYOSRequired = v; });
    GetSet(d, CashCalcS("InitDate"), +[](TAccumLastData& o) { return o.InitDate; }, +[](TAccumLastData& o, double v) { o.InitDate = v; });
    GetSet(d, CashCalcS("EndDate"), +[](TAccumLastData& o) { return o.EndDate; }, +[](TAccumLastData& o, double v) { o.EndDate = v; });
    GetSet(d, CashCalcS("DOB"), +[](TAccumLastData& o) { return o.DOB; }, +[](TAccumLastData& o, double v) { o.DOB = v; });
    GetSet(d, CashCalcS("RaiseStartDate"), +[](TAccumLastData& o) { return o.RaiseStartDate; }, +[](TAccumLastData& o, double v) { o.RaiseStartDate = v; });
    GetSet(d, CashCalcS("DOE"), +[](TAccumLastData& o) { return o.DOE; }, +[](TAccumLastData& o, double v) { o.DOE = v; });
    GetSet(d, CashCalcS("YOSDate"), +[](TAccumLastData& o) { return o.YOSDate; }, +[](TAccumLastData& o, double v) { o.YOSDate = v; });
    GetSet(d, CashCalcS("YOSThroughDate"), +[](TAccumLastData& o) { return o.YOSThroughDate; }, +[](TAccumLastData& o, double v) { o.YOSThroughDate = v; });
    GetSet(d, CashCalcS("RaiseMethod"), +[](TAccumLastData& o) { return static_cast<int>(o.RaiseMethod); }, +[](TAccumLastData& o, int v) {
        CheckIndex(v, 0, TEnumTraits<TPreRetireRaiseMethod>::Count - 1, "RaiseMethod");
        o.RaiseMethod = static_cast<TPreRetireRaiseMethod>(v);
    });
    GetSet(d, CashCalcS("YOSMethod"), +[](TAccumLastData& o) { return static_cast<int>(o.YOSMethod); }, +[](TAccumLastData& o, int v) {
        CheckIndex(v, 0, TEnumTraits<TRetireYOSMethod>::Count - 1, "YOSMethod");
        o.YOSMethod = static_cast<TRetireYOSMethod>(v);
    });
    GetSet(d, CashCalcS("RequiresAge"), +[](TAccumLastData& o) { return o.RequiresAge; }, +[](TAccumLastData& o, bool v) { o.RequiresAge = v; });

    TScriptClass& c = ScriptLib::ModelClass<TCashCalcRetireBalance>(aScripter, CashCalcS("TCashCalcRetireBalance"));
    Fn(c, CashCalcS("Assign"), +[](TCashCalcRetireBalance& o, TCashCalcRetireBalance* a) { if (a && a != &o) o.Assign(*a); },
       CashCalcS("aItem: TCashCalcRetireBalance"));
    Fn(c, CashCalcS("Calculate"), +[](TCashCalcRetireBalance& o, TActAccumulators* a) {
        if (!a) throw EScriptError(CashCalcS("Calculate needs an accumulator list"), 0, 0, false);
        o.Calculate(*a);
    }, CashCalcS("aActs: TActAccumulators"));
    Get(c, CashCalcS("AnnualRMD"), +[](TCashCalcRetireBalance& o) { return o.AnnualRMD(); });
    Get(c, CashCalcS("PayPerYearInverse"), +[](TCashCalcRetireBalance& o) { return o.PayPerYearInverse(); });
    GetSet(c, CashCalcS("PayPerYear"), +[](TCashCalcRetireBalance& o) { return o.PayPerYear(); }, +[](TCashCalcRetireBalance& o, int v) { o.SetPayPerYear(v); });
    GetSet(c, CashCalcS("AnnualPercentFee"), +[](TCashCalcRetireBalance& o) { return o.AnnualPercentFee(); },
           +[](TCashCalcRetireBalance& o, double v) { o.SetAnnualPercentFee(v); });
    (void)aGlobals;
}
