#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

TUpgradeFactory BuiltUpgradeStep1141to1182(int)
{
    return {};
}
