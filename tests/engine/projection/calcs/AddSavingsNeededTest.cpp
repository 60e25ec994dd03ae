#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/calcs/PreRetireRORs.h"

#include "foundation/routines/NumberRoutines.h"

#include "../../../TestPrinters.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

Currency SavingsAmount(double aValue) { return Currency(aValue); }

struct TFakeTier
{
    double Bracket;
    double PreTax;
    double AfterTax;
};

struct TFakeMonth
{
    double Rate = 1;
    double Shortfall = 0;
    std::vector<TFakeTier> Tiers;
    Currency NewBalance = Currency(-7);
    Currency NewIncome = Currency(-7);
};

class TFakeMonths : public TAddSavingsMonths
{
public:
    explicit TFakeMonths(std::vector<TFakeMonth> aMonths) : Months(std::move(aMonths)) {}
    int Count() const override { return static_cast<int>(Months.size()); }
    double MonthlyRate(int i) const override { return Months[static_cast<std::size_t>(i)].Rate; }
    Currency Shortfall(int i) const override { return SavingsAmount(Months[static_cast<std::size_t>(i)].Shortfall); }
    void ShortfallTierIncomes(int i, double aBracket, Currency& aPreTax, Currency& aAfterTax) const override
    {
        aPreTax = Currency();
        aAfterTax = Currency();
        for (const TFakeTier& t : Months[static_cast<std::size_t>(i)].Tiers)
            if (aBracket < 0 || std::fabs(t.Bracket - aBracket) <= 0.0001) {
                aPreTax += SavingsAmount(t.PreTax);
                aAfterTax += SavingsAmount(t.AfterTax);
            }
    }
    void SetNewSavings(int i, Currency aBalance, Currency aIncome) override
    {
        Months[static_cast<std::size_t>(i)].NewBalance = aBalance;
        Months[static_cast<std::size_t>(i)].NewIncome = aIncome;
    }
    std::vector<TFakeMonth> Months;
};

TEST(AddSavingsNeeded, DiscountsEachShortfallToTheFirstMonth)
{
    // 101 one month out and 102.01 two months out at 1 % a month are 100 each today.
    TFakeMonths months({{1.01, 0, {}}, {1.01, 101, {}}, {1.01, 102.01, {}}, {1.01, 0, {}}});
    EXPECT_EQ(CalcAddSavingsNeeded(months, rtsmNoTaxes, rtmNone, 1, -1, true), SavingsAmount(200));
    EXPECT_EQ(months.Months[0].NewBalance, SavingsAmount(200));
    EXPECT_EQ(months.Months[0].NewIncome, Currency());
    EXPECT_EQ(months.Months[1].NewBalance, SavingsAmount(202));
    EXPECT_EQ(months.Months[1].NewIncome, SavingsAmount(101));
    EXPECT_EQ(months.Months[2].NewBalance, SavingsAmount(102.01));
    EXPECT_EQ(months.Months[2].NewIncome, SavingsAmount(102.01));
    // After the last shortfall nothing is written.
    EXPECT_EQ(months.Months[3].NewBalance, Currency(-7));
}

TEST(AddSavingsNeeded, NothingWithoutAShortfallAfterTheFirstMonth)
{
    TFakeMonths none({{1.01, 0, {}}, {1.01, 0, {}}});
    EXPECT_EQ(CalcAddSavingsNeeded(none, rtsmNoTaxes, rtmNone, 1, -1, true), Currency());
    EXPECT_EQ(none.Months[0].NewBalance, Currency(-7));

    // Month 0 is the starting point and is never paid.
    TFakeMonths first({{1.01, 500, {}}, {1.01, 0, {}}});
    EXPECT_EQ(CalcAddSavingsNeeded(first, rtsmNoTaxes, rtmNone, 1, -1, false), Currency());
}

TEST(AddSavingsNeeded, TaxMoneyByMethodAndBracket)
{
    const std::vector<TFakeTier> tiers = {{12, 60, 52.80}, {22, 40, 31.20}};
    TFakeMonths months({{1, 0, {}}, {1, 84, tiers}});
    struct TCase
    {
        TRetireTaxSavingsMethod Method;
        TRetireTaxMethod TaxMethod;
        double Bracket;
        double Expected;
    };
    const TCase cases[] = {
        {rtsmPreTaxMoney, rtmTaxWise, -1, 100},   {rtsmPreTaxMoney, rtmTaxWise, 12, 60},
        {rtsmPreTaxMoney, rtmTaxWise, 22.00001, 40}, {rtsmAfterTaxMoney, rtmTaxWise, -1, 84},
        {rtsmAfterTaxMoney, rtmTaxWise, 12, 52.80},
        // a flat tax grosses the shortfall up by its inverse rate
        {rtsmPreTaxMoney, rtmFlatTax, -1, 105},  {rtsmAfterTaxMoney, rtmFlatTax, -1, 84},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CalcAddSavingsNeeded(months, c.Method, c.TaxMethod, 1.25, c.Bracket, false), SavingsAmount(c.Expected))
            << EnumName(c.Method).toStdString() << " " << c.Bracket;

    // Under a flat tax the stored columns only grow the lump sum.
    CalcAddSavingsNeeded(months, rtsmPreTaxMoney, rtmFlatTax, 1.25, -1, true);
    EXPECT_EQ(months.Months[0].NewBalance, SavingsAmount(105));
    EXPECT_EQ(months.Months[1].NewBalance, SavingsAmount(105));
    EXPECT_EQ(months.Months[1].NewIncome, Currency());
}

TEST(AddSavingsNeeded, AnUntaxedShortfallIsPaidAsItIsInEitherMoney)
{
    // Month 1 is short with no tier: nothing taxes it. Month 2 has its tiers.
    const std::vector<TFakeTier> tiers = {{12, 60, 52.80}, {22, 40, 31.20}};
    const std::vector<TFakeMonth> table = {{1.01, 0, {}}, {1.01, 101, {}}, {1.01, 84, tiers}};
    struct TCase
    {
        TRetireTaxSavingsMethod Method;
        double Bracket;
        double Expected;
    };
    // 101 / 1.01 = 100, then 100 or 84 over 1.01 * 1.01; a named bracket
    // takes only the tiers in it.
    const TCase cases[] = {
        {rtsmPreTaxMoney, -1, 198.03},
        {rtsmAfterTaxMoney, -1, 182.34},
        {rtsmPreTaxMoney, 12, 58.82},
    };
    for (const TCase& c : cases) {
        TFakeMonths months(table);
        EXPECT_EQ(CalcAddSavingsNeeded(months, c.Method, rtmTaxWise, 1.25, c.Bracket, false), SavingsAmount(c.Expected))
            << EnumName(c.Method).toStdString() << " " << c.Bracket;
    }
    TFakeMonths both(table);
    const TPreAndAfterTaxSavings sums = CalcPreAndAfterTaxSavingsNeeded(both, rtmTaxWise, 1.25, -1, true);
    EXPECT_EQ(sums.PreTax, SavingsAmount(198.03));
    EXPECT_EQ(sums.AfterTax, SavingsAmount(182.34));
    // The after-tax columns draw the untaxed month's shortfall.
    EXPECT_EQ(both.Months[1].NewBalance, SavingsAmount(184.16));
    EXPECT_EQ(both.Months[1].NewIncome, SavingsAmount(101));
}

TEST(AddSavingsNeeded, PreAndAfterTaxFromOneWalkAsEachAlone)
{
    // Shortfalls after a month without one, discounted at 1 % a month, tiers in two brackets.
    const std::vector<TFakeTier> tiers = {{12, 60, 52.80}, {22, 40, 31.20}};
    const std::vector<TFakeMonth> table = {
        {1.01, 0, {}}, {1.01, 84, tiers}, {1.01, 0, {}}, {1.02, 84, tiers}, {1.01, 0, {}}};
    struct TCase
    {
        TRetireTaxMethod TaxMethod;
        double Bracket;
        double PreTax;
        double AfterTax;
    };
    // 100 / 1.01 + 100 / (1.01 * 1.01 * 1.02) = 99.01 + 96.11 and so on.
    const TCase cases[] = {
        {rtmTaxWise, -1, 195.12, 163.90},
        {rtmTaxWise, 12, 117.07, 103.02},
        {rtmFlatTax, -1, 204.87, 163.90},
    };
    for (const TCase& c : cases) {
        TFakeMonths alone(table);
        TFakeMonths both(table);
        const Currency pre = CalcAddSavingsNeeded(alone, rtsmPreTaxMoney, c.TaxMethod, 1.25, c.Bracket, false);
        const Currency after = CalcAddSavingsNeeded(alone, rtsmAfterTaxMoney, c.TaxMethod, 1.25, c.Bracket, true);
        const TPreAndAfterTaxSavings sums = CalcPreAndAfterTaxSavingsNeeded(both, c.TaxMethod, 1.25, c.Bracket, true);
        EXPECT_EQ(sums.PreTax, SavingsAmount(c.PreTax)) << c.Bracket;
        EXPECT_EQ(sums.AfterTax, SavingsAmount(c.AfterTax)) << c.Bracket;
        EXPECT_EQ(sums.PreTax, pre);
        EXPECT_EQ(sums.AfterTax, after);
        // The columns show the after-tax lump sum drawn down, as the after-tax run alone stores it.
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(both.Months[i].NewBalance, alone.Months[i].NewBalance) << i;
            EXPECT_EQ(both.Months[i].NewIncome, alone.Months[i].NewIncome) << i;
        }
    }
    TFakeMonths unstored(table);
    CalcPreAndAfterTaxSavingsNeeded(unstored, rtmTaxWise, 1.25, -1, false);
    EXPECT_EQ(unstored.Months[1].NewBalance, Currency(-7));
}

TEST(AddSavingsNeeded, AWalkAfterAnEditOfAnyInputAnswersTheEdit)
{
    // Each case follows a walk of the base table (tax-wise, all brackets,
    // inverse rate 1.25), which the next walk may answer from if nothing
    // it reads changed: 100 / 1.01 + 100 / (1.01 * 1.01 * 1.02) = 99.01 +
    // 96.11 pre-tax, 84 / 1.01 + 84 / 1.040502 = 83.17 + 80.73 after tax.
    const std::vector<TFakeTier> tiers = {{12, 60, 52.80}, {22, 40, 31.20}};
    const std::vector<TFakeMonth> base = {
        {1.01, 0, {}}, {1.01, 84, tiers}, {1.01, 0, {}}, {1.02, 84, tiers}, {1.01, 0, {}}};
    const auto edited = [&base](std::size_t aMonth, TFakeMonth aValue) {
        std::vector<TFakeMonth> table = base;
        table[aMonth] = std::move(aValue);
        return table;
    };
    struct TCase
    {
        const char* Edit;
        std::vector<TFakeMonth> Table;
        TRetireTaxMethod TaxMethod;
        double InverseRate;
        double Bracket;
        double PreTax;
        double AfterTax;
    };
    const TCase cases[] = {
        {"nothing", base, rtmTaxWise, 1.25, -1, 195.12, 163.90},
        {"a shortfall", edited(3, {1.02, 0, tiers}), rtmTaxWise, 1.25, -1, 99.01, 83.17},
        // 100 / 1.030301 = 97.06, 84 / 1.030301 = 81.53
        {"a rate", edited(3, {1.01, 84, tiers}), rtmTaxWise, 1.25, -1, 196.07, 164.70},
        // 60 / 1.040502 = 57.66, 52.80 / 1.040502 = 50.74
        {"a tier income", edited(3, {1.02, 84, {{12, 60, 52.80}}}), rtmTaxWise, 1.25, -1, 156.67, 133.91},
        {"the bracket", base, rtmTaxWise, 1.25, 12, 117.07, 103.02},
        {"the tax method", base, rtmFlatTax, 1.25, -1, 204.87, 163.90},
        // 126 / 1.01 + 126 / 1.040502 = 124.75 + 121.10
        {"the inverse rate", base, rtmFlatTax, 1.5, -1, 245.85, 163.90},
    };
    for (const TCase& c : cases) {
        TFakeMonths first(base);
        CalcPreAndAfterTaxSavingsNeeded(first, rtmTaxWise, 1.25, -1, true);
        TFakeMonths months(c.Table);
        const TPreAndAfterTaxSavings sums =
            CalcPreAndAfterTaxSavingsNeeded(months, c.TaxMethod, c.InverseRate, c.Bracket, true);
        EXPECT_EQ(sums.PreTax, SavingsAmount(c.PreTax)) << c.Edit;
        EXPECT_EQ(sums.AfterTax, SavingsAmount(c.AfterTax)) << c.Edit;
        // Every walk writes its own table's columns, the first month the lump sum.
        EXPECT_EQ(months.Months[0].NewBalance, SavingsAmount(c.AfterTax)) << c.Edit;
    }

    // The method asked for and whether the columns are written are inputs too.
    TFakeMonths both(base);
    CalcPreAndAfterTaxSavingsNeeded(both, rtmTaxWise, 1.25, -1, true);
    TFakeMonths preOnly(base);
    EXPECT_EQ(CalcAddSavingsNeeded(preOnly, rtsmPreTaxMoney, rtmTaxWise, 1.25, -1, true), SavingsAmount(195.12));
    EXPECT_EQ(preOnly.Months[0].NewBalance, SavingsAmount(195.12));
    TFakeMonths afterOnly(base);
    EXPECT_EQ(CalcAddSavingsNeeded(afterOnly, rtsmAfterTaxMoney, rtmTaxWise, 1.25, -1, true), SavingsAmount(163.90));
    EXPECT_EQ(afterOnly.Months[0].NewBalance, SavingsAmount(163.90));
    TFakeMonths unstored(base);
    EXPECT_EQ(CalcAddSavingsNeeded(unstored, rtsmAfterTaxMoney, rtmTaxWise, 1.25, -1, false), SavingsAmount(163.90));
    EXPECT_EQ(unstored.Months[0].NewBalance, Currency(-7));

    // Under a flat tax the months read the same whatever its rate.
    TFakeMonths flat(base);
    EXPECT_EQ(CalcPreAndAfterTaxSavingsNeeded(flat, rtmFlatTax, 1.25, -1, true).PreTax, SavingsAmount(204.87));
    TFakeMonths flatter(base);
    EXPECT_EQ(CalcPreAndAfterTaxSavingsNeeded(flatter, rtmFlatTax, 1.5, -1, true).PreTax, SavingsAmount(245.85));

    // Months that read the same at a bracket as over all brackets: over all,
    // the untiered shortfall is paid as it is (101 / 1.01 = 100), at the
    // bracket it is not; 60 / 1.0201 = 58.82 and 52.80 / 1.0201 = 51.76.
    const std::vector<TFakeMonth> untiered = {{1.01, 0, {}}, {1.01, 101, {}}, {1.01, 60, {{12, 60, 52.80}}}};
    TFakeMonths overAll(untiered);
    const TPreAndAfterTaxSavings all = CalcPreAndAfterTaxSavingsNeeded(overAll, rtmTaxWise, 1.25, -1, false);
    EXPECT_EQ(all.PreTax, SavingsAmount(158.82));
    EXPECT_EQ(all.AfterTax, SavingsAmount(151.76));
    TFakeMonths atTwelve(untiered);
    const TPreAndAfterTaxSavings twelve = CalcPreAndAfterTaxSavingsNeeded(atTwelve, rtmTaxWise, 1.25, 12, false);
    EXPECT_EQ(twelve.PreTax, SavingsAmount(58.82));
    EXPECT_EQ(twelve.AfterTax, SavingsAmount(51.76));
}

TEST(AddSavingsNeeded, DiscountStepsOneCalendarMonthAtATime)
{
    std::vector<std::pair<TDateTime, int>> steps;
    auto factor = [&](TDateTime aEnd, int aDays) {
        steps.emplace_back(aEnd, aDays);
        return 1.01;
    };
    // Month ends step to the previous month end.
    EXPECT_EQ(DiscountToDate(SavingsAmount(1000), DateTime::EncodeDate(2030, 3, 31), DateTime::EncodeDate(2030, 1, 31), factor), SavingsAmount(980.30));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], std::make_pair(DateTime::EncodeDate(2030, 3, 31), 31));
    EXPECT_EQ(steps[1], std::make_pair(DateTime::EncodeDate(2030, 2, 28), 28));

    // A mid-month date steps to the same day a month back, the last step stops at the target.
    steps.clear();
    DiscountToDate(SavingsAmount(1000), DateTime::EncodeDate(2030, 3, 15), DateTime::EncodeDate(2030, 2, 1), factor);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].second, 28);
    EXPECT_EQ(steps[1], std::make_pair(DateTime::EncodeDate(2030, 2, 15), 14));

    // A factor of 0 leaves the amount; nothing to discount when the target is not earlier.
    EXPECT_EQ(DiscountToDate(SavingsAmount(1000), DateTime::EncodeDate(2030, 3, 31), DateTime::EncodeDate(2030, 1, 31),
                             [](TDateTime, int) { return 0.0; }),
              SavingsAmount(1000));
    EXPECT_EQ(DiscountToDate(SavingsAmount(1000), DateTime::EncodeDate(2030, 3, 31), DateTime::EncodeDate(2030, 3, 31), factor), SavingsAmount(1000));
}

std::vector<TSavingsDeposit> Deposits(int aCount)
{
    std::vector<TSavingsDeposit> dates;
    for (int i = 0; i < aCount; ++i)
        dates.push_back({DateTime::EncodeDate(2027, i + 1, 28), 30, false, i + 1});
    return dates;
}

TDepositSearch GrowthOf(double aFactor)
{
    TDepositSearch search;
    search.Growth = [aFactor](const TSavingsDeposit&) { return aFactor; };
    return search;
}

TEST(AddSavingsNeeded, DepositSearchFindsTheSmallestDepositThatReachesTheTarget)
{
    // 330.02 grows to 999.99 over three deposits at 1 %, 330.03 to 1,000.02.
    const auto dates = Deposits(3);
    const TDepositSearch growth = GrowthOf(1.01);
    EXPECT_EQ(DepositFutureValue(SavingsAmount(330.02), dates, growth), SavingsAmount(999.99));
    const TDepositResult r = SolveDepositNeeded(SavingsAmount(1000), dates, growth);
    EXPECT_TRUE(r.Solved);
    EXPECT_EQ(r.Deposit, SavingsAmount(330.03));

    // Without growth the plain share stands even a cent short (its rounding).
    EXPECT_EQ(SolveDepositNeeded(SavingsAmount(1000), dates, GrowthOf(1)).Deposit, SavingsAmount(333.33));
    EXPECT_EQ(SolveDepositNeeded(SavingsAmount(1200), Deposits(12), GrowthOf(1)).Deposit, SavingsAmount(100));
}

TEST(AddSavingsNeeded, DepositSearchWidensWhenTheBalanceShrinks)
{
    const auto dates = Deposits(3);
    const TDepositSearch losses = GrowthOf(0.9);
    const TDepositResult r = SolveDepositNeeded(SavingsAmount(1000), dates, losses);
    EXPECT_TRUE(r.Solved);
    EXPECT_GE(DepositFutureValue(r.Deposit, dates, losses), SavingsAmount(1000));
    EXPECT_LT(DepositFutureValue(r.Deposit - SavingsAmount(0.01), dates, losses), SavingsAmount(1000));
    EXPECT_LE(r.Rounds, DepositSearchMaxRounds);
}

TEST(AddSavingsNeeded, DepositsGrowWithRaisesAndSmallTargetsNeedNoSearch)
{
    TDepositSearch raises = GrowthOf(1);
    raises.RaiseDepositNo = 2;
    raises.RaiseFactor = 1.1;
    // d + 1.1 d + 1.1 d
    EXPECT_EQ(DepositFutureValue(SavingsAmount(100), Deposits(3), raises), SavingsAmount(320));
    raises.AllowRaise = [](TDateTime) { return false; };
    EXPECT_EQ(DepositFutureValue(SavingsAmount(100), Deposits(3), raises), SavingsAmount(300));

    EXPECT_EQ(SolveDepositNeeded(SavingsAmount(0.01), Deposits(3), raises).Deposit, SavingsAmount(0.01));
    EXPECT_EQ(SolveDepositNeeded(SavingsAmount(5000), {}, raises).Deposit, SavingsAmount(5000));
}

TEST(AddSavingsNeeded, DepositDatesSkipTheStartAndNumberWithinTheYear)
{
    const auto dates = SavingsDepositDates(12, DateTime::EncodeDate(2027, 1, 15), DateTime::EncodeDate(2027, 12, 31));
    ASSERT_EQ(dates.size(), 12u);
    EXPECT_EQ(dates[0].Date, DateTime::EncodeDate(2027, 1, 31));
    EXPECT_EQ(dates[0].Days, 17);
    EXPECT_EQ(dates[0].NumInYear, 1);
    EXPECT_EQ(dates[11].Date, DateTime::EncodeDate(2027, 12, 31));
    EXPECT_EQ(dates[11].NumInYear, 12);
    EXPECT_TRUE(SavingsDepositDates(12, DateTime::EncodeDate(2027, 1, 15), DateTime::EncodeDate(2027, 1, 20)).empty());
}

TEST(PreRetireRORs, FactorsAreCachedByRateDaysAndYear)
{
    TPreRetireRORs cache;
    const TPreRetireROR& a = cache.Get(false, 30, 5.00001);
    const TPreRetireROR& b = cache.Get(false, 30, 5.00002);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &cache.Get(true, 30, 5.00001));
    EXPECT_NE(&a, &cache.Get(false, 31, 5.00001));
    EXPECT_NEAR(a.Factor(), std::pow(1.05, 30.0 / 365.0), 1e-6);
    // A year of days at the rate is the annual rate.
    EXPECT_NEAR(cache.Get(true, 366, 6).Factor(), 1.06, 1e-12);

    // Daily factors match only within a relative 1e-12, and come in pairs.
    TDailyRORList daily;
    const TDailyROR& d = daily.Get(true, 5);
    EXPECT_TRUE(d.LeapYear());
    EXPECT_EQ(daily.Count(), 2);
    EXPECT_EQ(&daily.Get(true, 5 + 1e-13), &d);
    daily.Get(true, 5.00001);
    EXPECT_EQ(daily.Count(), 4);
    EXPECT_NEAR(std::pow(daily.Get(false, 5).DailyFactor(), 365), 1.05, 1e-12);
}

} // namespace

namespace {

TEST(AddSavingsNeeded, LumpSumDiscountedOnlyWhenThereIsTime)
{
    const TDateTime retire = DateTime::EncodeDate(2030, 3, 31);
    const TDateTime today = DateTime::EncodeDate(2026, 12, 16);
    int steps = 0;
    auto factor = [&](TDateTime, int) {
        ++steps;
        return 1.01;
    };
    EXPECT_EQ(LumpSumAtDate(SavingsAmount(1000), true, 0, 3.3, retire, today, factor), SavingsAmount(1000));
    // Five years asked, retirement in three: nothing to discount.
    EXPECT_EQ(LumpSumAtDate(SavingsAmount(1000), false, 5, 3.3, retire, today, factor), SavingsAmount(1000));
    EXPECT_EQ(steps, 0);
    // To today: one step per calendar month back to 2026-12-16.
    const Currency now = LumpSumAtDate(SavingsAmount(1000), false, 0, 3.3, retire, today, factor);
    EXPECT_EQ(steps, 40);
    EXPECT_LT(now, SavingsAmount(1000));
    // One year on: 28 steps back to 2027-12-16.
    steps = 0;
    LumpSumAtDate(SavingsAmount(1000), false, 1, 3.3, retire, today, factor);
    EXPECT_EQ(steps, 28);
}

TEST(AddSavingsNeeded, SavingsPlanByFrequency)
{
    struct TCase
    {
        TAddSavingsFreq Frequency;
        int PayPerYear;
        int RaiseCheckNo;
        double Years;
        double Delay;
        int PerYear;
        int Count;
        int RaiseNo;
    };
    const TCase cases[] = {
        {asfPrePaycheck, 26, 14, 10.5, 0, 26, 273, 14},
        {asfMonthly, 26, 14, 10.5, 0, 12, 126, 7},  // ceil(14 / 26 x 12)
        {asfMonthly, 12, 5, 10.5, 2, 12, 102, 5},
        {asfMonthly, 24, 1, 1, 3, 12, 0, 1},        // the delay passes retirement
    };
    for (const TCase& c : cases) {
        TSavingsPlanInput input;
        input.Frequency = c.Frequency;
        input.PayPerYear = c.PayPerYear;
        input.RaiseCheckNo = c.RaiseCheckNo;
        input.YearsUntilRetire = c.Years;
        input.DelayYears = c.Delay;
        input.Today = DateTime::EncodeDate(2026, 12, 16);
        const TSavingsPlan plan = MakeSavingsPlan(input);
        EXPECT_EQ(plan.PerYear, c.PerYear);
        EXPECT_EQ(plan.Count, c.Count) << c.Years << " " << c.Delay;
        EXPECT_EQ(plan.RaiseDepositNo, c.RaiseNo);
    }
    TSavingsPlanInput delayed;
    delayed.Today = DateTime::EncodeDate(2026, 12, 16);
    delayed.DelayYears = 1.1;
    EXPECT_EQ(MakeSavingsPlan(delayed).Start, DateTime::EncodeDate(2028, 2, 16));

    // No deposit fits: the lump sum itself.
    TSavingsPlan none;
    EXPECT_EQ(CalcMonthlySavingsNeeded(SavingsAmount(5000), none, GrowthOf(1), DateTime::EncodeDate(2030, 1, 1)).Deposit,
              SavingsAmount(5000));
    // Twelve month ends of 2027 without growth: a twelfth each.
    TSavingsPlan year;
    year.Count = 12;
    year.Start = DateTime::EncodeDate(2027, 1, 1);
    EXPECT_EQ(CalcMonthlySavingsNeeded(SavingsAmount(1200), year, GrowthOf(1), DateTime::EncodeDate(2027, 12, 31)).Deposit,
              SavingsAmount(100));
}

} // namespace
