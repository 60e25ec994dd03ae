// The Tax Deferral as the adviser reaches it: its ribbon button on a loaded
// client, a worked comparison typed in, printed through the print window,
// saved and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/tax_deferral/TaxDeferral.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

template <class T>
void TaxDeferralType(QWidget* aWindow, const char* aEditor, double aValue)
{
    auto* e = aWindow->findChild<T*>(QString::fromLatin1(aEditor));
    ASSERT_NE(e, nullptr) << aEditor;
    e->setValue(static_cast<decltype(e->value())>(aValue));
    emit e->editingFinished();
}

} // namespace

TEST(TaxDeferralShellTest, RibbonButtonOpensTheComparisonOfTheLoadedClient)
{
    ShellForgetLogin();
    RegisterTaxDeferralCalculator();

    ShellClientDBWithAdministrator(QStringLiteral("taxdeferral/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmChildTaxDeferral>(*master, "TfrmChildTaxDeferral");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    // 2,000 a year for 3 years at 5 %, 25 % tax in and out: the taxed account
    // ends at 4,670.86, the pre-tax one at 6,305.00, worth 4,728.75 after tax.
    TaxDeferralType<QSpinBox>(window, "edtNumberOfYears", 3);
    TaxDeferralType<QSpinBox>(window, "edtDepositsPerYear", 1);
    TaxDeferralType<QDoubleSpinBox>(window, "edtDepositAmount", 2000);
    TaxDeferralType<QDoubleSpinBox>(window, "edtInterestRate", 5);
    TaxDeferralType<QDoubleSpinBox>(window, "edtMarginalTaxRate", 25);
    TaxDeferralType<QDoubleSpinBox>(window, "edtDistTaxRate", 25);
    EXPECT_DOUBLE_EQ(window->Comparison().FinalYear().AfterTax, 4670.86);
    EXPECT_DOUBLE_EQ(window->Comparison().FinalYear().TaxDeferred, 4728.75);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-taxdeferral.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("taxdeferral.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1318", pdf);
    for (const char* expected : {"Savings Comparison", "Deposit Information", "2,000",
                                 "Hypothetical Account Values After Taxation", "4,671", "4,729"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-taxdeferral.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-taxdeferral.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmChildTaxDeferral>(*master, "TfrmChildTaxDeferral");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QSpinBox*>(QStringLiteral("edtNumberOfYears"))->value(), 3);
    EXPECT_DOUBLE_EQ(again->Comparison().FinalYear().AfterTax, 4670.86);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
