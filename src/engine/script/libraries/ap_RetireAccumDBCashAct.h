#pragma once

// Script library "RetireAccumDBCashAct": the accumulator of a DB plan's cash-balance account and its employee and employer contribution rules.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireAccumDBCashActLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireAccumDBCashAct"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
