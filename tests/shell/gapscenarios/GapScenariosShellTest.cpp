// The Gap Analysis scenarios as an adviser reaches them: the federal couple
// stored as a client, the window opened from its ribbon button, three named
// scenarios made in the scenario editor and saved through the main window,
// opened again and their comparison printed through the print window.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "shell/MainForm.h"
#include "ui/framework/ZARQNavBar.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TfrmGapScenarios* OpenScenarioEditor(TfrmMaster& aMaster, TfrmGapAnalysis*& aWindow)
{
    aWindow = ShellOpenFromRibbon<TfrmGapAnalysis>(aMaster, "TfrmGapAnalysis");
    if (!aWindow)
        return nullptr;
    aWindow->SetActiveTab(aWindow->CalcPages().IndexOf(aWindow->PageOf(QStringLiteral("TframeFederalCalcs"))));
    ShellSpin(100);
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(aWindow->ActivePage());
    if (!calcs)
        return nullptr;
    calcs->NavBar()->SetActiveGroup(calcs->ScenarioGroup());
    ShellSpin(100);
    return dynamic_cast<TfrmGapScenarios*>(calcs->ScenarioEditor());
}

void SetSpin(QWidget* aEditor, int aValue)
{
    auto* spin = qobject_cast<QSpinBox*>(aEditor);
    ASSERT_NE(spin, nullptr);
    spin->setValue(aValue);
}

} // namespace

TEST(GapScenariosShellTest, ThreeStoredScenariosOfTheCouplePrintTheirComparison)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreFederalCouple(QStringLiteral("gapscenarios/ZARQClientData.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    master->Prompts.EndProgram = [](int) {};
    ASSERT_TRUE(master->ConnectAndLogin(true, client));

    TfrmGapAnalysis* gap = nullptr;
    TfrmGapScenarios* editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    const int age = gap->RetireCalcs().Client().RetireAgeInt();
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Retire Later")));
    SetSpin(editor->Editor(rsdtClientRetireAge), age + 2);
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Spend Less")));
    SetSpin(editor->Editor(rsdtAdjIncome), -10);
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Both Later")));
    SetSpin(editor->Editor(rsdtClientRetireAge), age + 1);
    SetSpin(editor->Editor(rsdtSpouseRetireAge), gap->RetireCalcs().Spouse().RetireAgeInt() + 1);
    master->SaveClientData(false);
    EXPECT_EQ(gap->RetireCalcs().Client().RetireAgeInt(), age + 1) << "the editor keeps its scenario after the save";

    master->CloseChildren();
    ShellSpin(100);
    editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    QStringList names;
    QList<int> ids;
    editor->GetScenarios(names, ids);
    EXPECT_EQ(names, QStringList({"Current Scenario", "Retire Later", "Spend Less", "Both Later"}));
    EXPECT_EQ(editor->ActiveScenarioID(), 0);
    editor->SetActiveScenarioID(1);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-gap-scenarios.png"));
    }

    QTemporaryDir out;
    const QString printed = ShellPrintToPdf(*master, "2040", out.filePath(QStringLiteral("scenarios.pdf")));
    for (const char* expected : {"Scenario Comparison", "between the four retirement scenarios", "Retire Later",
                                 "Spend Less", "Both Later", "Retirement Age", "Adjustment to Income", "-10%",
                                 "Balance at Life Expectancy"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    // The comparison applied every scenario; the one chosen before is in force again.
    EXPECT_EQ(editor->ActiveScenarioID(), 1);
    EXPECT_EQ(gap->RetireCalcs().Client().RetireAgeInt(), age + 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

namespace {

TEST(GapScenariosShellTest, APlanAndLifeExpectancyScenarioIsSavedReopenedAndPrinted)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreFederalCouple(QStringLiteral("gapscenarios/ZARQClientPlan.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    master->Prompts.EndProgram = [](int) {};
    ASSERT_TRUE(master->ConnectAndLogin(true, client));

    TfrmGapAnalysis* gap = nullptr;
    TfrmGapScenarios* editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    const double life = gap->RetireCalcs().Client().RetireLifeExpectAgeData();
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Annuity at 67")));
    auto* method = qobject_cast<QComboBox*>(editor->Editor(rsdtClientDCPreTaxPayoutMethod));
    ASSERT_NE(method, nullptr);
    method->setCurrentIndex(method->findData(int(rpmAnnuitize)));
    auto* rate = qobject_cast<QDoubleSpinBox*>(editor->Editor(rsdtClientDCPreTaxRetireROR));
    auto* age = qobject_cast<QDoubleSpinBox*>(editor->Editor(rsdtClientLifeExpectAge));
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(age, nullptr);
    rate->setValue(6);
    age->setValue(life + 2);
    master->SaveClientData(false);

    master->CloseChildren();
    ShellSpin(100);
    editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    EXPECT_NEAR(gap->RetireCalcs().Client().RetireLifeExpectAgeData(), life, 0.005) << "opened on the current scenario";
    editor->SetActiveScenarioID(1);
    EXPECT_NEAR(gap->RetireCalcs().Client().RetireLifeExpectAgeData(), life + 2, 0.005);

    QTemporaryDir out;
    const QString printed = ShellPrintToPdf(*master, "2040", out.filePath(QStringLiteral("plan.pdf")));
    for (const char* expected : {"Scenario Comparison", "Annuity at 67", "Payout Method", "Annuitize",
                                 "Life Expectancy Age"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_EQ(editor->ActiveScenarioID(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
