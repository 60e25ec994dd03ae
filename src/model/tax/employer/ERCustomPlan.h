#pragma once

#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <functional>
#include <memory>

// One check as a custom plan's employer rules see it.
struct TERCustomPlanCheck
{
    TDateTime Date = 0;     // the check's date
    TDateTime NextDate = 0; // the next check's date
    bool IsLastCheck = false;
    Currency EEIncome;
    Currency YTDIncome;
    double Age = 0;
    double YOS = 0;
};

// What an employer retirement plan needs of a custom defined-contribution
// plan. The plan definitions implement it over their own plan objects; the
// employer model knows plans only through this seam, so it does not depend
// on the plan library.
class TERCustomPlan
{
public:
    virtual ~TERCustomPlan() = default;
    virtual std::unique_ptr<TERCustomPlan> Clone() const = 0;

    // The fund type of the plan's own account (may be null).
    virtual TBaseRetireFundTypeClass FundClass() const = 0;
    virtual QString FundName() const = 0;
    virtual bool HasRothAct() const = 0;
    // The Roth matching rules match pre-tax and Roth deferrals together.
    virtual bool RothMatchesWithPreTax() const = 0;
    virtual bool HasERContrib() const = 0;
    virtual bool HasERRothContrib() const = 0;
    virtual bool RequiresDOEDOB() const = 0;
    virtual double MaxYOSRequired() const = 0;
    virtual bool AllowElective() const = 0;
    virtual bool ESOPActive() const = 0;
    // The plan's annual limits: whether a custom employer limit applies, and
    // that limit (negative = none).
    virtual bool CustomAllowERContrib() const = 0;
    virtual Currency CustomERLimit() const = 0;

    // The employer contribution of one pay period.
    virtual Currency ERContribution(const TERCustomPlanCheck& aCheck, Currency aAnnualSalaryLimit,
        Currency aEROutsideContrib, Currency aEEContrib) = 0;
    // The employer match of the Roth deferral of one pay period.
    virtual Currency RothMatchContribution(double aYOS, Currency aIncome, Currency aYTDIncome, Currency aEEContrib,
        Currency aAnnualIncomeLimit) = 0;
    virtual void MatchingMaxPercent(double aYOS, Currency aIncome, double& aCombinedPercent, double& aPreTaxPercent,
        double& aRothPercent) = 0;
    virtual QString ERContribDescrip(const QString& aProfitSharingClass, bool aAllowBlankDescrip) const = 0;
    // The plan's own employee rule for one pay (a plan that sets the employee
    // contribution itself): the percent of the pay and its dollars. False
    // when the plan has no such rule.
    virtual bool PlanEEContrib(Currency aSalary, TDateTime aDOE, TDateTime aDOB, TDateTime aToday, double& aPercent,
        Currency& aDollars) const
    {
        (void)aSalary, (void)aDOE, (void)aDOB, (void)aToday, (void)aPercent, (void)aDollars;
        return false;
    }
};

// Loads the user's custom plan of an ID (null when there is none). The
// client-data layer installs it; until then no custom plan loads.
using TCustomPlanLoader = std::function<std::unique_ptr<TERCustomPlan>(int aPlanID)>;
void SetCustomPlanLoader(TCustomPlanLoader aLoader);
std::unique_ptr<TERCustomPlan> LoadCustomDCPlan(int aPlanID);

// The standard paragraph of simple employer terms. The account model
// installs its text builder at start-up; until then the text is empty.
using TStandardERDescription = std::function<QString(bool aAllowBlankDescrip, double aMaxMatchDollar,
    double aMaxMatchPercent, double aMatchingPercent, double aPercent, double aDollarPerPaycheck)>;
void SetStandardERDescription(TStandardERDescription aBuilder);
QString StandardERContribDescription(bool aAllowBlankDescrip, double aMaxMatchDollar, double aMaxMatchPercent,
    double aMatchingPercent, double aPercent, double aDollarPerPaycheck);
