#include "model/tax/RMDRoutines.h"

double RMDApplicableAge(int aBirthYear)
{
    if (aBirthYear < 1949)
        return 70.5;
    if (aBirthYear <= 1950)
        return 72;
    if (aBirthYear <= 1959)
        return 73;
    return 75;
}

bool RMDAgeReached(int aBirthYear, double aAge)
{
    return aAge >= RMDApplicableAge(aBirthYear);
}
