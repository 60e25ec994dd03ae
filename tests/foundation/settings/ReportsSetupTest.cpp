#include "SettingsFixture.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/ReportsSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class ReportsSetupTest : public SettingsTest
{
protected:
    static void Reload(TReportsSetup& aSetup, TMemIniFile& aINI)
    {
        TMemIniFile copy;
        copy.LoadFromBytes(aINI.SaveToBytes());
        aSetup.LoadSettings(copy);
    }
};

struct ReportsSetupBoolKey
{
    const char* Section;
    const char* Key;
    bool TReportsSetup::*Field;
    bool Default;
};

const ReportsSetupBoolKey ReportsSetupBoolKeys[] = {
    {"Reports", "ShowTitleOnCover", &TReportsSetup::ShowReportTitleOnCover, true},
    {"Reports", "CoverHasFaxNumber", &TReportsSetup::CoverHasFaxNumber, true},
    {"Reports", "AlwaysSelectCoverPage", &TReportsSetup::AlwaysSelectCoverPage, true},
    {"Reports", "OutlineVisible", &TReportsSetup::OutlineVisible, true},
    {"Reports", "ForceDirectDraw", &TReportsSetup::ForceDirectDraw, true},
    {"Reports", "AllowTransparentImages", &TReportsSetup::AllowTransparentImages, false},
    {"Reports", "AutoName", &TReportsSetup::AutoNameReports, false},
    {"Reports", "AutoGeneratePreview", &TReportsSetup::AutoGeneratePreview, true},
    {"Reports", "PrintDirectlyToPrinter", &TReportsSetup::PrintDirectlyToPrinter, false},
    {"Reports", "PrintCoverPage", &TReportsSetup::PrintCoverPage, false},
    {"Reports", "HeaderImageVisible", &TReportsSetup::HeaderImageVisible, true},
    {"Reports", "ShowCustomCoverImage", &TReportsSetup::ShowCustomCoverImage, false},
    {"Reports", "HeaderImageLine", &TReportsSetup::HeaderImageLineBelow, true},
    {"Reports", "IncludeCalcMethodRpt", &TReportsSetup::IncludeCalcMethodRpt, true},
    {"Reports", "RequireCalcMethodRpt", &TReportsSetup::RequireCalcMethodRpt, true},
    {"Reports", "FooterShowContinue", &TReportsSetup::FooterShowContinue, false},
    {"Reports", "ShowCustomCoverDisclaimer", &TReportsSetup::ShowCustomCoverDisclaimer, false},
    {"Reports", "UseDefaultPageDisclaimer", &TReportsSetup::UseDefaultPageDisclaimer, true},
    {"ReportDisclaimer", "UseCustomFooterDisclaimer", &TReportsSetup::UseCustomFooterDisclaimer, false},
    {"Reports", "AllowArchiveToFile", &TReportsSetup::AllowArchiveToFile, false},
    {"Reports", "AutoSelectDefaultReports", &TReportsSetup::AutoSelectDefaultReports, true},
    {"Reports", "ShowPreview", &TReportsSetup::ShowReportPreview, true},
    {"Reports", "DefaultNameUseImportID", &TReportsSetup::DefaultNameUseImportID, false},
    {"Reports", "TableOfContentsChecked", &TReportsSetup::TableOfContentsChecked, true},
};

// Integer and enumeration keys: the default and the text a changed value is
// stored as.
struct ReportsSetupIntKey
{
    const char* Key;
    int Default;
    int Changed;
    std::function<int(const TReportsSetup&)> Get;
    std::function<void(TReportsSetup&, int)> Set;
};

#define REPORTS_SETUP_INT(key, field, def, changed, type)                                              \
    ReportsSetupIntKey{key, def, changed, [](const TReportsSetup& s) { return int(s.field); },          \
                       [](TReportsSetup& s, int v) { s.field = type(v); }}

const std::vector<ReportsSetupIntKey>& ReportsSetupIntKeys()
{
    static const std::vector<ReportsSetupIntKey> keys{
        REPORTS_SETUP_INT("CoverPageLayout", CoverPageLayout, rcplAuto, rcplPortrait, TReportCoverPageLayout),
        REPORTS_SETUP_INT("ReportDefaultLocation", ReportDefaultLocation, rdlSpecificPath, rdlLastPath,
                          TReportDefaultLocation),
        REPORTS_SETUP_INT("HeaderImageLocation", HeaderImageLocation, rilTopRight, rilTopLeft, TReportImageLocation),
        REPORTS_SETUP_INT("FooterContinueLocation", FooterContinueLocation, rfcpLeft, rfcpRight,
                          TReportFooterContinuePos),
        REPORTS_SETUP_INT("DisclaimerPageInclusion", DisclaimerPageInclusion, dpoRequired, dpoDoNotShow,
                          TDisclaimerPageOption),
        REPORTS_SETUP_INT("DisclaimerPageLocation", DisclaimerPageLocation, dplFirst, dplLast,
                          TDisclaimerPageLocation),
        REPORTS_SETUP_INT("PreviewTime", PreviewTime, rptFast, rptSlow, TReportPreviewTime),
        REPORTS_SETUP_INT("AfterCreatePDFAction", AfterCreatePDFAction, acpaNone, acpaOpenFolder,
                          TAfterCreatePDFAction),
        REPORTS_SETUP_INT("LanguageID", LanguageID, 16, 3, int),
        REPORTS_SETUP_INT("DefaultFileName", DefaultFileNameMethod, rdfnFirstLast, rdfnIDLastFirst,
                          TReportDefaultFileNaming),
        REPORTS_SETUP_INT("IncludeTableOfContents", IncludeTableOfContents, tciNumReportsSelected, tciAlways,
                          TTableOfContentsInclude),
        REPORTS_SETUP_INT("TableOfContentsMinReports", TableOfContentsMinReports, 4, 9, int),
    };
    return keys;
}

#undef REPORTS_SETUP_INT

TEST_F(ReportsSetupTest, EveryKeyReadsItsDefaultAndRoundTrips)
{
    TMemIniFile empty;
    TReportsSetup setup;
    setup.LoadSettings(empty);
    TMemIniFile saved;
    setup.SaveSettings(saved);
    for (const ReportsSetupBoolKey& k : ReportsSetupBoolKeys) {
        SCOPED_TRACE(k.Key);
        EXPECT_EQ(setup.*(k.Field), k.Default);
        ASSERT_TRUE(saved.ValueExists(k.Section, k.Key));
        EXPECT_EQ(saved.ReadBool(k.Section, k.Key, !k.Default), k.Default);
        setup.*(k.Field) = !k.Default;
    }
    for (const ReportsSetupIntKey& k : ReportsSetupIntKeys()) {
        SCOPED_TRACE(k.Key);
        EXPECT_EQ(k.Get(setup), k.Default);
        EXPECT_EQ(saved.ReadInteger("Reports", k.Key, -99), k.Default);
        k.Set(setup, k.Changed);
    }
    EXPECT_EQ(setup.CustomPageDisclaimerHeader, "Disclaimer");
    EXPECT_EQ(saved.ReadString("Reports", "DisclaimerHeader", {}), "Disclaimer");
    EXPECT_TRUE(setup.WaterMarkVisible() == false); // no picture
    EXPECT_EQ(saved.ReadBool("Reports", "WaterMarkVisible", false), true);

    setup.CustomCoverDisclaimer = "Fees & costs: 1.5% (see page 2)";
    setup.CustomPageDisclaimerHeader = "Important";
    setup.CustomPageDisclaimerText = "Line one\r\nLine two";
    setup.CustomPageFooterLine1 = "Footer one";
    setup.CustomPageFooterLine2 = "Footer two";
    setup.SetSelectedCoverID(0, "1443");
    setup.SetSelectedCoverID(1, "COVER_TARROW");
    TMemIniFile changed;
    setup.SaveSettings(changed);
    EXPECT_EQ(changed.ReadString("Reports", "CustomCoverDisclaimer", {}), TextRoutines::URLEncodeText(setup.CustomCoverDisclaimer));
    EXPECT_EQ(changed.ReadString("ReportDisclaimer", "CustomPageFooterLine2", {}), "Footer two");
    EXPECT_EQ(changed.ReadString("Reports", "SelectedCoverIDLandscape", {}), "COVER_TARROW");

    TReportsSetup back;
    Reload(back, changed);
    for (const ReportsSetupBoolKey& k : ReportsSetupBoolKeys) {
        SCOPED_TRACE(k.Key);
        EXPECT_EQ(back.*(k.Field), !k.Default);
    }
    for (const ReportsSetupIntKey& k : ReportsSetupIntKeys()) {
        SCOPED_TRACE(k.Key);
        EXPECT_EQ(k.Get(back), k.Changed);
    }
    EXPECT_EQ(back.CustomCoverDisclaimer, setup.CustomCoverDisclaimer);
    EXPECT_EQ(back.CustomPageDisclaimerHeader, "Important");
    EXPECT_EQ(back.CustomPageDisclaimerText, setup.CustomPageDisclaimerText);
    EXPECT_EQ(back.CustomPageFooterLine1, "Footer one");
    EXPECT_EQ(back.GetSelectedCoverID(0), "1443");
    EXPECT_EQ(back.GetSelectedCoverID(1), "COVER_TARROW");
    EXPECT_EQ(back.GetSelectedCoverID(2), "");
    EXPECT_FALSE(back.CustomDisclaimerUpdated());
}

TEST_F(ReportsSetupTest, OutOfRangeEnumerationsReadAsTheirDefaults)
{
    struct Case
    {
        const char* Text;
        TReportCoverPageLayout Layout;
        TReportPreviewTime Preview;
    };
    const Case cases[] = {
        {"[Reports]\nCoverPageLayout=5\nPreviewTime=7\n", rcplAuto, rptFast},
        {"[Reports]\nCoverPageLayout=-1\nPreviewTime=-3\n", rcplAuto, rptFast},
        {"[Reports]\nCoverPageLayout=1\nPreviewTime=3\n", rcplLandscape, rptInstant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TMemIniFile ini = Ini(c.Text);
        TReportsSetup setup;
        setup.LoadSettings(ini);
        EXPECT_EQ(setup.CoverPageLayout, c.Layout);
        EXPECT_EQ(setup.PreviewTime, c.Preview);
    }
    EXPECT_EQ(ReportPreviewDelayMs(rptSlow), 1000);
    EXPECT_EQ(ReportPreviewDelayMs(rptInstant), 10);
    EXPECT_EQ(DisclaimerPageOptionText(dpoDoNotShow), "Do Not Show");
    EXPECT_EQ(DisclaimerPageLocationText(dplFirst), "First Page (After Cover)");
    EXPECT_EQ(ReportFooterContinuePosText(rfcpRight), "Right of Branding");
    EXPECT_EQ(ReportImageLocationText(rilTopLeft), "Top-Left");
}

TEST_F(ReportsSetupTest, OlderKeysAreConvertedInTheText)
{
    TMemIniFile ini = Ini("[Reports]\nOpenPDF=1\nConfigCount=2\n");
    TReportsSetup setup;
    setup.LoadSettings(ini);
    EXPECT_EQ(setup.AfterCreatePDFAction, acpaOpenFile);
    EXPECT_FALSE(ini.ValueExists("Reports", "OpenPDF"));
    EXPECT_FALSE(ini.ValueExists("Reports", "ConfigCount"));
    EXPECT_EQ(ini.ReadInteger("ReportConfig", "Count", 0), 2);

    // The old flag wins over the new key while it is there.
    TMemIniFile both = Ini("[Reports]\nOpenPDF=0\nAfterCreatePDFAction=2\n");
    setup.LoadSettings(both);
    EXPECT_EQ(setup.AfterCreatePDFAction, acpaNone);
}

TEST_F(ReportsSetupTest, OldRichTextDisclaimerBecomesPlainText)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Disclosure\\b0\\par Fees \\'96 1.5%\\par}";
    TMemIniFile ini;
    ini.WriteBinaryStream("Reports", "DisclaimerPageText", rtf);
    ini.WriteBinaryStream("Reports", "DisclaimerPageText2", QByteArray("stale"));
    ini.WriteBool("Reports", "UseDefaultPageDisclaimer", false);
    TReportsSetup setup;
    setup.LoadSettings(ini);
    EXPECT_EQ(QString::fromUtf8(setup.CustomPageDisclaimerText), QString::fromUtf8("Disclosure\r\nFees \u2013 1.5%"));
    EXPECT_TRUE(setup.CustomDisclaimerUpdated());
    EXPECT_FALSE(ini.ValueExists("Reports", "DisclaimerPageText"));
    QByteArray stored;
    ini.ReadBinaryStream("Reports", "DisclaimerPageText2", stored);
    EXPECT_EQ(stored, setup.CustomPageDisclaimerText);

    // Read again, the converted text is taken as it is.
    setup.LoadSettings(ini);
    EXPECT_EQ(setup.CustomPageDisclaimerText, stored);
    EXPECT_FALSE(setup.CustomDisclaimerUpdated());

    // An old value that cannot be read is kept, and the current text is used.
    TMemIniFile damaged = Ini("[Reports]\nDisclaimerPageText=zz-not-hex\n");
    damaged.WriteBinaryStream("Reports", "DisclaimerPageText2", QByteArray("current"));
    setup.LoadSettings(damaged);
    EXPECT_EQ(setup.CustomPageDisclaimerText, QByteArray("current"));
    EXPECT_TRUE(damaged.ValueExists("Reports", "DisclaimerPageText"));
}

TEST_F(ReportsSetupTest, ReportFoldersAreCreatedAndFallBack)
{
    TMemIniFile ini = Ini("[Reports]\nDefaultReportPath=  \n");
    TReportsSetup setup;
    setup.LoadSettings(ini);
    EXPECT_EQ(setup.DefaultReportPath, TReportsSetup::GetDefaultReportsDir());
    EXPECT_TRUE(QFileInfo(setup.DefaultReportPath).isDir());
    EXPECT_EQ(setup.LastReportPath, setup.DefaultReportPath);

    const QString mine = FHome.path() + "/mine/reports";
    const QString last = FHome.path() + "/last";
    TMemIniFile given;
    given.WriteString("Reports", "DefaultReportPath", mine);
    given.WriteString("Reports", "LastReprotPath", last);
    setup.LoadSettings(given);
    EXPECT_EQ(setup.DefaultReportPath, mine);
    EXPECT_TRUE(QFileInfo(mine).isDir());
    EXPECT_EQ(setup.LastReportPath, last);
    EXPECT_EQ(setup.ActiveReportPath(), mine);
    setup.ReportDefaultLocation = rdlLastPath;
    EXPECT_EQ(setup.ActiveReportPath(), last);
    QDir(last).removeRecursively();
    EXPECT_EQ(setup.ActiveReportPath(), mine);

    // A folder that cannot be made (a file stands in its way) falls back.
    QFile blocker(FHome.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMemIniFile blocked;
    blocked.WriteString("Reports", "DefaultReportPath", blocker.fileName() + "/sub");
    blocked.WriteString("Reports", "LastReprotPath", blocker.fileName() + "/other");
    setup.LoadSettings(blocked);
    EXPECT_EQ(setup.DefaultReportPath, TReportsSetup::GetDefaultReportsDir());
    EXPECT_EQ(setup.LastReportPath, setup.DefaultReportPath);
}

TEST_F(ReportsSetupTest, PicturesAreStoredOnlyWhenShown)
{
    // A JPEG header declaring 3 x 2 pixels.
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffc0001108000200030301110002110103"
                                                "1101ffd9");
    TReportsSetup setup;
    setup.WaterMarkImage = jpeg;
    EXPECT_TRUE(setup.WaterMarkVisible());
    setup.SetWaterMarkVisible(false);
    EXPECT_FALSE(setup.WaterMarkVisible());
    setup.SetWaterMarkVisible(true);
    setup.WaterMarkImage = "not a picture";
    EXPECT_FALSE(setup.WaterMarkVisible());

    TMemIniFile ini;
    setup.WaterMarkImage = jpeg;
    setup.HeaderImage = jpeg;
    setup.SaveSettings(ini);
    TReportsSetup back;
    Reload(back, ini);
    EXPECT_EQ(back.HeaderImage, jpeg);
    EXPECT_EQ(back.WaterMarkImage, jpeg);

    // Hidden pictures keep what was stored.
    setup.HeaderImageVisible = false;
    setup.ShowCustomCoverImage = false;
    setup.SetWaterMarkVisible(false);
    setup.HeaderImage.clear();
    setup.WaterMarkImage.clear();
    setup.SaveSettings(ini);
    Reload(back, ini);
    EXPECT_EQ(back.HeaderImage, jpeg);
    EXPECT_EQ(back.WaterMarkImage, jpeg);
}

TEST_F(ReportsSetupTest, ReportConfigurationsMergeByTypeAndCategory)
{
    TMemIniFile ini = Ini("[ReportConfig]\nCount=4\n"
                          "[ReportConfig0]\nName=Retire\nCategory=Plan\nReportOrder=A,B\nReportsChecked=A\n"
                          "[ReportConfig1]\nName= \nCategory=Skipped\n"
                          "[ReportConfig2]\nName=RETIRE\nCategory=plan\nReportOrder=C,B,A\nReportsChecked=\n"
                          "[ReportConfig3]\nName=Pension\nCategory=\nReportsChecked=\"P 1\",P2\n");
    TReportsSetup setup;
    setup.LoadSettings(ini);
    ASSERT_EQ(setup.DefaultConfigs.Count(), 2);
    const TCalculatorReportConfig* retire = setup.DefaultConfigs.GetByTypeAndCat("retire", "PLAN");
    ASSERT_NE(retire, nullptr);
    EXPECT_EQ(retire->ReportType, "Retire");
    EXPECT_EQ(retire->ReportIdOrder, (QStringList{"C", "B", "A"}));
    EXPECT_FALSE(retire->HasSelectedReports());
    EXPECT_TRUE(retire->OrderSet());
    EXPECT_EQ(setup.DefaultConfigs.Items(1).CheckedReportIDs, (QStringList{"P 1", "P2"}));
    EXPECT_EQ(setup.DefaultConfigs.GetByTypeAndCat("Retire", ""), nullptr);
    EXPECT_EQ(setup.DefaultConfigs.Values(),
              "Report Type: Retire; Category: Plan []\r\nReport Type: Pension; Category:  [P 1\r\nP2]");

    TMemIniFile saved;
    setup.SaveSettings(saved);
    TReportsSetup back;
    Reload(back, saved);
    ASSERT_EQ(back.DefaultConfigs.Count(), 2);
    EXPECT_EQ(back.DefaultConfigs.Items(0).ReportIdOrder, retire->ReportIdOrder);
    EXPECT_EQ(back.DefaultConfigs.Items(1).CheckedReportIDs, (QStringList{"P 1", "P2"}));
}

TEST_F(ReportsSetupTest, SharedNamedConfigurationsReplaceTheAdvisersOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CmdLine::SetCommandLine({"zarq", "/CustomReports:" + folder.path()});
    EXPECT_EQ(TReportsSetup::SharedSettingsFileName(), folder.path() + "/Tarrow_ReportSettings.INI");

    TReportsSetup setup;
    TCalculatorNamedReportConfigs& calc = setup.CustomConfigs.Add("Retirement");
    TNamedCalculatorReportConfig& mine = calc.Configs.CreateNew("Annual Review", true);
    mine.Configs.Add("Retire", "Plan").CheckedReportIDs = QStringList{"mine"};
    calc.Configs.CreateNew("Quick", true).Configs.Add("Retire", "Plan").CheckedReportIDs = QStringList{"q"};
    EXPECT_EQ(&setup.CustomConfigs.Add("RETIREMENT"), &calc);
    TMemIniFile adviser;
    setup.SaveSettings(adviser);
    EXPECT_EQ(adviser.ReadString("CustomConfig0_1", "Name", {}), "Quick");
    EXPECT_EQ(adviser.ReadInteger("CustomConfig0_0_", "Count", 0), 1);
    EXPECT_EQ(adviser.ReadString("CustomConfig0_0_0", "ReportsChecked", {}), "mine");

    TMemIniFile shared = Ini("[CustomConfig]\nCount=1\n[CustomConfig0]\nName=retirement\nCount=1\n"
                             "[CustomConfig0_0]\nName=ANNUAL REVIEW\n[CustomConfig0_0_]\nCount=1\n"
                             "[CustomConfig0_0_0]\nName=Retire\nCategory=Plan\nReportsChecked=site\n");
    shared.SaveToFile(TReportsSetup::SharedSettingsFileName());

    TReportsSetup back;
    Reload(back, adviser);
    ASSERT_EQ(back.CustomConfigs.Count(), 1);
    const TCalculatorNamedReportConfigs* loaded = back.CustomConfigs.GetByCalcType("Retirement");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Configs.Count(), 2);
    const TNamedCalculatorReportConfig* review = loaded->Configs.GetByName("annual review");
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->CanModify);
    ASSERT_EQ(review->Configs.Count(), 1);
    EXPECT_EQ(review->Configs.Items(0).CheckedReportIDs, QStringList{"site"});
    EXPECT_TRUE(loaded->Configs.GetByName("Quick")->CanModify);
    EXPECT_EQ(loaded->Configs.IndexOf("quick"), 1);

    // A second load starts over rather than piling up.
    Reload(back, adviser);
    EXPECT_EQ(back.CustomConfigs.Count(), 1);
    EXPECT_EQ(back.CustomConfigs.Items(0).Configs.Count(), 2);
    back.CustomConfigs.Items(0).Configs.DeleteByName("ANNUAL review");
    EXPECT_EQ(back.CustomConfigs.Items(0).Configs.IndexOf("Annual Review"), -1);
}

} // namespace
