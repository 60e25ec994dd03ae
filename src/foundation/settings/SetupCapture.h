#pragma once

#include "foundation/settings/BaseConfig.h"

// "Capture": the largest size, in inches, a screen capture prints at.
class TSetupCapture : public TBaseConfig
{
public:
    explicit TSetupCapture(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TSetupCapture"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    static constexpr double MinWidth = 2, MaxWidth = 7.5, MinHeight = 2, MaxHeight = 6;
    double ImageMaxWidth = 7.25;
    double ImageMaxHeight = 4.0;
};
