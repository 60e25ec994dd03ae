#pragma once

// The members of library "RetireBaseAccum" as its member list gives them, and what the
// library does otherwise. Destroy has no row: the engine frees what a script made.

#include "../GoldenMembers.h"

inline std::vector<TGoldenMember> RetireBaseAccumMembers()
{
    return {
        {"TBaseActAccumulator", "Assign", "method", 1, "aItem: TBaseActAccumulator"},
        {"TBaseActAccumulator", "ProcessDateForLoanPayment", "method", 2, "aDate: TDate; aPaymentNumber: integer"},
        {"TBaseActAccumulator", "Initialize", "method", 1, "aBalanceDate: TDate"},
        {"TBaseActAccumulator", "Finalize", "method", 1, "aDepPerYear: integer"},
        {"TBaseActAccumulator", "Name", "read-only property", 0, ""},
        {"TBaseActAccumulator", "AccumValues", "read-only property", 0, ""},
        {"TBaseActAccumulator", "HasLoan", "read-only property", 0, ""},
        {"TBaseActAccumulator", "HasEEContrib", "read-only property", 0, ""},
        {"TBaseActAccumulator", "HasERContrib", "read-only property", 0, ""},
        {"TBaseActAccumulator", "RequiresResort", "read-only property", 0, ""},
        {"TBaseActAccumulator", "EEContribSortOrder", "read-only property", 1, ""},
        {"TBaseActAccumulator", "ERContribSortOrder", "read-only property", 0, ""},
        {"TBaseActAccumulator", "EEBalance", "read-only property", 0, ""},
        {"TBaseActAccumulator", "ERBalance", "read-only property", 0, ""},
        {"TBaseActAccumulator", "TotalBalance", "read-only property", 0, ""},
        {"TBaseActAccumulator", "InitialAnnualRMD", "read-only property", 0, ""},
        {"TBaseActAccumulator", "RequiresAge", "property", 0, ""},
        {"TBaseActAccumulator", "ROR", "property", 0, ""},
        {"TBaseActAccumulator", "RetireDate", "property", 0, ""},
        {"TBaseActAccumulator", "InitialDate", "property", 0, ""},
        {"TBaseActAccumulator", "AnnualFeePercent", "property", 0, ""},
        {"TBaseActAccumulator", "Balance", "property", 0, ""},
    };
}

inline TLibraryTableExceptions RetireBaseAccumExceptions()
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
