#pragma once

// The enumerations of the Social Security model with the display lists the
// claiming windows fill their pick lists from, the year/month/day record the
// claiming dates are kept in, and the payment-day rules.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/SocialSecurityEnums.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <cstdint>

ZARQ_ENUM(TSSBenefitMethod, ssbmProjectedValue, ssbmHistoricalIncome, ssbmMonthlyIncome, ssbmNone)
inline constexpr auto SSBenefitMethodText = MakeEnumTexts<TSSBenefitMethod>({
    "Projected Benefit", "Historical Income", "Currently Receiving Benefits", "No Benefit"});

inline constexpr auto SSCOLAMethodText = MakeEnumTexts<TSSCOLAMethod>({
    "10 Year Average", "20 Year Average", "30 Year Average", "No Inflation", "Custom"});

inline constexpr auto ScenarioFrequencyText = MakeEnumTexts<TScenarioFrequency>({
    "Smart Select", "Monthly", "Quarterly", "Semiannually", "Annually"});

inline constexpr auto SSCompareIncomeMethodText = MakeEnumTexts<TSSCompareIncomeMethod>({
    "Highest Lifetime Income", "Highest Present Value", "Highest Lump-Sum Investment"});

ZARQ_ENUM(TSSPaymentDayOfMonth, ssdom2ndWed, ssdom3rdWed, ssdom4thWed)

inline constexpr auto SSLeftAxisTypeText = MakeEnumTexts<TSSLeftAxisType>({"Average Monthly Income", "Annual Income"});

ZARQ_ENUM(TSSDescriptionType, ssdtCSSeparate, ssdtCSTogether, ssdtShort)
ZARQ_ENUM(TCalculatingState, csIdle, csGenerating, csCalculating, csNoCalculations)

ZARQ_ENUM(TSSActionType, ssaFile, ssaSpousal, ssaFileSuspend, ssaRestrictedApplication, ssaSpousalReset, ssaSurvivor,
          ssaEarnedIncomeFRAAdj, ssaEarnedIncomeOverwithheld, ssaEaringIncomePIAAdj, ssaCurrBenefits,
          ssaEarnedIncomePIASpousalAdj, ssaNote)

inline constexpr auto SocialSecurityStartMethodText = MakeEnumTexts<TSocialSecurityStartMethod>({
    "Do Not Calculate", "Retirement or 62 (Latter of)", "Age No Penalty Occurs", "Specified Age",
    "Vantrell Social Security Models"});
inline constexpr auto SocialSecurityValueMethodText = MakeEnumTexts<TSocialSecurityValueMethod>({
    "Calculate", "Enter Value at Retirement", "Enter in Today's Value"});

// Years of substantial earnings (20 to 30) and income years (10 to 35): each
// entry's value is its number.
inline constexpr int SSSubstantialEarningsYearsLow = 20;
inline constexpr int SSSubstantialEarningsYearsHigh = 30;
inline constexpr TTextList<int, 20, 11> SSSubstantialEarningsYearsText({
    "20 or less", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30 or more"});
inline constexpr int SSIncomeYearsLow = 10;
inline constexpr int SSIncomeYearsHigh = 35;
inline constexpr TTextList<int, 10, 26> SSIncomeYearsText({
    "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
    "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35 or more"});
inline constexpr TTextList<int, 0, 3> SSAgeAxisText({"None", "Client Age", "Spouse Age"});
inline constexpr TTextList<int, 0, 4> SSClaimingStyleText({
    "None", "Automatic", "File & Suspend, Spouse Restricted", "Restricted"});

// A calendar date as year, month and day.
struct TDateRec
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;

    static TDateRec FromDate(TDateTime aDate);
    // A date in the user's short date form; an unreadable text gives 0/0/0.
    static TDateRec FromText(const QString& aText);
    // 0 for a record that is no date.
    TDateTime ToDate() const;

    TDateRec AddDay(int aDays) const;
    // Calendar months; the day is clamped to the last day of the target month.
    TDateRec AddMonth(int aMonths) const;
    TDateRec AddYear(int aYears) const { return AddMonth(aYears * 12); }
    void IncDay(int aDays) { *this = AddDay(aDays); }
    void IncMonth(int aMonths) { *this = AddMonth(aMonths); }
    void IncYear(int aYears) { *this = AddYear(aYears); }

    bool operator==(const TDateRec&) const = default;
};

class TSSEarnings
{
public:
    // The first and last year for which earnings may be entered.
    static void GetSSEarningsMinMaxYear(TDateTime aDOB, int& aMin, int& aMax);
};

// The payment Wednesday of a birth day: 1-10 the second, 11-20 the third, 21-31 the fourth.
TSSPaymentDayOfMonth SSPaymentDayForBirthDay(int aDayOfMonth);
// The payment date in the month starting aFirstOfMonth.
TDateTime SSPaymentDate(TSSPaymentDayOfMonth aDay, TDateTime aFirstOfMonth);
