// The quick-change tools: the registry and the dock, the debounce, the rate
// scales and contribution bars, and the age, default-rate, income and
// threshold tools on the single teacher's analysis.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/projection/GAQuickChangeTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Counts what the dock and the debounce do with it.
class TCountingTool : public TframeGAQuickChangeBase
{
public:
    TCountingTool(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) : TframeGAQuickChangeBase(aOwner, aData, aCalcs)
    {
        Bar = AddBar(0, 100, [] {});
    }
    void ApplyChanges() override { ++Applied; }
    void UpdateControls() override { ++Updates; }
    void Load(int aValue)
    {
        ++FUpdating;
        Bar->setValue(aValue);
        --FUpdating;
    }
    QSlider* Bar;
    int Applied = 0;
    int Updates = 0;
};

TGAQuickChangeToolClass CountingClass(const char* aName, int aOrder, bool aVisible)
{
    return {QLatin1String(aName), [aName](TRetireCalcs&) { return QLatin1String(aName); },
            [aVisible](TRetireCalcs&) { return aVisible; }, aOrder,
            [](QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TframeGAQuickChangeBase* {
                return new TCountingTool(aOwner, aData, aCalcs);
            }};
}

void Spin(int aMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < aMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

class QuickChangeToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        Saved = QuickChangeToolClasses();
    }
    void TearDown() override
    {
        ClearQuickChangeToolClasses();
        for (TframeGAQuickChangeBaseClass c : Saved)
            RegstierGAQuickChangeTool(c);
    }
    TRetireCalcs& Calcs() { return *H->Calcs; }
    // Every change the tool reports.
    void Watch(TframeGAQuickChangeBase& aTool)
    {
        aTool.OnDataChanged = [this](QObject*, TGapQuickChangeDataSet aData, int aIndex) { Fired.push_back({aData, aIndex}); };
    }
    std::unique_ptr<TSampleHousehold> H;
    std::vector<TframeGAQuickChangeBaseClass> Saved;
    std::vector<std::pair<TGapQuickChangeDataSet, int>> Fired;
};

} // namespace

TEST_F(QuickChangeToolsTest, TheRegistryKeepsSortOrderAndRefusesATwice)
{
    ClearQuickChangeToolClasses();
    // The tools' own registration order, sorted into the dock's.
    RegisterGAQuickChangeTools();
    QStringList order;
    for (TframeGAQuickChangeBaseClass c : QuickChangeToolClasses())
        order << QStringLiteral("%1:%2").arg(c->SortOrder).arg(c->ClassName);
    EXPECT_EQ(order, (QStringList{"50:TframeGAQuickChangeDefaultValues", "100:TframeGAQuickChangeClient",
                                  "110:TframeGAQuickChangeClientRetireAct", "200:TframeGAQuickChangeSpouse",
                                  "210:TframeGAQuickChangeSpouseRetireAct", "250:TframeGAQuickChangeIncomes",
                                  "300:TframeGAQuickChangeSavingsAct", "600:TframeGAQuickChangeTaxThreshold"}));
    EXPECT_FALSE(RegstierGAQuickChangeTool(TframeGAQuickChangeClient::ClassInfo()));
    EXPECT_EQ(QuickChangeToolClasses().size(), 8u);
}

TEST_F(QuickChangeToolsTest, TheDockShowsATabPerVisibleToolAndMakesEachToolOnce)
{
    ClearQuickChangeToolClasses();
    static const TGAQuickChangeToolClass later = CountingClass("Later", 300, true);
    static const TGAQuickChangeToolClass hidden = CountingClass("Hidden", 200, false);
    static const TGAQuickChangeToolClass first = CountingClass("First", 100, true);
    for (const TGAQuickChangeToolClass* c : {&later, &hidden, &first})
        RegstierGAQuickChangeTool(c);
    TfrmGAQuickToolPage dock(nullptr, nullptr, Calcs());
    std::vector<std::pair<TGapQuickChangeDataSet, int>> forwarded;
    dock.OnDataChanged = [&forwarded](TGapQuickChangeDataSet aData, int aIndex) { forwarded.push_back({aData, aIndex}); };
    dock.UpdateQuickToolList();
    EXPECT_EQ(dock.PanelCount(), 0);   // queued
    QApplication::processEvents();
    ASSERT_EQ(dock.PanelCount(), 3);
    EXPECT_EQ(dock.PanelTab(0)->text(), QStringLiteral("First"));
    EXPECT_EQ(dock.PanelTab(1)->text(), QStringLiteral("Hidden"));
    EXPECT_EQ(dock.PanelTab(2)->text(), QStringLiteral("Later"));
    EXPECT_TRUE(dock.PanelTab(1)->isHidden());
    EXPECT_FALSE(dock.PanelTab(2)->isHidden());
    EXPECT_EQ(dock.ToolCount(), 0);

    dock.ShowPanel(2);
    auto* tool = static_cast<TCountingTool*>(dock.FindTool(&later));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Updates, 1);
    dock.ShowPanel(-1);
    dock.ShowPanel(2);
    EXPECT_EQ(dock.FindTool(&later), tool);
    EXPECT_EQ(dock.ToolCount(), 1);
    EXPECT_EQ(tool->Updates, 2);
    dock.UpdateActiveQuickTool();
    EXPECT_EQ(tool->Updates, 3);
    // The tool's reports reach the dock's host.
    tool->OnDataChanged(tool, TGapQuickChangeDataSet{gqcdRetireAge}, 1);
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded[0].second, 1);
}

TEST_F(QuickChangeToolsTest, ABarAppliesOnceItHasRested)
{
    TCountingTool tool(nullptr, nullptr, Calcs());
    // Loading the bars applies nothing.
    tool.Load(40);
    Spin(60);
    EXPECT_EQ(tool.Applied, 0);
    // A drag: moves with no rest between them (no events run, so a busy
    // machine cannot stretch the gaps) apply nothing yet.
    for (int v = 41; v <= 45; ++v)
        tool.Bar->setValue(v);
    EXPECT_EQ(tool.Applied, 0);
    Spin(80);
    EXPECT_EQ(tool.Applied, 1);
    EXPECT_EQ(tool.Updates, 1);
    Spin(40);
    EXPECT_EQ(tool.Applied, 1);
}

TEST_F(QuickChangeToolsTest, RateScalesTurnValuesIntoPositionsAndBack)
{
    struct TCase
    {
        const TQuickChangeScale* Scale;
        double Value;
        int Position;
        double Back;
    };
    const TCase cases[] = {
        {&RateOfReturnScale, 7.3, 73, 7.3},       {&RateOfReturnScale, 15, 120, 12},
        {&AnnuityRateScale, 4.55, 46, 4.6},       {&PayoutPercentScale, 4.25, 17, 4.25},
        {&PayoutPercentScale, 100, 400, 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(c.Scale->Position(c.Value), c.Position);
        EXPECT_NEAR(c.Scale->Value(c.Position), c.Back, 1e-9);
    }
}

TEST_F(QuickChangeToolsTest, ContributionBarsFollowPayAndTheLimit)
{
    // 23,000 of 50,000 is at most 46 % of pay, in tenths.
    TQuickContribBar p = QuickContribBar(0, 23000, 50000, 26, 6);
    EXPECT_TRUE(p.Visible);
    EXPECT_NEAR(p.MaxValue, 46.0, 1e-9);
    EXPECT_NEAR(p.Step, 0.1, 1e-12);
    EXPECT_EQ(p.Maximum, 460);
    EXPECT_EQ(p.Position, 60);
    EXPECT_NEAR(QuickContribValue(p, 460), 46.0, 1e-9);
    // A limit above 90 % of pay stops at 90.
    EXPECT_EQ(QuickContribBar(0, 23000, 20000, 26, 0).Maximum, 900);
    // 26 contributions of at most 884.62: a step of 8 and 111 positions.
    TQuickContribBar d = QuickContribBar(1, 23000, 60000, 26, 400);
    EXPECT_NEAR(d.MaxValue, 884.615, 0.001);
    EXPECT_EQ(d.Step, 8);
    EXPECT_EQ(d.Maximum, 111);
    EXPECT_EQ(d.Position, 50);
    EXPECT_NEAR(QuickContribValue(d, 111), d.MaxValue, 1e-9);
    // No pay: no bar, and no division by zero.
    const TQuickContribBar none = QuickContribBar(0, 23000, 0, 26, 5);
    EXPECT_FALSE(none.Visible);
    EXPECT_EQ(none.Maximum, 0);
    EXPECT_FALSE(QuickContribBar(7, 23000, 50000, 26, 5).Visible);
}

TEST_F(QuickChangeToolsTest, TheRetirementBarMovesTheRetirementByMonthsAndFiresOnlyOnAChange)
{
    TframeGAQuickChangeClient tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    TRetirePerson& p = Calcs().Client();
    const int age = p.RetireAgeInt();
    const int month = p.RetireMonth();
    QSlider* bar = tool.RetireAgeBar();
    EXPECT_EQ(bar->value(), MonthDiff(tool.MinRetireDate(), p.RetireDate()));
    EXPECT_TRUE(tool.RetireAgeCaption().startsWith(QStringLiteral("Retire Age: ")));
    // A bar put back where it stands changes nothing.
    bar->setValue(bar->value() + 1);
    bar->setValue(bar->value() - 1);
    tool.ApplyChanges();
    EXPECT_TRUE(Fired.empty());
    // One year later, then back.
    bar->setValue(bar->value() + 12);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_TRUE(Fired[0].first.Contains(gqcdRetireAge));
    EXPECT_EQ(Fired[0].second, 0);
    EXPECT_EQ(p.RetireAgeInt(), age + 1);
    EXPECT_EQ(p.RetireMonth(), month);
    bar->setValue(bar->value() - 12);
    tool.ApplyChanges();
    EXPECT_EQ(p.RetireAgeInt(), age);
    EXPECT_EQ(Fired.size(), 2u);
}

TEST_F(QuickChangeToolsTest, TheLifeExpectancyBarKeepsEachMethodItsOwnWay)
{
    TRetirePerson& p = Calcs().Client();
    struct TCase
    {
        TLifeExpectMethod Method;
        TLifeExpectMethod After;
    };
    for (const TCase c : {TCase{lemIRSTables, lemAge}, TCase{lemIRSTablesPlusYears, lemIRSTablesPlusYears},
                          TCase{lemPercentile, lemPercentile}, TCase{lemAge, lemAge}}) {
        SCOPED_TRACE(int(c.Method));
        p.SetRetireLifeExpectMethod(c.Method);
        const double addYears = p.RetireLifeExpectAddYears();
        const double prob = p.RetireLifeExpectProb();
        TframeGAQuickChangeClient tool(nullptr, nullptr, Calcs());
        Watch(tool);
        Fired.clear();
        tool.Init();
        tool.UpdateControls();
        const TDateTime before = p.RetireLifeExpectDate();
        tool.LifeExpectBar()->setValue(tool.LifeExpectBar()->value() + 24);
        tool.ApplyChanges();
        ASSERT_EQ(Fired.size(), 1u);
        EXPECT_TRUE(Fired[0].first.Contains(gqcdLifeExpect));
        EXPECT_EQ(p.RetireLifeExpectMethod(), c.After);
        EXPECT_GT(p.RetireLifeExpectDate(), before);
        if (c.Method == lemIRSTablesPlusYears) {
            EXPECT_NEAR(p.RetireLifeExpectAddYears(), addYears + 2, 0.01);
        }
        if (c.Method == lemPercentile) {
            EXPECT_NE(p.RetireLifeExpectProb(), prob);
        }
    }
}

TEST_F(QuickChangeToolsTest, ALifeExpectancyBeforeRetirementAppliesAMonthAfterIt)
{
    TRetirePerson& p = Calcs().Client();
    TframeGAQuickChangeClient tool(nullptr, nullptr, Calcs());
    tool.Init();
    tool.UpdateControls();
    const TDateTime oneMonthAfter = DateTime::IncMonth(p.RetireDate() + 1, 1) - 1;
    ASSERT_GE(p.RetireAgeDbl(), 60.0);
    // The bar starts at retirement; its first position is a month after it.
    EXPECT_EQ(tool.LifeExpectDateAt(0), oneMonthAfter);
    EXPECT_EQ(tool.LifeExpectDateAt(1), oneMonthAfter);
    EXPECT_GT(tool.LifeExpectDateAt(2), oneMonthAfter);
}

TEST_F(QuickChangeToolsTest, InflationBarsReadHundredthsAndOpeningChangesNothing)
{
    Calcs().SetPreRetireInflation(2.3);
    Calcs().SetRetireInflation(1.75);
    TframeGAQuickChangeIncomes tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    Spin(60);
    EXPECT_EQ(tool.PreRetireCOLABar()->value(), 230);
    EXPECT_EQ(tool.RetireCOLABar()->value(), 175);
    EXPECT_TRUE(Fired.empty());
    EXPECT_DOUBLE_EQ(Calcs().PreRetireInflation(), 2.3);
    tool.PreRetireCOLABar()->setValue(250);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_TRUE(Fired[0].first.Contains(gqcdPreRetireCOLA));
    EXPECT_NEAR(Calcs().PreRetireInflation(), 2.5, 1e-9);
    QString caption;
    QString text;
    tool.IncomePercentBar()->setSliderPosition(0);
    ASSERT_TRUE(tool.PositionHint(tool.IncomePercentBar(), caption, text));
    EXPECT_EQ(text, QStringLiteral("Keep the Income the Same as the Current Scenario"));
    tool.IncomePercentBar()->setSliderPosition(-90);
    tool.PositionHint(tool.IncomePercentBar(), caption, text);
    EXPECT_EQ(text, QStringLiteral("Reduce the Income from the Current Scenario by 90%"));
}

TEST_F(QuickChangeToolsTest, BracketsGiveThresholdTiersWithALeadingZero)
{
    int offset = -1;
    const std::vector<double> tiers = TframeGAQuickChangeTaxThreshold::TiersOf({22, 10, 12, 24, 32, 35, 37, 22.00001}, offset);
    EXPECT_EQ(tiers, (std::vector<double>{0, 10, 12, 22, 24, 32, 35, 37}));
    EXPECT_EQ(offset, 1);
    TframeGAQuickChangeTaxThreshold::TiersOf({0, 15}, offset);
    EXPECT_EQ(offset, 0);
}

TEST_F(QuickChangeToolsTest, DefaultRatesShowOnlyTheBarsTheSettingsUse)
{
    TRetireCalcSettings& s = Calcs().Settings();
    s.UseDefaultAccumROR = true;
    s.DefaultAccumROR = 7.3;
    s.UseDefaultPayoutMethod = true;
    s.SetUseDefaultPayoutROR(true);
    s.DefaultPayoutMethod = rpmAnnuitize;
    s.DefaultAnnuityRate = 5;
    EXPECT_TRUE(TframeGAQuickChangeDefaultValues::ClassInfo()->IsVisible(Calcs()));
    TframeGAQuickChangeDefaultValues tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.UpdateControls();
    EXPECT_EQ(tool.AccumRORBar()->value(), 73);
    EXPECT_TRUE(tool.BarShown(tool.AnnuityRateBar()));
    EXPECT_FALSE(tool.BarShown(tool.PayoutRORBar()));
    EXPECT_FALSE(tool.BarShown(tool.PayoutPercentBar()));
    // Position 73 is 7.3 again: nothing to report.
    tool.AccumRORBar()->setValue(74);
    tool.AccumRORBar()->setValue(73);
    tool.ApplyChanges();
    EXPECT_TRUE(Fired.empty());
    tool.AccumRORBar()->setValue(80);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_TRUE(Fired[0].first.Contains(gqcdDefaultAccumValue));
    EXPECT_DOUBLE_EQ(s.DefaultAccumROR, 8.0);
    s.UseDefaultAccumROR = false;
    s.SetUseDefaultPayoutROR(false);
    EXPECT_FALSE(TframeGAQuickChangeDefaultValues::ClassInfo()->IsVisible(Calcs()));
}
