#pragma once

// Lets failing expectations show texts and amounts as text.

#include "foundation/types/Currency.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& aText, std::ostream* aOut) { *aOut << '"' << aText.toStdString() << '"'; }
inline void PrintTo(const Currency& aValue, std::ostream* aOut) { *aOut << aValue.ToString().toStdString(); }
