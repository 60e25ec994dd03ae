#pragma once

// Script library "RetireSettingsClass": the calculation settings of an analysis.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireSettingsClassLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireSettingsClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
