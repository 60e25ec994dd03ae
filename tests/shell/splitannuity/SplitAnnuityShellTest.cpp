// The split annuity calculator as the adviser reaches it: its ribbon button on
// a loaded client, the worked income case typed in (its final allocation a
// variable annuity with a surrender schedule), its three reports printed
// through the print window from the Calculations tab, saved through the main
// window and read back after closing.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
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

// The PDF read back; empty without pdftotext.
QString PdfText(const QString& aPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aPdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

void Choose(TfrmNTierAnnuity& aWindow, const char* aCombo, int aIndex)
{
    auto* box = aWindow.findChild<QComboBox*>(QString::fromLatin1(aCombo));
    ASSERT_NE(box, nullptr) << aCombo;
    box->setCurrentIndex(aIndex);
    emit box->activated(aIndex);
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

    auto* window = ShellOpenFromRibbon<TfrmNTierAnnuity>(*master, "TfrmCalcNTierAnnuity");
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
    // The final allocation: a variable annuity charging 7, 6 and 5% on
    // withdrawals in its first three years.
    window->TierList()->setCurrentRow(1);
    Choose(*window, "icbTierAccumAnnuityType", static_cast<int>(TNTierAccumAnnuityType::ntaatVariable));
    Choose(*window, "icbTierAccumSurrenderFeeMethod", static_cast<int>(TNTierSurrenderFeeMethod::ntsfmCommaText));
    Type(*window, "spnTierAccumSurrenderFeeYears", 3);
    auto* fees = window->findChild<QLineEdit*>(QStringLiteral("edtSurrenderAnnualFeeText"));
    ASSERT_NE(fees, nullptr);
    fees->setText(QStringLiteral("7,6,5"));
    fees->setModified(true);
    emit fees->editingFinished();
    ASSERT_FALSE(window->Calcs().CalcError()) << window->Calcs().ErrorMsg().toStdString();
    EXPECT_TRUE(window->Calcs().UsesVariableAnnuity());
    EXPECT_TRUE(window->Calcs().HasSurrenderFees());
    EXPECT_EQ(window->Calcs().FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_NEAR(window->Calcs().Tier(0).PayoutDollar().ToDouble(), 486.76, 0.01);
    // The Data tab does not print.
    ShellSpin(200);
    EXPECT_FALSE(window->PrintAvailable());
    EXPECT_FALSE(master->Print()->UpdatePrintTabEnabled());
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
    window->Pages()->setCurrentIndex(1);
    ShellSpin(200);
    EXPECT_TRUE(window->PrintAvailable());
    EXPECT_TRUE(master->Print()->UpdatePrintTabEnabled());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("split.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1309", pdf);
    // An order stored before the reports were renumbered still finds the report.
    TfrmZARQPrint* print = master->Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    EXPECT_NE(print->FindNodeByReportID(QStringLiteral("2080")), nullptr);
    EXPECT_EQ(print->FindNodeByReportID(QStringLiteral("2080")), print->FindNodeByReportID(QStringLiteral("1309")));
    // The report, its 0% view of the variable allocation (where the final
    // allocation stays at 74,726) and the surrender fees of year 1
    // (79,209.37 less 7%: 5,544.66 charged, 73,664.71 left).
    for (const char* expected : {"Split Annuity Report", "Initial Investment Allocations", "25,274", "74,726", "487",
                                 "This illustration is not complete", "Variable Annuities at a 0% Rate of Return",
                                 "The grid below is a tabular representation", "Surrender Fees and Cash Values",
                                 "79,209", "5,545", "73,665"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << "\n" << printed.toStdString();
    if (const QString read = PdfText(pdf); !read.isEmpty()) {
        for (const char* expected : {"Split Annuity Report", "Variable Annuities at a 0% Rate of Return",
                                     "Surrender Fees and Cash Values", "5,545"})
            EXPECT_TRUE(read.contains(QString::fromLatin1(expected))) << expected;
    }
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-split-annuity.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-split-annuity.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmNTierAnnuity>(*master, "TfrmCalcNTierAnnuity");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Calcs().InitialPrincipal(), 100000);
    EXPECT_EQ(again->Calcs().FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
