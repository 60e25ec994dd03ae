#include "foundation/settings/SystemSetup.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/SettingsText.h"
#include "foundation/types/MemIniFile.h"

namespace {

const QString Main = QStringLiteral("Main");
const QString SystemBackupSection = QStringLiteral("Backup");
const QString StartupDialog = QStringLiteral("StartupDialog");
const QString Dialogs = QStringLiteral("Dialogs");
const QString UseLatestCommonDlgs = QStringLiteral("UseLatestCommonDlgs");
const QString BackupDirs = QStringLiteral("BackupDirs");

} // namespace

TSystemSetup::TSystemSetup(TMemIniFile* aINIFile) : TBaseConfig(aINIFile) {}

void TSystemSetup::SetLargeIconCount(int aValue)
{
    if (aValue != FLargeIconCount)
        FLargeIconCount = aValue;
}

void TSystemSetup::SetUseLatestCommonDialogs(bool aValue)
{
    if (aValue == FUseLatestCommonDialogs)
        return;
    FUseLatestCommonDialogs = aValue;
    auto reg = OpenRegistry();
    reg->WriteInteger(Dialogs, UseLatestCommonDlgs, aValue ? 1 : 0);
}

void TSystemSetup::BeforeShowCmnDlg() {}
void TSystemSetup::AfterShowCmnDlg() {}

void TSystemSetup::LoadSettings(TMemIniFile& aINIFile)
{
    Trace::TracedCall(QStringLiteral("TSystemSetup.LoadSettings"), [&] {
        FCompliance.LoadSettings(aINIFile);
        FImportedBDEData = aINIFile.ReadBool(Main, QStringLiteral("ImportedBDEData"), false);
        Trace::TraceValue(QStringLiteral("Loaded ImportedBDEData"), FImportedBDEData ? QStringLiteral("True") : QStringLiteral("False"));
        BackupFile = aINIFile.ReadString(SystemBackupSection, QStringLiteral("File Name"), QStringLiteral("c:\\ZARQ.zip"));
        IconBarCaptions = aINIFile.ReadBool(Main, QStringLiteral("CaptionsVisible"), true);
        FLargeIconCount = aINIFile.ReadInteger(Main, QStringLiteral("LargeIconCount"), 4);
        ShowDateInStatusBar = aINIFile.ReadBool(Main, QStringLiteral("ShowDateInStatusBar"), true);
        ShowTimeInStatusBar = aINIFile.ReadBool(Main, QStringLiteral("ShowTimeInStatusBar"), true);
        ShowSSNInNewClientDlg = aINIFile.ReadBool(Main, QStringLiteral("ShowSSNInNewClientDlg"), false);
        PieChartsIn2D = aINIFile.ReadBool(Main, QStringLiteral("PieChartsIn2D"), true);
        StatusVisible = aINIFile.ReadBool(Main, QStringLiteral("StatusBar"), true);
        ShowQuickAccessToolbar = aINIFile.ReadBool(Main, QStringLiteral("QuickAccessToolbar"), true);
        TurnNumLocksOn = aINIFile.ReadBool(Main, QStringLiteral("NumLocksOn"), false);
        FileNumber = aINIFile.ReadInteger(Main, QStringLiteral("FileNumber"), -1);
        aINIFile.EraseSection(BackupDirs);

        ShowStartupDlg = aINIFile.ReadBool(StartupDialog, QStringLiteral("Show"), true);
        CustomSortStartupCalculators = aINIFile.ReadBool(StartupDialog, QStringLiteral("CustomSortCalculators"), false);
        FStartupCalculatorCustomOrder = SettingsText::FromCommaText(aINIFile.ReadString(
            StartupDialog, QStringLiteral("CustomCalculatorOrder"), SettingsText::ToCommaText(FStartupCalculatorCustomOrder)));
        ShowFractionalMonthsInYearDescrip =
            aINIFile.ReadBool(Main, QStringLiteral("ShowFractionalMonthsInYearDescrip"), ShowFractionalMonthsInYearDescrip);
        ShowLaserAppFields = aINIFile.ReadBool(Main, QStringLiteral("ShowLaserAppFields"), ShowLaserAppFields);
        const int mode = aINIFile.ReadInteger(Main, QStringLiteral("ClientEditDisplayMode"), ClientEditDisplayMode);
        ClientEditDisplayMode = mode == cedmDetail ? cedmDetail : cedmSimple;
        ShowArchivedCalculators = aINIFile.ReadBool(Main, QStringLiteral("ShowArchivedCalculators"), false);
        ShowTSPAllocMethodChange =
            aINIFile.ReadBool(Main, QStringLiteral("ShowTSPAllocMethodChange"), !FirstTimeLoadingConfig());
        SetPopupMode = aINIFile.ReadBool(Main, QStringLiteral("SetPopupMode"), true);
        DimBackgroundForModals = aINIFile.ReadBool(Main, QStringLiteral("DimBackgroundForModals"), true);

        auto reg = OpenRegistry();
        FUseLatestCommonDialogs = !reg->ValueExists(Dialogs, UseLatestCommonDlgs)
            || reg->ReadInteger(Dialogs, UseLatestCommonDlgs, 1) != 0;

        AllowGenderPronouns = aINIFile.ReadBool(Main, QStringLiteral("AllowGenderPronouns"), true);
        DisableDateEditorAnnimation = aINIFile.ReadBool(Main, QStringLiteral("DisableDateEditorAnnimation"), false);
        MinProgHeaders = aINIFile.ReadBool(Main, QStringLiteral("MinProgHeaders"), false);
        HideProgTabs = aINIFile.ReadBool(Main, QStringLiteral("HideProgTabs"), false);
    });
}

void TSystemSetup::SaveSettings(TMemIniFile& aINIFile)
{
    FCompliance.SaveSettings(aINIFile);
    aINIFile.WriteString(SystemBackupSection, QStringLiteral("File Name"), BackupFile);
    Trace::TraceValue(QStringLiteral("Saving ImportedBDEData"), FImportedBDEData ? QStringLiteral("True") : QStringLiteral("False"));
    aINIFile.WriteBool(Main, QStringLiteral("ImportedBDEData"), FImportedBDEData);
    aINIFile.WriteBool(Main, QStringLiteral("CaptionsVisible"), IconBarCaptions);
    aINIFile.WriteInteger(Main, QStringLiteral("LargeIconCount"), FLargeIconCount);
    aINIFile.WriteBool(Main, QStringLiteral("ShowDateInStatusBar"), ShowDateInStatusBar);
    aINIFile.WriteBool(Main, QStringLiteral("ShowTimeInStatusBar"), ShowTimeInStatusBar);
    aINIFile.WriteBool(Main, QStringLiteral("ShowSSNInNewClientDlg"), ShowSSNInNewClientDlg);
    aINIFile.WriteBool(Main, QStringLiteral("PieChartsIn2D"), PieChartsIn2D);
    aINIFile.WriteBool(Main, QStringLiteral("StatusBar"), StatusVisible);
    aINIFile.WriteBool(Main, QStringLiteral("QuickAccessToolbar"), ShowQuickAccessToolbar);
    aINIFile.WriteBool(Main, QStringLiteral("NumLocksOn"), TurnNumLocksOn);
    aINIFile.WriteInteger(Main, QStringLiteral("FileNumber"), FileNumber);
    aINIFile.WriteBool(StartupDialog, QStringLiteral("Show"), ShowStartupDlg);
    aINIFile.WriteBool(StartupDialog, QStringLiteral("CustomSortCalculators"), CustomSortStartupCalculators);
    aINIFile.WriteString(StartupDialog, QStringLiteral("CustomCalculatorOrder"),
        SettingsText::ToCommaText(FStartupCalculatorCustomOrder));
    aINIFile.WriteBool(Main, QStringLiteral("ShowFractionalMonthsInYearDescrip"), ShowFractionalMonthsInYearDescrip);
    aINIFile.WriteBool(Main, QStringLiteral("ShowLaserAppFields"), ShowLaserAppFields);
    aINIFile.WriteInteger(Main, QStringLiteral("ClientEditDisplayMode"), ClientEditDisplayMode);
    aINIFile.WriteBool(Main, QStringLiteral("ShowArchivedCalculators"), ShowArchivedCalculators);
    aINIFile.WriteBool(Main, QStringLiteral("ShowTSPAllocMethodChange"), ShowTSPAllocMethodChange);
    aINIFile.WriteBool(Main, QStringLiteral("SetPopupMode"), SetPopupMode);
    aINIFile.WriteBool(Main, QStringLiteral("DimBackgroundForModals"), DimBackgroundForModals);
    aINIFile.WriteBool(Main, QStringLiteral("AllowGenderPronouns"), AllowGenderPronouns);
    aINIFile.WriteBool(Main, QStringLiteral("DisableDateEditorAnnimation"), DisableDateEditorAnnimation);
    aINIFile.WriteBool(Main, QStringLiteral("MinProgHeaders"), MinProgHeaders);
    aINIFile.WriteBool(Main, QStringLiteral("HideProgTabs"), HideProgTabs);
    aINIFile.EraseSection(BackupDirs);
}

void TIntCalcSetup::LoadSettings(TMemIniFile& aINIFile)
{
    const QString s = QStringLiteral("InterestCalc");
    ChartSeries1Area = aINIFile.ReadBool(s, QStringLiteral("ChartSeries1Area"), false);
    ChartSeries2Area = aINIFile.ReadBool(s, QStringLiteral("ChartSeries2Area"), false);
    UseDates = aINIFile.ReadBool(s, QStringLiteral("UseDates"), false);
    IncludeTaxRate = aINIFile.ReadBool(s, QStringLiteral("IncludeTaxRate"), false);
    GridDisplayType = aINIFile.ReadInteger(s, QStringLiteral("GridDisplayType"), 0);
}

void TIntCalcSetup::SaveSettings(TMemIniFile& aINIFile)
{
    const QString s = QStringLiteral("InterestCalc");
    aINIFile.WriteBool(s, QStringLiteral("ChartSeries1Area"), ChartSeries1Area);
    aINIFile.WriteBool(s, QStringLiteral("ChartSeries2Area"), ChartSeries2Area);
    aINIFile.WriteBool(s, QStringLiteral("UseDates"), UseDates);
    aINIFile.WriteBool(s, QStringLiteral("IncludeTaxRate"), IncludeTaxRate);
    aINIFile.WriteInteger(s, QStringLiteral("GridDisplayType"), GridDisplayType);
}

void TShowDialogs::LoadSettings(TMemIniFile& aINIFile)
{
    Trace::TracedCall(QStringLiteral("TShowDialogs.LoadSettings"), [&] {
        ShortDateFormat = aINIFile.ReadBool(QStringLiteral("Diaglos"), QStringLiteral("ShortDateFormat"), true);
    });
}

void TShowDialogs::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteBool(QStringLiteral("Diaglos"), QStringLiteral("ShortDateFormat"), ShortDateFormat);
}
