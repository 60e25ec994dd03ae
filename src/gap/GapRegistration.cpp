#include "gap/GapRegistration.h"
#include "gap/input/FedTSP.h"
#include "gap/input/FedTaxation.h"
#include "gap/settings/SetupFederal.h"
#include "gap/settings/GapSpecialExpensesSetup.h"
#include "gap/settings/SpecialExpensesConfig.h"

#include "gap/accounts/RetireCFESavings.h"
#include "gap/buyback/DBCalcDBYOSCost.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "gap/accounts/SetupGlidePaths.h"
#include "gap/accounts/SetupPensionSeriesColors.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/buckets/SetupRetireAllocs.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"
#include "gap/accounts/income/RetireCFEKnownIncome.h"
#include "gap/accounts/income/RetireCFELumpSum.h"
#include "gap/accounts/insurance/RetireCFELifeIns.h"
#include "gap/input/FedBasePension.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/FedSetup.h"
#include "gap/input/FederalPerson.h"
#include "gap/pension/DBCalcDBPlanValue.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "gap/reportdata/GAdmFedReports.h"
#include "gap/reportdata/GapAnalysisPrintConfig.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/settings/RetireIncomeLevels.h"
#include "gap/settings/SetupPension.h"
#include "gap/settings/SetupPensionBudget.h"
#include "gap/settings/SetupPensionIncomeBudget.h"
#include "gap/settings/SetupPensionIncomeLvls.h"
#include "gap/settings/SetupPensionMax.h"
#include "gap/settings/SetupRetireDistPriority.h"
#include "gap/settings/SetupRetireTaxTables.h"
#include "gap/settings/SetupPensionPrinting.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/projection/DBCalcAllocActs.h"
#include "gap/projection/DBCalcRetireYears.h"
#include "gap/projection/DBCalcScenarios.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "gap/savings/DBCalcTaxation.h"
#include "gap/savings/accum/ActAccumulationValues.h"
#include "gap/savings/paycheck/DBCalcPaycheckCompare.h"
#include "gap/savings/medicare/DBCalcMedicareDetails.h"
#include "gap/savings/health/DBCalcFedHealthInsCost.h"
#include "gap/savings/lifeins/DBCalcLifeInsCompare.h"
#include "gap/windows/GapAnalysis.h"
#include "gap/windows/QuickGap.h"
#include "model/needs/RetireNeedBase.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/GapCalcServices.h"

void RegisterGapLibrary()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The page icons of the scenario comparison and the bucket strategy.
    Q_INIT_RESOURCE(gapimages);
    // Without its models an analysis has no retirement need at all.
    RegisterIncomeNeedModels();
    RegisterRetireIncomeLevels();
    RegisterSpecialExpensesConfig();
    RegCashFlowEditor(TframePenCashFlowSavings::ClassInfo());
    RegCashFlowEditor(TframeRetireKnownCashFlows::ClassInfo());
    RegCashFlowEditor(TframeRetireLumpSum::ClassInfo());
    RegCashFlowEditor(TframeCFEIncomeAnnuity::ClassInfo());
    RegCashFlowEditor(TframeRetireLifeIns::ClassInfo());
    RegCashFlowEditor(TframeESOPs::ClassInfo());
    RegisterSetupForm<TfrmSetupGlidePaths>();
    RegisterSetupForm<TfrmPensionSeriesColors>();
    RegisterSetupForm<TfrmSetupPension>();
    RegisterSetupForm<TfrmSetupRetireDistPriority>();
    RegisterSetupForm<TfrmSetupPensionPrinting>();
    RegisterSetupForm<TfrmSetupFederal>();
    RegisterSetupForm<TfrmSetupPensionIncomeLvls>();
    RegisterSetupForm<TfrmSetupPensionBudget>();
    RegisterSetupForm<TfrmSetupPensionIncomeBudget>();
    RegisterSetupForm<TfrmGapSpecialExpenses>();
    RegisterSetupForm<TfrmSetupRetireTaxTables>();
    RegisterPensionMaxConfig();
    RegisterSetupForm<TfrmSetupPensionMax>();
    RegisterSetupForm<TfrmSetupRetireAllocs>();

    for (TframeBaseAdvPensionClass c :
         {TframeFedSetup::ClassInfo(), TframeFedClient::ClassInfo(), TframeFedSpouse::ClassInfo(),
          TframeFedClientPension::ClassInfo(), TframeFedSpousePension::ClassInfo(), TframeFedClientTSP::ClassInfo(),
          TframeFedSposueTSP::ClassInfo(),
          TframeFedOtherActs::ClassInfo(), TframeFedRetireIncomes::ClassInfo(), TframeFedTaxation::ClassInfo(),
          TframeFedBucketStrategy::ClassInfo(), TframeFederalCalcs::ClassInfo()})
        RegisterFederalFrame(c);
    RegisterProjectionPages();
    RegisterScenarioComparePage();
    RegisterIncomeAllocPages();
    RegisterSavingsPages();
    RegisterTaxationPage();
    RegisterAccumulationPage();
    RegisterPaycheckComparePage();
    RegisterMedicareDetailsPage();
    RegisterHealthInsPage();
    RegisterLifeInsComparePage();
    RegisterPensionPages();
    RegisterBuyBackPage();
    // The Calculations page owns one report data module and one set of print
    // options; its result pages and the window's prints share them.
    TGapCalcServiceFactories& services = GapCalcServices();
    services.ReportData = [](TRetireCalcs& aCalcs) -> std::unique_ptr<IGapCalcReportData> {
        return std::make_unique<TdmDBCalcs>(aCalcs);
    };
    services.FedReports = [](TRetireCalcs& aCalcs) -> std::unique_ptr<IGapFedReports> {
        return std::make_unique<TdmGapFedReports>(aCalcs);
    };
    services.ScenarioEditor = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> IGapScenarioEditor* {
        return new TfrmGapScenarios(aOwner, aCalcs, aData);
    };
    RegisterGAQuickChangeTools();
    services.QuickToolDock = [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> IGapQuickToolDock* {
        return new TfrmGAQuickToolPage(aOwner, aData, aCalcs);
    };
    services.PrintConfig = []() -> std::unique_ptr<IGapPrintConfig> { return std::make_unique<TGapAnalysisPrintConfig>(); };
    if (CalcFormClassList().IndexOf(TfrmGapAnalysis::ClassInfo()) < 0)
        CalcFormClassList().Add(TfrmGapAnalysis::ClassInfo());
    if (CalcFormClassList().IndexOf(TfrmQuickGap::ClassInfo()) < 0)
        CalcFormClassList().Add(TfrmQuickGap::ClassInfo());
}
