#pragma once

// Script library "RetireBaseAccum": the base of the accumulators of cash-balance, DC, ESOP and savings accounts.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireBaseAccumLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireBaseAccum"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
