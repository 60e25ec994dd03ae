#include "foundation/settings/SettingsRegistration.h"

#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BackupRestoreSetup.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/settings/StubSetups.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/settings/ToolsSetup.h"

void RegisterSettingsClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterConfigClass(QStringLiteral("System"), ConfigClassOf<TSystemSetup>());
    RegisterConfigClass(QStringLiteral("IntCalc"), ConfigClassOf<TIntCalcSetup>());
    RegisterConfigClass(QStringLiteral("Tools"), ConfigClassOf<TToolsSetup>());
    RegisterConfigClass(QStringLiteral("ShowDialogs"), ConfigClassOf<TShowDialogs>());
    RegisterConfigClass(QStringLiteral("QualifedPlans"), ConfigClassOf<TQualifiedPlansSetup>());
    RegisterConfigClass(QStringLiteral("GapAllocations"), ConfigClassOf<TRetireAllocConfig>());
    RegisterConfigClass(QStringLiteral("TSPHistoricalData"), ConfigClassOf<TTSPHistoricalData>());
    RegisterConfigClass(QStringLiteral("TSPAnnuity"), ConfigClassOf<TTSPAnnuityInterestRateConfig>());
    RegisterConfigClass(QStringLiteral("RetireTaxTables"), ConfigClassOf<TRetireTaxTablesSlot>());
    RegisterConfigClass(QStringLiteral("AssetAlloc"), ConfigClassOf<TAssetAllocConfigSlot>());
    RegisterConfigClass(QStringLiteral("Agents"), ConfigClassOf<TAgentSetup>());
    RegisterConfigClass(QStringLiteral("Social Security Timing"), ConfigClassOf<TSetupSocialSecurity>());
    RegisterConfigClass(QStringLiteral("Employer"), ConfigClassOf<TEmployerSetup>());
    RegisterConfigClass(QStringLiteral("Paycheck"), ConfigClassOf<TPaySetup>());
    RegisterConfigClass(QStringLiteral("PENSION_CONFIG"), ConfigClassOf<TPensionConfig>());
    RegisterConfigClass(QStringLiteral("PensionSeriesClrs"), ConfigClassOf<TGapChartConfig>());
    RegisterConfigClass(QStringLiteral("PensionMax"), ConfigClassOf<TPensionMaxConfigSlot>());
    RegisterConfigClass(QStringLiteral("GapRetirePaycheck"), ConfigClassOf<TSetupRetirePaycheck>());
    RegisterConfigClass(QStringLiteral("DBAnalysisConfig"), ConfigClassOf<TDBAnalysisSetup>());
    RegisterConfigClass(QStringLiteral("Callouts"), ConfigClassOf<TSetupCallouts>());
    RegisterConfigClass(QStringLiteral("IncomeModels"), ConfigClassOf<TRetirencomeLevelsSlot>());
    RegisterConfigClass(QStringLiteral("PensionBudget"), ConfigClassOf<TPensionBudgetConfig>());
    RegisterConfigClass(QStringLiteral("SpecialExpenses"), ConfigClassOf<TSpecialExpensesConfigSlot>());
    RegisterConfigClass(QStringLiteral("Default"), ConfigClassOf<TDefaultSetup>());
    RegisterConfigClass(QStringLiteral("Reports"), ConfigClassOf<TReportsSetup>());
    RegisterConfigClass(QStringLiteral("ReportArchives"), ConfigClassOf<TReportArchiveSetup>());
    RegisterConfigClass(QStringLiteral("MRU"), ConfigClassOf<TMRUClientsSetup>());
    RegisterConfigClass(QStringLiteral("Updates"), ConfigClassOf<TSetupUpdates>());
    RegisterConfigClass(QStringLiteral("Capture"), ConfigClassOf<TSetupCapture>());
    RegisterConfigClass(QStringLiteral("Ribbonbar"), ConfigClassOf<TRibbonBarSetup>());
    RegisterConfigClass(QStringLiteral("BackupRestore"), ConfigClassOf<TBackupRestoreSetup>());
    RegisterConfigClass(QStringLiteral("BP_PRINTING"), ConfigClassOf<TBPPrintingConfig>());
    RegisterConfigClass(QStringLiteral("BP_LAYOUT"), ConfigClassOf<TBPLayoutConfig>());
    RegisterConfigClass(QStringLiteral("College"), ConfigClassOf<TCollegeSetupSlot>());
    RegisterConfigClass(QStringLiteral("CustomFields"), ConfigClassOf<TCustomFieldSetup>());
    RegisterConfigClass(QStringLiteral("DebtMinimizer"), ConfigClassOf<TLoanMinimizerConfigSlot>());
    RegisterConfigClass(QStringLiteral("MEASetup"), ConfigClassOf<TMEASetupSlot>());
    RegisterConfigClass(QStringLiteral("NTierAnnuity"), ConfigClassOf<TNTierAnnuitySetupSlot>());
    RegisterConfigClass(QStringLiteral("RMD"), ConfigClassOf<TRMDSetupSlot>());
    RegisterConfigClass(QStringLiteral("RothConversion"), ConfigClassOf<TSetupRothConversionSlot>());
    RegisterConfigClass(QStringLiteral("72t"), ConfigClassOf<T72tSetupSlot>());
    RegisterConfigClass(QStringLiteral("TaxDeferral"), ConfigClassOf<TTaxDeferralSetupSlot>());
}
