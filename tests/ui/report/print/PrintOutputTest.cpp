#include "PrintTestSupport.h"

#include "../../../database/access/ClientDBFixture.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/Registry.h"
#include "reports/ReportPrinterSettings.h"
#include "ui/report/print/PrintSideDialogs.h"
#include "ui/report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPageLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The print window over the shared client database, with one client.
class PrintOutputTest : public PrintWindowTest
{
protected:
    void SetUp() override
    {
        FDB = std::make_unique<TDBAccess>();
        FDB->SetConnectParams(TestDBParams(SharedClientDBPath()));
        FDB->Connect();
        ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
        PrintWindowTest::SetUp();
        FClient = AddClient();
        FPrint->OnGetClientInfo = [this] {
            return TPrintClientInfo{FClient, QStringLiteral("Ann Baker"), QStringLiteral("Ann"), QStringLiteral("Baker"), {}};
        };
        FPrint->Prompts.SavePDFFileName = [this](const QString&, const QString& aProposed) {
            FProposed = aProposed;
            return FOut.filePath(QStringLiteral("Plan.txt"));  // the extension becomes .pdf
        };
    }
    void TearDown() override
    {
        PrintWindowTest::TearDown();
        FDB.reset();
    }
    TDBAccess* PrintDB() override { return FDB.get(); }

    int AddClient()
    {
        auto tx = FDB->CreateTransaction(false);
        TFBStatement c(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values ('Ann', 'Baker') returning CLIENT_ID");
        c.Execute();
        const int id = c.FieldByName("CLIENT_ID").AsInteger();
        tx->Commit();
        return id;
    }
    int Count(const QString& aSql)
    {
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        if (aSql.contains(":C"))
            q.ParamByName("C").SetInteger(FClient);
        q.Open();
        const int n = q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return n;
    }
    QString Text(const QString& aSql)
    {
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        q.ParamByName("C").SetInteger(FClient);
        q.Open();
        const QString s = q.Eof() ? QStringLiteral("<no row>") : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return s;
    }
    // Cover on, three reports of the first category chosen.
    void ChooseReports()
    {
        Request({FWindow.get()});
        for (const char* id : {"9001", "9002", "SiteLetter.rpt"})
            FPrint->ClickRow(Row(id));
    }

    std::unique_ptr<TDBAccess> FDB;
    int FClient = 0;
    QTemporaryDir FOut;
    QString FProposed;
};

// Page sizes (points) of a PDF file read back with pdfinfo; empty when the tool is missing.
QList<QSizeF> PdfPageSizes(const QString& aPdfFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("999"), aPdfFile});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<QSizeF> sizes;
    const QRegularExpression line(QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

} // namespace

TEST_F(PrintOutputTest, OneRunGoesToPreviewPdfFileAndArchiveOnce)
{
    if (!PrintHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Settings().IncludeTableOfContents = tciAlways;
    ChooseReports();
    FPrint->SaveToArchiveItem()->setChecked(true);
    FPrint->PreviewWhenCreatingBox()->setChecked(true);
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    EXPECT_EQ(FPrint->GenerationCount(), 1);

    // Preview, file and archive from the one generation.
    EXPECT_FALSE(FPrint->PreviewGroup()->isHidden());
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        FPrint->resize(1500, 900);
        FPrint->show();
        QApplication::processEvents();
        FPrint->grab().save(QDir(shots).filePath("print-window.png"));
        for (QMenu* m : {FPrint->PreviewPane()->ZoomMenu(), FPrint->PreviewPane()->NavigationMenu()}) {
            m->popup(FPrint->mapToGlobal(QPoint(700, 100)));
            QApplication::processEvents();
            m->grab().save(QDir(shots).filePath(m == FPrint->PreviewPane()->ZoomMenu() ? "print-zoom-menu.png" : "print-navigation-menu.png"));
            m->hide();
        }
        FPrint->ShowReportPreview(Row("9001"));
        QApplication::processEvents();
        FPrint->ThumbnailPopup()->grab().save(QDir(shots).filePath("print-thumbnail.png"));
    }
    const QString pdf = FOut.filePath(QStringLiteral("Plan.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE where CLIENT_ID = :C"), 1);
    EXPECT_EQ(Text("select CALCULATOR from REPORTARCHIVE where CLIENT_ID = :C"), "Test Analysis");
    const QString stored = Text("select PRINTED_REPORTS from REPORTARCHIVE where CLIENT_ID = :C");
    EXPECT_TRUE(stored.endsWith("Retirement Summary\nSite Letter\nIncome Detail")) << stored.toStdString();

    // Cover, contents, the disclaimer, then the reports in tree order.
    const QStringList pages = PrintPdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 6) << pages.join("\n----\n").toStdString();
    const int n = int(pages.size());
    EXPECT_EQ(FPrint->Archive().PageCount(), n);
    EXPECT_TRUE(pages[0].contains("Test Analysis")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Table of Contents"));
    EXPECT_TRUE(pages[1].contains("Retirement Summary"));
    EXPECT_TRUE(pages[1].contains("Income Detail"));
    EXPECT_TRUE(pages[2].contains("Disclaimer")) << pages[2].toStdString();
    EXPECT_TRUE(pages[n - 3].contains("Report R9001"));
    EXPECT_TRUE(pages[n - 3].contains("Amount 1,234")) << "the test's pipeline fills the report";
    EXPECT_TRUE(pages[n - 2].contains("Report SiteLetter"));
    EXPECT_TRUE(pages[n - 1].contains("Report R9002"));
    // Each report carries the hidden line naming the adviser who printed it.
    EXPECT_TRUE(pages[n - 1].contains("ZARQ Version: Tarrow")) << pages[n - 1].toStdString();

    // Printing the same run again neither generates nor archives again.
    QByteArray printed;
    FPrint->OnCreatePrinter = [this] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(FOut.filePath(QStringLiteral("printer.pdf")));
        return p;
    };
    FPrint->UpdateSelectedOutput(trooPrinter);
    FPrint->btnPrintClick();
    FPrint->btnPrintClick();
    EXPECT_EQ(FPrint->GenerationCount(), 1);
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE where CLIENT_ID = :C"), 1);
    EXPECT_EQ(PrintPdfPageTexts(FOut.filePath(QStringLiteral("printer.pdf"))).size(), n);
}

TEST_F(PrintOutputTest, ArchivedPdfReadsBackFromTheDatabase)
{
    ChooseReports();
    FPrint->SaveToArchiveItem()->setChecked(true);
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    auto tx = FDB->CreateTransaction(true);
    TFBStatement q(*tx, "select PRINT_ARCHIVE, COMPRESSED, ARCHIVETYPE_ID from REPORTARCHIVE where CLIENT_ID = :C");
    q.ParamByName("C").SetInteger(FClient);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Field(1).AsString(), "T");
    EXPECT_EQ(q.Field(2).AsInteger(), 1);
    QByteArray stored = q.Field(0).AsBytes();
    q.Close();
    tx->Commit();
    QBuffer in(&stored);
    in.open(QIODevice::ReadOnly);
    QByteArray pdf;
    QBuffer out(&pdf);
    out.open(QIODevice::WriteOnly);
    DecompressStream(in, out);
    EXPECT_EQ(pdf, FPrint->PDFStream());
}

TEST_F(PrintOutputTest, PreviewIsArchivedOnlyWhenPreviewsAreKept)
{
    ChooseReports();
    FPrint->SaveToArchiveItem()->setChecked(true);
    FPrint->UpdateSelectedOutput(trooPreview);
    FPrint->btnPrintClick();
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE where CLIENT_ID = :C"), 0);
    EXPECT_EQ(Count("select count(*) from REPORTLOGINFO where CLIENT_ID = :C"), 0) << "previews are not logged";
    FPrint->ArchivePreviewedReports = true;
    FPrint->btnPrintClick();
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE where CLIENT_ID = :C"), 1);
}

TEST_F(PrintOutputTest, ReportLogAndPrintEventLog)
{
    TTestPrintable second(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    Request({FWindow.get(), &second});
    FPrint->ClickRow(Row("9001"));
    FPrint->ClickRow(Row("9101"));
    FPrint->GeneratePreview();
    EXPECT_FALSE(FPrint->PreviewLog().IsEmpty());
    EXPECT_TRUE(FPrint->PrintLog().IsEmpty());
    // Printing the preview moves its counts to the print log.
    FPrint->OnCreatePrinter = [this] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(FOut.filePath(QStringLiteral("p.pdf")));
        return p;
    };
    FPrint->UpdateSelectedOutput(trooPrinter);
    FPrint->btnPrintClick();
    EXPECT_EQ(FPrint->GenerationCount(), 1);
    EXPECT_TRUE(FPrint->PreviewLog().IsEmpty());
    ASSERT_EQ(FPrint->PrintLog().Pairs().size(), 2u);
    EXPECT_EQ(FPrint->PrintLog().Pairs()[0].ReportType, "TESTCALC");
    EXPECT_EQ(FPrint->PrintLog().Pairs()[0].CoverID, "1183");

    // A generated print run writes one log line per report type.
    FPrint->ClickRow(Row("9002"));
    FPrint->btnPrintClick();
    EXPECT_EQ(FPrint->GenerationCount(), 2);
    EXPECT_EQ(Count("select count(*) from REPORTLOGINFO where CLIENT_ID = :C"), 2);
    EXPECT_EQ(Count("select count(*) from REPORTLOGINFO where CLIENT_ID = :C and REPORTTYPE = 'SECONDCALC'"), 1);

    const int before = Count("select count(*) from PRINTEVENTLOG");
    FPrint->ClosePrint();
    EXPECT_EQ(Count("select count(*) from PRINTEVENTLOG"), before + 2);
    EXPECT_TRUE(FPrint->PrintLog().IsEmpty());
    FPrint->ClosePrint();
    EXPECT_EQ(Count("select count(*) from PRINTEVENTLOG"), before + 2) << "an empty log writes nothing";
}

TEST_F(PrintOutputTest, FileNamesFollowTheNamingSettings)
{
    struct Case
    {
        TReportDefaultFileNaming Method;
        bool UseImportID;
        QString ImportID;
        QString Expected;
    };
    const QString id = QString::number(FClient);
    const Case cases[] = {
        {rdfnFirstLast, false, {}, "Ann Baker"},
        {rdfnLastFirstID, false, {}, "Baker Ann " + id},
        {rdfnFirstLastID, true, "X-77", "Ann Baker X-77"},
        {rdfnIDLastFirst, true, {}, id + " Baker Ann"},
    };
    for (const Case& c : cases) {
        Settings().DefaultFileNameMethod = c.Method;
        Settings().DefaultNameUseImportID = c.UseImportID;
        FPrint->OnGetClientInfo = [&] {
            return TPrintClientInfo{FClient, QStringLiteral("Ann Baker"), QStringLiteral("Ann"), QStringLiteral("Baker"), c.ImportID};
        };
        EXPECT_EQ(FPrint->GetDefaultReportFileName(), c.Expected) << int(c.Method);
    }
    FPrint->OnGetClientInfo = [this] {
        return TPrintClientInfo{FClient, QStringLiteral("O'Brien, Pat (Sr.)"), {}, {}, {}};
    };
    Settings().DefaultFileNameMethod = rdfnFirstLast;
    EXPECT_EQ(FPrint->GetDefaultReportFileName(), "OBrien Pat Sr.");

    Settings().AutoNameReports = true;
    ChooseReports();
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    EXPECT_EQ(FProposed, "OBrien Pat Sr.");
}

TEST_F(PrintOutputTest, CommandLineFolderGetsNumberedCopies)
{
    QTemporaryDir folder;
    CmdLine::SetCommandLine({QStringLiteral("zarq"), QStringLiteral("/CustomReports:") + FCustomDir.path(),
                             QStringLiteral("/PDF:") + folder.path()});
    ChooseReports();
    FPrint->GeneratePreview();
    FPrint->ClickRow(Row("9001"));
    FPrint->GeneratePreview();
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("ZARQ Report1.PDF")));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("ZARQ Report2.PDF")));
}

TEST_F(PrintOutputTest, UnwritablePdfFileIsReported)
{
    FPrint->Prompts.SavePDFFileName = [](const QString&, const QString&) { return QStringLiteral("/proc/zarq-no/plan.pdf"); };
    ChooseReports();
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors[0].startsWith("Unable to Save Report to PDF: "));
}

TEST_F(PrintOutputTest, PerReportPrinterSettingsAreKeptAndTurnTheReport)
{
    Request({FWindow.get()});
    const QString text = FormatReportPrinterSettings(QStringLiteral("Office Laser"), QStringLiteral("Legal"), 1);
    FPrint->SetReportPrinterSettings(Row("9001"), true, text);
    FPrint->SaveAllCustomReportPrinterSettings();
    Request({FWindow.get()});
    EXPECT_TRUE(Row("9001")->data(treReportsCustomPrinterCfg, Qt::UserRole).toBool());
    EXPECT_EQ(Row("9001")->data(treReportsPrinterSettings, Qt::UserRole).toString(), text);

    // The portrait report prints landscape through its settings.
    FPrint->ClickRow(Row("9001"));
    FPrint->CoverPageBox()->setChecked(false);
    FPrint->GeneratePreview();
    ASSERT_GE(FPrint->Archive().PageCount(), 2);
    const TArchivePage& page = FPrint->Archive().Pages.last();
    EXPECT_GT(page.PaperSize.width(), page.PaperSize.height());

    // The printer device keeps each page's own orientation.
    const QString printed = FOut.filePath(QStringLiteral("device.pdf"));
    FPrint->OnCreatePrinter = [&printed] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printed);
        return p;
    };
    FPrint->UpdateSelectedOutput(trooPrinter);
    FPrint->btnPrintClick();
    EXPECT_EQ(FPrint->GenerationCount(), 1) << "the preview is printed";
    const QList<QSizeF> sizes = PdfPageSizes(printed);
    if (!sizes.isEmpty()) {
        ASSERT_EQ(sizes.size(), FPrint->Archive().PageCount());
        EXPECT_GT(sizes.last().width(), sizes.last().height()) << "the turned report";
        for (int i = 0; i < sizes.size(); ++i) {
            const QSizeF paper = FPrint->Archive().Pages[i].PaperSize;
            EXPECT_EQ(sizes[i].width() > sizes[i].height(), paper.width() > paper.height()) << "page " << i + 1;
        }
    }

    FPrint->SetReportPrinterSettings(Row("9001"), false, {});
    FPrint->SaveAllCustomReportPrinterSettings();
    Request({FWindow.get()});
    EXPECT_TRUE(Row("9001")->data(treReportsPrinterSettings, Qt::UserRole).toString().isEmpty());
}

TEST_F(PrintOutputTest, PerReportPaperAndOrientationReachTheReport)
{
    // The label's left edge on the report's page: its margin.
    auto labelLeft = [](const TArchivePage& aPage, const QString& aText) {
        for (const TArchiveItem& item : aPage.Items)
            if (item.Text == aText)
                return item.Rect.left();
        return -1.0;
    };
    Request({FWindow.get()});
    FPrint->ClickRow(Row("SiteLetter.rpt"));
    FPrint->CoverPageBox()->setChecked(false);
    FPrint->GeneratePreview();
    ASSERT_TRUE(FPrint->HasArchive());
    const double letterLeft = labelLeft(FPrint->Archive().Pages.last(), "Report SiteLetter");
    ASSERT_GE(letterLeft, 0);

    struct Case
    {
        const char* ID;
        QString Text;
        bool Active;
        QSizeF Page;
        const char* Why;
    } cases[] = {
        {"9001", FormatReportPrinterSettings("Office Laser", "Legal", 1), true, {14, 8.5}, "paper and orientation"},
        {"9001", FormatReportPrinterSettings("Office Laser", "A4", 0), true, {8.27, 11.69}, "A4 portrait"},
        {"9001", FormatReportPrinterSettings("Office Laser", "Legal", 1), false, {8.5, 11}, "kept, not in use"},
        {"9001", FormatReportPrinterSettings("Gone Printer", "Legal", 1), true, {8.5, 11}, "printer no longer installed"},
        {"9001", FormatReportPrinterSettings("Front Desk", "Legal", 1), true, {11, 8.5}, "a paper the printer lacks"},
        {"SiteLetter.rpt", FormatReportPrinterSettings("Office Laser", "Legal", 1), true, {8.5, 14}, "fixed orientation"},
    };
    for (const Case& c : cases) {
        Request({FWindow.get()});
        FPrint->SetReportPrinterSettings(Row(c.ID), c.Active, c.Text);
        FPrint->ClickRow(Row(c.ID));
        FPrint->CoverPageBox()->setChecked(false);
        FPrint->GeneratePreview();
        ASSERT_TRUE(FPrint->HasArchive()) << c.Why;
        const TArchivePage& page = FPrint->Archive().Pages.last();
        EXPECT_NEAR(page.PaperSize.width(), c.Page.width(), 0.01) << c.Why;
        EXPECT_NEAR(page.PaperSize.height(), c.Page.height(), 0.01) << c.Why;
        if (QLatin1String(c.ID) == QLatin1String("SiteLetter.rpt")) {
            EXPECT_DOUBLE_EQ(labelLeft(page, "Report SiteLetter"), letterLeft) << "the report keeps its margins";
        }
        FPrint->SetReportPrinterSettings(Row(c.ID), false, {});
    }
}

namespace {

// A PDF printer that tells, when it is done, the device settings it printed
// with (a PDF device takes no duplex).
class TRecordingPrinter : public QPrinter
{
public:
    TRecordingPrinter(const QString& aFile, bool& aCollate, QPrinter::ColorMode& aColor)
        : QPrinter(QPrinter::HighResolution), FCollate(aCollate), FColor(aColor)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(aFile);
    }
    ~TRecordingPrinter() override
    {
        FCollate = collateCopies();
        FColor = colorMode();
    }

private:
    bool& FCollate;
    QPrinter::ColorMode& FColor;
};

} // namespace

TEST_F(PrintOutputTest, MainPrinterSetupIsRememberedWithItsDeviceSettings)
{
    QTemporaryDir registry;
    TRegistry::SetStorageFolder(registry.path());
    const auto restore = qScopeGuard([] {
        TRegistry::SetStorageFolder(QString());
    });
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->CoverPageBox()->setChecked(false);

    FPrint->Prompts.SetupPrinter = [](QPrinter&, QString&) { return false; };
    FPrint->EditMainPrinterSettings();
    EXPECT_TRUE(FPrint->MainPrinterName().isEmpty()) << "cancelled";
    EXPECT_TRUE(FPrint->MainPrinterSettings().isEmpty());

    QPageLayout::Orientation offered = QPageLayout::Portrait;
    FPrint->Prompts.SetupPrinter = [&offered](QPrinter& aPrinter, QString& aName) {
        offered = aPrinter.pageLayout().orientation();
        aPrinter.setCollateCopies(false);
        aPrinter.setColorMode(QPrinter::GrayScale);
        aName = QStringLiteral("Front Desk");
        return true;
    };
    FPrint->GeneratePreview();
    FPrint->EditMainPrinterSettings();
    EXPECT_EQ(offered, QPageLayout::Landscape) << "the windows' default orientation";
    EXPECT_EQ(FPrint->MainPrinterName(), "Front Desk");
    EXPECT_FALSE(FPrint->MainPrinterSettings().isEmpty());
    EXPECT_FALSE(FPrint->MainPrinterSettings().contains(QRegularExpression("[\\s=]"))) << "form-encoded";
    EXPECT_FALSE(FPrint->HasArchive()) << "made again for the new printer";

    // The dialog opens on what was chosen.
    bool shownCollate = true;
    QPrinter::ColorMode shownColor = QPrinter::Color;
    FPrint->Prompts.SetupPrinter = [&](QPrinter& aPrinter, QString&) {
        shownCollate = aPrinter.collateCopies();
        shownColor = aPrinter.colorMode();
        return false;
    };
    FPrint->EditMainPrinterSettings();
    EXPECT_FALSE(shownCollate);
    EXPECT_EQ(shownColor, QPrinter::GrayScale);
    EXPECT_EQ(FPrint->MainPrinterName(), "Front Desk") << "a cancel keeps the printer";

    // The printer output prints with them.
    bool printedCollate = true;
    QPrinter::ColorMode printedColor = QPrinter::Color;
    const QString printed = FOut.filePath(QStringLiteral("main.pdf"));
    FPrint->OnCreatePrinter = [&]() -> std::unique_ptr<QPrinter> {
        return std::make_unique<TRecordingPrinter>(printed, printedCollate, printedColor);
    };
    FPrint->UpdateSelectedOutput(trooPrinter);
    FPrint->btnPrintClick();
    EXPECT_TRUE(QFile::exists(printed));
    EXPECT_FALSE(printedCollate);
    EXPECT_EQ(printedColor, QPrinter::GrayScale);

    // The registry keeps the main printer only while it is to be remembered.
    TReportPrinterSettingsList stored;
    FPrint->RememberMainPrinterItem()->setChecked(true);
    FPrint->SaveSettings();
    stored.LoadSettings(true, true);
    EXPECT_EQ(stored.DefaultPrinterName, "Front Desk");
    EXPECT_EQ(stored.DefaultPrinterSettings, FPrint->MainPrinterSettings());
    FPrint->RememberMainPrinterItem()->setChecked(false);
    FPrint->SaveSettings();
    stored.LoadSettings(true, true);
    EXPECT_TRUE(stored.DefaultPrinterName.isEmpty());
    EXPECT_FALSE(FPrint->MainPrinterName().isEmpty()) << "still used while the program runs";

    FPrint->ClearAllCustomPrinterSettings();
    EXPECT_TRUE(FPrint->MainPrinterName().isEmpty());
    EXPECT_TRUE(FPrint->MainPrinterSettings().isEmpty());
}

TEST(PrintPrinterSettingsText, ParseTable)
{
    const QStringList printers{"Office Laser", "Front Desk"};
    struct Case
    {
        QString Text;
        bool Ok;
        QString Printer;
        QString Paper;
        int Orientation;
    } cases[] = {
        {FormatReportPrinterSettings("Front Desk", "Letter 8.5x11", 0), true, "Front Desk", "Letter 8.5x11", 0},
        {"Office+Laser,A4,x", true, "Office Laser", "A4", 1},
        {"Gone Printer,A4,0", false, {}, {}, 1},
        {",A4,0", false, {}, {}, 1},
        {"Office+Laser,,0", false, {}, {}, 1},
        {"Office+Laser,A4,2", false, {}, {}, 1},
        {"", false, {}, {}, 1},
    };
    for (const Case& c : cases) {
        int o = -1;
        QString paper;
        QString printer;
        EXPECT_EQ(ParseReportPrinterSettings(c.Text, printers, o, paper, printer), c.Ok) << c.Text.toStdString();
        EXPECT_EQ(printer, c.Printer);
        EXPECT_EQ(paper, c.Paper);
        EXPECT_EQ(o, c.Orientation);
    }
}
