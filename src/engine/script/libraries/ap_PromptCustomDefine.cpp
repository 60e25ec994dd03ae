#include "engine/script/libraries/ap_PromptCustomDefine.h"

#include "engine/script/libraries/ScriptLibBind.h"
#include "model/tax/prompts/CustomPromptDefs.h"

// Every object of this model is tracked: a handle to an item its list frees
// or copies over (Assign, Clear) turns stale by itself.

namespace {

using namespace ScriptLib;

void PromptDefineAnalysis(TScripter& s)
{
    using A = TPlanAnalysisAct;
    TScriptClass& act = TScriptBinder<A>(s, Txt("TPlanAnalysisAct"))
                            .Constructor<bool, int, QString>(Txt("aSelected: boolean; aActID: integer; aName: string"))
                            .Class();
    DefineAssign<A>(act, Txt("aAct: TPlanAnalysisAct"));
    Get(act, Txt("Selected"), +[](A& o) { return o.Selected; });
    Get(act, Txt("ActID"), +[](A& o) { return o.ActID; });
    Get(act, Txt("Name"), +[](A& o) { return o.Name; });

    TScriptClass& acts = ModelClass<TPlanAnalysisActs>(s, Txt("TPlanAnalysisActs"));
    DefineAssign<TPlanAnalysisActs>(acts, Txt("aActs: TPlanAnalysisActs"));
    Fn(acts, Txt("Add"), +[](TPlanAnalysisActs& o, bool aSelected, int aActID, QString aName) { return &o.Add(aSelected, aActID, aName); },
       Txt("aSelected: boolean; aActID: integer; aName: string"));
    Indexed(acts, Txt("ActIDExists"), +[](TPlanAnalysisActs& o, int aActID) { return o.GetActIDExists(aActID); });

    using N = TPensionPromptAnalysisNote;
    TScriptClass& note = ModelClass<N>(s, Txt("TPensionPromptAnalysisNote"));
    // The kind is checked: a note of no kind cannot be printed.
    Creator<N>(note, 5, [](TScriptMachine& m) {
        return new N(static_cast<int>(m.GetInputArg(0).ToInteger()), m.GetInputArg(1).ToBool(), Arg<TDBCashAssumKind>(m, 2),
                     static_cast<int>(m.GetInputArg(3).ToInteger()), m.GetInputArg(4).ToString());
    }, Txt("aID: integer; aActive: boolean; aKind: TDBCashAssumKind; aOrder: integer; aDescrip: string"));
    DefineAssign<N>(note, Txt("aItem: TPensionPromptAnalysisNote"));
    Get(note, Txt("ID"), +[](N& o) { return o.ID; });
    Get(note, Txt("Active"), +[](N& o) { return o.Active; });
    Get(note, Txt("Kind"), +[](N& o) { return o.Kind; });
    Get(note, Txt("Order"), +[](N& o) { return o.Order; });
    Get(note, Txt("Descirp"), +[](N& o) { return o.Descirp; });

    using NS = TPensionPromptAnalysisNotes;
    TScriptClass& notes = ModelClass<NS>(s, Txt("TPensionPromptAnalysisNotes"));
    Fn(notes, Txt("Add"), +[](NS& o, int aID, bool aActive, TDBCashAssumKind aKind, int aOrder, QString aDescrip) {
        return &o.Add(aID, aActive, aKind, aOrder, aDescrip);
    }, Txt("aID: integer; aActive: boolean; aKind: TDBCashAssumKind; aOrder: integer; aDescrip: string"));
    Fn(notes, Txt("ByID"), +[](NS& o, int aID) { return o.ByID(aID); }, Txt("aID: integer"));
    DefineAssign<NS>(notes, Txt("aItems: TPensionPromptAnalysisNotes"));
    Get(notes, Txt("CustomCount"), +[](NS& o) { return o.CustomCount(); });
    Indexed(notes, Txt("CustomItem"), +[](NS& o, int aIndex) { return o.GetCustomItem(aIndex); });
}

void PromptDefineDefinitions(TScripter& s)
{
    using D = TCustomPromptDef;
    using DS = TCustomPromptDefs;
    TScriptBinder<D> def(s, Txt("TCustomPromptDef"));
    TScriptClass& defsClass = ModelClass<DS>(s, Txt("TCustomPromptDefs"));
    // A definition made by a script refers to the list without being in it.
    Creator<D>(def.Class(), 1, [&defsClass](TScriptMachine& m) {
        return new D(static_cast<DS*>(m.GetInputObject(0, &defsClass)));
    }, Txt("aOwner: TCustomPromptDefs"));
    DefineAssign<D>(def.Class(), Txt("aItem: TCustomPromptDef"));
    def.Method(Txt("CheckDefaultValue"), &D::CheckDefaultValue)
        .Field(Txt("PromptType"), &D::PromptType, true)
        .Prop(Txt("HasData"), &D::HasData)
        .Prop(Txt("IsNumeric"), &D::IsNumeric)
        .Prop(Txt("IsNotation"), &D::IsNotation)
        .Prop(Txt("PrintOnly"), &D::PrintOnly)
        .Prop(Txt("DefaultVarValue"), &D::DefaultVarValue)
        .Prop(Txt("CustomizableWidth"), &D::CustomizableWidth);
    Get(def.Class(), Txt("AnalysisActs"), +[](D& o) { return &o.AnalysisActs; });
    Get(def.Class(), Txt("AnalysisNotes"), +[](D& o) { return &o.AnalysisNotes; });
    def.Field(Txt("Name"), &D::Name)
        .Field(Txt("Caption"), &D::Caption)
        .Prop(Txt("DefaultValue"), &D::DefaultValue, &D::SetDefaultValue)
        .Field(Txt("CaptionHeight"), &D::CaptionHeight)
        .Field(Txt("DetailsHeight"), &D::DetailsHeight)
        .Field(Txt("HintHeight"), &D::HintHeight)
        .Field(Txt("DecimalPlaces"), &D::DecimalPlaces)
        .Field(Txt("DisplayFormat"), &D::DisplayFormat)
        .Field(Txt("EditorWidth"), &D::EditorWidth)
        .Field(Txt("GroupID"), &D::GroupID)
        .Field(Txt("Details"), &D::Details)
        .Field(Txt("HasMinValue"), &D::HasMinValue)
        .Field(Txt("MinValue"), &D::MinValue)
        .Field(Txt("HasMaxValue"), &D::HasMaxValue)
        .Field(Txt("MaxValue"), &D::MaxValue)
        .Field(Txt("LoadFromAltDataField"), &D::LoadFromAltDataField)
        .Field(Txt("AllowMaxValueSelection"), &D::AllowMaxValueSelection)
        .Field(Txt("MaxValueText"), &D::MaxValueText)
        .Field(Txt("DefaultContribMethod"), &D::DefaultContribMethod)
        .Field(Txt("DefaultContribDollar"), &D::DefaultContribDollar)
        .Field(Txt("DefaultContribPercent"), &D::DefaultContribPercent)
        .Field(Txt("Hint"), &D::Hint)
        .Field(Txt("ShowInScenarioEditor"), &D::ShowInScenarioEditor)
        .Field(Txt("HasCustomScenarioPrompt"), &D::HasCustomScenarioPrompt)
        .Field(Txt("AnalysisActive"), &D::AnalysisActive)
        .Field(Txt("AnalysisName"), &D::AnalysisName)
        .Field(Txt("CustomScenarioPrompt"), &D::CustomScenarioPrompt)
        .Field(Txt("AnalysisActMethod"), &D::AnalysisActMethod)
        .Field(Txt("Visible"), &D::Visible);

    // The list keeps the definitions it hands out.
    Fn(defsClass, Txt("Add"), +[](DS& o) { return &o.Add(); });
    Fn(defsClass, Txt("NameExists"), +[](DS& o, QString aName) { return o.NameExists(aName); }, Txt("aName: string"));
    DefineAssign<DS>(defsClass, Txt("aItems: TCustomPromptDefs"));
    Fn(defsClass, Txt("AllPromptsHaveGroups"), +[](DS& o) { return o.AllPromptsHaveGroups(); });
    // Both would hand this list's definitions to a second list that owns its
    // items as well, and every list a script can reach does: refused.
    for (const char* name : {"GetAnalysisPrompts", "GetScenarioPrompts"})
        Fn(defsClass, Txt(name), +[](DS&, DS*) {
            throw EScriptError(Txt("The prompt definitions cannot be put into a second list that owns its definitions"), 0, 0, false);
        }, Txt("aPrompts: TCustomPromptDefs"));
    Get(defsClass, Txt("Owner"), +[](DS& o) { return o.Owner; });
    Indexed(defsClass, Txt("ByName"), +[](DS& o, QString aName) { return o.GetByName(aName); });
    Get(defsClass, Txt("HasAnalysisPrompts"), +[](DS& o) { return o.HasAnalysisPrompts(); });
    Get(defsClass, Txt("HasScenarioPrompts"), +[](DS& o) { return o.HasScenarioPrompts(); });
    Get(defsClass, Txt("DataCount"), +[](DS& o) { return o.DataCount(); });
    GetSet(defsClass, Txt("AllowLoadFromAltDataFields"), +[](DS& o) { return o.AllowLoadFromAltDataFields; },
           +[](DS& o, bool v) { o.AllowLoadFromAltDataFields = v; });
}

void PromptDefineGroups(TScripter& s)
{
    using G = TCustomPromptGroup;
    using GS = TCustomPromptGroups;
    TScriptClass& group = TScriptBinder<G>(s, Txt("TCustomPromptGroup")).Constructor<>().Class();
    DefineAssign<G>(group, Txt("aGroup: TCustomPromptGroup"));
    Get(group, Txt("ID"), +[](G& o) { return o.ID; });
    Get(group, Txt("Name"), +[](G& o) { return o.Name; });
    Get(group, Txt("Caption"), +[](G& o) { return o.Caption; });
    GetSet(group, Txt("Visible"), +[](G& o) { return o.Visible; }, +[](G& o, bool v) { o.Visible = v; });

    TScriptClass& groups = ModelClass<GS>(s, Txt("TCustomPromptGroups"));
    // The list takes over a group the script made; the script may no longer free it.
    FnS(groups, Txt("Add"), +[](TScripter& sc, GS& o, G* aItem) {
        if (!aItem) throw EScriptError(Txt("TCustomPromptGroups.Add needs a group"), 0, 0, false);
        if (!sc.OwnsObject(aItem)) throw EScriptError(Txt("The group belongs to another list"), 0, 0, false);
        sc.DisownObject(aItem);
        return o.Add(std::unique_ptr<G>(aItem));
    }, Txt("AItem: TCustomPromptGroup"));
    Fn(groups, Txt("IDExists"), +[](GS& o, int aID) { return o.IDExists(aID); }, Txt("aID: integer"));
    Fn(groups, Txt("NameExists"), +[](GS& o, QString aName) { return o.NameExists(aName); }, Txt("aName: string"));
    DefineAssign<GS>(groups, Txt("aGroups: TCustomPromptGroups"));
    Indexed(groups, Txt("ByID"), +[](GS& o, int aID) { return o.GetByID(aID); });
    Indexed(groups, Txt("ByName"), +[](GS& o, QString aName) { return o.GetByName(aName); });
    Indexed(groups, Txt("GroupCaption"), +[](GS& o, int aID) { return o.GetGroupCaption(aID); });
}

void PromptDefineQuestions(TScripter& s)
{
    using A = TPromptConfigQuestionDefAnswer;
    using AS = TPromptConfigQuestionDefAnswers;
    TScriptClass& answer =
        TScriptBinder<A>(s, Txt("TPromptConfigQuestionDefAnswer"))
            .Constructor<int, QString, QString, QString, bool>(
                Txt("aAnswerID: integer; aText: string; aNotation: string; aZARQSubMenuCaption: string; aChecked: boolean"))
            .Class();
    DefineAssign<A>(answer, Txt("aItem: TPromptConfigQuestionDefAnswer"));
    Get(answer, Txt("AnswerID"), +[](A& o) { return o.AnswerID; });
    Get(answer, Txt("Text"), +[](A& o) { return o.Text; });
    Get(answer, Txt("Notation"), +[](A& o) { return o.Notation; });
    Get(answer, Txt("ZARQSubMenuCaption"), +[](A& o) { return o.ZARQSubMenuCaption; });
    Get(answer, Txt("Checked"), +[](A& o) { return o.Checked; });

    TScriptClass& answers = ModelClass<AS>(s, Txt("TPromptConfigQuestionDefAnswers"));
    Fn(answers, Txt("Add"), +[](AS& o, int aID, QString aText, QString aNotation, QString aSubMenu, bool aChecked) {
        return &o.Add(aID, aText, aNotation, aSubMenu, aChecked);
    }, Txt("aAnswerID: integer; aText: string; aNotation: string; aZARQSubMenu: string; aChecked: boolean"));
    DefineAssign<AS>(answers, Txt("aItems: TPromptConfigQuestionDefAnswers"));
    Fn(answers, Txt("ByID"), +[](AS& o, int aID) { return o.ByID(aID); }, Txt("aAnswerID: integer"));
    Fn(answers, Txt("ValidID"), +[](AS& o, int aID) { return o.ValidID(aID); }, Txt("aAnswerID: integer"));
    Fn(answers, Txt("CheckStateValid"), +[](AS& o, bool aChecked) { return o.CheckStateValid(aChecked); }, Txt("aChecked: Boolean"));
    Fn(answers, Txt("ByChecked"), +[](AS& o, bool aChecked) { return o.ByChecked(aChecked); }, Txt("aChecked: Boolean"));
    Get(answers, Txt("DefaultAnswer"), +[](AS& o) { return o.DefaultAnswer(); });
    GetSet(answers, Txt("DefaultAnswerID"), +[](AS& o) { return o.DefaultAnswerID(); }, +[](AS& o, int v) { o.SetDefaultAnswerID(v); });

    using Q = TPromptConfigQuestionDef;
    using QS = TPromptConfigQuestionDefs;
    TScriptClass& question = TScriptBinder<Q>(s, Txt("TPromptConfigQuestionDef")).Constructor<>().Class();
    DefineAssign<Q>(question, Txt("aItem: TPromptConfigQuestionDef"));
    Get(question, Txt("QuestionID"), +[](Q& o) { return o.QuestionID; });
    Get(question, Txt("Name"), +[](Q& o) { return o.Name; });
    Get(question, Txt("Question"), +[](Q& o) { return o.Question; });
    Get(question, Txt("ZARQMenuCaption"), +[](Q& o) { return o.ZARQMenuCaption; });
    Get(question, Txt("HasDescription"), +[](Q& o) { return o.HasDescription; });
    Get(question, Txt("Description"), +[](Q& o) { return o.Description; });
    Get(question, Txt("Answers"), +[](Q& o) { return &o.Answers; });
    Get(question, Txt("IncludeInZARQ"), +[](Q& o) { return o.IncludeInZARQ; });
    Get(question, Txt("ZARQMenuType"), +[](Q& o) { return static_cast<int>(o.ZARQMenuType); });
    Get(question, Txt("ZARQDefaultBoolAnswer"), +[](Q& o) { return o.ZARQDefaultBoolAnswer; });
    GetSet(question, Txt("Visible"), +[](Q& o) { return o.Visible; }, +[](Q& o, bool v) { o.Visible = v; });

    TScriptClass& questions = ModelClass<QS>(s, Txt("TPromptConfigQuestionDefs"));
    Fn(questions, Txt("Add"), +[](QS& o) { return &o.Add(); });
    DefineAssign<QS>(questions, Txt("aItems: TPromptConfigQuestionDefs"));
    Fn(questions, Txt("HasQuestions"), +[](QS& o) { return o.HasQuestions(); });
    Fn(questions, Txt("ZARQVisibleCount"), +[](QS& o) { return o.ZARQVisibleCount(); });
    Get(questions, Txt("Active"), +[](QS& o) { return o.Active; });
    Indexed(questions, Txt("ByID"), +[](QS& o, int aID) { return o.GetByID(aID); });
    Indexed(questions, Txt("ZARQVisibleItem"), +[](QS& o, int aIndex) { return o.GetZARQVisibleItem(aIndex); });
}

void PromptDefineManager(TScripter& s)
{
    using MG = TCustomPromptDefMgr;
    TScriptBinder<MG> mgr(s, Txt("TCustomPromptDefMgr"));
    mgr.Constructor<>();
    TScriptClass& c = mgr.Class();
    DefineAssign<MG>(c, Txt("aConfig: TCustomPromptDefMgr"));
    Fn(c, Txt("Clear"), +[](MG& o) { o.Clear(); });
    Fn(c, Txt("ScriptContains"), +[](MG& o, QString aText) { return o.ScriptContains(aText); }, Txt("aSearchStr: string"));
    Get(c, Txt("HasCustomInput"), +[](MG& o) { return o.HasCustomInput(); });
    Get(c, Txt("PromptDefs"), +[](MG& o) { return &o.PromptDefs; });
    Get(c, Txt("Groups"), +[](MG& o) { return &o.Groups; });
    Get(c, Txt("Questions"), +[](MG& o) { return &o.Questions; });
    Get(c, Txt("HasScript"), +[](MG& o) { return o.HasScript(); });
    mgr.Field(Txt("GroupCaption"), &MG::GroupCaption)
        .Field(Txt("ShowGroupCaption"), &MG::ShowGroupCaption)
        .Field(Txt("StorageSection"), &MG::StorageSection);
}

void PromptDefineLibraryMembers(TScriptClass& g)
{
    g.DefineMethod(Txt("GetContribMethod"), 1, K::Integer, nullptr, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int>(GetContribMethod(m.GetInputArg(0).ToVariant()))));
    }, false, 0, Txt("aVar: variant"));
    g.DefineMethod(Txt("GetCashAssumKind"), 1, K::Integer, nullptr, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int>(GetCashAssumKind(m.GetInputArg(0).ToVariant()))));
    }, false, 0, Txt("aVar: variant"));
    const std::pair<const char*, double> limits[] = {
        {"CUSTOM_FIELD_BALANCE_MIN", CUSTOM_FIELD_BALANCE_MIN}, {"CUSTOM_FIELD_BALANCE_MAX", CUSTOM_FIELD_BALANCE_MAX},
        {"CUSTOM_FIELD_SS_INCOME_MIN", CUSTOM_FIELD_SS_INCOME_MIN}, {"CUSTOM_FIELD_SS_INCOME_MAX", CUSTOM_FIELD_SS_INCOME_MAX}};
    for (const auto& [name, value] : limits) {
        const double v = value;
        g.DefineProp(Txt(name), K::Double, [v](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(v)); });
    }
    const char* const editors[] = {"cetComboBox", "cetCheckbox", "cetInteger", "cetFloat", "cetLabel", "cetNotation",
                                   "cetDateEdit", "cetPrintNotation", "cetRateOfReturn", "cetActBalance", "cetContrib",
                                   "cetSSIncome"};
    for (int i = 0; i < 12; ++i) g.AddConstant(Txt(editors[i]), TScriptValue(i));
    g.AddConstant(Txt("ccmPercent"), TScriptValue(static_cast<int>(ccmPercent)));
    g.AddConstant(Txt("ccmDollar"), TScriptValue(static_cast<int>(ccmDollar)));
    const char* const kinds[] = {"cakNote", "cakBullet", "cakNumbered", "cakFootnote"};
    for (int i = 0; i < 4; ++i) g.AddConstant(Txt(kinds[i]), TScriptValue(i));
    g.AddConstant(Txt("CUSTOM_FIELD_BALANCE_NUM_DECIMALS"), TScriptValue(CUSTOM_FIELD_BALANCE_NUM_DECIMALS));
    g.AddConstant(Txt("CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT"), TScriptValue(Txt(CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT)));
    g.AddConstant(Txt("CUSTOM_FIELD_BALANCE_WIDTH"), TScriptValue(CUSTOM_FIELD_BALANCE_WIDTH));
    g.AddConstant(Txt("CUSTOM_FIELD_SS_INCOME_NUM_DECIMALS"), TScriptValue(CUSTOM_FIELD_SS_INCOME_NUM_DECIMALS));
    g.AddConstant(Txt("CUSTOM_FIELD_SS_INCOME_DISPLAY_FORMAT"), TScriptValue(Txt(CUSTOM_FIELD_SS_INCOME_DISPLAY_FORMAT)));
    g.AddConstant(Txt("CUSTOM_FIELD_SS_INCOME_WIDTH"), TScriptValue(CUSTOM_FIELD_SS_INCOME_WIDTH));
    g.AddConstant(Txt("CUSTOM_FIELD_MEMO_HEIGHT"), TScriptValue(CUSTOM_FIELD_MEMO_HEIGHT));
    g.AddConstant(Txt("PROMPT_TYPE_WIDTH_EDITOR"),
                  TScriptValue(Mask({cetComboBox, cetInteger, cetFloat, cetNotation, cetDateEdit, cetRateOfReturn})));
    g.AddConstant(Txt("PROMPT_TYPE_ALLOW_MAX_VALUE_SELECTION"), TScriptValue(Mask({cetInteger, cetFloat, cetActBalance})));
}

} // namespace

void TatPromptCustomDefineLibrary::Init(TScripter& s, TScriptClass& g)
{
    PromptDefineAnalysis(s);
    PromptDefineDefinitions(s);
    PromptDefineGroups(s);
    PromptDefineQuestions(s);
    PromptDefineManager(s);
    PromptDefineLibraryMembers(g);
}
