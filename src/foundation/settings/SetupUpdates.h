#pragma once

#include "foundation/routines/GeneralLists.h"
#include "foundation/settings/BaseConfig.h"


// "Updates": whether and how often the program looks for a new release, and
// the states whose release notices the adviser follows.
class TSetupUpdates : public TBaseConfig
{
public:
    enum TFrequency : int { ufDaily = 0, ufWeekly = 1, ufMonthly = 2 };

    explicit TSetupUpdates(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TSetupUpdates"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    int Frequency() const { return FFrequency; }
    void SetFrequency(int aValue) { FFrequency = aValue >= ufDaily && aValue <= ufMonthly ? aValue : ufDaily; }
    bool Active() const { return FActive; }
    void SetActive(bool aValue) { FActive = aValue; }
    // Whole days since 1899-12-30 of the last check without errors; kept in
    // the per-user registry ("LastCheckUpdate"), not in the settings text.
    int LastChecked() const { return FLastChecked; }
    void SetLastChecked(int aValue) { FLastChecked = aValue; }
    TIntegerList& StateIds() { return FStateIDs; }
    const TIntegerList& StateIds() const { return FStateIDs; }

    static QString FrequencyCaption(int aFrequency);
    static int FrequencyDays(int aFrequency);
    // Active and the frequency's days have passed since the last check.
    bool CheckForUpdate() const;
    // The abbreviations of the followed states, joined by ",".
    QString StateAbbrs() const;

private:
    int FFrequency = ufDaily;
    bool FActive = true;
    int FLastChecked = 0;
    TIntegerList FStateIDs;
};
