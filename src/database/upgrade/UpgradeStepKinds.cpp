#include "database/upgrade/UpgradeStepKinds.h"

TUpgradeFactory ColumnStepFactory(const TColumnStepDef& aDef)
{
    return [&aDef](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<TColumnStep>(aDB, aEncrypted, aDef);
    };
}
