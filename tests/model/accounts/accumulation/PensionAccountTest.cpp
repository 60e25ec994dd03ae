#include "model/accounts/accumulation/PensionAccount.h"

#include "model/plans/definitions/PensionPlan.h"

#include "AccumFixtures.h"

namespace {

class TTestPensionAccount : public TPensionAccount
{
public:
    using TPensionAccount::TPensionAccount;
    bool IsAsNeededSource() const override { return false; }
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    Currency RequestFunds(TRetireActRequestContext&, double&) override { return {}; }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double&, Currency&,
                            TRetireUpdatedBalances*) override
    {
        return {};
    }
};

std::unique_ptr<TPensionPlan> MakePlan(int aID)
{
    auto plan = std::make_unique<TPensionPlan>();
    plan->PlanID = aID;
    plan->PlanName = QStringLiteral("State Teachers Plan");
    plan->SetPlanShortName(QStringLiteral("STP"));
    return plan;
}

class PensionAccountTest : public AccumTest
{
protected:
    TTestPensionAccount Pension{&Mgr, &Person};
};

TEST_F(PensionAccountTest, NotationsReplaceByIDAndHideNegativeIDs)
{
    Pension.AddCustomNotation(1004, QStringLiteral("Annual maximum applies."));
    Pension.AddCustomNotation(1100, QStringLiteral("Contribution limits exceeded."));
    Pension.AddCustomNotation(1004, QStringLiteral("Annual maximum applied twice."));
    Pension.AddCustomNotation(-5, QStringLiteral("debug only"));
    ASSERT_EQ(Pension.Notations().size(), 2);
    EXPECT_EQ(Pension.NotationID(0), 1100);
    EXPECT_EQ(Pension.NotationText(1004), QStringLiteral("Annual maximum applied twice."));
    Pension.DeleteNotation(1100);
    EXPECT_EQ(Pension.Notations(), QStringList{QStringLiteral("Annual maximum applied twice.")});
    // A calculation starts with no notations.
    Pension.Calculate();
    EXPECT_TRUE(Pension.Notations().isEmpty());
}

TEST_F(PensionAccountTest, NamesFollowThePlanUnlessCustomNamingIsAllowed)
{
    Pension.SetPlan(MakePlan(42));
    Pension.SetCustomPlanName(QStringLiteral("My pension"));
    EXPECT_EQ(Pension.ActName(false), QStringLiteral("State Teachers Plan"));
    EXPECT_EQ(Pension.ActShortName(true), QStringLiteral("Client: STP"));
    Pension.Plan()->AllowCustomNaming = true;
    EXPECT_EQ(Pension.ActName(false), QStringLiteral("My pension"));
    EXPECT_EQ(Pension.ActID(), 42);
    EXPECT_EQ(Pension.PlanID(), 42);
    EXPECT_EQ(Pension.RetireAccountType(), ratPension);
    EXPECT_EQ(Pension.UniqueName(), QStringLiteral("TPensionAccount_0"));
    TAccumTestPerson spouse(&Mgr, csSpouse);
    TTestPensionAccount theirs(&Mgr, &spouse);
    EXPECT_EQ(theirs.UniqueName(), QStringLiteral("TPensionAccount_1"));
    EXPECT_EQ(theirs.PlanID(), -1);
}

TEST_F(PensionAccountTest, CustomPlansStartAtTenMillion)
{
    Pension.SetPlan(MakePlan(9999999));
    EXPECT_FALSE(Pension.IsCustomPlan());
    Pension.SetPlan(MakePlan(10000000));
    EXPECT_TRUE(Pension.IsCustomPlan());
}

TEST(PensionComparisonsTest, CategoriesGroupNeighboursOnly)
{
    TPensionComparisons list;
    EXPECT_EQ(list.CategoryCount(), 0);
    EXPECT_EQ(list.CategoryName(0), QString());
    list.Add(1, QStringLiteral("A"), QStringLiteral("t1"), QStringLiteral("v1"));
    list.Add(2, QStringLiteral("a"), QStringLiteral("t2"), QStringLiteral("v2"));
    list.Add(3, QStringLiteral("B"), QStringLiteral("t3"), QStringLiteral("v3"));
    const TPensionComparison& last = list.Add(4, QStringLiteral("A"), QStringLiteral("t4"), QStringLiteral("v4"));
    EXPECT_EQ(list.CategoryCount(), 3);
    EXPECT_EQ(list.CategoryIndex(&last), 2);
    EXPECT_EQ(list.CategoryName(1), QStringLiteral("B"));
    EXPECT_EQ(list.CategoryName(3), QString());
    list.Add(3, QStringLiteral("C"), QStringLiteral("new"), QStringLiteral("x"));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.ByID(3)->Title, QStringLiteral("new"));
    TPensionComparison stranger(9, {}, {}, {});
    EXPECT_EQ(list.CategoryIndex(&stranger), -1);
}

TEST_F(PensionAccountTest, AssignGivesTheDestinationItsOwnPlan)
{
    Pension.SetPlan(MakePlan(77));
    Pension.SetElectivePercent(6);
    Pension.Comparisons().Add(1, QStringLiteral("Benefit"), QStringLiteral("At 65"), QStringLiteral("$1,000"));
    TTestPensionAccount copy(&Mgr, &Person);
    copy.Assign(Pension);
    ASSERT_NE(copy.Plan(), nullptr);
    EXPECT_NE(copy.Plan(), Pension.Plan());
    EXPECT_EQ(copy.PlanID(), 77);
    EXPECT_DOUBLE_EQ(copy.ElectiveFraction(), 0.06);
    EXPECT_EQ(copy.Comparisons().Count(), 1);
}

} // namespace
