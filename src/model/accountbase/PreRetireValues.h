#pragma once

// An account's balances and contributions before retirement: the itemized rows
// its accumulator writes and their annual form, with the display flags of the
// accumulation grids.

#include "model/accountbase/PreRetireBalances.h"

#include <QString>

class TRetireActMgr;

class TPreRetireValues
{
public:
    explicit TPreRetireValues(TRetireActMgr* aActMgr) : FActMgr(aActMgr) {}
    TPreRetireValues(const TPreRetireValues&) = delete;
    TPreRetireValues& operator=(const TPreRetireValues&) = delete;

    void Clear()
    {
        FAnnualValues.Clear();
        FItemizedValues.Clear();
    }
    bool HasTotalContrib() const { return FHasEEContrib && FHasERContrib; }
    bool HasLoanPayment() const
    {
        return FItemizedValues.Count() >= 2 && FItemizedValues.Items(1).LoanPayment > Currency();
    }
    Currency RetireBalance() const
    {
        return FItemizedValues.IsEmpty() ? Currency() : FItemizedValues.Last().TotalBalance();
    }

    TPreRetireBalances& AnnualValues() { return FAnnualValues; }
    TPreRetireBalances& ItemizedValues() { return FItemizedValues; }
    const TPreRetireBalances& ItemizedValues() const { return FItemizedValues; }
    TRetireActMgr* ActMgr() const { return FActMgr; }

    bool HasEEContrib() const { return FHasEEContrib; }
    void SetHasEEContrib(bool aValue) { FHasEEContrib = FHasEEBalance = aValue; }
    bool HasERContrib() const { return FHasERContrib; }
    void SetHasERContrib(bool aValue) { FHasERContrib = FHasERBalance = aValue; }
    bool HasContrib() const { return FHasContrib; }
    void SetHasContrib(bool aValue) { FHasContrib = aValue; }
    bool HasEEBalance() const { return FHasEEBalance; }
    bool HasERBalance() const { return FHasERBalance; }
    bool HasRMD() const { return FHasRMD; }
    bool HasBalance() const { return FHasBalance; }

    // The headers and column switches of the accumulation report, set by the account kinds.
    QString ContribHeader;
    QString BalanceGroupHeader;
    QString BalanceHeader;
    QString Tag;
    QString ERBalanceHeader;
    QString ERContribHeader;
    QString ContribGroupItemizedHeader;
    QString ContribGroupAnnualHeader;
    bool ShowBalanceAccum = true;
    bool ShowContribBalance = true;

    // Rebuilds AnnualValues from the itemized rows: one row per calendar year
    // from the manager's current year on, or, with tracking method 1, one row
    // per aPayPerYear itemized rows after the opening row.
    void UpdateAnnualizedList(int aPayPerYear);
    // Annual rows an earlier UpdateAnnualizedList built from the itemized rows
    // these hold now, with the same grouping: its result without the rebuild.
    void TakeAnnualValues(const TPreRetireBalances& aRows);

private:
    void UpdateAnnualFlags();

    bool FHasEEContrib = true;
    bool FHasContrib = true;
    bool FHasERContrib = true;
    TPreRetireBalances FAnnualValues;
    TPreRetireBalances FItemizedValues;
    TRetireActMgr* FActMgr;
    bool FHasERBalance = true;
    bool FHasEEBalance = true;
    bool FHasRMD = false;
    bool FHasBalance = false;
};
