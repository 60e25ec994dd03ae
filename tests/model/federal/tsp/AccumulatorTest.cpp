#include "TSPTestSupport.h"

#include "model/accountbase/PreRetireBalances.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

namespace {

class TSPNotTSPAccount : public TCashValueAccount
{
public:
    using TCashValueAccount::TCashValueAccount;
    static QString ClassName() { return QStringLiteral("TSPNotTSPAccount"); }
    QString GetClassName() const override { return ClassName(); }
    QString ActName(bool) const override { return Name(); }
    QString UniqueName() const override { return Name(); }
    TRetireAccountType RetireAccountType() const override { return ratSavings; }
};

class TSPAccumulatorTest : public TSPTest
{
protected:
    TTSPFundRates Rates;
    void SetUp() override
    {
        TSPTest::SetUp();
        for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
            Rates.Add(t, 0);
    }
    TFedPreTaxActAccum& AddPreTax(TBaseTSPAccumulators& aList, Currency aContrib)
    {
        auto& a = aList.AddNew(std::make_unique<TFedPreTaxActAccum>(&Act));
        a.InitContribs({Currency(), aContrib});
        return a;
    }
};

} // namespace

TEST_F(TSPAccumulatorTest, OnlyTSPAccountsTakeAccumulators)
{
    TSPNotTSPAccount other(&Mgr, &Person, 0, rpmAnnuitize, sdsmAtRetirement, 0);
    try {
        TFedPreTaxActAccum accum(&other);
        FAIL() << "no exception";
    } catch (const ETSPAccumulatorError& e) {
        EXPECT_EQ(e.Message(), "Unusable acccount class \"TSPNotTSPAccount\" for accumulator [TFedPreTaxActAccum]");
    }
}

TEST_F(TSPAccumulatorTest, FundRatesGiveDailyFactors)
{
    TTSPFundRate zero(tspG, 0);
    EXPECT_DOUBLE_EQ(zero.Rate365(), 1.0);
    EXPECT_DOUBLE_EQ(zero.Rate366(), 1.0);
    TTSPFundRate four(tspC, 4);
    EXPECT_NEAR(std::pow(four.Rate365(), 365), 1.04, 1e-12);
    EXPECT_NEAR(std::pow(four.Rate366(), 366), 1.04, 1e-12);
    EXPECT_EQ(four.Name(), "C");
    int changes = 0;
    Rates.OnChanged = [&] { ++changes; };
    Rates.Add(tspG, 2.5);
    EXPECT_EQ(changes, 1);
    Rates.Add(tspG, 2.50001);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Rates.AllAssigned());
    TTSPFundRates partial;
    partial.Add(tspG, 1);
    EXPECT_FALSE(partial.AllAssigned());
}

TEST_F(TSPAccumulatorTest, ContributionsEarnNothingInTheirOwnStep)
{
    TBaseTSPContribInfo info;
    info.Balance = Currency(1000);
    info.EEBalance = Currency(200);
    info.EEContrib = Currency(50);
    info.LoanPayment = Currency(10);
    info.ERContrib = Currency(20);
    info.ApplyROR(0.01);
    EXPECT_EQ(info.Interest, Currency(10));
    EXPECT_EQ(info.Balance, Currency(1010));
    EXPECT_EQ(info.EEInterest, Currency(2));
    EXPECT_EQ(info.EEBalance, Currency(262));
    EXPECT_EQ(info.ERBalance, Currency(20));
    info.ApplyMarketHit(0.25);
    EXPECT_EQ(info.Balance, Currency(757.5));
    EXPECT_EQ(info.TotalBalance(), Currency(757.5 + 196.5 + 15));
}

TEST_F(TSPAccumulatorTest, AgencyMoneyIsSharedByEmployeeContributions)
{
    TLCFContribInfo a;
    a.EEContrib = Currency(30);
    a.UpdateERContrib(true, Currency(90), Currency(40), Currency());
    EXPECT_EQ(a.ERContrib, Currency(13.33));
    a.UpdateERContrib(false, Currency(90), Currency(40), Currency());
    EXPECT_EQ(a.ERContrib, Currency());
    // A date without employee money: the set-up share of the fixed amount.
    a.ERAllocatePercent = 0.25;
    a.UpdateERContrib(true, Currency(), Currency(20), Currency(20));
    EXPECT_EQ(a.ERContrib, Currency(5));
    TGFCSIContribInfo g(tspG);
    g.ERAllocatePercent = 0.5;
    g.UpdateERContrib(true, Currency(90), Currency(40), Currency());
    EXPECT_EQ(g.ERContrib, Currency(20));
    g.UpdateERContrib(true, Currency(), Currency(40), Currency(30));
    EXPECT_EQ(g.ERContrib, Currency(15));
}

TEST_F(TSPAccumulatorTest, LoanPaymentsSplitOverCandidates)
{
    struct Case { std::vector<double> Contribs; double Payment; double RothPercent; std::vector<double> Expected; };
    const Case cases[] = {
        {{0, 0, 0}, 100, 0, {33.33, 33.33, 33.34}},
        {{100, 0, 300}, 100, 0, {25, 0, 75}},
        {{10, 20}, 0.05, 0, {0.02, 0.03}},
    };
    for (const Case& c : cases) {
        TBaseTSPAccumulators list;
        std::vector<TFedPreTaxActAccum*> items;
        for (double contrib : c.Contribs)
            items.push_back(&AddPreTax(list, Currency(contrib)));
        list.InitLoanPayments(Currency(c.Payment), c.RothPercent);
        EXPECT_TRUE(list.HasLoan());
        Currency total;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->LoanPayment(), Currency(c.Expected[i])) << c.Payment << " item " << i;
            total += items[i]->LoanPayment();
        }
        EXPECT_EQ(total, Currency(c.Payment));
    }
}

TEST_F(TSPAccumulatorTest, ARothPercentAbove100PutsTheWholeLoanOnTheRothSide)
{
    TBaseTSPAccumulators list;
    auto& roth = list.AddNew(std::make_unique<TFedRothActAccum>(&Roth));
    auto& pre = AddPreTax(list, Currency(10));
    list.InitLoanPayments(Currency(100), 150);
    EXPECT_EQ(roth.LoanPayment(), Currency(100));
    EXPECT_EQ(pre.LoanPayment(), Currency());
}

TEST_F(TSPAccumulatorTest, ALoanWithoutAnAccumulatorOfItsTaxTypeIsAnError)
{
    TBaseTSPAccumulators list;
    AddPreTax(list, Currency(10));
    try {
        list.InitLoanPayments(Currency(100), 50);
        FAIL() << "no exception";
    } catch (const ETSPAccumulatorError& e) {
        EXPECT_EQ(e.Message(), "Unable to locate accumulators for TSP Roth Account for loan payments.");
    }
    TBaseTSPAccumulators empty;
    EXPECT_THROW(empty.InitLoanPayments(Currency(100), 0), ETSPAccumulatorError);
}

TEST_F(TSPAccumulatorTest, RothAgencyMoneyReachesThePreTaxPartnerOnTheSameDateOnly)
{
    const TBaseTSPLifeCycleFund* fund = TSPLifeCycleFunds().ByID(TTSPIncome::FundID);
    TTSPLifeCycleRothAccum roth(&Roth, &Rates, nullptr, fund);
    TTSPLifeCyclePreTaxAccum pre(&Act, &Rates, nullptr, fund, &roth);
    Currency amount(25);
    roth.TakeERDeposit(amount, TSPDate(2027, 1, 8));
    EXPECT_EQ(amount, Currency());
    Currency other(5);
    pre.TakeERDeposit(other, TSPDate(2027, 1, 22));
    EXPECT_EQ(other, Currency(5));
    pre.TakeERDeposit(other, TSPDate(2027, 1, 8));
    EXPECT_EQ(other, Currency(30));
    EXPECT_EQ(roth.PendingERDep, Currency());

    TTSPGFCSIRothAccum groth(&Roth, &Rates, nullptr);
    TTSPGFCSIPreTaxAccum gpre(&Act, &Rates, nullptr, &groth);
    Currency c(12);
    groth.TakeERDeposit(tspC, c, TSPDate(2027, 1, 8));
    Currency late;
    gpre.TakeERDeposit(tspC, late, TSPDate(2027, 1, 22));
    EXPECT_EQ(late, Currency());
    EXPECT_TRUE(groth.Deposits.empty());
}

TEST_F(TSPAccumulatorTest, CustomMixLoanFollowsDesiredContributions)
{
    TTSPGFCSIPreTaxAccum accum(&Act, &Rates, nullptr, nullptr);
    accum.FundContribs.Add(tspG).EEAllocatePercent = 0.5;
    accum.FundContribs.Add(tspC).EEAllocatePercent = 0.5;
    accum.FundContribs.Add(tspI);
    accum.InitDesiredContribs({Currency(), Currency(100)});
    accum.SetLoanPayment(Currency(10.01));
    // 5.005 rounds to the even cent; the last weighted fund takes the remainder.
    EXPECT_EQ(accum.FundContribs.Items(0).LoanPayment, Currency(5));
    EXPECT_EQ(accum.FundContribs.Items(1).LoanPayment, Currency(5.01));
    EXPECT_EQ(accum.FundContribs.Items(2).LoanPayment, Currency());
    accum.InitDesiredContribs({});
    accum.SetLoanPayment(Currency(10));
    EXPECT_EQ(accum.FundContribs.Items(0).LoanPayment, Currency(3.33));
    EXPECT_EQ(accum.FundContribs.Items(2).LoanPayment, Currency(3.34));
}

// The factors of a rate are kept for the next accumulator: each one made
// afresh with its own rate must grow by that rate, (1 + r)^(31/365) - 1 over January.
TEST_F(TSPAccumulatorTest, EachSimpleAccumulatorGrowsByItsOwnRate)
{
    for (const double rate : {10.0, 0.0, 10.0, 4.0}) {
        TBaseTSPAccumulators list;
        auto& a = AddPreTax(list, Currency());
        a.SetBalance(Currency(1000));
        a.SetPreRetireROR(rate);
        list.Initialize(TSPDate(2027, 1, 1));
        list.ProcessNextDate(false, false, TSPDate(2027, 2, 1), 31);
        const TPreRetireBalances& out = Act.PreRetireValues().ItemizedValues();
        ASSERT_EQ(out.Count(), 2) << rate;
        EXPECT_NEAR(out.Items(1).ROR, std::pow(1 + rate / 100, 31.0 / 365) - 1, 1e-12) << rate;
    }
}

TEST_F(TSPAccumulatorTest, SimpleModeStepsUseTheirDays)
{
    TBaseTSPAccumulators list;
    auto& a = AddPreTax(list, Currency());
    a.SetBalance(Currency(1000));
    a.SetPreRetireROR(10);
    list.Initialize(TSPDate(2027, 1, 1));
    list.ProcessNextDate(false, false, TSPDate(2027, 1, 31), 30);
    list.ProcessNextDate(false, false, TSPDate(2027, 2, 14), 14);
    const TPreRetireBalances& out = Act.PreRetireValues().ItemizedValues();
    ASSERT_EQ(out.Count(), 3);
    EXPECT_NEAR(out.Items(1).ROR, std::pow(1.1, 30.0 / 365) - 1, 1e-12);
    EXPECT_NEAR(out.Items(2).ROR, std::pow(1.1, 14.0 / 365) - 1, 1e-12);
    EXPECT_EQ(out.Items(1).Interest, RoundCurrencyToCents(Currency(1000 * (std::pow(1.1, 30.0 / 365) - 1))));
}
