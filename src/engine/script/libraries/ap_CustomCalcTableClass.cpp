#include "engine/script/libraries/ap_CustomCalcTableClass.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/plans/definitions/PlanScriptSupport.h"

#include <stdexcept>

namespace {

using ScriptLib::CheckIndex;
using ScriptLib::Fn;
using ScriptLib::Get;
using ScriptLib::GetSet;
using ScriptLib::Indexed;
using K = TScriptKind;
using X = TLookupTableAxis;
using T = TCustomCalcLookupTable;
using L = TCustomCalcLookupTables;

QString LookupS(const char* a) { return QString::fromLatin1(a); }

// Cell positions are checked: a position outside the axes stops the script.
void LookupCheckCell(const T& o, int aX, int aY)
{
    CheckIndex(aX, 0, static_cast<long long>(o.XAxis.Values.size()) - 1, "X position");
    CheckIndex(aY, 0, static_cast<long long>(o.YAxis.Values.size()) - 1, "Y position");
}

// A table whose cells were not sized to its axes has none to read or write.
template <class F>
auto LookupCells(F&& aFn)
{
    try {
        return aFn();
    } catch (const std::out_of_range&) {
        throw EScriptError(LookupS("The table's cells do not match its axes; call InitTable first"), 0, 0, false);
    }
}

void LookupCheckSized(const T& o, int aX, int aY)
{
    LookupCheckCell(o, aX, aY);
}

void LookupDefineAxis(TScripter& s)
{
    TScriptBinder<X>(s, LookupS("TLookupTableAxis")).Constructor<>();
    TScriptClass& a = *s.FindClass(LookupS("TLookupTableAxis"));
    Fn(a, LookupS("Assign"), +[](X& o, X* src) { if (src && src != &o) o.Assign(*src); }, LookupS("aTableAxis: TLookupTableAxis"));
    // The points as an array of whole numbers, ascending.
    Get(a, LookupS("Values"), +[](X& o) { return o.Values; });
    Get(a, LookupS("MinValue"), +[](X& o) { return o.MinValue(); });
    Get(a, LookupS("MaxValue"), +[](X& o) { return o.MaxValue(); });
    GetSet(a, LookupS("Name"), +[](X& o) { return o.Name; }, +[](X& o, QString v) { o.Name = std::move(v); });
}

void LookupDefineTable(TScripter& s)
{
    TScriptBinder<T>(s, LookupS("TCustomCalcLookupTable")).Constructor<>();
    TScriptClass& t = *s.FindClass(LookupS("TCustomCalcLookupTable"));
    Fn(t, LookupS("Assign"), +[](T& o, T* src) { if (src && src != &o) o = *src; }, LookupS("aLookupTable: TCustomCalcLookupTable"));
    Fn(t, LookupS("InitTable"), +[](T& o) { o.InitTable(); });
    Get(t, LookupS("XAxis"), +[](T& o) { return &o.XAxis; });
    Get(t, LookupS("YAxis"), +[](T& o) { return &o.YAxis; });
    t.DefineProp(LookupS("TableByValue"), K::Double, [](TScriptMachine& m) {
        const T& o = ScriptLib::SelfOf<T>(m);
        const double x = m.GetArrayIndex(0).ToDouble(), y = m.GetArrayIndex(1).ToDouble();
        m.ReturnOutputArg(TScriptValue(LookupCells([&] { return o.GetTableByValue(x, y); })));
    }, {}, nullptr, false, 2);
    Indexed(t, LookupS("Row"), +[](T& o, int aY) { return LookupCells([&] { return o.GetRow(aY); }); });
    Indexed(t, LookupS("RowByValue"), +[](T& o, int aY) { return LookupCells([&] { return o.GetRowByValue(aY); }); });

    GetSet(t, LookupS("Name"), +[](T& o) { return o.Name; }, +[](T& o, QString v) { o.Name = std::move(v); });
    GetSet(t, LookupS("Decimals"), +[](T& o) { return o.Decimals; }, +[](T& o, int v) { o.Decimals = v; });
    GetSet(t, LookupS("Interpolate"), +[](T& o) { return o.Interpolate; }, +[](T& o, bool v) { o.Interpolate = v; });
    GetSet(t, LookupS("Extrapolate"), +[](T& o) { return o.Extrapolate; }, +[](T& o, bool v) { o.Extrapolate = v; });
    t.DefineProp(LookupS("ValueByIndex"), K::Double,
        [](TScriptMachine& m) {
            const T& o = ScriptLib::SelfOf<T>(m);
            const int x = static_cast<int>(m.GetArrayIndex(0).ToInteger()), y = static_cast<int>(m.GetArrayIndex(1).ToInteger());
            LookupCheckSized(o, x, y);
            m.ReturnOutputArg(TScriptValue(LookupCells([&] { return o.GetValueByIndex(x, y); })));
        },
        [](TScriptMachine& m) {
            T& o = ScriptLib::SelfOf<T>(m);
            const int x = static_cast<int>(m.GetArrayIndex(0).ToInteger()), y = static_cast<int>(m.GetArrayIndex(1).ToInteger());
            LookupCheckSized(o, x, y);
            const double v = m.GetInputArg(0).ToDouble();
            LookupCells([&] { o.SetValueByIndex(x, y, v); });
        },
        nullptr, false, 2);
    t.DefineProp(LookupS("ValidByIndex"), K::Boolean,
        [](TScriptMachine& m) {
            const T& o = ScriptLib::SelfOf<T>(m);
            const int x = static_cast<int>(m.GetArrayIndex(0).ToInteger()), y = static_cast<int>(m.GetArrayIndex(1).ToInteger());
            LookupCheckSized(o, x, y);
            m.ReturnOutputArg(TScriptValue(LookupCells([&] { return o.GetValidByIndex(x, y); })));
        },
        [](TScriptMachine& m) {
            T& o = ScriptLib::SelfOf<T>(m);
            const int x = static_cast<int>(m.GetArrayIndex(0).ToInteger()), y = static_cast<int>(m.GetArrayIndex(1).ToInteger());
            LookupCheckSized(o, x, y);
            const bool v = m.GetInputArg(0).ToBool();
            LookupCells([&] { o.SetValidByIndex(x, y, v); });
        },
        nullptr, false, 2);
}

void LookupDefineTables(TScripter& s)
{
    TScriptClass& l = ScriptLib::ModelClass<L>(s, LookupS("TCustomCalcLookupTables"));
    Fn(l, LookupS("Assign"), +[](L& o, L* src) { if (src && src != &o) o.Assign(*src); }, LookupS("aLookupTables: TCustomCalcLookupTables"));
    Fn(l, LookupS("TableExists"), +[](L& o, QString n) { return o.TableExists(n); }, LookupS("aName: string"));
    Fn(l, LookupS("IndexByName"), +[](L& o, QString n) { return o.IndexByName(n); }, LookupS("aName: string"));
    Fn(l, LookupS("IndexByShortName"), +[](L& o, QString n) { return o.IndexByShortName(n); }, LookupS("aName: string"));
    Fn(l, LookupS("ByName"), +[](L& o, QString n) { return o.ByName(n); }, LookupS("aName: string"));
    Fn(l, LookupS("ByShortName"), +[](L& o, QString n) { return o.ByShortName(n); }, LookupS("aShortName: string"));
    Fn(l, LookupS("Add"), +[](L& o, QString n) { return &o.Add(n); }, LookupS("aName: string"));
}

} // namespace

void TatCustomCalcTableClassLibrary::Init(TScripter& s, TScriptClass&)
{
    LookupDefineAxis(s);
    LookupDefineTable(s);
    LookupDefineTables(s);
}
