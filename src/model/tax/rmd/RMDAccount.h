#pragma once

// The year-by-year RMD schedule of one account for the RMD calculator: a
// standard schedule and, in comparison mode, a second schedule with a custom
// distribution or the level distribution that a target-age search finds.

#include "foundation/model/EnumTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "model/tax/rmd/RMDCalc.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TLifeTables;

ZARQ_DECLARE_EXCEPTION(ERMDAccountError, Exception)

ZARQ_ENUM(TRMDCalcType,
    rmdctTraditional, rmdctCompare)

ZARQ_ENUM(TRMDCompareType,
    rmdctTargetRMDAge, rmdctCustomDist)

ZARQ_ENUM(TIncreaseMethod,
    imNone, imPercent, imDollar)
inline constexpr auto IncreaseMethodText = MakeEnumTexts<TIncreaseMethod>({
    "None", "Annually by %", "Annually by $"});
inline constexpr auto IncreaseMethodValueFormat = MakeEnumTexts<TIncreaseMethod>({
    "", ",0.0000%", "$,0.00"});

ZARQ_ENUM(TClientBene,
    cbClient, cbBene)
inline constexpr auto ClientBeneText = MakeEnumTexts<TClientBene>({
    "Client", "Beneficiary"});

ZARQ_ENUM(TRMDDistributionTime,
    rmddtBOY, rmddtEOY)

// One schedule's values for one year.
struct TRMDYearValues
{
    Currency BOYValue;
    Currency RMD;
    Currency InterestEarned;
    Currency EOYValue;

    void AssignValues(Currency aBOYValue, Currency aRMD, Currency aInterestEarned, Currency aEOYValue);
};

// One year of a schedule.
class TRMDYear
{
public:
    TRMDYear(TClientBene aClientBene, TDateTime aDate, double aClientAge, double aBeneAge, double aRMDFactor,
             Currency aTotalDep);

    Currency Deposit;      // deposits of the year
    double ClientAge;      // -1 when the client no longer counts
    double BeneAge;        // -1 when the beneficiary no longer counts
    TDateTime Date;        // 31 December of the year
    std::uint16_t Year;
    double RMDFactor;      // the divisor; 0 when there is none
    TClientBene ClientBene;
    TRMDYearValues StdRMD;
    TRMDYearValues CompareRMD;
};

class TRMDYears
{
public:
    TRMDYear& Add(std::unique_ptr<TRMDYear> aYear);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRMDYear& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // The first year whose whole client age is aAge; -1 when none is.
    int IndexOfAge(int aAge) const;

private:
    std::vector<std::unique_ptr<TRMDYear>> FItems;
};

class TRMDAccount
{
public:
    // Reads the program's tables; the second form reads the given ones, which
    // must outlive the object.
    TRMDAccount();
    explicit TRMDAccount(const TLifeTables& aTables);
    TRMDAccount(const TRMDAccount&) = delete;
    TRMDAccount& operator=(const TRMDAccount&) = delete;

    // Rebuilds the schedule from the current calendar year on.
    void Calculate();
    // Searches the first-year value of a distribution growing by TargetMatchCOLA
    // from TargetMatchStartAge that the account can pay through TargetMatchTargetAge.
    void RunTargetRMDAge();

    // Rebuild the schedule first when it is dirty.
    int YearCount();
    double ClientsEOYAge();
    double BenesEOYAge(); // raises ERMDAccountError without a beneficiary
    double ClientsLifeExpect();
    double BenesLifeExpect(); // raises ERMDAccountError without a beneficiary
    double ClientsLifeExpectAge();
    double BenesLifeExpectAge();
    // No rebuild.
    TRMDYear& GetYear(int aIndex) const { return FRMDYears[aIndex]; }

    void SetClientsLifeExpect(double aValue); // switches its calculation off
    void SetBenesLifeExpect(double aValue);   // switches its calculation off
    bool CalcClientsLifeExpect() const { return FCalcClientsLifeExpect; }
    void SetCalcClientsLifeExpect(bool aValue);
    bool CalcBenesLifeExpect() const { return FCalcBenesLifeExpect; }
    void SetCalcBenesLifeExpect(bool aValue);

    bool Dirty() const { return FDirty; }
    TRMDCalcClass& RMDCalc() { return FRMDCalc; }
    TLifeExpectancyValues& LifeExpect() { return FLifeExpect; }
    const TRMDYears& RMDYears() const { return FRMDYears; }

    bool HasBene() const { return FHasBene; }
    void SetHasBene(bool aValue);
    Currency DepValue() const { return FDepValue; }
    void SetDepValue(Currency aValue);
    double DepIncreaseValue() const { return FDepIncreaseValue; }
    void SetDepIncreaseValue(double aValue);
    double PreRetireInterestRate() const { return FPreRetireInterestRate; }
    void SetPreRetireInterestRate(double aValue);
    double PostRetireInterestRate() const { return FPostRetireInterestRate; }
    void SetPostRetireInterestRate(double aValue);
    void SetRateOfReturn(double aValue); // both rates
    Currency AccountValue() const { return FAccountValue; }
    void SetAccountValue(Currency aValue);
    int DepPerYear() const { return FDepPerYear; }
    void SetDepPerYear(int aValue);
    TDateTime ClientsDOB() const { return FClientsDOB; }
    void SetClientsDOB(TDateTime aValue);
    TDateTime BenesDOB() const { return FBenesDOB; }
    void SetBenesDOB(TDateTime aValue);
    TIncreaseMethod DepIncreaseMethod() const { return FDepIncreaseMethod; }
    void SetDepIncreaseMethod(TIncreaseMethod aValue); // also sets DepIncreaseValue to 0
    int RetireAge() const { return FRetireAge; }
    void SetRetireAge(int aValue);
    bool BeneIsSpouse() const { return FBeneIsSpouse; }
    void SetBeneIsSpouse(bool aValue);
    bool Is403bAct() const { return FIs403bAct; }
    void SetIs403bAct(bool aValue);
    // Kept for the caller; the schedule does not read it.
    Currency YTDDistributoins() const { return FYTDDistributoins; }
    void SetYTDDistributoins(Currency aValue);
    Currency Dec311986Balance() const { return FDec311986Balance; }
    void SetDec311986Balance(Currency aValue);
    bool ShowBeneDist() const { return FShowBeneDist; }
    void SetShowBeneDist(bool aValue);
    TRMDDistributionTime DistributionTime() const { return FDistributionTime; }
    void SetDistributionTime(TRMDDistributionTime aValue);
    TRMDCalcType CalcType() const { return FCalcType; }
    void SetCalcType(TRMDCalcType aValue);
    TRMDCompareType CompareType() const { return FCompareType; }
    void SetCompareType(TRMDCompareType aValue);
    int CustomDistStartAge() const { return FCustomDistStartAge; }
    void SetCustomDistStartAge(int aValue);
    int CustomDistEndAge() const { return FCustomDistEndAge; }
    void SetCustomDistEndAge(int aValue);
    double CustomDistCOLA() const { return FCustomDistCOLA; }
    void SetCustomDistCOLA(double aValue);
    int TargetMatchStartAge() const { return FTargetMatchStartAge; }
    void SetTargetMatchStartAge(int aValue);
    int TargetMatchTargetAge() const { return FTargetMatchTargetAge; }
    void SetTargetMatchTargetAge(int aValue);
    double TargetMatchCOLA() const { return FTargetMatchCOLA; }
    void SetTargetMatchCOLA(double aValue);
    bool InCompareMode() const { return FInCompareMode; }
    Currency CustomDistValue() const { return FCustomDistValue; }
    void SetCustomDistValue(Currency aValue);
    const QString& TargetMatchErrorMsg() const { return FTargetMatchErrorMsg; }
    bool TargetMatchError() const { return !FTargetMatchErrorMsg.isEmpty(); }
    std::uint16_t ClientsBirthYear() const { return FClientsBirthYear; }

    // The most years a schedule holds, whatever life expectancy is set.
    static constexpr int MaxYears = 150;
    // Rounds of the target-age search.
    static constexpr int MaxTargetPasses = 201;

private:
    // One pass over the years; false when the schedule ended early.
    bool BuildSchedule();
    void TargetSearch();
    void Changed();
    void RebuildIfDirty();
    double BeneValue(const double& aField);

    const TLifeTables* FTables;
    TRMDCalcClass FRMDCalc;
    TLifeExpectancyValues FLifeExpect;
    TRMDYears FRMDYears;
    bool FDirty = true;
    bool FCalculating = false;

    double FBenesEOYAge = 0;
    double FClientsEOYAge = 0;
    double FBenesLifeExpect = 0;
    double FClientsLifeExpect = 0;
    bool FCalcClientsLifeExpect = true;
    bool FCalcBenesLifeExpect = true;
    bool FHasBene = false;
    Currency FDepValue;
    double FDepIncreaseValue = 0;
    double FPreRetireInterestRate = 0;
    double FPostRetireInterestRate = 0;
    Currency FAccountValue;
    int FDepPerYear = 0;
    TDateTime FClientsDOB = 0;
    TDateTime FBenesDOB = 0;
    TIncreaseMethod FDepIncreaseMethod = imNone;
    int FRetireAge = 0;
    bool FBeneIsSpouse = false;
    bool FIs403bAct = false;
    Currency FYTDDistributoins;
    Currency FDec311986Balance;
    bool FShowBeneDist = false;
    TRMDDistributionTime FDistributionTime = rmddtEOY;
    TRMDCalcType FCalcType = rmdctTraditional;
    TRMDCompareType FCompareType = rmdctTargetRMDAge;
    int FCustomDistStartAge = 0;
    int FCustomDistEndAge = 0;
    double FCustomDistCOLA = 0;
    int FTargetMatchStartAge = 0;
    int FTargetMatchTargetAge = 0;
    double FTargetMatchCOLA = 0;
    bool FInCompareMode = false;
    Currency FCustomDistValue;
    QString FTargetMatchErrorMsg;
    double FClientsLifeExpectAge = 0;
    double FBenesLifeExpectAge = 0;
    std::uint16_t FClientsBirthYear = 0;
};
