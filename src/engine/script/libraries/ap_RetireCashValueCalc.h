#pragma once

// Script library "RetireCashValueCalc": the accumulator list and the retirement-balance calculation over it.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireCashValueCalcLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireCashValueCalc"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
