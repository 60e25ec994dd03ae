#pragma once

#include "../../TestPrinters.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline Currency SSMoney(const char* aText)
{
    Currency c;
    Currency::TryParse(QString::fromLatin1(aText), c);
    return c;
}

inline TDateTime SSDate(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

// Every case runs on 15 March 2026.
class SSClockTest : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{DateTime::EncodeDate(2026, 3, 15)};
};
