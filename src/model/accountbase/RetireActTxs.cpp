#include "model/accountbase/RetireActTxs.h"

#include "model/accountbase/RetireAccount.h"

QString TRetireActTx::Description() const
{
    if (IsDeposit)
        return QStringLiteral("Deposit to ") + (Target ? Target->Name() : QString());
    return QStringLiteral("Withdrawal from ") + (Source ? Source->Name() : QString());
}

TRetireActTx& TRetireActTxs::AddWithdrawal(TRetireAccount* aSource, TRetireAccount* aTarget, double aRate,
                                           Currency aAmount, TDateTime aDate)
{
    FItems.push_back(std::make_unique<TRetireActTx>(aDate, false, aSource, aTarget, aRate, aAmount));
    return *FItems.back();
}

TRetireActTx& TRetireActTxs::AddDeposit(TRetireAccount* aSource, TRetireAccount* aTarget, double aRate,
                                        Currency aAmount, TDateTime aDate)
{
    FItems.push_back(std::make_unique<TRetireActTx>(aDate, true, aSource, aTarget, aRate, aAmount));
    return *FItems.back();
}

TRetireActTx& TRetireActTxs::AddCopy()
{
    FItems.push_back(std::make_unique<TRetireActTx>());
    return *FItems.back();
}

void TRetireActTxs::AppendCopies(const TRetireActTxs& aTxs)
{
    if (&aTxs == this) {
        const int n = Count();
        for (int i = 0; i < n; ++i)
            FItems.push_back(std::make_unique<TRetireActTx>(*FItems[static_cast<std::size_t>(i)]));
        return;
    }
    for (const auto& tx : aTxs.FItems)
        FItems.push_back(std::make_unique<TRetireActTx>(*tx));
}

void TRetireActTxs::Assign(const TRetireActTxs& aTxs)
{
    if (&aTxs == this)
        return;
    FItems.clear();
    AppendAll(aTxs);
}

Currency TRetireActTxs::Total(bool aIsDeposit, bool aUseNet) const
{
    Currency total;
    for (const auto& tx : FItems)
        if (tx->IsDeposit == aIsDeposit)
            total += aUseNet ? tx->NetAmount : tx->Amount;
    return total;
}

Currency TRetireActTxs::WithdrawalsFrom(const TRetireAccount* aAccount) const
{
    Currency total;
    for (const auto& tx : FItems)
        if (!tx->IsDeposit && tx->Source == aAccount)
            total += tx->Amount;
    return total;
}

Currency TRetireActTxs::LastDepositTo(const TRetireAccount* aAccount) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->IsDeposit && (*it)->Target == aAccount)
            return (*it)->NetAmount;
    return Currency();
}
