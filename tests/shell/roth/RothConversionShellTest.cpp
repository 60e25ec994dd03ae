// The Roth Conversion calculator as the adviser reaches it: its ribbon
// button on a loaded client, the worked conversion typed in (10,000 at a 25%
// rate, the tax paid from the conversion before 59 1/2: 2,500 / 0.9 =
// 2,777.78 under the 10% additional tax of IRC 72(t)(1)), printed through the
// print window, saved through the main window and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "calculators/roth_conversion/RothConversionCalc.h"
#include "calculators/roth_conversion/RothConversionData.h"
#include "calculators/roth_conversion/RothConversionForm.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "shell/MainForm.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

TEST(RothConversionShellTest, RibbonButtonOpensTheCalculatorOnTheLoadedClient)
{
    ShellForgetLogin();
    RegisterRothConversionCalculator();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("roth/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);
    // The options of the calculation panel, as the adviser ticks them.
    RothConversionSetup().ShowTaxesPaidBy = true;
    RothConversionSetup().AllowFedAGITaxation = false;

    auto* window = ShellOpenFromRibbon<TfrmCalcRothConversion>(*master, "TfrmCalcRothConversion");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    TfrmRothConversion& p = window->Page();
    // An owner 50 at the end of this year: the penalty applies.
    p.edtDOB->setDate(QDate(Clock::CurrentYear() - 50, 9, 1));
    p.cbTaxesPaidBy->setCurrentIndex(rctpbIRADist);
    p.edtActValue->setValue(10000);
    p.edtConversion->setValue(25);
    ShellSpin(200);
    EXPECT_EQ(p.Calcs().ConvertedTaxesToday(), Currency(2777.78));
    EXPECT_EQ(p.Calcs().ConvertedRoth(), Currency(7222.22));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        p.lgCalcs->setCurrentIndex(1);
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-roth.png"));
        // The grid with its two header lines and footer, beside the slid-out grid options.
        p.chkShowFooters->setChecked(true);
        p.lgCalcs->setCurrentIndex(2);
        p.dsRothConversion->SlideOut(p.dpnlGridOptions);
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-roth-grid.png"));
        p.dsRothConversion->SlideIn();
        // Full view from the header's toggle: the results alone.
        p.btnFullView->click();
        p.lgCalcs->setCurrentIndex(1);
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-roth-full.png"));
        p.btnFullView->click();
        p.lgCalcs->setCurrentIndex(0);
        ShellSpin(200);
        master->grab().save(dir + QStringLiteral("/shell-roth-compare.png"));
    }
    // The full-screen toggle is in the window's header.
    ASSERT_NE(p.btnFullView, nullptr);
    EXPECT_TRUE(p.btnFullView->isVisible());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("roth.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1312", pdf);
    for (const char* expected : {"Roth Conversion Analysis", "Amount for Roth Conversion", "IRA Account Distribution",
                                 "2,778", "7,222", "Total Account Values"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(pdf));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-roth.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-roth.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmCalcRothConversion>(*master, "TfrmCalcRothConversion");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Page().edtActValue->value(), 10000);
    EXPECT_EQ(again->Page().cbTaxesPaidBy->currentIndex(), rctpbIRADist);
    // Saving the client reads the adviser's settings back; with the same
    // options the reopened inputs give the same tax.
    RothConversionSetup().ShowTaxesPaidBy = true;
    RothConversionSetup().AllowFedAGITaxation = false;
    again->Page().Recalculate();
    EXPECT_EQ(again->Page().Calcs().ConvertedTaxesToday(), Currency(2777.78));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
    RothConversionSetup().ShowTaxesPaidBy = false;
    RothConversionSetup().AllowFedAGITaxation = true;
}
