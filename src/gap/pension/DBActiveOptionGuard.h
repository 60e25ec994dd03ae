#pragma once

// Puts a defined-benefit account's elected option back and recalculates the
// analysis for it, on every way out of a calculation that elects others.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "model/accounts/definedbenefit/DBAccount.h"

class TDBActiveOptionGuard
{
public:
    TDBActiveOptionGuard(TRetireCalcs& aCalcs, TDBAccount& aAct) : FCalcs(aCalcs), FAct(aAct), FSaved(aAct.ActiveOptionIdx()) {}
    ~TDBActiveOptionGuard()
    {
        try {
            FAct.SetActiveOptionIdx(FSaved);
            FCalcs.RetireValues().Invalidate();
            FCalcs.RetireValues().SavingsNeededPreTax();
        } catch (...) {
            // The option is back; a recalculation that fails shows on the next refresh.
        }
    }
    TDBActiveOptionGuard(const TDBActiveOptionGuard&) = delete;
    TDBActiveOptionGuard& operator=(const TDBActiveOptionGuard&) = delete;

private:
    TRetireCalcs& FCalcs;
    TDBAccount& FAct;
    int FSaved;
};
