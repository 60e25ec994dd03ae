// The retirement plan page's cycle for one typed contribution percent: the
// values into the analysis and the controls brought up to date, for a
// couple with a FERS client and a spouse in a DC plan with a Roth account.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/GapRegistration.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "gap/input/FedBasePension.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/needs/RetireNeedBase.h"
#include "model/plans/PlanServices.h"
#include "model/tax/tables/TaxLibrary.h"

#include <QApplication>
#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {

void SetUpPerson(TRetirePerson& aPerson, int aBirthYear, int aPlanID)
{
    aPerson.SetDOB(DateTime::EncodeDate(aBirthYear, 12, 10));
    aPerson.SetDOE(DateTime::EncodeDate(1997, 1, 1));
    aPerson.SetRetireAgeInt(62);
    aPerson.SetRetireMonth(12);
    aPerson.SetPayPerYear(12);
    aPerson.SetPayrollIncome(Currency(8000));
    aPerson.SetPlanID(aPlanID);
}

void BM_PlanPageContribPercentEdit(benchmark::State& state)
{
    BenchApp({RegisterPlanLibrary, RegisterGapLibrary, RegisterIncomeNeedModels});
    TRetireCalcs calcs(true);
    calcs.SetHasSpouse(true);
    SetUpPerson(calcs.Client(), 1964, FERS_ID);
    SetUpPerson(calcs.Spouse(), 1966, 632);
    TframeFedClientPension client(nullptr, calcs, nullptr);
    TframeFedSpousePension spouse(nullptr, calcs, nullptr);
    client.UpdateControls();
    spouse.UpdateControls();
    double percent = 1;
    for (auto _ : state) {
        percent = percent >= 15 ? 1 : percent + 0.5;
        spouse.PreTaxContrib().SetContribPercent(percent);
        spouse.AssignCalcValues();
        client.UpdateControls();
        spouse.UpdateControls();
        benchmark::DoNotOptimize(calcs.Spouse().DCAct());
    }
}
BENCHMARK(BM_PlanPageContribPercentEdit)->Unit(benchmark::kMicrosecond);

} // namespace
