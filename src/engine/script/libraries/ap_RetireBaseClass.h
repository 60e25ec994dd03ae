#pragma once

// Script library "RetireBaseClass": the engine's base of retirement accounts,
// their monthly ledger and pre-retirement balances, the account manager, the
// person base and the contribution change settings.

#include "model/accountbase/RetireActMgr.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "platform/script/ScripterLibrary.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>

class TScriptMachine;
class TLifeExpectancyValues;

// The manager and person a script's new account joins (arguments 0 and 1;
// nil for none). A manager whose analysis is calculating takes no new
// account: the calculation walks its lists.
std::pair<TRetireActMgr*, TRetirePersonBase*> RetireAccountOwnersArg(TScriptMachine& m);

// The arguments of a person's Create (manager, role, life tables), checked: a
// manager that is calculating, or whose analysis already has a person in that
// role, takes no new one (it would displace the analysis's own person).
struct TPersonOwnerArgs
{
    TRetireActMgr* ActMgr;
    TClientSpouse ClientSpouse;
    TLifeExpectancyValues* LifeValues;
};
TPersonOwnerArgs RetirePersonOwnerArgs(TScriptMachine& m);

class TatRetireBaseClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireBaseClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};

// The unit's event types: an account handed to a listener, and a contribution
// change whose values a listener fills in.
using TRetireActEvent = TRetireActMgr::TRetireActEvent;
using TRetireAccountEvent = std::function<void(void* aSender, TRetireAccount* aAct)>;
using TInitEventValuesEvent = TContribChangeEvent::TEventHandler;

// Script routines as handlers of those events: (Sender, aAct) and (aEvent).
class TatRetireBaseClassDispatcher
{
public:
    static TRetireActEvent RetireActEvent(std::shared_ptr<TScriptEventDispatcher> aDispatcher, TRetireActEvent aBefore = {},
                                          TRetireActEvent aAfter = {});
    static TRetireAccountEvent RetireAccountEvent(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                  TRetireAccountEvent aBefore = {}, TRetireAccountEvent aAfter = {});
    static TInitEventValuesEvent InitEventValuesEvent(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                      TInitEventValuesEvent aBefore = {}, TInitEventValuesEvent aAfter = {});
};
