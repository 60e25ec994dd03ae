// Money sent to a Roth TSP that pays its life annuity: the annuity was bought
// at retirement and takes nothing more, so the money must stay the
// household's (paid out as the income it is, or left in its source) rather
// than vanish into the annuity's empty balance.

#include "SampleHouseholds.h"

#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Currency XC(double aValue) { return Currency(aValue); }

// The federal couple (retiring December 2026, 7,000 a month needed) with a
// Roth TSP of 100,000 bought as the client's single-life annuity beside the
// pre-tax TSP's 300,000 drawn as needed; nothing grows.
std::unique_ptr<TSampleHousehold> CoupleWithRothAnnuity(bool aTaxWise)
{
    std::unique_ptr<TSampleHousehold> h = MakeFederalCouple();
    if (!aTaxWise)
        h->Calcs->Settings().SetTaxMethod(rtmNone);
    TTSPRothAccount* roth = h->FERS ? h->FERS->TSPRothAct() : nullptr;
    if (roth) {
        roth->SetUseRothAct(true);
        roth->SetCurrentBalance(XC(100000));
        roth->SetAccumROR(0);
        roth->SetPayoutROR(0);
        roth->SetPayoutMethod(rpmTSPAnnuity);
        roth->SetAnnuityOption(tao1A);
    }
    return h;
}

// A tax-free sale of 40,000 in June 2028, sent to the Roth TSP when aToRoth,
// else paid out as income.
TLumpSumAct* AddSale(TSampleHousehold& aH, bool aToRoth)
{
    TLumpSumAct* sale =
        aH.Calcs->LumpSumActs().AddAccount(4, QStringLiteral("Home sale"), 1, SampleDate(2028, 6, 15), 0, XC(40000));
    sale->SetTaxMethod(0);
    if (aToRoth) {
        sale->SetDistMethod(1);
        sale->SetDistActUniqueName(aH.FERS->TSPRothAct()->UniqueName());
    }
    return sale;
}

// The household's money at the end of a month: what its TSPs and side fund
// hold, and the sale until it is paid.
Currency Money(const TSampleHousehold& aH, const TRetireValuesTimePeriod& aRow, const TLumpSumAct* aSale)
{
    Currency m = aRow.BalanceByAccount(aH.TSP) + aRow.BalanceByAccount(aH.FERS->TSPRothAct()) + aRow.SideFundBalance();
    if (aSale && aRow.Date() < SampleDate(2028, 6, 30))
        m += XC(40000);
    return m;
}

class TSPAnnuityTransferTest : public ::testing::Test
{
protected:
    void TearDown() override { DropSampleTaxSchedule(); }
};

} // namespace

// Untaxed, the sale sent to the annuitized Roth TSP leaves the household
// spending in June 2028 only what it spends with the sale paid as income:
// the need's gap over the pensions and the annuity, not the 40,000 besides.
TEST_F(TSPAnnuityTransferTest, ALumpSumSentToTheAnnuitizedRothStaysTheHouseholds)
{
    std::unique_ptr<TSampleHousehold> sent = CoupleWithRothAnnuity(false);
    std::unique_ptr<TSampleHousehold> paid = CoupleWithRothAnnuity(false);
    ASSERT_TRUE(sent->FERS && sent->TSP && paid->FERS && paid->TSP);
    TLumpSumAct* toRoth = AddSale(*sent, true);
    TLumpSumAct* asIncome = AddSale(*paid, false);
    sent->Calcs->DataChanged();
    paid->Calcs->DataChanged();

    const TRetireValuesMonthlyMonies& months = sent->Calcs->RetireValues().MonthlyValues();
    const TRetireValuesMonthlyMonies& expected = paid->Calcs->RetireValues().MonthlyValues();
    ASSERT_EQ(months.Count(), 37);
    ASSERT_EQ(expected.Count(), months.Count());
    ASSERT_GT(sent->FERS->TSPRothAct()->AnnuityMonthlyPayment(), XC(100));
    EXPECT_FALSE(toRoth->TransferActive());

    int june = -1;
    for (int k = 1; k < months.Count(); ++k)
        if (months[k].Date() == SampleDate(2028, 6, 30))
            june = k;
    ASSERT_GT(june, 1);
    const Currency before = Money(*sent, months[june - 1], toRoth);
    const Currency after = Money(*sent, months[june], toRoth);
    EXPECT_EQ(before, Money(*paid, expected[june - 1], asIncome));
    EXPECT_EQ(after - before, Money(*paid, expected[june], asIncome) - Money(*paid, expected[june - 1], asIncome));
    EXPECT_EQ(months[june].Shortfall(), Currency());
    // Nothing of it is lost later either.
    for (int k = june; k < months.Count(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Money(*sent, months[k], toRoth), Money(*paid, expected[k], asIncome));
    }
}

// A yearly Roth conversion of 5,000 from the pre-tax TSP into the annuitized
// Roth TSP, from the client's 63rd year: the Roth takes no deposit, so the
// conversion is refused and every month's money, taxes and draws are those
// of the household converting nothing.
TEST_F(TSPAnnuityTransferTest, AConversionIntoTheAnnuitizedRothLeavesTheMoneyInItsSource)
{
    std::unique_ptr<TSampleHousehold> converting = CoupleWithRothAnnuity(true);
    std::unique_ptr<TSampleHousehold> keeping = CoupleWithRothAnnuity(true);
    ASSERT_TRUE(converting->FERS && converting->TSP && keeping->FERS && keeping->TSP);
    TTSPAccount* tsp = converting->TSP;
    tsp->SetHasTaxTransfer(true);
    tsp->SetTaxTransferMethod(0);
    tsp->SetTaxTransferDollar(XC(5000));
    tsp->SetTaxTransferStartAge(63);
    tsp->SetTaxTransferYears(2);
    tsp->SetTaxTransferTargetInternalName(converting->FERS->TSPRothAct()->InternalName());
    converting->Calcs->DataChanged();
    keeping->Calcs->DataChanged();

    const TRetireValuesMonthlyMonies& months = converting->Calcs->RetireValues().MonthlyValues();
    const TRetireValuesMonthlyMonies& expected = keeping->Calcs->RetireValues().MonthlyValues();
    ASSERT_EQ(months.Count(), 37);
    ASSERT_EQ(expected.Count(), months.Count());
    EXPECT_TRUE(tsp->TaxTransferDisabled);
    for (int k = 1; k < months.Count(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Money(*converting, months[k], nullptr), Money(*keeping, expected[k], nullptr));
        EXPECT_EQ(months[k].TaxesPaid(), expected[k].TaxesPaid());
        EXPECT_EQ(months[k].BalanceByAccount(tsp), expected[k].BalanceByAccount(keeping->TSP));
    }
}

// The Roth TSP takes deposits while it pays from its balance; bought as an
// annuity it takes none, as the pre-tax TSP never does, and money handed to
// it all the same is refused aloud, not swallowed by the annuity's empty
// balance.
TEST_F(TSPAnnuityTransferTest, OnlyARothThatKeepsItsBalanceTakesDeposits)
{
    std::unique_ptr<TSampleHousehold> h = CoupleWithRothAnnuity(true);
    ASSERT_TRUE(h->FERS && h->TSP);
    h->Calcs->DataChanged();
    ASSERT_EQ(h->Calcs->RetireValues().MonthlyValues().Count(), 37);
    TTSPRothAccount* roth = h->FERS->TSPRothAct();
    ASSERT_FALSE(roth->MonthlyValues().IsEmpty());
    EXPECT_FALSE(roth->SupportsTransferDeposits());
    EXPECT_FALSE(h->TSP->SupportsTransferDeposits());
    const TDateTime date = roth->MonthlyValues().Last().Date();
    EXPECT_THROW(roth->MakeTaxTransferDeposit(date, XC(1000)), ERetireAccountError);
    TRetireActTxs txs;
    const TRetireActTx tx(date, true, h->TSP, roth, 0, XC(1000));
    EXPECT_THROW(roth->MakeTransferDeposit(tx, txs, date), ERetireAccountError);
    EXPECT_EQ(txs.Count(), 0);
    EXPECT_EQ(roth->MonthlyValues().Last().Balance(), Currency());

    roth->SetPayoutMethod(rpmAsNeeded);
    EXPECT_TRUE(roth->SupportsTransferDeposits());
}
