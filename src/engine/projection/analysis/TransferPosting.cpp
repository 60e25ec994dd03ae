#include "engine/projection/analysis/TransferPosting.h"

#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accounts/accumulation/CashValueAccount.h"

#include <cmath>

void PostMonthTransfers(TRetireValuesTimePeriod& aMonth, TRetireActTxs& aTxs, const TTransferTaxes& aTaxes)
{
    const TDateTime date = aMonth.Date();
    TRetireActTxs followUps;
    for (int t = 0; t < aTxs.Count(); ++t) {
        TRetireActTx& tx = aTxs.Items(t);
        TRetireAccount* target = tx.Target;
        if (!target)
            continue;
        bool credited = false;
        if (aTaxes) {
            // A balance account taxed above its cost always takes taxed money after its taxes. Its
            // taxable share is that of the month when projected, else of its latest balance: a
            // month not yet projected has no balance to read and would look tax-free.
            auto* cashTarget = dynamic_cast<TCashValueAccount*>(target);
            const bool aboveCost = cashTarget && (cashTarget->TaxMethod() == rstbAboveCost ||
                                                  cashTarget->TaxMethod() == rstbAboveCostsAndDep);
            const double targetPercent = aboveCost && !target->MonthlyValues().ItemByDate(date)
                                             ? target->TaxableFraction()
                                             : target->PercentTaxableForDate(date);
            if (std::fabs(tx.Rate - targetPercent) > 0.0001) {
                if (targetPercent >= 1)
                    throw ERetireProjectionError(
                        QStringLiteral("Withdrawal to a fully taxable account (%1) from an accoun that is not fully "
                                       "taxable (%2) is not allowed.")
                            .arg(target->Name(), tx.Source ? tx.Source->Name() : QString()));
                const Currency taxable = CentsHalfEvenOf(tx.Amount, tx.Rate);
                const Currency taxes = taxable > Currency() ? aTaxes(tx, taxable) : Currency();
                if (targetPercent != 0 || aboveCost) {
                    if (!cashTarget)
                        throw ERetireProjectionError(
                            QStringLiteral("Transfers to a partially taxable account must targert specific account "
                                           "types. %1 [%2] is not permitted.")
                                .arg(target->Name(), target->GetClassName()));
                    cashTarget->MakeTaxTransferDeposit(date, tx.Amount - taxes);
                    credited = true;
                }
                tx.NetAmount = tx.Amount - taxes;
            }
        }
        // A target credited above holds the money after its taxes; handing it the
        // transfer as well would credit it a second time.
        if (credited) {
            followUps.AddDeposit(tx.Source, target, tx.Rate, tx.NetAmount, date);
        } else if (tx.NetAmount != tx.Amount) {
            // The taxes stay with the tax records: the target takes what is left.
            TRetireActTx net(tx.Date, tx.IsDeposit, tx.Source, target, tx.Rate, tx.NetAmount);
            target->MakeTransferDeposit(net, followUps, date);
        } else {
            target->MakeTransferDeposit(tx, followUps, date);
        }
    }
    aMonth.Accounts().Transfers().AppendAll(aTxs);
    aMonth.Accounts().Transfers().AppendAll(followUps);
}
