#include "../../../database/access/ClientDBFixture.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SetupCallouts.h"
#include "foundation/types/MemIniFile.h"
#include "ui/report/archive/SetupReportAppearance.h"
#include "ui/report/archive/SetupReportsArchive.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/archive/PrintFilesDir.h"
#include "ui/report/archive/ZARQCallouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SetupPagesTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearMemoryConfigRegistry(); }
    void TearDown() override
    {
        FreeCalloutsWindow();
        FreeConfig();
        ClearMemoryConfigRegistry();
    }
    static bool On(QWidget* aWidget) { return aWidget->isEnabledTo(aWidget->window()); }
};

TEST_F(SetupPagesTest, ArchivingPageEnableRules)
{
    auto& setup = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    setup.AlwaysPrintToArchive = false;
    setup.UseThresholdCount = true;
    setup.UseThresholdMonths = false;
    TfrmSetupReportsArchive page;
    page.LoadSettings();
    // Archiving off: everything below it is off, whatever the boxes hold.
    for (QWidget* w : std::initializer_list<QWidget*>{page.lcbArchivePreviewedReports, page.spnNumberOfReports,
                                                      page.lrbMoveReportToPDF, page.comCustomArchivePDFDir})
        EXPECT_FALSE(On(w)) << w->metaObject()->className();
    page.lcbAlwaysPrintToArchive->click();
    EXPECT_TRUE(On(page.spnNumberOfReports));
    EXPECT_FALSE(On(page.spnAutoDeleteMonths));
    EXPECT_TRUE(On(page.lgTresholdAction));
    page.lcbCountThreshold->click();  // no threshold left
    EXPECT_FALSE(On(page.lgTresholdAction));
    page.lcbAgeThreshold->click();
    EXPECT_TRUE(On(page.lgTresholdAction));
    EXPECT_TRUE(On(page.lcbIncludeGeneratedDateInPDFName));
    EXPECT_FALSE(On(page.comCustomArchivePDFDir));  // the default folder is ticked
    page.lcbUseDefalutArchivePDFDir->click();
    EXPECT_TRUE(On(page.comCustomArchivePDFDir));
    EXPECT_TRUE(On(page.btnSetDefaultArchiveDir));
    page.lrbDeleteArchiveReport->click();
    EXPECT_FALSE(On(page.lcbIncludeGeneratedDateInPDFName));
    EXPECT_FALSE(On(page.btnSetDefaultArchiveDir));
    page.SaveSettings();
    EXPECT_TRUE(setup.AlwaysPrintToArchive);
    EXPECT_FALSE(setup.UseThresholdCount);
    EXPECT_TRUE(setup.UseThresholdMonths);
    EXPECT_EQ(setup.ThresholdAction, rtaDeleteArchive);
    EXPECT_TRUE(setup.AutoArchiveReports());
}

TEST_F(SetupPagesTest, ArchiveDirectoryListsMatchingFolders)
{
    QTemporaryDir dir;
    for (const char* n : {"Alpha", "alps", "Beta", ".hidden"})
        QDir(dir.path()).mkdir(n);
    TfrmSetupReportsArchive page;
    page.LoadSettings();
    page.comCustomArchivePDFDir->setEditText(dir.path() + "/al");
    page.comArchiveDirPropertiesChange();
    QStringList items;
    for (int i = 0; i < page.comCustomArchivePDFDir->count(); ++i)
        items << page.comCustomArchivePDFDir->itemText(i);
    EXPECT_EQ(items, (QStringList{dir.path() + "/Alpha", dir.path() + "/alps"}));
    page.btnSetDefaultArchiveDirClick();
    EXPECT_EQ(page.comCustomArchivePDFDir->currentText(), TReportArchiveSetup::GetDefaultArchiveDir());
}

TEST_F(SetupPagesTest, FilePageImportIdOnlyForNamesWithTheIdentifier)
{
    auto& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    reports.DefaultFileNameMethod = rdfnFirstLast;
    TfrmSetupReportFileAndDir page;
    page.LoadSettings();
    EXPECT_FALSE(On(page.chkDefaultNameUseImportID));
    page.rbtnNameMethodIDFirstLast->click();
    EXPECT_TRUE(On(page.chkDefaultNameUseImportID));
    page.rbtnReportPathLastPath->click();
    EXPECT_FALSE(On(page.shlReportDir));
    page.SaveSettings();
    EXPECT_EQ(reports.DefaultFileNameMethod, rdfnIDLastFirst);
    EXPECT_EQ(reports.ReportDefaultLocation, rdlLastPath);
}

TEST_F(SetupPagesTest, CustomThemeSavedBecomesTheSchemeTheNextRunPrints)
{
    auto& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    reports.ReportDefs.CustomReportDef.PrimaryColorArray = {0x112233, 0x445566};
    reports.ReportDefs.SetActiveReportType(rdtCustom1);
    TfrmSetupCustomThemeColor page;
    page.LoadSettings();
    EXPECT_FALSE(page.lgAll->isEnabled());
    page.chkCustomReportDefActive->setChecked(true);
    EXPECT_TRUE(page.lgAll->isEnabled());
    page.AssignFromTheme(rdtOrange);
    EXPECT_NE(reports.ReportDefs.CustomReportDef.TitleFontColor, 0x07A4FF);  // nothing stored before the save
    page.Colors[0]->SetColorValue(0x0000FF);
    page.SaveSettings();
    const TReportDef orange = TReportDefs::GetReportDef(rdtOrange);
    const TReportDef& active = reports.ReportDefs.ActiveDef();
    EXPECT_TRUE(reports.ReportDefs.CustomReportDefActive);
    EXPECT_EQ(active.CaptionFontColor, 0x0000FF);
    EXPECT_EQ(active.TitleFontColor, orange.TitleFontColor);
    EXPECT_EQ(active.GridAltRowBackColor, orange.GridAltRowBackColor);
    EXPECT_DOUBLE_EQ(active.HorzLineBtmOffset, orange.HorzLineBtmOffset);
    EXPECT_EQ(active.PrimaryColorArray, (TReportDefColorArray{0x112233, 0x445566}));  // arrays kept
    // And the settings text keeps it for the next start.
    TMemIniFile ini;
    reports.ReportDefs.SaveSettings(ini);
    TReportDefs loaded;
    loaded.LoadSettings(ini);
    EXPECT_EQ(loaded.ActiveDef().CaptionFontColor, 0x0000FF);
    EXPECT_EQ(loaded.ActiveDef().TitleFontColor, orange.TitleFontColor);
    EXPECT_EQ(loaded.ActiveDef().PrimaryColorArray, active.PrimaryColorArray);
    // The next print run reads its templates in the saved scheme.
    auto titleColor = [](const TReportDef& aScheme) {
        const TReportDefinition def = TdmZARQPrint().LoadDefinition(QString::number(PaperTrailID), aScheme);
        return def.BandsOf(TBandKind::PageHeader).at(0)->Components.at(0).Font.Color;
    };
    EXPECT_EQ(titleColor(loaded.ActiveDef()), titleColor(orange));
    EXPECT_NE(titleColor(loaded.ActiveDef()), titleColor(TReportDefs::DefaultDef()));
}

TEST_F(SetupPagesTest, PrintFilesDirTypesFromTheFilterAndTheChosenFolder)
{
    const struct { const char* filter; QStringList types; } cases[] = {
        {"PDF File (*.pdf)|*.pdf|Excel (*.xlsx)|*.xlsx|", {"Excel (*.xlsx)", "PDF File (*.pdf)"}},
        {"PDF File (*.pdf)|*.pdf|Lost", {"PDF File (*.pdf)"}},  // a description without its "|" is dropped
        {"", {}},
    };
    TfrmPrintFilesDir dialog;
    for (const auto& c : cases) {
        dialog.SetFilter(c.filter);
        QStringList types;
        for (int i = 0; i < dialog.comFileTypes->count(); ++i)
            types << dialog.comFileTypes->itemText(i);
        EXPECT_EQ(types, c.types) << c.filter;
        EXPECT_EQ(dialog.FilterIndex(), c.types.isEmpty() ? -1 : 0);
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("out");
    dialog.SetDirectory(dir.filePath("out"));
    EXPECT_EQ(dialog.Directory(), QDir(dir.filePath("out")).absolutePath());
    dialog.IncludeFileTypes = false;
    dialog.show();
    EXPECT_FALSE(dialog.comFileTypes->isVisible());
    dialog.hide();
    dialog.IncludeFileTypes = true;
    dialog.show();
    EXPECT_TRUE(dialog.comFileTypes->isVisible());
}

TEST_F(SetupPagesTest, DisclaimerPageRulesAndTags)
{
    auto& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    reports.UseDefaultPageDisclaimer = false;
    reports.CustomPageDisclaimerText = "Plain words";
    TfrmSetupReportDisclaimer page;
    page.SetInitDetails("page");
    EXPECT_EQ(page.lgTabs->currentIndex(), 1);
    page.LoadSettings();
    EXPECT_TRUE(On(page.memCustomPageDisclaimer));
    page.icbDisclaimerPageInclusion->setCurrentIndex(dpoDoNotShow);
    for (QWidget* w : std::initializer_list<QWidget*>{page.icbDisclaimerPageLocation, page.chkUseDefaultDisclaimer,
                                                      page.edtDisclaimerHeader, page.memCustomPageDisclaimer,
                                                      page.btnRestoreDefaultDisclaimer})
        EXPECT_FALSE(On(w));
    page.icbDisclaimerPageInclusion->setCurrentIndex(dpoOptional);
    // The second word selected: "&Bold" wraps exactly it.
    QTextCursor c = page.memCustomPageDisclaimer->textCursor();
    c.setPosition(6);
    c.setPosition(11, QTextCursor::KeepAnchor);
    page.memCustomPageDisclaimer->setTextCursor(c);
    std::unique_ptr<QMenu> menu(page.BuildEditorMenu(QPoint(5, 5)));
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    EXPECT_EQ(items, (QStringList{"&Bold", "&Font", "&Underline", "&Italic", "&Superscript", "Default Font"}));
    menu->actions().first()->trigger();
    EXPECT_EQ(page.memCustomPageDisclaimer->toPlainText(), "Plain <BOLD>words</BOLD>");
    // Without a selection at the memo's left edge the start and end items are off.
    c.clearSelection();
    page.memCustomPageDisclaimer->setTextCursor(c);
    menu.reset(page.BuildEditorMenu(QPoint(0, 5)));
    EXPECT_EQ(menu->actions().first()->text(), "&Bold Start");
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    page.chkCustomFooters->setChecked(true);
    page.edtReportFooterLine1->setText(QString(80, 'x'));
    page.SaveSettings();
    EXPECT_EQ(reports.DisclaimerPageInclusion, dpoOptional);
    EXPECT_EQ(reports.CustomPageDisclaimerText, "Plain <BOLD>words</BOLD>");
    EXPECT_TRUE(reports.UseCustomFooterDisclaimer);
    EXPECT_EQ(reports.CustomPageFooterLine1.size(), 75);
}

TEST_F(SetupPagesTest, BrandingTakesOnlyJpegPictures)
{
    QTemporaryDir dir;
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("logo.jpg"), "JPG"));
    ASSERT_TRUE(image.save(dir.filePath("logo.png"), "PNG"));
    auto& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    reports.HeaderImageVisible = false;
    reports.ShowCustomCoverImage = false;
    TfrmSetupReportBranding page;
    page.LoadSettings();
    EXPECT_FALSE(page.lgBranding->isEnabled());
    page.chkShowCustomHeaderImg->setChecked(true);
    EXPECT_TRUE(page.lgBranding->isEnabled());
    EXPECT_FALSE(page.LoadPicture(dir.filePath("logo.png"), false));
    page.SaveSettings();
    EXPECT_TRUE(reports.HeaderImageVisible);  // the flag stands without a picture
    EXPECT_TRUE(reports.HeaderImage.isEmpty());
    EXPECT_TRUE(page.LoadPicture(dir.filePath("logo.jpg"), false));
    page.SaveSettings();
    QFile jpg(dir.filePath("logo.jpg"));
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(reports.HeaderImage, jpg.readAll());
}

TEST_F(SetupPagesTest, CalloutShownOnceAndRemembered)
{
    auto& setup = Config().Get<TSetupCallouts>(QStringLiteral("Callouts"));
    QWidget owner;
    auto* tree = new QPushButton("reports", &owner);
    owner.show();
    TfrmZARQCallouts& hint = GetCalloutsWindow();
    hint.ShowCallout(&owner, tree, cmtSelectReport);
    ASSERT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.lliCaption->text(), "Select Reports");
    EXPECT_TRUE(hint.lliTutorials->isHidden());  // no address set
    hint.chkShowNextTime->setChecked(false);
    hint.HideCallout();
    EXPECT_FALSE(setup.GetShowMsgType(cmtSelectReport));
    hint.ShowCallout(&owner, tree, cmtSelectReport);
    EXPECT_FALSE(hint.isVisible());
    hint.ShowCallout(&owner, tree, cmtNoEmployer);  // the other type still shows
    EXPECT_TRUE(hint.isVisible());
    hint.HideCallout();
    EXPECT_TRUE(setup.GetShowMsgType(cmtNoEmployer));
    setup.ShowCallouts = false;
    hint.ShowCallout(&owner, tree, cmtNoEmployer);
    EXPECT_FALSE(hint.isVisible());
}

// The balloon is as large as its texts: the word-wrapped message at the
// label's width and the caption beside the close button, nothing cut off.
TEST_F(SetupPagesTest, CalloutBalloonFitsItsText)
{
    QWidget owner;
    auto* control = new QPushButton("employer", &owner);
    owner.show();
    TfrmZARQCallouts& hint = GetCalloutsWindow();
    for (const TCalloutMsgType type : {cmtNoEmployer, cmtSelectReport}) {
        SCOPED_TRACE(CalloutMsgItem(type).Title.toStdString());
        hint.ShowCallout(&owner, control, type);
        ASSERT_TRUE(hint.isVisible());
        QLabel* msg = hint.lliMsg;
        EXPECT_EQ(msg->text(), CalloutMsgItem(type).Msg);
        const QRect room = msg->contentsRect();
        const QRect needed = QFontMetrics(msg->font()).boundingRect(QRect(0, 0, room.width(), 100000),
                                                                  Qt::TextWordWrap | Qt::AlignLeft, msg->text());
        EXPECT_GE(room.height(), needed.height());
        EXPECT_LE(needed.width(), room.width());
        // The labels lie inside the balloon's own rectangle.
        for (QLabel* label : {hint.lliCaption, msg}) {
            EXPECT_TRUE(hint.rect().contains(label->geometry())) << label->text().toStdString();
        }
        const QRect caption = hint.lliCaption->contentsRect();
        EXPECT_GE(caption.width(), QFontMetrics(hint.lliCaption->font()).horizontalAdvance(hint.lliCaption->text()));
        EXPECT_GE(caption.height(), QFontMetrics(hint.lliCaption->font()).height());
        hint.HideCallout();
    }
}

// Pointing at a control by the screen's edge, the balloon goes to the
// control's other side instead of running off the screen.
TEST_F(SetupPagesTest, CalloutBalloonStaysOnTheScreen)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    auto* control = new QPushButton("employer", &owner);
    control->setGeometry(0, 0, 120, 24);
    owner.resize(120, 24);
    const QRect room = owner.screen()->availableGeometry();
    const struct
    {
        const char* Case;
        QPoint At;
        TCalloutMsgType Type;
    } cases[] = {
        {"right edge, balloon to the right", QPoint(room.right() + 1 - 120, room.top() + 40), cmtNoEmployer},
        {"bottom right corner", QPoint(room.right() + 1 - 120, room.bottom() + 1 - 24), cmtNoEmployer},
        {"right edge, centred balloon", QPoint(room.right() + 1 - 120, room.center().y()), cmtSelectReport},
    };
    TfrmZARQCallouts& hint = GetCalloutsWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        owner.move(c.At);
        owner.show();
        QCoreApplication::processEvents();
        hint.ShowCallout(&owner, control, c.Type);
        ASSERT_TRUE(hint.isVisible());
        const QRect balloon(hint.pos(), hint.size());
        EXPECT_TRUE(room.contains(balloon)) << balloon.x() << "," << balloon.y() << " " << balloon.width() << "x"
                                            << balloon.height();
        const QRect pointedAt(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_FALSE(balloon.intersects(pointedAt));
        EXPECT_LT(balloon.right(), pointedAt.left()); // beside it, on its left
        hint.HideCallout();
    }
}

// The shared callout window is a program-wide object: it must be gone with
// the application object, not left to be freed after it at program end.
TEST_F(SetupPagesTest, CalloutWindowGoesWithTheApplication)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QPointer<QWidget> hint(&GetCalloutsWindow());
            delete QCoreApplication::instance();
            // The child ends without the environment's tear-down: its folder goes here.
            QDir(TestRunFolder()).removeRecursively();
            std::_Exit(hint ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SetupPagesTest, CalloutsPageListsByTitleAndSelectsAll)
{
    auto& setup = Config().Get<TSetupCallouts>(QStringLiteral("Callouts"));
    setup.SetShowMsgType(cmtSelectReport, false);
    TframeSetupCallouts page;
    page.LoadSettings();
    ASSERT_EQ(page.clbCallouts->count(), 2);
    EXPECT_EQ(page.clbCallouts->item(0)->text(), "No Reports Selected (Printing)");
    EXPECT_EQ(page.clbCallouts->item(0)->checkState(), Qt::Unchecked);
    page.chkShowCallouts->setChecked(false);
    EXPECT_FALSE(page.btnSelectAll->isEnabled());
    page.chkShowCallouts->setChecked(true);
    page.btnSelectAllClick();
    page.SaveSettings();
    EXPECT_TRUE(setup.GetShowMsgType(cmtSelectReport));
    EXPECT_TRUE(setup.ShowCallouts);
}

} // namespace
