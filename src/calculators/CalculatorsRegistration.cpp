#include "calculators/CalculatorsRegistration.h"

#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/interest/InterestCalculator.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"

void RegisterCalculatorsLibrary()
{
    TfrmPayCalc::Register();
    RegisterSocialSecurityCalculator();
    RegisterInterestCalculator();
    RegisterDebtAnalyzer();
}
