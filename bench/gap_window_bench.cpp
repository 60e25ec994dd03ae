// The Gap Analysis window on the federal couple stored as a client: an edit
// of the client's pay on the person page, then the Calculations page shown,
// until its result page has redrawn from the recalculated analysis.

#include "../tests/engine/projection/households/SampleHouseholds.h"
#include "../tests/engine/projection/households/StoredHouseholds.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/GapRegistration.h"
#include "gap/input/FederalPerson.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {

// A result page that reads the projection's totals when it redraws.
class TTotalsPage : public TfrmDBCalcBaseFrame
{
public:
    using TfrmDBCalcBaseFrame::TfrmDBCalcBaseFrame;
    void UpdateDisplay(TPensionActionState aState) override
    {
        benchmark::DoNotOptimize(RetireCalcs().RetireValues().Totals().Shortfall());
        ++Redraws;
        TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    }
    int Redraws = 0;
};

void BM_PayEditUntilTheShownResultPageRedraws(benchmark::State& state)
{
    BenchApp({RegisterGapLibrary, RegisterIncomeNeedModels});
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    // The first data-access object alive is the program's.
    static TDBAccess programDB;
    BenchConnectClientDB(DBAccess(), QStringLiteral("gap-window.fdb"));
    const int client = AddBenchClient(DBAccess());
    StoreFederalCouple(DBAccess(), client);
    dmMaster().LoadFile(client);
    TMemIniFile ini;
    TfrmDBCalcBaseFrame::SetSettingsIni(&ini);
    TDBCalcFrameClassInfo totals;
    totals.ClassName = QStringLiteral("TfrmBenchTotals");
    totals.PageName = QStringLiteral("Totals");
    totals.PageOrder = 1;
    totals.Create = [&totals](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
        return new TTotalsPage(&totals, aOwner, aAdvanced, aData, aCalcs);
    };
    RegisterDBCalcForm(&totals);
    {
        TfrmGapAnalysis w;
        if (!w.LoadClient()) {
            state.SkipWithError("the stored couple did not load");
        } else {
            auto* person = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
            const int personTab = w.CalcPages().IndexOf(person);
            const int calcsTab = w.PageControl()->count() - 1;
            w.SetActiveTab(calcsTab);
            auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
            auto* page = calcs ? dynamic_cast<TTotalsPage*>(calcs->ActiveCalculator()) : nullptr;
            if (!person || !page) {
                state.SkipWithError("no person or result page");
            } else {
                double pay = person->IncomeEditor()->value();
                for (auto _ : state) {
                    w.SetActiveTab(personTab);
                    pay += 1;
                    person->IncomeEditor()->setValue(pay);
                    emit person->IncomeEditor()->editingFinished();
                    const int before = page->Redraws;
                    w.SetActiveTab(calcsTab);
                    if (page->Redraws == before)
                        state.SkipWithError("the result page did not redraw");
                }
                state.counters["edits/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
            }
            w.CancelDataChanges();
        }
    }
    DBCalcFormClasses().Remove(&totals);
    TfrmDBCalcBaseFrame::SetSettingsIni(nullptr);
    FreeDmMaster();
    DBAccess().Disconnect();
}

} // namespace

BENCHMARK(BM_PayEditUntilTheShownResultPageRedraws)->Unit(benchmark::kMillisecond);
