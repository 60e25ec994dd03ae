#include "engine/script/libraries/RetirementScriptLibraries.h"

#include "engine/script/libraries/DBCashActScriptRun.h"
#include "engine/script/libraries/ap_PensionAccountClass.h"
#include "engine/script/libraries/ap_PensionPlanClass.h"
#include "engine/script/libraries/ap_PensionPlanEEContrib.h"
#include "engine/script/libraries/ap_RetireAccumDBCashAct.h"
#include "engine/script/libraries/ap_RetireBaseAccum.h"
#include "engine/script/libraries/ap_RetireBaseClass.h"
#include "engine/script/libraries/ap_RetireCashValueCalc.h"
#include "engine/script/libraries/ap_RetireEEContribYOSIncomeTier.h"

#include "platform/script/ScripterLibrary.h"

namespace {

template <class L>
void RetirementRegisterOne()
{
    RegisterScripterLibrary<L>();
}

} // namespace

void RegisterRetirementScriptLibraries()
{
    static const bool done = [] {
        RetirementRegisterOne<TatPensionAccountClassLibrary>();
        RetirementRegisterOne<TatPensionPlanClassLibrary>();
        RetirementRegisterOne<TatRetireBaseClassLibrary>();
        RetirementRegisterOne<TatRetireAccumDBCashActLibrary>();
        RetirementRegisterOne<TatRetireCashValueCalcLibrary>();
        RetirementRegisterOne<TatRetireBaseAccumLibrary>();
        RetirementRegisterOne<TatRetireEEContribYOSIncomeTierLibrary>();
        RetirementRegisterOne<TatPensionPlanEEContribLibrary>();
        InstallDBCashActScriptRunner();
        return true;
    }();
    (void)done;
}

QStringList RetirementScriptLibraryNames()
{
    return {TatPensionAccountClassLibrary::LibraryName(),   TatPensionPlanClassLibrary::LibraryName(),
            TatRetireBaseClassLibrary::LibraryName(),       TatRetireAccumDBCashActLibrary::LibraryName(),
            TatRetireCashValueCalcLibrary::LibraryName(),   TatRetireBaseAccumLibrary::LibraryName(),
            TatRetireEEContribYOSIncomeTierLibrary::LibraryName(), TatPensionPlanEEContribLibrary::LibraryName()};
}
