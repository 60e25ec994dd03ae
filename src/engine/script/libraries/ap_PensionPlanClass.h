#pragma once

// Script library "PensionPlanClass": plan definitions (DB and DC), their custom
// calculations, crediting methods and payout options.

#include "platform/script/Scripter.h"

#include <QString>

class TatPensionPlanClassLibrary : public TScriptLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PensionPlanClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
