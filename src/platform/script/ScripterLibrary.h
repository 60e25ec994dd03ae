#pragma once

// The frame every program script library shares: the script kinds, the base
// class of a library, its start-up registration and the routine that gives a
// new scripter the libraries of its kind. The libraries themselves live above
// the model (zarq_script_libraries) and register by factory at start-up, so
// hosts below them only name a kind.

#include "platform/script/Scripter.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// Which family of scripts a scripter runs, and so which libraries it receives.
enum TScriptLibraryKind : uint8_t {
    slkCustomCalc = 0,   // plan custom calculations and DB payout option scripts
    slkTaxTable = 1,     // tax year and filing status scripts
    slkCustomPrompt = 2  // custom prompt window form scripts
};

// Base of the program's libraries. A library keeps no state: Init defines its
// classes on the scripter and its routines and constants on aGlobals.
// Each derived class also has a static LibraryName() (the bound unit's name).
class TatScripterLibrary : public TScriptLibrary
{
public:
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override = 0;
};

// Registers a library class once per process; scripts can then name it in "uses".
template <class L>
void RegisterScripterLibrary()
{
    ScriptLibraries::Register(L::LibraryName(), [] { return std::make_unique<L>(); });
}

// The program libraries a scripter of that kind receives, in the order they are added.
// A kind above 2 receives only those every kind gets.
QStringList ScripterLibraryNames(uint8_t aKind);

// Adds the libraries of aKind to aScripter as default libraries; one already
// present is not added again. A library not registered in this process is skipped.
void AddScripterLibraries(TScripter& aScripter, uint8_t aKind);

// Adapts a model event to a script routine: runs the before-handler, the
// routine (reference parameters passed in holders and copied back whether or
// not it ran), then the after-handler. Nothing runs while events may not fire;
// a function-type event then answers R() (false for a boolean).
template <class R, class... A>
class TatEventAdapter
{
public:
    using TFn = std::function<R(A...)>;

    TatEventAdapter(std::shared_ptr<TScriptEventDispatcher> aDispatcher, TFn aBefore = {}, TFn aAfter = {})
        : FDispatcher(std::move(aDispatcher)), FBefore(std::move(aBefore)), FAfter(std::move(aAfter)) {}

    template <class ToHolder, class FromHolder>
    R Fire(ToHolder&& aTo, FromHolder&& aFrom, A... aArgs) const
    {
        TScripter* s = FDispatcher ? FDispatcher->Scripter() : nullptr;
        if (!FDispatcher || !FDispatcher->MayFire()) return R();
        if (FBefore) FBefore(aArgs...);
        std::vector<TScriptValue> holders;
        aTo(*s, holders, aArgs...);
        TScriptValue result;
        const bool ran = s && !FDispatcher->RoutineName().isEmpty() && FDispatcher->Fire(holders, &result);
        aFrom(*s, holders, aArgs...);
        if (FAfter) FAfter(aArgs...);
        if constexpr (!std::is_void_v<R>) {
            if (!ran) return R();
            return static_cast<R>(result.ToBool());
        }
    }

private:
    std::shared_ptr<TScriptEventDispatcher> FDispatcher;
    TFn FBefore;
    TFn FAfter;
};
