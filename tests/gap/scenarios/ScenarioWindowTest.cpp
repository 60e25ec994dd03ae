// The scenario editor as the adviser reaches it: a stored client opened in
// the Gap Analysis, the editor in the "Scenario Editor" group of the
// Calculations page.

#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/windows/FederalCalcs.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/ZARQNavBar.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class ScenarioWindowTest : public GapWindowTest
{
protected:
    TframeFederalCalcs* OpenCalcs(int aClient)
    {
        dmMaster().LoadFile(aClient);
        TfrmGapAnalysis& w = Open();
        if (aClient == Teacher)
            SampleDollarNeed(w.RetireCalcs(), 5000);   // as the need page would enter it
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        QApplication::processEvents();
        return dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
    }
    TfrmGapScenarios* Editor(TframeFederalCalcs* aCalcs)
    {
        return aCalcs ? dynamic_cast<TfrmGapScenarios*>(aCalcs->ScenarioEditor()) : nullptr;
    }
    TRetireSavingValues& Values() { return Window->RetireCalcs().RetireValues(); }
    static void SetSpin(QWidget* aEditor, int aValue)
    {
        auto* spin = qobject_cast<QSpinBox*>(aEditor);
        ASSERT_NE(spin, nullptr);
        spin->setValue(aValue);
    }
    void AddTeacher()
    {
        Teacher = AddClient("Reed", "Tess", "");
        StoreSingleTeacher(DBAccess(), Teacher);
    }
    int Teacher = 0;
};

TEST_F(ScenarioWindowTest, TheTeachersScenarioWithAnotherNeedEqualsADirectRecalculationAndIsThereAfterReopening)
{
    AddTeacher();
    TframeFederalCalcs* calcs = OpenCalcs(Teacher);
    TfrmGapScenarios* editor = Editor(calcs);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(calcs->ScenarioGroup()->Content(), editor);
    EXPECT_EQ(Values().SavingsNeededAfterTax(), Currency(8064.12));
    EXPECT_EQ(Values().SavingsNeededPreTax(), Currency(8960.15));
    EXPECT_FALSE(editor->HasScenarios());

    int changes = 0;
    const auto previous = editor->OnScenarioChanged;
    editor->OnScenarioChanged = [&](bool aDataChanged) {
        changes += aDataChanged ? 1 : 0;
        previous(aDataChanged);
    };
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Need 80%")));
    EXPECT_EQ(editor->ActiveScenarioName(), QStringLiteral("Need 80%"));
    EXPECT_FALSE(editor->AddScenario(QStringLiteral("need 80%")));
    SetSpin(editor->Editor(rsdtAdjIncome), -20);
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(Window->GetDataChanged());
    const Currency afterTax = Values().SavingsNeededAfterTax();
    const Currency preTax = Values().SavingsNeededPreTax();
    EXPECT_LT(afterTax, Currency(8064.12));

    editor->SetActiveScenarioID(0);
    EXPECT_EQ(Values().SavingsNeededAfterTax(), Currency(8064.12));
    EXPECT_EQ(Values().SavingsNeededPreTax(), Currency(8960.15));
    // The same need entered by hand.
    TRetireNeedBase& need = *Values().IncomeModels().ActiveModel();
    need.SetPercentOffset(-20);
    Window->RetireCalcs().DataChanged();
    EXPECT_EQ(Values().SavingsNeededAfterTax(), afterTax);
    EXPECT_EQ(Values().SavingsNeededPreTax(), preTax);
    need.SetPercentOffset(0);
    Window->RetireCalcs().DataChanged();

    // Saved with a named scenario active, the client keeps its own need.
    editor->SetActiveScenarioID(1);
    SaveThroughMainWindow();
    EXPECT_EQ(Values().SavingsNeededAfterTax(), afterTax);

    TfrmGapScenarios* again = Editor(OpenCalcs(Teacher));
    ASSERT_NE(again, nullptr);
    QStringList names;
    QList<int> ids;
    again->GetScenarios(names, ids);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Current Scenario"), QStringLiteral("Need 80%")}));
    EXPECT_EQ(ids, (QList<int>{0, 1}));
    EXPECT_EQ(again->ActiveScenarioID(), 0);
    EXPECT_EQ(Values().SavingsNeededAfterTax(), Currency(8064.12));
    again->SetActiveScenarioID(1);
    EXPECT_EQ(Values().SavingsNeededAfterTax(), afterTax);
}

TEST_F(ScenarioWindowTest, ChangedValuesOfTheCoupleCarryResetButtonsThatPutTheCurrentValueBack)
{
    TframeFederalCalcs* calcs = OpenCalcs(Client);
    TfrmGapScenarios* editor = Editor(calcs);
    ASSERT_NE(editor, nullptr);
    TRetirePerson& spouse = Window->RetireCalcs().Spouse();
    const int age = spouse.RetireAgeInt();
    const Currency before = Values().SavingsNeededAfterTax();

    // The current scenario is shown, not edited.
    EXPECT_FALSE(editor->Editor(rsdtSpouseRetireAge)->isEnabled());
    ASSERT_TRUE(editor->AddScenario(editor->Scenarios().NewScenarioName()));
    EXPECT_EQ(editor->ActiveScenarioName(), QStringLiteral("Scenario #2"));
    QToolButton* reset = editor->ResetButton(rsdtSpouseRetireAge);
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isHidden());
    SetSpin(editor->Editor(rsdtSpouseRetireAge), age + 3);
    EXPECT_EQ(spouse.RetireAgeInt(), age + 3);
    EXPECT_FALSE(reset->isHidden());
    EXPECT_TRUE(editor->ResetButton(rsdtClientRetireAge)->isHidden());
    ASSERT_EQ(editor->ActiveScenarioData()->Count(), 1);

    reset->click();
    EXPECT_EQ(spouse.RetireAgeInt(), age);
    EXPECT_EQ(qobject_cast<QSpinBox*>(editor->Editor(rsdtSpouseRetireAge))->value(), age);
    EXPECT_EQ(editor->ActiveScenarioData()->Count(), 0);
    EXPECT_TRUE(reset->isHidden());
    EXPECT_EQ(Values().SavingsNeededAfterTax(), before);

    // Deleting the active scenario puts the current one in force.
    SetSpin(editor->Editor(rsdtClientRetireAge), Window->RetireCalcs().Client().RetireAgeInt() + 1);
    editor->DeleteScenario(false);
    EXPECT_EQ(editor->ActiveScenarioID(), 0);
    EXPECT_FALSE(editor->HasScenarios());
    EXPECT_EQ(Values().SavingsNeededAfterTax(), before);
}

TEST_F(ScenarioWindowTest, StoredScenariosThatCannotBeReadAreShownAsAWarningAndKept)
{
    TfrmGapScenarios* editor = Editor(OpenCalcs(Client));
    ASSERT_NE(editor, nullptr);
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 2);
    ini.WriteString(QStringLiteral("GapScenario_1"), QStringLiteral("Name"), QStringLiteral("Damaged"));
    ini.WriteString(QStringLiteral("GapScenario_1"), QStringLiteral("Data"), QStringLiteral("Version%3D2%0D%0A5%3D%G1"));
    ini.WriteString(QStringLiteral("GapScenario_2"), QStringLiteral("Name"), QStringLiteral("Fine"));
    ini.WriteString(QStringLiteral("GapScenario_2"), QStringLiteral("Data"), QStringLiteral("Version%3D2%0D%0A15%3D64%0D%0A"));
    editor->LoadData(ini);
    auto* warning = editor->findChild<QLabel*>(QStringLiteral("lblWarnings"));
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_TRUE(warning->text().contains(QStringLiteral("\"Damaged\" could not be read"))) << warning->text().toStdString();
    QStringList names;
    QList<int> ids;
    editor->GetScenarios(names, ids);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Current Scenario"), QStringLiteral("Fine")}));
    EXPECT_EQ(ids, (QList<int>{0, 2}));

    TMemIniFile out;
    editor->SaveData(out, true);
    EXPECT_EQ(out.ReadInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(out.ReadString(QStringLiteral("GapScenario_2"), QStringLiteral("Data"), {}),
              QStringLiteral("Version%3D2%0D%0A5%3D%G1"));
}

// Pictures of the editor for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(ScenarioWindowTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TframeFederalCalcs* calcs = OpenCalcs(Client);
    TfrmGapScenarios* editor = Editor(calcs);
    ASSERT_NE(editor, nullptr);
    Window->resize(1500, 950);
    Window->show();
    calcs->NavBar()->SetActiveGroup(calcs->ScenarioGroup());
    const auto shoot = [&](const char* aName) {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(QDir(dir).filePath(QStringLiteral("scenarios-%1.png").arg(QLatin1String(aName)))));
    };
    shoot("current");
    ASSERT_TRUE(editor->AddScenario(QStringLiteral("Retire later")));
    SetSpin(editor->Editor(rsdtClientRetireAge), Window->RetireCalcs().Client().RetireAgeInt() + 2);
    SetSpin(editor->Editor(rsdtAdjIncome), -10);
    shoot("named");
    if (auto* lgPages = editor->findChild<QTabWidget*>(QStringLiteral("lgPages"))) {
        lgPages->setCurrentIndex(1);
        shoot("named-client");
    }
    editor->SetViewMode(TfrmGapScenarios::vmVertically);
    shoot("named-vertically");
    editor->SetViewMode(TfrmGapScenarios::vmCategory);
}

} // namespace
