#include "calculators/common/CalcBlobRow.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

QString LoadCalcBlob(TDBAccess& aDB, const TCalcBlobTable& aTable, int aClientID)
{
    auto tx = aDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Data from %1 where Client_Id=:Client_Id").arg(QLatin1String(aTable.Table)));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    q.Open();
    const QString text = q.Eof() ? QString() : q.Field(0).AsString();
    q.Close();
    tx->Commit();
    return text;
}

void SaveCalcBlob(TDBAccess& aDB, const TCalcBlobTable& aTable, int aClientID, const QString& aText)
{
    const QString table = QLatin1String(aTable.Table);
    const QString key = QLatin1String(aTable.KeyField);
    auto tx = aDB.CreateTransaction(false);
    {
        TFBStatement del(*tx, QStringLiteral("delete from %1 where Client_Id=:Client_Id").arg(table));
        del.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        del.Execute();
    }
    TFBStatement ins(*tx, TDBAccess::BuildInsert(table, QStringLiteral("Data,Client_Id,") + key));
    ins.ParamByName(QStringLiteral("Data")).SetString(aText);
    ins.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    ins.ParamByName(key).SetInteger(aDB.GeneratorValue(QLatin1String(aTable.Generator), 1));
    ins.Execute();
    tx->Commit();
}

void UpdateCalcBlob(TDBAccess& aDB, const TCalcBlobTable& aTable, int aClientID, const QString& aText)
{
    const QString table = QLatin1String(aTable.Table);
    const QString key = QLatin1String(aTable.KeyField);
    auto tx = aDB.CreateTransaction(false);
    bool exists = false;
    {
        TFBStatement q(*tx, QStringLiteral("select %1 from %2 where Client_Id=:Client_Id").arg(key, table));
        q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        q.Open();
        exists = !q.Eof();
        q.Close();
    }
    TFBStatement st(*tx, exists ? TDBAccess::BuildUpdate(table, QStringLiteral("Data"), QStringLiteral("Client_Id=:Client_Id"))
                                : TDBAccess::BuildInsert(table, QStringLiteral("Data,Client_Id,") + key));
    if (!exists)
        st.ParamByName(key).SetInteger(aDB.GeneratorValue(QLatin1String(aTable.Generator), 1));
    st.ParamByName(QStringLiteral("Data")).SetString(aText);
    st.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    st.Execute();
    tx->Commit();
}
