#include "PayProjFixture.h"

#include "calculators/paycheck/projection/PayProjQuickChange.h"
#include "foundation/routines/NumberRoutines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSlider>
#include <QThread>

class PayProjQuickChangeTest : public PayProjTest
{
protected:
    void TearDown() override
    {
        Bar.reset();
        Parent.reset();
        PayProjTest::TearDown();
    }
    TframePayProjQuickChange& MakeBar(TPaycheck& aPaycheck, TPaycheckIllustrationType aScenario)
    {
        Bar.reset();
        Parent = std::make_unique<QWidget>();
        Parent->resize(380, 120);
        Bar = std::make_unique<TframePayProjQuickChange>(Parent.get());
        Bar->SetActiveScenario(aScenario);
        Bar->SetPaycheck(&aPaycheck);
        Bar->OnDataChanged = [this](QObject*) { ++Changes; };
        return *Bar;
    }
    // Spins the event loop until the bar has been quiet for longer than its delay.
    static void Settle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }
    std::unique_ptr<QWidget> Parent;
    std::unique_ptr<TframePayProjQuickChange> Bar;
    int Changes = 0;
};

TEST_F(PayProjQuickChangeTest, TheContributionSliderRunsToThePlansMaximumPerCheck)
{
    StoreAndLoad(5000, 5);
    TPaycheck& p = Check(pitProposed1);
    const auto macAt = [&p](double aIncome) {
        p.SetIncome(Currency(aIncome));
        return std::trunc(p.GetMACDollars(eptTSA, Currency(), true, true, 0).ToDouble());
    };
    const double mac = macAt(5000);
    ASSERT_GT(mac, 0);
    ASSERT_LT(mac, 5000 * 0.99);
    struct TCase
    {
        TPayContribConfig Config;
        double Income;
        int Factor;
        int Maximum;
    };
    // One position a dollar; ten a percent, up to the maximum's share of the check.
    const TCase cases[] = {
        {pccDollar, 5000, 1, static_cast<int>(mac)},
        {pccPercent, 5000, 10, static_cast<int>(std::trunc(10 * (mac * 100 / 5000)))},
        {pccPercent, mac * 0.5, 10, 990},  // the maximum above 99 % of the check
        {pccPercent, 0, 10, 100},          // no income
    };
    for (const TCase& c : cases) {
        p.SetTSAContribConfig(c.Config);
        p.SetIncome(Currency(c.Income));
        TframePayProjQuickChange& bar = MakeBar(p, pitProposed1);
        EXPECT_EQ(bar.ContribChangeFactor(), c.Factor) << c.Income;
        EXPECT_EQ(bar.trkbrQuickChangeContribLevel->maximum(), c.Maximum) << c.Income;
    }
}

TEST_F(PayProjQuickChangeTest, ATenthOfAPercentMovesTheContributionAndABurstRaisesOneChange)
{
    StoreAndLoad(2000, 5);
    TPaycheck& p = Check(pitProposed1);
    p.SetTSAContribConfig(pccPercent);
    p.SetTSAPercent(5);
    TframePayProjQuickChange& bar = MakeBar(p, pitProposed1);
    bar.SetAccumROR(6);
    bar.SetPayoutROR(4);
    EXPECT_EQ(bar.trkbrQuickChangeContribLevel->value(), 50);
    EXPECT_EQ(bar.trkbrQuickChangeGrowthRate->value(), 60);
    EXPECT_EQ(bar.lblContribLevel->text(), QStringLiteral("Contribution Level: 5%"));
    EXPECT_EQ(bar.lblGrowthRate->text(), QStringLiteral("Accumulation Rate of Return: 6%"));
    Settle();
    EXPECT_EQ(Changes, 0);  // setting positions is no change

    for (int position : {51, 53, 55})
        bar.trkbrQuickChangeContribLevel->setValue(position);
    bar.trkbrQuickChangeGrowthRate->setValue(65);
    EXPECT_DOUBLE_EQ(bar.ContribValue(), 5.5);
    EXPECT_DOUBLE_EQ(bar.AccumROR(), 6.5);
    EXPECT_EQ(bar.lblContribLevel->text(), QStringLiteral("Contribution Level: 5.5%"));
    EXPECT_EQ(Changes, 0);
    Settle();
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(FloatDiffers(p.TSAPercent(), 5.5));  // the bar leaves the paycheck alone

    // A rate within 0.0001 of the stored one does not move the slider.
    bar.SetAccumROR(6.50005);
    EXPECT_EQ(bar.trkbrQuickChangeGrowthRate->value(), 65);
}

TEST_F(PayProjQuickChangeTest, SlidersShareTheWidthOfTheParent)
{
    StoreAndLoad(2000, 5);
    struct TCase
    {
        TPaycheckIllustrationType Scenario;
        int ParentWidth;
        int Width;
        bool ContribShown;
    };
    const TCase cases[] = {
        {pitProposed1, 380, 100, true},
        {pitCurrent, 500, 210, false},
        {pitMaximum, 200, 100, false},
        {pitWholeYear, 680, 200, true},
    };
    for (const TCase& c : cases) {
        TframePayProjQuickChange& bar = MakeBar(Check(c.Scenario), c.Scenario);
        Parent->resize(c.ParentWidth, 120);
        bar.UpdateDisplay();
        EXPECT_EQ(bar.trkbrQuickChangeGrowthRate->width(), c.Width) << c.ParentWidth;
        EXPECT_EQ(bar.ContribVisible(), c.ContribShown);
        EXPECT_EQ(!bar.trkbrQuickChangeContribLevel->parentWidget()->isHidden(), c.ContribShown);
    }
}
