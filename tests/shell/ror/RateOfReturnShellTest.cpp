// The Rate of Return as the adviser reaches it: its ribbon button on a loaded
// client, a worked fund typed in, printed through the print window, saved
// through the main window and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/rate_of_return/RateOfReturnForm.h"
#include "calculators/rate_of_return/RateOfReturnFrame.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

TEST(RateOfReturnShellTest, RibbonButtonOpensTheFundsOfTheLoadedClient)
{
    ShellForgetLogin();
    RegisterRateOfReturnCalculator();

    ShellClientDBWithAdministrator(QStringLiteral("ror/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmRateOfReturn>(*master, "TfrmRateOfReturn");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    TframeROR& f = window->Frame();
    // 1,000 for two 365-day years at 10 % with 500 added after the first:
    // 1,000 x 1.1^2 + 500 x 1.1 = 1,760, a net return of 260.
    f.dteStartDate->setDate(QDate(2021, 1, 1));
    f.dteEndDate->setDate(QDate(2023, 1, 1));
    f.curEndValue->setValue(1760);
    TActionsDataSource& ds = f.DataSource();
    const int row = ds.AppendRecord();
    ds.setData(ds.index(row, 0), QDate(2022, 1, 1), Qt::EditRole);
    ds.setData(ds.index(row, 2), 500.0, Qt::EditRole);
    EXPECT_NEAR(f.ActiveAccount()->RateOfReturn(), 10, 0.001);
    EXPECT_TRUE(window->PrintAvailable());
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-ror.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("ror.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1270", pdf);
    for (const char* expected : {"Rate of Return", "Fund: Fund #1", "Deposits and Withdrawals", "Net Return", "260",
                                 "Past performance is not a guarantee of future results."})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-ror.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-ror.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmRateOfReturn>(*master, "TfrmRateOfReturn");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Frame().dteStartDate->date(), QDate(2021, 1, 1));
    EXPECT_DOUBLE_EQ(again->Frame().curEndValue->value(), 1760);
    ASSERT_EQ(again->Frame().ActiveAccount()->Actions().Count(), 1);
    EXPECT_TRUE(again->Frame().lliNetReturn->text().contains(QStringLiteral("260")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
