#include "engine/script/libraries/ap_PromptCustomValues.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/tax/prompts/CustomPromptData.h"

namespace {

using namespace ScriptLib;

void PromptValDefineReportVariables(TScripter& s)
{
    TScriptBinder<TReportVariable> rv(s, Txt("TReportVariable"));
    Creator<TReportVariable>(rv.Class(), 2, [](TScriptMachine& m) {
        return new TReportVariable{m.GetInputArg(0).ToString(), m.GetInputArg(1).ToString()};
    }, Txt("aDescrip: String; aValue: String"));
    rv.Field(Txt("Descrip"), &TReportVariable::Descrip, true).Field(Txt("Value"), &TReportVariable::Value, true);

    TScriptClass& rvs = ModelClass<TReportVariables>(s, Txt("TReportVariables"));
    DefineAssign<TReportVariables>(rvs, Txt("aItems: TReportVariables"));
}

void PromptValDefinePromptData(TScripter& s)
{
    using P = TCustomPromptData;
    TScriptClass& defClass = EnsureModelClass<TCustomPromptDef>(s, Txt("TCustomPromptDef"));
    TScriptBinder<P> pd(s, Txt("TCustomPromptData"));
    TScriptClass& c = pd.Class();
    Creator<P>(c, 1, [&defClass](TScriptMachine& m) {
        return new P(static_cast<const TCustomPromptDef*>(m.GetInputObject(0, &defClass)));
    }, Txt("aPromptDef: TCustomPromptDef"));
    Fn(c, Txt("AssignDefaultValue"), +[](P& o) { o.AssignDefaultValue(); });
    Get(c, Txt("Name"), +[](P& o) { return o.Name; });
    Get(c, Txt("DisplayValue"), +[](P& o) { return o.DisplayValue(); });
    Get(c, Txt("PromptDef"), +[](P& o) { return o.PromptDef.get(); });
    Get(c, Txt("IsDefaultValue"), +[](P& o) { return o.IsDefaultValue(); });
    // Any value of the prompt: a list item, a yes/no value, a number.
    c.DefineProp(Txt("CaptionValue"), K::String, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(SelfOf<P>(m).GetCaptionValue(m.GetArrayIndex(0).ToVariant())));
    }, {}, nullptr, false, 1);
    GetSet(c, Txt("Enabled"), +[](P& o) { return o.Enabled; }, +[](P& o, bool a) { o.Enabled = a; });
    GetSet(c, Txt("MaxValue"), +[](P& o) { return o.MaxValue; }, +[](P& o, bool a) { o.MaxValue = a; });
    // Stored and returned as the script gave it.
    c.DefineProp(Txt("Value"), K::Null,
        [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue::FromVariant(SelfOf<P>(m).Value())); },
        [](TScriptMachine& m) { SelfOf<P>(m).SetValue(m.GetInputArg(0).ToVariant()); });
    GetSet(c, Txt("ContribMethod"), +[](P& o) { return o.ContribMethod(); }, +[](P& o, TCustomContribMethod a) { o.SetContribMethod(a); });
    GetSet(c, Txt("ContribDollar"), +[](P& o) { return o.ContribDollar(); }, +[](P& o, Currency a) { o.SetContribDollar(a); });
    GetSet(c, Txt("ContribPercent"), +[](P& o) { return o.ContribPercent(); }, +[](P& o, double a) { o.SetContribPercent(a); });

    TScriptClass& l = ModelClass<TCustomPromptDatas>(s, Txt("TCustomPromptDatas"));
    // The list keeps the definition: one the script may free cannot go in.
    FnS(l, Txt("Add"), +[](TScripter& sc, TCustomPromptDatas& o, TCustomPromptDef* aDef) {
        if (!aDef) throw EScriptError(Txt("Add needs a prompt definition"), 0, 0, false);
        if (sc.OwnsObject(aDef)) throw EScriptError(Txt("A definition the script made cannot join the prompt values"), 0, 0, false);
        return &o.Add(aDef);
    }, Txt("aPromptDef: TCustomPromptDef"));
    Fn(l, Txt("IndexByName"), +[](TCustomPromptDatas& o, QString n) { return o.IndexByName(n); }, Txt("aName: String"));
    Indexed(l, Txt("ByName"), +[](TCustomPromptDatas& o, QString n) { return o.GetByName(n); });
    Indexed(l, Txt("PromptExists"), +[](TCustomPromptDatas& o, QString n) { return o.GetPromptExists(n); });
}

void PromptValDefineAnswers(TScripter& s)
{
    using A = TCustomQuestionAnswerValue;
    using AS = TCustomQuestionAnswerValues;
    TScriptClass& qClass = EnsureModelClass<TPromptConfigQuestionDef>(s, Txt("TPromptConfigQuestionDef"));
    EnsureModelClass<TPromptConfigQuestionDefs>(s, Txt("TPromptConfigQuestionDefs"));
    EnsureModelClass<TPromptConfigQuestionDefAnswer>(s, Txt("TPromptConfigQuestionDefAnswer"));

    TScriptBinder<A> av(s, Txt("TCustomQuestionAnswerValue"));
    TScriptClass& c = av.Class();
    Creator<A>(c, 1, [&qClass](TScriptMachine& m) {
        return new A(static_cast<const TPromptConfigQuestionDef*>(m.GetInputObject(0, &qClass)));
    }, Txt("aQuestion: TPromptConfigQuestionDef"));
    Fn(c, Txt("Assign"), +[](A& o, A* a) {
        if (!a || a == &o) return;
        o.Question = a->Question;
        o.SetAnswerID(a->AnswerID());
    }, Txt("aItem: TCustomQuestionAnswerValue"));
    Get(c, Txt("Name"), +[](A& o) { return o.QuestionName(); });
    Get(c, Txt("QuestionID"), +[](A& o) { return o.QuestionID(); });
    Get(c, Txt("Question"), +[](A& o) { return o.Question.get(); });
    Get(c, Txt("Answer"), +[](A& o) { return o.Answer(); });
    GetSet(c, Txt("AnswerID"), +[](A& o) { return o.AnswerID(); }, +[](A& o, int a) { o.SetAnswerID(a); });
    GetSet(c, Txt("Checked"), +[](A& o) { return o.Checked(); }, +[](A& o, bool a) { o.SetChecked(a); });

    TScriptClass& l = ModelClass<AS>(s, Txt("TCustomQuestionAnswerValues"));
    DefineAssign<AS>(l, Txt("aItems: TCustomQuestionAnswerValues"));
    FnS(l, Txt("Add"), +[](TScripter& sc, AS& o, TPromptConfigQuestionDef* q) {
        if (!q) throw EScriptError(Txt("Add needs a question"), 0, 0, false);
        if (sc.OwnsObject(q)) throw EScriptError(Txt("A question the script made cannot join the answers"), 0, 0, false);
        return &o.Add(q);
    }, Txt("aQuestionDef: TPromptConfigQuestionDef"));
    FnS(l, Txt("Init"), +[](TScripter& sc, AS& o, TPromptConfigQuestionDefs* q) {
        if (q && sc.OwnsObject(q)) throw EScriptError(Txt("Questions the script made cannot back the answers"), 0, 0, false);
        o.Init(q);
    }, Txt("aQuestionDefs: TPromptConfigQuestionDefs"));
    Indexed(l, Txt("ByQuestionID"), +[](AS& o, int id) { return o.GetByQuestionID(id); });
    Indexed(l, Txt("ByQuestionName"), +[](AS& o, QString n) { return o.GetByQuestionName(n); });
    GetSet(l, Txt("Active"), +[](AS& o) { return o.Active(); }, +[](AS& o, bool a) { o.SetActive(a); });
}

void PromptValDefineManager(TScripter& s)
{
    using M = TCustomPromptDataMgr;
    EnsureModelClass<TVariantValues>(s, Txt("TVariantValues"));
    EnsureModelClass<TCustomPromptDefs>(s, Txt("TCustomPromptDefs"));
    TScriptBinder<M>(s, Txt("TCustomPromptDataMgr")).Constructor<>();
    TScriptClass& c = *s.FindClass(Txt("TCustomPromptDataMgr"));
    DefineAssign<M>(c, Txt("aItem: TCustomPromptDataMgr"));
    Fn(c, Txt("Clear"), +[](M& o) { o.Clear(); });
    Fn(c, Txt("LoadPrompts"), +[](M& o, TCustomPromptDefs* d) { if (d) o.LoadPrompts(*d); }, Txt("aPromptDefs: TCustomPromptDefs"));
    Get(c, Txt("Prompts"), +[](M& o) { return &o.Prompts; });
    Get(c, Txt("Answers"), +[](M& o) { return &o.Answers; });
    Get(c, Txt("Variables"), +[](M& o) { return &o.Variables; });
    Get(c, Txt("ReportVariables"), +[](M& o) { return &o.ReportVariables; });
}

} // namespace

void TatPromptCustomValuesLibrary::Init(TScripter& s, TScriptClass&)
{
    PromptValDefineReportVariables(s);
    // The window's editor links; their members come from the window (see the header).
    NameOnlyClass(s, Txt("TAddControls"));
    PromptValDefinePromptData(s);
    PromptValDefineAnswers(s);
    PromptValDefineManager(s);
    NameOnlyClass(s, Txt("TPromptAndControlAssn"));
    NameOnlyClass(s, Txt("TPromptAndControlAssns"));
}
