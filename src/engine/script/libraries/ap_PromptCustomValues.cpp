#include "engine/script/libraries/ap_PromptCustomValues.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/tax/prompts/CustomPromptData.h"

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::ClassFn;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;
using K = TScriptKind;

QString PromptValS(const char* a) { return QString::fromLatin1(a); }

void PromptValDefineReportVariables(TScripter& s)
{
    TScriptBinder<TReportVariable> rv(s, PromptValS("TReportVariable"));
    rv.Class().SetFactory([](TScriptMachine& m) -> void* {
        return new TReportVariable{m.GetInputArg(0).ToString(), m.GetInputArg(1).ToString()};
    });
    {
        TScriptClass* self = &rv.Class();
        self->DefineMethod(PromptValS("Create"), 2, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, PromptValS("aDescrip: String; aValue: String"));
    }
    rv.Field(PromptValS("Descrip"), &TReportVariable::Descrip, true).Field(PromptValS("Value"), &TReportVariable::Value, true);

    TScriptClass& rvs = ScriptLib::ModelClass<TReportVariables>(s, PromptValS("TReportVariables"));
    Fn(rvs, PromptValS("Assign"), +[](TReportVariables& o, TReportVariables* a) { if (a && a != &o) o.Assign(*a); },
       PromptValS("aItems: TReportVariables"));
}

void PromptValDefinePromptData(TScripter& s)
{
    using P = TCustomPromptData;
    TScriptClass& defClass = ScriptLib::EnsureModelClass<TCustomPromptDef>(s, PromptValS("TCustomPromptDef"));
    TScriptBinder<P> pd(s, PromptValS("TCustomPromptData"));
    TScriptClass& c = pd.Class();
    c.SetFactory([&defClass](TScriptMachine& m) -> void* {
        return new P(static_cast<const TCustomPromptDef*>(m.GetInputObject(0, &defClass)));
    });
    {
        TScriptClass* self = &c;
        c.DefineMethod(PromptValS("Create"), 1, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, PromptValS("aPromptDef: TCustomPromptDef"));
    }
    Fn(c, PromptValS("AssignDefaultValue"), +[](P& o) { o.AssignDefaultValue(); });
    Get(c, PromptValS("Name"), +[](P& o) { return o.Name; });
    Get(c, PromptValS("DisplayValue"), +[](P& o) { return o.DisplayValue(); });
    Get(c, PromptValS("PromptDef"), +[](P& o) { return o.PromptDef.get(); });
    Get(c, PromptValS("IsDefaultValue"), +[](P& o) { return o.IsDefaultValue(); });
    // Any value of the prompt: a list item, a yes/no value, a number.
    c.DefineProp(PromptValS("CaptionValue"), K::String, [](TScriptMachine& m) {
        m.ReturnOutputArg(TScriptValue(ScriptLib::SelfOf<P>(m).GetCaptionValue(m.GetArrayIndex(0).ToVariant())));
    }, {}, nullptr, false, 1);
    GetSet(c, PromptValS("Enabled"), +[](P& o) { return o.Enabled; }, +[](P& o, bool a) { o.Enabled = a; });
    GetSet(c, PromptValS("MaxValue"), +[](P& o) { return o.MaxValue; }, +[](P& o, bool a) { o.MaxValue = a; });
    // Stored and returned as the script gave it.
    c.DefineProp(PromptValS("Value"), K::Null,
        [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue::FromVariant(ScriptLib::SelfOf<P>(m).Value())); },
        [](TScriptMachine& m) { ScriptLib::SelfOf<P>(m).SetValue(m.GetInputArg(0).ToVariant()); });
    GetSet(c, PromptValS("ContribMethod"), +[](P& o) { return static_cast<int>(o.ContribMethod()); }, +[](P& o, int a) {
        CheckIndex(a, 0, TEnumTraits<TCustomContribMethod>::Count - 1, "ContribMethod");
        o.SetContribMethod(static_cast<TCustomContribMethod>(a));
    });
    GetSet(c, PromptValS("ContribDollar"), +[](P& o) { return o.ContribDollar(); }, +[](P& o, Currency a) { o.SetContribDollar(a); });
    GetSet(c, PromptValS("ContribPercent"), +[](P& o) { return o.ContribPercent(); }, +[](P& o, double a) { o.SetContribPercent(a); });

    TScriptClass& l = ScriptLib::ModelClass<TCustomPromptDatas>(s, PromptValS("TCustomPromptDatas"));
    // The list keeps the definition: one the script may free cannot go in.
    ScriptLib::FnS(l, PromptValS("Add"), +[](TScripter& sc, TCustomPromptDatas& o, TCustomPromptDef* aDef) {
        if (!aDef) throw EScriptError(PromptValS("Add needs a prompt definition"), 0, 0, false);
        if (sc.OwnsObject(aDef)) throw EScriptError(PromptValS("A definition the script made cannot join the prompt values"), 0, 0, false);
        return &o.Add(aDef);
    }, PromptValS("aPromptDef: TCustomPromptDef"));
    Fn(l, PromptValS("IndexByName"), +[](TCustomPromptDatas& o, QString n) { return o.IndexByName(n); }, PromptValS("aName: String"));
    Indexed(l, PromptValS("ByName"), +[](TCustomPromptDatas& o, QString n) { return o.GetByName(n); });
    Indexed(l, PromptValS("PromptExists"), +[](TCustomPromptDatas& o, QString n) { return o.GetPromptExists(n); });
}

void PromptValDefineAnswers(TScripter& s)
{
    using A = TCustomQuestionAnswerValue;
    using AS = TCustomQuestionAnswerValues;
    TScriptClass& qClass = ScriptLib::EnsureModelClass<TPromptConfigQuestionDef>(s, PromptValS("TPromptConfigQuestionDef"));
    ScriptLib::EnsureModelClass<TPromptConfigQuestionDefs>(s, PromptValS("TPromptConfigQuestionDefs"));
    ScriptLib::EnsureModelClass<TPromptConfigQuestionDefAnswer>(s, PromptValS("TPromptConfigQuestionDefAnswer"));

    TScriptBinder<A> av(s, PromptValS("TCustomQuestionAnswerValue"));
    TScriptClass& c = av.Class();
    c.SetFactory([&qClass](TScriptMachine& m) -> void* {
        return new A(static_cast<const TPromptConfigQuestionDef*>(m.GetInputObject(0, &qClass)));
    });
    {
        TScriptClass* self = &c;
        c.DefineMethod(PromptValS("Create"), 1, K::Object, self, [self](TScriptMachine& m) {
            m.ReturnOutputArg(m.Scripter().ObjectToValue(self->Factory()(m), self, true));
        }, true, 0, PromptValS("aQuestion: TPromptConfigQuestionDef"));
    }
    Fn(c, PromptValS("Assign"), +[](A& o, A* a) {
        if (!a || a == &o) return;
        o.Question = a->Question;
        o.SetAnswerID(a->AnswerID());
    }, PromptValS("aItem: TCustomQuestionAnswerValue"));
    Get(c, PromptValS("Name"), +[](A& o) { return o.QuestionName(); });
    Get(c, PromptValS("QuestionID"), +[](A& o) { return o.QuestionID(); });
    Get(c, PromptValS("Question"), +[](A& o) { return o.Question.get(); });
    Get(c, PromptValS("Answer"), +[](A& o) { return o.Answer(); });
    GetSet(c, PromptValS("AnswerID"), +[](A& o) { return o.AnswerID(); }, +[](A& o, int a) { o.SetAnswerID(a); });
    GetSet(c, PromptValS("Checked"), +[](A& o) { return o.Checked(); }, +[](A& o, bool a) { o.SetChecked(a); });

    TScriptClass& l = ScriptLib::ModelClass<AS>(s, PromptValS("TCustomQuestionAnswerValues"));
    Fn(l, PromptValS("Assign"), +[](AS& o, AS* a) { if (a && a != &o) o.Assign(*a); }, PromptValS("aItems: TCustomQuestionAnswerValues"));
    ScriptLib::FnS(l, PromptValS("Add"), +[](TScripter& sc, AS& o, TPromptConfigQuestionDef* q) {
        if (!q) throw EScriptError(PromptValS("Add needs a question"), 0, 0, false);
        if (sc.OwnsObject(q)) throw EScriptError(PromptValS("A question the script made cannot join the answers"), 0, 0, false);
        return &o.Add(q);
    }, PromptValS("aQuestionDef: TPromptConfigQuestionDef"));
    ScriptLib::FnS(l, PromptValS("Init"), +[](TScripter& sc, AS& o, TPromptConfigQuestionDefs* q) {
        if (q && sc.OwnsObject(q)) throw EScriptError(PromptValS("Questions the script made cannot back the answers"), 0, 0, false);
        o.Init(q);
    }, PromptValS("aQuestionDefs: TPromptConfigQuestionDefs"));
    Indexed(l, PromptValS("ByQuestionID"), +[](AS& o, int id) { return o.GetByQuestionID(id); });
    Indexed(l, PromptValS("ByQuestionName"), +[](AS& o, QString n) { return o.GetByQuestionName(n); });
    GetSet(l, PromptValS("Active"), +[](AS& o) { return o.Active(); }, +[](AS& o, bool a) { o.SetActive(a); });
}

void PromptValDefineManager(TScripter& s)
{
    using M = TCustomPromptDataMgr;
    ScriptLib::EnsureModelClass<TVariantValues>(s, PromptValS("TVariantValues"));
    ScriptLib::EnsureModelClass<TCustomPromptDefs>(s, PromptValS("TCustomPromptDefs"));
    TScriptBinder<M>(s, PromptValS("TCustomPromptDataMgr")).Constructor<>();
    TScriptClass& c = *s.FindClass(PromptValS("TCustomPromptDataMgr"));
    Fn(c, PromptValS("Assign"), +[](M& o, M* a) { if (a && a != &o) o.Assign(*a); }, PromptValS("aItem: TCustomPromptDataMgr"));
    Fn(c, PromptValS("Clear"), +[](M& o) { o.Clear(); });
    Fn(c, PromptValS("LoadPrompts"), +[](M& o, TCustomPromptDefs* d) { if (d) o.LoadPrompts(*d); }, PromptValS("aPromptDefs: TCustomPromptDefs"));
    Get(c, PromptValS("Prompts"), +[](M& o) { return &o.Prompts; });
    Get(c, PromptValS("Answers"), +[](M& o) { return &o.Answers; });
    Get(c, PromptValS("Variables"), +[](M& o) { return &o.Variables; });
    Get(c, PromptValS("ReportVariables"), +[](M& o) { return &o.ReportVariables; });
}

} // namespace

void TatPromptCustomValuesLibrary::Init(TScripter& s, TScriptClass&)
{
    PromptValDefineReportVariables(s);
    // The window's editor links; their members come from the window (see the header).
    ScriptLib::NameOnlyClass(s, PromptValS("TAddControls"));
    PromptValDefinePromptData(s);
    PromptValDefineAnswers(s);
    PromptValDefineManager(s);
    ScriptLib::NameOnlyClass(s, PromptValS("TPromptAndControlAssn"));
    ScriptLib::NameOnlyClass(s, PromptValS("TPromptAndControlAssns"));
}
