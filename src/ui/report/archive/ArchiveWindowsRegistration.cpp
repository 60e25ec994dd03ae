#include "ui/report/archive/ArchiveWindowsRegistration.h"

#include "ui/report/archive/SetupReportAppearance.h"
#include "ui/report/archive/SetupReportsArchive.h"
#include "ui/report/archive/ZARQCallouts.h"

void RegisterReportArchiveSetupForms()
{
    RegisterSetupForm<TfrmSetupReportDisclaimer>();
    RegisterSetupForm<TfrmSetupReportBranding>();
    RegisterSetupForm<TfrmSetupCustomThemeColor>();
    RegisterSetupForm<TfrmSetupReportsArchive>();
    RegisterSetupForm<TfrmSetupReportFileAndDir>();
    RegisterSetupForm<TframeSetupCallouts>();
}
