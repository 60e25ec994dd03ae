#pragma once

#include "database/upgrade/BaseZARQDBUpgrade.h"

namespace TRegisteredDBUpdates {
// Every step class of the client database, 1001 to 1229, in number order.
void GetDBUpdates(TBaseZARQDBUpgradeClasses& aList);
} // namespace TRegisteredDBUpdates

// The factory of a step whose body is built; empty otherwise. Each range of
// steps answers for its own numbers in its own file.
TUpgradeFactory BuiltUpgradeStep(int aUpdateNumber);
TUpgradeFactory BuiltUpgradeStep1001to1046(int aUpdateNumber);
TUpgradeFactory BuiltUpgradeStep1047to1097(int aUpdateNumber);
TUpgradeFactory BuiltUpgradeStep1098to1139(int aUpdateNumber);
TUpgradeFactory BuiltUpgradeStep1141to1182(int aUpdateNumber);
TUpgradeFactory BuiltUpgradeStep1183to1226(int aUpdateNumber);
TUpgradeFactory BuiltUpgradeStep1227on(int aUpdateNumber);
