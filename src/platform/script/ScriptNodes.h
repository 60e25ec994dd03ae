#pragma once

// The tree the compiler builds: every name already resolved to a slot, a
// routine or a host definition, so running it does no look-up by text except
// for members of host objects, which cache their definition per class.

#include "platform/script/ScriptInternal.h"

namespace ScriptEngine {

using ScriptValues::TBinaryOp;

// The value an array element takes: arrays are copied, so no array holds
// itself or another's storage, and they nest at most MaxArrayNesting deep.
TScriptValue ElementValue(const TScriptValue& v, int aDepth = 0);

// --- values and variables ---

struct TConstExpr : TExpr
{
    TScriptValue Value;
    TScriptValue Eval(TExec&) const override { return Value; }
    bool IsConstant() const override { return true; }
};

struct TVarExpr : TExpr
{
    enum TWhere : uint8_t { Local, Global, Ref };
    TWhere Where = Local;
    int Slot = 0;
    std::shared_ptr<TTypeSpec> VarType;
    bool ReadOnly = false;

    inline TScriptValue* Ptr(TExec& ex) const
    {
        switch (Where) {
        case Local: return &ex.Frame.Locals[Slot];
        case Global: return &ex.Globals[Slot];
        default: return ex.Frame.Refs[Slot];
        }
    }
    TScriptValue Eval(TExec& ex) const override { return *Ptr(ex); }
    TScriptValue* Address(TExec& ex) const override { return Ptr(ex); }
    bool IsAddressable() const override { return !ReadOnly; }
    bool IsStableAddress() const override { return !ReadOnly; }
    void Store(TExec& ex, const TScriptValue& v) const override
    {
        TScriptValue* p = Ptr(ex);
        if (!VarType) {
            if (!v.IsArray() || !v.RawArray()->IsStatic) {
                *p = v;
                return;
            }
        } else if (VarType->Base == TTypeSpec::Integer && v.IsInteger()) {
            *p = v;
            return;
        }
        try {
            *p = Coerce(v, VarType.get());
        } catch (...) {
            Rethrow(this);
        }
    }
    const TTypeSpec* Type() const override { return VarType.get(); }
};

struct TNamedObjectExpr : TExpr
{
    int Slot = 0;
    TScriptValue Eval(TExec& ex) const override { return ex.S.ObjectValues[Slot]; }
};

// --- operators ---

// One operator on two values, with short paths for two integers and two doubles.
inline TScriptValue ApplyBinary(const TNode* at, TBinaryOp op, const TScriptValue& a, const TScriptValue& b)
{
    if (a.IsInteger() && b.IsInteger()) {
        const int64_t x = a.RawInt(), y = b.RawInt();
        switch (op) {
        case TBinaryOp::Add: return TScriptValue(static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y)));
        case TBinaryOp::Sub: return TScriptValue(static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y)));
        case TBinaryOp::Mul: return TScriptValue(static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y)));
        case TBinaryOp::Lt: return TScriptValue(x < y);
        case TBinaryOp::Le: return TScriptValue(x <= y);
        case TBinaryOp::Gt: return TScriptValue(x > y);
        case TBinaryOp::Ge: return TScriptValue(x >= y);
        case TBinaryOp::Eq: return TScriptValue(x == y);
        case TBinaryOp::Ne: return TScriptValue(x != y);
        case TBinaryOp::Mod: if (y > 0) return TScriptValue(x % y); break;
        case TBinaryOp::IntDiv: if (y > 0) return TScriptValue(x / y); break;
        default: break;
        }
    } else if (a.Kind() == TScriptKind::Double && b.Kind() == TScriptKind::Double) {
        const double x = a.RawDouble(), y = b.RawDouble();
        switch (op) {
        case TBinaryOp::Add: return TScriptValue(x + y);
        case TBinaryOp::Sub: return TScriptValue(x - y);
        case TBinaryOp::Mul: return TScriptValue(x * y);
        case TBinaryOp::Lt: return TScriptValue(x < y);
        case TBinaryOp::Gt: return TScriptValue(x > y);
        default: break;
        }
    }
    try {
        return ScriptValues::Binary(op, a, b);
    } catch (...) {
        Rethrow(at);
    }
}

struct TBinaryExpr : TExpr
{
    TBinaryOp Op;
    TExprPtr L, R;
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        TScriptValue a = L->Eval(ex);
        TScriptValue b = R->Eval(ex);
        return ApplyBinary(this, Op, a, b);
    }
};

// An operator with a whole-number literal on the right ("i * 3", "n mod 7").
struct TBinaryIntConstExpr : TExpr
{
    TBinaryOp Op;
    TExprPtr L;
    int64_t K = 0;
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        return ApplyBinary(this, Op, L->Eval(ex), TScriptValue(K));
    }
};

// "and" / "or" of a with the value of r, evaluated only when a does not decide.
template <class F>
inline TScriptValue ApplyShortCircuit(const TNode* at, bool aIsAnd, TScriptValue a, F&& r)
{
    if (a.Kind() == TScriptKind::Boolean) {
        if (aIsAnd ? !a.RawBool() : a.RawBool()) return a;
        TScriptValue b = r();
        if (b.Kind() == TScriptKind::Boolean) return b;
        try { return TScriptValue(b.ToBool()); } catch (...) { Rethrow(at); }
    }
    TScriptValue b = r();
    try {
        return ScriptValues::Binary(aIsAnd ? TBinaryOp::And : TBinaryOp::Or, a, b);
    } catch (...) {
        Rethrow(at);
    }
}

// Three or more operands of one precedence level ("a + b - c + ...", "x and y
// and z"), taken left to right in a loop: however long the chain, running or
// freeing it never recurses.
struct TChainExpr : TExpr
{
    struct TLink : TNode
    {
        enum TKind : uint8_t { Plain, And, Or };
        TKind Kind = Plain;
        TBinaryOp Op = TBinaryOp::Add;
        TExprPtr R;              // null when HasK
        bool HasK = false;       // a whole-number literal on the right
        int64_t K = 0;
    };
    TExprPtr First;
    std::vector<TLink> Links;

    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        TScriptValue acc = First->Eval(ex);
        for (const TLink& k : Links) {
            if (k.Kind != TLink::Plain)
                acc = ApplyShortCircuit(&k, k.Kind == TLink::And, std::move(acc), [&] { return k.R->Eval(ex); });
            else if (k.HasK)
                acc = ApplyBinary(&k, k.Op, acc, TScriptValue(k.K));
            else
                acc = ApplyBinary(&k, k.Op, acc, k.R->Eval(ex));
        }
        return acc;
    }
};

// "and" / "or" on booleans stop at the left operand when it decides.
struct TShortCircuitExpr : TExpr
{
    bool IsAnd = true;
    TExprPtr L, R;
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        return ApplyShortCircuit(this, IsAnd, L->Eval(ex), [&] { return R->Eval(ex); });
    }
};

struct TUnaryExpr : TExpr
{
    bool IsNot = false;
    TExprPtr E;
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        TScriptValue a = E->Eval(ex);
        try {
            return IsNot ? ScriptValues::Not(a) : ScriptValues::Negate(a);
        } catch (...) {
            Rethrow(this);
        }
    }
};

// "[a, b..c]": an array of the elements (Format's arguments); as a set it
// converts to the bit mask of its elements.
struct TSetExpr : TExpr
{
    std::vector<std::pair<TExprPtr, TExprPtr>> Items;  // second is null for a single element
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        auto arr = std::make_shared<TScriptArray>();
        for (const auto& [lo, hi] : Items) {
            if (!hi) {
                // An array element is a copy, as a stored element is.
                TScriptValue v = lo->Eval(ex);
                try {
                    arr->Items.push_back(ElementValue(v));
                } catch (...) {
                    Rethrow(this);
                }
                continue;
            }
            int64_t a, b;
            try {
                a = lo->Eval(ex).ToInteger();
                b = hi->Eval(ex).ToInteger();
            } catch (...) {
                Rethrow(this);
            }
            if (a > b) continue;
            const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
            if (span > 255) Fail(this, QStringLiteral("Set range %1..%2 too large").arg(a).arg(b), QStringLiteral("ERangeError"));
            for (uint64_t k = 0; k <= span; ++k) arr->Items.push_back(TScriptValue(static_cast<int64_t>(static_cast<uint64_t>(a) + k)));
        }
        try {
            return TScriptValue::Array(std::move(arr));
        } catch (...) {
            Rethrow(this);
        }
    }
};

// "x in [a, b..c]" tests the ranges directly, so characters and strings work too.
struct TInRangesExpr : TExpr
{
    TExprPtr E;
    std::vector<std::pair<TExprPtr, TExprPtr>> Items;
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        TScriptValue v = E->Eval(ex);
        if (v.IsString() && v.RawString().size() == 1) v = TScriptValue(static_cast<int64_t>(v.RawString().at(0).unicode()));
        try {
            for (const auto& [lo, hi] : Items) {
                TScriptValue a = lo->Eval(ex);
                if (a.IsString() && a.RawString().size() == 1) a = TScriptValue(static_cast<int64_t>(a.RawString().at(0).unicode()));
                if (!hi) {
                    if (ScriptValues::Equal(v, a)) return TScriptValue(true);
                    continue;
                }
                TScriptValue b = hi->Eval(ex);
                if (b.IsString() && b.RawString().size() == 1) b = TScriptValue(static_cast<int64_t>(b.RawString().at(0).unicode()));
                if (ScriptValues::Compare(v, a) >= 0 && ScriptValues::Compare(v, b) <= 0) return TScriptValue(true);
            }
        } catch (...) {
            Rethrow(this);
        }
        return TScriptValue(false);
    }
};

// "x in mask" for a set held as an integer mask.
struct TInMaskExpr : TExpr
{
    TExprPtr E, Mask;
    TScriptValue Eval(TExec& ex) const override
    {
        ex.CheckStack(this);
        try {
            const TScriptValue v = E->Eval(ex);
            const TScriptValue set = Mask->Eval(ex);
            if (set.IsArray()) {
                for (const auto& item : set.RawArray()->Items)
                    if (ScriptValues::Equal(v, item)) return TScriptValue(true);
                return TScriptValue(false);
            }
            const int64_t i = v.ToInteger();
            const uint64_t m = static_cast<uint64_t>(set.ToInteger());
            return TScriptValue(i >= 0 && i < 64 && ((m >> i) & 1u));
        } catch (...) {
            Rethrow(this);
        }
    }
};

// --- indexing: strings (1-based), arrays, default properties ---

TScriptValue* ArrayElement(TExec& ex, const TNode* n, TScriptValue& arr, const TScriptValue& index);
TScriptValue DefaultPropGet(TExec& ex, const TNode* n, const TScriptValue& obj, const std::vector<TScriptValue>& idx);
void DefaultPropSet(TExec& ex, const TNode* n, const TScriptValue& obj, const std::vector<TScriptValue>& idx, const TScriptValue& v);

struct TIndexExpr : TExpr
{
    TExprPtr Base;
    std::vector<TExprPtr> Indexes;

    TScriptValue Eval(TExec& ex) const override;
    TScriptValue* Address(TExec& ex) const override;
    bool IsAddressable() const override { return Base->IsAddressable(); }
    bool IsAssignable() const override { return true; }
    void Store(TExec& ex, const TScriptValue& v) const override;
};

// --- host members ---

struct TMemberCache
{
    mutable const TScriptClass* Class = nullptr;
    mutable const TScriptProp* Prop = nullptr;
    mutable const TScriptMethod* Method = nullptr;
    mutable const TScriptValue* Constant = nullptr;
};

// obj.Name, obj.Name(args), obj.Name[indexes] and the same on a class (TFoo.Create).
struct TMemberExpr : TExpr
{
    TExprPtr Object;              // null when StaticClass is set
    TScriptClass* StaticClass = nullptr;
    QString Name;
    std::vector<TExprPtr> Args;
    std::vector<bool> ArgRefs;    // whether each argument can be passed by reference
    bool Bracketed = false;       // Args are indexes in brackets
    TMemberCache Cache;

    TScriptValue Eval(TExec& ex) const override;
    bool IsAssignable() const override { return true; }
    void Store(TExec& ex, const TScriptValue& v) const override;
};

// A library-level routine or read-only property, resolved when compiled.
struct TLibCallExpr : TExpr
{
    const TScriptMethod* Method = nullptr;
    const TScriptProp* Prop = nullptr;
    TScriptClass* Globals = nullptr;
    std::vector<TExprPtr> Args;
    std::vector<bool> ArgRefs;
    TScriptValue Eval(TExec& ex) const override;
    bool IsAssignable() const override { return Prop && Prop->Setter; }
    void Store(TExec& ex, const TScriptValue& v) const override;
};

// A name inside "with": the member of the with-object when its class has one,
// else what the name meant outside.
struct TWithNameExpr : TExpr
{
    std::vector<std::unique_ptr<TVarExpr>> WithSlots;  // innermost first
    QString Name;
    std::vector<TExprPtr> Args;
    std::vector<bool> ArgRefs;
    bool Bracketed = false;
    bool HasParens = false;
    TExprPtr Fallback;
    mutable std::vector<std::unique_ptr<TMemberExpr>> Members;  // one per with slot

    TScriptValue Eval(TExec& ex) const override;
    bool IsAssignable() const override { return true; }
    void Store(TExec& ex, const TScriptValue& v) const override;
    const TMemberExpr* Pick(TExec& ex) const;
};

// --- script routines ---

struct TCallExpr : TExpr
{
    TRoutine* Routine = nullptr;
    std::vector<TExprPtr> Args;
    TScriptValue Eval(TExec& ex) const override;
};

// A name used before its declaration; bound once the whole script is read.
struct TDeferredExpr : TExpr
{
    QString Name;
    std::vector<TExprPtr> Args;
    bool HasParens = false;
    TExprPtr Target;
    TScriptValue Eval(TExec& ex) const override
    {
        if (!Target) Fail(this, QStringLiteral("Unknown identifier '%1'").arg(Name));
        return Target->Eval(ex);
    }
    TScriptValue* Address(TExec& ex) const override { return Target ? Target->Address(ex) : nullptr; }
    bool IsAddressable() const override { return Target && Target->IsAddressable(); }
    bool IsStableAddress() const override { return Target && Target->IsStableAddress(); }
    bool IsAssignable() const override { return !Target || Target->IsAssignable(); }
    void Store(TExec& ex, const TScriptValue& v) const override
    {
        if (!Target) Fail(this, QStringLiteral("Unknown identifier '%1'").arg(Name));
        Target->Store(ex, v);
    }
};

// --- built-in routines that need the variable, not its value ---

struct TIntrinsicExpr : TExpr
{
    enum TKind : uint8_t { Length, High, Low, Assigned, SetLength, Inc, Dec };
    TKind Kind;
    std::vector<TExprPtr> Args;
    TScriptValue Eval(TExec& ex) const override;
};

// --- statements ---

struct TExprStmt : TStmt
{
    TExprPtr E;
    TFlow Exec(TExec& ex) const override { ex.Step(this); E->Eval(ex); return TFlow::Normal; }
};

struct TAssignStmt : TStmt
{
    TExprPtr Target, Value;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        Target->Store(ex, Value->Eval(ex));
        return TFlow::Normal;
    }
};

// Assignment to a plain variable: stores without a second virtual call when no conversion is needed.
struct TAssignVarStmt : TStmt
{
    std::unique_ptr<TVarExpr> Target;
    TExprPtr Value;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        TScriptValue v = Value->Eval(ex);
        const TTypeSpec* t = Target->VarType.get();
        const bool plain = t ? ((t->Base == TTypeSpec::Integer && v.IsInteger()) || (t->Base == TTypeSpec::Double && v.Kind() == TScriptKind::Double)
                                || (t->Base == TTypeSpec::String && v.IsString()))
                             : !v.IsArray();
        if (plain) *Target->Ptr(ex) = std::move(v);
        else Target->Store(ex, v);
        return TFlow::Normal;
    }
};

struct TBlockStmt : TStmt
{
    std::vector<TStmtPtr> Body;
    TFlow Exec(TExec& ex) const override
    {
        for (const auto& s : Body) {
            const TFlow f = s->Exec(ex);
            if (f != TFlow::Normal) return f;
        }
        return TFlow::Normal;
    }
};

inline bool Truth(const TNode* n, const TScriptValue& v)
{
    if (v.Kind() == TScriptKind::Boolean) return v.RawBool();
    try { return v.ToBool(); } catch (...) { Rethrow(n); }
}

struct TIfStmt : TStmt
{
    TExprPtr Cond;
    TStmtPtr Then, Else;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        if (Truth(this, Cond->Eval(ex))) return Then ? Then->Exec(ex) : TFlow::Normal;
        return Else ? Else->Exec(ex) : TFlow::Normal;
    }
};

struct TWhileStmt : TStmt
{
    TExprPtr Cond;
    TStmtPtr Body;
    TFlow Exec(TExec& ex) const override
    {
        for (;;) {
            ex.Step(this);
            if (!Truth(this, Cond->Eval(ex))) break;
            if (!Body) continue;
            const TFlow f = Body->Exec(ex);
            if (f == TFlow::Break) break;
            if (f == TFlow::Exit) return f;
        }
        return TFlow::Normal;
    }
};

struct TRepeatStmt : TStmt
{
    TExprPtr Cond;
    TStmtPtr Body;
    TFlow Exec(TExec& ex) const override
    {
        for (;;) {
            ex.Step(this);
            const TFlow f = Body->Exec(ex);
            if (f == TFlow::Break) break;
            if (f == TFlow::Exit) return f;
            if (Truth(this, Cond->Eval(ex))) break;
        }
        return TFlow::Normal;
    }
};

struct TForStmt : TStmt
{
    std::unique_ptr<TVarExpr> Var;
    TExprPtr From, To;
    bool Down = false;
    TStmtPtr Body;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        int64_t a, b;
        try {
            a = From->Eval(ex).ToInteger();
            b = To->Eval(ex).ToInteger();
        } catch (...) {
            Rethrow(this);
        }
        if (Down ? a < b : a > b) return TFlow::Normal;
        // The last round ends the loop before the counter moves, so a bound at
        // the end of the integer range does not overflow it.
        for (int64_t i = a;; Down ? --i : ++i) {
            ex.Step(this);
            *Var->Ptr(ex) = TScriptValue(i);
            if (Body) {
                const TFlow f = Body->Exec(ex);
                if (f == TFlow::Break) break;
                if (f == TFlow::Exit) return f;
            }
            if (i == b) break;
        }
        return TFlow::Normal;
    }
};

struct TCaseStmt : TStmt
{
    struct TBranch
    {
        std::vector<std::pair<TExprPtr, TExprPtr>> Labels;
        TStmtPtr Body;
    };
    TExprPtr Selector;
    std::vector<TBranch> Branches;
    TStmtPtr Else;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        const TScriptValue v = Selector->Eval(ex);
        try {
            for (const auto& br : Branches) {
                for (const auto& [lo, hi] : br.Labels) {
                    const TScriptValue a = lo->Eval(ex);
                    const bool hit = hi ? (ScriptValues::Compare(v, a) >= 0 && ScriptValues::Compare(v, hi->Eval(ex)) <= 0)
                                        : ScriptValues::Equal(v, a);
                    if (hit) return br.Body ? br.Body->Exec(ex) : TFlow::Normal;
                }
            }
        } catch (const TScriptThrow&) {
            throw;
        } catch (const TScriptAbort&) {
            throw;
        } catch (...) {
            Rethrow(this);
        }
        return Else ? Else->Exec(ex) : TFlow::Normal;
    }
};

struct TFlowStmt : TStmt
{
    TFlow Flow;
    TExprPtr Value;       // exit(value)
    std::unique_ptr<TVarExpr> ResultOwned;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        if (Value && ResultOwned) ResultOwned->Store(ex, Value->Eval(ex));
        return Flow;
    }
};

struct TRaiseStmt : TStmt
{
    TExprPtr Value;  // null: raise the exception being handled again
    std::unique_ptr<TVarExpr> Current;  // the handler's exception slot, for a bare raise
    TFlow Exec(TExec& ex) const override;
};

struct TTryExceptStmt : TStmt
{
    struct THandler
    {
        TScriptClass* Class = nullptr;   // null: any exception
        std::unique_ptr<TVarExpr> Var;   // may be null
        TStmtPtr Body;
    };
    TStmtPtr Body;
    std::vector<THandler> Handlers;  // "on E: Class do"
    TStmtPtr Else;                   // plain except part or the else of the handlers
    std::unique_ptr<TVarExpr> CurrentSlot;
    TFlow Exec(TExec& ex) const override;
};

struct TTryFinallyStmt : TStmt
{
    TStmtPtr Body, Finally;
    TFlow Exec(TExec& ex) const override;
};

struct TWithStmt : TStmt
{
    std::vector<std::pair<std::unique_ptr<TVarExpr>, TExprPtr>> Slots;
    TStmtPtr Body;
    TFlow Exec(TExec& ex) const override
    {
        ex.Step(this);
        for (const auto& [slot, e] : Slots) *slot->Ptr(ex) = e->Eval(ex);
        return Body ? Body->Exec(ex) : TFlow::Normal;
    }
};

} // namespace ScriptEngine
