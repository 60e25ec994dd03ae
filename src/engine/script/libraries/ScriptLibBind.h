#pragma once

// What the script libraries share. Members whose model signature does not fit
// the script's directly (references handed out as objects, indexes that need a
// range check, counters that must not go below zero) bind through a small
// function of their own, one line a member:
//   using namespace ScriptLib;
//   Fn(cls, Txt("Name"), +[](TFoo& o, int a) { ... }, Txt("a: integer"));
// An enumeration parameter is typed as the enumeration: the binder checks the
// ordinal a script gives, so no member checks it by hand.

#include "foundation/model/EnumTypes.h"
#include "platform/script/ScriptBinder.h"

#include <initializer_list>
#include <memory>

namespace ScriptLib {

using K = TScriptKind;

// Member names and parameter texts are plain ASCII.
inline QString Txt(const char* aText)
{
    return QString::fromLatin1(aText);
}

// The current object of a member, or a run-time error without one.
template <class T>
T& SelfOf(TScriptMachine& m)
{
    if (!m.CurrentObject()) throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
    return *static_cast<T*>(m.CurrentObject());
}

// A run-time error for an index outside what the model holds.
inline void CheckIndex(long long aIndex, long long aLow, long long aHigh, const char* aWhat)
{
    if (aIndex < aLow || aIndex > aHigh)
        throw EScriptError(QStringLiteral("%1 index %2 out of range (%3..%4)")
                               .arg(QLatin1String(aWhat)).arg(aIndex).arg(aLow).arg(aHigh), 0, 0, false);
}

// A list's item at an index a script gives; one outside the list is a run-time error.
template <class L>
auto* ItemAt(L& aList, long long aIndex, const char* aWhat)
{
    CheckIndex(aIndex, 0, aList.Count() - 1, aWhat);
    decltype(auto) item = aList.Items(static_cast<int>(aIndex));
    if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(item)>>)
        return const_cast<std::remove_const_t<std::remove_pointer_t<std::remove_reference_t<decltype(item)>>>*>(item);
    else
        return const_cast<std::remove_const_t<std::remove_reference_t<decltype(item)>>*>(&item);
}

// Argument aIndex of a call, converted as the binder converts a typed parameter.
template <class X>
X Arg(TScriptMachine& m, int aIndex)
{
    return ScriptBind::TConv<X>::From(m.Scripter(), m.GetInputArg(aIndex));
}

// The bit mask of a set constant: bit n for ordinal n.
template <class E>
int64_t Mask(std::initializer_list<E> aValues)
{
    int64_t mask = 0;
    for (E e : aValues) mask |= int64_t(1) << static_cast<int>(e);
    return mask;
}

// An object argument that must be given, checked against its class.
template <class T>
T& ObjectArg(TScriptMachine& m, int aIndex, const TScriptClass& aClass)
{
    auto* p = static_cast<T*>(m.GetInputObject(aIndex, &aClass));
    if (!p) throw EScriptError(QStringLiteral("Argument %1 needs an object of class %2").arg(aIndex + 1).arg(aClass.Name()), 0, 0, false);
    return *p;
}

// The script value of a model object (nil stays nil).
template <class C>
TScriptValue ObjectValue(TScripter& s, C* p)
{
    return ScriptBind::TConv<C*>::To(s, p);
}

// No step before a copy.
struct TNoStep
{
    template <class... A>
    void operator()(A&&...) const {}
};

// "Assign" copying another object of the class, or of the class S the model
// copies from. nil is a run-time error; an object assigned to itself stays as it
// is. aBefore(scripter, object) runs just before the copy: it forgets the handles
// of the items the copy frees, or refuses while a calculation runs.
template <class T, class S = T, class F = TNoStep>
TScriptMethod& DefineAssign(TScriptClass& aClass, const QString& aParamText, F aBefore = {})
{
    TScriptClass* cls = &aClass;
    return aClass.DefineMethod(QStringLiteral("Assign"), 1, TScriptKind::Unassigned, nullptr, [cls, aBefore](TScriptMachine& m) {
        T& self = SelfOf<T>(m);
        const S& source = ObjectArg<S>(m, 0, std::is_same_v<S, T> ? *cls : ScriptBind::ClassOf<S>(m.Scripter()));
        if (&source == &self) return;
        aBefore(m.Scripter(), self);
        if constexpr (requires(T& a, const S& b) { a.Assign(b); })
            self.Assign(source);
        else if constexpr (requires(T* a, const S& b) { b.AssignTo(a); })
            source.AssignTo(&self);
        else
            self = source;
    }, false, 0, aParamText);
}

// The handle of an object a script's Create made: the script owns it, and a
// tracked object's end is seen should a list it joins free it later.
template <class T>
TScriptValue CreatedValue(TScriptMachine& m, T* aObject, TScriptClass& aClass)
{
    if constexpr (std::is_base_of_v<TLifetimeTracked, T>)
        return m.Scripter().ObjectToValue(aObject, &aClass, true, aObject->AliveFlag());
    else
        return m.Scripter().ObjectToValue(aObject, &aClass, true);
}

// A class-level "Create" whose arguments aMake reads from the call.
template <class T, class F>
TScriptMethod& Creator(TScriptClass& aClass, int aArgCount, F aMake, const QString& aParamText = QString())
{
    aClass.SetFactory([aMake](TScriptMachine& m) -> void* { return static_cast<T*>(aMake(m)); });
    aClass.SetDestructor([](void* p) { delete static_cast<T*>(p); });
    TScriptClass* self = &aClass;
    return aClass.DefineMethod(QStringLiteral("Create"), aArgCount, TScriptKind::Object, self, [self](TScriptMachine& m) {
        m.ReturnOutputArg(CreatedValue(m, static_cast<T*>(self->Factory()(m)), *self));
    }, true, 0, aParamText);
}

// A class-level "Create" that builds the class named in the call, as a
// virtual constructor does: that class must have a factory of its own (each
// concrete class sets one, reading the arguments of this Create); a class
// without one is abstract to scripts and raises.
inline TScriptMethod& VirtualCreator(TScriptClass& aClass, int aArgCount, const QString& aParamText)
{
    TScriptClass* self = &aClass;
    return aClass.DefineMethod(QStringLiteral("Create"), aArgCount, TScriptKind::Object, self, [self](TScriptMachine& m) {
        TScriptClass* cls = m.CurrentClass() ? m.CurrentClass() : self;
        if (!cls->Factory() || !cls->InheritsFrom(self))
            throw EScriptError(QStringLiteral("Abstract error: %1 cannot be created").arg(cls->Name()), 0, 0, false);
        m.ReturnOutputArg(m.Scripter().ObjectToValue(cls->Factory()(m), cls, true));
    }, true, 0, aParamText);
}

// The factory and destructor of a concrete class for VirtualCreator; aMake
// returns the new object as the base B the class's members take it as.
template <class B, class F>
void ConcreteFactory(TScriptClass& aClass, F aMake)
{
    aClass.SetFactory([aMake](TScriptMachine& m) -> void* { return static_cast<B*>(aMake(m)); });
    aClass.SetDestructor([](void* p) { delete static_cast<B*>(p); });
}

// A class-level "Create" of an object that works over the object of argument
// aOverArg, which it keeps by reference: the script owns the new object, and
// its handle turns stale once that other object goes.
template <class T, class F>
TScriptMethod& CreatorOver(TScriptClass& aClass, int aArgCount, int aOverArg, F aMake, const QString& aParamText)
{
    aClass.SetFactory([aMake](TScriptMachine& m) -> void* { return static_cast<T*>(aMake(m)); });
    aClass.SetDestructor([](void* p) { delete static_cast<T*>(p); });
    TScriptClass* self = &aClass;
    return aClass.DefineMethod(QStringLiteral("Create"), aArgCount, TScriptKind::Object, self, [self, aOverArg](TScriptMachine& m) {
        void* made = self->Factory()(m);
        m.ReturnOutputArg(m.Scripter().CreatedOver(made, self, m.GetInputArg(aOverArg)));
    }, true, 0, aParamText);
}

// An instance method.
template <class T, class R, class... A>
TScriptMethod& Fn(TScriptClass& aClass, const QString& aName, R (*aFn)(T&, A...), const QString& aParamText = QString(),
                  int aOptional = 0, TScriptKind aAs = TScriptKind::Unassigned)
{
    const auto defs = ScriptBind::Defaults(aParamText);
    TScriptMethod& m = aClass.DefineMethod(aName, static_cast<int>(sizeof...(A)), ScriptBind::KindOf<R>(aAs), nullptr,
        [aFn, defs, aAs](TScriptMachine& mc) {
            T& o = SelfOf<T>(mc);
            ScriptBind::Invoke<R, A...>(mc, [&](auto&&... a) -> R { return aFn(o, a...); }, defs, aAs,
                                        std::index_sequence_for<A...>{});
        }, false, aOptional, aParamText);
    m.VarArgMask = ScriptBind::VarMask<A...>(std::index_sequence_for<A...>{});
    return m;
}

// An instance method that also needs the scripter (to forget the items a list frees).
template <class T, class R, class... A>
TScriptMethod& FnS(TScriptClass& aClass, const QString& aName, R (*aFn)(TScripter&, T&, A...), const QString& aParamText = QString(),
                   int aOptional = 0, TScriptKind aAs = TScriptKind::Unassigned)
{
    const auto defs = ScriptBind::Defaults(aParamText);
    TScriptMethod& m = aClass.DefineMethod(aName, static_cast<int>(sizeof...(A)), ScriptBind::KindOf<R>(aAs), nullptr,
        [aFn, defs, aAs](TScriptMachine& mc) {
            T& o = SelfOf<T>(mc);
            TScripter& s = mc.Scripter();
            ScriptBind::Invoke<R, A...>(mc, [&](auto&&... a) -> R { return aFn(s, o, a...); }, defs, aAs,
                                        std::index_sequence_for<A...>{});
        }, false, aOptional, aParamText);
    m.VarArgMask = ScriptBind::VarMask<A...>(std::index_sequence_for<A...>{});
    return m;
}

// Before a list frees or moves its items: handles to them turn stale instead of dangling.
template <class L>
void ForgetItems(TScripter& aScripter, const L& aList)
{
    for (int i = 0; i < aList.Count(); ++i)
        aScripter.ForgetObject(const_cast<void*>(static_cast<const void*>(&aList.Items(i))));
}

// The same for a list whose items hold lists of their own (aInner(item) gives one).
template <class L, class F>
void ForgetItems(TScripter& aScripter, const L& aList, F aInner)
{
    for (int i = 0; i < aList.Count(); ++i) ForgetItems(aScripter, aInner(aList.Items(i)));
    ForgetItems(aScripter, aList);
}

// A class-level method: no object needed.
template <class R, class... A>
TScriptMethod& ClassFn(TScriptClass& aClass, const QString& aName, R (*aFn)(A...), const QString& aParamText = QString(),
                       int aOptional = 0, TScriptKind aAs = TScriptKind::Unassigned)
{
    const auto defs = ScriptBind::Defaults(aParamText);
    TScriptMethod& m = aClass.DefineMethod(aName, static_cast<int>(sizeof...(A)), ScriptBind::KindOf<R>(aAs), nullptr,
        [aFn, defs, aAs](TScriptMachine& mc) {
            ScriptBind::Invoke<R, A...>(mc, aFn, defs, aAs, std::index_sequence_for<A...>{});
        }, true, aOptional, aParamText);
    m.VarArgMask = ScriptBind::VarMask<A...>(std::index_sequence_for<A...>{});
    return m;
}

// A read-only property.
template <class T, class R>
TScriptProp& Get(TScriptClass& aClass, const QString& aName, R (*aGet)(T&), TScriptKind aAs = TScriptKind::Unassigned)
{
    return aClass.DefineProp(aName, ScriptBind::KindOf<R>(aAs),
        [aGet, aAs](TScriptMachine& m) { m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), aGet(SelfOf<T>(m)), aAs)); });
}

// A read/write property.
template <class T, class R, class V>
TScriptProp& GetSet(TScriptClass& aClass, const QString& aName, R (*aGet)(T&), void (*aSet)(T&, V),
                    TScriptKind aAs = TScriptKind::Unassigned)
{
    return aClass.DefineProp(aName, ScriptBind::KindOf<R>(aAs),
        [aGet, aAs](TScriptMachine& m) { m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), aGet(SelfOf<T>(m)), aAs)); },
        [aSet](TScriptMachine& m) {
            aSet(SelfOf<T>(m), ScriptBind::TConv<ScriptBind::TPlain<V>>::From(m.Scripter(), m.GetInputArg(0)));
        });
}

// A write-only property.
template <class T, class V>
TScriptProp& Set(TScriptClass& aClass, const QString& aName, void (*aSet)(T&, V), TScriptKind aKind)
{
    return aClass.DefineProp(aName, aKind,
        [](TScriptMachine&) { throw EScriptError(QStringLiteral("This property can only be written"), 0, 0, false); },
        [aSet](TScriptMachine& m) {
            aSet(SelfOf<T>(m), ScriptBind::TConv<ScriptBind::TPlain<V>>::From(m.Scripter(), m.GetInputArg(0)));
        });
}

// A read-only property with one index.
template <class T, class R, class I>
TScriptProp& Indexed(TScriptClass& aClass, const QString& aName, R (*aGet)(T&, I), TScriptKind aAs = TScriptKind::Unassigned)
{
    return aClass.DefineProp(aName, ScriptBind::KindOf<R>(aAs),
        [aGet, aAs](TScriptMachine& m) {
            const I idx = ScriptBind::TConv<ScriptBind::TPlain<I>>::From(m.Scripter(), m.GetArrayIndex(0));
            m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), aGet(SelfOf<T>(m), idx), aAs));
        }, {}, nullptr, false, 1);
}

// A list's Count and its default property Items, the index checked against the count.
template <class L>
void ListItems(TScriptClass& aClass, const char* aWhat)
{
    Get(aClass, Txt("Count"), +[](L& o) { return o.Count(); });
    aClass.DefineProp(Txt("Items"), TScriptKind::Object, [aWhat](TScriptMachine& m) {
        m.ReturnOutputArg(ObjectValue(m.Scripter(), ItemAt(SelfOf<L>(m), m.GetArrayIndex(0).ToInteger(), aWhat)));
    }, {}, nullptr, false, 1);
    aClass.SetDefaultProperty(Txt("Items"));
}

// A read-only property with three indexes.
template <class T, class R, class I, class J, class L>
TScriptProp& Indexed3(TScriptClass& aClass, const QString& aName, R (*aGet)(T&, I, J, L), TScriptKind aAs = TScriptKind::Unassigned)
{
    return aClass.DefineProp(aName, ScriptBind::KindOf<R>(aAs),
        [aGet, aAs](TScriptMachine& m) {
            auto& s = m.Scripter();
            const I i = ScriptBind::TConv<ScriptBind::TPlain<I>>::From(s, m.GetArrayIndex(0));
            const J j = ScriptBind::TConv<ScriptBind::TPlain<J>>::From(s, m.GetArrayIndex(1));
            const L k = ScriptBind::TConv<ScriptBind::TPlain<L>>::From(s, m.GetArrayIndex(2));
            m.ReturnOutputArg(ScriptBind::ToScript(s, aGet(SelfOf<T>(m), i, j, k), aAs));
        }, {}, nullptr, false, 3);
}

// A script-visible class with no constructor and no destructor: scripts reach
// only objects the model hands them and can never free one.
template <class T>
TScriptClass& ModelClass(TScripter& aScripter, const QString& aName, const QString& aAncestor = QStringLiteral("TObject"))
{
    TScriptClass& c = aScripter.DefineClass(aName, aAncestor);
    aScripter.MapType(typeid(T), c);
    return c;
}

// The class of a model type another library binds; defined here, without
// members, only when that library is absent, so objects can still be handed on.
template <class T>
TScriptClass& EnsureModelClass(TScripter& aScripter, const QString& aName, const QString& aAncestor = QStringLiteral("TObject"))
{
    if (TScriptClass* c = aScripter.ClassOfType(typeid(T))) return *c;
    return ModelClass<T>(aScripter, aName, aAncestor);
}

// A class for names only: scripts may name it and test objects against it.
inline TScriptClass& NameOnlyClass(TScripter& aScripter, const QString& aName, const QString& aAncestor = QStringLiteral("TObject"))
{
    return aScripter.DefineClass(aName, aAncestor);
}

// The INI text objects hosts hand to scripts: no members, only passed on to the model.
template <class TIni>
TScriptClass& IniFileClass(TScripter& aScripter)
{
    if (TScriptClass* c = aScripter.ClassOfType(typeid(TIni))) return *c;
    aScripter.DefineClass(QStringLiteral("TCustomINIFile"), QStringLiteral("TObject"));
    return ModelClass<TIni>(aScripter, QStringLiteral("TMemINIFile"), QStringLiteral("TCustomINIFile"));
}

} // namespace ScriptLib
