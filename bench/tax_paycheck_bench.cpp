// One paycheck from gross to net on the 2026 withholding table, and the
// slowest paycheck solver: the W-4 conversion that re-solves the pre-tax
// contribution after each withholding change. Both report calculations
// (or solves) per second.

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxLibrary.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

#include <benchmark/benchmark.h>

namespace {

struct TBenchPaycheck
{
    TBenchPaycheck() : ER(&Setup)
    {
        RegisterTaxLibrary();
        ER.EditorMode = eemAdvanced;
        ER.SetFICARate(6.2);
        ER.SetMedicareRate(1.45);
        ER.SetPayPerYear(26);
        ER.SetWithholdingTable(wtBiWeekly);
        ER.TSA().SetFundTypeID(4);
        ER.TSA().SetPreTaxContribMethod(ecmPercent);
        ER.TSA().SetMatchingPercent(50);
        ER.TSA().SetMaxMatchPercent(6);
        ER.SetPensionContribMethod(cmPercent);
        ER.SetPensionPlanPercent(3);
        ER.SetStateCalcAfterTSA(true);
        auto& local = ER.LocalTaxes().Add();
        local.SetTaxName(QStringLiteral("City"));
        local.SetTaxMethod(ltmPercentOfGross);
        local.SetValue(1.5);
        P.SetEmployer(&ER);
        P.SetIncome(Currency(3000));
        P.SetTSAPercent(6);
        P.SetFedStatus(QStringLiteral("M"));
        P.SetStateUsePercent(true);
        P.SetStatePercent(4);
        P.SetChangeInPayLine(pciplTSAPreTax);
    }

    Clock::TFixedClock Clock{DateTime::EncodeDate(2026, 6, 15)};
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
};

} // namespace

static void BM_PaycheckCalculation(benchmark::State& state)
{
    TBenchPaycheck b;
    for (auto _ : state) {
        b.P.Invalidate();
        benchmark::DoNotOptimize(b.P.THP());
    }
    state.counters["calcs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaycheckCalculation);

static void BM_W4ConversionKeepingTakeHomePay(benchmark::State& state)
{
    TBenchPaycheck b;
    b.P.SetFedUsePre2020W4(true);
    b.P.SetFedAllow(1);
    const Currency wanted = b.P.FedTaxCalc() - Currency(30);
    for (auto _ : state) {
        b.P.SetFedUsePre2020W4(true);
        b.P.SetTSAPercent(6);
        b.P.CalcFedWithholding(wanted, false, pfwcPreTax);
        benchmark::DoNotOptimize(b.P.THP());
    }
    state.counters["solves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_W4ConversionKeepingTakeHomePay);
