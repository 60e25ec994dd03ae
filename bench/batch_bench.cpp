// Batch runs over generated participants: participants per second of the
// selection, load and print steps, and how much the resident memory grows
// during a run (a run streams, so 10,000 participants should need about what
// 1,000 need).
#include "../tests/batch/support/ParticipantGenerator.h"
#include "BenchMemory.h"
#include "batch/calc/ParticipantCalc.h"
#include "batch/engine/BPReportLayout.h"
#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/filters/FilterConditions.h"
#include "batch/print/BPPdfTarget.h"
#include "batch/print/BPPrinting.h"
#include "database/access/DBAccess.h"
#include "engine/script/TaxScriptEngine.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace {

// User and system seconds of every thread of the process so far.
double ProcessCpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& aTime) { return static_cast<double>(aTime.tv_sec) + aTime.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The machine's one-minute load average: what else ran beside the benchmark.
double LoadAverage()
{
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

// A print target that prints nothing and keeps nothing.
class TNullPrint : public IBatchPrintTarget
{
public:
    bool PrintingToFile() const override { return false; }
    QString PrintDirectory() const override { return {}; }
    QString ReportFileName() const override { return {}; }
    void SetReportFileName(const QString&) override {}
    void SetStartPrintJob(bool) override {}
    void SetEndPrintJob(bool) override {}
    void SetClientID(int) override {}
    void PrintReport(const QString& aDocName, bool&) override { benchmark::DoNotOptimize(aDocName.size()); }
    void EndOpenPrintJob() override {}
    void AbandonOpenPrintJob() override {}
};

// One generated database per population size, made once.
struct TPopulation
{
    QTemporaryDir Dir;
    TDBAccess DB;
    int Participants = 0;
};

TPopulation& Population(int aClients)
{
    static std::map<int, std::unique_ptr<TPopulation>> made;
    auto& slot = made[aClients];
    if (!slot) {
        RegisterSettingsClasses();
        RegisterTaxLibrary();
        InstallTaxScriptEngine();
        slot = std::make_unique<TPopulation>();
        FBEnvironment::Prepare(QDir(slot->Dir.path()).filePath("work"));
        TFBConnectParams p = ClientDB::DefaultParams();
        // ZARQ_BENCH_POPULATION_DIR keeps the generated databases between
        // runs, so that a run can be measured in a process that did not make them.
        const QString kept = qEnvironmentVariable("ZARQ_BENCH_POPULATION_DIR");
        const QDir dir(kept.isEmpty() ? slot->Dir.path() : kept);
        p.Database = dir.filePath(QStringLiteral("batch-%1.fdb").arg(aClients));
        QFile count(dir.filePath(QStringLiteral("batch-%1.count").arg(aClients)));
        slot->DB.SetConnectParams(p);
        if (!kept.isEmpty() && QFile::exists(p.Database) && count.open(QIODevice::ReadOnly)) {
            slot->DB.Connect();
            slot->Participants = count.readAll().trimmed().toInt();
        } else {
            slot->DB.CreateClientDatabase();
            slot->DB.Connect();
            TParticipantGenerator gen(42);
            slot->Participants = gen.Write(slot->DB, aClients).Participants;
            if (!kept.isEmpty() && count.open(QIODevice::WriteOnly))
                count.write(QByteArray::number(slot->Participants));
        }
    }
    return *slot;
}

void RunBatch(benchmark::State& state, bool aLoad)
{
    TPopulation& pop = Population(static_cast<int>(state.range(0)));
    long peakGrowth = 0;
    for (auto _ : state) {
        TdmBatchPaycheck engine(pop.DB);
        engine.ShowSpouse = true;
        engine.SortOrder = bpsoLastFirstName;
        TBPParticipantLoader loader(pop.DB, engine);
        if (aLoad)
            loader.Install();
        const long before = BenchResidentKB();
        engine.OnCalcProgress = [&](int, int, const QString&, bool&) {
            peakGrowth = std::max(peakGrowth, BenchResidentKB() - before);
        };
        TNullPrint print;
        engine.PreparePrint(print);
        benchmark::DoNotOptimize(engine.PrintedCount());
    }
    state.SetItemsProcessed(state.iterations() * pop.Participants);
    state.counters["participants"] = pop.Participants;
    state.counters["participants_per_s"] =
        benchmark::Counter(static_cast<double>(pop.Participants), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["rss_growth_kb"] = static_cast<double>(peakGrowth);
}

// Selection, retirement rules and the per-participant loop without the load.
void BM_BatchSelectAndLoop(benchmark::State& state) { RunBatch(state, false); }
// The same with every participant loaded into the run's paycheck.
void BM_BatchLoadParticipants(benchmark::State& state) { RunBatch(state, true); }

// The Participant Gap run on the given number of calculation threads, with
// the system clock: every participant loaded, projected and solved; with
// aPrint its report also goes to PDF files, two hundred to a file.
void RunGap(benchmark::State& state, bool aPrint, TBatchProcessType aType = bptGap, bool aFileStream = false)
{
    static int argc = 1;
    static char name[] = "zarq_bench_batch";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    TPopulation& pop = Population(static_cast<int>(state.range(0)));
    long peakGrowth = 0;
    int calculated = 0;
    double cpuSeconds = 0;
    const double loadBefore = LoadAverage();
    for (auto _ : state) {
        TdmBatchPaycheck engine(pop.DB);
        engine.ShowSpouse = true;
        engine.ReportsPerFile = 200;
        engine.Threads = static_cast<int>(state.range(1));
        TBPParticipantLoader loader(pop.DB, engine);
        loader.Install();
        // The shipped gap layout, Social Security included.
        TBatchGapReportLayout layout;
        engine.ProcessType = aType;
        TBPParticipantCalc calc(aType, layout);
        // The engine's "Default" Contribution Analysis layout: seven levels,
        // five rates and two years.
        TBPReportLayout payLayout;
        if (aType == bptPaycheck) {
            calc.PayLayout = &payLayout.Paycheck;
            calc.PayProjections = &payLayout;
        }
        calc.Install(engine);
        TdmBPPrinting printing;
        printing.ProcessType = aType;
        calculated = 0;
        engine.OnPrepareClientData = [&](TBPClient& aClient) {
            ++calculated;
            if (aPrint)
                printing.PrepareClientData(aClient);
        };
        const long before = BenchResidentKB();
        engine.OnCalcProgress = [&](int, int, const QString&, bool&) {
            peakGrowth = std::max(peakGrowth, BenchResidentKB() - before);
        };
        const double cpuBefore = ProcessCpuSeconds();
        QTemporaryDir out;
        TPipelineSet pipelines;
        printing.AddPipelines(pipelines);
        if (aPrint) {
            const QString file = aType == bptPaycheck ? QStringLiteral(ZARQ_TEMPLATE_DIR "BatchPay1267.rpt")
                                                      : QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGap1414.rpt");
            TBPPdfTarget target(ReportTemplate::ReadFile(file), pipelines, out.path());
            target.UseFileStream = aFileStream;
            engine.PreparePrint(target);
        } else {
            TNullPrint print;
            engine.PreparePrint(print);
        }
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
    }
    state.counters["threads"] = static_cast<double>(state.range(1));
    state.counters["participants"] = calculated;
    state.counters["participants_per_s"] =
        benchmark::Counter(static_cast<double>(calculated), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["rss_growth_kb"] = static_cast<double>(peakGrowth);
    // CPU time of all threads per participant, so scaling shows apart from the machine's load.
    state.counters["cpu_ms_per_participant"] =
        calculated > 0 ? cpuSeconds * 1000 / (static_cast<double>(calculated) * static_cast<double>(state.iterations())) : 0;
    state.counters["load_avg"] = (loadBefore + LoadAverage()) / 2;
}

void BM_BatchGapCalculate(benchmark::State& state) { RunGap(state, false); }
void BM_BatchGapPrintPdf(benchmark::State& state) { RunGap(state, true); }
// The Contribution Analysis with the default layout: 7 levels x 5 rates of projections.
void BM_BatchContribAnalysisCalculate(benchmark::State& state) { RunGap(state, false, bptPaycheck); }
void BM_BatchContribAnalysisPrintPdf(benchmark::State& state) { RunGap(state, true, bptPaycheck); }

// The printed Gap run's peak resident memory, two hundred reports a file
// kept in a temporary file as the program keeps them above its memory
// threshold. The generated database is made beforehand and what making it
// freed goes back to the system, so the peak is the run's own. Run one size
// per process (--benchmark_filter), with ZARQ_BENCH_POPULATION_DIR set and
// the database made by an earlier process, so that neither another size nor
// the making of the database stands in the run's peak.
void BM_BatchGapPrintPdfPeakMemory(benchmark::State& state)
{
    Population(static_cast<int>(state.range(0)));
    malloc_trim(0);
    BenchResetPeakResident();
    const long start = BenchResidentKB();
    RunGap(state, true, bptGap, true);
    state.counters["start_rss_kb"] = static_cast<double>(start);
    state.counters["peak_rss_kb"] = static_cast<double>(BenchPeakResidentKB());
}

// What a state filter costs per candidate of a selection.
void BM_FilterPerCandidate(benchmark::State& state)
{
    TFilterManager filter;
    auto state1 = std::make_unique<TStateFilter>();
    state1->SetValue(QStringLiteral("Texas"));
    filter.AddFilter(std::move(state1), nullptr);
    auto income = std::make_unique<TIncomeFilter>();
    income->SetValue(50000);
    income->SetValueId(1);
    filter.AddFilter(std::move(income), nullptr, ftOr);
    TClientPersonPay who;
    who.Client.State = QStringLiteral("AL");
    who.Person.PaycheckValue = Currency(2000);
    who.Person.PayPerYear = 26;
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Result(who));
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_BatchSelectAndLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BatchLoadParticipants)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Participants and calculation threads.
BENCHMARK(BM_BatchGapCalculate)
    ->ArgsProduct({{1000, 10000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_BatchGapPrintPdf)->ArgsProduct({{1000, 10000}, {1, 8}})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BatchGapPrintPdfPeakMemory)->ArgsProduct({{1000, 10000}, {8}})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BatchContribAnalysisCalculate)
    ->ArgsProduct({{1000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_BatchContribAnalysisPrintPdf)->ArgsProduct({{1000}, {1, 8}})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FilterPerCandidate);
