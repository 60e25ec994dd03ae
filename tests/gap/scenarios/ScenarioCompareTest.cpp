// The Scenario Compare page: the aligned values it draws, and the page over
// the scenario editor of a stored couple opened in the Gap Analysis.

#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/projection/DBCalcScenarios.h"
#include "gap/projection/GapScenarioClass.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/windows/FederalCalcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <set>

namespace {

TComareChartValues Ages(int aFirst, int aLast, double aValue)
{
    TComareChartValues v;
    for (int age = aFirst; age <= aLast; ++age)
        v.Add(age, QStringLiteral("%1/%2").arg(age).arg(age - 3), Currency(aValue));
    return v;
}

TEST(CompareScenariosTest, ALaterScenarioIsPaddedWithZerosCaptionedWithTheOthersAges)
{
    TComapreScenarios list;
    list.Add(1, QStringLiteral("Now")).Values = Ages(65, 69, 100);
    list.Add(2, QStringLiteral("Later")).Values = Ages(67, 69, 200);
    list.Add(3, QStringLiteral("Empty"));
    EXPECT_EQ(list.MinAge(), 65);
    EXPECT_EQ(list.MaxAge(), 69);
    EXPECT_EQ(list.CaptionForAge(66), QStringLiteral("66/63"));
    EXPECT_EQ(list.CaptionForAge(70), QString());

    list.AlignAges();
    ASSERT_EQ(list.Count(), 2);
    const TComareChartValues& later = list.Items(1).Values;
    ASSERT_EQ(later.Count(), 5);
    for (int i : {0, 1}) {
        EXPECT_EQ(later.Items(i).Age, 65 + i);
        EXPECT_EQ(later.Items(i).Value, Currency());
        EXPECT_EQ(later.Items(i).Caption, QStringLiteral("%1/%2").arg(65 + i).arg(62 + i));
    }
    EXPECT_EQ(later.Items(2).Value, Currency(200));

    // The zero run is drawn with vertical edges: gaps at 0 and 1, then a gap and the first point at 2.
    const std::vector<bool> edges = list.EdgePositions();
    EXPECT_EQ(edges, (std::vector<bool>{false, false, true}));
    std::vector<double> x, y;
    list.SeriesPoints(1, edges, x, y);
    EXPECT_EQ(x, (std::vector<double>{0, 1, 2, 2, 3, 4}));
    EXPECT_TRUE(std::isnan(y[2]));
    EXPECT_DOUBLE_EQ(y[3], 200);
    list.SeriesPoints(0, edges, x, y);
    EXPECT_EQ(x, (std::vector<double>{0, 1, 2, 2, 3, 4}));   // an edge position of another scenario: doubled
    EXPECT_DOUBLE_EQ(y[2], 100);
    EXPECT_DOUBLE_EQ(y[3], 100);
}

class ScenarioComparePageTest : public GapWindowTest
{
protected:
    void OpenCouple()
    {
        Open();
        Window->SetActiveTab(Window->CalcPages().IndexOf(Window->PageOf(QStringLiteral("TframeFederalCalcs"))));
        QApplication::processEvents();
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(Window->ActivePage());
        ASSERT_NE(calcs, nullptr);
        Editor = dynamic_cast<TfrmGapScenarios*>(calcs->ScenarioEditor());
        ASSERT_NE(Editor, nullptr);
        Page.reset(static_cast<TfrmDBCalcScenarios*>(
            TfrmDBCalcScenarios::ClassInfo()->Create(nullptr, true, nullptr, Window->RetireCalcs())));
        Page->ScenarioEditor = Editor;
    }
    void AddScenarios(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            ASSERT_TRUE(Editor->AddScenario(QStringLiteral("Plan %1").arg(++Added)));
        Editor->SetActiveScenarioID(0);
    }
    void TearDown() override
    {
        Page.reset();
        GapWindowTest::TearDown();
    }
    TfrmGapScenarios* Editor = nullptr;
    int Added = 0;
    std::unique_ptr<TfrmDBCalcScenarios> Page;
};

TEST_F(ScenarioComparePageTest, TheSelectorsFollowTheNumberOfScenarios)
{
    OpenCouple();
    Page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(Page->ErrorText(), QStringLiteral("Scenario Comparison is only available when there are two ore more scenarios."));

    AddScenarios(1);
    Page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(Page->ErrorText().isEmpty());
    EXPECT_FALSE(Page->CompareAll()->isVisibleTo(Page.get()));
    EXPECT_EQ(Page->Compared().Count(), 2);

    AddScenarios(1);   // three in all
    Page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(Page->CompareAll()->isVisibleTo(Page.get()));
    EXPECT_EQ(Page->Compared().Count(), 2);
    Page->CompareAll()->setChecked(true);
    EXPECT_EQ(Page->Compared().Count(), 3);

    AddScenarios(3);   // six in all: at most four, never one twice
    Page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(Page->CompareAll()->isVisibleTo(Page.get()));
    EXPECT_EQ(Page->NumToCompare()->maximum(), 4);
    Page->NumToCompare()->setValue(4);
    ASSERT_EQ(Page->Compared().Count(), 4);
    std::set<int> ids;
    for (int i = 0; i < 4; ++i)
        ids.insert(Page->Compared().Items(i).ID);
    EXPECT_EQ(ids.size(), 4U);
    EXPECT_EQ(Editor->ActiveScenarioID(), 0);
}

TEST_F(ScenarioComparePageTest, AScenarioRetiringLaterIsLinedUpByAgeAndTheActiveScenarioComesBack)
{
    OpenCouple();
    ASSERT_TRUE(Editor->AddScenario(QStringLiteral("Two years later")));
    const int age = Window->RetireCalcs().Client().RetireAgeInt();
    qobject_cast<QSpinBox*>(Editor->Editor(rsdtClientRetireAge))->setValue(age + 2);
    qobject_cast<QSpinBox*>(Editor->Editor(rsdtSpouseRetireAge))->setValue(Window->RetireCalcs().Spouse().RetireAgeInt() + 2);
    ASSERT_EQ(Editor->ActiveScenarioID(), 1);

    Page->SetCompareIncomes(true);
    Page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(Editor->ActiveScenarioID(), 1);
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), age + 2);
    const TComapreScenarios& c = Page->Compared();
    ASSERT_EQ(c.Count(), 2);
    const TComareChartValues& now = c.Items(0).Values;
    const TComareChartValues& later = c.Items(1).Values;
    ASSERT_EQ(now.Count(), later.Count());
    ASSERT_GE(later.Count(), 3);
    EXPECT_EQ(later.Items(0).Value, Currency());
    EXPECT_EQ(later.Items(1).Value, Currency());
    EXPECT_GT(later.Items(2).Value, Currency());
    for (int i = 0; i < now.Count(); ++i) {
        EXPECT_EQ(later.Items(i).Caption, now.Items(i).Caption) << i;
        EXPECT_TRUE(now.Items(i).Caption.contains(QLatin1Char('/'))) << now.Items(i).Caption.toStdString();
    }
    EXPECT_EQ(Page->Chart()->graphCount(), 2);

    // With none chosen before, none is chosen after.
    Editor->findChild<QComboBox*>(QStringLiteral("icbScenario"))->setCurrentIndex(-1);
    ASSERT_EQ(Editor->ActiveScenarioID(), -1);
    const int ageBefore = Window->RetireCalcs().Client().RetireAgeInt();
    Page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(Editor->ActiveScenarioID(), -1);
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), ageBefore);
}

// A picture of the chart for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(ScenarioComparePageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    OpenCouple();
    ASSERT_TRUE(Editor->AddScenario(QStringLiteral("Retire at 64")));
    qobject_cast<QSpinBox*>(Editor->Editor(rsdtClientRetireAge))->setValue(Window->RetireCalcs().Client().RetireAgeInt() + 2);
    ASSERT_TRUE(Editor->AddScenario(QStringLiteral("Spend less")));
    qobject_cast<QSpinBox*>(Editor->Editor(rsdtAdjIncome))->setValue(-15);
    Editor->SetActiveScenarioID(0);
    Page->resize(1200, 700);
    Page->show();
    for (bool incomes : {true, false}) {
        Page->SetCompareIncomes(incomes);
        Page->CompareAll()->setChecked(true);
        Page->UpdateDisplay(pasDisplay);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(Page->grab().save(
            QDir(dir).filePath(QStringLiteral("scenario-compare-%1.png").arg(incomes ? "incomes" : "balances"))));
    }
}

} // namespace
