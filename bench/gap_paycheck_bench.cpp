// The paycheck comparison's refresh after one edit: the client's current and
// proposed paychecks, the spouse's two, and the retirement paycheck, and
// the retirement gross income solved for a typed take-home pay.

#include "BenchApp.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "gap/GapRegistration.h"
#include "gap/savings/paycheck/RetirePaycheckCalc.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

#include <benchmark/benchmark.h>

namespace {

struct TPaycheckBench
{
    TPaycheckBench() : Calcs(false), Calc(Calcs, Setup)
    {
        for (int i = 0; i < 2; ++i) {
            TEmployer& er = Employers[static_cast<std::size_t>(i)];
            er.EditorMode = eemAdvanced;
            er.SetFICARate(6.2);
            er.SetMedicareRate(1.45);
            er.SetPayPerYear(i == 0 ? 26 : 12);
            er.SetWithholdingTable(i == 0 ? wtBiWeekly : wtMonthly);
            er.TSA().SetPreTaxContribMethod(ecmPercent);
        }
        Calcs.SetHasSpouse(true);
        Calcs.Client().SetPayrollIncome(Currency(2600));
        Calcs.Client().SetPayPerYear(26);
        Calcs.Spouse().SetPayrollIncome(Currency(4000));
        Calcs.Spouse().SetPayPerYear(12);
        Setup.ShowSpousePayForContribCompare = true;
        Setup.RetireGrossIncomeEditable = true;
        Calc.OnGetEmployer = [this](int aID) { return &Employers[static_cast<std::size_t>(aID == 1 ? 0 : 1)]; };
        Calc.OnGetMedicareTotal = [] { return Currency(405.80); };
        Calc.Inputs.Columns[0].EmployerID = 1;
        Calc.Inputs.Columns[1].EmployerID = 2;
        Calc.Inputs.Columns[2].EmployerID = 2;
        Calc.Inputs.Columns[2].Income = 6000;
        Calc.Inputs.Columns[2].FedPercent = 12;
        Calc.Inputs.Columns[2].StatePercent = 4;
    }

    // The tax tables and contribution limits before any paycheck is made.
    bool Ready = (BenchApp({RegisterIncomeNeedModels}), true);
    TEmployerSetup ERSetup;
    std::array<TEmployer, 2> Employers{TEmployer(&ERSetup), TEmployer(&ERSetup)};
    TSetupRetirePaycheck Setup;
    TRetireCalcs Calcs;
    TRetirePaycheckCompareCalc Calc;
};

void BM_PaycheckRefreshAfterOneEdit(benchmark::State& aState)
{
    TPaycheckBench b;
    double percent = 5;
    for (auto _ : aState) {
        // One proposed contribution edited; every paycheck is fed again, and
        // the retirement take-home pay typed once.
        percent = percent >= 10 ? 5 : percent + 0.5;
        b.Calc.Inputs.Proposed[0].PreTax1Percent = percent;
        b.Calc.Inputs.CompareType = rpctContrib;
        b.Calc.UpdatePaychecks();
        benchmark::DoNotOptimize(b.Calc.PropPaycheck(0).NetPay());
        benchmark::DoNotOptimize(b.Calc.PropPaycheck(1).NetPay());
        b.Calc.Inputs.CompareType = rpctPreAndRetireChecks;
        benchmark::DoNotOptimize(b.Calc.SolveRetireGrossIncome(4500));
        benchmark::DoNotOptimize(b.Calc.MonthlyValue(pitNetPay));
    }
}
BENCHMARK(BM_PaycheckRefreshAfterOneEdit)->Unit(benchmark::kMicrosecond);

} // namespace
