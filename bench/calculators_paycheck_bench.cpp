// The paycheck comparison as the adviser feels it: one edit of a proposal
// (the editor read, the shown paychecks figured again, the labels refreshed)
// and one take-home-pay solve typed into a proposal's net pay. Milliseconds.
// Also the net-taxable solve on a whole-dollar state step: wall time and
// paycheck calculations per solve. And one edit of the 1040 inputs until both
// columns of the 1040 results show the new estimates.

#include "calculators/paycheck/NetTaxableSolverForm.h"
#include "calculators/paycheck/PayCalcsFrame.h"
#include "calculators/paycheck/fed1040/PayFed1040Values.h"
#include "model/tax/paycheck/Fed1040.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxLibrary.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "zarq_bench_calculators_paycheck";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static const bool registered = [] {
        RegisterSettingsClasses();
        RegisterTaxLibrary();
        return true;
    }();
    (void)registered;
    return app;
}

struct TBenchComparison
{
    TBenchComparison() : ER(&Setup)
    {
        App();
        ER.EditorMode = eemAdvanced;
        ER.SetPayPerYear(26);
        ER.SetWithholdingTable(wtBiWeekly);
        ER.TSA().SetFundTypeID(4);
        for (int cs = 0; cs < 2; ++cs)
            for (int it = 0; it < PaycheckIllustrationTypeCount; ++it) {
                Owned[cs][it] = std::make_unique<TPaycheck>();
                Owned[cs][it]->SetEmployer(&ER);
                Owned[cs][it]->SetIncome(Currency(3000));
                Owned[cs][it]->SetTSADollar(Currency(150));
                Owned[cs][it]->SetFedStatus(QStringLiteral("M"));
                Calcs[cs][it] = Owned[cs][it].get();
            }
        SetValidationMessageHandler([](QWidget*, const QString&) {});
        Frame = std::make_unique<TframePayCalcs>(nullptr, pifPaycheck, Calcs);
        Frame->AddColumn(pcsProposed1);
        Frame->AddColumn(pcsProposed2);
        Frame->SetProp1Scenario(pitProposed1);
        Frame->SetActivePerson(csClient);
    }
    static void Type(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    }

    Clock::TFixedClock Clock{DateTime::EncodeDate(2026, 6, 15)};
    TEmployerSetup Setup;
    TEmployer ER;
    std::unique_ptr<TPaycheck> Owned[2][PaycheckIllustrationTypeCount];
    TPaycheckCalcs Calcs{};
    std::unique_ptr<TframePayCalcs> Frame;
};

} // namespace

static void BM_ProposalEdit(benchmark::State& state)
{
    TBenchComparison b;
    TZARQNumberEdit& income = *b.Frame->Editor(TframePayCalcs::rIncome, pcsProposed1);
    double pay = 3000;
    for (auto _ : state) {
        pay = pay == 3000 ? 3100 : 3000;
        TBenchComparison::Type(income, pay);
    }
}
BENCHMARK(BM_ProposalEdit)->Unit(benchmark::kMillisecond);

static void BM_TakeHomePaySolve(benchmark::State& state)
{
    TBenchComparison b;
    TZARQNumberEdit& net = *b.Frame->Editor(TframePayCalcs::rNetPay, pcsProposed1);
    const double start = net.Value().value_or(0);
    double target = start;
    for (auto _ : state) {
        target = target == start ? start - 40 : start;
        TBenchComparison::Type(net, target);
    }
}
BENCHMARK(BM_TakeHomePaySolve)->Unit(benchmark::kMillisecond);

static void BM_NetTaxableSolveOnAWholeDollarStep(benchmark::State& state)
{
    TBenchComparison b;
    b.ER.SetStateTaxTableID(78);  // California, rounded to whole dollars
    b.ER.SetRoundStateTaxes(true);
    TfrmPaycheckNetTaxableSolver dialog;
    dialog.Paycheck().Assign(*b.Calcs[0][pitCurrent]);
    dialog.Paycheck().SetEmployer(&b.ER);
    dialog.Paycheck().SetStateStatus(QStringLiteral("S"));
    dialog.Init();
    dialog.rbtnState->click();
    dialog.icbTaxYear->setCurrentIndex(dialog.icbTaxYear->findData(2025));
    TBenchComparison::Type(*dialog.curWithholdingTax, 100);
    double calcs = 0;
    for (auto _ : state) {
        dialog.Solve();
        calcs = dialog.CalcCount();
    }
    state.counters["calculations"] = calcs;
    state.counters["stepCents"] =
        dialog.HighValue() && dialog.LowValue() ? (*dialog.HighValue() - *dialog.LowValue()).ToDouble() * 100 : 0;
}
BENCHMARK(BM_NetTaxableSolveOnAWholeDollarStep)->Unit(benchmark::kMillisecond);

static void BM_Fed1040InputEdit(benchmark::State& state)
{
    TBenchComparison b;
    TFed1040Calcs fed(b.Calcs);
    fed.SetFedStatusAbbr(QStringLiteral("M"));
    fed.SetIncludeSpousePaycheck(true);
    Tframe1040Values values(nullptr, fed);
    values.SetProposedScenario(pitProposed1);
    double mortgage = 0;
    for (auto _ : state) {
        // The edit invalidates the six returns; the view levels the year
        // paychecks and refills both columns.
        mortgage = mortgage == 0 ? 18000 : 0;
        fed.ScheduleA().SetMortgage(Currency(mortgage));
        fed.Invalidate();
        const Currency thp = b.Calcs[0][pitCurrent]->THP();
        fed.WholeYear().FactorRefund(thp);
        fed.PartialYear().FactorRefund(thp);
        values.AssignAll();
        for (int it = 0; it < PaycheckIllustrationTypeCount; ++it)
            benchmark::DoNotOptimize(fed.GetReturn(static_cast<TPaycheckIllustrationType>(it)).Refund());
    }
}
BENCHMARK(BM_Fed1040InputEdit)->Unit(benchmark::kMillisecond);
