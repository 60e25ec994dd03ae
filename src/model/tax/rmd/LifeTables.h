#pragma once

// The life tables the RMD and life-expectancy routines read: the Uniform
// Lifetime and Single Life tables, the Joint and Last Survivor table, the
// required beginning age by date of birth and a unisex mortality table. Read
// from the text the program ships; an empty joint or mortality text gives an
// empty table, which its users report as missing.

#include "foundation/types/DateTime.h"
#include "model/tax/tables/TaxDataText.h"

#include <QByteArray>

#include <vector>

ZARQ_DECLARE_EXCEPTION(ELifeTableMissing, Exception)

// Values by whole age from FirstAge to LastAge without gaps.
class TLifeTable
{
public:
    TLifeTable() = default;
    TLifeTable(int aFirstAge, std::vector<double> aValues) : FFirstAge(aFirstAge), FValues(std::move(aValues)) {}

    bool IsEmpty() const { return FValues.empty(); }
    int FirstAge() const { return FFirstAge; }
    int LastAge() const { return FFirstAge + static_cast<int>(FValues.size()) - 1; }
    // Ages outside the table read its first or last entry; 0 for an empty table.
    double At(int aAge) const;

    // Columns "age" and aValueColumn; ages ascending by one.
    static TLifeTable FromCsv(const TTaxDataCsv& aCsv, const QString& aValueColumn, double aMaxValue);

private:
    int FFirstAge = 0;
    std::vector<double> FValues;
};

// Distribution periods by owner age (rows) and beneficiary age (columns) over a
// rectangle of whole ages.
class TJointLifeTable
{
public:
    bool IsEmpty() const { return FValues.empty(); }
    int FirstOwnerAge() const { return FFirstOwner; }
    int FirstBeneAge() const { return FFirstBene; }
    // Ages above the table read its last row or column, ages below its first.
    double At(int aOwnerAge, int aBeneAge) const;

    static TJointLifeTable FromCsv(const TTaxDataCsv& aCsv);

private:
    int FFirstOwner = 0;
    int FFirstBene = 0;
    int FOwnerCount = 0;
    int FBeneCount = 0;
    std::vector<double> FValues; // row by row
};

// The required beginning age by date of birth.
class TRMDStartAges
{
public:
    struct TRange
    {
        TDateTime BornFrom;    // inclusive
        TDateTime BornThrough; // inclusive
        double Age;
    };

    bool IsEmpty() const { return FRanges.empty(); }
    // The age for a date of birth; raises ELifeTableMissing when no range holds it.
    double AgeForDOB(TDateTime aDOB) const;
    const std::vector<TRange>& Ranges() const { return FRanges; }
    // The lowest and highest age of the ranges; 0 when there are none.
    double LowestAge() const { return FLowestAge; }
    double HighestAge() const { return FHighestAge; }

    // Columns born_on_or_after, born_on_or_before (an empty cell is open) and
    // applicable_age; ranges ascending, adjacent and covering every date.
    static TRMDStartAges FromCsv(const TTaxDataCsv& aCsv);

private:
    std::vector<TRange> FRanges;
    // Set with the ranges, which change only as the table is read.
    double FLowestAge = 0;
    double FHighestAge = 0;
};

class TLifeTables
{
public:
    TLifeTable UniformLifetime;
    TLifeTable SingleLife;
    TJointLifeTable JointLastSurvivor;
    TRMDStartAges StartAges;
    // Unisex yearly probabilities of death by whole age, from 0.
    TLifeTable Mortality;

    // Raises ETaxDataError on a malformed text. The uniform, single-life and
    // start-age texts must hold rows; the joint and mortality texts may be empty.
    static TLifeTables FromText(const QByteArray& aUniform, const QByteArray& aSingle, const QByteArray& aJoint,
                                const QByteArray& aStartAges, const QByteArray& aMortality);
    static TLifeTables FromResource();
};

// The process-wide tables, read from the program's resources on first use.
const TLifeTables& LifeTables();
