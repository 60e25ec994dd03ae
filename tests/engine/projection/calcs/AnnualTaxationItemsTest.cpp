#include "engine/projection/calcs/AnnualTaxationItems.h"

#include "foundation/types/DateTime.h"

#include "../../../TestPrinters.h"
#include "../../../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

namespace {

Currency TaxationAmount(double aValue) { return Currency(aValue); }

// 10 % to 20,000, 20 % to 50,000, 30 % above.
void TaxationSchedule(TRetireTaxCalc& aCalc)
{
    aCalc.TaxTableTiers().Add(TaxationAmount(20000), 10);
    aCalc.TaxTableTiers().Add(TaxationAmount(50000), 20);
    aCalc.TaxTableTiers().Add(Currency(-1), 30);
    aCalc.TaxTableTiers().Configure();
}

TEST(AnnualTaxationItems, YearNeedOnTopOfTheSalariesBecomesShortfallBrackets)
{
    TAnnualTaxationItem item(2031, 2);
    EXPECT_EQ(item.FirstDate(), DateTime::EncodeDate(2031, 1, 31));
    EXPECT_EQ(item.LastDate(), DateTime::EncodeDate(2031, 12, 31));
    TaxationSchedule(item.TaxCalc());
    for (int m = 0; m < 12; ++m)
        item.AddNeed(TaxationAmount(2500));
    item.SetSalary(csClient, TaxationAmount(25000));
    item.SetSalary(csSpouse, TaxationAmount(15000));
    EXPECT_EQ(item.TotalSalary(), TaxationAmount(40000));

    item.CalcNeed();
    // 40,000 of salary nets 34,000; 64,000 after tax needs 81,428.57 in all.
    EXPECT_NEAR(item.PreTaxNeed().ToDouble(), 41428.57, 0.011);
    TShortfallBrackets& shortfalls = item.ShortfallBrackets();
    ASSERT_EQ(shortfalls.Count(), 2);
    EXPECT_DOUBLE_EQ(shortfalls[0].Bracket(), 20);
    EXPECT_EQ(shortfalls[0].PreTaxShortfall(), TaxationAmount(10000));
    EXPECT_EQ(shortfalls[0].AfterTaxShortfall(), TaxationAmount(8000));
    EXPECT_EQ(shortfalls.TotalPreTaxShortfall(), item.PreTaxNeed());

    // Taxed custom expenses are netted like the need; untaxed ones are added as they are.
    TAnnualTaxationItem withExpenses(2031, 2);
    TaxationSchedule(withExpenses.TaxCalc());
    withExpenses.AddNeed(TaxationAmount(9000));
    withExpenses.CustomExpenseItems().Add(1, cettTaxed, TaxationAmount(1800));
    withExpenses.CustomExpenseItems().Add(2, cettNotTaxed, TaxationAmount(700));
    withExpenses.CalcNeed();
    // 10,800 after tax is 12,000 (20,000 nets 18,000 at 10 %), plus 700.
    EXPECT_EQ(withExpenses.PreTaxNeed(), TaxationAmount(12700));
}

// A recalculation works each year's split out under the kept split of the
// last run: the kept split answers only the amounts and schedule it was
// worked from.
TEST(AnnualTaxationItems, AKeptNeedSplitAnswersOnlyItsOwnAmountsAndSchedule)
{
    struct TYear
    {
        double Need = 30000;
        double Salary = 40000;
        double Taxed = 0;
        double Untaxed = 0;
        // 20 % up to 60,000 in place of 50,000.
        bool WiderMiddle = false;
    };
    const auto fill = [](TAnnualTaxationItem& aItem, const TYear& aYear) {
        TaxationSchedule(aItem.TaxCalc());
        if (aYear.WiderMiddle) {
            aItem.TaxCalc().TaxTableTiers().Clear();
            aItem.TaxCalc().TaxTableTiers().Add(TaxationAmount(20000), 10);
            aItem.TaxCalc().TaxTableTiers().Add(TaxationAmount(60000), 20);
            aItem.TaxCalc().TaxTableTiers().Add(Currency(-1), 30);
            aItem.TaxCalc().TaxTableTiers().Configure();
        }
        aItem.AddNeed(TaxationAmount(aYear.Need));
        aItem.SetSalary(csClient, TaxationAmount(aYear.Salary));
        if (aYear.Taxed > 0)
            aItem.CustomExpenseItems().Add(1, cettTaxed, TaxationAmount(aYear.Taxed));
        if (aYear.Untaxed > 0)
            aItem.CustomExpenseItems().Add(2, cettNotTaxed, TaxationAmount(aYear.Untaxed));
    };
    struct TCase
    {
        const char* Edit;
        TYear Year;
        bool ScheduleHeld;
        double PreTaxNeed;
        // The 30 % tier's income; the 20 % tier's is 50,000 less the salary
        // (60,000 less with the wider middle).
        double TopTier;
    };
    // 40,000 of salary nets 34,000: 64,000 after tax is 50,000 (netting
    // 42,000) and 22,000 / 0.7 = 31,428.57 more.
    const TCase cases[] = {
        {"nothing", {}, true, 41428.57, 31428.57},
        // 45,000 nets 38,000: 50,000 and 26,000 / 0.7.
        {"the salary", {30000, 45000}, true, 42142.86, 37142.86},
        // 54,000 after tax: 50,000 and 12,000 / 0.7.
        {"the need", {20000}, true, 27142.86, 17142.86},
        // Netted like the need: 50,000 and 23,400 / 0.7.
        {"a taxed expense", {30000, 40000, 1400}, true, 43428.57, 33428.57},
        // Added as it is.
        {"an untaxed expense", {30000, 40000, 0, 700}, true, 42128.57, 32128.57},
        // 60,000 nets 50,000: 14,000 / 0.7 more.
        {"the schedule", {30000, 40000, 0, 0, true}, false, 40000, 20000},
    };
    for (const TCase& c : cases) {
        TAnnualTaxationItem::TNeedSplitKept kept;
        TAnnualTaxationItem last(2031, 1);
        fill(last, TYear{});
        last.CalcNeed(kept, true);
        TAnnualTaxationItem item(2031, 1);
        fill(item, c.Year);
        item.CalcNeed(kept, c.ScheduleHeld);
        EXPECT_EQ(item.PreTaxNeed(), TaxationAmount(c.PreTaxNeed)) << c.Edit;
        ASSERT_EQ(item.ShortfallBrackets().Count(), 2) << c.Edit;
        EXPECT_DOUBLE_EQ(item.ShortfallBrackets()[1].Bracket(), 30) << c.Edit;
        EXPECT_EQ(item.ShortfallBrackets()[1].PreTaxShortfall(), TaxationAmount(c.TopTier)) << c.Edit;
        EXPECT_EQ(item.ShortfallBrackets().TotalPreTaxShortfall(), item.PreTaxNeed()) << c.Edit;
    }
}

TEST(AnnualTaxationItems, RebuildNumbersTheYearsFromTheFirst)
{
    TAnnualTaxationItems items;
    items.Rebuild(2030, 2032);
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0].YearIndex(), 1);
    ASSERT_NE(items.ByYear(2031), nullptr);
    EXPECT_EQ(items.ByYear(2031)->YearIndex(), 2);
    EXPECT_EQ(items.ByYear(2040), nullptr);
    EXPECT_EQ(items.Add(2033).YearIndex(), 4);

    items.Rebuild(2032, 2030);
    EXPECT_EQ(items.Count(), 0);
}

// A recalculation rebuilds the years over the items of the last run: each
// must read as a new item of its year, whatever the last run left in it.
TEST(AnnualTaxationItems, RebuiltYearsHoldNothingOfTheLastRun)
{
    TAnnualTaxationItems items;
    items.Rebuild(2030, 2032);
    for (int i = 0; i < items.Count(); ++i) {
        TAnnualTaxationItem& item = items[i];
        TaxationSchedule(item.TaxCalc());
        item.TaxCalc().SetInflationRate(3);
        item.TaxCalc().TaxTableTiers().Description().append(QStringLiteral("2030"));
        item.AddNeed(TaxationAmount(30000));
        item.CustomExpenseItems().Add(7, cettTaxed, TaxationAmount(1200));
        item.SetSalary(csClient, TaxationAmount(40000));
        item.CalcNeed();
        item.IncomeTaxTiers().Update();
        TTaxBracketTiers tiers;
        item.SplitWithdrawal(TaxationAmount(500), TaxationAmount(12000), nullptr, true, false, 0, false, tiers);
        item.StartIdx = 3;
        item.EndIdx = 14;
    }

    // Shifted by a year and one shorter: dates and numbers follow the new years.
    items.Rebuild(2031, 2032);
    ASSERT_EQ(items.Count(), 2);
    const TAnnualTaxationItem fresh(2031, 1);
    for (int i = 0; i < items.Count(); ++i) {
        TAnnualTaxationItem& item = items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item.Year(), 2031 + i);
        EXPECT_EQ(item.YearIndex(), i + 1);
        EXPECT_EQ(item.FirstDate(), DateTime::EncodeDate(2031 + i, 1, 31));
        EXPECT_EQ(item.LastDate(), DateTime::EncodeDate(2031 + i, 12, 31));
        EXPECT_EQ(item.Need(), Currency());
        EXPECT_EQ(item.PreTaxNeed(), Currency());
        EXPECT_EQ(item.CustomExpenseItems().Count(), 0);
        EXPECT_EQ(item.TaxCalc().TaxTableTiers().Count(), 0);
        EXPECT_TRUE(item.TaxCalc().TaxTableTiers().Description().isEmpty());
        EXPECT_DOUBLE_EQ(item.TaxCalc().Inflation(), fresh.TaxCalc().Inflation());
        EXPECT_EQ(item.BracketIncomes().Count(), 0);
        EXPECT_EQ(item.GrossTaxBracketIncome(), Currency());
        EXPECT_EQ(item.IncomeTaxTiers().Count(), 0);
        EXPECT_DOUBLE_EQ(item.IncomeTaxTiers().HiBracket(), 0);
        EXPECT_DOUBLE_EQ(item.IncomeTaxTiers().InverseHighTaxTier(), -1);
        EXPECT_EQ(item.ShortfallBrackets().Count(), 0);
        EXPECT_EQ(item.StartIdx, -1);
        EXPECT_EQ(item.EndIdx, -1);
    }

    // Filled again, a reused year gives a new year's figures: 10,000 short at
    // 20 % and 31,428.57 at 30 % on top of the 40,000 salary.
    auto fill = [](TAnnualTaxationItem& aItem) {
        TaxationSchedule(aItem.TaxCalc());
        aItem.AddNeed(TaxationAmount(30000));
        aItem.SetSalary(csClient, TaxationAmount(40000));
        aItem.CalcNeed();
    };
    TAnnualTaxationItem& again = items[0];
    TAnnualTaxationItem made(2031, 1);
    fill(again);
    fill(made);
    ASSERT_EQ(again.ShortfallBrackets().Count(), 2);
    EXPECT_EQ(again.ShortfallBrackets()[0].PreTaxShortfall(), TaxationAmount(10000));
    EXPECT_NEAR(again.ShortfallBrackets()[1].PreTaxShortfall().ToDouble(), 31428.57, 0.011);
    EXPECT_EQ(again.ShortfallBrackets()[1].PreTaxShortfall(), made.ShortfallBrackets()[1].PreTaxShortfall());
    EXPECT_EQ(again.PreTaxNeed(), made.PreTaxNeed());
    EXPECT_EQ(again.GrossTaxBracketIncome(), TaxationAmount(40000));
}

TEST(AnnualTaxationItems, TotalsOverTheYearsAndDistinctRates)
{
    TAnnualTaxationItems items;
    items.Rebuild(2030, 2031);
    for (int i = 0; i < 2; ++i) {
        TaxationSchedule(items[i].TaxCalc());
        items[i].BracketIncomes().AddNonTaxableIncome(TaxationAmount(1000));
        items[i].BracketIncomes().AddTaxBracket(10, Currency(), TaxationAmount(20000), TaxationAmount(5000),
                                                TaxationAmount(500), TaxationAmount(4500));
    }
    EXPECT_EQ(items.GrossIncome(), TaxationAmount(12000));
    EXPECT_EQ(items.NetIncome(), TaxationAmount(11000));
    EXPECT_EQ(items.TotalTaxation(), TaxationAmount(1000));
    // 5,000 of bracket income leaves 15,000 in the 10 % bracket.
    EXPECT_DOUBLE_EQ(items[0].MarginalTaxBracket(), 10);
    EXPECT_EQ(items[0].IncomeUnderBracket(10), TaxationAmount(15000));

    items.AddTaxRate(22);
    items.AddTaxRate(12);
    items.AddTaxRate(22.00001);
    items.SortRates();
    EXPECT_EQ(items.TaxRates(), (std::vector<double>{12, 22}));
}

// The run's account incomes and tiers take the draws when first read: the
// same entries, sums, tiers and rate order as draws added one by one, the
// rates sorted only where the sort was asked, each draw taken once.
TEST(AnnualTaxationItems, PostedDrawsReachTheRunsListsInTheirOrderWhenRead)
{
    TRetireActMgr mgr;
    TTestPerson client{&mgr, csClient};
    TTestAccount ira(&mgr, &client);
    TTestAccount pension(&mgr, &client);
    TTaxBracketTiers high;
    high.Add(22, 22, TaxationAmount(780), TaxationAmount(220));
    high.Add(12, 12, TaxationAmount(880), TaxationAmount(120));
    TTaxBracketTiers low;
    low.Add(12, 12, TaxationAmount(440), TaxationAmount(60));
    TTaxBracketTiers lowest;
    lowest.Add(10, 10, TaxationAmount(90), TaxationAmount(10));

    TAnnualTaxationItems items;
    TRetireAccountIncomes expected;
    TTaxBracketTiers expectedTiers;
    const auto post = [&](TRetireAccount* aAct, TRetireAccountRequestType aType, Currency aPreTax,
                          const TTaxBracketTiers* aTiers) {
        const Currency afterTax = aTiers ? aTiers->TaxesPaid() : Currency();
        items.PostAccountIncome(aAct, aType, aPreTax, aPreTax, aPreTax - afterTax, Currency(), aPreTax, aTiers);
        expected.Add(aAct, aType, aPreTax, aPreTax, aPreTax - afterTax, Currency(), aPreTax, aTiers);
        if (aTiers)
            expectedTiers.AddTiers(*aTiers);
    };
    post(&ira, rartRestrictedNeed, TaxationAmount(2000), &high);
    post(&pension, rartRequired, TaxationAmount(500), &low);
    post(&ira, rartRequired, Currency(), nullptr);
    items.SortAccountIncomeRates();
    expected.SortRates();
    post(&pension, rartRequired, TaxationAmount(100), &lowest);

    const auto same = [&](TRetireAccountIncomes& aGot) {
        ASSERT_EQ(aGot.Count(), expected.Count());
        for (int i = 0; i < aGot.Count(); ++i) {
            EXPECT_EQ(aGot.Items(i).Account(), expected.Items(i).Account());
            EXPECT_EQ(aGot.Items(i).Balance(), expected.Items(i).Balance());
            EXPECT_EQ(aGot.Items(i).GetTotalAfterTaxIncome({}, {}), expected.Items(i).GetTotalAfterTaxIncome({}, {}));
            ASSERT_EQ(aGot.Items(i).TaxTiers().Count(), expected.Items(i).TaxTiers().Count());
            for (int k = 0; k < aGot.Items(i).TaxTiers().Count(); ++k)
                EXPECT_EQ(aGot.Items(i).TaxTiers()[k].TaxesPaid(), expected.Items(i).TaxTiers()[k].TaxesPaid());
        }
        EXPECT_EQ(aGot.TaxRates(), expected.TaxRates());
        EXPECT_EQ(aGot.WithdrawalRates(), expected.WithdrawalRates());
    };
    // The IRA drew first; the late 10 % follows the 12 and 22 sorted before it.
    EXPECT_EQ(items.AccountIncomes().Items(0).Account(), &ira);
    EXPECT_EQ(items.AccountIncomes().WithdrawalRates(), (std::vector<double>{12, 22, 10}));
    same(items.AccountIncomes());
    // A second read adds nothing again.
    same(items.AccountIncomes());
    ASSERT_EQ(items.TaxBracketTiers().Count(), 3);
    EXPECT_EQ(items.TaxBracketTiers()[0].TaxesPaid(), TaxationAmount(10));
    EXPECT_EQ(items.TaxBracketTiers()[1].TaxesPaid(), TaxationAmount(180));
    EXPECT_EQ(items.TaxBracketTiers()[2].TaxesPaid(), TaxationAmount(220));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(items.TaxBracketTiers()[k].IncomeTaxBracket(), expectedTiers[k].IncomeTaxBracket());

    // A new run starts from nothing, whether or not the last one was read.
    post(&ira, rartRequired, TaxationAmount(100), &low);
    items.ClearYearLists();
    EXPECT_EQ(items.AccountIncomes().Count(), 0);
    EXPECT_EQ(items.TaxBracketTiers().Count(), 0);
}

} // namespace

namespace {

// Salary 40,000 and a 30,000 need: 10,000 short at 20 %, 31,428.57 at 30 %.
class TaxationSplitTest : public ::testing::Test
{
protected:
    TaxationSplitTest()
    {
        TaxationSchedule(Item.TaxCalc());
        Item.AddNeed(TaxationAmount(30000));
        Item.SetSalary(csClient, TaxationAmount(40000));
        Item.CalcNeed();
    }
    TShortfallBracket& Low() { return Item.ShortfallBrackets()[0]; }
    TShortfallBracket& High() { return Item.ShortfallBrackets()[1]; }

    TAnnualTaxationItem Item{2031, 1};
    TTaxBracketTiers Tiers;
};

TEST_F(TaxationSplitTest, TaxableMoneyFillsTheOpenBracketsLowestFirst)
{
    // 10,000 at 20 %, 2,000 at 30 %.
    const Currency highBefore = High().PreTaxShortfall();
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(12000), nullptr, true, false, 0, false, Tiers), TaxationAmount(9400));
    EXPECT_EQ(Low().PreTaxShortfall(), Currency());
    EXPECT_EQ(High().PreTaxShortfall(), highBefore - TaxationAmount(2000));
    EXPECT_EQ(Tiers.Count(), 2);
    EXPECT_EQ(Tiers.TaxesPaid(), TaxationAmount(2600));
    // The salaries count as bracket income of the year.
    EXPECT_EQ(Item.GrossTaxBracketIncome(), TaxationAmount(40000 + 12000));
}

TEST_F(TaxationSplitTest, HighestFirstTargetAndCapitalGains)
{
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(12000), nullptr, true, false, 0, true, Tiers), TaxationAmount(8400));
    EXPECT_EQ(Low().PreTaxShortfall(), TaxationAmount(10000));

    // A target bracket takes the whole taxable part at its rate.
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(5000), &Low(), true, false, 0, false, Tiers), TaxationAmount(4000));
    EXPECT_EQ(Low().PreTaxShortfall(), TaxationAmount(5000));

    // Capital gains are taxed at their own rate and lower the target's after-tax shortfall.
    const Currency before = Low().AfterTaxShortfall();
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(1000), &Low(), true, true, 0.15, false, Tiers), TaxationAmount(850));
    EXPECT_EQ(Low().AfterTaxShortfall(), before - TaxationAmount(850));
    EXPECT_EQ(Item.BracketIncomes().GrossCapGainsIncome(), TaxationAmount(1000));
}

TEST_F(TaxationSplitTest, ExactHalfCentsOfTaxGoToTheEvenCent)
{
    // The 20 % bracket's income taken first, so the schedule taxes the next dollars at 30 %.
    TTaxBracketTiers filled;
    Item.SplitWithdrawal({}, Low().TaxRoom(), nullptr, true, false, 0, false, filled);
    // 1,000.15 at 30 % is 300.045 of tax; 1,000.10 of gains at 15 % is 150.015.
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(1000.15), &High(), true, false, 0, false, Tiers),
              TaxationAmount(700.11));
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(1000.10), &Low(), true, true, 0.15, false, Tiers),
              TaxationAmount(850.08));
    EXPECT_EQ(Tiers.TaxesPaid(), TaxationAmount(300.04 + 150.02));
}

TEST_F(TaxationSplitTest, ATargetsTierHoldsItsBracketAsMoneyAndJoinsItsOwnRate)
{
    // A rate adjusted by a tax factor need not be a whole percent: the tier
    // keeps the rate and holds the bracket as money at four places.
    struct TCase
    {
        double Rate;
        Currency Bracket;
        Currency Taxes;
    };
    const TCase cases[] = {
        {20, TaxationAmount(20), TaxationAmount(200)},
        {22.123456, TaxationAmount(22.1235), TaxationAmount(221.23)},
        {12.5, TaxationAmount(12.5), TaxationAmount(125)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Rate);
        // The year's one bracket, taxed at the rate, 5,000 of its need still open.
        TAnnualTaxationItem item(2031, 1);
        item.TaxCalc().TaxTableTiers().Add(Currency(-1), c.Rate);
        item.TaxCalc().TaxTableTiers().Configure();
        item.AddNeed(TaxationAmount(50000));
        item.CalcNeed();
        ASSERT_EQ(item.ShortfallBrackets().Count(), 1);
        TShortfallBracket& target = item.ShortfallBrackets()[0];
        target.SetPreTaxShortfall(TaxationAmount(5000));
        TTaxBracketTiers tiers;
        EXPECT_EQ(item.SplitWithdrawal({}, TaxationAmount(1000), &target, true, false, 0, false, tiers),
                  TaxationAmount(1000) - c.Taxes);
        // A second draw at the bracket joins its tier.
        item.SplitWithdrawal({}, TaxationAmount(1000), &target, true, false, 0, false, tiers);
        ASSERT_EQ(tiers.Count(), 1);
        EXPECT_EQ(tiers[0].TaxRate1(), c.Rate);
        EXPECT_EQ(tiers[0].IncomeTaxBracket(), c.Bracket);
        // As a tier made from the rate holds it, so lists match the two.
        EXPECT_EQ(tiers[0].IncomeTaxBracketValue(),
                  TTaxBracketTier(c.Rate, c.Rate, Currency(), Currency()).IncomeTaxBracketValue());
        EXPECT_EQ(tiers[0].TaxesPaid(), c.Taxes + c.Taxes);
        EXPECT_EQ(target.PreTaxShortfall(), TaxationAmount(3000));
    }
}

TEST_F(TaxationSplitTest, NonTaxableMoneyAndTheRestBeyondTheBrackets)
{
    // Non-taxable money lowers the highest open bracket's after-tax shortfall.
    const Currency before = High().AfterTaxShortfall();
    EXPECT_EQ(Item.SplitWithdrawal(TaxationAmount(500), {}, nullptr, true, false, 0, false, Tiers), Currency());
    // (within the cent the after-tax shortfall is rounded to)
    EXPECT_NEAR((before - TaxationAmount(500) - High().AfterTaxShortfall()).ToDouble(), 0, 0.011);
    EXPECT_EQ(Low().AfterTaxShortfall(), TaxationAmount(8000));
    EXPECT_EQ(Item.BracketIncomes().NonTaxableIncome(), TaxationAmount(500));

    // Beyond every open bracket the rest is taxed on top of the year's bracket income.
    const Currency afterTax = Item.SplitWithdrawal({}, TaxationAmount(50000), nullptr, true, false, 0, false, Tiers);
    EXPECT_EQ(Item.ShortfallBrackets().TotalPreTaxShortfall(), Currency());
    EXPECT_EQ(Item.GrossTaxBracketIncome(), TaxationAmount(40000 + 50000));
    EXPECT_EQ(afterTax + Tiers.TaxesPaid(), TaxationAmount(50000));

    // Without splitting ordinary income is not taxed here.
    TTaxBracketTiers none;
    EXPECT_EQ(Item.SplitWithdrawal({}, TaxationAmount(100), nullptr, false, false, 0, false, none), Currency());
    EXPECT_EQ(none.Count(), 0);
}

TEST(TaxationSplitMemo, KeptAnswersSplitAsAFreshSplitDoes)
{
    // The same amount at another rate, another amount at the same rate, and
    // the same non-taxable amount against another bracket: only an answer
    // kept for both the amount and the rate (or bracket) may be used again.
    struct TStep
    {
        double NonTaxable;
        double Taxable;
        bool HighestFirst;
    };
    const TStep steps[] = {
        {300, 1000, false}, // 1,000 at 20 %; 300 after tax off the 30 % bracket
        {300, 1000, false}, // the same again
        {0, 1000, true},    // the same amount at 30 %
        {0, 1500, true},    // another amount at 30 %
        {0, 28100, true},   // closes the 30 % bracket, the rest at 20 %
        {300, 0, false},    // 300 after tax off the 20 % bracket now
        {300, 0, false},
    };
    TAnnualTaxationItem fresh{2031, 1};
    TAnnualTaxationItem kept{2031, 1};
    for (TAnnualTaxationItem* item : {&fresh, &kept}) {
        TaxationSchedule(item->TaxCalc());
        item->AddNeed(TaxationAmount(30000));
        item->SetSalary(csClient, TaxationAmount(40000));
        item->CalcNeed();
    }
    TSplitMemo memo;
    Currency lowBeforeNonTaxable;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (i == 5)
            lowBeforeNonTaxable = fresh.ShortfallBrackets()[0].PreTaxShortfall();
        const TStep& s = steps[i];
        SCOPED_TRACE(i);
        TTaxBracketTiers freshTiers;
        TTaxBracketTiers keptTiers;
        const Currency freshAfterTax = fresh.SplitWithdrawal(TaxationAmount(s.NonTaxable), TaxationAmount(s.Taxable),
                                                             nullptr, true, false, 0, s.HighestFirst, freshTiers);
        const Currency keptAfterTax = kept.SplitWithdrawal(TaxationAmount(s.NonTaxable), TaxationAmount(s.Taxable),
                                                           nullptr, true, false, 0, s.HighestFirst, keptTiers, &memo);
        EXPECT_EQ(keptAfterTax, freshAfterTax);
        ASSERT_EQ(keptTiers.Count(), freshTiers.Count());
        for (int t = 0; t < freshTiers.Count(); ++t) {
            EXPECT_EQ(keptTiers[t].TaxRate1(), freshTiers[t].TaxRate1());
            EXPECT_EQ(keptTiers[t].TaxesPaid(), freshTiers[t].TaxesPaid());
            EXPECT_EQ(keptTiers[t].AfterTaxIncome(), freshTiers[t].AfterTaxIncome());
        }
        ASSERT_EQ(kept.ShortfallBrackets().Count(), fresh.ShortfallBrackets().Count());
        for (int b = 0; b < fresh.ShortfallBrackets().Count(); ++b)
            EXPECT_EQ(kept.ShortfallBrackets()[b].PreTaxShortfall(), fresh.ShortfallBrackets()[b].PreTaxShortfall());
        EXPECT_EQ(kept.TotalTaxation(), fresh.TotalTaxation());
        EXPECT_EQ(kept.GrossTaxBracketIncome(), fresh.GrossTaxBracketIncome());
    }
    // The steps reached the cases meant: the 30 % bracket closed, then each
    // 300 after tax took 375 off the 20 % bracket.
    EXPECT_EQ(fresh.ShortfallBrackets()[1].PreTaxShortfall(), Currency());
    EXPECT_EQ(fresh.ShortfallBrackets()[0].PreTaxShortfall(), lowBeforeNonTaxable - TaxationAmount(750));
}

TEST(TaxationSplitMemo, TheScheduledSplitTakesWhatTheWalkTakes)
{
    // The scheduled postings' split takes a taxable part the lowest bracket
    // with room holds whole straight from it; the walk over the brackets
    // must end the same, step by step, wherever the part lands.
    // 10,000 short at 20 %, 31,428.57 at 30 % (as TaxationSplitTest).
    struct TStep
    {
        double NonTaxable;
        Currency Taxable;
        bool HighestFirst;
        double AfterTax;
    };
    const TStep steps[] = {
        {0, TaxationAmount(4000), false, 3200},  // whole at 20 %
        {0, TaxationAmount(500), true, 350},     // highest first: 30 %, though 20 % has room
        {0, TaxationAmount(4000), false, 3200},  // whole at 20 % again, 2,000 left there
        {0, TaxationAmount(4000), false, 3000},  // 2,000 at 20 %, 2,000 at 30 %
        {0, TaxationAmount(4000), false, 2800},  // whole at 30 %, the 20 % bracket full
        {0, Currency::FromRaw(40), false, 0},    // under a cent: nothing taxed
        {14000, Currency(), false, 0},           // untaxed: the 30 % shortfall falls, its room stays
        {0, TaxationAmount(6000), false, 4200},  // within the room, beyond the shortfall left
        {300, TaxationAmount(1000), false, 700}, // with an untaxed part, nothing open
    };
    TAnnualTaxationItem walked{2031, 1};
    TAnnualTaxationItem scheduled{2031, 1};
    for (TAnnualTaxationItem* item : {&walked, &scheduled}) {
        TaxationSchedule(item->TaxCalc());
        item->AddNeed(TaxationAmount(30000));
        item->SetSalary(csClient, TaxationAmount(40000));
        item->CalcNeed();
    }
    TSplitMemo memo;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const TStep& s = steps[i];
        SCOPED_TRACE(i);
        TTaxBracketTiers walkedTiers;
        TTaxBracketTiers scheduledTiers;
        const Currency walkedAfterTax = walked.SplitWithdrawal<true>(TaxationAmount(s.NonTaxable), s.Taxable, nullptr,
                                                                     true, false, 0, s.HighestFirst, walkedTiers);
        const Currency scheduledAfterTax = scheduled.SplitWithdrawal<false>(
            TaxationAmount(s.NonTaxable), s.Taxable, nullptr, true, false, 0, s.HighestFirst, scheduledTiers, &memo);
        EXPECT_EQ(walkedAfterTax, TaxationAmount(s.AfterTax));
        EXPECT_EQ(scheduledAfterTax, walkedAfterTax);
        ASSERT_EQ(scheduledTiers.Count(), walkedTiers.Count());
        for (int t = 0; t < walkedTiers.Count(); ++t) {
            EXPECT_EQ(scheduledTiers[t].TaxRate1(), walkedTiers[t].TaxRate1());
            EXPECT_EQ(scheduledTiers[t].TaxesPaid(), walkedTiers[t].TaxesPaid());
            EXPECT_EQ(scheduledTiers[t].AfterTaxIncome(), walkedTiers[t].AfterTaxIncome());
        }
        ASSERT_EQ(scheduled.ShortfallBrackets().Count(), walked.ShortfallBrackets().Count());
        for (int b = 0; b < walked.ShortfallBrackets().Count(); ++b) {
            EXPECT_EQ(scheduled.ShortfallBrackets()[b].PreTaxShortfall(), walked.ShortfallBrackets()[b].PreTaxShortfall());
            EXPECT_EQ(scheduled.ShortfallBrackets()[b].TaxRoom(), walked.ShortfallBrackets()[b].TaxRoom());
        }
        EXPECT_EQ(scheduled.TotalTaxation(), walked.TotalTaxation());
        EXPECT_EQ(scheduled.GrossTaxBracketIncome(), walked.GrossTaxBracketIncome());
        EXPECT_EQ(scheduled.BracketIncomes().NonTaxableIncome(), walked.BracketIncomes().NonTaxableIncome());
    }
    // The steps reached the cases meant: the 30 % bracket's shortfall went
    // before its room, which the last two parts took from.
    EXPECT_EQ(walked.ShortfallBrackets()[0].TaxRoom(), Currency());
    EXPECT_EQ(walked.ShortfallBrackets()[1].PreTaxShortfall(), Currency());
    EXPECT_EQ(walked.ShortfallBrackets()[1].TaxRoom(), TaxationAmount(31428.57 - 500 - 2000 - 4000 - 6000 - 1000));
}

} // namespace
