// The Product Comparison as the adviser reaches it: its ribbon button on a
// loaded client, a CD against its tax equivalent in an IRA typed in, printed
// through the print window, saved and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/product_comparison/ProductComp.h"
#include "calculators/product_comparison/ProductCompdm.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

template <class T>
void ProductCompType(QWidget* aWindow, const char* aEditor, double aValue)
{
    auto* e = aWindow->findChild<T*>(QString::fromLatin1(aEditor));
    ASSERT_NE(e, nullptr) << aEditor;
    e->setValue(static_cast<decltype(e->value())>(aValue));
    emit e->editingFinished();
}

} // namespace

TEST(ProductCompShellTest, RibbonButtonOpensTheComparisonOfTheLoadedClient)
{
    ShellForgetLogin();
    RegisterProductComparison();

    ShellClientDBWithAdministrator(QStringLiteral("prodcomp/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmChildProductComp>(*master, "TfrmChildProductComp");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    // At 25 % tax, 7,500 in a CD stands for 10,000 in an IRA; a year at 5 %
    // leaves the CD at 7,781.25 after its tax and the IRA at 7,875.00 after tax.
    ProductCompType<QSpinBox>(window, "edtNumberOfYears", 1);
    ProductCompType<QSpinBox>(window, "edtDepositsYear", 1);
    ProductCompType<QDoubleSpinBox>(window, "edtTaxRate", 25);
    auto* type2 = window->findChild<QComboBox*>(QStringLiteral("cbFundType2"));
    ASSERT_NE(type2, nullptr);
    type2->setCurrentIndex(type2->findText(QStringLiteral("IRA")));
    emit type2->activated(type2->currentIndex());
    ProductCompType<QDoubleSpinBox>(window, "edtInterestRate1", 5);
    ProductCompType<QDoubleSpinBox>(window, "edtInterestRate2", 5);
    ProductCompType<QDoubleSpinBox>(window, "edtInitialValue1", 7500);
    EXPECT_EQ(window->Data().FinalValue(0), Currency(7781.25));
    EXPECT_EQ(window->Data().FinalValue(1), Currency(7875));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-productcomp.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("productcomp.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1146", pdf);
    for (const char* expected : {"Product Comparison", "Product #2", "IRA", "10,000",
                                 "Hypothetical Product Value After Taxation", "7,781", "7,875"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-productcomp.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-productcomp.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmChildProductComp>(*master, "TfrmChildProductComp");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>(QStringLiteral("cbFundType2"))->currentText(), QStringLiteral("IRA"));
    EXPECT_DOUBLE_EQ(again->findChild<QDoubleSpinBox*>(QStringLiteral("edtInitialValue2"))->value(), 10000);
    EXPECT_EQ(again->Data().FinalValue(1), Currency(7875));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
