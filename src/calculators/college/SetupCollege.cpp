#include "calculators/college/SetupCollege.h"

#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

struct TCollegeCostInfo
{
    int ID;
    const char* Name;
    int AnnualCost;
};

// Average published annual prices of the 2021-22 academic year, in 2021
// dollars (College Board, Trends in College Pricing 2021).
constexpr TCollegeCostInfo BuiltInColleges[] = {
    {1, "4 Year Private: Tuition, Fees, Room and Board", 51690},
    {2, "4 Year Public, In State: Tuition, Fees, Room and Board", 22690},
    {3, "4 Year Public, Out of State: Tuition, Fees, Room and Board", 39510},
    {4, "2 Year Public: Tuition, Fees, Room and Board", 13130},
    {5, "4 Year Private: Tuition and Fees Only", 38070},
    {6, "4 Year Public, In State: Tuition and Fees Only", 10740},
    {7, "4 Year Public, Out of State: Tuition and Fees Only", 27560},
    {8, "2 Year Public: Tuition and Fees Only", 3800},
};

const QString CollegeSetupSection = QStringLiteral("College");
const QString CollegeSetupListSection = QStringLiteral("Colleges");

QString CollegeVisibleKey(int aID) { return QStringLiteral("Visible_%1").arg(aID); }

TCollegeTypeStore* GCollegeTypeStore = nullptr;

} // namespace

QString CollegeGridDataCaption(TCollegeGridDataType aType)
{
    return aType == ccftAnnual ? QStringLiteral("Year") : QStringLiteral("Date");
}

TCollegeType::TCollegeType(int aID, QString aName, bool aVisible, Currency aAnnualCost)
    : Visible(aVisible), AnnualCost(aAnnualCost), Name(std::move(aName))
{
    SetID(aID);
}

void TCollegeType::UpdateValues(const QString& aName, bool aVisible, Currency aAnnualCost)
{
    Name = aName;
    Visible = aVisible;
    AnnualCost = aAnnualCost;
}

void TCollegeType::SetID(int aID)
{
    FID = aID;
    FIsInternal = aID >= 1 && aID <= TCollegeTypes::LastInternalID;
}

TCollegeType* TCollegeTypes::Add(int aID, const QString& aName, bool aVisible, Currency aAnnualCost)
{
    FItems.push_back(std::make_unique<TCollegeType>(aID, aName, aVisible, aAnnualCost));
    return FItems.back().get();
}

TCollegeType* TCollegeTypes::GetByID(int aID) const
{
    for (const auto& t : FItems)
        if (t->ID() == aID)
            return t.get();
    return nullptr;
}

double TCollegeTypes::ExpenseByID(int aID) const
{
    const TCollegeType* t = GetByID(aID);
    return t ? t->AnnualCost.ToDouble() : 0.0;
}

void TCollegeTypes::LoadColleges(const TMemIniFile& aINI)
{
    Clear();
    for (const TCollegeCostInfo& info : BuiltInColleges)
        Add(info.ID, QString::fromLatin1(info.Name), aINI.ReadBool(CollegeSetupListSection, CollegeVisibleKey(info.ID), true),
            Currency(info.AnnualCost));
}

void TCollegeTypes::SaveColleges(TMemIniFile& aINI) const
{
    for (const auto& t : FItems)
        if (t->IsInternal())
            aINI.WriteBool(CollegeSetupListSection, CollegeVisibleKey(t->ID()), t->Visible);
}

TCollegeSetup::TCollegeSetup(TMemIniFile* aINIFile) : TBaseConfig(aINIFile), CustomBaseYear(Clock::CurrentYear())
{
    TMemIniFile empty;
    FCollegeTypes.LoadColleges(empty);
}

void TCollegeSetup::LoadSettings(TMemIniFile& aINIFile)
{
    CustomBaseYear = aINIFile.ReadInteger(CollegeSetupSection, QStringLiteral("CustomBaseYear"), Clock::CurrentYear());
    const int grid = aINIFile.ReadInteger(CollegeSetupSection, QStringLiteral("GridData"), 0);
    GridData = grid == 1 ? ccftAnnual : ccftMonthly;
    DefaultBaseYear = DefaultCostYear;
    FCollegeTypes.LoadColleges(aINIFile);
    FRemovedIDs.clear();
    if (GCollegeTypeStore)
        GCollegeTypeStore->LoadCollegeTypes(FCollegeTypes);
}

void TCollegeSetup::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteInteger(CollegeSetupSection, QStringLiteral("CustomBaseYear"), CustomBaseYear);
    aINIFile.WriteInteger(CollegeSetupSection, QStringLiteral("GridData"), static_cast<int>(GridData));
    FCollegeTypes.SaveColleges(aINIFile);
    SaveTypes();
}

void TCollegeSetup::SaveTypes()
{
    if (!GCollegeTypeStore)
        return;
    GCollegeTypeStore->SaveCollegeTypes(FCollegeTypes, FRemovedIDs);
    FRemovedIDs.clear();
}

void TCollegeSetup::ReplaceTypes(std::vector<std::unique_ptr<TCollegeType>> aRows)
{
    for (int i = 0; i < FCollegeTypes.Count(); ++i) {
        const TCollegeType* old = FCollegeTypes[i];
        if (old->IsInternal() || old->IsNew())
            continue;
        const bool kept = std::any_of(aRows.begin(), aRows.end(), [&](const auto& r) { return r->ID() == old->ID(); });
        if (!kept && std::find(FRemovedIDs.begin(), FRemovedIDs.end(), old->ID()) == FRemovedIDs.end())
            FRemovedIDs.push_back(old->ID());
    }
    FCollegeTypes.Clear();
    for (auto& r : aRows)
        FCollegeTypes.Add(r->ID(), r->Name, r->Visible, r->AnnualCost);
}

int TCollegeSetup::DefaultCollegeTypeID() const
{
    return FCollegeTypes.Count() > 0 ? FCollegeTypes[0]->ID() : -1;
}

void TCollegeSetup::SetTypeStore(TCollegeTypeStore* aStore) { GCollegeTypeStore = aStore; }
TCollegeTypeStore* TCollegeSetup::TypeStore() { return GCollegeTypeStore; }

TCollegeSetup& CollegeSetup()
{
    static const bool registered = (RegisterCollegeSetup(), true);
    (void)registered;
    return Config().Get<TCollegeSetup>(QStringLiteral("College"));
}

void RegisterCollegeSetup()
{
    InstallConfigClass(QStringLiteral("College"), ConfigClassOf<TCollegeSetup>());
}
