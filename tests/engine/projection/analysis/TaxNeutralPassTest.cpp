#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/analysis/TaxNeutralPass.h"

#include "model/accountbase/RetireActTxs.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/calcs/FundingSolvers.h"
#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/results/RetireResultTables.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/tax/retirement/RetireActTaxInfo.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Moves a share of its scheduled income into another account each month.
class TTransferringAct : public TScheduledIncomeAct
{
public:
    using TScheduledIncomeAct::TScheduledIncomeAct;
    bool HasTransferTxs() const override { return true; }
    void AddMonthTxs(TRetireActRequestContext& aContext, TRetireActTxs& aTxs) override
    {
        if (aContext.Date > Start && Target)
            aTxs.AddWithdrawal(this, Target, Taxable, TransferAmount, aContext.Date);
    }

    TRetireAccount* Target = nullptr;
    Currency TransferAmount;
};

// A drawdown account that, as the cash accounts do, lists the balances a
// draw leaves in its ledger's later months.
class TListingDrawdownAct : public TDrawdownAct
{
public:
    using TDrawdownAct::TDrawdownAct;

    Currency ReRequestFunds(TRetireAccountRequestType aType, TDateTime aDate, Currency aRequested, double& aPercent,
                            Currency& aBalance, TRetireUpdatedBalances* aUpdated) override
    {
        const Currency paid = TDrawdownAct::ReRequestFunds(aType, aDate, aRequested, aPercent, aBalance, aUpdated);
        const TActRetireMonths& ledger = MonthlyValues();
        if (paid > Currency() && aUpdated)
            for (int i = ledger.IndexOfDate(aDate) + 1; i < ledger.Count(); ++i)
                aUpdated->Add(ledger[i].Date(), ledger[i].Balance());
        return paid;
    }
};

class TaxNeutralPassTest : public AnalysisTest
{
protected:
    TaxNeutralPassTest()
    {
        Pension = Own(std::make_unique<TScheduledIncomeAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Pension")));
        Pension->Type = ratPension;
        Pension->SetActID(1);
        Pension->Amount = AC(3000);
        // Pays from the first month after retirement.
        Pension->Start = Calcs->Client().RetireDate();
    }

    template <class T>
    T* Own(std::unique_ptr<T> aAct)
    {
        T* act = aAct.get();
        Accounts.push_back(std::move(aAct));
        return act;
    }

    TDrawdownAct* AddSavings(const QString& aName, int aID, double aBalance)
    {
        auto* act = Own(std::make_unique<TDrawdownAct>(&Mgr(), &Calcs->Client(), aName, AC(aBalance)));
        act->SetActID(aID);
        return act;
    }

    // Under a flat tax of 20 %, a source paying aPayment a month, half of it
    // taxable, that moves 100 a month into an untaxed Roth: the source's
    // taxable half is taxed on the way.
    TTransferringAct* AddTaxedTransfer(double aPayment)
    {
        Calcs->Settings().SetTaxMethod(rtmFlatTax);
        Values().IncomeModels().SetFlatTaxRate(20);
        Pension->Taxable = 0;
        auto* source = Own(std::make_unique<TTransferringAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Source")));
        source->Start = Calcs->Client().RetireDate();
        source->Taxable = 0.5;
        source->Amount = AC(aPayment);
        source->TransferAmount = AC(100);
        TDrawdownAct* target = AddSavings(QStringLiteral("Roth"), 4, 1000);
        target->Taxable = 0;
        source->Target = target;
        return source;
    }

    // The tax-neutral order: these accounts in this order.
    void SetOrder(const std::vector<TRetireAccount*>& aActs)
    {
        QStringList names;
        for (TRetireAccount* act : aActs)
            names << act->InternalName();
        Values().DistMgr().TaxNeutral().SetOrder(0, names);
    }

    static Currency Paid(const TRetireValuesTimePeriod& aMonth, const TRetireAccount* aAct,
                         TRetireAccountRequestType aType)
    {
        const TRetireAccountIncome* entry = aMonth.Accounts().ByAct(aAct);
        const TRetireCashFlow* flow = entry ? entry->CashFlow(aType) : nullptr;
        return flow ? flow->PreTaxIncome : Currency();
    }

    Currency SideFundBalance(int aIdx) { return Months()[aIdx].SideFundBalance(); }

    TScheduledIncomeAct* Pension = nullptr;
    std::vector<std::unique_ptr<TRetireAccount>> Accounts;
};

TEST_F(TaxNeutralPassTest, ShortfallIsDrawnFromSavingsMonthByMonth)
{
    TDrawdownAct* savings = AddSavings(QStringLiteral("Savings"), 2, 100000);
    const TRetireValuesMonthlyMonies& months = Months();
    ASSERT_EQ(months.Count(), Calcs->RetireMonthCount());
    ASSERT_EQ(months.Count(), 25);
    // Month 0 is the retirement month itself: no need, nothing paid.
    EXPECT_EQ(months[0].TotalNeed(), AC(0));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(months[i].TotalNeed(), AC(4800));
        EXPECT_EQ(Paid(months[i], Pension, rartRequired), AC(3000));
        EXPECT_EQ(Paid(months[i], savings, rartRestrictedNeed), AC(1800));
        EXPECT_EQ(months[i].Shortfall(), AC(0));
        EXPECT_EQ(months[i].BalanceByAccount(savings), AC(100000 - 1800 * i));
    }
    // 24 months of 1,800 from 100,000.
    EXPECT_EQ(savings->MonthlyValues().Last().Balance(), AC(56800));
    const TRetireAverageValuesTimePeriod& totals = Values().Totals();
    EXPECT_EQ(totals.TotalNeed(), AC(24 * 4800));
    EXPECT_EQ(totals.GetTotalIncome({}, {}, rittAfterTax), AC(24 * 4800));
    EXPECT_EQ(Values().RetireSavingsNeeded(), AC(0));
}

// A month short by a dime or less counts as funded and asks no account;
// a cent more is drawn in full.
TEST_F(TaxNeutralPassTest, AShortfallWithinADimeAsksNoAccount)
{
    TDrawdownAct* savings = AddSavings(QStringLiteral("Savings"), 2, 100000);
    const struct
    {
        double Pension;
        double Drawn;
    } cases[] = {{4799.90, 0}, {4799.89, 0.11}, {4800, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pension);
        Pension->Amount = AC(c.Pension);
        Values().Invalidate();
        const TRetireValuesMonthlyMonies& months = Months();
        EXPECT_EQ(Paid(months[1], Pension, rartRequired), AC(c.Pension));
        EXPECT_EQ(Paid(months[1], savings, rartRestrictedNeed), AC(c.Drawn));
        EXPECT_EQ(months[1].Shortfall(), AC(0));
    }
}

TEST_F(TaxNeutralPassTest, AccountsAreAskedInDistributionOrder)
{
    TDrawdownAct* first = AddSavings(QStringLiteral("First"), 2, 2500);
    TDrawdownAct* second = AddSavings(QStringLiteral("Second"), 3, 50000);
    SetOrder({&Values().SideFundAct(), first, second});
    const TRetireValuesMonthlyMonies& months = Months();
    // Month 1 takes 1,800 from the first; month 2 empties it (700) and takes 1,100 from the second.
    EXPECT_EQ(Paid(months[1], first, rartRestrictedNeed), AC(1800));
    EXPECT_EQ(Paid(months[1], second, rartRestrictedNeed), AC(0));
    EXPECT_EQ(Paid(months[2], first, rartRestrictedNeed), AC(700));
    EXPECT_EQ(Paid(months[2], second, rartRestrictedNeed), AC(1100));
    EXPECT_EQ(Paid(months[3], second, rartRestrictedNeed), AC(1800));

    // The other way round the second pays everything.
    SetOrder({&Values().SideFundAct(), second, first});
    EXPECT_EQ(Paid(Months()[2], second, rartRestrictedNeed), AC(1800));
    EXPECT_EQ(first->MonthlyValues().Last().Balance(), AC(2500));
}

// A payment of nothing, answered without the posting rule's arithmetic,
// posts what the rule posts, whatever the need left, the tax and the excess
// setting; a deficit carried in is ignored income only when excess is ignored.
TEST(TaxNeutralPaymentTest, NothingPaidPostsWhatTheRulePosts)
{
    const auto fields = [](const TPostedIncome& p) {
        return std::vector<Currency>{p.PreTax, p.Taxable, p.NonTaxable, p.Taxes, p.AfterTax,
                                     p.AfterTaxUsed, p.NonTaxableUsed, p.Ignored, p.Excess};
    };
    for (double remaining : {500.0, 0.0, -300.0})
        for (bool flat : {false, true})
            for (bool ignore : {false, true})
                for (double percent : {0.0, 0.5, 1.0})
                    for (double paid : {0.0, 250.0}) {
                        SCOPED_TRACE(testing::Message() << remaining << " " << flat << " " << ignore << " "
                                                        << percent << " " << paid);
                        Currency byRule = AC(remaining);
                        Currency byPayment = AC(remaining);
                        const TPostedIncome rule =
                            PostTaxNeutralIncome(AC(paid), percent, flat, 0.2, ignore, byRule);
                        const TPostedIncome payment =
                            PostTaxNeutralPayment(AC(paid), percent, flat, 0.2, ignore, byPayment);
                        EXPECT_EQ(fields(payment), fields(rule));
                        EXPECT_EQ(byPayment, byRule);
                    }
    Currency deficit = AC(-300);
    EXPECT_EQ(PostTaxNeutralPayment(Currency(), 0, false, 0, true, deficit).Ignored, AC(300));
    EXPECT_EQ(deficit, Currency());
}

// The pass is kept between recalculations: an account gone since the last
// one pays nothing, and one added since pays, on the next read.
TEST_F(TaxNeutralPassTest, TheNextReadSeesAnAccountGoneOrAdded)
{
    {
        TDrawdownAct gone(&Mgr(), &Calcs->Client(), QStringLiteral("Gone"), AC(100000));
        gone.SetActID(2);
        EXPECT_EQ(Paid(Months()[1], &gone, rartRestrictedNeed), AC(1800));
        EXPECT_EQ(Months()[1].Shortfall(), AC(0));
    }
    Values().Invalidate();
    EXPECT_EQ(Months()[1].Shortfall(), AC(1800));

    TDrawdownAct* added = AddSavings(QStringLiteral("Added"), 3, 50000);
    Values().Invalidate();
    EXPECT_EQ(Months()[1].Shortfall(), AC(0));
    EXPECT_EQ(Paid(Months()[1], added, rartRestrictedNeed), AC(1800));
    EXPECT_EQ(added->MonthlyValues().Last().Balance(), AC(50000 - 24 * 1800));
}

// The months an account pays in are read once a run: a start moved between
// runs reaches the next run, both later and back again.
TEST_F(TaxNeutralPassTest, AStartMovedBetweenRunsDecidesTheNextRunsMonths)
{
    TDrawdownAct* savings = AddSavings(QStringLiteral("Savings"), 2, 100000);
    EXPECT_EQ(Paid(Months()[1], savings, rartRestrictedNeed), AC(1800));

    // From the sixth month on: the five before it are short.
    savings->Start = Months()[6].Date();
    Values().Invalidate();
    const TRetireValuesMonthlyMonies& months = Months();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Paid(months[i], savings, rartRestrictedNeed), AC(0));
        EXPECT_EQ(months[i].Shortfall(), AC(1800));
    }
    EXPECT_EQ(Paid(months[6], savings, rartRestrictedNeed), AC(1800));
    EXPECT_EQ(months[6].Shortfall(), AC(0));

    savings->Start = 0;
    Values().Invalidate();
    EXPECT_EQ(Paid(Months()[1], savings, rartRestrictedNeed), AC(1800));
    EXPECT_EQ(Months()[1].Shortfall(), AC(0));
}

// Each request sees its own month's year: the year's fields of a context
// (year, leap year, age at the year's end) change with the calendar year
// and, on the next run, with a birth date moved a year.
TEST_F(TaxNeutralPassTest, EachMonthsRequestSeesItsOwnYear)
{
    std::vector<TRetireActRequestContext> seen;
    Pension->OnRequest = [&seen](TRetireActRequestContext& aContext) { seen.push_back(aContext); };
    const auto endOfYearAges = [&]() {
        std::map<int, double> ages;
        for (const TRetireActRequestContext& c : seen) {
            SCOPED_TRACE(c.Date);
            EXPECT_EQ(c.Year, DateTime::YearOf(c.Date));
            EXPECT_EQ(c.Month, DateTime::MonthOf(c.Date));
            EXPECT_EQ(c.LeapYear, DateTime::IsLeapYear(c.Year));
            // One age at the end of each year, whichever month asks.
            const auto [at, added] = ages.emplace(c.Year, c.EOYAge);
            EXPECT_DOUBLE_EQ(at->second, c.EOYAge);
        }
        return ages;
    };
    ASSERT_EQ(Months().Count(), 25);
    const std::map<int, double> first = endOfYearAges();
    // June 2030 to June 2032: born mid-June 1965, 65 and a half at the end of 2030.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first.at(2030), 65.55, 0.01);
    EXPECT_NEAR(first.at(2031), 66.55, 0.01);
    EXPECT_NEAR(first.at(2032), 67.55, 0.01);

    seen.clear();
    Calcs->Client().SetDOB(AD(1966, 6, 15));
    Values().Invalidate();
    ASSERT_GT(Months().Count(), 0);
    const std::map<int, double> moved = endOfYearAges();
    ASSERT_FALSE(moved.empty());
    for (const auto& [year, age] : moved)
        EXPECT_NEAR(age, year - 1966 + 0.55, 0.01) << year;
}

TEST_F(TaxNeutralPassTest, ShortfallRemainsWhenTheMoneyRunsOut)
{
    AddSavings(QStringLiteral("Savings"), 2, 2500);
    const TRetireValuesMonthlyMonies& months = Months();
    EXPECT_EQ(months[1].Shortfall(), AC(0));
    EXPECT_EQ(months[2].Shortfall(), AC(1100));
    EXPECT_EQ(months[3].Shortfall(), AC(1800));
    // 22 months of 1,800 and one of 1,100 are unfunded; without growth the lump sum is their sum.
    EXPECT_EQ(Values().RetireSavingsNeeded(), AC(22 * 1800 + 1100));
    EXPECT_EQ(Months()[0].NewSavingsBalance(), AC(22 * 1800 + 1100));
}

TEST_F(TaxNeutralPassTest, IncomeAboveTheNeedFollowsTheExcessSetting)
{
    Pension->Amount = AC(5000); // 200 a month above the need
    struct TCase
    {
        TRetireHandleExcessIncome Mode;
        Currency SideFundAfter3;
        Currency IgnoredPerMonth;
    };
    for (const TCase& c : {TCase{rheiDepositSideFund, AC(600), AC(0)}, TCase{rheiIgnore, AC(0), AC(200)}}) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        Calcs->Settings().SetHandleExcessIncome(c.Mode);
        const TRetireValuesMonthlyMonies& months = Months();
        EXPECT_EQ(months[3].SideFundBalance(), c.SideFundAfter3);
        EXPECT_EQ(months[3].IgnoredIncome(), c.IgnoredPerMonth);
        // Only the part of the income that covers the need counts as income.
        EXPECT_EQ(months[3].Shortfall(), AC(0));
        EXPECT_EQ(months[3].GetTotalIncome({}, {}, rittAfterTax), AC(4800));
        EXPECT_EQ(Values().SideFundAct().HasDeposits(), c.Mode != rheiIgnore);
    }
}

TEST_F(TaxNeutralPassTest, ParkedIncomeIsDrawnBeforeSavings)
{
    // 5,000 for the first six months (1,200 parked), then 3,000.
    TDrawdownAct* savings = AddSavings(QStringLiteral("Savings"), 2, 100000);
    SetOrder({&Values().SideFundAct(), savings});
    Pension->Amount = AC(5000);
    const TDateTime switchDate = Months()[6].Date();
    Pension->OnRequest = [this, switchDate](TRetireActRequestContext& aContext) {
        Pension->Amount = aContext.Date > switchDate ? AC(3000) : AC(5000);
    };
    Values().Invalidate();
    const TRetireValuesMonthlyMonies& months = Months();
    EXPECT_EQ(months[6].SideFundBalance(), AC(1200));
    // Month 7 is 1,800 short: the side fund's 1,200 first, then 600 of savings.
    EXPECT_EQ(Paid(months[7], &Values().SideFundAct(), rartRestrictedNeed), AC(1200));
    EXPECT_EQ(Paid(months[7], savings, rartRestrictedNeed), AC(600));
    EXPECT_EQ(months[7].SideFundBalance(), AC(0));
    EXPECT_EQ(Paid(months[8], savings, rartRestrictedNeed), AC(1800));
}

TEST_F(TaxNeutralPassTest, FlatTaxGrossesUpAPartlyTaxableWithdrawal)
{
    Calcs->Settings().SetTaxMethod(rtmFlatTax);
    Values().IncomeModels().SetFlatTaxRate(25);
    Pension->Amount = AC(3800);
    Pension->Taxable = 0; // untaxed, so the shortfall is 1,000
    TDrawdownAct* savings = AddSavings(QStringLiteral("Savings"), 2, 100000);
    savings->Taxable = 0.5;
    const TRetireValuesTimePeriod& month = Months()[1];
    // 1,000 / (1 - 0.5 x 0.25) = 1,142.86: half taxable (571.43), taxed 142.86.
    EXPECT_EQ(savings->Asked.at(0).Amount, AC(1142.86));
    const TRetireCashFlow* flow = month.Accounts().ByAct(savings)->CashFlow(rartRestrictedNeed);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->PreTaxIncome, AC(1142.86));
    EXPECT_EQ(flow->TaxableIncome, AC(571.43));
    EXPECT_EQ(flow->TaxableAfterTaxIncome, AC(428.57));
    EXPECT_EQ(flow->NonTaxableIncome, AC(571.43));
    EXPECT_EQ(month.ActTaxes().TaxesPaid(), AC(142.86));
    EXPECT_EQ(month.Shortfall(), AC(0));
}

// Under a flat tax of 20 %, a savings account of 100,000 without growth and
// with 30,000 of cost basis left is 70 % taxable above its basis, and every
// month of its ledger keeps that share, as the life-expectancy balances split
// by it do. Worked by hand, the pension untaxed, an excess ignored:
// - never drawn (the pension's 4,800 covers the need): 70,000 before tax,
//   30,000 after;
// - drawn (the pension pays 3,000, 1,800 short): 1,800 / (1 - 0.7 x 0.2) =
//   2,093.02 a month for 24 months leaves 49,767.52; each draw takes its
//   untaxed 30 % off the basis, so the share stays 70 %: 34,837.26 before
//   tax, 14,930.26 after, within the cents of each draw's basis.
// (Each month that pays nothing by schedule kept a share of 0 before the
// mend, and the account fell out of both balances.)
TEST_F(TaxNeutralPassTest, UnderAFlatTaxEveryMonthKeepsTheShareTaxableAboveTheCostBasis)
{
    Calcs->Settings().SetTaxMethod(rtmFlatTax);
    Calcs->Settings().SetHandleExcessIncome(rheiIgnore);
    Values().IncomeModels().SetFlatTaxRate(20);
    Pension->Taxable = 0;
    TSavingsAct* savings = Calcs->SavingsActs().AddNew(7);
    savings->SetBalance(AC(100000));
    savings->SetDepDollar(AC(0));
    savings->SetPreRetireInt(0);
    savings->SetPayoutMethod(rpmAsNeeded);
    savings->SetPayoutROR(0);
    savings->SetTaxMethod(rstbAboveCost);
    savings->SetTaxCostBasis(AC(30000));

    const struct
    {
        const char* Name;
        double Pension;
        double Draw;
        double FinalBalance;
        double PreTax;
        double AfterTax;
    } cases[] = {
        {"never drawn", 4800, 0, 100000, 70000, 30000},
        {"drawn every month", 3000, 2093.02, 49767.52, 34837.26, 14930.26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Pension->Amount = AC(c.Pension);
        Calcs->DataChanged();
        const TRetireValuesMonthlyMonies& months = Months();
        ASSERT_EQ(months.Count(), 25);
        const TActRetireMonths& ledger = savings->MonthlyValues();
        for (int m = 0; m < months.Count(); ++m) {
            SCOPED_TRACE(m);
            const TActRetireMonth* month = ledger.ItemByDate(months[m].Date());
            ASSERT_NE(month, nullptr);
            EXPECT_EQ(month->TotalDist(), m == 0 ? AC(0) : AC(c.Draw));
            EXPECT_NEAR(month->PercentTaxable(), 0.7, 1e-5);
        }
        const Currency final = ledger.Last().Balance();
        EXPECT_EQ(final, AC(c.FinalBalance));
        const Currency preTax = Values().FinalTaxableBalance();
        const Currency afterTax = Values().FinalNonTaxableBalance();
        EXPECT_NEAR(preTax.ToDouble(), c.PreTax, 0.05);
        EXPECT_NEAR(afterTax.ToDouble(), c.AfterTax, 0.05);
        EXPECT_EQ(preTax + afterTax, final);
    }
}

// A draw leaves its account's later months of the year with the balance
// after it, though those months were posted before it and draw nothing
// themselves. The pension pays the whole need of 4,800 but in August and
// October, 1,800 short: the first savings account pays 1,000 in August 2030
// and nothing after, the second 800 then and 1,800 each short month after.
TEST_F(TaxNeutralPassTest, ADrawsLaterBalancesReachTheMonthsAfterItThatDrawNothing)
{
    TListingDrawdownAct* first = Own(std::make_unique<TListingDrawdownAct>(&Mgr(), &Calcs->Client(),
                                                                           QStringLiteral("First"), AC(1000)));
    first->SetActID(2);
    TListingDrawdownAct* second = Own(std::make_unique<TListingDrawdownAct>(&Mgr(), &Calcs->Client(),
                                                                            QStringLiteral("Second"), AC(50000)));
    second->SetActID(3);
    SetOrder({&Values().SideFundAct(), first, second});
    Pension->Amount = AC(4800);
    Pension->OnRequest = [this](TRetireActRequestContext& aContext) {
        Pension->Amount = aContext.Month == 8 || aContext.Month == 10 ? AC(3000) : AC(4800);
    };
    Values().Invalidate();
    const TRetireValuesMonthlyMonies& months = Months();
    ASSERT_EQ(months.Count(), 25);
    struct TCase
    {
        int Year;
        int Month;
        double First;
        double Second;
    };
    for (const TCase& c : {TCase{2030, 7, 1000, 50000}, TCase{2030, 8, 0, 49200}, TCase{2030, 9, 0, 49200},
                           TCase{2030, 10, 0, 47400}, TCase{2030, 12, 0, 47400}, TCase{2031, 7, 0, 47400},
                           TCase{2031, 8, 0, 45600}, TCase{2031, 9, 0, 45600}, TCase{2031, 10, 0, 43800},
                           TCase{2031, 11, 0, 43800}, TCase{2031, 12, 0, 43800}, TCase{2032, 6, 0, 43800}}) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month);
        const TRetireValuesTimePeriod* month = nullptr;
        for (int i = 1; i < months.Count(); ++i)
            if (months[i].Year() == c.Year && months[i].Month() == c.Month)
                month = &months[i];
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->BalanceByAccount(first), AC(c.First));
        EXPECT_EQ(month->BalanceByAccount(second), AC(c.Second));
        EXPECT_EQ(month->Shortfall(), AC(0));
    }
    // The annual table's balances are its last months'.
    ASSERT_GE(Values().AnnualValues().Count(), 2);
    EXPECT_EQ(Values().AnnualValues()[0].BalanceByAccount(second), AC(47400));
    EXPECT_EQ(Values().AnnualValues()[1].BalanceByAccount(second), AC(43800));
}

TEST_F(TaxNeutralPassTest, EvenDistributionsSplitByBalance)
{
    Pension->Amount = AC(4400); // 400 short
    TDrawdownAct* big = AddSavings(QStringLiteral("Big"), 2, 30000);
    TDrawdownAct* small = AddSavings(QStringLiteral("Small"), 3, 10000);
    SetOrder({&Values().SideFundAct(), big, small});
    Values().SetEvenDistributions(true);
    Values().Invalidate();
    Months();
    // 30,000 / 40,000 x 400 = 300; then 10,000 / 10,000 x 100 = 100.
    ASSERT_GE(big->Asked.size(), 1u);
    ASSERT_GE(small->Asked.size(), 1u);
    EXPECT_EQ(big->Asked[0].Amount, AC(300));
    EXPECT_EQ(big->Asked[0].Type, rartRestrictedNeed);
    EXPECT_EQ(small->Asked[0].Amount, AC(100));
    EXPECT_EQ(Paid(Months()[1], big, rartRestrictedNeed), AC(300));
    EXPECT_EQ(Paid(Months()[1], small, rartRestrictedNeed), AC(100));
}

TEST_F(TaxNeutralPassTest, YearEndRMDBeyondTheNeedIsParked)
{
    TDrawdownAct* savings = AddSavings(QStringLiteral("Savings"), 2, 100000);
    savings->RMD = AC(500);
    const TRetireValuesMonthlyMonies& months = Months();
    int december = -1;
    for (int i = 1; i < months.Count() && december < 0; ++i)
        if (months[i].Month() == 12)
            december = i;
    ASSERT_GT(december, 0);
    EXPECT_EQ(Paid(months[december], savings, rartRMDRequirements), AC(500));
    EXPECT_EQ(months[december].SideFundBalance(), AC(500));
    EXPECT_EQ(Paid(months[december - 1], savings, rartRMDRequirements), AC(0));
}

TEST_F(TaxNeutralPassTest, SideFundForTheYearReturnsUnusedDepositsAsIgnoredIncome)
{
    Pension->Amount = AC(5000);
    Calcs->Settings().SetHandleExcessIncome(rheiSideFundForYear);
    const TRetireValuesMonthlyMonies& months = Months();
    int december = -1;
    for (int i = 1; i < months.Count() && december < 0; ++i)
        if (months[i].Month() == 12)
            december = i;
    ASSERT_GT(december, 0);
    // Each month of the year parked 200; at year end they go back as ignored income.
    const Currency parked = AC(200.0 * december);
    EXPECT_EQ(months[december].IgnoredIncome(), parked);
    EXPECT_EQ(months[december].IgnoredIncomes().IncomeFromAct(Pension), parked);
    // Nothing is carried into the next year: January holds its own 200 only.
    EXPECT_EQ(months[december + 1].SideFundBalance(), AC(200));
}

TEST_F(TaxNeutralPassTest, TransfersIntoTaxableAccountsAreChecked)
{
    Calcs->Settings().SetTaxMethod(rtmFlatTax);
    Values().IncomeModels().SetFlatTaxRate(20);
    auto* source = Own(std::make_unique<TTransferringAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Source")));
    source->Taxable = 0.5;
    source->Start = Calcs->Client().RetireDate();
    source->TransferAmount = AC(100);
    TDrawdownAct* target = AddSavings(QStringLiteral("Target"), 4, 1000);
    source->Target = target;
    struct TCase
    {
        double TargetTaxable;
        const char* Text;
    };
    for (const TCase& c : {TCase{1.0, "Withdrawal to a fully taxable account (Target) from an accoun that is not "
                                      "fully taxable (Source) is not allowed."},
                           TCase{0.25, "Transfers to a partially taxable account must targert specific account "
                                       "types. Target [TAnalysisTestAct] is not permitted."}}) {
        target->Taxable = c.TargetTaxable;
        Values().Invalidate();
        try {
            Months();
            ADD_FAILURE() << "no error";
        } catch (const ERetireProjectionError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Text));
        }
        EXPECT_TRUE(Values().Dirty());
    }
}

} // namespace

namespace {

TEST_F(TaxNeutralPassTest, PercentOfIncomeFundedScalesTheNeedAndPutsItBack)
{
    // 24 months of 3,000 and 100,000 of savings pay at most 7,166.66 a month:
    // 149.3 % of the 4,800 need.
    AddSavings(QStringLiteral("Savings"), 2, 100000);
    EXPECT_NEAR(Values().GetPercentOfIncomeFunded(2), 149.3, 0.02);
    EXPECT_DOUBLE_EQ(Values().IncomeModels().ActiveModel()->PercentOffset(), 0);
    EXPECT_FALSE(Values().Dirty());
    EXPECT_EQ(Months()[1].TotalNeed(), AC(4800));
}

TEST_F(TaxNeutralPassTest, PercentOfIncomeFundedWithoutEnoughMoneyEvenForATenth)
{
    Pension->Amount = AC(0);
    EXPECT_DOUBLE_EQ(Values().GetPercentOfIncomeFunded(2), PercentNotFunded);
    EXPECT_DOUBLE_EQ(Values().IncomeModels().ActiveModel()->PercentOffset(), 0);
}

} // namespace

namespace {

TEST_F(TaxNeutralPassTest, TransfersMoveMoneyAndTaxTheTaxablePart)
{
    TTransferringAct* source = AddTaxedTransfer(0);
    auto* target = static_cast<TDrawdownAct*>(source->Target);
    const TRetireValuesTimePeriod& month = Months()[1];
    ASSERT_EQ(month.Accounts().Transfers().Count(), 1);
    const TRetireActTx& tx = month.Accounts().Transfers().Items(0);
    // 100 x 0.5 = 50 taxable, 20 % of it is 10 of tax: 90 arrives.
    EXPECT_EQ(tx.NetAmount, AC(90));
    EXPECT_EQ(month.ActTaxes().TaxesPaid(), AC(10));
    EXPECT_EQ(target->Received, AC(90.0 * 24));
    EXPECT_EQ(Months()[0].Accounts().Transfers().Count(), 0);
}

// An exact half cent of the taxable part or of its flat tax goes to the even cent.
TEST_F(TaxNeutralPassTest, ATransfersHalfCentsOfTaxablePartAndTaxGoToTheEvenCent)
{
    const struct
    {
        double Transfer;
        double FlatRate;
        double Taxes;
    } cases[] = {
        {128.15, 20, 12.82},   // 64.075 taxable is 64.08, taxed 12.816
        {2048.36, 25, 256.04}, // 1,024.18 taxable, taxed 256.045
    };
    TTransferringAct* source = AddTaxedTransfer(0);
    for (const auto& c : cases) {
        source->TransferAmount = AC(c.Transfer);
        Values().IncomeModels().SetFlatTaxRate(c.FlatRate);
        Values().Invalidate();
        const TRetireValuesTimePeriod& month = Months()[1];
        ASSERT_EQ(month.Accounts().Transfers().Count(), 1);
        EXPECT_EQ(month.ActTaxes().TaxesPaid(), AC(c.Taxes)) << c.Transfer;
        EXPECT_EQ(month.Accounts().Transfers().Items(0).NetAmount, AC(c.Transfer) - AC(c.Taxes)) << c.Transfer;
    }
}

// A month's transfer is taxed before the scheduled payments post: a source
// that also pays scheduled income keeps one tax entry and one account entry
// of the month, the transfer's taxes and the payment's together.
TEST_F(TaxNeutralPassTest, ATransfersSourceThatAlsoPaysKeepsOneEntryOfEachKind)
{
    TTransferringAct* source = AddTaxedTransfer(1000);
    const TRetireValuesTimePeriod& month = Months()[1];
    ASSERT_EQ(month.Accounts().Transfers().Count(), 1);
    int taxEntries = 0;
    for (const TRetireActTaxPaid& e : month.ActTaxes().Entries()) {
        if (e.Act() != source)
            continue;
        ++taxEntries;
        // The transfer: 100 at 50 % taxable, 10 of tax. The payment: 1,000,
        // 500 taxable, 100 of tax.
        EXPECT_EQ(e.PreTax1(), AC(1100));
        EXPECT_EQ(e.Taxable(), AC(550));
        EXPECT_EQ(e.TaxesPaid(), AC(110));
        EXPECT_EQ(e.NonTaxable(), AC(550));
    }
    EXPECT_EQ(taxEntries, 1);
    EXPECT_EQ(month.TaxesPaid(), AC(110));
    int entries = 0;
    for (int i = 0; i < month.Accounts().Count(); ++i)
        entries += month.Accounts().Items(i).Account() == source ? 1 : 0;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Paid(month, source, rartRequired), AC(1000));
}

TEST_F(TaxNeutralPassTest, ABucketPaysOutWhatIsLeftAtItsEnd)
{
    TDrawdownAct* bucket = AddSavings(QStringLiteral("Bucket"), 5, 5000);
    bucket->Bucket = true;
    bucket->ReRequest = false;
    const TDateTime end = Months()[3].Date();
    bucket->BucketEnd = end;
    Values().Invalidate();
    const TRetireValuesMonthlyMonies& months = Months();
    EXPECT_EQ(months[2].Shortfall(), AC(1800));
    // Month 3: 5,000 paid out; 1,800 covers the need, 3,200 is parked.
    EXPECT_EQ(Paid(months[3], bucket, rartFinalDist), AC(5000));
    EXPECT_EQ(months[3].Shortfall(), AC(0));
    EXPECT_EQ(months[3].SideFundBalance(), AC(3200));
    EXPECT_EQ(Paid(months[4], bucket, rartFinalDist), AC(0));
}

} // namespace

namespace {

// A savings account that answers its current share taxable for the month
// of a transfer (its ledger does not reach that month yet when transfers are
// posted), so a taxed transfer takes the tax-transfer path.
class TCurrentShareSavings : public TSavingsAct
{
public:
    TCurrentShareSavings(TRetireActMgr* aMgr, TRetirePersonBase* aPerson)
        : TSavingsAct(aMgr, aPerson, 0, sdsmAtRetirement, rpmAsNeeded, 0, 0, Currency(), AC(10000), 12, radmDollar,
                      0, QStringLiteral("Savings"), 7)
    {
    }
    double PercentTaxableForDate(TDateTime) const override
    {
        return PercentTaxableOf(MonthlyValues().IsEmpty() ? AC(10000) : MonthlyValues().Last().Balance());
    }
};

// A transfer from a fully taxable account into a savings account taxed above
// its cost: at a flat 20 %, each 100 leaves 80 after tax, which the savings
// account takes once and adds to its cost. Worked by hand: 10,000 held at a
// cost of 5,000, no growth, no draws (the source's 7,000 covers the 4,800
// need), so after k transfers the balance is 10,000 + 80k and the cost
// 5,000 + 80k (before the fix the target raised, or took 80 + 100).
TEST_F(TaxNeutralPassTest, ATaxedTransferIsCreditedToASavingsTargetOnceAfterItsTaxes)
{
    Calcs->Settings().SetTaxMethod(rtmFlatTax);
    Values().IncomeModels().SetFlatTaxRate(20);
    Pension->Amount = AC(0);
    auto* source = Own(std::make_unique<TTransferringAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Source")));
    source->SetActID(3);
    source->Type = ratPension;
    source->Taxable = 1.0;
    source->Amount = AC(7000);
    source->Start = Calcs->Client().RetireDate();
    source->TransferAmount = AC(100);
    auto* target = Own(std::make_unique<TCurrentShareSavings>(&Mgr(), &Calcs->Client()));
    target->SetTaxMethod(rstbAboveCost);
    target->SetTaxCostBasis(AC(5000));
    source->Target = target;

    const TRetireValuesMonthlyMonies& months = Months();
    ASSERT_GE(months.Count(), 13);
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const TActRetireMonth* ledger = target->MonthlyValues().ItemByDate(months[k].Date());
        ASSERT_NE(ledger, nullptr);
        // Each month's transfer is booked into the latest month the ledger
        // has when transfers are posted, the month before: 80 once per month.
        EXPECT_EQ(ledger->Deposit(radtTransfer), AC(80));
        EXPECT_EQ(ledger->Balance(), AC(10000 + 80 * (k + 1)));
        EXPECT_EQ(Paid(months[k], target, rartRestrictedNeed), AC(0));
    }
    EXPECT_EQ(target->RemainingCostBasis(), AC(5000 + 80 * (months.Count() - 1)));
    // The source's taxes on the transfer are in the month's taxes: 20 on top of 1,400 on its 7,000.
    EXPECT_EQ(months[1].TaxesPaid(), AC(1400 + 20));
}

// The same transfer into a plain savings account: when transfers are posted,
// the account's ledger reaches only the month before, so the month itself has
// no balance to read a taxable share from. The 100 is still taxed 20 at the
// source, and the account must take the 80 left, not the 100 (which made 20
// a month appear before the mend).
TEST_F(TaxNeutralPassTest, ATaxedTransferIntoASavingsMonthNotYetProjectedLandsAfterItsTaxes)
{
    Calcs->Settings().SetTaxMethod(rtmFlatTax);
    Values().IncomeModels().SetFlatTaxRate(20);
    Pension->Amount = AC(0);
    auto* source = Own(std::make_unique<TTransferringAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Source")));
    source->SetActID(3);
    source->Type = ratPension;
    source->Taxable = 1.0;
    source->Amount = AC(7000);
    source->Start = Calcs->Client().RetireDate();
    source->TransferAmount = AC(100);
    auto* target = Own(std::make_unique<TSavingsAct>(&Mgr(), &Calcs->Client(), 0, sdsmAtRetirement, rpmAsNeeded, 0, 0,
                                                     Currency(), AC(10000), 12, radmDollar, 0,
                                                     QStringLiteral("Savings"), 7));
    target->SetTaxMethod(rstbAboveCost);
    target->SetTaxCostBasis(AC(5000));
    source->Target = target;

    const TRetireValuesMonthlyMonies& months = Months();
    ASSERT_GE(months.Count(), 13);
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const TActRetireMonth* ledger = target->MonthlyValues().ItemByDate(months[k].Date());
        ASSERT_NE(ledger, nullptr);
        EXPECT_EQ(ledger->Deposit(radtTransfer), AC(80));
        EXPECT_EQ(ledger->Balance(), AC(10000 + 80 * (k + 1)));
        EXPECT_EQ(months[k].TaxesPaid(), AC(1400 + 20));
    }
    EXPECT_EQ(target->RemainingCostBasis(), AC(5000 + 80 * (months.Count() - 1)));
}

} // namespace
