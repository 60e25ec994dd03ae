#pragma once

// Federal Employees' Group Life Insurance of one person, projected paycheck
// by paycheck from today to some years after retirement: the coverage and
// premium of Basic insurance and Options A, B and C, accumulated premiums,
// the reductions after 65, yearly summaries, the key years reports show and
// average premiums. It stands alone: the federal account owns one, the FEGLI
// pages set its inputs, call Calculate and read the results.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/federal/FedTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TPensionConfig;

// One paycheck, or one year of them.
class TFEGLIYear
{
public:
    Currency Salary;
    Currency BiWeeklyPremium;
    Currency Premium;
    Currency OptionACoverage;
    Currency OptionBCoverage;
    Currency OptionCCoverage;
    Currency BasicCoverage;
    Currency AccumPremium;
    TDateTime Date = 0;
    quint16 Year = 0;
    double Age = 0;
    Currency OptionAPremium;
    Currency BasicPremium;
    Currency OptionBPremium;
    Currency OptionCPremium;
    Currency OptionBAccumPremium;
    Currency OptionCAccumPremium;
    Currency OptionAAccumPremium;
    Currency BasicAccumPremium;
    bool Retired = false;

    Currency TotalCoverage() const { return BasicCoverage + OptionACoverage + OptionBCoverage + OptionCCoverage; }
    // The premium, the accumulated premium or the coverage; 0 for any other value.
    Currency GetBasicValue(TFEGLIInsuranceValue aValueType) const;
    Currency GetOptionAValue(TFEGLIInsuranceValue aValueType) const;
    Currency GetOptionBValue(TFEGLIInsuranceValue aValueType) const;
    Currency GetOptionCValue(TFEGLIInsuranceValue aValueType) const;
    // Adds the other's salary and premium.
    void Add(const TFEGLIYear& aYear);
};

class TFEGLIYears
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TFEGLIYear& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TFEGLIYear& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    bool IsEmpty() const { return FItems.empty(); }
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    // Appends a paycheck; its accumulated option premiums continue the previous entry's.
    TFEGLIYear& Add(const TFEGLIYear& aValues);
    TFEGLIYear& Add();
    void Assign(const TFEGLIYears& aYears);
    // One entry per whole age from the paychecks: salary and premiums summed,
    // the accumulated values of the year's last paycheck.
    void QuickAssign(const TFEGLIYears& aFEGLIPaychecks, int aPayPerYear);
    bool GetHasBasicPremium() const;
    bool GetHasOptionA(TFEGLIInsuranceValue aValueType) const;
    bool GetHasOptionBPremium() const;
    bool GetHasOptionCPremium() const;

private:
    std::vector<std::unique_ptr<TFEGLIYear>> FItems;
};

struct TFEGLIOptionCDepenent
{
    bool ContinueAfter22 = false; // a disabled child covered beyond 22
    QString Name;
    TDateTime DOB = 0;
};

class TFEGLIOptionCDepenents
{
public:
    void Add(const QString& aName, bool aContinueAfter22, TDateTime aDOB) { FItems.push_back({aContinueAfter22, aName, aDOB}); }
    void Assign(const TFEGLIOptionCDepenents& aList) { FItems = aList.FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TFEGLIOptionCDepenent& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TFEGLIOptionCDepenent> FItems;
};

struct TFEGLIAverages
{
    Currency OptionA;
    Currency Basic;
    Currency OptionB;
    Currency OptionC;
    Currency Total() const { return OptionA + Basic + OptionB + OptionC; }
    void Clear() { *this = TFEGLIAverages{}; }
};

// One FEGLI enrolment code.
struct TFEGLICode
{
    QString FEGLICode;
    bool Basic = false;
    bool OptionA = false;
    bool OptionB = false;
    int OptionBMulti = 0;
    bool OptionC = false;
    int OptionCMulti = 0;
    QString Descrip;
};

// The 75 enrolment codes in their order.
const std::vector<TFEGLICode>& FEGLICodes();
// The code with that text; null when there is none.
const TFEGLICode* FEGLICodeByName(const QString& aCode);

class TFEGLIClass
{
public:
    // aSetupPension: the "PENSION_CONFIG" settings that choose the key years;
    // null keeps the default selection.
    explicit TFEGLIClass(const TPensionConfig* aSetupPension = nullptr);
    ~TFEGLIClass();
    TFEGLIClass(const TFEGLIClass&) = delete;
    TFEGLIClass& operator=(const TFEGLIClass&) = delete;

    // Every input and the dependents; the copy is marked as assigned.
    void Assign(const TFEGLIClass& aFEGLI);
    void Calculate();
    void UpdateSummary();

    // Inputs.
    bool OptionCSpouse = false;
    bool OptionBCoverage = false;
    bool PostalEmployee = false;
    TBasicAge65Reduction BasicAge65Reduction = brNone;
    TFEGLIMultiplierReduction OptionBAge65ReduceMethod = fmrNone;
    TFEGLIMultiplierReduction OptionCAge65ReduceMethod = fmrNone;
    bool OptionACoverage = false;
    bool OptionCCoverage = false;
    bool BasicCoverage = false;
    double RaiseValue = 0;        // percent a year
    Currency Salary;              // per paycheck
    int YearsAfterRetire = 0;     // 0 to 50
    int OptionCMultiplier = 1;
    int OptionBMultiplier = 1;
    int PayPerYear = 26;
    int RaisesCheckNo = 1;        // the paycheck of the year that carries the raise
    TDateTime DOB = 0;
    int RetireAgeInt = 0;
    quint16 RetireMonth = 1;
    TClientSpouse ClientSpouse = csClient;
    TPreRetireRaiseMethod RaiseMethod = prrmEveryYear;
    TDateTime RaiseStartDate = 0;
    int OptionBAge65MultiReduce = 0; // multiples reduced under fmrPartial
    int OptionCAge65MultiReduce = 0;
    TFEGLIOptionCDepenents& Dependents() { return FDependents; }
    const TFEGLIOptionCDepenents& Dependents() const { return FDependents; }
    bool DataAssigned() const { return FDataAssigned; }

    // Results of Calculate.
    const QStringList& ErrorMsgs() const { return FErrorMsgs; }
    TDateTime Age65Date() const { return FAge65Date; }
    TDateTime RetireDate() const { return FRetireDate; }
    double RetireAgeDbl() const { return FRetireAgeDbl; }
    double YearsUntilRetire() const { return FYearsUntilRetire; }
    TDateTime ReductionStartDate() const { return FReductionStartDate; }
    int RaiseOffsetYear() const { return FRaiseOffsetYear; }
    const TFEGLIYears& Paychecks() const { return FPaychecks; }
    const TFEGLIYears& Years() const { return FYears; }
    const TFEGLIYears& KeyYears() const { return FKeyYears; }
    const TFEGLIAverages& AvgsBiWeekly() const { return FAvgsBiWeekly; }
    const TFEGLIAverages& AvgsMonthly() const { return FAvgsMonthly; }
    const TFEGLIAverages& AvgsAnnual() const { return FAvgsAnnual; }
    const TFEGLIAverages& CurrentAnnual() const { return FCurrentAnnual; }
    const TFEGLIAverages& CurrentBiWeekly() const { return FCurrentBiWeekly; }
    const TFEGLIAverages& CurrentMonthly() const { return FCurrentMonthly; }

    Currency CurrentInsurance() const;
    Currency RetireInsurance() const;
    // These two carry the projection to 70 when it ends earlier, then put it back.
    Currency Age70Insurance();
    Currency CostAt70();
    Currency CostToday() const;
    Currency CostAtRetire() const;
    Currency AccumTo70() const;
    Currency AccumAtRetire() const;

    // The share of coverage lost by aDate after the reductions start.
    double AgeReduction(double aMax, double aPerMonth, TDateTime aDate) const;

private:
    struct TFEGLICheck
    {
        Currency Coverage;
        Currency Premium;
    };
    TFEGLICheck CalcBasic(TDateTime aDate, double aAge, Currency aAnnual) const;
    TFEGLICheck CalcOptionA(TDateTime aDate, double aAge) const;
    TFEGLICheck CalcOptionB(TDateTime aDate, double aAge, Currency aAnnual) const;
    TFEGLICheck CalcOptionC(TDateTime aDate, double aAge) const;
    // Multiples in force and multiples reducing after the reduction start.
    void Multiples(TDateTime aDate, TFEGLIMultiplierReduction aMethod, int aMultiplier, int aPartial, int& aInForce,
                   int& aReducing) const;
    double RateAdjust() const;
    // Employee rates end with the retirement paycheck, the last one dated on or
    // before the retirement date; an age in hundredths cannot tell a check a day later.
    bool Employed(TDateTime aDate) const { return aDate <= FRetireDate; }
    // An employee's rate per paycheck: OPM's monthly table for a monthly
    // payroll, else the biweekly table scaled to the pay periods.
    double EmployeeRate(const QString& aBiweekly, const QString& aMonthly, double aAge) const;
    bool RaiseAllowed(TDateTime aDate) const;
    // Calls aRead with the projection carried to 70.
    Currency ReadAt70(Currency (TFEGLIClass::*aRead)() const);
    Currency Age70InsuranceValue() const;
    Currency CostAt70Value() const;
    bool KeyYearAccepted(int aIndex, int aRetireIndex) const;

    const TPensionConfig* FSetupPension;
    TFEGLIOptionCDepenents FDependents;
    bool FDataAssigned = false;
    QStringList FErrorMsgs;
    TDateTime FAge65Date = 0;
    double FYearsUntilRetire = 0;
    TDateTime FRetireDate = 0;
    double FRetireAgeDbl = 0;
    TDateTime FReductionStartDate = 0;
    TFEGLIYears FYears;
    TFEGLIYears FKeyYears;
    TFEGLIYears FPaychecks;
    TFEGLIAverages FAvgsBiWeekly;
    TFEGLIAverages FAvgsMonthly;
    TFEGLIAverages FAvgsAnnual;
    TFEGLIAverages FCurrentAnnual;
    TFEGLIAverages FCurrentBiWeekly;
    TFEGLIAverages FCurrentMonthly;
    int FRaiseOffsetYear = 0;
};
