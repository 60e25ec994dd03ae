#pragma once

// The stored federal couple claiming Social Security by a stored claiming
// scenario, written into a client database of the run before a window opens it.

#include "ShellTestEnvironment.h"
#include "../engine/projection/households/SampleHouseholds.h"
#include "../gap/StoredClaimingScenarios.h"

#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QStringList>

// Two claiming scenarios saved by the Social Security window, the client
// claiming from the first; aMore are further updates of the client's rows
// (":c" the client), run in the same transaction. Answers the scenarios' ids.
inline QList<int> ShellStoreClaimingScenarios(const QString& aName, int aClient, const QStringList& aMore = {})
{
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = QDir(ShellTestFolder()).filePath(aName);
    db.SetConnectParams(p);
    db.Connect();
    QList<int> ids;
    {
        TSSClientRecord r;
        r.ClientID = aClient;
        r.HasSpouse = true;
        r.ClientDOB = SampleDate(1964, 12, 10);
        r.SpouseDOB = SampleDate(1964, 12, 5);
        ids = StoreGeneratedClaimingScenarios(db, r, 2);
    }
    auto tx = db.CreateTransaction(false);
    TFBStatement claim(*tx, "update PersonInfo set SSStartMethod = 4, SSModelID = :m where Client_ID = :c and "
                            "Person_Type_ID = 0");
    claim.ParamByName("m").SetInteger(ids[0]);
    claim.ParamByName("c").SetInteger(aClient);
    claim.Execute();
    for (const QString& sql : aMore) {
        TFBStatement more(*tx, sql);
        more.ParamByName("c").SetInteger(aClient);
        more.Execute();
    }
    tx->Commit();
    db.Disconnect();
    return ids;
}
