#include "model/accountbase/PreRetireValues.h"
#include "BenchAccounts.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/types/Clock.h"
#include "model/accounts/accumulation/CashActAccumulators.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"
#include "model/tax/tables/TaxLibrary.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchPerson : public TRetirePersonBase
{
public:
    explicit TBenchPerson(TRetireActMgr* aMgr) : TRetirePersonBase(aMgr, csClient) {}
    void Fix(TDateTime aDOB, TDateTime aRetire)
    {
        StoreDOB(aDOB);
        FRetireDate = aRetire;
        FRetireYear = DateTime::YearOf(aRetire);
        FDatesDirty = false;
    }
};

// A DC account with its Roth side, 6 % pre-tax and 2 % Roth deferrals capped
// by the 401(k) limits, half matched up to 6 % of pay, from age 30 to 65 with
// 26 pay dates a year (911 dates).
struct TBenchLibrary
{
    TBenchLibrary() { RegisterTaxLibrary(); }
};

struct TDCBenchSetup
{
    TBenchLibrary Library;
    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 1, 1)};
    TRetireActMgr Mgr;
    TBenchPerson Person{&Mgr};
    TBenchAccount PreTaxAct{&Mgr, &Person};
    TBenchAccount RothAct{&Mgr, &Person};
    TAnnualContribInfo Limits;
    TDCRothAccumulator Roth{&RothAct, &Limits};
    TDCPreTaxAccumulator PreTax{&PreTaxAct, &Limits, &Roth};
    TCashCalcRetireBalance Run{&PreTaxAct, &Limits};

    TDCBenchSetup()
    {
        Person.SetDOE(DateTime::EncodeDate(2020, 1, 1));
        Person.SetPayPerYear(26);
        Person.SetPayrollIncome(Currency(3000));
        Person.SetRaises(3);
        Person.Fix(DateTime::EncodeDate(1996, 1, 1), DateTime::EncodeDate(2061, 1, 1));
        Limits.SetFundClassID(1); // 401(k)
        Run.SetPayPerYear(26);
        PreTax.Settings.Balance = Currency(25000);
        PreTax.Settings.ROR = 6;
        Roth.Settings.ROR = 6;
        const auto deferral = [this](double aRate) {
            return [this, aRate](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance, Currency) {
                return Limits.GetEEActualContrib(AccumMoney::Cents(aDate.Salary, aRate), aBalance);
            };
        };
        const auto match = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aEE, Currency aBase, Currency,
                                  Currency aBalance) {
            const Currency capped = std::min(aEE, AccumMoney::Cents(aDate.Salary, 0.06L));
            return Limits.GetERActualContrib(AccumMoney::Cents(capped, 0.5L), aDate.YTDSalary, aBalance) + aBase;
        };
        PreTax.OnGetEEContrib = deferral(0.06);
        PreTax.OnGetERContrib = match;
        Roth.OnGetEEContrib = deferral(0.02);
        Roth.OnGetERContrib = match;
        Roth.UseEEContribWithPreTax = true;
    }
    void Accumulate()
    {
        PreTaxAct.PreRetireValues().Clear();
        RothAct.PreRetireValues().Clear();
        TActAccumulators acts(&Mgr);
        acts.Add(&PreTax);
        acts.Add(&Roth);
        Run.Calculate(acts);
    }
};

// The schedule is kept between runs, as it is while an adviser edits other inputs.
void BM_DCAccumulateAge30To65Biweekly(benchmark::State& aState)
{
    TDCBenchSetup setup;
    setup.Accumulate();
    for (auto _ : aState) {
        setup.Accumulate();
        benchmark::DoNotOptimize(setup.PreTax.TotalBalance());
    }
    aState.counters["accumulations"] = benchmark::Counter(static_cast<double>(aState.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DCAccumulateAge30To65Biweekly)->Unit(benchmark::kMicrosecond);

// Each run rebuilds the pay-date schedule first, as after a change of salary.
void BM_DCAccumulateWithScheduleRebuild(benchmark::State& aState)
{
    TDCBenchSetup setup;
    for (auto _ : aState) {
        setup.PreTax.Dirty = true;
        setup.Accumulate();
        benchmark::DoNotOptimize(setup.PreTax.TotalBalance());
    }
    aState.counters["accumulations"] = benchmark::Counter(static_cast<double>(aState.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DCAccumulateWithScheduleRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
