// The Quick Gap's household inputs and person columns: one edit, from leaving
// the editor until the change event has fired and the analysis holds the
// new value (the window re-assigns every editor on every change).


#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/GapRegistration.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "engine/projection/person/RetirePerson.h"
#include <QWidget>
#include "foundation/types/Clock.h"
#include <memory>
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

// A couple, each in the sample 401(k): a pay edit in the client's column until
// both columns have handed their values to the analysis.
void BM_QuickGapPersonEditReachesTheAnalysis(benchmark::State& state)
{
    BenchApp({RegisterGapLibrary});
    TDBAccess db;
    if (!BenchConnectClientDB(db, QStringLiteral("gap-quickgap-person.fdb"))) {
        state.SkipWithError("no client database");
        return;
    }
    const int client = AddBenchClient(db, true);
    std::unique_ptr<TFBDataSet> rows[2];
    const Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));
    for (int type : {0, 1}) {
        {
            auto tx = db.CreateTransaction(false);
            TFBStatement q(*tx, QStringLiteral(
                "update PERSONINFO set DOB = :dob, PAYPERYEAR = 12, PAYCHECKVALUE = 6000, RETIREAGE = 65, RETIREMONTH = 12, "
                "PENSIONPLAN_ID = 426, DCBALANCE = 50000, DCEEELECTIVE = 6 where CLIENT_ID = :id and PERSON_TYPE_ID = :type"));
                    q.ParamByName(QStringLiteral("dob")).Set(TFBValue::FromDateTime(DateTime::EncodeDate(type == 0 ? 1966 : 1968, 5, 1)));
            q.ParamByName(QStringLiteral("id")).SetInteger(client);
            q.ParamByName(QStringLiteral("type")).SetInteger(type);
            q.Execute();
            tx->Commit();
        }
        rows[type] = std::make_unique<TFBDataSet>(db.IBConn(), nullptr,
            QStringLiteral("select * from PERSONINFO where CLIENT_ID = :CLIENT_ID and PERSON_TYPE_ID = %1").arg(type));
        rows[type]->ParamByName(QStringLiteral("CLIENT_ID")).SetInteger(client);
        rows[type]->Open();
    }
    TRetireCalcs calcs(true);
    calcs.SetHasSpouse(true);
    QWidget groups[2];
    TQGPersonDataFields* columns[2];
    for (int type : {0, 1}) {
        columns[type] = new TQGPersonDataFields(&groups[type], *rows[type], calcs.Persons(type));
        columns[type]->SetHasSpouse(type == 1);
        columns[type]->LoadData();
    }
    for (TQGPersonDataFields* c : columns)
        c->OnDataChanged = [&columns](QObject*, bool) {
            for (TQGPersonDataFields* each : columns)
                each->AssignFromEditors();
        };
    SetValidationMessageHandler([](QWidget*, const QString&) {});
    double pay = 6000;
    TZARQNumberEdit* editor = columns[0]->PaycheckEditor();
    for (auto _ : state) {
        pay += 1;
        editor->setText(QString::number(pay));
        emit editor->editingFinished();
        if (calcs.Client().PayrollIncome() != Currency(pay)) {
            state.SkipWithError("the edit did not reach the analysis");
            break;
        }
    }
    state.counters["edits/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_QuickGapNeedEditReachesTheAnalysis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickGapPersonEditReachesTheAnalysis)->Unit(benchmark::kMicrosecond);
