#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One embedded database for the run, with a client-sized table of 2,000 rows.
struct TBenchDatabase
{
    QTemporaryDir Dir;
    std::unique_ptr<TFBConnection> Conn;

    TBenchDatabase()
    {
        FBEnvironment::Prepare(QDir(Dir.path()).filePath("work"));
        TFBConnectParams p;
        p.Database = QDir(Dir.path()).filePath("bench.fdb");
        Conn = std::make_unique<TFBConnection>(p);
        Conn->CreateDatabase();
        TFBTransaction tx(*Conn);
        TFBStatement ddl(tx, "create table CLIENTINFO (CLIENT_ID integer not null primary key, "
                             "FIRSTNAME varchar(30), LASTNAME varchar(30), SAVINGS numeric(18,4), DOB date)");
        ddl.Execute();
        tx.Commit();
        TFBStatement ins(tx, "insert into CLIENTINFO values (:Id, :First, :Last, :Savings, :Dob)");
        for (int i = 1; i <= 2000; ++i) {
            ins.ParamByName("Id").SetInteger(i);
            ins.ParamByName("First").SetString(QStringLiteral("First%1").arg(i));
            ins.ParamByName("Last").SetString(QStringLiteral("Last%1").arg(i));
            ins.ParamByName("Savings").SetCurrency(Currency::FromRaw(int64_t(i) * 12345));
            ins.ParamByName("Dob").SetDateTime(20000 + i);
            ins.Execute();
        }
        tx.Commit();
    }
};

TBenchDatabase& Db()
{
    static TBenchDatabase db;
    return db;
}

} // namespace

// Opening the master data set reads every client row.
static void BM_DataSetOpenAllClients(benchmark::State& state)
{
    TFBDataSet ds(*Db().Conn, nullptr, "select * from CLIENTINFO");
    ds.Prepare();
    for (auto _ : state) {
        ds.Open();
        benchmark::DoNotOptimize(ds.RecordCount());
        ds.Close();
    }
}
BENCHMARK(BM_DataSetOpenAllClients);

// A prepared accessor query run again with a new parameter value.
static void BM_PreparedLookupByKey(benchmark::State& state)
{
    TFBTransaction tx(*Db().Conn, true);
    TFBStatement q(tx, "select LASTNAME from CLIENTINFO where CLIENT_ID = :Id");
    int id = 0;
    for (auto _ : state) {
        q.ParamByName("Id").SetInteger(id++ % 2000 + 1);
        q.Open();
        benchmark::DoNotOptimize(q.Field(0).AsString());
        q.Close();
    }
}
BENCHMARK(BM_PreparedLookupByKey);

// Locate on the open master data set, as switching clients does.
static void BM_LocateClient(benchmark::State& state)
{
    TFBDataSet ds(*Db().Conn, nullptr, "select * from CLIENTINFO");
    ds.Open();
    int id = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ds.Locate("CLIENT_ID", QVariant(id++ % 2000 + 1)));
}
BENCHMARK(BM_LocateClient);
