#include "engine/ActRetireMonths.h"
#include "BenchAccounts.h"
#include "engine/RetireAccount.h"
#include "engine/RetireActMgr.h"
#include "engine/RetirePersonBase.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/calcs/MonthlySavingsView.h"
#include "engine/projection/calcs/PreRetireRORs.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/types/DateTime.h"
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

} // namespace
