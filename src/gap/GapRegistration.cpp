#include "gap/GapRegistration.h"

#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"

void RegisterGapLibrary()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegCashFlowEditor(TframePenCashFlowSavings::ClassInfo());
    RegCashFlowEditor(TframeCFEIncomeAnnuity::ClassInfo());
    RegisterSetupForm<TfrmSetupGlidePaths>();
}
