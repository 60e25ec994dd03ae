#include "calculators/CalculatorsRegistration.h"

#include "calculators/annuity/AnnuityComp.h"
#include "calculators/annuity/Rollover.h"
#include "calculators/asset_allocation/AssetAllocate.h"
#include "calculators/college/CollegeFunding.h"
#include "calculators/contribution_limit/MEAForms.h"
#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/interest/InterestCalculator.h"
#include "calculators/lifeins/LifeInsuranceCalc.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "calculators/pensionmax/DBCalcPensionMax.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "calculators/product_comparison/ProductComp.h"
#include "calculators/quick_tools/QuickTools.h"
#include "calculators/rate_of_return/RateOfReturnForm.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "calculators/rmd/RMDCalculatorForm.h"
#include "calculators/roth_conversion/RothConversionForm.h"
#include "calculators/seventy_two_t/Seventy2tForm.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"
#include "calculators/tax_deferral/TaxDeferral.h"

void RegisterCalculatorsLibrary()
{
    TfrmPayCalc::Register();
    RegisterSocialSecurityCalculator();
    Register72tCalculator();
    RegisterRMDCalculator();
    RegisterMACCalculator();
    RegisterInterestCalculator();
    RegisterDebtAnalyzer();
    RegisterQuickTools();
    RegisterAnnuityComparison();
    RegisterLumpSumTransfer();
    RegisterProductComparison();
    RegisterTaxDeferralCalculator();
    RegisterLifeInsuranceCalculator();
    RegisterCollegeFundingCalculator();
    RegisterPensionMaxCalculator();
    RegisterPensionMaxGapPage();
    RegisterRothConversionCalculator();
    RegisterRateOfReturnCalculator();
    RegisterSplitAnnuityCalculator();
    RegisterAssetAllocationCalculator();
}
