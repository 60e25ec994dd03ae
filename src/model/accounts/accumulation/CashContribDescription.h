#pragma once
// One English sentence describing how an account's employee contributions
// develop: the contribution now, a dated change and the yearly increase rule.
// The contribution pages and the savings reports show it.

#include "model/accountbase/RetireAccount.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <cstdint>

class TRetireAccount;

// The contribution settings a description is built from.
struct TCashContribDescripRec
{
    double MaxSplitPercent = 0;
    double EventYears = 0;
    std::uint8_t ContribMethod = 0;
    double PercentContrib = 0;
    Currency DollarContrib;
    std::uint8_t IncMethod = 0;
    double IncPercent = 0;
    double IncDollar = 0;
    double IncPercentage = 0;
    std::uint8_t IncLimitMethod = 0;
    int IncYears = 0;
    double MaxIncValue = 0;
    bool HasMaxContrib = false;
    double MaxContrib = 0;
    bool HasRothSplit = false;
    bool IsPreTaxSide = false;
    bool UsesMaxContribMethod = false;
};

// Empty for no account or an account without contribution settings.
QString GetCashAccountContribDescription(const TRetireAccount* aAccount);
// Raises ERetireAccountError for an account without contribution settings.
void FillCashContribDescripRec(const TRetireAccount& aAccount, TCashContribDescripRec& aRec);

// The contribution value of the record's method (0 for the maximum).
double CashContribRecValue(const TCashContribDescripRec& aRec);
// The yearly step of the record's increase rule (0 without one).
double CashContribRecIncValue(const TCashContribDescripRec& aRec);
bool CashContribRecHasIncrease(const TCashContribDescripRec& aRec);
// Dollars for the dollar method, else a percent with up to four decimals.
QString CashContribAmountText(int aContribMethod, double aValue);
