#pragma once

// The seam between the tax tables and the script engine that runs their year
// and status scripts. Until an engine is installed the scripts stay off: a
// year or status with script text calculates as if it had none.

#include "foundation/types/Exceptions.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class TTaxedPaycheck;
class TTaxTables;

// A tax script failed to compile or to run; the message says where.
ZARQ_DECLARE_EXCEPTION(ETaxScriptError, Exception)

// Where a script failed, as the engine reports it.
struct TTaxScriptFault
{
    int Line = 0;
    int Column = 0;
    QString Message;
};

// What a running script reaches: the calculation as "Taxes" and the tables
// as "TaxTables". The tables are the calculation's own copy, so whatever a
// script changes there is gone when the calculation ends.
struct TTaxScriptContext
{
    TTaxedPaycheck* Taxes = nullptr;
    TTaxTables* Tables = nullptr;
};

// One script text, compiled once and run many times.
class ITaxScript
{
public:
    virtual ~ITaxScript() = default;
    // False, with the fault filled in, when the text does not compile.
    virtual bool Compile(TTaxScriptFault& aFault) = 0;
    virtual bool HasRoutine(const QString& aName) const = 0;
    virtual bool HasGlobal(const QString& aName) const = 0;
    virtual void SetGlobalBool(const QString& aName, bool aValue) = 0;
    virtual bool GlobalBool(const QString& aName) const = 0;
    // Runs a routine by name; false, with the fault filled in, on a runtime error.
    virtual bool Call(const QString& aRoutine, const TTaxScriptContext& aContext, TTaxScriptFault& aFault) = 0;
    // An object the script knows by name (of a class the engine names);
    // aAlive tells the engine when it is gone. Engines without named objects ignore it.
    virtual void AddObject(const QString& aName, void* aObject, const QString& aClassName, const std::shared_ptr<bool>& aAlive)
    {
        (void)aName, (void)aObject, (void)aClassName, (void)aAlive;
    }
};

class ITaxScriptEngine
{
public:
    virtual ~ITaxScriptEngine() = default;
    virtual std::unique_ptr<ITaxScript> CreateScript(const QStringList& aSource) = 0;
};

// The engine the tax scripts run in (not owned); nullptr switches them off.
void SetTaxScriptEngine(ITaxScriptEngine* aEngine);
ITaxScriptEngine* TaxScriptEngine();

// Compile errors go to this handler (caption, message) for the window layer
// to show; a calculation never opens a window itself.
using TTaxScriptErrorHandler = std::function<void(const QString& aCaption, const QString& aMessage)>;
void SetTaxScriptErrorHandler(TTaxScriptErrorHandler aHandler);
void ReportTaxScriptError(const QString& aCaption, const QString& aMessage);

// The script of a year or status: its text and, once an engine is installed
// and the text asked for, its compiled form. Copies of a table share it.
// Each thread that runs the script gets its own compiled object, so paychecks
// on several threads run it side by side; the first compile decides for all.
class TTaxScriptSource
{
public:
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& aLines);
    void SetText(const QString& aText);
    QString Text() const { return FLines.join(QStringLiteral("\r\n")); }

    // Compiles on first use when an engine is installed. False when scripts
    // are off; raises ETaxScriptError, after aOnError has formatted the
    // fault, on a compile error.
    bool EnsureCompiled(const std::function<void(const TTaxScriptFault&)>& aOnError);
    // The calling thread's compiled script (made on its first call), or
    // nullptr until the text has compiled.
    ITaxScript* Script() const;
    // Makes an object known by name to the script, now and whenever the
    // script is made again; a second object of the same name replaces the first.
    void AddObject(const QString& aName, void* aObject, const QString& aClassName, const std::shared_ptr<bool>& aAlive);
    bool HasBefore() const { return FHasBefore; }
    bool HasAfter() const { return FHasAfter; }

private:
    struct TNamedObject
    {
        QString Name;
        void* Object = nullptr;
        QString ClassName;
        std::shared_ptr<bool> Alive;
    };
    // A thread's script and how many of the named objects it has been given.
    struct TThreadScript
    {
        std::unique_ptr<ITaxScript> Script;
        int Version = 0;
        // Expires when the thread ends: its script is dropped at the next new one.
        std::weak_ptr<const int> Thread;
    };
    // This thread's entry, or nullptr; an ended thread's entry under a reused id is not.
    TThreadScript* Mine() const;
    // Makes room for the calling thread, dropping the scripts of ended threads.
    TThreadScript& NewEntry() const;
    std::unique_ptr<ITaxScript> MakeScript(ITaxScriptEngine& aEngine) const;

    QStringList FLines;
    std::vector<TNamedObject> FObjects;
    mutable std::shared_mutex FLock;
    mutable std::unordered_map<std::thread::id, TThreadScript> FScripts;
    int FObjectsVersion = 0;
    std::atomic<bool> FCompiled{false};
    bool FHasBefore = false;
    bool FHasAfter = false;
};
