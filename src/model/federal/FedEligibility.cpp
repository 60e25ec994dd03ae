#include "model/federal/FedEligibility.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

// The age on a date, cut to whole days of a 365-day year.
double FedEligTruncAge(TDateTime aDate, TDateTime aDOB)
{
    return std::trunc(CalculateAge(aDate, aDOB) * 365) * 0.0027397260273972603;
}

// The last day of the birth month in the year the person is aAge.
TDateTime FedEligEndOfMonthAt(const TFedEligibilityInput& aIn, int aAge)
{
    return LastDayOfMonth(DateTime::EncodeDate(aIn.BirthYear + aAge, aIn.BirthMonth, 1));
}

bool FedEligSpecial(const TFedEligibilityInput& aIn)
{
    return aIn.IsFERS && (aIn.EEType == fetFirefighter || aIn.EEType == fetLawEnforecement || aIn.EEType == fetATC);
}

// The separation window of one pass: start and end of the time during which the
// person may leave with a deferred annuity.
bool FedEligWindow(const TFedEligibilityInput& aIn, const std::function<TDateTime(double)>& aDateAt,
                   TDateTime& aStart, TDateTime& aEnd)
{
    const double q = aIn.QualifyingYOSNow;
    const double ageNow = CalculateAge(aIn.Now, aIn.DOB);
    aStart = aIn.Now;
    aEnd = aIn.Now;
    if (FedEligSpecial(aIn)) {
        if (q < 25) {
            if (q < 20)
                aStart = aDateAt(20);
            if (ageNow < 50)
                aEnd = LastDayOfMonth(CalculateDate(aIn.DOB, 50));
        }
    } else {
        if (q >= 30)
            aEnd = LastDayOfMonth(CalculateDate(aIn.DOB, aIn.MRA));
        if (q >= 20 && q < 30 && ageNow < 60)
            aEnd = FedEligEndOfMonthAt(aIn, 60);
        if (q < 20) {
            if (q < 5)
                aStart = aDateAt(5);
            if (ageNow < 62)
                aEnd = FedEligEndOfMonthAt(aIn, 62);
        }
    }
    return aStart < aEnd;
}

} // namespace

TFedEligibilityDates CalcFedNoPenaltyEligibility(const TFedEligibilityInput& aIn)
{
    TFedEligibilityDates r;
    const auto& at = aIn.DateAtYOSNoSick;
    TDateTime n = std::min({std::max(CalculateDate(aIn.DOB, aIn.MRA), at(30)),
                            std::max(FedEligEndOfMonthAt(aIn, 60), at(20)),
                            std::max(FedEligEndOfMonthAt(aIn, 62), at(5))});
    // The special categories' own ages come on top of the general ones, which
    // still hold for one who reaches them first: 50 with 20 (5 U.S.C. 8412(d),
    // 8336(c)), 25 years at any age under FERS and for a CSRS controller (8336(e)).
    const bool special = aIn.EEType == fetFirefighter || aIn.EEType == fetLawEnforecement || aIn.EEType == fetATC;
    if (special) {
        n = std::min(n, std::max(FedEligEndOfMonthAt(aIn, 50), at(20)));
        if (aIn.IsFERS || aIn.EEType == fetATC)
            n = std::min(n, at(25));
    }
    n = std::max(LastDayOfMonth(n), aIn.Now);
    r.EligibleDate = n;
    r.EligibleAge = FedEligTruncAge(n, aIn.DOB);
    r.EligibleYOS = aIn.YOSThrough(n);

    TDateTime start = 0, end = 0;
    const bool hasElection = static_cast<bool>(aIn.ElectionDateAtYOSNoSick);
    if (FedEligWindow(aIn, at, start, end)) {
        r.FirstDate = start;
        r.FirstAge = CalculateAge(start, aIn.DOB);
        r.FirstYOS = aIn.YOSThrough(start);
        r.LastDate = end;
        r.LastAge = CalculateAge(end, aIn.DOB);
        if (!hasElection) {
            r.ElectionDate = r.EligibleDate;
            r.ElectionAge = r.EligibleAge;
            r.ElectionYOS = r.EligibleYOS;
        }
    }
    if (hasElection && FedEligWindow(aIn, aIn.ElectionDateAtYOSNoSick, start, end)) {
        r.ElectionDate = start;
        r.ElectionAge = FedEligTruncAge(start, aIn.DOB);
        r.ElectionYOS = aIn.YOSThrough(start);
    }
    return r;
}

TFedEligibilityDates CalcFedMinAgeEligibility(const TFedEligibilityInput& aIn, const TFedEligibilityDates& aNoPenalty)
{
    TFedEligibilityDates r;
    const auto& at = aIn.DateAtYOSNoSick;
    const TDateTime mraDate = CalculateDate(aIn.DOB, aIn.MRA);
    TDateTime e = aIn.IsFERS ? LastDayOfMonth(std::max(mraDate, at(10))) : at(25);
    e = std::max(e, aIn.Now);
    if (e < aNoPenalty.EligibleDate) {
        r.EligibleDate = e;
        r.EligibleAge = CalculateAge(e, aIn.DOB);
        r.EligibleYOS = aIn.YOSThrough(e);
    }
    if (aIn.IsFERS) {
        const TDateTime s = aIn.QualifyingYOSNow < 10 ? at(10) : aIn.Now;
        const TDateTime d = std::max(aIn.Now, LastDayOfMonth(mraDate));
        const TDateTime limit = r.EligibleDate > 0 ? r.EligibleDate : aNoPenalty.EligibleDate;
        if (s < d && s < limit) {
            r.FirstDate = s;
            r.FirstAge = CalculateAge(s, aIn.DOB);
            r.FirstYOS = aIn.YOSThrough(s);
            r.LastDate = d;
            r.LastAge = CalculateAge(d, aIn.DOB);
        }
    }
    return r;
}

bool TFedRetireElgibilitySet::SameInputs(const TFedRetireElgibilitySet& o) const
{
    if (PlanID != o.PlanID || DOB != o.DOB || SCD != o.SCD || EEType != o.EEType || RetireType != o.RetireType
        || SickLeaveHoursSaved != o.SickLeaveHoursSaved || DepositMade != o.DepositMade
        || !FedDurEquals(DepositYOS, o.DepositYOS) || RedepositMade != o.RedepositMade
        || !FedDurEquals(RedepositYOS, o.RedepositYOS) || FERSTransferMethod != o.FERSTransferMethod
        || FERSTransferDate != o.FERSTransferDate || MilitarySvcUnpurchased != o.MilitarySvcUnpurchased
        || MilitarySvcPurchased != o.MilitarySvcPurchased || AnalysisAddYOS != o.AnalysisAddYOS || Now != o.Now
        || History.size() != o.History.size())
        return false;
    for (std::size_t i = 0; i < History.size(); ++i) {
        const TWorkHistory& a = History[i];
        const TWorkHistory& b = o.History[i];
        if (a.StartDate != b.StartDate || a.EndDate != b.EndDate || FloatDiffers(a.Percent, b.Percent))
            return false;
    }
    return true;
}

const TFedEligibilityDates* TFedRetireElgibility::Find(const TFedRetireElgibilitySet& aKey) const
{
    for (auto it = FSets.rbegin(); it != FSets.rend(); ++it)
        if (it->SameInputs(aKey))
            return &it->CalcedDates;
    return nullptr;
}

void TFedRetireElgibility::Add(const TFedRetireElgibilitySet& aKey, const TFedEligibilityDates& aDates)
{
    FSets.push_back(aKey);
    FSets.back().CalcedDates = aDates;
}
