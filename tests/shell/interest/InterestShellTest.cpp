// The Interest Calculator and the Debt Analyzer as the adviser reaches them:
// their ribbon buttons on a loaded client, the worked cases typed in, saved
// through the main window and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/interest/InterestCalculator.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FormatRoutines.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/report/print/ZARQPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <functional>

namespace {

void InterestShellType(TZARQNumberEdit* aEdit, double aValue)
{
    aEdit->setText(QString::number(aValue, 'f', 4));
    aEdit->Validate();
}

} // namespace

TEST(InterestShellTest, RibbonButtonsOpenBothCalculatorsOnTheLoadedClient)
{
    ShellForgetLogin();
    RegisterInterestCalculator();
    RegisterDebtAnalyzer();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("interest/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmChildInterest>(*master, "TfrmChildInterest");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    // 1,000 at 5 % for 2.3 years with 100 at each year end: 1,326.78.
    InterestShellType(window->edPresentValue, 1000);
    InterestShellType(window->edInterestRate, 5);
    InterestShellType(window->edNumberOfYears, 2.3);
    InterestShellType(window->edDepositsAYear, 1);
    InterestShellType(window->edAmountOfDeposit, 100);
    EXPECT_EQ(window->lblResult->text(), Format(QStringLiteral("%m"), {1326.78}));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-interest.png"));
    }
    QTemporaryDir out;
    const QString interestPdf = out.filePath(QStringLiteral("interest.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1166", interestPdf);
    for (const char* expected : {"Hypothetical Future Value Illustration", "Calculated Projected Value", "$1,326.78",
                                 "$1,307.50"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(interestPdf));
    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmChildInterest>(*master, "TfrmChildInterest");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->edNumberOfYears->Value().value_or(0), 2.3);
    EXPECT_EQ(again->lblResult->text(), Format(QStringLiteral("%m"), {1326.78}));
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);

    QAction* debt = master->Action("calc_TfrmDebtMinimizer");
    ASSERT_NE(debt, nullptr);
    debt->trigger();
    ASSERT_EQ(master->CalculatorList(false).size(), 1u);
    auto* analyzer = dynamic_cast<TfrmDebtMinimizer*>(master->CalculatorList(false).front());
    ASSERT_NE(analyzer, nullptr);
    analyzer->Debts().AddDebt();
    analyzer->Debts().setData(analyzer->Debts().index(0, TDebtGridModel::colBalance), 1000.0);
    analyzer->Debts().setData(analyzer->Debts().index(0, TDebtGridModel::colAPR), 0.0);
    analyzer->Debts().setData(analyzer->Debts().index(0, TDebtGridModel::colPayment), 100.0);
    EXPECT_EQ(analyzer->Debts().index(0, TDebtGridModel::colNumPeriods).data().toString(), "10.00");
    EXPECT_TRUE(analyzer->CalculationsEnabled());
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-debt.png"));
    }
    analyzer->tabMain->setCurrentIndex(1);
    const QString debtPdf = out.filePath(QStringLiteral("debt.pdf"));
    const QString debtText = ShellPrintToPdf(*master, "1257", debtPdf);
    for (const char* expected : {"Current Total Debt", "Circular 230 Disclosure", "Number of Paychecks per Year"})
        EXPECT_TRUE(debtText.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-interest.pdf"));
        QFile::copy(interestPdf, dir + QStringLiteral("/shell-interest.pdf"));
        QFile::remove(dir + QStringLiteral("/shell-debt.pdf"));
        QFile::copy(debtPdf, dir + QStringLiteral("/shell-debt.pdf"));
    }
    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    debt->trigger();
    auto* analyzer2 = dynamic_cast<TfrmDebtMinimizer*>(master->CalculatorList(false).front());
    ASSERT_NE(analyzer2, nullptr);
    EXPECT_EQ(analyzer2->Debts().rowCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master.reset();
}
