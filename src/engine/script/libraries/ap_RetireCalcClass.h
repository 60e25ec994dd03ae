#pragma once

// Script library "RetireCalcClass": the engine object of one analysis and its
// result object.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireCalcClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireCalcClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
