#include "gap/scenarios/ScenarioPlanActs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAnnuities.h"
#include "model/plans/PensionPlanData.h"

#include <algorithm>

namespace {

constexpr TRetireScenarioDataType PlanType(int aOrdinal)
{
    return static_cast<TRetireScenarioDataType>(aOrdinal);
}

// Client pre-tax, client Roth, spouse pre-tax, spouse Roth: the stored ordinals.
const TScenarioPlanActTypes kPlanActTypes[4] = {
    {PlanType(89), PlanType(8), PlanType(9), PlanType(10), PlanType(11), PlanType(12), PlanType(13), PlanType(56),
     PlanType(57), PlanType(75), PlanType(76)},
    {PlanType(90), PlanType(44), PlanType(45), PlanType(46), PlanType(47), PlanType(48), PlanType(49), PlanType(58),
     PlanType(59), PlanType(77), PlanType(78)},
    {PlanType(91), PlanType(18), PlanType(19), PlanType(20), PlanType(21), PlanType(22), PlanType(23), PlanType(60),
     PlanType(61), PlanType(79), PlanType(80)},
    {PlanType(92), PlanType(50), PlanType(51), PlanType(52), PlanType(53), PlanType(54), PlanType(55), PlanType(62),
     PlanType(63), PlanType(81), PlanType(82)},
};

} // namespace

const TScenarioPlanActTypes& TScenarioPlanActTypes::Of(TClientSpouse aCS, TSceanrioRetireActType aAct)
{
    return kPlanActTypes[(aCS == csSpouse ? 2 : 0) + (aAct == sratRoth ? 1 : 0)];
}

TRetireScenarioDataTypes TScenarioPlanActTypes::All() const
{
    return {ContribMethod, ContribDollar, ContribPercent, AccumROR,   PayoutMethod, PayoutROR,
            PayoutPercent, PayoutDollar,  TSPAnnuity,     ReduceMethod, ReduceValue};
}

TScenarioPlanAct::TScenarioPlanAct(const TRetireCalcs& aCalcs, TClientSpouse aCS, TSceanrioRetireActType aAct)
    : FCS(aCS), FAct(aAct)
{
    if (aCS > aCalcs.HighCS())
        return;
    TRetirePerson& person = aCalcs.Persons(aCS);
    if (person.PensionActType() == pptDB && GetIsFederalPlan(person.PlanID())) {
        auto* fed = dynamic_cast<TFederalAccount*>(person.DBAct());
        if (!fed || !fed->TSPAct())
            return;
        FTSPPreTax = fed->TSPAct();
        if (aAct == sratPreTax)
            FTSP = fed->TSPAct();
        else if (fed->TSPRothAct() && fed->TSPRothAct()->Active())
            FTSP = fed->TSPRothAct();
        FPayout = FTSP;
    } else if (person.PensionActType() == pptDC) {
        FDC = person.DCAct();
        if (!FDC)
            return;
        if (aAct == sratPreTax)
            FPayout = &FDC->Payout();
        else if (FDC->RothAct().Active())
            FPayout = &FDC->RothAct();
    }
}

TRetireActDepMethod TScenarioPlanAct::ContribMethod() const
{
    if (FTSP)
        return FTSPPreTax->ContribMethod();
    if (!FDC)
        return radmPercentOfPay;
    return FAct == sratRoth ? FDC->RothAct().ContribMethod() : FDC->ContribMethod();
}

void TScenarioPlanAct::SetContribMethod(TRetireActDepMethod aValue)
{
    if (FTSP)
        FTSPPreTax->SetTSPContribMethod(static_cast<quint8>(aValue));
    else if (FDC && FAct == sratRoth)
        FDC->RothAct().SetContribMethod(aValue);
    else if (FDC)
        FDC->SetContribMethod(aValue);
}

Currency TScenarioPlanAct::ContribDollar() const
{
    if (FTSP)
        return FTSP->ContribDollar();
    if (!FDC)
        return {};
    return FAct == sratRoth ? FDC->RothAct().ElectiveDollar() : FDC->ElectiveDollar();
}

void TScenarioPlanAct::SetContribDollar(Currency aValue)
{
    if (FTSP)
        FTSP->SetContribDollar(aValue);
    else if (FDC && FAct == sratRoth)
        FDC->RothAct().SetElectiveDollar(aValue);
    else if (FDC)
        FDC->SetElectiveDollar(aValue);
}

double TScenarioPlanAct::ContribPercent() const
{
    if (FTSP)
        return FTSP->ContribPercent();
    if (!FDC)
        return 0;
    return FAct == sratRoth ? FDC->RothAct().ElectivePercent() : FDC->ElectivePercent();
}

void TScenarioPlanAct::SetContribPercent(double aValue)
{
    if (FTSP)
        FTSP->SetContribPercent(aValue);
    else if (FDC && FAct == sratRoth)
        FDC->RothAct().SetElectivePercent(aValue);
    else if (FDC)
        FDC->SetElectivePercent(aValue);
}

double TScenarioPlanAct::AccumROR() const
{
    if (FTSP)
        return FTSP->AccumROR();
    if (!FDC)
        return 0;
    return FAct == sratRoth ? FDC->RothAct().AccumROR() : FDC->AccumROR();
}

void TScenarioPlanAct::SetAccumROR(double aValue)
{
    if (FTSP)
        FTSP->SetAccumROR(aValue);
    else if (FDC && FAct == sratRoth)
        FDC->RothAct().SetAccumROR(aValue);
    else if (FDC)
        FDC->SetAccumROR(aValue);
}

int TScenarioPlanAct::TSPAnnuity() const
{
    return FTSP ? static_cast<int>(FTSP->AnnuityOption()) : 0;
}

void TScenarioPlanAct::SetTSPAnnuity(int aValue)
{
    if (FTSP && aValue >= 0 && aValue < TSPAnnuityOptionCount)
        FTSP->SetAnnuityOption(static_cast<TFedTSPAnnuityOption>(aValue));
}
