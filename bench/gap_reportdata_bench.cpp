// The report data of the Gap Analysis prepared for a print of the federal
// couple of the sample households: every print record, count and text built
// again, the projection already up to date (what a second print costs) and
// after a change (the projection runs first).

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "gap/reportdata/GAdmFedReports.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/report/ReportPipeline.h"

#include "BenchHouseholdRuns.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TSampleHousehold> ReportDataBenchCouple()
{
    HouseholdBenchSetUp();
    return MakeFederalCouple();
}

void BM_GapReportData_PreparePrint_Couple(benchmark::State& aState)
{
    auto h = ReportDataBenchCouple();
    TdmDBCalcs data(*h->Calcs);
    data.OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Pat") : QStringLiteral("Sam"); };
    data.OnGetSpouseName = [] { return QStringLiteral("Sam"); };
    data.PreparePrint();
    for (auto _ : aState) {
        data.PreparePrint();
        benchmark::DoNotOptimize(data.PrintData().PersonInfo().Count());
    }
}
BENCHMARK(BM_GapReportData_PreparePrint_Couple)->Unit(benchmark::kMillisecond);

void BM_GapReportData_PreparePrint_CoupleAfterAChange(benchmark::State& aState)
{
    auto h = ReportDataBenchCouple();
    TdmDBCalcs data(*h->Calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat"); };
    data.OnGetSpouseName = [] { return QString(); };
    for (auto _ : aState) {
        h->Calcs->DataChanged();
        data.PreparePrint();
        benchmark::DoNotOptimize(data.Pipeline(QStringLiteral("plRetireYears"))->RecordCount());
    }
}
BENCHMARK(BM_GapReportData_PreparePrint_CoupleAfterAChange)->Unit(benchmark::kMillisecond);

// The teacher's plan: every visible option recalculated at each retirement
// age to 70 for the option-at-ages grid, then the analysis put back.
void BM_GapReportData_PreparePrint_TeacherDBOptions(benchmark::State& aState)
{
    ReportDataBenchCouple();
    auto h = MakeSingleTeacher();
    TdmDBCalcs data(*h->Calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat"); };
    data.OnGetSpouseName = [] { return QString(); };
    for (auto _ : aState) {
        data.PreparePrint();
        benchmark::DoNotOptimize(data.Pipeline(QStringLiteral("plDBOptionsGrid"))->RecordCount());
    }
}
BENCHMARK(BM_GapReportData_PreparePrint_TeacherDBOptions)->Unit(benchmark::kMillisecond);

void BM_GapFedReports_PreparePrint_Couple(benchmark::State& aState)
{
    auto h = ReportDataBenchCouple();
    TdmGapFedReports data(*h->Calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat"); };
    data.OnGetAddress = [] { return QString(); };
    for (auto _ : aState) {
        data.PreparePrint();
        benchmark::DoNotOptimize(data.Summary().Count());
    }
}
BENCHMARK(BM_GapFedReports_PreparePrint_Couple)->Unit(benchmark::kMillisecond);

} // namespace
