#pragma once

#include "database/upgrade/BaseZARQDBUpgrade.h"

namespace TRegisteredDBUpdates {
// Every step class of the client database, 1001 to 1226, in number order.
void GetDBUpdates(TBaseZARQDBUpgradeClasses& aList);
} // namespace TRegisteredDBUpdates

// The factory of a step whose body is built; empty otherwise.
std::function<std::unique_ptr<TBaseZARQDBUpgrade>(TDBAccess&, bool)> BuiltUpgradeStep(int aUpdateNumber);
