#pragma once

// Options of the pension-maximisation calculator.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TPM_ManualPayoutMethod,
    pmmpmAnnuitizeDollarPerMonth, pmmpmInterest, pmmpmAnnuitizePercentPerYear, pmmpmAnnuityProduct)
inline constexpr auto PM_ManualPayoutMethodText = MakeEnumTexts<TPM_ManualPayoutMethod>({
    "Annuity Rate (Monthly Dollars per Thousand)", "Interest Rate",
    "Annuity Rate (Percent per Year)", ""});

ZARQ_ENUM(TPM_PayoutMethod,
    pmpmAnnuitizeDollarPerMonth, pmpmInterest, pmpmAnnuitizePercentPerYear)
inline constexpr auto PM_PayoutMethodDisplayFormat = MakeEnumTexts<TPM_PayoutMethod>({
    "$,0.00", ",0.00%", ",0.00%"});

ZARQ_ENUM(TPMTermPoliciesStart,
    pmtpsToday, pmtpsRetirement)
inline constexpr auto PMTermPoliciesStartText = MakeEnumTexts<TPMTermPoliciesStart>({
    "Today", "Retirement"});

