#pragma once

#include "platform/script/ScripterLibrary.h"

// Named variables of any script kind that plans and prompt data keep for their scripts.
class TatCustomCalcVariablesLibrary final : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("CustomCalcVariables"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
