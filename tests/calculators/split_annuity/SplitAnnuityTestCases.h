#pragma once

// Split annuity cases shared by the model, solver and report tests.

#include "calculators/split_annuity/NTierCalc.h"

#include <memory>

namespace SplitAnnuityCases {

// 100,000 today, an immediate first allocation paying 5 years and a final
// allocation growing 5 years, everything at 6%; nothing calculated yet.
inline std::unique_ptr<TNTierCalcClass> TwoTiers(TNTierSolveFor aSolveFor = TNTierSolveFor::ntsfIncome)
{
    auto calc = std::make_unique<TNTierCalcClass>();
    calc->SetTierCount(2);
    calc->SetTaxRate(0.25);
    calc->SetInflation(0);
    calc->Tier(0).SetDistYears(5);
    calc->FinalTier().SetDistYears(0);
    for (int i = 0; i < 2; ++i) {
        calc->Tier(i).SetAccumROR(TRate(0.06));
        calc->Tier(i).SetPayoutROR(TRate(0.06));
    }
    calc->SetSolveFor(aSolveFor);
    calc->SetInitialPrincipal(100000);
    return calc;
}

} // namespace SplitAnnuityCases
