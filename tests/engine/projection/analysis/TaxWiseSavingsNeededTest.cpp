// The savings a tax-wise analysis needs when it falls short: the federal
// couple with a 7,000 need and the client retiring two years after the
// spouse (31 December 2026). Until the client's pension starts the couple is
// short every month of 2027 and 2028; the tax-wise pass puts each month's
// shortfall in the 32 % bracket. The lump sums are worked by hand from those
// shortfalls at the 6 % the additional savings earn (each month discounted
// over its days, each term rounded to cents).

#include "../households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TaxWiseSavingsNeededTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeFederalCouple();
        H->Calcs->Settings().SetTaxMethod(rtmTaxWise);
        SampleDollarNeed(*H->Calcs, 7000);
        H->Calcs->Client().SetRetireAgeInt(H->Calcs->Client().RetireAgeInt() + 2);
        Values().SetRetireROR(6);
        Values().SetPreRetireROR(6);
    }
    void TearDown() override { DropSampleTaxSchedule(); }
    TRetireSavingValues& Values() { return H->Calcs->RetireValues(); }

    std::unique_ptr<TSampleHousehold> H;
};

TEST_F(TaxWiseSavingsNeededTest, TheShortfallMonthsSitInTheirBracket)
{
    TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
    ASSERT_EQ(months.Count(), 37);
    EXPECT_EQ(months.FirstShortfallIdx(), 1) << "short from 31 January 2027";
    for (int k = 1; k <= 36; ++k) {
        SCOPED_TRACE(k);
        TRetireValuesTimePeriod& row = months[k];
        const TShortfallBrackets& tiers = row.ShortfallBrackets();
        if (k > 24) {
            EXPECT_EQ(row.Shortfall(), Currency(0));
            continue;
        }
        EXPECT_EQ(row.Shortfall(), Currency(6272));
        ASSERT_EQ(tiers.Count(), 1);
        EXPECT_NEAR(tiers[0].Bracket(), 32, 1e-9);
        // 6,272 after a 32 % tax.
        EXPECT_EQ(tiers[0].PreTaxShortfall(), Currency(9223.53));
        EXPECT_EQ(tiers[0].AfterTaxShortfall(), Currency(6272));
    }
}

TEST_F(TaxWiseSavingsNeededTest, TheLumpSumsCoverTheShortfallsDiscountedAtTheRetirementRate)
{
    EXPECT_EQ(Values().RetireSavingsNeeded(), Currency(-1.0));
    EXPECT_EQ(Values().SavingsNeededPreTax(), Currency(208466.29));
    EXPECT_EQ(Values().SavingsNeededAfterTax(), Currency(141757.08));

    struct TCase
    {
        TRetireTaxSavingsMethod Method;
        bool AtRetirement;
        double Expected;
    };
    // Today is 15 December 2026: 16 days before the spouse retires.
    const TCase cases[] = {
        {rtsmPreTaxMoney, true, 208466.29},
        {rtsmAfterTaxMoney, true, 141757.08},
        {rtsmPreTaxMoney, false, 207934.49},
        {rtsmAfterTaxMoney, false, 141395.46},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Method == rtsmPreTaxMoney ? "pre-tax" : "after-tax") +
                     (c.AtRetirement ? " at retirement" : " today"));
        EXPECT_EQ(Values().GetLumpSumSavingsNeeded(c.Method, c.AtRetirement, 0), Currency(c.Expected));
    }
}

TEST_F(TaxWiseSavingsNeededTest, WithNoDepositBeforeRetirementTheMonthlySavingsAreTheLumpSum)
{
    // No whole month lies between today and the spouse's retirement: no
    // deposit fits, so the answer is the lump sum itself, not nothing.
    for (int person = 0; person < 2; ++person) {
        SCOPED_TRACE(person);
        EXPECT_EQ(Values().CalcMonthlySavingsNeeded(person, rtsmPreTaxMoney, 0, -1), Currency(208466.29));
        EXPECT_EQ(Values().CalcMonthlySavingsNeeded(person, rtsmAfterTaxMoney, 0, -1), Currency(141757.08));
    }
    // The whole shortfall is in the 32 % bracket: none of it at 0 %.
    EXPECT_EQ(Values().CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, 0), Currency(0));
    EXPECT_EQ(Values().CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, 32), Currency(208466.29));
}

} // namespace

namespace {

// The same couple without a tax schedule: the pass taxes nothing, so each
// month's 6,000 shortfall (the 7,000 need less the spouse's 1,000) is all in
// the 0 % bracket. It still needs savings, the same in either money.
TEST_F(TaxWiseSavingsNeededTest, AnUntaxedShortfallStillNeedsSavings)
{
    DropSampleTaxSchedule();
    Values().Invalidate();
    TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
    ASSERT_EQ(months.Count(), 37);
    for (int k = 1; k <= 24; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(months[k].Shortfall(), Currency(6000));
        const TShortfallBrackets& tiers = months[k].ShortfallBrackets();
        ASSERT_EQ(tiers.Count(), 1);
        EXPECT_EQ(tiers[0].Bracket(), 0);
        EXPECT_EQ(tiers[0].PreTaxShortfall(), Currency(6000));
        EXPECT_EQ(tiers[0].AfterTaxShortfall(), Currency(6000));
    }
    EXPECT_EQ(Values().SavingsNeededPreTax(), Currency(135609.44));
    EXPECT_EQ(Values().SavingsNeededAfterTax(), Currency(135609.44));
    EXPECT_EQ(Values().GetLumpSumSavingsNeeded(rtsmPreTaxMoney, false, 0), Currency(135263.50));
    EXPECT_EQ(Values().GetLumpSumSavingsNeeded(rtsmAfterTaxMoney, false, 0), Currency(135263.50));
    EXPECT_EQ(Values().CalcMonthlySavingsNeeded(0, rtsmAfterTaxMoney, 0, -1), Currency(135609.44));
}

// The savings by bracket hold the untaxed shortfall too, at 0 %: its bars
// add up to the whole savings beside them. The retirement is short 24 months
// of 6,000, 72,000 in each of 2027 and 2028.
TEST_F(TaxWiseSavingsNeededTest, TheUntaxedShortfallIsSavedForAtZeroPercent)
{
    DropSampleTaxSchedule();
    Values().Invalidate();
    Values().Calculate();
    TAnnualTaxationItems& years = Values().AnnualTaxationItems();
    for (int year : {2027, 2028}) {
        SCOPED_TRACE(year);
        TAnnualTaxationItem* item = years.ByYear(year);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->ShortfallBrackets().Count(), 1);
        EXPECT_EQ(item->ShortfallBrackets()[0].Bracket(), 0);
        EXPECT_EQ(item->ShortfallBrackets()[0].PreTaxShortfall(), Currency(72000));
    }
    const TShortfallBrackets& whole = years.ShortfallBrackets();
    ASSERT_EQ(whole.Count(), 1);
    EXPECT_EQ(whole[0].Bracket(), 0);
    EXPECT_EQ(whole.TotalPreTaxShortfall(), Currency(144000));
    EXPECT_EQ(whole.AfterTaxShortfall(), Currency(144000));

    const Currency all(135609.44);
    for (TRetireTaxSavingsMethod method : {rtsmPreTaxMoney, rtsmAfterTaxMoney}) {
        SCOPED_TRACE(method == rtsmPreTaxMoney ? "pre-tax" : "after-tax");
        EXPECT_EQ(Values().CalcMonthlySavingsNeeded(0, method, 0, 0), all);
        // Below today's 22 % bracket: saved pre-tax.
        EXPECT_EQ(Values().GetAddMonthlySavingsBelowBracket(0, method, 22), all);
        EXPECT_EQ(Values().GetAddMonthlySavingsAtBracket(0, method, 22), Currency(0));
        EXPECT_EQ(Values().GetAddMonthlySavingsAboveBracket(0, method, 22), Currency(0));
        // At a 0 % bracket today: either money.
        EXPECT_EQ(Values().GetAddMonthlySavingsAtBracket(0, method, 0), all);
    }
}

} // namespace
