#include "gap/GapRegistration.h"

#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"
#include "gap/accounts/income/RetireCFEKnownIncome.h"
#include "gap/accounts/income/RetireCFELumpSum.h"
#include "gap/accounts/insurance/RetireCFELifeIns.h"
#include "gap/input/FedBasePension.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedSetup.h"
#include "gap/input/FederalPerson.h"
#include "gap/settings/SetupPension.h"
#include "gap/settings/SetupPensionMax.h"
#include "gap/settings/SetupRetireDistPriority.h"
#include "gap/settings/SetupPensionPrinting.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/framework/CalcForm.h"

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
    RegisterSetupForm<TfrmSetupPension>();
    RegisterSetupForm<TfrmSetupRetireDistPriority>();
    RegisterSetupForm<TfrmSetupPensionPrinting>();
    RegisterPensionMaxConfig();
    RegisterSetupForm<TfrmSetupPensionMax>();

    for (TframeBaseAdvPensionClass c :
         {TframeFedSetup::ClassInfo(), TframeFedClient::ClassInfo(), TframeFedSpouse::ClassInfo(),
          TframeFedClientPension::ClassInfo(), TframeFedSpousePension::ClassInfo(),
          TframeFedOtherActs::ClassInfo(), TframeFedBucketStrategy::ClassInfo(), TframeFederalCalcs::ClassInfo()})
        RegisterFederalFrame(c);
    if (CalcFormClassList().IndexOf(TfrmGapAnalysis::ClassInfo()) < 0)
        CalcFormClassList().Add(TfrmGapAnalysis::ClassInfo());
}
