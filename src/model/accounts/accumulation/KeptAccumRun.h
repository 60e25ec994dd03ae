#pragma once

// The last accumulation run of one account and its accumulator, kept with
// what it started from: a run that starts from the same state takes its
// rows and end state back instead of working through the dates again. The
// account compares its own settings; this compares what the run reads
// besides: the schedule it ran over, the owner's limit inputs, the limit
// record and the accumulator as initialized.

#include "model/accounts/accumulation/ActAccumulator.h"

#include "model/accountbase/PreRetireBalances.h"
#include "foundation/model/AnnualContribInfo.h"

class IContributionLimits;
class TCashCalcRetireBalance;
class TPreRetireValues;

class TKeptAccumRun
{
public:
    TKeptAccumRun() = default;
    TKeptAccumRun(const TKeptAccumRun&) = delete;
    TKeptAccumRun& operator=(const TKeptAccumRun&) = delete;

    bool Valid() const { return FValid; }
    void Clear() { FValid = false; }
    // Whether a run started by aCalc starts as the kept one did.
    bool StartMatches(const TCashCalcRetireBalance& aCalc, const TBaseActAccumulator& aAct,
                      const TAnnualContribInfo& aLimits) const;
    // Before the dates: what the run starts from.
    void TakeStart(const TCashCalcRetireBalance& aCalc, const TBaseActAccumulator& aAct,
                   const TAnnualContribInfo& aLimits);
    // After the dates: what the run left.
    void TakeEnd(const TBaseActAccumulator& aAct, const TAnnualContribInfo& aLimits, const TPreRetireValues& aValues);
    // Puts back what the kept run left; the caller finalizes as the run would.
    void Restore(TBaseActAccumulator& aAct, TAnnualContribInfo& aLimits, TPreRetireValues& aValues) const;

    // Every field of the two records is the same.
    static bool SameLimits(const TAnnualContribInfo& aLeft, const TAnnualContribInfo& aRight);

private:
    bool FValid = false;
    int FBuildCount = -1;
    const TRetirePersonBase* FPerson = nullptr;
    int FBirthYear = 0;
    int FRMDYear = 0;
    double FPreRetireCOLA = 0;
    // The installed limit tables the run's yearly limits came from.
    const IContributionLimits* FLimitTables = nullptr;
    TBaseActAccumulator::TRunStart FActStart;
    TAnnualContribInfo FLimitsStart;
    TBaseActAccumulator::TRunEnd FActEnd;
    TAnnualContribInfo FLimitsEnd;
    TPreRetireBalances FRows;
};
