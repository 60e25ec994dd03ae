#include "engine/projection/analysis/TaxWisePass.h"

#include "engine/RetireNeedsLink.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireActTaxInfo.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include "../../../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A pension: pays a fixed taxable amount every month and holds no balance.
class TPassIncomeAct : public TTestAccount
{
public:
    TPassIncomeAct(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, Currency aMonthly)
        : TTestAccount(aMgr, aPerson), Monthly(aMonthly)
    {
        Type = ratPension;
        SetCalculated(D(2000, 1, 1), D(2000, 1, 1));
    }
    bool HasBalance() const override { return false; }
    bool AllowReRequest() const override { return false; }
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
    {
        AskedOn.push_back(aContext.Date);
        AskedBy.push_back(aContext.Person);
        aPercentTaxable = 1;
        return Monthly;
    }
    Currency Monthly;
    std::vector<TDateTime> AskedOn;
    // Whose context each request came in.
    std::vector<const TRetirePersonBase*> AskedBy;
};

// A pension half of whose payment is taxed.
class TPassHalfTaxedAct : public TPassIncomeAct
{
public:
    using TPassIncomeAct::TPassIncomeAct;
    bool IsFullyTaxable() const override { return false; }
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
    {
        const Currency paid = TPassIncomeAct::RequestFunds(aContext, aPercentTaxable);
        aPercentTaxable = 0.5;
        return paid;
    }
};

// A balance drawn as needed, monthly ledger without growth.
class TPassBalanceAct : public TTestAccount
{
public:
    TPassBalanceAct(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName, Currency aBalance,
                    bool aTaxable)
        : TTestAccount(aMgr, aPerson), Taxable(aTaxable)
    {
        SetName(aName);
        AsNeeded = true;
        Fraction = aTaxable ? 1.0 : 0.0;
        Refill(aBalance);
    }
    // A setting change clears the ledger, as for any account; the test fills it again.
    void Refill(Currency aBalance)
    {
        SetCalculated(D(2000, 1, 1), D(2000, 1, 1));
        MonthlyValues().Clear();
        for (int m = 0; m < 24; ++m)
            MonthlyValues().AddMonth(1.0, 0, aBalance, 65, DateTime::EndOfTheMonth(D(2030 + m / 12, m % 12 + 1, 1)));
    }
    QString UniqueName() const override { return Name(); }
    bool IsTaxable() const override { return Taxable; }
    bool IsFullyTaxable() const override { return Taxable; }
    double PercentTaxableForDate(TDateTime) const override { return Fraction; }
    Currency RequestFunds(TRetireActRequestContext&, double& aPercentTaxable) override
    {
        aPercentTaxable = Fraction;
        return Currency();
    }
    Currency ReRequestFunds(TRetireAccountRequestType aType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance, TRetireUpdatedBalances*) override
    {
        Requests.push_back({aType, aDate, aRequested});
        TActRetireMonths& ledger = MonthlyValues();
        const int idx = ledger.IndexOfDate(aDate);
        if (idx < 0)
            return Currency();
        const Currency paid = std::min(aRequested, ledger[idx].Balance());
        for (int k = idx; k < ledger.Count(); ++k)
            ledger[k].ChangeBalance(-paid);
        aPercentTaxable = Fraction;
        aBalance = ledger[idx].Balance();
        return paid;
    }
    struct TRequest
    {
        TRetireAccountRequestType Type;
        TDateTime Date;
        Currency Amount;
    };
    std::vector<TRequest> Requests;
    bool Taxable;
};

// 12 % to 20,000, 22 % to 50,000, 32 % above, for 2030 (no inflation).
const TCustomTaxTableModels& TaxWisePassSchedule()
{
    static TCustomTaxTableModels models;
    if (models.Count() == 0) {
        TCustomTaxTableModel& m = models.Add();
        m.SetID(77);
        m.SetYear(2030);
        m.AddTier(20000, 12);
        m.AddTier(50000, 22);
        m.AddTier(-1, 32);
        m.TaxTableTiers().Configure();
    }
    return models;
}

class TaxWisePassTest : public ::testing::Test
{
protected:
    TaxWisePassTest()
    {
        SetRetireCustomTaxModels([](TTaxTableType aType) {
            return aType == tttFederal ? &TaxWisePassSchedule() : nullptr;
        });
        Client.SetDOB(D(1965, 1, 15));
        Client.SetRetireDate(D(2029, 12, 31));
        Models.SetIncomeMethod(ritnmDollar);
        Models.DollarModel().SetFedTaxMethod(ftmCustomModel);
        Models.DollarModel().SetFedTaxModelID(77);
        DistMgr.TaxWise().SetDistMethod(twdcActBracket);
        Host.BothRetiredYear = 2029;
    }
    ~TaxWisePassTest() override { SetRetireCustomTaxModels({}); }

    // The kept-pass tests' schedule: 10 % inflation, the tax factor at 150 %
    // from the second year, no federal deduction.
    void InflatedScheduleWithTaxFactor()
    {
        Host.RetireInflation = 10;
        Host.TaxWiseMaxTaxRate = 90;
        Models.DollarModel().SetTaxFactorYear(2);
        Models.DollarModel().SetTaxFactorRate(rtfr150);
        Models.DollarModel().SetFedDeduct(C(0));
    }

    // One pass over three years of 3,000 a month under that schedule, run
    // again after aEdit over aYears of aNeed.
    void RunKeptPassAcross(const std::function<void()>& aEdit, int aYears, Currency aNeed)
    {
        InflatedScheduleWithTaxFactor();
        Table.Clear();
        Months(3, C(3000));
        FillHost({});
        TTaxWisePass pass(Host);
        pass.Run();
        aEdit();
        Table.Clear();
        Months(aYears, aNeed);
        pass.Run();
    }

    // Months of aYears calendar years from January 2030, each needing aNeed.
    void Months(int aYears, Currency aNeed)
    {
        for (int m = 0; m < 12 * aYears; ++m) {
            TRetireIncomeNeed& p = Table.Add(TRetirementStatusSet{csClient}, itpFirstRetired,
                                             DateTime::EndOfTheMonth(D(2030 + m / 12, m % 12 + 1, 1)));
            p.SetNeed(csClient, aNeed);
        }
        Items.Rebuild(2030, 2029 + aYears);
    }

    void Run(std::vector<TRetireAccount*> aActs)
    {
        FillHost(std::move(aActs));
        TTaxWisePass pass(Host);
        pass.Run();
    }
    void FillHost(std::vector<TRetireAccount*> aActs)
    {
        Host.MonthlyValues = &Table;
        Host.Items = &Items;
        Host.IncomeNeedBrackets = &NeedBrackets;
        Host.SideFund = &SideFund;
        Host.DistMgr = &DistMgr;
        Host.IncomeModels = &Models;
        Host.FirstRetireYear = 2030;
        Host.TaxWiseMode = 2;
        Host.Accounts = std::move(aActs);
        Host.Accounts.insert(Host.Accounts.begin(), &SideFund);
        Host.FillContexts = [this](const TRetireValuesTimePeriod& aMonth,
                                   std::array<TRetireActRequestContext, 2>& aContexts) {
            TRetireActRequestContext& c = aContexts[0];
            const TDateTime prev = c.Date;
            c.Person = &Client;
            c.Date = aMonth.Date();
            c.Year = static_cast<quint16>(aMonth.Year());
            c.Month = static_cast<quint16>(DateTime::MonthOf(aMonth.Date()));
            c.LeapYear = DateTime::IsLeapYear(c.Year);
            c.Days = prev > 0 ? static_cast<int>(c.Date - prev) : 0;
            c.Age = 65 + (c.Date - D(2030, 1, 15)) / 365.25;
            // As the analysis does: the spouse's context only with a spouse.
            if (Host.HasSpouse)
                aContexts[1] = c;
        };
    }

    Currency YearTaxes(int aYear) const
    {
        Currency total;
        int first = 0;
        int last = -1;
        Table.GetIndexesForYear(aYear, first, last);
        for (int m = first; m <= last; ++m)
            total += Table[m].TaxesPaid();
        return total;
    }

    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TRetireSideFundAct SideFund{&Mgr};
    TRetireValuesMonthlyMonies Table{rmtMonthly, &Mgr, &SideFund};
    TAnnualTaxationItems Items;
    TRetireIncomeTaxTiers NeedBrackets;
    TRetireActDistMgr DistMgr;
    TRetireNeedsActMgrLink NeedsLink{Mgr};
    TRetireIncomeModels Models{&NeedsLink};
    TTaxWisePassHost Host;
};

// Hand-worked: 3,000 a month after tax is 36,000 a year; 20,000 nets 17,600
// at 12 %, the other 18,400 needs 18,400 / 0.78 = 23,589.74 at 22 %, so the
// pre-tax need is 43,589.74 and the tax on it 2,400 + 5,189.74 = 7,589.74.
TEST_F(TaxWisePassTest, FundsTheYearBracketByBracketAndPaysTheTaxOfThePreTaxNeed)
{
    Months(1, C(3000));
    TPassIncomeAct pension(&Mgr, &Client, C(1000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Run({&pension, &ira});

    TAnnualTaxationItem& year = Items[0];
    EXPECT_EQ(year.Need(), C(36000));
    EXPECT_EQ(year.PreTaxNeed(), C(43589.74));
    ASSERT_EQ(year.IncomeTaxTiers().Count(), 2);
    EXPECT_EQ(year.IncomeTaxTiers()[0].TaxableIncome(), C(20000));
    EXPECT_EQ(year.IncomeTaxTiers()[1].TaxableIncome(), C(23589.74));

    // January: the pension's 1,000 falls in the 12 % bracket and nets 880;
    // the IRA is asked for the other 2,120 grossed up at 12 %:
    // 2,120 / 0.88 + 0.005 = 2,409.095... -> 2,409.10, which nets 2,120.01.
    ASSERT_FALSE(ira.Requests.empty());
    EXPECT_EQ(ira.Requests[0].Date, D(2030, 1, 31));
    EXPECT_EQ(ira.Requests[0].Amount, C(2409.10));
    EXPECT_EQ(Table[0].Shortfall(), C(0));
    EXPECT_EQ(Table[0].TaxesPaid(), C(120 + 289.09));

    // Every month is funded; the year's taxes are the bracket tax of the
    // pre-tax need within a few cents of rounding per withdrawal.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(Table[m].Shortfall(), C(0)) << m;
    EXPECT_NEAR(YearTaxes(2030).ToDouble(), 7589.74, 0.30);
    EXPECT_NEAR(year.TotalTaxation().ToDouble(), 7589.74, 0.30);
    // Nothing was left open in either bracket.
    EXPECT_LE(year.ShortfallBrackets().TotalPreTaxShortfall(), C(0.6));
    // The IRA paid the pre-tax need less the pension's 12,000.
    EXPECT_NEAR((C(500000) - ira.MonthlyValues()[11].Balance()).ToDouble(), 43589.74 - 12000, 0.30);
}

// Every taxed posting is recorded by account and bracket in its month's
// account taxes. January as worked above: the pension's 1,000 at 12 % (120
// tax), the IRA's 2,409.10 at 12 % (289.09 tax, 2,120.01 after tax). Later
// postings cross into the 22 % bracket and are taxed at both; each month's
// account taxes then add up to the taxes of its accounts' tiers.
TEST_F(TaxWisePassTest, EveryTaxedPostingIsRecordedByAccountAndBracketInItsMonth)
{
    Months(1, C(3000));
    TPassIncomeAct pension(&Mgr, &Client, C(1000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Run({&pension, &ira});

    struct Expected
    {
        const TRetireAccount* Act;
        Currency PreTax;
        Currency AfterTax;
        Currency Taxes;
    };
    const TRetireActTaxes& january = Table[0].ActTaxes();
    ASSERT_EQ(january.Count(), 2);
    const Expected expected[] = {{&pension, C(1000), C(880), C(120)}, {&ira, C(2409.10), C(2120.01), C(289.09)}};
    for (int i = 0; i < 2; ++i) {
        const TRetireActTaxPaid& e = january[i];
        EXPECT_EQ(e.Act(), expected[i].Act) << i;
        EXPECT_DOUBLE_EQ(e.TaxBracket(), 12) << i;
        EXPECT_EQ(e.PreTax1(), expected[i].PreTax) << i;
        EXPECT_EQ(e.Taxable(), expected[i].PreTax) << i;
        EXPECT_EQ(e.TaxableAfterTax(), expected[i].AfterTax) << i;
        EXPECT_EQ(e.TaxesPaid(), expected[i].Taxes) << i;
        EXPECT_EQ(e.NonTaxable(), C(0)) << i;
    }

    bool crossed = false;
    for (int m = 0; m < 12; ++m) {
        const TRetireActTaxes& taxes = Table[m].ActTaxes();
        EXPECT_EQ(taxes.TaxesPaid(), Table[m].TaxesPaid()) << m;
        for (int i = 0; i < taxes.Count(); ++i)
            crossed = crossed || taxes[i].TaxBracket() == 22;
    }
    EXPECT_TRUE(crossed);
}

// A payment of 128.15 half taxable: its taxable half of 64.075 goes to the even cent.
TEST_F(TaxWisePassTest, AnExactHalfCentOfAPaymentsTaxablePartGoesToTheEvenCent)
{
    Months(1, C(3000));
    TPassHalfTaxedAct pension(&Mgr, &Client, C(128.15));
    Run({&pension});
    for (int m : {0, 1}) {
        const TRetireActTaxes& taxes = Table[m].ActTaxes();
        ASSERT_GE(taxes.Count(), 1) << m;
        EXPECT_EQ(taxes[0].Taxable(), C(64.08)) << m;
        Currency untaxed;
        for (int i = 0; i < taxes.Count(); ++i)
            untaxed += taxes[i].NonTaxable();
        EXPECT_EQ(untaxed, C(64.07)) << m;
    }
}

// 0 % to 30,000, 12 % above, for 2030 (no inflation).
const TCustomTaxTableModels& TaxWisePassZeroSchedule()
{
    static TCustomTaxTableModels models;
    if (models.Count() == 0) {
        TCustomTaxTableModel& m = models.Add();
        m.SetID(78);
        m.SetYear(2030);
        m.AddTier(30000, 0);
        m.AddTier(-1, 12);
        m.TaxTableTiers().Configure();
    }
    return models;
}

// A pension of 1,000 a month, half taxable, under a schedule whose first
// 30,000 are taxed 0 %: the taxable 500 is taxed at 0 % and the untaxed 500
// is recorded at 0 % as well, so each month holds one entry of the pension
// with both halves and no tax.
TEST_F(TaxWisePassTest, AnUntaxedPartJoinsTheEntryOfItsTaxablePartTaxedAtZero)
{
    SetRetireCustomTaxModels([](TTaxTableType aType) {
        return aType == tttFederal ? &TaxWisePassZeroSchedule() : nullptr;
    });
    Models.DollarModel().SetFedTaxModelID(78);
    Months(1, C(3000));
    TPassHalfTaxedAct pension(&Mgr, &Client, C(1000));
    Run({&pension});

    for (int m : {0, 11}) {
        const TRetireActTaxes& taxes = Table[m].ActTaxes();
        int entries = 0;
        for (int i = 0; i < taxes.Count(); ++i) {
            const TRetireActTaxPaid& e = taxes[i];
            if (e.Act() != &pension)
                continue;
            ++entries;
            EXPECT_DOUBLE_EQ(e.TaxBracket(), 0) << m;
            EXPECT_EQ(e.PreTax1(), C(1000)) << m;
            EXPECT_EQ(e.Taxable(), C(500)) << m;
            EXPECT_EQ(e.NonTaxable(), C(500)) << m;
            EXPECT_EQ(e.TaxesPaid(), C(0)) << m;
        }
        EXPECT_EQ(entries, 1) << m;
    }
}

// An account that pays a scheduled 1,000 a month and is then asked for the
// rest of the need posts twice in each month at 12 %. January as worked
// above, both postings from one account: 1,000 (120 tax), then 2,409.10
// (289.09 tax). Its month's account taxes hold one entry with both.
TEST_F(TaxWisePassTest, AnAccountsSecondPostingOfAMonthJoinsItsEntryAtTheSameBracket)
{
    class TScheduledBalanceAct : public TPassBalanceAct
    {
    public:
        using TPassBalanceAct::TPassBalanceAct;
        Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
        {
            aPercentTaxable = 1;
            TActRetireMonths& ledger = MonthlyValues();
            const int idx = ledger.IndexOfDate(aContext.Date);
            for (int k = idx; idx >= 0 && k < ledger.Count(); ++k)
                ledger[k].ChangeBalance(-C(1000));
            return idx >= 0 ? C(1000) : Currency();
        }
    };
    Months(1, C(3000));
    TScheduledBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Run({&ira});

    const TRetireActTaxes& january = Table[0].ActTaxes();
    ASSERT_EQ(january.Count(), 1);
    EXPECT_EQ(january[0].Act(), &ira);
    EXPECT_DOUBLE_EQ(january[0].TaxBracket(), 12);
    EXPECT_EQ(january[0].PreTax1(), C(3409.10));
    EXPECT_EQ(january[0].TaxesPaid(), C(409.09));
    EXPECT_EQ(january[0].TaxableAfterTax(), C(3000.01));
    for (int m = 0; m < 12; ++m) {
        const TRetireActTaxes& taxes = Table[m].ActTaxes();
        EXPECT_EQ(taxes.TaxesPaid(), Table[m].TaxesPaid()) << m;
        for (int i = 0; i < taxes.Count(); ++i)
            for (int k = i + 1; k < taxes.Count(); ++k)
                EXPECT_FALSE(taxes[i].Act() == taxes[k].Act() && taxes[i].TaxBracket() == taxes[k].TaxBracket())
                    << m << ": " << i << " and " << k;
    }
}

// An untaxed account that takes transfers in.
class TUntaxedTarget : public TTestAccount
{
public:
    using TTestAccount::TTestAccount;
    double PercentTaxableForDate(TDateTime) const override { return 0; }
    void MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs&, TDateTime) override
    {
        Received += aTransfer.NetAmount;
    }
    Currency Received;
};

// A pension that moves 500 of January's money to aTarget. With a scheduled
// amount of nothing it still shows its balance every month.
class TTransferringPension : public TPassIncomeAct
{
public:
    TTransferringPension(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, TRetireAccount* aTarget, Currency aMonthly)
        : TPassIncomeAct(aMgr, aPerson, aMonthly), Target(aTarget)
    {
    }
    bool HasBalance() const override { return Monthly == Currency(); }
    bool HasTransferTxs() const override { return true; }
    void AddMonthTxs(TRetireActRequestContext& aContext, TRetireActTxs& aTxs) override
    {
        if (DateTime::MonthOf(aContext.Date) == 1)
            aTxs.AddDeposit(this, Target, 1, C(500), aContext.Date);
    }
    TRetireAccount* Target;
};

// How many entries aMonth holds for aAct.
int EntriesOf(const TRetireValuesTimePeriod& aMonth, const TRetireAccount* aAct)
{
    int entries = 0;
    for (int i = 0; i < aMonth.Accounts().Count(); ++i)
        entries += aMonth.Accounts().Items(i).Account() == aAct ? 1 : 0;
    return entries;
}

// A pension that also moves 500 of January's money to an untaxed account:
// the transfer posts first, taxed at 12 % (60), so the month holds the
// pension's entry before its scheduled 1,000 (120 tax) joins it.
TEST_F(TaxWisePassTest, AScheduledPaymentJoinsTheEntryItsAccountsTransferOpenedThatMonth)
{
    Months(1, C(3000));
    TUntaxedTarget target(&Mgr, &Client);
    TTransferringPension pension(&Mgr, &Client, &target, C(1000));
    Run({&pension});

    EXPECT_EQ(target.Received, C(440));
    ASSERT_EQ(EntriesOf(Table[0], &pension), 1);
    const TRetireAccountIncome& entry = *Table[0].Accounts().ByAct(&pension);
    EXPECT_EQ(entry.GetTotalIncome({rartTransfer}, {}, rittPreTax), C(500));
    EXPECT_EQ(entry.GetTotalIncome({rartRequired}, {}, rittPreTax), C(1000));
    const TRetireActTaxes& taxes = Table[0].ActTaxes();
    ASSERT_EQ(taxes.Count(), 1);
    EXPECT_EQ(taxes[0].PreTax1(), C(1500));
    EXPECT_EQ(taxes[0].TaxesPaid(), C(180));
    // Later months post the pension alone, once each.
    for (int m = 1; m < 12; ++m)
        EXPECT_EQ(Table[m].Accounts().ByAct(&pension)->GetTotalIncome({}, {}, rittPreTax), C(1000)) << m;
}

// The same pension paying nothing on schedule: January's balance-only
// posting joins the entry the transfer opened (its 500 taxed 60, nothing
// else), and every other month holds one entry of it.
TEST_F(TaxWisePassTest, ABalanceOnlyPostingJoinsTheEntryItsAccountsTransferOpenedThatMonth)
{
    Months(1, C(3000));
    TUntaxedTarget target(&Mgr, &Client);
    TTransferringPension pension(&Mgr, &Client, &target, C(0));
    Run({&pension});

    EXPECT_EQ(target.Received, C(440));
    for (int m = 0; m < 12; ++m)
        ASSERT_EQ(EntriesOf(Table[m], &pension), 1) << m;
    const TRetireAccountIncome& entry = *Table[0].Accounts().ByAct(&pension);
    EXPECT_EQ(entry.GetTotalIncome({rartTransfer}, {}, rittPreTax), C(500));
    EXPECT_TRUE(entry.CashFlowTypes().Contains(rartRequired));
    EXPECT_EQ(entry.GetTotalIncome({rartRequired}, {}, rittPreTax), C(0));
    ASSERT_EQ(Table[0].ActTaxes().Count(), 1);
    EXPECT_EQ(Table[0].ActTaxes()[0].TaxesPaid(), C(60));
}

// A pension starting in July opens its entry of each month before the IRA's
// from then on, so the IRA's entry stands first until June and second after:
// every month each account holds one entry, the IRA's with all it drew that
// month and the pension's with its 1,000 alone.
TEST_F(TaxWisePassTest, ADrawJoinsItsAccountsEntryWhereverTheMonthHoldsIt)
{
    Months(1, C(3000));
    TPassIncomeAct pension(&Mgr, &Client, C(1000));
    pension.SetCalculated(D(2030, 7, 1), D(2030, 7, 1));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Run({&pension, &ira});

    for (int m = 0; m < 12; ++m) {
        const TRetireValuesTimePeriod& month = Table[m];
        Currency drawn;
        for (const TPassBalanceAct::TRequest& r : ira.Requests)
            drawn += r.Date == month.Date() ? r.Amount : Currency();
        EXPECT_GT(drawn, Currency()) << m;
        ASSERT_EQ(EntriesOf(month, &ira), 1) << m;
        EXPECT_EQ(month.Accounts().ByAct(&ira)->GetTotalIncome({}, {}, rittPreTax), drawn) << m;
        if (m < 6) {
            EXPECT_EQ(EntriesOf(month, &pension), 0) << m;
            continue;
        }
        ASSERT_EQ(EntriesOf(month, &pension), 1) << m;
        EXPECT_LT(month.Accounts().IndexOfAct(&pension), month.Accounts().IndexOfAct(&ira)) << m;
        EXPECT_EQ(month.Accounts().ByAct(&pension)->GetTotalIncome({}, {}, rittPreTax), C(1000)) << m;
        EXPECT_EQ(month.Shortfall(), Currency()) << m;
    }
}

// As worked above, over two years alike: the pensions' 12,000 leave 8,000 of
// the 12 % bracket, which January to March take at 2,409.10 each; April
// gets the last 772.70 of it, which nets 679.98 and leaves April 1,440.02
// short, so the 22 % bracket asks April again (1,440.02 / 0.78 + 0.005 ->
// 1,846.18) before May. A month covered is not asked again in the year, and
// the second year is asked from its first month as the first was.
TEST_F(TaxWisePassTest, AMonthABracketLeavesShortIsAskedByTheNextAndEachYearAfresh)
{
    Months(2, C(3000));
    TPassIncomeAct pension(&Mgr, &Client, C(1000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Run({&pension, &ira});

    for (int year = 0; year < 2; ++year) {
        std::vector<TPassBalanceAct::TRequest> asked;
        for (const TPassBalanceAct::TRequest& r : ira.Requests)
            if (DateTime::YearOf(r.Date) == 2030 + year)
                asked.push_back(r);
        ASSERT_EQ(asked.size(), 13u) << year;
        for (int k = 0; k < 13; ++k) {
            const int month = k < 4 ? k : k - 1;
            EXPECT_EQ(asked[k].Date, DateTime::EndOfTheMonth(D(2030 + year, month + 1, 1))) << year << " " << k;
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(asked[k].Amount, C(2409.10)) << year << " " << k;
        EXPECT_EQ(asked[3].Amount, C(772.70)) << year;
        EXPECT_EQ(asked[4].Amount, C(1846.18)) << year;
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(Table[12 * year + m].Shortfall(), C(0)) << year << " " << m;
    }
}

// A pension of 3,500 a month fills the 20,000 of the 12 % bracket by June's
// first 2,500; the other 1,000 of June is taxed at 22 %. The one posting is
// recorded at both brackets: 2,500 with 300 tax, 1,000 with 220 tax. June
// nets 2,200 + 780, and the side fund pays the 20 short from the excess of
// the months before, untaxed, at bracket 0.
TEST_F(TaxWisePassTest, APostingAcrossTwoBracketsIsRecordedAtEach)
{
    Months(1, C(3000));
    TPassIncomeAct pension(&Mgr, &Client, C(3500));
    Run({&pension});

    struct Expected
    {
        const TRetireAccount* Act;
        double Bracket;
        Currency PreTax;
        Currency Taxes;
        Currency NonTaxable;
    };
    const Expected expected[] = {
        {&pension, 12, C(2500), C(300), C(0)}, {&pension, 22, C(1000), C(220), C(0)}, {&SideFund, 0, C(20), C(0), C(20)}};
    const TRetireActTaxes& june = Table[5].ActTaxes();
    ASSERT_EQ(june.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Expected& x = expected[i];
        EXPECT_EQ(june[i].Act(), x.Act) << i;
        EXPECT_DOUBLE_EQ(june[i].TaxBracket(), x.Bracket) << i;
        EXPECT_EQ(june[i].PreTax1(), x.PreTax) << i;
        EXPECT_EQ(june[i].TaxesPaid(), x.Taxes) << i;
        EXPECT_EQ(june[i].NonTaxable(), x.NonTaxable) << i;
        EXPECT_EQ(june[i].TaxableAfterTax(), x.PreTax - x.Taxes - x.NonTaxable) << i;
    }
}

// Without a spouse in the analysis an account a spouse owns is still paid in
// the month's own context (the spouse's is never filled).
TEST_F(TaxWisePassTest, WithoutASpouseASpousesAccountIsAskedInTheClientsMonth)
{
    Months(1, C(3000));
    TTestPerson spouse(&Mgr, csSpouse);
    TPassIncomeAct annuity(&Mgr, &spouse, C(3000));
    Host.HasSpouse = false;
    Run({&annuity});
    ASSERT_FALSE(annuity.AskedOn.empty());
    EXPECT_EQ(annuity.AskedOn.front(), D(2030, 1, 31));
    EXPECT_EQ(Table[0].Shortfall(), C(360));  // 3,000 taxed at 12 % leaves 360 short
}

// With a spouse each account is asked in its owner's context, every month,
// whatever order the accounts come in.
TEST_F(TaxWisePassTest, WithASpouseEachAccountIsAskedInItsOwnersContext)
{
    Months(1, C(3000));
    TTestPerson spouse(&Mgr, csSpouse);
    TPassIncomeAct hers(&Mgr, &spouse, C(1000));
    TPassIncomeAct his(&Mgr, &Client, C(1000));
    Host.HasSpouse = true;
    FillHost({&hers, &his});
    const auto fill = Host.FillContexts;
    Host.FillContexts = [&](const TRetireValuesTimePeriod& aMonth, std::array<TRetireActRequestContext, 2>& aContexts) {
        fill(aMonth, aContexts);
        aContexts[1].Person = &spouse;
    };
    TTaxWisePass pass(Host);
    pass.Run();

    const struct
    {
        const TPassIncomeAct& Act;
        const TRetirePersonBase* Owner;
    } cases[] = {{hers, &spouse}, {his, &Client}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.Act.AskedBy.size(), 12u);
        for (const TRetirePersonBase* asker : c.Act.AskedBy)
            EXPECT_EQ(asker, c.Owner) << c.Act.Person()->ClientSpouse();
    }
}

// A non-taxable account pays the need as it is, taxes nothing and records the
// non-taxable part at rate 0.
TEST_F(TaxWisePassTest, NonTaxableMoneyIsAskedWithoutGrossUp)
{
    Months(1, C(2000));
    TPassBalanceAct roth(&Mgr, &Client, QStringLiteral("Roth"), C(100000), false);
    Run({&roth});

    ASSERT_FALSE(roth.Requests.empty());
    EXPECT_EQ(roth.Requests[0].Amount, C(2000));
    EXPECT_EQ(Table[0].Shortfall(), C(0));
    EXPECT_EQ(YearTaxes(2030), C(0));
    // Each bracket stops within a few cents; the month counts a dime either way as funded.
    EXPECT_NEAR(roth.MonthlyValues()[11].Balance().ToDouble(), 100000 - 24000, 0.12);
    const TRetireActTaxes& taxes = Table[0].ActTaxes();
    ASSERT_GE(taxes.Count(), 1);
    EXPECT_DOUBLE_EQ(taxes[taxes.Count() - 1].TaxBracket(), 0);
    EXPECT_EQ(taxes[taxes.Count() - 1].NonTaxable(), C(2000));
}

// An account limited to brackets up to 12 pays only the 12 % part; the rest
// of the need stays short when nothing else may pay it.
TEST_F(TaxWisePassTest, AnAccountLimitedToLowBracketsFundsOnlyThem)
{
    Months(1, C(3000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    ira.SetTaxDistModel(rtdmTiersAtBelow);
    ira.SetTaxDistValue(12);
    ira.Refill(C(500000));
    Run({&ira});

    // The IRA pays the 20,000 of the 12 % bracket and nothing at 22 %.
    const Currency paid = C(500000) - ira.MonthlyValues()[11].Balance();
    EXPECT_NEAR(paid.ToDouble(), 20000, 0.30);
    EXPECT_NEAR(YearTaxes(2030).ToDouble(), 2400, 0.05);
    Currency shortfall;
    for (int m = 0; m < 12; ++m)
        shortfall += Table[m].Shortfall();
    EXPECT_NEAR(shortfall.ToDouble(), 36000 - 17600, 0.30);
}

// A year's months asked at once of a ledger (2030 and 2031, a balance each
// month) give what each month's own ask gives: a month that holds nothing,
// only where the ledger ends empty (an account emptied for good), and nothing
// while the account is dirty.
TEST_F(TaxWisePassTest, AYearsEmptyLedgerMonthsAskedAtOnceAreThoseEachMonthFinds)
{
    const struct
    {
        const char* Name;
        std::function<double(int)> Balance;
        bool Dirty;
        std::uint32_t Expected;
    } cases[] = {
        {"emptied in July", [](int m) { return m < 6 ? 500.0 : 0.0; }, false, 0xFC0},
        {"empty to June, then paying", [](int m) { return m < 6 ? 0.0 : 500.0; }, false, 0},
        {"empty all along", [](int) { return 0.0; }, false, 0xFFF},
        {"holding money", [](int) { return 500.0; }, false, 0},
        {"emptied in July, dirty", [](int m) { return m < 6 ? 500.0 : 0.0; }, true, 0},
    };
    Months(1, C(3000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPassBalanceAct act(&Mgr, &Client, QStringLiteral("IRA"), C(0), true);
        if (c.Dirty)
            act.Changed();
        TActRetireMonths& ledger = act.MonthlyValues();
        ledger.Clear();
        for (int m = 0; m < 24; ++m)
            ledger.AddMonth(1.0, 0, C(c.Balance(m)), 65, DateTime::EndOfTheMonth(D(2030 + m / 12, m % 12 + 1, 1)));
        TEmptyLedgerMonth year(&act);
        EXPECT_EQ(year.EmptyMonthsIn(Table, 0, 11), c.Expected);
        TEmptyLedgerMonth each(&act);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(each.CannotDraw(rartRestrictedNeed, m, Table[m].Date()), (c.Expected >> m & 1) != 0) << m;
    }
}

// Pays its amount in January 2030 only.
class TPassJanuaryAct : public TPassIncomeAct
{
public:
    using TPassIncomeAct::TPassIncomeAct;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
    {
        const Currency paid = TPassIncomeAct::RequestFunds(aContext, aPercentTaxable);
        return aContext.Date == D(2030, 1, 31) ? paid : Currency();
    }
};

// January's 14,000 funds the year's 12 % need (12,000 / 0.88), its excess
// ignored, so February on is drawn at the year's marginal bracket: the IRA,
// limited to 12 %, pays while the year's income stays under 20,000. July's
// draw crosses into 22 % (a capped request goes on in the next bracket), and
// from August on, asked at 22 %, the IRA pays nothing.
TEST_F(TaxWisePassTest, AnAccountLimitedToLowBracketsStopsOnceAPostingLiftsTheMarginalBracket)
{
    Months(1, C(1000));
    Host.HandleExcessIncome = rheiIgnore;
    TPassJanuaryAct bonus(&Mgr, &Client, C(14000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    ira.SetTaxDistModel(rtdmTiersAtBelow);
    ira.SetTaxDistValue(12);
    ira.Refill(C(500000));
    Run({&bonus, &ira});

    for (int m = 0; m <= 6; ++m)
        EXPECT_LE(Table[m].Shortfall(), C(0.10)) << m;
    for (int m = 7; m < 12; ++m)
        EXPECT_EQ(Table[m].Shortfall(), C(1000)) << m;
    EXPECT_EQ(ira.MonthlyValues()[11].Balance(), ira.MonthlyValues()[6].Balance());
    // February to June 1,000 / 0.88 + 0.005 -> 1,136.37 each, 5,681.85 in all,
    // which takes the year to 19,681.85; July 318.15 to the bracket's end nets
    // 279.97, and the other 720.03 at 22 %: 720.03 / 0.78 + 0.005 -> 923.12.
    EXPECT_EQ(C(500000) - ira.MonthlyValues()[6].Balance(), C(5681.85 + 318.15 + 923.12));
}

// How a month holds an account's tiers: its entry by bracket, its tax
// entries and the month's rates in the order the postings met them.
struct TMonthTier
{
    double Bracket;
    Currency AfterTax;
    Currency Taxes;
};
void ExpectMonthTiers(const TRetireValuesTimePeriod& aMonth, const TRetireAccount* aAct,
                      std::vector<TMonthTier> aByBracket, std::vector<double> aMetOrder)
{
    const TRetireAccountIncome* entry = aMonth.Accounts().ByAct(aAct);
    ASSERT_NE(entry, nullptr);
    const TTaxBracketTiers& tiers = entry->TaxTiers();
    ASSERT_EQ(tiers.Count(), static_cast<int>(aByBracket.size()));
    for (int i = 0; i < tiers.Count(); ++i) {
        const TMonthTier& x = aByBracket[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(tiers[i].IncomeTaxBracketValue(), x.Bracket) << i;
        EXPECT_EQ(tiers[i].AfterTaxIncome(), x.AfterTax) << i;
        EXPECT_EQ(tiers[i].TaxesPaid(), x.Taxes) << i;
    }
    std::vector<double> taxed;
    for (const TRetireActTaxPaid& e : aMonth.ActTaxes().Entries())
        if (e.Act() == aAct)
            taxed.push_back(e.TaxBracket());
    EXPECT_EQ(taxed, aMetOrder);
    EXPECT_EQ(aMonth.Accounts().WithdrawalRates(), aMetOrder);
    EXPECT_EQ(aMonth.Accounts().TaxRates(), aMetOrder);
}

// The year's pre-tax need of 43,589.74 as in the first test: 20,000 at
// 12 %, 23,589.74 at 22 %. January's 30,000, split highest first, takes the
// 22 % part (5,189.74 tax, 18,400.00 net), then 6,410.26 at 12 % (769.23
// tax, 5,641.03 net): tax entries and rates in that order, the entry's
// tiers by bracket.
TEST_F(TaxWisePassTest, APostingSplitHighestFirstKeepsItsEntrysTiersByBracket)
{
    Months(1, C(3000));
    TPassJanuaryAct bonus(&Mgr, &Client, C(30000));
    bonus.SetTaxTierPriorityMethod(ttdpHighestTiers);
    Run({&bonus});
    ExpectMonthTiers(Table[0], &bonus, {{12, C(5641.03), C(769.23)}, {22, C(18400), C(5189.74)}}, {22, 12});
}

// The same January 30,000 in a kept pass whose account turns to the lowest
// brackets first between the runs: the second run takes 20,000 at 12 %
// (2,400 tax, 17,600 net), then 10,000 at 22 % (2,200 tax, 7,800 net).
TEST_F(TaxWisePassTest, AKeptPassSplitsAnIncomeByTheBracketOrderItsSettingSaysOnTheNextRun)
{
    Months(1, C(3000));
    TPassJanuaryAct bonus(&Mgr, &Client, C(30000));
    bonus.SetTaxTierPriorityMethod(ttdpHighestTiers);
    FillHost({&bonus});
    TTaxWisePass pass(Host);
    pass.Run();
    ExpectMonthTiers(Table[0], &bonus, {{12, C(5641.03), C(769.23)}, {22, C(18400), C(5189.74)}}, {22, 12});

    bonus.SetTaxTierPriorityMethod(ttdpLowestTiers);
    Table.Clear();
    Months(1, C(3000));
    pass.Run();
    ExpectMonthTiers(Table[0], &bonus, {{12, C(17600), C(2400)}, {22, C(7800), C(2200)}}, {12, 22});
}

// April as worked above: the IRA's 772.70 at 12 % (92.72 tax, 679.98 net),
// then 1,846.18 at 22 % (406.16 tax, 1,440.02 net) in a second posting,
// whose tier joins the first's in the IRA's entry.
TEST_F(TaxWisePassTest, AnAccountsSecondPostingAtAnotherBracketJoinsItsEntrysTiers)
{
    Months(1, C(3000));
    TPassIncomeAct pension(&Mgr, &Client, C(1000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Run({&pension, &ira});
    ExpectMonthTiers(Table[3], &ira, {{12, C(679.98), C(92.72)}, {22, C(1440.02), C(406.16)}}, {12, 22});
}

// An account-type order of two kinds.
TTaxWiseDistPriorities TwoFirst(TRetireTaxWiseDistPriority aFirst, TRetireTaxWiseDistPriority aSecond)
{
    TTaxWiseDistPriorities list;
    list.Add(aFirst);
    list.Add(aSecond);
    return list;
}

// Under the account-type order the accounts are sorted for each year and for
// each side of the bracket threshold: where the order puts the other account
// first, that account pays. The IRA is fully taxable, the other account
// partly taxable (its cost basis untaxed); 3,000 a month is needed.
class TaxWisePassTypeOrderTest : public TaxWisePassTest
{
protected:
    TaxWisePassTypeOrderTest() { DistMgr.TaxWise().SetDistMethod(twdcActType); }

    TTaxWiseActTypeDistConfig& Types() { return DistMgr.TaxWise().ActType(); }
    void RunBoth(int aYears)
    {
        Months(aYears, C(3000));
        Run({&Ira, &Other});
    }
    Currency IraAt(int aMonth) { return Ira.MonthlyValues()[aMonth].Balance(); }
    Currency OtherAt(int aMonth) { return Other.MonthlyValues()[aMonth].Balance(); }

    TPassBalanceAct Ira{&Mgr, &Client, QStringLiteral("IRA"), C(500000), true};
    TPassBalanceAct Other{&Mgr, &Client, QStringLiteral("Other"), C(100000), false};
};

TEST_F(TaxWisePassTypeOrderTest, EachYearsOrderDecidesWhoPays)
{
    DistMgr.SetBracketSensative(false);
    Types().SetOrder(2030, twdpmIgnoreBrackets, TwoFirst(rtwdpPartiallyTaxable, rtwdpFullyTaxable));
    Types().SetOrder(2031, twdpmIgnoreBrackets, TwoFirst(rtwdpFullyTaxable, rtwdpPartiallyTaxable));
    RunBoth(2);

    // 2030 is paid by the other account alone, 2031 by the IRA alone.
    EXPECT_EQ(IraAt(11), C(500000));
    EXPECT_LT(OtherAt(11), C(100000));
    EXPECT_LT(IraAt(23), C(500000));
    EXPECT_EQ(OtherAt(23), OtherAt(11));
}

// A pass kept between runs sorts by the order of its new run: the same year
// and method, the order turned round between the runs.
TEST_F(TaxWisePassTypeOrderTest, AKeptPassSortsByTheOrderOfItsNewRun)
{
    DistMgr.SetBracketSensative(false);
    Types().SetOrder(2030, twdpmIgnoreBrackets, TwoFirst(rtwdpFullyTaxable, rtwdpPartiallyTaxable));
    Months(1, C(3000));
    FillHost({&Ira, &Other});
    TTaxWisePass pass(Host);
    pass.Run();
    EXPECT_LT(IraAt(11), C(500000));
    EXPECT_EQ(OtherAt(11), C(100000));

    Types().SetOrder(2030, twdpmIgnoreBrackets, TwoFirst(rtwdpPartiallyTaxable, rtwdpFullyTaxable));
    Ira.Refill(C(500000));
    Other.Refill(C(100000));
    Table.Clear();
    Months(1, C(3000));
    pass.Run();
    EXPECT_EQ(IraAt(11), C(500000));
    EXPECT_LT(OtherAt(11), C(100000));
}

// The 12 % bracket is at or below a threshold of 15 and takes the other
// account first; the 22 % bracket is above it and takes the IRA first.
TEST_F(TaxWisePassTypeOrderTest, EachSideOfTheBracketThresholdKeepsItsOwnOrder)
{
    Types().SetBracketThreshold(15);
    Types().SetOrder(2030, twdpmAtOrBelowValue, TwoFirst(rtwdpPartiallyTaxable, rtwdpFullyTaxable));
    Types().SetOrder(2030, twdpmAboveValue, TwoFirst(rtwdpFullyTaxable, rtwdpPartiallyTaxable));
    RunBoth(1);

    EXPECT_LT(IraAt(11), C(500000));
    EXPECT_LT(OtherAt(11), C(100000));
}

// A year without rows of its own follows the last year's: with the same need
// each side of the threshold takes the same accounts in the same amounts again.
TEST_F(TaxWisePassTypeOrderTest, AYearFollowingAnEarlierYearsOrdersSplitsItsNeedAlike)
{
    Types().SetBracketThreshold(15);
    Types().SetOrder(2030, twdpmAtOrBelowValue, TwoFirst(rtwdpPartiallyTaxable, rtwdpFullyTaxable));
    Types().SetOrder(2030, twdpmAboveValue, TwoFirst(rtwdpFullyTaxable, rtwdpPartiallyTaxable));
    RunBoth(2);

    const Currency ira2030 = C(500000) - IraAt(11);
    const Currency other2030 = C(100000) - OtherAt(11);
    EXPECT_GT(ira2030, C(0));
    EXPECT_GT(other2030, C(0));
    EXPECT_NEAR((IraAt(11) - IraAt(23)).ToDouble(), ira2030.ToDouble(), 0.05);
    EXPECT_NEAR((OtherAt(11) - OtherAt(23)).ToDouble(), other2030.ToDouble(), 0.05);
}

// Under the account-bracket order the accounts are sorted again for every
// bracket and for the year's remaining need, and each request walks that order.
// The first account goes first by default; a 2031 row puts the second first.
// 2030 has no row of its own (a later year's row does not apply yet).
TEST_F(TaxWisePassTest, AnAccountBracketRowDecidesWhoPaysInItsYearOnly)
{
    Months(2, C(3000));
    TPassBalanceAct first(&Mgr, &Client, QStringLiteral("First"), C(500000), true);
    TPassBalanceAct second(&Mgr, &Client, QStringLiteral("Second"), C(500000), true);
    first.SetActID(1);
    second.SetActID(2);
    DistMgr.TaxWise().ActBracket().SetOrder(2031, {second.InternalName(), first.InternalName()}, 12);
    Run({&first, &second});

    const auto balance = [](TPassBalanceAct& aAct, int aMonth) { return aAct.MonthlyValues()[aMonth].Balance(); };
    // 2030: the first account alone pays.
    EXPECT_LT(balance(first, 11), C(500000));
    EXPECT_EQ(balance(second, 11), C(500000));
    // 2031: the second account alone pays.
    EXPECT_EQ(balance(first, 23), balance(first, 11));
    EXPECT_LT(balance(second, 23), C(500000));
    for (int m = 0; m < 24; ++m)
        EXPECT_EQ(Table[m].Shortfall(), C(0)) << m;
}

// Income above the need goes to the side fund; under "ignore" it becomes the
// account's ignored income and the side fund stays empty.
TEST_F(TaxWisePassTest, ExcessIncomeIsParkedOrIgnored)
{
    struct Case
    {
        TRetireHandleExcessIncome Handle;
        bool Parked;
    };
    for (const Case& c : {Case{rheiDepositSideFund, true}, Case{rheiIgnore, false}}) {
        TRetireActMgr mgr;
        TTestPerson client(&mgr, csClient);
        client.SetDOB(D(1965, 1, 15));
        TRetireSideFundAct sideFund(&mgr);
        TRetireValuesMonthlyMonies table(rmtMonthly, &mgr, &sideFund);
        for (int m = 0; m < 12; ++m)
            table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, DateTime::EndOfTheMonth(D(2030, m + 1, 1)))
                .SetNeed(csClient, C(500));
        TAnnualTaxationItems items;
        items.Rebuild(2030, 2030);
        TRetireIncomeTaxTiers brackets;
        TPassIncomeAct pension(&mgr, &client, C(1000));
        TTaxWisePassHost host = Host;
        host.MonthlyValues = &table;
        host.Items = &items;
        host.IncomeNeedBrackets = &brackets;
        host.SideFund = &sideFund;
        host.DistMgr = &DistMgr;
        host.IncomeModels = &Models;
        host.FirstRetireYear = 2030;
        host.BothRetiredYear = 2029;
        host.HandleExcessIncome = c.Handle;
        host.Accounts = {&sideFund, &pension};
        host.FillContexts = [&client](const TRetireValuesTimePeriod& aMonth,
                                      std::array<TRetireActRequestContext, 2>& aContexts) {
            aContexts[0].Person = &client;
            aContexts[0].Date = aMonth.Date();
        };
        TTaxWisePass pass(host);
        pass.Run();

        // 1,000 at 12 % nets 880: 500 covers the need, 380 is above it.
        EXPECT_EQ(table[0].Shortfall(), C(0)) << static_cast<int>(c.Handle);
        EXPECT_EQ(table[0].IgnoredIncome(), c.Parked ? C(0) : C(380)) << static_cast<int>(c.Handle);
        EXPECT_EQ(sideFund.Deposits().Count() > 0, c.Parked) << static_cast<int>(c.Handle);
        if (c.Parked) {
            EXPECT_EQ(sideFund.MonthlyValues().Last().Balance(), C(380 * 12)) << "no growth at a 0 % return";
        }
    }
}

// A pension taxed or not as its setting says, which it leaves to the pass to read.
class TPassSettingIncomeAct : public TPassIncomeAct
{
public:
    using TPassIncomeAct::TPassIncomeAct;
    bool IsTaxable() const override { return Taxable; }
    bool IsFullyTaxable() const override { return Taxable; }
    Currency RequestFunds(TRetireActRequestContext&, double&) override { return Monthly; }
    bool Taxable = true;
};

// Hand-worked: 2,000 a month fully taxable is 24,000 in the year: 20,000 at
// 12 % and 4,000 at 22 % is 2,400 + 880 = 3,280 of tax. Made untaxed between
// two runs of a kept pass, the same pension pays no tax in the second.
TEST_F(TaxWisePassTest, AKeptPassTaxesAnIncomeAsItsSettingSaysOnTheNextRun)
{
    Months(1, C(2000));
    TPassSettingIncomeAct pension(&Mgr, &Client, C(2000));
    FillHost({&pension});
    TTaxWisePass pass(Host);
    pass.Run();
    EXPECT_EQ(YearTaxes(2030), C(3280));

    pension.Taxable = false;
    Table.Clear();
    Months(1, C(2000));
    pass.Run();
    EXPECT_EQ(YearTaxes(2030), C(0));
    EXPECT_EQ(Table[11].Shortfall(), C(0));
}

// A re-requested account made untaxed between two runs of a kept pass is
// asked as untaxed in the second: January's 2,000 is grossed up at 12 % in the
// first run (2,000 / 0.88 + 0.005 = 2,272.732... -> 2,272.73), not in the second.
TEST_F(TaxWisePassTest, AKeptPassAsksAReRequestedAccountAsItsSettingSaysOnTheNextRun)
{
    Months(1, C(2000));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(100000), true);
    FillHost({&ira});
    TTaxWisePass pass(Host);
    pass.Run();
    ASSERT_FALSE(ira.Requests.empty());
    EXPECT_EQ(ira.Requests[0].Amount, C(2272.73));
    EXPECT_GT(YearTaxes(2030), C(0));

    ira.Taxable = false;
    ira.Fraction = 0;
    ira.Refill(C(100000));
    ira.Requests.clear();
    Table.Clear();
    Months(1, C(2000));
    pass.Run();
    ASSERT_FALSE(ira.Requests.empty());
    EXPECT_EQ(ira.Requests[0].Amount, C(2000));
    EXPECT_EQ(YearTaxes(2030), C(0));
}

// A kept pass builds each year's schedule again when any input of it changed
// between two runs, and keeps it when none did. Hand-worked from the 2030
// schedule (12 % to 20,000, 22 % to 50,000, 32 % above) with 10 % inflation
// a year and the rates times 1.5 from the second year on:
//   2030: 12 / 22 / 32 at 20,000 / 50,000
//   2031: 18 / 33 / 48 at 22,000 / 55,000
//   2032: 18 / 33 / 48 at 24,200 / 60,500
// A federal deduction of 10,000 lifts the 2030 bounds to 30,000 / 60,000 under
// a 0 % tier to 10,000; inflated they are 12,100 / 36,300 / 72,600 in 2032.
TEST_F(TaxWisePassTest, AKeptPassBuildsEachYearsScheduleAgainWhenAnInputOfItChanged)
{
    struct TTier
    {
        double Rate;
        double High;
    };
    using TYear = std::vector<TTier>;
    const TYear y2030{{12, 20000}, {22, 50000}, {32, -1}};
    const TYear y2031{{18, 22000}, {33, 55000}, {48, -1}};
    const TYear y2032{{18, 24200}, {33, 60500}, {48, -1}};
    struct TCase
    {
        const char* Edit;
        std::function<void()> Apply;
        int Years;
        std::vector<TYear> Expected;
    };
    const std::vector<TCase> cases = {
        {"nothing", [] {}, 3, {y2030, y2031, y2032}},
        {"inflation", [this] { Host.RetireInflation = 0; }, 3,
         {y2030, {{18, 20000}, {33, 50000}, {48, -1}}, {{18, 20000}, {33, 50000}, {48, -1}}}},
        {"top rate", [this] { Host.TaxWiseMaxTaxRate = 40; }, 3,
         {y2030, {{18, 22000}, {33, 55000}, {40, -1}}, {{18, 24200}, {33, 60500}, {40, -1}}}},
        {"tax-factor year", [this] { Models.DollarModel().SetTaxFactorYear(3); }, 3,
         {y2030, {{12, 22000}, {22, 55000}, {32, -1}}, y2032}},
        {"tax-factor rate", [this] { Models.DollarModel().SetTaxFactorRate(rtfr100); }, 3,
         {y2030, {{12, 22000}, {22, 55000}, {32, -1}}, {{12, 24200}, {22, 60500}, {32, -1}}}},
        {"first year's schedule", [this] { Models.DollarModel().SetFedDeduct(C(10000)); }, 3,
         {{{0, 10000}, {12, 30000}, {22, 60000}, {32, -1}},
          {{0, 11000}, {18, 33000}, {33, 66000}, {48, -1}},
          {{0, 12100}, {18, 36300}, {33, 72600}, {48, -1}}}},
        {"one year more", [] {}, 4, {y2030, y2031, y2032, {{18, 26620}, {33, 66550}, {48, -1}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edit);
        RunKeptPassAcross(c.Apply, c.Years, C(3000));
        ASSERT_EQ(Items.Count(), static_cast<int>(c.Expected.size()));
        for (int y = 0; y < Items.Count(); ++y) {
            const TTaxTableTiers& tiers = Items[y].TaxCalc().TaxTableTiers();
            const TYear& expected = c.Expected[static_cast<std::size_t>(y)];
            ASSERT_EQ(tiers.Count(), static_cast<int>(expected.size())) << 2030 + y;
            for (int i = 0; i < tiers.Count(); ++i) {
                EXPECT_DOUBLE_EQ(tiers[i].Percent(), expected[static_cast<std::size_t>(i)].Rate) << 2030 + y << " " << i;
                EXPECT_EQ(tiers[i].High(), C(expected[static_cast<std::size_t>(i)].High)) << 2030 + y << " " << i;
            }
        }
    }
}

// Each year's pre-tax need after an edit is the one a new pass works out.
// 36,000 after tax in 2030 is 20,000 (netting 17,600) and 18,400 / 0.78 =
// 23,589.74 more; 24,000 is 20,000 and 6,400 / 0.78 = 8,205.13; with the
// 10,000 deduction 36,000 is 30,000 (netting 27,600) and 8,400 / 0.78 = 10,769.23.
TEST_F(TaxWisePassTest, AKeptPassWorksEachYearsNeedOutAgainWhenAnInputOfItChanged)
{
    struct TCase
    {
        const char* Edit;
        std::function<void()> Apply;
        Currency Need;
        Currency PreTaxNeed2030;
    };
    const std::vector<TCase> cases = {
        {"nothing", [] {}, C(3000), C(43589.74)},
        {"the need", [] {}, C(2000), C(28205.13)},
        {"inflation", [this] { Host.RetireInflation = 0; }, C(3000), C(43589.74)},
        {"tax-factor rate", [this] { Models.DollarModel().SetTaxFactorRate(rtfr100); }, C(3000), C(43589.74)},
        {"first year's schedule", [this] { Models.DollarModel().SetFedDeduct(C(10000)); }, C(3000), C(40769.23)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edit);
        RunKeptPassAcross(c.Apply, 3, c.Need);
        std::vector<Currency> kept;
        for (int y = 0; y < Items.Count(); ++y)
            kept.push_back(Items[y].PreTaxNeed());
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_EQ(kept[0], c.PreTaxNeed2030);

        Table.Clear();
        Months(3, c.Need);
        TTaxWisePass fresh(Host);
        fresh.Run();
        for (int y = 0; y < Items.Count(); ++y)
            EXPECT_EQ(kept[static_cast<std::size_t>(y)], Items[y].PreTaxNeed()) << 2030 + y;
    }
}

// A transfer whose target does not exist is reported once and never tried again.
TEST_F(TaxWisePassTest, AMissingTransferTargetIsReportedOnceAndDisablesTheTransfer)
{
    Months(2, C(1000));
    TPassIncomeAct pension(&Mgr, &Client, C(2000));
    class TSourceAct : public TPassBalanceAct
    {
    public:
        using TPassBalanceAct::TPassBalanceAct;
        bool SupportsTransferWithdrawals() const override { return true; }
    } ira(&Mgr, &Client, QStringLiteral("IRA"), C(100000), true);
    ira.SetHasTaxTransfer(true);
    ira.SetTaxTransferMethod(0);
    ira.SetTaxTransferDollar(C(5000));
    ira.SetTaxTransferStartAge(60);
    ira.SetTaxTransferYears(20);
    ira.SetTaxTransferTargetInternalName(QStringLiteral("NoSuchAccount"));
    ira.Refill(C(100000));
    Run({&pension, &ira});

    int messages = 0;
    for (int i = 0; i < ira.Errors().Count(); ++i)
        if (ira.Errors().Items(i).Text == TTaxWisePass::TargetNotFoundText())
            ++messages;
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(ira.TaxTransferDisabled);
    for (const auto& r : ira.Requests)
        EXPECT_NE(r.Type, rartTransfer);
}

// While someone still works, the need sits on top of the salary: 40,000 of
// salary fills the 12 % bracket and 2,000 of the 22 % one, so the need's
// brackets start at 22 %; after the last working year they start at 12 %.
TEST_F(TaxWisePassTest, SalaryOfAWorkingYearLiftsTheNeedIntoHigherBrackets)
{
    Months(2, C(2500));
    TPassBalanceAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), true);
    Host.Salary = [](TClientSpouse aCS, int aYear) { return aCS == csClient && aYear == 2030 ? C(40000) : C(0); };
    Host.BothRetiredYear = 2030;
    Run({&ira});

    ASSERT_GE(Items[0].IncomeTaxTiers().Count(), 1);
    EXPECT_DOUBLE_EQ(Items[0].IncomeTaxTiers()[0].WithdrawalBracket(), 22);
    // 30,000 after tax: the 10,000 left under 50,000 nets 7,800 at 22 %, the
    // other 22,200 needs 22,200 / 0.68 = 32,647.06 at 32 %.
    EXPECT_EQ(Items[0].PreTaxNeed(), C(10000 + 32647.06));
    EXPECT_DOUBLE_EQ(Items[1].IncomeTaxTiers()[0].WithdrawalBracket(), 12);
    EXPECT_EQ(Items[1].TotalSalary(), C(0));
}

// A year-end required distribution is paid in December on top of a funded
// need; what the need does not use is parked in the side fund.
TEST_F(TaxWisePassTest, YearEndDistributionIsPaidInDecemberAndItsExcessParked)
{
    Months(1, C(1000));
    TPassIncomeAct pension(&Mgr, &Client, C(2000));
    class TRMDAct : public TPassBalanceAct
    {
    public:
        using TPassBalanceAct::TPassBalanceAct;
        bool HasRMDMoney() const override { return true; }
        Currency GetEOYRMDDist(TDateTime aDate) override { return aDate == D(2030, 12, 31) ? C(4000) : C(0); }
    } ira(&Mgr, &Client, QStringLiteral("IRA"), C(100000), true);
    Run({&pension, &ira});

    const TRetireValuesTimePeriod& december = Table[11];
    EXPECT_EQ(december.IncomeByAccount(&ira, {rartEOYRMD}, {}, rittPreTax, false), C(4000));
    // Nothing of it was needed: the whole after-tax amount is excess.
    EXPECT_EQ(december.IncomeByAccount(&ira, {rartEOYRMD}, {}, rittAfterTax, false), C(0));
    EXPECT_GT(SideFund.MonthlyValues().Last().Balance(), C(0));
    EXPECT_GT(Items[0].TotalTaxation(), C(0));
}

// The side fund's balance shown in each month of the table is its ledger's
// of that month, from the first deposit on, wherever in the year it falls and
// when the year's own deposits pay a later month. Hand-worked at 0 % growth:
// 2,000 at 12 % nets 1,760, 760 over the need of 1,000 is parked a month.
TEST_F(TaxWisePassTest, TheTableShowsTheSideFundsBalanceOfEachMonth)
{
    class TSomeMonthsPension : public TPassIncomeAct
    {
    public:
        using TPassIncomeAct::TPassIncomeAct;
        Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
        {
            const Currency paid = TPassIncomeAct::RequestFunds(aContext, aPercentTaxable);
            const int month = DateTime::MonthOf(aContext.Date);
            return month >= From && month <= To ? paid : Currency();
        }
        int From = 1;
        int To = 12;
    };
    struct Case
    {
        const char* Name;
        int From;
        int To;
        // The fund's balance at the end of each month.
        std::array<double, 12> Balances;
    };
    const Case cases[] = {
        // Paid from April: nothing is parked before.
        {"from April", 4, 12, {0, 0, 0, 760, 1520, 2280, 3040, 3800, 4560, 5320, 6080, 6840}},
        // Paid to June: the year's deposits pay July to October and 560 of November.
        {"to June", 1, 6, {760, 1520, 2280, 3040, 3800, 4560, 3560, 2560, 1560, 560, 0, 0}},
    };
    for (const Case& c : cases) {
        TRetireActMgr mgr;
        TTestPerson client(&mgr, csClient);
        client.SetDOB(D(1965, 1, 15));
        TRetireSideFundAct sideFund(&mgr);
        TRetireValuesMonthlyMonies table(rmtMonthly, &mgr, &sideFund);
        for (int m = 0; m < 12; ++m)
            table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, DateTime::EndOfTheMonth(D(2030, m + 1, 1)))
                .SetNeed(csClient, C(1000));
        TAnnualTaxationItems items;
        items.Rebuild(2030, 2030);
        TRetireIncomeTaxTiers brackets;
        TSomeMonthsPension pension(&mgr, &client, C(2000));
        pension.From = c.From;
        pension.To = c.To;
        FillHost({&pension});
        TTaxWisePassHost host = Host;
        host.MonthlyValues = &table;
        host.Items = &items;
        host.IncomeNeedBrackets = &brackets;
        host.SideFund = &sideFund;
        host.Accounts = {&sideFund, &pension};
        TTaxWisePass pass(host);
        pass.Run();

        const TActRetireMonths& fund = sideFund.MonthlyValues();
        for (int m = 0; m < 12; ++m) {
            const int k = fund.IndexOfDate(table[m].Date());
            const Currency ledger = k >= 0 ? fund[k].Balance() : Currency();
            EXPECT_EQ(ledger, C(c.Balances[static_cast<std::size_t>(m)])) << c.Name << " month " << m;
            EXPECT_EQ(table[m].SideFundBalance(), ledger) << c.Name << " month " << m;
        }
    }
}

// What the side fund took in during one year pays the next year's need: the
// fund, empty while the first year was funded, is asked again in the second.
TEST_F(TaxWisePassTest, TheSideFundPaysNextYearsNeedFromLastYearsExcess)
{
    Months(2, C(1000));
    class TFirstYearPension : public TPassIncomeAct
    {
    public:
        using TPassIncomeAct::TPassIncomeAct;
        Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
        {
            const Currency paid = TPassIncomeAct::RequestFunds(aContext, aPercentTaxable);
            return DateTime::YearOf(aContext.Date) == 2030 ? paid : Currency();
        }
    } pension(&Mgr, &Client, C(2000));
    Run({&pension});

    // 2,000 at 12 % nets 1,760, of which 760 is parked; November and December
    // lie above the 20,000 of the 12 % bracket and net 1,560 at 22 %, so 560.
    const TActRetireMonths& fund = SideFund.MonthlyValues();
    const int december = fund.IndexOfDate(D(2030, 12, 31));
    ASSERT_GE(december, 0);
    EXPECT_EQ(fund[december].Balance(), C(760 * 10 + 560 * 2));
    // 2031 has no income but the fund's: untaxed, it pays 1,000 a month for
    // eight months and its last 720 in September.
    for (int m = 12; m < 24; ++m) {
        const Currency expected = m < 20 ? C(0) : m == 20 ? C(280) : C(1000);
        EXPECT_EQ(Table[m].Shortfall(), expected) << m;
    }
    EXPECT_EQ(fund.Last().Balance(), C(0));
    EXPECT_EQ(YearTaxes(2031), C(0));
}

// ---- Untaxed money funds a bracket's need but leaves its income to the schedule

// Drawn as needed, a share of each draw taxable: none (a Roth), part (taxed
// above its basis) or all (an IRA).
class TPassShareAct : public TPassBalanceAct
{
public:
    TPassShareAct(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName, Currency aBalance,
                  double aTaxable)
        : TPassBalanceAct(aMgr, aPerson, aName, aBalance, aTaxable > 0)
    {
        Fraction = aTaxable;
    }
    bool IsFullyTaxable() const override { return Fraction >= 1; }
    bool IsTaxFree() const override { return Fraction <= 0; }
    Currency Drawn() const { return Start - MonthlyValues()[11].Balance(); }

    Currency Start = MonthlyValues()[0].Balance();
};

class TaxWisePassScheduleTest : public TaxWisePassTest
{
protected:
    // 2030's months are all funded, the year's money after tax is the need
    // and nothing of it waits in the side fund or is left short by bracket.
    void ExpectNeedMetExactly(Currency aDrawn)
    {
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(Table[m].Shortfall(), C(0)) << m;
        EXPECT_NEAR((aDrawn - YearTaxes(2030)).ToDouble(), 36000, 0.06);
        const TActRetireMonths& fund = SideFund.MonthlyValues();
        EXPECT_TRUE(fund.IsEmpty() || fund.Last().Balance() == C(0));
        EXPECT_LE(Items[0].ShortfallBrackets().TotalPreTaxShortfall(), C(0.10));
    }
};

// 3,000 a month after tax from an account taxed on half of each draw (above
// its basis), on the 12 / 22 / 32 % schedule. A draw D nets D - 0.12 x D / 2
// while the year's taxable income is under 20,000: each month draws
// 3,000 / 0.94 = 3,191.49, its taxable half of 1,595.74 taxed 191.49. The
// year's taxable income, about 12 x 1,595.74 = 19,148.88, stays under
// 20,000, so the schedule taxes it 12 %: 2,297.87, and 38,297.88 drawn nets
// the 36,000. The untaxed halves fund the 12 % bracket's need (17,600 after
// tax) when only 9,361.70 of taxable income is in, but leave the rest of the
// 20,000 to the 22 % bracket's draws, taxed 12 % as well. (Taxed at 22 %
// there, the year would draw 39,397.55 and pay 3,397.58.)
TEST_F(TaxWisePassScheduleTest, AnAccountTaxedAboveItsBasisIsTaxedAsTheScheduleTaxesTheYear)
{
    Months(1, C(3000));
    TPassShareAct half(&Mgr, &Client, QStringLiteral("Brokerage"), C(500000), 0.5);
    Run({&half});

    const Currency taxable = Items[0].GrossTaxBracketIncome();
    EXPECT_NEAR(taxable.ToDouble(), 19148.88, 0.05);
    EXPECT_NEAR(YearTaxes(2030).ToDouble(), 2297.87, 0.03);
    EXPECT_NEAR(Items[0].TotalTaxation().ToDouble(), 2297.87, 0.03);
    EXPECT_NEAR(half.Drawn().ToDouble(), 38297.88, 0.05);
    for (int m = 0; m < 12; ++m) {
        const TRetireAccountIncome* entry = Table[m].Accounts().ByAct(&half);
        ASSERT_NE(entry, nullptr) << m;
        for (int t = 0; t < entry->TaxTiers().Count(); ++t)
            EXPECT_DOUBLE_EQ(entry->TaxTiers()[t].IncomeTaxBracketValue(), 12) << m;
    }
    ExpectNeedMetExactly(half.Drawn());
}

// Under the account-type order with a threshold of 15 %, the Roth may pay at
// or below it and the IRA only above it. The Roth funds the 12 % bracket's
// need, 17,600 after tax: January to May and 2,600 of June. The IRA funds
// the 22 % bracket's 18,400, and as no taxed money has taken the schedule's
// first 20,000 its dollars are taxed 12 % until they have: June's 400 asks
// 400 / 0.88 = 454.55, July to November 3,409.10 each (3,000.01 after tax),
// 17,500.05 in all; December takes the 12 % bracket's last 2,499.95
// (2,199.96 after tax) and what is left of the 22 % bracket's need,
// 1,025.61 (799.98 after tax, 225.63 tax), which leaves December 6 cents
// short, under the dime the pass counts as funded. The IRA draws 21,025.61
// and pays 54.55 + 5 x 409.09 + 299.99 + 225.63 = 2,625.62, the schedule's
// 2,400 + 0.22 x 1,025.61 = 2,625.63 but for the months' rounding. (Taxed
// at the 22 % bracket it funds, it would draw 23,589.74 and pay 5,189.76.)
TEST_F(TaxWisePassScheduleTest, ARothBelowTheThresholdLeavesTheLowBracketsIncomeToTheIRAAboveIt)
{
    DistMgr.TaxWise().SetDistMethod(twdcActType);
    TTaxWiseActTypeDistConfig& types = DistMgr.TaxWise().ActType();
    types.SetBracketThreshold(15);
    types.SetOrder(2030, twdpmAtOrBelowValue, TwoFirst(rtwdpNonTaxable, rtwdpFullyTaxable));
    types.SetOrder(2030, twdpmAboveValue, TwoFirst(rtwdpFullyTaxable, rtwdpNonTaxable));
    types.SetAllowDistForYearMethod(2030, twdpmAtOrBelowValue, false, rtwdpFullyTaxable);
    types.SetAllowDistForYearMethod(2030, twdpmAboveValue, false, rtwdpNonTaxable);
    Months(1, C(3000));
    TPassShareAct roth(&Mgr, &Client, QStringLiteral("Roth"), C(500000), 0);
    TPassShareAct ira(&Mgr, &Client, QStringLiteral("IRA"), C(500000), 1);
    FillHost({&roth, &ira});
    Host.TaxWiseMode = 1;
    TTaxWisePass pass(Host);
    pass.Run();

    EXPECT_NEAR(roth.Drawn().ToDouble(), 17600, 0.05);
    EXPECT_NEAR(ira.Drawn().ToDouble(), 21025.61, 0.02);
    EXPECT_EQ(Items[0].GrossTaxBracketIncome(), ira.Drawn());
    EXPECT_NEAR(YearTaxes(2030).ToDouble(), 2625.63, 0.02);
    // December's IRA entry says where its dollars were taxed.
    ExpectMonthTiers(Table[11], &ira, {{12, C(2199.96), C(299.99)}, {22, C(799.98), C(225.63)}}, {12, 22});
    ExpectNeedMetExactly(roth.Drawn() + ira.Drawn());
}

// The Roth (17,600, at or below 12 %) funds the 12 % bracket's need and is
// empty by June; the IRA may pay at or below 5 % only, in no bracket of
// the year, so June to December stay short until December's required
// distribution of 10,000,
// paid without a target bracket. No taxed money came before it: the
// schedule taxes its 10,000 at 12 %, 1,200, netting 8,800, of which
// December uses 3,000 and the side fund keeps 5,800. (Taxed in the 22 %
// bracket the Roth's money left open, it would pay 2,200.)
TEST_F(TaxWisePassScheduleTest, ADistributionWithoutATargetIsTaxedWhereTheScheduleTaxesIt)
{
    Months(1, C(3000));
    TPassShareAct roth(&Mgr, &Client, QStringLiteral("Roth"), C(17600), 0);
    roth.SetTaxDistModel(rtdmTiersAtBelow);
    roth.SetTaxDistValue(12);
    roth.Refill(C(17600));
    class TRMDAct : public TPassShareAct
    {
    public:
        using TPassShareAct::TPassShareAct;
        bool HasRMDMoney() const override { return true; }
        Currency GetEOYRMDDist(TDateTime aDate) override { return aDate == D(2030, 12, 31) ? C(10000) : C(0); }
    } ira(&Mgr, &Client, QStringLiteral("IRA"), C(100000), 1);
    ira.SetTaxDistModel(rtdmTiersAtBelow);
    ira.SetTaxDistValue(5);
    ira.Refill(C(100000));
    Run({&roth, &ira});

    EXPECT_EQ(roth.Drawn(), C(17600));
    EXPECT_EQ(Table[11].IncomeByAccount(&ira, {rartEOYRMD}, {}, rittPreTax, false), C(10000));
    EXPECT_EQ(Items[0].GrossTaxBracketIncome(), C(10000));
    EXPECT_EQ(YearTaxes(2030), C(1200));
    ExpectMonthTiers(Table[11], &ira, {{12, C(8800), C(1200)}}, {12});
    EXPECT_EQ(Table[11].Shortfall(), C(0));
    EXPECT_EQ(SideFund.MonthlyValues().Last().Balance(), C(5800));
}

TEST(TaxWisePassOrder, SideFundFirstAndDBCashBeforeDB)
{
    TRetireActMgr mgr;
    TTestPerson client(&mgr, csClient);
    TTestAccount a(&mgr, &client);
    TTestAccount b(&mgr, &client);
    TRetireSideFundAct fund(&mgr);
    std::vector<TRetireAccount*> acts{&a, &fund, &b};
    SortTaxWiseDistActs(acts);
    EXPECT_EQ(acts, (std::vector<TRetireAccount*>{&fund, &a, &b}));
}

} // namespace
