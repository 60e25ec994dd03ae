#pragma once

// Script library "RetireEEContribYOSIncomeTier": the employee contribution tiers and their YOS brackets.

#include "platform/script/Scripter.h"

#include <QString>

class TatRetireEEContribYOSIncomeTierLibrary : public TScriptLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireEEContribYOSIncomeTier"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
