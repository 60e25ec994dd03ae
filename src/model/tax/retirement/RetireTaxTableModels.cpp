#include "model/tax/retirement/RetireTaxTableModels.h"

#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxDataText.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

constexpr qsizetype MaxScheduleTextSize = 256 * 1024;
constexpr int MaxTiers = 50;

template <typename Model>
std::unique_ptr<TBaseFederalTaxTableModel> MakeModel()
{
    return std::make_unique<Model>();
}

} // namespace

// ---------------------------------------------------------------------------

void TBaseRetireTaxTableModel::AddTier(double aHigh, double aPercent)
{
    FTaxTableTiers.Add(aHigh < 0 ? RetireTaxNoBound : Currency(aHigh), aPercent);
}

// ---------------------------------------------------------------------------

TCustomTaxTableModel::TCustomTaxTableModel() : FYear(static_cast<std::uint16_t>(Clock::CurrentYear())) {}

void TCustomTaxTableModel::Assign(const TCustomTaxTableModel& aTable)
{
    if (this == &aTable)
        return;
    FID = aTable.FID;
    FName = aTable.FName;
    FYear = aTable.FYear;
    FTaxTableTiers.Assign(aTable.FTaxTableTiers);
    FTaxTableTiers.Configure();
}

TCustomTaxTableModel& TCustomTaxTableModels::Add()
{
    int id = -2;
    if (!FItems.empty()) {
        int smallest = -1;
        for (const auto& model : FItems)
            smallest = std::min(smallest, model->ID());
        id = smallest - 1;
    }
    auto model = std::make_unique<TCustomTaxTableModel>();
    model->SetID(id);
    return Add(std::move(model));
}

TCustomTaxTableModel& TCustomTaxTableModels::Add(std::unique_ptr<TCustomTaxTableModel> AItem)
{
    FItems.push_back(std::move(AItem));
    return *FItems.back();
}

void TCustomTaxTableModels::Assign(const TCustomTaxTableModels& aList)
{
    if (this == &aList)
        return;
    FItems.clear();
    for (const auto& source : aList.FItems)
        Add().Assign(*source);
}

void TCustomTaxTableModels::Delete(int aIndex)
{
    if (aIndex >= 0 && aIndex < Count())
        FItems.erase(FItems.begin() + aIndex);
}

int TCustomTaxTableModels::IndexByName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TCustomTaxTableModels::IndexByID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ID() == aID)
            return i;
    return -1;
}

TCustomTaxTableModel* TCustomTaxTableModels::ByID(int aID) const
{
    const int i = IndexByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

// ---------------------------------------------------------------------------

TBaseFederalTaxTableModelClass::TBaseFederalTaxTableModelClass(const char* aClassName, int aID,
                                                               TFedTaxTableType aTableType, int aYear,
                                                               const char* aDescrip, int aSortOrder,
                                                               bool aDefaultTable, TFactory aFactory)
    : FClassName(aClassName), FID(aID), FTableType(aTableType), FYear(aYear), FDescrip(aDescrip),
      FSortOrder(aSortOrder), FDefaultTable(aDefaultTable), FFactory(aFactory)
{
}

TBaseFederalTaxTableModel::TBaseFederalTaxTableModel(TBaseFederalTaxTableModelClassRef aClass) : FClass(aClass)
{
    const TRetireRateSchedules::TSchedule* schedule = RetireRateSchedules().ByID(aClass->ID());
    if (schedule == nullptr)
        throw ETaxDataError(QStringLiteral("The rate schedule of \"%1\" is missing from the program.").arg(aClass->Descrip()));
    for (const TRetireRateSchedules::TTier& tier : schedule->Tiers)
        AddTier(tier.High, tier.Percent);
    FTaxTableTiers.Configure();
}

#define ZARQ_FEDERAL_CLASS(Name, ID, Type, Year, Descrip, SortOrder, Default)                          \
    TBaseFederalTaxTableModelClassRef Name::Class()                                                     \
    {                                                                                                   \
        static const TBaseFederalTaxTableModelClass info(#Name, ID, Type, Year, Descrip, SortOrder, Default, \
                                                         &MakeModel<Name>);                             \
        return &info;                                                                                   \
    }

ZARQ_FEDERAL_CLASS(TFederal2000Joint, 1, ftttJoint, 2000, "2000 Joint", 110, false)
ZARQ_FEDERAL_CLASS(TFederal2000Single, 2, ftttSingle, 2000, "2000 Single", 100, false)
ZARQ_FEDERAL_CLASS(TFederal2012Joint, 13, ftttJoint, 2012, "2012 Joint", 710, false)
ZARQ_FEDERAL_CLASS(TFederal2012Single, 14, ftttSingle, 2012, "2012 Single", 700, false)
ZARQ_FEDERAL_CLASS(TFederal2019Joint, 27, ftttJoint, 2019, "2019 Joint", 1410, false)
ZARQ_FEDERAL_CLASS(TFederal2019Single, 28, ftttSingle, 2019, "2019 Single", 1400, false)
ZARQ_FEDERAL_CLASS(TFederal2020Joint, 29, ftttJoint, 2020, "2020 Joint", 1510, false)
ZARQ_FEDERAL_CLASS(TFederal2020Single, 30, ftttSingle, 2020, "2020 Single", 1500, false)
ZARQ_FEDERAL_CLASS(TFederal2021Joint, 31, ftttJoint, 2021, "2021 Joint", 1610, false)
ZARQ_FEDERAL_CLASS(TFederal2021Single, 32, ftttSingle, 2021, "2021 Single", 1600, false)
ZARQ_FEDERAL_CLASS(TFederal2022Joint, 33, ftttJoint, 2022, "2022 Joint", 1710, false)
ZARQ_FEDERAL_CLASS(TFederal2022Single, 34, ftttSingle, 2022, "2022 Single", 1700, false)
ZARQ_FEDERAL_CLASS(TFederal2023Joint, 35, ftttJoint, 2023, "2023 Joint", 1810, false)
ZARQ_FEDERAL_CLASS(TFederal2023Single, 36, ftttSingle, 2023, "2023 Single", 1800, false)
ZARQ_FEDERAL_CLASS(TFederal2024Joint, 37, ftttJoint, 2024, "2024 Joint", 1910, true)
ZARQ_FEDERAL_CLASS(TFederal2024Single, 38, ftttSingle, 2024, "2024 Single", 1900, false)

#undef ZARQ_FEDERAL_CLASS

TBaseFederalTaxTableModelClassRef TBaseFederalTaxTableModelClasses::ByID(int aID) const
{
    const int i = IndexByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)];
}

int TBaseFederalTaxTableModelClasses::IndexByID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ID() == aID)
            return i;
    return -1;
}

TBaseFederalTaxTableModelClassRef TBaseFederalTaxTableModelClasses::DefaultTable() const
{
    for (TBaseFederalTaxTableModelClassRef c : FItems)
        if (c->DefaultTable())
            return c;
    return nullptr;
}

void TBaseFederalTaxTableModelClasses::SortOldestToYoungest()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](auto a, auto b) { return a->ID() > b->ID(); });
}

const TBaseFederalTaxTableModelClasses& BaseFederalTaxTableModelClasses()
{
    static const TBaseFederalTaxTableModelClasses registry = [] {
        TBaseFederalTaxTableModelClasses r;
        for (TBaseFederalTaxTableModelClassRef c :
             {TFederal2000Joint::Class(), TFederal2000Single::Class(), TFederal2012Joint::Class(),
              TFederal2012Single::Class(), TFederal2019Joint::Class(), TFederal2019Single::Class(),
              TFederal2020Joint::Class(), TFederal2020Single::Class(), TFederal2021Joint::Class(),
              TFederal2021Single::Class(), TFederal2022Joint::Class(), TFederal2022Single::Class(),
              TFederal2023Joint::Class(), TFederal2023Single::Class(), TFederal2024Joint::Class(),
              TFederal2024Single::Class()})
            r.Add(c);
        return r;
    }();
    return registry;
}

// ---------------------------------------------------------------------------

TRetireRateSchedules TRetireRateSchedules::FromText(const QByteArray& aText)
{
    const TTaxDataCsv csv = TTaxDataCsv::Parse(aText, QStringLiteral("Retirement rate schedules"), MaxScheduleTextSize);
    const int idColumn = csv.Column(QStringLiteral("model_id"));
    const int yearColumn = csv.Column(QStringLiteral("year"));
    const int filingColumn = csv.Column(QStringLiteral("filing"));
    const int tierColumn = csv.Column(QStringLiteral("tier"));
    const int boundColumn = csv.Column(QStringLiteral("upper_bound"));
    const int rateColumn = csv.Column(QStringLiteral("rate_percent"));

    TRetireRateSchedules result;
    std::set<int> closed; // schedules whose top tier has been read
    for (const TTaxDataCsv::TRow& row : csv.Rows()) {
        const int id = csv.Integer(row, idColumn, 1, 1000000);
        const int year = csv.Integer(row, yearColumn, 1913, 2200);
        const QString filing = csv.Text(row, filingColumn);
        TFedTaxTableType type = ftttJoint;
        if (filing == QLatin1String("single"))
            type = ftttSingle;
        else if (filing != QLatin1String("joint"))
            csv.Fail(row, QStringLiteral("\"%1\" is not a filing (joint or single)").arg(filing));
        if (closed.count(id) != 0)
            csv.Fail(row, QStringLiteral("schedule %1 continues after its top tier").arg(id));

        const bool fresh = result.FSchedules.count(id) == 0;
        TSchedule& s = result.FSchedules[id];
        if (fresh) {
            s.Year = year;
            s.TableType = type;
        } else if (s.Year != year || s.TableType != type) {
            csv.Fail(row, QStringLiteral("schedule %1 changes its year or filing").arg(id));
        }
        const int tier = csv.Integer(row, tierColumn, 1, MaxTiers);
        if (tier != static_cast<int>(s.Tiers.size()) + 1)
            csv.Fail(row, QStringLiteral("tier %1 of schedule %2 is out of order").arg(tier).arg(id));

        const double rate = csv.Number(row, rateColumn, 0, 100);
        double high = -1;
        if (csv.IsEmpty(row, boundColumn)) {
            closed.insert(id);
        } else {
            high = csv.Money(row, boundColumn).ToDouble();
            if (high <= 0 || (!s.Tiers.empty() && high <= s.Tiers.back().High))
                csv.Fail(row, QStringLiteral("the upper bound does not rise above the tier below"));
        }
        s.Tiers.push_back({high, rate});
    }

    for (const auto& [id, schedule] : result.FSchedules)
        if (closed.count(id) == 0)
            csv.Fail(QStringLiteral("schedule %1 has no top tier").arg(id));

    const TBaseFederalTaxTableModelClasses& classes = BaseFederalTaxTableModelClasses();
    for (int i = 0; i < classes.Count(); ++i) {
        const TBaseFederalTaxTableModelClassRef c = classes[i];
        const TSchedule* s = result.ByID(c->ID());
        if (s == nullptr)
            csv.Fail(QStringLiteral("the schedule of \"%1\" is missing").arg(c->Descrip()));
        if (s->Year != c->Year() || s->TableType != c->TableType())
            csv.Fail(QStringLiteral("schedule %1 is not the one of \"%2\"").arg(c->ID()).arg(c->Descrip()));
    }
    return result;
}

TRetireRateSchedules TRetireRateSchedules::FromResource()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(retiretax); });
    return FromText(ReadTaxResource(QStringLiteral("retire_rate_schedules.csv"), MaxScheduleTextSize));
}

const TRetireRateSchedules::TSchedule* TRetireRateSchedules::ByID(int aID) const
{
    const auto it = FSchedules.find(aID);
    return it == FSchedules.end() ? nullptr : &it->second;
}

const TRetireRateSchedules& RetireRateSchedules()
{
    static const TRetireRateSchedules schedules = TRetireRateSchedules::FromResource();
    return schedules;
}
