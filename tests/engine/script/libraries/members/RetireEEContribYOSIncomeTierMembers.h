#pragma once

// The members of library "RetireEEContribYOSIncomeTier" as its member list gives them, and what the
// library does otherwise. Destroy has no row: the engine frees what a script made.

#include "../GoldenMembers.h"

inline std::vector<TGoldenMember> RetireEEContribYOSIncomeTierMembers()
{
    return {
        {"TEEContribTierConfig", "Assign", "method", 1, "aConfig: TEEContribTierConfig"},
        {"TEEContribTierConfig", "CapLastYear", "property", 0, ""},
        {"TEEContribTierItem", "Create", "class method", 2, "aHigh: double; aPercent: double"},
        {"TEEContribTierItem", "Assign", "method", 1, "aItem: TEEContribTierItem"},
        {"TEEContribTierItem", "High", "read-only property", 0, ""},
        {"TEEContribTierItem", "Percent", "read-only property", 0, ""},
        {"TEEContribTierItems", "Create", "class method", 1, "aConfig: TEEContribTierConfig"},
        {"TEEContribTierItems", "Clear", "method", 0, ""},
        {"TEEContribTierItems", "Assign", "method", 1, "aItems: TEEContribTierItems"},
        {"TEEContribTierItems", "Add", "method", 2, "aHigh: double; aPercent: double"},
        {"TEEContribTierItems", "GetTieredIncomeContrib", "method", 2, "aYTDSalary: currency; aSalary: currency"},
        {"TEEContribTierItems", "GetYOSPercentContrib", "method", 1, "aYOS: double"},
        {"TEEContribTierItems", "GetTieredIncomePercentContrib", "method", 2, "aYTDSalary: currency; aSalary: currency"},
        {"TEEContribTierItems", "GetEmploymentDatePercentContrib", "method", 1, "aDOE: TDate"},
        {"TEEContribTierItems", "GetDatePercentContrib", "method", 1, "aDate: TDate"},
        {"TEEContribTierItems", "GetContribAgePercentContrib", "method", 1, "aAge: double"},
        {"TEEContribTierItems", "GetEmploymentAgePercentContrib", "method", 1, "aEmploymentAge: double"},
        {"TEEContribYOSIncomeTier", "Create", "class method", 2, "aConfig: TEEContribTierConfig; aMaxYOS: integer"},
        {"TEEContribYOSIncomeTier", "Assign", "method", 1, "aItem: TEEContribYOSIncomeTier"},
        {"TEEContribYOSIncomeTier", "MaxYOS", "read-only property", 0, ""},
        {"TEEContribYOSIncomeTier", "Tiers", "read-only property", 0, ""},
        {"TEEContribYOSIncomeTiers", "Create", "class method", 1, "aConfig: TEEContribTierConfig"},
        {"TEEContribYOSIncomeTiers", "IndexByYOS", "method", 1, "aYOS: double"},
        {"TEEContribYOSIncomeTiers", "ByYOS", "method", 1, "aYOS: integer"},
        {"TEEContribYOSIncomeTiers", "ByExactYOS", "method", 1, "aMaxYOS: integer"},
        {"TEEContribYOSIncomeTiers", "Add", "method", 1, "aMaxYOS: integer"},
        {"TEEContribYOSIncomeTiers", "GetTieredYOSIncomeContrib", "method", 3, "aYOS: integer; aYTDSalary: currency; aSalary: currency"},
        {"TEEContribYOSIncomeTiers", "GetTieredYOSIncomePercentContrib", "method", 3, "aYOS: integer; aYTDSalary: currency; aSalary: currency"},
        {"TEEContribYOSIncomeTiers", "Assign", "method", 1, "aItems: TEEContribYOSIncomeTiers"},
    };
}

inline TLibraryTableExceptions RetireEEContribYOSIncomeTierExceptions()
{
    TLibraryTableExceptions e;
    // Listed, bound in another form.
    e.Differs = {
    };
    // Kept beyond the list: list access and members scripts already use.
    e.Beyond = {
        {"TEEContribTierItems", "Count", "read-only property", 0, ""},
        {"TEEContribTierItems", "Items", "read-only property", 1, ""},
        {"TEEContribYOSIncomeTiers", "Count", "read-only property", 0, ""},
        {"TEEContribYOSIncomeTiers", "Items", "read-only property", 1, ""},
    };
    return e;
}
