#pragma once

// The kinds the paycheck comparison and its report share: the comparison
// types, the rows of a paycheck and the printed columns.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TRetirePaycheckCompareType, rpctContrib, rpctPreAndRetireChecks)

ZARQ_ENUM(TRetirePaycheckRowType,
    pitIncome, pitTaxFreeIncome, pitSection125, pitPension, pitPreTax1Dollar, pitPreTax1Percent,
    pitPreTax2Dollar, pitPreTax2Percent, pitOtherPreTax, pitNetTaxable, pitFedWithTax, pitFedPre2020W4Option,
    pitFedAllow, pitStateWithTax, pitStateWithStatus, pitStateWithAllow, pitStateWithAddAllow, pitLocalTaxes,
    pitFICA, pitMedicare, pitTotalTax, pitFEGLI, pitRoth1Dollar, pitRoth1Percent, pitRoth2Dollar,
    pitRoth2Percent, pitAfterTax, pitNetPay, pitChangeInPay)

inline constexpr int RetirePaycheckRowCount = TEnumTraits<TRetirePaycheckRowType>::Count;

// Where a printed row stands: a group's header, a sub-header, a subtotal or plain data.
ZARQ_ENUM(TRetirePayRowConentType, rpctHeader, rpctSubHeader, rpctSubtotal, rpctData)

ZARQ_ENUM(TRetirePayColumnType, rpctClient, rpctClientProp, rpctSpouse, rpctSpouseProp, rpctMonthly, rpctRetire)

inline constexpr int RetirePayColumnCount = TEnumTraits<TRetirePayColumnType>::Count;

// The paychecks of the comparison: the persons' current ones and the retirement one.
inline constexpr int PaycheckClient = 0;
inline constexpr int PaycheckSpouse = 1;
inline constexpr int PaycheckRetire = 2;
