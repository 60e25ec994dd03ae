#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "model/plans/definitions/PensionPlan.h"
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

// A plan's prompt settings, as the plan's initialization script sees them,
// and a scripter of that kind that knows them as "Custom".
struct TPromptFixture
{
    TCustomPromptDefMgr Mgr{QStringLiteral("CustomPensionForm")};
    std::unique_ptr<TScripter> S;
    explicit TPromptFixture(uint8_t aKind = slkCustomPrompt)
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
        // Custom notes have id 0.
        service.AnalysisNotes.Add(0, true, cakBullet, 1, QStringLiteral("First"));
        service.AnalysisNotes.Add(5, true, cakNote, 2, QStringLiteral("Plan note"));
        service.AnalysisNotes.Add(0, false, cakFootnote, 3, QStringLiteral("Third"));
        service.AnalysisActs.Add(true, 7, QStringLiteral("Main account"));
        Mgr.Groups.Add(1, QStringLiteral("Service"), QStringLiteral("Years of Service"));
        TPromptConfigQuestionDef& rehired = Mgr.Questions.Add();
        rehired.QuestionID = 10;
        rehired.Name = QStringLiteral("Rehired");
        rehired.IncludeInZARQ = false;
        TPromptConfigQuestionDef& tierQ = Mgr.Questions.Add();
        tierQ.QuestionID = 11;
        tierQ.Name = QStringLiteral("TierChoice");
        tierQ.Answers.Add(3, QStringLiteral("Tier 1"), QStringLiteral("Hired before 2010"), QString(), true);
        tierQ.Answers.Add(4, QStringLiteral("Tier 2"), QString(), QString(), false);
        Mgr.Questions.Active = true;
        Mgr.GUIScript = QStringList{QStringLiteral("procedure Show; begin end;")};
        S = LibraryScripter(aKind);
        S->AddObject("Custom", &Mgr, S->FindClass("TCustomPromptDefMgr"));
    }
};

TEST(PromptCustomDefineLibrary, ScriptSetsAPromptsDefaultAndLimits)
{
    TPromptFixture f(slkCustomCalc);
    auto& s = f.S;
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
    auto& s = f.S;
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

TEST(PromptCustomDefineLibrary, ScriptsReadQuestionsGroupsAccountsAndNotes)
{
    TPromptFixture f;
    auto& s = f.S;
    const std::pair<const char*, const char*> cases[] = {
        // notes with ids 0, 5, 0: the second custom note is the third note
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisNotes.CustomItem[1].Descirp", "Third"},
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisNotes.CustomCount", "2"},
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisNotes.ByID(5).Kind", "0"},
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisNotes.CustomItem[2] = nil", "True"},
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisActs.ActIDExists[7]", "True"},
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisActs.ActIDExists[8]", "False"},
        {"Custom.PromptDefs.Owner = Custom", "True"},
        {"Custom.PromptDefs.AllowLoadFromAltDataFields", "False"},
        // NameExists compares captions, not names
        {"Custom.Groups.NameExists('years of service')", "True"},
        {"Custom.Groups.NameExists('Service')", "False"},
        {"Custom.Groups.ByName['service'].Caption", "Years of Service"},
        {"Custom.Groups.GroupCaption[1]", "Years of Service"},
        {"Custom.Groups.GroupCaption[2]", ""},
        {"Custom.Groups.IDExists(1)", "True"},
        {"Custom.Questions.Active", "True"},
        {"Custom.Questions.HasQuestions", "True"},
        {"Custom.Questions.ZARQVisibleCount", "1"},
        {"Custom.Questions.ZARQVisibleItem[0].Name", "TierChoice"},
        {"Custom.Questions.ZARQVisibleItem[1] = nil", "True"},
        {"Custom.Questions.ByID[10].Name", "Rehired"},
        {"Custom.Questions.ByID[99] = nil", "True"},
        {"Custom.Questions.ByID[11].Answers.ByChecked(True).Notation", "Hired before 2010"},
        {"Custom.Questions.ByID[11].Answers.CheckStateValid(False)", "True"},
        {"Custom.Questions.ByID[11].Answers.DefaultAnswer.Text", "Tier 1"},
        {"Custom.Questions.ByID[10].Answers.DefaultAnswerID", "-1"},
        {"Custom.Questions.ByID[11].ZARQMenuType", "0"},
        {"Custom.HasScript", "True"},
        {"Custom.ScriptContains('SHOW')", "True"},
    };
    for (const auto& [expr, expected] : cases)
        EXPECT_EQ(RunScript(*s, QStringLiteral("function Run: variant; begin result := %1; end;").arg(QLatin1String(expr))).ToString(),
                  QLatin1String(expected))
            << expr;
}

TEST(PromptCustomDefineLibrary, AnswersDefaultToAnIDTheQuestionHas)
{
    TPromptFixture f;
    auto& s = f.S;
    // The write goes through the model's setter: an unknown id falls back to the first answer's.
    const std::pair<int, int> cases[] = {{4, 4}, {9, 3}, {-1, 3}};
    for (const auto& [written, read] : cases)
        EXPECT_EQ(RunScript(*s, QStringLiteral("function Run: integer; var a: TPromptConfigQuestionDefAnswers;\n"
                                               "begin a := Custom.Questions.ByID[11].Answers; a.DefaultAnswerID := %1;"
                                               " result := a.DefaultAnswerID; end;").arg(written)).ToInteger(),
                  read)
            << written;
    EXPECT_EQ(RunScript(*s, "function Run: integer; begin Custom.Questions.ByID[10].Answers.DefaultAnswerID := 3;"
                            " result := Custom.Questions.ByID[10].Answers.DefaultAnswerID; end;").ToInteger(),
              -1);
    // Clear keeps the storage section and leaves nothing to show.
    EXPECT_EQ(RunScript(*s, "function Run: string; begin Custom.Clear;\n"
                            "  result := Custom.StorageSection + ' ' + BoolToStr(Custom.HasCustomInput) + ' ' + BoolToStr(Custom.HasScript)"
                            " + ' ' + IntToStr(Custom.Questions.ZARQVisibleCount); end;").ToString(),
              "CustomPensionForm 0 0 0");
}

// The plan's initialization hook, run by the plan itself, sets up questions,
// a group, analysis accounts and notes, and reads them back.
TEST(PromptCustomDefineLibrary, APlanInitializationScriptBuildsQuestionsAndAnalysisSettings)
{
    TPensionPlan plan;
    TCustomPromptDef& service = plan.Custom->PromptDefs.Add();
    service.Name = QStringLiteral("Service");
    service.AnalysisNotes.Add(5, true, cakNote, 1, QStringLiteral("Plan note"));
    TCustomPensionCalc* calc = plan.CustomPensionCalcs->AddCalc(cpcInitPensionPlan, true, QStringLiteral(
        "var Seen: string;\n"
        "procedure InitializePlan;\n"
        "var q, copy: TPromptConfigQuestionDef; d: TCustomPromptDef; g: TCustomPromptGroup; n: TPensionPromptAnalysisNote;\n"
        "begin\n"
        "  q := Plan.Custom.Questions.Add;\n"
        "  q.Answers.Add(1, 'Tier 1', 'Hired before 2010', 'Tier 1', True);\n"
        "  q.Answers.Add(2, 'Tier 2', '', 'Tier 2', False);\n"
        "  q.Answers.DefaultAnswerID := 2;\n"
        "  q.Visible := False;\n"
        "  copy := TPromptConfigQuestionDef.Create;\n"
        "  try\n"
        "    copy.Assign(q);\n"
        "    Seen := IntToStr(copy.Answers.DefaultAnswerID) + ' ' + copy.Answers.ByID(1).ZARQSubMenuCaption;\n"
        "  finally copy.Free; end;\n"
        "  g := TCustomPromptGroup.Create;\n"
        "  Seen := Seen + ' ' + IntToStr(Plan.Custom.Groups.Add(g));\n"
        "  g.Visible := False;\n"
        "  d := Plan.Custom.PromptDefs.ByName['service'];\n"
        "  d.AnalysisActive := True;\n"
        "  d.AnalysisActMethod := 2;\n"
        "  d.AnalysisActs.Add(True, 7, 'Main account');\n"
        "  n := d.AnalysisNotes.Add(0, True, cakNumbered, 2, 'Service bought back counts');\n"
        "  Seen := Seen + ' ' + IntToStr(d.AnalysisNotes.CustomCount) + ' ' + d.AnalysisNotes.CustomItem[0].Descirp\n"
        "    + ' ' + IntToStr(n.Kind) + ' ' + d.AnalysisActs.ActIDExists[7] + ' ' + Plan.Custom.PromptDefs.HasAnalysisPrompts;\n"
        "end;\n"));
    ASSERT_NE(calc, nullptr);
    QStringList errors;
    calc->Scripter().SetRuntimeErrorHandler([&](TScriptErrorInfo& aInfo) { errors << aInfo.Message; });
    calc->Scripter().SetCompileErrorHandler([&](TScriptErrorInfo& aInfo) { errors << aInfo.Message; });
    plan.InitializePlan();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(calc->Scripter().GetGlobal("Seen").ToString(), "2 Tier 1 0 1 Service bought back counts 2 True True");

    ASSERT_EQ(plan.Custom->Questions.Count(), 1);
    const TPromptConfigQuestionDef& q = plan.Custom->Questions.Items(0);
    EXPECT_FALSE(q.Visible);
    ASSERT_EQ(q.Answers.Count(), 2);
    EXPECT_EQ(q.Answers.DefaultAnswerID(), 2);
    EXPECT_EQ(q.Answers.ByChecked(true)->Notation, "Hired before 2010");
    ASSERT_EQ(plan.Custom->Groups.Count(), 1);
    EXPECT_FALSE(plan.Custom->Groups.Items(0).Visible);
    EXPECT_EQ(service.AnalysisActMethod, paamSelect);
    ASSERT_EQ(service.AnalysisActs.Count(), 1);
    EXPECT_EQ(service.AnalysisActs.Items(0).Name, "Main account");
    ASSERT_EQ(service.AnalysisNotes.Count(), 2);
    EXPECT_EQ(service.AnalysisNotes.GetCustomItem(0)->Kind, cakNumbered);
}

TEST(PromptCustomDefineLibrary, BadValuesAndOwnedItemsAreRunTimeErrors)
{
    TPromptFixture f;
    auto& s = f.S;
    const std::pair<const char*, const char*> cases[] = {
        // an ordinal outside its enumeration
        {"Custom.PromptDefs.ByName['Tier'].AnalysisNotes.Add(0, True, 4, 1, 'x')", "out of range"},
        {"TPensionPromptAnalysisNote.Create(0, True, -1, 1, 'x').Free", "out of range"},
        {"Custom.PromptDefs.ByName['Tier'].DefaultContribMethod := 2", "out of range"},
        {"Custom.PromptDefs.ByName['Tier'].AnalysisActMethod := 3", "out of range"},
        // objects the model owns
        {"Custom.Groups.ByID[1].Free", "did not create"},
        {"Custom.Questions.ByID[11].Answers.ByID(3).Free", "did not create"},
        {"Custom.Questions.ByID[11].Free", "did not create"},
        {"Custom.PromptDefs.ByName['ServiceCredit'].AnalysisActs.Free", "did not create"},
        {"Custom.Groups.Free", "did not create"},
        // a group another list holds, or none
        {"Custom.Groups.Add(Custom.Groups.ByID[1])", "belongs to another list"},
        {"Custom.Groups.Add(nil)", "needs a group"},
        // the same definitions owned by a second list
        {"Custom.PromptDefs.GetAnalysisPrompts(Custom.PromptDefs)", "second list"},
        {"Custom.PromptDefs.GetScenarioPrompts(TCustomPromptDefMgr.Create.PromptDefs)", "second list"},
    };
    for (const auto& [body, error] : cases) {
        s->SetSourceCode(QStringLiteral("procedure Run; begin %1; end;").arg(QLatin1String(body)));
        try {
            s->ExecuteSubroutine("Run");
            ADD_FAILURE() << "accepted: " << body;
        } catch (const EScriptError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(error))) << body << ": " << e.Message().toStdString();
        }
    }
    EXPECT_EQ(f.Mgr.PromptDefs.GetByName("Tier")->AnalysisNotes.Count(), 0);
    EXPECT_EQ(f.Mgr.PromptDefs.GetByName("Tier")->DefaultContribMethod, ccmPercent);
    EXPECT_EQ(f.Mgr.PromptDefs.GetByName("Tier")->AnalysisActMethod, paamPrimary);
    EXPECT_EQ(f.Mgr.Groups.Count(), 1);
    EXPECT_EQ(f.Mgr.Questions.GetByID(11)->Answers.Count(), 2);
    EXPECT_EQ(f.Mgr.PromptDefs.GetByName("ServiceCredit")->AnalysisActs.Count(), 1);
    // A group the list took over is the list's: the script can no longer free it.
    s->SetSourceCode("procedure Run; var g: TCustomPromptGroup; begin g := TCustomPromptGroup.Create; Custom.Groups.Add(g); g.Free; end;");
    EXPECT_THROW(s->ExecuteSubroutine("Run"), EScriptError);
    EXPECT_EQ(f.Mgr.Groups.Count(), 2);
}

TEST(PromptCustomDefineLibrary, HandlesToItemsAListFreesTurnStale)
{
    // Each keeps an item, has its list free it, and uses the item again.
    const std::pair<const char*, const char*> cases[] = {
        {"a := Custom.PromptDefs.ByName['ServiceCredit'].AnalysisActs.Add(True, 8, 'x')",
         "Custom.PromptDefs.ByName['ServiceCredit'].AnalysisActs.Assign(Custom.PromptDefs.ByName['Tier'].AnalysisActs)"},
        {"a := Custom.PromptDefs.ByName['ServiceCredit'].AnalysisNotes.CustomItem[0]",
         "Custom.PromptDefs.ByName['ServiceCredit'].Assign(Custom.PromptDefs.ByName['Tier'])"},
        {"a := Custom.Questions.ByID[11].Answers.ByID(3)", "Custom.Questions.Assign(TCustomPromptDefMgr.Create.Questions)"},
        {"a := Custom.Questions.ByID[11]", "Custom.Clear"},
        {"a := Custom.Groups.ByID[1]", "Custom.Assign(TCustomPromptDefMgr.Create)"},
        // a group the list took over from the script
        {"a := TCustomPromptGroup.Create; Custom.Groups.Add(a)", "Custom.Groups.Assign(TCustomPromptDefMgr.Create.Groups)"},
        {"a := Custom.PromptDefs.ByName['Tier']", "Custom.PromptDefs.Assign(TCustomPromptDefMgr.Create.PromptDefs)"},
        // the parts of a plan the script made go with it
        {"p := TPensionPlan.Create; a := p.Custom.Questions", "p.Free"},
        {"p := TPensionPlan.Create; a := p.Variables", "p.Free"},
        {"p := TPensionPlan.Create; a := p.EEContrib", "p.Free"},
        {"p := TPensionPlan.Create; a := p.CustomPensionCalcs", "p.Free"},
    };
    for (const auto& [keep, release] : cases) {
        TPromptFixture f;
        auto& s = f.S;
        s->SetSourceCode(QStringLiteral("function Run: string; var a: variant; p: TPensionPlan;\n"
                                        "begin %1;\n  result := a.ClassName;\n  %2;\n  result := a.ClassName;\nend;")
                             .arg(QLatin1String(keep), QLatin1String(release)));
        try {
            s->ExecuteSubroutine("Run");
            ADD_FAILURE() << "kept after: " << release;
        } catch (const EScriptError& e) {
            EXPECT_EQ(e.Row(), 5) << release << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("no longer exists"))) << e.Message().toStdString();
        }
    }
}

} // namespace

// Assigning a plan's calculation manager copies its lookup tables and keeps
// the calculations, so a handle to one stays good; clearing frees them.
TEST(PromptCustomDefineLibrary, ACalculationHandleOutlivesAnAssignButNotAClear)
{
    TPensionPlan plan;
    plan.CustomPensionCalcs->AddCalc(cpcInitPensionPlan, true, QStringLiteral("procedure InitializePlan; begin end;"));
    auto s = LibraryScripter(slkCustomPrompt);
    s->AddObject("Plan", &plan, s->FindClass("TPensionPlan"));
    s->SetSourceCode(QStringLiteral(
        "function Run: string; var c: TCustomPensionCalc; p: TPensionPlan;\n"
        "begin\n"
        "  c := Plan.CustomPensionCalcs.ByIndex[0];\n"
        "  p := TPensionPlan.Create;\n"
        "  try Plan.CustomPensionCalcs.Assign(p.CustomPensionCalcs); finally p.Free; end;\n"
        "  result := c.Name;\n"
        "  Plan.CustomPensionCalcs.Clear;\n"
        "  result := c.Name;\n"
        "end;"));
    try {
        s->ExecuteSubroutine("Run");
        ADD_FAILURE() << "the handle survived the clear";
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Row(), 8) << e.Message().toStdString();
    }
    EXPECT_EQ(plan.CustomPensionCalcs->ItemCount(), 0);
}
