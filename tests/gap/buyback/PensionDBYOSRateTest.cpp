// The buy-back rate of return over a small pension whose extra benefit per
// bought year is a known amount, with rates worked out independently.

#include "../../TestPrinters.h"

#include "gap/buyback/PensionDBYOSRate.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

using DateTime::EncodeDate;

// A defined-benefit pension paying Base + PerYear x added years a month from
// its benefit start (month ends) through the life date.
class TFixturePension : public IBuyBackPension
{
public:
    bool IsDBPlan() const override { return DB; }
    TDateTime RetireDate() const override { return Retire; }
    TDateTime RetireLifeExpectDate() const override { return Life; }
    TDateTime DOB() const override { return EncodeDate(1962, 12, 15); }
    double AddedYOS() const override { return Added; }
    void SetAddedYOS(double aValue) override
    {
        Added = aValue;
        ++Sets;
    }
    void MonthlyIncome(TDateTime aLifeDate, TPensionMonthlyValuesList& aList) override
    {
        if (Fail && Added > StartAdded)
            throw std::runtime_error("projection failed");
        const TDateTime start = Added > StartAdded && EarlierStartWithPurchase ? LastDayOfPrevMonthN(1, Start) : Start;
        for (TDateTime d = start; d <= aLifeDate; d = LastDayOfMonthAfter(1, d))
            aList.Append(0, false, Currency(Base + PerYear * (Added - StartAdded)), 0, 0, d);
    }
    Currency PrimaryMonthlyValue() override { return Currency(Base + PerYear * (Added - StartAdded)); }

    bool DB = true;
    TDateTime Retire = EncodeDate(2027, 12, 31);
    TDateTime Start = EncodeDate(2027, 12, 31);
    TDateTime Life = EncodeDate(2027, 12, 31);
    double StartAdded = 2;
    double Added = 2;
    double Base = 1000;
    double PerYear = 11000;
    bool Fail = false;
    bool EarlierStartWithPurchase = false;
    int Sets = 0;
};

class PensionDBYOSRateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Calc.SetPension(&Pension);
        Calc.YOS = 1;
    }
    void LumpSum(double aValue, TBuyBackLumpSumDateMethod aWhen)
    {
        Calc.PaymentMethod = bbpmLumpSum;
        Calc.LumpSumValue = Currency(aValue);
        Calc.LumpSumDateMethod = aWhen;
    }
    void Monthly(double aValue, int aCount, TBuyBackMonthlyDateMethod aWhen)
    {
        Calc.PaymentMethod = bbpmMonthly;
        Calc.MonthlyValue = Currency(aValue);
        Calc.NumMonths = aCount;
        Calc.MonthlyDateMethod = aWhen;
    }
    // The rate (percent) at which the flows' value today is 0, compounded
    // daily without any rounding; bisection over -50 % to 100 %.
    static double IndependentRate(const TAddYOSMonthList& aFlows)
    {
        const TDateTime today = EncodeDate(2026, 12, 15);
        auto value = [&](long double aRate) {
            long double sum = 0, growth = 1;
            TDateTime day = today;
            for (const auto& [date, flow] : aFlows) {
                for (; day < date; day += 1) {
                    const int days = DateTime::IsLeapYear(DateTime::ToQDate(day + 1).year()) ? 366 : 365;
                    growth *= std::pow(1 + aRate / 100, 1.0L / days);
                }
                sum += flow.ToExtended() / growth;
            }
            return sum;
        };
        long double lo = -50, hi = 100;
        for (int i = 0; i < 200; ++i) {
            const long double mid = (lo + hi) / 2;
            (value(mid) > 0 ? hi : lo) = mid;
        }
        return static_cast<double>(hi);
    }

    Clock::TFixedClock Today{EncodeDate(2026, 12, 15)};
    TFixturePension Pension;
    TPensionDBYOSRate Calc;
};

// Money as the program's format writes whole dollars.
QString Money(int aDollars)
{
    return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aDollars))});
}

TEST_F(PensionDBYOSRateTest, PaymentDatesFollowTheMethod)
{
    Pension.Retire = Pension.Start = EncodeDate(2032, 12, 31);
    Pension.Life = EncodeDate(2040, 12, 31);
    // Monthly from today: the end of next month, the 60th at the end of the 60th month after this one.
    Monthly(1000, 60, bbmdmStartToday);
    Calc.Calculate();
    ASSERT_TRUE(Calc.AbleToCalculate) << Calc.ErrorMsgs.join(u'\n').toStdString();
    EXPECT_EQ(Calc.PaymentStartDate(), EncodeDate(2026, 12, 31));
    EXPECT_EQ(Calc.MonthlyStartDate(), EncodeDate(2027, 1, 31));
    EXPECT_EQ(Calc.MonthlyEndDate(), EncodeDate(2031, 12, 31));
    EXPECT_EQ(Calc.PaymentDescription(),
              "60 Monthly Payments of " + Money(1000) + " Starting on January, 2027 and Finishing December, 2031.");
    // Ending at retirement: the 12th and last in the month of retirement.
    Monthly(1000, 12, bbmdmEndAtRetire);
    Calc.Calculate();
    EXPECT_EQ(Calc.MonthlyStartDate(), EncodeDate(2032, 1, 31));
    EXPECT_EQ(Calc.MonthlyEndDate(), EncodeDate(2032, 12, 31));
    EXPECT_EQ(Calc.PaymentDescription(),
              "12 Monthly Payments of " + Money(1000) + " Starting on January, 2032 and Finishing at Retirement (December, 2032).");
    // A lump sum today is booked at the end of this month, the schedule's first month.
    LumpSum(10000, bblsdmToday);
    Calc.Calculate();
    EXPECT_EQ(Calc.LumpSumPaymentDate(), EncodeDate(2026, 12, 31));
    EXPECT_EQ(Calc.PaymentStartDate(), EncodeDate(2026, 12, 31));
    EXPECT_EQ(Calc.PaymentDescription(), "One Lump Sum Payment of " + Money(10000) + " today (December, 2026).");
    EXPECT_EQ(Calc.Current.NetFlows.begin()->first, EncodeDate(2026, 12, 31));
    EXPECT_EQ(Calc.Current.NetFlows.begin()->second, Currency(10000));
}

// 10,000 paid at the end of this month buys 11,000 (or 9,000, or 4,000) of
// extra pension paid once, 365 days later in a year that is not a leap year:
// 10 % a year, -10 % a year, and -60 %, which lies below the search.
TEST_F(PensionDBYOSRateTest, TheRateIsTheOneThatPaysThePurchaseBack)
{
    struct Case
    {
        double Extra;
        bool Found;
        double Rate;
    };
    for (const Case& c : {Case{11000, true, 10}, Case{9000, true, -10}, Case{4000, false, -1}}) {
        SCOPED_TRACE(c.Extra);
        Pension.PerYear = c.Extra;
        LumpSum(10000, bblsdmToday);
        Calc.Calculate();
        ASSERT_TRUE(Calc.AbleToCalculate);
        const TPensionDBYOSRateCalcs& run = Calc.Current;
        EXPECT_EQ(run.LifeExpectDate, EncodeDate(2027, 12, 31));
        EXPECT_EQ(run.TotalAddIncome, Currency(c.Extra));
        EXPECT_EQ(run.WithoutAddYOS.TotalLifetimeIncome, Currency(1000));
        EXPECT_EQ(run.WithAddYOS.MonthlyIncomeAtLifeExpect, Currency(1000 + c.Extra));
        EXPECT_EQ(run.CalcedRateOfReturn, c.Found);
        if (c.Found) {
            EXPECT_NEAR(run.RateOfReturn, c.Rate, 0.001);
            EXPECT_NEAR(run.RateOfReturn, IndependentRate(run.NetFlows), 0.001);
        } else {
            EXPECT_EQ(run.RateOfReturn, -1);
        }
        // Five years less: the life ends before the pension starts, nothing is paid back.
        EXPECT_FALSE(Calc.MinusOffset.CalcedRateOfReturn);
        EXPECT_EQ(Calc.MinusOffset.TotalAddIncome, Currency());
        EXPECT_EQ(Calc.MinusOffset.LifeExpectDate, EncodeDate(2022, 12, 31));
    }
}

TEST_F(PensionDBYOSRateTest, MonthlyPaymentsAgainstALevelPensionMatchAnIndependentRate)
{
    Pension.Retire = Pension.Start = EncodeDate(2028, 12, 31);
    Pension.Life = EncodeDate(2038, 12, 31);
    Pension.PerYear = 100;
    Monthly(250, 24, bbmdmStartToday);
    Calc.Calculate();
    ASSERT_TRUE(Calc.AbleToCalculate);
    ASSERT_TRUE(Calc.Current.CalcedRateOfReturn);
    // 6,000 paid over two years for 100 a month over ten years.
    EXPECT_EQ(Calc.Current.TotalAddIncome, Currency(12100));
    EXPECT_GT(Calc.Current.RateOfReturn, 0);
    EXPECT_NEAR(Calc.Current.RateOfReturn, IndependentRate(Calc.Current.NetFlows), 0.001);
    // Living five years longer pays more back.
    ASSERT_TRUE(Calc.PlusOffset.CalcedRateOfReturn);
    EXPECT_GT(Calc.PlusOffset.RateOfReturn, Calc.Current.RateOfReturn);
}

TEST_F(PensionDBYOSRateTest, FlowsArePairedByDateAndALumpSumAtADeferredStartIsKept)
{
    // The purchase moves the benefit start a month earlier: that month is extra pension only.
    Pension.Retire = EncodeDate(2027, 11, 30);
    Pension.Life = EncodeDate(2028, 11, 30);
    Pension.EarlierStartWithPurchase = true;
    LumpSum(10000, bblsdmToday);
    Calc.Calculate();
    const TAddYOSMonthList& flows = Calc.Current.NetFlows;
    ASSERT_TRUE(flows.count(EncodeDate(2027, 11, 30)));
    EXPECT_EQ(flows.at(EncodeDate(2027, 11, 30)), Currency(-12000));
    EXPECT_EQ(flows.at(EncodeDate(2027, 12, 31)), Currency(-11000));
    Currency sum;
    for (const auto& [date, flow] : flows)
        sum += flow;
    EXPECT_EQ(sum, Currency(10000) - Calc.Current.TotalAddIncome);

    // Paid at retirement while the benefit starts half a year later: booked in its own month.
    Pension.EarlierStartWithPurchase = false;
    Pension.Retire = EncodeDate(2027, 12, 31);
    Pension.Start = EncodeDate(2028, 6, 30);
    Pension.Life = EncodeDate(2029, 6, 30);
    Pension.PerYear = 800;
    LumpSum(10000, bblsmRetirement);
    Calc.Calculate();
    ASSERT_TRUE(Calc.AbleToCalculate);
    EXPECT_EQ(Calc.Current.NetFlows.at(EncodeDate(2027, 12, 31)), Currency(10000));
    EXPECT_TRUE(Calc.Current.CalcedRateOfReturn);
    EXPECT_NEAR(Calc.Current.RateOfReturn, IndependentRate(Calc.Current.NetFlows), 0.001);
}

TEST_F(PensionDBYOSRateTest, TheAddedYearsAreTheSameAfterEveryRunAlsoWhenAProjectionFails)
{
    LumpSum(10000, bblsdmToday);
    Calc.Calculate();
    EXPECT_DOUBLE_EQ(Pension.Added, 2);
    EXPECT_GT(Pension.Sets, 0);
    Pension.Fail = true;
    EXPECT_THROW(Calc.Calculate(), std::runtime_error);
    EXPECT_DOUBLE_EQ(Pension.Added, 2);
}

TEST_F(PensionDBYOSRateTest, CheckDataMessages)
{
    const QString method = "Enter a method for purchasing years-of-service (lump sum or monthly).";
    struct Case
    {
        const char* Name;
        std::function<void(TPensionDBYOSRate&, TFixturePension&)> Set;
        QStringList Messages;
    };
    const Case cases[] = {
        {"no person", [](TPensionDBYOSRate& c, TFixturePension&) { c.SetPension(nullptr); c.YOS = 0; },
         {"Person not assigned.", method}},
        {"not a DB plan, no years", [](TPensionDBYOSRate& c, TFixturePension& p) { p.DB = false; c.YOS = 0; },
         {"Retirement plan must be a defined benefit plan.", method}},
        {"no years", [](TPensionDBYOSRate& c, TFixturePension&) { c.YOS = 0; },
         {"Must enter a value for additional years-of-service.", method}},
        {"no payment method", [](TPensionDBYOSRate&, TFixturePension&) {}, {method}},
        {"lump sum without value or method",
         [](TPensionDBYOSRate& c, TFixturePension&) { c.PaymentMethod = bbpmLumpSum; },
         {"Enter a value for the lump sum payment.",
          "Select a method for determining when the lump sum payment is made."}},
        {"lump sum after retirement",
         [](TPensionDBYOSRate& c, TFixturePension&) {
             c.PaymentMethod = bbpmLumpSum;
             c.LumpSumValue = Currency(10000);
             c.LumpSumDateMethod = bblsmSpecficDate;
             c.SpecficDate = EncodeDate(2028, 1, 15);
         },
         {"Enter a valid date for making the lump sum payment (payments must start no earlier then today and end no "
          "later then retirement)."}},
        {"lump sum on the retirement date",
         [](TPensionDBYOSRate& c, TFixturePension&) {
             c.PaymentMethod = bbpmLumpSum;
             c.LumpSumValue = Currency(10000);
             c.LumpSumDateMethod = bblsmSpecficDate;
             c.SpecficDate = EncodeDate(2027, 12, 31);
         },
         {}},
        {"monthly without anything", [](TPensionDBYOSRate& c, TFixturePension&) { c.PaymentMethod = bbpmMonthly; },
         {"Monthly have a value for monthly pament.", "Number enter a number of months.",
          "Select a method for determining when the monthly payments occur."}},
        {"monthly starting after retirement",
         [](TPensionDBYOSRate& c, TFixturePension&) {
             c.PaymentMethod = bbpmMonthly;
             c.MonthlyValue = Currency(1000);
             c.NumMonths = 6;
             c.MonthlyDateMethod = bbmdmStartSpecficDate;
             c.SpecficDate = EncodeDate(2028, 2, 1);
         },
         {"Enter a valid for starting monthly payments (must be no earlier then today and no later then retirement)."}},
        {"monthly running past retirement",
         [](TPensionDBYOSRate& c, TFixturePension&) {
             c.PaymentMethod = bbpmMonthly;
             c.MonthlyValue = Currency(1000);
             c.NumMonths = 24;
             c.MonthlyDateMethod = bbmdmStartToday;
         },
         {"The monthly payments must start no earlier than today and end no later than retirement."}},
        {"monthly ending in the month of retirement",
         [](TPensionDBYOSRate& c, TFixturePension&) {
             c.PaymentMethod = bbpmMonthly;
             c.MonthlyValue = Currency(1000);
             c.NumMonths = 12;
             c.MonthlyDateMethod = bbmdmStartToday;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFixturePension pension;
        TPensionDBYOSRate calc;
        calc.SetPension(&pension);
        calc.YOS = 1;
        c.Set(calc, pension);
        calc.CheckData();
        EXPECT_EQ(calc.ErrorMsgs, c.Messages);
    }
}

} // namespace
