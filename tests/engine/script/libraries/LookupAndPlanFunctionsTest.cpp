// The lookup-table and plan-function libraries: their member tables, tables
// read by scripts, the plan routines and the cache scripts share.

#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PlanScriptSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(LookupAndPlanFunctions, CustomCalcTableClassMembers)
{
    std::vector<TGoldenMember> g = {
        {"TLookupTableAxis", "Create", "class method", 0, ""},
        {"TLookupTableAxis", "Assign", "method", 1, "aTableAxis: TLookupTableAxis"},
        {"TLookupTableAxis", "Values", "read-only property", 0, ""},
        {"TLookupTableAxis", "MinValue", "read-only property", 0, ""},
        {"TLookupTableAxis", "MaxValue", "read-only property", 0, ""},
        {"TLookupTableAxis", "Name", "property", 0, ""},
        {"TCustomCalcLookupTable", "Create", "class method", 0, ""},
        {"TCustomCalcLookupTable", "Assign", "method", 1, "aLookupTable: TCustomCalcLookupTable"},
        {"TCustomCalcLookupTable", "InitTable", "method", 0, ""},
        {"TCustomCalcLookupTable", "XAxis", "read-only property", 0, ""},
        {"TCustomCalcLookupTable", "YAxis", "read-only property", 0, ""},
        {"TCustomCalcLookupTable", "TableByValue", "read-only property", 2, ""},
        {"TCustomCalcLookupTable", "Row", "read-only property", 1, ""},
        {"TCustomCalcLookupTable", "RowByValue", "read-only property", 1, ""},
        {"TCustomCalcLookupTable", "Name", "property", 0, ""},
        {"TCustomCalcLookupTable", "Decimals", "property", 0, ""},
        {"TCustomCalcLookupTable", "Interpolate", "property", 0, ""},
        {"TCustomCalcLookupTable", "Extrapolate", "property", 0, ""},
        {"TCustomCalcLookupTable", "ValueByIndex", "property", 2, ""},
        {"TCustomCalcLookupTable", "ValidByIndex", "property", 2, ""},
        {"TCustomCalcLookupTables", "Assign", "method", 1, "aLookupTables: TCustomCalcLookupTables"},
        {"TCustomCalcLookupTables", "TableExists", "method", 1, "aName: string"},
        {"TCustomCalcLookupTables", "IndexByName", "method", 1, "aName: string"},
        {"TCustomCalcLookupTables", "IndexByShortName", "method", 1, "aName: string"},
        {"TCustomCalcLookupTables", "ByName", "method", 1, "aName: string"},
        {"TCustomCalcLookupTables", "ByShortName", "method", 1, "aShortName: string"},
        {"TCustomCalcLookupTables", "Add", "method", 1, "aName: string"},
    };
    ExpectLibraryMembers("CustomCalcTableClass", g);
}

TEST(LookupAndPlanFunctions, PensionFunctionsMembers)
{
    std::vector<TGoldenMember> g = {
        {"TPensionPlanData", "Create", "class method", 0, ""},
        {"TPensionPlanData", "GetStateName", "class method", 1, "aID: integer"},
        {"TPensionPlanData", "LoadLookupTable", "class method", 3, "aIF: TMemINIFile; aSection: string; aTable: TCustomCalcLookupTable"},
        {"TPensionPlanData", "LoadLookupTables", "class method", 3, "aIF: TMemINIFile; aSection: string; aTables: TCustomCalcLookupTables"},
        {"TPensionPlanData", "SaveLookupTable", "class method", 3, "aIF: TMemINIFile; aSection: string; aTable: TCustomCalcLookupTable"},
        {"TPensionPlanData", "SaveLookupTables", "class method", 3, "aIF: TMemINIFile; aSection: string; aTables: TCustomCalcLookupTables"},
        {"TPensionPlanData", "GetEmployeePercent", "method", 5,
         "aPlanID: integer; aSalary: double; aDOE: TDate; aCurrDate: TDate; aEmploymentAge: double"},
        {"TPensionPlanData", "CreatePlanWithData", "method", 2, "aPlanID: integer; aSourceIF: TMemINIFile"},
        {"TPensionPlanData", "EmployeeContrib", "read-only property", 6, ""},
        {"TPensionPlanData", "PlanType", "read-only property", 1, ""},
        {"PensionFunctions", "GetLifeExpectMethodDescrip", "method", 2, "aLifeExpectMethod: TLifeExpectMethod; aOffset: double"},
        {"PensionFunctions", "PensionPlanData", "method", 0, ""},
        {"PensionFunctions", "GetIsFederalPlan", "method", 1, "aPlanID: integer"},
        {"PensionFunctions", "GetIsCSRSOffset", "method", 1, "aPlanID: integer"},
        {"PensionFunctions", "GetFERTransferDateValid", "method", 1, "aDate: TDateTime"},
        {"PensionFunctions", "GetPensionPlanDOEWarningMsg", "method", 2, "aPlan: TPensionPlan; aDOE: TDate"},
    };
    AppendConstants(g, "PensionFunctions", {"ritNeed", "ritSource"});
    ExpectLibraryMembers("PensionFunctions", g);
}

// A plan's tables handed to a script: "Ages" has X keys 60, 65, 70 and Y keys
// 10, 20 with V[x][y] = 10*x + y + 1; the last cell of row 0 is empty.
class LookupScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tables.Clear();
        TCustomCalcLookupTable& t = Tables.Add(QStringLiteral("Ages"));
        t.XAxis.Values = {60, 65, 70};
        t.YAxis.Values = {10, 20};
        t.InitTable();
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) t.SetValueByIndex(x, y, 10.0 * x + y + 1);
        S = LibraryScripter(slkCustomCalc);
        S->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        S->SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << QStringLiteral("compile: ") + aInfo.Message; });
        S->AddObject(QStringLiteral("Tables"), &Tables, S->FindClass(QStringLiteral("TCustomCalcLookupTables")));
    }

    bool Eval(const QString& aExpr, TScriptValue* aResult = nullptr)
    {
        Errors.clear();
        try {
            TScriptValue r = RunScript(*S, QStringLiteral("function Run: variant;\nvar t: variant;\nbegin\n"
                                                          "  t := Tables.ByName('Ages');\n  result := %1;\nend;").arg(aExpr));
            if (aResult) *aResult = r;
        } catch (const EScriptError& e) {
            Errors << e.Message();
            return false;
        }
        return Errors.isEmpty();
    }

    double Number(const QString& aExpr)
    {
        TScriptValue r;
        EXPECT_TRUE(Eval(aExpr, &r)) << aExpr.toStdString() << ": " << Errors.join('\n').toStdString();
        return r.ToDouble();
    }

    TCustomCalcLookupTables Tables;
    std::unique_ptr<TScripter> S;
    QStringList Errors;
};

TEST_F(LookupScripts, TableByValueReadsCellsBlendsAndExtends)
{
    struct TCase { const char* Setup; const char* Expr; double Expected; };
    const TCase cases[] = {
        {"", "t.TableByValue[65, 20]", 12},
        {"", "t.TableByValue[62.5, 10]", 6},            // midway: the mean of two cells
        {"", "t.TableByValue[71, 20]", -1},             // beyond the keys
        {"t.Extrapolate := true;", "t.TableByValue[80, 10]", 41},
        {"t.Interpolate := false;", "t.TableByValue[62.9, 10]", 1 + 0.4 * 10},  // 62.9 reads as 62
        {"t.ValidByIndex[1, 0] := false; t.Extrapolate := true;", "t.TableByValue[80, 10]", -1},  // no valid pair
    };
    for (const TCase& c : cases) {
        SetUp();
        const QString expr = QStringLiteral("0;\n  %1\n  result := %2").arg(QLatin1String(c.Setup), QLatin1String(c.Expr));
        EXPECT_DOUBLE_EQ(Number(expr), c.Expected) << c.Expr << " after " << c.Setup;
    }
}

TEST_F(LookupScripts, RowsAndCells)
{
    TScriptValue r;
    ASSERT_TRUE(Eval("t.Row[1]", &r)) << Errors.join('\n').toStdString();
    ASSERT_TRUE(r.IsArray());
    ASSERT_EQ(r.RawArray()->Items.size(), 3u);
    EXPECT_DOUBLE_EQ(r.RawArray()->Items[2].ToDouble(), 22);
    EXPECT_DOUBLE_EQ(Number("Length(t.RowByValue[10])"), 3);
    EXPECT_DOUBLE_EQ(Number("Length(t.Row[2])"), 0);          // past the last Y point
    EXPECT_DOUBLE_EQ(Number("Length(t.RowByValue[15])"), 0);  // no such Y point
    // Clearing a cell's flag also clears its value; writing a value makes it valid again.
    EXPECT_DOUBLE_EQ(Number("0; t.ValidByIndex[1, 1] := false; result := t.ValueByIndex[1, 1]"), 0);
    EXPECT_FALSE(Tables.Items(0).GetValidByIndex(1, 1));
    EXPECT_DOUBLE_EQ(Number("0; t.ValueByIndex[1, 1] := 7.5; result := t.ValueByIndex[1, 1]"), 7.5);
    EXPECT_TRUE(Tables.Items(0).GetValidByIndex(1, 1));
    // A position outside the axes stops the script.
    for (const char* bad : {"t.ValueByIndex[3, 0]", "t.ValidByIndex[0, -1]", "t.ValueByIndex[0, 2]"}) {
        EXPECT_FALSE(Eval(QLatin1String(bad))) << bad;
        ASSERT_FALSE(Errors.isEmpty());
        EXPECT_TRUE(Errors.front().contains("out of range")) << Errors.front().toStdString();
    }
}

TEST_F(LookupScripts, AxesAndTheListsNames)
{
    EXPECT_DOUBLE_EQ(Number("t.XAxis.MinValue + t.XAxis.MaxValue"), 130);
    EXPECT_DOUBLE_EQ(Number("t.YAxis.Values[1]"), 20);
    TScriptValue r;
    ASSERT_TRUE(Eval("Tables.Add('ages').Name + IntToStr(Tables.IndexByName('AGES'))", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "ages0");  // a second table of the name; the first is found
    EXPECT_EQ(Tables.Count(), 2);
    EXPECT_DOUBLE_EQ(Number("Tables.IndexByName('none')"), -1);
    EXPECT_TRUE(Eval("Tables.ByName('none') = nil", &r));
    EXPECT_TRUE(r.ToBool());
    // An axis without points has no first or last point.
    EXPECT_FALSE(Eval("TLookupTableAxis.Create.MinValue"));
    ASSERT_TRUE(Eval("0;\n  t := TCustomCalcLookupTable.Create;\n  t.Assign(Tables.ByName('Ages'));\n"
                     "  result := t.TableByValue[65, 10] + t.XAxis.MaxValue", &r)) << Errors.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(r.ToDouble(), 11 + 70);
}

TEST_F(LookupScripts, AHandleToATableTheListFreedIsRefused)
{
    // The list is read again from an empty text: the old table goes, and its handle with it.
    TMemIniFile ini;
    S->AddObject(QStringLiteral("Ini"), &ini, S->ClassOfType(typeid(TMemIniFile)));
    EXPECT_FALSE(Eval("0;\n  TPensionPlanData.LoadLookupTables(Ini, 'Tables', Tables);\n  result := t.Name"));
    EXPECT_EQ(Tables.Count(), 0);
    // A model table cannot be freed by the script.
    SetUp();
    EXPECT_FALSE(Eval("0; t.Free"));
    EXPECT_EQ(Tables.Count(), 1);
}

TEST_F(LookupScripts, TablesTravelThroughAnINIText)
{
    TMemIniFile ini;
    TCustomCalcLookupTables copy;
    S->AddObject(QStringLiteral("Ini"), &ini, S->ClassOfType(typeid(TMemIniFile)));
    S->AddObject(QStringLiteral("Copy"), &copy, S->FindClass(QStringLiteral("TCustomCalcLookupTables")));
    ASSERT_TRUE(Eval("0;\n  TPensionPlanData.SaveLookupTables(Ini, 'Tables', Tables);\n"
                     "  TPensionPlanData.LoadLookupTables(Ini, 'Tables', Copy);\n"
                     "  result := Copy.ByName('Ages').TableByValue[70, 20]")) << Errors.join('\n').toStdString();
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_DOUBLE_EQ(copy.Items(0).GetValueByIndex(2, 1), 22);
    EXPECT_FALSE(Eval("0; TPensionPlanData.SaveLookupTable(nil, 'x', t)"));
}

TEST(LookupAndPlanFunctions, PlanRoutinesAnswerAsThePlanLibrary)
{
    struct TCase { const char* Expr; QVariant Expected; };
    const TCase cases[] = {
        {"GetIsFederalPlan(440)", true},
        {"GetIsCSRSOffset(440)", false},
        {"GetIsFederalPlan(441) and GetIsCSRSOffset(441)", true},
        {"GetIsFederalPlan(442)", false},
        {"GetFERTransferDateValid(EncodeDate(1987, 7, 1))", true},
        {"GetFERTransferDateValid(EncodeDate(1988, 6, 30))", true},
        {"GetFERTransferDateValid(EncodeDate(1988, 7, 1))", false},
        {"GetFERTransferDateValid(EncodeDate(1998, 12, 31))", true},
        {"GetFERTransferDateValid(EncodeDate(1999, 1, 1))", false},
        {"TPensionPlanData.GetStateName(0)", "Private Plans"},
        {"TPensionPlanData.GetStateName(999)", "Unknown State ID: 999"},
        {"GetLifeExpectMethodDescrip(0, 0)", "IRS Tables"},
        {"ritSource", 1},
    };
    for (const TCase& c : cases) {
        const TScriptValue v = EvalScript(QLatin1String(c.Expr));
        EXPECT_EQ(v.ToVariant().toString(), c.Expected.toString()) << c.Expr;
    }
}

TEST(LookupAndPlanFunctions, StubsAnswerNothingAndTheCacheStaysTheModels)
{
    auto s = LibraryScripter(slkCustomCalc);
    QStringList errors;
    s->SetRuntimeErrorHandler([&](TScriptErrorInfo& aInfo) { errors << aInfo.Message; });
    auto run = [&](const QString& aBody) {
        errors.clear();
        try {
            return RunScript(*s, aBody);
        } catch (const EScriptError& e) {
            errors << e.Message();
            return TScriptValue();
        }
    };
    TScriptValue v = run("function Run: variant; begin result := PensionPlanData.GetEmployeePercent(1, 2, 3, 4, 5); end;");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(v.Kind(), TScriptKind::Unassigned);
    v = run("function Run: variant; begin result := PensionPlanData.EmployeeContrib[1, 2, 3, 4, 5, 6]; end;");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(v.Kind(), TScriptKind::Unassigned);
    run("function Run: variant; begin PensionPlanData.Free; result := 0; end;");
    EXPECT_FALSE(errors.isEmpty());
    run("function Run: variant; begin result := GetLifeExpectMethodDescrip(7, 0); end;");
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.front().contains("GetLifeExpectMethodDescrip: Unknown life expectancy method: 7")) << errors.front().toStdString();
}

} // namespace
