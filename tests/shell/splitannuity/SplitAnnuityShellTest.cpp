// The split annuity calculator as the adviser reaches it: its ribbon button on
// a loaded client, the worked income case typed in, printed through the print
// window, saved through the main window and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

void Type(TfrmNTierAnnuity& aWindow, const char* aEditor, double aValue)
{
    if (auto* d = aWindow.findChild<QDoubleSpinBox*>(QString::fromLatin1(aEditor))) {
        d->setValue(aValue);
        emit d->editingFinished();
    } else if (auto* s = aWindow.findChild<QSpinBox*>(QString::fromLatin1(aEditor))) {
        s->setValue(static_cast<int>(aValue));
        emit s->editingFinished();
    } else {
        ADD_FAILURE() << aEditor;
    }
}

} // namespace

TEST(SplitAnnuityShellTest, RibbonButtonOpensTheCaseOfTheLoadedClient)
{
    ShellForgetLogin();
    RegisterSplitAnnuityCalculator();

    ShellClientDBWithAdministrator(QStringLiteral("splitannuity/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmNTierAnnuity>(*master, "TfrmNTierAnnuity");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    // 100,000: a first allocation paying 5 years, the final one growing 5
    // years to give the principal back, all at 6%.
    Type(*window, "curInflation", 0);
    Type(*window, "curPrincipal", 100000);
    for (int row = 0; row < 2; ++row) {
        window->TierList()->setCurrentRow(row);
        Type(*window, "curTierAccumROR", 6);
        Type(*window, "curTierPayoutROR", 6);
    }
    ASSERT_FALSE(window->Calcs().CalcError()) << window->Calcs().ErrorMsg().toStdString();
    EXPECT_EQ(window->Calcs().FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_NEAR(window->Calcs().Tier(0).PayoutDollar().ToDouble(), 486.76, 0.01);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-split-annuity.png"));
        window->Pages()->setCurrentIndex(1);
        for (int page = 0; page < window->CalcPages()->count(); ++page) {
            window->CalcPages()->setCurrentIndex(page);
            ShellSpin(300);
            master->grab().save(dir + QStringLiteral("/shell-split-annuity-page%1.png").arg(page));
        }
        window->Pages()->setCurrentIndex(0);
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("split.pdf"));
    const QString printed = ShellPrintToPdf(*master, "2080", pdf);
    for (const char* expected : {"Split Annuity Report", "Initial Investment Allocations", "25,274", "74,726", "487",
                                 "This illustration is not complete"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-split-annuity.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-split-annuity.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmNTierAnnuity>(*master, "TfrmNTierAnnuity");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Calcs().InitialPrincipal(), 100000);
    EXPECT_EQ(again->Calcs().FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
