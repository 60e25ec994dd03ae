#include "calculators/CalculatorsRegistration.h"

#include "calculators/paycheck/window/PayCalculator.h"

void RegisterCalculatorsLibrary()
{
    TfrmPayCalc::Register();
}
