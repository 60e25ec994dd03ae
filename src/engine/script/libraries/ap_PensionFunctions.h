#pragma once

// Script library "PensionFunctions": the plan data cache and the plan routines
// of the plan library.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatPensionFunctionsLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PensionFunctions"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
