#pragma once

// Rate-schedule models of the retirement analyses: the built-in federal
// schedules of several tax years, registered by class with an ID, and the
// schedules a user defines (federal or state). The built-in tiers are read
// from the program's rate-schedule table.

#include "foundation/model/EnumTypes.h"
#include "model/tax/tables/TaxTableTiers.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

ZARQ_ENUM(TTaxTableType,
    tttFederal, tttState)

ZARQ_ENUM(TFedTaxTableType,
    ftttJoint, ftttSingle)

// Rate factors the income-need model hands to AdjRates: rtfrN is N/100.
ZARQ_ENUM(TRetireTaxFactorRate,
    rtfr50, rtfr60, rtfr70, rtfr80, rtfr90, rtfr100, rtfr110, rtfr120, rtfr130,
    rtfr140, rtfr150, rtfr160, rtfr170, rtfr180, rtfr190, rtfr200, rtfr210, rtfr220,
    rtfr230, rtfr240, rtfr250, rtfr260, rtfr270, rtfr280, rtfr290, rtfr300)

inline double RetireTaxFactor(TRetireTaxFactorRate aRate) { return (50 + 10 * static_cast<int>(aRate)) / 100.0; }

class TBaseRetireTaxTableModel
{
public:
    TBaseRetireTaxTableModel() = default;
    virtual ~TBaseRetireTaxTableModel() = default;
    TBaseRetireTaxTableModel(const TBaseRetireTaxTableModel&) = delete;
    TBaseRetireTaxTableModel& operator=(const TBaseRetireTaxTableModel&) = delete;

    TTaxTableTiers& TaxTableTiers() { return FTaxTableTiers; }
    const TTaxTableTiers& TaxTableTiers() const { return FTaxTableTiers; }
    // Appends a tier; a negative bound stands for "no bound" until Configure.
    void AddTier(double aHigh, double aPercent);

protected:
    TTaxTableTiers FTaxTableTiers;
};

class TCustomTaxTableModel : public TBaseRetireTaxTableModel
{
public:
    // The current calendar year, no tiers, not stored.
    TCustomTaxTableModel();

    // Copies ID, name, year and tiers, then configures the tiers; the table
    // type belongs to the list that holds the model.
    void Assign(const TCustomTaxTableModel& aTable);

    // Negative until the model is stored.
    int ID() const { return FID; }
    void SetID(int aValue) { FID = aValue; }
    const QString& Name() const { return FName; }
    void SetName(const QString& aValue) { FName = aValue; }
    TTaxTableType TableType() const { return FTableType; }
    void SetTableType(TTaxTableType aValue) { FTableType = aValue; }
    std::uint16_t Year() const { return FYear; }
    void SetYear(std::uint16_t aValue) { FYear = aValue; }

private:
    int FID = -1;
    QString FName;
    TTaxTableType FTableType = tttFederal;
    std::uint16_t FYear;
};

class TCustomTaxTableModels
{
public:
    // A new model with the next unstored ID (-2, then one below the smallest).
    TCustomTaxTableModel& Add();
    TCustomTaxTableModel& Add(std::unique_ptr<TCustomTaxTableModel> AItem);
    // Copies of every model of aList, each keeping its ID.
    void Assign(const TCustomTaxTableModels& aList);
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomTaxTableModel& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }

    // Names compare without regard to case; -1 when none.
    int IndexByName(const QString& aName) const;
    bool ModelExists(const QString& aName) const { return IndexByName(aName) >= 0; }
    int IndexByID(int aID) const;
    TCustomTaxTableModel* ByID(int aID) const;
    bool IDExists(int aID) const { return IndexByID(aID) >= 0; }

private:
    std::vector<std::unique_ptr<TCustomTaxTableModel>> FItems;
};

class TBaseFederalTaxTableModel;

// The facts of a built-in federal model that are known without an instance
// (name, ID, type, year, description, order, default flag) and its factory.
class TBaseFederalTaxTableModelClass
{
public:
    using TFactory = std::unique_ptr<TBaseFederalTaxTableModel> (*)();

    TBaseFederalTaxTableModelClass(const char* aClassName, int aID, TFedTaxTableType aTableType, int aYear,
                                   const char* aDescrip, int aSortOrder, bool aDefaultTable, TFactory aFactory);
    TBaseFederalTaxTableModelClass(const TBaseFederalTaxTableModelClass&) = delete;
    TBaseFederalTaxTableModelClass& operator=(const TBaseFederalTaxTableModelClass&) = delete;

    QString ClassName() const { return QString::fromLatin1(FClassName); }
    int ID() const { return FID; }
    TFedTaxTableType TableType() const { return FTableType; }
    int Year() const { return FYear; }
    QString Descrip() const { return QString::fromLatin1(FDescrip); }
    int SortOrder() const { return FSortOrder; }
    bool DefaultTable() const { return FDefaultTable; }
    // A model of this class: its tiers filled and configured.
    std::unique_ptr<TBaseFederalTaxTableModel> Create() const { return FFactory(); }

private:
    const char* FClassName;
    int FID;
    TFedTaxTableType FTableType;
    int FYear;
    const char* FDescrip;
    int FSortOrder;
    bool FDefaultTable;
    TFactory FFactory;
};
using TBaseFederalTaxTableModelClassRef = const TBaseFederalTaxTableModelClass*;

class TBaseFederalTaxTableModel : public TBaseRetireTaxTableModel
{
public:
    TBaseFederalTaxTableModelClassRef ClassType() const { return FClass; }
    int ID() const { return FClass->ID(); }
    TFedTaxTableType TableType() const { return FClass->TableType(); }
    int Year() const { return FClass->Year(); }
    QString Descrip() const { return FClass->Descrip(); }

protected:
    // Fills the tiers of the class's schedule and configures them; raises
    // ETaxDataError when the program's schedule table is damaged.
    explicit TBaseFederalTaxTableModel(TBaseFederalTaxTableModelClassRef aClass);

private:
    TBaseFederalTaxTableModelClassRef FClass;
};

#define ZARQ_FEDERAL_TAX_TABLE_MODEL(Name)                                   \
    class Name final : public TBaseFederalTaxTableModel                     \
    {                                                                        \
    public:                                                                  \
        Name() : TBaseFederalTaxTableModel(Class()) {}                       \
        static TBaseFederalTaxTableModelClassRef Class();                    \
    };

ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2000Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2000Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2012Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2012Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2019Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2019Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2020Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2020Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2021Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2021Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2022Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2022Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2023Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2023Single)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2024Joint)
ZARQ_FEDERAL_TAX_TABLE_MODEL(TFederal2024Single)

#undef ZARQ_FEDERAL_TAX_TABLE_MODEL

// A list of class references, not of models.
class TBaseFederalTaxTableModelClasses
{
public:
    void Add(TBaseFederalTaxTableModelClassRef aClass) { FItems.push_back(aClass); }
    void Assign(const TBaseFederalTaxTableModelClasses& aTables) { FItems = aTables.FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TBaseFederalTaxTableModelClassRef operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }

    // nullptr / -1 when no class has the ID.
    TBaseFederalTaxTableModelClassRef ByID(int aID) const;
    int IndexByID(int aID) const;
    bool IDExists(int aID) const { return IndexByID(aID) >= 0; }
    // The first class marked as the default; nullptr when none.
    TBaseFederalTaxTableModelClassRef DefaultTable() const;
    // The greatest ID first.
    void SortOldestToYoungest();

private:
    std::vector<TBaseFederalTaxTableModelClassRef> FItems;
};

// The process-wide registry of the sixteen built-in classes, in their fixed
// order; read-only after it is first made.
const TBaseFederalTaxTableModelClasses& BaseFederalTaxTableModelClasses();

// The tiers of the built-in schedules, by model ID: (upper bound, rate in
// percent), the top tier's bound -1.
class TRetireRateSchedules
{
public:
    struct TTier
    {
        double High;
        double Percent;
    };
    struct TSchedule
    {
        int Year = 0;
        TFedTaxTableType TableType = ftttJoint;
        std::vector<TTier> Tiers;
    };

    // Raises ETaxDataError on a malformed table or one that does not fit the
    // registered classes (a class without a schedule, another year or filing).
    static TRetireRateSchedules FromText(const QByteArray& aText);
    static TRetireRateSchedules FromResource();

    // nullptr when the table has no schedule of that ID.
    const TSchedule* ByID(int aID) const;

private:
    std::map<int, TSchedule> FSchedules;
};

// The shipped schedules, read on first use.
const TRetireRateSchedules& RetireRateSchedules();
