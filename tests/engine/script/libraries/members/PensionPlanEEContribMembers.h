#pragma once

// The members of library "PensionPlanEEContrib" as its member list gives them, and what the
// library does otherwise. Destroy has no row: the engine frees what a script made.

#include "../GoldenMembers.h"

inline std::vector<TGoldenMember> PensionPlanEEContribMembers()
{
    return {
        {"TEEContrib", "Create", "class method", 0, ""},
        {"TEEContrib", "Assign", "method", 1, "aEEContrib: TEEContrib"},
        {"TEEContrib", "ClearPreTaxTiers", "method", 0, ""},
        {"TEEContrib", "Clear", "method", 0, ""},
        {"TEEContrib", "PaycheckHasContribution", "method", 1, "aPaycheckInYear: integer"},
        {"TEEContrib", "AfterTaxPercentContrib", "method", 1, "aSalary: currency"},
        {"TEEContrib", "AfterTaxDollarContrib", "method", 1, "aSalary: currency"},
        {"TEEContrib", "HasEEPlanContrib1", "method", 2, "aDOE: TDate; aCurrDate: TDate"},
        {"TEEContrib", "Config", "read-only property", 0, ""},
        {"TEEContrib", "TieredContribs", "read-only property", 0, ""},
        {"TEEContrib", "YOSIncomeTiers", "read-only property", 0, ""},
        {"TEEContrib", "SkipPaycheckDepSchedule", "read-only property", 0, ""},
        {"TEEContrib", "RequiresDOE", "read-only property", 0, ""},
        {"TEEContrib", "PreTaxContribRequiresEmploymentAge", "read-only property", 0, ""},
        {"TEEContrib", "PreTaxContribRequiresYOS", "read-only property", 0, ""},
        {"TEEContrib", "CapLastYear", "property", 0, ""},
        {"TEEContrib", "RateChanges", "property", 0, ""},
        {"TEEContrib", "PromptForContrib", "property", 0, ""},
        {"TEEContrib", "Mandatory", "property", 0, ""},
        {"TEEContrib", "AllowElective", "property", 0, ""},
        {"TEEContrib", "PreTaxMethod", "property", 0, ""},
        {"TEEContrib", "PreTaxPercent", "property", 0, ""},
        {"TEEContrib", "DollarOffset", "property", 0, ""},
        {"TEEContrib", "AddPercentContribAboveSSIL", "property", 0, ""},
        {"TEEContrib", "AfterTaxPercent", "property", 0, ""},
        {"TEEContrib", "DollarContrib", "property", 0, ""},
    };
}

inline TLibraryTableExceptions PensionPlanEEContribExceptions()
{
    TLibraryTableExceptions e;
    // Listed, bound in another form.
    e.Differs = {
    };
    // Kept beyond the list: list access and members scripts already use.
    e.Beyond = {
        {"TEEContrib", "OnGetCustomCalcTypeActive", "property", 0, ""},
    };
    return e;
}
