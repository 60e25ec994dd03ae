#pragma once

// The couple's claiming search without a scenario object a pair: each
// person's payments are tabulated by claim month once (the own benefit, the
// spousal excess by the months it is early and the own claim whose credits it
// loses, the survivor's benefit by the deceased's claim), and a pair of
// claiming months is scored from them as a plain record. The figures are those
// of the pair's scenario scored in full: lifetime income to the dollar, the
// time value to a few units in the last place (the months are summed claim by
// claim here, all claims of a month at once there).

#include "model/socialsecurity/SSScenarios.h"

#include <cmath>
#include <memory>
#include <vector>

class TSocialSecurityData;

// One generated scenario of a couple as the search keeps it.
struct TSSClaimRecord
{
    TDateTime ClientDate = 0, SpouseDate = 0;
    double Lifetime = 0, TimeValue = 0;
    // Each person's first payment (0: none), when the tables tell it; else
    // only the pair's scenario does.
    TDateTime ClientStart = 0, SpouseStart = 0;
    bool StartsKnown = false;
};

class TSSClaimTables
{
public:
    // aScores: the search's shared tables (payment days, discounts, the earnings test).
    TSSClaimTables(const TSocialSecurityData& aData, TSSScoreTables& aScores, int aCurrYear, double aRate);
    TSSClaimTables(const TSSClaimTables&) = delete;
    TSSClaimTables& operator=(const TSSClaimTables&) = delete;

    // Whether a couple's claims are all of the kinds priced here: own claims
    // on a projected benefit, no pension under the offset.
    static bool Supported(const TSocialSecurityData& aData);

    enum TResult
    {
        // The generation makes no scenario of the pair (a claim after death or in the past).
        crNone,
        crScored,
        // Only the pair's scenario scores it (the earnings test, a claim on or after the survivor's).
        crScenario
    };
    TResult Score(TDateTime aClientDate, TDateTime aSpouseDate, TSSClaimRecord& aRecord);

private:
    struct TRun
    {
        double Total = 0, TimeValue = 0;
    };
    // A claim's payments by year from the January of From through the
    // person's death (End, the month after): YearSum[k] is the years before
    // year k of twelve payments each; TimeValue[m], when discounted, the
    // months from From before m.
    struct TSeries
    {
        int From = 0, End = 0;
        std::vector<double> Price, YearSum, TimeValue;
        TRun Range(int aFrom, int aTo) const;
        double Through(int aMonth) const;
    };
    struct TOwn
    {
        bool Known = false, Error = false;
        double Income = 0;
        // Paid through the person's death, and up to the survivor's claim.
        TRun Paid, PaidUntilSurvivor;
    };
    struct TSurvivor
    {
        bool Known = false;
        double Benefit = 0;
        TRun Paid;
    };
    struct TPerson
    {
        const TSSPerson* Data = nullptr;
        int LifeIndex = 0;
        bool OnRecord = false;
        TDateTime CreditFrom = 0;
        std::vector<TOwn> Own;
        // By claim month from the first of the tables, the spousal claim's
        // months early, and its first payment by the own claim credited (0:
        // none, else that claim's slot + 1); NaN until figured.
        std::vector<int> MonthsEarly;
        std::vector<std::vector<double>> SpousalIncome;
        // The spousal claim's payments by months early and own claim credited (slots into SpousalSeries).
        std::vector<std::vector<int>> Spousal;
        std::vector<TSeries> SpousalSeries;
        // By start month from the first of the tables: whether the earnings test applies (-1: not known).
        std::vector<signed char> EarningsTest;
        // The PIA in effect by year from the current one.
        std::vector<Currency> PIAByYear;
        // The delayed credits by own claim month from the first of the tables and year from the current one.
        std::vector<std::vector<Currency>> Credits;
    };
    Currency PIAInEffect(TClientSpouse aCS, int aYear);
    // The delayed credits the own claim of month aClaim carries in aYear (none for -1).
    Currency OwnCredits(TClientSpouse aCS, int aClaim, int aYear);
    // The spousal excess in aYear, less the credits of the own claim of month aCredited (none for -1).
    Currency SpousalExcess(TClientSpouse aCS, int aMonthsEarly, int aCredited, int aYear);
    // The first day of month aIndex.
    TDateTime MonthDate(int aIndex) const;
    static constexpr Currency UnknownCredits = Currency::FromRaw(INT64_MIN);
    int IndexOf(TDateTime aFirstOfMonth);
    int MonthsEarly(TClientSpouse aCS, int aClaim);
    bool EarningsTest(TClientSpouse aCS, int aStart, TDateTime aStartDate);
    // The figures known, at once; else figured (the Make... ones).
    TOwn& Own(TClientSpouse aCS, int aIndex)
    {
        std::vector<TOwn>& own = FPersons[aCS].Own;
        const auto slot = static_cast<std::size_t>(aIndex - FFirstIndex);
        return slot < own.size() && own[slot].Known ? own[slot] : MakeOwn(aCS, aIndex);
    }
    double SpousalIncome(TClientSpouse aCS, int aClaim, int aCredited)
    {
        const auto& incomes = FPersons[aCS].SpousalIncome;
        const auto row = static_cast<std::size_t>(aClaim - FFirstIndex);
        const auto column = static_cast<std::size_t>(aCredited < 0 ? 0 : aCredited - FFirstIndex + 1);
        if (row < incomes.size() && column < incomes[row].size() && !std::isnan(incomes[row][column]))
            return incomes[row][column];
        return MakeSpousalIncome(aCS, aClaim, aCredited);
    }
    const TSeries& Spousal(TClientSpouse aCS, int aMonthsEarly, int aCredited)
    {
        const TPerson& p = FPersons[aCS];
        const auto row = static_cast<std::size_t>(aMonthsEarly);
        const auto column = static_cast<std::size_t>(aCredited < 0 ? 0 : aCredited - FFirstIndex + 1);
        if (row < p.Spousal.size() && column < p.Spousal[row].size() && p.Spousal[row][column] >= 0)
            return p.SpousalSeries[static_cast<std::size_t>(p.Spousal[row][column])];
        return MakeSpousal(aCS, aMonthsEarly, aCredited);
    }
    TOwn& MakeOwn(TClientSpouse aCS, int aIndex);
    double MakeSpousalIncome(TClientSpouse aCS, int aClaim, int aCredited);
    const TSeries& MakeSpousal(TClientSpouse aCS, int aMonthsEarly, int aCredited);
    const TSurvivor& Survivor(int aDeceasedClaim);
    // A claim's payments by year (floored to the dollar) summed into a series.
    template <class TPrice>
    void Fill(TSeries& aSeries, TClientSpouse aCS, int aFrom, TPrice aPrice);
    // A claim's payments by year from aFirstYear through aLastYear (in FPrices).
    template <class TPrice>
    const std::vector<double>& Prices(int aFirstYear, int aLastYear, TPrice aPrice);
    // Those payments summed over the months aFrom up to aTo within the person's life.
    TRun Run(TClientSpouse aCS, const std::vector<double>& aPrices, int aFirstYear, int aFrom, int aTo);
    double Discount(TClientSpouse aCS, int aIndex);

    const TSocialSecurityData& FData;
    TSSScoreTables& FScores;
    int FCurrYear;
    double FRate, FAge;
    TSSClaimPricing FPricing;
    TDateTime FNow = 0, FToday = 0;
    // Months count from January of the year before the current one, as the
    // scoring tables count them; the first of the tables is the current month.
    int FFirstIndex = 0;
    // The month of a day from the first of the current month (-1: not known yet).
    int FFirstDay = 0;
    std::vector<int> FIndexByDay;
    TPerson FPersons[2];
    // The survivor (-1: none), the date the survivor's benefit is figured at and its claim's month.
    int FSurvivorCS = -1;
    TDateTime FSurvivorDate = 0;
    int FSurvivorClaim = 0;
    std::vector<TSurvivor> FSurvivors;
    // A claim's payments by year while its runs are taken.
    std::vector<double> FPrices;
    std::unique_ptr<TSSActions> FDeceasedActions;
};
