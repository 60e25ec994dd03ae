// The Overview page's survivor options grid rebuilt for the single teacher of
// the sample households: each visible option elected and the analysis
// recalculated for it, then the elected option put back and recalculated.
// This is the bulk of the page's refresh for a defined-benefit member.

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "gap/pension/DBCashBalanceMath.h"
#include "gap/pension/DBOptionValuesClass.h"
#include "gap/pension/DBPlanCashAnalysisDM.h"
#include "gap/pension/DBPlanPromptAnalysisClass.h"
#include "gap/pension/PensionDBCostAnalysisClass.h"
#include "model/tax/tables/TaxLibrary.h"

#include "BenchHouseholdRuns.h"
#include "../tests/gap/pension/CashElectionFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GapPension_OptionGridRows_Teacher(benchmark::State& aState)
{
    HouseholdBenchSetUp();
    auto h = MakeSingleTeacher();
    TDBOptionData data(*h->Calcs);
    data.SetDBAct(h->TeacherDB);
    data.MonthsToWait = 12;
    for (auto _ : aState) {
        data.UpdateData();
        benchmark::DoNotOptimize(data.RecordCount());
    }
    aState.counters["options"] = data.RecordCount();
}
BENCHMARK(BM_GapPension_OptionGridRows_Teacher)->Unit(benchmark::kMillisecond);

// The options-at-ages columns: the plan recalculated at each retirement date
// (up to nine), with the survivor options read at each, and put back.
void BM_GapPension_OptionsAtAges_Teacher(benchmark::State& aState)
{
    HouseholdBenchSetUp();
    auto h = MakeSingleTeacher();
    TDBOptionAtAgesCalc calc(*h->Calcs);
    TDBOptionAtAgesOptions options;
    options.YearsBeforeRetire = 9;
    options.YearsAfterRetire = 9;
    for (auto _ : aState) {
        calc.UpdateValues(csClient, options);
        benchmark::DoNotOptimize(calc.Values().Count());
    }
    aState.counters["columns"] = calc.Values().Count();
}
BENCHMARK(BM_GapPension_OptionsAtAges_Teacher)->Unit(benchmark::kMillisecond);

// The survivor option's cost: two options compared year by year and the overview of all.
void BM_GapPension_OptionCost_Teacher(benchmark::State& aState)
{
    HouseholdBenchSetUp();
    auto h = MakeSingleTeacher();
    TDBCostAnalysisCalc calc(*h->Calcs);
    TDBCostAnalysisOverview overview(false, *h->Calcs);
    for (auto _ : aState) {
        calc.UpdateCalcs(csClient, QStringLiteral("Unmodified Service Retirement {single life}"),
                         QStringLiteral("Life with 10 Years Certain"), 4);
        overview.UpdateCalcs(csClient);
        benchmark::DoNotOptimize(overview.Data().Count());
    }
}
BENCHMARK(BM_GapPension_OptionCost_Teacher)->Unit(benchmark::kMillisecond);

// The cash of a cash-balance election over 50 years of months: three rates
// projected and the break-even rate searched by halving.
void BM_GapPension_CashBalanceSearch(benchmark::State& aState)
{
    TDBPlanAnalysisIncomes rows;
    TDateTime prev = DateTime::EncodeDate(2026, 12, 31);
    rows.Add(62, 0, prev, Currency(), Currency());
    for (int i = 1; i <= 600; ++i) {
        const TDateTime date = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::EncodeDate(2027, 1, 1), i - 1));
        rows.Add(62 + i / 12, static_cast<std::uint16_t>(date - prev), date, Currency(3000), Currency(2000));
        prev = date;
    }
    const Currency balance(200000);
    for (auto _ : aState) {
        for (int slot = 0; slot < 3; ++slot)
            TDBCashBalanceMath::Project(rows, 4 + 2 * slot, balance, slot, false);
        double rate = 0;
        benchmark::DoNotOptimize(TDBCashBalanceMath::BreakEvenROR(rows, balance, rate));
        benchmark::DoNotOptimize(rate);
    }
}
BENCHMARK(BM_GapPension_CashBalanceSearch)->Unit(benchmark::kMillisecond);

// The whole cash-balance analysis of the teacher's 25 % cash election: the
// plan projected without and with it and put back, 20 years of months at
// three rates, the break-even search, the calendar years and the notes.
void BM_GapPension_CashBalanceAnalysis_Teacher(benchmark::State& aState)
{
    HouseholdBenchSetUp();
    auto h = MakeSingleTeacher();
    InstallCashElection(h->Calcs->Client(), 25);
    TDBAnalysisSetup setup;
    TdmDBCashAnalysis analysis(*h->Calcs, &setup);
    for (auto _ : aState) {
        analysis.UpdateCalcs(csClient, CashElectionName);
        analysis.PreparePrint();
        benchmark::DoNotOptimize(analysis.AllowReport());
    }
}
BENCHMARK(BM_GapPension_CashBalanceAnalysis_Teacher)->Unit(benchmark::kMillisecond);

} // namespace
