// The savings page's commit cycle on a stored client (store the account, put
// the entries into the analysis' account, invalidate the analysis) and the
// accumulation grids of an account with 35 years of monthly periods.


#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/GapRegistration.h"
#include "model/tax/tables/TaxLibrary.h"
#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "foundation/types/MemIniFile.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/framework/BandedGridView.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SavingsPageCommittedEdits(benchmark::State& state)
{
    BenchApp({RegisterGapLibrary});
    static int run = 0;
    TDBAccess db;
    BenchConnectClientDB(db, QStringLiteral("gap-accounts-%1.fdb").arg(++run));
    const int client = AddBenchClient(db);
    {
        TdmFedPenData first(db, true);
        first.LoadClient(client, TFedPenPerson{}, TFedPenPerson{});
        first.SaveClient();
        TSavingsActs acts(nullptr);
        TdmSavingsActs store(db, nullptr, true);
        int id = 0;
        store.AddSavingsAct(client, acts, QStringLiteral("Client IRA"), id)->SetBalance(Currency(30000));
        store.UpdateFullSavingsAct(*acts.ByID(id));
    }
    TRetireCalcs calcs(true);
    TdmFedPenData data(db, true);
    data.LoadClient(client, TFedPenPerson{}, TFedPenPerson{});
    TframeBaseCFEClasses classes;
    classes.Register(TframePenCashFlowSavings::ClassInfo());
    TMemIniFile ini;
    TframeOtherActs page(nullptr, calcs, &data, true, &classes, &ini);
    page.LoadAccounts();
    page.ActivatePage();
    page.SetAllowUpdating(true);
    page.UpdateControls();
    QApplication::processEvents();
    auto* savings = dynamic_cast<TframePenCashFlowSavings*>(page.ActiveEditor());
    if (!db.Connected() || !savings) {
        state.SkipWithError(db.Connected() ? "no savings page" : "no client database");
        return;
    }
    double balance = 30000;
    for (auto _ : state) {
        balance += 1;
        savings->BalanceEditor()->setValue(balance);
        emit savings->BalanceEditor()->editingFinished();
    }
    state.counters["edits/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AccumGridsOf35YearsMonthly(benchmark::State& state)
{
    BenchApp({RegisterGapLibrary});
    TSavingsActs acts(nullptr);
    TSavingsAct* act = acts.AddNew(1);
    act->SetName(QStringLiteral("Client IRA"));
    TPreRetireValues& v = act->PreRetireValues();
    TDateTime d = DateTime::EncodeDate(2027, 1, 31);
    Currency balance(30000);
    for (int m = 0; m < 35 * 12; ++m, d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1))) {
        balance += Currency(500);
        v.ItemizedValues().AddRow(d, 0.05, Currency(300), Currency(10), balance, Currency(200), Currency(5),
                                  Currency(0), Currency(0), Currency(100), balance, Currency(0), Currency(0));
    }
    v.UpdateAnnualizedList(12);
    for (auto _ : state) {
        TfrmRetireAccumGrids grids;
        grids.SetGridsActive(true);
        grids.SetPreRetireValueType(aprvtItemized);
        grids.UpdateDisplay({act});
        TBandedGridView& g = *grids.Grid(0)->Grid();
        // Every cell and the footer sums, as painting the whole grid reads them.
        for (int r = 0; r < g.Model()->rowCount(); ++r)
            for (int c : g.VisibleColumns())
                benchmark::DoNotOptimize(g.Model()->data(g.Model()->index(r, c), Qt::DisplayRole));
        benchmark::DoNotOptimize(g.FooterText(acEEContrib));
    }
}

} // namespace

BENCHMARK(BM_SavingsPageCommittedEdits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccumGridsOf35YearsMonthly)->Unit(benchmark::kMillisecond);
