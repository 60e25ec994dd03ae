#include "model/tax/retirement/AfterTaxIncomeTiers.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/retirement/RetireTaxCalc.h"

#include "foundation/routines/FormatRoutines.h"
#include "../TaxTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

namespace {

TEST(RetireTaxBrackets, IncomeTierReductions)
{
    struct TCase
    {
        double Bracket;
        const char* Taxable;
        bool ByAfterTax;
        const char* Amount;
        const char* Left;
    };
    const TCase cases[] = {
        {20, "1000", true, "400", "500"},     // 400 after tax is 500 before
        {20, "1000", true, "5000", "0"},      // at most the tier's own 800
        {20, "1000", true, "799.99", "0"},    // 0.01 left: 0.02 or less goes
        {20, "1000", true, "799.97", "0.04"},
        {0, "1000", false, "999.99", "0"},    // below 0.02 goes
        {0, "1000", false, "999.98", "0.02"}, // 0.02 itself stays
        {0, "1000", false, "2000", "0"},
    };
    for (const TCase& c : cases) {
        TRetireIncomeTaxTier tier(c.Bracket, Money(c.Taxable));
        if (c.ByAfterTax)
            tier.ReduceByAfterTaxIncome(Money(c.Amount));
        else
            tier.ReduceByTaxableIncome(Money(c.Amount));
        EXPECT_EQ(tier.TaxableIncome(), Money(c.Left)) << c.Amount;
    }
    TRetireIncomeTaxTier tier(22, Money("1000.05"));
    EXPECT_EQ(tier.AfterTaxIncome(), Money("780.04"));
    EXPECT_DOUBLE_EQ(tier.InverseBracket(), 1 / 0.78);
}

TEST(RetireTaxBrackets, IncomeTiersAboveAFloorCoveringNonTaxableIncome)
{
    TRetireIncomeTaxTiers source;
    source.Add(10, Currency(1000));
    source.Add(12, Currency(2000));
    source.Add(22, Currency(3000));

    TRetireIncomeTaxTiers tiers;
    // The floor swallows the 10 percent tier and 500 of the 12 percent one;
    // 1,000 of non-taxable income then covers 1,000 / 0.88 of what is left.
    tiers.Assign(source, Currency(1500), Currency(1000));
    ASSERT_EQ(tiers.Count(), 2);
    EXPECT_EQ(tiers[0].WithdrawalBracket(), 12);
    EXPECT_EQ(tiers[0].TaxableIncome(), Money("363.64"));
    EXPECT_EQ(tiers[1].TaxableIncome(), Currency(3000));

    // More non-taxable income than the tiers net empties them.
    tiers.Assign(source, Currency(), Currency(100000));
    EXPECT_EQ(tiers.Count(), 0);

    tiers.Assign(source);
    tiers.AddBracket(12.00001, Currency(500));
    tiers.AddBracket(35, Currency(1));
    tiers.AddTiers(source);
    EXPECT_EQ(tiers.IncomeByBracket(12), Currency(4500));
    EXPECT_EQ(tiers.IncomeByBracket(10), Currency(2000));
    EXPECT_EQ(tiers.IncomeByBracket(24), Currency(-1));

    tiers.Add(0, Money("0.009"));
    tiers.RemoveZeroIncomes();
    EXPECT_EQ(tiers.Count(), 4);
    tiers.Add(5, Currency(1));
    tiers.Update();
    EXPECT_EQ(tiers.LoBracket(), 5);
    EXPECT_EQ(tiers.HiBracket(), 35);
    EXPECT_DOUBLE_EQ(tiers.InverseHighTaxTier(), 1.0 / 35);
    EXPECT_EQ(tiers[0].WithdrawalBracket(), 5);
    EXPECT_EQ(tiers.HighestXBrackets(1), 35);
    EXPECT_EQ(tiers.HighestXBrackets(2), 22);
    EXPECT_EQ(tiers.HighestXBrackets(6), 0);
    EXPECT_EQ(tiers.LowestXBrackets(2), 10);
    EXPECT_EQ(tiers.LowestXBrackets(6), 100);

    TRetireIncomeTaxTiers none;
    none.Update();
    EXPECT_EQ(none.LoBracket(), 0);
    EXPECT_EQ(none.HiBracket(), 0);
    EXPECT_EQ(none.InverseHighTaxTier(), 1);
}

TEST(RetireTaxBrackets, ShortfallsKeepBothFormsConsistent)
{
    const TShortfallBracket tiny(22, Money("0.009"));
    EXPECT_EQ(tiny.PreTaxShortfall(), Currency());
    EXPECT_EQ(tiny.AfterTaxShortfall(), Currency());

    TShortfallBracket s(20, Currency(1000));
    EXPECT_EQ(s.AfterTaxShortfall(), Currency(800));
    s.ReduceAfterTaxShortfall(Currency(400));
    EXPECT_EQ(s.PreTaxShortfall(), Currency(500));
    EXPECT_EQ(s.AfterTaxShortfall(), Currency(400));
    s.ReducePreTaxShortfall(Currency(600));
    EXPECT_EQ(s.PreTaxShortfall(), Currency());

    TShortfallBrackets list;
    EXPECT_EQ(list.Add(12, Currency(100)), 0);
    EXPECT_EQ(list.Add(22, Currency(200)), 1);
    TShortfallBrackets more;
    more.Add(22.00001, Currency(50));
    more.Add(24, Currency(10));
    list.Add(more);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FindBracket(22)->PreTaxShortfall(), Currency(250));
    EXPECT_EQ(list.TotalPreTaxShortfall(), Currency(360));
    EXPECT_EQ(list.PreTaxShortfall(), Currency(360));
    EXPECT_EQ(list.AfterTaxShortfall(), Money("88") + Money("195") + Money("7.60"));
    list.FindBracket(12)->ReducePreTaxShortfall(Currency(100));
    list.RemoveZeroShortfalls();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindBracket(12), nullptr);

    TRetireIncomeTaxTiers income;
    income.Add(32, Currency(700));
    list.Assign(income);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].AfterTaxShortfall(), Currency(476));
}

// A bracket's taxes: its percent of the amount in cents, an exact half cent
// to the even cent, the same on every call, and a bracket's own percent's
// after another bracket is put in its place.
TEST(RetireTaxBrackets, TaxesAtABracketHalveToTheEvenCent)
{
    struct TCase
    {
        double Bracket;
        const char* Amount;
        const char* Taxes;
    };
    const TCase cases[] = {
        {22, "1.25", "0.28"},      // 0.275
        {22, "1.75", "0.38"},      // 0.385
        {22, "-1.75", "-0.38"},    // -0.385
        {12.5, "100.04", "12.50"}, // 12.505
        {12.5, "100.12", "12.52"}, // 12.515
        {24, "1000.00", "240.00"},
        {0, "1000.00", "0.00"},
        {150, "1.01", "1.52"},     // 1.515
        {-10, "1.25", "-0.12"},    // -0.125
        {100.0 / 3, "1.00", "0.33"},
        {10, "90000000000.05", "9000000000.00"}, // 9,000,000,000.005, past 64 bits
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bracket << " % of " << c.Amount);
        TShortfallBracket fresh(c.Bracket, Currency(1000));
        EXPECT_EQ(fresh.TaxesOf(Money(c.Amount)), Money(c.Taxes));
        EXPECT_EQ(fresh.TaxesOf(Money(c.Amount)), Money(c.Taxes));
        TShortfallBracket taxed(c.Bracket, Currency(1000));
        EXPECT_EQ(taxed.TaxesOf(Currency()), Currency());
        EXPECT_EQ(taxed.TaxesOf(Money(c.Amount)), Money(c.Taxes));
    }

    // A list's bracket taxed, then replaced by another: the new percent.
    TShortfallBrackets list;
    list.Add(12.5, Currency(1000));
    EXPECT_EQ(list[0].TaxesOf(Money("100.04")), Money("12.50"));
    TShortfallBrackets other;
    other.Add(22, Currency(1000));
    list.Assign(other);
    EXPECT_EQ(list[0].TaxesOf(Money("1.25")), Money("0.28"));
    list[0] = TShortfallBracket(150, Currency(1000));
    EXPECT_EQ(list[0].TaxesOf(Money("1.01")), Money("1.52"));
}

// The shortcut for untaxed money must give what working out the after-tax
// shortfall and lowering it by the amount gives, or leave the bracket alone:
// swept over rates and over pre-tax shortfalls a few cents either side of
// the amount's pre-tax worth, where the roundings decide.
TEST(RetireTaxBrackets, UntaxedMoneyTheBracketSurelyHoldsLowersItAsTheLongWayDoes)
{
    const double rates[] = {0, 10, 22, 37, 90, 99.99, -5};
    const char* amounts[] = {"0.01", "0.07", "123.45", "1000", "98765.43"};
    int taken = 0;
    for (double rate : rates)
        for (const char* text : amounts) {
            const Currency amount = Money(text);
            const Currency worth = TaxTimes(amount, TShortfallBracket(rate, Currency()).InverseBracket());
            for (int cents = -4; cents <= 4; ++cents) {
                const Currency shortfall = worth + Currency::FromRaw(cents * 100);
                SCOPED_TRACE(testing::Message() << rate << " % " << text << " of " << shortfall.ToDouble());
                TShortfallBracket quick(rate, shortfall);
                TShortfallBracket slow(rate, shortfall);
                const Currency before = quick.PreTaxShortfall();
                if (quick.ReduceWithinAfterTaxShortfall(amount)) {
                    ++taken;
                    // The long way takes the whole amount from this bracket...
                    ASSERT_GE(slow.AfterTaxShortfall(), amount);
                    slow.ReduceAfterTaxShortfall(std::min(amount, slow.AfterTaxShortfall()));
                    // ...and leaves the same pre-tax shortfall.
                    EXPECT_EQ(quick.PreTaxShortfall(), slow.PreTaxShortfall());
                } else {
                    EXPECT_EQ(quick.PreTaxShortfall(), before);
                }
            }
            // With room to spare it is always taken.
            TShortfallBracket roomy(rate, worth + Currency(10));
            EXPECT_TRUE(roomy.ReduceWithinAfterTaxShortfall(amount)) << rate << " " << text;
        }
    EXPECT_GT(taken, 0);

    // Not whole cents, or at a rate that leaves nothing after tax: the long way.
    TShortfallBracket s(20, Currency(1000));
    EXPECT_FALSE(s.ReduceWithinAfterTaxShortfall(Money("10.005")));
    TShortfallBracket all(100, Currency(1000));
    EXPECT_FALSE(all.ReduceWithinAfterTaxShortfall(Currency(10)));
    EXPECT_EQ(s.PreTaxShortfall(), Currency(1000));
    EXPECT_EQ(all.PreTaxShortfall(), Currency(1000));
}

// Sorting puts the lowest bracket first and keeps equal brackets in the order
// they were added, also in a list cleared and filled again.
TEST(RetireTaxBrackets, SortingKeepsEqualBracketsInTheirOrder)
{
    const std::pair<double, int> added[] = {{22, 1}, {12, 2}, {22, 3}, {10, 4}, {12, 5}};
    const std::pair<double, int> sorted[] = {{10, 4}, {12, 2}, {12, 5}, {22, 1}, {22, 3}};

    TShortfallBrackets shortfalls;
    TRetireIncomeTaxTiers tiers;
    for (int fill = 1; fill <= 2; ++fill) {
        SCOPED_TRACE(fill);
        shortfalls.Clear();
        tiers.Clear();
        for (const auto& [bracket, dollars] : added) {
            shortfalls.Add(bracket, Currency(dollars));
            tiers.Add(bracket, Currency(dollars));
        }
        shortfalls.Sort();
        tiers.Update();
        ASSERT_EQ(shortfalls.Count(), 5);
        ASSERT_EQ(tiers.Count(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shortfalls[i].Bracket(), sorted[i].first);
            EXPECT_EQ(shortfalls[i].PreTaxShortfall(), Currency(sorted[i].second));
            EXPECT_EQ(tiers[i].WithdrawalBracket(), sorted[i].first);
            EXPECT_EQ(tiers[i].TaxableIncome(), Currency(sorted[i].second));
        }
        EXPECT_EQ(tiers.LoBracket(), 10);
        EXPECT_EQ(tiers.HiBracket(), 22);
    }
}

TEST(RetireTaxBrackets, TaxBracketTiersByRates)
{
    TTaxBracketTiers tiers;
    tiers.Add(22, 22, Currency(780), Currency(220));
    tiers.Add(22, 22, Currency(78), Currency(22));
    tiers.Add(12, 22, Currency(1), Currency(2));
    ASSERT_EQ(tiers.Count(), 2);
    EXPECT_EQ(tiers[0].AfterTaxIncome(), Currency(858));
    EXPECT_EQ(tiers[0].TaxesPaid(), Currency(242));
    EXPECT_EQ(tiers[0].PreTaxIncome(), Currency(1100));

    TTaxBracketTiers other;
    other.AddTiers(10, 10, Currency(90), Currency(10));
    other.AddTiers(tiers);
    ASSERT_EQ(other.Count(), 3);
    EXPECT_EQ(other[0].IncomeTaxBracket(), Currency(10));
    EXPECT_EQ(other[1].IncomeTaxBracket(), Currency(12)) << "appended tiers are sorted in";
    EXPECT_EQ(other.HighRate(), 22);
    EXPECT_EQ(other.TaxesPaid(), Currency(254));
    EXPECT_EQ(other.IncomeByIncomeTaxBracket(22), Currency(858));
    EXPECT_EQ(other.IncomeByWithdrawalRate(12), Currency(1));
    EXPECT_EQ(other.IncomeByIncomeTaxRate(22), Currency(859));
    EXPECT_EQ(other.TaxesPaidByIncomeTaxBracket(22), Currency(244));
    EXPECT_EQ(other.AfterTaxIncomeByBrackets(12, 22), Currency(1));
    EXPECT_EQ(other.TaxableIncomeByBrackets(22, 22), Currency(1100));
    EXPECT_EQ(other.TaxesPaidByBrackets(22, 10), Currency());
    EXPECT_EQ(other.FindByRates(12, 10), nullptr);

    // Past the room a list starts with, and again after a clear.
    TTaxBracketTiers many;
    for (int pass = 1; pass <= 2; ++pass) {
        many.Clear();
        for (const double rate : {10.0, 12.0, 22.0, 24.0, 32.0, 35.0, 37.0})
            many.Add(rate, rate, Currency(100), Currency(rate));
        many.Add(37, 37, Currency(1), Currency(1));
        ASSERT_EQ(many.Count(), 7);
        EXPECT_EQ(many[6].AfterTaxIncome(), Currency(101));
        EXPECT_EQ(many.TaxesPaid(), Currency(173));
    }

    TTaxBracketTiers copy;
    copy.Assign(other, Currency(5));
    EXPECT_EQ(copy.IncomeByIncomeTaxBracket(10), Currency(95));
    copy.AvgTaxes(0.5);
    EXPECT_EQ(copy.TaxesPaid(), Currency(127));
    EXPECT_EQ(TTaxBracketTiers().HighRate(), 0);
}

// A tier holds its bracket as money, rounded to the ten-thousandth, and
// compares that amount as a number.
TEST(RetireTaxBrackets, ATiersBracketIsHeldToTheTenThousandth)
{
    struct TCase
    {
        double Bracket;
        const char* Money;
    } cases[] = {
        {12, "12"}, {0, "0"}, {-0.0, "0"}, {100, "100"}, {22.5, "22.5"}, {12.00004, "12"},
        {12.00006, "12.0001"}, {99.99999, "100"}, {100.25, "100.25"}, {250, "250"}, {-3, "-3"},
        // Ten-thousandths whose double times 10,000 falls just short of the whole number.
        {0.1309, "0.1309"}, {0.2583, "0.2583"}, {-0.2618, "-0.2618"}, {33.3333, "33.3333"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bracket);
        const TTaxBracketTier tier(c.Bracket, 22, Currency(78), Currency(22));
        EXPECT_EQ(tier.IncomeTaxBracket(), Money(c.Money));
        EXPECT_EQ(tier.IncomeTaxBracketValue(), Money(c.Money).ToDouble());
        EXPECT_EQ(std::signbit(tier.IncomeTaxBracketValue()), std::signbit(Money(c.Money).ToDouble())) << "no minus zero";
        EXPECT_EQ(tier.TaxRate1(), 22);
        EXPECT_DOUBLE_EQ(tier.TaxRateEffective(), 0.78);
    }
}

TEST(RetireTaxBrackets, PreTaxIncomeFromAfterTaxIncomeSpreadsOverTheTiers)
{
    TTaxBracketTiers tiers;
    tiers.Add(22, 22, Currency(780), Currency(220));
    tiers.Add(0, 0, Currency(500), Currency());
    tiers.Add(12, 12, Currency(880), Currency(120));
    struct TCase
    {
        const char* AfterTax;
        const char* PreTax;
    };
    const TCase cases[] = {
        {"0", "0"},
        {"300", "300"},              // within the untaxed tier
        {"500", "500"},
        {"1380", "1500"},            // 500 + 880 / 0.88
        {"1400", "1525.64"},         // 500 + 1,000 + 20 / 0.78
        {"2160", "2500"},            // every tier exactly
        {"5000", "2500"},            // no more than the tiers hold
    };
    for (const TCase& c : cases)
        EXPECT_EQ(tiers.GetPreTaxIncomeFromAfterTaxIncome(Money(c.AfterTax)), Money(c.PreTax)) << c.AfterTax;
    EXPECT_EQ(tiers[0].TaxRate1(), 0) << "the tiers are sorted first";
}

TEST(RetireTaxBrackets, IncomeLinesOfAYear)
{
    TRetireTaxCalc calc;
    calc.TaxTableTiers().Assign(TFederal2024Joint().TaxTableTiers());

    TRetireTaxBracketIncomes lines;
    lines.AddNonTaxableIncome(Currency(1000));
    lines.AddNonTaxableIncome(Currency(500));
    lines.AddCapitalGainsIncome(15, Currency(2000), Currency(300), Currency(1700));
    lines.AddTaxBracket(12, Currency(23200), Currency(94300), Currency(5000), Currency(600), Currency(4400));
    lines.AddTaxBracket(12.00001, Currency(1), Currency(2), Currency(1000), Currency(120), Currency(880));
    lines.AddTaxBracket(22, Currency(94300), Currency(201050), Currency(100), Currency(22), Currency(78));
    lines.SetSalary(csClient, calc, Currency(30000));
    lines.SetSalary(csSpouse, calc, Currency(10000));
    lines.SetSalary(csClient, calc, Currency(23200)); // overwrites

    EXPECT_EQ(lines.Count(), 6);
    const TRetireTaxBracketIncome* twelve = lines.GetItemByType(tbicBracketIncome);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->TaxableIncome(), Currency(6000));
    EXPECT_EQ(twelve->BracketLo(), Currency(23200)) << "bounds stay those of the first add";
    EXPECT_EQ(lines.GetSalary(csClient), Currency(23200));
    EXPECT_EQ(lines.GetItemByType(tbicSalaryClient)->TaxesPaid(), Currency(2320));
    EXPECT_EQ(lines.GetSalary(csSpouse), Currency(10000));

    EXPECT_EQ(lines.NonTaxableIncome(), Currency(1500));
    EXPECT_EQ(lines.CapGainsAfterTaxIncome(), Currency(1700));
    EXPECT_EQ(lines.GrossCapGainsIncome(), Currency(2000));
    EXPECT_EQ(lines.TotalSaray(), Currency(33200));
    EXPECT_EQ(lines.TotalTaxation(), Currency(300 + 720 + 22 + 2320 + 1000));
    EXPECT_EQ(lines.GrossIncome(), Currency(1500 + 2000 + 6100 + 33200));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(33200 + 6100));
    EXPECT_EQ(lines.AfterTaxIncome(), Currency(1700 + 5280 + 78));
    EXPECT_EQ(lines.NetIncome(), Currency(1500 + 1700 + 5280 + 78));
    EXPECT_EQ(TRetireTaxBracketIncomes().GetSalary(csSpouse), Currency());

    // The gross follows every later change, and a cleared list starts again.
    EXPECT_TRUE(lines.AddToTaxBracket(22, Currency(50), Currency(11), Currency(39)));
    EXPECT_FALSE(lines.AddToTaxBracket(24, Currency(70), Currency(17), Currency(53))) << "no line of that rate yet";
    lines.AddNonTaxableIncome(Currency(90));
    lines.AddCapitalGainsIncome(15, Currency(80), Currency(12), Currency(68));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(33200 + 6150));
    lines.SetSalary(csSpouse, calc, Currency(0));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(23200 + 6150));
    lines.Clear();
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency());
    lines.AddTaxBracket(10, Currency(0), Currency(23200), Currency(400), Currency(40), Currency(360));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(400));
    EXPECT_EQ(lines.GrossIncome(), Currency(400));
}

TEST(RetireTaxBrackets, IncomeLinesTakeAnAddOnTheLineItMatchesFirst)
{
    TRetireTaxCalc calc;
    calc.TaxTableTiers().Assign(TFederal2024Joint().TaxTableTiers());

    TRetireTaxBracketIncomes lines;
    lines.AddTaxBracket(12, Currency(), Currency(), Currency(100), Currency(12), Currency(88));
    lines.AddTaxBracket(12.00015, Currency(), Currency(), Currency(200), Currency(24), Currency(176));
    lines.AddTaxBracket(15, Currency(), Currency(), Currency(300), Currency(45), Currency(255));
    lines.AddNonTaxableIncome(Currency(5));
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_TRUE(lines.AddToTaxBracket(12.00015, Currency(10), Currency(1), Currency(9)));
    // Within reach of both lines of 12: the first takes it, whichever was added to last.
    EXPECT_TRUE(lines.AddToTaxBracket(12.00008, Currency(1), Currency(0), Currency(1)));
    EXPECT_EQ(lines[0].TaxableIncome(), Currency(101));
    EXPECT_EQ(lines[1].TaxableIncome(), Currency(210));
    EXPECT_TRUE(lines.AddToTaxBracket(15, Currency(30), Currency(4), Currency(26)));
    lines.AddNonTaxableIncome(Currency(7));
    EXPECT_EQ(lines[2].TaxableIncome(), Currency(330));
    EXPECT_EQ(lines[3].AfterTaxIncome(), Currency(12));

    // After a clear, other kinds of line stand where those were.
    lines.Clear();
    lines.SetSalary(csClient, calc, Currency(30000));
    lines.AddCapitalGainsIncome(15, Currency(80), Currency(12), Currency(68));
    lines.AddTaxBracket(22, Currency(), Currency(), Currency(50), Currency(11), Currency(39));
    lines.AddTaxBracket(24, Currency(), Currency(), Currency(60), Currency(14), Currency(46));
    EXPECT_FALSE(lines.AddToTaxBracket(15, Currency(1), Currency(0), Currency(1))) << "15 is a capital-gains line now";
    lines.AddNonTaxableIncome(Currency(90));
    ASSERT_EQ(lines.Count(), 5);
    EXPECT_EQ(lines.NonTaxableIncome(), Currency(90));
    EXPECT_EQ(lines[3].AfterTaxIncome(), Currency(46));
    EXPECT_EQ(lines.GrossCapGainsIncome(), Currency(80));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(30000 + 50 + 60));
}

// A bracket line made for a rate no line holds takes the bounds and amounts,
// and the additions at its rate and at the others' reach their own lines.
TEST(RetireTaxBrackets, ANewBracketLineTakesTheNextAdditionsAtItsRate)
{
    TRetireTaxBracketIncomes lines;
    lines.AddTaxBracket(12, Currency(), Currency(), Currency(100), Currency(12), Currency(88));
    lines.AddNonTaxableIncome(Currency(5));
    lines.AddNewTaxBracket(22, Currency(20000), Currency(50000), Currency(300), Currency(66), Currency(234));
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[2].BracketType(), tbicBracketIncome);
    EXPECT_EQ(lines[2].TaxRate(), 22);
    EXPECT_EQ(lines[2].BracketLo(), Currency(20000));
    EXPECT_EQ(lines[2].BracketHi(), Currency(50000));
    EXPECT_EQ(lines[2].TaxableIncome(), Currency(300));
    EXPECT_EQ(lines[2].TaxesPaid(), Currency(66));
    EXPECT_EQ(lines[2].AfterTaxIncome(), Currency(234));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(400));

    EXPECT_TRUE(lines.AddToTaxBracket(22, Currency(10), Currency(2), Currency(8)));
    EXPECT_TRUE(lines.AddToTaxBracket(12, Currency(1), Currency(0), Currency(1)));
    EXPECT_TRUE(lines.AddToTaxBracket(22, Currency(20), Currency(4), Currency(16)));
    EXPECT_FALSE(lines.AddToTaxBracket(24, Currency(1), Currency(0), Currency(1)));
    EXPECT_EQ(lines[0].TaxableIncome(), Currency(101));
    EXPECT_EQ(lines[2].TaxableIncome(), Currency(330));
    EXPECT_EQ(lines[2].TaxesPaid(), Currency(72));
    EXPECT_EQ(lines.GrossTaxBracketIncome(), Currency(431));
    EXPECT_EQ(lines.NonTaxableIncome(), Currency(5));
}

TEST(RetireTaxBrackets, AfterTaxIncomeTiersOfTheReports)
{
    TFormatLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    TAfterTaxIncomeTiers tiers;
    EXPECT_EQ(tiers.First(), nullptr);
    EXPECT_EQ(tiers.TopTiersIncome(2), Currency());
    tiers.Add(10, Currency(9000), Currency(1000));
    tiers.Add(12, Currency(3000), Currency(3000));
    tiers.Add().SetTaxBracket(22);
    tiers.UpdateCalcFields();
    EXPECT_DOUBLE_EQ(tiers[0].PercentOfIncome(), 75);
    EXPECT_DOUBLE_EQ(tiers[1].PercentOfTaxes(), 75);
    EXPECT_DOUBLE_EQ(tiers[2].PercentOfIncome(), 0);
    EXPECT_EQ(tiers.TopTiersIncome(2), Currency(3000));
    EXPECT_EQ(tiers.TopTiersTaxes(5), Currency(4000));
    EXPECT_DOUBLE_EQ(tiers.TopTiersIncomePercent(2), 25);
    EXPECT_DOUBLE_EQ(tiers.TopTiersTaxPercent(3), 100);
    EXPECT_EQ(tiers.TotalAfterTaxIncome(), Currency(12000));
    EXPECT_EQ(tiers.Last()->TaxBracket(), 22);

    const QStringList lines = tiers.Data().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Tax Bracket,    After Tax Income,   Taxes Paid,      % of Income,   % of Taxes"));
    EXPECT_EQ(lines[1], QStringLiteral("        10.00%              $9,000              $1,000          75.00%          25.00% "));

    TAfterTaxIncomeTiers empty;
    empty.Add(10, Currency(), Currency());
    empty.UpdateCalcFields();
    EXPECT_EQ(empty[0].PercentOfIncome(), 0);
}


// Adding one list of bracket tiers into another: same-rate tiers summed, new
// ones appended, the list kept in bracket order (with its order among equal
// brackets); a list added to itself doubles. A join within the rates' tolerance
// but not exact is noted as near.
TEST(RetireTaxBrackets, BracketTiersAddIntoAnother)
{
    using TRows = std::initializer_list<std::tuple<double, double, int, int>>;
    const auto make = [](TRows aTiers) {
        TTaxBracketTiers list;
        for (const auto& [bracket, rate, afterTax, taxes] : aTiers)
            list.Add(TTaxBracketTier(bracket, rate, Currency(afterTax), Currency(taxes)));
        return list;
    };
    const auto text = [](const TTaxBracketTiers& aList) {
        QString out;
        for (int i = 0; i < aList.Count(); ++i)
            out += QStringLiteral("%1/%2:%3+%4 ")
                       .arg(aList[i].IncomeTaxBracket().ToDouble())
                       .arg(aList[i].TaxRate1())
                       .arg(aList[i].AfterTaxIncome().ToDouble())
                       .arg(aList[i].TaxesPaid().ToDouble());
        return out.trimmed();
    };
    struct TCase
    {
        const char* Name;
        TRows Into, From;
        const char* Expected;
        bool Near = false;
    } cases[] = {
        {"same rates are summed", {{12, 12, 100, 10}, {22, 22, 50, 11}}, {{22, 22, 5, 1}}, "12/12:100+10 22/22:55+12"},
        {"a lower bracket goes before", {{22, 22, 50, 11}}, {{10, 10, 90, 9}, {22, 22, 5, 1}}, "10/10:90+9 22/22:55+12"},
        {"appended in order", {{10, 10, 90, 9}}, {{12, 12, 80, 8}, {24, 24, 40, 9}}, "10/10:90+9 12/12:80+8 24/24:40+9"},
        {"an equal bracket at another rate keeps its place", {{12, 10, 1, 1}, {22, 22, 2, 2}}, {{12, 15, 3, 3}},
         "12/10:1+1 12/15:3+3 22/22:2+2"},
        {"into an empty list", {}, {{24, 24, 40, 9}, {12, 12, 80, 8}}, "12/12:80+8 24/24:40+9"},
        {"one tier into an empty list", {}, {{24, 22, 40, 9}}, "24/22:40+9"},
        {"one tier at a new rate", {{12, 12, 100, 10}}, {{10, 10, 90, 9}}, "10/10:90+9 12/12:100+10"},
        {"a rate within the tolerance joins near", {{12, 12, 100, 10}}, {{12, 12.00005, 5, 1}}, "12/12:105+11", true},
        {"a near join among appends", {{12, 12, 100, 10}}, {{10, 10, 90, 9}, {12, 11.99995, 5, 1}},
         "10/10:90+9 12/12:105+11", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTaxBracketTiers into = make(c.Into);
        into.AddTiers(make(c.From));
        EXPECT_EQ(text(into), QString::fromLatin1(c.Expected));
        // The out-of-line path gives the same list and notes a near join.
        TTaxBracketTiers each = make(c.Into);
        bool near = false;
        each.AddEachTier(make(c.From), &near);
        EXPECT_EQ(text(each), QString::fromLatin1(c.Expected));
        EXPECT_EQ(near, c.Near);
    }
    TTaxBracketTiers self = make({{12, 12, 100, 10}});
    self.AddTiers(self);
    EXPECT_EQ(text(self), QStringLiteral("12/12:200+20"));
    // Each tier of a list added to itself joins its very self: nothing near.
    TTaxBracketTiers twice = make({{12, 12, 100, 10}, {22, 22, 50, 11}});
    bool near = false;
    twice.AddEachTier(twice, &near);
    EXPECT_EQ(text(twice), QStringLiteral("12/12:200+20 22/22:100+22"));
    EXPECT_FALSE(near);
}

} // namespace
