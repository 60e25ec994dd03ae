#pragma once

// The tax questions of one retirement year over its rate schedule: the
// after-tax income of a taxable income, the gross-up of a needed after-tax
// income on top of a salary, the split of an income over the brackets and the
// room left in a bracket.

#include "foundation/types/Exceptions.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

class TTaxBracketTiers;

ZARQ_DECLARE_EXCEPTION(ERetireTaxError, Exception)

class TRetireTaxCalc : public TBaseRetireTaxTableModel
{
public:
    TRetireTaxCalc() = default;
    // As made: no tiers, no inflation; the tiers' room is kept.
    void Reset()
    {
        FTaxTableTiers.Clear();
        FTaxTableTiers.Description().clear();
        FInflation = 1;
    }

    // Percent a year; held as the growth factor 1 + rate / 100.
    double InflationRate() const { return (FInflation - 1) * 100; }
    void SetInflationRate(double aValue) { FInflation = aValue * 0.01 + 1; }
    double Inflation() const { return FInflation; }

    // The income less its tax; the tax of every tier reached is added to
    // aTiers when given. An income at a bound belongs to the tier ending there.
    Currency GetAfterTaxIncome(TTaxBracketTiers* aTiers, Currency aTaxableIncome) const;
    // The total pre-tax income (salary included) whose after-tax income is
    // aAfterTaxIncomeNeeded plus the salary's after-tax income. Raises
    // ERetireTaxError when no income reaches it (a top rate of 100 percent or more).
    Currency GetPreTaxIncomeNeeded(Currency aAfterTaxIncomeNeeded, Currency aTaxableSalary) const;
    // Bounds of the first tier of that rate (within 0.00009); 0 and 0 when none.
    void GetBracketIncomeByRate(double aRate, Currency& aLow, Currency& aHigh) const;
    // The rate of the tier an income falls in; raises ERetireTaxError on an empty schedule.
    double GetBracketByTaxableIncome(Currency aTaxableIncome) const;
    // The tier above the income, else the top tier; 0, 0, 0 on an empty schedule.
    void GetMarginalTaxBracket(Currency aTaxableIncome, double& aBracket, Currency& aLow, Currency& aHigh) const;
    // Spreads an after-tax amount drawn on top of the year-to-date taxable
    // income over the brackets (into aTiers when given); the pre-tax income it takes.
    Currency GetMarginalIncomeTaxTiers(TTaxBracketTiers* aTiers, Currency aAfterTaxIncome,
                                       Currency aYTDTaxableIncome) const;
    // The after-tax income that aTaxableIncome adds above the year-to-date
    // income, with the taxes and after-tax income it adds per tier in aTiers.
    Currency CalcIncrementalAfterTaxIncome(TTaxBracketTiers& aTiers, Currency aTaxableIncome,
                                           Currency aYTDTaxableIncome) const;
    // The rate (a fraction, held as money) of the first tier with a cent of
    // room above the income, and that room (999,999,999.00 in the open top tier).
    Currency GetEffecitveMarginalTaxBracket(Currency aYTDTaxableIncome, Currency& aTaxableIncomeInBacket) const;
    // The income that still fits under the highest tier taxed at aBracket or less.
    Currency GetIncomeUnderBracket(Currency aYTDTaxableIncome, double aBracket) const;

private:
    // Whether each tier's rate is above the one before (by more than the rate tolerance).
    bool RatesRise() const;
    // CalcIncrementalAfterTaxIncome over rising rates, tier by tier without the two lists.
    Currency IncrementOverRisingRates(TTaxBracketTiers& aTiers, Currency aTaxableIncome,
                                      Currency aYTDTaxableIncome) const;

    double FInflation = 1;
};
