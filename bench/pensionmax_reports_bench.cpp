// Preparing the pension maximization letter's report data for a print: the
// nine pages' texts through the text preparer and the survivor's cash-flow
// years, after one calculation. The federal couple of the sample households,
// both living to 90, so the survivor has 28 years.

#include "reports/pensionmax/PMaxPrintingDM.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/tax/tables/TaxLibrary.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"
#include "../tests/reports/pensionmax/PMaxCoupleCase.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PMaxLetterPreparePrint(benchmark::State& aState)
{
    RegisterTaxLibrary();
    RegisterSettingsClasses();
    auto household = MakeFederalCouple();
    for (int cs = 0; cs < 2; ++cs) {
        household->Calcs->Persons(cs).SetRetireLifeExpectMethod(lemAge);
        household->Calcs->Persons(cs).SetRetireLifeExpectAgeData(90);
    }
    TPensionMaxCalcs calcs(household->Calcs.get());
    household->Calcs->Calculate();
    TPMaxPerson& client = calcs.GetPerson(csClient);
    TDBAccount* act = client.PensionMax().DBAct();
    client.SetOption1(&act->Options().Items(0));
    client.SetOption2(&act->Options().Items(1));
    client.UpdateCalcs(false);
    TPensionMaxConfig config;
    config.GridCashFlowIncomeType = aState.range(0) ? pmcfitAnnual : pmcfitAvgMonthly;
    TdmPMaxPrinting letter(calcs, &config, std::make_shared<TPMaxTestNames>());
    for (auto _ : aState) {
        letter.PreparePrint(TClientSpouseSet{csClient});
        benchmark::DoNotOptimize(letter.Data().size());
    }
    aState.counters["years"] = letter.Pg7YearsAnnuity().Count() + letter.Pg7YearsInterest().Count();
}
BENCHMARK(BM_PMaxLetterPreparePrint)->Arg(0)->Arg(1)->ArgName("annual")->Unit(benchmark::kMillisecond);

} // namespace
