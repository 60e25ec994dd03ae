#include "shell/services/SupportSettings.h"

#include "platform/registry/RegRoutines.h"
#include "platform/registry/Registry.h"

namespace {

QString SupportValue(const QString& aName, const QString& aDefault)
{
    TRegistry reg(TRegRootKey::HKEY_LOCAL_MACHINE, true);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Support")) && reg.ValueExists(aName))
        return reg.ReadString(aName);
    return aDefault;
}

} // namespace

namespace SupportSettings {

QString WebSite() { return SupportValue(QStringLiteral("WebSite"), QStringLiteral("https://www.zarq.invalid/support")); }
QString Email() { return SupportValue(QStringLiteral("Email"), QStringLiteral("support@zarq.invalid")); }
QString TrainingScheduleURL() { return SupportValue(QStringLiteral("TrainingSchedule"), QStringLiteral("https://www.zarq.invalid/training")); }
QString TrainingVideosURL() { return SupportValue(QStringLiteral("TrainingVideos"), QStringLiteral("https://www.zarq.invalid/videos")); }
QString RuntimeDownloadURL() { return SupportValue(QStringLiteral("RuntimeDownload"), QStringLiteral("https://www.zarq.invalid/runtime")); }

} // namespace SupportSettings
