#pragma once

// Employer payroll settings: summer-pay holdback, local taxes, withholding
// periods and contribution methods.

#include "foundation/model/EnumTypes.h"

ZARQ_ENUM(TSummerPaySubtractMethod,
    spsmPercent, spsmDollar)
inline constexpr auto SummerPaySubtractMethodText = MakeEnumTexts<TSummerPaySubtractMethod>({
    "% of Paycheck", "Constant $"});

ZARQ_ENUM(TLocalTaxMethod,
    ltmNone, ltmDollar, ltmPercentOfGross, ltmPercentOfState, ltmPercentOfFed, ltmYonkersRes,
    ltmYonkersNonres, ltmNYCRes, ltmPercentOfStateTaxable)
inline constexpr auto LocalTaxMethodText = MakeEnumTexts<TLocalTaxMethod>({
    "None", "Constant $/Paycheck", "% of Gross", "% of State", "% of Federal",
    "City of Yonkers: Resident", "City of Yonkers: Non-Resident", "City of New York: Resident",
    "% of State Taxable Income"});
inline constexpr auto LocalTaxMethodDisplayFormat = MakeEnumTexts<TLocalTaxMethod>({
    "", "$,0.00;-$,0.00", ",0.0000%;-,0.0000%", ",0.0000%;-,0.0000%", ",0.0000%;-,0.0000%", "", "",
    "", ",0.0000%;-,0.0000%"});

ZARQ_ENUM(TWithholdingTable,
    wtWeekly, wtBiWeekly, wtSemiMonthly, wtQuadWeekly, wtMonthly, wtAnnual, wtCustom)
inline constexpr auto WithholdingTableText = MakeEnumTexts<TWithholdingTable>({
    "Weekly", "Bi-Weekly", "Semi-Monthly", "Quad-Weekly", "Monthly", "Annual", "Payroll Periods"});

// The checks a year a withholding table taxes each check as; 0 for the
// custom table, which takes the employer's own pay periods.
inline constexpr int WithholdingTableChecks(TWithholdingTable aTable)
{
    switch (aTable) {
    case wtWeekly: return 52;
    case wtBiWeekly: return 26;
    case wtSemiMonthly: return 24;
    case wtQuadWeekly: return 13;
    case wtMonthly: return 12;
    case wtAnnual: return 1;
    default: return 0;
    }
}

// The table of a number of pay periods a year: custom where none has it.
inline constexpr TWithholdingTable WithholdingTableForChecks(int aPayPeriods)
{
    for (const TWithholdingTable t : {wtWeekly, wtBiWeekly, wtSemiMonthly, wtQuadWeekly, wtMonthly, wtAnnual})
        if (WithholdingTableChecks(t) == aPayPeriods)
            return t;
    return wtCustom;
}

ZARQ_ENUM(TContribMethod,
    cmPercent, cmDollar, cmDollarAndPercent, cmPensionPlan, cmNone)
inline constexpr auto ContribMethodText = MakeEnumTexts<TContribMethod>({
    "Percent of Pay", "Dollar per Paycheck", "Specific Dollar, then Percent", "Retirement Plan",
    "None"});
inline constexpr auto ContribMethodDisplayFormat = MakeEnumTexts<TContribMethod>({
    ",0.0000%;-0.0000%", "$,0.00;-$,0.00", "", ",0.0000%;-,0.0000%", ""});

ZARQ_ENUM(TEEContribMethod,
    ecmDollar, ecmPercent)
inline constexpr auto EEContribMethodText = MakeEnumTexts<TEEContribMethod>({
    "Dollar Value", "Percent of Paycheck"});

