// Plan scripts on the calculation hooks, run through the script engine:
// routines by hook, passed and shared values, the required-globals check,
// error reports with positions mapped through includes.

#include "PlanTestSupport.h"

#include "foundation/routines/TextRoutines.h"
#include "model/plans/PlanServices.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"

#include <gtest/gtest.h>

namespace {

QString ScriptPlanText(const QList<QPair<int, QString>>& aScripts, const QString& aExtra = QString())
{
    // Encoded texts hold "%" escapes, so they are joined, never passed through arg().
    QString text = QStringLiteral("[Main]\nPlanType=2\nPlanName=Scripted\n") + aExtra
                   + QStringLiteral("\n[CustomCalcs]\nCount=%1\n").arg(aScripts.size());
    for (int i = 0; i < aScripts.size(); ++i)
        text += QStringLiteral("[CustomCalcs%1]\nCalcType=%2\nTMSScript=").arg(i).arg(aScripts[i].first)
                + TextRoutines::URLEncodeText(aScripts[i].second) + QStringLiteral("\n");
    return text;
}

struct TErrorLog
{
    QStringList Messages;
    bool Raise = true;
    TPensionScriptErrorEvent Event()
    {
        return [this](void*, const QString& aMessage, bool& aRaise) {
            Messages << aMessage;
            aRaise = Raise;
        };
    }
};

} // namespace

TEST(PlanScripts, LibraryPlanScriptsRunOnTheirHooks)
{
    auto plan = LoadLibraryPlan(620);
    ASSERT_TRUE(plan);
    // The initialisation script ran when the plan was built.
    EXPECT_EQ(plan->PlanWarning, QStringLiteral("The lump sum is the account balance at separation."));
    EXPECT_EQ(plan->GetVariable(QStringLiteral("PayCreditPercent")).toDouble(), 5.0);
    TCustomPensionCalcMgr& mgr = *plan->CustomPensionCalcs;
    EXPECT_TRUE(mgr.HasRetirementScripting());
    mgr.RunCalc(cpcDBCashActAdjContrib, {}, nullptr);
    EXPECT_DOUBLE_EQ(mgr.GlobalScriptVars().GetVariable(QStringLiteral("gv_PayCreditPercent")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(mgr.GlobalScriptVars().GetVariable(QStringLiteral("gv_InterestCreditPercent")).toDouble(), 4.0);
    EXPECT_FALSE(mgr.Calculating());
    // A hook without a script does nothing.
    mgr.RunCalc(cpcAfterFAS, {}, nullptr);
    EXPECT_FALSE(mgr.Calculating());
}

TEST(PlanScripts, EarliestSeparationRunsTheRoutineSpelledCalcualte)
{
    TTextPlans texts;
    const QString globals = QStringLiteral("var aPenaltyLeaveDate, aPenaltyStartDate, aPenaltySameLeaveAndBenefitDate, "
                                           "aPenaltyCurrentLeaveAndBenefitDate, aNormalLeaveDate, aNormalStartDate, "
                                           "aNormalSameLeaveAndBenefitDate, aNormalCurrentLeaveAndBenefitDate: Double;\n");
    auto spelled = texts.Build(1, ScriptPlanText({{23, globals + QStringLiteral("procedure Calcualte;\nbegin\n  aNormalStartDate := 45000;\nend;")}}));
    auto correct = texts.Build(2, ScriptPlanText({{23, globals + QStringLiteral("procedure Calculate;\nbegin\n  aNormalStartDate := 45000;\nend;\nprocedure Calcualte;\nbegin\nend;")}}));
    for (auto* p : {&spelled, &correct}) {
        TScriptedVariables values;
        for (const QString& n : CustomPensionCalcRequiredGlobals(cpcCalcEarliestSeparation))
            values.push_back({n, 1.0, true, false});
        TErrorLog log;
        (*p)->CustomPensionCalcs->RunCalc(cpcCalcEarliestSeparation, values, log.Event(), nullptr);
        EXPECT_TRUE(log.Messages.isEmpty()) << log.Messages.join(QLatin1Char('\n')).toStdString();
        const auto it = std::find_if(values.begin(), values.end(), [](const auto& v) { return v.Name == QLatin1String("aNormalStartDate"); });
        EXPECT_DOUBLE_EQ(it->Value.toDouble(), p == &spelled ? 45000.0 : 1.0);
    }
}

TEST(PlanScripts, EmployerOverrideScriptGetsItsValuesAndMissingGlobalsAreReportedOnce)
{
    TTextPlans texts;
    const QString full = QStringLiteral(
        "var aDate, aYOS, aAge, aEEContrib, aEROutsideContrib, aPaycheckSalary, aYTDSalary, aERDeposit: Double;\n"
        "procedure Calculate;\nbegin\n  aERDeposit := aPaycheckSalary * 0.04 + aEEContrib;\nend;");
    auto plan = texts.Build(3, ScriptPlanText({{17, full}}));
    EXPECT_TRUE(As<TDCPlan>(plan).ERContrib->ScriptOverride);
    TScriptedVariables values{{QStringLiteral("aDate"), 45306.0}, {QStringLiteral("aYOS"), 3.0}, {QStringLiteral("aAge"), 40.0},
                              {QStringLiteral("aEEContrib"), 10.0}, {QStringLiteral("aEROutsideContrib"), 0.0},
                              {QStringLiteral("aPaycheckSalary"), 1000.0}, {QStringLiteral("aYTDSalary"), 1000.0},
                              {QStringLiteral("aERDeposit"), 0.0, true}};
    TErrorLog log;
    plan->CustomPensionCalcs->RunCalc(cpcDCOverrideERContrib, values, log.Event(), nullptr);
    EXPECT_TRUE(log.Messages.isEmpty());
    EXPECT_DOUBLE_EQ(values.back().Value.toDouble(), 50.0);

    auto thin = texts.Build(4, ScriptPlanText({{17, QStringLiteral("var aDate: Double;\nprocedure Calculate;\nbegin\nend;")}}));
    log.Raise = false;
    thin->CustomPensionCalcs->RunCalc(cpcDCOverrideERContrib, values, log.Event(), nullptr);
    ASSERT_EQ(log.Messages.size(), 1);
    EXPECT_TRUE(log.Messages[0].startsWith(QStringLiteral("Error in Scripted [4] script: cpcDCOverrideERContrib [Override Employer Contribution]:  Script missing 7 required global variables.")))
        << log.Messages[0].toStdString();
    thin->CustomPensionCalcs->RunCalc(cpcDCOverrideERContrib, values, log.Event(), nullptr);
    EXPECT_EQ(log.Messages.size(), 1);
}

TEST(PlanScripts, SharedVariablesPassBetweenScriptsOfAPlan)
{
    TTextPlans texts;
    auto plan = texts.Build(5, ScriptPlanText({{15, QStringLiteral("var gv_Count: Integer;\nprocedure Calculate;\nbegin\n  gv_Count := 41;\nend;")},
                                              {14, QStringLiteral("var gv_Count: Integer;\nprocedure Calculate;\nbegin\n  gv_Count := gv_Count + 1;\nend;")}}));
    plan->CustomPensionCalcs->RunCalc(cpcBeginCalculate, {}, nullptr);
    plan->CustomPensionCalcs->RunCalc(cpcBeforeCalculateValue, {}, nullptr);
    EXPECT_EQ(plan->CustomPensionCalcs->GlobalScriptVars().GetVariable(QStringLiteral("GV_COUNT")).toInt(), 42);
}

TEST(PlanScripts, RuntimeErrorIsReportedAtItsPlaceInTheScriptOrInclude)
{
    TTextPlans texts;
    const QString includes = QStringLiteral("[CustomCalcIncludes]\nCount=1\n[CustomCalcIncludes_0]\nName=Common\nScript=")
                             + TextRoutines::URLEncodeText(QStringLiteral("x := 1;\r\ny := 0;\r\nx := x div y;"));
    auto plan = texts.Build(6, ScriptPlanText({{7, QStringLiteral("var x, y: Integer;\r\nprocedure Calculate;\r\nbegin\r\n  {#Common}\r\nend;")}}, includes));
    TErrorLog log;
    EXPECT_ANY_THROW(plan->CustomPensionCalcs->RunCalc(cpcValuesChanged, log.Event(), nullptr));
    ASSERT_EQ(log.Messages.size(), 1);
    const QString& msg = log.Messages[0];
    EXPECT_TRUE(msg.startsWith(QStringLiteral("A Runtime Exception in pension script \"Scripted\" [\"6\"] in \"Common\"\" include file (used in \"On Values Changed\")."))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("Calculation cancelled.\r\"Line 3, column "))) << msg.toStdString();
    EXPECT_TRUE(msg.endsWith(QStringLiteral(".\""))) << msg.toStdString();
    EXPECT_TRUE(plan->CustomPensionCalcs->Failed());

    // The handler may let the calculation go on.
    log.Raise = false;
    EXPECT_NO_THROW(plan->CustomPensionCalcs->RunCalc(cpcValuesChanged, log.Event(), nullptr));
}

TEST(PlanScripts, IncludesSpliceAndMapPositionsBack)
{
    TCustomCalctIncludces inc(QStringLiteral("X"));
    inc.Add(QStringLiteral("Common"), QStringLiteral("a := 1;\rb := 2;"));
    inc.Add(QStringLiteral("Loop"), QStringLiteral("{#Loop}"));
    QString script = QStringLiteral("x := 0; {#Common} y := 3;");
    TScriptLineAdjs adjs;
    EXPECT_TRUE(inc.ParseScript(script, &adjs));
    EXPECT_EQ(script, QStringLiteral("x := 0; a := 1;\rb := 2; y := 3;"));
    QString name;
    TScriptPos p = adjs.GetPosAdj({2, 9}, name); // "y" after the splice
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(p, (TScriptPos{1, 19}));
    p = adjs.GetPosAdj({2, 1}, name); // "b" inside the include
    EXPECT_EQ(name, QStringLiteral("Common"));
    EXPECT_EQ(p, (TScriptPos{2, 1}));
    QString unknown = QStringLiteral("{#Nothing} z := 1;");
    EXPECT_TRUE(inc.ParseScript(unknown, nullptr));
    EXPECT_EQ(unknown, QStringLiteral("{#Nothing} z := 1;"));
    QString self = QStringLiteral("{#Loop}");
    EXPECT_THROW(inc.ParseScript(self, nullptr), ERetirePlanException);
}

TEST(PlanScripts, IncludesNestAndACycleThroughOthersIsAnError)
{
    TCustomCalctIncludces inc(QStringLiteral("X"));
    inc.Add(QStringLiteral("Outer"), QStringLiteral("o := 1;\r{#Other}"));
    inc.Add(QStringLiteral("Other"), QStringLiteral("p := 2;"));
    QString script = QStringLiteral("{#Outer}\rq := 3;");
    TScriptLineAdjs adjs;
    EXPECT_TRUE(inc.ParseScript(script, &adjs));
    EXPECT_EQ(script, QStringLiteral("o := 1;\rp := 2;\rq := 3;"));
    QString name;
    EXPECT_EQ(adjs.GetPosAdj({2, 3}, name), (TScriptPos{1, 3}));
    EXPECT_EQ(name, QStringLiteral("Other"));
    EXPECT_EQ(adjs.GetPosAdj({3, 1}, name), (TScriptPos{2, 1}));
    EXPECT_TRUE(name.isEmpty());

    inc.Add(QStringLiteral("Other"), QStringLiteral("{#Outer}"));
    QString cycle = QStringLiteral("{#Outer}");
    EXPECT_THROW(inc.ParseScript(cycle, nullptr), ERetirePlanException);
}
