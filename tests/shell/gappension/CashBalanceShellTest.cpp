// The cash-balance analysis as an adviser reaches it: the single teacher of
// the sample households stored as a client and loaded by the main window,
// her plan offering a cash election of 25 %, the Gap Analysis opened from its
// ribbon button, "DB Cash Balance Analysis" chosen on its Calculations page,
// a display option worked and the report printed to PDF.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"
#include "../../gap/pension/CashElectionFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/types/Clock.h"
#include "gap/pension/DBCalcDBCashBalanceAnalysis.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>

TEST(CashBalanceShellTest, FromTheRibbonToThePrintedCashBalanceAnalysis)
{
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    ShellForgetLogin();
    const int client = ShellStoreSingleTeacher(QStringLiteral("gappension/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellNewMaster(errors);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
    ASSERT_NE(gap, nullptr);
    SampleDollarNeed(gap->RetireCalcs(), 5000);
    ASSERT_NE(InstallCashElection(gap->RetireCalcs().Client(), 25), nullptr);
    gap->SetActiveTab(gap->PageControl()->count() - 1);
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
    ASSERT_NE(calcs, nullptr);

    calcs->SelectCalcPageLink(QStringLiteral("DB Cash Balance Analysis"));
    QApplication::processEvents();
    auto* page = dynamic_cast<TfrmDBPlanAnalysis*>(calcs->ActiveCalculator());
    ASSERT_NE(page, nullptr);
    QComboBox* choice = page->Analysis().AnalysisCombo();
    choice->setCurrentIndex(choice->findData(CashElectionName));
    ASSERT_TRUE(page->Analysis().AnalysisShown()) << page->Analysis().NoAnalysisText().toStdString();
    // Calendar-year sums: 2027 loses 12 x 900.
    page->findChild<QRadioButton*>(QStringLiteral("lrbRowDataAnnual"))->setChecked(true);
    EXPECT_EQ(page->Analysis().GridData().Value(1, 4).toDouble(), 10800);

    const QString pdf = QDir(ShellTestFolder()).filePath(QStringLiteral("cash-balance.pdf"));
    const QString printed = ShellPrintToPdf(*master, "2072", pdf);
    EXPECT_TRUE(printed.contains(QLatin1String("10,800"))) << printed.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"Cash Distribution Analysis", "DB Cash Balance Analysis", "Annual Lost", "$10,800",
                                 "Balance Earning 4%", "Dec 2027", "$3,600", "$2,700"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}
