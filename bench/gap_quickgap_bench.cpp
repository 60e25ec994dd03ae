// The Quick Gap's household inputs: one edit of the income need, from leaving
// the editor until the change event has fired and the analysis holds the
// new value (the window re-assigns every editor on every change).

#include "../tests/database/access/ClientDBTemplate.h"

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
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/Registry.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QApplication& App()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gap_quickgap_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static const bool registered = [] {
        RegisterSettingsClasses();
        RegisterTaxLibrary();
        RegisterGapLibrary();
        return true;
    }();
    (void)registered;
    return app;
}

int AddCouple(TDBAccess& aDB)
{
    auto tx = aDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into CLIENTINFO (LASTNAME, FIRSTNAME, SPOUSENAME) values ('Rowe', "
                                       "'Pat', 'Sam') returning CLIENT_ID"));
    q.Execute();
    const int id = q.Field(0).AsInteger();
    for (int type : {0, 1}) {
        TFBStatement p(*tx, QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (%1, %2)")
                                .arg(id)
                                .arg(type));
        p.Execute();
    }
    tx->Commit();
    return id;
}

void BM_QuickGapNeedEditReachesTheAnalysis(benchmark::State& state)
{
    App();
    static QTemporaryDir dir;
    static const bool prepared = [] {
        TRegistry::SetStorageFolder(QDir(dir.path()).filePath(QStringLiteral("registry")));
        FBEnvironment::Prepare(QDir(dir.path()).filePath(QStringLiteral("engine")));
        return true;
    }();
    (void)prepared;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("gap-quickgap.fdb"));
    BuildClientDB(path);
    TFBConnectParams params = ClientDB::DefaultParams();
    params.Database = path;
    TDBAccess db;
    db.SetConnectParams(params);
    db.Connect();
    if (!db.Connected()) {
        state.SkipWithError("no client database");
        return;
    }
    const int client = AddCouple(db);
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
