#include "model/tax/rmd/LifeTables.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr qsizetype MaxTextSize = 1 << 20;
constexpr int MaxAge = 150;
constexpr double MaxYears = 150.0;

} // namespace

double TLifeTable::At(int aAge) const
{
    if (FValues.empty())
        return 0;
    const int i = std::clamp(aAge - FFirstAge, 0, static_cast<int>(FValues.size()) - 1);
    return FValues[static_cast<std::size_t>(i)];
}

TLifeTable TLifeTable::FromCsv(const TTaxDataCsv& aCsv, const QString& aValueColumn, double aMaxValue)
{
    const int ageColumn = aCsv.Column(QStringLiteral("age"));
    const int valueColumn = aCsv.Column(aValueColumn);
    int first = 0;
    std::vector<double> values;
    for (const TTaxDataCsv::TRow& row : aCsv.Rows()) {
        const int age = aCsv.Integer(row, ageColumn, 0, MaxAge);
        if (values.empty())
            first = age;
        else if (age != first + static_cast<int>(values.size()))
            aCsv.Fail(row, QStringLiteral("the age %1 does not follow %2").arg(age).arg(first + values.size() - 1));
        values.push_back(aCsv.Number(row, valueColumn, 0, aMaxValue));
    }
    return TLifeTable(first, std::move(values));
}

double TJointLifeTable::At(int aOwnerAge, int aBeneAge) const
{
    if (FValues.empty())
        return 0;
    const int r = std::clamp(aOwnerAge - FFirstOwner, 0, FOwnerCount - 1);
    const int c = std::clamp(aBeneAge - FFirstBene, 0, FBeneCount - 1);
    return FValues[static_cast<std::size_t>(r) * FBeneCount + c];
}

TJointLifeTable TJointLifeTable::FromCsv(const TTaxDataCsv& aCsv)
{
    const int ownerColumn = aCsv.Column(QStringLiteral("owner_age"));
    const int beneColumn = aCsv.Column(QStringLiteral("beneficiary_age"));
    const int valueColumn = aCsv.Column(QStringLiteral("distribution_period"));
    std::map<std::pair<int, int>, double> cells;
    int minOwner = MaxAge, maxOwner = 0, minBene = MaxAge, maxBene = 0;
    for (const TTaxDataCsv::TRow& row : aCsv.Rows()) {
        const int owner = aCsv.Integer(row, ownerColumn, 0, MaxAge);
        const int bene = aCsv.Integer(row, beneColumn, 0, MaxAge);
        const double value = aCsv.Number(row, valueColumn, 0.1, MaxYears);
        if (!cells.emplace(std::make_pair(owner, bene), value).second)
            aCsv.Fail(row, QStringLiteral("the ages %1 and %2 appear twice").arg(owner).arg(bene));
        minOwner = std::min(minOwner, owner);
        maxOwner = std::max(maxOwner, owner);
        minBene = std::min(minBene, bene);
        maxBene = std::max(maxBene, bene);
    }
    TJointLifeTable table;
    if (cells.empty())
        return table;
    table.FFirstOwner = minOwner;
    table.FFirstBene = minBene;
    table.FOwnerCount = maxOwner - minOwner + 1;
    table.FBeneCount = maxBene - minBene + 1;
    if (cells.size() != static_cast<std::size_t>(table.FOwnerCount) * table.FBeneCount)
        aCsv.Fail(QStringLiteral("the table has gaps: %1 cells for owner ages %2 to %3 and beneficiary ages %4 to %5")
                      .arg(cells.size()).arg(minOwner).arg(maxOwner).arg(minBene).arg(maxBene));
    table.FValues.reserve(cells.size());
    for (const auto& cell : cells) // ordered by owner, then beneficiary
        table.FValues.push_back(cell.second);
    return table;
}

double TRMDStartAges::AgeForDOB(TDateTime aDOB) const
{
    const TDateTime day = std::floor(aDOB);
    for (const TRange& r : FRanges)
        if (day >= r.BornFrom && day <= r.BornThrough)
            return r.Age;
    throw ELifeTableMissing(QStringLiteral("No required beginning age is known for this date of birth."));
}

TRMDStartAges TRMDStartAges::FromCsv(const TTaxDataCsv& aCsv)
{
    const int fromColumn = aCsv.Column(QStringLiteral("born_on_or_after"));
    const int throughColumn = aCsv.Column(QStringLiteral("born_on_or_before"));
    const int ageColumn = aCsv.Column(QStringLiteral("applicable_age"));
    const TDateTime earliest = DateTime::EncodeDate(DateTime::MinYear, 1, 1);
    const TDateTime latest = DateTime::EncodeDate(DateTime::MaxYear, 12, 31);

    TRMDStartAges ages;
    for (const TTaxDataCsv::TRow& row : aCsv.Rows()) {
        TRange r;
        r.BornFrom = aCsv.IsEmpty(row, fromColumn) ? earliest : aCsv.Date(row, fromColumn);
        r.BornThrough = aCsv.IsEmpty(row, throughColumn) ? latest : aCsv.Date(row, throughColumn);
        r.Age = aCsv.Number(row, ageColumn, 50, 100);
        if (r.BornThrough < r.BornFrom)
            aCsv.Fail(row, QStringLiteral("the range ends before it starts"));
        const TDateTime expectedFrom = ages.FRanges.empty() ? earliest : ages.FRanges.back().BornThrough + 1;
        if (r.BornFrom != expectedFrom)
            aCsv.Fail(row, QStringLiteral("the range does not start the day after the one before it"));
        ages.FRanges.push_back(r);
    }
    if (ages.FRanges.empty())
        aCsv.Fail(QStringLiteral("the table holds no ranges"));
    if (ages.FRanges.back().BornThrough != latest)
        aCsv.Fail(QStringLiteral("the last range must be open"));
    const auto [lowest, highest] = std::minmax_element(ages.FRanges.begin(), ages.FRanges.end(),
                                                       [](const TRange& a, const TRange& b) { return a.Age < b.Age; });
    ages.FLowestAge = lowest->Age;
    ages.FHighestAge = highest->Age;
    return ages;
}

TLifeTables TLifeTables::FromText(const QByteArray& aUniform, const QByteArray& aSingle, const QByteArray& aJoint,
                                  const QByteArray& aStartAges, const QByteArray& aMortality)
{
    TLifeTables t;
    const TTaxDataCsv uniform = TTaxDataCsv::Parse(aUniform, QStringLiteral("Uniform Lifetime table"), MaxTextSize);
    t.UniformLifetime = TLifeTable::FromCsv(uniform, QStringLiteral("distribution_period"), MaxYears);
    if (t.UniformLifetime.IsEmpty())
        uniform.Fail(QStringLiteral("the table holds no ages"));

    const TTaxDataCsv single = TTaxDataCsv::Parse(aSingle, QStringLiteral("Single Life table"), MaxTextSize);
    t.SingleLife = TLifeTable::FromCsv(single, QStringLiteral("life_expectancy"), MaxYears);
    if (t.SingleLife.IsEmpty())
        single.Fail(QStringLiteral("the table holds no ages"));

    t.JointLastSurvivor = TJointLifeTable::FromCsv(
        TTaxDataCsv::Parse(aJoint, QStringLiteral("Joint and Last Survivor table"), MaxTextSize));
    t.StartAges = TRMDStartAges::FromCsv(
        TTaxDataCsv::Parse(aStartAges, QStringLiteral("Required beginning age table"), MaxTextSize));

    const TTaxDataCsv mortality = TTaxDataCsv::Parse(aMortality, QStringLiteral("Mortality table"), MaxTextSize);
    t.Mortality = TLifeTable::FromCsv(mortality, QStringLiteral("q_unisex"), 1.0);
    if (!t.Mortality.IsEmpty() && t.Mortality.FirstAge() != 0)
        mortality.Fail(QStringLiteral("the ages must start at 0"));
    return t;
}

TLifeTables TLifeTables::FromResource()
{
    return FromText(ReadTaxResource(QStringLiteral("rmd_uniform_lifetime.csv"), MaxTextSize),
                    ReadTaxResource(QStringLiteral("rmd_single_life.csv"), MaxTextSize),
                    ReadTaxResource(QStringLiteral("rmd_joint_last_survivor.csv"), MaxTextSize),
                    ReadTaxResource(QStringLiteral("rmd_start_age.csv"), MaxTextSize),
                    ReadTaxResource(QStringLiteral("mortality_table.csv"), MaxTextSize));
}

const TLifeTables& LifeTables()
{
    static const TLifeTables tables = TLifeTables::FromResource();
    return tables;
}
