#include "engine/projection/calcs/MonthlySavingsView.h"

#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/NumberRoutines.h"

#include "../../../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

namespace {

// Four months of a 1,000 need: covered, 100 short, 200 short, covered.
class MonthlySavingsViewTest : public ::testing::Test
{
protected:
    MonthlySavingsViewTest()
    {
        Pension.SetName(QStringLiteral("Pension"));
        Pension.Type = ratPension;
        const double incomes[] = {1000, 900, 800, 1000};
        TDateTime d = D(2030, 1, 31);
        for (double income : incomes) {
            TRetireIncomeNeed& p = Table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d);
            p.SetNeed(csClient, C(1000));
            Table[Table.Count() - 1].AddAccount(&Pension, rartRequired, C(income), C(income), C(income), {}, {});
            d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1));
        }
    }

    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestAccount Pension{&Mgr, &Client};
    TRetireSideFundAct SideFund{&Mgr};
    TRetireValuesMonthlyMonies Table{rmtMonthly, &Mgr, &SideFund};
};

TEST_F(MonthlySavingsViewTest, LumpSumOverTheTableAndItsNewSavingsColumns)
{
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmNoTaxes, rtmNone, 1, -1, true), C(300));
    EXPECT_EQ(Table[0].NewSavingsBalance(), C(300));
    EXPECT_EQ(Table[1].NewSavingsIncome(), C(100));
    EXPECT_EQ(Table[2].NewSavingsBalance(), C(200));
    EXPECT_EQ(Table[2].NewSavingsIncome(), C(200));

    // At 6 % each shortfall is discounted by the months' own growth factors.
    const Currency lump = GetAddSavingsNeeded(Table, 6, rtsmNoTaxes, rtmNone, 1, -1, false);
    const double r1 = Table[1].MonthlyRate();
    const double r2 = Table[2].MonthlyRate();
    EXPECT_GT(r1, 1.0);
    EXPECT_EQ(lump, CentsHalfEven(100 / r1) + CentsHalfEven(200 / (r1 * r2)));
    EXPECT_LT(lump, C(300));
}

TEST_F(MonthlySavingsViewTest, BracketTiersOfTheShortfall)
{
    Table[1].ShortfallBrackets().Add(12, C(60));
    Table[1].ShortfallBrackets().Add(22, C(40));
    // Month 2's 200 is in no tier, so untaxed: over all brackets it is paid as it is.
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmPreTaxMoney, rtmTaxWise, 1, -1, false), C(300));
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmPreTaxMoney, rtmTaxWise, 1, 12, false), C(60));
    // After tax: 60 x 0.88 + 40 x 0.78, and the untaxed 200
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmAfterTaxMoney, rtmTaxWise, 1, -1, false), C(284));

    // Both lump sums at once, over every tier and over the 12 % tier alone.
    const TPreAndAfterTaxSavings all = GetPreAndAfterTaxSavingsNeeded(Table, 0, rtmTaxWise, 1, -1, false);
    EXPECT_EQ(all.PreTax, C(300));
    EXPECT_EQ(all.AfterTax, C(284));
    const TPreAndAfterTaxSavings at12 = GetPreAndAfterTaxSavingsNeeded(Table, 0, rtmTaxWise, 1, 12, false);
    EXPECT_EQ(at12.PreTax, C(60));
    EXPECT_EQ(at12.AfterTax, C(52.8)); // 60 x 0.88
}

// The table's one-walk read must give what the month-by-month calls give:
// the walk reads nothing else of the table.
TEST_F(MonthlySavingsViewTest, OneWalkReadMatchesTheMonthByMonthCalls)
{
    Table.SetRetireRate(6);
    Table[1].ShortfallBrackets().Add(12, C(60));
    Table[1].ShortfallBrackets().Add(22, C(40));
    Table[2].ShortfallBrackets().Add(22, C(200));
    // Tiers on a covered month are never read.
    Table[3].ShortfallBrackets().Add(12, C(5));
    TMonthlySavingsView view(Table);
    ASSERT_EQ(Table[0].Days(), 0); // the first period grows nothing: rate 1
    for (const double bracket : {-1.0, 12.0, 22.0}) {
        for (const bool tiers : {false, true}) {
            std::vector<TAddSavingsMonth> fast;
            std::vector<TAddSavingsMonth> slow;
            view.ReadMonths(bracket, tiers, fast);
            view.TAddSavingsMonths::ReadMonths(bracket, tiers, slow);
            ASSERT_EQ(fast.size(), slow.size());
            for (std::size_t i = 0; i < fast.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "bracket " << bracket << " tiers " << tiers << " month " << i);
                EXPECT_EQ(fast[i].Rate, slow[i].Rate);
                EXPECT_EQ(fast[i].Shortfall, slow[i].Shortfall);
                EXPECT_EQ(fast[i].PreTax, slow[i].PreTax);
                EXPECT_EQ(fast[i].AfterTax, slow[i].AfterTax);
            }
        }
    }
    std::vector<TAddSavingsMonth> read;
    view.ReadMonths(-1, true, read);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].Rate, 1.0);
    EXPECT_GT(read[1].Rate, 1.0);
    EXPECT_EQ(read[2].Shortfall, C(200));
    EXPECT_EQ(read[2].PreTax, C(200));
    EXPECT_EQ(read[2].AfterTax, C(156)); // 200 x 0.78
    EXPECT_EQ(read[3].PreTax, Currency());
}

} // namespace
