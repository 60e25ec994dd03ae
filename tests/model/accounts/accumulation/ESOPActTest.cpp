#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/ESOPAct.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireActTxs.h"
#include "foundation/model/RetireFundTypes.h"
#include "model/accounts/EEContrib.h"
#include "model/plans/definitions/DCPlan.h"

#include "AccumFixtures.h"

namespace {

// A DC account whose plan has an ESOP part paying 10 % of a 60,000.00 salary at
// each year end, no growth; the owner was hired in 2000.
class ESOPActTest : public AccumTest
{
protected:
    std::unique_ptr<TDCAccount> DC;

    void SetUp() override
    {
        AccumTest::SetUp();
        Mgr.SetPerson(csClient, &Person);
        Person.SetLifeExpectDateOnly(D(2060, 12, 31));
        Person.SetDOEOnly(D(2000, 1, 1));
        DC = std::make_unique<TDCAccount>(&Mgr, &Person);
        auto plan = std::make_unique<TDCPlan>();
        plan->PlanID = 78;
        plan->PlanName = QStringLiteral("Acme 401(k)");
        plan->SetFundClass(RetireFundTypeClasses().GetByID(1));
        plan->EEContrib->AllowElective = true;
        plan->ESOP.Active = true;
        plan->ESOP.ContribValue = 10;
        DC->SetPlan(std::move(plan));
        ESOP().Data().SetActActive(true);
        ESOP().Data().SetCurrentBalance(C(100000));
    }
    TESOPAct& ESOP() { return DC->ESOPAct(); }
    void Born(int aYear) { Person.SetDOBOnly(D(aYear, 6, 15)); }
    // The transfers to the DC account of each month from the retirement month on.
    std::vector<std::pair<TDateTime, Currency>> RetireTransfers(int aMonths)
    {
        DC->RetireActBalance();
        std::vector<std::pair<TDateTime, Currency>> result;
        TDateTime prev = 0;
        TDateTime date = Person.RetireDate();
        for (int i = 0; i < aMonths; ++i) {
            TRetireActRequestContext ctx;
            ctx.Person = &Person;
            ctx.Date = date;
            BuildRequestContext(ctx, prev);
            TRetireActTxs txs;
            ESOP().AddMonthTxs(ctx, txs);
            for (int k = 0; k < txs.Count(); ++k) {
                EXPECT_EQ(txs.Items(k).Target, DC.get());
                result.emplace_back(date, txs.Items(k).Amount);
            }
            double taxable = 1;
            EXPECT_EQ(ESOP().RequestFunds(ctx, taxable), Currency());
            prev = date;
            date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
        }
        return result;
    }
};

// IRC 401(a)(28)(B)(iii): a qualified participant has attained age 55 and
// completed at least 10 years of participation under the plan; (iv): the
// qualified election period is the 6-plan-year period beginning with the
// plan year in which the participant first became one; (i): 50 percent in the
// last election year. Plan years are calendar years here.
TEST_F(ESOPActTest, DiversificationStartsAtFiftyFiveWithTenYearsOfParticipation)
{
    struct
    {
        const char* Name;
        int Born;
        TDateTime Hired;
        TDateTime Entered;
        int First;
    } cases[] = {
        {"55 comes after ten years of participation", 1970, D(2010, 3, 1), 0, 2025},
        {"ten years of participation come later", 1970, D(2020, 3, 1), 0, 2030},
        {"no date of employment: age alone", 1970, 0, 0, 2025},
        // Hired 2005 and 55 in 2023, but in the plan only from 1 July 2016:
        // ten years of participation on 1 July 2026, so the period runs 2026 to 2031.
        {"participation from the plan-entry date", 1968, D(2005, 1, 3), D(2016, 7, 1), 2026},
        {"entry before 55 less ten years: age decides", 1968, D(2005, 1, 3), D(2006, 1, 1), 2023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Born(c.Born);
        Person.SetDOEOnly(c.Hired);
        ESOP().Data().SetPlanEntryDate(c.Entered);
        EXPECT_EQ(ESOP().FirstDiversificationYear(), c.First);
        EXPECT_EQ(ESOP().FinalDiversificationYear(), c.First + 5); // the sixth plan year
    }
}

// The six elections of the statute's worked case: 25 % when first qualified
// (end of 2026), then the ongoing share of each employer contribution, and the
// fifty-percent election at the end of 2031, the last plan year of the period.
TEST_F(ESOPActTest, TheFiftyPercentElectionIsInTheSixthPlanYear)
{
    Born(1968);
    Person.SetDOEOnly(D(2005, 1, 3));
    ESOP().Data().SetPlanEntryDate(D(2016, 7, 1));
    ESOP().Calculate();
    EXPECT_EQ(ESOP().Accumulator().Settings.FirstDiversificationYear, 2026);
    EXPECT_EQ(ESOP().Accumulator().Settings.FiftyPercentYear, 2031);
}

TEST_F(ESOPActTest, FiveYearlyInstallmentsAfterRetirement)
{
    Born(1980); // diversification only from 2035, after retirement
    const auto txs = RetireTransfers(62);
    EXPECT_EQ(ESOP().RetireBalance(), C(106000)); // the 2026 contribution came in at the year end
    ASSERT_EQ(txs.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(txs[k].second, C(21200)) << k;
        EXPECT_EQ(DateTime::YearOf(txs[k].first), 2027 + k);
        EXPECT_EQ(DateTime::MonthOf(txs[k].first), 1);
    }
    EXPECT_EQ(ESOP().TransferBalance(), Currency());
    EXPECT_EQ(DC->RetireActBalance(), Currency());
}

TEST_F(ESOPActTest, FiveYearlyInstallmentsFollowAnEditedRetirementAndRate)
{
    Born(1980);
    ASSERT_EQ(RetireTransfers(62).size(), 5u);

    // Retiring at the end of June 2027 instead: each July from 2027.
    Person.SetRetireDateOnly(D(2027, 6, 30));
    DC->Changed();
    auto txs = RetireTransfers(62);
    ASSERT_EQ(txs.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(txs[k].second, C(21200)) << k;
        EXPECT_EQ(DateTime::YearOf(txs[k].first), 2027 + k);
        EXPECT_EQ(DateTime::MonthOf(txs[k].first), 7);
    }

    // At 6 % a year the balance grows by day through July's 31 days before a
    // fifth of it goes: 106,000.00 x 1.06^(31/365) = 106,525.88, / 5 = 21,305.18.
    ESOP().SetPayoutROR(6);
    DC->Changed();
    txs = RetireTransfers(2);
    ASSERT_EQ(txs.size(), 1u);
    EXPECT_EQ(txs[0].second, C(21305.18));
}

TEST_F(ESOPActTest, FullBalanceGoesAtRetirementOnly)
{
    Born(1980);
    ESOP().Data().SetRetireDistOption(edoFullBalance);
    const auto txs = RetireTransfers(24);
    ASSERT_EQ(txs.size(), 1u);
    EXPECT_EQ(txs[0].first, Person.RetireDate());
    EXPECT_EQ(txs[0].second, C(106000));
    EXPECT_EQ(ESOP().MonthlyValues().Last().Balance(), Currency());
}

TEST_F(ESOPActTest, DiversificationTransfersReachThePreTaxAccount)
{
    Born(1971); // first eligible year 2026, final 2031
    Person.SetRetireDateOnly(D(2033, 12, 31));
    const Currency dc = DC->RetireActBalance();
    // 2026: 25 % of 106,000; 2027-2030: 25 % of each 6,000; 2031: half the
    // balance of 103,500 less the 32,500 moved before.
    EXPECT_EQ(dc, C(26500 + 4 * 1500 + 19250));
    EXPECT_EQ(ESOP().RetireBalance() + dc, C(100000 + 8 * 6000));
    EXPECT_TRUE(DC->PreTaxAccumulator().HasEOYTransfer);

    // Without the plan's ESOP part nothing moves and the flags are off.
    DC->DCPlan()->ESOP.Active = false;
    DC->Changed();
    EXPECT_EQ(DC->RetireActBalance(), Currency());
    EXPECT_FALSE(DC->PreTaxAccumulator().HasEOYTransfer);
    EXPECT_FALSE(ESOP().Active());
}

TEST_F(ESOPActTest, ReportSentencesMatchTheTransfers)
{
    Born(1971);
    TDC_ESOPPlan& esop = DC->DCPlan()->ESOP;
    esop.HasLoan = true;
    esop.NewContribValue = 5;
    esop.ContribChangeYear = 2028;
    ESOP().Changed();
    EXPECT_EQ(ESOP().EmployerContribText(), QStringLiteral("10% of annual salary, and then in 2028 it decreases to 5%."));
    EXPECT_EQ(ESOP().PreRetireTransferText(),
              QStringLiteral("Transfer 25% of the account balance at the end of this year; 25% of the employer's "
                             "contributions through 2030 and 50% of the account balance, less prior transfers, in "
                             "2031 to the 401(k) plan."));
    EXPECT_EQ(ESOP().RetireDistText(),
              QStringLiteral("Transfer the balance over 5 years starting one month after retirement."));
    ESOP().Data().SetRetireDistOption(edoFromESOP);
    EXPECT_EQ(ESOP().RetireDistText(), QStringLiteral("Make retirement distributions from the account."));

    Born(1960); // eligible 2015 to 2020, all before the analysis year
    ESOP().Changed();
    EXPECT_EQ(ESOP().PreRetireTransferText(), QStringLiteral("Transfer do noot occur."));
}

TEST_F(ESOPActTest, RetirementBalanceOnlyFromTheOwnersCalculation)
{
    EXPECT_THROW(ESOP().SetRetireBalance(C(5)), EESOPActError);
    EXPECT_EQ(ESOP().ActName(false), QStringLiteral("Client's ESOP"));
    EXPECT_EQ(ESOP().ActID(), -100);
    EXPECT_EQ(ESOP().UniqueName(), QStringLiteral("TESOPAct_0"));
}

} // namespace

namespace {

TEST_F(ESOPActTest, TransfersAfterRetirementAreDepositedIntoTheDCAccount)
{
    struct Case
    {
        TESOPDistOption Option;
        int Months;
        int Transfers;
    };
    const Case cases[] = {{edo5Years, 62, 5}, {edoFullBalance, 3, 1}};
    Born(1980);
    DC->Payout().SetPayoutMethod(rpmAsNeeded);
    DC->Payout().SetPayoutROR(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Option));
        ESOP().Data().SetRetireDistOption(c.Option);
        DC->Changed();
        DC->RetireActBalance();
        TDateTime prev = 0;
        TDateTime date = Person.RetireDate();
        int delivered = 0;
        for (int i = 0; i < c.Months; ++i) {
            TRetireActRequestContext ctx;
            ctx.Person = &Person;
            ctx.Date = date;
            BuildRequestContext(ctx, prev);
            TRetireActTxs txs;
            TRetireActTxs followUps;
            ESOP().AddMonthTxs(ctx, txs);
            for (int k = 0; k < txs.Count(); ++k, ++delivered)
                txs.Items(k).Target->MakeTransferDeposit(txs.Items(k), followUps, date);
            // The deposit is recorded for the DC account, then held until its month is projected.
            EXPECT_EQ(followUps.Count(), txs.Count());
            EXPECT_EQ(DC->PendingTransfers().Count(), txs.Count());
            double taxable = 1;
            DC->RequestFunds(ctx, taxable);
            EXPECT_EQ(DC->PendingTransfers().Count(), 0);
            prev = date;
            date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
        }
        EXPECT_EQ(delivered, c.Transfers);
        EXPECT_EQ(DC->MonthlyValues().Last().Balance(), C(106000));
        EXPECT_EQ(DC->TransferDeposits(), C(106000));
        if (c.Option == edo5Years) {
            // A later month books the deposit, so a re-request before it rolls it forward.
            const TActRetireMonth& january = DC->MonthlyValues().Items(1);
            EXPECT_EQ(january.Deposit(radtTransfer), C(21200));
            EXPECT_EQ(january.Balance(), C(21200));
        }
    }
}

TEST_F(ESOPActTest, ADepositIntoAProjectedMonthRollsTheLaterMonthsForward)
{
    Born(1980);
    DC->Payout().SetPayoutMethod(rpmAsNeeded);
    DC->Payout().SetPayoutROR(0);
    DC->SetActBalance(C(1000));
    DC->RetireActBalance();
    TDateTime prev = 0;
    TDateTime date = Person.RetireDate();
    for (int i = 0; i < 3; ++i) {
        TRetireActRequestContext ctx;
        ctx.Person = &Person;
        ctx.Date = date;
        BuildRequestContext(ctx, prev);
        double taxable = 1;
        DC->RequestFunds(ctx, taxable);
        prev = date;
        date = DateTime::EndOfTheMonth(DateTime::IncMonth(date, 1));
    }
    const TActRetireMonths& months = DC->MonthlyValues();
    const Currency start = months.Items(0).Balance();
    TRetireActTx tx;
    tx.Source = &ESOP();
    tx.Target = DC.get();
    tx.Amount = C(500);
    TRetireActTxs txs;
    DC->MakeTransferDeposit(tx, txs, months.Items(1).Date());
    EXPECT_EQ(DC->PendingTransfers().Count(), 0);
    EXPECT_EQ(months.Items(1).Balance(), start + C(500));
    EXPECT_EQ(months.Items(2).Balance(), start + C(500));
    // A transfer meant for another account is ignored.
    tx.Target = &ESOP();
    DC->MakeTransferDeposit(tx, txs, months.Items(1).Date());
    EXPECT_EQ(txs.Count(), 1);
    EXPECT_EQ(months.Items(2).Balance(), start + C(500));
}

} // namespace
