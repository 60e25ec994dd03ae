#pragma once

// Money movements between two accounts in a period.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <memory>
#include <vector>

class TRetireAccount;

class TRetireActTx
{
public:
    TRetireActTx() = default;
    TRetireActTx(TDateTime aDate, bool aIsDeposit, TRetireAccount* aSource, TRetireAccount* aTarget, double aRate,
                 Currency aAmount)
        : Date(aDate), IsDeposit(aIsDeposit), Source(aSource), Target(aTarget), Amount(aAmount), Rate(aRate),
          NetAmount(aAmount)
    {
    }

    // "Deposit to <target>" or "Withdrawal from <source>".
    QString Description() const;
    void Assign(const TRetireActTx& aTx) { *this = aTx; }

    TDateTime Date = 0;
    bool IsDeposit = false;
    TRetireAccount* Source = nullptr;
    TRetireAccount* Target = nullptr;
    Currency Amount;
    double Rate = 0;
    Currency NetAmount;
};

class TRetireActTxs
{
public:
    TRetireActTxs() = default;
    TRetireActTxs(const TRetireActTxs&) = delete;
    TRetireActTxs& operator=(const TRetireActTxs&) = delete;

    TRetireActTx& AddWithdrawal(TRetireAccount* aSource, TRetireAccount* aTarget, double aRate, Currency aAmount,
                                TDateTime aDate);
    TRetireActTx& AddDeposit(TRetireAccount* aSource, TRetireAccount* aTarget, double aRate, Currency aAmount,
                             TDateTime aDate);
    TRetireActTx& AddCopy();
    // Inline for the empty lists most months hand on.
    void AppendAll(const TRetireActTxs& aTxs)
    {
        if (!aTxs.FItems.empty())
            AppendCopies(aTxs);
    }
    void Assign(const TRetireActTxs& aTxs);
    void Clear() { FItems.clear(); }

    Currency Total(bool aIsDeposit, bool aUseNet) const;
    Currency WithdrawalsFrom(const TRetireAccount* aAccount) const;
    // 0 when no deposit went to aAccount.
    Currency LastDepositTo(const TRetireAccount* aAccount) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireActTx& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    void AppendCopies(const TRetireActTxs& aTxs);

    std::vector<std::unique_ptr<TRetireActTx>> FItems;
};
