#include "PrintTestSupport.h"

#include "ui/report/print/PrintSideDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QMenu>
#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString PrintWinCell(QTreeWidgetItem* aRow, int aColumn)
{
    return aRow ? aRow->data(aColumn, Qt::UserRole).toString() : QStringLiteral("<no row>");
}

} // namespace

// ---------------------------------------------------------------- the report list

TEST_F(PrintWindowTest, TreeHoldsCalculatorGroupsAndReportsFromDatabaseAndCustomFolder)
{
    Request({FWindow.get()});
    ASSERT_EQ(FPrint->Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* calc = FPrint->Tree()->topLevelItem(0);
    EXPECT_TRUE(FPrint->IsCalculatorRow(calc));
    EXPECT_EQ(calc->text(treReportsReportName), "Test Analysis");
    EXPECT_EQ(PrintWinCell(calc, treReportsReportID), "-1000");
    // Two groups; "Notes" holds only required reports and is not offered.
    ASSERT_EQ(calc->childCount(), 2);
    EXPECT_EQ(calc->child(0)->text(treReportsReportName), "Overview");
    EXPECT_EQ(calc->child(1)->text(treReportsReportName), "Options");
    EXPECT_TRUE(FPrint->IsGroupRow(calc->child(0)));
    // The disclaimer (landscape: most reports are) first, the custom report
    // at index 1, the entry whose file lies outside the folder skipped.
    EXPECT_EQ(Children(calc->child(0)), (QStringList{"1393", "9001", "SiteLetter.rpt", "9002"}));
    EXPECT_EQ(PrintWinCell(Row("SiteLetter.rpt"), treReportsSource), QString::number(int(TZARQReportSource::trsFileReport)));
    EXPECT_EQ(Children(calc->child(1)), (QStringList{"1393", "9003", "9004"}));
    EXPECT_EQ(FPrint->LoadedDisclaimerID(), "1393");
    EXPECT_EQ(FPrint->windowTitle(), "Test Analysis");
}

TEST_F(PrintWindowTest, OneCategoryHangsReportsUnderCalculatorAndTwoWindowsGiveThePrintCaption)
{
    TTestPrintable second(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    Request({&second});
    QTreeWidgetItem* calc = FPrint->Tree()->topLevelItem(0);
    EXPECT_EQ(Children(calc), (QStringList{"1450", "9101"}));
    EXPECT_EQ(FPrint->windowTitle(), "Second Calculator");

    Request({FWindow.get(), &second});
    EXPECT_EQ(FPrint->Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(FPrint->windowTitle(), "ZARQ Print");
}

TEST_F(PrintWindowTest, DisclaimerCanBeLeftOut)
{
    Settings().DisclaimerPageInclusion = dpoDoNotShow;
    Request({FWindow.get()});
    EXPECT_EQ(Row("1393"), nullptr);
    EXPECT_TRUE(FPrint->LoadedDisclaimerID().isEmpty());
}

// ---------------------------------------------------------------- selection rules

TEST_F(PrintWindowTest, RequiredRowsStaySelectedAndGroupsFollowTheirChildren)
{
    Request({FWindow.get()});
    QTreeWidgetItem* overview = FPrint->Tree()->topLevelItem(0)->child(0);
    EXPECT_TRUE(Selected("1393"));
    EXPECT_EQ(PrintWinCell(overview, treReportsSeleced), "Gray");
    EXPECT_FALSE(FPrint->IsNodeSelected(overview));

    FPrint->ClickRow(Row("1393"));
    EXPECT_TRUE(Selected("1393")) << "a required report cannot be cleared";

    FPrint->ClickRow(overview);  // a mixed group becomes selected with all its children
    EXPECT_TRUE(FPrint->IsNodeSelected(overview));
    for (const char* id : {"9001", "SiteLetter.rpt", "9002"})
        EXPECT_TRUE(Selected(id)) << id;

    FPrint->ClickRow(overview);
    EXPECT_FALSE(Selected("9001"));
    EXPECT_TRUE(Selected("1393"));

    FPrint->ClickRow(Row("9002"));
    EXPECT_EQ(PrintWinCell(overview, treReportsSeleced), "Gray");
    FPrint->ClearAllSelectedReports();
    EXPECT_FALSE(Selected("9002"));
    EXPECT_TRUE(Selected("1393"));
}

TEST_F(PrintWindowTest, RadioGroupKeepsOneChoiceAndDisablesSelectAll)
{
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9003"));
    EXPECT_TRUE(Selected("9003"));
    FPrint->ClickRow(Row("9004"));
    EXPECT_TRUE(Selected("9004"));
    EXPECT_FALSE(Selected("9003"));
    EXPECT_FALSE(FPrint->SelectAllButton()->isEnabled());

    TTestPrintable second(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    Request({&second});
    EXPECT_TRUE(FPrint->SelectAllButton()->isEnabled());
}

TEST_F(PrintWindowTest, RequiredReportPrintsOnlyBesideAChosenSibling)
{
    Request({FWindow.get()});
    EXPECT_FALSE(FPrint->GetPrintRequiredReport(Row("1393")));
    FPrint->ClickRow(Row("9001"));
    EXPECT_TRUE(FPrint->GetPrintRequiredReport(Row("1393")));
}

// ---------------------------------------------------------------- default selections

TEST_F(PrintWindowTest, DefaultSelectionIsSavedAppliedAndClearedPerCategory)
{
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9002"));
    FPrint->ClickRow(Row("9004"));
    FPrint->SaveDefaultReportList(Settings().DefaultConfigs);
    ASSERT_NE(Settings().DefaultConfigs.GetByTypeAndCat("testcalc", "overview"), nullptr);
    EXPECT_EQ(Settings().DefaultConfigs.GetByTypeAndCat("TESTCALC", "Overview")->CheckedReportIDs, QStringList{"9002"});

    Request({FWindow.get()});
    EXPECT_TRUE(Selected("9002"));
    EXPECT_TRUE(Selected("9004"));
    EXPECT_FALSE(Selected("9001"));

    FPrint->ClearAllSelectedReports();
    FPrint->SaveDefaultReportList(Settings().DefaultConfigs);
    EXPECT_TRUE(Settings().DefaultConfigs.GetByTypeAndCat("TESTCALC", "Overview")->CheckedReportIDs.isEmpty());
    Request({FWindow.get()});
    EXPECT_FALSE(Selected("9002"));
    EXPECT_TRUE(Selected("1393")) << "required reports are never stored and always selected";
}

TEST_F(PrintWindowTest, WindowDefaultsApplyWhereNothingIsStored)
{
    FWindow->DefaultIDs = QStringLiteral("9001, 9003");
    Request({FWindow.get()});
    EXPECT_TRUE(Selected("9001"));
    EXPECT_TRUE(Selected("9003"));
    EXPECT_FALSE(Selected("9002"));

    Settings().AutoSelectDefaultReports = false;
    Request({FWindow.get()});
    EXPECT_FALSE(Selected("9001"));
}

// A stored choice naming only reports the catalogue no longer has (their ids
// changed) leaves the adviser the window's defaults, not an empty list; one
// naming any offered report, or none at all on purpose, stays as stored.
TEST_F(PrintWindowTest, AStoredChoiceOfUnknownReportsFallsBackToTheWindowDefaults)
{
    const struct
    {
        QStringList Stored;
        bool AutoSelect;
        bool Want9001;
        bool Want9002;
    } cases[] = {
        {{"8001"}, true, true, false},
        {{"8001", "8002"}, true, true, false},
        {{"8001", "9002"}, true, false, true},
        {{}, true, false, false},
        {{"8001"}, false, false, false},
    };
    FWindow->DefaultIDs = QStringLiteral("9001");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored.join(',').toStdString() + (c.AutoSelect ? " auto" : " no auto"));
        Settings().AutoSelectDefaultReports = c.AutoSelect;
        Settings().DefaultConfigs.Clear();
        Settings().DefaultConfigs.Add("TESTCALC", "Overview").CheckedReportIDs = c.Stored;
        Request({FWindow.get()});
        EXPECT_EQ(Selected("9001"), c.Want9001);
        EXPECT_EQ(Selected("9002"), c.Want9002);
    }
}

// ---------------------------------------------------------------- cover and contents

TEST_F(PrintWindowTest, CoverFollowsLayoutAndOrientationOfTheRows)
{
    struct Case
    {
        const char* Type;
        TReportCoverPageLayout Layout;
        const char* Cover;
    } cases[] = {
        {"TESTCALC", rcplAuto, "1183"},     // landscape rows outnumber portrait ones
        {"TESTCALC", rcplPortrait, "1443"},
        {"SECONDCALC", rcplAuto, "1443"},   // two portrait rows
        {"SECONDCALC", rcplLandscape, "1183"},
    };
    for (const Case& c : cases) {
        Settings().CoverPageLayout = c.Layout;
        Settings().SetSelectedCoverID(0, {});
        Settings().SetSelectedCoverID(1, {});
        TTestPrintable w(QLatin1String(c.Type), QStringLiteral("Calc"));
        Request({&w});
        ASSERT_NE(FPrint->CoverRptProperties(), nullptr);
        EXPECT_EQ(FPrint->CoverRptProperties()->ReportID(), c.Cover) << c.Type << " layout " << int(c.Layout);
        EXPECT_EQ(FPrint->CoverRptProperties()->ReportSource(), TZARQReportSource::trsDBReport);
        EXPECT_TRUE(FPrint->CoverPageBox()->isChecked());
    }
}

TEST_F(PrintWindowTest, CoverLayoutMenuTurnsTheCover)
{
    Settings().CoverPageLayout = rcplAuto;
    Request({FWindow.get()});
    QMenu* menu = FPrint->CoverLayoutMenu();
    auto item = [menu](const QString& aText) { return PrintMenuItem(menu, aText); };
    emit menu->aboutToShow();
    EXPECT_TRUE(item("&Automatic")->isChecked());
    ASSERT_EQ(FPrint->CoverRptProperties()->ReportID(), "1183") << "landscape rows outnumber portrait ones";
    FPrint->ClickRow(Row("9001"));
    FPrint->GeneratePreview();
    ASSERT_TRUE(FPrint->HasArchive());
    item("&Portrait")->trigger();
    EXPECT_EQ(Settings().CoverPageLayout, rcplPortrait);
    EXPECT_EQ(FPrint->CoverRptProperties()->ReportID(), "1443");
    EXPECT_FALSE(FPrint->HasArchive()) << "the preview showed the other cover";
    Settings().CoverPageLayout = rcplLandscape;
    emit menu->aboutToShow();
    EXPECT_TRUE(item("&Landscape")->isChecked());
    item("&Automatic")->trigger();
    EXPECT_EQ(Settings().CoverPageLayout, rcplAuto);
}

TEST_F(PrintWindowTest, ChosenCoverTakesEffectEvenWhenTheSettingsAlreadyNameIt)
{
    Request({FWindow.get()});
    ASSERT_EQ(FPrint->CoverRptProperties()->ReportID(), "1183");
    FPrint->CoverPageBox()->setChecked(false);
    // The settings already name the custom cover while the window shows the
    // built-in one: the choice must still switch it.
    Settings().SetSelectedCoverID(1, QStringLiteral("1000001"));
    FPrint->CoverSelected(QStringLiteral("1000001"));
    EXPECT_EQ(FPrint->CoverRptProperties()->ReportID(), "1000001");
    EXPECT_EQ(FPrint->CoverRptProperties()->ReportSource(), TZARQReportSource::trsFileReport);
    EXPECT_TRUE(FPrint->CoverPageBox()->isChecked());

    // A saved id that is no number and no known cover falls back to the default.
    Settings().SetSelectedCoverID(1, QStringLiteral("abc"));
    FPrint->LoadCoverRptProperties();
    EXPECT_EQ(FPrint->CoverRptProperties()->ReportID(), "1183");
}

TEST_F(PrintWindowTest, TableOfContentsRule)
{
    struct Case
    {
        TTableOfContentsInclude Rule;
        int Selected;   // of 9001, 9002, SiteLetter.rpt
        bool Ticked;
        bool WindowSupports;
        bool Expected;
    } cases[] = {
        {tciNumReportsSelected, 3, false, true, true},
        {tciNumReportsSelected, 2, false, true, false},
        {tciSelect, 1, true, true, true},
        {tciSelect, 1, false, true, false},
        {tciAlways, 1, false, true, true},
        {tciAlways, 1, false, false, false},
        {tciNever, 3, true, true, false},
    };
    for (const Case& c : cases) {
        Settings().IncludeTableOfContents = c.Rule;
        Settings().TableOfContentsMinReports = 3;
        FWindow->SupportsTOC = c.WindowSupports;
        Request({FWindow.get()});
        const QStringList ids{"9001", "9002", "SiteLetter.rpt"};
        for (int i = 0; i < c.Selected; ++i)
            FPrint->ClickRow(Row(ids[i]));
        FPrint->TableOfContentsBox()->setChecked(c.Ticked);
        EXPECT_EQ(FPrint->IncludeTableOfContents(), c.Expected) << "rule " << int(c.Rule) << " selected " << c.Selected;
    }
}

// ---------------------------------------------------------------- report order

TEST_F(PrintWindowTest, ReorderSkipsUnknownIdsAndKeepsTheDisclaimerInPlace)
{
    Request({FWindow.get()});
    FPrint->ReorderReportTree("TESTCALC", "Overview", {"9002", "gone", "SiteLetter.rpt"});
    EXPECT_EQ(Children(FPrint->Tree()->topLevelItem(0)->child(0)), (QStringList{"1393", "9002", "SiteLetter.rpt", "9001"}));
    EXPECT_EQ(FPrint->GetCurrentReportOrder("testcalc", "OVERVIEW"), (QStringList{"1393", "9002", "SiteLetter.rpt", "9001"}));

    Settings().DisclaimerPageLocation = dplLast;
    FPrint->ReorderReportTree("TESTCALC", "Overview", {"9001"});
    EXPECT_EQ(Children(FPrint->Tree()->topLevelItem(0)->child(0)), (QStringList{"9001", "9002", "SiteLetter.rpt", "1393"}));
}

TEST_F(PrintWindowTest, StoredOrderIsKeptAtLoadUntilCleared)
{
    Settings().DefaultConfigs.Add("TESTCALC", "Overview").ReportIdOrder = {"9002", "9001"};
    Request({FWindow.get()});
    EXPECT_EQ(Children(FPrint->Tree()->topLevelItem(0)->child(0)), (QStringList{"1393", "9002", "9001", "SiteLetter.rpt"}));

    int asked = 0;
    FPrint->Prompts.Ask = [&](const QString& aText, const QString& aCaption) {
        ++asked;
        EXPECT_EQ(aCaption, "Clear Customized Sort Order?");
        EXPECT_EQ(aText, "Do you wish to clear the customized sort order?");
        return QMessageBox::Yes;
    };
    FPrint->ClearSuCustomizedSortOrder();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Settings().DefaultConfigs.GetByTypeAndCat("TESTCALC", "Overview")->OrderSet());
    EXPECT_EQ(Children(FPrint->Tree()->topLevelItem(0)->child(0)), (QStringList{"1393", "9001", "SiteLetter.rpt", "9002"}));
}

// ---------------------------------------------------------------- named configurations

TEST_F(PrintWindowTest, NamedConfigurationIsSavedAppliedAndDeleted)
{
    Settings().DefaultConfigs.Add("TESTCALC", "Overview").ReportIdOrder = {"9002"};
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9002"));
    FPrint->ClickRow(Row("9004"));
    FPrint->ReorderReportTree("TESTCALC", "Overview", {"SiteLetter.rpt", "9002"});
    FPrint->SaveCustomReportSettings(QStringLiteral("Quarterly Review"));
    EXPECT_EQ(FPrint->GetCustomReportSettingNames(true), QStringList{"Quarterly Review"});

    Request({FWindow.get()});
    EXPECT_FALSE(Selected("9002"));
    FPrint->LoadCustomReportSettings(QStringLiteral("Quarterly Review"));
    EXPECT_TRUE(Selected("9002"));
    EXPECT_TRUE(Selected("9004"));
    EXPECT_FALSE(Selected("9001"));
    EXPECT_EQ(Children(FPrint->Tree()->topLevelItem(0)->child(0)), (QStringList{"1393", "SiteLetter.rpt", "9002", "9001"}));

    bool exists = false;
    bool overwrite = false;
    FPrint->CustomPrinterSettingsUniqueName(QStringLiteral("quarterly review"), exists, overwrite);
    EXPECT_TRUE(exists);
    EXPECT_TRUE(overwrite);

    FPrint->DeleteCustomReportSettings(QStringList{"Quarterly Review"});
    EXPECT_TRUE(FPrint->GetCustomReportSettingNames(false).isEmpty());
}

TEST_F(PrintWindowTest, ReadOnlyConfigurationRefusesBeforeAnyCalculatorIsWritten)
{
    TTestPrintable second(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    Settings().CustomConfigs.Add("SECONDCALC").Configs.CreateNew(QStringLiteral("Site Standard"), false);
    Request({FWindow.get(), &second});
    FPrint->ClickRow(Row("9001"));
    try {
        FPrint->SaveCustomReportSettings(QStringLiteral("Site Standard"));
        ADD_FAILURE() << "saving over a read-only configuration must fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to overwrite existing settings.");
    }
    // The first calculator must not have been half saved.
    EXPECT_EQ(Settings().CustomConfigs.GetByCalcType("TESTCALC"), nullptr);
    EXPECT_EQ(FPrint->GetCustomReportSettingNames(false), QStringList{"Site Standard"});
    EXPECT_TRUE(FPrint->GetCustomReportSettingNames(true).isEmpty());
    FPrint->DeleteCustomReportSettings(QStringList{"Site Standard"});
    EXPECT_EQ(FPrint->GetCustomReportSettingNames(false), QStringList{"Site Standard"}) << "read-only settings stay";
}

// ---------------------------------------------------------------- options

TEST_F(PrintWindowTest, DebugGroupOnlyInDebugMode)
{
    Request({FWindow.get()});
    EXPECT_TRUE(FPrint->DebugGroup()->isHidden());
    TZARQBaseForm::SetDebugMode(true);
    Request({FWindow.get()});
    EXPECT_FALSE(FPrint->DebugGroup()->isHidden());
    TZARQBaseForm::SetDebugMode(false);
}

TEST_F(PrintWindowTest, PrinterControlsFollowInstalledPrinters)
{
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->UpdateSelectedOutput(trooPrinter);
    FPrint->UpdateControls(true);
    EXPECT_EQ(FPrint->SetupPrinterButton()->text(), "Setup Printer...");
    EXPECT_TRUE(FPrint->PrintButton()->isEnabled());

    FPrint->Printers.PrinterNames = [] { return QStringList(); };
    FPrint->UpdateControls(true);
    EXPECT_EQ(FPrint->SetupPrinterButton()->text(), "No Printers Available");
    EXPECT_FALSE(FPrint->PrintButton()->isEnabled());
    // Preview and PDF need no printer.
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->UpdateControls(true);
    EXPECT_TRUE(FPrint->PrintButton()->isEnabled());
}

TEST_F(PrintWindowTest, ColourSchemesAndLanguagesOffered)
{
    auto values = [](QComboBox* aBox) {
        QList<int> v;
        for (int i = 0; i < aBox->count(); ++i)
            v.append(aBox->itemData(i).toInt());
        return v;
    };
    Request({FWindow.get()});
    EXPECT_EQ(values(FPrint->ColorSchemeChoice()), (QList<int>{0, 1, 3, 4}));
    Settings().ReportDefs.CustomReportDefActive = true;
    FPrint->UpdateControls(true);
    EXPECT_EQ(values(FPrint->ColorSchemeChoice()), (QList<int>{0, 1, 2, 3, 4}));
    Settings().ReportDefs.CustomReportDefActive = false;

    EXPECT_EQ(FPrint->LanguageChoice()->count(), 1);
    FWindow->Languages = {16, 17};
    Settings().LanguageID = 17;
    Request({FWindow.get()});
    EXPECT_EQ(values(FPrint->LanguageChoice()), (QList<int>{16, 17}));
    EXPECT_EQ(FPrint->LanguageChoice()->currentData().toInt(), 17) << "the stored language is chosen";
}

// A print run asks the print system each question once, however many rows
// carry printer settings; so does a build of the per-report menu. The next
// run asks again and sees a printer removed in the meantime.
TEST_F(PrintWindowTest, PrintersAreAskedOncePerRunAndPerMenuBuild)
{
    QMap<QString, int> asked;
    TPrinterCatalogue& c = FPrint->Printers;
    c.PrinterNames = [&asked, names = c.PrinterNames] {
        ++asked["names"];
        return names();
    };
    c.DefaultPrinterName = [&asked, name = c.DefaultPrinterName] {
        ++asked["default"];
        return name();
    };
    c.PaperSizes = [&asked, sizes = c.PaperSizes](const QString& aPrinter) {
        ++asked["papers " + aPrinter];
        return sizes(aPrinter);
    };
    c.CurrentPaper = [&asked, current = c.CurrentPaper](const QString& aPrinter) {
        ++asked["current " + aPrinter];
        return current(aPrinter);
    };
    c.DefaultPageLayout = [&asked, layout = c.DefaultPageLayout] {
        ++asked["layout"];
        return layout();
    };
    auto summaryWidth = [this] {
        for (const TArchivePage& page : FPrint->Archive().Pages)
            if (page.Texts().contains(QStringLiteral("Report R9001")))
                return page.PaperSize.width();
        return 0.0;
    };
    auto eachOnce = [&asked](const char* aWhat) {
        EXPECT_FALSE(asked.isEmpty()) << aWhat;
        for (auto it = asked.cbegin(); it != asked.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << aWhat << ": " << it.key().toStdString();
    };
    Request({FWindow.get()});
    for (const char* id : {"9001", "9002", "9003"}) {
        FPrint->SetReportPrinterSettings(Row(id), true, FormatReportPrinterSettings("Office Laser", "Legal", 1));
        FPrint->ClickRow(Row(id));
    }
    FPrint->CoverPageBox()->setChecked(false);
    asked.clear();
    FPrint->GeneratePreview();
    ASSERT_TRUE(FPrint->HasArchive());
    eachOnce("a print run");
    EXPECT_EQ(asked.value("papers Office Laser"), 1);
    EXPECT_NEAR(summaryWidth(), 14, 0.01) << "legal paper, landscape";

    asked.clear();
    ASSERT_NE(FPrint->ReportPrinterSetupMenu(Row("9001")), nullptr);
    eachOnce("a menu build");
    EXPECT_EQ(asked.value("names"), 1);

    // "Office Laser" is gone: its settings no longer apply.
    c.PrinterNames = [&asked] {
        ++asked["names"];
        return QStringList{QStringLiteral("Front Desk")};
    };
    asked.clear();
    FPrint->GeneratePreview();
    ASSERT_TRUE(FPrint->HasArchive());
    eachOnce("the next run");
    EXPECT_NEAR(summaryWidth(), 8.5, 0.01) << "the template's own paper";
}

TEST_F(PrintWindowTest, PerReportPrinterMenuOnlyForTurnableReports)
{
    Request({FWindow.get()});
    EXPECT_EQ(FPrint->ReportPrinterSetupMenu(FPrint->Tree()->topLevelItem(0)), nullptr);
    EXPECT_EQ(FPrint->ReportPrinterSetupMenu(FPrint->Tree()->topLevelItem(0)->child(0)), nullptr);
    EXPECT_EQ(FPrint->ReportPrinterSetupMenu(Row("SiteLetter.rpt")), nullptr) << "custom reports keep their orientation";
    QMenu* menu = FPrint->ReportPrinterSetupMenu(Row("9001"));
    ASSERT_NE(menu, nullptr);
    auto action = [menu](const QString& aText) { return PrintMenuItem(menu, aText); };
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() || !a->text().isEmpty())
            captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{"Printer Settings", "Customize Print Settings", "Page Size", "Printer", "Page Size",
                                     "Orientation", "Portrait", "Landscape", "Clear Custom Printer Settings"}));
    auto* printers = menu->findChild<QComboBox*>("dxbeiCustomPrinter");
    auto* papers = menu->findChild<QComboBox*>("dxbeiCustomPageSize");
    ASSERT_TRUE(printers && papers);
    auto items = [](QComboBox* aBox) {
        QStringList texts;
        for (int i = 0; i < aBox->count(); ++i)
            texts.append(aBox->itemText(i));
        return texts;
    };
    auto settings = [this] { return Row("9001")->data(treReportsPrinterSettings, Qt::UserRole).toString(); };

    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        FPrint->SetReportPrinterSettings(Row("9001"), true, FormatReportPrinterSettings("Office Laser", "Legal", 0));
        FPrint->resize(1280, 800);
        FPrint->show();
        FPrint->PopupReportPrinterSetupMenu(Row("9001"), FPrint->mapToGlobal(QPoint(200, 200)));
        QApplication::processEvents();
        menu->grab().save(QDir(shots).filePath("print-report-printer-menu.png"));
        menu->hide();
        FPrint->SetReportPrinterSettings(Row("9001"), false, {});
        ASSERT_EQ(FPrint->ReportPrinterSetupMenu(Row("9001")), menu);
    }
    // Nothing customised: the default printer and its current paper, landscape, all but the check item idle.
    EXPECT_EQ(items(printers), (QStringList{"Front Desk", "Office Laser"}));
    EXPECT_EQ(printers->currentText(), "Office Laser");
    EXPECT_EQ(items(papers), (QStringList{"A4", "Legal", "Letter"}));
    EXPECT_EQ(papers->currentText(), "Letter");
    EXPECT_TRUE(action("Landscape")->isChecked());
    EXPECT_FALSE(action("Portrait")->isEnabled()) << "only while customized";
    EXPECT_FALSE(action("Orientation")->isEnabled());
    EXPECT_FALSE(action("Printer")->isEnabled());
    EXPECT_FALSE(action("Clear Custom Printer Settings")->isVisible());

    action("Customize Print Settings")->trigger();
    EXPECT_TRUE(Row("9001")->data(treReportsCustomPrinterCfg, Qt::UserRole).toBool());
    EXPECT_EQ(settings(), FormatReportPrinterSettings("Office Laser", "Letter", 1));
    EXPECT_TRUE(action("Portrait")->isEnabled());
    EXPECT_TRUE(action("Clear Custom Printer Settings")->isVisible());
    EXPECT_FALSE(action("Clear Custom Printer Settings")->isEnabled()) << "the settings are the default ones";
    action("Portrait")->trigger();
    EXPECT_EQ(settings(), FormatReportPrinterSettings("Office Laser", "Letter", 0));
    EXPECT_TRUE(action("Clear Custom Printer Settings")->isEnabled());

    // Another printer offers its own papers: one it lacks gives way to its current paper.
    papers->setCurrentIndex(papers->findText("Legal"));
    emit papers->activated(papers->currentIndex());
    QApplication::processEvents();
    EXPECT_EQ(settings(), FormatReportPrinterSettings("Office Laser", "Legal", 0));
    printers->setCurrentIndex(printers->findText("Front Desk"));
    emit printers->activated(printers->currentIndex());
    EXPECT_EQ(settings(), FormatReportPrinterSettings("Front Desk", "Legal", 0));
    QApplication::processEvents();
    EXPECT_EQ(items(papers), (QStringList{"A5", "Letter"}));
    EXPECT_EQ(papers->currentText(), "Letter") << "Front Desk takes no legal paper";
    EXPECT_EQ(settings(), FormatReportPrinterSettings("Front Desk", "Letter", 0));

    // A printer no longer installed: the default printer, its paper, landscape.
    FPrint->SetReportPrinterSettings(Row("9002"), true, FormatReportPrinterSettings("Gone Printer", "A4", 0));
    ASSERT_EQ(FPrint->ReportPrinterSetupMenu(Row("9002")), menu);
    EXPECT_EQ(printers->currentText(), "Office Laser");
    EXPECT_EQ(papers->currentText(), "Letter");
    EXPECT_TRUE(action("Landscape")->isChecked());
    EXPECT_FALSE(action("Clear Custom Printer Settings")->isEnabled()) << "what it shows is the default";

    ASSERT_EQ(FPrint->ReportPrinterSetupMenu(Row("9001")), menu);
    action("Clear Custom Printer Settings")->trigger();
    EXPECT_TRUE(settings().isEmpty());
    EXPECT_FALSE(Row("9001")->data(treReportsCustomPrinterCfg, Qt::UserRole).toBool());
    FPrint->SetReportPrinterSettings(Row("9001"), true, FormatReportPrinterSettings("Front Desk", "A5", 0));

    FPrint->Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::No; };
    FPrint->ClearAllCustomPrinterSettings();
    EXPECT_FALSE(settings().isEmpty()) << "No changes nothing";
    FPrint->Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
    FPrint->ClearAllCustomPrinterSettings();
    EXPECT_TRUE(settings().isEmpty());
    EXPECT_FALSE(Row("9001")->data(treReportsCustomPrinterCfg, Qt::UserRole).toBool());
}
