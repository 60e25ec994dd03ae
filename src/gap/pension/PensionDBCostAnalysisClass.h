#pragma once

// What a survivor option costs: two options of one person's defined-benefit
// plan compared year by year over the retirement (incomes, survivor incomes,
// the difference and its accumulation with and without interest), and every
// visible option at retirement and after 5, 10, 15 and 20 years against the
// first. Both elect the options on the live analysis and put the elected
// option back, also when the calculation fails.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"

#include <QString>

#include <array>
#include <deque>
#include <vector>

class TRetireCalcs;

class TDBIncomeYear
{
public:
    TDBIncomeYear(int aAge, double aMonthly, double aAnnual, double aSpouseMonthly)
        : FAge(aAge), FPrimaryMonthlyAnnuity(aMonthly), FPrimaryAnnualAnnuity(aAnnual), FPrimarySpouseMonthlyAnnuity(aSpouseMonthly)
    {
    }

    int Age() const { return FAge; }
    double PrimaryMonthlyAnnuity() const { return FPrimaryMonthlyAnnuity; }
    double PrimarySpouseMonthlyAnnuity() const { return FPrimarySpouseMonthlyAnnuity; }
    double PrimaryAnnuallyAnnuity() const { return FPrimaryAnnualAnnuity; }
    double SecondaryMonthlyAnnuity() const { return FSecondaryMonthlyAnnuity; }
    double SecondaryAnnuallyAnnuity() const { return FSecondaryAnnualAnnuity; }
    double SecondarySpouseMonthlyAnnuity() const { return FSecondarySpouseMonthlyAnnuity; }
    double MonthlyDiff() const { return FPrimaryMonthlyAnnuity - FSecondaryMonthlyAnnuity; }
    double AnnualDiff() const { return FPrimaryAnnualAnnuity - FSecondaryAnnualAnnuity; }
    double AccumDiff() const { return FAccumDiff; }
    double AccumDiffROR() const { return FAccumDiffROR; }

    void AssignSecondaryValues(double aMonthly, double aAnnual, double aSpouseMonthly, double aAccumDiff, double aAccumDiffROR);

private:
    double FAccumDiff = 0;
    int FAge = 0;
    double FPrimaryMonthlyAnnuity = 0;
    double FSecondarySpouseMonthlyAnnuity = 0;
    double FAccumDiffROR = 0;
    double FSecondaryMonthlyAnnuity = 0;
    double FSecondaryAnnualAnnuity = 0;
    double FPrimaryAnnualAnnuity = 0;
    double FPrimarySpouseMonthlyAnnuity = 0;
};

class TDBIncomeYears
{
public:
    TDBIncomeYear& Add(int aAge, double aMonthly, double aAnnual, double aSpouseMonthly);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBIncomeYear& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    TDBIncomeYear& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TDBIncomeYear> FItems;
};

class TDBCostAnalysisCalc
{
public:
    explicit TDBCostAnalysisCalc(TRetireCalcs& aRetireCalcs) : FREtireCalcs(aRetireCalcs) {}

    const TDBIncomeYears& Years() const { return FYears; }
    // Compares the options named aPrimaryOption and aSecondaryOption (visible
    // ones, any case) of aCS's plan through the retirement life expectancy;
    // aROR in percent. Empty without a plan, an option or a ledger.
    void UpdateCalcs(TClientSpouse aCS, const QString& aPrimaryOption, const QString& aSecondaryOption, double aROR);

private:
    TDBIncomeYears FYears;
    TRetireCalcs& FREtireCalcs;
};

enum TDBOverviewBenefitValue { obvMonthly, obvAnnual };

class TDBOverviewItem
{
public:
    // The value columns, in their order on screen and in print.
    enum TColumn { colRetirement, colYear5, colYear10, colYear15, colYear20, colCount };

    TDBOverviewItem(TClientSpouse aCS, const QString& aOptionName, const QString& aDescrip)
        : FCS(aCS), FOptionName(aOptionName), FDescrip(aDescrip)
    {
    }

    TClientSpouse CS() const { return FCS; }
    QString OptionName() const { return FOptionName; }
    QString Descrip() const { return FDescrip; }
    Currency Retirement() const { return Value(colRetirement); }
    Currency Year5() const { return Value(colYear5); }
    Currency Year10() const { return Value(colYear10); }
    Currency Year15() const { return Value(colYear15); }
    Currency Year20() const { return Value(colYear20); }
    Currency Value(int aColumn) const { return FValues.at(static_cast<std::size_t>(aColumn)); }
    void SetValue(int aColumn, Currency aValue) { FValues.at(static_cast<std::size_t>(aColumn)) = aValue; }
    // False where the ledger ended before that year: the value reads "N/A".
    bool Available(int aColumn) const { return FAvailable.at(static_cast<std::size_t>(aColumn)); }
    void SetAvailable(int aColumn, bool aValue) { FAvailable.at(static_cast<std::size_t>(aColumn)) = aValue; }

private:
    TClientSpouse FCS;
    QString FOptionName;
    QString FDescrip;
    std::array<Currency, colCount> FValues{};
    std::array<bool, colCount> FAvailable{true, true, true, true, true};
};

class TDBOverviewItems
{
public:
    TDBOverviewItem& Add(TClientSpouse aCS, const QString& aOptionName, const QString& aDescrip);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBOverviewItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    // Rows stay where they are while more are added.
    std::deque<TDBOverviewItem> FItems;
};

class TDBCostAnalysisOverview
{
public:
    static constexpr std::array<int, 4> YearMonths{60, 120, 180, 240};

    TDBCostAnalysisOverview(bool aPrinting, TRetireCalcs& aRC) : FPrinting(aPrinting), FRC(aRC) {}

    const TDBOverviewItems& Data() const { return FData; }
    TDBOverviewBenefitValue BenefitValue = obvMonthly;
    void UpdateCalcs() { UpdateCalcs(csClient); }
    // Every visible option of aCS (of every person when printing): benefit and
    // accumulated income rows, and after the first option its cost rows.
    void UpdateCalcs(TClientSpouse aCS);

private:
    void AddPerson(int aIndex);

    TDBOverviewItems FData;
    bool FPrinting;
    TRetireCalcs& FRC;
};
