#pragma once

#include "../../TestPrinters.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <ostream>

inline Currency Money(const char* aText)
{
    Currency c;
    Currency::TryParse(QString::fromLatin1(aText), c);
    return c;
}
