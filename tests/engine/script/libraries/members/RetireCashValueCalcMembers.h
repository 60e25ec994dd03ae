#pragma once

// The members of library "RetireCashValueCalc" as its member list gives them, and what the
// library does otherwise. Destroy has no row: the engine frees what a script made.

#include "../GoldenMembers.h"

inline std::vector<TGoldenMember> RetireCashValueCalcMembers()
{
    return {
        {"TActAccumulators", "GetDefaultBalanceDate", "class method", 0, ""},
        {"TActAccumulators", "SortForEEContribs", "method", 1, "aDate: TDate"},
        {"TActAccumulators", "SortForERContribs", "method", 0, ""},
        {"TActAccumulators", "SortForEndDateProcessing", "method", 0, ""},
        {"TActAccumulators", "HasLoan", "read-only property", 0, ""},
        {"TActAccumulators", "RequiresAge", "read-only property", 0, ""},
        {"TActAccumulators", "SSWBRequired", "read-only property", 0, ""},
        {"TActAccumulators", "Dirty", "read-only property", 0, ""},
        {"TActAccumulators", "InitialDate", "read-only property", 0, ""},
        {"TActAccumulators", "MaxYOSRequired", "read-only property", 0, ""},
        {"TAccumLastData", "Create", "class method", 0, ""},
        {"TAccumLastData", "Assign", "method", 1, "aItem: TAccumLastData"},
        {"TAccumLastData", "PlanHistory", "read-only property", 0, ""},
        {"TAccumLastData", "PayPerYear", "property", 0, ""},
        {"TAccumLastData", "RaiseCheckNo", "property", 0, ""},
        {"TAccumLastData", "PayrollIncome", "property", 0, ""},
        {"TAccumLastData", "Raises", "property", 0, ""},
        {"TAccumLastData", "MaxYOSRequired", "property", 0, ""},
        {"TAccumLastData", "InitDate", "property", 0, ""},
        {"TAccumLastData", "EndDate", "property", 0, ""},
        {"TAccumLastData", "DOB", "property", 0, ""},
        {"TAccumLastData", "RaiseStartDate", "property", 0, ""},
        {"TAccumLastData", "DOE", "property", 0, ""},
        {"TAccumLastData", "YOSDate", "property", 0, ""},
        {"TAccumLastData", "YOSThroughDate", "property", 0, ""},
        {"TAccumLastData", "RaiseMethod", "property", 0, ""},
        {"TAccumLastData", "YOSMethod", "property", 0, ""},
        {"TAccumLastData", "RequiresAge", "property", 0, ""},
        {"TCashCalcRetireBalance", "Assign", "method", 1, "aItem: TCashCalcRetireBalance"},
        {"TCashCalcRetireBalance", "Calculate", "method", 1, "aActs: TActAccumulators"},
        {"TCashCalcRetireBalance", "AnnualRMD", "read-only property", 0, ""},
        {"TCashCalcRetireBalance", "PayPerYearInverse", "read-only property", 0, ""},
        {"TCashCalcRetireBalance", "PayPerYear", "property", 0, ""},
        {"TCashCalcRetireBalance", "AnnualPercentFee", "property", 0, ""},
    };
}

inline TLibraryTableExceptions RetireCashValueCalcExceptions()
{
    TLibraryTableExceptions e;
    // Listed, bound in another form.
    e.Differs = {
    };
    // Kept beyond the list: list access and members scripts already use.
    e.Beyond = {
        {"TActAccumulators", "Count", "read-only property", 0, ""},
        {"TActAccumulators", "Items", "read-only property", 1, ""},
    };
    return e;
}
