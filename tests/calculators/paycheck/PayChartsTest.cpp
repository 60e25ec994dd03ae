#include "PayCalculatorFixture.h"

#include "calculators/paycheck/charts/PayCharts.h"
#include "model/tax/employer/Employer.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ColorRoutines.h"

#include <QAction>
#include <QComboBox>
#include <qcustomplot.h>

namespace {

class PayChartsTest : public PaycheckSettingsTest
{
protected:
    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        SavedType = Pay->GraphType;
        SavedHighlight = Pay->PayPieHighlightItem;
    }
    void TearDown() override
    {
        Pay->GraphType = SavedType;
        Pay->PayPieHighlightItem = SavedHighlight;
        PaycheckSettingsTest::TearDown();
    }
    // A 2,800.00 paycheck with 150.00 to the plan and 40.00 of Section 125,
    // in an employer file that may hide Section 125.
    TdmPayCalc& Load(bool aHideSec125)
    {
        EmployerID = AddEmployer(QStringLiteral("Chart Schools"),
                                 [&](TEmployer& e) { e.HiddenFields().SetHideSec125(aHideSec125); });
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetIncome(Currency(2800));
        cur.SetTSADollar(Currency(150));
        cur.SetSec125(Currency(40));
        pc.ResetCalcedPaychecks(csClient);
        return pc;
    }
    QList<TPaycheckChartField> Fields(const TChartPaycheckValues& aList)
    {
        QList<TPaycheckChartField> f;
        for (int i = 0; i < aList.Count(); ++i)
            f << aList.Items(i).FieldType;
        return f;
    }
    TPaycheckChartType SavedType{};
    TPaycheckChartHighlightItem SavedHighlight{};
};

TEST_F(PayChartsTest, FieldsHiddenByTheEmployerOrZeroEverywhereAreLeftOut)
{
    for (bool hide : {false, true}) {
        TdmPayCalc& pc = Load(hide);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        TChartPaycheckValues list;
        PaycheckChart::BuildFieldList(list, cur.Employer(), {&cur}, pchiTaxes);
        QList<TPaycheckChartField> expected{pcfTHP, pcfSec125, pcfTSA, pcfTotalTaxes};
        if (hide)
            expected.removeAll(pcfSec125);
        EXPECT_EQ(Fields(list), expected) << hide;
    }
}

TEST_F(PayChartsTest, TheHighlightIsRedAndTheOtherFieldsShareTheGradient)
{
    TdmPayCalc& pc = Load(true);
    TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
    TChartPaycheckValues list;
    PaycheckChart::BuildFieldList(list, cur.Employer(), {&cur}, pchiTaxes);
    ASSERT_EQ(Fields(list), (QList<TPaycheckChartField>{pcfTHP, pcfTSA, pcfTotalTaxes}));
    EXPECT_EQ(ToQColor(list.Items(2).Color), QColor(242, 102, 72));
    EXPECT_EQ(ToQColor(list.Items(0).Color), QColor(36, 62, 143));
    EXPECT_EQ(ToQColor(list.Items(1).Color), QColor(207, 227, 241));

    // No taxes: nothing is red and the gradient spans every field.
    cur.SetIncome(Currency(150));
    TChartPaycheckValues untaxed;
    PaycheckChart::BuildFieldList(untaxed, cur.Employer(), {&cur}, pchiTaxes);
    for (int i = 0; i < untaxed.Count(); ++i)
        EXPECT_NE(ToQColor(untaxed.Items(i).Color), QColor(242, 102, 72)) << i;

    // One field beside the highlight takes the light end.
    TChartPaycheckValues plan;
    cur.SetIncome(Currency(2800));
    PaycheckChart::BuildFieldList(plan, cur.Employer(), {&cur}, pchiTSA);
    EXPECT_EQ(ToQColor(plan.Items(plan.IndexOfFieldType(pcfTSA)).Color), QColor(242, 102, 72));
    cur.SetTSADollar(Currency(0));
    TChartPaycheckValues lone;
    cur.SetIncome(Currency(100));
    PaycheckChart::BuildFieldList(lone, cur.Employer(), {&cur}, pchiTSA);
    ASSERT_EQ(Fields(lone), QList<TPaycheckChartField>{pcfTHP});
    EXPECT_EQ(ToQColor(lone.Items(0).Color), QColor(207, 227, 241));
}

TEST_F(PayChartsTest, AFieldOfOneProposalIsInTheLegendButNoSliceWhereItIsZero)
{
    TdmPayCalc& pc = Load(false);
    pc.Paycheck(csClient, pitProposed1).SetAfterTaxValue(Currency(60));
    Pay->GraphType = pctPie;
    TfrmPaycheckCharts charts(nullptr, pc.Paychecks());
    charts.SetChartCount(2);
    charts.SetChart2Illustration(pitProposed1);
    charts.UpdateDisplay(true);
    QStringList legend;
    for (const auto& item : charts.LegendItems())
        legend << item.first;
    EXPECT_TRUE(legend.contains(QStringLiteral("After Tax")));
    const auto hasSlice = [](const TPaycheckPieChart& aPie, const QString& aName) {
        for (const auto& s : aPie.Slices)
            if (s.Label.startsWith(aName))
                return true;
        return false;
    };
    EXPECT_FALSE(hasSlice(*charts.Pies[0], QStringLiteral("After Tax")));
    EXPECT_TRUE(hasSlice(*charts.Pies[1], QStringLiteral("After Tax $60")));
    EXPECT_EQ(charts.Pies[1]->Title, QStringLiteral("Proposed #1"));
    EXPECT_TRUE(charts.Pies[2]->isHidden());
}

TEST_F(PayChartsTest, BarsPutTheCurrentPaycheckLastAndReportPicturesLeaveTheScreenAlone)
{
    TdmPayCalc& pc = Load(false);
    TfrmPaycheckCharts charts(nullptr, pc.Paychecks());
    charts.SetChartCount(2);
    charts.SetChart2Illustration(pitMaximum);
    EXPECT_EQ(charts.BarLabels(), (QStringList{"Quick Max", "Current"}));
    charts.SetChartCount(3);
    charts.SetChart3Illustration(pitProposed2);
    EXPECT_EQ(charts.BarLabels(), (QStringList{"Proposed #2", "Quick Max", "Current"}));

    Pay->GraphType = pctPie;
    charts.UpdateDisplay(true);
    const auto before = charts.Pies[0]->Slices.size();
    TZARQReportGraphics graphics;
    graphics.Add(QStringLiteral("PaycheckCurrentPie"), QRect(0, 0, 300, 200));
    graphics.Add(QStringLiteral("PaycheckActivePie"), QRect(0, 0, 300, 200));
    graphics.Add(QStringLiteral("SomethingElse"), QRect(0, 0, 300, 200));
    charts.GetGraphics(graphics);
    EXPECT_FALSE(graphics.At(0).Metafile.isNull());
    EXPECT_FALSE(graphics.At(1).Metafile.isNull());
    EXPECT_TRUE(graphics.At(2).Metafile.isNull());
    EXPECT_EQ(charts.Pies[0]->Slices.size(), before);
    EXPECT_EQ(charts.Pies[0]->Title, QStringLiteral("Current"));

    Pay->GraphType = pctBarVert;
    TZARQReportGraphics bars;
    bars.Add(QStringLiteral("PaycheckCurrentActiveBar"), QRect(0, 0, 300, 200));
    charts.GetGraphics(bars);
    EXPECT_FALSE(bars.At(0).Metafile.isNull());
    EXPECT_EQ(charts.BarChart->plottableCount(), charts.LegendItems().size());
}

class PayChartsWindowTest : public PayCalculatorTest
{
};

TEST_F(PayChartsWindowTest, ChartsNeedACalculatedPaycheckAndFollowTheComparison)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.actViewCharts->isVisible());
    ASSERT_TRUE(w.actViewCharts->isEnabled());
    w.show();
    w.actViewCharts->trigger();
    TfrmPaycheckCharts& charts = w.Charts();
    EXPECT_TRUE(charts.isVisible());
    EXPECT_EQ(charts.ChartCount(), w.CalcsFrame().VisiblePaycheckCount());
    EXPECT_EQ(charts.Chart2Illustration(), w.CalcsFrame().Prop1Scenario());
    EXPECT_EQ(charts.Chart3Illustration(), w.CalcsFrame().Prop2Scenario());
    Type(*w.DataFrame().curIncome, 0);
    EXPECT_FALSE(w.actViewCharts->isEnabled());
    EXPECT_FALSE(charts.isVisible());
}

TEST_F(PayChartsWindowTest, WithoutAnEmployerTheChartsStayClosed)
{
    StoreClient(2800, false);
    TfrmPayCalc& w = Open();
    EXPECT_FALSE(w.actViewCharts->isEnabled());
    w.ViewCharts();
    EXPECT_FALSE(w.Charts().isVisible());
}

} // namespace
