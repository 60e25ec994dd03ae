// The Interest Calculator and the Debt Analyzer as the adviser reaches them:
// their ribbon buttons on a loaded client, the worked cases typed in, saved
// through the main window and read back after closing.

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

void InterestShellSpin(int aMs, const std::function<bool()>& aDone = {})
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < aMs && !(aDone && aDone()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void InterestShellType(TZARQNumberEdit* aEdit, double aValue)
{
    aEdit->setText(QString::number(aValue, 'f', 4));
    aEdit->Validate();
}

// Prints the window's report aID through the print window to a PDF; the page texts.
QString InterestShellPrint(TfrmMaster& aMaster, const char* aID, const QString& aPdf)
{
    // The new window becomes the active printable only once its activation events have run.
    InterestShellSpin(300);
    aMaster.Print()->RequestPrint();
    TfrmZARQPrint* print = aMaster.Print()->PrintWindow();
    if (!print)
        return {};
    auto* node = print->FindNodeByReportID(QString::fromLatin1(aID));
    if (!node)
        return {};
    if (!print->IsNodeSelected(node))
        print->ClickRow(node);
    print->Prompts.SavePDFFileName = [aPdf](const QString&, const QString&) { return aPdf; };
    print->Prompts.OpenPath = [](const QString&) {};
    print->UpdateSelectedOutput(trooPDF);
    print->btnPrintClick();
    QStringList texts;
    if (print->HasArchive())
        for (const TArchivePage& page : print->Archive().Pages)
            texts << page.Texts();
    aMaster.ShowBackstage(false);
    return texts.join(QLatin1Char('\n')).simplified();
}

} // namespace

TEST(InterestShellTest, RibbonButtonsOpenBothCalculatorsOnTheLoadedClient)
{
    ShellForgetLogin();
    RegisterInterestCalculator();
    RegisterDebtAnalyzer();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("interest/ZARQClientData.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    master->Prompts.EndProgram = [](int) {};
    master->resize(1400, 900);
    master->show();
    InterestShellSpin(5000, [&] { return master->AfterShowDone(); });
    ASSERT_TRUE(master->AfterShowDone());
    InterestShellSpin(300);
    ASSERT_GT(dmMaster().ClientID(), 0);
    master->ShowBackstage(false);

    QAction* open = master->Action("calc_TfrmChildInterest");
    ASSERT_NE(open, nullptr) << "the registry gives the ribbon its button";
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    ASSERT_EQ(master->CalculatorList(false).size(), 1u);
    auto* window = dynamic_cast<TfrmChildInterest*>(master->CalculatorList(false).front());
    ASSERT_NE(window, nullptr);
    // 1,000 at 5 % for 2.3 years with 100 at each year end: 1,326.78.
    InterestShellType(window->edPresentValue, 1000);
    InterestShellType(window->edInterestRate, 5);
    InterestShellType(window->edNumberOfYears, 2.3);
    InterestShellType(window->edDepositsAYear, 1);
    InterestShellType(window->edAmountOfDeposit, 100);
    EXPECT_EQ(window->lblResult->text(), Format(QStringLiteral("%m"), {1326.78}));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        InterestShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-interest.png"));
    }
    QTemporaryDir out;
    const QString interestPdf = out.filePath(QStringLiteral("interest.pdf"));
    const QString printed = InterestShellPrint(*master, "1166", interestPdf);
    for (const char* expected : {"Hypothetical Future Value Illustration", "Calculated Projected Value", "$1,326.78",
                                 "$1,307.50"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(interestPdf));
    InterestShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    InterestShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    open->trigger();
    ASSERT_EQ(master->CalculatorList(false).size(), 1u);
    auto* again = dynamic_cast<TfrmChildInterest*>(master->CalculatorList(false).front());
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->edNumberOfYears->Value().value_or(0), 2.3);
    EXPECT_EQ(again->lblResult->text(), Format(QStringLiteral("%m"), {1326.78}));
    master->Action("dxbbCloseAll")->trigger();
    InterestShellSpin(200);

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
        InterestShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-debt.png"));
    }
    analyzer->tabMain->setCurrentIndex(1);
    const QString debtPdf = out.filePath(QStringLiteral("debt.pdf"));
    const QString debtText = InterestShellPrint(*master, "1257", debtPdf);
    for (const char* expected : {"Current Total Debt", "Circular 230 Disclosure", "Number of Paychecks per Year"})
        EXPECT_TRUE(debtText.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-interest.pdf"));
        QFile::copy(interestPdf, dir + QStringLiteral("/shell-interest.pdf"));
        QFile::remove(dir + QStringLiteral("/shell-debt.pdf"));
        QFile::copy(debtPdf, dir + QStringLiteral("/shell-debt.pdf"));
    }
    InterestShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    InterestShellSpin(200);
    debt->trigger();
    auto* analyzer2 = dynamic_cast<TfrmDebtMinimizer*>(master->CalculatorList(false).front());
    ASSERT_NE(analyzer2, nullptr);
    EXPECT_EQ(analyzer2->Debts().rowCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master.reset();
}
