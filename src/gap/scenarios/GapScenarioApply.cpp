#include "gap/scenarios/GapScenarioApply.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireNeedBase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TRetireScenarioDataTypes kHandled = {
    rsdtInflationBeforeReitre, rsdtInflationRetire,   rsdtAdjIncome,          rsdtRORSideFundPreRetire,
    rsdtRORSideFundRetire,     rsdtClientRetireAge,   rsdtClientRetireMonth,  rsdtSpouseRetireAge,
    rsdtSpouseRetireMonth,     rsdtSavingsContribDollar, rsdtSavingsContribPercent, rsdtSavingsAccumROR,
    rsdtSavingsActive,         rsdtSavingsPayoutMethod, rsdtSavingsDistROR,     rsdtSavingsDistPercent,
    radtSpecialExpenseActive};

TRetireNeedBase* ActiveNeed(const TRetireCalcs& aCalcs)
{
    return aCalcs.RetireValues().IncomeModels().ActiveModel();
}

QVariant Value(const TScenarioDataItems& aData, TRetireScenarioDataType aType)
{
    const TScenarioDataItem* item = aData.ByType(aType, true);
    return item ? item->Value : QVariant();
}

QVariant ActValue(const TScenarioDataItems& aData, TRetireScenarioDataType aType, int aActID)
{
    const TScenarioDataItem* item = aData.ByType(aType, aActID, true);
    return item ? item->Value : QVariant();
}

// A value stored before a change of units or a hand-edited text can hold a
// non-number; only numbers reach the engine.
bool Number(const QVariant& aValue, double& aOut)
{
    if (aValue.isNull())
        return false;
    bool ok = false;
    aOut = aValue.toDouble(&ok);
    return ok && std::isfinite(aOut);
}

} // namespace

double SavingsPayoutRateMax(int aPayoutMethod)
{
    return aPayoutMethod == rpmAnnuitize ? 50 : 12;
}

TRetireScenarioDataTypes TGapScenarioApplier::HandledTypes()
{
    return kHandled;
}

void TGapScenarioApplier::ReadCurrent(TScenarioDataItems& aData) const
{
    aData.Clear();
    aData.Add(rsdtInflationBeforeReitre, FCalcs.PreRetireInflation());
    aData.Add(rsdtInflationRetire, FCalcs.RetireInflation());
    if (TRetireNeedBase* need = ActiveNeed(FCalcs))
        aData.Add(rsdtAdjIncome, need->PercentOffset());
    aData.Add(rsdtRORSideFundPreRetire, FCalcs.RetireValues().PreRetireROR());
    aData.Add(rsdtRORSideFundRetire, FCalcs.RetireValues().RetireROR());
    for (int cs = 0; cs <= FCalcs.HighCS(); ++cs) {
        const TRetirePerson& p = FCalcs.Persons(cs);
        aData.Add(cs == 0 ? rsdtClientRetireAge : rsdtSpouseRetireAge, p.RetireAgeInt());
        aData.Add(cs == 0 ? rsdtClientRetireMonth : rsdtSpouseRetireMonth, p.RetireMonth());
    }
    const TSavingsActs& acts = FCalcs.SavingsActs();
    for (int i = 0; i < acts.Count(); ++i) {
        const TSavingsAct* act = acts.Items(i);
        aData.Add(rsdtSavingsContribDollar, act->ActID(), act->DepDollar().ToDouble());
        aData.Add(rsdtSavingsContribPercent, act->ActID(), act->DepPercent());
        aData.Add(rsdtSavingsAccumROR, act->ActID(), act->PreRetireInt());
        aData.Add(rsdtSavingsActive, act->ActID(), act->Active());
        aData.Add(rsdtSavingsPayoutMethod, act->ActID(), int(act->PayoutMethod()));
        aData.Add(rsdtSavingsDistROR, act->ActID(), act->PayoutROR());
        aData.Add(rsdtSavingsDistPercent, act->ActID(), act->PayoutPercent());
    }
    if (TRetireNeedBase* need = ActiveNeed(FCalcs)) {
        const TRetireCustomExpenses& expenses = need->CustomExpenses();
        for (int i = 0; i < expenses.Count(); ++i)
            aData.Add(radtSpecialExpenseActive, expenses[i].ID(), expenses[i].Active());
    }
}

void TGapScenarioApplier::Apply(const TScenarioDataItems& aScenario) const
{
    double v = 0;
    if (Number(Value(aScenario, rsdtInflationBeforeReitre), v))
        FCalcs.SetPreRetireInflation(v);
    if (Number(Value(aScenario, rsdtInflationRetire), v))
        FCalcs.SetRetireInflation(v);
    if (TRetireNeedBase* need = ActiveNeed(FCalcs); need && Number(Value(aScenario, rsdtAdjIncome), v))
        need->SetPercentOffset(v);
    if (Number(Value(aScenario, rsdtRORSideFundPreRetire), v))
        FCalcs.RetireValues().SetPreRetireROR(v);
    if (Number(Value(aScenario, rsdtRORSideFundRetire), v))
        FCalcs.RetireValues().SetRetireROR(v);
    for (int cs = 0; cs <= FCalcs.HighCS(); ++cs) {
        TRetirePerson& p = FCalcs.Persons(cs);
        if (Number(Value(aScenario, cs == 0 ? rsdtClientRetireAge : rsdtSpouseRetireAge), v) && v >= 1 && v <= 120)
            p.SetRetireAgeInt(static_cast<int>(v));
        if (Number(Value(aScenario, cs == 0 ? rsdtClientRetireMonth : rsdtSpouseRetireMonth), v) && v >= 1 && v <= 12)
            p.SetRetireMonth(static_cast<int>(v));
    }
    TSavingsActs& acts = FCalcs.SavingsActs();
    for (int i = 0; i < acts.Count(); ++i) {
        TSavingsAct* act = acts.Items(i);
        if (Number(ActValue(aScenario, rsdtSavingsContribDollar, act->ActID()), v) && v >= 0)
            act->SetDepDollar(Currency(v));
        if (Number(ActValue(aScenario, rsdtSavingsContribPercent, act->ActID()), v) && v >= 0)
            act->SetDepPercent(v);
        if (Number(ActValue(aScenario, rsdtSavingsAccumROR, act->ActID()), v))
            act->SetPreRetireInt(v);
        if (const QVariant active = ActValue(aScenario, rsdtSavingsActive, act->ActID()); active.typeId() == QMetaType::Bool)
            act->SetActActive(active.toBool());
        if (Number(ActValue(aScenario, rsdtSavingsPayoutMethod, act->ActID()), v) && v >= 0 && v <= rpmMarketResponsive)
            act->SetPayoutMethod(static_cast<TRetirePayoutMethod>(static_cast<int>(v)));
        if (Number(ActValue(aScenario, rsdtSavingsDistROR, act->ActID()), v) && v >= 0)
            act->SetPayoutROR(std::min(v, SavingsPayoutRateMax(act->PayoutMethod())));
        if (Number(ActValue(aScenario, rsdtSavingsDistPercent, act->ActID()), v) && v >= 0 && v <= 100)
            act->SetPayoutPercent(v);
    }
    if (TRetireNeedBase* need = ActiveNeed(FCalcs)) {
        TRetireCustomExpenses& expenses = need->CustomExpenses();
        for (int i = 0; i < expenses.Count(); ++i) {
            const QVariant active = ActValue(aScenario, radtSpecialExpenseActive, expenses[i].ID());
            if (active.typeId() == QMetaType::Bool)
                expenses[i].SetActive(active.toBool());
        }
    }
    FCalcs.DataChanged();
}

bool TGapScenarioApplier::Applies(const TScenarioDataItem& aItem) const
{
    if (aItem.ClientSpouse() == csSpouse && !FCalcs.HasSpouse())
        return false;
    switch (aItem.DataType()) {
    case rsdtSavingsContribDollar:
    case rsdtSavingsContribPercent:
    case rsdtSavingsAccumROR:
    case rsdtSavingsDistROR:
    case rsdtSavingsDistPercent:
    case rsdtSavingsActive:
    case rsdtSavingsPayoutMethod:
    case rsdtSavingsDistDollar:
    case rsdtSavingsPayoutAnnuityReduceMethod:
    case rsdtSavingsPayoutAnnuityReduceValue:
    case rsdtSavingsContribMethod:
        return aItem.ItemType() == sitAccount && FCalcs.SavingsActs().IndexOfID(aItem.ActID) >= 0;
    case radtSpecialExpenseActive: {
        const TRetireNeedBase* need = ActiveNeed(FCalcs);
        return aItem.ItemType() == sitAccount && need && need->CustomExpenses().IDExists(aItem.ActID);
    }
    default:
        return true;
    }
}

TScenarioApplyGuard::~TScenarioApplyGuard()
{
    try {
        FApplier.Apply(FInForce);
    } catch (const std::exception& e) {
        // A destructor must not throw; the failure is traced without values.
        Trace::TraceMsg(QStringLiteral("Restoring the scenario in force failed: %1").arg(ExceptionMessage(e)));
    }
}
