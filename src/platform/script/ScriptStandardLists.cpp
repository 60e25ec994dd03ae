#include "platform/script/ScriptStandardLists.h"

#include "foundation/routines/GeneralLists.h"
#include "platform/script/ScriptBinder.h"

#include <QStringList>

namespace {

using K = TScriptKind;
using M = TScriptMachine;

template <class T>
T& Self(M& m)
{
    if (!m.CurrentObject()) throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
    return *static_cast<T*>(m.CurrentObject());
}

void CheckIndex(long long aIndex, long long aCount, const char* aWhat)
{
    if (aIndex < 0 || aIndex >= aCount)
        throw EScriptError(QStringLiteral("%1 index %2 out of range (0..%3)").arg(QLatin1String(aWhat)).arg(aIndex).arg(aCount - 1),
                           0, 0, false);
}

// The index of an indexed property's call, checked against the list's count.
int PropIndex(TScriptMachine& m, long long aCount, const char* aWhat)
{
    const int64_t i = m.GetArrayIndex(0).ToInteger();
    CheckIndex(i, aCount, aWhat);
    return static_cast<int>(i);
}

// A class-level Create with no arguments over a default-constructed object.
template <class T>
void PlainCreate(TScriptClass& aClass)
{
    aClass.SetFactory([](M&) -> void* { return new T; });
    aClass.SetDestructor([](void* p) { delete static_cast<T*>(p); });
    TScriptClass* cls = &aClass;
    aClass.DefineMethod(QStringLiteral("Create"), 0, K::Object, cls, [cls](M& m) {
        m.ReturnOutputArg(m.Scripter().ObjectToValue(new T, m.CurrentClass() ? m.CurrentClass() : cls, true));
    }, true);
}

void DefineStringList(TScripter& s)
{
    s.DefineClass(QStringLiteral("TStrings"), QStringLiteral("TObject"));
    TScriptClass& c = s.DefineClass(QStringLiteral("TStringList"), QStringLiteral("TStrings"));
    s.MapType(typeid(QStringList), c);
    PlainCreate<QStringList>(c);
    c.DefineProp(QStringLiteral("Count"), K::Integer, [](M& m) { m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(Self<QStringList>(m).size()))); });
    c.DefineMethod(QStringLiteral("Add"), 1, K::Integer, nullptr, [](M& m) {
        QStringList& o = Self<QStringList>(m);
        o.append(m.GetInputArg(0).ToString());
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(o.size() - 1)));
    }, false, 0, QStringLiteral("S: string"));
    c.DefineMethod(QStringLiteral("Clear"), 0, K::Unassigned, nullptr, [](M& m) { Self<QStringList>(m).clear(); });
    c.DefineMethod(QStringLiteral("Delete"), 1, K::Unassigned, nullptr, [](M& m) {
        QStringList& o = Self<QStringList>(m);
        const int64_t i = m.GetInputArg(0).ToInteger();
        CheckIndex(i, o.size(), "String");
        o.removeAt(static_cast<qsizetype>(i));
    }, false, 0, QStringLiteral("Index: integer"));
    c.DefineMethod(QStringLiteral("IndexOf"), 1, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(Self<QStringList>(m).indexOf(m.GetInputArg(0).ToString()))));
    }, false, 0, QStringLiteral("S: string"));
    c.DefineProp(QStringLiteral("Strings"), K::String,
        [](M& m) {
            QStringList& o = Self<QStringList>(m);
            m.ReturnOutputArg(TScriptValue(o.at(PropIndex(m, o.size(), "String"))));
        },
        [](M& m) {
            QStringList& o = Self<QStringList>(m);
            o[PropIndex(m, o.size(), "String")] = m.GetInputArg(0).ToString();
        }, nullptr, false, 1);
    c.SetDefaultProperty(QStringLiteral("Strings"));
    // Lines joined and split at line breaks, as a memo's text.
    c.DefineProp(QStringLiteral("Text"), K::String,
        [](M& m) {
            const QStringList& o = Self<QStringList>(m);
            m.ReturnOutputArg(TScriptValue(o.isEmpty() ? QString() : o.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        },
        [](M& m) {
            QString text = m.GetInputArg(0).ToString();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QStringList lines = text.split(QLatin1Char('\n'));
            if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
            Self<QStringList>(m) = lines;
        });
}

void DefineIntegerList(TScripter& s)
{
    TScriptClass& c = s.DefineClass(QStringLiteral("TIntegerList"), QStringLiteral("TObject"));
    s.MapType(typeid(TIntegerList), c);
    PlainCreate<TIntegerList>(c);
    c.DefineProp(QStringLiteral("Count"), K::Integer, [](M& m) { m.ReturnOutputArg(TScriptValue(Self<TIntegerList>(m).Count())); });
    c.DefineMethod(QStringLiteral("Add"), 1, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(Self<TIntegerList>(m).Add(static_cast<int32_t>(m.GetInputArg(0).ToInteger()))));
    }, false, 0, QStringLiteral("aItem: integer"));
    c.DefineMethod(QStringLiteral("Clear"), 0, K::Unassigned, nullptr, [](M& m) { Self<TIntegerList>(m).Clear(); });
    c.DefineMethod(QStringLiteral("Delete"), 1, K::Unassigned, nullptr, [](M& m) {
        TIntegerList& o = Self<TIntegerList>(m);
        const int64_t i = m.GetInputArg(0).ToInteger();
        CheckIndex(i, o.Count(), "Integer list");
        o.Delete(static_cast<int>(i));
    }, false, 0, QStringLiteral("aIndex: integer"));
    c.DefineMethod(QStringLiteral("IndexOf"), 1, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(Self<TIntegerList>(m).IndexOf(static_cast<int32_t>(m.GetInputArg(0).ToInteger()))));
    }, false, 0, QStringLiteral("aValue: integer"));
    c.DefineProp(QStringLiteral("Items"), K::Integer,
        [](M& m) {
            TIntegerList& o = Self<TIntegerList>(m);
            m.ReturnOutputArg(TScriptValue(o.Items(PropIndex(m, o.Count(), "Integer list"))));
        },
        [](M& m) {
            TIntegerList& o = Self<TIntegerList>(m);
            o.SetItem(PropIndex(m, o.Count(), "Integer list"), static_cast<int32_t>(m.GetInputArg(0).ToInteger()));
        }, nullptr, false, 1);
    c.SetDefaultProperty(QStringLiteral("Items"));
    c.DefineProp(QStringLiteral("CommaText"), K::String, [](M& m) { m.ReturnOutputArg(TScriptValue(Self<TIntegerList>(m).CommaText())); },
                 [](M& m) { Self<TIntegerList>(m).SetCommaText(m.GetInputArg(0).ToString()); });
}

void DefineStreams(TScripter& s)
{
    using S = TScriptMemoryStream;
    TScriptClass& base = s.DefineClass(QStringLiteral("TStream"), QStringLiteral("TObject"));
    s.MapType(typeid(S), base);
    base.SetDestructor([](void* p) { delete static_cast<S*>(p); });
    base.DefineProp(QStringLiteral("Size"), K::Integer, [](M& m) { m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(Self<S>(m).Data.size()))); });
    base.DefineProp(QStringLiteral("Position"), K::Integer, [](M& m) { m.ReturnOutputArg(TScriptValue(static_cast<int64_t>(Self<S>(m).Position))); },
        [](M& m) {
            S& o = Self<S>(m);
            const int64_t p = m.GetInputArg(0).ToInteger();
            if (p < 0 || p > o.Data.size())
                throw EScriptError(QStringLiteral("Stream position %1 out of range (0..%2)").arg(p).arg(o.Data.size()), 0, 0, false);
            o.Position = p;
        });
    base.DefineProp(QStringLiteral("DataString"), K::String, [](M& m) { m.ReturnOutputArg(TScriptValue(Self<S>(m).DataString())); },
                    [](M& m) { Self<S>(m).SetDataString(m.GetInputArg(0).ToString()); });
    base.DefineMethod(QStringLiteral("Clear"), 0, K::Unassigned, nullptr, [](M& m) {
        S& o = Self<S>(m);
        o.Data.clear();
        o.Position = 0;
    });
    TScriptClass& mem = s.DefineClass(QStringLiteral("TMemoryStream"), QStringLiteral("TStream"));
    PlainCreate<S>(mem);
    TScriptClass& str = s.DefineClass(QStringLiteral("TStringStream"), QStringLiteral("TStream"));
    str.SetFactory([](M&) -> void* { return new S; });
    str.SetDestructor([](void* p) { delete static_cast<S*>(p); });
    TScriptClass* strCls = &str;
    str.DefineMethod(QStringLiteral("Create"), 1, K::Object, strCls, [strCls](M& m) {
        auto* o = new S;
        o->SetDataString(m.GetInputArg(0).ToString());
        o->Position = 0;
        m.ReturnOutputArg(m.Scripter().ObjectToValue(o, m.CurrentClass() ? m.CurrentClass() : strCls, true));
    }, true, 0, QStringLiteral("AString: string"));
}

} // namespace

void TScriptMemoryStream::SetDataString(const QString& aText)
{
    QByteArray bytes = aText.toUtf8();
    if (bytes.size() > ScriptValues::MaxStringLength)
        throw EScriptError(QStringLiteral("A stream cannot hold more than %1 bytes").arg(ScriptValues::MaxStringLength), 0, 0, false);
    Data = std::move(bytes);
    Position = Data.size();
}

void DefineScriptStandardLists(TScripter& aScripter)
{
    DefineStringList(aScripter);
    DefineIntegerList(aScripter);
    DefineStreams(aScripter);
}
