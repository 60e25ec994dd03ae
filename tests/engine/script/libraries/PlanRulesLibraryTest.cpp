// The plan rule classes a plan script builds and reads: requirement lists and
// their wording, penalty tables, penalty tables by service, the crediting age
// grid, the COLA's requirements and an option's table, each as the plan model
// answers through the library.

#include "ScriptLibraryTestSupport.h"

#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "model/plans/definitions/PensionPlan.h"

#include <gtest/gtest.h>

namespace {

class PlanRulesLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterZARQScriptLibraries();
        S = LibraryScripter();
        S->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
    }

    // The value of an expression after the statements, in one routine with a few variables.
    TScriptValue Eval(const QString& aStatements, const QString& aExpr)
    {
        Errors.clear();
        try {
            return RunScript(*S, QStringLiteral("function Run: variant;\nvar r, e, p, y, g, h, c: variant; m, ca, sa: integer;\n"
                                            "begin\n%1\n  Result := %2;\nend;\n")
                                     .arg(aStatements, aExpr));
        } catch (const EScriptError& e) {
            Errors << e.Message();  // the script stopped
            return TScriptValue();
        }
    }

    std::unique_ptr<TScripter> S;
    QStringList Errors;
};

TEST_F(PlanRulesLibrary, RequirementsReadAsThePlanWordsThem)
{
    const struct
    {
        const char* Statements;
        const char* Expr;
        const char* Expected;
    } cases[] = {
        // An age below 0 stands for the Social Security age.
        {"r := TDBPlanNormalRequirements.Create;\n  r.Add(-1, 1);", "BoolToStr(r.Items[0].SSAge, True) + '|' + FloatToStr(r.Items[0].Age)",
         "True|0"},
        {"r := TDBPlanNormalRequirements.Create;\n  r.Add(60, 5);\n  r.AddAgePlusYOSRequire(85);\n  r.Add(0, 30);", "r.Descrip",
         "60 years old and 5 YOS; age plus YOS at least 85; or any age with 30 YOS"},
        {"r := TDBPlanNormalRequirements.Create;\n  r.Add(60, 5);", "BoolToStr(r.ByAge[60] <> nil, True) + BoolToStr(r.ByAge[61] = nil, True)",
         "TrueTrue"},
        // The early requirement's first argument is read by no one.
        {"e := TDBPlanEarlyRetire.Create;\n  e.AddEarlyRetireRequirements(False, 25, 55, 0, 5);",
         "FloatToStr(e.EarlyRequirements.Items[0].YOS) + '/' + FloatToStr(e.EarlyRequirements.Items[0].Age) + '/' + "
         "IntToStr(e.EarlyRequirements.Items[0].YearsWithinNormalAge) + '/' + IntToStr(e.EarlyRequirements.Count)",
         "25/55/5/1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval(QLatin1String(c.Statements), QLatin1String(c.Expr)).ToString().toStdString(), c.Expected) << c.Statements;
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    }
}

TEST_F(PlanRulesLibrary, PenaltyTablesLookUpAgesAndYearsOfService)
{
    const QString table = QStringLiteral("p := TDBPlanEarlyRetire.Create.EarlyPenalty;\n"
                                         "  p.Add(TDBPlanEarlyRetirePenaltyItem.Create(55, 30));\n"
                                         "  p.Add(TDBPlanEarlyRetirePenaltyItem.Create(60, 6));");
    const std::pair<int, double> ages[] = {{55, 30}, {50, 30}, {65, 0}, {60, 6}};
    for (const auto& [age, penalty] : ages)
        EXPECT_DOUBLE_EQ(Eval(table, QStringLiteral("p.GetPenaltyForAge(%1)").arg(age)).ToDouble(), penalty) << age;
    // An age in a gap takes the nearest lower row's penalty; the script goes on.
    EXPECT_DOUBLE_EQ(Eval(table, QStringLiteral("p.GetPenaltyForAge(57)")).ToDouble(), 30);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    // A row added between them returns where it was appended; the table stays in order.
    EXPECT_EQ(Eval(table, QStringLiteral("p.Add(TDBPlanEarlyRetirePenaltyItem.Create(58, 12))")).ToInteger(), 2);
    EXPECT_DOUBLE_EQ(Eval(table + QStringLiteral("\n  p.Add(TDBPlanEarlyRetirePenaltyItem.Create(58, 12));"),
                          QStringLiteral("p.GetPenaltyForAge(58)")).ToDouble(), 12);

    const QString byService = QStringLiteral("y := TDBPlanEarlyRetire.Create.YOSPenalties;\n"
                                             "  y.FindAdd(5);\n  y.FindAdd(10);\n  y.FindAdd(15);");
    EXPECT_EQ(Eval(byService, QStringLiteral("y.ByYOS(12.5).YOS")).ToInteger(), 10);
    EXPECT_TRUE(Eval(byService, QStringLiteral("y.ByYOS(4) = nil")).ToBool());
    EXPECT_EQ(Eval(byService + QStringLiteral("\n  y.FindAdd(10);"), QStringLiteral("y.Count")).ToInteger(), 3);
}

TEST_F(PlanRulesLibrary, AgeGridCopiesEveryAgeWithItsCells)
{
    const QString grid = QStringLiteral("g := TDBCreditingAgeTable.Create;\n  g.MaxCrediting := 80;\n"
                                        "  g.Ages.Add(60).Years.Add(20, 1.5);\n"
                                        "  g.Ages.ByAge[60].Years.AddNull(25);\n"
                                        "  g.Ages.Add(62).Years.Add(30, 2.25);\n"
                                        "  h := TDBCreditingAgeTable.Create;\n  h.Assign(g);\n  g.Clear;");
    EXPECT_EQ(Eval(grid, QStringLiteral("FloatToStr(h.Ages.ByAge[60].Years.ByYOS[20].Crediting) + '/' + "
                                        "BoolToStr(h.Ages.ByAge[60].Years.ByYOS[25].IsNull, True) + '/' + "
                                        "FloatToStr(h.Ages.ByAge[62].Years.ByYOS[30].Crediting) + '/' + FloatToStr(h.MaxCrediting)"))
                  .ToString(),
              QStringLiteral("1.5/True/2.25/80"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    // A handle to a cell of an age whose list has grown since is refused, not followed.
    Eval(QStringLiteral("g := TDBCreditingAgeTable.Create;\n  c := g.Ages.Add(60);\n  g.Ages.Add(61);"), QStringLiteral("c.Age"));
    EXPECT_FALSE(Errors.isEmpty());
}

TEST_F(PlanRulesLibrary, TheCOLAQualifiesByItsRequirements)
{
    const QString cola = QStringLiteral("c := TDBCOLA.Create(nil);\n  c.Rate := 3;\n"
                                        "  c.Requirements.Add(TCOLARequirement.Create(0, 0, 0, 1));");
    EXPECT_DOUBLE_EQ(Eval(cola, QStringLiteral("c.EffectiveRate")).ToDouble(), 1.03);
    EXPECT_FALSE(Eval(cola, QStringLiteral("c.Requirements.QualifiesForCOLA(65, 65.5, 30, 0.5)")).ToBool());
    EXPECT_TRUE(Eval(cola, QStringLiteral("c.Requirements.QualifiesForCOLA(65, 66, 30, 1)")).ToBool());
    EXPECT_TRUE(Eval(cola + QStringLiteral("\n  c.Requirements.Clear;"), QStringLiteral("c.Requirements.QualifiesForCOLA(65, 65, 30, 0)")).ToBool());
}

TEST_F(PlanRulesLibrary, AnEmptyOptionTableLeavesTheVarArgumentsAsPassed)
{
    // A table without ages cannot place the ages: -1, and the problem ages keep their values.
    EXPECT_EQ(Eval(QStringLiteral("p := TDBPlanOptionTable.Create(nil, 0);\n  m := 7;\n  ca := 8;\n  sa := 9;\n"
                                  "  r := p.GetPercent(65, 60, m, ca, sa);"),
                   QStringLiteral("FloatToStr(r) + '/' + IntToStr(ca) + IntToStr(sa) + '/' + IntToStr(p.MinClientAge)"))
                  .ToString(),
              QStringLiteral("-1/89/-1"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_F(PlanRulesLibrary, OptionsStateDefaultsAndCalculationsAScriptBuilds)
{
    const struct
    {
        const char* Statements;
        const char* Expr;
        const char* Expected;
    } cases[] = {
        // A state's entry takes the new plan id; a new state is appended; each line begins with a line break.
        {"p := TDBPlan.Create;\n  e := TStringStream.Create('Half to the spouse');\n"
         "  r := TDBPlanOption.Create(p, p.Options, 7, 2, 'J&S 50', e, 100, 50, 0, 0, False);\n  m := p.Options.Count;\n"
         "  ca := p.Options.Add(r);",
         "IntToStr(ca - m) + '|' + IntToStr(p.Options.Count - m) + '|' + p.Options.ByID(7).Name + '|' + p.Options.ByID(7).DescriptionTxt + '|' + "
         "p.Options.ByID(7).Description.DataString",
         "0|1|J&S 50|Half to the spouse|Half to the spouse"},
        // A copy of an option takes its name and percents.
        {"p := TDBPlan.Create;\n  r := TDBPlanOption.Create(p, nil, 7, 2, 'J&S 50', nil, 100, 50, 0, 0, False);\n"
         "  y := TDBPlanOption.Create(p, nil, 8, 3, 'Other', nil, 90, 10, 0, 0, False);\n  y.Assign(r);",
         "y.Name + '|' + FloatToStr(y.SpousePercent) + '|' + FloatToStr(y.ClientPercent)", "J&S 50|50|100"},
        // A manager over a plan the script made; an object crosses to each calculation's scripter.
        {"p := TDBPlan.Create;\n  r := TCustomPensionCalcMgr.Create(p);\n"
         "  r.AddCalc(cpcOverrideCrediting, True, 'begin end.');\n  r.AddObjectToScript('ThePlan', p);",
         "IntToStr(r.Count) + '|' + BoolToStr(r.ByIndex[0].ScriptLineAdjs <> nil, True)", "1|True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Statements);
        EXPECT_EQ(Eval(QString::fromLatin1(c.Statements), QString::fromLatin1(c.Expr)).ToString(), QString::fromLatin1(c.Expected))
            << Errors.join('\n').toStdString();
    }
}

TEST_F(PlanRulesLibrary, StateDefaultsKeepOneEntryAStateAndTheirHandlesTurnStaleWhenTheListGrows)
{
    // No object of the list is handed to a script by the program; a script gets one from the plan routines' state list.
    TDefaultPensionPlansByState list;
    S->AddObject("States", &list, S->FindClass("TDefaultPensionPlansByState"));
    EXPECT_EQ(Eval("States.Add(5, 100);\n  States.Add(7, 200);\n  States.Add(5, 300);",
                   "States.CommaText + '|' + IntToStr(States.GetByStateID(5).PlanID) + '|' + BoolToStr(States.GetByStateID(9) = nil, True)")
                  .ToString(),
              QStringLiteral("\r\n5:300\r\n7:200|300|True"));
    // An entry kept across an append may have moved: its handle is refused, not read.
    Eval("r := States.GetByStateID(5);\n  States.Add(8, 1);", "r.PlanID");
    EXPECT_FALSE(Errors.isEmpty());
    EXPECT_EQ(list.Count(), 3);
    // The plan data item's members on the plan cache answer an error, never a wrong read.
    Eval("r := PensionPlanData;", "r.ID");
    EXPECT_FALSE(Errors.isEmpty());
}

} // namespace
