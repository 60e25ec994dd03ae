#include "SettingsFixture.h"

#include "foundation/settings/SystemSetup.h"

namespace {

using SystemSettingsTest = SettingsTest;

} // namespace

TEST_F(SystemSettingsTest, EmptyTextGivesTheTableDefaults)
{
    TSystemSetup s;
    TMemIniFile ini;
    s.LoadSettings(ini);
    EXPECT_EQ(s.BackupFile, QStringLiteral("c:\\ZARQ.zip"));
    EXPECT_TRUE(s.IconBarCaptions);
    EXPECT_EQ(s.LargeIconCount(), 4);
    EXPECT_TRUE(s.ShowDateInStatusBar && s.ShowTimeInStatusBar && s.PieChartsIn2D && s.StatusVisible);
    EXPECT_TRUE(s.ShowQuickAccessToolbar && s.ShowStartupDlg && s.SetPopupMode && s.DimBackgroundForModals);
    EXPECT_TRUE(s.AllowGenderPronouns && s.ShowLaserAppFields && s.ShowTSPAllocMethodChange);
    EXPECT_FALSE(s.ShowSSNInNewClientDlg || s.TurnNumLocksOn || s.ImportedBDEData() || s.CustomSortStartupCalculators);
    EXPECT_FALSE(s.ShowArchivedCalculators || s.DisableDateEditorAnnimation || s.MinProgHeaders || s.HideProgTabs);
    EXPECT_EQ(s.FileNumber, -1);
    EXPECT_EQ(s.ClientEditDisplayMode, cedmSimple);
    EXPECT_TRUE(s.StartupCalculatorCustomOrder().isEmpty());
    EXPECT_EQ(s.Compliance().Company(), ccNone);
    EXPECT_TRUE(s.UseLatestCommonDialogs()) << "no registry value";
}

TEST_F(SystemSettingsTest, ReadRulesAndTheOldBackupFoldersSection)
{
    struct Case
    {
        const char* Text;
        TClientEditDisplayMode Mode;
        bool StatusBar;
    };
    const Case cases[] = {
        {"[Main]\r\nClientEditDisplayMode=1\r\nStatusBar=0\r\n", cedmDetail, false},
        {"[Main]\r\nClientEditDisplayMode=5\r\nStatusBar=7\r\n", cedmSimple, true},
        {"[Main]\r\nClientEditDisplayMode=-1\r\nStatusBar=yes\r\n", cedmSimple, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TSystemSetup s;
        TMemIniFile ini = Ini(c.Text);
        s.LoadSettings(ini);
        EXPECT_EQ(s.ClientEditDisplayMode, c.Mode);
        EXPECT_EQ(s.StatusVisible, c.StatusBar);
    }
    TSystemSetup s;
    TMemIniFile ini = Ini("[BackupDirs]\r\nDir1=c:\\old\r\n\r\n[Main]\r\nFileNumber=12\r\n");
    s.LoadSettings(ini);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("BackupDirs")));
    ini.WriteString(QStringLiteral("BackupDirs"), QStringLiteral("Dir1"), QStringLiteral("again"));
    s.SaveSettings(ini);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("BackupDirs")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("FileNumber"), 0), 12);
}

TEST_F(SystemSettingsTest, FileDialogChoiceLivesInTheRegistryAndIsWrittenOnlyOnChange)
{
    TSystemSetup s;
    TMemIniFile ini;
    s.LoadSettings(ini);
    auto reg = TBaseConfig::OpenRegistry();
    s.SetUseLatestCommonDialogs(true); // unchanged
    EXPECT_FALSE(reg->ValueExists(QStringLiteral("Dialogs"), QStringLiteral("UseLatestCommonDlgs")));
    s.SetUseLatestCommonDialogs(false);
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Dialogs"), QStringLiteral("UseLatestCommonDlgs"), -1), 0);
    // Showing a file dialog leaves the stored choice alone.
    s.SetUseLatestCommonDialogs(true);
    s.BeforeShowCmnDlg();
    s.AfterShowCmnDlg();
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Dialogs"), QStringLiteral("UseLatestCommonDlgs"), -1), 1);
    TSystemSetup other;
    other.LoadSettings(ini);
    EXPECT_TRUE(other.UseLatestCommonDialogs());
    s.SaveSettings(ini);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Main"), QStringLiteral("UseLatestCommonDlgs")));
}

TEST_F(SystemSettingsTest, ShowDialogsResetAndInterestCalculatorKeys)
{
    TShowDialogs d;
    TMemIniFile ini = Ini("[Diaglos]\r\nShortDateFormat=0\r\n");
    d.LoadSettings(ini);
    EXPECT_FALSE(d.ShortDateFormat);
    d.Reset();
    d.SaveSettings(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Diaglos"), QStringLiteral("ShortDateFormat"), QString()), QStringLiteral("1"));

    TIntCalcSetup c;
    TMemIniFile calc = Ini("[InterestCalc]\r\nUseDates=1\r\nGridDisplayType=2\r\n");
    c.LoadSettings(calc);
    EXPECT_TRUE(c.UseDates);
    EXPECT_FALSE(c.ChartSeries1Area);
    EXPECT_EQ(c.GridDisplayType, 2);
}

TEST_F(SystemSettingsTest, ComplianceRulesPerCompany)
{
    struct Case
    {
        int Stored;
        TComplianceCompany Company;
        const char* Name;
        bool CoverRequired, SeqOfReturn, PensionMax, Designations;
    };
    const Case cases[] = {
        {0, ccNone, "None", false, true, true, true},
        {1, ccFINRA, "FINRA Letters", true, false, true, false},
        {2, ccKDV, "KDV Financial", true, false, false, false},
        {3, ccRZT, "RZT Corporation", true, false, true, false},
        {4, ccVelmora, "Velmora", true, false, true, true},
        {7, ccNone, "None", false, true, true, true},
        {-1, ccNone, "None", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        TSystemCompliance comp;
        TMemIniFile ini;
        ini.WriteInteger(QStringLiteral("Compliance"), QStringLiteral("Company"), c.Stored);
        comp.LoadSettings(ini);
        EXPECT_EQ(comp.Company(), c.Company);
        EXPECT_EQ(comp.CompanyName(), QLatin1String(c.Name));
        EXPECT_EQ(comp.CoverRequired(), c.CoverRequired);
        EXPECT_EQ(comp.AllowSeqOfReturn(), c.SeqOfReturn);
        EXPECT_EQ(comp.AllowPensionMax(), c.PensionMax);
        EXPECT_EQ(comp.AllowDesignations(), c.Designations);
    }

    struct Approval
    {
        TComplianceCompany Company;
        TZARQCalcType Type;
        bool Approved;
    };
    const Approval approvals[] = {
        {ccNone, tctSocialSecurity, true}, {ccNone, tctPensionMax, true},
        {ccKDV, tctRMD, false}, {ccKDV, tctSocialSecurity, true}, {ccKDV, tctTaxDeferral, true},
        {ccFINRA, tctRMD, true}, {ccFINRA, tctAssetAlloc, false},
        {ccRZT, tctAssetAlloc, true}, {ccRZT, tctTaxDeferral, false},
        {ccVelmora, tctAnnCalc, true}, {ccVelmora, tctRMD, true}, {ccVelmora, tctProdCompare, false},
        {ccVelmora, tct72t, true}, {ccVelmora, tctPensionMax, false},
    };
    for (const Approval& a : approvals) {
        TSystemCompliance comp;
        comp.SetCompany(a.Company);
        EXPECT_EQ(comp.IsCalcApproved(a.Type), a.Approved) << int(a.Company) << " " << int(a.Type);
    }

    TSystemCompliance kdv;
    kdv.SetCompany(ccKDV);
    EXPECT_FALSE(kdv.DisallowRetireSolution(cvRetireAge));
    EXPECT_TRUE(kdv.DisallowRetireSolution(cvAddSavingsRetireROR));
    EXPECT_TRUE(kdv.HasCoverDisclaimer());
    EXPECT_TRUE(kdv.CoverDisclaimer().startsWith(QStringLiteral("Securities and Advisory Services Offered Through KDV")));
    TSystemCompliance rzt;
    rzt.SetCompany(ccRZT);
    EXPECT_FALSE(rzt.AllowAAQuestionnaire(27));
    EXPECT_FALSE(rzt.AllowAAQuestionnaire(31));
    EXPECT_TRUE(rzt.AllowAAQuestionnaire(26));
    EXPECT_FALSE(rzt.DisallowRetireSolution(cvAddSavingsRetireROR));
}
