#include "engine/script/libraries/ap_SocialSecurityTypes.h"

void TatSocialSecurityTypesLibrary::Init(TScripter&, TScriptClass& aGlobals)
{
    // StartMethod; sssmScenario (4) is set by the program only.
    const char* const start[] = {"sssmNone", "sssmRetireAge", "sssmNoPenalty", "sssmManualAge"};
    for (int i = 0; i < 4; ++i) aGlobals.AddConstant(QLatin1String(start[i]), TScriptValue(i));
    const char* const value[] = {"ssvmCalculate", "ssvmManualRetirement", "ssvmManualToday"};
    for (int i = 0; i < 3; ++i) aGlobals.AddConstant(QLatin1String(value[i]), TScriptValue(i));
    // Each constant is the number of years in its name.
    const char* const wep[] = {
        "sswep20", "sswep21", "sswep22", "sswep23", "sswep24", "sswep25", "sswep26", "sswep27", "sswep28",
        "sswep29", "sswep30"};
    for (int i = 0; i < 11; ++i) aGlobals.AddConstant(QLatin1String(wep[i]), TScriptValue(20 + i));
    const char* const niy[] = {
        "ssniy10", "ssniy11", "ssniy12", "ssniy13", "ssniy14", "ssniy15", "ssniy16", "ssniy17", "ssniy18",
        "ssniy19", "ssniy20", "ssniy21", "ssniy22", "ssniy23", "ssniy24", "ssniy25", "ssniy26", "ssniy27",
        "ssniy28", "ssniy29", "ssniy30", "ssniy31", "ssniy32", "ssniy33", "ssniy34"};
    for (int i = 0; i < 25; ++i) aGlobals.AddConstant(QLatin1String(niy[i]), TScriptValue(10 + i));
    aGlobals.AddConstant(QStringLiteral("ssniy35OrMore"), TScriptValue(35));
}
