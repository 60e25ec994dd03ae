// One defined-benefit account: a calculation, and the monthly income of a
// joint-and-survivor option over a retirement of thirty years.

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/PensionPlanData.h"
#include "model/tax/tables/TaxLibrary.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchDBPerson : public TRetirePersonBase
{
public:
    explicit TBenchDBPerson(TRetireActMgr* aMgr) : TRetirePersonBase(aMgr, csClient) {}
    void Setup(TDateTime aDOB, TDateTime aDOE, TDateTime aRetire)
    {
        StoreDOB(aDOB);
        SetDOE(aDOE);
        PlanHistory().SetStartDate(aDOE);
        FRetireDate = aRetire;
        FRetireYear = DateTime::YearOf(aRetire);
        FRetireAgeDbl = CalcRetireAge(FDOB, aRetire);
        FRetireLifeExpectDate = DateTime::EncodeDate(2056, 6, 30);
        FDatesDirty = false;
    }
    double RetireYOS() const override { return PlanHistory().YOSThrough(FRetireDate); }
    double YOSThrough(TDateTime aEndDate) override { return PlanHistory().YOSThrough(aEndDate); }
    double YOSBetween(TDateTime aStart, TDateTime aEnd) override { return PlanHistory().YOSBetween(aStart, aEnd); }
    TDateTime DateForQualifyingYOS(double aYOS, double aQualifying) override
    {
        return PlanHistory().DateForQualifyingYOS(DOE(), aYOS, aQualifying > 0 ? aQualifying : 100);
    }
    TDateTime DateForAgePlusQualifyingYOS(double, double) override { return TEmploymentHistory::NeverDate(); }
};

// The shipped tables and settings, before any account exists.
struct TBenchDBRegistration
{
    TBenchDBRegistration()
    {
        static const bool registered = [] {
            RegisterTaxLibrary();
            RegisterSettingsClasses();
            return true;
        }();
        (void)registered;
    }
};

struct TBenchDBSetup
{
    TBenchDBRegistration Registration;
    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 1, 1)};
    TRetireActMgr Mgr;
    TBenchDBPerson Person{&Mgr};
    TDBAccount Act{&Mgr, &Person};

    TBenchDBSetup()
    {
        Person.Setup(DateTime::EncodeDate(1966, 6, 15), DateTime::EncodeDate(1996, 7, 1), DateTime::EncodeDate(2026, 6, 30));
        Person.SetSpousesDOB(DateTime::EncodeDate(1971, 3, 1));
        Person.SetPayrollIncome(Currency(5000));
        Act.SetPlan(PensionPlanData().CreatePensionPlan(156));
        Act.Initialize();
    }
};

void BM_DBAccountCalculate(benchmark::State& aState)
{
    TBenchDBSetup s;
    for (auto _ : aState) {
        s.Act.Changed();
        s.Act.Calculate();
        benchmark::DoNotOptimize(s.Act.PrePenaltyValue());
    }
}
BENCHMARK(BM_DBAccountCalculate);

void BM_DBJointSurvivorMonthlyIncome(benchmark::State& aState)
{
    TBenchDBSetup s;
    TDBActBaseOption* option = s.Act.Options().ByID(1);
    TPensionMonthlyValuesList list;
    for (auto _ : aState) {
        s.Act.GetMonthlyIncome(*option, DateTime::EncodeDate(2046, 6, 30), DateTime::EncodeDate(2056, 6, 30), list);
        benchmark::DoNotOptimize(list.TotalIncome());
    }
}
BENCHMARK(BM_DBJointSurvivorMonthlyIncome);

} // namespace
