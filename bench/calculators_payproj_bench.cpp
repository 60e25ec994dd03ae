// One slider move of the paycheck projections as the adviser feels it: the
// bar's values into the paycheck and the account, the projection, the
// accumulation and distribution years, and the cost to wait with its up to
// eleven re-runs. Milliseconds, for a biweekly teacher 15 years from
// retirement; it runs after every 25 ms pause of a slider.

#include "BenchApp.h"

#include "calculators/paycheck/projection/PayProj.h"
#include "calculators/paycheck/projection/PayProjBase.h"
#include "calculators/paycheck/projection/PayProjInput.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// No person rows are read or written here.
class TBenchPayPersons final : public IPayCalcPersons
{
public:
    int ClientID() const override { return 1; }
    bool HasSpouse() const override { return false; }
    void AddSpouse() override {}
    int PersonID(TClientSpouse) const override { return 0; }
    TPaycheckFields ReadPaycheckFields(TClientSpouse) const override { return {}; }
    void WritePaycheckFields(TClientSpouse, const TPaycheckFields&, bool) override {}
};

// The application and its settings come before any member that reads them.
struct TBenchAppFirst
{
    TBenchAppFirst() { BenchApp(); }
};

struct TBenchProjection : TBenchAppFirst
{
    TBenchProjection()
    {
        BenchConnectClientDB(DB, QStringLiteral("payproj.fdb"));
        Employers = std::make_unique<TdmEmployer>(DB);
        PayCalc = std::make_unique<TdmPayCalc>(DB, *Employers, Persons);
        ER.EditorMode = eemAdvanced;
        ER.SetPayPerYear(26);
        ER.SetWithholdingTable(wtBiWeekly);
        for (TPaycheckIllustrationType it : {pitCurrent, pitProposed1}) {
            TPaycheck& p = PayCalc->Paycheck(csClient, it);
            p.SetEmployer(&ER);
            p.SetDOB(DateTime::EncodeDate(1975, 4, 2));
            p.SetIncome(Currency(2000));
            p.SetTSAContribConfig(pccPercent);
            p.SetTSAPercent(it == pitCurrent ? 5 : 8);
        }
        TRetirePerson& c = PayCalc->RetireCalcs().Client();
        c.SetDOB(DateTime::EncodeDate(1975, 4, 2));
        c.SetRetireAgeInt(65);
        c.SetRetireLifeExpectMethod(lemAge);
        c.SetRetireLifeExpectAgeData(90);
        c.SetPlanID(426);
        RegisterIncomeNeedModels();
        TRetireIncomeModels& models = PayCalc->RetireCalcs().RetireValues().IncomeModels();
        models.SetIncomeMethod(ritnmDollar);
        models.DollarModel().SetClientIncome(Currency(1));
        if (TDCAccount* dc = c.DCAct()) {
            dc->SetActBalance(Currency(10000));
            dc->SetAccumROR(6);
            dc->Payout().SetPayoutROR(6);
            dc->Payout().SetPayoutMethod(rpmAmortizeNoInflation);
        }
        Print = std::make_unique<TdmPayProjPrint>(*PayCalc);
        Print->OnAssignScenario = [this](void*, TPayProjScenario) { Assign(); };
    }
    void Assign()
    {
        TframePayProjBase::AssignPaycheckToClient(pitProposed1, false, PayCalc->Paycheck(csClient, pitProposed1),
                                                  PayCalc->RetireCalcs().Client());
    }

    Clock::TFixedClock Clock{DateTime::EncodeDate(2026, 1, 15)};
    TDBAccess DB;
    TBenchPayPersons Persons;
    TEmployerSetup Setup;
    TEmployer ER{&Setup};
    std::unique_ptr<TdmEmployer> Employers;
    std::unique_ptr<TdmPayCalc> PayCalc;
    std::unique_ptr<TdmPayProjPrint> Print;
};

void BM_PayProjSliderMove(benchmark::State& aState)
{
    TBenchProjection b;
    TPaycheck& p = b.PayCalc->Paycheck(csClient, pitProposed1);
    TDCAccount* dc = b.PayCalc->RetireCalcs().Client().DCAct();
    if (!dc) {
        aState.SkipWithError("the generic DC plan is missing");
        return;
    }
    double percent = 8;
    for (auto _ : aState) {
        percent = percent >= 9.9 ? 8 : percent + 0.1;
        p.SetTSAPercent(percent);
        dc->SetAccumROR(percent > 9 ? 6.5 : 6);
        b.Assign();
        b.Print->UpdateAccumDistValues();
        b.Print->UpdateCTW(pitProposed1);
        benchmark::DoNotOptimize(b.Print->CTWYears().Count());
    }
}
BENCHMARK(BM_PayProjSliderMove)->Unit(benchmark::kMillisecond);

// The switch from the paycheck editor to the projections as the calculator
// makes it the first time: the window, its model set-up and all three pages.
void BM_PayProjWindowOpen(benchmark::State& aState)
{
    TBenchProjection b;
    for (auto _ : aState) {
        TfrmPaycheckProjections w;
        w.SetdmPayCalcs(b.PayCalc.get());
        w.SetActivePerson(csClient);
        w.SetActiveScenario(pitProposed1);
        w.resize(1200, 800);
        w.LoadClient(false);
        for (int i = 0; i < w.pgctrlCalcPages->count(); ++i)
            w.ShowCalcPage(i);
        benchmark::DoNotOptimize(w.CalcPages().size());
    }
}
BENCHMARK(BM_PayProjWindowOpen)->Unit(benchmark::kMillisecond);

// One slider move in the window with all three pages made and refreshed.
void BM_PayProjWindowSliderMove(benchmark::State& aState)
{
    TBenchProjection b;
    TfrmPaycheckProjections w;
    w.SetdmPayCalcs(b.PayCalc.get());
    w.SetActivePerson(csClient);
    w.SetActiveScenario(pitProposed1);
    w.resize(1200, 800);
    w.LoadClient(false);
    for (int i = 0; i < w.pgctrlCalcPages->count(); ++i)
        w.ShowCalcPage(i);
    TPaycheck& p = b.PayCalc->Paycheck(csClient, pitProposed1);
    double percent = 8;
    for (auto _ : aState) {
        percent = percent >= 9.9 ? 8 : percent + 0.1;
        p.SetTSAPercent(percent);
        w.InputFrame()->AssignFromEditors();
        for (int i = 0; i < w.pgctrlCalcPages->count(); ++i)
            w.ShowCalcPage(i);
        benchmark::DoNotOptimize(w.CalcPages().size());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PayProjWindowSliderMove)->Unit(benchmark::kMillisecond);

}  // namespace
