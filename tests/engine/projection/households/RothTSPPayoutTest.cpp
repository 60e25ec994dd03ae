// The federal couple's Roth TSP paying out: its payments are qualified
// distributions, no income (IRC 402A(d)(1)), whichever way it pays them,
// under the flat tax and the tax-wise pass alike.

#include "SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/RetireNeedBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Currency RothCents(double aValue) { return Currency(aValue); }

// The couple (Dec 2026 retirement, 7,000 a month needed after tax) with a
// Roth TSP of 100,000 beside the pre-tax 300,000, paid out by aMethod at
// aDollar a month for the dollar methods; a flat 10 % tax unless aTaxWise.
std::unique_ptr<TSampleHousehold> CoupleWithRoth(bool aTaxWise, TRetirePayoutMethod aMethod, Currency aDollar)
{
    std::unique_ptr<TSampleHousehold> h = MakeFederalCouple();
    if (!aTaxWise) {
        h->Calcs->Settings().SetTaxMethod(rtmFlatTax);
        h->Calcs->RetireValues().IncomeModels().SetFlatTaxRate(10);
    }
    TTSPRothAccount* roth = h->FERS ? h->FERS->TSPRothAct() : nullptr;
    if (roth) {
        roth->SetUseRothAct(true);
        roth->SetCurrentBalance(RothCents(100000));
        roth->SetAccumROR(0);
        roth->SetPayoutROR(0);
        roth->SetPayoutDollar(aDollar);
        roth->SetPayoutMethod(aMethod);
    }
    h->Calcs->DataChanged();
    return h;
}

class RothTSPPayoutTest : public ::testing::Test
{
protected:
    void TearDown() override { DropSampleTaxSchedule(); }

    static const TRetireValuesMonthlyMonies& Months(TSampleHousehold& aH) { return aH.Calcs->RetireValues().MonthlyValues(); }
    static Currency Income(const TRetireValuesTimePeriod& aRow, const TRetireAccount* aAct, TRetireIncomeTaxType aType)
    {
        return aRow.IncomeByAccount(aAct, {}, {}, aType, false);
    }
};

} // namespace

// The TSP annuity of the Roth balance is taxed as the same payment made as
// monthly dollars is: not at all. Each month the Roth's after-tax income is
// its whole payment and the month's taxes and the pre-tax TSP's draws are
// those of the dollar payout.
TEST_F(RothTSPPayoutTest, TheRothAnnuityIsTaxedAsItsMonthlyPaymentsAre)
{
    for (const bool taxWise : {false, true}) {
        SCOPED_TRACE(taxWise ? "tax-wise" : "flat tax");
        std::unique_ptr<TSampleHousehold> annuity = CoupleWithRoth(taxWise, rpmTSPAnnuity, Currency());
        ASSERT_TRUE(annuity->FERS && annuity->TSP);
        const TRetireValuesMonthlyMonies& months = Months(*annuity);
        ASSERT_EQ(months.Count(), 37);
        const TTSPRothAccount* roth = annuity->FERS->TSPRothAct();
        const Currency payment = roth->AnnuityMonthlyPayment();
        ASSERT_GT(payment, RothCents(100));
        ASSERT_LT(payment, RothCents(1000));

        std::unique_ptr<TSampleHousehold> dollars = CoupleWithRoth(taxWise, rpmDollarFlat, payment);
        const TRetireValuesMonthlyMonies& expected = Months(*dollars);
        ASSERT_EQ(expected.Count(), months.Count());
        const TTSPRothAccount* dollarRoth = dollars->FERS->TSPRothAct();
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            const TRetireValuesTimePeriod& row = months[k];
            const TRetireValuesTimePeriod& other = expected[k];
            EXPECT_EQ(Income(row, roth, rittPreTax), payment);
            EXPECT_EQ(Income(row, roth, rittAfterTax), payment);
            EXPECT_EQ(Income(other, dollarRoth, rittAfterTax), payment);
            EXPECT_EQ(row.TaxesPaid(), other.TaxesPaid());
            EXPECT_EQ(Income(row, annuity->TSP, rittPreTax), Income(other, dollars->TSP, rittPreTax));
        }
    }
}

// Worked by hand under the flat 10 %: FERS 3,300 (330 of tax), Social
// Security 3,000 with 85 % taxable (255), the Roth's P untaxed; the pre-tax
// TSP draws T with 0.9 T = 7,000 - 2,970 - 2,745 - P, so T = (1,285 - P) / 0.9
// and the month's taxes are 585 + 0.1 T.
TEST_F(RothTSPPayoutTest, UnderTheFlatTaxTheRothAnnuityAddsNoTax)
{
    std::unique_ptr<TSampleHousehold> h = CoupleWithRoth(false, rpmTSPAnnuity, Currency());
    ASSERT_TRUE(h->FERS && h->TSP);
    const TRetireValuesMonthlyMonies& months = Months(*h);
    ASSERT_EQ(months.Count(), 37);
    const double p = h->FERS->TSPRothAct()->AnnuityMonthlyPayment().ToDouble();
    const double t = (1285 - p) / 0.9;
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const TRetireValuesTimePeriod& row = months[k];
        EXPECT_NEAR(Income(row, h->TSP, rittPreTax).ToDouble(), t, 0.12);
        EXPECT_NEAR(row.TaxesPaid().ToDouble(), 585 + 0.1 * t, 0.02);
        EXPECT_NEAR(row.Shortfall().ToDouble(), 0, 0.10);
    }
}
