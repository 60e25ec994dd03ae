#pragma once

// The rows a balance-carrying account writes while it accumulates before
// retirement, in ascending date order, with look-ups by date and year.

#include "model/accountbase/RetireActTxs.h"

#include <memory>
#include <vector>

class TPreRetireBalance
{
public:
    explicit TPreRetireBalance(TDateTime aDate = 0) { SetDate(aDate); }
    TPreRetireBalance(TDateTime aDate, double aROR, Currency aEEContrib, Currency aEEInterest, Currency aEEBalance,
                      Currency aERContrib, Currency aERInterest, Currency aERBalance, Currency aLoanPayment,
                      Currency aInterest, Currency aBalance, Currency aFee, Currency aRMD);
    TPreRetireBalance(const TPreRetireBalance&) = delete;
    TPreRetireBalance& operator=(const TPreRetireBalance&) = delete;

    // A row of aDate with every value 0 and no transactions, as a new one.
    void Reset(TDateTime aDate);

    // Combines the rates, adds the flows, the balances only when asked.
    void AddValues(const TPreRetireBalance& aItem, bool aAddBalances);
    void AssignDateValues(const TPreRetireBalance& aItem);
    // Every value and a copy of the transactions.
    void AssignAll(const TPreRetireBalance& aItem);

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime aValue);
    int Month() const { return FMonth; }
    int Year() const { return FYear; }
    Currency TotalBalance() const { return Balance + ERBalance + EEBalance; }
    TRetireActTxs& Txs() { return FTxs; }
    const TRetireActTxs& Txs() const { return FTxs; }

    double ROR = 0;
    Currency EEContrib, EEInterest, EEBalance;
    Currency ERContrib, ERInterest, ERBalance;
    Currency LoanPayment;
    Currency Interest;
    Currency Balance;
    Currency TotalContrib;
    Currency Fee;
    Currency RMD;

private:
    TDateTime FDate = 0;
    // The date of another row, already taken apart.
    void CopyDate(const TPreRetireBalance& aItem);
    int FMonth = 0;
    int FYear = 0;
    TRetireActTxs FTxs;
};

class TPreRetireBalances
{
public:
    TPreRetireBalances() = default;
    TPreRetireBalances(const TPreRetireBalances&) = delete;
    TPreRetireBalances& operator=(const TPreRetireBalances&) = delete;

    TPreRetireBalance& AddRow(TDateTime aDate, double aROR, Currency aEEContrib, Currency aEEInterest,
                              Currency aEEBalance, Currency aERContrib, Currency aERInterest, Currency aERBalance,
                              Currency aLoanPayment, Currency aInterest, Currency aBalance, Currency aFee,
                              Currency aRMD);
    TPreRetireBalance& AddDate(TDateTime aDate);
    TPreRetireBalance& Add(TDateTime aDate, Currency aBalance);
    void AddAllValues(const TPreRetireBalances& aPreRetireValues);
    // The rows of aRows from aFirst on, each copied whole, after this list's;
    // Assign: aRows' rows alone. For a result kept and taken back.
    void AppendRows(const TPreRetireBalances& aRows, int aFirst = 0);
    void Assign(const TPreRetireBalances& aRows)
    {
        Clear();
        AppendRows(aRows);
    }

    int IndexOfDate(TDateTime aDate) const;
    int NearestIndex(TDateTime aDate) const;
    TPreRetireBalance* NearestRow(TDateTime aDate) const;
    Currency BalanceForDate(TDateTime aDate) const;
    // aDate falls from the first row's date through the last's. Inline: the
    // projection asks it of an account on every posting.
    bool Spans(TDateTime aDate) const
    {
        return !FItems.empty() && !(aDate < FItems.front()->Date()) && !(aDate > FItems.back()->Date());
    }
    Currency EOYBalance(int aYear) const;
    Currency ContribsForYear(int aYear) const;
    Currency EEContribForYear(int aYear) const;
    bool HasTxs() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TPreRetireBalance& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TPreRetireBalance& Last() const { return Items(Count() - 1); }
    // The rows go to the spares. Inline: an account clears its lists, most
    // of them empty, whenever it is invalidated or calculated.
    void Clear()
    {
        if (!FItems.empty())
            SpareRows();
    }

private:
    void SpareRows();
    // A spare row reset to aDate, else a new one. Every row of the list comes
    // from here, so the spares never outnumber the most rows the list held.
    std::unique_ptr<TPreRetireBalance> TakeRow(TDateTime aDate);
    TPreRetireBalance& AppendRow(TDateTime aDate)
    {
        FItems.push_back(TakeRow(aDate));
        return *FItems.back();
    }

    std::vector<std::unique_ptr<TPreRetireBalance>> FItems;
    // Rows of the last Clear: an account clears its rows at each calculation
    // and writes about as many again.
    std::vector<std::unique_ptr<TPreRetireBalance>> FSpares;
};
