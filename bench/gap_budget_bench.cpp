// The Retirement Income page's budget for the private couple stored as a
// client, every one of the 49 items filled: one amount typed in the budget
// grid, the page's values into the analysis, until the budget model has
// given the projection its new yearly need.

#include "../tests/engine/projection/households/SampleHouseholds.h"
#include "../tests/engine/projection/households/StoredHouseholds.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/GapRegistration.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/RetireBudgetGrid.h"
#include "gap/windows/GapAnalysis.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QApplication>
#include <QRadioButton>
#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {

// The need of the first year of retirement, summed over its months.
Currency FirstYearNeed(TRetireCalcs& aCalcs)
{
    aCalcs.Calculate();
    const TRetireValuesMonthlyMonies& months = aCalcs.RetireValues().MonthlyValues();
    Currency total;
    for (int i = 0; i < months.Count(); ++i)
        if (months[i].Year() == 2027)
            total += months[i].TotalNeed();
    return total;
}

void BM_BudgetAmountTypedUntilTheYearlyNeed(benchmark::State& state)
{
    BenchApp({RegisterGapLibrary, RegisterIncomeNeedModels});
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    // The first data-access object alive is the program's.
    static TDBAccess programDB;
    BenchConnectClientDB(DBAccess(), QStringLiteral("gap-budget.fdb"));
    const int client = AddBenchClient(DBAccess());
    StorePrivateCouple(DBAccess(), client);
    dmMaster().LoadFile(client);
    TMemIniFile ini;
    TfrmDBCalcBaseFrame::SetSettingsIni(&ini);
    {
        TfrmGapAnalysis w;
        auto* page = w.LoadClient() ? dynamic_cast<TframeFedRetireIncomes*>(w.PageOf(QStringLiteral("TframeFedRetireIncomes")))
                                    : nullptr;
        if (!page) {
            state.SkipWithError("the stored couple or its Retirement Income page did not load");
        } else {
            page->MethodButton(ritnmBudget)->click();
            TRetireBudgetGrid& budget = page->Budget();
            for (int row = 0; row < budget.Count(); ++row)
                budget.setData(budget.index(row, TRetireBudgetGrid::bcEssential), 50.0 + row, Qt::EditRole);
            page->AssignCalcValues();
            Currency need = FirstYearNeed(w.RetireCalcs());
            const QModelIndex typed = budget.index(budget.Count() / 2, TRetireBudgetGrid::bcEssential);
            double amount = typed.data(Qt::EditRole).toDouble();
            for (auto _ : state) {
                amount = amount >= 500 ? 50 : amount + 1;
                budget.setData(typed, amount, Qt::EditRole);
                page->AssignCalcValues();
                const Currency now = FirstYearNeed(w.RetireCalcs());
                if (now == need)
                    state.SkipWithError("the yearly need did not follow the typed amount");
                need = now;
            }
            state.counters["edits/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        }
        w.CancelDataChanges();
    }
    TfrmDBCalcBaseFrame::SetSettingsIni(nullptr);
    FreeDmMaster();
    DBAccess().Disconnect();
}

} // namespace

BENCHMARK(BM_BudgetAmountTypedUntilTheYearlyNeed)->Unit(benchmark::kMillisecond);
