// The Overview page's survivor options grid rebuilt for the single teacher of
// the sample households: each visible option elected and the analysis
// recalculated for it, then the elected option put back and recalculated.
// This is the bulk of the page's refresh for a defined-benefit member.

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "model/tax/tables/TaxLibrary.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GapPension_OptionGridRows_Teacher(benchmark::State& aState)
{
    static const bool done = [] {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        UseSampleTaxSchedule();
        return true;
    }();
    (void)done;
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

} // namespace
