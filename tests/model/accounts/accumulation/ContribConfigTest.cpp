#include "model/accounts/accumulation/ContribConfig.h"

#include "AccumFixtures.h"

namespace {

class ContribConfigTest : public AccumTest
{
protected:
    int Changes = 0;
    TCustomContribConfig Config{&Person, [this](TCustomContribConfig&) { ++Changes; }};
};

TEST(MaxContribMgrTest, SharesTheAnnualLimitPerPaycheck)
{
    TMaxContribMgr mgr;
    mgr.SetContribPerYear(26);
    EXPECT_EQ(mgr.GetContrib(C(19500), 1.0), C(750));
    EXPECT_EQ(mgr.GetContrib(C(19500), 0.5), C(375));
    EXPECT_EQ(mgr.GetContrib(C(23000), 1.0), C(884.62));
    EXPECT_EQ(mgr.GetContrib(Currency(), 1.0), Currency());
    mgr.SetContribPerYear(0);
    EXPECT_EQ(mgr.ContribPerYearInverse(), 1.0);
    EXPECT_EQ(mgr.GetContrib(C(23000), 1.0), C(23000));
}

TEST(MaxContribMgrTest, PreTaxAndRothSplitTheMaximum)
{
    TDPreTaxCMaxContribMgr preTax;
    preTax.RothActive = [] { return true; };
    TDCRothMaxContribMgr roth;
    preTax.SetContribPerYear(24);
    roth.Assign(preTax);
    EXPECT_EQ(preTax.GetContrib(C(24000), 0.60), C(600));
    EXPECT_EQ(roth.GetContrib(C(24000), 0.40), C(400));
}

TEST(ElectiveContribTest, IncreasesAndTheirLimits)
{
    TMaxContribMgr mgr;
    TCashContribDepositInc inc;
    inc.SetMethod(sadimIncContribValue);
    inc.SetIncPercent(1);
    inc.SetIncDate(D(2021, 7, 1));
    inc.SetIncLimitMethod(saditYears);
    inc.SetIncYears(3);
    // Five anniversaries since the base date, three allowed.
    const auto calc = [&](double aPercent) {
        return TCalcContributionValue::CalcElectiveContribValue4(D(2026, 7, 15), D(2021, 7, 1), C(23000), C(1000),
                                                                 Currency(), radmPercentOfPay, aPercent, Currency(),
                                                                 &inc, 100, mgr);
    };
    EXPECT_EQ(calc(6), C(90));
    inc.SetIncLimitMethod(saditMaxIncrease);
    inc.SetMaxIncValue(2);
    EXPECT_EQ(calc(6), C(80));
    EXPECT_EQ(calc(89), C(900));
    inc.SetHasMaxContrib(true);
    inc.SetMaxContrib(7);
    EXPECT_EQ(calc(6), C(70));
}

TEST(ElectiveContribTest, MaximumFillsWhatOtherDepositsLeft)
{
    TMaxContribMgr mgr;
    mgr.SetContribPerYear(26);
    const auto calc = [&](Currency aOther, double aOfMax) {
        return TCalcContributionValue::CalcElectiveContribValue4(D(2026, 3, 1), 0, C(19500), C(4000), aOther,
                                                                 radmMaximum, 0, Currency(), nullptr, aOfMax, mgr);
    };
    EXPECT_EQ(calc(C(200), 100), C(550));
    EXPECT_EQ(calc(C(800), 100), Currency());
    EXPECT_EQ(calc(C(800), 50), C(375));
    EXPECT_THROW(TCalcContributionValue::CalcElectiveContribValue4(D(2026, 3, 1), 0, C(1), C(1), Currency(),
                                                                   static_cast<TRetireActDepMethod>(7), 0, Currency(),
                                                                   nullptr, 100, mgr),
                 ERetireAccountError);
}

TEST_F(ContribConfigTest, TheEventInForceAtADate)
{
    Config.SetChangeEventType(ccetDate);
    TContribChangeEvents& events = Config.Events();
    events.AddEvent(ccetDate, radmPercentOfPay, 100, Currency(), 8, D(2030, 1, 1));
    events.AddEvent(ccetDate, radmDollar, 100, C(500), 0, D(2028, 1, 1));
    events.AddEvent(ccetDate, radmMaximum, 100, Currency(), 0, D(2032, 6, 1));
    ASSERT_TRUE(events.Sorted());
    EXPECT_EQ(events.GetEventForDate(D(2027, 12, 31)), nullptr);
    EXPECT_EQ(events.GetEventForDate(D(2028, 1, 1))->ContribMethod(), radmDollar);
    EXPECT_EQ(events.GetEventForDate(D(2031, 5, 5))->PercentContrib(), 8.0);
    EXPECT_EQ(events.GetEventForDate(D(2040, 1, 1))->ContribMethod(), radmMaximum);
    EXPECT_TRUE(events.UsesContribMethod(radmMaximum));
    EXPECT_GT(Changes, 0);
}

TEST_F(ContribConfigTest, AnAlwaysFirstEventWinsItsDay)
{
    Config.SetChangeEventType(ccetDate);
    TContribChangeEvents& events = Config.Events();
    TContribChangeEvent& first = events.AddEvent(ccetDate, radmPercentOfPay, 100, Currency(), 3, D(2029, 1, 1));
    first.SetAlwaysFirst(true);
    events.AddEvent(ccetDate, radmPercentOfPay, 100, Currency(), 9, D(2029, 1, 1));
    events.Sort();
    EXPECT_TRUE(events.GetEventForDate(D(2029, 1, 1))->AlwaysFirst());
}

TEST_F(ContribConfigTest, DateFormsFollowThePrimaryForm)
{
    Config.SetChangeEventType(ccetCalendarYear);
    TContribChangeEvent& e = Config.Events().AddEvent(ccetCalendarYear, radmPercentOfPay, 100, Currency(), 5, 2031);
    EXPECT_EQ(e.Date(), D(2031, 1, 1));
    EXPECT_DOUBLE_EQ(e.Age(), 50.54); // 50 years, 6 months and 16 days on 30/360
    EXPECT_NEAR(e.Years(), 5.0, 0.001);
    Config.SetChangeEventType(ccetAge);
    e.SetAge(55);
    EXPECT_EQ(e.Date(), D(2035, 6, 15));
    EXPECT_EQ(e.CalendarYear(), 2035);
    Config.SetChangeMethodID(7);
    EXPECT_EQ(Config.ChangeEventType(), ccetAge);
}

TEST_F(ContribConfigTest, ANewEventDefaultsToAYearAfterTheLatest)
{
    Config.SetChangeEventType(ccetDate);
    Config.Events().AddEvent(ccetDate, radmPercentOfPay, 100, Currency(), 4, D(2030, 3, 15));
    TContribChangeEvent& added = Config.Events().Add();
    EXPECT_EQ(added.Date(), D(2031, 3, 15));
    EXPECT_EQ(added.PercentContrib(), 0.0);
}

TEST_F(ContribConfigTest, StoredTextRoundTripsAndOddItemsAreSkipped)
{
    Config.SetChangeEventType(ccetAge);
    TContribChangeEvents& events = Config.Events();
    events.AddEvent(ccetAge, radmPercentOfPay, 100, Currency(), 6.5, 50);
    events.AddEvent(ccetAge, radmDollar, 100, C(250.25), 0, 55);
    events.AddEvent(ccetAge, radmMaximum, 100, Currency(), 0, 60);
    QString text;
    events.SaveToString(ccetAge, text);
    TCustomContribConfig other(&Person);
    other.Events().LoadFromString(radmPercentOfPay, ccetAge, text);
    EXPECT_FALSE(events.ListsDiffer(other.Events()));
    EXPECT_FALSE(other.Events().Loading());

    const QString odd = QStringLiteral(
        "[Main]\r\nCount=4\r\n"
        "[Item_0]\r\nAge=50\r\nMethod=1\r\nPercent=3\r\n"      // the older key: maximum
        "[Item_1]\r\nAge=52\r\nContribMethod=5\r\nPercent=3\r\n" // no such method
        "[Item_2]\r\nAge=54\r\nContribMethod=0\r\n"              // percent without a percent
        "[Item_3]\r\nAge=56\r\nContribMethod=2\r\n");            // maximum needs no amounts
    other.Events().LoadFromString(radmPercentOfPay, ccetAge, odd);
    ASSERT_EQ(other.Events().Count(), 2);
    EXPECT_EQ(other.Events().Items(0).ContribMethod(), radmMaximum);
    EXPECT_EQ(other.Events().Items(0).Age(), 50.0);
    EXPECT_EQ(other.Events().Items(1).Age(), 56.0);
}

TEST(DepositIncTest, WhatCountsAsAnIncrease)
{
    TCashContribDepositInc inc;
    EXPECT_FALSE(inc.HasDepositIncrease(3, radmPercentOfPay, 5, nullptr));
    inc.SetMethod(sadimIncContribValue);
    EXPECT_TRUE(inc.HasDepositIncrease(3, radmPercentOfPay, 5, nullptr)); // raises grow a percent of pay
    EXPECT_FALSE(inc.HasDepositIncrease(0, radmPercentOfPay, 5, nullptr));
    inc.SetIncPercent(1);
    inc.SetIncYears(2);
    EXPECT_TRUE(inc.HasDepositIncrease(0, radmPercentOfPay, 5, nullptr));
    EXPECT_FALSE(inc.HasDepositIncrease(0, radmDollar, 500, nullptr));
    EXPECT_FALSE(inc.HasDepositIncrease(3, radmMaximum, 0, nullptr));
}

} // namespace
