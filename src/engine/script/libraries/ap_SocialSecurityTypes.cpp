#include "engine/script/libraries/ap_SocialSecurityTypes.h"

void TatSocialSecurityTypesLibrary::Init(TScripter&, TScriptClass& aGlobals)
{
    // StartMethod; sssmScenario (4) is set by the program only.
    const char* const start[] = {"sssmNone", "sssmRetireAge", "sssmNoPenalty", "sssmManualAge"};
    for (int i = 0; i < 4; ++i) aGlobals.AddConstant(QLatin1String(start[i]), TScriptValue(i));
    const char* const value[] = {"ssvmCalculate", "ssvmManualRetirement", "ssvmManualToday"};
    for (int i = 0; i < 3; ++i) aGlobals.AddConstant(QLatin1String(value[i]), TScriptValue(i));
    for (int years = 20; years <= 30; ++years)
        aGlobals.AddConstant(QStringLiteral("sswep%1").arg(years), TScriptValue(years));
    for (int years = 10; years <= 34; ++years)
        aGlobals.AddConstant(QStringLiteral("ssniy%1").arg(years), TScriptValue(years));
    aGlobals.AddConstant(QStringLiteral("ssniy35OrMore"), TScriptValue(35));
}
