#pragma once

// Script library "RetireActSocialSecurity": Social Security income as an
// account of the analysis.

#include "platform/script/ScripterLibrary.h"

#include <QString>

class TatRetireActSocialSecurityLibrary : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("RetireActSocialSecurity"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
