#pragma once

#include "foundation/types/Currency.h"

#include <QString>
#include <ostream>

// Lets failing expectations show texts and amounts as text.
inline void PrintTo(const QString& aText, std::ostream* aOut) { *aOut << '"' << aText.toStdString() << '"'; }
inline void PrintTo(const Currency& aValue, std::ostream* aOut) { *aOut << aValue.ToString().toStdString(); }

inline Currency Money(const char* aText)
{
    Currency c;
    Currency::TryParse(QString::fromLatin1(aText), c);
    return c;
}
