#include "foundation/settings/SetupCallouts.h"

#include "foundation/types/MemIniFile.h"

namespace {
const QString SetupCalloutsSection = QStringLiteral("Callouts");
QString SetupCalloutsTypeKey(int aType) { return QStringLiteral("Type_%1").arg(aType); }
} // namespace

void TSetupCallouts::LoadSettings(TMemIniFile& aINIFile)
{
    ShowCallouts = aINIFile.ReadBool(SetupCalloutsSection, QStringLiteral("ShowCallouts"), true);
    for (int t = 0; t < CalloutMsgTypeCount; ++t)
        FShowMsgType[size_t(t)] = aINIFile.ReadBool(SetupCalloutsSection, SetupCalloutsTypeKey(t), true);
}

void TSetupCallouts::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteBool(SetupCalloutsSection, QStringLiteral("ShowCallouts"), ShowCallouts);
    for (int t = 0; t < CalloutMsgTypeCount; ++t)
        aINIFile.WriteBool(SetupCalloutsSection, SetupCalloutsTypeKey(t), FShowMsgType[size_t(t)]);
}

bool TSetupCallouts::GetShowMsgType(TCalloutMsgType aType) const
{
    return aType >= 0 && aType < CalloutMsgTypeCount && FShowMsgType[size_t(aType)];
}

void TSetupCallouts::SetShowMsgType(TCalloutMsgType aType, bool aValue)
{
    if (aType >= 0 && aType < CalloutMsgTypeCount)
        FShowMsgType[size_t(aType)] = aValue;
}
