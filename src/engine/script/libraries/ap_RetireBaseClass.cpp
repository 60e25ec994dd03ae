#include "engine/script/libraries/ap_RetireBaseClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "engine/ActRetireMonths.h"
#include "engine/PreRetireBalances.h"
#include "engine/PreRetireValues.h"
#include "engine/RetireAccount.h"
#include "engine/RetireAccounts.h"
#include "engine/RetireActMgr.h"
#include "engine/RetirePersonBase.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/accounts/accumulation/ContribConfig.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::ClassFn;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;
using K = TScriptKind;

QString RetireBaseS(const char* a) { return QString::fromLatin1(a); }

void RetireBaseDefineMonths(TScripter& s)
{
    TScriptClass& rm = ScriptLib::ModelClass<TActRetireMonth>(s, RetireBaseS("TActRetireMonth"));
    rm.SetDestructor([](void* p) { delete static_cast<TActRetireMonth*>(p); });
    rm.SetFactory([](TScriptMachine& m) -> void* {
        auto& sc = m.Scripter();
        auto* owner = ScriptBind::TConv<TActRetireMonths*>::From(sc, m.GetInputArg(0));
        return new TActRetireMonth(owner, m.GetInputArg(1).ToDouble(), m.GetInputArg(2).ToDouble(),
                                   m.GetInputArg(3).ToCurrency(), m.GetInputArg(4).ToCurrency(), m.GetInputArg(5).ToDouble());
    });
    {
        TScriptClass* self = &rm;
        rm.DefineMethod(RetireBaseS("Create"), 6, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, RetireBaseS("aOwner: TActRetireMonths; aDate: TDate; aAge: double; aBalance: currency; aInterest: currency; aMonthlyRate: double"));
    }
    Fn(rm, RetireBaseS("Assign"), +[](TActRetireMonth& o, TActRetireMonth* a) { if (a) o.Assign(*a); }, RetireBaseS("aItem: TActRetireMonth"));
    Fn(rm, RetireBaseS("IncDist2"), +[](TActRetireMonth& o, int aType, Currency aValue, bool aAdjust, bool aExclude) {
        CheckIndex(aType, 0, RequestTypeCount - 1, "Request type");
        o.IncDist(static_cast<TRetireAccountRequestType>(aType), aValue, aAdjust, aExclude);
    }, RetireBaseS("aRequestType: TRetireAccountRequestType; aValue: currency; aAdjustBalance: boolean; aExcludeRequired: boolean"));
    Fn(rm, RetireBaseS("SetDistNoBalanceAdj"), +[](TActRetireMonth& o, int aType, Currency aValue) {
        CheckIndex(aType, 0, RequestTypeCount - 1, "Request type");
        o.SetDistNoBalanceAdj(static_cast<TRetireAccountRequestType>(aType), aValue);
    }, RetireBaseS("aRequestType: TRetireAccountRequestType; aValue: currency"));
    Fn(rm, RetireBaseS("SetBalance"), +[](TActRetireMonth& o, Currency a) { o.SetBalance(a); }, RetireBaseS("aValue: currency"));
    Fn(rm, RetireBaseS("DepositFunds"), +[](TActRetireMonth& o, int aType, Currency aValue) {
        CheckIndex(aType, 0, DepositTypeCount - 1, "Deposit type");
        o.DepositFunds(static_cast<TRetireActDepositType>(aType), aValue);
    }, RetireBaseS("aDepositType: TReitreActDepositType; aValue: currency"));
    Fn(rm, RetireBaseS("ChangeBalance"), +[](TActRetireMonth& o, Currency a) { o.ChangeBalance(a); }, RetireBaseS("aChange: currency"));
    Fn(rm, RetireBaseS("AssessFee"), +[](TActRetireMonth& o, double a) { o.AssessFee(a); }, RetireBaseS("aPercent: double"));
    Get(rm, RetireBaseS("Date"), +[](TActRetireMonth& o) { return o.Date(); });
    Get(rm, RetireBaseS("Age"), +[](TActRetireMonth& o) { return o.Age(); });
    Get(rm, RetireBaseS("MonthlyRate"), +[](TActRetireMonth& o) { return o.MonthlyRate(); });
    Get(rm, RetireBaseS("MonthlyRateInverse"), +[](TActRetireMonth& o) { return o.MonthlyRateInverse(); });
    Get(rm, RetireBaseS("DateInt"), +[](TActRetireMonth& o) { return o.DateInt(); });
    Get(rm, RetireBaseS("Year"), +[](TActRetireMonth& o) { return o.Year(); });
    Get(rm, RetireBaseS("Month"), +[](TActRetireMonth& o) { return o.Month(); });
    Get(rm, RetireBaseS("Days"), +[](TActRetireMonth& o) { return o.Days(); });
    Get(rm, RetireBaseS("LeapYear"), +[](TActRetireMonth& o) { return o.LeapYear(); });
    Get(rm, RetireBaseS("HasMonthlyRate"), +[](TActRetireMonth& o) { return o.HasMonthlyRate(); });
    Get(rm, RetireBaseS("Balance"), +[](TActRetireMonth& o) { return o.Balance(); });
    Get(rm, RetireBaseS("TotalDist"), +[](TActRetireMonth& o) { return o.TotalDist(); });
    Get(rm, RetireBaseS("Interest"), +[](TActRetireMonth& o) { return o.Interest(); });
    Get(rm, RetireBaseS("Fee"), +[](TActRetireMonth& o) { return o.Fee(); });
    Get(rm, RetireBaseS("TotalDeposits"), +[](TActRetireMonth& o) { return o.TotalDeposits(); });
    Indexed(rm, RetireBaseS("Dist"), +[](TActRetireMonth& o, int i) {
        CheckIndex(i, 0, RequestTypeCount - 1, "Dist");
        return o.Dist(static_cast<TRetireAccountRequestType>(i));
    });
    // A one-byte set: bits above 7 are dropped, as when a set is stored.
    Indexed(rm, RetireBaseS("DistsExcept"), +[](TActRetireMonth& o, long long aMask) {
        return o.DistsExcept(TRetireRequestTypes::FromBits(static_cast<std::uint64_t>(aMask) & 0xFFu));
    });
    Indexed(rm, RetireBaseS("Deposit"), +[](TActRetireMonth& o, int i) {
        CheckIndex(i, 0, DepositTypeCount - 1, "Deposit");
        return o.Deposit(static_cast<TRetireActDepositType>(i));
    });
    GetSet(rm, RetireBaseS("PercentTaxable"), +[](TActRetireMonth& o) { return o.PercentTaxable(); },
           +[](TActRetireMonth& o, double a) { o.SetPercentTaxable(a); });

    TScriptClass& ms = ScriptLib::ModelClass<TActRetireMonths>(s, RetireBaseS("TActRetireMonths"));
    ScriptLib::FnS(ms, RetireBaseS("Clear"), +[](TScripter& sc, TActRetireMonths& o) { ScriptLib::ForgetItems(sc, o); o.Clear(); });
    Fn(ms, RetireBaseS("IndexOfDate"), +[](TActRetireMonths& o, double d) { return o.IndexOfDate(d); }, RetireBaseS("aDate: TDate"));
    // The list takes over the month: the script may no longer free it.
    ms.DefineMethod(RetireBaseS("Add"), 1, K::Integer, nullptr, [](TScriptMachine& m) {
        auto& o = ScriptLib::SelfOf<TActRetireMonths>(m);
        auto* item = ScriptBind::TConv<TActRetireMonth*>::From(m.Scripter(), m.GetInputArg(0));
        if (!item) throw EScriptError(RetireBaseS("Add needs a month"), 0, 0, false);
        // Only a month the script made can change hands; another ledger's month stays where it is.
        if (!m.Scripter().OwnsObject(item))
            throw EScriptError(RetireBaseS("The month belongs to another list"), 0, 0, false);
        m.Scripter().DisownObject(item);
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(o.Add(std::unique_ptr<TActRetireMonth>(item)))));
    }, false, 0, RetireBaseS("AItem: TActRetireMonth"));
    Fn(ms, RetireBaseS("ItemByDate"), +[](TActRetireMonths& o, double d) { return o.ItemByDate(d); }, RetireBaseS("aDate: TDate"));
    Fn(ms, RetireBaseS("TotalDistsForYear"), +[](TActRetireMonths& o, quint16 y) { return o.TotalDistsForYear(y); }, RetireBaseS("aYear: word"));
    Fn(ms, RetireBaseS("TotalDepForYear"), +[](TActRetireMonths& o, quint16 y) { return o.TotalDepForYear(y); }, RetireBaseS("aYear: word"));
    Fn(ms, RetireBaseS("AvgDepForYear"), +[](TActRetireMonths& o, quint16 y) { return o.AvgDepForYear(y); }, RetireBaseS("aYear: word"));
    Fn(ms, RetireBaseS("YTDWithdrawls"), +[](TActRetireMonths& o, quint16 y) { return o.YTDWithdrawls(y); }, RetireBaseS("aYear: word"));
    Fn(ms, RetireBaseS("EOYBalance"), +[](TActRetireMonths& o, quint16 y) { return o.EOYBalance(y); }, RetireBaseS("aYear: word"));
    Fn(ms, RetireBaseS("GetMaximumWithdrawal"), +[](TActRetireMonths& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        return o.GetMaximumWithdrawal(i);
    }, RetireBaseS("aIndex: integer"));
    Fn(ms, RetireBaseS("ChangeBalance"), +[](TActRetireMonths& o, double d, bool x, Currency v) { o.ChangeBalance(d, x, v); },
       RetireBaseS("aDate: TDate; aExcludeRequired: boolean; aValue: currency"));
    Fn(ms, RetireBaseS("ChangeBalanceByIdx1"), +[](TActRetireMonths& o, int i, bool x, Currency v) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        o.Items(i).ChangeBalance(v);
        o.ChangeBalanceByIdx(i + 1, x);
    }, RetireBaseS("aStartIdx: integer; aExcludeRequired: boolean; aValue: currency"));
    Fn(ms, RetireBaseS("DepositFundsByDate"), +[](TActRetireMonths& o, double d, bool x, int t, Currency v) {
        CheckIndex(t, 0, DepositTypeCount - 1, "Deposit type");
        o.DepositFundsByDate(d, x, static_cast<TRetireActDepositType>(t), v);
    }, RetireBaseS("aDate: TDate; aExcludeRequired: boolean; aDepositType: TReitreActDepositType; aDeposit: currency"));
    Fn(ms, RetireBaseS("DepositFundsByIdx1"), +[](TActRetireMonths& o, int i, bool x, int t, Currency v) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        CheckIndex(t, 0, DepositTypeCount - 1, "Deposit type");
        o.DepositFundsByIdx(i, x, static_cast<TRetireActDepositType>(t), v);
    }, RetireBaseS("aStartIdx: integer; aExcludeRequired: boolean; aDepositType: TReitreActDepositType; aDeposit: currency"));
    Fn(ms, RetireBaseS("ClearBalances"), +[](TActRetireMonths& o, double d) { o.ClearBalances(d); }, RetireBaseS("aDate: TDate"));
    Fn(ms, RetireBaseS("DateInRange"), +[](TActRetireMonths& o, double d) { return o.DateInRange(d); }, RetireBaseS("aDate: TDate"));
    ScriptLib::FnS(ms, RetireBaseS("Assign"), +[](TScripter& sc, TActRetireMonths& o, TActRetireMonths* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o);
        o.Assign(*a);
    }, RetireBaseS("aValues: TActRetireMonths"));
    Fn(ms, RetireBaseS("UpdateTotals"), +[](TActRetireMonths& o) { o.UpdateTotals(); });
    Fn(ms, RetireBaseS("AnnualizeValues"), +[](TActRetireMonths& o, TActRetireMonths* a) { if (a && a != &o) o.AnnualizeValues(*a); },
       RetireBaseS("aAnnualValues: TActRetireMonths"));
    Fn(ms, RetireBaseS("DepositedToAct"), +[](TActRetireMonths& o, int t, double d) {
        CheckIndex(t, 0, TEnumTraits<TRetireMoneyType>::Count - 1, "Money type");
        return o.DepositedToAct(static_cast<TRetireMoneyType>(t), d);
    }, RetireBaseS("aTimePeriodType: TRetireMoneyType; aDate: TDate"));
    Get(ms, RetireBaseS("TotalsUpdated"), +[](TActRetireMonths& o) { return o.TotalsUpdated(); });
    Get(ms, RetireBaseS("HasBalance"), +[](TActRetireMonths& o) { return o.HasBalance(); });
    ScriptLib::Indexed3(ms, RetireBaseS("EstMaxDist"), +[](TActRetireMonths& o, double, int i, long long aMask) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        return o.EstMaxDist(i, TRetireRequestTypes::FromBits(static_cast<std::uint64_t>(aMask) & 0xFFu));
    });
    Indexed(ms, RetireBaseS("BalanceForDate"), +[](TActRetireMonths& o, double d) { return o.BalanceForDate(d); });
    Get(ms, RetireBaseS("FirstDistDate"), +[](TActRetireMonths& o) { return o.FirstDistDate(); });
    Get(ms, RetireBaseS("DistEndDate"), +[](TActRetireMonths& o) { return o.DistEndDate(); });
    Get(ms, RetireBaseS("BalanceStartDate"), +[](TActRetireMonths& o) { return o.BalanceStartDate(); });
    Get(ms, RetireBaseS("BalanceEndDate"), +[](TActRetireMonths& o) { return o.BalanceEndDate(); });
    Get(ms, RetireBaseS("TotalDist"), +[](TActRetireMonths& o) { return o.TotalDist(); });
    Get(ms, RetireBaseS("InitialBalance"), +[](TActRetireMonths& o) { return o.InitialBalance(); });
    GetSet(ms, RetireBaseS("UsesFixedDistROR"), +[](TActRetireMonths& o) { return o.UsesFixedDistROR(); },
           +[](TActRetireMonths& o, bool a) { o.SetUsesFixedDistROR(a); });
    // Scripts walk the months by index; the range is checked.
    Get(ms, RetireBaseS("Count"), +[](TActRetireMonths& o) { return o.Count(); });
    Indexed(ms, RetireBaseS("Items"), +[](TActRetireMonths& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        return &o.Items(i);
    });
    ms.SetDefaultProperty(RetireBaseS("Items"));
}

void RetireBaseDefineBalances(TScripter& s)
{
    TScriptClass& ub = ScriptLib::ModelClass<TRetireUpdatedBalance>(s, RetireBaseS("TRetireUpdatedBalance"));
    ub.SetDestructor([](void* p) { delete static_cast<TRetireUpdatedBalance*>(p); });
    ub.SetFactory([](TScriptMachine& m) -> void* {
        return new TRetireUpdatedBalance{m.GetInputArg(0).ToDouble(), m.GetInputArg(1).ToCurrency()};
    });
    {
        TScriptClass* self = &ub;
        ub.DefineMethod(RetireBaseS("Create"), 2, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, RetireBaseS("aDate: TDate; aBalance: currency"));
    }
    Get(ub, RetireBaseS("Date"), +[](TRetireUpdatedBalance& o) { return o.Date; });
    Get(ub, RetireBaseS("Balance"), +[](TRetireUpdatedBalance& o) { return o.Balance; });

    TScriptBinder<TRetireUpdatedBalances>(s, RetireBaseS("TRetireUpdatedBalances")).Constructor<>();
    TScriptClass& ubs = *s.FindClass(RetireBaseS("TRetireUpdatedBalances"));
    Fn(ubs, RetireBaseS("Add"), +[](TRetireUpdatedBalances& o, double d, Currency b) { return &o.Add(d, b); },
       RetireBaseS("aDate: TDate; aBalance: currency"));
    Get(ubs, RetireBaseS("Count"), +[](TRetireUpdatedBalances& o) { return o.Count(); });
    Indexed(ubs, RetireBaseS("Items"), +[](TRetireUpdatedBalances& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Balance");
        return &o.Items(i);
    });
    ubs.SetDefaultProperty(RetireBaseS("Items"));

    TScriptClass& pb = ScriptLib::ModelClass<TPreRetireBalance>(s, RetireBaseS("TPreRetireBalance"));
    pb.SetDestructor([](void* p) { delete static_cast<TPreRetireBalance*>(p); });
    pb.SetFactory([](TScriptMachine& m) -> void* {
        auto c = [&](int i) { return m.GetInputArg(i).ToCurrency(); };
        return new TPreRetireBalance(m.GetInputArg(0).ToDouble(), m.GetInputArg(1).ToDouble(), c(2), c(3), c(4), c(5), c(6), c(7),
                                     c(8), c(9), c(10), c(11), c(12));
    });
    {
        TScriptClass* self = &pb;
        pb.DefineMethod(RetireBaseS("Create"), 13, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, RetireBaseS("aDate: TDate; aROR: double; aEEContrib: currency; aEEInterest: currency; aEEBalance: currency; aERContrib: currency; aERInterest: currency; aERBalance: currency; aLoanPayment: currency; aInterest: currency; aBalance: currency; aFee: currency; aRMD: currency"));
    }
    Fn(pb, RetireBaseS("AddValues"), +[](TPreRetireBalance& o, TPreRetireBalance* a, bool b) { if (a) o.AddValues(*a, b); },
       RetireBaseS("aItem: TPreRetireBalance; aAddBalances: boolean"));
    Fn(pb, RetireBaseS("AssignDateValues"), +[](TPreRetireBalance& o, TPreRetireBalance* a) { if (a) o.AssignDateValues(*a); },
       RetireBaseS("aItem: TPreRetireBalance"));
    Get(pb, RetireBaseS("EEContrib"), +[](TPreRetireBalance& o) { return o.EEContrib; });
    Get(pb, RetireBaseS("EEInterest"), +[](TPreRetireBalance& o) { return o.EEInterest; });
    Get(pb, RetireBaseS("EEBalance"), +[](TPreRetireBalance& o) { return o.EEBalance; });
    Get(pb, RetireBaseS("ERContrib"), +[](TPreRetireBalance& o) { return o.ERContrib; });
    Get(pb, RetireBaseS("ERInterest"), +[](TPreRetireBalance& o) { return o.ERInterest; });
    Get(pb, RetireBaseS("ERBalance"), +[](TPreRetireBalance& o) { return o.ERBalance; });
    Get(pb, RetireBaseS("LoanPayment"), +[](TPreRetireBalance& o) { return o.LoanPayment; });
    Get(pb, RetireBaseS("Interest"), +[](TPreRetireBalance& o) { return o.Interest; });
    Get(pb, RetireBaseS("Balance"), +[](TPreRetireBalance& o) { return o.Balance; });
    Get(pb, RetireBaseS("TotalBalance"), +[](TPreRetireBalance& o) { return o.TotalBalance(); });
    Get(pb, RetireBaseS("TotalContrib"), +[](TPreRetireBalance& o) { return o.EEContrib + o.ERContrib; });
    Get(pb, RetireBaseS("Fee"), +[](TPreRetireBalance& o) { return o.Fee; });
    Get(pb, RetireBaseS("RMD"), +[](TPreRetireBalance& o) { return o.RMD; });
    Get(pb, RetireBaseS("Month"), +[](TPreRetireBalance& o) { return o.Month(); });
    Get(pb, RetireBaseS("Year"), +[](TPreRetireBalance& o) { return o.Year(); });
    GetSet(pb, RetireBaseS("Date"), +[](TPreRetireBalance& o) { return o.Date(); }, +[](TPreRetireBalance& o, double a) { o.SetDate(a); });
    GetSet(pb, RetireBaseS("ROR"), +[](TPreRetireBalance& o) { return o.ROR; }, +[](TPreRetireBalance& o, double a) { o.ROR = a; });

    TScriptClass& pbs = ScriptLib::ModelClass<TPreRetireBalances>(s, RetireBaseS("TPreRetireBalances"));
    Fn(pbs, RetireBaseS("Add"), +[](TPreRetireBalances& o, double d, Currency b) { return &o.Add(d, b); },
       RetireBaseS("aDate: TDate; aBalance: currency"));
    Fn(pbs, RetireBaseS("ContribsForYear"), +[](TPreRetireBalances& o, quint16 y) { return o.ContribsForYear(y); }, RetireBaseS("aYear: word"));
    Fn(pbs, RetireBaseS("IndexOfDate"), +[](TPreRetireBalances& o, double d) { return o.IndexOfDate(d); }, RetireBaseS("aDate: TDate"));
    Fn(pbs, RetireBaseS("AddAllValues"), +[](TPreRetireBalances& o, TPreRetireBalances* a) { if (a && a != &o) o.AddAllValues(*a); },
       RetireBaseS("aPreRetireValues: TPreRetireBalances"));
    Fn(pbs, RetireBaseS("EEContribForYear"), +[](TPreRetireBalances& o, quint16 y) { return o.EEContribForYear(y); }, RetireBaseS("aYear: word"));
    Fn(pbs, RetireBaseS("Last"), +[](TPreRetireBalances& o) {
        CheckIndex(o.Count() - 1, 0, o.Count() - 1, "Balance");
        return &o.Last();
    });
    Fn(pbs, RetireBaseS("Count"), +[](TPreRetireBalances& o) { return o.Count(); });
    pbs.DefineProp(RetireBaseS("BalanceForDate"), K::Currency, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(ScriptLib::SelfOf<TPreRetireBalances>(m).BalanceForDate(m.GetArrayIndex(0).ToDouble())));
    }, {}, nullptr, false, 1);
    Indexed(pbs, RetireBaseS("EOYBalance"), +[](TPreRetireBalances& o, int y) { return o.EOYBalance(y); });

    TScriptClass& pv = ScriptLib::ModelClass<TPreRetireValues>(s, RetireBaseS("TPreRetireValues"));
    pv.SetDestructor([](void* p) { delete static_cast<TPreRetireValues*>(p); });
    pv.SetFactory([](TScriptMachine& m) -> void* {
        return new TPreRetireValues(ScriptBind::TConv<TRetireActMgr*>::From(m.Scripter(), m.GetInputArg(0)));
    });
    {
        TScriptClass* self = &pv;
        pv.DefineMethod(RetireBaseS("Create"), 1, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, RetireBaseS("aActMgr: TRetireActMgr"));
    }
    ScriptLib::FnS(pv, RetireBaseS("Clear"), +[](TScripter& sc, TPreRetireValues& o) {
        ScriptLib::ForgetItems(sc, o.ItemizedValues());
        ScriptLib::ForgetItems(sc, o.AnnualValues());
        o.Clear();
    });
    Fn(pv, RetireBaseS("UpdateAnnualizedList"), +[](TPreRetireValues& o, int n) { o.UpdateAnnualizedList(n); }, RetireBaseS("aPayPerYear: integer"));
    Get(pv, RetireBaseS("ItemizedValues"), +[](TPreRetireValues& o) { return &o.ItemizedValues(); });
    Get(pv, RetireBaseS("AnnualValues"), +[](TPreRetireValues& o) { return &o.AnnualValues(); });
    Get(pv, RetireBaseS("HasLoanPayment"), +[](TPreRetireValues& o) { return o.HasLoanPayment(); });
    Get(pv, RetireBaseS("HasTotalContrib"), +[](TPreRetireValues& o) { return o.HasTotalContrib(); });
    Get(pv, RetireBaseS("HasRMD"), +[](TPreRetireValues& o) { return o.HasRMD(); });
    Get(pv, RetireBaseS("RetireBalance"), +[](TPreRetireValues& o) { return o.RetireBalance(); });
    GetSet(pv, RetireBaseS("HasContrib"), +[](TPreRetireValues& o) { return o.HasContrib(); }, +[](TPreRetireValues& o, bool a) { o.SetHasContrib(a); });
    GetSet(pv, RetireBaseS("HasEEContrib"), +[](TPreRetireValues& o) { return o.HasEEContrib(); }, +[](TPreRetireValues& o, bool a) { o.SetHasEEContrib(a); });
    GetSet(pv, RetireBaseS("HasERContrib"), +[](TPreRetireValues& o) { return o.HasERContrib(); }, +[](TPreRetireValues& o, bool a) { o.SetHasERContrib(a); });
}

void RetireBaseDefineContribs(TScripter& s)
{
    TScriptClass& inc = ScriptLib::ModelClass<TCashContribDepositInc>(s, RetireBaseS("TCashContribDepositInc"));
    Fn(inc, RetireBaseS("Assign"), +[](TCashContribDepositInc& o, TCashContribDepositInc* a) { if (a && a != &o) o.Assign(*a); },
       RetireBaseS("aItem: TCashContribDepositInc"));
    Fn(inc, RetireBaseS("Clear"), +[](TCashContribDepositInc& o) { o.Clear(); });
    Indexed(inc, RetireBaseS("IncValue"), +[](TCashContribDepositInc& o, int i) {
        return i == 0 ? o.IncPercent() : i == 1 ? o.IncDollar().ToDouble() : 0.0;
    });
    Get(inc, RetireBaseS("EndDate"), +[](TCashContribDepositInc& o) { return o.EndDate(); });
    Get(inc, RetireBaseS("IncMonth"), +[](TCashContribDepositInc& o) { return o.IncMonth(); });
    Get(inc, RetireBaseS("IncDay"), +[](TCashContribDepositInc& o) { return o.IncDay(); });
    GetSet(inc, RetireBaseS("Method"), +[](TCashContribDepositInc& o) { return static_cast<int>(o.Method()); },
           +[](TCashContribDepositInc& o, int a) {
               CheckIndex(a, 0, TEnumTraits<TSavingsActDepIncMethod>::Count - 1, "Method");
               o.SetMethod(static_cast<TSavingsActDepIncMethod>(a));
           });
    GetSet(inc, RetireBaseS("IncDollar"), +[](TCashContribDepositInc& o) { return o.IncDollar(); }, +[](TCashContribDepositInc& o, Currency a) { o.SetIncDollar(a); });
    GetSet(inc, RetireBaseS("IncPercent"), +[](TCashContribDepositInc& o) { return o.IncPercent(); }, +[](TCashContribDepositInc& o, double a) { o.SetIncPercent(a); });
    GetSet(inc, RetireBaseS("IncPercentage"), +[](TCashContribDepositInc& o) { return o.IncPercentage(); }, +[](TCashContribDepositInc& o, double a) { o.SetIncPercentage(a); });
    GetSet(inc, RetireBaseS("MaxIncValue"), +[](TCashContribDepositInc& o) { return o.MaxIncValue(); }, +[](TCashContribDepositInc& o, double a) { o.SetMaxIncValue(a); });
    GetSet(inc, RetireBaseS("MaxContrib"), +[](TCashContribDepositInc& o) { return o.MaxContrib(); }, +[](TCashContribDepositInc& o, double a) { o.SetMaxContrib(a); });
    GetSet(inc, RetireBaseS("IncDate"), +[](TCashContribDepositInc& o) { return o.IncDate(); }, +[](TCashContribDepositInc& o, double a) { o.SetIncDate(a); });
    GetSet(inc, RetireBaseS("IncLimitMethod"), +[](TCashContribDepositInc& o) { return static_cast<int>(o.IncLimitMethod()); },
           +[](TCashContribDepositInc& o, int a) {
               CheckIndex(a, 0, TEnumTraits<TSavingsActIncLimiitMethod>::Count - 1, "IncLimitMethod");
               o.SetIncLimitMethod(static_cast<TSavingsActIncLimiitMethod>(a));
           });
    GetSet(inc, RetireBaseS("IncYears"), +[](TCashContribDepositInc& o) { return o.IncYears(); }, +[](TCashContribDepositInc& o, int a) { o.SetIncYears(a); });
    GetSet(inc, RetireBaseS("HasMaxContrib"), +[](TCashContribDepositInc& o) { return o.HasMaxContrib(); }, +[](TCashContribDepositInc& o, bool a) { o.SetHasMaxContrib(a); });

    TScriptClass& base = ScriptLib::ModelClass<TBaseContribConfig>(s, RetireBaseS("TBaseContribConfig"));
    GetSet(base, RetireBaseS("ChangeEventType"), +[](TBaseContribConfig& o) { return static_cast<int>(o.ChangeEventType()); },
           +[](TBaseContribConfig& o, int a) {
               CheckIndex(a, 0, TEnumTraits<TContribChangesEventTypes>::Count - 1, "ChangeEventType");
               o.SetChangeEventType(static_cast<TContribChangesEventTypes>(a));
           });

    TScriptClass& ev = ScriptLib::ModelClass<TContribChangeEvent>(s, RetireBaseS("TContribChangeEvent"));
    TScriptClass& evs = ScriptLib::ModelClass<TContribChangeEvents>(s, RetireBaseS("TContribChangeEvents"));
    ScriptLib::FnS(evs, RetireBaseS("Assign"), +[](TScripter& sc, TContribChangeEvents& o, TContribChangeEvents* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o);
        o.Assign(*a);
    },
       RetireBaseS("aList: TContribChangeEvents"));
    Fn(evs, RetireBaseS("Add"), +[](TContribChangeEvents& o) { return &o.Add(); });
    Fn(evs, RetireBaseS("Sort"), +[](TContribChangeEvents& o) { o.Sort(); });
    Fn(evs, RetireBaseS("ListsDiffer"), +[](TContribChangeEvents& o, TContribChangeEvents* a) { return !a || o.ListsDiffer(*a); },
       RetireBaseS("aItems: TContribChangeEvents"));
    Fn(evs, RetireBaseS("DoChangeItemsMatch"), +[](TContribChangeEvents& o, TContribChangeEvent* a) { return a && o.DoChangeItemsMatch(*a); },
       RetireBaseS("aItem: TContribChangeEvent"));
    Fn(evs, RetireBaseS("GetEventForDate"), +[](TContribChangeEvents& o, double d) { return o.GetEventForDate(d); }, RetireBaseS("aDate: TDate"));
    Fn(evs, RetireBaseS("Sorted"), +[](TContribChangeEvents& o) { return o.Sorted(); });
    Fn(evs, RetireBaseS("LoadFromString"), +[](TContribChangeEvents& o, int aMethod, int aChange, QString aValues) {
        CheckIndex(aMethod, 0, TEnumTraits<TRetireActDepMethod>::Count - 1, "Contribution method");
        CheckIndex(aChange, 0, TEnumTraits<TContribChangesEventTypes>::Count - 1, "Change method");
        o.LoadFromString(static_cast<TRetireActDepMethod>(aMethod), static_cast<TContribChangesEventTypes>(aChange), aValues);
    }, RetireBaseS("aContribMethod: TRetireActDepMethod; aChangeMethod: TContribChangesEventTypes; aValues: String"));
    // The second argument is an out parameter: what the variable held is discarded.
    Fn(evs, RetireBaseS("SaveToString"), +[](TContribChangeEvents& o, int aChange, QString& aValues) {
        CheckIndex(aChange, 0, TEnumTraits<TContribChangesEventTypes>::Count - 1, "Change method");
        aValues.clear();
        o.SaveToString(static_cast<TContribChangesEventTypes>(aChange), aValues);
    }, RetireBaseS("aChangeMethod: TContribChangesEventTypes; aValues: string"));
    Fn(evs, RetireBaseS("UsesContribMethod"), +[](TContribChangeEvents& o, int aMethod) {
        CheckIndex(aMethod, 0, TEnumTraits<TRetireActDepMethod>::Count - 1, "Contribution method");
        return o.UsesContribMethod(static_cast<TRetireActDepMethod>(aMethod));
    }, RetireBaseS("aMethod: TRetireActDepMethod"));
    Get(evs, RetireBaseS("Count"), +[](TContribChangeEvents& o) { return o.Count(); });
    Indexed(evs, RetireBaseS("Items"), +[](TContribChangeEvents& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Event");
        return &o.Items(i);
    });
    evs.SetDefaultProperty(RetireBaseS("Items"));
    ScriptLib::Set(evs, RetireBaseS("IncDate"), +[](TContribChangeEvents& o, double a) { o.SetIncDate(a); }, K::Double);

    TScriptClass& cfg = ScriptLib::ModelClass<TCustomContribConfig>(s, RetireBaseS("TCustomContribConfig"), RetireBaseS("TBaseContribConfig"));
    ScriptLib::FnS(cfg, RetireBaseS("Clear"), +[](TScripter& sc, TCustomContribConfig& o) { ScriptLib::ForgetItems(sc, o.Events()); o.Clear(); });
    ScriptLib::FnS(cfg, RetireBaseS("Assign"), +[](TScripter& sc, TCustomContribConfig& o, TCustomContribConfig* a) {
        if (!a || a == &o) return;
        ScriptLib::ForgetItems(sc, o.Events());
        o.Assign(*a);
    },
       RetireBaseS("aEventDetails: TCustomContribConfig"));
    Fn(cfg, RetireBaseS("UpdateValues"), +[](TCustomContribConfig& o) { o.UpdateValues(); });
    Get(cfg, RetireBaseS("Events"), +[](TCustomContribConfig& o) { return &o.Events(); });
    GetSet(cfg, RetireBaseS("ChangeMethodID"), +[](TCustomContribConfig& o) { return static_cast<int>(o.ChangeEventType()); },
           +[](TCustomContribConfig& o, int a) {
               CheckIndex(a, 0, TEnumTraits<TContribChangesEventTypes>::Count - 1, "ChangeMethodID");
               o.SetChangeMethodID(a);
           });
    GetSet(cfg, RetireBaseS("Person"), +[](TCustomContribConfig& o) { return o.Person(); },
           +[](TCustomContribConfig& o, TRetirePersonBase* a) { o.SetPerson(a); });

    TScriptBinder<TMaxContribMgr>(s, RetireBaseS("TMaxContribMgr")).Constructor<>();
    TScriptClass& mcm = *s.FindClass(RetireBaseS("TMaxContribMgr"));
    Fn(mcm, RetireBaseS("GetContrib"), +[](TMaxContribMgr& o, Currency aLimit, double aPct) { return o.GetContrib(aLimit, aPct); },
       RetireBaseS("aAnnualLimit: currency; aPercentOfMax: double"));
    Fn(mcm, RetireBaseS("Assign"), +[](TMaxContribMgr& o, TMaxContribMgr* a) { if (a) o.Assign(*a); }, RetireBaseS("aMCM: TMaxContribMgr"));
    Get(mcm, RetireBaseS("ContribPerYearInverse"), +[](TMaxContribMgr& o) { return o.ContribPerYearInverse(); });
    GetSet(mcm, RetireBaseS("ContribPerYear"), +[](TMaxContribMgr& o) { return o.ContribPerYear(); }, +[](TMaxContribMgr& o, int a) { o.SetContribPerYear(a); });

    TScriptClass& ccv = ScriptLib::NameOnlyClass(s, RetireBaseS("TCalcContributionValue"));
    ClassFn(ccv, RetireBaseS("CalcElectiveContribValue4"),
            +[](double aDate, double aBaseIncDate, Currency aLimit, Currency aSalary, Currency aOther, int aMethod,
                double aPercent, Currency aDollar, TCashContribDepositInc* aIncInfo, double aPercentOfMax, TMaxContribMgr* aMgr) {
                CheckIndex(aMethod, 0, TEnumTraits<TRetireActDepMethod>::Count - 1, "Contribution method");
                if (!aMgr) throw EScriptError(RetireBaseS("CalcElectiveContribValue4 needs a contribution manager"), 0, 0, false);
                return TCalcContributionValue::CalcElectiveContribValue4(aDate, aBaseIncDate, aLimit, aSalary, aOther,
                    static_cast<TRetireActDepMethod>(aMethod), aPercent, aDollar, aIncInfo, aPercentOfMax, *aMgr);
            },
            RetireBaseS("aDate: TDate; aBaseIncDate: TDate; aAnnualLimit: currency; aSalary: currency; aOtherDeposits: currency; aContribMethod: TRetireActDepMethod; aElectivePercent: double; aElectiveDollar: currency; aIncInfo: TCashContribDepositInc; aPercentOfMax: double; aMaxContribMgr: TMaxContribMgr"));

    // The event of a change list.
    Fn(ev, RetireBaseS("Assign"), +[](TContribChangeEvent& o, TContribChangeEvent* a) { if (a && a != &o) o.Assign(*a); },
       RetireBaseS("aItem: TContribChangeEvent"));
    Fn(ev, RetireBaseS("UpdateValues"), +[](TContribChangeEvent& o, int aChange, TRetirePersonBase* aPerson) {
        CheckIndex(aChange, 0, TEnumTraits<TContribChangesEventTypes>::Count - 1, "Change method");
        o.UpdateValues(static_cast<TContribChangesEventTypes>(aChange), aPerson);
    }, RetireBaseS("aChangeMethod: TContribChangesEventTypes; aPerson: TRetirePersonBase"));
    Fn(ev, RetireBaseS("ChangeItemsMatch"), +[](TContribChangeEvent& o, TContribChangeEvent* a) { return a && o.ChangeItemsMatch(*a); },
       RetireBaseS("aItem: TContribChangeEvent"));
    Get(ev, RetireBaseS("IncInfo"), +[](TContribChangeEvent& o) { return &o.IncInfo(); });
    GetSet(ev, RetireBaseS("Age"), +[](TContribChangeEvent& o) { return o.Age(); }, +[](TContribChangeEvent& o, double a) { o.SetAge(a); });
    GetSet(ev, RetireBaseS("Date"), +[](TContribChangeEvent& o) { return o.Date(); }, +[](TContribChangeEvent& o, double a) { o.SetDate(a); });
    GetSet(ev, RetireBaseS("Years"), +[](TContribChangeEvent& o) { return o.Years(); }, +[](TContribChangeEvent& o, double a) { o.SetYears(a); });
    GetSet(ev, RetireBaseS("PercentContrib"), +[](TContribChangeEvent& o) { return o.PercentContrib(); }, +[](TContribChangeEvent& o, double a) { o.SetPercentContrib(a); });
    GetSet(ev, RetireBaseS("ContribValue"), +[](TContribChangeEvent& o) { return o.ContribValue(); }, +[](TContribChangeEvent& o, double a) { o.SetContribValue(a); });
    GetSet(ev, RetireBaseS("CalendarYear"), +[](TContribChangeEvent& o) { return static_cast<int>(o.CalendarYear()); },
           +[](TContribChangeEvent& o, int a) { o.SetCalendarYear(static_cast<quint16>(a)); });
    GetSet(ev, RetireBaseS("ContribMethod"), +[](TContribChangeEvent& o) { return static_cast<int>(o.ContribMethod()); },
           +[](TContribChangeEvent& o, int a) {
               CheckIndex(a, 0, TEnumTraits<TRetireActDepMethod>::Count - 1, "ContribMethod");
               o.SetContribMethod(static_cast<TRetireActDepMethod>(a));
           });
    GetSet(ev, RetireBaseS("AlwaysFirst"), +[](TContribChangeEvent& o) { return o.AlwaysFirst(); }, +[](TContribChangeEvent& o, bool a) { o.SetAlwaysFirst(a); });
    // Dollar contributions are kept to four decimals.
    GetSet(ev, RetireBaseS("DollarContrib"), +[](TContribChangeEvent& o) { return o.DollarContrib(); }, +[](TContribChangeEvent& o, Currency a) { o.SetDollarContrib(a); });
}

void RetireBaseDefineManager(TScripter& s)
{
    // The settings' members belong to another library; the name is enough here.
    if (!s.ClassOfType(typeid(TRetireCalcSettings)))
        ScriptLib::ModelClass<TRetireCalcSettings>(s, RetireBaseS("TRetireCalcSettings"));
    TScriptClass& mgr = ScriptLib::ModelClass<TRetireActMgr>(s, RetireBaseS("TRetireActMgr"));
    Fn(mgr, RetireBaseS("DataChanged"), +[](TRetireActMgr& o) { o.DataChanged(); });
    Fn(mgr, RetireBaseS("RegisterAct"), +[](TRetireActMgr& o, TRetireAccount* a) { if (a) o.RegisterAct(a); }, RetireBaseS("aAct: TRetireAccount"));
    Fn(mgr, RetireBaseS("UnregisterAct"), +[](TRetireActMgr& o, TRetireAccount* a) { if (a) o.UnregisterAct(a); }, RetireBaseS("aAct: TRetireAccount"));
    Fn(mgr, RetireBaseS("IsValidAct"), +[](TRetireActMgr& o, TRetireAccount* a) { return a && o.IsValidAct(a); }, RetireBaseS("aAct: TRetireAccount"));
    Fn(mgr, RetireBaseS("Assign"), +[](TRetireActMgr& o, TRetireActMgr* a) { if (a && a != &o) o.Assign(*a); }, RetireBaseS("aActMgr: TRetireActMgr"));
    Fn(mgr, RetireBaseS("ActChanged"), +[](TRetireActMgr& o) { o.ActChanged(); });
    Fn(mgr, RetireBaseS("InvalidateCalcs"), +[](TRetireActMgr& o) { o.InvalidateCalcs(); });
    Fn(mgr, RetireBaseS("EnterCalcs"), +[](TRetireActMgr& o) { o.EnterCalcs(); });
    // The manager keeps the counter at zero or above.
    Fn(mgr, RetireBaseS("ExitCalcs"), +[](TRetireActMgr& o) { o.ExitCalcs(); });
    Get(mgr, RetireBaseS("Settings"), +[](TRetireActMgr& o) { return &o.Settings(); });
    Get(mgr, RetireBaseS("SpouseHasSameRetireDate"), +[](TRetireActMgr& o) { return o.SpouseHasSameRetireDate(); });
    Get(mgr, RetireBaseS("HasSpouse"), +[](TRetireActMgr& o) { return o.HasSpouse(); });
    Get(mgr, RetireBaseS("SameRetireDate"), +[](TRetireActMgr& o) { return o.SameRetireDate(); });
    Get(mgr, RetireBaseS("Calculating"), +[](TRetireActMgr& o) { return o.Calculating(); });
    Get(mgr, RetireBaseS("IsPensionPortal"), +[](TRetireActMgr& o) { return o.IsPensionPortal(); });
    Get(mgr, RetireBaseS("RetireEndDate"), +[](TRetireActMgr& o) { return o.RetireEndDate(); });
    GetSet(mgr, RetireBaseS("AccumTrackingMethod"), +[](TRetireActMgr& o) { return static_cast<int>(o.AccumTrackingMethod()); },
           +[](TRetireActMgr& o, int a) { o.SetAccumTrackingMethod(static_cast<quint8>(a)); });

    // The account list a person or a tax calculation holds, as the same object on every read.
    TScriptClass& acts = ScriptLib::ModelClass<TRetireAccounts>(s, RetireBaseS("TRetireAccounts"));
    Get(acts, RetireBaseS("Count"), +[](TRetireAccounts& o) { return o.Count(); });
    Indexed(acts, RetireBaseS("Items"), +[](TRetireAccounts& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Account");
        return o.Items(i);
    });
    acts.SetDefaultProperty(RetireBaseS("Items"));
}

void RetireBaseDefineNotes(TScripter& s)
{
    // An account's notes. Another library may have named the string list first.
    if (s.ClassOfType(typeid(QStringList)))
        return;
    TScriptClass& sl = ScriptLib::ModelClass<QStringList>(s, RetireBaseS("TStringList"));
    Get(sl, RetireBaseS("Count"), +[](QStringList& o) { return static_cast<int>(o.size()); });
    Fn(sl, RetireBaseS("Add"), +[](QStringList& o, QString a) { o.append(a); return static_cast<int>(o.size() - 1); }, RetireBaseS("S: string"));
    Fn(sl, RetireBaseS("Clear"), +[](QStringList& o) { o.clear(); });
    Fn(sl, RetireBaseS("IndexOf"), +[](QStringList& o, QString a) { return static_cast<int>(o.indexOf(a)); }, RetireBaseS("S: string"));
    sl.DefineProp(RetireBaseS("Strings"), K::String,
        [](TScriptMachine& m) {
            auto& o = ScriptLib::SelfOf<QStringList>(m);
            const int i = static_cast<int>(m.GetArrayIndex(0).ToInteger());
            CheckIndex(i, 0, o.size() - 1, "String");
            m.ReturnOutputArg(TScriptValue(o.at(i)));
        },
        [](TScriptMachine& m) {
            auto& o = ScriptLib::SelfOf<QStringList>(m);
            const int i = static_cast<int>(m.GetArrayIndex(0).ToInteger());
            CheckIndex(i, 0, o.size() - 1, "String");
            o[i] = m.GetInputArg(0).ToString();
        }, nullptr, false, 1);
    sl.SetDefaultProperty(RetireBaseS("Strings"));
}

void RetireBaseDefineAccount(TScripter& s)
{
    TScriptClass& a = ScriptLib::ModelClass<TRetireAccount>(s, RetireBaseS("TRetireAccount"), RetireBaseS("TRetireBaseAct"));
    // A virtual class function: an account answers with its own kind; the base class has none.
    a.DefineMethod(RetireBaseS("RetireAccountType"), 0, K::Integer, nullptr, [](TScriptMachine& m) {
        if (!m.CurrentObject())
            throw EScriptError(RetireBaseS("Abstract error: RetireAccountType of %1")
                                   .arg(m.CurrentClass() ? m.CurrentClass()->Name() : RetireBaseS("TRetireAccount")), 0, 0, false);
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(static_cast<TRetireAccount*>(m.CurrentObject())->RetireAccountType())));
    }, true);
    Fn(a, RetireBaseS("Calculate"), +[](TRetireAccount& o) { o.Calculate(); });
    Fn(a, RetireBaseS("MakeTaxTransferDeposit"), +[](TRetireAccount& o, double d, Currency v) { o.MakeTaxTransferDeposit(d, v); },
       RetireBaseS("aDate: TDate; aAfterTaxValue: currency"));
    Fn(a, RetireBaseS("DepositExcessFunds"), +[](TRetireAccount& o, double d, Currency v) { o.DepositExcessFunds(d, v); },
       RetireBaseS("aDate: TDate; aFunds: currency"));
    Fn(a, RetireBaseS("GetEOYRMDDist"), +[](TRetireAccount& o, double d) { return o.GetEOYRMDDist(d); }, RetireBaseS("aDate: TDate"));
    Fn(a, RetireBaseS("ResetRequests"), +[](TRetireAccount& o) { o.ResetRequests(); });
    Fn(a, RetireBaseS("ReRequestFunds"), +[](TRetireAccount& o, int aType, double aDate, Currency aRequested, double aPct,
                                               Currency& aBalance, TRetireUpdatedBalances* aUpdated) {
        CheckIndex(aType, 0, RequestTypeCount - 1, "Request type");
        return o.ReRequestFunds(static_cast<TRetireAccountRequestType>(aType), aDate, aRequested, aPct, aBalance, aUpdated);
    }, RetireBaseS("aRequestType: TRetireAccountRequestType; aDate: TDate; aRequested: currency; aPercentTaxable: double; aBalance: currency; aUpdatedBalances: TRetireUpdatedBalances"));
    Fn(a, RetireBaseS("AllowReRequest"), +[](TRetireAccount& o) { return o.AllowReRequest(); });
    Fn(a, RetireBaseS("Changed"), +[](TRetireAccount& o) { o.Changed(); });
    Fn(a, RetireBaseS("Invalidate"), +[](TRetireAccount& o) { o.Invalidate(); });
    Get(a, RetireBaseS("ActMgr"), +[](TRetireAccount& o) { return o.ActMgr(); });
    Get(a, RetireBaseS("PreRetireValues"), +[](TRetireAccount& o) { return &o.PreRetireValues(); });
    Get(a, RetireBaseS("Person"), +[](TRetireAccount& o) { return o.Person(); });
    Get(a, RetireBaseS("MonthlyValues"), +[](TRetireAccount& o) { return &o.MonthlyValues(); });
    Get(a, RetireBaseS("UniqueName"), +[](TRetireAccount& o) { return o.UniqueName(); });
    Get(a, RetireBaseS("ShortName"), +[](TRetireAccount& o) { return o.ShortName(); });
    Get(a, RetireBaseS("InternalName"), +[](TRetireAccount& o) { return o.InternalName(); });
    Get(a, RetireBaseS("ContribLimitClassName"), +[](TRetireAccount& o) { return o.ContribLimitClassName(); });
    Indexed(a, RetireBaseS("ActName"), +[](TRetireAccount& o, bool w) { return o.ActName(w); });
    Indexed(a, RetireBaseS("ActShortName"), +[](TRetireAccount& o, bool w) { return o.ActShortName(w); });
    Get(a, RetireBaseS("SupportsTransferWithdrawals"), +[](TRetireAccount& o) { return o.SupportsTransferWithdrawals(); });
    Get(a, RetireBaseS("SupportsTransferDeposits"), +[](TRetireAccount& o) { return o.SupportsTransferDeposits(); });
    Get(a, RetireBaseS("HasPerson"), +[](TRetireAccount& o) { return o.HasPerson(); });
    Get(a, RetireBaseS("Active"), +[](TRetireAccount& o) { return o.Active(); });
    Get(a, RetireBaseS("HasRMDMoney"), +[](TRetireAccount& o) { return o.HasRMDMoney(); });
    Get(a, RetireBaseS("ActHasAccum"), +[](TRetireAccount& o) { return o.ActHasAccum(); });
    Get(a, RetireBaseS("ActHasDist"), +[](TRetireAccount& o) { return o.ActHasDist(); });
    Get(a, RetireBaseS("HasBalance"), +[](TRetireAccount& o) { return o.HasBalance(); });
    Get(a, RetireBaseS("HasRetireBalance"), +[](TRetireAccount& o) { return o.HasRetireBalance(); });
    Get(a, RetireBaseS("HasIncome"), +[](TRetireAccount& o) { return o.HasIncome(); });
    Get(a, RetireBaseS("Calculating"), +[](TRetireAccount& o) { return o.Calculating(); });
    Get(a, RetireBaseS("HasGrowthYears"), +[](TRetireAccount& o) { return o.HasGrowthYears(); });
    Get(a, RetireBaseS("Dirty"), +[](TRetireAccount& o) { return o.Dirty(); });
    Get(a, RetireBaseS("Visible"), +[](TRetireAccount& o) { return o.Visible(); });
    Get(a, RetireBaseS("AllowEEContrib"), +[](TRetireAccount& o) { return o.AllowEEContrib(); });
    Get(a, RetireBaseS("AllowERContrib"), +[](TRetireAccount& o) { return o.AllowERContrib(); });
    Indexed(a, RetireBaseS("UsesPerson"), +[](TRetireAccount& o, int cs) {
        CheckIndex(cs, 0, 1, "Client or spouse");
        return o.UsesPerson(static_cast<TClientSpouse>(cs));
    });
    Get(a, RetireBaseS("DistStartDate"), +[](TRetireAccount& o) { return o.DistStartDate(); });
    Get(a, RetireBaseS("DistEndDate"), +[](TRetireAccount& o) { return o.DistEndDate(); });
    Get(a, RetireBaseS("CurrAnnualEEMaxContrib"), +[](TRetireAccount& o) { return o.CurrAnnualEEMaxContrib(); });
    Get(a, RetireBaseS("Notes"), +[](TRetireAccount& o) { return &o.Notes(); });
    GetSet(a, RetireBaseS("Tag"), +[](TRetireAccount& o) { return o.Tag(); }, +[](TRetireAccount& o, int v) { o.SetTag(v); });
    GetSet(a, RetireBaseS("ActID"), +[](TRetireAccount& o) { return o.ActID(); }, +[](TRetireAccount& o, int v) { o.SetActID(v); });
    GetSet(a, RetireBaseS("SortOrder"), +[](TRetireAccount& o) { return o.SortOrder(); }, +[](TRetireAccount& o, int v) { o.SetSortOrder(v); });
    GetSet(a, RetireBaseS("TaxTransferStartAge"), +[](TRetireAccount& o) { return o.TaxTransferStartAge(); }, +[](TRetireAccount& o, int v) { o.SetTaxTransferStartAge(v); });
    GetSet(a, RetireBaseS("TaxTransferYears"), +[](TRetireAccount& o) { return o.TaxTransferYears(); }, +[](TRetireAccount& o, int v) { o.SetTaxTransferYears(v); });
    GetSet(a, RetireBaseS("_TaxTransferStartYears"), +[](TRetireAccount& o) { return o.TaxTransferStartYearsCalc; },
           +[](TRetireAccount& o, int v) { o.TaxTransferStartYearsCalc = v; });
    GetSet(a, RetireBaseS("ContribLimitClassID"), +[](TRetireAccount& o) { return o.ContribLimitClassID(); }, +[](TRetireAccount& o, int v) { o.SetContribLimitClassID(v); });
    GetSet(a, RetireBaseS("PaycheckActType"), +[](TRetireAccount& o) { return static_cast<int>(o.PaycheckActType()); },
           +[](TRetireAccount& o, int v) { o.SetPaycheckActType(static_cast<quint8>(v)); });
    GetSet(a, RetireBaseS("TaxTransferMethod"), +[](TRetireAccount& o) { return static_cast<int>(o.TaxTransferMethod()); },
           +[](TRetireAccount& o, int v) {
               CheckIndex(v, 0, 2, "TaxTransferMethod");
               o.SetTaxTransferMethod(static_cast<quint8>(v));
           });
    GetSet(a, RetireBaseS("Footnote"), +[](TRetireAccount& o) { return o.Footnote(); }, +[](TRetireAccount& o, QString v) { o.SetFootnote(v); });
    GetSet(a, RetireBaseS("Name"), +[](TRetireAccount& o) { return o.Name(); }, +[](TRetireAccount& o, QString v) { o.SetName(v); });
    GetSet(a, RetireBaseS("TaxTransferTargetInternalName"), +[](TRetireAccount& o) { return o.TaxTransferTargetInternalName(); },
           +[](TRetireAccount& o, QString v) { o.SetTaxTransferTargetInternalName(v); });
    GetSet(a, RetireBaseS("HasTaxTransfer"), +[](TRetireAccount& o) { return o.HasTaxTransfer(); }, +[](TRetireAccount& o, bool v) { o.SetHasTaxTransfer(v); });
    GetSet(a, RetireBaseS("TaxTransferDisabled"), +[](TRetireAccount& o) { return o.TaxTransferDisabled; }, +[](TRetireAccount& o, bool v) { o.TaxTransferDisabled = v; });
    GetSet(a, RetireBaseS("TaxTransferDollar"), +[](TRetireAccount& o) { return o.TaxTransferDollar(); }, +[](TRetireAccount& o, Currency v) { o.SetTaxTransferDollar(v); });
    GetSet(a, RetireBaseS("TaxTransferBracket"), +[](TRetireAccount& o) { return o.TaxTransferBracket(); }, +[](TRetireAccount& o, double v) { o.SetTaxTransferBracket(v); });
    GetSet(a, RetireBaseS("TaxTransferPreTransIncrease"), +[](TRetireAccount& o) { return o.TaxTransferPreTransIncrease(); },
           +[](TRetireAccount& o, double v) { o.SetTaxTransferPreTransIncrease(v); });
    GetSet(a, RetireBaseS("TaxTransferTransIncrease"), +[](TRetireAccount& o) { return o.TaxTransferTransIncrease(); },
           +[](TRetireAccount& o, double v) { o.SetTaxTransferTransIncrease(v); });
    GetSet(a, RetireBaseS("_TaxTransferStartDate"), +[](TRetireAccount& o) { return o.TaxTransferStartDateCalc; },
           +[](TRetireAccount& o, double v) { o.TaxTransferStartDateCalc = v; });

    TScriptClass& c = ScriptLib::ModelClass<TCashValueAccount>(s, RetireBaseS("TCashValueAccount"), RetireBaseS("TRetireAccount"));
    Fn(c, RetireBaseS("Calculate"), +[](TCashValueAccount& o) { o.Calculate(); });
    Fn(c, RetireBaseS("AllowReRequest"), +[](TCashValueAccount& o) { return o.AllowReRequest(); });
    Fn(c, RetireBaseS("GetEOYRMDDist"), +[](TCashValueAccount& o, double d) { return o.GetEOYRMDDist(d); }, RetireBaseS("aDate: TDate"));
    Fn(c, RetireBaseS("Changed"), +[](TCashValueAccount& o) { o.Changed(); });
    Fn(c, RetireBaseS("ReRequestFunds"), +[](TCashValueAccount& o, int aType, double aDate, Currency aRequested, double aPct,
                                               Currency& aBalance, TRetireUpdatedBalances* aUpdated) {
        CheckIndex(aType, 0, RequestTypeCount - 1, "Request type");
        return o.ReRequestFunds(static_cast<TRetireAccountRequestType>(aType), aDate, aRequested, aPct, aBalance, aUpdated);
    }, RetireBaseS("aRequestType: TRetireAccountRequestType; aDate: TDate; aRequested: currency; aPercentTaxable: double; aBalance: currency; aUpdatedBalances: TRetireUpdatedBalances"));
    Get(c, RetireBaseS("RMDMethod"), +[](TCashValueAccount& o) { return o.RMDMethod(); });
    Get(c, RetireBaseS("RMDYearInherited"), +[](TCashValueAccount& o) { return o.RMDYearInherited(); });
    Get(c, RetireBaseS("RetireBalance"), +[](TCashValueAccount& o) { return o.RetireBalance(); });
    Get(c, RetireBaseS("RetireBalanceAfterTx"), +[](TCashValueAccount& o) { return o.RetireBalanceAfterTx(); });
    Get(c, RetireBaseS("CustomContribChanges"), +[](TCashValueAccount& o) { return &o.CustomContribChanges(); });
    GetSet(c, RetireBaseS("AmortizeEndingBalance"), +[](TCashValueAccount& o) { return o.AmortizeEndingBalance(); },
           +[](TCashValueAccount& o, Currency v) { o.SetAmortizeEndingBalance(v); });
    GetSet(c, RetireBaseS("PayoutDollar"), +[](TCashValueAccount& o) { return o.PayoutDollar(); }, +[](TCashValueAccount& o, Currency v) { o.SetPayoutDollar(v); });
    GetSet(c, RetireBaseS("DistStartMethod"), +[](TCashValueAccount& o) { return static_cast<int>(o.DistStartMethod()); },
           +[](TCashValueAccount& o, int v) {
               CheckIndex(v, 0, TEnumTraits<TSavingsDistStartMethods>::Count - 1, "DistStartMethod");
               o.SetDistStartMethod(static_cast<TSavingsDistStartMethods>(v));
           });
    GetSet(c, RetireBaseS("PayoutMethod"), +[](TCashValueAccount& o) { return static_cast<int>(o.PayoutMethod()); },
           +[](TCashValueAccount& o, int v) {
               CheckIndex(v, 0, TEnumTraits<TRetirePayoutMethod>::Count - 1, "PayoutMethod");
               o.SetPayoutMethod(static_cast<TRetirePayoutMethod>(v));
           });
    GetSet(c, RetireBaseS("DistStartValue"), +[](TCashValueAccount& o) { return o.DistStartValue(); }, +[](TCashValueAccount& o, double v) { o.SetDistStartValue(v); });
    GetSet(c, RetireBaseS("PayoutROR"), +[](TCashValueAccount& o) { return o.PayoutROR(); }, +[](TCashValueAccount& o, double v) { o.SetPayoutROR(v); });
    GetSet(c, RetireBaseS("PayoutPercent"), +[](TCashValueAccount& o) { return o.PayoutPercent(); }, +[](TCashValueAccount& o, double v) { o.SetPayoutPercent(v); });
}

void RetireBaseDefinePerson(TScripter& s)
{
    TScriptClass& p = ScriptLib::ModelClass<TRetirePersonBase>(s, RetireBaseS("TRetirePersonBase"));
    ClassFn(p, RetireBaseS("CalcCurrAge"), +[](double d) { return TRetirePersonBase::CalcCurrAge(d); }, RetireBaseS("aDOB: TDate"));
    ClassFn(p, RetireBaseS("CalcRetireDate"), +[](double d, int age, int month) { return TRetirePersonBase::CalcRetireDate(d, age, month); },
            RetireBaseS("aDOB: TDate; aRetireAge: integer; aRetireMonth: integer"));
    ClassFn(p, RetireBaseS("CalcRetireAge"), +[](double d, double r) { return TRetirePersonBase::CalcRetireAge(d, r); },
            RetireBaseS("aDOB: TDate; aRetireDate: TDate"));
    Fn(p, RetireBaseS("PaycheckIncomeForDate"), +[](TRetirePersonBase& o, double d) { return o.PaycheckIncomeForDate(d); }, RetireBaseS("aDate: TDateTime"));
    Fn(p, RetireBaseS("Invalidate"), +[](TRetirePersonBase& o) { o.Invalidate(); });
    Fn(p, RetireBaseS("Update"), +[](TRetirePersonBase& o) { o.Update(); });
    Fn(p, RetireBaseS("CalcBaseYOS"), +[](TRetirePersonBase& o, int t) {
        CheckIndex(t, 0, 1, "YOS time");
        return o.CalcBaseYOS(static_cast<TYOSCalcType>(t));
    }, RetireBaseS("aYOSTime: TYOSCalcType"));
    Fn(p, RetireBaseS("YOSBetween"), +[](TRetirePersonBase& o, double a, double b) { return o.YOSBetween(a, b); }, RetireBaseS("aStartDate: TDate; aEndDate: TDate"));
    Fn(p, RetireBaseS("YOSThrough"), +[](TRetirePersonBase& o, double a) { return o.YOSThrough(a); }, RetireBaseS("aEndDate: TDate"));
    Fn(p, RetireBaseS("YOSAtAge"), +[](TRetirePersonBase& o, double a) { return o.YOSAtAge(a); }, RetireBaseS("aAge: double"));
    Fn(p, RetireBaseS("AgeAtYOS"), +[](TRetirePersonBase& o, double a, double b) { return o.AgeAtYOS(a, b); }, RetireBaseS("aYOS: double; aMaxValue: double"));
    Fn(p, RetireBaseS("AgeAtQualifyingYOS"), +[](TRetirePersonBase& o, double a, double b, double c) { return o.AgeAtQualifyingYOS(a, b, c); },
       RetireBaseS("aYOS: double; aMaxAge: double; aQualifyForYOS: double"));
    Fn(p, RetireBaseS("DateAtYOS"), +[](TRetirePersonBase& o, double a) { return o.DateAtYOS(a); }, RetireBaseS("aYOS: double"));
    Fn(p, RetireBaseS("DateForQualifyingYOS"), +[](TRetirePersonBase& o, double a, double b) { return o.DateForQualifyingYOS(a, b); },
       RetireBaseS("aYOS: double; aQualifyingYOS: double"));
    Fn(p, RetireBaseS("MonthlyIncomeForDate"), +[](TRetirePersonBase& o, double d) { return o.MonthlyIncomeForDate(d); }, RetireBaseS("aDate: TDateTime"));
    Fn(p, RetireBaseS("CalendarIncomeAfterDate"), +[](TRetirePersonBase& o, double d) { return o.CalendarIncomeAfterDate(d).ToDouble(); },
       RetireBaseS("aStartDate: TDate"));
    Fn(p, RetireBaseS("AllowRaiseForDate"), +[](TRetirePersonBase& o, double d) { return o.AllowRaiseForDate(d); }, RetireBaseS("aDate: TDate"));
    Fn(p, RetireBaseS("AllowRaiseForYear"), +[](TRetirePersonBase& o, int y) { return o.AllowRaiseForYear(y); }, RetireBaseS("aYear: integer"));
    Fn(p, RetireBaseS("InvalidateSpouseDOB"), +[](TRetirePersonBase& o) { o.InvalidateSpouseDOB(); });
    Fn(p, RetireBaseS("GetRaiseDate"), +[](TRetirePersonBase& o, int y) { return o.GetRaiseDate(y); }, RetireBaseS("aYear: word = 0"), 1);
    Fn(p, RetireBaseS("GetRetireMonthlyIncomeForDate"), +[](TRetirePersonBase& o, double d) { return o.GetRetireMonthlyIncomeForDate(d).ToDouble(); },
       RetireBaseS("aDate: TDateTime"));
    Fn(p, RetireBaseS("IncLifeExpectDate"), +[](TRetirePersonBase& o) { o.IncLifeExpectDate(); });
    Fn(p, RetireBaseS("DecLifeExpectDate"), +[](TRetirePersonBase& o) { o.DecLifeExpectDate(); });
    Fn(p, RetireBaseS("ResetRequests"), +[](TRetirePersonBase& o) { o.ResetRequests(); });
    Get(p, RetireBaseS("ActMgr"), +[](TRetirePersonBase& o) { return o.ActMgr(); });
    Get(p, RetireBaseS("RetireValues"), +[](TRetirePersonBase& o) { return const_cast<TDatesAndAgesItems*>(&o.RetireValues()); });
    Get(p, RetireBaseS("ClientSpouse"), +[](TRetirePersonBase& o) { return static_cast<int>(o.ClientSpouse()); });
    Get(p, RetireBaseS("Accounts"), +[](TRetirePersonBase& o) { return &o.Accounts(); });
    Get(p, RetireBaseS("NumPaychecksLastWorkYear"), +[](TRetirePersonBase& o) { return o.NumPaychecksLastWorkYear(); });
    Get(p, RetireBaseS("PaychecksUntilRetire"), +[](TRetirePersonBase& o) { return o.PaychecksUntilRetire(); });
    Get(p, RetireBaseS("NextCheckNo"), +[](TRetirePersonBase& o) { return o.NextCheckNo(); });
    Get(p, RetireBaseS("RaiseDayOfTheYear"), +[](TRetirePersonBase& o) { return o.RaiseDayOfTheYear(); });
    Get(p, RetireBaseS("RaiseMonth"), +[](TRetirePersonBase& o) { return o.RaiseMonth(); });
    Get(p, RetireBaseS("RaiseDay"), +[](TRetirePersonBase& o) { return o.RaiseDay(); });
    Get(p, RetireBaseS("BirthYear"), +[](TRetirePersonBase& o) { return o.BirthYear(); });
    Get(p, RetireBaseS("BirthMonth"), +[](TRetirePersonBase& o) { return o.BirthMonth(); });
    Get(p, RetireBaseS("RetireRaiseMonth"), +[](TRetirePersonBase& o) { return o.RetireRaiseMonth(); });
    Get(p, RetireBaseS("DOEYear"), +[](TRetirePersonBase& o) { return o.DOEYear(); });
    Get(p, RetireBaseS("RMDYear"), +[](TRetirePersonBase& o) { return o.RMDYear(); });
    Get(p, RetireBaseS("RetireLifeExpectYear"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectYear(); });
    Get(p, RetireBaseS("RetireYear"), +[](TRetirePersonBase& o) { return o.RetireYear(); });
    Get(p, RetireBaseS("RetireMonths"), +[](TRetirePersonBase& o) { return o.RetireMonths(); });
    Get(p, RetireBaseS("UsingSSModel"), +[](TRetirePersonBase& o) { return o.UsingSSModel(); });
    Get(p, RetireBaseS("HadRaiseThisYear"), +[](TRetirePersonBase& o) { return o.HadRaiseThisYear(); });
    Get(p, RetireBaseS("ShowSpouse"), +[](TRetirePersonBase& o) { return o.ShowSpouse(); });
    Get(p, RetireBaseS("SpousesDOBValid"), +[](TRetirePersonBase& o) { return o.SpousesDOBValid(); });
    Get(p, RetireBaseS("AnnualIncome"), +[](TRetirePersonBase& o) { return o.AnnualIncome(); });
    Indexed(p, RetireBaseS("AnnualIncomeForYear"), +[](TRetirePersonBase& o, int y) { return o.AnnualIncomeForYear(y); });
    Get(p, RetireBaseS("RetireYOS"), +[](TRetirePersonBase& o) { return o.RetireYOS(); });
    Get(p, RetireBaseS("RetireEffectiveCOLA"), +[](TRetirePersonBase& o) { return o.RetireEffectiveCOLA(); });
    Get(p, RetireBaseS("PayPerYearInverse"), +[](TRetirePersonBase& o) { return o.PayPerYearInverse(); });
    Get(p, RetireBaseS("YTDIncome"), +[](TRetirePersonBase& o) { return o.YTDIncome().ToDouble(); });
    Get(p, RetireBaseS("RaiseFactor"), +[](TRetirePersonBase& o) { return o.RaiseFactor(); });
    Get(p, RetireBaseS("RaiseFactorInverse"), +[](TRetirePersonBase& o) { return o.RaiseFactorInverse(); });
    Get(p, RetireBaseS("RetireDate"), +[](TRetirePersonBase& o) { return o.RetireDate(); });
    Get(p, RetireBaseS("RetireMonthlyProratedIncome"), +[](TRetirePersonBase& o) { return o.RetireMonthlyProratedIncome().ToDouble(); });
    Get(p, RetireBaseS("RetireAnnualProratedIncome"), +[](TRetirePersonBase& o) { return o.RetireAnnualProratedIncome().ToDouble(); });
    Get(p, RetireBaseS("CurrentAge"), +[](TRetirePersonBase& o) { return o.CurrentAge(); });
    Get(p, RetireBaseS("EOYAgeCurrYear"), +[](TRetirePersonBase& o) { return o.EOYAgeCurrYear(); });
    Get(p, RetireBaseS("CurrentLifeExpect"), +[](TRetirePersonBase& o) { return o.CurrentLifeExpect(); });
    Get(p, RetireBaseS("YearsUntilRetire"), +[](TRetirePersonBase& o) { return o.YearsUntilRetire(); });
    Get(p, RetireBaseS("SSFRA"), +[](TRetirePersonBase& o) { return o.SSFRA(); });
    Get(p, RetireBaseS("SpousesLifeExpect"), +[](TRetirePersonBase& o) { return o.SpousesLifeExpect(); });
    Get(p, RetireBaseS("SpousesAge"), +[](TRetirePersonBase& o) { return o.SpousesAge(); });
    Get(p, RetireBaseS("RetireAnnualIncome"), +[](TRetirePersonBase& o) { return o.RetireAnnualIncome().ToDouble(); });
    Get(p, RetireBaseS("RetireLifeExpectAgeCalc"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectAgeCalc(); });
    Get(p, RetireBaseS("RetireLifeExpectYears"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectYears(); });
    Get(p, RetireBaseS("RetireLifeExpectIRSTableValue"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectIRSTableValue(); });
    Get(p, RetireBaseS("RetireLifeExpectDate"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectDate(); });
    Get(p, RetireBaseS("RetireSpouseAge"), +[](TRetirePersonBase& o) { return o.RetireSpouseAge(); });
    Get(p, RetireBaseS("RetireSpouseLifeExpectAgeCalc"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectAgeCalc(); });
    Get(p, RetireBaseS("RetireSpouseLifeExpectIRSTableValue"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectIRSTableValue(); });
    Get(p, RetireBaseS("RetireSpouseLifeExpectYears"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectYears(); });
    Get(p, RetireBaseS("RetireSpouseLifeExpectDate"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectDate(); });
    Indexed(p, RetireBaseS("EOYAge"), +[](TRetirePersonBase& o, int y) { return o.EOYAge(y); });
    GetSet(p, RetireBaseS("FirstName"), +[](TRetirePersonBase& o) { return o.FirstName(); }, +[](TRetirePersonBase& o, QString v) { o.SetFirstName(v); });
    GetSet(p, RetireBaseS("HasSpouse"), +[](TRetirePersonBase& o) { return o.HasSpouse(); }, +[](TRetirePersonBase& o, bool v) { o.SetHasSpouse(v); });
    GetSet(p, RetireBaseS("CustomizeSpouseLifeExpect"), +[](TRetirePersonBase& o) { return o.CustomizeSpouseLifeExpect(); },
           +[](TRetirePersonBase& o, bool v) { o.SetCustomizeSpouseLifeExpect(v); });
    GetSet(p, RetireBaseS("Spouse"), +[](TRetirePersonBase& o) { return o.Spouse(); },
           +[](TRetirePersonBase& o, TRetirePersonBase* v) { o.SetSpouse(v == &o ? nullptr : v); });
    GetSet(p, RetireBaseS("YOSMethod"), +[](TRetirePersonBase& o) { return static_cast<int>(o.YOSMethod()); },
           +[](TRetirePersonBase& o, int v) {
               CheckIndex(v, 0, TEnumTraits<TRetireYOSMethod>::Count - 1, "YOSMethod");
               o.SetYOSMethod(static_cast<TRetireYOSMethod>(v));
           });
    GetSet(p, RetireBaseS("RaiseMethod"), +[](TRetirePersonBase& o) { return static_cast<int>(o.RaiseMethod()); },
           +[](TRetirePersonBase& o, int v) {
               CheckIndex(v, 0, TEnumTraits<TPreRetireRaiseMethod>::Count - 1, "RaiseMethod");
               o.SetRaiseMethod(static_cast<TPreRetireRaiseMethod>(v));
           });
    GetSet(p, RetireBaseS("RetireLifeExpectMethod"), +[](TRetirePersonBase& o) { return static_cast<int>(o.RetireLifeExpectMethod()); },
           +[](TRetirePersonBase& o, int v) {
               CheckIndex(v, 0, TEnumTraits<TLifeExpectMethod>::Count - 1, "RetireLifeExpectMethod");
               o.SetRetireLifeExpectMethod(static_cast<TLifeExpectMethod>(v));
           });
    GetSet(p, RetireBaseS("RetireSpouseLifeExpectMethod"), +[](TRetirePersonBase& o) { return static_cast<int>(o.RetireSpouseLifeExpectMethod()); },
           +[](TRetirePersonBase& o, int v) {
               CheckIndex(v, 0, TEnumTraits<TLifeExpectMethod>::Count - 1, "RetireSpouseLifeExpectMethod");
               o.SetRetireSpouseLifeExpectMethod(static_cast<TLifeExpectMethod>(v));
           });
    GetSet(p, RetireBaseS("PayPerYear"), +[](TRetirePersonBase& o) { return o.PayPerYear(); }, +[](TRetirePersonBase& o, int v) { o.SetPayPerYear(v); });
    GetSet(p, RetireBaseS("RaiseCheckNo"), +[](TRetirePersonBase& o) { return o.RaiseCheckNo(); }, +[](TRetirePersonBase& o, int v) { o.SetRaiseCheckNo(v); });
    GetSet(p, RetireBaseS("RetireAgeInt"), +[](TRetirePersonBase& o) { return o.RetireAgeInt(); }, +[](TRetirePersonBase& o, int v) { o.SetRetireAgeInt(v); });
    GetSet(p, RetireBaseS("RetireMonth"), +[](TRetirePersonBase& o) { return o.RetireMonth(); }, +[](TRetirePersonBase& o, int v) { o.SetRetireMonth(v); });
    GetSet(p, RetireBaseS("PayrollIncome"), +[](TRetirePersonBase& o) { return o.PayrollIncome(); }, +[](TRetirePersonBase& o, Currency v) { o.SetPayrollIncome(v); });
    GetSet(p, RetireBaseS("YOSDate"), +[](TRetirePersonBase& o) { return o.YOSDate(); }, +[](TRetirePersonBase& o, double v) { o.SetYOSDate(v); });
    GetSet(p, RetireBaseS("YOSThroughDate"), +[](TRetirePersonBase& o) { return o.YOSThroughDate(); }, +[](TRetirePersonBase& o, double v) { o.SetYOSThroughDate(v); });
    GetSet(p, RetireBaseS("PreRetireCOLA"), +[](TRetirePersonBase& o) { return o.PreRetireCOLA(); }, +[](TRetirePersonBase& o, double v) { o.SetPreRetireCOLA(v); });
    GetSet(p, RetireBaseS("RetireCOLA"), +[](TRetirePersonBase& o) { return o.RetireCOLA(); }, +[](TRetirePersonBase& o, double v) { o.SetRetireCOLA(v); });
    GetSet(p, RetireBaseS("Raises"), +[](TRetirePersonBase& o) { return o.Raises(); }, +[](TRetirePersonBase& o, double v) { o.SetRaises(v); });
    GetSet(p, RetireBaseS("RaiseStartDate"), +[](TRetirePersonBase& o) { return o.RaiseStartDate(); }, +[](TRetirePersonBase& o, double v) { o.SetRaiseStartDate(v); });
    GetSet(p, RetireBaseS("DOB"), +[](TRetirePersonBase& o) { return o.DOB(); }, +[](TRetirePersonBase& o, double v) { o.SetDOB(v); });
    GetSet(p, RetireBaseS("DOE"), +[](TRetirePersonBase& o) { return o.DOE(); }, +[](TRetirePersonBase& o, double v) { o.SetDOE(v); });
    GetSet(p, RetireBaseS("SpousesDOB"), +[](TRetirePersonBase& o) { return o.SpousesDOB(); }, +[](TRetirePersonBase& o, double v) { o.SetSpousesDOB(v); });
    GetSet(p, RetireBaseS("RetireLifeExpectOffset"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectOffset(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectOffset(v); });
    GetSet(p, RetireBaseS("RetireLifeExpectAgeData"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectAgeData(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectAgeData(v); });
    GetSet(p, RetireBaseS("RetireLifeExpectAddYears"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectAddYears(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectAddYears(v); });
    GetSet(p, RetireBaseS("RetireLifeExpectProb"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectProb(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectProb(v); });
    GetSet(p, RetireBaseS("RetireAgeDbl"), +[](TRetirePersonBase& o) { return o.RetireAgeDbl(); }, +[](TRetirePersonBase& o, double v) { o.SetRetireAgeDbl(v); });
    GetSet(p, RetireBaseS("RetireSpouseLifeExpectAddYears"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectAddYears(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireSpouseLifeExpectAddYears(v); });
    GetSet(p, RetireBaseS("RetireSpouseLifeExpectAgeData"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectAgeData(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireSpouseLifeExpectAgeData(v); });
    GetSet(p, RetireBaseS("RetireSpouseLifeExpectProb"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectProb(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireSpouseLifeExpectProb(v); });

    TScriptClass& da = ScriptLib::ModelClass<TDatesAndAgesItems>(s, RetireBaseS("TDatesAndAgesItems"));
    Fn(da, RetireBaseS("Assign"), +[](TDatesAndAgesItems& o, TDatesAndAgesItems* a) { if (a && a != &o) o.Assign(*a); }, RetireBaseS("aItem: TDatesAndAgesItems"));
    Fn(da, RetireBaseS("Update"), +[](TDatesAndAgesItems& o) { o.Update(); });
    GetSet(da, RetireBaseS("StartDate"), +[](TDatesAndAgesItems& o) { return o.StartDate(); }, +[](TDatesAndAgesItems& o, double v) { o.SetStartDate(v); }, K::Date);
    GetSet(da, RetireBaseS("StartAge"), +[](TDatesAndAgesItems& o) { return o.StartAge(); }, +[](TDatesAndAgesItems& o, double v) { o.SetStartAge(v); });
    GetSet(da, RetireBaseS("Count"), +[](TDatesAndAgesItems& o) { return o.Count(); }, +[](TDatesAndAgesItems& o, int v) {
        CheckIndex(v, 0, 2000, "Count");
        o.SetCount(v);
    });
}

void RetireBaseDefineSmall(TScripter& s)
{
    TScriptClass& msg = ScriptLib::NameOnlyClass(s, RetireBaseS("TRetireAddSavingsMsg"));
    ClassFn(msg, RetireBaseS("AddSavingsMsg"), +[](bool aHasSpouse, bool aDiff, int aCS, int aPay, int aFreq) {
        CheckIndex(aCS, 0, 1, "Client or spouse");
        CheckIndex(aFreq, 0, TEnumTraits<TAddSavingsFreq>::Count - 1, "Additional savings frequency");
        return TRetireAddSavingsMsg::AddSavingsMsg(aHasSpouse, aDiff, static_cast<TClientSpouse>(aCS), aPay, static_cast<TAddSavingsFreq>(aFreq));
    }, RetireBaseS("aHasSpouse: boolean; aDiffRetireDates: boolean; aCS: TClientSpouse; aPayPerYear: integer; aAddPayConfig: TAddSavingsFreq"));
    ScriptLib::NameOnlyClass(s, RetireBaseS("TIRetireActDistOptionsList"));
    TScriptClass& prompt = ScriptLib::NameOnlyClass(s, RetireBaseS("TDistStartMethodPrompt"));
    ClassFn(prompt, RetireBaseS("Prompt"), +[](int aMethod, bool aDefault) {
        CheckIndex(aMethod, 0, TEnumTraits<TSavingsDistStartMethods>::Count - 1, "Start method");
        QString text;
        TDistStartMethodPrompt::Prompt(static_cast<TSavingsDistStartMethods>(aMethod), aDefault, text);
        return text;
    }, RetireBaseS("aStartMethod: TSavingsDistStartMethods; aAssignDefault: Boolean"));
}

void RetireBaseDefineGlobals(TScriptClass& g)
{
    g.DefineProp(RetireBaseS("RECIPROCAL_365"), K::Double, [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(1.0 / 365.0)); });
    g.DefineProp(RetireBaseS("RECIPROCAL_366"), K::Double, [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(1.0 / 366.0)); });
    const std::pair<const char*, int> enums[] = {
        {"rmtMonthly", 0}, {"rmtAnnualTotal", 1}, {"rmtMonthlyAverage", 2}, {"rmtRetireAverage", 3},
        {"sdsmAtRetirement", 0}, {"sdsmDate", 1}, {"sdsmOwnersAge", 2}, {"sdsmYearsAfterRetirement", 3}, {"sdsm59Half", 4},
        {"sdsvtNone", 0}, {"sdsvtDate", 1}, {"sdsvtAge", 2}, {"sdsvtYears", 3},
        {"rttmDollar", 0}, {"rttmTaxBracketLimit", 1}, {"rttmMinAnnualDist", 2},
        {"yctCurrent", 0}, {"yctRetirement", 1}};
    for (const auto& [name, value] : enums) g.AddConstant(QString::fromLatin1(name), TScriptValue(static_cast<int64_t>(value)));
    g.AddConstant(RetireBaseS("MIN_SHORTFALL"), TScriptValue(Currency(0.1)));
    g.AddConstant(RetireBaseS("MAX_DOLLAR_PAYOUT"), TScriptValue(static_cast<int64_t>(99999)));
    g.AddConstant(RetireBaseS("PAYOUTMETHOD_LO"), TScriptValue(static_cast<int64_t>(0)));
    g.AddConstant(RetireBaseS("PAYOUTMETHOD_HI"), TScriptValue(static_cast<int64_t>(10)));
    g.AddConstant(RetireBaseS("STR_TAX_TRANS_ANNUAL_DOLLAR_TRANSFER"), TScriptValue(RetireBaseS("Annual Transfer Value")));
    g.AddConstant(RetireBaseS("STR_TAX_TRANS_ANNUAL_MIN_DIST"), TScriptValue(RetireBaseS("Annual Minimum Distribution")));
    g.AddConstant(RetireBaseS("STR_TAX_TRANS_TAX_BRACKET_LIMIT"), TScriptValue(RetireBaseS("Maximum Tax Bracket")));
    g.AddConstant(RetireBaseS("MIN_MONTHLY_ROR"), TScriptValue(Currency(0.5)));
    g.AddConstant(RetireBaseS("MAX_MONTHLY_ROR"), TScriptValue(Currency(1.5)));
    const std::pair<const char*, const char*> texts[] = {
        {"STR_MAIN", "Main"}, {"STR_AGE", "Age"}, {"STR_CALENDAR_YEAR", "Year"}, {"STR_DATE", "Date"}, {"STR_YEARS", "Years"},
        {"STR_METHOD", "Method"}, {"STR_CONTRIB_METHOD_INI", "ContribMethod"}, {"STR_PERCENT", "Percent"},
        {"STR_DOLLAR", "Dollar"}, {"STR_ITEM", "Item_"}, {"STR_PRE_TAX_PERCENT_OF_MAX", "PreTaxPercentOfMax"}};
    for (const auto& [name, value] : texts) g.AddConstant(QString::fromLatin1(name), TScriptValue(QString::fromLatin1(value)));
    g.AddConstant(RetireBaseS("ROR_MONTHLY_RECIPOCAL"), TScriptValue(1.0 / 1200.0));
    g.AddConstant(RetireBaseS("MIN_RETIRE_TRANSFER_PERCENT"), TScriptValue(static_cast<int64_t>(0)));
    g.AddConstant(RetireBaseS("MAX_RETIRE_TRANSFER_PERCENT"), TScriptValue(static_cast<int64_t>(100)));
    g.AddConstant(RetireBaseS("MIN_RETIRE_TRANSFER_DOLLAR"), TScriptValue(static_cast<int64_t>(0)));
    g.AddConstant(RetireBaseS("MAX_RETIRE_TRANSFER_DOLLAR"), TScriptValue(static_cast<int64_t>(99999999)));
    g.AddConstant(RetireBaseS("STR_FORMAT_NEW_ACT_NAME"), TScriptValue(RetireBaseS("%s #%d")));
}

} // namespace

void TatRetireBaseClassLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    aScripter.DefineClass(QStringLiteral("TRetireBaseAct"));
    RetireBaseDefineSmall(aScripter);
    RetireBaseDefineContribs(aScripter);
    RetireBaseDefineBalances(aScripter);
    RetireBaseDefineMonths(aScripter);
    RetireBaseDefineNotes(aScripter);
    RetireBaseDefineManager(aScripter);
    ScriptLib::NameOnlyClass(aScripter, QStringLiteral("TRetireTaxCalcClass"));
    RetireBaseDefineAccount(aScripter);
    RetireBaseDefinePerson(aScripter);
    RetireBaseDefineGlobals(aGlobals);
}
