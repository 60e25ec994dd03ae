#pragma once

// What the plan definitions give the layers below them: the employee
// contribution of an employer's pension plan for the paycheck, the library
// and custom plans for the paycheck and the employer, the library plans for
// the client data module's plan lists, and the plan library key
// from the settings.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/tax/employer/ERCustomPlan.h"

#include <QByteArray>

#include <memory>

class TPensionPlan;
class TDCPlan;

// A library plan built from its text (after following the plan map); null
// when the library has no such plan. Raises for a plan text that cannot be used.
std::unique_ptr<TPensionPlan> LoadLibraryPlan(int aPlanID);

// A plan's employee rule for one pay: the percent of the pay and its dollars.
// The ages and service the rule needs come from the dates (30/360 years).
void PlanEEContribForPay(const TPensionPlan& aPlan, Currency aSalary, TDateTime aDOE, TDateTime aDOB, TDateTime aToday,
                         double& aPercent, Currency& aDollars);

// The employer model's view of a defined-contribution plan definition.
class TDCPlanERCustomPlan : public TERCustomPlan
{
public:
    explicit TDCPlanERCustomPlan(std::unique_ptr<TDCPlan> aPlan);
    ~TDCPlanERCustomPlan() override;
    std::unique_ptr<TERCustomPlan> Clone() const override;
    TBaseRetireFundTypeClass FundClass() const override;
    QString FundName() const override;
    bool HasRothAct() const override;
    bool RothMatchesWithPreTax() const override;
    bool HasERContrib() const override;
    bool HasERRothContrib() const override;
    bool RequiresDOEDOB() const override;
    double MaxYOSRequired() const override;
    bool AllowElective() const override;
    bool ESOPActive() const override;
    bool CustomAllowERContrib() const override;
    Currency CustomERLimit() const override;
    Currency ERContribution(const TERCustomPlanCheck& aCheck, Currency aAnnualSalaryLimit, Currency aEROutsideContrib,
                            Currency aEEContrib) override;
    Currency RothMatchContribution(double aYOS, Currency aIncome, Currency aYTDIncome, Currency aEEContrib,
                                   Currency aAnnualIncomeLimit) override;
    void MatchingMaxPercent(double aYOS, Currency aIncome, double& aCombinedPercent, double& aPreTaxPercent,
                            double& aRothPercent) override;
    QString ERContribDescrip(const QString& aProfitSharingClass, bool aAllowBlankDescrip) const override;
    bool PlanEEContrib(Currency aSalary, TDateTime aDOE, TDateTime aDOB, TDateTime aToday, double& aPercent,
                       Currency& aDollars) const override;

    TDCPlan& Plan() const { return *FPlan; }

private:
    std::unique_ptr<TDCPlan> FPlan;
};

// The key of enciphered library records the settings hold (registry value
// "RecordKey" of "\Software\Marrowind, Inc.\PlanLibrary", 64 hexadecimal
// digits), else the built-in value.
QByteArray PlanLibraryKeySetting();

// Installs the services above in the layers below; called once at start-up.
void RegisterPlanLibrary();
