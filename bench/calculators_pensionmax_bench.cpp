// The Pension Max window's share of an edit: from a change on the insurance
// page to refreshed "Calculations" sub-frames (every page's assignment, the
// input check with its projection, the engine's recalculation and the seven
// sub-frames redrawn), for the federal couple with two term policies. The
// engine's own figure is zarq_bench_pensionmax_engine. Beside it, the same
// edit on the Gap Analysis "Pension Max" page over the analysis.

#include "BenchApp.h"
#include "BenchHouseholds.h"

#include "calculators/pensionmax/DBCalcPensionMax.h"
#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "calculators/pensionmax/PMaxData.h"
#include "calculators/pensionmax/PMaxInputPages.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>

#include <benchmark/benchmark.h>

namespace {

QApplication& App() { return BenchApp({RegisterPensionMaxConfig}); }

void BM_PMaxWindowInsuranceEdit(benchmark::State& aState)
{
    App();
    Clock::TFixedClock today{DateTime::EncodeDate(2026, 12, 15)};
    TPMaxMemoryRecord record;
    record.Plans = {{FERS_ID, QStringLiteral("FERS")}};
    record.SetValue(csClient, "DOB", QDate(1964, 12, 10));
    record.SetValue(csClient, "DOE", QDate(1997, 1, 1));
    record.SetValue(csClient, "RetireAge", 62);
    record.SetValue(csClient, "RetireMonth", 12);
    record.SetValue(csClient, "PaycheckValue", 10000.0);
    record.SetValue(csClient, "PayPerYear", 12);
    record.SetValue(csClient, "PensionPlan_ID", FERS_ID);
    record.SetValue(csSpouse, "DOB", QDate(1964, 12, 5));
    // The annuity products are read from the client database; the stored row is not part of an edit.
    static const bool prepared = [] {
        // The first data-access object alive is the program's.
        static TDBAccess programDB;
        return BenchConnectClientDB(DBAccess(), QStringLiteral("pension-max.fdb"));
    }();
    (void)prepared;
    TCalcClientSource source;
    source.DB = &DBAccess();
    TfrmPensionMaxCalc window(nullptr, &source, &record);
    const TMemIniFile settings;
    for (TframePMaxBaseData* p : window.InputFrames()) {
        p->LoadData(settings);
        p->UpdateControls();
        p->AssignFromEditors();
    }
    window.CheckInputErrors();
    window.ShowCalculations();
    auto* insurance = window.Page<TfrmPMaxDataInsurance>();
    double rate = 3;
    for (auto _ : aState) {
        rate = rate == 3 ? 4 : 3;
        insurance->curSideFundROR->setValue(rate);
        for (TframePMaxBaseData* p : window.InputFrames()) {
            p->AssignFromEditors();
            p->UpdateControls();
        }
        window.CheckInputErrors();
        window.RecalculateResults();
    }
}
BENCHMARK(BM_PMaxWindowInsuranceEdit)->Unit(benchmark::kMillisecond);

// The stored choices are kept in memory; the page reads none.
class TBenchRows : public IPMaxPersonRows
{
public:
    QVariant Value(TClientSpouse, const QString&) const override { return {}; }
    void SetInteger(TClientSpouse, const QString&, int) override {}
    void SetFloat(TClientSpouse, const QString&, double) override {}
    bool HasSpouseRecord() const override { return true; }
};

void BM_PMaxGapPageFundRateEdit(benchmark::State& aState)
{
    App();
    BenchGapPagesApp();
    Clock::TFixedClock today{DateTime::EncodeDate(2026, 12, 15)};
    static const bool prepared = [] {
        static TDBAccess programDB;
        return BenchConnectClientDB(DBAccess(), QStringLiteral("pension-max-gap.fdb"));
    }();
    (void)prepared;
    auto household = MakeFederalCouple();
    household->Calcs->Calculate();
    TBenchRows rows;
    TfrmDBPensionMax page(TfrmDBPensionMax::ClassInfo(), nullptr, false, nullptr, *household->Calcs, &rows);
    page.SetConfigured(true);
    page.SetWorkingWith(csClient);
    page.UpdateDisplay(pasDisplay);
    double rate = 3;
    for (auto _ : aState) {
        // Each edit recalculates the comparison and redraws every sub-frame.
        rate = rate == 3 ? 4 : 3;
        page.curSideFundsRate->setValue(rate);
    }
}
BENCHMARK(BM_PMaxGapPageFundRateEdit)->Unit(benchmark::kMillisecond);

} // namespace
