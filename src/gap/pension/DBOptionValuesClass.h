#pragma once

// How a defined-benefit pension changes when retirement moves: the plan
// recalculated at a short list of retirement dates (the planned one, the
// plan's earliest and normal dates, whole years before and after), one
// column per date with the primary option's annuity, its change against the
// planned date, the calculation inputs and the survivor options' values.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/accumulation/PensionAccount.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TRetireCalcs;

class TSurvivorAnnuity
{
public:
    Currency MonthlyCost;
    Currency MonthlyAnnuity;
    Currency AnnualAnnuity() const { return MonthlyAnnuity * 12; }
    Currency AnnualCost() const { return MonthlyCost * 12; }
};

class TSurvivorAnnuities
{
public:
    TSurvivorAnnuity& Add();
    // Both in dollars, each kept to four decimals.
    TSurvivorAnnuity& Add(double aMonthlyAnnuity, double aMonthlyCost);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TSurvivorAnnuity& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TSurvivorAnnuity> FItems;
};

// The display codes of the calculation rows.
enum TDBOptionAtAgesCode {
    dbacDate, dbacAge, dbacYOS, dbacFAS, dbacPercentCrediting, dbacPrePenalty, dbacPenaltyDollar,
    dbacPenaltyPercent, dbacDelayedAge, dbacAnnualAnnuity, dbacAnnualChange, dbacMonthlyAnnuity,
    dbacMonthlyChange, dbacPercentChange, dbacCalcRowCount,
    // Survivor option n, field f (annual, annual cost, monthly, monthly cost): 100 + 4n + f.
    dbacSurvivorBase = 100,
    dbacComparisonBase = 50000
};

class TRetirementAgeValues
{
public:
    explicit TRetirementAgeValues(bool aIsCurrent) : FIsCurrent(aIsCurrent) {}

    double MonthlyAnnuity() const { return FMonthlyAnnuity1; }
    Currency AnnualAnnuityPrePenalty() const { return FPrePenaltyAnnuity; }
    double Age() const { return FAge; }
    TDateTime Date() const { return FDate; }
    double DelayedAge() const { return FDelayedAge; }
    Currency PenaltyDollar() const { return FPenaltyDollar; }
    double PenaltyPercent() const { return FPenaltyPercent; }
    Currency MonthlyAnnuityChange() const { return FMonthlyAnnuityChange; }
    double FAS() const { return FFAS; }
    double YOS() const { return FYOS; }
    TSurvivorAnnuities& SurvivorAnnuities() { return FSurvivorAnnuities; }
    const TSurvivorAnnuities& SurvivorAnnuities() const { return FSurvivorAnnuities; }
    bool IsCurrent() const { return FIsCurrent; }
    double PercentageChange() const { return FPercentageChange; }
    double PercentCrediting() const { return FPercentCrediting; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& aValue) { FCaption = aValue; }
    // The plan's comparison values at this date.
    TPensionComparisons& Comparisons() { return FComparisons; }
    const TPensionComparisons& Comparisons() const { return FComparisons; }
    double AnnualAnnuity() const { return FMonthlyAnnuity1 * 12; }
    double AnnualAnnuityChange() const { return FMonthlyAnnuityChange.ToDouble() * 12; }

    // The text of one cell by its row's display code.
    QString GetDisplayValueByIdx(int aCode) const;

private:
    friend class TRetirementAgeValuesList;
    double FMonthlyAnnuity1 = 0;
    Currency FPrePenaltyAnnuity;
    double FAge = 0;
    TDateTime FDate = 0;
    double FDelayedAge = 0;
    Currency FPenaltyDollar;
    double FPenaltyPercent = 0;
    Currency FMonthlyAnnuityChange;
    double FFAS = 0;
    double FYOS = 0;
    TSurvivorAnnuities FSurvivorAnnuities;
    bool FIsCurrent = false;
    double FPercentageChange = 0;
    double FPercentCrediting = 0;
    QString FCaption;
    TPensionComparisons FComparisons;
};

class TRetirementAgeValuesList
{
public:
    TRetirementAgeValues& Add(bool aIsCurrent);
    TRetirementAgeValues& Add(bool aIsCurrent, TDateTime aDate, double aAge, double aDelayedAge, double aYOS, double aFAS,
                              Currency aPrePenaltyValue, Currency aPenaltyDollar, double aPenaltyPercent,
                              double aPercentageChange, Currency aMonthlyValue, Currency aMonthlyChange,
                              double aPercentCrediting);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetirementAgeValues& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TRetirementAgeValues& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    int CurrentColumnIdx() const;
    bool PenaltyOccurs() const;

    QString PrimaryOptionName;
    QStringList OptionNames;
    // The plan's comparisons at the planned date: their rows and groups.
    TPensionComparisons Comparisons;

private:
    std::vector<std::unique_ptr<TRetirementAgeValues>> FItems;
};

// What the columns are worked out with: the page's display options.
struct TDBOptionAtAgesOptions
{
    bool ShowKeyDBPlanYears = true;
    int YearsBeforeRetire = 3;
    int YearsAfterRetire = 3;
    bool PenaltyOnlyIfValue = true;
    bool ShowPensionComparisons = true;
};

// Builds the columns of one person on the live analysis; the retirement
// date, the elected option and the deferred election are put back on every way out.
class TDBOptionAtAgesCalc
{
public:
    static constexpr int MaxDates = 9;

    explicit TDBOptionAtAgesCalc(TRetireCalcs& aCalcs) : FRC(aCalcs) {}

    // False (nothing worked out) when the person has no defined-benefit plan.
    bool UpdateValues(TClientSpouse aCS, const TDBOptionAtAgesOptions& aOptions);
    // The retirement dates of the columns, ascending, without repeats.
    static std::vector<TDateTime> ColumnDates(TDateTime aPlanned, TDateTime aEarliest, TDateTime aNormal,
                                              TDateTime aToday, const TDBOptionAtAgesOptions& aOptions,
                                              TDateTime& aRealEarliest, TDateTime& aRealNormal);

    TRetirementAgeValuesList& Values() { return FValues; }
    const TRetirementAgeValuesList& Values() const { return FValues; }
    const QStringList& Footnotes() const { return FFootnotes; }
    bool ShowDelayedAge() const { return FShowDelayedAge; }
    bool ShowPenalties() const { return FShowPenalties; }
    // Whether the deferred election was set (the columns are without it).
    bool DeferredElection() const { return FDeferredElection; }

private:
    TRetireCalcs& FRC;
    TRetirementAgeValuesList FValues;
    QStringList FFootnotes;
    bool FShowDelayedAge = false;
    bool FShowPenalties = false;
    bool FDeferredElection = false;
};
