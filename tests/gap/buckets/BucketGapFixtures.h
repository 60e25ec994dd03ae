#pragma once

// The bucket household of the engine tests with funding accounts the
// strategy's funding list can offer.

#include "../../engine/projection/buckets/BucketFixtures.h"

class TFundingTestAct : public TBucketFundingAct
{
public:
    using TBucketFundingAct::TBucketFundingAct;
    bool CanFundIncomeAlloc() const override { return true; }
    QString UniqueName() const override { return QStringLiteral("TFundingTestAct_%1").arg(ActID()); }
};

class BucketGapTest : public BucketTest
{
protected:
    TFundingTestAct* AddFunding(int aID, const QString& aName, double aToday)
    {
        auto* act = Own(std::make_unique<TFundingTestAct>(&Mgr(), &Calcs->Client(), aName));
        act->SetActID(aID);
        act->TodayBalance = AC(aToday);
        return act;
    }
};

// The strategy household of the engine's bucket tests: 4,800 a month needed
// from July 2030, a pension of 1,000 from July 2031, 150,000 in one account
// funding three buckets of one, two and two years today; the first pays from
// a 3 % fixed part, the third grows at 5 % until it pays.
class BucketStrategyHouseholdTest : public BucketGapTest
{
protected:
    BucketStrategyHouseholdTest()
    {
        auto* pension = Own(std::make_unique<TScheduledIncomeAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Pension")));
        pension->Type = ratPension;
        pension->SetActID(1);
        pension->Amount = AC(1000);
        pension->Start = AD(2031, 6, 30);
        Funding = AddFunding(2, QStringLiteral("Brokerage"), 150000);
        Strategy().SetYearsMethod(1);
        Strategy().SetFundingOccurs(1);
        Strategy().SetFlexActROR(0);
        Strategy().SetCalcMode(raacmAllowRecalc);
        Strategy().SetEditorActive(true);
        First = &AddBucket(1);
        First->Dist().SetFixedActROR(3);
        Second = &AddBucket(2);
        Second->Dist().SetUseFixedAct(false);
        Third = &AddBucket(2);
        Third->Dist().SetUseFixedAct(false);
        Third->Accum().SetROR(5);
        Allocs().FundingActs().Add(Funding, 2);
    }

    // One allocation run, as the bucket window does it.
    void Allocate()
    {
        Allocs().SetSettled(false);
        Values().Invalidate();
        (void)Months();
        Allocs().SetSettled(true);
    }

    TFundingTestAct* Funding = nullptr;
    TRetireAllocAct* First = nullptr;
    TRetireAllocAct* Second = nullptr;
    TRetireAllocAct* Third = nullptr;
};
