#include "engine/script/libraries/ap_RetireBaseClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/AmortizedPayment.h"
#include "model/accountbase/PreRetireBalances.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/accounts/accumulation/ContribConfig.h"

namespace {

using namespace ScriptLib;

// A header text of the accumulation report, read and written as the model keeps it.
template <QString TPreRetireValues::*F>
void PreRetireText(TScriptClass& c, const char* aName)
{
    GetSet(c, Txt(aName), +[](TPreRetireValues& o) { return o.*F; }, +[](TPreRetireValues& o, QString v) { o.*F = v; });
}

template <bool TPreRetireValues::*F>
void PreRetireSwitch(TScriptClass& c, const char* aName)
{
    GetSet(c, Txt(aName), +[](TPreRetireValues& o) { return o.*F; }, +[](TPreRetireValues& o, bool v) { o.*F = v; });
}

void RetireBaseDefineMonths(TScripter& s)
{
    TScriptClass& rm = ModelClass<TActRetireMonth>(s, Txt("TActRetireMonth"));
    Creator<TActRetireMonth>(rm, 6, [](TScriptMachine& m) {
        auto& sc = m.Scripter();
        auto* owner = ScriptBind::TConv<TActRetireMonths*>::From(sc, m.GetInputArg(0));
        return new TActRetireMonth(owner, m.GetInputArg(1).ToDouble(), m.GetInputArg(2).ToDouble(),
                                   m.GetInputArg(3).ToCurrency(), m.GetInputArg(4).ToCurrency(), m.GetInputArg(5).ToDouble());
    }, Txt("aOwner: TActRetireMonths; aDate: TDate; aAge: double; aBalance: currency; aInterest: currency; aMonthlyRate: double"));
    DefineAssign<TActRetireMonth>(rm, Txt("aItem: TActRetireMonth"));
    Fn(rm, Txt("IncDist2"), +[](TActRetireMonth& o, TRetireAccountRequestType aType, Currency aValue, bool aAdjust, bool aExclude) {
        o.IncDist(aType, aValue, aAdjust, aExclude);
    }, Txt("aRequestType: TRetireAccountRequestType; aValue: currency; aAdjustBalance: boolean; aExcludeRequired: boolean"));
    Fn(rm, Txt("SetDistNoBalanceAdj"), +[](TActRetireMonth& o, TRetireAccountRequestType aType, Currency aValue) {
        o.SetDistNoBalanceAdj(aType, aValue);
    }, Txt("aRequestType: TRetireAccountRequestType; aValue: currency"));
    Fn(rm, Txt("SetBalance"), +[](TActRetireMonth& o, Currency a) { o.SetBalance(a); }, Txt("aValue: currency"));
    Fn(rm, Txt("DepositFunds"), +[](TActRetireMonth& o, TRetireActDepositType aType, Currency aValue) { o.DepositFunds(aType, aValue); },
       Txt("aDepositType: TReitreActDepositType; aValue: currency"));
    Fn(rm, Txt("ChangeBalance"), +[](TActRetireMonth& o, Currency a) { o.ChangeBalance(a); }, Txt("aChange: currency"));
    Fn(rm, Txt("AssessFee"), +[](TActRetireMonth& o, double a) { o.AssessFee(a); }, Txt("aPercent: double"));
    Get(rm, Txt("Date"), +[](TActRetireMonth& o) { return o.Date(); });
    Get(rm, Txt("Age"), +[](TActRetireMonth& o) { return o.Age(); });
    Get(rm, Txt("MonthlyRate"), +[](TActRetireMonth& o) { return o.MonthlyRate(); });
    Get(rm, Txt("MonthlyRateInverse"), +[](TActRetireMonth& o) { return o.MonthlyRateInverse(); });
    Get(rm, Txt("DateInt"), +[](TActRetireMonth& o) { return o.DateInt(); });
    Get(rm, Txt("Year"), +[](TActRetireMonth& o) { return o.Year(); });
    Get(rm, Txt("Month"), +[](TActRetireMonth& o) { return o.Month(); });
    Get(rm, Txt("Days"), +[](TActRetireMonth& o) { return o.Days(); });
    Get(rm, Txt("LeapYear"), +[](TActRetireMonth& o) { return o.LeapYear(); });
    Get(rm, Txt("HasMonthlyRate"), +[](TActRetireMonth& o) { return o.HasMonthlyRate(); });
    Get(rm, Txt("Balance"), +[](TActRetireMonth& o) { return o.Balance(); });
    Get(rm, Txt("TotalDist"), +[](TActRetireMonth& o) { return o.TotalDist(); });
    Get(rm, Txt("Interest"), +[](TActRetireMonth& o) { return o.Interest(); });
    Get(rm, Txt("Fee"), +[](TActRetireMonth& o) { return o.Fee(); });
    Get(rm, Txt("TotalDeposits"), +[](TActRetireMonth& o) { return o.TotalDeposits(); });
    Indexed(rm, Txt("Dist"), +[](TActRetireMonth& o, TRetireAccountRequestType t) { return o.Dist(t); });
    // A one-byte set: bits above 7 are dropped, as when a set is stored.
    Indexed(rm, Txt("DistsExcept"), +[](TActRetireMonth& o, long long aMask) {
        return o.DistsExcept(TRetireRequestTypes::FromBits(static_cast<std::uint64_t>(aMask) & 0xFFu));
    });
    Indexed(rm, Txt("Deposit"), +[](TActRetireMonth& o, TRetireActDepositType t) { return o.Deposit(t); });
    GetSet(rm, Txt("PercentTaxable"), +[](TActRetireMonth& o) { return o.PercentTaxable(); },
           +[](TActRetireMonth& o, double a) { o.SetPercentTaxable(a); });

    TScriptClass& ms = ModelClass<TActRetireMonths>(s, Txt("TActRetireMonths"));
    FnS(ms, Txt("Clear"), +[](TScripter& sc, TActRetireMonths& o) { ForgetItems(sc, o); o.Clear(); });
    Fn(ms, Txt("IndexOfDate"), +[](TActRetireMonths& o, double d) { return o.IndexOfDate(d); }, Txt("aDate: TDate"));
    // The list takes over the month: the script may no longer free it.
    ms.DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [](TScriptMachine& m) {
        auto& o = SelfOf<TActRetireMonths>(m);
        auto* item = ScriptBind::TConv<TActRetireMonth*>::From(m.Scripter(), m.GetInputArg(0));
        if (!item) throw EScriptError(Txt("Add needs a month"), 0, 0, false);
        // Only a month the script made can change hands; another ledger's month stays where it is.
        if (!m.Scripter().OwnsObject(item))
            throw EScriptError(Txt("The month belongs to another list"), 0, 0, false);
        m.Scripter().DisownObject(item);
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(o.Add(std::unique_ptr<TActRetireMonth>(item)))));
    }, false, 0, Txt("AItem: TActRetireMonth"));
    Fn(ms, Txt("ItemByDate"), +[](TActRetireMonths& o, double d) { return o.ItemByDate(d); }, Txt("aDate: TDate"));
    Fn(ms, Txt("TotalDistsForYear"), +[](TActRetireMonths& o, quint16 y) { return o.TotalDistsForYear(y); }, Txt("aYear: word"));
    Fn(ms, Txt("TotalDepForYear"), +[](TActRetireMonths& o, quint16 y) { return o.TotalDepForYear(y); }, Txt("aYear: word"));
    Fn(ms, Txt("AvgDepForYear"), +[](TActRetireMonths& o, quint16 y) { return o.AvgDepForYear(y); }, Txt("aYear: word"));
    Fn(ms, Txt("YTDWithdrawls"), +[](TActRetireMonths& o, quint16 y) { return o.YTDWithdrawls(y); }, Txt("aYear: word"));
    Fn(ms, Txt("EOYBalance"), +[](TActRetireMonths& o, quint16 y) { return o.EOYBalance(y); }, Txt("aYear: word"));
    Fn(ms, Txt("GetMaximumWithdrawal"), +[](TActRetireMonths& o, int i) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        return o.GetMaximumWithdrawal(i);
    }, Txt("aIndex: integer"));
    Fn(ms, Txt("ChangeBalance"), +[](TActRetireMonths& o, double d, bool x, Currency v) { o.ChangeBalance(d, x, v); },
       Txt("aDate: TDate; aExcludeRequired: boolean; aValue: currency"));
    Fn(ms, Txt("ChangeBalanceByIdx1"), +[](TActRetireMonths& o, int i, bool x, Currency v) {
        ItemAt(o, i, "Month")->ChangeBalance(v);
        o.ChangeBalanceByIdx(i + 1, x);
    }, Txt("aStartIdx: integer; aExcludeRequired: boolean; aValue: currency"));
    Fn(ms, Txt("DepositFundsByDate"), +[](TActRetireMonths& o, double d, bool x, TRetireActDepositType t, Currency v) {
        o.DepositFundsByDate(d, x, t, v);
    }, Txt("aDate: TDate; aExcludeRequired: boolean; aDepositType: TReitreActDepositType; aDeposit: currency"));
    Fn(ms, Txt("DepositFundsByIdx1"), +[](TActRetireMonths& o, int i, bool x, TRetireActDepositType t, Currency v) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        o.DepositFundsByIdx(i, x, t, v);
    }, Txt("aStartIdx: integer; aExcludeRequired: boolean; aDepositType: TReitreActDepositType; aDeposit: currency"));
    Fn(ms, Txt("ClearBalances"), +[](TActRetireMonths& o, double d) { o.ClearBalances(d); }, Txt("aDate: TDate"));
    Fn(ms, Txt("DateInRange"), +[](TActRetireMonths& o, double d) { return o.DateInRange(d); }, Txt("aDate: TDate"));
    DefineAssign<TActRetireMonths>(ms, Txt("aValues: TActRetireMonths"), ForgetItems<TActRetireMonths>);
    Fn(ms, Txt("UpdateTotals"), +[](TActRetireMonths& o) { o.UpdateTotals(); });
    Fn(ms, Txt("AnnualizeValues"), +[](TActRetireMonths& o, TActRetireMonths* a) { if (a && a != &o) o.AnnualizeValues(*a); },
       Txt("aAnnualValues: TActRetireMonths"));
    Fn(ms, Txt("DepositedToAct"), +[](TActRetireMonths& o, TRetireMoneyType t, double d) { return o.DepositedToAct(t, d); },
       Txt("aTimePeriodType: TRetireMoneyType; aDate: TDate"));
    Get(ms, Txt("TotalsUpdated"), +[](TActRetireMonths& o) { return o.TotalsUpdated(); });
    Get(ms, Txt("HasBalance"), +[](TActRetireMonths& o) { return o.HasBalance(); });
    Indexed3(ms, Txt("EstMaxDist"), +[](TActRetireMonths& o, double, int i, long long aMask) {
        CheckIndex(i, 0, o.Count() - 1, "Month");
        return o.EstMaxDist(i, TRetireRequestTypes::FromBits(static_cast<std::uint64_t>(aMask) & 0xFFu));
    });
    Indexed(ms, Txt("BalanceForDate"), +[](TActRetireMonths& o, double d) { return o.BalanceForDate(d); });
    Get(ms, Txt("FirstDistDate"), +[](TActRetireMonths& o) { return o.FirstDistDate(); });
    Get(ms, Txt("DistEndDate"), +[](TActRetireMonths& o) { return o.DistEndDate(); });
    Get(ms, Txt("BalanceStartDate"), +[](TActRetireMonths& o) { return o.BalanceStartDate(); });
    Get(ms, Txt("BalanceEndDate"), +[](TActRetireMonths& o) { return o.BalanceEndDate(); });
    Get(ms, Txt("TotalDist"), +[](TActRetireMonths& o) { return o.TotalDist(); });
    Get(ms, Txt("InitialBalance"), +[](TActRetireMonths& o) { return o.InitialBalance(); });
    GetSet(ms, Txt("UsesFixedDistROR"), +[](TActRetireMonths& o) { return o.UsesFixedDistROR(); },
           +[](TActRetireMonths& o, bool a) { o.SetUsesFixedDistROR(a); });
    // Scripts walk the months by index; the range is checked.
    ListItems<TActRetireMonths>(ms, "Month");
}

void RetireBaseDefineBalances(TScripter& s)
{
    TScriptClass& ub = ModelClass<TRetireUpdatedBalance>(s, Txt("TRetireUpdatedBalance"));
    Creator<TRetireUpdatedBalance>(ub, 2, [](TScriptMachine& m) {
        return new TRetireUpdatedBalance{m.GetInputArg(0).ToDouble(), m.GetInputArg(1).ToCurrency()};
    }, Txt("aDate: TDate; aBalance: currency"));
    Get(ub, Txt("Date"), +[](TRetireUpdatedBalance& o) { return o.Date; });
    Get(ub, Txt("Balance"), +[](TRetireUpdatedBalance& o) { return o.Balance; });

    TScriptBinder<TRetireUpdatedBalances>(s, Txt("TRetireUpdatedBalances")).Constructor<>();
    TScriptClass& ubs = *s.FindClass(Txt("TRetireUpdatedBalances"));
    Fn(ubs, Txt("Add"), +[](TRetireUpdatedBalances& o, double d, Currency b) { return &o.Add(d, b); },
       Txt("aDate: TDate; aBalance: currency"));
    ListItems<TRetireUpdatedBalances>(ubs, "Balance");

    TScriptClass& pb = ModelClass<TPreRetireBalance>(s, Txt("TPreRetireBalance"));
    Creator<TPreRetireBalance>(pb, 13, [](TScriptMachine& m) {
        auto c = [&](int i) { return m.GetInputArg(i).ToCurrency(); };
        return new TPreRetireBalance(m.GetInputArg(0).ToDouble(), m.GetInputArg(1).ToDouble(), c(2), c(3), c(4), c(5), c(6), c(7),
                                     c(8), c(9), c(10), c(11), c(12));
    }, Txt("aDate: TDate; aROR: double; aEEContrib: currency; aEEInterest: currency; aEEBalance: currency; aERContrib: currency; aERInterest: currency; aERBalance: currency; aLoanPayment: currency; aInterest: currency; aBalance: currency; aFee: currency; aRMD: currency"));
    Fn(pb, Txt("AddValues"), +[](TPreRetireBalance& o, TPreRetireBalance* a, bool b) { if (a) o.AddValues(*a, b); },
       Txt("aItem: TPreRetireBalance; aAddBalances: boolean"));
    Fn(pb, Txt("AssignDateValues"), +[](TPreRetireBalance& o, TPreRetireBalance* a) { if (a) o.AssignDateValues(*a); },
       Txt("aItem: TPreRetireBalance"));
    Get(pb, Txt("EEContrib"), +[](TPreRetireBalance& o) { return o.EEContrib; });
    Get(pb, Txt("EEInterest"), +[](TPreRetireBalance& o) { return o.EEInterest; });
    Get(pb, Txt("EEBalance"), +[](TPreRetireBalance& o) { return o.EEBalance; });
    Get(pb, Txt("ERContrib"), +[](TPreRetireBalance& o) { return o.ERContrib; });
    Get(pb, Txt("ERInterest"), +[](TPreRetireBalance& o) { return o.ERInterest; });
    Get(pb, Txt("ERBalance"), +[](TPreRetireBalance& o) { return o.ERBalance; });
    Get(pb, Txt("LoanPayment"), +[](TPreRetireBalance& o) { return o.LoanPayment; });
    Get(pb, Txt("Interest"), +[](TPreRetireBalance& o) { return o.Interest; });
    Get(pb, Txt("Balance"), +[](TPreRetireBalance& o) { return o.Balance; });
    Get(pb, Txt("TotalBalance"), +[](TPreRetireBalance& o) { return o.TotalBalance(); });
    Get(pb, Txt("TotalContrib"), +[](TPreRetireBalance& o) { return o.EEContrib + o.ERContrib; });
    Get(pb, Txt("Fee"), +[](TPreRetireBalance& o) { return o.Fee; });
    Get(pb, Txt("RMD"), +[](TPreRetireBalance& o) { return o.RMD; });
    Get(pb, Txt("Month"), +[](TPreRetireBalance& o) { return o.Month(); });
    Get(pb, Txt("Year"), +[](TPreRetireBalance& o) { return o.Year(); });
    GetSet(pb, Txt("Date"), +[](TPreRetireBalance& o) { return o.Date(); }, +[](TPreRetireBalance& o, double a) { o.SetDate(a); });
    GetSet(pb, Txt("ROR"), +[](TPreRetireBalance& o) { return o.ROR; }, +[](TPreRetireBalance& o, double a) { o.ROR = a; });

    TScriptClass& pbs = ModelClass<TPreRetireBalances>(s, Txt("TPreRetireBalances"));
    Fn(pbs, Txt("Add"), +[](TPreRetireBalances& o, double d, Currency b) { return &o.Add(d, b); },
       Txt("aDate: TDate; aBalance: currency"));
    Fn(pbs, Txt("ContribsForYear"), +[](TPreRetireBalances& o, quint16 y) { return o.ContribsForYear(y); }, Txt("aYear: word"));
    Fn(pbs, Txt("IndexOfDate"), +[](TPreRetireBalances& o, double d) { return o.IndexOfDate(d); }, Txt("aDate: TDate"));
    Fn(pbs, Txt("AddAllValues"), +[](TPreRetireBalances& o, TPreRetireBalances* a) { if (a && a != &o) o.AddAllValues(*a); },
       Txt("aPreRetireValues: TPreRetireBalances"));
    Fn(pbs, Txt("EEContribForYear"), +[](TPreRetireBalances& o, quint16 y) { return o.EEContribForYear(y); }, Txt("aYear: word"));
    Fn(pbs, Txt("Last"), +[](TPreRetireBalances& o) { return ItemAt(o, o.Count() - 1, "Balance"); });
    Fn(pbs, Txt("Count"), +[](TPreRetireBalances& o) { return o.Count(); });
    pbs.DefineProp(Txt("BalanceForDate"), K::Currency, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(SelfOf<TPreRetireBalances>(m).BalanceForDate(m.GetArrayIndex(0).ToDouble())));
    }, {}, nullptr, false, 1);
    Indexed(pbs, Txt("EOYBalance"), +[](TPreRetireBalances& o, int y) { return o.EOYBalance(y); });

    TScriptClass& pv = ModelClass<TPreRetireValues>(s, Txt("TPreRetireValues"));
    Creator<TPreRetireValues>(pv, 1, [](TScriptMachine& m) {
        return new TPreRetireValues(ScriptBind::TConv<TRetireActMgr*>::From(m.Scripter(), m.GetInputArg(0)));
    }, Txt("aActMgr: TRetireActMgr"));
    FnS(pv, Txt("Clear"), +[](TScripter& sc, TPreRetireValues& o) {
        ForgetItems(sc, o.ItemizedValues());
        ForgetItems(sc, o.AnnualValues());
        o.Clear();
    });
    Fn(pv, Txt("UpdateAnnualizedList"), +[](TPreRetireValues& o, int n) { o.UpdateAnnualizedList(n); }, Txt("aPayPerYear: integer"));
    Get(pv, Txt("ItemizedValues"), +[](TPreRetireValues& o) { return &o.ItemizedValues(); });
    Get(pv, Txt("AnnualValues"), +[](TPreRetireValues& o) { return &o.AnnualValues(); });
    Get(pv, Txt("HasLoanPayment"), +[](TPreRetireValues& o) { return o.HasLoanPayment(); });
    Get(pv, Txt("HasTotalContrib"), +[](TPreRetireValues& o) { return o.HasTotalContrib(); });
    Get(pv, Txt("HasRMD"), +[](TPreRetireValues& o) { return o.HasRMD(); });
    Get(pv, Txt("RetireBalance"), +[](TPreRetireValues& o) { return o.RetireBalance(); });
    GetSet(pv, Txt("HasContrib"), +[](TPreRetireValues& o) { return o.HasContrib(); }, +[](TPreRetireValues& o, bool a) { o.SetHasContrib(a); });
    GetSet(pv, Txt("HasEEContrib"), +[](TPreRetireValues& o) { return o.HasEEContrib(); }, +[](TPreRetireValues& o, bool a) { o.SetHasEEContrib(a); });
    GetSet(pv, Txt("HasERContrib"), +[](TPreRetireValues& o) { return o.HasERContrib(); }, +[](TPreRetireValues& o, bool a) { o.SetHasERContrib(a); });
    // The balance switches follow the contribution switches; the model has no write of their own.
    Get(pv, Txt("HasEEBalance"), +[](TPreRetireValues& o) { return o.HasEEBalance(); });
    Get(pv, Txt("HasERBalance"), +[](TPreRetireValues& o) { return o.HasERBalance(); });
    PreRetireSwitch<&TPreRetireValues::ShowBalanceAccum>(pv, "ShowBalanceAccum");
    PreRetireSwitch<&TPreRetireValues::ShowContribBalance>(pv, "ShowContribBalance");
    PreRetireText<&TPreRetireValues::ContribHeader>(pv, "ContribHeader");
    PreRetireText<&TPreRetireValues::ContribGroupItemizedHeader>(pv, "ContribGroupItemizedHeader");
    PreRetireText<&TPreRetireValues::ContribGroupAnnualHeader>(pv, "ContribGroupAnnualHeader");
    PreRetireText<&TPreRetireValues::ERContribHeader>(pv, "ERContribHeader");
    PreRetireText<&TPreRetireValues::ERBalanceHeader>(pv, "ERBalanceHeader");
    PreRetireText<&TPreRetireValues::BalanceGroupHeader>(pv, "BalanceGroupHeader");
    PreRetireText<&TPreRetireValues::BalanceHeader>(pv, "BalanceHeader");
    // The model keeps the tag as text; scripts see the integer it holds.
    GetSet(pv, Txt("Tag"), +[](TPreRetireValues& o) { return o.Tag.toInt(); },
           +[](TPreRetireValues& o, int v) { o.Tag = QString::number(v); });

    TScriptClass& cl = ModelClass<TICashAccountList>(s, Txt("TICashAccountList"));
    Fn(cl, Txt("GetTotalPercent"), +[](TICashAccountList& o, Currency aIncome) { return o.GetTotalPercent(aIncome); },
       Txt("aIncome: currency"));
    Get(cl, Txt("RetireBalance"), +[](TICashAccountList& o) { return o.RetireBalance(); });
}

void RetireBaseDefineContribs(TScripter& s)
{
    TScriptClass& inc = ModelClass<TCashContribDepositInc>(s, Txt("TCashContribDepositInc"));
    DefineAssign<TCashContribDepositInc>(inc, Txt("aItem: TCashContribDepositInc"));
    Fn(inc, Txt("Clear"), +[](TCashContribDepositInc& o) { o.Clear(); });
    Fn(inc, Txt("HasDepositIncrease"), +[](TCashContribDepositInc& o, double aRaises, TRetireActDepMethod aMethod, double aValue,
                                           TContribChangeEvents* aEvents) { return o.HasDepositIncrease(aRaises, aMethod, aValue, aEvents); },
       Txt("aRaises: double; aContribMethod: TRetireActDepMethod; aContribValue: double; aEvents: TContribChangeEvents"));
    Indexed(inc, Txt("IncValue"), +[](TCashContribDepositInc& o, int i) {
        return i == 0 ? o.IncPercent() : i == 1 ? o.IncDollar().ToDouble() : 0.0;
    });
    Get(inc, Txt("EndDate"), +[](TCashContribDepositInc& o) { return o.EndDate(); });
    Get(inc, Txt("IncMonth"), +[](TCashContribDepositInc& o) { return o.IncMonth(); });
    Get(inc, Txt("IncDay"), +[](TCashContribDepositInc& o) { return o.IncDay(); });
    GetSet(inc, Txt("Method"), +[](TCashContribDepositInc& o) { return o.Method(); },
           +[](TCashContribDepositInc& o, TSavingsActDepIncMethod a) { o.SetMethod(a); });
    GetSet(inc, Txt("IncDollar"), +[](TCashContribDepositInc& o) { return o.IncDollar(); }, +[](TCashContribDepositInc& o, Currency a) { o.SetIncDollar(a); });
    GetSet(inc, Txt("IncPercent"), +[](TCashContribDepositInc& o) { return o.IncPercent(); }, +[](TCashContribDepositInc& o, double a) { o.SetIncPercent(a); });
    GetSet(inc, Txt("IncPercentage"), +[](TCashContribDepositInc& o) { return o.IncPercentage(); }, +[](TCashContribDepositInc& o, double a) { o.SetIncPercentage(a); });
    GetSet(inc, Txt("MaxIncValue"), +[](TCashContribDepositInc& o) { return o.MaxIncValue(); }, +[](TCashContribDepositInc& o, double a) { o.SetMaxIncValue(a); });
    GetSet(inc, Txt("MaxContrib"), +[](TCashContribDepositInc& o) { return o.MaxContrib(); }, +[](TCashContribDepositInc& o, double a) { o.SetMaxContrib(a); });
    GetSet(inc, Txt("IncDate"), +[](TCashContribDepositInc& o) { return o.IncDate(); }, +[](TCashContribDepositInc& o, double a) { o.SetIncDate(a); });
    GetSet(inc, Txt("IncLimitMethod"), +[](TCashContribDepositInc& o) { return o.IncLimitMethod(); },
           +[](TCashContribDepositInc& o, TSavingsActIncLimiitMethod a) { o.SetIncLimitMethod(a); });
    GetSet(inc, Txt("IncYears"), +[](TCashContribDepositInc& o) { return o.IncYears(); }, +[](TCashContribDepositInc& o, int a) { o.SetIncYears(a); });
    GetSet(inc, Txt("HasMaxContrib"), +[](TCashContribDepositInc& o) { return o.HasMaxContrib(); }, +[](TCashContribDepositInc& o, bool a) { o.SetHasMaxContrib(a); });

    TScriptClass& base = ModelClass<TBaseContribConfig>(s, Txt("TBaseContribConfig"));
    GetSet(base, Txt("ChangeEventType"), +[](TBaseContribConfig& o) { return o.ChangeEventType(); },
           +[](TBaseContribConfig& o, TContribChangesEventTypes a) { o.SetChangeEventType(a); });

    TScriptClass& ev = ModelClass<TContribChangeEvent>(s, Txt("TContribChangeEvent"));
    TScriptClass& evs = ModelClass<TContribChangeEvents>(s, Txt("TContribChangeEvents"));
    DefineAssign<TContribChangeEvents>(evs, Txt("aList: TContribChangeEvents"), ForgetItems<TContribChangeEvents>);
    Fn(evs, Txt("Add"), +[](TContribChangeEvents& o) { return &o.Add(); });
    Fn(evs, Txt("Sort"), +[](TContribChangeEvents& o) { o.Sort(); });
    Fn(evs, Txt("ListsDiffer"), +[](TContribChangeEvents& o, TContribChangeEvents* a) { return !a || o.ListsDiffer(*a); },
       Txt("aItems: TContribChangeEvents"));
    Fn(evs, Txt("DoChangeItemsMatch"), +[](TContribChangeEvents& o, TContribChangeEvent* a) { return a && o.DoChangeItemsMatch(*a); },
       Txt("aItem: TContribChangeEvent"));
    Fn(evs, Txt("GetEventForDate"), +[](TContribChangeEvents& o, double d) { return o.GetEventForDate(d); }, Txt("aDate: TDate"));
    Fn(evs, Txt("Sorted"), +[](TContribChangeEvents& o) { return o.Sorted(); });
    Fn(evs, Txt("LoadFromString"), +[](TContribChangeEvents& o, TRetireActDepMethod aMethod, TContribChangesEventTypes aChange, QString aValues) {
        o.LoadFromString(aMethod, aChange, aValues);
    }, Txt("aContribMethod: TRetireActDepMethod; aChangeMethod: TContribChangesEventTypes; aValues: String"));
    // The second argument is an out parameter: what the variable held is discarded.
    Fn(evs, Txt("SaveToString"), +[](TContribChangeEvents& o, TContribChangesEventTypes aChange, QString& aValues) {
        aValues.clear();
        o.SaveToString(aChange, aValues);
    }, Txt("aChangeMethod: TContribChangesEventTypes; aValues: string"));
    Fn(evs, Txt("UsesContribMethod"), +[](TContribChangeEvents& o, TRetireActDepMethod aMethod) { return o.UsesContribMethod(aMethod); },
       Txt("aMethod: TRetireActDepMethod"));
    ListItems<TContribChangeEvents>(evs, "Event");
    Set(evs, Txt("IncDate"), +[](TContribChangeEvents& o, double a) { o.SetIncDate(a); }, K::Double);
    TScriptClass& baseCfg = s.DefineClass(Txt("TBaseContribConfig"), Txt("TObject"));
    s.MapType(typeid(TBaseContribConfig), baseCfg);
    // The list keeps a tracked link: it works on without the configuration once that is gone.
    Creator<TContribChangeEvents>(evs, 1, [&baseCfg](TScriptMachine& m) {
        return new TContribChangeEvents(static_cast<TBaseContribConfig*>(m.GetInputObject(0, &baseCfg)));
    }, Txt("aCustomContribConfig: TBaseContribConfig"));
    Get(evs, Txt("CustomContribConfig"), +[](TContribChangeEvents& o) { return o.CustomContribConfig(); });
    GetSet(evs, Txt("Loading"), +[](TContribChangeEvents& o) { return o.Loading(); },
           +[](TContribChangeEvents& o, bool v) { o.SetLoading(v); });

    TScriptClass& cfg = ModelClass<TCustomContribConfig>(s, Txt("TCustomContribConfig"), Txt("TBaseContribConfig"));
    FnS(cfg, Txt("Clear"), +[](TScripter& sc, TCustomContribConfig& o) { ForgetItems(sc, o.Events()); o.Clear(); });
    DefineAssign<TCustomContribConfig>(cfg, Txt("aEventDetails: TCustomContribConfig"),
                                       [](TScripter& sc, TCustomContribConfig& o) { ForgetItems(sc, o.Events()); });
    Fn(cfg, Txt("UpdateValues"), +[](TCustomContribConfig& o) { o.UpdateValues(); });
    Get(cfg, Txt("Events"), +[](TCustomContribConfig& o) { return &o.Events(); });
    GetSet(cfg, Txt("ChangeMethodID"), +[](TCustomContribConfig& o) { return o.ChangeEventType(); },
           +[](TCustomContribConfig& o, TContribChangesEventTypes a) { o.SetChangeMethodID(a); });
    GetSet(cfg, Txt("Person"), +[](TCustomContribConfig& o) { return o.Person(); },
           +[](TCustomContribConfig& o, TRetirePersonBase* a) { o.SetPerson(a); });

    TScriptBinder<TMaxContribMgr>(s, Txt("TMaxContribMgr")).Constructor<>();
    TScriptClass& mcm = *s.FindClass(Txt("TMaxContribMgr"));
    Fn(mcm, Txt("GetContrib"), +[](TMaxContribMgr& o, Currency aLimit, double aPct) { return o.GetContrib(aLimit, aPct); },
       Txt("aAnnualLimit: currency; aPercentOfMax: double"));
    DefineAssign<TMaxContribMgr>(mcm, Txt("aMCM: TMaxContribMgr"));
    Get(mcm, Txt("ContribPerYearInverse"), +[](TMaxContribMgr& o) { return o.ContribPerYearInverse(); });
    GetSet(mcm, Txt("ContribPerYear"), +[](TMaxContribMgr& o) { return o.ContribPerYear(); }, +[](TMaxContribMgr& o, int a) { o.SetContribPerYear(a); });

    TScriptClass& ccv = NameOnlyClass(s, Txt("TCalcContributionValue"));
    ClassFn(ccv, Txt("CalcElectiveContribValue4"),
            +[](double aDate, double aBaseIncDate, Currency aLimit, Currency aSalary, Currency aOther, TRetireActDepMethod aMethod,
                double aPercent, Currency aDollar, TCashContribDepositInc* aIncInfo, double aPercentOfMax, TMaxContribMgr* aMgr) {
                if (!aMgr) throw EScriptError(Txt("CalcElectiveContribValue4 needs a contribution manager"), 0, 0, false);
                return TCalcContributionValue::CalcElectiveContribValue4(aDate, aBaseIncDate, aLimit, aSalary, aOther,
                    aMethod, aPercent, aDollar, aIncInfo, aPercentOfMax, *aMgr);
            },
            Txt("aDate: TDate; aBaseIncDate: TDate; aAnnualLimit: currency; aSalary: currency; aOtherDeposits: currency; aContribMethod: TRetireActDepMethod; aElectivePercent: double; aElectiveDollar: currency; aIncInfo: TCashContribDepositInc; aPercentOfMax: double; aMaxContribMgr: TMaxContribMgr"));

    // The event of a change list.
    DefineAssign<TContribChangeEvent>(ev, Txt("aItem: TContribChangeEvent"));
    Fn(ev, Txt("UpdateValues"), +[](TContribChangeEvent& o, TContribChangesEventTypes aChange, TRetirePersonBase* aPerson) {
        o.UpdateValues(aChange, aPerson);
    }, Txt("aChangeMethod: TContribChangesEventTypes; aPerson: TRetirePersonBase"));
    Fn(ev, Txt("ChangeItemsMatch"), +[](TContribChangeEvent& o, TContribChangeEvent* a) { return a && o.ChangeItemsMatch(*a); },
       Txt("aItem: TContribChangeEvent"));
    Get(ev, Txt("IncInfo"), +[](TContribChangeEvent& o) { return &o.IncInfo(); });
    GetSet(ev, Txt("Age"), +[](TContribChangeEvent& o) { return o.Age(); }, +[](TContribChangeEvent& o, double a) { o.SetAge(a); });
    GetSet(ev, Txt("Date"), +[](TContribChangeEvent& o) { return o.Date(); }, +[](TContribChangeEvent& o, double a) { o.SetDate(a); });
    GetSet(ev, Txt("Years"), +[](TContribChangeEvent& o) { return o.Years(); }, +[](TContribChangeEvent& o, double a) { o.SetYears(a); });
    GetSet(ev, Txt("PercentContrib"), +[](TContribChangeEvent& o) { return o.PercentContrib(); }, +[](TContribChangeEvent& o, double a) { o.SetPercentContrib(a); });
    GetSet(ev, Txt("ContribValue"), +[](TContribChangeEvent& o) { return o.ContribValue(); }, +[](TContribChangeEvent& o, double a) { o.SetContribValue(a); });
    GetSet(ev, Txt("CalendarYear"), +[](TContribChangeEvent& o) { return static_cast<int>(o.CalendarYear()); },
           +[](TContribChangeEvent& o, int a) { o.SetCalendarYear(static_cast<quint16>(a)); });
    GetSet(ev, Txt("ContribMethod"), +[](TContribChangeEvent& o) { return o.ContribMethod(); },
           +[](TContribChangeEvent& o, TRetireActDepMethod a) { o.SetContribMethod(a); });
    GetSet(ev, Txt("AlwaysFirst"), +[](TContribChangeEvent& o) { return o.AlwaysFirst(); }, +[](TContribChangeEvent& o, bool a) { o.SetAlwaysFirst(a); });
    GetSet(ev, Txt("Tag"), +[](TContribChangeEvent& o) { return o.Tag; }, +[](TContribChangeEvent& o, double a) { o.Tag = a; });
    // Dollar contributions are kept to four decimals.
    GetSet(ev, Txt("DollarContrib"), +[](TContribChangeEvent& o) { return o.DollarContrib(); }, +[](TContribChangeEvent& o, Currency a) { o.SetDollarContrib(a); });
}

void RetireBaseDefineManager(TScripter& s)
{
    // The settings' members belong to another library; the name is enough here.
    if (!s.ClassOfType(typeid(TRetireCalcSettings)))
        ModelClass<TRetireCalcSettings>(s, Txt("TRetireCalcSettings"));
    TScriptClass& mgr = ModelClass<TRetireActMgr>(s, Txt("TRetireActMgr"));
    Fn(mgr, Txt("DataChanged"), +[](TRetireActMgr& o) { o.DataChanged(); });
    Fn(mgr, Txt("RegisterAct"), +[](TRetireActMgr& o, TRetireAccount* a) { if (a) o.RegisterAct(a); }, Txt("aAct: TRetireAccount"));
    Fn(mgr, Txt("UnregisterAct"), +[](TRetireActMgr& o, TRetireAccount* a) { if (a) o.UnregisterAct(a); }, Txt("aAct: TRetireAccount"));
    Fn(mgr, Txt("IsValidAct"), +[](TRetireActMgr& o, TRetireAccount* a) { return a && o.IsValidAct(a); }, Txt("aAct: TRetireAccount"));
    DefineAssign<TRetireActMgr>(mgr, Txt("aActMgr: TRetireActMgr"));
    Fn(mgr, Txt("ActChanged"), +[](TRetireActMgr& o) { o.ActChanged(); });
    Fn(mgr, Txt("InvalidateCalcs"), +[](TRetireActMgr& o) { o.InvalidateCalcs(); });
    Fn(mgr, Txt("EnterCalcs"), +[](TRetireActMgr& o) { o.EnterCalcs(); });
    // The manager keeps the counter at zero or above.
    Fn(mgr, Txt("ExitCalcs"), +[](TRetireActMgr& o) { o.ExitCalcs(); });
    Get(mgr, Txt("Settings"), +[](TRetireActMgr& o) { return &o.Settings(); });
    Get(mgr, Txt("SpouseHasSameRetireDate"), +[](TRetireActMgr& o) { return o.SpouseHasSameRetireDate(); });
    Get(mgr, Txt("HasSpouse"), +[](TRetireActMgr& o) { return o.HasSpouse(); });
    Get(mgr, Txt("SameRetireDate"), +[](TRetireActMgr& o) { return o.SameRetireDate(); });
    Get(mgr, Txt("Calculating"), +[](TRetireActMgr& o) { return o.Calculating(); });
    Get(mgr, Txt("IsPensionPortal"), +[](TRetireActMgr& o) { return o.IsPensionPortal(); });
    Get(mgr, Txt("RetireEndDate"), +[](TRetireActMgr& o) { return o.RetireEndDate(); });
    GetSet(mgr, Txt("AccumTrackingMethod"), +[](TRetireActMgr& o) { return static_cast<int>(o.AccumTrackingMethod()); },
           +[](TRetireActMgr& o, int a) { o.SetAccumTrackingMethod(static_cast<quint8>(a)); });

    // The account list a person or a tax calculation holds, as the same object on every read.
    TScriptClass& acts = ModelClass<TRetireAccounts>(s, Txt("TRetireAccounts"));
    ListItems<TRetireAccounts>(acts, "Account");
}

// The retirement tax calculation's holder of a tax table and an account list,
// as scripts name it: no part of the program hands one to a script.
struct TRetireTaxCalcClass
{
    TCustomTaxTableModel* TaxTable = nullptr;
    int64_t Accounts = 0;
};

// No object of this class ever reaches a script; the class is there to be named.
void RetireBaseDefineTaxCalc(TScripter& s)
{
    TScriptClass& models = EnsureModelClass<TCustomTaxTableModel>(s, Txt("TCustomTaxTableModel"));
    Q_UNUSED(models);
    TScriptClass& c = ModelClass<TRetireTaxCalcClass>(s, Txt("TRetireTaxCalcClass"));
    Get(c, Txt("Accounts"), +[](TRetireTaxCalcClass& o) { return o.Accounts; });
    GetSet(c, Txt("TaxTable"), +[](TRetireTaxCalcClass& o) { return o.TaxTable; },
           +[](TRetireTaxCalcClass& o, TCustomTaxTableModel* v) { o.TaxTable = v; });
}

void RetireBaseDefineNotes(TScripter& s)
{
    // An account's notes. Another library may have named the string list first,
    // with or without its members.
    if (const TScriptClass* named = s.ClassOfType(typeid(QStringList)); named && named->FindMethod(Txt("Add")))
        return;
    TScriptClass& sl = ModelClass<QStringList>(s, Txt("TStringList"));
    Get(sl, Txt("Count"), +[](QStringList& o) { return static_cast<int>(o.size()); });
    Fn(sl, Txt("Add"), +[](QStringList& o, QString a) { o.append(a); return static_cast<int>(o.size() - 1); }, Txt("S: string"));
    Fn(sl, Txt("Clear"), +[](QStringList& o) { o.clear(); });
    Fn(sl, Txt("IndexOf"), +[](QStringList& o, QString a) { return static_cast<int>(o.indexOf(a)); }, Txt("S: string"));
    sl.DefineProp(Txt("Strings"), K::String,
        [](TScriptMachine& m) {
            auto& o = SelfOf<QStringList>(m);
            const int i = static_cast<int>(m.GetArrayIndex(0).ToInteger());
            CheckIndex(i, 0, o.size() - 1, "String");
            m.ReturnOutputArg(TScriptValue(o.at(i)));
        },
        [](TScriptMachine& m) {
            auto& o = SelfOf<QStringList>(m);
            const int i = static_cast<int>(m.GetArrayIndex(0).ToInteger());
            CheckIndex(i, 0, o.size() - 1, "String");
            o[i] = m.GetInputArg(0).ToString();
        }, nullptr, false, 1);
    sl.SetDefaultProperty(Txt("Strings"));
}

// The calculation members of an account class; the cash value account defines them again for its own.
template <class A>
void RetireBaseDefineCalcs(TScriptClass& c)
{
    Fn(c, Txt("Calculate"), +[](A& o) { o.Calculate(); });
    Fn(c, Txt("AllowReRequest"), +[](A& o) { return o.AllowReRequest(); });
    Fn(c, Txt("GetEOYRMDDist"), +[](A& o, double d) { return o.GetEOYRMDDist(d); }, Txt("aDate: TDate"));
    Fn(c, Txt("Changed"), +[](A& o) { o.Changed(); });
    // The balance is a var argument: the model writes the balance left back into it.
    Fn(c, Txt("ReRequestFunds"), +[](A& o, TRetireAccountRequestType aType, double aDate, Currency aRequested, double aPct,
                                     Currency& aBalance, TRetireUpdatedBalances* aUpdated) {
        return o.ReRequestFunds(aType, aDate, aRequested, aPct, aBalance, aUpdated);
    }, Txt("aRequestType: TRetireAccountRequestType; aDate: TDate; aRequested: currency; aPercentTaxable: double; aBalance: currency; aUpdatedBalances: TRetireUpdatedBalances"));
}

} // namespace

TPersonOwnerArgs RetirePersonOwnerArgs(TScriptMachine& m)
{
    TScripter& s = m.Scripter();
    auto* mgr = static_cast<TRetireActMgr*>(m.GetInputObject(0, &ScriptBind::ClassOf<TRetireActMgr>(s)));
    const int64_t cs = Arg<int64_t>(m, 1);
    CheckIndex(cs, 0, 1, "Client or spouse");
    auto* life = static_cast<TLifeExpectancyValues*>(m.GetInputObject(2, &ScriptBind::ClassOf<TLifeExpectancyValues>(s)));
    if (mgr && mgr->Calculating())
        throw EScriptError(Txt("A person cannot join an analysis while it calculates"), 0, 0, false);
    if (mgr && mgr->GetPerson(static_cast<TClientSpouse>(cs)))
        throw EScriptError(Txt("The analysis already has its %1").arg(cs == 0 ? Txt("client") : Txt("spouse")), 0, 0, false);
    return {mgr, static_cast<TClientSpouse>(cs), life};
}

namespace {

void RetireBaseDefineAccount(TScripter& s)
{
    TScriptClass& a = ModelClass<TRetireAccount>(s, Txt("TRetireAccount"), Txt("TRetireBaseAct"));
    VirtualCreator(a, 2, Txt("aActMgr: TRetireActMgr; aPerson: TRetirePersonBase"));
    // A message list is only held and passed on.
    EnsureModelClass<TRetireActMsgs>(s, Txt("TRetireActMsgs"));
    Get(a, Txt("Errors"), +[](TRetireAccount& o) { return &o.Errors(); });
    // A virtual class function: an account answers with its own kind; the base class has none.
    a.DefineMethod(Txt("RetireAccountType"), 0, K::Integer, nullptr, [](TScriptMachine& m) {
        if (!m.CurrentObject())
            throw EScriptError(Txt("Abstract error: RetireAccountType of %1")
                                   .arg(m.CurrentClass() ? m.CurrentClass()->Name() : Txt("TRetireAccount")), 0, 0, false);
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(static_cast<TRetireAccount*>(m.CurrentObject())->RetireAccountType())));
    }, true);
    RetireBaseDefineCalcs<TRetireAccount>(a);
    Fn(a, Txt("MakeTaxTransferDeposit"), +[](TRetireAccount& o, double d, Currency v) { o.MakeTaxTransferDeposit(d, v); },
       Txt("aDate: TDate; aAfterTaxValue: currency"));
    Fn(a, Txt("DepositExcessFunds"), +[](TRetireAccount& o, double d, Currency v) { o.DepositExcessFunds(d, v); },
       Txt("aDate: TDate; aFunds: currency"));
    Fn(a, Txt("ResetRequests"), +[](TRetireAccount& o) { o.ResetRequests(); });
    Fn(a, Txt("Invalidate"), +[](TRetireAccount& o) { o.Invalidate(); });
    Get(a, Txt("ActMgr"), +[](TRetireAccount& o) { return o.ActMgr(); });
    Get(a, Txt("PreRetireValues"), +[](TRetireAccount& o) { return &o.PreRetireValues(); });
    Get(a, Txt("Person"), +[](TRetireAccount& o) { return o.Person(); });
    Get(a, Txt("MonthlyValues"), +[](TRetireAccount& o) { return &o.MonthlyValues(); });
    Get(a, Txt("UniqueName"), +[](TRetireAccount& o) { return o.UniqueName(); });
    Get(a, Txt("ShortName"), +[](TRetireAccount& o) { return o.ShortName(); });
    Get(a, Txt("InternalName"), +[](TRetireAccount& o) { return o.InternalName(); });
    Get(a, Txt("ContribLimitClassName"), +[](TRetireAccount& o) { return o.ContribLimitClassName(); });
    Indexed(a, Txt("ActName"), +[](TRetireAccount& o, bool w) { return o.ActName(w); });
    Indexed(a, Txt("ActShortName"), +[](TRetireAccount& o, bool w) { return o.ActShortName(w); });
    Get(a, Txt("SupportsTransferWithdrawals"), +[](TRetireAccount& o) { return o.SupportsTransferWithdrawals(); });
    Get(a, Txt("SupportsTransferDeposits"), +[](TRetireAccount& o) { return o.SupportsTransferDeposits(); });
    Get(a, Txt("HasPerson"), +[](TRetireAccount& o) { return o.HasPerson(); });
    Get(a, Txt("Active"), +[](TRetireAccount& o) { return o.Active(); });
    Get(a, Txt("HasRMDMoney"), +[](TRetireAccount& o) { return o.HasRMDMoney(); });
    Get(a, Txt("ActHasAccum"), +[](TRetireAccount& o) { return o.ActHasAccum(); });
    Get(a, Txt("ActHasDist"), +[](TRetireAccount& o) { return o.ActHasDist(); });
    Get(a, Txt("HasBalance"), +[](TRetireAccount& o) { return o.HasBalance(); });
    Get(a, Txt("HasRetireBalance"), +[](TRetireAccount& o) { return o.HasRetireBalance(); });
    Get(a, Txt("HasIncome"), +[](TRetireAccount& o) { return o.HasIncome(); });
    Get(a, Txt("Calculating"), +[](TRetireAccount& o) { return o.Calculating(); });
    Get(a, Txt("HasGrowthYears"), +[](TRetireAccount& o) { return o.HasGrowthYears(); });
    Get(a, Txt("Dirty"), +[](TRetireAccount& o) { return o.Dirty(); });
    Get(a, Txt("Visible"), +[](TRetireAccount& o) { return o.Visible(); });
    Get(a, Txt("AllowEEContrib"), +[](TRetireAccount& o) { return o.AllowEEContrib(); });
    Get(a, Txt("AllowERContrib"), +[](TRetireAccount& o) { return o.AllowERContrib(); });
    Indexed(a, Txt("UsesPerson"), +[](TRetireAccount& o, int cs) {
        CheckIndex(cs, 0, 1, "Client or spouse");
        return o.UsesPerson(static_cast<TClientSpouse>(cs));
    });
    Get(a, Txt("DistStartDate"), +[](TRetireAccount& o) { return o.DistStartDate(); });
    Get(a, Txt("DistEndDate"), +[](TRetireAccount& o) { return o.DistEndDate(); });
    Get(a, Txt("CurrAnnualEEMaxContrib"), +[](TRetireAccount& o) { return o.CurrAnnualEEMaxContrib(); });
    Get(a, Txt("Notes"), +[](TRetireAccount& o) { return &o.Notes(); });
    GetSet(a, Txt("Tag"), +[](TRetireAccount& o) { return o.Tag(); }, +[](TRetireAccount& o, int v) { o.SetTag(v); });
    GetSet(a, Txt("ActID"), +[](TRetireAccount& o) { return o.ActID(); }, +[](TRetireAccount& o, int v) { o.SetActID(v); });
    GetSet(a, Txt("SortOrder"), +[](TRetireAccount& o) { return o.SortOrder(); }, +[](TRetireAccount& o, int v) { o.SetSortOrder(v); });
    GetSet(a, Txt("TaxTransferStartAge"), +[](TRetireAccount& o) { return o.TaxTransferStartAge(); }, +[](TRetireAccount& o, int v) { o.SetTaxTransferStartAge(v); });
    GetSet(a, Txt("TaxTransferYears"), +[](TRetireAccount& o) { return o.TaxTransferYears(); }, +[](TRetireAccount& o, int v) { o.SetTaxTransferYears(v); });
    GetSet(a, Txt("_TaxTransferStartYears"), +[](TRetireAccount& o) { return o.TaxTransferStartYearsCalc; },
           +[](TRetireAccount& o, int v) { o.TaxTransferStartYearsCalc = v; });
    GetSet(a, Txt("ContribLimitClassID"), +[](TRetireAccount& o) { return o.ContribLimitClassID(); }, +[](TRetireAccount& o, int v) { o.SetContribLimitClassID(v); });
    GetSet(a, Txt("PaycheckActType"), +[](TRetireAccount& o) { return static_cast<int>(o.PaycheckActType()); },
           +[](TRetireAccount& o, int v) { o.SetPaycheckActType(static_cast<quint8>(v)); });
    GetSet(a, Txt("TaxTransferMethod"), +[](TRetireAccount& o) { return static_cast<int>(o.TaxTransferMethod()); },
           +[](TRetireAccount& o, int v) {
               CheckIndex(v, 0, 2, "TaxTransferMethod");
               o.SetTaxTransferMethod(static_cast<quint8>(v));
           });
    GetSet(a, Txt("Footnote"), +[](TRetireAccount& o) { return o.Footnote(); }, +[](TRetireAccount& o, QString v) { o.SetFootnote(v); });
    GetSet(a, Txt("Name"), +[](TRetireAccount& o) { return o.Name(); }, +[](TRetireAccount& o, QString v) { o.SetName(v); });
    GetSet(a, Txt("TaxTransferTargetInternalName"), +[](TRetireAccount& o) { return o.TaxTransferTargetInternalName(); },
           +[](TRetireAccount& o, QString v) { o.SetTaxTransferTargetInternalName(v); });
    GetSet(a, Txt("HasTaxTransfer"), +[](TRetireAccount& o) { return o.HasTaxTransfer(); }, +[](TRetireAccount& o, bool v) { o.SetHasTaxTransfer(v); });
    GetSet(a, Txt("TaxTransferDisabled"), +[](TRetireAccount& o) { return o.TaxTransferDisabled; }, +[](TRetireAccount& o, bool v) { o.TaxTransferDisabled = v; });
    GetSet(a, Txt("TaxTransferDollar"), +[](TRetireAccount& o) { return o.TaxTransferDollar(); }, +[](TRetireAccount& o, Currency v) { o.SetTaxTransferDollar(v); });
    GetSet(a, Txt("TaxTransferBracket"), +[](TRetireAccount& o) { return o.TaxTransferBracket(); }, +[](TRetireAccount& o, double v) { o.SetTaxTransferBracket(v); });
    GetSet(a, Txt("TaxTransferPreTransIncrease"), +[](TRetireAccount& o) { return o.TaxTransferPreTransIncrease(); },
           +[](TRetireAccount& o, double v) { o.SetTaxTransferPreTransIncrease(v); });
    GetSet(a, Txt("TaxTransferTransIncrease"), +[](TRetireAccount& o) { return o.TaxTransferTransIncrease(); },
           +[](TRetireAccount& o, double v) { o.SetTaxTransferTransIncrease(v); });
    GetSet(a, Txt("_TaxTransferStartDate"), +[](TRetireAccount& o) { return o.TaxTransferStartDateCalc; },
           +[](TRetireAccount& o, double v) { o.TaxTransferStartDateCalc = v; });

    TScriptClass& c = ModelClass<TCashValueAccount>(s, Txt("TCashValueAccount"), Txt("TRetireAccount"));
    VirtualCreator(c, 6, Txt("aActMgr: TRetireActMgr; aPerson: TRetirePersonBase; aPayoutROR: double; aPayoutMethod: TRetirePayoutMethod; aDistStartMethod: TSavingsDistStartMethods; aDistStartValue: double"));
    RetireBaseDefineCalcs<TCashValueAccount>(c);
    // The copy replaces the dated contribution changes: handles to the old ones turn stale.
    DefineAssign<TCashValueAccount>(c, Txt("aSource: TPersistent"),
                                    [](TScripter& sc, TCashValueAccount& o) { ForgetItems(sc, o.CustomContribChanges().Events()); });
    Get(c, Txt("RMDMethod"), +[](TCashValueAccount& o) { return o.RMDMethod(); });
    Get(c, Txt("RMDYearInherited"), +[](TCashValueAccount& o) { return o.RMDYearInherited(); });
    Get(c, Txt("RetireBalance"), +[](TCashValueAccount& o) { return o.RetireBalance(); });
    Get(c, Txt("RetireBalanceAfterTx"), +[](TCashValueAccount& o) { return o.RetireBalanceAfterTx(); });
    Get(c, Txt("CustomContribChanges"), +[](TCashValueAccount& o) { return &o.CustomContribChanges(); });
    GetSet(c, Txt("AmortizeEndingBalance"), +[](TCashValueAccount& o) { return o.AmortizeEndingBalance(); },
           +[](TCashValueAccount& o, Currency v) { o.SetAmortizeEndingBalance(v); });
    GetSet(c, Txt("PayoutDollar"), +[](TCashValueAccount& o) { return o.PayoutDollar(); }, +[](TCashValueAccount& o, Currency v) { o.SetPayoutDollar(v); });
    GetSet(c, Txt("DistStartMethod"), +[](TCashValueAccount& o) { return o.DistStartMethod(); },
           +[](TCashValueAccount& o, TSavingsDistStartMethods v) { o.SetDistStartMethod(v); });
    GetSet(c, Txt("PayoutMethod"), +[](TCashValueAccount& o) { return o.PayoutMethod(); },
           +[](TCashValueAccount& o, TRetirePayoutMethod v) { o.SetPayoutMethod(v); });
    GetSet(c, Txt("DistStartValue"), +[](TCashValueAccount& o) { return o.DistStartValue(); }, +[](TCashValueAccount& o, double v) { o.SetDistStartValue(v); });
    GetSet(c, Txt("PayoutROR"), +[](TCashValueAccount& o) { return o.PayoutROR(); }, +[](TCashValueAccount& o, double v) { o.SetPayoutROR(v); });
    GetSet(c, Txt("PayoutPercent"), +[](TCashValueAccount& o) { return o.PayoutPercent(); }, +[](TCashValueAccount& o, double v) { o.SetPayoutPercent(v); });
    GetSet(c, Txt("PendingBalance"), +[](TCashValueAccount& o) { return o.PendingBalance; },
           +[](TCashValueAccount& o, Currency v) { o.PendingBalance = v; });
    GetSet(c, Txt("PayoutAssetAlloc"), +[](TCashValueAccount& o) { return o.PayoutAssetAlloc(); },
           +[](TCashValueAccount& o, TRetirePayoutAssetAlloc v) { o.SetPayoutAssetAlloc(v); });
    GetSet(c, Txt("PayoutTimeHorz"), +[](TCashValueAccount& o) { return o.PayoutTimeHorz(); },
           +[](TCashValueAccount& o, TRetirePayoutTimeHorizons v) { o.SetPayoutTimeHorz(v); });
}

void RetireBaseDefinePerson(TScripter& s)
{
    TScriptClass& p = ModelClass<TRetirePersonBase>(s, Txt("TRetirePersonBase"));
    EnsureModelClass<TLifeExpectancyValues>(s, Txt("TLifeExpectancyValues"));
    VirtualCreator(p, 3, Txt("aActMgr: TRetireActMgr; aClientSpouse: TClientSpouse; aLifeValues: TLifeExpectancyValues"));
    ConcreteFactory<TRetirePersonBase>(p, [](TScriptMachine& m) { const TPersonOwnerArgs a = RetirePersonOwnerArgs(m);
        return new TRetirePersonBase(a.ActMgr, a.ClientSpouse, a.LifeValues);
    });
    // The copy takes the other person's data, not its accounts or links.
    DefineAssign<TRetirePersonBase>(p, Txt("aItem: TRetirePersonBase"));
    ClassFn(p, Txt("CalcCurrAge"), +[](double d) { return TRetirePersonBase::CalcCurrAge(d); }, Txt("aDOB: TDate"));
    ClassFn(p, Txt("CalcRetireDate"), +[](double d, int age, int month) { return TRetirePersonBase::CalcRetireDate(d, age, month); },
            Txt("aDOB: TDate; aRetireAge: integer; aRetireMonth: integer"));
    ClassFn(p, Txt("CalcRetireAge"), +[](double d, double r) { return TRetirePersonBase::CalcRetireAge(d, r); },
            Txt("aDOB: TDate; aRetireDate: TDate"));
    Fn(p, Txt("PaycheckIncomeForDate"), +[](TRetirePersonBase& o, double d) { return o.PaycheckIncomeForDate(d); }, Txt("aDate: TDateTime"));
    Fn(p, Txt("Invalidate"), +[](TRetirePersonBase& o) { o.Invalidate(); });
    Fn(p, Txt("Update"), +[](TRetirePersonBase& o) { o.Update(); });
    Fn(p, Txt("CalcBaseYOS"), +[](TRetirePersonBase& o, int t) {
        CheckIndex(t, 0, 1, "YOS time");
        return o.CalcBaseYOS(static_cast<TYOSCalcType>(t));
    }, Txt("aYOSTime: TYOSCalcType"));
    Fn(p, Txt("YOSBetween"), +[](TRetirePersonBase& o, double a, double b) { return o.YOSBetween(a, b); }, Txt("aStartDate: TDate; aEndDate: TDate"));
    Fn(p, Txt("YOSThrough"), +[](TRetirePersonBase& o, double a) { return o.YOSThrough(a); }, Txt("aEndDate: TDate"));
    Fn(p, Txt("YOSAtAge"), +[](TRetirePersonBase& o, double a) { return o.YOSAtAge(a); }, Txt("aAge: double"));
    Fn(p, Txt("AgeAtYOS"), +[](TRetirePersonBase& o, double a, double b) { return o.AgeAtYOS(a, b); }, Txt("aYOS: double; aMaxValue: double"));
    Fn(p, Txt("AgeAtQualifyingYOS"), +[](TRetirePersonBase& o, double a, double b, double c) { return o.AgeAtQualifyingYOS(a, b, c); },
       Txt("aYOS: double; aMaxAge: double; aQualifyForYOS: double"));
    Fn(p, Txt("DateAtYOS"), +[](TRetirePersonBase& o, double a) { return o.DateAtYOS(a); }, Txt("aYOS: double"));
    Fn(p, Txt("DateForQualifyingYOS"), +[](TRetirePersonBase& o, double a, double b) { return o.DateForQualifyingYOS(a, b); },
       Txt("aYOS: double; aQualifyingYOS: double"));
    Fn(p, Txt("MonthlyIncomeForDate"), +[](TRetirePersonBase& o, double d) { return o.MonthlyIncomeForDate(d); }, Txt("aDate: TDateTime"));
    Fn(p, Txt("CalendarIncomeAfterDate"), +[](TRetirePersonBase& o, double d) { return o.CalendarIncomeAfterDate(d).ToDouble(); },
       Txt("aStartDate: TDate"));
    Fn(p, Txt("AllowRaiseForDate"), +[](TRetirePersonBase& o, double d) { return o.AllowRaiseForDate(d); }, Txt("aDate: TDate"));
    Fn(p, Txt("AllowRaiseForYear"), +[](TRetirePersonBase& o, int y) { return o.AllowRaiseForYear(y); }, Txt("aYear: integer"));
    Fn(p, Txt("InvalidateSpouseDOB"), +[](TRetirePersonBase& o) { o.InvalidateSpouseDOB(); });
    Fn(p, Txt("GetRaiseDate"), +[](TRetirePersonBase& o, int y) { return o.GetRaiseDate(y); }, Txt("aYear: word = 0"), 1);
    Fn(p, Txt("GetRetireMonthlyIncomeForDate"), +[](TRetirePersonBase& o, double d) { return o.GetRetireMonthlyIncomeForDate(d).ToDouble(); },
       Txt("aDate: TDateTime"));
    Fn(p, Txt("IncLifeExpectDate"), +[](TRetirePersonBase& o) { o.IncLifeExpectDate(); });
    Fn(p, Txt("DecLifeExpectDate"), +[](TRetirePersonBase& o) { o.DecLifeExpectDate(); });
    Fn(p, Txt("ResetRequests"), +[](TRetirePersonBase& o) { o.ResetRequests(); });
    Get(p, Txt("ActMgr"), +[](TRetirePersonBase& o) { return o.ActMgr(); });
    Get(p, Txt("RetireValues"), +[](TRetirePersonBase& o) { return const_cast<TDatesAndAgesItems*>(&o.RetireValues()); });
    Get(p, Txt("ClientSpouse"), +[](TRetirePersonBase& o) { return static_cast<int>(o.ClientSpouse()); });
    Get(p, Txt("Accounts"), +[](TRetirePersonBase& o) { return &o.Accounts(); });
    EnsureModelClass<TEmploymentHistory>(s, Txt("TEmploymentHistory"));
    Get(p, Txt("PlanHistory"), +[](TRetirePersonBase& o) { return &o.PlanHistory(); });
    Get(p, Txt("NumPaychecksLastWorkYear"), +[](TRetirePersonBase& o) { return o.NumPaychecksLastWorkYear(); });
    Get(p, Txt("PaychecksUntilRetire"), +[](TRetirePersonBase& o) { return o.PaychecksUntilRetire(); });
    Get(p, Txt("NextCheckNo"), +[](TRetirePersonBase& o) { return o.NextCheckNo(); });
    Get(p, Txt("RaiseDayOfTheYear"), +[](TRetirePersonBase& o) { return o.RaiseDayOfTheYear(); });
    Get(p, Txt("RaiseMonth"), +[](TRetirePersonBase& o) { return o.RaiseMonth(); });
    Get(p, Txt("RaiseDay"), +[](TRetirePersonBase& o) { return o.RaiseDay(); });
    Get(p, Txt("BirthYear"), +[](TRetirePersonBase& o) { return o.BirthYear(); });
    Get(p, Txt("BirthMonth"), +[](TRetirePersonBase& o) { return o.BirthMonth(); });
    Get(p, Txt("RetireRaiseMonth"), +[](TRetirePersonBase& o) { return o.RetireRaiseMonth(); });
    Get(p, Txt("DOEYear"), +[](TRetirePersonBase& o) { return o.DOEYear(); });
    Get(p, Txt("RMDYear"), +[](TRetirePersonBase& o) { return o.RMDYear(); });
    Get(p, Txt("RetireLifeExpectYear"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectYear(); });
    Get(p, Txt("RetireYear"), +[](TRetirePersonBase& o) { return o.RetireYear(); });
    Get(p, Txt("RetireMonths"), +[](TRetirePersonBase& o) { return o.RetireMonths(); });
    Get(p, Txt("UsingSSModel"), +[](TRetirePersonBase& o) { return o.UsingSSModel(); });
    Get(p, Txt("HadRaiseThisYear"), +[](TRetirePersonBase& o) { return o.HadRaiseThisYear(); });
    Get(p, Txt("ShowSpouse"), +[](TRetirePersonBase& o) { return o.ShowSpouse(); });
    Get(p, Txt("SpousesDOBValid"), +[](TRetirePersonBase& o) { return o.SpousesDOBValid(); });
    Get(p, Txt("AnnualIncome"), +[](TRetirePersonBase& o) { return o.AnnualIncome(); });
    Indexed(p, Txt("AnnualIncomeForYear"), +[](TRetirePersonBase& o, int y) { return o.AnnualIncomeForYear(y); });
    Get(p, Txt("RetireYOS"), +[](TRetirePersonBase& o) { return o.RetireYOS(); });
    Get(p, Txt("RetireEffectiveCOLA"), +[](TRetirePersonBase& o) { return o.RetireEffectiveCOLA(); });
    Get(p, Txt("PayPerYearInverse"), +[](TRetirePersonBase& o) { return o.PayPerYearInverse(); });
    Get(p, Txt("YTDIncome"), +[](TRetirePersonBase& o) { return o.YTDIncome().ToDouble(); });
    Get(p, Txt("RaiseFactor"), +[](TRetirePersonBase& o) { return o.RaiseFactor(); });
    Get(p, Txt("RaiseFactorInverse"), +[](TRetirePersonBase& o) { return o.RaiseFactorInverse(); });
    Get(p, Txt("RetireDate"), +[](TRetirePersonBase& o) { return o.RetireDate(); });
    Get(p, Txt("RetireMonthlyProratedIncome"), +[](TRetirePersonBase& o) { return o.RetireMonthlyProratedIncome().ToDouble(); });
    Get(p, Txt("RetireAnnualProratedIncome"), +[](TRetirePersonBase& o) { return o.RetireAnnualProratedIncome().ToDouble(); });
    Get(p, Txt("CurrentAge"), +[](TRetirePersonBase& o) { return o.CurrentAge(); });
    Get(p, Txt("EOYAgeCurrYear"), +[](TRetirePersonBase& o) { return o.EOYAgeCurrYear(); });
    Get(p, Txt("CurrentLifeExpect"), +[](TRetirePersonBase& o) { return o.CurrentLifeExpect(); });
    Get(p, Txt("YearsUntilRetire"), +[](TRetirePersonBase& o) { return o.YearsUntilRetire(); });
    Get(p, Txt("SSFRA"), +[](TRetirePersonBase& o) { return o.SSFRA(); });
    Get(p, Txt("SpousesLifeExpect"), +[](TRetirePersonBase& o) { return o.SpousesLifeExpect(); });
    Get(p, Txt("SpousesAge"), +[](TRetirePersonBase& o) { return o.SpousesAge(); });
    Get(p, Txt("RetireAnnualIncome"), +[](TRetirePersonBase& o) { return o.RetireAnnualIncome().ToDouble(); });
    Get(p, Txt("RetireLifeExpectAgeCalc"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectAgeCalc(); });
    Get(p, Txt("RetireLifeExpectYears"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectYears(); });
    Get(p, Txt("RetireLifeExpectIRSTableValue"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectIRSTableValue(); });
    Get(p, Txt("RetireLifeExpectDate"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectDate(); });
    Get(p, Txt("RetireSpouseAge"), +[](TRetirePersonBase& o) { return o.RetireSpouseAge(); });
    Get(p, Txt("RetireSpouseLifeExpectAgeCalc"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectAgeCalc(); });
    Get(p, Txt("RetireSpouseLifeExpectIRSTableValue"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectIRSTableValue(); });
    Get(p, Txt("RetireSpouseLifeExpectYears"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectYears(); });
    Get(p, Txt("RetireSpouseLifeExpectDate"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectDate(); });
    Indexed(p, Txt("EOYAge"), +[](TRetirePersonBase& o, int y) { return o.EOYAge(y); });
    GetSet(p, Txt("FirstName"), +[](TRetirePersonBase& o) { return o.FirstName(); }, +[](TRetirePersonBase& o, QString v) { o.SetFirstName(v); });
    GetSet(p, Txt("HasSpouse"), +[](TRetirePersonBase& o) { return o.HasSpouse(); }, +[](TRetirePersonBase& o, bool v) { o.SetHasSpouse(v); });
    GetSet(p, Txt("CustomizeSpouseLifeExpect"), +[](TRetirePersonBase& o) { return o.CustomizeSpouseLifeExpect(); },
           +[](TRetirePersonBase& o, bool v) { o.SetCustomizeSpouseLifeExpect(v); });
    GetSet(p, Txt("Spouse"), +[](TRetirePersonBase& o) { return o.Spouse(); },
           +[](TRetirePersonBase& o, TRetirePersonBase* v) { o.SetSpouse(v == &o ? nullptr : v); });
    GetSet(p, Txt("YOSMethod"), +[](TRetirePersonBase& o) { return o.YOSMethod(); },
           +[](TRetirePersonBase& o, TRetireYOSMethod v) { o.SetYOSMethod(v); });
    GetSet(p, Txt("RaiseMethod"), +[](TRetirePersonBase& o) { return o.RaiseMethod(); },
           +[](TRetirePersonBase& o, TPreRetireRaiseMethod v) { o.SetRaiseMethod(v); });
    GetSet(p, Txt("RetireLifeExpectMethod"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectMethod(); },
           +[](TRetirePersonBase& o, TLifeExpectMethod v) { o.SetRetireLifeExpectMethod(v); });
    GetSet(p, Txt("RetireSpouseLifeExpectMethod"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectMethod(); },
           +[](TRetirePersonBase& o, TLifeExpectMethod v) { o.SetRetireSpouseLifeExpectMethod(v); });
    GetSet(p, Txt("PayPerYear"), +[](TRetirePersonBase& o) { return o.PayPerYear(); }, +[](TRetirePersonBase& o, int v) { o.SetPayPerYear(v); });
    GetSet(p, Txt("RaiseCheckNo"), +[](TRetirePersonBase& o) { return o.RaiseCheckNo(); }, +[](TRetirePersonBase& o, int v) { o.SetRaiseCheckNo(v); });
    GetSet(p, Txt("RetireAgeInt"), +[](TRetirePersonBase& o) { return o.RetireAgeInt(); }, +[](TRetirePersonBase& o, int v) { o.SetRetireAgeInt(v); });
    GetSet(p, Txt("RetireMonth"), +[](TRetirePersonBase& o) { return o.RetireMonth(); }, +[](TRetirePersonBase& o, int v) { o.SetRetireMonth(v); });
    GetSet(p, Txt("PayrollIncome"), +[](TRetirePersonBase& o) { return o.PayrollIncome(); }, +[](TRetirePersonBase& o, Currency v) { o.SetPayrollIncome(v); });
    GetSet(p, Txt("YOSDate"), +[](TRetirePersonBase& o) { return o.YOSDate(); }, +[](TRetirePersonBase& o, double v) { o.SetYOSDate(v); });
    GetSet(p, Txt("YOSThroughDate"), +[](TRetirePersonBase& o) { return o.YOSThroughDate(); }, +[](TRetirePersonBase& o, double v) { o.SetYOSThroughDate(v); });
    GetSet(p, Txt("PreRetireCOLA"), +[](TRetirePersonBase& o) { return o.PreRetireCOLA(); }, +[](TRetirePersonBase& o, double v) { o.SetPreRetireCOLA(v); });
    GetSet(p, Txt("RetireCOLA"), +[](TRetirePersonBase& o) { return o.RetireCOLA(); }, +[](TRetirePersonBase& o, double v) { o.SetRetireCOLA(v); });
    GetSet(p, Txt("Raises"), +[](TRetirePersonBase& o) { return o.Raises(); }, +[](TRetirePersonBase& o, double v) { o.SetRaises(v); });
    GetSet(p, Txt("RaiseStartDate"), +[](TRetirePersonBase& o) { return o.RaiseStartDate(); }, +[](TRetirePersonBase& o, double v) { o.SetRaiseStartDate(v); });
    GetSet(p, Txt("DOB"), +[](TRetirePersonBase& o) { return o.DOB(); }, +[](TRetirePersonBase& o, double v) { o.SetDOB(v); });
    GetSet(p, Txt("DOE"), +[](TRetirePersonBase& o) { return o.DOE(); }, +[](TRetirePersonBase& o, double v) { o.SetDOE(v); });
    GetSet(p, Txt("SpousesDOB"), +[](TRetirePersonBase& o) { return o.SpousesDOB(); }, +[](TRetirePersonBase& o, double v) { o.SetSpousesDOB(v); });
    GetSet(p, Txt("RetireLifeExpectOffset"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectOffset(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectOffset(v); });
    GetSet(p, Txt("RetireLifeExpectAgeData"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectAgeData(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectAgeData(v); });
    GetSet(p, Txt("RetireLifeExpectAddYears"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectAddYears(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectAddYears(v); });
    GetSet(p, Txt("RetireLifeExpectProb"), +[](TRetirePersonBase& o) { return o.RetireLifeExpectProb(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireLifeExpectProb(v); });
    GetSet(p, Txt("RetireAgeDbl"), +[](TRetirePersonBase& o) { return o.RetireAgeDbl(); }, +[](TRetirePersonBase& o, double v) { o.SetRetireAgeDbl(v); });
    GetSet(p, Txt("RetireSpouseLifeExpectAddYears"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectAddYears(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireSpouseLifeExpectAddYears(v); });
    GetSet(p, Txt("RetireSpouseLifeExpectAgeData"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectAgeData(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireSpouseLifeExpectAgeData(v); });
    GetSet(p, Txt("RetireSpouseLifeExpectProb"), +[](TRetirePersonBase& o) { return o.RetireSpouseLifeExpectProb(); },
           +[](TRetirePersonBase& o, double v) { o.SetRetireSpouseLifeExpectProb(v); });

    TScriptClass& dr = ModelClass<TDateDaysRaiseItem>(s, Txt("TDateDaysRaiseItem"));
    Creator<TDateDaysRaiseItem>(dr, 3, [](TScriptMachine& m) {
        return new TDateDaysRaiseItem(Arg<double>(m, 0), Arg<int>(m, 1), Arg<bool>(m, 2));
    }, Txt("aDate: TDateTime; aDays: integer; aDoRaise: boolean"));
    Get(dr, Txt("Month"), +[](TDateDaysRaiseItem& o) { return o.Month; });
    Get(dr, Txt("LeapYear"), +[](TDateDaysRaiseItem& o) { return o.LeapYear; });
    GetSet(dr, Txt("Date"), +[](TDateDaysRaiseItem& o) { return o.Date; }, +[](TDateDaysRaiseItem& o, double v) { o.Date = v; }, K::Date);
    GetSet(dr, Txt("Days"), +[](TDateDaysRaiseItem& o) { return o.Days; }, +[](TDateDaysRaiseItem& o, int v) { o.Days = v; });
    GetSet(dr, Txt("DoRaise"), +[](TDateDaysRaiseItem& o) { return o.DoRaise; }, +[](TDateDaysRaiseItem& o, bool v) { o.DoRaise = v; });
    TScriptClass& drs = ModelClass<TDateDaysRaiseItems>(s, Txt("TDateDaysRaiseItems"));
    Fn(drs, Txt("Add"), +[](TDateDaysRaiseItems& o, double aDate, int aDays, bool aDoRaise) { return &o.Add(aDate, aDays, aDoRaise); },
       Txt("aDate: TDateTime; aDays: integer; aDoRaise: boolean"));

    TScriptClass& di = ModelClass<TDatesAndAgesItem>(s, Txt("TDatesAndAgesItem"));
    Get(di, Txt("Date"), +[](TDatesAndAgesItem& o) { return o.Date; }, K::Date);
    Get(di, Txt("Age"), +[](TDatesAndAgesItem& o) { return o.Age; });
    Get(di, Txt("Days"), +[](TDatesAndAgesItem& o) { return o.Days; });
    Get(di, Txt("LeapYear"), +[](TDatesAndAgesItem& o) { return o.LeapYear; });
    TScriptClass& da = ModelClass<TDatesAndAgesItems>(s, Txt("TDatesAndAgesItems"));
    Creator<TDatesAndAgesItems>(da, 0, [](TScriptMachine&) { return new TDatesAndAgesItems; });
    DefineAssign<TDatesAndAgesItems>(da, Txt("aItem: TDatesAndAgesItems"));
    Fn(da, Txt("Update"), +[](TDatesAndAgesItems& o) { o.Update(); });
    GetSet(da, Txt("StartDate"), +[](TDatesAndAgesItems& o) { return o.StartDate(); }, +[](TDatesAndAgesItems& o, double v) { o.SetStartDate(v); }, K::Date);
    GetSet(da, Txt("StartAge"), +[](TDatesAndAgesItems& o) { return o.StartAge(); }, +[](TDatesAndAgesItems& o, double v) { o.SetStartAge(v); });
    GetSet(da, Txt("Count"), +[](TDatesAndAgesItems& o) { return o.Count(); }, +[](TDatesAndAgesItems& o, int v) {
        CheckIndex(v, 0, 2000, "Count");
        o.SetCount(v);
    });
}

void RetireBaseDefineSmall(TScripter& s)
{
    TScriptClass& msg = NameOnlyClass(s, Txt("TRetireAddSavingsMsg"));
    ClassFn(msg, Txt("AddSavingsMsg"), +[](bool aHasSpouse, bool aDiff, int aCS, int aPay, TAddSavingsFreq aFreq) {
        CheckIndex(aCS, 0, 1, "Client or spouse");
        return TRetireAddSavingsMsg::AddSavingsMsg(aHasSpouse, aDiff, static_cast<TClientSpouse>(aCS), aPay, aFreq);
    }, Txt("aHasSpouse: boolean; aDiffRetireDates: boolean; aCS: TClientSpouse; aPayPerYear: integer; aAddPayConfig: TAddSavingsFreq"));
    NameOnlyClass(s, Txt("TIRetireActDistOptionsList"));
    TScriptClass& prompt = NameOnlyClass(s, Txt("TDistStartMethodPrompt"));
    ClassFn(prompt, Txt("Prompt"), +[](TSavingsDistStartMethods aMethod, bool aDefault) {
        QString text;
        TDistStartMethodPrompt::Prompt(aMethod, aDefault, text);
        return text;
    }, Txt("aStartMethod: TSavingsDistStartMethods; aAssignDefault: Boolean"));
}

void RetireBaseDefineGlobals(TScriptClass& g)
{
    g.DefineProp(Txt("RECIPROCAL_365"), K::Double, [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(1.0 / 365.0)); });
    g.DefineProp(Txt("RECIPROCAL_366"), K::Double, [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(1.0 / 366.0)); });
    const std::pair<const char*, int> enums[] = {
        {"rmtMonthly", 0}, {"rmtAnnualTotal", 1}, {"rmtMonthlyAverage", 2}, {"rmtRetireAverage", 3},
        {"sdsmAtRetirement", 0}, {"sdsmDate", 1}, {"sdsmOwnersAge", 2}, {"sdsmYearsAfterRetirement", 3}, {"sdsm59Half", 4},
        {"sdsvtNone", 0}, {"sdsvtDate", 1}, {"sdsvtAge", 2}, {"sdsvtYears", 3},
        {"rttmDollar", 0}, {"rttmTaxBracketLimit", 1}, {"rttmMinAnnualDist", 2},
        {"yctCurrent", 0}, {"yctRetirement", 1}};
    for (const auto& [name, value] : enums) g.AddConstant(QString::fromLatin1(name), TScriptValue(static_cast<int64_t>(value)));
    g.AddConstant(Txt("MIN_SHORTFALL"), TScriptValue(Currency(0.1)));
    g.AddConstant(Txt("MAX_DOLLAR_PAYOUT"), TScriptValue(static_cast<int64_t>(99999)));
    g.AddConstant(Txt("PAYOUTMETHOD_LO"), TScriptValue(static_cast<int64_t>(0)));
    g.AddConstant(Txt("PAYOUTMETHOD_HI"), TScriptValue(static_cast<int64_t>(10)));
    g.AddConstant(Txt("STR_TAX_TRANS_ANNUAL_DOLLAR_TRANSFER"), TScriptValue(Txt("Annual Transfer Value")));
    g.AddConstant(Txt("STR_TAX_TRANS_ANNUAL_MIN_DIST"), TScriptValue(Txt("Annual Minimum Distribution")));
    g.AddConstant(Txt("STR_TAX_TRANS_TAX_BRACKET_LIMIT"), TScriptValue(Txt("Maximum Tax Bracket")));
    g.AddConstant(Txt("MIN_MONTHLY_ROR"), TScriptValue(Currency(0.5)));
    g.AddConstant(Txt("MAX_MONTHLY_ROR"), TScriptValue(Currency(1.5)));
    const std::pair<const char*, const char*> texts[] = {
        {"STR_MAIN", "Main"}, {"STR_AGE", "Age"}, {"STR_CALENDAR_YEAR", "Year"}, {"STR_DATE", "Date"}, {"STR_YEARS", "Years"},
        {"STR_METHOD", "Method"}, {"STR_CONTRIB_METHOD_INI", "ContribMethod"}, {"STR_PERCENT", "Percent"},
        {"STR_DOLLAR", "Dollar"}, {"STR_ITEM", "Item_"}, {"STR_PRE_TAX_PERCENT_OF_MAX", "PreTaxPercentOfMax"}};
    for (const auto& [name, value] : texts) g.AddConstant(QString::fromLatin1(name), TScriptValue(QString::fromLatin1(value)));
    g.AddConstant(Txt("ROR_MONTHLY_RECIPOCAL"), TScriptValue(1.0 / 1200.0));
    g.AddConstant(Txt("MIN_RETIRE_TRANSFER_PERCENT"), TScriptValue(static_cast<int64_t>(0)));
    g.AddConstant(Txt("MAX_RETIRE_TRANSFER_PERCENT"), TScriptValue(static_cast<int64_t>(100)));
    g.AddConstant(Txt("MIN_RETIRE_TRANSFER_DOLLAR"), TScriptValue(static_cast<int64_t>(0)));
    g.AddConstant(Txt("MAX_RETIRE_TRANSFER_DOLLAR"), TScriptValue(static_cast<int64_t>(99999999)));
    g.AddConstant(Txt("STR_FORMAT_NEW_ACT_NAME"), TScriptValue(Txt("%s #%d")));
}

} // namespace

namespace {

// An account event as a script call (Sender, aAct); the sender is no script object.
template <class E>
E RetireBaseAccountAdapter(std::shared_ptr<TScriptEventDispatcher> aDispatcher, E aBefore, E aAfter)
{
    using TAdapter = TatEventAdapter<void, void*, TRetireAccount*>;
    auto adapter = std::make_shared<TAdapter>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](void* aSender, TRetireAccount* aAct) {
        adapter->Fire(
            [](TScripter& s, std::vector<TScriptValue>& h, void*, TRetireAccount* a) {
                h = {TScriptValue::Object(0), a ? ScriptBind::TConv<TRetireAccount*>::To(s, a) : TScriptValue::Object(0)};
            },
            [](TScripter&, std::vector<TScriptValue>&, void*, TRetireAccount*) {}, aSender, aAct);
    };
}

} // namespace

TRetireActEvent TatRetireBaseClassDispatcher::RetireActEvent(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                             TRetireActEvent aBefore, TRetireActEvent aAfter)
{
    return RetireBaseAccountAdapter<TRetireActEvent>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
}

TRetireAccountEvent TatRetireBaseClassDispatcher::RetireAccountEvent(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                                     TRetireAccountEvent aBefore, TRetireAccountEvent aAfter)
{
    return RetireBaseAccountAdapter<TRetireAccountEvent>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
}

TInitEventValuesEvent TatRetireBaseClassDispatcher::InitEventValuesEvent(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                                         TInitEventValuesEvent aBefore, TInitEventValuesEvent aAfter)
{
    using TAdapter = TatEventAdapter<void, TContribChangeEvent&>;
    auto adapter = std::make_shared<TAdapter>(std::move(aDispatcher), std::move(aBefore), std::move(aAfter));
    return [adapter](TContribChangeEvent& aEvent) {
        adapter->Fire(
            [](TScripter& s, std::vector<TScriptValue>& h, TContribChangeEvent& e) {
                h = {s.ClassOfType(typeid(TContribChangeEvent)) ? ScriptBind::TConv<TContribChangeEvent*>::To(s, &e)
                                                                : TScriptValue::Object(0)};
            },
            [](TScripter&, std::vector<TScriptValue>&, TContribChangeEvent&) {}, aEvent);
    };
}

std::pair<TRetireActMgr*, TRetirePersonBase*> RetireAccountOwnersArg(TScriptMachine& m)
{
    TScripter& s = m.Scripter();
    auto* mgr = static_cast<TRetireActMgr*>(m.GetInputObject(0, &ScriptBind::ClassOf<TRetireActMgr>(s)));
    auto* person = static_cast<TRetirePersonBase*>(m.GetInputObject(1, &ScriptBind::ClassOf<TRetirePersonBase>(s)));
    for (TRetireActMgr* joined : {mgr, person ? person->ActMgr() : nullptr})
        if (joined && joined->Calculating())
            throw EScriptError(Txt("An account cannot join an analysis while it calculates"), 0, 0, false);
    return {mgr, person};
}

void TatRetireBaseClassLibrary::Init(TScripter& aScripter, TScriptClass& aGlobals)
{
    aScripter.DefineClass(QStringLiteral("TRetireBaseAct"));
    RetireBaseDefineSmall(aScripter);
    RetireBaseDefineContribs(aScripter);
    RetireBaseDefineBalances(aScripter);
    RetireBaseDefineMonths(aScripter);
    RetireBaseDefineNotes(aScripter);
    RetireBaseDefineManager(aScripter);
    RetireBaseDefineTaxCalc(aScripter);
    RetireBaseDefineAccount(aScripter);
    RetireBaseDefinePerson(aScripter);
    RetireBaseDefineGlobals(aGlobals);
}
