// College Funding as the adviser reaches it: its ribbon button on a loaded
// client, the worked case typed in, printed through the print window.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/college/CollegeFunding.h"
#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/SetupCollege.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CollegeShellTest, TheWorkedCasePrintsItsPlanChartAndCashFlows)
{
    ShellForgetLogin();
    RegisterCollegeFundingCalculator();
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 1, 15));
    ShellClientDBWithAdministrator(QStringLiteral("college/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_GT(dmMaster().ClientID(), 0);
    auto* w = ShellOpenFromRibbon<TfrmChildCollegeFunding>(*master, "TfrmChildCollegeFunding");
    ASSERT_NE(w, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    // 20,000 in 2026 dollars rising 5 %, one year from 2027-09-01, paid once, at 6 %:
    // 21,000 due; 1,002.28 a month from next month, 2,580.61 after waiting a year.
    w->Calc().Config().CustomBaseYear = 2026;
    w->cbCostConfig->setCurrentIndex(cfcoManualEntry);
    w->edCOLA->setValue(5);
    w->edRateOfReturn->setValue(6);
    w->edDOB->setDate(QDate(2009, 6, 1));
    w->edEnrollment->setDate(QDate(2027, 9, 1));
    w->edYears->setValue(1);
    w->edAnnualCost->setValue(20000);
    w->tabMain->setCurrentIndex(1);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        w->tabCalcs->setCurrentIndex(1);
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-college-chart.png"));
        w->tabCalcs->setCurrentIndex(0);
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("college.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1306", pdf);
    for (const char* expected : {"College Funding", "General Data", "Student Data", "Total College Expenses", "21,000",
                                 "Start Today: Monthly savings starting", "1,002", "2,581",
                                 "College Funding Cash Flow", "9/1/2027", "This chart illustrates"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
