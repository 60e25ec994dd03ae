#include "engine/projection/results/RetireResultTables.h"

#include "engine/projection/person/RetireSideFundAct.h"
#include "model/accounts/accumulation/SavingsAct.h"

#include "../../../model/accountbase/AccountBaseFixtures.h"

#include "model/tax/retirement/RetireActTaxInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A test account whose taxation the test sets.
class TTaxTestAccount : public TTestAccount
{
public:
    using TTestAccount::TTestAccount;
    bool IsTaxable() const override { return Taxable; }
    bool IsFullyTaxable() const override { return FullyTaxable; }

    bool Taxable = true;
    bool FullyTaxable = true;
};

class RetireResultTablesTest : public ::testing::Test
{
protected:
    RetireResultTablesTest() { Act.SetName(QStringLiteral("Act")); }

    // aCount month ends from aFirst; month i pays 100 + i and holds a balance of 1000 - i.
    void AddMonths(TDateTime aFirst, int aCount)
    {
        TDateTime d = aFirst;
        for (int i = 0; i < aCount; ++i) {
            auto& p = static_cast<TRetireValuesTimePeriod&>(
                Monthly.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d));
            p.SetNeed(csClient, C(500));
            p.AddAccount(&Act, rartRequired, C(100 + i), C(100 + i), C(100 + i), {}, C(1000 - i));
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1));
        }
    }

    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTaxTestAccount Act{&Mgr, &Client};
    TRetireSideFundAct SideFund{&Mgr};
    TRetireValuesMonthlyMonies Monthly{rmtMonthly, &Mgr, &SideFund};
    TRetireValuesTimePeriods Annual{rmtAnnualTotal, &Mgr, &SideFund};
    TRetireValuesTimePeriods MonthlyAvgs{rmtMonthlyAverage, &Mgr, &SideFund};
    TRetireAverageValuesTimePeriod Totals{&Mgr, &SideFund};
    TRetireAverageValuesTimePeriod Averages{&Mgr, &SideFund};
};

TEST_F(RetireResultTablesTest, CalendarYearsLeaveTheStartingMonthOut)
{
    AddMonths(D(2030, 12, 31), 16); // December 2030 to March 2032
    Monthly[0].Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(7), D(2030, 12, 31));
    TRetireResultTables::CalcSummaryTables(Monthly, 2, &Annual, &Totals, &Averages, &MonthlyAvgs);

    ASSERT_EQ(Annual.Count(), 2);
    // 2031: months 1..12 pay 101..112.
    EXPECT_EQ(Annual[0].Year(), 2031);
    EXPECT_EQ(Annual[0].GetTotalIncome({}, {}, rittAfterTax), C(1278));
    EXPECT_EQ(Annual[0].BalanceByAccount(&Act), C(988));
    EXPECT_EQ(Annual[0].TotalNeed(), C(6000));
    EXPECT_EQ(Annual[0].Accounts().Transfers().Count(), 1);
    EXPECT_EQ(Annual[1].Year(), 2032);
    EXPECT_EQ(Annual[1].GetTotalIncome({}, {}, rittAfterTax), C(342));
    EXPECT_EQ(Annual[1].Accounts().Transfers().Count(), 0);

    ASSERT_EQ(MonthlyAvgs.Count(), 2);
    EXPECT_EQ(MonthlyAvgs[0].GetTotalIncome({}, {}, rittAfterTax), C(106.5));
    EXPECT_EQ(MonthlyAvgs[1].GetTotalIncome({}, {}, rittAfterTax), C(114));
    EXPECT_EQ(MonthlyAvgs[1].TotalNeed(), C(500));

    EXPECT_EQ(Totals.GetTotalIncome({}, {}, rittAfterTax), C(1620));
    EXPECT_EQ(Totals.BalanceByAccount(&Act), C(985));
    EXPECT_EQ(Totals.Accounts().Transfers().Count(), 1);
    EXPECT_EQ(Averages.GetTotalIncome({}, {}, rittAfterTax), C(108));
    EXPECT_EQ(Averages.Config()->MoneyType(), rmtRetireAverage);
    EXPECT_EQ(Averages.Shortfall(), C(392));
    EXPECT_TRUE(TRetireResultTables::HasShortfall(Averages));
}

TEST_F(RetireResultTablesTest, TwelveMonthBlocksEndWithAShortOne)
{
    AddMonths(D(2030, 6, 30), 14);
    TRetireResultTables::CalcSummaryTables(Monthly, 1, &Annual, nullptr, nullptr, nullptr);
    ASSERT_EQ(Annual.Count(), 2);
    EXPECT_EQ(Annual[0].GetTotalIncome({}, {}, rittPreTax), C(1278));
    EXPECT_EQ(Annual[1].GetTotalIncome({}, {}, rittPreTax), C(113));
    EXPECT_EQ(Annual[1].Date(), D(2031, 7, 31));
}

// Blocks of twelve months from July 2030: the middle one, July 2031 to June
// 2032, pays B and C in months its last does not list.
TEST_F(RetireResultTablesTest, TwelveMonthBlocksGiveTotalsInTheOrderFirstMetFromTheLastMonth)
{
    TTaxTestAccount b{&Mgr, &Client};
    TTaxTestAccount c{&Mgr, &Client};
    AddMonths(D(2030, 6, 30), 26);
    Monthly[14].AddAccount(&b, rartRequired, C(3), C(3), C(3), {}, C(30));
    Monthly[20].AddAccount(&c, rartRequired, C(5), C(5), C(5), {}, C(50));
    TRetireResultTables::CalcSummaryTables(Monthly, 1, &Annual, &Totals, &Averages, &MonthlyAvgs);
    ASSERT_EQ(Annual.Count(), 3);
    ASSERT_EQ(Totals.Accounts().Count(), 3);
    EXPECT_EQ(Totals.Accounts().Items(0).Account(), &Act);
    EXPECT_EQ(Totals.Accounts().Items(1).Account(), &c);
    EXPECT_EQ(Totals.Accounts().Items(2).Account(), &b);
    EXPECT_EQ(Totals.BalanceByAccount(&b), C(30));
    // Act: 101..125 over months 1 to 25, and 8 from the others.
    EXPECT_EQ(Totals.GetTotalIncome({}, {}, rittPreTax), C(2825 + 8));
}

// Blocks of twelve months from December 2030, the second block's first month
// (13) listed on the first block's last day (month 12): the first block's
// last month draws at a rate no other month does, and month 13 holds the
// only transfer. The totals are the months merged from the last back.
TEST_F(RetireResultTablesTest, TwelveMonthBlocksWithTheNextBlocksFirstMonthOnTheLastDay)
{
    TDateTime d = D(2030, 12, 31);
    for (int i = 0; i < 25; ++i) {
        auto& p = static_cast<TRetireValuesTimePeriod&>(Monthly.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d));
        p.SetNeed(csClient, C(500));
        TTaxBracketTiers tiers;
        if (i == 12)
            tiers.Add(22, 10, C(100), C(1));
        p.AddAccount(&Act, rartRequired, C(100 + i), C(100 + i), C(100 + i), {}, C(1000 - i), i == 12 ? &tiers : nullptr);
        if (i != 12)
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1));
    }
    ASSERT_EQ(Monthly[13].Date(), Monthly[12].Date());
    Monthly[13].Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(7), Monthly[13].Date());
    TRetireResultTables::CalcSummaryTables(Monthly, 1, &Annual, &Totals, &Averages, nullptr);
    ASSERT_EQ(Annual.Count(), 2);

    TRetireAverageValuesTimePeriod walked{&Mgr, &SideFund};
    walked.AssignPeriod(Monthly[24]);
    for (int m = 23; m >= 1; --m)
        walked.AddPeriod(Monthly[m]);
    EXPECT_EQ(Totals.Accounts().TaxRates(), walked.Accounts().TaxRates());
    EXPECT_EQ(Totals.Accounts().TaxRates(), std::vector<double>{22});
    ASSERT_EQ(Totals.Accounts().Transfers().Count(), 1);
    EXPECT_EQ(Totals.Accounts().Transfers().Items(0).Amount, C(7));
}

TEST_F(RetireResultTablesTest, OneMonthGivesNoYearsAndTotalsOfThatMonth)
{
    AddMonths(D(2030, 12, 31), 1);
    Monthly[0].Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(7), D(2030, 12, 31));
    TRetireResultTables::CalcSummaryTables(Monthly, 2, &Annual, &Totals, &Averages, &MonthlyAvgs);
    EXPECT_EQ(Annual.Count(), 0);
    EXPECT_EQ(MonthlyAvgs.Count(), 0);
    EXPECT_EQ(Totals.GetTotalIncome({}, {}, rittAfterTax), C(100));
    EXPECT_EQ(Averages.GetTotalIncome({}, {}, rittAfterTax), C(100));
    // The copy already holds the month's transfers; they are not counted twice.
    EXPECT_EQ(Totals.Accounts().Transfers().Count(), 1);
}

// The run totals list every entry as first met going back from the last
// month. Two calendar years after December 2030; account Act pays every month,
// so each year's last month lists it alone, and the others pay in earlier
// months only: the year tables list them first met going forward.
class RunTotalsOrderTest : public RetireResultTablesTest
{
protected:
    RunTotalsOrderTest()
    {
        B.SetName(QStringLiteral("B"));
        Cc.SetName(QStringLiteral("C"));
        Dd.SetName(QStringLiteral("D"));
        AddMonths(D(2030, 12, 31), 25);
    }

    // Month 1 is January 2031.
    TRetireValuesTimePeriod& Month(int aYear, int aMonth) { return Monthly[(aYear - 2031) * 12 + aMonth]; }
    void Pay(TRetireAccount& aAct, int aYear, int aMonth, double aAmount, double aBalance,
             const TTaxBracketTiers* aTiers = nullptr)
    {
        Month(aYear, aMonth).AddAccount(&aAct, rartRequired, C(aAmount), C(aAmount), C(aAmount), {}, C(aBalance), aTiers);
    }
    // B pays aAfterTax plus a dollar of tax at one tier of aBracket, taxed at 10 %.
    void PayAtBracket(int aYear, int aMonth, double aBracket, double aAfterTax)
    {
        TTaxBracketTiers tiers;
        tiers.Add(aBracket, 10, C(aAfterTax), C(1));
        Pay(B, aYear, aMonth, aAfterTax + 1, 50, &tiers);
    }
    // The brackets and after-tax incomes of B's tiers in the totals.
    std::vector<std::pair<Currency, Currency>> TotalsTiersOfB() const
    {
        std::vector<std::pair<Currency, Currency>> result;
        const TTaxBracketTiers& tiers = Totals.Accounts().ByAct(&B)->TaxTiers();
        for (int i = 0; i < tiers.Count(); ++i)
            result.emplace_back(tiers[i].IncomeTaxBracket(), tiers[i].AfterTaxIncome());
        return result;
    }
    std::vector<QString> TotalsAccounts() const
    {
        std::vector<QString> names;
        for (int i = 0; i < Totals.Accounts().Count(); ++i)
            names.push_back(Totals.Accounts().Items(i).Account()->Name());
        return names;
    }
    void Calc() { TRetireResultTables::CalcSummaryTables(Monthly, 2, &Annual, &Totals, &Averages, &MonthlyAvgs); }

    TTaxTestAccount B{&Mgr, &Client};
    TTaxTestAccount Cc{&Mgr, &Client};
    TTaxTestAccount Dd{&Mgr, &Client};
};

TEST_F(RunTotalsOrderTest, AccountsInTheOrderFirstMetFromTheLastMonthWithThatMonthsBalance)
{
    Pay(Cc, 2031, 2, 5, 40);
    Pay(B, 2031, 3, 2, 50);
    Pay(B, 2031, 11, 3, 77);
    Pay(Dd, 2032, 6, 1, 9);
    Calc();
    // 2031 lists C before B, as met going forward.
    ASSERT_EQ(Annual.Count(), 2);
    ASSERT_EQ(Annual[0].Accounts().Count(), 3);
    EXPECT_EQ(Annual[0].Accounts().Items(1).Account(), &Cc);

    EXPECT_EQ(TotalsAccounts(), (std::vector<QString>{"Act", "D", "B", "C"}));
    EXPECT_EQ(Totals.BalanceByAccount(&B), C(77));
    EXPECT_EQ(Totals.BalanceByAccount(&Cc), C(40));
    EXPECT_EQ(Totals.BalanceByAccount(&Act), C(976));
    // Act: 101..124 over the 24 months, and 11 from the others.
    EXPECT_EQ(Totals.GetTotalIncome({}, {}, rittPreTax), C(2700 + 11));
    EXPECT_EQ(Totals.IncomeByAccount(&B, {}, {}, rittPreTax, false), C(5));
    EXPECT_EQ(Totals.TotalNeed(), C(12000));
    // Each account's average to the cent: 112.50 + 0.21 + 0.21 + 0.04.
    EXPECT_EQ(Averages.GetTotalIncome({}, {}, rittPreTax), C(112.96));
}

// Transfers of months inside a year, in either year, and of the starting
// month: the totals list them from the last month back, the start's last.
TEST_F(RunTotalsOrderTest, TransfersInTheOrderFirstMetFromTheLastMonth)
{
    Monthly[0].Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(1), D(2030, 12, 31));
    Month(2031, 3).Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(3), D(2031, 3, 31));
    Month(2031, 9).Accounts().Transfers().AddWithdrawal(&B, &SideFund, 0, C(9), D(2031, 9, 30));
    Month(2032, 6).Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(6), D(2032, 6, 30));
    Calc();
    std::vector<Currency> amounts;
    for (int i = 0; i < Totals.Accounts().Transfers().Count(); ++i)
        amounts.push_back(Totals.Accounts().Transfers().Items(i).Amount);
    EXPECT_EQ(amounts, (std::vector<Currency>{C(6), C(9), C(3), C(1)}));
    EXPECT_EQ(Totals.IncomeByAccount(&B, {}, {}, rittPreTax, false), C(9));
}

// A year's months draw at rates its December does not: the totals hold every
// month's rates, first met going back, also those of a year's earliest months
// and of the last month of a year before the last.
TEST_F(RunTotalsOrderTest, TaxRatesOfEveryMonthInTheOrderFirstMetFromTheLastMonth)
{
    PayAtBracket(2031, 5, 32, 1);
    PayAtBracket(2031, 12, 24, 1);
    PayAtBracket(2032, 3, 12, 1);
    PayAtBracket(2032, 6, 22, 1);
    Calc();
    // 2032 lists March's rate before June's, as met going forward.
    ASSERT_EQ(Annual.Count(), 2);
    EXPECT_EQ(Annual[1].Accounts().TaxRates(), (std::vector<double>{12, 22}));
    EXPECT_EQ(Totals.Accounts().TaxRates(), (std::vector<double>{22, 12, 24, 32}));
}

TEST_F(RunTotalsOrderTest, TiersOfOneBracketInTheOrderFirstMetFromTheLastMonth)
{
    TTaxBracketTiers early;
    early.Add(22, 20, C(8), C(2));
    TTaxBracketTiers late;
    late.Add(22, 25, C(6), C(2));
    late.Add(12, 10, C(1), C(0));
    Pay(B, 2031, 3, 10, 50, &early);
    Pay(B, 2031, 11, 9, 40, &late);
    Calc();
    const TTaxBracketTiers& tiers = Totals.Accounts().ByAct(&B)->TaxTiers();
    ASSERT_EQ(tiers.Count(), 3);
    EXPECT_EQ(tiers[0].TaxRate1(), 10);
    EXPECT_EQ(tiers[1].TaxRate1(), 25);
    EXPECT_EQ(tiers[2].TaxRate1(), 20);
    EXPECT_EQ(tiers[2].AfterTaxIncome(), C(8));
    EXPECT_EQ(Totals.TaxesPaid(), C(4));
}

// Tiers match within 0.0001, so brackets a unit apart chain: taken from the
// last month back, September's 12.0002 stays alone and March's 12.0001 joins
// June's 12; going forward through 2031 all three would join March's.
TEST_F(RunTotalsOrderTest, TiersWithinTheToleranceAddUpAsTheMonthsGiveThem)
{
    PayAtBracket(2031, 3, 12.0001, 2);
    PayAtBracket(2031, 6, 12, 1);
    PayAtBracket(2031, 9, 12.0002, 4);
    Calc();
    EXPECT_EQ(TotalsTiersOfB(), (std::vector<std::pair<Currency, Currency>>{{C(12), C(3)}, {C(12.0002), C(4)}}));
}

// Within 2032 going forward March's 12.00008 joins December's 12.00016 and
// June's 12 stands apart; from the last month back June's 12 comes first and
// March joins it. The year's tiers are the totals' exactly, but not March's.
TEST_F(RunTotalsOrderTest, TiersJoinedWithinAYearAddUpAsTheMonthsGiveThem)
{
    PayAtBracket(2032, 12, 12.00016, 1);
    PayAtBracket(2032, 3, 12.00008, 2);
    PayAtBracket(2032, 6, 12, 4);
    Calc();
    const TTaxBracketTiers& year = Annual[1].Accounts().ByAct(&B)->TaxTiers();
    ASSERT_EQ(year.Count(), 2);
    EXPECT_EQ(year[1].AfterTaxIncome(), C(3));
    EXPECT_EQ(TotalsTiersOfB(), (std::vector<std::pair<Currency, Currency>>{{C(12), C(6)}, {C(12.00016), C(1)}}));
}

TEST_F(RunTotalsOrderTest, TaxEntriesAndIgnoredIncomesInTheOrderFirstMetFromTheLastMonth)
{
    Month(2031, 3).ActTaxes().Add(&B, C(10), C(10), C(8), C(2), {}, 12);
    Month(2031, 11).ActTaxes().Add(&B, C(10), C(10), C(7), C(3), {}, 22);
    Month(2032, 2).ActTaxes().Add(&B, C(10), C(10), C(8), C(2), {}, 12);
    Month(2032, 12).ActTaxes().Add(&Act, C(10), C(10), C(9), C(1), {}, 10);
    Calc();
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 3);
    EXPECT_EQ(taxes[0].Act(), &Act);
    EXPECT_EQ(taxes[1].TaxBracket(), 12);
    EXPECT_EQ(taxes[1].TaxesPaid(), C(4));
    EXPECT_EQ(taxes[2].TaxBracket(), 22);

    Month(2031, 2).AddIgnoredIncome(&Cc, C(4));
    Month(2031, 10).AddIgnoredIncome(&B, C(5));
    Month(2031, 12).AddIgnoredIncome(&Act, C(6));
    Month(2031, 7).AddIgnoredIncome(&Cc, C(1));
    Calc();
    const TActIgnoredIncomes& ignored = Totals.IgnoredIncomes();
    ASSERT_EQ(ignored.Count(), 3);
    EXPECT_EQ(ignored[0].Act, &Act);
    EXPECT_EQ(ignored[1].Act, &B);
    EXPECT_EQ(ignored[2].Act, &Cc);
    EXPECT_EQ(ignored[2].IgnoredIncome, C(5));
    // The tax entries of the first run are not counted again.
    EXPECT_EQ(Totals.ActTaxes().Count(), 3);
}

// Brackets match within 0.0001: April's 12.00016 goes with 12.00015 and March's
// 12.00008 with 12, each taken from the last month back; in 2031 alone April
// would join March.
TEST_F(RunTotalsOrderTest, TaxEntriesWithinTheToleranceAddUpAsTheMonthsGiveThem)
{
    Month(2032, 12).ActTaxes().Add(&B, C(10), C(10), C(9), C(1), {}, 12);
    Month(2032, 11).ActTaxes().Add(&B, C(10), C(10), C(8), C(2), {}, 12.00015);
    Month(2031, 4).ActTaxes().Add(&B, C(10), C(10), C(6), C(4), {}, 12.00016);
    Month(2031, 3).ActTaxes().Add(&B, C(10), C(10), C(2), C(8), {}, 12.00008);
    Calc();
    ASSERT_EQ(Annual[0].ActTaxes().Count(), 1);
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 2);
    EXPECT_EQ(taxes[0].TaxBracket(), 12);
    EXPECT_EQ(taxes[0].TaxesPaid(), C(9));
    EXPECT_EQ(taxes[1].TaxBracket(), 12.00015);
    EXPECT_EQ(taxes[1].TaxesPaid(), C(6));
}

// Each year lists its tax entries in its last month's order, the others'
// entries ordered apart: the totals keep the order first met from the last
// month back and every year's sums.
TEST_F(RunTotalsOrderTest, TaxEntriesEachInItsYearsLastMonthKeepTheOrderFromTheLastMonth)
{
    Month(2032, 12).ActTaxes().Add(&B, C(10), C(10), C(9), C(1), {}, 22);
    Month(2032, 12).ActTaxes().Add(&Act, C(10), C(10), C(8), C(2), {}, 10);
    Month(2032, 6).ActTaxes().Add(&Act, C(10), C(10), C(7), C(3), {}, 10);
    Month(2032, 6).ActTaxes().Add(&B, C(10), C(10), C(6), C(4), {}, 22);
    Month(2031, 12).ActTaxes().Add(&Act, C(10), C(10), C(5), C(5), {}, 10);
    Month(2031, 2).ActTaxes().Add(&Act, C(10), C(10), C(4), C(6), {}, 10);
    Calc();
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 2);
    EXPECT_EQ(taxes[0].Act(), &B);
    EXPECT_EQ(taxes[0].TaxesPaid(), C(5));
    EXPECT_EQ(taxes[1].Act(), &Act);
    EXPECT_EQ(taxes[1].TaxesPaid(), C(16));
    EXPECT_EQ(taxes[1].TaxableAfterTax(), C(24));
}

// 2031's entries are in none of its last month's: the year lists them going
// forward, the totals going back from November.
TEST_F(RunTotalsOrderTest, TaxEntriesOutsideTheirYearsLastMonthInTheOrderFirstMetFromTheLastMonth)
{
    Month(2032, 12).ActTaxes().Add(&Act, C(10), C(10), C(8), C(2), {}, 10);
    Month(2031, 3).ActTaxes().Add(&B, C(10), C(10), C(7), C(3), {}, 12);
    Month(2031, 11).ActTaxes().Add(&B, C(10), C(10), C(6), C(4), {}, 22);
    Calc();
    ASSERT_EQ(Annual[0].ActTaxes().Count(), 2);
    EXPECT_EQ(Annual[0].ActTaxes()[0].TaxBracket(), 12);
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 3);
    EXPECT_EQ(taxes[0].Act(), &Act);
    EXPECT_EQ(taxes[1].TaxBracket(), 22);
    EXPECT_EQ(taxes[1].TaxesPaid(), C(4));
    EXPECT_EQ(taxes[2].TaxBracket(), 12);
}

// Each year's entries join its last month's, but brackets chain within the
// tolerance across the years: from the last month back, March 2031's 12.00007
// joins 12, not December 2031's 12.00015 as it does within 2031.
TEST_F(RunTotalsOrderTest, TaxEntriesChainingAcrossTheYearsAddUpAsTheMonthsGiveThem)
{
    Month(2032, 12).ActTaxes().Add(&B, C(10), C(10), C(9), C(1), {}, 12);
    Month(2032, 11).ActTaxes().Add(&B, C(10), C(10), C(8), C(2), {}, 12.00008);
    Month(2031, 12).ActTaxes().Add(&B, C(10), C(10), C(6), C(4), {}, 12.00015);
    Month(2031, 3).ActTaxes().Add(&B, C(10), C(10), C(2), C(8), {}, 12.00007);
    Calc();
    ASSERT_EQ(Annual[0].ActTaxes().Count(), 1);
    ASSERT_EQ(Annual[1].ActTaxes().Count(), 1);
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 2);
    EXPECT_EQ(taxes[0].TaxBracket(), 12);
    EXPECT_EQ(taxes[0].TaxesPaid(), C(11));
    EXPECT_EQ(taxes[1].TaxBracket(), 12.00015);
    EXPECT_EQ(taxes[1].TaxesPaid(), C(4));
}

// The years' entries lie apart, but 2031 joins March's 12.00015 to December's
// 12.00008, which joins 12: from the last month back, March is out of 12's
// tolerance and stands apart.
TEST_F(RunTotalsOrderTest, TaxEntriesJoinedWithinAYearOutOfTheTotalsToleranceStandApart)
{
    Month(2032, 12).ActTaxes().Add(&B, C(10), C(10), C(9), C(1), {}, 12);
    Month(2031, 12).ActTaxes().Add(&B, C(10), C(10), C(8), C(2), {}, 12.00008);
    Month(2031, 3).ActTaxes().Add(&B, C(10), C(10), C(6), C(4), {}, 12.00015);
    Calc();
    ASSERT_EQ(Annual[0].ActTaxes().Count(), 1);
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 2);
    EXPECT_EQ(taxes[0].TaxBracket(), 12);
    EXPECT_EQ(taxes[0].TaxesPaid(), C(3));
    EXPECT_EQ(taxes[1].TaxBracket(), 12.00015);
    EXPECT_EQ(taxes[1].TaxesPaid(), C(4));
}

// Each year's earlier months pay in brackets its last month does not; August
// repeats September's keys, July has as many but one of its own. From the
// last month back the totals meet September's entries, July's own, March's,
// then 2031's June; each year lists them going forward instead. The sums are
// every month's.
TEST_F(RunTotalsOrderTest, TaxEntriesOfEarlierMonthsInTheOrderFirstMetFromTheLastMonth)
{
    const struct
    {
        TRetireAccount* Act;
        int Year;
        int Month;
        double Bracket;
        double Taxes;
    } payments[] = {{&Act, 2032, 12, 10, 1},  {&B, 2032, 9, 22, 2},   {&Cc, 2032, 9, 12, 3},  {&B, 2032, 8, 22, 4},
                    {&Cc, 2032, 8, 12, 5},    {&B, 2032, 7, 22, 1.5}, {&Dd, 2032, 7, 12, 2.5}, {&Cc, 2032, 3, 22, 6},
                    {&B, 2032, 3, 12, 7},     {&Act, 2031, 12, 10, 8}, {&Dd, 2031, 6, 32, 9},  {&B, 2031, 2, 12, 0.5}};
    for (const auto& p : payments)
        Month(p.Year, p.Month).ActTaxes().Add(p.Act, C(10), C(10), C(10 - p.Taxes), C(p.Taxes), {}, p.Bracket);
    Calc();
    ASSERT_EQ(Annual[1].ActTaxes().Count(), 6);
    EXPECT_EQ(Annual[1].ActTaxes()[1].Act(), &Cc);
    EXPECT_EQ(Annual[1].ActTaxes()[1].TaxBracket(), 22);

    const struct
    {
        const TRetireAccount* Act;
        double Bracket;
        double TaxesPaid;
    } expected[] = {{&Act, 10, 9}, {&B, 22, 7.5}, {&Cc, 12, 8}, {&Dd, 12, 2.5},
                    {&Cc, 22, 6},  {&B, 12, 7.5}, {&Dd, 32, 9}};
    const TRetireActTaxes& taxes = Totals.ActTaxes();
    ASSERT_EQ(taxes.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taxes[i].Act(), expected[i].Act);
        EXPECT_EQ(taxes[i].TaxBracket(), expected[i].Bracket);
        EXPECT_EQ(taxes[i].TaxesPaid(), C(expected[i].TaxesPaid));
    }
    EXPECT_EQ(taxes[5].PreTax1(), C(20));
}

// November to January each pay B at brackets k + 1 for every k that leaves
// 11 - month over 11, in their order, and November pays September's bracket 3
// again after its own: from December's entry back the totals meet
// November's, then October's and so on, bracket 3 in November. Within a year
// of a few entries and one of more than a merge notes.
TEST_F(RunTotalsOrderTest, TaxEntriesOfAYearOfManyInTheOrderFirstMetFromTheLastMonth)
{
    for (const int keys : {20, 40}) {
        SCOPED_TRACE(keys);
        for (int m = 1; m <= 12; ++m)
            Month(2032, m).ActTaxes().Clear();
        Month(2032, 12).ActTaxes().Add(&Act, C(10), C(10), C(9), C(1), {}, 10);
        for (int k = 0; k < keys; ++k)
            Month(2032, 11 - k % 11).ActTaxes().Add(&B, C(10), C(10), C(9), C(k + 1), {}, k + 1);
        Month(2032, 11).ActTaxes().Add(&B, C(10), C(10), C(9), C(100), {}, 3);
        Calc();

        std::vector<double> expected;
        for (int month = 11; month >= 1; --month) {
            for (int k = 11 - month; k < keys; k += 11)
                if (k != 2)
                    expected.push_back(k + 1);
            if (month == 11)
                expected.push_back(3);
        }
        const TRetireActTaxes& taxes = Totals.ActTaxes();
        ASSERT_EQ(taxes.Count(), keys + 1);
        EXPECT_EQ(taxes[0].Act(), &Act);
        std::vector<double> brackets;
        for (int i = 1; i <= keys; ++i)
            brackets.push_back(taxes[i].TaxBracket());
        EXPECT_EQ(brackets, expected);
        const int three = static_cast<int>(std::find(brackets.begin(), brackets.end(), 3.0) - brackets.begin()) + 1;
        EXPECT_EQ(taxes[three].TaxesPaid(), C(103));
    }
}

// The run totals taken from the year or twelve-month blocks are the months
// merged from the last one back, entry for entry and tier for tier, over
// tables of random payments whose brackets and rates lie within the matching
// tolerance of each other or well apart, and the year or twelve-month
// blocks are their months merged from each one's last. The year tables and
// totals are reused from table to table, as a recalculation does.
TEST_F(RetireResultTablesTest, BlocksAndTotalsAreTheirMonthsMergedFromTheLastBack)
{
    using TTaxKey = std::tuple<const TRetireBaseAct*, double, Currency, Currency>;
    using TTierKey = std::tuple<const TRetireAccount*, Currency, double, Currency, Currency>;
    const auto taxesOf = [](const TRetireValuesTimePeriod& aPeriod) {
        std::vector<TTaxKey> result;
        for (const TRetireActTaxPaid& e : aPeriod.ActTaxes().Entries())
            result.emplace_back(e.Act(), e.TaxBracket(), e.PreTax1(), e.TaxesPaid());
        return result;
    };
    const auto tiersOf = [](const TRetireValuesTimePeriod& aPeriod) {
        std::vector<TTierKey> result;
        for (int i = 0; i < aPeriod.Accounts().Count(); ++i) {
            const TRetireAccountIncome& e = aPeriod.Accounts().Items(i);
            for (int t = 0; t < e.TaxTiers().Count(); ++t) {
                const TTaxBracketTier& tier = e.TaxTiers()[t];
                result.emplace_back(e.Account(), tier.IncomeTaxBracket(), tier.TaxRate1(), tier.AfterTaxIncome(),
                                    tier.TaxesPaid());
            }
        }
        return result;
    };
    using TActKey = std::tuple<const TRetireAccount*, Currency, Currency>;
    const auto accountsOf = [](const TRetireValuesTimePeriod& aPeriod) {
        std::vector<TActKey> result;
        for (int i = 0; i < aPeriod.Accounts().Count(); ++i) {
            const TRetireAccountIncome& e = aPeriod.Accounts().Items(i);
            result.emplace_back(e.Account(), e.Balance(), e.GetTotalIncomeByType(rittPreTax));
        }
        return result;
    };
    const double nearBrackets[] = {12, 12.00005, 12.0001, 12.00015, 12.0002, 12.0003, 22, 22.00008, 22.0004, 32};
    const double apartBrackets[] = {10, 12, 22, 24, 32, 35, 37, 12.0005, 22.00039, 15};
    TTaxTestAccount b{&Mgr, &Client};
    TTaxTestAccount c{&Mgr, &Client};
    TTaxTestAccount* payers[] = {&Act, &b, &c};
    for (unsigned seed = 0; seed < 3000; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Its own stream, so the months' other picks stay as they were.
        std::mt19937 transferRng(seed + 1);
        const auto pick = [&rng](unsigned aCount) { return static_cast<int>(rng() % aCount); };
        const double* brackets = seed % 3 != 0 ? apartBrackets : nearBrackets;
        const unsigned bracketCount = 2 + rng() % 9;
        const bool withTiers = rng() % 2 != 0;
        const bool withTaxes = rng() % 4 != 0;
        TRetireValuesMonthlyMonies months{rmtMonthly, &Mgr, &SideFund};
        const int count = 2 + pick(40);
        TDateTime d = D(2030, 12, 31);
        for (int i = 0; i < count; ++i) {
            auto& p = static_cast<TRetireValuesTimePeriod&>(months.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d));
            p.SetNeed(csClient, C(500));
            p.AddAccount(&Act, rartRequired, C(1), C(1), C(1), {}, C(1000 - i));
            for (int k = pick(4); k > 0; --k) {
                TRetireAccount* payer = payers[pick(3)];
                const double bracket = brackets[pick(bracketCount)];
                if (withTaxes)
                    p.ActTaxes().Add(payer, C(1 + pick(5)), C(1), C(1), C(1 + pick(7)), {}, bracket);
                if (withTiers) {
                    TTaxBracketTiers tiers;
                    tiers.Add(bracket, pick(2) != 0 ? 10 : 10.00005, C(1 + pick(9)), C(1));
                    if (pick(3) == 0)
                        tiers.Add(brackets[pick(bracketCount)], 20, C(1 + pick(9)), C(1));
                    p.AddAccount(payer, rartRequired, C(1), C(1), C(1), {}, C(5), &tiers);
                }
            }
            // Now and then a month moves money to the side fund.
            if (i > 0 && transferRng() % 6 == 0)
                p.Accounts().Transfers().AddWithdrawal(&Act, &SideFund, 0, C(i), d);
            // Now and then a month is left out, or one is listed twice on
            // its day, so no year is as long as its month numbers say.
            const int step = pick(8);
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, step == 0 ? 2 : step == 1 ? 0 : 1));
        }
        const int mode = pick(2) != 0 ? 1 : 2;
        TRetireResultTables::CalcSummaryTables(months, mode, &Annual, &Totals, &Averages, nullptr);
        TRetireAverageValuesTimePeriod walked{&Mgr, &SideFund};
        walked.AssignPeriod(months[count - 1]);
        for (int m = count - 2; m >= 1; --m)
            walked.AddPeriod(months[m]);
        ASSERT_EQ(taxesOf(Totals), taxesOf(walked));
        ASSERT_EQ(tiersOf(Totals), tiersOf(walked));
        ASSERT_EQ(accountsOf(Totals), accountsOf(walked));
        ASSERT_EQ(Totals.Accounts().TaxRates(), walked.Accounts().TaxRates());
        std::vector<Currency> transfers;
        for (int i = 0; i < Totals.Accounts().Transfers().Count(); ++i)
            transfers.push_back(Totals.Accounts().Transfers().Items(i).Amount);
        std::vector<Currency> walkedTransfers;
        for (int i = 0; i < walked.Accounts().Transfers().Count(); ++i)
            walkedTransfers.push_back(walked.Accounts().Transfers().Items(i).Amount);
        ASSERT_EQ(transfers, walkedTransfers);
        // Each year or block of twelve is its last month taking in the others from its first.
        int prev = 0;
        for (int k = 0; k < Annual.Count(); ++k) {
            const int first = prev + 1;
            const int last = mode == 1 ? std::min(prev + 12, count - 1)
                                       : months.GetYearEndIndex(first, months[first].Year());
            TRetireAverageValuesTimePeriod block{&Mgr, &SideFund};
            block.AssignPeriod(months[last]);
            for (int m = first; m < last; ++m)
                block.AddPeriod(months[m]);
            ASSERT_EQ(Annual[k].Date(), block.Date());
            ASSERT_EQ(Annual[k].TotalNeed(), block.TotalNeed());
            ASSERT_EQ(accountsOf(Annual[k]), accountsOf(block));
            ASSERT_EQ(taxesOf(Annual[k]), taxesOf(block));
            prev = last;
        }
        ASSERT_EQ(prev, count - 1);
    }
}

// Years that draw alike list the same tax keys, each year in the order its
// December and then its months from January bring them: the run totals are
// still the months merged from the last one back, entry for entry, also when
// one year's keys differ from the others' (as many, met in another order
// going back than going forward), or lie within the matching tolerance of
// theirs.
TEST_F(RetireResultTablesTest, TotalsOfYearsWithAlikeTaxKeysAreTheirMonthsMergedFromTheLastBack)
{
    TTaxTestAccount b{&Mgr, &Client};
    const struct
    {
        const char* Name;
        int OddYear; // the year drawing at OddSpring and OddSummer; 0: none
        double OddSpring;
        double OddSummer;
        bool TwelveMonthBlocks;
    } cases[] = {{"every year alike", 0, 12, 22, false},
                 {"every block of twelve alike", 0, 12, 22, true},
                 {"one year other brackets", 2032, 24, 35, false},
                 {"the last year other brackets", 2034, 24, 35, false},
                 {"one year a bracket within the tolerance", 2032, 12.00008, 22, false}};
    using TTaxKey = std::tuple<const TRetireBaseAct*, double, Currency, Currency>;
    const auto taxesOf = [](const TRetireValuesTimePeriod& aPeriod) {
        std::vector<TTaxKey> result;
        for (const TRetireActTaxPaid& e : aPeriod.ActTaxes().Entries())
            result.emplace_back(e.Act(), e.TaxBracket(), e.PreTax1(), e.TaxesPaid());
        return result;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRetireValuesMonthlyMonies months{rmtMonthly, &Mgr, &SideFund};
        TDateTime d = D(2030, 12, 31);
        for (int i = 0; i < 49; ++i) {
            auto& p = static_cast<TRetireValuesTimePeriod&>(months.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d));
            p.SetNeed(csClient, C(500));
            p.AddAccount(&Act, rartRequired, C(1), C(1), C(1), {}, C(1000 - i));
            if (i > 0) {
                // Spring at 12 %, summer at 22 %, autumn at 32 %; b pays the
                // whole year at 0 after Act, and Act at the summer's bracket
                // too in April.
                const bool odd = p.Year() == c.OddYear;
                const double spring = odd ? c.OddSpring : 12;
                const double summer = odd ? c.OddSummer : 22;
                const int month = p.Month();
                const double bracket = month <= 4 ? spring : month <= 9 ? summer : 32;
                p.ActTaxes().Add(&Act, C(10 + i), C(10), C(8), C(1 + i % 5), {}, bracket);
                if (month == 4)
                    p.ActTaxes().Add(&Act, C(3), C(3), C(2), C(1), {}, summer);
                p.ActTaxes().Add(&b, C(5), C(5), C(5), C(0), {}, 0);
            }
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1));
        }
        TRetireResultTables::CalcSummaryTables(months, c.TwelveMonthBlocks ? 1 : 2, &Annual, &Totals, &Averages, nullptr);
        TRetireAverageValuesTimePeriod walked{&Mgr, &SideFund};
        walked.AssignPeriod(months[48]);
        for (int m = 47; m >= 1; --m)
            walked.AddPeriod(months[m]);
        ASSERT_GE(Annual.Count(), 4);
        EXPECT_EQ(taxesOf(Totals), taxesOf(walked));
    }
}

TEST_F(RetireResultTablesTest, ExcessIncomeStaysReportedAfterTheSideFundIsEmpty)
{
    EXPECT_FALSE(TRetireResultTables::HasExcessRetireIncome(&SideFund, Averages));
    Averages.AddIgnoredIncome(&Act, C(5));
    EXPECT_TRUE(TRetireResultTables::HasExcessRetireIncome(&SideFund, Averages));

    TRetireAverageValuesTimePeriod none(&Mgr, &SideFund);
    TRetireActRequestContext c;
    c.Date = D(2030, 1, 31);
    double pct = 0;
    SideFund.RequestFunds(c, pct);
    SideFund.DepositExcess(&Act, rartRequired, C(50), D(2030, 1, 31));
    Currency bal;
    SideFund.ReRequestFunds(rartRestrictedNeed, D(2030, 1, 31), C(50), pct, bal, nullptr);
    EXPECT_EQ(bal, C(0));
    EXPECT_TRUE(TRetireResultTables::HasExcessRetireIncome(&SideFund, none));
}

TEST_F(RetireResultTablesTest, IncomeOfAYear)
{
    AddMonths(D(2030, 12, 31), 16);
    TRetireResultTables::CalcSummaryTables(Monthly, 2, &Annual, nullptr, nullptr, nullptr);
    EXPECT_EQ(TRetireResultTables::RetireIncomeForYear(2030, 2031, false, Monthly, Annual), C(0));
    EXPECT_EQ(TRetireResultTables::RetireIncomeForYear(2031, 2031, false, Monthly, Annual), C(1278));
    EXPECT_EQ(TRetireResultTables::RetireIncomeForYear(2032, 2031, true, Monthly, Annual), C(342));
    EXPECT_EQ(TRetireResultTables::RetireIncomeForYear(2040, 2031, true, Monthly, Annual), C(0));
    EXPECT_EQ(TRetireResultTables::RetireIncomeForYear(2040, 2031, false, Monthly, Annual), C(0));
}

TEST_F(RetireResultTablesTest, FinalBalancesSplitByTaxation)
{
    struct Case
    {
        bool Taxable;
        bool Fully;
        double Share;
        TAccountIncomeTaxedMethod Model;
        double Taxed;
        double Free;
        double CapGains;
    };
    const Case cases[] = {
        {true, true, 1, aitmIncome, 1000, 0, 0},
        {true, false, 0.25, aitmIncome, 250, 750, 0},
        // The share is not known yet: -1 must not count as money.
        {true, false, -1, aitmIncome, 0, 0, 0},
        {false, false, 0, aitmIncome, 0, 1000, 0},
        {true, false, 0.4, aitmCapitalGains, 0, 600, 400},
    };
    for (const Case& c : cases) {
        TRetireActMgr mgr;
        TTaxTestAccount a(&mgr, nullptr);
        a.Taxable = c.Taxable;
        a.FullyTaxable = c.Fully;
        a.SetTaxModel(c.Model);
        a.MonthlyValues().AddMonth(1, 0, C(900), 70, D(2050, 11, 30));
        a.MonthlyValues().AddMonth(1, 0, C(1000), 70, D(2050, 12, 31)).SetPercentTaxable(c.Share);
        const TRetireAccounts& list = mgr.Accounts();
        EXPECT_EQ(TRetireResultTables::FinalBalanceTotal(list), C(1000));
        EXPECT_EQ(TRetireResultTables::FinalTaxableBalance(list), C(c.Taxed)) << c.Share;
        EXPECT_EQ(TRetireResultTables::FinalNonTaxableBalance(list), C(c.Free)) << c.Share;
        EXPECT_EQ(TRetireResultTables::FinalCapGainsBalance(list), C(c.CapGains)) << c.Share;
        // After its ledger an account still holds what it ended with.
        EXPECT_EQ(TRetireResultTables::BalanceAtEnd(list, D(2060, 12, 31)), C(1000));
        EXPECT_EQ(TRetireResultTables::BalanceAtEnd(list, D(2050, 11, 30)), C(900));
        a.IsActive = false;
        EXPECT_EQ(TRetireResultTables::FinalBalanceTotal(list), C(0));
    }
}

// The taxable and untaxed shares of 1,024.18 a quarter taxable are 256.045
// and 768.135: each goes to the even cent, and together they are the balance.
TEST_F(RetireResultTablesTest, FinalSharesOfAnExactHalfCentGoToTheEvenCent)
{
    for (const TAccountIncomeTaxedMethod model : {aitmIncome, aitmCapitalGains}) {
        TRetireActMgr mgr;
        TTaxTestAccount a(&mgr, nullptr);
        a.Taxable = true;
        a.FullyTaxable = false;
        a.SetTaxModel(model);
        a.MonthlyValues().AddMonth(1, 0, C(1024.18), 70, D(2050, 12, 31)).SetPercentTaxable(0.25);
        const bool gains = model == aitmCapitalGains;
        EXPECT_EQ(TRetireResultTables::FinalTaxableBalance(mgr.Accounts()), gains ? C(0) : C(256.04));
        EXPECT_EQ(TRetireResultTables::FinalCapGainsBalance(mgr.Accounts()), gains ? C(256.04) : C(0));
        EXPECT_EQ(TRetireResultTables::FinalNonTaxableBalance(mgr.Accounts()), C(768.14));
    }
}

TEST_F(RetireResultTablesTest, RegularSavingsPerDepositPeriod)
{
    Client.SetPayPerYear(26);
    Client.SetPayrollIncome(C(2000));
    TSavingsAct dollars(&Mgr, &Client, 0, sdsmAtRetirement, rpmAsNeeded, 5, 5, C(100), C(1000), 26, radmDollar, 0,
                        QStringLiteral("Dollars"), 1);
    TSavingsAct percent(&Mgr, &Client, 0, sdsmAtRetirement, rpmAsNeeded, 5, 5, Currency(5.0), C(1000), 0,
                        radmPercentOfPay, 0, QStringLiteral("Percent"), 2);
    // No deposits a year yet: nothing is saved.
    TSavingsAct unset(&Mgr, &Client, 0, sdsmAtRetirement, rpmAsNeeded, 5, 5, C(300), C(1000), -1, radmDollar, 0,
                      QStringLiteral("Unset"), 3);
    EXPECT_EQ(TRetireResultTables::CurrRetireSavings(Mgr.Accounts(), 12), C(216.67) + C(216.67));
    EXPECT_EQ(TRetireResultTables::CurrRetireSavings(Mgr.Accounts(), 26), C(100) + C(100));
    EXPECT_EQ(TRetireResultTables::CurrBalance(Mgr.Accounts()), C(3000));
    EXPECT_EQ(TRetireResultTables::CurrRetireSavings(Mgr.Accounts(), 0), C(0));
}

TEST_F(RetireResultTablesTest, RegularSavingsOfAnExactHalfCentGoToTheEvenCent)
{
    // 5 % of 2,561.10 is 128.055 a paycheck; 100.11 x 26 / 12 is 216.905 a month,
    // and 128.06 x 26 / 12 is 277.46.
    Client.SetPayPerYear(26);
    Client.SetPayrollIncome(C(2561.10));
    TSavingsAct dollars(&Mgr, &Client, 0, sdsmAtRetirement, rpmAsNeeded, 5, 5, C(100.11), C(1000), 26, radmDollar, 0,
                        QStringLiteral("Dollars"), 1);
    TSavingsAct percent(&Mgr, &Client, 0, sdsmAtRetirement, rpmAsNeeded, 5, 5, Currency(5.0), C(1000), 0,
                        radmPercentOfPay, 0, QStringLiteral("Percent"), 2);
    EXPECT_EQ(TRetireResultTables::CurrRetireSavings(Mgr.Accounts(), 26), C(100.11) + C(128.06));
    EXPECT_EQ(TRetireResultTables::CurrRetireSavings(Mgr.Accounts(), 12), C(216.90) + C(277.46));
}

} // namespace
