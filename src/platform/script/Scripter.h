#pragma once

// The script engine: a Pascal-syntax interpreter for plan, tax and prompt
// scripts. Scripts reach nothing outside the engine except what the host binds
// here: classes with methods and properties, library-level routines and
// constants, and named objects.
//
// Host side in short:
//   TScripter s;                                   // one per script, one thread
//   s.AddLibrary("RetireBaseClass", true);         // registered library, default
//   TScriptClass& c = s.DefineClass("TFoo", "TObject");
//   c.DefineMethod("Add", 2, TScriptKind::Integer, nullptr, &WrapAdd, false, 1, "a: integer; b: integer = 1");
//   c.DefineProp("Value", TScriptKind::Double, &GetValue, &SetValue);
//   s.AddObject("Taxes", paycheck, &c);
//   s.SetSourceCode(text); s.Compile();
//   s.ExecuteSubroutine("BeforeCalculate");
// ScriptBinder.h builds the wrappers from member pointers, one line per member.
//
// Wrappers receive a TScriptMachine: the current object or class, the input
// arguments, the array indexes of an indexed property, and the slot for the
// result. Var arguments are written back with SetInputArg.
//
// Rules worth knowing when writing bindings:
// - Names resolve when the script compiles: locals, script globals and
//   routines, named objects, then library members (the library added last
//   first, so a program library's Ceil or Power hides the engine's own), then
//   classes. Members of host objects resolve when they are used, by the
//   object's class. Inside "with", a member of the with-object wins.
// - Named objects must be added (AddObject, nil allowed) before the script is
//   compiled; their object can change between runs. Adding libraries, classes
//   or new object names afterwards makes the script compile again (globals
//   then start over); during a run that waits until the run ends.
// - Objects cross as handles checked for class and lifetime; only the engine
//   makes handles, no number converts into one. An object the script made
//   with Create belongs to the script (Free/Destroy allowed, freed with the
//   scripter otherwise) until a binding hands it to an owner with
//   DisownObject. Objects deriving from TLifetimeTracked (returned by a
//   binding or added with AddObject) are seen to die, so a later use is a
//   run-time error; others must be reported with ForgetObject (or a named
//   object re-added) before they are freed. An object first handed out by a
//   member of an object the script made (or of one of its parts) counts as
//   its part: freeing the script's object turns the part's handle stale too.
// - Set literals are arrays of their elements ("Format('%d', [n])"); where an
//   integer is wanted (a set argument or property) they give the bit mask.
// - Arithmetic: integers are 64-bit; "/" gives a double; money with money or
//   integers stays money, with a double it gives a double; a date plus or
//   minus a number stays a date, the difference of two dates is a number;
//   "+" with a text operand joins texts.
// - Each run has a step budget (statements, loop rounds; big allocations cost
//   steps too), a memory limit on what the scripter's values hold, a
//   call-depth bound and a bound on the native stack; running out is a
//   run-time error no try block of the script can catch. The compiler refuses
//   text nested too deeply; long flat chains ("a + b + ... + z") are fine.

#include "platform/script/ScriptValue.h"

#include "foundation/types/Exceptions.h"
#include "foundation/types/Lifetime.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

class TScripter;
class TScriptClass;
class TScriptMachine;

// A compile or run-time error with its place in the script (1-based row and
// column; 0 when unknown). UnitName names an included text when the host's
// position map placed the error there.
class EScriptError : public Exception
{
public:
    EScriptError(QString aMessage, int aRow, int aCol, bool aCompile, QString aUnitName = QString())
        : Exception(std::move(aMessage)), FRow(aRow), FCol(aCol), FCompile(aCompile), FUnitName(std::move(aUnitName)) {}
    int Row() const { return FRow; }
    int Col() const { return FCol; }
    bool IsCompileError() const { return FCompile; }
    const QString& UnitName() const { return FUnitName; }

private:
    int FRow;
    int FCol;
    bool FCompile;
    QString FUnitName;
};

// What a host error handler receives. It may change Message (the text the
// raised exception carries) and clear RaiseException to swallow the error.
struct TScriptErrorInfo
{
    QString Message;
    int Row = 0;
    int Col = 0;
    QString UnitName;
    QString RoutineName;   // the routine being run, empty for compile errors
    bool RaiseException = true;
};

using TScriptWrapper = std::function<void(TScriptMachine&)>;

// One parameter of a declared parameter text "aROR: double; aDecimals: integer = 4".
struct TScriptParamInfo
{
    QString Name;
    QString TypeName;
    QString DefaultText;
};

struct TScriptMethod
{
    QString Name;
    int ArgCount = 0;
    int OptionalCount = 0;
    TScriptKind ResultKind = TScriptKind::Unassigned;  // Unassigned: a procedure
    TScriptClass* ResultClass = nullptr;
    TScriptWrapper Proc;
    bool IsClassMethod = false;
    bool IsConstructor = false;  // the object it returns belongs to the script
    QString ParamText;
    std::vector<TScriptParamInfo> Params;
    uint64_t VarArgMask = 0;

    // Zero-based indexes of the arguments the script must pass as variables.
    TScriptMethod& SetVarArgs(std::initializer_list<int> aIndexes);
    bool IsVarArg(int aIndex) const { return aIndex < 64 && (VarArgMask >> aIndex) & 1u; }
};

// The most indexes a property takes ("EmployeeContrib[a, b, c, d, e, f]").
inline constexpr int kScriptMaxPropIndexes = 6;

struct TScriptProp
{
    QString Name;
    TScriptKind Kind = TScriptKind::Unassigned;
    TScriptWrapper Getter;
    TScriptWrapper Setter;  // empty: read-only
    TScriptClass* PropClass = nullptr;
    bool IsClassProp = false;
    int IndexCount = 0;     // 0 to kScriptMaxPropIndexes
};

// The scripter's definition of one host class (or of a library's own scope).
// Members defined for an ancestor reach objects of its descendants.
class TScriptClass
{
public:
    TScriptClass(QString aName, TScripter& aScripter) : FName(std::move(aName)), FScripter(aScripter) {}

    const QString& Name() const { return FName; }
    TScriptClass* Ancestor() const { return FAncestor; }
    void SetAncestor(TScriptClass* aAncestor) { FAncestor = aAncestor; }
    bool InheritsFrom(const TScriptClass* aOther) const;

    TScriptMethod& DefineMethod(const QString& aName, int aArgCount, TScriptKind aResultKind, TScriptClass* aResultClass,
                                TScriptWrapper aProc, bool aIsClassMethod = false, int aOptionalCount = 0,
                                const QString& aParamText = QString());
    TScriptProp& DefineProp(const QString& aName, TScriptKind aKind, TScriptWrapper aGetter, TScriptWrapper aSetter = {},
                            TScriptClass* aPropClass = nullptr, bool aIsClassProp = false, int aIndexCount = 0);
    void AddConstant(const QString& aName, const TScriptValue& aValue);
    void SetDefaultProperty(const QString& aPropName);

    // How the engine frees an object of this class when the script that created it calls Destroy or Free.
    void SetDestructor(std::function<void(void*)> aDestroy) { FDestroy = std::move(aDestroy); }
    // How "Create" builds an object of this class; the nearest class with one builds for its descendants.
    using TFactory = std::function<void*(TScriptMachine&)>;
    void SetFactory(TFactory aFactory) { FFactory = std::move(aFactory); }
    const TScriptClass* FindFactoryClass() const;
    const TFactory& Factory() const { return FFactory; }

    // Look-ups walk the ancestors; names compare without case.
    const TScriptMethod* FindMethod(const QString& aName) const;
    const TScriptProp* FindProp(const QString& aName) const;
    const TScriptValue* FindConstant(const QString& aName) const;
    const TScriptProp* DefaultProp() const;
    const std::function<void(void*)>* FindDestructor() const;

    const QHash<QString, std::shared_ptr<TScriptMethod>>& Methods() const { return FMethods; }
    const QHash<QString, std::shared_ptr<TScriptProp>>& Props() const { return FProps; }
    const QHash<QString, TScriptValue>& Constants() const { return FConsts; }
    // A constant's name as defined (the keys of Constants are lower-case).
    QString ConstantName(const QString& aKey) const { return FConstNames.value(aKey, aKey); }
    TScripter& Scripter() const { return FScripter; }
    // A library's own scope: its members are called without an object.
    bool IsLibraryScope() const { return FLibraryScope; }
    void SetLibraryScope(bool aValue) { FLibraryScope = aValue; }

private:
    QString FName;
    TScripter& FScripter;
    bool FLibraryScope = false;
    TScriptClass* FAncestor = nullptr;
    QHash<QString, std::shared_ptr<TScriptMethod>> FMethods;
    QHash<QString, std::shared_ptr<TScriptProp>> FProps;
    QHash<QString, TScriptValue> FConsts;
    QHash<QString, QString> FConstNames;
    QString FDefaultProp;
    std::function<void(void*)> FDestroy;
    TFactory FFactory;
};

// The view a wrapper has of one call.
class TScriptMachine
{
public:
    TScriptMachine(TScripter& aScripter, void* aObject, TScriptClass* aClass,
                   TScriptValue* aArgs, TScriptValue* const* aRefs, int aArgCount,
                   const TScriptValue* aIndexes, int aIndexCount)
        : FScripter(aScripter), FObject(aObject), FClass(aClass), FArgs(aArgs), FRefs(aRefs), FArgCount(aArgCount),
          FIndexes(aIndexes), FIndexCount(aIndexCount) {}

    TScripter& Scripter() const { return FScripter; }
    void* CurrentObject() const { return FObject; }
    // For class-level members the class named in the call; else the class of the current object.
    TScriptClass* CurrentClass() const { return FClass; }

    int InputArgCount() const { return FArgCount; }
    const TScriptValue& GetInputArg(int aIndex) const;
    int ArrayIndexCount() const { return FIndexCount; }
    const TScriptValue& GetArrayIndex(int aIndex) const;
    void ReturnOutputArg(TScriptValue aValue) { FResult = std::move(aValue); }
    // Writes a var argument back; a plain value passed there is a run-time error.
    void SetInputArg(int aIndex, const TScriptValue& aValue);

    // An object argument checked against its class (nil gives nullptr); a stale
    // handle or an object of another class raises a run-time error.
    void* GetInputObject(int aIndex, const TScriptClass* aExpected) const;
    // The script value of a host object (nil gives the null reference).
    TScriptValue ObjectValue(void* aObject, TScriptClass* aClass) const;

    TScriptValue& Result() { return FResult; }
    // Whether SetInputArg wrote argument aIndex.
    bool WasSet(int aIndex) const { return aIndex < 64 && (FWritten >> aIndex) & 1u; }

private:
    uint64_t FWritten = 0;
    TScripter& FScripter;
    void* FObject;
    TScriptClass* FClass;
    TScriptValue* FArgs;
    TScriptValue* const* FRefs;
    int FArgCount;
    const TScriptValue* FIndexes;
    int FIndexCount;
    TScriptValue FResult;
};

// Host objects whose lifetime the engine can see: a handle to a destroyed
// tracked object is refused even when nobody told the scripter.
using TScriptTracked = TLifetimeTracked;

// The bounds of every run of a scripter: the settings a host gives it.
struct TScriptLimits
{
    // About a second or two of work; a plan or tax routine needs a tiny fraction of it.
    static constexpr int64_t DefaultInstructionBudget = 50'000'000;
    static constexpr int64_t DefaultMemoryLimit = 256LL * 1024 * 1024;
    static constexpr int DefaultMaxCallDepth = 400;

    int64_t InstructionBudget = DefaultInstructionBudget;  // steps; 0 for no limit
    int64_t MemoryLimit = DefaultMemoryLimit;              // bytes the values hold; 0 for no limit
    int MaxCallDepth = DefaultMaxCallDepth;
};

// One library of definitions for a scripter. Init runs once per scripter; the
// library's routines and constants are defined on aGlobals and reach scripts
// by their bare names.
class TScriptLibrary
{
public:
    virtual ~TScriptLibrary() = default;
    virtual void Init(TScripter& aScripter, TScriptClass& aGlobals) = 0;
};

using TScriptLibraryFactory = std::function<std::unique_ptr<TScriptLibrary>()>;

// The process-wide list of libraries that scripts can name in "uses". Written
// once at start-up, before any scripter runs; names compare without case.
namespace ScriptLibraries {
void Register(const QString& aLibraryName, TScriptLibraryFactory aFactory);
bool IsRegistered(const QString& aLibraryName);
QStringList Names();
} // namespace ScriptLibraries

// Ties a script routine to a host event; the binding's adapter calls Fire.
class TScriptEventDispatcher
{
public:
    TScriptEventDispatcher(TScripter& aScripter, QString aRoutineName);
    // Null once the scripter is gone.
    TScripter* Scripter() const { return FAlive.expired() ? nullptr : FScripter; }
    const QString& RoutineName() const { return FRoutineName; }
    // False when the host's hook says events may not fire now.
    bool MayFire() const;
    // Runs the routine with the holders passed by reference; false when no routine ran.
    bool Fire(std::vector<TScriptValue>& aArgs, TScriptValue* aResult = nullptr) const;

private:
    TScripter* FScripter;
    std::weak_ptr<bool> FAlive;
    QString FRoutineName;
};

struct TScriptGlobalInfo
{
    QString Name;
    bool IsConstant = false;
};

class TScripterImpl;

class TScripter
{
public:
    static constexpr int64_t DefaultInstructionBudget = TScriptLimits::DefaultInstructionBudget;
    static constexpr int64_t DefaultMemoryLimit = TScriptLimits::DefaultMemoryLimit;
    static constexpr int DefaultMaxCallDepth = TScriptLimits::DefaultMaxCallDepth;

    TScripter();
    ~TScripter();
    TScripter(const TScripter&) = delete;
    TScripter& operator=(const TScripter&) = delete;

    // --- libraries and definitions ---
    // Adds a registered library by name; aDefault makes its members usable without "uses".
    // A library already present is not added again (its Init never runs twice). False when unknown.
    bool AddLibrary(const QString& aLibraryName, bool aDefault = true);
    bool AddLibrary(const QString& aLibraryName, TScriptLibrary& aLibrary, bool aDefault = true);
    bool HasLibrary(const QString& aLibraryName) const;
    // The definition of the class of that name, created on first use; aAncestor names its parent.
    TScriptClass& DefineClass(const QString& aName, const QString& aAncestor = QString());
    TScriptClass* FindClass(const QString& aName) const;
    // The names of every class defined on this scripter, libraries' own scopes included.
    QStringList ClassNames() const;
    // Binds a C++ type to its script class, so returned objects get their most derived script class.
    void MapType(std::type_index aType, TScriptClass& aClass);
    TScriptClass* ClassOfType(std::type_index aType) const;

    // A named object the script sees as a global (nil allowed: the name is reserved and the object set later).
    // aAlive, when given, lets the engine see the object's end by itself; otherwise the host
    // re-adds the name (or calls ForgetObject) before it frees the object.
    void AddObject(const QString& aName, void* aObject, TScriptClass* aClass, const std::shared_ptr<bool>& aAlive = {});
    template <class T>
        requires std::is_base_of_v<TLifetimeTracked, T>
    void AddObject(const QString& aName, T* aObject, TScriptClass* aClass)
    {
        AddObject(aName, static_cast<void*>(aObject), aClass, aObject ? aObject->AliveFlag() : std::shared_ptr<bool>());
    }

    // --- handles ---
    // aAlive, when given, lets the engine see the object's end by itself (TLifetimeTracked).
    TScriptValue ObjectToValue(void* aObject, TScriptClass* aClass, bool aOwnedByScript = false,
                               const std::shared_ptr<bool>& aAlive = {});
    // nullptr for nil; raises EScriptError for a stale, forged or wrongly typed handle.
    void* ValueToObject(const TScriptValue& aValue, const TScriptClass* aExpected, TScriptClass** aClassOut = nullptr);
    // An object the script made over another one (aRoot, a handle it gave; nil
    // for none): the script owns it, and its handle turns stale once aRoot's
    // object is gone or freed, as a part of a script's object does.
    TScriptValue CreatedOver(void* aObject, TScriptClass* aClass, const TScriptValue& aRoot,
                             const std::shared_ptr<bool>& aAlive = {});
    // The host tells the engine that an object no longer exists; its handles turn stale.
    void ForgetObject(void* aObject);
    // An object the script created was handed to an owner in the model; the script may no longer free it.
    void DisownObject(void* aObject);
    // Whether the script created the object and may still free it.
    bool OwnsObject(void* aObject) const;
    // The lifetime flag of the object a handle names, when the engine can see
    // the object's end (a tracked object); empty otherwise. Lets a host hand
    // the object on to another scripter safely.
    std::shared_ptr<bool> AliveFlagOf(const TScriptValue& aValue);

    // --- source and compilation ---
    void SetSourceCode(const QString& aText);
    const QString& SourceCode() const;
    // Compiles when not compiled; false (after the compile-error handler) on an error
    // that the handler swallowed; raises EScriptError otherwise.
    bool Compile();
    bool IsCompiled() const;
    QStringList RoutineNames() const;
    bool RoutineExists(const QString& aName) const;

    // --- running ---
    // Runs the main block.
    void Execute();
    // Runs a routine by name; the holders are passed to var parameters by reference.
    TScriptValue ExecuteSubroutine(const QString& aName, std::vector<TScriptValue>& aArgs);
    TScriptValue ExecuteSubroutine(const QString& aName);
    QVariant ExecuteSubroutine(const QString& aName, const QVariantList& aArgs);

    // --- globals of the compiled script ---
    std::vector<TScriptGlobalInfo> Globals() const;
    bool HasGlobal(const QString& aName) const;
    TScriptValue GetGlobal(const QString& aName) const;
    // False when there is no such variable (constants cannot be written).
    bool SetGlobal(const QString& aName, const TScriptValue& aValue);

    // --- errors and limits ---
    void SetCompileErrorHandler(std::function<void(TScriptErrorInfo&)> aHandler);
    void SetRuntimeErrorHandler(std::function<void(TScriptErrorInfo&)> aHandler);
    // Maps a position of the compiled text back to the text as written (includes).
    void SetPositionMap(std::function<void(int& aRow, int& aCol, QString& aUnitName)> aMap);
    // Steps one run may take (statements, loop rounds, calls); 0 for no limit.
    void SetInstructionBudget(int64_t aSteps);
    int64_t InstructionBudget() const;
    // Bytes the script's values (texts, arrays, objects it made) may hold during a run; 0 for no limit.
    void SetMemoryLimit(int64_t aBytes);
    int64_t MemoryLimit() const;
    void SetMaxCallDepth(int aDepth);
    void SetLimits(const TScriptLimits& aLimits);
    TScriptLimits Limits() const;
    // The host hook that says whether events may fire.
    void SetEventsEnabledHook(std::function<bool()> aHook);
    bool EventsEnabled() const;

    TScripterImpl& Impl() { return *FImpl; }
    // Expires when the scripter is destroyed; event adapters hold it.
    std::weak_ptr<bool> AliveToken() const;

private:
    std::unique_ptr<TScripterImpl> FImpl;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
