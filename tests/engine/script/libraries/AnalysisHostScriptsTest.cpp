// A plan's crediting override run through its real host inside an analysis:
// the script reaches the person, the Social Security account, the plan's
// lookup tables and the client's prompt values through the libraries.

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <gtest/gtest.h>

namespace {

// The client: born 15 June 1966, hired 1 July 1996, retiring at 62 in plan 620.
class AnalysisHostScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRetirePerson& client = Calcs.Client();
        client.SetDOB(DateTime::EncodeDate(1966, 6, 15));
        client.SetDOE(DateTime::EncodeDate(1996, 7, 1));
        client.SetRetireAgeInt(62);
        client.SetRetireMonth(6);
        client.SetPayPerYear(12);
        client.SetPayrollIncome(Currency(5000));
        client.SetPlanID(620);
        Act = client.DBAct();
        ASSERT_NE(Act, nullptr);
        ASSERT_NE(Act->Plan(), nullptr);

        TCustomPromptDef& tier = Prompts.PromptDefs.Add();
        tier.Name = QStringLiteral("Tier");
        tier.Details = QStringLiteral("A,B");
        tier.SetDefaultValue(QStringLiteral("B"));
        Act->Custom().LoadPrompts(Prompts.PromptDefs);
    }

    // The plan's only crediting calculation gets the script, a table keyed by plan id and tier.
    void UseScript(const QString& aSource)
    {
        TCustomPensionCalcMgr& mgr = *Act->Plan()->CustomPensionCalcs;
        mgr.Clear();
        TCustomCalcLookupTable& t = mgr.LookupTables().Add(QStringLiteral("Multiplier"));
        t.XAxis.Values = {600, 620, 640};
        t.YAxis.Values = {1, 2};
        t.InitTable();
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) t.SetValueByIndex(x, y, 1.0 + x + y / 4.0);
        TCustomPensionCalc* calc = mgr.AddCalc(cpcOverrideCrediting, true, aSource);
        ASSERT_NE(calc, nullptr);
        calc->Scripter().SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        calc->Scripter().SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        Calcs.Client().PrepareScripts(Act);
    }

    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 1, 1)};
    TRetireCalcs Calcs{false};
    TCustomPromptDefMgr Prompts{QStringLiteral("CustomPensionForm")};
    TDBAccount* Act = nullptr;
    QStringList Errors;
};

TEST_F(AnalysisHostScripts, ACreditingOverrideReadsTheAnalysisTablesAndPrompts)
{
    UseScript(QStringLiteral(
        "var aMonthsAdj: integer;\n"
        "procedure Calculate;\n"
        "var a, t: variant;\n"
        "begin\n"
        "  a := Person.DBAct;\n"
        "  t := Plan.CustomPensionCalcs.LookupTables.ByName('multiplier');\n"
        "  if a.Custom.Prompts.ByName['Tier'].Value = 'B' then\n"
        "    a.CreditingValue := t.TableByValue[Person.PlanID, 2]\n"
        "  else\n"
        "    a.CreditingValue := 0.5;\n"
        "  a.CreditingNote := 'FRA ' + FloatToStr(Person.SocialSecurity.FRA);\n"
        "end;\n"));
    Act->CalcCrediting(0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(Act->CreditingValue(), 2.25);  // plan 620, tier B's column
    EXPECT_EQ(Act->CreditingNote(), QStringLiteral("FRA ") + QString::number(Calcs.Client().SocialSecurity().FRA()));
    // Another answer of the prompt takes the other branch.
    Act->Custom().Prompts.GetByName(QStringLiteral("Tier"))->SetValue(QStringLiteral("A"));
    Act->CalcCrediting(0);
    EXPECT_DOUBLE_EQ(Act->CreditingValue(), 0.5);
}

TEST_F(AnalysisHostScripts, APlanScriptCannotPullItsOwnAccountAway)
{
    // Changing the plan would free the account whose script is running.
    UseScript(QStringLiteral(
        "var aMonthsAdj: integer;\n"
        "procedure Calculate;\n"
        "begin\n"
        "  Person.PlanID := 621;\n"
        "end;\n"));
    EXPECT_ANY_THROW(Act->CalcCrediting(0));
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.front().contains(QLatin1String("while its scripts run"))) << Errors.front().toStdString();
    EXPECT_EQ(Calcs.Client().PlanID(), 620);
    EXPECT_EQ(Calcs.Client().DBAct(), Act);
}

TEST_F(AnalysisHostScripts, APlanScriptCannotReplaceThePlansCalculationsWhileTheyRun)
{
    // Assigning would free the calculation whose script is running.
    for (const char* call : {"Plan.Assign(p)", "Plan.CustomPensionCalcs.Assign(p.CustomPensionCalcs)"}) {
        UseScript(QStringLiteral(
            "var aMonthsAdj: integer;\n"
            "procedure Calculate;\n"
            "var p: TPensionPlan;\n"
            "begin\n"
            "  p := TPensionPlan.Create;\n"
            "  try %1; finally p.Free; end;\n"
            "end;\n").arg(QLatin1String(call)));
        Errors.clear();
        EXPECT_ANY_THROW(Act->CalcCrediting(0)) << call;
        ASSERT_FALSE(Errors.isEmpty()) << call;
        EXPECT_TRUE(Errors.front().contains(QLatin1String("while one of"))) << Errors.front().toStdString();
        EXPECT_EQ(Act->Plan()->CustomPensionCalcs->ItemCount(), 1) << call;
    }
}

} // namespace
