#include "ui/framework/FrameworkRegistration.h"

#include "ui/framework/pages/SetupAgent.h"
#include "ui/framework/pages/SetupDefaults.h"
#include "ui/framework/pages/SetupQualifiedPlans.h"
#include "ui/framework/pages/SetupSystem.h"

void RegisterFrameworkSetupForms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterSetupForm<TfrmSetupAgent>();
    RegisterSetupForm<TfrmSetupDefaults>();
    RegisterSetupForm<TfrmSetupQualifiedPlans>();
    RegisterSetupForm<TfrmSetupSystem>();
}
