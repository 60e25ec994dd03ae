#pragma once

// Script library "PensionPlanClass": plan definitions (DB and DC), their custom
// calculations, crediting methods and payout options.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatPensionPlanClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PensionPlanClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
