// Running the tree: the nodes that need more than a few lines, calls,
// host members and the exception statements.

#include "platform/script/ScriptNodes.h"

// GCC cannot follow the kind of a TScriptValue through its moves and warns that
// the string member of the union may be unset; it is only read for strings.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cmath>

namespace ScriptEngine {

// ---------------------------------------------------------------- types

static TScriptValue MakeArray(const TTypeSpec& t, size_t dim)
{
    auto arr = std::make_shared<TScriptArray>();
    if (dim < t.Bounds.size()) {
        const auto [lo, hi] = t.Bounds[dim];
        arr->Low = lo;
        arr->IsStatic = true;
        const int64_t count = hi - lo + 1;
        arr->Items.reserve(static_cast<size_t>(std::max<int64_t>(count, 0)));
        for (int64_t k = 0; k < count; ++k)
            arr->Items.push_back(dim + 1 < t.Bounds.size() ? MakeArray(t, dim + 1) : DefaultValue(t.Element.get()));
    }
    return TScriptValue::Array(std::move(arr));
}

TScriptValue DefaultValue(const TTypeSpec* t)
{
    if (!t) return TScriptValue();
    switch (t->Base) {
    case TTypeSpec::Variant: return TScriptValue();
    case TTypeSpec::Integer: return TScriptValue(int64_t(0));
    case TTypeSpec::Double: return TScriptValue(0.0);
    case TTypeSpec::Currency: return TScriptValue(Currency());
    case TTypeSpec::Date: return TScriptValue::Date(0);
    case TTypeSpec::String: return TScriptValue(QString());
    case TTypeSpec::Boolean: return TScriptValue(false);
    case TTypeSpec::Object: return TScriptValue::Object(0);
    case TTypeSpec::Array: return MakeArray(*t, 0);
    }
    return TScriptValue();
}

static TScriptValue CopyStatic(const TScriptValue& v)
{
    if (!v.IsArray() || !v.RawArray()->IsStatic) return v;
    auto arr = std::make_shared<TScriptArray>(*v.RawArray());
    for (auto& item : arr->Items) item = CopyStatic(item);
    return TScriptValue::Array(std::move(arr));
}

// An array stored into an element is copied, as a variant array would be, so
// no array can come to hold itself.
TScriptValue ElementValue(const TScriptValue& v, int aDepth)
{
    if (!v.IsArray()) return v;
    if (aDepth >= ScriptValues::MaxArrayNesting)
        throw ERangeError(QStringLiteral("Arrays nested more than %1 deep").arg(ScriptValues::MaxArrayNesting));
    auto arr = std::make_shared<TScriptArray>(*v.RawArray());
    for (auto& item : arr->Items) item = ElementValue(item, aDepth + 1);
    return TScriptValue::Array(std::move(arr));
}

TScriptValue Coerce(const TScriptValue& v, const TTypeSpec* t)
{
    if (!t) return CopyStatic(v);
    switch (t->Base) {
    case TTypeSpec::Variant: return CopyStatic(v);
    case TTypeSpec::Integer: return v.IsInteger() ? v : TScriptValue(v.ToInteger());
    case TTypeSpec::Double: return v.Kind() == TScriptKind::Double ? v : TScriptValue(v.ToDouble());
    case TTypeSpec::Currency: return v.Kind() == TScriptKind::Currency ? v : TScriptValue(v.ToCurrency());
    case TTypeSpec::Date: return v.Kind() == TScriptKind::Date ? v : TScriptValue::Date(v.ToDouble());
    case TTypeSpec::String: return v.IsString() ? v : TScriptValue(v.ToString());
    case TTypeSpec::Boolean: return v.Kind() == TScriptKind::Boolean ? v : TScriptValue(v.ToBool());
    case TTypeSpec::Object:
        // Only the engine makes handles: no number turns into one.
        if (v.IsObject()) return v;
        if (v.IsEmpty()) return TScriptValue::Object(0);
        throw EConvertError(QStringLiteral("Could not convert %1 to an object").arg(v.KindName()));
    case TTypeSpec::Array:
        if (v.IsArray()) return CopyStatic(v);
        if (v.IsEmpty()) return DefaultValue(t);
        throw EConvertError(QStringLiteral("Could not convert %1 to an array").arg(v.KindName()));
    }
    return v;
}

void TExpr::Store(TExec&, const TScriptValue&) const
{
    Fail(this, QStringLiteral("Left side cannot be assigned to"));
}

int TRoutine::MinArgs() const
{
    int m = 0;
    for (const auto& p : Params)
        if (!p.HasDefault) ++m;
    return m;
}

// ---------------------------------------------------------------- errors

void Fail(const TNode* n, const QString& aMsg, const QString& aClass)
{
    TScriptThrow t;
    t.Message = aMsg;
    t.ClassName = aClass;
    if (n) { t.Row = n->Row; t.Col = n->Col; }
    throw t;
}

void Rethrow(const TNode* n)
{
    try {
        throw;
    } catch (const TScriptThrow&) {
        throw;
    } catch (const TScriptAbort&) {
        throw;
    } catch (const EScriptMemoryLimit& e) {
        TScriptAbort a{e.Message(), n ? n->Row : 0, n ? n->Col : 0};
        throw a;
    } catch (const EScriptReported& e) {
        TScriptThrow t{e.Message(), QStringLiteral("Exception"), e.Row(), e.Col(), 0, true, e.UnitName()};
        throw t;
    } catch (const EScriptError& e) {
        TScriptThrow t{e.Message(), QStringLiteral("Exception"), e.Row(), e.Col(), 0, false, QString()};
        if (t.Row == 0 && n) { t.Row = n->Row; t.Col = n->Col; }
        throw t;
    } catch (const EZeroDivide& e) {
        Fail(n, e.Message(), QStringLiteral("EZeroDivide"));
    } catch (const EInvalidOp& e) {
        Fail(n, e.Message(), QStringLiteral("EInvalidOp"));
    } catch (const EOverflow& e) {
        Fail(n, e.Message(), QStringLiteral("EOverflow"));
    } catch (const EMathError& e) {
        Fail(n, e.Message(), QStringLiteral("EMathError"));
    } catch (const EConvertError& e) {
        Fail(n, e.Message(), QStringLiteral("EConvertError"));
    } catch (const ERangeError& e) {
        Fail(n, e.Message(), QStringLiteral("ERangeError"));
    } catch (const EArgumentError& e) {
        Fail(n, e.Message(), QStringLiteral("EArgumentError"));
    } catch (const Exception& e) {
        Fail(n, e.Message());
    } catch (const std::exception& e) {
        Fail(n, QString::fromUtf8(e.what()));
    } catch (...) {
        Fail(n, QStringLiteral("Unknown error in a host routine"));
    }
}

void TExec::StackExhausted(const TNode* n)
{
    Abort(n, QStringLiteral("Script stopped: expressions or calls nested too deeply for the stack"));
}

void TExec::Abort(const TNode* n, const QString& aMsg)
{
    TScriptAbort a;
    a.Message = aMsg;
    if (n) { a.Row = n->Row; a.Col = n->Col; }
    throw a;
}

// ---------------------------------------------------------------- calls

namespace {
struct TDepthGuard
{
    int& D;
    explicit TDepthGuard(int& d) : D(d) { ++D; }
    ~TDepthGuard() { --D; }
};
struct TFrameGuard
{
    TExec& Ex;
    TFrame Saved;
    const TNode* Pos;
    TFrameGuard(TExec& ex, const TFrame& f) : Ex(ex), Saved(ex.Frame), Pos(ex.Pos) { ex.Frame = f; }
    ~TFrameGuard() { Ex.Frame = Saved; Ex.Pos = Pos; }
};
} // namespace

TScriptValue CallRoutine(TExec& ex, const TRoutine& r, TScriptValue* aArgs, TScriptValue* const* aRefs, int aArgc, const TNode* aSite)
{
    TDepthGuard depth(ex.S.Depth);
    if (ex.S.MaxDepth > 0 && ex.S.Depth > ex.S.MaxDepth)
        ex.Abort(aSite, QStringLiteral("Script stopped: more than %1 nested calls").arg(ex.S.MaxDepth));
    // Deep expressions in deep recursion could still exhaust the thread's stack.
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (ex.S.StackBase > here && ex.S.StackBase - here > MaxStackBytes)
        ex.Abort(aSite, QStringLiteral("Script stopped: nested calls use too much stack"));
    if (!r.Body) Fail(aSite, QStringLiteral("Routine '%1' is declared but has no body").arg(r.Name));

    constexpr int kInline = 12;
    TScriptValue inlineLocals[kInline];
    TScriptValue* inlineRefs[kInline];
    std::unique_ptr<TScriptValue[]> heapLocals;
    std::unique_ptr<TScriptValue*[]> heapRefs;
    TScriptValue* locals = inlineLocals;
    TScriptValue** refs = inlineRefs;
    if (r.FrameSize > kInline) {
        heapLocals.reset(new TScriptValue[r.FrameSize]);
        heapRefs.reset(new TScriptValue*[r.FrameSize]);
        locals = heapLocals.get();
        refs = heapRefs.get();
    }
    const int np = static_cast<int>(r.Params.size());
    try {
        for (int i = 0; i < np; ++i) {
            const TParam& p = r.Params[i];
            if (i < aArgc) {
                if (p.ByRef) refs[i] = aRefs[i];
                else locals[i] = p.Type ? Coerce(aArgs[i], p.Type.get()) : std::move(aArgs[i]);
            } else {
                locals[i] = p.Type ? Coerce(p.Default, p.Type.get()) : p.Default;
                refs[i] = &locals[i];
            }
        }
    } catch (...) {
        Rethrow(aSite);
    }
    for (const auto& [slot, type] : r.TypedLocals) locals[slot] = DefaultValue(type.get());

    TFrameGuard guard(ex, TFrame{locals, refs, &r});
    r.Body->Exec(ex);
    if (r.IsFunction) return std::move(locals[r.ResultSlot]);
    return TScriptValue();
}

// Argument values and their addresses for one call: on the stack for the
// usual few, on the heap beyond that.
struct TArgBuffer
{
    static constexpr int kInline = 8;
    TScriptValue InlineValues[kInline];
    TScriptValue* InlineRefs[kInline];
    std::vector<TScriptValue> BigValues;
    std::vector<TScriptValue*> BigRefs;
    TScriptValue* Values = InlineValues;
    TScriptValue** Refs = InlineRefs;

    explicit TArgBuffer(int aCount)
    {
        if (aCount > kInline) {
            BigValues.resize(size_t(aCount));
            BigRefs.resize(size_t(aCount));
            Values = BigValues.data();
            Refs = BigRefs.data();
        }
    }
    TArgBuffer(const TArgBuffer&) = delete;
    TArgBuffer& operator=(const TArgBuffer&) = delete;
};

TScriptValue TCallExpr::Eval(TExec& ex) const
{
    ex.CheckStack(this);
    const int n = static_cast<int>(Args.size());
    TArgBuffer buffer(n);
    TScriptValue* a = buffer.Values;
    TScriptValue** rf = buffer.Refs;
    bool writeBack = false;
    for (int i = 0; i < n; ++i) {
        if (Routine->Params[i].ByRef) {
            if (Args[i]->IsStableAddress()) {
                rf[i] = Args[i]->Address(ex);
            } else {
                // An array element may move while the routine runs: pass a copy and store it back.
                a[i] = Args[i]->Eval(ex);
                rf[i] = &a[i];
                writeBack = true;
            }
            if (!rf[i]) Fail(Args[i].get(), QStringLiteral("Argument %1 of '%2' must be a variable").arg(i + 1).arg(Routine->Name));
        } else {
            a[i] = Args[i]->Eval(ex);
        }
    }
    TScriptValue result = CallRoutine(ex, *Routine, a, rf, n, this);
    if (writeBack)
        for (int i = 0; i < n; ++i)
            if (Routine->Params[i].ByRef && !Args[i]->IsStableAddress()) Args[i]->Store(ex, a[i]);
    return result;
}

// ---------------------------------------------------------------- indexing

TScriptValue* ArrayElement(TExec& ex, const TNode* n, TScriptValue& arr, const TScriptValue& index)
{
    int64_t i;
    try { i = index.ToInteger(); } catch (...) { Rethrow(n); }
    TScriptArray& a = *arr.RawArray();
    int64_t k = -1;
    if (__builtin_sub_overflow(i, a.Low, &k) || k < 0 || k >= static_cast<int64_t>(a.Items.size()))
        Fail(n, QStringLiteral("Array index %1 out of bounds (%2..%3)").arg(i).arg(a.Low).arg(a.Low + int64_t(a.Items.size()) - 1),
             QStringLiteral("ERangeError"));
    return &a.Items[static_cast<size_t>(k)];
}

static TScriptValue StringChar(const TNode* n, const QString& s, const TScriptValue& index)
{
    int64_t i;
    try { i = index.ToInteger(); } catch (...) { Rethrow(n); }
    if (i < 1 || i > s.size())
        Fail(n, QStringLiteral("String index %1 out of range (1..%2)").arg(i).arg(s.size()), QStringLiteral("ERangeError"));
    return TScriptValue(QString(s.at(static_cast<int>(i - 1))));
}

TScriptValue TIndexExpr::Eval(TExec& ex) const
{
    ex.CheckStack(this);
    TScriptValue base = Base->Eval(ex);
    if (base.IsObject()) {
        std::vector<TScriptValue> idx;
        for (const auto& e : Indexes) idx.push_back(e->Eval(ex));
        return DefaultPropGet(ex, this, base, idx);
    }
    for (size_t k = 0; k < Indexes.size(); ++k) {
        TScriptValue i = Indexes[k]->Eval(ex);
        if (base.IsArray()) {
            TScriptValue next = *ArrayElement(ex, this, base, i);
            base = std::move(next);
        } else if (base.IsString()) {
            base = StringChar(this, base.RawString(), i);
        } else {
            Fail(this, QStringLiteral("%1 value cannot be indexed").arg(base.KindName()));
        }
    }
    return base;
}

TScriptValue* TIndexExpr::Address(TExec& ex) const
{
    TScriptValue* p = Base->Address(ex);
    if (!p) return nullptr;
    for (const auto& e : Indexes) {
        if (!p->IsArray()) return nullptr;
        p = ArrayElement(ex, this, *p, e->Eval(ex));
    }
    return p;
}

void TIndexExpr::Store(TExec& ex, const TScriptValue& v) const
{
    TScriptValue* p = Base->Address(ex);
    TScriptValue holder;
    if (!p) {
        holder = Base->Eval(ex);
        p = &holder;
    }
    if (p->IsObject()) {
        std::vector<TScriptValue> idx;
        for (const auto& e : Indexes) idx.push_back(e->Eval(ex));
        DefaultPropSet(ex, this, *p, idx, v);
        return;
    }
    for (size_t k = 0; k < Indexes.size(); ++k) {
        TScriptValue i = Indexes[k]->Eval(ex);
        if (p->IsArray()) {
            if (p == &holder && !p->RawArray()->IsStatic) {
                // A dynamic array is shared, so storing into a temporary still reaches it.
            } else if (p == &holder) {
                Fail(this, QStringLiteral("Left side cannot be assigned to"));
            }
            p = ArrayElement(ex, this, *p, i);
        } else if (p->IsString() && k + 1 == Indexes.size() && p != &holder) {
            int64_t at;
            try { at = i.ToInteger(); } catch (...) { Rethrow(this); }
            QString& s = p->RawString();
            if (at < 1 || at > s.size())
                Fail(this, QStringLiteral("String index %1 out of range (1..%2)").arg(at).arg(s.size()), QStringLiteral("ERangeError"));
            const QString c = v.ToString();
            if (c.size() != 1) Fail(this, QStringLiteral("A single character is expected"));
            // A text shared with other values gets its own storage here.
            const bool shared = !s.isDetached();
            s[static_cast<int>(at - 1)] = c.at(0);
            if (shared) {
                try {
                    TScriptValue::ChargeNew(s);
                } catch (...) {
                    Rethrow(this);
                }
            }
            return;
        } else {
            Fail(this, QStringLiteral("%1 value cannot be indexed").arg(p->KindName()));
        }
    }
    try {
        *p = ElementValue(v);
    } catch (...) {
        Rethrow(this);
    }
}

// ---------------------------------------------------------------- host members

static THandleEntry& ObjectEntry(TExec& ex, const TNode* n, const TScriptValue& v, const QString& aMember)
{
    int64_t h = 0;
    if (v.IsObject()) h = v.RawInt();
    else if (!v.IsEmpty()) Fail(n, QStringLiteral("Object expected before '.%1' but found %2").arg(aMember, v.KindName()));
    if (h == 0) Fail(n, QStringLiteral("Access to a nil object (member '%1')").arg(aMember));
    THandleEntry* e = ex.S.Resolve(h);
    if (!e) Fail(n, QStringLiteral("The object used for '%1' no longer exists or is not valid").arg(aMember));
    return *e;
}

static void Lookup(const TMemberCache& c, const TScriptClass* cls, const QString& name)
{
    if (c.Class == cls) return;
    c.Class = cls;
    c.Prop = cls->FindProp(name);
    c.Method = c.Prop ? nullptr : cls->FindMethod(name);
    c.Constant = (c.Prop || c.Method) ? nullptr : cls->FindConstant(name);
}

static TScriptValue CallProp(TExec& ex, const TNode* n, const TScriptProp& p, void* obj, TScriptClass* cls,
                             const TScriptValue* idx, int nidx)
{
    if (!p.Getter) Fail(n, QStringLiteral("Property '%1' cannot be read").arg(p.Name));
    if (nidx != p.IndexCount) Fail(n, QStringLiteral("Property '%1' takes %2 index(es)").arg(p.Name).arg(p.IndexCount));
    TScriptMachine m(ex.S.Owner, obj, cls, nullptr, nullptr, 0, idx, nidx);
    try {
        p.Getter(m);
    } catch (...) {
        Rethrow(n);
    }
    return std::move(m.Result());
}

static void SetProp(TExec& ex, const TNode* n, const TScriptProp& p, void* obj, TScriptClass* cls,
                    const TScriptValue* idx, int nidx, const TScriptValue& v)
{
    if (!p.Setter) Fail(n, QStringLiteral("Property '%1' is read-only").arg(p.Name));
    if (nidx != p.IndexCount) Fail(n, QStringLiteral("Property '%1' takes %2 index(es)").arg(p.Name).arg(p.IndexCount));
    TScriptValue arg = v;
    TScriptMachine m(ex.S.Owner, obj, cls, &arg, nullptr, 1, idx, nidx);
    try {
        p.Setter(m);
    } catch (...) {
        Rethrow(n);
    }
}

static TScriptValue CallMethod(TExec& ex, const TNode* n, const TScriptMethod& meth, void* obj, TScriptClass* cls,
                               const std::vector<TExprPtr>& args, const std::vector<bool>& argRefs)
{
    const int argc = static_cast<int>(args.size());
    if (argc > meth.ArgCount || argc < meth.ArgCount - meth.OptionalCount) {
        if (meth.OptionalCount > 0)
            Fail(n, QStringLiteral("'%1' takes %2 to %3 arguments, %4 given").arg(meth.Name).arg(meth.ArgCount - meth.OptionalCount).arg(meth.ArgCount).arg(argc));
        Fail(n, QStringLiteral("'%1' takes %2 argument(s), %3 given").arg(meth.Name).arg(meth.ArgCount).arg(argc));
    }
    TArgBuffer buffer(argc);
    TScriptValue* a = buffer.Values;
    TScriptValue** rf = buffer.Refs;
    bool writeBack = false;
    for (int i = 0; i < argc; ++i) {
        a[i] = args[i]->Eval(ex);
        // Var arguments reach the wrapper through a copy that is stored back after the call,
        // so nothing the host does meanwhile can move the storage under it.
        rf[i] = argRefs[i] ? &a[i] : nullptr;
        if (meth.IsVarArg(i) && !rf[i])
            Fail(args[i].get(), QStringLiteral("Argument %1 of '%2' must be a variable").arg(i + 1).arg(meth.Name));
        writeBack = writeBack || rf[i];
    }
    TScriptMachine m(ex.S.Owner, obj, cls, a, rf, argc, nullptr, 0);
    const TNode* saved = ex.Pos;
    try {
        meth.Proc(m);
    } catch (...) {
        ex.Pos = saved;
        Rethrow(n);
    }
    ex.Pos = saved;
    if (writeBack)
        for (int i = 0; i < argc; ++i)
            if (rf[i] && m.WasSet(i)) args[i]->Store(ex, a[i]);
    if (meth.IsConstructor && m.Result().IsObject() && m.Result().Handle() != 0) {
        if (THandleEntry* e = ex.S.Resolve(m.Result().Handle())) e->Owned = true;
    }
    return std::move(m.Result());
}

TScriptValue TMemberExpr::Eval(TExec& ex) const
{
    ex.CheckStack(this);
    void* obj = nullptr;
    TScriptClass* cls = StaticClass;
    int64_t handle = 0;
    if (!cls) {
        const TScriptValue ov = Object->Eval(ex);
        THandleEntry& e = ObjectEntry(ex, this, ov, Name);
        obj = e.Ptr;
        cls = e.Class;
        handle = ov.RawInt();
    }
    Lookup(Cache, cls, Name);
    const bool onClass = StaticClass && !StaticClass->IsLibraryScope();
    const uint64_t since = ex.S.NextSerial;
    if (Cache.Prop) {
        const TScriptProp& p = *Cache.Prop;
        if (onClass && !p.IsClassProp) Fail(this, QStringLiteral("Property '%1' needs an object").arg(p.Name));
        if (!Bracketed && !Args.empty()) Fail(this, QStringLiteral("'%1' is a property, not a method").arg(p.Name));
        if (Bracketed && p.IndexCount > 0) {
            TScriptValue idx[kScriptMaxPropIndexes];
            const int n = static_cast<int>(std::min<size_t>(Args.size(), kScriptMaxPropIndexes));
            if (Args.size() > static_cast<size_t>(kScriptMaxPropIndexes)) Fail(this, QStringLiteral("Too many indexes for '%1'").arg(p.Name));
            for (int i = 0; i < n; ++i) idx[i] = Args[i]->Eval(ex);
            return ex.S.MarkPart(handle, since, CallProp(ex, this, p, obj, cls, idx, n));
        }
        TScriptValue v = ex.S.MarkPart(handle, since, CallProp(ex, this, p, obj, cls, nullptr, 0));
        if (Bracketed) {
            for (const auto& a : Args) {
                const TScriptValue i = a->Eval(ex);
                if (v.IsArray()) { TScriptValue next = *ArrayElement(ex, this, v, i); v = std::move(next); }
                else if (v.IsString()) v = StringChar(this, v.RawString(), i);
                else if (v.IsObject()) v = DefaultPropGet(ex, this, v, {i});
                else Fail(this, QStringLiteral("%1 value cannot be indexed").arg(v.KindName()));
            }
        }
        return v;
    }
    if (Cache.Method) {
        const TScriptMethod& m = *Cache.Method;
        if (onClass && !m.IsClassMethod) Fail(this, QStringLiteral("Method '%1' needs an object").arg(m.Name));
        if (Bracketed) Fail(this, QStringLiteral("'%1' is a method and cannot be indexed").arg(m.Name));
        return ex.S.MarkPart(handle, since, CallMethod(ex, this, m, obj, cls, Args, ArgRefs));
    }
    if (Cache.Constant) return *Cache.Constant;
    const QString lower = Name.toLower();
    if (!onClass && (lower == QLatin1String("free") || lower == QLatin1String("destroy")) && Args.empty()) {
        ex.S.FreeOwned(handle, this);
        return TScriptValue();
    }
    if (lower == QLatin1String("classname") && Args.empty()) return TScriptValue(cls->Name());
    Fail(this, QStringLiteral("Unknown member '%1' of class '%2'").arg(Name, cls->Name()));
}

void TMemberExpr::Store(TExec& ex, const TScriptValue& v) const
{
    void* obj = nullptr;
    TScriptClass* cls = StaticClass;
    if (!cls) {
        const TScriptValue ov = Object->Eval(ex);
        THandleEntry& e = ObjectEntry(ex, this, ov, Name);
        obj = e.Ptr;
        cls = e.Class;
    }
    Lookup(Cache, cls, Name);
    if (!Cache.Prop) {
        if (Cache.Method) Fail(this, QStringLiteral("Cannot assign to method '%1'").arg(Name));
        Fail(this, QStringLiteral("Unknown property '%1' of class '%2'").arg(Name, cls->Name()));
    }
    const TScriptProp& p = *Cache.Prop;
    if (StaticClass && !StaticClass->IsLibraryScope() && !p.IsClassProp) Fail(this, QStringLiteral("Property '%1' needs an object").arg(p.Name));
    if (Bracketed && p.IndexCount > 0) {
        TScriptValue idx[kScriptMaxPropIndexes];
        if (Args.size() > static_cast<size_t>(kScriptMaxPropIndexes)) Fail(this, QStringLiteral("Too many indexes for '%1'").arg(p.Name));
        const int n = static_cast<int>(Args.size());
        for (int i = 0; i < n; ++i) idx[i] = Args[i]->Eval(ex);
        SetProp(ex, this, p, obj, cls, idx, n, v);
        return;
    }
    if (Bracketed) {
        // obj.Prop[i] := v where Prop gives a shared array or an object with a default property.
        TScriptValue base = CallProp(ex, this, p, obj, cls, nullptr, 0);
        if (base.IsObject()) {
            std::vector<TScriptValue> idx;
            for (const auto& a : Args) idx.push_back(a->Eval(ex));
            DefaultPropSet(ex, this, base, idx, v);
            return;
        }
        if (!base.IsArray() || base.RawArray()->IsStatic) Fail(this, QStringLiteral("Left side cannot be assigned to"));
        TScriptValue* at = &base;
        for (const auto& a : Args) {
            if (!at->IsArray()) Fail(this, QStringLiteral("Left side cannot be assigned to"));
            at = ArrayElement(ex, this, *at, a->Eval(ex));
        }
        try {
            *at = ElementValue(v);
        } catch (...) {
            Rethrow(this);
        }
        return;
    }
    SetProp(ex, this, p, obj, cls, nullptr, 0, v);
}

TScriptValue DefaultPropGet(TExec& ex, const TNode* n, const TScriptValue& ov, const std::vector<TScriptValue>& idx)
{
    THandleEntry& e = ObjectEntry(ex, n, ov, QStringLiteral("[]"));
    const TScriptProp* p = e.Class->DefaultProp();
    if (!p) Fail(n, QStringLiteral("Class '%1' has no default property").arg(e.Class->Name()));
    const uint64_t since = ex.S.NextSerial;
    return ex.S.MarkPart(ov.RawInt(), since, CallProp(ex, n, *p, e.Ptr, e.Class, idx.data(), static_cast<int>(idx.size())));
}

void DefaultPropSet(TExec& ex, const TNode* n, const TScriptValue& ov, const std::vector<TScriptValue>& idx, const TScriptValue& v)
{
    THandleEntry& e = ObjectEntry(ex, n, ov, QStringLiteral("[]"));
    const TScriptProp* p = e.Class->DefaultProp();
    if (!p) Fail(n, QStringLiteral("Class '%1' has no default property").arg(e.Class->Name()));
    SetProp(ex, n, *p, e.Ptr, e.Class, idx.data(), static_cast<int>(idx.size()), v);
}

TScriptValue TLibCallExpr::Eval(TExec& ex) const
{
    ex.CheckStack(this);
    if (Prop) {
        TScriptValue idx[kScriptMaxPropIndexes];
        const int n = static_cast<int>(std::min<size_t>(Args.size(), kScriptMaxPropIndexes));
        for (int i = 0; i < n; ++i) idx[i] = Args[i]->Eval(ex);
        return CallProp(ex, this, *Prop, nullptr, Globals, idx, n);
    }
    return CallMethod(ex, this, *Method, nullptr, Globals, Args, ArgRefs);
}

void TLibCallExpr::Store(TExec& ex, const TScriptValue& v) const
{
    if (!Prop) Fail(this, QStringLiteral("Left side cannot be assigned to"));
    TScriptValue idx[kScriptMaxPropIndexes];
    const int n = static_cast<int>(std::min<size_t>(Args.size(), kScriptMaxPropIndexes));
    for (int i = 0; i < n; ++i) idx[i] = Args[i]->Eval(ex);
    SetProp(ex, this, *Prop, nullptr, Globals, idx, n, v);
}

const TMemberExpr* TWithNameExpr::Pick(TExec& ex) const
{
    for (size_t k = 0; k < WithSlots.size(); ++k) {
        const TScriptValue v = WithSlots[k]->Eval(ex);
        if (!v.IsObject() || v.RawInt() == 0) continue;
        THandleEntry* e = ex.S.Resolve(v.RawInt());
        if (!e) continue;
        const TMemberCache& c = Members[k]->Cache;
        Lookup(c, e->Class, Name);
        if (c.Prop || c.Method || c.Constant) return Members[k].get();
    }
    return nullptr;
}

TScriptValue TWithNameExpr::Eval(TExec& ex) const
{
    if (const TMemberExpr* m = Pick(ex)) return m->Eval(ex);
    if (!Fallback) Fail(this, QStringLiteral("Unknown identifier '%1'").arg(Name));
    return Fallback->Eval(ex);
}

void TWithNameExpr::Store(TExec& ex, const TScriptValue& v) const
{
    if (const TMemberExpr* m = Pick(ex)) return m->Store(ex, v);
    if (!Fallback) Fail(this, QStringLiteral("Unknown identifier '%1'").arg(Name));
    Fallback->Store(ex, v);
}

// ---------------------------------------------------------------- intrinsics

TScriptValue TIntrinsicExpr::Eval(TExec& ex) const
{
    switch (Kind) {
    case Length: case High: case Low: {
        const TScriptValue v = Args[0]->Eval(ex);
        if (v.IsArray()) {
            const auto& a = *v.RawArray();
            if (Kind == Length) return TScriptValue(static_cast<int64_t>(a.Items.size()));
            if (Kind == Low) return TScriptValue(a.Low);
            return TScriptValue(a.Low + static_cast<int64_t>(a.Items.size()) - 1);
        }
        if (v.IsString()) {
            if (Kind == Low) return TScriptValue(int64_t(1));
            return TScriptValue(static_cast<int64_t>(v.RawString().size()));
        }
        if (v.IsEmpty()) return TScriptValue(int64_t(Kind == High ? -1 : 0));
        Fail(this, QStringLiteral("%1 value has no length").arg(v.KindName()));
    }
    case Assigned: {
        const TScriptValue v = Args[0]->Eval(ex);
        if (v.IsObject()) return TScriptValue(v.RawInt() != 0 && ex.S.Resolve(v.RawInt()) != nullptr);
        if (v.IsEmpty()) return TScriptValue(false);
        if (v.IsArray()) return TScriptValue(!v.RawArray()->Items.empty());
        if (v.IsInteger()) return TScriptValue(v.RawInt() != 0);
        Fail(this, QStringLiteral("Assigned needs an object"));
    }
    case SetLength: {
        TScriptValue* p = Args[0]->Address(ex);
        if (!p) Fail(this, QStringLiteral("SetLength needs a variable"));
        if (Args.size() - 1 > static_cast<size_t>(ScriptValues::MaxArrayNesting))
            Fail(this, QStringLiteral("SetLength takes at most %1 dimensions").arg(ScriptValues::MaxArrayNesting), QStringLiteral("ERangeError"));
        std::vector<int64_t> sizes;
        try {
            for (size_t i = 1; i < Args.size(); ++i) sizes.push_back(Args[i]->Eval(ex).ToInteger());
        } catch (...) {
            Rethrow(this);
        }
        int64_t total = 1;
        for (int64_t s : sizes) {
            if (s < 0 || s > ScriptValues::MaxArrayLength) Fail(this, QStringLiteral("Invalid length %1").arg(s), QStringLiteral("ERangeError"));
            total = s == 0 ? 0 : (total > ScriptValues::MaxArrayLength ? total : total * s);
        }
        if (total > ScriptValues::MaxArrayLength)
            Fail(this, QStringLiteral("Array larger than %1 elements").arg(ScriptValues::MaxArrayLength), QStringLiteral("ERangeError"));
        const TTypeSpec* t = Args[0]->Type();
        if (p->IsString() || (t && t->Base == TTypeSpec::String)) {
            QString s = p->ToString();
            const int want = static_cast<int>(sizes[0]);
            if (s.size() > want) s.truncate(want);
            else s += QString(want - s.size(), QLatin1Char(' '));
            try {
                *p = TScriptValue(std::move(s));
            } catch (...) {
                Rethrow(this);
            }
            return TScriptValue();
        }
        std::function<void(TScriptValue&, size_t, const TTypeSpec*)> resize = [&](TScriptValue& v, size_t dim, const TTypeSpec* et) {
            if (!v.IsArray()) v = TScriptValue::Array(std::make_shared<TScriptArray>());
            TScriptArray& arr = *v.RawArray();
            const TTypeSpec* elemType = et && et->Base == TTypeSpec::Array ? et->Element.get() : nullptr;
            const size_t want = static_cast<size_t>(sizes[dim]);
            const bool inner = dim + 1 < sizes.size();
            if (want > arr.Items.size()) {
                // Storage is charged before it is allocated, so a refused size allocates nothing.
                const int64_t grow = (static_cast<int64_t>(want) - static_cast<int64_t>(arr.Items.capacity())) *
                                     static_cast<int64_t>(sizeof(TScriptValue));
                if (grow > 0 && ScriptValues::CurrentMeter) {
                    ScriptValues::CurrentMeter->Charge(grow);
                    arr.Charged += grow;
                }
                arr.Items.reserve(want);
                // Each element its own default: static arrays inside must not share storage.
                while (arr.Items.size() < want) arr.Items.push_back(inner ? TScriptValue() : DefaultValue(elemType));
            } else {
                arr.Items.resize(want);
                if (want < arr.Items.capacity() / 2) arr.Items.shrink_to_fit();
            }
            arr.Account();
            if (dim + 1 < sizes.size())
                for (auto& item : arr.Items) resize(item, dim + 1, elemType);
        };
        if (p->IsArray() && p->RawArray()->IsStatic) Fail(this, QStringLiteral("SetLength needs a dynamic array"));
        try {
            resize(*p, 0, t);
        } catch (...) {
            Rethrow(this);
        }
        return TScriptValue();
    }
    case Inc: case Dec: {
        if (!Args[0]->IsAssignable()) Fail(this, QStringLiteral("%1 needs a variable").arg(Kind == Inc ? "Inc" : "Dec"));
        TScriptValue cur = Args[0]->Eval(ex);
        TScriptValue by = Args.size() > 1 ? Args[1]->Eval(ex) : TScriptValue(int64_t(1));
        auto step = [&]() -> TScriptValue {
            try {
                return ScriptValues::Binary(Kind == Inc ? TBinaryOp::Add : TBinaryOp::Sub, cur.IsEmpty() ? TScriptValue(int64_t(0)) : cur, by);
            } catch (...) {
                Rethrow(this);
            }
        };
        const TScriptValue next = step();
        Args[0]->Store(ex, next);
        return TScriptValue();
    }
    default: break;
    }
    return TScriptValue();
}

// ---------------------------------------------------------------- exceptions

static TScriptThrow CurrentThrow(const TNode* at)
{
    try {
        Rethrow(at);
    } catch (TScriptThrow& t) {
        return t;
    }
    return TScriptThrow();
}

TFlow TRaiseStmt::Exec(TExec& ex) const
{
    ex.Step(this);
    TScriptValue v;
    if (Value) v = Value->Eval(ex);
    else if (Current) v = Current->Eval(ex);
    if (!Value && (!v.IsObject() || v.RawInt() == 0)) Fail(this, QStringLiteral("Re-raise outside an exception handler"));
    if (v.IsString()) Fail(this, v.RawString());
    THandleEntry* e = v.IsObject() ? ex.S.Resolve(v.RawInt()) : nullptr;
    if (!e || !e->Class->InheritsFrom(ex.S.ExceptionClass)) Fail(this, QStringLiteral("Raise needs an exception object"));
    TScriptThrow t;
    t.Message = static_cast<TScriptExceptionObject*>(e->Ptr)->Message;
    t.ClassName = e->Class->Name();
    t.Row = Row;
    t.Col = Col;
    t.Object = v.RawInt();
    throw t;
}

TFlow TTryExceptStmt::Exec(TExec& ex) const
{
    ex.Step(this);
    const TFrame frame = ex.Frame;
    try {
        return Body->Exec(ex);
    } catch (const TScriptAbort&) {
        throw;
    } catch (...) {
        TScriptThrow t = CurrentThrow(ex.Pos);
        ex.Frame = frame;
        // Give the handler an exception object of the raised class.
        int64_t h = t.Object;
        THandleEntry* e = h ? ex.S.Resolve(h) : nullptr;
        if (!e) {
            TScriptClass* cls = ex.S.FindClass(t.ClassName);
            if (!cls || !cls->InheritsFrom(ex.S.ExceptionClass)) cls = ex.S.ExceptionClass;
            h = ex.S.MakeHandle(new TScriptExceptionObject{t.Message}, cls, true).RawInt();
            e = ex.S.Resolve(h);
        }
        TScriptClass* cls = e->Class;
        const TScriptValue obj = TScriptValue::Object(h);
        const TStmt* body = nullptr;
        const TVarExpr* var = nullptr;
        bool handled = false;
        for (const auto& hd : Handlers) {
            if (!hd.Class || cls->InheritsFrom(hd.Class)) {
                body = hd.Body.get();
                var = hd.Var.get();
                handled = true;
                break;
            }
        }
        if (!handled && Else) {
            body = Else.get();
            handled = true;
        }
        if (!handled) {
            t.Object = h;
            throw t;
        }
        TScriptValue saved;
        if (CurrentSlot) { saved = *CurrentSlot->Ptr(ex); *CurrentSlot->Ptr(ex) = obj; }
        if (var) *var->Ptr(ex) = obj;
        const TFlow f = body ? body->Exec(ex) : TFlow::Normal;
        if (CurrentSlot) *CurrentSlot->Ptr(ex) = saved;
        if (ex.S.Resolve(h)) ex.S.FreeOwned(h, this);
        return f;
    }
}

TFlow TTryFinallyStmt::Exec(TExec& ex) const
{
    ex.Step(this);
    const TFrame frame = ex.Frame;
    TFlow f;
    try {
        f = Body->Exec(ex);
    } catch (const TScriptAbort&) {
        throw;
    } catch (...) {
        TScriptThrow t = CurrentThrow(ex.Pos);
        ex.Frame = frame;
        if (Finally) Finally->Exec(ex);
        throw t;
    }
    if (Finally) {
        const TFlow g = Finally->Exec(ex);
        if (g != TFlow::Normal) return g;
    }
    return f;
}

} // namespace ScriptEngine
