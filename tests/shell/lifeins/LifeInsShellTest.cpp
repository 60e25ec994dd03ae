// The Life Insurance Analysis as the adviser reaches it: its ribbon button on
// a loaded client, the worked needs typed in, printed through the print
// window, saved through the main window and read back after closing.

#include "../ShellTestEnvironment.h"
#include "calculators/lifeins/LifeInsCalculator.h"
#include "calculators/lifeins/LifeInsuranceCalc.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

namespace {

void LifeInsShellSpin(int aMs, const std::function<bool()>& aDone = {})
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < aMs && !(aDone && aDone()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QString LifeInsShellPrint(TfrmMaster& aMaster, const char* aID, const QString& aPdf)
{
    LifeInsShellSpin(300);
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

TEST(LifeInsShellTest, RibbonButtonOpensTheNeedsOnTheLoadedClient)
{
    ShellForgetLogin();
    RegisterLifeInsuranceCalculator();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("lifeins/ZARQClientData.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    master->Prompts.EndProgram = [](int) {};
    master->resize(1400, 900);
    master->show();
    LifeInsShellSpin(5000, [&] { return master->AfterShowDone(); });
    ASSERT_TRUE(master->AfterShowDone());
    LifeInsShellSpin(300);
    ASSERT_GT(dmMaster().ClientID(), 0);
    master->ShowBackstage(false);

    QAction* open = master->Action("calc_TfrmLifeInsuranceNeeds");
    ASSERT_NE(open, nullptr) << "the registry gives the ribbon its button";
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    ASSERT_EQ(master->CalculatorList(false).size(), 1u);
    auto* window = dynamic_cast<TfrmLifeInsuranceNeeds*>(master->CalculatorList(false).front());
    ASSERT_NE(window, nullptr);
    TframeLifeInsNeeds& f = window->Frame();
    // The default income need, 60,000 for 5 years rising 3 % at 4 %: 294,285.98;
    // a child 8 years before college at 20,000 rising 7 %: 104,866.98.
    f.curMortgageBalance->setValue(100000);
    f.spnNumChildren->setValue(1);
    f.ChildRow(0).SetDOB(DateTime::EncodeDate(Clock::CurrentYear() - 10, 1, 1)); // 10 today, college at 18
    f.ChildRow(0).SetCosts(Currency(20000));
    ASSERT_EQ(f.Calcs().CollegeFunding().Children()[0]->YearsUntilStart(), 8);
    EXPECT_EQ(f.Calcs().TotalLifeInsNeeded(), Currency(499152.96));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        LifeInsShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-lifeins.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("lifeins.pdf"));
    const QString printed = LifeInsShellPrint(*master, "1317", pdf);
    for (const char* expected : {"Life Insurance Needed", "Balance on Mortgage(s)", "Child #1", "104,867",
                                 "Total Recommended Insurance", "499,153"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(pdf));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-lifeins.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-lifeins.pdf"));
    }

    LifeInsShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    LifeInsShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    open->trigger();
    ASSERT_EQ(master->CalculatorList(false).size(), 1u);
    auto* again = dynamic_cast<TfrmLifeInsuranceNeeds*>(master->CalculatorList(false).front());
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Frame().curMortgageBalance->value(), 100000);
    ASSERT_EQ(again->Frame().ChildRowCount(), 1);
    EXPECT_EQ(again->Frame().ChildRow(0).Costs(), Currency(20000));
    EXPECT_EQ(again->Frame().Calcs().TotalLifeInsNeeded(), Currency(499152.96));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    LifeInsShellSpin(200);
    master.reset();
}
