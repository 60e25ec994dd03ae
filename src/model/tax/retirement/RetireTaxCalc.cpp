#include "model/tax/retirement/RetireTaxCalc.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/tax/retirement/RetireTaxBrackets.h"

#include <QDate>

#include <cmath>

namespace {

const Currency RetireTaxCalcOneCent = Currency::FromRaw(100);
const Currency OpenTierRoom = Currency(999'999'999);

QString MoneyText(Currency aValue) { return Format(QStringLiteral("%m"), {aValue.ToDouble()}); }

// What the after-tax walk takes from one tier for an income.
struct TTierShare
{
    bool Taken = false;
    Currency AfterTax;
    Currency Taxes;
};

// One step of the after-tax walk up the tiers: true when the income ends in
// the tier, with its after-tax income in aAfterTaxIncome.
bool ShareOfTier(const TTaxTableTier& aTier, Currency aIncome, TTierShare& aShare, Currency& aAfterTaxIncome)
{
    const Currency high = aTier.High();
    if (high > Currency() && aIncome > high) {
        aShare = {true, aTier.BracketIncome1(), aTier.BracketTax()};
        return false;
    }
    if (aTier.Low() <= aIncome && (aIncome <= high || aTier.Unbounded())) {
        const Currency taxes = TaxTimes(aIncome - aTier.Low(), aTier.EffectivePercent());
        aShare = {true, aIncome - aTier.Low() - taxes, taxes};
        aAfterTaxIncome = RoundCurrencyToCents(aIncome - (taxes + aTier.BaseTax()));
        return true;
    }
    aShare = {};
    return false;
}

} // namespace

Currency TRetireTaxCalc::GetAfterTaxIncome(TTaxBracketTiers* aTiers, Currency aTaxableIncome) const
{
    for (int i = 0; i < FTaxTableTiers.Count(); ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        TTierShare share;
        Currency afterTax;
        const bool ends = ShareOfTier(tier, aTaxableIncome, share, afterTax);
        if (share.Taken && aTiers != nullptr)
            aTiers->Add(tier.Percent(), tier.Percent(), share.AfterTax, share.Taxes);
        if (ends)
            return afterTax;
    }
    return aTaxableIncome;
}

Currency TRetireTaxCalc::GetPreTaxIncomeNeeded(Currency aAfterTaxIncomeNeeded, Currency aTaxableSalary) const
{
    if (aAfterTaxIncomeNeeded.IsZero())
        return aTaxableSalary;
    Currency target = aAfterTaxIncomeNeeded;
    if (aTaxableSalary > Currency())
        target += GetAfterTaxIncome(nullptr, aTaxableSalary);
    // No tax is due below zero, so a total that is not positive is its own pre-tax income.
    if (target <= Currency())
        return target;

    for (int i = 0; i < FTaxTableTiers.Count(); ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        if (!tier.Unbounded() && !(tier.AfterTaxLow() <= target && target <= tier.AfterTaxHigh()))
            continue;
        const Currency above = target - tier.AfterTaxLow();
        const Currency low = tier.AfterTaxLow() + tier.BaseTax();
        if (above.IsZero())
            return RoundCurrencyToCents(low);
        if (tier.TakeHomePercent() <= 0)
            throw ERetireTaxError(QStringLiteral("No income nets %1 after taxes: the rate above %2 is %3%.")
                                      .arg(MoneyText(target), MoneyText(tier.Low()), FloatToStr(tier.Percent())));
        return TaxCents(low.ToExtended() + above.ToExtended() / static_cast<long double>(tier.TakeHomePercent()));
    }
    return aAfterTaxIncomeNeeded;
}

void TRetireTaxCalc::GetBracketIncomeByRate(double aRate, Currency& aLow, Currency& aHigh) const
{
    aLow = aHigh = Currency();
    for (int i = 0; i < FTaxTableTiers.Count(); ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        if (std::fabs(tier.Percent() - aRate) < 0.00009) {
            aLow = tier.Low();
            aHigh = tier.High();
            return;
        }
    }
}

double TRetireTaxCalc::GetBracketByTaxableIncome(Currency aTaxableIncome) const
{
    for (int i = 0; i < FTaxTableTiers.Count(); ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        if (tier.Unbounded() || tier.High() > aTaxableIncome)
            return tier.Percent();
    }
    throw ERetireTaxError(QStringLiteral("Unable to find tax tier for income: ") + MoneyText(aTaxableIncome));
}

void TRetireTaxCalc::GetMarginalTaxBracket(Currency aTaxableIncome, double& aBracket, Currency& aLow,
                                           Currency& aHigh) const
{
    aBracket = 0;
    aLow = aHigh = Currency();
    if (FTaxTableTiers.IsEmpty())
        return;
    const TTaxTableTier* found = FTaxTableTiers.TierByIncome(aTaxableIncome);
    const TTaxTableTier& tier = found != nullptr ? *found : FTaxTableTiers.Last();
    aBracket = tier.Percent();
    aLow = tier.Low();
    aHigh = tier.High();
}

Currency TRetireTaxCalc::GetMarginalIncomeTaxTiers(TTaxBracketTiers* aTiers, Currency aAfterTaxIncome,
                                                   Currency aYTDTaxableIncome) const
{
    const int first = FTaxTableTiers.IndexByIncome(aYTDTaxableIncome);
    if (first < 0 || first >= FTaxTableTiers.Count())
        return Currency();

    Currency position = aYTDTaxableIncome;
    Currency tierStart = aYTDTaxableIncome;
    Currency remaining = aAfterTaxIncome;
    Currency total;
    for (int i = first; i < FTaxTableTiers.Count(); ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        const Currency gross = TaxTimes(remaining, tier.InverseTakeHome());
        const Currency upTo = position + gross;
        const Currency end = tier.High() > Currency() ? std::min(tier.High(), upTo) : upTo;
        const Currency taken = end - tierStart;
        const Currency after = TaxTimes(taken, tier.TakeHomePercent());
        if (aTiers != nullptr)
            aTiers->Add(tier.Percent(), tier.Percent(), after, taken - after);
        tierStart = tier.High();
        if (tier.High() >= upTo)
            return total + taken;
        remaining -= after;
        position += taken;
        total += taken;
    }
    return total;
}


bool TRetireTaxCalc::RatesRise() const
{
    for (int i = 1; i < FTaxTableTiers.Count(); ++i)
        if (FTaxTableTiers[i].Percent() - FTaxTableTiers[i - 1].Percent() < TaxRateTolerance)
            return false;
    return true;
}

Currency TRetireTaxCalc::IncrementOverRisingRates(TTaxBracketTiers& aTiers, Currency aTaxableIncome,
                                                  Currency aYTDTaxableIncome) const
{
    // Tiers both incomes fill add nothing; past them each tier is taken
    // once by each walk, so each tier is its own line of both lists.
    const int count = FTaxTableTiers.Count();
    int i = 0;
    while (i < count && FTaxTableTiers[i].High() > Currency() && aYTDTaxableIncome > FTaxTableTiers[i].High())
        ++i;
    Currency afterTotal = aTaxableIncome;
    Currency afterYTD = aYTDTaxableIncome;
    bool totalEnded = false;
    bool ytdEnded = false;
    for (; i < count && !(totalEnded && ytdEnded); ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        TTierShare total;
        TTierShare ytd;
        const bool totalEnds = !totalEnded && ShareOfTier(tier, aTaxableIncome, total, afterTotal);
        const bool ytdEnds = !ytdEnded && ShareOfTier(tier, aYTDTaxableIncome, ytd, afterYTD);
        if (total.Taken) {
            const double rate = tier.Percent();
            if (!ytd.Taken)
                aTiers.Add(rate, rate, total.AfterTax, total.Taxes);
            else if (CurrencyDiffers(total.AfterTax, ytd.AfterTax))
                aTiers.Add(rate, rate, total.AfterTax - ytd.AfterTax, total.Taxes - ytd.Taxes);
        }
        totalEnded = totalEnded || totalEnds;
        ytdEnded = ytdEnded || ytdEnds;
    }
    return afterTotal - afterYTD;
}

Currency TRetireTaxCalc::CalcIncrementalAfterTaxIncome(TTaxBracketTiers& aTiers, Currency aTaxableIncome,
                                                       Currency aYTDTaxableIncome) const
{
    aTiers.Clear();
    // Rates that rise tier by tier never share a line of the lists below.
    if (aYTDTaxableIncome < aTaxableIncome && RatesRise())
        return IncrementOverRisingRates(aTiers, aTaxableIncome, aYTDTaxableIncome);
    // Working lists that keep their room from call to call.
    thread_local TTaxBracketTiers total;
    thread_local TTaxBracketTiers yearToDate;
    total.Clear();
    yearToDate.Clear();
    const Currency afterTotal = GetAfterTaxIncome(&total, aTaxableIncome);
    const Currency afterYTD = GetAfterTaxIncome(&yearToDate, aYTDTaxableIncome);
    for (int i = 0; i < total.Count(); ++i) {
        const TTaxBracketTier& t = total[i];
        const double bracket = t.IncomeTaxBracket().ToDouble();
        const TTaxBracketTier* before = yearToDate.FindByRates(bracket, t.TaxRate1());
        if (before == nullptr)
            aTiers.Add(bracket, t.TaxRate1(), t.AfterTaxIncome(), t.TaxesPaid());
        else if (CurrencyDiffers(t.AfterTaxIncome(), before->AfterTaxIncome()))
            aTiers.Add(bracket, t.TaxRate1(), t.AfterTaxIncome() - before->AfterTaxIncome(),
                       t.TaxesPaid() - before->TaxesPaid());
    }
    return afterTotal - afterYTD;
}

Currency TRetireTaxCalc::GetEffecitveMarginalTaxBracket(Currency aYTDTaxableIncome,
                                                        Currency& aTaxableIncomeInBacket) const
{
    aTaxableIncomeInBacket = Currency();
    if (FTaxTableTiers.IsEmpty())
        return Currency();
    const TTaxTableTier* found = nullptr;
    for (int i = 0; i < FTaxTableTiers.Count() && found == nullptr; ++i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        if (tier.Unbounded() || tier.High() - aYTDTaxableIncome >= RetireTaxCalcOneCent)
            found = &tier;
    }
    const TTaxTableTier& tier = found != nullptr ? *found : FTaxTableTiers.Last();
    aTaxableIncomeInBacket =
        tier.Unbounded() ? OpenTierRoom : std::max(Currency(), tier.High() - aYTDTaxableIncome);
    return Currency(tier.EffectivePercent());
}

Currency TRetireTaxCalc::GetIncomeUnderBracket(Currency aYTDTaxableIncome, double aBracket) const
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Data"), DateTime::ToQDate(Clock::Today()).toString(Qt::ISODate));
    for (int i = FTaxTableTiers.Count() - 1; i >= 0; --i) {
        const TTaxTableTier& tier = FTaxTableTiers[i];
        if (tier.Percent() <= aBracket)
            return std::max(Currency(), tier.High() - aYTDTaxableIncome);
    }
    return Currency();
}
