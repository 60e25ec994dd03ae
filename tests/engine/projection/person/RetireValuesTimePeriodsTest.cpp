#include "engine/projection/person/RetireValuesTimePeriods.h"

#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/tax/retirement/RetireActTaxInfo.h"

#include "../../../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A monthly table over a manager with two accounts and the side fund.
class RetireValuesTimePeriodsTest : public ::testing::Test
{
protected:
    RetireValuesTimePeriodsTest()
    {
        Pension.SetName(QStringLiteral("Pension"));
        Pension.Type = ratPension;
        Savings.SetName(QStringLiteral("Savings"));
        Savings.Type = ratSavings;
    }

    // Months from aFirst (a month end), aCount of them, each with aNeed for the client.
    void AddMonths(TDateTime aFirst, int aCount, Currency aNeed = Currency(1000))
    {
        TDateTime d = aFirst;
        for (int i = 0; i < aCount; ++i) {
            TRetireIncomeNeed& p = Table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d);
            p.SetNeed(csClient, aNeed);
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1));
        }
    }

    TRetireValuesTimePeriod& P(int i) { return Table[i]; }

    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestAccount Pension{&Mgr, &Client};
    TTestAccount Savings{&Mgr, &Client};
    TRetireSideFundAct SideFund{&Mgr};
    TRetireValuesMonthlyMonies Table{rmtMonthly, &Mgr, &SideFund};
};

TEST_F(RetireValuesTimePeriodsTest, ShortfallReadsADimeEitherSideOfZeroAsNone)
{
    struct Case
    {
        double Income;
        double Shortfall;
    };
    const Case cases[] = {{999.90, 0}, {1000.10, 0}, {999.89, 0.11}, {1000.11, -0.11}, {0, 1000}};
    for (const Case& c : cases) {
        Table.Clear();
        AddMonths(D(2030, 1, 31), 1);
        P(0).AddAccount(&Pension, rartRequired, C(c.Income), C(c.Income), C(c.Income), {}, {});
        EXPECT_EQ(P(0).Shortfall(), C(c.Shortfall)) << c.Income;
    }
}

TEST_F(RetireValuesTimePeriodsTest, FirstShortfallIgnoresShortfallsOfADimeOrLess)
{
    AddMonths(D(2030, 1, 31), 3);
    P(0).AddAccount(&Pension, rartRequired, {}, {}, C(1000), {}, {});
    P(1).AddAccount(&Pension, rartRequired, {}, {}, C(999.90), {}, {});
    P(2).AddAccount(&Pension, rartRequired, {}, {}, C(999.89), {}, {});
    EXPECT_EQ(Table.FirstShortfallIdx(), 2);
    EXPECT_FALSE(Table.HasShortfallInRange(0, 1));
    EXPECT_TRUE(Table.HasShortfallInRange(0, 2));
    EXPECT_FALSE(Table.HasShortfallInRange(2, 1));
}

TEST_F(RetireValuesTimePeriodsTest, PercentagesOfNeedAreCappedAndNeverDivideByZero)
{
    struct Case
    {
        double Need;
        double Income;
        double Funded;
        double Short;
    };
    const Case cases[] = {{1000, 1500, 100, 0}, {1000, 0, 0, 100}, {0, 500, 0, 0}, {3000, 1000, 33.33, 66.67}};
    for (const Case& c : cases) {
        Table.Clear();
        AddMonths(D(2030, 1, 31), 1, C(c.Need));
        if (c.Income > 0)
            P(0).AddAccount(&Pension, rartRequired, C(c.Income), C(c.Income), C(c.Income), {}, {});
        EXPECT_DOUBLE_EQ(P(0).PercentFunded(), c.Funded) << c.Need << " " << c.Income;
        EXPECT_DOUBLE_EQ(P(0).PercentShortfall(), c.Short) << c.Need << " " << c.Income;
    }
}

TEST_F(RetireValuesTimePeriodsTest, GuaranteedAdjustmentsFundButDoNotReduceTheShortfall)
{
    AddMonths(D(2030, 1, 31), 1);
    P(0).AddAccount(&Pension, rartRequired, {}, {}, C(600), {}, {});
    P(0).AddAccount(&Pension, rartGuaranteedAdj, {}, {}, C(400), {}, {});
    EXPECT_EQ(P(0).Shortfall(), C(400));
    EXPECT_DOUBLE_EQ(P(0).PercentFunded(), 100);
}

TEST_F(RetireValuesTimePeriodsTest, TransfersCountAsAccountIncomeButNotAgainstTheNeed)
{
    AddMonths(D(2030, 1, 31), 1);
    P(0).AddAccount(&Savings, rartTransfer, C(250), C(250), C(250), {}, C(5000));
    P(0).Accounts().Transfers().AddWithdrawal(&Savings, &Pension, 0, C(100), P(0).Date());
    EXPECT_EQ(P(0).Shortfall(), C(1000));
    EXPECT_EQ(P(0).IncomeByAccount(&Savings, {}, {}, rittAfterTax, false), C(350));
    EXPECT_EQ(P(0).IncomeByAccount(&Savings, {}, {rartTransfer}, rittAfterTax, false), C(0));
    EXPECT_EQ(P(0).IncomeByAccount(&Savings, {rartRequired}, {}, rittAfterTax, false), C(0));
}

TEST_F(RetireValuesTimePeriodsTest, AddingToAnAccountReplacesItsBalanceAndSumsItsAmounts)
{
    AddMonths(D(2030, 1, 31), 1);
    P(0).AddAccount(&Savings, rartRestrictedNeed, C(100), C(80), C(90), C(10), C(5000));
    P(0).AddAccount(&Savings, rartRestrictedNeed, C(50), C(40), C(45), C(5), C(4900));
    P(0).AddAccount(&Savings, rartRequired, C(20), C(20), C(20), {}, C(4880));
    ASSERT_EQ(P(0).Accounts().Count(), 1);
    const TRetireAccountIncome& e = P(0).Accounts().Items(0);
    EXPECT_EQ(e.Balance(), C(4880));
    EXPECT_EQ(e.GetTotalIncomeByType(rittPreTax), C(170));
    EXPECT_EQ(e.GetTotalIncome({rartRestrictedNeed}, {}, rittAfterTax), C(150));
    EXPECT_EQ(e.GetTaxableAfterTaxIncome({}, {rartRequired}), C(135));
    EXPECT_EQ(e.GetNonTaxableIncome({}, {}), C(15));

    P(0).AddBalanceToAct(&Savings, C(-10000));
    EXPECT_EQ(P(0).BalanceByAccount(&Savings), C(0));
    P(0).AddBalanceToAct(&Pension, C(10));
    EXPECT_EQ(P(0).Accounts().IndexOfAct(&Pension), -1);
    EXPECT_THROW(P(0).Accounts().AddActValues(&Pension, rartRequired, {}, {}, {}, {}, {}), ERangeError);
}

TEST_F(RetireValuesTimePeriodsTest, AveragingDividesCashFlowsButKeepsBalancesAsSummed)
{
    AddMonths(D(2030, 1, 31), 12);
    for (int i = 0; i < 12; ++i) {
        P(i).AddAccount(&Savings, rartRestrictedNeed, C(100), C(100), C(100), {}, C(10000 - 100 * i));
        P(i).AddIgnoredIncome(&Savings, C(10));
    }
    TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
    annual.SetCount(1);
    TRetireValuesTimePeriod& y = annual[0];
    y.Assign(P(11));
    for (int i = 0; i < 11; ++i)
        y.AddValues(P(i));
    EXPECT_EQ(y.IncomeByAccount(&Savings, {}, {}, rittPreTax, false), C(1200));
    EXPECT_EQ(y.BalanceByAccount(&Savings), C(8900));
    EXPECT_EQ(y.IgnoredIncome(), C(120));

    y.Accounts().AddActValues(&Savings, rartRequired, C(0.01), {}, {}, {}, C(8900));
    y.AverageValues(12);
    EXPECT_DOUBLE_EQ(y.Reciprocal(), 1.0 / 12);
    EXPECT_EQ(y.IncomeByAccount(&Savings, {rartRestrictedNeed}, {}, rittPreTax, false), C(100));
    // 0.01 / 12 rounds to nothing.
    EXPECT_EQ(y.IncomeByAccount(&Savings, {rartRequired}, {}, rittPreTax, false), C(0));
    EXPECT_EQ(y.BalanceByAccount(&Savings), C(8900));
    // The ignored income reads as a monthly average too, like the excess income.
    EXPECT_EQ(y.IncomeByAccount(&Savings, {}, {}, rittAfterTax, true), C(110));
}

// A list keeps the need income of its entries summed as they change: every
// way a month is posted, a year merged from months, a copy, an average and
// an average in place reads the need income its entries hold, transfers and
// guaranteed adjustments left out.
TEST_F(RetireValuesTimePeriodsTest, AListsNeedIncomeFollowsEveryWayItsEntriesChange)
{
    AddMonths(D(2030, 1, 31), 2);
    TRetireAccountIncomes& first = P(0).Accounts();
    P(0).AddAccount(&Pension, rartRequired, C(300), C(300), C(250), C(50), C(9000));
    P(0).AddAccount(&Savings, rartTransfer, C(100), C(100), C(100), {}, C(5000));
    P(0).AddAccount(&Pension, rartGuaranteedAdj, {}, {}, C(40), {}, C(9000));
    EXPECT_EQ(first.NeedIncome(), C(300));
    bool isNew = true;
    TRetireAccountIncome& savings = first.PostingEntry(&Savings, C(5000), isNew);
    EXPECT_FALSE(isNew);
    first.PostToEntry(savings, rartRestrictedNeed, C(100), C(100), C(70), C(30), C(4900), TTaxBracketTiers());
    P(0).AddBalanceOnly(&Pension, rartUnrestrictedNeed, C(8900));
    EXPECT_EQ(first.NeedIncome(), C(400));
    EXPECT_EQ(P(0).Shortfall(), C(600));

    TRetireAccountIncomes& second = P(1).Accounts();
    second.AddNew(&Pension, rartRequired, C(200), C(200), C(180), C(20), C(8700));
    second.AddActValues(&Pension, rartRequired, C(25), C(25), C(20), C(5), C(8680));
    EXPECT_EQ(second.NeedIncome(), C(225));

    TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
    annual.SetCount(1);
    TRetireValuesTimePeriod& year = annual[0];
    year.AssignPeriod(P(1));
    EXPECT_EQ(year.Accounts().NeedIncome(), C(225));
    year.AddPeriod(P(0));
    EXPECT_EQ(year.Accounts().NeedIncome(), C(625));

    TRetireAccountIncomes byEntry;
    byEntry.AddActValues(first.Items(0));
    byEntry.AddActValues(second.Items(0));
    byEntry.AddActValues(first.Items(1));
    EXPECT_EQ(byEntry.NeedIncome(), C(625));
    TRetireAccountIncomes copy;
    copy.Assign(first);
    EXPECT_EQ(copy.NeedIncome(), C(400));

    // Halves: the pension's 450 + 75 and the savings' 70 + 30.
    TRetireValuesTimePeriods avgs(rmtMonthlyAverage, &Mgr, &SideFund);
    avgs.SetCount(1);
    avgs[0].AssignAverage(year, 2);
    EXPECT_EQ(avgs[0].Accounts().NeedIncome(), C(312.50));
    year.AverageValues(2);
    EXPECT_EQ(year.Accounts().NeedIncome(), C(312.50));

    year.Clear();
    EXPECT_EQ(year.Accounts().NeedIncome(), C(0));
    year.AddAccount(&Savings, rartRequired, C(10), C(10), C(10), {}, C(1));
    EXPECT_EQ(year.Accounts().NeedIncome(), C(10));
}

TEST_F(RetireValuesTimePeriodsTest, AveragingOverNoMonthsChangesNothing)
{
    AddMonths(D(2030, 1, 31), 1);
    P(0).AddAccount(&Savings, rartRequired, C(100), C(100), C(100), {}, {});
    P(0).AverageValues(0);
    EXPECT_DOUBLE_EQ(P(0).Reciprocal(), 1.0);
    EXPECT_EQ(P(0).GrossIncome(), C(100));
}

// Eight months' sums (an eighth is exact, so halves are true halves),
// averaged into a period that held other entries before: each amount to the
// cent, halves to even; the need
// income follows the averaged flows; the balance stays as summed; only the
// taxes of the tax method's own records are averaged.
TEST_F(RetireValuesTimePeriodsTest, AnAverageIsItsSumDividedToTheCentInAReusedPeriod)
{
    struct Case
    {
        TRetireTaxMethod Method;
        Currency TierTaxes;
        Currency RecordTaxes;
    };
    for (const Case& c : {Case{rtmTaxWise, C(18.75), C(150)}, Case{rtmFlatTax, C(150), C(18.75)}}) {
        SCOPED_TRACE(static_cast<int>(c.Method));
        Mgr.Settings().SetTaxMethod(c.Method);
        TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
        annual.SetCount(1);
        TRetireValuesTimePeriod& year = annual[0];
        year.SetNeed(csClient, C(1000));
        TTaxBracketTiers tiers;
        tiers.Add(15, 15, C(850.30), C(150));
        year.AddAccount(&Pension, rartRequired, C(1000.30), C(1000.30), C(850.30), {}, C(9000), &tiers);
        year.AddAccount(&Savings, rartTransfer, C(120), {}, C(120), {}, C(400));
        year.AddAccount(&Savings, rartRestrictedNeed, C(0.20), {}, {}, C(0.20), C(400));
        year.ActTaxes().Add(&Pension, C(1000.30), C(1000.30), C(850.30), C(150), {}, 15);

        TRetireValuesTimePeriods avgs(rmtMonthlyAverage, &Mgr, &SideFund);
        avgs.SetCount(1);
        TRetireValuesTimePeriod& avg = avgs[0];
        // What the period held before: Savings first, a required draw and two tiers.
        TTaxBracketTiers old;
        old.Add(10, 10, C(90), C(10));
        old.Add(22, 22, C(78), C(22));
        avg.AddAccount(&Savings, rartRequired, C(999), C(999), C(999), C(999), C(1), &old);
        avg.AddAccount(&Pension, rartRequired, C(5), C(5), C(5), {}, C(1));

        avg.AssignAverage(year, 8);
        EXPECT_DOUBLE_EQ(avg.Reciprocal(), 0.125);
        ASSERT_EQ(avg.Accounts().Count(), 2);
        EXPECT_EQ(avg.Accounts().Items(0).Account(), &Pension);
        // 1000.30 / 8 = 125.0375, 850.30 / 8 = 106.2875.
        EXPECT_EQ(avg.IncomeByAccount(&Pension, {}, {}, rittPreTax, false), C(125.04));
        EXPECT_EQ(avg.IncomeByAccount(&Pension, {}, {}, rittAfterTax, false), C(106.29));
        EXPECT_EQ(avg.BalanceByAccount(&Pension), C(9000));
        // 0.20 / 8 = 0.025: half to even.
        EXPECT_EQ(avg.IncomeByAccount(&Savings, {rartRestrictedNeed}, {}, rittAfterTax, false), C(0.02));
        EXPECT_EQ(avg.IncomeByAccount(&Savings, {rartTransfer}, {}, rittAfterTax, false), C(15));
        EXPECT_EQ(avg.IncomeByAccount(&Savings, {rartRequired}, {}, rittPreTax, false), C(0));
        EXPECT_FALSE(avg.Accounts().Items(1).CashFlowTypes().Contains(rartRequired));
        EXPECT_EQ(avg.BalanceByAccount(&Savings), C(400));
        // Need 125 less 106.29 and 0.02; the transfer covers none of it.
        EXPECT_EQ(avg.Shortfall(), C(18.69));
        const TTaxBracketTiers& avgTiers = avg.Accounts().Items(0).TaxTiers();
        ASSERT_EQ(avgTiers.Count(), 1);
        EXPECT_EQ(avgTiers[0].AfterTaxIncome(), C(850.30));
        EXPECT_EQ(avgTiers[0].TaxesPaid(), c.TierTaxes);
        EXPECT_EQ(avg.Accounts().Items(1).TaxTiers().Count(), 0);
        ASSERT_EQ(avg.ActTaxes().Count(), 1);
        EXPECT_EQ(avg.ActTaxes()[0].TaxesPaid(), c.RecordTaxes);
        // The sum itself is left as it was.
        EXPECT_EQ(year.IncomeByAccount(&Pension, {}, {}, rittPreTax, false), C(1000.30));
        EXPECT_EQ(year.Accounts().Items(0).TaxTiers()[0].TaxesPaid(), C(150));
    }
}

// The taxable part of a flow is averaged on its own, to the cent with halves
// to even: for a fully taxable flow it is the averaged pre-tax income, for a
// partly taxable one less.
TEST_F(RetireValuesTimePeriodsTest, AnAverageDividesTheTaxablePartOfEachFlowOnItsOwn)
{
    TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
    annual.SetCount(1);
    TRetireValuesTimePeriod& year = annual[0];
    year.AddAccount(&Pension, rartRequired, C(1000.30), C(1000.30), C(850.30), {}, C(9000));
    year.AddAccount(&Pension, rartRestrictedNeed, C(100.04), C(60.04), C(50), C(40), C(9000));
    TRetireValuesTimePeriods avgs(rmtMonthlyAverage, &Mgr, &SideFund);
    avgs.SetCount(1);
    avgs[0].AssignAverage(year, 8);

    const TRetireAccountIncome& e = avgs[0].Accounts().Items(0);
    const struct
    {
        TRetireAccountRequestType Type;
        Currency PreTax;
        Currency Taxable;
    } expected[] = {
        // 1000.30 / 8 = 125.0375.
        {rartRequired, C(125.04), C(125.04)},
        // 100.04 / 8 = 12.505 and 60.04 / 8 = 7.505: both halves go to the even cent.
        {rartRestrictedNeed, C(12.50), C(7.50)},
    };
    for (const auto& x : expected) {
        SCOPED_TRACE(static_cast<int>(x.Type));
        const TRetireCashFlow* f = e.CashFlow(x.Type);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PreTaxIncome, x.PreTax);
        EXPECT_EQ(f->TaxableIncome, x.Taxable);
    }
}

// Averaged in place, a flow's taxable part is divided as it was summed, not
// matched against the pre-tax income already divided: a partly taxable sum
// whose taxable part equals its own average stays partly taxable.
TEST_F(RetireValuesTimePeriodsTest, AnAverageInPlaceDividesTheTaxablePartAsSummed)
{
    const struct
    {
        int Count;
        Currency PreTax, Taxable;
        Currency AvgPreTax, AvgTaxable;
    } cases[] = {
        {2, C(200), C(100), C(100), C(50)},
        {4, C(400), C(100), C(100), C(25)},
        // Fully taxable: both read the same average.
        {8, C(1000.30), C(1000.30), C(125.04), C(125.04)},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.Count);
        TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
        annual.SetCount(1);
        TRetireValuesTimePeriod& year = annual[0];
        year.AddAccount(&Pension, rartRequired, x.PreTax, x.Taxable, x.Taxable, {}, C(9000));
        year.AverageValues(x.Count);
        const TRetireCashFlow* f = year.Accounts().Items(0).CashFlow(rartRequired);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PreTaxIncome, x.AvgPreTax);
        EXPECT_EQ(f->TaxableIncome, x.AvgTaxable);
    }
}

TEST_F(RetireValuesTimePeriodsTest, ExcessIncomeComesFromTheSideFundByTheTablesMoneyType)
{
    AddMonths(D(2030, 1, 31), 3);
    SideFund.DepositExcess(&Savings, rartRequired, C(30), D(2030, 1, 31));
    SideFund.DepositExcess(&Savings, rartRestrictedNeed, C(20), D(2030, 2, 28));
    SideFund.DepositExcess(&Pension, rartRequired, C(70), D(2030, 2, 28));
    SideFund.DepositExcess(&Savings, rartRequired, C(-5), D(2030, 3, 31));
    P(1).AddAccount(&Savings, rartRequired, {}, {}, {}, {}, {});

    EXPECT_EQ(P(1).IncomeByAccount(&Savings, {}, {}, rittAfterTax, true), C(20));
    EXPECT_EQ(P(1).IncomeByAccount(&Savings, {}, {rartRestrictedNeed}, rittAfterTax, true), C(0));
    EXPECT_EQ(P(1).IncomeByAccount(&Savings, {}, {}, rittAfterTax, false), C(0));
    EXPECT_EQ(P(1).IncomeByAccountType(ratSavings, rittAfterTax, true), C(20));
    EXPECT_EQ(P(1).IncomeByAccountType(ratSavings, rittPreTax, true), C(0));

    TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
    TRetireIncomeNeed& y = annual.Add(TRetirementStatusSet{csClient}, itpFirstRetired, D(2030, 12, 31));
    auto& yp = static_cast<TRetireValuesTimePeriod&>(y);
    yp.AddAccount(&Savings, rartRequired, {}, {}, {}, {}, {});
    yp.AddAccount(&Pension, rartRequired, {}, {}, {}, {}, {});
    EXPECT_EQ(yp.IncomeByAccount(&Savings, {}, {}, rittAfterTax, true), C(50));
    EXPECT_EQ(yp.IncomeByAccountType({csClient}, {ratSavings, ratPension}, {}, {}, rittAfterTax, true), C(120));
}

TEST_F(RetireValuesTimePeriodsTest, IgnoredIncomeCountsPerAccountUnlessTheSideFundIsForTheYear)
{
    AddMonths(D(2030, 12, 31), 1);
    P(0).AddAccount(&Savings, rartRequired, {}, {}, {}, {}, {});
    P(0).AddIgnoredIncome(&Savings, C(40));
    P(0).AddIgnoredIncome(&Savings, C(2));
    EXPECT_EQ(P(0).IncomeByAccount(&Savings, {}, {}, rittAfterTax, true), C(42));
    Mgr.Settings().SetHandleExcessIncome(rheiSideFundForYear);
    EXPECT_EQ(P(0).IncomeByAccount(&Savings, {}, {}, rittAfterTax, true), C(0));
    EXPECT_EQ(P(0).IncomeByAccountType(ratSavings, rittAfterTax, true), C(42));
    EXPECT_EQ(Table.TotalIgnoredIncome(), C(42));
}

TEST_F(RetireValuesTimePeriodsTest, OwnerFiltersSkipAccountsWithoutAPerson)
{
    AddMonths(D(2030, 1, 31), 1);
    P(0).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(100));
    P(0).AddAccount(&SideFund, rartRestrictedNeed, {}, {}, C(5), {}, C(50));
    EXPECT_EQ(P(0).BalanceByAccountType(csClient, ratSavings), C(100));
    EXPECT_EQ(P(0).BalanceByAccountType(csSpouse, ratSavings), C(0));
    EXPECT_EQ(P(0).BalanceByAccountType(csClient, ratSideFund), C(0));
    EXPECT_EQ(P(0).SideFundBalance(), C(50));
    EXPECT_EQ(P(0).GetSideFundIncome(rittAfterTax), C(5));
    EXPECT_EQ(P(0).TotalBalance(), C(150));
    EXPECT_EQ(P(0).Accounts().GetAccountByType(csSpouse, ratSideFund), &SideFund);
    EXPECT_EQ(P(0).Accounts().GetAccountByType(csSpouse, ratSavings), nullptr);
    EXPECT_TRUE(Table.HasSideFundBalance());
}

TEST_F(RetireValuesTimePeriodsTest, DateAndYearLookups)
{
    AddMonths(D(2030, 7, 31), 20); // July 2030 to February 2032
    EXPECT_EQ(Table.IndexOfDate(D(2030, 7, 31)), 0);
    EXPECT_EQ(Table.IndexOfDate(D(2032, 2, 29)), 19);
    EXPECT_EQ(Table.IndexOfDate(D(2031, 3, 31)), 8);
    EXPECT_EQ(Table.IndexOfDate(D(2031, 3, 15)), -1);
    EXPECT_EQ(Table.IndexOfDate(D(2030, 6, 30)), -1);

    EXPECT_EQ(Table.ByYear(2029), nullptr);
    EXPECT_EQ(Table.ByYear(2033), nullptr);
    ASSERT_NE(Table.ByYear(2031), nullptr);
    EXPECT_EQ(Table.ByYear(2031)->Date(), D(2031, 1, 31));
    EXPECT_EQ(Table.GetStartOfYearIdx(2032), 18);
    EXPECT_EQ(Table.GetYearEndIndex(0, 2030), 5);
    EXPECT_EQ(Table.GetYearEndIndex(19, 2032), 19);

    struct Case
    {
        int Year;
        int Start;
        int End;
    };
    for (const Case& c : {Case{2030, 0, 5}, Case{2031, 6, 17}, Case{2032, 18, 19}}) {
        int s = -7, e = -7;
        Table.GetIndexesForYear(c.Year, s, e);
        EXPECT_EQ(s, c.Start) << c.Year;
        EXPECT_EQ(e, c.End) << c.Year;
    }
    int s = -7, e = -7;
    Table.GetIndexesForYear(2029, s, e);
    EXPECT_EQ(s, -7);
    EXPECT_EQ(e, -7);
    EXPECT_THROW(Table.GetIndexesForYear(2034, s, e), ERangeError);

    Table.UpdateAnnualIndexes();
    ASSERT_EQ(Table.AnnualIndexes().size(), 3u);
    EXPECT_EQ(Table.AnnualIndexes()[1].StartIdx, 6);
    EXPECT_EQ(Table.AnnualIndexes()[1].EndIdx, 17);
}

TEST_F(RetireValuesTimePeriodsTest, RetireRateGivesEachMonthItsGrowthFactor)
{
    AddMonths(D(2030, 12, 31), 3); // 0, 31 and 28 days
    Table.SetRetireRate(6);
    EXPECT_DOUBLE_EQ(Table.RetireRate365(), std::pow(1.06, 1.0 / 365));
    EXPECT_DOUBLE_EQ(P(0).MonthlyRate(), 0);
    EXPECT_NEAR(P(1).MonthlyRate(), std::pow(1.06, 31.0 / 365), 1e-13);
    EXPECT_NEAR(P(2).MonthlyRate(), std::pow(1.06, 28.0 / 365), 1e-13);

    // The setter refreshes the periods even when the rate is unchanged.
    P(1).SetMonthlyRate(5);
    Table.SetRetireRate(6);
    EXPECT_NEAR(P(1).MonthlyRate(), std::pow(1.06, 31.0 / 365), 1e-13);

    Table.Clear();
    AddMonths(D(2031, 12, 31), 3); // January and February 2032 are in a leap year
    Table.SetRetireRate(6);
    EXPECT_NEAR(P(2).MonthlyRate(), std::pow(1.06, 29.0 / 366), 1e-13);

    // Each new rate gives every month its own factor again, 0 included.
    Table.SetRetireRate(4);
    EXPECT_NEAR(P(1).MonthlyRate(), std::pow(1.04, 31.0 / 366), 1e-13);
    EXPECT_NEAR(P(2).MonthlyRate(), std::pow(1.04, 29.0 / 366), 1e-13);
    Table.SetRetireRate(0);
    EXPECT_EQ(P(1).MonthlyRate(), 1.0);
    EXPECT_EQ(P(2).MonthlyRate(), 1.0);
    TRetireValuesTimePeriods fresh(rmtMonthly, &Mgr, &SideFund);
    fresh.Add(TRetirementStatusSet{csClient}, itpFirstRetired, D(2030, 12, 31));
    fresh.Add(TRetirementStatusSet{csClient}, itpFirstRetired, D(2031, 1, 31));
    fresh.SetRetireRate(0);
    EXPECT_EQ(fresh[1].Days(), 31);
    EXPECT_EQ(fresh[1].MonthlyRate(), 1.0);
}

TEST_F(RetireValuesTimePeriodsTest, CountAddsEmptyPeriodsAndDropsSurplusOnes)
{
    AddMonths(D(2030, 1, 31), 3);
    Table.SetCount(1);
    EXPECT_EQ(Table.Count(), 1);
    Table.SetCount(4);
    ASSERT_EQ(Table.Count(), 4);
    EXPECT_EQ(P(3).Date(), 0);
    EXPECT_TRUE(P(3).RetireStatus().IsEmpty());
}

TEST_F(RetireValuesTimePeriodsTest, CommaTextHasOneColumnPairPerAccountSortedByName)
{
    AddMonths(D(2030, 1, 31), 2);
    P(0).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(100));
    P(1).AddAccount(&Pension, rartRequired, {}, {}, C(900), {}, {});
    const QString text = Table.CommaText();
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Date,Days,Client's Age,Client Alive, Client Retired, Spouse's Age, Spouse "
                                       "Alive, Spouse Retire, Income Needed,Monthly ROR,Pension Income,Pension "
                                       "Balance,Savings Income,Savings Balance,Total Income,Shortfall,Total Need, "
                                       "Client Need, Spouse Need"));
    for (const QString& line : lines)
        EXPECT_EQ(line.count(u',') + 1, 10 + 2 * 2 + 5) << line.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1/31/2030,0,")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",0.00,0.00,10.00,100.00,10.00,990.00,1000.00,1000.00,0.00")))
        << lines[1].toStdString();
}

TEST_F(RetireValuesTimePeriodsTest, MergingTablesKeepsAccountOrderAndCarriesTransfersAndRates)
{
    TTaxBracketTiers tiers;
    tiers.Add(12, 12, C(88), C(12));
    AddMonths(D(2030, 1, 31), 2);
    P(0).AddAccount(&Savings, rartRequired, C(100), C(100), C(88), {}, C(500), &tiers);
    P(1).AddAccount(&Pension, rartRequired, C(50), C(50), C(50), {}, {});
    P(1).AddAccount(&Savings, rartRequired, C(100), C(100), C(88), {}, C(400), &tiers);
    P(1).Accounts().Transfers().AddWithdrawal(&Savings, &Pension, 0, C(5), P(1).Date());

    TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
    annual.SetCount(1);
    annual[0].Assign(P(0));
    annual[0].AddValues(P(1));
    const TRetireAccountIncomes& a = annual[0].Accounts();
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Items(0).Account(), &Savings);
    EXPECT_EQ(a.Items(1).Account(), &Pension);
    EXPECT_EQ(a.Items(0).Balance(), C(500));
    EXPECT_EQ(a.TaxesPaid(), C(24));
    EXPECT_EQ(a.Transfers().Count(), 1);
    EXPECT_EQ(a.TaxRates(), std::vector<double>{12});
    EXPECT_EQ(annual[0].TaxesPaid(), C(24));
    EXPECT_EQ(annual[0].IncomeByAccount(&Savings, {}, {}, rittPreTax, false), C(205));
}

// The run totals set out their accounts first and then take in a year's
// entries: an entry with nothing in it yet takes the year's amounts, and its
// tiers by bracket however the year's entry lists them; one with amounts adds
// to them.
TEST_F(RetireValuesTimePeriodsTest, EntriesSetOutFirstTakeInTheirAmountsAndTiersByBracket)
{
    for (const bool listedByBracket : {true, false}) {
        SCOPED_TRACE(listedByBracket);
        TRetireAccountIncomes year;
        year.Add(&Savings, rartRequired, C(100), C(90), C(80), C(10), C(400));
        year.Add(&Savings, rartUnrestrictedNeed, C(20), C(20), C(15), {}, C(380));
        year.Add(&Pension, rartRequired, C(50), C(50), C(50), {}, {});
        // Written a tier at a time, as a posting writes them, without the sort.
        TTaxBracketTiers& tiers = year.ByAct(&Savings)->TaxTiers();
        tiers.Add(listedByBracket ? 12 : 22, 10, C(8), C(1));
        tiers.Add(listedByBracket ? 22 : 12, 10, C(7), C(3));

        TRetireAccountIncomes totals;
        totals.Add(&Pension, rartRequired, C(5), C(5), C(5), {}, C(9));
        totals.AddAccountsOf(year);
        totals.AddEntries(year);
        ASSERT_EQ(totals.Count(), 2);
        const TRetireAccountIncome& savings = totals.Items(1);
        EXPECT_EQ(savings.Balance(), C(380));
        EXPECT_EQ(savings.CashFlowTypes(), (TRetireAccountRequestTypeSet{rartRequired, rartUnrestrictedNeed}));
        EXPECT_EQ(savings.GetTotalIncomeByType(rittPreTax), C(120));
        EXPECT_EQ(savings.GetTaxableAfterTaxIncome({}, {}), C(95));
        EXPECT_EQ(savings.GetNonTaxableIncome({}, {}), C(10));
        ASSERT_EQ(savings.TaxTiers().Count(), 2);
        EXPECT_EQ(savings.TaxTiers()[0].IncomeTaxBracketValue(), 12);
        EXPECT_EQ(savings.TaxTiers()[0].AfterTaxIncome(), listedByBracket ? C(8) : C(7));
        EXPECT_EQ(savings.TaxTiers()[1].IncomeTaxBracketValue(), 22);
        EXPECT_FALSE(savings.TiersMergedNear());
        EXPECT_EQ(totals.Items(0).GetTotalIncomeByType(rittPreTax), C(55));
        EXPECT_EQ(totals.Items(0).Balance(), C(9));
        // 105 of Savings' after-tax income and 55 of Pension's cover need.
        EXPECT_EQ(totals.NeedIncome(), C(160));
    }
}

// Months list their accounts in changing orders and subsets: a sum holds
// each account once, in the order first seen, with every month's amounts.
TEST_F(RetireValuesTimePeriodsTest, MergingMonthsOfChangingAccountsSumsEachAccountOnceInFirstSeenOrder)
{
    TTestAccount annuity{&Mgr, &Client};
    AddMonths(D(2030, 1, 31), 4);
    const struct
    {
        int Month;
        TTestAccount* Account;
        TRetireAccountRequestType Type;
        double PreTax;
    } posts[] = {{0, &Savings, rartRequired, 100},       {0, &Pension, rartRequired, 50},
                 {1, &Pension, rartRequired, 51},        {2, &annuity, rartRequired, 7},
                 {2, &Savings, rartUnrestrictedNeed, 20}, {3, &Savings, rartRequired, 101},
                 {3, &Pension, rartTransfer, 5},         {3, &annuity, rartRequired, 8}};
    for (const auto& p : posts)
        P(p.Month).AddAccount(p.Account, p.Type, C(p.PreTax), C(p.PreTax), C(p.PreTax), {}, C(p.Month));

    TRetireValuesTimePeriods annual(rmtAnnualTotal, &Mgr, &SideFund);
    annual.SetCount(1);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The second pass sums into the periods' kept entries.
        annual[0].Assign(P(0));
        for (int m = 1; m < 4; ++m)
            annual[0].AddValues(P(m));
        const TRetireAccountIncomes& a = annual[0].Accounts();
        ASSERT_EQ(a.Count(), 3);
        EXPECT_EQ(a.Items(0).Account(), &Savings);
        EXPECT_EQ(a.Items(1).Account(), &Pension);
        EXPECT_EQ(a.Items(2).Account(), &annuity);
        EXPECT_EQ(a.Items(0).GetTotalIncomeByType(rittPreTax), C(221));
        EXPECT_EQ(a.Items(0).CashFlow(rartUnrestrictedNeed)->PreTaxIncome, C(20));
        EXPECT_EQ(a.Items(1).GetTotalIncomeByType(rittPreTax), C(106));
        EXPECT_EQ(a.Items(1).NeedIncome(), C(101)) << "a transfer covers no need";
        EXPECT_EQ(a.Items(2).GetTotalIncomeByType(rittPreTax), C(15));
        EXPECT_EQ(annual[0].Shortfall(), C(4000 - 337));
    }

    // A period cleared and refilled with other request types keeps none of
    // the amounts its reused entries held.
    P(3).Clear();
    P(3).SetNeed(csClient, C(1000));
    P(3).AddAccount(&Pension, rartUnrestrictedNeed, C(9), C(9), C(9), {}, {});
    const TRetireAccountIncome& e = P(3).Accounts().Items(0);
    EXPECT_EQ(e.CashFlow(rartRequired), nullptr);
    EXPECT_EQ(e.CashFlow(rartTransfer), nullptr);
    EXPECT_EQ(e.GetTotalIncomeByType(rittPreTax), C(9));
    EXPECT_EQ(P(3).Shortfall(), C(991));
    annual[0].Assign(P(3));
    annual[0].AddValues(P(1));
    ASSERT_EQ(annual[0].Accounts().Count(), 1);
    EXPECT_EQ(annual[0].Accounts().Items(0).GetTotalIncomeByType(rittPreTax), C(60));
    EXPECT_EQ(annual[0].Accounts().Items(0).CashFlow(rartTransfer), nullptr);
}

// An account that pays nothing still shows in the month with its balance,
// under the request type, even in an entry a cleared month reuses.
TEST_F(RetireValuesTimePeriodsTest, ABalanceOnlyPostingShowsTheAccountWithNothingPaid)
{
    AddMonths(D(2030, 1, 31), 1);
    P(0).AddAccount(&Savings, rartRequired, C(50), C(50), C(45), C(5), C(1000));
    P(0).Clear();
    P(0).SetNeed(csClient, C(100));
    P(0).AddBalanceOnly(&Savings, rartRequired, C(950));
    ASSERT_EQ(P(0).Accounts().Count(), 1);
    const TRetireAccountIncome& e = P(0).Accounts().Items(0);
    EXPECT_EQ(e.Account(), &Savings);
    EXPECT_EQ(e.Balance(), C(950));
    ASSERT_NE(e.CashFlow(rartRequired), nullptr);
    EXPECT_EQ(e.CashFlow(rartRequired)->PreTaxIncome, Currency()) << "the cleared entry's flow shows through";
    EXPECT_EQ(e.GetTotalIncomeByType(rittAfterTax), Currency());
    EXPECT_EQ(e.NeedIncome(), Currency());
    EXPECT_EQ(P(0).Shortfall(), C(100));

    // A later posting of the same account adds to that entry.
    P(0).AddBalanceOnly(&Savings, rartTransfer, C(940));
    P(0).AddAccount(&Savings, rartRequired, C(30), C(30), C(30), {}, C(910));
    P(0).AddBalanceOnly(&Pension, rartRequired, C(7));
    ASSERT_EQ(P(0).Accounts().Count(), 2);
    EXPECT_EQ(e.Balance(), C(910));
    EXPECT_EQ(e.CashFlowTypes(), (TRetireAccountRequestTypeSet{rartRequired, rartTransfer}));
    EXPECT_EQ(e.CashFlow(rartRequired)->PreTaxIncome, C(30));
    EXPECT_EQ(e.CashFlow(rartTransfer)->PreTaxIncome, Currency());
    EXPECT_EQ(P(0).Accounts().Items(1).Balance(), C(7));
    EXPECT_EQ(P(0).Shortfall(), C(70));
}

TEST_F(RetireValuesTimePeriodsTest, IncomeAllocationMonthRanges)
{
    AddMonths(D(2030, 6, 30), 30);
    int first = 0, last = 0;
    Table.GeStartEndIndexes(1, 0, 1, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 12);
    Table.GeStartEndIndexes(2, 1, 2, first, last); // calendar 2031: July 2030 is index 1
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 18);
    Table.GeStartEndIndexes(1, 3, 4, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}


// Clear keeps a period's growth rate and its transfers; a period the table
// takes again after its Clear starts from nothing, as a new one does.
TEST_F(RetireValuesTimePeriodsTest, ClearKeepsRateAndTransfersAndAReusedPeriodStartsEmpty)
{
    AddMonths(D(2030, 1, 31), 2);
    const auto fill = [this](TRetireValuesTimePeriod& p) {
        p.AddAccount(&Pension, rartRequired, C(500), C(500), C(400), {}, C(9000));
        p.AddIgnoredIncome(&Savings, C(20));
        p.SetNewSavingsBalance(C(700));
        p.SetMonthlyRate(1.004);
        p.AverageValues(2);
        p.Accounts().Transfers().AddDeposit(&Savings, &Pension, 0, C(50), p.Date());
        p.TaxTiers().Description() << QStringLiteral("a tier");
    };
    fill(P(1));
    P(1).Clear();
    EXPECT_EQ(P(1).Accounts().Count(), 0);
    EXPECT_EQ(P(1).IgnoredIncome(), C(0));
    EXPECT_EQ(P(1).NewSavingsBalance(), C(0));
    EXPECT_EQ(P(1).Reciprocal(), 1.0);
    EXPECT_EQ(P(1).MonthlyRate(), 1.004);
    EXPECT_EQ(P(1).Accounts().Transfers().Count(), 1);

    fill(P(0));
    const TRetireValuesTimePeriod* reused = &P(0);
    Table.Clear();
    AddMonths(D(2031, 1, 31), 2);
    ASSERT_EQ(&P(0), reused) << "the table refills its periods in place";
    TRetireValuesTimePeriod& p = P(0);
    EXPECT_EQ(p.Accounts().Count(), 0);
    EXPECT_EQ(p.Accounts().Transfers().Count(), 0);
    EXPECT_EQ(p.IgnoredIncome(), C(0));
    EXPECT_EQ(p.NewSavingsBalance(), C(0));
    EXPECT_EQ(p.MonthlyRate(), 0);
    EXPECT_EQ(p.Reciprocal(), 1.0);
    EXPECT_TRUE(p.TaxTiers().Description().isEmpty());
    EXPECT_EQ(p.NumberOfMonths(), 1);
    EXPECT_EQ(p.Need(csClient), C(1000));
}

} // namespace

// A recalculation clears the table and fills it again in the same periods'
// memory: nothing of the last run may show through.
TEST_F(RetireValuesTimePeriodsTest, RefilledPeriodsCarryNothingOfTheLastFill)
{
    TTaxBracketTiers tiers;
    tiers.Add(12, 12, C(88), C(12));
    AddMonths(D(2030, 1, 31), 2, C(1000));
    Table.SetRetireRate(6);
    for (int i = 0; i < 2; ++i) {
        TRetireValuesTimePeriod& p = P(i);
        p.AddAccount(&Savings, rartRequired, C(100), C(100), C(88), {}, C(500), &tiers);
        p.Accounts().Transfers().AddWithdrawal(&Savings, &Pension, 0, C(5), p.Date());
        p.AddIgnoredIncome(&Pension, C(40));
        p.ActTaxes().Add(&Savings, C(100), C(100), C(88), C(12), {}, 12);
        p.CustomExpenses().Add(-1, cettNotTaxed, C(300));
        p.ShortfallBrackets().Add(12, C(50));
        p.TaxTiers().Add(C(20000), 10);
        p.TaxTiers().Description().append(QStringLiteral("10%"));
        p.SetNewSavingsBalance(C(7));
        p.SetNewSavingsIncome(C(3));
        p.SetAge(csClient, 65.5);
        p.SetAlive(csSpouse, false);
        p.SetYearsRetired(csClient, 2);
        p.SetEOYDate(D(2030, 12, 31));
    }
    P(1).AverageValues(2);
    const TRetireValuesTimePeriod* first = &P(0);

    Table.Clear();
    AddMonths(D(2031, 1, 31), 3, C(2000));
    ASSERT_EQ(&P(0), first) << "the cleared periods are not refilled";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRetireValuesTimePeriod& p = P(i);
        EXPECT_EQ(p.Year(), 2031);
        EXPECT_EQ(p.Accounts().Count(), 0);
        EXPECT_EQ(p.Accounts().Transfers().Count(), 0);
        EXPECT_TRUE(p.Accounts().TaxRates().empty());
        EXPECT_TRUE(p.Accounts().WithdrawalRates().empty());
        EXPECT_EQ(p.IgnoredIncome(), C(0));
        EXPECT_EQ(p.ActTaxes().Count(), 0);
        EXPECT_EQ(p.CustomExpenses().Count(), 0);
        EXPECT_EQ(P(i).ShortfallBrackets().Count(), 0);
        EXPECT_EQ(P(i).TaxTiers().Count(), 0);
        EXPECT_TRUE(P(i).TaxTiers().Description().isEmpty());
        EXPECT_EQ(p.NewSavingsBalance(), C(0));
        EXPECT_EQ(p.NewSavingsIncome(), C(0));
        EXPECT_EQ(p.MonthlyRate(), 0);
        EXPECT_EQ(p.Reciprocal(), 1.0);
        EXPECT_EQ(p.NumberOfMonths(), 1);
        EXPECT_EQ(p.Age(csClient), 0);
        EXPECT_TRUE(p.Alive(csSpouse));
        EXPECT_EQ(p.YearsRetired(csClient), 0);
        EXPECT_EQ(p.EOYDate(), 0);
        EXPECT_EQ(p.TotalNeed(), C(2000));
        EXPECT_EQ(p.Shortfall(), C(2000));
    }
}

TEST_F(RetireValuesTimePeriodsTest, AnAccountAddedAfterAClearHoldsOnlyItsNewTiers)
{
    // Cleared entries hand their tier room on: what was in it must not come back.
    TTaxBracketTiers first;
    first.Add(12, 12, C(88), C(12));
    first.Add(22, 22, C(78), C(22));
    TTaxBracketTiers second;
    second.Add(10, 10, C(45), C(5));
    AddMonths(D(2030, 1, 31), 1);
    TRetireAccountIncomes& a = P(0).Accounts();
    a.Add(&Savings, rartRequired, C(200), C(200), C(166), {}, C(500), &first);
    a.Add(&Pension, rartRequired, C(100), C(100), C(100), {}, {}, &first);
    a.Clear();
    a.Add(&Pension, rartRequired, C(50), C(50), C(45), {}, {}, &second);
    a.Add(&Savings, rartRequired, C(30), C(30), C(30), {}, C(300));
    ASSERT_EQ(a.Count(), 2);
    const TTaxBracketTiers& pension = a.Items(0).TaxTiers();
    ASSERT_EQ(pension.Count(), 1);
    EXPECT_EQ(pension[0].TaxRate1(), 10);
    EXPECT_EQ(pension[0].AfterTaxIncome(), C(45));
    EXPECT_EQ(pension[0].TaxesPaid(), C(5));
    EXPECT_EQ(a.Items(1).TaxTiers().Count(), 0);
    EXPECT_EQ(a.TaxesPaid(), C(5));
    EXPECT_EQ(a.IncomeByAccountAndEffectiveBracket(&Savings, 12), C(0));
    EXPECT_EQ(a.TaxRates(), std::vector<double>{10});
}

// A draw's later balances go to the months after the draw's, whichever place
// the account holds in each month and whether it is listed there yet; the
// last month of the table ends the spread.
TEST_F(RetireValuesTimePeriodsTest, SpreadBalancesReachEachLaterMonthsEntryOfTheAccount)
{
    AddMonths(D(2030, 1, 31), 5);
    P(1).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(900));
    P(2).AddAccount(&Pension, rartRequired, {}, {}, C(20), {}, C(50));
    P(2).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(800));
    P(4).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(700));

    TRetireUpdatedBalances updated;
    for (int m = 1; m <= 5; ++m)
        updated.Add(P(0).Date(), C(5000 - 100 * m));
    Table.SpreadUpdatedBalances(&Savings, 0, updated);
    EXPECT_EQ(updated.Count(), 0);

    const struct
    {
        int Month;
        int Place;
        double Balance;
    } expected[] = {{1, 0, 4900}, {2, 1, 4800}, {3, 0, 4700}, {4, 0, 4600}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Month);
        const TRetireAccountIncomes& acts = P(e.Month).Accounts();
        ASSERT_LT(e.Place, acts.Count());
        EXPECT_EQ(acts.Items(e.Place).Account(), &Savings);
        EXPECT_EQ(acts.Items(e.Place).Balance(), C(e.Balance));
    }
    EXPECT_EQ(P(2).BalanceByAccount(&Pension), C(50));
    EXPECT_EQ(P(3).Accounts().Count(), 1);
    EXPECT_EQ(P(0).Accounts().Count(), 0);
}

// The list keeps where each account's last spread ended; a later spread starts
// there only where that entry is the account's. Here the place kept for the
// savings (first, in the last month) holds the pension in the month the next
// spread starts with, and the pension's kept place the savings.
TEST_F(RetireValuesTimePeriodsTest, SpreadBalancesOfAlternatingAccountsKeepToTheirOwnEntries)
{
    AddMonths(D(2030, 1, 31), 4);
    P(1).AddAccount(&Pension, rartRequired, {}, {}, C(20), {}, C(50));
    P(1).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(800));
    P(2).AddAccount(&Pension, rartRequired, {}, {}, C(20), {}, C(60));
    P(2).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(700));
    P(3).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(600));
    P(3).AddAccount(&Pension, rartRequired, {}, {}, C(20), {}, C(70));

    TRetireUpdatedBalances updated;
    // The savings end first in the last month, the pension second.
    updated.Add(P(3).Date(), C(4000));
    Table.SpreadUpdatedBalances(&Savings, 2, updated);
    updated.Add(P(3).Date(), C(90));
    Table.SpreadUpdatedBalances(&Pension, 2, updated);
    // Then both from the first month on, where their places are the other way round.
    for (int m = 1; m <= 3; ++m)
        updated.Add(P(m).Date(), C(5000 - 100 * m));
    Table.SpreadUpdatedBalances(&Savings, 0, updated);
    for (int m = 1; m <= 3; ++m)
        updated.Add(P(m).Date(), C(100 + m));
    Table.SpreadUpdatedBalances(&Pension, 0, updated);

    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(P(m).BalanceByAccount(&Savings), C(5000 - 100 * m));
        EXPECT_EQ(P(m).BalanceByAccount(&Pension), C(100 + m));
        EXPECT_EQ(P(m).Accounts().Count(), 2);
    }
}

// Deferred spreads write nothing until they are spread; then each month any
// of them covers takes the account's ledger month as it stands, a month
// without the account's entry gets one, and months no spread covers keep
// their balances. A second spread finds nothing left to write.
TEST_F(RetireValuesTimePeriodsTest, DeferredSpreadsWriteTheLedgersLastBalancesOnceAtTheEnd)
{
    AddMonths(D(2030, 1, 31), 6);
    TActRetireMonths& ledger = Savings.MonthlyValues();
    for (int m = 0; m < 6; ++m)
        ledger.AddMonth(1.0, 0.0, C(900), 65, P(m).Date());
    for (int m : {0, 1, 2, 4, 5})
        P(m).AddAccount(&Savings, rartRequired, {}, {}, C(10), {}, C(900));
    P(2).AddAccount(&Pension, rartRequired, {}, {}, C(20), {}, C(50));

    // Draws in months 1 and 3 (of ledger months 1 and 3), each listing the
    // ledger's later months.
    TRetireUpdatedBalances updated;
    for (int drawn : {1, 3}) {
        for (int m = drawn + 1; m < 6; ++m)
            updated.Add(ledger[m].Date(), C(1));
        Table.DeferUpdatedBalances(&Savings, ledger, drawn, updated);
        EXPECT_EQ(updated.Count(), 0);
    }
    for (int m : {2, 4, 5})
        EXPECT_EQ(P(m).BalanceByAccount(&Savings), C(900)) << m;
    EXPECT_EQ(P(3).Accounts().Count(), 0);

    for (int m = 0; m < 6; ++m)
        ledger[m].SetBalance(C(5000 - 100 * m));
    Table.SpreadDeferredBalances();
    const double expected[] = {900, 900, 4800, 4700, 4600, 4500};
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(P(m).BalanceByAccount(&Savings), C(expected[m])) << m;
    EXPECT_EQ(P(3).Accounts().Count(), 1);
    EXPECT_EQ(P(2).BalanceByAccount(&Pension), C(50));

    ledger[4].SetBalance(C(1));
    Table.SpreadDeferredBalances();
    EXPECT_EQ(P(4).BalanceByAccount(&Savings), C(4600));
}

// Where every later ledger month changes only by draws that list it, the
// deferred spreads leave the table as the spreads done at once: each month
// as the last draw before it left it. The ledger's months line up with the
// table's, or hold two months on one day, so that a table month takes
// another ledger month from one draw to the next (the later draw's wins);
// draws come out of order, as the brackets walk a year's months again.
TEST_F(RetireValuesTimePeriodsTest, DeferredSpreadsLeaveTheMonthsAsSpreadsDoneAtOnce)
{
    struct TDraw
    {
        int TableIdx;
        int LedgerIdx;
    };
    struct TCase
    {
        const char* Name;
        bool TwoOnOneDay;
        std::vector<TDraw> Draws;
    };
    const TCase cases[] = {
        {"in order", false, {{0, 0}, {1, 1}, {3, 3}}},
        {"a year walked twice", false, {{1, 1}, {4, 4}, {0, 0}, {2, 2}, {5, 5}}},
        {"two ledger months on one day", true, {{0, 0}, {2, 3}, {1, 1}, {4, 5}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRetireActMgr mgr;
        TTestPerson client{&mgr, csClient};
        TTestAccount savings{&mgr, &client};
        TRetireSideFundAct sideFund{&mgr};
        TRetireValuesMonthlyMonies atOnce{rmtMonthly, &mgr, &sideFund};
        TRetireValuesMonthlyMonies deferred{rmtMonthly, &mgr, &sideFund};
        TActRetireMonths& ledger = savings.MonthlyValues();
        TDateTime d = D(2030, 1, 31);
        for (int m = 0; m < 6; ++m) {
            for (TRetireValuesMonthlyMonies* table : {&atOnce, &deferred}) {
                TRetireIncomeNeed& p = table->Add(TRetirementStatusSet{csClient}, itpFirstRetired, d);
                p.SetNeed(csClient, C(1000));
                // Months 2 and 4 do not list the account yet.
                if (m != 2 && m != 4)
                    (*table)[m].AddAccount(&savings, rartRequired, {}, {}, C(10), {}, C(900));
            }
            ledger.AddMonth(1.0, 0.0, C(900), 65, d);
            if (c.TwoOnOneDay && m == 1)
                ledger.AddMonth(1.0, 0.0, C(900), 65, d);
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1));
        }

        int step = 0;
        for (const TDraw& draw : c.Draws) {
            ++step;
            TRetireUpdatedBalances listed;
            TRetireUpdatedBalances toDefer;
            for (int k = draw.LedgerIdx + 1; k < ledger.Count(); ++k) {
                ledger[k].SetBalance(C(1000 * step + k));
                listed.Add(ledger[k].Date(), ledger[k].Balance());
                toDefer.Add(ledger[k].Date(), ledger[k].Balance());
            }
            atOnce.SpreadUpdatedBalances(&savings, draw.TableIdx, listed);
            deferred.DeferUpdatedBalances(&savings, ledger, draw.TableIdx, toDefer);
        }
        deferred.SpreadDeferredBalances();

        for (int m = 0; m < 6; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(deferred[m].Accounts().Count(), atOnce[m].Accounts().Count());
            EXPECT_EQ(deferred[m].BalanceByAccount(&savings), atOnce[m].BalanceByAccount(&savings));
        }
    }
}

// A list that does not end at the ledger's last month is not the ledger's
// tail: it is spread at once, its own balances.
TEST_F(RetireValuesTimePeriodsTest, ADeferredListOfOtherMonthsThanTheLedgersLastIsSpreadAtOnce)
{
    AddMonths(D(2030, 1, 31), 4);
    TActRetireMonths& ledger = Savings.MonthlyValues();
    for (int m = 0; m < 4; ++m)
        ledger.AddMonth(1.0, 0.0, C(900), 65, P(m).Date());
    TRetireUpdatedBalances updated;
    updated.Add(P(1).Date(), C(700));
    updated.Add(P(2).Date(), C(600));
    Table.DeferUpdatedBalances(&Savings, ledger, 0, updated);
    EXPECT_EQ(updated.Count(), 0);
    EXPECT_EQ(P(1).BalanceByAccount(&Savings), C(700));
    EXPECT_EQ(P(2).BalanceByAccount(&Savings), C(600));
    Table.SpreadDeferredBalances();
    EXPECT_EQ(P(1).BalanceByAccount(&Savings), C(700));
    EXPECT_EQ(P(3).Accounts().Count(), 0);
}
