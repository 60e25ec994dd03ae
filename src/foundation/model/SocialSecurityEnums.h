#pragma once

// The Social Security choices the adviser's settings keep; the model adds
// their display lists.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TSSCOLAMethod, ssim10YearAvg, ssim20YearAvg, ssim30YearAvg, ssimZero, ssimCustom)
ZARQ_ENUM(TScenarioFrequency, sfQuick, sfMonthly, sfQuarterly, sfSemiannual, sfAnnual)
ZARQ_ENUM(TSSCompareIncomeMethod, sscaNone, sscaTimeValueMoney, sscaLumpSumInvestment)
ZARQ_ENUM(TSSLeftAxisType, sslatAverage, sslatAnnual)
ZARQ_ENUM(TBottomAxisType, batAges, batCalendarYear)
ZARQ_ENUM(TSSCustomAgeMethod, sscamEditors, sscamTrackBar)
ZARQ_ENUM(TSSCompareChartDisplayType, sscdtCompareCashFlow, sscdtCompareIncomeYears, sscdtTotalTimeValue, sscdtAccumIncome)
ZARQ_ENUM(TSocialSecurityGridMode, gmAnnual, gmMonthly)
ZARQ_ENUM(TSSCashFlowChangeLineType, sscfcltAlways, sscfcltPrinting, sscfcltNever)
