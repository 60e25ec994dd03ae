#pragma once

// The members of library "RetireAccumDBCashAct" as its member list gives them, and what the
// library does otherwise. Destroy has no row: the engine frees what a script made.

#include "../GoldenMembers.h"

inline std::vector<TGoldenMember> RetireAccumDBCashActMembers()
{
    return {
        {"TDBCashActContrib", "Create", "class method", 1, "aParentAct: TRetireAccount"},
        {"TDBCashActContrib", "Clear", "method", 0, ""},
        {"TDBCashActContrib", "Assign", "method", 1, "aItem: TDBCashActContrib"},
        {"TDBCashActContrib", "Initialize", "method", 0, ""},
        {"TDBCashActContrib", "Tiers", "read-only property", 0, ""},
        {"TDBCashActContrib", "Balance", "property", 0, ""},
        {"TDBCashActContrib", "Dollar", "property", 0, ""},
        {"TDBCashActContrib", "PercentDollarOffset", "property", 0, ""},
        {"TDBCashActContrib", "Percent", "property", 0, ""},
        {"TDBCashActContrib", "AnnualDollarContribInc", "property", 0, ""},
        {"TDBCashActContrib", "AnnualDollarContribIncCheckNo", "property", 0, ""},
        {"TDBCashActContrib", "ContribMethod", "property", 0, ""},
        {"TDBEECashActContrib", "AssignPlanContrib", "method", 1, "aContrib: TEEContrib"},
        {"TDBERCashActContrib", "Assign", "method", 1, "aItem: TDBCashActContrib"},
        {"TDBERCashActContrib", "ERMatchPercent", "property", 0, ""},
        {"TDBERCashActContrib", "ERMaxMatchPercent", "property", 0, ""},
        {"TDBCashActAccumulator", "Create", "class method", 2, "aParentAct: TRetireAccount; aContribLimits: TAnnualContribInfo"},
        {"TDBCashActAccumulator", "Initialize", "method", 1, "aBalanceDate: TDate"},
        {"TDBCashActAccumulator", "Assign", "method", 1, "aItem: TDBCashActAccumulator"},
        {"TDBCashActAccumulator", "PayPerYearSet", "read-only property", 0, ""},
        {"TDBCashActAccumulator", "EEContrib", "read-only property", 0, ""},
        {"TDBCashActAccumulator", "ERContrib", "read-only property", 0, ""},
        {"TDBCashActAccumulator", "UsePaycheckValues", "property", 0, ""},
        {"TDBCashActAccumulator", "PayPerYear", "property", 0, ""},
        {"TDBCashActAccumulator", "InterestAccrueMonth", "property", 0, ""},
        {"TDBCashActAccumulator", "StartMonthsBeforeRetire", "property", 0, ""},
        {"TDBCashActAccumulator", "StartYearsBeforeRetire", "property", 0, ""},
        {"TDBCashActAccumulator", "StartMonthsFromNow", "property", 0, ""},
        {"TDBCashActAccumulator", "FundClassID", "property", 0, ""},
        {"TDBCashActAccumulator", "InterestAccrueMethod", "property", 0, ""},
        {"TDBCashActAccumulator", "StartDate", "property", 0, ""},
        {"TDBCashActAccumulator", "CustomContribStopDate", "property", 0, ""},
        {"TDBCashActAccumulator", "ContribsStopMethod", "property", 0, ""},
        {"RetireAccumDBCashAct", "CASH_ACT_CONTRIB_METHOD_USES_AGE", "read-only property", 0, ""},
        {"RetireAccumDBCashAct", "CASH_ACT_CONTRIB_METHOD_USES_YOS", "read-only property", 0, ""},
        {"RetireAccumDBCashAct", "cacmNone", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmPercent", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmDollar", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmTieredAgePercent", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmTieredYOSPercent", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmDollarPercent", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmPercentAboveSSWB", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmERMatch", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmTieredIncome", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmTieredYOSIncome", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmEmploymentDate", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmEmploymentAge", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacmMTDSalaryTiers", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacsmRetirement", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacsmCustomDate", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cacsmSeparation", "constant", 0, ""},
        {"RetireAccumDBCashAct", "caicmNormal", "constant", 0, ""},
        {"RetireAccumDBCashAct", "caicmAnnual", "constant", 0, ""},
        {"RetireAccumDBCashAct", "caicmQuarterly", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cattAge", "constant", 0, ""},
        {"RetireAccumDBCashAct", "cattYOS", "constant", 0, ""},
    };
}

inline TLibraryTableExceptions RetireAccumDBCashActExceptions()
{
    TLibraryTableExceptions e;
    // Listed, bound in another form.
    e.Differs = {
    };
    // Kept beyond the list: list access and members scripts already use.
    e.Beyond = {
    };
    return e;
}
