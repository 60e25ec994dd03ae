#pragma once

// The 403(b) and 457(b) maximum allowable contribution worksheets: the
// 402(g)(7) limitation with the 15-year catch-up, includable compensation, the
// remaining 415(c) limitation and the MAC, each as numbered print lines, with
// the results kept as dollars.

#include "calculators/contribution_limit/MEAInputs.h"
#include "calculators/contribution_limit/MEAPrintItems.h"
#include "foundation/types/Exceptions.h"

ZARQ_DECLARE_EXCEPTION(EMEAYearError, Exception)

class TMEAWorksheets
{
public:
    // Years the limit tables hold; the window offers only these.
    static int FirstYear();
    static int LastYear();

    // Raises EMEAYearError outside FirstYear..LastYear.
    void Calculate(TMEAInputClass& aInput);

    double BasicLimit = 0;
    double CatchupAmount = 0;
    double Four03b_402gLimit = 0;
    double Four03b_IncludableComp = 0;
    double Four03b_415cLimit = 0;
    double Four03b_MAC = 0;
    double Four03b_EEThisYearContrib = 0;
    double Four03b_EENetAllowable = 0;
    double Four57_IncludableComp = 0;
    double F457_DoubleUpLimit = 0;
    double Four57_MAC = 0;
    double Four57_EEThisYearContrib = 0;
    double Four57_EENetAllowable = 0;

    TMEAPrintItems OverviewLeft;
    TMEAPrintItems OverviewRight;
    TMEAPrintItems CalcsLeft;
    TMEAPrintItems CalcsRight;

    static double Get415cLimit(int aYear);
    // Twice the 402(g) limit of the year; texts only.
    static double Get457DoubleUpLimit(int aYear);
    static double Get457DoubleUpBasicLimit(int aYear) { return Get457DoubleUpLimit(aYear) / 2; }

    // The client's retirement plan as the window shows it: what the employee
    // pays into it this year, or "Pension Plan is Undefined." without a plan.
    static QString PlanContributionDescription(TMEAInputClass& aInput);
    // The plan's employee rule counts service from the date of employment.
    static bool PlanRequiresDOE(const TMEAInputClass& aInput);
    // A defined-benefit plan that counts the benefit package as pay.
    static bool BenefitPackageApplies(const TMEAInputClass& aInput);

private:
    void Prepare403bPrint(TMEAInputClass& aInput, TMEAPrintItems& aOverview, TMEAPrintItems& aCalcs);
    void Prepare457Print(TMEAInputClass& aInput, TMEAPrintItems& aOverview, TMEAPrintItems& aCalcs);
    void AddOverview(TMEAPrintItems& aOverview, const QString& aPlan, const QString& aExtraLabel, double aExtraLimit,
                     double aMAC, double aEEContrib, double aNetAllowable) const;
    // Pre-tax employee contributions the client's plan makes mandatory, for the
    // year on aSalary; 0 without such a plan.
    double MandatoryContributions(TMEAInputClass& aInput, double aSalary) const;
    // The employer's contribution of the year under the client's 403(b), TSA
    // or 403(b)(7) plan; 0 for any other plan.
    double PlanEmployerContribution(TMEAInputClass& aInput) const;
    // The catch-up of the client's age at the end of the year, when it applies to the plan.
    double CatchUpFor(TMEAInputClass& aInput, bool aApplies) const;

    int FYear = 0;
    TDateTime FEndDate = 0;
};
