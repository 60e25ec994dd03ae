#include "engine/script/libraries/ZARQScriptLibraries.h"

#include "platform/script/ScripterLibrary.h"

#include "engine/script/libraries/RetirementScriptLibraries.h"
#include "engine/script/libraries/ap_CustomCalcVariables.h"
#include "engine/script/libraries/ap_PensionTypes.h"
#include "engine/script/libraries/ap_PromptCustomDefine.h"
#include "engine/script/libraries/ap_ScriptedFunctions.h"
#include "engine/script/libraries/ap_SocialSecurityTypes.h"
#include "engine/script/libraries/ap_TaxCalcClass.h"

void RegisterZARQScriptLibraries()
{
    RegisterScripterLibrary<TatScriptedFunctionsLibrary>();
    RegisterScripterLibrary<TatCustomCalcVariablesLibrary>();
    RegisterScripterLibrary<TatPensionTypesLibrary>();
    RegisterScripterLibrary<TatPromptCustomDefineLibrary>();
    RegisterScripterLibrary<TatSocialSecurityTypesLibrary>();
    RegisterScripterLibrary<TatTaxCalcClassLibrary>();

    // --- accounts, plans, accumulators and employee contributions ---
    RegisterRetirementScriptLibraries();
    // --- end of accounts, plans, accumulators and employee contributions ---
}
