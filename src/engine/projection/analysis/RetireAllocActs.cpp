#include "engine/projection/analysis/RetireAllocActs.h"

#include "engine/RetireActTransfers.h"

TRetireAllocActs::TRetireAllocActs(TRetireActMgr* aActMgr, TRetireValuesMonthlyMonies* aMonthlyValues)
    : TBaseRetireAccounts<TRetireAccount>(aActMgr), FMonthlyValues(aMonthlyValues)
{
    SetOwnsObjects(true);
}

TRetireAllocActs::~TRetireAllocActs() = default;

void TRetireAllocActs::Assign(const TRetireAllocActs& aSource)
{
    FSettled = aSource.FSettled;
}

bool TRetireAllocActs::IsWithdrawalSource(const TRetireAccount* aAct) const
{
    for (TRetireAccount* act : List())
        if (auto* bucket = dynamic_cast<ITxIncomeAllocDepositAct*>(act))
            if (bucket->GetFundingActs().ContainsAct(aAct))
                return true;
    return false;
}

void TRetireAllocActs::RemoveWithdrawalAct(const TRetireAccount* aAct)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (auto* bucket = dynamic_cast<ITxIncomeAllocDepositAct*>(Items(i)))
            bucket->GetFundingActs().RemoveAct(aAct);
}
