// The screen captures the result pages offer for the client's paper trail,
// and their charts following a change of skin, on the single teacher stored
// as a client.

#include "TeacherCalcPageFixture.h"

#include "gap/projection/AccountValuesAtRetirement.h"
#include "gap/projection/AverageValues.h"
#include "gap/projection/DBCalcDebugTaxBrackets.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/projection/RetireBudget.h"
#include "gap/projection/SSDetails.h"
#include "gap/savings/DBCalcTaxation.h"
#include "gap/savings/health/DBCalcFedHealthInsCost.h"
#include "gap/savings/lifeins/DBCalcLifeInsCompare.h"
#include "gap/savings/medicare/DBCalcMedicareDetails.h"
#include "gap/savings/paycheck/DBCalcPaycheckCompare.h"
#include "gap/projection/DBCalcRetireYears.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "gap/savings/accum/ActAccumulationValues.h"
#include "gap/savings/accum/RetireAccumChart.h"
#include "gap/savings/contrib/DBContribAnalysis.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/framework/Skins.h"

#include <QTabWidget>
#include <qcustomplot.h>

namespace {

class PageCapturesTest : public TeacherCalcPageTest
{
protected:
    static QStringList Descriptions(const TCaptureList& aList)
    {
        QStringList out;
        for (const TCaptureInfo& c : aList)
            out << (c.Handle ? c.Description : QStringLiteral("(gone) ") + c.Description);
        return out;
    }
    template <class TPage>
    QStringList Captures(TPage& aPage)
    {
        EXPECT_TRUE(aPage.HasCapture());
        TCaptureList list;
        aPage.GetCapture(list);
        for (const TCaptureInfo& c : list)
            EXPECT_TRUE(c.Handle == &aPage || aPage.isAncestorOf(c.Handle)) << c.Description.toStdString();
        return Descriptions(list);
    }
};

// Restores the light skin whatever a test does.
struct TSkinRestore
{
    ~TSkinRestore() { GetSkinColorMgr().SetSkinName(QStringLiteral("Office2013White")); }
};

} // namespace

TEST_F(PageCapturesTest, EveryPageOffersWhatItShowsNow)
{
    auto* years = OpenCalcPage<TfrmDBCalcRetirementYears>(QStringLiteral("Retirement Years"));
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(Captures(*years), QStringList{QStringLiteral("Retirement Years (Chart)")});
    years->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Captures(*years), QStringList{QStringLiteral("Retirement Years (Grid)")});

    const struct
    {
        const char* Caption;
        QStringList Want;
    } charts[] = {{"General Overview", {QStringLiteral("General Overview")}},
                  {"Average Values", {QStringLiteral("Average Values")}},
                  {"Accounts at Retirement", {QStringLiteral("Accounts at Retirement")}},
                  {"Retirement Solutions", {QStringLiteral("Savings Solution")}}};
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(Window->ActivePage());
    ASSERT_NE(calcs, nullptr);
    for (const auto& c : charts) {
        SCOPED_TRACE(c.Caption);
        calcs->SelectCalcPageLink(QLatin1String(c.Caption));
        QApplication::processEvents();
        TfrmDBCalcBaseFrame* page = calcs->ActiveCalculator();
        ASSERT_NE(page, nullptr);
        QStringList got;
        if (auto* p = dynamic_cast<TfrmDBCalcGeneralOverview*>(page))
            got = Captures(*p);
        else if (auto* p = dynamic_cast<TfrmDBCalcAverageValues*>(page))
            got = Captures(*p);
        else if (auto* p = dynamic_cast<TfrmAccountValuesAtRetirement*>(page))
            got = Captures(*p);
        else if (auto* p = dynamic_cast<TfrmDBCalcSavingsAnalysis*>(page))
            got = Captures(*p);
        EXPECT_EQ(got, c.Want);
    }

    calcs->SelectCalcPageLink(QStringLiteral("Account Accumulation"));
    QApplication::processEvents();
    auto* accum = dynamic_cast<TframeActAccumulationValues*>(calcs->ActiveCalculator());
    ASSERT_NE(accum, nullptr);
    EXPECT_EQ(Captures(*accum), QStringList{QStringLiteral("Account Accumulations (Chart)")});
    accum->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Captures(*accum), QStringList{QStringLiteral("Account Accumulations (Grid)")});

    calcs->SelectCalcPageLink(QStringLiteral("Contribution Comparison"));
    QApplication::processEvents();
    auto* contrib = dynamic_cast<TfrmDBContribAnalysis*>(calcs->ActiveCalculator());
    ASSERT_NE(contrib, nullptr);
    const QStringList page{QStringLiteral("Contribution Analysis"), QStringLiteral("Contribution Values")};
    contrib->ResultTabs()->setCurrentIndex(0);
    EXPECT_EQ(Captures(*contrib), page);
    contrib->ResultTabs()->setCurrentIndex(1);
    EXPECT_EQ(Captures(*contrib), page + QStringList{QStringLiteral("Contribution Analysis (Chart)")});
    contrib->ResultTabs()->setCurrentIndex(2);
    EXPECT_EQ(Captures(*contrib), page + QStringList{QStringLiteral("Contribution Analysis (Grid)")});
}

// A skin change reaches the pages through the window: their charts take the
// new skin's colours at once, without waiting for the next redraw.
TEST_F(PageCapturesTest, ChartsTakeTheNewSkinsColours)
{
    TSkinRestore restore;
    auto* solutions = OpenCalcPage<TfrmDBCalcSavingsAnalysis>(QStringLiteral("Retirement Solutions"));
    ASSERT_NE(solutions, nullptr);
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(Window->ActivePage());
    calcs->SelectCalcPageLink(QStringLiteral("Account Accumulation"));
    QApplication::processEvents();
    auto* accum = dynamic_cast<TframeActAccumulationValues*>(calcs->ActiveCalculator());
    ASSERT_NE(accum, nullptr);
    QCustomPlot* solutionsChart = solutions->findChild<QCustomPlot*>(QStringLiteral("chrtSavingsNeeded"));
    ASSERT_NE(solutionsChart, nullptr);
    QCustomPlot* accumChart = accum->ChartFrame()->Chart();
    for (const char* skin : {"Office2013DarkGray", "Office2013White"}) {
        SCOPED_TRACE(skin);
        GetSkinColorMgr().SetUseSkins(true);
        GetSkinColorMgr().SetSkinName(QLatin1String(skin));
        Window->SkinChanged();
        const QColor text = GetSkinColorMgr().ContentTextColor;
        EXPECT_EQ(solutionsChart->xAxis->tickLabelColor(), text);
        EXPECT_EQ(accumChart->xAxis->tickLabelColor(), text);
    }
}

// Every projection and savings page has a pictograph of its own for its icon.
TEST(PageIconsTest, EveryPageIconIsDrawn)
{
    RegisterProjectionPages();
    for (TDBCalcFrameClass c :
         {TfrmDBCalcRetirementYears::ClassInfo(), TfrmDBCalcGeneralOverview::ClassInfo(), TfrmDBCalcAverageValues::ClassInfo(),
          TfrmAccountValuesAtRetirement::ClassInfo(), TfrmDBCalcDebugTaxBrackets::ClassInfo(), TfrmSSDetails::ClassInfo(),
          TfrmRetireBudget::ClassInfo(), TframeTaxation::ClassInfo(), TfrmDBCalcSavingsAnalysis::ClassInfo(),
          TframeActAccumulationValues::ClassInfo(), TfrmDBContribAnalysis::ClassInfo(), TfrmDBCalcMedicareDetails::ClassInfo(),
          TfedDBCalcRetireHealthIns::ClassInfo(), TfrmLifeInsCalcPage::ClassInfo()}) {
        SCOPED_TRACE(c->ClassName.toStdString());
        EXPECT_TRUE(HasDrawnIcon(c->ImageBase)) << c->ImageBase.toStdString();
        EXPECT_FALSE(DrawnIcon(c->ImageBase, 32).isNull());
    }
}
