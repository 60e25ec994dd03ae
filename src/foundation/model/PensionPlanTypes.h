#pragma once

// Kinds of plan definition: defined benefit or contribution, country, category
// and where the definition is stored.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TPensionPlanType,
    pptNone, pptDB, pptDC)

ZARQ_ENUM(TPensionPlanCountry,
    ppcUS, ppcCanada)

ZARQ_ENUM(TPensionPlanCategory,
    ppcState, ppcRegionalPublic, pccFederal, ppcPrivate, ppcGeneric)
inline constexpr auto PensionPlanCategoryText = MakeEnumTexts<TPensionPlanCategory>({
    "State", "Regional (Public)", "Federal", "Private", "Generic"});

ZARQ_ENUM(TPensionPlanDataSource,
    ppdsDB, ppdsFile)

using TPensionPlanCountrySet = TEnumSet<TPensionPlanCountry>;
