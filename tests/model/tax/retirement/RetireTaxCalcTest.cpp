#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/retirement/RetireTaxCalc.h"

#include "foundation/routines/FormatRoutines.h"
#include "../TaxTestSupport.h"

#include <QLocale>

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A calculator over a schedule, filled the way the engine fills it.
std::unique_ptr<TRetireTaxCalc> Calc(const TTaxTableTiers& aTiers)
{
    auto calc = std::make_unique<TRetireTaxCalc>();
    calc->TaxTableTiers().Assign(aTiers);
    return calc;
}

std::unique_ptr<TRetireTaxCalc> Joint2024() { return Calc(TFederal2024Joint().TaxTableTiers()); }

const Currency OneCent = Currency::FromRaw(100);

TEST(RetireTaxCalc, AfterTaxIncomeAtAndAroundBounds)
{
    const auto calc = Joint2024();
    struct TCase
    {
        const char* Income;
        const char* AfterTax;
    };
    const TCase cases[] = {
        {"0", "0"},          {"-250", "-250"},        {"23199.99", "20879.99"}, {"23200", "20880"},
        {"23201", "20880.88"}, {"94300", "83448"},    {"94301", "83448.78"},    {"731200", "534530.50"},
        {"731201", "534531.13"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(calc->GetAfterTaxIncome(nullptr, Money(c.Income)), Money(c.AfterTax)) << c.Income;

    // The tiers reached, each with its tax; an income at a bound stays in the tier ending there.
    TTaxBracketTiers tiers;
    EXPECT_EQ(calc->GetAfterTaxIncome(&tiers, Currency(94300)), Currency(83448));
    ASSERT_EQ(tiers.Count(), 2);
    EXPECT_EQ(tiers[0].TaxesPaid(), Currency(2320));
    EXPECT_EQ(tiers[0].AfterTaxIncome(), Currency(20880));
    EXPECT_EQ(tiers[1].TaxesPaid(), Currency(8532));
    EXPECT_EQ(tiers[1].IncomeTaxBracket(), Currency(12));
    EXPECT_EQ(tiers.TaxesPaid(), Currency(94300 - 83448));

    EXPECT_EQ(TRetireTaxCalc().GetAfterTaxIncome(nullptr, Currency(5000)), Currency(5000));
}

TEST(RetireTaxCalc, GrossUpOfAShortfall)
{
    const auto calc = Joint2024();
    struct TCase
    {
        const char* Need;
        const char* Salary;
        const char* PreTax;
    };
    const TCase cases[] = {
        {"20880", "0", "23200"},
        {"21000", "0", "23336.36"},
        {"0", "50000", "50000"},
        {"100", "0", "111.11"},
        // On top of a salary the total income is answered, salary included.
        {"880", "23200", "24200"},
        // A need beyond the last bound is grossed up at the top rate.
        {"100000", "731200", "889930.16"},
        // A surplus (negative need) lowers the income; below zero nothing is taxed.
        {"-880", "24200", "23200"},
        {"-50000", "10000", "-41000"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(calc->GetPreTaxIncomeNeeded(Money(c.Need), Money(c.Salary)), Money(c.PreTax))
            << c.Need << " on " << c.Salary;
    EXPECT_EQ(TRetireTaxCalc().GetPreTaxIncomeNeeded(Currency(700), Currency(0)), Currency(700));

    // After the rates are scaled: 61,744 nets at 94,300, the rest at 50 percent.
    TTaxTableTiers scaled = TFederal2024Joint().TaxTableTiers();
    scaled.AdjRates(3.0, 50);
    EXPECT_EQ(Calc(scaled)->GetPreTaxIncomeNeeded(Currency(61744 + 500), Currency()), Currency(95300));
}

// Grossing up the after-tax income of any income gives that income back to
// the cent, and the result nets the need, also at and around every bound.
TEST(RetireTaxCalc, GrossUpInvertsTheAfterTaxIncome)
{
    for (const auto& model : {TFederal2024Joint().TaxTableTiers(), TFederal2020Single().TaxTableTiers()}) {
        const auto calc = Calc(model);
        std::vector<Currency> incomes{Money("0.01"), Money("0.07"), Currency(1234567)};
        for (int t = 0; t + 1 < model.Count(); ++t)
            for (const char* step : {"-1", "-0.01", "0", "0.01", "0.03", "1", "999.99"})
                incomes.push_back(model[t].High() + Money(step));
        for (const Currency income : incomes) {
            const Currency after = calc->GetAfterTaxIncome(nullptr, income);
            const Currency pre = calc->GetPreTaxIncomeNeeded(after, Currency());
            EXPECT_LE((pre - income).Abs(), OneCent) << income.ToString().toStdString();
            EXPECT_LE((calc->GetAfterTaxIncome(nullptr, pre) - after).Abs(), OneCent)
                << income.ToString().toStdString();

            const Currency salary(30000);
            const Currency total = calc->GetPreTaxIncomeNeeded(after, salary);
            const Currency netted = calc->GetAfterTaxIncome(nullptr, total) - calc->GetAfterTaxIncome(nullptr, salary);
            EXPECT_LE((netted - after).Abs(), OneCent) << income.ToString().toStdString();
        }
    }
}

TEST(RetireTaxCalc, GrossUpThatNoIncomeReachesIsReported)
{
    TTaxTableTiers confiscatory;
    confiscatory.Add(Currency(10000), 10);
    confiscatory.Add(Currency(-1), 100);
    confiscatory.Configure();
    const auto calc = Calc(confiscatory);
    // Up to the last bound it still answers.
    EXPECT_EQ(calc->GetPreTaxIncomeNeeded(Currency(9000), Currency()), Currency(10000));
    EXPECT_EQ(calc->GetPreTaxIncomeNeeded(Currency(4500), Currency()), Currency(5000));
    EXPECT_THROW(calc->GetPreTaxIncomeNeeded(Money("9000.01"), Currency()), ERetireTaxError);
    EXPECT_THROW(calc->GetPreTaxIncomeNeeded(Currency(1), Currency(20000)), ERetireTaxError);
}

TEST(RetireTaxCalc, MarginalBracketQueries)
{
    TFormatLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto calc = Joint2024();
    struct TCase
    {
        const char* Income;
        double Bracket;     // of the next dollar
        const char* Low;
        const char* High;
    };
    const TCase cases[] = {
        {"0", 10, "0", "23200"},
        {"23199.99", 10, "0", "23200"},
        {"23200", 12, "23200", "94300"},
        {"731200", 37, "731200", "-1"},
        {"5000000", 37, "731200", "-1"},
    };
    for (const TCase& c : cases) {
        double bracket = -1;
        Currency low, high;
        calc->GetMarginalTaxBracket(Money(c.Income), bracket, low, high);
        EXPECT_EQ(bracket, c.Bracket) << c.Income;
        EXPECT_EQ(low, Money(c.Low)) << c.Income;
        EXPECT_EQ(high, Money(c.High)) << c.Income;
        EXPECT_EQ(calc->GetBracketByTaxableIncome(Money(c.Income)), c.Bracket) << c.Income;
    }

    Currency low, high;
    calc->GetBracketIncomeByRate(22, low, high);
    EXPECT_EQ(low, Currency(94300));
    EXPECT_EQ(high, Currency(201050));
    calc->GetBracketIncomeByRate(23, low, high);
    EXPECT_EQ(low, Currency());
    EXPECT_EQ(high, Currency());

    const TRetireTaxCalc empty;
    double bracket = -1;
    empty.GetMarginalTaxBracket(Currency(10), bracket, low, high);
    EXPECT_EQ(bracket, 0);
    try {
        empty.GetBracketByTaxableIncome(Money("1234.5"));
        ADD_FAILURE() << "an empty schedule has no bracket";
    } catch (const ERetireTaxError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to find tax tier for income: $1,234.50"));
    }
}

TEST(RetireTaxCalc, RoomLeftInABracket)
{
    const auto calc = Joint2024();
    struct TCase
    {
        const char* YTD;
        const char* Fraction;
        const char* Room;
    };
    const TCase cases[] = {
        {"0", "0.1", "23200"},
        {"23199.99", "0.1", "0.01"},
        {"23199.995", "0.12", "71100.005"}, // less than a cent left moves on
        {"23200", "0.12", "71100"},
        {"800000", "0.37", "999999999"},
    };
    for (const TCase& c : cases) {
        Currency room;
        EXPECT_EQ(calc->GetEffecitveMarginalTaxBracket(Money(c.YTD), room), Money(c.Fraction)) << c.YTD;
        EXPECT_EQ(room, Money(c.Room)) << c.YTD;
    }
    Currency room(5);
    EXPECT_EQ(TRetireTaxCalc().GetEffecitveMarginalTaxBracket(Currency(1), room), Currency());
    EXPECT_EQ(room, Currency());

    struct TUnder
    {
        const char* YTD;
        double Bracket;
        const char* Under;
    };
    const TUnder under[] = {
        {"50000", 22, "151050"},   // up to the top of the 22 percent tier
        {"50000", 23, "151050"},   // the highest tier at or below the bracket
        {"250000", 22, "0"},       // already above it
        {"50000", 37, "0"},        // the top tier has no bound
        {"50000", 5, "0"},         // no tier that low
    };
    for (const TUnder& u : under)
        EXPECT_EQ(calc->GetIncomeUnderBracket(Money(u.YTD), u.Bracket), Money(u.Under)) << u.YTD << " " << u.Bracket;
}

TEST(RetireTaxCalc, AfterTaxAmountSpreadOverTheBrackets)
{
    const auto calc = Joint2024();
    struct TCase
    {
        const char* YTD;
        const char* AfterTax;
        const char* PreTax;
        int Tiers;
    };
    const TCase cases[] = {
        {"20000", "2880", "3200", 1},        // exactly fills the 10 percent tier
        {"20000", "10000", "11290.91", 2},   // 3,200 at 10 %, 7,120 / 0.88 at 12 %
        {"23200", "880", "1000", 2},         // from a bound: the filled tier adds nothing
        {"700000", "100000", "157739.68", 2}, // into the open top tier
        {"0", "0", "0", 1},
    };
    for (const TCase& c : cases) {
        TTaxBracketTiers tiers;
        const Currency ytd = Money(c.YTD);
        const Currency pre = calc->GetMarginalIncomeTaxTiers(&tiers, Money(c.AfterTax), ytd);
        EXPECT_EQ(pre, Money(c.PreTax)) << c.YTD << " + " << c.AfterTax;
        EXPECT_EQ(tiers.Count(), c.Tiers) << c.YTD << " + " << c.AfterTax;
        Currency nets;
        for (int i = 0; i < tiers.Count(); ++i)
            nets += tiers[i].AfterTaxIncome();
        EXPECT_LE((nets - Money(c.AfterTax)).Abs(), OneCent) << c.YTD << " + " << c.AfterTax;
        const Currency added = calc->GetAfterTaxIncome(nullptr, ytd + pre) - calc->GetAfterTaxIncome(nullptr, ytd);
        EXPECT_LE((added - Money(c.AfterTax)).Abs(), OneCent) << c.YTD << " + " << c.AfterTax;
    }
    EXPECT_EQ(TRetireTaxCalc().GetMarginalIncomeTaxTiers(nullptr, Currency(100), Currency()), Currency());

    // Built tier by tier, without a copy, the schedule answers the same.
    TRetireTaxCalc direct;
    direct.AddTier(23200, 10);
    direct.AddTier(-1, 12);
    direct.TaxTableTiers().Configure();
    EXPECT_EQ(direct.GetMarginalIncomeTaxTiers(nullptr, Currency(10000), Currency(20000)), Money("11290.91"));
}

TEST(RetireTaxCalc, IncrementalAfterTaxIncome)
{
    const auto calc = Joint2024();
    TTaxBracketTiers tiers;
    tiers.Add(99, 99, Currency(1), Currency(1)); // cleared first
    const Currency added = calc->CalcIncrementalAfterTaxIncome(tiers, Currency(30000), Currency(20000));
    EXPECT_EQ(added, Currency(26864 - 18000));
    ASSERT_EQ(tiers.Count(), 2);
    EXPECT_EQ(tiers[0].TaxRate1(), 10);
    EXPECT_EQ(tiers[0].AfterTaxIncome(), Currency(2880));
    EXPECT_EQ(tiers[0].TaxesPaid(), Currency(320));
    EXPECT_EQ(tiers[1].TaxRate1(), 12);
    EXPECT_EQ(tiers[1].AfterTaxIncome(), Currency(5984));
    EXPECT_EQ(tiers[1].TaxesPaid(), Currency(816));

    // A tier the year-to-date income already filled adds nothing.
    EXPECT_EQ(calc->CalcIncrementalAfterTaxIncome(tiers, Currency(30000), Currency(23200)), Currency(26864 - 20880));
    ASSERT_EQ(tiers.Count(), 1);
    EXPECT_EQ(tiers[0].TaxRate1(), 12);
}

// The increment as the two walks define it: the total's tiers less those the
// year to date already took, tier by tier as both lists hold them.
Currency IncrementFromTheTwoLists(const TRetireTaxCalc& aCalc, TTaxBracketTiers& aOut, Currency aTotal, Currency aYTD)
{
    TTaxBracketTiers total;
    TTaxBracketTiers ytd;
    const Currency added = aCalc.GetAfterTaxIncome(&total, aTotal) - aCalc.GetAfterTaxIncome(&ytd, aYTD);
    aOut.Clear();
    for (int i = 0; i < total.Count(); ++i) {
        const TTaxBracketTier& t = total[i];
        const TTaxBracketTier* before = ytd.FindByRates(t.IncomeTaxBracketValue(), t.TaxRate1());
        if (before == nullptr)
            aOut.Add(t.IncomeTaxBracketValue(), t.TaxRate1(), t.AfterTaxIncome(), t.TaxesPaid());
        else if (CurrencyDiffers(t.AfterTaxIncome(), before->AfterTaxIncome()))
            aOut.Add(t.IncomeTaxBracketValue(), t.TaxRate1(), t.AfterTaxIncome() - before->AfterTaxIncome(),
                     t.TaxesPaid() - before->TaxesPaid());
    }
    return added;
}

// Random schedules, rates rising or with equal neighbours (as a capped factor
// leaves them), fractional rates and a deduction tier among them; incomes on,
// beside and between the bounds, below zero and in the open top tier.
TEST(RetireTaxCalc, IncrementalAfterTaxIncomeEqualsTheTwoListsDifference)
{
    std::mt19937 random(20261220);
    auto pick = [&](int aLow, int aHigh) { return std::uniform_int_distribution<int>(aLow, aHigh)(random); };
    const double rates[] = {0, 5, 10, 12, 12.5, 15, 22, 24, 24.00005, 33.3333, 35, 37, 50, 100};
    int rising = 0;
    for (int table = 0; table < 400; ++table) {
        TRetireTaxCalc calc;
        TTaxTableTiers& tiers = calc.TaxTableTiers();
        const int count = pick(1, 7);
        int rate = pick(0, 4);
        Currency high;
        std::vector<Currency> bounds;
        for (int k = 0; k < count; ++k) {
            high += Currency::FromRaw(pick(1, 4'000'000) * 100);
            bounds.push_back(high);
            tiers.Add(k + 1 == count ? Currency(-1) : high, rates[rate]);
            // Now and then the same rate again.
            rate = std::min(13, rate + (pick(0, 5) == 0 ? 0 : pick(1, 2)));
        }
        tiers.Configure();
        if (pick(0, 3) == 0)
            tiers.AddDeduction(Currency::FromRaw(pick(1, 2'000'000) * 100));
        bool ratesRise = true;
        for (int k = 1; k < tiers.Count(); ++k)
            ratesRise = ratesRise && tiers[k].Percent() - tiers[k - 1].Percent() >= TaxRateTolerance;
        rising += ratesRise;

        std::vector<Currency> incomes = {Currency(), Currency(-250), high * 3};
        for (const Currency& b : bounds)
            for (int d : {-100, 0, 100, 12345})
                incomes.push_back(b + Currency::FromRaw(d));
        for (int k = 0; k < 6; ++k)
            incomes.push_back(Currency::FromRaw(static_cast<int64_t>(pick(0, 2'000'000'000)) * 10));
        for (int k = 0; k < 40; ++k) {
            const Currency ytd = incomes[static_cast<std::size_t>(pick(0, static_cast<int>(incomes.size()) - 1))];
            const Currency total = k % 10 == 0 ? ytd : ytd + Currency::FromRaw(pick(1, 1'000'000) * 100);
            TTaxBracketTiers expected;
            TTaxBracketTiers got;
            got.Add(99, 99, Currency(1), Currency(1)); // cleared first
            const Currency added = IncrementFromTheTwoLists(calc, expected, total, ytd);
            ASSERT_EQ(calc.CalcIncrementalAfterTaxIncome(got, total, ytd), added)
                << "table " << table << " total " << total.ToDouble() << " ytd " << ytd.ToDouble();
            ASSERT_EQ(got.Count(), expected.Count()) << "table " << table;
            for (int t = 0; t < got.Count(); ++t) {
                EXPECT_EQ(got[t].TaxRate1(), expected[t].TaxRate1());
                EXPECT_EQ(got[t].IncomeTaxBracket(), expected[t].IncomeTaxBracket());
                EXPECT_EQ(got[t].IncomeTaxBracketValue(), expected[t].IncomeTaxBracketValue());
                EXPECT_EQ(got[t].AfterTaxIncome(), expected[t].AfterTaxIncome());
                EXPECT_EQ(got[t].TaxesPaid(), expected[t].TaxesPaid());
            }
        }
    }
    // Both kinds of schedule were met.
    EXPECT_GT(rising, 50);
    EXPECT_LT(rising, 350);
}

TEST(RetireTaxCalc, InflationRateIsAGrowthFactor)
{
    TRetireTaxCalc calc;
    EXPECT_DOUBLE_EQ(calc.InflationRate(), 0);
    calc.SetInflationRate(3);
    EXPECT_DOUBLE_EQ(calc.Inflation(), 1.03);
    EXPECT_NEAR(calc.InflationRate(), 3, 1e-12);
}

} // namespace
