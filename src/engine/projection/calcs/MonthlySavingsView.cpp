#include "engine/projection/calcs/MonthlySavingsView.h"

#include "engine/projection/person/RetireValuesTimePeriods.h"

#include <cmath>

int TMonthlySavingsView::Count() const { return FMonths.Count(); }

double TMonthlySavingsView::MonthlyRate(int aIndex) const
{
    const double rate = FMonths[aIndex].MonthlyRate();
    return rate == 0 ? 1.0 : rate;
}

Currency TMonthlySavingsView::Shortfall(int aIndex) const { return FMonths[aIndex].Shortfall(); }

void TMonthlySavingsView::ShortfallTierIncomes(int aIndex, double aBracket, Currency& aPreTax,
                                               Currency& aAfterTax) const
{
    const TShortfallBrackets& brackets = FMonths[aIndex].ShortfallBrackets();
    Currency preTax;
    Currency afterTax;
    for (int i = 0; i < brackets.Count(); ++i) {
        const TShortfallBracket& b = brackets[i];
        if (aBracket < 0 || std::fabs(b.Bracket() - aBracket) <= 0.0001) {
            preTax += b.PreTaxShortfall();
            afterTax += b.AfterTaxShortfall();
        }
    }
    aPreTax = preTax;
    aAfterTax = afterTax;
}

void TMonthlySavingsView::SetNewSavings(int aIndex, Currency aBalance, Currency aIncome)
{
    TRetireValuesTimePeriod& period = FMonths[aIndex];
    period.SetNewSavingsBalance(aBalance);
    period.SetNewSavingsIncome(aIncome);
}

Currency GetAddSavingsNeeded(TRetireValuesMonthlyMonies& aMonths, double aRetireRate,
                             TRetireTaxSavingsMethod aSavingsMethod, TRetireTaxMethod aTaxMethod,
                             double aFlatTaxInverseRate, double aBracket, bool aStore)
{
    aMonths.SetRetireRate(aRetireRate);
    TMonthlySavingsView view(aMonths);
    return CalcAddSavingsNeeded(view, aSavingsMethod, aTaxMethod, aFlatTaxInverseRate, aBracket, aStore);
}

TPreAndAfterTaxSavings GetPreAndAfterTaxSavingsNeeded(TRetireValuesMonthlyMonies& aMonths, double aRetireRate,
                                                      TRetireTaxMethod aTaxMethod, double aFlatTaxInverseRate,
                                                      double aBracket, bool aStore)
{
    aMonths.SetRetireRate(aRetireRate);
    TMonthlySavingsView view(aMonths);
    return CalcPreAndAfterTaxSavingsNeeded(view, aTaxMethod, aFlatTaxInverseRate, aBracket, aStore);
}
