#include "model/accountbase/ActRetireMonths.h"
#include "BenchAccounts.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/RetireNeedsLink.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/TaxWisePass.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/calcs/MonthlySavingsView.h"
#include "engine/projection/calcs/PreRetireRORs.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/types/DateTime.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/tables/TaxLibrary.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int ProjectionBenchMonths = 35 * 12;
constexpr int ProjectionBenchAccounts = 8;

TDateTime ProjectionBenchMonthEnd(int aIndex)
{
    return DateTime::EndOfTheMonth(DateTime::EncodeDate(2030 + aIndex / 12, aIndex % 12 + 1, 1));
}

// The cost of touching a household's data: one read of every month of every
// ledger, as a projection pass reads them, with no work beyond a sum.
void BM_BarePassOverLedgers(benchmark::State& aState)
{
    std::vector<std::unique_ptr<TActRetireMonths>> ledgers;
    for (int a = 0; a < ProjectionBenchAccounts; ++a) {
        auto ledger = std::make_unique<TActRetireMonths>();
        for (int i = 0; i < ProjectionBenchMonths; ++i) {
            TActRetireMonth& m =
                ledger->AddMonth(1.004, 0, Currency(500000 - 900 * i), 65 + i / 12.0, ProjectionBenchMonthEnd(i));
            m.SetDistNoBalanceAdj(rartRestrictedNeed, Currency(1500));
        }
        ledgers.push_back(std::move(ledger));
    }
    for (auto _ : aState) {
        Currency total;
        for (int i = 0; i < ProjectionBenchMonths; ++i)
            for (const auto& ledger : ledgers) {
                const TActRetireMonth& m = (*ledger)[i];
                total += m.Balance() + m.Dist(rartRestrictedNeed);
            }
        benchmark::DoNotOptimize(total);
    }
    aState.counters["passes/s"] = benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BarePassOverLedgers);

class TProjectionBenchPerson : public TRetirePersonBase
{
public:
    explicit TProjectionBenchPerson(TRetireActMgr* aMgr) : TRetirePersonBase(aMgr, csClient) {}
};

// The lump sum needed over a 35-year monthly table that is short every month.
void BM_AddSavingsNeededOverTable(benchmark::State& aState)
{
    // Accounts read the shipped contribution limits when they are made.
    RegisterTaxLibrary();
    TRetireActMgr mgr;
    TProjectionBenchPerson client(&mgr);
    TBenchAccount pension(&mgr, &client);
    TRetireSideFundAct sideFund(&mgr);
    TRetireValuesMonthlyMonies table(rmtMonthly, &mgr, &sideFund);
    for (int i = 0; i < ProjectionBenchMonths; ++i) {
        TRetireIncomeNeed& p = table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, ProjectionBenchMonthEnd(i));
        p.SetNeed(csClient, Currency(5000));
        table[i].AddAccount(&pension, rartRequired, Currency(4000), Currency(4000), Currency(4000), {}, {});
    }
    for (auto _ : aState)
        benchmark::DoNotOptimize(GetAddSavingsNeeded(table, 5, rtsmNoTaxes, rtmNone, 1, -1, true));
}
BENCHMARK(BM_AddSavingsNeededOverTable);

// The deposit search over twenty years of biweekly paychecks.
void BM_DepositSearchTwentyYears(benchmark::State& aState)
{
    const auto dates = SavingsDepositDates(26, DateTime::EncodeDate(2027, 1, 1), DateTime::EncodeDate(2046, 12, 31));
    TPreRetireRORs rors;
    TDepositSearch search;
    search.Growth = [&rors](const TSavingsDeposit& aDeposit) {
        return rors.Get(aDeposit.LeapYear, aDeposit.Days, 6).Factor();
    };
    search.RaiseDepositNo = 1;
    search.RaiseFactor = 1.03;
    for (auto _ : aState)
        benchmark::DoNotOptimize(SolveDepositNeeded(Currency(750000), dates, search).Deposit);
}
BENCHMARK(BM_DepositSearchTwentyYears);

// A pension paying a fixed taxable amount each month.
class TProjectionBenchPension : public TBenchAccount
{
public:
    using TBenchAccount::TBenchAccount;
    bool HasBalance() const override { return false; }
    bool AllowReRequest() const override { return false; }
    Currency RequestFunds(TRetireActRequestContext&, double& aPercentTaxable) override
    {
        aPercentTaxable = 1;
        return Currency(1800);
    }
};

// A balance drawn as needed from a flat ledger.
class TProjectionBenchSavings : public TBenchAccount
{
public:
    TProjectionBenchSavings(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, bool aTaxable)
        : TBenchAccount(aMgr, aPerson), FTaxable(aTaxable)
    {
    }
    bool IsAsNeededSource() const override { return true; }
    bool IsTaxable() const override { return FTaxable; }
    bool IsFullyTaxable() const override { return FTaxable; }
    double PercentTaxableForDate(TDateTime) const override { return FTaxable ? 1 : 0; }
    TRetireAccountType RetireAccountType() const override { return ratSavings; }
    void Reset(Currency aBalance)
    {
        MonthlyValues().Clear();
        for (int i = 0; i < ProjectionBenchMonths; ++i)
            MonthlyValues().AddMonth(1.0, 0, aBalance, 65 + i / 12.0, ProjectionBenchMonthEnd(i));
        FBalance = aBalance;
        FWritten = -1;
    }
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
    {
        CatchUp(MonthlyValues().IndexOfDate(aContext.Date));
        aPercentTaxable = FTaxable ? 1 : 0;
        return {};
    }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime aDate, Currency aRequested, double& aPercentTaxable,
                            Currency& aBalance, TRetireUpdatedBalances*) override
    {
        TActRetireMonths& ledger = MonthlyValues();
        const int idx = ledger.IndexOfDate(aDate);
        if (idx < 0)
            return {};
        CatchUp(idx);
        const Currency paid = std::min(aRequested, FBalance);
        FBalance -= paid;
        ledger[idx].ChangeBalance(-paid);
        aPercentTaxable = FTaxable ? 1 : 0;
        aBalance = FBalance;
        return paid;
    }

private:
    // The months up to aIdx take the running balance; the ledger is walked once per pass.
    void CatchUp(int aIdx)
    {
        TActRetireMonths& ledger = MonthlyValues();
        for (int k = FWritten + 1; k <= aIdx && k < ledger.Count(); ++k)
            ledger[k].ChangeBalance(FBalance - ledger[k].Balance());
        FWritten = std::max(FWritten, aIdx);
    }

    Currency FBalance;
    int FWritten = -1;
    bool FTaxable;
};

const TCustomTaxTableModels& ProjectionBenchSchedule()
{
    static TCustomTaxTableModels models;
    if (models.Count() == 0) {
        TCustomTaxTableModel& m = models.Add();
        m.SetID(77);
        m.SetYear(2030);
        m.AddTier(23850, 10);
        m.AddTier(96950, 12);
        m.AddTier(206700, 22);
        m.AddTier(394600, 24);
        m.AddTier(-1, 32);
        m.TaxTableTiers().Configure();
    }
    return models;
}

// One full tax-wise pass over 35 years of a retired couple's household: a
// pension, a pre-tax and a Roth account and the side fund, the need short
// every month; the monthly table, the years and the ledgers are rebuilt on
// every round as a recalculation does.
void BM_TaxWisePassThirtyFiveYears(benchmark::State& aState)
{
    RegisterTaxLibrary();
    SetRetireCustomTaxModels([](TTaxTableType aType) {
        return aType == tttFederal ? &ProjectionBenchSchedule() : nullptr;
    });
    TRetireActMgr mgr;
    TProjectionBenchPerson client(&mgr);
    TRetireSideFundAct sideFund(&mgr);
    TProjectionBenchPension pension(&mgr, &client);
    TProjectionBenchSavings ira(&mgr, &client, true);
    TProjectionBenchSavings roth(&mgr, &client, false);
    TRetireValuesMonthlyMonies table(rmtMonthly, &mgr, &sideFund);
    TAnnualTaxationItems items;
    TRetireIncomeTaxTiers brackets;
    TRetireActDistMgr distMgr;
    distMgr.TaxWise().SetDistMethod(twdcActBracket);
    TRetireNeedsActMgrLink link(mgr);
    TRetireIncomeModels models(&link);
    models.DollarModel().SetFedTaxMethod(ftmCustomModel);
    models.DollarModel().SetFedTaxModelID(77);
    TTaxWisePassHost host;
    host.MonthlyValues = &table;
    host.Items = &items;
    host.IncomeNeedBrackets = &brackets;
    host.SideFund = &sideFund;
    host.DistMgr = &distMgr;
    host.IncomeModels = &models;
    host.FirstRetireYear = 2030;
    host.BothRetiredYear = 2029;
    host.TaxWiseMode = 2;
    host.Accounts = {&sideFund, &pension, &ira, &roth};
    host.FillContexts = [&client](const TRetireValuesTimePeriod& aMonth,
                                  std::array<TRetireActRequestContext, 2>& aContexts) {
        TRetireActRequestContext& c = aContexts[0];
        c.Days = c.Date > 0 && aMonth.Date() > c.Date ? static_cast<int>(aMonth.Date() - c.Date) : 0;
        c.Person = &client;
        c.Date = aMonth.Date();
        c.Age = 65 + (aMonth.Date() - ProjectionBenchMonthEnd(0)) / 365.25;
    };
    for (auto _ : aState) {
        table.Clear();
        for (int i = 0; i < ProjectionBenchMonths; ++i)
            table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, ProjectionBenchMonthEnd(i))
                .SetNeed(csClient, Currency(6500));
        items.Rebuild(2030, 2030 + ProjectionBenchMonths / 12 - 1);
        sideFund.ResetRequests();
        ira.Reset(Currency(900000));
        roth.Reset(Currency(400000));
        TTaxWisePass pass(host);
        pass.Run();
        benchmark::DoNotOptimize(items.TotalTaxation());
    }
    aState.counters["recalcs/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
    SetRetireCustomTaxModels({});
}
BENCHMARK(BM_TaxWisePassThirtyFiveYears)->Unit(benchmark::kMillisecond);

} // namespace
