#pragma once

// College types and the base years of their costs: eight built-in types with
// fixed costs, any number of types of the advisers' own (kept in the
// database-wide CollegeTypes table), which of them are offered, and whether the
// result grid shows months or years.

#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Currency.h"

#include <QString>

#include <memory>
#include <vector>

class TFBRowSetGuard;

enum TCollegeGridDataType { ccftMonthly = 0, ccftAnnual = 1 };
QString CollegeGridDataCaption(TCollegeGridDataType aType);

class TCollegeType
{
public:
    TCollegeType(int aID, QString aName, bool aVisible, Currency aAnnualCost);
    void UpdateValues(const QString& aName, bool aVisible, Currency aAnnualCost);
    void SetID(int aID);
    int ID() const { return FID; }
    bool IsInternal() const { return FIsInternal; }
    // Made on the settings page and not stored yet.
    bool IsNew() const { return FID < 0; }

    bool Visible = true;
    Currency AnnualCost; // in dollars of the default base year
    QString Name;

private:
    int FID = -1;
    bool FIsInternal = false;
};

class TCollegeTypes
{
public:
    static constexpr int LastInternalID = 100;

    TCollegeType* Add(int aID, const QString& aName, bool aVisible, Currency aAnnualCost);
    TCollegeType* GetByID(int aID) const;
    bool IDExists(int aID) const { return GetByID(aID) != nullptr; }
    double ExpenseByID(int aID) const;
    // The built-in types, each visible unless the settings hide it.
    void LoadColleges(const TMemIniFile& aINI);
    void SaveColleges(TMemIniFile& aINI) const;

    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollegeType* operator[](int aIndex) const { return FItems.at(aIndex).get(); }
    // The stored user types as last read or written, by key, so a save never
    // overwrites or deletes unseen a type another adviser changed meanwhile;
    // null until the types are loaded from the database. Kept across Clear.
    const std::shared_ptr<TFBRowSetGuard>& StoredRows() const { return FStoredRows; }
    void SetStoredRows(std::shared_ptr<TFBRowSetGuard> aRows) { FStoredRows = std::move(aRows); }

private:
    std::vector<std::unique_ptr<TCollegeType>> FItems;
    std::shared_ptr<TFBRowSetGuard> FStoredRows;
};

// Where the user-defined types live; the college data module installs the
// database store, tests their own.
class TCollegeTypeStore
{
public:
    virtual ~TCollegeTypeStore() = default;
    virtual void LoadCollegeTypes(TCollegeTypes& aList) = 0;
    // aRemovedIDs: the stored user types removed since the last load.
    virtual void SaveCollegeTypes(TCollegeTypes& aList, const std::vector<int>& aRemovedIDs) = 0;
};

class TCollegeSetup : public TBaseConfig
{
public:
    static constexpr int DefaultCostYear = 2021;

    explicit TCollegeSetup(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TCollegeSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;
    // Saves the user-defined types only (no settings text at hand).
    void SaveTypes();

    TCollegeTypes& CollegeTypes() { return FCollegeTypes; }
    const TCollegeTypes& CollegeTypes() const { return FCollegeTypes; }
    // Replaces the list by the page's rows; stored user types that are gone
    // are remembered for deletion at the next save.
    void ReplaceTypes(std::vector<std::unique_ptr<TCollegeType>> aRows);
    int DefaultCollegeTypeID() const;

    static void SetTypeStore(TCollegeTypeStore* aStore);
    static TCollegeTypeStore* TypeStore();

    int CustomBaseYear;
    int DefaultBaseYear = DefaultCostYear;
    TCollegeGridDataType GridData = ccftMonthly;

private:
    TCollegeTypes FCollegeTypes;
    std::vector<int> FRemovedIDs;
};

// The "College" settings object of the settings holder.
TCollegeSetup& CollegeSetup();
void RegisterCollegeSetup();
