#include "model/tax/medicare/MedicareCosts.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxDataText.h"

#include <cmath>
#include <map>

namespace {

constexpr qsizetype MedicareCostsMaxTextSize = 1 << 20;
const Currency MedicareCostsNoBound = Currency(-1);

bool ValidTier(int aTier) { return aTier >= 0 && aTier < MedicareTierCount; }

} // namespace

TMedicareTables TMedicareTables::FromText(const QByteArray& aPartBTiers, const QByteArray& aYearly)
{
    std::map<int, TMedicareCostRec> years;
    std::map<int, int> tierCounts;

    const TTaxDataCsv tiers = TTaxDataCsv::Parse(aPartBTiers, QStringLiteral("Medicare Part B table"), MedicareCostsMaxTextSize);
    const int yearColumn = tiers.Column(QStringLiteral("year"));
    const int tierColumn = tiers.Column(QStringLiteral("tier"));
    const int lowerOpColumn = tiers.Column(QStringLiteral("lower_op"));
    const int upperOpColumn = tiers.Column(QStringLiteral("upper_op"));
    const int singleLowerColumn = tiers.Column(QStringLiteral("magi_single_lower"));
    const int singleColumn = tiers.Column(QStringLiteral("magi_single_upper"));
    const int jointLowerColumn = tiers.Column(QStringLiteral("magi_joint_lower"));
    const int jointColumn = tiers.Column(QStringLiteral("magi_joint_upper"));
    const int premiumColumn = tiers.Column(QStringLiteral("part_b_total_monthly"));
    for (const TTaxDataCsv::TRow& row : tiers.Rows()) {
        const int year = tiers.Integer(row, yearColumn, 1966, 2200);
        const int tier = tiers.Integer(row, tierColumn, 1, MedicareTierCount) - 1;
        TMedicareCostRec& rec = years[year];
        rec.TableYear = static_cast<std::uint16_t>(year);
        if (tier != tierCounts[year])
            tiers.Fail(row, QStringLiteral("tier %1 of %2 is out of order").arg(tier + 1).arg(year));
        ++tierCounts[year];

        TMedicareTier& t = rec.Tiers[static_cast<std::size_t>(tier)];
        t.Premium = tiers.Money(row, premiumColumn);
        const QString upperOp = tiers.Text(row, upperOpColumn);
        const QString lowerOp = tiers.Text(row, lowerOpColumn);
        if (tier == MedicareTierCount - 1) {
            if (!upperOp.isEmpty() || !tiers.IsEmpty(row, singleColumn) || !tiers.IsEmpty(row, jointColumn))
                tiers.Fail(row, QStringLiteral("the top tier has an upper bound"));
            t.Single = t.Joint = MedicareCostsNoBound;
        } else {
            if (upperOp != QLatin1String("<=") && upperOp != QLatin1String("<"))
                tiers.Fail(row, QStringLiteral("\"%1\" is not an upper bound operator").arg(upperOp));
            t.BoundIncluded = upperOp == QLatin1String("<=");
            t.Single = tiers.Money(row, singleColumn);
            t.Joint = tiers.Money(row, jointColumn);
        }
        if (tier == 0)
            continue;
        // Each tier starts where the one below it ends.
        const TMedicareTier& below = rec.Tiers[static_cast<std::size_t>(tier - 1)];
        const QString expectedOp = below.BoundIncluded ? QStringLiteral(">") : QStringLiteral(">=");
        if (lowerOp != expectedOp || tiers.Money(row, singleLowerColumn) != below.Single
            || tiers.Money(row, jointLowerColumn) != below.Joint)
            tiers.Fail(row, QStringLiteral("the lower bound does not continue the tier below"));
        if (tier < MedicareTierCount - 1 && (t.Single <= below.Single || t.Joint <= below.Joint))
            tiers.Fail(row, QStringLiteral("the upper bound is not above the lower bound"));
    }
    if (years.empty())
        tiers.Fail(QStringLiteral("the table holds no years"));

    const TTaxDataCsv yearly = TTaxDataCsv::Parse(aYearly, QStringLiteral("Medicare yearly table"), MedicareCostsMaxTextSize);
    const int yearlyYearColumn = yearly.Column(QStringLiteral("year"));
    const int partAColumn = yearly.Column(QStringLiteral("part_a_premium_under_30_quarters"));
    std::map<int, bool> partASeen;
    for (const TTaxDataCsv::TRow& row : yearly.Rows()) {
        const int year = yearly.Integer(row, yearlyYearColumn, 1966, 2200);
        const auto it = years.find(year);
        if (it == years.end())
            yearly.Fail(row, QStringLiteral("the year %1 has no Part B tiers").arg(year));
        if (partASeen[year])
            yearly.Fail(row, QStringLiteral("the year %1 appears twice").arg(year));
        partASeen[year] = true;
        it->second.PartA[mpaNonQualified] = yearly.Money(row, partAColumn);
    }

    TMedicareTables tables;
    int expectedYear = years.begin()->first;
    for (const auto& [year, rec] : years) {
        if (year != expectedYear)
            tiers.Fail(QStringLiteral("the year %1 is missing").arg(expectedYear));
        if (tierCounts[year] != MedicareTierCount)
            tiers.Fail(QStringLiteral("the year %1 has %2 tiers, not %3").arg(year).arg(tierCounts[year]).arg(MedicareTierCount));
        if (!partASeen[year])
            yearly.Fail(QStringLiteral("the year %1 has no Part A premium").arg(year));
        tables.FTables.push_back(rec);
        ++expectedYear;
    }
    return tables;
}

TMedicareTables TMedicareTables::FromResource()
{
    return FromText(ReadTaxResource(QStringLiteral("medicare_part_b.csv"), MedicareCostsMaxTextSize),
                    ReadTaxResource(QStringLiteral("medicare_yearly.csv"), MedicareCostsMaxTextSize));
}

const TMedicareCostRec& TMedicareTables::ForYear(int aYear) const
{
    if (aYear <= FirstYear())
        return FTables.front();
    if (aYear >= LastYear())
        return FTables.back();
    return FTables[static_cast<std::size_t>(aYear - FirstYear())];
}

const TMedicareTables& MedicareTables()
{
    static const TMedicareTables tables = TMedicareTables::FromResource();
    return tables;
}

TMedicareCostRec GetMedicareCostsForYear(int aYear) { return MedicareTables().ForYear(aYear); }

TMedicareCostRec GetCurrentMedicareCosts() { return GetMedicareCostsForYear(Clock::CurrentYear()); }

Currency GetMedicarePartAPremium(const TMedicareCostRec& aCosts, TMedicarePartAQualified aQualified)
{
    const auto i = static_cast<std::size_t>(aQualified);
    return i < aCosts.PartA.size() ? aCosts.PartA[i] : Currency();
}

Currency GetMedicareTierThreshold(const TMedicareCostRec& aCosts, int aTier, bool aJoint)
{
    if (!ValidTier(aTier))
        return Currency();
    const TMedicareTier& t = aCosts.Tiers[static_cast<std::size_t>(aTier)];
    return aJoint ? t.Joint : t.Single;
}

Currency GetMedicareTierPremium(const TMedicareCostRec& aCosts, int aTier)
{
    return ValidTier(aTier) ? aCosts.Tiers[static_cast<std::size_t>(aTier)].Premium : Currency();
}

Currency GetMedicareTierPremiumOrLast(const TMedicareCostRec& aCosts, int aTier)
{
    return aCosts.Tiers[static_cast<std::size_t>(ValidTier(aTier) ? aTier : MedicareTierCount - 1)].Premium;
}

QString FormatMedicareTierRange(const TMedicareCostRec& aCosts, int aTier, bool aJoint)
{
    if (!ValidTier(aTier))
        return QStringLiteral("Index out of range: %1").arg(aTier);
    const auto bound = [&](int aIndex) { return WholeMoney(GetMedicareTierThreshold(aCosts, aIndex, aJoint)); };
    const TMedicareTier& t = aCosts.Tiers[static_cast<std::size_t>(aTier)];
    if (aTier == 0)
        return (t.BoundIncluded ? QStringLiteral("At or below ") : QStringLiteral("Below ")) + bound(0);
    const bool belowIncluded = aCosts.Tiers[static_cast<std::size_t>(aTier - 1)].BoundIncluded;
    const QString from = belowIncluded ? QStringLiteral("Above ") : QStringLiteral("At or above ");
    if (aTier == MedicareTierCount - 1)
        return from + bound(aTier - 1);
    const QString to = t.BoundIncluded ? QStringLiteral(" and at or below ") : QStringLiteral(" and below ");
    return from + bound(aTier - 1) + to + bound(aTier);
}

Currency CalcMedicarePartBPremium(const TMedicareTables& aTables, bool aJoint, int aYear, double aIncome,
                                  double aThresholdInflation, double aPremiumInflation)
{
    const TMedicareCostRec& costs = aTables.ForYear(aYear);
    const int n = aYear - costs.TableYear;
    // The income moved back into the table's year.
    const long double income = RoundMoneyExt(
        static_cast<long double>(aIncome) / std::pow(1 + static_cast<long double>(aThresholdInflation) / 100, n));
    const Currency d(income);
    int tier = MedicareTierCount - 1;
    for (int i = 0; i < MedicareTierCount - 1; ++i) {
        const TMedicareTier& t = costs.Tiers[static_cast<std::size_t>(i)];
        const Currency b = aJoint ? t.Joint : t.Single;
        if (t.BoundIncluded ? d <= b : d < b) {
            tier = i;
            break;
        }
    }
    const long double premium = costs.Tiers[static_cast<std::size_t>(tier)].Premium.ToExtended()
                                * std::pow(1 + static_cast<long double>(aPremiumInflation) / 100, n);
    return Currency(RoundMoneyExt(premium));
}

Currency CalcMedicarePartBPremium(bool aJoint, int aYear, double aIncome, double aThresholdInflation,
                                  double aPremiumInflation)
{
    return CalcMedicarePartBPremium(MedicareTables(), aJoint, aYear, aIncome, aThresholdInflation, aPremiumInflation);
}
