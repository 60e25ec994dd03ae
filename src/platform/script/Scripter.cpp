#include "platform/script/Scripter.h"
#include "platform/script/ScriptStandardLists.h"

#include "platform/script/ScriptInternal.h"

#include <QMutex>
#include <QSet>
#include <QVariant>
#include <limits>

using namespace ScriptEngine;

// ---------------------------------------------------------------- registry

namespace {
struct TRegistry
{
    QMutex Lock;
    QHash<QString, std::pair<QString, TScriptLibraryFactory>> Items;  // lower-case name
};
TRegistry& Registry()
{
    static TRegistry r;
    return r;
}
} // namespace

void ScriptLibraries::Register(const QString& aLibraryName, TScriptLibraryFactory aFactory)
{
    TRegistry& r = Registry();
    QMutexLocker lock(&r.Lock);
    const QString key = aLibraryName.toLower();
    if (!r.Items.contains(key)) r.Items.insert(key, {aLibraryName, std::move(aFactory)});
}

bool ScriptLibraries::IsRegistered(const QString& aLibraryName)
{
    TRegistry& r = Registry();
    QMutexLocker lock(&r.Lock);
    return r.Items.contains(aLibraryName.toLower());
}

QStringList ScriptLibraries::Names()
{
    TRegistry& r = Registry();
    QMutexLocker lock(&r.Lock);
    QStringList out;
    for (const auto& item : r.Items) out << item.first;
    out.sort(Qt::CaseInsensitive);
    return out;
}

static TScriptLibraryFactory FindFactory(const QString& aName, QString& aProperName)
{
    TRegistry& r = Registry();
    QMutexLocker lock(&r.Lock);
    auto it = r.Items.find(aName.toLower());
    if (it == r.Items.end()) return {};
    aProperName = it->first;
    return it->second;
}

// ---------------------------------------------------------------- classes

TScriptMethod& TScriptMethod::SetVarArgs(std::initializer_list<int> aIndexes)
{
    for (int i : aIndexes)
        if (i >= 0 && i < 64) VarArgMask |= uint64_t(1) << i;
    return *this;
}

bool TScriptClass::InheritsFrom(const TScriptClass* aOther) const
{
    for (const TScriptClass* c = this; c; c = c->FAncestor)
        if (c == aOther) return true;
    return false;
}

static std::vector<TScriptParamInfo> ParseParamText(const QString& aText)
{
    std::vector<TScriptParamInfo> out;
    for (const QString& group : aText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString names = group, type, def;
        const int eq = names.indexOf(QLatin1Char('='));
        if (eq >= 0) { def = names.mid(eq + 1).trimmed(); names = names.left(eq); }
        const int colon = names.indexOf(QLatin1Char(':'));
        if (colon >= 0) { type = names.mid(colon + 1).trimmed(); names = names.left(colon); }
        for (QString n : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            n = n.trimmed();
            for (const char* mod : {"const ", "var ", "out "})
                if (n.startsWith(QLatin1String(mod), Qt::CaseInsensitive)) n = n.mid(int(strlen(mod))).trimmed();
            out.push_back(TScriptParamInfo{n, type, def});
        }
    }
    return out;
}

TScriptMethod& TScriptClass::DefineMethod(const QString& aName, int aArgCount, TScriptKind aResultKind, TScriptClass* aResultClass,
                                          TScriptWrapper aProc, bool aIsClassMethod, int aOptionalCount, const QString& aParamText)
{
    auto m = std::make_shared<TScriptMethod>();
    m->Name = aName;
    m->ArgCount = aArgCount;
    m->OptionalCount = std::clamp(aOptionalCount, 0, aArgCount);
    m->ResultKind = aResultKind;
    m->ResultClass = aResultClass;
    m->Proc = std::move(aProc);
    m->IsClassMethod = aIsClassMethod;
    m->IsConstructor = aIsClassMethod && aName.compare(QLatin1String("Create"), Qt::CaseInsensitive) == 0;
    m->ParamText = aParamText;
    m->Params = ParseParamText(aParamText);
    TScriptMethod& ref = *m;
    const QString key = aName.toLower();
    FProps.remove(key);
    FMethods.insert(key, std::move(m));
    return ref;
}

TScriptProp& TScriptClass::DefineProp(const QString& aName, TScriptKind aKind, TScriptWrapper aGetter, TScriptWrapper aSetter,
                                      TScriptClass* aPropClass, bool aIsClassProp, int aIndexCount)
{
    auto p = std::make_shared<TScriptProp>();
    p->Name = aName;
    p->Kind = aKind;
    p->Getter = std::move(aGetter);
    p->Setter = std::move(aSetter);
    p->PropClass = aPropClass;
    p->IsClassProp = aIsClassProp;
    p->IndexCount = std::clamp(aIndexCount, 0, kScriptMaxPropIndexes);
    TScriptProp& ref = *p;
    const QString key = aName.toLower();
    FMethods.remove(key);
    FProps.insert(key, std::move(p));
    return ref;
}

void TScriptClass::AddConstant(const QString& aName, const TScriptValue& aValue)
{
    FConsts.insert(aName.toLower(), aValue);
    FConstNames.insert(aName.toLower(), aName);
}

void TScriptClass::SetDefaultProperty(const QString& aPropName)
{
    FDefaultProp = aPropName.toLower();
}

const TScriptMethod* TScriptClass::FindMethod(const QString& aName) const
{
    const QString key = aName.toLower();
    for (const TScriptClass* c = this; c; c = c->FAncestor) {
        auto it = c->FMethods.find(key);
        if (it != c->FMethods.end()) return it->get();
    }
    return nullptr;
}

const TScriptProp* TScriptClass::FindProp(const QString& aName) const
{
    const QString key = aName.toLower();
    for (const TScriptClass* c = this; c; c = c->FAncestor) {
        auto it = c->FProps.find(key);
        if (it != c->FProps.end()) return it->get();
    }
    return nullptr;
}

const TScriptValue* TScriptClass::FindConstant(const QString& aName) const
{
    const QString key = aName.toLower();
    for (const TScriptClass* c = this; c; c = c->FAncestor) {
        auto it = c->FConsts.find(key);
        if (it != c->FConsts.end()) return &it.value();
    }
    return nullptr;
}

const TScriptProp* TScriptClass::DefaultProp() const
{
    for (const TScriptClass* c = this; c; c = c->FAncestor)
        if (!c->FDefaultProp.isEmpty()) return FindProp(c->FDefaultProp);
    return nullptr;
}

const TScriptClass* TScriptClass::FindFactoryClass() const
{
    for (const TScriptClass* c = this; c; c = c->FAncestor)
        if (c->FFactory) return c;
    return nullptr;
}

const std::function<void(void*)>* TScriptClass::FindDestructor() const
{
    for (const TScriptClass* c = this; c; c = c->FAncestor)
        if (c->FDestroy) return &c->FDestroy;
    return nullptr;
}

// ---------------------------------------------------------------- machine

static const TScriptValue& EmptyValue()
{
    static const TScriptValue v;
    return v;
}

const TScriptValue& TScriptMachine::GetInputArg(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FArgCount) return EmptyValue();
    return FArgs[aIndex];
}

const TScriptValue& TScriptMachine::GetArrayIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FIndexCount)
        throw EScriptError(QStringLiteral("Index %1 was not given").arg(aIndex + 1), 0, 0, false);
    return FIndexes[aIndex];
}

void TScriptMachine::SetInputArg(int aIndex, const TScriptValue& aValue)
{
    if (aIndex < 0 || aIndex >= FArgCount)
        throw EScriptError(QStringLiteral("Argument %1 was not given").arg(aIndex + 1), 0, 0, false);
    if (!FRefs || !FRefs[aIndex])
        throw EScriptError(QStringLiteral("Argument %1 must be a variable").arg(aIndex + 1), 0, 0, false);
    *FRefs[aIndex] = aValue;
    if (aIndex < 64) FWritten |= uint64_t(1) << aIndex;
}

void* TScriptMachine::GetInputObject(int aIndex, const TScriptClass* aExpected) const
{
    return FScripter.ValueToObject(GetInputArg(aIndex), aExpected);
}

TScriptValue TScriptMachine::ObjectValue(void* aObject, TScriptClass* aClass) const
{
    return FScripter.ObjectToValue(aObject, aClass);
}

// ---------------------------------------------------------------- events

TScriptEventDispatcher::TScriptEventDispatcher(TScripter& aScripter, QString aRoutineName)
    : FScripter(&aScripter), FAlive(aScripter.AliveToken()), FRoutineName(std::move(aRoutineName))
{
}

bool TScriptEventDispatcher::MayFire() const
{
    TScripter* s = Scripter();
    return s && s->EventsEnabled();
}

bool TScriptEventDispatcher::Fire(std::vector<TScriptValue>& aArgs, TScriptValue* aResult) const
{
    TScripter* s = Scripter();
    if (!s || FRoutineName.isEmpty() || !s->RoutineExists(FRoutineName)) return false;
    TScriptValue r = s->ExecuteSubroutine(FRoutineName, aArgs);
    if (aResult) *aResult = std::move(r);
    return true;
}

// ---------------------------------------------------------------- impl

TScripterImpl::TScripterImpl(TScripter& aOwner) : Owner(aOwner)
{
    Handles.emplace_back();  // handle 0 is nil
}

TScripterImpl::~TScripterImpl()
{
    // Objects the script created and still owns are freed with the scripter.
    for (size_t i = 1; i < Handles.size(); ++i) {
        THandleEntry& e = Handles[i];
        if (e.Ptr && e.Owned && (!e.Alive || *e.Alive)) {
            if (const auto* d = e.Class->FindDestructor()) (*d)(e.Ptr);
        }
        e.Ptr = nullptr;
    }
}

void TScripterImpl::CheckThread()
{
    const std::thread::id me = std::this_thread::get_id();
    if (Thread == std::thread::id()) Thread = me;
    else if (Thread != me) throw EScriptError(QStringLiteral("A scripter is used by one thread only"), 0, 0, false);
}

void TScripterImpl::Invalidate()
{
    // The tree being run must stay: a change made while running takes effect afterwards.
    if (RunNesting > 0) StaleAfterRun = true;
    else Compiled.reset();
}

TScriptClass* TScripterImpl::FindClass(const QString& aName) const
{
    auto it = Classes.find(aName.toLower());
    return it == Classes.end() ? nullptr : it->second.get();
}

namespace {
// What the memory meter counts for a handle entry and for an object the script owns.
constexpr int64_t kHandleBytes = 128;
constexpr int64_t kOwnedObjectBytes = 256;

void ChargeMeter(int64_t aBytes)
{
    if (ScriptValues::CurrentMeter) ScriptValues::CurrentMeter->Charge(aBytes);
}
void RefundMeter(int64_t aBytes)
{
    if (ScriptValues::CurrentMeter) ScriptValues::CurrentMeter->Refund(aBytes);
}
} // namespace

TScriptValue TScripterImpl::MakeHandle(void* aObject, TScriptClass* aClass, bool aOwned, const std::shared_ptr<bool>& aAlive)
{
    if (!aObject) return TScriptValue::Object(0);
    // One address can hold several objects (an owner and its first member):
    // a handle of a related class is reused, an unrelated live one is left alone.
    for (auto it = HandleOf.find(aObject); it != HandleOf.end() && it.key() == aObject; ++it) {
        THandleEntry& e = Handles[it.value()];
        const bool alive = (!e.Alive || *e.Alive) && (!e.Root || RootAlive(e));
        const bool related = aClass->InheritsFrom(e.Class) || e.Class->InheritsFrom(aClass);
        if (alive && related) {
            if (aClass != e.Class && aClass->InheritsFrom(e.Class)) e.Class = aClass;
            if (aOwned && !e.Owned) {
                ChargeMeter(kOwnedObjectBytes);
                e.Owned = true;
                e.Root = 0;
            }
            if (aAlive && !e.Alive) e.Alive = aAlive;
            return TScriptValue::Object(static_cast<int64_t>(it.value()) | (static_cast<int64_t>(e.Gen) << 32));
        }
        if (!alive || aOwned) {
            // The address now belongs to another object: the old handle turns stale.
            ++e.Gen;
            e.Ptr = aObject;
            e.Class = aClass;
            e.Owned = aOwned;
            e.Alive = aAlive;
            e.Root = 0;
            e.Serial = ++NextSerial;
            return TScriptValue::Object(static_cast<int64_t>(it.value()) | (static_cast<int64_t>(e.Gen) << 32));
        }
    }
    uint32_t idx;
    bool chargedOwned = false;
    try {
        if (aOwned) {
            ChargeMeter(kOwnedObjectBytes);
            chargedOwned = true;
        }
        if (FreeHandles.empty()) {
            if (Handles.size() >= 0x7FFFFFFFu) throw EScriptError(QStringLiteral("Too many objects"), 0, 0, false);
            ChargeMeter(kHandleBytes);
        }
    } catch (...) {
        // An object made for the script that it cannot be given is freed again.
        if (chargedOwned) RefundMeter(kOwnedObjectBytes);
        if (aOwned)
            if (const auto* destroy = aClass->FindDestructor()) (*destroy)(aObject);
        throw;
    }
    if (!FreeHandles.empty()) {
        idx = FreeHandles.back();
        FreeHandles.pop_back();
    } else {
        idx = static_cast<uint32_t>(Handles.size());
        Handles.emplace_back();
    }
    THandleEntry& e = Handles[idx];
    e.Ptr = aObject;
    e.Class = aClass;
    e.Owned = aOwned;
    e.Alive = aAlive;
    e.Root = 0;
    e.Serial = ++NextSerial;
    HandleOf.insert(aObject, idx);
    return TScriptValue::Object(static_cast<int64_t>(idx) | (static_cast<int64_t>(e.Gen) << 32));
}

THandleEntry* TScripterImpl::Resolve(int64_t aHandle)
{
    const uint64_t idx = static_cast<uint64_t>(aHandle) & 0xFFFFFFFFu;
    const uint32_t gen = static_cast<uint32_t>(static_cast<uint64_t>(aHandle) >> 32);
    if (idx == 0 || idx >= Handles.size()) return nullptr;
    THandleEntry& e = Handles[idx];
    if (e.Gen != gen || !e.Ptr) return nullptr;
    if (e.Alive && !*e.Alive) return nullptr;
    if (e.Root && !RootAlive(e)) return nullptr;
    return &e;
}

bool TScripterImpl::RootAlive(const THandleEntry& aEntry) const
{
    const THandleEntry& r = Handles[aEntry.Root];
    return r.Gen == aEntry.RootGen && r.Ptr && (!r.Alive || *r.Alive);
}

TScriptValue TScripterImpl::MarkPart(int64_t aSource, uint64_t aSince, TScriptValue aResult)
{
    if (!aSource || !aResult.IsObject() || aResult.Handle() == 0) return aResult;
    const THandleEntry* source = Resolve(aSource);
    if (!source || (!source->Owned && !source->Root)) return aResult;
    const uint32_t rootIdx = source->Owned ? static_cast<uint32_t>(static_cast<uint64_t>(aSource) & 0xFFFFFFFFu) : source->Root;
    const uint32_t rootGen = source->Owned ? source->Gen : source->RootGen;
    THandleEntry* part = Resolve(aResult.Handle());
    // An object seen before, one the script made, or the owner itself stays as it is.
    if (!part || part->Owned || part->Root || part->Serial <= aSince || part == &Handles[rootIdx]) return aResult;
    part->Root = rootIdx;
    part->RootGen = rootGen;
    return aResult;
}

void TScripterImpl::FreeOwned(int64_t aHandle, const TNode* aSite)
{
    THandleEntry* e = Resolve(aHandle);
    if (!e) Fail(aSite, QStringLiteral("The object to free no longer exists or is not valid"));
    if (!e->Owned)
        Fail(aSite, QStringLiteral("An object of class '%1' that the script did not create cannot be freed").arg(e->Class->Name()));
    const auto* destroy = e->Class->FindDestructor();
    if (!destroy) Fail(aSite, QStringLiteral("Objects of class '%1' cannot be freed").arg(e->Class->Name()));
    void* p = e->Ptr;
    const uint32_t idx = static_cast<uint32_t>(static_cast<uint64_t>(aHandle) & 0xFFFFFFFFu);
    RefundMeter(kOwnedObjectBytes);
    // Whatever else lived at that address went with it.
    for (uint32_t other : HandleOf.values(p))
        if (other != idx) {
            THandleEntry& o = Handles[other];
            o.Ptr = nullptr;
            ++o.Gen;
            o.Owned = false;
            o.Alive.reset();
            FreeHandles.push_back(other);
        }
    HandleOf.remove(p);
    e->Ptr = nullptr;
    ++e->Gen;
    e->Owned = false;
    e->Alive.reset();
    FreeHandles.push_back(idx);
    try {
        (*destroy)(p);
    } catch (...) {
        Rethrow(aSite);
    }
}

int TScripterImpl::LibraryIndex(const QString& aName) const
{
    for (size_t i = 0; i < Libraries.size(); ++i)
        if (Libraries[i].Name.compare(aName, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

bool TScripterImpl::AddLibraryEntry(const QString& aName, std::unique_ptr<TScriptLibrary> aOwned, TScriptLibrary* aLib, bool aDefault)
{
    const int existing = LibraryIndex(aName);
    if (existing >= 0) {
        if (aDefault) Libraries[existing].Default = true;
        return true;
    }
    TScriptClass& globals = Owner.DefineClass(aName);
    globals.SetLibraryScope(true);
    TLibraryEntry entry;
    entry.Name = aName;
    entry.Globals = &globals;
    entry.Default = aDefault;
    entry.Owned = std::move(aOwned);
    Libraries.push_back(std::move(entry));
    TScriptLibrary* lib = aLib ? aLib : Libraries.back().Owned.get();
    if (lib) lib->Init(Owner, globals);
    // Definitions changed: a compiled script is compiled again on next use.
    Invalidate();
    return true;
}

void TScripterImpl::DefineStandardClasses()
{
    TScriptClass& obj = Owner.DefineClass(QStringLiteral("TObject"));
    Q_UNUSED(obj);
    TScriptClass& ex = Owner.DefineClass(QStringLiteral("Exception"), QStringLiteral("TObject"));
    ExceptionClass = &ex;
    ex.SetDestructor([](void* p) { delete static_cast<TScriptExceptionObject*>(p); });
    ex.DefineMethod(QStringLiteral("Create"), 1, TScriptKind::Object, &ex, [](TScriptMachine& m) {
        auto* o = new TScriptExceptionObject{m.GetInputArg(0).ToString()};
        m.ReturnOutputArg(m.Scripter().ObjectToValue(o, m.CurrentClass(), true));
    }, true, 0, QStringLiteral("Msg: string"));
    ex.DefineProp(QStringLiteral("Message"), TScriptKind::String,
        [](TScriptMachine& m) { m.ReturnOutputArg(static_cast<TScriptExceptionObject*>(m.CurrentObject())->Message); },
        [](TScriptMachine& m) { static_cast<TScriptExceptionObject*>(m.CurrentObject())->Message = m.GetInputArg(0).ToString(); });
    const char* tree[][2] = {{"EConvertError", "Exception"}, {"EMathError", "Exception"}, {"EZeroDivide", "EMathError"},
                             {"EInvalidOp", "EMathError"}, {"EOverflow", "EMathError"}, {"ERangeError", "Exception"},
                             {"EArgumentError", "Exception"}, {"EAbort", "Exception"}};
    for (const auto& [name, parent] : tree) Owner.DefineClass(QString::fromLatin1(name), QString::fromLatin1(parent));
    DefineScriptStandardLists(Owner);
}

void TScripterImpl::ReportCompile(const EScriptError& e)
{
    TScriptErrorInfo info;
    info.Message = e.Message();
    info.Row = e.Row();
    info.Col = e.Col();
    if (PositionMap) PositionMap(info.Row, info.Col, info.UnitName);
    if (OnCompileError) OnCompileError(info);
    if (info.RaiseException) throw EScriptError(info.Message, info.Row, info.Col, true, info.UnitName);
}

void TScripterImpl::ReportRuntime(const QString& aMsg, int aRow, int aCol)
{
    TScriptErrorInfo info;
    info.Message = aMsg;
    info.Row = aRow;
    info.Col = aCol;
    info.RoutineName = CurrentRoutine;
    if (PositionMap) PositionMap(info.Row, info.Col, info.UnitName);
    if (OnRuntimeError) OnRuntimeError(info);
    if (info.RaiseException) throw EScriptReported(info.Message, info.Row, info.Col, false, info.UnitName);
    throw TScriptAbort{};  // swallowed: caught by Run, which returns nothing
}

TScriptValue TScripterImpl::Run(const TRoutine* aRoutine, std::vector<TScriptValue>* aArgs, bool aMain)
{
    struct TNest
    {
        TScripterImpl& S;
        QString SavedRoutine;
        explicit TNest(TScripterImpl& s) : S(s), SavedRoutine(s.CurrentRoutine) { ++S.RunNesting; }
        ~TNest()
        {
            --S.RunNesting;
            S.CurrentRoutine = SavedRoutine;
            if (S.RunNesting == 0 && S.StaleAfterRun) {
                S.StaleAfterRun = false;
                S.Compiled.reset();
            }
        }
    };
    // Values made and freed during the run charge this scripter's meter.
    struct TMeterScope
    {
        ScriptValues::TMemoryMeter* Saved;
        explicit TMeterScope(ScriptValues::TMemoryMeter* aMeter) : Saved(ScriptValues::CurrentMeter)
        {
            ScriptValues::CurrentMeter = aMeter;
        }
        ~TMeterScope() { ScriptValues::CurrentMeter = Saved; }
    };
    CheckThread();
    if (RunNesting == 0) {
        StepsLeft = Budget > 0 ? Budget : std::numeric_limits<int64_t>::max();
        Depth = 0;
        StackBase = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        Meter.Limit = MemoryLimit;
        Meter.Steps = &StepsLeft;
        // Values the host let go of between runs were never refunded; a
        // count grown past a quarter of the limit is taken again from what is held.
        if (MemoryLimit > 0 && Meter.Held > MemoryLimit / 4) Meter.Held = HeldAtRest();
    }
    TMeterScope meter(&Meter);
    TNest nest(*this);
    CurrentRoutine = aRoutine ? aRoutine->Name : QString();
    TCompiled& c = *Compiled;
    TExec ex(*this, c.GlobalValues.data());
    bool swallowed = false;
    try {
        try {
            if (aMain) {
                if (c.Main) c.Main->Exec(ex);
                return TScriptValue();
            }
            std::vector<TScriptValue>& args = *aArgs;
            const int n = static_cast<int>(args.size());
            std::vector<TScriptValue*> refs(n);
            for (int i = 0; i < n; ++i) refs[i] = &args[i];
            std::vector<TScriptValue> values(args);
            return CallRoutine(ex, *aRoutine, values.data(), refs.data(), n, nullptr);
        } catch (const TScriptThrow& t) {
            if (t.Reported) throw EScriptReported(t.Message, t.Row, t.Col, false, t.UnitName);
            ReportRuntime(t.Message, t.Row, t.Col);
        } catch (const TScriptAbort& a) {
            if (a.Message.isEmpty()) throw;
            ReportRuntime(a.Message, a.Row, a.Col);
        } catch (const EScriptError&) {
            throw;
        } catch (const Exception& e) {
            ReportRuntime(e.Message(), ex.Pos ? ex.Pos->Row : 0, ex.Pos ? ex.Pos->Col : 0);
        } catch (const std::exception& e) {
            ReportRuntime(QString::fromUtf8(e.what()), ex.Pos ? ex.Pos->Row : 0, ex.Pos ? ex.Pos->Col : 0);
        }
    } catch (const TScriptAbort&) {
        swallowed = true;
    }
    Q_UNUSED(swallowed);
    return TScriptValue();
}

int64_t TScripterImpl::HeldAtRest()
{
    int64_t total = static_cast<int64_t>(Handles.size()) * kHandleBytes;
    for (const THandleEntry& e : Handles)
        if (e.Ptr && e.Owned && (!e.Alive || *e.Alive)) total += kOwnedObjectBytes;
    if (!Compiled) return total;
    QSet<const void*> seen;
    // Arrays nest at most a few dozen deep; the walk stops well past that.
    std::function<void(const TScriptValue&, int)> walk = [&](const TScriptValue& v, int aDepth) {
        if (v.IsString()) {
            const QString& text = v.RawString();
            if (text.capacity() > 0 && (text.isDetached() || !seen.contains(text.constData()))) {
                if (!text.isDetached()) seen.insert(text.constData());
                total += ScriptValues::StringBytes(text);
            }
        } else if (v.IsArray() && aDepth < 4 * ScriptValues::MaxArrayNesting) {
            TScriptArray* arr = v.RawArray().get();
            if (seen.contains(arr)) return;
            seen.insert(arr);
            arr->Charged = static_cast<int64_t>(arr->Items.capacity()) * static_cast<int64_t>(sizeof(TScriptValue)) + 64;
            total += arr->Charged;
            for (const TScriptValue& item : arr->Items) walk(item, aDepth + 1);
        }
    };
    for (const TScriptValue& v : Compiled->GlobalValues) walk(v, 0);
    return total;
}

// ---------------------------------------------------------------- scripter

TScripter::TScripter() : FImpl(std::make_unique<TScripterImpl>(*this))
{
    FImpl->DefineStandardClasses();
    for (const QString& name : StandardLibraryNames()) {
        struct TStd : TScriptLibrary
        {
            QString Name;
            void Init(TScripter& s, TScriptClass& g) override { InitStandardLibrary(s, g, Name); }
        };
        auto lib = std::make_unique<TStd>();
        lib->Name = name;
        FImpl->AddLibraryEntry(name, std::move(lib), nullptr, true);
    }
}

TScripter::~TScripter()
{
    *FAlive = false;
}

std::weak_ptr<bool> TScripter::AliveToken() const
{
    return FAlive;
}

bool TScripter::AddLibrary(const QString& aLibraryName, bool aDefault)
{
    if (FImpl->LibraryIndex(aLibraryName) >= 0) {
        if (aDefault) FImpl->Libraries[FImpl->LibraryIndex(aLibraryName)].Default = true;
        return true;
    }
    QString proper;
    TScriptLibraryFactory f = FindFactory(aLibraryName, proper);
    if (!f) return false;
    return FImpl->AddLibraryEntry(proper, f(), nullptr, aDefault);
}

bool TScripter::AddLibrary(const QString& aLibraryName, TScriptLibrary& aLibrary, bool aDefault)
{
    return FImpl->AddLibraryEntry(aLibraryName, nullptr, &aLibrary, aDefault);
}

bool TScripter::HasLibrary(const QString& aLibraryName) const
{
    return FImpl->LibraryIndex(aLibraryName) >= 0;
}

QStringList TScripter::ClassNames() const
{
    QStringList out;
    for (const auto& c : FImpl->Classes) out << c.second->Name();
    out.sort(Qt::CaseInsensitive);
    return out;
}

TScriptClass& TScripter::DefineClass(const QString& aName, const QString& aAncestor)
{
    const QString key = aName.toLower();
    auto it = FImpl->Classes.find(key);
    TScriptClass* cls;
    if (it == FImpl->Classes.end()) {
        auto c = std::make_unique<TScriptClass>(aName, *this);
        cls = c.get();
        FImpl->Classes.emplace(key, std::move(c));
        FImpl->Invalidate();
    } else {
        cls = it->second.get();
    }
    if (!aAncestor.isEmpty() && !cls->Ancestor() && aAncestor.compare(aName, Qt::CaseInsensitive) != 0) {
        TScriptClass& parent = DefineClass(aAncestor);
        if (!parent.InheritsFrom(cls)) cls->SetAncestor(&parent);
    }
    return *cls;
}

TScriptClass* TScripter::FindClass(const QString& aName) const
{
    return FImpl->FindClass(aName);
}

void TScripter::MapType(std::type_index aType, TScriptClass& aClass)
{
    FImpl->TypeMap.insert(aType, &aClass);
}

TScriptClass* TScripter::ClassOfType(std::type_index aType) const
{
    return FImpl->TypeMap.value(aType, nullptr);
}

void TScripter::AddObject(const QString& aName, void* aObject, TScriptClass* aClass, const std::shared_ptr<bool>& aAlive)
{
    const QString key = aName.toLower();
    auto it = FImpl->ObjectSlots.find(key);
    int slot;
    if (it == FImpl->ObjectSlots.end()) {
        slot = static_cast<int>(FImpl->ObjectValues.size());
        FImpl->ObjectSlots.insert(key, slot);
        FImpl->ObjectValues.emplace_back();
        FImpl->Invalidate();
    } else {
        slot = it.value();
    }
    FImpl->ObjectValues[slot] = aObject && aClass ? FImpl->MakeHandle(aObject, aClass, false, aAlive) : TScriptValue::Object(0);
}

TScriptValue TScripter::ObjectToValue(void* aObject, TScriptClass* aClass, bool aOwnedByScript, const std::shared_ptr<bool>& aAlive)
{
    if (!aObject) return TScriptValue::Object(0);
    if (!aClass) throw EScriptError(QStringLiteral("An object without a script class cannot be given to a script"), 0, 0, false);
    return FImpl->MakeHandle(aObject, aClass, aOwnedByScript, aAlive);
}

void* TScripter::ValueToObject(const TScriptValue& aValue, const TScriptClass* aExpected, TScriptClass** aClassOut)
{
    int64_t h = 0;
    if (aValue.IsObject()) h = aValue.RawInt();
    else if (!aValue.IsEmpty())
        throw EScriptError(QStringLiteral("Object expected but %1 found").arg(aValue.KindName()), 0, 0, false);
    if (h == 0) {
        if (aClassOut) *aClassOut = nullptr;
        return nullptr;
    }
    THandleEntry* e = FImpl->Resolve(h);
    if (!e) throw EScriptError(QStringLiteral("The object passed no longer exists or is not valid"), 0, 0, false);
    if (aExpected && !e->Class->InheritsFrom(aExpected))
        throw EScriptError(QStringLiteral("Object of class '%1' expected but '%2' found").arg(aExpected->Name(), e->Class->Name()), 0, 0, false);
    if (aClassOut) *aClassOut = e->Class;
    return e->Ptr;
}

TScriptValue TScripter::CreatedOver(void* aObject, TScriptClass* aClass, const TScriptValue& aRoot, const std::shared_ptr<bool>& aAlive)
{
    TScriptValue v = ObjectToValue(aObject, aClass, true, aAlive);
    if (!aRoot.IsObject() || aRoot.RawInt() == 0 || v.Handle() == 0) return v;
    const THandleEntry* root = FImpl->Resolve(aRoot.RawInt());
    THandleEntry* made = FImpl->Resolve(v.Handle());
    if (!root || !made) return v;
    // The root's own root, when it is a part: one level is all a check reads.
    made->Root = root->Root ? root->Root : static_cast<uint32_t>(static_cast<uint64_t>(aRoot.RawInt()) & 0xFFFFFFFFu);
    made->RootGen = root->Root ? root->RootGen : root->Gen;
    return v;
}

std::shared_ptr<bool> TScripter::AliveFlagOf(const TScriptValue& aValue)
{
    if (!aValue.IsObject() || aValue.RawInt() == 0) return {};
    THandleEntry* e = FImpl->Resolve(aValue.RawInt());
    return e ? e->Alive : std::shared_ptr<bool>();
}

void TScripter::ForgetObject(void* aObject)
{
    for (uint32_t idx : FImpl->HandleOf.values(aObject)) {
        THandleEntry& e = FImpl->Handles[idx];
        e.Ptr = nullptr;
        ++e.Gen;
        e.Owned = false;
        e.Alive.reset();
        FImpl->FreeHandles.push_back(idx);
    }
    FImpl->HandleOf.remove(aObject);
}

void TScripter::DisownObject(void* aObject)
{
    for (uint32_t idx : FImpl->HandleOf.values(aObject)) FImpl->Handles[idx].Owned = false;
}

bool TScripter::OwnsObject(void* aObject) const
{
    auto it = FImpl->HandleOf.find(aObject);
    return it != FImpl->HandleOf.end() && FImpl->Handles[it.value()].Owned;
}

void TScripter::SetSourceCode(const QString& aText)
{
    if (FImpl->RunNesting > 0) throw EScriptError(QStringLiteral("The source of a running script cannot change"), 0, 0, false);
    FImpl->Source = aText;
    FImpl->Compiled.reset();
    FImpl->CompileFailed = false;
}

const QString& TScripter::SourceCode() const
{
    return FImpl->Source;
}

bool TScripter::Compile()
{
    if (FImpl->Compiled) return true;
    FImpl->CheckThread();
    if (FImpl->RunNesting > 0) throw EScriptError(QStringLiteral("A running script cannot be compiled again"), 0, 0, false);
    try {
        FImpl->Compile();
    } catch (const EScriptError& e) {
        FImpl->Compiled.reset();
        FImpl->CompileFailed = true;
        FImpl->ReportCompile(e);
        return false;
    }
    FImpl->CompileFailed = false;
    // Initialised globals take their values once per compilation.
    if (FImpl->Compiled->GlobalInit) {
        TRoutine init;
        init.Name = QString();
        init.Body = std::move(FImpl->Compiled->GlobalInit);
        std::vector<TScriptValue> none;
        FImpl->Run(&init, &none, false);
    }
    return true;
}

bool TScripter::IsCompiled() const
{
    return FImpl->Compiled != nullptr;
}

QStringList TScripter::RoutineNames() const
{
    QStringList out;
    if (!FImpl->Compiled && !const_cast<TScripter*>(this)->Compile()) return out;
    for (const auto& r : FImpl->Compiled->Routines) out << r->Name;
    return out;
}

bool TScripter::RoutineExists(const QString& aName) const
{
    if (!FImpl->Compiled && !const_cast<TScripter*>(this)->Compile()) return false;
    return FImpl->Compiled->RoutineByName.contains(aName.toLower());
}

void TScripter::Execute()
{
    if (!Compile()) return;
    FImpl->Run(nullptr, nullptr, true);
}

TScriptValue TScripter::ExecuteSubroutine(const QString& aName, std::vector<TScriptValue>& aArgs)
{
    if (!Compile()) return TScriptValue();
    TRoutine* r = FImpl->Compiled->RoutineByName.value(aName.toLower());
    if (!r) {
        FImpl->CurrentRoutine = aName;
        try {
            FImpl->ReportRuntime(QStringLiteral("Routine '%1' not found").arg(aName), 0, 0);
        } catch (const TScriptAbort&) {
            return TScriptValue();
        }
    }
    if (static_cast<int>(aArgs.size()) > static_cast<int>(r->Params.size()) || static_cast<int>(aArgs.size()) < r->MinArgs()) {
        FImpl->CurrentRoutine = aName;
        try {
            FImpl->ReportRuntime(QStringLiteral("Wrong number of arguments for '%1'").arg(r->Name), r->Row, r->Col);
        } catch (const TScriptAbort&) {
            return TScriptValue();
        }
    }
    return FImpl->Run(r, &aArgs, false);
}

TScriptValue TScripter::ExecuteSubroutine(const QString& aName)
{
    std::vector<TScriptValue> none;
    return ExecuteSubroutine(aName, none);
}

QVariant TScripter::ExecuteSubroutine(const QString& aName, const QVariantList& aArgs)
{
    std::vector<TScriptValue> args;
    for (const QVariant& v : aArgs) args.push_back(TScriptValue::FromVariant(v));
    return ExecuteSubroutine(aName, args).ToVariant();
}

std::vector<TScriptGlobalInfo> TScripter::Globals() const
{
    std::vector<TScriptGlobalInfo> out;
    if (!FImpl->Compiled && !const_cast<TScripter*>(this)->Compile()) return out;
    for (const TGlobal& g : FImpl->Compiled->Globals)
        if (!g.Name.isEmpty()) out.push_back(TScriptGlobalInfo{g.Name, g.IsConstant});
    return out;
}

bool TScripter::HasGlobal(const QString& aName) const
{
    if (!FImpl->Compiled && !const_cast<TScripter*>(this)->Compile()) return false;
    return FImpl->Compiled->GlobalByName.contains(aName.toLower());
}

TScriptValue TScripter::GetGlobal(const QString& aName) const
{
    if (!FImpl->Compiled && !const_cast<TScripter*>(this)->Compile()) return TScriptValue();
    auto it = FImpl->Compiled->GlobalByName.find(aName.toLower());
    if (it == FImpl->Compiled->GlobalByName.end()) return TScriptValue();
    return FImpl->Compiled->GlobalValues[it.value()];
}

bool TScripter::SetGlobal(const QString& aName, const TScriptValue& aValue)
{
    if (!Compile()) return false;
    auto it = FImpl->Compiled->GlobalByName.find(aName.toLower());
    if (it == FImpl->Compiled->GlobalByName.end()) return false;
    const TGlobal& g = FImpl->Compiled->Globals[it.value()];
    if (g.IsConstant) return false;
    FImpl->Compiled->GlobalValues[it.value()] = Coerce(aValue, g.Type.get());
    return true;
}

void TScripter::SetCompileErrorHandler(std::function<void(TScriptErrorInfo&)> aHandler) { FImpl->OnCompileError = std::move(aHandler); }
void TScripter::SetRuntimeErrorHandler(std::function<void(TScriptErrorInfo&)> aHandler) { FImpl->OnRuntimeError = std::move(aHandler); }
void TScripter::SetPositionMap(std::function<void(int&, int&, QString&)> aMap) { FImpl->PositionMap = std::move(aMap); }
void TScripter::SetInstructionBudget(int64_t aSteps) { FImpl->Budget = std::max<int64_t>(0, aSteps); }
int64_t TScripter::InstructionBudget() const { return FImpl->Budget; }
void TScripter::SetMemoryLimit(int64_t aBytes) { FImpl->MemoryLimit = std::max<int64_t>(0, aBytes); }
int64_t TScripter::MemoryLimit() const { return FImpl->MemoryLimit; }
void TScripter::SetMaxCallDepth(int aDepth) { FImpl->MaxDepth = std::max(1, aDepth); }
void TScripter::SetLimits(const TScriptLimits& aLimits)
{
    SetInstructionBudget(aLimits.InstructionBudget);
    SetMemoryLimit(aLimits.MemoryLimit);
    SetMaxCallDepth(aLimits.MaxCallDepth);
}
TScriptLimits TScripter::Limits() const
{
    TScriptLimits l;
    l.InstructionBudget = FImpl->Budget;
    l.MemoryLimit = FImpl->MemoryLimit;
    l.MaxCallDepth = FImpl->MaxDepth;
    return l;
}
void TScripter::SetEventsEnabledHook(std::function<bool()> aHook) { FImpl->EventsHook = std::move(aHook); }
bool TScripter::EventsEnabled() const { return !FImpl->EventsHook || FImpl->EventsHook(); }
