#include "engine/script/libraries/ZARQScriptLibraries.h"

#include "platform/script/ScripterLibrary.h"

#include "engine/script/libraries/RetirementScriptLibraries.h"
#include "engine/script/libraries/ap_CustomCalcTableClass.h"
#include "engine/script/libraries/ap_CustomCalcVariables.h"
#include "engine/script/libraries/ap_PensionFunctions.h"
#include "engine/script/libraries/ap_PensionTypes.h"
#include "engine/script/libraries/ap_PromptCustomDefine.h"
#include "engine/script/libraries/ap_PromptCustomValues.h"
#include "engine/script/libraries/ap_RetireActSocialSecurity.h"
#include "engine/script/libraries/ap_RetireCalcClass.h"
#include "engine/script/libraries/ap_RetirePerson.h"
#include "engine/script/libraries/ap_RetireSettingsClass.h"
#include "engine/script/libraries/ap_ScriptedFunctions.h"
#include "engine/script/libraries/ap_SocialSecurityTypes.h"
#include "engine/script/libraries/ap_TaxCalcClass.h"

void RegisterZARQScriptLibraries()
{
    RegisterScripterLibrary<TatScriptedFunctionsLibrary>();
    RegisterScripterLibrary<TatCustomCalcVariablesLibrary>();
    RegisterScripterLibrary<TatCustomCalcTableClassLibrary>();
    RegisterScripterLibrary<TatPensionFunctionsLibrary>();
    RegisterScripterLibrary<TatPensionTypesLibrary>();
    RegisterScripterLibrary<TatPromptCustomDefineLibrary>();
    RegisterScripterLibrary<TatPromptCustomValuesLibrary>();
    RegisterScripterLibrary<TatSocialSecurityTypesLibrary>();
    RegisterScripterLibrary<TatTaxCalcClassLibrary>();
    RegisterScripterLibrary<TatRetireCalcClassLibrary>();
    RegisterScripterLibrary<TatRetirePersonLibrary>();
    RegisterScripterLibrary<TatRetireActSocialSecurityLibrary>();
    RegisterScripterLibrary<TatRetireSettingsClassLibrary>();

    // --- accounts, plans, accumulators and employee contributions ---
    RegisterRetirementScriptLibraries();
    // --- end of accounts, plans, accumulators and employee contributions ---
}
