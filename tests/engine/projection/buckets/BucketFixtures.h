#pragma once

// A household for the bucket tests: the analysis of the analysis tests with a
// client retiring at the end of June 2030 and living five years more, the
// income allocation strategy switched on, and a funding account whose
// balances the tests set.

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActTransfers.h"
#include "foundation/routines/NumberRoutines.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/buckets/AllocCapital.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "engine/projection/buckets/RetireAllocAct.h"

#include <gtest/gtest.h>

#include "../analysis/AnalysisFixtures.h"

#include <memory>
#include <vector>

// A source of bucket money that pays nothing itself.
class TBucketFundingAct : public TAnalysisTestAct, public ITxWithdrawalAct
{
public:
    TBucketFundingAct(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName)
        : TAnalysisTestAct(aMgr, aPerson, aName), FWithdrawals(this)
    {
    }

    bool Active() const override { return IsActive; }
    bool ActHasDist() const override { return false; }
    bool HasBalance() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return true; }
    Currency RequestFunds(TRetireActRequestContext&, double& aPercentTaxable) override
    {
        aPercentTaxable = 1;
        return Currency();
    }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double&, Currency&,
                            TRetireUpdatedBalances*) override
    {
        return Currency();
    }

    QString GetUniqueName() const override { return UniqueName(); }
    QString GetActName(bool) const override { return Name(); }
    TTxWithdrawals& GetWithdrawals() override { return FWithdrawals; }
    TClientSpouse GetOwner() const override { return Owner; }
    bool GetDirty() const override { return Dirty(); }
    void Calculate() override { TAnalysisTestAct::Calculate(); }
    TRetireActMgr* GetActMgr() const override { return ActMgr(); }
    Currency GetRetireBalance() override { return RetireBalance; }
    Currency GetTodayBalance() override { return TodayBalance; }
    Currency GetTodayBalanceAfterTx() override { return TodayBalance - FWithdrawals.GetWithdrawalTotal(ttToday); }
    Currency GetRetireBalanceAfterTx() override { return RetireBalance - FWithdrawals.GetWithdrawalTotal(ttRetire); }
    void Changed() override { TAnalysisTestAct::Changed(); }
    TRetireAccount* GetAccount() override { return this; }

    Currency TodayBalance;
    Currency RetireBalance;
    TClientSpouse Owner = csClient;
    bool IsActive = true;

private:
    TTxWithdrawals FWithdrawals;
};

class BucketTest : public AnalysisTest
{
protected:
    BucketTest()
    {
        Calcs->Client().SetRetireLifeExpectAgeData(70);
        Mgr().Transfers().SetHasTransfers(true);
    }

    TRetireAllocActs& Allocs() { return Calcs->IncomeAllocActs(); }
    TIncomeAllocSetup& Strategy() { return Allocs().Setup(); }

    // A bucket of aYears distribution years.
    TRetireAllocAct& AddBucket(int aYears)
    {
        TRetireAllocAct& bucket = Allocs().AddNew();
        bucket.Dist().SetNumYears(aYears);
        return bucket;
    }

    template <class T>
    T* Own(std::unique_ptr<T> aAct)
    {
        T* act = aAct.get();
        Accounts.push_back(std::move(aAct));
        return act;
    }

    std::vector<std::unique_ptr<TRetireAccount>> Accounts;
};
