// Money that one account pays into another during the projection: a lump sum
// deposited into a savings account and an ESOP paid into its 401(k), under
// each tax method. What leaves the source arrives in the target month by
// month, less only the taxes charged, and the household's money changes by
// nothing else.

#include "SampleHouseholds.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/ESOPAct.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/plans/definitions/DCPlan.h"

#include "../../../TestPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

Currency TC(double aValue) { return Currency(aValue); }

enum class TMethod { None, Flat20, TaxWise };

const char* MethodName(TMethod aMethod)
{
    switch (aMethod) {
    case TMethod::None: return "no tax";
    case TMethod::Flat20: return "flat 20 %";
    case TMethod::TaxWise: return "tax-wise";
    }
    return "";
}

// A single client retiring at 65 at the end of December 2026 and living three
// years more, who needs nothing from the accounts: whatever moves between them
// is the transfer alone. A 401(k) of 90,000 and a tax-free savings account of
// 10,000; nothing grows.
class AccountTransfersTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeHousehold(false); }
    // An advanced analysis may order the accounts differently year by year.
    void MakeHousehold(bool aAdvanced)
    {
        H = std::make_unique<TSampleHousehold>();
        SampleNewCalcs(*H);
        if (aAdvanced) {
            H->Calcs = std::make_unique<TRetireCalcs>(true);
            H->Calcs->SetPreRetireInflation(0);
            H->Calcs->SetRetireInflation(0);
            H->Calcs->RetireValues().SetPreRetireROR(0);
            H->Calcs->RetireValues().SetRetireROR(0);
        }
        MakeAccounts(*H->Calcs);
    }
    void MakeAccounts(TRetireCalcs& aCalcs)
    {
        TRetireCalcs& calcs = aCalcs;
        SampleSetUpPerson(calcs.Client(), SampleDate(1961, 12, 10), SampleDate(2000, 1, 1), 65, 68, 9000);
        SampleDollarNeed(calcs, 0);
        H->Client401k = SampleAddDC(calcs.Client(), Sample401kPlanID, 90000);
        ASSERT_NE(H->Client401k, nullptr);
        Savings = SampleAddIRA(calcs, 1, csClient, QStringLiteral("Savings"), 10000);
        Savings->SetTaxMethod(rstbNoTaxes);
    }
    void TearDown() override { DropSampleTaxSchedule(); }
    // A new household for the next case of a table.
    void Fresh()
    {
        DropSampleTaxSchedule();
        H.reset();
        SetUp();
    }

    TRetireCalcs& Calcs() { return *H->Calcs; }
    TRetireSavingValues& Values() { return Calcs().RetireValues(); }

    void UseMethod(TMethod aMethod)
    {
        switch (aMethod) {
        case TMethod::None:
            Calcs().Settings().SetTaxMethod(rtmNone);
            break;
        case TMethod::Flat20:
            Calcs().Settings().SetTaxMethod(rtmFlatTax);
            Values().IncomeModels().SetFlatTaxRate(20);
            break;
        case TMethod::TaxWise: {
            // 12 % to 20,000, 22 % to 50,000, 32 % above.
            UseSampleTaxSchedule();
            Calcs().Settings().SetTaxMethod(rtmTaxWise);
            TRetireIncomeDollarModel& dollar = Values().IncomeModels().DollarModel();
            dollar.SetFedTaxMethod(ftmCustomModel);
            dollar.SetFedTaxModelID(SampleTaxScheduleID);
            break;
        }
        }
    }

    // Over two recalculations: each month after the first pays its 1,000
    // need whole from the savings account where aFromSavings says so, else
    // from the 401(k), with no shortfall; the last month's balances.
    void ExpectEachMonthsThousandFrom(const std::function<bool(int, int)>& aFromSavings, Currency aSavingsLeft,
                                      Currency a401kLeft)
    {
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(testing::Message() << "run " << run);
            Values().Invalidate();
            TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
            ASSERT_EQ(months.Count(), 37);
            for (int k = 1; k < months.Count(); ++k) {
                const TRetireValuesTimePeriod& row = months[k];
                SCOPED_TRACE(testing::Message() << row.Year() << "-" << row.Month());
                const bool fromSavings = aFromSavings(row.Year(), row.Month());
                EXPECT_EQ(row.IncomeByAccount(Savings, {}, {}, rittPreTax, false), TC(fromSavings ? 1000 : 0));
                EXPECT_EQ(row.IncomeByAccount(H->Client401k, {}, {}, rittPreTax, false), TC(fromSavings ? 0 : 1000));
                EXPECT_EQ(row.Shortfall(), Currency());
            }
            EXPECT_EQ(months[36].BalanceByAccount(Savings), aSavingsLeft);
            EXPECT_EQ(months[36].BalanceByAccount(H->Client401k), a401kLeft);
        }
    }

    // 40,000 in June 2028, deposited into the savings account.
    TLumpSumAct* AddSaleIntoSavings(int aTaxMethod)
    {
        TLumpSumAct* sale =
            Calcs().LumpSumActs().AddAccount(4, QStringLiteral("Home sale"), 1, SampleDate(2028, 6, 15), 0, TC(40000));
        sale->SetTaxMethod(aTaxMethod);
        sale->SetDistMethod(1);
        sale->SetDistActUniqueName(Savings->UniqueName());
        return sale;
    }

    // Needing 1,000 a month untaxed under aMethod, drawn from the savings
    // account (holding aSavings) before the 401(k), and the sale into it.
    void SavingsFirstWithSale(TMethod aMethod, Currency aSavings)
    {
        UseMethod(aMethod);
        SampleDollarNeed(Calcs(), 1000);
        Values().DistMgr().TaxNeutral().SetOrder(0, {Savings->InternalName(), H->Client401k->InternalName()});
        Savings->SetBalance(aSavings);
        AddSaleIntoSavings(0);
    }

    TESOPAct& ESOPOf401k(TESOPDistOption aOption)
    {
        TDCPlan* plan = H->Client401k->DCPlan();
        plan->ESOP.Active = true;
        plan->ESOP.ContribValue = 0;
        TESOPAct& esop = H->Client401k->ESOPAct();
        esop.Data().SetActActive(true);
        esop.Data().SetCurrentBalance(TC(50000));
        esop.Data().SetAccumROR(0);
        esop.Data().SetRetireDistOption(aOption);
        return esop;
    }

    std::unique_ptr<TSampleHousehold> H;
    TSavingsAct* Savings = nullptr;
};

// ---- a lump sum deposited into a savings account

// The sale leaves the lump sum in its month and arrives in the savings account
// that month, less its taxes: none when it is tax-free or nothing is taxed;
// 20 % of it under the flat tax (8,000); under the tax-wise method the
// schedule's brackets on top of the year's other income, none here: 12 % of
// the first 20,000 and 22 % of the next 20,000 (2,400 + 4,400 = 6,800).
TEST_F(AccountTransfersTest, ALumpSumArrivesInTheSavingsAccountLessOnlyItsTaxes)
{
    struct
    {
        TMethod Method;
        int LumpSumTaxMethod;
        double Taxes;
    } cases[] = {
        {TMethod::None, 0, 0},     {TMethod::None, 2, 0},         {TMethod::Flat20, 0, 0},
        {TMethod::Flat20, 2, 8000}, {TMethod::TaxWise, 0, 0}, {TMethod::TaxWise, 2, 6800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MethodName(c.Method)) + (c.LumpSumTaxMethod == 2 ? ", taxable sale" : ", tax-free sale"));
        Fresh();
        UseMethod(c.Method);
        TLumpSumAct* sale = AddSaleIntoSavings(c.LumpSumTaxMethod);
        Values().Invalidate();
        TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
        ASSERT_EQ(months.Count(), 37);
        ASSERT_TRUE(sale->TransferActive());
        EXPECT_EQ(sale->DistTarget(), Savings);

        const TDateTime event = SampleDate(2028, 6, 30);
        Currency moved;
        Currency taxes;
        const auto money = [&](int aIdx) {
            const TRetireValuesTimePeriod& row = months[aIdx];
            // The sale counts as the household's money until it is paid.
            return row.BalanceByAccount(Savings) + row.BalanceByAccount(H->Client401k) +
                   (row.Date() < event ? TC(40000) : Currency());
        };
        for (int k = 1; k < months.Count(); ++k) {
            const TRetireValuesTimePeriod& row = months[k];
            SCOPED_TRACE(k);
            const TActRetireMonth* ledger = sale->MonthlyValues().ItemByDate(row.Date());
            const Currency out = ledger ? ledger->TotalDist() : Currency();
            const Currency in = row.BalanceByAccount(Savings) - months[k - 1].BalanceByAccount(Savings);
            EXPECT_EQ(out, in + row.TaxesPaid());
            EXPECT_EQ(money(k) - money(k - 1), -row.TaxesPaid());
            EXPECT_EQ(row.BalanceByAccount(H->Client401k), months[0].BalanceByAccount(H->Client401k));
            EXPECT_EQ(row.Shortfall(), Currency());
            moved += out;
            taxes += row.TaxesPaid();
            if (row.Date() == event) {
                EXPECT_EQ(out, TC(40000));
            }
        }
        EXPECT_EQ(moved, TC(40000));
        EXPECT_EQ(taxes, TC(c.Taxes));
        EXPECT_EQ(months[36].BalanceByAccount(Savings), TC(50000 - c.Taxes));
    }
}

// ---- a savings account emptied and filled again

// Needing 1,000 a month untaxed, drawn from the savings account before the
// 401(k): the savings account's 10,000 pays January to October 2027, the
// 401(k) November 2027 to May 2028 (7,000: 83,000 left), the sale puts 40,000
// into the savings account in June 2028, which pays June 2028 to December
// 2029 again (19 months: 21,000 left) while the 401(k) keeps its 83,000.
TEST_F(AccountTransfersTest, AnEmptiedSavingsAccountPaysAgainOnceASaleRefillsIt)
{
    SavingsFirstWithSale(TMethod::None, TC(10000));
    ExpectEachMonthsThousandFrom(
        [](int aYear, int aMonth) { return aYear == 2027 ? aMonth <= 10 : !(aYear == 2028 && aMonth < 6); },
        TC(21000), TC(83000));
}

// The same household with 20,000 in the savings account, which still holds
// 3,000 when the sale's 40,000 arrives in June 2028: the savings account pays
// every month of the three years (20,000 + 40,000 - 36,000: 24,000 left) and
// the 401(k) keeps its 90,000. Under the tax-wise method the year's months
// are in the ledger before its draws, and each draw rolls the months after
// it forward: the sale must not be lost by the draws of January to May.
TEST_F(AccountTransfersTest, ASaleIntoASavingsAccountStillPayingArrivesWhole)
{
    for (const TMethod method : {TMethod::None, TMethod::TaxWise}) {
        SCOPED_TRACE(MethodName(method));
        Fresh();
        SavingsFirstWithSale(method, TC(20000));
        ExpectEachMonthsThousandFrom([](int, int) { return true; }, TC(24000), TC(90000));
    }
}

// With 15,000 the savings account pays January 2027 to March 2028 and is
// emptied by March's draw; the 401(k) pays April and May 2028 (grossed up
// under the tax-wise method); the sale refills the savings account in June
// 2028, which pays from then on (19 months: 21,000 left). Under the tax-wise
// method an account a draw empties is passed over for the rest of its year
// only where its ledger holds nothing: here the sale's months still hold it.
TEST_F(AccountTransfersTest, AnAccountEmptiedEarlierInTheSalesYearPaysAgainFromTheSale)
{
    for (const TMethod method : {TMethod::None, TMethod::TaxWise}) {
        SCOPED_TRACE(MethodName(method));
        Fresh();
        SavingsFirstWithSale(method, TC(15000));
        Values().Invalidate();
        TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
        ASSERT_EQ(months.Count(), 37);
        for (int k = 1; k < months.Count(); ++k) {
            const TRetireValuesTimePeriod& row = months[k];
            SCOPED_TRACE(testing::Message() << row.Year() << "-" << row.Month());
            const bool from401k = row.Year() == 2028 && (row.Month() == 4 || row.Month() == 5);
            EXPECT_EQ(row.IncomeByAccount(Savings, {}, {}, rittPreTax, false), TC(from401k ? 0 : 1000));
            EXPECT_EQ(row.IncomeByAccount(H->Client401k, {}, {}, rittPreTax, false) > Currency(), from401k);
            EXPECT_EQ(row.Shortfall(), Currency());
        }
        EXPECT_EQ(months[36].BalanceByAccount(Savings), TC(21000));
    }
}

// The same household in an advanced analysis, needing 1,000 a month untaxed
// and ordering the savings account first until 2028, the 401(k) first from
// then on: the savings account's 10,000 pays January to October 2027, the
// 401(k) November 2027 to December 2029 (26 months: 64,000 left). The
// emptied savings account is passed over; the 401(k) is asked every month
// whatever its place in the year's order.
TEST_F(AccountTransfersTest, EachYearsOrderPassesOverOnlyTheEmptiedAccount)
{
    DropSampleTaxSchedule();
    MakeHousehold(true);
    UseMethod(TMethod::None);
    SampleDollarNeed(Calcs(), 1000);
    Values().DistMgr().TaxNeutral().SetOrder(0, {Savings->InternalName(), H->Client401k->InternalName()});
    Values().DistMgr().TaxNeutral().SetOrder(2028, {H->Client401k->InternalName(), Savings->InternalName()});
    ExpectEachMonthsThousandFrom([](int aYear, int aMonth) { return aYear == 2027 && aMonth <= 10; }, Currency(),
                                 TC(64000));
}

// ---- an ESOP paid into its 401(k)

// The ESOP's 50,000 goes into the 401(k) at retirement, or in five yearly
// installments from January 2027 (10,000 each while nothing grows: three fall
// within the horizon). ESOP money is pre-tax, as the 401(k)'s is, so no method
// taxes the move; the money leaving the ESOP is what the 401(k) gains.
TEST_F(AccountTransfersTest, AnESOPPayoutArrivesInThe401kUnderEveryMethod)
{
    struct
    {
        TMethod Method;
        TESOPDistOption Option;
        double Moved;
    } cases[] = {
        {TMethod::None, edoFullBalance, 50000},   {TMethod::Flat20, edoFullBalance, 50000},
        {TMethod::TaxWise, edoFullBalance, 50000}, {TMethod::None, edo5Years, 30000},
        {TMethod::Flat20, edo5Years, 30000},       {TMethod::TaxWise, edo5Years, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MethodName(c.Method)) + (c.Option == edo5Years ? ", five years" : ", full balance"));
        Fresh();
        UseMethod(c.Method);
        TESOPAct& esop = ESOPOf401k(c.Option);
        const Currency dcBefore = H->Client401k->RetireActBalance();
        ASSERT_EQ(esop.RetireBalance(), TC(50000));
        Values().Invalidate();
        TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
        ASSERT_EQ(months.Count(), 37);

        // From the ledgers: in its retirement month the tax-wise table shows the
        // 401(k)'s balance before retirement.
        const auto ledgerBalance = [&](TRetireAccount& aAct, int aIdx) {
            const TActRetireMonth* m = aAct.MonthlyValues().ItemByDate(months[aIdx].Date());
            return m ? m->Balance() : Currency();
        };
        Currency moved;
        Currency esopPrev = TC(50000);
        Currency dcPrev = dcBefore;
        for (int k = 0; k < months.Count(); ++k) {
            const TRetireValuesTimePeriod& row = months[k];
            SCOPED_TRACE(k);
            const Currency out = esopPrev - ledgerBalance(esop, k);
            const Currency in = ledgerBalance(*H->Client401k, k) - dcPrev;
            EXPECT_EQ(out, in);
            EXPECT_EQ(row.TaxesPaid(), Currency());
            EXPECT_EQ(row.BalanceByAccount(Savings), TC(10000));
            if (k > 0) {
                EXPECT_EQ(row.BalanceByAccount(H->Client401k), ledgerBalance(*H->Client401k, k));
            }
            moved += out;
            esopPrev = ledgerBalance(esop, k);
            dcPrev = ledgerBalance(*H->Client401k, k);
        }
        EXPECT_EQ(moved, TC(c.Moved));
        EXPECT_EQ(months[36].BalanceByAccount(H->Client401k), dcBefore + TC(c.Moved));
    }
}

// Paid into the tax-free savings account instead, the ESOP's pre-tax
// installments of 10,000 (January 2027, 2028 and 2029) are taxed as they
// move: 20 % each under the flat tax (3 x 2,000); under the tax-wise method
// 12 % each, the first bracket of a year without other income (3 x 1,200).
TEST_F(AccountTransfersTest, AnESOPPaidIntoASavingsAccountArrivesLessItsTaxes)
{
    struct
    {
        TMethod Method;
        double Taxes;
    } cases[] = {{TMethod::None, 0}, {TMethod::Flat20, 6000}, {TMethod::TaxWise, 3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(MethodName(c.Method));
        Fresh();
        UseMethod(c.Method);
        TESOPAct& esop = ESOPOf401k(edo5Years);
        esop.SetDepositAct(Savings);
        Values().Invalidate();
        TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
        ASSERT_EQ(months.Count(), 37);
        Currency taxes;
        Currency moved;
        Currency esopPrev = TC(50000);
        for (int k = 1; k < months.Count(); ++k) {
            const TRetireValuesTimePeriod& row = months[k];
            SCOPED_TRACE(k);
            const TActRetireMonth* ledger = esop.MonthlyValues().ItemByDate(row.Date());
            const Currency esopNow = ledger ? ledger->Balance() : esopPrev;
            const Currency out = esopPrev - esopNow;
            const Currency in = row.BalanceByAccount(Savings) - months[k - 1].BalanceByAccount(Savings);
            EXPECT_EQ(out, in + row.TaxesPaid());
            moved += out;
            taxes += row.TaxesPaid();
            esopPrev = esopNow;
        }
        EXPECT_EQ(moved, TC(30000));
        EXPECT_EQ(taxes, TC(c.Taxes));
        EXPECT_EQ(months[36].BalanceByAccount(Savings), TC(10000 + 30000 - c.Taxes));
    }
}

// A second run of the same analysis moves the money once, not twice.
TEST_F(AccountTransfersTest, ARepeatedProjectionMovesTheMoneyOnce)
{
    UseMethod(TMethod::TaxWise);
    AddSaleIntoSavings(0);
    ESOPOf401k(edoFullBalance);
    const Currency dcBefore = H->Client401k->RetireActBalance();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Values().Invalidate();
        TRetireValuesMonthlyMonies& months = Values().MonthlyValues();
        ASSERT_EQ(months.Count(), 37);
        EXPECT_EQ(months[36].BalanceByAccount(Savings), TC(50000));
        EXPECT_EQ(months[36].BalanceByAccount(H->Client401k), dcBefore + TC(50000));
    }
}

// ---- unique names of a person's accounts of one kind

// A client holding a 401(k) of 90,000 is given a plan of the same kind with
// 40,000 of its own. The account held first keeps the name stored transfers
// know it by; the new one, and its Roth and ESOP parts, answer to names of
// their own, so a request of 10,000 from each name draws on that account alone.
TEST_F(AccountTransfersTest, AnAccountGivenLaterHasANameOfItsOwn)
{
    TDCAccount* first = H->Client401k;
    EXPECT_EQ(first->UniqueName(), QStringLiteral("TDCAccount_0"));
    Calcs().Client().SetPlanID(Sample401kPlanID);
    TDCAccount* second = Calcs().Client().DCAct();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    second->SetActBalance(TC(40000));
    second->SetAccumROR(0);
    second->SetContribMethod(radmDollar);
    second->SetElectiveDollar(Currency());
    second->SetAllowRothAct(false);

    EXPECT_EQ(first->UniqueName(), QStringLiteral("TDCAccount_0"));
    EXPECT_NE(second->UniqueName(), first->UniqueName());
    EXPECT_NE(second->RothAct().UniqueName(), first->RothAct().UniqueName());
    EXPECT_NE(second->ESOPAct().UniqueName(), first->ESOPAct().UniqueName());
    EXPECT_EQ(first->RothAct().UniqueName(), QStringLiteral("TDCRothAccount_0"));
    EXPECT_EQ(first->ESOPAct().UniqueName(), QStringLiteral("TESOPAct_0"));

    const Currency firstAtRetirement = first->RetireActBalance();
    const Currency secondAtRetirement = second->RetireActBalance();
    ASSERT_EQ(secondAtRetirement, TC(40000));
    const struct
    {
        TDCAccount* Source;
        TDCAccount* Other;
    } cases[] = {{first, second}, {second, first}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source->UniqueName().toStdString());
        TRetireActTxRequest& request = Savings->GetRetireTransfer();
        request.SetTiming(ttRetire);
        request.SetOwner(csClient);
        request.SetDollar(TC(10000));
        request.SourceNames() = QStringList{c.Source->UniqueName()};
        request.SetMethod(txwmDollar);
        request.Changed();
        // Reading a balance after transfers carries the transfers out.
        EXPECT_EQ(Savings->RetireBalanceAfterTx(), TC(20000));
        EXPECT_EQ(c.Source->Withdrawals().GetWithdrawalTotal(ttRetire), TC(10000));
        EXPECT_EQ(c.Other->Withdrawals().GetWithdrawalTotal(ttRetire), Currency());
        EXPECT_EQ(first->RetireBalanceAfterTx(), firstAtRetirement - (c.Source == first ? TC(10000) : Currency()));
        EXPECT_EQ(second->RetireBalanceAfterTx(), secondAtRetirement - (c.Source == second ? TC(10000) : Currency()));
    }
}

// ---- a savings account's request for money from the TSP at retirement

// The federal couple with nothing to pay for and a tax-free savings account of
// 10,000 that asks the client's TSP for 50,000 at retirement (the end of
// December 2026). A move at retirement is not taxed: the TSP's balance at
// retirement drops by 50,000 and the savings account starts its payout years
// with 60,000 under each method.
class TSPRequestTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeFederalCouple();
        ASSERT_NE(H->TSP, nullptr);
        SampleDollarNeed(*H->Calcs, 0);
        Savings = SampleAddIRA(*H->Calcs, 1, csClient, QStringLiteral("Savings"), 10000);
        Savings->SetTaxMethod(rstbNoTaxes);
    }
    void TearDown() override { DropSampleTaxSchedule(); }
    void RequestFromTSP(double aDollar)
    {
        TRetireActTxRequest& request = Savings->GetRetireTransfer();
        request.SetTiming(ttRetire);
        request.SetOwner(csClient);
        request.SetDollar(TC(aDollar));
        request.SourceNames() = QStringList{H->TSP->UniqueName()};
        request.SetMethod(txwmDollar);
        request.Changed();
    }
    TRetireValuesMonthlyMonies& Project()
    {
        TRetireSavingValues& values = H->Calcs->RetireValues();
        values.Invalidate();
        return values.MonthlyValues();
    }

    std::unique_ptr<TSampleHousehold> H;
    TSavingsAct* Savings = nullptr;
};

TEST_F(TSPRequestTransferTest, TheRequestMovesTheMoneyOutOfTheTSPUnderEachMethod)
{
    for (const TRetireTaxMethod method : {rtmNone, rtmTaxWise}) {
        SCOPED_TRACE(method == rtmNone ? "tax-neutral" : "tax-wise");
        DropSampleTaxSchedule();
        SetUp();
        H->Calcs->Settings().SetTaxMethod(method);
        RequestFromTSP(50000);
        TRetireValuesMonthlyMonies& months = Project();
        ASSERT_GT(months.Count(), 12);
        const Currency tspAtRetirement = H->TSP->RetireBalance();
        ASSERT_GT(tspAtRetirement, TC(50000));
        EXPECT_EQ(H->TSP->Withdrawals().GetWithdrawalTotal(ttRetire), TC(50000));
        EXPECT_EQ(H->TSP->RetireBalanceAfterTx(), tspAtRetirement - TC(50000));
        EXPECT_EQ(Savings->RetireBalanceAfterTx(), TC(60000));
        // The tax-wise table shows the balances before retirement in the retirement month.
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(months[k].BalanceByAccount(Savings), TC(60000));
            EXPECT_EQ(months[k].BalanceByAccount(H->TSP), tspAtRetirement - TC(50000));
        }
    }
}

// An annuitized TSP buys its annuity with what is left after the transfer:
// 5.00 a month per 1,000 of the 250,100 left (300,000 today and one month's
// automatic agency contribution of 1 % of 10,000) is 1,250.50, not the 1,500.50
// of the whole balance. The TSP's own life annuity, likewise, pays what the
// same TSP pays when it holds 50,000 less and transfers nothing.
TEST_F(TSPRequestTransferTest, AnAnnuitizedTSPBuysItsAnnuityWithWhatTheTransferLeaves)
{
    H->TSP->SetPayoutMethod(rpmAnnuitize);
    H->TSP->SetPayoutROR(5);
    RequestFromTSP(50000);
    TRetireValuesMonthlyMonies& months = Project();
    ASSERT_GT(months.Count(), 12);
    ASSERT_EQ(H->TSP->RetireBalance(), TC(300100));
    EXPECT_EQ(H->TSP->PayoutAmount(), TC(1250.50));
    const TActRetireMonth* first = H->TSP->MonthlyValues().ItemByDate(months[1].Date());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TotalDist(), TC(1250.50));
    EXPECT_EQ(months[1].BalanceByAccount(Savings), TC(60000));

    const auto lifeAnnuity = [this](double aCurrentBalance, double aTransfer) {
        DropSampleTaxSchedule();
        SetUp();
        H->TSP->SetCurrentBalance(TC(aCurrentBalance));
        H->TSP->SetPayoutMethod(rpmTSPAnnuity);
        if (aTransfer > 0)
            RequestFromTSP(aTransfer);
        Project();
        return H->TSP->AnnuityMonthlyPayment();
    };
    const Currency withTransfer = lifeAnnuity(300000, 50000);
    const Currency smaller = lifeAnnuity(250000, 0);
    EXPECT_GT(smaller, Currency());
    EXPECT_EQ(withTransfer, smaller);
    EXPECT_LT(withTransfer, lifeAnnuity(300000, 0));
}

} // namespace
