#pragma once

// Rate schedules of the retirement years: tiers of (rate in percent, upper
// bound), the last without bound, with each tier's low bound, base tax and
// after-tax bounds derived by Configure.

#include "foundation/types/Currency.h"

#include <QStringList>

#include <vector>

// The bound that stands for "no bound" while a schedule is sorted and merged;
// Configure turns it into -1 on the top tier.
inline constexpr Currency RetireTaxNoBound = Currency(static_cast<int64_t>(9'000'000'000'000));

class TTaxTableTier
{
public:
    TTaxTableTier(Currency aHigh, double aPercent);

    // Copies the rate (through SetPercent) and every bound and derived amount.
    void Assign(const TTaxTableTier& aTier);

    double Percent() const { return FPercent; }
    // Sets the rate with its fraction, take-home share and inverse take-home.
    void SetPercent(double aValue);
    double EffectivePercent() const { return FEffectivePercent; }
    double TakeHomePercent() const { return FTakeHomePercent; }
    // Infinite for a rate of 100 percent or more.
    double InverseTakeHome() const { return FInverseTakeHome; }

    // -1: no upper bound.
    Currency High() const { return FHigh; }
    void SetHigh(Currency aValue) { FHigh = aValue; }
    bool Unbounded() const { return FHigh < Currency(); }
    Currency Low() const { return FLow; }
    Currency BaseTax() const { return FBaseTax; }
    // The next three are -1 on the top tier.
    Currency BracketTax() const { return FBracketTax; }
    Currency BracketIncome1() const { return FBracketIncome1; }
    Currency PreTaxIncome() const { return FPreTaxIncome; }
    Currency AfterTaxLow() const { return FAfterTaxLow; }
    Currency AfterTaxHigh() const { return FAfterTaxHigh; }
    Currency AfterTaxIncome() const { return FAfterTaxHigh - FAfterTaxLow; }

private:
    friend class TTaxTableTiers;
    double FPercent = 0;
    double FEffectivePercent = 0;
    double FTakeHomePercent = 1;
    double FInverseTakeHome = 1;
    Currency FHigh;
    Currency FLow;
    Currency FBaseTax;
    Currency FBracketTax;
    Currency FBracketIncome1;
    Currency FPreTaxIncome;
    Currency FAfterTaxLow;
    Currency FAfterTaxHigh;
};

class TTaxTableTiers
{
public:
    TTaxTableTiers() = default;
    TTaxTableTiers(const TTaxTableTiers& aOther) { Assign(aOther); }
    TTaxTableTiers& operator=(const TTaxTableTiers& aOther);

    // The reference stays valid until the list next changes.
    TTaxTableTier& Add(Currency aHigh, double aPercent);
    // A tier of rate 0 and bound 0.
    TTaxTableTier& Add() { return Add(Currency(), 0); }
    TTaxTableTier& Insert(int aIndex, Currency aHigh, double aPercent);
    void Delete(int aIndex);
    // Keeps the room.
    void Clear() { FItems.clear(); }
    void Assign(const TTaxTableTiers& aTiers);

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TTaxTableTier& operator[](int aIndex) { return FItems[static_cast<std::size_t>(aIndex)]; }
    const TTaxTableTier& operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }
    TTaxTableTier& First() { return FItems.front(); }
    const TTaxTableTier& First() const { return FItems.front(); }
    TTaxTableTier& Last() { return FItems.back(); }
    const TTaxTableTier& Last() const { return FItems.back(); }

    QStringList& Description() { return FDescription; }
    const QStringList& Description() const { return FDescription; }

    // Ascending bounds, tiers without bound last; the top tier's bound becomes
    // RetireTaxNoBound.
    void Sort();
    // Sorts, makes the top tier unbounded and derives lows, base taxes and
    // after-tax bounds.
    void Configure();
    // The tax on an income, each tier's share rounded to cents; 0 for an income
    // of 0 or less.
    Currency TaxDue(Currency aIncome) const;
    // The same with the bounds first inflated by 1 + aTierCOLA (a fraction) when it is above 0.
    Currency TaxDue(Currency aIncome, double aTierCOLA) const;
    // Bounds times aRate in whole dollars; the open top and a bound of 0 stay.
    void InflateBrackets(double aRate);
    // Taxing a gross income afterwards equals taxing it less aDeduction.
    void AddDeduction(Currency aDeduction);
    // Merges a state schedule in: each tier carries the sum of both rates. Not
    // configured afterwards.
    void CombineTables(const TTaxTableTiers& aStateTiers);
    // Scales every rate, caps it at aMaxRate, merges equal neighbours and
    // derives base taxes and after-tax bounds again.
    void AdjRates(double aFactor, double aMaxRate);

    // The first tier whose bound is at or above the income, else the unbounded
    // top tier; -1 when none.
    int IndexByIncome(Currency aPreTaxIncome) const;
    // The first tier whose bound is above the income; never the unbounded top.
    const TTaxTableTier* TierByIncome(Currency aIncome) const;
    // The first tier of that rate within 0.0001.
    const TTaxTableTier* TierByPercent(double aPercent) const;
    const TTaxTableTier* GetTierByPercent(double aPercent) const { return TierByPercent(aPercent); }

private:
    // Lows, base taxes, bracket taxes and after-tax bounds of tiers in order.
    void DeriveTierValues();
    // From the last tier down to the second, a tier of the previous tier's rate
    // gives its bound to the previous one and goes.
    void MergeEqualRates();

    // By value: the schedules are copied, inflated and sorted every
    // recalculation, and a cleared or reassigned list keeps its room.
    // References to tiers stay valid only until the next Add, Insert, Delete,
    // sort or merge.
    std::vector<TTaxTableTier> FItems;
    QStringList FDescription;
};
