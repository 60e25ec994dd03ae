// The Life Insurance Analysis as the adviser reaches it: its ribbon button on
// a loaded client, the worked needs typed in, printed through the print
// window, saved through the main window and read back after closing.

#include "../ShellCalculatorSteps.h"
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

TEST(LifeInsShellTest, RibbonButtonOpensTheNeedsOnTheLoadedClient)
{
    ShellForgetLogin();
    RegisterLifeInsuranceCalculator();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("lifeins/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmLifeInsuranceNeeds>(*master, "TfrmLifeInsuranceNeeds");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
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
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-lifeins.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("lifeins.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1317", pdf);
    for (const char* expected : {"Life Insurance Needed", "Balance on Mortgage(s)", "Child #1", "104,867",
                                 "Total Recommended Insurance", "499,153"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(pdf));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-lifeins.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-lifeins.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmLifeInsuranceNeeds>(*master, "TfrmLifeInsuranceNeeds");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Frame().curMortgageBalance->value(), 100000);
    ASSERT_EQ(again->Frame().ChildRowCount(), 1);
    EXPECT_EQ(again->Frame().ChildRow(0).Costs(), Currency(20000));
    EXPECT_EQ(again->Frame().Calcs().TotalLifeInsNeeded(), Currency(499152.96));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
