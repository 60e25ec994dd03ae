#pragma once

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemCompliance.h"

#include <QStringList>

enum TClientEditDisplayMode : std::uint8_t { cedmSimple, cedmDetail };

// "System": program-wide display and behaviour options of the adviser.
class TSystemSetup : public TBaseConfig
{
public:
    explicit TSystemSetup(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TSystemSetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // Around every file dialog. The desktop's dialogs are always used here, so
    // neither call changes the stored choice.
    void BeforeShowCmnDlg();
    void AfterShowCmnDlg();

    bool StatusVisible = false;
    bool IconBarCaptions = false;
    // Kept in the text; switching the keyboard's Num Lock is not the
    // program's business on this desktop, so nothing acts on it.
    bool TurnNumLocksOn = false;
    int FileNumber = 0; // -1 after a load without a stored client
    QString BackupFile;
    bool PieChartsIn2D = false;
    bool ShowDateInStatusBar = false;
    bool ShowTimeInStatusBar = false;
    bool ShowFractionalMonthsInYearDescrip = false;
    bool UseShortYMFormat = true; // not stored
    bool ShowLaserAppFields = true;
    TClientEditDisplayMode ClientEditDisplayMode = cedmSimple;
    bool ShowArchivedCalculators = false;
    bool ShowTSPAllocMethodChange = false;
    bool SetPopupMode = false;
    bool ShowQuickAccessToolbar = false;
    bool DimBackgroundForModals = false;
    bool AllowGenderPronouns = false;
    bool ShowSSNInNewClientDlg = false;
    bool DisableDateEditorAnnimation = false;
    bool HideProgTabs = false;
    bool MinProgHeaders = false;
    bool ShowStartupDlg = false;
    bool CustomSortStartupCalculators = false;

    bool ImportedBDEData() const { return FImportedBDEData; }
    void SetImportedBDEData(bool aValue) { FImportedBDEData = aValue; }
    int LargeIconCount() const { return FLargeIconCount; }
    void SetLargeIconCount(int aValue);
    // Kept in the registry ("Dialogs" "UseLatestCommonDlgs"); a change is
    // written at once.
    bool UseLatestCommonDialogs() const { return FUseLatestCommonDialogs; }
    void SetUseLatestCommonDialogs(bool aValue);

    TSystemCompliance& Compliance() { return FCompliance; }
    const TSystemCompliance& Compliance() const { return FCompliance; }
    QStringList& StartupCalculatorCustomOrder() { return FStartupCalculatorCustomOrder; }

private:
    bool FImportedBDEData = false;
    int FLargeIconCount = 0;
    bool FUseLatestCommonDialogs = false;
    TSystemCompliance FCompliance;
    QStringList FStartupCalculatorCustomOrder;
};

// "IntCalc": chart and grid options of the interest calculator.
class TIntCalcSetup : public TBaseConfig
{
public:
    explicit TIntCalcSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TIntCalcSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool ChartSeries1Area = false;
    bool ChartSeries2Area = false;
    bool UseDates = false;
    bool IncludeTaxRate = false;
    int GridDisplayType = 0;
};

// "ShowDialogs": show-again flags of optional notices.
class TShowDialogs : public TBaseConfig
{
public:
    explicit TShowDialogs(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TShowDialogs"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;
    void Reset() { ShortDateFormat = true; }

    bool ShortDateFormat = false;
};
