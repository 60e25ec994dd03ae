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
using TGetPensionPlanType = TRetirePerson::TGetPlanTypeEvent;
using TGetPensionAct = TRetirePerson::TCreatePensionActEvent;

class TatRetirePersonDispatcher
{
public:
    static TGetPensionPlanType GetPensionPlanType(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                  TGetPensionPlanType aBefore = {}, TGetPensionPlanType aAfter = {});
    static TGetPensionAct GetPensionAct(std::shared_ptr<TScriptEventDispatcher> aDispatcher, TGetPensionAct aBefore = {},
                                        TGetPensionAct aAfter = {});
};
