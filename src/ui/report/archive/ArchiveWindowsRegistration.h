#pragma once

// Registers the settings pages of the report archive and report appearance.
void RegisterReportArchiveSetupForms();
