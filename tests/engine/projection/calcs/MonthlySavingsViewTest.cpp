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
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmPreTaxMoney, rtmTaxWise, 1, -1, false), C(100));
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmPreTaxMoney, rtmTaxWise, 1, 12, false), C(60));
    // After tax: 60 x 0.88 + 40 x 0.78
    EXPECT_EQ(GetAddSavingsNeeded(Table, 0, rtsmAfterTaxMoney, rtmTaxWise, 1, -1, false), C(84));

    // Both lump sums at once, over every tier and over the 12 % tier alone.
    const TPreAndAfterTaxSavings all = GetPreAndAfterTaxSavingsNeeded(Table, 0, rtmTaxWise, 1, -1, false);
    EXPECT_EQ(all.PreTax, C(100));
    EXPECT_EQ(all.AfterTax, C(84));
    const TPreAndAfterTaxSavings at12 = GetPreAndAfterTaxSavingsNeeded(Table, 0, rtmTaxWise, 1, 12, false);
    EXPECT_EQ(at12.PreTax, C(60));
    EXPECT_EQ(at12.AfterTax, C(52.8)); // 60 x 0.88
}

} // namespace
