#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

TUpgradeFactory BuiltUpgradeStep1047to1097(int)
{
    return {};
}
