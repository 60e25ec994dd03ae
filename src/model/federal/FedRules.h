#pragma once

// The federal annuity arithmetic over plain inputs, so the federal pension
// account only gathers its values and calls these: the crediting percentage
// of each employee type under CSRS and FERS (with the one 1.1 percent rule
// and the CSRS 80 percent cap), the minimum retirement age, the early
// retirement decision with its reductions, the FERS and CSRS cost-of-living
// rules, the CSRS deposit and redeposit reductions and the account's texts.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/federal/FedTypes.h"
#include "model/federal/FedYosCalc.h"

#include <QString>

// ---- crediting

// The general CSRS table over x years: 1.5 percent a year for the first 5,
// 1.75 for the next 5, 2.0 above. aLastRate gets the rate of the last year.
double CSRSGeneralCrediting(double aYears, double& aLastRate);
// The same over a duration; the last-year rate is left alone for no service.
double CSRSGeneralCrediting(const TFedDurRec& aService, double& aLastRate);
// r1 a year up to aThreshold years, r2 above.
double FedTwoBandCrediting(const TFedDurRec& aService, double aThreshold, double aRate1, double aRate2,
                           double& aLastRate);
// The FERS multiplier of a regular employee: 1.1 percent at 62 or later with
// at least 20 years of service, else 1.0.
double FERSRegularMultiplier(double aRetireAge, double aServiceYears);

struct TFedCreditingInput
{
    bool IsFERS = false;
    // Service counted from dates (the plan's service-method flag).
    bool ByDates = false;
    TFedEmployeeType EEType = fetRegular;
    TFedFERSTransferMethod TransferMethod = ftmNone;
    bool CBPOOptOut = false;
    double RetireAge = 0;        // the person's RetireAgeDbl
    double MRA = 0;              // the minimum retirement age
    // By years.
    double CrediteeYOS = 0;      // Y0: service, deposits and redeposit, less unpurchased military time
    double AnalysisAddYOS = 0;   // added by the cost-of-service analysis
    double PersonRetireYOS = 0;  // the person's RetireYOS
    double RetireYOSAdjust = 0;  // h: sick-leave years at retirement
    double CBPOServiceBefore2008 = 0; // P by years: service through 2008-07-05 (0 when hired later)
    double CSRSYearsBeforeTransfer = 0; // c: service from hire to the transfer date
    // By dates.
    TFedDurRec CreditableService;      // S
    TFedDurRec RetireSickTime;         // H
    TFedDurRec ServiceThroughRetire;   // the service without deposits or sick leave
    TFedDurRec CBPOServiceBefore2008Dur; // P by dates
    TFedDurRec CSRSServiceBeforeTransfer; // C: from hire to the transfer date
    // Vision 100 service of an air traffic controller.
    bool ATCVision100Qualified = false;
    double ATCVision100TotalTime = 20;
};

struct TFedCreditingResult
{
    double CreditingValue = 0;     // percent of the average salary
    double FinalYearCrediting = 0; // percent of the last year
    double CSRSCrediting = -1;     // the two parts of a transferred employee's crediting
    double FERSCrediting = -1;
};

TFedCreditingResult CalcFedCrediting(const TFedCreditingInput& aIn);
// A firefighter, law enforcement officer or controller with the age and years in
// the position that the special provisions need (sick leave not counted).
bool FedSpecialRatesEarned(const TFedCreditingInput& aIn);

// ---- eligibility and early retirement

// 55 outside FERS; under FERS the minimum retirement age of the birth year.
double FedCalcMRA(bool aIsFERS, int aBirthYear);
// True for the CSRS family of plans (CSRS and CSRS Offset).
bool IsCSRSFamilyPlan(int aPlanID);
// Whether the employee may leave now without waiting for the no-penalty age.
bool FedCanRetireNow(bool aIsFERS, TFedRetireType aRetireType, double aNoPenaltyAge, double aMinRetireAge);

struct TFedEarlyRetireInput
{
    int PlanID = -1;
    TFedEmployeeType EEType = fetRegular;
    TFedRetireType RetireType = frtRegular;
    TDateTime DOB = 0;
    TDateTime RetireDate = 0;  // the separation
    double QualifyingYOS = 0;  // the qualifying service through the separation
    double MRA = 0;            // the minimum retirement age
    quint8 StartDistMethod = 0; // 0 no-penalty age, 1 earliest possible, 2 specific age
    double DistStartAge = 0;
    Currency PrePenaltyValue;  // the yearly annuity before the reduction
};

struct TFedEarlyRetireResult
{
    bool RetireAllowed = true;
    bool IsEarly = false;
    double PenaltyPercent = 0;
    Currency PenaltyValue;     // a year
    int MonthsEarly = 0;
    double AnnuityStartAge = -1;
    TDateTime AnnuityStartDate = -1;
    bool RetireEligible = false; // at least 5 years of qualifying service
    double RetireYOS = 0;
    double NoPenaltyAge = 0;
    double MinStartAge = 0;
    QString Descrip;
};

// The earliest unreduced and the earliest start ages of an annuity for an
// employee who separates at aAge with the input's service.
struct TFedSeparationAges
{
    double NoPenaltyAge = 0;
    double MinStartAge = 0;
    bool CSRSEarlyOut = false; // a CSRS early-out under 55: reduced 1/6 percent a month
};
TFedSeparationAges FedSeparationAges(const TFedEarlyRetireInput& aIn, double aAge);

TFedEarlyRetireResult CalcFedEarlyRetire(const TFedEarlyRetireInput& aIn);

// ---- the monthly rate

// The monthly rate paid: the dollars of the monthly amount, the cents dropped
// (5 U.S.C. 8345(a) for CSRS, 8463 for FERS); never below 0.
Currency FedMonthlyRate(Currency aMonthly);
// The monthly rate after an increase of aPercent, to the dollar below (8340(e),
// 8462(d)); with aAtLeastOneDollar (FERS) a rate that rises rises a whole dollar or more.
Currency FedIncreasedMonthlyRate(Currency aMonthly, double aPercent, bool aAtLeastOneDollar);

// ---- cost of living

// The FERS rate for a CPI of aCPI percent, taken to a tenth: CPI below 2, 2 up to 3, CPI - 1 from 3 (a fraction).
double FERSCOLARate(double aCPI);

struct TFedCOLAInput
{
    bool IsFERS = false;
    TFedEmployeeType EEType = fetRegular;
    double RetireCOLA = 0;      // percent
    TDateTime DOB = 0;
    TDateTime CommenceDate = 0; // the first day the annuity is payable
    // A firefighter, law enforcement officer or controller retired under the
    // special provisions; one who left without their age and years retired as others do.
    bool SpecialProvisions = true;
    // Paid to the survivor of a deceased annuitant, whose increases wait for no age.
    bool Survivor = false;
    bool operator==(const TFedCOLAInput&) const = default;
};

// The months (any part counting whole, at most 12) an annuity commencing on
// aCommenceDate was payable before aEffectiveDate.
int FedCOLAMonthsOnRoll(TDateTime aCommenceDate, TDateTime aEffectiveDate);

// The year and month a FERS regular employee retiring before 62 turns 62; both 0 otherwise.
void FedAge62(bool aIsFERS, TFedEmployeeType aEEType, double aRetireAge, int aBirthYear, int aBirthMonth,
              int& aAge62Year, int& aAge62Month, TDateTime& aAge62YearEnd);
// The amount after January's adjustment of aYear (the increase in force from
// 1 December before); other months leave it unchanged.
Currency FedApplyYearCOLA(const TFedCOLAInput& aIn, int aYear, int aMonth, Currency aAmount);
QString FedRetireCOLADescrip(bool aIsFERS);

// ---- deposit penalties and notations

// The monthly reduction for an unpaid CSRS deposit: 10 percent of the deposit due a year.
Currency CSRSDepositMonthlyReduction(Currency aDepositNeededAtRetire);
// The monthly reduction for an unpaid CSRS redeposit: the amount owed over
// the present value factor; 0 without a positive factor.
Currency CSRSRedepositMonthlyReduction(Currency aRedepositNeededAtRetire, double aFactor);
// The yearly cost of a CSRS survivor annuity on an elected base of aBase a
// year: 2.5 percent of the first 3,600 plus 10 percent of the rest.
Currency CSRSSurvivorReduction(Currency aBase);
QString FedDepositPenaltyNotation(const QString& aOptionName, Currency aMonthlyReduction, Currency aDepositDue,
                                  Currency aAnnualBefore, Currency aAnnualAfter);
QString FedRedepositPenaltyNotation(const QString& aOptionName, Currency aMonthlyReduction, Currency aRedepositDue,
                                    double aFactor, Currency aAnnualBefore, Currency aAnnualAfter);
QString FedRedepositOutOfRangeNotation(int aRetireAge);
QString FedNoSpouseIncomeNotation();
QString FedIncomeStartNotation(const QString& aPlanShortName, TDateTime aStartDate);
// The mandatory retirement warning of an employee type, or "" when the retirement is in time.
QString FedMandatoryRetireNotation(TFedEmployeeType aEEType, double aRetireYOS, TDateTime aRetireDate, TDateTime aDOB,
                                   TDateTime aDOE, TDateTime aDateAt20YOS);

inline constexpr int FedNotationNoSpouseIncome = 1001;
inline constexpr int FedNotationSupplement = 1002;
inline constexpr int FedNotationDepositPenalty = 1005;
inline constexpr int FedNotationRedepositPenalty = 1006;
inline constexpr int FedNotationIncomeStart = 1007;
inline constexpr int FedNotationMandatoryAge = 1008;
