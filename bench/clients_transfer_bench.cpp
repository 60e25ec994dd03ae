// A group of 200 clients, each with spouse, paycheck, employer and a few
// calculator rows: written into one client record stream, and read into a
// second client database.
#include "clients/transfer/ClientExport.h"
#include "database/access/DBAccess.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Clients = 200;

struct Databases
{
    QTemporaryDir Dir;
    TDBAccess Source;
    TDBAccess Target;
    QList<int> Ids;

    Databases()
    {
        FBEnvironment::Prepare(QDir(Dir.path()).filePath("work"));
        Open(Source, "source.fdb");
        Open(Target, "target.fdb");
        auto tx = Source.CreateTransaction(false);
        for (int i = 0; i < Clients; ++i) {
            TFBStatement c(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME, SSN) values ('Ann', :n, '123-45-6789') "
                                "returning CLIENT_ID");
            c.ParamByName("n").SetString(QStringLiteral("Client %1").arg(i));
            c.Execute();
            const int id = c.Field(0).AsInteger();
            Ids << id;
            int person = 0;
            for (int type = 0; type < 2; ++type) {
                TFBStatement p(*tx, "insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:c, :t) returning PERSON_ID");
                p.ParamByName("c").SetInteger(id);
                p.ParamByName("t").SetInteger(type);
                p.Execute();
                if (type == 0)
                    person = p.Field(0).AsInteger();
            }
            TFBStatement e(*tx, "insert into EMPLOYERINFO (EMPLOYER_NAME) values (:n) returning EMPLOYER_ID");
            e.ParamByName("n").SetString(QStringLiteral("Employer %1").arg(i));
            e.Execute();
            TFBStatement pc(*tx, "insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, INCOME) values (:p, :e, 2000)");
            pc.ParamByName("p").SetInteger(person);
            pc.ParamByName("e").SetInteger(e.Field(0).AsInteger());
            pc.Execute();
            for (const char* table : {"CLIENTNOTES", "SOCIALSECURITYINFO", "SAVINGSINFO", "SEVENTY2TINFO"}) {
                TFBStatement r(*tx, QStringLiteral("insert into %1 (CLIENT_ID) values (:c)").arg(QLatin1String(table)));
                r.ParamByName("c").SetInteger(id);
                r.Execute();
            }
        }
        tx->Commit();
    }

    void Open(TDBAccess& aDB, const char* aName)
    {
        TFBConnectParams p = ClientDB::DefaultParams();
        p.Database = QDir(Dir.path()).filePath(QLatin1String(aName));
        aDB.SetConnectParams(p);
        aDB.CreateClientDatabase();
        aDB.Connect();
    }
};

Databases& Shared()
{
    static Databases d;
    return d;
}

TExportOptions Everything()
{
    TExportOptions o;
    o.Employer = o.CustomPlan = o.ReportArchive = true;
    return o;
}

} // namespace

static void BM_ExportGroupOf200(benchmark::State& state)
{
    Databases& d = Shared();
    for (auto _ : state) {
        QByteArray stream;
        TClientExport(d.Source).ExportClient(d.Ids, Everything(), stream);
        benchmark::DoNotOptimize(stream.size());
    }
}
BENCHMARK(BM_ExportGroupOf200)->Unit(benchmark::kMillisecond);

// The first run adds the 200 clients to the second database; later runs
// find them by GUID and update them.
static void BM_ImportGroupOf200(benchmark::State& state)
{
    Databases& d = Shared();
    QByteArray stream;
    TClientExport(d.Source).ExportClient(d.Ids, Everything(), stream);
    for (auto _ : state) {
        const QList<int> ids = TClientExport(d.Target).ImportClient(1, stream);
        if (ids.size() != Clients)
            state.SkipWithError("the import did not return one key per client");
    }
}
BENCHMARK(BM_ImportGroupOf200)->Unit(benchmark::kMillisecond)->Iterations(3);

// One client whose 400 paychecks name employers of one name: each import adds
// them again, so each needs a name of its own ("Acme1", "Acme2", ...).
static void BM_ImportFourHundredEmployersOfOneName(benchmark::State& state)
{
    Databases& d = Shared();
    int client = 0;
    {
        auto tx = d.Source.CreateTransaction(false);
        TFBStatement c(*tx, "insert into CLIENTINFO (LASTNAME) values ('Employers') returning CLIENT_ID");
        c.Execute();
        client = c.Field(0).AsInteger();
        TFBStatement p(*tx, "insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:c, 0) returning PERSON_ID");
        p.ParamByName("c").SetInteger(client);
        p.Execute();
        const int person = p.Field(0).AsInteger();
        TFBStatement e(*tx, "insert into EMPLOYERINFO (EMPLOYER_NAME) values ('Acme') returning EMPLOYER_ID");
        TFBStatement pc(*tx, "insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID) values (:p, :e)");
        for (int i = 0; i < 400; ++i) {
            e.Execute();
            pc.ParamByName("p").SetInteger(person);
            pc.ParamByName("e").SetInteger(e.Field(0).AsInteger());
            pc.Execute();
        }
        tx->Commit();
    }
    QByteArray stream;
    TClientExport(d.Source).ExportClient(client, Everything(), stream);
    for (auto _ : state) {
        if (TClientExport(d.Target).ImportClient(1, stream, nullptr, true).size() != 1)
            state.SkipWithError("the import did not return the client");
    }
}
BENCHMARK(BM_ImportFourHundredEmployersOfOneName)->Unit(benchmark::kMillisecond)->Iterations(3);
