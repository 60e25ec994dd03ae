#include "engine/script/libraries/ap_RetireAccumDBCashAct.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/EEContrib.h"
#include "model/accounts/definedbenefit/DBCashActAccumulator.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;

QString DBCashAccumS(const char* a) { return QString::fromLatin1(a); }

template <class E>
E DBCashAccumEnum(int aValue, const char* aWhat)
{
    CheckIndex(aValue, 0, TEnumTraits<E>::Count - 1, aWhat);
    return static_cast<E>(aValue);
}

} // namespace

void TatRetireAccumDBCashActLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    TScriptClass& c = ScriptLib::ModelClass<TDBCashActContrib>(aScripter, DBCashAccumS("TDBCashActContrib"));
    Fn(c, DBCashAccumS("Clear"), +[](TDBCashActContrib& o) { o.Clear(); });
    Fn(c, DBCashAccumS("Assign"), +[](TDBCashActContrib& o, TDBCashActContrib* a) { if (a && a != &o) o.Assign(*a); }, DBCashAccumS("aItem: TDBCashActContrib"));
    Fn(c, DBCashAccumS("Initialize"), +[](TDBCashActContrib& o) { o.Initialize(); });
    Get(c, DBCashAccumS("Tiers"), +[](TDBCashActContrib& o) { return &o.Tiers(); });
    GetSet(c, DBCashAccumS("Balance"), +[](TDBCashActContrib& o) { return o.Balance; }, +[](TDBCashActContrib& o, Currency v) { o.Balance = v; });
    GetSet(c, DBCashAccumS("Dollar"), +[](TDBCashActContrib& o) { return o.Dollar(); }, +[](TDBCashActContrib& o, Currency v) { o.SetDollar(v); });
    GetSet(c, DBCashAccumS("PercentDollarOffset"), +[](TDBCashActContrib& o) { return o.PercentDollarOffset; },
           +[](TDBCashActContrib& o, Currency v) { o.PercentDollarOffset = v; });
    GetSet(c, DBCashAccumS("Percent"), +[](TDBCashActContrib& o) { return o.Percent; }, +[](TDBCashActContrib& o, double v) { o.Percent = v; });
    GetSet(c, DBCashAccumS("AnnualDollarContribInc"), +[](TDBCashActContrib& o) { return o.AnnualDollarContribInc; },
           +[](TDBCashActContrib& o, double v) { o.AnnualDollarContribInc = v; });
    GetSet(c, DBCashAccumS("AnnualDollarContribIncCheckNo"), +[](TDBCashActContrib& o) { return o.AnnualDollarContribIncCheckNo; },
           +[](TDBCashActContrib& o, int v) { o.AnnualDollarContribIncCheckNo = v; });
    GetSet(c, DBCashAccumS("ContribMethod"), +[](TDBCashActContrib& o) { return static_cast<int>(o.ContribMethod); },
           +[](TDBCashActContrib& o, int v) { o.ContribMethod = DBCashAccumEnum<TCashActContribMethod>(v, "ContribMethod"); });

    TScriptClass& ee = ScriptLib::ModelClass<TDBEECashActContrib>(aScripter, DBCashAccumS("TDBEECashActContrib"), DBCashAccumS("TDBCashActContrib"));
    Fn(ee, DBCashAccumS("AssignPlanContrib"), +[](TDBEECashActContrib& o, TEEContrib* a) { if (a) o.AssignPlanContrib(*a); }, DBCashAccumS("aContrib: TEEContrib"));
    TScriptClass& er = ScriptLib::ModelClass<TDBERCashActContrib>(aScripter, DBCashAccumS("TDBERCashActContrib"), DBCashAccumS("TDBCashActContrib"));
    Fn(er, DBCashAccumS("Assign"), +[](TDBERCashActContrib& o, TDBCashActContrib* a) { if (a && a != &o) o.Assign(*a); }, DBCashAccumS("aItem: TDBCashActContrib"));
    GetSet(er, DBCashAccumS("ERMatchPercent"), +[](TDBERCashActContrib& o) { return o.ERMatchPercent; }, +[](TDBERCashActContrib& o, double v) { o.ERMatchPercent = v; });
    GetSet(er, DBCashAccumS("ERMaxMatchPercent"), +[](TDBERCashActContrib& o) { return o.ERMaxMatchPercent; },
           +[](TDBERCashActContrib& o, double v) { o.ERMaxMatchPercent = v; });

    TScriptClass& a = ScriptLib::ModelClass<TDBCashActAccumulator>(aScripter, DBCashAccumS("TDBCashActAccumulator"), DBCashAccumS("TBaseActAccumulator"));
    Fn(a, DBCashAccumS("Initialize"), +[](TDBCashActAccumulator& o, double d) { o.Initialize(d); }, DBCashAccumS("aBalanceDate: TDate"));
    Fn(a, DBCashAccumS("Assign"), +[](TDBCashActAccumulator& o, TDBCashActAccumulator* s) { if (s && s != &o) o.Assign(*s); },
       DBCashAccumS("aItem: TDBCashActAccumulator"));
    Get(a, DBCashAccumS("PayPerYearSet"), +[](TDBCashActAccumulator& o) { return o.PayPerYearSet(); });
    Get(a, DBCashAccumS("EEContrib"), +[](TDBCashActAccumulator& o) { return &o.EEContrib(); });
    Get(a, DBCashAccumS("ERContrib"), +[](TDBCashActAccumulator& o) { return &o.ERContrib(); });
    GetSet(a, DBCashAccumS("UsePaycheckValues"), +[](TDBCashActAccumulator& o) { return o.UsePaycheckValues; },
           +[](TDBCashActAccumulator& o, bool v) { o.UsePaycheckValues = v; });
    GetSet(a, DBCashAccumS("PayPerYear"), +[](TDBCashActAccumulator& o) { return o.PayPerYear(); }, +[](TDBCashActAccumulator& o, int v) { o.SetPayPerYear(v); });
    GetSet(a, DBCashAccumS("InterestAccrueMonth"), +[](TDBCashActAccumulator& o) { return o.InterestAccrueMonth; }, +[](TDBCashActAccumulator& o, int v) {
        CheckIndex(v, 1, 12, "InterestAccrueMonth");
        o.InterestAccrueMonth = v;
    });
    GetSet(a, DBCashAccumS("StartMonthsBeforeRetire"), +[](TDBCashActAccumulator& o) { return o.StartMonthsBeforeRetire; },
           +[](TDBCashActAccumulator& o, int v) { o.StartMonthsBeforeRetire = v; });
    GetSet(a, DBCashAccumS("StartYearsBeforeRetire"), +[](TDBCashActAccumulator& o) { return o.StartYearsBeforeRetire; },
           +[](TDBCashActAccumulator& o, int v) { o.StartYearsBeforeRetire = v; });
    GetSet(a, DBCashAccumS("StartMonthsFromNow"), +[](TDBCashActAccumulator& o) { return o.StartMonthsFromNow; },
           +[](TDBCashActAccumulator& o, int v) { o.StartMonthsFromNow = v; });
    GetSet(a, DBCashAccumS("FundClassID"), +[](TDBCashActAccumulator& o) { return o.FundClassID; }, +[](TDBCashActAccumulator& o, int v) { o.FundClassID = v; });
    GetSet(a, DBCashAccumS("InterestAccrueMethod"), +[](TDBCashActAccumulator& o) { return static_cast<int>(o.InterestAccrueMethod); },
           +[](TDBCashActAccumulator& o, int v) { o.InterestAccrueMethod = DBCashAccumEnum<TDBCashActInterestAccrueMethod>(v, "InterestAccrueMethod"); });
    GetSet(a, DBCashAccumS("StartDate"), +[](TDBCashActAccumulator& o) { return o.StartDate; }, +[](TDBCashActAccumulator& o, double v) { o.StartDate = v; });
    GetSet(a, DBCashAccumS("CustomContribStopDate"), +[](TDBCashActAccumulator& o) { return o.CustomContribStopDate; },
           +[](TDBCashActAccumulator& o, double v) { o.CustomContribStopDate = v; });
    GetSet(a, DBCashAccumS("ContribsStopMethod"), +[](TDBCashActAccumulator& o) { return static_cast<int>(o.ContribsStopMethod); },
           +[](TDBCashActAccumulator& o, int v) { o.ContribsStopMethod = DBCashAccumEnum<TDBCashActContribStopMethod>(v, "ContribsStopMethod"); });

    // Sets of contribution methods, as bit masks.
    aGlobals.DefineProp(DBCashAccumS("CASH_ACT_CONTRIB_METHOD_USES_AGE"), TScriptKind::Integer, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(int64_t(1) << cacmTieredAgePercent)));
    });
    aGlobals.DefineProp(DBCashAccumS("CASH_ACT_CONTRIB_METHOD_USES_YOS"), TScriptKind::Integer, [](TScriptMachine& m) {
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
    aGlobals.AddConstant(DBCashAccumS("cattAge"), TScriptValue(static_cast<int64_t>(0)));
    aGlobals.AddConstant(DBCashAccumS("cattYOS"), TScriptValue(static_cast<int64_t>(1)));
}
