#include "calculators/roth_conversion/RothTaxTables.h"

#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/tables/TaxDataText.h"

#include <algorithm>
#include <map>

namespace {

constexpr qsizetype Max1040TextSize = 1 << 20;

// Built-in IDs run in pairs per year (joint, single); later years continue them.
int LaterYearID(int aYear, bool aJoint, int aLastYear, int aLastJointID)
{
    const int joint = aLastJointID + 2 * (aYear - aLastYear);
    return aJoint ? joint : joint + 1;
}

} // namespace

TRothFedTaxTables TRothFedTaxTables::Load()
{
    TRothFedTaxTables result;
    const TBaseFederalTaxTableModelClasses& classes = BaseFederalTaxTableModelClasses();
    int lastYear = 0;
    int lastJointID = 0;
    for (int i = 0; i < classes.Count(); ++i) {
        const auto cls = classes[i];
        const auto model = cls->Create();
        TRothFedTaxTable t;
        t.ID = cls->ID();
        t.Year = cls->Year();
        t.Joint = cls->TableType() == ftttJoint;
        t.Descrip = cls->Descrip();
        t.Tiers.Assign(model->TaxTableTiers());
        if (t.Joint && t.Year >= lastYear) {
            lastYear = t.Year;
            lastJointID = t.ID;
        }
        result.FItems.push_back(std::move(t));
    }

    InitTaxResources();
    const TTaxDataCsv csv = TTaxDataCsv::Parse(
        ReadDataResource(QStringLiteral(":/TAXTABLE_DATA/federal_1040.csv"), Max1040TextSize),
        QStringLiteral("Federal 1040 rate table"), Max1040TextSize);
    const int cYear = csv.Column(QStringLiteral("year"));
    const int cStatus = csv.Column(QStringLiteral("status"));
    const int cItem = csv.Column(QStringLiteral("item"));
    const int cUpper = csv.Column(QStringLiteral("upper_bound"));
    const int cRate = csv.Column(QStringLiteral("rate_percent"));
    const int cAmount = csv.Column(QStringLiteral("amount"));
    std::map<std::pair<int, bool>, TRothFedTaxTable> later;
    std::map<std::pair<int, bool>, Currency> deductions;
    for (const auto& row : csv.Rows()) {
        const QString status = csv.Text(row, cStatus);
        if (status != QLatin1String("M") && status != QLatin1String("S"))
            continue;
        const int year = csv.Integer(row, cYear, 1900, 2200);
        if (csv.Text(row, cItem) == QLatin1String("deduction")) {
            deductions[{year, status == QLatin1String("M")}] = Currency(csv.Number(row, cAmount, 0, 1e7));
            continue;
        }
        if (csv.Text(row, cItem) != QLatin1String("bracket"))
            continue;
        if (year <= lastYear)
            continue;
        const bool joint = status == QLatin1String("M");
        TRothFedTaxTable& t = later[{year, joint}];
        if (t.ID == 0) {
            t.ID = LaterYearID(year, joint, lastYear, lastJointID);
            t.Year = year;
            t.Joint = joint;
            t.Descrip = QStringLiteral("%1 %2").arg(year).arg(joint ? QStringLiteral("Joint") : QStringLiteral("Single"));
        }
        const double rate = csv.Number(row, cRate, 0, 100);
        if (csv.IsEmpty(row, cUpper))
            t.Tiers.Add(Currency(-1), rate);
        else
            t.Tiers.Add(Currency(csv.Number(row, cUpper, 0, 1e12)), rate);
    }
    for (auto& [key, t] : later) {
        if (t.Tiers.Count() < 2 || !t.Tiers.Last().Unbounded())
            throw ETaxDataError(QStringLiteral("Federal 1040 rate table: the %1 schedule has no top bracket").arg(t.Descrip));
        t.Tiers.Configure();
        result.FItems.push_back(std::move(t));
    }
    for (auto& t : result.FItems)
        if (const auto d = deductions.find({t.Year, t.Joint}); d != deductions.end())
            t.StdDeduction = d->second;
    return result;
}

const TRothFedTaxTable* TRothFedTaxTables::ByID(int aID) const
{
    for (const auto& t : FItems)
        if (t.ID == aID)
            return &t;
    return nullptr;
}

const TRothFedTaxTable* TRothFedTaxTables::DefaultTable(int aYear) const
{
    const TRothFedTaxTable* best = nullptr;
    const TRothFedTaxTable* oldest = nullptr;
    for (const auto& t : FItems) {
        if (!t.Joint)
            continue;
        if (!oldest || t.Year < oldest->Year)
            oldest = &t;
        if (t.Year <= aYear && (!best || t.Year > best->Year))
            best = &t;
    }
    return best ? best : oldest;
}

std::vector<const TRothFedTaxTable*> TRothFedTaxTables::SortedNewestFirst() const
{
    std::vector<const TRothFedTaxTable*> r;
    for (const auto& t : FItems)
        r.push_back(&t);
    std::stable_sort(r.begin(), r.end(), [](auto a, auto b) { return a->ID > b->ID; });
    return r;
}

const TRothFedTaxTables& RothFedTaxTables()
{
    static const TRothFedTaxTables tables = TRothFedTaxTables::Load();
    return tables;
}
