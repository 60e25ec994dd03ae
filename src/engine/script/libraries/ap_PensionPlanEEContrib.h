#pragma once

// Script library "PensionPlanEEContrib": a plan's employee contribution rule.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatPensionPlanEEContribLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PensionPlanEEContrib"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
