#include "foundation/settings/ReportsSetup.h"

TReportDef TReportDefs::ActiveDef() const
{
    if (Items.isEmpty())
        return {};
    return ActiveIndex >= 0 && ActiveIndex < Items.size() ? Items.at(ActiveIndex) : Items.first();
}
