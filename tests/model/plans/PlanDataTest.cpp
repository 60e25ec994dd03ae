// Plans by id from the library and from the custom plan store, the kept
// library plans, and the plan routines.

#include "../../database/lists/FreshClientDB.h"

#include "foundation/routines/DateRoutines.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "model/plans/definitions/DCPlan.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TDateTime PlanDataDate(int aYear, int aMonth, int aDay)
{
    return DateTime::FromQDate(QDate(aYear, aMonth, aDay));
}

} // namespace

TEST(PlanData, LibraryPlansAreKeptAndCalculationsGetCopies)
{
    TPensionPlanData data;
    const TPensionPlan* kept = data.GetPensionPlan(620);
    ASSERT_TRUE(kept);
    EXPECT_EQ(data.GetPensionPlan(620), kept);
    EXPECT_EQ(data.CachedCount(), 1);
    EXPECT_FALSE(data.GetPensionPlan(987654));
    EXPECT_EQ(data.GetPensionPlanType(987654), pptNone);
    EXPECT_EQ(data.CachedCount(), 1);

    // One client's calculation leaves its script state in its own copy.
    std::unique_ptr<TPensionPlan> first = data.CreatePensionPlan(620);
    ASSERT_TRUE(first);
    first->CustomPensionCalcs->RunCalc(cpcDBCashActAdjContrib, {}, nullptr);
    first->SetVariable(QStringLiteral("PayCreditPercent"), 9.0);
    ASSERT_EQ(first->CustomPensionCalcs->GlobalScriptVars().GetVariable(QStringLiteral("gv_PayCreditPercent")).toDouble(), 5.0);
    std::unique_ptr<TPensionPlan> second = data.CreatePensionPlan(620);
    EXPECT_TRUE(second->CustomPensionCalcs->GlobalScriptVars().GetVariable(QStringLiteral("gv_PayCreditPercent")).isNull());
    EXPECT_EQ(second->GetVariable(QStringLiteral("PayCreditPercent")).toDouble(), 5.0);
    EXPECT_EQ(kept->GetVariable(QStringLiteral("PayCreditPercent")).toDouble(), 5.0);

    data.Clear();
    EXPECT_EQ(data.CachedCount(), 0);
    EXPECT_EQ(data.GetPensionPlanType(426), pptDC);
}

class PlanDataCustomTest : public FreshClientDBTest
{
};

TEST_F(PlanDataCustomTest, CustomPlansComeFromTheStoreAndAreNeverKept)
{
    Run(QStringLiteral("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD, ADMINRIGHTS) values (1, 'A', 'x', 'F')"));
    TdmCustomPensionPlans store(DB(), [] { return 1; });
    const int id = store.CreatePlan(QStringLiteral("Own Plan"), true,
                                    "[Main]\nPlanType=2\n[DC]\nEEAllowElective=0\nEEContribPercent=5\n");
    ASSERT_TRUE(IsCustomPlanID(id));

    TPensionPlanData data;
    EXPECT_FALSE(data.GetPensionPlan(id));
    EXPECT_EQ(data.GetPensionPlanType(id), pptDC);
    std::unique_ptr<TPensionPlan> plan = data.CreatePensionPlan(id);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->PlanName, QStringLiteral("Own Plan"));
    EXPECT_EQ(plan->PlanID, id);
    EXPECT_DOUBLE_EQ(data.GetEmployeePercent(id, Currency(), Currency::FromDouble(1000), 0, 0, 0, 0, 0, 0), 5.0);
    EXPECT_EQ(data.CachedCount(), 0);
    EXPECT_FALSE(data.CreatePensionPlan(id + 50));
    EXPECT_EQ(data.GetPensionPlanType(id + 50), pptNone);
}

TEST(PlanRoutines, IdsDatesAndTexts)
{
    EXPECT_EQ(TPensionPlanData::GetStateName(48), QStringLiteral("Washington DC"));
    EXPECT_EQ(TPensionPlanData::GetStateName(0), QStringLiteral("Private Plans"));
    EXPECT_EQ(TPensionPlanData::GetStateName(52), QStringLiteral("Unknown State ID: 52"));
    for (int id : {439, 440, 441})
        EXPECT_TRUE(GetIsFederalPlan(id)) << id;
    EXPECT_FALSE(GetIsFederalPlan(442));
    EXPECT_TRUE(GetIsCSRSOffset(441));
    EXPECT_FALSE(IsCustomPlanID(9999999));
    EXPECT_TRUE(IsCustomPlanID(10000000));
    EXPECT_TRUE(IsCustomPlanID(100000000));
    EXPECT_TRUE(GetFERTransferDateValid(PlanDataDate(1988, 6, 30)));
    EXPECT_FALSE(GetFERTransferDateValid(PlanDataDate(1988, 7, 1)));
    EXPECT_TRUE(GetFERTransferDateValid(PlanDataDate(1998, 12, 31)));
    EXPECT_FALSE(GetFERTransferDateValid(PlanDataDate(1987, 6, 30)));
    EXPECT_EQ(GetLifeExpectMethodDescrip(lemIRSTablesPlusYears, 2.5), QStringLiteral("IRS Tables plus 2y 6m"));
    EXPECT_EQ(GetLifeExpectMethodDescrip(lemAge, 0), QStringLiteral("Entered Age"));
    EXPECT_THROW(GetLifeExpectMethodDescrip(static_cast<TLifeExpectMethod>(9), 0), EArgumentError);
    EXPECT_EQ(IncomeNeedCaption(true, true, rgdvMonthlyAvgs, ritNeed), QStringLiteral("After-Tax Average Monthly Need"));
    EXPECT_EQ(IncomeNeedCaption(false, true, rgdvAnnual, ritSource), QStringLiteral("Annual Income from Various Sources"));
    const auto all = RetirePayoutMethodItems({});
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.back(), (std::pair<QString, int>{QStringLiteral("Market Responsive"), 10}));
    EXPECT_EQ(RetirePayoutMethodItems({rpmOnlyRMD}).front().second, 6);
}

TEST(PlanRoutines, DateOfEmploymentWarnings)
{
    TPensionPlan plan;
    EXPECT_TRUE(GetPensionPlanDOEWarningMsg(nullptr, PlanDataDate(2000, 1, 1)).isEmpty());
    plan.DOEStarting = -1;
    plan.DOEEnding = -1;
    EXPECT_TRUE(GetPensionPlanDOEWarningMsg(&plan, PlanDataDate(1950, 1, 1)).isEmpty());
    plan.DOEStarting = static_cast<int>(PlanDataDate(2001, 1, 1));
    EXPECT_EQ(GetPensionPlanDOEWarningMsg(&plan, PlanDataDate(2000, 12, 15)),
              QStringLiteral("Warning: Retirement plan expects a date of employment after 12/31/2000."));
    EXPECT_TRUE(GetPensionPlanDOEWarningMsg(&plan, PlanDataDate(2001, 1, 1)).isEmpty());
    plan.DOEEnding = static_cast<int>(PlanDataDate(2010, 6, 30));
    EXPECT_EQ(GetPensionPlanDOEWarningMsg(&plan, PlanDataDate(2010, 7, 1)),
              QStringLiteral("Warning: Retirement plan expects a date of employment between 1/1/2001 and 6/30/2010."));
    EXPECT_TRUE(GetPensionPlanDOEWarningMsg(&plan, PlanDataDate(2010, 6, 30)).isEmpty());
    plan.DOEStarting = -1;
    EXPECT_EQ(GetPensionPlanDOEWarningMsg(&plan, PlanDataDate(2011, 1, 1)),
              QStringLiteral("Warning: Retirement plan expects a date of employment before 7/1/2010."));
}
