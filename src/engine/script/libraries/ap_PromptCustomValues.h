#pragma once

// Script library "PromptCustomValues": the values a client gave to custom
// prompts, the answers to configuration questions, report variables and the
// prompt data of a plan account. The links between prompts and the editors of
// a custom prompt window are named here; the window adds their members to its
// own scripter.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatPromptCustomValuesLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PromptCustomValues"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
