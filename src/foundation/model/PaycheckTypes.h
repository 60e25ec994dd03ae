#pragma once

// Paycheck choices that the paycheck settings store as well as the paycheck model.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TProposed1Options, pp1MaxContrib, pp1Proposed1)
inline constexpr auto Proposed1OptionsText = MakeEnumTexts<TProposed1Options>({"Quick Max", "Proposed 1"});

ZARQ_ENUM(TPayFedWithholdChange, pfwcPreTax, pfwcRoth, pfwcTHP)
