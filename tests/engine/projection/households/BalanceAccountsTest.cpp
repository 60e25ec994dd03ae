// The program's balance accounts (savings and IRAs, DC plan accounts) as the
// projection meets them: as sources of the bucket strategy's transfers, as
// accounts the drawing order ranks by their balance, rate and method, and as
// fully taxable money a year's rule can keep untouched.

#include "SampleHouseholds.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"

#include "../../../TestPrinters.h"

#include <gtest/gtest.h>

namespace {

Currency BC(double aValue) { return Currency(aValue); }

// A single client retiring at 65 at the end of December 2026 and living
// three years more, needing a fixed amount a month, with a 401(k) and an IRA
// that neither grow nor take deposits.
class BalanceAccountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = std::make_unique<TSampleHousehold>();
        TRetireCalcs& calcs = SampleNewCalcs(*H);
        SampleSetUpPerson(calcs.Client(), SampleDate(1961, 12, 10), SampleDate(2000, 1, 1), 65, 68, 9000);
        H->Client401k = SampleAddDC(calcs.Client(), Sample401kPlanID, 90000);
        H->ClientIRA = SampleAddIRA(calcs, 1, csClient, QStringLiteral("Client IRA"), 30000);
        ASSERT_NE(H->Client401k, nullptr);
    }
    void TearDown() override { DropSampleTaxSchedule(); }

    TRetireCalcs& Calcs() { return *H->Calcs; }
    TRetireSavingValues& Values() { return Calcs().RetireValues(); }
    TRetireValuesMonthlyMonies& Months() { return Values().MonthlyValues(); }
    const TRetireValuesTimePeriod& Row(int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& months = Months();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear && months[i].Month() == aMonth)
                return months[i];
        ADD_FAILURE() << "no row for " << aYear << "-" << aMonth;
        return months[0];
    }
    static Currency PreTax(const TRetireValuesTimePeriod& aRow, const TRetireAccount* aAct)
    {
        return aRow.IncomeByAccount(aAct, {}, {}, rittPreTax, false);
    }
    // Flat tax at aRate percent.
    void FlatTax(double aRate)
    {
        Calcs().Settings().SetTaxMethod(rtmFlatTax);
        Values().IncomeModels().SetFlatTaxRate(aRate);
    }
    // The tax-wise pass over the three-bracket schedule (12 % to 20,000, 22 % to 50,000).
    void TaxWise()
    {
        UseSampleTaxSchedule();
        Calcs().Settings().SetTaxMethod(rtmTaxWise);
        TRetireIncomeDollarModel& dollar = Values().IncomeModels().DollarModel();
        dollar.SetFedTaxMethod(ftmCustomModel);
        dollar.SetFedTaxModelID(SampleTaxScheduleID);
    }
    TSavingsAct* AddTaxFreeSavings(double aBalance)
    {
        TSavingsAct* roth = SampleAddIRA(Calcs(), 2, csClient, QStringLiteral("Roth IRA"), aBalance);
        roth->SetTaxMethod(rstbNoTaxes);
        return roth;
    }

    std::unique_ptr<TSampleHousehold> H;
};

// ---- the bucket strategy funded from both accounts

// One bucket pays the 3,000 a month of the three retirement years, no tax, no
// growth: it needs 36 x 3,000 = 108,000 at the client's retirement. The
// funding list takes the IRA first (all of its 30,000), then 78,000 of the
// 401(k); the rest of the 401(k) stays where it is, and neither account pays
// an ordinary distribution while it funds the bucket.
TEST_F(BalanceAccountsTest, AnIRAAndA401kFundABucketAtRetirementMonthByMonth)
{
    FlatTax(0);
    SampleDollarNeed(Calcs(), 3000);
    TRetireActMgr& mgr = Calcs().ActMgr();
    mgr.Transfers().SetHasTransfers(true);
    TRetireAllocActs& allocs = Calcs().IncomeAllocActs();
    TIncomeAllocSetup& strategy = allocs.Setup();
    strategy.SetYearsMethod(1);
    strategy.SetFundingOccurs(2);
    strategy.SetFlexActROR(0);
    strategy.SetCalcMode(raacmAllowRecalc);
    strategy.SetEditorActive(true);
    TRetireAllocAct& bucket = allocs.AddNew();
    bucket.Dist().SetNumYears(3);
    bucket.Dist().SetUseFixedAct(false);
    bucket.Accum().SetFundingOccurs(raafoClientRetire);

    // Both real accounts are offered as funding sources.
    std::vector<ITxWithdrawalAct*> offered;
    Values().GetIncomeAllocActs(offered);
    auto* ira = dynamic_cast<ITxWithdrawalAct*>(static_cast<TRetireAccount*>(H->ClientIRA));
    auto* dc = dynamic_cast<ITxWithdrawalAct*>(static_cast<TRetireAccount*>(H->Client401k));
    ASSERT_NE(ira, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_NE(std::find(offered.begin(), offered.end(), ira), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), dc), offered.end());
    allocs.FundingActs().Add(ira, 1);
    allocs.FundingActs().Add(dc, 1);

    const Currency dcAtRetirement = H->Client401k->RetireActBalance();
    ASSERT_GE(dcAtRetirement, BC(90000));

    // The allocation run sizes the bucket, then the projection pays from it.
    allocs.SetSettled(false);
    Values().Invalidate();
    (void)Months();
    allocs.SetSettled(true);
    Values().Invalidate();
    TRetireValuesMonthlyMonies& months = Months();
    ASSERT_EQ(months.Count(), 37);

    EXPECT_EQ(bucket.GetFundsNeeded(), BC(108000));
    EXPECT_EQ(H->ClientIRA->Withdrawals().GetWithdrawalTotal(ttRetire), BC(30000));
    EXPECT_EQ(H->Client401k->Withdrawals().GetWithdrawalTotal(ttRetire), BC(78000));
    EXPECT_EQ(bucket.GetAtRetireDeposits(), BC(108000));
    EXPECT_EQ(H->ClientIRA->RetireBalanceAfterTx(), Currency());
    EXPECT_EQ(H->Client401k->RetireBalanceAfterTx(), dcAtRetirement - BC(78000));

    for (int k = 1; k <= 36; ++k) {
        SCOPED_TRACE(k);
        const TRetireValuesTimePeriod& row = months[k];
        EXPECT_EQ(row.TotalNeed(), BC(3000));
        EXPECT_EQ(PreTax(row, &bucket), BC(3000));
        EXPECT_EQ(PreTax(row, H->ClientIRA), Currency());
        EXPECT_EQ(PreTax(row, H->Client401k), Currency());
        EXPECT_EQ(row.Shortfall(), Currency());
        EXPECT_EQ(row.BalanceByAccount(&bucket), BC(108000 - 3000 * k));
        EXPECT_EQ(row.BalanceByAccount(H->ClientIRA), Currency());
        EXPECT_EQ(row.BalanceByAccount(H->Client401k), dcAtRetirement - BC(78000));
    }
}

// ---- the drawing order sees the real accounts

TEST_F(BalanceAccountsTest, TheOrderRanksRealAccountsByRateBalanceAndMethod)
{
    H->ClientIRA->SetPayoutROR(3);
    H->Client401k->Payout().SetPayoutROR(5);
    TRetireAccount* ira = H->ClientIRA;
    TRetireAccount* dc = H->Client401k;
    struct TCase
    {
        TRetireTaxNeutralDistPriority Criterion;
        TRetireAccount* First;
    };
    const TCase cases[] = {
        {rtndpHigherRetireROR, dc},       // 5 % before 3 %
        {rtndpLowerRetireROR, ira},       // 3 % before 5 %
        {rtndpLowerRetireBalance, ira},   // 30,000 before 90,000
        {rtndpHigherRetireBalance, dc},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Criterion));
        TTaxNeutralDistSetup setup;
        setup.Priorities().Add(c.Criterion);
        TRetireAccount* other = c.First == ira ? dc : ira;
        EXPECT_LT(TTaxNeutralCompareActs::CompareActSortOrder(setup, c.First, other), 0);
        EXPECT_GT(TTaxNeutralCompareActs::CompareActSortOrder(setup, other, c.First), 0);
    }

    // By payout method: the method ranked first in the order is drawn first.
    H->Client401k->Payout().SetPayoutMethod(rpmInterest);
    TTaxNeutralDistSetup byMethod;
    byMethod.Priorities().Add(rtndpPayoutMethod);
    byMethod.PayoutMethodPriority().Clear();
    byMethod.PayoutMethodPriority().Add(rpmInterest);
    byMethod.PayoutMethodPriority().Add(rpmAsNeeded);
    EXPECT_LT(TTaxNeutralCompareActs::CompareActSortOrder(byMethod, dc, ira), 0);
    byMethod.PayoutMethodPriority().Clear();
    byMethod.PayoutMethodPriority().Add(rpmAsNeeded);
    byMethod.PayoutMethodPriority().Add(rpmInterest);
    EXPECT_LT(TTaxNeutralCompareActs::CompareActSortOrder(byMethod, ira, dc), 0);
}

TEST_F(BalanceAccountsTest, AYearsAllowRuleAppliesToRealAccounts)
{
    TSavingsAct* roth = AddTaxFreeSavings(10000);
    TTaxWiseActTypeDistConfig& type = Values().DistMgr().TaxWise().ActType();
    for (TTaxWiseDistPrioirtyMethod m : {twdpmAboveValue, twdpmAtOrBelowValue})
        type.SetAllowDistForYearMethod(2028, m, false, rtwdpFullyTaxable);
    struct TCase
    {
        TRetireAccount* Act;
        int Year;
        bool Allowed;
    };
    const TCase cases[] = {
        {H->ClientIRA, 2028, false}, {H->Client401k, 2028, false}, {roth, 2028, true},
        {H->ClientIRA, 2027, true},  {H->Client401k, 2027, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Act->Name().toStdString() << " " << c.Year);
        EXPECT_EQ(type.GetAllowsDist(c.Year, c.Act, 12), c.Allowed);
        EXPECT_EQ(type.GetAllowsDist(c.Year, c.Act, 32), c.Allowed);
    }
}

// ---- a year that draws nothing from fully taxable money

// Tax-wise, 2,000 a month, fully taxable money drawn first: the IRA (90,000)
// and the 401(k) are fully taxable, the Roth IRA's 60,000 is not. In 2028 the adviser
// allows no draw on fully taxable money in either bracket, so the Roth pays
// all of that year and the IRA and 401(k) pay nothing; in 2027 and again from
// 2029 they are drawn on.
TEST_F(BalanceAccountsTest, AYearNotFromFullyTaxableDrawsNothingFromTheIRA)
{
    TaxWise();
    SampleDollarNeed(Calcs(), 2000);
    H->ClientIRA->SetBalance(BC(90000));
    TSavingsAct* roth = AddTaxFreeSavings(60000);
    TTaxWiseActTypeDistConfig& type = Values().DistMgr().TaxWise().ActType();

    const auto yearSum = [this](int aYear, const TRetireAccount* aAct) {
        Currency total;
        for (int m = 1; m <= 12; ++m)
            total += PreTax(Row(aYear, m), aAct);
        return total;
    };
    const auto taxable = [&](int aYear) { return yearSum(aYear, H->ClientIRA) + yearSum(aYear, H->Client401k); };

    // The adviser draws fully taxable money first in every bracket.
    TTaxWiseDistPriorities order;
    for (TRetireTaxWiseDistPriority p : {rtwdpFullyTaxable, rtwdpPartiallyTaxable, rtwdpCapGains, rtwdpNonTaxable})
        order.Add(p);
    // A row for each year, so that the rule below holds for 2028 alone.
    for (int year : {2027, 2028, 2029})
        for (TTaxWiseDistPrioirtyMethod m : {twdpmAboveValue, twdpmAtOrBelowValue})
            type.SetOrder(year, m, order);
    Values().Invalidate();
    ASSERT_EQ(yearSum(2027, roth), Currency());
    // Without the rule the fully taxable accounts pay in 2028 too.
    ASSERT_GT(taxable(2028), Currency());

    for (TTaxWiseDistPrioirtyMethod m : {twdpmAboveValue, twdpmAtOrBelowValue})
        type.SetAllowDistForYearMethod(2028, m, false, rtwdpFullyTaxable);
    Values().Invalidate();
    EXPECT_GT(taxable(2027), Currency());
    ASSERT_GT(Row(2027, 12).BalanceByAccount(H->ClientIRA), BC(24000)) << "the IRA could pay the whole year";
    EXPECT_EQ(yearSum(2028, H->ClientIRA), Currency());
    EXPECT_EQ(yearSum(2028, H->Client401k), Currency());
    EXPECT_GT(yearSum(2028, roth), Currency());
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(Row(2028, m).Shortfall(), Currency()) << m;
    EXPECT_GT(taxable(2029), Currency());
}

// ---- lump sums do not go into an inherited IRA

TEST_F(BalanceAccountsTest, ALumpSumCannotBeDepositedIntoAnInheritedIRA)
{
    TSavingsAct* brokerage = AddTaxFreeSavings(10000);
    brokerage->SetTaxMethod(rstbAboveCost);
    TSavingsAct* inherited = SampleAddIRA(Calcs(), 3, csClient, QStringLiteral("Inherited IRA"), 20000);
    inherited->SetTaxMethod(rstbAboveCost);
    inherited->SetRMDMethod(2);
    TLumpSumAct* sale = Calcs().LumpSumActs().AddAccount(4, QStringLiteral("Home sale"), 1, SampleDate(2028, 6, 15), 0,
                                                         BC(40000));
    std::vector<TRetireAccount*> targets;
    Calcs().LumpSumActs().GetDistDepositActs(targets, 0, sale);
    EXPECT_NE(std::find(targets.begin(), targets.end(), brokerage), targets.end());
    EXPECT_EQ(std::find(targets.begin(), targets.end(), inherited), targets.end());
    // Fully taxable targets only for fully taxable money.
    EXPECT_EQ(std::find(targets.begin(), targets.end(), H->ClientIRA), targets.end());
}

} // namespace
