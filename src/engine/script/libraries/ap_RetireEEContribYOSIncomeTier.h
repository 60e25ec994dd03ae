#pragma once

// Script library "RetireEEContribYOSIncomeTier": the employee contribution tiers and their YOS brackets.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireEEContribYOSIncomeTierLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireEEContribYOSIncomeTier"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
