#pragma once

// Script library "PensionAccountClass": pension plan accounts (DB and DC),
// their options, comparisons, cash-balance accounts and scripted events.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatPensionAccountClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PensionAccountClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
