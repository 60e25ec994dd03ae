#pragma once

// A month's transfers between accounts (a lump sum deposited into an account,
// an ESOP paid into its receiving account), handed to the accounts that
// receive them. Both projection passes post them this way; only how the
// taxes of a transfer are worked out differs.

#include "foundation/types/Currency.h"

#include <functional>

class TRetireActTx;
class TRetireActTxs;
class TRetireValuesTimePeriod;

// The taxes of the part of a transfer whose taxability the receiving account
// does not share (aTaxable, the transfer's amount at its source's percent
// taxable); the pass records them against the source.
using TTransferTaxes = std::function<Currency(const TRetireActTx& aTx, Currency aTaxable)>;

// Without aTaxes nothing is taxed. A target receives the money after its
// taxes, so what leaves the sources is what the targets take plus the taxes.
// Raises ERetireProjectionError for a transfer no account may receive.
void PostMonthTransfers(TRetireValuesTimePeriod& aMonth, TRetireActTxs& aTxs, const TTransferTaxes& aTaxes);
