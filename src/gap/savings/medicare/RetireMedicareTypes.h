#pragma once

// How the Medicare Details page and its report show the projected premiums:
// the yearly averages of the monthly premiums, the calendar-year sums or
// every month.

#include "model/needs/RetireCustomExpenses.h"

#include <QString>
#include <array>

enum TRetireMedicareDisplayType { rmdtAvgMonthly, rmdtAnnual, rmdtMonthly };

inline constexpr std::array<const char*, 3> MedicareDisplayTypeCaptions = {"Average Monthly", "Annual", "Monthly"};

// An out-of-range value counts as the average monthly display.
TRetireMedicareDisplayType MedicareDisplayTypeOf(int aValue);
QString GetMedicareGridCaption(TRetireMedicareDisplayType aType);
QString GetMedicareGridNotation(TRetireMedicareDisplayType aType);
// The row list of the display type.
const TRetireMedicareExpenses& MedicareRowsFor(const TRetireMedicareValues& aValues, TRetireMedicareDisplayType aType);
// Initial and average costs are monthly figures; the annual display shows twelve of them.
inline int MedicareAnnualFactor(TRetireMedicareDisplayType aType) { return aType == rmdtAnnual ? 12 : 1; }
// The row's date for the monthly display ("Jan 2031"), else its year.
QString MedicareRowDateText(const TRetireMedicareExpense& aRow, TRetireMedicareDisplayType aType);
