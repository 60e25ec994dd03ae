// One adviser's process of the office probe (scripts/office-probe.sh).
//
//   zarq_office_adviser run <server.info> <database> <adviser no> <seconds> <log>
//       saves the adviser's own client and savings account over and over and
//       writes every attempt and every acknowledged save to the log, flushed;
//   zarq_office_adviser check <server.info> <database> <log>...
//       reads what each log's client and account hold and checks that every
//       acknowledged save is kept: the stored value is the last acknowledged
//       one or a later attempt whose answer was lost with the server.
//
// An error whose words are not the adviser's (a lost server, another user's
// change) counts as a raw engine text and fails the check.

#include "database/access/DBAccess.h"
#include "database/master/MasterServices.h"
#include "database/master/dmMaster.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <map>
#include <memory>

namespace {

TFBConnectParams Params(const QString& aInfoFile, const QString& aDatabase)
{
    QFile f(aInfoFile);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("no server information in ") + aInfoFile);
    const QStringList info = QString::fromLatin1(f.readAll()).split(u'\n');
    if (info.size() < 4)
        throw Exception(QStringLiteral("the server information is short: ") + aInfoFile);
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = aDatabase;
    p.Host = info[0];
    p.Port = info[1];
    p.UserName = info[2];
    p.Password = info[3];
    return p;
}

bool AdvisersWords(const QString& aMessage)
{
    return aMessage == ConnectionLostText() || aMessage.startsWith(QStringLiteral("Another user changed this record"));
}

class TLog
{
public:
    explicit TLog(const QString& aPath) : FFile(aPath)
    {
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw Exception(QStringLiteral("the log cannot be written: ") + aPath);
    }
    void Line(const QString& aText)
    {
        FFile.write((aText + u'\n').toUtf8());
        FFile.flush();
    }

private:
    QFile FFile;
};

int Run(const QStringList& aArgs)
{
    const TFBConnectParams params = Params(aArgs[0], aArgs[1]);
    const int adviser = aArgs[2].toInt();
    const qint64 seconds = aArgs[3].toLongLong();
    TLog log(aArgs[4]);

    TDBAccess db;
    db.SetConnectParams(params);
    db.Connect();
    if (!db.Connected())
        throw Exception(QStringLiteral("no connection: ") + db.Error());
    TConfig config;
    TdmMaster master(db, config);
    if (!master.LoginAgent(false, false, QString(), QString()))
        throw Exception(QStringLiteral("no adviser could log in"));

    int clientID = 0;
    {
        auto tx = db.CreateTransaction(false);
        TFBStatement q(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values ('Probe', :L) returning CLIENT_ID");
        q.ParamByName("L").SetString(QStringLiteral("Adviser %1").arg(adviser));
        q.Execute();
        clientID = q.FieldByName("CLIENT_ID").AsInteger();
        q.Close();
        tx->Commit();
    }
    TRetireActMgr mgr;
    TRetirePersonBase person(&mgr, csClient);
    mgr.SetPerson(csClient, &person);
    TSavingsActs acts(&mgr);
    TSavingsAct* act = acts.AddNew(0);
    act->SetName(QStringLiteral("Probe"));
    TdmSavingsActs savings(db);
    savings.CurrentClientID = [clientID] { return clientID; };
    savings.AddLiteSavingsAct(*act, false);
    log.Line(QStringLiteral("client %1 act %2").arg(clientID).arg(act->ActID()));
    master.LoadFile(clientID);
    // A second client window of the adviser's, opening the others' clients.
    TConfig viewerConfig;
    TdmMaster viewer(db, viewerConfig);
    viewer.LoginAgent(false, false, QString(), QString());

    int raw = 0;
    auto attempt = [&](const QString& aWhat, int aSeq, const std::function<void()>& aSave) {
        log.Line(QStringLiteral("try %1 %2").arg(aWhat).arg(aSeq));
        try {
            aSave();
            log.Line(QStringLiteral("ack %1 %2").arg(aWhat).arg(aSeq));
            return true;
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            const bool words = AdvisersWords(message);
            if (!words)
                ++raw;
            log.Line(QStringLiteral("%1 %2").arg(words ? QStringLiteral("err") : QStringLiteral("raw"), message));
            QThread::msleep(200);
            return false;
        }
    };
    QElapsedTimer clock;
    clock.start();
    for (int seq = 1; clock.elapsed() < seconds * 1000; ++seq) {
        attempt(QStringLiteral("city"), seq, [&] {
            if (master.dsqMaster().State() != TDataSetState::dsEdit)
                master.dsqMaster().Edit();
            master.dsqMaster().FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("S%1").arg(seq));
            master.SaveData();
        });
        attempt(QStringLiteral("balance"), seq, [&] {
            act->SetBalance(Currency(seq));
            savings.UpdateFullSavingsAct(*act);
        });
        // Opens another adviser's client while that adviser saves it.
        attempt(QStringLiteral("open"), seq, [&] {
            int other = 0;
            {
                auto tx = db.CreateTransaction(true);
                TFBStatement q(*tx, "select first 1 CLIENT_ID from CLIENTINFO where CLIENT_ID <> :ID order by rand()");
                q.ParamByName("ID").SetInteger(clientID);
                q.Open();
                other = q.Eof() ? 0 : q.Field(0).AsInteger();
                q.Close();
                tx->Commit();
            }
            if (other != 0)
                viewer.LoadFile(other);
        });
        // Lists every adviser's rows while the others save them.
        attempt(QStringLiteral("list"), seq, [&] {
            auto tx = db.CreateTransaction(true);
            for (const char* sql : {"select * from CLIENTINFO", "select * from SAVINGSINFO", "select * from PERSONINFO"}) {
                TFBStatement q(*tx, QLatin1String(sql));
                for (q.Open(); !q.Eof(); q.Next()) {
                }
                q.Close();
            }
            tx->Commit();
        });
    }
    log.Line(QStringLiteral("done raw %1").arg(raw));
    return 0;
}

struct TAdviserLog
{
    int Client = 0;
    int Act = 0;
    std::map<QString, std::pair<int, int>> Seq;  // what: last acknowledged, last tried
    int Raw = 0;
    int Acks = 0;
    bool Done = false;
};

TAdviserLog ReadLog(const QString& aPath)
{
    QFile f(aPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("no log ") + aPath);
    TAdviserLog r;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList w = line.split(u' ');
        if (w.size() >= 4 && w[0] == QLatin1String("client")) {
            r.Client = w[1].toInt();
            r.Act = w[3].toInt();
        } else if (w.size() >= 3 && w[0] == QLatin1String("try")) {
            r.Seq[w[1]].second = w[2].toInt();
        } else if (w.size() >= 3 && w[0] == QLatin1String("ack")) {
            r.Seq[w[1]].first = w[2].toInt();
            ++r.Acks;
        } else if (w.size() >= 1 && w[0] == QLatin1String("raw")) {
            ++r.Raw;
        } else if (w.size() >= 1 && w[0] == QLatin1String("done")) {
            r.Done = true;
        }
    }
    return r;
}

int Check(const QStringList& aArgs)
{
    TDBAccess db;
    db.SetConnectParams(Params(aArgs[0], aArgs[1]));
    db.Connect();
    if (!db.Connected())
        throw Exception(QStringLiteral("no connection: ") + db.Error());
    int failures = 0;
    int acks = 0;
    for (int i = 2; i < aArgs.size(); ++i) {
        const TAdviserLog log = ReadLog(aArgs[i]);
        acks += log.Acks;
        auto tx = db.CreateTransaction(true);
        TFBStatement city(*tx, "select CITY from CLIENTINFO where CLIENT_ID = :ID");
        city.ParamByName("ID").SetInteger(log.Client);
        city.Open();
        const int storedCity = city.Eof() ? 0 : city.Field(0).AsString().mid(1).toInt();
        city.Close();
        TFBStatement bal(*tx, "select BALANCE from SAVINGSINFO where SAVINGS_ID = :ID");
        bal.ParamByName("ID").SetInteger(log.Act);
        bal.Open();
        const int storedBalance = bal.Eof() ? 0 : int(bal.Field(0).AsDouble());
        bal.Close();
        tx->Commit();
        auto check = [&](const QString& aWhat, int aStored) {
            const auto seq = log.Seq.count(aWhat) ? log.Seq.at(aWhat) : std::pair<int, int>{0, 0};
            if (aStored < seq.first || aStored > seq.second) {
                std::printf("%s: %s holds %d, acknowledged %d, tried up to %d\n", qPrintable(aArgs[i]),
                            qPrintable(aWhat), aStored, seq.first, seq.second);
                ++failures;
            }
        };
        check(QStringLiteral("city"), storedCity);
        check(QStringLiteral("balance"), storedBalance);
        if (log.Raw > 0) {
            std::printf("%s: %d raw engine texts\n", qPrintable(aArgs[i]), log.Raw);
            ++failures;
        }
        if (!log.Done) {
            std::printf("%s: the adviser did not end cleanly\n", qPrintable(aArgs[i]));
            ++failures;
        }
    }
    std::printf("office-probe: %d advisers, %d acknowledged saves, %d failures\n", int(aArgs.size()) - 2, acks,
                failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    if (!((mode == QLatin1String("run") && args.size() == 5) || (mode == QLatin1String("check") && args.size() >= 3))) {
        std::fprintf(stderr, "usage: zarq_office_adviser run <server.info> <database> <adviser no> <seconds> <log>\n"
                             "       zarq_office_adviser check <server.info> <database> <log>...\n");
        return 2;
    }
    QTemporaryDir work;
    TRegistry::SetStorageFolder(work.filePath(QStringLiteral("registry")));
    FBEnvironment::Prepare(work.filePath(QStringLiteral("engine")));
    CmdLine::SetCommandLine({QStringLiteral("zarq_office_adviser")});
    RegisterTaxLibrary();
    RegisterSettingsClasses();
    MasterServices() = TMasterServices();
    int result = 1;
    try {
        result = mode == QLatin1String("run") ? Run(args) : Check(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarq_office_adviser: %s\n", e.what());
        result = 1;
    }
    FBEnvironment::ShutdownEngine();
    return result;
}
