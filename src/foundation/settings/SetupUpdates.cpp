#include "foundation/settings/SetupUpdates.h"

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <cmath>

namespace {

const QString SetupUpdatesSection = QStringLiteral("AppUpdates");
// The value sits on the program's own registry key, not in a sub-key.
const QString SetupUpdatesLastCheckKey = QStringLiteral("LastCheckUpdate");

} // namespace

TSetupUpdates::TSetupUpdates(TMemIniFile* aINIFile) : TBaseConfig(aINIFile) {}

void TSetupUpdates::LoadSettings(TMemIniFile& aINIFile)
{
    // Older settings kept the two values in "Main".
    const QString section = aINIFile.SectionExists(SetupUpdatesSection) ? SetupUpdatesSection : QStringLiteral("Main");
    FActive = aINIFile.ReadBool(section, QStringLiteral("CheckForUpdates"), true);
    const int frequency = aINIFile.ReadInteger(section, QStringLiteral("CheckForUpdateFreq"), ufDaily);
    FFrequency = frequency >= ufDaily && frequency <= ufMonthly ? frequency : ufDaily;
    FStateIDs.Clear();
    TIntegerList ids;
    ids.SetCommaText(aINIFile.ReadString(SetupUpdatesSection, QStringLiteral("StateIDs"), QString()));
    for (int i = 0; i < ids.Count(); ++i)
        if (ids[i] > 0)
            FStateIDs.Add(ids[i]);
    FLastChecked = OpenRegistry()->ReadInteger(QString(), SetupUpdatesLastCheckKey, 0);
}

void TSetupUpdates::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteBool(SetupUpdatesSection, QStringLiteral("CheckForUpdates"), FActive);
    aINIFile.WriteInteger(SetupUpdatesSection, QStringLiteral("CheckForUpdateFreq"), FFrequency);
    aINIFile.WriteString(SetupUpdatesSection, QStringLiteral("StateIDs"), FStateIDs.CommaText());
    OpenRegistry()->WriteInteger(QString(), SetupUpdatesLastCheckKey, FLastChecked);
}

QString TSetupUpdates::FrequencyCaption(int aFrequency)
{
    switch (aFrequency) {
    case ufWeekly: return QStringLiteral("Weekly");
    case ufMonthly: return QStringLiteral("Monthly");
    default: return QStringLiteral("Daily");
    }
}

int TSetupUpdates::FrequencyDays(int aFrequency)
{
    switch (aFrequency) {
    case ufWeekly: return 7;
    case ufMonthly: return 30;
    default: return 1;
    }
}

bool TSetupUpdates::CheckForUpdate() const
{
    const int today = static_cast<int>(std::floor(Clock::Today()));
    return FActive && today >= FLastChecked + FrequencyDays(FFrequency);
}

QString TSetupUpdates::StateAbbrs() const
{
    QStringList abbrs;
    for (int i = 0; i < FStateIDs.Count(); ++i)
        abbrs << StateAbbrevByID(FStateIDs[i]);
    return abbrs.join(QLatin1Char(','));
}
