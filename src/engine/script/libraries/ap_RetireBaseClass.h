#pragma once

// Script library "RetireBaseClass": the engine's base of retirement accounts,
// their monthly ledger and pre-retirement balances, the account manager, the
// person base and the contribution change settings.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireBaseClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireBaseClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
