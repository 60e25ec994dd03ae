#pragma once

// When a federal employee may retire: the no-penalty date and the separation
// window of a deferred annuity, the earliest (minimum-age) date, and the small
// cache of answers per set of inputs that the federal account keeps because
// the input pages ask for them again and again while the user edits.

#include "foundation/types/DateTime.h"
#include "model/federal/FedTypes.h"
#include "model/federal/FedYosCalc.h"

#include <functional>
#include <vector>

// One eligibility answer; the federal account copies it into its base
// account's eligibility record (the same eleven values).
struct TFedEligibilityDates
{
    TDateTime FirstDate = 0;  // from this date the person may leave and keep a deferred annuity
    double FirstAge = 0;
    double FirstYOS = 0;
    TDateTime LastDate = 0;   // when the deferred annuity starts
    double LastAge = 0;
    TDateTime EligibleDate = 0;
    double EligibleAge = 0;
    double EligibleYOS = 0;
    TDateTime ElectionDate = 0;
    double ElectionAge = 0;
    double ElectionYOS = 0;

    bool operator==(const TFedEligibilityDates&) const = default;
};

struct TFedEligibilityInput
{
    TDateTime Now = 0;          // the analysis's current month end
    TDateTime DOB = 0;
    int BirthYear = 0;
    int BirthMonth = 0;
    bool IsFERS = false;
    TFedEmployeeType EEType = fetRegular;
    double MRA = 0;
    double QualifyingYOSNow = 0; // the qualifying service through Now
    // The date at which the service (without sick leave) reaches n years.
    std::function<TDateTime(double aYOS)> DateAtYOSNoSick;
    // The same under the deferred-retirement election; empty without one.
    std::function<TDateTime(double aYOS)> ElectionDateAtYOSNoSick;
    // The person's service through a date.
    std::function<double(TDateTime aDate)> YOSThrough;
};

TFedEligibilityDates CalcFedNoPenaltyEligibility(const TFedEligibilityInput& aIn);
TFedEligibilityDates CalcFedMinAgeEligibility(const TFedEligibilityInput& aIn, const TFedEligibilityDates& aNoPenalty);

struct TWorkHistory
{
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    double Percent = 100;
};

// The inputs one cached answer was computed from.
struct TFedRetireElgibilitySet
{
    int PlanID = -1;
    TDateTime DOB = 0;
    TDateTime SCD = 0;
    TFedEmployeeType EEType = fetRegular;
    TFedRetireType RetireType = frtRegular;
    std::vector<TWorkHistory> History;
    double SickLeaveHoursPerWeek = 0;
    double SickLeaveHoursSaved = 0;
    TFedDurRec DepositYOS;
    bool DepositMade = false;
    bool RedepositMade = false;
    TFedDurRec RedepositYOS;
    TFedFERSTransferMethod FERSTransferMethod = ftmNone;
    TDateTime FERSTransferDate = 0;
    bool IncludeMilitarySvc = false;
    double MilitarySvcUnpurchased = 0;
    double MilitarySvcPurchased = 0;
    // Service bought in an analysis (a buy-back comparison).
    double AnalysisAddYOS = 0;
    // The month end the answer counts service to: an answer already due is dated then.
    TDateTime Now = 0;
    TFedEligibilityDates CalcedDates;

    // Dates, hours, service and military values exactly; history percents within 0.0001.
    bool SameInputs(const TFedRetireElgibilitySet& aOther) const;
};

class TFedRetireElgibility
{
public:
    // The answer of the latest set with the same inputs; null when none.
    const TFedEligibilityDates* Find(const TFedRetireElgibilitySet& aKey) const;
    void Add(const TFedRetireElgibilitySet& aKey, const TFedEligibilityDates& aDates);
    // The cached answer, or aCalc's answer, which is kept. A template: the
    // callers' calculations are called directly, without a wrapper to build.
    template <class TCalc>
    TFedEligibilityDates Answer(const TFedRetireElgibilitySet& aKey, const TCalc& aCalc)
    {
        if (const TFedEligibilityDates* found = Find(aKey))
            return *found;
        const TFedEligibilityDates dates = aCalc();
        Add(aKey, dates);
        return dates;
    }
    const std::vector<TFedRetireElgibilitySet>& Sets() const { return FSets; }

private:
    std::vector<TFedRetireElgibilitySet> FSets;
};
