#pragma once

// Script library "CustomCalcTableClass": the lookup tables of custom calculations.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatCustomCalcTableClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("CustomCalcTableClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
