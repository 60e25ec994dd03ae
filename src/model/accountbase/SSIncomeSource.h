#pragma once

// The person's Social Security benefit as an account of another library reads
// it: the federal supplement and the CSRS offset ask the benefit at an age
// without depending on the projection's Social Security account.

#include "foundation/types/Currency.h"

class ISSIncomeSource
{
public:
    virtual ~ISSIncomeSource() = default;
    // The monthly benefit if claimed at aAge.
    virtual Currency SSIncomeAtAge(double aAge) = 0;
};
