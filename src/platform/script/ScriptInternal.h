#pragma once

// Engine internals shared by the compiler, the tree of nodes and the scripter.

#include "platform/script/Scripter.h"

#include <QHash>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace ScriptEngine {

struct TExec;
struct TRoutine;

// Declared type of a variable, parameter or result; stores convert to it.
struct TTypeSpec
{
    enum TBase : uint8_t { Variant, Integer, Double, Currency, Date, String, Boolean, Object, Array };
    TBase Base = Variant;
    TScriptClass* Class = nullptr;          // for Object
    std::shared_ptr<TTypeSpec> Element;     // for Array
    std::vector<std::pair<int64_t, int64_t>> Bounds;  // static array dimensions, empty for dynamic
};

TScriptValue DefaultValue(const TTypeSpec* aType);
TScriptValue Coerce(const TScriptValue& aValue, const TTypeSpec* aType);

struct TNode
{
    int Row = 0;
    int Col = 0;
    virtual ~TNode() = default;
};

struct TExpr : TNode
{
    virtual TScriptValue Eval(TExec& ex) const = 0;
    // Storage of a variable or array element; nullptr for a plain value.
    virtual TScriptValue* Address(TExec& ex) const { return nullptr; }
    virtual bool IsAddressable() const { return false; }
    // Storage that stays put while a called routine runs (a variable, not an array element).
    virtual bool IsStableAddress() const { return false; }
    virtual bool IsAssignable() const { return IsAddressable(); }
    virtual void Store(TExec& ex, const TScriptValue& aValue) const;
    virtual const TTypeSpec* Type() const { return nullptr; }
    virtual bool IsConstant() const { return false; }
};

enum class TFlow : uint8_t { Normal, Break, Continue, Exit };

struct TStmt : TNode
{
    virtual TFlow Exec(TExec& ex) const = 0;
};

using TExprPtr = std::unique_ptr<TExpr>;
using TStmtPtr = std::unique_ptr<TStmt>;

struct TParam
{
    QString Name;
    bool ByRef = false;
    bool IsConst = false;
    std::shared_ptr<TTypeSpec> Type;
    bool HasDefault = false;
    TScriptValue Default;
};

struct TRoutine
{
    QString Name;
    int Row = 0, Col = 0;
    bool IsFunction = false;
    bool Defined = false;
    std::vector<TParam> Params;
    std::shared_ptr<TTypeSpec> ResultType;
    int ResultSlot = -1;
    int FrameSize = 0;
    std::vector<std::pair<int, std::shared_ptr<TTypeSpec>>> TypedLocals;  // slots with a declared type to initialise
    std::vector<std::pair<int, TScriptValue>> LocalInits;
    TStmtPtr Body;
    int MinArgs() const;
};

struct TGlobal
{
    QString Name;
    bool IsConstant = false;
    std::shared_ptr<TTypeSpec> Type;
};

// A script-raised or engine-raised exception while it travels through the script.
struct TScriptThrow
{
    QString Message;
    QString ClassName;   // "Exception", "EConvertError", ...
    int Row = 0;
    int Col = 0;
    int64_t Object = 0;  // the exception object, when the script made one
    bool Reported = false;
    QString UnitName;
};

// An error a nested run already gave to the host's handler; an outer run
// passes it on without reporting it again.
class EScriptReported : public EScriptError
{
public:
    using EScriptError::EScriptError;
};

// Stops the run; no try block of the script catches it.
struct TScriptAbort
{
    QString Message;
    int Row = 0;
    int Col = 0;
};

struct THandleEntry
{
    void* Ptr = nullptr;
    TScriptClass* Class = nullptr;
    uint32_t Gen = 1;
    bool Owned = false;
    std::shared_ptr<bool> Alive;
    // A part of an object the script made (handed out by that object or by
    // one of its parts): stale once that object is freed.
    uint32_t Root = 0;
    uint32_t RootGen = 0;
    uint64_t Serial = 0;  // when the entry was made; only a new entry becomes a part
};

struct TFrame
{
    TScriptValue* Locals = nullptr;
    TScriptValue* const* Refs = nullptr;
    const TRoutine* Routine = nullptr;
};

struct TLibraryEntry
{
    QString Name;
    std::unique_ptr<TScriptLibrary> Owned;
    TScriptClass* Globals = nullptr;
    bool Default = true;
};

// A script's exception object.
struct TScriptExceptionObject
{
    QString Message;
};

struct TCompiled;

} // namespace ScriptEngine

class TScripterImpl
{
public:
    explicit TScripterImpl(TScripter& aOwner);
    ~TScripterImpl();

    TScripter& Owner;
    QString Source;
    std::unique_ptr<ScriptEngine::TCompiled> Compiled;
    bool CompileFailed = false;
    bool StaleAfterRun = false;
    std::thread::id Thread;      // the thread that first compiled or ran the script
    void CheckThread();
    void Invalidate();

    std::unordered_map<QString, std::unique_ptr<TScriptClass>> Classes;       // lower-case name
    QHash<std::type_index, TScriptClass*> TypeMap;
    std::vector<ScriptEngine::TLibraryEntry> Libraries;         // in the order added
    QHash<QString, int> ObjectSlots;                            // named objects
    std::vector<TScriptValue> ObjectValues;

    std::vector<ScriptEngine::THandleEntry> Handles;            // index 0 unused
    QMultiHash<void*, uint32_t> HandleOf;  // a member at offset 0 shares its owner's address

    std::function<void(TScriptErrorInfo&)> OnCompileError;
    std::function<void(TScriptErrorInfo&)> OnRuntimeError;
    std::function<void(int&, int&, QString&)> PositionMap;
    std::function<bool()> EventsHook;
    int64_t Budget = TScripter::DefaultInstructionBudget;
    int MaxDepth = TScripter::DefaultMaxCallDepth;
    int64_t MemoryLimit = TScripter::DefaultMemoryLimit;
    ScriptValues::TMemoryMeter Meter;
    // What the scripter holds between runs: its globals, handles and objects.
    int64_t HeldAtRest();
    int RunNesting = 0;
    int64_t StepsLeft = 0;
    int Depth = 0;
    uintptr_t StackBase = 0;     // where the outermost run started
    QString CurrentRoutine;

    TScriptClass* ExceptionClass = nullptr;

    TScriptClass* FindClass(const QString& aName) const;
    TScriptValue MakeHandle(void* aObject, TScriptClass* aClass, bool aOwned, const std::shared_ptr<bool>& aAlive = {});
    std::vector<uint32_t> FreeHandles;
    ScriptEngine::THandleEntry* Resolve(int64_t aHandle);
    uint64_t NextSerial = 0;
    bool RootAlive(const ScriptEngine::THandleEntry& aEntry) const;
    // An object aSource's member handed out since aSince becomes a part of the
    // object the script made that aSource is or belongs to.
    TScriptValue MarkPart(int64_t aSource, uint64_t aSince, TScriptValue aResult);
    void FreeOwned(int64_t aHandle, const ScriptEngine::TNode* aSite);
    void DefineStandardClasses();
    bool AddLibraryEntry(const QString& aName, std::unique_ptr<TScriptLibrary> aOwned, TScriptLibrary* aLib, bool aDefault);
    int LibraryIndex(const QString& aName) const;

    void Compile();
    TScriptValue Run(const ScriptEngine::TRoutine* aRoutine, std::vector<TScriptValue>* aArgs, bool aMain);
    [[noreturn]] void ReportRuntime(const QString& aMsg, int aRow, int aCol);
    void ReportCompile(const EScriptError& e);
};

namespace ScriptEngine {

struct TCompiled
{
    std::vector<std::unique_ptr<TRoutine>> Routines;
    QHash<QString, TRoutine*> RoutineByName;
    std::vector<TGlobal> Globals;
    QHash<QString, int> GlobalByName;
    std::vector<TScriptValue> GlobalValues;
    TStmtPtr Main;
    TStmtPtr GlobalInit;
    std::vector<int> UsedLibraries;            // libraries visible through "uses"
};

// Native stack a run may use, counted from where the outermost run started:
// deep calls and deep expressions end as an error long before the thread's
// stack (8 MB on the desktop) runs out.
inline constexpr uintptr_t MaxStackBytes = 2 * 1024 * 1024;

struct TExec
{
    TScripterImpl& S;
    TFrame Frame;
    TScriptValue* Globals;
    const TNode* Pos = nullptr;

    explicit TExec(TScripterImpl& aS, TScriptValue* aGlobals) : S(aS), Globals(aGlobals) {}

    inline void Step(const TNode* n)
    {
        Pos = n;
        if (--S.StepsLeft < 0 && S.Budget > 0) Abort(n, QStringLiteral("Script stopped: instruction budget of %1 steps exceeded").arg(S.Budget));
    }
    [[noreturn]] void Abort(const TNode* n, const QString& aMsg);
    inline void CheckStack(const TNode* n)
    {
        const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        if (S.StackBase > here && S.StackBase - here > MaxStackBytes) StackExhausted(n);
    }
    [[noreturn]] void StackExhausted(const TNode* n);
};

[[noreturn]] void Fail(const TNode* n, const QString& aMsg, const QString& aClass = QStringLiteral("Exception"));
// Turns a C++ exception from a host wrapper or a conversion into a script exception at n.
[[noreturn]] void Rethrow(const TNode* n);

TScriptValue CallRoutine(TExec& ex, const TRoutine& r, TScriptValue* aArgs, TScriptValue* const* aRefs, int aArgc, const TNode* aSite);

// Standard library: the engine's own routines (System, SysUtils, Math, StrUtils, DateUtils).
void InitStandardLibrary(TScripter& aScripter, TScriptClass& aGlobals, const QString& aLibraryName);
const QStringList& StandardLibraryNames();

} // namespace ScriptEngine
