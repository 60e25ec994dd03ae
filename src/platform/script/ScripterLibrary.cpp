#include "platform/script/ScripterLibrary.h"

QStringList ScripterLibraryNames(uint8_t aKind)
{
    // The engine's own Math, StrUtils, DateUtils and SysUtils come with every scripter.
    QStringList names = {QStringLiteral("ScriptedFunctions"), QStringLiteral("PromptCustomValues")};
    if (aKind == slkCustomCalc || aKind == slkCustomPrompt) {
        names << QStringLiteral("CustomCalcTableClass") << QStringLiteral("PensionAccountClass")
              << QStringLiteral("PensionFunctions") << QStringLiteral("PensionPlanClass")
              << QStringLiteral("PromptCustomDefine") << QStringLiteral("PensionTypes")
              << QStringLiteral("RetireActSocialSecurity") << QStringLiteral("RetireBaseClass")
              << QStringLiteral("RetireCalcClass") << QStringLiteral("RetirePerson")
              << QStringLiteral("SocialSecurityTypes") << QStringLiteral("RetireAccumDBCashAct")
              << QStringLiteral("RetireCashValueCalc") << QStringLiteral("RetireBaseAccum")
              << QStringLiteral("CustomCalcVariables") << QStringLiteral("RetireEEContribYOSIncomeTier")
              << QStringLiteral("PensionPlanEEContrib") << QStringLiteral("RetireSettingsClass");
    } else if (aKind == slkTaxTable) {
        names << QStringLiteral("TaxCalcClass");
    }
    return names;
}

void AddScripterLibraries(TScripter& aScripter, uint8_t aKind)
{
    for (const QString& name : ScripterLibraryNames(aKind))
        if (ScriptLibraries::IsRegistered(name))
            aScripter.AddLibrary(name, true);
}
