// The Quick Gap's household inputs: one edit of the income need, from leaving
// the editor until the change event has fired and the analysis holds the
// new value (the window re-assigns every editor on every change).


#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/GapRegistration.h"
#include "gap/quickgap/QGClientData.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QCheckBox>
#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {

void BM_QuickGapNeedEditReachesTheAnalysis(benchmark::State& state)
{
    BenchApp({RegisterGapLibrary});
    TDBAccess db;
    if (!BenchConnectClientDB(db, QStringLiteral("gap-quickgap.fdb"))) {
        state.SkipWithError("no client database");
        return;
    }
    const int client = AddBenchClient(db, true);
    {
        TdmFedPenData first(db, true);
        first.LoadClient(client, TFedPenPerson{}, TFedPenPerson{});
        first.SaveClient();
    }
    TRetireCalcs calcs(true);
    TdmFedPenData data(db, true);
    data.LoadClient(client, TFedPenPerson{}, TFedPenPerson{});
    TFBDataSet& row = data.Pension();
    row.Edit();
    row.FieldByName(QStringLiteral("SpouseMethod_ID")).SetAsInteger(1);
    row.FieldByName(QStringLiteral("TaxNeutralIncomeNeedsMethod_ID")).SetAsInteger(1);
    row.Post();
    TframeQGClientData frame(nullptr, calcs, data, TQGSpouseRows{[] { return true; }, [] {}});
    frame.OnDataChanged = [&frame](QObject*, bool) { frame.AssignFromEditors(); };
    frame.LoadData();
    SetValidationMessageHandler([](QWidget*, const QString&) {});
    double need = 6000;
    TZARQNumberEdit* editor = frame.NeedDollarsEditor();
    const TRetireIncomeDollarModel& model = calcs.RetireValues().IncomeModels().DollarModel();
    // Without the spouse the single-person dollar editor feeds the client's income.
    frame.IncludeSpouseBox()->click();
    for (auto _ : state) {
        need += 1;
        editor->setText(QString::number(need));
        emit editor->editingFinished();
        if (model.ClientIncome() != Currency(need)) {
            state.SkipWithError("the edit did not reach the analysis");
            break;
        }
    }
    state.counters["edits/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_QuickGapNeedEditReachesTheAnalysis)->Unit(benchmark::kMicrosecond);
