#pragma once

// Remaining life expectancy, the years a plan has to last under each life
// expectancy method, and survival percentiles.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"

class TLifeTables;

ZARQ_ENUM(TGenderTable,
    gtNeutral, gtFemale, gtMale)
inline constexpr auto GenderTableText = MakeEnumTexts<TGenderTable>({
    "Gender Neutral", "Female", "Male"});

class TLifeExpectancyValues
{
public:
    // Reads the program's tables; the second form reads the given ones, which
    // must outlive the object.
    TLifeExpectancyValues();
    explicit TLifeExpectancyValues(const TLifeTables& aTables);

    TAgeMethod AgeMethod() const { return FAgeMethod; }
    void SetAgeMethod(TAgeMethod aValue) { FAgeMethod = aValue; }

    // Remaining years at aAge from the single life table, truncated to two
    // decimals. Every gender reads the same unisex table.
    double GetLifeExpectancy(double aAge, TGenderTable aGenderTable = gtNeutral) const;

    // Years to plan for by method; raises EArgumentError for an undefined method
    // and, for lemPercentile, ELifeTableMissing without a mortality table.
    static double CalcLifeExpectYears(TLifeExpectMethod aMethod, double aAge, double aLifeExpectAge,
                                      double aAddYears, double aLifeExpectProb);
    static double CalcLifeExpectAge(TLifeExpectMethod aMethod, double aAge, double aLifeExpectAge,
                                    double aAddYears, double aLifeExpectProb);

    // Survival percentiles over the mortality table; each raises
    // ELifeTableMissing when the program has no mortality table.
    static bool HasMortalityTable();
    // The age by which the share aPercentile (0 to 1) of people alive at
    // aCurrentAge will have died.
    static double GetLifeExpectAgeOnProbability(double aCurrentAge, double aPercentile);
    static double GetLifeExpectYearsOnProbability(double aCurrentAge, double aPercentile);
    // The share of people alive at aCurrentAge who die before aLifeExpectAge.
    static double GetProbabilityOfLifeExpect(double aCurrentAge, double aLifeExpectAge);

    static double GetLifeExpectAgeOnProbability(const TLifeTables& aTables, double aCurrentAge, double aPercentile);
    static double GetProbabilityOfLifeExpect(const TLifeTables& aTables, double aCurrentAge, double aLifeExpectAge);

private:
    const TLifeTables* FTables;
    TAgeMethod FAgeMethod = amTruncateAge;
};
