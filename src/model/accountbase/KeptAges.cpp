#include "model/accountbase/KeptAges.h"

#include <limits>

double TKeptAges::Keep(std::size_t aIndex, TDateTime aDOB, TDateTime aDate, double aAge)
{
    if (aIndex >= FAges.size())
        FAges.resize(aIndex + 1, {std::numeric_limits<double>::quiet_NaN(), 0, 0});
    FAges[aIndex] = {aDOB, aDate, aAge};
    return aAge;
}
