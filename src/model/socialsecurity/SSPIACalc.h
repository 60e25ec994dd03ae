#pragma once

// The benefit rules of one worker: full retirement age and the claiming dates,
// the PIA from the AIME by the bend-point formula, the windfall elimination
// (kept for stored inputs, no longer applied to benefits payable from 2024),
// and the reduction or delayed credit of a claim at a given date.

#include "foundation/types/Currency.h"
#include "model/socialsecurity/SocialSecurityTypes.h"

// The three tiers of a PIA and the bend points they were taken with.
struct TPIAFormula
{
    Currency Tier1Amount;
    Currency Tier2Amount;
    Currency Tier3Amount;
    double FirstBendPoint = 0;
    double SecondBendPoint = 0;

    // Tiers from an AIME (90 %, 32 %, 15 %), each to four decimals.
    void CalcTiers(double aAIME);
    // The AIME that gives the PIA aPIA, then its tiers.
    void CalcFromPIA(Currency aPIA);
    Currency Total() const { return Tier1Amount + Tier2Amount + Tier3Amount; }
};

// Reductions for claiming n months before full retirement age (fractions).
double SSEarlyReduction(int aMonthsEarly);
double SSSpousalEarlyReduction(int aMonthsEarly);
// The delayed retirement credit per month after full retirement age (fraction).
double SSDelayedCreditPerMonth(int aBirthYear);
// Full retirement age in months for the year a person turns 62 (the year of
// eligibility), for a worker or, with aSurvivor, a widow(er).
int SSFullRetireAgeMonths(int aEligibilityYear, bool aSurvivor = false);
// The factor of a claim aMonthsAdj months from full retirement age (negative =
// early), in 7200ths: every reduction and credit rate is a whole number of them.
int SSBenefitFactor7200(int aMonthsAdj, int aBirthYear);
// A PIA adjusted for a claim aMonthsAdj months from full retirement age
// (negative = early), cut down to the dime as SSA does.
Currency SSAdjustBenefit(Currency aPIA, int aMonthsAdj, int aBirthYear);
// The spousal benefit: the excess of half the worker's PIA (cut to the dime)
// over the spouse's own PIA, reduced for aMonthsEarly months before the
// spouse's full retirement age, cut down to the dime, then less the delayed
// credits aOwnCredits her own benefit carries that month (the other benefit
// is reduced by the old-age benefit credits included), never below 0.
Currency SSSpousalBenefit(Currency aWorkerPIA, Currency aOwnPIA, int aMonthsEarly, Currency aOwnCredits = Currency());
// A widow(er)'s benefit of aBase reduced for aMonthsEarly months before the
// survivor full retirement age: 28.5 % at 60 spread evenly over the
// aMonthsFrom60 months from 60 to that age; cut down to the dime.
Currency SSSurvivorBenefit(Currency aBase, int aMonthsEarly, int aMonthsFrom60);
// SSA counts an age as attained the day before the birthday: a person's age in
// whole months in the month of aDate (someone born on the 1st is a month older
// than the birth month alone says).
int SSAgeMonthsInMonth(TDateTime aDOB, TDateTime aDate);
// The first day of the first month throughout which a person is 62: the month
// of the 62nd birthday for one born on the 1st or 2nd, else the month after.
TDateTime SSFirstMonthAt62(TDateTime aDOB);
// Of a claim aMonthsAdj months after full retirement age, the months of credit
// paid in the year of filing: those earned before that year; the credits of
// the year of filing are paid from the January after (all at once for a claim
// at 70).
int SSCreditMonthsInFilingYear(int aMonthsAdj, TDateTime aFRADate, TDateTime aClaimDate, bool aAt70);

class TSSPIACalc
{
public:
    explicit TSSPIACalc(TDateTime aDOB);

    const TDateRec& DOB() const { return FDOB; }
    // One day earlier for a person born on January 1: SSA counts an age as
    // attained the day before the birthday, so such a person belongs to the
    // year before.
    const TDateRec& SSDOB() const { return FSSDOB; }
    int EligibilityYear() const { return FSSDOB.year + 62; }

    // The PIA before any windfall elimination.
    Currency SSIncomeFRA() const { return FSSIncomeFRA; }
    void SetSSIncomeFRA(Currency aValue) { FSSIncomeFRA = aValue; }
    Currency PensionIncome() const { return FPensionIncome; }
    void SetPensionIncome(Currency aValue) { FPensionIncome = aValue; }
    bool SubjectToWEP() const { return FSubjectToWEP; }
    void SetSubjectToWEP(bool aValue) { FSubjectToWEP = aValue; }
    int WEPYears() const { return FWEPYears; }
    void SetWEPYears(int aValue) { FWEPYears = aValue; }
    Currency AIME() const { return FAIME; }
    // SSA counts an age as attained the day before the birthday: full
    // retirement age and 70 are reached in the month before the birth month by
    // a person born on the 1st.
    const TDateRec& AttainDate() const { return FAttainDate; }
    // Stores the AIME and sets SSIncomeFRA to the formula PIA of the
    // eligibility year, rounded down to the dime as SSA does.
    void SetAIME(Currency aValue);

    int FRA() const { return FFRA; }
    int SurvivorFRA() const { return FSurvivorFRA; }
    const TDateRec& FRADate() const { return FFRADate; }
    const TDateRec& Age62Date() const { return FAge62Date; }
    const TDateRec& Age70Date() const { return FAge70Date; }
    const TDateRec& EarliestStartDate() const { return FEarliestStartDate; }

    // The formula PIA of an AIME with this person's bend points.
    Currency FormulaPIA(Currency aAIME) const;
    // The PIA under the windfall elimination, with its guarantee of no more
    // than half the pension.
    Currency CalcWEP(int aWEPYears, Currency aPensionIncome) const;
    // The PIA benefits are figured from. The windfall elimination would apply
    // only to benefits payable before 2024, and none can start that early now.
    Currency PIACalc() const;
    Currency MonthlyBenefitAtDate(TDateTime aDate, int& aMonthsAdj) const;
    Currency SSIncomeAge62() const;
    Currency SSIncomeAge70() const;

private:
    Currency BenefitFrom(Currency aPIA, TDateTime aDate, int& aMonthsAdj) const;

    TDateRec FDOB;
    TDateRec FSSDOB;
    TDateRec FAttainDate;
    Currency FSSIncomeFRA;
    Currency FPensionIncome;
    bool FSubjectToWEP = false;
    int FWEPYears = 0;
    Currency FAIME;
    int FFRA = 0;
    int FSurvivorFRA = 0;
    TDateRec FFRADate;
    TDateRec FAge62Date;
    TDateRec FAge70Date;
    TDateRec FEarliestStartDate;
};
