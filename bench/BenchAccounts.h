#pragma once

// The least account a benchmark needs: a taxable pension account with a
// balance that answers every request with nothing, so the timing is of the
// code around it.

#include "model/accountbase/RetireAccount.h"

class TBenchAccount : public TRetireAccount
{
public:
    using TRetireAccount::TRetireAccount;
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return true; }
    bool HasRetireBalance() const override { return true; }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    QString UniqueName() const override { return Name(); }
    TRetireAccountType RetireAccountType() const override { return ratPension; }
    Currency RequestFunds(TRetireActRequestContext&, double&) override { return {}; }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double&, Currency&,
                            TRetireUpdatedBalances*) override
    {
        return {};
    }
};
