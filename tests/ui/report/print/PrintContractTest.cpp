// The questions and hooks between the print window and the printable windows:
// calculation methods, BeforePrint and its callbacks, selection checks,
// windows that print by themselves, their options, and the side windows.

#include "PrintTestSupport.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SetupCallouts.h"
#include "platform/report/ReportPipeline.h"
#include "ui/report/archive/ZARQCallouts.h"
#include "ui/report/print/PrintSideDialogs.h"
#include "ui/report/ReportPreview.h"

#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>

namespace {

TEST(PrintCalcMethods, FieldNamesOfTheMembers)
{
    struct Case
    {
        TReportClacMetodTypeSet Set;
        QStringList Names;
    };
    const Case cases[] = {
        {{}, {}},
        {{rcmtTaxation}, {"Taxes"}},
        {{rcmtROR, rcmMarginalTax}, {"MarginalTaxes", "ROR"}},
        {TReportClacMetodTypeSet::All(), {"Taxes", "MarginalTaxes", "CTW", "Exclusion", "ROR"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportCalcMethodNames(c.Set), c.Names);
}

TEST(PrintableContract, BaseAnswers)
{
    TTestPrintable w;
    EXPECT_EQ(w.DefaultOrientation(), TReportOrientation::poLandscape);
    TSelectedReports list;
    w.TfrmZARQPrintable::CheckSelectedReports(nullptr, {}, TSelectedReport(QStringLiteral("9001"), true), list);
    EXPECT_EQ(list.Count(), 0) << "the base check adds nothing";
    list.Add(QStringLiteral("9002"), false);
    list.Add(QVariant(), true);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Items(0).SameReportID(QStringLiteral("9002")));
    EXPECT_FALSE(list.Items(0).Selected);
    EXPECT_TRUE(list.Items(1).SameReportID(QVariant()));
}

class PrintContractTest : public PrintWindowTest
{
protected:
    void TearDown() override
    {
        TZARQBaseForm::SetDebugMode(false);
        FreeCalloutsWindow();
        PrintWindowTest::TearDown();
    }
};

TEST_F(PrintContractTest, CalcMethodSetJoinsEveryWindowAskedWithTheCategoriesMetSoFar)
{
    TTestPrintable second(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    FWindow->CalcMethods = [](const QStringList& aCategories) {
        return aCategories.contains("Options") ? TReportClacMetodTypeSet{rcmtCTW} : TReportClacMetodTypeSet{rcmtTaxation};
    };
    second.CalcMethods = [](const QStringList&) { return TReportClacMetodTypeSet{rcmtROR}; };
    Request({FWindow.get(), &second});
    FPrint->ClickRow(Row("9003"));
    FPrint->ClickRow(Row("9101"));
    FPrint->UpdateCalcMethodSet();
    ASSERT_EQ(FWindow->CalcMethodAsks.size(), 1);
    EXPECT_TRUE(FWindow->CalcMethodAsks[0].contains("Options")) << FWindow->CalcMethodAsks[0].join(',').toStdString();
    EXPECT_EQ(FWindow->CalcMethodAsks[0].count("Options"), 1) << "each category once";
    ASSERT_EQ(second.CalcMethodAsks.size(), 1);
    EXPECT_TRUE(second.CalcMethodAsks[0].contains("Overview"));
    EXPECT_TRUE(second.CalcMethodAsks[0].contains("Options")) << "the categories met so far";
    EXPECT_EQ(FPrint->CalcMethodSet(), (TReportClacMetodTypeSet{rcmtCTW, rcmtROR}));
    EXPECT_EQ(FCatalogue->CalcMethods, (QStringList{"CTW", "ROR"}));

    // A generation asks again, and the reports read the set.
    second.CalcMethods = [](const QStringList&) { return TReportClacMetodTypeSet{rcmtExclusion}; };
    FPrint->GeneratePreview();
    EXPECT_EQ(FWindow->CalcMethodAsks.size(), 2);
    EXPECT_EQ(FCatalogue->CalcMethods, (QStringList{"CTW", "Exclusion"}));
    const auto pipeline = FCatalogue->CalcMethodConfigPipeline();
    EXPECT_TRUE(pipeline->Value(0, "Exclusion").toBool());
    EXPECT_FALSE(pipeline->Value(0, "ROR").toBool());
}

TEST_F(PrintContractTest, BeforePrintRunsOnEveryWindowAfterTheDataModuleWithItsCallbacks)
{
    TTestPrintable second(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    Request({FWindow.get(), &second});
    FPrint->ClickRow(Row("9001"));
    FPrint->ClickRow(Row("9101"));
    FPrint->CoverPageBox()->setChecked(false);
    QStringList order;
    FPrint->OnBeforePrint = [&] { order.append("client data"); };
    TZARQReportInfo chosen, notChosen, unknown;
    bool cancelledAsked = true;
    FWindow->OnBeforePrint = [&](QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetCancel,
                                 const TZARQReportInfoProc& aGetInfo) {
        order.append("window");
        EXPECT_EQ(aSender, FPrint.get());
        aSetStatus(QStringLiteral("Filling the test data"));
        cancelledAsked = aGetCancel();
        chosen = aGetInfo(QStringLiteral("9001"));
        notChosen = aGetInfo(QStringLiteral("9003"));
        unknown = aGetInfo(QStringLiteral("4711"));
    };
    FPrint->GeneratePreview();
    EXPECT_EQ(order, (QStringList{"client data", "window"}));
    EXPECT_EQ(second.BeforePrintCount, 1);
    EXPECT_FALSE(cancelledAsked);
    EXPECT_TRUE(chosen.Found);
    EXPECT_TRUE(chosen.Selected);
    // Letter portrait with half-inch margins.
    EXPECT_DOUBLE_EQ(chosen.PrintableWidth, 7.5);
    EXPECT_DOUBLE_EQ(chosen.PrintableHeight, 10.0);
    EXPECT_TRUE(notChosen.Found);
    EXPECT_FALSE(notChosen.Selected);
    EXPECT_DOUBLE_EQ(notChosen.PrintableWidth, -1.0) << "no child report in this generation";
    EXPECT_DOUBLE_EQ(notChosen.PrintableHeight, -1.0);
    EXPECT_FALSE(unknown.Found);
    EXPECT_TRUE(FPrint->HasArchive());
}

TEST_F(PrintContractTest, ChosenLanguageIsTheReportLanguageWhileReportsGenerate)
{
    QList<int> active;
    FPrint->OnGetLanguageName = [](int aID) { return aID == 17 ? QStringLiteral("Español") : QString(); };
    FPrint->OnSetReportLanguage = [&active](int aID) { active.append(aID); };
    FWindow->Languages = {16, 17};
    Settings().LanguageID = 16;
    Request({FWindow.get()});
    ASSERT_EQ(FPrint->LanguageChoice()->count(), 2);
    EXPECT_EQ(FPrint->LanguageChoice()->itemText(1), QStringLiteral("Español"));
    EXPECT_EQ(FPrint->LanguageChoice()->itemText(0), QStringLiteral("English")) << "a language without a name";
    FPrint->LanguageChoice()->setCurrentIndex(1);
    FPrint->ClickRow(Row("9001"));
    int during = 0;
    FWindow->OnBeforePrint = [&](QObject*, const TPrintSetStatus&, const TPrintGetCancel&, const TZARQReportInfoProc&) {
        during = active.isEmpty() ? 0 : active.last();
    };
    FPrint->GeneratePreview();
    EXPECT_EQ(during, 17);
    EXPECT_EQ(active, (QList<int>{17, 16})) << "back to 16 afterwards";
}

TEST_F(PrintContractTest, PreviewAskedForWhileGeneratingLeavesTheRunAlone)
{
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->UpdateSelectedOutput(trooPDF);
    QTemporaryDir out;
    FPrint->Prompts.SavePDFFileName = [&out](const QString&, const QString&) { return out.filePath("run.pdf"); };
    FWindow->OnBeforePrint = [this](QObject*, const TPrintSetStatus&, const TPrintGetCancel&, const TZARQReportInfoProc&) {
        FPrint->GeneratePreview();  // a click let through by the cancel question
        EXPECT_FALSE(FPrint->PreviewingReport());
    };
    FPrint->btnPrintClick();
    EXPECT_EQ(FPrint->GenerationCount(), 1);
    EXPECT_TRUE(QFile::exists(out.filePath("run.pdf"))) << "still the PDF run";
}

TEST_F(PrintContractTest, CancelInBeforePrintGeneratesNothingAndStillEndsThePrint)
{
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FWindow->OnBeforePrint = [this](QObject*, const TPrintSetStatus&, const TPrintGetCancel& aGetCancel,
                                    const TZARQReportInfoProc&) {
        FPrint->CancelPrint();
        EXPECT_TRUE(aGetCancel());
    };
    FPrint->GeneratePreview();
    EXPECT_FALSE(FPrint->HasArchive());
    EXPECT_EQ(FPrint->GenerationCount(), 0);
    EXPECT_TRUE(FPrint->PDFStream().isEmpty());
    EXPECT_EQ(FWindow->AfterPrintCount, 1);
    EXPECT_TRUE(FPrint->PreviewGroup()->isHidden());
}

TEST_F(PrintContractTest, SelectionCheckOfTheWindowChoosesAndClearsOtherRows)
{
    Request({FWindow.get()});
    QStringList seen;
    FWindow->OnCheckSelected = [&](const TSelectedReport& aReport, TSelectedReports& aList) {
        seen.append(aReport.ReportID().toString() + (aReport.Selected ? "+" : "-"));
        if (aReport.SameReportID(QStringLiteral("9001"))) {
            aList.Add(QStringLiteral("9002"), aReport.Selected);
            if (aReport.Selected)
                aList.Add(QStringLiteral("9004"), true);
            aList.Add(QStringLiteral("4711"), true);  // no such row
        }
    };
    FPrint->ClickRow(Row("9001"));
    EXPECT_TRUE(Selected("9002"));
    EXPECT_TRUE(Selected("9004"));
    EXPECT_FALSE(Selected("9003"));
    EXPECT_EQ(FWindow->ChangedCount, 3);
    FPrint->ClickRow(Row("9001"));
    EXPECT_FALSE(Selected("9001"));
    EXPECT_FALSE(Selected("9002"));
    EXPECT_TRUE(Selected("9004")) << "left as it was";
    FPrint->ClickRow(Row("9003"));
    EXPECT_EQ(seen, (QStringList{"9001+", "9001-", "9003+"}));
    EXPECT_FALSE(Selected("9004")) << "the radio group still holds";
}

TEST_F(PrintContractTest, WindowPrintingByItselfWritesOneFilePerRunIntoTheChosenFolder)
{
    if (!PrintHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    FWindow->MultipleFiles = true;
    bool previewFlag = true;
    FWindow->OnHandleCustomPrinting = [&](TfrmZARQPrint* aPrint, bool aPreview, bool& aCancel) {
        previewFlag = aPreview;
        EXPECT_TRUE(aPrint->PrintingToFile());
        for (int run = 1; run <= 2 && !aCancel; ++run) {
            FAmount = QStringLiteral("Amount run %1").arg(run);
            aPrint->SetReportFileName(aPrint->PrintDirectory() + QStringLiteral("Part%1").arg(run));
            aPrint->PrintReport({}, false, aCancel);
        }
    };
    FPrint->Prompts.SavePDFFileName = [](const QString&, const QString&) {
        ADD_FAILURE() << "one file per report asks for a folder only";
        return QString();
    };
    QString offered;
    FPrint->Prompts.SelectPrintDirectory = [&](const QString& aFolder) {
        offered = aFolder;
        return out.path();
    };
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->CoverPageBox()->setChecked(false);
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    EXPECT_FALSE(previewFlag);
    EXPECT_EQ(offered, Settings().ActiveReportPath());
    EXPECT_EQ(FPrint->PrintDirectory(), out.path() + "/");
    EXPECT_EQ(Settings().LastReportPath, out.path());
    EXPECT_EQ(FPrint->GenerationCount(), 2);
    EXPECT_EQ(FWindow->BeforePrintCount, 1);
    EXPECT_EQ(FWindow->AfterPrintCount, 1);
    for (int run = 1; run <= 2; ++run) {
        const QString file = QDir(out.path()).filePath(QStringLiteral("Part%1.pdf").arg(run));
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        const QString text = PrintPdfPageTexts(file).join('\n');
        EXPECT_TRUE(text.contains(QStringLiteral("Amount run %1").arg(run))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Amount run %1").arg(3 - run)));
    }

    // A cancelled folder choice prints nothing.
    FPrint->Prompts.SelectPrintDirectory = [](const QString&) { return QString(); };
    FPrint->btnPrintClick();
    EXPECT_EQ(FPrint->GenerationCount(), 2);
}

TEST_F(PrintContractTest, RunsOfOneJobCollectIntoOneArchivePublishedOnce)
{
    if (!PrintHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    int firstRunPages = 0;
    int publishedAfterFirst = -1;
    FWindow->OnHandleCustomPrinting = [&](TfrmZARQPrint* aPrint, bool aPreview, bool& aCancel) {
        EXPECT_TRUE(aPreview);
        const int published = aPrint->ReportGenIdx();
        FAmount = QStringLiteral("Amount run 1");
        aPrint->SetEndPrintJob(false);
        aPrint->PrintReport({}, false, aCancel);
        firstRunPages = aPrint->Archive().PageCount();
        publishedAfterFirst = aPrint->ReportGenIdx() - published;
        FAmount = QStringLiteral("Amount run 2");
        aPrint->SetStartPrintJob(false);
        aPrint->SetEndPrintJob(true);
        aPrint->PrintReport({}, false, aCancel);
    };
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->CoverPageBox()->setChecked(false);
    const int before = FPrint->ReportGenIdx();
    FPrint->GeneratePreview();
    ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    EXPECT_EQ(publishedAfterFirst, 0) << "not the end of the job";
    ASSERT_GT(firstRunPages, 0);
    EXPECT_EQ(FPrint->Archive().PageCount(), 2 * firstRunPages);
    EXPECT_EQ(FPrint->ReportGenIdx(), before + 1);
    EXPECT_FALSE(FPrint->PreviewGroup()->isHidden());
    QTemporaryDir out;
    QFile pdf(out.filePath("job.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(FPrint->PDFStream());
    pdf.close();
    const QString text = PrintPdfPageTexts(pdf.fileName()).join('\n');
    EXPECT_TRUE(text.contains("Amount run 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Amount run 2"));
}

namespace {

// Two stand-alone custom reports in "Overview": one before 9001, one last.
void WriteStandaloneReports(const QString& aFolder)
{
    QFile ini(QDir(aFolder).filePath("TarrowReportsStandalone.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TESTCALC]\nCount=2\n"
              "[TESTCALC_1]\nCATEGORY=Overview\nName=Site Statement\nFile=SiteStatement.rpt\nStandalone=1\nIndex=0\n"
              "[TESTCALC_2]\nCATEGORY=Overview\nName=Site Appendix\nFile=SiteAppendix.rpt\nStandalone=1\n");
    for (const char* name : {"SiteStatement", "SiteAppendix"}) {
        QFile f(QDir(aFolder).filePath(QStringLiteral("%1.rpt").arg(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("report name=%1 caption=\"%1\" orientation=portrait\n"
                               "  band title height=1\n"
                               "    label left=0 top=0 width=6 height=0.4 text=\"Report %1\" size=14\n"
                               "  end\nend\n")
                    .arg(name)
                    .toUtf8());
    }
}

} // namespace

TEST_F(PrintContractTest, WindowPrintingByItselfPrintsEachStandaloneReportFirstAsAJobOfItsOwn)
{
    WriteStandaloneReports(FCustomDir.path());
    // Each job: the chosen reports that have a child report in it.
    QList<QStringList> jobs;
    FWindow->OnHandleCustomPrinting = [&](TfrmZARQPrint* aPrint, bool aPreview, bool& aCancel) {
        EXPECT_TRUE(aPreview);
        QStringList inJob;
        for (const char* id : {"SiteStatement.rpt", "9001", "9002", "SiteAppendix.rpt"})
            if (aPrint->GetReportInfo(id).PrintableWidth > 0)
                inJob.append(id);
        jobs.append(inJob);
        aPrint->PrintReport({}, false, aCancel);
    };
    Request({FWindow.get()});
    EXPECT_EQ(Children(Row("9001")->parent()).mid(0, 2), (QStringList{"SiteStatement.rpt", "9001"}));
    for (const char* id : {"SiteAppendix.rpt", "9001", "SiteStatement.rpt", "9002"})
        FPrint->ClickRow(Row(id));
    ASSERT_TRUE(FPrint->CoverPageBox()->isChecked());
    const int published = FPrint->ReportGenIdx();
    FPrint->GeneratePreview();
    ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    EXPECT_EQ(jobs, (QList<QStringList>{{"SiteStatement.rpt"}, {"SiteAppendix.rpt"}, {"9001", "9002"}}))
        << "in tree order, the rest last";
    EXPECT_EQ(FWindow->BeforePrintCount, 3);
    EXPECT_EQ(FWindow->AfterPrintCount, 3);
    // The jobs reach the preview together, the cover only before the rest.
    EXPECT_EQ(FPrint->ReportGenIdx(), published + 1);
    const TPageArchive& pages = FPrint->Archive();
    ASSERT_EQ(pages.PageCount(), 6);
    EXPECT_TRUE(pages.Pages[0].Texts().contains("Report SiteStatement"));
    EXPECT_TRUE(pages.Pages[1].Texts().contains("Report SiteAppendix"));
    EXPECT_TRUE(pages.Pages[2].Texts().contains("Test Analysis")) << "the cover";
    EXPECT_TRUE(pages.Pages[3].Texts().contains("Table of Contents"));
    EXPECT_TRUE(pages.Pages[4].Texts().contains("Report R9001"));
    EXPECT_TRUE(pages.Pages[5].Texts().contains("Report R9002"));
    // The contents and bookmarks stand on the pages after the earlier jobs.
    ASSERT_EQ(pages.Contents.size(), 2);
    EXPECT_EQ(pages.Contents[0].Page, 5);
    ASSERT_FALSE(pages.Outline.isEmpty());
    EXPECT_EQ(pages.Outline.last().Page, 6);
    EXPECT_EQ(FPrint->PreviewPane()->PageCount(), 6);
    // Each report counted once.
    ASSERT_EQ(FPrint->PreviewLog().Pairs().size(), 1u);
    for (const auto& r : FPrint->PreviewLog().Pairs()[0].Reports)
        EXPECT_EQ(r.second, 1) << r.first.toStdString();
}

// A window asking for its pages in a file: the preview shows every page the
// file holds, and a new generation removes the old file.
TEST_F(PrintContractTest, AFileBackedGenerationPreviewsThePagesOfItsFile)
{
    FWindow->UseFileStream = true;
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->ClickRow(Row("9002"));
    FPrint->GeneratePreview();
    ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    const TArchiveStream& stream = FPrint->ArchiveStream();
    ASSERT_TRUE(stream.FileBacked());
    const QString file = stream.FileName();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(stream.Memory().Pages.isEmpty()) << "the pages live in the file";
    const TPageArchive& shown = FPrint->PreviewPane()->Archive();
    ASSERT_GE(stream.PageCount(), 3) << "cover, contents and the two reports";
    ASSERT_EQ(shown.PageCount(), stream.PageCount());
    for (int i = 0; i < stream.PageCount(); ++i)
        EXPECT_EQ(shown.Pages[i].Texts(), stream.Page(i).Texts()) << "page " << i + 1;
    EXPECT_TRUE(shown.Pages.last().Texts().contains("Report R9002"));

    FPrint->GeneratePreview();
    EXPECT_FALSE(QFile::exists(file)) << "the earlier generation's file is gone";
    EXPECT_EQ(FPrint->PreviewPane()->PageCount(), stream.PageCount());
}

TEST_F(PrintContractTest, CancelledStandaloneJobStopsTheWholeGeneration)
{
    WriteStandaloneReports(FCustomDir.path());
    int calls = 0;
    FWindow->OnHandleCustomPrinting = [&](TfrmZARQPrint* aPrint, bool, bool& aCancel) {
        ++calls;
        aPrint->PrintReport({}, false, aCancel);
        aCancel = true;  // the adviser stopped the window's own run
    };
    Request({FWindow.get()});
    for (const char* id : {"9001", "SiteStatement.rpt"})
        FPrint->ClickRow(Row(id));
    QTemporaryDir out;
    FPrint->Prompts.SavePDFFileName = [&out](const QString&, const QString&) { return out.filePath("run.pdf"); };
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    EXPECT_EQ(calls, 1) << "the combined report is not asked for";
    EXPECT_EQ(FWindow->AfterPrintCount, 1);
    EXPECT_FALSE(QFile::exists(out.filePath("run.pdf")));
    EXPECT_FALSE(FPrint->HasArchive());
    EXPECT_TRUE(FPrint->PDFStream().isEmpty());
    EXPECT_FALSE(FPrint->GeneratingReport());
    EXPECT_TRUE(FPrint->PrintButton()->isEnabled()) << "the window is usable again";
    EXPECT_TRUE(FPrint->Tree()->isEnabled());
}

TEST_F(PrintContractTest, OneFilePerRunGivesTheStandaloneReportItsOwnFile)
{
    if (!PrintHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    WriteStandaloneReports(FCustomDir.path());
    QTemporaryDir out;
    FWindow->MultipleFiles = true;
    int run = 0;
    FWindow->OnHandleCustomPrinting = [&](TfrmZARQPrint* aPrint, bool, bool& aCancel) {
        aPrint->SetReportFileName(aPrint->PrintDirectory() + QStringLiteral("Part%1").arg(++run));
        aPrint->PrintReport({}, false, aCancel);
    };
    FPrint->Prompts.SelectPrintDirectory = [&out](const QString&) { return out.path(); };
    Request({FWindow.get()});
    for (const char* id : {"9001", "SiteStatement.rpt"})
        FPrint->ClickRow(Row(id));
    FPrint->CoverPageBox()->setChecked(false);
    FPrint->UpdateSelectedOutput(trooPDF);
    FPrint->btnPrintClick();
    ASSERT_EQ(run, 2);
    const QString first = PrintPdfPageTexts(QDir(out.path()).filePath("Part1.pdf")).join('\n');
    const QString second = PrintPdfPageTexts(QDir(out.path()).filePath("Part2.pdf")).join('\n');
    EXPECT_TRUE(first.contains("Report SiteStatement")) << first.toStdString();
    EXPECT_FALSE(first.contains("Report R9001"));
    EXPECT_TRUE(second.contains("Report R9001")) << second.toStdString();
    EXPECT_FALSE(second.contains("Report SiteStatement"));
}

TEST_F(PrintContractTest, LiveImagesAreDrawnByTheWindowsThatDrawThem)
{
    QFile ini(QDir(FCustomDir.path()).filePath("TarrowReportsLive.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TESTCALC]\nCount=1\n[TESTCALC_1]\nCATEGORY=Overview\nName=Signed Letter\nFile=SignedLetter.rpt\n");
    ini.close();
    QFile rpt(QDir(FCustomDir.path()).filePath("SignedLetter.rpt"));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    rpt.write("report name=SignedLetter caption=\"Signed Letter\" orientation=portrait\n"
              "  band title height=2\n"
              "    label left=0 top=0 width=6 height=0.4 text=\"Report SignedLetter\" size=14\n"
              "    image name=imgLiveSignature left=0 top=0.5 width=1.5 height=0.5\n"
              "  end\nend\n");
    rpt.close();
    QStringList asked;
    FWindow->OnReportGraphics = [&asked](TZARQReportGraphics& aGraphics) {
        for (int i = 0; i < aGraphics.Count(); ++i) {
            TZARQReportGraphic& g = aGraphics.At(i);
            asked.append(QStringLiteral("%1 %2x%3").arg(g.ChartName()).arg(g.Rect.width()).arg(g.Rect.height()));
            g.UseBitmap = true;
            g.Bitmap = QImage(g.Rect.size(), QImage::Format_RGB32);
            g.Bitmap.fill(Qt::darkGreen);
        }
    };
    auto pictures = [this] {
        int n = 0;
        for (const TArchiveItem& item : FPrint->Archive().Pages.last().Items)
            n += item.Kind == TArchiveItemKind::Image || item.Kind == TArchiveItemKind::Picture;
        return n;
    };
    for (const bool live : {true, false}) {
        asked.clear();
        FWindow->HasLiveImages = live;
        Request({FWindow.get()});
        FPrint->ClickRow(Row("SignedLetter.rpt"));
        FPrint->CoverPageBox()->setChecked(false);
        FPrint->GeneratePreview();
        ASSERT_TRUE(FPrint->HasArchive());
        ASSERT_TRUE(FPrint->Archive().Pages.last().Texts().contains("Report SignedLetter"));
        if (live) {
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_EQ(asked.first(), "imgLiveSignature 144x48");
            EXPECT_EQ(pictures(), 1);
        } else {
            EXPECT_TRUE(asked.isEmpty()) << "a window without live images is not asked";
            EXPECT_EQ(pictures(), 0);
        }
    }
}

TEST_F(PrintContractTest, AppConfigHoldsTheOptionsOfWindowsThatAddSome)
{
    FWindow->OnConfigPrintOptions = [](QFormLayout* aGroup) {
        aGroup->addRow(QStringLiteral("Show Monthly Figures"), new QCheckBox);
    };
    TTestPrintable quiet(QStringLiteral("SECONDCALC"), QStringLiteral("Second Calculator"));
    quiet.OnConfigPrintOptions = [](QFormLayout*) {};
    Request({FWindow.get(), &quiet});
    Request({FWindow.get(), &quiet});  // rebuilt, not added twice
    EXPECT_FALSE(FPrint->AppConfigGroup()->isHidden());
    QStringList shown;
    for (QGroupBox* g : FPrint->AppConfigGroup()->findChildren<QGroupBox*>())
        if (!g->isHidden())
            shown.append(g->title());
    EXPECT_EQ(shown, QStringList{"Test Analysis Options"});
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        FPrint->ClickRow(Row("9001"));
        FPrint->ToggleReportInformation();
        FPrint->resize(1500, 1000);
        FPrint->show();
        QApplication::processEvents();
        FPrint->grab().save(QDir(shots).filePath("print-options.png"));
        FPrint->ToggleReportInformation();
    }

    FWindow->OnConfigPrintOptions = [](QFormLayout*) {};
    Request({FWindow.get()});
    EXPECT_TRUE(FPrint->AppConfigGroup()->isHidden());
}

// A window's options as wide as the batch run's: the settings pane widens
// to show them whole in the print window at 1600 by 1000, and leaves the
// preview its room on a narrower screen.
TEST_F(PrintContractTest, TheSettingsPaneShowsWideOptionsWholeAndLeavesThePreviewItsRoom)
{
    FWindow->OnConfigPrintOptions = [](QFormLayout* aGroup) {
        auto* pair = new QWidget;
        auto* row = new QHBoxLayout(pair);
        row->addWidget(new QPushButton(QStringLiteral("Edit Contrib Analysis Config")));
        row->addWidget(new QPushButton(QStringLiteral("Edit Participant Gap Config")));
        aGroup->addRow(pair);
        aGroup->addRow(QStringLiteral("When Printing to File..."),
                       new QRadioButton(QStringLiteral("Print All Clients to One File, Many Reports a File")));
    };
    Request({FWindow.get()});
    // The print tab of the main window at 1600 by 1000: the screen less the tab list and frames.
    FPrint->resize(1440, 860);
    FPrint->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FPrint.get()));
    QApplication::processEvents();
    QScrollArea* pane = FPrint->SettingsPane();
    ASSERT_NE(pane, nullptr);
    QWidget* settings = pane->widget();
    EXPECT_FALSE(pane->horizontalScrollBar()->isVisible()) << "pane " << pane->width() << ", settings ask "
                                                           << settings->minimumSizeHint().width();
    EXPECT_GE(pane->viewport()->width(), settings->minimumSizeHint().width());

    // On a narrow window the preview keeps its least width; the pane scrolls.
    FPrint->resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(FPrint->width(), 900);
    EXPECT_LE(pane->width(), 900 - TfrmZARQPrint::MinPreviewWidth);
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        FPrint->resize(1440, 860);
        QApplication::processEvents();
        FPrint->grab().save(QDir(shots).filePath("print-wide-options.png"));
    }
    FPrint->hide();
}

TEST_F(PrintContractTest, DoubleClickTogglesReportInformation)
{
    Request({FWindow.get()});
    auto* pane = FPrint->findChild<QWidget*>(QStringLiteral("lgConfig"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(FPrint->ReportInfoGroup()->isHidden());
    QTest::mouseDClick(pane, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(FPrint->ReportInfoGroup()->isHidden());
    const QRegularExpression inches(QStringLiteral("^\\d+\\.\\d\\d\"$"));
    EXPECT_TRUE(inches.match(FPrint->PrintableHeightText()).hasMatch()) << FPrint->PrintableHeightText().toStdString();
    EXPECT_TRUE(inches.match(FPrint->PrintableWidthText()).hasMatch()) << FPrint->PrintableWidthText().toStdString();
    EXPECT_EQ(FPrint->StreamStatusText(), "Assigned, Empty");
    FPrint->ClickRow(Row("9001"));
    FPrint->GeneratePreview();
    EXPECT_EQ(FPrint->StreamStatusText(), QStringLiteral("Has Data [%1]").arg(FPrint->PDFStream().size()));
    QTest::mouseDClick(pane, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(FPrint->ReportInfoGroup()->isHidden());
}

TEST_F(PrintContractTest, DebugWindowOpensOnlyForAnAdministratorInDebugMode)
{
    struct Case
    {
        bool Debug;
        bool Admin;
        bool Opens;
    };
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        TZARQBaseForm::SetDebugMode(c.Debug);
        FPrint->OnIsAdministrator = [&c] { return c.Admin; };
        Request({FWindow.get()});
        TfrmDebugWindow* w = FPrint->ShowDebugWindow();
        EXPECT_EQ(w != nullptr, c.Opens) << "debug " << c.Debug << " admin " << c.Admin;
        auto* button = FPrint->findChild<QPushButton*>(QStringLiteral("btnShowDebugWindow"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(c.Debug && !button->isHidden(), c.Opens) << "the command is offered only then";
        if (w)
            w->close();
    }
    FPrint->OnIsAdministrator = nullptr;
    EXPECT_EQ(FPrint->ShowDebugWindow(), nullptr) << "unknown adviser: refused";
}

TEST_F(PrintContractTest, DebugWindowShowsAndSavesTheReportData)
{
    TZARQBaseForm::SetDebugMode(true);
    FPrint->OnIsAdministrator = [] { return true; };
    Request({FWindow.get()});
    TfrmDebugWindow* w = FPrint->ShowDebugWindow();
    ASSERT_NE(w, nullptr);
    const auto found = w->DataSetList()->findItems(QStringLiteral("plTest"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w->DataSetList()->setCurrentItem(found.first());
    ASSERT_EQ(w->Grid()->rowCount(), 1);
    EXPECT_EQ(w->Grid()->item(0, 0)->text(), "Amount 1,234");

    QTemporaryDir out;
    const QString file = out.filePath("plTest.STM");
    ASSERT_TRUE(w->SaveDataSet(file));
    QStringList fields;
    QList<QStringList> rows;
    ASSERT_TRUE(ReadDebugDataSetFile(file, fields, rows));
    EXPECT_EQ(fields, QStringList{"Amount"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QStringList{"Amount 1,234"});

    // A file that is not one, or is cut short, is refused.
    QFile bad(out.filePath("bad.STM"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a data set");
    bad.close();
    EXPECT_FALSE(ReadDebugDataSetFile(bad.fileName(), fields, rows));
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(out.filePath("cut.STM"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 6));
    cut.close();
    EXPECT_FALSE(ReadDebugDataSetFile(cut.fileName(), fields, rows));
    EXPECT_FALSE(w->SaveDataSet(out.filePath("no/such/folder/x.STM")));
    w->close();
}

TEST_F(PrintContractTest, SelectReportsCalloutWhenNothingIsChosenShownUntilTurnedOff)
{
    auto& callouts = Config().Get<TSetupCallouts>(QStringLiteral("Callouts"));
    callouts.ShowCallouts = true;
    callouts.SetShowMsgType(cmtSelectReport, true);
    FPrint->show();
    Request({FWindow.get()});
    TfrmZARQCallouts& hint = GetCalloutsWindow();
    EXPECT_TRUE(QTest::qWaitFor([&hint] { return hint.isVisible(); }, 2000))
        << "print window shown " << FPrint->isVisible();
    EXPECT_EQ(hint.MsgType(), cmtSelectReport);
    FPrint->BeginClose();
    EXPECT_FALSE(hint.isVisible());

    // With a choice there is nothing to say.
    FPrint->Reports().Clear();
    FWindow->DefaultIDs = QStringLiteral("9001");
    Settings().AutoSelectDefaultReports = true;
    Request({FWindow.get()});
    QTest::qWait(200);
    EXPECT_FALSE(hint.isVisible());

    // Turned off in the balloon: remembered.
    FWindow->DefaultIDs.clear();
    Request({FWindow.get()});
    ASSERT_TRUE(QTest::qWaitFor([&hint] { return hint.isVisible(); }, 2000));
    hint.chkShowNextTime->setChecked(false);
    hint.HideCallout();
    EXPECT_FALSE(callouts.GetShowMsgType(cmtSelectReport));
    Request({FWindow.get()});
    QTest::qWait(200);
    EXPECT_FALSE(hint.isVisible());
    callouts.SetShowMsgType(cmtSelectReport, true);
    FPrint->hide();
}

} // namespace

// A window's own pipelines reach the run after the client's, so its data
// stand in for a pipeline of the same name.
TEST_F(PrintContractTest, AWindowsOwnPipelinesReachTheRun)
{
    FWindow->OnGetReportPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
        auto own = std::make_shared<TMemTablePipeline>(QStringLiteral("plTest"));
        own->AddField(QStringLiteral("Amount"));
        own->AppendRow({QStringLiteral("Amount from the window")});
        aPipelines.Add(std::shared_ptr<const TDataPipeline>(own));
    };
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    FPrint->CoverPageBox()->setChecked(false);
    FPrint->GeneratePreview();
    ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    QStringList texts;
    for (const TArchivePage& page : FPrint->Archive().Pages)
        texts << page.Texts();
    EXPECT_TRUE(texts.join('\n').contains("Amount from the window")) << texts.join('\n').toStdString();
    EXPECT_FALSE(texts.join('\n').contains("Amount 1,234"));
}

TEST_F(PrintContractTest, AWindowFailingInBeforePrintIsReportedAndThePrintWindowStaysUsable)
{
    Request({FWindow.get()});
    FPrint->ClickRow(Row("9001"));
    QStringList errors;
    FPrint->Prompts.Error = [&errors](const QString& aText, const QString& aCaption) {
        errors << aCaption + ": " + aText;
    };
    FWindow->OnBeforePrint = [](QObject*, const TPrintSetStatus&, const TPrintGetCancel&, const TZARQReportInfoProc&) {
        throw std::runtime_error("The plan could not be read.");
    };
    FPrint->GeneratePreview();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Unable to Generate Report: The plan could not be read.")});
    EXPECT_FALSE(FPrint->HasArchive());
    EXPECT_EQ(FWindow->AfterPrintCount, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The next generation runs: nothing was left marked as generating.
    FWindow->OnBeforePrint = nullptr;
    FPrint->GeneratePreview();
    EXPECT_TRUE(FPrint->HasArchive());
    EXPECT_EQ(FPrint->GenerationCount(), 1);
}
