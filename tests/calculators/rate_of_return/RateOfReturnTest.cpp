#include "calculators/rate_of_return/RateOfReturn.h"

#include <gtest/gtest.h>

namespace {

// The search stops at the first rate whose flows end within half a cent of the
// balance, which on these amounts is a few ten-thousandths of a percent wide.
constexpr double Search = 0.0005;

using A = TWithdrawalDepositAction;

void SetFund(TRORAccount& aFund, QDate aStart, double aStartValue, QDate aEnd, double aEndValue)
{
    aFund.SetStartDate(aStart);
    aFund.SetEndDate(aEnd);
    aFund.SetStartValue(Currency(aStartValue));
    aFund.SetEndValue(Currency(aEndValue));
}

TEST(RateOfReturnTest, GrowthOverWholeYears)
{
    // Two years of 365 days: 1,000 x 1.1^2 = 1,210.
    TRORAccount fund;
    SetFund(fund, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 1210);
    EXPECT_NEAR(fund.RateOfReturn(), 10, Search);
    EXPECT_EQ(fund.NetReturn(), Currency(210));
    EXPECT_FALSE(fund.HasErrors());
    // Over 2020: 365 days at the 366-day rate, one at the 365-day rate, so just above 10 %.
    TRORAccount leap;
    SetFund(leap, QDate(2020, 1, 1), 1000, QDate(2021, 1, 1), 1100);
    EXPECT_NEAR(leap.RateOfReturn(), 10, 0.01);
}

TEST(RateOfReturnTest, YearEndFlowsSplitIntervalsByCalendarYear)
{
    TRORCalcItems flows;
    TWithdrawalDepositItems actions;
    actions.Add(QDate(2021, 6, 30), A::wdaWithdrawal, Currency(100));
    flows.UpdateList(QDate(2020, 7, 1), QDate(2022, 12, 31), Currency(1000), Currency(1200), actions);
    ASSERT_EQ(flows.Count(), 5);
    EXPECT_EQ(flows.Items(1).Date(), QDate(2020, 12, 31));
    EXPECT_EQ(flows.Items(1).Days(), 183);
    EXPECT_TRUE(flows.Items(1).LeapYear());
    EXPECT_EQ(flows.Items(2).Date(), QDate(2021, 6, 30));
    EXPECT_EQ(flows.Items(2).Value(), Currency(-100));
    EXPECT_EQ(flows.Items(3).Date(), QDate(2021, 12, 31));
    EXPECT_EQ(flows.Items(4).Value(), Currency(-1200));
    EXPECT_TRUE(flows.Items(4).LastDayOfYear());
    // 1,200 - 1,000 + 100 withdrawn.
    EXPECT_EQ(flows.NetReturn(), Currency(300));
}

TEST(RateOfReturnTest, EndingAtStartPlusDepositsLessWithdrawalsIsZero)
{
    TRORAccount fund;
    SetFund(fund, QDate(2021, 1, 1), 1000, QDate(2022, 1, 1), 1300);
    fund.Actions().Add(QDate(2021, 3, 1), A::wdaDeposit, Currency(500));
    fund.Actions().Add(QDate(2021, 9, 1), A::wdaWithdrawal, Currency(200));
    EXPECT_EQ(fund.NetReturn(), Currency());
    EXPECT_EQ(fund.RateOfReturn(), 0);
    EXPECT_FALSE(fund.HasErrors());
}

TEST(RateOfReturnTest, ActionsOnOneDayInEitherOrderGiveTheSameRate)
{
    TRORAccount a;
    TRORAccount b;
    SetFund(a, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 1500);
    SetFund(b, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 1500);
    a.Actions().Add(QDate(2022, 5, 1), A::wdaDeposit, Currency(300));
    a.Actions().Add(QDate(2022, 5, 1), A::wdaWithdrawal, Currency(100));
    b.Actions().Add(QDate(2022, 5, 1), A::wdaWithdrawal, Currency(100));
    b.Actions().Add(QDate(2022, 5, 1), A::wdaDeposit, Currency(300));
    EXPECT_DOUBLE_EQ(a.RateOfReturn(), b.RateOfReturn());
    EXPECT_GT(a.RateOfReturn(), 0);
    // A zero start with a deposit and a withdrawal on its first day, in either order.
    TRORAccount c;
    SetFund(c, QDate(2021, 1, 1), 0, QDate(2022, 1, 1), 1100);
    c.Actions().Add(QDate(2021, 1, 1), A::wdaWithdrawal, Currency(100));
    c.Actions().Add(QDate(2021, 1, 1), A::wdaDeposit, Currency(1100));
    EXPECT_FALSE(c.HasErrors()) << c.ErrorMsgs().join(' ').toStdString();
}

TEST(RateOfReturnTest, DataChecksNameEveryFault)
{
    TRORAccount fund;
    SetFund(fund, QDate(2022, 1, 1), 0, QDate(2021, 1, 1), 1000);
    fund.Actions().Add(QDate(2020, 1, 1), A::wdaWithdrawal, Currency(100));
    fund.Actions().Add(QDate(2023, 1, 1), A::wdaDeposit, Currency(100));
    EXPECT_EQ(fund.ErrorMsgs(), (QStringList{"Start date must be before end date.",
                                             "Start date is not before all deposits and withdrawals.",
                                             "End date is not after all deposits and withdrawals.",
                                             "A deposit must occur before a withdrawal."}));
    EXPECT_EQ(fund.RateOfReturn(), -1);
    // A zero start with a deposit on its first day is sound.
    TRORAccount zero;
    SetFund(zero, QDate(2021, 1, 1), 0, QDate(2023, 1, 1), 1210);
    zero.Actions().Add(QDate(2021, 1, 1), A::wdaDeposit, Currency(1000));
    EXPECT_NEAR(zero.RateOfReturn(), 10, Search);
    // With no actions at all a zero start needs a deposit.
    TRORAccount none;
    SetFund(none, QDate(2021, 1, 1), 0, QDate(2023, 1, 1), 1210);
    EXPECT_EQ(none.ErrorMsgs(), QStringList{"A deposit must occur before a withdrawal."});
}

TEST(RateOfReturnTest, RatesBeyondTheSearchAreReported)
{
    // Tripling in a year is above the search's reach.
    TRORAccount gain;
    SetFund(gain, QDate(2021, 1, 1), 1000, QDate(2022, 1, 1), 3000);
    EXPECT_TRUE(gain.HasErrors());
    EXPECT_EQ(gain.ErrorMsgs(), QStringList{"Rate of return is above maximum calculable value."});
    // Everything lost: the rate is -100 %.
    TRORAccount loss;
    SetFund(loss, QDate(2021, 1, 1), 1000, QDate(2022, 1, 1), 0);
    EXPECT_NEAR(loss.RateOfReturn(), -100, Search);
    // Money paid in on the last day that is not there at the end is beyond any loss rate.
    TRORAccount gone;
    SetFund(gone, QDate(2021, 1, 1), 1000, QDate(2022, 1, 1), 0);
    gone.Actions().Add(QDate(2022, 1, 1), A::wdaDeposit, Currency(500));
    EXPECT_EQ(gone.ErrorMsgs(), QStringList{"Rate of return is below minimum value."});
    EXPECT_EQ(gone.RateOfReturn(), -1);
    // A moderate loss: 1,000 to 810 over two years is -10 %.
    TRORAccount down;
    SetFund(down, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 810);
    EXPECT_NEAR(down.RateOfReturn(), -10, Search);
}

TEST(RateOfReturnTest, ANewFundWithTheCreationValuesStillCalculatesFromItsActions)
{
    TRORAccount fund;
    fund.Actions().Add(QDate(2000, 1, 1), A::wdaWithdrawal, Currency(500));
    EXPECT_NE(fund.NetReturn(), Currency());
    EXPECT_GT(fund.RateOfReturn(), 0);
}

TEST(RateOfReturnTest, ChangesFlagTheFundAndTheListFindsByName)
{
    TRORAccounts funds;
    TRORAccount& f = funds.Add();
    f.SetName(QStringLiteral("Brokerage"));
    SetFund(f, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 1210);
    EXPECT_NEAR(f.RateOfReturn(), 10, Search);
    EXPECT_FALSE(f.Dirty());
    TWithdrawalDepositItem& item = f.Actions().Add();
    EXPECT_TRUE(f.Dirty());
    item.SetActionDate(QDate(2022, 1, 1));
    f.RateOfReturn();
    item.SetValue(Currency(0.005)); // within a cent: no change
    EXPECT_FALSE(f.Dirty());
    EXPECT_FALSE(f.HasPennyValues());
    item.SetValue(Currency(10.5));
    EXPECT_TRUE(f.Dirty());
    EXPECT_TRUE(f.HasPennyValues());
    EXPECT_EQ(funds.ByName(QStringLiteral("BROKERAGE")), &f);
    EXPECT_EQ(funds.ByName(QStringLiteral("Other")), nullptr);
    EXPECT_EQ(funds.DetailActionCount(), 1);
}

} // namespace
