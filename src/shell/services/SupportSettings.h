#pragma once

#include <QString>

// Support addresses of the installation (machine-wide registry key
// "Support" of the program), with defaults until an installation sets them.
namespace SupportSettings {
QString WebSite();
QString Email();
QString TrainingScheduleURL();
QString TrainingVideosURL();
QString RuntimeDownloadURL();
} // namespace SupportSettings
