#include "engine/projection/analysis/RetireAllocActs.h"

#include "model/accountbase/RetireActTransfers.h"
#include "engine/projection/buckets/AllocCapital.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "engine/projection/buckets/RetireAllocAct.h"

TRetireAllocActs::TRetireAllocActs(TRetireActMgr* aActMgr, TRetireValuesMonthlyMonies* aMonthlyValues)
    : TBaseRetireAccounts<TRetireAccount>(aActMgr), FMonies(aMonthlyValues),
      FSetup(std::make_unique<TIncomeAllocSetup>(aActMgr)), FMonths(std::make_unique<TAllocMonths>()),
      FFundingActs(std::make_unique<TAllocWithdrawalActs>(aActMgr))
{
    SetOwnsObjects(true);
    FSetup->FOnChanged = [this](TIncomeAllocSetup&) {
        ChangedAll();
        InvalidateAll();
    };
    FSetup->FOnInitStartDates = [this](TIncomeAllocSetup&) { RecalcDates(); };
}

TRetireAllocActs::~TRetireAllocActs()
{
    RetireAccountLists::TraceListDestroyed(ClassName(), Count());
    // The buckets go while the setup and funding list they read still exist.
    Clear();
}

void TRetireAllocActs::Assign(const TRetireAllocActs& aSource)
{
    if (&aSource == this)
        return;
    Clear();
    FSetup->Assign(*aSource.FSetup);
    for (int i = 0; i < aSource.Count(); ++i) {
        const TRetireAllocAct* src = aSource.Bucket(i);
        AddBucket(src->ActID(), src->TRetireAccount::Name()).Assign(*src);
    }
    FAllocsSettled = aSource.FAllocsSettled;
}

// Every bucket draws on the one funding list of the strategy.
bool TRetireAllocActs::IsWithdrawalSource(const TRetireAccount* aAct) const
{
    return Count() > 0 && FFundingActs->ContainsAct(aAct);
}

void TRetireAllocActs::RemoveWithdrawalAct(const TRetireAccount* aAct) { FFundingActs->RemoveAct(aAct); }
