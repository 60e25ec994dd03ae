#pragma once

// Script library "RetirePerson": the client or spouse inside an analysis,
// and the adapters that let script routines answer the person's plan events.

#include "engine/projection/person/RetirePerson.h"
#include "platform/script/ScripterLibrary.h"

#include <QString>
#include <memory>

class TatRetirePersonLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetirePerson"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};

// Script routines as handlers of the person's two plan events. The routine of
// GetPensionPlanType is (Sender, aPlanID, out aAssigned, out aPlanType); the
// routine of GetPensionAct is (Sender, aPlanID, aPlanType, out aPensionPlan)
// and may only hand over an account the script made itself.
class TatRetirePersonDispatcher
{
public:
    static TRetirePerson::TGetPlanTypeEvent GetPensionPlanType(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                               TRetirePerson::TGetPlanTypeEvent aBefore = {},
                                                               TRetirePerson::TGetPlanTypeEvent aAfter = {});
    static TRetirePerson::TCreatePensionActEvent GetPensionAct(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                               TRetirePerson::TCreatePensionActEvent aBefore = {},
                                                               TRetirePerson::TCreatePensionActEvent aAfter = {});
};
