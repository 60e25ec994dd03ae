#include "BatchWindowTestSupport.h"
#include "GapRunOfAState.h"

#include "../support/FakePrintTarget.h"
#include "../support/ShippedBooks.h"
#include "batch/engine/OldLayoutLists.h"
#include "batch/engine/ZARQConfigs.h"
#include "platform/firebird/FBError.h"
#include "batch/paycheck/BPRecords.h"
#include "batch/print/BPPdfTarget.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/filters/FilterConditions.h"
#include "../support/ParticipantGenerator.h"
#include "batch/window/BatchPrintTarget.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "reports/ReportCatalogue.h"
#include "database/access/DBAccess.h"
#include "foundation/model/RetireFundTypes.h"
#include "model/plans/PlanServices.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "ui/report/print/ZARQPrint.h"
#include "ui/framework/ZARQRibbon.h"
#include "batch/window/BPProgressDlg.h"
#include "batch/window/BPReportLayoutEditor.h"
#include "batch/window/BatchGapLayoutEditor.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "ui/report/archive/SetupReportAppearance.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "../support/PdfText.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

using DateTime::EncodeDate;

TEST(BatchProgressDlgTest, EstimatesFollowTheTimePerParticipantFromTheThird)
{
    const TDateTime start = EncodeDate(2026, 3, 15);
    Clock::TFixedClock clock(start);
    TfrmBPProgressDlg dlg;
    EXPECT_EQ(dlg.StartTime(), start);
    dlg.SetCount(10);
    for (int p : {1, 2}) {
        dlg.SetPosition(p);
        EXPECT_EQ(dlg.lliEstTime->text(), QStringLiteral("N/A"));
        EXPECT_EQ(dlg.lliEstTotalTime->text(), QStringLiteral("N/A"));
    }
    Clock::SetFixed(start + 20.0 / 86400.0);
    dlg.SetPosition(3);
    EXPECT_EQ(dlg.lliEstTime->text(), QStringLiteral("1:20")) << "(10 - 3 + 1) x 10 seconds";
    EXPECT_EQ(dlg.lliEstTotalTime->text(), QStringLiteral("1:40"));
    EXPECT_EQ(dlg.cxProgressBar1->value(), 3);
    EXPECT_EQ(dlg.cxProgressBar1->maximum(), 10);

    bool answer = false;
    dlg.AskCancel = [&answer] { return answer; };
    dlg.btnCancelClick();
    EXPECT_FALSE(dlg.Cancel());
    EXPECT_TRUE(dlg.btnCancel->isEnabled()) << "No leaves the run going";
    answer = true;
    dlg.btnCancelClick();
    EXPECT_TRUE(dlg.Cancel());
    EXPECT_FALSE(dlg.btnCancel->isEnabled());
    bool cancel = false;
    dlg.SetProgress(QStringLiteral("Calculating Paycheck 4 of 10"), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(dlg.lliProgress->text(), QStringLiteral("Calculating Paycheck 4 of 10"));
}

// A group of participants of one 401(k) employer, run from the window.
class BatchWindowRunTest : public BatchWindowTest
{
protected:
    void SetUp() override
    {
        BatchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        Employer = AddEmployer(QStringLiteral("Acme"));
        Set("EMPLOYERINFO", "EMPLOYER_ID", Employer, "PRIMARYTSATYPE", 1);
        for (const char* last : {"Able", "Baker", "Cole", "Dunn", "Ellis"}) {
            const Person p = AddClient(QStringLiteral("Pat"), QString::fromLatin1(last), EncodeDate(1980, 3, 10), 65, 3);
            AddPaycheck(p.PersonId, Employer, 2000);
            Set("PERSONINFO", "PERSON_ID", p.PersonId, "DCBALANCE", 20000);
            if (QLatin1String(last) == QLatin1String("Able")) {
                Spouse = AddSpouse(p.ClientId, EncodeDate(1982, 6, 1));
                Set("CLIENTINFO", "CLIENT_ID", p.ClientId, "SPOUSENAME", QStringLiteral("Sam"));
            }
        }
    }
    std::unique_ptr<TfrmChildBatchPaycheck> OpenForGap(const std::function<void(TBatchGapReportLayout&)>& aEdit = {})
    {
        // The run reads its layout from the store: no Social Security, 40 % of pay needed.
        TBatchGapReportLayout layout(-1, QStringLiteral("Test"));
        layout.SocialSecurity.Include = false;
        layout.RetireIncomePercent = 40;
        if (aEdit)
            aEdit(layout);
        TMemIniFile ini;
        layout.SaveSettings(ini, TdmZARQConfigs::LayoutSection());
        const int id = TdmZARQConfigs(DB()).SaveConfig(tcitBatchGap, -1, layout.Name, ini);
        auto w = Open();
        w->icbBatchGapConfigs->setCurrentIndex(w->icbBatchGapConfigs->findData(id));
        w->lrbGapAnalysis->click();
        w->lrbEmployer->click();
        w->lcbEmployer->setCurrentIndex(w->lcbEmployer->findData(Employer));
        w->icbSortOrder->setCurrentIndex(1);
        w->BookTexts = ShippedBookTexts();
        w->UpdateReportCount();
        return w;
    }
    int Employer = 0;
    Person Spouse;
    Clock::TFixedClock FClock{EncodeDate(2026, 3, 15)};
};

TEST_F(BatchWindowRunTest, NothingToPrintIsRefusedWithItsMessage)
{
    auto w = Open();
    w->lrbGapAnalysis->click();
    w->lrbClient->click();
    w->UpdateReportCount();
    ASSERT_EQ(w->PaycheckCount(), 0);
    EXPECT_FALSE(w->PreparePrint());
    EXPECT_EQ(Errors, QStringList{"No Paychecks to Process: There are no paychecks in the selected criteria and "
                                  "therefore they can not be printed."});
    w->lrbAllPaychecks->click();
    w->UpdateReportCount();
    EXPECT_TRUE(w->PreparePrint());
    w->lrbParticipantBM->click();
    w->UpdateReportCount();
    EXPECT_TRUE(w->PreparePrint()) << "the Participant Gap Summary prints too";
    EXPECT_TRUE(w->PrintAvailable());
}

TEST_F(BatchWindowRunTest, PreviewShowsTheFirstReportWithoutProgressWindow)
{
    auto w = OpenForGap();
    ASSERT_EQ(w->PaycheckCount(), 5);
    bool shown = false;
    w->OnProgressDlgCreated = [&shown](TfrmBPProgressDlg&) { shown = true; };
    TFakePrintTarget print;
    print.ToFile = false;
    bool cancel = false;
    w->RunBatch(print, true, cancel);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(cancel);
    ASSERT_EQ(print.Titles.size(), 1);
    EXPECT_TRUE(print.Titles[0].contains(QStringLiteral("Able"))) << print.Titles[0].toStdString();
    EXPECT_EQ(w->ProgressDlg(), nullptr);
}

TEST_F(BatchWindowRunTest, CancelInTheProgressWindowStopsAtTheNextParticipant)
{
    auto w = OpenForGap();
    int cancelled = 0;
    w->OnProgressDlgCreated = [&](TfrmBPProgressDlg& aDlg) {
        aDlg.AskCancel = [] { return true; };
        QObject::connect(aDlg.cxProgressBar1, &QProgressBar::valueChanged, &aDlg, [&aDlg, &cancelled](int aValue) {
            if (aValue == 2 && !cancelled++)
                aDlg.btnCancelClick();
        });
    };
    bool told = false;
    w->OnCancelPrint = [&told](TfrmZARQPrintable*) { told = true; };
    TFakePrintTarget print;
    w->PrintConfig.ReportsPerFile = 0;
    bool cancel = false;
    w->RunBatch(print, false, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(told) << "the print window is told to cancel";
    EXPECT_TRUE(w->Engine().CancelPrinting());
    EXPECT_EQ(print.Titles.size(), 1) << "the second participant's progress asked; it never printed";
    EXPECT_EQ(w->Engine().ReportsPerFile, 1) << "reports per file 0 is sent as 1";
    ASSERT_EQ(print.Files.size(), 1u) << "the file written before Cancel stays";
    EXPECT_EQ(w->ProgressDlg(), nullptr);
    EXPECT_FALSE(w->Running());
}

TEST_F(BatchWindowRunTest, GapRunPrintsPdfFilesWithTheParticipantsAndTheSpouseOnTheCover)
{
    auto w = OpenForGap();
    w->UpdateReportCount();
    EXPECT_EQ(w->PaycheckCount(), 5);
    AddPaycheck(Spouse.PersonId, Employer, 1500);
    w->lcbIncludeSpouse->click();
    w->UpdateReportCount();
    EXPECT_EQ(w->PaycheckCount(), 6) << "the paid spouse joins";
    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    QTemporaryDir out;
    TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGap1414.rpt")), pipelines, out.path());
    target.Hooks = hooks;
    w->PrintConfig.ReportsPerFile = 3;
    QStringList covers;
    target.Cancelled = [&] {
        covers << w->GetClientCoverFieldValue(QStringLiteral("ClientAndSpouseName")).toString() + QLatin1Char('/') +
                      w->GetClientCoverFieldValue(QStringLiteral("ClientEmployer")).toString();
        return false;
    };
    bool cancel = false;
    w->RunBatch(target, false, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w->BatchGapLayout.Name, QStringLiteral("Test"));
    EXPECT_DOUBLE_EQ(w->BatchGapLayout.RetireIncomePercent, 40) << "the run used the stored layout";
    EXPECT_TRUE(covers.contains(QStringLiteral("Sam Able/Acme"))) << covers.join(',').toStdString();
    EXPECT_TRUE(covers.contains(QStringLiteral("Pat Able/Acme")));
    ASSERT_EQ(target.Written.size(), 2);
    const QString first = PdfText(target.Written[0]);
    // Every figure of the assumptions prints on the line of its caption.
    for (const char* line : {"Income per Paycheck\\s+2,000", "Paychecks per Year\\s+26", "Income Replacement Ratio\\s+40%",
                             "Before Retirement\\s+6%"})
        EXPECT_TRUE(first.contains(QRegularExpression(QLatin1String(line)))) << line << "\n" << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("benefits are not included"))
                || first.contains(QStringLiteral("bene\uFB01ts are not included")))
        << "a text line of the assumptions prints";
    EXPECT_TRUE(first.contains(QStringLiteral("Monthly Retirement Income"))) << "the income chart";
    EXPECT_TRUE(first.contains(QStringLiteral("Plan Account")));
    EXPECT_TRUE(first.contains(QStringLiteral("Pat Able"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Pat Baker")));
    const QString second = PdfText(target.Written[1]);
    for (const char* name : {"Pat Cole", "Pat Dunn", "Pat Ellis"})
        EXPECT_TRUE(second.contains(QLatin1String(name))) << name;
}

// "Include Background" prints the Participant Gap report's shaded heading
// bands and panels; without it one participant's report prints the same
// texts on a plain page.
TEST_F(BatchWindowRunTest, TheGapReportsBackgroundPrintsOnlyWhenIncluded)
{
    auto w = OpenForGap();
    w->lrbClient->click();
    w->FocusClientRow(0);
    w->UpdateReportCount();
    ASSERT_EQ(w->PaycheckCount(), 1);
    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    // The fill of the title band and section headings, drawn nowhere else.
    const QColor headingBand(0xDC, 0xE6, 0xF2);
    for (const int report : {1414, 1971}) {
        SCOPED_TRACE(report);
        QString texts[2];
        int pixels[2] = {};
        for (const bool background : {true, false}) {
            QTemporaryDir out;
            TBPPdfTarget target(ReportTemplate::Parse(TReportTemplatesDB::BuiltIn().TemplateText(report)), pipelines,
                                out.path());
            target.Hooks = hooks;
            w->PrintConfig.IncludeBatchGapBackground = background;
            bool cancel = false;
            w->RunBatch(target, false, cancel);
            ASSERT_FALSE(cancel);
            ASSERT_EQ(target.Written.size(), 1);
            texts[background] = PdfText(target.Written[0]);
            pixels[background] = PdfPixelsOfColour(target.Written[0], headingBand);
        }
        EXPECT_GT(pixels[true], 500) << "the title band and the section headings are shaded";
        EXPECT_EQ(pixels[false], 0) << "no shading without the background";
        EXPECT_FALSE(texts[true].trimmed().isEmpty());
        EXPECT_EQ(texts[true], texts[false]) << "every figure and caption prints either way";
        for (const char* caption : {"Participant Gap Analysis", "Paycheck Comparison", "Alternative Solutions",
                                    "Monthly Retirement Income"})
            EXPECT_TRUE(texts[false].contains(QLatin1String(caption))) << caption;
    }
}

// With a file stream each job's pages wait in a temporary file: the same
// text is printed, and no file is left after the run, nor after a Cancel.
TEST_F(BatchWindowRunTest, AFileStreamRunPrintsWhatTheMemoryRunPrintsAndLeavesNoFile)
{
    auto w = OpenForGap();
    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    QTemporaryDir spool;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", spool.path().toLocal8Bit());
    const auto restore = qScopeGuard([&oldTemp] { qputenv("TMPDIR", oldTemp); });
    const auto spoolFiles = [&spool] { return QDir(spool.path()).entryList({QStringLiteral("RPT*")}, QDir::Files); };
    w->PrintConfig.ReportsPerFile = 5;
    const auto makeTarget = [&](const QTemporaryDir& aOut, bool aFileStream) {
        auto target = std::make_unique<TBPPdfTarget>(
            ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGap1414.rpt")), pipelines, aOut.path());
        target->Hooks = hooks;
        target->UseFileStream = aFileStream;
        return target;
    };
    QStringList texts;
    for (const bool fileStream : {false, true}) {
        SCOPED_TRACE(fileStream);
        QTemporaryDir out;
        auto made = makeTarget(out, fileStream);
        TBPPdfTarget& target = *made;
        int seen = 0;
        target.Cancelled = [&] {
            seen = std::max(seen, int(spoolFiles().size()));
            return false;
        };
        bool cancel = false;
        w->RunBatch(target, false, cancel);
        ASSERT_FALSE(cancel);
        ASSERT_EQ(target.Written.size(), 1);
        EXPECT_EQ(seen, fileStream ? 1 : 0) << "the job's pages wait in a file only with a file stream";
        EXPECT_TRUE(spoolFiles().isEmpty()) << "the file goes once the PDF is written";
        texts << PdfText(target.Written[0]);
    }
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Pat Ellis")));
    EXPECT_EQ(texts[1], texts[0]);

    QTemporaryDir out;
    auto made = makeTarget(out, true);
    TBPPdfTarget& target = *made;
    int asked = 0;
    target.Cancelled = [&] { return ++asked == 3; };
    bool cancel = false;
    w->RunBatch(target, false, cancel);
    EXPECT_TRUE(target.Written.isEmpty()) << "a cancelled job writes nothing";
    EXPECT_TRUE(spoolFiles().isEmpty()) << "and its pages' file goes";
}

TEST_F(BatchWindowRunTest, ContributionAnalysisRunPrintsThePaycheckAtEveryLevel)
{
    auto w = OpenForGap();
    w->lrbContribAnalysis->click();
    ASSERT_GE(w->icbContribAnalysisConfig->currentIndex(), 0) << "the default layouts were made on opening";
    w->UpdateReportCount();
    ASSERT_TRUE(w->PrintAvailable());
    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    QTemporaryDir out;
    TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchPay1267.rpt")), pipelines,
                        out.path());
    w->PrintConfig.ReportsPerFile = 5;
    bool cancel = false;
    w->RunBatch(target, false, cancel);
    EXPECT_FALSE(cancel);
    ASSERT_EQ(target.Written.size(), 1) << w->Engine().GenerationLog().join('\n').toStdString();
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(target.Written[0], QDir(dir).filePath(QStringLiteral("batch-contribution-analysis.pdf")));
    const QString text = PdfText(target.Written[0]);
    for (const char* expected : {"Contribution Analysis", "Pat Able", "Pat Ellis", "Amount Deferred", "Gross Income",
                                 "Take Home Pay", "Tax Savings", "Annual Raises", "Tax Withholding Information",
                                 "2,000", "N/A", "Rates of Return", "Retirement",
                                 "Projected account balances at various rates of return at retirement",
                                 "The hypothetical cost in the retirement-account-value for deposits that earned 6% "
                                 "prior to retirement.", "Years to Wait", "1 Year", "3 Years",
                                 "Monthly Income, No Annual Increases, and Deplete Account Balance",
                                 "Monthly Income, No Annual Increases, and Maintain Account Balance",
                                 "Intial Monthly Income, Annual Increases by In",
                                 "Account balances are from accumulation earning 6% prior to retirement.",
                                 "Life Expectancy"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.left(1500).toStdString();

    // With the gap: the same participants are solved and their Contribution Analysis still prints.
    w->lrbGapAnalysis->click();
    w->lcbIncludeContribAnalysisWithGap->click();
    ASSERT_EQ(w->GetBatchProcessType(), bptGapWithPay);
    ASSERT_TRUE(w->PrintAvailable());
    QTemporaryDir withGap;
    TBPPdfTarget both(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchPay1267.rpt")), pipelines,
                      withGap.path());
    w->RunBatch(both, false, cancel);
    ASSERT_EQ(both.Written.size(), 1);
    EXPECT_TRUE(PdfText(both.Written[0]).contains(QStringLiteral("Amount Deferred")));
    for (const QString& line : w->Engine().GenerationLog())
        EXPECT_FALSE(line.contains(QStringLiteral("Removed"))) << line.toStdString();
}

TEST_F(BatchWindowRunTest, TheLogAfterARunIsShownAsATabAndAnnounced)
{
    auto w = Open();
    w->Engine().AddToGenerationLog(QStringLiteral("Pat Baker: Removed: no plan"));
    // The engine empties its log when a run starts; AfterPrint reads what the last run left.
    w->AfterPrint();
    ASSERT_EQ(Infos.size(), 1);
    EXPECT_EQ(Infos[0], QStringLiteral("The following log item was noted when generating the report(s):\r\r    "
                                       "Pat Baker: Removed: no plan"));
    EXPECT_EQ(w->lgRoot->count(), 2);
    EXPECT_EQ(w->lgRoot->tabText(1), QStringLiteral("Report Generation Log"));
    w->Engine().AddToGenerationLog(QStringLiteral("two"));
    w->Engine().AddToGenerationLog(QStringLiteral("three"));
    w->AfterPrint();
    EXPECT_EQ(Infos[1], QStringLiteral("A log was generated during report generation. The log can be viewed in "
                                       "\"Report Generation Log\" tab located in the Batch Processing calculator."));
    EXPECT_EQ(w->memReportGenLog->toPlainText().split('\n').size(), 3);
    w->ShowReportLog(false);
    EXPECT_EQ(w->lgRoot->count(), 1);
}

TEST_F(BatchWindowRunTest, PrintWindowAnswersFollowTheProcess)
{
    auto w = Open();
    struct Case { QRadioButton* Process; bool WithPay; bool Esop; const char* Type; QStringList Props; TZARQReportEnabled Want; };
    const Case cases[] = {
        {w->lrbGapAnalysis, false, false, "BatchProc", {"BatchGap"}, treTrue},
        {w->lrbGapAnalysis, false, false, "BatchProc", {"BatchGap", "ESOP"}, treTrue},
        {w->lrbGapAnalysis, false, true, "BatchProc", {"BatchGap"}, treFalse},
        {w->lrbGapAnalysis, false, true, "BatchProc", {"BatchGap", "ESOP"}, treTrue},
        {w->lrbGapAnalysis, false, false, "BatchProc", {"BatchPay"}, treFalse},
        {w->lrbGapAnalysis, true, false, "BatchProc", {"BatchPay"}, treTrue},
        {w->lrbGapAnalysis, false, false, "Other", {"BatchGap"}, treUnassigned},
        {w->lrbGapAnalysis, false, false, "batchproc", {}, treTrue},
        {w->lrbContribAnalysis, false, false, "BatchProc", {"BatchGap"}, treFalse},
        {w->lrbContribAnalysis, false, false, "BatchProc", {"BatchPay"}, treTrue},
        {w->lrbContribAnalysis, false, false, "BatchProc", {"Other"}, treFalse},
        {w->lrbParticipantBM, false, false, "Other", {"BatchGap"}, treTrue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Props.join(',').toStdString());
        c.Process->click();
        if (w->lcbIncludeContribAnalysisWithGap->isChecked() != c.WithPay)
            w->lcbIncludeContribAnalysisWithGap->click();
        w->BatchGapLayout.ESOP.Active = c.Esop;
        QString name;
        EXPECT_EQ(w->GetEnableReport(QString::fromLatin1(c.Type), {}, name, c.Props), c.Want);
    }
    w->lrbGapAnalysis->click();
    if (w->lcbIncludeContribAnalysisWithGap->isChecked())
        w->lcbIncludeContribAnalysisWithGap->click();
    EXPECT_EQ(w->GetLanguageIDs(), (QList<int>{16, 13}));
    EXPECT_EQ(w->GetCoverTitle(), QStringLiteral("Retirement Gap Analysis Report"));
    w->PrintConfig.ClientsPerFileMethod = bprocOnePerFile;
    EXPECT_TRUE(w->GetPrintMultipleFiles());
    EXPECT_FALSE(w->GetUseFileStreamForCreatingReports());
    w->PrintConfig.ClientsPerFileMethod = bprocManyPerFile;
    w->PrintConfig.ReportsPerFile = 150;
    EXPECT_TRUE(w->GetUseFileStreamForCreatingReports()) << "150 per file is above the threshold 100";
    w->PrintConfig.ReportsPerFile = 100;
    EXPECT_FALSE(w->GetUseFileStreamForCreatingReports());
    Config.FAlwaysUseFileStream = true;
    EXPECT_TRUE(w->GetUseFileStreamForCreatingReports()) << "the setting asks for a file whatever the count";
    w->PrintConfig.ClientsPerFileMethod = bprocOnePerFile;
    EXPECT_FALSE(w->GetUseFileStreamForCreatingReports()) << "one client per file never needs one";
    Config.FAlwaysUseFileStream = false;
    w->PrintConfig.ClientsPerFileMethod = bprocManyPerFile;
    Config.FMemoryStreamReportMaxThreshold = 20;
    w->PrintConfig.ReportsPerFile = 21;
    EXPECT_TRUE(w->GetUseFileStreamForCreatingReports()) << "the threshold comes from the settings";
    w->lrbParticipantBM->click();
    EXPECT_EQ(w->GetReportType(), QStringLiteral("BatchGapSum"));
    EXPECT_FALSE(w->GetPrintMultipleFiles());
}

// The print window opened for each process checks the reports the process
// chooses by default among those it offers; a choice stored under ids the
// catalogue has since given other reports leaves the same defaults.
TEST_F(BatchWindowRunTest, ThePrintWindowChecksTheDefaultReportsOfEachProcess)
{
    auto w = OpenForGap();
    TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
    TfrmZARQPrint print(nullptr, catalogue, &DB());
    print.OnGetActivePrintable = [&w] { return w.get(); };
    auto& setup = ::Config().Get<TReportsSetup>();
    const auto restore = qScopeGuard([&setup, kept = setup.AutoSelectDefaultReports] {
        setup.AutoSelectDefaultReports = kept;
        setup.DefaultConfigs.Clear();
    });
    setup.AutoSelectDefaultReports = true;
    const struct
    {
        const char* Name;
        QRadioButton* Process;
        bool WithPay;
        QStringList Stored; // a choice kept from an earlier print; empty for none
        QStringList Checked;
        QStringList Unchecked;
    } cases[] = {
        {"Contribution Analysis", w->lrbContribAnalysis, false, {}, {"1267"}, {}},
        {"Participant Gap", w->lrbGapAnalysis, false, {}, {"1414"}, {"1971"}},
        {"Gap with Contribution Analysis", w->lrbGapAnalysis, true, {}, {"1267", "1414"}, {"1971"}},
        {"Participant Gap, stored under the old id", w->lrbGapAnalysis, false, {"1970"}, {"1414"}, {"1971"}},
        {"Contribution Analysis, stored under the old id", w->lrbContribAnalysis, false, {"2110"}, {"1267"}, {}},
        {"Participant Gap, the ESOP variant stored", w->lrbGapAnalysis, false, {"1971"}, {"1971"}, {"1414"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Process->click();
        if (w->lcbIncludeContribAnalysisWithGap->isChecked() != c.WithPay)
            w->lcbIncludeContribAnalysisWithGap->click();
        setup.DefaultConfigs.Clear();
        print.Reports().Clear();
        w->GetReportInfo(print.Reports());
        print.PrepareDisplay();
        if (!c.Stored.isEmpty()) {
            // Stored under the key the print window itself writes.
            print.SaveDefaultReportList(setup.DefaultConfigs);
            ASSERT_GT(setup.DefaultConfigs.Count(), 0);
            for (int i = 0; i < setup.DefaultConfigs.Count(); ++i)
                setup.DefaultConfigs.Items(i).CheckedReportIDs = c.Stored;
            print.PrepareDisplay();
        }
        for (const QString& id : c.Checked) {
            ASSERT_NE(print.FindNodeByReportID(id), nullptr) << id.toStdString() << " offered";
            EXPECT_TRUE(print.IsNodeSelected(print.FindNodeByReportID(id))) << id.toStdString();
        }
        for (const QString& id : c.Unchecked) {
            if (QTreeWidgetItem* row = print.FindNodeByReportID(id)) {
                EXPECT_FALSE(print.IsNodeSelected(row)) << id.toStdString();
            }
        }
        for (const char* gone : {"1970", "2110"})
            EXPECT_EQ(print.FindNodeByReportID(QLatin1String(gone)), nullptr) << gone;
    }
}

TEST_F(BatchWindowRunTest, LayoutsComeFromTheStoreWithTheirDefaultsOnTheFirstOpening)
{
    QStringList names;
    {
        auto w = Open();
        for (int i = 0; i < w->icbContribAnalysisConfig->count(); ++i)
            names << w->icbContribAnalysisConfig->itemText(i);
        EXPECT_EQ(names, (QStringList{"Default", "Graphical", "No Graphics", "Short", "Simple"}));
        ASSERT_EQ(w->icbBatchGapConfigs->count(), 1);
        EXPECT_EQ(w->icbBatchGapConfigs->itemText(0), QStringLiteral("Default"));
        EXPECT_EQ(w->BatchGapConfigs().Count() + w->ContribAnalysisConfigs().Count(), 6);
        w->icbContribAnalysisConfig->setCurrentIndex(3);
    }
    const int chosen = Config.FBatchPayReportLayoutID;
    auto again = Open();
    EXPECT_EQ(again->ContribAnalysisConfigs().Count(), 5) << "a second opening adds none";
    EXPECT_EQ(again->icbContribAnalysisConfig->currentData().toInt(), chosen);
    EXPECT_EQ(again->icbContribAnalysisConfig->currentText(), QStringLiteral("Short"));

    // A chosen layout whose row has left the store stops the print with its reason.
    TdmZARQConfigs(DB()).DeleteConfig(again->icbBatchGapConfigs->currentData().toInt());
    again->lrbGapAnalysis->click();
    again->UpdateReportCount();
    try {
        again->LoadBatchGapLayout();
        ADD_FAILURE() << "a missing layout must raise";
    } catch (const EZARQConfigError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Unable to load ZARQ Config #%1").arg(again->icbBatchGapConfigs->currentData().toInt()));
    }
}

TEST_F(BatchWindowRunTest, PrintOptionsShowWhatTheProcessUsesAndKeepTheirValues)
{
    auto w = Open();
    w->lrbGapAnalysis->click();
    QWidget group;
    auto* form = new QFormLayout(&group);
    w->ConfigPrintOptions(form);
    TBatchProcPrintConfigEditor& o = w->PrintConfig;
    ASSERT_TRUE(o.chkIncludeBackground && o.rbSeparateFiles && o.speReportsPerFile);
    EXPECT_TRUE(o.rbSingleFile->isChecked()) << "many clients per file at first";
    EXPECT_EQ(o.speReportsPerFile->minimum(), 1);
    EXPECT_EQ(o.speReportsPerFile->maximum(), 1000);
    EXPECT_TRUE(form->isRowVisible(o.chkIncludeBackground));
    o.rbSeparateFiles->setChecked(true);
    EXPECT_EQ(o.ClientsPerFileMethod, bprocOnePerFile);
    EXPECT_FALSE(o.speReportsPerFile->isEnabled());
    EXPECT_TRUE(w->GetPrintMultipleFiles());
    o.chkIncludeBackground->setChecked(false);

    w->lrbContribAnalysis->click();
    QWidget other;
    auto* form2 = new QFormLayout(&other);
    w->ConfigPrintOptions(form2);
    EXPECT_FALSE(form2->isRowVisible(o.chkIncludeBackground)) << "the background belongs to the gap reports";
    EXPECT_TRUE(o.rbSeparateFiles->isChecked()) << "the choice stays for the next print";
    w.reset();
    EXPECT_EQ(Config.FClientsPerFileMethod, bprocOnePerFile);
    EXPECT_FALSE(Config.FIncludeBatchGapBackground);
}

TEST_F(BatchWindowRunTest, GapLayoutEditorStoresRenamesAndDeletesLayouts)
{
    auto w = Open();
    w->lrbGapAnalysis->click();
    QStringList asked;
    w->OnShowLayoutEditor = [&](TfrmBatchGapReportLayoutEditor& e) {
        e.Prompts.Ask = [&asked](const QString& aText, const QString&) {
            asked << aText;
            return true;
        };
        e.Prompts.Error = [&asked](const QString& aText, const QString&) { asked << aText; };
        QString next = QStringLiteral("Retirees");
        e.Prompts.InputName = [&next](const QString&, const QString&, QString& aValue) {
            aValue = next;
            return true;
        };
        EXPECT_EQ(e.Layout().Name, QStringLiteral("Default"));
        e.speRetireIncomePercent->setValue(70);
        e.chkIncludeSocialSecurity->setChecked(false);
        e.btnNewClick();   // stores Default's edits, then shows the new layout
        EXPECT_EQ(e.Layout().Name, QStringLiteral("Retirees"));
        e.btnNewClick();
        EXPECT_EQ(asked.last(), QStringLiteral("A layout named Retirees exists already."));
        next = QStringLiteral("Near Retirement");
        e.btnRenameClick();
        e.speRetireROR->setValue(4);
        // Tiers typed out of order still apply from the lowest limit up.
        e.cbRothContribChangeBasis->setCurrentIndex(bpccbIncome);
        e.tblRothTiers->AddRow({80000, rsifoRothOnly, bppioRoth});
        e.tblRothTiers->AddRow({40000, rsifoPreTaxOnly, bppioEven});
        e.cbRothIncFundOption->setCurrentIndex(rsifoBothSameValue);
        e.chkUseMinimumRaise->setChecked(true);
        e.speMinimumAnnualRaise->setValue(1.5);
        e.cbWordChoiceRaises->setCurrentIndex(bpwcrIncreases);
        e.chkVisibleGrids->setChecked(false);
        e.chkCharts3D->setChecked(true);
        e.chkShowIncomeAboveNeed->setChecked(true);
        // A colour that is not #RRGGBB keeps the adviser on the layout.
        e.edtSummaryColors->setText(QStringLiteral("#1F3864, blue-ish"));
        EXPECT_FALSE(e.StoreLayout());
        EXPECT_EQ(asked.last(), QStringLiteral("Bar Colors: \"blue-ish\" is not a color of the form #RRGGBB."));
        e.edtSummaryColors->setText(QStringLiteral("#1F3864, #ed7d31"));
        e.chkSummaryCharts[bgscYosRange - 1]->setChecked(false);
        e.chkSummaryCharts[bgscIncomeSources - 1]->setChecked(false);
        e.clrSSAct->SetColorValue(MakeColor(0x10, 0x20, 0x30));
        e.clrShortfall->SetColorValue(MakeColor(0xFF, 0x00, 0x80));
        EXPECT_TRUE(e.StoreLayout());
    };
    w->EditBatchGapLayout();
    QStringList names;
    for (int i = 0; i < w->icbBatchGapConfigs->count(); ++i)
        names << w->icbBatchGapConfigs->itemText(i);
    EXPECT_EQ(names, (QStringList{"Default", "Near Retirement"}));
    EXPECT_EQ(w->icbBatchGapConfigs->currentText(), QStringLiteral("Near Retirement"));
    const TBatchGapReportLayout edited = w->LoadBatchGapLayout();
    EXPECT_DOUBLE_EQ(edited.RetireROR, 4);
    EXPECT_EQ(edited.RothAct.ContribChangeBasis, bpccbIncome);
    EXPECT_EQ(edited.RothAct.IncFundOption, rsifoBothSameValue);
    ASSERT_EQ(edited.RothAct.Tiers.Items.size(), 2u);
    struct TTierCase { double Income; double TierLimit; }; // 0: past the last tier
    const TTierCase tiers[] = {{30000, 40000}, {40000, 40000}, {50000, 80000}, {90000, 0}};
    for (const TTierCase& c : tiers) {
        const TBGRothContribTier* found = edited.RothAct.Tiers.FindTier(c.Income);
        EXPECT_EQ(found ? found->Limit : 0.0, c.TierLimit) << c.Income;
    }
    EXPECT_EQ(edited.RothAct.Tiers.Items[0].IncFundOption, rsifoPreTaxOnly);
    EXPECT_EQ(edited.RothAct.Tiers.Items[0].ProportionalIncOption, bppioEven);
    EXPECT_EQ(edited.RothAct.Tiers.Items[1].IncFundOption, rsifoRothOnly);
    EXPECT_TRUE(edited.SocialSecurity.UseMinimumRaise);
    EXPECT_DOUBLE_EQ(edited.SocialSecurity.MinimumAnnualRaise, 1.5);
    EXPECT_EQ(edited.WordChoiceRaises, bpwcrIncreases);
    EXPECT_FALSE(edited.SummaryOptions.VisibleGrids);
    EXPECT_TRUE(edited.SummaryOptions.Charts3D);
    EXPECT_TRUE(edited.ShowIncomeAboveNeed);
    EXPECT_EQ(edited.SummaryOptions.Colors,
              (std::vector<TColor>{MakeColor(0x1F, 0x38, 0x64), MakeColor(0xED, 0x7D, 0x31)}));
    // The charts keep their order; the two cleared ones no longer print.
    EXPECT_EQ(edited.SummaryOptions.Charts,
              (std::vector<TBGSummaryChart>{{bgscAgeRange, true}, {bgscIncomeRange, true}, {bgscYosRange, false},
                                            {bgscContribRange, true}, {bgscReplaceRange, true},
                                            {bgscIncomeSources, false}}));
    EXPECT_EQ(edited.ChartOptions.SSActColor, MakeColor(0x10, 0x20, 0x30));
    EXPECT_EQ(edited.ChartOptions.PreTaxActColor, TBGChartOptions().PreTaxActColor);
    EXPECT_EQ(edited.ChartOptions.ShortfallColor, MakeColor(0xFF, 0x00, 0x80));
    w->icbBatchGapConfigs->setCurrentIndex(0);
    const TBatchGapReportLayout stored = w->LoadBatchGapLayout();
    EXPECT_DOUBLE_EQ(stored.RetireIncomePercent, 70);
    EXPECT_FALSE(stored.SocialSecurity.Include);

    // Deleting every layout brings the default back on the next listing.
    w->OnShowLayoutEditor = [&](TfrmBatchGapReportLayoutEditor& e) {
        e.Prompts.Ask = [&asked](const QString& aText, const QString&) {
            asked << aText;
            return true;
        };
        e.btnDeleteClick();
        e.btnDeleteClick();
    };
    w->EditBatchGapLayout();
    EXPECT_TRUE(asked.contains(QStringLiteral("Are you sure you want to delete Default?")));
    ASSERT_EQ(w->icbBatchGapConfigs->count(), 1);
    EXPECT_EQ(w->icbBatchGapConfigs->itemText(0), QStringLiteral("Default"));
    EXPECT_DOUBLE_EQ(w->LoadBatchGapLayout().RetireIncomePercent, TBatchGapReportLayout().RetireIncomePercent);
}

TEST_F(BatchWindowRunTest, ContributionLayoutEditorStoresEveryGroupAndRefusesABadList)
{
    auto w = Open();
    w->lrbContribAnalysis->click();
    ASSERT_TRUE(w->btnEditContribAnalysisLayout->isVisibleTo(w.get()));
    QStringList errors;
    QStringList renamed;
    w->OnShowContribLayoutEditor = [&](TfrmBPReportLayoutEditor& e) {
        e.Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
        e.Prompts.InputName = [](const QString&, const QString&, QString& aValue) {
            aValue = QStringLiteral("Near Retirement");
            return true;
        };
        EXPECT_EQ(e.LayoutName(), QStringLiteral("Default"));
        EXPECT_EQ(e.edtRates->text(), QStringLiteral("4, 6, 8, 10, 12"));
        // A list entry that is no number in range keeps the adviser on the layout.
        e.edtRates->setText(QStringLiteral("5, seven"));
        EXPECT_FALSE(e.StoreLayout());
        e.edtRates->setText(QStringLiteral("5, 7"));
        e.edtRatesInCostToWait->setText(QStringLiteral("9"));
        EXPECT_FALSE(e.StoreLayout());
        e.edtRatesInCostToWait->setText(QStringLiteral("5"));
        e.edtRatesInPayout->setText(QStringLiteral("7"));
        e.edtContribValues->setText(QStringLiteral("0, 3"));
        e.edtYearsToWait->setText(QStringLiteral("0.5, 2"));
        e.cbCostToWaitDisplay->setCurrentIndex(ctwdmPercent);
        e.cbTaxDisplayMethod->setCurrentIndex(bgtdmTotal);
        e.chkPrintTaxBracket->setChecked(true);
        e.chkPayoutVisible[bppmRetainInflation]->setChecked(false);
        e.cbCloseToRetireAction->setCurrentIndex(bgcraLeaveAlone);
        e.chkHideLowerValuePaychecks->setChecked(true);
        e.chkUseEmployerRaises->setChecked(false);
        e.speAnnualRaise->setValue(2.5);
        e.cbProjectionDisplay->setCurrentIndex(bprdmTable);
        e.cbPayoutDisplay->setCurrentIndex(bprdmChart);
        e.cbAutoIncAct->setCurrentIndex(bpaiaRoth);
        e.chkAutoIncPreTaxActIfNoRoth->setChecked(true);
        e.chkAllowAutoIncOnCurrContrib->setChecked(false);
        e.chkAutoIncHasMaxContrib->setChecked(true);
        e.speAutoIncMaxContrib->setValue(12);
        e.chkShowCurrentContribEvenIfAboveQuickMax->setChecked(true);
        e.cbRothChangeBasis->setCurrentIndex(bprcbAge);
        e.cbRothIncFundOption->setCurrentIndex(bpraicoRothOnly);
        e.cbRothProportionalIncOption->setCurrentIndex(bppioRoth);
        // Tiers typed out of order apply from the lowest limit up.
        e.tblRothIncomeTiers->AddRow({90000, bpraicoPreTaxOnly, bppioPreTax});
        e.tblRothIncomeTiers->AddRow({45000, bpraicoProportional, bppioEven});
        e.tblRothAgeTiers->AddRow({40, bpraicoSplitValue, bppioRoth});
        e.cbRothDisplayValues->setCurrentIndex(bpvtdDollar);
        EXPECT_TRUE(e.StoreLayout());
        e.OnRenameLayout = [&renamed, inner = e.OnRenameLayout](int aID, const QString& aName) {
            renamed << aName;
            inner(aID, aName);
        };
        e.btnRenameClick();
    };
    w->EditContribAnalysisLayout();
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Rates of Return: \"seven\" is not a number from 0 to 30."),
                                   QStringLiteral("9 is not one of the rates of return.")}));
    EXPECT_EQ(renamed, (QStringList{QStringLiteral("Near Retirement")}));
    EXPECT_EQ(w->icbContribAnalysisConfig->currentText(), QStringLiteral("Near Retirement"));
    const TBPReportLayout stored = w->LoadContribAnalysisLayout();
    EXPECT_EQ(stored.Projections.Rates, (std::vector<TBPAccumRate>{{5, false, true}, {7, true, false}}));
    EXPECT_EQ(stored.Paycheck.ContribValues, (std::vector<double>{0, 3}));
    EXPECT_EQ(stored.CostToWait.Years, (std::vector<double>{0.5, 2}));
    EXPECT_EQ(stored.CostToWait.DisplayMethod, ctwdmPercent);
    EXPECT_EQ(stored.Paycheck.TaxDisplayMethod, bgtdmTotal);
    EXPECT_TRUE(stored.Paycheck.PrintTaxBracket);
    EXPECT_FALSE(stored.Payout.Visible[bppmRetainInflation]);
    EXPECT_TRUE(stored.Payout.Visible[bppmDepleteInflation]);
    EXPECT_EQ(stored.RetireAge.CloseToRetireAction, bgcraLeaveAlone);
    EXPECT_TRUE(stored.Paycheck.HideLowerValuePaychecks);
    EXPECT_FALSE(stored.Projections.UseEmployerRaises1);
    EXPECT_DOUBLE_EQ(stored.Projections.AnnualRaise, 2.5);
    EXPECT_EQ(stored.Projections.DisplayMethod, bprdmTable);
    EXPECT_EQ(stored.Payout.DisplayMethod, bprdmChart);
    EXPECT_EQ(stored.Paycheck.AutoIncAct, bpaiaRoth);
    EXPECT_TRUE(stored.Paycheck.AutoIncPreTaxActIfNoRoth);
    EXPECT_FALSE(stored.Paycheck.AllowAutoIncOnCurrContrib);
    EXPECT_TRUE(stored.Paycheck.AutoIncHasMaxContrib);
    EXPECT_DOUBLE_EQ(stored.Paycheck.AutoIncMaxContrib, 12);
    EXPECT_TRUE(stored.Paycheck.ShowCurrentContribEvenIfAboveQuickMax);
    const TBPRothActOptions& roth = stored.Paycheck.RothAct;
    EXPECT_EQ(roth.ChangeBasis, bprcbAge);
    EXPECT_EQ(roth.IncFundOption, bpraicoRothOnly);
    EXPECT_EQ(roth.ProportionalIncOption, bppioRoth);
    EXPECT_EQ(roth.DisplayValues, bpvtdDollar);
    ASSERT_EQ(roth.IncomeTiers.Items.size(), 2u);
    EXPECT_EQ(roth.IncomeTiers.Items[0].Limit, Currency(45000));
    EXPECT_EQ(roth.IncomeTiers.Items[0].IncFundOption, bpraicoProportional);
    EXPECT_EQ(roth.IncomeTiers.Items[0].ProportionalIncOption, bppioEven);
    EXPECT_EQ(roth.IncomeTiers.Items[1].Limit, Currency(90000));
    EXPECT_EQ(roth.IncomeTiers.Items[1].IncFundOption, bpraicoPreTaxOnly);
    ASSERT_EQ(roth.AgeTiers.Items.size(), 1u);
    EXPECT_EQ(roth.AgeTiers.Items[0].Limit, Currency(40));
    // The stored tiers answer for a participant: a 35-year-old by age tier, past it the layout's own choice.
    EXPECT_EQ(roth.GetInfFundOption(Currency(50000), 35).IncFundOption, bpraicoSplitValue);
    EXPECT_EQ(roth.GetInfFundOption(Currency(50000), 50).IncFundOption, bpraicoRothOnly);

    // The print window's options reach the same editor.
    int shown = 0;
    w->OnShowContribLayoutEditor = [&](TfrmBPReportLayoutEditor& e) {
        ++shown;
        EXPECT_EQ(e.LayoutName(), QStringLiteral("Near Retirement"));
    };
    QWidget host;
    auto* form = new QFormLayout(&host);
    w->ConfigPrintOptions(form);
    ASSERT_TRUE(w->PrintConfig.btnEditContribAnalysis);
    EXPECT_TRUE(w->PrintConfig.btnEditContribAnalysis->isEnabled());
    EXPECT_FALSE(w->PrintConfig.btnEditBatchGap->isEnabled());
    w->PrintConfig.btnEditContribAnalysis->click();
    EXPECT_EQ(shown, 1);
}

TEST_F(BatchWindowRunTest, ParticipantBenchmarksRunSummarizesEveryParticipantAndPrintsTheSummary)
{
    auto w = OpenForGap();
    w->lrbParticipantBM->click();
    w->UpdateReportCount();
    ASSERT_TRUE(w->PrintAvailable());
    EXPECT_EQ(w->GetCoverTitle(), QStringLiteral("Participant Benchmark Report"));
    bool cancel = false;
    w->RunGapSummary(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w->GapSummary().Count(), 5) << w->Engine().GenerationLog().join('\n').toStdString();
    const TdmBPGapSumPrint& sum = w->GapSumPrint();
    EXPECT_EQ(sum.Info().Value(0, QStringLiteral("Value")).toString(), QStringLiteral("5"));
    // Every participant falls in one band of the age range.
    int counted = 0;
    const TMemTablePipeline& age = sum.RangeTable(QStringLiteral("Age"));
    for (int i = 0; i < age.RecordCount(); ++i)
        counted += age.Value(i, QStringLiteral("Count")).toInt();
    EXPECT_EQ(counted, 5);

    // The print window takes the summary's charts and a cover for the sponsor from the window.
    TZARQReportGraphics graphics;
    for (const char* name : {"BPGapSumChart1", "BPGapSumChart6"})
        graphics.Add(QLatin1String(name), QRect(0, 0, 400, 300));
    w->GetReportGraphics(graphics);
    EXPECT_EQ(graphics.At(0).Tag, bgscAgeRange);
    EXPECT_EQ(graphics.At(0).Bitmap.size(), QSize(400, 300));
    EXPECT_EQ(graphics.At(1).Tag, bgscIncomeSources);
    EXPECT_EQ(w->GetClientCoverFieldValue(QStringLiteral("ClientAndSpouseName")).toString(), QStringLiteral("Acme"));
    EXPECT_EQ(w->GetClientCoverFieldValue(QStringLiteral("ClientEmployer")).toString(), QStringLiteral("Acme"));
    for (const char* field : {"FullAddress", "EMail", "HomePhone"}) {
        const QVariant v = w->GetClientCoverFieldValue(QLatin1String(field));
        EXPECT_FALSE(v.isNull()) << field << ": an empty text, so the loaded client's does not show";
        EXPECT_TRUE(v.toString().isEmpty()) << field;
    }

    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    QTemporaryDir out;
    TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGapSum2111.rpt")), pipelines,
                        out.path(), QStringLiteral("Summary.pdf"));
    bool stop = false;
    target.PrintReport(QStringLiteral("Participant Gap Summary"), stop);
    ASSERT_EQ(target.Written.size(), 1);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(target.Written[0], QDir(dir).filePath(QStringLiteral("batch-gap-summary.pdf")));
    const QString text = PdfText(target.Written[0]);
    for (const char* expected : {"Participant Benchmark Report", "Assumptions", "Participants by Range", "Age",
                                 "Annual Income", "Years of Service", "Current Contribution",
                                 "Retirement Income Replaced", "Comparison with Earlier Runs", "This run",
                                 "The life expectancy for each participant"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.left(1200).toStdString();
}

TEST_F(BatchWindowRunTest, BenchmarkHistorySetsAndSnapshotsNewestFirst)
{
    const auto rows = [this] { return DB().GetRecordCount(nullptr, QStringLiteral("GroupHist")); };
    ASSERT_EQ(rows(), 0);
    auto w = OpenForGap();
    EXPECT_EQ(rows(), 1) << "opening makes the set \"Default\"";
    {
        auto again = Open();
        EXPECT_EQ(rows(), 1) << "and only once";
    }
    w->lrbParticipantBM->click();
    w->UpdateReportCount();
    EXPECT_TRUE(w->lgHistory->isVisibleTo(w.get()));
    ASSERT_EQ(w->icbHistoricalData->count(), 1);
    EXPECT_EQ(w->icbHistoricalData->itemText(0), QStringLiteral("Current"));
    EXPECT_FALSE(w->btnDeleteHistoryData->isEnabled());

    // Three runs on three days, one snapshot each.
    const TDateTime days[] = {EncodeDate(2026, 3, 15) + 0.5, EncodeDate(2026, 4, 15) + 0.75, EncodeDate(2026, 5, 15) + 0.25};
    for (TDateTime day : days) {
        Clock::SetFixed(day);
        bool cancel = false;
        w->RunGapSummary(cancel);
        ASSERT_FALSE(cancel);
    }
    const QStringList expected{QStringLiteral("Current"), QStringLiteral("05/15/2026 06:00:00 am"),
                               QStringLiteral("04/15/2026 06:00:00 pm"), QStringLiteral("03/15/2026 12:00:00 pm")};
    QStringList shown;
    for (int i = 0; i < w->icbHistoricalData->count(); ++i)
        shown << w->icbHistoricalData->itemText(i);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(w->btnDeleteHistoryData->isEnabled());

    // Choosing April compares with it; "Current" compares with nothing.
    w->icbHistoricalData->setCurrentIndex(2);
    EXPECT_EQ(w->GapSummary().SelectedHistorical(), (std::vector<int>{1})) << "April is the second stored";
    w->icbHistoricalData->setCurrentIndex(0);
    EXPECT_TRUE(w->GapSummary().SelectedHistorical().empty());

    // A run beside April: its snapshot heads the box, April stays chosen and is printed beside it.
    w->icbHistoricalData->setCurrentIndex(2);
    Clock::SetFixed(EncodeDate(2026, 6, 15));
    bool cancel = false;
    w->RunGapSummary(cancel);
    EXPECT_EQ(w->icbHistoricalData->itemText(1), QStringLiteral("06/15/2026 12:00:00 am"));
    EXPECT_EQ(w->icbHistoricalData->currentText(), QStringLiteral("04/15/2026 06:00:00 pm"));
    const TMemTablePipeline& history = w->GapSumPrint().History();
    ASSERT_EQ(history.RecordCount(), 2);
    EXPECT_EQ(history.Value(0, QStringLiteral("Date")).toString(), QStringLiteral("This run"));
    EXPECT_EQ(history.Value(1, QStringLiteral("Date")).toString(), QStringLiteral("4/15/2026"));

    // Deleting the newest: No keeps it, Yes removes it from the stored set.
    w->icbHistoricalData->setCurrentIndex(1);
    AnswerYes = false;
    w->btnDeleteHistoryData->click();
    EXPECT_EQ(w->icbHistoricalData->count(), 5);
    AnswerYes = true;
    w->btnDeleteHistoryData->click();
    EXPECT_EQ(Asked.last(), QStringLiteral("Are you sure you want to delete active History Data (06/15/2026 12:00:00 am)?"));
    ASSERT_EQ(w->icbHistoricalData->count(), 4);
    EXPECT_EQ(w->icbHistoricalData->itemText(1), QStringLiteral("05/15/2026 06:00:00 am"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(BatchWindowRunTest, LayoutsOfAnOlderSettingsTextMoveIntoTheStoreOnce)
{
    TMemIniFile text{QString()};
    TBPReportLayouts pay(olkContribAnalysis);
    pay.Items = {TBPReportLayout(-1, QStringLiteral("Old One")), TBPReportLayout(-1, QStringLiteral("Old Two"))};
    pay.Items[0].Projections.Rates = AccumRates({5, 7});
    pay.SaveSettings(text);
    TBatchGapReportLayouts gap(olkBatchGap);
    gap.Items = {TBatchGapReportLayout(-1, QStringLiteral("Retirees"))};
    gap.Items[0].RetireIncomePercent = 70;
    gap.SaveSettings(text);
    text.WriteString(QStringLiteral("BatchPaycheck"), QStringLiteral("BatchProcessType"), QStringLiteral("1"));
    Config.AttachINIFiles(&text, nullptr);
    // When the text is stored, the layouts are in the store and gone from the text.
    int stored = 0;
    TfrmChildBatchPaycheck::StoreSettingsText = [&] {
        ++stored;
        TdmZARQConfigs store(DB());
        TZARQConfigItems inStore(tcitContribAnalysis);
        store.LoadConfigList(inStore);
        EXPECT_EQ(inStore.Count(), 2);
        TZARQConfigItems gapInStore(tcitBatchGap);
        store.LoadConfigList(gapInStore);
        EXPECT_EQ(gapInStore.Count(), 1);
        EXPECT_FALSE(text.ValueExists(QStringLiteral("BatchPaycheck"), QStringLiteral("LayoutCount")));
    };

    const auto names = [](QComboBox* aBox) {
        QStringList out;
        for (int i = 0; i < aBox->count(); ++i)
            out << aBox->itemText(i);
        return out;
    };
    {
        auto w = Open();
        EXPECT_EQ(names(w->icbContribAnalysisConfig), (QStringList{"Old One", "Old Two"})) << "no defaults beside them";
        EXPECT_EQ(names(w->icbBatchGapConfigs), QStringList{"Retirees"});
        EXPECT_TRUE(w->SettingsTextChanged);
        EXPECT_EQ(stored, 1) << "stored at once, not when the window closes";
        w->LoadLayoutLists(); // after a layout editor: nothing to store again
        EXPECT_EQ(stored, 1);
        w->icbContribAnalysisConfig->setCurrentIndex(0);
        EXPECT_EQ(w->LoadContribAnalysisLayout().Projections.RateValues(), (std::vector<double>{5, 7}));
        EXPECT_DOUBLE_EQ(w->LoadBatchGapLayout().RetireIncomePercent, 70);
    }
    // The old form is gone from the settings text; the window's own keys stay.
    QStringList sections;
    text.ReadSections(sections);
    for (const QString& s : sections)
        EXPECT_FALSE(s.contains(QStringLiteral("Layout"))) << s.toStdString();
    EXPECT_FALSE(text.ValueExists(QStringLiteral("BatchPaycheck"), QStringLiteral("LayoutCount")));
    EXPECT_EQ(text.ReadString(QStringLiteral("BatchPaycheck"), QStringLiteral("BatchProcessType"), QString()),
              QStringLiteral("1"));
    // Opening again moves nothing: the store holds the layouts.
    pay.SaveSettings(text);
    auto again = Open();
    EXPECT_EQ(names(again->icbContribAnalysisConfig), (QStringList{"Old One", "Old Two"}));
    EXPECT_FALSE(again->SettingsTextChanged);
    EXPECT_EQ(stored, 1);
    Config.AttachINIFiles(nullptr, nullptr);
    TfrmChildBatchPaycheck::StoreSettingsText = nullptr;
}

// A settings text that cannot be stored is reported; the layouts stay in the
// store, so the next opening moves nothing a second time.
TEST_F(BatchWindowRunTest, AMovedSettingsTextThatCannotBeStoredIsReportedAndNothingMovesTwice)
{
    TMemIniFile text{QString()};
    TBPReportLayouts pay(olkContribAnalysis);
    pay.Items = {TBPReportLayout(-1, QStringLiteral("Old One"))};
    pay.SaveSettings(text);
    Config.AttachINIFiles(&text, nullptr);
    TfrmChildBatchPaycheck::StoreSettingsText = [] { throw EDatabaseError(QStringLiteral("disk full")); };
    {
        auto w = Open();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->icbContribAnalysisConfig->itemText(0), QStringLiteral("Old One"));
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Batch Processing: The settings could not be saved: disk full")});
    }
    // The old form comes back (a text read before the failed store): it is not moved again.
    pay.SaveSettings(text);
    TfrmChildBatchPaycheck::StoreSettingsText = nullptr;
    auto again = Open();
    QStringList listed;
    for (int i = 0; i < again->icbContribAnalysisConfig->count(); ++i)
        listed << again->icbContribAnalysisConfig->itemText(i);
    EXPECT_EQ(listed, QStringList{QStringLiteral("Old One")});
    EXPECT_FALSE(again->SettingsTextChanged);
    Config.AttachINIFiles(nullptr, nullptr);
}

TEST_F(BatchWindowRunTest, ClientGridViewAndListSortOrdersAreKept)
{
    AddEmployer(QStringLiteral("Zenith"));
    AddEmployer(QStringLiteral("Beta"));
    TMemIniFile text{QString()};
    text.WriteInteger(QStringLiteral("TfrmChildBatchPaycheck"), QStringLiteral("lcbEmployer_ClmSortOrder_0"), 2);
    text.WriteInteger(QStringLiteral("TfrmChildBatchPaycheck"), QStringLiteral("lcbGroup_ClmSortOrder_0"), 7);
    Config.AttachINIFiles(&text, nullptr);
    {
        auto w = Open();
        QStringList employers;
        for (int i = 0; i < w->lcbEmployer->count(); ++i)
            employers << w->lcbEmployer->itemText(i);
        EXPECT_EQ(employers, (QStringList{"Zenith", "Beta", "Acme"})) << "descending by name";
        EXPECT_EQ(w->GroupNameSortOrder, 0) << "a value outside 0 to 2 reads as 0";
        EXPECT_EQ(w->GroupDateSortOrder, 2) << "an absent key keeps the dates newest first";
        // The adviser sorts the client grid by last name, descending, and widens the first names.
        w->grdClients->sortItems(2, Qt::DescendingOrder);
        w->grdClients->horizontalHeader()->resizeSection(1, 177);
        EXPECT_EQ(w->grdClients->item(0, 2)->text(), QStringLiteral("Ellis"));
        w->SaveSettings();
    }
    EXPECT_FALSE(text.ReadString(QStringLiteral("TfrmChildBatchPaycheck"), QStringLiteral("ClientViewSettings"), QString())
                     .isEmpty());
    auto again = Open();
    QHeaderView* header = again->grdClients->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(header->sectionSize(1), 177);
    EXPECT_EQ(again->grdClients->item(0, 2)->text(), QStringLiteral("Ellis")) << "the rows follow the kept sort";
    EXPECT_EQ(again->lcbEmployer->itemText(0), QStringLiteral("Zenith"));
    Config.AttachINIFiles(nullptr, nullptr);
}

TEST_F(BatchWindowRunTest, RibbonTabOpensTheLayoutEditorsOfTheProcess)
{
    auto w = Open();
    ASSERT_NE(w->Ribbon, nullptr);
    EXPECT_EQ(w->Ribbon->tabText(0), QStringLiteral("Batch Processing"));
    // Each large button shows its own glyph above its text.
    const QImage pay = w->atContribAnalysisConfig->icon().pixmap(32).toImage();
    const QImage gapGlyph = w->atBatchGapConfig->icon().pixmap(32).toImage();
    ASSERT_FALSE(pay.isNull());
    ASSERT_FALSE(gapGlyph.isNull());
    EXPECT_NE(pay, gapGlyph);
    struct Case { QRadioButton* Process; bool WithPay; bool Contrib; bool Gap; };
    const Case cases[] = {{w->lrbContribAnalysis, false, true, false},
                          {w->lrbGapAnalysis, false, false, true},
                          {w->lrbGapAnalysis, true, true, true},
                          {w->lrbParticipantBM, false, false, true}};
    for (const Case& c : cases) {
        c.Process->click();
        if (w->lcbIncludeContribAnalysisWithGap->isChecked() != c.WithPay && w->lcbIncludeContribAnalysisWithGap->isEnabled())
            w->lcbIncludeContribAnalysisWithGap->click();
        EXPECT_EQ(w->atContribAnalysisConfig->isEnabled(), c.Contrib) << w->GetBatchProcessType();
        EXPECT_EQ(w->atBatchGapConfig->isEnabled(), c.Gap) << w->GetBatchProcessType();
    }
    int contrib = 0;
    int gap = 0;
    w->OnShowContribLayoutEditor = [&contrib](TfrmBPReportLayoutEditor&) { ++contrib; };
    w->OnShowLayoutEditor = [&gap](TfrmBatchGapReportLayoutEditor&) { ++gap; };
    w->atBatchGapConfig->trigger();
    w->lrbContribAnalysis->click();
    w->atContribAnalysisConfig->trigger();
    EXPECT_EQ(contrib, 1);
    EXPECT_EQ(gap, 1);
}

// A participant's report printed through the print window is logged under the
// participant; a second run that leaves out the recently reported does not
// count it, while the loaded client's log stays untouched.
TEST_F(BatchWindowRunTest, PrintedParticipantsAreLeftOutOfTheNextRunWithTheRecentReportExclusion)
{
    auto w = OpenForGap();
    ASSERT_EQ(w->PaycheckCount(), 5);
    TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
    TfrmZARQPrint print(nullptr, catalogue, &DB());
    // Output to PDF: a preview is not logged.
    for (QAction* a : print.findChildren<QAction*>())
        if (a->text() == QStringLiteral("PDF"))
            a->trigger();
    ASSERT_FALSE(print.PreviewingReport());
    TBPPrintWindowTarget target(print);
    target.LogReportType = TParticipantSelection::ParticipantGapReportType();
    // The run hands the target each participant's client id before its report.
    TdmBatchPaycheck& engine = w->Engine();
    TBPParticipantLoader loader(DB(), engine);
    loader.Install();
    engine.ListType = biltEmployer;
    engine.ID = {Employer};
    engine.SortOrder = bpsoLastFirstName;
    TFakePrintTarget run;
    run.CancelAtReport = 3;
    engine.PreparePrint(run);
    ASSERT_GE(run.ClientIDs.size(), 2u);
    // The print window's target logs the first two as printed.
    for (size_t i = 0; i < 2; ++i) {
        bool cancelled = false;
        target.SetClientID(run.ClientIDs[i]);
        target.PrintReport(run.Titles[static_cast<qsizetype>(i)], cancelled);
        EXPECT_FALSE(cancelled);
    }
    int logged = 0;
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select count(*) from REPORTLOGINFO where REPORTTYPE = 'BatchGap'"));
        q.Open();
        logged = q.Field(0).AsInteger();
    }
    EXPECT_EQ(logged, 2) << "one row for each participant printed";
    w->lcbExcludeClientWithGapReport->setChecked(true);
    w->UpdateReportCount();
    EXPECT_EQ(w->PaycheckCount(), 3) << "Able and Baker were reported this month";
}

// A sponsor whose custom plan allows an ESOP. The plan is read through the
// program's own database, which in this test is the fixture's database.
class BatchESOPRunTest : public BatchWindowRunTest
{
protected:
    void SetUp() override
    {
        BatchWindowRunTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(DBAccessExists());
        ASSERT_EQ(&DBAccess(), &DB()) << "the custom plan is read from the program's database";
        RegisterPlanLibrary();
        {
            // The plan's owner.
            auto tx = DB().CreateTransaction(false);
            TFBStatement a(*tx, QStringLiteral("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD, ADMINRIGHTS) "
                                               "values (1, :Name, 'x', 'F')"));
            a.ParamByName(QStringLiteral("Name")).SetString(QStringLiteral("Owner"));
            a.Execute();
            tx->Commit();
        }
        TdmCustomPensionPlans plans(DB(), [] { return 1; });
        Plan = plans.CreatePlan(QStringLiteral("Acme Stock Plan"), true,
                                QByteArray("[Main]\nVersion=1\nPlanType=2\n[ESOP]\nAllowESOPs=1\nContribValue=3\n"
                                           "[DC]\nERMatchPercent=50\nERMaxPercent=6\n"));
        Set("EMPLOYERINFO", "EMPLOYER_ID", Employer, "PRIMARYTSATYPE", TCustomFund::Class()->ID());
        Set("EMPLOYERINFO", "EMPLOYER_ID", Employer, "CUSTOMTSAPLAN_ID", Plan);
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update PERSONINFO set PENSIONCUSTOMDATA = :Data where PERSON_TYPE_ID = 0"));
        q.ParamByName(QStringLiteral("Data")).SetString(QStringLiteral("[ESOP]\nBalance=25000\n"));
        q.Execute();
        tx->Commit();
    }
    int Plan = 0;
};

// With ESOP ticked the print window offers only the ESOP report, and the
// run prints it for every participant with the ESOP among the assumptions.
TEST_F(BatchESOPRunTest, ARunWithESOPTickedPrintsTheESOPReportOfEveryParticipant)
{
    // ESOP ticked in the stored layout the run reads.
    auto w = OpenForGap([](TBatchGapReportLayout& aLayout) {
        aLayout.ESOP.Active = true;
        aLayout.ESOP.AccumROR = 7;
        aLayout.ESOP.RetireDistOption = edoFullBalance;
    });
    QString name;
    EXPECT_EQ(w->GetEnableReport(QStringLiteral("BatchProc"), {}, name, {QStringLiteral("BatchGap")}), treFalse);
    EXPECT_EQ(w->GetEnableReport(QStringLiteral("BatchProc"), {}, name, {QStringLiteral("BatchGap"), QStringLiteral("ESOP")}),
              treTrue);
    // The catalogue reports the window enables for the run.
    QList<int> offered;
    for (const TReportTemplateRow& r : TReportTemplatesDB::BuiltIn().Rows())
        if (w->GetEnableReport(r.TypeOfReport, {}, name, r.Properties.split(QLatin1Char('\n'))) == treTrue)
            offered << r.ReportID;
    ASSERT_EQ(offered.size(), 1) << "one Participant Gap report is marked ESOP";
    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    QTemporaryDir out;
    TBPPdfTarget target(ReportTemplate::Parse(TReportTemplatesDB::BuiltIn().TemplateText(offered[0])), pipelines, out.path());
    target.Hooks = hooks;
    w->PrintConfig.ReportsPerFile = 10;
    bool cancel = false;
    w->RunBatch(target, false, cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->Engine().PrintedCount(), 5) << w->Engine().GenerationLog().join('\n').toStdString();
    ASSERT_EQ(target.Written.size(), 1);
    const QString text = PdfText(target.Written[0]).simplified();
    for (const char* who : {"Pat Able", "Pat Baker", "Pat Cole", "Pat Dunn", "Pat Ellis"})
        EXPECT_TRUE(text.contains(QLatin1String(who))) << who;
    EXPECT_EQ(text.count(QStringLiteral("ESOP Account")), 5) << text.left(1500).toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Your ESOP balance of \\$?25,000 is assumed to grow at 7% with "
                                                                "employer contributions of 3% of pay"))))
        << text.left(1500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("paid out in one sum at retirement")));
}

// A plan sponsor's whole group: 1,000 generated clients, narrowed by a state
// filter, run on every core. The sponsor summary and the participants'
// reports, 200 to a file, go to PDF; a participant's report names the plan,
// describes the employer's match and draws the income chart.
TEST_F(BatchWindowTest, FilteredGroupOfAThousandPrintsTheSponsorSummaryAndEveryReport)
{
    Clock::TFixedClock clock(EncodeDate(2026, 3, 15));
    TParticipantGenerator(42).Write(DB(), 1000);
    auto w = Open();
    w->BookTexts = ShippedBookTexts();
    SetGapRunOfAState(*w, QStringLiteral("Texas"));
    const int count = w->PaycheckCount();
    ASSERT_GT(count, 100);
    ASSERT_LT(count, 400) << "one state in six";

    // The sponsor summary.
    w->lrbParticipantBM->click();
    w->UpdateReportCount();
    bool cancel = false;
    w->RunGapSummary(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->GapSummary().Count(), count) << w->Engine().GenerationLog().join('\n').toStdString();
    TPipelineSet sumPipelines;
    TReportHooks sumHooks;
    w->GetReportPipelines(sumPipelines, sumHooks);
    QTemporaryDir out;
    TBPPdfTarget summary(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGapSum2111.rpt")), sumPipelines,
                         out.path(), QStringLiteral("Summary.pdf"));
    summary.Hooks = sumHooks;
    bool stop = false;
    summary.PrintReport(QStringLiteral("Participant Gap Summary"), stop);
    ASSERT_EQ(summary.Written.size(), 1);
    const QString sumText = PdfText(summary.Written[0]);
    EXPECT_TRUE(sumText.contains(QStringLiteral("Participant Benchmark Report")));
    EXPECT_TRUE(sumText.contains(QString::number(count))) << "the participants counted";

    // Every participant's report.
    w->lrbGapAnalysis->click();
    w->UpdateReportCount();
    TPipelineSet pipelines;
    TReportHooks hooks;
    w->GetReportPipelines(pipelines, hooks);
    TBPPdfTarget reports(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGap1414.rpt")), pipelines,
                         out.path(), QStringLiteral("Participants.pdf"));
    reports.Hooks = hooks;
    w->PrintConfig.ReportsPerFile = 200;
    w->RunBatch(reports, false, cancel);
    ASSERT_FALSE(cancel);
    EXPECT_GT(w->Engine().Threads, 1);
    EXPECT_EQ(w->Engine().PrintedCount(), count) << w->Engine().GenerationLog().join('\n').toStdString();
    ASSERT_EQ(reports.Written.size(), static_cast<qsizetype>((count + 199) / 200));
    const QString first = PdfText(reports.Written[0]);
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("401\\(k\\) Balance\\s+[0-9,]+")))) << "the plan's name";
    EXPECT_TRUE(first.contains(QStringLiteral("Employer Contribution"))) << "the employer's match";
    EXPECT_TRUE(first.contains(QStringLiteral("Monthly Retirement Income"))) << "the income chart";
    EXPECT_TRUE(first.contains(QStringLiteral("Social Security"))) << "the chart's sources";
}
