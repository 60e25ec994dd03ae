// The custom prompt values library: its member table, a plan account's prompt
// values and answers as plan scripts use them, and the handles they hand out.

#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <gtest/gtest.h>

namespace {

TEST(PromptCustomValuesLibrary, GoldenMembers)
{
    std::vector<TGoldenMember> g = {
        {"TReportVariable", "Create", "class method", 2, "aDescrip: String; aValue: String"},
        {"TReportVariable", "Descrip", "read-only property", 0, ""},
        {"TReportVariable", "Value", "read-only property", 0, ""},
        {"TReportVariables", "Assign", "method", 1, "aItems: TReportVariables"},
        {"TCustomPromptData", "Create", "class method", 1, "aPromptDef: TCustomPromptDef"},
        {"TCustomPromptData", "AssignDefaultValue", "method", 0, ""},
        {"TCustomPromptData", "CaptionValue", "read-only property", 1, ""},
        {"TCustomPromptDatas", "Add", "method", 1, "aPromptDef: TCustomPromptDef"},
        {"TCustomPromptDatas", "IndexByName", "method", 1, "aName: String"},
        {"TCustomPromptDatas", "ByName", "read-only property", 1, ""},
        {"TCustomPromptDatas", "PromptExists", "read-only property", 1, ""},
        {"TCustomQuestionAnswerValue", "Create", "class method", 1, "aQuestion: TPromptConfigQuestionDef"},
        {"TCustomQuestionAnswerValue", "Assign", "method", 1, "aItem: TCustomQuestionAnswerValue"},
        {"TCustomQuestionAnswerValues", "Assign", "method", 1, "aItems: TCustomQuestionAnswerValues"},
        {"TCustomQuestionAnswerValues", "Add", "method", 1, "aQuestionDef: TPromptConfigQuestionDef"},
        {"TCustomQuestionAnswerValues", "Init", "method", 1, "aQuestionDefs: TPromptConfigQuestionDefs"},
        {"TCustomQuestionAnswerValues", "ByQuestionID", "read-only property", 1, ""},
        {"TCustomQuestionAnswerValues", "ByQuestionName", "read-only property", 1, ""},
        {"TCustomQuestionAnswerValues", "Active", "property", 0, ""},
        {"TCustomPromptDataMgr", "Create", "class method", 0, ""},
        {"TCustomPromptDataMgr", "Assign", "method", 1, "aItem: TCustomPromptDataMgr"},
        {"TCustomPromptDataMgr", "Clear", "method", 0, ""},
        {"TCustomPromptDataMgr", "LoadPrompts", "method", 1, "aPromptDefs: TCustomPromptDefs"},
    };
    for (const char* p : {"Name", "DisplayValue", "PromptDef", "IsDefaultValue"})
        g.push_back({"TCustomPromptData", p, "read-only property", 0, ""});
    for (const char* p : {"Enabled", "MaxValue", "Value", "ContribMethod", "ContribDollar", "ContribPercent"})
        g.push_back({"TCustomPromptData", p, "property", 0, ""});
    for (const char* p : {"Name", "QuestionID", "Question", "Answer"})
        g.push_back({"TCustomQuestionAnswerValue", p, "read-only property", 0, ""});
    for (const char* p : {"AnswerID", "Checked"}) g.push_back({"TCustomQuestionAnswerValue", p, "property", 0, ""});
    for (const char* p : {"Prompts", "Answers", "Variables", "ReportVariables"})
        g.push_back({"TCustomPromptDataMgr", p, "read-only property", 0, ""});
    ExpectLibraryMembers("PromptCustomValues", g);
    // Every kind receives it, the tax tables' included.
    EXPECT_TRUE(LibraryScripter(slkTaxTable)->HasLibrary("PromptCustomValues"));
}

// A plan's prompts (a list choice and a contribution) and one configuration
// question, with a client's values loaded from them.
class PromptValueScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCustomPromptDef& tier = Defs.PromptDefs.Add();
        tier.Name = QStringLiteral("Tier");
        tier.Details = QStringLiteral("A,B,C");
        tier.SetDefaultValue(QStringLiteral("B"));
        TCustomPromptDef& contrib = Defs.PromptDefs.Add();
        contrib.Name = QStringLiteral("Contrib");
        contrib.PromptType = cetContrib;
        TPromptConfigQuestionDef& q = Defs.Questions.Add();
        q.QuestionID = 12;
        q.Name = QStringLiteral("Rehired");
        q.Answers.Add(1, QStringLiteral("Yes"), QString(), QString(), true);
        q.Answers.Add(2, QStringLiteral("No"), QString(), QString(), false);
        Data.LoadPrompts(Defs.PromptDefs);
        Data.Answers.Init(&Defs.Questions);
        S = LibraryScripter(slkCustomCalc);
        S->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) { Errors << aInfo.Message; });
        S->AddObject(QStringLiteral("Custom"), &Data, S->FindClass(QStringLiteral("TCustomPromptDataMgr")));
        S->AddObject(QStringLiteral("Defs"), &Defs, S->FindClass(QStringLiteral("TCustomPromptDefMgr")));
    }

    bool Run(const QString& aBody, TScriptValue* aResult = nullptr)
    {
        Errors.clear();
        try {
            TScriptValue r = RunScript(*S, aBody);
            if (aResult) *aResult = r;
        } catch (const EScriptError& e) {
            Errors << e.Message();
            return false;
        }
        return Errors.isEmpty();
    }

    TCustomPromptDefMgr Defs{QStringLiteral("CustomPensionForm")};
    TCustomPromptDataMgr Data;
    std::unique_ptr<TScripter> S;
    QStringList Errors;
};

TEST_F(PromptValueScripts, AScriptReadsAndChangesThePromptValues)
{
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: string;\n"
                    "var p: TCustomPromptData;\n"
                    "begin\n"
                    "  p := Custom.Prompts.ByName['tier'];\n"
                    "  result := p.Value;\n"
                    "  if p.IsDefaultValue then result := result + ' default';\n"
                    "  p.Value := 'C';\n"
                    "  if not p.IsDefaultValue then result := result + ' changed';\n"
                    "  result := result + ' ' + IntToStr(Custom.Prompts.IndexByName('Contrib'));\n"
                    "  result := result + ' ' + IntToStr(Custom.Prompts.IndexByName('Missing'));\n"
                    "  if Custom.Prompts.ByName['Missing'] = nil then result := result + ' nil';\n"
                    "  if not Custom.Prompts.PromptExists['Missing'] then result := result + ' absent';\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "B default changed 1 -1 nil absent");
    EXPECT_EQ(Data.Prompts.GetByName("Tier")->Value().toString(), "C");
}

TEST_F(PromptValueScripts, AContributionValueFollowsItsMethod)
{
    ASSERT_TRUE(Run("function Run: variant; var p: variant; begin\n"
                    "  p := Custom.Prompts.ByName['Contrib'];\n"
                    "  p.ContribMethod := ccmDollar;\n"
                    "  p.Value := 250;\n"
                    "  result := p.ContribDollar; end;")) << Errors.join('\n').toStdString();
    const TCustomPromptData& p = *Data.Prompts.GetByName("Contrib");
    EXPECT_EQ(p.ContribMethod(), ccmDollar);
    EXPECT_EQ(p.ContribDollar(), Currency(250));
    EXPECT_EQ(p.Value().toInt(), 250);  // kept as the script gave it
    EXPECT_FALSE(Run("function Run: variant; begin Custom.Prompts.ByName['Contrib'].ContribMethod := 2; result := 0; end;"));
    EXPECT_EQ(p.ContribMethod(), ccmDollar);
}

TEST_F(PromptValueScripts, AnswersAreReadAndChosenByQuestion)
{
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: string; var a: variant; begin\n"
                    "  a := Custom.Answers.ByQuestionName['Rehired'];\n"
                    "  result := a.Name + ' ' + IntToStr(a.QuestionID) + ' ' + IntToStr(a.AnswerID);\n"
                    "  a.AnswerID := 2;\n"
                    "  result := result + ' ' + IntToStr(Custom.Answers.ByQuestionID[12].AnswerID);\n"
                    "  if Custom.Answers.ByQuestionID[99] = nil then result := result + ' nil';\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "Rehired 12 1 2 nil");
    EXPECT_EQ(Data.Answers.GetByQuestionID(12)->AnswerID(), 2);
}

TEST_F(PromptValueScripts, HandlesToValuesTheManagerFreedAreRefused)
{
    // Clearing frees the values: a handle kept from before is refused, not read.
    EXPECT_FALSE(Run("function Run: variant; var p: variant; begin\n"
                     "  p := Custom.Prompts.ByName['Tier'];\n"
                     "  Custom.Clear;\n"
                     "  result := p.Value; end;"));
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Data.Prompts.Count(), 0);
    // The model's values are not the script's to free.
    Data.LoadPrompts(Defs.PromptDefs);
    EXPECT_FALSE(Run("function Run: variant; begin Custom.Prompts.ByName['Tier'].Free; result := 0; end;"));
    EXPECT_EQ(Data.Prompts.Count(), 2);
}

TEST_F(PromptValueScripts, TheModelsListsTakeNoDefinitionTheScriptMayFree)
{
    EXPECT_FALSE(Run("function Run: variant; var d: TCustomPromptDef; begin\n"
                     "  d := TCustomPromptDef.Create(Defs.PromptDefs);\n"
                     "  Custom.Prompts.Add(d);\n"
                     "  result := 0; end;"));
    EXPECT_EQ(Data.Prompts.Count(), 2);
    // The script's own value of a definition of the plan is fine, and goes with it.
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: variant; var p: variant; begin\n"
                    "  p := TCustomPromptData.Create(Defs.PromptDefs.ByName['Tier']);\n"
                    "  p.AssignDefaultValue;\n"
                    "  result := p.Value; p.Free; end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "B");
}

TEST_F(PromptValueScripts, ReportVariablesAndAManagerOfTheScriptsOwn)
{
    Data.ReportVariables.Add(QStringLiteral("Tier used"), QStringLiteral("B"));
    TScriptValue r;
    ASSERT_TRUE(Run("function Run: string; var m: variant; v: variant; begin\n"
                    "  m := TCustomPromptDataMgr.Create;\n"
                    "  m.Assign(Custom);\n"
                    "  m.Prompts.ByName['Tier'].Value := 'A';\n"
                    "  v := TReportVariable.Create('Note', 'x');\n"
                    "  result := m.Prompts.ByName['Tier'].Value + Custom.Prompts.ByName['Tier'].Value + v.Descrip + v.Value;\n"
                    "  v.Free; m.Free;\n"
                    "end;", &r)) << Errors.join('\n').toStdString();
    EXPECT_EQ(r.ToString(), "ABNotex");
}

} // namespace
