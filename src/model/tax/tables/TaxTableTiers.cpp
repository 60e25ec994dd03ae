#include "model/tax/tables/TaxTableTiers.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/tax/tables/TaxListSort.h"
#include "model/tax/tables/TaxRounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const Currency NoBound = Currency(-1);

// The tax of the income between aLow and aHigh at a rate fraction, in cents.
Currency TierTax(Currency aLow, Currency aHigh, double aFraction)
{
    return TaxCents((aHigh - aLow).ToExtended() * static_cast<long double>(aFraction));
}


} // namespace

TTaxTableTier::TTaxTableTier(Currency aHigh, double aPercent) : FHigh(aHigh)
{
    // The take-home shares are set here too, so a schedule built tier by tier
    // answers the marginal questions without first being copied.
    SetPercent(aPercent);
}

void TTaxTableTier::SetPercent(double aValue)
{
    FPercent = aValue;
    FEffectivePercent = aValue * 0.01;
    FTakeHomePercent = 1 - FEffectivePercent;
    FInverseTakeHome = FTakeHomePercent > 0 ? 1 / FTakeHomePercent : std::numeric_limits<double>::infinity();
}

void TTaxTableTier::Assign(const TTaxTableTier& aTier)
{
    SetPercent(aTier.FPercent);
    FLow = aTier.FLow;
    FHigh = aTier.FHigh;
    FBaseTax = aTier.FBaseTax;
    FAfterTaxLow = aTier.FAfterTaxLow;
    FAfterTaxHigh = aTier.FAfterTaxHigh;
    FBracketTax = aTier.FBracketTax;
    FBracketIncome1 = aTier.FBracketIncome1;
    FPreTaxIncome = aTier.FPreTaxIncome;
}

TTaxTableTiers& TTaxTableTiers::operator=(const TTaxTableTiers& aOther)
{
    if (this != &aOther)
        Assign(aOther);
    return *this;
}

TTaxTableTier& TTaxTableTiers::Add(Currency aHigh, double aPercent)
{
    return FItems.emplace_back(aHigh, aPercent);
}

TTaxTableTier& TTaxTableTiers::Insert(int aIndex, Currency aHigh, double aPercent)
{
    const int at = std::clamp(aIndex, 0, Count());
    return *FItems.emplace(FItems.begin() + at, aHigh, aPercent);
}

void TTaxTableTiers::Delete(int aIndex)
{
    if (aIndex >= 0 && aIndex < Count())
        FItems.erase(FItems.begin() + aIndex);
}

void TTaxTableTiers::Assign(const TTaxTableTiers& aTiers)
{
    if (this == &aTiers)
        return;
    // One tier of room to spare: AddDeduction may add its tier of rate 0.
    FItems.reserve(aTiers.FItems.size() + 1);
    FItems.assign(aTiers.FItems.begin(), aTiers.FItems.end());
}

void TTaxTableTiers::Sort()
{
    if (FItems.empty())
        return;
    // Stable, so tiers of equal bound keep the order they were entered in.
    TaxListStableSort(FItems, [](const TTaxTableTier& a, const TTaxTableTier& b) {
        const bool aOpen = a.FHigh < Currency();
        const bool bOpen = b.FHigh < Currency();
        if (aOpen != bOpen)
            return bOpen;
        return !aOpen && a.FHigh < b.FHigh;
    });
    FItems.back().FHigh = RetireTaxNoBound;
}

void TTaxTableTiers::Configure()
{
    Sort();
    if (FItems.empty())
        return;

    const auto negatives = std::count_if(FItems.begin(), FItems.end(), [](const auto& t) { return t.FHigh < Currency(); });
    if (negatives == 0) {
        FItems.back().FHigh = NoBound;
    } else if (negatives >= 2) {
        for (std::size_t i = 0; i + 1 < FItems.size(); ++i)
            if (FItems[i].FHigh < Currency())
                FItems[i].FHigh = Currency();
    }

    DeriveTierValues();
}

void TTaxTableTiers::DeriveTierValues()
{
    Currency previous;
    Currency taxSoFar;
    Currency afterTaxSoFar;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        TTaxTableTier& t = FItems[i];
        const bool top = i + 1 == FItems.size();
        t.FBaseTax = taxSoFar;
        t.FLow = previous;
        t.FAfterTaxLow = afterTaxSoFar;
        if (top && t.FHigh < Currency()) {
            // Nothing is above the open top tier, so its whole-tier amounts have no value.
            t.FBracketTax = t.FBracketIncome1 = t.FPreTaxIncome = t.FAfterTaxHigh = NoBound;
            break;
        }
        const Currency tax = TierTax(previous, t.FHigh, t.FEffectivePercent);
        if (top) {
            t.FBracketTax = t.FBracketIncome1 = t.FPreTaxIncome = NoBound;
        } else {
            t.FBracketTax = tax;
            t.FPreTaxIncome = t.FHigh - previous;
            t.FBracketIncome1 = t.FPreTaxIncome - tax;
        }
        taxSoFar += tax;
        afterTaxSoFar = t.FHigh - taxSoFar;
        t.FAfterTaxHigh = afterTaxSoFar;
        previous = t.FHigh;
    }
}

Currency TTaxTableTiers::TaxDue(Currency aIncome) const
{
    if (aIncome <= Currency())
        return Currency();
    Currency previous;
    Currency total;
    for (const auto& tier : FItems) {
        // A tier of no width (bound 0) passes the walk on instead of ending it.
        const Currency high = tier.FHigh;
        if (high >= Currency() && aIncome > high) {
            total += TierTax(previous, high, tier.FEffectivePercent);
            previous = high;
        } else {
            total += TierTax(previous, aIncome, tier.FEffectivePercent);
            break;
        }
    }
    return total;
}

Currency TTaxTableTiers::TaxDue(Currency aIncome, double aTierCOLA) const
{
    if (aTierCOLA <= 0)
        return TaxDue(aIncome);
    TTaxTableTiers inflated(*this);
    inflated.InflateBrackets(1 + aTierCOLA);
    return inflated.TaxDue(aIncome);
}

void TTaxTableTiers::InflateBrackets(double aRate)
{
    for (auto& tier : FItems)
        if (tier.FHigh > Currency() && tier.FHigh < RetireTaxNoBound)
            tier.FHigh = Currency(RoundHalfEven(tier.FHigh.ToExtended() * static_cast<long double>(aRate)));
    Configure();
}

void TTaxTableTiers::AddDeduction(Currency aDeduction)
{
    // A deduction of 0 or less would add a tier of no width that ends the tax
    // walk at once, or move bounds below zero.
    if (aDeduction > Currency()) {
        for (auto& tier : FItems)
            if (tier.FHigh >= Currency())
                tier.FHigh += aDeduction;
        if (!FItems.empty() && FItems.front().FPercent > 0)
            Add(aDeduction, 0);
    }
    Configure();
}

void TTaxTableTiers::CombineTables(const TTaxTableTiers& aStateTiers)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("TTaxTableTiers.CombineTables"));
    if (aStateTiers.IsEmpty())
        return;
    if (IsEmpty()) {
        Assign(aStateTiers);
        return;
    }

    TTaxTableTiers federal(*this);
    TTaxTableTiers state(aStateTiers);
    federal.Sort();
    state.Sort();
    Clear();
    std::size_t f = 0;
    std::size_t s = 0;
    while (f < federal.FItems.size() && s < state.FItems.size()) {
        const TTaxTableTier& fed = federal.FItems[f];
        const TTaxTableTier& st = state.FItems[s];
        const double rate = fed.FPercent + st.FPercent;
        const bool stateReaches = st.FHigh >= fed.FHigh;
        const bool federalReaches = fed.FHigh >= st.FHigh;
        if (stateReaches)
            Add(fed.FHigh, rate);
        if (federalReaches) {
            Add(st.FHigh, rate);
            ++s;
        }
        if (stateReaches)
            ++f;
    }
    MergeEqualRates();
}

void TTaxTableTiers::AdjRates(double aFactor, double aMaxRate)
{
    for (auto& tier : FItems)
        tier.SetPercent(std::min(aMaxRate, MoneyRound(tier.FPercent * aFactor)));
    MergeEqualRates();
    // Base taxes as each tier's predecessor leaves them; the bracket taxes and
    // after-tax bounds follow too, so the gross-up of the new rates is right.
    DeriveTierValues();
}

void TTaxTableTiers::MergeEqualRates()
{
    for (std::size_t i = FItems.size(); i-- > 1;) {
        if (TaxSameRate(FItems[i].FPercent, FItems[i - 1].FPercent)) {
            FItems[i - 1].FHigh = FItems[i].FHigh;
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int TTaxTableTiers::IndexByIncome(Currency aPreTaxIncome) const
{
    for (int i = 0; i < Count(); ++i) {
        const Currency high = FItems[static_cast<std::size_t>(i)].FHigh;
        if (high >= Currency() && high >= aPreTaxIncome)
            return i;
    }
    if (!FItems.empty() && FItems.back().FHigh < Currency())
        return Count() - 1;
    return -1;
}

const TTaxTableTier* TTaxTableTiers::TierByIncome(Currency aIncome) const
{
    for (const auto& tier : FItems)
        if (tier.FHigh >= Currency() && tier.FHigh > aIncome)
            return &tier;
    return nullptr;
}

const TTaxTableTier* TTaxTableTiers::TierByPercent(double aPercent) const
{
    for (const auto& tier : FItems)
        if (TaxSameRate(tier.FPercent, aPercent))
            return &tier;
    return nullptr;
}
