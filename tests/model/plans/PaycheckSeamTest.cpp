// The paycheck asks the plan definitions for the employee contribution of the
// employer's pension plan and of a plan that sets deferrals itself.

#include "PlanTestSupport.h"

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/plans/PlanServices.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/paycheck/Paycheck.h"

#include <gtest/gtest.h>

namespace {

class PlanPaycheckSeam : public ::testing::Test
{
protected:
    PlanPaycheckSeam() : FClock(DateTime::EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        RegisterPlanLibrary();
        ER.EditorMode = eemAdvanced;
        ER.SetPayPerYear(26);
        ER.TSA().SetFundTypeID(4);
        ER.TSA().SetPreTaxContribMethod(ecmDollar);
        ER.Four57().SetFundTypeID(2);
        P.SetEmployer(&ER);
    }
    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
};

} // namespace

TEST_F(PlanPaycheckSeam, PensionPlanMethodTakesTheLibraryPlansEmployeeRule)
{
    ER.SetPensionContribMethod(cmPensionPlan);
    ER.SetPensionPlan_ID(156); // 8 percent of pay
    P.EmployerChanged();
    P.SetIncome(Currency(2000));
    EXPECT_EQ(P.PensionDollarCalc(), Currency(160));
    ER.SetPensionPlan_ID(999999); // no such plan: nothing
    P.EmployerChanged();
    P.SetIncome(Currency(2001));
    EXPECT_EQ(P.PensionDollarCalc(), Currency());
}

TEST_F(PlanPaycheckSeam, PlanRuleReplacesAnEnteredDeferralOnlyWithAnAnswer)
{
    TTextPlans texts;
    auto mandatory = texts.Build(10000001, QStringLiteral("[Main]\nPlanType=2\n[EEContrib]\nContribution Method=1\nPercent=3\nAllowElective=0"));
    auto plan = std::make_unique<TDCPlanERCustomPlan>(std::unique_ptr<TDCPlan>(static_cast<TDCPlan*>(mandatory.release())));
    double percent = 0;
    Currency dollars;
    ASSERT_TRUE(plan->PlanEEContrib(Currency(2000), 40000, 20000, 46000, percent, dollars));
    EXPECT_DOUBLE_EQ(percent, 3);
    EXPECT_EQ(dollars, Currency(60));

    auto none = texts.Build(10000002, QStringLiteral("[Main]\nPlanType=2\n[EEContrib]\nContribution Method=0\nAllowElective=0"));
    TDCPlanERCustomPlan zero(std::unique_ptr<TDCPlan>(static_cast<TDCPlan*>(none.release())));
    zero.PlanEEContrib(Currency(2000), 40000, 20000, 46000, percent, dollars);
    EXPECT_EQ(dollars, Currency());
}
