// The Lump Sum Transfer as the adviser reaches it: its ribbon button on a
// loaded client, a worked transfer typed in, printed through the print window,
// saved and read back after closing; the Annuity Comparison then copies its
// final values.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/annuity/AnnuityComp.h"
#include "calculators/annuity/Rollover.h"
#include "calculators/annuity/Rolloverdm.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

template <class T>
void LumpSumType(QWidget* aWindow, const char* aEditor, double aValue)
{
    auto* e = aWindow->findChild<T*>(QString::fromLatin1(aEditor));
    ASSERT_NE(e, nullptr) << aEditor;
    e->setValue(static_cast<decltype(e->value())>(aValue));
    emit e->editingFinished();
}

} // namespace

TEST(LumpSumShellTest, RibbonButtonOpensTheTransferOfTheLoadedClient)
{
    ShellForgetLogin();
    RegisterLumpSumTransfer();
    RegisterAnnuityComparison();

    ShellClientDBWithAdministrator(QStringLiteral("lumpsum/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmChildRollover>(*master, "TfrmChildRollover");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    // 100,000 at 5 % against 93,000 (a 7 % surrender fee) at 7 %, no deposits:
    // account #2 is first ahead in year 4 and ends year 6 at 139,567.92.
    LumpSumType<QSpinBox>(window, "edtNumberOfYears", 6);
    LumpSumType<QDoubleSpinBox>(window, "edtDepAmount", 0);
    LumpSumType<QDoubleSpinBox>(window, "edtInitialValue1", 100000);
    LumpSumType<QDoubleSpinBox>(window, "edtSurrenderPercent1", 7);
    LumpSumType<QDoubleSpinBox>(window, "edtInterestRate1", 5);
    LumpSumType<QDoubleSpinBox>(window, "edtInterestRate2", 7);
    ASSERT_EQ(window->Data().Years().size(), 6u);
    EXPECT_EQ(window->Data().Years().back().Fund2Value, Currency(139567.92));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-lumpsum.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("lumpsum.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1145", pdf);
    // The transfer by year is its own report, chosen with the transfer.
    TfrmZARQPrint* print = master->Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    ASSERT_NE(print->FindNodeByReportID(QStringLiteral("1151")), nullptr);
    EXPECT_TRUE(print->IsNodeSelected(print->FindNodeByReportID(QStringLiteral("1151"))));
    // The shell's money format here carries no currency sign.
    for (const char* expected : {"Lump Sum Transfer", "Account #2", "93,000", "Lump Sum Transfer by Year", "139,567.92",
                                 "353"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-lumpsum.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-lumpsum.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmChildRollover>(*master, "TfrmChildRollover");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->findChild<QDoubleSpinBox*>(QStringLiteral("edtInitialValue2"))->value(), 93000);
    EXPECT_EQ(again->Data().Years().size(), 6u);

    // The Annuity Comparison takes the transfer's final values.
    QAction* openAnnuity = master->Action(QStringLiteral("calc_TfrmChildAnnuityComp"));
    ASSERT_NE(openAnnuity, nullptr);
    openAnnuity->trigger();
    TfrmChildAnnuityComp* comparison = nullptr;
    for (TCalculateForm* f : master->CalculatorList(false))
        if (auto* c = dynamic_cast<TfrmChildAnnuityComp*>(f))
            comparison = c;
    ASSERT_NE(comparison, nullptr);
    comparison->CopyLumpSumValues();
    // Its value editor holds whole dollars.
    EXPECT_DOUBLE_EQ(comparison->findChild<QDoubleSpinBox*>(QStringLiteral("edtValue2"))->value(), 139568);
    EXPECT_EQ(comparison->findChild<QLineEdit*>(QStringLiteral("edtName2"))->text(), QStringLiteral("Fund #2"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
