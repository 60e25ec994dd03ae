#include "batch/engine/BatchTexts.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Exceptions.h"

#include <array>

QString OrdinalWord(int aNumber)
{
    static const std::array<const char*, 20> units{"",        "first",     "second",     "third",      "fourth",
                                                   "fifth",   "sixth",     "seventh",    "eighth",     "ninth",
                                                   "tenth",   "eleventh",  "twelfth",    "thirteenth", "fourteenth",
                                                   "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};
    static const std::array<const char*, 10> tens{"", "", "twent", "thirt", "fort", "fift", "sixt", "sevent", "eight", "ninet"};
    static const std::array<const char*, 10> tensCardinal{"",      "",      "twenty", "thirty", "forty",
                                                          "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (aNumber <= 0 || aNumber > 99) {
        const int lastTwo = aNumber % 100;
        const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                             : aNumber % 10 == 1              ? "st"
                             : aNumber % 10 == 2              ? "nd"
                             : aNumber % 10 == 3              ? "rd"
                                                              : "th";
        return QString::number(aNumber) + QLatin1String(suffix);
    }
    if (aNumber < 20)
        return QLatin1String(units[static_cast<size_t>(aNumber)]);
    const int ten = aNumber / 10;
    const int unit = aNumber % 10;
    if (unit == 0)
        return QLatin1String(tens[static_cast<size_t>(ten)]) + QStringLiteral("ieth");
    return QLatin1String(tensCardinal[static_cast<size_t>(ten)]) + QLatin1Char('-')
           + QLatin1String(units[static_cast<size_t>(unit)]);
}

QString FormatBookText(const QString& aKey, const QString& aFormat, const QVariantList& aArgs, QStringList* aLog)
{
    try {
        return Format(aFormat, aArgs);
    } catch (const Exception& e) {
        if (aLog)
            aLog->append(QStringLiteral("The report text \"%1\" does not fit its values (%2); it is printed as stored.")
                             .arg(aKey, e.Message()));
        return aFormat;
    }
}
