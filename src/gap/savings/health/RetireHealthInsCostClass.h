#pragma once

// What a health insurance premium costs year by year from today to the end
// of the analysis: the current premium, paid bi-weekly or monthly, grows by
// a yearly increase; each row holds the year's premium per payment, per
// month and per year, the sum so far and the change from the year before.

#include "foundation/types/Currency.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

enum TRetireHealthInsFreq { rhifBiWeekly, rhifMonthly };

inline constexpr std::array<const char*, 2> RetireHealthInsFreqCaptions = {"Bi-Weekly", "Monthly"};

// A stored value other than 0 or 1 reads as bi-weekly.
TRetireHealthInsFreq RetireHealthInsFreqOf(int aValue);

class TRetireHealthInsYear
{
public:
    TRetireHealthInsYear(int aClientAge, int aSpouseAge, Currency aAnnualPremiumChange, Currency aAccumPremium,
                         long double aBiWeeklyPremium);

    int ClientAge() const { return FClientAge; }
    int SpouseAge() const { return FSpouseAge; }
    Currency BiWeeklyPremium() const { return FBiWeeklyPremium; }
    Currency AnnualPremium() const { return FAnnualPremium; }
    Currency MonthlyPremium() const { return FMonthlyPremium; }
    Currency AccumPremium() const { return FAccumPremium; }
    Currency AnnualPremiumChange() const { return FAnnualPremiumChange; }
    // "67", or "67/64" with a spouse.
    QString AgeDescrip() const;

private:
    int FClientAge;
    int FSpouseAge;
    Currency FBiWeeklyPremium;
    Currency FAnnualPremium;
    Currency FMonthlyPremium;
    Currency FAccumPremium;
    Currency FAnnualPremiumChange;
};

class TRetireHealthInsYears
{
public:
    TRetireHealthInsYear& Add(int aClientAge, int aSpouseAge, Currency aAnnualPremiumChange, Currency aAccumPremium,
                              long double aBiWeeklyPremium);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TRetireHealthInsYear& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TRetireHealthInsYear>> FItems;
};

class TRetireHealthInsCalcs
{
public:
    bool Active = false;
    int ClientAge = 0;
    // Below 1 without a spouse.
    int SpouseAge = -1;
    // Per payment of the frequency.
    Currency Premium;
    TRetireHealthInsFreq PremiumFreq = rhifBiWeekly;
    // Percent a year.
    double AnnualIncrease = 0;
    int YearCount = 0;

    const TRetireHealthInsYears& Years() const { return FYears; }
    void UpdateCalcs();

private:
    TRetireHealthInsYears FYears;
};
