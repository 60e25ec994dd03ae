#pragma once

// Medicare costs by year: the monthly Part A premium of a person not qualified
// for premium-free Part A, and the income-related monthly Part B premium in six
// tiers with separate bounds for single and joint filers. Years after the last
// table use it with income and premium inflated from its year; years before the
// first table use the first one.

#include "foundation/model/EnumTypes.h"
#include "foundation/types/Currency.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

ZARQ_ENUM(TMedicarePartAQualified,
    mpaQualified, mpaNonQualified)

ZARQ_ENUM(TMedicarePart,
    mpA, mpB, mpC, mpD, mpTotal)

inline constexpr int MedicareTierCount = 6;

struct TMedicareTier
{
    Currency Single;  // upper income bound for single filers; -1 for none
    Currency Joint;   // upper income bound for joint filers; -1 for none
    Currency Premium; // monthly Part B premium
    // The bound belongs to this tier (income at or below it); false when the
    // bound itself already belongs to the next tier.
    bool BoundIncluded = true;
};

struct TMedicareCostRec
{
    std::uint16_t TableYear = 0;
    // By TMedicarePartAQualified; the third amount is always 0.
    std::array<Currency, 3> PartA{};
    std::array<TMedicareTier, MedicareTierCount> Tiers{};
};

class TMedicareTables
{
public:
    // The Part B tier text and the yearly text (Part A premiums); raises
    // ETaxDataError when either is malformed or their years differ.
    static TMedicareTables FromText(const QByteArray& aPartBTiers, const QByteArray& aYearly);
    static TMedicareTables FromResource();

    int FirstYear() const { return FTables.front().TableYear; }
    int LastYear() const { return FTables.back().TableYear; }
    // The table of aYear, of the first year before it, of the last year after it.
    const TMedicareCostRec& ForYear(int aYear) const;

private:
    std::vector<TMedicareCostRec> FTables; // one per year, ascending, never empty
};

// The process-wide tables, read from the program's resources on first use.
const TMedicareTables& MedicareTables();

TMedicareCostRec GetMedicareCostsForYear(int aYear);
// The table of the current calendar year.
TMedicareCostRec GetCurrentMedicareCosts();
Currency GetMedicarePartAPremium(const TMedicareCostRec& aCosts, TMedicarePartAQualified aQualified);
// 0 for a tier outside 0 to 5.
Currency GetMedicareTierThreshold(const TMedicareCostRec& aCosts, int aTier, bool aJoint);
Currency GetMedicareTierPremium(const TMedicareCostRec& aCosts, int aTier);
// Tier 5's premium for a tier outside 0 to 5.
Currency GetMedicareTierPremiumOrLast(const TMedicareCostRec& aCosts, int aTier);
// The display text of a tier's income range.
QString FormatMedicareTierRange(const TMedicareCostRec& aCosts, int aTier, bool aJoint);
// The monthly Part B premium for a modified adjusted gross income in aYear; the
// rates are percent a year.
Currency CalcMedicarePartBPremium(bool aJoint, int aYear, double aIncome, double aThresholdInflation,
                                  double aPremiumInflation);
Currency CalcMedicarePartBPremium(const TMedicareTables& aTables, bool aJoint, int aYear, double aIncome,
                                  double aThresholdInflation, double aPremiumInflation);
