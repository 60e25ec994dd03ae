#pragma once

// What the benchmarks of windows share: the offscreen application with the
// settings and libraries they need registered once, a folder of the run for
// settings, engine lock files and databases, and a client row to load.

#include "../tests/database/access/ClientDBTemplate.h"

#include "database/access/DBAccess.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <initializer_list>

// The first call creates the application and runs the settings and tax
// registrations, then aRegister in order; later calls change nothing.
inline QApplication& BenchApp(std::initializer_list<void (*)()> aRegister = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zarq_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static const bool registered = [aRegister] {
        RegisterSettingsClasses();
        RegisterTaxLibrary();
        for (void (*r)() : aRegister)
            r();
        return true;
    }();
    (void)registered;
    return app;
}

// The run's folder, with the settings store and the database engine in it.
inline QString BenchRunFolder()
{
    static QTemporaryDir dir;
    static const bool prepared = [] {
        TRegistry::SetStorageFolder(QDir(dir.path()).filePath(QStringLiteral("registry")));
        FBEnvironment::Prepare(QDir(dir.path()).filePath(QStringLiteral("engine")));
        return true;
    }();
    (void)prepared;
    return dir.path();
}

// A fresh client database aFileName in the run's folder, aDB connected to it;
// false when it could not connect.
inline bool BenchConnectClientDB(TDBAccess& aDB, const QString& aFileName)
{
    const QString path = QDir(BenchRunFolder()).filePath(aFileName);
    BuildClientDB(path);
    TFBConnectParams params = ClientDB::DefaultParams();
    params.Database = path;
    aDB.SetConnectParams(params);
    aDB.Connect();
    return aDB.Connected();
}

// A couple's client row with the client's person row, and the spouse's when
// asked; answers its key.
inline int AddBenchClient(TDBAccess& aDB, bool aSpousePerson = false)
{
    auto tx = aDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into CLIENTINFO (LASTNAME, FIRSTNAME, SPOUSENAME) values ('Rowe', "
                                       "'Pat', 'Sam') returning CLIENT_ID"));
    q.Execute();
    const int id = q.Field(0).AsInteger();
    for (int type = 0; type <= (aSpousePerson ? 1 : 0); ++type) {
        TFBStatement p(*tx, QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:id, :type)"));
        p.ParamByName(QStringLiteral("id")).SetInteger(id);
        p.ParamByName(QStringLiteral("type")).SetInteger(type);
        p.Execute();
    }
    tx->Commit();
    return id;
}
