#pragma once

// Annuity products: named tables of annuity payout rates by age, in bands by
// the purchase amount ("minimum"), unisex or by sex. Each product is a shared
// account definition of kind 1; its data text holds the product as INI text.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "model/pensionmax/AnnuityProductTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMemIniFile;
class TdmActs;
class TAnnuityProduct;

// The account-definition kind of annuity products.
inline constexpr int AnnuityProductActType = 1;
// A stored "Count" above this is a damaged record: reading stops here
// rather than allocating whatever the text asks for.
inline constexpr int AnnuityProductMaxMinimums = 100;

// One row of a rate table.
class TAnnuityProductRate
{
public:
    TAnnuityProductRate(int aAge, double aFemale, double aMale, double aUnisex)
        : FAge(aAge), FFemale(aFemale), FMale(aMale), FUnisex(aUnisex)
    {
    }
    int Age() const { return FAge; }
    double Female() const { return FFemale; }
    double Male() const { return FMale; }
    double Unisex() const { return FUnisex; }
    void SetFemale(double aValue) { FFemale = aValue; }
    void SetMale(double aValue) { FMale = aValue; }
    void SetUnisex(double aValue) { FUnisex = aValue; }
    // -1 for a type that names no column.
    double GetRate(TAnnuityProductTableRateType aRateType) const;
    void SetRate(TAnnuityProductTableRateType aRateType, double aValue);
    // The row's section is aSection + "_" + age.
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const;

private:
    int FAge;
    double FFemale;
    double FMale;
    double FUnisex;
};

// The rate table of one minimum, rows in ascending age.
class TAnnuityProductRates
{
public:
    explicit TAnnuityProductRates(TAnnuityProduct& aProduct) : FProduct(&aProduct) {}
    int Count() const { return int(FItems.size()); }
    TAnnuityProductRate& Items(int aIndex) const;
    TAnnuityProductRate& Add(int aAge);
    void Clear() { FItems.clear(); }
    // Zero rows for every age of the product's range.
    void RebuildAgeRows();
    void SortByAge();
    // The column of the row of exactly that age; 0 without one.
    double GetRateByAge(int aAge, TAnnuityProductTableRateType aRateType) const;
    // The rate at a fractional age, stepped between the two table ages around
    // it by the product's interpolation method; 0 outside the table.
    double GetAnnuityRate(double aAge, TGender aGender) const;
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF);

private:
    TAnnuityProduct* FProduct;
    std::vector<std::unique_ptr<TAnnuityProductRate>> FItems;
};

class TAnnuityProductMinimum
{
public:
    TAnnuityProductMinimum(TAnnuityProduct& aProduct, Currency aMinValue);
    Currency MinValue() const { return FMinValue; }
    void SetMinValue(Currency aValue) { FMinValue = aValue; }
    TAnnuityProductRates& Rates() { return FRates; }
    const TAnnuityProductRates& Rates() const { return FRates; }
    void ReconstructRateTable() { FRates.RebuildAgeRows(); }
    // Checks only the columns the product's gender method uses.
    bool HasError() const;
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF);

private:
    TAnnuityProduct* FProduct;
    Currency FMinValue;
    TAnnuityProductRates FRates;
};

class TAnnuityProductMinimums
{
public:
    explicit TAnnuityProductMinimums(TAnnuityProduct& aProduct) : FProduct(&aProduct) {}
    int Count() const { return int(FItems.size()); }
    TAnnuityProductMinimum& Items(int aIndex) const;
    // A minimum with an empty rate table.
    TAnnuityProductMinimum& Add(Currency aMinimum);
    TAnnuityProductMinimum& Insert(int aIndex, Currency aMinimum);
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }
    void SortByMinValue();
    // The largest and the smallest MinValue; 0 without minimums.
    Currency CurrMaxMinimum() const;
    Currency Low() const;
    // The table of the largest MinValue at most aMinimum; null below them all.
    TAnnuityProductMinimum* GetTableForMinimum(Currency aMinimum) const;
    // After the product's age range changed: rates of ages still in the
    // range stay, new ages get zero rates, ages that left are dropped.
    void ReconstructRateTable();
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF);

private:
    TAnnuityProduct* FProduct;
    std::vector<std::unique_ptr<TAnnuityProductMinimum>> FItems;
};

class TAnnuityProduct
{
public:
    TAnnuityProduct(int aActID = -1, const QString& aActName = {});

    int ID() const { return FID; }
    void SetID(int aValue) { FID = aValue; }
    const QString& Name() const { return FName; }
    void SetName(const QString& aValue) { FName = aValue; }
    TAnnuityProductPayoutMethod PayoutMethod() const { return FPayoutMethod; }
    void SetPayoutMethod(TAnnuityProductPayoutMethod aValue) { FPayoutMethod = aValue; }
    int Years() const { return FYears; }
    void SetYears(int aValue) { FYears = aValue; }
    TAnnuityProductGenderMethod GenderMethod() const { return FGenderMethod; }
    void SetGenderMethod(TAnnuityProductGenderMethod aValue) { FGenderMethod = aValue; }
    TAnnuityProductInterpolateMethod InterpolateMethod() const { return FInterpolateMethod; }
    void SetInterpolateMethod(TAnnuityProductInterpolateMethod aValue) { FInterpolateMethod = aValue; }
    TAnnuityProductRateType AnnuityRateMethod() const { return FAnnuityRateMethod; }
    void SetAnnuityRateMethod(TAnnuityProductRateType aValue) { FAnnuityRateMethod = aValue; }
    int StartAge() const { return FStartAge; }
    void SetStartAge(int aValue) { FStartAge = aValue; }
    int AgeStep() const { return FAgeStep; }
    // Below 1 stores 1.
    void SetAgeStep(int aValue) { FAgeStep = aValue < 1 ? 1 : aValue; }
    int EndAge() const { return FEndAge; }
    void SetEndAge(int aValue) { FEndAge = aValue; }
    int NumDecimals() const { return FNumDecimals; }
    void SetNumDecimals(int aValue) { FNumDecimals = aValue; }
    TAnnuityProductMinimums& Minimums() { return FMinimums; }
    const TAnnuityProductMinimums& Minimums() const { return FMinimums; }
    // Empty, or why the product cannot be calculated with.
    QString ErrorMsg() const;
    // The smallest MinValue; 0 without minimums.
    Currency RequiredPrincipal() const { return FMinimums.Low(); }
    // The rate for a purchase of aMinimum at aAge; 0 without a table for it.
    double GetAnnuityRate(Currency aMinimum, double aAge, TGender aGender) const;

    // Empties the name, sets the id and the years to 0, the payout to life
    // only and removes every minimum; the other settings stay.
    void Clear();
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF);
    // The stored data text and back.
    void LoadFromLines(const QStringList& aLines);
    QStringList SaveToLines();

private:
    int FID;
    QString FName;
    int FYears = 5;
    TAnnuityProductPayoutMethod FPayoutMethod = apmLife;
    TAnnuityProductMinimums FMinimums;
    TAnnuityProductGenderMethod FGenderMethod = agmUnisex;
    int FStartAge = 50;
    int FAgeStep = 5;
    int FEndAge = 80;
    int FNumDecimals = 2;
    TAnnuityProductInterpolateMethod FInterpolateMethod = apimAnnual;
    TAnnuityProductRateType FAnnuityRateMethod = aprtPercentPerYear;
};

// The stored products, loaded again on first use after DataChanged.
class TAnnuityProductMgr
{
public:
    // Over the process-wide account-definition store, or the one given.
    explicit TAnnuityProductMgr(TdmActs* aActs = nullptr) : FActs(aActs) {}
    const std::vector<std::unique_ptr<TAnnuityProduct>>& Products();
    bool HasAnnuityProducts() { return !Products().empty(); }
    // Null when no product has the id.
    TAnnuityProduct* ByID(int aActID);
    // The stored products changed: the next use loads them again.
    void DataChanged() { FDataChanged = true; }
    void LoadProducts();

private:
    TdmActs& Acts() const;

    TdmActs* FActs;
    bool FDataChanged = true;
    std::vector<std::unique_ptr<TAnnuityProduct>> FProducts;
};

// The process-wide manager.
TAnnuityProductMgr& AnnuityProductMgr();
