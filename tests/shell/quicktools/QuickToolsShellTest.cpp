// The Annuity Comparison and three quick tools as the adviser reaches them:
// the ribbon on a loaded client, the worked funds typed in, printed through
// the print window, saved through the main window and read back.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/annuity/AnnuityComp.h"
#include "calculators/quick_tools/QuickTools.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FormatRoutines.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <functional>

namespace {

template <class T>
void QuickShellType(QWidget* aWindow, const char* aName, double aValue)
{
    auto* e = aWindow->findChild<T*>(QString::fromLatin1(aName));
    ASSERT_NE(e, nullptr) << aName;
    e->setValue(aValue);
    emit e->editingFinished();
}

QString QuickShellLabel(QWidget* aWindow, const char* aName)
{
    auto* l = aWindow->findChild<QLabel*>(QString::fromLatin1(aName));
    return l ? l->text() : QString();
}

} // namespace

TEST(QuickToolsShellTest, AnnuityComparisonAndQuickToolsFromTheRibbon)
{
    ShellForgetLogin();
    RegisterAnnuityComparison();
    RegisterQuickTools();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("quicktools/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");

    auto* window = ShellOpenFromRibbon<TfrmChildAnnuityComp>(*master, "TfrmChildAnnuityComp");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    QuickShellType<QDoubleSpinBox>(window, "edtValue1", 100000);
    QuickShellType<QDoubleSpinBox>(window, "edtRate1", 6);
    QuickShellType<QSpinBox>(window, "edtTerm1", 10);
    window->findChild<QRadioButton*>(QStringLiteral("rbInterestBearing2"))->setChecked(true);
    QuickShellType<QDoubleSpinBox>(window, "edtValue2", 100000);
    QuickShellType<QDoubleSpinBox>(window, "edtRate2", 6);
    QuickShellType<QSpinBox>(window, "edtTerm2", 10);
    EXPECT_EQ(QuickShellLabel(window, "lblTotalPayout1"), Format(QStringLiteral("%m"), {72000.00}));
    EXPECT_EQ(QuickShellLabel(window, "lblMonthlyPayout2"), Format(QStringLiteral("%m"), {1096.90}));
    if (!shots.isEmpty()) {
        ShellSpin(300);
        master->grab().save(shots + QStringLiteral("/shell-annuity-comparison.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("anncomp.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1148", pdf);
    for (const char* expected : {"Annuity Rate Comparison", "Interest Bearing", "72,000.00", "1,096.90", "131,628.12",
                                 "Unable to Calculate*"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(pdf));
    if (!shots.isEmpty()) {
        QFile::remove(shots + QStringLiteral("/shell-anncomp.pdf"));
        QFile::copy(pdf, shots + QStringLiteral("/shell-anncomp.pdf"));
    }
    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon(*master, "TfrmChildAnnuityComp");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->findChild<QRadioButton*>(QStringLiteral("rbInterestBearing2"))->isChecked());
    EXPECT_EQ(QuickShellLabel(again, "lblTotalPayout2"), Format(QStringLiteral("%m"), {131628.12}));
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);

    // Three tools from the "Quick Tools" tab, each click a new window.
    int shot = 0;
    for (const char* tool : {"TfrmQTFVFutureValue", "TfrmQTPVPayment", "TfrmQTIRSLifeExpect"}) {
        auto* action = master->findChild<QAction*>(QStringLiteral("qt_") + QString::fromLatin1(tool));
        ASSERT_NE(action, nullptr) << tool;
        action->trigger();
        ShellSpin(200);
        QWidget* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QString::fromLatin1(tool) && top->isVisible())
                w = top;
        ASSERT_NE(w, nullptr) << tool;
        if (qstrcmp(tool, "TfrmQTFVFutureValue") == 0) {
            QuickShellType<QDoubleSpinBox>(w, "edtPresentValue", 1000);
            QuickShellType<QSpinBox>(w, "edtPerYear", 12);
            QuickShellType<QDoubleSpinBox>(w, "edtRate", 5);
            QuickShellType<QSpinBox>(w, "edtYears", 10);
            EXPECT_EQ(QuickShellLabel(w, "lliCalcedValue"), Format(QStringLiteral("%m"), {1628.89}));
        } else if (qstrcmp(tool, "TfrmQTPVPayment") == 0) {
            QuickShellType<QDoubleSpinBox>(w, "edtPresentValue", 10000);
            QuickShellType<QSpinBox>(w, "edtYears", 10);
            EXPECT_EQ(QuickShellLabel(w, "lliCalcedValue"), Format(QStringLiteral("%m"), {1000.00}));
        }
        if (!shots.isEmpty()) {
            ShellSpin(200);
            w->grab().save(shots + QStringLiteral("/shell-quicktool-%1.png").arg(++shot));
        }
        w->close();
        ShellSpin(100);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master.reset();
}
