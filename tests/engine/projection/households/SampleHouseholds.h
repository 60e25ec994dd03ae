#pragma once

// Three sample households built from the program's own account kinds, for
// the projection's tests and benchmarks. Each is set up so its first years
// and totals can be worked out by hand: today is 15 December 2026, everyone
// retires at the end of December 2026, pay has no raises, balances earn
// nothing before retirement and the horizon is three years (36 months).
//
// - a single teacher: the state teachers' plan (2 % of final average pay a
//   year of service) and a 403(b), a flat 10 % tax;
// - a federal couple: FERS, the TSP and Social Security for both, the
//   tax-wise pass over a three-bracket schedule;
// - a private-sector couple: a 401(k) and an IRA each, an annuity and a lump
//   sum, a flat 20 % tax.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <memory>

class TDBAccount;
class TRetirePerson;
class TDCAccount;
class TFederalAccount;
class TLumpSumAct;
class TRetireAnnuityIncomeAct;
class TCustomTaxTableModels;
class TRetireCalcs;
class TSavingsAct;
class TSocialSecurityAct;
class TTSPAccount;

inline constexpr int SampleTeacherPlanID = 156;
inline constexpr int Sample403bPlanID = 630;
inline constexpr int Sample401kPlanID = 426;
// 12 % to 20,000, 22 % to 50,000, 32 % above (the federal couple's schedule).
inline constexpr int SampleTaxScheduleID = 79;

// One household: the analysis and the accounts the tests read.
struct TSampleHousehold
{
    TSampleHousehold();
    ~TSampleHousehold();
    TSampleHousehold(const TSampleHousehold&) = delete;
    TSampleHousehold& operator=(const TSampleHousehold&) = delete;

    // The clock stays frozen for the household's life: accounts read today.
    Clock::TFixedClock Today;
    std::unique_ptr<TRetireCalcs> Calcs;

    TDBAccount* TeacherDB = nullptr;
    TDCAccount* Teacher403b = nullptr;

    TFederalAccount* FERS = nullptr;
    TTSPAccount* TSP = nullptr;
    TSocialSecurityAct* ClientSS = nullptr;
    TSocialSecurityAct* SpouseSS = nullptr;

    TDCAccount* Client401k = nullptr;
    TDCAccount* Spouse401k = nullptr;
    TSavingsAct* ClientIRA = nullptr;
    TSavingsAct* SpouseIRA = nullptr;
    TRetireAnnuityIncomeAct* Annuity = nullptr;
    TLumpSumAct* LumpSum = nullptr;
};

std::unique_ptr<TSampleHousehold> MakeSingleTeacher();
std::unique_ptr<TSampleHousehold> MakeFederalCouple();
std::unique_ptr<TSampleHousehold> MakePrivateCouple();
// The bucket strategy's retiree: no taxes, 4,800 a month needed from July
// 2030 (retiring at the end of June 2030 at 65, living to 70), a pension
// annuity of 1,000 a month from July 2031, no Social Security, and 150,000
// in a savings account ("Brokerage") that can fund buckets.
std::unique_ptr<TSampleHousehold> MakeBucketRetiree();

// The steps the households are made of, for tests that build one of their own.
// A new analysis without inflation or growth, held by aHousehold.
TRetireCalcs& SampleNewCalcs(TSampleHousehold& aHousehold);
// Born aDOB, hired aDOE (0: never), retiring at aRetireAge at the end of
// December 2026 and living to aLifeAge; paid aMonthly without raises.
void SampleSetUpPerson(TRetirePerson& aPerson, TDateTime aDOB, TDateTime aDOE, int aRetireAge, double aLifeAge,
                       double aMonthly);
// A DC account of a library plan holding aBalance, no growth or deposits, drawn as needed.
TDCAccount* SampleAddDC(TRetirePerson& aPerson, int aPlanID, double aBalance);
// A fully taxable IRA holding aBalance, no growth or deposits, drawn as needed.
TSavingsAct* SampleAddIRA(TRetireCalcs& aCalcs, int aID, TClientSpouse aOwner, const QString& aName, double aBalance);
// The same monthly need in every phase of retirement.
void SampleDollarNeed(TRetireCalcs& aCalcs, double aMonthly);

// Installs the federal couple's tax schedule (idempotent); call before the
// first projection of that household.
void UseSampleTaxSchedule();
// The schedule itself (one model, ID SampleTaxScheduleID).
const TCustomTaxTableModels& SampleTaxSchedule();
void DropSampleTaxSchedule();

inline TDateTime SampleDate(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }
