#pragma once

// The cash of a cash-balance election projected over the analysis months:
// once with the lost income withdrawn each month, once growing untouched,
// and the break-even rate at which it just replaces the lost income.

#include "foundation/types/Currency.h"

class TDBPlanAnalysisIncomes;

enum TDBCashProjectionEnd { cpeComplete, cpeRunOut, cpeExceeded };

class TDBCashBalanceMath
{
public:
    static constexpr double SearchLow = -100;
    static constexpr double SearchHigh = 100;
    static constexpr double SearchTolerance = 0.00009999;
    static constexpr int MaxHalvings = 100;

    // Projects aBalance at aROR percent over the rows from row 1 on (row 0 is
    // the starting month). aSlot 0-2 writes the balances into the rows; -1
    // writes nothing. Not searching, a balance the withdrawals exhaust stays 0;
    // searching, the projection stops when it runs out or passes 3 x aBalance.
    static TDBCashProjectionEnd Project(TDBPlanAnalysisIncomes& aRows, double aROR, Currency aBalance, int aSlot,
                                        bool aSearching);
    // The rate at which aBalance just pays the lost income of every row, by
    // halving between -100 and 100; false when no rate in there does (even
    // 100 % cannot replace it, or the balance never runs out).
    static bool BreakEvenROR(const TDBPlanAnalysisIncomes& aRows, Currency aBalance, double& aROR);
};
