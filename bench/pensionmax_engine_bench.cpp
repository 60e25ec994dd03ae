// One recalculation of a pension maximization member, as a host runs it after
// every edit: the by-year table (the whole search once a year of the spouse's
// life) and the comparison over the second options, with two term policies.
// The federal couple of the sample households, both living to 90, so the
// survivor has 28 years of months.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/FederalPlanAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/tax/tables/TaxLibrary.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

#include <benchmark/benchmark.h>

namespace {

struct TPMaxBenchCase
{
    std::unique_ptr<TSampleHousehold> Household;
    std::unique_ptr<TPensionMaxCalcs> Calcs;
};

TPMaxBenchCase MakeBenchCase(TPM_ManualPayoutMethod aMethod)
{
    static const bool registered = [] {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        return true;
    }();
    (void)registered;
    TPMaxBenchCase c;
    c.Household = MakeFederalCouple();
    for (int cs = 0; cs < 2; ++cs) {
        TRetirePerson& p = c.Household->Calcs->Persons(cs);
        p.SetRetireLifeExpectMethod(lemAge);
        p.SetRetireLifeExpectAgeData(90);
    }
    c.Calcs = std::make_unique<TPensionMaxCalcs>(c.Household->Calcs.get());
    TPMaxPerson& client = c.Calcs->GetPerson(csClient);
    TDBAccount* act = client.PensionMax().DBAct();
    client.SetOption1(&act->Options().Items(0));
    client.SetOption2(&act->Options().Items(1));
    client.PensionMax().SetManualPayoutMethod(aMethod);
    client.PensionMax().SetTermPoliciesStart(pmtpsRetirement);
    client.PensionMax().TermPolicies().Add(QStringLiteral("Ten"), 10);
    client.PensionMax().TermPolicies().Add(QStringLiteral("Twenty"), 20);
    return c;
}

void BM_PMaxPersonUpdateCalcs(benchmark::State& aState)
{
    TPMaxBenchCase c = MakeBenchCase(aState.range(0) ? pmmpmInterest : pmmpmAnnuitizePercentPerYear);
    TPMaxPerson& client = c.Calcs->GetPerson(csClient);
    for (auto _ : aState) {
        client.UpdateCalcs(false);
        benchmark::DoNotOptimize(client.Options().Count());
    }
    aState.counters["years"] = client.InsNeededByYear().Count();
    aState.counters["options"] = client.Options().Count();
}
BENCHMARK(BM_PMaxPersonUpdateCalcs)->Arg(0)->Arg(1)->ArgName("interest")->Unit(benchmark::kMillisecond);

// The comparison alone, without the by-year table.
void BM_PMaxRunComparison(benchmark::State& aState)
{
    TPMaxBenchCase c = MakeBenchCase(pmmpmAnnuitizePercentPerYear);
    TPMaxPerson& client = c.Calcs->GetPerson(csClient);
    for (auto _ : aState) {
        client.PensionMax().RunComparison(client.Option1(), client.Option2(), client.Options());
        benchmark::DoNotOptimize(client.Options().Count());
    }
}
BENCHMARK(BM_PMaxRunComparison)->Unit(benchmark::kMillisecond);

} // namespace
