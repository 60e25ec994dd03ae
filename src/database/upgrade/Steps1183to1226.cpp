#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpgradeStepKinds.h"

TUpgradeFactory BuiltUpgradeStep1183to1226(int)
{
    return {};
}
