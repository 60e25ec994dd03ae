#include "calculators/paycheck/projection/PayProjBase.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/tax/employer/ERCustomPlan.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/paycheck/Paycheck.h"

#include <algorithm>

bool TERRothActVisible::IsRothVisible(bool aHidden, const TERRetSysContrib& aRetSys)
{
    if (aHidden)
        return false;
    if (aRetSys.IsCustomPlan())
        return aRetSys.DCPlan() && aRetSys.DCPlan()->HasRothAct();
    return true;
}

double PayProjPreTaxShareOfMax(const TPreTaxShareInput& aInput)
{
    if (!aInput.HasRoth)
        return 100;
    switch (aInput.Option) {
    case pqmiccEvenInc: {
        // The room left under the maximum is split evenly.
        const double room = std::max(0.0, aInput.MaxPercent - (aInput.PreTaxPercent + aInput.RothPercent));
        return aInput.MaxPercent > 0 ? (aInput.PreTaxPercent + room * 0.5) / aInput.MaxPercent * 100 : 100;
    }
    case pqmiccRothOnly: return 0;
    case pqmiccProportional: {
        const double total = aInput.PreTaxPercent + aInput.RothPercent;
        if (total > 0)
            return aInput.PreTaxPercent / total * 100;
        switch (aInput.PropOption) {
        case pqmpicBoth: return 50;
        case pqmpicRoth: return 0;
        case pqmpicPreTax: break;
        }
        return 100;
    }
    case pqmiccPreTax: break;
    }
    return 100;
}

namespace {

// The two account kinds a paycheck line feeds share these members.
template <class TAct>
void PayProjClearIncrease(TAct& aAct)
{
    aAct.IncInfo().SetMethod(sadimNone);
    aAct.CustomContribChanges().Events().Clear();
}

template <class TAct>
TContribChangeEvent& PayProjAddFirstEvent(TAct& aAct, TRetireActDepMethod aMethod, double aValue, bool aFlag)
{
    aAct.CustomContribChanges().SetChangeEventType(ccetYears);
    aAct.IncInfo().SetMethod(sadimCustomize);
    TContribChangeEvent& ev = aAct.CustomContribChanges().Events().Add();
    ev.SetContribMethod(aMethod);
    ev.SetContribValue(aValue);
    ev.SetYears(0);
    ev.Tag = 0;  // the years the event starts at before any wait
    ev.SetAlwaysFirst(aFlag);
    return ev;
}

template <class TAct>
void PayProjApplyChange(TAct& aAct, const TPayActContribChange& aChange)
{
    TCashContribDepositInc* inc = nullptr;
    TRetireActDepMethod method;
    auto& events = aAct.CustomContribChanges().Events();
    if (aChange.ChangeContrib()) {
        aAct.IncInfo().SetMethod(sadimCustomize);
        aAct.CustomContribChanges().SetChangeEventType(ccetYears);
        TContribChangeEvent& ev =
            events.Count() == 1 && aChange.ChangeContribYears() == 0 ? events.Items(0) : events.Add();
        ev.SetYears(aChange.ChangeContribYears());
        ev.Tag = aChange.ChangeContribYears();
        ev.SetContribMethod(aChange.FutureContribMethod());
        ev.SetContribValue(aChange.FutureContribValue());
        inc = &ev.IncInfo();
        method = aChange.FutureContribMethod();
    } else if (events.Count() == 1) {
        method = events.Items(0).ContribMethod();
        inc = &events.Items(0).IncInfo();
    } else {
        inc = &aAct.IncInfo();
        method = aAct.ContribMethod();
    }
    if (method == radmMaximum) {
        inc->SetMethod(sadimNone);
        return;
    }
    inc->SetMethod(aChange.IncContribMethod());
    if (aChange.IncContribMethod() == sadimNone)
        return;
    inc->SetIncPercent(aChange.IncPercent());
    inc->SetIncDollar(Currency(aChange.IncDollar()));
    inc->SetIncPercentage(aChange.IncPercentage());
    inc->SetIncLimitMethod(aChange.IncLimitMethod());
    inc->SetIncYears(aChange.IncLimitYears());
    if (method == radmPercentOfPay)
        inc->SetMaxIncValue(aChange.IncLimitMaxIncPercent());
    else if (method == radmDollar)
        inc->SetMaxIncValue(aChange.IncLimitMaxIncDollar().ToDouble());
    inc->SetHasMaxContrib(aChange.HasMaxContrib());
    if (inc->HasMaxContrib()) {
        if (method == radmPercentOfPay)
            inc->SetMaxContrib(aChange.MaxContribPercent());
        else if (method == radmDollar)
            inc->SetMaxContrib(aChange.MaxContribDollar().ToDouble());
    }
}

struct TPayProjLine
{
    TEEContribMethod Method;
    double Value;
    const TPayActContribChange* Changes;
};

struct TPayProjPair
{
    TDCAccount* PreTax;
    bool UseRoth;
    bool Max;
    TPayProjLine PreTaxLine;
    TPayProjLine RothLine;
    TPaycheckQuickMaxIncContrb MaxOption;
    double PreTaxShare;
    QString ProfitSharingClass;
};

void PayProjTransfer(TPaycheckIllustrationType aScenario, bool aAssignToEvents, const TPayProjPair& aPair)
{
    TDCAccount& a = *aPair.PreTax;
    TDCRothAccount* r = aPair.UseRoth ? &a.RothAct() : nullptr;
    PayProjClearIncrease(a);
    if (r)
        PayProjClearIncrease(*r);
    const bool maxScenario = aScenario == pitMaximum;
    if (aAssignToEvents) {
        const bool preTaxMax = aPair.Max && (!r || aPair.MaxOption == pqmiccPreTax ||
                                             aPair.MaxOption == pqmiccEvenInc || aPair.MaxOption == pqmiccProportional);
        PayProjAddFirstEvent(a, TframePayProjBase::AccountDepMethod(aPair.PreTaxLine.Method, preTaxMax && maxScenario),
                             aPair.PreTaxLine.Value, true);
        if (r) {
            const bool rothMax = aPair.Max && (aPair.MaxOption == pqmiccEvenInc || aPair.MaxOption == pqmiccRothOnly ||
                                               aPair.MaxOption == pqmiccProportional);
            PayProjAddFirstEvent(*r, TframePayProjBase::AccountDepMethod(aPair.RothLine.Method, rothMax && maxScenario),
                                 aPair.RothLine.Value, false);
        }
    } else {
        a.SetContribMethod(TframePayProjBase::AccountDepMethod(aPair.PreTaxLine.Method, maxScenario));
        a.SetContribValue(aPair.PreTaxLine.Value);
        if (r) {
            r->SetContribMethod(TframePayProjBase::AccountDepMethod(aPair.RothLine.Method, maxScenario));
            r->SetContribValue(aPair.RothLine.Value);
        }
    }
    if (aScenario >= pitProposed1) {
        PayProjApplyChange(a, *aPair.PreTaxLine.Changes);
        if (r)
            PayProjApplyChange(*r, *aPair.RothLine.Changes);
    }
    a.SetPreTaxPercentOfMax(aPair.PreTaxShare);
    a.SetProfitSharingClass(aPair.ProfitSharingClass);
}

}  // namespace

TframePayProjBase::TframePayProjBase(QWidget* aOwner, TdmPayCalc* aDMPayCalc)
    : TZARQBaseFrame(aOwner), FdmPayCalcs(aDMPayCalc)
{
}

void TframePayProjBase::SetActiveScenario(TPaycheckIllustrationType aValue)
{
    if (FActiveScenarioSet && aValue == FActiveScenario)
        return;
    FActiveScenario = aValue;
    if (FActiveScenarioSet) {
        ActiveScenarioChanged();
    } else {
        FActiveScenarioSet = true;
        ActiveScenarioInitialized();
    }
}

QString TframePayProjBase::GetTSAName(const TEmployer& aER) { return aER.TSA().FundName(); }
QString TframePayProjBase::Get457Name(const TEmployer& aER) { return aER.Four57().FundName(); }
QString TframePayProjBase::GetTSARothName(const TEmployer& aER) { return GetTSAName(aER) + QStringLiteral(" Roth"); }
QString TframePayProjBase::Get457RothName(const TEmployer& aER) { return Get457Name(aER) + QStringLiteral(" Roth"); }

bool TframePayProjBase::GetHas457(const TEmployer& aEmployer) { return !aEmployer.HiddenFields().Hide457(); }

bool TframePayProjBase::GetHasTSARoth(const TEmployer& aEmployer)
{
    return TERRothActVisible::IsRothVisible(aEmployer.HiddenFields().HideTSARoth(), aEmployer.TSA());
}

bool TframePayProjBase::GetHas457Roth(const TEmployer& aEmployer)
{
    return TERRothActVisible::IsRothVisible(aEmployer.HiddenFields().Hide457Roth(), aEmployer.Four57());
}

TDCAccount* TframePayProjBase::Get457Account(const TRetirePerson& aClient)
{
    TPensionAccounts& list = aClient.PensionAccounts();
    return list.Count() == 1 ? dynamic_cast<TDCAccount*>(&list.Items(0)) : nullptr;
}

TRetireActDepMethod TframePayProjBase::AccountDepMethod(TEEContribMethod aMethod, bool aMax)
{
    if (aMax)
        return radmMaximum;
    return aMethod == ecmDollar ? radmDollar : radmPercentOfPay;
}

double TframePayProjBase::PreTaxShareOfMax(TPaycheck& aPaycheck, bool aFor457)
{
    TEmployer* er = aPaycheck.Employer();
    TPreTaxShareInput in;
    if (!er)
        return 100;
    if (!aFor457) {
        in.HasRoth = GetHasTSARoth(*er);
        in.Option = aPaycheck.MaxTSAIncOption();
        in.PropOption = aPaycheck.MaxTSAIncPropOption();
        in.PreTaxPercent = aPaycheck.TSAPercentCalc();
        in.RothPercent = aPaycheck.RothTSAPercentCalc();
        if (in.HasRoth && in.Option == pqmiccEvenInc)
            in.MaxPercent = aPaycheck.GetTSAMaxContribPercent(true);
    } else {
        in.HasRoth = GetHas457Roth(*er);
        in.Option = aPaycheck.Max457IncOption();
        in.PropOption = aPaycheck.Max457IncPropOption();
        in.PreTaxPercent = aPaycheck.Four57PercentCalc();
        in.RothPercent = aPaycheck.Roth457PercentCalc();
        if (in.HasRoth && in.Option == pqmiccEvenInc && aPaycheck.Income() > Currency()) {
            const Currency mac = aPaycheck.GetMACDollars(ept457, Currency(), true, true, 0);
            in.MaxPercent = mac.ToDouble() * 100 / aPaycheck.Income().ToDouble();
        }
    }
    return PayProjPreTaxShareOfMax(in);
}

void TframePayProjBase::AssignPaycheckToClient(TPaycheckIllustrationType aScenario, bool aAssignToEvents,
                                               TPaycheck& aPaycheck, TRetirePerson& aClient)
{
    TEmployer* er = aPaycheck.Employer();
    aClient.SetPayrollIncome(aPaycheck.Income());
    aClient.SetAddIncome(Currency());
    aClient.AddIncomeChecks().Clear();
    if (!er)
        return;
    if (!er->HiddenFields().HideAddIncome() && er->AddIncomeSubjectToRetCont() && aPaycheck.AddIncome() > Currency()) {
        if (er->CountActiveAddIncome() == er->PayPerYear()) {
            aClient.SetPayrollIncome(aClient.PayrollIncome() + aPaycheck.AddIncome());
        } else {
            aClient.SetAddIncome(aPaycheck.AddIncome());
            er->GetAddIncomeChecks(aClient.AddIncomeChecks());
        }
    }
    aClient.SetPayPerYear(aPaycheck.ActualPayPerYear());
    const TPayActsContribChanges& changes = aPaycheck.ContribChanges();
    if (TDCAccount* dc = aClient.DCAct()) {
        PayProjTransfer(aScenario, aAssignToEvents,
                        {dc, GetHasTSARoth(*er), aScenario == pitMaximum,
                         {aPaycheck.TSAContribMethod(), aPaycheck.TSAContribValue(), &changes.GetChanges(praTSAPreTax)},
                         {aPaycheck.RothTSAContribMethod(), aPaycheck.RothTSAValue(), &changes.GetChanges(praTSARoth)},
                         aPaycheck.MaxTSAIncOption(), PreTaxShareOfMax(aPaycheck, false),
                         aPaycheck.ProfitSharingClassTSA});
    }
    if (GetHas457(*er)) {
        // Only a lone DC account is the 457: no other kind of account is written as one.
        if (TDCAccount* f = Get457Account(aClient)) {
            PayProjTransfer(aScenario, aAssignToEvents,
                            {f, GetHas457Roth(*er), false,
                             {aPaycheck.Four57ContribMethod(), aPaycheck.Four57ContribValue(),
                              &changes.GetChanges(pra457PreTax)},
                             {aPaycheck.Roth457ContribMethod(), aPaycheck.Roth457Value(),
                              &changes.GetChanges(pra457Roth)},
                             aPaycheck.Max457IncOption(), PreTaxShareOfMax(aPaycheck, true),
                             aPaycheck.ProfitSharingClass457});
        }
    } else if (aClient.PensionAccounts().Count() > 0) {
        aClient.PensionAccounts().Clear();
        aClient.Changed();
    }
}

TPaycheck& TframePayProjBase::GetActivePaycheck() const { return FdmPayCalcs->Paycheck(FActivePerson, FActiveScenario); }
TEmployer* TframePayProjBase::GetActiveEmployer() const { return GetActivePaycheck().Employer(); }

bool TframePayProjBase::GetActiveHas457() const
{
    const TEmployer* er = GetActiveEmployer();
    return er && GetHas457(*er);
}

bool TframePayProjBase::GetActiveHasTSARoth() const
{
    const TEmployer* er = GetActiveEmployer();
    return er && GetHasTSARoth(*er);
}

bool TframePayProjBase::GetActiveHas457Roth() const
{
    const TEmployer* er = GetActiveEmployer();
    return er && GetHas457Roth(*er);
}

bool TframePayProjBase::GetAllowTSAContrib(const TEmployer& aEmployer) const
{
    return GetScenarioEditable() && aEmployer.TSA().AllowEEElectiveContrib();
}

bool TframePayProjBase::GetAllow457Contrib(const TEmployer& aEmployer) const
{
    return GetScenarioEditable() && aEmployer.Four57().AllowEEElectiveContrib();
}

QString TframePayProjBase::GetActiveTSAName() const
{
    const TEmployer* er = GetActiveEmployer();
    return er ? GetTSAName(*er) : QString();
}

QString TframePayProjBase::GetActive457Name() const
{
    const TEmployer* er = GetActiveEmployer();
    return er ? Get457Name(*er) : QString();
}

QString TframePayProjBase::GetActiveTSARothName() const
{
    const TEmployer* er = GetActiveEmployer();
    return er ? GetTSARothName(*er) : QString();
}

QString TframePayProjBase::GetActive457RothName() const
{
    const TEmployer* er = GetActiveEmployer();
    return er ? Get457RothName(*er) : QString();
}

void TframePayProjBase::AssignActivePaycheckToClient(TPaycheckIllustrationType aScenario, TPaycheck& aPaycheck)
{
    AssignPaycheckToClient(aScenario, false, aPaycheck, FdmPayCalcs->RetireCalcs().Client());
}

#include "moc_PayProjBase.cpp"
