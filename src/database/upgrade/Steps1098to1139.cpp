#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

TUpgradeFactory BuiltUpgradeStep1098to1139(int)
{
    return {};
}
