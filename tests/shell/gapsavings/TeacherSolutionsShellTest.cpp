// The savings result pages as an adviser reaches them: the single teacher of
// the sample households stored as a client and loaded by the main window, the
// Gap Analysis opened from its ribbon button, Retirement Solutions and Account
// Accumulation chosen on its Calculations page, the report printed to PDF.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/types/Clock.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "gap/savings/accum/ActAccumulationValues.h"
#include "gap/savings/accum/RetireAccumChart.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>

TEST(TeacherSolutionsShellTest, FromTheRibbonToThePrintedSavingsSolutions)
{
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    ShellForgetLogin();
    const int client = ShellStoreSingleTeacher(QStringLiteral("gapsavings/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellNewMaster(errors);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
    ASSERT_NE(gap, nullptr);
    // The stored need model is entered as the need page would.
    SampleDollarNeed(gap->RetireCalcs(), 5000);
    gap->SetActiveTab(gap->PageControl()->count() - 1);
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
    ASSERT_NE(calcs, nullptr);

    calcs->SelectCalcPageLink(QStringLiteral("Retirement Solutions"));
    QApplication::processEvents();
    auto* solutions = dynamic_cast<TfrmDBCalcSavingsAnalysis*>(calcs->ActiveCalculator());
    ASSERT_NE(solutions, nullptr);
    solutions->SetActiveComparison(cvWaiting);
    solutions->UpdateSavingsChart(false);
    ASSERT_EQ(solutions->CurrentChart().Bars.size(), 1u);
    EXPECT_EQ(solutions->CurrentChart().Bars[0].Label, QStringLiteral("Start Today"));
    solutions->SetActiveComparison(cvLumpSum);
    solutions->UpdateSavingsChart(false);
    ASSERT_FALSE(solutions->CurrentChart().Bars.empty());
    EXPECT_EQ(solutions->CurrentChart().Bars.back().PreTax, Currency(8960.15));
    EXPECT_EQ(solutions->CurrentChart().Bars.back().AfterTax, Currency(8064.12));

    calcs->SelectCalcPageLink(QStringLiteral("Account Accumulation"));
    QApplication::processEvents();
    auto* accum = dynamic_cast<TframeActAccumulationValues*>(calcs->ActiveCalculator());
    ASSERT_NE(accum, nullptr);
    ASSERT_EQ(accum->ChartFrame()->Data().Series.size(), 1u);
    EXPECT_DOUBLE_EQ(accum->ChartFrame()->Data().Series[0].Points.back().Balance, 60000);

    calcs->SelectCalcPageLink(QStringLiteral("Retirement Solutions"));
    QApplication::processEvents();
    const QString pdf = QDir(ShellTestFolder()).filePath(QStringLiteral("solutions.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1670", pdf);
    EXPECT_TRUE(printed.contains(QLatin1String("8,960"))) << printed.toStdString();
    // The file itself, read back as a reader of the PDF sees it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"Savings Solutions", "Additional Lump Sum", "8,960", "8,064"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}
