#pragma once

#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QString>

// A schedule row written as another program would, committed.
inline void AddRetireTaxTableRow(TDBAccess& aDB, int aType, const QString& aName, const QString& aData)
{
    auto tx = aDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into RetireTaxTableInfo (TableName, TableType, Data) values (:n, :t, :d)"));
    q.ParamByName("n").SetString(aName);
    q.ParamByName("t").SetInteger(aType);
    q.ParamByName("d").SetString(aData);
    q.Execute();
    tx->Commit();
}
