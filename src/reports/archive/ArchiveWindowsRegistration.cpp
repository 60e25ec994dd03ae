#include "reports/archive/ArchiveWindowsRegistration.h"

#include "reports/archive/SetupReportAppearance.h"
#include "reports/archive/SetupReportsArchive.h"
#include "reports/archive/ZARQCallouts.h"

void RegisterReportArchiveSetupForms()
{
    RegisterSetupForm<TfrmSetupReportDisclaimer>();
    RegisterSetupForm<TfrmSetupReportBranding>();
    RegisterSetupForm<TfrmSetupCustomThemeColor>();
    RegisterSetupForm<TfrmSetupReportsArchive>();
    RegisterSetupForm<TfrmSetupReportFileAndDir>();
    RegisterSetupForm<TframeSetupCallouts>();
}
