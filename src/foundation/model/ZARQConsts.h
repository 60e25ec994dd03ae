#pragma once

// General enumerations: the kinds of settings change, marital status and the
// deposit timing of a period.

#include "foundation/model/EnumTypes.h"

#include <functional>

ZARQ_ENUM(TSetupChangedData,
    scdWordList, scdRetireTaxTables, scdRetireIncomeModels, scdToolbarConfig, scdPensionPlanList,
    scdCollegeList, scdProgramList, scdPensionChartCfg, scdQuickGapInflationMethod,
    scdInsProductsConfig, scdRetireBudget, scdSSMaxModels, scdRetirePayoutMethods,
    scdAnnuityProduct, scdGlidePath, scdGapMarketHit, scdRetireActDistPriority, scdPensionMax,
    scdPaycheck, scdRetireDist, scdRetirePaycheck, scdRetireValues, scdFEGLI, scdQuickGapFlatTax,
    sdcQuickGapDBFields, sdcClientGroup, scdIndexContribLimit)

ZARQ_ENUM(TMaritalStatus,
    msMarried, msSingle)
inline constexpr auto MaritalStatusText = MakeEnumTexts<TMaritalStatus>({
    "Married", "Single"});

ZARQ_ENUM(TDepositPeriod,
    dpEndOfPeriod, dpBeginningOfPeriod)
inline constexpr auto DepositPeriodText = MakeEnumTexts<TDepositPeriod>({
    "End of Period", "Beginning of Period"});

using TSetupChangedDataSet = TEnumSet<TSetupChangedData>;

// A settings change of the listed kinds.
using TNotifySetupChanged = std::function<void(void* aSender, TSetupChangedDataSet aDataChanged)>;
