#pragma once

// The plan accounts a scenario edits, behind one face: the pre-tax and Roth
// sides of a person's defined-contribution plan, or the TSP and Roth TSP
// accounts of a federal plan; and the data types that hold each of their
// values for client and spouse.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "gap/scenarios/ScenarioDataItems.h"

class TCashValueAccount;
class TDCAccount;
class TRetireCalcs;
class TTSPBaseAccount;

// The data types of one plan account's values.
struct TScenarioPlanActTypes
{
    TRetireScenarioDataType ContribMethod, ContribDollar, ContribPercent, AccumROR, PayoutMethod, PayoutROR,
        PayoutPercent, PayoutDollar, TSPAnnuity, ReduceMethod, ReduceValue;

    static const TScenarioPlanActTypes& Of(TClientSpouse aCS, TSceanrioRetireActType aAct);
    TRetireScenarioDataTypes All() const;
};

class TScenarioPlanAct
{
public:
    // The account, or one that is not Valid when the person has none of that kind.
    TScenarioPlanAct(const TRetireCalcs& aCalcs, TClientSpouse aCS, TSceanrioRetireActType aAct);

    bool Valid() const { return FPayout != nullptr; }
    bool Federal() const { return FTSP != nullptr; }
    TClientSpouse ClientSpouse() const { return FCS; }
    TSceanrioRetireActType ActType() const { return FAct; }
    const TScenarioPlanActTypes& Types() const { return TScenarioPlanActTypes::Of(FCS, FAct); }

    // A Roth TSP account follows the pre-tax account's method.
    TRetireActDepMethod ContribMethod() const;
    void SetContribMethod(TRetireActDepMethod aValue);
    Currency ContribDollar() const;
    void SetContribDollar(Currency aValue);
    double ContribPercent() const;
    void SetContribPercent(double aValue);
    double AccumROR() const;
    void SetAccumROR(double aValue);
    // The side that pays out in retirement.
    TCashValueAccount& Payout() const { return *FPayout; }
    // The TSP annuity type; 0 outside a federal plan.
    int TSPAnnuity() const;
    void SetTSPAnnuity(int aValue);

private:
    TClientSpouse FCS;
    TSceanrioRetireActType FAct;
    TDCAccount* FDC = nullptr;
    TTSPBaseAccount* FTSP = nullptr;
    TTSPBaseAccount* FTSPPreTax = nullptr;
    TCashValueAccount* FPayout = nullptr;
};
