#include "model/accountbase/AmortizedPayment.h"

#include "AccountBaseFixtures.h"

#include <gtest/gtest.h>

namespace {

class AmortizedPaymentTest : public ::testing::Test
{
protected:
    TRetireActMgr Mgr;
    TTestPerson Owner{&Mgr, csClient};
    TTestAccount Act{&Mgr, &Owner};

    void SetUp() override
    {
        Owner.SetDOB(D(1965, 1, 15));
        Owner.SetRetireDate(D(2030, 1, 31));
        // 120 month ends after the retirement month.
        Owner.SetLifeExpectDate(D(2040, 1, 31));
    }
};

} // namespace

TEST_F(AmortizedPaymentTest, NothingToPay)
{
    struct Case {
        const char* name;
        TDateTime start;
        double balance, ending, ror;
    };
    const Case cases[] = {
        {"start at the life-expectancy end", D(2040, 1, 31), 100000, 0, 5},
        {"start after the end", D(2041, 1, 31), 100000, 0, 5},
        {"a dollar or less", D(2030, 1, 31), 1, 0, 5},
        {"balance equals ending balance at no growth", D(2030, 1, 31), 5000, 5000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Act.CalcAmortizedPayment(false, c.start, Currency(), C(c.ending), c.ror, C(c.balance)), Currency())
            << c.name;
}

TEST_F(AmortizedPaymentTest, ZeroRateSpreadsTheBalanceOverThePayingMonths)
{
    const Currency p = Act.CalcAmortizedPayment(false, D(2030, 1, 31), Currency(), Currency(), 0, C(120000));
    // 120 payments leave between 0 and 100 dollars, or the bracket closed just below.
    EXPECT_LE(p, C(1000));
    EXPECT_GE(p, C(999.16));
}

TEST_F(AmortizedPaymentTest, GrowthFeesAndRaisesMoveThePayment)
{
    const Currency flat = Act.CalcAmortizedPayment(false, D(2030, 1, 31), Currency(), Currency(), 5, C(120000));
    // A level payment of a 5 % balance over ten years: about 1,270 a month.
    EXPECT_GT(flat, C(1250));
    EXPECT_LT(flat, C(1290));

    Owner.SetRetireCOLA(2);
    const Currency rising = Act.CalcAmortizedPayment(true, D(2030, 1, 31), Currency(), Currency(), 5, C(120000));
    EXPECT_LT(rising, flat);
    const Currency withoutCola = Act.CalcAmortizedPayment(false, D(2030, 1, 31), Currency(), Currency(), 5, C(120000));
    EXPECT_EQ(withoutCola, flat);

    const Currency withFee = Act.CalcAmortizedPayment(false, D(2030, 1, 31), C(1), Currency(), 5, C(120000));
    EXPECT_LT(withFee, flat);

    const Currency leaveSome = Act.CalcAmortizedPayment(false, D(2030, 1, 31), Currency(), C(50000), 5, C(120000));
    EXPECT_LT(leaveSome, flat);

    // A later start shortens the schedule and pays from the first month.
    const Currency later = Act.CalcAmortizedPayment(false, D(2035, 1, 31), Currency(), Currency(), 5, C(120000));
    EXPECT_GT(later, flat);
}

TEST_F(AmortizedPaymentTest, EveryDayRatePassesThroughTheAccount)
{
    Act.DayRate = [](double) { return 0.0; };
    const Currency p = Act.CalcAmortizedPayment(false, D(2030, 1, 31), Currency(), Currency(), 5, C(120000));
    EXPECT_LE(p, C(1000));
    EXPECT_GE(p, C(999.16));
}

TEST_F(AmortizedPaymentTest, AnUnboundedGrowthIsReportedNotLooped)
{
    // Growth of about 4x a month outruns even ten times the first high estimate.
    Owner.SetLifeExpectDate(D(2030, 4, 30));
    Act.DayRate = [](double) { return 0.05; };
    try {
        Act.CalcAmortizedPayment(false, D(2030, 1, 31), Currency(), Currency(), 1, C(120000));
        FAIL() << "no error";
    } catch (const ERetireAccountError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unable to calculate amortized balance of "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral(" over 4 months."))) << e.Message().toStdString();
    }
}

TEST(DateDaysRaiseItems, ItemsKnowTheirMonthAndLeapYear)
{
    TDateDaysRaiseItems items;
    items.Add(D(2032, 2, 29), 0, false);
    items.Add(D(2033, 3, 31), 30, true);
    EXPECT_TRUE(items.Items(0).LeapYear);
    EXPECT_EQ(items.Items(0).Month, 2);
    EXPECT_FALSE(items.Last().LeapYear);
    EXPECT_TRUE(items.Last().DoRaise);
}

// The search lets the unrounded end balance decide the rounds it clearly can:
// every answer is the one of the month-by-month search.
TEST_F(AmortizedPaymentTest, ScreenedSearchFindsTheMonthByMonthPayment)
{
    struct Case {
        bool cola;
        double colaRate, fee, ending, ror, balance;
        TDateTime start;
    };
    std::vector<Case> cases;
    std::vector<double> balances{1500.0, 250000.0, 3100000.0};
    for (int k = 0; k < 60; ++k)
        balances.push_back(2000.0 + k * 7919.37);
    for (double balance : balances)
        for (double ror : {0.0, 1.5, 3.5, 7.25})
            for (double ending : {0.0, 0.5})
                for (bool cola : {false, true})
                    cases.push_back({cola, 2.5, ror > 3 ? 1.0 : 0.0, ending * balance, ror, balance,
                                     ror > 7 ? D(2032, 6, 30) : D(2030, 1, 31)});
    for (const Case& c : cases) {
        Owner.SetRetireCOLA(c.colaRate);
        SetAmortizedSearchScreening(false);
        const Currency full = Act.CalcAmortizedPayment(c.cola, c.start, C(c.fee), C(c.ending), c.ror, C(c.balance));
        SetAmortizedSearchScreening(true);
        const Currency screened = Act.CalcAmortizedPayment(c.cola, c.start, C(c.fee), C(c.ending), c.ror, C(c.balance));
        EXPECT_EQ(screened, full) << c.balance << " at " << c.ror << " % ending " << c.ending << " COLA " << c.cola;
        EXPECT_GT(full, Currency());
    }
}
