#include "engine/script/libraries/ap_RetireCashValueCalc.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"

using namespace ScriptLib;

void TatRetireCashValueCalcLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& l = ModelClass<TActAccumulators>(aScripter, Txt("TActAccumulators"));
    ClassFn(l, Txt("GetDefaultBalanceDate"), +[]() { return TActAccumulators::GetDefaultBalanceDate(); });
    Fn(l, Txt("SortForEEContribs"), +[](TActAccumulators& o, double d) { o.SortForEEContribs(d); }, Txt("aDate: TDate"));
    Fn(l, Txt("SortForERContribs"), +[](TActAccumulators& o) { o.SortForERContribs(); });
    Fn(l, Txt("SortForEndDateProcessing"), +[](TActAccumulators& o) { o.SortForEndDateProcessing(); });
    Get(l, Txt("HasLoan"), +[](TActAccumulators& o) { return o.HasLoan(); });
    Get(l, Txt("RequiresAge"), +[](TActAccumulators& o) { return o.RequiresAge(); });
    Get(l, Txt("SSWBRequired"), +[](TActAccumulators& o) { return o.SSWBRequired(); });
    Get(l, Txt("Dirty"), +[](TActAccumulators& o) { return o.Dirty(); });
    Get(l, Txt("InitialDate"), +[](TActAccumulators& o) { return o.InitialDate(); });
    Get(l, Txt("MaxYOSRequired"), +[](TActAccumulators& o) { return o.MaxYOSRequired(); });
    ListItems<TActAccumulators>(l, "Accumulator");

    TScriptBinder<TAccumLastData>(aScripter, Txt("TAccumLastData")).Constructor<>();
    TScriptClass& d = *aScripter.FindClass(Txt("TAccumLastData"));
    DefineAssign<TAccumLastData>(d, Txt("aItem: TAccumLastData"));
    if (!aScripter.ClassOfType(typeid(TEmploymentHistory)))
        ModelClass<TEmploymentHistory>(aScripter, Txt("TEmploymentHistory"));
    Get(d, Txt("PlanHistory"), +[](TAccumLastData& o) { return &o.PlanHistory; });
    GetSet(d, Txt("PayPerYear"), +[](TAccumLastData& o) { return o.PayPerYear; }, +[](TAccumLastData& o, int v) { o.PayPerYear = v; });
    GetSet(d, Txt("RaiseCheckNo"), +[](TAccumLastData& o) { return o.RaiseCheckNo; }, +[](TAccumLastData& o, int v) { o.RaiseCheckNo = v; });
    GetSet(d, Txt("PayrollIncome"), +[](TAccumLastData& o) { return o.PayrollIncome; }, +[](TAccumLastData& o, Currency v) { o.PayrollIncome = v; });
    GetSet(d, Txt("Raises"), +[](TAccumLastData& o) { return o.Raises; }, +[](TAccumLastData& o, double v) { o.Raises = v; });
    GetSet(d, Txt("MaxYOSRequired"), +[](TAccumLastData& o) { return o.MaxYOSRequired; }, +[](TAccumLastData& o, double v) { o.MaxYOSRequired = v; });
    GetSet(d, Txt("InitDate"), +[](TAccumLastData& o) { return o.InitDate; }, +[](TAccumLastData& o, double v) { o.InitDate = v; });
    GetSet(d, Txt("EndDate"), +[](TAccumLastData& o) { return o.EndDate; }, +[](TAccumLastData& o, double v) { o.EndDate = v; });
    GetSet(d, Txt("DOB"), +[](TAccumLastData& o) { return o.DOB; }, +[](TAccumLastData& o, double v) { o.DOB = v; });
    GetSet(d, Txt("RaiseStartDate"), +[](TAccumLastData& o) { return o.RaiseStartDate; }, +[](TAccumLastData& o, double v) { o.RaiseStartDate = v; });
    GetSet(d, Txt("DOE"), +[](TAccumLastData& o) { return o.DOE; }, +[](TAccumLastData& o, double v) { o.DOE = v; });
    GetSet(d, Txt("YOSDate"), +[](TAccumLastData& o) { return o.YOSDate; }, +[](TAccumLastData& o, double v) { o.YOSDate = v; });
    GetSet(d, Txt("YOSThroughDate"), +[](TAccumLastData& o) { return o.YOSThroughDate; }, +[](TAccumLastData& o, double v) { o.YOSThroughDate = v; });
    GetSet(d, Txt("RaiseMethod"), +[](TAccumLastData& o) { return o.RaiseMethod; },
           +[](TAccumLastData& o, TPreRetireRaiseMethod v) { o.RaiseMethod = v; });
    GetSet(d, Txt("YOSMethod"), +[](TAccumLastData& o) { return o.YOSMethod; }, +[](TAccumLastData& o, TRetireYOSMethod v) { o.YOSMethod = v; });
    GetSet(d, Txt("RequiresAge"), +[](TAccumLastData& o) { return o.RequiresAge; }, +[](TAccumLastData& o, bool v) { o.RequiresAge = v; });

    TScriptClass& c = ModelClass<TCashCalcRetireBalance>(aScripter, Txt("TCashCalcRetireBalance"));
    DefineAssign<TCashCalcRetireBalance>(c, Txt("aItem: TCashCalcRetireBalance"));
    Fn(c, Txt("Calculate"), +[](TCashCalcRetireBalance& o, TActAccumulators* a) {
        if (!a) throw EScriptError(Txt("Calculate needs an accumulator list"), 0, 0, false);
        o.Calculate(*a);
    }, Txt("aActs: TActAccumulators"));
    Get(c, Txt("AnnualRMD"), +[](TCashCalcRetireBalance& o) { return o.AnnualRMD(); });
    Get(c, Txt("PayPerYearInverse"), +[](TCashCalcRetireBalance& o) { return o.PayPerYearInverse(); });
    GetSet(c, Txt("PayPerYear"), +[](TCashCalcRetireBalance& o) { return o.PayPerYear(); }, +[](TCashCalcRetireBalance& o, int v) { o.SetPayPerYear(v); });
    GetSet(c, Txt("AnnualPercentFee"), +[](TCashCalcRetireBalance& o) { return o.AnnualPercentFee(); },
           +[](TCashCalcRetireBalance& o, double v) { o.SetAnnualPercentFee(v); });
    (void)aGlobals;
}
