#pragma once

#include "platform/script/ScripterLibrary.h"

// The custom prompt definitions of a plan or a tax year.
class TatPromptCustomDefineLibrary final : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PromptCustomDefine"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
