#pragma once

#include "foundation/settings/BaseConfig.h"

#include <array>

enum TCalloutMsgType : int { cmtSelectReport = 0, cmtNoEmployer = 1 };
inline constexpr int CalloutMsgTypeCount = 2;

// "Callouts": which hint balloons the adviser still wants to see.
class TSetupCallouts : public TBaseConfig
{
public:
    explicit TSetupCallouts(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) { FShowMsgType.fill(true); }
    static QString ClassName() { return QStringLiteral("TSetupCallouts"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool GetShowMsgType(TCalloutMsgType aType) const;
    void SetShowMsgType(TCalloutMsgType aType, bool aValue);

    bool ShowCallouts = true;

private:
    std::array<bool, CalloutMsgTypeCount> FShowMsgType{};
};
