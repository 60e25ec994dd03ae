#pragma once

#include <QString>
#include <ostream>

// Lets failing expectations show texts as text.
inline void PrintTo(const QString& aText, std::ostream* aOut) { *aOut << '"' << aText.toStdString() << '"'; }
