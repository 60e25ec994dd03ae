#include "foundation/settings/SetupCapture.h"

#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {
const QString SetupCaptureSection = QStringLiteral("Caption");
}

void TSetupCapture::LoadSettings(TMemIniFile& aINIFile)
{
    ImageMaxWidth = std::clamp(aINIFile.ReadFloat(SetupCaptureSection, QStringLiteral("MaxImageWidth"), 7.25), MinWidth, MaxWidth);
    ImageMaxHeight = std::clamp(aINIFile.ReadFloat(SetupCaptureSection, QStringLiteral("MaxImageHeight"), 4.0), MinHeight, MaxHeight);
}

void TSetupCapture::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteFloat(SetupCaptureSection, QStringLiteral("MaxImageWidth"), ImageMaxWidth);
    aINIFile.WriteFloat(SetupCaptureSection, QStringLiteral("MaxImageHeight"), ImageMaxHeight);
}
