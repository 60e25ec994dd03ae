#include "model/pensionmax/AnnuityProduct.h"

#include "database/lists/dmActs.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>
#include <cmath>

namespace {

const QString ProductSection = QStringLiteral("AnnuityProduct");
const QString MinimumSection = QStringLiteral("Minimum");

QString AnnuitySection(const QString& aSection, int aIndex)
{
    return QStringLiteral("%1_%2").arg(aSection).arg(aIndex);
}

// Stored rates outside 0..90 are cut to the nearest limit.
double AnnuityRateLimit(double aValue)
{
    return std::clamp(aValue, 0.0, 90.0);
}

int AnnuityReadChoice(const TMemIniFile& aIF, const char* aKey, int aMissing, int aLow, int aHigh, int aElse)
{
    const int value = aIF.ReadInteger(ProductSection, QString::fromLatin1(aKey), aMissing);
    return value >= aLow && value <= aHigh ? value : aElse;
}

} // namespace

// ---------------------------------------------------------------- rates

double TAnnuityProductRate::GetRate(TAnnuityProductTableRateType aRateType) const
{
    switch (aRateType) {
    case aprtFemale:
        return FFemale;
    case aprtMale:
        return FMale;
    case aprtUnisex:
        return FUnisex;
    }
    return -1;
}

void TAnnuityProductRate::SetRate(TAnnuityProductTableRateType aRateType, double aValue)
{
    switch (aRateType) {
    case aprtFemale:
        FFemale = aValue;
        break;
    case aprtMale:
        FMale = aValue;
        break;
    case aprtUnisex:
        FUnisex = aValue;
        break;
    }
}

void TAnnuityProductRate::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    const QString section = AnnuitySection(aSection, FAge);
    FFemale = AnnuityRateLimit(aIF.ReadFloat(section, QStringLiteral("Female"), 0));
    FMale = AnnuityRateLimit(aIF.ReadFloat(section, QStringLiteral("Male"), 0));
    FUnisex = AnnuityRateLimit(aIF.ReadFloat(section, QStringLiteral("Unisex"), 0));
}

void TAnnuityProductRate::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    const QString section = AnnuitySection(aSection, FAge);
    aIF.WriteFloat(section, QStringLiteral("Female"), FFemale);
    aIF.WriteFloat(section, QStringLiteral("Male"), FMale);
    aIF.WriteFloat(section, QStringLiteral("Unisex"), FUnisex);
}

TAnnuityProductRate& TAnnuityProductRates::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[size_t(aIndex)];
}

TAnnuityProductRate& TAnnuityProductRates::Add(int aAge)
{
    FItems.push_back(std::make_unique<TAnnuityProductRate>(aAge, 0, 0, 0));
    return *FItems.back();
}

void TAnnuityProductRates::RebuildAgeRows()
{
    FItems.clear();
    const int step = std::max(1, FProduct->AgeStep());
    for (int age = FProduct->StartAge(); age <= FProduct->EndAge(); age += step)
        Add(age);
}

void TAnnuityProductRates::SortByAge()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->Age() < b->Age(); });
}

double TAnnuityProductRates::GetRateByAge(int aAge, TAnnuityProductTableRateType aRateType) const
{
    for (const auto& row : FItems)
        if (row->Age() == aAge)
            return row->GetRate(aRateType);
    return 0;
}

double TAnnuityProductRates::GetAnnuityRate(double aAge, TGender aGender) const
{
    if (Count() < 2)
        return 0;
    TAnnuityProductTableRateType column = aprtUnisex;
    if (FProduct->GenderMethod() == agmGender)
        column = aGender == geMale ? aprtMale : aprtFemale;
    constexpr double AgeTolerance = 0.000999;
    for (int i = 0; i + 1 < Count(); ++i) {
        const TAnnuityProductRate& low = *FItems[size_t(i)];
        const TAnnuityProductRate& high = *FItems[size_t(i + 1)];
        if (!(low.Age() <= aAge && aAge <= high.Age()))
            continue;
        // An age a hair's breadth from a row counts as that row.
        if (std::abs(aAge - low.Age()) <= AgeTolerance)
            return low.GetRate(column);
        if (std::abs(aAge - high.Age()) <= AgeTolerance)
            return high.GetRate(column);
        int steps = 0;
        switch (FProduct->InterpolateMethod()) {
        case apimNone:
            return low.GetRate(column);
        case apimAnnual:
            steps = 1;
            break;
        case apimSemiAnnual:
            steps = 2;
            break;
        case apimQuarterly:
            steps = 4;
            break;
        case apimMonthly:
            steps = 12;
            break;
        }
        const double diff = high.Age() - low.Age();
        if (diff <= 0)
            return low.GetRate(column);
        // The small allowance keeps 62.25 x 4 from landing a step short on
        // its binary form.
        const double k = std::trunc((aAge - low.Age()) * steps + 1e-9);
        return low.GetRate(column) + k / (diff * steps) * (high.GetRate(column) - low.GetRate(column));
    }
    return 0;
}

void TAnnuityProductRates::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    for (const auto& row : FItems)
        if (aIF.SectionExists(AnnuitySection(aSection, row->Age())))
            row->LoadFromINIFile(aSection, aIF);
    SortByAge();
}

void TAnnuityProductRates::SaveToINIFile(const QString& aSection, TMemIniFile& aIF)
{
    SortByAge();
    for (const auto& row : FItems)
        row->SaveToINIFile(aSection, aIF);
}

// ---------------------------------------------------------------- minimums

TAnnuityProductMinimum::TAnnuityProductMinimum(TAnnuityProduct& aProduct, Currency aMinValue)
    : FProduct(&aProduct), FMinValue(aMinValue), FRates(aProduct)
{
}

bool TAnnuityProductMinimum::HasError() const
{
    if (FRates.Count() == 0)
        return true;
    std::vector<TAnnuityProductTableRateType> columns;
    if (FProduct->GenderMethod() == agmGender)
        columns = {aprtMale, aprtFemale};
    else
        columns = {aprtUnisex};
    for (TAnnuityProductTableRateType column : columns) {
        const double first = FRates.Items(0).GetRate(column);
        for (int i = 0; i < FRates.Count(); ++i) {
            const double rate = FRates.Items(i).GetRate(column);
            if (rate == 0 || rate < first)
                return true;
        }
    }
    return false;
}

void TAnnuityProductMinimum::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    FMinValue = aIF.ReadCurrency(aSection, QStringLiteral("MinValue"), Currency());
    FRates.LoadFromINIFile(aSection, aIF);
}

void TAnnuityProductMinimum::SaveToINIFile(const QString& aSection, TMemIniFile& aIF)
{
    aIF.WriteCurrency(aSection, QStringLiteral("MinValue"), FMinValue);
    FRates.SaveToINIFile(aSection, aIF);
}

TAnnuityProductMinimum& TAnnuityProductMinimums::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[size_t(aIndex)];
}

TAnnuityProductMinimum& TAnnuityProductMinimums::Add(Currency aMinimum)
{
    return Insert(Count(), aMinimum);
}

TAnnuityProductMinimum& TAnnuityProductMinimums::Insert(int aIndex, Currency aMinimum)
{
    aIndex = std::clamp(aIndex, 0, Count());
    auto it = FItems.insert(FItems.begin() + aIndex, std::make_unique<TAnnuityProductMinimum>(*FProduct, aMinimum));
    return **it;
}

void TAnnuityProductMinimums::Delete(int aIndex)
{
    Items(aIndex);
    FItems.erase(FItems.begin() + aIndex);
}

void TAnnuityProductMinimums::SortByMinValue()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->MinValue() < b->MinValue(); });
}

Currency TAnnuityProductMinimums::CurrMaxMinimum() const
{
    Currency result;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (i == 0 || FItems[i]->MinValue() > result)
            result = FItems[i]->MinValue();
    return result;
}

Currency TAnnuityProductMinimums::Low() const
{
    Currency result;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (i == 0 || FItems[i]->MinValue() < result)
            result = FItems[i]->MinValue();
    return result;
}

void TAnnuityProductMinimums::ReconstructRateTable()
{
    const QString section = QStringLiteral("Section");
    for (const auto& minimum : FItems) {
        TMemIniFile scratch;
        minimum->SaveToINIFile(section, scratch);
        minimum->ReconstructRateTable();
        minimum->LoadFromINIFile(section, scratch);
    }
}

void TAnnuityProductMinimums::LoadFromINIFile(const TMemIniFile& aIF)
{
    FItems.clear();
    const int count =
        std::clamp(aIF.ReadInteger(MinimumSection, QStringLiteral("Count"), 1), 1, AnnuityProductMaxMinimums);
    for (int i = 0; i < count; ++i) {
        TAnnuityProductMinimum& minimum = Add(Currency());
        minimum.ReconstructRateTable();
        minimum.LoadFromINIFile(AnnuitySection(MinimumSection, i), aIF);
    }
    SortByMinValue();
}

TAnnuityProductMinimum* TAnnuityProductMinimums::GetTableForMinimum(Currency aMinimum) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)]->MinValue() <= aMinimum)
            return FItems[size_t(i)].get();
    return nullptr;
}

void TAnnuityProductMinimums::SaveToINIFile(TMemIniFile& aIF)
{
    SortByMinValue();
    aIF.WriteInteger(MinimumSection, QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        FItems[size_t(i)]->SaveToINIFile(AnnuitySection(MinimumSection, i), aIF);
}

// ---------------------------------------------------------------- product

TAnnuityProduct::TAnnuityProduct(int aActID, const QString& aActName) : FID(aActID), FName(aActName), FMinimums(*this) {}

QString TAnnuityProduct::ErrorMsg() const
{
    if (FMinimums.Count() == 0)
        return QStringLiteral("The annuity rate table has no minimums.");
    for (int i = 0; i < FMinimums.Count(); ++i)
        if (FMinimums.Items(i).HasError())
            return QStringLiteral("Error in the annuity rate table");
    return {};
}

void TAnnuityProduct::Clear()
{
    FName.clear();
    FID = 0;
    FYears = 0;
    FPayoutMethod = apmLife;
    FMinimums.Clear();
}

double TAnnuityProduct::GetAnnuityRate(Currency aMinimum, double aAge, TGender aGender) const
{
    const TAnnuityProductMinimum* table = FMinimums.GetTableForMinimum(aMinimum);
    return table ? table->Rates().GetAnnuityRate(aAge, aGender) : 0;
}

void TAnnuityProduct::LoadFromINIFile(const TMemIniFile& aIF)
{
    FPayoutMethod = TAnnuityProductPayoutMethod(AnnuityReadChoice(aIF, "PayoutMethod", 0, 0, 1, 1));
    FYears = AnnuityReadChoice(aIF, "PayoutYears", -1, 1, 50, 5);
    FStartAge = AnnuityReadChoice(aIF, "MinAge", -1, 1, 99, 50);
    const int step = std::max(1, aIF.ReadInteger(ProductSection, QStringLiteral("AgeStep"), -1));
    FAgeStep = step <= 50 ? step : 5;
    FEndAge = std::max(FStartAge, AnnuityReadChoice(aIF, "MaxAge", -1, 50, 100, 80));
    FNumDecimals = std::clamp(aIF.ReadInteger(ProductSection, QStringLiteral("NumDecimals"), 0), 1, 4);
    FGenderMethod = TAnnuityProductGenderMethod(AnnuityReadChoice(aIF, "TableType", 0, 0, 1, 0));
    FInterpolateMethod = TAnnuityProductInterpolateMethod(AnnuityReadChoice(aIF, "InterpolateMethod", 1, 0, 4, 1));
    FAnnuityRateMethod = TAnnuityProductRateType(AnnuityReadChoice(aIF, "AnnuityRateMethod", 0, 0, 1, 0));
    FMinimums.LoadFromINIFile(aIF);
}

void TAnnuityProduct::SaveToINIFile(TMemIniFile& aIF)
{
    aIF.WriteInteger(ProductSection, QStringLiteral("PayoutMethod"), FPayoutMethod);
    aIF.WriteInteger(ProductSection, QStringLiteral("PayoutYears"), FYears);
    aIF.WriteInteger(ProductSection, QStringLiteral("MinAge"), FStartAge);
    aIF.WriteInteger(ProductSection, QStringLiteral("AgeStep"), std::max(1, FAgeStep));
    aIF.WriteInteger(ProductSection, QStringLiteral("MaxAge"), FEndAge);
    aIF.WriteInteger(ProductSection, QStringLiteral("NumDecimals"), FNumDecimals);
    aIF.WriteInteger(ProductSection, QStringLiteral("TableType"), FGenderMethod);
    aIF.WriteInteger(ProductSection, QStringLiteral("InterpolateMethod"), FInterpolateMethod);
    aIF.WriteInteger(ProductSection, QStringLiteral("AnnuityRateMethod"), FAnnuityRateMethod);
    FMinimums.SaveToINIFile(aIF);
}

void TAnnuityProduct::LoadFromLines(const QStringList& aLines)
{
    TMemIniFile ini;
    ini.SetStrings(aLines);
    LoadFromINIFile(ini);
}

QStringList TAnnuityProduct::SaveToLines()
{
    TMemIniFile ini;
    SaveToINIFile(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines;
}

// ---------------------------------------------------------------- manager

TdmActs& TAnnuityProductMgr::Acts() const
{
    return FActs ? *FActs : dmActs();
}

const std::vector<std::unique_ptr<TAnnuityProduct>>& TAnnuityProductMgr::Products()
{
    if (FDataChanged)
        LoadProducts();
    return FProducts;
}

TAnnuityProduct* TAnnuityProductMgr::ByID(int aActID)
{
    for (const auto& product : Products())
        if (product->ID() == aActID)
            return product.get();
    return nullptr;
}

void TAnnuityProductMgr::LoadProducts()
{
    TActs acts;
    Acts().LoadActs(-1, AnnuityProductActType, acts);
    FProducts.clear();
    for (int i = 0; i < acts.Count(); ++i) {
        auto product = std::make_unique<TAnnuityProduct>(acts[i].ActID(), acts[i].ActName());
        product->LoadFromLines(acts[i].Data());
        FProducts.push_back(std::move(product));
    }
    FDataChanged = false;
}

TAnnuityProductMgr& AnnuityProductMgr()
{
    static TAnnuityProductMgr manager;
    return manager;
}
