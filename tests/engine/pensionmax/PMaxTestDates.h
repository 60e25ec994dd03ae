#pragma once

#include "foundation/types/DateTime.h"

inline TDateTime PMaxDate(int aYear, int aMonth, int aDay)
{
    return DateTime::EncodeDate(aYear, aMonth, aDay);
}
