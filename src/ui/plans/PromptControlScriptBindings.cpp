#include "ui/plans/PromptControlScriptBindings.h"

#include "platform/script/ScriptBinder.h"
#include "ui/plans/CustomPromptBaseForm.h"

#include <QWidget>

namespace {

using K = TScriptKind;
using M = TScriptMachine;
using TAddControlList = QList<QPointer<QWidget>>;

QString PromptCtlS(const char* a) { return QString::fromLatin1(a); }

template <class T>
T& PromptCtlSelf(M& m)
{
    if (!m.CurrentObject()) throw EScriptError(PromptCtlS("This member needs an object"), 0, 0, false);
    return *static_cast<T*>(m.CurrentObject());
}

TScriptClass& PromptCtlClass(TScripter& s, const char* aName)
{
    return s.DefineClass(PromptCtlS(aName), PromptCtlS("TObject"));
}

} // namespace

void DefinePromptControlScriptMembers(TScripter& s)
{
    if (s.ClassOfType(typeid(TPromptAndControlAssns))) return;
    // An editor is only named and handed on by scripts: a handle, never its address.
    TScriptClass& control = PromptCtlClass(s, "TControl");
    TScriptClass& dataClass = PromptCtlClass(s, "TCustomPromptData");

    TScriptClass& add = PromptCtlClass(s, "TAddControls");
    s.MapType(typeid(TAddControlList), add);
    add.DefineMethod(PromptCtlS("Assign"), 1, K::Unassigned, nullptr, [&add](M& m) {
        auto& self = PromptCtlSelf<TAddControlList>(m);
        auto* other = static_cast<TAddControlList*>(m.GetInputObject(0, &add));
        if (other && other != &self) self = *other;
    }, false, 0, PromptCtlS("aControls: TAddControls"));
    add.DefineMethod(PromptCtlS("ByName"), 1, K::Object, nullptr, [&control](M& m) {
        const QString name = m.GetInputArg(0).ToString();
        for (const QPointer<QWidget>& w : PromptCtlSelf<TAddControlList>(m))
            if (w && w->objectName().compare(name, Qt::CaseInsensitive) == 0) {
                m.ReturnOutputArg(m.ObjectValue(w.data(), &control));
                return;
            }
        m.ReturnOutputArg(TScriptValue::Object(0));
    }, false, 0, PromptCtlS("aName: string"));

    using A = TPromptAndControlAssn;
    TScriptClass& assn = PromptCtlClass(s, "TPromptAndControlAssn");
    s.MapType(typeid(A), assn);
    assn.DefineProp(PromptCtlS("CS"), K::Integer, [](M& m) { m.ReturnOutputArg(TScriptValue(static_cast<int>(PromptCtlSelf<A>(m).CS))); });
    assn.DefineProp(PromptCtlS("ControlName"), K::String, [](M& m) { m.ReturnOutputArg(TScriptValue(PromptCtlSelf<A>(m).ControlName())); });
    assn.DefineProp(PromptCtlS("PromptName"), K::String, [](M& m) { m.ReturnOutputArg(TScriptValue(PromptCtlSelf<A>(m).PromptName())); });
    assn.DefineProp(PromptCtlS("Prompt"), K::Object, [&dataClass](M& m) {
        TCustomPromptData* p = PromptCtlSelf<A>(m).Prompt;
        m.ReturnOutputArg(p ? m.Scripter().ObjectToValue(p, &dataClass, false, p->AliveFlag()) : TScriptValue::Object(0));
    }, {}, &dataClass);
    assn.DefineProp(PromptCtlS("HasData"), K::Boolean, [](M& m) { m.ReturnOutputArg(TScriptValue(PromptCtlSelf<A>(m).HasData)); });
    assn.DefineProp(PromptCtlS("AddControls"), K::Object, [&add](M& m) {
        A& o = PromptCtlSelf<A>(m);
        m.ReturnOutputArg(m.Scripter().ObjectToValue(&o.AddControls, &add, false, o.AliveFlag()));
    }, {}, &add);

    using L = TPromptAndControlAssns;
    TScriptClass& list = PromptCtlClass(s, "TPromptAndControlAssns");
    s.MapType(typeid(L), list);
    for (const char* name : {"ByPromptName", "ByControlName"}) {
        const bool byPrompt = QByteArray(name) == "ByPromptName";
        list.DefineMethod(PromptCtlS(name), 1, K::Object, &assn, [byPrompt](M& m) {
            const QString n = m.GetInputArg(0).ToString();
            L& o = PromptCtlSelf<L>(m);
            m.ReturnOutputArg(ScriptBind::TConv<A*>::To(m.Scripter(), byPrompt ? o.ByPromptName(n) : o.ByControlName(n)));
        }, false, 0, PromptCtlS("aName: string"));
    }
    list.DefineMethod(PromptCtlS("ClearPersonPrompts"), 1, K::Unassigned, nullptr, [](M& m) {
        const int64_t cs = m.GetInputArg(0).ToInteger();
        if (cs != csClient && cs != csSpouse)
            throw EScriptError(PromptCtlS("ClearPersonPrompts: no such person (%1)").arg(cs), 0, 0, false);
        PromptCtlSelf<L>(m).ClearPersonPrompts(static_cast<TClientSpouse>(cs));
    }, false, 0, PromptCtlS("aCS: TClientSpouse"));
}
