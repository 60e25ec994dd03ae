#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "model/tax/prompts/CustomPromptDefs.h"

#include <gtest/gtest.h>

namespace {

TEST(PromptCustomDefineLibrary, GoldenMembers)
{
    const QString L = QStringLiteral("PromptCustomDefine");
    const QString note = QStringLiteral("aID: integer; aActive: boolean; aKind: TDBCashAssumKind; aOrder: integer; aDescrip: string");
    const QString act = QStringLiteral("aSelected: boolean; aActID: integer; aName: string");
    std::vector<TGoldenMember> golden = {
        {"TPlanAnalysisAct", "Create", "class method", 3, act},
        {"TPlanAnalysisAct", "Assign", "method", 1, "aAct: TPlanAnalysisAct"},
        {"TPlanAnalysisActs", "Assign", "method", 1, "aActs: TPlanAnalysisActs"},
        {"TPlanAnalysisActs", "Add", "method", 3, act},
        {"TPlanAnalysisActs", "ActIDExists", "read-only property", 1, ""},
        {"TPensionPromptAnalysisNote", "Create", "class method", 5, note},
        {"TPensionPromptAnalysisNote", "Assign", "method", 1, "aItem: TPensionPromptAnalysisNote"},
        {"TPensionPromptAnalysisNotes", "Add", "method", 5, note},
        {"TPensionPromptAnalysisNotes", "ByID", "method", 1, "aID: integer"},
        {"TPensionPromptAnalysisNotes", "Assign", "method", 1, "aItems: TPensionPromptAnalysisNotes"},
        {"TPensionPromptAnalysisNotes", "CustomItem", "read-only property", 1, ""},
        {"TCustomPromptDef", "Create", "class method", 1, "aOwner: TCustomPromptDefs"},
        {"TCustomPromptDef", "Assign", "method", 1, "aItem: TCustomPromptDef"},
        {"TCustomPromptDef", "CheckDefaultValue", "method", 0, ""},
        {"TCustomPromptDefs", "Add", "method", 0, ""},
        {"TCustomPromptDefs", "NameExists", "method", 1, "aName: string"},
        {"TCustomPromptDefs", "Assign", "method", 1, "aItems: TCustomPromptDefs"},
        {"TCustomPromptDefs", "AllPromptsHaveGroups", "method", 0, ""},
        {"TCustomPromptDefs", "GetAnalysisPrompts", "method", 1, "aPrompts: TCustomPromptDefs"},
        {"TCustomPromptDefs", "GetScenarioPrompts", "method", 1, "aPrompts: TCustomPromptDefs"},
        {"TCustomPromptDefs", "ByName", "read-only property", 1, ""},
        {"TCustomPromptDefs", "AllowLoadFromAltDataFields", "property", 0, ""},
        {"TCustomPromptGroup", "Create", "class method", 0, ""},
        {"TCustomPromptGroup", "Assign", "method", 1, "aGroup: TCustomPromptGroup"},
        {"TCustomPromptGroup", "Visible", "property", 0, ""},
        {"TCustomPromptGroups", "Add", "method", 1, "AItem: TCustomPromptGroup"},
        {"TCustomPromptGroups", "IDExists", "method", 1, "aID: integer"},
        {"TCustomPromptGroups", "NameExists", "method", 1, "aName: string"},
        {"TCustomPromptGroups", "Assign", "method", 1, "aGroups: TCustomPromptGroups"},
        {"TCustomPromptGroups", "ByID", "read-only property", 1, ""},
        {"TCustomPromptGroups", "ByName", "read-only property", 1, ""},
        {"TCustomPromptGroups", "GroupCaption", "read-only property", 1, ""},
        {"TPromptConfigQuestionDefAnswer", "Create", "class method", 5,
         "aAnswerID: integer; aText: string; aNotation: string; aZARQSubMenuCaption: string; aChecked: boolean"},
        {"TPromptConfigQuestionDefAnswer", "Assign", "method", 1, "aItem: TPromptConfigQuestionDefAnswer"},
        {"TPromptConfigQuestionDefAnswers", "Add", "method", 5,
         "aAnswerID: integer; aText: string; aNotation: string; aZARQSubMenu: string; aChecked: boolean"},
        {"TPromptConfigQuestionDefAnswers", "Assign", "method", 1, "aItems: TPromptConfigQuestionDefAnswers"},
        {"TPromptConfigQuestionDefAnswers", "ByID", "method", 1, "aAnswerID: integer"},
        {"TPromptConfigQuestionDefAnswers", "ValidID", "method", 1, "aAnswerID: integer"},
        {"TPromptConfigQuestionDefAnswers", "CheckStateValid", "method", 1, "aChecked: Boolean"},
        {"TPromptConfigQuestionDefAnswers", "ByChecked", "method", 1, "aChecked: Boolean"},
        {"TPromptConfigQuestionDefAnswers", "DefaultAnswerID", "property", 0, ""},
        {"TPromptConfigQuestionDef", "Create", "class method", 0, ""},
        {"TPromptConfigQuestionDef", "Assign", "method", 1, "aItem: TPromptConfigQuestionDef"},
        {"TPromptConfigQuestionDef", "Visible", "property", 0, ""},
        {"TPromptConfigQuestionDefs", "Add", "method", 0, ""},
        {"TPromptConfigQuestionDefs", "Assign", "method", 1, "aItems: TPromptConfigQuestionDefs"},
        {"TPromptConfigQuestionDefs", "HasQuestions", "method", 0, ""},
        {"TPromptConfigQuestionDefs", "ZARQVisibleCount", "method", 0, ""},
        {"TPromptConfigQuestionDefs", "ByID", "read-only property", 1, ""},
        {"TPromptConfigQuestionDefs", "ZARQVisibleItem", "read-only property", 1, ""},
        {"TCustomPromptDefMgr", "Create", "class method", 0, ""},
        {"TCustomPromptDefMgr", "Assign", "method", 1, "aConfig: TCustomPromptDefMgr"},
        {"TCustomPromptDefMgr", "Clear", "method", 0, ""},
        {"TCustomPromptDefMgr", "ScriptContains", "method", 1, "aSearchStr: string"},
        {L, "GetContribMethod", "method", 1, "aVar: variant"},
        {L, "GetCashAssumKind", "method", 1, "aVar: variant"},
    };
    auto props = [&](const char* cls, const char* kind, const QStringList& names) {
        for (const QString& n : names) golden.push_back({cls, n, kind, 0, ""});
    };
    props("TPlanAnalysisAct", "read-only property", {"Selected", "ActID", "Name"});
    props("TPensionPromptAnalysisNote", "read-only property", {"ID", "Active", "Kind", "Order", "Descirp"});
    props("TPensionPromptAnalysisNotes", "read-only property", {"CustomCount"});
    props("TCustomPromptDef", "read-only property",
          {"PromptType", "HasData", "IsNumeric", "IsNotation", "PrintOnly", "DefaultVarValue", "CustomizableWidth",
           "AnalysisActs", "AnalysisNotes"});
    props("TCustomPromptDef", "property",
          {"Name", "Caption", "DefaultValue", "CaptionHeight", "DetailsHeight", "HintHeight", "DecimalPlaces", "DisplayFormat",
           "EditorWidth", "GroupID", "Details", "HasMinValue", "MinValue", "HasMaxValue", "MaxValue", "LoadFromAltDataField",
           "AllowMaxValueSelection", "MaxValueText", "DefaultContribMethod", "DefaultContribDollar", "DefaultContribPercent",
           "Hint", "ShowInScenarioEditor", "HasCustomScenarioPrompt", "AnalysisActive", "AnalysisName",
           "CustomScenarioPrompt", "AnalysisActMethod", "Visible"});
    props("TCustomPromptDefs", "read-only property", {"Owner", "HasAnalysisPrompts", "HasScenarioPrompts", "DataCount"});
    props("TCustomPromptGroup", "read-only property", {"ID", "Name", "Caption"});
    props("TPromptConfigQuestionDefAnswer", "read-only property", {"AnswerID", "Text", "Notation", "ZARQSubMenuCaption", "Checked"});
    props("TPromptConfigQuestionDefAnswers", "read-only property", {"DefaultAnswer"});
    props("TPromptConfigQuestionDef", "read-only property",
          {"QuestionID", "Name", "Question", "ZARQMenuCaption", "HasDescription", "Description", "Answers", "IncludeInZARQ",
           "ZARQMenuType", "ZARQDefaultBoolAnswer"});
    props("TPromptConfigQuestionDefs", "read-only property", {"Active"});
    props("TCustomPromptDefMgr", "read-only property", {"HasCustomInput", "PromptDefs", "Groups", "Questions", "HasScript"});
    props("TCustomPromptDefMgr", "property", {"GroupCaption", "ShowGroupCaption", "StorageSection"});
    props(L.toLatin1().constData(), "read-only property",
          {"CUSTOM_FIELD_BALANCE_MIN", "CUSTOM_FIELD_BALANCE_MAX", "CUSTOM_FIELD_SS_INCOME_MIN", "CUSTOM_FIELD_SS_INCOME_MAX"});
    AppendConstants(golden, L,
                    {"cetComboBox", "cetCheckbox", "cetInteger", "cetFloat", "cetLabel", "cetNotation", "cetDateEdit",
                     "cetPrintNotation", "cetRateOfReturn", "cetActBalance", "cetContrib", "cetSSIncome", "ccmPercent",
                     "ccmDollar", "cakNote", "cakBullet", "cakNumbered", "cakFootnote", "CUSTOM_FIELD_BALANCE_NUM_DECIMALS",
                     "CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT", "CUSTOM_FIELD_BALANCE_WIDTH",
                     "CUSTOM_FIELD_SS_INCOME_NUM_DECIMALS", "CUSTOM_FIELD_SS_INCOME_DISPLAY_FORMAT",
                     "CUSTOM_FIELD_SS_INCOME_WIDTH", "CUSTOM_FIELD_MEMO_HEIGHT", "PROMPT_TYPE_WIDTH_EDITOR",
                     "PROMPT_TYPE_ALLOW_MAX_VALUE_SELECTION"});
    ExpectLibraryMembers(L, golden);
}

// A plan's prompt settings, as the plan's initialization script sees them.
struct TPromptFixture
{
    TCustomPromptDefMgr Mgr{QStringLiteral("CustomPensionForm")};
    TPromptFixture()
    {
        TCustomPromptDef& service = Mgr.PromptDefs.Add();
        service.Name = QStringLiteral("ServiceCredit");
        service.PromptType = cetInteger;
        service.MinValue = 3.7;
        service.SetDefaultValue(QStringLiteral("none"));
        TCustomPromptDef& tier = Mgr.PromptDefs.Add();
        tier.Name = QStringLiteral("Tier");
        tier.Details = QStringLiteral("A,B,C");
        tier.SetDefaultValue(QStringLiteral("D"));
    }
};

TEST(PromptCustomDefineLibrary, ScriptSetsAPromptsDefaultAndLimits)
{
    TPromptFixture f;
    auto s = LibraryScripter(slkCustomCalc);
    s->AddObject("Custom", &f.Mgr, s->FindClass("TCustomPromptDefMgr"));
    RunScript(*s, "procedure Run; var d: TCustomPromptDef;\n"
                  "begin\n"
                  "  d := Custom.PromptDefs.ByName['servicecredit'];\n"
                  "  d.CheckDefaultValue;\n"
                  "  d.HasMaxValue := True; d.MaxValue := 40; d.Hint := 'Years of credited service';\n"
                  "  Custom.PromptDefs.ByName['Tier'].CheckDefaultValue;\n"
                  "  if not Custom.PromptDefs.NameExists('Missing') then Custom.PromptDefs.Add.Name := 'Added';\n"
                  "end;");
    const TCustomPromptDef* service = f.Mgr.PromptDefs.GetByName("ServiceCredit");
    EXPECT_EQ(service->DefaultValue(), "3");  // no integer: the minimum without its fraction
    EXPECT_TRUE(service->HasMaxValue);
    EXPECT_DOUBLE_EQ(service->MaxValue, 40);
    EXPECT_EQ(service->Hint, "Years of credited service");
    EXPECT_EQ(f.Mgr.PromptDefs.GetByName("Tier")->DefaultValue(), "A");
    ASSERT_NE(f.Mgr.PromptDefs.GetByName("Added"), nullptr);
    EXPECT_EQ(f.Mgr.PromptDefs.GetByName("Added")->PromptType, cetComboBox);
    EXPECT_EQ(f.Mgr.PromptDefs.Count(), 3);
}

TEST(PromptCustomDefineLibrary, ListItemsAreNotTheScriptsToFree)
{
    TPromptFixture f;
    auto s = LibraryScripter(slkCustomPrompt);
    s->AddObject("Custom", &f.Mgr, s->FindClass("TCustomPromptDefMgr"));
    s->SetSourceCode("procedure Run; begin Custom.PromptDefs.ByName['Tier'].Free; end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), EScriptError);
    EXPECT_EQ(f.Mgr.PromptDefs.Count(), 2);
    // A definition the script made is its own, and PromptType cannot be written.
    EXPECT_EQ(RunScript(*s, "function Run: integer; var d: TCustomPromptDef;\n"
                            "begin d := TCustomPromptDef.Create(Custom.PromptDefs); result := d.PromptType; d.Free; end;")
                  .ToInteger(),
              cetComboBox);
    s->SetSourceCode("procedure Run; begin Custom.PromptDefs.ByName['Tier'].PromptType := cetFloat; end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), EScriptError);
}

TEST(PromptCustomDefineLibrary, LibraryRoutinesAndMasks)
{
    const std::pair<const char*, int64_t> cases[] = {
        {"GetContribMethod(Null)", 0}, {"GetContribMethod(7)", 0}, {"GetContribMethod(1)", 1},
        {"GetCashAssumKind(3)", 3}, {"GetCashAssumKind(4)", 0}, {"PROMPT_TYPE_WIDTH_EDITOR", 365},
        {"PROMPT_TYPE_ALLOW_MAX_VALUE_SELECTION", 524}, {"cetSSIncome", 11}, {"CUSTOM_FIELD_SS_INCOME_MAX", 9999},
    };
    for (const auto& [expr, value] : cases) EXPECT_EQ(EvalScript(expr).ToInteger(), value) << expr;
    EXPECT_EQ(EvalScript("CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT").ToString(), "$,0");
    // Tax-table scripts reach it only through "uses".
    EXPECT_FALSE(LibraryScripter(slkTaxTable)->HasLibrary("PromptCustomDefine"));
}

} // namespace
