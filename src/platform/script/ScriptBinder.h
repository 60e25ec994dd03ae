#pragma once

// Table-driven bindings: one line per member, the wrapper made from the C++
// signature. Arguments convert by their C++ type (integers by the integer
// conversion, enumerations as ordinals checked against the type, sets as masks
// held in integers, objects as checked handles); non-const reference parameters
// are var arguments, written back after the call; trailing arguments the script
// leaves out take the defaults of the declared parameter text ("aDecimals: integer = 4").
//
//   TScriptBinder<TFoo>(scripter, "TFoo", "TObject")
//       .Constructor<int>("aID: integer")
//       .Method("Add", &TFoo::Add, "a: integer; b: integer = 1", 1)
//       .Prop("Value", &TFoo::Value, &TFoo::SetValue)
//       .Prop("Started", &TFoo::Started, &TFoo::SetStarted, TScriptKind::Date)
//       .IndexedProp("Cell", &TFoo::Cell, &TFoo::SetCell)
//       .Default("Cell")
//       .Event("OnChanged", &TFoo::OnChanged);
//   ScriptBind::Routine(globals, "Twice", &Twice, "x: double");

#include "platform/script/Scripter.h"

#include "foundation/model/EnumTypes.h"

#include <QVariant>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace ScriptBind {

template <class X>
using TPlain = std::remove_cv_t<std::remove_reference_t<X>>;

template <class X>
inline constexpr bool IsVarParam = std::is_lvalue_reference_v<X> && !std::is_const_v<std::remove_reference_t<X>>;

template <class C>
TScriptClass& ClassOf(TScripter& s)
{
    TScriptClass* c = s.ClassOfType(typeid(C));
    if (!c) throw EScriptError(QStringLiteral("A C++ type without a script class was used (%1)").arg(QLatin1String(typeid(C).name())), 0, 0, false);
    return *c;
}

template <class X, class = void>
struct TConv;

template <class X>
struct TConv<X, std::enable_if_t<std::is_integral_v<X> && !std::is_same_v<X, bool>>>
{
    static X From(TScripter&, const TScriptValue& v) { return static_cast<X>(v.ToInteger()); }
    static TScriptValue To(TScripter&, X x) { return TScriptValue(static_cast<int64_t>(x)); }
};
// An enumeration declared with its value names (ZARQ_ENUM) takes only its own
// ordinals: a number outside them is a run-time error, so no member needs its own check.
template <class X>
struct TConv<X, std::enable_if_t<std::is_enum_v<X>>>
{
    static X From(TScripter&, const TScriptValue& v)
    {
        const int64_t n = v.ToInteger();
        if constexpr (requires { TEnumTraits<X>::High; }) {
            if (n < TEnumTraits<X>::Low || n > TEnumTraits<X>::High)
                throw EScriptError(QStringLiteral("%1 value %2 out of range (%3..%4)")
                                       .arg(TEnumTraits<X>::Info().TypeName()).arg(n).arg(TEnumTraits<X>::Low).arg(TEnumTraits<X>::High),
                                   0, 0, false);
        }
        return static_cast<X>(n);
    }
    static TScriptValue To(TScripter&, X x) { return TScriptValue(static_cast<int64_t>(x)); }
};
template <class X>
struct TConv<X, std::enable_if_t<std::is_floating_point_v<X>>>
{
    static X From(TScripter&, const TScriptValue& v) { return static_cast<X>(v.ToDouble()); }
    static TScriptValue To(TScripter&, X x) { return TScriptValue(static_cast<double>(x)); }
};
template <>
struct TConv<bool>
{
    static bool From(TScripter&, const TScriptValue& v) { return v.ToBool(); }
    static TScriptValue To(TScripter&, bool x) { return TScriptValue(x); }
};
template <>
struct TConv<QString>
{
    static QString From(TScripter&, const TScriptValue& v) { return v.ToString(); }
    static TScriptValue To(TScripter&, const QString& x) { return TScriptValue(x); }
    // A text the member made for this call becomes the value's own, on the script's memory meter.
    static TScriptValue To(TScripter&, QString&& x) { return TScriptValue(std::move(x)); }
};
template <>
struct TConv<Currency>
{
    static Currency From(TScripter&, const TScriptValue& v) { return v.ToCurrency(); }
    static TScriptValue To(TScripter&, Currency x) { return TScriptValue(x); }
};
template <>
struct TConv<TScriptValue>
{
    static TScriptValue From(TScripter&, const TScriptValue& v) { return v; }
    static TScriptValue To(TScripter&, const TScriptValue& x) { return x; }
};
template <>
struct TConv<QVariant>
{
    static QVariant From(TScripter&, const TScriptValue& v) { return v.ToVariant(); }
    static TScriptValue To(TScripter&, const QVariant& x) { return TScriptValue::FromVariant(x); }
};
template <class X>
struct TConv<std::vector<X>>
{
    static std::vector<X> From(TScripter& s, const TScriptValue& v)
    {
        std::vector<X> out;
        if (v.IsArray())
            for (const auto& item : v.RawArray()->Items) out.push_back(TConv<X>::From(s, item));
        return out;
    }
    static TScriptValue To(TScripter& s, const std::vector<X>& x)
    {
        auto arr = std::make_shared<TScriptArray>();
        for (const auto& item : x) arr->Items.push_back(TConv<X>::To(s, item));
        return TScriptValue::Array(std::move(arr));
    }
};
template <class C>
struct TConv<C*>
{
    static C* From(TScripter& s, const TScriptValue& v) { return static_cast<C*>(s.ValueToObject(v, &ClassOf<TPlain<C>>(s))); }
    static TScriptValue To(TScripter& s, C* p)
    {
        if (!p) return TScriptValue::Object(0);
        TScriptClass* cls = nullptr;
        if constexpr (std::is_polymorphic_v<C>) cls = s.ClassOfType(typeid(*p));
        if (!cls) cls = &ClassOf<TPlain<C>>(s);
        if constexpr (std::is_base_of_v<TLifetimeTracked, C>)
            return s.ObjectToValue(const_cast<TPlain<C>*>(p), cls, false, static_cast<const TLifetimeTracked*>(p)->AliveFlag());
        else
            return s.ObjectToValue(const_cast<TPlain<C>*>(p), cls);
    }
};

template <class X>
TScriptValue ToScript(TScripter& s, X&& x, TScriptKind aAs)
{
    TScriptValue v = TConv<TPlain<X>>::To(s, std::forward<X>(x));
    if (aAs == TScriptKind::Date && (v.Kind() == TScriptKind::Double || v.IsInteger())) return TScriptValue::Date(v.ToDouble());
    return v;
}

// Default values from a declared parameter text ("= 4", "= 'x'", "= True", "= nil").
inline std::vector<TScriptValue> Defaults(const QString& aParamText)
{
    std::vector<TScriptValue> out;
    QString text = aParamText;
    for (const QString& group : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = group.indexOf(QLatin1Char('='));
        QString names = eq >= 0 ? group.left(eq) : group;
        const int colon = names.indexOf(QLatin1Char(':'));
        if (colon >= 0) names = names.left(colon);
        const int count = static_cast<int>(names.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
        TScriptValue def;
        if (eq >= 0) {
            const QString d = group.mid(eq + 1).trimmed();
            if (d.size() >= 2 && d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')))
                def = TScriptValue(d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
            else if (d.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
                def = TScriptValue::Object(0);
            else if (d.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                def = TScriptValue(true);
            else if (d.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                def = TScriptValue(false);
            else
                def = TScriptValue(d);
        }
        for (int i = 0; i < count; ++i) out.push_back(def);
    }
    return out;
}

template <class... A, size_t... I>
constexpr uint64_t VarMask(std::index_sequence<I...>)
{
    return ((IsVarParam<A> ? (uint64_t(1) << I) : uint64_t(0)) | ... | uint64_t(0));
}

template <class X>
TPlain<X> ArgAt(TScriptMachine& m, int i, const std::vector<TScriptValue>& defs)
{
    if (i < m.InputArgCount()) return TConv<TPlain<X>>::From(m.Scripter(), m.GetInputArg(i));
    return TConv<TPlain<X>>::From(m.Scripter(), i < static_cast<int>(defs.size()) ? defs[i] : TScriptValue());
}

template <class X>
void WriteBack(TScriptMachine& m, int i, const TPlain<X>& v)
{
    if constexpr (IsVarParam<X>)
        if (i < m.InputArgCount()) m.SetInputArg(i, TConv<TPlain<X>>::To(m.Scripter(), v));
}

// Calls aFn with the converted arguments, returns the result and writes var arguments back.
template <class R, class... A, class F, size_t... I>
void Invoke(TScriptMachine& m, F&& aFn, const std::vector<TScriptValue>& defs, TScriptKind aAs, std::index_sequence<I...>)
{
    std::tuple<TPlain<A>...> args{ArgAt<A>(m, static_cast<int>(I), defs)...};
    if constexpr (std::is_void_v<R>) {
        aFn(std::get<I>(args)...);
    } else {
        m.ReturnOutputArg(ToScript(m.Scripter(), aFn(std::get<I>(args)...), aAs));
    }
    (WriteBack<A>(m, static_cast<int>(I), std::get<I>(args)), ...);
}

template <class R>
TScriptKind KindOf(TScriptKind aAs)
{
    if (aAs != TScriptKind::Unassigned) return aAs;
    if constexpr (std::is_void_v<R>) return TScriptKind::Unassigned;
    else if constexpr (std::is_same_v<TPlain<R>, bool>) return TScriptKind::Boolean;
    else if constexpr (std::is_integral_v<TPlain<R>> || std::is_enum_v<TPlain<R>>) return TScriptKind::Integer;
    else if constexpr (std::is_floating_point_v<TPlain<R>>) return TScriptKind::Double;
    else if constexpr (std::is_same_v<TPlain<R>, QString>) return TScriptKind::String;
    else if constexpr (std::is_same_v<TPlain<R>, Currency>) return TScriptKind::Currency;
    else if constexpr (std::is_pointer_v<TPlain<R>>) return TScriptKind::Object;
    else return TScriptKind::Null;
}

// A library-level routine.
template <class R, class... A>
TScriptMethod& Routine(TScriptClass& aGlobals, const QString& aName, R (*aFn)(A...), const QString& aParamText = QString(),
                       int aOptional = 0, TScriptKind aAs = TScriptKind::Unassigned)
{
    const auto defs = Defaults(aParamText);
    TScriptMethod& m = aGlobals.DefineMethod(aName, static_cast<int>(sizeof...(A)), KindOf<R>(aAs), nullptr,
        [aFn, defs, aAs](TScriptMachine& mc) {
            Invoke<R, A...>(mc, aFn, defs, aAs, std::index_sequence_for<A...>{});
        }, false, aOptional, aParamText);
    m.VarArgMask = VarMask<A...>(std::index_sequence_for<A...>{});
    return m;
}

} // namespace ScriptBind

template <class T>
class TScriptBinder
{
public:
    TScriptBinder(TScripter& aScripter, const QString& aName, const QString& aAncestor = QStringLiteral("TObject"))
        : FScripter(aScripter), FClass(aScripter.DefineClass(aName, aAncestor))
    {
        aScripter.MapType(typeid(T), FClass);
        if constexpr (std::is_destructible_v<T>)
            FClass.SetDestructor([](void* p) { delete static_cast<T*>(p); });
    }

    TScriptClass& Class() const { return FClass; }

    template <class... A>
    TScriptBinder& Constructor(const QString& aParamText = QString(), int aOptional = 0)
    {
        const auto defs = ScriptBind::Defaults(aParamText);
        FClass.SetFactory([defs](TScriptMachine& m) -> void* {
            void* made = nullptr;
            ScriptBind::Invoke<void, A...>(m, [&](auto&&... a) { made = new T(a...); }, defs, TScriptKind::Unassigned,
                                           std::index_sequence_for<A...>{});
            return made;
        });
        TScriptClass* self = &FClass;
        FClass.DefineMethod(QStringLiteral("Create"), static_cast<int>(sizeof...(A)), TScriptKind::Object, self,
            [self](TScriptMachine& m) {
                // Build the class named in the call when it has its own factory.
                TScriptClass* cls = m.CurrentClass() ? m.CurrentClass() : self;
                const TScriptClass* maker = cls->FindFactoryClass();
                if (!maker) maker = self;
                void* obj = maker->Factory()(m);
                // A tracked object's end is seen should the script hand it to an owner that frees it.
                if constexpr (std::is_base_of_v<TLifetimeTracked, T>)
                    if (maker == self && obj)
                        return m.ReturnOutputArg(m.Scripter().ObjectToValue(obj, self, true, static_cast<T*>(obj)->AliveFlag()));
                m.ReturnOutputArg(m.Scripter().ObjectToValue(obj, const_cast<TScriptClass*>(maker), true));
            }, true, aOptional, aParamText);
        return *this;
    }

    template <class R, class... A>
    TScriptBinder& Method(const QString& aName, R (T::*aFn)(A...), const QString& aParamText = QString(), int aOptional = 0,
                          TScriptKind aAs = TScriptKind::Unassigned)
    {
        return Define<R, A...>(aName, [aFn](T* o, auto&&... a) -> R { return (o->*aFn)(a...); }, aParamText, aOptional, aAs);
    }
    template <class R, class... A>
    TScriptBinder& Method(const QString& aName, R (T::*aFn)(A...) const, const QString& aParamText = QString(), int aOptional = 0,
                          TScriptKind aAs = TScriptKind::Unassigned)
    {
        return Define<R, A...>(aName, [aFn](T* o, auto&&... a) -> R { return (o->*aFn)(a...); }, aParamText, aOptional, aAs);
    }

    // A read-only or read-write property through the model's getter and setter.
    template <class R, class S = std::nullptr_t>
    TScriptBinder& Prop(const QString& aName, R (T::*aGet)() const, S aSet = nullptr, TScriptKind aAs = TScriptKind::Unassigned)
    {
        return DefineProp<R>(aName, [aGet](T* o) -> R { return (o->*aGet)(); }, aSet, aAs);
    }
    // Getters that are not const (they may calculate first).
    template <class R, class S = std::nullptr_t>
    TScriptBinder& Prop(const QString& aName, R (T::*aGet)(), S aSet = nullptr, TScriptKind aAs = TScriptKind::Unassigned)
    {
        return DefineProp<R>(aName, [aGet](T* o) -> R { return (o->*aGet)(); }, aSet, aAs);
    }

    // A property over a data member.
    template <class M>
    TScriptBinder& Field(const QString& aName, M T::*aField, bool aReadOnly = false, TScriptKind aAs = TScriptKind::Unassigned)
    {
        TScriptWrapper setter;
        if (!aReadOnly)
            setter = [aField](TScriptMachine& m) { Self(m)->*aField = ScriptBind::TConv<M>::From(m.Scripter(), m.GetInputArg(0)); };
        FClass.DefineProp(aName, ScriptBind::KindOf<M>(aAs),
            [aField, aAs](TScriptMachine& m) { m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), Self(m)->*aField, aAs)); },
            std::move(setter));
        return *this;
    }

    // A property with one to three indexes: Get(i...) and Set(i..., value).
    template <class R, class... I, class S = std::nullptr_t>
    TScriptBinder& IndexedProp(const QString& aName, R (T::*aGet)(I...) const, S aSet = nullptr, TScriptKind aAs = TScriptKind::Unassigned)
    {
        return DefineIndexed<R, I...>(aName, [aGet](T* o, auto&&... idx) -> R { return (o->*aGet)(idx...); }, aSet, aAs);
    }
    template <class R, class... I, class S = std::nullptr_t>
    TScriptBinder& IndexedProp(const QString& aName, R (T::*aGet)(I...), S aSet = nullptr, TScriptKind aAs = TScriptKind::Unassigned)
    {
        return DefineIndexed<R, I...>(aName, [aGet](T* o, auto&&... idx) -> R { return (o->*aGet)(idx...); }, aSet, aAs);
    }

    TScriptBinder& Default(const QString& aPropName)
    {
        FClass.SetDefaultProperty(aPropName);
        return *this;
    }

    TScriptBinder& Const(const QString& aName, const TScriptValue& aValue)
    {
        FClass.AddConstant(aName, aValue);
        return *this;
    }

    // An event member (std::function). The script assigns a routine's name; '' or nil detaches.
    // Reference parameters of the event are passed by reference and copied back after the routine.
    template <class R, class... A>
    TScriptBinder& Event(const QString& aName, std::function<R(A...)> T::*aMember)
    {
        FClass.DefineProp(aName, TScriptKind::String,
            [](TScriptMachine& m) { m.ReturnOutputArg(TScriptValue(QString())); },
            [aMember](TScriptMachine& m) {
                T* o = Self(m);
                const TScriptValue& v = m.GetInputArg(0);
                const QString routine = v.IsString() ? v.RawString() : QString();
                if (routine.isEmpty()) {
                    o->*aMember = nullptr;
                    return;
                }
                auto disp = std::make_shared<TScriptEventDispatcher>(m.Scripter(), routine);
                o->*aMember = [disp](A... a) -> R {
                    TScripter* s = disp->Scripter();
                    if (!s || !disp->MayFire()) return R();
                    std::vector<TScriptValue> holders{ScriptBind::ToScript(*s, a, TScriptKind::Unassigned)...};
                    TScriptValue result;
                    const bool ran = disp->Fire(holders, &result);
                    CopyBack<A...>(*s, holders, std::index_sequence_for<A...>{}, a...);
                    if constexpr (!std::is_void_v<R>) {
                        if (!ran) return R();
                        return ScriptBind::TConv<ScriptBind::TPlain<R>>::From(*s, result);
                    }
                };
            });
        return *this;
    }

private:
    template <class R, class G, class S>
    TScriptBinder& DefineProp(const QString& aName, G aGet, S aSet, TScriptKind aAs)
    {
        TScriptWrapper setter;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            setter = [aSet](TScriptMachine& m) {
                (Self(m)->*aSet)(ScriptBind::TConv<ScriptBind::TPlain<R>>::From(m.Scripter(), m.GetInputArg(0)));
            };
        }
        FClass.DefineProp(aName, ScriptBind::KindOf<R>(aAs),
            [aGet, aAs](TScriptMachine& m) { m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), aGet(Self(m)), aAs)); },
            std::move(setter));
        return *this;
    }

    template <class R, class... I, class G, class S>
    TScriptBinder& DefineIndexed(const QString& aName, G aGet, S aSet, TScriptKind aAs)
    {
        static_assert(sizeof...(I) >= 1 && sizeof...(I) <= 3, "one to three indexes");
        TScriptWrapper setter;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            setter = [aSet](TScriptMachine& m) {
                CallIndexed<I...>(m, [&](auto&&... idx) {
                    (Self(m)->*aSet)(idx..., ScriptBind::TConv<ScriptBind::TPlain<R>>::From(m.Scripter(), m.GetInputArg(0)));
                }, std::index_sequence_for<I...>{});
            };
        }
        FClass.DefineProp(aName, ScriptBind::KindOf<R>(aAs),
            [aGet, aAs](TScriptMachine& m) {
                CallIndexed<I...>(m, [&](auto&&... idx) {
                    m.ReturnOutputArg(ScriptBind::ToScript(m.Scripter(), aGet(Self(m), idx...), aAs));
                }, std::index_sequence_for<I...>{});
            },
            std::move(setter), nullptr, false, static_cast<int>(sizeof...(I)));
        return *this;
    }

    static T* Self(TScriptMachine& m)
    {
        if (!m.CurrentObject()) throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
        return static_cast<T*>(m.CurrentObject());
    }

    template <class... I, class F, size_t... K>
    static void CallIndexed(TScriptMachine& m, F&& f, std::index_sequence<K...>)
    {
        f(ScriptBind::TConv<ScriptBind::TPlain<I>>::From(m.Scripter(), m.GetArrayIndex(static_cast<int>(K)))...);
    }

    template <class... A, size_t... K, class... V>
    static void CopyBack(TScripter& s, std::vector<TScriptValue>& holders, std::index_sequence<K...>, V&&... a)
    {
        auto one = [&](auto& target, size_t k) {
            using X = std::remove_reference_t<decltype(target)>;
            if constexpr (!std::is_const_v<X>) target = ScriptBind::TConv<ScriptBind::TPlain<X>>::From(s, holders[k]);
        };
        (
            [&] {
                if constexpr (ScriptBind::IsVarParam<A>) one(a, K);
            }(),
            ...);
    }

    template <class R, class... A, class F>
    TScriptBinder& Define(const QString& aName, F aCall, const QString& aParamText, int aOptional, TScriptKind aAs)
    {
        const auto defs = ScriptBind::Defaults(aParamText);
        TScriptMethod& m = FClass.DefineMethod(aName, static_cast<int>(sizeof...(A)), ScriptBind::KindOf<R>(aAs), nullptr,
            [aCall, defs, aAs](TScriptMachine& mc) {
                T* o = Self(mc);
                ScriptBind::Invoke<R, A...>(mc, [&](auto&&... a) -> R { return aCall(o, a...); }, defs, aAs,
                                            std::index_sequence_for<A...>{});
            }, false, aOptional, aParamText);
        m.VarArgMask = ScriptBind::VarMask<A...>(std::index_sequence_for<A...>{});
        return *this;
    }

    TScripter& FScripter;
    TScriptClass& FClass;
};
