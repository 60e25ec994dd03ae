// Batch Processing as the adviser reaches it: its ribbon button (closing the
// other calculators), an employer file chosen, a Participant Gap run printed
// to PDF through the print window, a second run cancelled in its progress
// window, a Contribution Analysis run with its layout edited from the window,
// a Participant Benchmarks summary, and the choices back after reopening.

#include "BatchShellStart.h"
#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "../../batch/support/ParticipantGenerator.h"
#include "../../batch/support/PdfText.h"
#include "../../support/RealMouse.h"
#include "batch/window/BPProgressDlg.h"
#include "batch/window/BPReportLayoutEditor.h"
#include "batch/window/BatchGroupGroupEdit.h"
#include "batch/window/BatchProcessing.h"
#include "batch/window/BatchGapLayoutEditor.h"
#include "batch/window/FilterForm.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/BatchSettings.h"
#include "../../batch/window/GapRunOfAState.h"
#include "ui/framework/ZARQPropertyGrid.h"
#include "calculators/rate_of_return/RateOfReturnForm.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

void Shot(QWidget& aWidget, const char* aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aWidget.grab().save(QDir(dir).filePath(QString::fromLatin1(aName)));
    }
}

// Gives every generated employer a raise check, so the window prints.
void CompleteRaiseChecks()
{
    auto tx = DBAccess().CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("update EMPLOYERINFO set RAISECHECKNU = :No where RAISECHECKNU <= 0"));
    q.ParamByName(QStringLiteral("No")).SetInteger(1);
    q.Execute();
    tx->Commit();
}

} // namespace

TEST(BatchProcessingShellTest, RibbonToParticipantGapPdfWithCancelAndSettingsKept)
{
    RegisterRateOfReturnCalculator();
    QStringList errors;
    auto master = StartBatchShell(QStringLiteral("batch/ZARQClientData.FDB"), errors);
    ASSERT_TRUE(master->AfterShowDone());
    TParticipantGenerator gen(11);
    gen.Employers = 3;
    const TParticipantGenerator::TResult made = gen.Write(DBAccess(), 12);

    ASSERT_NE(ShellOpenFromRibbon(*master, "TfrmRateOfReturn"), nullptr);
    auto* w = ShellOpenFromRibbon<TfrmChildBatchPaycheck>(*master, "TfrmChildBatchPaycheck");
    ASSERT_NE(w, nullptr) << "the batch window opens alone: the other calculator closed";
    w->lrbGapAnalysis->click();
    w->lrbAllPaychecks->click();
    w->UpdateReportCount();
    EXPECT_GT(w->lbxERFiles->count(), 0) << "the generated third employer has no raise check";
    EXPECT_FALSE(w->PrintAvailable());
    Shot(*master, "shell-batch-er-problems.png");

    w->lrbEmployer->click();
    w->lcbEmployer->setCurrentIndex(w->lcbEmployer->findData(made.EmployerIds[0]));
    w->icbSortOrder->setCurrentIndex(1);
    w->UpdateReportCount();
    ASSERT_GE(w->PaycheckCount(), 2);
    EXPECT_EQ(w->lbxERFiles->count(), 0);
    EXPECT_TRUE(w->PrintAvailable());
    Shot(*master, "shell-batch-window.png");

    {
        // The filter dialog in simple mode and the group chooser, as the adviser sees them.
        TFilterForm filters(w->FilterList(), w);
        filters.SetEmployers({QStringLiteral("Employer 1"), QStringLiteral("Employer 2")});
        filters.SetActiveFilter(QStringLiteral("Default"));
        filters.chkIncomeFilter->setChecked(true);
        filters.rbtnFilterIncomeBetween->click();
        filters.curFilterIncomeBetweenMin->setValue(40000);
        filters.curFilterIncomeBetweenMax->setValue(60000);
        filters.show();
        Shot(filters, "shell-batch-filter.png");
        filters.rbtnAdvancedFilter->click();
        filters.DropPaletteEntry(QStringLiteral("TAgeFilter"), filters.tvWork->topLevelItem(0));
        filters.DropPaletteEntry(QStringLiteral("TEmployerFilter"), nullptr);
        EXPECT_EQ(filters.tvWork->topLevelItemCount(), 1) << "one root holds every condition";
        Shot(filters, "shell-batch-filter-advanced.png");
        filters.reject();
        TfrmBatchGroupGroup groups(DBAccess(), w);
        groups.SetSelected({made.GroupIds[0]});
        groups.show();
        Shot(groups, "shell-batch-groups.png");
        // The Participant Gap layout with Roth increases by income tier.
        w->OnShowLayoutEditor = [](TfrmBatchGapReportLayoutEditor& aEditor) {
            aEditor.show();
            aEditor.cbRothContribChangeBasis->setCurrentIndex(bpccbIncome);
            aEditor.tblRothTiers->AddRow({40000, rsifoPreTaxOnly, bppioEven});
            aEditor.tblRothTiers->AddRow({80000, rsifoRothOnly, bppioRoth});
            Shot(aEditor, "shell-batch-gap-layout.png");
            aEditor.grdLayout->scrollToBottom();
            Shot(aEditor, "shell-batch-gap-layout-tiers.png");
        };
        w->EditBatchGapLayout();
        w->OnShowLayoutEditor = {};
        groups.reject();
    }

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("gap.pdf"));
    int shownProgress = 0;
    w->OnProgressDlgCreated = [&shownProgress](TfrmBPProgressDlg& aDlg) {
        ++shownProgress;
        QObject::connect(aDlg.cxProgressBar1, &QProgressBar::valueChanged, &aDlg, [&aDlg](int aValue) {
            if (aValue == 2)
                Shot(aDlg, "shell-batch-progress.png");
        });
    };
    const QString printed = ShellPrintToPdf(*master, "1414", pdf);
    EXPECT_EQ(shownProgress, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("Participant Gap Analysis"))) << printed.left(400).toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    Shot(*master, "shell-batch-after-run.png");

    // The second run is cancelled at its second participant: one report per
    // file, so the first file is whole and nothing follows it.
    w->PrintConfig.ReportsPerFile = 1;
    w->OnProgressDlgCreated = [](TfrmBPProgressDlg& aDlg) {
        aDlg.AskCancel = [] { return true; };
        QObject::connect(aDlg.cxProgressBar1, &QProgressBar::valueChanged, &aDlg, [&aDlg](int aValue) {
            if (aValue == 2)
                aDlg.btnCancelClick();
        });
    };
    const QString cancelledPdf = out.filePath(QStringLiteral("cancelled.pdf"));
    // Kept in a temporary file, which the cancelled run removes.
    auto& settings = Config().Get<TBPLayoutConfig>(QStringLiteral("BP_LAYOUT"));
    settings.FAlwaysUseFileStream = true;
    QTemporaryDir spool;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", spool.path().toLocal8Bit());
    ShellPrintToPdf(*master, "1414", cancelledPdf);
    qputenv("TMPDIR", oldTemp);
    settings.FAlwaysUseFileStream = false;
    EXPECT_TRUE(QDir(spool.path()).entryList({QStringLiteral("RPT*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(w->Engine().CancelPrinting());
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("cancelled*.pdf")}, QDir::Files);
    EXPECT_EQ(files.size(), 1) << files.join(',').toStdString();
    EXPECT_FALSE(w->Running());
    w->OnProgressDlgCreated = {};

    // The Contribution Analysis of the same participants, many to a file.
    w->lrbContribAnalysis->click();
    w->UpdateReportCount();
    ASSERT_TRUE(w->PrintAvailable());
    Shot(*master, "shell-batch-contribution-analysis.png");
    // Its layout edited from the window: one rate, waits of two years, two payout rates.
    w->OnShowContribLayoutEditor = [](TfrmBPReportLayoutEditor& aEditor) {
        aEditor.show();
        aEditor.edtRates->setText(QStringLiteral("6"));
        aEditor.edtRatesInCostToWait->setText(QStringLiteral("6"));
        aEditor.edtRatesInPayout->setText(QStringLiteral("6"));
        aEditor.edtYearsToWait->setText(QStringLiteral("2"));
        aEditor.edtPayoutRates->setText(QStringLiteral("3, 5"));
        aEditor.cbTaxDisplayMethod->setCurrentIndex(bgtdmTotal);
        Shot(aEditor, "shell-batch-contribution-layout.png");
        aEditor.grdLayout->scrollToItem(aEditor.grdLayout->Category(QStringLiteral("Roth Account")),
                                        QAbstractItemView::PositionAtTop);
        Shot(aEditor, "shell-batch-contribution-layout-roth.png");
        EXPECT_TRUE(aEditor.StoreLayout());
    };
    w->btnEditContribAnalysisLayout->click();
    w->OnShowContribLayoutEditor = {};
    w->PrintConfig.ReportsPerFile = 50;
    const QString contribPdf = out.filePath(QStringLiteral("contrib.pdf"));
    const QString contribText = ShellPrintToPdf(*master, "1267", contribPdf);
    for (const char* expected : {"Contribution Analysis", "Amount Deferred", "Gross Income", "Take Home Pay",
                                 "Total Taxation", "Years to Wait", "2 Years", "Life Expectancy",
                                 "The hypothetical cost in the retirement-account-value for deposits that earned 6% "
                                 "prior to retirement.",
                                 "Monthly Income, No Annual Increases, and Deplete Account Balance", "5.00%"})
        EXPECT_TRUE(contribText.contains(QLatin1String(expected))) << expected << contribText.left(600).toStdString();
    EXPECT_FALSE(contribText.contains(QStringLiteral("Federal Tax"))) << "the layout shows the total only";
    EXPECT_FALSE(contribText.contains(QStringLiteral("earned 4%"))) << "one rate of return is left";
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        for (const QString& file : QDir(out.path()).entryList({QStringLiteral("contrib*.pdf")}, QDir::Files))
            QFile::copy(out.filePath(file), QDir(dir).filePath(QStringLiteral("shell-") + file));
    w->PrintConfig.ReportsPerFile = 1;

    // Participant Benchmarks: one summary of every participant, printed as an ordinary report.
    w->lrbParticipantBM->click();
    w->UpdateReportCount();
    ASSERT_TRUE(w->PrintAvailable());
    Shot(*master, "shell-batch-benchmarks.png");
    const QString loadedClient = dmMaster().ClientSpouseName();
    ASSERT_FALSE(loadedClient.trimmed().isEmpty());
    const QString summaryPdf = out.filePath(QStringLiteral("summary.pdf"));
    const QString summaryText = ShellPrintToPdf(*master, "2111", summaryPdf);
    for (const char* expected : {"Participant Benchmark Report", "Participants by Range", "Retirement Income Replaced",
                                 "Comparison with Earlier Runs", "This run"})
        EXPECT_TRUE(summaryText.contains(QLatin1String(expected))) << expected << summaryText.left(600).toStdString();
    // The cover is prepared for the sponsor of the run, not for the client loaded in the shell.
    EXPECT_TRUE(summaryText.contains(QStringLiteral("Prepared for Employer 1"))) << summaryText.left(600).toStdString();
    EXPECT_FALSE(summaryText.contains(loadedClient)) << loadedClient.toStdString();
    // The default layout prints its six charts; their titles are drawn in the pictures only.
    const QString summaryPdfText = PdfText(summaryPdf);
    for (const char* chart : {"Participants by Age", "Participants by Annual Income", "Participants by Years of Service",
                              "Participants by Current Contribution", "Participants by Retirement Income Replaced",
                              "Average Retirement Income Sources"})
        EXPECT_TRUE(summaryPdfText.contains(QLatin1String(chart))) << chart;
    EXPECT_EQ(w->GapSummary().Count(), w->PaycheckCount());
    // The run's snapshot heads the history of the group's set.
    ASSERT_EQ(w->icbHistoricalData->count(), 2);
    EXPECT_EQ(w->icbHistoricalData->itemText(0), QStringLiteral("Current"));
    Shot(*master, "shell-batch-benchmarks-history.png");
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(summaryPdf, QDir(dir).filePath(QStringLiteral("shell-summary.pdf")));
    w->lrbGapAnalysis->click();

    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    auto* again = ShellOpenFromRibbon<TfrmChildBatchPaycheck>(*master, "TfrmChildBatchPaycheck");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBatchProcessType(), bptGap);
    EXPECT_EQ(again->GetClientListType(), biltEmployer);
    EXPECT_EQ(again->GetActiveEmployerFileID(), made.EmployerIds[0]);
    EXPECT_EQ(again->icbSortOrder->currentIndex(), 1);
    EXPECT_EQ(again->PrintConfig.ReportsPerFile, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}

// A plan sponsor's group as the adviser runs it: 1,000 generated clients, the
// batch window from the ribbon, a state filter, the sponsor summary and every
// participant's report printed to PDF from File > Print, and a participant's
// plan name, employer contribution and income chart read back.
TEST(BatchProcessingShellTest, RibbonRunOfAFilteredThousandPrintsTheSummaryAndEveryReport)
{
    QStringList errors;
    auto master = StartBatchShell(QStringLiteral("batch/ZARQClientData.FDB"), errors);
    ASSERT_TRUE(master->AfterShowDone());
    TParticipantGenerator(42).Write(DBAccess(), 1000);

    auto* w = ShellOpenFromRibbon<TfrmChildBatchPaycheck>(*master, "TfrmChildBatchPaycheck");
    ASSERT_NE(w, nullptr);
    SetGapRunOfAState(*w, QStringLiteral("Texas"));
    // The generated last employer has no raise check: the window lists it and
    // prints nothing until the adviser completes that employer's file.
    ASSERT_GT(w->lbxERFiles->count(), 0);
    EXPECT_FALSE(w->PrintAvailable());
    CompleteRaiseChecks();
    w->UpdateReportCount();
    EXPECT_EQ(w->lbxERFiles->count(), 0);
    const int count = w->PaycheckCount();
    ASSERT_GT(count, 100);
    ASSERT_LT(count, 400) << "one state in six";
    Shot(*master, "shell-batch-thousand.png");

    QTemporaryDir out;
    // The sponsor summary of the filtered group.
    w->lrbParticipantBM->click();
    w->UpdateReportCount();
    ASSERT_TRUE(w->PrintAvailable());
    const QString summaryText = ShellPrintToPdf(*master, "2111", out.filePath(QStringLiteral("summary.pdf")));
    EXPECT_TRUE(summaryText.contains(QStringLiteral("Participant Benchmark Report"))) << summaryText.left(600).toStdString();
    EXPECT_EQ(w->GapSummary().Count(), count);
    const QString summaryPdf = PdfText(out.filePath(QStringLiteral("summary.pdf")));
    EXPECT_TRUE(summaryPdf.contains(QString::number(count))) << "the participants counted";

    // Every participant's report, two hundred to a file.
    w->lrbGapAnalysis->click();
    w->UpdateReportCount();
    ASSERT_EQ(w->PaycheckCount(), count);
    w->PrintConfig.ReportsPerFile = 200;
    // Above the memory threshold of 100 the print window keeps the run's
    // pages in a temporary file, written as the reports come.
    QTemporaryDir spool;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", spool.path().toLocal8Bit());
    const auto spoolFiles = [&spool] { return QDir(spool.path()).entryList({QStringLiteral("RPT*")}, QDir::Files); };
    bool fileBacked = false;
    qint64 spoolSize = 0;
    w->OnProgressDlgCreated = [&](TfrmBPProgressDlg& aDlg) {
        QObject::connect(aDlg.cxProgressBar1, &QProgressBar::valueChanged, &aDlg, [&](int aValue) {
            if (aValue != 150 || !master->Print()->PrintWindow())
                return;
            fileBacked = master->Print()->PrintWindow()->ArchiveStream().FileBacked();
            for (const QString& f : spoolFiles())
                spoolSize += QFileInfo(QDir(spool.path()).filePath(f)).size();
        });
    };
    ShellPrintToPdf(*master, "1414", out.filePath(QStringLiteral("gap.pdf")));
    EXPECT_TRUE(fileBacked);
    EXPECT_GT(spoolSize, 100000) << "a hundred reports and more are in the file, not in memory";
    EXPECT_LE(spoolFiles().size(), 1) << "one archive file at a time, kept for further outputs";
    EXPECT_EQ(w->Engine().PrintedCount(), count) << w->Engine().GenerationLog().join('\n').toStdString();
    EXPECT_GT(w->Engine().Threads, 1);
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("gap*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), (count + 199) / 200) << files.join(',').toStdString();
    const QString first = PdfText(out.filePath(files.first()));
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("401\\(k\\) Balance\\s+[0-9,]+")))) << "the plan's name";
    EXPECT_TRUE(first.contains(QStringLiteral("Employer Contribution"))) << "the employer's match";
    EXPECT_TRUE(first.contains(QStringLiteral("Monthly Retirement Income"))) << "the income chart";
    // The same run held in memory prints the same text.
    auto& settings = Config().Get<TBPLayoutConfig>(QStringLiteral("BP_LAYOUT"));
    settings.FMemoryStreamReportMaxThreshold = 1000;
    fileBacked = true;
    ShellPrintToPdf(*master, "1414", out.filePath(QStringLiteral("memory.pdf")));
    settings.FMemoryStreamReportMaxThreshold = 100;
    w->OnProgressDlgCreated = {};
    EXPECT_FALSE(fileBacked);
    EXPECT_TRUE(spoolFiles().isEmpty()) << "the new generation removed the old archive file";
    const QStringList memoryFiles = QDir(out.path()).entryList({QStringLiteral("memory*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(memoryFiles.size(), files.size());
    EXPECT_EQ(PdfText(out.filePath(memoryFiles.first())), first);
    EXPECT_EQ(PdfText(out.filePath(memoryFiles.last())), PdfText(out.filePath(files.last())));
    qputenv("TMPDIR", oldTemp);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        for (const QString& file : QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            QFile::copy(out.filePath(file), QDir(dir).filePath(QStringLiteral("shell-thousand-") + file));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}

namespace {

// The generated clients of the states aStates (codes): their names, and
// the paychecks of them and their spouses.
struct TStatePeople
{
    QStringList Names;
    QStringList OtherNames;
    int Paychecks = 0;
};

TStatePeople PeopleOfStates(const QStringList& aStates)
{
    TStatePeople people;
    auto tx = DBAccess().CreateTransaction(true);
    TFBStatement clients(*tx, QStringLiteral("select FIRSTNAME, LASTNAME, STATE from CLIENTINFO"));
    for (clients.Open(); !clients.Eof(); clients.Next()) {
        const QString name = clients.FieldByName(QStringLiteral("FIRSTNAME")).AsString().trimmed() + QLatin1Char(' ')
                             + clients.FieldByName(QStringLiteral("LASTNAME")).AsString().trimmed();
        (aStates.contains(clients.FieldByName(QStringLiteral("STATE")).AsString().trimmed()) ? people.Names
                                                                                              : people.OtherNames)
            << name;
    }
    TFBStatement pay(*tx, QStringLiteral("select count(*) as N from PAYCHECKINFO p join PERSONINFO e on e.PERSON_ID = "
                                         "p.PERSON_ID join CLIENTINFO c on c.CLIENT_ID = e.CLIENT_ID where c.STATE in "
                                         "(:A, :B, :C)"));
    for (int i = 0; i < 3; ++i)
        pay.ParamByName(QString(QChar(u'A' + i))).SetString(aStates.value(i));
    pay.Open();
    people.Paychecks = pay.FieldByName(QStringLiteral("N")).AsInteger();
    return people;
}

// A picture of the whole screen, as the adviser sees it, in ZARQ_SCREENSHOT_DIR.
void ScreenShot(const char* aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                    QDir(dir).filePath(QString::fromLatin1(aName))});
    }
}

} // namespace

// The filter built as the adviser builds it, with the mouse: the dialog
// opened from the batch window's own button, palette entries dragged onto
// the filter and onto a row's edge, a group laid side by side and back, OK;
// the window's count follows the filter and File > Print prints the reports
// of the filtered participants only. On an X display with xdotool (ctest
// runs it on one of its own).
TEST(BatchProcessingShellTest, AFilterBuiltWithTheMouseNarrowsTheCountAndThePrintedReports)
{
    if (!RealMouse::Available()) {
        if (RealMouse::Required())
            FAIL() << RealMouse::Missing().toStdString();
        GTEST_SKIP() << RealMouse::Missing().toStdString();
    }
    QStringList errors;
    auto master = StartBatchShell(QStringLiteral("batch-mouse/ZARQClientData.FDB"), errors);
    ASSERT_TRUE(master->AfterShowDone());
    TParticipantGenerator(7).Write(DBAccess(), 60);
    CompleteRaiseChecks();
    const TStatePeople chosen = PeopleOfStates({QStringLiteral("OH"), QStringLiteral("TX"), QStringLiteral("FL")});
    ASSERT_GT(chosen.Paychecks, 5);

    auto* w = ShellOpenFromRibbon<TfrmChildBatchPaycheck>(*master, "TfrmChildBatchPaycheck");
    ASSERT_NE(w, nullptr);
    w->lrbGapAnalysis->click();
    w->lrbAllPaychecks->click();
    w->lcbIncludeSpouse->setChecked(true);
    w->UpdateReportCount();
    const int all = w->PaycheckCount();
    ASSERT_GT(all, chosen.Paychecks) << "the other states' participants count too";
    // The whole screen, as an adviser works at 1600 by 1000.
    master->setGeometry(master->screen()->availableGeometry());
    ASSERT_TRUE(RealMouse::WaitActive(*master));
    QString why;
    ASSERT_TRUE(w->btnEditFilter->isVisible());
    if (!w->lcbUseFilter->isChecked()) {
        ASSERT_TRUE(RealMouse::Click(w->lcbUseFilter, QPoint(8, w->lcbUseFilter->height() / 2), &why)) << why.toStdString();
    }
    ASSERT_TRUE(w->lcbUseFilter->isChecked());

    bool built = false;
    ShellOnNextModal<TFilterForm>([&](TFilterForm& d) {
        ASSERT_TRUE(RealMouse::WaitActive(d));
        ASSERT_TRUE(RealMouse::Click(d.rbtnAdvancedFilter, QPoint(8, d.rbtnAdvancedFilter->height() / 2), &why))
            << why.toStdString();
        ASSERT_TRUE(d.IsAdvancedMode());
        QWidget* tree = d.tvWork->viewport();
        const auto entry = [&d](const char* aCaption) {
            const QList<QListWidgetItem*> found = d.lbxPalette->findItems(QLatin1String(aCaption), Qt::MatchExactly);
            return found.isEmpty() ? QPoint() : d.lbxPalette->visualItemRect(found[0]).center();
        };
        // A click on the row's value cell, F2 for its editor, the state chosen, Return.
        const auto choose = [&](QTreeWidgetItem* aRow, const QString& aState) {
            const QRect cell = d.tvWork->visualRect(d.tvWork->indexFromItem(aRow, TFilterForm::wcValue));
            if (!RealMouse::Click(tree, cell.center(), &why) || !RealMouse::Key("F2", &why))
                return false;
            QComboBox* editor = nullptr;
            if (!QTest::qWaitFor([&] {
                    for (QComboBox* c : tree->findChildren<QComboBox*>())
                        if (c->isVisible())
                            editor = c;
                    return editor != nullptr;
                }, 30000)) {
                why = QStringLiteral("no editor of the value");
                return false;
            }
            editor->setCurrentText(aState);
            return RealMouse::Key("Return", &why) && QTest::qWaitFor([&] { return aRow->text(TFilterForm::wcValue) == aState; }, 30000);
        };
        const auto stateRow = [&d](const QString& aValue) -> QTreeWidgetItem* {
            const QList<QTreeWidgetItem*> rows =
                d.tvWork->findItems(QStringLiteral("State"), Qt::MatchExactly | Qt::MatchRecursive, TFilterForm::wcCondition);
            for (QTreeWidgetItem* row : rows)
                if (row->text(TFilterForm::wcValue) == aValue)
                    return row;
            return nullptr;
        };
        const auto valuesBeside = [](QTreeWidgetItem* aRow) {
            QStringList values;
            QTreeWidgetItem* group = aRow ? aRow->parent() : nullptr;
            for (int i = 0; group && i < group->childCount(); ++i)
                values << group->child(i)->text(TFilterForm::wcValue);
            return values;
        };
        ASSERT_TRUE(RealMouse::Drag(d.lbxPalette->viewport(), entry("State"), tree, QPoint(80, 40), &why)) << why.toStdString();
        ASSERT_NE(stateRow(QString()), nullptr) << "the drop added a state";
        ASSERT_TRUE(choose(stateRow(QString()), QStringLiteral("Texas"))) << why.toStdString();
        // A second state onto the Texas row: an "Or" of the two.
        ASSERT_TRUE(RealMouse::Drag(d.lbxPalette->viewport(), entry("State"), tree,
                                    d.tvWork->visualItemRect(stateRow(QStringLiteral("Texas"))).center(), &why))
            << why.toStdString();
        ASSERT_NE(stateRow(QStringLiteral("Texas"))->parent(), nullptr);
        ASSERT_EQ(stateRow(QStringLiteral("Texas"))->parent()->text(TFilterForm::wcCondition), QStringLiteral("Or"));
        ASSERT_EQ(valuesBeside(stateRow(QStringLiteral("Texas"))), (QStringList{QStringLiteral("Texas"), QString()}));
        ASSERT_TRUE(choose(stateRow(QString()), QStringLiteral("Ohio"))) << why.toStdString();
        // A third onto the lower edge of the Texas row goes just below it, in the same group.
        const QRect texas = d.tvWork->visualItemRect(stateRow(QStringLiteral("Texas")));
        ASSERT_TRUE(RealMouse::Drag(d.lbxPalette->viewport(), entry("State"), tree,
                                    QPoint(texas.center().x(), texas.bottom() - 1), &why))
            << why.toStdString();
        ASSERT_EQ(valuesBeside(stateRow(QStringLiteral("Texas"))),
                  (QStringList{QStringLiteral("Texas"), QString(), QStringLiteral("Ohio")}));
        ASSERT_TRUE(choose(stateRow(QString()), QStringLiteral("Florida"))) << why.toStdString();

        // The group's "Vert" clicked: its members side by side in its row; clicked again, stacked.
        QHeaderView* header = d.tvWork->header();
        QTreeWidgetItem* group = stateRow(QStringLiteral("Texas"))->parent();
        const QList<QTreeWidgetItem*> groups =
            d.tvWork->findItems(QStringLiteral("Or"), Qt::MatchExactly | Qt::MatchRecursive, TFilterForm::wcCondition);
        ASSERT_EQ(groups.size(), 1);
        const int groupLine = d.tvWork->visualItemRect(group).center().y();
        const QPoint layoutCell(header->sectionViewportPosition(TFilterForm::wcLayout) + header->sectionSize(TFilterForm::wcLayout) / 2,
                                groupLine);
        ASSERT_TRUE(RealMouse::Click(tree, layoutCell, &why)) << why.toStdString();
        const auto orGroup = [&d] {
            const QList<QTreeWidgetItem*> found =
                d.tvWork->findItems(QStringLiteral("Or"), Qt::MatchExactly | Qt::MatchRecursive, TFilterForm::wcCondition);
            return found.size() == 1 ? found.first() : nullptr;
        };
        group = orGroup();
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->text(TFilterForm::wcLayout), QStringLiteral("Horz"));
        EXPECT_FALSE(group->isExpanded());
        for (const char* state : {"Ohio", "Texas", "Florida"})
            EXPECT_TRUE(group->text(TFilterForm::wcValue).contains(QLatin1String(state))) << group->text(TFilterForm::wcValue).toStdString();
        ScreenShot("shell-batch-filter-horz.png");
        ASSERT_TRUE(RealMouse::Click(tree, layoutCell, &why)) << why.toStdString();
        group = orGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->text(TFilterForm::wcLayout), QStringLiteral("Vert"));
        EXPECT_TRUE(group->isExpanded());
        EXPECT_EQ(valuesBeside(stateRow(QStringLiteral("Texas"))),
                  (QStringList{QStringLiteral("Texas"), QStringLiteral("Florida"), QStringLiteral("Ohio")}));
        ScreenShot("shell-batch-filter-from-window.png");
        built = true;
        ASSERT_TRUE(RealMouse::Click(d.btnOK, d.btnOK->rect().center(), &why)) << why.toStdString();
    });
    ASSERT_TRUE(RealMouse::Click(w->btnEditFilter, w->btnEditFilter->rect().center(), &why)) << why.toStdString();
    ASSERT_TRUE(built);
    ShellSpin(30000, [&] { return w->PaycheckCount() == chosen.Paychecks; });
    ASSERT_EQ(w->PaycheckCount(), chosen.Paychecks) << "the count follows the filter: " << all << " without it";
    EXPECT_EQ(w->lliReportCount->text(), QString::number(chosen.Paychecks));
    ScreenShot("shell-batch-filtered-window.png");

    // Every filtered participant's report in one file, from File > Print.
    QTemporaryDir out;
    w->PrintConfig.ReportsPerFile = 500;
    if (!qEnvironmentVariable("ZARQ_SCREENSHOT_DIR").isEmpty()) {
        ASSERT_NE(ShellOpenPrintTab(*master), nullptr);
        ScreenShot("shell-batch-print-window.png");
        master->ShowBackstage(false);
    }
    ShellPrintToPdf(*master, "1414", out.filePath(QStringLiteral("gap.pdf")));
    EXPECT_EQ(w->Engine().PrintedCount(), chosen.Paychecks) << w->Engine().GenerationLog().join('\n').toStdString();
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("gap*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 1) << files.join(',').toStdString();
    const QString printed = PdfText(out.filePath(files.first())).simplified();
    for (const QString& name : chosen.Names)
        EXPECT_TRUE(printed.contains(name)) << name.toStdString();
    for (const QString& name : chosen.OtherNames)
        if (!chosen.Names.contains(name)) {
            EXPECT_FALSE(printed.contains(name)) << name.toStdString() << " lives in another state";
        }
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(out.filePath(files.first()), QDir(dir).filePath(QStringLiteral("shell-filtered-gap.pdf")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
