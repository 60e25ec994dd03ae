#include "engine/script/libraries/ap_RetireAccumDBCashAct.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accounts/EEContrib.h"
#include "model/accounts/definedbenefit/DBCashActAccumulator.h"

using namespace ScriptLib;

void TatRetireAccumDBCashActLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& c = ModelClass<TDBCashActContrib>(aScripter, Txt("TDBCashActContrib"));
    // Contributions and accumulators a script makes work over an account: their
    // handles turn stale once that account is gone.
    CreatorOver<TDBCashActContrib>(c, 1, 0, [](TScriptMachine& m) {
        return new TDBCashActContrib(static_cast<TRetireAccount*>(m.GetInputObject(0, &ScriptBind::ClassOf<TRetireAccount>(m.Scripter()))));
    }, Txt("aParentAct: TRetireAccount"));
    Fn(c, Txt("Clear"), +[](TDBCashActContrib& o) { o.Clear(); });
    DefineAssign<TDBCashActContrib>(c, Txt("aItem: TDBCashActContrib"));
    Fn(c, Txt("Initialize"), +[](TDBCashActContrib& o) { o.Initialize(); });
    Get(c, Txt("Tiers"), +[](TDBCashActContrib& o) { return &o.Tiers(); });
    GetSet(c, Txt("Balance"), +[](TDBCashActContrib& o) { return o.Balance; }, +[](TDBCashActContrib& o, Currency v) { o.Balance = v; });
    GetSet(c, Txt("Dollar"), +[](TDBCashActContrib& o) { return o.Dollar(); }, +[](TDBCashActContrib& o, Currency v) { o.SetDollar(v); });
    GetSet(c, Txt("PercentDollarOffset"), +[](TDBCashActContrib& o) { return o.PercentDollarOffset; },
           +[](TDBCashActContrib& o, Currency v) { o.PercentDollarOffset = v; });
    GetSet(c, Txt("Percent"), +[](TDBCashActContrib& o) { return o.Percent; }, +[](TDBCashActContrib& o, double v) { o.Percent = v; });
    GetSet(c, Txt("AnnualDollarContribInc"), +[](TDBCashActContrib& o) { return o.AnnualDollarContribInc; },
           +[](TDBCashActContrib& o, double v) { o.AnnualDollarContribInc = v; });
    GetSet(c, Txt("AnnualDollarContribIncCheckNo"), +[](TDBCashActContrib& o) { return o.AnnualDollarContribIncCheckNo; },
           +[](TDBCashActContrib& o, int v) { o.AnnualDollarContribIncCheckNo = v; });
    GetSet(c, Txt("ContribMethod"), +[](TDBCashActContrib& o) { return o.ContribMethod; },
           +[](TDBCashActContrib& o, TCashActContribMethod v) { o.ContribMethod = v; });

    TScriptClass& ee = ModelClass<TDBEECashActContrib>(aScripter, Txt("TDBEECashActContrib"), Txt("TDBCashActContrib"));
    Fn(ee, Txt("AssignPlanContrib"), +[](TDBEECashActContrib& o, TEEContrib* a) { if (a) o.AssignPlanContrib(*a); }, Txt("aContrib: TEEContrib"));
    TScriptClass& er = ModelClass<TDBERCashActContrib>(aScripter, Txt("TDBERCashActContrib"), Txt("TDBCashActContrib"));
    DefineAssign<TDBERCashActContrib, TDBCashActContrib>(er, Txt("aItem: TDBCashActContrib"));
    GetSet(er, Txt("ERMatchPercent"), +[](TDBERCashActContrib& o) { return o.ERMatchPercent; }, +[](TDBERCashActContrib& o, double v) { o.ERMatchPercent = v; });
    GetSet(er, Txt("ERMaxMatchPercent"), +[](TDBERCashActContrib& o) { return o.ERMaxMatchPercent; },
           +[](TDBERCashActContrib& o, double v) { o.ERMaxMatchPercent = v; });

    TScriptClass& a = ModelClass<TDBCashActAccumulator>(aScripter, Txt("TDBCashActAccumulator"), Txt("TBaseActAccumulator"));
    EnsureModelClass<TAnnualContribInfo>(aScripter, Txt("TAnnualContribInfo"));
    CreatorOver<TDBCashActAccumulator>(a, 2, 0, [](TScriptMachine& m) {
        TScripter& s = m.Scripter();
        auto* act = static_cast<TRetireAccount*>(m.GetInputObject(0, &ScriptBind::ClassOf<TRetireAccount>(s)));
        auto* limits = static_cast<TAnnualContribInfo*>(m.GetInputObject(1, &ScriptBind::ClassOf<TAnnualContribInfo>(s)));
        // The limits are an account's own: only those of the account named cross.
        if (limits && (!act || limits != &act->ContribInfo()))
            throw EScriptError(Txt("TDBCashActAccumulator.Create takes the contribution limits of the account it names"), 0, 0, false);
        return new TDBCashActAccumulator(act, limits);
    }, Txt("aParentAct: TRetireAccount; aContribLimits: TAnnualContribInfo"));
    Fn(a, Txt("Initialize"), +[](TDBCashActAccumulator& o, double d) { o.Initialize(d); }, Txt("aBalanceDate: TDate"));
    DefineAssign<TDBCashActAccumulator>(a, Txt("aItem: TDBCashActAccumulator"));
    Get(a, Txt("PayPerYearSet"), +[](TDBCashActAccumulator& o) { return o.PayPerYearSet(); });
    Get(a, Txt("EEContrib"), +[](TDBCashActAccumulator& o) { return &o.EEContrib(); });
    Get(a, Txt("ERContrib"), +[](TDBCashActAccumulator& o) { return &o.ERContrib(); });
    GetSet(a, Txt("UsePaycheckValues"), +[](TDBCashActAccumulator& o) { return o.UsePaycheckValues; },
           +[](TDBCashActAccumulator& o, bool v) { o.UsePaycheckValues = v; });
    GetSet(a, Txt("PayPerYear"), +[](TDBCashActAccumulator& o) { return o.PayPerYear(); }, +[](TDBCashActAccumulator& o, int v) { o.SetPayPerYear(v); });
    GetSet(a, Txt("InterestAccrueMonth"), +[](TDBCashActAccumulator& o) { return o.InterestAccrueMonth; }, +[](TDBCashActAccumulator& o, int v) {
        CheckIndex(v, 1, 12, "InterestAccrueMonth");
        o.InterestAccrueMonth = v;
    });
    GetSet(a, Txt("StartMonthsBeforeRetire"), +[](TDBCashActAccumulator& o) { return o.StartMonthsBeforeRetire; },
           +[](TDBCashActAccumulator& o, int v) { o.StartMonthsBeforeRetire = v; });
    GetSet(a, Txt("StartYearsBeforeRetire"), +[](TDBCashActAccumulator& o) { return o.StartYearsBeforeRetire; },
           +[](TDBCashActAccumulator& o, int v) { o.StartYearsBeforeRetire = v; });
    GetSet(a, Txt("StartMonthsFromNow"), +[](TDBCashActAccumulator& o) { return o.StartMonthsFromNow; },
           +[](TDBCashActAccumulator& o, int v) { o.StartMonthsFromNow = v; });
    GetSet(a, Txt("FundClassID"), +[](TDBCashActAccumulator& o) { return o.FundClassID; }, +[](TDBCashActAccumulator& o, int v) { o.FundClassID = v; });
    GetSet(a, Txt("InterestAccrueMethod"), +[](TDBCashActAccumulator& o) { return o.InterestAccrueMethod; },
           +[](TDBCashActAccumulator& o, TDBCashActInterestAccrueMethod v) { o.InterestAccrueMethod = v; });
    GetSet(a, Txt("StartDate"), +[](TDBCashActAccumulator& o) { return o.StartDate; }, +[](TDBCashActAccumulator& o, double v) { o.StartDate = v; });
    GetSet(a, Txt("CustomContribStopDate"), +[](TDBCashActAccumulator& o) { return o.CustomContribStopDate; },
           +[](TDBCashActAccumulator& o, double v) { o.CustomContribStopDate = v; });
    GetSet(a, Txt("ContribsStopMethod"), +[](TDBCashActAccumulator& o) { return o.ContribsStopMethod; },
           +[](TDBCashActAccumulator& o, TDBCashActContribStopMethod v) { o.ContribsStopMethod = v; });

    // Sets of contribution methods, as bit masks.
    aGlobals.DefineProp(Txt("CASH_ACT_CONTRIB_METHOD_USES_AGE"), TScriptKind::Integer, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(int64_t(1) << cacmTieredAgePercent)));
    });
    aGlobals.DefineProp(Txt("CASH_ACT_CONTRIB_METHOD_USES_YOS"), TScriptKind::Integer, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>((int64_t(1) << cacmTieredYOSPercent) | (int64_t(1) << cacmTieredYOSIncome))));
    });
    const char* const names[] = {"cacmNone", "cacmPercent", "cacmDollar", "cacmTieredAgePercent", "cacmTieredYOSPercent",
                                 "cacmDollarPercent", "cacmPercentAboveSSWB", "cacmERMatch", "cacmTieredIncome",
                                 "cacmTieredYOSIncome", "cacmEmploymentDate", "cacmEmploymentAge", "cacmMTDSalaryTiers"};
    for (int i = 0; i < 13; ++i) aGlobals.AddConstant(QString::fromLatin1(names[i]), TScriptValue(static_cast<int64_t>(i)));
    const char* const stops[] = {"cacsmRetirement", "cacsmCustomDate", "cacsmSeparation"};
    for (int i = 0; i < 3; ++i) aGlobals.AddConstant(QString::fromLatin1(stops[i]), TScriptValue(static_cast<int64_t>(i)));
    const char* const accrue[] = {"caicmNormal", "caicmAnnual", "caicmQuarterly"};
    for (int i = 0; i < 3; ++i) aGlobals.AddConstant(QString::fromLatin1(accrue[i]), TScriptValue(static_cast<int64_t>(i)));
    aGlobals.AddConstant(Txt("cattAge"), TScriptValue(static_cast<int64_t>(0)));
    aGlobals.AddConstant(Txt("cattYOS"), TScriptValue(static_cast<int64_t>(1)));
}
