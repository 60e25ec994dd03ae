#include "ui/framework/GapCalcServices.h"

TGapCalcServiceFactories& GapCalcServices()
{
    static TGapCalcServiceFactories factories;
    return factories;
}
