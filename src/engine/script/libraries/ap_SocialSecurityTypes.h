#pragma once

#include "platform/script/ScripterLibrary.h"

// The constants of the Social Security account's enumerated settings.
class TatSocialSecurityTypesLibrary final : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("SocialSecurityTypes"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
