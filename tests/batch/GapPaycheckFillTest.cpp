#include "batch/gap/GapPaycheckFill.h"

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

#include "support/BiweeklyPaycheck.h"

#include <gtest/gtest.h>

namespace {

// A biweekly employer with a 403(b) and a Roth side, 2,000 a check, 4 % pre-tax today.
class GapPaycheckFillTest : public ::testing::Test
{
protected:
    GapPaycheckFillTest() : FClock(DateTime::EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        SetUpBiweeklyPaycheck(ER, P);
        Base.PayrollIncome = Currency(2000);
        Base.PreTaxElective = 4;
        Base.PreTaxCurrPercent = 4;
        Layout.ContribPercentDecimalCount = 1;
    }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
    TGapPaycheckBase Base;
    TBatchGapReportLayout Layout;
};

} // namespace

TEST_F(GapPaycheckFillTest, ProposedPaycheckTakesTheRoundedPercentAndThePaychecksTaxes)
{
    TBatchGapPaycheck current(ptCurrent), proposed(ptProposed);
    FillGapPaycheck(current, P, Base, rsifoPreTaxOnly, 0, Layout);
    EXPECT_DOUBLE_EQ(current.PreTaxPercent, 4);
    EXPECT_EQ(current.PreTaxDollar, Currency(80));
    EXPECT_EQ(current.GrossPay, Currency(2000));

    FillGapPaycheck(proposed, P, Base, rsifoPreTaxOnly, 2.3, Layout);
    // 6.3 % rounds up to a whole 7 % for a proposal.
    EXPECT_DOUBLE_EQ(proposed.PreTaxPercent, 7);
    EXPECT_EQ(proposed.PreTaxDollar, Currency(140));
    EXPECT_DOUBLE_EQ(P.TSAPercent(), 7);
    EXPECT_EQ(proposed.NetPay, P.NetPay());
    EXPECT_EQ(proposed.Taxes, P.TotalTaxCalc());
    // Pre-tax dollars lower the taxes: take-home pay falls by the added
    // contribution less the tax it saves.
    EXPECT_LT(proposed.Taxes, current.Taxes);
    EXPECT_EQ(current.NetPay - proposed.NetPay,
              (proposed.PreTaxDollar - current.PreTaxDollar) - (current.Taxes - proposed.Taxes));

    Layout.RoundContribUp = false;
    FillGapPaycheck(proposed, P, Base, rsifoPreTaxOnly, 2.34, Layout);
    EXPECT_DOUBLE_EQ(proposed.PreTaxPercent, 6.3);
}

TEST_F(GapPaycheckFillTest, DollarPlansTakeDollarsAndRothTakesItsShare)
{
    ER.TSA().SetPreTaxContribMethod(ecmDollar);
    P.EmployerChanged();
    TBatchGapPaycheck proposed(ptProposed);
    Base.HasRoth = true;
    Base.RothElective = 1;
    Base.RothCurrPercent = 1;
    FillGapPaycheck(proposed, P, Base, rsifoBothSameValue, 3, Layout);
    EXPECT_DOUBLE_EQ(proposed.PreTaxPercent, 6);   // 4 + 1.5 rounded up
    EXPECT_EQ(P.TSADollar(), Currency(120));
    EXPECT_DOUBLE_EQ(proposed.RothPercent, 3);     // 1 + 1.5 rounded up
    EXPECT_EQ(proposed.RothDollar, Currency(60));
}

// A percent of pay of one decimal makes exact half cents, which go to the
// even cent: 6.5 % of 1,011.00 is 65.715 and 2.5 % of 1,000.20 is 25.005.
TEST_F(GapPaycheckFillTest, PercentDollarsOfAnExactHalfCentGoToTheEvenCent)
{
    const struct
    {
        double Pay, Percent, Dollars;
    } cases[] = {
        {1011.00, 6.5, 65.72},
        {1000.20, 2.5, 25.00},
        {1000.60, 7.5, 75.04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pay);
        P.SetIncome(Currency(c.Pay));
        Base.PayrollIncome = Currency(c.Pay);
        Base.PreTaxElective = Base.PreTaxCurrPercent = c.Percent;
        Base.HasRoth = true;
        Base.RothElective = Base.RothCurrPercent = c.Percent;
        TBatchGapPaycheck current(ptCurrent);
        FillGapPaycheck(current, P, Base, rsifoPreTaxOnly, 0, Layout);
        ASSERT_DOUBLE_EQ(current.PreTaxPercent, c.Percent);
        EXPECT_EQ(current.PreTaxDollar, Currency(c.Dollars));
        ASSERT_DOUBLE_EQ(current.RothPercent, c.Percent);
        EXPECT_EQ(current.RothDollar, Currency(c.Dollars));
    }
}

TEST(GapPaycheckFill, CurrentPercentOfADollarContribution)
{
    EXPECT_DOUBLE_EQ(CurrentContribPercent(radmDollar, 0, Currency(100), Currency(2000)), 5);
    EXPECT_DOUBLE_EQ(CurrentContribPercent(radmDollar, 0, Currency(100), Currency()), 0);
    EXPECT_DOUBLE_EQ(CurrentContribPercent(radmPercentOfPay, 6, Currency(100), Currency(2000)), 6);
}
