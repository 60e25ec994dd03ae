#pragma once

// Caches of daily growth factors for pre-retirement growth: one factor per
// (rate, 365- or 366-day year), and its power over a count of days.

#include <memory>
#include <vector>

// 1 + the daily rate of aRate percent a year in a year of aDays days.
double DailyGrowthFactor(double aRate, int aDays);

class TDailyROR
{
public:
    TDailyROR(double aRate, bool aLeapYear);

    double Rate() const { return FRate; }
    bool LeapYear() const { return FLeapYear; }
    double DailyFactor() const { return FDailyFactor; }

private:
    double FRate;
    bool FLeapYear;
    double FDailyFactor;
};

// A list of daily factors (the foundation already names the per-year pair TDailyRORs).
class TDailyRORList
{
public:
    // Rates match within a relative 1e-12 (at least 1e-12); a new rate adds
    // its 365-day entry, then its 366-day entry.
    const TDailyROR& Get(bool aLeapYear, double aRate);
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TDailyROR>> FItems;
};

class TPreRetireROR
{
public:
    TPreRetireROR(int aDays, double aFactor, double aRate, bool aLeapYear)
        : FDays(aDays), FFactor(aFactor), FRate(aRate), FLeapYear(aLeapYear) {}

    int Days() const { return FDays; }
    double Factor() const { return FFactor; }
    double Rate() const { return FRate; }
    bool LeapYear() const { return FLeapYear; }

private:
    int FDays;
    double FFactor;
    double FRate;
    bool FLeapYear;
};

class TPreRetireRORs
{
public:
    // The growth factor over aDays days at aRate (matched within 0.0001).
    const TPreRetireROR& Get(bool aLeapYear, int aDays, double aRate);
    int Count() const { return static_cast<int>(FItems.size()); }
    TDailyRORList& DailyRORs() { return FDailyRORs; }

private:
    std::vector<std::unique_ptr<TPreRetireROR>> FItems;
    TDailyRORList FDailyRORs;
};
