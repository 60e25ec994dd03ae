#pragma once

// What an account offers to the drawing order: its balance at retirement, its
// rate of return in retirement, its payout method and the taxation of its
// distributions. Accounts that take part in distributions implement it; the
// ordering finds it with dynamic_cast.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

class TRetireAccount;

class IRetireActDistOptions
{
public:
    virtual ~IRetireActDistOptions() = default;
    virtual Currency GetRetireActBalance() = 0;
    virtual bool GetHasRetireROR() const = 0;
    virtual double GetRetireROR() const = 0;
    virtual TRetireAccount* GetAccount() = 0;
    virtual TRetirePayoutMethod GetPayoutMethod() const = 0;
    virtual bool GetHasPayoutMethod() const = 0;
    virtual int GetActID() const = 0;
    virtual TRetireSavingsTaxBasis GetTaxBasis() const = 0;
};
