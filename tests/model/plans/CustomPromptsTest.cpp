// Custom prompt definitions read from their text, the values a client gives
// them, and the answers to configuration questions.

#include "PlanTestSupport.h"

#include "model/tax/prompts/CustomPromptData.h"

#include <gtest/gtest.h>

namespace {

TCustomPromptDefMgr& LoadPromptText(TCustomPromptDefMgr& aMgr, const QString& aText)
{
    TMemIniFile ini;
    TTextPlans::Load(aText, ini);
    aMgr.LoadFromINIFile(ini);
    return aMgr;
}

const QString PromptsText = QStringLiteral(
    "[CustomForm]\nPromptsInGroup=0\nTMSScript=procedure+Show%3B%0Dbegin%0Dend%3B\n"
    "[CustomGroups]\nCount=3\n[CustomGroups0]\nGroupID=1\nName= Balances \n"
    "[CustomGroups1]\nGroupID=2\nGroupName=Old\nGroupCaption=Old Caption\n"
    "[CustomGroups2]\nGroupID=2\nGroupName=New\nGroupCaption= New Caption\n"
    "[CustomPrompts]\nCount=9\n"
    "[CustomPrompts0]\nName=Freq\nPromptType=0\nDetails=Monthly,Annual\nDefaultValue=Weekly\nGroupID=1\n"
    "[CustomPrompts1]\nName=Empty\nPromptType=0\nDefaultValue=Weekly\nGroupID=7\n"
    "[CustomPrompts2]\nName=Count\nPromptType=2\nDefaultValue=abc\nMin=2.7\n"
    "[CustomPrompts3]\nName=Opt\nPromptType=1\nDefaultValue=TRUE\n"
    "[CustomPrompts4]\nName=Yes\nPromptType=1\nDefaultValue=yes\n"
    "[CustomPrompts5]\nName=Bal\nPromptType=9\nDefaultValue=500\nCaption2=Account+Balance\nCaption=plain\n"
    "[CustomPrompts6]\nName=Note\nPromptType=5\n"
    "[CustomPrompts7]\nName=Contrib\nPromptType=10\nDefaultValue=4.5\nDefaultContribMethod=5\n"
    "[CustomPrompts8]\nName=Pct\nPromptType=3\nDefaultValue=x\nMin=1.5\nPromptType=3\nAnalysisActive=1\nAnalysisActMethod=2\n"
    "AnalysisActCount=3\nAnalysisAssumCount=3\n"
    "[CustomPrompts8_Act_0]\nID=4\nName=Main\nSelected=1\n[CustomPrompts8_Act_1]\nID=4\nName=Again\n"
    "[CustomPrompts8_Act_2]\nName=No+id\n"
    "[CustomPrompts8_CustomAssum_0]\nAssumActive=1\nAssumKind=2\nAnalysisNote=First+note\n"
    "[CustomPrompts8_CustomAssum_1]\nAssumActive=0\nAssumKind=1\n"
    "[CustomPrompts8_CustomAssum_2]\nAssumActive=1\nAssumKind=9\n"
    "[ConfigQuestions]\nCount=3\n"
    "[ConfigQuestions_0]\nID=10\nName=Tier\nQuestion=Which+tier%3F\nAnswserCount=2\nDefaultAnswerID=9\n"
    "QuestionAnswerID_0=5\nQuestionAnswerCaption_0=Tier+1\nQuestionChecked_0=1\nQuestionAnswerNotation_0=Tier+one\n"
    "QuestionAnswerID_1=7\nQuestionAnswerCaption_1=Tier+2\n"
    "[ConfigQuestions_1]\nID=11\nName=Hidden\nIncludeInZARQ=0\n"
    "[ConfigQuestions_2]\nID=12\nName=Shown\n");

// The definitions of PromptsText with values and answers bound to them.
struct TBoundPromptValues
{
    TCustomPromptDefMgr Mgr;
    TCustomPromptDataMgr Data;
    TBoundPromptValues()
    {
        LoadPromptText(Mgr, PromptsText);
        Data.LoadPrompts(Mgr.PromptDefs);
        Data.Answers.Init(&Mgr.Questions);
    }
};

} // namespace

TEST(CustomPromptDefs, DefinitionsAreReadAndTheirDefaultsRepaired)
{
    TCustomPromptDefMgr mgr;
    LoadPromptText(mgr, PromptsText);
    EXPECT_FALSE(mgr.ShowGroupCaption);
    EXPECT_EQ(mgr.GUIScript, (QStringList{QStringLiteral("procedure Show;"), QStringLiteral("begin"), QStringLiteral("end;")}));
    EXPECT_TRUE(mgr.ScriptContains(QStringLiteral("SHOW")));
    ASSERT_EQ(mgr.Groups.Count(), 2);
    EXPECT_EQ(mgr.Groups.GetGroupCaption(1), QStringLiteral("Balances"));
    EXPECT_EQ(mgr.Groups.GetByID(2)->Name, QStringLiteral("New"));
    EXPECT_EQ(mgr.Groups.GetGroupCaption(2), QStringLiteral("New Caption"));

    const TCustomPromptDefs& d = mgr.PromptDefs;
    ASSERT_EQ(d.Count(), 9);
    struct
    {
        const char* Name;
        const char* Default;
    } defaults[] = {{"Freq", "Monthly"}, {"Empty", ""}, {"Count", "2"}, {"Opt", "1"}, {"Yes", "0"}, {"Bal", "0"},
                    {"Contrib", "4.5"}, {"Pct", "1.5"}};
    for (const auto& c : defaults)
        EXPECT_EQ(d.GetByName(QString::fromLatin1(c.Name))->DefaultValue(), QString::fromLatin1(c.Default)) << c.Name;
    EXPECT_EQ(d.GetByName(QStringLiteral("freq"))->GroupID, 1);
    EXPECT_EQ(d.GetByName(QStringLiteral("Empty"))->GroupID, 0); // no such group
    EXPECT_EQ(d.GetByName(QStringLiteral("Bal"))->Caption, QStringLiteral("Account Balance"));
    EXPECT_EQ(d.GetByName(QStringLiteral("Bal"))->PensionPortalCaption, QStringLiteral("Account Balance"));
    EXPECT_FALSE(d.GetByName(QStringLiteral("Note"))->EffectsRetireElgibility);
    EXPECT_TRUE(d.GetByName(QStringLiteral("Bal"))->EffectsRetireElgibility);
    EXPECT_EQ(d.GetByName(QStringLiteral("Contrib"))->DefaultContribMethod, ccmPercent);
    EXPECT_EQ(d.GetByName(QStringLiteral("Count"))->DefaultVarValue(), QVariant(2));
    EXPECT_EQ(d.DataCount(), 8);
    EXPECT_FALSE(d.AllPromptsHaveGroups());

    const TCustomPromptDef& pct = *d.GetByName(QStringLiteral("Pct"));
    EXPECT_EQ(pct.AnalysisName, QStringLiteral("unassigned"));
    ASSERT_EQ(pct.AnalysisActs.Count(), 1); // a repeated id and one without an id are left out
    EXPECT_EQ(pct.AnalysisActs.Items(0).Name, QStringLiteral("Main"));
    ASSERT_EQ(pct.AnalysisNotes.Count(), 1);
    EXPECT_EQ(pct.AnalysisNotes.Items(0).Kind, cakNumbered);
    EXPECT_EQ(pct.AnalysisNotes.Items(0).Descirp, QStringLiteral("First note"));
    EXPECT_TRUE(d.HasAnalysisPrompts());

    // A copy stands on its own.
    TCustomPromptDefMgr copy;
    copy.Assign(mgr);
    mgr.Clear();
    EXPECT_EQ(copy.PromptDefs.Count(), 9);
    EXPECT_EQ(copy.PromptDefs.Items(0).Prompts, &copy.PromptDefs);
    EXPECT_EQ(copy.Questions.Count(), 3);
    EXPECT_EQ(mgr.StorageSection, QStringLiteral("CustomForm"));
}

TEST(CustomPromptDefs, QuestionsAndTheirDefaultAnswers)
{
    TCustomPromptDefMgr mgr;
    LoadPromptText(mgr, PromptsText);
    const TPromptConfigQuestionDefs& q = mgr.Questions;
    EXPECT_TRUE(q.Active); // a count without the flag
    const TPromptConfigQuestionDef& tier = *q.GetByID(10);
    EXPECT_EQ(tier.Question, QStringLiteral("Which tier?"));
    EXPECT_EQ(tier.Answers.DefaultAnswerID(), 5); // 9 is no answer's id
    EXPECT_EQ(q.GetByID(11)->Answers.DefaultAnswerID(), -1);
    EXPECT_EQ(q.ZARQVisibleCount(), 2);
    EXPECT_EQ(q.GetZARQVisibleItem(1)->Name, QStringLiteral("Shown"));
    EXPECT_FALSE(q.GetZARQVisibleItem(2));

    TCustomPromptDefMgr none;
    LoadPromptText(none, QStringLiteral("[ConfigQuestions]\nCount=0\n"));
    EXPECT_FALSE(none.Questions.Active);
}

TEST(CustomPromptValues, ValuesFollowTheirDefinitions)
{
    TCustomPromptDefMgr mgr;
    LoadPromptText(mgr, PromptsText);
    TCustomPromptDataMgr data;
    data.LoadPrompts(mgr.PromptDefs);
    EXPECT_TRUE(data.Loaded);
    ASSERT_EQ(data.Prompts.Count(), 9);
    EXPECT_EQ(data.Prompts.GetByName(QStringLiteral("FREQ"))->Value().toString(), QStringLiteral("Monthly"));

    // A contribution keeps percent and dollars apart and shows the chosen one.
    TCustomPromptData& c = *data.Prompts.GetByName(QStringLiteral("Contrib"));
    EXPECT_DOUBLE_EQ(c.ContribPercent(), 4.5);
    c.SetContribMethod(ccmDollar);
    c.SetContribDollar(Currency::FromDouble(1200));
    EXPECT_DOUBLE_EQ(c.Value().toDouble(), 1200);
    EXPECT_TRUE(c.DisplayValue().contains(QStringLiteral("1,200"))) << c.DisplayValue().toStdString();
    EXPECT_FALSE(c.DisplayValue().contains(QLatin1Char('%')));
    c.SetContribMethod(ccmPercent);
    EXPECT_DOUBLE_EQ(c.Value().toDouble(), 4.5);
    EXPECT_EQ(c.DisplayValue(), QStringLiteral("4.5%"));

    // Adding a definition of a known name keeps the client's value.
    data.Prompts.GetByName(QStringLiteral("Freq"))->SetValue(QStringLiteral("Annual"));
    TCustomPromptDef other(nullptr);
    other.Name = QStringLiteral("fReQ");
    EXPECT_EQ(data.Prompts.Add(&other).Value().toString(), QStringLiteral("Annual"));

    TCustomPromptDatas copy;
    copy.Assign(data.Prompts);
    EXPECT_FALSE(copy.AssignValues(data.Prompts));
    copy.GetByName(QStringLiteral("Count"))->SetValue(7);
    EXPECT_TRUE(data.Prompts.AssignValues(copy));
    EXPECT_EQ(data.Prompts.GetByName(QStringLiteral("Count"))->Value().toInt(), 7);
}

TEST(CustomPromptValues, DisplayTexts)
{
    TCustomPromptDef def(nullptr);
    def.PromptType = cetFloat;
    def.DisplayFormat = QStringLiteral(",0.00");
    TCustomPromptData v(&def);
    EXPECT_EQ(v.GetCaptionValue(1234.5), QStringLiteral("1,234.50"));
    def.AllowMaxValueSelection = true;
    v.MaxValue = true;
    EXPECT_EQ(v.GetCaptionValue(1234.5), QStringLiteral("Maximum Value"));

    def.PromptType = cetCheckComboBox;
    def.DetailItems.Add(QStringLiteral("A"), QStringLiteral("Alpha"));
    def.DetailItems.Add(QStringLiteral("B"), QStringLiteral("Beta"));
    EXPECT_EQ(v.GetCaptionValue(QStringLiteral("<A><Z><B>")), QStringLiteral("Alpha, Beta"));
    EXPECT_EQ(v.GetCaptionValue(QStringLiteral("<Z>")), QStringLiteral("None Selected"));
    EXPECT_EQ(v.GetCaptionValue(QStringLiteral("<A><B")), QStringLiteral("Alpha"));

    def.PromptType = cetCheckbox;
    EXPECT_EQ(v.GetCaptionValue(QStringLiteral("1")), QStringLiteral("True"));
    EXPECT_EQ(v.GetCaptionValue(QStringLiteral("0")), QStringLiteral("False"));
    def.PromptType = cetRateOfReturn;
    EXPECT_EQ(v.GetCaptionValue(6.25), QStringLiteral("6.25%"));

    def.PromptType = cetNotation;
    try {
        (void)v.GetCaptionValue(3);
        FAIL() << "a notation has no display text";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to access GetDisplayValue for prompt: cetNotation [aValue: 3]"));
    }
}

TEST(CustomPromptValues, AnswersAreChosenAndTravelWithACopy)
{
    TBoundPromptValues bound;
    TCustomPromptDataMgr& data = bound.Data;
    ASSERT_EQ(data.Answers.Count(), 3);
    EXPECT_TRUE(data.Answers.Active());
    TCustomQuestionAnswerValue& tier = *data.Answers.GetByQuestionName(QStringLiteral("tier"));
    EXPECT_EQ(tier.AnswerID(), 5);
    EXPECT_EQ(tier.Notation(), QStringLiteral("Tier one"));
    tier.SetAnswerID(7);
    EXPECT_FALSE(tier.Checked());
    tier.SetAnswerID(99);
    EXPECT_EQ(tier.AnswerID(), 5);
    tier.SetChecked(false);
    EXPECT_EQ(tier.AnswerID(), 7);
    TCustomQuestionAnswerValue& hidden = *data.Answers.GetByQuestionID(11);
    hidden.SetAnswerID(3);
    EXPECT_EQ(hidden.AnswerID(), -1);
    EXPECT_FALSE(hidden.Answer());

    data.Variables.SetVariable(QStringLiteral("Rate"), 3.5);
    data.ReportVariables.Add(QStringLiteral("Tier"), QStringLiteral("2"));
    TCustomPromptDataMgr copy;
    copy.Variables.SetVariable(QStringLiteral("Kept"), 1);
    copy.Assign(data);
    EXPECT_TRUE(copy.Loaded);
    EXPECT_EQ(copy.Answers.GetByQuestionID(10)->AnswerID(), 7); // the client's answer, not the default
    EXPECT_TRUE(copy.Answers.Active());
    EXPECT_EQ(copy.Variables.GetVariable(QStringLiteral("RATE")).toDouble(), 3.5);
    EXPECT_EQ(copy.Variables.GetVariable(QStringLiteral("Kept")).toInt(), 1);
    EXPECT_EQ(copy.ReportVariables.Count(), 1);
    EXPECT_TRUE(copy.Variables.GetVariable(QStringLiteral("absent")).isNull());
}

TEST(CustomPromptDefs, ListItemsStayWhereTheyAreAndCopiesStandAlone)
{
    // Scripts and prompt values hold references to items while their lists grow.
    TCustomPromptDef def(nullptr);
    const TPlanAnalysisAct& act = def.AnalysisActs.Add(true, 1, QStringLiteral("Main"));
    const TPensionPromptAnalysisNote& note = def.AnalysisNotes.Add(0, true, cakBullet, 1, QStringLiteral("First"));
    TPromptConfigQuestionDef q;
    const TPromptConfigQuestionDefAnswer& yes = q.Answers.Add(1, QStringLiteral("Yes"), QString(), QString(), true);
    TCustomPromptGroups groups;
    const TCustomPromptGroup& first = groups.Add(1, QStringLiteral("A"), QStringLiteral("A"));
    for (int i = 2; i < 40; ++i) {
        def.AnalysisActs.Add(false, i, QStringLiteral("Other"));
        def.AnalysisNotes.Add(i, true, cakNote, i, QString());
        q.Answers.Add(i, QString(), QString(), QString(), false);
        groups.Add(i, QString(), QString());
    }
    EXPECT_EQ(&def.AnalysisActs.Items(0), &act);
    EXPECT_EQ(&def.AnalysisNotes.Items(0), &note);
    EXPECT_EQ(&q.Answers.Items(0), &yes);
    EXPECT_EQ(&groups.Items(0), &first);

    TCustomPromptDef copy(nullptr);
    copy.Assign(def);
    TPromptConfigQuestionDef qCopy;
    qCopy.Assign(q);
    def.AnalysisActs.Clear();
    q.Answers.Clear();
    ASSERT_EQ(copy.AnalysisActs.Count(), 39);
    EXPECT_EQ(copy.AnalysisActs.Items(0).Name, QStringLiteral("Main"));
    EXPECT_EQ(copy.AnalysisNotes.GetCustomItem(0)->Descirp, QStringLiteral("First"));
    ASSERT_EQ(qCopy.Answers.Count(), 39);
    EXPECT_EQ(qCopy.Answers.DefaultAnswer()->Text, QStringLiteral("Yes"));
}

TEST(CustomPromptValues, AValueWhoseDefinitionIsFreedHasNone)
{
    // A plan script may clear or replace the plan's definitions while an
    // account's values still name them: the values then have no definition.
    TBoundPromptValues bound;
    TCustomPromptDefMgr& mgr = bound.Mgr;
    TCustomPromptDataMgr& data = bound.Data;
    TCustomPromptData& freq = *data.Prompts.GetByName(QStringLiteral("Freq"));
    TCustomQuestionAnswerValue& tier = *data.Answers.GetByQuestionID(10);
    ASSERT_TRUE(freq.PromptDef);
    EXPECT_EQ(tier.Notation(), QStringLiteral("Tier one"));

    TCustomPromptDefMgr other;
    mgr.Assign(other);
    EXPECT_FALSE(freq.PromptDef);
    EXPECT_FALSE(tier.Question);
    EXPECT_EQ(tier.Notation(), QString());
    EXPECT_EQ(tier.QuestionName(), QString());
    EXPECT_EQ(freq.DisplayValue(), QStringLiteral("Monthly"));
    EXPECT_EQ(data.Prompts.EffectingRetireAgeCount(), 0);

    // Loading the definitions again binds new values to them.
    LoadPromptText(mgr, PromptsText);
    data.LoadPrompts(mgr.PromptDefs);
    EXPECT_EQ(data.Prompts.GetByName(QStringLiteral("Freq"))->PromptDef.get(), mgr.PromptDefs.GetByName(QStringLiteral("Freq")));
}
