#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

namespace {

// 12 % to 20,000, 22 % to 50,000, 32 % above, from 2030.
const TCustomTaxTableModels& TaxWiseAnalysisSchedule()
{
    static TCustomTaxTableModels models;
    if (models.Count() == 0) {
        TCustomTaxTableModel& m = models.Add();
        m.SetID(78);
        m.SetYear(2030);
        m.AddTier(20000, 12);
        m.AddTier(50000, 22);
        m.AddTier(-1, 32);
        m.TaxTableTiers().Configure();
    }
    return models;
}

class TaxWiseAnalysisTest : public AnalysisTest
{
protected:
    TaxWiseAnalysisTest()
    {
        SetRetireCustomTaxModels([](TTaxTableType aType) {
            return aType == tttFederal ? &TaxWiseAnalysisSchedule() : nullptr;
        });
        Calcs->Settings().SetTaxMethod(rtmTaxWise);
        TRetireIncomeDollarModel& dollar = Values().IncomeModels().DollarModel();
        dollar.SetFedTaxMethod(ftmCustomModel);
        dollar.SetFedTaxModelID(78);
        dollar.SetClientIncome(AC(3000));
        Values().DistMgr().TaxWise().SetDistMethod(twdcActBracket);
    }
    ~TaxWiseAnalysisTest() override { SetRetireCustomTaxModels({}); }

    // An IRA that moves 5,000 a year, each December, into aTarget.
    std::unique_ptr<TDrawdownAct> TransferringIRA(TRetireAccount& aTarget)
    {
        class TSourceIRA : public TDrawdownAct
        {
        public:
            using TDrawdownAct::TDrawdownAct;
            bool SupportsTransferWithdrawals() const override { return true; }
        };
        auto ira = std::make_unique<TSourceIRA>(&Mgr(), &Calcs->Client(), QStringLiteral("IRA"), AC(500000));
        ira->SetActID(2);
        ira->SetHasTaxTransfer(true);
        ira->SetTaxTransferMethod(0);
        ira->SetTaxTransferDollar(AC(5000));
        ira->SetTaxTransferStartAge(60);
        ira->SetTaxTransferYears(20);
        ira->SetTaxTransferTargetInternalName(aTarget.InternalName());
        return ira;
    }

    // A savings account of aBalance without growth or deposits, paid out by aPayout.
    TSavingsAct* NoGrowthSavings(Currency aBalance, TRetirePayoutMethod aPayout)
    {
        TSavingsAct* savings = Calcs->SavingsActs().AddNew(7);
        savings->SetBalance(aBalance);
        savings->SetDepDollar(AC(0));
        savings->SetPreRetireInt(0);
        savings->SetPayoutMethod(aPayout);
        savings->SetPayoutROR(0);
        return savings;
    }

    // The client's 401(k) of aBalance the same way; null when the plan is not there.
    TDCAccount* NoGrowthDC(Currency aBalance, TRetirePayoutMethod aPayout)
    {
        auto* dc = dynamic_cast<TDCAccount*>(Calcs->Client().AddPensionAct(426));
        if (dc == nullptr)
            return nullptr;
        dc->SetActBalance(aBalance);
        dc->SetAccumROR(0);
        dc->SetContribMethod(radmDollar);
        dc->SetElectiveDollar(AC(0));
        dc->SetAllowRothAct(false);
        dc->Payout().SetPayoutMethod(aPayout);
        dc->Payout().SetPayoutROR(0);
        return dc;
    }

    int MonthIndex(int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& months = Months();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear && months[i].Month() == aMonth)
                return i;
        return -1;
    }

    Currency YearTaxes(int aYear)
    {
        TRetireValuesMonthlyMonies& months = Months();
        int first = 0;
        int last = -1;
        months.GetIndexesForYear(aYear, first, last);
        Currency total;
        for (int m = first; m <= last; ++m)
            total += months[m].TaxesPaid();
        return total;
    }
};

// The analysis runs the tax-wise pass over its own months. Hand-worked for the
// full year 2031: 3,000 a month is 36,000 after tax; 20,000 nets 17,600 at
// 12 %, the other 18,400 needs 23,589.74 at 22 %: 43,589.74 before tax, and
// 7,589.74 of tax. A lower need is seen on the next read.
TEST_F(TaxWiseAnalysisTest, TheAnalysisFundsItsYearsBracketByBracketAndSeesAChange)
{
    TDrawdownAct ira(&Mgr(), &Calcs->Client(), QStringLiteral("IRA"), AC(500000));
    ira.SetActID(2);

    TRetireValuesMonthlyMonies& months = Months();
    int first = 0;
    int last = -1;
    months.GetIndexesForYear(2031, first, last);
    ASSERT_EQ(last - first, 11);
    for (int m = first; m <= last; ++m) {
        EXPECT_EQ(months[m].TotalNeed(), AC(3000)) << m;
        EXPECT_EQ(months[m].Shortfall(), AC(0)) << m;
    }
    const TAnnualTaxationItem* year = Values().AnnualTaxationItems().ByYear(2031);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->PreTaxNeed(), AC(43589.74));
    EXPECT_NEAR(YearTaxes(2031).ToDouble(), 7589.74, 0.30);

    // 1,000 a month: 12,000 / 0.88 = 13,636.36 before tax, 1,636.36 of tax.
    Values().IncomeModels().DollarModel().SetClientIncome(AC(1000));
    EXPECT_NEAR(YearTaxes(2031).ToDouble(), 1636.36, 0.30);
}

// The pass is kept between recalculations: an account gone since the last
// one pays nothing, and one added since pays, on the next read.
TEST_F(TaxWiseAnalysisTest, TheNextReadSeesAnAccountGoneOrAdded)
{
    const auto yearShortfall = [this] {
        int first = 0;
        int last = -1;
        Months().GetIndexesForYear(2031, first, last);
        Currency total;
        for (int m = first; m <= last; ++m)
            total += Months()[m].Shortfall();
        return total;
    };
    {
        TDrawdownAct ira(&Mgr(), &Calcs->Client(), QStringLiteral("IRA"), AC(500000));
        ira.SetActID(2);
        EXPECT_EQ(yearShortfall(), AC(0));
    }
    Values().Invalidate();
    EXPECT_EQ(yearShortfall(), AC(36000));

    TDrawdownAct other(&Mgr(), &Calcs->Client(), QStringLiteral("Other"), AC(500000));
    other.SetActID(3);
    Values().Invalidate();
    EXPECT_EQ(yearShortfall(), AC(0));
    EXPECT_LT(other.MonthlyValues().Last().Balance(), AC(500000));
}

// A tax transfer into a savings account or a 401(k) lands there once, after
// its taxes.
// Worked by hand for December 2031: the year's need fills the brackets to
// 43,589.74 (above), so the 5,000 moved is taxed at 22 %: 1,100 of tax and
// 3,900 deposited. The targets pay only required distributions, so nothing
// else changes their balances.
TEST_F(TaxWiseAnalysisTest, ATaxTransferIsDepositedOnceAfterItsTaxes)
{
    TSavingsAct* savings = NoGrowthSavings(AC(10000), rpmOnlyRMD);
    savings->SetTaxMethod(rstbAboveCost);
    savings->SetTaxCostBasis(AC(5000));
    TDCAccount* dc = NoGrowthDC(AC(10000), rpmOnlyRMD);
    ASSERT_NE(dc, nullptr);

    for (TRetireAccount* target : {static_cast<TRetireAccount*>(savings), static_cast<TRetireAccount*>(dc)}) {
        SCOPED_TRACE(target->GetClassName().toStdString());
        std::unique_ptr<TDrawdownAct> ira = TransferringIRA(*target);
        const int november = MonthIndex(2031, 11);
        ASSERT_GT(november, 0);
        TRetireValuesMonthlyMonies& months = Months();
        const TActRetireMonths& ledger = target->MonthlyValues();
        const TActRetireMonth* nov = ledger.ItemByDate(months[november].Date());
        const TActRetireMonth* dec = ledger.ItemByDate(months[november + 1].Date());
        const TActRetireMonth* jan = ledger.ItemByDate(months[november + 2].Date());
        ASSERT_TRUE(nov && dec && jan);
        EXPECT_EQ(dec->Balance() - nov->Balance(), AC(3900));
        EXPECT_EQ(jan->Balance(), dec->Balance());
        EXPECT_EQ(months[november + 1].BalanceByAccount(target), dec->Balance());
        EXPECT_EQ(ira->MonthlyValues().ItemByDate(months[november + 1].Date())->Dist(rartTransfer), AC(5000));
        ira.reset();
        Values().Invalidate();
    }
}

// A savings account of 100,000 with 30,000 of cost basis left is 70 % taxable
// above its basis. A pension covers the whole need, so the account is never
// drawn: every month only shows its balance, and keeps that share, as the
// life-expectancy balances split by it do (70,000 before tax, 30,000 after).
// An excess is ignored, so the side fund holds nothing of its own.
TEST_F(TaxWiseAnalysisTest, AMonthThatPaysNothingKeepsTheShareTaxableAboveTheCostBasis)
{
    Calcs->Settings().SetHandleExcessIncome(rheiIgnore);
    TScheduledIncomeAct pension(&Mgr(), &Calcs->Client(), QStringLiteral("Pension"));
    pension.SetActID(3);
    pension.Type = ratPension;
    pension.Amount = AC(3000);
    pension.Taxable = 0;
    TSavingsAct* savings = NoGrowthSavings(AC(100000), rpmAsNeeded);
    savings->SetTaxMethod(rstbAboveCost);
    savings->SetTaxCostBasis(AC(30000));

    TRetireValuesMonthlyMonies& months = Months();
    ASSERT_GT(months.Count(), 12);
    const TActRetireMonths& ledger = savings->MonthlyValues();
    for (int m = 0; m < months.Count(); ++m) {
        const TActRetireMonth* month = ledger.ItemByDate(months[m].Date());
        ASSERT_NE(month, nullptr) << "month " << m;
        EXPECT_EQ(month->TotalDist(), AC(0)) << "month " << m;
        EXPECT_EQ(month->Balance(), AC(100000)) << "month " << m;
        EXPECT_DOUBLE_EQ(month->PercentTaxable(), 0.7) << "month " << m;
    }
    EXPECT_EQ(Values().FinalTaxableBalance(), AC(70000));
    EXPECT_EQ(Values().FinalNonTaxableBalance(), AC(30000));
}

// Two accounts drawn as needed, 20,000 each without growth, against 3,000 a
// month after tax: they pay every month until both are empty, a month is short
// only once neither holds anything, and they pay out exactly what they held.
TEST_F(TaxWiseAnalysisTest, EmptiedAccountsArePassedOverAndPayOutWhatTheyHeld)
{
    Values().IncomeModels().DollarModel().SetClientIncome(AC(3000));
    TSavingsAct* savings = NoGrowthSavings(AC(20000), rpmAsNeeded);
    TDCAccount* dc = NoGrowthDC(AC(20000), rpmAsNeeded);
    ASSERT_NE(dc, nullptr);

    TRetireValuesMonthlyMonies& months = Months();
    Currency paid;
    int shortMonths = 0;
    for (int m = 0; m < months.Count(); ++m) {
        const TDateTime date = months[m].Date();
        for (TRetireAccount* act : {static_cast<TRetireAccount*>(savings), static_cast<TRetireAccount*>(dc)}) {
            const TActRetireMonth* month = act->MonthlyValues().ItemByDate(date);
            if (month == nullptr)
                continue;
            paid += month->TotalDist();
            if (months[m].Shortfall() > AC(0)) {
                EXPECT_EQ(month->Balance(), AC(0)) << act->GetClassName().toStdString() << " month " << m;
            }
        }
        if (months[m].Shortfall() > AC(0))
            ++shortMonths;
    }
    EXPECT_EQ(paid, AC(40000));
    EXPECT_GT(shortMonths, 0);
}

// Under the account-type rule with a bracket threshold of 15, fully taxable
// money may be drawn at or below it but not above it in any year. Fully
// taxable money is asked first, so the 401(k) funds the whole 12 % bracket,
// 20,000 before tax (17,600 after), and the untaxed savings the rest of the
// 36,000 the year needs, 18,400, which would cost the 401(k) 22 %. A kept
// pass asks the rule again on the next run: with fully taxable money allowed
// everywhere the 401(k) pays the whole year.
TEST_F(TaxWiseAnalysisTest, EachSideOfTheBracketThresholdAllowsItsOwnKinds)
{
    TDCAccount* dc = NoGrowthDC(AC(500000), rpmAsNeeded);
    ASSERT_NE(dc, nullptr);
    TSavingsAct* savings = NoGrowthSavings(AC(500000), rpmAsNeeded);
    savings->SetTaxMethod(rstbNoTaxes);
    TTaxWiseActTypeDistConfig& types = Values().DistMgr().TaxWise().ActType();
    Values().DistMgr().TaxWise().SetDistMethod(twdcActType);
    types.SetBracketThreshold(15);
    TTaxWiseDistPriorities order;
    for (TRetireTaxWiseDistPriority p : {rtwdpFullyTaxable, rtwdpPartiallyTaxable, rtwdpCapGains, rtwdpNonTaxable})
        order.Add(p);
    const int firstYear = Months()[0].Year();
    const int lastYear = Months()[Months().Count() - 1].Year();
    for (int year = firstYear; year <= lastYear; ++year)
        for (TTaxWiseDistPrioirtyMethod m : {twdpmAboveValue, twdpmAtOrBelowValue})
            types.SetOrder(year, m, order);
    for (int year = firstYear; year <= lastYear; ++year)
        types.SetAllowDistForYearMethod(year, twdpmAboveValue, false, rtwdpFullyTaxable);
    Values().Invalidate();

    const auto paidIn = [this](int aYear, TRetireAccount* aAct) {
        Currency paid;
        for (int m = 1; m <= 12; ++m)
            if (const TActRetireMonth* month = aAct->MonthlyValues().ItemByDate(Months()[MonthIndex(aYear, m)].Date()))
                paid += month->TotalDist();
        return paid;
    };
    ASSERT_GE(MonthIndex(2031, 1), 0);
    ASSERT_GE(MonthIndex(2031, 12), 0);
    EXPECT_EQ(paidIn(2031, dc), AC(20000));
    // Within the cents the twelve months round to.
    EXPECT_NEAR(paidIn(2031, savings).ToDouble(), 18400, 0.05);

    for (int year = firstYear; year <= lastYear; ++year)
        types.SetAllowDistForYearMethod(year, twdpmAboveValue, true, rtwdpFullyTaxable);
    Values().Invalidate();
    EXPECT_EQ(paidIn(2031, savings), AC(0));
    EXPECT_GT(paidIn(2031, dc), AC(40000));
}

// The pass is kept between recalculations: an account it found empty in the
// last run pays again once the adviser raises its balance.
TEST_F(TaxWiseAnalysisTest, AnAccountFoundEmptyPaysOnceItsBalanceIsRaised)
{
    TSavingsAct* savings = NoGrowthSavings(AC(100), rpmAsNeeded);
    const auto paidOut = [&] {
        TRetireValuesMonthlyMonies& months = Months();
        Currency paid;
        for (int m = 0; m < months.Count(); ++m)
            if (const TActRetireMonth* month = savings->MonthlyValues().ItemByDate(months[m].Date()))
                paid += month->TotalDist();
        return paid;
    };
    EXPECT_EQ(paidOut(), AC(100));
    savings->SetBalance(AC(20000));
    EXPECT_EQ(paidOut(), AC(20000));
}

// A savings account emptied in its first month and found empty in every month
// of 2031 is refilled by a tax transfer in December 2031 (the client turns 66
// that year), after that month's requests: in January 2032 it pays the need
// again, and no month is short while it holds money from before the month.
// The IRA only transfers.
TEST_F(TaxWiseAnalysisTest, AnAccountEmptiedOneYearPaysAfterATaxTransferRefillsIt)
{
    TSavingsAct* savings = NoGrowthSavings(AC(100), rpmAsNeeded);
    // A fully taxable account takes no transfers.
    savings->SetTaxMethod(rstbNoTaxes);
    std::unique_ptr<TDrawdownAct> ira = TransferringIRA(*savings);
    ira->ReRequest = false;
    ira->SetTaxTransferStartAge(66);

    TRetireValuesMonthlyMonies& months = Months();
    const int december = MonthIndex(2031, 12);
    ASSERT_GT(december, 0);
    ASSERT_LT(december + 1, months.Count());
    const TActRetireMonths& ledger = savings->MonthlyValues();
    const TActRetireMonth* dec = ledger.ItemByDate(months[december].Date());
    const TActRetireMonth* jan = ledger.ItemByDate(months[december + 1].Date());
    ASSERT_TRUE(dec && jan);
    ASSERT_GT(dec->Balance(), AC(0));
    EXPECT_GT(months[december - 1].Shortfall(), AC(0));
    EXPECT_GT(jan->TotalDist(), AC(0));
    for (int m = 0; m < months.Count(); ++m) {
        const TActRetireMonth* month = ledger.ItemByDate(months[m].Date());
        if (month != nullptr && months[m].Shortfall() > AC(0)) {
            EXPECT_EQ(month->Balance() - month->TotalDeposits(), AC(0)) << "month " << m;
        }
    }
}

// Under "side fund for the year" only this year's deposits go back at year
// end; money moved into the fund stays, and the December row shows what the
// fund really holds, as in the tax-neutral pass.
TEST_F(TaxWiseAnalysisTest, SideFundForTheYearKeepsTheFundsRealBalanceAtYearEnd)
{
    Calcs->Settings().SetHandleExcessIncome(rheiSideFundForYear);
    // 4,000 of pension against a 3,000 need leaves an excess each month.
    TScheduledIncomeAct pension(&Mgr(), &Calcs->Client(), QStringLiteral("Pension"));
    pension.SetActID(3);
    pension.Type = ratPension;
    pension.Amount = AC(4000);
    pension.Start = Calcs->Client().RetireDate();
    TRetireSideFundAct& fund = Values().SideFundAct();
    std::unique_ptr<TDrawdownAct> ira = TransferringIRA(fund);

    const int december = MonthIndex(2031, 12);
    ASSERT_GT(december, 0);
    TRetireValuesMonthlyMonies& months = Months();
    EXPECT_GT(months[december].IgnoredIncome(), AC(0)) << "the year's excess went back";
    const TActRetireMonth* ledger = fund.MonthlyValues().ItemByDate(months[december].Date());
    ASSERT_NE(ledger, nullptr);
    EXPECT_GT(ledger->Balance(), AC(0)) << "the transferred money stayed";
    EXPECT_EQ(months[december].SideFundBalance(), ledger->Balance());
}

} // namespace
