#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/ReportPrinter.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class TUiReportEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarq_ui_report_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const UiReportEnv = ::testing::AddGlobalTestEnvironment(new TUiReportEnvironment);

TPageArchive UiReportArchive(int aRows)
{
    static TMemTablePipeline rows("plRows");
    if (rows.Fields().isEmpty())
        rows.AddField("N");
    rows.Clear();
    for (int i = 0; i < aRows; ++i)
        rows.AppendRow({QStringLiteral("Row %1").arg(i + 1)});
    TPipelineSet set;
    set.Add(&rows);
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=P pipeline=plRows\n band detail height=0.5\n  field field=N width=3 height=0.3\n end\n"
        " band pagefooter height=0.3\n  label text=\"Page {Page} of {Pages}\" width=3 height=0.3\n end\nend\n");
    return TReportGenerator(set).Generate(def);
}

TEST(ReportPreviewTest, ThumbnailsPagesAndZoom)
{
    TReportPreview preview;
    preview.ShowPage(3);
    EXPECT_EQ(preview.CurrentPage(), 0);
    preview.SetArchive(UiReportArchive(60));
    ASSERT_EQ(preview.PageCount(), 4);
    EXPECT_EQ(preview.ThumbnailCount(), 4);
    EXPECT_EQ(preview.CurrentPage(), 1);
    preview.NextPage();
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.ShowPage(99);
    EXPECT_EQ(preview.CurrentPage(), 4);
    preview.NextPage();
    EXPECT_EQ(preview.CurrentPage(), 4);
    preview.PriorPage();
    EXPECT_EQ(preview.CurrentPage(), 3);
    preview.SetZoom(1000);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 500);
    preview.SetZoom(1);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 10);
}

// The menu item of that caption.
QAction* PreviewItem(QMenu* aMenu, const QString& aText)
{
    for (QAction* a : aMenu->actions())
        if (a->text() == aText)
            return a;
    return nullptr;
}

// A four-page report shown in a preview of 900 by 700 pixels.
void ShowPreview(TReportPreview& aPreview)
{
    aPreview.SetArchive(UiReportArchive(60));
    aPreview.resize(900, 700);
    aPreview.show();
    QApplication::processEvents();
}

TEST(ReportPreviewTest, ZoomMenuLevelsActualSizeWholePageAndWidth)
{
    TReportPreview preview;
    ShowPreview(preview);
    QStringList captions;
    for (QAction* a : preview.ZoomMenu()->actions())
        if (!a->isSeparator())
            captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{"10%", "25%", "50%", "75%", "100%", "125%", "150%", "200%", "400%", "500%",
                                     "&Actual Size", "&Zoom to Page Level", "&Fit Width"}));
    for (int level : TReportPreview::ZoomLevels()) {
        PreviewItem(preview.ZoomMenu(), QStringLiteral("%1%").arg(level))->trigger();
        EXPECT_DOUBLE_EQ(preview.Zoom(), level);
        EXPECT_EQ(preview.ZoomButton()->text(), QStringLiteral("%1%").arg(level));
        EXPECT_TRUE(PreviewItem(preview.ZoomMenu(), QStringLiteral("%1%").arg(level))->isChecked());
    }
    PreviewItem(preview.ZoomMenu(), "&Actual Size")->trigger();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 100);
    EXPECT_DOUBLE_EQ(preview.DotsPerInch(), preview.logicalDpiX()) << "an inch of paper is a screen inch";

    auto* scroll = preview.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    PreviewItem(preview.ZoomMenu(), "&Zoom to Page Level")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(preview.WholePage());
    // The whole letter page shows, and its height is what holds it.
    EXPECT_LE(11 * preview.DotsPerInch(), scroll->viewport()->height() + 1);
    EXPECT_GT(11 * preview.DotsPerInch(), scroll->viewport()->height() - 40);
    EXPECT_LE(8.5 * preview.DotsPerInch(), scroll->viewport()->width());
    PreviewItem(preview.ZoomMenu(), "&Fit Width")->trigger();
    EXPECT_TRUE(preview.FitWidth());
    EXPECT_FALSE(preview.WholePage());
    EXPECT_GT(8.5 * preview.DotsPerInch(), scroll->viewport()->width() - 40);

    // Zooming in and out steps through the levels.
    preview.SetZoom(110);
    preview.ZoomIn();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 125);
    preview.ZoomOut();
    preview.ZoomOut();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 75);
    preview.SetZoom(500);
    preview.ZoomIn();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 500);
}

TEST(ReportPreviewTest, NavigationMenuPageNumberAndViews)
{
    TReportPreview preview;
    QMenu* nav = preview.NavigationMenu();
    QStringList captions;
    for (QAction* a : nav->actions())
        if (!a->isSeparator())
            captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{"&First Page", "&Previous Page", "&Next Page", "&Last Page", "P&revious View", "Next &View"}));
    preview.SetArchive(UiReportArchive(60));
    ASSERT_EQ(preview.PageCount(), 4);
    EXPECT_FALSE(PreviewItem(nav, "&First Page")->isEnabled());
    EXPECT_FALSE(PreviewItem(nav, "&Previous Page")->isEnabled());
    EXPECT_FALSE(PreviewItem(nav, "P&revious View")->isEnabled());
    PreviewItem(nav, "&Last Page")->trigger();
    EXPECT_EQ(preview.CurrentPage(), 4);
    EXPECT_FALSE(PreviewItem(nav, "&Next Page")->isEnabled());
    EXPECT_EQ(preview.PageNumber()->value(), 4);
    PreviewItem(nav, "&Previous Page")->trigger();
    EXPECT_EQ(preview.CurrentPage(), 3);
    PreviewItem(nav, "&First Page")->trigger();
    EXPECT_EQ(preview.CurrentPage(), 1);
    PreviewItem(nav, "&Next Page")->trigger();
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.PageNumber()->setValue(4);
    EXPECT_EQ(preview.CurrentPage(), 4) << "the page number goes to its page";
    preview.SetZoom(200);

    // Views: 1, 4, 3, 1, 2, 4, then 4 at 200%; back and forth again.
    auto back = [&] {
        PreviewItem(nav, "P&revious View")->trigger();
        return QStringLiteral("%1@%2").arg(preview.CurrentPage()).arg(preview.Zoom());
    };
    const QString start = QStringLiteral("@%1").arg(100);
    EXPECT_EQ(back(), "4" + start) << "the zoom before";
    EXPECT_EQ(back(), "2" + start);
    EXPECT_EQ(back(), "1" + start);
    EXPECT_TRUE(PreviewItem(nav, "Next &View")->isEnabled());
    PreviewItem(nav, "Next &View")->trigger();
    EXPECT_EQ(preview.CurrentPage(), 2);
    // A move from an earlier view drops the later ones.
    preview.LastPage();
    EXPECT_FALSE(PreviewItem(nav, "Next &View")->isEnabled());
    EXPECT_EQ(back(), "2" + start);
    for (int i = 0; i < 10; ++i)
        back();
    EXPECT_EQ(preview.CurrentPage(), 1) << "the first view stays the first";
    EXPECT_FALSE(PreviewItem(nav, "P&revious View")->isEnabled());

    // A new report starts its views afresh.
    preview.SetArchive(UiReportArchive(3));
    EXPECT_FALSE(PreviewItem(nav, "P&revious View")->isEnabled());
    EXPECT_FALSE(PreviewItem(nav, "&Next Page")->isEnabled());
    EXPECT_FALSE(preview.PageNumber()->isEnabled()) << "one page";
}

TEST(ReportPreviewTest, OutlineBookmarksGoToTheirReportsFirstPage)
{
    TPageArchive archive = UiReportArchive(60);
    archive.Outline = {{QStringLiteral("Cover"), 1}, {QStringLiteral("Income Summary"), 2}, {QStringLiteral("Balances"), 4}};
    TReportPreview preview;
    preview.show();
    preview.SetArchive(archive);
    ASSERT_TRUE(preview.OutlineShown());
    QTreeWidget* outline = preview.Outline();
    ASSERT_EQ(outline->topLevelItemCount(), 1);
    QTreeWidgetItem* root = outline->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Report");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(1)->text(0), "Income Summary");
    emit outline->itemClicked(root->child(2), 0);
    EXPECT_EQ(preview.CurrentPage(), 4);
    emit outline->itemClicked(root->child(1), 0);
    EXPECT_EQ(preview.CurrentPage(), 2);
    emit outline->itemClicked(root, 0);
    EXPECT_EQ(preview.CurrentPage(), 1);
    if (qEnvironmentVariableIsSet("ZARQ_REPORT_PNG_DIR")) {
        preview.resize(900, 700);
        preview.grab().save(qEnvironmentVariable("ZARQ_REPORT_PNG_DIR") + QStringLiteral("/preview.png"));
    }

    // Switched off by the report settings, or with nothing to mark, it hides.
    preview.SetOutlineVisible(false);
    EXPECT_FALSE(preview.OutlineShown());
    preview.SetOutlineVisible(true);
    EXPECT_TRUE(preview.OutlineShown());
    preview.SetArchive(UiReportArchive(3));
    EXPECT_FALSE(preview.OutlineShown());
    EXPECT_EQ(outline->topLevelItemCount(), 0);
}

TEST(ReportPreviewTest, FitWidthFollowsTheViewUntilZoomed)
{
    TReportPreview preview;
    ShowPreview(preview);
    preview.SetFitWidth(true);
    const double wide = preview.Zoom();
    auto* scroll = preview.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The whole width of the letter page shows.
    EXPECT_LE(8.5 * preview.DotsPerInch(), scroll->viewport()->width());
    EXPECT_GT(8.5 * preview.DotsPerInch(), scroll->viewport()->width() - 40);
    preview.resize(600, 700);
    QApplication::processEvents();
    EXPECT_LT(preview.Zoom(), wide) << "a narrower view zooms out";

    for (QToolButton* b : preview.findChildren<QToolButton*>())
        if (b->text() == QLatin1String("Zoom In"))
            b->click();
    EXPECT_FALSE(preview.FitWidth());
    const double zoomed = preview.Zoom();
    preview.resize(900, 700);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(preview.Zoom(), zoomed) << "a chosen zoom stays";
}

// The chosen pages of an archive held in memory and of one kept in a file.
TEST(ReportPrinterTest, PrintsTheChosenPages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const bool fileBacked : {false, true}) {
        SCOPED_TRACE(fileBacked);
        QTemporaryDir dir;
        const QString file = dir.filePath("printed.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        int sent = 0;
        TArchiveStream archive;
        archive.Recreate(fileBacked);
        archive.Append(UiReportArchive(60));
        ASSERT_EQ(archive.FileBacked(), fileBacked);
        PrintArchive(archive, printer, 2, 3, [&](int) { ++sent; });
        EXPECT_EQ(sent, 2);
        QProcess p;
        p.start("pdftotext", {file, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 2);
        EXPECT_TRUE(pages.at(0).contains("Page 2 of 4"));
        EXPECT_TRUE(pages.at(1).contains("Page 3 of 4"));
        EXPECT_FALSE(pages.at(0).contains("Row 1\n"));
    }
}

TEST(ReportPrinterTest, DeviceSettingsComeBackAndBadLinesAreSkipped)
{
    auto pdfPrinter = [] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    };
    auto chosen = pdfPrinter();
    chosen->setPageSize(QPageSize(QPageSize::Legal));
    chosen->setPageOrientation(QPageLayout::Landscape);
    chosen->setColorMode(QPrinter::GrayScale);
    chosen->setCollateCopies(false);
    auto again = pdfPrinter();
    LoadPrinterDeviceSettings(*again, PrinterDeviceSettings(*chosen));
    EXPECT_EQ(again->pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(again->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(again->colorMode(), QPrinter::GrayScale);
    EXPECT_FALSE(again->collateCopies());

    // A paper of its own comes back by its size.
    auto own = pdfPrinter();
    own->setPageSize(QPageSize(QSizeF(5, 7), QPageSize::Inch));
    auto ownAgain = pdfPrinter();
    LoadPrinterDeviceSettings(*ownAgain, PrinterDeviceSettings(*own));
    EXPECT_NEAR(ownAgain->pageLayout().pageSize().size(QPageSize::Inch).width(), 5, 0.01);
    EXPECT_NEAR(ownAgain->pageLayout().pageSize().size(QPageSize::Inch).height(), 7, 0.01);

    // Settings read from outside: what is out of range or malformed is left as it was.
    auto plain = pdfPrinter();
    const QPageSize paper = plain->pageLayout().pageSize();
    LoadPrinterDeviceSettings(*plain, "PageSize=9999\nPageSizePoints=1,1\nOrientation=7\nColorMode=gray\nnonsense\n=1\n"
                                      "PaperSource=-3\nCollate=0\n");
    EXPECT_TRUE(plain->pageLayout().pageSize().isEquivalentTo(paper));
    EXPECT_EQ(plain->pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(plain->colorMode(), QPrinter::Color);
    EXPECT_FALSE(plain->collateCopies()) << "the good line still counts";
}

TEST(ReportPrinterTest, CatalogueFallsBackToTheDefaultPrinterAndItsPaper)
{
    TPrinterCatalogue c;
    c.PrinterNames = [] { return QStringList{"Laser", "Inkjet"}; };
    c.DefaultPrinterName = [] { return QString("Inkjet"); };
    c.PaperSizes = [](const QString& aPrinter) {
        return aPrinter == "Laser" ? QList<QPageSize>{KeyedPaperSize(QPageSize::Legal), KeyedPaperSize(QPageSize::A4)}
                                   : QList<QPageSize>{KeyedPaperSize(QPageSize::Letter)};
    };
    c.CurrentPaper = [](const QString& aPrinter) {
        return KeyedPaperSize(aPrinter == "Laser" ? QPageSize::A4 : QPageSize::Letter);
    };
    const TPrinterSnapshot printers(c);
    EXPECT_EQ(printers.ValidPrinterName("Laser"), "Laser");
    EXPECT_EQ(printers.ValidPrinterName("Gone"), "Inkjet");
    EXPECT_EQ(printers.PaperNames("Laser"), (QStringList{"A4", "Legal"}));
    EXPECT_EQ(printers.ValidPaperName("Laser", "legal"), "Legal");
    EXPECT_EQ(printers.ValidPaperName("Inkjet", "Legal"), "Letter");
    EXPECT_FALSE(printers.PaperSize("Inkjet", "Legal").has_value());
    c.DefaultPrinterName = [] { return QString(); };
    EXPECT_EQ(TPrinterSnapshot(c).DefaultPrinter(), "Laser") << "the first when none is the default";
}

// A snapshot asks each question of the print system once, however often it
// is asked itself; the next snapshot asks again and sees what changed.
TEST(ReportPrinterTest, SnapshotAsksThePrintSystemOnceAndTheNextOneAfresh)
{
    QMap<QString, int> asked;
    QStringList installed{"Laser", "Inkjet"};
    const QMarginsF margins(0.25, 0.3, 0.25, 0.3);
    TPrinterCatalogue c;
    c.PrinterNames = [&] { ++asked["names"]; return installed; };
    c.DefaultPrinterName = [&] { ++asked["default"]; return QString("Laser"); };
    c.PaperSizes = [&](const QString& aPrinter) {
        ++asked["papers " + aPrinter];
        return QList<QPageSize>{KeyedPaperSize(QPageSize::Letter), KeyedPaperSize(QPageSize::Legal)};
    };
    c.CurrentPaper = [&](const QString& aPrinter) {
        ++asked["current " + aPrinter];
        return KeyedPaperSize(QPageSize::Letter);
    };
    c.DefaultPageLayout = [&] {
        ++asked["layout"];
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins, QPageLayout::Inch);
    };
    {
        const TPrinterSnapshot printers(c);
        EXPECT_TRUE(asked.isEmpty()) << "nothing is asked before it is needed";
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(printers.HasPrinters());
            EXPECT_EQ(printers.ValidPrinterName("Gone"), "Laser");
            EXPECT_EQ(printers.DefaultPrinter(), "Laser");
            EXPECT_EQ(printers.PaperNames("Laser"), (QStringList{"Legal", "Letter"}));
            EXPECT_TRUE(printers.PaperSize("Laser", "legal").has_value());
            EXPECT_EQ(printers.ValidPaperName("Laser", "A4"), "Letter");
            EXPECT_EQ(printers.ValidPaperName("Inkjet", "A4"), "Letter");
            EXPECT_EQ(printers.DefaultPageLayout().margins(QPageLayout::Inch), margins);
        }
        const QMap<QString, int> once{{"names", 1},         {"default", 1},         {"papers Laser", 1},
                                      {"papers Inkjet", 1}, {"current Laser", 1},   {"current Inkjet", 1},
                                      {"layout", 1}};
        EXPECT_EQ(asked, once);
    }
    installed = {"Inkjet"};
    const TPrinterSnapshot later(c);
    EXPECT_EQ(later.ValidPrinterName("Laser"), "Inkjet") << "a printer removed since is gone";
    EXPECT_EQ(asked["names"], 2);
}

} // namespace

#include "ui/report/ZARQCancelDialog.h"

#include <QLabel>
#include <QPushButton>

namespace {

TEST(ZARQCancelDialogTest, TellsThePassesAndStopsTheGenerationOnCancel)
{
    TMemTablePipeline rows("plCancelRows");
    rows.AddField("N");
    for (int i = 0; i < 300; ++i)
        rows.AppendRow({i});
    TPipelineSet set;
    set.Add(&rows);
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=Long pipeline=plCancelRows\n band detail height=0.25\n  field field=N width=2 height=0.25\n end\nend\n");

    TppZARQCancelDialog dialog;
    dialog.SetOutputOptions({trooPreview});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generating Preview"));
    TReportHooks hooks;
    dialog.AttachTo(hooks);
    QStringList statuses;
    const auto page = hooks.PageStarted;
    hooks.PageStarted = [&](int aPage) {
        page(aPage);
        statuses << dialog.Status();
    };
    const TPageArchive archive = TReportGenerator(set, hooks).Generate(def);
    ASSERT_GT(archive.PageCount(), 2);
    EXPECT_EQ(statuses.front(), QStringLiteral("Pass 1 of 2: Page 1...Calculating"));
    EXPECT_EQ(statuses.back(), QStringLiteral("Pass 2 of 2: %1 of %1...Calculating").arg(archive.PageCount()));
    EXPECT_FALSE(dialog.Cancelled());

    // Cancel is refused while the job may not stop, then ends the generation.
    int told = 0;
    dialog.OnCancel = [&told] { ++told; };
    dialog.SetAllowCancel(false);
    dialog.CancelButton()->click();
    EXPECT_FALSE(dialog.Cancelled());
    dialog.SetAllowCancel(true);
    hooks.PageStarted = [&](int aPage) {
        if (aPage == 2)
            dialog.CancelButton()->click();
    };
    EXPECT_THROW(TReportGenerator(set, hooks).Generate(def), EReportCancelled);
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(told, 1);
}

} // namespace
