#pragma once

// What-if scenarios of the Gap Analysis: the kinds of value a scenario may
// change, the item holding one changed value, one scenario (a list of items)
// with its stored text, and the list of scenarios the window and the
// comparison work on. Stored ordinals must never change.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <deque>
#include <vector>

class TIntegerList;
class QWidget;

enum TScenarioItemType : std::uint8_t { sitStandard = 0, sitAccount = 1, sitCustomPrompt = 2 };
enum TRetireScenarioDataKind : std::uint8_t { rsdkFloat = 0, rsdkInteger = 1, rsdkBool = 2, rsdkVariant = 3 };
enum TSceanrioRetireActType : std::uint8_t { sratPreTax = 0, sratRoth = 1 };

enum TRetireScenarioDataType : std::uint8_t {
    rsdtInflationBeforeReitre, rsdtInflationRetire, rsdtAdjIncome, rsdtRORSideFundPreRetire, rsdtRORSideFundRetire,
    rsdtClientRetireAge, rsdtClientRetireMonth, rsdtClientAdjLifeExpect, rsdtClientDCPreTaxContribDollar,
    rsdtClientDCPreTaxContribPercent, rsdtClientDCPreTaxAccumROR, rsdtClientDCPreTaxPayoutMethod,
    rsdtClientDCPreTaxRetireROR, rsdtClientDCPreTaxPayoutPercent, rsdtClientDBOption,
    rsdtSpouseRetireAge, rsdtSpouseRetireMonth, rsdtSpouseAdjLifeExpect, rsdtSpouseDCPreTaxContribDollar,
    rsdtSpouseDCPreTaxContribPercent, rsdtSpouseDCPreTaxAccumROR, rsdtSpouseDCPreTaxPayoutMethod,
    rsdtSpouseDCPreTaxRetireROR, rsdtSpouseDCPreTaxPayoutPercent, rsdtSpouseDBOption,
    rsdtDefaultCashActDistMethod, rsdtDefaultCashActDistROR, rsdtDefaultCashActDistPayoutPercent,
    rsdtDefaultCashActAccumROR,
    rsdtSavingsContribDollar, rsdtSavingsContribPercent, rsdtSavingsAccumROR, rsdtSavingsDistROR,
    rsdtSavingsDistPercent,
    rsdtClientSSValue, rsdtSpouseSSValue, rsdtClientSSScenario,
    rsdtIncomePercentFirst, rsdtIncomePercentBoth, rsdtIncomePercentSurvivor,
    rsdtClientLifeExpectAge, rsdtClientLifeExpectPercentile, rsdtSpouseLifeExpectAge, rsdtSpouseLifeExpectPercentile,
    rsdtClientDCRothContribDollar, rsdtClientDCRothContribPercent, rsdtClientDCRothAccumROR,
    rsdtClientDCRothPayoutMethod, rsdtClientDCRothRetireROR, rsdtClientDCRothPayoutPercent,
    rsdtSpouseDCRothContribDollar, rsdtSpouseDCRothContribPercent, rsdtSpouseDCRothAccumROR,
    rsdtSpouseDCRothPayoutMethod, rsdtSpouseDCRothRetireROR, rsdtSpouseDCRothPayoutPercent,
    rsdtClientDCPreTaxPayoutDollar, rsdtClientDCPreTaxPayoutTSPAnnuity, rsdtClientDCRothPayoutDollar,
    rsdtClientDCRothPayoutTSPAnnuity, rsdtSpouseDCPreTaxPayoutDollar, rsdtSpouseDCPreTaxPayoutTSPAnnuity,
    rsdtSpouseDCRothPayoutDollar, rsdtSpouseDCRothPayoutTSPAnnuity,
    rsdtClientSSStartAge, rsdtSpouseSSStartAge,
    radtSpecialExpenseActive, radtTaxFactorRate, radtFedTaxDeduduct, radtStateTaxDeduct, radtFlatTax,
    radtTaxDistThreshold, radtTaxFactorYear, radtDefaultCashActAnnuityReduceMethod,
    radtDefaultCashActAnnuityReduceValue,
    rsdtClientDCPreTaxAnnuityReduceMethod, rsdtClientDCPreTaxAnnuityReduceValue,
    rsdtClientDCRothAnnuityReduceMethod, rsdtClientDCRothAnnuityReduceValue,
    rsdtSpouseDCPreTaxAnnuityReduceMethod, rsdtSpouseDCPreTaxAnnuityReduceValue,
    rsdtSpouseDCRothAnnuityReduceMethod, rsdtSpouseDCRothAnnuityReduceValue,
    rsdtSavingsActive, rsdtSavingsPayoutMethod, rsdtSavingsDistDollar, rsdtSavingsPayoutAnnuityReduceMethod,
    rsdtSavingsPayoutAnnuityReduceValue, rsdtSavingsContribMethod,
    rsdtClientDCPreTaxContribMethod, rsdtClientDCRothContribMethod, rsdtSpouseDCPreTaxContribMethod,
    rsdtSpouseDCRothContribMethod,
    rsdtClientDBCustomField, rsdtSpouseDBCustomField
};
inline constexpr int kScenarioDataTypeCount = 95;
static_assert(rsdtSpouseDBCustomField == kScenarioDataTypeCount - 1);

// A set of data types; 95 of them do not fit the model's 64-bit sets.
class TRetireScenarioDataTypes
{
public:
    constexpr TRetireScenarioDataTypes() = default;
    constexpr TRetireScenarioDataTypes(std::initializer_list<TRetireScenarioDataType> aTypes)
    {
        for (auto t : aTypes)
            Include(t);
    }
    // Every type from aLow to aHigh, both included.
    static constexpr TRetireScenarioDataTypes Range(TRetireScenarioDataType aLow, TRetireScenarioDataType aHigh)
    {
        TRetireScenarioDataTypes s;
        for (int i = aLow; i <= aHigh; ++i)
            s.Include(static_cast<TRetireScenarioDataType>(i));
        return s;
    }
    constexpr bool Contains(TRetireScenarioDataType aType) const
    {
        return aType < kScenarioDataTypeCount && (FBits[aType / 64] >> (aType % 64) & 1U) != 0;
    }
    constexpr TRetireScenarioDataTypes& Include(TRetireScenarioDataType aType)
    {
        if (aType < kScenarioDataTypeCount)
            FBits[aType / 64] |= std::uint64_t{1} << (aType % 64);
        return *this;
    }
    constexpr bool IsEmpty() const { return FBits[0] == 0 && FBits[1] == 0; }
    constexpr TRetireScenarioDataTypes operator+(const TRetireScenarioDataTypes& b) const
    {
        TRetireScenarioDataTypes s;
        s.FBits = {FBits[0] | b.FBits[0], FBits[1] | b.FBits[1]};
        return s;
    }
    constexpr TRetireScenarioDataTypes operator*(const TRetireScenarioDataTypes& b) const
    {
        TRetireScenarioDataTypes s;
        s.FBits = {FBits[0] & b.FBits[0], FBits[1] & b.FBits[1]};
        return s;
    }
    constexpr bool operator==(const TRetireScenarioDataTypes&) const = default;

private:
    std::array<std::uint64_t, 2> FBits{};
};

TScenarioItemType ScenarioDataItemType(TRetireScenarioDataType aType);
TRetireScenarioDataKind ScenarioDataKind(TRetireScenarioDataType aType);
bool IsSpouseScenarioDataType(TRetireScenarioDataType aType);
// The identifier of a data type, for messages.
QString ScenarioDataTypeName(TRetireScenarioDataType aType);

// An unsupported or missing version, or text that is not the stored form.
ZARQ_DECLARE_EXCEPTION(EScenarioDataError, Exception)

class TScenarioDataItems;

class TScenarioDataItem
{
public:
    TScenarioDataItem(TScenarioDataItems* aValues, TRetireScenarioDataType aDataType);

    QString PromptName;
    QVariant Value;
    int32_t ActID = -1;
    int32_t PlanID = 0;
    bool StoreContribInfo = false;
    TCustomContribMethod ContribMethod = ccmPercent;
    double ContribPercent = 0;
    Currency ContribDollar;

    TRetireScenarioDataType DataType() const { return FDataType; }
    TScenarioItemType ItemType() const { return FItemType; }
    TScenarioDataItems* Values() const { return FValues; }
    TClientSpouse ClientSpouse() const { return IsSpouseScenarioDataType(FDataType) ? csSpouse : csClient; }
    TRetireScenarioDataKind DataKind() const { return ScenarioDataKind(FDataType); }
    void ChangeDataType1(TRetireScenarioDataType aType);

private:
    TRetireScenarioDataType FDataType;
    TScenarioItemType FItemType;
    TScenarioDataItems* FValues;
};

// One scenario: the values in which it differs from the current scenario.
class TScenarioDataItems
{
public:
    explicit TScenarioDataItems(QString aName = QString(), const TScenarioDataItems* aDefaults = nullptr);
    TScenarioDataItems(const TScenarioDataItems&) = delete;
    TScenarioDataItems& operator=(const TScenarioDataItems&) = delete;

    QString Name;
    const TScenarioDataItems* Defaults = nullptr;

    int Count() const { return static_cast<int>(FItems.size()); }
    TScenarioDataItem* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)).get(); }
    void Clear() { FItems.clear(); FSkippedLines.clear(); }
    void Delete(int aIndex);

    TScenarioDataItem* Add(TRetireScenarioDataType aDataType, const QVariant& aValue);
    TScenarioDataItem* Add(TRetireScenarioDataType aDataType, int32_t aActID, const QVariant& aValue);
    TScenarioDataItem* Add(TRetireScenarioDataType aDataType, int32_t aPlanID, const QString& aPromptName, const QVariant& aValue);
    TScenarioDataItem* Add(TRetireScenarioDataType aDataType, int32_t aPlanID, const QString& aPromptName,
                           TCustomContribMethod aContribMethod, double aContribPercent, Currency aContribDollar);

    TScenarioDataItem* ByType(TRetireScenarioDataType aDataType, bool aSearchDefaults) const;
    TScenarioDataItem* ByType(TRetireScenarioDataType aDataType, int32_t aActID, bool aSearchDefaults) const;
    TScenarioDataItem* ByType(TRetireScenarioDataType aDataType, int32_t aPlanID, const QString& aPromptName,
                              bool aSearchDefaults) const;
    bool TypeExists(TRetireScenarioDataType aDataType) const { return ByType(aDataType, false) != nullptr; }
    bool TypeExists(TRetireScenarioDataType aDataType, int32_t aActID) const { return ByType(aDataType, aActID, false) != nullptr; }
    bool TypeExists(TRetireScenarioDataType aDataType, int32_t aPlanID, const QString& aPromptName) const
    {
        return ByType(aDataType, aPlanID, aPromptName, false) != nullptr;
    }

    int IndexOfType(TRetireScenarioDataType aType) const;
    TScenarioDataItem* ByTypeAndIdex(TRetireScenarioDataType aDataType, int aIndex) const;
    int CountByType(TRetireScenarioDataType aDataType) const;
    // The last item of that type.
    bool DeleteByfType(TRetireScenarioDataType aDataType);

    void GetActIDsForDataTypes(const TRetireScenarioDataTypes& aDataTypes, TIntegerList& aActIds) const;
    bool HasActData(int32_t aActID, const TRetireScenarioDataTypes& aActTypes) const;
    TRetireScenarioDataTypes DataChanges() const;
    TRetireScenarioDataTypes ActDataChanges(int32_t aActID, const TRetireScenarioDataTypes& aTypes) const;

    // Raises EScenarioDataError for a missing or unsupported version and for
    // a broken "%" escape; the list is empty then. Lines that cannot be read
    // are skipped and counted in SkippedLines.
    void LoadFromStr(const QString& aStr);
    QString SaveToStr() const;
    // The stored lines decoded, for display.
    QString CommaText21() const;
    // The 1-based line numbers (after the version line is taken out) of the
    // last load that held something unreadable.
    const std::vector<int>& SkippedLines() const { return FSkippedLines; }

private:
    TScenarioDataItem* Append(TRetireScenarioDataType aDataType);
    QStringList StoredLines() const;

    std::vector<std::unique_ptr<TScenarioDataItem>> FItems;
    std::vector<int> FSkippedLines;
};

// The scenarios the window and the comparison work on, the current scenario
// first. Not owning.
class TGapRetireScenarios
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TScenarioDataItems* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(TScenarioDataItems* aItems) { FItems.push_back(aItems); }
    void Clear() { FItems.clear(); }

    TRetireScenarioDataTypes GetDataChanges(int aStartIdx) const;
    bool GetHasDataChanges(int aStartIdx) const;
    bool HasChange(int aStartIdx, TRetireScenarioDataType aType, int32_t aPlanID, const QString& aPromptName) const;
    bool HasChange(int aStartIdx, TRetireScenarioDataType aType, int32_t aActID) const;

private:
    std::vector<TScenarioDataItems*> FItems;
};

// Ties a changed-value indicator beside an editor to the data types it shows.
struct TScenarioChangeImage
{
    QWidget* LayoutItem = nullptr;
    TRetireScenarioDataType DataType = rsdtInflationBeforeReitre;
    TRetireScenarioDataTypes DataTypes;
    bool HasDataTypes = false;
};

class TScenarioChangeImages
{
public:
    TScenarioChangeImage* Add(TRetireScenarioDataType aDataType, QWidget* aLayoutItem);
    TScenarioChangeImage* Add(const TRetireScenarioDataTypes& aDataTypes, QWidget* aLayoutItem);
    void Add(const std::vector<TScenarioChangeImage>& aImages);
    int Count() const { return static_cast<int>(FItems.size()); }
    TScenarioChangeImage* Items(int aIndex) { return &FItems.at(static_cast<std::size_t>(aIndex)); }
    TScenarioChangeImage* ByType(TRetireScenarioDataType aDataType, bool aIncludeSet);

private:
    std::deque<TScenarioChangeImage> FItems;
};
