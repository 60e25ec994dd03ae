#include "model/accounts/accumulation/PensionAccount.h"

#include "model/plans/definitions/PensionPlan.h"
#include "platform/script/ScriptBinder.h"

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

namespace {

TEST_F(PensionAccountTest, QuestionAnswersGiveNotationsAndSurviveAnotherInitialization)
{
    auto plan = MakePlan(42);
    TPromptConfigQuestionDefs& questions = plan->Custom->Questions;
    TPromptConfigQuestionDef& service = questions.Add();
    service.QuestionID = 1;
    service.Answers.Add(10, QStringLiteral("Yes"), QStringLiteral("Purchased service is included."), QString(), true);
    service.Answers.Add(11, QStringLiteral("No"), QString(), QString(), false);
    TPromptConfigQuestionDef& hidden = questions.Add();
    hidden.QuestionID = 2;
    hidden.IncludeInZARQ = false;
    hidden.Answers.Add(20, QStringLiteral("A"), QStringLiteral("Not for the analysis."), QString(), true);
    TPromptConfigQuestionDef& sick = questions.Add();
    sick.QuestionID = 3;
    sick.Answers.Add(30, QStringLiteral("Yes"), QStringLiteral("Sick leave counts as service."), QString(), true);
    Pension.SetPlan(std::move(plan));
    Pension.Initialize();
    ASSERT_EQ(Pension.Custom().Answers.Count(), 3);

    Pension.Calculate();
    ASSERT_EQ(Pension.Notations().size(), 2);
    EXPECT_EQ(Pension.NotationText(4000), QStringLiteral("Purchased service is included."));
    EXPECT_EQ(Pension.NotationText(4001), QStringLiteral("Sick leave counts as service."));

    // An answer without a notation; numbering starts at 4000 again on each calculation.
    Pension.Custom().Answers.GetByQuestionID(1)->SetAnswerID(11);
    Pension.Initialize();
    EXPECT_EQ(Pension.Custom().Answers.GetByQuestionID(1)->AnswerID(), 11);
    Pension.Calculate();
    EXPECT_EQ(Pension.Notations(), QStringList{QStringLiteral("Sick leave counts as service.")});
    EXPECT_EQ(Pension.NotationID(0), 4000);

    // A copy keeps the answers against its own copy of the plan's questions.
    TTestPensionAccount copy(&Mgr, &Person);
    copy.Assign(Pension);
    const TCustomQuestionAnswerValue* answer = copy.Custom().Answers.GetByQuestionID(1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->AnswerID(), 11);
    EXPECT_EQ(answer->Question, copy.Plan()->Custom->Questions.GetByID(1));
}

} // namespace

namespace {

TEST_F(PensionAccountTest, PlanScriptsReachTheOwnerAsPerson)
{
    auto plan = MakePlan(43);
    TCustomPensionCalc* calc = plan->CustomPensionCalcs->AddCalc(
        cpcBeginCalculate, true,
        QStringLiteral("var gv_Born: Integer;\nprocedure Calculate;\nbegin\n  gv_Born := Person.BirthYear;\nend;"));
    // The person's script class, as the script libraries define it.
    TScriptBinder<TRetirePersonBase>(calc->Scripter(), QStringLiteral("TRetirePersonBase"))
        .Prop(QStringLiteral("BirthYear"), &TRetirePersonBase::BirthYear);
    TCustomPensionCalcMgr& calcs = *plan->CustomPensionCalcs;
    Pension.SetPlan(std::move(plan));
    Pension.Calculate();
    EXPECT_TRUE(Pension.ScriptErrors().isEmpty()) << Pension.ScriptErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(calcs.GlobalScriptVars().GetVariable(QStringLiteral("gv_Born")).toInt(), 1980);
}

} // namespace
