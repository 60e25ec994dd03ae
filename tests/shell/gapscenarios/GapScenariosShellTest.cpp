// The Gap Analysis scenarios as an adviser reaches them: the federal couple
// stored as a client, the window opened from its ribbon button, three named
// scenarios made in the scenario editor and saved through the main window,
// opened again and their comparison printed through the print window; and
// the couple claiming from a stored Social Security scenario, switched to
// another one with a higher tax factor in a scenario.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "gap/scenarios/ScenarioEditors.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "ui/plans/CustomPromptBaseForm.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSScenarios.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "foundation/types/Clock.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "shell/MainForm.h"
#include "ui/framework/ZARQNavBar.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QScopeGuard>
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

TEST(GapScenariosShellTest, AnotherClaimingScenarioAndTaxFactorAreSavedReopenedAndPrinted)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const QString file = QStringLiteral("gapscenarios/ZARQClientClaims.FDB");
    const int client = ShellStoreFederalCouple(file);
    const QList<int> ids = ShellStoreClaimingScenarios(file, client);
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    master->Prompts.EndProgram = [](int) {};
    ASSERT_TRUE(master->ConnectAndLogin(true, client));

    TfrmGapAnalysis* gap = nullptr;
    TfrmGapScenarios* editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    TSocialSecurityAct& ss = gap->RetireCalcs().Client().SocialSecurity();
    ASSERT_EQ(ss.Scenario()->ID, ids[0]);
    const Currency ownAtEnd = gap->RetireCalcs().RetireValues().BalanceAtEnd();

    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Other Claim")));
    auto* claim = qobject_cast<QComboBox*>(editor->Editor(rsdtClientSSScenario));
    ASSERT_NE(claim, nullptr);
    EXPECT_FALSE(claim->isHidden());
    claim->setCurrentIndex(claim->findData(ids[1]));
    EXPECT_EQ(ss.Scenario()->ID, ids[1]);
    // The tax factor's bar, dragged as an adviser would, and the inflation stepped by its arrow key.
    auto* rate = qobject_cast<TScenarioTrackBar*>(editor->Editor(radtTaxFactorRate));
    ASSERT_NE(rate, nullptr);
    rate->setValue(rtfr130);
    auto* inflation = qobject_cast<QDoubleSpinBox*>(editor->Editor(rsdtInflationRetire));
    ASSERT_NE(inflation, nullptr);
    const double ownInflation = inflation->value();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(inflation, &up);
    EXPECT_DOUBLE_EQ(gap->RetireCalcs().RetireInflation(), ownInflation + 1);
    EXPECT_EQ(gap->RetireCalcs().RetireValues().IncomeModels().DollarModel().TaxFactorRate(), rtfr130);
    const Currency otherAtEnd = gap->RetireCalcs().RetireValues().BalanceAtEnd();
    EXPECT_NE(otherAtEnd, ownAtEnd);
    ShellSpin(200);
    {
        // Each category of the editor with its group open: the left column
        // asks for room for every page (the claim's long text included).
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
        ASSERT_NE(calcs, nullptr);
        calcs->NavBar()->SetActiveGroup(calcs->ScenarioGroup());
        master->resize(1580, 980);
        auto* pages = editor->findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            ShellSpin(300);
            EXPECT_GE(editor->RequiredWidth(), pages->currentWidget()->sizeHint().width()) << pages->tabText(i).toStdString();
            if (!dir.isEmpty())
                master->grab().save(dir + QStringLiteral("/shell-gap-scenarios-claims-%1.png").arg(i));
        }
    }
    master->SaveClientData(false);

    master->CloseChildren();
    ShellSpin(100);
    editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    TSocialSecurityAct& again = gap->RetireCalcs().Client().SocialSecurity();
    EXPECT_EQ(again.Scenario()->ID, ids[0]) << "opened on the current scenario";
    EXPECT_EQ(gap->RetireCalcs().RetireValues().BalanceAtEnd(), ownAtEnd);
    editor->SetActiveScenarioID(1);
    EXPECT_EQ(again.Scenario()->ID, ids[1]);
    EXPECT_EQ(gap->RetireCalcs().RetireValues().BalanceAtEnd(), otherAtEnd);
    const QString otherName = editor->SSScenarios()->ByID(ids[1])->GetDescription(ssdtShort);

    QTemporaryDir out;
    const QString printed = ShellPrintToPdf(*master, "2040", out.filePath(QStringLiteral("claims.pdf")));
    for (const QString& expected : {QStringLiteral("Scenario Comparison"), QStringLiteral("Other Claim"),
                                    QStringLiteral("Social Security Scenario"), QStringLiteral("Tax Factor Rate"),
                                    otherName.simplified()})
        EXPECT_TRUE(printed.simplified().contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    EXPECT_EQ(editor->ActiveScenarioID(), 1);
    EXPECT_EQ(again.Scenario()->ID, ids[1]);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The teachers' plan offers its tier (a list) and its purchased years to
// scenarios, and its script credits two and a half years for Tier 2.
TEST(GapScenariosShellTest, AListPromptAndAScriptedPromptAreAppliedSavedReopenedAndPrinted)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreSingleTeacher(QStringLiteral("gapscenarios/ZARQClientPrompts.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    master->Prompts.EndProgram = [](int) {};
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    QStringList messages;
    TfrmCustomPromptBaseForm::SetMessageHandler([&messages](const QString& aText) { messages << aText; });

    // The plan as the library holds it: every account made from now on is a copy.
    auto* plan = const_cast<TPensionPlan*>(PensionPlanData().GetPensionPlan(SampleTeacherPlanID));
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(plan->Custom, nullptr);
    TCustomPromptDef* tier = plan->Custom->PromptDefs.GetByName(QStringLiteral("Tier"));
    TCustomPromptDef* years = plan->Custom->PromptDefs.GetByName(QStringLiteral("PurchasedYears"));
    ASSERT_NE(tier, nullptr);
    ASSERT_NE(years, nullptr);
    const auto restore = qScopeGuard([plan, tier, years, script = plan->Custom->GUIScript] {
        tier->ShowInScenarioEditor = false;
        years->ShowInScenarioEditor = false;
        plan->Custom->GUIScript = script;
        TfrmCustomPromptBaseForm::SetMessageHandler({});
    });
    tier->ShowInScenarioEditor = true;
    years->ShowInScenarioEditor = true;
    plan->Custom->GUIScript = QStringList{
        QStringLiteral("var p: TCustomPromptDatas;"), QStringLiteral("begin"),
        QStringLiteral("  p := Person.DBAct.Custom.Prompts;"),
        QStringLiteral("  if p.ByName['Tier'].Value = 'Tier 2' then p.ByName['PurchasedYears'].Value := 2.5;"),
        QStringLiteral("end.")};

    TfrmGapAnalysis* gap = nullptr;
    TfrmGapScenarios* editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    TDBAccount* db = gap->RetireCalcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    const auto live = [&db](const char* aName) { return db->Custom().Prompts.GetByName(QLatin1String(aName))->Value(); };
    const QString ownTier = live("Tier").toString();
    ASSERT_NE(ownTier, QStringLiteral("Tier 2"));
    const Currency ownAtEnd = gap->RetireCalcs().RetireValues().BalanceAtEnd();

    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Second Tier")));
    auto* tierEdit = qobject_cast<QComboBox*>(editor->PromptEditor(csClient, QStringLiteral("Tier")));
    ASSERT_NE(tierEdit, nullptr);
    tierEdit->setCurrentIndex(tierEdit->findText(QStringLiteral("Tier 2")));
    EXPECT_EQ(live("Tier").toString(), QStringLiteral("Tier 2"));
    EXPECT_DOUBLE_EQ(live("PurchasedYears").toDouble(), 2.5) << "the plan's script ran under the scenario";
    ShellSpin(200);
    const Currency scenarioAtEnd = gap->RetireCalcs().RetireValues().BalanceAtEnd();
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        master->resize(1580, 980);
        if (auto* pages = editor->findChild<QTabWidget*>())
            pages->setCurrentIndex(pages->count() > 1 ? 1 : 0);
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-gap-scenarios-prompts.png"));
    }
    master->SaveClientData(false);

    master->CloseChildren();
    ShellSpin(100);
    editor = OpenScenarioEditor(*master, gap);
    ASSERT_NE(editor, nullptr);
    db = gap->RetireCalcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(live("Tier").toString(), ownTier) << "opened on the current scenario";
    editor->SetActiveScenarioID(1);
    EXPECT_EQ(live("Tier").toString(), QStringLiteral("Tier 2"));
    EXPECT_DOUBLE_EQ(live("PurchasedYears").toDouble(), 2.5);
    EXPECT_EQ(gap->RetireCalcs().RetireValues().BalanceAtEnd(), scenarioAtEnd);
    editor->SetActiveScenarioID(0);
    EXPECT_EQ(gap->RetireCalcs().RetireValues().BalanceAtEnd(), ownAtEnd);
    editor->SetActiveScenarioID(1);

    QTemporaryDir out;
    const QString printed = ShellPrintToPdf(*master, "2040", out.filePath(QStringLiteral("prompts.pdf")));
    for (const char* expected : {"Scenario Comparison", "Second Tier", "Tier 2", "2.5"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_EQ(editor->ActiveScenarioID(), 1);
    // The scenario's prompt windows ran the script without a complaint.
    for (const QString& m : messages)
        EXPECT_FALSE(m.contains(QStringLiteral("(TfrmScenarioCustomGUI)"))) << m.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
