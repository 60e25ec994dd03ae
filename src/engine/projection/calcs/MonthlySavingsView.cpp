#include "engine/projection/calcs/MonthlySavingsView.h"

#include "engine/projection/person/RetireValuesTimePeriods.h"

#include <cmath>

int TMonthlySavingsView::Count() const { return FMonths.Count(); }

Currency TMonthlySavingsView::Shortfall(int aIndex) const { return FMonths[aIndex].Shortfall(); }

namespace {

double SavingsViewRate(const TRetireValuesTimePeriod& aMonth)
{
    const double rate = aMonth.MonthlyRate();
    return rate == 0 ? 1.0 : rate;
}

void SavingsViewTierIncomes(TRetireValuesTimePeriod& aMonth, double aBracket, Currency& aPreTax,
                            Currency& aAfterTax)
{
    const TShortfallBrackets& brackets = aMonth.ShortfallBrackets();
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

TRetireValuesTimePeriod& SavingsViewPeriod(const std::unique_ptr<TRetireIncomeNeed>& aItem)
{
    return static_cast<TRetireValuesTimePeriod&>(*aItem);
}

} // namespace

double TMonthlySavingsView::MonthlyRate(int aIndex) const { return SavingsViewRate(FMonths[aIndex]); }

void TMonthlySavingsView::ShortfallTierIncomes(int aIndex, double aBracket, Currency& aPreTax,
                                               Currency& aAfterTax) const
{
    SavingsViewTierIncomes(FMonths[aIndex], aBracket, aPreTax, aAfterTax);
}

void TMonthlySavingsView::ReadMonths(double aBracket, bool aTiers, std::vector<TAddSavingsMonth>& aOut) const
{
    const auto periods = FMonths.Periods(0, FMonths.Count());
    aOut.resize(periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
        TRetireValuesTimePeriod& p = SavingsViewPeriod(periods[i]);
        TAddSavingsMonth& m = aOut[i];
        m.Rate = SavingsViewRate(p);
        m.Shortfall = p.Shortfall();
        m.PreTax = Currency();
        m.AfterTax = Currency();
        if (aTiers && i > 0 && m.Shortfall > Currency())
            SavingsViewTierIncomes(p, aBracket, m.PreTax, m.AfterTax);
    }
}

void TMonthlySavingsView::SetNewSavingsColumns(std::span<const Currency> aBalances, std::span<const Currency> aIncomes)
{
    const auto periods = FMonths.Periods(0, static_cast<int>(aBalances.size()));
    for (std::size_t i = 0; i < periods.size(); ++i) {
        TRetireValuesTimePeriod& p = SavingsViewPeriod(periods[i]);
        p.SetNewSavingsBalance(aBalances[i]);
        p.SetNewSavingsIncome(aIncomes[i]);
    }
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
