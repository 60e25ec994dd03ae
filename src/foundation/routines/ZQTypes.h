#pragma once

#include "foundation/types/DateTime.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;

// The small enumerations nearly every subsystem shares, their display texts,
// and the table of United States jurisdictions. Ordinals are stored in the
// client database (Person_Type_Id, Gender_Id), so the order of values is fixed.

enum TClientSpouse : std::uint8_t { csClient, csSpouse };
enum TGender : std::uint8_t { geFemale, geMale };
enum TMonth : std::uint8_t {
    moJanuary, moFebruary, moMarch, moApril, moMay, moJune,
    moJuly, moAugust, moSeptember, moOctober, moNovember, moDecember
};
enum TDepositsOccur : std::uint8_t { doEndOfPeriod, doBeginningOfPeriod };
enum THistoryType : std::uint8_t { htEmployment, htPlan };
enum TAfterExportFileAction : std::uint8_t { aeaNone, aeaOpenFile, aeaOpenFolder };
enum TZARQCalcType : std::uint8_t {
    tctAnnCalc, tctAssetAlloc, tctBatchProc, tctCollege, tctDebtMin, tctDatabase,
    tctGapAnalysis, tctIntCalc, tctLifeInsurance, tctMAC, tctMultiTierAnn, tctPaycheck,
    tctProductCompare, tctQuickGap, tctROR, tctRMD, tctProdCompare, tctRothConvert,
    tctRothIRA, tct72t, tctSplitAnn, tctTaxDeferral, tctPensionMax, tctSocialSecurity
};

// Display texts, indexed by the enumeration value.
inline constexpr std::array<const char*, 2> ClientSpouseNames{"Client", "Spouse"};
inline constexpr std::array<const char*, 2> GenderNames{"Female", "Male"};
inline constexpr std::array<const char*, 2> GenderPossessive{"her", "his"};
inline constexpr std::array<const char*, 2> GenderObjective{"her", "him"};
inline constexpr std::array<const char*, 2> GenderSubjective{"she", "he"};
inline constexpr std::array<const char*, 12> MonthNames{
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
// June and July are not shortened.
inline constexpr std::array<const char*, 12> ShortMonthNames{
    "Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<const char*, 2> DepositsOccurNames{"End of Period", "Beginning of Period"};
inline constexpr std::array<const char*, 3> AfterExportFileActionNames{"None", "Open File", "Open Folder"};
// Two calculator types share "Prod Compare".
inline constexpr std::array<const char*, 24> CalcTypeNames{
    "Annuity Calc", "Asset Alloc", "Batch Proc", "College", "Debt Min", "Database",
    "Gap Analysis", "Int Calc", "Life Ins.", "MAC", "Multi-Tier", "Paycheck",
    "Prod Compare", "Quick Gap", "Rate of Return", "RMD", "Prod Compare", "Roth Convert",
    "Roth IRA", "72(t)", "Split Annuity", "Tax Deferral", "Pension Max", "Social Security"};

// A set of client and spouse.
class TClientSpouseSet
{
public:
    constexpr TClientSpouseSet() = default;
    constexpr TClientSpouseSet(std::initializer_list<TClientSpouse> aValues)
    {
        for (const TClientSpouse v : aValues)
            FBits |= Bit(v);
    }
    constexpr bool Contains(TClientSpouse aValue) const { return (FBits & Bit(aValue)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TClientSpouseSet& Include(TClientSpouse aValue) { FBits |= Bit(aValue); return *this; }
    constexpr TClientSpouseSet& Exclude(TClientSpouse aValue) { FBits &= ~Bit(aValue); return *this; }
    constexpr bool operator==(const TClientSpouseSet&) const = default;

private:
    static constexpr std::uint8_t Bit(TClientSpouse aValue) { return static_cast<std::uint8_t>(1u << aValue); }
    std::uint8_t FBits = 0;
};

using TEditAccountEvent = std::function<void(QObject* Sender, int aActID)>;
using TEditSetupEvent = std::function<void(QObject* Sender, const QString& aSetupName, const QString& aInitDetails)>;

// The earliest and the latest accepted date of birth (1920-01-01, 2007-01-01).
inline constexpr TDateTime MinDOBDate = 7306;
inline constexpr TDateTime MaxDOBDate = 39083;

// A stored client-or-spouse number: 1 is the spouse, anything else the client.
TClientSpouse IntToClientSpouse(int aValue);

struct TZARQStates
{
    std::int32_t StateID;
    const char* Name;
    const char* Abbr;
    bool IsState;
    std::int32_t WithholdingStateID;
};

inline constexpr int StateTableCount = 54;
extern const std::array<TZARQStates, StateTableCount> StateTable;

// Empty when no row has the ID.
QString StateAbbrevByID(int aStateID);
QString StateNameByID(int aStateID);
// Two characters are compared with the abbreviations only, any other text with
// the names only, both ignoring ASCII case; -1 when nothing matches.
int StateIDByName(const QString& aText);
