// The bucket strategy's work for the private couple of the sample households
// (two IRAs funding four buckets): the window's two-pass recalculation after
// a band's end is dragged, and the overview's flow chart drawn at scale 2.

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "foundation/types/MemIniFile.h"
#include "gap/buckets/AllocFunding.h"
#include "gap/buckets/GUIChartAllocs.h"
#include "model/accountbase/RetireActMgr.h"
#include "ui/framework/FlowChart.h"

#include "BenchHouseholds.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_GapBuckets_RecalcAfterBandDrag_Couple(benchmark::State& aState)
{
    BenchGapPagesApp();
    auto h = MakePrivateCouple();
    TRetireCalcs& calcs = *h->Calcs;
    calcs.ActMgr().Transfers().SetHasTransfers(true);
    TRetireAllocActs& allocs = calcs.IncomeAllocActs();
    TGUIChartAllocs bands;
    bands.AxisMax = 30.5;
    for (int years : {3, 3, 4, 5}) {
        TRetireAllocAct& b = allocs.AddNew();
        b.Dist().SetNumYears(years);
        bands.Add(b.ActID(), b.Name(), true, years);
    }
    TAllocFundingLists funding(calcs);
    TMemIniFile ini;
    funding.LoadData(ini);
    int step = 0;
    for (auto _ : aState) {
        // The second band's end moves one year out and back.
        bands.DragEnd(1, (step++ % 2) ? 6.0 : 7.0);
        for (int i = 0; i < bands.Count(); ++i)
            allocs.Bucket(i)->Dist().SetNumYears(bands.Items(i).NumYears());
        RecalcBucketStrategy(calcs);
        benchmark::DoNotOptimize(allocs.GetTotalFunded());
    }
}
BENCHMARK(BM_GapBuckets_RecalcAfterBandDrag_Couple)->Unit(benchmark::kMillisecond);

void BM_GapBuckets_FlowChartRender_Scale2(benchmark::State& aState)
{
    BenchApp();
    TFlowChart chart;
    chart.SetNumColumns(5);
    TFCColumn& p = chart.GetColumn(0);
    p.SetText(1, "Timespan", Qt::white).SetText(4, "Principal Amount", Qt::white).SetText(5, "$400,000", Qt::white);
    for (int i = 1; i < 5; ++i) {
        p.AddCylinder(chart.CylinderProperties().CurrentColor, "$100,000", 0.25);
        TFCColumn& c = chart.GetColumn(i);
        c.SetText(0, QStringLiteral("Bucket #%1").arg(i), Qt::black).SetText(1, "60|61|62|63|64", Qt::white);
        c.AddCylinder(chart.CylinderProperties().FutureColor, "$120,000", 0.05)
            .AddCylinder(chart.CylinderProperties().CurrentColor, "$120,000", 0.25)
            .SetVertArrow(true)
            .SetArrowText("2 years");
    }
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : aState) {
        QPainter painter(&image);
        chart.Render(painter, image.rect(), 2);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_GapBuckets_FlowChartRender_Scale2)->Unit(benchmark::kMillisecond);

} // namespace
