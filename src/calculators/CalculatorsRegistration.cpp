#include "calculators/CalculatorsRegistration.h"

#include "calculators/paycheck/window/PayCalculator.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"

void RegisterCalculatorsLibrary()
{
    TfrmPayCalc::Register();
    RegisterSocialSecurityCalculator();
}
