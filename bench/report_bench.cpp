// Pages of a table report rendered to PDF per second, and the memory the
// process needs at its peak.
#include "BenchMemory.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void ReportBenchApp()
{
    static int argc = 1;
    static char name[] = "zarq_bench_report";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

const char* const ReportBenchTemplate = R"(
report name=Table pipeline=plTable
  band pageheader height=0.5
    label left=0 top=0 width=7.5 height=0.35 text="Year by Year Projection" size=14 bold
  end
  band columnheader height=0.3 back=#D9EEE2
    label left=0 top=0.05 width=1 height=0.25 text="Year" bold
    label left=1 top=0.05 width=1 height=0.25 text="Age" bold align=right
    label left=2 top=0.05 width=1.8 height=0.25 text="Income" bold align=right
    label left=3.8 top=0.05 width=1.8 height=0.25 text="Expenses" bold align=right
    label left=5.6 top=0.05 width=1.9 height=0.25 text="Balance" bold align=right
  end
  band detail height=0.2 altback=#EFF8F3
    field field=Year left=0 top=0.02 width=1 height=0.18 size=9
    field field=Age left=1 top=0.02 width=1 height=0.18 size=9 align=right
    field field=Income left=2 top=0.02 width=1.8 height=0.18 size=9 align=right format="$#,##0"
    field field=Expenses left=3.8 top=0.02 width=1.8 height=0.18 size=9 align=right format="$#,##0"
    field field=Balance left=5.6 top=0.02 width=1.9 height=0.18 size=9 align=right format="$#,##0"
  end
  band pagefooter height=0.3
    label left=0 top=0.05 width=7.5 height=0.25 text="Page {Page} of {Pages}" size=8 align=right
  end
end
)";

void BM_TableReportToPdf(benchmark::State& state)
{
    ReportBenchApp();
    TMemTablePipeline table(QStringLiteral("plTable"));
    for (const char* f : {"Year", "Age", "Income", "Expenses", "Balance"})
        table.AddField(QLatin1String(f), TPipelineFieldType::pftFloat);
    // 44 rows a page: 50 pages.
    for (int i = 0; i < 44 * 50; ++i)
        table.AppendRow({2026 + i, 60 + i % 40, 50000.0 + i, 42000.0 + i * 0.5, 800000.0 - i * 10.0});
    TPipelineSet pipelines;
    pipelines.Add(&table);
    const TReportDefinition def = ReportTemplate::Parse(QString::fromLatin1(ReportBenchTemplate));
    int pages = 0;
    for (auto _ : state) {
        TReportGenerator generator(pipelines);
        const TPageArchive archive = generator.Generate(def);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ReportDevices::WritePdf(archive, out);
        pages += archive.PageCount();
        benchmark::DoNotOptimize(out.data().size());
    }
    state.counters["pages"] = benchmark::Counter(pages / double(state.iterations()));
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["peak_memory_kB"] = benchmark::Counter(static_cast<double>(BenchPeakResidentKB()));
}
BENCHMARK(BM_TableReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
