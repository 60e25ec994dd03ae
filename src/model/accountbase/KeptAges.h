#pragma once

// Ages kept by a ledger month's place: every run of a projection asks the
// same birth dates at the same month dates again, so the kept answer stands
// while both dates match.

#include "foundation/types/DateTime.h"

#include <cstddef>
#include <vector>

class TKeptAges
{
public:
    // The kept age for aDOB at aDate at aIndex; null when none is kept.
    const double* Find(TDateTime aDOB, TDateTime aDate, std::size_t aIndex) const
    {
        if (aIndex < FAges.size()) {
            const TAnswer& answer = FAges[aIndex];
            if (answer.DOB == aDOB && answer.Date == aDate)
                return &answer.Age;
        }
        return nullptr;
    }
    // The age aCalc() gives for aDOB at aDate, kept at aIndex. Inline: every
    // ledger month asks it, and after the first run the kept age answers.
    template <class TCalc>
    double At(TDateTime aDOB, TDateTime aDate, std::size_t aIndex, TCalc&& aCalc)
    {
        if (const double* age = Find(aDOB, aDate, aIndex))
            return *age;
        return Keep(aIndex, aDOB, aDate, aCalc());
    }
    double Keep(std::size_t aIndex, TDateTime aDOB, TDateTime aDate, double aAge);

private:
    struct TAnswer
    {
        TDateTime DOB;
        TDateTime Date;
        double Age;
    };
    std::vector<TAnswer> FAges;
};
