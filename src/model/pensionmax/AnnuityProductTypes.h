#pragma once

// The settings of an annuity product and their display texts.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TAnnuityProductGenderMethod, agmUnisex, agmGender)
inline constexpr auto AnnuityProductGenderMethodText =
    MakeEnumTexts<TAnnuityProductGenderMethod>({"Unisex/Gender Neutral", "Gender Specific"});

ZARQ_ENUM(TAnnuityProductPayoutMethod, apmTermAndLife, apmLife)
inline constexpr auto AnnuityProductPayoutMethodText =
    MakeEnumTexts<TAnnuityProductPayoutMethod>({"Guaranteed Term and Life", "Life Only"});

ZARQ_ENUM(TAnnuityProductTableRateType, aprtFemale, aprtMale, aprtUnisex)

ZARQ_ENUM(TAnnuityProductInterpolateMethod, apimNone, apimAnnual, apimSemiAnnual, apimQuarterly, apimMonthly)
inline constexpr auto AnnuityProductInterpolateMethodText = MakeEnumTexts<TAnnuityProductInterpolateMethod>(
    {"None", "Annually", "Semi-Annually", "Quarterly", "Monthly"});

ZARQ_ENUM(TAnnuityProductRateType, aprtPercentPerYear, aprtDollarPerThousandPerMonth)
inline constexpr auto AnnuityProductRateTypeText =
    MakeEnumTexts<TAnnuityProductRateType>({"Percent per Year", "Monthly Dollar per Thousand"});
