#include "ui/plans/PlanWindowsRegistration.h"

#include "ui/plans/SetupPensionPlans.h"
#include "ui/plans/SetupPensionPlansRename.h"

void RegisterPlanWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterSetupForm<TfrmSetupPensionPlans>();
    RegisterSetupForm<TfrmSetupPensionPlansRename>();
}
