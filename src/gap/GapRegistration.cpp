#include "gap/GapRegistration.h"

#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"
#include "gap/accounts/income/RetireCFEKnownIncome.h"
#include "gap/accounts/income/RetireCFELumpSum.h"
#include "gap/accounts/insurance/RetireCFELifeIns.h"

void RegisterGapLibrary()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegCashFlowEditor(TframePenCashFlowSavings::ClassInfo());
    RegCashFlowEditor(TframeRetireKnownCashFlows::ClassInfo());
    RegCashFlowEditor(TframeRetireLumpSum::ClassInfo());
    RegCashFlowEditor(TframeCFEIncomeAnnuity::ClassInfo());
    RegCashFlowEditor(TframeRetireLifeIns::ClassInfo());
    RegCashFlowEditor(TframeESOPs::ClassInfo());
    RegisterSetupForm<TfrmSetupGlidePaths>();
}
