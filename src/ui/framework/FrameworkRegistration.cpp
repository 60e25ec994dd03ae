#include "ui/framework/FrameworkRegistration.h"

#include "foundation/settings/RibbonBarSetup.h"
#include "ui/framework/CalcForm.h"

#include "ui/framework/pages/SetupAgent.h"
#include "ui/framework/pages/SetupDefaults.h"
#include "ui/framework/pages/SetupQualifiedPlans.h"
#include "ui/framework/pages/SetupRibbonBar.h"
#include "ui/framework/pages/SetupReports.h"
#include "ui/framework/pages/SetupSystem.h"

namespace {
// The ribbon settings see the individual calculator classes of the registry.
TRibbonProgramList RibbonProgramsOfCalcRegistry()
{
    TRibbonProgramList programs;
    for (TCalculateFormClass c : CalcFormClassList().List())
        if (c->CalcGroup == tcgIndividual)
            programs.append({c->ClassName, c->VisibleOnRibbon, c->FormerClassNames});
    return programs;
}
} // namespace

void RegisterFrameworkSetupForms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    TRibbonBarSetup::SetProgramProvider(RibbonProgramsOfCalcRegistry);
    RegisterSetupForm<TfrmSetupAgent>();
    RegisterSetupForm<TfrmSetupDefaults>();
    RegisterSetupForm<TfrmSetupQualifiedPlans>();
    RegisterSetupForm<TfrmSetupRibbonBar>();
    RegisterSetupForm<TfrmSetupSystem>();
    RegisterSetupForm<TfrmSetupReports>();
}
