#pragma once

// Required minimum distribution of one account for one year, from the age of
// the owner (or of the beneficiary who inherited it) and the account value.

#include "foundation/types/Currency.h"

#include <QString>
#include <cstdint>

class TLifeTables;

// The required beginning age of a person born in aBirthYear (70.5, 72, 73 or 75
// by date of birth). For a year split between two ages (1949) this is the age of
// those born at its end.
double RMDStartAge(int aBirthYear);
// aAge (at the end of the year, as a fraction counted in half-years) is at least
// the required beginning age. In a split birth year the fraction of aAge tells
// the half-year of birth: 1949 with 70.6 was born in the first half (70.5).
bool RMDAgeReached(int aBirthYear, double aAge);
bool RMDAgeReached(const TLifeTables& aTables, int aBirthYear, double aAge);

class TRMDCalcClass
{
public:
    // Reads the program's tables; the second form reads the given ones, which
    // must outlive the object.
    TRMDCalcClass();
    explicit TRMDCalcClass(const TLifeTables& aTables);

    // Copies every input, the messages, the results and the dirty flag.
    void Assign(const TRMDCalcClass& aItem);

    // Why no RMD was computed; empty when one was.
    const QString& ErrorMsg() const { return FErrorMsg; }
    bool Error() const { return !FErrorMsg.isEmpty(); }
    // A table the calculation needed was missing and a larger distribution was
    // computed in its place; empty otherwise.
    const QString& WarningMsg() const { return FWarningMsg; }

    // Results; reading one calculates first when the inputs changed.
    double IRSTableFactor();
    Currency MinimumDistribution();

    double BenesEOYAge() const { return FBenesEOYAge; }
    void SetBenesEOYAge(double aValue);
    bool HasBene() const { return FHasBene; }
    void SetHasBene(bool aValue);
    bool Dirty() const { return FDirty; }
    Currency AccountValue() const { return FAccountValue; }
    void SetAccountValue(Currency aValue);
    double Age() const { return FAge; }
    void SetAge(double aValue);
    bool BeneIsSpouse() const { return FBeneIsSpouse; }
    void SetBeneIsSpouse(bool aValue);
    bool Is403bAct() const { return FIs403bAct; }
    void SetIs403bAct(bool aValue);
    Currency Dec311986Balance() const { return FDec311986Balance; }
    void SetDec311986Balance(Currency aValue);
    bool IsBene() const { return FIsBene; }
    void SetIsBene(bool aValue);
    bool AlwaysDistribute() const { return FAlwaysDistribute; }
    void SetAlwaysDistribute(bool aValue);
    std::uint16_t BirthYear() const { return FBirthYear; }
    void SetBirthYear(std::uint16_t aValue);

    // aValue over aDivisor with this account's 403(b) rule, rounded to cents.
    Currency DistributionFor(Currency aValue, double aDivisor) const;

    // The owner's RMD with no beneficiary and no 403(b) rule.
    static Currency QuickCalcRMD(int aBirthYear, double aEOYAge, Currency aBalance);
    // The RMD of an inherited account (aInheritedYear is the year of death):
    // inherited before 2020, the single life expectancy in the year after the
    // inheritance less one a year; from 2020 the whole balance in the tenth
    // year after the year of death, the ten-year rule's deadline. aFactor gets
    // the divisor (0 in the years without a distribution).
    static Currency QuickCalcInheritedRMD(int aBirthYear, int aInheritedYear, int aCurrentYear, Currency aBalance);
    static Currency QuickCalcInheritedRMD(int aBirthYear, int aInheritedYear, int aCurrentYear, Currency aBalance,
                                          double& aFactor);

private:
    void Calculate();
    double CalcDivisor();
    void Changed() { FDirty = true; }

    const TLifeTables* FTables;
    QString FErrorMsg;
    QString FWarningMsg;
    double FIRSTableFactor = 0;
    Currency FMinimumDistribution;
    double FBenesEOYAge = 0;
    bool FHasBene = false;
    bool FDirty = true;
    Currency FAccountValue;
    double FAge = 0;
    bool FBeneIsSpouse = false;
    bool FIs403bAct = false;
    Currency FDec311986Balance;
    bool FIsBene = false;
    bool FAlwaysDistribute = false;
    std::uint16_t FBirthYear = 0;
};
